// Writes the pictures of the help's first-steps pages, every cell composed by the program's
// renderer at zoom 2 (the cell above each one too, so that tall pictures show whole):
//   help_straight.png, help_diagonal.png, help_curves.png, help_switch.png  how cells join;
//   help_palette.png  the palette entries the worked example uses, with their keys and slots;
//   help_loop.png     the worked example: a passing loop between a depot and a buffer stop (at
//                     zoom 1, the edit window's scale 1:1);
//   help_c1_0.png .. help_c1_9.png, help_c2_0.png .. help_c2_9.png  each slot of the two
//                     "Crossings and curves" entries (C, and C F7), for the table of the drawing
//                     page.
// Usage: help_pictures <data folder> <picture folder>
#include <cstdio>
#include <string>
#include <vector>
#include "core/langtext.h"
#include "core/random.h"
#include "sheet_common.h"
#include "views/palette.h"

namespace {
constexpr uint32_t E = 0xC000;  // an empty cell
constexpr int kZoom = 2, kCellW = 32 * kZoom, kCellH = 16 * kZoom;

// Rows of cell codes composed with their neighbours above and below into a picture (with one
// empty row above, where signals and buildings raise their heads).
SheetPicture Layout(const std::vector<std::vector<uint32_t>>& rows, int zoom = kZoom) {
  size_t cols = 0;
  for (const auto& r : rows) cols = r.size() > cols ? r.size() : cols;
  const int cellW = 32 * zoom, cellH = 16 * zoom;
  SheetPicture sheet((int)cols * cellW, ((int)rows.size() + 1) * cellH);
  auto at = [&](int r, size_t c) -> uint32_t {
    return r >= 0 && r < (int)rows.size() && c < rows[(size_t)r].size() ? rows[(size_t)r][c] : E;
  };
  for (int r = -1; r < (int)rows.size(); r++)
    for (size_t c = 0; c < cols; c++) {
      ComposeCellBase(at(r, c), 0, at(r - 1, c), 0, at(r + 1, c), 0, 0, (int)c, r + 1, 0, zoom);
      sheet.Cell((int)c * cellW, (r + 1) * cellH, zoom);
    }
  return sheet;
}

// A text in the sheet's 3 x 5 letters, each letter pixel drawn scale x scale.
void BigText(SheetPicture& sheet, int x, int y, const std::u16string& text, int scale) {
  SheetPicture letters((int)text.size() * 4, 5);
  for (uint32_t& p : letters.px) p = 0;
  letters.Text(0, 0, text.c_str(), (int)text.size());
  for (int ly = 0; ly < letters.h; ly++)
    for (int lx = 0; lx < letters.w; lx++)
      if (letters.px[(size_t)ly * letters.w + lx])
        for (int k = 0; k < scale * scale; k++) {
          int px = x + lx * scale + k % scale, py = y + ly * scale + k / scale;
          if (px < sheet.w && py < sheet.h) sheet.px[(size_t)py * sheet.w + px] = 0xFFFFFF;
        }
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

void Write(const std::string& folder, const char* name, const SheetPicture& sheet) {
  WriteSheetPng(folder + name, sheet.w, sheet.h, sheet.px);
}

// The index of the first entry of group 0 whose hot key is the letter, -1 when none.
int EntryOfKey(char16_t letter) {
  const std::u16string hotKeys = GetLangText(LANG_ID(2150));
  for (int i = 0; i < 37; i++) {
    int k = kPaletteGroup0[i].hotKey;
    if (k < (int)hotKeys.size() && hotKeys[(size_t)k] == letter) return i;
  }
  return -1;
}

// The palette entries of the worked example: the keys that choose each and its ten slots, with
// the digit that places each slot's symbol under it.
SheetPicture PaletteRows() {
  struct Row {
    const char* keys;
    int steps;  // F7 presses after the letter
  } rows[] = {{"S", 0}, {"C F7", 1}, {"W", 0}, {"W F7", 1}, {"G", 0}, {"G F7 F7 F7 F7 F7", 5},
              {"H", 0}, {"B", 0},    {"E", 0}};
  const int left = 48 * 6 + 8, rowH = 2 * kCellH + 16;
  SheetPicture sheet(left + 10 * (kCellW + 4), (int)(sizeof rows / sizeof rows[0]) * rowH + 4);
  for (uint32_t& p : sheet.px) p = 0x303030;
  int y = 4;
  for (const Row& row : rows) {
    int index = EntryOfKey((char16_t)row.keys[0]);  // then F7 steps
    if (index < 0) continue;
    index += row.steps;
    const PaletteEntry& e = kPaletteGroup0[index];
    BigText(sheet, 4, y + 4, Wide(row.keys), 2);
    BigText(sheet, 4, y + 20, GetLangText(2000 + (e.caption & 0x7F)), 2);
    for (int s = 0; s < 10; s++) {
      int x = left + s * (kCellW + 4);
      BigText(sheet, x + kCellW / 2 - 3, y + 2 * kCellH + 4, Wide(std::to_string(s)), 2);
      if (e.codes[s] == E) continue;
      SheetPicture column(kCellW, 2 * kCellH);
      Column(column, e.codes[s], 0, 0, kZoom);
      for (int cy = 0; cy < column.h; cy++)
        for (int cx = 0; cx < column.w; cx++)
          sheet.px[(size_t)(y + cy) * sheet.w + x + cx] = column.px[(size_t)cy * column.w + cx];
    }
    y += rowH;
  }
  return sheet;
}
}  // namespace

int main(int argc, char** argv) {
  std::string data;
  if (argc < 3) {
    std::fprintf(stderr, "usage: help_pictures <data folder> <picture folder>\n");
    return 2;
  }
  if (int r = StartSheetTool(argc, argv, "help_pictures", &data)) return r;
  std::string out = std::string(argv[2]) + "/";
  RuntimeSrand(1);
  LoadLanguageFile(u"quil.lng", 1);
  // Straight track runs through the middles of two opposite sides.
  Write(out, "help_straight.png", Layout({{0, 0, 0, E, 1}, {E, E, E, E, 1}}));
  // A full diagonal runs from corner to corner; a half diagonal joins a side's middle to a
  // corner and turns a straight run into a diagonal one.
  Write(out, "help_diagonal.png",
        Layout({{0, 0, 28, E, E, E}, {E, E, E, 2, E, E}, {E, E, E, E, 30, 0}}));
  // A right-angle curve joins the middles of two neighbouring sides.
  Write(out, "help_curves.png", Layout({{0, 0, 8, E}, {E, E, 1, E}, {E, E, 10, 0}}));
  // A switch: its tip, the straight exit and the branch, and the branch joined back by a
  // half diagonal to a second track.
  Write(out, "help_switch.png", Layout({{0, 48, 0, 0, 0, 51, 0}, {E, E, 30, 0, 29, E, E}}));
  Write(out, "help_palette.png", PaletteRows());
  // Each slot of the entry of the letter C and of the entry after it, one cell alone (track
  // symbols stay inside their cell).
  const int crossings = EntryOfKey(u'C');
  for (int entry = 0; entry < 2 && crossings >= 0; entry++)
    for (int slot = 0; slot < 10; slot++) {
      const std::string name =
          "help_c" + std::to_string(entry + 1) + "_" + std::to_string(slot) + ".png";
      const SheetPicture cell = Layout({{kPaletteGroup0[crossings + entry].codes[slot]}});
      SheetPicture lower(kCellW, kCellH);  // the cell without the empty row above it
      for (int y = 0; y < kCellH; y++)
        for (int x = 0; x < kCellW; x++)
          lower.px[(size_t)y * kCellW + x] = cell.px[(size_t)(y + kCellH) * cell.w + x];
      Write(out, name.c_str(), lower);
    }
  // The worked example, at the scale 1:1 of the edit window.
  const uint32_t T = 0;
  Write(out, "help_loop.png",
        Layout(
            {{136, T, 394, T, 48, T, T, T, T, 267, T, T, T, T, 443, 51, 395, T, T, T, T, T, T, 171},
             {E, E, E, E, E, 30, 442, T, T, T, 266, T, T, T, 29}},
            1));
  FreeSymbolGraphics();
  StreamExit();
  return 0;
}
