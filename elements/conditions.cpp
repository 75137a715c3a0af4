// Condition texts to line-reference words and back, and typed depot references.
#include "elements/conditions.h"
#include "app/depot_list.h"
#include "app/startup.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "core/timepattern.h"
#include "elements/lines.h"
#include "trains/train_services.h"

namespace {

// Each item is known by its letter's position in text 21700, so 19 letters there map to 19
// positions; a letter found beyond position 18 is treated as unknown.
constexpr int ITEM_COUNT = 19;
// The positions index kItemBit, kMsg and Entry::value, and they are also the letter positions used
// by ItemHead and LetterAt when a record is turned back into text.
constexpr int POS_WINDOWS = 0, POS_TARGET = 1, POS_WAIT = 2, POS_TYPE = 3, POS_SUB = 4,
              POS_WAYS = 5, POS_ACCEL = 6, POS_BRAKE = 7, POS_ATTR8 = 8, POS_ATTR4 = 9,
              POS_SCHED_B = 10, POS_SCHED_A = 11, POS_SPEED = 12, POS_VEHICLE = 13,
              POS_CATEGORY = 14, POS_STATE = 15, POS_NUMBERS = 16, POS_DEPOT = 17, POS_BLOCKED = 18;

// The flag bit of each item, by its letter's position in text 21700.
const uint32_t kItemBit[ITEM_COUNT] = {
    LREF_WINDOWS,    LREF_TARGET,       LREF_WAIT,        LREF_TYPE,          LREF_SUB_NUMBER,
    LREF_WAY_KINDS,  LREF_ACCELERATION, LREF_BRAKE,       LREF_ATTR_8,        LREF_ATTR_4,
    LREF_SCHEDULE_B, LREF_SCHEDULE_A,   LREF_MAX_SPEED,   LREF_VEHICLE_INDEX, LREF_CATEGORY,
    LREF_STATE,      LREF_RANGE,        LREF_DEPOT_ORDER, LREF_BLOCKED};
// Record and text order of the items (positions).
const int kItemOrder[ITEM_COUNT] = {
    POS_WINDOWS, POS_NUMBERS, POS_TARGET,  POS_WAIT,  POS_CATEGORY, POS_TYPE,    POS_WAYS,
    POS_SUB,     POS_ACCEL,   POS_BRAKE,   POS_ATTR8, POS_ATTR4,    POS_SCHED_B, POS_SCHED_A,
    POS_SPEED,   POS_VEHICLE, POS_BLOCKED, POS_STATE, POS_DEPOT};
// Values of the letters of texts 21701, 21703 and 21704.
const uint32_t kWayValues[3] = {1, 4, 2};
// Stored values of the three state letters (text 21703), which ReadDepotOrder also uses for the
// letters of text 21704. Bit 4 stays clear in all three, so the depot-order item can use it to
// mark a depot reference that follows.
const uint32_t kStateValues[3] = {0, 1, 3};

// Messages of the simple items: duplicate, kind, bad value (number and text).
struct ItemMessages {
  // The negative code ReadItem and its helpers return for any fault of this item.
  int code;
  // Pairs of a message number and its text id, shown through Fail. A kind number of 0 means Fail
  // shows nothing for that item.
  uint32_t dup, dupText, kind, kindText, bad, badText;
};
// One row per position, not per record order. Both schedule rows share their messages, and the
// type and category rows share code -9.
const ItemMessages kMsg[ITEM_COUNT] = {
    {-4, 857, 21033, 0, 0, 843, 21012},        {-6, 858, 21034, 845, 21013, 846, 21014},
    {-8, 859, 21035, 803, 21049, 806, 21052},  {-9, 850, 21036, 766, 21081, 767, 21082},
    {-13, 805, 21067, 797, 21055, 798, 21065}, {-14, 847, 21068, 795, 21055, 796, 21064},
    {-15, 895, 21069, 793, 21055, 794, 21063}, {-16, 896, 21070, 793, 21055, 794, 21063},
    {-17, 787, 21039, 791, 21055, 792, 21051}, {-18, 788, 21048, 789, 21055, 790, 21056},
    {-19, 841, 21010, 779, 21071, 764, 21085}, {-20, 841, 21010, 779, 21071, 764, 21085},
    {-21, 881, 21005, 776, 21073, 777, 21075}, {-22, 778, 21024, 771, 21025, 772, 21026},
    {-9, 765, 21080, 894, 21054, 897, 21057},  {-23, 770, 21094, 768, 21055, 769, 21079},
    {-11, 757, 21089, 0, 0, 753, 21090},       {-26, 750, 21094, 751, 21055, 752, 21095},
    {-27, 741, 21096, 742, 21097, 743, 21098}};

// A missing text gives an empty string, so letter lookups just find nothing.
const char16_t* Letters(uint32_t id) {
  const char16_t* t = GetLangText(id);
  return t ? t : u"";
}

// Case-insensitive search that returns the first matching index. With a text "ABC", 'b' gives 1
// and 'x' gives -1.
int LetterIndex(uint32_t textId, char16_t ch) {
  const char16_t* t = Letters(textId);
  char16_t up = CharToUpper(ch);
  for (int i = 0; t[i]; i++)
    if (CharToUpper(t[i]) == up) return i;
  return -1;
}

// Walks up to index first, so a text shorter than index gives '?' and nothing past its terminator
// is read.
char16_t LetterAt(uint32_t textId, int index) {
  const char16_t* t = Letters(textId);
  for (int i = 0; i < index; i++)
    if (!t[i]) return u'?';
  return t[index] ? t[index] : u'?';
}

// The reference marker is the first letter of text 19000, or '?' when that text is missing.
char16_t Marker() { return LetterAt(LANG_ID(19000), 0); }

int IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }

// Each pass clears the lowest set bit, so 0b1010 takes two passes and gives 2.
int CountBits(uint32_t m) {
  int n = 0;
  for (; m; m &= m - 1) n++;
  return n;
}

// ---- parsing -------------------------------------------------------------------------------------
struct Parser {
  // The text being read. It must end with a 0 unit, since every reader stops there.
  const char16_t* text;
  // The current read position, which the readers advance past whatever they accept.
  int i;
  // kind decides which items ItemAllowed lets through. lenient stops every message and lets some
  // faults drop the entry instead of failing.
  int kind, lenient;
};

// Only spaces and tabs count as blanks here, not the other control characters.
void Blanks(Parser* p) {
  while (p->text[p->i] == u' ' || p->text[p->i] == u'\t') p->i++;
}

// The message appears only in strict mode and only for a nonzero number. The code is returned
// either way.
int Fail(const Parser* p, int code, uint32_t number, uint32_t textId) {
  if (!p->lenient && number) ShowErrorText(number, textId);
  return code;
}

// Message 856/849: text 21031 with the text from `at` on.
int FailFrom(const Parser* p, int code, uint32_t number, int at) {
  // At most 199 units of the rest are quoted, and 400 units hold the formatted message.
  if (!p->lenient) {
    char16_t rest[200], out[400];
    CopyStringLimited(rest, p->text + at, 200);
    const char16_t* texts[1] = {rest};
    FormatTextWith(out, 400, GetLangText(LANG_FMT(21031, "%s")), nullptr, 0, texts, 1);
    ShowError(number, out);
  }
  return code;
}

// A line name with quotes for the clash messages.
void AppendQuotedLine(char16_t* out, uint32_t id) {
  // The name buffer holds 16 units.
  char16_t name[16];
  GetLineName((int)id, name, 0);
  AppendString(out, u"\"");
  AppendString(out, name);
  AppendString(out, u"\"");
}

