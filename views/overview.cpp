// The overview: each pixel stands for a square block of scale x scale cells, coloured by what
// the block holds (the class that wins by precedence), with grid lines, the marked block's frame
// and the background picture where nothing else is; and the classes the picture export takes.
#include "app/cursor.h"
#include "app/editwnd.h"
#include "graphics/background.h"
#include "graphics/colours.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/picture_export.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/view_draw.h"
#include "views/view_services.h"
#include "views/window_buffer.h"

constexpr uint32_t OVERVIEW_TRANSPARENT = 0x80010000;
constexpr int CLASS_SELECTED_TRAIN = 100, CLASS_TRAIN = 99, CLASS_FRAME = 53, CLASS_MAJOR = 51,
              CLASS_MINOR = 52, CLASS_LEVEL0 = 133, CLASS_BELOW = 179;

// ---- classes -----------------------------------------------------------------------------------------
static int BackgroundClass(int level0) { return level0 ? CLASS_LEVEL0 : CLASS_BELOW; }

int GetOverviewColourClass(uint32_t code, int symbolsHidden, int level0) {
  if (code <= 32767) {
    uint32_t c = code & ~(uint32_t)CELL_MARK_BIT;
    return c < 4096 ? 97 : c < 6144 ? 98 : c < 8192 ? 90 : c < 12288 ? 92 : 95;
  }
  if (code >= 0xBF00 && code <= 0xBFFF) return CLASS_TRAIN;
  if (code >= 0xC000 && code <= 0xFC1F && !symbolsHidden) {
    static const struct {
      uint32_t last;
      int cls;
    } kBands[] = {{0xC0FF, 133}, {0xC5FF, 92}, {0xC7FF, 90}, {0xCAFF, 91}, {0xCCFF, 93},
                  {0xD6FF, 94},  {0xD7FF, 95}, {0xDFFF, 91}, {0xFC1F, 96}};
    for (const auto& b : kBands)
      if (code <= b.last) return b.cls;
  }
  return BackgroundClass(level0);
}

// The precedence of the classes: the first wins; any class not listed is background.
static int Rank(int cls) {
  static const uint8_t kOrder[] = {100, 99, 53, 51, 52, 98, 97, 90, 93, 94, 96, 91, 92, 95};
  for (int i = 0; i < (int)sizeof kOrder; i++)
    if (kOrder[i] == cls) return i;
  return 255;
}

static int IsBackgroundClass(int cls) { return Rank(cls) == 255; }

int PickOverviewClass(int a, int b, int level0) {
  int ra = Rank(a), rb = Rank(b);
  if (ra == 255 && rb == 255) return BackgroundClass(level0);
  return ra <= rb ? a : b;
}

static int Scale(const EditViewSlot* s) { return s->zoom > 0 ? s->zoom : 1; }

// 1 when a line of the spacing (counted from the origin) passes through cells first..first+n-1.
static int LineInBlock(int first, int n, uint32_t origin, uint32_t spacing) {
  if (spacing < 1) return 0;
  int64_t d = ((int64_t)first - (int64_t)origin) % (int64_t)spacing;
  if (d < 0) d += spacing;
  return d == 0 || d > (int64_t)spacing - n;
}

// The marked block's frame (53) and the grid lines (51, 52) through the block of the scale that
// holds (x, y); 0 for none.
static int FrameClassOfBlock(int x, int y, int level, int k, int withGrid = 1) {
  const DocumentState& d = DocState;
  int bx = x - x % k, by = y - y % k;
  if (d.blockMarkMode) {
    int x1, y1, l1, x2, y2, l2;
    GetNormalizedMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
    if (level >= l1 && level <= l2) {
      auto holds = [k](int b, int v) { return v >= b && v < b + k; };
      int insideX = bx + k - 1 >= x1 && bx <= x2, insideY = by + k - 1 >= y1 && by <= y2;
      if (((holds(bx, x1) || holds(bx, x2)) && insideY) ||
          ((holds(by, y1) || holds(by, y2)) && insideX))
        return CLASS_FRAME;
    }
  }
  if (d.simulationSwitch && withGrid) {  // the grid display switch
    uint32_t limit = 4u * (uint32_t)k;
    if ((d.params[2] >= limit && LineInBlock(bx, k, d.params[0], d.params[2])) ||
        (d.params[3] >= limit && LineInBlock(by, k, d.params[1], d.params[3])))
      return CLASS_MAJOR;
    if ((d.params[4] >= limit && LineInBlock(bx, k, d.params[0], d.params[4])) ||
        (d.params[5] >= limit && LineInBlock(by, k, d.params[1], d.params[5])))
      return CLASS_MINOR;
  }
  return 0;
}

