// Test host of every palette picture in the edit window: starts the frame in-process as the
// program does ("/Q /N") and shows the code of every slot of every palette entry of groups 0..2
// (group 0 under the first track kind, with its ground) at zoom 1, 2, 4 and 8, each by day
// (12:00) and at night (22:00, the lamps and windows lit); at zoom 1 and 2 group 0 also under
// further track kinds. A view holds one page of codes: they fill the whole cells the first edit
// window shows on level 0, row by row, except its last cell and the one above it, which stay
// empty (the empty cell to compare with); a zoom shows as many pages as its codes need, each by
// day and then at night. A hidden window of class "PaletteViewSteps" takes WM_COMMAND 1 to show
// the next view. Prints "codes", "kinds" (the codes of the further kinds) and "views" at start;
// for each view "zoom", "night", "cols", "rows" (whole cells), "finex", "finey", "count" (codes
// placed) and then "step=<k>"; once the window has shown the view, the steps window's title
// becomes "step <k>".
#include <windows.h>
#include <set>
#include <string>
#include <vector>
#include "app/editwnd.h"
#include "app/entry.h"
#include "core/platform.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/palette.h"
#include "views/view_services.h"
#include "host_win32.h"

namespace {
constexpr int kX0 = 16400, kY0 = 16400;
constexpr UINT_PTR kShownTimer = 7;
const int kZooms[4] = {1, 2, 4, 8};

struct View {
  int zoom, night, first, count;  // codes [first, first + count) of the list
};
std::vector<uint32_t> Codes;  // groups 0..2, then group 0 under the further kinds
size_t BaseCodes = 0;         // the codes shown at every zoom
std::vector<View> Views;
std::vector<std::pair<int, int>> Placed;  // the cells of the page shown
int Step = 0, Shown = -1, PolledSince = 0;
HWND StepsWindow = nullptr;

// The whole cells of the window at its zoom.
void WholeCells(int* cols, int* rows) {
  const EditViewSlot* w = GetEditSlot(0);
  int zoom = w->zoom > 0 ? w->zoom : 1;
  *cols = w->pixelWidth / (32 * zoom), *rows = w->pixelHeight / (16 * zoom);
}

// The cells of a page in their order: row by row, without the last cell and the one above it.
int PageCells(int cols, int rows) { return cols * rows - 2; }
void PageCell(int k, int cols, int rows, int* c, int* r) {
  int above = cols * rows - 1 - cols;  // the cell above the last one is skipped
  int n = k >= above ? k + 1 : k;
  *c = n % cols, *r = n / cols;
}

void ShowStep() {
  const View& v = Views[(size_t)Step];
  EditViewSlot* w = GetEditSlot(0);
  SetViewModeAndZoom(0, VIEW_SYMBOLS, v.zoom);
  int cols, rows;
  WholeCells(&cols, &rows);
  if (Step == 0 || Views[(size_t)Step - 1].first != v.first ||
      Views[(size_t)Step - 1].zoom != v.zoom) {
    for (const auto& p : Placed) SetCell(p.first, p.second, 0, 0xC000);
    Placed.clear();
    for (int k = 0; k < v.count; k++) {
      int c, r;
      PageCell(k, cols, rows, &c, &r);
      int x = w->originX + c, y = w->originY + r;
      if (SetCell(x, y, 0, Codes[(size_t)(v.first + k)]) == 1) Placed.push_back({x, y});
    }
  }
  DocState.dayPhaseOptions = 1;
  DocState.hour = v.night ? 22 : 12;
  DocState.minute = 0;
  UpdateDayPhase(0);
  InvalidateViews(2);
  HostPut("zoom", v.zoom);
  HostPut("night", v.night);
  HostPut("cols", cols);
  HostPut("rows", rows);
  HostPut("finex", w->fineX);
  HostPut("finey", w->fineY);
  HostPut("count", (long long)Placed.size());
  HostPut("step", Step);
  PolledSince = 0;
  SetTimer(StepsWindow, kShownTimer, 20, nullptr);
}

LRESULT CALLBACK StepsProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND && LOWORD(wp) == 1 && Step + 1 < (int)Views.size()) {
    Step++;
    ShowStep();
    return 0;
  }
  if (m == WM_TIMER && wp == kShownTimer) {
    // the view is on the screen once the window's drawing thread has taken the painted buffer
    // and copied it to the window (or, should animated cells keep it busy, after two seconds):
    // the thread clears the dirty flag before the copy and holds the render lock until it is done
    EditViewSlot* e = GetEditSlot(0);
    int copied = 0;
    if (!e->dirty && WrapTryEnterCriticalSection(e->lockA)) {
      WrapLeaveCriticalSection(e->lockA);
      copied = 1;
    }
    if (!copied && ++PolledSince < 100) return 0;
    KillTimer(w, kShownTimer);
    if (Shown != Step) {
      Shown = Step;
      SetWindowTextW(w, (L"step " + std::to_wstring(Step)).c_str());
    }
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  if (!HostStartFrame(instance)) return 1;
  auto add = [](uint32_t code) {
    if (code != 0xC000) Codes.push_back(code);
  };
  for (int g = 0; g < 3; g++)
    for (int i = 0; i < GetPaletteGroupSize(g); i++)
      for (int s = 0; s < 10; s++) {
        uint32_t code =
            g == 0 ? GetSlotSymbolUnderMask(0, i, s, 1) : GetPaletteEntry(g, i)->codes[s];
        add(g == 0 && code < 16384 ? code | 0x200 : code);
      }
  BaseCodes = Codes.size();
  std::set<uint32_t> seen(Codes.begin(), Codes.end());
  for (uint32_t kind : {1u << 5, 1u << 12, 1u << 14, 1u << 22})  // further track kinds
    for (int i = 0; i < GetPaletteGroupSize(0); i++)
      for (int s = 0; s < 10; s++) {
        uint32_t code = GetSlotSymbolUnderMask(0, i, s, kind);
        if ((GetPaletteEntry(0, i)->kinds & kind) && code < 16384 && seen.insert(code).second)
          add(code);
      }
  HostPut("codes", (long long)BaseCodes);
  HostPut("kinds", (long long)(Codes.size() - BaseCodes));
  EditViewSlot* w = GetEditSlot(0);
  w->cursorLevel = 0;
  SetViewModeAndZoom(0, VIEW_SYMBOLS, 1);
  ScrollCellIntoView(0, kX0, kY0, 0);
  // the pages of each zoom, by day and at night
  for (int zoom : kZooms) {
    SetViewModeAndZoom(0, VIEW_SYMBOLS, zoom);
    int cols, rows;
    WholeCells(&cols, &rows);
    int room = PageCells(cols, rows);
    int n = (int)(zoom <= 2 ? Codes.size() : BaseCodes);
    if (room < 1) return 1;
    for (int first = 0; first < n; first += room)
      for (int night = 0; night < 2; night++)
        Views.push_back({zoom, night, first, n - first < room ? n - first : room});
  }
  HostPut("views", (long long)Views.size());
  WNDCLASSW c = {};
  c.lpfnWndProc = StepsProc;
  c.hInstance = instance;
  c.lpszClassName = L"PaletteViewSteps";
  RegisterClassW(&c);
  StepsWindow = CreateWindowW(L"PaletteViewSteps", L"steps", 0, 0, 0, 10, 10, nullptr, nullptr,
                              instance, nullptr);
  ShowStep();
  int code = RunMessageLoop();
  EndTimerThreads();
  HostPut("exit", code);
  return 0;
}
