// The train table (dialog 84) with its filter form (dialog 83): the trains that pass a line
// pattern, a depot (and slot), weekdays and a vehicle, on two pages (attributes; schedules with
// the running time), with the row count and the sum of the running times in the footer.
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/startup.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "trains/train_dialogs.h"
#include "trains/train_ops.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// The train table's mode, kept in the option file: bit 1 the attribute page, bit 2 the schedule
// page (the Insert key exchanges them); bit 4 the line filter on the line's name, bit 8 on the
// second line's (both: either name may match). Neither page bit or neither filter bit: refused.
static uint32_t TrainListMode = 0xF;
uint32_t GetTrainListMode() { return TrainListMode; }
// Returns 1 and keeps the old mode when the new one is refused, else stores it and returns 0. For
// example 0x5 is accepted, while 0x4, which has no page bit, is refused.
int SetTrainListMode(uint32_t mode) {
  if ((mode & 3) == 0 || (mode & 0xC) == 0) return 1;
  TrainListMode = mode;
  return 0;
}

namespace {
constexpr uint32_t kFilterTemplate = 83, kTableTemplate = 84;
constexpr uint32_t kList = 106, kPages = 120, kEdit = 121, kJump = 122, kFollow = 123, kNew = 124;
constexpr uint32_t kFooterCount = 192, kFooterTime = 193;
constexpr uint32_t kKeyInsert = 45;
// Capacity in char16_t units of one formatted row, which is also the per-train share of the list
// buffer that TrainTable allocates.
constexpr int kRowUnits = 400;

// Edit buffers of the filter form, sized to its edit limits of 16, 40 and 24 units. They outlive
// each call so the form shows the last entries, and FilterLine itself is passed on as the line
// pattern.
char16_t FilterLine[16] = u"????????", FilterDepot[40] = u"", FilterDay[24] = u"";

// Minutes of a packed day-time's time of day.
int MinutesOf(uint32_t v) { return (int)((v >> 16) & 0xFF) * 60 + (int)((v >> 8) & 0xFF); }

// Appends t at position *n and advances *n, stopping one unit short of capacity, so the output is
// always zero-terminated. Text that does not fit is dropped silently.
void PutText(char16_t* out, int* n, int capacity, const char16_t* t) {
  while (*t && *n < capacity - 1) out[(*n)++] = *t++;
  out[*n] = 0;
}
// Pads with blanks up to width before the text, so "S1" at width 8 gets six blanks. Longer text is
// not cut, which shifts the columns after it.
void PutRight(char16_t* out, int* n, int capacity, const char16_t* t, int width) {
  for (int k = StringLength(t); k < width && *n < capacity - 1; k++) out[(*n)++] = u' ';
  PutText(out, n, capacity, t);
}
// Twelve units hold the ten digits of any 32-bit value plus the terminator.
void PutNumber(char16_t* out, int* n, int capacity, uint32_t v, int width) {
  char16_t d[12];
  d[FormatUnsignedDigits(d, v, 1)] = 0;
  PutRight(out, n, capacity, d, width);
}
}  // namespace

int TrainMatchesLinePattern(const char16_t* name, const char16_t* pattern) {
  int len = StringLength(name);
  if (len > 8) return 0;
  char16_t p[9];
  int pl = StringLength(pattern);
  for (int i = 0; i < 8; i++) p[i] = i < pl ? pattern[i] : u' ';
  // the name right-aligned, then moved left one place at a time while the pattern's places
  // after it are all '?'
  for (int after = 0; after <= 8 - len; after++) {
    // A shift is only tried while the place the name leaves is a '?', so a fixed pattern character
    // at the end stops the search.
    if (after > 0 && p[8 - after] != u'?') break;
    char16_t c[8];
    for (int i = 0; i < 8; i++) c[i] = u' ';
    for (int i = 0; i < len; i++) c[8 - after - len + i] = name[i];
    int match = 1;
    for (int i = 0; i < 8 && match; i++)
      if (p[i] != u'?' && CharToUpper(p[i]) != CharToUpper(c[i])) match = 0;
    if (match) return 1;
  }
  return 0;
}

