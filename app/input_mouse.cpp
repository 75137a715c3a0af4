// Mouse dispatch: clicks on the status window's panes, and clicks, drags and block-edge drags in
// an edit window; the cursor move of a click (SetCursorCell).
#include "app/commands.h"
#include "app/cursor.h"
#include "app/dialog.h"
#include "app/editwnd.h"
#include "app/input.h"
#include "app/position_cmds.h"
#include "app/settings_cmds.h"
#include "app/tick.h"
#include "graphics/background.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/view_services.h"
#include "graphics/colours.h"

// Division rounding down (towards minus infinity) for a positive divisor.
static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Converts a client pixel to a grid cell by view mode. In symbol view the pixel is divided by the
// zoom, shifted by the fine offset and divided into 32-by-16-pixel cells. In diagram view it is
// multiplied by the zoom and divided into 16-pixel cells. Otherwise pixel times zoom counts cells
// from the origin. Example, symbols, zoom 2, x 100, fineX 4, originX 10: 100/2 = 50, 50-4 = 46,
// 46/32 = 1, cell 11. FloorDiv puts x 2 in cell 9 (1-4 = -3, floor -1) instead of rounding to the
// origin cell.
void EditPixelToCell(const EditViewSlot* s, int x, int y, int* cellX, int* cellY) {
  // A zoom of zero or below counts as 1, so the divisions never divide by zero.
  int zoom = s->zoom > 0 ? s->zoom : 1;
  if (s->viewMode == VIEW_SYMBOLS) {
    *cellX = FloorDiv(FloorDiv(x, zoom) - s->fineX, 32) + s->originX;
    *cellY = FloorDiv(FloorDiv(y, zoom) - s->fineY, 16) + s->originY;
  } else if (s->viewMode == VIEW_DIAGRAM) {
    *cellX = FloorDiv(zoom * x - s->fineX, 16) + s->originX;
    *cellY = FloorDiv(zoom * y - s->fineY, 16) + s->originY;
  } else {
    *cellX = zoom * x + s->originX;
    *cellY = zoom * y + s->originY;
  }
}

// Ignores cells outside 0..32767 and a click on the cell the cursor already holds. Otherwise the
// move is recorded in the position history, the view scrolls to the cursor, and the position
// display is drawn only for the active window.
void SetCursorCell(int window, int x, int y) {
  EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return;
  if (x < 0 || x > 32767 || y < 0 || y > 32767) return;
  if (x == s->cursorX && y == s->cursorY) return;
  // The history push comes before the assignment, so it stores the place the cursor leaves.
  PushPositionHistory(window);
  s->cursorX = x;
  s->cursorY = y;
  SetEditScrollToCursor(window);
  if (window == EditViews.active) DrawCursorPosition(nullptr);
}

// ---- status window ------------------------------------------------------------------------------
static void ActivateLastUsedWhenNone() {
  // Used before commands that need an edit window: with no active edit window, the frame hook,
  // when set, is asked to activate a window with the argument -4.
  EditViewSlot* s = GetEditSlot(EditViews.active);
  if (!(s && s->window) && FrameActivateWindow) FrameActivateWindow(-4);
}

// Keeps the palette's current index and mirror. With useMask the given mask replaces the current
// selection mask; without it the current mask stays. The palette is redrawn afterwards.
static void PaletteGroup(int group, int useMask, uint32_t mask) {
  int index = 0, mirror = 0;
  uint32_t current = 0;
  GetPaletteSelection(&index, &current, &mirror);
  SelectPaletteGroup(group, index, useMask ? mask : current, mirror);
  DrawSymbolPalette(nullptr);
}

