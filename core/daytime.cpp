// Typed day-times: weekday names and lists and the parser of a time of day.
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"

// A name of kWordMax or more characters is never compared, because the copy in ParseWeekdayName
// needs room for its terminator.
constexpr int kWordMax = 64;  // characters of a weekday word kept for the comparison

static int IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
static int IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

static void ReportWord(uint32_t number, uint32_t textId, const char16_t* word, int wordLength) {
  ShowErrorQuoted(number, textId, word, wordLength);
}

static int IsNameEnd(char16_t c) {
  return c == 0 || c == u':' || c == u'-' || c == u'+' || c == u')' || c == u',' || c == u' ';
}

// Skips blanks, scans to the first end character, copies the name into a terminated buffer and
// compares it with texts LANG_ID(17020) + 1 .. + 7. For "  Mon+Tue", start is 2, i is 5, *length
// is 5 (the blanks included) and n is 3.
int ParseWeekdayName(const char16_t* text, int report, int* length) {
  int i = 0;
  while (IsBlank(text[i])) i++;
  int start = i;
  while (!IsNameEnd(text[i])) i++;
  if (length) *length = i;
  int n = i - start;
  // An empty name (n == 0) or a name too long for word skips the comparison and falls through to
  // the report and 0.
  if (n > 0 && n < kWordMax) {
    char16_t word[kWordMax];
    CopyMem(word, text + start, (size_t)n * sizeof(char16_t));
    word[n] = 0;
    for (int day = 1; day <= 7; day++)
      if (CompareStrings(word, GetLangText(LANG_ID(17020) + day),
                         CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS) == 0)
        return day;
  }
  if (report) ReportWord(819, LANG_ID(21083), text + start, n);
  return 0;
}

uint32_t ParseWeekdayList(const char16_t* text, int report, int* endIndex) {
  uint32_t mask = 0;
  int rangeFrom = 0;  // first day of an open range, 0 = none
  int i = 0;
  for (;;) {
    while (IsBlank(text[i])) i++;
    int length = 0;
    int day = ParseWeekdayName(text + i, report, &length);
    // ParseWeekdayName has already reported, so the list only gives up. A dangling "Mon-" ends
    // here too, because the empty name after "-" yields 0.
    if (!day) return 0;
    if (rangeFrom) {
      // Walks from the range's first day to its last, wrapping after day 7 to day 1. For
      // "Sat-Mon", rangeFrom 6 and day 1 set days 6, 7 and 1, giving mask 0x61. A range whose ends
      // are the same day sets only that day.
      for (int d = rangeFrom;; d = d == 7 ? 1 : d + 1) {
        mask |= 1u << (d - 1);
        if (d == day) break;
      }
      rangeFrom = 0;
    } else {
      mask |= 1u << (day - 1);
    }
    i += length;
    while (IsBlank(text[i])) i++;
    char16_t c = text[i];
    if (c == 0 || c == u':' || c == u',' || c == u')') {
      if (endIndex) *endIndex = i;
      return mask;
    }
    if (c == u'-') {
      rangeFrom = day;
    } else if (c != u'+') {
      // The report quotes everything from the unexpected character to the end of the text.
      if (report) ReportWord(875, LANG_ID(21084), text + i, StringLength(text + i));
      return 0;
    }
    i++;
  }
}

// One "%u" field at text[*pos]: blanks, then digits. 0 when there is no digit; a value beyond 32
// bits is kept as 0xFFFFFFFF (out of every range) instead of wrapping.
static int ScanField(const char16_t* text, int* pos, uint32_t* value) {
  int i = *pos;
  while (text[i] == u' ' || (text[i] >= 9 && text[i] <= 13)) i++;
  if (!IsDigit(text[i])) return 0;
  uint64_t v = 0;
  while (IsDigit(text[i])) {
    v = v * 10 + (uint64_t)(text[i] - u'0');
    // Pinning v at 2^32 keeps v * 10 far inside 64 bits however many digits follow.
    if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull + 1;
    i++;
  }
  *value = v > 0xFFFFFFFFull ? 0xFFFFFFFFu : (uint32_t)v;
  *pos = i;
  return 1;
}

