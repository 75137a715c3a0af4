// The log point of a cell (dialog 45) and the list of log points (dialog 108) on the native
// build's windowless dialogs: a new point's defaults from the cell's symbol, the name and option
// checks with their messages, an empty name removing the point, an unchanged point left alone, the
// list lines with their marks and the jump to the chosen point, the context menu's caption, Ctrl
// letters 5 and 6 and the greying of the list command.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "../resources/menus.h"
#include "../views/edit_window_fixture.h"
#include "app/commands.h"
#include "app/depot_list.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/input.h"
#include "app/position_dialogs.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "graphics/preview_native.h"
#include "model/grid.h"
#include "signalling/switch_control.h"
#include "trains/track_geometry.h"
#include "views/view_services.h"

namespace {

std::function<void(WrapWindow)> Current;
int Shown = 0;
void User(WrapWindow dlg, uint32_t, void*) {
  Shown++;
  if (Current) Current(dlg);
}

struct Point {
  int flags;
  std::u16string name;
  uint32_t directions;
};
Point At(int x, int y, int level) {
  char16_t name[40] = {0};
  uint32_t directions = 0;
  int flags = GetLogPointAt(x, y, level, name, &directions);
  return {flags, name, directions};
}

struct LogPointDialogs : ::testing::Test {
  EditViewSlot* s = nullptr;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_NE(s = StartEditWindowFixture(), nullptr);
    FreeLogPoints();
    InitInfoTexts();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Shown = 0;
  }
  void TearDown() override {
    Current = nullptr;
    DialogSeamReset();
    MsgSeamReset();
    FreeLogPoints();
    FreeInfoList();
    EndEditWindowFixture();
  }
};

