// The event display list: adding events with their filter, duplicate and full-list rules, the
// event texts, the list text of the dialog, the filter's option-file texts, the indicator and the
// block hooks. Only the user-interface thread touches any of it (the simulation step runs there).
#include "trains/event_display.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "signalling/switch_control.h"
#include "trains/sim_clock.h"
#include "trains/train_records.h"
#include "views/view_services.h"

namespace {

// Entries stay in the order they were added; a deletion closes the gap, so indexes above it drop
// by one.
struct EventList {
  EventDisplayEntry entries[EVENT_LIST_MAX];
  int count;
  int newEntries;  // set by every added entry, cleared when the list is shown or emptied
};
EventList List = {};

// Bit 1 stops the simulation on every added entry, bit 2 on kinds flagged 2, bit 4 when the list
// is full.
int Option = 0;                               // bits 1, 2, 4
// Indexed by kind; place 0 is never read, since GetEventKindFlag returns 0 for kind 0.
uint8_t KindFlags[EVENT_KIND_LAST + 1] = {};  // 0 off, 1 on, 2 on and may stop

// Bounded text building: every append stops at the capacity (one unit kept for the 0).
struct Out {
  char16_t* s;
  // n counts the units written, cap is the size of the buffer in units.
  int n, cap;
};
void Begin(Out* o, char16_t* s, int cap) {
  o->s = s;
  o->n = 0;
  o->cap = cap;
  if (cap > 0) s[0] = 0;
}
void Put(Out* o, char16_t c) {
  // The last unit is kept for the 0: a cap of 4 holds three units.
  if (o->n + 1 >= o->cap) return;
  o->s[o->n++] = c;
  o->s[o->n] = 0;
}
void PutText(Out* o, const char16_t* t) {
  // A null text puts nothing.
  for (int i = 0; t && t[i]; i++) Put(o, t[i]);
}
void PutAscii(Out* o, const char* t) {
  // Each byte is widened as it stands, without any conversion.
  for (int i = 0; t[i]; i++) Put(o, (char16_t)(unsigned char)t[i]);
}
// A number in at least `width` places, padded with blanks (pad ' ') or zeros (pad '0').
void PutNumber(Out* o, uint32_t v, int width, char16_t pad) {
  // Twelve places hold the ten digits of any 32-bit value.
  char16_t d[12];
  int n = 0;
  // The do-loop writes "0" for zero; 7 with width 3 and pad ' ' gives "  7".
  do {
    d[n++] = (char16_t)(u'0' + v % 10);
    v /= 10;
  } while (v);
  for (int i = n; i < width; i++) Put(o, pad);
  while (n) Put(o, d[--n]);
}
// "h:mm:ss" with the hour in `hourWidth` places (blank-padded, or zero-padded with zeroHour).
void PutClock(Out* o, uint32_t seconds, int hourWidth, int zeroHour, int withSeconds) {
  // The hour is not reduced to a day: 90000 seconds give "25:00:00", and 3725 with width 2 give "
  // 1:02:05".
  PutNumber(o, seconds / 3600, hourWidth, zeroHour ? u'0' : u' ');
  Put(o, u':');
  PutNumber(o, seconds / 60 % 60, 2, u'0');
  if (!withSeconds) return;
  Put(o, u':');
  PutNumber(o, seconds % 60, 2, u'0');
}

// The name of an element for the extra part, leading blanks removed; "???" when there is none.
void PutName(Out* o, int found, char16_t* name) {
  if (!found) {
    PutAscii(o, "???");
    return;
  }
  // A terminator is forced into the last place, so a name filled to the end still stops.
  name[ELEMENT_NAME_CHARS - 1] = 0;
  PutText(o, name + CountLeadingBlanks(name));
}
void PutTpName(Out* o, int x, int y, int level) {
  // Zeroed, so a lookup that writes no name leaves it empty.
  char16_t name[ELEMENT_NAME_CHARS] = {};
  PutName(o,
          GetTpInfoAt(x, y, level, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, nullptr) == 0,
          name);
}

int OnGrid(const EventDisplayEntry& e) {
  // x and y are unsigned, so the 0xFFFFFFFF mark and level 1 written by the block hooks both fail
  // this test.
  return e.x <= 32767 && e.y <= 32767 && e.level >= -4 && e.level <= 0;
}

// Deletes the entries the test picks (with the indicator redrawn once when any went).
template <typename Pick>
void DeleteWhere(Pick pick) {
  int before = List.count;
  // Going backwards, a deletion shifts only entries that have already been tested.
  for (int i = List.count - 1; i >= 0; i--)
    if (pick(List.entries[i])) DeleteEventDisplayEntry(i, 0);
  // Each deletion is made without drawing, so the indicator is redrawn once, and only if the count
  // changed.
  if (List.count != before) DrawEventIndicator(nullptr);
}

int InBox(const EventDisplayEntry& e, int x1, int y1, int l1, int x2, int y2, int l2) {
  return PointInBox((int)e.x, (int)e.y, e.level, x1, y1, l1, x2, y2, l2);
}

}  // namespace

