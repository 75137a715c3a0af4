// What the block commands share: the active window, the marking, the box a command acts on and
// the size line of its dialogs.
#pragma once
#include "app/editwnd.h"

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
