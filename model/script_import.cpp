// The drawing-script import: reading the lines, the keywords and their execution.
#include "model/script_import.h"
#include <cstdio>
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/stream.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "model/grid_section.h"
#include "model/textlabel.h"

// The hooks start zeroed, so until start-up fills them a track line or symbol counts as done
// without drawing anything, an info text is asked about as a memory fault, and any error stops the
// run.
ScriptImportHooks ScriptHooks = {};

static const char16_t* const kKeywords[SCRIPT_KEYWORDS + 1] = {
    u"???",     u"QNAFILEVERSION", u"END",          u"ORIGIN",  u"SETPOSABS",
    u"LINEABS", u"WIDTH",          u"SETPOSREL",    u"LINEREL", u"LINEMODE",
    u"TEXT",    u"INFOTEXT",       u"INFOTEXTFILE", u"SYMBOL"};

struct LineMode {
  char16_t name[3];
  int code;
};
// The codes run 1..25. Names are compared exactly, case included, so "t0" matches nothing.
static const LineMode kLineModes[] = {
    {u"T0", 1},  {u"T1", 2},  {u"T2", 3},  {u"T3", 4},  {u"R0", 5},  {u"R1", 6},  {u"R2", 7},
    {u"R3", 8},  {u"N0", 9},  {u"N1", 10}, {u"N2", 11}, {u"N3", 12}, {u"M0", 13}, {u"M1", 14},
    {u"M2", 15}, {u"M3", 16}, {u"P0", 17}, {u"W1", 18}, {u"DE", 19}, {u"W0", 20}, {u"B0", 21},
    {u"B1", 22}, {u"B2", 23}, {u"B3", 24}, {u"P1", 25}};

// The random symbols: letter, number, first code, count.
struct RandomSymbol {
  // The letter that follows SYMBOL, and the number written right after it.
  char16_t letter;
  int number;
  // The codes drawn from run from first to first + count - 1.
  uint32_t first, count;
};
// Each letter and number pair appears once. The search keeps the last match, so a repeated pair
// would hide the earlier one.
static const RandomSymbol kRandomSymbols[] = {
    {u'I', 0, 0xCB00, 110}, {u'N', 0, 0xC800, 144}, {u'R', 0, 0xD100, 102}, {u'R', 1, 0xD200, 90}};

const char16_t* GetScriptKeyword(int position) {
  return position >= 0 && position <= SCRIPT_KEYWORDS ? kKeywords[position] : kKeywords[0];
}

int ScriptLineModeCode(const char16_t* name) {
  // Only the first two characters are compared, so "T0x" selects the same code as "T0". A null,
  // empty or one-character name gives 0.
  if (!name || !name[0] || !name[1]) return 0;
  for (const LineMode& m : kLineModes)
    if (m.name[0] == name[0] && m.name[1] == name[1]) return m.code;
  return 0;
}

// ---- messages -------------------------------------------------------------------------------------

static int AppendLimited(char16_t* out, int used, int capacity, const char16_t* text) {
  // Once only the terminator's room is left the text is dropped, so a chain of appends stops
  // growing instead of writing past capacity. The result is the new used count.
  if (used >= capacity - 1) return used;
  return used + CopyStringLimited(out + used, text, capacity - used);
}

static int AppendNumber(char16_t* out, int used, int capacity, uint32_t value) {
  // Twelve units hold the ten digits of any 32-bit value and the terminator. The digit count
  // returned places the terminator.
  char16_t digits[12];
  digits[FormatUnsignedDigits(digits, value, 1)] = 0;
  return AppendLimited(out, used, capacity, digits);
}

// A fault text is copied first: the texts looked up after it may share its buffer.
constexpr int kFaultChars = 700;

void ShowScriptError(uint32_t lineNumber, int keyword, const char16_t* text) {
  char16_t fault[kFaultChars];
  CopyStringLimited(fault, text, kFaultChars);
  // 1200 units take the labels, the number, the keyword and the fault of up to 700 units. Anything
  // longer is cut by AppendLimited.
  constexpr int kCapacity = 1200;
  char16_t message[kCapacity];
  int n = AppendLimited(message, 0, kCapacity, GetLangText(LANG_ID(23101)));
  n = AppendLimited(message, n, kCapacity, u" ");
  n = AppendNumber(message, n, kCapacity, lineNumber);
  n = AppendLimited(message, n, kCapacity, u": ");
  n = AppendLimited(message, n, kCapacity, GetLangText(LANG_ID(23102)));
  n = AppendLimited(message, n, kCapacity, u" ");
  n = AppendLimited(message, n, kCapacity, GetScriptKeyword(keyword));
  n = AppendLimited(message, n, kCapacity, u": ");
  AppendLimited(message, n, kCapacity, fault);
  ShowError(700, message);
}

