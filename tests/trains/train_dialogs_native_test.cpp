// The new-train and edit-train forms through the native dialog seam: one table of typed field
// texts over both forms with the message each refusal shows and the field the re-opened form
// focuses (the numbers that wrapped or were cut to 16 bits among them), the train a good form
// creates or changes, the walk of the edit-by-number command over a line whose trains are
// renumbered on the way, the composition, the small commands' messages and the train report.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "app/commands.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "app/position_dialogs.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/misc.h"
#include "core/platform_native.h"
#include "core/stream.h"
#include "core/timepattern.h"
#include "elements/demo_layout.h"
#include "elements/element_services.h"
#include "elements/tp.h"
#include "graphics/vehicles.h"
#include "../resources/menus.h"
#include "signalling/switch_control.h"
#include "tests/app/dialog_test_util.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/track_geometry.h"
#include "trains/train_dialogs.h"
#include "trains/train_draw.h"
#include "trains/train_ops.h"
#include "trains/train_services.h"
#include "views/view_services.h"

using namespace headless;

namespace {
constexpr uint32_t kTank = 645136;  // 40 pixels long
constexpr CellCode SLOT_WE = 136;

// What the user types into the form on its first opening (null: left as it is) and presses.
struct Typed {
  uint32_t id;
  const char16_t* text;
};
struct Session {
  std::vector<Typed> typed;
  std::vector<uint32_t> clicks;  // radios and check boxes
  uint32_t press = DLGID_OK;
  int opened = 0;
  uint32_t focusOnReopen = 0;
  int otherNumber =
      0;  // the number in the title of another dialog (the depot error offering a list)
};

void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Session* s = (Session*)context;
  if (templateId != 80 && templateId != 81) {  // any other dialog: Cancel
    const char16_t* title = DialogSeamTitle(dlg);
    std::u16string t = title ? title : u"";
    size_t i = t.size();
    while (i > 0 && t[i - 1] >= u'0' && t[i - 1] <= u'9') i--;
    if (i < t.size() && !s->otherNumber)
      s->otherNumber = std::stoi(std::string(t.begin() + (long)i, t.end()));
    return;
  }
  s->opened++;
  if (s->opened == 1) {
    for (const Typed& t : s->typed) DialogSeamType(dlg, t.id, t.text);
    for (uint32_t id : s->clicks) DialogSeamClick(dlg, id);
    DialogSeamPress(dlg, s->press);
    return;
  }
  s->focusOnReopen = DialogSeamFocus(dlg);  // then Cancel
}

void* FailingAlloc(size_t) { return nullptr; }

int MessageNumber(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

// An edit window of the native build (no platform window behind it) made the active one.
EditViewSlot* ActiveEditWindow() {
  ResetEditWindows();
  EditViewSlot* w = GetEditSlot(2);
  w->window = (void*)1;
  w->viewMode = VIEW_SYMBOLS;
  w->zoom = 1;
  w->cellsWide = 20, w->cellsHigh = 30;
  w->pixelWidth = 640, w->pixelHeight = 480;
  w->farX = 20, w->farY = 30;
  EditViews.active = 2;
  return w;
}

struct TrainForms : ::testing::Test {
  int line = 0, depot = 0;
  void SetUp() override {
    ResetNetwork();
    FreeDepots();
    ResetTrainForms();
    DialogSeamReset();
    MsgSeamReset();
    StreamInit();
    std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
    std::u16string wide(dir.begin(), dir.end());
    SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
    ASSERT_EQ(LoadVehicleGraphicSet(kTank, 0), 0);
    ASSERT_NE(InitLineTable(), 0);
    ASSERT_EQ(CreateLine(u"L1", 0, 0), 0);
    line = FindLineByName(u"L1");
    ASSERT_GT(line, 0);
    for (int x = 5; x <= 30; x++) ASSERT_TRUE(SetCell(x, 10, 0, TRACK_WE));
    ASSERT_TRUE(SetCell(10, 10, 0, SLOT_WE));
    ASSERT_LE(CreateDepotSlotAt(10, 10, 0, u"Dep", 1), 1);
    depot = FindDepotAt(10, 10, 0, nullptr);
    ASSERT_GT(depot, 0);
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    ResetNetwork();
    FreeDepots();
    FreeVehicleGraphicLibrary();
    ClearLineTable();
    ResetTrainForms();
  }
};

// The fields of a good form; a case replaces some of them.
std::vector<Typed> GoodFields(int isNew) {
  std::vector<Typed> f = {{141, u"L1"}, {140, u"5"},   {142, u"Dep"}, {143, u" 30.000"},
                          {173, u""},   {174, u""},    {170, u"30"},  {171, u"60"},
                          {172, u"0"},  {169, u"0:00"}};
  if (!isNew) f.push_back({175, u"L1"});
  for (uint32_t id = 145; id <= 168; id++) f.push_back({id, u""});
  return f;
}

std::vector<Typed> With(std::vector<Typed> f, std::vector<Typed> changes) {
  for (const Typed& c : changes) {
    bool found = false;
    for (Typed& t : f)
      if (t.id == c.id) t.text = c.text, found = true;
    if (!found) f.push_back(c);
  }
  return f;
}
}  // namespace

// Every refusal of both forms in the order the fields are read: its message and the field the
// re-opened form focuses; nothing is created or changed while a field is refused.
TEST_F(TrainForms, EachRefusedFieldShowsItsMessageAndReopensOnIt) {
  REQUIRE_LANGUAGE();
  const uint32_t two[4] = {kTank, 0x10, kTank, 0};
  struct Case {
    const char* what;
    int isNew;
    std::vector<Typed> changes;
    int message;  // -1: any message
    uint32_t focus;
  } cases[] = {
      {"unknown line (creation declined)", 1, {{141, u"ZZ"}}, 660, 141},
      {"sub-number no number", 1, {{140, u"abc"}}, 402, 140},
      {"sub-number 0", 1, {{140, u"0"}}, 403, 140},
      {"sub-number above 999", 1, {{140, u"1000"}}, 403, 140},
      {"sub-number wrapping 32 bits", 1, {{140, u"4294967297"}}, 403, 140},
      {"no home depot (new form)", 1, {{142, u""}}, 404, 142},
      {"unknown home depot", 1, {{142, u"Nowhere"}}, 414, 142},
      {"home slot out of range", 1, {{142, u"Dep:100"}}, 441, 142},
      {"bad departure time", 1, {{145, u"25:99"}}, -1, 145},
      {"unknown departure depot", 1, {{145, u"8:00"}, {146, u"Nowhere"}}, 418, 146},
      {"unknown return depot", 1, {{147, u"9:00"}, {148, u"Nowhere"}}, 415, 148},
      {"fourth row's return depot", 1, {{159, u"9:00"}, {160, u"Nowhere"}}, 415, 160},
      {"maximum speed no number", 1, {{143, u"fast"}}, 426, 143},
      {"maximum speed 0", 1, {{143, u"0"}}, 427, 143},
      {"maximum speed above 600", 1, {{143, u"600.001"}}, 427, 143},
      {"acceleration 0.04", 1, {{173, u"0.04"}}, 450, 173},
      {"brake above 3", 1, {{174, u"3.01"}}, 451, 174},
      {"minimum wait 0", 1, {{170, u"0"}}, 437, 170},
      {"maximum wait above 960", 1, {{171, u"961"}}, 439, 171},
      {"maximum below minimum", 1, {{170, u"60"}, {171, u"30"}}, 440, 170},
      {"blocked limit above a day", 1, {{169, u"25:00"}}, 436, 169},
      {"blocked limit no duration", 1, {{169, u"x"}}, 436, 169},
      {"blocked limit negative", 1, {{169, u"-5"}}, 436, 169},
      {"blocked limit past 32 bits", 1, {{169, u"4294967296"}}, 436, 169},
      {"number of another train", 0, {{140, u"7"}}, 400, 140},
      {"unknown second line (declined)", 0, {{175, u"ZZ"}}, 660, 141},
      {"vehicle index wrapping 32 bits", 0, {{172, u"4294967296"}}, 449, 172},
      {"vehicle index past the vehicles", 0, {{172, u"2"}}, 449, 172},
      {"speed above the maximum", 0, {{144, u"31"}}, 428, 144},
      {"speed 0", 0, {{144, u"0"}}, 428, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    MsgSeamReset();
    MsgSeamPushAnswer(MSG_RESULT_NO);  // a line creation offered is declined
    TrainSpec o;
    o.line = (uint32_t)line, o.subNumber = 7, o.cells = {{20, 10}};
    ASSERT_NE(PlaceTrain(o), nullptr);
    TrainRecord* edited = nullptr;
    if (!c.isNew) {
      TrainSpec s;
      s.line = (uint32_t)line, s.subNumber = 5, s.cells = {{25, 10}, {24, 10}}, s.vehicles = 2;
      edited = PlaceTrain(s);
      ASSERT_NE(edited, nullptr);
      TrainVehicles(edited)[0].id = TrainVehicles(edited)[1].id = kTank;
      TrainVehicles(edited)[0].length = TrainVehicles(edited)[1].length = 40;
    }
    SetTrainWorkList(two, 2);
    Session s;
    s.typed = With(GoodFields(c.isNew), c.changes);
    DialogSeamSetUser(User, &s);
    int before = GetTrainCount();
    if (c.isNew)
      NewTrainCommand();
    else
      EditTrain(FindTrainIndex(line, 5));
    EXPECT_EQ(s.opened, 2);
    EXPECT_EQ(s.focusOnReopen, c.focus);
    // a message box, or the depot error that offers the depot list
    int shown = MsgSeamCallCount() >= 1 ? MessageNumber(0) : s.otherNumber;
    EXPECT_NE(shown, 0);
    if (c.message >= 0) {
      EXPECT_EQ(shown, c.message);
    }
    EXPECT_EQ(GetTrainCount(), before);
    if (edited) EXPECT_GE(FindTrainIndex(line, 5), 0);  // unchanged
  }
}

// A good new form creates the parked train with what was typed; an empty vehicle list is refused
// before any field is read (401), and categories 2 and 3 take any waits as 1.
TEST_F(TrainForms, AGoodNewFormCreatesTheTrain) {
  REQUIRE_LANGUAGE();
  const uint32_t two[4] = {kTank, 0x10, kTank, 0x8000};
  SetTrainWorkList(two, 0);
  Session empty;
  empty.typed = With(GoodFields(1), {{140, u"abc"}});
  DialogSeamSetUser(User, &empty);
  NewTrainCommand();
  ASSERT_GE(MsgSeamCallCount(), 1);
  EXPECT_EQ(MessageNumber(0), 401);
  EXPECT_EQ(GetTrainCount(), 0);

  MsgSeamReset();
  SetTrainWorkList(two, 2);
  Session good;
  good.typed = With(GoodFields(1), {{140, u"12"},
                                    {143, u"45.5"},
                                    {173, u"0.5"},
                                    {145, u"8:15"},
                                    {147, u"9:40"},
                                    {148, u"Dep:1"},
                                    {170, u""},
                                    {171, u"5000"},
                                    {172, u"70000"}});
  good.clicks = {401, 407, 474};  // category 2, type 2, may not be split
  DialogSeamSetUser(User, &good);
  NewTrainCommand();
  EXPECT_EQ(MsgSeamCallCount(), 0) << MessageNumber(0);
  EXPECT_EQ(good.opened, 1);
  ASSERT_EQ(GetTrainCount(), 1);
  TrainRecord* t = GetTrainByIndex(FindTrainIndex(line, 12));
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->flags & TRAIN_PARKED);
  EXPECT_EQ(t->secondLine, (uint32_t)line);
  EXPECT_EQ(t->homeDepot, depot);
  EXPECT_EQ(t->homeSlot, 1);
  EXPECT_EQ(t->maxSpeed, 45500);
  EXPECT_EQ(t->acceleration, 50);
  EXPECT_EQ(t->brake, 0);
  EXPECT_EQ(t->category, 2u);
  EXPECT_EQ(t->type, 2u);
  EXPECT_EQ(t->minWait, 1);
  EXPECT_EQ(t->maxWait, 1);
  EXPECT_EQ(t->vehicleIndex, 0);  // the new form takes 0 for a bad index
  EXPECT_EQ(t->tpAttribute5, 4u);
  EXPECT_EQ(t->wayKinds, 1u);
  EXPECT_EQ(t->vehicleCount, 2);
  EXPECT_EQ(t->positionCount, 3);  // 80 pixels
  EXPECT_EQ(t->scheduleBTime[0] & 0xFFFFFF, 0x080F00u);
  EXPECT_EQ(t->scheduleBDepot[0], depot);  // the home depot when left empty
  EXPECT_EQ(t->scheduleATime[0] & 0xFFFFFF, 0x092800u);
  EXPECT_EQ(t->scheduleADepot[0], depot);
  EXPECT_EQ(t->scheduleBTime[1], 0u);  // no entry
  // the same line and number again: 412, and the form re-opens on the number
  MsgSeamReset();
  Session again;
  again.typed = With(GoodFields(1), {{140, u"12"}});
  DialogSeamSetUser(User, &again);
  NewTrainCommand();
  ASSERT_GE(MsgSeamCallCount(), 1);
  EXPECT_EQ(MessageNumber(0), 412);
  EXPECT_EQ(again.focusOnReopen, 140u);
  EXPECT_EQ(GetTrainCount(), 1);
}

