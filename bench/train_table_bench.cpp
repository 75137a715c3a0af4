// The train table and the train list of the text export with 1,000 parked trains of 200 vehicles
// each (six departures and six returns every train, half of them named by a second line): filling
// and filtering the table's rows on both pages, and writing the report with the info texts.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "core/stream.h"
#include "elements/element_services.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_dialogs.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

namespace {

constexpr int kTrains = 1000;
constexpr int kVehicles = 200;
constexpr int kCells = 250;
// This cell code is written at (10,10) before the depot slot is created there, and it is also used
// as every train's first position.
constexpr uint16_t kSlotSymbol = 136;

std::string gFolder;
int gDepot = 0;
char16_t* gBuffer = nullptr;
int* gRows = nullptr;
// Sets aside 400 text units for each of the 1,000 trains, plus one spare row; gRows likewise holds
// kTrains + 1 entries.
constexpr int kUnits = (kTrains + 1) * 400;

void PlaceTrains() {
  // Any setup failure aborts the program, because every benchmark here depends on these trains.
  if (!InitLineTable() || CreateLine(u"L1", 0, 0) || CreateLine(u"S2", 0, 0)) std::abort();
  int l1 = FindLineByName(u"L1"), s2 = FindLineByName(u"S2");
  SetCell(10, 10, 0, kSlotSymbol);
  if (CreateDepotSlotAt(10, 10, 0, u"Yard", 1) > 1) std::abort();
  gDepot = FindDepotAt(10, 10, 0, nullptr);
  if (gDepot <= 0) std::abort();
  static const char16_t info[] = u"A train of the benchmark with an info text of some length.";
  for (int k = 0; k < kTrains; k++) {
    TrainRecord* t = AllocTrainRecord(kCells, kVehicles);
    if (!t) std::abort();
    t->line = (uint32_t)l1;
    t->secondLine = (uint32_t)(k % 2 ? s2 : l1);
    t->subNumber = 1 + (uint32_t)k % 999;
    // subNumber repeats after 999 trains: k = 999 gives 1 + 999 % 999 = 1, the same as train 0.
    // Moving that last train to S2 keeps each line and sub-number pair distinct.
    if (k >= 999) t->line = (uint32_t)s2;
    t->flags = TRAIN_PARKED;
    t->maxSpeed = 100000;
    t->homeDepot = (uint16_t)gDepot, t->homeSlot = 1;
    t->type = 1 + (uint32_t)k % 10, t->category = 1 + (uint32_t)k % 3;
    t->wayKinds = 1, t->minWait = 30, t->maxWait = 60;
    for (int i = 0; i < 6; i++) {
      // The top byte is 0x1F, the third byte holds 6 + i (6 to 11), and the second byte holds k %
      // 60. The A times use 7 + i and a second byte of 0.
      t->scheduleBTime[i] = (0x1Fu << 24) | (uint32_t)(6 + i) << 16 | (uint32_t)(k % 60) << 8;
      t->scheduleBDepot[i] = (uint16_t)gDepot, t->scheduleBSlot[i] = 1;
      t->scheduleATime[i] = (0x1Fu << 24) | (uint32_t)(7 + i) << 16;
      t->scheduleADepot[i] = (uint16_t)gDepot, t->scheduleASlot[i] = 1;
    }
    TrainVehicleEntry* v = TrainVehicles(t);
    // Vehicle ids cycle through 39585, 39586 and 39587.
    for (int i = 0; i < kVehicles; i++) v[i] = {39585u + (uint32_t)(i % 3), 0, 0x8, 40};
    t->length = TrainLength(t);
    // The length leaves out the terminator that sizeof counts in info.
    t->listCount = (int32_t)(sizeof info / sizeof info[0]) - 1;
    t->list = (uint16_t*)std::malloc(sizeof(uint16_t) * (size_t)t->listCount);
    for (int i = 0; i < t->listCount; i++) t->list[i] = info[i];
    // Every train is placed on the same depot cell at (10,10).
    TrainPositions(t)[0] = {10, 10, 0, nullptr, kSlotSymbol, 0};
    if (InsertTrain(t)) std::abort();
  }
}

void SetUpOnce() {
  // A non-empty gFolder marks setup as done, so all benchmarks share one set of trains in the
  // process.
  if (!gFolder.empty()) return;
  // The trailing slash lets "trains.txt" be joined to the folder directly when the report's file
  // size is read.
  gFolder = (std::filesystem::temp_directory_path() / "quil_train_table_bench").string() + "/";
  std::filesystem::create_directories(gFolder);
  if (StreamInit() || InitGrid()) std::abort();
  std::u16string folder(gFolder.begin(), gFolder.end());
  SetKindFolder(FILE_KIND_NETWORK, folder.c_str());
  ResetDocumentState();
  PlaceTrains();
  gBuffer = new char16_t[kUnits];
  gRows = new int[kTrains + 1];
}

// Page 0 (attributes) or 1 (schedules), every train through the line pattern, the depot and the
// weekday filter.
void BM_FillTrainTable(benchmark::State& state) {
  SetUpOnce();
  int page = (int)state.range(0);
  SetTrainListMode(page ? 2 | 12 : 1 | 12);
  // The check after the loop only passes if this filter lets all 1,000 trains through on both
  // pages.
  TrainTableFilter f = {u"????????", gDepot, 1, 1, 0};
  int rows = 0, minutes = 0;
  for (auto _ : state) {
    rows = FillTrainTable(&f, page, gBuffer, kUnits, gRows, kTrains + 1, &minutes);
    benchmark::DoNotOptimize(rows);
  }
  // Only the row count of the last iteration is checked.
  if (rows != kTrains) state.SkipWithError("not every train listed");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FillTrainTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A filter that lets few trains through: the vehicle filter walks every vehicle of every train.
void BM_FilterTrainTableByVehicle(benchmark::State& state) {
  SetUpOnce();
  // 12345 matches none of the three vehicle ids placed, so the filter must look at every vehicle.
  TrainTableFilter f = {u"L1??????", 0, 0, 127, 12345u};
  int rows = 0, minutes = 0;
  for (auto _ : state) {
    rows = FillTrainTable(&f, 0, gBuffer, kUnits, gRows, kTrains + 1, &minutes);
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FilterTrainTableByVehicle)->Unit(benchmark::kMillisecond);

void BM_WriteTrainListReport(benchmark::State& state) {
  SetUpOnce();
  for (auto _ : state) {
    if (StreamOpenWrite(u"trains.txt", 0, FILE_KIND_NETWORK)) std::abort();
    // Any nonzero answer from opening, writing or closing aborts the run.
    int r = WriteTrainListReport(u';', 1);
    if (StreamCloseWrite() || r) std::abort();
  }
  state.counters["bytes"] = (double)std::filesystem::file_size(gFolder + "trains.txt");
}
BENCHMARK(BM_WriteTrainListReport)->Unit(benchmark::kMillisecond);

}  // namespace