// One entry while it is read.
struct Entry {
  // Line ids of the entry. A 0 matches every line in CheckClashes.
  uint32_t lines[LREF_MAX_IDS];
  int lineCount;
  // LREF_ bits of the items read so far. ReadItem uses them to find duplicates and conflicts, and
  // WriteEntry uses them to pick the words it writes.
  uint32_t mask;
  // Set when lenient mode gives up an item or a line name. The entry is still read to its end but
  // is not written.
  int dropped;
  // Pairs of packed day-times: from, then to.
  uint32_t windows[2 * LREF_MAX_WINDOWS];
  int windowCount;
  // Numbers as stored words. A range takes three words: low, 0xFFFFFFFF, high.
  uint32_t numbers[LREF_MAX_RANGE];
  int numberCount;
  uint32_t value[ITEM_COUNT];   // single-word items
  uint32_t depotId, depotSlot;  // the depot-order item's depot (value bit 4)
  // Per list (0 for B, 1 for A), four words per entry: time, depot, slot with marker bit, digit.
  uint32_t sched[2][4 * LREF_MAX_SCHEDULE];
  int schedCount[2];
  uint32_t schedDigits[2];  // bit d: digit d used
};

// Skips to the next "," or ")" (a dropped item).
void SkipItem(Parser* p) {
  while (p->text[p->i] && p->text[p->i] != u',' && p->text[p->i] != u')') p->i++;
}

// Whether the value at text is a day list without a time of day.
int IsDaysOnly(const char16_t* text) {
  // A leading digit means a time. A day list followed by ':' also means a time follows it.
  int i = 0;
  while (text[i] == u' ') i++;
  if (IsDigitChar(text[i])) return 0;
  int end = 0;
  if (!ParseWeekdayList(text + i, 0, &end)) return 0;
  i += end;
  while (text[i] == u' ') i++;
  return text[i] != u':';
}

// 1 read; 0 nothing read (not told yet); -1 a bad day-time the day-time reader has told.
int ReadDayTime(Parser* p, uint32_t* value, int* daysOnly) {
  // daysOnly is taken before the reader runs and does not depend on its result.
  Blanks(p);
  int end = 0;
  *daysOnly = IsDaysOnly(p->text + p->i);
  // A bad day-time returns -1 without a further message here, since the day-time reader reports it
  // itself when not lenient.
  if (ParseTimeOfDay(p->text + p->i, nullptr, nullptr, value, &end, !p->lenient) != DAYTIME_OK)
    return -1;
  // A zero length means nothing usable stood at the position.
  if (end <= 0) return 0;
  p->i += end;
  return 1;
}

// One bound of a time window; 0 read, else the code after exactly one message (the day-time
// reader's own, or 856 from `at` on when no day-time stands there at all).
int ReadWindowBound(Parser* p, uint32_t* value, int* daysOnly, int at) {
  // Every fault returns the windows code after exactly one message. A character that cannot start
  // a day-time gets message 856 quoting the text from `at`.
  const ItemMessages& m = kMsg[POS_WINDOWS];
  Blanks(p);
  char16_t c = p->text[p->i];
  if (c == 0 || c == u'-' || c == u'+' || c == u',' || c == u')')
    return FailFrom(p, m.code, 856, at);
  int r = ReadDayTime(p, value, daysOnly);
  if (r < 0) return m.code;
  return r == 0 ? FailFrom(p, m.code, 856, at) : 0;
}

// Rotates a weekday mask by one day inside 7 bits. 0b0000011 gives 0b0000110, and 64 (weekday 7)
// wraps to 1.
uint32_t NextDay(uint32_t mask) {
  uint32_t m = (mask << 1) & 0x7F;
  if (mask & 64) m |= 1;
  return m;
}

// Reads "+"-joined windows "from-to", or a bare day list meaning that day. Each window is
// normalised, checked against the entry's earlier windows and appended as a pair.
int ReadWindows(Parser* p, Entry* e) {
  const ItemMessages& m = kMsg[POS_WINDOWS];
  for (;;) {
    uint32_t from, to;
    int fromDays, toDays;
    int at = p->i;
    if (int r = ReadWindowBound(p, &from, &fromDays, at)) return r;
    Blanks(p);
    // s is the weekday mask of the start bound.
    uint32_t s = from >> 24;
    if (p->text[p->i] == u'-') {
      p->i++;
      if (int r = ReadWindowBound(p, &to, &toDays, at)) return r;
    } else if (fromDays) {
      to = NextDay(s) << 24;
    } else {
      // A bound that holds a time of day must have an explicit end.
      return FailFrom(p, m.code, 856, at);
    }
    // The end's mask is rebuilt from the start's. A start on every day forces an end on every day.
    // A start of several days clears the end mask. An end whose day count differs from the start's
    // is first treated as every day. For a single start day, such an end takes the start day when
    // its time of day is later, else the next day: Monday 08:00-18:00 ends Monday, Monday
    // 22:00-06:00 ends Tuesday.
    uint32_t t = to >> 24;
    if (s != 0x7F) {
      if (CountBits(t) != CountBits(s)) t = 0x7F;
      if (CountBits(s) != 1)
        t = 0;
      else if (t == 0x7F)
        t = (to & 0xFFFFFF) > (from & 0xFFFFFF) ? s : NextDay(s);
    } else {
      t = 0x7F;
    }
    to = t << 24 | (to & 0xFFFFFF);
    // A window that ends where it starts is refused.
    if (to == from) return Fail(p, m.code, 843, LANG_ID(21012));
    // At most LREF_MAX_WINDOWS windows per entry.
    if (e->windowCount >= LREF_MAX_WINDOWS) return Fail(p, m.code, 763, LANG_ID(21032));
    uint32_t w[2] = {from, to};
    // The new window is checked only against this entry's windows. Clashes between entries are
    // left to CheckClashes.
    if (e->windowCount && TimeWindowListsOverlap(w, 1, e->windows, e->windowCount))
      return Fail(p, m.code, 762, LANG_ID(21027));
    e->windows[2 * e->windowCount] = from;
    e->windows[2 * e->windowCount + 1] = to;
    e->windowCount++;
    Blanks(p);
    // Another window follows only after "+".
    if (p->text[p->i] != u'+') return 0;
    p->i++;
  }
}

// Numbers 1..999 joined by "+", ranges by "-".
int ReadNumbers(Parser* p, Entry* e) {
  // Accepts 1..999 or "lo-hi" with lo < hi, joined by "+". "3+5-9" is stored as 3, 5, 0xFFFFFFFF,
  // 9. The 0xFFFFFFFF word is what the formatter turns back into "-".
  const ItemMessages& m = kMsg[POS_NUMBERS];
  for (;;) {
    uint32_t v;
    int at = p->i;
    // n is the count of characters the number took, 0 when none stood there.
    int n = ReadTypedUnsigned(p->text + p->i, &v);
    if (n == 0 || v < 1 || v > 999) {
      if (!p->lenient) {
        char16_t bad[11], out[200];
        Blanks(p);
        // Blanks(p) moves the position to the first non-blank, so the quote of up to 10 units
        // starts at the offending text.
        CopyStringLimited(bad, p->text + (p->i > at ? p->i : at), 11);
        CopyString(out, GetLangText(LANG_ID(21090)));
        AppendString(out, u": \"");
        AppendString(out, bad);
        AppendString(out, u"...\"");
        ShowError(m.bad, out);
      }
      return m.code;
    }
    p->i += n;
    Blanks(p);
    uint32_t hi = v;
    int range = 0;
    if (p->text[p->i] == u'-') {
      p->i++;
      at = p->i;
      n = ReadTypedUnsigned(p->text + p->i, &hi);
      if (n == 0 || hi < 1 || hi > 999) {
        // The position is set back to the start of the bad upper bound before the message.
        p->i = at;
        return Fail(p, m.code, m.bad, LANG_ID(21090));
      }
      p->i += n;
      // The upper bound must be strictly larger: "5-5" and "9-5" both give message 754.
      if (hi <= v) {
        if (!p->lenient) {
          uint32_t values[2] = {v, hi};
          const char16_t* texts[1] = {GetLangText(LANG_ID(21091))};
          char16_t shown[300];
          FormatTextWith(shown, 300, u"%s: %u >= %u", values, 2, texts, 1);
          ShowError(754, shown);
        }
        return m.code;
      }
      range = 1;
    }
    // Repeated or inside an earlier number or range.
    uint32_t mine[3] = {v, 0xFFFFFFFFu, hi};
    // Only a result of 1 from the overlap check is refused here.
    if (e->numberCount && RangeListsOverlap(e->numbers, e->numberCount, mine, range ? 3 : 1) == 1)
      return Fail(p, m.code, 755, LANG_ID(21092));
    int need = range ? 3 : 1;
    // The new number or range must fit in LREF_MAX_RANGE words together with those already stored.
    if (e->numberCount + need > LREF_MAX_RANGE) return Fail(p, m.code, 756, LANG_ID(21093));
    // A single number copies mine[0] once; a range copies all three words in order.
    for (int k = 0; k < need; k++) e->numbers[e->numberCount++] = mine[range ? k : 0];
    Blanks(p);
    if (p->text[p->i] != u'+') return 0;
    p->i++;
  }
}

