// Weekly schedule tables and depot lists as text.
#include "elements/schedule_text.h"
#include "app/startup.h"
#include "core/clipboard.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "elements/element_services.h"

namespace {

// Skips spaces and tabs only; the result may point at the terminator.
const char16_t* SkipBlanks(const char16_t* s) {
  while (*s == u' ' || *s == u'\t') s++;
  return s;
}

// The message of a schedule fault: the text formatted with the hour and a value or a word.
int Report(int code, uint32_t number, uint32_t textId, uint32_t hour, uint32_t value,
           const char16_t* word) {
  // The word is cut to 20 units and at its first comma, so only the first item of a list is shown.
  char16_t shown[21];
  CopyStringLimited(shown, word ? word : u"", 21);
  for (int i = 0; shown[i]; i++)
    if (shown[i] == u',') shown[i] = 0;
  uint32_t values[2] = {hour, value};
  const char16_t* texts[1] = {shown};
  char16_t out[400];
  // With a word, the text gets one number (the hour) and the word; without one, it gets two
  // numbers, the hour and the value.
  FormatTextWith(out, 400, GetLangText(textId), values, word ? 1 : 2, texts, word ? 1 : 0);
  ShowError(number, out);
  return code;
}

// The times of one row as pattern bytes (at most 2 per character); 0 or a code.
int ParseRow(const char16_t* text, uint32_t hour, uint8_t* bytes, int* count) {
  // Each minute is one byte below 0x80, followed by one byte 0x80 | second for each time with
  // seconds in that minute. "5, 5:30" gives 5, 0x80, 0x9E: the plain 5 gets its second-0 byte once
  // a later time shares its minute.
  int n = 0, lastSeconds = 0;
  // Starting at -1 lets the first time pass the rising check even at minute 0.
  int64_t prev = -1;  // minute * 60 + second of the previous time
  const char16_t* p = SkipBlanks(text);
  while (*p) {
    uint32_t m, s = 0;
    // k is the count of characters read; 0 means no number starts here, and the rest of the row
    // goes into the message.
    int k = ReadTypedUnsigned(p, &m);
    if (!k)
      return Report(SCHED_MINUTE_NOT_NUMBER, 864, LANG_FMT(21009, "%u%s"), hour, 0, SkipBlanks(p));
    if (m > 59) return Report(SCHED_BAD_MINUTE, 862, LANG_FMT(21007, "%u%u"), hour, m, nullptr);
    p = SkipBlanks(p + k);
    int hasSeconds = 0;
    if (*p == u':') {
      p++;
      k = ReadTypedUnsigned(p, &s);
      if (!k)
        return Report(SCHED_SECOND_NOT_NUMBER, 781, LANG_FMT(21009, "%u%s"), hour, 0,
                      SkipBlanks(p));
      if (s > 59) return Report(SCHED_BAD_SECOND, 780, LANG_FMT(21072, "%u%u"), hour, s, nullptr);
      p = SkipBlanks(p + k);
      hasSeconds = 1;
    }
    int64_t t = (int64_t)m * 60 + s;
    // Times must rise strictly, counted in seconds, so "10,5" and "5,5" both fail.
    if (t <= prev) return Report(SCHED_NOT_RISING, 863, LANG_FMT(21008, "%u%u"), hour, m, nullptr);
    // A time in the previous time's minute adds only a seconds byte to that minute's group.
    if (prev >= 0 && (uint32_t)(prev / 60) == m) {
      if (!lastSeconds) bytes[n++] = 0x80;  // the plain time before: second 0
      bytes[n++] = (uint8_t)(0x80 | s);
      lastSeconds = 1;
    } else {
      bytes[n++] = (uint8_t)m;
      if (hasSeconds) bytes[n++] = (uint8_t)(0x80 | s);
      lastSeconds = hasSeconds;
    }
    prev = t;
    if (*p == u',') {
      p = SkipBlanks(p + 1);
      continue;
    }
    // Anything other than a comma or the end after a time is reported with the text from there. A
    // trailing comma passes, because the loop then meets the terminator.
    if (*p) return Report(SCHED_MINUTE_NOT_NUMBER, 864, LANG_FMT(21009, "%u%s"), hour, 0, p);
  }
  *count = n;
  return 0;
}

void AppendUnsignedTo(char16_t* s, int* n, uint32_t v, int minDigits) {
  *n += FormatUnsignedDigits(s + *n, v, minDigits);
  s[*n] = 0;
}

}  // namespace