int AskScriptError(uint32_t lineNumber, int keyword, const char16_t* text, int* ignoreErrors) {
  // With errors ignored the call returns 0 at once, without building any text or showing a dialog.
  if (ignoreErrors && *ignoreErrors) return 0;
  char16_t fault[kFaultChars];
  CopyStringLimited(fault, text, kFaultChars);
  char16_t title[200], lineText[200], keywordText[200];
  int n = AppendLimited(title, 0, 200, GetLangText(LANG_ID(8000)));
  n = AppendLimited(title, n, 200, u" ");
  n = AppendLimited(title, n, 200, GetLangText(LANG_ID(8040)));
  AppendNumber(title, n, 200, 701);
  n = AppendLimited(lineText, 0, 200, GetLangText(LANG_ID(23101)));
  n = AppendLimited(lineText, n, 200, u" ");
  n = AppendNumber(lineText, n, 200, lineNumber);
  AppendLimited(lineText, n, 200, u":");
  n = AppendLimited(keywordText, 0, 200, GetLangText(LANG_ID(23102)));
  n = AppendLimited(keywordText, n, 200, u" ");
  AppendLimited(keywordText, n, 200, GetScriptKeyword(keyword));
  // A missing dialog hook answers 0, which is neither go-on answer, so the run stops.
  int answer = ScriptHooks.runErrorDialog
                   ? ScriptHooks.runErrorDialog(title, lineText, keywordText, fault)
                   : 0;
  if (answer == SCRIPT_ANSWER_GO_ON) return 0;
  if (answer == SCRIPT_ANSWER_IGNORE) {
    // The flag lives in the run, so every later Ask returns 0 without a dialog.
    if (ignoreErrors) *ignoreErrors = 1;
    return 0;
  }
  return 1;
}

// ---- reading lines ----------------------------------------------------------------------------------

static void PassControl(ScriptLineReader* r, uint32_t ch) {
  if (ch == 13 || (ch == 10 && r->previous != 13)) r->lineEnds++;
  r->previous = ch;
}

int ReadScriptLine(char16_t* line, ScriptLineReader* reader) {
  line[0] = 0;
  uint32_t ch = 0;
  for (;;) {
    int r = StreamReadChar(&ch);
    if (r) return r;
    // Control characters before the text, such as blank lines, are skipped. An end of file here
    // returns with line empty.
    if (ch >= 32) break;
    PassControl(reader, ch);
  }
  // The number is fixed at the first printable character, so messages name the line where the text
  // began.
  reader->lineNumber = reader->lineEnds + 1;
  int n = 0, quoted = 0, comment = 0, tooLong = 0;
  for (;;) {
    reader->previous = ch;
    // Inside a comment characters are consumed but not kept, and quotes no longer toggle.
    if (comment) {
    } else if (ch == u'"') {
      quoted ^= 1;
    } else if (ch == u';' && !quoted) {
      comment = 1;
    } else if (n < SCRIPT_LINE_CHARS) {
      line[n++] = (char16_t)ch;
    } else {
      // Characters past the limit are dropped, but reading goes on to the line's end so the next
      // call starts on a fresh line.
      tooLong = 1;
    }
    int r = StreamReadChar(&ch);
    // An end of file right after text still returns the line; the end shows on the next call.
    if (r == STREAM_ERR_EOF) break;
    if (r) {
      line[n] = 0;
      return r;
    }
    if (ch < 32) {
      // The ending control character is counted here. The LF of a CR LF is then met by the next
      // call's skip loop with previous = 13, so it is not counted again.
      PassControl(reader, ch);
      break;
    }
  }
  line[n] = 0;
  return tooLong ? 3 : 0;
}

