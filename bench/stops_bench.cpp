// Benchmark of the simulation clock with many stops and LFST elements: clock ticks per second with
// 1,000 trains running round one large loop (4,600 cells), without and with 40,000 stops and
// 40,000 LFST elements. Every tenth cell of the loop's top row is a stop that applies to no train
// and every tenth cell of its bottom row an LFST element whose limit is above every train's speed,
// so the trains ask both stores at every such cell and run on as without them; the other records
// stand off the track in a field of their own, so each store's buckets are long.
#include <benchmark/benchmark.h>
#include "app/layer_hooks.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "tests/trains/headless_run.h"
#include "trains/track_geometry.h"

namespace {
using namespace headless;

constexpr int kX0 = 1000, kY0 = 1000, kX1 = 2500, kY1 = 1800;
constexpr int kRecords = 40000;

// The first code whose way in the direction is of the element class.
CellCode CodeOfClass(int dx, int elementClass) {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls = -1;
    if (NextCellClass(dx, 0, code, &cls, WAYKIND_FIRST) && cls == elementClass) return code;
  }
  return CELL_EMPTY;
}

int PlaceElements() {
  CellCode stop = CodeOfClass(1, ELEM_STOP), slow = CodeOfClass(-1, ELEM_LFST);
  if (stop == CELL_EMPTY || slow == CELL_EMPTY) return 1;
  int32_t limits[10];
  for (int32_t& l : limits) l = 500000;
  int stops = 0, slows = 0;
  for (int x = kX0 + 10; x < kX1 - 10 && stops < kRecords; x += 10, stops++) {
    if (!SetCell(x, kY0, 0, stop)) return 1;
    if (SetHstAt(x, kY0, 0, 0, 0, 0xFF, 0, 0, nullptr, 0, nullptr, 0)) return 1;
  }
  for (int x = kX1 - 10; x > kX0 + 10 && slows < kRecords; x -= 10, slows++) {
    if (!SetCell(x, kY1, 0, slow)) return 1;
    if (SetLfstAt(x, kY1, 0, limits, limits, limits, 0, 0xFF, 0, nullptr, 0)) return 1;
  }
  // The rest in a field below the loop.
  for (int i = 0; stops < kRecords; i++, stops++)
    if (SetHstAt(3000 + i % 400, 3000 + i / 400, 0, 0, 0, 1, 0, 0, nullptr, 0, nullptr, 0))
      return 1;
  for (int i = 0; slows < kRecords; i++, slows++)
    if (SetLfstAt(3000 + i % 400, 4000 + i / 400, 0, limits, limits, limits, 0, 1, 0, nullptr, 0))
      return 1;
  return 0;
}

void ClockTicksWithStops(benchmark::State& state) {
  SetLayerHooks();
  ResetNetwork();
  FreeHstList();
  FreeLfstList();
  int withElements = (int)state.range(0);
  if (BuildLoop(kX0, kY0, kX1, kY1, 0) != 0 || (withElements && PlaceElements() != 0) ||
      PlaceTrainsRoundLoop(LoopCells(kX0, kY0, kX1, kY1), 1000) != 0) {
    state.SkipWithError("network, elements or trains not placed");
    return;
  }
  AdvanceTicks(200);  // every train under way
  for (auto _ : state) AdvanceClock();
  int running = 0;
  for (TrainRecord* t = Trains.running; t; t = t->nextInQueue) running++;
  state.counters["ticks_per_s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.counters["running"] = running;
  state.counters["stops"] = GetHstCount(nullptr);
  state.counters["lfst"] = LfstCount();
  ResetNetwork();
  FreeHstList();
  FreeLfstList();
}
}  // namespace

BENCHMARK(ClockTicksWithStops)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
