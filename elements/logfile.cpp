// The log file: its numbered name in the log folder, the header and closing lines, appending a
// line (UTF-16 or narrow), and the three writers of log lines (train moves, waits and releases,
// event-display entries).
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "app/titles.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/platform.h"
#include "core/regional.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/sim_clock.h"
#include "trains/train_records.h"

// The longest name, "quil_99.log", takes 11 units, so 16 leaves room for the terminator.
constexpr int LOG_NAME_CHARS = 16;      // "quil_NN.log" and the terminator
constexpr int LOG_LINE_CHARS = 1200;    // a composed line (names and messages included)
constexpr int LOG_ANSI_LIMIT = 360;     // narrow lines must be shorter
constexpr int LOG_DAYS_UNKNOWN = 1000;  // from here the day count prints as "???"

// A small printf for the log texts: %s (UTF-16 text), %c (a UTF-16 unit), %i and %u with an
// optional '+', '0' and width. Writes at most capacity units with the terminator.
static void FormatString(char16_t* out, int capacity, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = 0;
  // Units past capacity - 1 are dropped silently, so the terminator written at the end always
  // fits; capacity must be at least 1.
  auto put = [&](char16_t ch) {
    if (n < capacity - 1) out[n++] = ch;
  };
  for (const char16_t* f = format; *f; f++) {
    if (*f != u'%') {
      put(*f);
      continue;
    }
    f++;
    int plus = 0, zero = 0, width = 0;
    // Flags come before the width, and here width is still 0, so each '0' met sets zero padding;
    // "%02u" reads as the zero flag, then width 2.
    for (;; f++) {
      if (*f == u'+')
        plus = 1;
      else if (*f == u'0' && !width)
        zero = 1;
      else
        break;
    }
    while (*f >= u'0' && *f <= u'9') width = width * 10 + (*f++ - u'0');
    // A null text argument prints nothing rather than being read.
    if (*f == u's') {
      for (const char16_t* t = va_arg(args, const char16_t*); t && *t; t++) put(*t);
    } else if (*f == u'c') {
      put((char16_t)va_arg(args, int));
    } else if (*f == u'i' || *f == u'u') {
      // Zero padding is left to snprintf by passing it the width; without the '0' flag it gets
      // width 0, and the padding is the spaces added below. Example: "%4i" of 7 gives "7", then
      // three spaces before it, "   7"; "%02u" of 5 gives "05".
      char digits[24];
      if (*f == u'i')
        snprintf(digits, sizeof digits, plus ? "%+0*d" : "%0*d", zero ? width : 0,
                 va_arg(args, int));
      else
        snprintf(digits, sizeof digits, "%0*u", zero ? width : 0, va_arg(args, unsigned));
      int len = (int)strlen(digits);
      for (int i = len; i < width; i++) put(u' ');
      for (int i = 0; i < len; i++) put((char16_t)digits[i]);
    } else if (*f == u'%') {
      put(u'%');
    } else {
      // An unknown conversion, or a format ending right after '%', stops the output here, which
      // also keeps the pointer from stepping past the terminator.
      break;
    }
  }
  out[n] = 0;
  va_end(args);
}

// Takes a 64-bit value so that callers can subtract two ints without overflow.
static int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Nonzero while a log file is open; LogName is handed out only while it is set.
static int LogOpen = 0;
static char16_t LogName[LOG_NAME_CHARS];
// Day count at opening; the day column of every line counts from it.
static int32_t LogOpenedDays = 0;

int IsLogFileOpen() { return LogOpen; }
const char16_t* GetOpenLogFileName() { return LogOpen ? LogName : nullptr; }

// Every change of the open state goes through here, so the window titles are refreshed with it.
static void SetLogOpen(int open) {
  LogOpen = open;
  UpdateWindowTitles(0);
}

// "%s %s" of the text and the file name as an error with the message number.
static void ShowLogError(uint32_t number, int textId, const char16_t* name) {
  char16_t text[400];
  FormatString(text, 400, u"%s %s", GetLangText(textId), name);
  ShowError(number, text);
}