// Returns the field code (1 hour, 2 minute, 3 second) so the caller can focus that field, after
// showing message number with text textId when report is set.
static uint32_t Fail(uint32_t code, uint32_t number, uint32_t textId, int report) {
  if (report) ShowErrorText(number, textId);
  return code;
}

static int IsValueEnd(char16_t c, char16_t marker) {
  return c == 0 || c == u',' || c == u'-' || c == u':' || c == u'+' || c == u')' ||
         (marker && c == marker);
}

uint32_t ParseTimeOfDay(const char16_t* text, const char16_t* minuteText,
                        const char16_t* secondText, uint32_t* result, int* endIndex, int report) {
  // mask stays 127 (every day) in the split form and when no weekday list is typed.
  uint32_t mask = 127, hour = 0, minute = 0, second = 0;
  int timeAt = 0;      // where the time (or the value after the list) starts in text
  int timeFields = 1;  // time fields read from text
  if (minuteText) {
    int pos = 0;
    if (!ScanField(text, &pos, &hour)) return Fail(1, 341, LANG_ID(8006), report);
    int mpos = 0;
    if (!ScanField(minuteText, &mpos, &minute)) return Fail(2, 343, LANG_ID(8006), report);
    int spos = 0;
    if (secondText && !ScanField(secondText, &spos, &second)) second = 0;
  } else {
    int i = 0;
    while (IsBlank(text[i])) i++;
    int readTime = 1;
    if (!IsDigit(text[i])) {
      int listEnd = 0;
      mask = ParseWeekdayList(text + i, report, &listEnd);
      // ParseWeekdayList has already reported, so only the code of the day/hour field is returned.
      if (!mask) return DAYTIME_BAD_HOUR;
      i += listEnd;
      while (IsBlank(text[i])) i++;
      if (text[i] == u':') {
        i++;
      } else {
        // timeFields 0 makes the endIndex scan below start at the end of the list without passing
        // any colon.
        readTime = 0;
        timeFields = 0;
      }
    }
    timeAt = i;
    if (readTime) {
      uint32_t v[3] = {0, 0, 0};
      int fields = 0, pos = i;
      // Reads up to three fields, each after a ':'; ScanField skips blanks, so "8: 30" reads as 8
      // and 30. "8" alone leaves fields at 1 and fails below.
      while (fields < 3) {
        if (fields > 0) {
          if (text[pos] != u':') break;
          pos++;
        }
        if (!ScanField(text, &pos, &v[fields])) break;
        fields++;
      }
      if (fields < 2) return Fail(1, 356, LANG_ID(18028), report);
      hour = v[0];
      minute = v[1];
      second = v[2];
      timeFields = fields;
    }
  }
  // The checks run hour, minute, second, so the first bad field is the one reported.
  if (hour > 24) return Fail(1, 342, LANG_ID(18012), report);
  if (minute > 59) return Fail(2, 344, LANG_ID(18011), report);
  if (second > 59) return Fail(3, 348, LANG_ID(18042), report);
  if (hour == 24) {
    if (minute > 0 || second >= 1) return Fail(2, 345, LANG_ID(18013), report);
    hour = 0;
    // Rotates the days one step within 7 bits, so each day moves to the next and day 7 becomes day
    // 1. Mask 0x41 (days 1 and 7) becomes (0x82 | 0x01) & 127 = 0x03 (days 1 and 2).
    if (mask != 127) mask = ((mask << 1) | (mask >> 6)) & 127;
  }
  *result = mask << 24 | hour << 16 | minute << 8 | second;
  // Scans from timeAt and steps past timeFields - 1 colons. For "Mon:8:30,x", timeAt is 4 and one
  // colon is passed, so the scan stops at the ',' and endIndex is 8.
  if (endIndex) {
    const char16_t* markerText = GetLangText(LANG_ID(19000));
    // The first character of text 19000 also ends the value; with no such text there is no marker.
    char16_t marker = markerText ? markerText[0] : 0;
    int pos = timeAt, colons = timeFields > 1 ? timeFields - 1 : 0;
    for (;;) {
      while (!IsValueEnd(text[pos], marker)) pos++;
      if (text[pos] == u':' && colons > 0) {
        colons--;
        pos++;
        continue;
      }
      break;
    }
    *endIndex = pos;
  }
  return DAYTIME_OK;
}

