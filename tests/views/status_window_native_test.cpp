// The status window's panes on the native surface: each indicator's letter for its switch on and
// off, a click on an indicator pane flips its letter, the labels and the frame rate, the stop-time
// field, the whole paint in its order.
#include <gtest/gtest.h>
#include <string>
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "app/input.h"
#include "app/tick.h"
#include "core/langtext.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "views/surface.h"
#include "views/surface_native.h"
#include "views/view_services.h"

namespace {
constexpr uint32_t kUntouched = 0x123456;
struct StatusWindowPanes : ::testing::Test {
  NativeSurface surface;
  void SetUp() override {
    ResetEditWindows();
    NativeSurfaceInit(&surface, 800, 80, kUntouched);
    SetColour(32, 0x202020);
    SetColour(33, 0x303030);
    SetColour(34, 0x404040);
    StatusTestSurface = &surface;
  }
  void TearDown() override {
    StatusTestSurface = nullptr;
    NativeSurfaceFree(&surface);
    ResetDisplayColours();
    ResetEditWindows();
  }
  // The text drawn last whose left edge lies in the pane.
  std::u16string TextIn(int pane) {
    int top = 0, width = 0;
    int left = GetStatusPaneRect(pane, &top, &width, nullptr);
    std::u16string found;
    for (int i = 0; i < surface.textCount; i++) {
      const NativeSurfaceText& t = surface.texts[i];
      if (t.x >= left && t.x < left + width && t.y >= top && t.y < top + 16) found = t.text;
    }
    return found;
  }
  std::u16string Drawn(int pane) {
    surface.textCount = 0;
    DrawStatusIndicators(nullptr);
    return TextIn(pane);
  }
  std::u16string Letter(uint32_t text, int i) {
    return std::u16string(1, GetLangText(LANG_ID(0) + text)[i]);
  }
};

int Saved[8];
}  // namespace

TEST_F(StatusWindowPanes, EachIndicatorShowsItsSwitch) {
  REQUIRE_LANGUAGE();
  static const struct {
    int pane;
    uint32_t text;
    void (*set)(int on);
  } kRows[] = {
      {8, 2340, [](int on) { AnimationSwitch = on; }},
      {9, 2341, [](int on) { ShowOption[1] = on; }},
      {10, 2342, [](int on) { CellMarkDisplaySwitch = on; }},
      {11, 2347, [](int on) { LogPointDisplaySwitch = on; }},
      {12, 2346, [](int on) { OverlayPauseSwitch = !on; }},
      {13, 2348, [](int on) { ShowBallast = on; }},
      {14, 2349, [](int on) { ShowWaterways = on; }},
      {15, 2350, [](int on) { ShowRoads = on; }},
      {16, 2353, [](int on) { ShowOption[5] = on; }},
      {37, 2356, [](int on) { ShowOption[4] = on; }},
      {35, 2354, [](int on) { ShowOption[7] = on; }},
      {17, 2343, [](int on) { DocState.dayPhaseOptions = on ? 1 : 2; }},
      {18, 2344, [](int on) { DocState.simulationSwitch = on; }},
      {19, 2345, [](int on) { DocState.blockMarkMode = on ? 6 : 0; }},
      {20, 2351, [](int on) { SetReverseAdvance(on); }},
      {21, 2352, [](int on) { ShowOption[1] = on ? 1 : 0; }},
      {38, 2357, [](int on) { DocState.backgroundShown = on; }},
  };
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.pane);
    for (int on = 1; on >= 0; on--) {
      r.set(on);
      EXPECT_EQ(Drawn(r.pane), Letter(r.text, on ? 0 : 1)) << "on " << on;
    }
    r.set(1);
    char16_t out[3];
    EXPECT_EQ(FormatStatusIndicator(r.pane, out), 1);
  }
  // the train labels: two letters by bits 0x1 and 0x2 of the label options
  for (uint32_t mode = 0; mode < 4; mode++) {
    SCOPED_TRACE(mode);
    CycleDisplayMode = mode;
    std::u16string want = Letter(2355, mode & 1 ? 0 : 1) + Letter(2355, mode & 2 ? 2 : 3);
    if (GetTrainLabelOptions() == mode) EXPECT_EQ(Drawn(36), want);
  }
  CycleDisplayMode = 0;
  DocState.blockMarkMode = 0;
  DocState.dayPhaseOptions = 0;
  DocState.backgroundShown = 0;
  SetReverseAdvance(0);
  OverlayPauseSwitch = 0;
  AnimationSwitch = 0;
  // the pane is filled with the face colour first
  int top = 0, width = 0, height = 0;
  int left = GetStatusPaneRect(12, &top, &width, &height);
  EXPECT_EQ(NativeSurfacePixel(&surface, left, top), 0x202020u);
  EXPECT_EQ(NativeSurfacePixel(&surface, left + width - 1, top + height - 1), 0x202020u);
  EXPECT_EQ(NativeSurfacePixel(&surface, left + width, top), kUntouched);
  char16_t out[3];
  EXPECT_EQ(FormatStatusIndicator(23, out), 0);  // the cursor field is no indicator
}

