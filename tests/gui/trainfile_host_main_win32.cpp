// Test host that writes a network with running trains for the program to open: a loop of track in
// the view the file names (origin 100, 100 at zoom 1), two trains of vehicles of the program's
// default vehicle-graphic set placed on it through the headless-run helper, saved with the
// program's own network-file writer.
//   trainfile_host --data <folder> save <folder> <name>   prints saved, trains, head<n>_x, head<n>_y
// The scene named writes the same loop with the trains on line "L1" and engines of their
// graphic's length (arguments and output as save).
// The scene parkjoin writes rows of track instead: on the first a train runs into the slot of its
// home depot at x 120 and is due out of it every day at 00:01; on the second a train runs onto the
// rear of a train waiting to be joined. The clock runs at its fastest level.
//   trainfile_host --data <folder> parkjoin <folder> <name>   prints saved, trains, depot
#include <windows.h>
#include <cwchar>
#include <string>
#include "app/editwnd.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "graphics/vehicles.h"
#include "host_win32.h"
#include "model/netfile.h"
#include "tests/trains/headless_run.h"
#include "trains/train_ops.h"

using namespace headless;

namespace {
constexpr int X0 = 102, Y0 = 102, X1 = 116, Y1 = 108;
constexpr uint32_t kVehicle = 40321u << 4;  // the first graphic of the first default set

// named: the trains belong to line "L1" of the line table and each engine takes its graphic's
// 40 pixels (otherwise the trains have line 1 without a name and the engines share the length of
// the train's three cells).
int SaveLoop(const HostArgs& a, int named) {
  ResetDocumentState();
  ResetNetwork();
  uint32_t line = 1;
  if (named) {
    if (!InitLineTable() || CreateLine(u"L1", 0, 0) != 0) return 1;
    line = (uint32_t)FindLineByName(u"L1");
  }
  EditViewSlot& view = EditViews.slot[0];
  view.cellsWide = 100;
  view.cellsHigh = 50;
  view.originX = view.originY = 100;
  // The cursor clear of the view's margins (below the loop): an opened window brings the stored
  // cursor into view and keeps this origin.
  view.cursorX = view.cursorY = 110;
  view.cursorLevel = 0;
  if (BuildLoop(X0, Y0, X1, Y1, 0) != 0) return 1;
  UpdateUsedArea(0, 0, 0, 0);
  std::vector<Cell> loop = LoopCells(X0, Y0, X1, Y1);
  HostPut("vehicle_set", LoadVehicleGraphicSet(kVehicle, 0));
  for (int k = 0; k < 2; k++) {
    TrainSpec s = TrainOnLoop(loop, 3 + 20 * k, 3);
    s.line = line;
    s.subNumber = 1 + (uint32_t)k;
    s.maxSpeed = 120000;
    s.vehicles = 2;
    if (named) s.length = 2 * 40;
    TrainRecord* t = PlaceTrain(s);
    if (!t) return 1;
    for (int i = 0; i < t->vehicleCount; i++) TrainVehicles(t)[i].id = kVehicle;
    TrainPosition* head = TrainPositions(t);
    HostPut(k ? "head1_x" : "head0_x", head->x);
    HostPut(k ? "head1_y" : "head0_y", head->y);
  }
  // The vehicles' flags as the loader makes them from the graphic's parameters.
  ConvertOldTrainRecords(NET_VERSION_CURRENT);
  RefreshTrainCellCodes(0);
  SetKindFolder(FILE_KIND_NETWORK, (const char16_t*)a.Arg(0));
  SetNetworkName((const char16_t*)a.Arg(1));
  HostPut("trains", GetTrainCount());
  HostPut("saved", WriteNetworkFile());
  return 0;
}

TrainRecord* RowTrain(int x, int y, uint32_t sub) {
  return PlaceRowTrain(x, y, sub, kVehicle, 120000);
}

int ParkJoin(const HostArgs& a) {
  ResetDocumentState();
  ResetNetwork();
  FreeDepots();
  DocState.speedLevel = 20;
  EditViewSlot& view = EditViews.slot[0];
  view.cellsWide = 100;
  view.cellsHigh = 50;
  view.originX = view.originY = 100;
  view.cursorX = view.cursorY = 110;
  view.cursorLevel = 0;
  for (int y : {104, 108})
    for (int x = 102; x <= 130; x++)
      if (!SetCell(x, y, 0, TRACK_WE)) return 1;
  if (!SetCell(120, 104, 0, 136)) return 1;  // a depot slot on the west-east track
  if (CreateDepotSlotAt(120, 104, 0, u"Home", 1) != 0) return 1;
  int depot = FindDepotAt(120, 104, 0, nullptr);
  if (SetDepotSlotDirection(depot, 1, 8) != 0) return 1;  // trains leave it eastwards
  HostPut("depot", depot);
  UpdateUsedArea(0, 0, 0, 0);
  HostPut("vehicle_set", LoadVehicleGraphicSet(kVehicle, 0));
  TrainRecord* home = RowTrain(106, 104, 1);
  TrainRecord* standing = RowTrain(120, 108, 2);
  TrainRecord* moving = RowTrain(108, 108, 3);
  if (!home || !standing || !moving || depot <= 0) return 1;
  home->homeDepot = (uint16_t)depot;
  home->homeSlot = 1;
  home->scheduleBTime[0] = 0x7F000100;  // every day at 00:01
  home->scheduleBDepot[0] = (uint16_t)depot;
  home->scheduleBSlot[0] = 1;
  if (SetJoinOnContact(1, 2) != 0) return 1;
  ConvertOldTrainRecords(NET_VERSION_CURRENT);
  RefreshTrainCellCodes(0);
  SetKindFolder(FILE_KIND_NETWORK, (const char16_t*)a.Arg(0));
  SetNetworkName((const char16_t*)a.Arg(1));
  HostPut("trains", GetTrainCount());
  HostPut("saved", WriteNetworkFile());
  return 0;
}

int Save(const HostArgs& a) { return SaveLoop(a, 0); }
int SaveNamed(const HostArgs& a) { return SaveLoop(a, 1); }

const HostScene kScenes[] = {{L"save", Save}, {L"named", SaveNamed}, {L"parkjoin", ParkJoin}};
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  return HostRunScene(instance, kScenes);
}
