// The signal element dialogs: the fields each kind has, the form list in its group order with the
// note of the chosen form, the nine checks in order with the focus on the faulty field, the
// flags, and the store. A new element made for a store that fails goes again; Cancel leaves the
// element as it was.
#include "signalling/signal_dialogs.h"
#include "../resources/signal_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/frontend.h"
#include "app/position_dialogs.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/schedule_text.h"
#include "elements/stop_dialogs.h"
#include "signalling/depot_references.h"
#include "signalling/installation_dialogs.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "views/view_services.h"

// Holds the flag bits of the last element stored by EditSignalElementAt. When StoreSigASwitch is
// nonzero, a new element takes its delayed, by-count and stored-value bits as the starting flags.
uint32_t LastSignalElementFlags = 0;

// ---- forms and their notes ------------------------------------------------------------------------
int SignalFormOrder(int kind, int lowest, int highest, uint32_t* forms) {
  // Each entry is the first form of a group of three, in the order the list shows the groups. For
  // example, 30 and 33 come before 24 and 27. The 20 groups give 60 forms, covering 0..59 once
  // each.
  static const uint8_t kMainGroups[] = {0,  3,  6,  9,  12, 15, 18, 21, 30, 33,
                                        24, 27, 54, 57, 36, 39, 42, 45, 48, 51};
  // The 16 groups give 48 forms covering 0..47, with 42 and 45 placed before 36 and 39.
  static const uint8_t kCombinedGroups[] = {0,  3,  6,  9,  12, 15, 18, 21,
                                            30, 33, 24, 27, 42, 45, 36, 39};
  const uint8_t* groups = nullptr;
  int groupCount = 0;
  // The group orders apply only when the range is exactly the kind's full range. Any other range
  // is listed in plain ascending order, capped at 60, which is the size of the caller's forms and
  // entries arrays.
  if ((kind == SIGKIND_MAIN || kind == SIGKIND_DISTANT) && lowest == 0 && highest == 59) {
    groups = kMainGroups;
    groupCount = (int)sizeof kMainGroups;
  } else if (kind == SIGKIND_COMBINED && lowest == 0 && highest == 47) {
    groups = kCombinedGroups;
    groupCount = (int)sizeof kCombinedGroups;
  }
  int n = 0;
  if (groups) {
    for (int g = 0; g < groupCount; g++)
      for (int k = 0; k < 3; k++) forms[n++] = groups[g] + (uint32_t)k;
  } else {
    for (int f = lowest; f <= highest && n < 60; f++) forms[n++] = (uint32_t)f;
  }
  return n;
}

uint32_t SignalFormNote(int kind, uint32_t code, uint32_t form) {
  if (kind == SIGKIND_CONTACT) return 0;
  // Bit 0x4000 of the code is ignored here. Codes 7168..8191 get note 22050 whatever the form.
  uint32_t plain = code & ~(uint32_t)0x4000;
  if (plain >= 7168 && plain <= 8191) return LANG_ID(22050);
  if (kind == SIGKIND_CROSSING) {
    // The form modulo 8 picks the note; for example, form 13 gives 5, so note 22052.
    uint32_t r = form % 8;
    return r >= 4 ? LANG_ID(22052) : LANG_ID(22051);
  }
  if (form <= 11) return LANG_ID(22053);
  if (form <= 20) return LANG_ID(22054);
  if (form <= 23) return LANG_ID(22056);
  // For combined signals every form above 23 gets 22053. Main and distant forms 24..41 also get
  // 22053, 42..47 get 22057, 48..53 get 22058, and 54 and up get 22053.
  if (kind == SIGKIND_COMBINED) return LANG_ID(22053);
  if (form <= 41) return LANG_ID(22053);
  if (form <= 47) return LANG_ID(22057);
  if (form <= 53) return LANG_ID(22058);
  return LANG_ID(22053);
}