TEST_F(StatusWindowPanes, AClickOnAnIndicatorFlipsItsLetter) {
  REQUIRE_LANGUAGE();
  Saved[0] = ShowOption[1], Saved[1] = ShowOption[4], Saved[2] = ShowOption[5];
  Saved[3] = ShowOption[7], Saved[4] = ShowBallast, Saved[5] = ShowWaterways;
  Saved[6] = ShowRoads;
  static const int kPanes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 35, 36, 37};
  for (int pane : kPanes) {
    SCOPED_TRACE(pane);
    int top = 0, width = 0;
    int left = GetStatusPaneRect(pane, &top, &width, nullptr);
    std::u16string before = Drawn(pane);
    int x = left + width / 2 + 2;  // pane 36 starts under pane 35's last columns
    HandleStatusMouse(MOUSE_LUP, x, top + 2);
    std::u16string after = Drawn(pane);
    EXPECT_NE(before, after);
    // back as it was (the train labels cycle through four states)
    for (int i = 0; i < (pane == 36 ? 3 : 1); i++) HandleStatusMouse(MOUSE_LUP, x, top + 2);
    EXPECT_EQ(Drawn(pane), before);
  }
  ShowOption[1] = Saved[0], ShowOption[4] = Saved[1], ShowOption[5] = Saved[2];
  ShowOption[7] = Saved[3], ShowBallast = Saved[4], ShowWaterways = Saved[5];
  ShowRoads = Saved[6];
}

TEST_F(StatusWindowPanes, ThePaintDrawsLabelsFrameRateAndIndicators) {
  REQUIRE_LANGUAGE();
  EditViews.frameRate = 8;
  PaintStatusWindow();
  EXPECT_EQ(NativeSurfacePixel(&surface, 0, 0), 0x202020u);  // the face
  EXPECT_EQ(NativeSurfacePixel(&surface, 799, 79), 0x202020u);
  EXPECT_EQ(TextIn(22), std::u16string(GetLangText(LANG_ID(5100))));
  EXPECT_EQ(TextIn(26), std::u16string(GetLangText(LANG_ID(5104))));
  EXPECT_EQ(TextIn(4), std::u16string(GetLangText(LANG_ID(5110))));
  EXPECT_EQ(TextIn(40), u"08" + std::u16string(GetLangText(LANG_ID(1500))));
  EXPECT_FALSE(TextIn(9).empty());  // the first indicators (the surface keeps 32 texts)
  // the labels are drawn in colour 33, the indicators and the frame rate in colour 34
  for (int i = 0; i < surface.textCount; i++) {
    const NativeSurfaceText& t = surface.texts[i];
    if (t.y == 8 && t.x < 56) EXPECT_EQ(t.colour, 0x303030u);
    if (t.x >= 696 && t.y == 0) EXPECT_EQ(t.colour, 0x404040u);
  }
}

