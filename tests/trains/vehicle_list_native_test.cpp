// The vehicle list (dialog 89) through the native dialog seam: the footer's counts and the lines
// of every vehicle or of the used ones only (a set entry beside a vehicle of the same length, a
// use count above 9999, a buffer too small), the used-only switch of the box and the button, the
// selected vehicle's texts and buttons, the editor button's hook, and command 369 going from the
// list to the train table of the chosen vehicle's trains and back.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "core/langtext.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "graphics/vehicles.h"
#include "tests/app/dialog_test_util.h"
#include "trains/headless_run.h"
#include "trains/train_dialogs.h"
#include "trains/train_ops.h"
#include "trains/train_services.h"

using namespace headless;

namespace {
constexpr uint32_t kTank = 645136, kTender = 645138;   // the steam set: 40 and 24 pixels, 4 in all
constexpr uint32_t kSteamer = 320016, kBoat = 320017;  // the ships: 3 in all
constexpr uint32_t kPlough = 100096;                   // 24 pixels, its set not loaded
constexpr uint32_t kSet24 = VEHICLE_SET_ENTRY | 24;    // the set entry it stands for

// A train on one cell of row 10 with these vehicles (id, length).
int Line = 0;
TrainRecord* Train(uint32_t sub, const std::vector<std::pair<uint32_t, uint32_t>>& vehicles) {
  TrainSpec s;
  s.line = (uint32_t)Line, s.subNumber = sub, s.cells = {{(int)(10 + 2 * sub), 10}},
  s.vehicles = (int)vehicles.size();
  TrainRecord* t = PlaceTrain(s);
  if (!t) return nullptr;
  for (size_t i = 0; i < vehicles.size(); i++) {
    TrainVehicles(t)[i].id = vehicles[i].first;
    TrainVehicles(t)[i].length = vehicles[i].second;
  }
  return t;
}

uint32_t IdOfLine(const char16_t* p) {
  return p && p[0] == 3 ? (uint32_t)p[1] | (uint32_t)p[2] << 16 : 0;
}

// The lines of a filled list: (id, uses text) each.
std::vector<std::pair<uint32_t, std::u16string>> Lines(const char16_t* buffer) {
  std::vector<std::pair<uint32_t, std::u16string>> out;
  for (const char16_t* p = buffer; *p;) {
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[3], 3);
    EXPECT_EQ(p[4], 2);
    EXPECT_EQ(p[5], p[1]);
    EXPECT_EQ(p[6], p[2]);
    EXPECT_EQ(p[7], 0);
    std::u16string uses(p + 8, 5);
    EXPECT_EQ(p[13], 2);
    EXPECT_EQ(p[14], 0);
    out.push_back({IdOfLine(p), uses});
    p += 15;
  }
  return out;
}

struct VehicleList : ::testing::Test {
  VehicleGraphicEditorFn savedEditor = nullptr;  // the program's editor, back after each test
  void SetUp() override {
    ResetNetwork();
    DialogSeamReset();
    MsgSeamReset();
    StreamInit();
    std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
    std::u16string wide(dir.begin(), dir.end());
    SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
    ASSERT_EQ(LoadVehicleGraphicSet(kTank, 0), 0);
    ASSERT_EQ(LoadVehicleGraphicSet(kSteamer, 0), 0);
    ASSERT_EQ(GetVehicleGraphicWidth(kTender), 24u);
    ASSERT_NE(InitLineTable(), 0);
    ASSERT_EQ(CreateLine(u"L1", 0, 0), 0);
    Line = FindLineByName(u"L1");
    ASSERT_GT(Line, 0);
    // the tank twice, the tender, the steamer once, and a plough whose set is not loaded
    ASSERT_NE(Train(1, {{kTank, 40}, {kTender, 24}}), nullptr);
    ASSERT_NE(Train(2, {{kTank, 40}, {kPlough, 24}}), nullptr);
    ASSERT_NE(Train(3, {{kSteamer, 64}}), nullptr);
    SetTrainAutoStartOption(1);
    savedEditor = VehicleGraphicEditor;
    VehicleGraphicEditor = nullptr;
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    ResetNetwork();
    FreeVehicleGraphicLibrary();
    ClearLineTable();
    SetTrainAutoStartOption(1);
    VehicleGraphicEditor = savedEditor;
    SetTrainListMode(0xF);
  }
};
}  // namespace

