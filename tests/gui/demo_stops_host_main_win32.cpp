// Test host of the demonstration's stops: starts the frame in-process as the program does ("/Q",
// no network file, so the demonstration network with its start train is drawn), runs the
// simulation at speed level 20 and takes the log lines of trains: every halt at a stop is one,
// with the cell of the train's head. The message loop ends once the train has halted at four
// different cells, or after 100 s.
//   prints trains, halts (the count), halt_<n>=<x>,<y>,<level> for each cell in order, exit
#include <windows.h>
#include <string>
#include <utility>
#include <vector>
#include "app/entry.h"
#include "app/frame_win32.h"
#include "elements/element_services.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_running.h"
#include "trains/train_services.h"
#include "host_win32.h"

namespace {
std::vector<std::pair<int, int>> HaltCells;
int Halts = 0;

int RecordHalt(int x, int y, int level, int, int, int, int, int, int kind, int32_t, uint32_t,
               uint32_t, uint32_t, uint32_t) {
  if (kind != TRAINLOG_STOP || level != 0) return 0;
  Halts++;
  std::pair<int, int> cell = {x, y};
  for (const auto& c : HaltCells)
    if (c == cell) return 0;
  HaltCells.push_back(cell);
  if (HaltCells.size() == 4) PostQuitMessage(0);
  return 0;
}

void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(1); }
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  if (!HostStartFrame(instance)) return 1;
  HostPut("trains", GetTrainCount());
  TrainLogSink = RecordHalt;
  DocState.speedLevel = 20;
  SetSimulationRunning(SIMRUN_START);
  SetTimer(nullptr, 0, 100000, GiveUp);
  HostPut("ready", 1);
  int code = RunMessageLoop();
  SetSimulationRunning(SIMRUN_STOP);
  TrainLogSink = LogTrainEvent;
  HostPut("halts", Halts);
  for (size_t i = 0; i < HaltCells.size(); i++) {
    std::string key = "halt_" + std::to_string(i);
    std::string cell =
        std::to_string(HaltCells[i].first) + "," + std::to_string(HaltCells[i].second) + ",0";
    HostPutText(key.c_str(), std::wstring(cell.begin(), cell.end()));
  }
  EndTimerThreads();
  HostPut("exit", code);
  return 0;
}
