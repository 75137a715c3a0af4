// Track work on blocks: the conversion of track kinds in a box and at one cell, the pieces of
// a track line and the line itself, and the random scenery blocks.
#include "app/cursor.h"
#include "app/infobox.h"
#include "app/tick.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/random.h"
#include "elements/element_families.h"
#include "elements/element_services.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "views/block_frame.h"
#include "views/blocks.h"
#include "views/view_services.h"

// ---- track kinds ------------------------------------------------------------------------------------
// Below 4096, in 7168..8191 and in 8192..12287 bit 9 of a track code is a variant of the cell,
// not part of its kind.
static int InVariantRange(uint32_t code) { return code < 4096 || (code >= 7168 && code < 12288); }
static uint32_t KindOfCode(uint32_t code) {
  uint32_t k = code & ~0x1FFu;
  return InVariantRange(code) ? k & ~0x200u : k;
}

// The element stores whose state follows the symbol's state range when its kind changes.
static const int kStateFamilies[] = {FAM_HST, FAM_TP, FAM_RP, FAM_DWX, FAM_LFST, FAM_PRELL};

static void FitElementState(int x, int y, int level, uint32_t code) {
  for (int family : kStateFamilies) {
    const ElementFamily& f = ElementFamilies[family];
    int32_t range[2] = {0, 0};
    if (!f.classify || !f.classify(code, range) || !f.getState || !f.setState) continue;
    int state = f.getState(x, y, level);
    if (state < range[0] || state > range[1]) f.setState(x, y, level, (uint32_t)range[0]);
  }
}

static void FitSignalForm(int x, int y, int level, uint32_t code) {
  int32_t range[2] = {0, 0};
  if (!ClassifySignalSymbol(code, range)) return;
  SignalElement* e = FindSignalElementAt(x, y, level);
  if (e && ((int32_t)e->form < range[0] || (int32_t)e->form > range[1])) {
    e->form = (uint32_t)range[0];
    SetNetModified();
  }
}

// One cell by the conversion rule (kinds already without their low bits and variant bit):
// 1 when the cell was written.
static int ConvertCell(int x, int y, int level, uint32_t fromKind, uint32_t toKind, int mode) {
  const CellCode cell = GetCell(x, y, level);
  uint32_t code = cell, mark = 0;
  const int underTrain = IsTrainCellCode(cell);
  if (underTrain) {
    code = GetTrainCellCode(x, y, level, cell);
  } else if (code < 0x8000 && (code & CELL_MARK_BIT)) {
    mark = CELL_MARK_BIT;
    code &= ~(uint32_t)CELL_MARK_BIT;
  }
  if (code > 32767) return 0;
  if (InVariantRange(code)) {
    const int variant = (code & 0x200) != 0;
    if ((mode & 1) && variant) return 0;
    if ((mode & 2) && !variant) return 0;
  }
  if (KindOfCode(code) != fromKind) return 0;
  const uint32_t symbol = code & 0x1FF;
  uint32_t fresh = symbol | toKind;
  if (InVariantRange(fresh)) {
    if (mode & 4)
      fresh &= ~0x200u;
    else if (mode & 8)
      fresh |= 0x200u;
    else if (InVariantRange(code))
      fresh = (fresh & ~0x200u) | (code & 0x200u);
  }
  const int crossingRange = (code >= 7168 && code < 8192) || (fresh >= 7168 && fresh < 8192);
  if (crossingRange && ((symbol >= SYM_BUESIG_FIRST && symbol <= SYM_BUESIG_LAST) ||
                        symbol == 256 || (symbol >= 260 && symbol <= 263)))
    return 0;
  if (symbol >= SYM_SWITCH2_FIRST && symbol <= SYM_SWITCH2_LAST && fresh >= 4096) return 0;
  if (fresh == code) return 0;
  FitElementState(x, y, level, fresh);
  if (fresh >= 7168 && fresh < 8192) FitSignalForm(x, y, level, fresh);
  if (underTrain)
    SetTrainCellCode(x, y, level, (uint16_t)code, (uint16_t)fresh);
  else
    SetCell(x, y, level, fresh | mark);
  return 1;
}