// Counts and lines: every vehicle of the loaded sets in the library's order with its uses, then
// the set entries in use (the tender of 24 pixels is no set entry); with the minimum 1 only the
// used ones; above 9999 uses ">9999"; a buffer too small for the list cuts it after whole lines.
TEST_F(VehicleList, CountsAndLines) {
  VehicleListCounts c = {};
  EXPECT_EQ(CountVehicleListLines(&c), 8);
  EXPECT_EQ(c.sets, 2);
  EXPECT_EQ(c.entries, 7);
  EXPECT_EQ(c.entriesInUse, 3);
  EXPECT_EQ(c.setsInUse, 1);
  using L = std::vector<std::pair<uint32_t, std::u16string>>;
  char16_t buffer[400];
  int cut = -1;
  EXPECT_EQ(FillVehicleList(buffer, 400, 0, &cut), 8);
  EXPECT_EQ(cut, 0);
  EXPECT_EQ(Lines(buffer), (L{{kSteamer, u"    1"},
                              {kBoat, u"    0"},
                              {kBoat + 1, u"    0"},
                              {kTank, u"    2"},
                              {kTank + 1, u"    0"},
                              {kTender, u"    1"},
                              {kTank + 3, u"    0"},
                              {kSet24, u"    1"}}));
  EXPECT_EQ(FillVehicleList(buffer, 400, 1, &cut), 4);
  EXPECT_EQ(Lines(buffer),
            (L{{kSteamer, u"    1"}, {kTank, u"    2"}, {kTender, u"    1"}, {kSet24, u"    1"}}));
  // room for two lines and the end: the list is cut there
  EXPECT_EQ(FillVehicleList(buffer, 2 * 15 + 1, 1, &cut), 2);
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(Lines(buffer), (L{{kSteamer, u"    1"}, {kTank, u"    2"}}));
  // 50 trains of 200 steamers
  for (uint32_t sub = 10; sub < 60; sub++)
    ASSERT_NE(Train(sub, std::vector<std::pair<uint32_t, uint32_t>>(200, {kSteamer, 64})), nullptr);
  EXPECT_EQ(FillVehicleList(buffer, 400, 1, &cut), 4);
  EXPECT_EQ(Lines(buffer)[0], (std::pair<uint32_t, std::u16string>{kSteamer, u">9999"}));
}

namespace {
// What the user sees on each opening of the list, and what is done there: the row selected (-1
// none), then the control pressed (470: the box clicked).
struct Seen {
  int lines;
  uint32_t first;
  int boxTicked;
  std::u16string footer[4], leads, origin;
  int trainsOn, editorOn;
};
struct ListUser {
  std::vector<std::pair<int, uint32_t>> steps;
  std::vector<Seen> seen;
  int tables = 0;
  std::vector<int> tableRows;
  int againAfterDoubleClick = 0;
};
void ListSeamUser(WrapWindow dlg, uint32_t templateId, void* context) {
  ListUser* u = (ListUser*)context;
  if (templateId == 84) {  // the train table: its rows, then OK
    u->tables++;
    u->tableRows.push_back(DialogSeamListCount(dlg, 106));
    DialogSeamPress(dlg, DLGID_OK);
    return;
  }
  if (templateId != 89 || u->seen.size() >= u->steps.size()) return;
  auto [row, press] = u->steps[u->seen.size()];
  if (row >= 0) {
    DialogSeamSetListSel(dlg, 106, row);
    DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | (1u << 16), 0);
  }
  Seen s;
  s.lines = DialogSeamListCount(dlg, 106);
  s.first = IdOfLine(DialogSeamListText(dlg, 106, 0));
  s.boxTicked = DialogSeamChecked(dlg, 470);
  const uint32_t footer[4] = {192, 193, 197, 198};
  for (int k = 0; k < 4; k++) s.footer[k] = DialogSeamText(dlg, footer[k]);
  s.leads = DialogSeamText(dlg, 196);
  s.origin = DialogSeamText(dlg, 194);
  s.trainsOn = DialogSeamEnabled(dlg, 121);
  s.editorOn = DialogSeamEnabled(dlg, 122);
  u->seen.push_back(s);
  if (press == 470) {
    DialogSeamClick(dlg, 470);
    DialogSeamPress(dlg, 470);
  } else if (press == 106) {  // a double click; while the list stays open, button 120
    DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | (2u << 16), 0);
    if (u->againAfterDoubleClick) DialogSeamPress(dlg, 120);
  } else {
    DialogSeamPress(dlg, press);
  }
}
}  // namespace

