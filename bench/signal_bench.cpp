// Benchmark of signals in the running simulation and in the network file: clock ticks per second
// with 1,000 trains round the loop of the train benchmark (4,600 cells) carrying 2,000 signal
// elements (main signals of block systems, a third of them timed with windows every 15 minutes,
// distant signals linked to the next main signal, and contacts that occupy and free the blocks as
// trains pass), beside the same loop without signals; and saving and loading the section
// "SIGS"/"SIGE" of that network. Counters: the trains still running and the blocks occupied at
// the end.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "app/layer_hooks.h"
#include "core/stream.h"
#include "model/netfile.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "tests/trains/headless_run.h"

namespace {
using namespace headless;

constexpr int x0 = 1000, y0 = 1000, x1 = 2500, y1 = 1800;
constexpr int kElements = 2000;

// Every day, every hour at minutes 0, 15, 30 and 45 (20 seconds each).
const uint8_t kMinuteWindow[] = {127, 0, 0x80 | 23, 0, 15, 30, 45, 254, 255, 0};

// Codes facing the trains: east on the top row, west on the bottom row.
struct Faces {
  CellCode main, distant, contact;
};
constexpr Faces kEast = {443, 427, 394}, kWest = {442, 426, 394};

int MakeElement(int x, int y, CellCode code, const std::vector<uint32_t>& tokens,
                const std::vector<int32_t>& entry, uint32_t linked) {
  if (!SetCell(x, y, 0, code)) return 1;
  SignalElement* e;
  if (CreateSignalElement(x, y, 0, 0, code, &e)) return 1;
  SignalElementFields f = {};
  f.kind = e->kind;
  f.tokens = tokens.data();
  f.tokenCount = (int)tokens.size();
  f.entry = entry.data();
  f.entryCount = (int)entry.size();
  f.exit = entry.data();  // contacts act in both directions
  f.exitCount = (int)entry.size();
  f.linkedId = linked;
  f.trainValue = 40000;
  return SetSignalElement(x, y, 0, f);
}

// Triples (contact, distant, main) along both long rows: each main signal names the block system
// it protects, the contact behind it (first of the next triple) occupies that block and frees the
// one before, the distant signal repeats the main signal after it.
int PlaceSignals() {
  ClearSignals();
  int made = 0, k = 0;
  // The contact behind a main signal occupies the block that signal protects and frees the
  // block before it; the blocks run on from the top row to the bottom row.
  uint32_t previous = 0, beforePrevious = 0;
  int lastX = 0, lastY = y0;
  for (int row = 0; row < 2 && made + 3 <= kElements - 2; row++) {
    int y = row ? y1 : y0;
    const Faces& f = row ? kWest : kEast;
    for (int i = 0; i + 6 < x1 - x0 - 2 && made + 3 <= kElements - 2; i += 3, k++) {
      int step = row ? -1 : 1;
      int start = row ? x1 - 2 : x0 + 2;
      int xc = start + step * i, xd = xc + step, xm = xd + step;
      uint32_t block = CreateSignalSystem(0);
      if (!block) return 1;
      int timed = k % 3 == 0;
      if (SetSignalSystem(block, nullptr, 0, nullptr, 0, timed ? kMinuteWindow : nullptr, 1,
                          timed ? sizeof kMinuteWindow : 0, 20, 1, 1, 0))
        return 1;
      if (MakeElement(xm, y, f.main, {block}, {}, 0)) return 1;
      SignalElement* main = FindSignalAt(xm, y, 0);
      made++;
      if (made < kElements) {
        if (MakeElement(xd, y, f.distant, {}, {}, main->id)) return 1;
        made++;
      }
      if (made < kElements) {
        std::vector<int32_t> actions;
        if (previous) actions.push_back((int32_t)previous);
        if (beforePrevious) actions.push_back(-(int32_t)beforePrevious);
        if (MakeElement(xc, y, f.contact, {}, actions, 0)) return 1;
        made++;
      }
      beforePrevious = previous;
      previous = block;
      lastX = xm, lastY = y;
    }
  }
  // Two contacts after the last main signal end the blocks: the first occupies its block and
  // frees the one before, the second frees it.
  int y = lastY, step = lastY == y0 ? 1 : -1;
  if (MakeElement(lastX + step, y, kEast.contact, {}, {(int32_t)previous, -(int32_t)beforePrevious},
                  0) ||
      MakeElement(lastX + 2 * step, y, kEast.contact, {}, {-(int32_t)previous}, 0))
    return 1;
  made += 2;
  return made == kElements ? 0 : 1;
}

int BuildNetwork(int count, int signals) {
  SetLayerHooks();
  ResetNetwork();
  ClearSignals();
  TrainDrawSuppressed = 1;
  if (BuildLoop(x0, y0, x1, y1, 0) != 0) return 1;
  if (signals && PlaceSignals()) return 1;
  return PlaceTrainsRoundLoop(LoopCells(x0, y0, x1, y1), count);
}

void ClockTicks(benchmark::State& state) {
  int signals = (int)state.range(0);
  if (BuildNetwork(1000, signals) != 0) {
    state.SkipWithError("network, signals or trains not placed");
    return;
  }
  AdvanceTicks(200);  // every train under way
  for (auto _ : state) AdvanceClock();
  int running = 0;
  for (TrainRecord* t = Trains.running; t; t = t->nextInQueue) running++;
  state.counters["ticks_per_s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.counters["running"] = running;
  state.counters["elements"] = GetSignalElementCount(nullptr);
  int occupied = 0;
  for (SignalSystem* s = Signals.systems; s; s = s->next) occupied += s->state == 2;
  state.counters["occupied"] = occupied;
  ClearSignals();
  ResetNetwork();
}

std::string gFolder;
int64_t gFileBytes = 0;

int SaveTo(const char16_t* name) {
  if (StreamOpenWrite(name, 0, FILE_KIND_NETWORK)) return 1;
  StreamResetCompression();
  int r = SaveSignals();
  return StreamCloseWrite() || r;
}

int LoadFrom(const char16_t* name) {
  if (StreamOpenRead(name, 0, FILE_KIND_NETWORK)) return 1;
  StreamResetCompression();
  int r = LoadSignals(NET_VERSION_CURRENT);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

void SetUpSection() {
  if (!gFolder.empty()) return;
  gFolder = (std::filesystem::temp_directory_path() / "quil_signal_bench").string() + "/";
  std::filesystem::create_directories(gFolder);
  if (StreamInit()) std::abort();
  std::u16string folder(gFolder.begin(), gFolder.end());
  SetKindFolder(FILE_KIND_NETWORK, folder.c_str());
  if (BuildNetwork(0, 1)) std::abort();
  if (SaveTo(u"signals.bin")) std::abort();
  gFileBytes = (int64_t)std::filesystem::file_size(gFolder + "signals.bin");
}

void BM_SaveSignals(benchmark::State& state) {
  SetUpSection();
  for (auto _ : state)
    if (SaveTo(u"signals_save.bin")) state.SkipWithError("save failed");
  state.SetBytesProcessed(state.iterations() * gFileBytes);
  state.counters["systems"] = GetSignalSystemCount();
  state.counters["elements"] = GetSignalElementCount(nullptr);
}

void BM_LoadSignals(benchmark::State& state) {
  SetUpSection();
  for (auto _ : state)
    if (LoadFrom(u"signals.bin")) state.SkipWithError("load failed");
  state.SetBytesProcessed(state.iterations() * gFileBytes);
  state.counters["elements"] = GetSignalElementCount(nullptr);
}
}  // namespace

BENCHMARK(ClockTicks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSignals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSignals)->Unit(benchmark::kMillisecond);
