// The line-diagram view: each cell a small square with lines from its centre towards the
// neighbours it connects to and a mark for the element it holds; the grid and marked-block marks
// on the cells' edges; the dialogs' diagram previews.
#include "app/dialog.h"
#include "app/editwnd.h"
#include "elements/element_services.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/flush.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "views/view_draw.h"
#include "views/view_services.h"

// A background value that no colour passes for: RenderDiagramCell then fills the square with
// colour 178 off level 0 or 132 on level 0 and, outside previews, calls DrawDiagramBackground.
// DrawDiagramCell sets it for every window cell whatever the caller passed.
constexpr uint32_t DIAGRAM_TRANSPARENT = 0x80010000;
// Means no signal dot; the marks DrawDiagramCell builds reach at most 7 | 0x80 | 0x100 = 0x187, so
// this value never collides with one.
constexpr uint32_t NO_ASPECT_MARK = 65535;
// Bits 28..30 of a mask pick the shape DrawClassShape draws. GetDiagramConnectionMask sets classes
// 1..4, and the table rows 136..139 carry class 5 (0x5...). In the rest of a mask, bits 0..7 are
// lines from the centre, bits 8..15 are arrows and bits 16..27 are curves.
constexpr uint32_t CLASS_STOP = 0x10000000, CLASS_LFST = 0x20000000, CLASS_ROUTE = 0x30000000,
                   CLASS_CONTACT = 0x40000000, CLASS_BITS = 0x70000000;

// ---- connection masks ------------------------------------------------------------------------------
struct MaskRow {
  // A symbol number after FoldNumber; kMasks is searched linearly for it, and the first match
  // wins.
  uint16_t number;
  uint32_t mask;
};
// The masks of the folded symbol numbers (lines, curves, element classes).
static const MaskRow kMasks[] = {
    {0, 0xC},          {1, 0x3},         {2, 0x30},         {3, 0xC0},         {8, 0x6},
    {9, 0x5},          {10, 0x9},        {11, 0xA},         {12, 0x6000033},   {13, 0x90000C3},
    {14, 0x50003C},    {15, 0xA000CC},   {16, 0x4000033},   {17, 0x2000033},   {18, 0x80000C3},
    {19, 0x10000C3},   {20, 0x10003C},   {21, 0x40003C},    {22, 0x8000CC},    {23, 0x2000CC},
    {24, 0x22},        {25, 0x41},       {26, 0x11},        {27, 0x82},        {28, 0x14},
    {29, 0x84},        {30, 0x28},       {31, 0x48},        {32, 0xF},         {33, 0xF0},
    {39, 0x33},        {40, 0xC3},       {41, 0x3C},        {42, 0xCC},        {43, 0xF3},
    {44, 0xFC},        {45, 0x3F},       {46, 0xCF},        {47, 0xFF},        {80, 0x4000C},
    {81, 0x2000C},     {82, 0x8000C},    {83, 0x1000C},     {84, 0x10003},     {85, 0x40003},
    {86, 0x20003},     {87, 0x80003},    {136, 0x50000C0C}, {137, 0x50000303}, {138, 0x50003030},
    {139, 0x5000C0C0}, {168, 0x2},       {169, 0x1},        {170, 0x8},        {171, 0x4},
    {172, 0x20},       {173, 0x10},      {174, 0x80},       {175, 0x40},       {272, 0x2E},
    {273, 0x8E},       {274, 0x1D},      {275, 0x4D},       {276, 0x4B},       {277, 0x2B},
    {278, 0x87},       {279, 0x17},      {280, 0xB2},       {281, 0xB4},       {282, 0x71},
    {283, 0x78},       {284, 0xD4},      {285, 0xD1},       {286, 0xE8},       {287, 0xE2},
    {288, 0x4200000},  {289, 0x8400000}, {290, 0x2800000},  {291, 0x1100000},  {292, 0x4800000},
    {293, 0x1400000},  {294, 0x2200000}, {295, 0x8100000},  {296, 0x5000000},  {297, 0xA000000},
    {298, 0x900000},   {299, 0x600000},  {300, 0x2400000},  {301, 0x4100000},  {302, 0x8800000},
    {303, 0x1200000},
};

// These numbers take their mask from GetSwitchConnections, never from kMasks; the test runs on the
// unfolded number.
static int IsSwitchNumber(int n) {
  return (n >= 48 && n <= 79) || (n >= 88 && n <= 95) || (n >= 472 && n <= 495);
}