namespace {
// One handler per dialog opened, in order (a missing one: Cancel); the templates opened.
using Step = std::function<void(WrapWindow, uint32_t)>;
struct Steps {
  std::vector<Step> steps;
  std::vector<uint32_t> templates;
  uint32_t focus = 0;  // the focus of the last form opened
};
void StepsUser(WrapWindow dlg, uint32_t templateId, void* context) {
  Steps* s = (Steps*)context;
  size_t k = s->templates.size();
  s->templates.push_back(templateId);
  if (templateId == 80 || templateId == 81) s->focus = DialogSeamFocus(dlg);
  if (k < s->steps.size() && s->steps[k]) s->steps[k](dlg, templateId);
}
Step Press(uint32_t id) {
  return [id](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, id); };
}
}  // namespace

// What the forms' buttons refuse, each with its message and the form opened again (nothing
// created or changed): a new train whose vehicles include one without graphic (456) or whose
// record cannot be made (413); sending home a running train without home depot (448, on the home
// field); a composition taken over with a vehicle without graphic (457); a change whose info text
// finds no memory (421, the form ends).
TEST_F(TrainForms, FormButtonsRefuseWhatCannotBeDone) {
  REQUIRE_LANGUAGE();
  const uint32_t good[4] = {kTank, 0x10, kTank, 0}, noGraphic[4] = {kTank, 0x10, 0x12345670u, 0};
  enum { NEW, RUNNING, PARKED };
  auto typeGood = [](WrapWindow dlg, uint32_t) {
    for (const Typed& t : GoodFields(1)) DialogSeamType(dlg, t.id, t.text);
  };
  struct Case {
    const char* what;
    int train;
    const uint32_t* work;
    int failAllocation;
    std::vector<Step> steps;
    int message;
    uint32_t focus;
    std::vector<uint32_t> templates;
  } cases[] = {
      {"new: a vehicle without graphic",
       NEW,
       noGraphic,
       0,
       {[&](WrapWindow d, uint32_t t) { typeGood(d, t), DialogSeamPress(d, DLGID_OK); }},
       456,
       141,
       {80, 80}},
      {"new: no memory for the train",
       NEW,
       good,
       1,
       {[&](WrapWindow d, uint32_t t) { typeGood(d, t), DialogSeamPress(d, DLGID_OK); }},
       413,
       141,
       {80, 80}},
      {"send home: no home depot", RUNNING, good, 0, {Press(122)}, 448, 142, {81, 81}},
      {"composition without graphic",
       PARKED,
       good,
       0,
       {Press(120),
        [](WrapWindow d, uint32_t) {
          DialogSeamPress(d, 126);  // the train's own vehicles
          DialogSeamPress(d, DLGID_OK);
        }},
       457,
       141,
       {81, 82, 81}},
      {"info text without memory",
       RUNNING,
       good,
       0,
       {Press(129),
        [](WrapWindow d, uint32_t) {
          DialogSeamType(d, 140, u"Runs at night");
          DialogSeamPress(d, DLGID_OK);
        },
        [](WrapWindow d, uint32_t) {
          SetGlobalAllocFault(1);
          DialogSeamPress(d, DLGID_OK);
        }},
       421,
       141,
       {81, INFO_TEXT_TEMPLATE, 81}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    MsgSeamReset();
    MsgSeamPushAnswer(MSG_RESULT_YES);  // the composition's questions
    MsgSeamPushAnswer(MSG_RESULT_YES);
    TrainRecord* t = nullptr;
    if (c.train == RUNNING) {
      TrainSpec s;
      s.line = (uint32_t)line, s.subNumber = 5, s.cells = {{25, 10}, {24, 10}}, s.vehicles = 2;
      t = PlaceTrain(s);
      ASSERT_NE(t, nullptr);
      t->secondLine = (uint32_t)line, t->minWait = 30, t->maxWait = 60, t->maxSpeed = 30000;
    } else if (c.train == PARKED) {
      TrainRecord h = {};
      h.line = h.secondLine = (uint32_t)line, h.subNumber = 5, h.vehicleCount = 2;
      h.homeDepot = (uint16_t)depot, h.homeSlot = 1, h.maxSpeed = 30000, h.minWait = 30;
      h.maxWait = 60, h.category = h.homeCategory = h.type = h.homeType = 1, h.wayKinds = 1;
      ASSERT_EQ(CreateTrain(good, &h, -1, 0, 0, nullptr), 0);
      t = GetTrainByIndex(FindTrainIndex(line, 5));
      TrainVehicles(t)[1].id = 0x12345670u;  // its set is no longer loaded
    }
    TrainRecord before = {};
    if (t) before = *t;
    SetTrainWorkList(c.work, 2);
    Steps steps;
    steps.steps = c.steps;
    DialogSeamSetUser(StepsUser, &steps);
    if (c.failAllocation) TrainRecordAlloc = FailingAlloc;
    int result = t ? EditTrain(FindTrainIndex(line, 5)) : 0;
    if (!t) NewTrainCommand();
    TrainRecordAlloc = MemAlloc;
    SetGlobalAllocFault(0);
    int shown = 0;
    for (int i = 0; i < MsgSeamCallCount(); i++)
      if (MessageNumber(i) != 467 && MessageNumber(i) != 468) shown = MessageNumber(i);
    EXPECT_EQ(shown, c.message);
    EXPECT_EQ(steps.templates, c.templates);
    if (c.message == 421) {
      EXPECT_EQ(result, 3);
    } else {
      EXPECT_EQ(steps.focus, c.focus);
    }
    EXPECT_EQ(GetTrainCount(), t ? 1 : 0);
    if (t) {
      TrainRecord* after = GetTrainByIndex(FindTrainIndex(line, 5));
      ASSERT_NE(after, nullptr);
      EXPECT_EQ(after->flags & (TRAIN_PARKED | TRAIN_PENDING),
                before.flags & (TRAIN_PARKED | TRAIN_PENDING));
      EXPECT_EQ(after->vehicleCount, before.vehicleCount);
      EXPECT_EQ(after->listCount, 0);
    }
  }
}

// The demonstration's start train, opened in its edit form just after it started and again on
// its way up the spur, and confirmed with OK unchanged: the form takes every value the train
// was made with and leaves them as they were.
TEST_F(TrainForms, TheStartTrainPassesItsOwnForm) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(LoadVehicleGraphicSet(645120, 0), 0);  // the coaches of the start train
  ASSERT_GT(DrawStartLayout(), 0);
  ASSERT_EQ(CreateStartTrain(), 0);
  int demoLine = FindLineByName(GetLangText(LANG_ID(1380)));
  ASSERT_GT(demoLine, 0);
  for (int ticks : {0, 200}) {
    SCOPED_TRACE(ticks);
    AdvanceTicks(ticks);
    TrainRecord* t = GetTrainByIndex(FindTrainIndex(demoLine, 1));
    ASSERT_NE(t, nullptr);
    ASSERT_FALSE(t->flags & TRAIN_PARKED);
    if (ticks) EXPECT_GT(t->speed, 0);  // on its way up the spur: the speed field holds a number
    const TrainRecord before = *t;
    MsgSeamReset();
    Session s;  // nothing typed, OK pressed
    DialogSeamSetUser(User, &s);
    EditTrain(FindTrainIndex(demoLine, 1));
    EXPECT_EQ(MsgSeamCallCount(), 0) << "message " << MessageNumber(0);
    EXPECT_EQ(s.opened, 1);
    t = GetTrainByIndex(FindTrainIndex(demoLine, 1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->acceleration, before.acceleration);
    EXPECT_EQ(t->brake, before.brake);
    EXPECT_EQ(t->maxSpeed, before.maxSpeed);
    EXPECT_EQ(t->minWait, before.minWait);
    EXPECT_EQ(t->maxWait, before.maxWait);
    EXPECT_EQ(t->homeDepot, before.homeDepot);
    EXPECT_EQ(t->homeSlot, before.homeSlot);
  }
}

// The vehicle list checks: a set entry and a vehicle without graphic, and the cells a list covers.
TEST_F(TrainForms, VehicleListChecksAndCells) {
  const uint32_t good[4] = {kTank, 0, kTank, 0}, set[2] = {0x40000000u | 640, 0},
                 none[4] = {kTank, 0, 0x12345670u, 0};
  EXPECT_EQ(CheckVehicleList(good, 2), 0);
  EXPECT_EQ(CheckVehicleList(set, 1), 2);
  EXPECT_EQ(CheckVehicleList(none, 2), 1);
  EXPECT_EQ(CheckVehicleList(good, 0), 0);
  EXPECT_EQ(TrainCellCount(good, 1), 2);  // 40 pixels
  EXPECT_EQ(TrainCellCount(good, 2), 3);  // 80 pixels
  EXPECT_EQ(TrainCellCount(good, 0), 0);
  EXPECT_EQ(VehicleStripState(0, 0, 12), 0);
  EXPECT_EQ(VehicleStripState(2, 384, 12), 1);
  EXPECT_EQ(VehicleStripState(2, 385, 12), 2);
}

namespace {
// The walk of edit-by-number: per opening of the edit form the train shown and what is typed.
struct Walk {
  std::vector<uint32_t> shown;  // sub-numbers in the order the edit form showed them
  int renumberAt = -1;          // the opening whose train gets sub-number 50
  int deleteAt = -1;            // the opening whose train is deleted (button 123)
  int moveAt = -1;              // the opening whose train moves to line L2
  int failAt = -1;  // the opening that gives its train an info text the memory cannot take
  int opened = 0;
};
void WalkUser(WrapWindow dlg, uint32_t templateId, void* context) {
  Walk* w = (Walk*)context;
  if (templateId == 78) {
    DialogSeamType(dlg, 141, u"L1");
    DialogSeamType(dlg, 140, u"0");
    DialogSeamPress(dlg, DLGID_OK);
    return;
  }
  if (templateId == INFO_TEXT_TEMPLATE) {
    DialogSeamType(dlg, 140, u"Runs at night");
    DialogSeamPress(dlg, DLGID_OK);
    return;
  }
  if (templateId != 81 || w->opened > 20) return;
  const char16_t* n = DialogSeamText(dlg, 140);
  w->shown.push_back(
      n ? (uint32_t)std::stoul(std::string(n, n + std::char_traits<char16_t>::length(n))) : 0);
  int k = w->opened++;
  if (k == w->renumberAt) DialogSeamType(dlg, 140, u"50");
  if (k == w->moveAt) DialogSeamType(dlg, 141, u"L2");
  if (k == w->failAt) {  // the info text first, then OK with no memory for it
    DialogSeamPress(dlg, 129);
    return;
  }
  if (w->failAt >= 0 && k == w->failAt + 1) SetGlobalAllocFault(1);
  DialogSeamPress(dlg, k == w->deleteAt ? 123 : DLGID_OK);
}
}  // namespace

// Sub-number 0 walks every train of the line; a train renumbered or moved to another line on the
// way (the list is sorted anew) sends the walk back to the line's first train instead of skipping
// the next one, and a
// deleted train's place is shown again with the train that moved up.
TEST_F(TrainForms, EditByNumberWalksTheLine) {
  REQUIRE_LANGUAGE();
  auto place = [&](uint32_t sub, int x) {
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = sub, s.cells = {{x, 10}};
    TrainRecord* t = PlaceTrain(s);
    ASSERT_NE(t, nullptr);
    t->secondLine = (uint32_t)line;
    t->minWait = 30, t->maxWait = 60;
    TrainVehicles(t)[0].id = kTank;
  };
  place(1, 12), place(2, 14), place(3, 16);
  struct Case {
    int renumberAt, deleteAt, moveAt, failAt;
    std::vector<uint32_t> shown;
    int message;
  } cases[] = {
      {-1, -1, -1, -1, {1, 2, 3}, 0},
      {0, -1, -1, -1, {1, 2, 3}, 0},    // 1 becomes 50 and moves to the end: restart at 2
      {-1, -1, 0, -1, {1, 2, 3}, 0},    // 1 moves to line L2 behind the line: restart at 2
      {-1, 1, -1, -1, {1, 2, 3}, 0},    // 2 deleted (after Yes): 3 moves up into its place
      {-1, -1, -1, 1, {1, 2, 2}, 421},  // 2's change fails: the walk ends
  };
  ASSERT_EQ(CreateLine(u"L2", 0, 0), 0);
  for (const Case& c : cases) {
    ResetTrains();
    place(1, 12), place(2, 14), place(3, 16);
    MsgSeamReset();
    MsgSeamPushAnswer(MSG_RESULT_YES);
    Walk w;
    w.renumberAt = c.renumberAt, w.deleteAt = c.deleteAt, w.moveAt = c.moveAt;
    w.failAt = c.failAt;
    DialogSeamSetUser(WalkUser, &w);
    EditTrainByNumberCommand();
    SetGlobalAllocFault(0);
    EXPECT_EQ(w.shown, c.shown) << c.renumberAt << " " << c.deleteAt << " message "
                                << MessageNumber(0);
    int shown = 0;
    for (int i = 0; i < MsgSeamCallCount(); i++)
      if (MessageNumber(i) != 473) shown = MessageNumber(i);  // not the deletion's question
    EXPECT_EQ(shown, c.message);
    if (c.message) {  // the train stays as it was
      TrainRecord* t = GetTrainByIndex(FindTrainIndex(line, 2));
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->listCount, 0);
    }
  }
}

namespace {
// The by-number form typed on its first opening; how often it and the edit form opened.
struct ByNumber {
  const char16_t *line, *sub;
  int opened = 0, edited = 0;
};
void ByNumberUser(WrapWindow dlg, uint32_t templateId, void* context) {
  ByNumber* b = (ByNumber*)context;
  if (templateId == 81) b->edited++;
  if (templateId != 78 || b->opened++) return;  // then Cancel
  DialogSeamType(dlg, 141, b->line);
  DialogSeamType(dlg, 140, b->sub);
  DialogSeamPress(dlg, DLGID_OK);
}
}  // namespace