// Called with 1 for an entry added while none is unseen, 2 otherwise; a null hook adds entries
// silently.
void (*EventSoundRequest)(int n) = PostEventSound;

// ---- the list ----------------------------------------------------------------------------------------
int GetEventDisplayCount() { return List.count; }
int GetEventDisplayNewFlag() { return List.newEntries; }
void MarkEventDisplaySeen() {
  List.newEntries = 0;
  DrawEventIndicator(nullptr);
}

const EventDisplayEntry* GetEventDisplayEntry(int index) {
  return index >= 0 && index < List.count ? &List.entries[index] : nullptr;
}

void DeleteEventDisplayEntry(int index, int redraw) {
  if (index < 0 || index >= List.count) return;
  // Decrementing first makes count - index the number of entries after the gap: deleting index 1
  // of 5 moves 3. The indicator reads only the count and the flag, so drawing before the move
  // shows the new state.
  List.count--;
  if (redraw) DrawEventIndicator(nullptr);
  MoveMem(&List.entries[index], &List.entries[index + 1],
          (size_t)(List.count - index) * sizeof(EventDisplayEntry));
}

void ClearEventDisplay() {
  List.count = 0;
  List.newEntries = 0;
  DrawEventIndicator(nullptr);
}

// At shut-down the windows are gone: the list is emptied without drawing.
void ExitEventDisplay() {
  List.count = 0;
  List.newEntries = 0;
}

// Returns 0 when listed, 1 when the filter has the kind off, 2 for a duplicate and 3 when the list
// is full; kind 0 bypasses the filter.
int AddEventDisplayEntry(int kind, int x, int y, int level, int line, int secondLine, int subNumber,
                         int32_t value) {
  if (kind != 0 && GetEventKindFlag(kind) == 0) return 1;
  x = x < 0 ? 0 : x > 32767 ? 32767 : x;
  y = y < 0 ? 0 : y > 32767 ? 32767 : y;
  // The kind-13 entry removed must match the TP's main cell and the value exactly; only the first
  // match goes, and no redraw follows until the add below.
  if (kind == 26) {
    // The schedule entry this train has now met is done: the kind-13 event of the same time at
    // the TP element's main cell goes.
    int id = 0, px = 0, py = 0, pl = 0;
    if (GetTpInfoAt(x, y, level, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &id,
                    nullptr, nullptr, nullptr, nullptr) == 0 &&
        GetTpPart(id, 0, &px, &py, &pl, nullptr) == 0) {
      for (int i = 0; i < List.count; i++) {
        const EventDisplayEntry& e = List.entries[i];
        if (e.kind == 13 && (int)e.x == px && (int)e.y == py && e.level == pl &&
            e.value == (uint32_t)value) {
          DeleteEventDisplayEntry(i, 0);
          break;
        }
      }
    }
  }
  // For every other kind a second event of the same kind at the same cell is refused: nothing is
  // logged and no sound plays.
  if (kind != 13 && kind != 14 && kind != 26) {
    for (int i = 0; i < List.count; i++) {
      const EventDisplayEntry& e = List.entries[i];
      if (e.kind == (uint32_t)kind && (int)e.x == x && (int)e.y == y && e.level == level) return 2;
    }
  }
  // The train is looked up only for the log line, and only when both line and sub number are
  // positive.
  int logOpen = IsLogFileOpen();
  TrainRecord* train = nullptr;
  if (logOpen && line > 0 && subNumber > 0) {
    int found = 0;
    TrainRecord* t = FindTrainSlot((uint32_t)line, (uint32_t)subNumber, &found);
    if (found) train = t;
  }
  char16_t text[EVENT_TEXT_CHARS], time[EVENT_TIME_CHARS];
  // On a full list the event is only logged, with value -1, and neither sound nor stop follows.
  if (List.count >= EVENT_LIST_MAX) {
    if (logOpen) {
      FormatEventText(kind, x, y, level, DocState.hour, DocState.minute, DocState.second, -1, text,
                      time);
      LogDisplayEvent(x, y, level, time, text, line, train);
    }
    return 3;
  }
  EventDisplayEntry& e = List.entries[List.count];
  e.kind = (uint32_t)kind;
  e.x = (uint32_t)x;
  e.y = (uint32_t)y;
  e.level = level;
  e.line = (uint32_t)line;
  e.secondLine = (uint32_t)secondLine;
  e.subNumber = (uint32_t)subNumber;
  // The elapsed day feeds the day column, counted from the first entry in BuildEventListText.
  e.day = (uint32_t)GetElapsedDays();
  e.weekday = (uint8_t)DocState.weekday;
  e.hour = (uint8_t)DocState.hour;
  e.minute = (uint8_t)DocState.minute;
  e.second = (uint8_t)DocState.second;
  e.value = (uint32_t)value;
  if (logOpen) {
    FormatEventText(kind, x, y, level, DocState.hour, DocState.minute, DocState.second, value, text,
                    time);
    LogDisplayEvent(x, y, level, time, text, line, train);
  }
  // The count rises only after the entry is filled, so the new place is complete once it counts.
  List.count++;
  int sound = List.newEntries ? 2 : 1;
  List.newEntries = 1;
  if (EventSoundRequest) EventSoundRequest(sound);
  DrawEventIndicator(nullptr);
  // The full-list test comes after the increment, so the entry that fills the last place stops the
  // simulation.
  if ((Option & 1) || ((Option & 2) && GetEventKindFlag(kind) == 2) ||
      ((Option & 4) && List.count >= EVENT_LIST_MAX))
    SetSimulationRunning(SIMRUN_STOP);
  return 0;
}

