// The common frame of the block operations and the copy text: the info box with its row
// counter, the busy cursor, the family rows in each operation's order and the end of an
// operation (used area, modified flag, train codes, animations, repaint).
#pragma once
#include <cstdint>
#include "elements/element_families.h"

struct BlockBox {
  int x1, y1, l1, x2, y2, l2;  // sorted
};
BlockBox SortedBox(int x1, int y1, int l1, int x2, int y2, int l2);
int BoxInGrid(const BlockBox& b);
ElementBox ToElementBox(const BlockBox& b);

struct BlockWork {
  int boxOpen;
  int lastShown;
};
// Opens the info box (title " ", text id) and sets the busy cursor.
void BeginBlockWork(BlockWork* w, uint32_t textId);
// The row counter "%s %i" with the text id (shown when the row passed into another band of 64
// rows, so that long walks over empty areas do not redraw the box for every row).
void ShowBlockRow(BlockWork* w, uint32_t textId, int row);
void CloseBlockWork(BlockWork* w);  // cursor restored, info box closed
// The end of an operation that changed cells: used area over the whole grid, modified flag,
// the trains' cell references refreshed after the current input message, animations rebuilt,
// every edit window repainted.
void FinishBlockChange();

// The family rows in the order of each operation's hooks.
extern const int DeleteHookOrder[];
extern const int DeleteHookCount;

// Clears every cell of the box through the cells' own addresses (absent 64 x 64 blocks skipped)
// and frees the blocks it leaves empty.
void ClearBoxCells(const BlockBox& b);
// Frees the grid blocks of the box that hold no cell any more.
void FreeEmptyBlocksOfBox(const BlockBox& b);
// The element hooks of a delete (no refusals) with the event entries; non-zero when a row
// reported a problem.
int DeleteBoxElements(const BlockBox& b);
