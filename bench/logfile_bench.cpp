// Benchmark of the simulation clock with the log file open: clock ticks per second with 100 trains
// of two cells running round a loop of 4,600 cells at speed level 20, plain (argument 0) and with a
// log point on every loop cell and the log file open (argument 1), so that every whole-cell move
// appends its entering and leaving lines.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include "app/layer_hooks.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "tests/trains/headless_run.h"

namespace {
using namespace headless;

void ClockTicksWithLog(benchmark::State& state) {
  const int logged = (int)state.range(0);
  SetLayerHooks();
  StreamInit();
  ResetNetwork();
  FreeLogPoints();
  const int x0 = 1000, y0 = 1000, x1 = 2500, y1 = 1800;
  std::vector<Cell> loop = LoopCells(x0, y0, x1, y1);
  if (BuildLoop(x0, y0, x1, y1, 0) != 0 || PlaceTrainsRoundLoop(loop, 100) != 0) {
    state.SkipWithError("network or trains not placed");
    return;
  }
  std::string folder = "/tmp/quil_logfile_bench/";
  if (logged) {
    mkdir(folder.c_str(), 0700);
    for (int n = 0; n < 100; n++) {
      char name[64];
      snprintf(name, sizeof name, "%squil_%02d.log", folder.c_str(), n);
      remove(name);
    }
    std::u16string wide(folder.begin(), folder.end());
    SetKindFolder(FILE_KIND_LOG, wide.c_str());
    SetLogSettings(LOGSET_POINTS | LOGSET_UTF16, u',', u';');
    for (const Cell& c : loop)
      if (CreateLogPoint(c.x, c.y, 0, LOGP_ENTERING | LOGP_LEAVING, u"Loop", 255)) {
        state.SkipWithError("log point not placed");
        return;
      }
    if (OpenLogFile()) {
      state.SkipWithError("log file not opened");
      return;
    }
  }
  AdvanceTicks(200);  // every train under way
  for (auto _ : state) AdvanceClock();
  state.counters["ticks_per_s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.counters["log_points"] = LogPointCount();
  CloseLogFile();
  FreeLogPoints();
  SetLogSettings(3, u',', u';');
  SetKindFolder(FILE_KIND_LOG, u"");
  ResetNetwork();
}
}  // namespace

BENCHMARK(ClockTicksWithLog)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
