// Bringing vehicle-graphic sets into the library and taking them out again: the choice by group
// or by search (dialogs 85, 87, 86), the set lists they show, and the removal of unused sets
// (dialog 88). The search texts and options are kept here for the run (option keys FzgSuchOpt,
// FzgSuchTxt0..2 through GetDefaultTrainTexts / SetDefaultTrainTexts).
#pragma once
#include <cstdint>
#include "app/dialog.h"

// A set-list line: code 2, the set id as two units, a 0 unit, the name padded to 32 units, code 2,
// the number (" (%04u)" of a user set, "  %05u" of a main-file set) and the terminator.
constexpr int SET_LINE_UNITS = 45;
constexpr int SET_GROUPS = 18;  // the group buttons 120..137 of dialog 85
constexpr uint32_t SET_GROUP_SEARCH = 0x36FFF, SET_GROUP_USER_FILES = 0x8000;
// Group masks and button texts in button order.
extern const uint32_t kVehicleSetGroupMasks[SET_GROUPS];
extern const uint16_t kVehicleSetGroupTexts[SET_GROUPS];

// Search option bits (with the radio groups of the search form): 2 set names only, 8 compare with
// case, 16 compare through the key mapping, 32 whole words only, 64 also the user files.
constexpr uint32_t SETSEARCH_NAMES_ONLY = 2, SETSEARCH_CASE = 8, SETSEARCH_KEYS = 16,
                   SETSEARCH_WORDS = 32, SETSEARCH_USER_FILES = 64;

// A list being built in a buffer of units characters, lines kept in name order.
struct SetList {
  char16_t* buffer;
  int units;
  int lines;
  int hint;  // where the previous line went
};
void BeginSetList(SetList* list, char16_t* buffer, int units);
// Inserts the line of the set in name order (without case and leading blanks): 0, or -1 when
// it does not fit.
int InsertSetListLine(SetList* list, uint32_t setId, const char16_t* name);
uint32_t SetIdOfLine(const char16_t* line);  // 0 when the line is none

// The sets of the group not loaded yet (group SET_GROUP_USER_FILES: the sets of the named user
// files): the number of lines, or -1 (nothing found, a read error, a full buffer; each told).
// aborted: 1 when F12 ended the listing.
int ListVehicleSetsOfGroup(char16_t* buffer, int units, uint32_t group, int* aborted);
// The sets not loaded yet that match one of the texts (a name pattern or "#from-to" of set
// numbers): the number of lines, or -1 (no texts, no match, a read error, a full buffer; told).
// A set that cannot be read for its vehicles' names is a read error as well.
int SearchVehicleSets(char16_t* buffer, int units, uint32_t options, const char16_t* const* texts);
// 1 when the text is a set-number range, with the set ids it spans (64 bits, both inclusive).
int ParseSetRange(const char16_t* text, uint64_t* lowest, uint64_t* highest);

// The set choice (dialogs 85, 87, 86) on the list buffer: 1 when a set was loaded.
int ChooseVehicleSets(char16_t* buffer, int units);
int ChooseVehicleSetsCommand();   // command 375 with its list buffer
void DeleteVehicleSetsCommand();  // command 376 (dialog 88)
// The list lines of the loaded sets that no train uses; their number, -1 when the buffer is full.
int ListUnusedVehicleSets(char16_t* buffer, int units);

intptr_t QUIL_DLGCALL DlgF_FzgSatzWahl(WrapWindow window, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam);
intptr_t QUIL_DLGCALL DlgF_FzgSatzDel(WrapWindow window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);

// The kept state of the set choice as a new run has it (the last group, the list to be built).
void ResetVehicleSetChoice();
// The set shown in the preview of dialog 86 (0 none) and whether it was loaded for it.
uint32_t GetPreviewedVehicleSet(int* loadedForIt);