// Sums, over each weekday in the mask and each of the 6 schedule pairs, A's time on A's days minus
// B's time on B's days. For B 08:00 and A 17:30 on day 0 with mask 1 the result is 1050 - 480 =
// 570. A B without a matching A can drive the total negative, and callers clamp or skip it.
int TrainRunningMinutes(const TrainRecord* t, uint32_t weekdayMask) {
  int total = 0;
  for (int day = 0; day < 7; day++) {
    if (!(weekdayMask & (1u << day))) continue;
    for (int k = 0; k < 6; k++) {
      uint32_t a = t->scheduleATime[k], b = t->scheduleBTime[k];
      uint32_t aDays = a >> 24;
      int aMinutes = MinutesOf(a);
      if (aDays && aMinutes == 0) {  // 00:00 ends the day before
        // An A at 00:00 belongs to the next day's bit, with day 6 wrapping to bit 0. For example,
        // B 22:00 on day 0 with A 00:00 on day 1 gives 1440 - 1320 = 120 for day 0.
        if (aDays & (1u << ((day + 1) % 7))) total += 1440;
      } else if (aDays & (1u << day)) {
        total += aMinutes;
      }
      if ((b >> 24) & (1u << day)) total -= MinutesOf(b);
    }
  }
  return total;
}

// Returns 1 only if the train passes all four tests that are switched on. A null pattern, a depot
// of 0 or less, a zero vehicle, and a mask holding all 7 days each switch their test off.
int TrainPassesFilter(const TrainRecord* t, const TrainTableFilter* f) {
  uint32_t mode = GetTrainListMode();
  if (f->linePattern) {
    char16_t name[32];
    int ok = 0;
    // Mode bits 4 and 8 choose whether the first line's name, the second line's, or either may
    // match. A line whose name lookup fails is not tested.
    if ((mode & 4) && GetLineName((int)t->line, name, 0) == 0)
      ok = TrainMatchesLinePattern(name, f->linePattern);
    if (!ok && (mode & 8) && GetLineName((int)t->secondLine, name, 0) == 0)
      ok = TrainMatchesLinePattern(name, f->linePattern);
    if (!ok) return 0;
  }
  // A depot matches through the home place, the pending place when TRAIN_PENDING is set, or any
  // schedule entry that has days set. A filter slot of 0 accepts any slot, and train slots are
  // compared on their low 15 bits.
  if (f->depot > 0) {
    auto names = [&](int depot, int slot) {
      return depot == f->depot && (f->slot == 0 || (slot & 0x7FFF) == f->slot);
    };
    int ok = names(t->homeDepot, t->homeSlot);
    if (!ok && (t->flags & TRAIN_PENDING)) ok = names(t->pendingDepot, t->pendingSlot);
    for (int k = 0; k < 6 && !ok; k++)
      ok = ((t->scheduleATime[k] >> 24) && names(t->scheduleADepot[k], t->scheduleASlot[k])) ||
           ((t->scheduleBTime[k] >> 24) && names(t->scheduleBDepot[k], t->scheduleBSlot[k]));
    // A parked train also passes when its first position lies on the filter slot's cell and level,
    // which needs a nonzero slot.
    if (!ok && (t->flags & TRAIN_PARKED) && f->slot > 0) {
      int x, y, level;
      if (GetDepotSlot(f->depot, f->slot, &x, &y, &level, nullptr, nullptr, nullptr, nullptr) ==
          0) {
        const TrainPosition* p = TrainPositions((TrainRecord*)t);
        ok = (int)p[0].x == x && (int)p[0].y == y && p[0].level == level;
      }
    }
    if (!ok) return 0;
  }
  if (f->vehicle) {
    int ok = 0;
    const TrainVehicleEntry* v = TrainVehicles((TrainRecord*)t);
    for (int i = 0; i < t->vehicleCount && !ok; i++) ok = v[i].id == f->vehicle;
    if (!ok) return 0;
  }
  // Passes when any A or B entry shares a day with the mask, so a train without schedule entries
  // fails whenever days are restricted.
  if ((f->weekdayMask & 127) != 127) {
    int ok = 0;
    for (int k = 0; k < 6 && !ok; k++)
      ok = ((t->scheduleATime[k] >> 24) & f->weekdayMask) ||
           ((t->scheduleBTime[k] >> 24) & f->weekdayMask);
    if (!ok) return 0;
  }
  return 1;
}

