// The clock and simulation forms through the native dialog seam: what each shows, each refused
// field with its message and the focus on the form opened again, what an accepted form changes
// (the speed level and tick delay as each is accepted, the loop mode, the cell scale with the time
// base and the trains' time steps, the grid, the simulated time with the weekday held over
// midnight, the stop time and its field), the weekday fields stepping through the days, and the
// menu commands, status panes and the stop-time question that open the forms (a new network
// opens the simulation parameters: tests/app/netcmd_native_test.cpp).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../resources/clock_dialogs.h"
#include "../resources/menus.h"
#include "app/commands.h"
#include "app/daytime_entry.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "app/input.h"
#include "core/langtext.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/clock_texts.h"
#include "trains/headless_run.h"
#include "trains/sim_clock.h"
#include "trains/train_services.h"
#include "views/surface_native.h"
#include "views/view_services.h"

namespace {

// One opening of a form: what the user types (control, text) and clicks, then the button.
struct Opening {
  std::vector<std::pair<uint32_t, std::u16string>> typed;
  std::vector<uint32_t> clicked;
  uint32_t button = DLGID_OK;
  // seen on this opening
  uint32_t templateId = 0, focus = 0;
  std::u16string title;
  std::vector<std::u16string> shown;  // fields 140..146 ("(none)" where the form has none)
  int checked = -1;                   // box 470
};

struct Script {
  std::vector<Opening> openings;
  size_t at = 0;
};
Script S;

void User(WrapWindow dlg, uint32_t templateId, void*) {
  if (S.at >= S.openings.size()) return;  // Cancel
  Opening& o = S.openings[S.at++];
  o.templateId = templateId;
  o.focus = DialogSeamFocus(dlg);
  o.title = DialogSeamTitle(dlg) ? DialogSeamTitle(dlg) : u"";
  for (uint32_t id = 140; id <= 146; id++) {
    const char16_t* t = DialogSeamText(dlg, id);
    o.shown.push_back(t ? t : u"(none)");
  }
  o.checked = DialogSeamChecked(dlg, 470);
  for (auto& [id, text] : o.typed) DialogSeamType(dlg, id, text.c_str());
  for (uint32_t id : o.clicked) DialogSeamClick(dlg, id);
  DialogSeamPress(dlg, o.button);
}

Opening Typing(std::vector<std::pair<uint32_t, std::u16string>> typed, uint32_t button = DLGID_OK) {
  Opening o;
  o.typed = std::move(typed);
  o.button = button;
  return o;
}
Opening Press(uint32_t button) { return Typing({}, button); }

std::u16string Text(uint32_t id) { return GetLangText(id); }

struct ClockForms : ::testing::Test {
  DocumentState saved;
  NativeSurface surface;
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    saved = DocState;
    headless::ResetNetwork();
    ResetEditWindows();
    DocumentState& d = DocState;
    d.tickDelay = 4500;
    d.stopHour = d.stopMinute = 255, d.stopWeekday = 0, d.stopRepeat = 0;
    d.weekdayFixed = 0;
    static const uint32_t params[6] = {0, 0, 64, 64, 16, 16};
    for (int i = 0; i < 6; i++) d.params[i] = params[i];
    d.simulationSwitch = 0;
    SetSimulationRunning(SIMRUN_STOP);
    ClearNetModified();
    S = Script{};
    DialogSeamReset();
    DialogSeamSetUser(User, nullptr);
    MsgSeamReset();
    NativeSurfaceInit(&surface, 800, 80, 0x123456);
    StatusTestSurface = &surface;
  }
  void TearDown() override {
    StatusTestSurface = nullptr;
    NativeSurfaceFree(&surface);
    DialogSeamReset();
    MsgSeamReset();
    SetSimulationRunning(SIMRUN_STOP);
    headless::ResetNetwork();
    DocState = saved;
  }
  // Runs the form with a first opening and, when it is refused, a second one that is cancelled;
  // the message shown (number, text) and the second opening's focus are checked by the caller.
  void RunRefused(void (*form)(), Opening first) {
    S = Script{};
    MsgSeamReset();
    S.openings = {std::move(first), Press(DLGID_CANCEL)};
    form();
  }
  // The stop-time field's text as last drawn.
  std::u16string StopFieldText() {
    int top = 0, width = 0;
    int left = GetStatusPaneRect(27, &top, &width, nullptr);
    std::u16string found;
    for (int i = 0; i < surface.textCount; i++)
      if (surface.texts[i].x == left && surface.texts[i].y == top) found = surface.texts[i].text;
    return found;
  }
};

