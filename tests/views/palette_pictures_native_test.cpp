// The slot pictures of the palette's pane 0 with the real symbol graphics: the symbols of an entry
// stand with their own cells at one height, and whole: the rows a symbol reaches into above and
// below are drawn inside the pane, with the track that runs on from its own cell into them.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "app/entry.h"
#include "core/random.h"
#include "core/stream.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/compose.h"
#include "graphics/glyphfile.h"
#include "graphics/preview_native.h"
#include "graphics/trackground.h"
#include "model/cellcodes.h"
#include "views/palette.h"
#include "views/surface_native.h"
#include "views/view_services.h"

namespace {

constexpr int kPaneLeft = 192, kPaneTop = 0, kPaneHeight = 64, kSpacing = 36;

// The generated glyph file, loaded unless another test of the program has it loaded; given back
// at the end by the test that loaded it.
int LoadedHere = 0;
int Glyphs() {
  if (GlyphStore) return 0;
  StreamInit();
  std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
  std::u16string wide(dir.begin(), dir.end());
  SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
  int result = LoadSymbolFile();
  LoadedHere = GlyphStore != nullptr;
  return result;
}

// A zoom-1 cell picture, rows from the top.
using Cell = std::vector<uint32_t>;
Cell Buffer1() {
  Cell c(512);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 32; x++) c[(size_t)y * 32 + x] = CellBuffer1[(15 - y) * 32 + x] & 0xFFFFFF;
  return c;
}

struct PalettePictures : ::testing::Test {
  NativeSurface surface;
  std::vector<PreviewBlitRecord> blits;
  static void TearDownTestSuite() {
    if (LoadedHere) FreeSymbolGraphics();
    LoadedHere = 0;
  }
  void SetUp() override {
    int g = Glyphs();
    ASSERT_TRUE(g == 0 || g == 6) << g;
    ASSERT_EQ(CreateCellDrawingDCs(), 0);  // kept, or made again after a test that ended them
    ResetPaletteSelection();
    NativeSurfaceInit(&surface, 800, 80, 0);
    PaletteTestSurface = &surface;
    PreviewBlitLog = &blits;
  }
  void TearDown() override {
    PreviewBlitLog = nullptr;
    PaletteTestSurface = nullptr;
    ResetPaletteSelection();
    NativeSurfaceFree(&surface);
  }
};

// The track's pixels of a cell picture (the colours of the track kinds 1..4).
int IsTrackColour(uint32_t p) {
  for (int n = 74; n <= 77; n++)
    if (p == (SwapRedBlue(ColourTable[n]) & 0xFFFFFF)) return 1;
  return 0;
}

