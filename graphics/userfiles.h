// The lists of user graphic files kept with the network: the user-symbol files (.uzg) of the 100
// user-symbol pages and the user vehicle-graphic files (.nfz); their list dialogs (templates 98
// and 99), the loading of every listed symbol file with its report of missing or faulty ones
// (dialog 120).
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr int USER_FILE_NAME_CHARS = 260;  // a name buffer, terminator included
constexpr int USER_FILE_ROW_UNITS = 280;   // a row of the list dialogs, terminator included

// Copies the name of user-symbol file n (1..100) into name (empty when the page has no file of
// its own): 0, or 1 for n outside 1..100 (name untouched).
int GetSymbolFileName(int n, char16_t* name);

// Loads every listed symbol file into its page (an empty entry or a missing or faulty file: the
// page of the glyph file), reporting missing (287) and faulty (282) files while reports are on:
// 0, or 1 when even the glyph file failed (messages 280, 281, 283-286).
int LoadUserSymbolFiles();
// The reports of missing and faulty files: on at start; "do not report again" turns them off.
int AreMissingFileReportsOn();
void SetMissingFileReports(int on);

// The menu commands: the list dialogs of the symbol files (98) and of the vehicle-graphic files
// (99). After OK the symbol files are loaded again and every view redrawn. 0.
int EditSymbolFileList();
int EditVehicleGraphicFileList();
// The dialog procedure of both lists.
intptr_t QUIL_DLGCALL DlgF_DateiListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);

// A row of a list dialog (USER_FILE_ROW_UNITS): the marked index "nn: ", then the name or the
// placeholder text, padded with blanks; the row's entry index and state (0 empty, 1 named, 2 in
// use by a vehicle) ride in the mark's parameters. Characters below 32 of a name show as "?".
void FormatFileListRow(char16_t* row, int index, int state, const char16_t* name);
// The name a chosen row stores: "\", "/" and ":" become blanks, leading blanks go, the name ends
// before the first "," or ";", trailing blanks go, and a name without "." gets "." and the default
// extension. out: USER_FILE_NAME_CHARS; an empty result stays empty.
void ConvertFileListName(const char16_t* name, const char16_t* extension, char16_t* out);