struct Refusal {
  const char* what;
  std::vector<std::pair<uint32_t, std::u16string>> typed;
  uint32_t number, textId, focus;
};

void ExpectRefused(const Refusal& c) {
  ASSERT_EQ(S.at, 2u) << "not opened again";
  EXPECT_EQ(S.openings[1].focus, c.focus);
  for (auto& [id, text] : c.typed)
    EXPECT_EQ(S.openings[1].shown[id - 140], text) << "the field keeps what was typed";
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MsgSeamLastCall()->helpTopic, 50000 + c.number);
  // the weekday's message quotes the word after its text
  EXPECT_EQ(std::u16string(MsgSeamLastCall()->text).substr(0, Text(c.textId).size()),
            Text(c.textId));
}

}  // namespace

// ---- the clock settings ----------------------------------------------------------------------------

TEST_F(ClockForms, ClockSettingsShowTheSpeedTheDelayAndTheTimerBox) {
  DocState.speedLevel = 7;
  DocState.tickDelay = 4500;
  DocState.loopMode = 1;
  S.openings = {Press(DLGID_CANCEL)};
  EditClockSettings();
  ASSERT_EQ(S.at, 1u);
  const Opening& o = S.openings[0];
  EXPECT_EQ(o.templateId, (uint32_t)IDD_CLOCK_SETTINGS);
  EXPECT_EQ(o.title, Text(18470));
  EXPECT_EQ(o.shown[0], u" 7");
  EXPECT_EQ(o.shown[1], u"4500");
  EXPECT_EQ(o.checked, 0);   // loop mode on: the timer does not clock the simulation
  EXPECT_EQ(o.focus, 140u);  // the first field, as the dialog's first stop
  EXPECT_EQ(DialogSeamLastTemplate(), (uint32_t)IDD_CLOCK_SETTINGS);
}

TEST_F(ClockForms, ClockSettingsRefuseBadFieldsAndKeepWhatWasAcceptedBefore) {
  const Refusal cases[] = {
      {"speed no number", {{140, u"x"}}, 331, 8006, 140},
      {"speed empty", {{140, u""}}, 331, 8006, 140},
      {"speed 0", {{140, u"0"}}, 332, 18052, 140},
      {"speed 21", {{140, u"21"}}, 332, 18052, 140},
      // 4294967295 read as a signed level would be -1, one level up
      {"speed 2^32-1", {{140, u"4294967295"}}, 332, 18052, 140},
      // too long for 32 bits: would wrap to 12
      {"speed 2^32+12", {{140, u"4294967308"}}, 332, 18052, 140},
      {"delay no number", {{140, u"12"}, {141, u"-"}}, 333, 8006, 141},
      {"delay 0", {{140, u"12"}, {141, u"0"}}, 334, 18005, 141},
      {"delay 5001", {{140, u"12"}, {141, u"5001"}}, 334, 18005, 141},
      // as a signed value -1, which restores the default delay
      {"delay 2^32-1", {{140, u"12"}, {141, u"4294967295"}}, 334, 18005, 141},
      {"delay 2^32+250", {{140, u"12"}, {141, u"4294967546"}}, 334, 18005, 141},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    DocState.speedLevel = 7;
    DocState.tickDelay = 100;
    DocState.loopMode = 0;
    Opening first = Typing(c.typed);
    first.clicked = {470};  // the loop mode is taken over only with OK
    RunRefused(EditClockSettings, first);
    ExpectRefused(c);
    // a good speed level before a bad delay stays set
    EXPECT_EQ(DocState.speedLevel, c.focus == 141 ? 12 : 7);
    EXPECT_EQ(DocState.tickDelay, 100);
    EXPECT_EQ(DocState.loopMode, 0u);
  }
}

