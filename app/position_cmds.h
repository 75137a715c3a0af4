// Going to a typed position (dialog 21, command 312) and the stored positions of a network
// (dialog 22, command 311): the 200 saved positions, the home position, the two corners of the
// marked block and the construction origin, with the name and alarm form of a saved position
// (dialog 23).
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t GOTO_TEMPLATE = 21, POSITIONS_TEMPLATE = 22, POSITION_ENTRY_TEMPLATE = 23;
constexpr uint32_t POSITION_MENU = 3;  // the context menu of the position list
constexpr int POSITION_KEYS = 204;     // 0..199 saved, 200 home, 201/202 block corners, 203 origin
constexpr int POSITION_LINE_CHARS = 128;  // room of one list line with its terminator

void GoToPositionCommand();
// Runs the list until the user closes it or jumps; the last dialog result.
int ManagePositions();
// The name and alarm form of saved position k (0..199; other keys do nothing).
void EditSavedPositionEntry(int k);
intptr_t QUIL_DLGCALL DlgF_VerwaltePos(WrapWindow window, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam);
// The context menu of the list for the entry of key, at the screen point (x, y).
void ShowPositionContextMenu(WrapWindow dialog, int key, int x, int y);

// One entry of the list as its key reads it.
struct PositionEntry {
  int x, y, level;
  uint32_t alarm;     // packed day-time; weekday byte 0 = no alarm
  char16_t name[65];  // saved positions only
};
// 0, or 1 for a key outside 0..203.
int ReadPositionEntry(int key, PositionEntry* out);
// Stores a cursor position into the entry of key (203 takes x and y only).
void StorePositionFromCursor(int key, int x, int y, int level);

// The four characters of the text label at a cell into out (terminated); 0 when the cell holds
// a label, else 1 (out empty). Tests point it at a label source of their own.
typedef int (*PositionLabelFn)(int x, int y, int level, char16_t out[5]);
extern PositionLabelFn PositionLabelSource;
// The list text of keys 0..203 (lines ended by an empty one) into buffer of capacity characters;
// 0, or 1 when it does not fit (the lines that fit are there, the list is ended).
int BuildPositionListText(char16_t* buffer, int capacity);
// The headings of the positions list (dialog 22) over the columns of those lines.
const DlgListHeading* PositionListHeadings(int* count);

// Reads a field as the C library's "%i" does (blanks, sign, 0x hexadecimal, 0 octal, decimal),
// stopping at the first character that is no digit: 1 with the value, 0 when no number stands
// there. A number beyond 32 bits reads as the nearest 64-bit bound, so that no range check takes
// it for a value of the range.
int ReadIntField(const char16_t* text, int64_t* value);

// The list's remembered selection (a key) and top index between openings.
extern int PositionListKey, PositionListTop;
