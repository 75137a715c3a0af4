// Mouse cursors: mode and style, the busy count, edge-scroll and block-edge zones, mouse options
// and the edge-scroll interval; the platform part shows and loads the cursors.
#include "app/cursor.h"
#include "app/cursor_platform.h"
#include "app/dialog.h"
#include "app/editwnd.h"
#include "views/block_commands.h"
#include "views/view_services.h"

// Set only by InitCursors once the platform has loaded the cursors, and cleared by ExitCursors;
// while it is 0, SetCursorMode changes nothing and nothing is shown.
static int Loaded = 0;
static int Mode = CURSOR_MODE_EDIT;
static int Style = CURSOR_STYLE_OWN;
// Base is the edit-mode cursor that the style picks; Current is what shows when not busy, which is
// Base in edit mode or CUR_PICK in pick mode.
static int Base = CUR_EDIT;
static int Current = CUR_EDIT;
// Count of nested busy begins; while it is above 0 the busy cursor stays up, and mode or style
// changes only update Current.
static int Busy = 0;
static int Shown = 0;
static uint32_t MouseOptions = MOUSE_EDGE_SCROLL | MOUSE_DRAG_SCROLL;
static int EdgeInterval = 55;
static CursorBlockRectFn BlockRect = nullptr;
static CursorPaletteRedrawFn PaletteRedraw = nullptr;

void SetCursorBlockSource(CursorBlockRectFn fn) { BlockRect = fn; }
void SetCursorPaletteRedraw(CursorPaletteRedrawFn fn) { PaletteRedraw = fn; }

// The marked block in pixels of an edit window, from the views' block marking: only while marking
// is on (query 3) and the active window's level lies inside the block's level range. The far
// corner is the pixel before cell (x2 + 1, y2 + 1).
int MarkedBlockWindowRect(WrapWindow window, int* left, int* top, int* right, int* bottom) {
  int index = -1;
  // A null window never matches, so it yields 0 with the outputs left untouched, as every early
  // return does.
  for (int i = 0; i < EDIT_SLOTS; i++)
    if (window && EditViews.slot[i].window == window) index = i;
  EditViewSlot* active = GetEditSlot(EditViews.active);
  if (index < 0 || !active || !active->window || SetBlockMarkMode(3) != 1) return 0;
  int x1, y1, level1, x2, y2, level2;
  GetNormalizedMarkedBlock(&x1, &y1, &level1, &x2, &y2, &level2);
  if (active->cursorLevel < level1 || active->cursorLevel > level2) return 0;
  // The far corner is cell (x2 + 1, y2 + 1) less one pixel: if that cell began at pixel 40, the
  // block would end at pixel 39, the last pixel of cell x2.
  int nearCorner[2] = {x1, y1}, farCorner[2] = {x2 + 1, y2 + 1};
  CellToWindowPixel(index, nearCorner);
  CellToWindowPixel(index, farCorner);
  farCorner[0]--, farCorner[1]--;
  *left = nearCorner[0] < farCorner[0] ? nearCorner[0] : farCorner[0];
  *right = nearCorner[0] < farCorner[0] ? farCorner[0] : nearCorner[0];
  *top = nearCorner[1] < farCorner[1] ? nearCorner[1] : farCorner[1];
  *bottom = nearCorner[1] < farCorner[1] ? farCorner[1] : nearCorner[1];
  return 1;
}

static void Show(int cursor) {
  Shown = cursor;
  CursorPlatformShow(cursor);
}

int InitCursors() {
  // Without a mouse it returns 2 and loads nothing, so Loaded stays 0 and mode requests do
  // nothing.
  if (!CursorPlatformHasMouse()) return 2;
  CursorPlatformLoad();
  Loaded = 1;
  Busy = 0;
  // Loaded must be set first, since SetCursorMode ignores requests before it; this call shows the
  // base cursor at once.
  SetCursorMode(CURSOR_MODE_EDIT);
  return 0;
}

void ExitCursors() {
  if (!Loaded) return;
  CursorPlatformFree();
  Loaded = 0;
  Shown = 0;
}

int AreCursorsLoaded() { return Loaded; }
int GetShownCursor() { return Shown; }
int GetBusyCount() { return Busy; }
int GetCursorMode() { return Mode; }
int GetCursorStyle() { return Style; }

int SetCursorMode(int mode) {
  // Before InitCursors every request is ignored and the asked mode comes back unchanged.
  if (!Loaded) return mode;
  switch (mode) {
    case CURSOR_MODE_EDIT: {
      int was = Mode;
      Mode = CURSOR_MODE_EDIT;
      Current = Base;
      // While busy, Current is updated but not shown; the last CURSOR_BUSY_END shows it.
      if (!Busy) Show(Current);
      // Leaving pick mode redraws the symbol palette, through the registered hook when there is
      // one.
      if (was == CURSOR_MODE_PICK) {
        if (PaletteRedraw)
          PaletteRedraw();
        else
          DrawSymbolPalette(nullptr);  // the whole palette
      }
      return Current;
    }
    case CURSOR_MODE_PICK:
      Mode = CURSOR_MODE_PICK;
      Current = CUR_PICK;
      if (!Busy) Show(Current);
      return Current;
    case CURSOR_BUSY_BEGIN:
      if (++Busy == 1) Show(CUR_BUSY);
      return CUR_BUSY;
    case CURSOR_BUSY_END:
      // An end without a begin is ignored, so the count never goes below 0; after two begins and
      // one end Busy is 1 and CUR_BUSY comes back.
      if (Busy > 0 && --Busy == 0) {
        Current = Mode == CURSOR_MODE_PICK ? CUR_PICK : Base;
        Show(Current);
      }
      return Busy ? CUR_BUSY : Current;
    default: return mode;
  }
}