int GetOverviewFrameClass(int x, int y, int level, int window) {
  const EditViewSlot* s = GetEditSlot(window);
  return FrameClassOfBlock(x, y, level, s ? Scale(s) : 1);
}

uint32_t GetBackgroundPixelAt(int x, int y) {
  const BackgroundImage& b = Background;
  if (!b.pixels || !DocState.backgroundShown || b.cellsWide < 1 || b.cellsHigh < 1)
    return OVERVIEW_TRANSPARENT;
  if (x < b.cellX || y < b.cellY || x >= b.cellX + b.cellsWide || y >= b.cellY + b.cellsHigh)
    return OVERVIEW_TRANSPARENT;
  int64_t col = (int64_t)(x - b.cellX) * b.width / b.cellsWide;
  int64_t row = (int64_t)(y - b.cellY) * b.height / b.cellsHigh;
  if (col < 0 || row < 0 || col >= b.width || row >= b.height) return OVERVIEW_TRANSPARENT;
  return GetBackgroundImagePixel((uint32_t)(row * b.width + col));
}

// The cell's code seen from a level: walked down past see-through codes.
static uint32_t SeenCode(uint32_t code, int x, int y, int* level) {
  while (*level > GRID_LEVEL_BOTTOM && (code == CELL_SEE_THROUGH_1 || code == CELL_SEE_THROUGH_2))
    code = GetCell(x, y, --*level);
  return code;
}

// The class of one cell in a window: the selected train counts as 100 while a window follows it.
static int CellClass(uint32_t code, int x, int y, int level, int hidden, int level0) {
  int cls = GetOverviewColourClass(code, hidden, level0);
  if (cls == CLASS_TRAIN && EditViews.followed >= 0 && IsSelectedTrainCell(x, y, level))
    cls = CLASS_SELECTED_TRAIN;
  return cls;
}

// How a block is classed: the scale, the level, symbols hidden, grid lines counted, and train
// cells classed by the track under them (the picture export's option).
struct BlockRule {
  int k, level, hidden, withGrid, trainAsTrack;
};

static int TrackUnderTrainClass(int x, int y, int level) {
  uint32_t code = GetCell(x, y, level);
  uint32_t under = IsTrainCellCode(code) ? GetTrainCellCode(x, y, level, (uint16_t)code) : code;
  return (under & ~(uint32_t)CELL_MARK_BIT) < 4096 ? 97 : 98;
}

static int BlockClass(const BlockRule& r, int x, int y) {
  int k = r.k, level0 = r.level == 0;
  int bx = x - x % k, by = y - y % k, best = BackgroundClass(level0);
  for (int row = by; row < by + k && row <= GRID_MAX_XY; row++) {
    for (int cx = bx; cx < bx + k && cx <= GRID_MAX_XY;) {
      int at = cx, l = r.level;
      uint32_t code = NextCellInRow(&cx, row, r.level);
      if (cx != at + 1) continue;  // an absent block: nothing there
      code = SeenCode(code, at, row, &l);
      int cls = CellClass(code, at, row, l, r.hidden, level0);
      if (r.trainAsTrack && (cls == CLASS_TRAIN || cls == CLASS_SELECTED_TRAIN))
        cls = TrackUnderTrainClass(at, row, l);
      best = PickOverviewClass(best, cls, level0);
    }
  }
  if (IsBackgroundClass(best)) {
    int frame = FrameClassOfBlock(bx, by, r.level, k, r.withGrid);
    if (frame) return frame;
  }
  return best;
}

int GetOverviewBlockClass(int window, int x, int y, int level) {
  const EditViewSlot* s = GetEditSlot(window);
  if (!s) return CLASS_LEVEL0;
  return BlockClass({Scale(s), level, !s->displayFlag, 1, 0}, x, y);
}

// ---- pixels ----------------------------------------------------------------------------------------
static uint32_t ClassPixel(int cls) { return SwapRedBlue(GetColour(cls)); }

