// Benchmark of the picture export: a generated network spanning 8192 x 8192 cells (a track every
// eighth row and column, a block of symbols in every 64 x 64 block of the grid's diagonal bands)
// written as a PCX picture in monochrome and with 256 colours, at scales 1 and 16.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include "app/layer_hooks.h"
#include "core/stream.h"
#include "model/grid.h"
#include "model/picture_export.h"

constexpr int kSide = 8192;

static void BuildNetwork() {
  ClearGrid();
  for (int y = 0; y < kSide; y += 8)
    for (int x = 0; x < kSide; x++) SetCell(x, y, 0, 0x0001);
  for (int x = 0; x < kSide; x += 8)
    for (int y = 0; y < kSide; y++)
      if (y % 8) SetCell(x, y, 0, 0x0002);
  for (int b = 0; b < kSide; b += 64)
    for (int y = b + 2; y < b + 6; y++)
      for (int x = b + 2; x < b + 6; x++) SetCell(x, y, 0, 0xC801);
  UpdateUsedArea(0, 0, 0, 0);
}

static void BM_PictureExport(benchmark::State& state) {
  const int mode = (int)state.range(0), scale = (int)state.range(1);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quil_picture_bench";
  std::filesystem::create_directories(folder);
  StreamInit();
  InitGrid();
  SetLayerHooks();
  BuildNetwork();
  const std::string f8 = folder.string() + "/";
  SetKindFolder(FILE_KIND_PICTURE, std::u16string(f8.begin(), f8.end()).c_str());
  SetPictureMode(mode);
  SetPictureScale(scale);
  for (auto _ : state)
    if (WritePcxPicture(u"bench.pcx", 0) != 0) state.SkipWithError("export failed");
  state.SetItemsProcessed((int64_t)state.iterations() * kSide * kSide);
  state.counters["bytes"] = (double)std::filesystem::file_size(folder / "bench.pcx");
  ResetPictureOptions();
  ClearGrid();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PictureExport)
    ->Args({PICTURE_MODE_MONO, 1})
    ->Args({PICTURE_MODE_COLOUR, 1})
    ->Args({PICTURE_MODE_MONO, 16})
    ->Args({PICTURE_MODE_COLOUR, 16})
    ->Unit(benchmark::kMillisecond);
