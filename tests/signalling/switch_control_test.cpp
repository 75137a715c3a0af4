// Switch control records: ids, placing and refusals, list order, display states, type data
// setters, references, statistics, symbol classes and connections, and the copy text "WEI".
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/random.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"

namespace {
// Direction words of a two-exit cell: the entry word, then the exits, each a single bit, with 0
// for the missing third exit.
const uint32_t kDirs[4] = {4, 8, 16, 0};     // symbol 48: two exits
const uint32_t kDirs3[4] = {2, 1, 32, 128};  // symbol 72: three exits

// Every test starts from a fresh grid and an empty switch list, with InitSwitches before
// ClearSwitches; TearDown clears again so no record outlives its test.
struct SwitchFixture : ::testing::Test {
  void SetUp() override {
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    InitSwitches();
    ClearSwitches();
  }
  void TearDown() override { ClearSwitches(); }
  // Ids in list order, walking from SwitchStore.head; the cast reads each header as the
  // SwitchControl whose h member it is.
  static std::vector<uint32_t> Ids() {
    std::vector<uint32_t> ids;
    for (ElementHeader* h = SwitchStore.head; h; h = h->next)
      ids.push_back(((SwitchControl*)h)->id);
    return ids;
  }
};
}  // namespace

TEST_F(SwitchFixture, IdsAreUniquePerCellAndFreeIdsFillGaps) {
  EXPECT_EQ(FindFreeSwitchId(), 1u);
  // Ids 0 and 60001 fall outside 1..60000 and give 3; once ids 3 and 1 are placed, 2 is the lowest
  // gap, and after it is taken the next free id is 4.
  EXPECT_EQ(PlaceSwitch(1, 1, 0, 0, SWITCH_PLAIN, 0, kDirs, 0), 3);
  EXPECT_EQ(PlaceSwitch(1, 1, 0, 0, SWITCH_PLAIN, 60001, kDirs, 0), 3);
  EXPECT_EQ(PlaceSwitch(1, 1, 0, 0, 5, 1, kDirs, 0), 1);  // refused control type
  ASSERT_EQ(PlaceSwitch(1, 1, 0, 0, SWITCH_PLAIN, 3, kDirs, 0), 0);
  ASSERT_EQ(PlaceSwitch(2, 1, 0, 0, SWITCH_PLAIN, 1, kDirs, 0), 0);
  EXPECT_EQ(PlaceSwitch(5, 5, 0, 0, SWITCH_PLAIN, 3, kDirs, 0), 2);  // held by another cell
  EXPECT_EQ(FindFreeSwitchId(), 2u);
  ASSERT_EQ(PlaceSwitch(3, 1, 0, 0, SWITCH_PLAIN, 2, kDirs, 0), 0);
  EXPECT_EQ(FindFreeSwitchId(), 4u);
  // Placed as 3, 1, 2 but listed as 1, 2, 3: the list is kept in id order.
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 2, 3}));
  // A multi-record cell: all records share the id of the cell.
  ASSERT_EQ(PlaceSwitch(9, 9, 0, 2, SWITCH_PLAIN, 7, kDirs3, 1), 0);
  ASSERT_EQ(PlaceSwitch(9, 9, 0, 1, SWITCH_FIXED1, 7, kDirs3, 2), 0);
  // AssignSwitchId changes the id of every record of the cell: 3 when the id belongs to another
  // cell, 2 outside 1..60000, 1 when the cell has no record.
  EXPECT_EQ(AssignSwitchId(9, 9, 0, 2), 3);   // held elsewhere
  EXPECT_EQ(AssignSwitchId(9, 9, 0, 0), 2);   // outside 1..60000
  EXPECT_EQ(AssignSwitchId(8, 8, 0, 20), 1);  // no record
  ASSERT_EQ(AssignSwitchId(9, 9, 0, 20), 0);
  EXPECT_EQ(FindSwitchRecord(9, 9, 0, 1)->id, 20u);
  EXPECT_EQ(FindSwitchRecord(9, 9, 0, 2)->id, 20u);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 2, 3, 20, 20}));
  // Records of one cell sit next to each other in the list, in exit index order.
  EXPECT_EQ(FindSwitchRecord(9, 9, 0, 1)->h.next, &FindSwitchRecord(9, 9, 0, 2)->h);
  // Display state for exit index 1 and up goes to every record of the cell.
  EXPECT_EQ(GetSwitchDisplayState(9, 9, 0), 2u);
  EXPECT_EQ(SetSwitchDisplayState(9, 9, 0, 1), 0);
  EXPECT_EQ(FindSwitchRecord(9, 9, 0, 2)->displayState, 1u);
  EXPECT_EQ(SetSwitchDisplayState(8, 8, 0, 1), 1);
  int x, y, level;
  // Returns 1 with the cell position when the id is found; id 0 matches nothing and gives 0.
  EXPECT_EQ(GetSwitchPositionById(20, &x, &y, &level), 1);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(GetSwitchPositionById(0, &x, &y, &level), 0);
  // Moving exit index 1 to 2 gives 2 because 2 is taken; moving from 3 gives 1 because no record
  // has index 3; moving 1 to 3 succeeds and the records re-sort to 2, then 3.
  EXPECT_EQ(ChangeSwitchExitIndex(9, 9, 0, 1, 2, kDirs3), 2);
  EXPECT_EQ(ChangeSwitchExitIndex(9, 9, 0, 3, 4, kDirs3), 1);
  EXPECT_EQ(ChangeSwitchExitIndex(9, 9, 0, 1, 3, kDirs3), 0);
  EXPECT_EQ(FindSwitchRecord(9, 9, 0, 2)->h.next, &FindSwitchRecord(9, 9, 0, 3)->h);
  // DeleteSwitch gives 1 when it removed a record and 0 when there was none.
  EXPECT_EQ(DeleteSwitch(9, 9, 0, 3), 1);
  EXPECT_EQ(DeleteSwitch(9, 9, 0, 3), 0);
}

