// Signal switching: count changes with their result codes and events, aspects by kind, aspect
// group and verdict (linked distant signals too), time windows over the week's end and within one
// second, delayed releases and their due times, blinking, switching by hand (F4 modes) and the
// train interface.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "core/misc.h"
#include "core/timepattern.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "trains/event_display.h"
#include "trains/sim_clock.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

namespace {
struct Switching : ::testing::Test {
  void SetUp() override {
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ClearSignals();
    ClearEventDisplay();
    TrainDrawSuppressed = 1;
    SetClock(1, 8, 0, 0);
  }
  void TearDown() override {
    ClearSignals();
    ClearEventDisplay();
    TrainDrawSuppressed = 0;
  }
  static void SetClock(int weekday, int hour, int minute, int second) {
    DocState.weekday = weekday;
    DocState.hour = hour;
    DocState.minute = minute;
    DocState.second = second;
  }
  static SignalSystem* System(uint32_t id, int maximum, int threshold, int count = 0) {
    EXPECT_EQ(CreateSignalSystem(id), id);
    EXPECT_EQ(
        SetSignalSystem(id, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0, maximum, threshold, count),
        0);
    return FindSignalSystem(id);
  }
  // A placed element of the code's kind with the given condition and actions.
  static SignalElement* Element(int x, uint32_t code, std::initializer_list<uint32_t> tokens,
                                std::initializer_list<int32_t> entry = {},
                                std::initializer_list<int32_t> exit = {}, uint32_t flags = 0,
                                uint32_t linked = 0) {
    EXPECT_EQ(SetCell(x, 5, 0, code), 1);
    SignalElement* e = nullptr;
    EXPECT_EQ(CreateSignalElement(x, 5, 0, 0, code, &e), 0);
    std::vector<uint32_t> t(tokens);
    std::vector<int32_t> a(entry), b(exit);
    SignalElementFields f = {};
    f.kind = e->kind;
    f.flags = flags;
    f.tokens = t.data();
    f.tokenCount = (int)t.size();
    f.entry = a.data();
    f.entryCount = (int)a.size();
    f.exit = b.data();
    f.exitCount = (int)b.size();
    f.linkedId = linked;
    f.delay = 60;
    EXPECT_EQ(SetSignalElement(x, 5, 0, f), 0);
    return e;
  }
  static int Group(int x) { return GetSignalLampCount(GetCell(x, 5, 0)); }
};
}  // namespace

TEST_F(Switching, CountChangesAndTheirEvents) {
  // maximum 2, threshold 2
  SignalSystem* s = System(1, 2, 2);
  struct Step {
    int occupy, n, result, count, state;
  } steps[] = {
      {1, 1, 1, 1, 3},   // below the threshold: still free
      {1, 1, 0, 2, 2},   // occupied
      {1, 1, 12, 2, 2},  // the maximum hit, no change
      {0, 1, 0, 1, 3},   // released
      {0, 1, 3, 0, 3},   // moved, already free
      {0, 1, 12, 0, 3},  // at 0: the limit hit
      {1, 5, 6, 2, 2},   // the maximum hit and occupied
      {0, 5, 7, 0, 3},   // 0 hit and freed
  };
  for (const Step& st : steps) {
    int r = st.occupy ? OccupySignalSystem(s, st.n) : ReleaseSignalSystem(s, st.n);
    EXPECT_EQ(r, st.result) << (&st - steps);
    EXPECT_EQ(s->count, st.count);
    EXPECT_EQ(s->state, st.state);
  }
  s->state = 0;
  EXPECT_EQ(OccupySignalSystem(s, 1), 13);
  EXPECT_EQ(ReleaseSignalSystem(s, 1), 13);
  s->state = 3;
  // Through a contact: 12 on occupy gives event kind 1, 12 on release kind 2, with the system.
  SetEventKindFlag(1, 1);
  SetEventKindFlag(2, 1);
  SetCell(9, 5, 0, 392);
  Element(9, 392, {}, {1}, {-1});
  s->count = 2, s->state = 2;
  EXPECT_EQ(TriggerElementAt(9, 5, 0, 0, 3, 0, 0, 1, 2 | 4), 0);
  ASSERT_EQ(GetEventDisplayCount(), 1);
  EXPECT_EQ(GetEventDisplayEntry(0)->kind, 1u);
  EXPECT_EQ(GetEventDisplayEntry(0)->value, 1u);
  s->count = 0, s->state = 3;
  EXPECT_EQ(TriggerElementAt(9, 5, 0, 0, 3, 0, 0, 1, 2 | 8), 0);
  ASSERT_EQ(GetEventDisplayCount(), 2);
  EXPECT_EQ(GetEventDisplayEntry(1)->kind, 2u);
}

