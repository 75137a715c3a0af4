// Writes the contact sheets of the symbol palette: every entry of the groups 0..2 in a row with
// its caption and the cell code of each of its ten slots composed by the program's renderer
// (with the cell above, so tall pictures show whole); the four-variant entries once under each
// kind. quil_palette1.png holds zoom 1, quil_palette2.png zoom 2. With "--check <hash1>,<hash2>"
// the tool compares the sheets' hashes with these golden ones and fails on a difference
// (printing the new ones), so a changed picture is seen until its hash is renewed.
// Usage: palette_sheet <data folder> [--check <hash1>,<hash2>]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "core/langtext.h"
#include "core/random.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/compose.h"
#include "sheet_common.h"
#include "views/palette.h"

namespace {
// 3 x 5 letters of the captions (upper case; other characters leave a gap).
const char* Glyph(char c) {
  static const struct {
    char c;
    const char* bits;
  } kFont[] = {
      {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
      {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
      {'6', "111100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"},
      {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
      {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"},
      {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
      {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"},
      {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
      {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"},
      {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
      {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"},
      {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
      {',', "000000000010100"}, {'-', "000000111000000"}, {'(', "010100100100010"},
      {')', "010001001001010"}, {'.', "000000000000010"},
  };
  if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  for (const auto& f : kFont)
    if (f.c == c) return f.bits;
  return nullptr;
}

struct Sheet {
  int w, h;
  std::vector<uint32_t> px;
  Sheet(int width, int height) : w(width), h(height), px((size_t)width * height, 0x303030) {}
  void Text(int x, int y, const char16_t* s, int maxChars) {
    for (int i = 0; s && s[i] && i < maxChars; i++, x += 4) {
      char16_t u = s[i];
      // umlauts and sharp s of the German captions by their base letters
      char c = u < 128                    ? (char)u
               : (u == 0xE4 || u == 0xC4) ? 'A'
               : (u == 0xF6 || u == 0xD6) ? 'O'
               : (u == 0xFC || u == 0xDC) ? 'U'
               : u == 0xDF                ? 'S'
                                          : ' ';
      const char* bits = Glyph(c);
      if (!bits) continue;
      for (int k = 0; k < 15; k++)
        if (bits[k] == '1' && x + k % 3 < w && y + k / 3 < h)
          px[(size_t)(y + k / 3) * w + x + k % 3] = 0xE0E0E0;
    }
  }
  void Cell(int x0, int y0, int zoom) {
    int cw = 32 * zoom, ch = 16 * zoom;
    const uint32_t* b = zoom == 1 ? CellBuffer1 : CellBuffer2;
    for (int y = 0; y < ch; y++)
      for (int x = 0; x < cw; x++) {
        uint32_t p = b[(ch - 1 - y) * cw + x];
        p = (p & 0x80000000u) ? DarkenPixel(p) : p & 0xFFFFFF;
        if (x0 + x < w && y0 + y < h) px[(size_t)(y0 + y) * w + x0 + x] = p;
      }
  }
};

struct Row {
  int group, index;
  uint32_t mask;  // 0: the codes as they stand
};

// A code composed in a column of two cells (the cell above shows what the code raises into it).
void Column(Sheet& sheet, uint32_t code, int x, int y, int zoom) {
  ComposeCellBase(0xC000, 0, 0xC000, 0, code, 0, 0, 2, 2, 0, zoom);
  sheet.Cell(x, y, zoom);
  ComposeCellBase(code, 0, 0xC000, 0, 0xC000, 0, 0, 2, 3, 0, zoom);
  sheet.Cell(x, y + 16 * zoom, zoom);
}
}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (int r = StartSheetTool(argc, argv, "palette_sheet", &folder)) return r;
  RuntimeSrand(1);
  LoadLanguageFile(u"quil.lng", 1);
  std::vector<Row> rows;
  const PaletteEntry* groups[3] = {kPaletteGroup0, kPaletteGroup1, kPaletteGroup2};
  const int sizes[3] = {37, 4, 83};
  for (int g = 0; g < 3; g++)
    for (int i = 0; i < sizes[g]; i++) {
      bool variants = false;
      for (int s = 0; s < 10; s++)
        if (groups[g][i].codes[s] >= 0xC100 && groups[g][i].codes[s] <= 0xC4FF) variants = true;
      if (variants)
        for (uint32_t mask : {1u, 4u, 16u, 64u}) rows.push_back({g, i, mask});
      else
        rows.push_back({g, i, g == 0 ? 1u : 0u});
    }
  std::string hashes;
  for (int zoom = 1; zoom <= 2; zoom++) {
    int cw = 32 * zoom + 2, rh = 32 * zoom + 4, left = 180;
    Sheet sheet(left + 10 * cw, (int)rows.size() * rh + 4);
    for (size_t r = 0; r < rows.size(); r++) {
      const Row& row = rows[r];
      const PaletteEntry& e = groups[row.group][row.index];
      int y = 2 + (int)r * rh;
      sheet.Text(2, y + 2, GetLangText(2000 + (e.caption & 0x7F)), 44);
      char tag[24];
      std::snprintf(tag, sizeof tag, "%d %d", row.group, row.index);
      std::u16string t(tag, tag + std::strlen(tag));
      sheet.Text(2, y + 10, t.c_str(), 10);
      for (int s = 0; s < 10; s++) {
        uint32_t code =
            row.mask ? GetSlotSymbolUnderMask(row.group, row.index, s, row.mask) : e.codes[s];
        if (code == 0xC000) continue;
        Column(sheet, code, left + s * cw, y, zoom);
      }
    }
    WriteSheetPng(folder + (zoom == 1 ? "quil_palette1.png" : "quil_palette2.png"), sheet.w,
                  sheet.h, sheet.px);
    hashes += (zoom == 1 ? "" : ",") + SheetHash(sheet.px);
  }
  FreeSymbolGraphics();
  StreamExit();
  return CheckSheetHashes(argc, argv, "palette_sheet", hashes);
}