int FindScriptKeyword(const char16_t* line, int* argument) {
  int i = 0;
  while (line[i] == u' ') i++;
  int start = i;
  while (line[i] && line[i] != u' ') i++;
  int length = i - start;
  // The argument starts one past the single separating space, or at the terminator when the word
  // ends the line. Any further blanks belong to the argument.
  if (argument) *argument = line[i] ? i + 1 : i;
  for (int k = 1; k <= SCRIPT_KEYWORDS; k++) {
    const char16_t* kw = kKeywords[k];
    int j = 0;
    while (j < length && kw[j] && CharToUpper(line[start + j]) == kw[j]) j++;
    if (j == length && !kw[j]) return k;
  }
  return 0;
}

// ---- numbers ------------------------------------------------------------------------------------------
// Numbers are read as the runtime's scanner reads them ("%i", "%u", "%x": blanks skipped, a sign,
// the digits), but into 64 bits: a value beyond 32 bits stays beyond every range.

constexpr int64_t kNumberCap = (int64_t)1 << 40;

static int DigitValue(char16_t c) {
  int v = HexDigitValue(c);
  return v;
}

// kind 'i', 'u' or 'x'. 1 with the value and *p after it; 0 when no digit follows.
static int ScanNumber(const char16_t** p, char kind, int64_t* value) {
  const char16_t* s = *p;
  while (*s == u' ') s++;
  int negative = 0;
  if (*s == u'+' || *s == u'-') negative = *s++ == u'-';
  int base = kind == 'x' ? 16 : 10;
  // "0x" switches to hex only when a hex digit follows, and never for 'u'. For 'i' a lone leading
  // 0 means octal, so "010" reads 8. The sign comes before any prefix.
  if (kind != 'u' && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X') && DigitValue(s[2]) >= 0)
    s += 2, base = 16;
  else if (kind == 'i' && s[0] == u'0')
    base = 8;
  int64_t v = 0;
  int digits = 0;
  // d < base ends the number at a digit beyond the base, such as '8' in octal or 'A' in decimal.
  for (int d; (d = DigitValue(*s)) >= 0 && d < base; s++, digits++)
    if (v < kNumberCap) v = v * base + d;
  // Without a digit, *p and *value stay untouched.
  if (!digits) return 0;
  // The clamp makes every very long number read as 2^40, outside every range.
  if (v > kNumberCap) v = kNumberCap;
  *value = negative ? -v : v;
  *p = s;
  return 1;
}

// Up to count "%i" values separated by commas; the number read.
static int ScanList(const char16_t* text, int count, int64_t* values) {
  int n = 0;
  while (n < count) {
    if (!ScanNumber(&text, 'i', &values[n])) break;
    n++;
    // The comma must follow the number at once, though blanks after it are skipped. "10, 20" gives
    // 2 values, "10 ,20" gives 1, and text after the last value is ignored.
    if (n < count && *text++ != u',') break;
  }
  return n;
}

// ---- the interpreter --------------------------------------------------------------------------------

struct ScriptRun {
  // 0 until QNAFILEVERSION or the first other keyword sets it.
  int version;
  // The origin, in absolute grid coordinates.
  int64_t originX, originY, originLevel;
  int64_t x, y, level;  // relative to the origin
  // lineMode holds a code from kLineModes, and width ranges over 1..9.
  int lineMode, width;
  int ignoreErrors;
  ScriptLineReader reader;
  // The keyword of the line being run. Messages name it, and RunPosition and RunLine branch on it.
  int keyword;
};

static int Ask(ScriptRun* s, uint32_t textId) {
  return AskScriptError(s->reader.lineNumber, s->keyword, GetLangText(textId), &s->ignoreErrors);
}

// The fault text with ": " and the quoted word behind it.
static int AskQuoted(ScriptRun* s, int keyword, uint32_t textId, const char16_t* word) {
  char16_t text[kFaultChars];
  int n = AppendLimited(text, 0, kFaultChars, GetLangText(textId));
  n = AppendLimited(text, n, kFaultChars, u": \"");
  n = AppendLimited(text, n, kFaultChars, word);
  AppendLimited(text, n, kFaultChars, u"\"");
  return AskScriptError(s->reader.lineNumber, keyword, text, &s->ignoreErrors);
}

// 0 in range, else the text of the first value out of range.
static uint32_t PositionFault(int64_t x, int64_t y, int64_t level) {
  // The checks run in the order x, y, level, and the first failing one names the fault.
  if (x < 0 || x > GRID_MAX_XY) return LANG_ID(23008);
  if (y < 0 || y > GRID_MAX_XY) return LANG_ID(23009);
  if (level < GRID_LEVEL_BOTTOM || level > GRID_LEVEL_TOP) return LANG_ID(23029);
  return 0;
}

// ORIGIN, SETPOSABS and SETPOSREL: 0 done or asked and going on, 1 stop.
static int RunPosition(ScriptRun* s, const char16_t* arg) {
  int64_t v[3] = {0, 0, 0};
  // From the last version on, positions carry a level. Older versions give two values and v[2]
  // stays 0.
  const int count = s->version >= SCRIPT_VERSION_LAST ? 3 : 2;
  if (ScanList(arg, count, v) < count) return Ask(s, count == 3 ? LANG_ID(23028) : LANG_ID(23007));
  int64_t x = v[0], y = v[1], level = v[2];
  if (s->keyword == SCRIPT_KW_SETPOSABS || s->keyword == SCRIPT_KW_SETPOSREL) {
    // Example: with origin (100,50,0) and position (3,4), SETPOSREL 2,1 gives absolute (105,55)
    // and stores x = 5, y = 5.
    x += s->originX, y += s->originY, level += s->originLevel;
    if (s->keyword == SCRIPT_KW_SETPOSREL) x += s->x, y += s->y, level += s->level;
  }
  // A position out of range leaves the origin and the position unchanged.
  if (uint32_t fault = PositionFault(x, y, level)) return Ask(s, fault);
  if (s->keyword == SCRIPT_KW_ORIGIN) {
    s->originX = x, s->originY = y, s->originLevel = level;
    // A new origin puts the position on the origin itself.
    s->x = s->y = s->level = 0;
  } else {
    s->x = x - s->originX, s->y = y - s->originY, s->level = level - s->originLevel;
  }
  return 0;
}

static int RunLine(ScriptRun* s, const char16_t* arg) {
  int64_t v[2] = {0, 0};
  if (ScanList(arg, 2, v) < 2) return Ask(s, LANG_ID(23007));
  // The end is relative to the origin for LINEABS, and also to the current position for LINEREL.
  // The line keeps the current level.
  int64_t toX = s->originX + v[0], toY = s->originY + v[1];
  if (s->keyword == SCRIPT_KW_LINEREL) toX += s->x, toY += s->y;
  if (uint32_t fault = PositionFault(toX, toY, 0)) return Ask(s, fault);
  // The kind carries 0x8000, and a missing hook counts as drawn.
  int r = ScriptHooks.drawTrackLine
              ? ScriptHooks.drawTrackLine((int)(s->originX + s->x), (int)(s->originY + s->y),
                                          (int)toX, (int)toY, (int)(s->originLevel + s->level),
                                          s->width, s->lineMode | 0x8000)
              : 0;
  if (r == 1) return Ask(s, LANG_ID(23012));
  if (r == 2) return Ask(s, LANG_ID(23013));
  if (r) return Ask(s, LANG_ID(8005));
  // The position moves to the line's end only after a line is drawn. A refusal leaves it where it
  // was.
  s->x = toX - s->originX, s->y = toY - s->originY;
  return 0;
}

static int RunText(ScriptRun* s, const char16_t* arg) {
  const int length = StringLength(arg);
  if (!length) return Ask(s, LANG_ID(23017));
  // Each cell takes four characters, and the run is centred on the position. Example: "HELLO"
  // needs 2 cells, starting one column left of it.
  const int cells = (length + 3) / 4;
  int64_t x = s->originX + s->x - cells / 2;
  if (x < 0) x = 0;
  // The start is clamped so every cell lies within 0..GRID_MAX_XY.
  if (x + cells > GRID_MAX_XY + 1) x = GRID_MAX_XY + 1 - cells;
  const int y = (int)(s->originY + s->y), level = (int)(s->originLevel + s->level);
  for (int c = 0; c < cells; c++) {
    // The characters start as zero, so the unused places in the last cell stay 0.
    TextCellRecord cell = {{0, 0, 0, 0}, 0x80000001u, 0x80000001u};
    for (int i = 0; i < 4 && c * 4 + i < length; i++) cell.chars[i] = arg[c * 4 + i];
    // Only a memory failure is reported. After going on, the remaining cells are still tried.
    if (SetTextCell((int)x + c, y, level, &cell) == TEXTSET_MEMORY && Ask(s, LANG_ID(8005)))
      return 1;
  }
  return 0;
}

static int SetCurrentInfo(ScriptRun* s, const char16_t* text) {
  const int x = (int)(s->originX + s->x), y = (int)(s->originY + s->y);
  const int level = (int)(s->originLevel + s->level);
  // The capacity counts the terminator.
  const int capacity = StringLength(text) + 1;
  // A missing setInfoAt is treated as no memory, and the text is not set.
  if (!ScriptHooks.setInfoAt || ScriptHooks.setInfoAt(x, y, level, capacity))
    return Ask(s, LANG_ID(8005));
  if (ScriptHooks.setInfoText) ScriptHooks.setInfoText(x, y, level, text);
  return 0;
}

// The bytes of an info-text file as text (into text, SCRIPT_INFO_FILE_MAX + 1 units).
static void DecodeInfoBytes(const uint8_t* bytes, int size, char16_t* text) {
  // Read as UTF-16, a zero unit at an even offset ends the data; read narrow, a zero byte.
  int wide = 0;
  while (wide + 1 < size && (bytes[wide] || bytes[wide + 1])) wide += 2;
  // Only the bytes before the first zero unit are tested. A little-endian result gives encoding 1,
  // and a reversed result or an FE FF mark gives encoding 2, big-endian.
  int tests = WRAP_TEXT_UNICODE_MASK;
  int encoding = 0;
  if (WrapIsTextUnicode(bytes, wide, &tests)) {
    encoding = 1;
  } else {
    tests = WRAP_TEXT_REVERSE_MASK;
    if (WrapIsTextUnicode(bytes, wide, &tests) ||
        (wide >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF))
      encoding = 2;
  }
  int n = 0;
  if (encoding) {
    for (int i = 0; i + 1 < wide; i += 2)
      text[n++] = encoding == 1 ? (char16_t)(bytes[i] | bytes[i + 1] << 8)
                                : (char16_t)(bytes[i] << 8 | bytes[i + 1]);
    text[n] = 0;
  } else {
    // Narrow data is cut at its first zero byte and converted, within the text's capacity.
    char narrow[SCRIPT_INFO_FILE_MAX + 1];
    int bytesNarrow = 0;
    while (bytesNarrow < size && bytes[bytesNarrow]) bytesNarrow++;
    CopyMem(narrow, bytes, (size_t)bytesNarrow);
    narrow[bytesNarrow] = 0;
    MultiByteToWide(narrow, text, SCRIPT_INFO_FILE_MAX + 1);
  }
  // A leading byte-order unit in either order is removed by moving the text, its terminator
  // included, one unit left.
  if (text[0] == 0xFEFF || text[0] == 0xFFFE)
    MoveMem(text, text + 1, (size_t)StringLength(text) * 2);
}

static int RunInfoFile(ScriptRun* s, const char16_t* arg) {
  if (!arg[0]) return Ask(s, LANG_ID(23024));
  // The folder goes in front of a name that does not begin with a folder separator; the length is
  // measured before anything is joined.
  char16_t folder[STREAM_PATH_CHARS] = {0};
  // The folder is fetched only for relative names; otherwise it stays empty.
  if (arg[0] != u'\\' && arg[0] != u'/') GetKindFolder(FILE_KIND_SCRIPT, folder);
  const int folderLength = StringLength(folder), nameLength = StringLength(arg);
  char16_t path[STREAM_PATH_CHARS + 1];
  // path holds STREAM_PATH_CHARS units plus the terminator. The message buffer also fits the
  // argument, which the line buffer keeps within SCRIPT_LINE_CHARS.
  if (folderLength + nameLength >= STREAM_PATH_CHARS + 1) {
    char16_t shown[STREAM_PATH_CHARS + SCRIPT_LINE_CHARS + 1];
    CopyString(shown, folder);
    CopyString(shown + folderLength, arg);
    return AskQuoted(s, s->keyword, LANG_ID(23025), shown);
  }
  CopyString(path, folder);
  CopyString(path + folderLength, arg);
  FILE* f = WrapFopen(path, u"rb");
  if (!f) return AskQuoted(s, s->keyword, LANG_ID(23026), path);
  // Static buffers keep the 10000 bytes off the stack.
  static uint8_t bytes[SCRIPT_INFO_FILE_MAX];
  int size = (int)fread(bytes, 1, SCRIPT_INFO_FILE_MAX, f);
  uint8_t more;
  // Reading one extra byte tells a file of exactly the limit apart from a longer one.
  int beyond = size == SCRIPT_INFO_FILE_MAX && fread(&more, 1, 1, f) == 1;
  WrapFclose(f);
  if (beyond) {
    int ended = 0;
    // A longer file passes silently when two adjacent zero bytes fall within the part read.
    // Otherwise the user is asked, and going on uses the cut data.
    for (int i = 0; i + 1 < size && !ended; i++) ended = !bytes[i] && !bytes[i + 1];
    if (!ended && Ask(s, LANG_ID(23027))) return 1;
  }
  static char16_t text[SCRIPT_INFO_FILE_MAX + 1];
  DecodeInfoBytes(bytes, size, text);
  return SetCurrentInfo(s, text);
}

static int RunSymbol(ScriptRun* s, const char16_t* arg) {
  const char16_t letter = arg[0];
  // The number follows the letter directly, as in "R1" or "X1A2B". X reads hex, and the other
  // letters read decimal.
  const char16_t* p = letter ? arg + 1 : arg;
  int64_t number = 0;
  if (!ScanNumber(&p, letter == u'X' ? 'x' : 'u', &number)) return Ask(s, LANG_ID(23014));
  uint32_t code = 0;
  if (letter == u'D' || letter == u'X') {
    // D and X name a code directly, which must lie in 0..0xFFFF and be storable.
    if (number < 0 || number > 0xFFFF || !IsStorableGridCode((uint32_t)number))
      return Ask(s, LANG_ID(23030));
    code = (uint32_t)number;
  } else if (letter == u'I' || letter == u'N' || letter == u'R') {
    const RandomSymbol* found = nullptr;
    for (const RandomSymbol& r : kRandomSymbols)
      if (r.letter == letter && r.number == number) found = &r;
    if (!found)
      return Ask(s, letter == u'I'   ? LANG_ID(23021)
                    : letter == u'N' ? LANG_ID(23020)
                                     : LANG_ID(23022));
    // Example: "I0" gives 0xCB00 + rand % 110.
    code = found->first + (uint32_t)RuntimeRand() % found->count;
  } else {
    return Ask(s, LANG_ID(23018));
  }
  const int x = (int)(s->originX + s->x), y = (int)(s->originY + s->y);
  const int level = (int)(s->originLevel + s->level);
  // Only an empty cell takes a symbol. A missing placeSymbol hook counts as placed.
  if (GetCell(x, y, level) != CELL_EMPTY) return Ask(s, LANG_ID(23023));
  if (ScriptHooks.placeSymbol && !ScriptHooks.placeSymbol(x, y, level, 0, code))
    return Ask(s, LANG_ID(8005));
  return 0;
}

// One keyword's work: 0 go on, 1 stop (the user said so).
static int RunKeyword(ScriptRun* s, const char16_t* arg) {
  switch (s->keyword) {
    case SCRIPT_KW_VERSION: {
      // A second version line is asked about and changes nothing.
      if (s->version) return Ask(s, LANG_ID(23004));
      int64_t v = 0;
      const char16_t* p = arg;
      // The version is set before parsing, so a faulty version line still counts as given and the
      // run goes on with the last version's rules.
      s->version = SCRIPT_VERSION_LAST;
      if (!ScanNumber(&p, 'x', &v)) return Ask(s, LANG_ID(23005));
      if (v < SCRIPT_VERSION_FIRST || v > SCRIPT_VERSION_LAST) return Ask(s, LANG_ID(23006));
      s->version = (int)v;
      return 0;
    }
    case SCRIPT_KW_ORIGIN:
    case SCRIPT_KW_SETPOSABS:
    case SCRIPT_KW_SETPOSREL: return RunPosition(s, arg);
    case SCRIPT_KW_LINEABS:
    case SCRIPT_KW_LINEREL: return RunLine(s, arg);
    case SCRIPT_KW_WIDTH: {
      int64_t v = 0;
      const char16_t* p = arg;
      if (!ScanNumber(&p, 'u', &v)) return Ask(s, LANG_ID(23014));
      if (v < 1 || v > 9) return Ask(s, LANG_ID(23015));
      s->width = (int)v;
      return 0;
    }
    case SCRIPT_KW_LINEMODE: {
      int code = ScriptLineModeCode(arg);
      if (code) {
        s->lineMode = code;
        return 0;
      }
      // An unknown mode falls back to code 1 before the user is asked.
      s->lineMode = 1;
      return Ask(s, LANG_ID(23016));
    }
    case SCRIPT_KW_TEXT: return RunText(s, arg);
    case SCRIPT_KW_INFOTEXT:
      if (!arg[0]) return Ask(s, LANG_ID(23017));
      return SetCurrentInfo(s, arg);
    case SCRIPT_KW_INFOTEXTFILE: return RunInfoFile(s, arg);
    case SCRIPT_KW_SYMBOL: return RunSymbol(s, arg);
  }
  // SCRIPT_KW_NONE and SCRIPT_KW_END are handled by the caller and never reach the switch.
  return 0;
}

int ImportDrawingScript(const char16_t* name) {
  ScriptRun s = {};
  // Default line mode 2 ("T1") and width 1 hold until the script sets them.
  s.lineMode = 2;
  s.width = 1;
  int r = StreamOpenRead(name, STREAM_READ_NEED_MARK, FILE_KIND_SCRIPT);
  // A file refused under STREAM_READ_NEED_MARK is opened again without it, and only then is the
  // read encoding set.
  if (r == STREAM_ERR_BAD_FILE) {
    r = StreamOpenRead(name, 0, FILE_KIND_SCRIPT);
    if (!r) StreamSetReadEncoding(0, 0);
  }
  if (r) {
    ShowScriptError(0, SCRIPT_KW_NONE, GetLangText(LANG_ID(23000)));
    return SCRIPT_NO_FILE;
  }
  // The line buffer is static, keeping it off the stack.
  static char16_t line[SCRIPT_LINE_CHARS + 1];
  for (;;) {
    s.keyword = SCRIPT_KW_NONE;
    r = ReadScriptLine(line, &s.reader);
    if (r == STREAM_ERR_EOF) break;
    // A cut line is asked about. On going on, its kept part is still run.
    if (r == 3) {
      if (Ask(&s, LANG_ID(23002))) break;
    } else if (r) {
      // The stream has closed the file after its read error.
      ShowScriptError(s.reader.lineEnds + 1, SCRIPT_KW_END, GetLangText(LANG_ID(23001)));
      if (StreamIsOpen()) StreamCloseRead();
      return SCRIPT_DONE;
    }
    int argument = 0;
    s.keyword = FindScriptKeyword(line, &argument);
    if (s.keyword == SCRIPT_KW_NONE) {
      const char16_t* text = line + CountLeadingBlanks(line);
      // A line of blanks only is skipped silently, while any other unknown word is asked about.
      if (!text[0]) continue;
      if (AskQuoted(&s, SCRIPT_KW_NONE, LANG_ID(23010), text)) break;
      continue;
    }
    // A first keyword other than the version line sets the last version and asks once. On going
    // on, that keyword runs under the last version's rules.
    if (!s.version && s.keyword != SCRIPT_KW_VERSION) {
      s.version = SCRIPT_VERSION_LAST;
      if (Ask(&s, LANG_ID(23003))) break;
    }
    if (s.keyword == SCRIPT_KW_END) {
      // END closes the stream and returns before any later line is read.
      StreamCloseRead();
      return SCRIPT_DONE;
    }
    if (RunKeyword(&s, line + argument)) break;
  }
  // r is STREAM_ERR_EOF only when the loop ended at the file's end. A stop by the user leaves r at
  // 0 or 3 and ends in SCRIPT_DONE.
  if (r == STREAM_ERR_EOF) {
    ShowScriptError(s.reader.lineEnds + 1, SCRIPT_KW_NONE, GetLangText(LANG_ID(23000)));
    StreamCloseRead();
    return SCRIPT_NO_END;
  }
  StreamCloseRead();
  return SCRIPT_DONE;
}
