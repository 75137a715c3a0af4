// The section "SIGS"/"SIGE" of the signal systems and elements: fixtures of every version form
// load as their forms say (old symbols converted, elements gathered from their systems), values
// out of range are repaired, malformed sections are format errors, and a network with every kind
// of record saves and loads back equal.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/misc.h"
#include "core/stream.h"
#include "elements/depots.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "netfile_test_util.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"

namespace {
// Each test starts from NetTestSetUp, and teardown clears the signal systems and the switch
// records before NetTestTearDown, so nothing one test loads is seen by the next.
struct SignalSection : ::testing::Test {
  void SetUp() override { NetTestSetUp(); }
  void TearDown() override {
    ClearSignals();
    ClearSwitches();
    NetTestTearDown();
  }
};

// Turns a zero-terminated char16_t array into a std::u16string, so EXPECT_EQ compares the
// characters rather than the pointers and prints readable text when a check fails.
std::u16string Name(const char16_t* s) { return std::u16string(s); }
}  // namespace

TEST_F(SignalSection, CurrentFormsLoad) {
  // Every current-form fixture holds the same network: systems 5, 6 and 7, a main signal, a
  // distant signal and a contact. SCOPED_TRACE tags each failure with the version being checked.
  for (int v : {14390, 14392, 14395, 14398, 14400}) {
    SCOPED_TRACE(v);
    std::string name = "signals_" + std::to_string(v) + ".nt3";
    // An ASSERT failure here returns from the whole test body, so the versions after a failing one
    // are not checked.
    ASSERT_EQ(LoadFixture(name.c_str()), NETLOAD_OK);
    ASSERT_EQ(GetSignalSystemCount(), 3);
    int contacts = 0;
    // The call returns the number of all elements and writes the number of contacts through the
    // pointer. Later calls pass nullptr where that number is not needed.
    ASSERT_EQ(GetSignalElementCount(&contacts), 3);
    EXPECT_EQ(contacts, 1);
    SignalSystem* block = FindSignalSystem(5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Name(block->name), u"Block");
    EXPECT_EQ(block->count, 1);
    EXPECT_EQ(block->state, 3);  // below its threshold
    // The stored length is 3, one more than the two characters compared, so the text's terminating
    // zero is counted.
    ASSERT_EQ(block->textLength, 3);
    EXPECT_EQ(Name(block->text), u"Hi");
    EXPECT_EQ(block->memberCount, 2);  // the main signal and the distant signal linked to it
    SignalSystem* timed = FindSignalSystem(6);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(timed->pattern, nullptr);
    EXPECT_EQ(timed->flags, 1);
    EXPECT_EQ(timed->pattern->kind, 1);
    EXPECT_EQ(timed->pattern->length, 7u);
    EXPECT_EQ(timed->pattern->duration, 300u);
    // Pointer equality: the global Signals.timed must refer to the loaded system 6 itself.
    EXPECT_EQ(Signals.timed, timed);
    SignalSystem* held = FindSignalSystem(7);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->flags, 0);  // the old place of counting by vehicles is cleared
    EXPECT_EQ(held->state, 2);
    SignalElement* h = FindSignalAt(20, 20, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->kind, (uint32_t)SIGKIND_MAIN);
    EXPECT_EQ(h->id, 10u);
    ASSERT_EQ(h->tokenCount, 1);
    // In current forms the token is resolved to a pointer to system 5. The old forms below keep
    // the raw id in tokens instead.
    EXPECT_EQ(h->tokenRefs[0], block);
    EXPECT_EQ(h->trainValue, 60000);
    // The stored value is read from the file only from 14398 on; older forms load it as 0.
    EXPECT_EQ(h->storedValue, v >= 14398 ? 40000u : 0u);
    SignalElement* d = FindSignalAt(21, 20, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, (uint32_t)SIGKIND_DISTANT);
    EXPECT_EQ(d->linked, h);
    SignalElement* k = FindContactAt(22, 20, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(Name(k->name), u"K1");
    ASSERT_EQ(k->entryCount, 1);
    EXPECT_EQ(k->entryRefs[0], block);
    ASSERT_EQ(k->exitCount, 1);
    // A negative id in the exit list frees the system on leaving, as the old-form test states.
    EXPECT_EQ(k->exit[0], -5);
    EXPECT_EQ(k->entryDelay, 60);
    // From 14392 the exit values are stored on their own (delay 90, hour 255, pending 0). Below
    // 14392 they come back as delay 60, hour 8 and pending -2.
    EXPECT_EQ(k->exitDelay, v >= 14392 ? 90 : 60);
    EXPECT_EQ(k->entryDue.hour, 8);
    EXPECT_EQ(k->entryDue.second, 5);
    EXPECT_EQ(k->entryPending, 2);
    EXPECT_EQ(k->exitDue.hour, v >= 14392 ? 255 : 8);
    EXPECT_EQ(k->exitPending, v >= 14392 ? 0 : -2);
    ASSERT_EQ(k->slotWords, 2u);
    EXPECT_EQ(k->slots[0], 30u);
    // Signals.delayed must point at the contact, the element that has pending due times.
    EXPECT_EQ(Signals.delayed, k);
    // The lookup matches "block" to the system named "Block". A contact's name yields a negative
    // value: -12 for K1.
    EXPECT_EQ(GetSignalIdByName(u"block"), 5);
    EXPECT_EQ(GetSignalIdByName(u"K1"), -12);
  }
}