TEST_F(LogPointDialogs, ANewPointStartsFromTheCellsSymbol) {
  ASSERT_EQ(SetCell(10, 10, 0, 48), 1);  // a switch: its entry and exits
  const uint32_t connects = GetCellCodeDirections(48);
  ASSERT_NE(connects, 0u);
  uint32_t shownDirections = 0;
  int shownFlags = 0;
  std::u16string infoCaption;
  Current = [&](WrapWindow dlg) {
    EXPECT_EQ(DialogSeamTitle(dlg), std::u16string(GetLangText(LANG_ID(18780))));
    EXPECT_EQ(DialogSeamText(dlg, 140), std::u16string(u""));
    for (int k = 0; k < 8; k++)
      if (DialogSeamChecked(dlg, 475 + k)) shownDirections |= 1u << k;
    for (int k = 0; k < 4; k++)
      if (DialogSeamChecked(dlg, 471 + k)) shownFlags |= 1 << k;
    if (DialogSeamChecked(dlg, 470)) shownFlags |= 16;
    infoCaption = DialogSeamText(dlg, 103);
    DialogSeamType(dlg, 140, u"  North head");  // a name ends at a blank
    DialogSeamClick(dlg, 472);                  // not when a train departs
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditElementSettings(10, 10, 0);
  EXPECT_EQ(shownDirections, connects);
  EXPECT_EQ(shownFlags, 15);
  EXPECT_EQ(infoCaption, std::u16string(GetLangText(LANG_ID(2201))));  // no info text yet
  Point p = At(10, 10, 0);
  EXPECT_EQ(p.flags, 13);
  EXPECT_EQ(p.name, u"North");
  EXPECT_EQ(p.directions, connects);

  // On an empty cell every direction is preset.
  Current = [&](WrapWindow dlg) {
    for (int k = 0; k < 8; k++) EXPECT_TRUE(DialogSeamChecked(dlg, 475 + k)) << k;
    DialogSeamType(dlg, 140, u"Open");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditElementSettings(30, 10, 0);
  EXPECT_EQ(At(30, 10, 0).directions, 0xFFu);
}

TEST_F(LogPointDialogs, RefusalsReopenAndAnEmptyNameRemovesThePoint) {
  ASSERT_EQ(CreateLogPoint(5, 5, 0, 3, u"Gate", 0x0C), 0);
  // Each OK of a refused form brings its message; then the form comes again.
  const std::function<void(WrapWindow)> steps[] = {
      [](WrapWindow dlg) { DialogSeamType(dlg, 140, u"Ga$te"); },  // a bad character: 362
      [](WrapWindow dlg) {                                         // no direction: 360
        DialogSeamType(dlg, 140, u"Gate");
        for (int k = 0; k < 8; k++)
          if (DialogSeamChecked(dlg, 475 + k)) DialogSeamClick(dlg, 475 + k);
      },
      [](WrapWindow dlg) {  // only the switched-off flag, no event: 365
        EXPECT_EQ(DialogSeamFocus(dlg), 475u);
        DialogSeamClick(dlg, 478);  // right again
        for (int k = 0; k < 4; k++)
          if (DialogSeamChecked(dlg, 471 + k)) DialogSeamClick(dlg, 471 + k);
        DialogSeamClick(dlg, 470);
      },
      [](WrapWindow dlg) {
        EXPECT_EQ(DialogSeamFocus(dlg), 470u);
        DialogSeamClick(dlg, 474);
      },
  };
  size_t step = 0;
  Current = [&](WrapWindow dlg) {
    ASSERT_LT(step, std::size(steps));
    steps[step++](dlg);
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditElementSettings(5, 5, 0);
  EXPECT_EQ(step, std::size(steps));
  std::vector<int> messages;
  for (int i = 0; i < MsgSeamCallCount(); i++)
    messages.push_back((int)MsgSeamCall(i)->helpTopic - 50000);
  EXPECT_EQ(messages, (std::vector<int>{362, 360, 365}));
  ASSERT_GE(MsgSeamCallCount(), 1);
  EXPECT_NE(std::u16string(MsgSeamCall(0)->text).find(u"\"$\""), std::u16string::npos);
  Point p = At(5, 5, 0);
  EXPECT_EQ(p.flags, 16 | 8);
  EXPECT_EQ(p.directions, 8u);

  // Unchanged (the name in another case counts as the same): nothing is stored.
  ClearNetModified();
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"GATE");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditElementSettings(5, 5, 0);
  EXPECT_FALSE(IsNetModified());
  EXPECT_EQ(At(5, 5, 0).name, u"Gate");

  // An empty name removes the point; Cancel on a new one makes none.
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditElementSettings(5, 5, 0);
  EXPECT_EQ(At(5, 5, 0).flags, 0);
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"Never");
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  EditElementSettings(6, 5, 0);
  EXPECT_EQ(At(6, 5, 0).flags, 0);
}

TEST_F(LogPointDialogs, TheInfoButtonEditsTheCellsTextAndReturns) {
  int runs = 0;
  std::u16string second;
  Current = [&](WrapWindow dlg) {
    runs++;
    if (DialogSeamTitle(dlg) == std::u16string(GetLangText(LANG_ID(18760)))) {  // the info text
      DialogSeamType(dlg, 140, u"Watch the gate");
      DialogSeamPress(dlg, DLGID_OK);
      return;
    }
    if (runs == 1) {
      DialogSeamType(dlg, 140, u"Gate");
      DialogSeamPress(dlg, 103);
      return;
    }
    second = DialogSeamText(dlg, 103);
    EXPECT_EQ(DialogSeamText(dlg, 140), std::u16string(u"Gate"));  // kept across the info text
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditElementSettings(9, 9, 0);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(second, std::u16string(GetLangText(LANG_ID(2200))));
  EXPECT_EQ(At(9, 9, 0).name, u"Gate");
  char16_t text[40];
  ASSERT_EQ(GetInfoText(9, 9, 0, text, 40), 0);
  EXPECT_EQ(std::u16string(text), u"Watch the gate");
}

TEST_F(LogPointDialogs, TheListShowsEveryPointAndGoesToTheChosenOne) {
  ASSERT_EQ(CreateLogPoint(40, 20, 0, 1 | 4, u"West", 0xFF), 0);
  ASSERT_EQ(CreateLogPoint(10, 30, -1, 16 | 2 | 8, u"Yard", 0xFF), 0);
  ASSERT_EQ(CreateLogPoint(5, 20, 0, 15, u"East", 0xFF), 0);
  std::u16string title;
  std::vector<std::u16string> lines;
  Current = [&](WrapWindow dlg) {
    title = DialogSeamTitle(dlg);
    for (int i = 0; i < DialogSeamListCount(dlg, 106); i++) {
      const char16_t* p =
          (const char16_t*)DlgCtlListData(dlg, 106, i);  // the keyed group: code 2 and 3 units
      ASSERT_TRUE(p && p[0] == 2 && p[1] == i + 1 && p[2] == 0 && p[3] == 0);
      lines.push_back(p + 4);
    }
    DialogSeamSetListSel(dlg, 106, 2);
    DialogSeamPress(dlg, DLGID_OK);
  };
  LogPointListCommand();
  const std::u16string name = GetLangText(LANG_ID(18900));
  EXPECT_EQ(title,
            name + u" 3 " + GetLangText(LANG_ID(18907)) + u" 1 " + GetLangText(LANG_ID(18908)));
  ASSERT_EQ(lines.size(), 3u);
  // Position order: row 20 (x 5, then 40), then row 30; the marks after the name.
  auto marks = [](const std::u16string& line) { return line.substr(line.size() - 10); };
  EXPECT_NE(lines[0].find(u"East"), std::u16string::npos);
  EXPECT_EQ(marks(lines[0]), u"X  X  X  X");
  EXPECT_EQ(marks(lines[1]), u"X  -  X  -");
  EXPECT_EQ(marks(lines[2]), u"-  +  -  +");  // switched off
  EXPECT_EQ(s->cursorX, 10);
  EXPECT_EQ(s->cursorY, 30);
  EXPECT_EQ(s->cursorLevel, -1);

  // The context menu names the point at the cell.
  char16_t caption[128];
  CursorItemCaption(CMD_CONTEXT_LOG_POINT, 40, 20, 0, caption, 128);
  EXPECT_EQ(std::u16string(caption), std::u16string(GetLangText(LANG_ID(1267))) + u" West");
  CursorItemCaption(CMD_CONTEXT_LOG_POINT, 41, 20, 0, caption, 128);
  EXPECT_EQ(std::u16string(caption), std::u16string(GetLangText(LANG_ID(1266))));

  // Cancel goes nowhere; without points the list does not open.
  s->cursorX = 0;
  Current = [&](WrapWindow dlg) { DialogSeamPress(dlg, DLGID_CANCEL); };
  LogPointListCommand();
  EXPECT_EQ(s->cursorX, 0);
  FreeLogPoints();
  int before = DialogSeamRunCount();
  LogPointListCommand();
  EXPECT_EQ(DialogSeamRunCount(), before);
}

// Ctrl letters 5 and 6 of the edit window open the info text and the log point of the cursor cell
// (not from the status window); the log-point list is greyed until a point exists.
TEST_F(LogPointDialogs, CtrlLettersOpenTheCursorCellsTextAndPointAndTheListFollowsThePoints) {
  auto ctrl = [](int position) { return (int)GetLangText(LANG_ID(921))[position]; };
  s->cursorX = 12;
  s->cursorY = 14;
  s->cursorLevel = -1;
  EXPECT_EQ(IsCommandEnabled(CMD_INFO_LOG_POINTS, 0), 0);
  HandleMenuCommand(CMD_INFO_LOG_POINTS);
  EXPECT_EQ(DialogSeamRunCount(), 0);

  // From the status window (no edit window active) the edit-only letters do nothing.
  EditViews.active = -1;
  EXPECT_EQ(HandleKey(ctrl(5), KEYMOD_CTRL, 0), 1);
  EXPECT_EQ(HandleKey(ctrl(6), KEYMOD_CTRL, 0), 1);
  EXPECT_EQ(DialogSeamRunCount(), 0);
  EditViews.active = 0;

  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"Bay");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EXPECT_EQ(HandleKey(ctrl(6), KEYMOD_CTRL, 1), 1);
  EXPECT_EQ(DialogSeamLastTemplate(), LOG_POINT_TEMPLATE);
  EXPECT_EQ(At(12, 14, -1).name, u"Bay");
  EXPECT_EQ(IsCommandEnabled(CMD_INFO_LOG_POINTS, 0), 1);

  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"Ferry pier");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EXPECT_EQ(HandleKey(ctrl(5), KEYMOD_CTRL, 1), 1);
  EXPECT_EQ(DialogSeamLastTemplate(), INFO_TEXT_TEMPLATE);
  char16_t text[INFO_TEXT_UNITS] = {};
  EXPECT_EQ(GetInfoText(12, 14, -1, text, INFO_TEXT_UNITS), 0);
  EXPECT_EQ(std::u16string(text), u"Ferry pier");

  // The list opens from the menu and goes to the point.
  s->cursorX = s->cursorY = s->cursorLevel = 0;
  Current = [&](WrapWindow dlg) {
    DialogSeamSetListSel(dlg, 106, 0);
    DialogSeamPress(dlg, DLGID_OK);
  };
  HandleMenuCommand(CMD_INFO_LOG_POINTS);
  EXPECT_EQ(DialogSeamLastTemplate(), LOG_POINT_LIST_TEMPLATE);
  EXPECT_EQ(s->cursorX, 12);
  EXPECT_EQ(s->cursorY, 14);
  EXPECT_EQ(s->cursorLevel, -1);
  EXPECT_EQ(DialogSeamRunCount(), 3);

  // The point gone, the list is greyed again.
  ASSERT_EQ(DeleteLogPointAt(12, 14, -1), 0);
  EXPECT_EQ(IsCommandEnabled(CMD_INFO_LOG_POINTS, 0), 0);
}