namespace {
// A schedule entry of the schedule page: " %2i:%02i" and the depot with its slot, in a column of
// kEntryUnits (blanks for no entry), so that the entries of both schedules stand one above the
// other.
constexpr int kEntryUnits = 26;
// Writes " h:mm " and the depot name for an entry that has day bits, and blanks for one that has
// none. The result is padded to kEntryUnits so the B and A lines stay aligned; " 8:05 " takes 7
// units, leaving 19 for the name before padding ends. A longer entry is not cut.
void PutScheduleEntry(char16_t* out, int* n, int capacity, uint32_t time, int depotId, int slot) {
  int begin = *n;
  if (time >> 24) {
    uint32_t hm[2] = {(time >> 16) & 0xFF, (time >> 8) & 0xFF};
    char16_t text[16], depot[64];
    FormatTextWith(text, 16, u" %2i:%02i ", hm, 2, nullptr, 0);
    PutText(out, n, capacity, text);
    depot[0] = 0;
    if (depotId) FormatDepotName(depotId, slot & 0x7FFF, depot, nullptr);
    PutText(out, n, capacity, depot);
  }
  while (*n - begin < kEntryUnits && *n < capacity - 1) out[(*n)++] = u' ';
  out[*n] = 0;
}

// Writes a row; *letters gets the place of the state letters (page 0), else -1.
void WriteTableRow(const TrainRecord* t, int page, uint32_t weekdayMask, char16_t* out,
                   int capacity, int* letters) {
  // Both pages start with the line name right-aligned in 8 places, a blank, the sub number in 3
  // places and a '.'.
  int n = 0;
  out[0] = 0;
  *letters = -1;
  char16_t name[32], depot[64];
  GetLineName((int)t->line, name, 0);
  PutRight(out, &n, capacity, name, 8);
  PutText(out, &n, capacity, u" ");
  PutNumber(out, &n, capacity, t->subNumber, 3);
  PutText(out, &n, capacity, u".");
  if (page == 0) {
    depot[0] = 0;
    if (t->homeDepot) FormatDepotName(t->homeDepot, t->homeSlot, depot, nullptr);
    PutText(out, &n, capacity, u"  ");
    PutRight(out, &n, capacity, depot, 12);
    GetLineName((int)t->secondLine, name, 0);
    PutText(out, &n, capacity, u"  ");
    PutRight(out, &n, capacity, name, 8);
    PutText(out, &n, capacity, u"  ");
    PutText(out, &n, capacity, WayKindText(t->wayKinds));
    char16_t kinds[8] = {u' ',
                         TypeLetter((int)t->type),
                         CategoryLetter((int)t->category),
                         u'/',
                         TypeLetter((int)t->homeType),
                         CategoryLetter((int)t->homeCategory),
                         u' ',
                         0};
    PutText(out, &n, capacity, kinds);
    char16_t state[3] = {0, 0, 0};
    TrainStateLetters(t->flags, &state[0], nullptr, &state[1], nullptr);
    // The place is kept only if both state letters fit, and TrainTableRowRuns colours exactly
    // these two units.
    if (n + 2 < capacity) *letters = n;
    PutText(out, &n, capacity, state);
    PutText(out, &n, capacity, u" ");
    PutNumber(out, &n, capacity, (uint32_t)(t->maxSpeed / 1000), 3);
    PutText(out, &n, capacity, u" ");
    // Speeds are shown divided by 1000, with a negative current speed shown as 0.
    PutNumber(out, &n, capacity, (uint32_t)((t->speed < 0 ? 0 : t->speed) / 1000), 3);
    char16_t d[16];
    PutText(out, &n, capacity, u" ");
    FormatDecimal2(d, (uint32_t)t->acceleration);
    PutRight(out, &n, capacity, d, 5);
    PutText(out, &n, capacity, u" ");
    FormatDecimal2(d, (uint32_t)t->brake);
    PutRight(out, &n, capacity, d, 5);
    PutText(out, &n, capacity, u" ");
    PutNumber(out, &n, capacity, t->minWait, 3);
    PutText(out, &n, capacity, u"-");
    PutNumber(out, &n, capacity, t->maxWait, 3);
    return;
  }
  // Two lines: the running time and the departures (B), then under them the returns (A), each
  // entry in its column up to the last one either schedule has.
  int minutes = TrainRunningMinutes(t, weekdayMask);
  // A negative running time shows as 0:00.
  uint32_t hm[2] = {(uint32_t)(minutes < 0 ? 0 : minutes) / 60,
                    (uint32_t)(minutes < 0 ? 0 : minutes) % 60};
  char16_t time[16];
  FormatTextWith(time, 16, u"  %3u:%02u", hm, 2, nullptr, 0);
  PutText(out, &n, capacity, time);
  // indent is the width of the prefix and running time, so the A line starts under "  B:". columns
  // is the last entry index either schedule uses, plus one, so both lines have the same number of
  // columns.
  int indent = n, columns = 0;
  for (int k = 0; k < 6; k++)
    if ((t->scheduleBTime[k] >> 24) || (t->scheduleATime[k] >> 24)) columns = k + 1;
  for (int a = 0; a < 2; a++) {
    if (a) {
      PutText(out, &n, capacity, u"\n");
      for (int i = 0; i < indent && n < capacity - 1; i++) out[n++] = u' ';
      out[n] = 0;
    }
    PutText(out, &n, capacity, a ? u"  A:" : u"  B:");
    for (int k = 0; k < columns; k++) {
      if (a)
        PutScheduleEntry(out, &n, capacity, t->scheduleATime[k], t->scheduleADepot[k],
                         t->scheduleASlot[k]);
      else
        PutScheduleEntry(out, &n, capacity, t->scheduleBTime[k], t->scheduleBDepot[k],
                         t->scheduleBSlot[k]);
    }
    while (n > 0 && out[n - 1] == u' ') out[--n] = 0;  // no blanks at a line's end
  }
}
}  // namespace

