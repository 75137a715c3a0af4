// The Dwx element's dialog: name, direction, display state and the value list handed to trains.
// OK stores only a form that passes every check; the element stays as it was when the store
// refuses it.
#include "../resources/route_dialogs.h"
#include "app/frontend.h"
#include "app/position_dialogs.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "signalling/element_dialog_util.h"
#include "signalling/element_dialogs.h"

namespace {

// Help topic numbers passed to the dialog title record.
constexpr uint16_t kHelpDwx = 43035;
// Ids of the name and list edit fields; CheckDwx and StoreDwx return one of them to name the field
// that failed, and 0 when everything passed.
constexpr uint32_t kNameField = 140, kListField = 141;

// State of one open dialog, shared by EditDwxAt, the check callback and the copy and paste buttons
// through the context pointer.
struct DwxForm {
  int x, y, level;
  uint32_t code;
  char16_t name[DWX_NAME_CHARS + 1];
  char16_t list[COND_TEXT_CAPACITY];
  char16_t shownList[COND_TEXT_CAPACITY];  // the list as it was shown
  int listCut;                             // the stored list did not fit the field
  // Number of words in stored; 0 when the element had no list.
  int storedLength;
  uint32_t* stored;  // the stored list (kept when the user leaves a cut field alone)
  // The descriptor array on EditDwxAt's stack; StoreDwx reads the chosen direction radio and the
  // state step from it.
  DialogRecord* d;
  // 1 until a store succeeds, then 2; EditDwxAt returns it.
  int result;
};

// Puts name, direction, state and list in place at once: the new list is made first, so a
// refused name or a short memory leaves the old element with its list.
uint32_t StoreDwx(DwxForm* f, int length, const uint32_t* words) {
  uint32_t* copy = nullptr;
  // An empty list (length 0) leaves copy null, so the record ends up with no list and listLength
  // 0.
  if (length > 0) {
    copy = (uint32_t*)MemAlloc((size_t)length * sizeof(uint32_t));
    if (!copy) {
      ShowErrorText(860, LANG_ID(8005));
      return kListField;
    }
    CopyMem(copy, words, (size_t)length * sizeof(uint32_t));
  }
  // The direction mask comes from the checked radio, and the state from the step record, with 0
  // when that record is absent.
  uint32_t mask = ChosenDirection(f->d, f->code);
  uint32_t state = ChosenState(f->d, 0);
  char16_t name[DWX_NAME_CHARS + 1], bad = 0;
  int scanned = ScanNameField(f->name, name, &bad, DWX_NAME_CHARS);
  // A blank field maps to 2 and any other scan failure to 3, so the switch below reports them
  // beside DwxCreateNamed's own codes; e.g. an all-blank name gives NAME_NONE, r = 2, message 811.
  int r = scanned == NAME_NONE ? 2 : scanned != NAME_OK ? 3 : 0;
  if (!r) r = DwxCreateNamed(f->x, f->y, f->level, name, mask, state);
  // The store counts as done only when a record is found at the cell; a zero result with no record
  // still goes to the default branch and message 814.
  DwxRecord* rec = r == 0 ? FindDwxAt(f->x, f->y, f->level) : nullptr;
  if (!rec) {
    if (copy) MemFree(copy);
    switch (r) {
      case 2: ShowErrorText(811, LANG_ID(21040)); break;
      case 3: ShowError(812, BadCharText(bad)); break;
      case 10: ShowErrorText(813, LANG_ID(21044)); break;
      case 12: ShowErrorText(815, LANG_ID(21045)); break;
      default: ShowErrorText(814, LANG_ID(8005)); break;
    }
    // Every name refusal, and a failed lookup, points at the name field.
    return kNameField;
  }
  // The record owns its list: the old words are freed and copy passes to the record.
  if (rec->list) MemFree(rec->list);
  rec->list = copy;
  rec->listLength = length > 0 ? length : 0;
  SetNetModified();
  // The chosen state becomes the remembered symbol form for new Dwx elements.
  RememberElementForm(state, GetDwxSymbolForm, SetDwxSymbolForm);
  return 0;
}

uint32_t CheckDwx(DialogRecord*, void* context) {
  DwxForm* f = (DwxForm*)context;
  // Parsed words go into a static buffer; StoreDwx copies them before returning, so the next check
  // can reuse it.
  static uint32_t words[COND_MAX_WORDS];
  int length = 0;
  const uint32_t* list = words;
  // A field counts as left alone when its text still equals the text shown at opening; any edit
  // reparses the field.
  if (f->listCut && CompareStrings(f->list, f->shownList, 0) == 0) {
    length = f->storedLength;  // a list longer than the field, left alone: kept as it is
    list = f->stored;
  } else {
    // A blank field stores an empty list.
    if (!IsBlankString(f->list)) {
      length = ParseConditionText(f->list, words, COND_KIND_ALL, words, 0, 0);
      // A negative length is a parse failure: nothing is stored and the list field is named.
      if (length < 0) return kListField;
    }
  }
  if (uint32_t bad = StoreDwx(f, length, list)) return bad;
  // Marks that the element was stored.
  f->result = 2;
  return 0;
}

// Writes two clipboard lines, name then list, in the order PasteDwx reads them; any failed step
// gives one message 800.
void CopyDwx(const DwxForm* f) {
  ClearClipboard();
  BeginClipboardLines();
  int failed = AppendClipboardLine(f->name) != 0;
  failed |= AppendClipboardLine(f->list) != 0;
  failed |= EndClipboardLines() != 0;
  if (failed) ShowErrorText(800, LANG_ID(8007));
}

void PasteDwx(DwxForm* f) {
  char16_t name[DWX_NAME_CHARS + 1];
  // An unreadable name line (2 or more) leaves both fields unchanged; an unreadable list line
  // empties only the list.
  if (ReadClipboardLine(0, DWX_NAME_CHARS + 1, name) >= 2) return;
  CopyString(f->name, name);
  if (ReadClipboardLine(1, COND_TEXT_CAPACITY, f->list) >= 2) f->list[0] = 0;
}

}  // namespace