// Symbol numbers that draw like another: depots, crossings, buffer stops and the rest.
static int FoldNumber(int n) {
  // Each group of four shares the rows 136..139, e.g. 145 gives 136 + 1 = 137.
  if (n >= 140 && n <= 151) return 136 + (n & 3);
  // Pairs of numbers map to 0..3 with the first two pairs swapped: 160 and 161 give 1, 162 and 163
  // give 0, 164 and 165 give 2, 166 and 167 give 3.
  if (n >= 160 && n <= 167) return ((n - 160) / 2) ^ ((n - 160) / 2 < 2 ? 1 : 0);
  if (n >= 256 && n <= 259) return n - 256;
  if (n >= 260 && n <= 263) return 1;
  // 496..503 give 24..31, the single-diagonal rows; 504..511 below give the same rows.
  if (n >= 496 && n <= 503) return n - 472;
  if (n >= 504 && n <= 511) return n - 480;
  if (n >= 208 && n <= 210) return 1;
  // 184..191 give 168..175, the rows with a single connection bit.
  if (n >= 184 && n <= 191) return n - 16;
  // track symbols that have the way of another: 4..7 the lines 0..3, 34..37 the ways of 29..32,
  // 38 the crossing of the diagonals
  if (n >= 4 && n <= 7) return n - 4;
  if (n >= 34 && n <= 37) return n - 5;
  if (n == 38) return 33;
  return n;
}

// Codes above 32767 give 0. DrawDiagramCell then paints the square in an overview colour instead
// of drawing lines.
uint32_t GetDiagramConnectionMask(uint32_t code) {
  if (code > 32767) return 0;
  // Only the low nine bits name the symbol; e.g. 0x1234 gives n = 0x34 = 52, which is a switch.
  int n = (int)(code & 0x1FF);
  if (IsSwitchNumber(n)) {
    uint32_t d[4] = {0, 0, 0, 0};
    GetSwitchConnections(code, d);
    return d[0] | d[1] | d[2] | d[3];
  }
  int folded = FoldNumber(n);
  for (const MaskRow& r : kMasks)
    if (r.number == folded) return r.mask;
  // a straight track through the cell with a direction arrow, and the element's class
  uint32_t plain = code & ~(uint32_t)CELL_MARK_BIT, cls = 0;
  // The mark bit is cleared first, so a reserved cell gets the same class as an unreserved one.
  // Stops are tested before LFST, then the route range, then contacts.
  if (IsHstSymbol(plain, nullptr) || IsTpSymbol(plain, nullptr))
    cls = CLASS_STOP;
  else if (IsLfstSymbol(plain, nullptr))
    cls = CLASS_LFST;
  else if (n >= 192 && n <= 199)
    cls = CLASS_ROUTE;
  else if (ClassifySignalSymbol(plain, nullptr) == SIGKIND_CONTACT)
    cls = CLASS_CONTACT;
  // The track is made from the direction bit n & 7 and its pair (0/1, 2/3, 4/5, 6/7), and the
  // arrow is the same bit shifted by 8. E.g. n = 197 gives b = 32, the pair bit 16 and the route
  // class, so the mask is 0x30002030.
  uint32_t b = 1u << (n & 7);
  if (b == 1 || b == 4 || b == 16 || b == 64) return (b << 8) | cls | b | (b << 1);
  return (b << 8) | cls | b | (b >> 1);
}

// ---- one square ------------------------------------------------------------------------------------
// The measures of a square: start, centre, end, cross half-size, frame inset, dot size, box
// distance.
struct SquareGeometry {
  int side, s0, c, e, k, i, d, b;
};

// Previews fill in only start, centre and end; the shape measures are zero because DrawDiagramCell
// clears the class bits of preview masks.
static SquareGeometry Geometry(int side, int preview) {
  if (preview)
    return side == 24 ? SquareGeometry{24, 2, 12, 21, 0, 0, 0, 0}
                      : SquareGeometry{16, 2, 8, 13, 0, 0, 0, 0};
  switch (side) {
    case 16: return {16, 0, 8, 15, 6, 2, 2, 4};
    case 8: return {8, 0, 4, 7, 4, 1, 2, 2};
    case 4: return {4, 0, 2, 3, 2, 0, 2, 0};
  }
  // Any other side, in practice the 2-pixel square used at zoom 8 and above, falls through to
  // here.
  return {2, 0, 1, 1, 0, 0, 1, 0};
}