// Yields the same text as TrainTableRowRuns for this train and page, without the colour runs.
void TrainTableRow(const TrainRecord* t, int page, uint32_t weekdayMask, char16_t* out,
                   int capacity) {
  int letters;
  WriteTableRow(t, page, weekdayMask, out, capacity, &letters);
}

int TrainTableRowRuns(const TrainRecord* t, int page, uint32_t weekdayMask, char16_t* out,
                      int capacity, TrainRowRun* runs) {
  int letters;
  WriteTableRow(t, page, weekdayMask, out, capacity, &letters);
  int length = StringLength(out), n = 0;
  if (page != 0) {
    int split = 0;
    while (split < length && out[split] != u'\n') split++;
    runs[n++] = {0, split, 0, 0, -1};
    if (split < length) runs[n++] = {split + 1, length - split - 1, 1, 0, -1};
    return n;
  }
  // Without a recorded letter place the whole row is one run.
  if (letters < 0) {
    runs[n++] = {0, length, 0, 0, -1};
    return n;
  }
  int c1, c2;
  TrainStateLetters(t->flags, nullptr, &c1, nullptr, &c2);
  runs[n++] = {0, letters, 0, 0, -1};
  runs[n++] = {letters, 1, 0, letters, c1};
  runs[n++] = {letters + 1, 1, 0, letters + 1, c2};
  runs[n++] = {letters + 2, length - letters - 2, 0, letters + 2, -1};
  return n;
}

// Writes the passing trains' rows one after another, each zero-terminated, with an extra zero at
// the end. rowTrains[row] receives the train's position in the whole list, passing or not, which
// is the index GetTrainByIndex takes. Returns the row count, and *minutes receives the sum of the
// positive running times.
int FillTrainTable(const TrainTableFilter* f, int page, char16_t* buffer, int units, int* rowTrains,
                   int maxRows, int* minutes) {
  int n = 0, rows = 0, index = 0;
  *minutes = 0;
  char16_t row[kRowUnits];
  for (TrainRecord* t = GetFirstTrain(); t; t = t->next, index++) {
    if (!TrainPassesFilter(t, f)) continue;
    int m = TrainRunningMinutes(t, f->weekdayMask);
    if (m > 0) *minutes += m;
    TrainTableRow(t, page, f->weekdayMask, row, kRowUnits);
    int len = StringLength(row);
    // Each row needs room for its text, its terminator and the final list terminator. The first
    // row that does not fit ends the fill.
    if (rows >= maxRows || n + len + 2 > units) break;
    CopyMem(buffer + n, row, (size_t)(len + 1) * sizeof(char16_t));
    n += len + 1;
    rowTrains[rows++] = index;
  }
  buffer[n] = 0;
  return rows;
}

