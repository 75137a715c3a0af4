// Writes the contact sheets of every built-in symbol page and of the elements on every ground,
// each cell composed by the program's renderer with the cell above (so tall pictures show whole)
// and shown twice side by side: by day and at night with the lamps and windows lit.
//   quil_pages1.png, quil_pages2.png    every symbol code of the pages 0xC1..0xD8 that the page
//                                       tables draw, page by page, at zoom 1 and zoom 2;
//   quil_grounds1.png, quil_grounds2.png the element entries of palette group 0 (and the straight
//                                       track) under every track kind with its ground;
//   quil_signals1.png, quil_signals2.png every signal and contact family in the states it is
//                                       drawn in: each aspect group of a line of forms, a level
//                                       crossing's two phases, lamp marks.
// With "--check <h1>,...,<h6>" the tool compares the sheets' hashes with these golden ones
// and fails on a difference (printing the new ones).
// Usage: page_sheet <data folder> [--check <hashes>]
#include <cstdio>
#include <string>
#include <vector>
#include "core/random.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/compose.h"
#include "graphics/symbols.h"
#include "graphics/trackground.h"
#include "sheet_common.h"
#include "views/palette.h"
#include "views/view_services.h"

namespace {
constexpr uint32_t kNight =
    DAYPHASE_NIGHT | DAYPHASE_LAMPS | DAYPHASE_WINDOWS0 | DAYPHASE_WINDOWS1 | DAYPHASE_WINDOWS2;

struct Sheet {
  int w, h;
  std::vector<uint32_t> px;
  Sheet(int width, int height) : w(width), h(height), px((size_t)width * height, 0x303030) {}
  // The composed cell at (x0, y0), by day or through the night tint.
  void Cell(int x0, int y0, int zoom, int night) {
    int cw = 32 * zoom, ch = 16 * zoom;
    const uint32_t* b = zoom == 1 ? CellBuffer1 : CellBuffer2;
    for (int y = 0; y < ch; y++)
      for (int x = 0; x < cw; x++) {
        uint32_t p = b[(ch - 1 - y) * cw + x];
        if (night) p = ApplyDayPhaseToColour(p, kNight);
        p = (p & 0x80000000u) ? DarkenPixel(p) : p & 0xFFFFFF;
        if (x0 + x < w && y0 + y < h) px[(size_t)(y0 + y) * w + x0 + x] = p;
      }
  }
};

// A cell code with the element state it is drawn in.
struct Shown {
  uint32_t code, state;
  Shown(uint32_t c, uint32_t s = 0) : code(c), state(s) {}
};

// A code in a column of two cells (the upper one shows what the code raises into it), by day
// at (x, y) and at night one column to the right.
void DayAndNight(Sheet& sheet, Shown c, int x, int y, int zoom) {
  for (int night = 0; night < 2; night++) {
    int cx = x + night * (32 * zoom + 1);
    ComposeCellBase(0xC000, 0, 0xC000, 0, c.code, c.state, 0, 2, 2, 0, zoom);
    sheet.Cell(cx, y, zoom, night);
    ComposeCellBase(c.code, c.state, 0xC000, 0, 0xC000, 0, 0, 2, 3, 0, zoom);
    sheet.Cell(cx, y + 16 * zoom, zoom, night);
  }
}

// Lines of codes laid out eight pairs to a line; a page or kind begins a new line.
void Lay(const std::vector<std::vector<Shown>>& blocks, const std::string& path, int zoom,
         std::string* hashes) {
  const int perLine = 8, pair = 2 * (32 * zoom + 1) + 3, line = 32 * zoom + 3;
  int lines = 0;
  for (const auto& b : blocks) lines += ((int)b.size() + perLine - 1) / perLine;
  Sheet sheet(perLine * pair + 2, lines * line + 2 + 3 * (int)blocks.size());
  int y = 2;
  for (const auto& b : blocks) {
    for (int i = 0; i < (int)b.size(); i++)
      DayAndNight(sheet, b[i], 2 + (i % perLine) * pair, y + (i / perLine) * line, zoom);
    y += ((int)b.size() + perLine - 1) / perLine * line + 3;
  }
  WriteSheetPng(path, sheet.w, sheet.h, sheet.px);
  *hashes += (hashes->empty() ? "" : ",") + SheetHash(sheet.px);
}
}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (int r = StartSheetTool(argc, argv, "page_sheet", &folder)) return r;
  RuntimeSrand(1);
  // every drawn code of every built-in page (the pages from 0xC6 on step by two: odd codes are
  // the mirror pictures)
  std::vector<std::vector<Shown>> pages;
  for (uint32_t page = 0xC1; page <= 0xD8; page++) {
    std::vector<Shown> codes;
    for (uint32_t low = 0; low < 256; low += page >= 0xC6 ? 2 : 1)
      if (MapSymbolCodeToIndex(page << 8 | low) != SYMBOL_NONE) codes.push_back(page << 8 | low);
    if (!codes.empty()) pages.push_back(codes);
  }
  // the element entries of group 0 (shown as whole cells, not as diagram lines) and the straight
  // track, under every kind that has a ground
  // (two directions of each entry; each kind once)
  std::vector<std::vector<Shown>> grounds;
  std::vector<int> kindsDone;
  for (int k = 0; k < 23; k++) {
    uint32_t mask = 1u << k;
    std::vector<Shown> codes;
    for (int i = 0; i < GetPaletteGroupSize(0); i++) {
      const PaletteEntry& e = *GetPaletteEntry(0, i);
      if (!(e.kinds & mask) || (i != 0 && e.diagram != 255)) continue;
      for (int s = 1; s <= 2; s++) {
        uint32_t code = GetSlotSymbolUnderMask(0, i, s, mask);
        if (code >= 16384 || !ClassifyTrackCode(code | 0x200).ground) continue;
        codes.push_back(code | 0x200);
      }
    }
    if (codes.empty()) continue;
    int kind = ClassifyTrackCode(codes[0].code).kind;
    bool seen = false;
    for (int d : kindsDone) seen = seen || d == kind;
    if (seen) continue;
    kindsDone.push_back(kind);
    grounds.push_back(codes);
  }
  // the states of every signal and contact family: a line per form, each aspect group of the
  // form in four directions (the state a cell is drawn in is the element's form; a level
  // crossing's blink phase adds 24, a lamp mark shows as 102..104)
  std::vector<std::vector<Shown>> signals;
  struct Family {
    uint32_t first;           // the first code of aspect group A
    int groups;               // aspect groups, eight codes each
    std::vector<int> states;  // the states shown, a line each
  };
  const Family families[] = {
      {440, 2, {0, 1, 2, 3, 4, 5, 12, 21, 42, 48, 102, 103, 104}},    // main
      {424, 2, {0, 1, 2, 3, 4, 5, 12, 21, 42, 48, 102, 103, 104}},    // distant
      {400, 3, {0, 1, 2, 3, 4, 5, 12, 21, 102, 103, 104}},            // combined
      {456, 1, {0, 1, 2, 3, 4, 5, 16, 19, 20, 23}},                   // level crossing, open
      {464, 1, {0, 24, 1, 25, 2, 26, 3, 27, 4, 28, 16, 40, 20, 44}},  // closed, both phases
      {7168 + 440, 2, {6, 7, 8, 9, 10, 11}},                          // narrow main
      {7168 + 424, 2, {6, 7, 8, 9, 10, 11}},                          // narrow distant
      {392, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},               // contacts
      {7168 + 392, 1, {0, 1, 2}},                                     // narrow contacts
  };
  SetShowOption1(1);
  for (const Family& f : families) {
    std::vector<Shown> codes;
    for (int state : f.states)
      for (int g = 0; g < f.groups; g++)
        for (uint32_t d = 0; d < 4; d++)
          codes.push_back(Shown(f.first + 8 * (uint32_t)g + d, (uint32_t)state));
    signals.push_back(codes);
  }
  std::string hashes;
  for (int zoom = 1; zoom <= 2; zoom++)
    Lay(pages, folder + (zoom == 1 ? "quil_pages1.png" : "quil_pages2.png"), zoom, &hashes);
  for (int zoom = 1; zoom <= 2; zoom++)
    Lay(grounds, folder + (zoom == 1 ? "quil_grounds1.png" : "quil_grounds2.png"), zoom, &hashes);
  for (int zoom = 1; zoom <= 2; zoom++)
    Lay(signals, folder + (zoom == 1 ? "quil_signals1.png" : "quil_signals2.png"), zoom, &hashes);
  std::printf("page_sheet: %d pages, %d kinds with a ground, %d signal families\n",
              (int)pages.size(), (int)grounds.size(), (int)signals.size());
  FreeSymbolGraphics();
  StreamExit();
  return CheckSheetHashes(argc, argv, "page_sheet", hashes);
}
