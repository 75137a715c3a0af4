// Where an edit window has been: the per-window history of cursor places with back and forward,
// the level keys, the stored position and the Home key's centring on the cursor.
#include "app/editwnd.h"
#include "core/misc.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/block_commands.h"
#include "views/view_services.h"

// Set while going back or forward: the moves that replay the history record nothing.
static int HistoryReplaying = 0;

constexpr int HISTORY_ENTRY_BYTES = 12;
constexpr int HISTORY_CAPACITY = EDIT_HISTORY_BYTES / HISTORY_ENTRY_BYTES;

static int32_t* HistoryEntry(EditViewSlot* s, int index) {
  return (int32_t*)(s->history + (size_t)index * HISTORY_ENTRY_BYTES);
}

// The slot of a window 0..5 that has a history block, with its counts brought into range.
static EditViewSlot* HistorySlot(int window) {
  if (window < 0 || window >= EDIT_SLOTS) return nullptr;
  EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->history) return nullptr;
  if (s->historyTop < 0 || s->historyTop > HISTORY_CAPACITY) s->historyTop = 0;
  if (s->historyFill < 0 || s->historyFill > s->historyTop) s->historyFill = s->historyTop;
  return s;
}

void PushPositionHistory(int window) {
  if (HistoryReplaying) return;
  EditViewSlot* s = HistorySlot(window);
  if (!s) return;
  int fill = s->historyFill;
  if (fill >= 1) {
    // two moves from one place record it once
    const int32_t* last = HistoryEntry(s, fill - 1);
    if (last[0] == s->cursorX && last[1] == s->cursorY && last[2] == s->cursorLevel) return;
  }
  if (fill >= HISTORY_CAPACITY) {
    MoveMem(s->history, s->history + HISTORY_ENTRY_BYTES,
            (size_t)(HISTORY_CAPACITY - 1) * HISTORY_ENTRY_BYTES);
    fill = HISTORY_CAPACITY - 1;
  }
  int32_t* e = HistoryEntry(s, fill);
  e[0] = s->cursorX;
  e[1] = s->cursorY;
  e[2] = s->cursorLevel;
  s->historyFill = s->historyTop = fill + 1;  // what lay ahead is gone
}

int CanGoBackInHistory(int window) {
  EditViewSlot* s = HistorySlot(window);
  return s && s->window && s->historyFill > 0;
}

int CanGoForwardInHistory(int window) {
  EditViewSlot* s = HistorySlot(window);
  return s && s->window && s->historyFill < s->historyTop;
}

// Moves the window to a place taken from its history: a neighbouring cell on the same level by
// one single step (the view follows as the arrow keys make it), anything else as a jump.
static void MoveToHistoryPlace(int window, EditViewSlot* s, int x, int y, int level) {
  HistoryReplaying = 1;
  int dx = x - s->cursorX, dy = y - s->cursorY;
  int neighbour = (dy == 0 && (dx == 1 || dx == -1)) || (dx == 0 && (dy == 1 || dy == -1));
  if (level == s->cursorLevel && s->viewMode != VIEW_OVERVIEW && neighbour) {
    if (dx > 0) ScrollViewRight(window);
    if (dx < 0) ScrollViewLeft(window);
    if (dy > 0) ScrollViewDown(window);
    if (dy < 0) ScrollViewUp(window);
  } else {
    ScrollCellIntoView(window, x, y, level);
  }
  HistoryReplaying = 0;
}

// Takes the entry at index and leaves the current cursor in its place.
static void SwapWithCursor(EditViewSlot* s, int index, int32_t* x, int32_t* y, int32_t* level) {
  int32_t* e = HistoryEntry(s, index);
  *x = e[0];
  *y = e[1];
  *level = e[2];
  e[0] = s->cursorX;
  e[1] = s->cursorY;
  e[2] = s->cursorLevel;
}

// Back and forward act on the active window; without one they do nothing.
void GoBackInHistory() {
  int window = EditViews.active;
  EditViewSlot* s = HistorySlot(window);
  if (!s || !s->window || s->historyFill <= 0) return;
  int32_t x, y, level;
  s->historyFill--;
  SwapWithCursor(s, s->historyFill, &x, &y, &level);
  MoveToHistoryPlace(window, s, x, y, level);
}

void GoForwardInHistory() {
  int window = EditViews.active;
  EditViewSlot* s = HistorySlot(window);
  if (!s || !s->window || s->historyFill >= s->historyTop) return;
  int32_t x, y, level;
  SwapWithCursor(s, s->historyFill, &x, &y, &level);
  s->historyFill++;
  MoveToHistoryPlace(window, s, x, y, level);
}

void ResetPositionHistory() {
  EditViewSlot* s = HistorySlot(EditViews.active);
  if (s) s->historyFill = s->historyTop = 0;
}

// ---- levels -------------------------------------------------------------------------------------
// One level up (step 1) or down (-1): 1 when the window is already at the end and nothing
// changes.
static int StepLevel(int window, int step) {
  EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return 1;
  int level = s->cursorLevel + step;
  if (level > GRID_LEVEL_TOP || level < GRID_LEVEL_BOTTOM) return 1;
  PushPositionHistory(window);
  const int oldLevel = s->cursorLevel;
  s->cursorLevel = level;
  if (window == EditViews.active) DrawCursorPosition(nullptr);
  SetEditScrollToCursor(window);
  UpdateAnimationsInView(window, -1, 0, 0, 0);
  InvalidateWindowRect(window, 0, 0, s->pixelWidth - 1, s->pixelHeight - 1);
  if (window == EditViews.active && DocState.blockMarkMode && GetMarkLevelMode() == 0)
    ReshowBlockMarking(oldLevel);
  return 0;
}

int LevelUp(int window) { return StepLevel(window, 1); }
int LevelDown(int window) { return StepLevel(window, -1); }

void GoToStoredPosition(int window) {
  EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return;
  const DocumentState& d = DocState;
  if (s->cursorX == d.homeX && s->cursorY == d.homeY && s->cursorLevel == d.homeLevel) return;
  ScrollCellIntoView(window, d.homeX, d.homeY, d.homeLevel);
}

// ---- the Home key -------------------------------------------------------------------------------
// The origin that puts p in the middle of `visible` cells, within the grid.
static int32_t CentredOrigin(int p, int visible) {
  if (visible >= GRID_CELLS) return 0;
  int o = p - visible / 2;
  if (o > GRID_CELLS - visible) o = GRID_CELLS - visible;
  return o < 0 ? 0 : o;
}

void CentreViewOnCursor(int window) {
  EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return;
  if (s->viewMode == VIEW_SYMBOLS || s->viewMode == VIEW_DIAGRAM) {
    s->originX = CentredOrigin(s->cursorX, s->cellsWide);
    s->originY = CentredOrigin(s->cursorY, s->cellsHigh);
    s->farX = s->originX + s->cellsWide;
    s->farY = s->originY + s->cellsHigh;
    s->fineX = s->fineY = 0;
  } else {
    int x = s->cursorX, y = s->cursorY;
    CenterViewOn(window, &x, &y);
  }
  UpdateAnimationsInView(window, -1, 0, 0, 0);
  InvalidateWindowRect(window, 0, 0, s->pixelWidth - 1, s->pixelHeight - 1);
}
