// The TP element's dialog: name, directions, display state, the answer to trains that do not fit,
// the additional values (queue, capacity, reset times, events, speed limit), the weekly schedule one
// weekday page at a time, the line list and the clipboard copy. OK stores only what passes every
// check; a store that fails leaves the element as it was.
#include "../resources/route_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/frontend.h"
#include "app/position_cmds.h"
#include "app/position_dialogs.h"
#include "core/clipboard.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/schedule_text.h"
#include "elements/tp.h"
#include "model/grid.h"
#include "signalling/element_dialog_util.h"
#include "signalling/element_dialogs.h"
#include "signalling/time_offset.h"

namespace {

constexpr uint16_t kHelpTp = 43036, kHelpTpValues = 43037;
constexpr uint32_t kNameField = 140, kListField = 141, kFirstRow = 142;
constexpr uint32_t kValuesButton = 120, kShiftButton = 121, kNextDayButton = 124;
constexpr uint32_t kFirstDayButton = ELEMDLG_FIRST_DAY_BUTTON, kFirstDayBox = ELEMDLG_FIRST_DAY_BOX;
constexpr uint32_t kUnfit[4] = {450, 451, 452, 453};  // goes on, flag 1, 32, 64
// The flags of unfit choices 1..3. Choice 0, going on, sets none of them.
constexpr uint32_t kUnfitFlags = TP_UNFIT_2 | TP_UNFIT_3 | TP_UNFIT_4;
constexpr int kValuesLineChars = 128;
const uint8_t kEmptyPattern[3] = {0x7F, 0xFF, 0x00};

// The state of one EditTpAt run, shared by its button handlers and StoreTp. It lives on the heap
// and is zero-filled at the start.
struct TpForm {
  int x, y, level;
  uint32_t code;
  // exists is set when an element already stood at the cell when the dialog opened.
  int exists, partCount;
  char16_t name[TP_NAME_CHARS + 1];
  // The name at opening. On OK it is compared with the new name to detect a rename of an element
  // that has parts.
  char16_t oldName[TP_NAME_CHARS + 1];
  char16_t list[COND_TEXT_CAPACITY];
  // The list text as first shown. While listCut is set and the text is unchanged, the stored words
  // are kept as they are.
  char16_t shownList[COND_TEXT_CAPACITY];
  // listCut is nonzero when FormatConditions could not show the whole stored list. stored is a
  // copy of the element's list words, freed when EditTpAt ends.
  int listCut, storedLength;
  uint32_t* stored;
  TpValues v;
  char16_t valueText[24];  // the speed limit as shown in whole units (kept when left alone)
  // The text rows of the weekday page on screen. week holds every day.
  ScheduleRow rows[SCHED_ROWS];
  ScheduleWeek week;
  int day;        // the weekday shown (1..7)
  uint32_t mask;  // the weekdays the page stands for
  // Stays 1 until a store succeeds, which sets 2. EditTpAt returns this value.
  int result;
};

// When several unfit flags are set, the first one tested wins. Example: TP_UNFIT_3|TP_UNFIT_4
// gives 2.
uint32_t UnfitChoice(uint32_t flags) {
  return flags & TP_UNFIT_2 ? 1 : flags & TP_UNFIT_3 ? 2 : flags & TP_UNFIT_4 ? 3 : 0;
}
uint32_t UnfitFlag(uint32_t choice) {
  // Inverse of UnfitChoice. Choice 0 or anything above 3 gives no flag.
  return choice == 1 ? TP_UNFIT_2 : choice == 2 ? TP_UNFIT_3 : choice == 3 ? TP_UNFIT_4 : 0;
}

// The shown page into every weekday its boxes name: 0, or the field of the row that does not
// parse (after its message).
uint32_t TakePage(TpForm* f, DialogRecord* d) {
  f->mask = CheckedDays(d);
  int row = 0;
  // The rows are parsed into every weekday whose box is checked.
  int code = ParseScheduleText(f->rows, f->mask, &row, &f->week);
  if (code == 0) return 0;
  // A row index out of range falls back to the first row, so the returned id is always a row
  // field.
  if (row < 0 || row >= SCHED_ROWS) row = 0;
  // Row fields are numbered from kFirstRow, so failing row 3 gives field 145.
  return kFirstRow + (uint32_t)row;
}

void ShowDay(TpForm* f, DialogRecord* d, int day) {
  f->day = day;
  // The page loads its rows and the mask of days that share them. The shown day's own bit is
  // always added, so day 3 adds bit 4.
  FormatScheduleDay(&f->week, day, &f->mask, f->rows);
  f->mask |= 1u << (day - 1);
  ShowWeekdayPage(d, f->mask, day);
}

// ---- additional values (37) -----------------------------------------------------------------------
struct ValuesForm {
  char16_t queue[16], capacity[16];
  char16_t times[TP_TIMES][48];
  char16_t value[24];
  // Points at the text the value field started with, so an untouched field can be recognized.
  const char16_t* shownValue;
  // in holds the values at opening. out is written only when every field passes.
  TpValues in, out;
};

// Returns the id of the field to focus, or 0 to accept the dialog.
uint32_t CheckValues(DialogRecord* d, void* context) {
  ValuesForm* f = (ValuesForm*)context;
  TpValues v = f->in;
  uint32_t queue = 0, capacity = 0;
  if (!ReadTypedUnsigned(f->queue, &queue)) {
    ShowErrorText(877, LANG_ID(21060));
    return 140;
  }
  if (!ReadTypedUnsigned(f->capacity, &capacity) || capacity > TP_QUEUE_MAX) {
    ShowErrorText(878, LANG_ID(21061));
    return 141;
  }
  // A queue larger than the capacity is reported on the queue field.
  if (queue > capacity) {
    ShowErrorText(877, LANG_ID(21060));
    return 140;
  }
  v.queueCount = (int)queue, v.capacity = (int)capacity;
  int n = 0;
  // Blank fields are skipped and the rest are packed to the front without duplicates. Example:
  // "8:00", blank, "8:00", "9:00" leave two times followed by zeros.
  for (int i = 0; i < TP_TIMES; i++) {
    if (IsBlankString(f->times[i])) continue;
    uint32_t t = 0;
    // A time that does not parse returns its field without a message from here.
    if (ParseTimeOfDay(f->times[i], nullptr, nullptr, &t, nullptr, 1) != DAYTIME_OK)
      return 142 + (uint32_t)i;
    if (t == 0) t = 127u << 24;  // midnight of every day: a set time, not "none"
    int repeated = 0;
    for (int k = 0; k < n; k++) repeated |= v.times[k] == t;
    if (!repeated) v.times[n++] = t;
  }
  for (int k = n; k < TP_TIMES; k++) v.times[k] = 0;
  // Both flags are cleared and then set for unchecked boxes, so each flag records its box's
  // unchecked state.
  v.flags &= ~(TP_NO_EVENT | TP_QUEUED_5);
  if (!IsItemChecked(d, 430)) v.flags |= TP_NO_EVENT;
  if (!IsItemChecked(d, 431)) v.flags |= TP_QUEUED_5;
  if (f->shownValue && CompareStrings(f->value, f->shownValue, 0) == 0) {
    // left alone: the stored value as it is
  } else if (IsBlankString(f->value)) {
    v.flags &= ~TP_WITH_VALUE;
    v.value = 0;
  } else {
    int64_t seconds = 0;
    // The field holds whole seconds and is stored in milliseconds. It must be at least 1, and
    // seconds*1000 must not exceed TP_VALUE_MAX; "12" becomes 12000. The 64-bit product cannot
    // overflow.
    if (!ReadIntField(f->value, &seconds) || seconds < 1 || seconds * 1000 > TP_VALUE_MAX) {
      ShowErrorText(786, LANG_ID(21157));
      return 148;
    }
    v.flags |= TP_WITH_VALUE;
    v.value = (uint32_t)(seconds * 1000);
  }
  f->out = v;
  return 0;
}

void RunValuesDialog(TpForm* tp) {
  // The form is static and reset each run. On cancel, tp keeps its values; on OK, both the values
  // and the shown text are taken.
  static ValuesForm f;
  f = ValuesForm{};
  f.in = tp->v;
  FormatCopyLine(f.queue, 16, "%u", (uint32_t)tp->v.queueCount);
  FormatCopyLine(f.capacity, 16, "%u", (uint32_t)tp->v.capacity);
  for (int i = 0; i < TP_TIMES; i++)
    if (tp->v.times[i]) FormatDayTime(tp->v.times[i], f.times[i], 48, 0);
  CopyString(f.value, tp->valueText);
  f.shownValue = tp->valueText;
  DialogRecord d[32];
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(21150), kHelpTpValues, DLG_NO_FOCUS);
  d[n++] = DlgText(190, LANG_ID(21151));
  d[n++] = DlgEdit(140, f.queue, 16, DLGE_RANGE | DLGE_TRIM, 0, TP_QUEUE_MAX);
  d[n++] = DlgText(191, LANG_ID(21152));
  d[n++] = DlgEdit(141, f.capacity, 16, DLGE_RANGE | DLGE_TRIM, 0, TP_QUEUE_MAX);
  d[n++] = DlgText(192, LANG_ID(21153));
  for (int i = 0; i < TP_TIMES; i++)
    d[n++] = DlgEdit((uint16_t)(142 + i), f.times[i], 48, DLGE_RANGE | DLGE_TRIM, DLGK_WEEKDAY,
                     DLGK_WEEKDAY);
  // The boxes show checked when their NO flag is clear.
  d[n++] = DlgCheck(430, LANG_ID(21154), CheckedFlag(!(tp->v.flags & TP_NO_EVENT)));
  d[n++] = DlgCheck(431, LANG_ID(21155), CheckedFlag(!(tp->v.flags & TP_QUEUED_5)));
  d[n++] = DlgText(193, LANG_ID(21156));
  d[n++] = DlgEdit(148, f.value, 24, DLGE_TRIM);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  if (RunFrontEndDialog(IDD_TP_VALUES, nullptr, d, CheckValues, &f) != DLGR_OK) return;
  tp->v = f.out;
  CopyString(tp->valueText, f.value);
}