// The square's side for a window (16 / zoom) or a preview target (6: 16, 7: 24); 0 for none.
static int SquareSide(int windowOrTarget, int* preview, int* zoom) {
  *preview = windowOrTarget >= 6;
  *zoom = 1;
  if (*preview) return windowOrTarget == 7 ? 24 : 16;
  const EditViewSlot* s = GetEditSlot(windowOrTarget);
  if (!s) return 0;
  *zoom = s->zoom > 0 ? s->zoom : 1;
  // Zoom 1 gives 16, 2 gives 8, 4 gives 4, and 8 or more gives 2.
  return *zoom >= 8 ? 2 : 16 / *zoom;
}

// The end point of a connection bit (0..7) on the square's edge or corner.
static void ConnectionEnd(const SquareGeometry& g, int bit, int* x, int* y) {
  // One row per connection bit: 0 top, 1 bottom, 2 left, 3 right, 4 bottom-right, 5 top-left, 6
  // bottom-left, 7 top-right. So 0xC is the horizontal line and 0x3 the vertical one.
  static const int8_t kEnds[8][2] = {{0, -1}, {0, 1},   {-1, 0}, {1, 0},
                                     {1, 1},  {-1, -1}, {-1, 1}, {1, -1}};
  // A direction of -1 maps to s0, 0 to the centre and +1 to e; on a 16-pixel window square that is
  // 0, 8 and 15.
  auto at = [&](int dir) { return dir < 0 ? g.s0 : dir > 0 ? g.e : g.c; };
  *x = at(kEnds[bit][0]);
  *y = at(kEnds[bit][1]);
}

// The curve bits (16..27): the two edge points each joins, as (x, y) direction pairs.
static const int8_t kCurves[12][4] = {
    {0, 1, 1, 0},   {-1, 0, 0, -1}, {-1, 0, 0, 1},  {0, -1, 1, 0}, {-1, 0, 1, 1},  {-1, 0, 1, -1},
    {1, 0, -1, -1}, {1, 0, -1, 1},  {0, -1, -1, 1}, {0, -1, 1, 1}, {0, 1, -1, -1}, {0, 1, 1, -1},
};

// Class 1 draws a centre dot, and class 2 a bar across the track's direction. Class 3 draws an X
// on straight tracks and a plus elsewhere, class 4 a box of half-size b/2 around the centre, and
// class 5 a frame inset by i from the edges.
static void DrawClassShape(const SquareGeometry& g, uint32_t mask, uint32_t colour) {
  int c = g.c, d = g.d, k = g.k, b = g.b, i = g.i;
  switch ((mask & CLASS_BITS) >> 28) {
    case 1: FillRectBuf2(c - 1, c - 1, c + d - 1, c + d - 1, colour); break;
    case 2: {
      int h = d - 1;
      if (mask & 3)
        DrawHLineBuf2(c - h, c, c + h, colour, 1);
      else if (mask & 0xC)
        DrawVLineBuf2(c, c - h, c + h, colour, 1);
      else if (mask & 0x30)
        DrawLineBuf2(c + h, c - h, c - h, c + h, colour, 1);
      else
        DrawLineBuf2(c - h, c - h - 1, c + h, c + h - 1, colour, 1);
      break;
    }
    case 3:
      if (mask & 0xF) {
        DrawLineBuf2(c - k, c - k, c + k - 1, c + k - 1, colour, 1);
        DrawLineBuf2(c - k, c + k - 1, c + k - 1, c - k, colour, 1);
      } else {
        // When a diagonal in bits 6..7 is present, the plus moves up one row.
        int row = (mask & 0xC0) ? c - 1 : c;
        DrawHLineBuf2(c - k, row, c + k - 1, colour, 1);
        DrawVLineBuf2(c, c - k, c + k - 1, colour, 1);
      }
      break;
    case 4: {
      int h = b / 2;
      DrawHLineBuf2(c - h, c - h, c + h, colour, 1);
      DrawHLineBuf2(c - h, c + h, c + h, colour, 1);
      DrawVLineBuf2(c - h, c - h, c + h, colour, 1);
      DrawVLineBuf2(c + h, c - h, c + h, colour, 1);
      break;
    }
    case 5: {
      // With i = 2 and c = 8 the frame spans 2..14. At side 4, where i is 0, it spans 0..3.
      int far = i ? 2 * c - i : 2 * c - 1;
      if (mask & 0xC0) far--;
      DrawHLineBuf2(i, i, far, colour, 1);
      DrawHLineBuf2(i, far, far, colour, 1);
      DrawVLineBuf2(i, i, far, colour, 1);
      DrawVLineBuf2(far, i, far, colour, 1);
      break;
    }
  }
}

