// The manual switching question through the native dialog seam: dialog 90 with its title and
// buttons, exit 3 offered only with a third exit, the proposal focused, and every answer.
#include <gtest/gtest.h>
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/langtext.h"
#include "model/grid.h"
#include "signalling/switch_control.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"

namespace {
// Runs AskSwitchExit through the dialog seam: a callback registered with DialogSeamSetUser records
// what the open dialog showed, may press a button, and the test then checks the returned exit.
// SetUp rebuilds the grid, places cell 72 at (5,5,0) and clears switches and the seam, so each
// test places its own switch there. TearDown clears the seam and switches again.
struct Seen {
  uint32_t press;
  uint32_t templateId;
  std::u16string title;
  int exit3Enabled;
  uint32_t focus;
};

// Copies the dialog's template, title, exit-3 button state and focus into the Seen passed as
// context. A null title becomes empty. A press of 0 leaves the dialog unanswered, and that case
// expects the proposal back.
void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Seen* s = (Seen*)context;
  s->templateId = templateId;
  const char16_t* t = DialogSeamTitle(dlg);
  s->title = t ? t : u"";
  s->exit3Enabled = DialogSeamEnabled(dlg, 122);
  s->focus = DialogSeamFocus(dlg);
  if (s->press) DialogSeamPress(dlg, s->press);
}

struct Question : ::testing::Test {
  void SetUp() override {
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ClearSwitches();
    DialogSeamReset();
    EditViews.active = -1;
    SetCell(5, 5, 0, 72);
  }
  void TearDown() override {
    DialogSeamReset();
    ClearSwitches();
  }
};
}  // namespace

TEST_F(Question, ButtonsAnswerWithTheirExitOrTheProposal) {
  // The fourth entry is the third exit; its zero in two disables button 122. Buttons 120–122
  // answer entries 1–3, 123 and 124 keep the proposal, and 125 answers 0x10000. For example,
  // {three, 32, 122, 128, 121}: proposal 32 is entry 2, so focus is 121, and pressing 122 returns
  // entry 3, 128.
  const uint32_t three[4] = {2, 1, 32, 128}, two[4] = {2, 1, 32, 0};
  struct {
    const uint32_t* dirs;
    uint32_t proposal, press, want, focus;
  } cases[] = {
      {three, 1, 121, 32, 120},  {three, 32, 122, 128, 121}, {three, 128, 120, 1, 122},
      {three, 32, 123, 32, 121}, {three, 1, 124, 1, 120},    {three, 1, 125, 0x10000, 120},
      {three, 32, 0, 32, 121},   {two, 1, 122, 1, 120},
  };
  for (auto& c : cases) {
    ClearSwitches();
    ASSERT_EQ(PlaceSwitch(5, 5, 0, 0, SWITCH_PLAIN, 1, c.dirs, 0), 0);
    // exit3Enabled starts at -1 so the check at 68 fails if the callback never ran.
    Seen seen = {c.press, 0, u"", -1, 0};
    DialogSeamSetUser(User, &seen);
    // Started before each case so the check at 70 shows that only button 125 stops the simulation.
    SetSimulationRunning(SIMRUN_START);
    uint32_t got = AskSwitchExit(c.proposal, FindSwitchRecord(5, 5, 0, 0));
    EXPECT_EQ(got, c.want) << "press " << c.press;
    EXPECT_EQ(seen.templateId, 90u);
    EXPECT_EQ(seen.title, std::u16string(GetLangText(LANG_ID(15020))));
    EXPECT_EQ(seen.exit3Enabled, c.dirs[3] ? 1 : 0);
    EXPECT_EQ(seen.focus, c.focus) << "press " << c.press;
    EXPECT_EQ(IsSimulationRunning(), c.press == 125 ? 0 : 1);
  }
  SetSimulationRunning(SIMRUN_STOP);
}

namespace {
struct LevelSeen {
  int during = 99;
};
// Samples slot 1's level while the dialog is open, then presses 120, which answers entry 1, the 1
// expected at 115.
void RecordLevel(WrapWindow dlg, uint32_t, void* context) {
  ((LevelSeen*)context)->during = GetEditSlot(1)->cursorLevel;
  DialogSeamPress(dlg, 120);
}
}  // namespace

// The question moves an edit window on another level to the switch's level; the follow option
// word's keep-level bit, set by the follow form, brings it back afterwards.
TEST_F(Question, TheFollowOptionsDecideWhetherTheWindowGoesBackToItsLevel) {
  const uint32_t dirs[4] = {2, 1, 32, 0};
  ASSERT_EQ(PlaceSwitch(5, 5, 0, 0, SWITCH_PLAIN, 1, dirs, 0), 0);
  // Restored at 119 so later tests see the options unchanged.
  const uint32_t saved = GetFollowOptions();
  struct {
    uint32_t options;
    int windowLevel, after;
  } cases[] = {
      {0, -3, 0},
      {FOLLOW_KEEP_LEVEL, -3, -3},
      {FOLLOW_SHOW_TEXTS | FOLLOW_SMOOTH, -3, 0},
      {FOLLOW_SHOW_TEXTS | FOLLOW_SMOOTH | FOLLOW_KEEP_LEVEL, -4, -4},
      {FOLLOW_KEEP_LEVEL, 0, 0},  // already on the switch's level: nothing moves
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.options);
    ResetEditWindows();
    // Slot 1 is set up as the active symbol view on c.windowLevel, giving the question a window to
    // move.
    EditViewSlot* s = GetEditSlot(1);
    s->window = (void*)1;
    s->viewMode = VIEW_SYMBOLS;
    s->zoom = 1;
    s->cellsWide = 20, s->cellsHigh = 30;
    s->originX = 0, s->originY = 0, s->farX = 20, s->farY = 30;
    s->cursorX = 3, s->cursorY = 4, s->cursorLevel = c.windowLevel;
    EditViews.active = 1;
    SetFollowOptions(c.options);
    LevelSeen seen;
    DialogSeamSetUser(RecordLevel, &seen);
    EXPECT_EQ(AskSwitchExit(1, FindSwitchRecord(5, 5, 0, 0)), 1u);
    EXPECT_EQ(seen.during, 0);
    EXPECT_EQ(s->cursorLevel, c.after);
  }
  SetFollowOptions(saved);
  ResetEditWindows();
  EditViews.active = -1;
}
