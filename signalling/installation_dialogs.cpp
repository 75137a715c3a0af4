// Signal installations: the list of systems (all, those an element names, the unused ones) with
// F4 switching the selected one, the installation dialog, finding a system by its name, and the
// list of the elements that use a system (or of every element).
#include "signalling/installation_dialogs.h"
#include "../resources/signal_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/frontend.h"
#include "app/position_dialogs.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/stop_dialogs.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "signalling/element_dialog_util.h"
#include "signalling/time_offset.h"
#include "core/clipboard.h"
#include "elements/schedule_text.h"
#include "views/view_services.h"

// Shared state ties the system list, the installation dialog, the find dialog and the element list
// together. `CurrentSignalSystem` carries the selected system between runs, and the file-scope
// `Shown` buffer holds the rows of whichever list is open. A list is built in a fixed order:
// `Grow`, then one fixed-stride row per entry, then `EndRows` packs them. The dialog then runs
// over that text, `NoteSelection` keeps the row picked, and `FreeRows` releases the buffer
// afterwards. `SignalInstallationListCommand` shows the list again after each action it performs.
// `EditSignalInstallation` edits a heap work area in a plain view or a time-window view, and it
// stores the system only after `CheckSystem` accepts every field.
uint32_t CurrentSignalSystem = 0;

// Walks up to the index, so a text shorter than index+1 characters yields a blank rather than a
// character read past its terminator.
char16_t LetterOfText(uint32_t textId, int index) {
  const char16_t* t = GetLangText(textId);
  for (int i = 0; i < index; i++)
    if (!t[i]) return u' ';
  return t[index] ? t[index] : u' ';
}