int MakeLogFileName(char16_t* name) {
  for (unsigned n = 0; n < 100; n++) {
    // For n = 7 this gives "quil_07", which the default extension turns into the log name of that
    // number.
    FormatString(name, LOG_NAME_CHARS, u"quil_%02u", n);
    AddDefaultExtension(name, u"log", LOG_NAME_CHARS);
    char16_t path[STREAM_PATH_CHARS];
    // A number whose path cannot be built is skipped, not taken as free.
    if (BuildKindPath(FILE_KIND_LOG, name, path)) continue;
    // Free only when no file of that name exists (one that cannot be read is still someone's).
    if (WrapAccess(path, 0) != 0) return 0;
  }
  return 1;
}

// An explicit narrow setting wins over UTF-16; with neither bit set, the form follows UnicodeFlag,
// narrow when it is 0.
static int UseAnsi() {
  uint32_t flags;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  if (flags & LOGSET_ANSI) return 1;
  if (flags & LOGSET_UTF16) return 0;
  return UnicodeFlag ? 0 : 1;
}

static int WriteAll(int fd, const void* bytes, unsigned count) {
  return WrapWrite(fd, bytes, count) == (int)count ? 0 : 1;
}

// The file is opened in append mode and closed again for each line, so no handle is kept between
// calls; each failure after the text is prepared shows its message and clears the open state.
int AppendLogLine(const char16_t* text) {
  int ansi = UseAnsi();
  // Two bytes per unit for the longest allowed line of 359 units, plus the terminator.
  static char narrow[LOG_ANSI_LIMIT * 2 + 2];
  unsigned bytes;
  const void* data;
  if (ansi) {
    int n = 0;
    while (text[n]) n++;
    if (n >= LOG_ANSI_LIMIT) return 1;  // dropped without a message
    // The returned length is taken to count the terminator, which is not written.
    bytes = (unsigned)WideToMultiByte(text, narrow, (int)sizeof narrow) - 1;
    data = narrow;
  } else {
    int n = 0;
    while (text[n]) n++;
    // UTF-16 units go out as raw bytes, two per unit, in memory order.
    bytes = (unsigned)n * 2;
    data = text;
  }
  char16_t path[STREAM_PATH_CHARS];
  // A path that cannot be built is handled like a failed open.
  int fd = BuildKindPath(FILE_KIND_LOG, LogName, path)
               ? -1
               : WrapOpen(path, WRAP_O_WRONLY | WRAP_O_APPEND | WRAP_O_BINARY, 0);
  if (fd < 0) {
    ShowLogError(684, LANG_ID(6004), LogName);
    SetLogOpen(0);
    return 1;
  }
  static const char kEndNarrow[2] = {'\r', '\n'};
  static const char16_t kEndWide[2] = {u'\r', u'\n'};
  // An empty text skips this write and yields only the line end.
  if (bytes && WriteAll(fd, data, bytes)) {
    WrapClose(fd);
    ShowLogError(685, LANG_ID(6002), LogName);
    SetLogOpen(0);
    return 1;
  }
  // The line end follows the text form: two narrow bytes, or two UTF-16 units making four bytes.
  if (ansi ? WriteAll(fd, kEndNarrow, 2) : WriteAll(fd, kEndWide, 4)) {
    WrapClose(fd);
    ShowLogError(686, LANG_ID(6002), LogName);
    SetLogOpen(0);
    return 1;
  }
  // A failed close is handled as a failure, like the writes.
  if (WrapClose(fd) != 0) {
    ShowLogError(687, LANG_ID(6005), LogName);
    SetLogOpen(0);
    return 1;
  }
  return 0;
}

// Today's date and the time of day of the computer's clock.
static void FormatNow(char16_t* date, char16_t* time) {
  WrapTime now;
  WrapGetLocalTime(&now);
  FormatShortDate(now.day, now.month, now.year, date);
  FormatTimeOfDay(now.hour, now.minute, now.second, time);
}

