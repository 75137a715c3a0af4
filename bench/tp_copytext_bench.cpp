// Benchmark of the TP copy text of a large block: 2,000 TP elements of three cells each spread
// over a block of 1,000 x 1,000 cells, written as copy text (the cells are gathered from the
// element list, not asked for cell by cell) and read back at an offset. Lines go to a vector.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "app/layer_hooks.h"
#include "elements/element_services.h"
#include "elements/tp.h"
#include "model/grid.h"

namespace {
std::vector<std::u16string> Lines;
int Append(const char16_t* line) {
  Lines.push_back(line);
  return 0;
}
int Read(int index, int maxChars, char16_t* out) {
  if (index < 0 || index >= (int)Lines.size() || (int)Lines[index].size() > maxChars) return 1;
  for (size_t i = 0; i <= Lines[index].size(); i++) out[i] = Lines[index].c_str()[i];
  return 0;
}

constexpr int kElements = 2000;

int PlaceElements() {
  const uint32_t times[TP_TIMES] = {};
  for (int i = 0; i < kElements; i++) {
    char16_t name[17] = u"E";
    std::u16string n = u"E" + std::u16string(1, (char16_t)(u'A' + i % 26)) +
                       std::u16string(1, (char16_t)(u'A' + i / 26 % 26)) +
                       std::u16string(1, (char16_t)(u'A' + i / 676));
    for (size_t k = 0; k <= n.size(); k++) name[k] = n.c_str()[k];
    int x = 1000 + (i * 37) % 1000, y = 1000 + (i * 53) % 997;
    for (int c = 0; c < 3; c++)
      if (SetTpAt(x + c, y, 0, name, 0, 1, 0, 0, 0, times, 0)) return 1;
  }
  return 0;
}

void TpCopyTextOfALargeBlock(benchmark::State& state) {
  SetLayerHooks();
  InitGrid();
  FreeTpList();
  if (PlaceElements()) {
    state.SkipWithError("elements not placed");
    return;
  }
  CopyTextAppendLine = Append;
  CopyTextReadLine = Read;
  const ElementBox box = {1000, 1000, -4, 2002, 2000, 0};
  int written = 0;
  for (auto _ : state) {
    Lines.clear();
    if (WriteTpCopyText(box)) state.SkipWithError("not written");
    written = (int)Lines.size();
  }
  state.counters["cells"] = 3 * kElements;
  state.counters["lines"] = written;
  CopyTextAppendLine = nullptr;
  CopyTextReadLine = nullptr;
  FreeTpList();
}
}  // namespace

BENCHMARK(TpCopyTextOfALargeBlock)->Unit(benchmark::kMillisecond);
