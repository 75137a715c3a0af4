// The question a route point asks for a train steered by hand, through the native dialog seam:
// dialog 90 with the route point's title, the split or join button offered only when the train
// allows it, the default button by the evaluated result, and what every answer gives.
#include <gtest/gtest.h>
#include <string>
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/langtext.h"
#include "elements/rp.h"
#include "elements/element_services.h"
#include "elements/rp_question.h"
#include "model/grid.h"
#include "trains/train_draw.h"
#include "trains/train_records.h"

namespace {
struct Seen {
  uint32_t press;
  uint32_t templateId;
  std::u16string title, third;
  int thirdEnabled;
  uint32_t focus;
};

void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Seen* s = (Seen*)context;
  s->templateId = templateId;
  const char16_t* t = DialogSeamTitle(dlg);
  s->title = t ? t : u"";
  t = DialogSeamText(dlg, 122);
  s->third = t ? t : u"";
  s->thirdEnabled = DialogSeamEnabled(dlg, 122);
  s->focus = DialogSeamFocus(dlg);
  if (s->press) DialogSeamPress(dlg, s->press);
}

std::u16string Text(int id) { return GetLangText(LANG_ID(id)); }

struct RpQuestion : ::testing::Test {
  void SetUp() override {
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    RpDeleteAll();
    DialogSeamReset();
    EditViews.active = -1;
    SetCell(5, 5, 0, 192);
  }
  void TearDown() override {
    DialogSeamReset();
    RpDeleteAll();
    SetSimulationRunning(SIMRUN_STOP);
  }
  // A route point of type 32 at (5, 5) acting in direction 1 on every train with the action word.
  void Place(uint32_t action) {
    ASSERT_EQ(RpReplaceAt(5, 5, 0, 32, 1, 0), 0);
    const uint32_t lengths[4] = {0, 0, 0, 0};
    ASSERT_EQ(RpSetLists(5, 5, 0, lengths, action, -2, 4, 3, 2, 0, nullptr), 0);
  }
};
}  // namespace

TEST_F(RpQuestion, AnswersByTheActionAndTheTrain) {
  // action: the route point's action word; vehicles, attribute5: the train; result: what the lists
  // gave; press: the button (0 closes it otherwise); want: the result taken.
  struct {
    uint32_t action;
    int vehicles;
    uint32_t attribute5;
    int result;
    uint32_t press;
    int offered;
    uint32_t focus;
    int want;
  } cases[] = {
      // A split, allowed: the third button acts fully, the second changes the line only.
      {0x240, 3, 0, 0x241, 122, 1, 122, 0x241},
      {0x241, 3, 0, 0x241, 121, 1, 122, 0x301},
      {0x41, 2, 0, 0x41, 120, 1, 122, 0},
      {0x41, 2, 0, 0, 121, 1, 120, 0x101},
      // A split refused: one vehicle, or the TP data keep the train together.
      {0x40, 1, 0, 0x41, 121, 0, 121, 0x41},
      {0x41, 4, 0x4, 0x41, 121, 0, 121, 0x41},
      {0x41, 4, 0x4, 0, 0, 0, 120, 0},
      // A wait to be joined is always offered.
      {0x80, 1, 0x4, 0x81, 122, 1, 122, 0x81},
      {0x81, 1, 0, 0x81, 121, 1, 122, 0x101},
      // A turn or a line change alone: the second button acts with the whole action word.
      {0x02, 2, 0, 0x03, 121, 0, 121, 0x03},
      {0x101, 2, 0, 0x101, 120, 0, 121, 0},
      // Stop asking, keep the head mark only, or close: the evaluated result stays.
      {0x41, 2, 0, 0x41, 123, 1, 122, 0x41},
      {0x41, 2, 0, 0, 124, 1, 120, 0},
      {0x81, 2, 0, 0x81, 0, 1, 122, 0x81},
      // Stop the simulation.
      {0x81, 2, 0, 0x81, 125, 1, 122, 65535},
  };
  for (auto& c : cases) {
    Place(c.action);
    TrainRecord t = {};
    t.vehicleCount = c.vehicles;
    t.tpAttribute5 = c.attribute5;
    t.flags = TRAIN_SELECTED;
    Seen seen = {c.press, 0, u"", u"", -1, 0};
    DialogSeamSetUser(User, &seen);
    SetSimulationRunning(SIMRUN_START);
    int got = AskRpDecision(&t, FindRpAt(5, 5, 0), c.result);
    SCOPED_TRACE(testing::Message() << "action " << c.action << " press " << c.press);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(seen.templateId, 90u);
    EXPECT_EQ(seen.title, Text(15640));
    EXPECT_EQ(seen.third, Text(c.action & 0x80 ? 15524 : 15523));
    EXPECT_EQ(seen.thirdEnabled, c.offered);
    EXPECT_EQ(seen.focus, c.focus);
    EXPECT_EQ(IsSimulationRunning(), c.press == 125 ? 0 : 1);
  }
}

