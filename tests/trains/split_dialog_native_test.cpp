// The split question (dialog 91) through the native dialog seam: a train followed with the full
// mark (or split with the mode set) is split at a route point, the dialog shows the old and the
// parts' sub-numbers with the button of the part that kept the old number focused, and each
// answer decides which part is followed on (with the full mark kept) or that none is. A split by
// hand (dialog 92) renames the following window at once.
#include <gtest/gtest.h>
#include <string>
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "app/titles.h"
#include "core/langtext.h"
#include "model/grid.h"
#include "tests/app/dialog_test_util.h"
#include "trains/headless_run.h"
#include "trains/train_dialogs.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"

using namespace headless;

namespace {
struct Seen {
  uint32_t press;
  uint32_t templateId;
  std::u16string title, question, front, rear, neither;
  uint32_t focus;
};

void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Seen* s = (Seen*)context;
  s->templateId = templateId;
  auto text = [&](uint32_t id) {
    const char16_t* t = DialogSeamText(dlg, id);
    return std::u16string(t ? t : u"");
  };
  const char16_t* t = DialogSeamTitle(dlg);
  s->title = t ? t : u"";
  s->question = text(190);
  s->front = text(120);
  s->rear = text(121);
  s->neither = text(122);
  s->focus = DialogSeamFocus(dlg);
  if (s->press) DialogSeamPress(dlg, s->press);
}

struct SplitQuestion : ::testing::Test {
  void SetUp() override {
    ResetNetwork();
    DialogSeamReset();
    for (int x = 5; x <= 55; x++) ASSERT_TRUE(SetCell(x, 30, 0, TRACK_WE));
  }
  void TearDown() override {
    DialogSeamReset();
    ResetNetwork();
  }
};

// Four vehicles of a cell each, heading east with the head at x 24.
TrainRecord* FourVehicles(uint32_t sub) {
  TrainSpec s;
  s.subNumber = sub;
  s.cells = {{24, 30}, {23, 30}, {22, 30}, {21, 30}};
  s.vehicles = 4;
  return PlaceTrain(s);
}

std::u16string Formatted(uint32_t id, uint32_t value) {
  std::u16string f = GetLangText(id);
  size_t at = f.find(u"%u");
  std::string v = std::to_string(value);
  return at == std::u16string::npos ? f : f.replace(at, 2, std::u16string(v.begin(), v.end()));
}
}  // namespace

TEST_F(SplitQuestion, TheAnswerChoosesThePartFollowedOn) {
  REQUIRE_LANGUAGE();
  struct Case {
    uint32_t command;  // 0x08: the rear part keeps the old number
    int mark, mode;
    uint32_t press;  // 0: the dialog is closed otherwise
    int asked;
    uint32_t focus, followed;  // the sub-number followed on, 0 none
  } cases[] = {
      {0x40, 2, 0, 120, 1, 120, 5},          {0x40, 2, 0, 121, 1, 120, 999},
      {0x40, 2, 0, 122, 1, 120, 0},          {0x40, 2, 0, 0, 1, 120, 5},
      {0x40 | 0x08, 2, 0, 0, 1, 121, 5},     {0x40 | 0x08, 2, 0, 120, 1, 121, 999},
      {0x40 | 0x08, 1, 106, 121, 1, 121, 5}, {0x40, 1, 0, 121, 0, 0, 5},
  };
  for (const Case& k : cases) {
    ResetNetwork();
    DialogSeamReset();
    for (int x = 5; x <= 55; x++) ASSERT_TRUE(SetCell(x, 30, 0, TRACK_WE));
    TrainRecord* t = FourVehicles(5);
    ASSERT_NE(t, nullptr);
    SetSelectedTrain(t, k.mark, -1);
    Seen seen = {k.press, 0, u"", u"", u"", u"", u"", 0};
    DialogSeamSetUser(User, &seen);
    ASSERT_EQ(RouteTrainAtPoint(t, k.command, 0, k.mode, 0, nullptr, 2), 0) << k.command;
    std::string what = std::to_string(k.command) + " press " + std::to_string(k.press);
    ASSERT_EQ(DialogSeamRunCount(), k.asked) << what;
    TrainRecord* followed = GetSelectedTrain();
    EXPECT_EQ(followed ? followed->subNumber : 0u, k.followed) << what;
    if (followed) EXPECT_EQ(GetSelectedTrainMark(), k.mark) << what;
    if (!k.asked) continue;
    uint32_t front = k.command & 0x08 ? 999 : 5, rear = k.command & 0x08 ? 5 : 999;
    EXPECT_EQ(seen.templateId, 91u);
    EXPECT_EQ(seen.title, std::u16string(GetLangText(LANG_ID(19565))));
    EXPECT_EQ(seen.question, Formatted(LANG_ID(19566), 5)) << what;
    EXPECT_EQ(seen.front, Formatted(LANG_ID(19567), front)) << what;
    EXPECT_EQ(seen.rear, Formatted(LANG_ID(19568), rear)) << what;
    EXPECT_EQ(seen.neither, std::u16string(GetLangText(LANG_ID(19569))));
    EXPECT_EQ(seen.focus, k.focus) << what;
    EXPECT_EQ(CheckTrainCells(0, 25, 60, 35, 0), "") << what;
  }
}

