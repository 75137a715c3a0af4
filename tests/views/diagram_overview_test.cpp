// The line diagram and the overview: connection masks of every folded symbol number and of a
// switch, the lines of every track symbol against the ways trains run on it, the squares' pixels
// per size (route point cross and plus, zoom 8 keeping only the stop square, symbols hidden), the
// grid and block marks on the cells' edges, the overview's classes and precedence per scale, and
// an overview wider than its row accumulator.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "app/editwnd.h"
#include "core/platform.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "signalling/switch_control.h"
#include "trains/track_geometry.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/view_services.h"

namespace {
constexpr uint32_t kOld = 0x00111111;
constexpr uint32_t kLine = 0x0000FF;  // platform red: 0xFF0000 in the buffer
constexpr uint32_t kLinePixel = 0xFF0000;

struct DiagramFixture : ::testing::Test {
  LockRecord locks[2];
  std::vector<uint32_t> pixels;
  EditViewSlot* s = nullptr;
  DocumentState keptDoc;
  void SetUp() override {
    ResetEditWindows();
    ASSERT_EQ(InitGrid(), 0);
    ClearGrid();
    keptDoc = DocState;
    ResetDocumentState();  // no grid lines or day phase an earlier test left on
    std::memset(locks, 0, sizeof locks);
    WrapInitializeCriticalSection(&locks[0]);
    WrapInitializeCriticalSection(&locks[1]);
    // distinct colours for the classes the checks look for
    const int numbers[] = {51, 52, 53, 91, 97, 98, 99, 132, 133, 178, 179};
    for (int n : numbers) SetColour(n, 0x010101u * (uint32_t)n);
  }
  void TearDown() override {
    s = GetEditSlot(0);
    s->window = nullptr;
    s->drawBuffer = nullptr;
    s->lockA = s->lockB = nullptr;
    WrapDeleteCriticalSection(&locks[0]);
    WrapDeleteCriticalSection(&locks[1]);
    DocState = keptDoc;
    ResetDisplayColours();
    ResetEditWindows();
    ClearGrid();
  }
  EditViewSlot* Open(uint32_t mode, int zoom, int w, int h, int ox = 1000, int oy = 1000) {
    s = GetEditSlot(0);
    s->window = (void*)1;
    s->lockA = &locks[0];
    s->lockB = &locks[1];
    pixels.assign((size_t)w * h, kOld);
    s->drawBuffer = pixels.data();
    s->pixelWidth = w;
    s->pixelHeight = h;
    s->pixelCount = (uint32_t)(w * h);
    s->viewMode = mode;
    s->zoom = zoom;
    s->displayFlag = 1;
    s->originX = ox;
    s->originY = oy;
    s->cursorX = ox;
    s->cursorY = oy;
    s->cursorLevel = 0;
    s->cellsWide = mode == VIEW_DIAGRAM ? (w * zoom + 15) / 16 : w * zoom;
    s->cellsHigh = mode == VIEW_DIAGRAM ? (h * zoom + 15) / 16 : h * zoom;
    s->farX = ox + s->cellsWide;
    s->farY = oy + s->cellsHigh;
    return s;
  }
  uint32_t At(int x, int y) const {
    return pixels[(size_t)(s->pixelHeight - 1 - y) * s->pixelWidth + x];
  }
  static uint32_t ColourPixel(int n) { return SwapRedBlue(GetColour(n)); }
};
}  // namespace