// A decimal of at most `digits` decimals: at most 10 characters of digits and one separator.
int ReadDecimal(Parser* p, int digits, int32_t* value) {
  // The text is copied to a work buffer: digits and at most one decimal separator, at most 10
  // units, starting with a digit. With digits = 2, "1.234" has three units after the separator and
  // is refused.
  Blanks(p);
  char16_t sep = GetDecimalSeparator();
  char16_t work[12];
  int n = 0, seps = 0;
  while (n < 10) {
    char16_t c = p->text[p->i + n];
    if (IsDigitChar(c)) {
    } else if (c == sep && !seps) {
      seps = 1;
    } else {
      break;
    }
    work[n++] = c;
  }
  work[n] = 0;
  if (n == 0 || !IsDigitChar(work[0])) return 0;
  // More decimals than allowed are a bad value.
  for (int k = 0; k < n; k++)
    if (work[k] == sep && n - k - 1 > digits) return 0;
  *value = ParseDecimalWith(work, sep, digits);
  // A negative result from the decimal reader counts as no value, and the position is not moved.
  if (*value < 0) return 0;
  p->i += n;
  return 1;
}

// An optional sign then a number of at most 199, so the value lies in -199..199.
int ReadSigned(Parser* p, int32_t* value) {
  Blanks(p);
  int neg = 0;
  if (p->text[p->i] == u'-') {
    neg = 1;
    p->i++;
  } else if (p->text[p->i] == u'+') {
    p->i++;
  }
  uint32_t v;
  int n = ReadTypedUnsigned(p->text + p->i, &v);
  if (!n || v > 199) return 0;
  p->i += n;
  *value = neg ? -(int32_t)v : (int32_t)v;
  return 1;
}

// Collects the depot reference text up to "," or ")" into out.
void TakeReference(Parser* p, char16_t* out, int capacity) {
  // Keeps at most capacity-1 units but still consumes everything up to the delimiter, so an
  // overlong reference is cut and not left in the text.
  int n = 0;
  while (p->text[p->i] && p->text[p->i] != u',' && p->text[p->i] != u')') {
    if (n < capacity - 1) out[n++] = p->text[p->i];
    p->i++;
  }
  out[n] = 0;
}

// A time-and-depot entry: the no-time letter or a day-time, then ":" and a depot reference
// and/or the marker.
int ReadTimeEntry(Parser* p, Entry* e, int which, uint32_t digit) {
  // which selects the list: 0 for B, 1 for A.
  const ItemMessages& m = kMsg[which == 0 ? POS_SCHED_B : POS_SCHED_A];
  Blanks(p);
  uint32_t time;
  char16_t c = p->text[p->i];
  // The first letter of text 21702 stands for "no time". It is stored with hour 24, and the
  // formatter tests that hour to write the letter again.
  if (c && CharToUpper(c) == CharToUpper(LetterAt(LANG_ID(21702), 0))) {
    time = 0x180000;
    p->i++;
  } else {
    // Digit 0 entries must use the no-time letter.
    if (digit == 0) return Fail(p, m.code, m.bad, m.badText);
    int daysOnly;
    // A missing and a bad day-time both end the entry with the item's code. Only the reader's own
    // report, if any, is shown.
    if (ReadDayTime(p, &time, &daysOnly) != 1) return m.code;
    // The second byte is cleared, so stored times keep whole minutes and match the seconds-free
    // text the formatter writes.
    time &= ~0xFFu;
  }
  Blanks(p);
  uint32_t depot = 0, slot = 0;
  char16_t ref[40];
  ref[0] = 0;
  // A reference follows either ":" or directly the marker. In the second case the marker stays in
  // the reference, so the resolver sets the marked bit.
  if (p->text[p->i] == u':') {
    p->i++;
    TakeReference(p, ref, 40);
  } else if (p->text[p->i] && p->text[p->i] == Marker()) {
    TakeReference(p, ref, 40);
  }
  if (ref[0]) {
    int s = 0;
    // DEPREF_MARKER lets the marker count. Lenient mode adds DEPREF_SILENT so a bad reference
    // shows nothing.
    int id = ResolveDepotReference(ref, DEPREF_MARKER | (p->lenient ? DEPREF_SILENT : 0), 784, 886,
                                   785, 782, 783, &s);
    if (id < 0) return m.code;
    depot = (uint32_t)id;
    slot = (uint32_t)s;
  }
  int k = e->schedCount[which];
  // More than LREF_MAX_SCHEDULE entries in one list gives the duplicate message.
  if (k >= LREF_MAX_SCHEDULE) return Fail(p, m.code, m.dup, m.dupText);
  // Each entry takes four words: time, depot id, slot word (slot and marker bit), digit.
  uint32_t* r = e->sched[which] + 4 * k;
  r[0] = time;
  r[1] = depot;
  r[2] = slot;
  r[3] = digit;
  e->schedCount[which] = k + 1;
  return 0;
}

// The depot-order item: a letter of text 21704, after letter 1 or 2 ":" and a depot reference.
int ReadDepotOrder(Parser* p, Entry* e) {
  // Letter 0 of text 21704 takes no depot. Letters 1 and 2 may be followed by ":" and a reference.
  // The letter maps through kStateValues to 0, 1 or 3, and bit 4 is added once a depot id above 0
  // is found.
  const ItemMessages& m = kMsg[POS_DEPOT];
  Blanks(p);
  int k = LetterIndex(LANG_ID(21704), p->text[p->i]);
  if (!p->text[p->i] || k < 0 || k > 2) return Fail(p, m.code, m.bad, m.badText);
  p->i++;
  e->value[POS_DEPOT] = kStateValues[k];
  Blanks(p);
  if (k > 0 && p->text[p->i] == u':') {
    p->i++;
    char16_t ref[40];
    TakeReference(p, ref, 40);
    int s = 0;
    // A silent attempt comes first. In strict mode a failure repeats the call with messages so the
    // user sees why. In lenient mode a failed reference is ignored and the item is kept without a
    // depot.
    int id = ResolveDepotReference(ref, DEPREF_SILENT, 745, 749, 748, 747, 746, &s);
    if (id < 0 && !p->lenient) id = ResolveDepotReference(ref, 0, 745, 749, 748, 747, 746, &s);
    if (id < 0 && !p->lenient) return m.code;
    // An empty reference resolves to 0 and so leaves bit 4 clear.
    if (id > 0) {
      e->value[POS_DEPOT] |= 4;
      e->depotId = (uint32_t)id;
      e->depotSlot = (uint32_t)s;
    }
  }
  return 0;
}

