// Cell drawing with the real symbol graphics (generated glyph file): golden hashes of a window's
// drawing buffer after one full repaint of a network file at zoom 1 and 2 (the random module
// reset before), empty cells only after a failed load, the grid's edges read as empty cells,
// previews, the extent of a plain symbol, and signals whose lamps tell their state by day and at
// night.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "app/editwnd.h"
#include "app/entry.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/stream.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/compose.h"
#include "graphics/glyphfile.h"
#include "graphics/symbols.h"
#include "graphics/vehicle_cell.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/view_draw.h"
#include "views/view_services.h"

#ifdef _WIN32
#include "core/platform_ui.h"
#else
#include "graphics/preview_native.h"
#endif

namespace {
// The drawing device context the cell-drawing objects are made on: the screen's under Wine, a
// stand-in natively.
unsigned char NativeDrawingDC;
void* DrawingDC() {
#ifdef _WIN32
  static void* dc = WrapGetDC(nullptr);
  return dc;
#else
  return &NativeDrawingDC;
#endif
}

struct ComposeFixture : ::testing::Test {
  LockRecord locks[2];
  std::vector<uint32_t> pixels;
  void* savedDC = nullptr;
  static int Glyphs() {
    static int result = -1;
    if (result < 0) {
      StreamInit();
      std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
      std::u16string wide(dir.begin(), dir.end());
      SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
      void* dc = Entry.statusDC;
      Entry.statusDC = DrawingDC();
      result = LoadSymbolFile();
      Entry.statusDC = dc;
    }
    return result;
  }
  void SetUp() override {
    int g = Glyphs();
    ASSERT_TRUE(g == 0 || g == 6) << g;
    savedDC = Entry.statusDC;
    Entry.statusDC = DrawingDC();
    InitGrid();
    ClearGrid();
    ResetEditWindows();
    std::memset(locks, 0, sizeof locks);
    WrapInitializeCriticalSection(&locks[0]);
    WrapInitializeCriticalSection(&locks[1]);
  }
  void TearDown() override {
    EditViewSlot* s = GetEditSlot(0);
    s->window = nullptr, s->drawBuffer = nullptr, s->lockA = s->lockB = nullptr;
    ResetEditWindows();
    ClearGrid();
    ResetDocumentState();
    WrapDeleteCriticalSection(&locks[0]);
    WrapDeleteCriticalSection(&locks[1]);
    Entry.statusDC = savedDC;
  }
  EditViewSlot* Window(int zoom, int w, int h, int ox, int oy) {
    EditViewSlot* s = GetEditSlot(0);
    pixels.assign((size_t)w * h, 0x00111111);
    s->window = (void*)1, s->lockA = &locks[0], s->lockB = &locks[1];
    s->drawBuffer = pixels.data(), s->pixelWidth = w, s->pixelHeight = h;
    s->pixelCount = (uint32_t)(w * h);
    s->viewMode = VIEW_SYMBOLS, s->zoom = zoom, s->cursorLevel = 0;
    s->displayFlag = 1;  // a new window shows symbols
    s->originX = ox, s->originY = oy, s->fineX = s->fineY = 0;
    s->cellsWide = (w / zoom + 31) / 32, s->cellsHigh = (h / zoom + 15) / 16;
    s->farX = ox + s->cellsWide, s->farY = oy + s->cellsHigh;
    return s;
  }
  uint32_t Hash() const {
    uint32_t h = 2166136261u;
    for (uint32_t p : pixels) h = (h ^ p) * 16777619u;
    return h;
  }
  // The network file "drawn.nt3" read by the network loader (a line of track from (100, 102) to
  // (111, 102), other codes at (103, 104) and (106, 104)).
  static int LoadDrawnNetwork() {
    std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/netfixtures/";
    SetKindFolder(FILE_KIND_NETWORK, std::u16string(dir.begin(), dir.end()).c_str());
    return LoadNetworkFile(u"drawn.nt3");
  }
  // The 32 x 16 pixels of cell column c, row r of the window (zoom 1).
  std::vector<uint32_t> Cell(int c, int r) const {
    const EditViewSlot* s = GetEditSlot(0);
    std::vector<uint32_t> out;
    for (int y = r * 16; y < r * 16 + 16; y++)
      for (int x = c * 32; x < c * 32 + 32; x++)
        out.push_back(pixels[(size_t)(s->pixelHeight - 1 - y) * s->pixelWidth + x]);
    return out;
  }
};

TEST_F(ComposeFixture, RepaintMatchesTheGoldenPictures) {
  ASSERT_EQ(LoadDrawnNetwork(), NETLOAD_OK);
  struct Case {
    int zoom;
    uint32_t hash;
  } cases[] = {{1, 1574051205u}, {2, 224558533u}};
  for (const Case& c : cases) {
    Window(c.zoom, 384, 128, 100, 100);
    RuntimeSrand(1);
    PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 383, 127);
    EXPECT_EQ(GetEditSlot(0)->ready, 1u);
    EXPECT_EQ(Hash(), c.hash) << "zoom " << c.zoom;
    if (c.zoom == 1) {  // the track cells show a picture of their own, the empty cells do not
      EXPECT_NE(Cell(3, 2), Cell(3, 1));
      EXPECT_EQ(Cell(3, 0), Cell(4, 0));
    }
  }
}

