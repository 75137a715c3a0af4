// The help's table of the "Crossings and curves" slots (topic 07150) says for each slot of both
// entries the sides and corners its track joins; they are those through which trains run on the
// symbol the palette places in that slot, and those the slot's picture (the help picture tool
// composes the placed symbol alone, at zoom 2) reaches with its track.
#include <gtest/gtest.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include "core/stream.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/compose.h"
#include "graphics/glyphfile.h"
#include "graphics/symbols.h"
#include "graphics/trackground.h"
#include "trains/track_geometry.h"
#include "views/palette.h"
#include "views/view_services.h"

namespace {
// Direction bits of GetCellCodeDirections.
constexpr uint32_t N = 1, S = 2, W = 4, E = 8, SE = 16, NW = 32, SW = 64, NE = 128;

// The sides and corners a table text names.
uint32_t Named(const std::string& text) {
  const struct {
    const char* words;
    uint32_t bits;
  } names[] = {
      {"west to east", W | E},
      {"north to south", N | S},
      {"falling diagonal", NW | SE},
      {"rising diagonal", SW | NE},
      {"both full diagonals", NW | SE | SW | NE},
      {"north-west to south-east corner", NW | SE},
      {"south-west to north-east corner", SW | NE},
      {"middle of the north side", N},
      {"middle of the south side", S},
      {"middle of the west side", W},
      {"middle of the east side", E},
      {"to the north-west corner", NW},
      {"to the north-east corner", NE},
      {"to the south-west corner", SW},
      {"to the south-east corner", SE},
  };
  uint32_t bits = 0;
  for (const auto& n : names)
    if (text.find(n.words) != std::string::npos) bits |= n.bits;
  return bits;
}

// The sides and corners of the cell that the track colour of a zoom-2 cell picture reaches: a
// probe box at the middle of each side and at each corner.
uint32_t Reached(uint32_t track) {
  const struct {
    uint32_t bit;
    int x, y, w, h;  // zoom-1 pixels from the top left
  } probes[] = {{N, 14, 0, 5, 2},   {S, 14, 14, 5, 2}, {W, 0, 6, 2, 5},   {E, 30, 6, 2, 5},
                {SE, 28, 14, 4, 2}, {NW, 0, 0, 4, 2},  {SW, 0, 14, 4, 2}, {NE, 28, 0, 4, 2}};
  uint32_t bits = 0;
  for (const auto& p : probes)
    for (int y = 2 * p.y; y < 2 * (p.y + p.h); y++)
      for (int x = 2 * p.x; x < 2 * (p.x + p.w); x++)
        if (CellBuffer2[(31 - y) * 64 + x] == track) bits |= p.bit;
  return bits;
}

TEST(HelpSlotTable, EachSlotJoinsWhatTheTableSays) {
  // the generated glyph file, for the slots' pictures
  int loadedHere = 0;
  if (!GlyphStore) {
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    const std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
    SetKindFolder(FILE_KIND_PROGRAM, std::u16string(dir.begin(), dir.end()).c_str());
    ASSERT_EQ(LoadSymbolFile(), 0);
    loadedHere = 1;
  }
  std::ifstream f(std::string(QUIL_TEST_SOURCE_DIR) + "/tools/help/topics/07150.htm");
  ASSERT_TRUE(f.good());
  std::stringstream page;
  page << f.rdbuf();
  const std::string text = page.str();
  // The first entry captioned "Crossings and curves" (text 2004) and the entry after it.
  int first = -1;
  for (int i = 0; i < 37 && first < 0; i++)
    if ((kPaletteGroup0[i].caption & 0x7F) == 4) first = i;
  ASSERT_GE(first, 0);
  const std::regex row(
      R"re(<tr><td>(\d)</td><td><img src="help_c([12])_(\d)\.png"[^>]*></td><td>([^<]*)</td></tr>)re");
  int rows = 0;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), row); m != std::sregex_iterator();
       ++m) {
    const int slot = std::stoi((*m)[1]), entry = std::stoi((*m)[2]) - 1;
    EXPECT_EQ(slot, std::stoi((*m)[3]));
    const uint32_t code = kPaletteGroup0[first + entry].codes[slot];
    SCOPED_TRACE("entry " + std::to_string(entry + 1) + " slot " + std::to_string(slot) + ": " +
                 (*m)[4].str());
    const uint32_t named = Named((*m)[4]);
    EXPECT_EQ(named, GetCellCodeDirections(code));
    // the picture beside the text, as the help picture tool composes it
    ComposeCellBase(code, 0, 0xC000, 0, 0xC000, 0, 0, 0, 1, 0, 2);
    EXPECT_EQ(Reached(SwapRedBlue(ColourTable[73 + ClassifyTrackCode(code).kind])), named);
    rows++;
  }
  EXPECT_EQ(rows, 20);
  if (loadedHere) FreeSymbolGraphics();
}
}  // namespace