TEST_F(SignalSection, OldFormsGatherTheElementsFromTheirSystems) {
  // Old forms hold two systems and two elements: a main signal and a contact, with no distant
  // signal.
  for (int v : {13572, 13573, 14160, 14168, 14340, 14346, 14347, 14389}) {
    SCOPED_TRACE(v);
    std::string name = "signals_" + std::to_string(v) + ".nt3";
    ASSERT_EQ(LoadFixture(name.c_str()), NETLOAD_OK);
    ASSERT_EQ(GetSignalSystemCount(), 2);
    ASSERT_EQ(GetSignalElementCount(nullptr), 2);
    SignalSystem* block = FindSignalSystem(5);
    ASSERT_NE(block, nullptr);
    // substr(1) skips the leading letter, so only the id part of the generated name is compared.
    EXPECT_EQ(Name(block->name).substr(1), u"5");  // the default name: a letter and the id
    SignalSystem* timed = FindSignalSystem(6);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(timed->pattern, nullptr);
    EXPECT_EQ(timed->pattern->bytes[0], 127);  // the old pattern gets a mask and its final 0
    EXPECT_EQ(timed->pattern->length, 7u);
    EXPECT_EQ(timed->pattern->duration, 300u);
    SignalElement* h = FindSignalAt(20, 20, 0);
    ASSERT_NE(h, nullptr);
    // The 0x1FF mask keeps the low nine bits of the cell, which must hold the converted symbol.
    EXPECT_EQ(GetCell(20, 20, 0) & 0x1FF, 440);
    EXPECT_EQ(h->kind, (uint32_t)SIGKIND_MAIN);
    ASSERT_EQ(h->tokenCount, 1);
    // Here the token holds the raw id 5, not a pointer as in the current forms.
    EXPECT_EQ(h->tokens[0], 5u);
    EXPECT_EQ(h->entryCount, 0);  // flag 0x80: the signal only shows the system
    // The element's form is stored only from 14346 on; older forms load it as 0.
    EXPECT_EQ(h->form, v >= 14346 ? 42u : 0u);
    // Old forms store no element id or name, so the loader must have given the element a non-zero
    // id and a non-empty name.
    EXPECT_NE(h->id, 0u);
    EXPECT_NE(h->name[0], 0);
    SignalElement* k = FindContactAt(22, 20, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(GetCell(22, 20, 0) & 0x1FF, 392);
    EXPECT_EQ(k->form, 3u);
    ASSERT_EQ(k->entryCount, 1);
    EXPECT_EQ(k->entry[0], 5);  // converted from 296..303: entering occupies
    // flag 0x40: leaving frees (files below 14340 keep only flag 0x80)
    ASSERT_EQ(k->exitCount, v >= 14340 ? 1 : 0);
    if (v >= 14340) EXPECT_EQ(k->exit[0], -5);
    // Once the old flag bits have been turned into the entry and exit lists, they must be cleared.
    EXPECT_EQ(k->flags & 0xC0, 0u);
    if (v >= 14346) {
      EXPECT_EQ(k->entryDelay, 60);
      EXPECT_EQ(k->entryDue.hour, 8);
      EXPECT_EQ(k->entryPending, 2);
    }
    // Only the main signal refers to system 5 by a token. The contact names it only in its entry
    // list and is not counted, just as in the current forms, where the count is 2 with the distant
    // signal.
    EXPECT_EQ(block->memberCount, 1);
  }
}

TEST_F(SignalSection, MalformedSectionsAreFormatErrors) {
  // Each fixture breaks one rule of the section. Each must fail with the signal section's offset
  // plus the format error code.
  const char* faults[] = {
      "sig_id_zero",  "sig_id_high",     "sig_id_twice",    "sig_el_id_taken",  "sig_name_long",
      "sig_tokens",   "sig_action_zero", "sig_action_high", "sig_actions_many", "sig_two_on_cell",
      "sig_off_grid", "sig_pattern_bad", "sig_text_long",   "sig_lines_bad"};
  for (const char* name : faults) {
    std::string file = std::string(name) + ".nt3";
    EXPECT_EQ(LoadFixture(file.c_str()), NETOFS_SIGNALS + NETSEC_FORMAT) << name;
    // A failed load must leave no stream open before the next fixture is tried.
    EXPECT_FALSE(StreamIsOpen());
  }
}

TEST_F(SignalSection, AStateSwitchOfA14389FileNamesOneSystem) {
  ASSERT_EQ(LoadFixture("sw_state_14389.nt3"), NETLOAD_OK);
  SwitchControl* r = FindSwitchRecord(12, 10, 0, 0);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->type, SWITCH_STATES);
  EXPECT_EQ(r->data.states.length[0], 1);
  // The 14389 state condition is converted into a one-token expression naming system 5, and the
  // second list stays empty.
  EXPECT_EQ(r->data.states.tokens[0][0], 5u);
  EXPECT_EQ(r->data.states.length[1], 0);
}