int ConvertTrackKind(int x1, int y1, int l1, int x2, int y2, int l2, int fromKind, int toKind,
                     int mode) {
  if (fromKind < 0 || toKind < 0 || fromKind > 16383 || toKind > 16383) return 2;
  const uint32_t from = KindOfCode((uint32_t)fromKind), to = KindOfCode((uint32_t)toKind);
  BlockBox b = SortedBox(x1, y1, l1, x2, y2, l2);
  if (!BoxInGrid(b)) return 1;
  int converted = 0;
  for (int level = b.l1; level <= b.l2; level++)
    for (int y = b.y1; y <= b.y2; y++)
      for (int x = b.x1; x <= b.x2;) {
        const int end = (x | 63) < b.x2 ? (x | 63) : b.x2;
        if (GetCellAddress(x, y, level))
          for (int cx = x; cx <= end; cx++) converted += ConvertCell(cx, y, level, from, to, mode);
        x = end + 1;
      }
  if (!converted) return 1;
  SetNetModified();
  InvalidateViews(2);
  return 0;
}

// The kind one step on (direction 1) or back; -1 when the kind does not step. Where the step
// lands in a variant range, its bit 9 is the variant the cell gets.
static int SteppedKind(uint32_t k, int direction) {
  if (direction == 1) {
    if (k < 5632) return (int)k + 512;
    if (k < 6144) return (int)k + 1536;
    if (k < 12288) return (int)k + 512;
    if (k < 12800) return (int)k - 12288;
    return -1;
  }
  if (k < 512) return (int)k + 12288;
  if (k < 6144) return (int)k - 512;
  if (k < 7680) return (int)k - 1536;
  if (k < 12800) return (int)k - 512;
  return -1;
}

int StepCellTrackKind(int x, int y, int level, int direction) {
  const CellCode cell = GetCell(x, y, level);
  if (cell >= 50688 && cell <= CELL_BUILTIN_LAST) {
    if (!SetCell(x, y, level, cell ^ 1u)) return 1;
    RedrawCellArea(x, y, level);
    SetNetModified();
    return 0;
  }
  uint32_t code = cell;
  if (IsTrainCellCode(cell))
    code = GetTrainCellCode(x, y, level, cell);
  else if (code < 0x8000)
    code &= ~(uint32_t)CELL_MARK_BIT;
  if (code >= 16384) return 1;
  const uint32_t k = code & ~0x1FFu;
  int next = SteppedKind(k, direction);
  if (next < 0) return 1;
  // Landing in a variant range, the step's bit 9 clears or sets the cell's variant bit.
  int mode = 0;
  if (InVariantRange((uint32_t)next)) mode = next & 0x200 ? 8 : 4;
  if (!ConvertCell(x, y, level, KindOfCode(code), KindOfCode((uint32_t)next), mode)) return 1;
  SetNetModified();
  RedrawCellArea(x, y, level);
  return 0;
}

// ---- track pieces ---------------------------------------------------------------------------------
static const uint16_t kPieceTable[80] = {
    0,  1,  2,  3,  30, 28, 31, 29, 26, 24, 27, 25, 65535, 65535, 65535, 65535,  // row 0
    10, 11, 64, 65, 10, 64, 65, 10, 66, 64, 65, 67, 65535, 65535, 65535, 65535,  // row 16
    0,  2,  72, 73, 0,  72, 73, 0,  2,  72, 73, 2,  78,    79,    65535, 65535,  // row 32
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  4,     5,     2,     3,      // row 48
    0,  2,  10, 11, 0,  10, 11, 0,  12, 4,  5,  13, 65535, 65535, 65535, 65535,  // row 64
};

