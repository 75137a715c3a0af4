// Test host that writes a network with a TP element, a Dwx element and a route point for the
// program to open: a loop of track round the box (100, 110) .. (160, 120) (the view's origin at
// 90, 100, the cursor on the TP), the clock at 0:00:00 at speed level 19.
//   top row, running east: a train of sub-number 1, second line 5, its head at 106; the Dwx "Change"
//   (115) gives trains of second line 5 the second line 9 and the number 7; the TP "Yard" (130)
//   holds every train and lets it go at 0:01:00 every day; the route point (150) of type 31 with
//   empty lists lets every train pass.
//   routes_host --data <folder> save <folder> <name>   prints saved, tp, rp, dwx, trains
#include <windows.h>
#include <vector>
#include "app/editwnd.h"
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "graphics/vehicles.h"
#include "host_win32.h"
#include "model/netfile.h"
#include "tests/trains/headless_run.h"
#include "trains/track_geometry.h"
#include "trains/train_ops.h"

using namespace headless;

namespace {
constexpr int Y = 110;
constexpr uint32_t kVehicle = 40321u << 4;  // the first graphic of the first default set

// A code of the element class that a train running east enters straight on.
CellCode CodeOfClass(int wanted) {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls;
    if (NextCellClass(1, 0, code, &cls, 1) == 1 && cls == wanted) return code;
  }
  return CELL_EMPTY;
}

int Save(const HostArgs& a) {
  ResetDocumentState();
  ResetNetwork();
  FreeTpList();
  RpDeleteAll();
  DwxDeleteAll();
  DocState.speedLevel = 19;  // five times real time
  EditViewSlot& view = EditViews.slot[0];
  view.cellsWide = 100;
  view.cellsHigh = 50;
  view.originX = 90;
  view.originY = 100;
  view.cursorX = 130;
  view.cursorY = Y;
  view.cursorLevel = 0;
  if (BuildLoop(100, Y, 160, 120, 0)) return 1;
  CellCode tp = CodeOfClass(ELEM_TP), rp = CodeOfClass(ELEM_ROUTE_POINT),
           dwx = CodeOfClass(ELEM_DWX);
  if (tp == CELL_EMPTY || rp == CELL_EMPTY || dwx == CELL_EMPTY) return 1;
  if (!SetCell(115, Y, 0, dwx) || DwxCreateNamed(115, Y, 0, u"Change", 0xFF, 0)) return 1;
  const uint32_t change[] = {1, 5, LREF_TARGET | LREF_SUB_NUMBER, 9, 7};
  if (DwxSetValues(115, Y, 0, 5, change)) return 1;
  const uint32_t times[TP_TIMES] = {};
  if (!SetCell(130, Y, 0, tp) || SetTpAt(130, Y, 0, u"Yard", 0, 0xFF, 0, 0, 2, times, 0)) return 1;
  const std::vector<uint8_t> pattern = {127, 0, 1, TP_HOUR_END, TP_DAY_END, 0};
  if (SetTpScheduleData(FindTpAt(130, Y, 0), nullptr, 0, pattern.data(), (uint32_t)pattern.size()))
    return 1;
  if (!SetCell(150, Y, 0, rp) || RpReplaceAt(150, Y, 0, 31, 0xFF, 0)) return 1;
  HostPut("vehicle_set", LoadVehicleGraphicSet(kVehicle, 0));
  TrainRecord* t = PlaceRowTrain(106, Y, 1, kVehicle);
  if (!t) return 1;
  t->secondLine = 5;
  ConvertOldTrainRecords(NET_VERSION_CURRENT);
  RefreshTrainCellCodes(0);
  UpdateUsedArea(0, 0, 0, 0);
  SetKindFolder(FILE_KIND_NETWORK, (const char16_t*)a.Arg(0));
  SetNetworkName((const char16_t*)a.Arg(1));
  HostPut("tp", GetTpCount());
  HostPut("rp", RpCount());
  HostPut("dwx", DwxCount());
  HostPut("trains", GetTrainCount());
  HostPut("saved", WriteNetworkFile());
  return 0;
}

const HostScene kScenes[] = {{L"save", Save}};
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  return HostRunScene(instance, kScenes);
}