TEST_F(Switching, AspectsByKindGroupAndVerdict) {
  SignalSystem* a = System(1, 1, 1);
  SignalSystem* b = System(2, 1, 1);
  SignalElement* main = Element(10, 440, {1});  // main signal, group A
  SignalElement* combined = Element(11, 400, {1}, {}, {}, 0, main->id);
  SignalElement* distant = Element(12, 424, {}, {}, {}, 0, main->id);
  SignalElement* crossing = Element(13, 456, {2});
  (void)combined;
  EXPECT_EQ(Group(10), 3);
  EXPECT_EQ(Group(11), 3);
  EXPECT_EQ(Group(12), 3);
  struct Step {
    int occupyA, occupyB;
    int main, combined, distant, crossing;  // groups: 3 A, 4 B, 2 C
  } steps[] = {
      {1, 0, 2, 2, 4, 3},  // A occupied: main stop; combined (own condition A) stop; distant B
      {0, 1, 3, 3, 3, 2},  // A free: all pass; B occupied: the crossing closes
      {0, 0, 3, 3, 3, 3},
  };
  for (const Step& st : steps) {
    SetSystemCountByMode(a, st.occupyA ? 1 : 0);
    SetSystemCountByMode(b, st.occupyB ? 1 : 0);
    EXPECT_EQ(Group(10), st.main) << (&st - steps);
    EXPECT_EQ(Group(11), st.combined) << (&st - steps);
    EXPECT_EQ(Group(12), st.distant) << (&st - steps);
    EXPECT_EQ(Group(13), st.crossing) << (&st - steps);
  }
  // A combined signal whose own condition passes repeats its linked signal: B (pass here, stop
  // at the next signal) while the linked main signal's condition is false.
  SignalElement* main2 = Element(14, 440, {2});
  Element(15, 400, {}, {}, {}, 0, main2->id);
  SetSystemCountByMode(b, 1);
  EXPECT_EQ(Group(14), 2);
  EXPECT_EQ(Group(15), 4);
  SetSystemCountByMode(b, 0);
  EXPECT_EQ(Group(15), 3);
  // A distant signal whose link is removed returns to A on the next update.
  SetSystemCountByMode(a, 1);
  EXPECT_EQ(Group(12), 4);
  distant->linkedId = 0;
  ResolveElementReferences(distant);
  RefreshSignalElementAspectAt(12, 5, 0);
  EXPECT_EQ(Group(12), 3);
  // A condition naming a system that is gone leaves the aspect as it is.
  ASSERT_EQ(DeleteSignalSystem(2), 2);  // still named
  crossing->tokens[0] = 99;
  ResolveElementReferences(crossing);
  SetCell(13, 5, 0, 464);  // group C
  RefreshSignalElementAspectAt(13, 5, 0);
  EXPECT_EQ(Group(13), 2);
  // The mark bit of a plain cell stays.
  SetCell(10, 5, 0, GetCell(10, 5, 0) | 0x4000);
  SetSystemCountByMode(a, 0);
  EXPECT_EQ(GetCell(10, 5, 0), 0x4000 | 440);
}