TEST_F(SwitchFixture, NoFreeIdWhenAll60000AreUsed) {
  SwitchControl* last = nullptr;
  // Each id gets its own cell: x is id % 30000 and y is id / 30000, so id 29999 lands at (29999,
  // 0) and 30000 at (0, 1); last chains each new record after the previous one.
  for (uint32_t id = 1; id <= SWITCH_ID_MAX; id++)
    ASSERT_EQ(CreateSwitchRecord(last, (int)(id % 30000), (int)(id / 30000), 0, 0, SWITCH_PLAIN, id,
                                 4, 8, 16, 0, 0, &last),
              0);
  // With every id from 1 to SWITCH_ID_MAX in use, the search returns 0; freeing the record of 777
  // makes it the only free id and so the lowest.
  EXPECT_EQ(FindFreeSwitchId(), 0u);
  FreeSwitchRecord(FindSwitchById(777));
  EXPECT_EQ(FindFreeSwitchId(), 777u);
}

TEST_F(SwitchFixture, EnumerationWalksTheListAndSurvivesDeletes) {
  ASSERT_EQ(PlaceSwitch(1, 1, 0, 0, SWITCH_FIXED2, 2, kDirs, 0), 0);
  ASSERT_EQ(PlaceSwitch(2, 2, -1, 0, SWITCH_PLAIN, 1, kDirs, 0), 0);
  // In this walk x = -1 starts from the head of the list, so the id-1 switch at level -1 comes
  // first although it was placed second.
  int x = -1, y = 0, level = 0, index = 0;
  uint32_t id, dirs[4];
  EXPECT_EQ(EnumerateSwitches(&x, &y, &level, &index, &id, dirs), SWITCH_PLAIN);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(level, -1);
  // x = -2 continues after the record returned last, giving the FIXED2 switch with the kDirs
  // words.
  x = -2;
  EXPECT_EQ(EnumerateSwitches(&x, &y, &level, &index, &id, dirs), SWITCH_FIXED2);
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(dirs[2], 16u);
  DeleteSwitch(1, 1, 0, 0);  // the cursor's record: the next call ends the walk
  x = -2;
  EXPECT_EQ(EnumerateSwitches(&x, &y, &level, &index, &id, dirs), 0);
}

