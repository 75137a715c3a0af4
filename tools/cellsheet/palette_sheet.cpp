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
struct Row {
  int group, index;
  uint32_t mask;  // 0: the codes as they stand
};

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
    SheetPicture sheet(left + 10 * cw, (int)rows.size() * rh + 4);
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
