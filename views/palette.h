// The symbol palette: the static entries of groups 0..2, the computed user-symbol rows of group
// 3, the current selection and the slot codes placed by the digit keys. The services the rest of
// the program calls are declared in views/view_services.h; this header adds what the palette's
// own tests and its choice dialog use.
#pragma once
#include <cstdint>
#include "app/dialog.h"

struct PaletteEntry {
  uint16_t codes[10];  // slot 0 first; 0xC000 empty
  uint8_t caption;     // text 2000 + the low 7 bits; bit 7: one more under the way kinds
  uint8_t hotKey;      // index into text 2150; 99 none
  uint32_t kinds;      // the filter-mask bits under which the entry may be used
  int8_t kindFlag;     // negative: no kinds (the kind commands toggle the mirror flag)
  uint8_t options;     // 0x10: stepping the kind skips the upper kind of a pair
  uint8_t diagram;     // below 255: can be shown as line-diagram cells
};

constexpr int PALETTE_GROUPS = 4;
constexpr int PALETTE_USER_ROWS = 400;
constexpr uint8_t PALETTE_NO_HOTKEY = 99;
constexpr int PALETTE_USER_HOTKEY = 14;  // the hot-key index of group 3
constexpr uint32_t PALETTE_UPPER_KINDS = 0x2AA0AA, PALETTE_LOWER_KINDS = 0x155055;
constexpr uint32_t PALETTE_LAST_MASK = 0x400000;

extern const PaletteEntry kPaletteGroup0[37];
extern const PaletteEntry kPaletteGroup1[4];
extern const PaletteEntry kPaletteGroup2[83];

int GetPaletteGroupSize(int group);  // 37, 4, 83, 400; 0 outside 0..3
// The static entry (groups 0..2), null for group 3 and anything out of range.
const PaletteEntry* GetPaletteEntry(int group, int index);
const PaletteEntry* GetCurrentPaletteEntry();  // null in group 3
// The code a slot places: group -1 and index -1 are the current ones; 0xC000 for a slot outside
// 0..9, a group outside 0..3 or an index beyond the group's entries.
uint32_t GetSlotSymbol(int group, int index, int slot);
uint32_t GetSlotSymbolUnderMask(int group, int index, int slot, uint32_t mask);  // another mask
// The kind offset a track code gets under a filter mask (the mask's highest bit).
uint32_t PaletteKindOffset(uint32_t mask);
// The hot-key character of an index into text 2150 (a blank for none).
char16_t GetPaletteHotKey(int index);
// The caption of an entry under the current mask (group 3: the row's user-symbol numbers).
void FormatPaletteCaption(int group, int index, char16_t* out, int size);
void DrawPaletteSlot(void* dc, int slot);
// The diagram display option of the palette (command 305).
int GetPaletteDiagramOption();
// The choice dialog's kind pair choice: 0 the lower, 1 the upper kind.
int GetPaletteVariantChoice();
void SetPaletteVariantChoice(int upper);
// The symbol choice (dialog 10): one row per entry of groups 1..3 and per entry of group 0 that
// allows the mask, built under the busy cursor.
struct SymbolChoiceRow {
  int16_t group, index;
};
int BuildSymbolChoiceList();  // the number of rows
const SymbolChoiceRow* GetSymbolChoiceRow(int n);
const char16_t* GetSymbolChoiceText(int n);  // the row's text after its height word
int GetSymbolChoiceHeight(int n);
intptr_t QUIL_DLGCALL DlgF_GrSymAuswahl(WrapWindow window, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam);
// Back to the start-up selection (tests).
void ResetPaletteSelection();
// The status window's device context the palette draws into when it is given none: the Win32
// build's status window; in the native build the surface the tests set (null: nothing drawn),
// each request counted.
void* PaletteStatusDC();
struct NativeSurface;
extern NativeSurface* PaletteTestSurface;  // native build only
extern int PaletteStatusRequests;          // native build only
