// Benchmark of switching the zoom-2 vehicle graphics on: the zoom-2 data of every graphic of the
// loaded sets read from "quil.fz2" (the nine default sets), and of 100 sets (the nine and 91 more
// whose graphics have no zoom-2 data, so each is looked up through the whole index).
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include "app/entry.h"
#include "core/misc.h"
#include "core/stream.h"
#include "graphics/glyphfile.h"
#include "graphics/vehicles.h"

namespace {
int LoadGlyphsOnce() {
  static int result = -1;
  if (result >= 0) return result;
  static unsigned char drawingDC;
  Entry.statusDC = &drawingDC;
  StreamInit();
  std::string dir = std::string(QUIL_DATA_DIR) + "/";
  std::u16string wide(dir.begin(), dir.end());
  SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
  result = LoadSymbolFile();
  return result;
}

void AddSets(int count) {
  const VehicleGraphicSet* model = FindVehicleGraphicSet(645120);
  for (int i = 0; i < count; i++) {
    auto* s = (VehicleGraphicSet*)MemAlloc(sizeof(VehicleGraphicSet));
    std::memcpy(s, model, sizeof *s);
    s->id = (uint32_t)(1000 + i) << 4;
    s->texts = nullptr;
    for (VehicleGraphicEntry& e : s->entries) e.pixels = nullptr, e.zoom2 = nullptr;
    InsertVehicleGraphicSet(s, 0);
  }
}

void SwitchOn(benchmark::State& state, int sets) {
  if (LoadGlyphsOnce() != 0 && LoadGlyphsOnce() != 6) {
    state.SkipWithError("no glyph file");
    return;
  }
  if (sets > 9) AddSets(sets - 9);
  for (auto _ : state) {
    SetZoom2Option(1, 0);
    state.PauseTiming();
    SetZoom2Option(0, 0);
    state.ResumeTiming();
  }
  for (int i = 0; i < sets - 9; i++) FreeVehicleGraphicSet((uint32_t)(1000 + i) << 4);
}
}  // namespace

BENCHMARK_CAPTURE(SwitchOn, sets9, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SwitchOn, sets100, 100)->Unit(benchmark::kMillisecond);