int SignalFormHasSecondNote(int kind, uint32_t form) {
  // The && binds tighter than ?:, so a contact never gets a second note. Other kinds get it when
  // bit 2 of the lamp pattern is set.
  return kind != SIGKIND_CONTACT && (MapAspectToLamps(kind, form) & 2) ? 1 : 0;
}

namespace {

// The kinds: dialog, title, form-list label, help topic, remembered form.
struct SignalKindRow {
  int kind;
  uint32_t dialog, title, formText;
  uint16_t help;
  int (*getForm)();
  int (*setForm)(int);
};
// EditSignalElementAt picks the row whose kind matches the classified code. A kind with no row
// ends the edit with 1. getForm and setForm read and write the remembered form of that kind.
const SignalKindRow kKinds[] = {
    {SIGKIND_CONTACT, IDD_SIGNAL_CONTACT, LANG_ID(41104), LANG_ID(22133), 43066,
     GetSignalSymbolFormSK, SetSignalSymbolFormSK},
    {SIGKIND_MAIN, IDD_SIGNAL_MAIN, LANG_ID(41109), LANG_ID(22131), 43067, GetSignalSymbolFormHSig,
     SetSignalSymbolFormHSig},
    {SIGKIND_CROSSING, IDD_SIGNAL_CROSSING, LANG_ID(41105), LANG_ID(22130), 43068,
     GetSignalSymbolFormBUESig, SetSignalSymbolFormBUESig},
    {SIGKIND_DISTANT, IDD_SIGNAL_DISTANT, LANG_ID(41106), LANG_ID(22132), 43069,
     GetSignalSymbolFormVSig, SetSignalSymbolFormVSig},
    {SIGKIND_COMBINED, IDD_SIGNAL_COMBINED, LANG_ID(41110), LANG_ID(22134), 43070,
     GetSignalSymbolFormKSig, SetSignalSymbolFormKSig},
};

// Which fields a kind has.
int HasCondition(int k) {
  // These predicates decide both which records the dialog shows and which steps of CheckElement
  // run, so the two stay in step.
  return k == SIGKIND_MAIN || k == SIGKIND_COMBINED || k == SIGKIND_CROSSING;
}
int HasLink(int k) { return k == SIGKIND_DISTANT || k == SIGKIND_COMBINED; }
int HasStoredValue(int k) { return k == SIGKIND_MAIN || k == SIGKIND_COMBINED; }
int HasTrainValue(int k) { return k == SIGKIND_DISTANT || k == SIGKIND_COMBINED; }
int HasActions(int k) { return k == SIGKIND_MAIN || k == SIGKIND_COMBINED || k == SIGKIND_CONTACT; }
int HasLists(int k) { return k != SIGKIND_DISTANT; }
int HasLamp(int k) { return k == SIGKIND_MAIN || k == SIGKIND_DISTANT || k == SIGKIND_COMBINED; }

constexpr int kTextChars = 600;
constexpr int kListChars = COND_TEXT_CAPACITY;

// One static instance per edit, zeroed on each call and passed to CheckElement as its context. The
// shown* copies keep the text as first displayed, so an untouched field keeps the stored value
// instead of being parsed again.
struct ElementForm {
  int kind;
  uint32_t selfId;  // 0 for a new element
  char16_t name[SIGNAL_NAME_CHARS + 8];
  char16_t condition[kTextChars];
  char16_t link[SIGNAL_NAME_CHARS + 8];
  char16_t stored[16], shownStored[16];
  char16_t train[16], shownTrain[16];
  char16_t entry[kTextChars], exit[kTextChars];
  char16_t delay[16];
  char16_t lines[kListChars], shownLines[kListChars];
  char16_t slots[kListChars], shownSlots[kListChars];
  // Stored list words are reused only when this is set and the text is unchanged; otherwise the
  // text is parsed.
  int linesKept, slotsKept;  // the shown list text was cut
  // the element's values as stored (kept where the field was left alone)
  uint32_t storedValue;
  int32_t trainValue;
  // These point into the stored element's own data and are copied in check 9, never written.
  const uint32_t* storedLines;
  uint32_t storedLineWords;
  const uint32_t* storedSlots;
  uint32_t storedSlotWords;
  // checked values
  char16_t checkedName[SIGNAL_NAME_CHARS];
  uint32_t tokens[SIGNAL_TOKENS_MAX];
  int tokenCount;
  uint32_t linkedId;
  uint32_t value;
  int32_t valueForTrain;
  int32_t entryList[SIGNAL_ACTIONS_MAX], exitList[SIGNAL_ACTIONS_MAX];
  int entryCount, exitCount;
  int32_t delaySeconds;
  uint32_t lineWords[COND_MAX_WORDS];
  int lineCount;
  uint32_t slotPairs[DEPOT_REFS_MAX_WORDS];
  int slotCount;
};

// Leading and trailing blanks are ignored, while inner blanks count; for example, " 5 " equals
// "5", but "5 0" differs from "50".
int SameField(const char16_t* a, const char16_t* b) {
  while (*a == u' ') a++;
  while (*b == u' ') b++;
  int na = StringLength(a), nb = StringLength(b);
  while (na && a[na - 1] == u' ') na--;
  while (nb && b[nb - 1] == u' ') nb--;
  if (na != nb) return 0;
  for (int i = 0; i < na; i++)
    if (a[i] != b[i]) return 0;
  return 1;
}

void NameError(uint32_t number, uint32_t textId, const char16_t* name) {
  char16_t text[200];
  const char16_t* t[] = {GetLangText(textId), name};
  // The message is "<text>: "name"", cut to 200 characters.
  FormatTextWith(text, 200, u"%s: \"%s\"", nullptr, 0, t, 2);
  ShowError(number, text);
}

// A name field as a plain name: blanks around it dropped.
void TrimmedName(const char16_t* in, char16_t* out, int capacity) {
  while (*in == u' ') in++;
  int n = 0;
  // Copies at most capacity-1 characters after the leading blanks, so out is always terminated.
  // Trailing blanks are then removed.
  while (in[n] && n < capacity - 1) {
    out[n] = in[n];
    n++;
  }
  out[n] = 0;
  while (n && out[n - 1] == u' ') out[--n] = 0;
}

// A value kept × 1000: the typed "%i" times 1000; 1 read, 0 not a number.
int ReadThousandfold(const char16_t* text, int64_t* value) {
  int64_t v = 0;
  // Only a return of 1 from ReadWholeNumber counts as read; for example, "12" gives 12000.
  if (ReadWholeNumber(text, &v, 1) != 1) return 0;
  *value = v * 1000;
  return 1;
}

// Returns 0 when every check passes. Otherwise it returns the id of the edit field to focus
// (140..149). Messages 939, 973 and 974 only inform and let the check go on.
uint32_t CheckElement(DialogRecord*, void* context) {
  ElementForm* f = (ElementForm*)context;
  int k = f->kind;
  // 1. the name
  char16_t name[SIGNAL_NAME_CHARS + 8];
  int used = 0;
  int scanned = ScanNameToken(f->name, name, &used, nullptr, SIGNAL_NAME_CHARS - 1);
  const char16_t* rest = f->name + (scanned == NAME_OK ? used : 0);
  while (*rest == u' ') rest++;
  // The whole field must be exactly one name; "a b" fails because text remains after the name.
  if (scanned != NAME_OK || *rest) {  // one name and nothing after it
    ShowErrorText(975, LANG_ID(22020));
    return 140;
  }
  CopyString(f->checkedName, name);
  // 2. the condition
  f->tokenCount = 0;
  if (HasCondition(k)) {
    // Parsing the condition may ask to create unknown systems, and so may step 6. A system made
    // there stays even if a later step fails.
    int n = ParseConditionExpression(f->condition, f->tokens);
    if (n < 0) return 141;
    f->tokenCount = n;
  }
  // 3. the linked element: a main, combined or level-crossing signal; the element itself is none
  f->linkedId = 0;
  if (HasLink(k)) {
    char16_t link[SIGNAL_NAME_CHARS + 8];
    TrimmedName(f->link, link, SIGNAL_NAME_CHARS + 8);
    if (link[0]) {
      SignalElement* e = FindSignalElementByNameExact(link);
      if (!e) {
        NameError(978, LANG_ID(22021), link);
        return 142;
      }
      if (e->kind != SIGKIND_MAIN && e->kind != SIGKIND_COMBINED && e->kind != SIGKIND_CROSSING) {
        NameError(979, LANG_ID(22022), link);
        return 142;
      }
      // A link that names the element itself is accepted and stored as no link (0).
      if (e->id != f->selfId) f->linkedId = e->id;
    }
  }
  // 4. the stored value (information only: a bad one becomes 0)
  f->value = 0;
  if (HasStoredValue(k)) {
    // An unchanged field keeps the stored value exactly, even if it is not a multiple of 1000. A
    // typed value must come to 1..600000, that is 1..600. Empty text or 0 gives 0. For example,
    // "601" becomes 601000, shows info 939, and leaves 0.
    if (SameField(f->stored, f->shownStored)) {
      f->value = f->storedValue;
    } else {
      int64_t v = 0;
      int read = ReadThousandfold(f->stored, &v);
      char16_t probe[16];
      TrimmedName(f->stored, probe, 16);
      if ((!read && probe[0]) || (read && v != 0 && (v < 1 || v > 600000)))
        ShowInfoText(939, LANG_ID(22025));
      else if (read)
        f->value = (uint32_t)v;
    }
  }
  // 5. the value for trains
  f->valueForTrain = 0;
  if (HasTrainValue(k)) {
    if (SameField(f->train, f->shownTrain)) {
      f->valueForTrain = f->trainValue;
    } else {
      int64_t v = 0;
      // Unlike the stored value, an out-of-range train value is an error that refocuses field 144.
      // Unreadable text quietly gives 0.
      if (ReadThousandfold(f->train, &v) && v != 0) {
        if (v < 1 || v > 600000) {
          ShowErrorText(949, LANG_ID(22007));
          return 144;
        }
        f->valueForTrain = (int32_t)v;
      }
    }
  }
  // 6. the action lists
  f->entryCount = f->exitCount = 0;
  if (HasActions(k)) {
    int n = ParseSignedSystemList(f->entry, f->entryList);
    if (n < 0) return 145;
    f->entryCount = n;
    n = ParseSignedSystemList(f->exit, f->exitList);
    if (n < 0) return 146;
    f->exitCount = n;
  }
  // 7. the name is no system's and no other element's
  if (FindSignalSystemByNameExact(name)) {
    NameError(976, LANG_ID(22005), name);
    return 140;
  }
  SignalElement* other = FindSignalElementByNameExact(name);
  if (other && other->id != f->selfId) {
    NameError(977, LANG_ID(22019), name);
    return 140;
  }
  // 8. the delay
  f->delaySeconds = 0;
  if (HasActions(k)) {
    int64_t v = 0;
    int r = ReadWholeNumber(f->delay, &v, 0);
    // A result of 2 or a delay outside 1..36000 seconds shows info 973 and leaves 0. A valid delay
    // with both action lists empty is dropped with info 974.
    if (r == 2 || (r == 1 && v != 0 && (v < 1 || v > 36000))) {
      ShowInfoText(973, LANG_ID(22004));
    } else if (r == 1 && v != 0) {
      if (!f->entryCount && !f->exitCount)
        ShowInfoText(974, LANG_ID(22009));
      else
        f->delaySeconds = (int32_t)v;
    }
  }
  // 9. the line list and the depot-slot list
  f->lineCount = f->slotCount = 0;
  if (HasLists(k)) {
    // The stored words are copied back only when the shown text was kept and left alone. Otherwise
    // the text is parsed, and a parse error refocuses 148 or 149.
    if (f->linesKept && SameField(f->lines, f->shownLines)) {
      f->lineCount = (int)f->storedLineWords;
      CopyMem(f->lineWords, f->storedLines, (size_t)f->lineCount * 4);
    } else {
      int n = ParseConditionText(f->lines, f->lineWords, COND_KIND_ACTIONS, f->lineWords, 0, 0);
      if (n < 0) return 148;
      f->lineCount = n;
    }
    if (f->slotsKept && SameField(f->slots, f->shownSlots)) {
      f->slotCount = (int)f->storedSlotWords;
      CopyMem(f->slotPairs, f->storedSlots, (size_t)f->slotCount * 4);
    } else {
      int n = ParseDepotReferences(f->slots, kListChars, f->slotPairs, nullptr, 0, nullptr);
      if (n < 0) return 149;
      f->slotCount = n;
    }
  }
  return 0;
}

// Zero shows as an empty field; other values show the whole thousands, so 2500 shows "2".
void ShowThousandths(char16_t* out, int64_t v) {
  out[0] = 0;
  if (!v) return;
  const uint32_t n[] = {(uint32_t)(v / 1000)};
  FormatTextWith(out, 16, u"%u", n, 1, nullptr, 0);
}

// The note texts of the form shown by the cell list 340.
struct NoteState {
  DialogRecord* descriptor;
  int kind;
  uint32_t code;
};
NoteState Notes = {nullptr, 0, 0};

void ShowNotes(WrapWindow w) {
  if (!Notes.descriptor) return;
  DialogRecord* r = FindDescriptorItem(Notes.descriptor, 340);
  if (!r || r->type != DLG_CELL_LIST || !r->cellList.entries) return;
  // Each cell entry carries the form in its upper 16 bits, as built in EditSignalElementAt.
  uint32_t form = r->cellList.entries[r->cellList.shown] >> 16;
  uint32_t note = SignalFormNote(Notes.kind, Notes.code, form);
  DlgCtlSetText(w, 196, note ? GetLangText(note) : u"");
  DlgCtlSetText(w, 197,
                SignalFormHasSecondNote(Notes.kind, form) ? GetLangText(LANG_ID(22055)) : u"");
}

}  // namespace