// ---- texts -------------------------------------------------------------------------------------------
int FormatEventText(int kind, int x, int y, int level, int hour, int minute, int second,
                    int32_t value, char16_t* out, char16_t* timeText) {
  Out o, t;
  Begin(&o, out, EVENT_TEXT_CHARS);
  // The time text is written only when a buffer for it is given.
  if (timeText) Begin(&t, timeText, EVENT_TIME_CHARS);
  char16_t suffix[24];
  Out s;
  // For kind 26 without a time buffer, the schedule time goes into this suffix and is appended
  // after the TP name.
  Begin(&s, suffix, 24);
  if (kind == 26) {
    // A value of -1, as the full-list log passes, stands for an unknown time.
    if (value == -1) {
      PutAscii(&o, "??:??:?? ");
      if (timeText)
        PutAscii(&t, "??:??:??");
      else
        PutAscii(&s, " (?\?:?\?)");
    } else {
      uint32_t v = (uint32_t)value % 86400;
      int64_t now = (int64_t)hour * 3600 + minute * 60 + second;
      // Time since the scheduled time, wrapped past midnight: now 300 s (00:05) and v 86100
      // (23:55) give -85800, plus 86400 is 600, shown as " 0:10:00".
      int64_t e = ((now - (int64_t)v) % 86400 + 86400) % 86400;
      PutClock(&o, (uint32_t)e, 2, 0, 1);
      Put(&o, u' ');
      if (timeText) {
        // The time text has a zero-padded hour with seconds, such as "23:55:00".
        PutClock(&t, v, 2, 1, 1);
      } else {
        PutAscii(&s, " (");
        // Seconds appear only when v is not a whole minute: 86100 gives " (23:55)".
        PutClock(&s, v, 2, 0, v % 60 != 0);
        Put(&s, u')');
      }
    }
  }
  // A kind outside 1..EVENT_KIND_LAST gets the base text.
  uint32_t id =
      kind >= 1 && kind <= EVENT_KIND_LAST ? EVENT_TEXT_BASE + (uint32_t)kind : EVENT_TEXT_BASE;
  PutText(&o, GetLangText(id));
  switch (kind) {
    case 1:
    case 2: {
      char16_t name[ELEMENT_NAME_CHARS] = {};
      Put(&o, u' ');
      PutName(&o, QuerySignalSystems(value, name) != 0, name);
      break;
    }
    case 8: {
      uint32_t sw = GetSwitchId(x, y, level);
      if (sw > 0)
        PutNumber(&o, sw, 1, u' ');
      else
        PutAscii(&o, "???");
      break;
    }
    case 10: {
      int slot = 0;
      int depot = FindDepotAt(x, y, level, &slot);
      char16_t name[128] = {};
      // The depot slot is passed negated.
      PutName(&o, depot > 0 && FormatDepotName(depot, -slot, name, nullptr) == 0, name);
      break;
    }
    case 13:
    case 27: PutTpName(&o, x, y, level); break;
    case 26:
      PutTpName(&o, x, y, level);
      PutText(&o, suffix);
      break;
    case 17:
      Put(&o, u' ');
      // The value in seconds with a one-place hour: 3725 gives " 1:02:05 ".
      PutClock(&o, (uint32_t)value, 1, 0, 1);
      Put(&o, u' ');
      break;
    case 28:
    case 29: {
      char16_t name[ELEMENT_NAME_CHARS] = {};
      PutName(&o, DwxGetAt(x, y, level, name, nullptr, nullptr, nullptr) == 0, name);
      break;
    }
  }
  // The length in units, its 0 included.
  return o.n + 1;
}

