// The text label at the cursor (dialog 15): the run of label cells that starts at a cell, edited as
// one text of up to 100 characters with its background and text colour.
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t TEXT_ELEMENT_TEMPLATE = 15;
constexpr int TEXT_ELEMENT_CHARS = 100;  // 25 cells of four characters

// The colour words the dialog works on (background, text): 0x80000001 the default colour, else
// the colour in the low 24 bits with 0x40000000 for a colour the day phase leaves alone.
extern uint32_t TextElementBack, TextElementFore;

// Edits the label run starting at the cell: reads up to 25 cells to the right, runs the dialog and
// writes the text in pieces of four characters from the (possibly moved) start, clearing the old
// cells the new text no longer covers.
void EditTextElement(int x, int y, int level);
intptr_t QUIL_DLGCALL DlgF_EditText(WrapWindow window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);
