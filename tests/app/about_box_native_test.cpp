// The About box on the native build: the scroller's counters tick by tick, the text colour rule,
// the centred rows, the help buttons, and the scrolling text started by Ctrl+F11 and stopped by a
// button press, a key or closing (timer killed, capture released).
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "app/about_box.h"
#include "app/about_box_seam.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "dialog_test_util.h"

namespace {

struct AboutBox : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    StreamInit();  // tests before may have ended the language module
    InitLanguage();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    DialogSeamReset();
    AboutSeam = AboutSeamState{};
  }
  void TearDown() override { DialogSeamReset(); }
};

// 2 pixels a tick, a row every 16 pixels (8 ticks), odd rows take the table's rows and even rows
// stay empty; the end of the table starts it again at its first row.
TEST_F(AboutBox, ScrollerStepsThroughTheRows) {
  const uint16_t rows[] = {18990, 18991, 0};
  struct Step {
    int tick;  // ticks since the reset
    int row;   // the table row drawn at that tick, -1 none
  };
  const Step steps[] = {{1, -1},  {7, -1}, {8, 0},   {9, -1}, {16, -1}, {24, 1},
                        {32, -1}, {40, 0}, {48, -1}, {56, 1}, {64, -1}, {72, 0}};
  AboutScrollState s = {1, 0, 0};
  int tick = 0;
  for (const Step& want : steps) {
    int got = -1;
    while (tick < want.tick) {
      got = AboutScrollTick(&s, rows, 3);
      tick++;
      if (tick < want.tick) EXPECT_EQ(got, -1) << "tick " << tick;
    }
    EXPECT_EQ(got, want.row) << "tick " << tick;
    EXPECT_EQ(s.pixel, tick % 8 * 2) << "tick " << tick;
  }
  // the end of the table by its count
  AboutScrollState t = {1, 0, 0};
  int drawn[6], n = 0;
  for (int i = 0; i < 48 && n < 6; i++) {
    int r = AboutScrollTick(&t, rows, 1);
    if (r >= 0) drawn[n++] = r;
  }
  EXPECT_EQ(std::vector<int>(drawn, drawn + n), (std::vector<int>{0, 0, 0}));
}

uint32_t Resolve(uint32_t n) { return n == 15 ? 0x111111u : n == 0 ? 0x222222u : 0x999999u; }

TEST_F(AboutBox, TextColourRule) {
  struct Case {
    uint32_t entry8, entry9, number;
  } cases[] = {
      {0x222222u, 0x333333u, 143},  // entry 9 is not colour 15
      {0x444444u, 0x111111u, 128},  // entry 9 is colour 15, entry 8 not colour 0
      {0x222222u, 0x111111u, 132},  // both
  };
  for (const Case& c : cases)
    EXPECT_EQ(AboutTextColourNumber(c.entry8, c.entry9, Resolve), c.number) << c.entry8;
}

TEST_F(AboutBox, RowsAreCentredInEightyCells) {
  char16_t line[128];
  AboutCentredLine(u"quil", line, 128);
  EXPECT_EQ(std::u16string(line), std::u16string(38, u' ') + u"quil");
  std::u16string wide(90, u'w');
  AboutCentredLine(wide.c_str(), line, 128);
  EXPECT_EQ(std::u16string(line), wide);
}

std::function<void(WrapWindow)> UserFn;
void User(WrapWindow dlg, uint32_t, void*) {
  if (UserFn) UserFn(dlg);
}

TEST_F(AboutBox, ButtonsOpenTheirHelpTopics) {
  std::vector<uint32_t> topics;
  UserFn = [&](WrapWindow dlg) {
    for (uint32_t id : {120u, 121u, 122u, 123u, 124u, 100u}) {
      DialogSeamPress(dlg, id);
      topics.push_back(DialogSeamLastHelpTopic());
    }
    DialogSeamPress(dlg, DLGID_OK);
  };
  DialogSeamSetUser(User, nullptr);
  ShowAboutBox();
  EXPECT_EQ(DialogSeamLastTemplate(), ABOUT_TEMPLATE);
  EXPECT_EQ(topics, (std::vector<uint32_t>{40052, 40051, 40054, 40053, 40055, 41007}));
}

TEST_F(AboutBox, CtrlF11ScrollsAndAPressAKeyOrClosingStops) {
  struct Seen {
    int running, timer, captured;
  };
  std::vector<Seen> seen;
  auto look = [&]() {
    seen.push_back({AboutScroller.running, AboutSeam.timerRunning, AboutSeam.captured});
  };
  UserFn = [&](WrapWindow dlg) {
    DialogSeamSend(dlg, DLGMSG_KEY, 122, 0);  // F11 without Ctrl: nothing
    look();
    AboutSeam.ctrlHeld = 1;
    DialogSeamSend(dlg, DLGMSG_KEY, 122, 0);
    look();
    for (int i = 0; i < 24; i++) DialogSeamSend(dlg, 0x0113, ABOUT_TIMER, 0);
    DialogSeamSend(dlg, 0x0113, 7, 0);  // another timer's tick is not the scroller's
    EXPECT_EQ(AboutSeam.steps, 24);
    EXPECT_EQ(AboutSeam.rowsDrawn, 2);  // rows 1 and 3 of the first 24 ticks
    EXPECT_EQ(std::u16string(AboutSeam.lastLine).find(GetLangText(18991)),
              (size_t)(80 - StringLength(GetLangText(18991))) / 2);
    DialogSeamSend(dlg, 0x0204, 0, 0);  // the right button
    look();
    EXPECT_EQ(AboutSeam.repaints, 1);
    DialogSeamSend(dlg, 0x0113, ABOUT_TIMER, 0);  // a late tick draws nothing
    EXPECT_EQ(AboutSeam.steps, 24);
    DialogSeamSend(dlg, DLGMSG_KEY, 122, 0);  // again, from its first row
    EXPECT_EQ(AboutScroller.row, 0);
    DialogSeamSend(dlg, DLGMSG_KEY, 40, 0);  // any key stops it
    look();
    DialogSeamSend(dlg, DLGMSG_KEY, 122, 0);
    look();
    DialogSeamPress(dlg, DLGID_OK);  // closing stops it
  };
  DialogSeamSetUser(User, nullptr);
  ShowAboutBox();
  look();
  ASSERT_EQ(seen.size(), 6u);
  const int want[6][3] = {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}};
  for (int i = 0; i < 6; i++)
    EXPECT_EQ((std::vector<int>{seen[i].running, seen[i].timer, seen[i].captured}),
              std::vector<int>(want[i], want[i] + 3))
        << "look " << i;
  EXPECT_EQ(AboutSeam.timersSet, 3);
  EXPECT_EQ(AboutSeam.timersKilled, 3);
  // A timer that cannot be set starts nothing.
  AboutSeam = AboutSeamState{};
  AboutSeam.ctrlHeld = 1;
  AboutSeam.timerFails = 1;
  UserFn = [&](WrapWindow dlg) {
    DialogSeamSend(dlg, DLGMSG_KEY, 122, 0);
    EXPECT_EQ(AboutScroller.running, 0);
    EXPECT_EQ(AboutSeam.captured, 0);
  };
  ShowAboutBox();
  UserFn = nullptr;
}

}  // namespace