// The list as it opens: the footer's four counts, the used lines with the box ticked; the box and
// button 120 switch to every vehicle and back (the switch kept for the option file); a selected
// vehicle tells whether it may lead and where it comes from, button 121 only for a used one; a
// double click on an unused vehicle leaves the list open, on a used one it chooses it, as OK and
// 121 do; Cancel chooses nothing.
TEST_F(VehicleList, TheUsedOnlySwitchAndTheChoice) {
  REQUIRE_LANGUAGE();
  ListUser u;
  u.againAfterDoubleClick = 1;
  u.steps = {{0, 470}, {1, 106}, {2, 120}, {3, DLGID_OK}};
  DialogSeamSetUser(ListSeamUser, &u);
  EXPECT_EQ(ShowVehicleList(), kTank);
  ASSERT_EQ(u.seen.size(), 4u);
  const Seen& first = u.seen[0];
  EXPECT_EQ(first.lines, 4);
  EXPECT_EQ(first.first, kSteamer);
  EXPECT_EQ(first.boxTicked, 1);
  const uint32_t counts[4] = {2, 7, 3, 1};
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(first.footer[k], std::u16string(GetLangText(LANG_ID(19545) + (uint32_t)k)) + u" " +
                                   (char16_t)(u'0' + counts[k]));
  EXPECT_EQ(first.leads, GetLangText(LANG_ID(19322)));  // the steamer leads
  EXPECT_NE(first.origin.find(u"quil.fzg"), std::u16string::npos);
  EXPECT_EQ(first.trainsOn, 1);
  // every vehicle: the boat (row 1) is unused, its double click leaves the list open
  EXPECT_EQ(u.seen[1].lines, 8);
  EXPECT_EQ(u.seen[1].boxTicked, 0);
  EXPECT_EQ(u.seen[1].trainsOn, 0);
  // used only again: row 2 the tender, which may not lead
  EXPECT_EQ(u.seen[2].lines, 4);
  EXPECT_EQ(u.seen[2].boxTicked, 1);
  EXPECT_EQ(u.seen[2].leads, GetLangText(LANG_ID(19323)));
  EXPECT_EQ(u.seen[2].footer[0], first.footer[0]);
  // every vehicle again: row 3 the tank, chosen with OK
  EXPECT_EQ(u.seen[3].lines, 8);
  EXPECT_EQ(u.seen[3].trainsOn, 1);
  EXPECT_EQ(u.seen[3].editorOn, 0);
  EXPECT_EQ(SetTrainAutoStartOption(0), 2);  // kept off for the option file
  // a double click on a used vehicle and button 121 choose it too; Cancel chooses nothing
  SetTrainAutoStartOption(1);
  for (uint32_t press : {106u, 121u, (uint32_t)DLGID_CANCEL}) {
    ListUser v;
    v.steps = {{3, press}};
    DialogSeamSetUser(ListSeamUser, &v);
    EXPECT_EQ(ShowVehicleList(), press == DLGID_CANCEL ? 0u : kSet24) << press;
  }
}

namespace {
std::vector<uint32_t> Edited;
void EditorStandIn(uint32_t code) { Edited.push_back(code); }
}  // namespace

// Button 122 stays greyed while no editor is connected and for a set entry (pressing it does
// nothing); with the editor and zoom 2 on it opens the selected vehicle there and the list comes
// back.
TEST_F(VehicleList, TheEditorButtonOpensTheConnectedEditor) {
  REQUIRE_LANGUAGE();
  Edited.clear();
  SetZoom2Option(1, 0);
  for (int connected = 0; connected < 2; connected++) {
    VehicleGraphicEditor = connected ? EditorStandIn : nullptr;
    ListUser u;
    u.steps = {{0, 122}, {3, 122}};
    DialogSeamSetUser(ListSeamUser, &u);
    EXPECT_EQ(ShowVehicleList(), 0u);
    ASSERT_EQ(u.seen.size(), connected ? 2u : 1u) << connected;
    EXPECT_EQ(u.seen[0].editorOn, connected);
    if (connected) EXPECT_EQ(u.seen[1].editorOn, 0);  // the set entry
  }
  EXPECT_EQ(Edited, (std::vector<uint32_t>{kSteamer}));
  SetZoom2Option(0, 0);
}

// Command 369: the list, the train table of the chosen vehicle's trains (the tank: two; the
// steamer: one), back to the list, until it is cancelled.
TEST_F(VehicleList, TheTrainTableCommandListsTheTrainsOfTheChosenVehicle) {
  REQUIRE_LANGUAGE();
  ListUser u;
  u.steps = {{1, 121}, {0, DLGID_OK}, {-1, DLGID_CANCEL}};
  DialogSeamSetUser(ListSeamUser, &u);
  TrainMenuCommand(369);
  EXPECT_EQ(u.seen.size(), 3u);
  EXPECT_EQ(u.tables, 2);
  EXPECT_EQ(u.tableRows, (std::vector<int>{2, 1}));
}