void ShowValueText(TpForm* f) {
  f->valueText[0] = 0;
  // Milliseconds are rounded to whole seconds: 12499 shows 12 and 12500 shows 13. No value leaves
  // the text empty.
  if (f->v.flags & TP_WITH_VALUE) FormatCopyLine(f->valueText, 24, "%u", (f->v.value + 500) / 1000);
}

// ---- the clipboard --------------------------------------------------------------------------------
void CopyTp(TpForm* f, DialogRecord* d) {
  // The copy takes the whole week, so the shown page must parse first. A bad row gets the focus,
  // and nothing is copied.
  if (uint32_t bad = TakePage(f, d)) {
    SetDescriptorFocus(d, bad);
    return;
  }
  TpValues v = f->v;
  // The unfit choice comes from the radio buttons on screen, not from f->v.
  v.flags = (v.flags & ~kUnfitFlags);
  for (uint32_t k = 1; k < 4; k++)
    if (IsItemChecked(d, kUnfit[k])) v.flags |= UnfitFlag(k);
  char16_t line[kValuesLineChars];
  FormatTpValuesLine(&v, line, kValuesLineChars);
  if (CopyScheduleToClipboard(f->name, f->list, &f->week, line)) ShowErrorText(880, LANG_ID(8007));
}

void PasteTp(TpForm* f, DialogRecord* d) {
  char16_t line[kValuesLineChars];
  line[0] = 0;
  // The paste goes into a copy of the week, which is taken over only when the paste returns 0. A
  // failed paste leaves f->week as it was.
  static ScheduleWeek week;
  CopyMem(&week, &f->week, sizeof week);
  if (PasteScheduleFromClipboard(f->name, TP_NAME_CHARS + 1, f->list, COND_TEXT_CAPACITY, line,
                                 kValuesLineChars, &week) == 0)
    CopyMem(&f->week, &week, sizeof week);
  // Values apply only when the clipboard carried a values line. The radio buttons then follow the
  // pasted choice.
  if (line[0]) {
    ReadTpValuesLine(line, &f->v);
    ShowValueText(f);
    uint32_t c = UnfitChoice(f->v.flags);
    for (uint32_t k = 0; k < 4; k++)
      FindDescriptorItem(d, kUnfit[k])->button.flags = CheckedFlag(k == c);
  }
  // The shown day is redrawn from the week, which may now be pasted.
  ShowDay(f, d, f->day);
}

