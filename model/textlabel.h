// The text labels of the grid: up to four characters per cell with a text and a background
// colour. Consecutive cells of one row on one level form one run; the store keeps its runs in one
// list and 64 buckets (by y & 63), both in the order of ascending y, ascending x and descending
// level. Only the user-interface thread reads and changes the store; the render threads draw
// labels from their window's overlay snapshot.
#pragma once
#include <cstdint>

constexpr uint32_t TEXT_DEFAULT_COLOUR = 0x80000001u;  // default text colour / no background

struct TextCellRecord {
  char16_t chars[4];
  uint32_t textColour;  // platform colour; 0x80000001 the default colour
  uint32_t backColour;  // platform colour; 0x80000001 none (the cell's picture shows)
};

struct TextRun {
  TextRun* next;        // list of all runs, in order
  TextRun* prev;        // the run before in the list (null for the first)
  TextRun* bucketNext;  // next run of the same bucket, in order
  int32_t x, y, level;  // first cell
  int32_t length;       // characters, four per cell
  uint32_t background, foreground;
  char16_t* chars;  // length characters (kept in the same block as the run)
};
constexpr int TEXT_BUCKETS = 64;

// ---- the store -------------------------------------------------------------------------------
void InitTexts();   // start-up: empty buckets
void ExitTexts();   // exit: every run freed
void ClearTexts();  // new or loaded network: every run freed
int GetTextRunCount();
const TextRun* GetFirstTextRun();  // the list in order, for the writers and tests
// 1 when a run covers the cell.
int HasTextAt(int x, int y, int level);
// The run covering the cell or null; *offset (may be null) the character offset of the cell.
const TextRun* FindTextRunAt(int x, int y, int level, int* offset);
// 0 when the cell holds a text label (record filled), 1 when it holds none.
int GetTextCell(int x, int y, int level, TextCellRecord* out);

// Results of SetTextCell.
constexpr int TEXTSET_WRITTEN = 0;  // a covering run was overwritten
constexpr int TEXTSET_JOINED = 1;   // a run created, extended or joined
constexpr int TEXTSET_ERASED = 2;   // the cell was removed
constexpr int TEXTSET_NOTHING = 5;  // erase where there was no label
constexpr int TEXTSET_MEMORY = 11;  // out of memory (the store keeps what it had)
// Writes the cell's four characters (stopping at a 0 character, blanks after it) with its colour
// words; four blanks erase the cell. A position outside the grid changes nothing and answers 5
// when erasing, 11 when writing.
int SetTextCell(int x, int y, int level, const TextCellRecord* cell);

// Smallest and largest start x / end cell, y and level over all runs: 0, or 1 when there are none.
int GetTextsExtent(int* xmin, int* ymin, int* levelMin, int* levelMax, int* ymax, int* xmax);

// Searches the labels from a position (the start cell on its level and the levels below, then
// every later cell on all levels) for the pattern with the string-search options (1 ignore case,
// 2 by character order, 4 whole words): 0 with the first match in reading order (row, column,
// higher level first), 1 when nothing matches. A pattern shorter than minimumLength matches
// nothing.
int FindTextRun(int x, int y, int level, int options, int minimumLength, const char16_t* pattern,
                int* foundLevel, int* foundY, int* foundX);

// ---- block hooks (corners inclusive, any order) --------------------------------------------------
struct TextBox {
  int32_t x0, y0, level0, x1, y1, level1;
};
// 0 no text cell inside a; 2 a text cell inside a lies outside b; else 1.
int TextsCrossBox(const TextBox& a, const TextBox& b);
// Each answers 1 when a cell could not be written for lack of memory, else 0. Cells that would
// fall outside the grid are dropped.
int MoveTextsInBox(const TextBox& box, int dx, int dy, int dlevel);
// Runs with a cell in the box keep their length: the middle cell is mapped to
// x0 + (x - x0) * a / b, y0 + (y - y0) * c / d about the box's first corner.
int TransformTextsInBox(const TextBox& box, int a, int b, int c, int d);
int DeleteTextsInBox(const TextBox& box);

// ---- the oldest network files ---------------------------------------------------------------------
// Writes the four characters into the cells of the grid reader's list of old text cells whose
// code names `entry`: 0 when there was one, 1 when none, 11 out of memory.
int ReplaceLegacyTextPlaceholder(int entry, const char16_t* chars);

// ---- the network-file section "ZKTN" ---------------------------------------------------------------
int WriteTextsSection();            // 0 or the first stream error
int ReadTextsSection(int version);  // 0, 1 short, 3 format, 4 memory, or the stream error

// The block copy text "STRING_A" ... "STRING_E" is written and read by elements/textlabel_copytext.h.
