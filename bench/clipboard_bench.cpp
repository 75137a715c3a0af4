// Clipboard text lines each way through the native build's clipboard: a run of lines appended and
// handed over once, and every line read back in order, for 1,000 to 100,000 lines of 60
// characters in the wide and the ANSI format. Time per line stays flat as the count grows.
#include <benchmark/benchmark.h>
#include <string>
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/platform.h"

namespace {

// Line n: its number, then letters up to 60 characters.
void MakeLine(int n, char16_t* line) {
  std::u16string s;
  for (int v = n;; v /= 10) {
    s.insert(s.begin(), (char16_t)(u'0' + v % 10));
    if (v < 10) break;
  }
  s += u';';
  while (s.size() < 60) s += (char16_t)(u'a' + s.size() % 26);
  for (size_t i = 0; i < s.size(); i++) line[i] = s[i];
  line[s.size()] = 0;
}

int AppendRun(int lines) {
  char16_t line[64];
  BeginClipboardLines();
  for (int n = 0; n < lines; n++) {
    MakeLine(n, line);
    if (AppendClipboardLine(line)) break;
  }
  return EndClipboardLines();
}

void BM_AppendLines(benchmark::State& state) {
  UnicodeFlag = (int)state.range(1);
  const int lines = (int)state.range(0);
  for (auto _ : state) {
    ClipSeamReset();
    if (AppendRun(lines)) state.SkipWithError("append failed");
  }
  state.SetItemsProcessed(state.iterations() * lines);
  ClipSeamReset();
  UnicodeFlag = 1;
}

void BM_ReadLines(benchmark::State& state) {
  UnicodeFlag = (int)state.range(1);
  const int lines = (int)state.range(0);
  ClipSeamReset();
  if (AppendRun(lines)) state.SkipWithError("append failed");
  char16_t out[128];
  for (auto _ : state) {
    for (int n = 0; n < lines; n++)
      if (ReadClipboardLine(n, 128, out) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(out[0]);
  }
  state.SetItemsProcessed(state.iterations() * lines);
  ClipSeamReset();
  UnicodeFlag = 1;
}

}  // namespace

BENCHMARK(BM_AppendLines)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"lines", "wide"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"lines", "wide"})
    ->Unit(benchmark::kMillisecond);