// After a load that failed once the document was cleared (the open command sets NetworkInvalid)
// the symbol view shows only empty cells, whatever the grid holds, until the flag is cleared.
TEST_F(ComposeFixture, AFailedLoadShowsOnlyEmptyCells) {
  ASSERT_EQ(LoadDrawnNetwork(), NETLOAD_OK);
  Window(1, 384, 128, 100, 100);
  NetworkInvalid = 1;
  PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 383, 127);
  NetworkInvalid = 0;
  std::vector<uint32_t> empty = Cell(0, 0);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 12; c++) ASSERT_EQ(Cell(c, r), empty) << "cell " << c << "," << r;
  PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 383, 127);
  EXPECT_NE(Cell(3, 2), empty);
  EXPECT_EQ(Cell(3, 1), empty);
}

// A cell at the grid's edges composes as the same cell inside the grid whose neighbours are
// empty (both cells of the same parity).
TEST_F(ComposeFixture, TheGridsEdgesAreEmptyNeighbours) {
  struct Case {
    int x, y;
  } edges[] = {{0, 0}, {32767, 32767}, {0, 32767}, {32767, 0}};
  for (const Case& e : edges) {
    int ix = 1000 + (e.x & 1), iy = 1000 + (e.y & 1);
    ClearGrid();
    ASSERT_EQ(SetCell(e.x, e.y, 0, 0x0203), 1);
    ASSERT_EQ(SetCell(ix, iy, 0, 0x0203), 1);
    Window(1, 96, 48, e.x == 0 ? 0 : e.x - 1, e.y == 0 ? 0 : e.y - 1);
    RuntimeSrand(7);
    DrawCell(e.x, e.y, 0, 1);
    std::vector<uint32_t> edge = Cell(e.x == 0 ? 0 : 1, e.y == 0 ? 0 : 1);
    Window(1, 96, 48, ix - 1, iy - 1);
    RuntimeSrand(7);
    DrawCell(ix, iy, 0, 1);
    EXPECT_EQ(edge, Cell(1, 1)) << e.x << "," << e.y;
  }
}

// A train cell shows the track under the train with the vehicle pieces that lie in the cell; a
// cell of the train that no vehicle reaches shows the bare track.
TEST_F(ComposeFixture, ATrainCellShowsItsVehicles) {
  ASSERT_EQ(LoadDrawnNetwork(), NETLOAD_OK);
  Window(1, 384, 128, 100, 100);
  auto draw = [&](int x) {
    RuntimeSrand(3);
    DrawCell(x, 102, 0, 1);
    return Cell(x - 100, 2);
  };
  std::vector<uint32_t> track105 = draw(105), track104 = draw(104);
  ResetTrains();
  TrainRecord* t = AllocTrainRecord(2, 1);
  t->line = 1, t->subNumber = 1, t->dx = 1;
  TrainPositions(t)[0] = {105, 102, 0, nullptr, (uint16_t)GetCell(105, 102, 0), 0};
  TrainPositions(t)[1] = {104, 102, 0, nullptr, (uint16_t)GetCell(104, 102, 0), 0};
  TrainVehicles(t)[0].id = 0x40000000u | 24;  // no graphic: the placeholder
  TrainVehicles(t)[0].length = 24;
  ASSERT_EQ(InsertTrain(t), 0);
  SetCell(105, 102, 0, t->cellCode);
  SetCell(104, 102, 0, t->cellCode);
  EXPECT_NE(draw(105), track105);
  EXPECT_EQ(draw(104), track104);
  ResetTrains();
}

#ifndef _WIN32
// A vehicle in a dialog: one preview blit per cell; left to right cell i shows slice i of the
// graphic and a cell past its end is empty; right to left slice i goes to cell n - 1 - i, seen
// from the other side. A code without graphic draws nothing.
TEST_F(ComposeFixture, DialogVehiclesAreCutIntoCells) {
  constexpr uint32_t kTank = 645136;  // L 40
  ASSERT_EQ(LoadVehicleGraphicSet(kTank, 0), 0);
  DrawCellPreview(DrawingDC(), 0, 0, 0xC000, 0, 0, 0, 0xC000, 0, 6);
  const std::vector<uint32_t> empty = LastPreviewBlit.pixels;
  // the last blit of a call: the last slice drawn
  auto last = [&](uint32_t flags, int cells, int* x) {
    int count = LastPreviewBlit.count;
    EXPECT_EQ(DrawCellVehicles(DrawingDC(), 10, 20, cells, 1, kTank, flags), 40);
    EXPECT_EQ(LastPreviewBlit.count, count + cells);
    EXPECT_EQ(LastPreviewBlit.y, 20);
    *x = LastPreviewBlit.x;
    return LastPreviewBlit.pixels;
  };
  int x = 0;
  std::vector<uint32_t> front = last(VDIR_HORIZONTAL, 1, &x);
  EXPECT_EQ(x, 10);
  EXPECT_NE(front, empty);
  EXPECT_NE(last(VDIR_HORIZONTAL, 2, &x), empty);  // columns 32..39
  EXPECT_EQ(x, 42);
  EXPECT_EQ(last(VDIR_HORIZONTAL, 3, &x), empty);  // past the end
  EXPECT_EQ(x, 74);
  std::vector<uint32_t> backFront = last(VDIR_HORIZONTAL_BACK, 1, &x);
  EXPECT_NE(backFront, empty);
  EXPECT_NE(backFront, front);
  EXPECT_EQ(last(VDIR_HORIZONTAL_BACK, 3, &x), empty);  // slice 2 in the first cell
  EXPECT_EQ(x, 10);
  int count = LastPreviewBlit.count;
  EXPECT_EQ(DrawCellVehicles(DrawingDC(), 10, 20, 3, 1, 0x12345670u, VDIR_HORIZONTAL), 0);
  EXPECT_EQ(LastPreviewBlit.count, count);
  FreeVehicleGraphicLibrary();
}