// The dot sits b pixels along the mark's direction, or b + 1 against it. On a 16-pixel square,
// mark 0 puts a 2-pixel dot at x 12..13, y 8..9. The colour is 150 for two lamps, 158 for four and
// 151 otherwise.
static void DrawAspectMark(const SquareGeometry& g, uint32_t mark) {
  static const int8_t kDirs[8][2] = {{1, 0},  {-1, 0}, {0, -1},  {0, 1},
                                     {-1, 1}, {1, -1}, {-1, -1}, {1, 1}};
  int dx = kDirs[mark & 7][0], dy = kDirs[mark & 7][1];
  auto shift = [&](int dir) { return dir > 0 ? g.b : dir < 0 ? -(g.b + 1) : 0; };
  int x = g.c + shift(dx), y = g.c + shift(dy);
  int colour = (mark & 0x80) ? 150 : (mark & 0x100) ? 158 : 151;
  uint32_t pixel = SwapRedBlue(GetColour(colour));
  int size = g.d == 2 ? 2 : 1;
  // A dot that would leave the square is dropped, not clipped.
  if (x < 0 || y < 0 || x + size > g.side || y + size > g.side) return;
  FillRectBuf2(x, y, x + size - 1, y + size - 1, pixel);
}

// All drawing goes to the second cell buffer in this order: background, lines, curves, class shape
// or aspect dot, preview arrows. Only then is the buffer flushed to the window or preview target.
void RenderDiagramCell(void* dc, int windowOrTarget, int pixelX, int pixelY, uint32_t mask,
                       uint32_t aspectMark, uint32_t lineColour, uint32_t background, int x, int y,
                       int level) {
  int preview = 0, zoom = 1;
  int side = SquareSide(windowOrTarget, &preview, &zoom);
  if (!side) return;
  SquareGeometry g = Geometry(side, preview);
  if (background == DIAGRAM_TRANSPARENT) {
    FillCellBuffer2Rect(SwapRedBlue(GetColour(level ? 178 : 132)), side, side);
    if (!preview) DrawDiagramBackground(x, y, zoom);
  } else {
    FillCellBuffer2Rect(SwapRedBlue(background), side, side);
  }
  uint32_t line = SwapRedBlue(lineColour);
  // Each set bit of 0..7 is a line from the centre to that bit's edge or corner point.
  for (int bit = 0; bit < 8; bit++) {
    if (!(mask & (1u << bit))) continue;
    int ex, ey;
    ConnectionEnd(g, bit, &ex, &ey);
    DrawLineBuf2(g.c, g.c, ex, ey, line, 1);
  }
  // Curve bit k (mask bit 16 + k) joins the two edge points of row k of kCurves, without passing
  // the centre.
  for (int bit = 0; bit < 12; bit++) {
    if (!(mask & (0x10000u << bit))) continue;
    const int8_t* p = kCurves[bit];
    auto at = [&](int dir) { return dir < 0 ? g.s0 : dir > 0 ? g.e : g.c; };
    DrawLineBuf2(at(p[0]), at(p[1]), at(p[2]), at(p[3]), line, 1);
  }
  uint32_t cls = (mask & CLASS_BITS) >> 28;
  // stops show at every size; the other shapes only below zoom 8
  if (cls == 1 || (cls >= 2 && cls <= 5 && (preview || zoom < 8)))
    DrawClassShape(g, mask, line);
  else if (!cls && aspectMark != NO_ASPECT_MARK)
    DrawAspectMark(g, aspectMark);
  // Direction arrows are drawn only in previews, at the end of each arrow bit's line.
  if (preview) {
    for (int bit = 0; bit < 8; bit++) {
      if (!(mask & (0x100u << bit))) continue;
      int ex, ey;
      ConnectionEnd(g, bit, &ex, &ey);
      DrawArrowBuf2(ex, ey, mask & (0x100u << bit), line);
    }
  }
  FlushDiagramCell(dc, pixelX, pixelY, windowOrTarget);
}

