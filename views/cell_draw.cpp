// Redrawing grid cells in the edit windows: the see-through walk from each window's level, the
// cell's pixel position by view mode, the redraw queue of the trains, whole-window repaints and
// the display state of an element cell.
#include "app/editwnd.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/prell.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "views/view_services.h"
#include "views/view_draw.h"

// True only for the two see-through cell codes; the empty code and every other code count as
// solid.
static int IsSeeThrough(uint32_t code) {
  return code == CELL_SEE_THROUGH_1 || code == CELL_SEE_THROUGH_2;
}

// Steps down from the given level while the cell is see-through and returns the first solid level.
// Example: level 3 see-through and level 2 solid gives 2. It stops at GRID_LEVEL_BOTTOM even when
// that cell is also see-through.
int WalkDownSeeThrough(int x, int y, int level) {
  while (level > GRID_LEVEL_BOTTOM && IsSeeThrough(GetCell(x, y, level))) level--;
  return level;
}

// Bit 1 means an info text is on the cell (only while cell marks are shown). Bit 2 or bit 4 means
// a log point is there, and bit 16 of the log point's value picks 4. Bits 2 and 4 are never both
// set.
uint32_t CellOverlayFlags(int x, int y, int level) {
  uint32_t flags = 0;
  if (CellMarkDisplaySwitch && GetInfoTextSize(x, y, level) > 0) flags |= 1;
  if (LogPointDisplaySwitch) {
    uint32_t log = (uint32_t)GetLogPointAt(x, y, level, nullptr, nullptr);
    if (log) flags |= (log & 16) ? 4 : 2;
  }
  return flags;
}

// viewMask picks the windows to draw: bit 1 symbol views, bit 2 diagram views, bit 4 diagram views
// at zoom 8 or less, and bit 8 the remaining view mode. A window is skipped when its cursor level
// is below the cell's level or when CheckLevelsOpenBelow gives a level under the bottom.
void DrawCell(int x, int y, int level, uint32_t viewMask) {
  if (!GridPositionValid(x, y, level)) return;
  int flagsDone = 0;
  uint32_t flags = 0;
  for (int n = 0; n < EDIT_SLOTS; n++) {
    EditViewSlot* s = &EditViews.slot[n];
    if (!s->window || s->cursorLevel < level) continue;
    int top = CheckLevelsOpenBelow(n, x, y, level);
    if (top < GRID_LEVEL_BOTTOM) continue;
    int bottom = WalkDownSeeThrough(x, y, level);
    int zoom = s->zoom > 0 ? s->zoom : 1;
    if (s->viewMode == VIEW_SYMBOLS) {
      if (!(viewMask & 1)) continue;
      if (x < s->originX - 1 || x >= s->farX || y < s->originY - 1 || y >= s->farY) continue;
      // The overlay flags are worked out once per call, from the first symbol view reached, and
      // then reused for every other window.
      if (!flagsDone) {
        flags = CellOverlayFlags(x, y, bottom);
        flagsDone = 1;
      }
      // Symbol cells are 32×16 pixels scaled up by zoom. Example: x two past originX, fineX 5,
      // zoom 2 gives px = (64 + 5) × 2 = 138. The test above lets one column and row before the
      // origin through, for cells partly shifted in by the fine offset.
      int px = ((x - s->originX) * 32 + s->fineX) * zoom;
      int py = ((y - s->originY) * 16 + s->fineY) * zoom;
      if (py <= s->pixelHeight)
        ComposeCellPicture(GetDrawingDC(n), px, py, x, y, top, bottom, flags, n);
      // The snapshot is marked stale even when the picture was not composed.
      MarkOverlaySnapshotStale(n);
    } else if (s->viewMode == VIEW_DIAGRAM) {
      if (!((viewMask & 2) || ((viewMask & 4) && zoom <= 8))) continue;
      if (x < s->originX || x >= s->farX || y < s->originY || y >= s->farY) continue;
      // Diagram cells are 16×16 pixels divided by zoom. Example: three cells past the origin at
      // zoom 4 gives px = 48 / 4 = 12.
      int px = ((x - s->originX) * 16 + s->fineX) / zoom;
      int py = ((y - s->originY) * 16 + s->fineY) / zoom;
      DrawDiagramViewCell(n, x, y, bottom, px, py);
      MarkOverlaySnapshotStale(n);
    } else {
      if (!(viewMask & 8)) continue;
      DrawCellIfVisible(GetDrawingDC(n), n, x, y, bottom, GetCell(x, y, bottom));
      MarkOverlaySnapshotStale(n);
    }
  }
}

void RedrawCellAllViews(int x, int y, int level) { DrawCell(x, y, level, DRAWCELL_ALL_VIEWS); }

// ---- the redraw queue of the trains ----------------------------------------------------------------
struct RedrawQueueRecord {
  // Each entry is x, y and level. count is the number of entries in use.
  int32_t cells[REDRAW_QUEUE_CELLS][3];
  int count;
};
static RedrawQueueRecord RedrawQueue;