// A row of vehicles in a dialog: the vehicles follow each other without gaps, so the second
// cell of a tank (40 pixels) and a steamer holds the tank's last 8 columns and the steamer's
// first 24; a code without graphic ends the row (the cells after it are empty, and a row that
// starts with one draws nothing); a row running leftwards fills the cells from the last, and
// scale exponent 1 places the cells 64 pixels apart.
TEST_F(ComposeFixture, DialogVehicleRowsPackVehiclesIntoCells) {
  constexpr uint32_t kTank = 645136, kSteamer = 320016, kNone = 0x12345670u;
  ASSERT_EQ(LoadVehicleGraphicSet(kTank, 0), 0);
  ASSERT_EQ(LoadVehicleGraphicSet(kSteamer, 0), 0);
  ASSERT_EQ(FindVehicleGraphic(kTank)->length, 40);
  ASSERT_EQ(FindVehicleGraphic(kSteamer)->length, 64);
  DrawCellPreview(DrawingDC(), 0, 0, 0xC000, 0, 0, 0, 0xC000, 0, 6);
  const std::vector<uint32_t> empty = LastPreviewBlit.pixels;
  ASSERT_EQ(empty.size(), 32u * 16u);
  // the cell drawn last: cell `cells - 1` of the row
  auto cell = [&](const std::vector<uint32_t>& codes, uint32_t dir, int cells, int exp, int* x,
                  int* width) {
    std::vector<uint32_t> dirs(codes.size(), dir);
    int count = LastPreviewBlit.count;
    *width = DrawVehicleRow(DrawingDC(), 10, 20, cells, exp, codes.data(), dirs.data(),
                            (int)codes.size());
    EXPECT_EQ(LastPreviewBlit.count, count + cells);
    *x = LastPreviewBlit.x;
    return LastPreviewBlit.pixels;
  };
  auto single = [&](uint32_t code, int cells) {  // one vehicle alone, through DrawCellVehicles
    DrawCellVehicles(DrawingDC(), 10, 20, cells, 1, code, VDIR_HORIZONTAL);
    return LastPreviewBlit.pixels;
  };
  // columns [from, from + n) of a equal columns [at, at + n) of b, row by row
  auto same = [](const std::vector<uint32_t>& a, int from, const std::vector<uint32_t>& b, int at,
                 int n) {
    for (int y = 0; y < 16; y++)
      for (int i = 0; i < n; i++)
        if (a[y * 32 + from + i] != b[y * 32 + at + i]) return false;
    return true;
  };
  const std::vector<uint32_t> tank1 = single(kTank, 2), steamer0 = single(kSteamer, 1);
  int x = 0, width = 0;
  std::vector<uint32_t> both = cell({kTank, kSteamer}, VDIR_HORIZONTAL, 2, 0, &x, &width);
  EXPECT_EQ(width, 104);
  EXPECT_EQ(x, 42);
  EXPECT_TRUE(same(both, 0, tank1, 0, 8));      // the tank's columns 32..39
  EXPECT_TRUE(same(both, 8, steamer0, 0, 24));  // the steamer's columns 0..23
  EXPECT_FALSE(same(both, 8, empty, 8, 24));
  EXPECT_EQ(cell({kTank, kSteamer}, VDIR_HORIZONTAL, 4, 0, &x, &width) == empty, false);  // 96..103
  EXPECT_EQ(x, 106);
  EXPECT_EQ(cell({kTank, kSteamer}, VDIR_HORIZONTAL, 5, 0, &x, &width), empty);  // past the end
  // a code without graphic ends the row
  std::vector<uint32_t> cut = cell({kTank, kNone, kSteamer}, VDIR_HORIZONTAL, 2, 0, &x, &width);
  EXPECT_EQ(width, 40);
  EXPECT_TRUE(same(cut, 0, tank1, 0, 8));
  EXPECT_TRUE(same(cut, 8, empty, 8, 24));
  for (int cells = 1; cells <= 3; cells++) {
    EXPECT_EQ(cell({kNone, kTank}, VDIR_HORIZONTAL, cells, 0, &x, &width), empty);
    EXPECT_EQ(width, 0);
  }
  // leftwards: the row's second cell lands in the first of two, its first cell in the second
  std::vector<uint32_t> left = cell({kTank, kSteamer}, VDIR_HORIZONTAL_BACK, 2, 0, &x, &width);
  EXPECT_EQ(x, 10);
  std::vector<uint32_t> leftFirst = cell({kTank, kSteamer}, VDIR_HORIZONTAL_BACK, 1, 0, &x, &width);
  EXPECT_EQ(x, 10);
  EXPECT_NE(left, leftFirst);
  EXPECT_NE(left, both);
  EXPECT_NE(left, empty);
  // a turned vehicle looks different from one that is not
  std::vector<uint32_t> turned =
      cell({kTank, kSteamer}, VDIR_HORIZONTAL | VDIR_REVERSED, 2, 0, &x, &width);
  EXPECT_NE(turned, both);
  // scale exponent 1: cells of 64 pixels
  cell({kTank, kSteamer}, VDIR_HORIZONTAL, 2, 1, &x, &width);
  EXPECT_EQ(x, 10 + 64);
  EXPECT_EQ(width, 104);
  FreeVehicleGraphicLibrary();
}
// A vehicle standing upright in a dialog: a boat of 24 pixels fills 12 of its cell's 16 rows, from
// the top going one way (its front up) and from the bottom going the other, in the middle columns;
// a steamer of 64 pixels takes its cell and the one above (16 pixels higher, 32 at scale 2), its
// front half drawn first, so the lower cell comes last going up and the upper one going down;
// turned round it looks different; a code without graphic draws nothing.
TEST_F(ComposeFixture, UprightVehiclesStandInOneCellOrTwo) {
  constexpr uint32_t kSteamer = 320016, kBoat = 320017, kNone = 0x12345670u;
  ASSERT_EQ(LoadVehicleGraphicSet(kSteamer, 0), 0);
  ASSERT_EQ(FindVehicleGraphic(kBoat)->length, 24);
  ASSERT_EQ(FindVehicleGraphic(kSteamer)->length, 64);
  DrawCellPreview(DrawingDC(), 0, 0, 0xC000, 0, 0, 0, 0xC000, 0, 6);
  const std::vector<uint32_t> empty = LastPreviewBlit.pixels;
  ASSERT_EQ(empty.size(), 32u * 16u);
  struct Drawn {
    int width, blits, x, y, w, h;
    std::vector<uint32_t> pixels;
  };
  auto draw = [&](uint32_t code, uint32_t flags, int scale) {
    int count = LastPreviewBlit.count;
    Drawn d;
    d.width = DrawVehicleUpright(DrawingDC(), 10, 40, scale, code, flags);
    d.blits = LastPreviewBlit.count - count;
    d.x = LastPreviewBlit.x, d.y = LastPreviewBlit.y;
    d.w = LastPreviewBlit.destW, d.h = LastPreviewBlit.destH;
    d.pixels = LastPreviewBlit.pixels;
    return d;
  };
  // the rows of a zoom-1 cell that differ from the empty cell, as a 16-letter picture
  auto rows = [&](const std::vector<uint32_t>& p) {
    std::string out;
    for (int y = 0; y < 16; y++) {
      bool drawn = false;
      for (int x = 0; x < 32; x++) drawn |= p[y * 32 + x] != empty[y * 32 + x];
      out += drawn ? '#' : '.';
    }
    return out;
  };
  auto column = [&](const std::vector<uint32_t>& p, int x) {
    for (int y = 0; y < 16; y++)
      if (p[y * 32 + x] != empty[y * 32 + x]) return true;
    return false;
  };
  Drawn up = draw(kBoat, VDIR_VERTICAL, 1), down = draw(kBoat, VDIR_VERTICAL_BACK, 1);
  for (const Drawn* d : {&up, &down}) {
    EXPECT_EQ(d->width, 24);
    EXPECT_EQ(d->blits, 1);
    EXPECT_EQ(d->x, 10);
    EXPECT_EQ(d->y, 40);
    EXPECT_TRUE(column(d->pixels, 16));
    EXPECT_FALSE(column(d->pixels, 0));
    EXPECT_FALSE(column(d->pixels, 31));
  }
  EXPECT_EQ(rows(up.pixels), "############....");
  EXPECT_EQ(rows(down.pixels), "....############");
  EXPECT_NE(draw(kBoat, VDIR_VERTICAL | VDIR_REVERSED, 1).pixels, up.pixels);
  struct Case {
    uint32_t flags;
    int scale, lastY, size;
  } cases[] = {{VDIR_VERTICAL, 1, 40, 32},
               {VDIR_VERTICAL_BACK, 1, 40 - 16, 32},
               {VDIR_VERTICAL, 2, 40, 64},
               {VDIR_VERTICAL_BACK, 2, 40 - 32, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " scale " << c.scale);
    Drawn d = draw(kSteamer, c.flags, c.scale);
    EXPECT_EQ(d.width, 64);
    EXPECT_EQ(d.blits, 2);
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, c.lastY);
    EXPECT_EQ(d.w, c.size);
    if (c.scale == 1) EXPECT_EQ(rows(d.pixels), "################");
  }
  int count = LastPreviewBlit.count;
  EXPECT_EQ(DrawVehicleUpright(DrawingDC(), 10, 40, 1, kNone, VDIR_VERTICAL), 0);
  EXPECT_EQ(LastPreviewBlit.count, count);
  FreeVehicleGraphicLibrary();
}