TEST_F(SwitchFixture, TypeDataSettersCheckAndKeepBounds) {
  ASSERT_EQ(PlaceSwitch(4, 4, 0, 0, SWITCH_RATIO, 1, kDirs3, 0), 0);
  ASSERT_EQ(PlaceSwitch(5, 4, 0, 0, SWITCH_RANDOM, 2, kDirs3, 0), 0);
  const uint32_t times[3] = {0x7F080000, 0, 0}, positions[3] = {1, 0, 0};
  // The setter gives 3 for values it refuses, 2 for a record of another type and 1 for no record;
  // the getter returns the times and positions as stored.
  EXPECT_EQ(SetRatioSwitchData(4, 4, 0, 0, 2, 0, 0, 0, times, positions), 3);  // one count
  EXPECT_EQ(SetRatioSwitchData(4, 4, 0, 0, 2, 1, 0, 3, times, positions), 3);  // start >= total
  EXPECT_EQ(SetRatioSwitchData(4, 4, 0, 0, 60000, 6000, 0, 0, times, positions), 3);  // 16 bits
  EXPECT_EQ(SetRatioSwitchData(5, 4, 0, 0, 2, 1, 0, 0, times, positions), 2);         // other type
  EXPECT_EQ(SetRatioSwitchData(6, 4, 0, 0, 2, 1, 0, 0, times, positions), 1);         // no record
  ASSERT_EQ(SetRatioSwitchData(4, 4, 0, 0, 2, 1, 0, 1, times, positions), 0);
  SwitchControl* r = FindSwitchRecord(4, 4, 0, 0);
  // A successful set loads the counter with the first count, here 2.
  EXPECT_EQ(r->data.ratio.counter, 2u);
  EXPECT_EQ(r->data.ratio.resetValue[0], 2u);
  uint32_t counts[3], position, t[3], p[3];
  ASSERT_EQ(GetRatioSwitchData(4, 4, 0, 0, counts, &position, t, p), 0);
  EXPECT_EQ(position, 1u);
  EXPECT_EQ(p[0], 1u);
  EXPECT_EQ(t[0], 0x7F080000u);
  // A fixed seed keeps the draw repeatable; shares 1, 2 and 3 sum to 6, so the draw lies in 0..5.
  RuntimeSrand(5);
  // Shares 0, 0 and 4 leave a single nonzero share and are refused with 3.
  EXPECT_EQ(SetRandomSwitchData(5, 4, 0, 0, 0, 0, 4), 3);
  ASSERT_EQ(SetRandomSwitchData(5, 4, 0, 0, 1, 2, 3), 0);
  uint32_t shares[3], draw;
  ASSERT_EQ(GetRandomSwitchData(5, 4, 0, 0, shares, &draw), 0);
  EXPECT_LT(draw, 6u);
  const uint32_t tokens[2] = {11, 12};
  ASSERT_EQ(PlaceSwitch(6, 4, 0, 0, SWITCH_STATES, 3, kDirs3, 0), 0);
  // A first expression of 61 tokens is refused with 3; the accepted call stores lengths 2, 0 and 1
  // with priority 5.
  EXPECT_EQ(SetStateSwitchExpressions(6, 4, 0, 0, 61, tokens, 0, nullptr, 0, nullptr, 0), 3);
  EXPECT_EQ(SetStateSwitchExpressions(6, 4, 0, 0, 2, tokens, 0, nullptr, 1, tokens, 5), 0);
  int lengths[3];
  uint32_t got[3][SWITCH_EXPRESSION_MAX], prio;
  ASSERT_EQ(GetStateSwitchExpressions(6, 4, 0, 0, lengths, got, &prio), 0);
  EXPECT_EQ(lengths[0], 2);
  EXPECT_EQ(got[2][0], 11u);
  EXPECT_EQ(prio, 5u);
}

// Fake list operations: a line-reference list here is a plain list of line ids.
static uint32_t RemoveLine(uint32_t* list, uint32_t n, uint32_t line) {
  // Compacts the list in place and returns the new length: {5, 6} without 5 becomes {6}, length 1.
  uint32_t m = 0;
  for (uint32_t i = 0; i < n; i++)
    if (list[i] != line) list[m++] = list[i];
  return m;
}
// Gives 1 on the first match and 0 when the line is absent.
static int ContainsLine(const uint32_t* list, uint32_t n, uint32_t line) {
  for (uint32_t i = 0; i < n; i++)
    if (list[i] == line) return 1;
  return 0;
}
static uint32_t AddAlongside(const uint32_t* list, uint32_t n, uint32_t oldLine, uint32_t newLine,
                             uint32_t* out, uint32_t cap) {
  // Copies the list and writes newLine right after each oldLine: {8} with 8 and 9 becomes {8, 9}.
  uint32_t m = 0;
  for (uint32_t i = 0; i < n; i++) {
    out[m++] = list[i];
    if (list[i] == oldLine) out[m++] = newLine;
  }
  return m;
}