intptr_t QUIL_DLGCALL DlgF_SignalElement(WrapWindow w, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam) {
  if (message == DLGMSG_KEY && wParam == 0x76) {  // F7: the info text at the cell
    // Ending with 103 makes EditSignalElementAt open the position info and then show this dialog
    // again.
    DlgCtlEndDialog(w, 103);
    return 1;
  }
  intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
  // The notes follow the cell list, so they are refreshed once at start and after each scroll of
  // the list.
  if (message == DLGMSG_INITDIALOG || message == 0x0115 /* WM_VSCROLL */) ShowNotes(w);
  return r;
}

// Returns 1 on cancel, an unknown kind or a failed store, and 0 once the element and its form are
// stored.
int EditSignalElementAt(int x, int y, int level, uint32_t code) {
  int32_t range[2] = {0, 0};
  // The range receives the lowest and highest form of the kind.
  int kind = ClassifySignalSymbol(code & ~(uint32_t)0x4000, range);
  const SignalKindRow* row = nullptr;
  for (const SignalKindRow& k : kKinds)
    if (k.kind == kind) row = &k;
  if (!row) return 1;
  static ElementForm form;
  ElementForm* f = &form;
  FillMem(f, 0, sizeof *f);
  f->kind = kind;
  SignalElement* e = FindSignalElementAt(x, y, level);
  uint32_t current = 0, flags = 0;
  // The size of 60 matches the cap in SignalFormOrder.
  static uint32_t forms[60], entries[60];
  if (e) {
    f->selfId = e->id;
    CopyString(f->name, e->name);
    FormatConditionExpression(f->condition, kTextChars, e->tokens, e->tokenCount);
    // The link name is shown only while the linked element still exists.
    if (SignalElement* l = e->linkedId ? FindSignalElementById(e->linkedId) : nullptr)
      CopyString(f->link, l->name);
    f->storedValue = e->storedValue;
    f->trainValue = e->trainValue;
    ShowThousandths(f->stored, e->storedValue);
    ShowThousandths(f->train, e->trainValue);
    FormatSignedSystemList(f->entry, kTextChars, e->entry, e->entryCount);
    FormatSignedSystemList(f->exit, kTextChars, e->exit, e->exitCount);
    if (e->entryDelay) {
      const uint32_t n[] = {(uint32_t)e->entryDelay};
      FormatTextWith(f->delay, 16, u"%u", n, 1, nullptr, 0);
    }
    f->storedLines = e->lines;
    f->storedLineWords = e->lineWords;
    f->storedSlots = e->slots;
    f->storedSlotWords = e->slotWords;
    if (e->lineWords)
      f->linesKept = FormatConditions(f->lines, kListChars, e->lines, (int)e->lineWords, 1) != 0;
    if (e->slotWords)
      f->slotsKept = FormatPairList(f->slots, kListChars, e->slots, (int)e->slotWords) != 0;
    current = e->form;
    flags = e->flags;
  } else {
    uint32_t id = 0;
    // A new element gets a unique name and the kind's remembered form.
    MakeUniqueSignalName(kind, &id, f->name);
    current = (uint32_t)row->getForm();
    if (StoreSigASwitch)
      flags = LastSignalElementFlags & (SIGEL_DELAYED | SIGEL_BY_COUNT | SIGEL_STORED_VALUE);
  }
  // The form is clamped into the kind's range; for example, with 0..47, form 50 becomes 47.
  if ((int32_t)current < range[0]) current = (uint32_t)range[0];
  if ((int32_t)current > range[1]) current = (uint32_t)range[1];
  // The copies are taken after filling, so SameField in CheckElement can tell an edited field from
  // an untouched one.
  CopyString(f->shownStored, f->stored);
  CopyString(f->shownTrain, f->train);
  CopyString(f->shownLines, f->lines);
  CopyString(f->shownSlots, f->slots);
  int count = SignalFormOrder(kind, range[0], range[1], forms);
  int shown = 0;
  // If the current form is not in the list, the first entry is shown.
  for (int i = 0; i < count; i++) {
    entries[i] = (code & 0xFFFF) | forms[i] << 16;
    if (forms[i] == current) shown = i;
  }
  // Each pass rebuilds the records from f and flags. Box states are read back into flags after
  // every pass, so they survive the reopen after F7 or an installation list.
  for (;;) {
    // The largest set, for a combined signal, uses 34 records.
    DialogRecord d[48];
    int n = 0;
    d[n++] = DlgTitle(row->title, row->help, DLG_NO_FOCUS);
    d[n++] = DlgText(190, LANG_ID(22140));
    d[n++] = DlgEdit(140, f->name, SIGNAL_NAME_CHARS + 4, DLGE_TRIM);
    if (HasCondition(kind)) {
      d[n++] = DlgText(191, LANG_ID(22141));
      d[n++] = DlgEdit(141, f->condition, kTextChars, DLGE_TRIM);
    }
    if (HasLink(kind)) {
      d[n++] = DlgText(192, LANG_ID(22142));
      d[n++] = DlgEdit(142, f->link, SIGNAL_NAME_CHARS + 4, DLGE_TRIM, DLGK_SIGNAL_ELEMENT,
                       DLGK_SIGNAL_ELEMENT);
    }
    if (HasStoredValue(kind)) {
      d[n++] = DlgText(193, LANG_ID(22143));
      d[n++] = DlgEdit(143, f->stored, 16, DLGE_TRIM);
    }
    if (HasTrainValue(kind)) {
      d[n++] = DlgText(194, LANG_ID(22144));
      d[n++] = DlgEdit(144, f->train, 16, DLGE_TRIM);
    }
    if (HasActions(kind)) {
      d[n++] = DlgText(195, LANG_ID(22145));
      d[n++] = DlgEdit(145, f->entry, kTextChars, DLGE_TRIM);
      d[n++] = DlgText(198, LANG_ID(22146));
      d[n++] = DlgEdit(146, f->exit, kTextChars, DLGE_TRIM);
      d[n++] = DlgText(199, LANG_ID(22147));
      d[n++] = DlgEdit(147, f->delay, 16, DLGE_TRIM);
      d[n++] = DlgCheck(482, LANG_ID(22150), flags & SIGEL_BY_COUNT ? DLGB_CHECKED : 0);
    }
    if (HasLists(kind)) {
      d[n++] = DlgText(200, LANG_ID(22148));
      d[n++] = DlgEdit(148, f->lines, kListChars, DLGE_TRIM);
      d[n++] = DlgCheck(480, LANG_ID(22151), flags & SIGEL_LINES_NEG ? DLGB_CHECKED : 0);
      d[n++] = DlgText(201, LANG_ID(22149));
      d[n++] = DlgEdit(149, f->slots, kListChars, DLGE_TRIM, DLGK_DEPOT, DLGK_DEPOT);
      d[n++] = DlgCheck(481, LANG_ID(22151), flags & SIGEL_SLOTS_NEG ? DLGB_CHECKED : 0);
    }
    if (HasLamp(kind))
      d[n++] = DlgCheck(483, LANG_ID(22152), flags & SIGEL_LAMP_MARK ? DLGB_CHECKED : 0);
    if (kind == SIGKIND_CROSSING)
      d[n++] = DlgCheck(484, LANG_ID(22153), flags & SIGEL_BLINK_INVERT ? DLGB_CHECKED : 0);
    d[n++] = DlgText(202, row->formText);
    d[n++] = DlgCellList(340, 222, 24, 32, (uint8_t)count, (uint8_t)shown, entries);
    d[n++] = DlgText(103, GetInfoTextSize(x, y, level) ? LANG_ID(2200) : LANG_ID(2201));
    // the installations this element uses (a stored element only) and all of them
    d[n++] = f->selfId ? DlgText(120, LANG_ID(22154)) : DlgTextOff(120, LANG_ID(22154));
    d[n++] = DlgText(121, LANG_ID(22155));
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    Notes = {d, kind, code};
    int r = RunFrontEndDialog(row->dialog, DlgF_SignalElement, d, CheckElement, f);
    Notes.descriptor = nullptr;
    auto checked = [&](uint32_t id) {
      DialogRecord* rec = FindDescriptorItem(d, id);
      return rec && (rec->button.flags & DLGB_CHECKED) ? 1 : 0;
    };
    // The chosen form is read back whatever button ended the dialog.
    if (DialogRecord* list = FindDescriptorItem(d, 340)) shown = list->cellList.shown;
    uint32_t boxes = (checked(482) ? SIGEL_BY_COUNT : 0) | (checked(480) ? SIGEL_LINES_NEG : 0) |
                     (checked(481) ? SIGEL_SLOTS_NEG : 0) | (checked(483) ? SIGEL_LAMP_MARK : 0) |
                     (checked(484) ? SIGEL_BLINK_INVERT : 0);
    // Only the five box bits are replaced; the other bits in flags stay as they were.
    flags = (flags & ~(SIGEL_BY_COUNT | SIGEL_LINES_NEG | SIGEL_SLOTS_NEG | SIGEL_LAMP_MARK |
                       SIGEL_BLINK_INVERT)) |
            boxes;
    // 103, 120 and 121 show the dialog again. Any other result except OK leaves the element
    // untouched.
    if (r == 103) {
      EditPositionInfo(x, y, level, 1);
      continue;
    }
    if (r == 120 || r == 121) {
      const uint32_t self[] = {f->selfId};
      SignalInstallationListCommand(r == 120 ? 1 : 0, self, r == 120 ? 1 : 0);
      continue;
    }
    if (r != DLGR_OK) return 1;
    break;
  }
  // the flags from the fields
  uint32_t newFlags = 0;
  if (f->value) newFlags |= SIGEL_STORED_VALUE;
  if (kind == SIGKIND_CROSSING) newFlags |= flags & SIGEL_BLINK_INVERT;
  if (HasLamp(kind)) newFlags |= flags & SIGEL_LAMP_MARK;
  if (flags & SIGEL_LINES_NEG)
    newFlags |= SIGEL_LINES_NEG;
  else if (f->lineCount)
    newFlags |= SIGEL_LINES;
  if (flags & SIGEL_SLOTS_NEG)
    newFlags |= SIGEL_SLOTS_NEG;
  else if (f->slotCount)
    newFlags |= SIGEL_SLOTS;
  if (HasActions(kind)) newFlags |= flags & SIGEL_BY_COUNT;
  if (f->delaySeconds) newFlags |= SIGEL_DELAYED;
  uint32_t chosen = forms[shown];
  int made = 0;
  // A record is created only when the cell has none. made remembers this, so a failing store
  // removes the record again.
  if (!FindSignalElementAt(x, y, level)) {
    if (CreateSignalElement(x, y, level, chosen, code, nullptr)) {
      ShowErrorText(941, LANG_ID(8005));
      return 1;
    }
    made = 1;
  }
  SignalElementFields fields = {};
  fields.name = f->checkedName;
  fields.kind = (uint32_t)kind;
  fields.flags = newFlags;
  fields.tokens = f->tokens;
  fields.tokenCount = f->tokenCount;
  fields.linkedId = f->linkedId;
  fields.trainValue = f->valueForTrain;
  fields.storedValue = f->value;
  fields.entry = f->entryList;
  fields.entryCount = f->entryCount;
  fields.exit = f->exitList;
  fields.exitCount = f->exitCount;
  fields.delay = f->delaySeconds;
  fields.lines = f->lineWords;
  fields.lineWords = (uint32_t)f->lineCount;
  fields.slots = f->slotPairs;
  fields.slotWords = (uint32_t)f->slotCount;
  if (SetSignalElement(x, y, level, fields) != 0) {
    // a record made for this store goes again
    if (made) DeleteSignalElementAt(x, y, level);
    ShowErrorText(941, LANG_ID(8005));
    return 1;
  }
  // The fields carry no form, so the form and aspect are set after the store succeeds.
  if (SignalElement* stored = FindSignalElementAt(x, y, level)) {
    stored->form = chosen;
    UpdateElementAspect(stored);
  }
  LastSignalElementFlags = newFlags;
  // The remembered form changes only when it differs and setForm accepts it; then the palette is
  // redrawn.
  if ((int)chosen != row->getForm() && row->setForm((int)chosen) == 0) DrawSymbolPalette(nullptr);
  return 0;
}