namespace {

constexpr uint32_t kList = 106;
// The fixed stride of a row while rows are being built; `EndRows` later packs the rows and drops
// the padding.
constexpr int kRowChars = 96;
// The glyph cells of a line: the name right-aligned in 0-19 and its mark, the signals and contacts
// (right-aligned in four cells each, a blank before each, from 22), the depot slots and switch
// controls (five cells each), count, maximum and threshold (three cells each), the duration (five
// cells after two blanks, 58-62), a blank and the text letter (64). Each heading stands over its
// column; the template aligns it as the column is aligned.
constexpr DlgListHeading kSystemHeadings[] = {
    {190, 0, 20, LANG_ID(22163)},  {191, 22, 27, LANG_ID(22190)}, {192, 27, 32, LANG_ID(22191)},
    {193, 32, 38, LANG_ID(22192)}, {194, 38, 44, LANG_ID(22193)}, {195, 44, 48, LANG_ID(22194)},
    {196, 48, 52, LANG_ID(22195)}, {197, 52, 56, LANG_ID(22196)}, {198, 56, 63, LANG_ID(22197)}};
// Element count of the heading table, handed out by `SignalSystemListHeadings` and used when
// placing the headings.
constexpr int kSystemHeadingCount = (int)(sizeof kSystemHeadings / sizeof kSystemHeadings[0]);

// The rows shown and the system or element id of each.
struct Rows {
  char16_t* text;  // rows, each ended by 0, then an empty row
  uint32_t* ids;
  int count, capacity;
  // Points at the running dialog's stack array only while `RunDialog` is active; it is cleared
  // straight after.
  DialogRecord* descriptor;
  // The row `NoteSelection` last saw, read after the dialog to choose the current system or
  // element.
  int selected;
};
// One buffer serves both the system list and the element list, so only one of them can be built
// and shown at a time.
Rows Shown = {};

// Drops any earlier rows and sizes the buffer for capacity+1 rows plus one final terminator. For
// example, a capacity of 3 gives 4*96+1 characters and 4 ids. The count starts at 0, and 0 is
// returned when an allocation fails.
int Grow(int capacity) {
  MemFree(Shown.text);
  MemFree(Shown.ids);
  // one row more than asked for: the row saying that the list is empty
  Shown.text = (char16_t*)MemAlloc((size_t)((capacity + 1) * kRowChars + 1) * sizeof(char16_t));
  Shown.ids = (uint32_t*)MemAlloc((size_t)(capacity + 1) * sizeof(uint32_t));
  Shown.count = 0;
  Shown.capacity = Shown.text && Shown.ids ? capacity : 0;
  if (Shown.text) Shown.text[0] = 0;
  return Shown.capacity == capacity && capacity >= 0;
}
void FreeRows() {
  MemFree(Shown.text);
  MemFree(Shown.ids);
  Shown = {};
}
char16_t* RowAt(int i) { return Shown.text + i * kRowChars; }
// Each row moves down to just after the previous row's terminator. A destination never lies beyond
// its source, because row i starts at i*96 and the packed text before it is shorter. The extra 0
// written at the end marks the end of the list.
void EndRows() {
  // the rows are laid out one after the other for the list record
  char16_t* p = Shown.text;
  for (int i = 0; i < Shown.count; i++) {
    const char16_t* row = RowAt(i);
    int n = StringLength(row);
    if (p != row) MoveMem(p, row, (size_t)(n + 1) * sizeof(char16_t));
    p += n + 1;
  }
  *p = 0;
}

// Counts each element naming the system once, as a contact when its kind is `SIGKIND_CONTACT` and
// as a signal otherwise. The return value is the sum.
int ElementsUsing(uint32_t system, int* signals, int* contacts) {
  *signals = *contacts = 0;
  for (SignalElement* e = Signals.elements; e; e = e->next)
    if (ElementNamesSystem(e, system)) (e->kind == SIGKIND_CONTACT ? *contacts : *signals) += 1;
  return *signals + *contacts;
}

// Builds one system row, cell-aligned with `kSystemHeadings`. A row gets '*' after the name when
// the state is `SIGVAL_FALSE`. Dashes appear when no element uses the system, and blanks replace
// depot, switch or duration numbers that are zero or absent. The last cell is the letter at index
// 0 of text 22165 when the system has a text, else the letter at index 1.
void SystemRow(char16_t* out, const SignalSystem* s) {
  int signals = 0, contacts = 0;
  ElementsUsing(s->id, &signals, &contacts);
  int depots = CountDepotReferences(s->id);
  int switches = CountStateSwitchesUsingElement(s->id);
  char16_t mark = s->state == SIGVAL_FALSE ? u'*' : u' ';
  uint32_t v[8];
  int n = 0;
  // the name right-aligned in 20 characters, then its mark
  int len0 = StringLength(s->name);
  int at = 0;
  // A name of 20 or more characters gets no padding and pushes the rest of the row to the right.
  for (int i = len0; i < 20; i++) out[at++] = u' ';
  CopyString(out + at, s->name);
  at += len0;
  out[at++] = mark;
  out[at++] = u' ';
  out[at] = 0;
  // The format grows only with the fields present, so `v` holds exactly n values in the order the
  // format consumes them.
  char16_t format[96] = u"";
  if (signals || contacts) {
    AppendString(format, u" %4u %4u");
    v[n++] = (uint32_t)signals;
    v[n++] = (uint32_t)contacts;
  } else {
    AppendString(format, u" ---- ----");
  }
  AppendString(format, depots ? u" %5u" : u"      ");
  if (depots) v[n++] = (uint32_t)depots;
  AppendString(format, switches ? u" %5u" : u"      ");
  if (switches) v[n++] = (uint32_t)switches;
  AppendString(format, u" %3u %3u %3u");
  v[n++] = (uint32_t)s->count;
  v[n++] = (uint32_t)s->maximum;
  v[n++] = (uint32_t)s->threshold;
  if (s->pattern) {
    AppendString(format, u"  %5u");
    v[n++] = s->pattern->duration;
  } else {
    AppendString(format, u"       ");
  }
  // The limit keeps two cells free for the blank and the text letter written after the formatted
  // part.
  int len = at + FormatTextWith(out + at, kRowChars - 2 - at, format, v, n, nullptr, 0);
  out[len++] = u' ';
  out[len++] = LetterOfText(LANG_ID(22165), s->textLength > 0 && s->text ? 0 : 1);
  out[len] = 0;
}

// Mode 0 every system, 1 those the elements of ids name, 2 those nobody uses.
int BuildSystemRows(int mode, const uint32_t* ids, int idCount) {
  // The buffer is sized for every system, so no filter mode can overflow it. Allocation failure is
  // the only case that returns 1.
  if (!Grow(Signals.systemCount)) return 1;
  for (SignalSystem* s = Signals.systems; s; s = s->next) {
    if (mode == 1) {
      int named = 0;
      for (int i = 0; i < idCount && !named; i++)
        if (SignalElement* e = FindSignalElementById(ids[i])) named = ElementNamesSystem(e, s->id);
      if (!named) continue;
    } else if (mode == 2) {
      int signals = 0, contacts = 0;
      // The system is left out when an element, a depot or a state switch uses it.
      if (ElementsUsing(s->id, &signals, &contacts) || CountDepotReferences(s->id) ||
          CountStateSwitchesUsingElement(s->id))
        continue;
    }
    if (Shown.count >= Shown.capacity) break;
    SystemRow(RowAt(Shown.count), s);
    Shown.ids[Shown.count++] = s->id;
  }
  // An empty result still gets one row, the message text, with id 0. Callers test `Shown.ids[0]`
  // to tell this row from a real system.
  if (Shown.count == 0) {
    CopyStringLimited(RowAt(0), GetLangText(LANG_ID(22164)), kRowChars);
    Shown.ids[0] = 0;
    Shown.count = 1;
  }
  EndRows();
  return 0;
}

// A failed or out-of-range query keeps the earlier selection.
void NoteSelection(WrapWindow w) {
  int sel = DlgCtlListGetSel(w, kList);
  if (sel >= 0 && sel < Shown.count) Shown.selected = sel;
}

}  // namespace