TEST_F(ClockForms, ClockSettingsTakeTheSpeedTheDelayAndTheLoopMode) {
  DocState.loopMode = 0;
  ClockDrawn.count = 0;
  S.openings = {Typing({{140, u" 12"}, {141, u"250"}})};
  S.openings[0].clicked = {470};  // cleared: the program's own loop clocks the simulation
  EditClockSettings();
  EXPECT_EQ(S.at, 1u);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(DocState.speedLevel, 12);
  EXPECT_EQ(DocState.tickDelay, 250);
  EXPECT_EQ(DocState.loopMode, 1u);
  EXPECT_GT(ClockDrawn.count, 0);  // the clock shows the new level
  S = Script{};
  S.openings = {Press(DLGID_OK)};
  S.openings[0].clicked = {470};
  EditClockSettings();
  EXPECT_EQ(S.openings[0].shown[0], u"12");
  EXPECT_EQ(S.openings[0].checked, 0);
  EXPECT_EQ(DocState.loopMode, 0u);
}

// ---- the cell scale and the grid ---------------------------------------------------------------------

TEST_F(ClockForms, SimulationParametersShowTheScaleTheGridAndItsSwitch) {
  SetSimulationScale(32);
  const uint32_t params[6] = {100, 20000, 64, 64, 16, 8};
  for (int i = 0; i < 6; i++) DocState.params[i] = params[i];
  DocState.simulationSwitch = 1;
  S.openings = {Press(DLGID_CANCEL)};
  EditSimulationParameters();
  ASSERT_EQ(S.at, 1u);
  const Opening& o = S.openings[0];
  EXPECT_EQ(o.templateId, (uint32_t)IDD_SIMULATION_PARAMETERS);
  EXPECT_EQ(o.title, Text(18479));
  EXPECT_EQ(o.shown, (std::vector<std::u16string>{u"32", u"  100", u"20000", u" 64", u" 64", u" 16",
                                                  u"  8"}));
  EXPECT_EQ(o.checked, 1);
  EXPECT_EQ(DocState.scale, 32u);
  EXPECT_FALSE(IsNetModified());
}

TEST_F(ClockForms, SimulationParametersRefuseBadFields) {
  const Refusal cases[] = {
      {"scale 1", {{140, u"1"}}, 339, 18053, 140},
      {"scale 91", {{140, u"91"}}, 339, 18053, 140},
      // too long for 32 bits: would wrap to 64
      {"scale 2^32+64", {{140, u"4294967360"}}, 339, 18053, 140},
      {"scale empty", {{140, u""}}, 338, 8006, 140},
      {"origin y no number, scale bad too", {{140, u"1"}, {142, u"y"}}, 338, 8006, 142},
      {"origin x 32768", {{141, u"32768"}}, 336, 18009, 141},
      {"origin y 40000", {{142, u"40000"}}, 336, 18009, 142},
      {"both origins", {{141, u"32768"}, {142, u"32768"}}, 336, 18009, 141},
      {"origin x 2^32", {{141, u"4294967296"}}, 336, 18009, 141},
      {"major x 1", {{143, u"1"}}, 337, 18054, 143},
      {"major y 513", {{144, u"513"}}, 337, 18054, 144},
      {"minor x 0 and minor y 600", {{145, u"0"}, {146, u"600"}}, 337, 18054, 145},
      {"minor y 2^32+16", {{146, u"4294967312"}}, 337, 18054, 146},
      {"minor y no number", {{146, u"-4"}}, 338, 8006, 146},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    RunRefused(EditSimulationParameters, Typing(c.typed));
    ExpectRefused(c);
    EXPECT_EQ(DocState.scale, SIM_SCALE_DEFAULT);
    EXPECT_EQ(DocState.params[0], 0u);
    EXPECT_EQ(DocState.params[5], 16u);
    EXPECT_FALSE(IsNetModified());
  }
}