#endif

// The window's display flag is its symbols-shown flag: set (a new window's default) a symbol of
// 0xC000 and above shows; cleared (command 338) the cell shows only what lies under the symbol.
TEST_F(ComposeFixture, SymbolsShowWhileTheWindowsFlagIsSet) {
  ASSERT_NE(MapSymbolCodeToIndex(0xC100), SYMBOL_NONE);
  ASSERT_EQ(SetCell(101, 101, 0, 0xC100), 1);
  EditViewSlot* s = Window(1, 96, 48, 100, 100);
  DrawCell(100, 101, 0, 1);
  const std::vector<uint32_t> empty = Cell(0, 1);
  for (uint32_t shown : {1u, 0u}) {
    s->displayFlag = shown;
    DrawCell(101, 101, 0, 1);
    if (shown)
      EXPECT_NE(Cell(1, 1), empty);
    else
      EXPECT_EQ(Cell(1, 1), empty);
  }
}

// A symbol whose piece the glyph file shares, mirrored, with another symbol's piece is drawn in
// its own place: the far platform edge lies across the track from the near one (the near one's
// columns mirrored), at zoom 1 and 2.
TEST_F(ComposeFixture, SharedMirroredPiecesKeepTheirPlace) {
  const uint32_t pairs[][2] = {{0xC501, 0xC505}, {0xC503, 0xC507}};  // near side, far side
  for (int zoom = 1; zoom <= 2; zoom++)
    for (const auto& pair : pairs) {
      int lo[2], hi[2];
      for (int k = 0; k < 2; k++) {
        ClearGrid();
        Window(zoom, 96 * zoom, 48 * zoom, 100, 100);
        PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 96 * zoom - 1, 48 * zoom - 1);
        const std::vector<uint32_t> bare = pixels;
        ASSERT_EQ(SetCell(101, 101, 0, pair[k]), 1);
        PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 96 * zoom - 1, 48 * zoom - 1);
        lo[k] = 1 << 20, hi[k] = -1;  // the drawn columns within the cell
        for (size_t i = 0; i < pixels.size(); i++)
          if (pixels[i] != bare[i]) {
            int x = (int)(i % (size_t)(96 * zoom)) / zoom - 32;
            lo[k] = std::min(lo[k], x), hi[k] = std::max(hi[k], x);
          }
        ASSERT_LE(lo[k], hi[k]) << std::hex << pair[k];
      }
      EXPECT_EQ(lo[1], 31 - hi[0]) << std::hex << pair[1] << " zoom " << zoom;
      EXPECT_EQ(hi[1], 31 - lo[0]) << std::hex << pair[1] << " zoom " << zoom;
      EXPECT_NE(hi[0] + lo[0], 31) << "the near edge lies to one side of the middle";
    }
}