// Toggles one display switch, then invalidates the views with a class that depends on the switch:
// 2 for the grid switch, 12 for the cycle mode and 4 for every other case.
void FlipDisplaySwitch(DisplayFlip which) {
  switch (which) {
    case FLIP_OPTION1: SetShowOption1(!ShowOption[1]); break;
    case FLIP_OPTION4: SetShowOption4(!ShowOption[4]); break;
    case FLIP_OPTION5: SetShowOption5(!ShowOption[5]); break;
    case FLIP_CELL_MARKS: CellMarkDisplaySwitch = !CellMarkDisplaySwitch; break;
    case FLIP_LOG_MARKS: LogPointDisplaySwitch = !LogPointDisplaySwitch; break;
    case FLIP_BALLAST: ShowBallast = !ShowBallast; break;
    case FLIP_WATERWAYS: ShowWaterways = !ShowWaterways; break;
    case FLIP_ROADS: ShowRoads = !ShowRoads; break;
    case FLIP_DAY_PHASE:
      // Only bit 0 of the day-phase options flips; the phase is recomputed at once so the views
      // show it.
      DocState.dayPhaseOptions ^= 1;
      UpdateDayPhase(0);
      break;
    case FLIP_GRID: DocState.simulationSwitch = !DocState.simulationSwitch; break;
    case FLIP_CYCLE_MODE: SetCycleDisplayMode(1000); break;
  }
  InvalidateViews(which == FLIP_GRID ? 2u : which == FLIP_CYCLE_MODE ? 12u : 4u);
}

// Pane numbers come from HandleStatusMouse; -1 and numbers without a case do nothing. Pane 0 is
// the palette strip, where the slot is the x offset inside the pane over 36 pixels: x 100 with
// left 28 gives slot 2.
static void StatusPane(int pane, int x, int left) {
  switch (pane) {
    case 0: SelectPaletteSlot((x - left) / 36); break;
    case 1:
    case 2: HandlePaletteCommand(305); break;
    case 4: StepPaletteSymbol(1); break;
    case 5: StepPaletteSymbol(-1); break;
    case 7: HandlePaletteCommand(301); break;
    case 8:
      SetAnimationSwitch(!AnimationSwitch);
      InvalidateViews(4);
      break;
    case 9:   // display option 1 ...
    case 21:  // ... which is the value kept at the first place of option key H
      FlipDisplaySwitch(FLIP_OPTION1);
      break;
    case 10: FlipDisplaySwitch(FLIP_CELL_MARKS); break;
    case 11: FlipDisplaySwitch(FLIP_LOG_MARKS); break;
    case 12:
      OverlayPauseSwitch = !OverlayPauseSwitch;
      InvalidateViews(2);
      break;
    case 13: FlipDisplaySwitch(FLIP_BALLAST); break;
    case 14: FlipDisplaySwitch(FLIP_WATERWAYS); break;
    case 15: FlipDisplaySwitch(FLIP_ROADS); break;
    case 16: FlipDisplaySwitch(FLIP_OPTION5); break;
    case 17: FlipDisplaySwitch(FLIP_DAY_PHASE); break;
    case 18: FlipDisplaySwitch(FLIP_GRID); break;
    case 19: SetBlockMarkMode(2); break;
    case 20: SetReverseAdvance(!GetReverseAdvance()); break;
    case 22:
      ActivateLastUsedWhenNone();
      GoToPositionCommand();
      break;
    case 24: EditClockSettings(); break;
    case 25: EditSimulationTime(); break;
    case 26: SetSimulationRunning(SIMRUN_TOGGLE); break;
    case 27: EditStopTime(); break;
    case 28:
      ActivateLastUsedWhenNone();
      ShowEventDisplay();
      break;
    // Panes 29 to 32 select group 0 with a fixed mask; panes 33 and 34 select groups 2 and 3 and
    // keep the current mask.
    case 29: PaletteGroup(0, 1, 1); break;
    case 30: PaletteGroup(0, 1, 256); break;
    case 31: PaletteGroup(0, 1, 16384); break;
    case 32: PaletteGroup(0, 1, 4096); break;
    case 33: PaletteGroup(2, 0, 0); break;
    case 34: PaletteGroup(3, 0, 0); break;
    case 35:
      SetShowOption7(!ShowOption[7]);
      InvalidateViews(4);
      break;
    case 36: FlipDisplaySwitch(FLIP_CYCLE_MODE); break;
    case 37: FlipDisplaySwitch(FLIP_OPTION4); break;
    case 38: FlipBackgroundShown(); break;
    case 40: DisplayOptionsCommand(); break;
  }
}