// The day pattern is byte 0 (127, replaced by the weekday bit in ParseScheduleText), then per hour
// block the hour, an optional range byte 0x80 + last hour, the time bytes and TP_HOUR_END, and
// finally TP_DAY_END and 0.
int ParseScheduleTable(const ScheduleRow* rows, int* row, uint8_t* out, size_t* length) {
  uint8_t times[2 * SCHED_ROW_CHARS];
  size_t pos = 1;
  out[0] = 127;
  // -2 keeps hour 0 from counting as the hour right after a previous block.
  int lastHour = -2;
  size_t blockAt = 0, timesAt = 0;
  int timesLength = 0, ranged = 0;
  int dummy;
  if (!row) row = &dummy;
  for (int r = 0; r < SCHED_ROWS; r++) {
    *row = r;
    // A row starting with * takes the row above and # the row two above; references chain until a
    // plain row, so row 5 "*" over row 4 "#" reads row 2. Whatever follows the sign is not read.
    int src = r;
    for (;;) {
      const char16_t* first = SkipBlanks(rows[src]);
      int back = *first == u'*' ? 1 : *first == u'#' ? 2 : 0;
      if (!back) break;
      src -= back;
      if (src < 0)
        return Report(SCHED_BAD_REFERENCE, 861, LANG_FMT(21006, "%u%s"), (uint32_t)r, 0,
                      SkipBlanks(rows[r]));
    }
    int n = 0;
    int code = ParseRow(rows[src], (uint32_t)r, times, &n);
    if (code) return code;
    // An empty row writes nothing, and because lastHour stays behind, the next non-empty row opens
    // a new block.
    if (n == 0) continue;
    // The same bytes in the hour right after the previous block extend that block into a range
    // instead of repeating them.
    if (lastHour == r - 1 && timesLength == n && CompareMem(out + timesAt, times, (size_t)n) == 0) {
      if (!ranged) {
        // The first extension shifts the block's times one byte right to make room for the range
        // byte: hours 6 and 7 with "0,30" turn 6, 0, 30, END into 6, 0x87, 0, 30, END.
        MoveMem(out + blockAt + 2, out + blockAt + 1, pos - blockAt - 1);
        pos++;
        timesAt++;
        ranged = 1;
      }
      // Later hours only raise the range byte; hour 8 makes it 0x88.
      out[blockAt + 1] = (uint8_t)(0x80 + r);
      lastHour = r;
      continue;
    }
    blockAt = pos;
    out[pos++] = (uint8_t)r;
    timesAt = pos;
    CopyMem(out + pos, times, (size_t)n);
    pos += (size_t)n;
    out[pos++] = TP_HOUR_END;
    timesLength = n;
    ranged = 0;
    lastHour = r;
  }
  out[pos++] = TP_DAY_END;
  out[pos++] = 0;
  if (length) *length = pos;
  return 0;
}