// The by-number form's refusals open it again: a number that is no number (462), one that no
// train of the line has (463, also beyond 999 or 32 bits), 0 on a line without trains (464).
TEST_F(TrainForms, EditByNumberRefusesWhatNamesNoTrain) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(CreateLine(u"L2", 0, 0), 0);
  TrainSpec s;
  s.line = (uint32_t)line, s.subNumber = 5, s.cells = {{25, 10}};
  ASSERT_NE(PlaceTrain(s), nullptr);
  struct Case {
    const char16_t *line, *sub;
    int message, opened, edited;
  } cases[] = {
      {u"L1", u"x", 462, 2, 0},    {u"L1", u"9", 463, 2, 0},
      {u"L1", u"1005", 463, 2, 0}, {u"L1", u"4294967301", 463, 2, 0},
      {u"L2", u"0", 464, 2, 0},    {u"L1", u"5", 0, 1, 1},
      {u"L1", u"0", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line, c.line + 2) + " " +
                 std::string(c.sub, c.sub + std::char_traits<char16_t>::length(c.sub)));
    MsgSeamReset();
    ByNumber b{c.line, c.sub};
    DialogSeamSetUser(ByNumberUser, &b);
    EditTrainByNumberCommand();
    EXPECT_EQ(MsgSeamCallCount() ? MessageNumber(0) : 0, c.message);
    EXPECT_EQ(b.opened, c.opened);
    EXPECT_EQ(b.edited, c.edited);
  }
}

namespace {
// The edit form as the user sees it on its first opening, then a button pressed.
struct Seen {
  uint32_t press = DLGID_OK;
  uint32_t key = 0;  // a key sent before pressing (F5..F7)
  std::u16string startCaption, handCaption, releaseCaption, followCaption, letters;
  int turnEnabled = -1, composeEnabled = -1, releaseEnabled = -1;
  int opened = 0;
  std::vector<uint32_t> others;  // the other dialogs opened from the form
};
void SeenUser(WrapWindow dlg, uint32_t templateId, void* context) {
  Seen* s = (Seen*)context;
  if (templateId != 81) {
    s->others.push_back(templateId);
    return;
  }
  if (s->opened++) return;
  auto text = [&](uint32_t id) {
    const char16_t* t = DialogSeamText(dlg, id);
    return std::u16string(t ? t : u"");
  };
  s->startCaption = text(122);
  s->handCaption = text(126);
  s->releaseCaption = text(121);
  s->followCaption = text(125);
  s->releaseEnabled = DialogSeamEnabled(dlg, 121);
  s->letters = text(193);
  s->turnEnabled = DialogSeamEnabled(dlg, 124);
  s->composeEnabled = DialogSeamEnabled(dlg, 120);
  if (s->key) DialogSeamSend(dlg, DLGMSG_KEY, s->key, 0);
  if (s->press) DialogSeamPress(dlg, s->press);
}
}  // namespace

// The edit form's buttons by the train's state (captions, greying) and what they do: a running
// train is turned, taken by hand and given back, removed from the grid after Yes; a parked train
// starts from its depot or is deleted; a train on its way home goes on instead; a held train is
// let go, one joining on contact is released; the selected train is no longer followed, another
// is followed after question 458; F5 opens the split dialog and F6 sets joining on contact where
// their buttons act (not for a parked train); F7 opens the info text.
TEST_F(TrainForms, EditButtonsActByTheTrainsState) {
  REQUIRE_LANGUAGE();
  auto running = [&]() {
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = 5, s.cells = {{25, 10}, {24, 10}}, s.vehicles = 2;
    TrainRecord* t = PlaceTrain(s);
    EXPECT_NE(t, nullptr);
    t->secondLine = (uint32_t)line, t->minWait = 30, t->maxWait = 60, t->maxSpeed = 30000;
    for (int i = 0; i < 2; i++) TrainVehicles(t)[i].id = kTank, TrainVehicles(t)[i].length = 40;
    return t;
  };
  auto parked = [&]() {
    const uint32_t two[4] = {kTank, 0x10, kTank, 0};
    TrainRecord h = {};
    h.line = h.secondLine = (uint32_t)line, h.subNumber = 5, h.vehicleCount = 2;
    h.homeDepot = (uint16_t)depot, h.homeSlot = 1, h.maxSpeed = 30000, h.minWait = 30;
    h.maxWait = 60, h.category = h.homeCategory = h.type = h.homeType = 1, h.wayKinds = 1;
    EXPECT_EQ(CreateTrain(two, &h, -1, 0, 0, nullptr), 0);
    return GetTrainByIndex(FindTrainIndex(line, 5));
  };
  auto caption = [](uint32_t id) { return std::u16string(GetLangText(id)); };
  struct Case {
    const char* what;
    int isParked;
    uint32_t flags;  // added to a running train
    uint32_t press, key;
    uint16_t startText, handText;
    int turn, compose;
    std::vector<uint32_t> opens;  // the dialogs the form opens
    uint16_t releaseText = 19397, followText = 19393;
    int release = 0;
  } cases[] = {
      {"on its way home: goes on", 0, TRAIN_PENDING, 122, 0, 19399, 19395, 1, 0, {}},
      {"held: let go", 0, TRAIN_HELD, 121, 0, 19390, 19395, 1, 0, {}, 19397, 19393, 1},
      {"joining: released", 0, TRAIN_JOINING, 121, 0, 19390, 19395, 1, 0, {}, 19398, 19393, 1},
      {"selected: no longer followed",
       0,
       TRAIN_SELECTED,
       125,
       0,
       19390,
       19395,
       1,
       0,
       {},
       19397,
       19394},
      {"not selected: followed", 0, 0, 125, 0, 19390, 19395, 1, 0, {}},
      {"running: turn", 0, 0, 124, 0, 19390, 19395, 1, 0, {}},
      {"running: by hand", 0, 0, 126, 0, 19390, 19395, 1, 0, {}},
      {"by hand: end it", 0, TRAIN_MANUAL, 126, 0, 19390, 19396, 1, 0, {}, 19397, 19393, 1},
      {"running: remove after Yes", 0, 0, 123, 0, 19390, 19395, 1, 0, {}},
      {"running: F5 the split dialog", 0, 0, 0, 116, 19390, 19395, 1, 0, {92}},
      {"running: F6 joining on contact", 0, 0, 0, 117, 19390, 19395, 1, 0, {}},
      {"parked: start", 1, 0, 122, 0, 19389, 19395, 0, 1, {}},
      {"parked: delete", 1, 0, 123, 0, 19389, 19395, 0, 1, {}},
      {"parked: F5 does nothing", 1, 0, 0, 116, 19389, 19395, 0, 1, {}},
      {"parked: F6 does nothing", 1, 0, 0, 117, 19389, 19395, 0, 1, {}},
      {"parked: F7 the info text", 1, 0, 0, 118, 19389, 19395, 0, 1, {44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    MsgSeamReset();
    MsgSeamPushAnswer(MSG_RESULT_YES);
    TrainRecord* t = c.isParked ? parked() : running();
    ASSERT_NE(t, nullptr);
    if (c.flags == TRAIN_MANUAL) ASSERT_EQ(TakeTrainByHand(line, 5), 0);
    if (c.flags == TRAIN_PENDING) {
      t->homeDepot = (uint16_t)depot, t->homeSlot = 1;
      ASSERT_EQ(SendTrainsHome(line, 5, 1), 0);
    }
    if (c.flags == TRAIN_HELD) t->flags |= TRAIN_HELD;
    if (c.flags == TRAIN_JOINING) {
      ASSERT_EQ(SetJoinOnContact(line, 5), 0);
    }
    if (c.flags == TRAIN_SELECTED) SetSelectedTrain(t, 2, -1);
    if (c.press == 125) {  // an edit window to follow the train in
      EditViewSlot* w = ActiveEditWindow();
      w->cursorX = 3, w->cursorY = 4;
    }
    int32_t dx = t->dx;
    Seen s;
    s.press = c.press, s.key = c.key;
    DialogSeamSetUser(SeenUser, &s);
    EditTrain(FindTrainIndex(line, 5));
    EXPECT_EQ(s.startCaption, caption(c.startText));
    EXPECT_EQ(s.handCaption, caption(c.handText));
    EXPECT_EQ(s.turnEnabled, c.turn);
    EXPECT_EQ(s.composeEnabled, c.compose);
    EXPECT_EQ(s.releaseCaption, caption(c.releaseText));
    EXPECT_EQ(s.followCaption, caption(c.followText));
    EXPECT_EQ(s.releaseEnabled, c.release);
    EXPECT_FALSE(s.letters.empty());
    EXPECT_EQ(s.others, c.opens);
    TrainRecord* after = GetTrainByIndex(FindTrainIndex(line, 5));
    if (c.key == 116 || c.key == 117) {
      ASSERT_NE(after, nullptr);
      EXPECT_EQ(GetTrainCount(), 1);  // the split dialog was cancelled
      EXPECT_EQ((after->flags & TRAIN_JOINING) != 0, c.key == 117 && !c.isParked);
    }
    switch (c.press) {
      case 124:
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after->dx, dx);
        break;
      case 126:
        ASSERT_NE(after, nullptr);
        EXPECT_EQ((after->flags & TRAIN_MANUAL) != 0, c.flags != TRAIN_MANUAL);
        break;
      case 123: EXPECT_EQ(after, nullptr); break;
      case 122:
        ASSERT_NE(after, nullptr);
        EXPECT_FALSE(after->flags & (TRAIN_PARKED | TRAIN_PENDING));
        break;
      case 121:
        ASSERT_NE(after, nullptr);
        EXPECT_FALSE(after->flags & (TRAIN_HELD | TRAIN_JOINING | TRAIN_MANUAL));
        break;
      case 125:  // followed with the full mark after Yes, or no longer
        EXPECT_EQ(GetSelectedTrain(), c.flags == TRAIN_SELECTED ? nullptr : after);
        EXPECT_EQ(GetSelectedTrainMark(), c.flags == TRAIN_SELECTED ? 0 : 2);
        break;
    }
    ClearTrainSelection();
  }
  ResetEditWindows();
  EditViews.active = -1;
}

// Appending to the work list: a vehicle without coupling at its front (not turned) or at its rear
// (turned) cannot be appended (2), nothing can follow a vehicle closed behind (1), the list holds
// 200 vehicles (3) and 200 cells (4); turning reverses the order and every vehicle's direction
// but a symmetric one's, which never faces backwards (a train turned on the grid and a train read
// from a file leave it so too).
TEST_F(TrainForms, AppendingRefusesWhatCannotCouple) {
  for (uint32_t set : kDefaultVehicleSets) ASSERT_EQ(LoadVehicleGraphicSet(set, 0), 0) << set;
  uint32_t open = 0, frontClosed = 0, rearClosed = 0, longOne = 0, symmetric = 0;
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next)
    for (int i = 0; i < s->count; i++) {
      uint32_t code = s->id + s->entries[i].slot, param = GetVehicleGraphicParam(code);
      uint32_t p = param & 6;
      if (p == 0 && (param & 1) && !symmetric) symmetric = code;
      if (param & 1) continue;
      if (p == 0 && !open) open = code;
      if (p == 2 && !frontClosed) frontClosed = code;
      if (p == 4 && !rearClosed) rearClosed = code;
      if (p == 0 && s->entries[i].length >= 64 && !longOne) longOne = code;
    }
  ASSERT_TRUE(open && frontClosed && longOne && symmetric);
  uint32_t pairs[2 * TRAIN_WORK_VEHICLES + 2];
  int n = 0;
  EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, frontClosed, 0), 2);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, frontClosed, 1), 0);  // turned: closed behind
  EXPECT_EQ(pairs[1] & 0x8000, 0x8000u);
  EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, open, 0), 1);  // nothing behind its closed end
  EXPECT_EQ(n, 1);
  n = 0;
  ASSERT_EQ(AppendVehicleToWorkList(pairs, &n, open, 0), 0);
  ASSERT_EQ(AppendVehicleToWorkList(pairs, &n, frontClosed, 1), 0);
  EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, open, 0), 1);  // nothing behind its closed front
  EXPECT_EQ(n, 2);
  if (rearClosed) {
    n = 0;
    ASSERT_EQ(AppendVehicleToWorkList(pairs, &n, rearClosed, 0), 0);
    EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, open, 0), 1);
    EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, rearClosed, 1), 1);
  }
  // turning: order reversed, directions toggled
  n = 0;
  ASSERT_EQ(AppendVehicleToWorkList(pairs, &n, open, 0), 0);
  ASSERT_EQ(AppendVehicleToWorkList(pairs, &n, longOne, 1), 0);
  TurnWorkList(pairs, n);
  EXPECT_EQ(pairs[0], longOne);
  EXPECT_EQ(pairs[1] & 0x8000, 0u);
  EXPECT_EQ(pairs[2], open);
  EXPECT_EQ(pairs[3] & 0x8000, 0x8000u);
  // a symmetric vehicle: shown reversed or turned with the others, it keeps facing forwards
  n = 0;
  ASSERT_EQ(AppendVehicleToWorkList(pairs, &n, symmetric, 1), 0);
  ASSERT_EQ(AppendVehicleToWorkList(pairs, &n, open, 0), 0);
  EXPECT_EQ(pairs[1], GetVehicleGraphicParam(symmetric) & 0xFFFF);
  TurnWorkList(pairs, n);
  EXPECT_EQ(pairs[2], symmetric);
  EXPECT_EQ(pairs[3] & 0x8000, 0u);
  EXPECT_EQ(pairs[1] & 0x8000, 0x8000u);
  // the bounds
  n = TRAIN_WORK_VEHICLES;
  for (int i = 0; i < n; i++) pairs[2 * i] = open, pairs[2 * i + 1] = 0;
  EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, open, 0), 3);
  n = 0;
  int appended = 0;
  while (AppendVehicleToWorkList(pairs, &n, longOne, 0) == 0) appended++;
  EXPECT_EQ(AppendVehicleToWorkList(pairs, &n, longOne, 0), 4);
  EXPECT_LE(TrainCellCount(pairs, n), 200);
  EXPECT_GT(TrainCellCount(pairs, n) + (int)(GetVehicleGraphicWidth(longOne) + 31) / 32, 200);
  EXPECT_EQ(appended, n);
}