// ---- OK --------------------------------------------------------------------------------------------
int NameMessage(int scanned, char16_t bad) {
  switch (scanned) {
    case NAME_NONE: return ShowErrorText(882, LANG_ID(21040));
    case NAME_BAD_CHAR: return ShowError(883, BadCharText(bad));
    case NAME_TOO_LONG: return ShowErrorText(884, LANG_ID(21042));
  }
  // Any scan result other than the three above gets message 885.
  return ShowErrorText(885, LANG_ID(21043));
}

int Ask(uint32_t number, uint32_t first, uint32_t second) {
  static char16_t text[600];
  // The first text is cut at 290 characters and the second at 300. They are joined with a space in
  // a static buffer, and the answer of AskQuestion is returned.
  CopyStringLimited(text, GetLangText(first), 290);
  AppendString(text, u" ");
  char16_t tail[300];
  CopyStringLimited(tail, GetLangText(second), 300);
  AppendString(text, tail);
  return AskQuestion(number, text);
}

// Checks and stores; 0 when stored or when the element keeps its values, else the field to focus.
uint32_t StoreTp(TpForm* f, DialogRecord* d) {
  char16_t name[TP_NAME_CHARS + 1], bad = 0;
  // The scanned name goes into the local name; f->name keeps the typed text.
  int scanned = ScanNameField(f->name, name, &bad, TP_NAME_CHARS);
  if (scanned != NAME_OK) {
    NameMessage(scanned, bad);
    return kNameField;
  }
  TpElement* self = f->exists ? FindTpAt(f->x, f->y, f->level) : nullptr;
  // Renaming an element that has parts must be confirmed. The comparison ignores case and blanks,
  // so changing only those does not ask.
  if (self && self->partCount > 0 &&
      CompareStrings(name, f->oldName, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS) != 0 &&
      Ask(887, LANG_ID(21132), LANG_ID(21133)) != MSG_RESULT_YES)
    return kNameField;
  TpElement* named = FindTpByName(name);
  int joining = 0, takeOwn = 1;
  // Another element already has the name. An existing element cannot take it. A new one may join
  // it as a part after confirmation, and takeOwn decides whether this dialog's values and schedule
  // replace the shared ones.
  if (named && named != self) {
    if (self) {
      ShowErrorText(888, LANG_ID(21134));
      return kNameField;
    }
    if (Ask(889, LANG_ID(21135), LANG_ID(21136)) != MSG_RESULT_YES) return kNameField;
    joining = 1;
    takeOwn = Ask(890, LANG_ID(21137), LANG_ID(21138)) == MSG_RESULT_YES;
  }
  // The page is parsed only after the name checks pass.
  if (uint32_t badRow = TakePage(f, d)) return badRow;
  static uint32_t words[COND_MAX_WORDS];
  int length = 0;
  const uint32_t* list = words;
  // A list that was cut when shown and is still unchanged keeps the stored words, since reparsing
  // the cut text would lose entries. A blank list stores length 0.
  if (f->listCut && CompareStrings(f->list, f->shownList, 0) == 0) {
    length = f->storedLength;
    list = f->stored;
  } else if (!IsBlankString(f->list)) {
    // An entry names the lines the element holds; times, numbers and the data given to the held
    // trains are optional (a plain "S1" holds the trains of S1).
    length = ParseConditionText(f->list, words, COND_KIND_ACTIONS, words, 0, 0);
    if (length < 0) return kListField;
  }
  TpValues v = f->v;
  v.flags &= ~kUnfitFlags;
  for (uint32_t k = 1; k < 4; k++)
    if (IsItemChecked(d, kUnfit[k])) v.flags |= UnfitFlag(k);
  // The direction and state are read from the controls on screen.
  uint32_t mask = ChosenDirection(d, f->code), state = ChosenState(d, 0);
  // What the store changes, to put back when the schedule cannot be stored.
  TpElement* owner = self ? self : named;
  TpValues before{};
  char16_t ownerName[TP_NAME_CHARS + 1] = {};
  uint32_t ownerMask = 0, ownerState = 0;
  int ownerX = 0, ownerY = 0, ownerLevel = 0;
  if (owner) {
    before.flags = owner->flags, before.queueCount = owner->queueCount;
    before.capacity = owner->capacity, before.value = owner->value;
    CopyMem(before.times, owner->times, sizeof before.times);
    CopyString(ownerName, owner->name);
    const TpCell* c = &owner->main;
    // FindTpAt runs again right before TpMatchedPart is read, so the matched part belongs to this
    // cell. A part's own cell data is saved instead of the main cell's.
    if (self && FindTpAt(f->x, f->y, f->level) == self && TpMatchedPart > 0)
      c = &self->parts[TpMatchedPart - 1];
    ownerX = c->x, ownerY = c->y, ownerLevel = c->level;
    ownerMask = c->mask, ownerState = c->state;
  }
  // Joining without taking over keeps the joined element's values.
  if (joining && !takeOwn) v = before;
  int r = self ? ChangeTpAt(f->x, f->y, f->level, name, v.flags, mask, state, v.queueCount,
                            v.capacity, v.times, v.value)
               : SetTpAt(f->x, f->y, f->level, name, v.flags, mask, state, v.queueCount, v.capacity,
                         v.times, v.value);
  if (r) {
    if (self)
      ShowErrorText(876, LANG_ID(8005));
    else if (r == 10)
      ShowErrorText(816, LANG_ID(21046));
    else if (r == 15)
      ShowErrorText(818, LANG_ID(21047));
    else
      ShowErrorText(817, LANG_ID(8005));
    // Every failed store puts the focus on the name field.
    return kNameField;
  }
  // The schedule is stored only when this dialog's data wins. If that fails, a new element or part
  // is deleted and the owner's saved values are written back at its saved cell.
  if ((!joining || takeOwn) &&
      SetTpScheduleText(f->x, f->y, f->level, length, list, f->week) != 0) {
    ShowErrorText(860, LANG_ID(8005));
    if (!self) DeleteTpAt(f->x, f->y, f->level);  // the new element or the new part
    if (owner)
      ChangeTpAt(ownerX, ownerY, ownerLevel, ownerName, before.flags, ownerMask, ownerState,
                 before.queueCount, before.capacity, before.times, before.value);
    return kFirstRow;
  }
  RememberElementForm(state, GetTpSymbolForm, SetTpSymbolForm);
  // The value 2 tells EditTpAt's caller that a store happened.
  f->result = 2;
  return 0;
}

}  // namespace

