// The property dialogs of route points, TP elements and Dwx elements, the list texts that route
// points share with route-list switches, and the lists of the three kinds.
#pragma once
#include <cstdint>
#include "app/dialog.h"

// The dialog of the Dwx element at the cell (placing or editing): 2 when anything was stored, 1
// when cancelled or refused with the element as it was.
int EditDwxAt(int x, int y, int level, uint32_t code);

// ---- list texts of route points and route-list switches --------------------------------------------
// Six fields: line lists 1, 2, 3 and destination lists 1, 2, 3 (a route point has no third lists;
// in its clipboard copy, fields 2 and 5 hold its action word and action values).
constexpr int ELEMENT_LIST_FIELDS = 6;
constexpr int ELEMENT_LIST_CHARS = 2001;
constexpr int ELEMENT_LIST_WORDS = 3 * 600 + 3 * 598;
constexpr int ELEMLIST_SWITCH = 0, ELEMLIST_ROUTE_POINT = 1;
// What the fields showed when the dialog opened: a list longer than its field is shown cut and,
// when the field is left alone, kept whole.
struct ElementListsShown {
  int cut[ELEMENT_LIST_FIELDS];
  uint32_t length[ELEMENT_LIST_FIELDS];
  const uint32_t* words[ELEMENT_LIST_FIELDS];
  char16_t text[ELEMENT_LIST_FIELDS][ELEMENT_LIST_CHARS];
};
// Fills the list fields (null entries are skipped) from the route-list switch record of the cell
// and exit index (type 21 or above), else from the route point of the cell. shown may be null.
// Returns 1 when a list did not fit its field.
int FormatElementLists(int x, int y, int level, int exitIndex, char16_t* fields[6],
                       ElementListsShown* shown);
// Parses the list fields (mode ELEMLIST_ROUTE_POINT: fields 0, 1, 3, 4) into lengths[6] and the
// values one list after the other (ELEMENT_LIST_WORDS). Returns 0, or 1..6 for the first list
// that does not parse (after its message).
int ParseElementLists(int mode, char16_t* fields[6], const ElementListsShown* shown,
                      uint32_t lengths[6], uint32_t* values);
// Lines 0..5 the six texts, line 6 the type; message 821 when a line cannot be written.
int CopyElementListsToClipboard(const char16_t* const fields[6], uint32_t type);
// Reads lines 0..5 into the fields (capacities[i] units each, null entries skipped) and returns
// the type of line 6 (0 when it does not read).
uint32_t PasteElementListsFromClipboard(char16_t* fields[6], const int capacities[6]);
// Tells that a list is longer than its field (shown cut, kept unless changed).
void ShowElementListsInfo();

// ---- route points ------------------------------------------------------------------------------------
// The dialog of the route point at the cell: 0 stored, 1 cancelled, 2 the store refused it.
int EditRoutePoint(int x, int y, int level, uint32_t code);
// The action word ("%u") and the four action values ("%i,%u,%u,%u": values 1, 4, 3, 2) as the
// dialog shows and the clipboard holds them; the fields hold the longest such text.
constexpr int RP_ACTION_WORD_CHARS = 11, RP_ACTION_VALUES_CHARS = 45;
void FormatRoutePointActionValues(const int32_t values[4], char16_t* out, int capacity);
// 1 with the four values when all four read (the first within 32 signed bits, the others within
// 32 unsigned bits, kept as their bits), else 0 with values unchanged.
int ReadRoutePointActionValues(const char16_t* text, int32_t values[4]);

// ---- TP elements ---------------------------------------------------------------------------------
// The dialog of the TP element at the cell: 2 when something was stored, 1 when cancelled or
// refused with the element as it was.
int EditTpAt(int x, int y, int level, uint32_t code);
// Its procedure: DlgF_Einfach, with F2 to F8 ending the dialog as the weekday buttons 131 to 137.
intptr_t QUIL_DLGCALL DlgF_EditTp(WrapWindow window, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam);
// The values line of the TP clipboard text read into the element's values: answer choice, the
// two inverted flags, queue count, capacity, six times and value (each taken only when valid).
struct TpValues {
  uint32_t flags;  // TP_UNFIT_2/3/4, TP_NO_EVENT, TP_QUEUED_5, TP_WITH_VALUE
  int queueCount, capacity;
  uint32_t times[6];
  uint32_t value;  // milliseconds, with TP_WITH_VALUE
};
void FormatTpValuesLine(const TpValues* v, char16_t* out, int capacity);
void ReadTpValuesLine(const char16_t* line, TpValues* v);

// ---- the lists of the three kinds (menu commands) -----------------------------------------------
// Nothing happens while the kind's store is empty; OK or a double click on an item moves the
// active edit window to its cell.
void ShowRoutePointList();
void ShowTpList();
void ShowDwxList();
int HasRoutePoints();  // 1 while the store holds an element (the commands are greyed without)
int HasTpElements();
int HasDwxElements();
intptr_t QUIL_DLGCALL DlgF_RpListe(WrapWindow window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam);
intptr_t QUIL_DLGCALL DlgF_TpDwxListe(WrapWindow window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
// The cell of the item chosen in the last list shown: 1 with it, 0 when it was cancelled.
int ElementListChosen(int* x, int* y, int* level);