// Grid lines (major wins over minor) while the grid is shown, the marked block's sides and far
// corner while marking is on and the level lies in the marked levels.
TEST_F(ComposeFixture, EdgeMarksOfTheGridAndTheMarkedBlock) {
  ResetDocumentState();
  DocState.params[0] = 1, DocState.params[1] = 2;           // origin
  DocState.params[2] = 8, DocState.params[3] = 8;           // major
  DocState.params[4] = 4, DocState.params[5] = 2;           // minor
  ASSERT_EQ(SetMarkedBlock(20, 30, -1, 10, 25, -1, 0), 0);  // corners in reverse order
  struct Case {
    int grid, marking, x, y, level;
    uint32_t marks;
  } cases[] = {
      {1, 0, 9, 10, 0, EDGE_GRID_MAJOR_X | EDGE_GRID_MAJOR_Y},
      {1, 0, 5, 4, 0, EDGE_GRID_MINOR_X | EDGE_GRID_MINOR_Y},
      {1, 0, 1, 3, 0, EDGE_GRID_MAJOR_X},
      {1, 0, 0, 3, 0, 0},
      {0, 0, 9, 10, 0, 0},  // the grid hidden
      {0, 1, 10, 25, -1, EDGE_BLOCK_LEFT | EDGE_BLOCK_TOP},
      {0, 1, 21, 27, -1, EDGE_BLOCK_LEFT},  // one past the last column
      {0, 1, 15, 31, -1, EDGE_BLOCK_TOP},   // one past the last row
      {0, 1, 21, 31, -1, EDGE_BLOCK_CORNER},
      {0, 1, 15, 27, -1, 0},  // inside
      {0, 1, 9, 27, -1, 0},   // left of the block
      {0, 1, 22, 27, -1, 0},  // two past the last column
      {0, 1, 10, 25, 0, 0},   // another level
      {0, 0, 10, 25, -1, 0},  // marking off
      {1, 1, 17, 28, -1, EDGE_GRID_MAJOR_X | EDGE_GRID_MINOR_Y},
  };
  for (const Case& c : cases) {
    DocState.simulationSwitch = c.grid;
    SetBlockMarkMode(c.marking ? 5 : 4);
    EXPECT_EQ(GetCellEdgeMarks(c.x, c.y, c.level), c.marks) << c.x << "," << c.y << " " << c.level;
  }
  // the marks reach the window: a major line along the left edge of column 9 (every second
  // pixel), none on column 10
  SetBlockMarkMode(4);
  DocState.simulationSwitch = 1;
  Window(1, 96, 48, 8, 10);
  DrawCell(9, 11, 0, 1);
  DrawCell(10, 11, 0, 1);
  uint32_t major = SwapRedBlue(ColourTable[51]);
  std::vector<uint32_t> on = Cell(1, 1), off = Cell(2, 1);
  for (int y = 0; y < 16; y += 2) {
    EXPECT_NE(on[(size_t)y * 32] == major, on[(size_t)(y + 1) * 32] == major) << y;
    EXPECT_NE(off[(size_t)y * 32], major) << y;
  }
  // marking a block with redraw draws its frame at once (block sides every 8th pixel)
  DocState.simulationSwitch = 0;
  DrawCell(9, 11, 0, 1);
  uint32_t side = SwapRedBlue(ColourTable[53]);
  auto sides = [&](int c, int r) {
    int n = 0;
    std::vector<uint32_t> cell = Cell(c, r);
    for (int y = 0; y < 16; y++) n += cell[(size_t)y * 32] == side;
    for (int x = 1; x < 32; x++) n += cell[(size_t)x] == side;
    return n;
  };
  EXPECT_EQ(sides(1, 1), 0);
  ASSERT_EQ(SetMarkedBlock(9, 11, 0, 9, 11, 0, 1), 0);
  EXPECT_EQ(sides(1, 1), 2 + 3);  // left side 2 pixels, top side 4 (one shared)
  EXPECT_EQ(sides(2, 2), 1);      // the far corner
  SetBlockMarkMode(0);
  EXPECT_EQ(sides(1, 1), 0);
  ResetDocumentState();
}