TEST(DiagramMask, EveryFoldedNumberAndASwitch) {
  static const struct {
    uint32_t code, mask;
  } kCases[] = {
      {0, 0xC},
      {1, 0x3},
      {0x4001, 0x3},
      {4096 + 2, 0x30},
      {12, 0x6000033},
      {47, 0xFF},
      {80, 0x4000C},
      {87, 0x80003},
      {136, 0x50000C0C},
      {140, 0x50000C0C},
      {143, 0x5000C0C0},
      {151, 0x5000C0C0},
      {160, 0x3},
      {161, 0x3},
      {162, 0xC},
      {163, 0xC},
      {164, 0x30},
      {167, 0xC0},
      {168, 0x2},
      {175, 0x40},
      {184, 0x2},
      {191, 0x40},
      {208, 0x3},
      {210, 0x3},
      {256, 0xC},
      {259, 0xC0},
      {260, 0x3},
      {263, 0x3},
      {272, 0x2E},
      {287, 0xE2},
      {288, 0x4200000},
      {303, 0x1200000},
      {496, 0x22},
      {503, 0x48},
      {504, 0x22},
      {511, 0x48},
      // numbers outside the table: a straight track with an arrow and the element's class
      {264, 0x10000103},
      {265, 0x10000203},
      {152, 0x10000103},
      {176, 0x20000103},
      {192, 0x30000103},
      {195, 0x3000080C},
      {392, 0x40000103},
      {100, 0x1030},
      {32768, 0},
      {0xC820, 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(GetDiagramConnectionMask(c.code), c.mask) << c.code;
  // a switch: every connection it has
  uint32_t d[4] = {0, 0, 0, 0};
  ASSERT_EQ(GetSwitchConnections(48, d), 0);
  uint32_t mask = GetDiagramConnectionMask(48);
  EXPECT_EQ(mask, d[0] | d[1] | d[2] | d[3]);
  int bits = 0;
  for (int b = 0; b < 8; b++) bits += (mask >> b) & 1;
  EXPECT_GE(bits, 3);
  EXPECT_EQ(mask & 0xFFFFFF00u, 0u);
}

// Every symbol a train can run on is drawn with lines to exactly the sides and corners of its
// square through which trains come in or go out (the ways of the track geometry): the lines reach
// the border at the middle of each such side and at each such corner, and nowhere else. (The
// element's mark in the middle is left out: it is no track.)
TEST_F(DiagramFixture, TrackSymbolsReachTheEdgesWhereTrainsRun) {
  Open(VIEW_DIAGRAM, 1, 16, 16);
  // the border pixels of each direction bit (1 N, 2 S, 4 W, 8 E, 16 SE, 32 NW, 64 SW, 128 NE),
  // from the square's top left: the two outer rows or columns at a side's middle, the three
  // outer pixels at a corner
  static const int kSide[4][4] = {{7, 0, 3, 2}, {7, 14, 3, 2}, {0, 7, 2, 3}, {14, 7, 2, 3}};
  static const int kCorner[4][2] = {{15, 15}, {0, 0}, {0, 15}, {15, 0}};
  int checked = 0;
  for (uint32_t s = 0; s < 512; s++) {
    const uint32_t want = GetCellCodeDirections(s);
    if (!want || (s >= 211 && s <= 215)) continue;  // 211..215: numbers without a symbol
    const uint32_t mask = GetDiagramConnectionMask(s) & 0x0FFFFFFFu;
    RenderDiagramCell(nullptr, 0, 0, 0, mask, 65535, kLine, 0, 1000, 1000, 0);
    uint32_t drawn = 0;
    for (int bit = 0; bit < 4; bit++)
      for (int y = kSide[bit][1]; y < kSide[bit][1] + kSide[bit][3]; y++)
        for (int x = kSide[bit][0]; x < kSide[bit][0] + kSide[bit][2]; x++)
          if (At(x, y) == kLinePixel) drawn |= 1u << bit;
    for (int bit = 0; bit < 4; bit++) {
      const int x = kCorner[bit][0], y = kCorner[bit][1], dx = x ? -1 : 1, dy = y ? -1 : 1;
      if (At(x, y) == kLinePixel || At(x + dx, y) == kLinePixel || At(x, y + dy) == kLinePixel)
        drawn |= 16u << bit;
    }
    EXPECT_EQ(drawn, want) << "symbol " << s;
    checked++;
  }
  EXPECT_GT(checked, 300);
}

TEST_F(DiagramFixture, SquaresPerSizeWithTheirShapes) {
  // zoom 1 (16 pixels): a route point on a vertical track is an X from 2 to 13
  Open(VIEW_DIAGRAM, 1, 64, 64);
  RenderDiagramCell(nullptr, 0, 0, 0, 0x30000003, 65535, kLine, 0x80010000, 1000, 1000, 0);
  EXPECT_EQ(At(2, 2), kLinePixel);
  EXPECT_EQ(At(2, 13), kLinePixel);
  EXPECT_EQ(At(5, 5), kLinePixel);
  EXPECT_EQ(At(2, 8), ColourPixel(132));  // where a plus would be
  EXPECT_EQ(At(8, 0), kLinePixel);        // the track up
  EXPECT_EQ(At(8, 15), kLinePixel);       // and down
  EXPECT_EQ(At(0, 8), ColourPixel(132));
  EXPECT_EQ(At(16, 0), kOld);  // one square only
  // on a diagonal track (down-left, up-right) a plus, its bar one row higher
  RenderDiagramCell(nullptr, 0, 16, 0, 0x300000C0, 65535, kLine, 0x80010000, 1001, 1000, -1);
  EXPECT_EQ(At(16 + 2, 7), kLinePixel);
  EXPECT_EQ(At(16 + 13, 7), kLinePixel);
  EXPECT_EQ(At(16 + 8, 2), kLinePixel);
  EXPECT_EQ(At(16 + 2, 8), ColourPixel(178));  // below ground
  EXPECT_EQ(At(16 + 2, 2), ColourPixel(178));

  // each size: a stop's filled square; LFST, route point, contact and depot shapes below zoom 8
  static const struct {
    int zoom, side;
    int sx, sy;  // a pixel of the stop square
    int rx, ry;  // a pixel of the route point's plus
  } kSizes[] = {{1, 16, 7, 7, 2, 8}, {2, 8, 3, 3, 0, 4}, {4, 4, 1, 1, 0, 2}, {8, 2, 0, 0, -1, -1}};
  for (const auto& z : kSizes) {
    SCOPED_TRACE(z.zoom);
    Open(VIEW_DIAGRAM, z.zoom, 32, 32);
    RenderDiagramCell(nullptr, 0, 0, 0, 0x10000000, 65535, kLine, 0x80010000, 5, 5, 0);
    EXPECT_EQ(At(z.sx, z.sy), kLinePixel);
    EXPECT_EQ(At(z.side, 0), kOld);
    for (uint32_t cls = 2; cls <= 5; cls++) {
      RenderDiagramCell(nullptr, 0, 0, 0, cls << 28, 65535, kLine, 0x80010000, 5, 5, 0);
      int drawn = 0;
      for (int y = 0; y < z.side; y++)
        for (int x = 0; x < z.side; x++) drawn += At(x, y) == kLinePixel;
      if (z.zoom >= 8)
        EXPECT_EQ(drawn, 0) << "class " << cls;
      else
        EXPECT_GT(drawn, 0) << "class " << cls;
    }
    if (z.rx >= 0) {
      RenderDiagramCell(nullptr, 0, 0, 0, 0x30000000, 65535, kLine, 0x80010000, 5, 5, 0);
      EXPECT_EQ(At(z.rx, z.ry), kLinePixel);
    }
  }
}

TEST_F(DiagramFixture, SymbolsOfAWindowThatHidesThemDrawTheBackground) {
  Open(VIEW_DIAGRAM, 1, 64, 16);
  DrawDiagramCell(nullptr, 0, 0, 0, 0xC820, 0, kLine, 0, 1000, 1000, 0);
  EXPECT_EQ(At(8, 8), ColourPixel(91));  // shown: the symbol's overview colour
  s->displayFlag = 0;
  DrawDiagramCell(nullptr, 0, 16, 0, 0xC820, 0, kLine, 0, 1001, 1000, 0);
  EXPECT_EQ(At(24, 8), ColourPixel(133));
  // the empty cell: only the background
  DrawDiagramCell(nullptr, 0, 32, 0, 0xC000, 0, kLine, 0, 1002, 1000, 0);
  EXPECT_EQ(At(40, 8), ColourPixel(132));
}

TEST_F(DiagramFixture, EdgeMarksAtEachSquareSize) {
  DocState.simulationSwitch = 1;  // grid shown: origin 0, major 64, minor 16
  uint32_t p[6] = {0, 0, 64, 64, 16, 16};
  std::memcpy(DocState.params, p, sizeof p);
  DocState.blockMarkMode = 0;
  static const struct {
    uint32_t mode;
    int zoom, down, across;
  } kViews[] = {{VIEW_DIAGRAM, 1, 16, 16}, {VIEW_DIAGRAM, 2, 8, 8},   {VIEW_DIAGRAM, 4, 4, 4},
                {VIEW_DIAGRAM, 8, 2, 2},   {VIEW_SYMBOLS, 1, 16, 32}, {VIEW_SYMBOLS, 2, 32, 64}};
  for (const auto& v : kViews) {
    SCOPED_TRACE(v.mode * 100 + v.zoom);
    Open(v.mode, v.zoom, 200, 100);
    // (64, 16): a major line along x, a minor one along y
    DrawCellEdgeMarks(0, 64, 16, 0, 10, 20);
    // the left edge every 2nd pixel, the top edge (drawn after it) every 4th
    int column = 0, row = 0;
    for (int y = 21; y < 100; y++) column += At(10, y) == ColourPixel(51);
    for (int x = 10; x < 200; x++) row += At(x, 20) == ColourPixel(52);
    EXPECT_EQ(column, (v.down + 1) / 2 - 1);
    EXPECT_EQ(row, (v.across + 3) / 4);
    EXPECT_EQ(At(10, 21), kOld);
    EXPECT_EQ(At(9, 20), kOld);
    // clipped to the client area
    DrawCellEdgeMarks(0, 64, 16, 0, 199, 99);
    EXPECT_EQ(At(199, 99), ColourPixel(52));
    EXPECT_EQ(At(199, 98), kOld);
  }
  // the marked block's left side: every 8th pixel
  DocState.simulationSwitch = 0;
  SetMarkedBlock(64, 16, 0, 70, 20, 0, 0);
  DocState.blockMarkMode = 6;
  Open(VIEW_DIAGRAM, 1, 64, 64);
  DrawCellEdgeMarks(0, 64, 17, 0, 0, 0);
  EXPECT_EQ(At(0, 0), ColourPixel(53));
  EXPECT_EQ(At(0, 8), ColourPixel(53));
  EXPECT_EQ(At(0, 4), kOld);
  DrawCellEdgeMarks(0, 71, 21, 0, 32, 32);  // the corner past the last column and row
  EXPECT_EQ(At(32, 32), ColourPixel(53));
  EXPECT_EQ(At(33, 32), kOld);
}

TEST_F(DiagramFixture, OverviewClassesAndPrecedence) {
  EXPECT_EQ(GetOverviewColourClass(1, 0, 1), 97);
  EXPECT_EQ(GetOverviewColourClass(0x4001, 0, 1), 97);  // the mark bit is cleared
  EXPECT_EQ(GetOverviewColourClass(4096, 0, 1), 98);
  EXPECT_EQ(GetOverviewColourClass(12288, 0, 1), 95);
  EXPECT_EQ(GetOverviewColourClass(0xBF05, 0, 1), 99);
  EXPECT_EQ(GetOverviewColourClass(0xC820, 0, 1), 91);
  EXPECT_EQ(GetOverviewColourClass(0xE000, 0, 0), 96);
  EXPECT_EQ(GetOverviewColourClass(0xE000, 1, 0), 179);  // symbols hidden, below ground
  EXPECT_EQ(GetOverviewColourClass(0xFC20, 0, 1), 133);
  EXPECT_EQ(PickOverviewClass(97, 99, 1), 99);
  EXPECT_EQ(PickOverviewClass(53, 98, 1), 53);
  EXPECT_EQ(PickOverviewClass(51, 52, 1), 51);
  EXPECT_EQ(PickOverviewClass(95, 92, 1), 92);
  EXPECT_EQ(PickOverviewClass(133, 179, 0), 179);
  EXPECT_EQ(PickOverviewClass(133, 179, 1), 133);

  // scale 4: one train cell among track cells wins; without it the marked block's side does
  Open(VIEW_OVERVIEW, 4, 50, 50, 1000, 1000);
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) SetCell(1004 + i, 1004 + j, 0, 1);
  SetCell(1006, 1005, 0, 0xBF00);
  EXPECT_EQ(GetOverviewBlockClass(0, 1005, 1006, 0), 99);
  SetCell(1006, 1005, 0, 1);
  EXPECT_EQ(GetOverviewBlockClass(0, 1005, 1006, 0), 97);
  SetMarkedBlock(1005, 1000, 0, 1020, 1020, 0, 0);
  DocState.blockMarkMode = 6;
  EXPECT_EQ(GetOverviewBlockClass(0, 1004, 1009, 0), 53);  // an empty block on the side
  EXPECT_EQ(GetOverviewBlockClass(0, 1004, 1004, 0), 97);  // the track wins over the frame
  DocState.blockMarkMode = 0;

  // scale 8: spacing-16 lines go, spacing-64 lines stay
  DocState.simulationSwitch = 1;
  uint32_t p[6] = {0, 0, 64, 64, 16, 16};
  std::memcpy(DocState.params, p, sizeof p);
  Open(VIEW_OVERVIEW, 8, 50, 50, 0, 0);
  EXPECT_EQ(GetOverviewBlockClass(0, 128, 300, 0), 51);
  EXPECT_EQ(GetOverviewBlockClass(0, 144, 300, 0), 133);  // minor line only
  Open(VIEW_OVERVIEW, 4, 50, 50, 0, 0);
  EXPECT_EQ(GetOverviewBlockClass(0, 144, 300, 0), 52);
  PaintOverviewRect(nullptr, 0, 0, 0, 49, 49);
  EXPECT_EQ(At(32, 5), ColourPixel(51));  // x 128
  EXPECT_EQ(At(36, 5), ColourPixel(52));  // x 144
  EXPECT_EQ(At(37, 5), ColourPixel(133));
}

TEST_F(DiagramFixture, AWideOverviewPaintsEveryColumn) {
  Open(VIEW_OVERVIEW, 2, 2400, 4, 0, 0);
  SetCell(2 * 2300, 2, 0, 1);           // pixel column 2300 of row 1
  SetCell(2 * 2399 + 1, 3, 0, 0xBF00);  // the last column
  SetCell(10, 0, 0, 4096);
  UpdateUsedArea(0, 0, 0, 0);
  PaintOverviewRange(nullptr, 0, 0, 0, 2399, 3);
  EXPECT_EQ(At(2300, 1), ColourPixel(97));
  EXPECT_EQ(At(2399, 1), ColourPixel(99));
  EXPECT_EQ(At(5, 0), ColourPixel(98));
  EXPECT_EQ(At(2200, 1), ColourPixel(133));
  EXPECT_EQ(At(2300, 0), ColourPixel(133));
  // a cell changed later redraws its block
  SetCell(2 * 2250, 7, 0, 1);
  DrawCellIfVisible(nullptr, 0, 2 * 2250, 7, 0, 1);
  EXPECT_EQ(At(2250, 3), ColourPixel(97));
}