// The simulated clock comes from DocState, not from the computer clock.
static void FormatSimulatedTime(char16_t* out) {
  FormatTimeOfDay((unsigned)DocState.hour, (unsigned)DocState.minute, (unsigned)DocState.second,
                  out);
}

static const char16_t* Text(int id) { return GetLangText(id); }

// The network line of the header and of the closing lines.
static int AppendNetworkLine(char16_t c) {
  char16_t line[LOG_LINE_CHARS], sim[REGIONAL_TIME_BUF];
  FormatSimulatedTime(sim);
  const char16_t* network = GetNetworkName();
  FormatString(line, LOG_LINE_CHARS, u"%c%s %s %s %s", c, Text(LANG_ID(6124)),
               network ? network : u"", Text(LANG_ID(6125)), sim);
  return AppendLogLine(line);
}

// The header is written line by line and stops at the first line that fails; AppendLogLine has
// then already closed the log.
static int AppendHeader() {
  uint32_t flags;
  char16_t c;
  GetLogSettings(&flags, nullptr, &c, nullptr);
  char16_t line[LOG_LINE_CHARS], date[REGIONAL_DATE_BUF], time[REGIONAL_TIME_BUF];
  FormatString(line, LOG_LINE_CHARS, u"%c%s", c, Text(LANG_ID(6120)));
  if (AppendLogLine(line)) return 1;
#ifdef QUIL_VIEWER
  const int programText = LANG_ID(810);
#else
  const int programText = LANG_ID(800);
#endif
  FormatString(line, LOG_LINE_CHARS, u"%c%s %s (%s) %s", c, Text(LANG_ID(6121)), Text(programText),
               Text(LANG_ID(804)), Text(LANG_ID(805)));
  if (AppendLogLine(line)) return 1;
  FormatNow(date, time);
  FormatString(line, LOG_LINE_CHARS, u"%c%s %s %s %s", c, Text(LANG_ID(6122)), date, time,
               Text(LANG_ID(6123)));
  if (AppendLogLine(line)) return 1;
  if (AppendNetworkLine(c)) return 1;
  // The two yes/no words follow the point bit and the event bit of the settings.
  FormatString(line, LOG_LINE_CHARS, u"%c%s %s %s %s %s", c, Text(LANG_ID(6126)),
               Text(LANG_ID(6127)), Text(flags & LOGSET_POINTS ? LANG_ID(6129) : LANG_ID(6130)),
               Text(LANG_ID(6128)), Text(flags & LOGSET_EVENTS ? LANG_ID(6129) : LANG_ID(6130)));
  if (AppendLogLine(line)) return 1;
  FormatString(line, LOG_LINE_CHARS, u"%c%s", c, Text(LANG_ID(6131)));
  return AppendLogLine(line);
}

int OpenLogFile() {
  // An open log is closed first, so it gets its closing lines before a new name is chosen.
  if (LogOpen) CloseLogFile();
  char16_t name[LOG_NAME_CHARS];
  if (MakeLogFileName(name)) {
    ShowErrorText(680, LANG_ID(6000));
    return 1;
  }
  // Made afresh: an existing file of the name (made since the name was chosen) is never replaced.
  char16_t path[STREAM_PATH_CHARS];
  int fd = BuildKindPath(FILE_KIND_LOG, name, path)
               ? -1
               : WrapOpen(path, WRAP_O_WRONLY | WRAP_O_CREAT | WRAP_O_EXCL | WRAP_O_BINARY,
                          WRAP_S_IREAD | WRAP_S_IWRITE);
  // The handle serves only to create the file; the start of the file is then written through the
  // stream layer.
  if (fd >= 0) WrapClose(fd);
  uint32_t flags;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  // A narrow setting writes narrow text, a UTF-16 setting writes UTF-16 LE with the mark flag, and
  // with neither bit only the mark flag is given.
  int streamFlags = flags & LOGSET_ANSI    ? STREAM_WRITE_NARROW
                    : flags & LOGSET_UTF16 ? STREAM_WRITE_UTF16LE | STREAM_WRITE_MARK
                                           : STREAM_WRITE_MARK;
  if (fd < 0 || StreamOpenWrite(name, streamFlags, FILE_KIND_LOG) != 0) {
    ShowLogError(681, LANG_ID(6001), name);
    return 1;
  }
  int r = StreamCloseWrite();
  if (r) {
    // A result of 1 and any other nonzero result give different message numbers and texts.
    ShowLogError(r == 1 ? 682 : 683, r == 1 ? LANG_ID(6002) : LANG_ID(6003), name);
    return 1;
  }
  // The name becomes the open log's name only once the file exists and its start has been written.
  CopyMem(LogName, name, sizeof LogName);
  LogOpenedDays = GetElapsedDays();
  SetLogOpen(1);
  // The header's result is not checked here; a failed line closes the log, which the LogOpen test
  // then reports as 1.
  AppendHeader();
  return LogOpen ? 0 : 1;
}

