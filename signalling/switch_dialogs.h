// The switch editing dialogs: the control type of a switch cell and the dialog of each type, the
// number and display state, the exits of cells that trains enter from several sides, going to a
// switch by its number and the switch list.
#pragma once
#include <cstdint>
#include "app/dialog.h"

// Edits the control of the switch cell at (x, y, level) for one exit index (0 the cell's single
// record, 1..4 a row of the exits dialog). newCode is the symbol the cell gets, previousCode the
// one it holds. Returns 2 when the switch was stored, 1 when nothing changed (cancelled, refused,
// or a store that failed and left the records as they were), 0 when the cell is left without a
// record.
int EditSwitchAt(int x, int y, int level, uint32_t newCode, uint32_t previousCode, int exitIndex);
// The exits dialog of symbol classes 3, 4 and 5 (0 at once for others): 2 after the dialog was
// shown, else 1 when records were deleted or moved and 0 when not.
int EditSwitchExits(int x, int y, int level, uint32_t newCode, uint32_t previousCode);
// The editor of the switch row of the element family table: the cell's previous code is the one
// the grid still holds.
int EditSwitchCell(int x, int y, int level, uint32_t code);

// Menu commands.
void GoToSwitchByNumber();
void ShowSwitchList();
int HasSwitchRecords();  // 1 while the store holds a record (the commands are greyed without)

// The list view (0 all by id, 1 by type, 2 by kind of cell), remembered between calls, and the id
// last chosen in the list.
extern int SwitchListView;
extern uint32_t SwitchListChosen;

// Dialog procedures of the type dialog and the list.
intptr_t QUIL_DLGCALL DlgF_EditWeiTyp(WrapWindow window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
intptr_t QUIL_DLGCALL DlgF_WeiListe(WrapWindow window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);

// The letter of a control type in the list: the character at index type of text 21165, a blank
// where the loaded text is shorter.
char16_t SwitchTypeLetter(int type);
