// The editors of what belongs to a grid position rather than to its symbol: the info text of a
// cell (dialog 44, also for the texts of lines, signal installations and trains), the log point at
// a cell (dialog 45) and the list of all log points (dialog 108).
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t INFO_TEXT_TEMPLATE = 44, LOG_POINT_TEMPLATE = 45, LOG_POINT_LIST_TEMPLATE = 108;
constexpr int INFO_TEXT_UNITS = 10001;  // characters of an info text with the terminator

// Shows and edits the info text of the position; noFocus non-zero opens the dialog without a
// preset focus (element dialogs and the menu), zero with the focus on Cancel.
void EditPositionInfo(int x, int y, int level, int noFocus);
// Edits a caller's text (length units with the terminator; the buffer holds INFO_TEXT_UNITS) in
// the same dialog: kind 1 a signal installation's, 2 a train's, any other a line's title and help.
// 1 when the text changed (the new text is in the buffer), 0 otherwise and on Cancel.
int EditInfoText(int length, char16_t* text, int kind);
intptr_t QUIL_DLGCALL DlgF_EditInfo(WrapWindow window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);
// The log point of the position (dialog 45): name, event flags and directions; a new point starts
// with every event kind and the directions its cell's symbol connects in. An empty name removes it.
void EditElementSettings(int x, int y, int level);
// The list lines of every log point in position order (keyed by the running number 1, 2, ...),
// ended by an empty line; 0, or 1 when not every line fitted.
constexpr int LOG_POINT_LINE_CHARS = 62;  // room of one list line with its terminator
int BuildLogPointListText(char16_t* buffer, int capacity);
// The list of all log points (dialog 108): the chosen one is scrolled into the active window.
void LogPointListCommand();