namespace {
// Shared by TrainTable, the dialog procedure and TrainTableEntryRuns while a table is shown.
// selected survives the loop's reruns, so the same row index is selected again after a page change
// or an edit.
struct TableState {
  DialogRecord* descriptor;
  const TrainTableFilter* filter;
  int* rowTrains;
  int rows;
  int selected;  // the selected row
};
TableState Table = {};
}  // namespace

// Maps a list entry to its train for drawing, and returns 0 when no table is running, the entry is
// out of range, or the train is gone. The page is derived from the mode, as in TrainTable.
int TrainTableEntryRuns(int entry, char16_t* out, int capacity, TrainRowRun* runs) {
  if (!Table.filter || !Table.rowTrains || entry < 0 || entry >= Table.rows) return 0;
  TrainRecord* t = GetTrainByIndex(Table.rowTrains[entry]);
  if (!t) return 0;
  int page = (GetTrainListMode() & 1) ? 0 : 1;
  return TrainTableRowRuns(t, page, Table.filter->weekdayMask, out, capacity, runs);
}

intptr_t QUIL_DLGCALL DlgF_ZugTabelle(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Table.descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Table.descriptor);
      // A kept selection is clamped to the new row count, since editing can change it.
      if (Table.rows > 0) {
        if (Table.selected >= Table.rows) Table.selected = Table.rows - 1;
        if (Table.selected < 0) Table.selected = 0;
        DlgCtlListSetSel(w, kList, Table.selected);
      }
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: rows of 18 pixels (the attribute page) or 36 (schedules)
      if (lParam) ((uint32_t*)lParam)[4] = (GetTrainListMode() & 1) ? 18 : 36;
      return 1;
    case DLGMSG_DRAWITEM: DrawTrainTableEntry((void*)lParam); return 1;
    case DLGMSG_KEY:
      // Insert ends the dialog like the pages button, so TrainTable swaps the pages and reopens.
      if (wParam == kKeyInsert) {
        Table.selected = DlgCtlListGetSel(w, kList);
        DlgCtlEndDialog(w, kPages);
      }
      return 0;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16);
      if (id == kList) {
        // For a list box, notify 1 is a selection change and notify 2 a double click. A double
        // click on a row ends the dialog as an edit request.
        if (notify == 1) Table.selected = DlgCtlListGetSel(w, kList);
        if (notify == 2) {
          Table.selected = DlgCtlListGetSel(w, kList);
          if (Table.selected >= 0) DlgCtlEndDialog(w, kList);
        }
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Table.descriptor));
        return 1;
      }
      // Every button saves the selection and ends the dialog with its own id, which TrainTable's
      // loop then acts on.
      if (id == kPages || id == kEdit || id == kJump || id == kFollow || id == kNew ||
          id == DLGID_OK || id == DLGID_CANCEL || id == DLGID_THIRD) {
        Table.selected = DlgCtlListGetSel(w, kList);
        DlgCtlEndDialog(w, id);
        return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, Table.descriptor); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