namespace {
// The edit form's composition: the first opening presses 120 (or another button), dialog 82
// empties the list, appends its first vehicle and takes it over; the second opening of the form
// presses OK (with the train allocation failing when asked).
struct Composing {
  uint32_t formPress = 120;
  int failAllocation = 0;
  int formOpened = 0, composeOpened = 0;
  std::u16string counts;
};
void ComposingUser(WrapWindow dlg, uint32_t templateId, void* context) {
  Composing* c = (Composing*)context;
  if (templateId == 82) {
    c->composeOpened++;
    DialogSeamPress(dlg, 124);
    DialogSeamPress(dlg, 122);
    const char16_t* t = DialogSeamText(dlg, 192);
    c->counts = t ? t : u"";
    DialogSeamPress(dlg, DLGID_OK);
    return;
  }
  if (templateId != 81) return;
  if (c->formOpened++ == 0) {
    DialogSeamPress(dlg, c->formPress);
    return;
  }
  if (c->formOpened > 2) return;
  if (c->failAllocation) TrainRecordAlloc = FailingAlloc;
  DialogSeamPress(dlg, DLGID_OK);
}
}  // namespace

// A parked train's composition changed in the edit form: the train gets the new vehicles where it
// stands, keeps its hand steering; when the new record cannot be made the train stays as it was
// (471). A running train's composition button does nothing.
TEST_F(TrainForms, CompositionChangesOfAParkedTrain) {
  REQUIRE_LANGUAGE();
  const uint32_t two[4] = {kTank, 0x10, kTank, 0};
  struct Case {
    const char* what;
    int parked, manual, fail;
    int vehicles;  // after
    int message;
    int mark = 0;  // followed with the head (1) or the full mark (2) before and after
  } cases[] = {
      {"parked", 1, 0, 0, 1, 0},
      {"parked by hand", 1, 1, 0, 1, 0},
      {"allocation fails", 1, 0, 1, 2, 471},
      {"running", 0, 0, 0, 2, 0},
      {"followed with the full mark", 1, 0, 0, 1, 0, 2},
      {"followed with the head mark, by hand", 1, 1, 0, 1, 0, 1},
      {"followed, allocation fails", 1, 0, 1, 2, 471, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    MsgSeamReset();
    MsgSeamPushAnswer(MSG_RESULT_YES);  // no leading vehicle: take it over all the same
    TrainRecord h = {};
    h.line = h.secondLine = (uint32_t)line, h.subNumber = 5, h.vehicleCount = 2;
    h.homeDepot = (uint16_t)depot, h.homeSlot = 1, h.maxSpeed = 30000, h.minWait = 30;
    h.maxWait = 60, h.category = h.homeCategory = h.type = h.homeType = 1, h.wayKinds = 1;
    ASSERT_EQ(CreateTrain(two, &h, -1, 0, 0, nullptr), 0);
    TrainRecord* t = GetTrainByIndex(FindTrainIndex(line, 5));
    ASSERT_NE(t, nullptr);
    if (!c.parked) {
      ASSERT_EQ(StartTrainsFromDepot(line, 5, 0), 0);
      t = GetTrainByIndex(FindTrainIndex(line, 5));
      ASSERT_FALSE(t->flags & TRAIN_PARKED);
    }
    if (c.manual) ASSERT_EQ(TakeTrainByHand(line, 5), 0);
    ClearTrainSelection();
    ActiveEditWindow();
    if (c.mark) SetSelectedTrain(t, c.mark, EditViews.active);
    uint32_t x = TrainPositions(t)[0].x, y = TrainPositions(t)[0].y;
    Composing s;
    s.failAllocation = c.fail;
    DialogSeamSetUser(ComposingUser, &s);
    EditTrain(FindTrainIndex(line, 5));
    TrainRecordAlloc = MemAlloc;
    EXPECT_EQ(s.composeOpened, c.parked ? 1 : 0);
    TrainRecord* after = GetTrainByIndex(FindTrainIndex(line, 5));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->vehicleCount, c.vehicles);
    EXPECT_EQ(after->positionCount, (TrainLength(after) + 31) / 32);
    if (c.parked) {
      EXPECT_EQ(s.counts.substr(0, 4), u"  1/");
      EXPECT_TRUE(after->flags & TRAIN_PARKED);
      EXPECT_EQ(TrainPositions(after)[0].x, x);
      EXPECT_EQ(TrainPositions(after)[0].y, y);
      EXPECT_EQ((after->flags & TRAIN_MANUAL) != 0, c.manual != 0);
      EXPECT_EQ(GetSelectedTrain(), c.mark ? after : nullptr);
      EXPECT_EQ(GetSelectedTrainMark(), c.mark);
    }
    int shown = 0;
    for (int i = 0; i < MsgSeamCallCount(); i++)
      if (MessageNumber(i) == 471) shown = 471;
    EXPECT_EQ(shown, c.message);
  }
  ClearTrainSelection();
  ResetEditWindows();
  EditViews.active = -1;
}

namespace {
struct Small {
  const char16_t* line;
  const char16_t* sub;
  int opened = 0;
};
void SmallUser(WrapWindow dlg, uint32_t templateId, void* context) {
  Small* s = (Small*)context;
  if (templateId < 76 || templateId > 79 || s->opened++) return;
  DialogSeamType(dlg, 141, s->line);
  DialogSeamType(dlg, 140, s->sub);
  DialogSeamPress(dlg, DLGID_OK);
}
}  // namespace

