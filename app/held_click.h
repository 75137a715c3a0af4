// The rest of a click whose press ended a dialog: a double click ends a list's dialog on its
// second press, and the release (and the moves before it) would otherwise reach the window that
// now lies under the mouse. Leaving a dialog level (RunDialog, the common dialogs) holds the
// buttons still down; the message loop and the message-filter hook then drop every mouse message
// until they are released.
#pragma once
#include <cstdint>

constexpr uint32_t HELD_LEFT = 1, HELD_RIGHT = 2, HELD_MIDDLE = 4;

// Starts holding the buttons given (HELD_ bits; 0 holds nothing).
void HoldEndingClick(uint32_t buttons);
uint32_t HeldClickButtons();
// 1 when the mouse message (a client or non-client mouse message number) belongs to the held
// click and is to be dropped; buttonsDown: the HELD_ bits of the buttons down with it. A release
// of a held button ends its hold (and is dropped); a move with none of them down or a new press
// of a held button means the release went elsewhere: the hold ends and the message passes.
int SwallowHeldClick(uint32_t message, uint32_t buttonsDown);