// Empty and see-through cells get a blank square. Codes of 0xC000 and above get lines only while
// the slot's display flag is set; otherwise they get an overview colour.
void DrawDiagramCell(void* dc, int windowOrTarget, int pixelX, int pixelY, uint32_t code,
                     uint32_t aspect, uint32_t lineColour, uint32_t background, int x, int y,
                     int level) {
  int preview = windowOrTarget >= 6, symbolsShown = 1;
  if (!preview) {
    const EditViewSlot* s = GetEditSlot(windowOrTarget);
    if (!s) return;
    background = DIAGRAM_TRANSPARENT;
    symbolsShown = s->displayFlag != 0;
  }
  uint32_t mask = 0;
  if (code != CELL_EMPTY && code != CELL_SEE_THROUGH_1 && code != CELL_SEE_THROUGH_2) {
    if (code < 0xC000 || symbolsShown) mask = GetDiagramConnectionMask(code);
  } else {
    RenderDiagramCell(dc, windowOrTarget, pixelX, pixelY, 0, NO_ASPECT_MARK, lineColour, background,
                      x, y, level);
    return;
  }
  if (!mask) {
    int cls = GetOverviewColourClass(code, !symbolsShown, level == 0);
    RenderDiagramCell(dc, windowOrTarget, pixelX, pixelY, 0, NO_ASPECT_MARK, lineColour,
                      GetColour(cls), x, y, level);
    return;
  }
  // Shown symbols below 16384 take a band background: below 4096 gets 92, 6143 gets 132,
  // 6144..8191 gets 90, 8192..12287 gets 92 and 12288..16383 gets 95. Codes 4096..6142 keep the
  // transparent fill.
  if (symbolsShown && code < 16384 && !(code >= 4096 && code <= 6142)) {
    int band = code < 4096 ? 92 : code == 6143 ? 132 : code < 8192 ? 90 : code < 12288 ? 92 : 95;
    background = GetColour(band);
  }
  uint32_t mark = NO_ASPECT_MARK;
  if (preview) {
    // Previews lose the class bits, so they show no class shape, and mark stays empty there.
    mask &= ~CLASS_BITS;
  } else {
    int kind = ClassifySignalSymbol(code, nullptr);
    if (kind >= 1 && kind <= 4) {
      // The dot points along the symbol's direction, code & 7. Lamp bit 2 of the aspect flips its
      // lowest bit, e.g. 2 (up) to 3 (down).
      mark = code & 7;
      if (MapAspectToLamps(kind, aspect) & 2) mark ^= 1;
      int lamps = GetSignalLampCount(code);
      if (lamps == 2) mark |= 0x80;
      if (lamps == 4) mark |= 0x100;
    }
  }
  RenderDiagramCell(dc, windowOrTarget, pixelX, pixelY, mask, mark, lineColour, background, x, y,
                    level);
}

// ---- edge marks --------------------------------------------------------------------------------------
void DrawCellEdgeMarks(int window, int x, int y, int level, int pixelX, int pixelY) {
  // The lengths are the left and top edges of the cell's pixel area: a diagram square, or 16 *
  // zoom by 32 * zoom in symbol views. Both are cut where the window ends.
  const EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return;
  uint32_t marks = GetCellEdgeMarks(x, y, level);
  if (!marks) return;
  int zoom = s->zoom > 0 ? s->zoom : 1;
  int down, across;  // the left edge's and the top edge's length
  if (s->viewMode == VIEW_DIAGRAM) {
    down = across = zoom >= 8 ? 2 : 16 / zoom;
  } else {
    down = 16 * zoom;
    across = 32 * zoom;
  }
  if (pixelY + down > s->pixelHeight) down = s->pixelHeight - pixelY;
  if (pixelX + across > s->pixelWidth) across = s->pixelWidth - pixelX;
  uint32_t major = SwapRedBlue(GetColour(51)), minor = SwapRedBlue(GetColour(52)),
           block = SwapRedBlue(GetColour(53));
  // one edge: the grid line (major every 2nd pixel, minor every 4th), then the block's side
  auto edge = [&](void (*draw)(int, int, int, int, uint32_t, int), int from, int at, int length,
                  uint32_t majorBit, uint32_t minorBit, uint32_t blockBit) {
    if (length <= 0) return;
    int to = from + length - 1;
    // A major grid line sets every 2nd pixel and a minor one every 4th. A block side, drawn after,
    // sets every 8th pixel over the grid.
    if (marks & majorBit)
      draw(window, at, from, to, major, 2);
    else if (marks & minorBit)
      draw(window, at, from, to, minor, 4);
    if (marks & blockBit) draw(window, at, from, to, block, 8);
  };
  edge(DrawWindowBufferColumn, pixelY, pixelX, down, EDGE_GRID_MAJOR_X, EDGE_GRID_MINOR_X,
       EDGE_BLOCK_LEFT);
  // The row drawer takes its arguments in another order; this lambda reorders them so the same
  // edge helper draws the top edge.
  edge([](int w, int y, int x1, int x2, uint32_t pixel,
          int step) { DrawWindowBufferRow(w, x1, y, x2, pixel, step); },
       pixelX, pixelY, across, EDGE_GRID_MAJOR_Y, EDGE_GRID_MINOR_Y, EDGE_BLOCK_TOP);
  if (marks & EDGE_BLOCK_CORNER) PutWindowBufferPixel(window, pixelX, pixelY, block);
}