// Gates items by condition kind. Unlisted kinds allow only windows, numbers and target.
int ItemAllowed(int kind, int pos) {
  switch (kind) {
    case COND_KIND_TIMES: return pos == POS_WINDOWS || pos == POS_NUMBERS;
    case COND_KIND_ACTIONS: return pos != POS_STATE && pos != POS_DEPOT;
    case COND_KIND_ALL: return 1;
    default: return pos == POS_WINDOWS || pos == POS_NUMBERS || pos == POS_TARGET;
  }
}

// One item after "(" or ",": 0, or the code of its fault. *drop is set for the faults that
// lenient mode answers by dropping the entry.
int ReadItem(Parser* p, Entry* e, int* drop) {
  Blanks(p);
  int at = p->i;
  char16_t letter = p->text[p->i];
  // A 0 unit is never looked up, so an empty letter stays unknown.
  int pos = letter ? LetterIndex(LANG_ID(21700), letter) : -1;
  if (pos >= ITEM_COUNT) pos = -1;
  // The letter is consumed even when unknown, so a missing '=' is reported before an unknown
  // letter.
  if (letter) p->i++;
  uint32_t digit = 1;
  // Only schedule items take a digit 0..6, which defaults to 1 when none is typed.
  if ((pos == POS_SCHED_B || pos == POS_SCHED_A) && p->text[p->i] >= u'0' && p->text[p->i] <= u'6')
    digit = (uint32_t)(p->text[p->i++] - u'0');
  Blanks(p);
  if (p->text[p->i] != u'=') return Fail(p, -12, 799, LANG_ID(21066));
  p->i++;
  // An unknown letter is reported with the text from the letter on.
  if (pos < 0) return FailFrom(p, -1, 849, at);
  const ItemMessages& m = kMsg[pos];
  int sched = pos == POS_SCHED_B ? 0 : pos == POS_SCHED_A ? 1 : -1;
  if (sched >= 0) {
    uint32_t used = e->schedDigits[sched];
    // Each digit may appear once per list, and digit 0 cannot be combined with any other.
    // "B0=...,B2=..." fails on the second item with message 842.
    if (used & (1u << digit)) return Fail(p, m.code, m.dup, m.dupText);
    if (digit == 0 ? used != 0 : (used & 1) != 0) return Fail(p, m.code, 842, LANG_ID(21011));
  } else if (e->mask & kItemBit[pos]) {
    return Fail(p, m.code, m.dup, m.dupText);
  }
  // State and depot order cannot both be given in one entry.
  if ((pos == POS_STATE && (e->mask & LREF_DEPOT_ORDER)) ||
      (pos == POS_DEPOT && (e->mask & LREF_STATE)))
    return Fail(p, m.code, m.dup, m.dupText);
  if (!ItemAllowed(p->kind, pos)) return Fail(p, m.code, m.kind, m.kindText);
  Blanks(p);
  const char16_t* s = p->text + p->i;
  uint32_t v = 0;
  int n;
  switch (pos) {
    case POS_WINDOWS: {
      int r = ReadWindows(p, e);
      if (r) return r;
      break;
    }
    case POS_NUMBERS: {
      int r = ReadNumbers(p, e);
      if (r) return r;
      break;
    }
    case POS_TARGET: {
      int id = 0;
      n = ParseLineName(s, &id);
      // Target faults set *drop, so lenient mode drops the whole entry rather than keeping it
      // without its target.
      if (n <= 0 || id == 0) {
        *drop = 1;
        return Fail(p, m.code, m.bad, m.badText);
      }
      if (id == 65535) {
        *drop = 1;
        return Fail(p, m.code, m.bad, m.badText);
      }
      // A target that is one of the entry's own lines is refused with message 848.
      for (int k = 0; k < e->lineCount; k++)
        if (e->lines[k] == (uint32_t)id) {
          *drop = 1;
          return Fail(p, m.code, 848, LANG_ID(21015));
        }
      p->i += n;
      v = (uint32_t)id;
      break;
    }
    // "lo-hi", both 1..960 and hi >= lo, is packed as hi << 16 | lo. "5-30" gives 0x1E0005.
    case POS_WAIT: {
      uint32_t lo, hi;
      n = ReadTypedUnsigned(s, &lo);
      if (!n) return Fail(p, m.code, 804, LANG_ID(21050));
      p->i += n;
      Blanks(p);
      if (p->text[p->i] != u'-') return Fail(p, m.code, 804, LANG_ID(21050));
      p->i++;
      n = ReadTypedUnsigned(p->text + p->i, &hi);
      if (!n) return Fail(p, m.code, 804, LANG_ID(21050));
      p->i += n;
      if (lo < 1 || lo > 960 || hi < 1 || hi > 960) return Fail(p, m.code, 806, LANG_ID(21052));
      if (hi < lo) return Fail(p, m.code, 807, LANG_ID(21053));
      v = hi << 16 | lo;
      break;
    }
    case POS_CATEGORY:
    case POS_TYPE: {
      char16_t c = *s;
      // '*' stores 0. A 0 unit gives t = 0 and fails, so the position only moves past a real
      // character.
      if (c == u'*') {
        v = 0;
      } else {
        int t = !c ? 0 : pos == POS_TYPE ? TypeFromLetter(c) : CategoryFromLetter(c);
        if (t <= 0) return Fail(p, m.code, m.bad, m.badText);
        v = (uint32_t)t;
      }
      p->i++;
      break;
    }
    // A number 1..999, or the words MIN or MAX in any case, stored as 32767 and 32766.
    case POS_SUB: {
      n = ReadTypedUnsigned(s, &v);
      if (n) {
        if (v < 1 || v > 999) return Fail(p, m.code, m.bad, m.badText);
        p->i += n;
      } else {
        // The word is built only as far as the text goes, so no unit beyond its terminator is
        // read.
        char16_t w[4] = {CharToUpper(s[0]), s[0] ? CharToUpper(s[1]) : u'\0', 0, 0};
        if (w[0] && w[1]) w[2] = CharToUpper(s[2]);
        if (CompareStrings(w, u"MIN", 0) == 0)
          v = 32767;
        else if (CompareStrings(w, u"MAX", 0) == 0)
          v = 32766;
        else
          return Fail(p, m.code, m.bad, m.badText);
        p->i += 3;
      }
      break;
    }
    case POS_WAYS:
    case POS_STATE: {
      // Letter index 0..2 maps through kWayValues (1, 4, 2) or kStateValues (0, 1, 3).
      int k = *s ? LetterIndex(pos == POS_WAYS ? LANG_ID(21701) : LANG_ID(21703), *s) : -1;
      if (k < 0 || k > 2) return Fail(p, m.code, m.bad, m.badText);
      v = pos == POS_WAYS ? kWayValues[k] : kStateValues[k];
      p->i++;
      break;
    }
    case POS_ACCEL:
    case POS_BRAKE: {
      int32_t d;
      // The accepted values are 0 or 5..300, as returned by ParseDecimalWith with two decimals
      // allowed.
      if (!ReadDecimal(p, 2, &d) || (d != 0 && (d < 5 || d > 300)))
        return Fail(p, m.code, m.bad, m.badText);
      v = (uint32_t)d;
      break;
    }
    case POS_ATTR8:
    case POS_ATTR4:
      // A single character '0' or '1'.
      if (*s != u'0' && *s != u'1') return Fail(p, m.code, m.bad, m.badText);
      v = (uint32_t)(*s - u'0');
      p->i++;
      break;
    case POS_SPEED: {
      int32_t d;
      if (!ReadDecimal(p, 3, &d) || d < 1 || d > 600000) return Fail(p, m.code, m.bad, m.badText);
      v = (uint32_t)d;
      break;
    }
    case POS_VEHICLE: {
      int32_t d;
      if (!ReadSigned(p, &d)) return Fail(p, m.code, m.bad, m.badText);
      // A negative value is stored as its two's complement word. The formatter reads it back as
      // signed.
      v = (uint32_t)d;
      break;
    }
    case POS_BLOCKED: {
      int consumed = 0;
      // A lone number counts as minutes, so "90" gives 5400 seconds. Refused text
      // (DURATION_REFUSED) and anything above one day (86400) are bad values.
      int32_t d = ParseDuration(s, &consumed);
      if (consumed <= 0 || d < 0 || d > 86400) return Fail(p, m.code, m.bad, m.badText);
      p->i += consumed;
      v = (uint32_t)d;
      break;
    }
    case POS_SCHED_B:
    case POS_SCHED_A: {
      // Schedule faults set *drop. The digit is marked as used only after the entry was stored.
      int r = ReadTimeEntry(p, e, sched, digit);
      if (r) {
        *drop = 1;
        return r;
      }
      e->schedDigits[sched] |= 1u << digit;
      break;
    }
    case POS_DEPOT: {
      int r = ReadDepotOrder(p, e);
      if (r) return r;
      break;
    }
  }
  // The depot-order value was already stored by ReadDepotOrder, together with bit 4 and its depot
  // words.
  if (pos != POS_DEPOT) e->value[pos] = v;
  e->mask |= kItemBit[pos];
  return 0;
}

