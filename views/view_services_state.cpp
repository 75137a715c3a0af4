// The construction settings that the option file and the construction dialogs set (kept and
// checked here), the block marking with its frame redraw, the saved positions with their block
// hooks, and the cell-to-pixel conversion of the edit windows; the marked block, the saved
// positions and the construction origin live in the document state of the general section.
#include "views/view_services.h"
#include "app/editwnd.h"
#include "core/misc.h"
#include "model/general_section.h"
#include "model/grid.h"

// ---- construction settings -------------------------------------------------------------------
static ConstructionSettings Construction = {1, 1,     1,    {10, 10, 10, 10, 10}, 1, 10, 20, 20, 0,
                                            0, 32767, 32767};
// The defaults that SetStrUmbSettings falls back to on a reset or on a rejected range.
static int StrUmbFrom = 0, StrUmbTo = 1, StrUmbMode = 1;

void GetConstructionSettings(ConstructionSettings* out) {
  if (out) *out = Construction;
}

static int InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
static int ClampTo(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Fields are checked and stored one at a time in this order, so on a return of 1 the fields before
// the rejected one already hold the new values and the rest keep their old ones; 0 means every
// field was taken.
int SetConstructionSettings(const ConstructionSettings* in) {
  if (!in) return 1;
  if (!InRange(in->lineWidth, 1, 9)) return 1;
  Construction.lineWidth = in->lineWidth;
  if (!InRange(in->lineKind, 1, 25)) return 1;
  Construction.lineKind = in->lineKind;
  if (!InRange(in->continueFlag, 0, 1)) return 1;
  Construction.continueFlag = in->continueFlag;
  for (int i = 0; i < 5; i++) {
    if (!InRange(in->counts[i], 0, 64)) return 1;
    Construction.counts[i] = in->counts[i];
  }
  if (!InRange(in->areaChoice, 1, 10)) return 1;
  Construction.areaChoice = in->areaChoice;
  if (!InRange(in->blockNumber, 1, 5000)) return 1;
  Construction.blockNumber = in->blockNumber;
  if (!InRange(in->blockWidth, 15, 30)) return 1;
  Construction.blockWidth = in->blockWidth;
  if (!InRange(in->blockHeight, 15, 30)) return 1;
  Construction.blockHeight = in->blockHeight;
  // The four area values are stored only together, after this single check: each corner must lie
  // within 0..32768 and the area must have positive width and height, e.g. 5,5 to 5,10 fails
  // because x1 equals x2.
  if (in->areaX1 < 0 || in->areaY1 < 0 || in->areaX2 > 32768 || in->areaY2 > 32768 ||
      in->areaX1 >= in->areaX2 || in->areaY1 >= in->areaY2)
    return 1;
  Construction.areaX1 = in->areaX1;
  Construction.areaY1 = in->areaY1;
  Construction.areaX2 = in->areaX2;
  Construction.areaY2 = in->areaY2;
  return 0;
}

void GetStrUmbSettings(int* from, int* to, int* mode) {
  if (from) *from = StrUmbFrom;
  if (to) *to = StrUmbTo;
  if (mode) *mode = StrUmbMode;
}

// A mode of -1 or a from/to outside 0..13 resets all three values to the defaults; the reset
// returns 0 only for a requested reset (-1 with valid from/to), e.g. (3, 20, 2) resets and returns
// 1. Other mode values are stored unchecked.
int SetStrUmbSettings(int from, int to, int mode) {
  if (mode == -1 || !InRange(from, 0, 13) || !InRange(to, 0, 13)) {
    StrUmbFrom = 0;
    StrUmbTo = 1;
    StrUmbMode = 1;
    return mode == -1 && InRange(from, 0, 13) && InRange(to, 0, 13) ? 0 : 1;
  }
  StrUmbFrom = from;
  StrUmbTo = to;
  StrUmbMode = mode;
  return 0;
}

// X comes back as the return value and Y through the optional pointer.
int GetConstructionOrigin(int* y) {
  if (y) *y = DocState.constructionY;
  return DocState.constructionX;
}

void SetConstructionOrigin(int x, int y) {
  DocState.constructionX = x;
  DocState.constructionY = y;
}

// ---- block marking (the marked block is part of the document state) -------------------------
static int MarkLevelMode = 0;

// The frame of the marked block in the cells it touches (sides: 1 top, 2 bottom, 4 left, 8
// right), on every marked level; cells past 32767 are not drawn.
static void RedrawAt(int x, int y, int level, uint32_t mask) {
  // Only the upper limit is checked here; negative coordinates are passed on to DrawCell.
  if (x <= GRID_MAX_XY && y <= GRID_MAX_XY) DrawCell(x, y, level, mask);
}

// Uses the normalized block, so x1 <= x2 and y1 <= y2. For each side bit it redraws the cells
// along that edge, and for the bottom and right sides also the row or column just past the block,
// since the frame reaches into those cells.
static void RedrawEdgesOnLevels(int sides, int l1, int l2) {
  int x1, y1, x2, y2;
  GetNormalizedMarkedBlock(&x1, &y1, nullptr, &x2, &y2, nullptr);
  for (int level = l1; level <= l2; level++) {
    if (sides & 1) {
      for (int x = x1; x <= x2; x++) RedrawAt(x, y1, level, 11);
      RedrawAt(x2 + 1, y1, level, 3);
    }
    if (sides & 2) {
      for (int x = x1; x <= x2; x++) RedrawAt(x, y2, level, 8);
      for (int x = x1; x <= x2 + 1; x++) RedrawAt(x, y2 + 1, level, 3);
    }
    if (sides & 4) {
      for (int y = y1; y <= y2; y++) RedrawAt(x1, y, level, 11);
      RedrawAt(x1, y2 + 1, level, 3);
    }
    if (sides & 8) {
      for (int y = y1; y <= y2; y++) RedrawAt(x2, y, level, 8);
      for (int y = y1; y <= y2 + 1; y++) RedrawAt(x2 + 1, y, level, 3);
    }
  }
}

// The levels drawn on follow the current MarkLevelMode, because they come from
// GetNormalizedMarkedBlock.
void RedrawMarkedBlockEdges(int sides) {
  int l1, l2;
  GetNormalizedMarkedBlock(nullptr, nullptr, &l1, nullptr, nullptr, &l2);
  RedrawEdgesOnLevels(sides, l1, l2);
}

void ReshowBlockMarking(int oldLevel) {
  // The whole frame is redrawn on the old level first, then on the current levels.
  if (GridPositionValid(0, 0, oldLevel)) RedrawEdgesOnLevels(15, oldLevel, oldLevel);
  RedrawMarkedBlockEdges(15);
}

// Modes 0 and 4 switch marking off, 1, 5 and 6 switch it on, and 2 toggles it; any other value
// keeps the current state. The state is stored as 6 or 0. Only modes 0 to 2 redraw the status
// indicators and the frame, and only when the state changes. Modes 4 and 5 change the flag
// silently, so SetMarkedBlock and SetMarkLevelMode can redraw just the edges they need.
int SetBlockMarkMode(int mode) {
  int was = DocState.blockMarkMode ? 1 : 0, on = was;
  if (mode == 0 || mode == 4)
    on = 0;
  else if (mode == 1 || mode == 5 || mode == 6)
    on = 1;
  else if (mode == 2)
    on = !was;
  DocState.blockMarkMode = on ? 6 : 0;
  if (on != was && mode >= 0 && mode <= 2) {  // the frame comes or goes
    DrawStatusIndicators(nullptr);
    RedrawMarkedBlockEdges(15);
  }
  return on;
}

// The edges a change of the block redraws: all four when a level changes; else for each changed
// coordinate the two edges across it and the sides where that corner was and is now.
static int ChangedEdges(const DocumentState& d, int x1, int y1, int l1, int x2, int y2, int l2) {
  // Example: the block runs from markX1=2 to markX2=8 and x1 becomes 5. The old and new left edges
  // are both x1, so sides = 1|2|4 (top, bottom, left). If x1 becomes 10 instead, it is now the
  // right edge, so 8 is added and sides = 15.
  if (l1 != d.markLevel || l2 != d.markLevel2) return 15;
  const int oldLeft = d.markX1 < d.markX2 ? d.markX1 : d.markX2;
  const int newLeft = x1 < x2 ? x1 : x2;
  const int oldTop = d.markY1 < d.markY2 ? d.markY1 : d.markY2;
  const int newTop = y1 < y2 ? y1 : y2;
  int sides = 0;
  if (x1 != d.markX1) sides |= 1 | 2 | (d.markX1 == oldLeft ? 4 : 8) | (x1 == newLeft ? 4 : 8);
  if (x2 != d.markX2) sides |= 1 | 2 | (d.markX2 == oldLeft ? 4 : 8) | (x2 == newLeft ? 4 : 8);
  if (y1 != d.markY1) sides |= 4 | 8 | (d.markY1 == oldTop ? 1 : 2) | (y1 == newTop ? 1 : 2);
  if (y2 != d.markY2) sides |= 4 | 8 | (d.markY2 == oldTop ? 1 : 2) | (y2 == newTop ? 1 : 2);
  return sides;
}

int SetMarkedBlock(int x1, int y1, int level1, int x2, int y2, int level2, int redraw) {
  DocumentState& d = DocState;
  // An unchanged block returns 1. With redraw set it still makes sure marking is on.
  if (d.markX1 == x1 && d.markY1 == y1 && d.markX2 == x2 && d.markY2 == y2 &&
      d.markLevel == level1 && d.markLevel2 == level2) {
    if (redraw) SetBlockMarkMode(1);
    return 1;
  }
  if (!GridPositionValid(x1, y1, level1) || !GridPositionValid(x2, y2, level2)) return 2;
  int marking = d.blockMarkMode != 0;
  // This must run before the mark fields change, because ChangedEdges compares the new corners
  // with the stored ones.
  int sides = ChangedEdges(d, x1, y1, level1, x2, y2, level2);
  // The old frame is erased with marking switched off (mode 4) while DocState still holds the old
  // corners. After storing, it is drawn again with mode 5. If marking was off, mode 1 switches it
  // on and redraws the whole frame.
  if (redraw && marking) {  // the old frame goes
    SetBlockMarkMode(4);
    RedrawMarkedBlockEdges(sides);
  }
  d.markX1 = x1;
  d.markY1 = y1;
  d.markX2 = x2;
  d.markY2 = y2;
  d.markLevel = level1;
  d.markLevel2 = level2;
  if (redraw && marking) {  // the new frame
    SetBlockMarkMode(5);
    RedrawMarkedBlockEdges(sides);
  } else if (redraw) {
    SetBlockMarkMode(1);
  }
  return 0;
}

void GetMarkedBlock(int* x1, int* y1, int* level1, int* x2, int* y2, int* level2) {
  const DocumentState& d = DocState;
  if (x1) *x1 = d.markX1;
  if (y1) *y1 = d.markY1;
  if (level1) *level1 = d.markLevel;
  if (x2) *x2 = d.markX2;
  if (y2) *y2 = d.markY2;
  if (level2) *level2 = d.markLevel2;
}

// Corners come back ordered low to high. Levels depend on MarkLevelMode: mode 1 always gives
// -4..0. Mode 0 gives the cursor level of the active edit view, or markLevel when that view has no
// window. Mode 2 gives the two stored levels ordered.
int GetNormalizedMarkedBlock(int* x1, int* y1, int* level1, int* x2, int* y2, int* level2) {
  const DocumentState& d = DocState;
  int lowLevel = d.markLevel < d.markLevel2 ? d.markLevel : d.markLevel2;
  int highLevel = d.markLevel < d.markLevel2 ? d.markLevel2 : d.markLevel;
  if (MarkLevelMode == 1) {
    lowLevel = -4;
    highLevel = 0;
  } else if (MarkLevelMode == 0) {
    const EditViewSlot* s = GetEditSlot(EditViews.active);
    lowLevel = highLevel = s && s->window ? s->cursorLevel : d.markLevel;
  }
  if (x1) *x1 = d.markX1 < d.markX2 ? d.markX1 : d.markX2;
  if (y1) *y1 = d.markY1 < d.markY2 ? d.markY1 : d.markY2;
  if (level1) *level1 = lowLevel;
  if (x2) *x2 = d.markX1 < d.markX2 ? d.markX2 : d.markX1;
  if (y2) *y2 = d.markY1 < d.markY2 ? d.markY2 : d.markY1;
  if (level2) *level2 = highLevel;
  return MarkLevelMode;
}

int SetMarkLevelMode(int mode, int redraw) {
  // Returns 2 for an unknown mode and 1 when nothing changes. Otherwise the frame is erased on the
  // levels of the old mode and drawn on those of the new one.
  if (mode < 0 || mode > 2) return 2;
  if (mode == MarkLevelMode) return 1;
  int marking = redraw && DocState.blockMarkMode;
  if (marking) {
    SetBlockMarkMode(4);
    RedrawMarkedBlockEdges(15);
  }
  MarkLevelMode = mode;
  if (marking) {
    SetBlockMarkMode(5);
    RedrawMarkedBlockEdges(15);
  }
  return 0;
}

int GetMarkLevelMode() { return MarkLevelMode; }

// ---- saved positions (part of the document state) ---------------------------------------------
int GetSavedPosition(int index, int* x, int* y, int* level, char16_t* name, uint32_t* alarm) {
  // An index out of range returns 1 and leaves every output untouched. A non-null name buffer
  // receives the stored name through CopyString.
  if (index < 0 || index >= SAVED_POSITION_COUNT) return 1;
  const SavedPosition& e = DocState.saved[index];
  if (x) *x = e.x;
  if (y) *y = e.y;
  if (level) *level = e.level;
  if (name) CopyString(name, e.name);
  if (alarm) *alarm = e.alarm;
  return 0;
}

int SetSavedPosition(int index, int x, int y, int level, const char16_t* name, uint32_t alarm) {
  if (index < 0 || index >= SAVED_POSITION_COUNT) return 1;
  SavedPosition& e = DocState.saved[index];
  e.x = x;
  e.y = y;
  e.level = level;
  e.alarm = alarm;
  // A null name, or one longer than SAVED_POSITION_NAME, keeps the old name, while the position
  // and alarm are still replaced.
  if (name && StringLength(name) <= SAVED_POSITION_NAME) CopyString(e.name, name);
  return 0;
}

// Only positions inside the box move. Each coordinate is clamped to 0..GRID_MAX_XY and the level
// to GRID_LEVEL_BOTTOM..0, so positions shifted past a border pile up on it.
void MoveSavedPositions(int x1, int y1, int l1, int x2, int y2, int l2, int dx, int dy,
                        int dlevel) {
  for (SavedPosition& e : DocState.saved) {
    if (!PointInBox(e.x, e.y, e.level, x1, y1, l1, x2, y2, l2)) continue;
    e.x = ClampTo(e.x + dx, 0, GRID_MAX_XY);
    e.y = ClampTo(e.y + dy, 0, GRID_MAX_XY);
    e.level = ClampTo(e.level + dlevel, GRID_LEVEL_BOTTOM, 0);
  }
}

// Positions inside the box are scaled about (x1, y1), x by a/b and y by c/d; levels are unchanged.
// The 64-bit product avoids overflow and the division truncates, e.g. x1=10, e.x=16, a=3, b=2
// gives 10 + 6*3/2 = 19. A divisor below 1 leaves every position as it was.
void ScaleSavedPositions(int x1, int y1, int l1, int x2, int y2, int l2, int a, int b, int c,
                         int d) {
  if (b < 1 || d < 1) return;
  for (SavedPosition& e : DocState.saved) {
    if (!PointInBox(e.x, e.y, e.level, x1, y1, l1, x2, y2, l2)) continue;
    e.x = ClampTo((int)(x1 + (int64_t)(e.x - x1) * a / b), 0, GRID_MAX_XY);
    e.y = ClampTo((int)(y1 + (int64_t)(e.y - y1) * c / d), 0, GRID_MAX_XY);
  }
}

// The window pixel of a cell's top-left corner in edit window `window` (a coordinate of -1 stays
// -1; both become -1 when the window does not exist).
void CellToWindowPixel(int window, int point[2]) {
  const EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) {
    point[0] = point[1] = -1;
    return;
  }
  // A zoom of 0 or less is treated as 1. Each axis is converted on its own and clamped to the int
  // range. Example in symbol view on x: zoom 2, origin 100, fine 4, cell 103 gives d=3 and
  // (3*32+4)*2 = 200. Diagram view divides by zoom instead, and other views only divide the cell
  // offset.
  const int zoom = s->zoom > 0 ? s->zoom : 1;
  const int32_t origin[2] = {s->originX, s->originY}, fine[2] = {s->fineX, s->fineY};
  for (int i = 0; i < 2; i++) {
    if (point[i] == -1) continue;
    int64_t d = (int64_t)point[i] - origin[i], p;
    if (s->viewMode == VIEW_SYMBOLS)
      p = (d * (i ? 16 : 32) + fine[i]) * zoom;
    else if (s->viewMode == VIEW_DIAGRAM)
      p = (d * 16 + fine[i]) / zoom;
    else
      p = d / zoom;
    point[i] = (int)(p < INT32_MIN ? INT32_MIN : p > INT32_MAX ? INT32_MAX : p);
  }
}