// ---- cells of a window -------------------------------------------------------------------------------
void DrawDiagramViewCell(int window, int x, int y, int level, int pixelX, int pixelY) {
  // Train cells draw in colour 57 when a train is followed and this cell is selected, else in 49.
  // The symbol under the train is drawn.
  uint32_t code = GetCell(x, y, level), line;
  if (IsTrainCellCode(code)) {
    line = EditViews.followed >= 0 && IsSelectedTrainCell(x, y, level) ? 57 : 49;
    code = GetTrainCellCode(x, y, level, (uint16_t)code);
  } else if (code < 32767) {
    // The band comes from the code without its mark. E.g. 5000 is band 1, so colour 66, or 69 when
    // marked.
    int band = (code & ~(uint32_t)CELL_MARK_BIT) < 4096   ? 0
               : (code & ~(uint32_t)CELL_MARK_BIT) < 6144 ? 1
               : (code & ~(uint32_t)CELL_MARK_BIT) < 8192 ? 2
                                                          : 3;
    static const int kPlain[4] = {48, 66, 67, 68}, kMarked[4] = {56, 69, 70, 71};
    line = (code & CELL_MARK_BIT) ? kMarked[band] : kPlain[band];
  } else {
    // Codes of 32767 and above get the same colour as the transparent fill, so their lines cannot
    // be seen.
    line = level ? 178 : 132;  // the empty cell and the symbols draw no lines
  }
  uint32_t aspect = 0;
  int kind = ClassifySignalSymbol(code, nullptr);
  if (kind >= 1 && kind <= 4) aspect = (uint32_t)GetSignalAspectAt(x, y, level, 1, 0);
  DrawDiagramCell(GetDrawingDC(window), window, pixelX, pixelY, code, aspect, GetColour((int)line),
                  DIAGRAM_TRANSPARENT, x, y, level);
  DrawCellEdgeMarks(window, x, y, level, pixelX, pixelY);
}

// Each cell is 16 / zoom pixels wide. The range starts one cell early, two with a fine offset, so
// symbols overlapping from the left and above get redrawn. E.g. zoom 2, origin 10 and x1 = 40 give
// first cell 14, drawn at ((14 - 10) * 16) / 2 = 32.
void PaintDiagramViewRect(void* dc, int window, int x1, int y1, int x2, int y2) {
  (void)dc;
  EditViewSlot* s = GetEditSlot(window);
  if (!s) return;
  int zoom = s->zoom > 0 ? s->zoom : 1;
  auto first = [zoom](int origin, int p, int fine) {
    int c = origin + zoom * p / 16 - 1;
    if (fine) c--;
    return c < 0 ? 0 : c;
  };
  auto last = [zoom](int origin, int p) {
    int c = origin + zoom * p / 16;
    return c > GRID_MAX_XY ? GRID_MAX_XY : c;
  };
  int cx1 = first(s->originX, x1, s->fineX), cy1 = first(s->originY, y1, s->fineY);
  int cx2 = last(s->originX, x2), cy2 = last(s->originY, y2);
  for (int y = cy1; y <= cy2; y++) {
    int py = ((y - s->originY) * 16 + s->fineY) / zoom;
    for (int x = cx1; x <= cx2; x++) {
      int px = ((x - s->originX) * 16 + s->fineX) / zoom;
      // On the bottom level the cursor level is drawn. Otherwise the level drawn at each cell is
      // the one WalkDownSeeThrough returns for that cell and the cursor level.
      int level = s->cursorLevel == GRID_LEVEL_BOTTOM ? GRID_LEVEL_BOTTOM
                                                      : WalkDownSeeThrough(x, y, s->cursorLevel);
      DrawDiagramViewCell(window, x, y, level, px, py);
    }
  }
}