// Returns 1 at once when code is not a Dwx code; range receives the symbol's lowest and highest
// state.
int EditDwxAt(int x, int y, int level, uint32_t code) {
  int32_t range[2] = {0, 0};
  if (!IsDwxCode(code, range)) return 1;
  // The form is static and cleared on every call; its address is the context CheckDwx receives.
  static DwxForm f;
  f = DwxForm{};
  f.x = x, f.y = y, f.level = level, f.code = code;
  // A new element starts with the remembered symbol form and no direction bits, which the radios
  // show as the own direction.
  uint32_t mask = 0, state = (uint32_t)GetDwxSymbolForm();
  if (DwxRecord* r = FindDwxAt(x, y, level)) {
    CopyString(f.name, r->name);
    mask = r->directionMask;
    state = r->state;
    f.storedLength = r->listLength;
    if (r->listLength > 0) {
      // A private copy of the stored words backs the unchanged cut-field case in CheckDwx; it is
      // freed when the dialog ends.
      f.stored = (uint32_t*)MemAlloc((size_t)r->listLength * sizeof(uint32_t));
      if (!f.stored) {
        ShowErrorText(814, LANG_ID(8005));
        return 1;
      }
      CopyMem(f.stored, r->list, (size_t)r->listLength * sizeof(uint32_t));
      // FormatConditions returns nonzero when the list did not fit the field.
      f.listCut = FormatConditions(f.list, COND_TEXT_CAPACITY, f.stored, f.storedLength, 1);
    }
  } else if (DwxMakeDefaultName(f.name)) {
    f.name[0] = 0;
  }
  // The snapshot CheckDwx compares against to tell whether the list was edited.
  CopyString(f.shownList, f.list);
  state = ClampState(state, range);
  DialogRecord d[24];
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(21110), kHelpDwx, DLG_NO_FOCUS);
  d[n++] = DlgText(190, LANG_ID(21107));
  d[n++] = DlgEdit(kNameField, f.name, DWX_NAME_CHARS + 1, DLGE_RANGE, DLGK_DWX, DLGK_DWX);
  d[n++] = DlgText(191, LANG_ID(21100));
  n += DirectionRecords(d + n, code, mask);
  d[n++] = DlgText(192, LANG_ID(21104));
  d[n++] = DlgCellStep(ELEMDLG_STATE_STEP, 190, 44, 32, code, (uint8_t)state, (uint8_t)range[0],
                       (uint8_t)range[1]);
  d[n++] = DlgText(193, LANG_ID(21109));
  d[n++] =
      DlgEdit(kListField, f.list, COND_TEXT_CAPACITY, DLGE_RANGE, DLGK_CONDITION, DLGK_CONDITION);
  d[n++] = DlgText(ELEMDLG_COPY_BUTTON, LANG_ID(21105));
  d[n++] = DlgText(ELEMDLG_PASTE_BUTTON, LANG_ID(21106));
  d[n++] = ElementInfoButton(x, y, level);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  f.d = d;
  f.result = 1;
  // Info, Copy and Paste end the run with their id; the loop then reopens the dialog with the same
  // records and form.
  for (;;) {
    int r = RunFrontEndDialog(IDD_DWX, nullptr, d, CheckDwx, &f);
    if (r == (int)ELEMDLG_INFO_BUTTON) {
      EditPositionInfo(x, y, level, 1);
      // The info button sits five records from the end (OK, Help, Cancel and End follow it); it is
      // rebuilt so its label follows whether the cell now has an info text.
      d[n - 5] = ElementInfoButton(x, y, level);
      continue;
    }
    if (r == (int)ELEMDLG_COPY_BUTTON) {
      CopyDwx(&f);
      continue;
    }
    if (r == (int)ELEMDLG_PASTE_BUTTON) {
      PasteDwx(&f);
      continue;
    }
    break;
  }
  if (f.stored) MemFree(f.stored);
  f.stored = nullptr;
  return f.result;
}

// ---- the remembered symbol form (option key BauformDwx): 0..2 ----------------------------------------
static int SymbolForm = 0;
int GetDwxSymbolForm() { return SymbolForm; }
int SetDwxSymbolForm(int form) {
  // Only forms 0 to 2 are taken; any other value returns 1 and leaves the form unchanged.
  if (form < 0 || form > 2) return 1;
  SymbolForm = form;
  return 0;
}