// Must count exactly the words WriteEntry writes: line count, lines, mask, then per item. Windows
// take 1 + 2n words, numbers 1 + n, a schedule list 1 + 4n, a depot order with reference 3, every
// other item 1. One line with target and wait gives 1+1+1+1+1 = 5.
int EntryWords(const Entry* e) {
  int n = 1 + e->lineCount + 1;
  if (e->mask & LREF_WINDOWS) n += 1 + 2 * e->windowCount;
  if (e->mask & LREF_RANGE) n += 1 + e->numberCount;
  // The loop starts at 2 because windows and numbers are the first two in kItemOrder and were
  // counted above.
  for (int k = 2; k < ITEM_COUNT; k++) {
    int pos = kItemOrder[k];
    if (!(e->mask & kItemBit[pos])) continue;
    if (pos == POS_SCHED_B || pos == POS_SCHED_A)
      n += 1 + 4 * e->schedCount[pos == POS_SCHED_B ? 0 : 1];
    else if (pos == POS_DEPOT && (e->value[POS_DEPOT] & 4))
      n += 3;
    else
      n += 1;
  }
  return n;
}

// w needs EntryWords(e) free words. Items follow in kItemOrder, which is also the order
// FormatConditionText reads.
void WriteEntry(const Entry* e, uint32_t* w) {
  *w++ = (uint32_t)e->lineCount;
  for (int k = 0; k < e->lineCount; k++) *w++ = e->lines[k];
  *w++ = e->mask;
  if (e->mask & LREF_WINDOWS) {
    *w++ = (uint32_t)e->windowCount;
    for (int k = 0; k < 2 * e->windowCount; k++) *w++ = e->windows[k];
  }
  if (e->mask & LREF_RANGE) {
    *w++ = (uint32_t)e->numberCount;
    for (int k = 0; k < e->numberCount; k++) *w++ = e->numbers[k];
  }
  for (int k = 2; k < ITEM_COUNT; k++) {
    int pos = kItemOrder[k];
    if (!(e->mask & kItemBit[pos])) continue;
    if (pos == POS_SCHED_B || pos == POS_SCHED_A) {
      int s = pos == POS_SCHED_B ? 0 : 1;
      *w++ = (uint32_t)e->schedCount[s];
      for (int j = 0; j < 4 * e->schedCount[s]; j++) *w++ = e->sched[s][j];
    } else {
      *w++ = e->value[pos];
      if (pos == POS_DEPOT && (e->value[POS_DEPOT] & 4)) {
        *w++ = e->depotId;
        *w++ = e->depotSlot;
      }
    }
  }
}

// Where the windows and the numbers of the entry at i lie (count word index, or -1).
void EntryLists(const uint32_t* r, int i, int* windows, int* numbers) {
  // r[i] is the line count, so the mask word follows the lines. Windows come before numbers
  // because of kItemOrder.
  int p = i + 1 + (int)r[i];
  uint32_t f = r[p++];
  *windows = *numbers = -1;
  if (f & LREF_WINDOWS) {
    *windows = p;
    p += 1 + 2 * (int)r[p];
  }
  if (f & LREF_RANGE) *numbers = p;
}

// The clash check over the whole record: 0 or -2/-3 (reported).
int CheckClashes(const uint32_t* r, int words) {
  // Compares every later entry with each entry and stops quietly at the first entry of length 0. A
  // line pair meets when both ids are equal or when the first entry's line is 0.
  for (int a = 0; a < words; a = LineRefNextEntryIn(r, words, a)) {
    if (LineRefEntryLength(r, words, a) == 0) return 0;
    int wa, na;
    EntryLists(r, a, &wa, &na);
    for (int b = LineRefNextEntryIn(r, words, a); b < words; b = LineRefNextEntryIn(r, words, b)) {
      if (LineRefEntryLength(r, words, b) == 0) return 0;
      int wb, nb;
      EntryLists(r, b, &wb, &nb);
      for (uint32_t x = 0; x < r[a]; x++)
        for (uint32_t y = 0; y < r[b]; y++) {
          uint32_t la = r[a + 1 + x], lb = r[b + 1 + y];
          if (lb != la && la != 0) continue;
          char16_t out[300];
          // An entry without windows and numbers covers all times, so any shared line clashes with
          // it.
          if ((wa < 0 && na < 0) || (wb < 0 && nb < 0)) {
            if (la != 0) {
              CopyString(out, GetLangText(LANG_ID(21017)));
              AppendString(out, u" ");
              AppendQuotedLine(out, la);
              ShowError(853, out);
            } else {
              CopyString(out, GetLangText(LANG_ID(21019)));
              AppendString(out, u" ");
              AppendQuotedLine(out, lb);
              ShowError(869, out);
            }
            return -2;
          }
          // A missing list counts as meeting. Two entries clash only when both their times and
          // their numbers meet.
          int timesMeet = wa < 0 || wb < 0 ||
                          TimeWindowListsOverlap(r + wa + 1, (int)r[wa], r + wb + 1, (int)r[wb]);
          int numbersMeet = na < 0 || nb < 0 ||
                            RangeListsOverlap(r + na + 1, (int)r[na], r + nb + 1, (int)r[nb]) != 0;
          if (timesMeet && numbersMeet) {
            CopyString(out, GetLangText(LANG_ID(21018)));
            AppendString(out, u" ");
            AppendQuotedLine(out, la);
            AppendString(out, u" + ");
            AppendQuotedLine(out, lb);
            ShowError(854, out);
            return -3;
          }
        }
    }
  }
  return 0;
}