TEST_F(Switching, TimeWindowsOverTheWeeksEndAndWithinOneSecond) {
  // Sunday 23:59:59 starts a window of 2 seconds with kind bit 0: occupied from the start,
  // freed at Monday 0:00:01.
  const uint8_t sunday[] = {64, 23, 59, 0x80 | 59, 254, 255, 0};
  SetClock(7, 23, 59, 58);
  ASSERT_EQ(CreateSignalSystem(1), 1u);
  ASSERT_EQ(SetSignalSystem(1, u"T", 0, nullptr, 0, sunday, 1, sizeof sunday, 2, 1, 1, 0), 0);
  SignalSystem* s = FindSignalSystem(1);
  ASSERT_EQ(Signals.timed, s);
  auto Tick = [](int weekday, int h, int m, int sec) {
    Switching::SetClock(weekday, h, m, sec);
    SwitchSignalsByTime();
  };
  Tick(7, 23, 59, 59);
  EXPECT_EQ(s->state, 2);
  Tick(1, 0, 0, 0);
  EXPECT_EQ(s->state, 2);
  Tick(1, 0, 0, 1);
  EXPECT_EQ(s->state, 3);
  // A window of one week's length (taken modulo a week: no end) never frees.
  // Kind bit 0 clear: each window frees; a start and an end in the same second cancel.
  const uint8_t both[] = {127, 8, 0, 0x80 | 0, 0x80 | 5, 254, 255, 0};  // 8:00:00 and 8:00:05
  ASSERT_EQ(CreateSignalSystem(2), 2u);
  SetClock(1, 7, 0, 0);
  ASSERT_EQ(SetSignalSystem(2, u"U", 0, nullptr, 0, both, 0, sizeof both, 5, 1, 1, 1), 0);
  SignalSystem* u = FindSignalSystem(2);
  EXPECT_EQ(u->state, 2);
  Tick(1, 8, 0, 0);  // a start: freed
  EXPECT_EQ(u->state, 3);
  Tick(1, 8, 0, 5);  // the end of the first and the start of the second: no change
  EXPECT_EQ(u->state, 3);
  EXPECT_EQ(u->count, 0);
  Tick(1, 8, 0, 10);  // the end of the second: occupied again
  EXPECT_EQ(u->state, 2);
  // Durations from files and dialogs are kept within a week.
  ASSERT_EQ(CreateSignalSystem(3), 3u);
  ASSERT_EQ(SetSignalSystem(3, u"W", 0, nullptr, 0, both, 1, sizeof both, 604800 + 7, 1, 1, 0), 0);
  EXPECT_EQ(FindSignalSystem(3)->pattern->duration, 7u);
  // After the user sets the clock the next starts follow it: Tuesday's 8:00 (the next start the
  // last window left) is past on Wednesday at 9:00, and Thursday's windows switch again.
  EXPECT_EQ(u->pattern->nextStart, PackDayTime(2, 8, 0, 0));
  ASSERT_EQ(SetSimulatedTime(0, 3, 9, 0, 0), 0);
  EXPECT_EQ(u->pattern->nextStart, PackDayTime(8, 8, 0, 0));  // Thursday 8:00
  Tick(4, 8, 0, 0);
  EXPECT_EQ(u->state, 3);
}