// Pane 27: text 18486 while the simulation is stopped whatever stop time is set; while it runs,
// the stop weekday's short name ("?" for one outside 0..7), the repeat count ("---" for none), the
// hour and the minute, or "---:---:--:--" without a stop time; always on the pane filled with
// colour 32, in colour 34 and display font 2, at the pane's left and top.
TEST_F(StatusWindowPanes, TheStopTimeField) {
  REQUIRE_LANGUAGE();
  const DocumentState saved = DocState;
  const struct {
    const char* what;
    int running, hour, minute, weekday;
    uint32_t repeat;
    std::u16string text;
  } cases[] = {
      {"stopped", 0, 7, 5, 3, 2, GetLangText(LANG_ID(18486))},
      {"stopped, none set", 0, 255, 255, 0, 0, GetLangText(LANG_ID(18486))},
      {"none set", 1, 255, 255, 3, 2, u"---:---:--:--"},
      {"every day, no count", 1, 7, 5, 0, 0, u":---: 7:05"},
      {"Wednesday, 3 passes", 1, 18, 30, 3, 3,
       GetLangText(LANG_ID(17003)) + std::u16string(u":  3:18:30")},
      {"Sunday, 1234 passes", 1, 0, 0, 7, 1234,
       GetLangText(LANG_ID(17007)) + std::u16string(u":1234: 0:00")},
      {"weekday 8", 1, 23, 59, 8, 0, u"?:---:23:59"},
      {"weekday -3", 1, 23, 59, -3, 1, u"?:  1:23:59"},
  };
  int top = 0, width = 0, height = 0;
  int left = GetStatusPaneRect(27, &top, &width, &height);
  ASSERT_GE(left, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetSimulationRunning(c.running ? SIMRUN_START : SIMRUN_STOP);
    DocState.stopHour = c.hour, DocState.stopMinute = c.minute;
    DocState.stopWeekday = c.weekday, DocState.stopRepeat = c.repeat;
    NativeSurfaceFree(&surface);
    NativeSurfaceInit(&surface, 800, 80, kUntouched);
    DrawStopTimeField(nullptr);  // the status window's own surface
    ASSERT_EQ(surface.textCount, 1);
    const NativeSurfaceText& t = surface.texts[0];
    EXPECT_EQ(std::u16string(t.text), c.text);
    EXPECT_EQ(t.x, left);
    EXPECT_EQ(t.y, top);
    EXPECT_EQ(t.colour, 0x404040u);
    EXPECT_EQ(t.background, SURFACE_TRANSPARENT);
    EXPECT_EQ(t.font, GetDisplayFont2());
    // the pane and nothing else is filled
    EXPECT_EQ(NativeSurfacePixel(&surface, left, top), 0x202020u);
    EXPECT_EQ(NativeSurfacePixel(&surface, left + width - 1, top + height - 1), 0x202020u);
    EXPECT_EQ(NativeSurfacePixel(&surface, left - 1, top), kUntouched);
    EXPECT_EQ(NativeSurfacePixel(&surface, left + width, top), kUntouched);
    EXPECT_EQ(NativeSurfacePixel(&surface, left, top + height), kUntouched);
  }
  // a surface of its own is drawn on; without the status window's nothing is drawn
  NativeSurface other;
  NativeSurfaceInit(&other, 800, 80, kUntouched);
  surface.textCount = 0;
  DrawStopTimeField(&other);
  EXPECT_EQ(other.textCount, 1);
  EXPECT_EQ(surface.textCount, 0);
  StatusTestSurface = nullptr;
  DrawStopTimeField(nullptr);
  EXPECT_EQ(other.textCount, 1);
  NativeSurfaceFree(&other);
  SetSimulationRunning(SIMRUN_STOP);
  DocState = saved;
}
