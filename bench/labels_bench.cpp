// Benchmarks of the text labels and the animated cells: the label lookup of every visible cell of
// a 1920 x 1080 edit window (60 x 68 cells at zoom 1) over a network of 10,000 labels, and one
// animation step with every visible cell animated.
#include <benchmark/benchmark.h>
#include <cstdint>
#include "app/editwnd.h"
#include "app/tick.h"
#include "core/random.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "views/animations.h"

constexpr int kCols = 1920 / 32, kRows = (1080 + 15) / 16;
constexpr int kOriginX = 16000, kOriginY = 16000;

// 10,000 runs of one to four cells on all levels, spread over 2048 x 2048 cells around the window
// (the window's rows hold about a fifteenth of them), drawn with a fixed seed.
static void FillLabels() {
  ClearTexts();
  RuntimeSrand(2024);
  TextCellRecord cell = {{u'A', u'b', u'c', u'd'}, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR};
  while (GetTextRunCount() < 10000) {
    int x = kOriginX - 1000 + RuntimeRand() % 2048, y = kOriginY - 1000 + RuntimeRand() % 2048;
    int level = -(RuntimeRand() % 5), cells = 1 + RuntimeRand() % 4;
    if (HasTextAt(x - 1, y, level) || HasTextAt(x + cells, y, level)) continue;  // no joins
    for (int c = 0; c < cells; c++) SetTextCell(x + c, y, level, &cell);
  }
}

static void BM_LabelLookupPerVisibleCell(benchmark::State& state) {
  InitTexts();
  FillLabels();
  int found = 0;
  for (auto _ : state) {
    TextCellRecord t;
    for (int y = kOriginY; y < kOriginY + kRows; y++)
      for (int x = kOriginX; x < kOriginX + kCols; x++) found += GetTextCell(x, y, 0, &t) == 0;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed((int64_t)state.iterations() * kCols * kRows);
  state.counters["runs"] = GetTextRunCount();
  ExitTexts();
}
BENCHMARK(BM_LabelLookupPerVisibleCell)->Unit(benchmark::kMicrosecond);

static int Redraws = 0;
static void CountRedraw(int, int, int, uint32_t) { Redraws++; }

static void BM_StepAnimationsAllVisible(benchmark::State& state) {
  InitGrid();
  ResetEditWindows();
  InitAnimations();
  AnimationSwitch = 1;
  AnimationDrawCell = CountRedraw;
  EditViewSlot* s = GetEditSlot(0);
  s->window = (void*)1;
  s->viewMode = VIEW_SYMBOLS;
  s->originX = kOriginX, s->originY = kOriginY, s->cellsWide = kCols, s->cellsHigh = kRows;
  s->farX = kOriginX + kCols, s->farY = kOriginY + kRows;
  s->cursorLevel = 0;
  static const uint16_t kPlaced[] = {0xC716, 0xC900, 0xCB0A, 0xCC00, 0xC906, 0xCC1A};
  int k = 0;
  for (int y = kOriginY; y < kOriginY + kRows; y++)
    for (int x = kOriginX; x < kOriginX + kCols; x++) SetCell(x, y, 0, kPlaced[k++ % 6]);
  RuntimeSrand(77);
  UpdateAnimationsInView(6, -1, 0, 0, 0);
  Redraws = 0;
  for (auto _ : state) StepAnimations();
  state.SetItemsProcessed((int64_t)state.iterations() * GetAnimationCount());
  state.counters["cells"] = GetAnimationCount();
  state.counters["redraws/step"] = benchmark::Counter((double)Redraws / (double)state.iterations());
  ClearAnimations();
  AnimationDrawCell = nullptr;
  ResetEditWindows();
  ExitGrid();
}
BENCHMARK(BM_StepAnimationsAllVisible)->Unit(benchmark::kMicrosecond);
