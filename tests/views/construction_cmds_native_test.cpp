// The front-ends of moving, enlarging, converting, track lines and random scenery on the native
// build's windowless dialogs: each field's check with its message and the focus when the dialog
// opens again, the questions, and what the commands change.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../resources/blocks.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "core/msgbox_seam.h"
#include "core/random.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/block_commands.h"
#include "views/blocks.h"
#include "views/construction_cmds.h"
#include "views/saved_positions.h"
#include "views/view_services.h"
#include "edit_window_fixture.h"

namespace {
using UserFn = std::function<void(WrapWindow, uint32_t)>;
// Queue of scripted answers, one per dialog the command opens, taken in order; once it runs out,
// User does nothing with a further dialog.
std::vector<UserFn> Users;
size_t UserAt = 0;
// Installed through DialogSeamSetUser in SetUp, so each dialog the command opens comes here with
// its template id and gets the next queued answer.
void User(WrapWindow dlg, uint32_t templateId, void*) {
  if (UserAt < Users.size()) Users[UserAt++](dlg, templateId);
}
// The number of the n-th message box of the last Run, read from its help topic less 50000: a box
// with topic 50907 gives 907, and no box gives 0.
int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}
// Fills the fields from first on with the texts, then presses the button.
UserFn Fill(uint32_t templateId, uint32_t first, std::vector<const char16_t*> texts,
            uint32_t button = DLGID_OK) {
  // Captures by value, so the texts outlive the case tables. A null text leaves its field as
  // offered. Field ids run on from first: first 140 with three texts types into 140, 141 and 142.
  return [=](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, templateId);
    for (size_t i = 0; i < texts.size(); i++)
      if (texts[i]) DialogSeamType(dlg, first + (uint32_t)i, texts[i]);
    DialogSeamPress(dlg, button);
  };
}
// Fill with no texts: only presses the button.
UserFn Press(uint32_t templateId, uint32_t button) { return Fill(templateId, 0, {}, button); }
// Queued after a refused Fill: the command shows its message and opens the dialog again, and this
// records which control then has the focus, then cancels so the command ends.
UserFn NoteFocusAndCancel(uint32_t* focus) {
  return [focus](WrapWindow dlg, uint32_t) {
    *focus = DialogSeamFocus(dlg);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}

struct Construction : ::testing::Test {
  EditViewSlot* s = nullptr;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_NE(s = StartEditWindowFixture(), nullptr);
    ResetDocumentState();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Users.clear();
    UserAt = 0;
    // Mode 4 is the one the convert test calls marking off; the tests switch to 5 to make a
    // command work on the marked block.
    SetBlockMarkMode(4);
    ConstructionSettings cs = {1, 1, 1, {10, 10, 10, 10, 10}, 1, 10, 20, 20, 0, 0, 32767, 32767};
    SetConstructionSettings(&cs);
    // Puts the convert dialog's stored choice in a known state; the convert test reads it back
    // after a run.
    SetStrUmbSettings(0, 1, -1);
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    SetBlockMarkMode(4);
    EndEditWindowFixture();
    ResetDocumentState();
  }
  void Cursor(int x, int y, int level) { s->cursorX = x, s->cursorY = y, s->cursorLevel = level; }
  // The message seam is reset first, so Message(0) means the first box of this command only. The
  // command runs to its end inside this call, using the queue.
  void Run(std::vector<UserFn> users, void (*command)()) {
    MsgSeamReset();
    Users = std::move(users);
    UserAt = 0;
    command();
  }
};
// Gives the commands the plain void() shape Run takes.
void Move() { MoveBlockCommand(1); }
void Scale() { ScaleBlockCommand(1); }
}  // namespace