// Each small command's results: the message shown (0 none) and whether the form opened again;
// numbers too long for 32 bits or above 999 name no train.
TEST_F(TrainForms, SmallCommandsMapResultsToMessages) {
  REQUIRE_LANGUAGE();
  const uint32_t two[4] = {kTank, 0x10, kTank, 0};
  enum { START, HOME, DELETE, FOLLOW };
  enum { NONE, PARKED, RUNNING, MANUAL, NO_HOME, PENDING, SLOT_GONE };
  struct Case {
    const char* what;
    int command, state;
    const char16_t *line, *sub;
    int message, reopened;
  } cases[] = {
      {"start: unknown line", START, PARKED, u"ZZ", u"5", 662, 1},
      {"start: no number", START, PARKED, u"L1", u"x", 422, 1},
      {"start: no such train", START, PARKED, u"L1", u"9", 423, 1},
      {"start: number wrapping to 5", START, PARKED, u"L1", u"4294967301", 423, 1},
      {"start: running", START, RUNNING, u"L1", u"5", 424, 1},
      {"start: by hand", START, MANUAL, u"L1", u"5", 425, 1},
      {"start: its slot is gone", START, SLOT_GONE, u"L1", u"5", 430, 0},
      {"start: parked", START, PARKED, u"L1", u"5", 0, 0},
      {"start: the whole line", START, PARKED, u"L1", u"0", 0, 0},
      {"home: running", HOME, RUNNING, u"L1", u"5", 0, 0},
      {"home: every line", HOME, RUNNING, u" *", u"", 0, 0},
      {"home: parked", HOME, PARKED, u"L1", u"5", 433, 1},
      {"home: on its way", HOME, PENDING, u"L1", u"5", 434, 1},
      {"home: no home depot", HOME, NO_HOME, u"L1", u"5", 435, 1},
      {"home: by hand", HOME, MANUAL, u"L1", u"5", 470, 1},
      {"home: no such train", HOME, RUNNING, u"L1", u"70000", 432, 1},
      {"home: no number", HOME, RUNNING, u"L1", u"x", 431, 1},
      {"delete: parked", DELETE, PARKED, u"L1", u"5", 0, 0},
      {"delete: running", DELETE, RUNNING, u"L1", u"5", 444, 1},
      {"delete: the line, one running", DELETE, RUNNING, u"L1", u"0", 445, 0},
      {"delete: no such train", DELETE, PARKED, u"L1", u"6", 443, 1},
      {"delete: no number", DELETE, PARKED, u"L1", u"x", 442, 1},
      {"follow: no number", FOLLOW, RUNNING, u"L1", u"x", 452, 1},
      {"follow: 0", FOLLOW, RUNNING, u"L1", u"0", 453, 1},
      {"follow: no such train", FOLLOW, RUNNING, u"L1", u"1000", 454, 1},
      {"follow: no edit window to follow it in", FOLLOW, RUNNING, u"L1", u"5", 455, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    MsgSeamReset();
    TrainRecord h = {};
    h.line = h.secondLine = (uint32_t)line, h.subNumber = 5, h.vehicleCount = 2;
    h.homeDepot = c.state == NO_HOME ? 0 : (uint16_t)depot, h.homeSlot = 1, h.maxSpeed = 30000;
    h.minWait = 30, h.maxWait = 60, h.category = h.homeCategory = h.type = h.homeType = 1;
    h.wayKinds = 1;
    if (c.state == NO_HOME) {
      TrainSpec s;
      s.line = (uint32_t)line, s.subNumber = 5, s.cells = {{25, 10}, {24, 10}};
      ASSERT_NE(PlaceTrain(s), nullptr);
    } else {
      ASSERT_EQ(CreateTrain(two, &h, -1, 0, 0, nullptr), 0);
      if (c.state != PARKED && c.state != SLOT_GONE) ASSERT_EQ(StartTrainsFromDepot(line, 5, 0), 0);
    }
    if (c.state == SLOT_GONE)  // parked where no depot is: it cannot leave
      TrainPositions(GetTrainByIndex(FindTrainIndex(line, 5)))[0].x = 40;
    if (c.state == MANUAL) ASSERT_EQ(TakeTrainByHand(line, 5), 0);
    if (c.state == PENDING) ASSERT_EQ(SendTrainsHome(line, 5, 1), 0);
    MsgSeamPushAnswer(MSG_RESULT_YES);  // the questions (delete the line, follow fully)
    Small s{c.line, c.sub};
    DialogSeamSetUser(SmallUser, &s);
    switch (c.command) {
      case START: StartTrainsCommand(); break;
      case HOME: SendTrainsHomeCommand(); break;
      case DELETE: DeleteParkedTrainsCommand(); break;
      case FOLLOW: FollowTrainCommand(1); break;
    }
    int shown = 0;
    for (int i = 0; i < MsgSeamCallCount(); i++) {
      int n = MessageNumber(i);
      if (n != 446 && n != 458) shown = n;  // the questions asked on the way
    }
    EXPECT_EQ(shown, c.message);
    EXPECT_EQ(s.opened, 1 + c.reopened);
    TrainRecord* t = GetTrainByIndex(FindTrainIndex(line, 5));
    if (c.command == START && c.message == 0) EXPECT_FALSE(t->flags & TRAIN_PARKED);
    if (c.state == SLOT_GONE) {
      EXPECT_TRUE(t->flags & TRAIN_PARKED);
    }
    if (c.command == HOME && c.message == 0) EXPECT_TRUE(t->flags & TRAIN_PENDING);
    if (c.command == DELETE && c.message == 0) EXPECT_EQ(t, nullptr);
    if (c.command == FOLLOW) EXPECT_EQ(GetSelectedTrain(), nullptr);
  }
  ClearTrainSelection();
}

// The train list of the text export as golden text (tests/trains/golden/train_report.txt): a
// parked train with departures, returns and an info text, a running train without home depot; the
// info text only when asked. Without an open stream the first write error ends it.
TEST_F(TrainForms, TrainListReport) {
  REQUIRE_LANGUAGE();
  const uint32_t two[4] = {kTank, 0x10, kTank, 0};
  TrainRecord h = {};
  h.line = h.secondLine = (uint32_t)line, h.subNumber = 5, h.vehicleCount = 2;
  h.homeDepot = (uint16_t)depot, h.homeSlot = 1, h.maxSpeed = 45500, h.minWait = 30;
  h.maxWait = 60, h.category = 2, h.type = 3, h.homeCategory = h.homeType = 1, h.wayKinds = 1;
  h.tpAttribute5 = 4;
  h.scheduleBTime[0] = (0x1Fu << 24) | (7 << 16) | (30 << 8);  // Mon-Fri 7:30
  h.scheduleBDepot[0] = (uint16_t)depot, h.scheduleBSlot[0] = 1;
  h.scheduleATime[2] = (0x7Fu << 24) | (18 << 16) | (5 << 8);
  h.scheduleADepot[2] = (uint16_t)depot, h.scheduleASlot[2] = 1;
  const char16_t info[] = u"Runs on weekdays";
  uint16_t list[32];
  h.listCount = 16;
  for (int i = 0; i < 16; i++) list[i] = info[i];
  ASSERT_EQ(CreateTrain(two, &h, -1, 0, 0, list), 0);
  TrainSpec s;
  s.line = (uint32_t)line, s.subNumber = 12, s.cells = {{25, 10}, {24, 10}};
  TrainRecord* t = PlaceTrain(s);
  ASSERT_NE(t, nullptr);
  t->secondLine = (uint32_t)line, t->speed = 12000, t->type = 1, t->category = 1;
  std::string dir = std::string(QUIL_TEST_BINARY_DIR) + "/train_report_files";
  std::filesystem::create_directories(dir);
  char16_t saved[STREAM_PATH_CHARS];
  GetKindFolder(FILE_KIND_NETWORK, saved);
  ASSERT_EQ(SetKindFolder(FILE_KIND_NETWORK, std::u16string(dir.begin(), dir.end()).c_str()), 0);
  std::string text;
  for (int withInfo = 0; withInfo < 2; withInfo++) {
    ASSERT_EQ(StreamOpenWrite(u"trains.txt", STREAM_WRITE_NARROW, FILE_KIND_NETWORK), 0);
    EXPECT_EQ(WriteTrainListReport(u';', withInfo), 0);
    ASSERT_EQ(StreamCloseWrite(), 0);
    FILE* f = std::fopen((dir + "/trains.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    int c;
    while ((c = std::fgetc(f)) != EOF) text += (char)c;
    std::fclose(f);
  }
  SetKindFolder(FILE_KIND_NETWORK, saved);
  ExpectGolden("train_report", text);
  EXPECT_NE(WriteTrainListReport(u';', 1), 0);  // no stream open
}

// The train table's filters on three trains: line patterns with '?' (the name tried right-aligned
// and moved left while the pattern ends in '?'), the second line by list mode bit 8, the depot by
// home, schedule entry (slot bit 15 ignored) and pending return, a vehicle, weekdays (an A time of
// 00:00 counting on the day before), and the footer's row count and running-time sum.
TEST_F(TrainForms, TrainTableFilters) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(CreateLine(u"L2", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"ABC", 0, 0), 0);
  int l2 = FindLineByName(u"L2"), abc = FindLineByName(u"ABC");
  const uint32_t two[4] = {kTank, 0x10, kTank, 0};
  TrainRecord h = {};
  h.line = (uint32_t)line, h.secondLine = (uint32_t)l2, h.subNumber = 1, h.vehicleCount = 2;
  h.homeDepot = (uint16_t)depot, h.homeSlot = 1, h.maxSpeed = 30000;
  h.scheduleBTime[0] = (1u << 24) | (8 << 16), h.scheduleBDepot[0] = (uint16_t)depot;
  h.scheduleATime[0] = (1u << 24) | (10 << 16), h.scheduleADepot[0] = (uint16_t)depot;
  ASSERT_EQ(CreateTrain(two, &h, -1, 0, 0, nullptr), 0);
  TrainSpec s;
  s.line = (uint32_t)l2, s.subNumber = 3, s.cells = {{25, 10}};
  TrainRecord* t2 = PlaceTrain(s);
  ASSERT_NE(t2, nullptr);
  t2->secondLine = (uint32_t)l2;
  TrainVehicles(t2)[0].id = kTank;
  t2->scheduleBTime[0] = (1u << 24) | (22 << 16), t2->scheduleBDepot[0] = (uint16_t)depot;
  t2->scheduleBSlot[0] = 1 | 0x8000;
  t2->scheduleATime[0] = 2u << 24;  // Tuesday 00:00: the end of Monday
  s.line = (uint32_t)abc, s.subNumber = 4, s.cells = {{28, 10}};
  TrainRecord* t3 = PlaceTrain(s);
  ASSERT_NE(t3, nullptr);
  t3->secondLine = (uint32_t)abc;
  t3->flags |= TRAIN_PENDING, t3->pendingDepot = (uint16_t)depot, t3->pendingSlot = 1;
  auto rows = [&](uint32_t mode, const char16_t* pattern, int dep, int slot, uint32_t days,
                  uint32_t vehicle) {
    EXPECT_EQ(SetTrainListMode(mode), 0);
    TrainTableFilter f = {pattern, dep, slot, days, vehicle};
    std::vector<uint32_t> subs;
    for (TrainRecord* t = GetFirstTrain(); t; t = t->next)
      if (TrainPassesFilter(t, &f)) subs.push_back(t->subNumber);
    return subs;
  };
  using V = std::vector<uint32_t>;
  EXPECT_EQ(rows(1 | 4 | 8, u"????????", 0, 0, 127, 0), (V{1, 3, 4}));
  EXPECT_EQ(rows(1 | 4, u"L1??????", 0, 0, 127, 0), (V{1}));
  EXPECT_EQ(rows(1 | 4, u"l???????", 0, 0, 127, 0), (V{1, 3}));
  EXPECT_EQ(rows(1 | 4, u"      L2", 0, 0, 127, 0), (V{3}));
  EXPECT_EQ(rows(1 | 8, u"      L2", 0, 0, 127, 0), (V{1, 3}));
  EXPECT_EQ(rows(1 | 4, u"?????ABC", 0, 0, 127, 0), (V{4}));
  EXPECT_EQ(rows(1 | 4, u"ABC?????", 0, 0, 127, 0), (V{4}));
  EXPECT_EQ(rows(1 | 4, u"ABC", 0, 0, 127, 0), (V{}));  // blanks after it match no name
  EXPECT_EQ(rows(1 | 4 | 8, nullptr, depot, 0, 127, 0), (V{1, 3, 4}));
  EXPECT_EQ(rows(1 | 4 | 8, nullptr, depot, 1, 127, 0), (V{1, 3, 4}));
  EXPECT_EQ(rows(1 | 4 | 8, nullptr, depot, 2, 127, 0), (V{}));
  EXPECT_EQ(rows(1 | 4 | 8, nullptr, 0, 0, 127, kTank), (V{1, 3}));
  EXPECT_EQ(rows(1 | 4 | 8, nullptr, 0, 0, 1, 0), (V{1, 3}));  // Monday
  EXPECT_EQ(rows(1 | 4 | 8, nullptr, 0, 0, 2, 0), (V{3}));     // Tuesday
  EXPECT_EQ(TrainRunningMinutes(GetTrainByIndex(0), 1), 120);
  EXPECT_EQ(TrainRunningMinutes(t2, 1), 1440 - 22 * 60);
  EXPECT_EQ(TrainRunningMinutes(t2, 2), 0);
  // the footer: rows and the sum of the running times (Monday), on both pages
  for (int page = 0; page < 2; page++) {
    EXPECT_EQ(SetTrainListMode(page ? 2 | 12 : 1 | 12), 0);
    TrainTableFilter f = {u"????????", 0, 0, 1, 0};
    char16_t buffer[4000];
    int rowTrains[8], minutes = -1;
    EXPECT_EQ(FillTrainTable(&f, page, buffer, 4000, rowTrains, 8, &minutes), 2);
    EXPECT_EQ(minutes, 120 + 120);
    EXPECT_EQ(rowTrains[0], 0);
    EXPECT_EQ(rowTrains[1], 1);
    std::u16string first(buffer);
    EXPECT_NE(first.find(u"L1"), std::u16string::npos);
    if (page) EXPECT_NE(first.find(u"2:00"), std::u16string::npos);
  }
  SetTrainListMode(0xF);
}

namespace {
struct Splitting {
  std::vector<const char16_t*> typed;  // per opening of dialog 92
  int opened = 0;
  int low = 0, high = 0;
};
void SplitUser(WrapWindow dlg, uint32_t templateId, void* context) {
  Splitting* s = (Splitting*)context;
  if (templateId != 92 || s->opened >= (int)s->typed.size()) return;
  DialogSeamScroll(dlg, 290, &s->low, &s->high, nullptr);
  DialogSeamType(dlg, 140, s->typed[s->opened++]);
  DialogSeamPress(dlg, DLGID_OK);
}
}  // namespace

// The split dialog: split points outside -count..count are refused with 481 (also numbers that
// would wrap or be cut to 16 bits), a train that may not be split is refused with 480, a good
// point splits the train in two.
TEST_F(TrainForms, SplitDialogRefusesBadPointsAndSplits) {
  REQUIRE_LANGUAGE();
  struct Case {
    std::vector<const char16_t*> typed;
    uint32_t attr5;
    int result;
    std::vector<int> messages;
    int trains;
  } cases[] = {
      {{u"2"}, 0, 0, {}, 2},
      {{u"4", u"-4", u"70000", u"4294967298", u"x", u"-2"}, 0, 0, {481, 481, 481, 481, 481}, 2},
      {{u"2"}, 4, 1, {480}, 1},
  };
  for (const Case& c : cases) {
    ResetTrains();
    MsgSeamReset();
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = 5, s.vehicles = 4;
    s.cells = {{24, 10}, {23, 10}, {22, 10}, {21, 10}};
    TrainRecord* t = PlaceTrain(s);
    ASSERT_NE(t, nullptr);
    t->tpAttribute5 = c.attr5;
    Splitting sp;
    sp.typed = c.typed;
    DialogSeamSetUser(SplitUser, &sp);
    EXPECT_EQ(SplitTrainDialog(t), c.result);
    std::vector<int> shown;
    for (int i = 0; i < MsgSeamCallCount(); i++) shown.push_back(MessageNumber(i));
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(GetTrainCount(), c.trains);
    if (c.result == 0) {
      EXPECT_EQ(sp.low, -3);
      EXPECT_EQ(sp.high, 3);
    }
  }
}

namespace {
// The split dialog opened: its strip painted and what it showed, then the typed points.
struct SplitSeen {
  std::vector<const char16_t*> typed;
  int opened = 0;
  VehicleStripSeamRecord strip = {};
};
void SplitSeenUser(WrapWindow dlg, uint32_t templateId, void* context) {
  SplitSeen* s = (SplitSeen*)context;
  if (templateId != 92) return;
  if (s->opened == 0) {
    VehicleStripSeam = {};
    DialogSeamSend(dlg, DLGMSG_PAINT, 0, 0);
    s->strip = VehicleStripSeam;
  }
  if (s->opened >= (int)s->typed.size()) return;  // then Cancel
  DialogSeamType(dlg, 140, s->typed[s->opened++]);
  DialogSeamPress(dlg, DLGID_OK);
}
}  // namespace

// The split dialog draws the train's vehicles into its strip as the train forms do (cut when they
// do not fit, none for a vehicle without graphic), and each reason the train could not be split
// shows its message and opens the dialog again: no way ahead (482), no memory for the parts (483),
// split index 0 (484), no free number in the line for the new part (485), any other (486, a parked
// train).
TEST_F(TrainForms, SplitDialogShowsTheTrainAndWhyItWasNotSplit) {
  REQUIRE_LANGUAGE();
  enum { NONE, NO_GRAPHIC, NO_MEMORY, LINE_FULL, PARKED };
  struct Case {
    const char* what;
    int vehicles, headX, setup;
    const char16_t* typed;
    int stripState, stripVehicles, message, trains;
  } cases[] = {
      {"four vehicles drawn, split", 4, 24, NONE, u"2", 1, 4, 0, 2},
      {"ten vehicles are cut", 10, 24, NONE, u"5", 2, 10, 0, 2},
      {"a vehicle without graphic: an empty strip", 4, 24, NO_GRAPHIC, u"", 0, 0, 0, 1},
      {"no way ahead", 4, 30, NONE, u"2", 1, 4, 482, 1},
      {"no memory for the parts", 4, 24, NO_MEMORY, u"2", 1, 4, 483, 1},
      {"split index 0", 4, 24, NONE, u"0", 1, 4, 484, 1},
      {"no free number in the line", 4, 24, LINE_FULL, u"2", 1, 4, 485, 999},
      {"parked", 4, 24, PARKED, u"2", 1, 4, 486, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    MsgSeamReset();
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = 5, s.vehicles = c.vehicles;
    for (int i = 0; i < c.vehicles; i++) s.cells.push_back({c.headX - i, 10});
    TrainRecord* t = PlaceTrain(s);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < c.vehicles; i++) TrainVehicles(t)[i].id = kTank;
    if (c.setup == NO_GRAPHIC) TrainVehicles(t)[2].id = 0x12345670u;
    if (c.setup == PARKED) t->flags |= TRAIN_PARKED;
    if (c.setup == LINE_FULL)
      for (uint32_t sub = 1; sub <= 999; sub++) {
        if (sub == 5) continue;
        TrainSpec other;
        other.line = (uint32_t)line, other.subNumber = sub;
        other.cells = {{100 + (int)(sub % 100), 100 + (int)(sub / 100)}};
        ASSERT_NE(PlaceTrain(other), nullptr);
      }
    SplitSeen seen;
    if (c.typed[0]) seen.typed = {c.typed};
    DialogSeamSetUser(SplitSeenUser, &seen);
    if (c.setup == NO_MEMORY) TrainRecordAlloc = FailingAlloc;
    EXPECT_EQ(SplitTrainDialog(t), 0);
    TrainRecordAlloc = MemAlloc;
    EXPECT_EQ(seen.strip.paints, 1);
    EXPECT_EQ(seen.strip.state, c.stripState);
    EXPECT_EQ(seen.strip.vehicles, c.stripVehicles);
    EXPECT_EQ(seen.strip.leftwards, 0);
    std::vector<int> shown;
    for (int i = 0; i < MsgSeamCallCount(); i++) shown.push_back(MessageNumber(i));
    EXPECT_EQ(shown, c.message ? std::vector<int>{c.message} : std::vector<int>{});
    EXPECT_EQ(GetTrainCount(), c.trains);
  }
}

namespace {
struct ComposeOk {
  uint32_t press = DLGID_OK;
  int opened = 0;
};
void ComposeOkUser(WrapWindow dlg, uint32_t templateId, void* context) {
  ComposeOk* c = (ComposeOk*)context;
  if (templateId != 82 || c->opened++) return;
  DialogSeamPress(dlg, 124);  // empty
  DialogSeamPress(dlg, c->press);
}
}  // namespace

// Taking over an empty composition needs two confirmations (467 empty, 468 no leading vehicle)
// and appends the selected vehicle; without a loaded set question 429 comes first and No ends it.
TEST_F(TrainForms, AnEmptyCompositionNeedsTwoConfirmations) {
  REQUIRE_LANGUAGE();
  uint32_t pairs[2 * TRAIN_WORK_VEHICLES] = {kTank, 0};
  int count = 1;
  ComposeOk c;
  DialogSeamSetUser(ComposeOkUser, &c);
  MsgSeamPushAnswer(MSG_RESULT_YES);
  MsgSeamPushAnswer(MSG_RESULT_YES);
  EXPECT_EQ(ComposeTrainVehicles(pairs, &count, nullptr, 0), 1);
  EXPECT_EQ(count, 1);
  std::vector<int> asked;
  for (int i = 0; i < MsgSeamCallCount(); i++) asked.push_back(MessageNumber(i));
  if (GetVehicleGraphicParam(pairs[0]) & VEHICLE_MAY_LEAD)
    EXPECT_EQ(asked, (std::vector<int>{467}));
  else
    EXPECT_EQ(asked, (std::vector<int>{467, 468}));
  // cancelled: the list stays as it was
  MsgSeamReset();
  ComposeOk cancel;
  cancel.press = DLGID_CANCEL;
  DialogSeamSetUser(ComposeOkUser, &cancel);
  EXPECT_EQ(ComposeTrainVehicles(pairs, &count, nullptr, 0), 0);
  EXPECT_EQ(count, 1);
  // no vehicle set loaded
  FreeVehicleGraphicLibrary();
  MsgSeamReset();
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(ComposeTrainVehicles(pairs, &count, nullptr, 0), 0);
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MessageNumber(0), 429);
  EXPECT_EQ(count, 0);  // a vehicle without graphic empties the list
}

namespace {
struct TableUser {
  std::vector<uint32_t> presses;  // per opening of dialog 84
  std::vector<int> selections;    // the selection seen per opening
  std::vector<uint32_t> modes;    // the list mode per opening
  std::vector<std::u16string> titles;
  int opened = 0;
};
void TableSeamUser(WrapWindow dlg, uint32_t templateId, void* context) {
  TableUser* u = (TableUser*)context;
  if (templateId != 84 || u->opened >= (int)u->presses.size()) return;
  u->selections.push_back(DialogSeamListSel(dlg, 106));
  u->modes.push_back(GetTrainListMode());
  const char16_t* t = DialogSeamTitle(dlg);
  u->titles.push_back(t ? t : u"");
  uint32_t press = u->presses[u->opened++];
  if (press == 45) {  // the Insert key
    DialogSeamSetListSel(dlg, 106, 1);
    DialogSeamSend(dlg, DLGMSG_KEY, 45, 0);
    return;
  }
  DialogSeamPress(dlg, press);
}
}  // namespace

// The table switches its page with button 120 or the Insert key (list mode bits 1 and 2
// exchanged) and keeps the selection; the title names the filters.
TEST_F(TrainForms, TrainTableSwitchesPagesKeepingTheSelection) {
  REQUIRE_LANGUAGE();
  for (uint32_t sub : {1u, 2u, 3u}) {
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = sub, s.cells = {{10 + 2 * (int)sub, 10}};
    TrainRecord* t = PlaceTrain(s);
    ASSERT_NE(t, nullptr);
    t->secondLine = (uint32_t)line;
  }
  ASSERT_EQ(SetTrainListMode(1 | 12), 0);
  TableUser u;
  u.presses = {45, 120, DLGID_OK};
  DialogSeamSetUser(TableSeamUser, &u);
  TrainTableFilter f = {u"L1??????", 0, 0, 127, 0};
  TrainTable(&f);
  ASSERT_EQ(u.opened, 3);
  EXPECT_EQ(u.modes, (std::vector<uint32_t>{1 | 12, 2 | 12, 1 | 12}));
  EXPECT_EQ(u.selections, (std::vector<int>{0, 1, 1}));
  EXPECT_NE(u.titles[0].find(u"L1??????"), std::u16string::npos);
  SetTrainListMode(0xF);
}

namespace {
struct FollowForm {
  std::u16string line, sub;
  int endEnabled = -1;
  uint32_t press = 120;
};
void FollowUser(WrapWindow dlg, uint32_t templateId, void* context) {
  FollowForm* f = (FollowForm*)context;
  if (templateId != 79) return;
  f->line = DialogSeamText(dlg, 141);
  f->sub = DialogSeamText(dlg, 140);
  f->endEnabled = DialogSeamEnabled(dlg, 120);
  DialogSeamClick(dlg, 470);  // the first option toggled
  DialogSeamPress(dlg, f->press);
}
}  // namespace

// The follow form: with a train selected its line and number fill the fields and End following
// clears the selection; without one the button is greyed. The check boxes set the option bits on
// every close but Cancel.
TEST_F(TrainForms, FollowFormShowsTheSelectedTrain) {
  REQUIRE_LANGUAGE();
  TrainSpec s;
  s.line = (uint32_t)line, s.subNumber = 7, s.cells = {{25, 10}};
  TrainRecord* t = PlaceTrain(s);
  ASSERT_NE(t, nullptr);
  uint32_t options = GetFollowOptions();
  SetSelectedTrain(t, 2, -1);
  FollowForm f;
  DialogSeamSetUser(FollowUser, &f);
  FollowTrainCommand(1);
  EXPECT_EQ(f.line, u"L1");
  EXPECT_EQ(f.sub, u"7");
  EXPECT_EQ(f.endEnabled, 1);
  EXPECT_EQ(GetSelectedTrain(), nullptr);
  EXPECT_EQ(GetFollowOptions() & 1, (options & 1) ^ 1);
  FollowForm none;
  none.press = DLGID_CANCEL;
  DialogSeamSetUser(FollowUser, &none);
  FollowTrainCommand(1);
  EXPECT_EQ(none.endEnabled, 0);
  EXPECT_EQ(GetFollowOptions() & 1, (options & 1) ^ 1);  // Cancel keeps the options
  SetFollowOptions(options);
}

namespace {
struct KeepLevelUser {
  int during = 99;
};
void KeepLevelForms(WrapWindow dlg, uint32_t templateId, void* context) {
  if (templateId == 79) DialogSeamClick(dlg, 472);  // the keep-level box toggled
  if (templateId == 90) ((KeepLevelUser*)context)->during = GetEditSlot(1)->cursorLevel;
  DialogSeamPress(dlg, 120);
}
}  // namespace

// The follow form's keep-level box is the bit the switching question reads: ticked there, the
// question brings the edit window back to its own level; cleared, the window stays at the switch.
TEST_F(TrainForms, TheFollowFormsKeepLevelBoxServesTheSwitchingQuestion) {
  TrainSpec placed;
  placed.line = (uint32_t)line, placed.subNumber = 7, placed.cells = {{25, 10}};
  TrainRecord* t = PlaceTrain(placed);
  ASSERT_NE(t, nullptr);
  const uint32_t saved = GetFollowOptions();
  SetFollowOptions(FOLLOW_SHOW_TEXTS);
  const uint32_t dirs[4] = {2, 1, 32, 0};
  ClearSwitches();
  ASSERT_TRUE(SetCell(5, 20, 0, 72));
  ASSERT_EQ(PlaceSwitch(5, 20, 0, 0, SWITCH_PLAIN, 1, dirs, 0), 0);
  ResetEditWindows();
  EditViewSlot* s = GetEditSlot(1);
  s->window = (void*)1;
  s->viewMode = VIEW_SYMBOLS;
  s->zoom = 1;
  s->cellsWide = 20, s->cellsHigh = 30;
  s->originX = 0, s->originY = 0, s->farX = 20, s->farY = 30;
  s->cursorX = 3, s->cursorY = 4;
  EditViews.active = 1;
  KeepLevelUser k;
  DialogSeamSetUser(KeepLevelForms, &k);
  for (int kept : {1, 0}) {  // toggled on, then off again
    SCOPED_TRACE(kept);
    SetSelectedTrain(t, 2, -1);
    FollowTrainCommand(1);
    EXPECT_EQ(GetFollowOptions(), FOLLOW_SHOW_TEXTS | (kept ? FOLLOW_KEEP_LEVEL : 0));
    s->cursorLevel = -3;
    k.during = 99;
    EXPECT_EQ(AskSwitchExit(1, FindSwitchRecord(5, 20, 0, 0)), 1u);
    EXPECT_EQ(k.during, 0);
    EXPECT_EQ(s->cursorLevel, kept ? -3 : 0);
  }
  ClearSwitches();
  ResetEditWindows();
  EditViews.active = -1;
  SetFollowOptions(saved);
}

namespace {
// A field typed and stepped with a key, the caret in it; what the field shows after each.
struct Stepping {
  struct Step {
    uint32_t id;
    const char16_t* typed;
    int caret;
    uint32_t key;
    std::u16string shown;
  };
  std::vector<Step> steps;
};
void StepUser(WrapWindow dlg, uint32_t templateId, void* context) {
  Stepping* s = (Stepping*)context;
  if (templateId != 80) return;
  for (Stepping::Step& step : s->steps) {
    DialogSeamType(dlg, step.id, step.typed);
    DialogSeamSetFocus(dlg, step.id, step.caret);
    DialogSeamSend(dlg, DLGMSG_STEP, step.key, 0);
    step.shown = DialogSeamText(dlg, step.id);
  }
}
}  // namespace

// The arrow and page keys step the value under the caret by the field's kind: a decimal number
// of three places (the maximum speed) or two (acceleration, brake; 0.05 to 3.00, wrapping), a
// line, the depot (with its slot) of a depot field (the home, a schedule's).
TEST_F(TrainForms, ArrowKeysStepTheFieldUnderTheCaret) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(CreateLine(u"L2", 0, 0), 0);
  ASSERT_TRUE(SetCell(20, 10, 0, SLOT_WE));
  ASSERT_LE(CreateDepotSlotAt(20, 10, 0, u"Yard", 1), 1);
  struct Case {
    uint32_t id;
    const char16_t* typed;
    int caret;
    uint32_t key;
    const char16_t* shown;
  } cases[] = {
      {143, u"30.000", 1, KEY_UP, u"30.001"},
      {143, u"30.000", 1, KEY_PAGE_UP, u"31.000"},
      {141, u"L1", 0, KEY_UP, u"L2"},
      {173, u"0.50", 0, KEY_UP, u"0.51"},
      {173, u"0.50", 0, KEY_PAGE_DOWN, u"0.40"},
      {174, u"", 0, KEY_UP, u"0.05"},
      {174, u"0.05", 0, KEY_DOWN, u"3.00"},
      {174, u"3.00", 0, KEY_UP, u"0.05"},
      {142, u"Dep", 1, KEY_UP, u"Yard:1"},
      {142, u"Yard", 1, KEY_DOWN, u"Dep:1"},
      {146, u"Dep", 2, KEY_UP, u"Yard:1"},
  };
  Stepping s;
  for (const Case& c : cases) s.steps.push_back({c.id, c.typed, c.caret, c.key, u""});
  DialogSeamSetUser(StepUser, &s);
  NewTrainCommand();
  for (size_t i = 0; i < s.steps.size(); i++) {
    const Case& c = cases[i];
    EXPECT_EQ(s.steps[i].shown, c.shown)
        << c.id << " "
        << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
  }
}

