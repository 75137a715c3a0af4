// Writes the contact sheet of composed cells: for every track kind a small layout (straight runs
// in all four directions, curves, switches and a crossing) composed cell by cell with the cells
// above and below, at zoom 1 and zoom 2; then every track symbol number and a row of element
// cells on track and the track shapes beyond 95. Usage: cell_sheet <data folder> [--check <hash>]
// (reads quil.gzg there, writes quil_cells.png; --check compares the sheet's golden hash).
#include <cstdio>
#include <string>
#include <vector>
#include "app/entry.h"
#include "core/random.h"
#include "core/stream.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/compose.h"
#include "graphics/glyphfile.h"
#include "sheet_common.h"

namespace {
// A layout of cell codes (0xC000 empty) composed into the picture at (x0, y0).
void Layout(SheetPicture& pic, int x0, int y0, const std::vector<std::vector<uint32_t>>& rows,
            int zoom) {
  for (size_t r = 0; r < rows.size(); r++)
    for (size_t c = 0; c < rows[r].size(); c++) {
      uint32_t above = r > 0 && c < rows[r - 1].size() ? rows[r - 1][c] : 0xC000;
      uint32_t below = r + 1 < rows.size() && c < rows[r + 1].size() ? rows[r + 1][c] : 0xC000;
      ComposeCellBase(rows[r][c], 0, above, 0, below, 0, 0, (int)c, (int)r, 0, zoom);
      pic.Cell(x0 + (int)c * 32 * zoom, y0 + (int)r * 16 * zoom, zoom);
    }
}

// The kind's layout: a horizontal run with a switch, a diagonal pair, a vertical run, curves.
std::vector<std::vector<uint32_t>> KindLayout(uint32_t base) {
  const uint32_t E = 0xC000;
  auto t = [&](uint32_t s) { return base + s; };
  return {
      {t(0), t(0), t(48), t(0), t(0), E, t(1), E},
      {E, E, E, t(2), E, E, t(1), E},
      {t(3), E, E, E, t(2), E, t(1), E},
      {E, t(3), E, E, E, t(28), t(44), E},
      {t(29), t(0), t(32), t(0), t(41), t(0), t(0), t(11)},
      {E, E, t(1), E, E, E, E, E},
  };
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (int r = StartSheetTool(argc, argv, "cell_sheet", &folder)) return r;
  RuntimeSrand(1);
  // kinds 1..14 (first code of each), laid out at zoom 1 and 2
  const uint32_t kinds[14] = {0,    1024, 2048, 3072, 4096,  4608,  5120,
                              5632, 7168, 8192, 9216, 10240, 11264, 12288};
  int lw = 8 * 32, lh = 6 * 16, gap = 8;
  SheetPicture pic(2100, 1440);
  int y = 4;
  for (int k = 0; k < 14; k++) {
    int col = k % 7, row = k / 7;
    Layout(pic, 4 + col * (lw + gap), y + row * (lh + gap), KindLayout(kinds[k]), 1);
  }
  y += 2 * (lh + gap);
  for (int k = 0; k < 14; k++) {
    int col = k % 4, row = k / 4;
    Layout(pic, 4 + col * (2 * lw + gap), y + row * (2 * lh + gap), KindLayout(kinds[k]), 2);
  }
  y += 4 * (2 * lh + gap);
  // every track symbol number 0..95 of kind 1, and with the ground flag, zoom 2
  for (uint32_t s = 0; s < 96; s++) {
    for (int ground = 0; ground < 2; ground++) {
      ComposeCellBase(s + (ground ? 0x200u : 0u), 0, 0xC000, 0, 0xC000, 0, 0, (int)s, 0, 0, 2);
      int col = (int)s % 24, row = (int)s / 24;
      pic.Cell(4 + col * 68, y + (ground * 4 + row) * 36, 2);
    }
  }
  y += 8 * 36 + gap;
  // element cells on track: signals, stops, depots, buffer stops, in four directions
  const uint32_t elements[] = {440, 442, 444, 446, 400, 402, 264, 266, 268, 270,
                               136, 137, 138, 139, 168, 170, 172, 174, 152, 176};
  for (int i = 0; i < (int)(sizeof elements / sizeof elements[0]); i++) {
    ComposeCellBase(elements[i], 0, 0xC000, 0, 0xC000, 0, 0, i, 0, 0, 2);
    pic.Cell(4 + i * 68, y, 2);
  }
  y += 36 + gap;
  // the track shapes beyond 95: symbol numbers 211..215, 272..303 and 496..503 of kind 1
  std::vector<uint32_t> shapes;
  for (uint32_t s = 211; s <= 215; s++) shapes.push_back(s);
  for (uint32_t s = 272; s <= 303; s++) shapes.push_back(s);
  for (uint32_t s = 496; s <= 503; s++) shapes.push_back(s);
  for (int i = 0; i < (int)shapes.size(); i++) {
    ComposeCellBase(shapes[i], 0, 0xC000, 0, 0xC000, 0, 0, i, 0, 0, 2);
    DrawSymbolPass(shapes[i], 0, 0, 0, 2, 0, i, 0, 0, 2);
    pic.Cell(4 + (i % 24) * 68, y + (i / 24) * 36, 2);
  }
  WriteSheetPng(folder + "quil_cells.png", pic.w, pic.h, pic.px);
  FreeSymbolGraphics();
  StreamExit();
  return CheckSheetHashes(argc, argv, "cell_sheet", SheetHash(pic.px));
}