TEST_F(Construction, MoveChecksTheOffsetAsksAndMoves) {
  // With an empty queue no dialog is answered; on the empty grid the command stops with 907 before
  // any dialog.
  Run({}, Move);
  EXPECT_EQ(Message(0), 907) << "the grid is empty";
  for (int x = 10; x <= 12; x++) SetCell(x, 10, 0, 4096);
  // A block of three cells, x 10 to 12 on row 10, level 0.
  SetMarkedBlock(10, 10, 0, 12, 10, 0, 0);
  SetBlockMarkMode(5);
  struct Case {
    const char16_t *x, *y, *level;
    int message;
    uint32_t focus;
  };
  // 908 for a field that is unreadable or empty, 909 for an offset that takes the block out of
  // range. The x range shown for this block is -10..32755, so -11 would put its first cell at -1
  // and 32756 its last at 32768. Level 0 may move by -4..+0, so 1 and -5 are refused.
  const Case refused[] = {
      {u"x", u"0", u"0", 908, 140},   {u"1", u"", u"0", 908, 141},
      {u"-11", u"0", u"0", 909, 140}, {u"32756", u"0", u"0", 909, 140},
      {u"0", u"-11", u"0", 909, 141}, {u"0", u"0", u"1", 909, 142},
      {u"0", u"0", u"-5", 909, 142},
  };
  for (const Case& c : refused) {
    uint32_t focus = 0;
    Run({Fill(IDD_MOVE_BLOCK, 140, {c.x, c.y, c.level}), NoteFocusAndCancel(&focus)}, Move);
    EXPECT_EQ(Message(0), c.message) << (char)c.x[0];
    EXPECT_EQ(focus, c.focus);
  }
  // Nothing to do: no question.
  Run({Fill(IDD_MOVE_BLOCK, 140, {u"0", u"0", u"0"})}, Move);
  // Only the offset dialog was answered: a zero offset asks nothing and shows no box.
  EXPECT_EQ(UserAt, 1u);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // The target must be free outside the block itself.
  SetCell(14, 10, 0, 51200);
  Run({Fill(IDD_MOVE_BLOCK, 140, {u"2", u"0", u"0"})}, Move);
  EXPECT_EQ(Message(0), 928);
  // Answered no, nothing moves; answered yes, the block and the cursor move.
  Cursor(0, 0, 0);
  // Answering no leaves the block where it was.
  Run({Fill(IDD_MOVE_BLOCK, 140, {u"5", u"3", u"-1"}), Press(IDD_MOVE_CONFIRM, DLGID_NO)}, Move);
  EXPECT_EQ(GetCell(10, 10, 0), 4096u);
  Run({Fill(IDD_MOVE_BLOCK, 140, {u"5", u"3", u"-1"}), Press(IDD_MOVE_CONFIRM, DLGID_YES)}, Move);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // 0xC000 is what an empty cell reads. The three cells now lie at x 15..17, y 13, level -1. The
  // cursor moved by the offset, from 0,0,0 to 5,3,-1.
  EXPECT_EQ(GetCell(10, 10, 0), 0xC000u);
  EXPECT_EQ(GetCell(15, 13, -1), 4096u);
  EXPECT_EQ(GetCell(17, 13, -1), 4096u);
  EXPECT_EQ(s->cursorX, 5);
  EXPECT_EQ(s->cursorY, 3);
  EXPECT_EQ(s->cursorLevel, -1);
}