// The line names of an entry: the count of names read (0 at the end of the text) or a negative
// code.
int ReadLines(Parser* p, Entry* e) {
  // Reads "+"-joined line names up to the item list or entry end. It returns the count, 0 only at
  // the end of the text with no name read, or a negative code.
  for (;;) {
    Blanks(p);
    int at = p->i;
    int id = 0;
    int n = ParseLineName(p->text + p->i, &id);
    if (n < 0) {
      // A negative length from ParseLineName is reported by ReportLineNameError in strict mode.
      if (!p->lenient) ReportLineNameError(n, p->text + p->i, 0);
      return -1;
    }
    if (n == 0) {
      // Text that starts with no name is an error unless the text is already at its end.
      if (!p->text[p->i] && e->lineCount == 0) return 0;
      return FailFrom(p, -1, 856, at);
    }
    p->i += n;
    // For the id 65535, lenient mode marks the entry dropped. Strict mode passes the typed name,
    // without blanks, to ReportLineNameError and goes on with the id it returns, or fails when
    // that id is not positive.
    if (id == 65535) {
      if (p->lenient) {
        e->dropped = 1;
      } else {
        char16_t name[LINE_NAME_CHARS + 2];
        int k = 0;
        for (int j = at; j < p->i && k <= LINE_NAME_CHARS; j++)
          if (p->text[j] != u' ') name[k++] = p->text[j];
        name[k] = 0;
        id = ReportLineNameError(0, name, 1);
        if (id <= 0) return -1;
      }
    }
    // At most LREF_MAX_IDS lines per entry.
    if (e->lineCount >= LREF_MAX_IDS) return Fail(p, -24, 759, LANG_ID(21086));
    // An id of 65535 is stored as 0.
    e->lines[e->lineCount++] = id == 65535 ? 0 : (uint32_t)id;
    Blanks(p);
    if (p->text[p->i] != u'+') return e->lineCount;
    p->i++;
  }
}

}  // namespace

// Returns the words written to out, a negative code, or 0 for null arguments. before counts the
// words already in base ahead of the new ones, and the COND_MAX_WORDS limit applies to before plus
// everything written.
int ParseConditionText(const char16_t* text, uint32_t* out, int kind, const uint32_t* base,
                       int before, int lenient) {
  if (!text || !out) return 0;
  if (before < 0 || before > COND_MAX_WORDS) return -5;
  Parser p = {text, 0, kind, lenient};
  int written = 0;
  // The entry is large and is kept per thread instead of on the stack. It is reset for each entry.
  static thread_local Entry e;
  for (;;) {
    Blanks(&p);
    while (p.text[p.i] == u',' || p.text[p.i] == u' ') p.i++;
    if (!p.text[p.i]) break;
    e = Entry{};
    int r = ReadLines(&p, &e);
    if (r < 0) return r;
    if (r == 0) break;
    // In strict mode, an entry of several lines may hold neither a 0 line nor the same line twice.
    if (!lenient && e.lineCount > 1) {
      for (int a = 0; a < e.lineCount; a++) {
        if (e.lines[a] == 0) return Fail(&p, -25, 760, LANG_ID(21087));
        for (int b = a + 1; b < e.lineCount; b++)
          if (e.lines[a] == e.lines[b]) {
            char16_t out2[200];
            CopyString(out2, GetLangText(LANG_ID(21088)));
            AppendString(out2, u": ");
            AppendQuotedLine(out2, e.lines[a]);
            ShowError(761, out2);
            return -25;
          }
      }
    }
    Blanks(&p);
    // The item list is optional. Without it the entry has mask 0.
    if (p.text[p.i] == u'(') {
      p.i++;
      for (;;) {
        int drop = 0;
        int code = ReadItem(&p, &e, &drop);
        if (code) {
          // A fault without *drop ends the parse even in lenient mode. With it, the rest of the
          // item is skipped and reading goes on.
          if (!lenient || !drop) return code;
          e.dropped = 1;
          SkipItem(&p);
        }
        Blanks(&p);
        if (p.text[p.i] == u',') {
          p.i++;
          continue;
        }
        if (p.text[p.i] == u')') {
          p.i++;
          break;
        }
        return FailFrom(&p, -1, 856, p.i);
      }
    }
    Blanks(&p);
    // An entry must be followed by ',' or the end of the text.
    if (p.text[p.i] && p.text[p.i] != u',') return FailFrom(&p, -1, 856, p.i);
    int timesOrNumbers = (e.mask & (LREF_WINDOWS | LREF_RANGE)) != 0;
    if (!lenient) {
      // Kind ALL needs at least one item besides windows and numbers.
      if (kind == COND_KIND_ALL && !(e.mask & ~(LREF_WINDOWS | LREF_RANGE)))
        return Fail(&p, -7, 852, LANG_ID(21037));
      int anyLine = 0;
      // anyLine is set when one of the lines is 0.
      for (int k = 0; k < e.lineCount; k++) anyLine |= e.lines[k] == 0;
      if ((kind == COND_KIND_TIMES || kind == COND_KIND_ACTIONS ||
           (kind == COND_KIND_ROUTE && !(e.mask & LREF_TARGET))) &&
          anyLine && !timesOrNumbers)
        return Fail(&p, -10, 868, LANG_ID(21030));
    }
    // A dropped entry is read completely but writes nothing.
    if (e.dropped) continue;
    int size = EntryWords(&e);
    if (before + written + size > COND_MAX_WORDS) return Fail(&p, -5, 851, LANG_ID(21016));
    WriteEntry(&e, out + written);
    written += size;
  }
  // Clash checks run only in strict mode. They read before + written words from base, so they
  // cover the new entries only when out lies at base + before.
  if (!lenient && written) {
    int r = CheckClashes(base ? base : out, (base ? before : 0) + written);
    if (r) return r;
  }
  return written;
}

// Lenient parse with no earlier words: no messages and no clash check.
int ParseConditions(const char16_t* text, int kind, uint32_t* out) {
  return ParseConditionText(text, out, kind, out, 0, 1);
}

// ---- formatting ------------------------------------------------------------------------------------
namespace {

// Appends whole pieces or nothing. Once a piece does not fit, cut stays set and every later Put is
// refused. One unit is always kept for the terminator: with capacity 10 and length 7, a 3-unit
// piece needs 11 and sets cut.
struct Builder {
  char16_t* out;
  int capacity, length, cut;
  int Put(const char16_t* piece) {
    if (cut) return 0;
    int n = StringLength(piece);
    if (length + n + 1 > capacity) {
      cut = 1;
      return 0;
    }
    CopyString(out + length, piece);
    length += n;
    return 1;
  }
};

// s must already end with a 0 unit. The digits go after it.
void AppendUnsigned(char16_t* s, uint32_t v) {
  int n = StringLength(s);
  n += FormatUnsignedDigits(s + n, v, 1);
  s[n] = 0;
}

void AppendChar(char16_t* s, char16_t c) {
  int n = StringLength(s);
  s[n] = c;
  s[n + 1] = 0;
}

// "<letter>=" of the item at position pos.
void ItemHead(char16_t* s, int pos) {
  // The item's letter is the one at its position in text 21700.
  s[0] = LetterAt(LANG_ID(21700), pos);
  s[1] = u'=';
  s[2] = 0;
}

// The low 24 bits hold hour, minute and second; the top byte holds the weekday mask.
int HasTimeOfDay(uint32_t v) { return (v & 0xFFFFFF) != 0; }

// The days-only form is used only when no bound has a time and none is every day. In it, a window
// from a single day to the next day, the shape a bare day list gets from ReadWindows, shows the
// start day alone. Every other window shows "from-to".
void FormatWindows(Builder* b, const uint32_t* w, int count) {
  int days = 1;
  for (int k = 0; k < 2 * count; k++) days &= !HasTimeOfDay(w[k]) && (w[k] >> 24) != 0x7F;
  for (int k = 0; k < count; k++) {
    char16_t piece[64], from[25], to[25];
    piece[0] = 0;
    if (k) CopyString(piece, u" +");
    uint32_t s = w[2 * k] >> 24, t = w[2 * k + 1] >> 24;
    if (days) {
      FormatDayTime(w[2 * k], from, 25, DAYTEXT_DAYS_ONLY);
      AppendString(piece, from);
      // alone is 1 when the end must be shown.
      int alone = !(CountBits(s) == 1 && t != NextDay(s));
      if (!alone) {
        FormatDayTime(w[2 * k + 1], to, 25, DAYTEXT_DAYS_ONLY);
        AppendString(piece, u"-");
        AppendString(piece, to);
      }
    } else {
      FormatDayTime(w[2 * k], from, 25, 0);
      FormatDayTime(w[2 * k + 1], to, 25, 0);
      AppendString(piece, from);
      AppendString(piece, u"-");
      AppendString(piece, to);
    }
    if (!b->Put(piece)) return;
  }
}

// The slot's low 15 bits are passed negated to FormatDepotName. An id above 0xFFFF or a failed
// lookup shows "?". Leading blanks of the name are dropped.
void AppendDepot(char16_t* s, uint32_t depot, uint32_t slot) {
  char16_t name[48];
  int sl = (int)(slot & 0x7FFF);
  if (depot > 0xFFFF || FormatDepotName((int)depot, -sl, name, nullptr) != 0) {
    CopyString(name, u"?");
  }
  const char16_t* n = name;
  while (*n == u' ') n++;
  AppendString(s, n);
}

}  // namespace

