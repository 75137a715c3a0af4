// The signal element dialogs: one per kind (contact 66, main signal 67, level-crossing signal 68,
// distant signal 69, combined signal 70), opened when a signal symbol is placed or its cell is
// edited. OK stores only checked input and opens the dialog again on the faulty field.
#pragma once
#include <cstdint>
#include "app/dialog.h"

// 1 when cancelled (or the code is no signal code), else 0.
int EditSignalElementAt(int x, int y, int level, uint32_t code);

// The form list of a kind: the forms in the order the list shows them (at most 60); their number.
int SignalFormOrder(int kind, int lowest, int highest, uint32_t* forms);
// The note text beside the form list for a form of the code's kind (0: none), and the second note
// (22055) when the form's lamp pattern has an extra lamp.
uint32_t SignalFormNote(int kind, uint32_t code, uint32_t form);
int SignalFormHasSecondNote(int kind, uint32_t form);

// The flag bits of the last element stored (bits 4, 8 and 10 go to new elements with Store_SigA).
extern uint32_t LastSignalElementFlags;

intptr_t QUIL_DLGCALL DlgF_SignalElement(WrapWindow window, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam);