// Base code and table row of a piece kind; 0 for a kind without pieces.
static int PieceBase(int kind, int* row) {
  static const uint16_t kRow0[] = {4096, 4608, 5120, 5632, 512, 1536, 2560, 3584};
  static const uint16_t kRow0High[] = {7680, 8704, 9728, 10752, 11776, 12288};
  static const uint16_t kBuiltIn[] = {49408, 49664, 49920, 50176};
  *row = 0;
  if (kind >= 1 && kind <= 8) return kRow0[kind - 1];
  if (kind >= 20 && kind <= 25) return kRow0High[kind - 20];
  if (kind >= 9 && kind <= 12) return *row = 16, kBuiltIn[kind - 9];
  if (kind >= 13 && kind <= 16) return *row = 32, kBuiltIn[kind - 13];
  if (kind == 17) return *row = 64, 55040;
  if (kind == 18) return *row = 48, 50688;
  return 0;
}

static int IsEmptyCode(uint32_t code) { return code >= CELL_EMPTY && code <= CELL_SEE_THROUGH_2; }

// A cell that holds an element: a depot cell owned by a depot or a symbol of an element kind.
static int IsElementCell(int x, int y, int level, uint32_t code) {
  int family = FindElementFamily(code);
  if (family < 0) return 0;
  if (family == FAM_DEP) return FindDepotAt(x, y, level, nullptr) > 0;
  return 1;
}

int PlaceTrackPiece(int kind, int x, int y, int level, int piece) {
  if (!GridPositionValid(x, y, level) || piece < 0 || piece > 15) return 1;
  const CellCode cell = GetCell(x, y, level);
  if (kind == 19) {
    if (cell == CELL_EMPTY) return 0;
    if ((cell >= 16384 && cell <= 49151) || IsElementCell(x, y, level, cell)) return 1;
    ClearCell(x, y, level);
    SetNetModified();
    return 0;
  }
  int row;
  const int base = PieceBase(kind, &row);
  if (!base) return 1;
  const int replaceable = (kind == 18 || kind == 20) && cell >= 50688 && cell <= 50943;
  if (!IsEmptyCode(cell) && !replaceable) return 1;
  const uint16_t add = kPieceTable[row + piece];
  if (add == 65535) return 0;
  return SetCellSymbolAt(x, y, level, 0, (uint32_t)(base + add)) ? 0 : 2;
}

int TrackLineKindOfChoice(int choice) {
  static const uint8_t kKinds[25] = {1,  2,  3,  4,  5,  6,  7,  8,  21, 22, 23, 24, 9,
                                     10, 11, 12, 13, 14, 15, 16, 25, 17, 20, 18, 19};
  return choice >= 1 && choice <= 25 ? kKinds[choice - 1] : 0;
}

// ---- track line -------------------------------------------------------------------------------------
// The pieces of a line's direction.
struct LinePieces {
  int straight, diagonal, bendIn, bendOut, corner1, corner2;
};

struct LineWalk {
  int vertical, kind, width, level;
  int towardsLower;  // the short axis runs to lower coordinates
  int refused, noMemory;
};

// One piece at (long, short) coordinates of the line.
static void LinePiece(LineWalk* w, int along, int across, int piece) {
  int x = w->vertical ? across : along, y = w->vertical ? along : across;
  int r = PlaceTrackPiece(w->kind, x, y, w->level, piece);
  if (r == 1) w->refused = 1;
  if (r == 2) w->noMemory = 1;
}

// `width` pieces side by side at a cell of the long axis, towards lower short coordinates.
static void LineColumn(LineWalk* w, int along, int across, int piece) {
  for (int i = 0; i < w->width; i++) LinePiece(w, along, across - i, piece);
}

