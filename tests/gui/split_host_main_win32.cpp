// Test host of the split question (dialog 91): a train of four vehicles on a row of track,
// followed with a mark, is split behind its second vehicle as a route point tells it; the dialog
// asks which part is followed on and the test answers it with a real click.
//   split_host --data <folder> split <command word> <mark 1|2> <mode>
//   prints result, followed (the sub-number followed on, 0 none), mark, cells (the grid check)
#include <windows.h>
#include <cwchar>
#include "app/dialog.h"
#include "graphics/colours.h"
#include "graphics/glyphfile.h"
#include "host_win32.h"
#include "tests/trains/headless_run.h"
#include "trains/train_draw.h"
#include "views/view_services.h"

using namespace headless;

static LRESULT CALLBACK HostWndProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(w, message, wp, lp);
}

static int Split(HINSTANCE instance, uint32_t command, int mark, int mode) {
  // The dialogs' owner: the window of the status class in this process.
  HWND main = HostStatusWindow(instance, HostWndProc, COLOR_WINDOW, L"split host",
                               WS_OVERLAPPED | WS_CAPTION, 20, 20, 300, 200);
  SetDialogColourSource(GetColour);
  HostPut("symbols", LoadSymbolFile());
  InstallViewPainters();
  ResetNetwork();
  for (int x = 5; x <= 55; x++) SetCell(x, 30, 0, TRACK_WE);
  TrainSpec s;
  s.subNumber = 5;
  s.cells = {{24, 30}, {23, 30}, {22, 30}, {21, 30}};
  s.vehicles = 4;
  TrainRecord* t = PlaceTrain(s);
  if (!t) return 1;
  SetSelectedTrain(t, mark, -1);
  HostPut("result", RouteTrainAtPoint(t, command, 0, mode, 0, nullptr, 2));
  TrainRecord* followed = GetSelectedTrain();
  HostPut("followed", followed ? (long long)followed->subNumber : 0);
  HostPut("mark", GetSelectedTrainMark());
  HostPut("trains", GetTrainCount());
  HostPutText("cells", CheckTrainCells(0, 25, 60, 35, 0).empty() ? L"ok" : L"wrong");
  DestroyWindow(main);
  return 0;
}

static const HostScene kScenes[] = {
    {L"split",
     [](const HostArgs& a) {
       if (a.at + 3 >= a.argc) return 2;
       return Split(a.instance, (uint32_t)wcstoul(a.Arg(0), nullptr, 0), _wtoi(a.Arg(1)),
                    _wtoi(a.Arg(2)));
     }},
};

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  return HostRunScene(instance, kScenes);
}