// Rebuilds the list from the current trains on each pass, since the count can change through
// editing or new trains. After a page change, an edit or a new train it shows the table again; any
// other result ends it.
void TrainTable(const TrainTableFilter* f) {
  Table.selected = 0;
  for (;;) {
    int count = GetTrainCount();
    // One kRowUnits share per train plus one spare row, plus 2 units for the terminators.
    int units = (count + 1) * kRowUnits + 2;
    char16_t* list = (char16_t*)MemAlloc((size_t)units * sizeof(char16_t));
    int* rowTrains = (int*)MemAlloc((size_t)(count + 1) * sizeof(int));
    if (!list || !rowTrains) {
      if (list) MemFree(list);
      if (rowTrains) MemFree(rowTrains);
      ShowErrorText(489, LANG_ID(8005));
      return;
    }
    int page = (GetTrainListMode() & 1) ? 0 : 1, minutes = 0;
    int rows = FillTrainTable(f, page, list, units, rowTrains, count + 1, &minutes);
    // title "%s (%s: %s  %s: %s  %s: %s  %s)"
    char16_t days[64], depot[64], title[300], footer1[80], footer2[80];
    // A full mask, or a mask that cannot be formatted, shows a fixed language text instead.
    if ((f->weekdayMask & 127) == 127 || FormatWeekdayMask(f->weekdayMask, days, 64) != 0)
      CopyString(days, GetLangText(LANG_ID(19246)));
    depot[0] = 0;
    if (f->depot > 0) FormatDepotName(f->depot, f->slot, depot, nullptr);
    const char16_t* parts[8] = {GetLangText(LANG_ID(19620)),
                                GetLangText(LANG_ID(19672)),
                                f->linePattern ? f->linePattern : u"????????",
                                GetLangText(LANG_ID(19673)),
                                depot,
                                GetLangText(LANG_ID(19674)),
                                days,
                                GetLangText(page == 0 ? LANG_ID(19675) : LANG_ID(19676))};
    FormatTextWith(title, 300, u"%s (%s: %s  %s: %s  %s: %s  %s)", nullptr, 0, parts, 8);
    uint32_t rowCount = (uint32_t)rows;
    const char16_t* label1 = GetLangText(LANG_ID(19670));
    FormatTextWith(footer1, 80, u"%s %u", &rowCount, 1, &label1, 1);
    uint32_t hm[2] = {(uint32_t)minutes / 60, (uint32_t)minutes % 60};
    const char16_t* label2 = GetLangText(LANG_ID(19671));
    FormatTextWith(footer2, 80, u"%s %u:%02u", hm, 2, &label2, 1);
    DialogRecord d[] = {DlgTitleText(title, 45084, kList),
                        DlgText(190, page == 0 ? LANG_ID(19677) : LANG_ID(19678)),
                        DlgList(kList, list, 0),
                        DlgTextPtr(kFooterCount, footer1),
                        DlgTextPtr(kFooterTime, footer2),
                        DlgText(kPages, LANG_ID(19679)),
                        DlgText(kEdit, LANG_ID(19680)),
                        DlgText(kJump, LANG_ID(19681)),
                        DlgText(kFollow, LANG_ID(19682)),
                        DlgText(kNew, LANG_ID(19683)),
                        DlgOk(),
                        DlgHelp(),
                        DlgEnd()};
    // The previous state is restored after the dialog, keeping only the selection. The chosen
    // train is read before rowTrains is freed.
    TableState saved = Table;
    Table.filter = f, Table.rowTrains = rowTrains, Table.rows = rows;
    int r = RunDialog(nullptr, kTableTemplate, DlgF_ZugTabelle, d);
    int selected = Table.selected;
    int train = selected >= 0 && selected < rows ? rowTrains[selected] : -1;
    Table = saved;
    Table.selected = selected;
    MemFree(list);
    MemFree(rowTrains);
    if (r == (int)kPages) {
      // Swaps the page bits and keeps the filter bits. From 0xF the attribute bit is set, so the
      // mode becomes 0xE (schedules); the next swap gives 0xD.
      SetTrainListMode((GetTrainListMode() & ~3u) | ((GetTrainListMode() & 1) ? 2u : 1u));
      continue;
    }
    if (r == (int)kList || r == (int)kEdit) {
      if (train >= 0) EditTrain(train);
      continue;
    }
    if (r == (int)kNew) {
      NewTrainCommand();
      continue;
    }
    // Jump and Follow need the active edit view with a window and a selected train, and every
    // remaining result also ends here.
    EditViewSlot* s = GetEditSlot(EditViews.active);
    TrainRecord* t = GetTrainByIndex(train);
    if (!t || !s || !s->window) return;
    if (r == (int)kJump) {
      const TrainPosition* p = TrainPositions(t);
      ScrollCellIntoView(EditViews.active, (int)p[0].x, (int)p[0].y, p[0].level);
    } else if (r == (int)kFollow) {
      int full = AskFollowMode();
      if (full >= 0)
        SelectAndFollowTrain((int)t->line, (int)t->subNumber, full, EditViews.active, 1);
    }
    return;
  }
}