static void PutPixel(WindowBuffer* b, int px, int py, uint32_t pixel) {
  if (px < 0 || py < 0 || px >= b->width || py >= b->height) return;
  b->pixels[(size_t)(b->height - 1 - py) * b->width + px] = pixel;
}

// One cell at scale 1; fillBackground writes the background colour where neither a class, a
// frame nor the picture has a pixel (the painting of a rectangle filled it already).
static void OverviewPixel(WindowBuffer* b, const EditViewSlot* s, int x, int y, int level,
                          uint32_t code, int fillBackground) {
  int level0 = s->cursorLevel == 0;
  int cls = CellClass(code, x, y, level, !s->displayFlag, level0);
  int px = x - s->originX, py = y - s->originY;
  if (!IsBackgroundClass(cls)) return PutPixel(b, px, py, ClassPixel(cls));
  int frame = FrameClassOfBlock(x, y, level, 1);
  if (frame) return PutPixel(b, px, py, ClassPixel(frame));
  uint32_t picture = GetBackgroundPixelAt(x, y);
  if (picture != OVERVIEW_TRANSPARENT)
    PutPixel(b, px, py, picture);
  else if (fillBackground)
    PutPixel(b, px, py, ClassPixel(BackgroundClass(level0)));
}

static void PixelOfWindow(int window, int x, int y, int level, uint32_t code, int fill) {
  const EditViewSlot* s = GetEditSlot(window);
  WindowBuffer b;
  if (!s || !LockWindowBuffer(window, &b)) return;
  OverviewPixel(&b, s, x, y, level, code, fill);
  UnlockWindowBuffer(&b, 1);
}

void DrawOverviewPixel(void* dc, int window, int x, int y, int level, uint32_t code) {
  (void)dc;
  PixelOfWindow(window, x, y, level, code, 1);
}

void PaintOverviewPixel(void* dc, int window, int x, int y, int level, uint32_t code) {
  (void)dc;
  PixelOfWindow(window, x, y, level, code, 0);
}

void DrawOverviewBlock(void* dc, int window, int x, int y, int level) {
  (void)dc;
  const EditViewSlot* s = GetEditSlot(window);
  if (!s) return;
  int k = Scale(s), bx = x - x % k, by = y - y % k;
  int cls = GetOverviewBlockClass(window, bx, by, s->cursorLevel);
  uint32_t pixel = ClassPixel(cls);
  if (IsBackgroundClass(cls)) {
    uint32_t picture = GetBackgroundPixelAt(bx, by);
    if (picture != OVERVIEW_TRANSPARENT) pixel = picture;
  }
  (void)level;
  WindowBuffer b;
  if (!LockWindowBuffer(window, &b)) return;
  PutPixel(&b, (bx - s->originX) / k, (by - s->originY) / k, pixel);
  UnlockWindowBuffer(&b, 1);
}

void DrawCellIfVisible(void* dc, int window, int x, int y, int level, uint32_t code) {
  const EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return;
  int k = Scale(s);
  int64_t right = (int64_t)s->originX + (int64_t)s->pixelWidth * k;
  int64_t bottom = (int64_t)s->originY + (int64_t)s->pixelHeight * k;
  if (x < s->originX || y < s->originY || x >= right || y >= bottom) return;
  if (k == 1)
    DrawOverviewPixel(dc, window, x, y, level, code);
  else
    DrawOverviewBlock(dc, window, x, y, level);
}

// ---- rectangles --------------------------------------------------------------------------------------
constexpr int OVERVIEW_ROW_COLUMNS = 2176;  // the row accumulator: one class per pixel column