// Returns 0 when everything fit, 1 when the text was cut, or when an entry of length 0 stopped the
// output. The buffer keeps whatever fit before that.
int FormatConditionText(char16_t* buffer, int capacity, const uint32_t* r, int words) {
  if (!buffer || capacity < 1) return 1;
  buffer[0] = 0;
  Builder b = {buffer, capacity, 0, 0};
  int first = 1;
  for (int i = 0; i < words && !b.cut;) {
    int len = LineRefEntryLength(r, words, i);
    if (len == 0) return 1;  // a damaged entry and what follows are not shown
    if (!first && !b.Put(u", ")) break;
    first = 0;
    uint32_t c = r[i];
    for (uint32_t k = 0; k < c; k++) {
      char16_t piece[16];
      piece[0] = 0;
      if (k) CopyString(piece, u"+");
      char16_t name[16];
      GetLineName((int)r[i + 1 + k], name, 0);
      AppendString(piece, name);
      if (!b.Put(piece)) break;
    }
    int p = i + 1 + (int)c;
    uint32_t f = r[p++];
    // The parentheses are written only for an entry with items.
    if (f && !b.cut) {
      b.Put(u"(");
      // Where the items start, so the trailing ',' can later become ')'.
      int itemsAt = b.length;
      // Items come out in kItemOrder, each ending with ','. Windows, numbers and schedule lists
      // put their own pieces and skip the common tail.
      for (int o = 0; o < ITEM_COUNT && !b.cut; o++) {
        int pos = kItemOrder[o];
        if (!(f & kItemBit[pos])) continue;
        char16_t piece[128];
        ItemHead(piece, pos);
        switch (pos) {
          case POS_WINDOWS: {
            // p moves past the window words even when the head did not fit, so later items still
            // read their own words.
            uint32_t n = r[p++];
            if (b.Put(piece)) FormatWindows(&b, r + p, (int)n);
            p += 2 * (int)n;
            b.Put(u",");
            continue;
          }
          case POS_NUMBERS: {
            uint32_t n = r[p++];
            if (!b.Put(piece)) continue;
            for (uint32_t k = 0; k < n && !b.cut; k++) {
              char16_t num[16];
              num[0] = 0;
              // The 0xFFFFFFFF separator is not printed but gives the next number a '-'. The words
              // 5, 0xFFFFFFFF, 9, 12 become "5-9+12".
              if (r[p + k] == 0xFFFFFFFFu) continue;
              if (k) AppendChar(num, k >= 1 && r[p + k - 1] == 0xFFFFFFFFu ? u'-' : u'+');
              AppendUnsigned(num, r[p + k]);
              b.Put(num);
            }
            p += (int)n;
            b.Put(u",");
            continue;
          }
          case POS_TARGET: {
            char16_t name[16];
            GetLineName((int)r[p++], name, 0);
            AppendString(piece, name);
            break;
          }
          case POS_WAIT: {
            uint32_t v = r[p++];
            AppendUnsigned(piece, v & 0xFFFF);
            AppendChar(piece, u'-');
            AppendUnsigned(piece, v >> 16);
            break;
          }
          case POS_CATEGORY:
          case POS_TYPE: {
            uint32_t v = r[p++];
            // Values beyond the letter tables are shown with the letter for 11 or 4.
            AppendChar(piece, pos == POS_TYPE ? TypeLetter(v > 10 ? 11 : (int)v)
                                              : CategoryLetter(v > 3 ? 4 : (int)v));
            break;
          }
          case POS_SUB: {
            uint32_t v = r[p++];
            if (v == 32767)
              AppendString(piece, u"MIN");
            else if (v == 32766)
              AppendString(piece, u"MAX");
            else
              AppendUnsigned(piece, v);
            break;
          }
          case POS_WAYS:
          case POS_STATE: {
            uint32_t v = r[p++];
            const uint32_t* values = pos == POS_WAYS ? kWayValues : kStateValues;
            // The stored value is turned back into its letter index. Values outside the table show
            // '?'.
            int k = v == values[0] ? 0 : v == values[1] ? 1 : v == values[2] ? 2 : -1;
            AppendChar(piece, k < 0
                                  ? u'?'
                                  : LetterAt(pos == POS_WAYS ? LANG_ID(21701) : LANG_ID(21703), k));
            break;
          }
          case POS_ACCEL:
          case POS_BRAKE:
          case POS_SPEED: {
            char16_t d[24];
            FormatDecimalWith(d, r[p++], GetDecimalSeparator(), pos == POS_SPEED ? 3 : 2);
            AppendString(piece, d);
            break;
          }
          case POS_ATTR8:
          case POS_ATTR4: AppendUnsigned(piece, r[p++]); break;
          case POS_VEHICLE: {
            int32_t v = (int32_t)r[p++];
            if (v < 0) AppendChar(piece, u'-');
            // The magnitude comes from unsigned negation, so every negative value prints
            // correctly.
            AppendUnsigned(piece, v < 0 ? 0u - (uint32_t)v : (uint32_t)v);
            break;
          }
          case POS_BLOCKED: {
            char16_t d[16];
            FormatDuration(d, r[p++]);
            AppendString(piece, d);
            break;
          }
          case POS_SCHED_B:
          case POS_SCHED_A: {
            uint32_t n = r[p++];
            // Each entry becomes "<letter><digit>=<time or no-time letter>[:<depot>][marker],". p
            // steps four words per entry.
            for (uint32_t k = 0; k < n && !b.cut; k++, p += 4) {
              char16_t e[128];
              e[0] = LetterAt(LANG_ID(21700), pos);
              e[1] = 0;
              AppendUnsigned(e, r[p + 3]);
              AppendChar(e, u'=');
              if (((r[p] >> 16) & 0xFF) == 24) {
                AppendChar(e, LetterAt(LANG_ID(21702), 0));
              } else {
                char16_t t[25];
                FormatDayTime(r[p], t, 25, DAYTEXT_NO_SECONDS);
                AppendString(e, t);
              }
              if (r[p + 1]) {
                AppendChar(e, u':');
                AppendDepot(e, r[p + 1], r[p + 2]);
              }
              // The marker bit lives in the slot word, so it is shown even without a depot.
              if (r[p + 2] & DEPREF_MARKED) AppendChar(e, Marker());
              AppendChar(e, u',');
              b.Put(e);
            }
            continue;
          }
          case POS_DEPOT: {
            uint32_t v = r[p++];
            // Bit 4 only says that depot words follow. The rest maps back through 0, 1 and 3.
            uint32_t base = v & ~4u;
            int k = base == 0 ? 0 : base == 1 ? 1 : base == 3 ? 2 : -1;
            AppendChar(piece, k < 0 ? u'?' : LetterAt(LANG_ID(21704), k));
            if (v & 4) {
              // Both depot words are always stepped over, even when the id is 0 and nothing is
              // shown.
              if (r[p]) {
                AppendChar(piece, u':');
                AppendDepot(piece, r[p], r[p + 1]);
              }
              p += 2;
            }
            break;
          }
        }
        AppendChar(piece, u',');
        b.Put(piece);
      }
      // The trailing ',' of the last item becomes ')'. When no item got in, a ')' is put instead.
      if (!b.cut && b.length > itemsAt && buffer[b.length - 1] == u',')
        buffer[b.length - 1] = u')';
      else if (!b.cut)
        b.Put(u")");
    }
    i += len;
  }
  return b.cut ? 1 : 0;
}