TEST_F(Switching, DelayedReleasesFireAtTheirDueTimeOnAnyWeekday) {
  SignalSystem* s = System(1, 10, 1);
  // A contact that occupies on entry; its delay undoes it 60 s later.
  SignalElement* k = Element(9, 392, {}, {1}, {}, SIGEL_DELAYED);
  SetClock(3, 23, 59, 30);
  EXPECT_EQ(TriggerElementAt(9, 5, 0, 0, 0, 0, 0, 5, 2 | 4), 0);
  EXPECT_EQ(s->count, 1);
  // Counted by 1 without flag 8: the due time undoes what was applied, not the vehicles.
  EXPECT_EQ(k->entryPending, 1);
  EXPECT_EQ(k->entryDue.weekday, 4);
  EXPECT_EQ(k->entryDue.hour, 0);
  EXPECT_EQ(k->entryDue.minute, 0);
  EXPECT_EQ(k->entryDue.second, 30);
  SetClock(6, 0, 0, 30);  // another weekday: the weekday byte is not compared
  SwitchSignalsByTime();
  EXPECT_EQ(s->count, 0);
  EXPECT_EQ(k->entryPending, 0);
  EXPECT_EQ(k->entryDue.hour, 255);
  SwitchSignalsByTime();  // once only
  EXPECT_EQ(s->count, 0);
  // With flag 8 the vehicles count both ways.
  k->flags |= SIGEL_BY_COUNT;
  EXPECT_EQ(TriggerElementAt(9, 5, 0, 0, 0, 0, 0, 5, 2 | 4), 256);
  EXPECT_EQ(s->count, 5);
  EXPECT_EQ(k->entryPending, 5);
  SetClock(6, 0, 1, 30);
  SwitchSignalsByTime();
  EXPECT_EQ(s->count, 0);
}

TEST_F(Switching, LevelCrossingsBlink) {
  System(1, 1, 1, 1);
  SignalElement* x = Element(13, 456, {1});
  EXPECT_EQ(Group(13), 2);  // closed
  EXPECT_EQ(x->blinkTimer, 7);
  int phases[16];
  for (int i = 0; i < 16; i++) {
    CountDownTimerElements();
    phases[i] = GetSignalAspectAt(13, 5, 0, 0, 2);
  }
  // Eight steps a period, half of it in each phase.
  int shown = 0;
  for (int i = 0; i < 8; i++) shown += phases[i] == 24;
  EXPECT_EQ(shown, 4);
  for (int i = 0; i < 8; i++) EXPECT_EQ(phases[i], phases[i + 8]);
  x->flags |= SIGEL_BLINK_INVERT;
  int inverted = GetSignalAspectAt(13, 5, 0, 0, 2);
  EXPECT_NE(inverted, phases[15]);
  EXPECT_EQ(GetSignalAspectAt(13, 5, 0, 0, 3), 0);  // not closed: the form
  EXPECT_EQ(GetSignalAspectAt(14, 5, 0, 0, 2), 6);  // no signal
}

TEST_F(Switching, LampMarksUnlessTheCallerOrDisplayOption2AsksForNone) {
  System(1, 1, 1);
  SignalElement* m = Element(10, 440, {1}, {}, {}, SIGEL_LAMP_MARK);
  // The lamp pattern of the form: bit 3 gives 104, without bit 2 102, else 103.
  struct Case {
    uint32_t form;
    int shown;
  } cases[] = {{0, 102}, {1, 103}, {2, 104}, {3, 102}, {4, 104}, {5, 103}};
  int saved = ShowOption[2];
  for (const Case& c : cases) {
    m->form = c.form;
    SetShowOption2(0);
    EXPECT_EQ(GetSignalAspectAt(10, 5, 0, 0, 3), c.shown) << c.form;
    EXPECT_EQ(GetSignalAspectAt(10, 5, 0, 1, 3), (int)c.form) << c.form;  // no lamps asked
    SetShowOption2(1);
    EXPECT_EQ(GetSignalAspectAt(10, 5, 0, 0, 3), (int)c.form) << c.form;  // display option 2
  }
  SetShowOption2(0);
  m->flags &= ~SIGEL_LAMP_MARK;
  EXPECT_EQ(GetSignalAspectAt(10, 5, 0, 0, 3), 5);
  SetShowOption2(saved);
}

