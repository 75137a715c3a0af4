// The block marking with the redraw of its frame, and the block commands on the marked block:
// copy, cut, delete and paste (dialog 106 for the target), and the one-cell copy and paste of
// the context menu.
#include "../resources/blocks.h"
#include "app/dialog.h"
#include "app/editwnd.h"
#include "app/frontend.h"
#include "app/position_cmds.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/depots.h"
#include "elements/element_store.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_ops.h"
#include "views/block_commands.h"
#include "views/blocks.h"
#include "views/view_services.h"

// ---- block marking (the marked block is part of the document state) -------------------------
static int MarkLevelMode = 0;

// The frame of the marked block in the cells it touches (sides: 1 top, 2 bottom, 4 left, 8
// right), on every marked level; cells past 32767 are not drawn.
static void RedrawAt(int x, int y, int level, uint32_t mask) {
  // The frame's outer cells at x2 + 1 or y2 + 1 can lie one past GRID_MAX_XY; those are skipped.
  if (x <= GRID_MAX_XY && y <= GRID_MAX_XY) DrawCell(x, y, level, mask);
}

// Each side redraws the cells along it plus cells just past the block: top and left add one cell
// past their far end, while bottom and right add the whole row below or column to the right. For
// example, block x 3..5, y 7 with sides 1 redraws (3..5, 7) and (6, 7) on each level from l1 to
// l2.
static void RedrawEdgesOnLevels(int sides, int l1, int l2) {
  int x1, y1, x2, y2;
  // The normalised corners give x1 <= x2 and y1 <= y2 whatever order the corners were marked in.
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

void RedrawMarkedBlockEdges(int sides) {
  int l1, l2;
  // The levels follow the level mode: with mode 0 the frame is redrawn on the active window's
  // cursor level, with mode 1 on levels -4..0, with mode 2 on the stored levels.
  GetNormalizedMarkedBlock(nullptr, nullptr, &l1, nullptr, nullptr, &l2);
  RedrawEdgesOnLevels(sides, l1, l2);
}

void ReshowBlockMarking(int oldLevel) {
  // Checking cell (0, 0) only tests whether oldLevel is a valid level. The frame is erased there,
  // then drawn on the levels the block now covers.
  if (GridPositionValid(0, 0, oldLevel)) RedrawEdgesOnLevels(15, oldLevel, oldLevel);
  RedrawMarkedBlockEdges(15);
}

int SetBlockMarkMode(int mode) {
  // The stored mode is 6 or 0; `was` folds it to 0 or 1. Mode 3 and any other unlisted value leave
  // `on` equal to `was`, so the call only reports the state.
  int was = DocState.blockMarkMode ? 1 : 0, on = was;
  if (mode == 0 || mode == 4)
    on = 0;
  else if (mode == 1 || mode == 5 || mode == 6)
    on = 1;
  else if (mode == 2)
    on = !was;
  DocState.blockMarkMode = on ? 6 : 0;
  // Only modes 0..2 redraw. Modes 4, 5 and 6 switch silently so the caller can redraw just the
  // sides that changed.
  if (on != was && mode >= 0 && mode <= 2) {  // the frame comes or goes
    DrawStatusIndicators(nullptr);
    RedrawMarkedBlockEdges(15);
  }
  return on;
}

// The edges a change of the block redraws: all four when a level changes; else for each changed
// coordinate the two edges across it and the sides where that corner was and is now.
static int ChangedEdges(const DocumentState& d, int x1, int y1, int l1, int x2, int y2, int l2) {
  // Example: old x1 2, x2 5 and new x1 3, x2 5 give oldLeft 2 and newLeft 3. The x1 change yields
  // 1|2|4|4 = 7: top, bottom and left, while the right side keeps its frame.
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
  // An unchanged block returns 1; with redraw it only makes sure marking is on.
  if (d.markX1 == x1 && d.markY1 == y1 && d.markX2 == x2 && d.markY2 == y2 &&
      d.markLevel == level1 && d.markLevel2 == level2) {
    if (redraw) SetBlockMarkMode(1);
    return 1;
  }
  // If either corner is off the grid, the block stays as it was and the result is 2.
  if (!GridPositionValid(x1, y1, level1) || !GridPositionValid(x2, y2, level2)) return 2;
  int marking = d.blockMarkMode != 0;
  // The sides are computed before the fields are overwritten, because ChangedEdges compares the
  // new corners with the stored ones.
  int sides = ChangedEdges(d, x1, y1, level1, x2, y2, level2);
  if (redraw && marking) {  // the old frame goes
    // Marking is switched off before the redraw so the changed cells are repainted without the old
    // frame. Mode 5 then switches it back on before drawing the new frame.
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
    // Marking was off: mode 1 switches it on, which redraws the whole frame once.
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

int GetNormalizedMarkedBlock(int* x1, int* y1, int* level1, int* x2, int* y2, int* level2) {
  const DocumentState& d = DocState;
  int lowLevel = d.markLevel < d.markLevel2 ? d.markLevel : d.markLevel2;
  int highLevel = d.markLevel < d.markLevel2 ? d.markLevel2 : d.markLevel;
  // Mode 1 fixes the levels to -4..0. Mode 0 uses the active window's cursor level, or markLevel
  // when no window is open. Mode 2 keeps the stored levels, sorted.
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
  if (mode < 0 || mode > 2) return 2;
  if (mode == MarkLevelMode) return 1;
  // The old frame must be erased before MarkLevelMode changes, since the levels it covers are
  // derived from the mode.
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

// ---- the block commands ------------------------------------------------------------------------
EditViewSlot* BlockCommandSlot() {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  return s && s->window ? s : nullptr;
}
static EditViewSlot* ActiveSlot() { return BlockCommandSlot(); }

// Mode 3 queries the state without changing it.
int BlockMarkingOn() { return SetBlockMarkMode(3) == 1; }
static int MarkingOn() { return BlockMarkingOn(); }

MarkedBox MarkedBlockBox() {
  MarkedBox b;
  GetNormalizedMarkedBlock(&b.x1, &b.y1, &b.l1, &b.x2, &b.y2, &b.l2);
  return b;
}
static MarkedBox Marked() { return MarkedBlockBox(); }

// Copies the marked block with the message numbers of the caller: 0 copied.
static int CopyMarked(const MarkedBox& b, uint32_t clipFault, uint32_t otherFault) {
  // A result of 1 shows the caller's clipboard message, and a higher one its other message. The
  // nonzero result is returned so callers can stop.
  int r = CopyBlockToClipboard(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2);
  if (r == 1) ShowErrorText(clipFault, LANG_ID(20034));
  if (r > 1) ShowErrorText(otherFault, LANG_ID(20035));
  return r;
}

void CopyBlockToClipboardCommand() {
  if (!ActiveSlot() || !MarkingOn()) return;
  // Only the block copy refuses an empty grid; cut and the one-cell copy do not check.
  if (IsGridEmpty()) {
    ShowErrorText(550, LANG_ID(20006));
    return;
  }
  CopyMarked(Marked(), 551, 552);
}

void CutBlockCommand() {
  if (!ActiveSlot() || !MarkingOn()) return;
  MarkedBox b = Marked();
  // Cut refuses blocks with trains or depot slots before anything is copied, so a refusal leaves
  // the clipboard unchanged.
  if (TrainsInRect(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, 1) >= 1) {
    ShowErrorText(553, LANG_ID(20036));
    return;
  }
  if (AnyDepotSlotInBlock({b.x1, b.y1, b.l1, b.x2, b.y2, b.l2}) > 0) {
    ShowErrorText(554, LANG_ID(20037));
    return;
  }
  // The block is deleted only when the copy succeeded.
  if (CopyMarked(b, 555, 556)) return;
  if (DeleteBlock(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2) == 3) ShowInfoText(557, LANG_ID(20038));
}

void DeleteBlockCommand() {
  if (!ActiveSlot() || !MarkingOn()) return;
  // Any reply other than 3 cancels the delete.
  if (AskQuestion(565, GetLangText(LANG_ID(20042))) != 3) return;
  MarkedBox b = Marked();
  switch (DeleteBlock(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2)) {
    case 1: ShowErrorText(566, LANG_ID(20036)); break;
    case 2: ShowErrorText(567, LANG_ID(20037)); break;
    case 3: ShowInfoText(568, LANG_ID(20038)); break;
    case 5: ShowInfoText(569, LANG_ID(20043)); break;
  }
}

// ---- paste -------------------------------------------------------------------------------------------
// The messages of the warning-mask bits, in bit order (bit 19 before bit 20).
struct WarningMessage {
  int bit;
  uint16_t number, text;
};
// ShowPasteWarnings walks this table in order, so messages appear in bit order. Bits 8, 9 and any
// bit above 20 have no entry and show nothing.
static const WarningMessage kWarnings[] = {
    {0, 990, 20022},  {1, 991, 20023},  {2, 992, 20024},  {3, 993, 20025},  {4, 994, 20026},
    {5, 995, 20027},  {6, 996, 20028},  {7, 997, 20029},  {10, 988, 20032}, {11, 989, 20033},
    {12, 987, 20045}, {13, 986, 20046}, {14, 984, 20047}, {15, 985, 20048}, {16, 982, 20049},
    {17, 983, 20050}, {18, 981, 20051}, {19, 936, 20053}, {20, 980, 20052},
};

void ShowPasteWarnings(uint32_t mask) {
  // Example: mask 0x3 shows message 990 and then 991.
  for (const WarningMessage& w : kWarnings)
    if (mask & 1u << w.bit) ShowInfoText(w.number, w.text);
}

struct PasteForm {
  // The three fields are x, y and level: the edited texts, their parsed values and their allowed
  // ranges.
  char16_t text[3][16];
  int64_t value[3];
  int lowest[3], highest[3];
};

// All three texts are parsed first, then ranges are checked. The id 140 + i of the first failing
// edit control is returned; 0 accepts the dialog.
static uint32_t CheckPasteFields(DialogRecord*, void* context) {
  PasteForm* f = (PasteForm*)context;
  for (int i = 0; i < 3; i++)
    if (!ReadIntField(f->text[i], &f->value[i])) {
      ShowErrorText(932, LANG_ID(8006));
      return 140 + (uint32_t)i;
    }
  for (int i = 0; i < 3; i++)
    if (f->value[i] < f->lowest[i] || f->value[i] > f->highest[i]) {
      ShowErrorText(933, LANG_ID(20007));
      return 140 + (uint32_t)i;
    }
  return 0;
}

static int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void FormatBlockSizeLine(char16_t* out, int capacity, int w, int h, int levels) {
  CopyStringLimited(out, GetLangText(LANG_ID(20151)), 60);
  int n = StringLength(out);
  // The first label is cut at 60 characters. The dimensions and the second label then fill what
  // remains of the capacity.
  n += FormatCopyLine(out + n, capacity - n, " %i x %i x %i ", w, h, levels);
  CopyStringLimited(out + n, GetLangText(LANG_ID(20152)), capacity - n);
}

// Dialog 106: the target point of the block, proposed at the cursor. 1 when chosen.
static int AskPasteTarget(const EditViewSlot* s, int w, int h, int levels, int* x, int* y,
                          int* level) {
  static PasteForm form;
  form.lowest[0] = form.lowest[1] = 0;
  // The upper bounds keep the block's far edge on the grid. Example: w 10 allows x up to 32758,
  // whose last column is 32767.
  form.highest[0] = 32768 - w;
  form.highest[1] = 32768 - h;
  // The target level is the block's top, and it extends downward. Example: 3 levels give -2..0,
  // and target -2 puts the bottom at -2 - 3 + 1 = -4.
  form.lowest[2] = levels - 5;
  form.highest[2] = 0;
  // The proposal is clamped so the dialog opens inside the shown ranges.
  const int proposed[3] = {Clamp(s->cursorX, 0, form.highest[0]),
                           Clamp(s->cursorY, 0, form.highest[1]),
                           Clamp(s->cursorLevel, form.lowest[2], 0)};
  for (int i = 0; i < 3; i++) FormatCopyLine(form.text[i], 16, "%i", proposed[i]);
  char16_t size[160], ranges[3][40];
  FormatBlockSizeLine(size, 160, w, h, levels);
  FormatCopyLine(ranges[0], 40, "%5i..%i", 0, form.highest[0]);
  FormatCopyLine(ranges[1], 40, "%5i..%i", 0, form.highest[1]);
  FormatCopyLine(ranges[2], 40, "%+i..%+i", form.lowest[2], 0);
  DialogRecord d[] = {
      DlgTitle(LANG_ID(20156), 0, DLG_NO_FOCUS),
      DlgTextPtr(190, size),
      DlgText(191, LANG_ID(20153)),
      DlgText(192, LANG_ID(20154)),
      DlgText(193, LANG_ID(20155)),
      DlgTextPtr(194, ranges[0]),
      DlgTextPtr(195, ranges[1]),
      DlgTextPtr(196, ranges[2]),
      DlgEdit(140, form.text[0], 15, 0),
      DlgEdit(141, form.text[1], 15, 0),
      DlgEdit(142, form.text[2], 15, 0),
      DlgOk(),
      DlgCancel(),
      DlgEnd(),
  };
  // Cancel returns 0 and leaves x, y and level as the caller set them.
  if (RunFrontEndDialog(IDD_PASTE_BLOCK, nullptr, d, CheckPasteFields, &form) != DLGR_OK) return 0;
  *x = (int)form.value[0];
  *y = (int)form.value[1];
  *level = (int)form.value[2];
  return 1;
}

void PasteBlockCommand(int singleCell) {
  EditViewSlot* s = ActiveSlot();
  if (!s) return;
  int x1, y1, l1, x2, y2, l2;
  // The header is read first for the block's size; 1 means no copy text, 2 another version.
  int h = ReadCopyTextHeader(&x1, &y1, &l1, &x2, &y2, &l2);
  if (h == 1) {
    ShowErrorText(930, LANG_ID(20039));
    return;
  }
  if (h == 2) {
    ShowErrorText(931, LANG_ID(20044));
    return;
  }
  // The header guarantees x1 <= x2, y1 <= y2 and l1 <= l2, so every size is at least 1.
  const int w = x2 - x1 + 1, hh = y2 - y1 + 1, levels = l2 - l1 + 1;
  int x = s->cursorX, y = s->cursorY, level = s->cursorLevel;
  // A single-cell paste goes to the cursor without the dialog, and only for a 1 x 1 x 1 copy.
  if (singleCell) {
    if (w != 1 || hh != 1 || levels != 1) {
      ShowInfoText(574, LANG_ID(20056));
      return;
    }
  } else if (!AskPasteTarget(s, w, hh, levels, &x, &y, &level)) {
    return;
  }
  // The target box spans from the chosen level down to tl1, matching the level range of
  // AskPasteTarget.
  const int tx2 = x + w - 1, ty2 = y + hh - 1, tl1 = level - levels + 1;
  if (IsBlockOccupied(x, y, tl1, tx2, ty2, level)) {
    if (AskQuestion(934, GetLangText(LANG_ID(20040))) != 3) return;
    // The occupied target is cleared first; results 1, 2 and 3 abort the paste with a message.
    switch (DeleteBlock(x, y, tl1, tx2, ty2, level)) {
      case 1: ShowErrorText(560, LANG_ID(20036)); return;
      case 2: ShowErrorText(561, LANG_ID(20037)); return;
      case 3: ShowErrorText(562, LANG_ID(20038)); return;
    }
  }
  int r = singleCell ? PasteCellFromClipboard(x, y, level) : PasteBlockFromClipboard(x, y, level);
  // A full paste marks the pasted block without redraw, so switching marking on shows its frame.
  if (r == 0 && !singleCell) SetBlockMarkMode(1);
  if (r == 1) ShowErrorText(935, LANG_ID(20003));
  if (r == 2) ShowErrorText(563, LANG_ID(20039));
  if (r == 3) ShowErrorText(564, LANG_ID(20041));
  // A negative result is a completed paste carrying warning bits, so the block is shown and each
  // bit's message is listed.
  if (r < 0) {
    if (!singleCell) SetBlockMarkMode(1);
    ShowPasteWarnings((uint32_t)r);
  }
}

// ---- the context menu at the cursor ------------------------------------------------------------------
void SetBlockCornerAtCursor(int corner) {
  EditViewSlot* s = ActiveSlot();
  if (!s) return;
  int m[6];
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  // Corner 1 replaces the first stored corner; any other value replaces the second.
  int* c = corner == 1 ? m : m + 3;
  c[0] = s->cursorX, c[1] = s->cursorY, c[2] = s->cursorLevel;
  // Redraw 1 also switches marking on, so the new corner is framed at once.
  SetMarkedBlock(m[0], m[1], m[2], m[3], m[4], m[5], 1);
}

void CopyCellAtCursorCommand() {
  EditViewSlot* s = ActiveSlot();
  if (!s) return;
  // The one-cell copy shows the same two messages as the block copy, without the empty-grid check.
  int r = CopyCellToClipboard(s->cursorX, s->cursorY, s->cursorLevel);
  if (r == 1) ShowErrorText(551, LANG_ID(20034));
  if (r > 1) ShowErrorText(552, LANG_ID(20035));
}