namespace {
// The train table opened once: the row chosen and the button pressed; then what it showed.
struct TableChoice {
  int row = 0;
  uint32_t press = DLGID_CANCEL;
  int opened = 0, rows = -1;
};
void TableChoiceUser(WrapWindow dlg, uint32_t templateId, void* context) {
  TableChoice* c = (TableChoice*)context;
  if (templateId != 84 || c->opened++) return;
  c->rows = DialogSeamListCount(dlg, 106);
  DialogSeamSetListSel(dlg, 106, c->row);
  DialogSeamPress(dlg, c->press);
}

}  // namespace

// The table's buttons 122 and 123 act on the selected row's train in the active edit window: 122
// brings the window's cursor onto the train's head, 123 asks how to follow the train (Yes the full
// mark, No the head mark) and follows it there. Without an edit window, or without a row, they end
// the table and do nothing.
TEST_F(TrainForms, TableJumpsToAndFollowsTheSelectedTrain) {
  REQUIRE_LANGUAGE();
  for (uint32_t sub : {1u, 2u}) {
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = sub;
    s.cells = sub == 1 ? std::vector<Cell>{{25, 10}} : std::vector<Cell>{{400, 300}, {399, 300}};
    s.level = sub == 1 ? 0 : -2;
    ASSERT_NE(PlaceTrain(s), nullptr);
  }
  struct Case {
    const char* what;
    uint32_t press;
    int window, answer;
    const char16_t* pattern;
    int cursorX, cursorY, cursorLevel, mark;
  } cases[] = {
      {"122 jumps to the second train's head", 122, 1, 0, u"????????", 400, 300, -2, 0},
      {"123, Yes: followed with the full mark", 123, 1, MSG_RESULT_YES, u"????????", -1, 0, 0, 2},
      {"123, No: followed with the head mark", 123, 1, MSG_RESULT_NO, u"????????", -1, 0, 0, 1},
      {"122 without an edit window", 122, 0, 0, u"????????", 3, 4, 0, 0},
      {"123 without an edit window", 123, 0, MSG_RESULT_YES, u"????????", 3, 4, 0, 0},
      {"122 without a row", 122, 1, 0, u"XX??????", 3, 4, 0, 0},
      {"123 without a row", 123, 1, MSG_RESULT_YES, u"XX??????", 3, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearTrainSelection();
    MsgSeamReset();
    if (c.answer) MsgSeamPushAnswer(c.answer);
    EditViewSlot* w = ActiveEditWindow();
    w->cursorX = 3, w->cursorY = 4, w->cursorLevel = 0;
    if (!c.window) w->window = nullptr;
    TableChoice choice;
    choice.row = 1, choice.press = c.press;
    DialogSeamSetUser(TableChoiceUser, &choice);
    TrainTableFilter f = {c.pattern, 0, 0, 127, 0};
    TrainTable(&f);
    EXPECT_EQ(choice.opened, 1);  // these buttons end the table
    EXPECT_EQ(choice.rows, c.pattern[0] == u'?' ? 2 : 0);
    if (c.cursorX >= 0) {
      EXPECT_EQ(w->cursorX, c.cursorX);
      EXPECT_EQ(w->cursorY, c.cursorY);
      EXPECT_EQ(w->cursorLevel, c.cursorLevel);
      if (c.press == 122 && c.window && c.pattern[0] == u'?') {
        EXPECT_LE(w->originX, 400);
        EXPECT_GT(w->originX + w->cellsWide, 400);
        EXPECT_LE(w->originY, 300);
        EXPECT_GT(w->originY + w->cellsHigh, 300);
      }
    }
    EXPECT_EQ(MsgSeamCallCount(), c.mark ? 1 : 0);  // question 458 only when following
    if (c.mark) {
      EXPECT_EQ(MessageNumber(0), 458);
      TrainRecord* selected = GetSelectedTrain();
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selected->subNumber, 2u);
      EXPECT_EQ(GetSelectedTrainMark(), c.mark);
    } else {
      EXPECT_EQ(GetSelectedTrain(), nullptr);
    }
  }
  ClearTrainSelection();
  ResetEditWindows();
  EditViews.active = -1;
}