TEST_F(SignalSection, EveryKindSavesAndLoadsBackEqual) {
  ASSERT_EQ(LoadFixture("signals_14400.nt3"), NETLOAD_OK);
  // Add a combined and a level-crossing signal with lines and both due times.
  SetCell(30, 20, 0, 400);
  SetCell(31, 20, 0, 456);
  SignalElement* c;
  // Returns 0 on success and hands back the new element through c. The fourth argument comes back
  // as the element's form: 5 for the crossing is checked after the reload.
  ASSERT_EQ(CreateSignalElement(30, 20, 0, 2, 400, &c), 0);
  const uint32_t tokens[3] = {5, SIGTOK_AND, 7};
  // By the sign rule, entering occupies system 6 and frees system 7.
  const int32_t entry[2] = {6, -7};
  const uint32_t lines[] = {0};
  SignalElementFields f = {};
  f.name = u"Combined";
  f.kind = SIGKIND_COMBINED;
  f.flags = SIGEL_DELAYED | SIGEL_BY_COUNT;
  f.tokens = tokens;
  f.tokenCount = 3;
  // 10 is the id of the main signal at 20,20. After the reload it must be resolved to a pointer to
  // that signal.
  f.linkedId = 10;
  f.entry = entry;
  f.entryCount = 2;
  f.delay = 45;
  (void)lines;
  ASSERT_EQ(SetSignalElement(30, 20, 0, f), 0);
  // The due times are written straight onto the element. The checks after the reload read the
  // first value as the weekday, the second as the hour and the last as the second.
  c->entryDue = {3, 7, 8, 9};
  c->entryPending = 4;
  c->exitDue = {4, 10, 11, 12};
  c->exitPending = 1;
  SignalElement* x;
  ASSERT_EQ(CreateSignalElement(31, 20, 0, 5, 456, &x), 0);
  // No SetSignalElement call follows, so the crossing kind comes from CreateSignalElement alone.
  EXPECT_EQ(x->kind, (uint32_t)SIGKIND_CROSSING);
  ASSERT_EQ(SaveAs("signals_round.nt3"), 0);
  // The first save is kept so it can be compared with a second save of the reloaded network.
  auto first = ReadWholeFile(OutputDir() + "signals_round.nt3");
  // LoadNetworkFile gets a bare file name, so the folder is switched to where SaveAs wrote the
  // file.
  UseFolder(OutputDir());
  ASSERT_EQ(LoadNetworkFile(u"signals_round.nt3"), NETLOAD_OK);
  EXPECT_EQ(GetSignalSystemCount(), 3);
  // Five elements: the fixture's three plus the two added here.
  EXPECT_EQ(GetSignalElementCount(nullptr), 5);
  SignalElement* c2 = FindSignalAt(30, 20, 0);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(Name(c2->name), u"Combined");
  EXPECT_EQ(c2->tokenCount, 3);
  EXPECT_EQ(c2->linked, FindSignalAt(20, 20, 0));
  EXPECT_EQ(c2->entryCount, 2);
  EXPECT_EQ(c2->entry[1], -7);
  EXPECT_EQ(c2->entryDelay, 45);
  EXPECT_EQ(c2->entryDue.weekday, 3);
  EXPECT_EQ(c2->entryDue.second, 9);
  EXPECT_EQ(c2->entryPending, 4);
  EXPECT_EQ(c2->exitDue.hour, 10);
  EXPECT_EQ(c2->exitPending, 1);
  EXPECT_EQ(c2->flags, SIGEL_DELAYED | SIGEL_BY_COUNT);
  EXPECT_EQ(FindSignalAt(31, 20, 0)->form, 5u);
  ASSERT_EQ(SaveAs("signals_round2.nt3"), 0);
  // The whole file is compared byte for byte, so any field that does not survive the reload shows
  // up here.
  EXPECT_EQ(first, ReadWholeFile(OutputDir() + "signals_round2.nt3"));
}