// Every vehicle of the library (each program set of quil.fzg), as a train of its own on a
// straight run of track in each of the eight directions, drawn through the cell renderer at zoom 1
// and at zoom 2 (the finer pictures of quil.fz2): the head lamps lie ahead of the vehicle's
// middle, the tail lamps behind it (pixel positions projected on the direction of travel). A
// vehicle that may lead a train shows its head lamps in every direction, and each set with a
// vehicle that is not the same both ways has one that shows which way it faces.
TEST_F(ComposeFixture, EveryVehicleOfTheLibraryLeadsWithItsFront) {
  constexpr uint32_t kLamp = 0xFCFCC4, kTail = 0xD02828;
  const int dirs[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  std::vector<uint32_t> sets;
  char16_t name[VG_NAME_UNITS];
  for (uint32_t set = 0, next = 0;; set = next) {
    if (FindVehicleGraphicSetInFile(&set, name, 0xFFFFFFFFu, &next, 0)) break;
    sets.push_back(set);
    if (!HasVehicleGraphicSet(set)) ASSERT_EQ(LoadVehicleGraphicSet(set, 0), 0) << set;
    if (!next) break;
  }
  ASSERT_EQ(sets.size(), 41u);
  for (uint32_t set : kDefaultVehicleSets)
    EXPECT_NE(std::find(sets.begin(), sets.end(), set), sets.end()) << set;
  SetZoom2Option(1, 0);
  const int kFar = 300;  // the train's cells lie around (kFar, kFar)
  for (int zoom = 1; zoom <= 2; zoom++)
    for (uint32_t set : sets) {
      int shown = 0, fronted = 0;  // the set's vehicles with lamps (by direction), with a front
      for (uint32_t slot = 0; slot < 16; slot++) {
        uint32_t code = set + slot;
        const VehicleGraphicEntry* e = FindVehicleGraphic(code);
        if (!e) continue;
        if (!(e->flags & VG_SYMMETRIC)) fronted++;
        if (zoom == 2) ASSERT_NE(GetZoom2GraphicName(code), nullptr) << code;
        const int n = (e->length + 31) / 32, cells = n + 3;  // room ahead, behind and above
        const int w = cells * 32 * zoom, h = cells * 16 * zoom;
        for (const auto& d : dirs) {
          // the head's column and row: the train runs back from it inside the window
          const int hx = kFar + (d[0] > 0 ? n + 1 : d[0] < 0 ? 1 : cells / 2);
          const int hy = kFar + (d[1] > 0 ? n + 1 : d[1] < 0 ? 2 : cells / 2);
          ClearGrid();
          uint16_t track = d[1] == 0 ? 0 : (d[0] == 0 ? 1 : (d[0] == d[1] ? 2 : 3));
          for (int i = 0; i < n; i++) ASSERT_EQ(SetCell(hx - i * d[0], hy - i * d[1], 0, track), 1);
          Window(zoom, w, h, kFar, kFar);
          PaintWindowRect(GetDrawingDC(0), 0, 0, 0, w - 1, h - 1);
          std::vector<uint32_t> bare = pixels;
          ResetTrains();
          TrainRecord* t = AllocTrainRecord(n - 1, 1);
          ASSERT_NE(t, nullptr);
          t->line = 1, t->subNumber = 1, t->dx = d[0], t->dy = d[1];
          for (int i = 0; i < n; i++)
            TrainPositions(t)[i] = {
                (uint32_t)(hx - i * d[0]), (uint32_t)(hy - i * d[1]), 0, nullptr, track, 0};
          TrainVehicles(t)[0].id = code;
          TrainVehicles(t)[0].length = (uint32_t)e->length;
          ASSERT_EQ(InsertTrain(t), 0);
          for (int i = 0; i < n; i++) SetCell(hx - i * d[0], hy - i * d[1], 0, t->cellCode);
          PaintWindowRect(GetDrawingDC(0), 0, 0, 0, w - 1, h - 1);
          // along the travel: one cell's width a column, its height a row (window rows count
          // from the bottom)
          double along[3] = {0, 0, 0};
          int count[3] = {0, 0, 0};
          for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
              size_t i = (size_t)y * w + x;
              if (pixels[i] == bare[i]) continue;
              double a = d[0] * x / (32.0 * zoom) - d[1] * y / (16.0 * zoom);
              uint32_t c = pixels[i] & 0xFFFFFF;
              int k = c == kLamp ? 1 : (c == kTail ? 2 : 0);
              along[k] += a, count[k]++;
              if (k) along[0] += a, count[0]++;
            }
          ResetTrains();
          ASSERT_GT(count[0], 0) << code << " zoom " << zoom;
          double middle = along[0] / count[0];
          if (count[1])
            EXPECT_GT(along[1] / count[1], middle)
                << code << " head lamps " << d[0] << "," << d[1] << " zoom " << zoom;
          if (count[2])
            EXPECT_LT(along[2] / count[2], middle)
                << code << " tail lamps " << d[0] << "," << d[1] << " zoom " << zoom;
          if (e->flags & VG_LEADS)
            EXPECT_GT(count[1], 0)
                << code << " leads without head lamps " << d[0] << "," << d[1] << " zoom " << zoom;
          if (count[1] || count[2]) shown++;
        }
      }
      if (fronted)
        EXPECT_GT(shown, 0) << "set " << set << " zoom " << zoom
                            << ": no vehicle shows which way it faces";
    }
  SetZoom2Option(0, 0);
  FreeVehicleGraphicLibrary();
}