TEST_F(Construction, MoveOffersTheBlocksFirstCornerAtTheCursorAndNamesWhatMoves) {
  for (int x = 10; x <= 12; x++) SetCell(x, 10, 0, 4096);
  // With marking off, the extent of what moves comes from the grid's used area, updated here.
  UpdateUsedArea(0, 0, 0, 0);
  Cursor(100, 50, 0);
  std::u16string offset[3], ranges[3], whole, marked;
  Run({[&](WrapWindow dlg, uint32_t) {
        whole = DialogSeamTitle(dlg);
        for (int i = 0; i < 3; i++) {
          offset[i] = DialogSeamText(dlg, 140 + i);
          ranges[i] = DialogSeamText(dlg, 194 + i);
        }
        DialogSeamPress(dlg, DLGID_CANCEL);
      }},
      Move);
  // The offset offered takes the first corner, 10,10,0, to the cursor, 100,50,0: 90, 40 and 0.
  EXPECT_EQ(offset[0], u"90");
  EXPECT_EQ(offset[1], u"40");
  EXPECT_EQ(offset[2], u"0");
  // Ranges padded to a fixed width: x -10..32755 keeps cells 10..12 inside 0..32767, and level 0
  // may go down to -4.
  EXPECT_EQ(ranges[0], u"   -10..32755");
  EXPECT_EQ(ranges[2], u"-4..+0");
  EXPECT_EQ(whole, std::u16string(GetLangText(20140)));
  // A marked block over several levels (the level mode of the marked levels), and on one.
  SetMarkedBlock(10, 10, 0, 12, 10, -1, 0);
  SetMarkLevelMode(2, 0);
  SetBlockMarkMode(5);
  Run({[&](WrapWindow dlg, uint32_t) { marked = DialogSeamTitle(dlg); }}, Move);
  EXPECT_EQ(marked, std::u16string(GetLangText(20149)));
  SetMarkLevelMode(0, 0);
  Run({[&](WrapWindow dlg, uint32_t) { marked = DialogSeamTitle(dlg); }}, Move);
  EXPECT_EQ(marked, std::u16string(GetLangText(20150)));
}

// The refused cases are told apart only by where the focus lands. A single box, 571, comes before
// any question, and the focus goes to the field named.
TEST_F(Construction, ScaleRefusesFactorsThatDoNotEnlargeBeforeAsking) {
  for (int x = 10; x <= 12; x++) SetCell(x, 10, 0, 4096);
  SetMarkedBlock(10, 10, 0, 12, 10, 0, 0);
  SetBlockMarkMode(5);
  struct Case {
    const char16_t *a, *b, *c, *d;
    uint32_t focus;
  };
  const Case refused[] = {
      {u"0", u"1", u"1", u"1", 140},  {u"x", u"1", u"1", u"1", 140}, {u"2", u"", u"1", u"1", 141},
      {u"1", u"2", u"2", u"1", 141},  {u"2", u"1", u"1", u"2", 143}, {u"2", u"2", u"3", u"3", 141},
      {u"2", u"1", u"-1", u"1", 142},
  };
  for (const Case& c : refused) {
    uint32_t focus = 0;
    Run({Fill(IDD_SCALE_BLOCK, 140, {c.a, c.b, c.c, c.d}), NoteFocusAndCancel(&focus)}, Scale);
    EXPECT_EQ(Message(0), 571) << (char)c.a[0] << (char)c.b[0];
    EXPECT_EQ(MsgSeamCallCount(), 1);
    EXPECT_EQ(focus, c.focus);
  }
  // A block that would leave the grid.
  SetMarkedBlock(10, 10, 0, 20000, 10, 0, 0);
  Run({Fill(IDD_SCALE_BLOCK, 140, {u"2", u"1", u"1", u"1"})}, Scale);
  EXPECT_EQ(Message(0), 572);
  // The enlarged block's area must be free.
  SetMarkedBlock(10, 10, 0, 12, 10, 0, 0);
  // Cell 14 lies inside the enlarged area 10..15 but outside the block, so 573.
  SetCell(14, 10, 0, 51200);
  Run({Fill(IDD_SCALE_BLOCK, 140, {u"2", u"1", u"1", u"1"})}, Scale);
  EXPECT_EQ(Message(0), 573);
  ClearCell(14, 10, 0);
  Run({Fill(IDD_SCALE_BLOCK, 140, {u"2", u"1", u"1", u"1"}), Press(IDD_SCALE_CONFIRM, DLGID_NO)},
      Scale);
  // Declined: cell 15, inside the enlarged area, is still empty.
  EXPECT_EQ(GetCell(15, 10, 0), 0xC000u);
  Run({Fill(IDD_SCALE_BLOCK, 140, {u"2", u"1", u"1", u"1"}), Press(IDD_SCALE_CONFIRM, DLGID_YES)},
      Scale);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // Three cells doubled along x fill 10..15.
  for (int x = 10; x <= 15; x++) EXPECT_EQ(GetCell(x, 10, 0), 4096u) << x;
  // The factors are remembered.
  std::u16string a;
  // Opened again, the dialog offers the factor used last.
  Run({[&](WrapWindow dlg, uint32_t) { a = DialogSeamText(dlg, 140); }}, Scale);
  EXPECT_EQ(a, u"2");
}

