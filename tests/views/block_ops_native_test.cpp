// The block operations (delete, occupancy, move, scale) with the elements, saved positions and
// marked block that follow them, and the alarms of the saved positions.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "views/block_commands.h"
#include "views/blocks.h"
#include "views/saved_positions.h"
#include "views/view_services.h"
#include "edit_window_fixture.h"

namespace {
// SetUp starts the edit window fixture and empties the depot, stop and text stores and the
// document state before each test; TearDown empties them again before ending the fixture. Block
// mark mode 4 is set here, and the last test sets it back to 4 after changing it.
struct BlockOps : ::testing::Test {
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_NE(StartEditWindowFixture(), nullptr);
    FreeDepots();
    InitDepots();
    FreeHstList();
    InitTexts();
    ClearTexts();
    ResetDocumentState();
    SetBlockMarkMode(4);
  }
  void TearDown() override {
    FreeDepots();
    FreeHstList();
    ClearTexts();
    ResetDocumentState();
    EndEditWindowFixture();
  }
};

// Reads the cells from x1 to x2 inclusive on one row and level, so the vector holds x2 - x1 + 1
// codes and is empty when x2 < x1.
std::vector<uint32_t> Row(int x1, int x2, int y, int level = 0) {
  std::vector<uint32_t> out;
  for (int x = x1; x <= x2; x++) out.push_back(GetCell(x, y, level));
  return out;
}
// The code a cell reads as when nothing is set there; the expectations below use it to show cells
// left empty.
constexpr uint32_t E = 0xC000;
}  // namespace