char16_t* BuildEventListText(size_t* units) {
  if (units) *units = 0;
  if (List.count <= 0) return nullptr;
  // Every line fits in EVENT_LINE_CHARS units with its 0, and one more unit holds the closing 0.
  size_t room = (size_t)List.count * EVENT_LINE_CHARS + 1;
  char16_t* text = (char16_t*)MemAlloc(room * sizeof(char16_t));
  if (!text) return nullptr;
  char16_t* p = text;
  uint32_t firstDay = List.entries[0].day;
  for (int i = 0; i < List.count; i++) {
    const EventDisplayEntry& e = List.entries[i];
    Out o;
    Begin(&o, p, EVENT_LINE_CHARS);
    uint32_t days = e.day - firstDay;
    if ((int32_t)days < 0 || days > 999) {
      PutAscii(&o, "??? ");
    } else {
      PutNumber(&o, days, 3, u' ');
      Put(&o, u' ');
    }
    // A weekday above 7 takes text 17020 + 0; names are right-aligned in three places.
    const char16_t* wd = GetLangText(17020 + (e.weekday <= 7 ? e.weekday : 0));
    for (int n = StringLength(wd); n < 3; n++) Put(&o, u' ');
    PutText(&o, wd);
    Put(&o, u' ');
    PutNumber(&o, e.hour, 2, u' ');
    Put(&o, u':');
    PutNumber(&o, e.minute, 2, u'0');
    // Without seconds four blanks stand in for ":ss ", keeping the columns aligned.
    if (e.second) {
      Put(&o, u':');
      PutNumber(&o, e.second, 2, u'0');
      Put(&o, u' ');
    } else {
      PutAscii(&o, "    ");
    }
    // The keyed span: code 2 with the entry index (32 bits) and a 0 unit, closed by a lone 2.
    if (o.n + 4 < o.cap) {
      p[o.n++] = 2;
      p[o.n++] = (char16_t)i;
      p[o.n++] = 0;
      p[o.n++] = 0;
      p[o.n] = 0;
    }
    Put(&o, u' ');
    const uint32_t lines[2] = {e.line, e.secondLine};
    for (uint32_t lineId : lines) {
      char16_t name[64] = {};
      // A line name is cut to eight units and right-aligned in eight; a missing line shows dashes.
      if (lineId && GetLineName((int)lineId, name, 0) == 0) {
        name[8] = 0;
        for (int n = StringLength(name); n < 8; n++) Put(&o, u' ');
        PutText(&o, name);
        Put(&o, u' ');
      } else {
        PutAscii(&o, "-------- ");
      }
    }
    // The sub number is shown as "  7. ", or as "---- " when there is none.
    if (e.subNumber) {
      PutNumber(&o, e.subNumber, 3, u' ');
      PutAscii(&o, ". ");
    } else {
      PutAscii(&o, "---- ");
    }
    Put(&o, 2);
    char16_t event[EVENT_TEXT_CHARS];
    FormatEventText((int)e.kind, (int)e.x, (int)e.y, e.level, e.hour, e.minute, e.second,
                    (int32_t)e.value, event, nullptr);
    PutText(&o, event);
    // Each line keeps its own 0, so lines lie back to back and the final 0 below closes the list
    // with two zeros.
    p += o.n + 1;  // the line's 0 stays
  }
  *p = 0;
  // Units from the start to the closing 0, that 0 included.
  if (units) *units = (size_t)(p - text) + 1;
  return text;
}

