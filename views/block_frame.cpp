// The common frame of the block operations.
#include "views/block_frame.h"
#include "app/cursor.h"
#include "app/infobox.h"
#include "app/tick.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "model/grid.h"
#include "trains/event_display.h"
#include "views/animations.h"
#include "views/view_services.h"

BlockBox SortedBox(int x1, int y1, int l1, int x2, int y2, int l2) {
  BlockBox b;
  b.x1 = x1 < x2 ? x1 : x2;
  b.x2 = x1 < x2 ? x2 : x1;
  b.y1 = y1 < y2 ? y1 : y2;
  b.y2 = y1 < y2 ? y2 : y1;
  b.l1 = l1 < l2 ? l1 : l2;
  b.l2 = l1 < l2 ? l2 : l1;
  return b;
}

int BoxInGrid(const BlockBox& b) {
  return GridPositionValid(b.x1, b.y1, b.l1) && GridPositionValid(b.x2, b.y2, b.l2);
}

ElementBox ToElementBox(const BlockBox& b) { return {b.x1, b.y1, b.l1, b.x2, b.y2, b.l2}; }

void BeginBlockWork(BlockWork* w, uint32_t textId) {
  w->boxOpen = OpenInfoBox(GetLangText(textId), u" ", 12, 0) >= 0;
  w->lastShown = -1;
  SetCursorMode(CURSOR_BUSY_BEGIN);
}

void ShowBlockRow(BlockWork* w, uint32_t textId, int row) {
  // The lastShown >= 0 test is needed because -1 / 64 truncates to 0, which would otherwise hide
  // rows 0..63 on the first call. After row 70 is shown (band 1), rows 71..127 are skipped and row
  // 128 (band 2) is shown.
  if (!w->boxOpen || (w->lastShown >= 0 && row / 64 == w->lastShown / 64)) return;
  w->lastShown = row;
  char16_t text[160];
  // The text is capped at 120 units so that the space and the row number still fit in the 160-unit
  // buffer.
  CopyStringLimited(text, GetLangText(textId), 120);
  int n = StringLength(text);
  text[n++] = u' ';
  FormatCopyLine(text + n, 160 - n, "%i", row);
  SetInfoBoxText(text);
}

void CloseBlockWork(BlockWork* w) {
  SetCursorMode(CURSOR_BUSY_END);
  // The box is closed only if BeginBlockWork managed to open it. Resetting boxOpen stops a later
  // ShowBlockRow or CloseBlockWork from touching it.
  if (w->boxOpen) CloseInfoBox();
  w->boxOpen = 0;
}

void FinishBlockChange() {
  UpdateUsedArea(0, 0, 0, 0);
  SetNetModified();
  GridBlocksChanged = 1;  // the dispatcher refreshes the trains' cell references
  // Switching off and on again happens only while animations are running, so a stopped animation
  // stays stopped.
  if (AnimationSwitch) {
    SetAnimationSwitch(0);
    SetAnimationSwitch(1);
  }
  InvalidateViews(2);
}

const int DeleteHookOrder[] = {FAM_WEI,  FAM_RP,   FAM_TP,  FAM_DWX,   FAM_SIGELEM, FAM_HST,
                               FAM_LFST, FAM_INFO, FAM_LOG, FAM_PRELL, FAM_STRING};
const int DeleteHookCount = (int)(sizeof DeleteHookOrder / sizeof DeleteHookOrder[0]);

void FreeEmptyBlocksOfBox(const BlockBox& b) {
  // The box is walked in 64 x 64 block steps (x 60..130 gives block columns 0, 1 and 2). A
  // non-null address at a block's first cell means the block exists and may be freed.
  for (int level = b.l1; level <= b.l2; level++)
    for (int by = b.y1 >> 6; by <= b.y2 >> 6; by++)
      for (int bx = b.x1 >> 6; bx <= b.x2 >> 6; bx++)
        if (GetCellAddress(bx << 6, by << 6, level))
          FreeGridBlockIfEmpty(GridSlotOf(bx << 6, by << 6), level);
}

void ClearBoxCells(const BlockBox& b) {
  for (int level = b.l1; level <= b.l2; level++)
    for (int y = b.y1; y <= b.y2; y++)
      for (int x = b.x1; x <= b.x2;) {
        // end is the last column of the current 64-wide block, capped at x2, so the pointer is
        // indexed only within one block. With x = 70 and x2 = 200, end is 127 and the next pass
        // starts at 128.
        int end = (x | 63) < b.x2 ? (x | 63) : b.x2;
        CellCode* p = GetCellAddress(x, y, level);
        if (p)
          for (int i = 0; i <= end - x; i++) p[i] = CELL_EMPTY;
        x = end + 1;
      }
  FreeEmptyBlocksOfBox(b);
}

int DeleteBoxElements(const BlockBox& b) {
  const ElementBox box = ToElementBox(b);
  int problem = 0;
  // Every family in DeleteHookOrder runs, and the loop does not stop on a problem. Each family's
  // problem report is polled right after its hook, so any report sets the result.
  for (int i = 0; i < DeleteHookCount; i++) {
    const ElementFamily& f = ElementFamilies[DeleteHookOrder[i]];
    if (f.deleteInBox) f.deleteInBox(box);
    if (f.takeBlockProblem && f.takeBlockProblem()) problem = 1;
  }
  // The event display entries are removed after all element hooks have run.
  DeleteEventDisplayEntriesInBox(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2);
  return problem;
}
