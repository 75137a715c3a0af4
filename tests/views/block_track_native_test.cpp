// Track work on blocks: the pieces of a track line, the line itself, the kind conversion of a
// box and of one cell, and the random scenery blocks.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/misc.h"
#include "core/random.h"
#include "elements/element_families.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "model/grid.h"
#include "views/blocks.h"
#include "views/view_services.h"
#include "edit_window_fixture.h"

namespace {
struct BlockTrack : ::testing::Test {
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_NE(StartEditWindowFixture(), nullptr);
    FreeHstList();
    ClearNetModified();
  }
  void TearDown() override {
    FreeHstList();
    EndEditWindowFixture();
  }
};
constexpr uint32_t E = 0xC000;

// The codes of a rectangle as rows of hexadecimal words ("." for an empty cell).
std::string Picture(int x1, int y1, int x2, int y2, int level = 0) {
  std::string out;
  for (int y = y1; y <= y2; y++) {
    for (int x = x1; x <= x2; x++) {
      uint32_t c = GetCell(x, y, level);
      char buf[8];
      snprintf(buf, sizeof buf, c == E ? "    ." : " %04X", c);
      out += buf;
    }
    out += "\n";
  }
  return out;
}
}  // namespace

TEST_F(BlockTrack, TrackPiecesByKindAndPiece) {
  struct Case {
    int kind, piece;
    uint32_t before;
    int result;
    uint32_t after;
  };
  const Case cases[] = {
      {1, 0, E, 0, 4096},
      {1, 4, E, 0, 4096 + 30},
      {4, 11, E, 0, 5632 + 25},
      {5, 1, E, 0, 512 + 1},
      {8, 8, E, 0, 3584 + 26},
      {20, 3, E, 0, 7680 + 3},
      {25, 9, E, 0, 12288 + 24},
      {9, 2, E, 0, 49408 + 64},
      {12, 11, E, 0, 50176 + 67},
      {13, 12, E, 0, 49408 + 78},
      {16, 13, E, 0, 50176 + 79},
      {17, 8, E, 0, 55040 + 12},
      {18, 0, E, 0, 50688},
      {18, 15, E, 0, 50688 + 3},
      {1, 12, E, 0, E},
      {13, 14, E, 0, E},
      {1, 0, 0xC001, 0, 4096},
      {1, 0, 4096, 1, 4096},
      {18, 13, 50700, 0, 50688 + 5},
      {20, 0, 50943, 0, 7680},
      {1, 0, 50700, 1, 50700},
      {18, 0, 50944, 1, 50944},
      {19, 0, 4101, 0, E},
      {19, 0, 0xC001, 0, E},
      {19, 0, 0x4005, 1, 0x4005},
      {19, 0, 0xBF00, 1, 0xBF00},
      {19, 0, 264, 1, 264},
      {19, 0, 440, 1, 440},
      {19, 0, 136, 0, E},
      {0, 0, E, 1, E},
      {26, 0, E, 1, E},
  };
  for (const Case& c : cases) {
    ClearGrid();
    if (c.before != E) SetCell(5, 5, 0, c.before);
    if (c.before == 264) {
      ASSERT_EQ(SetHstAt(5, 5, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);
    }
    EXPECT_EQ(PlaceTrackPiece(c.kind, 5, 5, 0, c.piece), c.result)
        << "kind " << c.kind << " piece " << c.piece << " on " << c.before;
    EXPECT_EQ(GetCell(5, 5, 0), c.after) << "kind " << c.kind << " piece " << c.piece;
    FreeHstList();
  }
  EXPECT_EQ(PlaceTrackPiece(1, 32768, 0, 0, 0), 1);
  EXPECT_EQ(PlaceTrackPiece(1, 0, 0, 1, 0), 1);
  // The dialog's choices: choice 25 erases.
  const int kinds[25] = {1,  2,  3,  4,  5,  6,  7,  8,  21, 22, 23, 24, 9,
                         10, 11, 12, 13, 14, 15, 16, 25, 17, 20, 18, 19};
  for (int choice = 1; choice <= 25; choice++)
    EXPECT_EQ(TrackLineKindOfChoice(choice), kinds[choice - 1]);
  EXPECT_EQ(TrackLineKindOfChoice(0), 0);
}

TEST_F(BlockTrack, TrackLineGoldens) {
  struct Case {
    int x1, y1, x2, y2, width, kind;
    int viewX1, viewY1, viewX2, viewY2;
    const char* picture;
  };
  const Case cases[] = {
      // A straight horizontal line of three cells.
      {10, 10, 12, 10, 1, 1, 9, 9, 13, 11,
       "    .    .    .    .    .\n"
       "    . 1000 1000 1000    .\n"
       "    .    .    .    .    .\n"},
      // Down to the right, the ends given in reverse order, two pieces wide: bends into and out
      // of the diagonal.
      {16, 12, 10, 10, 2, 1, 9, 8, 17, 12,
       "    .    .    .    .    .    .    .    .    .\n"
       "    . 1000 101C    .    .    .    .    .    .\n"
       "    . 1000 101C 101E 101C    .    .    .    .\n"
       "    .    .    . 101E 101C 101E 1000 1000    .\n"
       "    .    .    .    .    . 101E 1000 1000    .\n"},
      // Mostly vertical, running left (kind 5: its corner pieces write nothing).
      {12, 10, 10, 15, 1, 5, 8, 9, 13, 16,
       "    .    .    .    .    .    .\n"
       "    .    .    .    . 0201    .\n"
       "    .    .    .    . 0219    .\n"
       "    .    .    . 021B    .    .\n"
       "    .    .    . 0219    .    .\n"
       "    .    . 021B    .    .    .\n"
       "    .    . 0201    .    .    .\n"
       "    .    .    .    .    .    .\n"},
      // Diagonal down to the right with the corner pieces beside the diagonal (kind 18).
      {10, 10, 13, 13, 1, 18, 9, 9, 14, 13,
       "    .    .    .    .    .    .\n"
       "    . C600 C600 C602    .    .\n"
       "    .    . C604 C600 C602    .\n"
       "    .    .    . C604 C600    .\n"
       "    .    .    .    .    .    .\n"},
  };
  for (const Case& c : cases) {
    ClearGrid();
    EXPECT_EQ(BuildTrackLine(c.x1, c.y1, c.x2, c.y2, 0, c.width, c.kind | 0x8000), 0);
    EXPECT_EQ(Picture(c.viewX1, c.viewY1, c.viewX2, c.viewY2), c.picture)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(BlockTrack, TrackLineRefusals) {
  EXPECT_EQ(BuildTrackLine(5, 5, 5, 5, 0, 1, 1 | 0x8000), 2);
  EXPECT_TRUE(IsGridEmpty()) << "a line of no length places nothing";
  SetCell(12, 10, 0, 51200);
  EXPECT_EQ(BuildTrackLine(10, 10, 14, 10, 0, 1, 1 | 0x8000), 1) << "an occupied cell refuses";
  EXPECT_EQ(GetCell(12, 10, 0), 51200u);
  EXPECT_EQ(GetCell(13, 10, 0), 4096u) << "the other pieces are placed";
  // Erasing along the line takes the track and the plain built-in symbol.
  EXPECT_EQ(BuildTrackLine(10, 10, 14, 10, 0, 1, 19 | 0x8000), 0);
  EXPECT_TRUE(IsGridEmpty());
  // Shown with its box, the line draws as well.
  EXPECT_EQ(BuildTrackLine(10, 20, 40, 20, 0, 1, 1), 0);
  EXPECT_EQ(GetCell(40, 20, 0), 4096u);
}

TEST_F(BlockTrack, StepCellTrackKindTable) {
  struct Case {
    uint32_t before;
    int direction, result;
    uint32_t after;
  };
  const Case cases[] = {
      {0x0005, 1, 0, 0x0205},
      {0x0205, 1, 0, 0x0405},
      {0x1405, 1, 0, 0x1605},
      {0x1605, 1, 0, 0x1C05},
      {0x1C05, 1, 0, 0x1E05},
      {0x2E05, 1, 0, 0x3005},
      {0x3005, 1, 0, 0x0005},
      {0x3205, 1, 1, 0x3205},
      {0x3A05, -1, 1, 0x3A05},
      {0x0005, -1, 0, 0x3005},
      {0x0205, -1, 0, 0x0005},
      {0x1005, -1, 0, 0x0E05},
      {0x1605, -1, 0, 0x1405},
      {0x1805, -1, 0, 0x1205},
      {0x1C05, -1, 0, 0x1605},
      {0x1E05, -1, 0, 0x1C05},
      {0x3005, -1, 0, 0x2E05},
      {0x4205, 1, 0, 0x4405},
      {0x0FD8, 1, 1, 0x0FD8},
      {0x0DD8, 1, 0, 0x0FD8},
      {50688, 1, 0, 50689},
      {50689, -1, 0, 50688},
      {51200, 1, 0, 51201},
      {0xE000, 1, 1, 0xE000},
      {E, 1, 1, E},
  };
  for (const Case& c : cases) {
    ClearGrid();
    ClearNetModified();
    SetCell(3, 3, 0, c.before);
    EXPECT_EQ(StepCellTrackKind(3, 3, 0, c.direction), c.result)
        << std::hex << c.before << " direction " << std::dec << c.direction;
    EXPECT_EQ(GetCell(3, 3, 0), c.after) << std::hex << c.before;
    EXPECT_EQ(IsNetModified() ? 0 : 1, c.result) << std::hex << c.before;
  }
}

TEST_F(BlockTrack, ConvertTrackKindOfABox) {
  // Kind 0 cells with and without the variant bit, a kind-4096 cell and a switch symbol that
  // may not leave the codes below 4096.
  SetCell(1, 1, 0, 0x0003);
  SetCell(2, 1, 0, 0x0203);
  SetCell(3, 1, 0, 0x1003);
  SetCell(4, 1, 0, 0x01D8);
  SetCell(5, 1, 0, 0x4003);  // reserved ahead of a train: the mark stays
  EXPECT_EQ(ConvertTrackKind(0, 0, 0, 9, 9, 0, 0x3A00, 0x0400, 0), 1) << "no cell of that kind";
  EXPECT_FALSE(IsNetModified());
  EXPECT_EQ(ConvertTrackKind(0, 0, 0, 9, 9, 0, 0x4000, 0x0400, 0), 2);
  // Only cells without the variant bit, into the kind 0x0400 keeping the variant.
  EXPECT_EQ(ConvertTrackKind(0, 0, 0, 9, 9, 0, 0x0000, 0x0400, 1), 0);
  EXPECT_TRUE(IsNetModified());
  EXPECT_EQ(GetCell(1, 1, 0), 0x0403u);
  EXPECT_EQ(GetCell(2, 1, 0), 0x0203u) << "the variant cell is skipped";
  EXPECT_EQ(GetCell(4, 1, 0), 0x05D8u);
  EXPECT_EQ(GetCell(5, 1, 0), 0x4403u);
  // Every cell of the kind into 0x1000: the switch symbol stays where it is.
  EXPECT_EQ(ConvertTrackKind(0, 0, 0, 9, 9, 0, 0x0400, 0x1000, 0), 0);
  EXPECT_EQ(GetCell(1, 1, 0), 0x1003u);
  EXPECT_EQ(GetCell(4, 1, 0), 0x05D8u);
  // Into a variant range setting the variant bit; the source kind's low bits are ignored.
  EXPECT_EQ(ConvertTrackKind(0, 0, 0, 9, 9, 0, 0x1000 | 0x1FF, 0x2000, 8), 0);
  EXPECT_EQ(GetCell(1, 1, 0), 0x2203u);
  EXPECT_EQ(GetCell(3, 1, 0), 0x2203u);
  // The crossing range leaves the level-crossing signals alone.
  SetCell(6, 1, 0, 0x0000 | 460);
  EXPECT_EQ(ConvertTrackKind(6, 1, 0, 6, 1, 0, 0x0000, 0x1C00, 0), 1);
  EXPECT_EQ(GetCell(6, 1, 0), 460u);
}

TEST_F(BlockTrack, ConvertedStopKeepsAStateOfItsNewRange) {
  SetCell(4, 4, 0, 0x1000 | 264);
  ASSERT_EQ(SetHstAt(4, 4, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);
  const ElementFamily& stops = ElementFamilies[FAM_HST];
  int32_t range[2];
  ASSERT_TRUE(stops.classify(0x1200 | 264, range));
  EXPECT_EQ(ConvertTrackKind(4, 4, 0, 4, 4, 0, 0x1000, 0x1200, 0), 0);
  EXPECT_EQ(GetCell(4, 4, 0), 0x1200u | 264);
  int state = stops.getState(4, 4, 0);
  EXPECT_GE(state, range[0]);
  EXPECT_LE(state, range[1]);
}

TEST_F(BlockTrack, RandomSceneryBlocks) {
  const int counts[5] = {3, 2, 4, 1, 5};
  EXPECT_EQ(PlaceRandomBlocks(0, 0, 100, 100, 1, 14, 20, counts), 3) << "14 cells wide";
  EXPECT_EQ(PlaceRandomBlocks(0, 0, 100, 100, 1, 20, 31, counts), 3);
  EXPECT_EQ(PlaceRandomBlocks(90, 90, 105, 110, 1, 20, 20, counts), 3) << "the block must fit";
  EXPECT_TRUE(IsGridEmpty());
  // One block of 20 x 20 at cursor (100, 100) uses the area 90..110: every symbol in it.
  RuntimeSrand(7);
  ASSERT_EQ(PlaceRandomBlocks(90, 90, 110, 110, 1, 20, 20, counts), 0);
  int placed = 0, perFamily[5] = {};
  for (int y = 80; y <= 120; y++)
    for (int x = 80; x <= 120; x++) {
      uint32_t c = GetCell(x, y, 0);
      if (c == E) continue;
      placed++;
      EXPECT_TRUE(x >= 90 && x < 110 && y >= 90 && y < 110) << x << "," << y;
      if (c >= 51200 && c < 51344) perFamily[0]++;
      if ((c >= 51968 && c < 52078) || (c >= 52224 && c < 52294)) perFamily[1]++;
      if (c >= 54272 && c < 54832) perFamily[2]++;
      if (c >= 54016 && c < 54178) perFamily[3]++;
      if ((c >= 53504 && c < 53606) || (c >= 53760 && c < 53850)) perFamily[4]++;
      EXPECT_FALSE(c == 53514 || c == 53515 || (c >= 53588 && c <= 53591)) << c;
    }
  EXPECT_EQ(placed, 15);
  for (int i = 0; i < 5; i++) EXPECT_EQ(perFamily[i], counts[i]) << "family " << i + 1;
  // A block that finds no empty cell ends its filling; the next block still follows.
  ClearGrid();
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) SetCell(x, y, 0, 4096);
  const int many[5] = {0, 0, 0, 0, 64};
  EXPECT_EQ(PlaceRandomBlocks(0, 0, 63, 63, 3, 30, 30, many), 0);
  // Blocks stay inside one 64 x 64 grid block.
  ClearGrid();
  RuntimeSrand(11);
  const int one[5] = {64, 64, 64, 64, 64};
  ASSERT_EQ(PlaceRandomBlocks(0, 0, 1000, 1000, 20, 30, 30, one), 0);
  int32_t blocks = 0, kb = 0, bw = 0, bh = 0;
  GetGridMemory(&blocks, &kb, &bw, &bh);
  EXPECT_LE(blocks, 20) << "no block crosses a 64-cell boundary";
}
