// Finding text and symbols: the text search (dialog 14) in the text labels or the info texts with
// its history of the last 20 search texts, the search for the symbols of the palette slots, and
// the search again from the cursor.
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t TEXT_SEARCH_TEMPLATE = 14;
constexpr uint32_t SYMBOL_SEARCH_TEMPLATE = 19;
constexpr int SEARCH_HISTORY_ENTRIES = 20;
constexpr int SEARCH_ENTRY_CHARS = 32;  // characters of a history entry (the terminator apart)

// The search options (option key "E"): bit 0 set the text labels, clear the info texts; bit 2 from
// the start of the network; bits 3, 4, 5 the match options of check boxes 470, 471, 472.
extern uint32_t SearchOptions;
extern int LastSearchKind;  // 1 text, 2 symbol, 0 none yet

// Entry i (0 newest .. 19), null outside that range.
const char16_t* GetSearchHistoryEntry(int i);
// Puts the text (leading blanks removed, cut to 32 characters) on top of the history; an entry
// equal to it (case and leading blanks aside) moves up instead of being repeated; an empty text
// changes nothing; null clears the history.
void AddSearchHistory(const char16_t* text);
// The symbol-search options (option key "SuchSym"): palette slots 0..9 in bits 0..9, bits 13..15.
uint32_t GetSymbolSearchOptions();
void SetSymbolSearchOptions(uint32_t options);

// Mode 1 shows dialog 14 first; mode 2 searches at once from the cursor with history entry 0.
void SearchTextCommand(int mode);
// The symbols of the palette slots (of the current palette entry): mode 1 shows dialog 19 with
// the slots, their check boxes and the match options first; mode 2 searches at once from the
// cursor with the stored options.
void SearchSymbolCommand(int mode);
void SearchAgain();  // the last confirmed kind of search, from the cursor
intptr_t QUIL_DLGCALL DlgF_SuchText(WrapWindow window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);