// The direction boxes' pictures, as the dialog paints them: one picture after each box, in the
// palette's colours 15 on 0 (the display colours of those numbers are alike by default, which drew
// nothing to see); each a line across the square along its direction, the arrow at the end a train
// travelling that way leaves by (the pictures of a direction and of its opposite differ only there).
struct Picture {
  int x, y;
  std::vector<uint32_t> pixels;  // 16 x 16, rows from the top
};
std::vector<Picture> Pictures;
DialogDiagramPainterFn RealDiagramPainter = nullptr;
void RecordingDiagramPainter(void* dc, int index, int px, int py, uint32_t value, int isMask,
                             uint32_t line, uint32_t back) {
  const int before = LastPreviewBlit.count;
  RealDiagramPainter(dc, index, px, py, value, isMask, line, back);
  EXPECT_EQ(LastPreviewBlit.count, before + 1);
  EXPECT_EQ(index, 6);
  EXPECT_EQ(LastPreviewBlit.destW, 16);
  Pictures.push_back({px, py, LastPreviewBlit.pixels});
}

TEST_F(LogPointDialogs, EachDirectionBoxShowsItsPictureInPaletteColours) {
  ASSERT_EQ(CreateCellDrawingDCs(), 0);
  // The painters as start-up installs them, the diagram painter watched; the test's start given
  // back at its end.
  struct Painters {
    DialogCellPainterFn cell = GetDialogCellPainter();
    DialogDiagramPainterFn diagram = GetDialogDiagramPainter();
    DialogSymbolTextFn text = GetDialogSymbolText();
    ~Painters() { SetDialogPainters(cell, diagram, text); }
  } kept;
  InstallViewPainters();
  RealDiagramPainter = GetDialogDiagramPainter();
  SetDialogPainters(GetDialogCellPainter(), RecordingDiagramPainter, GetDialogSymbolText());
  Pictures.clear();
  ASSERT_EQ(SetCell(10, 10, 0, 1), 1);
  Current = [&](WrapWindow dlg) { DialogSeamSend(dlg, DLGMSG_PAINT, 0, 0); };
  EditElementSettings(10, 10, 0);
  ASSERT_EQ(Pictures.size(), 8u);

  const uint32_t line = kPaletteRgb[15], back = kPaletteRgb[0];
  ASSERT_NE(line, back);
  // Direction k of the direction codes: up, down, left, right, down right, up left, down left,
  // up right.
  static const int kWay[8][2] = {{0, -1}, {0, 1},   {-1, 0}, {1, 0},
                                 {1, 1},  {-1, -1}, {-1, 1}, {1, -1}};
  double along[8] = {};  // the mean place of the line's pixels along the direction
  for (int k = 0; k < 8; k++) {
    SCOPED_TRACE(k);
    const Picture& p = Pictures[(size_t)k];
    for (int j = 0; j < k; j++)
      EXPECT_FALSE(p.x == Pictures[(size_t)j].x && p.y == Pictures[(size_t)j].y);
    const double dx = kWay[k][0], dy = kWay[k][1], norm = std::sqrt(dx * dx + dy * dy);
    int lit = 0;
    double lowest = 1e9, highest = -1e9, sum = 0, farthest = 0;
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 16; x++) {
        const uint32_t c = p.pixels[(size_t)y * 16 + x] & 0xFFFFFF;
        ASSERT_TRUE(c == line || c == back) << std::hex << c << " at " << x << "," << y;
        if (c != line) continue;
        lit++;
        const double u = ((x - 7.5) * dx + (y - 7.5) * dy) / norm;           // along the line
        const double v = std::fabs((x - 7.5) * dy - (y - 7.5) * dx) / norm;  // off it
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        farthest = std::max(farthest, v);
        sum += u;
      }
    ASSERT_GT(lit, 12);
    EXPECT_LT(lit, 16 * 16 / 3);        // mostly background
    EXPECT_GE(highest - lowest, 10.0);  // across the square
    EXPECT_LE(farthest, 3.5);           // along its direction (the arrow's wings near it)
    along[k] = sum / lit;
  }
  for (int k = 0; k < 8; k += 2) {
    // k and k + 1 are opposite ways: each picture leans towards its own end.
    EXPECT_GT(along[k], 0.3) << k;
    EXPECT_GT(along[k + 1], 0.3) << k + 1;
  }
}

}  // namespace
