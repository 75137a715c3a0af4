// Benchmarks of the background picture: reading a 4096 x 4096 24-bit bitmap in each colour mode,
// and a full repaint of a 1920 x 1080 edit window (symbol view, zoom 1) with the picture shown
// behind a layout of typical track density and without it.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "app/editwnd.h"
#include "app/entry.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/stream.h"
#include "graphics/background.h"
#include "graphics/glyphfile.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/view_services.h"

namespace {
std::string Folder() {
  // The folder is computed and created once; the trailing slash lets file names be appended
  // directly.
  static std::string dir;
  if (dir.empty()) {
    dir = (std::filesystem::temp_directory_path() / "quil_background_bench").string() + "/";
    std::filesystem::create_directories(dir);
  }
  return dir;
}

// A 4096 x 4096 24-bit bitmap of a smooth pattern, written once.
void WriteBitmap() {
  // One bitmap serves all the read benchmarks.
  static int written = 0;
  if (written) return;
  written = 1;
  // A row is 12288 bytes, a multiple of 4, so the rows need no padding.
  const int W = 4096, H = 4096, row = W * 3;
  // The 54 header bytes are a 14-byte file header and a 40-byte info header. They start at zero,
  // which leaves compression at none.
  std::vector<uint8_t> b(54);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  b[0] = 'B', b[1] = 'M';
  // The file size is 54 + 12288 x 4096 = 50331702 bytes.
  put32(2, 54 + (uint32_t)row * H);
  put32(10, 54);
  put32(14, 40);
  put32(18, W);
  put32(22, H);
  // One plane of 24 bits per pixel; the positive height makes the rows run from bottom to top.
  b[26] = 1, b[28] = 24;
  FILE* f = std::fopen((Folder() + "big.bmp").c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::vector<uint8_t> line(row);
  for (int y = 0; y < H; y++) {
    for (int x = 0; x < W; x++) {
      // The bytes of each pixel are in blue, green, red order, and the casts keep the low 8 bits
      // of x, y and x ^ y.
      line[x * 3] = (uint8_t)x, line[x * 3 + 1] = (uint8_t)y, line[x * 3 + 2] = (uint8_t)(x ^ y);
    }
    std::fwrite(line.data(), 1, line.size(), f);
  }
  std::fclose(f);
}

void Setup() {
  static int done = 0;
  if (done) return;
  done = 1;
  StreamInit();
  WriteBitmap();
  std::string folder = Folder();
  std::u16string wide(folder.begin(), folder.end());
  // The network kind's folder becomes the temporary folder, so the reads below find big.bmp there.
  SetKindFolder(FILE_KIND_NETWORK, wide.c_str());
}

void ReadMode(benchmark::State& state, int mode) {
  Setup();
  SetBackgroundColourMode(mode);
  for (auto _ : state) {
    StreamOpenRead(u"big.bmp", 0, FILE_KIND_NETWORK);
    int r = ReadBackgroundBitmap();
    // The stream is closed only if the reader left it open.
    if (StreamIsOpen()) StreamCloseRead();
    if (r) state.SkipWithError("the bitmap did not read");
  }
  // The picture is freed and mode 1 is set back, so that later benchmarks start from the same
  // state.
  FreeBackgroundPicture();
  SetBackgroundColourMode(1);
}

int LoadGlyphsOnce() {
  static int result = -1;
  // -1 means not loaded yet, so the glyph file is loaded only once.
  if (result >= 0) return result;
  static unsigned char drawingDC;
  // Entry.statusDC gets a non-null address for the time the benchmarks run.
  Entry.statusDC = &drawingDC;
  Setup();
  InitGrid();
  std::string dir = std::string(QUIL_DATA_DIR) + "/";
  std::u16string wide(dir.begin(), dir.end());
  SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
  result = LoadSymbolFile();
  static const uint32_t kTrack[] = {0, 1, 2, 3, 48, 51, 24, 27, 1024, 2050, 4096, 8192};
  // A fixed seed gives the same layout every run; about a third of the 200 x 200 cells from 1000
  // to 1199 get a code.
  RuntimeSrand(4711);
  for (int y = 1000; y < 1200; y++)
    for (int x = 1000; x < 1200; x++)
      if (RuntimeRand() % 3 == 0)
        SetCell(x, y, 0, kTrack[RuntimeRand() % (sizeof kTrack / sizeof kTrack[0])]);
  return result;
}

void Repaint(benchmark::State& state, int shown) {
  // Both 0 and 6 count as a usable glyph file; any other result skips this benchmark.
  if (LoadGlyphsOnce() != 0 && LoadGlyphsOnce() != 6) {
    state.SkipWithError("no glyph file");
    return;
  }
  SetBackgroundFileName(u"big.bmp");
  SetBackgroundPosition(1000, 1000, 80, 80);
  SetBackgroundColourMode(1);
  LoadBackgroundImage();
  DocState.backgroundShown = shown;
  const int W = 1920, H = 1080;
  ResetEditWindows();
  LockRecord locks[2];
  std::memset(locks, 0, sizeof locks);
  WrapInitializeCriticalSection(&locks[0]);
  WrapInitializeCriticalSection(&locks[1]);
  std::vector<uint32_t> buffer((size_t)W * H);
  EditViewSlot* s = GetEditSlot(0);
  // The non-null window value marks the slot as open without a real window, and the locks and the
  // buffer belong to this function.
  s->window = (void*)1, s->lockA = &locks[0], s->lockB = &locks[1];
  s->drawBuffer = buffer.data(), s->pixelWidth = W, s->pixelHeight = H, s->pixelCount = W * H;
  s->viewMode = VIEW_SYMBOLS, s->zoom = 1, s->cursorLevel = 0;
  s->originX = s->originY = 1010, s->fineX = s->fineY = 0;
  // For a 1920 x 1080 window this gives 60 x 68 cells, starting at 1010 inside the filled area.
  s->cellsWide = (W + 31) / 32, s->cellsHigh = (H + 15) / 16;
  s->farX = s->originX + s->cellsWide, s->farY = s->originY + s->cellsHigh;
  for (auto _ : state) PaintWindowRect(GetDrawingDC(0), 0, 0, 0, W - 1, H - 1);
  // The slot's pointers are cleared before the locks and the buffer go out of scope, so it keeps
  // nothing that points into this frame.
  s->window = nullptr, s->drawBuffer = nullptr, s->lockA = s->lockB = nullptr;
  ResetEditWindows();
  WrapDeleteCriticalSection(&locks[0]);
  WrapDeleteCriticalSection(&locks[1]);
  DocState.backgroundShown = 0;
  ClearBackground();
}
}  // namespace

// Each capture runs the read benchmark with a different colour mode, timed in milliseconds.
BENCHMARK_CAPTURE(ReadMode, mode1_32bit, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadMode, mode2_24bit, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadMode, mode3_16bit, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadMode, mode4_file, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, without_picture, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, with_picture, 1)->Unit(benchmark::kMillisecond);