TEST_F(BlockOps, DeleteAndOccupancy) {
  // An empty box gives 5 from the delete and 0 from the occupancy test, so 5 means there was
  // nothing to delete.
  EXPECT_EQ(DeleteBlock(10, 10, 0, 20, 20, 0), 5) << "nothing to delete";
  EXPECT_EQ(IsBlockOccupied(10, 10, 0, 20, 20, 0), 0);
  // A box that holds only a text label is occupied and deleted with it.
  TextCellRecord label = {};
  label.chars[0] = label.chars[1] = label.chars[2] = label.chars[3] = u'A';
  label.textColour = label.backColour = 0x80000001;
  ASSERT_EQ(SetTextCell(15, 15, 0, &label), TEXTSET_JOINED);
  EXPECT_EQ(IsBlockOccupied(10, 10, 0, 20, 20, 0), 1);
  // The corners are given far corner first, and the delete still clears the label, so the box may
  // be given in either order.
  EXPECT_EQ(DeleteBlock(20, 20, 0, 10, 10, 0), 0);
  EXPECT_EQ(HasTextAt(15, 15, 0), 0);
  // A stop is deleted with its cell; a depot slot refuses the delete.
  SetCell(12, 12, 0, 264);
  ASSERT_EQ(SetHstAt(12, 12, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(DeleteBlock(10, 10, 0, 20, 20, 0), 0);
  EXPECT_EQ(HstStore.count, 0);
  EXPECT_EQ(GetCell(12, 12, 0), E);
  SetCell(14, 14, 0, 136);
  ASSERT_EQ(CreateDepotSlotAt(14, 14, 0, u"Yard", 1), 0);
  // The depot slot makes the delete give 2, and a far corner at x 32768, off the grid, gives 4.
  EXPECT_EQ(DeleteBlock(10, 10, 0, 20, 20, 0), 2);
  EXPECT_EQ(DeleteBlock(10, 10, 0, 32768, 20, 0), 4);
  EXPECT_EQ(IsGridEmpty() ? 0 : 1, 1) << "the refused delete kept the depot cell";
}

TEST_F(BlockOps, MoveKeepsCellsAndMovesWhatFollows) {
  // One cell right over itself: every cell kept, copied from the right edge leftwards.
  for (int x = 10; x <= 14; x++) SetCell(x, 5, 0, (uint32_t)x);
  SetSavedPosition(3, 12, 5, 0, u"mid", 0);
  SetSavedPosition(4, 32767, 5, 0, u"edge", 0);
  SetMarkedBlock(10, 5, 0, 14, 5, 0, 0);
  // Box 10..14 moved by dx 1 onto 11..15 overlaps itself; the saved position at 12 goes to 13 and
  // the marked block moves with it. Position 4 at x 32767 lies outside the box and stays.
  EXPECT_EQ(MoveBlock(10, 5, 0, 14, 5, 0, 1, 0, 0), 0);
  EXPECT_EQ(Row(10, 15, 5), (std::vector<uint32_t>{E, 10, 11, 12, 13, 14}));
  int x, y, level;
  GetSavedPosition(3, &x, &y, &level, nullptr, nullptr);
  EXPECT_EQ(x, 13);
  int m[6];
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  EXPECT_EQ(std::vector<int>(m, m + 6), (std::vector<int>{11, 5, 0, 15, 5, 0}));
  // Left and down a level, across 64-cell blocks.
  EXPECT_EQ(MoveBlock(11, 5, 0, 15, 5, 0, -11, 100, -2), 0);
  EXPECT_EQ(Row(0, 5, 105, -2), (std::vector<uint32_t>{10, 11, 12, 13, 14, E}));
  EXPECT_EQ(Row(10, 15, 5), std::vector<uint32_t>(6, E));
  // A saved position moved past x 32767 stays there.
  SetCell(32760, 5, 0, 1);
  // Position 4 at (32767, 5) lies in this box, so dy 1 takes it to (32767, 6) with x unchanged.
  EXPECT_EQ(MoveBlock(32760, 5, 0, 32767, 5, 0, 0, 1, 0), 0);
  GetSavedPosition(4, &x, &y, &level, nullptr, nullptr);
  EXPECT_EQ(x, 32767);
  EXPECT_EQ(y, 6);
}

TEST_F(BlockOps, ScaleFactorsAndTracks) {
  struct Case {
    int a, b, c, d, result;
  } refused[] = {{1, 2, 1, 1, 4}, {0, 0, 1, 1, 4}, {2, 1, 0, 0, 4},
                 {1, 1, 1, 1, 4}, {2, 1, 1, 2, 4}, {40000, 1, 1, 1, 3}};
  SetCell(10, 10, 0, 0);  // a horizontal straight track of three cells
  SetCell(11, 10, 0, 0);
  SetCell(12, 10, 0, 0);
  // Every refused set is tried on the same three cells before any scaling, so the row check after
  // the loop shows none of them wrote anything; only the 40000 case gives 3, the others 4.
  for (const Case& c : refused)
    EXPECT_EQ(ScaleBlock(10, 10, 0, 12, 10, 0, c.a, c.b, c.c, c.d), c.result) << c.a << "/" << c.b;
  EXPECT_EQ(Row(10, 15, 10), (std::vector<uint32_t>{0, 0, 0, E, E, E})) << "nothing changed";
  // With 2, 1, 1, 1 the three cells at x 10..12 become six at 10..15 and x 16 stays empty.
  EXPECT_EQ(ScaleBlock(10, 10, 0, 12, 10, 0, 2, 1, 1, 1), 0);
  EXPECT_EQ(Row(10, 16, 10), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, E}));
  // A vertical straight track keeps its cells when only x is scaled.
  for (int y = 20; y <= 22; y++) SetCell(30, y, 0, 1);
  EXPECT_EQ(ScaleBlock(30, 20, 0, 30, 22, 0, 2, 1, 1, 1), 0);
  for (int y = 20; y <= 22; y++) EXPECT_EQ(GetCell(30, y, 0), 1u);
  // Elements follow: a stop at the box's far corner moves with the factor.
  SetCell(41, 40, 0, 264);
  ASSERT_EQ(SetHstAt(41, 40, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);
  SetSavedPosition(7, 41, 40, 0, u"stop", 0);
  // With factor 3 the stop's offset of 1 from the box origin at x 40 becomes 3, so the cell, the
  // stop record and saved position 7 all end at x 43.
  EXPECT_EQ(ScaleBlock(40, 40, 0, 41, 40, 0, 3, 1, 1, 1), 0);
  EXPECT_EQ(GetCell(43, 40, 0), 264u);
  EXPECT_NE(StoreFind(&HstStore, 43, 40, 0), nullptr);
  int x;
  GetSavedPosition(7, &x, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(x, 43);
}

namespace {
// What the dialog callback saw: each alarm dialog's title and the text of its item 190, in the
// order the dialogs opened.
struct AlarmLog {
  std::vector<std::u16string> titles, names;
  int manage = 0;
};
}  // namespace

TEST_F(BlockOps, PositionAlarmsStopTheSimulationAndOpenTheirDialogs) {
  DialogSeamReset();
  // Static so that the callback, a lambda without captures, can reach it; reset so each run starts
  // with an empty log.
  static AlarmLog log;
  log = AlarmLog{};
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t templateId, void*) {
        // Only dialogs of template 115 are logged; pressing item 1 lets the check go on to the
        // next alarm.
        if (templateId != 115) return;
        log.titles.push_back(DialogSeamTitle(dlg));
        log.names.push_back(DialogSeamText(dlg, 190));
        DialogSeamPress(dlg, 1);
      },
      nullptr);
  DocState.weekday = 3;
  DocState.hour = 7;
  DocState.minute = 30;
  // The top bits are the weekday mask, hour at bit 16, minute at bit 8 and seconds in the low
  // byte. Position 9 uses bit 26 for weekday 3, so with the document at weekday 3, 7:30 positions
  // 5 and 9 ring, while 10 (weekday 2) and 11 (no alarm) stay silent.
  const uint32_t at730 = 0x7F000000u | 7u << 16 | 30u << 8 | 59u;  // any day, seconds ignored
  SetSavedPosition(5, 100, 200, -1, u"North yard", at730);
  SetSavedPosition(9, 300, 400, 0, u"South yard", 1u << 26 | 7u << 16 | 30u << 8);  // weekday 3
  SetSavedPosition(10, 300, 400, 0, u"Never", 1u << 25 | 7u << 16 | 30u << 8);      // weekday 2
  SetSavedPosition(11, 300, 400, 0, u"Zero", 0);
  SetSimulationRunning(SIMRUN_START);
  CheckPositionAlarms();
  EXPECT_FALSE(IsSimulationRunning());
  ASSERT_EQ(log.names.size(), 2u);
  EXPECT_EQ(log.names[0], u"North yard");
  EXPECT_EQ(log.names[1], u"South yard");
  EXPECT_EQ(log.titles[0].substr(log.titles[0].size() - 1), u"5");
  EXPECT_EQ(log.titles[1].substr(log.titles[1].size() - 1), u"9");
  EXPECT_EQ(GetEditSlot(0)->cursorX, 300) << "the last entry's place is shown";
  DialogSeamReset();
}

TEST_F(BlockOps, MarkedBlockKeepsBothLevels) {
  // The marked block keeps its corners exactly as given; only the normalized read sorts them.
  EXPECT_EQ(SetMarkedBlock(30, 40, -3, 10, 20, -1, 0), 0);
  int m[6];
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  EXPECT_EQ(std::vector<int>(m, m + 6), (std::vector<int>{30, 40, -3, 10, 20, -1}));
  SetMarkLevelMode(2, 0);
  GetNormalizedMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  // In level mode 2 x and y come back sorted while the levels -3 and -1 keep their own order.
  EXPECT_EQ(std::vector<int>(m, m + 6), (std::vector<int>{10, 20, -3, 30, 40, -1}));
  SetMarkLevelMode(0, 0);  // the active window's cursor level
  GetEditSlot(0)->cursorLevel = -2;
  GetNormalizedMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  EXPECT_EQ(m[2], -2);
  EXPECT_EQ(m[5], -2);
  EXPECT_EQ(SetMarkedBlock(30, 40, -3, 10, 20, -1, 1), 1) << "unchanged; marking switched on";
  EXPECT_EQ(SetBlockMarkMode(3), 1);
  SetBlockMarkMode(4);
}