int BuildTrackLine(int x1, int y1, int x2, int y2, int level, int width, int kind) {
  const int quiet = (kind & 0x8000) != 0;
  kind &= 0x7FFF;
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
  if (!dx && !dy) return 2;
  LineWalk w = {};
  w.vertical = dy > dx;
  w.kind = kind;
  w.width = width;
  w.level = level;
  // Order the ends along the long axis.
  if (w.vertical ? y1 > y2 : x1 > x2) {
    int t = x1;
    x1 = x2, x2 = t;
    t = y1;
    y1 = y2, y2 = t;
  }
  LinePieces p;
  if (w.vertical)
    p = x2 <= x1 ? LinePieces{1, 3, 11, 10, 15, 13} : LinePieces{1, 2, 8, 9, 14, 12};
  else
    p = y2 <= y1 ? LinePieces{0, 3, 7, 6, 15, 13} : LinePieces{0, 2, 5, 4, 12, 14};
  const int a1 = w.vertical ? y1 : x1, a2 = w.vertical ? y2 : x2;
  const int s1 = w.vertical ? x1 : y1, s2 = w.vertical ? x2 : y2;
  const int longDiff = a2 - a1, shortDiff = s2 > s1 ? s2 - s1 : s1 - s2;
  const int shortStep = s2 < s1 ? -1 : 1;
  w.towardsLower = s2 <= s1;
  BlockWork work = {};
  if (!quiet) {
    work.boxOpen = OpenInfoBox(GetLangText(LANG_ID(3100)), u" ", 8, 1) >= 0;
    SetCursorMode(CURSOR_BUSY_BEGIN);
  }
  LineColumn(&w, a1, s1, p.straight);
  int error = 0, across = s1, straight = 1, aborted = 0;
  const int cells = longDiff + 1;
  int shownPercent = -1;
  for (int i = 1; i + 1 < cells && !aborted; i++) {
    if (work.boxOpen && cells > 2) {
      int percent = (int)((int64_t)i * 100 / (cells - 1));
      if (percent != shownPercent) {
        shownPercent = percent;
        char16_t text[16];
        FormatCopyLine(text, 16, "%3u%%", (unsigned)percent);
        SetInfoBoxText(text);
      }
      if (IsInfoBoxAbortPressed()) aborted = 1;
    }
    const int along = a1 + i, previous = across;
    error -= shortDiff;
    int changed = 0;
    if (error < 0) {
      error += longDiff - 1;
      across += shortStep;
      changed = 1;
    }
    if (changed) {
      LineColumn(&w, along, previous, straight ? p.bendIn : p.diagonal);
      if (kind > 4) {
        if (w.towardsLower) {
          LinePiece(&w, along, previous - w.width, p.corner1);
          LinePiece(&w, along + 1, previous, p.corner2);
        } else {
          LinePiece(&w, along, previous + 1, p.corner1);
          LinePiece(&w, along + 1, previous - w.width + 1, p.corner2);
        }
      }
    } else {
      LineColumn(&w, along, previous, straight ? p.straight : p.bendOut);
    }
    straight = !changed;
  }
  if (!aborted && cells >= 2) LineColumn(&w, a2, across, straight ? p.straight : p.bendOut);
  // A quiet line is one of many (a drawing script): its caller recomputes the used area once at
  // the end instead of after every line.
  if (!quiet) UpdateUsedArea(0, 0, 0, 0);
  if (!quiet) {
    SetCursorMode(CURSOR_BUSY_END);
    if (work.boxOpen) CloseInfoBox();
    if (AnimationSwitch) {
      SetAnimationSwitch(0);
      SetAnimationSwitch(1);
    }
    InvalidateViews(2);
  }
  if (w.noMemory) return 3;
  return w.refused || aborted ? 1 : 0;
}

// ---- random scenery blocks ----------------------------------------------------------------------------
static int Draw(int n) { return n > 0 ? RuntimeRand() % n : 0; }