// A positive line uses that line's name as the pattern, or all '?' when the name cannot be read. A
// negative line, or an empty pattern, resets to all '?', while 0 keeps the last pattern. days
// remembers the last weekday choice between calls.
void CmdTrainListOptions(int line) {
  static uint32_t days = 127;
  if (line > 0) {
    char16_t name[32];
    if (GetLineName(line, name, 0) == 0)
      CopyStringLimited(FilterLine, name, 16);
    else
      CopyString(FilterLine, u"????????");
  } else if (line < 0 || FilterLine[0] == 0) {
    CopyString(FilterLine, u"????????");
  }
  FilterDay[0] = 0;
  if ((days & 127) != 127)
    for (int d = 0; d < 7; d++)
      if (days & (1u << d)) {
        CopyStringLimited(FilterDay, GetLangText(LANG_ID(17021) + (uint32_t)d), 24);
        break;
      }
  uint32_t mode = GetTrainListMode();
  // Radio 0 stands for mode bit 4 alone, 1 for bit 8 alone, and 2 for both.
  int choice = (mode & 0xC) == 4 ? 0 : (mode & 0xC) == 8 ? 1 : 2;
  DialogRecord d[] = {DlgTitle(LANG_ID(19660), 45083, 141),
                      DlgText(190, LANG_ID(19332)),
                      DlgText(191, LANG_ID(19348)),
                      DlgText(192, LANG_ID(19661)),
                      DlgEdit(141, FilterLine, 16, 0),
                      DlgEdit(142, FilterDepot, 40, DLGE_RANGE, DLGK_DEPOT, DLGK_DEPOT),
                      DlgEdit(143, FilterDay, 24, DLGE_RANGE, DLGK_WEEKDAY, DLGK_WEEKDAY),
                      DlgRadio(400, LANG_ID(19662), choice == 0 ? DLGB_CHECKED : 0),
                      DlgRadio(401, LANG_ID(19663), choice == 1 ? DLGB_CHECKED : 0),
                      DlgRadio(402, LANG_ID(19664), choice == 2 ? DLGB_CHECKED : 0),
                      DlgOk(),
                      DlgCancel(),
                      DlgHelp(),
                      DlgEnd()};
  if (RunDialog(nullptr, kFilterTemplate, DlgF_Einfach, d) != DLGR_OK) return;
  // The radios are read back by their positions 7 to 9 in d, so reordering d breaks this.
  uint32_t bits = (d[7].button.flags & DLGB_CHECKED)   ? 4u
                  : (d[8].button.flags & DLGB_CHECKED) ? 8u
                                                       : 12u;
  SetTrainListMode((GetTrainListMode() & ~0xCu) | bits);
  // the depot text split at ":" into name and slot (1..99, else 0)
  char16_t name[40];
  // Leading blanks are skipped, and the name runs up to ':' or a blank, at most 39 units.
  // "Nord:12" gives the name "Nord" and slot 12, while "Nord:150" keeps slot 0.
  int slot = 0, i = 0;
  while (FilterDepot[i] == u' ') i++;
  int k = 0;
  while (FilterDepot[i] && FilterDepot[i] != u':' && FilterDepot[i] != u' ' && k < 39)
    name[k++] = FilterDepot[i++];
  name[k] = 0;
  while (FilterDepot[i] && FilterDepot[i] != u':') i++;
  if (FilterDepot[i] == u':') {
    uint32_t v = 0;
    if (ReadTypedUnsigned(FilterDepot + i + 1, &v) && v >= 1 && v <= 99) slot = (int)v;
  }
  int depot = name[0] ? FindDepotByName(name, slot) : 0;
  // A failed lookup turns into 0, which switches the depot test off.
  if (depot < 0) depot = 0;
  int day = FilterDay[0] ? ParseWeekdayName(FilterDay, 0, nullptr) : 0;
  // A weekday number from 1 to 7 selects that single bit; anything else, an empty field included,
  // means all days.
  days = day >= 1 && day <= 7 ? 1u << (day - 1) : 127u;
  TrainTableFilter f = {FilterLine, depot, slot, days, 0};
  TrainTable(&f);
}