TEST_F(SwitchFixture, RouteListReferencesKeepTheOtherListsInOrder) {
  // The route-list hooks are swapped for the list operations above and put back at the end of the
  // test.
  RouteListOps saved = RouteLists;
  RouteLists.lineRefListRemove = RemoveLine;
  RouteLists.lineRefListContains = ContainsLine;
  RouteLists.lineRefListAddAlongside = AddAlongside;
  ASSERT_EQ(PlaceSwitch(7, 7, 0, 0, SWITCH_ROUTE2, 1, kDirs3, 0), 0);
  // The six lengths split the nine values into {5, 6}, {5}, {8, 5}, {100, 1}, {} and {200, 2}.
  const uint32_t lengths[6] = {2, 1, 2, 2, 0, 2};
  const uint32_t values[9] = {5, 6, 5, 8, 5, 100, 1, 200, 2};
  ASSERT_EQ(SetRouteSwitchLists(7, 7, 0, 0, lengths, values), 0);
  // (7, 8) holds no record, so the setter gives 2.
  EXPECT_EQ(SetRouteSwitchLists(7, 8, 0, 0, lengths, values), 2);
  ElementBox box = {0, 0, -4, 100, 100, 0};
  int x = 0, y, level;
  uint32_t id;
  // The switch whose lists hold 8 is found at x 7 when the search begins with x at 0; begun with x
  // at -1 it finds nothing.
  EXPECT_EQ(FindRouteSwitchInBox(8, box, &x, &y, &level, &id), 1);
  EXPECT_EQ(x, 7);
  x = -1;
  EXPECT_EQ(FindRouteSwitchInBox(8, box, &x, &y, &level, &id), 0);
  // Removing 5 leaves {6}, {}, {8}, {100, 1}, {} and {200, 2}; a seventh list does not exist and
  // reads as empty.
  RemoveLineFromRouteSwitches(5);
  const uint32_t* v;
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 1, &v), 1);
  EXPECT_EQ(v[0], 6u);
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 2, &v), 0);
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 3, &v), 1);
  EXPECT_EQ(v[0], 8u);
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 4, &v), 2);
  EXPECT_EQ(v[0], 100u);
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 6, &v), 2);
  EXPECT_EQ(v[1], 2u);
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 7, &v), 0);
  // Adding 9 alongside 8 turns the third list into {8, 9}, while the fourth list keeps its two
  // entries.
  EXPECT_EQ(AddLineAlongsideInRouteSwitches(8, 9), 0);
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 3, &v), 2);
  EXPECT_EQ(v[1], 9u);
  EXPECT_EQ(GetRouteSwitchList(7, 7, 0, 0, 4, &v), 2);
  EXPECT_EQ(v[1], 1u);
  RouteLists = saved;
}

TEST_F(SwitchFixture, StateSwitchElementReferences) {
  const uint32_t e1[1] = {40}, e3[2] = {41, 40};
  // kDirs has no third exit, so expression 3 is stored but only expression 1 counts when searching
  // for an element.
  ASSERT_EQ(PlaceSwitch(7, 7, 0, 0, SWITCH_STATES, 1, kDirs, 0), 0);  // no exit 3
  ASSERT_EQ(SetStateSwitchExpressions(7, 7, 0, 0, 1, e1, 0, nullptr, 2, e3, 0), 0);
  EXPECT_EQ(CountStateSwitchesUsingElement(40), 1);
  EXPECT_EQ(CountStateSwitchesUsingElement(41), 0);  // expression 3 counts only with exit 3
  // The first box covers the switch at (7, 7, 0); the second starts at x 20, past it.
  ElementBox box = {0, 0, -4, 10, 10, 0}, away = {20, 20, 0, 30, 30, 0};
  EXPECT_EQ(StateSwitchInBoxUsesElement(40, box), 1);
  EXPECT_EQ(StateSwitchInBoxUsesElement(40, away), 0);
  // Removing element 40 empties expression 1 but leaves the uncounted expression 3 with its two
  // tokens.
  RemoveElementFromStateSwitches(40);
  SwitchControl* r = FindSwitchRecord(7, 7, 0, 0);
  EXPECT_EQ(r->data.states.length[0], 0);
  EXPECT_EQ(r->data.states.length[2], 2);
}