TEST_F(PalettePictures, EverySymbolStandsWholeWithItsOwnCellAtOneHeight) {
  int columns = 0;
  std::map<std::string, int> faults;
  // each kind of fault counted, the first few of each shown
  auto fault = [&](const char* kind, const std::string& text) {
    if (faults[kind]++ < 5) ADD_FAILURE() << text;
  };
  for (int group = 0; group < 3; group++)
    for (int index = 0; index < GetPaletteGroupSize(group); index++) {
      ASSERT_EQ(SelectPaletteGroup(group, index, 1, 0), 0);
      int chosenIndex = -1;
      uint32_t mask = 0;
      int mirror = 0;
      if (GetPaletteSelection(&chosenIndex, &mask, &mirror) != group || chosenIndex != index)
        continue;  // an entry that does not allow the first kind
      blits.clear();
      DrawSymbolPalette(nullptr);
      int ownRow = -1000;  // where the entry's first symbol has its own cell
      for (int slot = 0; slot < 10; slot++) {
        uint32_t code = GetSlotSymbol(-1, -1, slot);
        if (code == CELL_EMPTY) continue;
        uint32_t form = GetConfiguredSymbolForm(code);
        std::string what = "group " + std::to_string(group) + " entry " + std::to_string(index) +
                           " slot " + std::to_string(slot) + " code " + std::to_string(code);
        // the slot's rows in the pane, by their top
        std::map<int, Cell> rows;
        for (const PreviewBlitRecord& b : blits)
          if (b.x == kPaneLeft + kSpacing * slot + 2) {
            Cell c(512);
            for (size_t i = 0; i < 512; i++) c[i] = b.pixels[i] & 0xFFFFFF;
            rows[b.y] = c;
          }
        ASSERT_FALSE(rows.empty()) << what;
        // the symbol as the edit window shows it alone in an empty grid: its own cell, the cell
        // above and the cell below
        ComposeCellBase(code, form, CELL_EMPTY, 0, CELL_EMPTY, 0, 0, 40, 40, 0, 1);
        Cell own = Buffer1();
        ComposeCellBase(CELL_EMPTY, 0, CELL_EMPTY, 0, code, form, 0, 40, 39, 0, 1);
        Cell above = Buffer1();
        ComposeCellBase(CELL_EMPTY, 0, code, form, CELL_EMPTY, 0, 0, 40, 41, 0, 1);
        Cell below = Buffer1();
        // the own cell: the row that shows most of its pixels
        int best = -1, at = 0;
        for (const auto& [y, c] : rows) {
          int same = 0;
          for (size_t i = 0; i < 512; i++) same += c[i] == own[i];
          if (same > best) best = same, at = y;
        }
        columns++;
        if (ownRow == -1000) ownRow = at;
        if (at != ownRow)
          fault("own cell at another height", what + ": its own cell at " + std::to_string(at) +
                                                  ", the entry's first at " +
                                                  std::to_string(ownRow));
        for (const auto& [y, c] : rows)
          if (y < kPaneTop || y + 16 > kPaneTop + kPaneHeight)
            fault("a row outside the pane", what + ": a row at " + std::to_string(y));
        // the track that runs on into the cells above and below is drawn there
        for (int k = 0; k < 2; k++) {
          const Cell& want = k == 0 ? above : below;
          int y = at + (k == 0 ? -16 : 16), tracks = 0, shown = 0;
          auto row = rows.find(y);
          for (size_t i = 0; i < 512; i++)
            if (IsTrackColour(want[i])) {
              tracks++;
              shown += row != rows.end() && row->second[i] == want[i];
            }
          if (tracks && shown * 10 < tracks * 8)
            fault(k == 0 ? "track above cut off" : "track below cut off",
                  what + ": " + std::to_string(shown) + " of the " + std::to_string(tracks) +
                      " track pixels " + (k == 0 ? "above" : "below") + " its cell drawn");
        }
      }
    }
  EXPECT_GT(columns, 500);
  for (const auto& [kind, count] : faults) ADD_FAILURE() << kind << ": " << count << " symbols";
}

// Whatever a slot's symbol covers, its field clears when it is drawn again: after F7 or a new
// slot the next entry's symbols (or none) leave nothing of the last ones, also where the last
// field's symbol reaches past the pane's edge. Checked for every entry, the whole palette and the
// last slot's field alone.
TEST_F(PalettePictures, EveryPixelASymbolCoversIsClearedWithItsField) {
  constexpr uint32_t kUntouched = 0x123456;
  int blitsSeen = 0, lastSlotBlits = 0;
  std::map<std::string, int> faults;
  for (int group = 0; group < 3; group++)
    for (int index = 0; index < GetPaletteGroupSize(group); index++) {
      ASSERT_EQ(SelectPaletteGroup(group, index, 1, 0), 0);
      for (int whole = 1; whole >= 0; whole--) {
        NativeSurfaceFree(&surface);
        NativeSurfaceInit(&surface, 800, 80, kUntouched);
        blits.clear();
        if (whole)
          DrawSymbolPalette(nullptr);
        else
          DrawPaletteSlot(nullptr, 9);
        for (const PreviewBlitRecord& b : blits) {
          if (b.y + b.destH <= kPaneTop || b.y >= kPaneTop + kPaneHeight) continue;  // pane 1
          blitsSeen++;
          lastSlotBlits += b.x >= kPaneLeft + kSpacing * 9;
          int open = 0;
          for (int y = b.y; y < b.y + b.destH; y++)
            for (int x = b.x; x < b.x + b.destW; x++)
              open += NativeSurfacePixel(&surface, x, y) == kUntouched;
          if (open && faults[std::to_string(b.x)]++ < 3)
            ADD_FAILURE() << "group " << group << " entry " << index
                          << (whole ? " palette" : " slot 9") << ": the symbol at " << b.x << ","
                          << b.y << " covers " << open << " pixels its field does not clear";
        }
      }
    }
  EXPECT_GT(blitsSeen, 500);
  EXPECT_GT(lastSlotBlits, 20);
}

}  // namespace
