// The help's table of the "Crossings and curves" slots (topic 07150) says for each slot of both
// entries the sides and corners its track joins; they are those through which trains run on the
// symbol the palette places in that slot.
#include <gtest/gtest.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include "trains/track_geometry.h"
#include "views/palette.h"

namespace {
// Direction bits of GetCellCodeDirections.
constexpr uint32_t N = 1, S = 2, W = 4, E = 8, SE = 16, NW = 32, SW = 64, NE = 128;

// The sides and corners a table text names: for a symbol drawn otherwise than trains run on it,
// only the part after "trains run on it".
uint32_t Named(std::string text) {
  size_t run = text.find("trains run on it");
  if (run != std::string::npos) text = text.substr(run);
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

TEST(HelpSlotTable, EachSlotJoinsWhatTheTableSays) {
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
    EXPECT_EQ(Named((*m)[4]), GetCellCodeDirections(code));
    rows++;
  }
  EXPECT_EQ(rows, 20);
}
}  // namespace