// The cells of one block row at a scale above 1, for the pixel columns c1..c2 (at most 2176):
// the precedence winner of each column's cells, then the row's pixels.
static void PaintBlockRow(WindowBuffer* b, const EditViewSlot* s, int py, int c1, int c2,
                          int usedX1, int usedX2) {
  static uint8_t acc[OVERVIEW_ROW_COLUMNS];
  int k = Scale(s), level0 = s->cursorLevel == 0, hidden = !s->displayFlag;
  int n = c2 - c1 + 1;
  if (n > OVERVIEW_ROW_COLUMNS) n = OVERVIEW_ROW_COLUMNS;
  int bg = BackgroundClass(level0);
  for (int i = 0; i < n; i++) acc[i] = (uint8_t)bg;
  int xFrom = s->originX + c1 * k, xTo = s->originX + (c1 + n) * k - 1;
  if (xFrom < usedX1) xFrom = usedX1;
  if (xTo > usedX2) xTo = usedX2;
  int y0 = s->originY + py * k;
  for (int y = y0; y < y0 + k && y <= GRID_MAX_XY; y++) {
    for (int x = xFrom; x <= xTo;) {
      int at = x, level = s->cursorLevel;
      uint32_t code = NextCellInRow(&x, y, level);
      if (x != at + 1) continue;  // an absent block
      code = SeenCode(code, at, y, &level);
      int column = (at - s->originX) / k - c1;
      if (column < 0 || column >= n) continue;
      acc[column] = (uint8_t)PickOverviewClass(
          acc[column], CellClass(code, at, y, level, hidden, level0), level0);
    }
  }
  for (int i = 0; i < n; i++) {
    if (!IsBackgroundClass(acc[i])) {
      PutPixel(b, c1 + i, py, ClassPixel(acc[i]));
    } else {
      uint32_t picture = GetBackgroundPixelAt(s->originX + (c1 + i) * k, y0);
      if (picture != OVERVIEW_TRANSPARENT) PutPixel(b, c1 + i, py, picture);
    }
  }
}

void PaintOverviewRect(void* dc, int window, int x1, int y1, int x2, int y2) {
  (void)dc;
  const EditViewSlot* s = GetEditSlot(window);
  if (!s) return;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 >= s->pixelWidth) x2 = s->pixelWidth - 1;
  if (y2 >= s->pixelHeight) y2 = s->pixelHeight - 1;
  if (x1 > x2 || y1 > y2) return;
  WindowBuffer b;
  if (!LockWindowBuffer(window, &b)) return;
  int k = Scale(s), level = s->cursorLevel, level0 = level == 0;
  WindowBufferFillRect(&b, x1, y1, x2, y2, ClassPixel(BackgroundClass(level0)));
  const DocumentState& d = DocState;
  // grid lines (the major ones over the minor), then the marked block's frame
  if (d.simulationSwitch) {
    for (int pass = 0; pass < 2; pass++) {
      uint32_t sx = d.params[pass ? 2 : 4], sy = d.params[pass ? 3 : 5];
      uint32_t pixel = ClassPixel(pass ? CLASS_MAJOR : CLASS_MINOR), limit = 4u * (uint32_t)k;
      if (sx >= limit)
        for (int px = x1; px <= x2; px++)
          if (LineInBlock(s->originX + px * k, k, d.params[0], sx))
            for (int py = y1; py <= y2; py++) PutPixel(&b, px, py, pixel);
      if (sy >= limit)
        for (int py = y1; py <= y2; py++)
          if (LineInBlock(s->originY + py * k, k, d.params[1], sy))
            for (int px = x1; px <= x2; px++) PutPixel(&b, px, py, pixel);
    }
  }
  if (d.blockMarkMode) {
    int mx1, my1, l1, mx2, my2, l2;
    GetNormalizedMarkedBlock(&mx1, &my1, &l1, &mx2, &my2, &l2);
    if (level >= l1 && level <= l2) {
      for (int py = y1; py <= y2; py++)
        for (int px = x1; px <= x2; px++)
          if (FrameClassOfBlock(s->originX + px * k, s->originY + py * k, level, k) == CLASS_FRAME)
            PutPixel(&b, px, py, ClassPixel(CLASS_FRAME));
    }
  }
  // the cells, within the used area (and the background picture's cells when it is shown)
  int ux1, uy1, ul1, ux2, uy2, ul2;
  int empty = GetUsedArea(&ux1, &uy1, &ul1, &ux2, &uy2, &ul2, 0);
  const BackgroundImage& pic = Background;
  int picture = pic.pixels && DocState.backgroundShown && pic.cellsWide > 0 && pic.cellsHigh > 0;
  if (picture) {
    int px1 = pic.cellX, py1 = pic.cellY;
    int px2 = pic.cellX + pic.cellsWide - 1, py2 = pic.cellY + pic.cellsHigh - 1;
    if (empty) {
      ux1 = px1, uy1 = py1, ux2 = px2, uy2 = py2;
      empty = 0;
    } else {
      if (px1 < ux1) ux1 = px1;
      if (py1 < uy1) uy1 = py1;
      if (px2 > ux2) ux2 = px2;
      if (py2 > uy2) uy2 = py2;
    }
  }
  if (!empty) {
    if (k == 1) {
      int cx1 = s->originX + x1, cx2 = s->originX + x2;
      int cy1 = s->originY + y1, cy2 = s->originY + y2;
      if (cx1 < ux1) cx1 = ux1;
      if (cy1 < uy1) cy1 = uy1;
      if (cx2 > ux2) cx2 = ux2;
      if (cy2 > uy2) cy2 = uy2;
      if (cx2 > GRID_MAX_XY) cx2 = GRID_MAX_XY;
      if (cy2 > GRID_MAX_XY) cy2 = GRID_MAX_XY;
      for (int y = cy1; y <= cy2; y++) {
        for (int x = cx1; x <= cx2;) {
          int at = x, l = level;
          uint32_t code = NextCellInRow(&x, y, level);
          if (x != at + 1) {  // an absent block: its cells are empty
            if (picture)
              for (int e = at; e < x && e <= cx2; e++) OverviewPixel(&b, s, e, y, l, CELL_EMPTY, 0);
            continue;
          }
          code = SeenCode(code, at, y, &l);
          OverviewPixel(&b, s, at, y, l, code, 0);
        }
      }
    } else {
      // pixel rows and columns that hold used cells
      int py1 = y1, py2 = y2, c1 = x1, c2 = x2;
      int firstRow = (uy1 - s->originY) / k, lastRow = (uy2 - s->originY) / k;
      int firstCol = (ux1 - s->originX) / k, lastCol = (ux2 - s->originX) / k;
      if (uy1 < s->originY) firstRow = 0;
      if (ux1 < s->originX) firstCol = 0;
      if (py1 < firstRow) py1 = firstRow;
      if (py2 > lastRow) py2 = lastRow;
      if (c1 < firstCol) c1 = firstCol;
      if (c2 > lastCol) c2 = lastCol;
      if (uy2 >= s->originY && ux2 >= s->originX)
        for (int py = py1; py <= py2; py++)
          for (int from = c1; from <= c2; from += OVERVIEW_ROW_COLUMNS) {
            int to = from + OVERVIEW_ROW_COLUMNS - 1;
            PaintBlockRow(&b, s, py, from, to > c2 ? c2 : to, ux1, ux2);
          }
    }
  }
  UnlockWindowBuffer(&b, 1);
}

