// Signal systems and elements in the block copy text: which systems a box writes, a paste into the
// same network (systems reused, fresh element names, the distant signal following the pasted main
// signal or keeping its old one) and into another network (systems made, links lost), the faults
// of the readers, and the block hooks (move, scale, delete with links across the box edge).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/stream.h"
#include "core/timepattern.h"
#include "elements/clip_lines.h"
#include "elements/element_services.h"
#include "elements/info_escape.h"
#include "elements/section_bytes.h"
#include "model/grid.h"
#include "signalling/signal_copytext.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "trains/event_display.h"
#include "trains/golden_text.h"

namespace {
// Codes written into grid cells with SetCell and passed to CreateSignalElement, so the element on
// a cell and the cell's symbol agree; a paste only lands where the same code already stands.
constexpr uint32_t MAIN = 440, DISTANT = 424, CONTACT = 392;

// Each test starts from a fresh grid with no systems, elements or event display entries. TearDown
// clears the copy text target, so the box set in ReaderFaults cannot carry over into later tests.
struct SignalCopy : ::testing::Test {
  void SetUp() override {
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ClearSignals();
    ClearEventDisplay();
  }
  void TearDown() override {
    SetCopyTextTarget(nullptr);
    ClearSignals();
    ClearEventDisplay();
  }
  // Every system made here has pattern kind 1, duration 90, maximum 3 and count 1. These are the
  // values the copy and paste tests later read back: the 90 in the pattern line, maximum 3, and a
  // count that is not carried over.
  static uint32_t System(const char16_t* name, const uint8_t* pattern = nullptr,
                         uint32_t patternLength = 0, const char16_t* text = nullptr) {
    uint32_t id = CreateSignalSystem(0);
    EXPECT_NE(id, 0u);
    int textLength = 0;
    if (text)
      while (text[textLength++]) {}
    EXPECT_EQ(
        SetSignalSystem(id, name, 0, text, textLength, pattern, 1, patternLength, 90, 3, 2, 1), 0);
    return id;
  }
  // The cell code is set first, then an element is created on it and filled in. Delay 30 and train
  // value 7 are fixed, so a paste can be checked for carrying them.
  static SignalElement* Element(int x, int y, uint32_t code, const char16_t* name,
                                std::vector<uint32_t> tokens = {}, std::vector<int32_t> entry = {},
                                std::vector<int32_t> exit = {}, uint32_t linked = 0) {
    EXPECT_EQ(SetCell(x, y, 0, code), 1);
    SignalElement* e = nullptr;
    EXPECT_EQ(CreateSignalElement(x, y, 0, 2, code, &e), 0);
    SignalElementFields f = {};
    f.name = name;
    f.kind = e->kind;
    f.tokens = tokens.data();
    f.tokenCount = (int)tokens.size();
    f.entry = entry.data();
    f.entryCount = (int)entry.size();
    f.exit = exit.data();
    f.exitCount = (int)exit.size();
    f.linkedId = linked;
    f.delay = 30;
    f.trainValue = 7;
    // The vectors outlive this call, so the pointers stored in f are valid while SetSignalElement
    // reads them; an empty vector comes with a count of 0.
    EXPECT_EQ(SetSignalElement(x, y, 0, f), 0);
    return e;
  }
  // Clip is shared: it is emptied first, then the systems section and the elements section are
  // written in that order, which is the order Paste reads them back.
  static std::vector<std::u16string> Copy(const ElementBox& box) {
    Clip.clear();
    EXPECT_EQ(WriteSignalSystemsText(box), 0);
    EXPECT_EQ(WriteSignalElementsText(box), 0);
    return Clip;
  }
  // Pastes the clipboard lines (systems then elements) at the offset: the two results.
  static std::pair<int, int> Paste(int dx, int dy) {
    // One index runs through both sections, so the element reader starts where the system reader
    // stopped. Result 2 from the system reader ends the paste with -1 for the elements. Every
    // other run must consume every line of Clip.
    int index = 0;
    int a = ReadSignalSystemsText(&index);
    if (a == 2) return {a, -1};
    int b = ReadSignalElementsText(&index, dx, dy, 0);
    if (b != 2) EXPECT_EQ(index, (int)Clip.size());
    return {a, b};
  }
};

// Seven bytes, so the copied pattern line gives its length as 7. Each byte is written as two hex
// digits, 64 as 40 and 30 as 1e.
const uint8_t kSunday[] = {64, 8, 0, 30, TP_HOUR_END, TP_DAY_END, 0};
// The elements at x 10 to 14 lie inside this box. The distant signal at x 30 in the hook test lies
// outside it.
const ElementBox kBlock = {0, 0, -4, 20, 20, 0};
}  // namespace

