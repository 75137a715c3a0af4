// The info-text store (INFO): a free text attached to a cell position, on any cell, kept in
// position order (rows from the top, cells from the left, higher levels first) in the list and in
// each bucket, so that stepping to the next text and searching go row by row. The service entries
// that other components call are in elements/element_services.h; what only the info-text code and
// its tests need is here.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr int INFO_CAPACITY_MIN = 2;
constexpr int INFO_CAPACITY_MAX = 65535;  // the most units an old file can give; refused above

struct InfoElement {
  ElementHeader h;
  int32_t capacity;  // units of the text area, the terminating 0 included
  // capacity units, then one more 0 unit of our own, so that a text stored without its 0 (files
  // and copy text keep every unit) still ends at its last unit wherever it is read as a string.
  char16_t text[1];
};

extern ElementStore InfoStore;

// The record at the position: walks the bucket in order and stops at the first of a greater row.
InfoElement* FindInfoAt(int x, int y, int level);
// A new record with a zero-filled text area, linked at its ordered place; none for a capacity
// outside 2..65535, when memory fails or a record stands at the position.
InfoElement* CreateInfoRecord(int x, int y, int level, int capacity);
// -1, 0, 1: whether (x1, y1, level1) comes before, at or after (x2, y2, level2) in the order.
int CompareInfoOrder(int x1, int y1, int level1, int x2, int y2, int level2);

// Block hooks and copy text (the family table). The move and scale hooks put every record they
// change at its ordered place; a record whose new position is off the grid is deleted.
void MoveInfoInBlock(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleInfoInBlock(const ElementBox& box, int a, int b, int c, int d);
void DeleteInfoInBlock(const ElementBox& box);
int CheckInfoInBlock(const ElementBox& a, const ElementBox& b);
int WriteInfoCopyText(const ElementBox& box);
int ReadInfoCopyText(int* lineIndex, int dx, int dy, int dlevel);

// Puts the info-text section's reader, writer and clear into the section table (start-up).
void RegisterInfoSection();