int ParseScheduleText(const ScheduleRow* rows, uint32_t mask, int* row, ScheduleWeek* week) {
  // Bits 0..6 stand for weekdays 1..7. Without any of them the week is left untouched and 0
  // returned.
  if (!(mask & 0x7F)) return 0;
  uint8_t* day = (uint8_t*)MemAlloc(TIMEPATTERN_DAY_BYTES);
  if (!day) return 1;
  size_t length = 0;
  int code = ParseScheduleTable(rows, row, day, &length);
  // The table is parsed once and the same bytes go into every chosen day. Only byte 0 differs, set
  // to the day's own bit; the bytes after length keep what the slot held.
  if (!code)
    for (int d = 0; d < 7; d++)
      if (mask & (1u << d)) {
        CopyMem((*week)[d], day, length);
        (*week)[d][0] = (uint8_t)(1u << d);
      }
  MemFree(day);
  return code;
}

int FormatScheduleDay(const ScheduleWeek* week, int weekday, uint32_t* mask, ScheduleRow* rows) {
  // Every row is cleared first. An invalid weekday therefore leaves 24 empty rows, returns 0 and
  // leaves *mask as it was.
  for (int r = 0; r < SCHED_ROWS; r++) rows[r][0] = 0;
  if (weekday < 1 || weekday > 7) return 0;
  const uint8_t* d = (*week)[weekday - 1];
  const int end = TIMEPATTERN_DAY_BYTES;
  int written = 0;
  int p = 1;
  // Every read is bounded by the slot size, so a pattern without TP_DAY_END still stops at the
  // slot's end.
  while (p < end && d[p] != TP_DAY_END) {
    int h = d[p++], h2 = h;
    // Right after the hour byte, a byte from 0x80 up to below TP_HOUR_END is the range's last
    // hour, not a second.
    if (p < end && d[p] >= 0x80 && d[p] < TP_HOUR_END) h2 = d[p++] - 0x80;
    int q = p;
    while (p < end && d[p] != TP_HOUR_END && d[p] != TP_DAY_END) p++;
    // Each hour of a range gets the same text; hours from 24 up are skipped.
    for (int hour = h; hour <= h2 && hour < SCHED_ROWS; hour++) {
      char16_t* s = rows[hour];
      int n = StringLength(s);
      for (int i = q; i < p; i++) {
        if (d[i] >= 0x80) continue;
        uint32_t m = d[i];
        // A minute with seconds bytes gives one "m:ss" per byte, so 5, 0x80, 0x9E give
        // "5:00,5:30".
        if (i + 1 < p && d[i + 1] >= 0x80) {
          for (int j = i + 1; j < p && d[j] >= 0x80; j++) {
            // The limits 393 and 396 leave room for the longest item, "59:59," or "59,", plus the
            // terminator in a row's 400 units.
            if (n >= 393) break;
            AppendUnsignedTo(s, &n, m, 1);
            s[n++] = u':';
            AppendUnsignedTo(s, &n, d[j] & 0x7Fu, 2);
            s[n++] = u',';
            s[n] = 0;
            written++;
          }
        } else if (n < 396) {
          AppendUnsignedTo(s, &n, m, 1);
          s[n++] = u',';
          s[n] = 0;
          written++;
        }
      }
      if (n > 0 && s[n - 1] == u',') s[n - 1] = 0;
    }
    if (p < end && d[p] == TP_HOUR_END) p++;
  }
  // The mask gets the weekday's bit and the bit of every other weekday for which
  // CompareTimePatterns returns at most 1.
  if (mask) {
    *mask = 1u << (weekday - 1);
    for (int o = 1; o <= 7; o++)
      if (o != weekday && CompareTimePatterns((*week)[o - 1], d) <= 1) *mask |= 1u << (o - 1);
  }
  return written;
}