TEST_F(RpQuestion, OnlyTrainsSteeredByHandAreAsked) {
  Place(0x81);
  TrainRecord t = {};
  t.secondLine = 7;
  t.vehicleCount = 2;
  uint32_t line;
  int32_t v[4];
  Seen seen = {120, 0, u"", u"", -1, 0};
  DialogSeamSetUser(User, &seen);
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0x81);
  EXPECT_EQ(DialogSeamRunCount(), 0);
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 2, &line, v), 0);  // a direction it does not act in
  t.flags = TRAIN_SELECTED;
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 2, &line, v), 0);
  EXPECT_EQ(DialogSeamRunCount(), 0);
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0);  // asked: pass
  EXPECT_EQ(DialogSeamRunCount(), 1);
  // A passing one-shot flag still asks, with the pass focused.
  uint32_t lengths[4] = {0, 0, 0, 0};
  ASSERT_EQ(RpSetLists(5, 5, 0, lengths, 0x81, -2, 4, 3, 2, RP_PASS_NEXT, nullptr), 0);
  seen.press = 122;
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0x81);
  EXPECT_EQ(seen.focus, 120u);
}

// An edit window on another level is moved to the route point's level for the question and goes
// back afterwards only with the follow option word's keep-level bit.
TEST_F(RpQuestion, TheFollowOptionsDecideWhetherTheWindowGoesBackToItsLevel) {
  Place(0x81);
  const uint32_t saved = GetFollowOptions();
  for (uint32_t options : {0u, FOLLOW_SHOW_TEXTS | FOLLOW_SMOOTH, FOLLOW_KEEP_LEVEL, 7u}) {
    SCOPED_TRACE(options);
    ResetEditWindows();
    EditViewSlot* s = GetEditSlot(1);
    s->window = (void*)1;
    s->viewMode = VIEW_SYMBOLS;
    s->zoom = 1;
    s->cellsWide = 20, s->cellsHigh = 30;
    s->originX = 0, s->originY = 0, s->farX = 20, s->farY = 30;
    s->cursorX = 3, s->cursorY = 4, s->cursorLevel = -2;
    EditViews.active = 1;
    SetFollowOptions(options);
    TrainRecord t = {};
    t.vehicleCount = 2;
    t.flags = TRAIN_SELECTED;
    Seen seen = {120, 0, u"", u"", -1, 0};
    DialogSeamSetUser(User, &seen);
    EXPECT_EQ(AskRpDecision(&t, FindRpAt(5, 5, 0), 0x81), 0);
    EXPECT_EQ(seen.templateId, 90u);
    EXPECT_EQ(s->cursorLevel, (options & FOLLOW_KEEP_LEVEL) ? -2 : 0);
  }
  SetFollowOptions(saved);
  ResetEditWindows();
  EditViews.active = -1;
}