TEST_F(SignalCopy, SystemsWrittenAreThoseTheBoxUses) {
  ClipLines clip;
  // Only Block1 is written: an element in the box names it. "Unused" is named by nothing, so its
  // lines never appear.
  uint32_t block = System(u"Block1", kSunday, sizeof kSunday, u"Line 1\r\nand \\ more");
  System(u"Unused");
  Element(10, 5, CONTACT, u"C1", {}, {(int32_t)block});
  std::vector<std::u16string> text = Copy(kBlock);
  ASSERT_GE(text.size(), 6u);
  EXPECT_EQ(text[0], u"SIGANL_A");
  // The header gives the name, the pattern flag, maximum 3, 2 and a text length of 19, which
  // includes the terminator.
  EXPECT_EQ(text[1], u"\"Block1\",1,3,2,19");
  // The pattern line gives kind 1, the 7 bytes of kSunday and duration 90.
  EXPECT_EQ(text[2], u"1,7,90");
  EXPECT_EQ(text[3], u"40,08,00,1e,fe,ff,00,");
  EXPECT_EQ(text[5], u"SIGANL_E");
  // Nothing of the kind in the box: the markers alone.
  Copy({100, 100, -4, 120, 120, 0});
  EXPECT_EQ(Clip,
            (std::vector<std::u16string>{u"SIGANL_A", u"SIGANL_E", u"SIGELEM_A", u"SIGELEM_E"}));
}

TEST_F(SignalCopy, PasteIntoTheSameNetwork) {
  ClipLines clip;
  uint32_t block = System(u"Block1");
  SignalElement* m = Element(10, 5, MAIN, u"Main", {block}, {(int32_t)block});
  Element(12, 5, DISTANT, u"Distant", {}, {}, {}, m->id);
  Element(14, 5, CONTACT, u"Contact", {}, {}, {-(int32_t)block});
  Copy(kBlock);
  const std::vector<std::u16string> text = Clip;
  // Twice: each paste gets new names; the system of that name is used, not made again.
  for (int round = 1; round <= 2; round++) {
    SCOPED_TRACE(round);
    Clip = text;
    // Each round pastes at x plus 100 times the round, so the symbols are first copied to those
    // cells: 110, 112 and 114 in round 1.
    for (int x : {10, 12, 14}) ASSERT_EQ(SetCell(x + 100 * round, 5, 0, GetCell(x, 5, 0)), 1);
    std::pair<int, int> r = Paste(100 * round, 0);
    EXPECT_EQ(r.first, 4) << "the name is held: the system is used as it is";
    EXPECT_EQ(r.second, 0);
    EXPECT_EQ(GetSignalSystemCount(), 1);
    SignalElement* pm = FindSignalElementAt(10 + 100 * round, 5, 0);
    SignalElement* pd = FindSignalElementAt(12 + 100 * round, 5, 0);
    SignalElement* pc = FindSignalElementAt(14 + 100 * round, 5, 0);
    ASSERT_TRUE(pm && pd && pc);
    for (SignalElement* e : {pm, pd, pc})
      for (const char16_t* old : {u"Main", u"Distant", u"Contact"})
        EXPECT_NE(std::u16string(e->name), old);
    EXPECT_EQ(pd->linked, pm) << "the distant signal follows the pasted main signal";
    ASSERT_EQ(pm->tokenCount, 1);
    EXPECT_EQ(pm->tokens[0], block);
    EXPECT_EQ(pm->entryCount, 1);
    EXPECT_EQ(pc->exitCount, 1);
    EXPECT_EQ(pc->exit[0], -(int32_t)block);
    EXPECT_EQ(pm->entryDelay, 30);
    EXPECT_EQ(pm->trainValue, 7);
  }
  // Three originals plus three per round over two rounds.
  EXPECT_EQ(GetSignalElementCount(nullptr), 9);
  // The distant signal alone keeps its link to the main signal it was copied with.
  Copy({12, 5, 0, 12, 5, 0});
  ASSERT_EQ(SetCell(112 + 300, 5, 0, DISTANT), 1);
  EXPECT_EQ(Paste(400, 0).second, 0);
  EXPECT_EQ(FindSignalElementAt(412, 5, 0)->linked, m);
}