void PaintOverviewRange(void* dc, int window, int x1, int y1, int x2, int y2) {
  const EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return;
  int k = Scale(s);
  int busy = x2 - x1 + 1 > 50 / k && y2 - y1 + 1 > 50 / k;
  if (busy) SetCursorMode(42);
  PaintOverviewRect(dc ? dc : GetDrawingDC(window), window, x1, y1, x2, y2);
  if (busy) SetCursorMode(43);
}

// ---- the picture export --------------------------------------------------------------------------------
constexpr int EXPORT_SYMBOLS_HIDDEN = 4, EXPORT_TRAIN_AS_TRACK = 8;

int GetOverviewCellClass(uint32_t code, int x, int y) {
  int cls = GetOverviewColourClass(code, (GetPictureMode() & EXPORT_SYMBOLS_HIDDEN) != 0, 1);
  if (cls == CLASS_TRAIN && (GetPictureMode() & EXPORT_TRAIN_AS_TRACK))
    return TrackUnderTrainClass(x, y, 0);
  return cls;
}

// As an overview at the export scale would class the block on level 0: symbols shown unless the
// export hides them, no grid lines; the edit windows stay as they are.
int GetOverviewWindowCellClass(int x, int y) {
  int k = GetPictureScale();
  int hidden = (GetPictureMode() & EXPORT_SYMBOLS_HIDDEN) != 0;
  int trainAsTrack = (GetPictureMode() & EXPORT_TRAIN_AS_TRACK) != 0;
  int cls = BlockClass({k, 0, hidden, 0, trainAsTrack}, x, y);
  return cls == CLASS_SELECTED_TRAIN ? CLASS_TRAIN : cls;
}
