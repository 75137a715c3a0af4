// The route point's dialog (type, directions, display state, its four lists, the action word and
// values) and the action dialog. OK stores only what passes every check; an existing route point
// is changed in place, so a refused store leaves it as it was.
#include "../resources/route_dialogs.h"
#include "app/frontend.h"
#include "app/position_cmds.h"
#include "app/position_dialogs.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/rp.h"
#include "model/grid.h"
#include "signalling/element_dialog_util.h"
#include "signalling/element_dialogs.h"
#include "views/view_services.h"

namespace {

constexpr uint16_t kHelpRp = 43033, kHelpActions = 43034;
constexpr uint32_t kActionsButton = 120;
// Item ids of the two type radios and the special-state check. The dialog is built with them,
// CheckRp and CopyRp read them, and PasteRp sets them.
constexpr uint32_t kTypeSelected = 420, kTypeAll = 421, kSpecial = 430;
constexpr uint32_t kWordText = 196, kValuesText = 197;
constexpr int kWordChars = RP_ACTION_WORD_CHARS, kValuesChars = RP_ACTION_VALUES_CHARS;
// These defaults are given to a new route point. PasteRp also falls back on them when the pasted
// values text does not read as four numbers.
constexpr int32_t kDefaultValues[4] = {1, 0, 15, 30};  // values 1, 4, 3, 2

// The dialog's working copy. list, word and values are the texts the dialog shows and edits.
// actionWord and value hold the numbers behind word and values, and ShowAction turns them into
// those texts. result starts at 1 (nothing stored) and CheckRp sets it to 0 (stored) or 2 (the
// route point could not be made).
struct RpForm {
  int x, y, level;
  uint32_t code;
  char16_t list[4][ELEMENT_LIST_CHARS];  // line lists 1, 2, destination lists 1, 2
  char16_t word[kWordChars];
  char16_t values[kValuesChars];
  uint32_t actionWord;
  int32_t value[4];  // values 1, 4, 3, 2
  uint32_t flags;
  int exists;
  ElementListsShown shown;
  DialogRecord* d;
  int result;
};

// Runs after every change to actionWord or value. The dialog shows word and values through text
// pointers, so they change only when they are formatted again.
void ShowAction(RpForm* f) {
  FormatCopyLine(f->word, kWordChars, "%u", f->actionWord);
  FormatRoutePointActionValues(f->value, f->values, kValuesChars);
}

}  // namespace

// The first value prints signed and the other three print through an unsigned cast. For example,
// {-3, 0, 15, 30} becomes "-3,0,15,30".
void FormatRoutePointActionValues(const int32_t values[4], char16_t* out, int capacity) {
  FormatCopyLine(out, capacity, "%i,%u,%u,%u", values[0], (uint32_t)values[1], (uint32_t)values[2],
                 (uint32_t)values[3]);
}

// Reads exactly four fields separated by commas and returns 1. It returns 0 on the first field
// that does not read, is out of range or has no comma after it.
int ReadRoutePointActionValues(const char16_t* text, int32_t out[4]) {
  int64_t v[4];
  const char16_t* p = text;
  for (int i = 0; i < 4; i++) {
    if (!ReadIntField(p, &v[i])) return 0;
    // The first value must fit int32. Values 2..4 may be 0..UINT32_MAX and are kept as their
    // 32-bit pattern, which FormatRoutePointActionValues prints back as the same unsigned number.
    if (i == 0 ? v[i] < INT32_MIN || v[i] > INT32_MAX : v[i] < 0 || v[i] > UINT32_MAX) return 0;
    while (*p && *p != u',') p++;
    // A comma is needed only between fields, so the fourth field may end the text.
    if (i < 3) {
      if (*p != u',') return 0;
      p++;
    }
  }
  // out is written only after all four fields passed, so a failed read leaves the caller's values
  // as they were.
  for (int i = 0; i < 4; i++) out[i] = (int32_t)v[i];
  return 1;
}

