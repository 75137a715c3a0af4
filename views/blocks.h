// Blocks of the layout: the block copy text on the clipboard and the block operations (delete,
// move, scale, track kinds, random scenery, track lines). Boxes are two corners, each x, y,
// level; every operation sorts them per axis first.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

// ---- copy text -----------------------------------------------------------------------------------
constexpr int COPYTEXT_VERSION = 3843;
constexpr int COPYTEXT_LINE_CLOSE = 1960;  // a cell line is closed at this many characters
constexpr int COPYTEXT_LINE_READ = 4000;   // the longest cell line read back
// 0, or the first non-zero code of the clipboard or of a family writer (the clipboard is then
// emptied).
int CopyBlockToClipboard(int x1, int y1, int l1, int x2, int y2, int l2);
// The header's corners: 0 a header of this version, 1 no header (no line 0, another form, fewer
// or more than eight values, corners off the grid or unsorted), 2 another version.
int ReadCopyTextHeader(int* x1, int* y1, int* l1, int* x2, int* y2, int* l2);
// Results of a paste; bit 31 set: pasted with the warnings of the other bits.
constexpr int PASTE_DONE = 0, PASTE_NO_MEMORY = 1, PASTE_NO_TEXT = 2, PASTE_BAD_TEXT = 3,
              PASTE_OUTSIDE = 4, PASTE_OCCUPIED = 5, PASTE_VERSION = 6, PASTE_NOT_ONE_CELL = 7;
constexpr uint32_t PASTE_WARNINGS = 0x80000000u;
// The target point is the block's smallest x and y and its top level.
int PasteBlockFromClipboard(int x, int y, int level);
int PasteCellFromClipboard(int x, int y, int level);  // keeps the marked block

// ---- operations ------------------------------------------------------------------------------------
// 0 deleted, 1 a train lies in the box, 2 a depot slot lies in it, 3 deleted with a text-label
// problem, 4 the box leaves the grid, 5 nothing to delete.
int DeleteBlock(int x1, int y1, int l1, int x2, int y2, int l2);
// 0 free, 1 a cell is not 0xC000 or a text label lies in or across the box, 2 only info texts or
// log points lie in it.
int IsBlockOccupied(int x1, int y1, int l1, int x2, int y2, int l2);
// Target box free outside the source box: 0; 1 a cell or a crossing text label; 2 info texts or
// log points would clash.
int CheckBlockTarget(int x1, int y1, int l1, int x2, int y2, int l2, int tx1, int ty1, int tl1,
                     int tx2, int ty2, int tl2);
// 0 moved, 2 moved with a text-label problem, 1 out of memory (nothing changed).
int MoveBlock(int x1, int y1, int l1, int x2, int y2, int l2, int dx, int dy, int dlevel);
// Enlarges about the first corner: x' = x1 + (x - x1) * a / b, y' = y1 + (y - y1) * c / d.
// 0, 2 with a text-label problem, 1 out of memory (nothing changed), 3 the scaled box leaves the
// grid, 4 bad factors (b > a, d > c, a factor below 1, or a = b and c = d).
int ScaleBlock(int x1, int y1, int l1, int x2, int y2, int l2, int a, int b, int c, int d);
// 0 some cells converted, 1 none, 2 a kind code that is not a track kind.
int ConvertTrackKind(int x1, int y1, int l1, int x2, int y2, int l2, int fromKind, int toKind,
                     int mode);
// Area, number of blocks, block width and height, five symbol counts: 0, 1 a symbol cannot be
// written, 3 bad sizes.
int PlaceRandomBlocks(int x1, int y1, int x2, int y2, int number, int width, int height,
                      const int counts[5]);
// One piece of a track line (kind 1..25, piece 0..15): 0, 1 refused, 2 not written.
int PlaceTrackPiece(int kind, int x, int y, int level, int piece);
// The kind of the track-line dialog's choice 1..25.
int TrackLineKindOfChoice(int choice);
