// Test host of the split question (dialog 91): starts the frame in-process as the program does
// ("/Q /N"), so the dialog draws the cells under the parts' heads with the program's symbols. The
// test steers it through WM_COMMAND messages to the hidden window "split host"; each command
// lays a row of track, puts a train of four vehicles (sub-number 5) on it, follows it with a
// mark and splits it behind its second vehicle as a route point's command word tells it, which
// opens the dialog for the test to answer:
//   101 command 0x40, full mark      102 command 0x48 (the rear part keeps the number), full mark
//   103 command 0x48, head mark, the mode of a split by hand    104 as 101
//   105 the train only, selected with the full mark and followed by the first edit window
//   106 that train split as by 102 (the rear part keeps the number)
//   107 the simulation stopped and the selected train split by hand: the split dialog (92) opens
//       for the test to fill in, and then the question
// After each split it prints result<n>, followed<n> (the sub-number followed on, 0 none),
// mark<n>, trains<n> and cells<n> (ok when the grid agrees with both parts); 107 prints result6
// (the split dialog's result), followed6, trains6, running6 (the simulation running flag) and
// mode6 (the follow mode, before the split and after it: "2,2" while following is paused).
#include <windows.h>
#include <string>
#include "app/entry.h"
#include "app/frame_win32.h"
#include "model/grid.h"
#include "tests/trains/headless_run.h"
#include "trains/train_dialogs.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "host_win32.h"

using namespace headless;

namespace {
constexpr int kRow = 16500, kX0 = 16600;

TrainRecord* FreshTrain() {
  ResetTrains();  // the parts of the split before
  for (int x = kX0; x <= kX0 + 40; x++) SetCell(x, kRow, 0, TRACK_WE);
  TrainSpec s;
  s.subNumber = 5;
  for (int i = 0; i < 4; i++) s.cells.push_back({kX0 + 20 - i, kRow});
  s.vehicles = 4;
  return PlaceTrain(s);
}

void Split(int n, uint32_t command, int mark, int mode, TrainRecord* t) {
  if (!t) return;
  if (GetSelectedTrain() != t) SetSelectedTrain(t, mark, -1);
  std::string k = std::to_string(n);
  int r = RouteTrainAtPoint(t, command, 0, mode, 0, nullptr, 2);
  TrainRecord* followed = GetSelectedTrain();
  HostPut(("followed" + k).c_str(), followed ? (long long)followed->subNumber : 0);
  HostPut(("mark" + k).c_str(), GetSelectedTrainMark());
  HostPut(("trains" + k).c_str(), GetTrainCount());
  HostPutText(("cells" + k).c_str(),
              CheckTrainCells(kX0, kRow - 2, kX0 + 40, kRow + 2, 0).empty() ? L"ok" : L"wrong");
  HostPut(("result" + k).c_str(), r);
}

LRESULT CALLBACK ControlProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message != WM_COMMAND) return DefWindowProcW(w, message, wp, lp);
  switch (LOWORD(wp)) {
    case 101: Split(1, 0x40, 2, 0, FreshTrain()); break;
    case 102: Split(2, 0x48, 2, 0, FreshTrain()); break;
    case 103: Split(3, 0x48, 1, 106, FreshTrain()); break;
    case 104: Split(4, 0x40, 2, 0, FreshTrain()); break;
    case 105:
      if (TrainRecord* t = FreshTrain())
        SelectAndFollowTrain((int)t->line, (int)t->subNumber, 1, 0, 0);
      break;
    case 106: Split(5, 0x48, 2, 0, GetSelectedTrain()); break;
    case 107:
      if (TrainRecord* t = GetSelectedTrain()) {
        SetSimulationRunning(SIMRUN_STOP);
        int before = GetFollowMode();
        int r = SplitTrainDialog(t);
        TrainRecord* followed = GetSelectedTrain();
        HostPut("followed6", followed ? (long long)followed->subNumber : 0);
        HostPut("trains6", GetTrainCount());
        HostPut("running6", IsSimulationRunning());
        HostPutText("mode6",
                    (std::to_wstring(before) + L"," + std::to_wstring(GetFollowMode())).c_str());
        HostPut("result6", r);
      }
      break;
  }
  return 0;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  if (!HostStartFrame(instance)) return 1;
  WNDCLASSEXW wc = HostWindowClass(instance, ControlProc, L"QuilSplitHost", COLOR_WINDOW);
  RegisterClassExW(&wc);
  CreateWindowExW(0, wc.lpszClassName, L"split host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                  instance, nullptr);
  HostPut("ready", 1);
  int code = RunMessageLoop();
  EndTimerThreads();
  HostPut("exit", code);
  return 0;
}