// With report set, a cut or stopped output also shows info message 867.
int FormatConditions(char16_t* buffer, int capacity, const uint32_t* record, int words,
                     int report) {
  int r = FormatConditionText(buffer, capacity, record, words);
  if (r && report) ShowInfoText(867, LANG_ID(21023));
  return r;
}

// Formats into a per-thread buffer and writes it even when it was cut. Returns the first stream
// error, else the newline's result; 0 for no words.
int WriteConditionText(const uint32_t* record, int words) {
  if (words <= 0) return 0;
  static thread_local char16_t text[COND_WRITE_CAPACITY];
  FormatConditions(text, COND_WRITE_CAPACITY, record, words, 0);
  for (int i = 0; text[i]; i++) {
    int e = StreamWriteChar(text[i]);
    if (e) return e;
  }
  return StreamWriteNewline();
}

// ---- depot references --------------------------------------------------------------------------------
int ResolveDepotReference(const char16_t* text, int flags, int msgTooLong, int msgBadChar,
                          int msgEmpty, int msgUnknown, int msgSlot, int* slotOut) {
  // The copy gives OfferDepotList writable text, and the offer flag is cleared so a const text is
  // never handed to it.
  char16_t copy[48];  // room for the typed text the slot error quotes
  CopyStringLimited(copy, text ? text : u"", 48);
  return ResolveDepotReference(copy, flags & ~DEPREF_OFFER_LIST, msgTooLong, msgBadChar, msgEmpty,
                               msgUnknown, msgSlot, slotOut);
}

int ResolveDepotReference(char16_t* text, int flags, int msgTooLong, int msgBadChar, int msgEmpty,
                          int msgUnknown, int msgSlot, int* slotOut) {
  // Only the first 19 units are parsed. The name, the ":" slot and the marker are cut apart inside
  // this copy.
  char16_t copy[20];
  CopyStringLimited(copy, text ? text : u"", 20);
  char16_t marker = Marker();
  int i = 0;
  while (copy[i] == u' ') i++;
  char16_t* name = copy + i;
  int marked = 0, slotTyped = 0, slotError = 0;
  uint32_t slot = 0;
  while (copy[i] && copy[i] != u':' && copy[i] != marker) i++;
  if (copy[i] == marker && marker) {
    marked = 1;
    copy[i] = 0;
  } else if (copy[i] == u':') {
    copy[i++] = 0;
    while (copy[i] == u' ') i++;
    if (copy[i]) {
      uint32_t v = 0;
      int n = ReadTypedUnsigned(copy + i, &v);
      if (n) {
        slotTyped = v != 0;  // slot 0 stands for no slot: the depot's first one
        // Only 1..99 are valid slots. A larger number is remembered as a slot error and looked up
        // as slot 0.
        if (v != 0 && (v < 1 || v > 99))
          slotError = 1;
        else
          slot = v;
        i += n;
      }
      while (copy[i] == u' ') i++;
      // The marker may also follow the slot.
      if (copy[i] == marker && marker) marked = 1;
    }
  }
  // The marker counts only when the caller asks for it with DEPREF_MARKER.
  if (!(flags & DEPREF_MARKER)) marked = 0;
  // The name ends at its first blank.
  int nameLength = 0;
  while (name[nameLength] && name[nameLength] != u' ') nameLength++;
  name[nameLength] = 0;
  // The branches below read -1 as empty, -2 as a bad character, -3 as too long, 0 as unknown and a
  // positive value as the depot id.
  int id = FindDepotByName(name, slotError ? 0 : (int)slot);
  char16_t message[200];
  uint32_t number = 0;
  const uint32_t mark = marked ? (uint32_t)DEPREF_MARKED : 0u;
  if (!slotError) {
    // An empty name is not an error unless the caller says so. It returns 0, and *slotOut keeps
    // only the marker bit.
    if (id == -1 && !(flags & DEPREF_EMPTY_IS_ERROR)) {
      if (slotOut) *slotOut = (int)mark;
      return 0;
    }
    // An unknown name can be accepted as 0, keeping the typed slot and marker.
    if (id == 0 && (flags & DEPREF_ACCEPT_UNKNOWN)) {
      if (slotOut) *slotOut = (int)(slot | mark);
      return 0;
    }
    if (id > 0) {
      // A depot found without a typed slot gets its first slot, unless DEPREF_NO_DEFAULT_SLOT is
      // set.
      if (!slotTyped && !(flags & DEPREF_NO_DEFAULT_SLOT)) slot = (uint32_t)GetFirstDepotSlot(id);
      if (slotOut) *slotOut = (int)(slot | mark);
      return id;
    }
  }
  // Every failure returns -1. Silent callers get no message.
  if (flags & DEPREF_SILENT) return -1;
  char16_t shown[20];
  CopyStringLimited(shown, name, 18);
  // A slot error quotes up to 20 units of the caller's text, without its leading blanks.
  if (slotError) {
    number = (uint32_t)msgSlot;
    char16_t typed[21];
    const char16_t* t = text ? text : u"";
    while (*t == u' ') t++;
    CopyStringLimited(typed, t, 21);
    CopyString(message, GetLangText(LANG_ID(18007)));
    AppendString(message, u": \"");
    AppendString(message, typed);
    AppendString(message, u"...\"");
  } else if (id == -3) {
    number = (uint32_t)msgTooLong;
    CopyString(message, GetLangText(LANG_ID(18025)));
    AppendString(message, u": \"");
    AppendString(message, shown);
    AppendString(message, u"...\"");
  } else if (id == -2) {
    number = (uint32_t)msgBadChar;
    char16_t scanned[40], bad = 0;
    // ScanNameToken picks the character to quote. '?' is shown when it finds none.
    ScanNameToken(name, scanned, nullptr, &bad, 16);
    char16_t badText[2] = {bad ? bad : u'?', 0};
    CopyString(message, GetLangText(LANG_ID(18020)));
    AppendString(message, u" \"");
    AppendString(message, badText);
    AppendString(message, u"\": \"");
    AppendString(message, shown);
    AppendString(message, u"...\"");
  } else if (id == -1) {
    number = (uint32_t)msgEmpty;
    CopyString(message, GetLangText(LANG_ID(18018)));
  } else {
    number = (uint32_t)msgUnknown;
    CopyString(message, GetLangText(LANG_ID(18021)));
    AppendString(message, u" \"");
    char16_t n16[17];
    CopyStringLimited(n16, name, 17);
    AppendString(message, n16);
    if (slotTyped) {
      AppendChar(message, u':');
      AppendUnsigned(message, slot);
    }
    AppendString(message, u"\"");
  }
  // With the offer flag and a text, OfferDepotList shows the message instead of a plain error.
  if ((flags & DEPREF_OFFER_LIST) && text)
    OfferDepotList(number, message, text);
  else
    ShowError(number, message);
  return -1;
}