// ---- day-time texts ------------------------------------------------------------------------------
namespace {
// Appends s at *n within capacity (terminator included); 0, or 1 when it does not fit.
int Append(char16_t* out, int capacity, int* n, const char16_t* s) {
  int length = StringLength(s);
  // The text and its terminator must both fit; on failure out is left as it was.
  if (*n + length + 1 > capacity) return 1;
  CopyMem(out + *n, s, (size_t)length * sizeof(char16_t));
  *n += length;
  out[*n] = 0;
  return 0;
}

// The days of the mask by the names of texts firstText .. firstText + 6 (days 1..7).
int AppendDays(uint32_t mask, uint32_t firstText, char16_t* out, int capacity, int* n) {
  int written = 0;
  for (int day = 1; day <= 7; day++) {
    if (!(mask & (1u << (day - 1)))) continue;
    // Only the first and last day of each run are written. A single day counts as starting, and
    // runs never wrap from day 7 to day 1. Mask 0x1F gives "day1-day5", and mask 0x03 gives
    // "day1+day2".
    int starts = day == 1 || !(mask & (1u << (day - 2)));
    int ends = day == 7 || !(mask & (1u << day));
    if (starts) {
      if (written && Append(out, capacity, n, u"+")) return 1;
    } else if (ends) {
      int first = day;
      while (first > 1 && (mask & (1u << (first - 2)))) first--;
      if (Append(out, capacity, n, day - first >= 2 ? u"-" : u"+")) return 1;
    } else {
      continue;
    }
    if (Append(out, capacity, n, GetLangText(firstText + (uint32_t)day - 1))) return 1;
    written = 1;
  }
  return 0;
}

int Fits(int r, char16_t* out, int capacity) {
  // On failure out is emptied, so a cut-off text is never returned.
  if (r && capacity > 0) out[0] = 0;
  return r;
}
}  // namespace

int FormatWeekdayMask(uint32_t mask, char16_t* out, int capacity) {
  if (capacity < 2) return 1;
  out[0] = 0;
  // Bits above day 7 are ignored.
  mask &= 127;
  if (!mask) return 0;
  int n = 0;
  if (mask == 127)
    return Fits(Append(out, capacity, &n, GetLangText(LANG_ID(17008))), out, capacity);
  return Fits(AppendDays(mask, LANG_ID(17001), out, capacity, &n), out, capacity);
}

int FormatDayTime(uint32_t value, char16_t* out, int capacity, uint32_t options) {
  if (capacity < 1) return 1;
  out[0] = 0;
  int n = 0, r = 0;
  uint32_t mask = value >> 24;
  // Without DAYTEXT_ANY_DAY, an every-day value gets no day prefix at all.
  if (mask == 127) {
    if (options & DAYTEXT_ANY_DAY) {
      r = Append(out, capacity, &n, GetLangText(LANG_ID(17028)));
      if (!r) r = Append(out, capacity, &n, u":");
    }
  } else if (mask) {
    r = AppendDays(mask & 127, LANG_ID(17021), out, capacity, &n);
    if (!r && !(options & DAYTEXT_DAYS_ONLY)) r = Append(out, capacity, &n, u":");
  }
  if (!r && !(options & DAYTEXT_DAYS_ONLY)) {
    // Hour and minute bytes from files may exceed two digits: the real text is measured.
    uint32_t hour = (value >> 16) & 0xFF, minute = (value >> 8) & 0xFF, second = value & 0xFF;
    // Three-digit hour, minute and second bytes with two colons take at most 11 units, plus the
    // terminator.
    char16_t t[16];
    int k = FormatUnsignedDigits(t, hour, (options & DAYTEXT_TWO_DIGIT_HOUR) ? 2 : 1);
    t[k++] = u':';
    k += FormatUnsignedDigits(t + k, minute, 2);
    // A zero second is always left out. Value 0x01080500 writes day 1's name, then ":8:05".
    if (second && !(options & DAYTEXT_NO_SECONDS)) {
      t[k++] = u':';
      k += FormatUnsignedDigits(t + k, second, 2);
    }
    t[k] = 0;
    r = Append(out, capacity, &n, t);
  }
  return Fits(r, out, capacity);
}