void SetCursorStyle(int style) {
  if (style != CURSOR_STYLE_OWN && style != CURSOR_STYLE_ARROW) return;
  Style = style;
  Base = style == CURSOR_STYLE_OWN ? CUR_EDIT : CUR_SYS_ARROW;
  // In pick mode only Base changes, and the new style shows on the return to edit mode; a style
  // set before InitCursors shows with the first edit mode.
  if (Mode == CURSOR_MODE_EDIT) {
    Current = Base;
    if (Loaded && !Busy) Show(Current);
  }
}

uint32_t GetMouseOptions() { return MouseOptions; }
void SetMouseOptions(uint32_t bits) { MouseOptions = bits; }
int GetEdgeScrollInterval() { return EdgeInterval; }

int SetEdgeScrollInterval(int n) {
  // -1 restores the default of 55; other values outside 10..100 return 1 and keep the interval,
  // while accepted ones return 0.
  if (n == -1) {
    EdgeInterval = 55;
    return 0;
  }
  if (n < 10 || n > 100) return 1;
  EdgeInterval = n;
  return 0;
}

int EdgeZoneBits(int x, int y, int width, int height) {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  int bits = 0;
  // Left is tested before right and top before bottom, so in a window narrower than two zones a
  // point in both gets only left (or top).
  if (x < EDGE_ZONE_X)
    bits |= EDGE_LEFT;
  else if (x >= width - EDGE_ZONE_X)
    bits |= EDGE_RIGHT;
  if (y < EDGE_ZONE_Y)
    bits |= EDGE_TOP;
  else if (y >= height - EDGE_ZONE_Y)
    bits |= EDGE_BOTTOM;
  return bits;
}

int EdgeZoneCursor(int bits) {
  switch (bits) {
    case EDGE_LEFT: return CUR_EDGE_LEFT;
    case EDGE_RIGHT: return CUR_EDGE_RIGHT;
    case EDGE_TOP: return CUR_EDGE_TOP;
    case EDGE_BOTTOM: return CUR_EDGE_BOTTOM;
    case EDGE_LEFT | EDGE_TOP: return CUR_EDGE_TOP_LEFT;
    case EDGE_RIGHT | EDGE_TOP: return CUR_EDGE_TOP_RIGHT;
    case EDGE_LEFT | EDGE_BOTTOM: return CUR_EDGE_BOTTOM_LEFT;
    case EDGE_RIGHT | EDGE_BOTTOM: return CUR_EDGE_BOTTOM_RIGHT;
    default: return 0;
  }
}

static int Near(int a, int b) { return a - b <= 3 && b - a <= 3; }

int BlockEdgeZone(int x, int y, int left, int top, int right, int bottom) {
  // Outside the rectangle widened by 3 pixels on each side nothing matches; inside it the vertical
  // edges win over the horizontal ones, e.g. (left + 1, top - 2) gives BLOCK_EDGE_LEFT.
  if (x < left - 3 || x > right + 3 || y < top - 3 || y > bottom + 3) return BLOCK_EDGE_NONE;
  if (Near(x, left)) return BLOCK_EDGE_LEFT;
  if (Near(x, right)) return BLOCK_EDGE_RIGHT;
  if (Near(y, top)) return BLOCK_EDGE_TOP;
  if (Near(y, bottom)) return BLOCK_EDGE_BOTTOM;
  return BLOCK_EDGE_NONE;
}

// Checks in priority order: an open dialog, a sizing drag (states 2 to 5), an edge-scroll zone of
// the active edit window while MOUSE_EDGE_SCROLL is set, a block edge, and else q->current.
// Returns the drag state, 1 for an edge zone, the block zone, or 0.
int DecideCursor(const CursorQuery* q, int* cursor) {
  if (q->dialogOpen) {
    *cursor = CUR_SYS_NO;
    return 0;
  }
  if (q->dragState == 2 || q->dragState == 3) {
    *cursor = CUR_SYS_SIZE_WE;
    return q->dragState;
  }
  if (q->dragState == 4 || q->dragState == 5) {
    *cursor = CUR_SYS_SIZE_NS;
    return q->dragState;
  }
  if (q->isActiveEditWindow && (MouseOptions & MOUSE_EDGE_SCROLL)) {
    int c = EdgeZoneCursor(EdgeZoneBits(q->mouseX, q->mouseY, q->clientWidth, q->clientHeight));
    if (c) {
      *cursor = c;
      return 1;
    }
  }
  if (q->blockMarked) {
    int zone = BlockEdgeZone(q->mouseX, q->mouseY, q->blockLeft, q->blockTop, q->blockRight,
                             q->blockBottom);
    // Zones up to BLOCK_EDGE_RIGHT get the west-east sizing cursor, the later ones north-south.
    if (zone) {
      *cursor = zone <= BLOCK_EDGE_RIGHT ? CUR_SYS_SIZE_WE : CUR_SYS_SIZE_NS;
      return zone;
    }
  }
  *cursor = q->current;
  return 0;
}

int SetCursorForWindow(WrapWindow window, int dragState) {
  CursorQuery q = {};
  if (!CursorPlatformQuery(window, &q, BlockRect ? BlockRect : MarkedBlockWindowRect))
    q = CursorQuery{};
  q.dialogOpen = IsDialogOpen();
  q.dragState = dragState;
  // The busy cursor is the fallback while busy, so DecideCursor keeps it when no zone applies.
  q.current = Busy ? CUR_BUSY : Current;
  int cursor = 0;
  int result = DecideCursor(&q, &cursor);
  if (Loaded && cursor) Show(cursor);
  return result;
}