TEST_F(ClockForms, AChangedScaleSetsTheTimeBaseAndTheTrainsTimeSteps) {
  ASSERT_TRUE(headless::BuildLoop(100, 100, 120, 110, 0) == 0);
  TrainRecord* t =
      headless::PlaceTrain(headless::TrainOnLoop(headless::LoopCells(100, 100, 120, 110), 3, 2));
  ASSERT_NE(t, nullptr);
  t->speed = 40000;
  t->timeStep = DocState.timeBase / 40000;
  const struct {
    const char* what;
    std::u16string scale;
    uint32_t expected;
    bool modified;
  } cases[] = {
      {"unchanged", u"64", 64, false},
      {"2, the lowest", u" 2", 2, true},
      {"90, the highest", u"90", 90, true},
      {"back to 64", u"64", 64, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearNetModified();
    S = Script{};
    S.openings = {Typing({{140, c.scale}, {141, u"10"}, {145, u"4"}})};
    EditSimulationParameters();
    EXPECT_EQ(MsgSeamCallCount(), 0);
    EXPECT_EQ(DocState.scale, c.expected);
    EXPECT_EQ(DocState.timeBase, 450000000u / c.expected);
    EXPECT_EQ(t->timeStep, 450000000u / c.expected / 40000u);
    EXPECT_EQ(IsNetModified(), c.modified);
    EXPECT_EQ(DocState.params[0], 10u);
    EXPECT_EQ(DocState.params[4], 4u);
  }
}

TEST_F(ClockForms, TheGridSwitchAndValuesAreStoredAndTheViewsRepainted) {
  ResetEditWindows();
  EditViewSlot* w = GetEditSlot(0);
  w->window = (void*)1;
  w->viewMode = VIEW_SYMBOLS;
  w->zoom = 1;
  w->pixelWidth = 640, w->pixelHeight = 480;
  const struct {
    int before;
    bool click;
    int after;
    bool repainted;
  } cases[] = {
      {0, false, 0, false},  // hidden and left hidden: nothing to repaint
      {0, true, 1, true},
      {1, false, 1, true},  // shown: its values may have changed
      {1, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before * 2 + c.click);
    DocState.simulationSwitch = c.before;
    w->ready = 1;  // an invalidated window is not ready until painted (it has no buffer here)
    S = Script{};
    S.openings = {Typing({{141, u"7"}, {142, u"32767"}, {143, u"512"}, {144, u"2"}})};
    if (c.click) S.openings[0].clicked = {470};
    EditSimulationParameters();
    EXPECT_EQ(DocState.simulationSwitch, c.after);
    EXPECT_EQ(w->ready == 0, c.repainted);
    EXPECT_EQ(DocState.params[0], 7u);
    EXPECT_EQ(DocState.params[1], 32767u);
    EXPECT_EQ(DocState.params[2], 512u);
    EXPECT_EQ(DocState.params[3], 2u);
    EXPECT_FALSE(IsNetModified());  // the scale stayed
  }
  ResetEditWindows();
}

// ---- the simulated day and time ----------------------------------------------------------------------

TEST_F(ClockForms, SimulatedTimeRefusesBadFields) {
  const Refusal cases[] = {
      {"hour no number", {{140, u"x"}}, 341, 8006, 140},
      {"hour 25", {{140, u"25"}}, 342, 18012, 140},
      {"minute empty", {{141, u""}}, 343, 8006, 141},
      {"minute 60", {{141, u"60"}}, 344, 18011, 141},
      {"24 with minutes", {{140, u"24"}, {141, u"01"}}, 345, 18013, 141},
      {"second 60", {{142, u"60"}}, 348, 18042, 142},
      {"weekday unknown", {{143, u"Xyz"}}, 819, 21083, 143},
      {"weekday empty", {{143, u""}}, 819, 21083, 143},
  };
  DocState.weekday = 3, DocState.hour = 10, DocState.minute = 20, DocState.second = 30;
  DocState.tick = 17;
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    RunRefused(EditSimulationTime, Typing(c.typed));
    ExpectRefused(c);
    EXPECT_EQ(DocState.hour, 10);
    EXPECT_EQ(DocState.weekday, 3);
    EXPECT_EQ(DocState.tick, 17);
  }
}