void FormatTpValuesLine(const TpValues* v, char16_t* out, int capacity) {
  // Twelve fields: the unfit choice, the two boxes (1 = checked), queue and capacity in decimal,
  // six times in hex, and the value or -1. Example: "0,1,1,2,5,0,0,0,0,0,0,-1".
  FormatCopyLine(out, capacity, "%u,%u,%u,%u,%u,%x,%x,%x,%x,%x,%x,%i", UnfitChoice(v->flags),
                 v->flags & TP_NO_EVENT ? 0u : 1u, v->flags & TP_QUEUED_5 ? 0u : 1u,
                 (uint32_t)v->queueCount, (uint32_t)v->capacity, v->times[0], v->times[1],
                 v->times[2], v->times[3], v->times[4], v->times[5],
                 v->flags & TP_WITH_VALUE ? (int)v->value : -1);
}

void ReadTpValuesLine(const char16_t* line, TpValues* v) {
  // Twelve comma-separated fields; reading stops at the first that does not read.
  int64_t f[12];
  int n = 0;
  const char16_t* p = line;
  for (; n < 12; n++) {
    while (*p == u' ') p++;
    int64_t value = 0;
    // Fields 5..10 are hex. A field with no digits, a tenth digit, or a value over 32 bits stops
    // the reading.
    if (n >= 5 && n <= 10) {
      uint64_t h = 0;
      int digits = 0;
      while (HexDigitValue(*p) >= 0 && digits < 9) {
        h = h * 16 + (uint64_t)HexDigitValue(*p++);
        digits++;
      }
      if (!digits || HexDigitValue(*p) >= 0 || h > 0xFFFFFFFFu) break;
      value = (int64_t)h;
    } else {
      // Other fields are decimal. p is moved past the sign and digits here.
      if (!ReadIntField(p, &value)) break;
      if (*p == u'-' || *p == u'+') p++;
      while (*p >= u'0' && *p <= u'9') p++;
    }
    f[n] = value;
    while (*p == u' ') p++;
    // If field n < 11 has no comma after it, n counts this field and reading ends. Example:
    // "1,0,1" gives n=3. Field 11 needs no comma.
    if (*p == u',')
      p++;
    else if (n < 11) {
      n++;
      break;
    }
  }
  // Each field read and in range replaces its value; any other field leaves v unchanged.
  if (n > 0 && f[0] >= 0 && f[0] <= 3)
    v->flags = (v->flags & ~kUnfitFlags) | UnfitFlag((uint32_t)f[0]);
  if (n > 1 && (f[1] == 0 || f[1] == 1))
    v->flags = f[1] ? v->flags & ~TP_NO_EVENT : v->flags | TP_NO_EVENT;
  if (n > 2 && (f[2] == 0 || f[2] == 1))
    v->flags = f[2] ? v->flags & ~TP_QUEUED_5 : v->flags | TP_QUEUED_5;
  // Capacity is applied before the queue so the queue is checked against the new capacity, then
  // clamped to it.
  if (n > 4 && f[4] >= 0 && f[4] <= TP_QUEUE_MAX) v->capacity = (int)f[4];
  if (n > 3 && f[3] >= 0 && f[3] <= v->capacity) v->queueCount = (int)f[3];
  if (v->queueCount > v->capacity) v->queueCount = v->capacity;
  for (int i = 0; i < TP_TIMES && 5 + i < n; i++) {
    uint32_t t = (uint32_t)f[5 + i];
    uint32_t mask = t >> 24, hour = t >> 16 & 0xFF, minute = t >> 8 & 0xFF, second = t & 0xFF;
    if (t == 0) {
      v->times[i] = 0;
      continue;
    }
    // 24:00 is taken as 0:00. Other out-of-range times leave the slot as it was, and a zero day
    // mask becomes 127.
    if (hour == 24 && minute == 0) hour = 0;
    if (hour > 23 || minute > 59 || second > 59) continue;
    if (!(mask & 0x7F)) mask = 127;
    v->times[i] = PackDayTime(mask, hour, minute, second);
  }
  if (n > 11) {
    // A value out of range, including -1, clears the value.
    if (f[11] >= 1 && f[11] <= TP_VALUE_MAX) {
      v->flags |= TP_WITH_VALUE;
      v->value = (uint32_t)f[11];
    } else {
      v->flags &= ~TP_WITH_VALUE;
      v->value = 0;
    }
  }
}

