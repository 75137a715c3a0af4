// Pieces the element property dialogs share.
#include "signalling/element_dialog_util.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "views/view_services.h"

DialogRecord ElementInfoButton(int x, int y, int level) {
  // Label 2200 when the cell has an info text, else 2201.
  return DlgText(ELEMDLG_INFO_BUTTON, GetInfoTextSize(x, y, level) ? LANG_ID(2200) : LANG_ID(2201));
}

// The low three bits of a code select one of eight direction bits, and the partner flips bit 0 of
// that index; e.g. low bits 4 give 1 << 4 with partner 1 << 5, and low bits 5 give 1 << 5 with
// partner 1 << 4.
uint32_t SymbolDirection(uint32_t code) { return 1u << (code & 7); }
uint32_t SymbolPartnerDirection(uint32_t code) { return 1u << ((code & 7) ^ 1); }

int DirectionChoice(uint32_t code, uint32_t mask) {
  int own = (mask & SymbolDirection(code)) != 0,
      partner = (mask & SymbolPartnerDirection(code)) != 0;
  // Both bits give 2 and only the partner bit gives 1; the own bit alone, or neither bit, gives 0.
  return own && partner ? 2 : partner ? 1 : 0;
}

int DirectionRecords(DialogRecord* d, uint32_t code, uint32_t mask) {
  int c = DirectionChoice(code, mask);
  d[0] = DlgRadio(ELEMDLG_DIR_OWN, LANG_ID(21101), CheckedFlag(c == 0));
  d[1] = DlgRadio(ELEMDLG_DIR_PARTNER, LANG_ID(21102), CheckedFlag(c == 1));
  d[2] = DlgRadio(ELEMDLG_DIR_BOTH, LANG_ID(21103), CheckedFlag(c == 2));
  return 3;
}

int IsItemChecked(DialogRecord* d, uint32_t id) {
  const DialogRecord* r = FindDescriptorItem(d, id);
  // Only radio and check records count; a missing id or another record type reads as unchecked.
  return r && (r->type == DLG_RADIO || r->type == DLG_CHECK) && (r->button.flags & DLGB_CHECKED);
}

uint32_t ChosenDirection(DialogRecord* d, uint32_t code) {
  // Both is tested first; when no radio is checked, the own direction results.
  if (IsItemChecked(d, ELEMDLG_DIR_BOTH))
    return SymbolDirection(code) | SymbolPartnerDirection(code);
  if (IsItemChecked(d, ELEMDLG_DIR_PARTNER)) return SymbolPartnerDirection(code);
  return SymbolDirection(code);
}

uint32_t ClampState(uint32_t state, const int32_t range[2]) {
  // Compared as signed against the range; e.g. range {0, 2} turns 5 into 2 and leaves 1 as it is.
  if ((int32_t)state < range[0]) return (uint32_t)range[0];
  if ((int32_t)state > range[1]) return (uint32_t)range[1];
  return state;
}

uint32_t ChosenState(DialogRecord* d, uint32_t fallback) {
  const DialogRecord* r = FindDescriptorItem(d, ELEMDLG_STATE_STEP);
  return r && r->type == DLG_CELL_STEP ? r->cellStep.value : fallback;
}

void RememberElementForm(uint32_t state, int (*get)(), int (*set)(int)) {
  // An unchanged state does nothing, and the palette is redrawn only when the setter accepts the
  // value (returns 0).
  if ((int)state == get()) return;
  if (set((int)state) == 0) DrawSymbolPalette(nullptr);
}

const char16_t* BadCharText(char16_t bad) {
  static char16_t text[200];
  CopyStringLimited(text, GetLangText(LANG_ID(21041)), 190);
  // A zero character shows as a blank between the quotes.
  char16_t tail[5] = {u' ', u'"', bad ? bad : u' ', u'"', 0};
  return AppendString(text, tail);
}

int ScanNameField(const char16_t* text, char16_t* name, char16_t* bad, int maxLength) {
  *bad = 0;
  name[0] = 0;
  const char16_t* p = text;
  while (*p == u' ') p++;
  if (!*p) return NAME_NONE;
  // A name may start with a name character, '*' or '"'; any other first character is reported as
  // the bad one.
  if (!IsNameChar(*p) && *p != u'*' && *p != u'"') {
    *bad = *p;
    return NAME_BAD_CHAR;
  }
  int consumed = 0;
  int r = ScanNameToken(p, name, &consumed, bad, maxLength);
  if (r != NAME_OK) return r;
  const char16_t* rest = p + consumed;
  while (*rest == u' ') rest++;
  // Any non-blank character after the scanned token is reported, so the field holds exactly one
  // name.
  if (*rest) {
    *bad = *rest;
    return NAME_BAD_CHAR;
  }
  return NAME_OK;
}

uint32_t CheckedDays(DialogRecord* d) {
  uint32_t m = 0;
  for (int k = 0; k < 7; k++)
    if (IsItemChecked(d, ELEMDLG_FIRST_DAY_BOX + (uint32_t)k)) m |= 1u << k;
  return m;
}

void ShowWeekdayPage(DialogRecord* d, uint32_t mask, int day) {
  // The boxes and buttons are found by id without a null check, so the descriptor must hold all
  // seven of each.
  for (int k = 0; k < 7; k++)
    FindDescriptorItem(d, ELEMDLG_FIRST_DAY_BOX + (uint32_t)k)->button.flags =
        CheckedFlag(mask >> k & 1);
  // The button of the shown day becomes DLG_TEXT_OFF and the others DLG_TEXT_ID; a day outside
  // 1..7 leaves every button as DLG_TEXT_ID.
  for (int k = 0; k < 7; k++)
    FindDescriptorItem(d, ELEMDLG_FIRST_DAY_BUTTON + (uint32_t)k)->type =
        k + 1 == day ? DLG_TEXT_OFF : DLG_TEXT_ID;
}