// Parsing the rows first checks them and yields a pattern. Every time is then marked in a bit set
// of the day's 86400 seconds at its shifted second. Each row is rebuilt by scanning the seconds of
// its hour in order, so times come out sorted and two times landing on one second become one.
int ShiftScheduleTimes(ScheduleRow* rows, int32_t offset, int* row) {
  int dummy = 0;
  if (!row) row = &dummy;
  if (offset < -86400 || offset > 86400) return SHIFT_BAD_OFFSET;
  // 0 or a whole day moves nothing, so the rows stay as typed.
  if (offset == 0 || offset == 86400 || offset == -86400) return SHIFT_DONE;
  constexpr int kDay = 86400;
  uint8_t* day = (uint8_t*)MemAlloc(TIMEPATTERN_DAY_BYTES);
  uint8_t* seen = (uint8_t*)MemAlloc(kDay / 8);
  ScheduleRow* out = (ScheduleRow*)MemAlloc(sizeof(ScheduleRow) * SCHED_ROWS);
  int result = SHIFT_DONE;
  if (!day || !seen || !out) {
    result = SHIFT_NO_MEMORY;
  } else if (int code = ParseScheduleTable(rows, row, day, nullptr)) {
    // A parse failure returns the schedule code minus 9.
    result = code - 9;
  } else {
    // Every time of the day as a bit at its shifted second.
    for (int i = 0; i < kDay / 8; i++) seen[i] = 0;
    auto mark = [&](int hour, int minute, int second) {
      // The double modulo keeps negative sums inside the day: hour 0 minute 10 with offset -900
      // gives -300, then 86100, which is 23:55:00 in row 23.
      int t = ((hour * 3600 + minute * 60 + second + offset) % kDay + kDay) % kDay;
      seen[t >> 3] = (uint8_t)(seen[t >> 3] | 1u << (t & 7));
    };
    int p = 1;
    // The pattern was just built by ParseScheduleTable and ends with TP_DAY_END, so the walk needs
    // no bounds checks.
    while (day[p] != TP_DAY_END) {
      int h = day[p++], h2 = h;
      if (day[p] >= 0x80 && day[p] < TP_HOUR_END) h2 = day[p++] - 0x80;
      int q = p;
      while (day[p] != TP_HOUR_END) p++;
      for (int hour = h; hour <= h2; hour++)
        for (int i = q; i < p; i++) {
          if (day[i] >= 0x80) continue;
          if (i + 1 < p && day[i + 1] >= 0x80)
            for (int j = i + 1; j < p && day[j] >= 0x80; j++) mark(hour, day[i], day[j] & 0x7F);
          else
            mark(hour, day[i], 0);
        }
      p++;
    }
    for (int hour = 0; hour < SCHED_ROWS && result == SHIFT_DONE; hour++) {
      char16_t* s = out[hour];
      int n = 0;
      s[0] = 0;
      for (int t = hour * 3600; t < (hour + 1) * 3600; t++) {
        if (!(seen[t >> 3] & 1u << (t & 7))) continue;
        char16_t item[8];
        int k = 0;
        if (n) item[k++] = u',';
        // The minute is written unpadded, and the seconds only when not 0, with two digits: second
        // 86105 gives "55:05" and 86100 gives "55".
        k += FormatUnsignedDigits(item + k, (uint32_t)(t / 60 % 60), 1);
        if (t % 60) {
          item[k++] = u':';
          k += FormatUnsignedDigits(item + k, (uint32_t)(t % 60), 2);
        }
        // Each item, with the terminator, must fit the row's SCHED_ROW_CHARS units; the first row
        // that overflows sets *row and ends the loop.
        if (n + k > SCHED_ROW_CHARS - 1) {
          *row = hour;
          result = SHIFT_ROW_FULL;
          break;
        }
        CopyMem(s + n, item, (size_t)k * sizeof(char16_t));
        n += k;
        s[n] = 0;
      }
    }
    // The rows are replaced only when every rebuilt row fit.
    if (result == SHIFT_DONE) CopyMem(rows, out, sizeof(ScheduleRow) * SCHED_ROWS);
  }
  if (day) MemFree(day);
  if (seen) MemFree(seen);
  if (out) MemFree(out);
  return result;
}