namespace {

// ---- the action dialog (34) -------------------------------------------------------------------
struct ActionForm {
  // The four edit texts of dialog 34 and, after a passing check, the numbers read from them.
  char16_t value[4][16];
  int32_t read[4];
};

// Returns 0 to accept, or the id (140..143) of the edit field to put the focus on. The first field
// is read signed and must lie in -199..199. The others are read unsigned and may be at most 600.
uint32_t CheckActions(DialogRecord*, void* context) {
  ActionForm* f = (ActionForm*)context;
  int64_t v[4];
  for (int i = 0; i < 4; i++) {
    int ok = i == 0 ? ReadIntField(f->value[i], &v[i]) : 0;
    if (i > 0) {
      uint32_t u = 0;
      ok = ReadTypedUnsigned(f->value[i], &u) > 0;
      v[i] = u;
    }
    if (!ok) {
      ShowErrorText(893, LANG_ID(8006));
      return 140 + (uint32_t)i;
    }
  }
  // For example, 200 in the first field shows error 892 and returns 140.
  if (v[0] <= -200 || v[0] >= 200) {
    ShowErrorText(892, LANG_ID(21022));
    return 140;
  }
  // bad keeps the last field over 600. When 141 and 143 both exceed it, the focus goes to 143.
  uint32_t bad = 0;
  for (int i = 1; i < 4; i++)
    if (v[i] > 600) bad = 140 + (uint32_t)i;
  if (bad) {
    ShowErrorText(898, LANG_ID(21038));
    return bad;
  }
  for (int i = 0; i < 4; i++) f->read[i] = (int32_t)v[i];
  return 0;
}

// Runs the action dialog on the form's word and values; Cancel keeps both.
void RunActionDialog(RpForm* rp) {
  static ActionForm f;
  // Reset on each run, so no text from an earlier run remains.
  f = ActionForm{};
  uint32_t w = rp->actionWord;
  for (int i = 0; i < 4; i++) FormatCopyLine(f.value[i], 16, "%3i", rp->value[i]);
  // Three radios stand for bits 0x100 and 0x200. Neither bit selects 432, 0x100 alone selects 433,
  // and both (0x300) select 434. 0x200 without 0x100 counts as 432.
  int three = !(w & 0x100) ? 0 : !(w & 0x200) ? 1 : 2;
  DialogRecord d[] = {
      DlgTitle(LANG_ID(21412), kHelpActions, DLG_NO_FOCUS),
      DlgCheck(430, LANG_ID(21420), CheckedFlag(w & 0x40)),
      DlgCheck(431, LANG_ID(21421), CheckedFlag(w & 0x80)),
      DlgRadio(432, LANG_ID(21422), CheckedFlag(three == 0)),
      DlgRadio(433, LANG_ID(21423), CheckedFlag(three == 1)),
      DlgRadio(434, LANG_ID(21424), CheckedFlag(three == 2)),
      DlgCheck(435, LANG_ID(21425), CheckedFlag(w & 0x2)),
      DlgCheck(436, LANG_ID(21426), CheckedFlag(w & 0x4)),
      DlgText(194, LANG_ID(21427)),
      DlgRadio(437, LANG_ID(21430), CheckedFlag(w & 0x8)),
      DlgRadio(438, LANG_ID(21431), CheckedFlag(!(w & 0x8))),
      DlgText(195, LANG_ID(21428)),
      DlgRadio(439, LANG_ID(21430), CheckedFlag(w & 0x10)),
      DlgRadio(440, LANG_ID(21431), CheckedFlag(!(w & 0x10))),
      DlgText(196, LANG_ID(21429)),
      DlgRadio(441, LANG_ID(21430), CheckedFlag(w & 0x20)),
      DlgRadio(442, LANG_ID(21431), CheckedFlag(!(w & 0x20))),
      DlgText(190, LANG_ID(21432)),
      DlgText(191, LANG_ID(21433)),
      DlgText(192, LANG_ID(21434)),
      DlgText(193, LANG_ID(21435)),
      DlgEdit(140, f.value[0], 16, DLGE_RANGE, -199, 199),
      DlgEdit(141, f.value[1], 16, DLGE_RANGE, 0, 600),
      DlgEdit(142, f.value[2], 16, DLGE_RANGE, 0, 600),
      DlgEdit(143, f.value[3], 16, DLGE_RANGE, 0, 600),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // On Cancel the route point form keeps its word and values.
  if (RunFrontEndDialog(IDD_RP_ACTIONS, nullptr, d, CheckActions, &f) != DLGR_OK) return;
  // The word is built only from the buttons. Any bit of the old word that no button shows is
  // dropped.
  uint32_t word = 0;
  if (IsItemChecked(d, 430)) word |= 0x40;
  if (IsItemChecked(d, 431)) word |= 0x80;
  if (IsItemChecked(d, 433)) word |= 0x100;
  if (IsItemChecked(d, 434)) word |= 0x300;
  if (IsItemChecked(d, 435)) word |= 0x2;
  if (IsItemChecked(d, 436)) word |= 0x4;
  if (IsItemChecked(d, 437)) word |= 0x8;
  if (IsItemChecked(d, 439)) word |= 0x10;
  if (IsItemChecked(d, 441)) word |= 0x20;
  // With neither 430 nor 431 checked, 0x100 is forced on. A choice of 432 then reads back as 433
  // the next time.
  if (!(word & 0x40) && !(word & 0x80)) word |= 0x100;
  // 0x2 and 0x4 (checks 435 and 436) are the only bits set here outside 0x3F8. They bring up the
  // info text, but the word is stored anyway.
  if (word & ~0x3F8u) ShowInfoText(891, LANG_ID(21411));
  rp->actionWord = word;
  for (int i = 0; i < 4; i++) rp->value[i] = f.read[i];
  ShowAction(rp);
}

// ---- the route point dialog (33) ----------------------------------------------------------------
char16_t** ListFields(RpForm* f) {
  // The six-slot layout of ParseElementLists and FormatElementLists for route points: two groups
  // of two lists, each ended by a null slot. The array is static so the returned pointer stays
  // valid. Its entries point into f.
  static char16_t* fields[6];
  fields[0] = f->list[0], fields[1] = f->list[1], fields[2] = nullptr;
  fields[3] = f->list[2], fields[4] = f->list[3], fields[5] = nullptr;
  return fields;
}

// Changes the route point in place (the lists first: when they cannot be stored nothing changed),
// or makes a new one and removes it again when its lists cannot be stored.
uint32_t CheckRp(DialogRecord* d, void* context) {
  RpForm* f = (RpForm*)context;
  static uint32_t values[ELEMENT_LIST_WORDS];
  uint32_t lengths6[6];
  int bad = ParseElementLists(ELEMLIST_ROUTE_POINT, ListFields(f), &f->shown, lengths6, values);
  // Maps the failing slot to its edit field. Slots 1 and 2 go to 140 and 141, and slots 4 and 5
  // (after the null slot 3) go to 142 and 143.
  if (bad) return bad <= 2 ? 139 + (uint32_t)bad : 138 + (uint32_t)bad;
  // The null slots 2 and 5 are left out, which gives the four list lengths in edit-field order.
  uint32_t lengths[4] = {lengths6[0], lengths6[1], lengths6[3], lengths6[4]};
  uint32_t type = IsItemChecked(d, kTypeAll) ? RP_TYPE_ALL : RP_TYPE_SELECTED;
  uint32_t mask = ChosenDirection(d, f->code);
  uint32_t state = ChosenState(d, 0);
  // Bits of the loaded flags other than the special state are kept as they were.
  uint32_t flags = (f->flags & ~RP_SPECIAL_STATE) | (IsItemChecked(d, kSpecial) ? 1u : 0u);
  RpRecord* r = FindRpAt(f->x, f->y, f->level);
  if (!r) {
    if (RpReplaceAt(f->x, f->y, f->level, (int)type, mask, state) != 0) {
      ShowErrorText(820, LANG_ID(8005));
      // Returning 0 accepts the dialog, so it closes with result 2 after the error.
      f->result = 2;
      return 0;
    }
    r = FindRpAt(f->x, f->y, f->level);
    if (!r || RpSetLists(f->x, f->y, f->level, lengths, f->actionWord, f->value[0], f->value[1],
                         f->value[2], f->value[3], flags, values) != 0) {
      // Removed so that no route point without its lists is left behind.
      RpRemoveAt(f->x, f->y, f->level);
      ShowErrorText(758, LANG_ID(21028));
      return 140;
    }
  } else {
    if (SetRpListsRecord(r, lengths, f->actionWord, f->value[0], f->value[1], f->value[2],
                         f->value[3], flags, values) != 0) {
      ShowErrorText(758, LANG_ID(21028));
      return 140;
    }
    // Changed only after the lists were stored. The record is written directly here, and
    // SetNetModified marks the change.
    r->type = type;
    r->directionMask = mask;
    r->state = state;
    SetNetModified();
  }
  // EditRoutePoint starts a new route point from the remembered form, so the state chosen here
  // becomes the next default.
  RememberElementForm(state, GetRoutePointSymbolForm, SetRoutePointSymbolForm);
  DrawCell(f->x, f->y, f->level, DRAWCELL_ALL_VIEWS);
  f->result = 0;
  return 0;
}

void CopyRp(RpForm* f, DialogRecord* d) {
  // The word and values texts take the places of the null slots in ListFields' layout, in the
  // order lists 1, 2, word, lists 3, 4, values.
  const char16_t* fields[6] = {f->list[0], f->list[1], f->word, f->list[2], f->list[3], f->values};
  CopyElementListsToClipboard(fields, IsItemChecked(d, kTypeAll) ? RP_TYPE_ALL : RP_TYPE_SELECTED);
}

void PasteRp(RpForm* f, DialogRecord* d) {
  char16_t* fields[6] = {f->list[0], f->list[1], f->word, f->list[2], f->list[3], f->values};
  static const int kCapacities[6] = {ELEMENT_LIST_CHARS, ELEMENT_LIST_CHARS, kWordChars,
                                     ELEMENT_LIST_CHARS, ELEMENT_LIST_CHARS, kValuesChars};
  // A type other than the two leaves the radios as they were. The radios are set in the
  // descriptors, so the next run of the dialog shows them.
  uint32_t type = PasteElementListsFromClipboard(fields, kCapacities);
  if (type == RP_TYPE_SELECTED || type == RP_TYPE_ALL) {
    FindDescriptorItem(d, kTypeSelected)->button.flags = CheckedFlag(type == RP_TYPE_SELECTED);
    FindDescriptorItem(d, kTypeAll)->button.flags = CheckedFlag(type == RP_TYPE_ALL);
  }
  uint32_t word = 0;
  // A word text that does not read as a number gives 0.
  if (ReadTypedUnsigned(f->word, &word) == 0) word = 0;
  f->actionWord = word;
  if (!ReadRoutePointActionValues(f->values, f->value))
    for (int i = 0; i < 4; i++) f->value[i] = kDefaultValues[i];
  // word and values are formatted again, so they show the numbers that were actually taken, not
  // the pasted text.
  ShowAction(f);
}

}  // namespace

// Returns 1 for a code that is not a route point code or when the dialog closes without storing, 0
// when stored, and 2 when the route point could not be made. The form is static, so CheckRp and
// the sub-dialogs reach it through the context pointer.
int EditRoutePoint(int x, int y, int level, uint32_t code) {
  int32_t range[2] = {0, 0};
  if (!IsRpCode(code, range)) return 1;
  static RpForm f;
  f = RpForm{};
  f.x = x, f.y = y, f.level = level, f.code = code;
  uint32_t type = RP_TYPE_SELECTED, mask = 0, state = (uint32_t)GetRoutePointSymbolForm();
  for (int i = 0; i < 4; i++) f.value[i] = kDefaultValues[i];
  if (RpRecord* r = FindRpAt(x, y, level)) {
    f.exists = 1;
    type = r->type == RP_TYPE_ALL ? RP_TYPE_ALL : RP_TYPE_SELECTED;
    mask = r->directionMask;
    // The state comes from RpGetState, not from the record's state field.
    state = (uint32_t)RpGetState(x, y, level, 1);
    f.flags = r->flags;
    const uint32_t* list;
    RpGetList(x, y, level, 1, &list, &f.actionWord, &f.value[0], &f.value[1], &f.value[2],
              &f.value[3]);
    // FormatElementLists fills the four list texts. A nonzero result brings up the lists info.
    if (FormatElementLists(x, y, level, 0, ListFields(&f), &f.shown)) ShowElementListsInfo();
  }
  // Range comes from IsRpCode. Both a loaded state and the default are clamped into it.
  state = ClampState(state, range);
  ShowAction(&f);
  // The fixed records take 28 slots, which leaves 12 for DirectionRecords.
  DialogRecord d[40];
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(21400), kHelpRp, DLG_NO_FOCUS);
  d[n++] = DlgText(198, LANG_ID(21413));
  d[n++] = DlgRadio(kTypeSelected, LANG_ID(21401), CheckedFlag(type == RP_TYPE_SELECTED));
  d[n++] = DlgRadio(kTypeAll, LANG_ID(21402), CheckedFlag(type == RP_TYPE_ALL));
  d[n++] = DlgText(199, LANG_ID(21100));
  n += DirectionRecords(d + n, code, mask);
  d[n++] = DlgCheck(kSpecial, LANG_ID(21403), CheckedFlag(f.flags & RP_SPECIAL_STATE));
  d[n++] = DlgText(189, LANG_ID(21104));
  d[n++] = DlgCellStep(ELEMDLG_STATE_STEP, 300, 22, 32, code, (uint8_t)state, (uint8_t)range[0],
                       (uint8_t)range[1]);
  // Fields 140 and 141 are the line lists and take conditions. Fields 142 and 143 are the
  // destination lists: they are trimmed and take depots. CheckRp maps its errors onto these ids.
  for (int i = 0; i < 4; i++) {
    d[n++] = DlgText((uint16_t)(190 + i), (uint16_t)(LANG_ID(21404) + i));
    d[n++] = DlgEdit((uint16_t)(140 + i), f.list[i], ELEMENT_LIST_CHARS,
                     i < 2 ? DLGE_RANGE : (uint8_t)(DLGE_RANGE | DLGE_TRIM),
                     i < 2 ? DLGK_CONDITION : DLGK_DEPOT, i < 2 ? DLGK_CONDITION : DLGK_DEPOT);
  }
  d[n++] = DlgText(194, LANG_ID(21408));
  d[n++] = DlgTextPtr(kWordText, f.word);
  d[n++] = DlgText(195, LANG_ID(21409));
  d[n++] = DlgTextPtr(kValuesText, f.values);
  d[n++] = DlgText(kActionsButton, LANG_ID(21410));
  d[n++] = DlgText(ELEMDLG_COPY_BUTTON, LANG_ID(21105));
  d[n++] = DlgText(ELEMDLG_PASTE_BUTTON, LANG_ID(21106));
  // Remembered so that the info button can be rebuilt after the position info has changed.
  int infoAt = n;
  d[n++] = ElementInfoButton(x, y, level);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  f.d = d;
  f.result = 1;
  // Info, actions, copy and paste end the dialog. It runs again on the same records, and the texts
  // in f keep what was typed. OK and Cancel end the loop.
  for (;;) {
    int r = RunFrontEndDialog(IDD_ROUTE_POINT, nullptr, d, CheckRp, &f);
    if (r == (int)ELEMDLG_INFO_BUTTON) {
      EditPositionInfo(x, y, level, 1);
      d[infoAt] = ElementInfoButton(x, y, level);
      continue;
    }
    if (r == (int)kActionsButton) {
      RunActionDialog(&f);
      continue;
    }
    if (r == (int)ELEMDLG_COPY_BUTTON) {
      CopyRp(&f, d);
      continue;
    }
    if (r == (int)ELEMDLG_PASTE_BUTTON) {
      PasteRp(&f, d);
      continue;
    }
    break;
  }
  return f.result;
}

// ---- the remembered symbol form (option key BauformRp): 0..2 ----------------------------------------
static int SymbolForm = 0;
int GetRoutePointSymbolForm() { return SymbolForm; }
// A form outside 0..2 is refused with 1 and leaves the remembered form unchanged.
int SetRoutePointSymbolForm(int form) {
  if (form < 0 || form > 2) return 1;
  SymbolForm = form;
  return 0;
}
