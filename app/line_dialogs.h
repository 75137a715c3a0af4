// The line dialogs: the list of lines (dialog 13) with new (11), rename (12), move up and down,
// delete, description and the list of the elements that refer to a line (119).
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t LINE_NEW_TEMPLATE = 11, LINE_RENAME_TEMPLATE = 12, LINE_LIST_TEMPLATE = 13,
                   LINE_REFS_TEMPLATE = 119;
constexpr int LINE_LIST_LINE_CHARS = 90;  // room of one list line with its terminator
constexpr int LINE_REF_LINE_CHARS = 86;   // room of one reference line with its terminator

// Remembered between openings: the current line, the selected and top index of the line list.
extern int CurrentLine, LineListIndex, LineListTop;

// Menu commands 305 and 422: runs the list until it is closed.
void LineListCommand();
// The list lines of every line in line order, ended by an empty line; 0, or 1 when not every line
// fitted (those that fit are there).
int BuildLineListText(char16_t* buffer, int size);
// The line list's headings (dialog 13) over the columns of those lines.
const DlgListHeading* LineListHeadings(int* count);
// The lines of the elements that refer to the line: TP, Dwx, stops, LFST, switches, route points,
// signal elements, those of kind 10; 1 when the buffer was too small (the lines that fit are there).
int BuildLineReferenceText(int line, char16_t* buffer, int size);
// The reference list of a line with count referring elements: 0 when a position was chosen and
// the active window went there, else 1.
int ShowLineReferences(int line, int count, char16_t* buffer, int size);

intptr_t QUIL_DLGCALL DlgF_LinListe(WrapWindow window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);