intptr_t QUIL_DLGCALL DlgF_SigAnlListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam) {
  switch (message) {
    // The default handler runs first; the headings are then placed and the remembered row
    // reselected.
    case DLGMSG_INITDIALOG: {
      intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
      PlaceListHeadings(w, kList, kSystemHeadings, kSystemHeadingCount);
      if (Shown.selected >= 0 && Shown.selected < Shown.count)
        DlgCtlListSetSel(w, kList, Shown.selected);
      return r;
    }
    case 0x002C:  // WM_MEASUREITEM: 16-pixel lines
      if (lParam) ((uint32_t*)lParam)[4] = 16;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case DLGMSG_KEY:
      // Results 124 and 126 come back to `SignalInstallationListCommand`, which switches the
      // system or edits its text.
      if (wParam == 0x73 || wParam == 0x76) {  // F4 switches, F7 the text
        NoteSelection(w);
        DlgCtlEndDialog(w, wParam == 0x73 ? 124 : 126);
        return 1;
      }
      return 0;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      if (id == kList) {
        NoteSelection(w);
        // Any list notification updates the selection, but only a double click ends the dialog,
        // with the same result as the elements button.
        if (notify == 2) DlgCtlEndDialog(w, 120);  // a double click: the elements
        return 1;
      }
      // The selection is read before the default handler so that a button acts on the row
      // highlighted at that moment.
      NoteSelection(w);
      return DlgF_Einfach(w, message, wParam, lParam);
    }
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

const DlgListHeading* SignalSystemListHeadings(int* count) {
  *count = kSystemHeadingCount;
  return kSystemHeadings;
}

// Runs the list once in the given mode and returns the dialog result. The row of
// `CurrentSignalSystem` is preselected, or row 0 when that system is not listed. The chosen row's
// system becomes current unless it is the empty-list row. Only a failed allocation returns 1,
// without showing anything.
int ShowSignalSystemList(int mode, const uint32_t* ids, int idCount) {
  if (BuildSystemRows(mode, ids, idCount)) {
    ShowInfoText(947, LANG_ID(8005));
    return 1;
  }
  Shown.selected = 0;
  for (int i = 0; i < Shown.count; i++)
    if (Shown.ids[i] == CurrentSignalSystem) Shown.selected = i;
  char16_t title[160];
  // The placeholder row counts as zero systems in the title.
  int listed = Shown.ids[0] ? Shown.count : 0;
  const uint32_t v[] = {(uint32_t)listed};
  if (mode == 1) {
    char16_t name[SIGNAL_NAME_CHARS] = {};
    if (idCount > 0)
      if (SignalElement* e = FindSignalElementById(ids[0])) CopyString(name, e->name);
    const char16_t* t[] = {GetLangText(LANG_ID(22161)), name, GetLangText(LANG_ID(22162))};
    FormatTextWith(title, 160, u"%s %s (%s=%u)", v, 1, t, 3);
  } else if (mode == 2) {
    CopyStringLimited(title, GetLangText(LANG_ID(22188)), 160);
  } else {
    const char16_t* t[] = {GetLangText(LANG_ID(22160)), GetLangText(LANG_ID(22162))};
    FormatTextWith(title, 160, u"%s (%s=%u)", v, 1, t, 2);
  }
  // The buttons 120, 121 and 123 act on a selected system and are disabled when only the
  // placeholder row is shown. Button 122 is always available.
  int any = Shown.ids[0] != 0;
  DialogRecord d[] = {
      DlgTitleText(title, 43073, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(22163)),
      DlgText(191, LANG_ID(22190)),
      DlgText(192, LANG_ID(22191)),
      DlgText(193, LANG_ID(22192)),
      DlgText(194, LANG_ID(22193)),
      DlgText(195, LANG_ID(22194)),
      DlgText(196, LANG_ID(22195)),
      DlgText(197, LANG_ID(22196)),
      DlgText(198, LANG_ID(22197)),
      DlgList(kList, Shown.text, 0),
      any ? DlgText(120, LANG_ID(22166)) : DlgTextOff(120, LANG_ID(22166)),
      any ? DlgText(121, LANG_ID(22167)) : DlgTextOff(121, LANG_ID(22167)),
      DlgText(122, LANG_ID(22168)),
      any ? DlgText(123, LANG_ID(22169)) : DlgTextOff(123, LANG_ID(22169)),
      DlgText(125, mode == 2 ? LANG_ID(22171) : LANG_ID(22170)),
      DlgOk(),
      DlgHelp(),
      DlgEnd(),
  };
  Shown.descriptor = d;
  // `Shown.descriptor` points at the stack array `d` only for the duration of this call.
  int r = RunDialog(nullptr, IDD_SIGNAL_SYSTEM_LIST, DlgF_SigAnlListe, d);
  Shown.descriptor = nullptr;
  if (Shown.selected >= 0 && Shown.selected < Shown.count && Shown.ids[Shown.selected])
    CurrentSignalSystem = Shown.ids[Shown.selected];
  FreeRows();
  return r;
}

// F7 in the list: the system's text, stored with everything else of the system as it is.
static void EditSystemText(SignalSystem* s) {
  // The text is edited in a scratch buffer and then stored through `SetSignalSystem` together with
  // the system's name, pattern bytes, kind, length, duration, maximum, threshold and count. A
  // blank text is stored as none, with length 0.
  char16_t* text = (char16_t*)MemAlloc(INFO_TEXT_UNITS * sizeof(char16_t));
  if (!text) {
    ShowErrorText(1945, LANG_ID(8005));
    return;
  }
  text[0] = 0;
  if (s->text && s->textLength > 0) CopyStringLimited(text, s->text, INFO_TEXT_UNITS);
  int length = StringLength(text) + 1;
  if (EditInfoText(length, text, 1)) {
    int n = IsBlankString(text) ? 0 : StringLength(text) + 1;
    const SignalTimePattern* p = s->pattern;
    if (SetSignalSystem(s->id, s->name, p ? 1u : 0u, n ? text : nullptr, n, p ? p->bytes : nullptr,
                        p ? p->kind : 0, p ? p->length : 0, p ? p->duration : 0, s->maximum,
                        s->threshold, s->count))
      ShowErrorText(1945, LANG_ID(8005));
  }
  MemFree(text);
}

// Keeps showing the list until a result ends it and returns the current system id, 0 for none. The
// new-system (122) and mode-toggle (125) results work even when no system is selected; every other
// action needs a current system.
uint32_t SignalInstallationListCommand(int mode, const uint32_t* ids, int idCount) {
  for (;;) {
    int r = ShowSignalSystemList(mode, ids, idCount);
    // An action may have removed the current system, so an id that no longer resolves is dropped
    // before it is acted on.
    if (CurrentSignalSystem && !FindSignalSystem(CurrentSignalSystem)) CurrentSignalSystem = 0;
    if (r == 122) {
      uint32_t id = EditSignalInstallation(0);
      if (id) CurrentSignalSystem = id;
      continue;
    }
    if (r == 125) {
      // Toggles between the unused systems and all systems. The element ids are dropped, so the
      // element-filtered mode cannot return.
      mode = mode == 2 ? 0 : 2;
      ids = nullptr;
      idCount = 0;
      continue;
    }
    if (r == DLGR_CANCEL || r == DLGR_OK || !CurrentSignalSystem) return CurrentSignalSystem;
    SignalSystem* s = FindSignalSystem(CurrentSignalSystem);
    if (r == 120) {
      ShowSystemElements(CurrentSignalSystem);
    } else if (r == 121) {
      EditSignalInstallation(CurrentSignalSystem);
    } else if (r == 123) {
      uint32_t before = 0;
      // Remembers the system listed just before the one being deleted, so that it can be selected
      // afterwards. With systems A, B and C, deleting B selects A; deleting A selects the new
      // head, B.
      for (SignalSystem* p = Signals.systems; p && p != s; p = p->next) before = p->id;
      int del = DeleteSignalSystem(CurrentSignalSystem);
      // Result 2 shows an error, and result 0 marks the net modified; any other result changes
      // nothing.
      if (del == 2) {
        ShowErrorText(969, LANG_ID(22006));
      } else if (del == 0) {
        SetNetModified();
        CurrentSignalSystem = before ? before : (Signals.systems ? Signals.systems->id : 0);
      }
    } else if (r == 124) {
      if (s) {
        SetSystemCountByMode(s, 2);
        SetNetModified();
      }
    } else if (r == 126) {
      if (s) EditSystemText(s);
    } else {
      return CurrentSignalSystem;
    }
  }
}

// ---- the installation dialog (71, with its time windows 72) ---------------------------------------------
namespace {
constexpr uint16_t kHelpSystem = 43071, kHelpSystemTimes = 43072;
constexpr uint32_t kNameField = 140, kMaximumField = 141, kDurationField = 144, kFirstRow = 145;
constexpr uint32_t kTextButton = 103, kCopyButton = 104, kPasteButton = 105, kShiftButton = 120;
constexpr uint32_t kElementsButton = 122, kTimesButton = 123, kNextDayButton = 124;
constexpr uint32_t kFirstDayButton = ELEMDLG_FIRST_DAY_BUTTON, kFirstDayBox = ELEMDLG_FIRST_DAY_BOX;
constexpr uint32_t kOccupies = 410, kFrees = 411;
constexpr int kDurationChars = 6;  // the duration's clipboard line
// Room for all seven days of a merged pattern.
constexpr size_t kMergedCapacity = 7 * (size_t)TIMEPATTERN_DAY_BYTES;
// Split into the week instead of a stored pattern when the system has no pattern or its pattern
// does not split by day.
const uint8_t kEmptyWeek[3] = {0x7F, 0xFF, 0x00};

// The work area of one run of the dialog: the fields, the text and the week being edited.
struct SystemForm {
  uint32_t id;
  char16_t name[SIGNAL_NAME_CHARS + 8];
  char16_t maximum[16], threshold[16], count[16], duration[16];
  char16_t checkedName[SIGNAL_NAME_CHARS];
  // Maximum, threshold and count, in that order, as `CheckSystem` read them.
  int values[3];
  int32_t durationValue;
  size_t patternLength;    // the merged pattern, 0 for none
  const uint8_t* pattern;  // the merged pattern, or the stored one when its days are unchanged
  // Nonzero while the time-window dialog is shown instead of the plain one.
  int timeView;
  int day;  // the weekday shown (1..7)
  char16_t text[INFO_TEXT_UNITS];
  int textLength;  // 0: no text
  // The edit texts of the weekday page currently shown; `TakePage` parses them back into `week`.
  ScheduleRow rows[SCHED_ROWS];
  ScheduleWeek week;
  // `stored` is copied from `week` once at the start and left unchanged, so `CheckSystem` can tell
  // which days were edited.
  ScheduleWeek stored;  // the days of the stored pattern (none: all empty)
  const SignalTimePattern* storedPattern;
  uint8_t merged[kMergedCapacity];
};

// The shown page into every weekday its boxes name: 0, or the field of the row that does not
// parse (after its message).
uint32_t TakePage(SystemForm* f, DialogRecord* d) {
  int row = 0;
  if (ParseScheduleText(f->rows, CheckedDays(d), &row, &f->week) == 0) return 0;
  // A row index outside the page from the parser falls back to the first row field.
  if (row < 0 || row >= SCHED_ROWS) row = 0;
  return kFirstRow + (uint32_t)row;
}

// Renders the day's rows and shows that day's page. The day's own bit is always added to the mask:
// day 3 adds 0x4.
void ShowDay(SystemForm* f, DialogRecord* d, int day) {
  uint32_t mask = 0;
  f->day = day;
  FormatScheduleDay(&f->week, day, &mask, f->rows);
  ShowWeekdayPage(d, mask | 1u << (day - 1), day);
}

// Name, maximum, threshold and count in the order of the dialog; then, with the time view, the
// duration and the windows merged into one pattern. 0 when all are good, else the field to focus.
uint32_t CheckSystem(DialogRecord* d, SystemForm* f) {
  char16_t name[SIGNAL_NAME_CHARS + 8];
  int used = 0;
  int scanned = ScanNameToken(f->name, name, &used, nullptr, SIGNAL_NAME_CHARS - 1);
  const char16_t* rest = f->name + (scanned == NAME_OK ? used : 0);
  while (*rest == u' ') rest++;
  // Only blanks may follow the scanned name; a second word or bad characters refuse it.
  if (scanned != NAME_OK || *rest) {
    ShowErrorText(975, LANG_ID(22020));
    return kNameField;
  }
  SignalSystem* other = FindSignalSystemByNameExact(name);
  // The name may clash neither with another system nor with any element; the system's own name is
  // allowed.
  if ((other && other->id != f->id) || FindSignalElementByNameExact(name)) {
    char16_t text[200];
    const char16_t* t[] = {GetLangText(LANG_ID(22005)), name};
    FormatTextWith(text, 200, u"%s: \"%s\"", nullptr, 0, t, 2);
    ShowError(942, text);
    return kNameField;
  }
  CopyString(f->checkedName, name);
  const char16_t* fields[3] = {f->maximum, f->threshold, f->count};
  static const uint32_t kRead[3] = {960, 961, 962};
  for (int i = 0; i < 3; i++) {
    int64_t v = 0;
    if (ReadWholeNumber(fields[i], &v, 0) != 1) {
      ShowErrorText(kRead[i], LANG_ID(8006));
      return kMaximumField + (uint32_t)i;
    }
    // Values above 100000 are cut to 100000 before the int conversion. The range checks below then
    // reject them anyway.
    f->values[i] = v > 100000 ? 100000 : (int)v;
  }
  if (f->values[0] < 1 || f->values[0] > 500) return ShowErrorText(963, LANG_ID(22012)), 141;
  if (f->values[1] < 1 || f->values[1] > 500) return ShowErrorText(964, LANG_ID(22013)), 142;
  // With maximum 4, a threshold of 5 stops here and focuses field 142. The count may equal the
  // maximum but not exceed it.
  if (f->values[1] > f->values[0]) return ShowErrorText(965, LANG_ID(22014)), 142;
  if (f->values[2] > f->values[0]) return ShowErrorText(966, LANG_ID(22015)), 143;
  // The plain view returns here with length 0, so storing from the plain view stores no pattern.
  f->patternLength = 0;
  if (!f->timeView) return 0;
  int64_t duration = 0;
  if (ReadWholeNumber(f->duration, &duration, 1) != 1) {
    ShowErrorText(971, LANG_ID(8006));
    return kDurationField;
  }
  if (duration < 0 || duration > 36000) {
    ShowErrorText(972, LANG_ID(22016));
    return kDurationField;
  }
  f->durationValue = (int32_t)duration;
  if (uint32_t bad = TakePage(f, d)) return bad;
  size_t length = MergeTimePatternDays(f->week, f->merged, kMergedCapacity);
  f->patternLength = length > 3 ? length : 0;  // an empty week is no pattern
  f->pattern = f->merged;
  // days left as they were keep the stored bytes (their blocks may be grouped otherwise)
  int same = f->storedPattern != nullptr;
  // Every day must compare as other than 2 with its stored day. Without a stored pattern, `same`
  // starts at 0 and the merged bytes are used.
  for (int k = 0; k < 7 && same; k++) same = CompareTimePatterns(f->week[k], f->stored[k]) != 2;
  if (same && f->patternLength) {
    f->pattern = f->storedPattern->bytes;
    f->patternLength = f->storedPattern->length;
  }
  return 0;
}

// Writes v as an unsigned decimal into a 16-character field.
void Number(char16_t* out, int v) {
  const uint32_t n[] = {(uint32_t)v};
  FormatTextWith(out, 16, u"%u", n, 1, nullptr, 0);
}

// 103: the system's text, kept in the work area until the system is stored.
void EditFormText(SystemForm* f) {
  if (!EditInfoText(StringLength(f->text) + 1, f->text, 1)) return;
  // The length counts the terminator; a blank text counts as no text.
  f->textLength = IsBlankString(f->text) ? 0 : StringLength(f->text) + 1;
}

// 104: the week with the duration to the clipboard (the shown page is read first).
uint32_t CopyWeek(SystemForm* f, DialogRecord* d) {
  // A page that does not parse stops the copy, and its row is returned for focus. A clipboard
  // failure only shows a message and returns 0.
  if (uint32_t bad = TakePage(f, d)) return bad;
  if (CopyScheduleToClipboard(nullptr, f->duration, &f->week, nullptr))
    ShowErrorText(970, LANG_ID(8007));
  return 0;
}

// 105: the duration and the week from the clipboard; the shown weekday's page again.
void PasteWeek(SystemForm* f, DialogRecord* d) {
  // The duration field takes at most `kDurationChars` characters. The current page is redrawn from
  // the week the paste filled.
  PasteScheduleFromClipboard(nullptr, 0, f->duration, kDurationChars, nullptr, 0, &f->week);
  ShowDay(f, d, f->day);
}

// The day 124 (the next one after the shown day) or 131..137 go to: a weekday whose box is clear;
// 0 when there is none.
int TargetDay(SystemForm* f, DialogRecord* d, int result) {
  uint32_t boxes = CheckedDays(d);
  if (result == (int)kNextDayButton) {
    for (int k = 1; k <= 7; k++) {
      // Searches forward from the day after the shown one and wraps around. With day 6 shown and
      // day 7 checked, k=2 gives (5+2)%7+1 = 1. At k=7 the shown day itself is tried.
      int day = (f->day - 1 + k) % 7 + 1;
      if (!(boxes >> (day - 1) & 1)) return day;
    }
    return 0;
  }
  // A day button maps to the 0-based box index, and a day whose box is checked is refused with 0.
  return boxes >> (result - (int)kFirstDayButton) & 1 ? 0 : result - (int)kFirstDayButton + 1;
}

}  // namespace

// Maps a nonzero `SetSignalSystem` result to the field to focus: 2..4 to the name, 11..14 to the
// maximum. Anything else gives 0, which the caller replaces with the name field.
uint32_t SignalSystemStoreFocus(int result) {
  if (result >= 2 && result <= 4) return kNameField;
  if (result >= 11 && result <= 14) return kMaximumField;
  return 0;
}

intptr_t QUIL_DLGCALL DlgF_EditSaZeiten(WrapWindow w, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
  // F2..F8 end the dialog with the seven day buttons, first to last.
  if (message == DLGMSG_KEY && wParam >= 0x71 && wParam <= 0x77) {  // F2 .. F8
    DlgCtlEndDialog(w, kFirstDayButton + (uint32_t)(wParam - 0x71));
    return 1;
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

// Edits the system id, or creates one when id is 0, and returns the stored system's id. It returns
// 0 when nothing was stored, including for an unknown id and when the user leaves by the elements
// button or Cancel. The dialog is run again after each button until one of these ends it.
uint32_t EditSignalInstallation(uint32_t id) {
  SignalSystem* s = id ? FindSignalSystem(id) : nullptr;
  if (id && !s) return 0;
  SystemForm* f = (SystemForm*)MemAlloc(sizeof(SystemForm));
  if (!f) {
    ShowErrorText(944, LANG_ID(8005));
    return 0;
  }
  FillMem(f, 0, sizeof *f);
  f->id = id;
  const SignalTimePattern* p = s ? s->pattern : nullptr;
  if (s) {
    CopyString(f->name, s->name);
    Number(f->maximum, s->maximum);
    Number(f->threshold, s->threshold);
    Number(f->count, s->count);
    if (s->text && s->textLength > 0) {
      CopyStringLimited(f->text, s->text, INFO_TEXT_UNITS);
      f->textLength = StringLength(f->text) + 1;
    }
  } else {
    uint32_t next = 0;
    MakeUniqueSignalName(0, &next, f->name);
    // A new system starts from the last stored maximum and threshold when `StoreSigASwitch` is
    // set, otherwise from 1.
    Number(f->maximum, StoreSigASwitch ? LastSystemMaximum : 1);
    Number(f->threshold, StoreSigASwitch ? LastSystemThreshold : 1);
    Number(f->count, 0);
  }
  // a system without a pattern starts freeing for 300 seconds with an empty week
  f->timeView = p != nullptr;
  Number(f->duration, p ? (int)p->duration : 300);
  if (!p || SplitTimePatternByDay(p->bytes, f->week) != 0)
    SplitTimePatternByDay(kEmptyWeek, f->week);
  else
    f->storedPattern = p;
  CopyMem(f->stored, f->week, sizeof f->stored);
  // Bit 0 of the stored kind selects the occupying radio button. When storing, the kind is written
  // as 1 for occupying and 2 for freeing.
  int occupies = p && (p->kind & 1);
  char16_t users[160] = {};
  if (s) {
    int signals = 0, contacts = 0;
    ElementsUsing(s->id, &signals, &contacts);
    const uint32_t v[] = {(uint32_t)signals, (uint32_t)contacts,
                          (uint32_t)CountDepotReferences(s->id),
                          (uint32_t)CountStateSwitchesUsingElement(s->id)};
    FormatTextWith(users, 160, GetLangText(LANG_ID(22178)), v, 4, nullptr, 0);
  }
  uint16_t title = id ? LANG_ID(22172) : LANG_ID(22173);
  // The time view copies entries 1..9 and 10..11 of this array by index, so inserting or
  // reordering entries here changes what the time view shows.
  DialogRecord plain[] = {
      DlgTitle(title, kHelpSystem, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(22174)),
      DlgEdit(kNameField, f->name, SIGNAL_NAME_CHARS + 4, DLGE_TRIM),
      DlgText(191, LANG_ID(22175)),
      DlgEdit(141, f->maximum, 16, DLGE_TRIM),
      DlgText(192, LANG_ID(22176)),
      DlgEdit(142, f->threshold, 16, DLGE_TRIM),
      DlgText(193, LANG_ID(22177)),
      DlgEdit(143, f->count, 16, DLGE_TRIM),
      DlgTextPtr(194, users),
      DlgText(kTextButton, LANG_ID(22181)),
      s ? DlgText(kElementsButton, LANG_ID(22166)) : DlgTextOff(kElementsButton, LANG_ID(22166)),
      DlgText(kTimesButton, LANG_ID(22182)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // 41 fixed entries plus one per schedule row fill this array, so `SCHED_ROWS` must not exceed
  // 55.
  DialogRecord times[96];
  int n = 0;
  times[n++] = DlgTitle(title, kHelpSystemTimes, DLG_NO_FOCUS);
  for (int i = 1; i <= 9; i++) times[n++] = plain[i];
  times[n++] = DlgText(195, LANG_ID(22184));
  times[n++] = DlgEdit(kDurationField, f->duration, 16, DLGE_TRIM);
  times[n++] = DlgRadio(kOccupies, LANG_ID(22185), CheckedFlag(occupies));
  times[n++] = DlgRadio(kFrees, LANG_ID(22186), CheckedFlag(!occupies));
  times[n++] = DlgText(196, LANG_ID(22187));
  for (uint32_t k = 0; k < 7; k++) {
    times[n++] = DlgText((uint16_t)(kFirstDayButton + k), (uint16_t)(LANG_ID(17001) + k));
    times[n++] = DlgCheck((uint16_t)(kFirstDayBox + k), (uint16_t)(LANG_ID(17001) + k), 0);
  }
  times[n++] = DlgText(197, LANG_ID(22189));
  for (int r = 0; r < SCHED_ROWS; r++)
    times[n++] = DlgEdit((uint16_t)(kFirstRow + r), f->rows[r], SCHED_ROW_CHARS, DLGE_TRIM);
  times[n++] = DlgText(kCopyButton, LANG_ID(21105));
  times[n++] = DlgText(kPasteButton, LANG_ID(21106));
  times[n++] = DlgText(kShiftButton, LANG_ID(21128));
  times[n++] = DlgText(kNextDayButton, LANG_ID(21119));
  times[n++] = plain[10];
  times[n++] = plain[11];
  times[n++] = DlgText(kTimesButton, LANG_ID(22183));
  times[n++] = DlgOk();
  times[n++] = DlgHelp();
  times[n++] = DlgCancel();
  times[n++] = DlgEnd();
  // Fills the rows for day 1 before the first run, whichever view opens.
  ShowDay(f, times, 1);
  uint32_t result = 0, focus = DLG_NO_FOCUS;
  for (;;) {
    DialogRecord* d = f->timeView ? times : plain;
    SetDescriptorFocus(d, focus);
    focus = DLG_NO_FOCUS;
    int r = f->timeView ? RunDialog(nullptr, IDD_SIGNAL_SYSTEM_TIMES, DlgF_EditSaZeiten, d)
                        : RunDialog(nullptr, IDD_SIGNAL_SYSTEM, DlgF_Einfach, d);
    if (r == DLGR_OK) {
      // A refused field runs the same view again with the focus on that field.
      focus = CheckSystem(d, f);
      if (focus) continue;
      uint32_t target = id;
      int made = 0;
      if (!target) {
        target = CreateSignalSystem(0);
        if (!target) {
          ShowErrorText(953, LANG_ID(22008));
          break;
        }
        made = 1;
      }
      // Looked up again, since a new system exists only now. Its flags are passed on unchanged.
      s = FindSignalSystem(target);
      // The radio state is read from `times` even when storing from the plain view, where the
      // radio buttons keep their last value.
      uint32_t kind = IsItemChecked(times, kOccupies) ? 1 : 2;
      int stored = SetSignalSystem(
          target, f->checkedName, s ? s->flags : 0u, f->textLength ? f->text : nullptr,
          f->textLength, f->patternLength ? f->pattern : nullptr, kind, (uint32_t)f->patternLength,
          (uint32_t)f->durationValue, f->values[0], f->values[1], f->values[2]);
      if (stored == 0) {
        // These two values become the defaults for the next new system.
        LastSystemMaximum = f->values[0];
        LastSystemThreshold = f->values[1];
        result = target;
        break;
      }
      // After the newly made system is deleted, a later OK creates a fresh one.
      if (made) DeleteSignalSystem(target);  // a system made for a refused store goes again
      if (stored == 1) {
        ShowErrorText(952, LANG_ID(8005));
        break;
      }
      focus = SignalSystemStoreFocus(stored);
      if (!focus) focus = kNameField;
    } else if (r == (int)kTextButton) {
      EditFormText(f);
    } else if (r == (int)kElementsButton) {
      // The list is shown only for an existing system, and the dialog ends without storing in both
      // cases.
      if (id) ShowSystemElements(id);
      break;
    } else if (r == (int)kTimesButton) {
      // Leaving the windows parses the page so its edits survive in the week. Entering them
      // redraws the remembered day from the week.
      if (f->timeView) {
        // the shown page is kept for a later return to the windows
        if (uint32_t bad = TakePage(f, d)) {
          focus = bad;
          continue;
        }
      } else {
        ShowDay(f, times, f->day);
      }
      f->timeView = !f->timeView;
    } else if (!f->timeView) {
      break;
    } else if (r == (int)kCopyButton) {
      focus = CopyWeek(f, d);
      // After a successful copy, the focus returns to the control that had it.
      if (!focus) focus = DescriptorFocusId(d);
    } else if (r == (int)kPasteButton) {
      PasteWeek(f, d);
    } else if (r == (int)kShiftButton) {
      int row = 0;
      // A negative answer with a valid row focuses that row's field.
      if (AskTimeOffset(f->rows, TIME_OFFSET_WINDOWS, &row) < 0 && row >= 0 && row < SCHED_ROWS)
        focus = kFirstRow + (uint32_t)row;
    } else if (r == (int)kNextDayButton ||
               (r >= (int)kFirstDayButton && r < (int)kFirstDayButton + 7)) {
      int target = TargetDay(f, d, r);
      if (!target) continue;
      // The shown page must parse before another day is shown, or its edits would be lost.
      if (uint32_t bad = TakePage(f, d)) {
        focus = bad;
        continue;
      }
      ShowDay(f, d, target);
    } else {
      break;
    }
  }
  MemFree(f);
  return result;
}

// ---- finding a system by name (74) ----------------------------------------------------------------------
namespace {
struct FindForm {
  char16_t name[SIGNAL_NAME_CHARS + 8];
  uint32_t id;
};
// Trims leading and trailing blanks, copies at most `SIGNAL_NAME_CHARS`+6 characters and looks the
// name up exactly. It returns 140, the name field, when no system has that name.
uint32_t CheckFind(DialogRecord*, void* context) {
  FindForm* f = (FindForm*)context;
  char16_t name[SIGNAL_NAME_CHARS + 8];
  int n = 0;
  const char16_t* p = f->name;
  while (*p == u' ') p++;
  while (*p && n < SIGNAL_NAME_CHARS + 6) name[n++] = *p++;
  while (n && name[n - 1] == u' ') n--;
  name[n] = 0;
  SignalSystem* s = FindSignalSystemByNameExact(name);
  if (!s) {
    char16_t text[200];
    const char16_t* t[] = {GetLangText(LANG_ID(22179)), name};
    FormatTextWith(text, 200, u"%s: \"%s\"", nullptr, 0, t, 2);
    ShowError(943, text);
    return 140;
  }
  f->id = s->id;
  return 0;
}
}  // namespace

void FindSignalSystemCommand() {
  if (!Signals.systemCount) return;
  // Static, so the last name typed is offered again on the next call.
  static FindForm form;
  DialogRecord d[] = {
      DlgTitle(LANG_ID(22180), 43074, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(22174)),
      DlgEdit(140, form.name, SIGNAL_NAME_CHARS + 4, DLGE_TRIM, DLGK_SIGNAL_SYSTEM,
              DLGK_SIGNAL_SYSTEM),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // On OK the found system becomes current and its installation dialog opens.
  if (RunFrontEndDialog(IDD_SIGNAL_FIND, nullptr, d, CheckFind, &form) != DLGR_OK) return;
  CurrentSignalSystem = form.id;
  EditSignalInstallation(form.id);
}

// ---- the elements of a system (75) ----------------------------------------------------------------------
namespace {
// Pads the name to 21 cells. Four cells follow, each 'x' when the element's token count, entries,
// exits or linked id is nonzero. Then come letters from text 22103, the entry delay in five cells
// and 'i' when an info text exists at the element's cell.
void ElementRow(char16_t* out, const SignalElement* e) {
  CopyString(out, e->name);
  int n = StringLength(out);
  while (n < 21) out[n++] = u' ';
  int none = !e->tokenCount && !e->entryCount && !e->exitCount && !e->linkedId;
  out[n++] = none ? u'-' : e->tokenCount ? u'x' : u'-';
  out[n++] = e->entryCount ? u'x' : u'-';
  out[n++] = e->exitCount ? u'x' : u'-';
  out[n++] = e->linkedId ? u'x' : u'-';
  out[n++] = u' ';
  out[n++] = e->lineWords ? LetterOfText(LANG_ID(22103), 2) : u' ';
  out[n++] = e->slotWords ? LetterOfText(LANG_ID(22103), 3) : u' ';
  // A distant signal, a crossing or an element without entries and exits gets '-'. Otherwise the
  // letter at index 0 marks `SIGEL_BY_COUNT` and index 1 marks its absence.
  if (e->kind == SIGKIND_DISTANT || e->kind == SIGKIND_CROSSING ||
      (!e->entryCount && !e->exitCount))
    out[n++] = u'-';
  else
    out[n++] = LetterOfText(LANG_ID(22103), e->flags & SIGEL_BY_COUNT ? 0 : 1);
  out[n++] = e->flags & SIGEL_STORED_VALUE ? LetterOfText(LANG_ID(22103), 4) : u' ';
  out[n] = 0;
  if (e->entryDelay) {
    const uint32_t v[] = {(uint32_t)e->entryDelay};
    n += FormatTextWith(out + n, kRowChars - n, u"%5u", v, 1, nullptr, 0);
  } else {
    for (int i = 0; i < 5; i++) out[n++] = u' ';
  }
  out[n++] = GetInfoTextSize(e->x, e->y, e->level) ? u'i' : u' ';
  out[n] = 0;
}
}  // namespace

// Lists the elements naming the system, or every element when system is 0, and does nothing when
// there are no elements. After OK or a double click on a real element, that element's cell is
// scrolled into view in the active edit window.
void ShowSystemElements(uint32_t system) {
  int total = Signals.elementCount;
  if (!total) return;
  if (!Grow(total)) {
    ShowInfoText(945, LANG_ID(8005));
    return;
  }
  for (SignalElement* e = Signals.elements; e && Shown.count < Shown.capacity; e = e->next) {
    if (system && !ElementNamesSystem(e, system)) continue;
    ElementRow(RowAt(Shown.count), e);
    Shown.ids[Shown.count++] = e->id;
  }
  if (!Shown.count) {
    CopyStringLimited(RowAt(0), GetLangText(LANG_ID(22164)), kRowChars);
    Shown.ids[0] = 0;
    Shown.count = 1;
  }
  EndRows();
  char16_t title[160];
  SignalSystem* s = system ? FindSignalSystem(system) : nullptr;
  if (s) {
    const uint32_t v[] = {(uint32_t)s->count, (uint32_t)s->maximum};
    const char16_t* t[] = {GetLangText(LANG_ID(22100)), s->name, GetLangText(LANG_ID(22112)),
                           GetLangText(LANG_ID(22113))};
    FormatTextWith(title, 160, u"%s %s: %s %u   %s %u", v, 2, t, 4);
  } else {
    CopyStringLimited(title, GetLangText(LANG_ID(22101)), 160);
  }
  // Row 0 counts as chosen when OK is pressed without the list having sent a command.
  Shown.selected = 0;
  DialogRecord d[] = {
      DlgTitleText(title, 43075, DLG_NO_FOCUS),
      DlgList(kList, Shown.text, 0),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  Shown.descriptor = d;
  int r = RunDialog(nullptr, IDD_SIGNAL_ELEMENT_LIST, DlgF_SigaElemente, d);
  Shown.descriptor = nullptr;
  uint32_t chosen =
      Shown.selected >= 0 && Shown.selected < Shown.count ? Shown.ids[Shown.selected] : 0;
  FreeRows();
  if ((r == DLGR_OK || r == 120) && chosen)
    if (SignalElement* e = FindSignalElementById(chosen))
      if (FrontEndHasActiveWindow()) ScrollCellIntoView(EditViews.active, e->x, e->y, e->level);
}

intptr_t QUIL_DLGCALL DlgF_SigaElemente(WrapWindow w, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
  // Every command updates the selection first. List notifications stop here, and a double click
  // ends the dialog with result 120.
  if (message == DLGMSG_COMMAND) {
    uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
    NoteSelection(w);
    if (id == kList) {
      if (notify == 2) DlgCtlEndDialog(w, 120);
      return 1;
    }
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

// True while at least one system exists.
int HasSignalSystems() { return Signals.systemCount > 0; }
// True while at least one signal element exists.
int HasSignalElements() { return Signals.elementCount > 0; }