// A picture taller than its cell (the paddle steamer's funnel) and the smoke of its chimney reach
// into the cell above the train; a train steered by hand makes no smoke.
TEST_F(ComposeFixture, TallVehiclesAndSmokeReachTheCellAbove) {
  constexpr uint32_t kSteamer = 320016;  // 64 x 10, its funnel in the middle
  ASSERT_EQ(LoadVehicleGraphicSet(kSteamer, 0), 0);
  ASSERT_EQ(FindVehicleGraphic(kSteamer)->e1, 10);
  for (int x = 100; x <= 102; x++) ASSERT_EQ(SetCell(x, 102, 0, 0), 1);
  Window(1, 128, 64, 99, 100);
  PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 127, 63);
  const std::vector<uint32_t> above0 = Cell(2, 1), above1 = Cell(3, 1);
  auto grey = [](const std::vector<uint32_t>& cell, const std::vector<uint32_t>& bare) {
    int n = 0;
    for (size_t i = 0; i < cell.size(); i++) {
      uint32_t p = cell[i] & 0xFFFFFF;
      n += p != bare[i] && (p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == (p >> 16) &&
           p != 0x101010 && p != 0xFCFCFC;
    }
    return n;
  };
  for (uint32_t manual : {0u, TRAIN_MANUAL}) {
    ResetTrains();
    TrainRecord* t = AllocTrainRecord(1, 1);
    t->line = 1, t->subNumber = 1, t->dx = 1, t->flags = manual;
    TrainPositions(t)[0] = {102, 102, 0, nullptr, 0, 0};
    TrainPositions(t)[1] = {101, 102, 0, nullptr, 0, 0};
    TrainVehicles(t)[0].id = kSteamer;
    TrainVehicles(t)[0].length = 64;
    ASSERT_EQ(InsertTrain(t), 0);
    SetCell(102, 102, 0, t->cellCode);
    SetCell(101, 102, 0, t->cellCode);
    RuntimeSrand(5);
    PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 127, 63);
    // the funnel stands in the middle of the 64 columns: at the edge between the two cells
    EXPECT_TRUE(Cell(2, 1) != above0 || Cell(3, 1) != above1) << "no funnel above the train";
    int smoke = grey(Cell(2, 1), above0) + grey(Cell(3, 1), above1);
    if (manual)
      EXPECT_EQ(smoke, 0);
    else
      EXPECT_GT(smoke, 0);
    ResetTrains();
    SetCell(102, 102, 0, 0);
    SetCell(101, 102, 0, 0);
  }
  FreeVehicleGraphicLibrary();
}

// A train going up a vertical track, its engine's tail at the top of the lowest cell: the rear
// end view standing there rises into the cell above, over the engine's top view. Without the
// train's code in the cell below, the cell above is drawn without those rows.
TEST_F(ComposeFixture, VerticalVehiclesStandIntoTheCellAbove) {
  constexpr uint32_t kTank = 645136;  // L 40, end views 6 rows high
  ASSERT_EQ(LoadVehicleGraphicSet(kTank, 0), 0);
  for (int y = 99; y <= 103; y++) ASSERT_EQ(SetCell(101, y, 0, 1), 1);  // vertical track
  Window(1, 128, 96, 99, 98);
  ResetTrains();
  TrainRecord* t = AllocTrainRecord(2, 1);
  t->line = 1, t->subNumber = 1, t->dx = 0, t->dy = -1;
  t->subCellOffset = 26;  // units 26..65: the last two columns lie in the third cell, at its top
  for (int k = 0; k < 3; k++) TrainPositions(t)[k] = {101, 100 + k, 0, nullptr, 1, 0};
  TrainVehicles(t)[0].id = kTank;
  TrainVehicles(t)[0].length = 40;
  ASSERT_EQ(InsertTrain(t), 0);
  for (int k = 0; k < 3; k++) SetCell(101, 100 + k, 0, t->cellCode);
  PaintWindowRect(GetDrawingDC(0), 0, 0, 0, 127, 95);
  const std::vector<uint32_t> with = Cell(2, 3);  // (101, 101)
  SetCell(101, 102, 0, 1);
  DrawCell(101, 101, 0, 1);
  const std::vector<uint32_t> without = Cell(2, 3);
  int changed = 0;
  for (int r = 0; r < 16; r++)
    for (int c = 0; c < 32; c++)
      if (with[(size_t)r * 32 + c] != without[(size_t)r * 32 + c]) {
        changed++;
        EXPECT_GE(r, 16 - 5) << c;  // the bottom five rows: the end view's top five
        EXPECT_GE(c, 12);           // the end view's 8 columns, centred
        EXPECT_LT(c, 20);
      }
  EXPECT_GT(changed, 0);
  ResetTrains();
  FreeVehicleGraphicLibrary();
}