namespace {
// The status line of the edit form as it was shown.
struct StatusSeen {
  std::u16string status;
};
void StatusUser(WrapWindow dlg, uint32_t templateId, void* context) {
  if (templateId != 81) return;
  const char16_t* t = DialogSeamText(dlg, 192);
  ((StatusSeen*)context)->status = t ? t : u"";
}

// A code of the element class that a train running east enters straight on.
CellCode CodeOfElementClass(int wanted) {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls;
    if (NextCellClass(1, 0, code, &cls, 1) == 1 && cls == wanted) return code;
  }
  return CELL_EMPTY;
}
}  // namespace

// The edit form's status line: a train held at a TP tells the time the TP lets it go (the next
// release of its schedule), a held train that no TP holds says that no time is known, and a
// train with an info text says so first; a train that is not held tells neither.
TEST_F(TrainForms, TheStatusLineTellsWhenAHeldTrainGoes) {
  REQUIRE_LANGUAGE();
  CellCode tp = CodeOfElementClass(ELEM_TP);
  ASSERT_NE(tp, CELL_EMPTY);
  for (int x = 10; x <= 90; x++) ASSERT_TRUE(SetCell(x, 30, 0, TRACK_WE));
  ASSERT_TRUE(SetCell(50, 30, 0, tp));
  const uint32_t times[TP_TIMES] = {};
  ASSERT_EQ(SetTpAt(50, 30, 0, u"Yard", 0, 0xFF, 0, 0, 0, times, 0), 0);
  // releases at 0:01 and 0:02 every day
  const std::vector<uint8_t> pattern = {127, 0, 1, 2, TP_HOUR_END, TP_DAY_END, 0};
  ASSERT_EQ(
      SetTpScheduleData(FindTpAt(50, 30, 0), nullptr, 0, pattern.data(), (uint32_t)pattern.size()),
      0);
  TrainSpec s;
  s.line = (uint32_t)line, s.subNumber = 1, s.cells = {{46, 30}, {45, 30}, {44, 30}};
  TrainRecord* held = PlaceTrain(s);
  ASSERT_NE(held, nullptr);
  held->category = 1;
  s.subNumber = 2, s.cells = {{20, 10}};
  TrainRecord* other = PlaceTrain(s);
  ASSERT_NE(other, nullptr);
  auto statusOf = [&](uint32_t sub) {
    StatusSeen seen;
    DialogSeamSetUser(StatusUser, &seen);
    EditTrain(FindTrainIndex(line, (int)sub));
    return seen.status;
  };
  auto text = [](uint32_t id) { return std::u16string(GetLangText(LANG_ID(id))); };
  EXPECT_EQ(statusOf(1), text(19380));  // still on its way
  int tick = 0;
  while (!(held->flags & TRAIN_HELD) && tick++ < 2000) AdvanceClock();
  ASSERT_TRUE(held->flags & TRAIN_HELD);
  char16_t at[32];
  FormatDayTime(PackDayTime(1, 0, 1, 0), at, 32, DAYTEXT_NO_SECONDS);  // Monday 0:01
  EXPECT_EQ(statusOf(1), text(19380) + u"  " + text(19375) + u" " + at);
  // held where no TP holds it
  other->flags |= TRAIN_HELD;
  EXPECT_EQ(statusOf(2), text(19380) + u"  " + text(19376));
  // with an info text
  TrainRecord h;
  CopyMem(&h, other, sizeof(TrainRecord));
  const uint16_t info[] = {u'S', u'h', u'e', u'd'};
  h.listCount = 4;
  ASSERT_EQ(ReplaceTrainData(FindTrainIndex(line, 2), &h, info), 0);
  EXPECT_EQ(statusOf(2), text(19380) + u" " + text(19377) + u"  " + text(19376));
  FreeTpList();
}

namespace {
// Form 83 typed once, then the table it opens: what each showed.
struct ListOptions {
  const char16_t *depot, *day;
  std::u16string shownDepot, shownDay, title;
  std::vector<int> subs;  // the rows' sub-numbers
};
void ListOptionsUser(WrapWindow dlg, uint32_t templateId, void* context) {
  ListOptions* o = (ListOptions*)context;
  if (templateId == 83) {
    o->shownDepot = DialogSeamText(dlg, 142);
    o->shownDay = DialogSeamText(dlg, 143);
    DialogSeamType(dlg, 142, o->depot);
    DialogSeamType(dlg, 143, o->day);
    DialogSeamPress(dlg, DLGID_OK);
    return;
  }
  if (templateId != 84) return;
  o->title = DialogSeamTitle(dlg);
  for (int i = 0; i < DialogSeamListCount(dlg, 106); i++) {
    std::u16string row = DialogSeamListText(dlg, 106, i);
    o->subs.push_back(std::stoi(std::string(row.begin() + 9, row.begin() + 12)));
  }
  DialogSeamPress(dlg, DLGID_OK);
}
}  // namespace

// The list options (form 83) read the typed depot ("name" or "name:slot", case ignored; a depot
// that does not exist filters nothing) and the typed weekday (any day for an empty field), the
// table shows the trains that pass with the filters in its title, and the next opening shows the
// weekday and depot chosen last.
TEST_F(TrainForms, ListOptionsReadTheDepotAndTheWeekday) {
  REQUIRE_LANGUAGE();
  ASSERT_TRUE(SetCell(20, 10, 0, SLOT_WE));
  ASSERT_LE(CreateDepotSlotAt(20, 10, 0, u"Yard", 1), 1);
  int yard = FindDepotAt(20, 10, 0, nullptr);
  ASSERT_GT(yard, 0);
  const uint32_t tuesday = 2u << 24, monday = 1u << 24;
  struct Placed {
    uint32_t sub;
    int home;
    uint32_t bTime, aTime;
    int scheduleDepot;
  } placed[] = {{1, depot, tuesday | (8 << 16), 0, depot},
                {2, yard, monday | (9 << 16), 0, yard},
                {3, 0, 0, tuesday | (10 << 16), yard}};
  for (const Placed& p : placed) {
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = p.sub, s.cells = {{24 + (int)p.sub, 10}};
    TrainRecord* t = PlaceTrain(s);
    ASSERT_NE(t, nullptr);
    t->secondLine = (uint32_t)line;
    t->homeDepot = (uint16_t)p.home, t->homeSlot = p.home ? 1 : 0;
    t->scheduleBTime[0] = p.bTime, t->scheduleATime[0] = p.aTime;
    (p.bTime ? t->scheduleBDepot[0] : t->scheduleADepot[0]) = (uint16_t)p.scheduleDepot;
    (p.bTime ? t->scheduleBSlot[0] : t->scheduleASlot[0]) = 1;
  }
  const std::u16string tue = GetLangText(LANG_ID(17022)), mon = GetLangText(LANG_ID(17021));
  const std::u16string tu = GetLangText(LANG_ID(17002)), mo = GetLangText(LANG_ID(17001));
  struct Case {
    const char16_t *depot, *day;
    std::vector<int> subs;
    const char16_t *inTitle, *dayNext;
  } cases[] = {
      {u"", u"", {1, 2, 3}, u"", u""},
      {u"Dep", u"", {1}, u"Dep", u""},
      {u"yard", u"", {2, 3}, u"Yard", u""},
      {u" Yard:1", u"", {2, 3}, u"Yard", u""},
      {u"Nowhere", u"", {1, 2, 3}, u"", u""},
      {u"Yard:2", u"", {1, 2, 3}, u"", u""},  // Yard has no slot 2
      {u"", tue.c_str(), {1, 3}, tu.c_str(), tue.c_str()},
      {u"", u"MON", {2}, mo.c_str(), mon.c_str()},
      {u"Yard", tue.c_str(), {3}, tu.c_str(), tue.c_str()},
      {u"", u"someday", {1, 2, 3}, u"", u""},
  };
  std::u16string lastDay, lastDepot;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.depot, c.depot + std::char_traits<char16_t>::length(c.depot)) +
                 " / " + std::string(c.day, c.day + std::char_traits<char16_t>::length(c.day)));
    ListOptions o;
    o.depot = c.depot, o.day = c.day;
    DialogSeamSetUser(ListOptionsUser, &o);
    CmdTrainListOptions(0);
    EXPECT_EQ(o.shownDay, lastDay);
    EXPECT_EQ(o.shownDepot, lastDepot);
    EXPECT_EQ(o.subs, c.subs);
    EXPECT_NE(o.title.find(c.inTitle), std::u16string::npos)
        << std::string(o.title.begin(), o.title.end());
    lastDay = c.dayNext, lastDepot = c.depot;
  }
  SetTrainListMode(0xF);
}

namespace {
struct ContextSeen {
  std::vector<uint32_t> templates;
};
void ContextUser(WrapWindow, uint32_t templateId, void* context) {
  ((ContextSeen*)context)->templates.push_back(templateId);  // then Cancel
}
}  // namespace