// ---- filter and options ---------------------------------------------------------------------------
int GetEventDisplayOption() { return Option; }
int SetEventDisplayOption(int value) {
  // Values outside 0..7 are refused and the option stays.
  if (value < 0 || value > 7) return 1;
  Option = value;
  return 0;
}
int GetEventKindFlag(int kind) {
  return kind >= 1 && kind <= EVENT_KIND_LAST ? KindFlags[kind] : 0;
}
// Returns 1 for a kind out of range, 2 for a flag out of range; neither changes anything.
int SetEventKindFlag(int kind, int flag) {
  if (kind < 1 || kind > EVENT_KIND_LAST) return 1;
  if (flag < 0 || flag > 2) return 2;
  KindFlags[kind] = (uint8_t)flag;
  return 0;
}
void ResetEventFilter() {
  // All kinds on, with no stop option.
  Option = 0;
  for (int kind = 1; kind <= EVENT_KIND_LAST; kind++) KindFlags[kind] = 1;
}
void SetDefaultEventFilter() {
  // These kinds start off, all others on.
  static const uint8_t kOff[] = {1, 2, 8, 9, 13, 14, 15, 26, 27};
  Option = 0;
  for (int kind = 1; kind <= EVENT_KIND_LAST; kind++) KindFlags[kind] = 1;
  for (uint8_t kind : kOff) KindFlags[kind] = 0;
}

void FormatEventOptionText(char16_t out[3]) {
  // S for bit 1, X for bit 2 (S wins when both are set), else 0; an option of 6 gives "XV".
  out[0] = (Option & 1) ? u'S' : (Option & 2) ? u'X' : u'0';
  out[1] = (Option & 4) ? u'V' : u'0';
  out[2] = 0;
}

// Each letter present replaces only its own bits; the option changes only if every letter given is
// valid.
int ParseEventOptionText(const char16_t* text, int length) {
  int o = Option;
  if (length > 0) {
    char16_t c = text[0];
    if (c != u'S' && c != u'X' && c != u'0') return 1;
    o = (o & ~3) | (c == u'S' ? 1 : c == u'X' ? 2 : 0);
  }
  if (length > 1) {
    char16_t c = text[1];
    if (c != u'V' && c != u'0') return 1;
    o = (o & ~4) | (c == u'V' ? 4 : 0);
  }
  Option = o;
  return 0;
}

// B is on, C is on and may stop, j is off; -1 marks any other letter.
static int KindLetterFlag(char16_t c) { return c == u'B' ? 1 : c == u'C' ? 2 : c == u'j' ? 0 : -1; }

void FormatEventKindsText(char16_t out[EVENT_KIND_LAST + 1]) {
  for (int kind = 1; kind <= EVENT_KIND_LAST; kind++) {
    int f = KindFlags[kind];
    // One letter per kind, kind 1 first.
    out[kind - 1] = f == 1 ? u'B' : f == 2 ? u'C' : u'j';
  }
  out[EVENT_KIND_LAST] = 0;
}

int ParseEventKindsText(const char16_t* text, int length) {
  // The whole text is checked before any flag changes; letters past the last kind are checked but
  // ignored, and a short text leaves the later kinds as they are.
  for (int i = 0; i < length; i++)
    if (KindLetterFlag(text[i]) < 0) return 1;
  for (int i = 0; i < length && i < EVENT_KIND_LAST; i++)
    KindFlags[i + 1] = (uint8_t)KindLetterFlag(text[i]);
  return 0;
}