// A fresh network with one straight track, edit window 1 showing it, and train 5 of four
// vehicles standing on it (null when it could not be made).
static TrainRecord* TrainInAWindow() {
  ResetNetwork();
  DialogSeamReset();
  ResetEditWindows();
  for (int x = 5; x <= 55; x++)
    if (!SetCell(x, 30, 0, TRACK_WE)) return nullptr;
  EditViewSlot* w = GetEditSlot(0);
  w->window = (void*)1;
  w->viewMode = VIEW_SYMBOLS;
  w->zoom = 1;
  w->cellsWide = 100, w->cellsHigh = 60;
  w->farX = 100, w->farY = 60;
  return FourVehicles(5);
}

// An edit window that follows the train goes on following the part chosen: the next idle step
// names that part in the window's title. When neither part is chosen the following ends and the
// title names no train any more.
TEST_F(SplitQuestion, TheFollowingWindowNamesThePartFollowedOn) {
  REQUIRE_LANGUAGE();
  struct Case {
    uint32_t press;
    int followMode;           // after the split
    const char16_t* inTitle;  // the title holds it (null: names no train)
  } cases[] = {{120, 1, u"/999. "}, {121, 1, u"/5. "}, {122, 0, nullptr}};
  for (const Case& k : cases) {
    std::string what = "press " + std::to_string(k.press);
    TrainRecord* t = TrainInAWindow();
    ASSERT_NE(t, nullptr) << what;
    SetSelectedTrain(t, 2, 0);
    SetFollowMode(1);
    FollowSelectedTrain();
    ASSERT_NE(std::u16string(GetAppliedTitle(TITLE_EDIT, 0)).find(u"/5. "), std::u16string::npos);
    Seen seen = {k.press, 0, u"", u"", u"", u"", u"", 0};
    DialogSeamSetUser(User, &seen);
    // The rear part keeps the old number: the front part (button 120) is the new one, 999.
    ASSERT_EQ(RouteTrainAtPoint(t, 0x40 | 0x08, 0, 0, 0, nullptr, 2), 0) << what;
    EXPECT_EQ(GetFollowMode(), k.followMode) << what;
    FollowSelectedTrain();  // the next idle step
    std::u16string title = GetAppliedTitle(TITLE_EDIT, 0);
    if (k.inTitle) {
      EXPECT_NE(title.find(k.inTitle), std::u16string::npos) << what;
    } else {
      EXPECT_EQ(title.find(u"/5. "), std::u16string::npos) << what;
      EXPECT_EQ(title.find(u"/999. "), std::u16string::npos) << what;
    }
    SetFollowMode(0);
    ResetEditWindows();
  }
}

// A split by hand (dialog 92, then the question) with the simulation stopped: the window that
// follows the train names the part chosen as soon as the split is done, without an idle step, also
// while the following is paused (as any key or click in the window leaves it, which only a running
// simulation resumes). The following stays as it was.
namespace {
void SplitByHandUser(WrapWindow dlg, uint32_t templateId, void* context) {
  uint32_t press = *(uint32_t*)context;
  if (templateId == 92) {
    DialogSeamType(dlg, 140, u"2");  // behind the second vehicle
    DialogSeamPress(dlg, 1);
  } else if (templateId == 91) {
    DialogSeamPress(dlg, press);
  }
}
}  // namespace

TEST_F(SplitQuestion, AManualSplitNamesThePartFollowedInTheTitleAtOnce) {
  REQUIRE_LANGUAGE();
  struct Case {
    int followMode;  // 1 following, 2 paused
    uint32_t press;  // 120 the front part, 121 the rear part
    const char16_t* inTitle;
    const char16_t* notInTitle;
  } cases[] = {{2, 120, u"/999. ", u"/5. "},
               {2, 121, u"/5. ", u"/999. "},
               {1, 120, u"/999. ", u"/5. "},
               {1, 121, u"/5. ", u"/999. "}};
  for (const Case& k : cases) {
    std::string what =
        "follow mode " + std::to_string(k.followMode) + " press " + std::to_string(k.press);
    SetSimulationRunning(SIMRUN_STOP);
    TrainRecord* t = TrainInAWindow();
    ASSERT_NE(t, nullptr) << what;
    SetSelectedTrain(t, 1, 0);
    SetFollowMode(1);
    FollowSelectedTrain();
    ASSERT_NE(std::u16string(GetAppliedTitle(TITLE_EDIT, 0)).find(u"/5. "), std::u16string::npos);
    SetFollowMode(k.followMode);
    uint32_t press = k.press;
    DialogSeamSetUser(SplitByHandUser, &press);
    EXPECT_EQ(SplitTrainDialog(t), 0) << what;
    ASSERT_EQ(DialogSeamRunCount(), 2) << what;
    ASSERT_EQ(GetTrainCount(), 2) << what;
    EXPECT_FALSE(IsSimulationRunning()) << what;
    EXPECT_EQ(GetFollowMode(), k.followMode) << what;
    std::u16string title = GetAppliedTitle(TITLE_EDIT, 0);
    EXPECT_NE(title.find(k.inTitle), std::u16string::npos) << what;
    EXPECT_EQ(title.find(k.notInTitle), std::u16string::npos) << what;
    SetFollowMode(0);
    ResetEditWindows();
  }
}