void CloseLogFile() {
  if (!LogOpen) return;
  char16_t c;
  GetLogSettings(nullptr, nullptr, &c, nullptr);
  char16_t line[LOG_LINE_CHARS], date[REGIONAL_DATE_BUF], time[REGIONAL_TIME_BUF];
  FormatNow(date, time);
  FormatString(line, LOG_LINE_CHARS, u"%c%s %s %s %s", c, Text(LANG_ID(6132)), date, time,
               Text(LANG_ID(6123)));
  // The network line follows only when the closing line was written.
  if (!AppendLogLine(line)) AppendNetworkLine(c);
  // A failed append has already cleared the open state, so the titles are updated only once.
  if (LogOpen) SetLogOpen(0);
}

// ---- log lines ---------------------------------------------------------------------------------
static const char16_t kBlankTime[] = u"        ";

// Train fields of one log line; a zeroed value means no train.
struct LogTrain {
  uint32_t line, secondLine;
  int32_t number;
  int known;                 // 0: no train, the dashes stand for its fields
  const char16_t* lineName;  // without a train: the given line's name, null for the dashes
};

// One line: event text, days since the log was opened, the simulated time, the time field, the
// two line names, the number, the position and the place.
static int WriteLine(int eventText, const char16_t* timeField, const LogTrain& t, int x, int y,
                     int level, const char16_t* place) {
  char16_t sep;
  GetLogSettings(nullptr, &sep, nullptr, nullptr);
  char16_t days[8], sim[REGIONAL_TIME_BUF], line1[40], line2[40], number[16];
  int32_t elapsed = GetElapsedDays() - LogOpenedDays;
  if (elapsed >= 0 && elapsed < LOG_DAYS_UNKNOWN)
    FormatString(days, 8, u"%3u", (unsigned)elapsed);
  else
    FormatString(days, 8, u"???");
  FormatSimulatedTime(sim);
  // A known train prints both line names and its number right-aligned in four places; otherwise
  // dashes fill them, with an optional line name in the first column.
  if (t.known) {
    GetLineName((int)t.line, line1, 8);
    GetLineName((int)t.secondLine, line2, 8);
    FormatString(number, 16, u"%4i", t.number);
  } else {
    if (t.lineName)
      FormatString(line1, 40, u"%s", t.lineName);
    else
      FormatString(line1, 40, u"--------");
    FormatString(line2, 40, u"--------");
    FormatString(number, 16, u"----");
  }
  char16_t out[LOG_LINE_CHARS];
  // Fields are joined by the separator from the settings; x and y are right-aligned in five places
  // and the level always has a sign, so level 0 prints "+0".
  FormatString(out, LOG_LINE_CHARS, u"%s%c%s%c%s%c%s%c%s%c%s%c%s%c%5i%c%5i%c%+i%c%s",
               Text(eventText), sep, days, sep, sim, sep, timeField, sep, line1, sep, line2, sep,
               number, sep, x, sep, y, sep, level, sep, place);
  return AppendLogLine(out);
}

