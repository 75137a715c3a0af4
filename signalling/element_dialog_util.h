// Pieces the element property dialogs share: the info-text button, the direction choice of an
// element symbol, the display state within the symbol's range and the remembered form of a kind.
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t ELEMDLG_INFO_BUTTON = 103;
constexpr uint32_t ELEMDLG_COPY_BUTTON = 104;
constexpr uint32_t ELEMDLG_PASTE_BUTTON = 105;
// Radio buttons of the direction choice: the symbol's own direction, its partner, both.
constexpr uint32_t ELEMDLG_DIR_OWN = 410, ELEMDLG_DIR_PARTNER = 411, ELEMDLG_DIR_BOTH = 412;
constexpr uint32_t ELEMDLG_STATE_STEP = 340;

// Button 103: "Info text..." when the cell has one, else "New info text...".
DialogRecord ElementInfoButton(int x, int y, int level);
// The direction bit of a symbol code and that of the opposite direction.
uint32_t SymbolDirection(uint32_t code);
uint32_t SymbolPartnerDirection(uint32_t code);
// The choice (0 own, 1 partner, 2 both) a stored mask shows; a mask with neither bit shows 0.
int DirectionChoice(uint32_t code, uint32_t mask);
// The three radio records of the choice, written at d; returns 3.
int DirectionRecords(DialogRecord* d, uint32_t code, uint32_t mask);
// The mask the checked radio of the descriptor stands for.
uint32_t ChosenDirection(DialogRecord* d, uint32_t code);
// state clamped into range (lowest, highest).
uint32_t ClampState(uint32_t state, const int32_t range[2]);
// The value of the display-state step (ELEMDLG_STATE_STEP), fallback when there is none.
uint32_t ChosenState(DialogRecord* d, uint32_t fallback);
// Remembers a display state as the form of new elements of a kind and redraws the palette when it
// changed. get/set: the kind's option accessors.
void RememberElementForm(uint32_t state, int (*get)(), int (*set)(int));
// 1 when the check box or radio of the descriptor is checked.
int IsItemChecked(DialogRecord* d, uint32_t id);
inline uint8_t CheckedFlag(int on) { return on ? DLGB_CHECKED : 0; }
// Weekday pages of a schedule form: a button per day (Monday first) that shows its page and a box
// per day that the shown page also holds.
constexpr uint32_t ELEMDLG_FIRST_DAY_BUTTON = 131, ELEMDLG_FIRST_DAY_BOX = 441;
// The checked weekday boxes as a mask (bit 0 Monday).
uint32_t CheckedDays(DialogRecord* d);
// Ticks the boxes of mask and greys the button of the shown day (1..7).
void ShowWeekdayPage(DialogRecord* d, uint32_t mask, int day);
// The text of a bad name character: text 21041, a blank and the character in double quotes
// (a buffer of the module, valid until the next call).
const char16_t* BadCharText(char16_t bad);
// A name field that must hold exactly one name (blanks around it allowed): NAME_OK with the name,
// else NAME_NONE, NAME_BAD_CHAR (*bad the first character that does not belong), NAME_TOO_LONG,
// NAME_STAR or NAME_UNCLOSED_QUOTE. name holds maxLength + 1 characters.
int ScanNameField(const char16_t* text, char16_t* name, char16_t* bad, int maxLength);