int CopyScheduleToClipboard(const char16_t* first, const char16_t* second, const ScheduleWeek* week,
                            const char16_t* last) {
  ClearClipboard();
  int failed = 0;
  BeginClipboardLines();  // the 171 lines go to the clipboard at once
  failed |= AppendClipboardLine(first ? first : u"") != 0;
  failed |= AppendClipboardLine(second ? second : u"") != 0;
  // The 24 rows of 400 units live in static storage, one copy per thread, instead of on the stack,
  // and are reused for each weekday.
  static thread_local ScheduleRow rows[SCHED_ROWS];
  for (int d = 1; d <= 7; d++) {
    if (week)
      FormatScheduleDay(week, d, nullptr, rows);
    else
      for (int r = 0; r < SCHED_ROWS; r++) rows[r][0] = 0;
    for (int r = 0; r < SCHED_ROWS; r++) failed |= AppendClipboardLine(rows[r]) != 0;
  }
  // Without last, the final line is not appended and 170 lines are written.
  if (last) failed |= AppendClipboardLine(last) != 0;
  failed |= EndClipboardLines() != 0;
  return failed ? 1 : 0;
}

int PasteScheduleFromClipboard(char16_t* first, int firstCapacity, char16_t* second,
                               int secondCapacity, char16_t* last, int lastCapacity,
                               ScheduleWeek* week) {
  if (first && firstCapacity > 0) ReadClipboardLine(0, firstCapacity, first);
  if (second && secondCapacity > 0) ReadClipboardLine(1, secondCapacity, second);
  if (last && lastCapacity > 0) ReadClipboardLine(SCHED_CLIP_LINES - 1, lastCapacity, last);
  if (!week) return 0;
  // Every day parses before any changes.
  ScheduleWeek* parsed = (ScheduleWeek*)MemAlloc(sizeof(ScheduleWeek));
  ScheduleRow* rows = (ScheduleRow*)MemAlloc(sizeof(ScheduleRow) * SCHED_ROWS);
  int code = parsed && rows ? 0 : 1;
  for (int d = 1; d <= 7 && !code; d++) {
    for (int r = 0; r < SCHED_ROWS; r++)
      if (ReadClipboardLine((d - 1) * SCHED_ROWS + r + 2, SCHED_ROW_CHARS, rows[r]) >= 2)
        rows[r][0] = 0;
    int row = 0;
    // Each day fills only its own slot of parsed, with byte 0 its weekday bit; the loop stops at
    // the first day that fails.
    code = ParseScheduleText(rows, 1u << (d - 1), &row, parsed);
  }
  // The week is replaced only after all seven days parsed.
  if (!code) CopyMem(week, parsed, sizeof(ScheduleWeek));
  if (parsed) MemFree(parsed);
  if (rows) MemFree(rows);
  return code;
}

// The pattern is a run of days: each is its weekday-mask byte, its hour blocks and TP_DAY_END, and
// a mask byte of 0 ends the run. Each day writes a line of weekday names and then one line per
// block.
int FormatScheduleListing(const uint8_t* pattern) {
  const uint8_t* p = pattern;
  while (*p) {
    char16_t names[400];
    FormatWeekdayMask(*p++, names, 400);
    int e = StreamWriteText(names);
    if (!e) e = StreamWriteNewline();
    if (e) return e;
    int blocks = 0;
    while (*p != TP_DAY_END) {
      char16_t line[800];
      int n = 0;
      uint32_t h = *p++, h2 = h;
      int ranged = *p >= 0x80 && *p < TP_HOUR_END;
      if (ranged) h2 = *p++ - 0x80u;
      uint32_t values[2] = {h, h2};
      // The hour column has the same width with and without a range: " 6- 8: " against "    6: ".
      n = FormatTextWith(line, 800, ranged ? u"%2u-%2u: " : u"   %2u: ", values, ranged ? 2 : 1,
                         nullptr, 0);
      int firstTime = 1;
      while (*p != TP_HOUR_END) {
        uint32_t m = *p++;
        // Seconds bytes after a minute make one "mm:ss" item each; a plain minute runs the loop
        // once.
        int seconds = *p >= 0x80 && *p < TP_HOUR_END;
        do {
          // Past 780 units the line takes no more items. The bytes skipped below and every later
          // minute are dropped, so the line fits its 800 units.
          if (n > 780) break;
          if (!firstTime) line[n++] = u',';
          firstTime = 0;
          AppendUnsignedTo(line, &n, m, 2);
          if (seconds) {
            line[n++] = u':';
            AppendUnsignedTo(line, &n, *p++ & 0x7Fu, 2);
          }
        } while (seconds && *p >= 0x80 && *p < TP_HOUR_END);
        while (*p >= 0x80 && *p < TP_HOUR_END) p++;  // what the line could not hold
      }
      p++;
      line[n] = 0;
      e = StreamWriteText(line);
      if (!e) e = StreamWriteNewline();
      if (e) return e;
      blocks++;
    }
    p++;
    // A day without any block gets the line of text 21720.
    if (!blocks) {
      int e2 = StreamWriteText(GetLangText(LANG_ID(21720)));
      if (!e2) e2 = StreamWriteNewline();
      if (e2) return e2;
    }
  }
  return 0;
}