intptr_t QUIL_DLGCALL DlgF_EditTp(WrapWindow w, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
  // Keys 0x71..0x77 close the dialog with the matching day button id, so EditTpAt handles them
  // like a day button click. All other messages go to DlgF_Einfach.
  if (message == DLGMSG_KEY && wParam >= 0x71 && wParam <= 0x77) {  // F2 .. F8
    DlgCtlEndDialog(w, kFirstDayButton + (uint32_t)(wParam - 0x71));
    return 1;
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

// Returns 1 when nothing was stored (not a TP symbol, no memory, or cancel) and 2 after a
// successful store.
int EditTpAt(int x, int y, int level, uint32_t code) {
  int32_t range[2] = {0, 0};
  if (!IsTpSymbol(code, range)) return 1;
  TpForm* f = (TpForm*)MemAlloc(sizeof(TpForm));
  if (!f) {
    ShowErrorText(817, LANG_ID(8005));
    return 1;
  }
  FillMem(f, 0, sizeof *f);
  f->x = x, f->y = y, f->level = level, f->code = code;
  uint32_t mask = 0, state = (uint32_t)GetTpSymbolForm();
  if (FindTpAt(x, y, level)) {
    f->exists = 1;
    int length = 0;
    uint32_t flags = 0, value = 0;
    int queue = 0, capacity = 0;
    GetTpInfoAt(x, y, level, f->name, &flags, &mask, &queue, &capacity, f->v.times, &value, nullptr,
                &f->partCount, &length, nullptr, f->week);
    TpElement* e = FindTpAt(x, y, level);
    state = (uint32_t)GetTpStateAt(x, y, level);
    f->v.flags = flags, f->v.value = value, f->v.queueCount = queue, f->v.capacity = capacity;
    // The list length is taken from the element itself, replacing the length from GetTpInfoAt.
    length = e->listLength;
    if (length > 0) {
      f->stored = (uint32_t*)MemAlloc((size_t)length * sizeof(uint32_t));
      if (!f->stored) {
        MemFree(f);
        ShowErrorText(817, LANG_ID(8005));
        return 1;
      }
      CopyMem(f->stored, e->list, (size_t)length * sizeof(uint32_t));
      f->storedLength = length;
      f->listCut = FormatConditions(f->list, COND_TEXT_CAPACITY, f->stored, length, 0);
      if (f->listCut) ShowElementListsInfo();
    }
  } else {
    // A new element gets a generated name and the week from kEmptyPattern.
    MakeNewTpName(f->name);
    SplitTimePatternByDay(kEmptyPattern, f->week);
  }
  CopyString(f->oldName, f->name);
  CopyString(f->shownList, f->list);
  ShowValueText(f);
  // The state is kept within the range IsTpSymbol reported.
  state = ClampState(state, range);
  DialogRecord d[96];
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(21120), kHelpTp, DLG_NO_FOCUS);
  d[n++] = DlgText(190, LANG_ID(21107));
  d[n++] = DlgEdit(kNameField, f->name, TP_NAME_CHARS + 1, DLGE_RANGE, DLGK_TP, DLGK_TP);
  d[n++] = DlgText(191, LANG_ID(21100));
  n += DirectionRecords(d + n, code, mask);
  d[n++] = DlgText(192, LANG_ID(21104));
  d[n++] = DlgCellStep(ELEMDLG_STATE_STEP, 364, 18, 32, code, (uint8_t)state, (uint8_t)range[0],
                       (uint8_t)range[1]);
  d[n++] = DlgText(193, LANG_ID(21111));
  uint32_t unfit = UnfitChoice(f->v.flags);
  for (uint32_t k = 0; k < 4; k++)
    d[n++] = DlgRadio((uint16_t)kUnfit[k], (uint16_t)(LANG_ID(21112) + k), CheckedFlag(k == unfit));
  d[n++] = DlgText(194, LANG_ID(21117));
  for (uint32_t k = 0; k < 7; k++) {
    d[n++] = DlgText((uint16_t)(kFirstDayButton + k), (uint16_t)(LANG_ID(17001) + k));
    d[n++] = DlgCheck((uint16_t)(kFirstDayBox + k), (uint16_t)(LANG_ID(17001) + k), 0);
  }
  d[n++] = DlgText(195, LANG_ID(21129));
  for (int r = 0; r < SCHED_ROWS; r++)
    d[n++] = DlgEdit((uint16_t)(kFirstRow + r), f->rows[r], SCHED_ROW_CHARS, DLGE_TRIM);
  d[n++] = DlgText(196, LANG_ID(21118));
  d[n++] =
      DlgEdit(kListField, f->list, COND_TEXT_CAPACITY, DLGE_RANGE, DLGK_CONDITION, DLGK_CONDITION);
  d[n++] = DlgText(kValuesButton, LANG_ID(21116));
  d[n++] = DlgText(kShiftButton, LANG_ID(21128));
  d[n++] = DlgText(kNextDayButton, LANG_ID(21119));
  d[n++] = DlgText(ELEMDLG_COPY_BUTTON, LANG_ID(21105));
  d[n++] = DlgText(ELEMDLG_PASTE_BUTTON, LANG_ID(21106));
  // The index is kept so the info button can be rebuilt after the position info is edited.
  int infoAt = n;
  d[n++] = ElementInfoButton(x, y, level);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  f->result = 1;
  ShowDay(f, d, 1);
  uint32_t focus = DLG_NO_FOCUS;
  // The dialog reopens after every button. Each run starts with the focus chosen by the previous
  // step.
  for (;;) {
    SetDescriptorFocus(d, focus);
    focus = DLG_NO_FOCUS;
    int r = RunDialog(nullptr, IDD_TP, DlgF_EditTp, d);
    if (r == DLGR_OK) {
      // A nonzero field from StoreTp reopens the dialog with that field focused.
      focus = StoreTp(f, d);
      if (focus) continue;
      break;
    }
    if (r == (int)ELEMDLG_INFO_BUTTON) {
      EditPositionInfo(x, y, level, 1);
      d[infoAt] = ElementInfoButton(x, y, level);
    } else if (r == (int)kValuesButton) {
      RunValuesDialog(f);
    } else if (r == (int)kShiftButton) {
      int row = 0;
      // A negative result means a row did not parse, and that row gets the focus.
      if (AskTimeOffset(f->rows, TIME_OFFSET_SCHEDULE, &row) < 0 && row >= 0 && row < SCHED_ROWS)
        focus = kFirstRow + (uint32_t)row;
    } else if (r == (int)ELEMDLG_COPY_BUTTON) {
      CopyTp(f, d);
      focus = DescriptorFocusId(d);
    } else if (r == (int)ELEMDLG_PASTE_BUTTON) {
      PasteTp(f, d);
    } else if (r == (int)kNextDayButton ||
               (r >= (int)kFirstDayButton && r < (int)kFirstDayButton + 7)) {
      uint32_t boxes = CheckedDays(d);
      int target = 0;
      if (r == (int)kNextDayButton) {
        for (int k = 1; k <= 7 && !target; k++) {
          int day = (f->day - 1 + k) % 7 + 1;
          if (!(boxes >> (day - 1) & 1)) target = day;
        }
      } else if (!(boxes >> (r - (int)kFirstDayButton) & 1)) {
        target = r - (int)kFirstDayButton + 1;
      }
      if (!target) continue;
      // The page on screen is taken into the week before another day is shown, so its edits are
      // kept.
      if (uint32_t bad = TakePage(f, d)) {
        focus = bad;
        continue;
      }
      ShowDay(f, d, target);
    } else {
      // Cancel and any other result end the loop without storing.
      break;
    }
  }
  int result = f->result;
  if (f->stored) MemFree(f->stored);
  MemFree(f);
  return result;
}

// ---- the remembered symbol form (option key BauformTp): 0..2 ----------------------------------------
static int SymbolForm = 0;
int GetTpSymbolForm() { return SymbolForm; }
int SetTpSymbolForm(int form) {
  // Only forms 0..2 are accepted; any other value returns 1 and keeps the old form.
  if (form < 0 || form > 2) return 1;
  SymbolForm = form;
  return 0;
}