// The point at the cell that logs a move in the direction, when it is not switched off.
static const LogPoint* ActivePoint(int x, int y, int level, uint32_t direction) {
  const LogPoint* p = FindLogPointAt(x, y, level);
  // One shared bit between the mask and the move's direction code is enough.
  if (!p || (p->flags & LOGP_OFF) || !(p->directionMask & direction)) return nullptr;
  return p;
}

// The place of a marked train's pass: the switch, signal element or Dwx element at the cell; 0
// when the cell holds none of them.
static int PassPlace(int x, int y, int level, char16_t* place, int capacity) {
  // Switch, signal and Dwx are tried in that order, and the first match names the place.
  uint32_t code = GetCellResolved(x, y, level);
  if (ClassifySwitchSymbol(code, nullptr)) {
    FormatString(place, capacity, u"%s %i", Text(LANG_ID(6093)), (int)GetSwitchId(x, y, level));
    return 1;
  }
  if (ClassifySignalSymbol(code, nullptr)) {
    const SignalElement* e = FindSignalElementAt(x, y, level);
    FormatString(place, capacity, u"%s %s", Text(LANG_ID(6094)), e ? e->name : u"?");
    return 1;
  }
  if (IsDwxCode(code, nullptr)) {
    char16_t name[ELEMENT_NAME_CHARS];
    // When the lookup fails (nonzero), the name becomes "?", which with its terminator fits the
    // capacity of 2.
    if (DwxGetAt(x, y, level, name, nullptr, nullptr, nullptr)) FormatString(name, 2, u"?");
    FormatString(place, capacity, u"%s %s", Text(LANG_ID(6092)), name);
    return 1;
  }
  return 0;
}

int WriteLogEntry(int oldX, int oldY, int oldLevel, int newX, int newY, int newLevel, int dx,
                  int dy, uint32_t line, uint32_t secondLine, uint32_t number,
                  uint32_t trainFlags) {
  if (!LogOpen) return 0;
  uint32_t flags;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  // Nothing is logged when neither point logging nor marked-train logging is on.
  if (!(flags & (LOGSET_POINTS | LOGSET_MARKED))) return 0;
  LogTrain t = {line, secondLine, (int32_t)number, 1, nullptr};
  if (flags & LOGSET_POINTS) {
    // The leaving direction comes from the step between the two cells: old (5,3) to new (6,2)
    // gives DirectionCode(1,-1). The entering test below uses the given dx, dy instead.
    uint32_t moved = DirectionCode(Sign((int64_t)newX - oldX), Sign((int64_t)newY - oldY));
    const LogPoint* p = ActivePoint(oldX, oldY, oldLevel, moved);
    // The leaving line is written before the entering line; the first failed write returns its
    // code and skips the rest.
    if (p && (p->flags & LOGP_LEAVING)) {
      if (int r = WriteLine(LANG_ID(6050), kBlankTime, t, oldX, oldY, oldLevel, p->name)) return r;
    }
    p = ActivePoint(newX, newY, newLevel, DirectionCode(dx, dy));
    if (p && (p->flags & LOGP_ENTERING)) {
      if (int r = WriteLine(LANG_ID(6051), kBlankTime, t, newX, newY, newLevel, p->name)) return r;
    }
  }
  // A marked train's pass is written only at a switch, signal or Dwx cell; elsewhere the result is
  // 0.
  if ((flags & LOGSET_MARKED) && (trainFlags & TRAIN_HEAD_MARK)) {
    char16_t place[ELEMENT_NAME_CHARS + 40];
    if (PassPlace(newX, newY, newLevel, place, ELEMENT_NAME_CHARS + 40))
      return WriteLine(LANG_ID(6080), kBlankTime, t, newX, newY, newLevel, place);
  }
  return 0;
}