// ---- depot lists ---------------------------------------------------------------------------------
int ParsePairList(const char16_t* text, uint32_t* pairs) {
  if (!text) return 0;
  const char16_t* p = text;
  int words = 0;
  for (;;) {
    p = SkipBlanks(p);
    char16_t item[18];
    int n = 0;
    while (n < 17 && *p && *p != u',' && *p >= 33) item[n++] = *p++;
    item[n] = 0;
    int slot = 0, colon = -1;
    for (int i = 0; i < n && colon < 0; i++)
      if (item[i] == u':') colon = i;
    if (colon >= 0) {
      uint32_t v = 0;
      // "name:slot" takes the slot after the colon. A slot that is no number or is over 99 becomes
      // 100, and the item is dropped; without a colon the slot is 0.
      slot = ReadTypedUnsigned(item + colon + 1, &v) ? (v > 99 ? 100 : (int)v) : 100;
      item[colon] = 0;
    }
    if (n > 0 && slot < 100) {
      // Names that FindDepotByName does not resolve to an id of 1 or more are dropped without a
      // message.
      int id = FindDepotByName(item, slot);
      if (id >= 1) {
        if (words >= 2 * PAIR_LIST_MAX) return words;  // the first 300 pairs are kept
        pairs[words++] = (uint32_t)id;
        pairs[words++] = (uint32_t)slot;
      }
    }
    p = SkipBlanks(p);
    // Anything but a comma after an item ends the list.
    if (*p != u',') return words;
    p++;
  }
}

int FormatPairList(char16_t* buffer, int capacity, const uint32_t* pairs, int words) {
  if (!buffer || capacity < 1) return 1;
  buffer[0] = 0;
  int n = 0, cut = 0;
  for (int i = 0; i + 1 < words; i += 2) {
    // Stops with the cut flag once fewer than 21 units are left.
    if (n >= capacity - 21) {
      cut = 1;
      break;
    }
    char16_t name[48];
    // Pairs with an id or slot above 0xFFFF, or whose name cannot be formatted, are skipped
    // without counting as cut.
    if (pairs[i] > 0xFFFF || pairs[i + 1] > 0xFFFF ||
        FormatDepotName((int)pairs[i], -(int)pairs[i + 1], name, nullptr) != 0)
      continue;
    const char16_t* s = SkipBlanks(name);
    int len = StringLength(s);
    if (n + len + 2 > capacity) {
      cut = 1;
      break;
    }
    CopyString(buffer + n, s);
    n += len;
    buffer[n++] = u',';
    buffer[n] = 0;
  }
  if (n > 0 && buffer[n - 1] == u',') buffer[--n] = 0;
  return cut;
}