TEST_F(ClockForms, SimulatedTimeSetsTheClockAndHoldsTheWeekdayOverMidnight) {
  DocState.weekday = 2, DocState.hour = 8, DocState.minute = 5, DocState.second = 9;
  DocState.tick = 31;
  DocState.weekdayFixed = 0;
  ClockDrawn.count = 0;
  S.openings = {Typing({{140, u"23"}, {141, u"59"}, {142, u"59"}, {143, u"fri"}})};
  S.openings[0].clicked = {470};
  EditSimulationTime();
  ASSERT_EQ(S.at, 1u);
  const Opening& o = S.openings[0];
  EXPECT_EQ(o.templateId, (uint32_t)IDD_SIMULATION_TIME);
  EXPECT_EQ(o.title, Text(18473));
  EXPECT_EQ(o.shown[0], u" 8");
  EXPECT_EQ(o.shown[1], u"05");
  EXPECT_EQ(o.shown[2], u"09");
  EXPECT_EQ(o.shown[3], Text(17022));
  EXPECT_EQ(o.checked, 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(DocState.weekday, 5);
  EXPECT_EQ(DocState.hour, 23);
  EXPECT_EQ(DocState.minute, 59);
  EXPECT_EQ(DocState.second, 59);
  EXPECT_EQ(DocState.tick, 0);
  EXPECT_EQ(DocState.weekdayFixed, 1);
  EXPECT_GT(ClockDrawn.count, 0);
  EXPECT_NE(std::u16string(ClockDrawn.window).find(u"23:59:59"), std::u16string::npos);
  // one simulated second on: midnight, and the weekday stays Friday
  for (int i = 0; i < 50; i++) AdvanceClock();
  EXPECT_EQ(DocState.hour, 0);
  EXPECT_EQ(DocState.minute, 0);
  EXPECT_EQ(DocState.weekday, 5);
  // without the box the next midnight brings Saturday
  S = Script{};
  S.openings = {Typing({{140, u"23"}, {141, u"59"}, {142, u"59"}})};
  S.openings[0].clicked = {470};
  EditSimulationTime();
  EXPECT_EQ(S.openings[0].checked, 1);
  EXPECT_EQ(S.openings[0].shown[3], Text(17025));
  EXPECT_EQ(DocState.weekdayFixed, 0);
  for (int i = 0; i < 50; i++) AdvanceClock();
  EXPECT_EQ(DocState.weekday, 6);
}

// The weekday fields step through the days with the arrow and page keys, wrapping round the week.
TEST_F(ClockForms, WeekdayFieldsStepThroughTheDays) {
  struct Step {
    void (*form)();
    uint32_t field;
  };
  const Step forms[] = {{EditSimulationTime, 143}, {EditStopTime, 142}};
  DocState.weekday = 7;
  DocState.stopHour = 6, DocState.stopMinute = 0, DocState.stopWeekday = 0;
  for (const Step& f : forms) {
    SCOPED_TRACE(f.field);
    static uint32_t field;
    static std::vector<std::u16string> seen;
    field = f.field;
    seen.clear();
    DialogSeamSetUser(
        [](WrapWindow dlg, uint32_t, void*) {
          DialogSeamSetFocus(dlg, field, 0);
          for (uint32_t key : {KEY_UP, KEY_UP, KEY_PAGE_DOWN, KEY_DOWN}) {
            EXPECT_EQ(DialogSeamSend(dlg, DLGMSG_STEP, key, 0), 1);
            seen.push_back(DialogSeamText(dlg, field));
          }
          DialogSeamPress(dlg, DLGID_CANCEL);
        },
        nullptr);
    f.form();
    // from Sunday, and from the stop time's empty field (every day), up to Monday first
    const std::vector<uint32_t> days = {1, 2, 7, 6};
    ASSERT_EQ(seen.size(), days.size());
    for (size_t i = 0; i < days.size(); i++) EXPECT_EQ(seen[i], Text(17020 + days[i])) << i;
  }
}

// ---- the stop time ---------------------------------------------------------------------------------

TEST_F(ClockForms, StopTimeShowsItsFields) {
  const struct {
    const char* what;
    int hour, minute, weekday;
    uint32_t repeat;
    std::vector<std::u16string> shown;
  } cases[] = {
      {"none set", 255, 255, 3, 4, {u"", u"", u"", u""}},
      {"every day, no count", 7, 5, 0, 0, {u" 7", u"05", u"", u""}},
      {"Wednesday, three passes", 18, 30, 3, 3, {u"18", u"30", Text(17023), u"  3"}},
      // a weekday outside 0..7 from an old or damaged file
      {"weekday 9", 6, 0, 9, 1234, {u" 6", u"00", u"?", u"1234"}},
      {"weekday -1", 6, 0, -1, 0, {u" 6", u"00", u"?", u""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocState.stopHour = c.hour, DocState.stopMinute = c.minute;
    DocState.stopWeekday = c.weekday, DocState.stopRepeat = c.repeat;
    S = Script{};
    S.openings = {Press(DLGID_CANCEL)};
    EditStopTime();
    ASSERT_EQ(S.at, 1u);
    EXPECT_EQ(S.openings[0].templateId, (uint32_t)IDD_STOP_TIME);
    EXPECT_EQ(S.openings[0].title, Text(18490));
    std::vector<std::u16string> four(S.openings[0].shown.begin(), S.openings[0].shown.begin() + 4);
    EXPECT_EQ(four, c.shown);
    EXPECT_EQ(DocState.stopWeekday, c.weekday);  // Cancel changes nothing
  }
}

TEST_F(ClockForms, StopTimeRefusesBadFields) {
  const Refusal cases[] = {
      {"hour 25", {{140, u"25"}, {141, u"0"}}, 342, 18012, 140},
      {"minute empty", {{140, u"6"}, {141, u""}}, 343, 8006, 141},
      {"minute 60", {{140, u"6"}, {141, u"60"}}, 344, 18011, 141},
      {"24 with minutes", {{140, u"24"}, {141, u"10"}}, 345, 18013, 141},
      {"weekday unknown", {{140, u"6"}, {141, u"0"}, {142, u"Xyz"}}, 819, 21083, 142},
      // the "?" of a damaged weekday is no weekday: the user must type one
      {"weekday left as ?", {{140, u"6"}, {141, u"0"}}, 819, 21083, 142},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    DocState.stopHour = 9, DocState.stopMinute = 15, DocState.stopWeekday = 12;
    DocState.stopRepeat = 2;
    RunRefused(EditStopTime, Typing(c.typed));
    ExpectRefused(c);
    EXPECT_EQ(DocState.stopHour, 9);
    EXPECT_EQ(DocState.stopWeekday, 12);
    EXPECT_EQ(DocState.stopRepeat, 2u);
  }
}

TEST_F(ClockForms, StopTimeStoresWhatWasTypedAndAlwaysRedrawsItsField) {
  const struct {
    const char* what;
    std::vector<std::pair<uint32_t, std::u16string>> typed;
    int hour, minute, weekday;
    uint32_t repeat;
  } cases[] = {
      // an empty hour clears the stop time whatever the other fields hold
      {"empty hour", {{140, u""}, {141, u"30"}, {142, u"Tue"}, {143, u"5"}}, 255, 255, 9, 7},
      {"hour no number", {{140, u"-"}, {141, u"30"}}, 255, 255, 9, 7},
      {"empty weekday: every day", {{140, u"6"}, {141, u"7"}, {142, u""}, {143, u""}}, 6, 7, 0, 0},
      {"typed weekday replaces the damaged one",
       {{140, u"23"}, {141, u"59"}, {142, u"wed"}},
       23,
       59,
       3,
       7},
      {"repeat count", {{140, u"6"}, {141, u"0"}, {142, u"Sun"}, {143, u" 12 "}}, 6, 0, 7, 12},
      {"repeat no number", {{140, u"6"}, {141, u"0"}, {142, u""}, {143, u"x"}}, 6, 0, 0, 0},
      // too long for 32 bits: no count, not a wrapped one
      {"repeat 2^32+3", {{140, u"6"}, {141, u"0"}, {142, u""}, {143, u"4294967299"}}, 6, 0, 0, 0},
      {"24:00 is hour 0", {{140, u"24"}, {141, u"0"}, {142, u""}, {143, u"1"}}, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocState.stopHour = 9, DocState.stopMinute = 15, DocState.stopWeekday = 9;
    DocState.stopRepeat = 7;
    S = Script{};
    MsgSeamReset();
    S.openings = {Typing(c.typed)};
    surface.textCount = 0;
    EditStopTime();
    EXPECT_EQ(S.at, 1u);
    EXPECT_EQ(MsgSeamCallCount(), 0);
    EXPECT_EQ(DocState.stopHour, c.hour);
    EXPECT_EQ(DocState.stopMinute, c.minute);
    EXPECT_EQ(DocState.stopWeekday, c.weekday);
    EXPECT_EQ(DocState.stopRepeat, c.repeat);
    EXPECT_EQ(StopFieldText(), Text(18486));  // stopped
  }
  // Cancel redraws the field too, here while the simulation runs
  SetSimulationRunning(SIMRUN_START);
  DocState.stopHour = 6, DocState.stopMinute = 0, DocState.stopWeekday = 0, DocState.stopRepeat = 0;
  S = Script{};
  S.openings = {Press(DLGID_CANCEL)};
  surface.textCount = 0;
  EditStopTime();
  EXPECT_EQ(StopFieldText(), u":---: 6:00");
  SetSimulationRunning(SIMRUN_STOP);
}

// ---- what opens the forms ------------------------------------------------------------------------------

TEST_F(ClockForms, MenuCommandsStatusPanesAndTheStopQuestionOpenTheForms) {
  const struct {
    int command;
    uint32_t templateId;
  } commands[] = {{CMD_CLOCK_SETTINGS, IDD_CLOCK_SETTINGS},
                  {CMD_SIMULATION_TIME, IDD_SIMULATION_TIME},
                  {CMD_STOP_TIME, IDD_STOP_TIME},
                  {CMD_SIMULATION_PARAMETERS, IDD_SIMULATION_PARAMETERS}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    EXPECT_TRUE(IsCommandEnabled(c.command, -1));
    S = Script{};
    S.openings = {Press(DLGID_CANCEL)};
    HandleMenuCommand(c.command);
    ASSERT_EQ(S.at, 1u);
    EXPECT_EQ(S.openings[0].templateId, c.templateId);
  }
  const struct {
    int pane;
    uint32_t templateId;
  } panes[] = {{24, IDD_CLOCK_SETTINGS}, {25, IDD_SIMULATION_TIME}, {27, IDD_STOP_TIME}};
  for (const auto& p : panes) {
    SCOPED_TRACE(p.pane);
    int top = 0, width = 0, height = 0;
    int left = GetStatusPaneRect(p.pane, &top, &width, &height);
    ASSERT_GE(left, 0);
    S = Script{};
    S.openings = {Press(DLGID_CANCEL)};
    HandleStatusMouse(MOUSE_LUP, left + width / 2, top + height / 2);
    ASSERT_EQ(S.at, 1u);
    EXPECT_EQ(S.openings[0].templateId, p.templateId);
  }
  // The stop time is reached: Yes to the question opens the stop-time form, No does not.
  for (int answer : {MSG_RESULT_YES, MSG_RESULT_NO}) {
    SCOPED_TRACE(answer);
    DocState.stopHour = 7, DocState.stopMinute = 5;
    SetSimulationRunning(SIMRUN_START);
    S = Script{};
    S.openings = {Typing({{140, u"8"}, {141, u"6"}})};
    MsgSeamReset();
    MsgSeamPushAnswer(answer);
    OnStopTimeReached();
    EXPECT_FALSE(IsSimulationRunning());
    EXPECT_EQ(MsgSeamLastCall()->helpTopic, 50346);
    EXPECT_EQ(S.at, answer == MSG_RESULT_YES ? 1u : 0u);
    EXPECT_EQ(DocState.stopHour, answer == MSG_RESULT_YES ? 8 : 7);
    if (S.at) {
      EXPECT_EQ(S.openings[0].templateId, (uint32_t)IDD_STOP_TIME);
    }
  }
}
