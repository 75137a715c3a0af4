// Signal installations (signal systems) as the user edits them: the list of systems, the
// installation dialog, finding a system by name and the list of the elements that use a system.
#pragma once
#include <cstdint>
#include "app/dialog.h"

// The system selected last in the list (0: none); it survives between calls.
extern uint32_t CurrentSignalSystem;

// Runs the list until it is closed; the current system. Mode 0 lists every system, 1 those the
// elements of ids name, 2 those nothing uses.
uint32_t SignalInstallationListCommand(int mode, const uint32_t* ids, int idCount);
// One run of the list (dialog 73): its result.
int ShowSignalSystemList(int mode, const uint32_t* ids, int idCount);
// The installation dialog for a system, 0 for a new one: 71, or 72 while its weekly time windows
// are shown. The system's id when stored, else 0.
uint32_t EditSignalInstallation(uint32_t id);
// The field a refusal of SetSignalSystem puts the focus on: the name for 2..4, the maximum for
// 11..14, else 0.
uint32_t SignalSystemStoreFocus(int result);
// Asks for a name until it names a system (dialog 74), then edits that system.
void FindSignalSystemCommand();
// The elements that use a system, or every element for 0 (dialog 75); a chosen one is scrolled
// into the active edit window.
void ShowSystemElements(uint32_t system);
// The menu commands are greyed while there is nothing to list.
int HasSignalSystems();
int HasSignalElements();
// The headings over the columns of the list's lines (glyph cells; see SystemRow).
const DlgListHeading* SignalSystemListHeadings(int* count);
// The character at index of a language text; a blank where the loaded text is shorter.
char16_t LetterOfText(uint32_t textId, int index);

intptr_t QUIL_DLGCALL DlgF_SigAnlListe(WrapWindow window, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam);
// The installation dialog with its time windows: F2 .. F8 end it with 131 .. 137 (the weekdays).
intptr_t QUIL_DLGCALL DlgF_EditSaZeiten(WrapWindow window, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam);
intptr_t QUIL_DLGCALL DlgF_SigaElemente(WrapWindow window, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam);