TEST_F(Construction, ConvertTrackKindsOfTheMarkedBlockOrTheNetwork) {
  // Two cells of the same kind, only the first inside the marked block 0..10.
  SetCell(5, 5, 0, 0x1003);
  SetCell(50, 5, 0, 0x1003);
  UpdateUsedArea(0, 0, 0, 0);
  SetMarkedBlock(0, 0, 0, 10, 10, 0, 0);
  SetBlockMarkMode(5);
  std::u16string title;
  // From T0 (0x1000) to T1 (0x1200), all cells, variant kept.
  auto choose = [&](uint32_t from, uint32_t to) {
    return [&title, from, to](WrapWindow dlg, uint32_t t) {
      EXPECT_EQ(t, (uint32_t)IDD_CONVERT_KINDS);
      title = DialogSeamTitle(dlg);
      DialogSeamClick(dlg, from);
      DialogSeamClick(dlg, to);
      DialogSeamClick(dlg, 442);
      DialogSeamClick(dlg, 452);
      DialogSeamPress(dlg, DLGID_OK);
    };
  };
  Run({choose(400, 421)}, ConvertTrackKindCommand);
  EXPECT_EQ(title, std::u16string(GetLangText(20240)));
  // 0x1003 becomes 0x1203: the kind changes and the low byte 03 stays.
  EXPECT_EQ(GetCell(5, 5, 0), 0x1203u);
  EXPECT_EQ(GetCell(50, 5, 0), 0x1003u) << "outside the marked block";
  int from, to, mode;
  // After the run the stored choice reads from 0 to 1, mode 0, where SetUp left it at 0, 1, -1.
  GetStrUmbSettings(&from, &to, &mode);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 1);
  EXPECT_EQ(mode, 0);
  // Nothing of the kind is left in the block.
  Run({choose(400, 421)}, ConvertTrackKindCommand);
  // The same conversion again finds no cell of the old kind in the block and shows 900.
  EXPECT_EQ(Message(0), 900);
  // With marking off the whole network is converted, and the dialog offers the stored choice.
  SetBlockMarkMode(4);
  int offered = -1;
  Run({[&](WrapWindow dlg, uint32_t) {
        title = DialogSeamTitle(dlg);
        // This answer clicks nothing, so both checks come from the choice stored by the earlier
        // run.
        offered = DialogSeamChecked(dlg, 421) && DialogSeamChecked(dlg, 400);
        DialogSeamPress(dlg, DLGID_OK);
      }},
      ConvertTrackKindCommand);
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(title, std::u16string(GetLangText(20257)));
  // With marking off the cell outside the old block is converted too.
  EXPECT_EQ(GetCell(50, 5, 0), 0x1203u);
}