int QueueCellRedraw(int x, int y, int level) {
  // A full queue is flushed before the next position goes in: no position is ever lost.
  if (RedrawQueue.count >= REDRAW_QUEUE_CELLS) FlushCellRedrawQueue(1);
  int32_t* c = RedrawQueue.cells[RedrawQueue.count++];
  c[0] = x;
  c[1] = y;
  c[2] = level;
  // Returns the count including the new position.
  return RedrawQueue.count;
}

int FlushCellRedrawQueue(int allViews) {
  int n = RedrawQueue.count;
  // The count is reset before drawing, so the queue is empty again when the loop ends.
  RedrawQueue.count = 0;
  for (int i = 0; i < n; i++) {
    const int32_t* c = RedrawQueue.cells[i];
    DrawCell(c[0], c[1], c[2], allViews ? DRAWCELL_ALL_VIEWS : 1);
    if (c[1] >= 1) DrawCell(c[0], c[1] - 1, c[2], 1);  // vehicles reach one row up
  }
  // Three times the number of positions flushed.
  return n * 3;
}

int GetCellRedrawQueueCount() { return RedrawQueue.count; }

// ---- whole windows ---------------------------------------------------------------------------------
void InvalidateViews(uint32_t mask) {
  // The bits differ from DrawCell's viewMask: 2 means every edit window, 4 symbol views and 8
  // diagram views at zoom 8 or less.
  if (mask & 1) InvalidateStatusWindow();
  for (int n = 0; n < EDIT_SLOTS; n++) {
    EditViewSlot* s = &EditViews.slot[n];
    if (!s->window) continue;
    int zoom = s->zoom > 0 ? s->zoom : 1;
    if ((mask & 2) || ((mask & 4) && s->viewMode == VIEW_SYMBOLS) ||
        ((mask & 8) && s->viewMode == VIEW_DIAGRAM && zoom <= 8)) {
      InvalidateWindowRect(n, 0, 0, s->pixelWidth - 1, s->pixelHeight - 1);
      UpdateEditWindow(n);
    }
  }
}

void RedrawWindowCells(int window, int top, int left, int bottom, int right) {
  EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window || top > bottom || left > right || s->viewMode != VIEW_SYMBOLS) return;
  int zoom = s->zoom > 0 ? s->zoom : 1;
  // Maps the inclusive cell rectangle to an inclusive pixel rectangle. The far edge is the next
  // cell's start minus one. Example: one cell at the origin with no fine offset at zoom 1 gives
  // 0..31 by 0..15.
  int x1 = ((left - s->originX) * 32 + s->fineX) * zoom;
  int y1 = ((top - s->originY) * 16 + s->fineY) * zoom;
  int x2 = ((right + 1 - s->originX) * 32 + s->fineX) * zoom - 1;
  int y2 = ((bottom + 1 - s->originY) * 16 + s->fineY) * zoom - 1;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 >= s->pixelWidth) x2 = s->pixelWidth - 1;
  if (y2 >= s->pixelHeight) y2 = s->pixelHeight - 1;
  if (x1 <= x2 && y1 <= y2) RefreshEditWindowRect(window, x1, y1, x2, y2);
}

// ---- element states ----------------------------------------------------------------------------------
uint32_t GetCellElementState(int x, int y, int level, uint32_t code) {
  // Codes from 32767 up have no element state.
  if (code >= 32767) return 0;
  // By the symbol: stops, TP, route points, Dwx, slow sections, switches, buffer stops; the
  // switches keep their shown state.
  uint32_t plain = code & ~(uint32_t)CELL_MARK_BIT;
  // The first matching test decides. The switch-record test runs before the buffer-stop test, so a
  // cell with a switch record reports the switch's display state.
  if (IsHstSymbol(plain, nullptr)) return (uint32_t)GetHstStateAt(x, y, level, 0);
  if (IsTpSymbol(plain, nullptr)) return (uint32_t)GetTpStateAt(x, y, level);
  if (IsRpCode(plain, nullptr)) return (uint32_t)RpGetState(x, y, level, 0);
  if (IsDwxCode(plain, nullptr)) return (uint32_t)DwxGetAttr(x, y, level);
  if (IsLfstSymbol(plain, nullptr)) return (uint32_t)GetLfstStateAt(x, y, level, 0);
  if (FindSwitchRecord(x, y, level, -1)) return GetSwitchDisplayState(x, y, level);
  if (IsPrellCode(plain, nullptr)) return (uint32_t)PrellGetAttr(x, y, level);
  // Signals: a contact's form, a signal's aspect asked with its lamp count.
  int kind = ClassifySignalSymbol(code & ~(uint32_t)CELL_MARK_BIT, nullptr);
  if (kind == SIGKIND_CONTACT) return (uint32_t)GetContactStateAt(x, y, level);
  // The lamp count is asked with the code's low 14 bits.
  if (kind) return (uint32_t)GetSignalAspectAt(x, y, level, 0, GetSignalLampCount(code & 0x3FFF));
  return 0;
}

// The display switches of the cell marks (option I) and of the log-point marks (option Log_P).
int CellMarkDisplaySwitch = 0;
int LogPointDisplaySwitch = 0;