// Does nothing while a dialog is open, and a right press or release ends pick mode. Only a left
// release picks a pane: the first of panes 0..40 whose rectangle holds the point.
// GetStatusPaneRect returns the left edge, negative for a pane not shown. A click on pane 0 starts
// pick mode; any other click, even outside every pane, ends it before the pane's action runs.
void HandleStatusMouse(uint32_t message, int x, int y) {
  if (IsDialogOpen()) return;
  if (message == MOUSE_RDOWN || message == MOUSE_RUP) EndPickMode();
  if (message == MOUSE_LUP) {
    int pane = -1, left = 0;
    for (int p = 0; p <= 40; p++) {
      int top = 0, width = 0, height = 0;
      int l = GetStatusPaneRect(p, &top, &width, &height);
      // The rectangle is half-open, so a point on the right or bottom edge belongs to the next
      // pane.
      if (l >= 0 && x >= l && x < l + width && y >= top && y < top + height) {
        pane = p;
        left = l;
        break;
      }
    }
    if (pane == 0)
      BeginPickMode();
    else
      EndPickMode();
    StatusPane(pane, x, left);
  }
  DispatchEpilogue();
}

// ---- edit windows -------------------------------------------------------------------------------
static int Sign(int v) { return (v > 0) - (v < 0); }
static int Abs(int v) { return v < 0 ? -v : v; }

// In overview mode the cell difference divided by the zoom is scrolled in each direction (dx 7 at
// zoom 2 scrolls 3 right). Other modes scroll one 32-by-16-pixel step per cell of difference, on
// both axes together while both have steps left. For dx 3, dy -1 the steps are (32,-16), (32,0),
// (32,0).
static void DragScroll(int a, EditViewSlot* s, int dx, int dy) {
  if (s->viewMode == VIEW_OVERVIEW) {
    int zoom = s->zoom > 0 ? s->zoom : 1;
    if (dx > 0) ScrollViewRightBy(a, dx / zoom);
    if (dx < 0) ScrollViewLeftBy(a, -dx / zoom);
    if (dy > 0) ScrollViewDownBy(a, dy / zoom);
    if (dy < 0) ScrollViewUpBy(a, -dy / zoom);
    return;
  }
  for (int cols = Abs(dx), rows = Abs(dy); cols > 0 || rows > 0; cols--, rows--)
    ScrollViewByPixels(a, cols > 0 ? 32 * Sign(dx) : 0, rows > 0 ? 16 * Sign(dy) : 0);
}

// The stored corners may be in either order, so the corner holding the smaller coordinate takes
// the left or top edge. With x1 10 and x2 4, dragging the left edge to 6 sets x2 to 6. The block
// is written back only when a corner changed.
static void DragBlockEdge(int a, EditViewSlot* s, int edge, int cx, int cy) {
  int x1, y1, l1, x2, y2, l2;
  GetMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
  int nx1 = x1, ny1 = y1, nx2 = x2, ny2 = y2;
  // 2 left, 3 right, 4 top, 5 bottom edge: the corner that holds that edge moves.
  if (edge == 2) (x1 <= x2 ? nx1 : nx2) = cx;
  if (edge == 3) (x1 <= x2 ? nx2 : nx1) = cx;
  if (edge == 4) (y1 <= y2 ? ny1 : ny2) = cy;
  if (edge == 5) (y1 <= y2 ? ny2 : ny1) = cy;
  if (nx1 != x1 || ny1 != y1 || nx2 != x2 || ny2 != y2)
    SetMarkedBlock(nx1, ny1, l1, nx2, ny2, l2, 1);
  // farX is originX plus cellsWide (see SetViewPlace), so a cell at or past the first or last
  // visible column or row steps the view one cell that way and keeps the drag scrolling.
  int dx = cx <= s->originX ? -1 : cx >= s->farX - 1 ? 1 : 0;
  int dy = cy <= s->originY ? -1 : cy >= s->farY - 1 ? 1 : 0;
  if (dx || dy) ScrollViewStep(a, dx, dy);
}