int LogTrainEvent(int x, int y, int level, int tpX, int tpY, int tpLevel, int dx, int dy, int kind,
                  int32_t timeValue, uint32_t line, uint32_t secondLine, uint32_t number,
                  uint32_t trainFlags) {
  // Only kinds 0 to 6 are logged; any other kind returns 0 without writing.
  if (!LogOpen || kind < 0 || kind > 6) return 0;
  uint32_t flags;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  if (!(flags & (LOGSET_POINTS | LOGSET_MARKED))) return 0;
  // Even kinds test the point's wait-start flag, odd kinds its wait-end flag.
  const int firstGroup = kind % 2 == 0;
  char16_t timeField[REGIONAL_TIME_BUF];
  // Kind 2 stamps the current simulated time. Kind 6 formats timeValue as seconds: 3725 gives
  // "01:02:05", and hours are not wrapped at 24. A value of -1, or any other kind, leaves the
  // field blank.
  if (kind == 2)
    FormatSimulatedTime(timeField);
  else if (kind == 6 && timeValue != -1)
    FormatString(timeField, REGIONAL_TIME_BUF, u"%02u:%02u:%02u", (unsigned)timeValue / 3600,
                 (unsigned)timeValue / 60 % 60, (unsigned)timeValue % 60);
  else
    FormatString(timeField, REGIONAL_TIME_BUF, u"%s", kBlankTime);
  LogTrain t = {line, secondLine, (int32_t)number, 1, nullptr};
  if (flags & LOGSET_POINTS) {
    const LogPoint* p = ActivePoint(x, y, level, DirectionCode(dx, dy));
    if (p && (p->flags & (firstGroup ? LOGP_WAIT_START : LOGP_WAIT_END))) {
      // Indexed by kind; kinds 4 and 6 share one text.
      static const int kText[7] = {LANG_ID(6052), LANG_ID(6053), LANG_ID(6055), LANG_ID(6056),
                                   LANG_ID(6057), LANG_ID(6058), LANG_ID(6057)};
      if (int r = WriteLine(kText[kind], timeField, t, x, y, level, p->name)) return r;
    }
  }
  if ((flags & LOGSET_MARKED) && (trainFlags & TRAIN_HEAD_MARK)) {
    char16_t place[ELEMENT_NAME_CHARS + 40];
    // Kinds 0 and 1 use a fixed place text; later kinds name the element at tpX, tpY, tpLevel, or
    // "?" when its lookup fails.
    if (kind <= 1) {
      FormatString(place, ELEMENT_NAME_CHARS + 40, u"%s", Text(LANG_ID(6090)));
    } else {
      char16_t name[ELEMENT_NAME_CHARS];
      if (GetTpInfoAt(tpX, tpY, tpLevel, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, nullptr))
        FormatString(name, 2, u"?");
      FormatString(place, ELEMENT_NAME_CHARS + 40, u"%s %s", Text(LANG_ID(6091)), name);
    }
    // The same even/odd test picks one of two texts for the marked train's line.
    return WriteLine(firstGroup ? LANG_ID(6081) : LANG_ID(6082), timeField, t, x, y, level, place);
  }
  return 0;
}

void LogDisplayEvent(int x, int y, int level, const char16_t* timeText, const char16_t* message,
                     int line, TrainRecord* train) {
  if (!LogOpen) return;
  uint32_t flags;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  if (!(flags & LOGSET_EVENTS)) return;
  // Zeroed, so known is 0 and dashes stand for the train fields unless a line name is set below.
  LogTrain t = {};
  char16_t lineName[40];
  if (train) {
    t = {train->line, train->secondLine, (int32_t)train->subNumber, 1, nullptr};
  } else if (line) {
    GetLineName(line, lineName, 8);
    t.lineName = lineName;
  }
  // A null or empty time text becomes the blank field, and a null message becomes an empty place;
  // the write result is not returned, so a failure only closes the log.
  WriteLine(LANG_ID(6054), timeText && timeText[0] ? timeText : kBlankTime, t, x, y, level,
            message ? message : u"");
}