TEST_F(SignalCopy, PasteIntoAnotherNetwork) {
  ClipLines clip;
  uint32_t block = System(u"Block1", kSunday, sizeof kSunday, u"Two\r\nlines");
  SignalElement* m = Element(10, 5, MAIN, u"Main", {block});
  Element(12, 5, DISTANT, u"Distant", {}, {}, {}, m->id);
  Copy(kBlock);
  const std::vector<std::u16string> both = Clip;
  Copy({12, 5, 0, 12, 5, 0});
  const std::vector<std::u16string> distantAlone = Clip;
  // Another network: the system is made with its pattern and text, the link follows.
  ClearSignals();
  ExitGrid();
  ASSERT_EQ(InitGrid(), 0);
  ASSERT_EQ(SetCell(10, 5, 0, MAIN), 1);
  ASSERT_EQ(SetCell(12, 5, 0, DISTANT), 1);
  Clip = both;
  EXPECT_EQ(Paste(0, 0), std::make_pair(0, 0));
  SignalSystem* s = FindSignalSystemByNameExact(u"Block1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->flags & 1, 1);
  ASSERT_NE(s->pattern, nullptr);
  // The pattern's length and duration come from the copied lines and match kSunday and the 90 that
  // System set.
  EXPECT_EQ(s->pattern->length, sizeof kSunday);
  EXPECT_EQ(s->pattern->duration, 90u);
  EXPECT_EQ((std::u16string(s->text)), u"Two\r\nlines");
  EXPECT_EQ(s->count, 0) << "the count is not copied";
  EXPECT_EQ(s->maximum, 3);
  SignalElement* pm = FindSignalElementAt(10, 5, 0);
  ASSERT_TRUE(pm && pm->tokenCount == 1);
  EXPECT_EQ(pm->tokens[0], s->id);
  EXPECT_EQ(FindSignalElementAt(12, 5, 0)->linked, pm);
  // A distant signal alone where no element holds the linked name: the link goes.
  ClearSignals();
  Clip = distantAlone;
  EXPECT_EQ(Paste(0, 0).second, 0);
  SignalElement* pd = FindSignalElementAt(12, 5, 0);
  ASSERT_NE(pd, nullptr);
  EXPECT_EQ(pd->linked, nullptr);
  EXPECT_EQ(pd->linkedId, 0u);
}

// A value of 2 marks text the reader refuses outright. A value of 16 marks a system line it reads
// but cannot keep whole: the pattern is dropped, or the fields are refused.
TEST_F(SignalCopy, ReaderFaults) {
  ClipLines clip;
  const std::u16string name21(21, u'n');
  static const struct {
    const char* what;
    std::vector<std::u16string> lines;
    int result;
  } systems[] = {
      {"empty", {u"SIGANL_A", u"SIGANL_E"}, 0},
      {"no end", {u"SIGANL_A", u"\"A\",0,1,1,0"}, 2},
      {"three numbers", {u"SIGANL_A", u"\"A\",0,1,1", u"SIGANL_E"}, 2},
      {"name of 21 characters", {u"SIGANL_A", u"\"" + name21 + u"\",0,1,1,0", u"SIGANL_E"}, 2},
      {"text of 10002 units", {u"SIGANL_A", u"\"A\",0,1,1,10002", u"x", u"SIGANL_E"}, 2},
      {"pattern of 605319 bytes", {u"SIGANL_A", u"\"A\",1,1,1,0", u"1,605319,0", u"SIGANL_E"}, 2},
      {"pattern line missing", {u"SIGANL_A", u"\"A\",1,1,1,0", u"1,3,0", u"SIGANL_E"}, 2},
      {"pattern not holding together: dropped",
       {u"SIGANL_A", u"\"A\",1,1,1,0", u"1,3,0", u"40,99,00,", u"SIGANL_E"},
       16},
      {"a text with a bad escape", {u"SIGANL_A", u"\"B\",0,1,1,3", u"a\\zzzz", u"SIGANL_E"}, 2},
      {"fields the system refuses (threshold 0)", {u"SIGANL_A", u"\"C\",0,1,0,0", u"SIGANL_E"}, 16},
  };
  for (const auto& c : systems) {
    SCOPED_TRACE(c.what);
    ClearSignals();
    Clip = c.lines;
    int index = 0;
    EXPECT_EQ(ReadSignalSystemsText(&index), c.result);
  }
  // The dropped pattern leaves a system without one; the refused one is not kept.
  EXPECT_EQ(FindSignalSystemByNameExact(u"C"), nullptr);
  ClearSignals();
  // systems[7] is the case of the pattern that does not hold together. Its system must survive
  // with the timed flag cleared.
  Clip = systems[7].lines;
  int index = 0;
  ReadSignalSystemsText(&index);
  SignalSystem* a = FindSignalSystemByNameExact(u"A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->flags & 1, 0);
  EXPECT_EQ(a->pattern, nullptr);

  // Elements: a position outside the target box is bad text; so are 13 numbers.
  ClearSignals();
  ASSERT_EQ(SetCell(5, 5, 0, MAIN), 1);
  // An element line is two quoted strings followed by fourteen numbers; the thirteen-number case
  // drops the last of them.
  const std::u16string head = u"\"M\",\"\",";
  const ElementBox target = {0, 0, -4, 9, 9, 0};
  // With a target box set, pasted positions are checked against it. It is cleared again below and
  // in TearDown.
  SetCopyTextTarget(&target);
  static const struct {
    const char* what;
    std::u16string line;
    int result;
  } elements[] = {
      {"inside", head + u"5,5,0,0,2,0,0,0,0,0,0,0,1,0", 0},
      {"outside", head + u"a,5,0,0,2,0,0,0,0,0,0,0,1,0", 2},
      {"thirteen numbers", head + u"5,5,0,0,2,0,0,0,0,0,0,0,1", 2},
      {"name of 21 characters", u"\"" + name21 + u"\",\"\",5,5,0,0,2,0,0,0,0,0,0,0,1,0", 2},
  };
  for (const auto& c : elements) {
    SCOPED_TRACE(c.what);
    ClearSignals();
    Clip = {u"SIGELEM_A", c.line, u"SIGELEM_E"};
    index = 0;
    EXPECT_EQ(ReadSignalElementsText(&index, 0, 0, 0), c.result);
  }
  SetCopyTextTarget(nullptr);
}

TEST_F(SignalCopy, AnElementThatCannotBeMadeLeavesPlainTrack) {
  ClipLines clip;
  // 443 is MAIN + 3, a symbol of the same family with number 3; the comment on the GetCell check
  // below traces how it is reduced.
  ASSERT_EQ(SetCell(5, 5, 0, MAIN + 3), 1);
  Clip = {u"SIGELEM_A", u"\"M\",\"\",5,5,0,0,2,0,0,0,0,0,0,0,1,0", u"SIGELEM_E"};
  int index = 0;
  // Inflating the element count by SIGNAL_ID_MAX makes creation fail. It is restored right after
  // the call, so ClearSignals and later counts see the true number.
  Signals.elementCount += (int32_t)SIGNAL_ID_MAX;  // every id taken
  int r = ReadSignalElementsText(&index, 0, 0, 0);
  Signals.elementCount -= (int32_t)SIGNAL_ID_MAX;
  // Result 4 is the reader's report for an element it could not make. The cell is then downgraded
  // rather than left with a signal symbol that has no element.
  EXPECT_EQ(r, 4);
  EXPECT_EQ(FindSignalElementAt(5, 5, 0), nullptr);
  EXPECT_EQ(GetCell(5, 5, 0) & 0x1FF, 0u) << "symbol 443: number 3 gives (3 >> 1) = 1, then 0";
  EXPECT_EQ(ClassifySignalSymbol(GetCell(5, 5, 0), nullptr), 0);
}

TEST_F(SignalCopy, HooksAndLinksAcrossTheBoxEdge) {
  uint32_t block = System(u"Block1");
  SignalElement* m = Element(10, 5, MAIN, u"Main", {block});
  SignalElement* d = Element(30, 5, DISTANT, u"Distant", {}, {}, {}, m->id);
  Element(12, 5, CONTACT, u"Contact", {}, {(int32_t)block});
  // The box at x 11 holds neither the main signal at x 10 nor the contact at x 12, so the system
  // counts as not referenced.
  EXPECT_EQ(IsSystemReferencedInBox(block, kBlock), 1);
  EXPECT_EQ(IsSystemReferencedInBox(block, {11, 0, -4, 11, 20, 0}), 0);
  EXPECT_EQ(SignalsCrossBox(kBlock, ELEMENT_BOX_NONE), 2);
  EXPECT_EQ(SignalsCrossBox({100, 100, 0, 110, 110, 0}, ELEMENT_BOX_NONE), 0);
  // Moved: found at the new cell; the distant signal outside the box keeps its link.
  MoveSignalsInBox(kBlock, 3, 40, 0);
  EXPECT_EQ(FindSignalElementAt(10, 5, 0), nullptr);
  EXPECT_EQ(FindSignalElementAt(13, 45, 0), m);
  EXPECT_EQ(d->linked, m);
  // The box spans x 13 to 15 at y 45 and the factor is 2. The main signal sits at the box's edge
  // and stays at 13. The contact at 15 moves to 13 + (15 − 13) × 2 = 17.
  TransformSignalsInBox({13, 45, -4, 15, 45, 0}, 2, 1, 1, 1);
  EXPECT_EQ(FindSignalElementAt(13, 45, 0), m);
  EXPECT_EQ(FindSignalElementAt(17, 45, 0)->kind, (uint32_t)SIGKIND_CONTACT);
  // Deleted: the distant signal outside loses its link instead of keeping a freed element.
  DeleteSignalsInBox({0, 40, -4, 20, 50, 0});
  EXPECT_EQ(GetSignalElementCount(nullptr), 1);
  EXPECT_EQ(d->linked, nullptr);
  EXPECT_EQ(d->linkedId, 0u);
  // The second box is left out of the check, so only the distant signal's link to the deleted main
  // signal is counted.
  EXPECT_EQ(SignalsCrossBox({0, 0, -4, 100, 100, 0}, {30, 5, 0, 30, 5, 0}), 1);
}

TEST_F(SignalCopy, ReportOfSystemsAndElements) {
  REQUIRE_LANGUAGE();
  uint32_t block = System(u"Block1", kSunday, sizeof kSunday, u"Two\r\nlines");
  System(u"Spare");
  SignalElement* m = Element(10, 5, MAIN, u"Main", {block}, {(int32_t)block});
  Element(12, 5, DISTANT, u"Distant", {}, {}, {}, m->id);
  Element(14, 5, CONTACT, u"Contact", {}, {(int32_t)block}, {-(int32_t)block});
  // The counts come from the elements naming Block1: the main signal's condition and entry, and
  // the contact's entry and exit. The distant signal is counted through its link.
  SignalReferenceCounts c = CountSystemReferences(block);
  EXPECT_EQ(c.conditions, 2) << "the main signal and, through its link, the distant signal";
  EXPECT_EQ(c.entrySignals, 1);
  EXPECT_EQ(c.entryContacts, 1);
  EXPECT_EQ(c.exits, 1);
  EXPECT_EQ(c.contacts + c.signals, 3);
  // Both listings go to one narrow scratch file. Its bytes are compared as a whole with the stored
  // golden text.
  std::u16string scratch = SectionScratchName("signal_report.txt");
  ASSERT_EQ(StreamOpenWrite(scratch.c_str(), STREAM_WRITE_NARROW, 99), 0);
  ASSERT_EQ(ListSignalSystems(), 0);
  ASSERT_EQ(ListSignalElements(), 0);
  ASSERT_EQ(StreamCloseWrite(), 0);
  std::vector<char> bytes = SectionFileBytes(scratch);
  ExpectGolden("signal_report", std::string(bytes.begin(), bytes.end()));
}
