// The block marking (mode, the marked block and the level mode, with the redraw of its frame) and
// what the block commands share: the active window, the box a command acts on and the size line
// of its dialogs.
#pragma once
#include "app/editwnd.h"

// ---- block marking (the marked block is part of the document state) ---------------------------
// 0 off, 1 on, 2 toggle (with redraw); 4 off, 5 and 6 on without redraw; other values ask.
// Returns the state (0 or 1).
int SetBlockMarkMode(int mode);
int SetMarkedBlock(int x1, int y1, int level1, int x2, int y2, int level2, int redraw);
void GetMarkedBlock(int* x1, int* y1, int* level1, int* x2, int* y2, int* level2);
int GetNormalizedMarkedBlock(int* x1, int* y1, int* level1, int* x2, int* y2, int* level2);
int SetMarkLevelMode(int mode, int redraw);  // 0 set, 1 unchanged, 2 out of 0..2
void RedrawMarkedBlockEdges(int sides);      // bits 1 top, 2 bottom, 4 left, 8 right
// The active window's level changed while the block follows it (level mode 0): the frame goes
// from the old level and is drawn on the new one.
void ReshowBlockMarking(int oldLevel);
int GetMarkLevelMode();

// ---- what the block commands share ---------------------------------------------------------------
struct MarkedBox {
  int x1, y1, l1, x2, y2, l2;
};
EditViewSlot* BlockCommandSlot();  // the active edit window, null when none
int BlockMarkingOn();
MarkedBox MarkedBlockBox();  // the normalised marked block
// The box of a command on the marked block (marking on) or the whole used area: 0, or 1 when
// the area is empty.
int BlockCommandBox(MarkedBox* box, int* marked);
// "Size of the block: w x h x levels (x, y, levels)".
void FormatBlockSizeLine(char16_t* out, int capacity, int w, int h, int levels);
// Dialog 61 of the random scenery: the five symbol counts and the block size.
void EditRandomBlockSettings();
