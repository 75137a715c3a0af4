// Blocks of the layout through the native clipboard: copy and paste of a 100 x 100 block dense
// with stops, of a dense 2048 x 2048 block and of a near-empty whole-grid block; move and scale of
// a dense 1024 x 1024 block. The counters give the clipboard lines; time per line stays flat as
// blocks grow (copy appends in one run, paste reads the lines in one pass).
#include <benchmark/benchmark.h>
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/platform.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/hst.h"
#include "model/grid.h"
#include "views/blocks.h"

namespace {

void Reset() {
  ExitGrid();
  InitGrid();
  FreeHstList();
  InitHstElements();
  CopyTextAppendLine = AppendClipboardLine;
  CopyTextReadLine = ReadClipboardLine;
}

// Cells of distinct neighbours, so that every cell is an item of its own.
void FillDense(int side) {
  for (int y = 0; y < side; y++)
    for (int x = 0; x < side; x++) SetCell(x, y, 0, (uint32_t)(1 + (x + y) % 7));
}

int ClipLineCount() {
  char16_t line[4100];
  int n = 0;
  while (ReadClipboardLine(n, 4100, line) != 3) n++;
  return n;
}

void CopyPaste(benchmark::State& state, int side, int withStops, int wholeGrid) {
  Reset();
  ClipSeamReset();
  if (wholeGrid) {
    SetCell(5, 5, 0, 1);
    SetCell(30000, 30000, -4, 2);
  } else {
    FillDense(side);
    if (withStops)
      for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x += 2) {
          SetCell(x, y, 0, 264);
          SetHstAt(x, y, 0, 1, 0, 15, 0, 0, nullptr, 0, nullptr, 0);
        }
  }
  const int x2 = wholeGrid ? 32767 : side - 1, y2 = wholeGrid ? 32767 : side - 1;
  const int l1 = wholeGrid ? -4 : 0;
  int lines = 0;
  for (auto _ : state) {
    if (CopyBlockToClipboard(0, 0, l1, x2, y2, 0)) state.SkipWithError("copy failed");
    state.PauseTiming();
    lines = ClipLineCount();
    state.ResumeTiming();
    int r = PasteBlockFromClipboard(0, 0, 0);
    state.PauseTiming();
    if (r != 5) state.SkipWithError("the occupied target was not refused");
    ExitGrid();
    InitGrid();
    FreeHstList();
    state.ResumeTiming();
    if (PasteBlockFromClipboard(0, 0, 0) != 0) state.SkipWithError("paste failed");
  }
  state.counters["lines"] = lines;
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_CopyPasteDense100WithStops(benchmark::State& state) { CopyPaste(state, 100, 1, 0); }
void BM_CopyPasteDense2048(benchmark::State& state) { CopyPaste(state, 2048, 0, 0); }
void BM_CopyPasteWholeGridNearlyEmpty(benchmark::State& state) { CopyPaste(state, 0, 0, 1); }

void BM_MoveDense(benchmark::State& state) {
  const int side = (int)state.range(0);
  Reset();
  FillDense(side);
  int dx = 64;
  for (auto _ : state) {
    if (MoveBlock(0, 0, 0, side - 1 + 64, side - 1, 0, dx, 0, 0)) state.SkipWithError("move");
    dx = -dx;
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_ScaleDense(benchmark::State& state) {
  const int side = (int)state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    Reset();
    FillDense(side);
    state.ResumeTiming();
    if (ScaleBlock(0, 0, 0, side - 1, side - 1, 0, 2, 1, 2, 1)) state.SkipWithError("scale");
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

}  // namespace

BENCHMARK(BM_CopyPasteDense100WithStops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPasteDense2048)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CopyPasteWholeGridNearlyEmpty)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MoveDense)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleDense)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(2);