// The context menu's train items on the train at the edit window's cursor (or on the marked train
// when the cursor is on none): 501 takes it by hand and gives it back, 502 opens its form, 503 and
// 504 give it the head or the full mark, take its own mark away, change the other kind into
// theirs, and without a train at the cursor act on the current mark in the same way.
TEST_F(TrainForms, ContextItemsActOnTheTrainAtTheCursor) {
  REQUIRE_LANGUAGE();
  enum { NO, HEAD, FULL };
  struct Case {
    const char* what;
    int item;
    int atCursor;             // the cursor on train 5 (else on an empty cell)
    int marked, markedSub;    // the mark before and the train carrying it
    int markAfter, subAfter;  // the mark after (NO: no train selected)
    int manualAfter;
    std::vector<uint32_t> templates;
  } cases[] = {
      {"501: by hand", 501, 1, NO, 0, NO, 0, 1, {}},
      {"501 without a train", 501, 0, NO, 0, NO, 0, 0, {}},
      {"502: its form", 502, 1, NO, 0, NO, 0, 0, {81}},
      {"502 without a train", 502, 0, NO, 0, NO, 0, 0, {}},
      {"503 on an unmarked train", 503, 1, NO, 0, HEAD, 5, 0, {}},
      {"504 on an unmarked train", 504, 1, NO, 0, FULL, 5, 0, {}},
      {"503 on a train with the head mark", 503, 1, HEAD, 5, NO, 0, 0, {}},
      {"504 on a train with the head mark", 504, 1, HEAD, 5, FULL, 5, 0, {}},
      {"503 on a train with the full mark", 503, 1, FULL, 5, HEAD, 5, 0, {}},
      {"504 on a train with the full mark", 504, 1, FULL, 5, NO, 0, 0, {}},
      {"503 on a train while another is marked", 503, 1, FULL, 6, HEAD, 5, 0, {}},
      {"503 without a train, head mark", 503, 0, HEAD, 6, NO, 0, 0, {}},
      {"504 without a train, head mark", 504, 0, HEAD, 6, FULL, 6, 0, {}},
      {"503 without a train, full mark", 503, 0, FULL, 6, HEAD, 6, 0, {}},
      {"504 without a train, full mark", 504, 0, FULL, 6, NO, 0, 0, {}},
      {"503 without a train or a mark", 503, 0, NO, 0, NO, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    ClearTrainSelection();
    TrainRecord* trains[2];
    for (int k = 0; k < 2; k++) {
      TrainSpec s;
      s.line = (uint32_t)line, s.subNumber = 5 + (uint32_t)k;
      s.cells = {{25 - 6 * k, 10}, {24 - 6 * k, 10}};
      trains[k] = PlaceTrain(s);
      ASSERT_NE(trains[k], nullptr);
      trains[k]->secondLine = (uint32_t)line, trains[k]->minWait = 30, trains[k]->maxWait = 60;
    }
    EditViewSlot* w = ActiveEditWindow();
    w->cursorX = c.atCursor ? 24 : 27, w->cursorY = 10, w->cursorLevel = 0;
    if (c.marked) SetSelectedTrain(trains[c.markedSub - 5], c.marked, -1);
    ContextSeen seen;
    DialogSeamSetUser(ContextUser, &seen);
    ContextTrainItem(c.item);
    EXPECT_EQ(seen.templates, c.templates);
    EXPECT_EQ(GetSelectedTrainMark(), c.markAfter);
    TrainRecord* selected = GetSelectedTrain();
    EXPECT_EQ(selected ? selected->subNumber : 0u, (uint32_t)c.subAfter);
    TrainRecord* t = GetTrainByIndex(FindTrainIndex(line, 5));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((t->flags & TRAIN_MANUAL) != 0, c.manualAfter != 0);
    for (TrainRecord* u = GetFirstTrain(); u; u = u->next)  // the marks drawn are the selection's
      EXPECT_EQ(u->flags & (TRAIN_HEAD_MARK | TRAIN_SELECTED),
                u != selected         ? 0u
                : c.markAfter == HEAD ? TRAIN_HEAD_MARK
                                      : TRAIN_HEAD_MARK | TRAIN_SELECTED);
    if (c.item == 501 && c.atCursor) {  // and back
      ContextTrainItem(501);
      EXPECT_FALSE(GetTrainByIndex(FindTrainIndex(line, 5))->flags & TRAIN_MANUAL);
    }
  }
  ClearTrainSelection();
  ResetEditWindows();
  EditViews.active = -1;
}

namespace {
// The table: the row chosen and the button pressed (106: a double click) on its first opening;
// the dialogs opened and the number the edit form showed.
struct TableOpens {
  int row = 0;
  uint32_t press = 121;
  std::vector<uint32_t> templates;
  std::u16string edited;
};
void TableOpensUser(WrapWindow dlg, uint32_t templateId, void* context) {
  TableOpens* t = (TableOpens*)context;
  t->templates.push_back(templateId);
  if (templateId == 81) t->edited = DialogSeamText(dlg, 140);
  if (templateId != 84 || t->templates.size() > 1) return;  // then Cancel
  DialogSeamSetListSel(dlg, 106, t->row);
  if (t->press == 106)
    DialogSeamSend(dlg, DLGMSG_COMMAND, (2u << 16) | 106u, 0);  // a double click
  else
    DialogSeamPress(dlg, t->press);
}
}  // namespace

// A double click on a row and button 121 open the row's train in its edit form, 124 the new-train
// form; the table opens again afterwards.
TEST_F(TrainForms, TableOpensTheFormsAndComesBack) {
  REQUIRE_LANGUAGE();
  for (uint32_t sub : {1u, 2u}) {
    TrainSpec s;
    s.line = (uint32_t)line, s.subNumber = sub, s.cells = {{20 + 2 * (int)sub, 10}};
    TrainRecord* t = PlaceTrain(s);
    ASSERT_NE(t, nullptr);
    t->secondLine = (uint32_t)line;
  }
  struct Case {
    int row;
    uint32_t press;
    std::vector<uint32_t> templates;
    const char16_t* edited;
  } cases[] = {
      {1, 106, {84, 81, 84}, u"2"},
      {0, 106, {84, 81, 84}, u"1"},
      {1, 121, {84, 81, 84}, u"2"},
      {0, 124, {84, 80, 84}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.press << " on row " << c.row);
    TableOpens t;
    t.row = c.row, t.press = c.press;
    DialogSeamSetUser(TableOpensUser, &t);
    TrainTableFilter f = {u"????????", 0, 0, 127, 0};
    TrainTable(&f);
    EXPECT_EQ(t.templates, c.templates);
    EXPECT_EQ(t.edited, c.edited);
  }
}

// The Trains menu through the command table: without trains only New train acts (the commands
// that name a train are greyed); with one, each command opens its form.
TEST_F(TrainForms, TrainCommandsAreGreyedWithoutTrainsAndOpenTheirForms) {
  REQUIRE_LANGUAGE();
  struct Case {
    int command;
    uint32_t form;
  } cases[] = {{CMD_NEW_TRAIN, 80},    {CMD_TRAIN_LIST, 89},   {CMD_EDIT_TRAIN, 78},
               {CMD_DELETE_TRAIN, 78}, {CMD_START_TRAINS, 76}, {CMD_STOP_TRAINS, 77},
               {CMD_LIST_OPTIONS, 83}, {CMD_FOLLOW_TRAIN, 79}};
  for (const Case& c : cases)
    EXPECT_EQ(IsCommandEnabled(c.command, 0), c.command == CMD_NEW_TRAIN) << c.command;
  TrainSpec s;
  s.line = (uint32_t)line, s.subNumber = 5, s.cells = {{25, 10}};
  ASSERT_NE(PlaceTrain(s), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(IsCommandEnabled(c.command, 0), 1);
    ContextSeen seen;
    DialogSeamSetUser(ContextUser, &seen);
    HandleMenuCommand(c.command);
    ASSERT_FALSE(seen.templates.empty());
    EXPECT_EQ(seen.templates[0], c.form);
  }
}

// The table's rows as the list draws them: on the attribute page the two state letters in their
// colours (parked, running, by hand, by hand while parked, on its way home), the rest of the row
// in the list's colour; on the schedule page the departures on the first line and the returns on
// the second, each entry under the one of the same row of the other schedule.
TEST_F(TrainForms, TableRowsDrawTheStateLettersInTheirColoursAndTheSchedulesOnTwoLines) {
  REQUIRE_LANGUAGE();
  const uint32_t two[4] = {kTank, 0x10, kTank, 0};
  auto letter = [](uint32_t id, int n = 0) { return std::u16string(GetLangText(id)).substr(n, 1); };
  enum { PARKED, RUNNING, MANUAL, PARKED_MANUAL, PENDING, LEAVING };
  struct Case {
    const char* what;
    int state;
    std::u16string first;
    int firstColour;
    std::u16string second;
    int secondColour;
  } cases[] = {
      {"parked", PARKED, letter(19012), 60, u" ", -1},
      {"running", RUNNING, letter(19011), 58, u" ", -1},
      {"by hand", MANUAL, letter(19015), 64, u" ", -1},
      {"by hand, parked", PARKED_MANUAL, letter(19015), 64, letter(19012), 60},
      {"on its way home", PENDING, letter(19011), 58, letter(19010, 0), 59},
      {"leaving its depot", LEAVING, letter(19018), 63, letter(19010, 2), 152},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrains();
    TrainRecord h = {};
    h.line = h.secondLine = (uint32_t)line, h.subNumber = 5, h.vehicleCount = 2;
    h.homeDepot = (uint16_t)depot, h.homeSlot = 1, h.maxSpeed = 30000, h.minWait = 30;
    h.maxWait = 60, h.category = h.homeCategory = h.type = h.homeType = 1, h.wayKinds = 1;
    if (c.state == PARKED || c.state == PARKED_MANUAL || c.state == LEAVING) {
      ASSERT_EQ(CreateTrain(two, &h, -1, 0, 0, nullptr), 0);
    } else {
      TrainSpec on;
      on.line = (uint32_t)line, on.subNumber = 5, on.cells = {{25, 10}, {24, 10}};
      TrainRecord* placed = PlaceTrain(on);
      ASSERT_NE(placed, nullptr);
      placed->homeDepot = (uint16_t)depot, placed->homeSlot = 1;
    }
    if (c.state == LEAVING) {
      ASSERT_EQ(StartTrainsFromDepot(line, 5, 0), 0);
    }
    if (c.state == MANUAL || c.state == PARKED_MANUAL) {
      ASSERT_EQ(TakeTrainByHand(line, 5), 0);
    }
    if (c.state == PENDING) {
      ASSERT_EQ(SendTrainsHome(line, 5, 0), 0);
    }
    TrainRecord* t = GetTrainByIndex(FindTrainIndex(line, 5));
    ASSERT_NE(t, nullptr);
    char16_t row[400];
    TrainRowRun runs[4];
    ASSERT_EQ(TrainTableRowRuns(t, 0, 127, row, 400, runs), 4);
    std::u16string text(row), drawn;
    for (const TrainRowRun& r : runs) {
      EXPECT_EQ(r.line, 0);
      EXPECT_EQ(r.column, r.start);
      drawn += text.substr((size_t)r.start, (size_t)r.length);
    }
    EXPECT_EQ(drawn, text);  // the runs draw the whole row
    EXPECT_EQ(runs[0].colour, -1);
    EXPECT_EQ(text.substr((size_t)runs[1].start, 1), c.first);
    EXPECT_EQ(runs[1].colour, c.firstColour);
    EXPECT_EQ(text.substr((size_t)runs[2].start, 1), c.second);
    EXPECT_EQ(runs[2].colour, c.secondColour);
    EXPECT_EQ(runs[3].colour, -1);
    EXPECT_EQ(runs[1].length + runs[2].length, 2);
  }
  // the schedule page
  ResetTrains();
  TrainSpec s;
  s.line = (uint32_t)line, s.subNumber = 7, s.cells = {{25, 10}};
  TrainRecord* t = PlaceTrain(s);
  ASSERT_NE(t, nullptr);
  const uint32_t monday = 1u << 24;
  t->scheduleBTime[0] = monday | (8 << 16), t->scheduleBDepot[0] = (uint16_t)depot;
  t->scheduleBTime[1] = monday | (9 << 16), t->scheduleBDepot[1] = (uint16_t)depot;
  t->scheduleATime[0] = monday | (10 << 16), t->scheduleADepot[0] = (uint16_t)depot;
  t->scheduleATime[2] = monday | (18 << 16) | (5 << 8), t->scheduleADepot[2] = (uint16_t)depot;
  t->scheduleASlot[2] = 1;
  char16_t row[400];
  TrainRowRun runs[4];
  ASSERT_EQ(TrainTableRowRuns(t, 1, 1, row, 400, runs), 2);
  std::u16string text(row);
  std::u16string first = text.substr((size_t)runs[0].start, (size_t)runs[0].length);
  std::u16string second = text.substr((size_t)runs[1].start, (size_t)runs[1].length);
  EXPECT_EQ(runs[0].line, 0);
  EXPECT_EQ(runs[1].line, 1);
  EXPECT_EQ(runs[1].column, 0);
  EXPECT_EQ(text.size(), first.size() + 1 + second.size());  // a line feed between them
  EXPECT_EQ(text[first.size()], u'\n');
  EXPECT_NE(first.find(u"B:"), std::u16string::npos);
  EXPECT_NE(first.find(u" 11:05"), std::u16string::npos);  // 8:00 to 10:00 and 9:00 to 18:05
  EXPECT_EQ(first.find(u"A:"), std::u16string::npos);
  EXPECT_NE(second.find(u"A:"), std::u16string::npos);
  // each entry under its counterpart of the other schedule
  size_t b0 = first.find(u" 8:00"), b1 = first.find(u" 9:00"), a0 = second.find(u"10:00"),
         a2 = second.find(u"18:05");
  ASSERT_NE(b0, std::u16string::npos);
  ASSERT_NE(a2, std::u16string::npos);
  EXPECT_EQ(first.find(u"B:"), second.find(u"A:"));
  EXPECT_EQ(a0, b0);
  EXPECT_GT(b1, b0);
  EXPECT_EQ(a2 - a0, 2 * (b1 - b0));
  char16_t slot[64];
  ASSERT_EQ(FormatDepotName(depot, 1, slot, nullptr), 0);
  EXPECT_NE(second.find(u"18:05 " + std::u16string(slot)), std::u16string::npos);
  EXPECT_EQ(TrainTableRowRuns(t, 1, 1, row, 400, runs), 2);  // the same for the same train
  EXPECT_EQ(std::u16string(row), text);
}

// The context menu's captions, each in every form it may take, have access keys of their own in
// every language, so that a key chooses its item at once (the train items among them).
TEST_F(TrainForms, ContextMenuItemsHaveAccessKeysOfTheirOwn) {
  REQUIRE_LANGUAGE();
  // per item the captions it may show (1274 is never shown by both 503 and 504)
  const std::vector<std::vector<uint32_t>> items = {
      {1260},       {1262, 1263}, {1264, 1265}, {1266, 1267}, {1261}, {1270, 1271}, {1275},
      {1272, 1274}, {1273, 1274}, {1268},       {1269},       {1276}, {1277}};
  auto key = [](uint32_t id) {
    std::u16string t = GetLangText(LANG_ID(id));
    size_t at = t.find(u'&');
    return at == std::u16string::npos || at + 1 >= t.size() ? u'\0' : CharToUpper(t[at + 1]);
  };
  const std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(dir, file), LANG_OK);
    for (size_t i = 0; i < items.size(); i++)
      for (uint32_t a : items[i]) {
        EXPECT_NE(key(a), u'\0') << a;
        for (size_t k = 0; k < i; k++)
          for (uint32_t b : items[k])
            if (a != b) {
              EXPECT_NE(key(a), key(b))
                  << a << " and " << b << (file[4] == u'_' ? " (de)" : " (en)");
            }
      }
  }
}
