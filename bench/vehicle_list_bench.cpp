// The vehicle list with every set of "quil.fzg" loaded and 1,000 trains of 200 vehicles each (the
// vehicles taken in turn from all loaded graphics, every tenth a vehicle whose set is not loaded
// and so counts as a set entry): the footer's counts and the lines of every vehicle, and of the
// used ones only.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/stream.h"
#include "model/grid.h"
#include "graphics/vehicles.h"
#include "trains/train_dialogs.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

namespace {

constexpr int kTrains = 1000;
constexpr int kVehicles = 200;

std::vector<char16_t> gBuffer;
int gSets = 0, gGraphics = 0;

void LoadEverySet() {
  if (StreamInit() || InitGrid()) std::abort();
  std::string dir = std::string(QUIL_DATA_DIR) + "/";
  std::u16string wide(dir.begin(), dir.end());
  SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
  uint32_t code = 0, next = 0;
  char16_t name[VG_NAME_UNITS];
  while (FindVehicleGraphicSetInFile(&code, name, 0xFFFFFFFFu, &next, 0) == 0) {
    if (LoadVehicleGraphicSet(code, 0) != 0) std::abort();
    if (!next) break;
    code = next;
  }
  std::vector<uint32_t> codes;
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next) {
    gSets++;
    for (int i = 0; i < s->count; i++) codes.push_back(s->id + s->entries[i].slot);
  }
  if (codes.empty()) std::abort();
  gGraphics = (int)codes.size();
  for (int k = 0; k < kTrains; k++) {
    TrainRecord* t = AllocTrainRecord(1, kVehicles);
    if (!t) std::abort();
    t->line = 1 + (uint32_t)k / 999, t->subNumber = 1 + (uint32_t)k % 999;
    t->flags = TRAIN_PARKED;
    TrainVehicleEntry* v = TrainVehicles(t);
    for (int i = 0; i < kVehicles; i++) {
      uint32_t id = codes[(size_t)(k + i) % codes.size()];
      uint32_t length = GetVehicleGraphicWidth(id);
      if (i % 10 == 9) id = 0x3FFF0000u, length = 8 + (uint32_t)(k % 249);  // no graphic
      v[i] = {id, 0, 0, length};
    }
    t->length = TrainLength(t);
    TrainPositions(t)[0] = {10, 10, 0, nullptr, 0xC000, 0};
    if (InsertTrain(t) != 0) std::abort();
  }
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  LoadEverySet();
}

void VehicleListLines(benchmark::State& state) {
  Setup();
  int minimum = (int)state.range(0);
  int lines = 0;
  for (auto _ : state) {
    VehicleListCounts c;
    int units = CountVehicleListLines(&c) * 19 + 2;
    gBuffer.resize((size_t)units);
    int cut = 0;
    lines = FillVehicleList(gBuffer.data(), units, minimum, &cut);
    if (cut) state.SkipWithError("the list was cut");
    benchmark::DoNotOptimize(gBuffer.data());
  }
  state.counters["sets"] = gSets;
  state.counters["graphics"] = gGraphics;
  state.counters["lines"] = lines;
}
BENCHMARK(VehicleListLines)->Arg(0)->Arg(1)->ArgName("usedOnly")->Unit(benchmark::kMillisecond);

}  // namespace