TEST(SwitchSymbols, ClassesAndConnections) {
  struct {
    uint32_t code;
    int cls, high;
  } classes[] = {{48, 1, 2}, {0x4000 | 79, 1, 2}, {80, 1, 0},         {95, 5, 1}, {12, 4, 2},
                 {23, 3, 2}, {472, 2, 0},         {495, 2, 0},        {24, 0, 0}, {47, 0, 0},
                 {96, 0, 0}, {0x8030, 0, 0},      {0x0200 | 50, 1, 2}};
  // Only classified symbols (class not 0) have their range checked; codes carrying the 0x4000 or
  // 0x0200 bit still classify as 1, while 0x8030 gives 0.
  for (auto& c : classes) {
    int32_t range[2] = {-1, -1};
    EXPECT_EQ(ClassifySwitchSymbol(c.code, range), c.cls) << c.code;
    if (c.cls) {
      EXPECT_EQ(range[1], c.high) << c.code;
    }
  }
  uint32_t d[4];
  // Returns 0 and the four words for a switch symbol; the words of 71 sum to 73 (64 + 1 + 8);
  // symbol 30 gives 1 and all-zero words.
  EXPECT_EQ(GetSwitchConnections(12, d), 0);
  EXPECT_EQ(d[1], 32u);
  EXPECT_EQ(GetSwitchConnections(71, d), 0);
  EXPECT_EQ(d[0] + d[1] + d[2] + d[3], 64u + 1 + 8);
  EXPECT_EQ(GetSwitchConnections(480, d), 0);  // folds onto 72
  EXPECT_EQ(d[3], 128u);
  EXPECT_EQ(GetSwitchConnections(95, d), 0);
  EXPECT_EQ(d[3], 4u);
  EXPECT_EQ(GetSwitchConnections(30, d), 1);
  EXPECT_EQ(d[0] | d[1] | d[2] | d[3], 0u);
  // Every switch symbol's connections are single direction bits, entry and exits different.
  for (uint32_t s = 12; s < 96; s++) {
    if (s >= 24 && s < 48) continue;
    ASSERT_EQ(GetSwitchConnections(s, d), 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(d[i] & (d[i] - 1), 0u) << s;
    EXPECT_EQ(d[0] & (d[1] | d[2] | d[3]), 0u) << s;
  }
}

TEST_F(SwitchFixture, Statistics) {
  // (9, 9) carries symbol 16 before its two records are placed; four records on three cells give
  // the counts below.
  SetCell(9, 9, 0, 16);  // class 3
  ASSERT_EQ(PlaceSwitch(1, 1, 0, 0, SWITCH_PLAIN, 1, kDirs, 0), 0);
  ASSERT_EQ(PlaceSwitch(2, 1, 0, 0, SWITCH_RATIO, 2, kDirs3, 0), 0);
  ASSERT_EQ(PlaceSwitch(9, 9, 0, 1, SWITCH_FIXED1, 3, kDirs3, 0), 0);
  ASSERT_EQ(PlaceSwitch(9, 9, 0, 2, SWITCH_ROUTE1, 3, kDirs3, 0), 0);
  SwitchStatistics s;
  EXPECT_EQ(GetSwitchCount(&s), 4);
  EXPECT_EQ(s.plain, 1);
  EXPECT_EQ(s.fixed, 1);
  EXPECT_EQ(s.ratio, 1);
  EXPECT_EQ(s.route, 1);
  EXPECT_EQ(s.twoExitCells, 1);
  EXPECT_EQ(s.threeExitCells, 1);
  EXPECT_EQ(s.class3Cells, 1);
}

// ---- copy text ----------------------------------------------------------------------------------------
namespace {
// Lines written by the copy hook and read by the read hook, in order.
std::vector<std::u16string> Clip;
int AppendToClip(const char16_t* line) {
  Clip.push_back(line);
  return 0;
}
// Gives 1 for an index outside Clip or a line longer than maxChars; the copy includes the
// terminating zero, so out needs maxChars + 1 places.
int ReadFromClip(int index, int maxChars, char16_t* out) {
  if (index < 0 || index >= (int)Clip.size() || (int)Clip[index].size() > maxChars) return 1;
  for (size_t i = 0; i <= Clip[index].size(); i++) out[i] = Clip[index].c_str()[i];
  return 0;
}

// The three output arrays of GetStateSwitchExpressions kept together.
struct StateExpressions {
  uint32_t tokens[3][SWITCH_EXPRESSION_MAX];
  int lengths[3];
  uint32_t priority;
};
// The clip of a state switch written at (10, 10) read back 10 cells to the east, onto a switch
// cell at (20, 10): that switch's expressions, or 1 when the reading or the lookup fails.
int ReadStatesBackAt20(StateExpressions* out) {
  // Gives the target cell the three-exit symbol that the kDirs3 records were written with; reading
  // starts at Clip[0] and shifts x by 10.
  SetCell(20, 10, 0, 72);
  int index = 0;
  if (ReadSwitchSection(&index, 10, 0, 0)) return 1;
  return GetStateSwitchExpressions(20, 10, 0, 0, out->lengths, out->tokens, &out->priority);
}

// Copy-text tests: the lines go to and come from Clip, no installation is left from another test,
// and the hooks are taken back however the test ends.
struct SwitchClipFixture : SwitchFixture {
  // The hooks go in before Clip is emptied; signal systems are cleared as well, because the
  // state-expression tests create named systems that the text refers to by name.
  void SetUp() override {
    SwitchFixture::SetUp();
    CopyTextAppendLine = AppendToClip;
    CopyTextReadLine = ReadFromClip;
    Clip.clear();
    ClearSignals();
  }
  void TearDown() override {
    ClearSignals();
    CopyTextAppendLine = nullptr;
    CopyTextReadLine = nullptr;
    SwitchFixture::TearDown();
  }
};
}  // namespace

TEST_F(SwitchClipFixture, CopyTextRoundTripAtAnOffset) {
  const uint32_t times[3] = {0x7F083000, 0, 0}, positions[3] = {2, 0, 0};
  ASSERT_EQ(PlaceSwitch(10, 10, 0, 0, SWITCH_RATIO, 5, kDirs3, 1), 0);
  ASSERT_EQ(SetRatioSwitchData(10, 10, 0, 0, 3, 1, 2, 4, times, positions), 0);
  ASSERT_EQ(PlaceSwitch(11, 10, -1, 0, SWITCH_RANDOM, 6, kDirs3, 0), 0);
  ASSERT_EQ(SetRandomSwitchData(11, 10, -1, 0, 4, 5, 6), 0);
  ASSERT_EQ(PlaceSwitch(12, 10, 0, 0, SWITCH_ATTRIBUTES, 7, kDirs, 2), 0);
  uint32_t masks[12] = {1, 2, 3, 4, 5, 6, 7, 8, 0x3FF, 10, 11, 12};
  ASSERT_EQ(SetAttributeSwitchMasks(12, 10, 0, 0, masks), 0);
  ASSERT_EQ(PlaceSwitch(13, 10, 0, 1, SWITCH_FIXED2, 8, kDirs3, 1), 0);
  ASSERT_EQ(PlaceSwitch(13, 10, 0, 2, SWITCH_PLAIN, 8, kDirs3, 1), 0);
  ASSERT_EQ(PlaceSwitch(50, 50, 0, 0, SWITCH_PLAIN, 9, kDirs, 0), 0);  // outside the block
  ElementBox box = {10, 10, -4, 13, 10, 0};
  ASSERT_EQ(WriteSwitchSection(box), 0);
  // The lines are WEI_A, then each record followed by the data line of its type, then WEI_E; the
  // switch at (50, 50) lies outside the box and is not written.
  ASSERT_EQ(Clip.size(), 2u + 5 + 3);  // markers, records, data lines of types 11, 12, 14
  EXPECT_EQ(Clip.front(), u"WEI_A");
  EXPECT_EQ(Clip.back(), u"WEI_E");
  // Fields are hex: x and y of 10 become a, and the kDirs3 words 32 and 128 become 20 and 80.
  EXPECT_EQ(Clip[1], u"a,a,0,0,11,2,1,20,80,1");
  EXPECT_EQ(Clip[2], u"3,1,2,7f083000,4,0,6,0,6");  // unset times keep position 0
  EXPECT_EQ(Clip[6], u"1,2,3,4,5,6,7,8,3ff,a,b,c,");
  // A leading foreign line makes the read start at index 1; afterwards index points past WEI_E at
  // the end of Clip.
  Clip.insert(Clip.begin(), u"before");
  int index = 1;
  // The offset of 100 moves each x by 100, so (10, 10) comes back at (110, 10), and the level -1
  // record keeps its level.
  ASSERT_EQ(ReadSwitchSection(&index, 100, 0, 0), 0);
  EXPECT_EQ(index, (int)Clip.size());
  SwitchControl* r = FindSwitchRecord(110, 10, 0, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->type, SWITCH_RATIO);
  EXPECT_EQ(r->data.ratio.counter, 6u);  // a pasted ratio switch starts with a full counter
  EXPECT_EQ(r->data.ratio.resetValue[0], 4u);
  // Ids 5 to 9 are still held by the originals, so the lowest free id is 1.
  EXPECT_EQ(r->id, 1u);  // new ids from the lowest free one
  EXPECT_EQ(FindSwitchRecord(111, 10, -1, 0)->data.random.share[2], 6u);
  EXPECT_EQ(FindSwitchRecord(112, 10, 0, 0)->data.attributes.mask[8], 0x3FFu);
  // Both records of the pasted two-record cell again share one id.
  EXPECT_EQ(FindSwitchRecord(113, 10, 0, 1)->id, FindSwitchRecord(113, 10, 0, 2)->id);
}

// Element-state expressions travel in their text form and come back as the same tokens.
TEST_F(SwitchClipFixture, StateExpressionsInTheCopyText) {
  ASSERT_EQ(CreateSignalSystem(5), 5u);
  ASSERT_EQ(SetSignalSystem(5, u"Block", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
  ASSERT_EQ(CreateSignalSystem(6), 6u);
  ASSERT_EQ(SetSignalSystem(6, u"Yard", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
  ASSERT_EQ(PlaceSwitch(10, 10, 0, 0, SWITCH_STATES, 5, kDirs3, 0), 0);
  const uint32_t e1[2] = {SIGTOK_NOT, 5};
  const uint32_t e3[5] = {SIGTOK_OPEN, 5, SIGTOK_OR, 6, SIGTOK_CLOSE};
  ASSERT_EQ(SetStateSwitchExpressions(10, 10, 0, 0, 2, e1, 0, nullptr, 5, e3, 0x10), 0);
  ElementBox box = {10, 10, 0, 10, 10, 0};
  ASSERT_EQ(WriteSwitchSection(box), 0);
  // An empty expression writes no line, which leaves WEI_A, the record, the data line, two
  // expression lines and WEI_E.
  ASSERT_EQ(Clip.size(), 6u);
  // The data line holds the three lengths and the priority in hex, 0x10 as 10; expressions show
  // system names, with ! for SIGTOK_NOT and | for SIGTOK_OR.
  EXPECT_EQ(Clip[2], u"2,0,5,10");
  EXPECT_EQ(Clip[3], u"!Block");
  EXPECT_EQ(Clip[4], u"(Block|Yard)");
  StateExpressions back;
  ASSERT_EQ(ReadStatesBackAt20(&back), 0);
  EXPECT_EQ(back.lengths[0], 2);
  EXPECT_EQ(back.tokens[0][1], 5u);
  EXPECT_EQ(back.lengths[1], 0);
  ASSERT_EQ(back.lengths[2], 5);
  EXPECT_EQ(back.tokens[2][3], 6u);
  EXPECT_EQ(back.priority, 0x10u);
}

// Expressions as long as they come: 59 tokens, 30 installations with names of 20 characters.
TEST_F(SwitchClipFixture, LongestStateExpressionsTravelWhole) {
  uint32_t e[SWITCH_EXPRESSION_MAX];
  int n = 0;
  // Ids 1 to 30 joined by alternating operators, OR before odd ids and AND before even ones: 30
  // ids and 29 operators make n = 59.
  for (uint32_t id = 1; id <= 30; id++) {
    // Twenty characters, the last two carrying the id, so id 7 gives Installation_0000007.
    char16_t name[SIGNAL_NAME_CHARS] = u"Installation_0000000";
    name[18] = (char16_t)(u'0' + id / 10);
    name[19] = (char16_t)(u'0' + id % 10);
    ASSERT_EQ(CreateSignalSystem(id), id);
    ASSERT_EQ(SetSignalSystem(id, name, 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
    if (n) e[n++] = id % 2 ? SIGTOK_OR : SIGTOK_AND;
    e[n++] = id;
  }
  ASSERT_EQ(PlaceSwitch(10, 10, 0, 0, SWITCH_STATES, 1, kDirs3, 0), 0);
  ASSERT_EQ(SetStateSwitchExpressions(10, 10, 0, 0, n, e, n, e, n, e, 0x3), 0);
  ElementBox box = {10, 10, 0, 10, 10, 0};
  ASSERT_EQ(WriteSwitchSection(box), 0);
  ASSERT_EQ(Clip.size(), 7u);
  // Thirty names of 20 characters and 29 one-character operators make 629 characters.
  EXPECT_EQ(Clip[3].size(), 30u * 20u + 29u);
  StateExpressions back;
  ASSERT_EQ(ReadStatesBackAt20(&back), 0);
  for (int i = 0; i < 3; i++) {
    ASSERT_EQ(back.lengths[i], n) << i;
    for (int k = 0; k < n; k++) EXPECT_EQ(back.tokens[i][k], e[k]) << i << " " << k;
  }
}

TEST_F(SwitchClipFixture, CopyTextReaderRefusesAndDrops) {
  struct {
    std::vector<std::u16string> lines;
    int result;
  } cases[] = {
      {{u"WEI_A", u"WEI_E"}, 0},
      {{u"WEI_A", u"WEI_X"}, 4},                                      // no end marker
      {{u"WEI_A", u"a,a,0,0,1,4,8,10,0"}, 4},                         // a field too few, not WEI_E
      {{u"WEI_A", u"a,a,0,5,1,4,8,10,0,0", u"WEI_E"}, 4},             // exit index above 4
      {{u"WEI_A", u"a,a,0,0,1,3,8,10,0,0", u"WEI_E"}, 4},             // not a single direction
      {{u"WEI_A", u"a,a,0,0,12,4,8,10,0,0", u"1,1", u"WEI_E"}, 4},    // type line too short
      {{u"WEI_A", u"a,a,0,0,5,4,8,10,0,0", u"WEI_E"}, 1},             // refused type: dropped
      {{u"WEI_A", u"7ffe,a,0,0,1,4,8,10,0,0", u"WEI_E"}, 4},          // pasted outside the grid
      {{u"WEI_A", u"a,a,0,0,12,4,8,10,0,0", u"0,0,5", u"WEI_E"}, 1},  // one share: dropped
      // an unknown system that is not created: the expression stays empty
      {{u"WEI_A", u"a,a,0,0,15,4,8,10,0,0", u"1,0,0,0", u"x", u"WEI_E"}, 2},
      // a missing expression line is a read error
      {{u"WEI_A", u"a,a,0,0,15,4,8,10,0,0", u"1,0,0,0"}, 4},
  };
  for (auto& c : cases) {
    ClearSwitches();
    // Each case reads at offset 10 onto (20, 10), which holds the two-exit symbol 48, so a valid
    // record has a cell to land on.
    SetCell(10 + 10, 10, 0, 48);
    Clip = c.lines;
    int index = 0;
    // Results: 0 when read, 4 for a read error, 1 when the switch is dropped, 2 when the switch is
    // kept with an empty expression.
    EXPECT_EQ(ReadSwitchSection(&index, 10, 0, 0), c.result) << (int)(&c - cases);
    // The cell is checked only where a record line was given and the switch was dropped.
    if (c.lines.size() > 2 && c.lines[1][0] == u'a' && c.result == 1) {
      EXPECT_EQ(GetCell(20, 10, 0), 0xC000);  // a dropped switch leaves an empty cell
    }
  }
}