// The symbol of a family (0 the first count .. 4 the fifth).
static uint32_t RandomSceneryCode(int family) {
  switch (family) {
    case 4:
      for (;;) {
        int r = Draw(192);
        uint32_t code = r < 102 ? 53504u + (uint32_t)r : 53658u + (uint32_t)r;
        if (code != 53514 && code != 53515 && !(code >= 53588 && code <= 53591)) return code;
      }
    case 3: return 54016u + (uint32_t)Draw(162);
    case 2: {
      int r = Draw(380);
      return r < 146 ? 54272u + (uint32_t)r : r < 332 ? 54382u + (uint32_t)r : 54452u + (uint32_t)r;
    }
    case 1: {
      int r = Draw(180);
      return r < 110 ? 51968u + (uint32_t)r : 52114u + (uint32_t)r;
    }
    default: return 51200u + (uint32_t)Draw(144);
  }
}

// Fills one block (corners inclusive, level 0): 0, 1 a symbol could not be written.
static int FillSceneryBlock(int x1, int y1, int x2, int y2, const int counts[5]) {
  const int w = x2 - x1, h = y2 - y1;
  int left[5];
  for (int i = 0; i < 5; i++) left[i] = counts[i] > 0 ? counts[i] : 0;
  int family = 4;
  for (;;) {
    while (family >= 0 && left[family] == 0) family--;
    if (family < 0) return 0;
    int x = -1, y = -1;
    for (int tries = 0; tries < 10; tries++) {
      int r = Draw(h + 1);
      int m = r < 7 ? 6 - r : r > h - 5 ? r - h + 5 : 0;
      int cx = x1 + m / 2 + Draw(w + 1 - m), cy = y1 + r;
      if (IsEmptyCode(GetCell(cx, cy, 0))) {
        x = cx, y = cy;
        break;
      }
    }
    for (int cy = y1; cy <= y2 && x < 0; cy++)
      for (int cx = x1; cx <= x2 && x < 0; cx++)
        if (IsEmptyCode(GetCell(cx, cy, 0))) x = cx, y = cy;
    if (x < 0) return 0;  // the block is full
    if (!SetCellSymbolAt(x, y, 0, 0, RandomSceneryCode(family))) return 1;
    left[family]--;
  }
}

// Where a block starts on one axis of the area: at random, kept inside one 64-cell block.
static int PlaceOnAxis(int lo, int hi, int size) {
  int v = lo + Draw(hi - lo - size + 1);
  if (v / 64 != (v + size) / 64) {
    v -= (v + size) % 64;
    if (v < lo) v += 64;
    if (v + size > hi) v = lo;
  }
  return v;
}

int PlaceRandomBlocks(int x1, int y1, int x2, int y2, int number, int width, int height,
                      const int counts[5]) {
  auto clampXY = [](int v) { return v < 0 ? 0 : v > GRID_MAX_XY ? GRID_MAX_XY : v; };
  x1 = clampXY(x1), y1 = clampXY(y1), x2 = clampXY(x2), y2 = clampXY(y2);
  if (x1 > x2) {
    int t = x1;
    x1 = x2, x2 = t;
  }
  if (y1 > y2) {
    int t = y1;
    y1 = y2, y2 = t;
  }
  if (width < 15 || width > 30 || height < 15 || height > 30 || x2 - x1 < width || y2 - y1 < height)
    return 3;
  BlockWork work;
  BeginBlockWork(&work, LANG_ID(3120));
  int result = 0;
  for (int i = 0; i < number && !result; i++) {
    if (work.boxOpen) {
      char16_t text[80];
      CopyStringLimited(text, GetLangText(LANG_ID(3121)), 60);
      int n = StringLength(text);
      FormatCopyLine(text + n, 80 - n, " %u", (unsigned)(i + 1));
      SetInfoBoxText(text);
    }
    int bx = PlaceOnAxis(x1, x2, width), by = PlaceOnAxis(y1, y2, height);
    result = FillSceneryBlock(bx, by, bx + width - 1, by + height - 1, counts);
  }
  CloseBlockWork(&work);
  UpdateUsedArea(0, 0, 0, 0);
  InvalidateViews(2);
  return result;
}