TEST_F(Construction, TrackLineChecksItsFieldsAndContinues) {
  // The start comes from saved position 0 at 10,10,0 and the end from the cursor at 20,10,0.
  Cursor(20, 10, 0);
  SetSavedPosition(0, 10, 10, 0, u"", 0);
  SetConstructionOrigin(-1, -1);
  struct Case {
    std::vector<const char16_t*> fields;  // start x, y, end x, y, level, width
    int message;
    uint32_t focus;
  };
  // 901 for an unreadable or empty field, 902 for a coordinate out of range (32768, -1), 918 for
  // level 1, 906 for widths 10 and 0.
  const Case refused[] = {
      {{u"a", nullptr, nullptr, nullptr, nullptr, nullptr}, 901, 140},
      {{nullptr, nullptr, nullptr, nullptr, nullptr, u""}, 901, 145},
      {{nullptr, nullptr, u"32768", nullptr, nullptr, nullptr}, 902, 142},
      {{nullptr, u"-1", nullptr, nullptr, nullptr, nullptr}, 902, 141},
      {{nullptr, nullptr, nullptr, nullptr, u"1", nullptr}, 918, 144},
      {{nullptr, nullptr, nullptr, nullptr, nullptr, u"10"}, 906, 145},
      {{nullptr, nullptr, nullptr, nullptr, nullptr, u"0"}, 906, 145},
  };
  for (const Case& c : refused) {
    uint32_t focus = 0;
    Run({Fill(IDD_TRACK_LINE, 140, c.fields), NoteFocusAndCancel(&focus)}, BuildTrackLineCommand);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.focus);
  }
  // No refused case wrote a cell.
  EXPECT_TRUE(IsGridEmpty());
  // The start is saved position 0, the end the cursor; the same cell twice opens it again.
  std::u16string start;
  // Typing 10 as end x makes the end 10,10, the start cell again, so 905 opens the dialog once
  // more; the second answer cancels, two answers used.
  Run({[&](WrapWindow dlg, uint32_t) {
         start = DialogSeamText(dlg, 140);
         DialogSeamType(dlg, 142, u"10");
         DialogSeamPress(dlg, DLGID_OK);
       },
       Press(IDD_TRACK_LINE, DLGID_CANCEL)},
      BuildTrackLineCommand);
  EXPECT_EQ(start, u"10");
  EXPECT_EQ(Message(0), 905);
  EXPECT_EQ(UserAt, 2u);
  // A line from saved position 0 to the cursor; with the continue box on, its end becomes the
  // reference point and the next line starts one cell on from it.
  Run({[&](WrapWindow dlg, uint32_t) {
        DialogSeamClick(dlg, 401);  // T1
        DialogSeamPress(dlg, DLGID_OK);
      }},
      BuildTrackLineCommand);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // 4608 is 0x1200, the T1 kind of the convert test with low byte 0, written on every cell from 10
  // to 20.
  for (int x = 10; x <= 20; x++) EXPECT_EQ(GetCell(x, 10, 0), 4608u) << x;
  // The reference point is now the line's end, 20,10.
  int y, x = GetConstructionOrigin(&y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
  Cursor(25, 10, 0);
  // The next line runs from 21 to the cursor at 25 and meets no occupied cell, so no box.
  Run({Press(IDD_TRACK_LINE, DLGID_OK)}, BuildTrackLineCommand);
  EXPECT_EQ(MsgSeamCallCount(), 0) << "the start stepped off the last line's end";
  EXPECT_EQ(GetCell(25, 10, 0), 4608u);
  ConstructionSettings cs;
  GetConstructionSettings(&cs);
  EXPECT_EQ(cs.lineKind, 2);
  // An occupied cell on the way is reported.
  SetCell(30, 10, 0, 51200);
  Cursor(35, 10, 0);
  Run({Fill(IDD_TRACK_LINE, 140, {u"28", u"10"})}, BuildTrackLineCommand);
  EXPECT_EQ(Message(0), 904);
}