int ParseOldEventText(const char16_t* text, int length) {
  // A leading S sets Option to exactly 1; anything else leaves the option.
  if (length > 0 && text[0] == u'S') Option = 1;
  for (int kind = 1; kind <= EVENT_KIND_LAST && kind < length; kind++) {
    // Position kind holds that kind's letter; A turns the kind on except kind 9, i turns on only
    // kinds 18..24, and an unknown letter leaves the kind.
    char16_t c = text[kind];
    if (c == u'B') KindFlags[kind] = 1;
    if (c == u'j') KindFlags[kind] = 0;
    if (c == u'A') KindFlags[kind] = kind == 9 ? 0 : 1;
    if (c == u'i') KindFlags[kind] = kind >= 18 && kind <= 24 ? 1 : 0;
  }
  return 0;
}

// ---- indicator -------------------------------------------------------------------------------------
int GetEventIndicatorLook(char16_t* firstGlyph) {
  // Colour 101 for an empty list, 104 for a full one, 103 with unseen entries, else 102.
  int colour = List.count == 0                ? 101
               : List.count >= EVENT_LIST_MAX ? 104
               : List.newEntries              ? 103
                                              : 102;
  if (firstGlyph) *firstGlyph = colour == 101 || colour == 102 ? 0x12 : 0x15;
  return colour;
}

void DrawEventIndicator(void* dc) {
  // A null dc takes the drawing device context; when there is none, or pane 28 has no place,
  // nothing is drawn.
  if (!dc) dc = GetDrawingDC(-1);
  if (!dc) return;
  int top = 0;
  int left = GetStatusPaneRect(28, &top, nullptr, nullptr);
  if (left < 0) return;
  char16_t glyph = 0;
  int colour = GetEventIndicatorLook(&glyph);
  // The indicator draws three consecutive glyphs from the first one.
  const char16_t text[4] = {glyph, (char16_t)(glyph + 1), (char16_t)(glyph + 2), 0};
  DrawEventIndicatorGlyphs(dc, left, top, text, GetColour(colour), GetColour(39));
}

// ---- block hooks -------------------------------------------------------------------------------------
void MoveEventDisplayEntries(int x1, int y1, int level1, int x2, int y2, int level2, int dx, int dy,
                             int dlevel) {
  int moved = 0;
  for (int i = 0; i < List.count; i++) {
    EventDisplayEntry& e = List.entries[i];
    if (!InBox(e, x1, y1, level1, x2, y2, level2)) continue;
    // The sums are made in 64 bits, so a large shift cannot overflow before the range test.
    int64_t nx = (int64_t)e.x + dx, ny = (int64_t)e.y + dy, nl = (int64_t)e.level + dlevel;
    // A place off the grid is marked so that the sweep below deletes it.
    e.x = nx < 0 || nx > 32767 ? 0xFFFFFFFFu : (uint32_t)nx;
    e.y = ny < 0 || ny > 32767 ? 0xFFFFFFFFu : (uint32_t)ny;
    // Level 1 lies outside -4..0, which marks the entry for deletion just as the x and y mark
    // does.
    e.level = nl < -4 || nl > 0 ? 1 : (int32_t)nl;
    moved = 1;
  }
  // The sweep removes every entry now off the grid, with one indicator redraw.
  if (moved) DeleteWhere([](const EventDisplayEntry& e) { return !OnGrid(e); });
}

void TransformEventDisplayEntries(int x1, int y1, int level1, int x2, int y2, int level2, int a,
                                  int b, int c, int d) {
  int moved = 0;
  for (int i = 0; i < List.count; i++) {
    EventDisplayEntry& e = List.entries[i];
    if (!InBox(e, x1, y1, level1, x2, y2, level2)) continue;
    int nx = 0, ny = 0;
    // Only x and y are transformed; the level stays.
    ScaleBlockPosition(x1, y1, (int)e.x, (int)e.y, e.level, a, b, c, d, &nx, &ny);
    e.x = nx < 0 || nx > 32767 ? 0xFFFFFFFFu : (uint32_t)nx;
    e.y = ny < 0 || ny > 32767 ? 0xFFFFFFFFu : (uint32_t)ny;
    moved = 1;
  }
  if (moved) DeleteWhere([](const EventDisplayEntry& e) { return !OnGrid(e); });
}

void DeleteEventDisplayEntriesInBox(int x1, int y1, int level1, int x2, int y2, int level2) {
  // Every entry inside the box goes, with the indicator redrawn once if any did.
  DeleteWhere([&](const EventDisplayEntry& e) { return InBox(e, x1, y1, level1, x2, y2, level2); });
}
