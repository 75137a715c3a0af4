// The depot list (dialog 54): every depot slot with its time, signal system and trains; from the
// menu it jumps to the chosen slot, from a typed depot reference that went wrong it gives the
// chosen depot back (dialog 55 offers it). Dialog 108, the log-point list, shares its procedure.
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t DEPOT_LIST_TEMPLATE = 54, DEPOT_ERROR_TEMPLATE = 55;
constexpr int DEPOT_LIST_LINE_CHARS = 104;  // room of one list line with its terminator

// The list lines of every depot slot in depot order, ended by an empty line, into buffer of
// capacity characters; 0, or 1 when not every line fitted (the lines that fit are there).
int BuildDepotListText(char16_t* buffer, int capacity);
// The list's headings over the columns of those lines (the today heading, 200, without a text id:
// "%s (%s)" of text 18655 and the weekday's name).
const DlgListHeading* DepotListHeadings(int* count);
// Runs the list: the chosen depot id in bits 0-15 and its slot in bits 16-23, or 0 (no active
// window, no depots, no memory, cancelled). With jump the active window goes to the slot's cell.
uint32_t ShowDepotList(int jump);
// The error of a typed depot reference with the offer of the list (dialog 55): message under the
// title of message number; when the user picks a slot from the list, text (at least
// DEPOT_REFERENCE_CHARS units) becomes the depot's name, a colon and the slot. 1 when it did.
constexpr int DEPOT_REFERENCE_CHARS = 20;
int OfferDepotList(uint32_t number, const char16_t* message, char16_t* text);

// The list procedure shared by the depot list and the log-point list: OK or a double click (106)
// takes the key of the selected line (ChosenListKey), Cancel ends; typed characters select by key.
intptr_t QUIL_DLGCALL DlgF_DepotListe(WrapWindow window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
extern uint32_t ChosenListKey;  // the key of the line the last list closed on, 0 none
