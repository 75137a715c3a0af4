// Test host of lamps at night seen through see-through cells: starts the frame in-process as the
// program does ("/Q /N"), draws a loop of track on level -1 with a standing tank engine (a graphic
// of the program's vehicle file, its head lamp a lamp colour), covers the loop's area on level 0
// with see-through cells, switches the day phase on at 22:00 and brings the first edit window,
// on level 0, over the loop. Prints "ready" and then runs the message loop; "exit" after it.
#include <windows.h>
#include "app/editwnd.h"
#include "app/entry.h"
#include "app/frame_win32.h"
#include "graphics/colours.h"
#include "graphics/vehicles.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "tests/trains/headless_run.h"
#include "trains/train_draw.h"
#include "views/view_services.h"
#include "host_win32.h"

using namespace headless;

namespace {
constexpr uint32_t kTank = 645136;
constexpr int kX0 = 16600, kY0 = 16500, kX1 = 16607, kY1 = 16503;
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  if (!HostStartFrame(instance)) return 1;
  HostPut("vehicles", LoadVehicleGraphicSet(kTank, 0));
  int placed = 0;
  if (BuildLoop(kX0, kY0, kX1, kY1, -1) == 0) {
    TrainSpec s = TrainOnLoop(LoopCells(kX0, kY0, kX1, kY1), 4, 2);
    s.line = 1;
    s.level = -1;
    s.vehicles = 1;
    s.length = 40;  // the tank engine's length
    if (TrainRecord* t = PlaceTrain(s)) {
      TrainVehicles(t)[0].id = kTank;
      placed = 1;
    }
  }
  HostPut("train", placed);
  for (int y = kY0 - 1; y <= kY1 + 1; y++)
    for (int x = kX0 - 1; x <= kX1 + 1; x++) SetCell(x, y, 0, CELL_SEE_THROUGH_1);
  DocState.dayPhaseOptions = 1;
  DocState.hour = 22;
  DocState.minute = 0;
  UpdateDayPhase(0);
  HostPut("day_phase", (long long)DayPhase);
  EditViewSlot* w = GetEditSlot(0);
  w->cursorLevel = 0;
  HostPut("shown", ScrollCellIntoView(0, kX0, kY0, 0));
  InvalidateViews(2);
  HostPut("ready", 1);
  int code = RunMessageLoop();
  EndTimerThreads();
  HostPut("exit", code);
  return 0;
}