// ---- the remembered symbol forms (option keys BauformHSig .. BauformSK) ---------------------------
static int SignalForms[5];  // main, distant, combined, crossing signal, signal contact
// When nonzero, new elements start from LastSignalElementFlags, and new systems from
// LastSystemMaximum and LastSystemThreshold.
int StoreSigASwitch = 0;
static int SetSignalForm(int which, int form, int highest) {
  // A form outside 0..highest returns 1 and leaves the remembered form unchanged. The highest
  // forms are 59, 59, 47, 23 and 11.
  if (form < 0 || form > highest) return 1;
  SignalForms[which] = form;
  return 0;
}
int GetSignalSymbolFormHSig() { return SignalForms[0]; }
int SetSignalSymbolFormHSig(int form) { return SetSignalForm(0, form, 59); }
int GetSignalSymbolFormVSig() { return SignalForms[1]; }
int SetSignalSymbolFormVSig(int form) { return SetSignalForm(1, form, 59); }
int GetSignalSymbolFormKSig() { return SignalForms[2]; }
int SetSignalSymbolFormKSig(int form) { return SetSignalForm(2, form, 47); }
int GetSignalSymbolFormBUESig() { return SignalForms[3]; }
int SetSignalSymbolFormBUESig(int form) { return SetSignalForm(3, form, 23); }
int GetSignalSymbolFormSK() { return SignalForms[4]; }
int SetSignalSymbolFormSK(int form) { return SetSignalForm(4, form, 11); }
