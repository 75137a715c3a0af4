// Benchmark of a full repaint of a 1920 x 1080 edit window in the line diagram at each zoom step
// and in the overview at scales 1 to 64, on a large network: 2400 x 2400 cells with about a third
// of them track or element codes, a level below with a tunnel band, the grid shown.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <vector>
#include "app/editwnd.h"
#include "core/platform.h"
#include "core/random.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/view_services.h"

namespace {
// The network fills cells 1000 to 3399 on both axes.
constexpr int kSide = 2400, kFirst = 1000;

void MakeNetworkOnce() {
  // One network is built for all the benchmarks, since building it takes far longer than one
  // repaint.
  static int made = 0;
  if (made) return;
  made = 1;
  InitGrid();
  static const uint32_t kCodes[] = {0,    1,    2,    3,      48,     51,     24,    27,
                                    1024, 2050, 4096, 5122,   5632,   8192,   12291, 440,
                                    264,  136,  192,  0xBF00, 0xC820, 0xE000, 176,   12};
  // A fixed seed makes every run paint the same layout; about a third of the cells get one of the
  // codes.
  RuntimeSrand(4711);
  for (int y = kFirst; y < kFirst + kSide; y++)
    for (int x = kFirst; x < kFirst + kSide; x++)
      if (RuntimeRand() % 3 == 0)
        SetCell(x, y, 0, kCodes[RuntimeRand() % (sizeof kCodes / sizeof kCodes[0])]);
  // Twenty rows, 1500 to 1519, on level -1 across the full width make the tunnel band.
  for (int y = kFirst + 500; y < kFirst + 520; y++)
    for (int x = kFirst; x < kFirst + kSide; x++) SetCell(x, y, -1, 1);
  UpdateUsedArea(0, 0, 0, 0);
  DocState.simulationSwitch = 1;
  const uint32_t grid[6] = {0, 0, 64, 64, 16, 16};
  std::memcpy(DocState.params, grid, sizeof grid);
}

void Repaint(benchmark::State& state, uint32_t mode, int zoom) {
  MakeNetworkOnce();
  const int W = 1920, H = 1080;
  ResetEditWindows();
  LockRecord locks[2];
  std::memset(locks, 0, sizeof locks);
  WrapInitializeCriticalSection(&locks[0]);
  WrapInitializeCriticalSection(&locks[1]);
  std::vector<uint32_t> buffer((size_t)W * H);
  EditViewSlot* s = GetEditSlot(0);
  s->window = (void*)1, s->lockA = &locks[0], s->lockB = &locks[1];
  s->drawBuffer = buffer.data(), s->pixelWidth = W, s->pixelHeight = H, s->pixelCount = W * H;
  s->viewMode = mode, s->zoom = zoom, s->cursorLevel = 0, s->displayFlag = 1;
  // The diagram starts 10 cells inside the network, and the overview starts at the grid's corner.
  s->originX = s->originY = mode == VIEW_DIAGRAM ? kFirst + 10 : 0;
  s->fineX = s->fineY = 0;
  // The diagram takes 16 pixels per cell at zoom 1: 1935 / 16 gives 120 cells wide, and zoom 8
  // gives 960. The overview takes zoom cells per pixel, so scale 64 spans 122880 x 69120 cells,
  // beyond the network's edge.
  s->cellsWide = mode == VIEW_DIAGRAM ? (W * zoom + 15) / 16 : W * zoom;
  s->cellsHigh = mode == VIEW_DIAGRAM ? (H * zoom + 15) / 16 : H * zoom;
  s->farX = s->originX + s->cellsWide, s->farY = s->originY + s->cellsHigh;
  for (auto _ : state) PaintWindowRect(GetDrawingDC(0), 0, 0, 0, W - 1, H - 1);
  // The counter gives the cells the window covers, 120 x 68 = 8160 at diagram zoom 1, so runs can
  // be compared per cell.
  state.counters["cells"] = (double)s->cellsWide * s->cellsHigh;
  // The slot is cleared before the locally owned locks and buffer go out of scope.
  s->window = nullptr, s->drawBuffer = nullptr, s->lockA = s->lockB = nullptr;
  ResetEditWindows();
  WrapDeleteCriticalSection(&locks[0]);
  WrapDeleteCriticalSection(&locks[1]);
}
}  // namespace

// Each capture passes a view mode and a zoom or scale to the repaint benchmark.
BENCHMARK_CAPTURE(Repaint, diagram_zoom1, VIEW_DIAGRAM, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, diagram_zoom2, VIEW_DIAGRAM, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, diagram_zoom4, VIEW_DIAGRAM, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, diagram_zoom8, VIEW_DIAGRAM, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, overview_scale1, VIEW_OVERVIEW, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, overview_scale2, VIEW_OVERVIEW, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, overview_scale4, VIEW_OVERVIEW, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, overview_scale8, VIEW_OVERVIEW, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, overview_scale16, VIEW_OVERVIEW, 16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, overview_scale32, VIEW_OVERVIEW, 32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, overview_scale64, VIEW_OVERVIEW, 64)->Unit(benchmark::kMillisecond);