int WritePairListText(const uint32_t* pairs, int words) {
  // An empty list writes nothing, not even a newline.
  if (words < 1) return 0;
  static thread_local char16_t text[4002];
  // The text is written as far as it fit; the cut result is not used.
  FormatPairList(text, 4002, pairs, words);
  for (int i = 0; text[i]; i++) {
    int e = StreamWriteChar(text[i]);
    if (e) return e;
  }
  return StreamWriteNewline();
}

// ---- value-pair lists ------------------------------------------------------------------------------
static char16_t ValuePairChar() {
  const char16_t* t = GetLangText(LANG_ID(17180));
  // Text 17180 supplies the separator character; 's' is used when that text is missing or empty.
  return t && t[0] ? t[0] : u's';
}

int FormatValuePairList(char16_t* buffer, int capacity, const uint16_t* pairs, int count) {
  if (!buffer || capacity < 1) return 1;
  buffer[0] = 0;
  const char16_t c = ValuePairChar();
  int n = 0;
  for (int i = 0; i < count; i++) {
    char16_t item[24];
    // Each item reads "a<c>:b", such as "120s:5" with c 's'.
    int k = FormatUnsignedDigits(item, pairs[2 * i], 1);
    item[k++] = c;
    item[k++] = u':';
    k += FormatUnsignedDigits(item + k, pairs[2 * i + 1], 1);
    // The pair, its comma (or the terminator) must fit.
    if (n + k + 1 > capacity) {
      // A cut also removes the comma left after the previous pair.
      if (n > 0) buffer[n - 1] = 0;
      return 1;
    }
    CopyMem(buffer + n, item, (size_t)k * sizeof(char16_t));
    n += k;
    if (n + 1 < capacity) buffer[n++] = u',';
    buffer[n] = 0;
  }
  if (n > 0 && buffer[n - 1] == u',') buffer[n - 1] = 0;
  return 0;
}

int ParseValuePairList(const char16_t* text, uint16_t* pairs) {
  const char16_t c = ValuePairChar();
  const char16_t* p = text ? text : u"";
  int count = 0;
  for (;;) {
    p = SkipBlanks(p);
    if (!*p) return count;
    // A pair beyond VALUE_PAIR_MAX is an error, not silently dropped.
    if (count >= VALUE_PAIR_MAX) return ShowErrorText(350, LANG_ID(18033)), -1;
    uint32_t a = 0, b = 0;
    int k = ReadTypedUnsigned(p, &a);
    const char16_t* q = p + k;
    // A pair is a number, the character c with a colon directly after it, then a number. With c
    // 's', "120s:5" gives a 120 and b 5, while "120 s:5" fails.
    int ok = k > 0 && *q == c && q[1] == u':';
    int k2 = ok ? ReadTypedUnsigned(q + 2, &b) : 0;
    if (!ok || !k2) return ShowErrorText(351, LANG_ID(18034)), -1;
    if (a > 960) return ShowErrorText(352, LANG_ID(18035)), -1;
    if (b < 1 || b > 100) return ShowErrorText(353, LANG_ID(18036)), -1;
    // Each a may appear once; the message quotes text 18037 and the repeated "a<c>".
    for (int i = 0; i < count; i++)
      if (pairs[2 * i] == a) {
        char16_t shown[200];
        uint32_t values[1] = {a};
        const char16_t* texts[1] = {GetLangText(LANG_ID(18037))};
        char16_t tail[3] = {c, u'"', 0};
        FormatTextWith(shown, 190, u"%s: \"%u", values, 1, texts, 1);
        AppendString(shown, tail);
        ShowError(354, shown);
        return -1;
      }
    pairs[2 * count] = (uint16_t)a;
    pairs[2 * count + 1] = (uint16_t)b;
    count++;
    // Anything between b and the next comma is skipped, so "120s:5x" reads as 120s:5.
    p = q + 2 + k2;
    while (*p && *p != u',') p++;
    if (*p == u',') p++;
  }
}
