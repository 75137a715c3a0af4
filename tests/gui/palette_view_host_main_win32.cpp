// Test host of every palette picture in the edit window: starts the frame in-process as the
// program does ("/Q /N"), places the code of every slot of every palette entry of groups 0..2
// (group 0 under the first track kind, with its ground) in turn over every cell that the first
// edit window shows at zoom 1 on level 0 (the codes begin again when the window holds more). A hidden window of class "PaletteViewSteps" takes WM_COMMAND 1
// to show the next of eight views: zoom 1, 2, 4 and 8, each by day (12:00) and then at night
// (22:00, the lamps and windows lit). Prints "placed", then "step=<k>" for each view shown.
#include <windows.h>
#include <vector>
#include "app/editwnd.h"
#include "app/entry.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/palette.h"
#include "views/view_services.h"
#include "host_win32.h"

namespace {
constexpr int kX0 = 16400, kY0 = 16400;
int Step = 0;

void ShowStep() {
  const int zooms[4] = {1, 2, 4, 8};
  SetViewModeAndZoom(0, VIEW_SYMBOLS, zooms[(Step / 2) % 4]);
  DocState.dayPhaseOptions = 1;
  DocState.hour = Step % 2 ? 22 : 12;
  DocState.minute = 0;
  UpdateDayPhase(0);
  InvalidateViews(2);
  HostPut("step", Step);
}

LRESULT CALLBACK StepsProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND && LOWORD(wp) == 1) {
    Step++;
    ShowStep();
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  if (!HostStartFrame(instance)) return 1;
  std::vector<uint32_t> codes;
  for (int g = 0; g < 3; g++)
    for (int i = 0; i < GetPaletteGroupSize(g); i++)
      for (int s = 0; s < 10; s++) {
        uint32_t code =
            g == 0 ? GetSlotSymbolUnderMask(0, i, s, 1) : GetPaletteEntry(g, i)->codes[s];
        if (code == 0xC000) continue;
        codes.push_back(g == 0 && code < 16384 ? code | 0x200 : code);
      }
  HostPut("codes", (long long)codes.size());
  // the codes in turn over every cell the window shows at zoom 1 (again from the first when the
  // window holds more cells than there are codes), from its first visible cell on
  EditViewSlot* w = GetEditSlot(0);
  w->cursorLevel = 0;
  SetViewModeAndZoom(0, VIEW_SYMBOLS, 1);
  ScrollCellIntoView(0, kX0, kY0, 0);
  int wide = w->cellsWide + 1, high = w->cellsHigh + 1, placed = 0;
  for (int k = 0; k < wide * high || k < (int)codes.size(); k++)
    placed += SetCell(w->originX + k % wide, w->originY + k / wide, 0, codes[k % codes.size()]);
  HostPut("placed", placed);
  WNDCLASSW c = {};
  c.lpfnWndProc = StepsProc;
  c.hInstance = instance;
  c.lpszClassName = L"PaletteViewSteps";
  RegisterClassW(&c);
  CreateWindowW(L"PaletteViewSteps", L"steps", 0, 0, 0, 10, 10, nullptr, nullptr, instance,
                nullptr);
  ShowStep();
  int code = RunMessageLoop();
  EndTimerThreads();
  HostPut("exit", code);
  return 0;
}