// The lamp colours a composed cell shows (bit 1 red, 2 green, 4 yellow): its pixels as the
// window gets them, by day or tinted by a night with the lamps lit.
int LitLamps(int zoom, int night) {
  const uint32_t nightFlags =
      DAYPHASE_NIGHT | DAYPHASE_LAMPS | DAYPHASE_WINDOWS0 | DAYPHASE_WINDOWS1 | DAYPHASE_WINDOWS2;
  const uint32_t* b = zoom == 1 ? CellBuffer1 : CellBuffer2;
  int n = zoom == 1 ? 512 : 2048, lamps = 0;
  for (int i = 0; i < n; i++) {
    uint32_t p = night ? ApplyDayPhaseToColour(b[i], nightFlags) : b[i];
    if (p & 0x80000000u) continue;
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
    if (r >= 0xE0 && g < 0x70 && bl < 0x70) lamps |= 1;
    if (g >= 0xC0 && r < 0x80 && bl < 0xA0) lamps |= 2;
    if (r >= 0xE0 && g >= 0xC0 && bl < 0x90) lamps |= 4;
  }
  return lamps;
}

TEST_F(ComposeFixture, SignalsShowTheirStateInLampColoursByDayAndAtNight) {
  enum { RED = 1, GREEN = 2, YELLOW = 4 };
  // The code of aspect group A, B or C of each family (the state a cell is drawn in is the
  // element's form, plus 24 in a level crossing's second phase) and the lamps it lights. By day
  // a yellow lamp is not told from the yellow arrow, so only red and green are compared then.
  struct Case {
    const char* what;
    uint32_t code, firstState, lastState;
    int lit;
  } cases[] = {
      {"main, proceed", 440, 0, 59, GREEN},
      {"main, stop", 448, 0, 59, RED},
      {"distant, expect proceed", 424, 0, 59, GREEN},
      {"distant, expect stop", 432, 0, 59, YELLOW},
      {"combined, proceed", 400, 0, 47, GREEN},
      {"combined, proceed and expect stop", 408, 0, 47, YELLOW},
      {"combined, stop", 416, 0, 47, RED},
      {"narrow main, proceed", 7168 + 440, 6, 11, GREEN},
      {"narrow main, stop", 7168 + 448, 6, 11, RED},
      {"narrow distant, expect proceed", 7168 + 424, 6, 11, GREEN},
      {"narrow distant, expect stop", 7168 + 432, 6, 11, YELLOW},
      {"narrow combined, proceed", 7168 + 400, 6, 11, GREEN},
      {"narrow combined, proceed and expect stop", 7168 + 408, 6, 11, YELLOW},
      {"narrow combined, stop", 7168 + 416, 6, 11, RED},
      {"level crossing, open", 456, 0, 23, 0},
      {"level crossing, closed, either phase", 464, 0, 15, RED},
      {"level crossing, closed, blink phase", 464, 24, 39, RED},
      {"level crossing, closed", 464, 40, 47, RED},
      {"level crossing, closing without amber", 464, 16, 18, RED},
      {"level crossing, closing with amber", 464, 19, 19, YELLOW},
  };
  int checked = 0;
  for (const Case& c : cases)
    for (uint32_t state = c.firstState; state <= c.lastState; state++)
      for (uint32_t d = 0; d < 8; d++)
        for (int zoom = 1; zoom <= 2; zoom++) {
          // the cell and the cell above, into which tall heads reach
          int seen[2] = {0, 0};
          for (int above = 0; above < 2; above++) {
            if (above)
              ComposeCellBase(0xC000, 0, 0xC000, 0, c.code + d, state, 0, 2, 2, 0, zoom);
            else
              ComposeCellBase(c.code + d, state, 0xC000, 0, 0xC000, 0, 0, 2, 3, 0, zoom);
            for (int night = 0; night < 2; night++) seen[night] |= LitLamps(zoom, night);
          }
          for (int night = 0; night < 2; night++) {
            int want = night ? c.lit : c.lit & (RED | GREEN);
            EXPECT_EQ(seen[night] & (night ? 7 : RED | GREEN), want)
                << c.what << ": code " << c.code + d << " state " << state << " zoom " << zoom
                << (night ? " at night" : " by day");
            checked++;
          }
        }
  EXPECT_GT(checked, 10000);
}

TEST_F(ComposeFixture, PlainSymbolsAreOneRowHigh) {
  EXPECT_EQ(GetCellDrawExtent(0x0201, 0), 16);
  EXPECT_EQ(GetCellDrawExtent(0xC000, 0), 16);
}
}  // namespace