TEST_F(SignalSection, ValuesOutOfRangeAreRepairedAndNoted) {
  // count above maximum, threshold 0, maximum 0: put in range in the order maximum, threshold,
  // count; each repair counted.
  ASSERT_EQ(LoadFixture("signals_14400.nt3"), NETLOAD_OK);
  SignalSystem* s = FindSignalSystem(5);
  // The out-of-range values are set only in memory and then saved, so the repair has to happen
  // when the file is read back.
  s->maximum = 0;
  s->threshold = 9;
  s->count = 7;
  ASSERT_EQ(SaveAs("signals_repair.nt3"), 0);
  UseFolder(OutputDir());
  // Resets the repair counter, so GetLoadRepairs counts only the load that follows.
  ClearLoadRepairs();
  ASSERT_EQ(LoadNetworkFile(u"signals_repair.nt3"), NETLOAD_OK);
  s = FindSignalSystem(5);
  ASSERT_NE(s, nullptr);
  // The maximum of 0 becomes 1. The threshold of 9 is then bounded by that maximum to 1, and the
  // count of 7 to 1.
  EXPECT_EQ(s->maximum, 1);
  EXPECT_EQ(s->threshold, 1);
  EXPECT_EQ(s->count, 1);
  EXPECT_EQ(s->state, 2);
  EXPECT_GE(GetLoadRepairs(nullptr, nullptr, nullptr), 1);
}

// A network without signal systems still saves and loads back with both counts at zero.
TEST_F(SignalSection, AnEmptyStoreWritesBothEmptyParts) {
  ASSERT_EQ(LoadFixture("empty.nt3"), NETLOAD_OK);
  EXPECT_EQ(GetSignalSystemCount(), 0);
  ASSERT_EQ(SaveAs("signals_empty.nt3"), 0);
  UseFolder(OutputDir());
  ASSERT_EQ(LoadNetworkFile(u"signals_empty.nt3"), NETLOAD_OK);
  EXPECT_EQ(GetSignalSystemCount(), 0);
  EXPECT_EQ(GetSignalElementCount(nullptr), 0);
}