TEST_F(Construction, RandomSceneryAreasAndBlockSettings) {
  Cursor(100, 100, 0);
  // One block at the cursor: the number is off, the own area too.
  int numberOn = -1, areaOn = -1, areaOnLater = -1;
  // A fixed seed makes the placement below the same on each run.
  RuntimeSrand(3);
  Run({[&](WrapWindow dlg, uint32_t t) {
        EXPECT_EQ(t, (uint32_t)IDD_RANDOM_BLOCKS);
        // Fields 140 and 141 start disabled. Each click is followed by a 0x0111 (WM_COMMAND)
        // notification, which makes the dialog react; after the click on 409, field 144 is
        // enabled.
        numberOn = DialogSeamEnabled(dlg, 140);
        areaOn = DialogSeamEnabled(dlg, 141);
        DialogSeamClick(dlg, 409);
        DialogSeamSend(dlg, 0x0111, 409, 0);
        areaOnLater = DialogSeamEnabled(dlg, 144);
        DialogSeamClick(dlg, 400);
        DialogSeamSend(dlg, 0x0111, 400, 0);
        DialogSeamPress(dlg, DLGID_OK);
      }},
      PlaceRandomBlocksCommand);
  EXPECT_EQ(numberOn, 0);
  EXPECT_EQ(areaOn, 0);
  EXPECT_EQ(areaOnLater, 1);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  int placed = 0;
  for (int y = 80; y <= 120; y++)
    for (int x = 80; x <= 120; x++)
      if (GetCell(x, y, 0) != 0xC000) {
        placed++;
        // Every placed cell lies within 10 cells of the cursor at 100,100.
        EXPECT_TRUE(x >= 90 && x <= 110 && y >= 90 && y <= 110) << x << "," << y;
      }
  EXPECT_EQ(placed, 50);
  // The own area's checks.
  struct Case {
    std::vector<const char16_t*> fields;  // number, x1, y1, x2, y2
    int message;
    uint32_t focus;
  };
  // 911 for an unreadable corner, 912 for a corner out of range, 913 for the x2 given, 914 for an
  // unreadable number, 915 for a number of 0 or 5001.
  const Case refused[] = {
      {{u"1", u"a", u"0", u"100", u"100"}, 911, 141},
      {{u"1", u"0", u"0", u"32768", u"100"}, 912, 143},
      {{u"1", u"0", u"0", u"19", u"100"}, 913, 141},
      {{u"x", u"0", u"0", u"100", u"100"}, 914, 140},
      {{u"0", u"0", u"0", u"100", u"100"}, 915, 140},
      {{u"5001", u"0", u"0", u"100", u"100"}, 915, 140},
  };
  for (const Case& c : refused) {
    uint32_t focus = 0;
    std::vector<const char16_t*> fields = c.fields;
    Run({[fields](WrapWindow dlg, uint32_t) {
           DialogSeamClick(dlg, 409);
           DialogSeamSend(dlg, 0x0111, 409, 0);
           for (size_t i = 0; i < fields.size(); i++)
             DialogSeamType(dlg, 140 + (uint32_t)i, fields[i]);
           DialogSeamPress(dlg, DLGID_OK);
         },
         NoteFocusAndCancel(&focus)},
        PlaceRandomBlocksCommand);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.focus);
  }
  // Button 120 opens the block settings with their checks, then the dialog comes back.
  const struct {
    std::vector<const char16_t*> fields;  // five counts, width, height
    int message;
    uint32_t focus;
  } settings[] = {
      {{u"1", u"1", u"1", u"1", u"1", u"w", u"20"}, 921, 145},
      {{u"1", u"65", u"1", u"1", u"1", u"20", u"20"}, 922, 141},
      {{u"0", u"x", u"0", u"0", u"0", u"20", u"20"}, 923, 140},
      {{u"1", u"1", u"1", u"1", u"1", u"14", u"20"}, 924, 145},
      {{u"1", u"1", u"1", u"1", u"1", u"20", u"31"}, 925, 146},
  };
  for (const auto& c : settings) {
    uint32_t focus = 0;
    // Four answers: 120 opens the settings, the refused Fill, the reopened settings cancelled, and
    // the scenery dialog, back again, cancelled.
    Run({Press(IDD_RANDOM_BLOCKS, 120), Fill(IDD_RANDOM_SETTINGS, 140, c.fields),
         NoteFocusAndCancel(&focus), Press(IDD_RANDOM_BLOCKS, DLGID_CANCEL)},
        PlaceRandomBlocksCommand);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(UserAt, 4u);
  }
  // Valid settings are stored even though the scenery dialog is then cancelled.
  Run({Press(IDD_RANDOM_BLOCKS, 120),
       Fill(IDD_RANDOM_SETTINGS, 140, {u"0", u"", u"2", u"0", u"0", u"16", u"17"}),
       Press(IDD_RANDOM_BLOCKS, DLGID_CANCEL)},
      PlaceRandomBlocksCommand);
  ConstructionSettings cs;
  GetConstructionSettings(&cs);
  EXPECT_EQ(cs.counts[0], 0);
  EXPECT_EQ(cs.counts[1], 0) << "an empty count is 0";
  EXPECT_EQ(cs.counts[2], 2);
  EXPECT_EQ(cs.blockWidth, 16);
  EXPECT_EQ(cs.blockHeight, 17);
}