// Works on the active edit window only, and returns at once without one, while a dialog is open or
// while a simulation step is active. Each message is sorted into click, drag or other. Clicks move
// the cursor, block-edge drags resize the marked block, and releases and double clicks open the
// element at the cursor.
void HandleEditMouse(uint32_t message, int x, int y, int edgeDrag, uint32_t keys) {
  int a = EditViews.active;
  EditViewSlot* s = GetEditSlot(a);
  if (!s || !s->window || IsDialogOpen() || IsSimulationStepActive()) return;
  // A palette placement on a button press swallows that button's release, which would otherwise
  // move the cursor to where the button came up and open the placed element's information.
  if (message == MOUSE_LUP && EditIgnoreButtonUp) {
    EditIgnoreButtonUp = 0;
    return;
  }
  // A new press: the release of an earlier placement never came here (a property dialog opened by
  // the placement took it), so nothing is left to swallow.
  if (message == MOUSE_LDOWN || message == MOUSE_LDBLCLK) EditIgnoreButtonUp = 0;
  // Every message that passes the checks above marks the slot dirty.
  s->dirty = 1;

  enum { CLICK, DRAG, OTHER } kind = OTHER;
  if (message == MOUSE_RDOWN) {
    // A right press with a pick pending only ends the pick and does not move the cursor.
    if (IsPickPending()) {
      EndPickMode();
    } else {
      kind = CLICK;
    }
  } else if (message == MOUSE_MOVE && (keys & MOUSEKEY_LEFT)) {
    // A left-button move while picking or dragging a block edge becomes a fresh press. The cursor
    // then follows the pointer, and with a pick pending each move places the symbol again further
    // down.
    if (IsPickPending() || (edgeDrag >= 2 && edgeDrag <= 5)) {
      kind = CLICK;
      message = MOUSE_LDOWN;
    } else {
      kind = DRAG;
    }
  } else if (message == MOUSE_CURSOR_ONLY || message == MOUSE_LDOWN || message == MOUSE_LUP ||
             message == MOUSE_LDBLCLK) {
    kind = CLICK;
  }

  int cx, cy;
  EditPixelToCell(s, x, y, &cx, &cy);
  if (kind != OTHER) {
    // A click or drag in the followed window changes follow mode 1 to 2.
    if (a == EditViews.followed && GetFollowMode() == 1) SetFollowMode(2);
    if (kind == DRAG) {
      // Drag scrolling needs bit 8 of the mouse options, and the cursor is not moved. The
      // difference is cursor minus pointer cell, so a pointer left of the cursor scrolls right.
      if (GetMouseOptions() & 8) DragScroll(a, s, s->cursorX - cx, s->cursorY - cy);
      DispatchEpilogue();
      return;
    }
    SetCursorCell(a, cx, cy);
  }
  if (edgeDrag >= 2 && edgeDrag <= 5) DragBlockEdge(a, s, edgeDrag, cx, cy);
  // A release opens the element at the cursor with 5, or 6 with Ctrl; a double click opens it with
  // 1, or 2 with Ctrl.
  if (message == MOUSE_LUP)
    EditElementAtCursor((keys & MOUSEKEY_CTRL) ? 6 : 5);
  else if (message == MOUSE_LDBLCLK)
    EditElementAtCursor((keys & MOUSEKEY_CTRL) ? 2 : 1);
  else if (message == MOUSE_LDOWN && IsPickPending())
    PlaceCurrentSlotSymbol();
  DispatchEpilogue();
}
