// A new network reaches every store: the demonstration network and one element of every other kind
// are made, then the new network empties each store, the window's position history and the
// vehicle-graphic data; and the save and event questions come first.
#include <gtest/gtest.h>
#include <string>
#include "core/stream.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "app/netcmd.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "every_store.h"
#include "graphics/graphics_section.h"
#include "model/general_section.h"
#include "model/netfile.h"
#include "model/textlabel.h"
#include "views/view_services.h"

namespace {
// Dialog 3 (events still listed) goes on with button 120; the simulation parameters are cancelled.
void GoOnAndCancel(WrapWindow dlg, uint32_t templateId, void*) {
  DialogSeamPress(dlg, templateId == 3 ? 120 : DLGID_CANCEL);
}

// What each store holds; every entry is 0 for an empty network.
struct Stores {
  int grid, trains, switches, routePoints, depots, tp, dwx, signalSystems, signalElements, texts,
      stops, lfst, lines, vehicleGraphics, logPoints, bufferStops, infoTexts, animations, events,
      history;
};
Stores Look() {
  Stores s{};
  s.grid = !IsGridEmpty();
  s.trains = GetTrainCount();
  s.switches = GetSwitchCount(nullptr);
  s.routePoints = RpCount();
  s.depots = CountDepots(nullptr);
  s.tp = GetTpCount();
  s.dwx = DwxCount();
  s.signalSystems = GetSignalSystemCount();
  s.signalElements = GetSignalElementCount(nullptr);
  s.texts = GetTextRunCount();
  s.stops = GetHstCount(nullptr);
  s.lfst = LfstCount();
  s.lines = LineCount();
  s.vehicleGraphics = GetVehicleGraphicLibrary() != nullptr;
  s.logPoints = GetLogSettings(nullptr, nullptr, nullptr, nullptr);
  s.bufferStops = PrellCount();
  s.infoTexts = HasInfoTexts();
  s.animations = GetAnimationCount();
  s.events = GetEventDisplayCount();
  s.history = CanGoBackInHistory(0);
  return s;
}
}  // namespace

// A new network and an opened one (a file with cells only) leave every store empty but what the
// file holds.
TEST(NewNetwork, NewAndOpenedNetworksEmptyEveryStore) {
  REQUIRE_LANGUAGE();
  static uint8_t history[EDIT_HISTORY_BYTES];
  static const char* const kNames[] = {
      "grid",         "trains",     "switches",       "route points",     "depots",
      "TP",           "Dwx",        "signal systems", "signal elements",  "text labels",
      "stops",        "LFST",       "lines",          "vehicle graphics", "log points",
      "buffer stops", "info texts", "animated cells", "events",           "position history"};
  static_assert(sizeof kNames / sizeof kNames[0] == sizeof(Stores) / sizeof(int), "a name a store");
  struct Way {
    const char* what;
    void (*run)();
    int gridFromFile;
  } ways[] = {
      {"new network",
       [] {
         MsgSeamPushAnswer(MSG_RESULT_NO);  // do not save the modified network
         DialogSeamSetUser(GoOnAndCancel, nullptr);
         NewNetwork();
         DialogSeamSetUser(nullptr, nullptr);
       },
       0},
      {"opened network",
       [] {
         const std::string fixtures = std::string(QUIL_TEST_DATA_DIR) + "/netfixtures/";
         SetKindFolder(FILE_KIND_NETWORK, std::u16string(fixtures.begin(), fixtures.end()).c_str());
         EXPECT_EQ(LoadNetworkFile(u"small.nt3"), 0);
       },
       1},
  };
  RegisterGraphicsSection();  // as the start-up's glyph row does: the vehicle-graphic data's row
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    EmptyEveryStore();
    ASSERT_NE(InitLineTable(), 0);
    ResetEventFilter();
    ResetEditWindows();
    EditViewSlot* w = GetEditSlot(0);
    w->window = (void*)1;
    w->history = history;
    w->historyTop = w->historyFill = 0;
    w->viewMode = VIEW_SYMBOLS;
    w->zoom = 1;
    w->originX = 90, w->originY = 90, w->cellsWide = 40, w->cellsHigh = 30;
    w->farX = 130, w->farY = 120;
    EditViews.active = 0;
    ASSERT_NO_FATAL_FAILURE(FillEveryStore());
    w->cursorX = 3;
    PushPositionHistory(0);
    w->cursorX = 4;
    PushPositionHistory(0);
    SetNetModified();

    // Every store holds something now (else the test proves nothing).
    const Stores before = Look();
    const int* b = &before.grid;
    for (size_t i = 0; i < sizeof(Stores) / sizeof(int); i++) EXPECT_NE(b[i], 0) << kNames[i];

    MsgSeamReset();
    DialogSeamReset();
    way.run();
    const Stores after = Look();
    const int* a = &after.grid;
    for (size_t i = 0; i < sizeof(Stores) / sizeof(int); i++)
      EXPECT_EQ(a[i], i == 0 && way.gridFromFile ? 1 : 0) << kNames[i];
    EXPECT_FALSE(IsNetModified());

    w->history = nullptr;
    ResetEditWindows();
    EmptyEveryStore();
  }
  ExitGrid();
  InitGrid();
}