TEST_F(Switching, SwitchingByHand) {
  SignalSystem* a = System(1, 3, 2);
  SignalSystem* b = System(2, 1, 1);
  Element(10, 440, {1});                                   // a main signal naming A only
  SignalElement* k = Element(11, 392, {}, {2}, {-2, -1});  // entry B, exit B and A
  Element(12, 424, {}, {}, {}, 0, 0);                      // a distant signal without link
  // The main signal sets its single condition's system: plain F4 toggles, Shift+F4 occupies
  // (maximum), Ctrl+F4 frees (0).
  EXPECT_EQ(OperateSignalAt(10, 5, 0, 2), 0);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(a->state, 2);
  EXPECT_EQ(OperateSignalAt(10, 5, 0, 2), 0);
  EXPECT_EQ(a->count, 0);
  EXPECT_EQ(OperateSignalAt(10, 5, 0, 1), 0);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(OperateSignalAt(10, 5, 0, 0), 0);
  EXPECT_EQ(a->state, 3);
  // The contact sets its entry systems and those exit systems that are not entries.
  EXPECT_EQ(OperateSignalAt(11, 5, 0, 1), 0);
  EXPECT_EQ(b->count, 1);
  EXPECT_EQ(a->count, 3);
  (void)k;
  EXPECT_EQ(OperateSignalAt(12, 5, 0, 1), 0);  // nothing linked: nothing to do
  EXPECT_EQ(OperateSignalAt(20, 5, 0, 1), 3);  // nothing there
  EXPECT_EQ(SwitchSignalManually(-1, 2, 0, 0), 0);
  EXPECT_EQ(b->count, 0);
  EXPECT_EQ(SwitchSignalManually(-1, 77, 0, 0), 1);
}

TEST_F(Switching, TheTrainInterface) {
  SignalSystem* s = System(1, 1, 1);
  SignalElement* h = Element(10, 440, {1}, {}, {}, SIGEL_STORED_VALUE);
  SignalElement* v = Element(12, 424, {}, {}, {}, 0, h->id);
  h->storedValue = 40000;
  h->trainValue = 80000;
  v->trainValue = 60000;
  uint32_t value = 0;
  EXPECT_EQ(TestElementConditionAt(10, 5, 0, &value, 0, 1, 0), 2);
  EXPECT_EQ(value, 40000u);
  EXPECT_EQ(TestElementConditionAt(11, 5, 0, &value, 0, 1, 0), 11);
  EXPECT_EQ(GetElementValueForTrain(10, 5, 0, 0, 1, 0), 80000);
  EXPECT_EQ(GetElementValueForTrain(12, 5, 0, 0, 1, 0), 60000);  // the linked signal lets it on
  EXPECT_EQ(GetElementValueForTrain(13, 5, 0, 0, 1, 0), -1);
  // Depot-slot lists: a listed slot passes unless negated; others fall through to the lines.
  const uint32_t slots[2] = {30, 4};
  h->slots = (uint32_t*)MemAlloc(sizeof slots);
  std::memcpy(h->slots, slots, sizeof slots);
  h->slotWords = 2;
  h->flags |= SIGEL_SLOTS;
  EXPECT_EQ(TestElementTrainCondition(h, 0, 1, 4u << 16 | 30), 1);
  h->flags = (h->flags & ~SIGEL_SLOTS) | SIGEL_SLOTS_NEG;
  EXPECT_EQ(TestElementTrainCondition(h, 0, 1, 4u << 16 | 30), 0);
  EXPECT_EQ(TestElementTrainCondition(h, 0, 1, 5u << 16 | 30), 1);  // not listed: no line given
  EXPECT_EQ(TestElementConditionAt(10, 5, 0, &value, 4u << 16 | 30, 1, 0), 1);
  // Triggers: no element 7, nothing to apply 1, a signal's entry actions.
  EXPECT_EQ(TriggerElementAt(20, 5, 0, 0, 0, 0, 0, 1, 1 | 4), 7);
  EXPECT_EQ(TriggerElementAt(10, 5, 0, 0, 0, 0, 0, 1, 1 | 4), 1);
  EXPECT_EQ(TriggerElementAt(10, 5, 0, 0, 0, 0, 0, 1, 16 | 32), 8);  // no such depot slot
  (void)s;
}
