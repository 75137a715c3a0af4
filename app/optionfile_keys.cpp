// The option file's key table: one row per key with its writer, reader and default, each going
// through the setter and getter of the component that holds the setting. Keys whose owner is not
// part of the program yet keep their value here (parsed, checked and written back in its place).
#include "app/optionfile.h"
#include "app/optionfile_internal.h"
#include "app/search_cmds.h"
#include "app/cursor.h"
#include "app/editwnd.h"
#include "app/editwnd_layout.h"
#include "app/entry.h"
#include "app/filedialog.h"
#include "app/help.h"
#include "app/netcmd.h"
#include "app/recent.h"
#include "app/text_export.h"
#include "app/tick.h"
#include "core/misc.h"
#include "core/platform.h"
#include "core/settings_platform.h"
#include "core/sound.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "graphics/background.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile_options.h"
#include "model/picture_export.h"
#include "trains/event_display.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/construction_cmds.h"
#include "views/view_services.h"

// ---- values held here until their owners exist --------------------------------------------------
int SaveSettingsAtExit = 1;
// OptionKeysSetDefaults copies these same two names back, so a reset and a fresh start agree.
// ReadNames replaces each one only with a value of 1 to 512 characters, so an empty or longer
// value keeps the name already held.
char16_t LanguageFileName[SETTINGS_NAME_CHARS] = u"quil.lng";
char16_t SecondLanguageFileName[SETTINGS_NAME_CHARS] = u"quil.lnv";
// Filled by ReadRaster (both 1 when Gfx_Eig is absent) and by OptionKeysSetDefaults.
// QueryRasterCaps receives the two values by value, and WriteRaster writes these held values, so
// what the screen allows never changes what goes back into the file.
SettingsHeld Held;

// ---- text building --------------------------------------------------------------------------------
struct Txt {
  // One value being built for a single "key=value" line; TChar keeps at most 1199 characters plus
  // the terminator, so a longer value is cut short instead of running past the array.
  char16_t s[1200];
  int n;
};
// Must run before each new value: the writers reuse one Txt for several keys and call this between
// them, otherwise the second value would be appended to the first.
static void TBegin(Txt* t) {
  t->n = 0;
  t->s[0] = 0;
}
// The terminator is rewritten after every call, even when the character itself is dropped, so the
// text stays terminated at any length.
static void TChar(Txt* t, char16_t c) {
  if (t->n < (int)(sizeof t->s / sizeof t->s[0]) - 1) t->s[t->n++] = c;
  t->s[t->n] = 0;
}
// Goes through TChar digit by digit, so the length limit applies here too; twelve places hold the
// ten digits of the largest 32-bit value.
static void TUInt(Txt* t, uint32_t v) {
  char16_t d[12];
  int n = FormatUnsignedDigits(d, v, 1);
  for (int i = 0; i < n; i++) TChar(t, d[i]);
}
// The magnitude is taken in unsigned arithmetic: for -2147483648, 0u - 0x80000000 gives
// 2147483648, a value that has no int32 negation.
static void TInt(Txt* t, int32_t v) {
  if (v < 0) {
    TChar(t, u'-');
    TUInt(t, 0u - (uint32_t)v);
  } else {
    TUInt(t, (uint32_t)v);
  }
}
// Digits are collected lowest first, padded with '0' up to width, then emitted highest first: v =
// 0x5 with width 2 gives "05", v = 0x1A3 with width 1 gives "1A3". Digits are upper case, and
// eight places cover every 32-bit value.
static void THex(Txt* t, uint32_t v, int width) {
  char16_t d[8];
  int n = 0;
  do {
    d[n++] = u"0123456789ABCDEF"[v & 15];
    v >>= 4;
  } while (v && n < 8);
  while (n < width) d[n++] = u'0';
  while (n) TChar(t, d[--n]);
}

// ---- parsing --------------------------------------------------------------------------------------
// One decimal number from *p (blanks before it skipped, optional sign); advances *p. 1 ok.
static int ScanInt(const char16_t** p, int32_t* v) {
  // *v and *p change only on success, so a caller that fails keeps its pointer at the start of the
  // field.
  const char16_t* s = *p;
  while (*s == u' ') s++;
  int neg = 0;
  // Only one sign is taken, so "+-5" fails at the digit test that follows.
  if (*s == u'-' || *s == u'+') neg = *s++ == u'-';
  if (*s < u'0' || *s > u'9') return 0;
  // Accumulates in 64 bits and stops as soon as the magnitude passes 2^31, so a long run of digits
  // cannot overflow. "-2147483648" passes this check, while "2147483648" is refused by the
  // positive check below.
  int64_t x = 0;
  while (*s >= u'0' && *s <= u'9') {
    x = x * 10 + (*s++ - u'0');
    if (x > 0x80000000LL) return 0;
  }
  if (!neg && x > 0x7FFFFFFFLL) return 0;
  *v = (int32_t)(neg ? -x : x);
  while (*s == u' ') s++;
  *p = s;
  return 1;
}
// Whole-value form: blanks around the number are allowed but nothing else, so "12 " parses, while
// "12a" and an empty value do not.
static int ParseInt(const char16_t* s, int32_t* v) { return ScanInt(&s, v) && !*s; }
// Takes no sign and no prefix. More than eight digits is refused, not wrapped, and as in ScanInt,
// *v and *p change only on success.
static int ScanHex(const char16_t** p, uint32_t* v) {
  const char16_t* s = *p;
  while (*s == u' ') s++;
  int n = 0;
  uint32_t x = 0;
  for (int d; (d = HexDigitValue(*s)) >= 0; s++, n++) {
    if (n >= 8) return 0;
    x = x * 16 + (uint32_t)d;
  }
  if (!n) return 0;
  while (*s == u' ') s++;
  *v = x;
  *p = s;
  return 1;
}
static int ParseHex(const char16_t* s, uint32_t* v) { return ScanHex(&s, v) && !*s; }
// A comma list of numbers: its count, or -1 when a part is no number or there are more than max.
static int ParseList(const char16_t* s, int32_t* v, int max) {
  // Blanks around each number are allowed, but a trailing comma ("1,2,") fails because ScanInt
  // then finds no digit. Callers pass max one above the count they expect, so a list with one
  // number too many still gives a count they reject: with max 4, "1,2,3" gives 3, "1,2,3,4" gives
  // 4 and "1,2,3,4,5" gives -1.
  int n = 0;
  for (;;) {
    if (n >= max || !ScanInt(&s, &v[n])) return -1;
    n++;
    if (!*s) return n;
    if (*s++ != u',') return -1;
  }
}

// A key's value: present (length >= 0), absent or too long for the buffer.
// Its text lies in one of a few buffers used in turn (a reader holds at most two at a time).
struct Val {
  // Points into one of the ValueBuffers, never into the caller's storage, except where a reader
  // replaces it with a fixed text for an absent key.
  char16_t* s;
  // The length of the value, or OPT_ABSENT or OPT_TOO_LONG, exactly as OptGet returned it.
  int n;
};
// Four buffers used in rotation: a value's text stays intact until four further Get calls. A
// reader may therefore hold two values at once (ReadFonts holds a W and an N key) without the
// second overwriting the first.
static char16_t ValueBuffers[4][OPT_VALUE_CHARS];
static int ValueNext = 0;
static int Get(const char16_t* key, Val* v) {
  v->s = ValueBuffers[ValueNext];
  // The & 3 wraps the index through 0, 1, 2, 3 and back to 0.
  ValueNext = (ValueNext + 1) & 3;
  // For an absent or too-long key, s still points at the buffer and n is negative, which At treats
  // as an empty value.
  v->n = OptGet(key, v->s, OPT_VALUE_CHARS);
  return v->n;
}
// Any index at or past the length gives 0. This includes every index when n is negative, so the
// position tests of the readers see an absent or short value as having no letter there.
static char16_t At(const Val* v, int i) { return i < v->n ? v->s[i] : 0; }

static int Put(const char16_t* key, const Txt* t) { return OptPut(key, t->s); }
static int PutText(const char16_t* key, const char16_t* s) { return OptPut(key, s); }

// ---- rows of one letter ----------------------------------------------------------------------------
struct FlagRow {
  const char16_t* key;
  // The reader compares only the value's first character. For a row with words, the first letters
  // of onText and offText must therefore equal on and off, as they do for F (Graph/Text) and I
  // (Mark/NMark).
  char16_t on, off;
  const char16_t *onText, *offText;  // written words (null: the letter)
  int8_t def, absent;                // absent: -1 keeps the default
  uint8_t refuse;                    // another first letter makes the file faulty
  int (*get)();
  void (*set)(int on);
};

// One small getter per index, so that each row can hold a plain function pointer without an
// argument.
static int GetShow(int i) { return ShowOption[i]; }
static int GetShow2() { return GetShow(2); }
static int GetShow3() { return GetShow(3); }
static int GetShow4() { return GetShow(4); }
static int GetShow5() { return GetShow(5); }
static int GetShow6() { return GetShow(6); }
static int GetShow7() { return GetShow(7); }
static int GetBallast() { return ShowBallast; }
static void SetBallast(int on) { ShowBallast = on; }
static int GetWaterways() { return ShowWaterways; }
static void SetWaterways(int on) { ShowWaterways = on; }
static int GetRoads() { return ShowRoads; }
static void SetRoads(int on) { ShowRoads = on; }
static int GetPaletteGraph() { return GetPaletteGraphMode(); }
static void SetPaletteGraph(int on) { SetPaletteGraphMode(on); }
static int GetCellMark() { return CellMarkDisplaySwitch; }
static void SetCellMark(int on) { CellMarkDisplaySwitch = on; }
static int GetLogPoint() { return LogPointDisplaySwitch; }
static void SetLogPoint(int on) { LogPointDisplaySwitch = on; }
static int GetStoreHst() { return StoreHstSwitch; }
static void SetStoreHst(int on) { StoreHstSwitch = on; }
static int GetStoreSigA() { return StoreSigASwitch; }
static void SetStoreSigA(int on) { StoreSigASwitch = on; }
// Reduces the masked bit to 1 or 0, as the flag rows expect.
static int GetMouseBit(uint32_t b) { return (GetMouseOptions() & b) ? 1 : 0; }
// Read, change and write back the whole mouse mask, so the other bits are kept.
static void SetMouseBit(uint32_t b, int on) {
  SetMouseOptions(on ? GetMouseOptions() | b : GetMouseOptions() & ~b);
}
static int GetMouse1() { return GetMouseBit(1); }
static void SetMouse1(int on) { SetMouseBit(1, on); }
static int GetMouse8() { return GetMouseBit(8); }
static void SetMouse8(int on) { SetMouseBit(8, on); }
// Any style other than 52 counts as on, and the setter stores only 51 or 52.
static int GetCursor51() { return GetCursorStyle() != 52; }
static void SetCursor51(int on) { SetCursorStyle(on ? 51 : 52); }
static int GetExplorer() { return GetExplorerFileDialog(); }
static void SetExplorer(int on) { SetExplorerFileDialog(on); }
static int GetLoopMode() { return DocState.loopMode ? 1 : 0; }
static void SetLoopMode(int on) { DocState.loopMode = on ? 1 : 0; }
// The result of the call with 0 is taken as the current state, where 1 reads as on; the setter
// passes 1 for on and 2 for off. The name warning below works the same way.
static int GetOverwrite() { return SetOverwriteWarning(0) == 1; }
static void SetOverwrite(int on) { SetOverwriteWarning(on ? 1 : 2); }
static int GetNameWarning() { return SetFileNameWarning(0) == 1; }
static void SetNameWarning(int on) { SetFileNameWarning(on ? 1 : 2); }
static int GetZoom2() { return IsZoom2Enabled(); }
static void SetZoom2(int on) { SetZoom2Option(on, 0); }

// OptionKeysSetDefaults applies def. A row's absent value of 0 or 1 replaces the value when the
// key is missing, while -1 keeps what was already set: MausRR and MausCs thereby keep what the
// older key M set, since M is read before them. Rows with refuse 1 make an unknown first letter
// faulty; the other rows read it as off.
static const FlagRow kFlags[] = {
    {u"F", u'G', u'T', u"Graph", u"Text", 0, 0, 1, GetPaletteGraph, SetPaletteGraph},
    {u"I", u'M', u'N', u"Mark", u"NMark", 1, 1, 0, GetCellMark, SetCellMark},
    {u"Log_P", u'M', u'0', nullptr, nullptr, 1, 1, 0, GetLogPoint, SetLogPoint},
    {u"Store_Hst", u'H', u'0', nullptr, nullptr, 0, 1, 0, GetStoreHst, SetStoreHst},
    {u"Store_SigA", u'S', u'0', nullptr, nullptr, 0, 1, 0, GetStoreSigA, SetStoreSigA},
    {u"MausRR", u'R', u'0', nullptr, nullptr, 1, -1, 0, GetMouse1, SetMouse1},
    {u"MausRD", u'L', u'0', nullptr, nullptr, 1, -1, 0, GetMouse8, SetMouse8},
    {u"MausCs", u'M', u'P', nullptr, nullptr, 1, -1, 0, GetCursor51, SetCursor51},
    {u"Schotter", u'Z', u'G', nullptr, nullptr, 1, -1, 1, GetBallast, SetBallast},
    {u"Rangp", u'R', u'N', nullptr, nullptr, 0, 1, 1, GetShow4, SetShowOption4},
    {u"Lwx", u'L', u'N', nullptr, nullptr, 1, -1, 1, GetShow5, SetShowOption5},
    {u"Lfst", u'A', u'S', nullptr, nullptr, 0, -1, 1, GetShow6, SetShowOption6},
    {u"Sige", u'A', u'S', nullptr, nullptr, 0, -1, 1, GetShow2, SetShowOption2},
    {u"AnzHst", u'A', u'S', nullptr, nullptr, 0, -1, 1, GetShow3, SetShowOption3},
    {u"Txte", u'T', u'N', nullptr, nullptr, 1, -1, 1, GetShow7, SetShowOption7},
    {u"FwH2O", u'Z', u'G', nullptr, nullptr, 1, -1, 1, GetWaterways, SetWaterways},
    {u"FwBus", u'Z', u'G', nullptr, nullptr, 1, -1, 1, GetRoads, SetRoads},
    {u"DateiDlg", u'X', u'N', nullptr, nullptr, 0, -1, 1, GetExplorer, SetExplorer},
    {u"ViaTimer", u'V', u'T', nullptr, nullptr, 0, -1, 1, GetLoopMode, SetLoopMode},
    {u"WarnUeb", u'J', u'N', nullptr, nullptr, 1, 1, 0, GetOverwrite, SetOverwrite},
    {u"WarnDatN", u'J', u'N', nullptr, nullptr, 1, 1, 0, GetNameWarning, SetNameWarning},
    {u"Zoom2", u'E', u'a', nullptr, nullptr, 1, 1, 0, GetZoom2, SetZoom2},
};

// A zero result of CompareStrings counts as a match; nullptr means the key has no flag row.
static const FlagRow* FindFlag(const char16_t* key) {
  for (const FlagRow& r : kFlags)
    if (!CompareStrings(r.key, key, 0)) return &r;
  return nullptr;
}

// A too-long value changes nothing. Otherwise only the first character counts, so "Graph" and "G"
// both set F on. An empty value has 0 as its first character and matches neither letter, so it
// falls to the refuse rule.
static int ReadFlag(const FlagRow* r) {
  Val v;
  int n = Get(r->key, &v);
  if (n == OPT_ABSENT) {
    if (r->absent >= 0) r->set(r->absent);
    return 0;
  }
  if (n == OPT_TOO_LONG) return 0;
  char16_t c = At(&v, 0);
  if (c == r->on) {
    r->set(1);
  } else if (c == r->off) {
    r->set(0);
  } else {
    // Returns before calling set, so a refused letter leaves the flag as it was.
    if (r->refuse) return SETTINGS_FAULTY;
    r->set(0);
  }
  return 0;
}

// Rows with words write them whole (F as "Graph" or "Text"); the others write a single letter.
static int WriteFlag(const FlagRow* r) {
  int on = r->get();
  if (r->onText) return PutText(r->key, on ? r->onText : r->offText);
  Txt t;
  TBegin(&t);
  TChar(&t, on ? r->on : r->off);
  return Put(r->key, &t);
}

// ---- rows of one number -----------------------------------------------------------------------------
struct NumberRow {
  const char16_t* key;
  char16_t form;  // 'i', 'u' or 'X'
  // Passed through set by OptionKeysSetDefaults, like every other value of the row.
  int32_t def;
  int32_t (*get)();
  int (*set)(int32_t v);  // non-zero: refused
  uint8_t refuse;         // a refused value (or no number) makes the file faulty; else ignored
};

// A rate below 1 is reported as 25, the row's default, so the file never receives 0 or a negative
// rate.
static int32_t GetFrameRate() { return EditViews.frameRate < 1 ? 25 : EditViews.frameRate; }
// Accepts 1 to 60 and keeps the interval in whole milliseconds: 25 gives 40 and 60 gives 16, since
// 1000/60 rounds down. FrameRate has refuse 0, so an out-of-range value in the file is ignored
// rather than making it faulty.
static int SetFrameRateValue(int32_t v) {
  if (v < 1 || v > 60) return 1;
  EditViews.frameRate = v;
  EditViews.frameInterval = 1000 / v;
  return 0;
}
static int32_t GetSaveAtExit() { return SaveSettingsAtExit; }
// Accepts only 0 and 1; O has refuse 1, so any other number makes the file faulty.
static int SetSaveAtExit(int32_t v) {
  if (v < 0 || v > 1) return 1;
  SaveSettingsAtExit = v;
  return 0;
}
static int32_t GetEdgeScroll() { return GetEdgeScrollInterval(); }
static int SetEdgeScroll(int32_t v) { return SetEdgeScrollInterval(v); }
static int32_t GetTick() { return GetTickDelay(); }
static int SetTick(int32_t v) { return SetTickDelay(v); }
static int32_t GetRecentCount() { return RecentShownCount; }
static int SetRecentCount(int32_t v) { return SetRecentShownCount(v); }
static int32_t GetSymbolSearch() { return (int32_t)GetSymbolSearchOptions(); }
// Accepts every value, because the row's 'X' form already limits it to eight hex digits.
static int SetSymbolSearch(int32_t v) {
  SetSymbolSearchOptions((uint32_t)v);
  return 0;
}
static int32_t GetStop() { return GetStopDefault(); }
static int SetStop(int32_t v) { return SetStopDefault(v); }
static int32_t GetSlow() { return GetSlowSectionDefault(); }
static int SetSlow(int32_t v) { return SetSlowSectionDefault(v); }
static int32_t GetBuffer() { return GetBufferStopDefault(); }
static int SetBuffer(int32_t v) { return SetBufferStopDefault(v); }
static int32_t GetRp() { return GetRoutePointSymbolForm(); }
static int SetRp(int32_t v) { return SetRoutePointSymbolForm(v); }
static int32_t GetDwx() { return GetDwxSymbolForm(); }
static int SetDwx(int32_t v) { return SetDwxSymbolForm(v); }
static int32_t GetTp() { return GetTpSymbolForm(); }
static int SetTp(int32_t v) { return SetTpSymbolForm(v); }
static int32_t GetWei() { return GetSwitchSymbolForm(); }
static int SetWei(int32_t v) { return SetSwitchSymbolForm(v); }
static int32_t GetTunn() { return GetClassBVariant(); }
// Only the low byte of SetClassBVariant's result counts as a refusal; higher bits are ignored.
static int SetTunn(int32_t v) { return SetClassBVariant(v) & 0xFF; }
static int32_t GetHSig() { return GetSignalSymbolFormHSig(); }
static int SetHSig(int32_t v) { return SetSignalSymbolFormHSig(v); }
static int32_t GetVSig() { return GetSignalSymbolFormVSig(); }
static int SetVSig(int32_t v) { return SetSignalSymbolFormVSig(v); }
static int32_t GetKSig() { return GetSignalSymbolFormKSig(); }
static int SetKSig(int32_t v) { return SetSignalSymbolFormKSig(v); }
static int32_t GetBUESig() { return GetSignalSymbolFormBUESig(); }
static int SetBUESig(int32_t v) { return SetSignalSymbolFormBUESig(v); }
static int32_t GetSK() { return GetSignalSymbolFormSK(); }
static int SetSK(int32_t v) { return SetSignalSymbolFormSK(v); }

// Forms: 'u' refuses a negative number when read and writes the value as unsigned; 'i' reads and
// writes a signed value; 'X' reads and writes up to eight hex digits with no sign.
static const NumberRow kNumbers[] = {
    {u"FrameRate", u'i', 25, GetFrameRate, SetFrameRateValue, 0},
    {u"O", u'u', 1, GetSaveAtExit, SetSaveAtExit, 1},
    {u"P", u'u', 1, GetPictureMode, SetPictureMode, 1},
    {u"Q", u'u', 1, GetPictureScale, SetPictureScale, 1},
    {u"MausRBr", u'u', -1, GetEdgeScroll, SetEdgeScroll, 1},
    {u"SuchSym", u'X', 1, GetSymbolSearch, SetSymbolSearch, 1},
    {u"BremsF", u'u', 4500, GetTick, SetTick, 1},
    {u"DateiZahl", u'u', 20, GetRecentCount, SetRecentCount, 1},
    {u"BauformHst", u'i', 0, GetStop, SetStop, 1},
    {u"BauformLfst", u'i', 0, GetSlow, SetSlow, 1},
    {u"BauformPrell", u'i', 0, GetBuffer, SetBuffer, 1},
    {u"BauformRp", u'i', 0, GetRp, SetRp, 1},
    {u"BauformDwx", u'i', 0, GetDwx, SetDwx, 1},
    {u"BauformTp", u'i', 0, GetTp, SetTp, 1},
    {u"BauformWei", u'i', 0, GetWei, SetWei, 1},
    {u"BauformTunn", u'i', 0, GetTunn, SetTunn, 1},
    {u"BauformHSig", u'i', 0, GetHSig, SetHSig, 1},
    {u"BauformVSig", u'i', 0, GetVSig, SetVSig, 1},
    {u"BauformKSig", u'i', 0, GetKSig, SetKSig, 1},
    {u"BauformBUESig", u'i', 0, GetBUESig, SetBUESig, 1},
    {u"BauformSK", u'i', 0, GetSK, SetSK, 1},
};

// Like FindFlag: an exact match, or nullptr when the key has no number row.
static const NumberRow* FindNumber(const char16_t* key) {
  for (const NumberRow& r : kNumbers)
    if (!CompareStrings(r.key, key, 0)) return &r;
  return nullptr;
}

// Example: "-3" is refused for a 'u' row and accepted for an 'i' row, while "FF" fails for both of
// them and reads as 255 for the hex row SuchSym.
static int ParseNumber(const NumberRow* r, const char16_t* s, int32_t* out) {
  if (r->form == u'X') {
    uint32_t h;
    if (!ParseHex(s, &h)) return 0;
    *out = (int32_t)h;
    return 1;
  }
  if (!ParseInt(s, out)) return 0;
  return r->form != u'u' || *out >= 0;
}

// Absent values: BremsF keeps the current delay; SuchSym reads as 0.
static int ReadNumber(const NumberRow* r) {
  Val v;
  int n = Get(r->key, &v);
  if (n == OPT_ABSENT) {
    // SuchSym is the only number row that a missing key changes: it is set to 0. Every other row
    // keeps its current value.
    if (!CompareStrings(r->key, u"SuchSym", 0)) r->set(0);
    return 0;
  }
  // A value too long for the buffer is ignored even for refuse rows; only a value that was
  // actually read can make the file faulty.
  if (n == OPT_TOO_LONG) return 0;
  int32_t x;
  // A value that does not parse and a value the setter refuses are treated alike: faulty for
  // refuse rows, ignored for FrameRate.
  if (!ParseNumber(r, v.s, &x)) return r->refuse ? SETTINGS_FAULTY : 0;
  if (r->set(x)) return r->refuse ? SETTINGS_FAULTY : 0;
  return 0;
}

// Hex values get no padding (width 1), so 1 is written as "1", not "00000001".
static int WriteNumber(const NumberRow* r) {
  Txt t;
  TBegin(&t);
  int32_t x = r->get();
  if (r->form == u'X')
    THex(&t, (uint32_t)x, 1);
  else if (r->form == u'u')
    TUInt(&t, (uint32_t)x);
  else
    TInt(&t, x);
  return Put(r->key, &t);
}

// ---- the read context: values several keys hand to one setter -----------------------------------
static struct {
  // Rd carries values between keys that are read one after another. Log_Opt and Log_Sep leave
  // their parts here for Log_Comm, AutoSpNtDiff leaves the interval for AutoSpNtOpt, FzgSuchOpt
  // leaves its flags for FzgSuchTxt, and L and BauStrecke prepare what BauFlaeche applies.
  // kReadOrder keeps each group together and in this order.
  uint32_t logFlags;
  uint32_t logSeparator, logComment;
#ifndef QUIL_VIEWER
  int32_t autosaveInterval;
#endif
  // Seeded by ReadOldConstruction from the owner's current values, then changed field by field
  // before ReadAreaConstruction applies it as a whole.
  ConstructionSettings construction;
  uint32_t trainSearchFlags;
  // 33 places hold 32 characters plus the terminator, the same limit ReadTrainTexts checks.
  char16_t trainTexts[3][33];
  int32_t ansiToUni;
} Rd;

// ---- code pages and backups ----------------------------------------------------------------------------
static int ReadCodePage(const char16_t* key, const char16_t* oldKey, int32_t fallback,
                        int32_t* out) {
  Val v;
  int n = Get(key, &v);
  // The older key is tried only when the new key is absent; a new key that is too long does not
  // fall back to it.
  if (n == OPT_ABSENT && oldKey) n = Get(oldKey, &v);
  *out = fallback;
  if (n < 0) return 0;
  int32_t cp;
  // A present value that is no number, or not a valid page, becomes -1 and not the fallback.
  if (ParseInt(v.s, &cp) && (cp == -1 || SettingsIsValidCodePage(cp)))
    *out = cp;
  else
    *out = -1;
  return 0;
}
static int ReadCodePages() {
  int32_t a, u;
  // CP_UniAnsi falls back to whatever CP_AnsiUni gave, so a file holding only CP_AnsiUni (or only
  // the older Unicode key) sets both directions to the same page.
  ReadCodePage(u"CP_AnsiUni", u"Unicode", -1, &a);
  ReadCodePage(u"CP_UniAnsi", nullptr, a, &u);
  SetConversionCodePages(a, u);
  return 0;
}
static int WriteCodePages() {
  Txt t;
  TBegin(&t);
  // Written signed, so -1 reads back as -1.
  TInt(&t, CpAnsiUni);
  int r = Put(u"CP_AnsiUni", &t);
  if (r) return r;
  TBegin(&t);
  TInt(&t, CpUniAnsi);
  return Put(u"CP_UniAnsi", &t);
}

static int ReadBackup() {
  Val v;
  int n = Get(u"Backup", &v);
  int old = 0;
  // The older key U is tried only when Backup itself is absent.
  if (n == OPT_ABSENT) {
    n = Get(u"U", &v);
    old = 1;
  }
  // Both keys absent, or a value too long: the count stays as it was.
  if (n < 0) return 0;
  int32_t x;
  if (!ParseInt(v.s, &x)) return SETTINGS_FAULTY;
  // Only in the older key is 1 turned into 10; other numbers pass unchanged, so U=3 gives 3 and
  // Backup=1 stays 1.
  if (old && x == 1) x = 10;
  return SetBackupCount(x) ? SETTINGS_FAULTY : 0;
}
static int WriteBackup() {
  Txt t;
  TBegin(&t);
  TInt(&t, GetBackupCount());
  return Put(u"Backup", &t);
}

// ---- autosave (the viewer has none: neither key is read or written there) ---------------------------
#ifndef QUIL_VIEWER
static int ReadAutosaveInterval() {
  Val v;
  // Reset first, so a missing AutoSpNtDiff hands 0 on to ReadAutosaveFlags.
  Rd.autosaveInterval = 0;
  if (Get(u"AutoSpNtDiff", &v) < 0) return 0;
  return ParseInt(v.s, &Rd.autosaveInterval) ? 0 : SETTINGS_FAULTY;
}
static int ReadAutosaveFlags() {
  Val v;
  uint32_t bits = 0;
  // A missing or too-long AutoSpNtOpt gives bits 0, and the pair is applied anyway. Only the first
  // two positions are looked at: "ES" gives 3, "Eu" gives 1.
  if (Get(u"AutoSpNtOpt", &v) >= 0) {
    if (At(&v, 0) == u'E') bits |= 1;
    if (At(&v, 1) == u'S') bits |= 2;
  }
  return SetAutosaveOptions(bits, Rd.autosaveInterval) ? SETTINGS_FAULTY : 0;
}
static int WriteAutosave() {
  int32_t interval = 0;
  uint32_t bits = GetAutosaveOptions(&interval);
  Txt t;
  TBegin(&t);
  TInt(&t, interval);
  int r = Put(u"AutoSpNtDiff", &t);
  if (r) return r;
  TBegin(&t);
  // The off letters 'i' and 'u' are never checked by the reader; only the on letters at their
  // positions count.
  TChar(&t, (bits & 1) ? u'E' : u'i');
  TChar(&t, (bits & 2) ? u'S' : u'u');
  return Put(u"AutoSpNtOpt", &t);
}
#endif

// ---- text-table export -------------------------------------------------------------------------------------
static int ReadStatOpt() {
  Val v;
  uint32_t x;
  // Stat_Opt takes precedence over the older key S whenever it is present; a value that is not hex
  // is ignored without making the file faulty.
  if (Get(u"Stat_Opt", &v) >= 0) {
    if (ParseHex(v.s, &x)) SetTextExportOptions(x);
    return 0;
  }
  // Older key S holds a decimal number: 0 makes the file faulty, while a value that is not a
  // number is ignored.
  if (Get(u"S", &v) < 0) return 0;
  int32_t s;
  if (!ParseInt(v.s, &s)) return 0;
  if (s == 0) return SETTINGS_FAULTY;
  x = (uint32_t)s;
  // Example: S=200 is 0xC8, whose low byte is above 127, so bit 0x80 is cleared and 0x280 set,
  // giving 0x2C8. S=100 is 0x64 and passes unchanged.
  if ((x & 0xFF) > 127) x = (x & ~0x80u) | 0x280;
  SetTextExportOptions(x);
  return 0;
}
static int WriteStatOpt() {
  Txt t;
  TBegin(&t);
  THex(&t, GetTextExportOptions(), 1);
  return Put(u"Stat_Opt", &t);
}
static int ReadStatSep() {
  Val v;
  if (Get(u"Stat_Sep", &v) < 0) return 0;
  // Takes the character after a leading double quote, otherwise the first character: a value of
  // ";" between quotes and a bare ; both give ';'. An empty value gives 0.
  char16_t c = At(&v, 0) == u'"' ? At(&v, 1) : At(&v, 0);
  SetTextExportSeparator(c);
  return 0;
}
static int WriteStatSep() {
  Txt t;
  TBegin(&t);
  // The quotes are stripped by ReadStatSep, so a blank separator is still written as a visible,
  // three-character value.
  TChar(&t, u'"');
  TChar(&t, GetTextExportSeparator());
  TChar(&t, u'"');
  return Put(u"Stat_Sep", &t);
}

// ---- palette selection ----------------------------------------------------------------------------------------
static int ReadPalette() {
  Val v;
  if (Get(u"N", &v) < 0) return 0;
  // "%u,%u,%X,%c"
  const char16_t* p = v.s;
  int32_t group, index;
  uint32_t mask;
  int fields = 0;
  // An empty value fails here and, with fields still 0, is faulty.
  if (ScanInt(&p, &group)) fields = 1;
  // A lone number selects the default palette (the same call OptionKeysSetDefaults makes),
  // whatever the number is.
  if (fields == 1 && !*p) {
    SelectPaletteGroup(0, 0, 1, 0);
    return 0;
  }
  // Full form "group,index,mask,letter", with the mask in hex and exactly one character after the
  // last comma. "2,5,1F,S" selects group 2, index 5, mask 0x1F, mirrored; "2,5,1F,SX" is faulty.
  if (fields != 1 || *p++ != u',' || !ScanInt(&p, &index) || *p++ != u',' || !ScanHex(&p, &mask) ||
      *p++ != u',' || !*p || p[1])
    return SETTINGS_FAULTY;
  // Any single character other than 'S' reads as not mirrored.
  SelectPaletteGroup(group, index, mask, *p == u'S');
  return 0;
}
static int WritePalette() {
  int index = 0, mirror = 0;
  uint32_t mask = 0;
  int group = GetPaletteSelection(&index, &mask, &mirror);
  Txt t;
  TBegin(&t);
  TUInt(&t, (uint32_t)group);
  TChar(&t, u',');
  TUInt(&t, (uint32_t)index);
  TChar(&t, u',');
  THex(&t, mask, 1);
  TChar(&t, u',');
  // 'k' marks no mirror; the reader checks only for 'S'.
  TChar(&t, mirror ? u'S' : u'k');
  return Put(u"N", &t);
}

// ---- folders ----------------------------------------------------------------------------------------------------
static const struct {
  const char16_t* key;
  // Used only when the section's version is below 375; the log and script folders have no older
  // key.
  const char16_t* oldKey;  // before 375
  int kind;
} kFolders[] = {{u"Pfad_nt3", u"D", FILE_KIND_NETWORK},
                {u"Pfad_pcx", u"X", FILE_KIND_PICTURE},
                {u"Pfad_dat", u"Y", FILE_KIND_TEXT},
                {u"Pfad_log", nullptr, FILE_KIND_LOG},
                {u"Pfad_qna", nullptr, FILE_KIND_SCRIPT}};

// Rows run in kFolders order, so the network-file folder has already been read when the log and
// script folders fall back to it.
static int ReadFolders() {
  for (const auto& f : kFolders) {
    Val v;
    // Before version 375, the older keys D, X and Y are read in place of the new ones; the log and
    // script keys are read under their own names at any version.
    int n = Get(OptVersion() < 375 && f.oldKey ? f.oldKey : f.key, &v);
    if (n == OPT_ABSENT && !f.oldKey) {  // log and script folders: the network-file folder
      char16_t net[STREAM_PATH_CHARS];
      GetKindFolder(FILE_KIND_NETWORK, net);
      SetKindFolder(f.kind, net);
      continue;
    }
    // An empty value is ignored too, since n must be above 0.
    if (n > 0) SetKindFolder(f.kind, v.s);  // a folder that does not fit is ignored
  }
  return 0;
}
// Always writes the new key names, so a file read from an older section is written back in the new
// form.
static int WriteFolders() {
  for (const auto& f : kFolders) {
    char16_t folder[STREAM_PATH_CHARS];
    GetKindFolder(f.kind, folder);
    int r = PutText(f.key, folder);
    if (r) return r;
  }
  return 0;
}

// ---- log settings ------------------------------------------------------------------------------------------------
static int ReadLogOpt() {
  Val v;
  // An absent key reads as "PD23": P and D set bits 1 and 2, giving 3, the same value
  // OptionKeysSetDefaults applies.
  if (Get(u"Log_Opt", &v) == OPT_ABSENT) v.s = (char16_t*)u"PD23", v.n = 4;
  uint32_t f = 0;
  if (At(&v, 0) == u'P') f |= 1;
  if (At(&v, 1) == u'D') f |= 2;
  // U and A share the third position, so at most one of bits 8 and 4 is set.
  if (At(&v, 2) == u'U') f |= 8;
  if (At(&v, 2) == u'A') f |= 4;
  if (At(&v, 3) == u'V') f |= 16;
  Rd.logFlags = f;
  return 0;
}
static int ReadLogChar(const char16_t* key, uint32_t fallback, uint32_t* out) {
  Val v;
  int n = Get(key, &v);
  *out = n > 0 ? v.s[0] : fallback;
  return 0;
}
static int ReadLogSep() { return ReadLogChar(u"Log_Sep", u',', &Rd.logSeparator); }
// Applies all three parts at once, so it must run after Log_Opt and Log_Sep; a refusal makes the
// file faulty.
static int ReadLogComm() {
  ReadLogChar(u"Log_Comm", u';', &Rd.logComment);
  return SetLogSettings(Rd.logFlags, Rd.logSeparator, Rd.logComment) ? SETTINGS_FAULTY : 0;
}
static int WriteLog() {
  uint32_t f = 0;
  char16_t sep = u',', comm = u';';
  GetLogSettings(&f, &sep, &comm, nullptr);
  Txt t;
  TBegin(&t);
  TChar(&t, (f & 1) ? u'P' : u'0');
  TChar(&t, (f & 2) ? u'D' : u'1');
  // Digits 0 to 3 fill positions whose bit is off; the reader looks only for the letters.
  TChar(&t, (f & 8) ? u'U' : (f & 4) ? u'A' : u'2');
  TChar(&t, (f & 16) ? u'V' : u'3');
  int r = Put(u"Log_Opt", &t);
  if (r) return r;
  TBegin(&t);
  TChar(&t, sep);
  if ((r = Put(u"Log_Sep", &t))) return r;
  TBegin(&t);
  TChar(&t, comm);
  return Put(u"Log_Comm", &t);
}

// ---- event display: its texts both ways belong to the event display list -------------------------------
static void DefaultEvents() { SetDefaultEventFilter(); }
// Reached only from ReadEventOption when DispNAllg is absent; the table row A has no reader, and A
// is not in kReadOrder.
static int ReadOldEventKey() {
  Val v;
  if (Get(u"A", &v) < 0) return 0;
  return ParseOldEventText(v.s, v.n) ? SETTINGS_FAULTY : 0;
}
static int ReadEventOption() {
  Val v;
  int n = Get(u"DispNAllg", &v);
  // DispNAllg too long: nothing is read, not even the older key.
  if (n == OPT_ABSENT) return ReadOldEventKey();
  if (n < 0) return 0;
  return ParseEventOptionText(v.s, v.n) ? SETTINGS_FAULTY : 0;
}
static int ReadEventKinds() {
  Val v;
  if (Get(u"DispNn", &v) < 0) return 0;
  return ParseEventKindsText(v.s, v.n) ? SETTINGS_FAULTY : 0;
}
static int PutChars(const char16_t* key, const char16_t* chars) {
  Txt t;
  TBegin(&t);
  for (int i = 0; chars[i]; i++) TChar(&t, chars[i]);
  return Put(key, &t);
}
static int WriteEvents() {
  char16_t option[3], kinds[EVENT_KIND_LAST + 1];
  // The option text needs at most two characters plus the terminator, the size of option.
  FormatEventOptionText(option);
  FormatEventKindsText(kinds);
  int r = PutChars(u"DispNAllg", option);
  return r ? r : PutChars(u"DispNn", kinds);
}
// Runs after DispNAllg and DispNn in kReadOrder, so for an older section these kinds are switched
// on whatever the file said; a section of version 384 is left as read.
static int MigrateEvents() {
  if (OptVersion() < 375) {
    SetEventKindFlag(28, 1);
    SetEventKindFlag(29, 1);
  }
  if (OptVersion() < 384)
    for (int k : {3, 4, 5, 11, 17}) SetEventKindFlag(k, 1);
  return 0;
}

// ---- train-running options, text search, train search --------------------------------------------------------
struct LetterBit {
  char16_t on, off;
  uint32_t bit;
};
// Letters by position: a position's 'on' letter sets its bit. refuse: another letter (not an
// empty position) makes the file faulty.
static int ParseLetterBits(const Val* v, const LetterBit* bits, int count, int refuse,
                           uint32_t* out) {
  // Positions past the value's end read as 0 and count as off. Example with kRunning: "LsE" gives
  // 1 | 4 = 5; "LX" is refused when refuse is 1 and reads as 1 when it is 0.
  uint32_t x = 0;
  for (int i = 0; i < count; i++) {
    char16_t c = At(v, i);
    if (c == bits[i].on)
      x |= bits[i].bit;
    else if (refuse && c && c != bits[i].off)
      return 0;
  }
  *out = x;
  // *out is written only on success, so a refused value leaves the caller's variable untouched.
  return 1;
}
static void FormatLetterBits(Txt* t, const LetterBit* bits, int count, uint32_t x) {
  TBegin(t);
  // Every position is written, with its on or off letter, so the written value always has count
  // characters.
  for (int i = 0; i < count; i++) TChar(t, (x & bits[i].bit) ? bits[i].on : bits[i].off);
}

static const LetterBit kRunning[] = {{u'L', u'D', 1}, {u'M', u's', 2}, {u'E', u'v', 4}};
static int ReadRunning() {
  Val v;
  if (Get(u"V", &v) < 0) return 0;
  uint32_t x;
  // A letter that fits neither side of its position makes the file faulty, and TrainRunningOptions
  // stays as it was.
  if (!ParseLetterBits(&v, kRunning, 3, 1, &x)) return SETTINGS_FAULTY;
  TrainRunningOptions = x;
  return 0;
}
static int WriteRunning() {
  Txt t;
  FormatLetterBits(&t, kRunning, 3, TrainRunningOptions);
  return Put(u"V", &t);
}

static const LetterBit kSearch[] = {
    {u'T', u'I', 1}, {u'A', u'P', 4}, {u'G', u'g', 8}, {u'D', u'd', 16}, {u'W', u'w', 32}};
static int ReadSearchOptions() {
  Val v;
  int n = Get(u"E", &v);
  // An absent key reads as "TP", giving 1, the same value OptionKeysSetDefaults sets.
  if (n == OPT_ABSENT)
    v.s = (char16_t*)u"TP", v.n = 2;
  else if (n < 0)
    return 0;
  char16_t c0 = At(&v, 0), c1 = At(&v, 1);
  // Only the first two positions are required; the five-letter tail is optional and checked with
  // refuse 0.
  if ((c0 != u'T' && c0 != u'I') || (c1 != u'A' && c1 != u'P')) return SETTINGS_FAULTY;
  uint32_t x;
  ParseLetterBits(&v, kSearch, 5, 0, &x);
  // 'I' at the first position sets bit 2 in addition to leaving bit 1 off.
  if (c0 == u'I') x |= 2;
  SearchOptions = x;
  return 0;
}
static int WriteSearchOptions() {
  Txt t;
  FormatLetterBits(&t, kSearch, 5, SearchOptions);
  if (!(SearchOptions & 1)) t.s[0] = u'I';
  return Put(u"E", &t);
}

// Written from the oldest entry to the newest, so that reading them in order through
// AddSearchHistory puts the newest on top again.
static int ReadSearchHistory() {
  // Makes the same null call as OptionKeysSetDefaults before the file's entries are added.
  AddSearchHistory(nullptr);
  for (int i = 0; i < SEARCH_HISTORY_ENTRIES; i++) {
    char16_t key[16] = u"SuchText";
    // The number goes after the eight characters of "SuchText", followed by a terminator; sixteen
    // places leave room for the digits.
    key[8 + FormatUnsignedDigits(key + 8, (uint32_t)i, 1)] = 0;
    Val v;
    int n = Get(key, &v);
    // The first missing number ends the list, which is why the writer numbers entries without
    // gaps. An empty or too-long entry is skipped without ending the list.
    if (n == OPT_ABSENT) break;
    if (n > 0) AddSearchHistory(v.s);
  }
  return 0;
}
static int WriteSearchHistory() {
  int number = 0;
  // Walks from the last index down to 0 but numbers the keys from 0 up, skipping empty entries, so
  // the numbers written have no gaps.
  for (int i = SEARCH_HISTORY_ENTRIES - 1; i >= 0; i--) {
    const char16_t* entry = GetSearchHistoryEntry(i);
    if (!entry[0]) continue;
    char16_t key[16] = u"SuchText";
    key[8 + FormatUnsignedDigits(key + 8, (uint32_t)number++, 1)] = 0;
    int r = PutText(key, entry);
    if (r) return r;
  }
  return 0;
}

// Letters are matched by position, so 'N' can mean bit 1 at the first position and bit 64 at the
// fourth without clashing.
static const LetterBit kTrainSearch[] = {{u'N', u'a', 1},  {u'T', u'a', 2}, {u'2', u'n', 4},
                                         {u'N', u's', 64}, {u'G', u'g', 8}, {u'D', u'd', 16},
                                         {u'W', u'w', 32}};
static int ReadTrainSearch() {
  Val v;
  uint32_t flags = 0;
  char16_t t[3][33];
  // Starts from the current flags and texts: an absent key clears the flags, a too-long one keeps
  // them, and the texts go on to ReadTrainTexts either way.
  GetDefaultTrainTexts(&flags, t[0], t[1], t[2]);
  int n = Get(u"FzgSuchOpt", &v);
  if (n == OPT_ABSENT)
    flags = 0;
  else if (n >= 0)
    ParseLetterBits(&v, kTrainSearch, 7, 0, &flags);
  Rd.trainSearchFlags = flags;
  for (int i = 0; i < 3; i++) CopyString(Rd.trainTexts[i], t[i]);
  return 0;
}
static int ReadTrainTexts() {
  for (int i = 0; i < 3; i++) {
    char16_t key[16] = u"FzgSuchTxt0";
    key[10] = (char16_t)(u'0' + i);
    Val v;
    int n = Get(key, &v);
    // A value of 0 to 32 characters replaces the text, so an empty value clears it; a longer or
    // missing value keeps the text taken from the current settings.
    if (n >= 0 && n <= 32) CopyString(Rd.trainTexts[i], v.s);
  }
  // Flags and texts are applied together, once; a refusal makes the file faulty.
  return SetDefaultTrainTexts(Rd.trainSearchFlags, Rd.trainTexts[0], Rd.trainTexts[1],
                              Rd.trainTexts[2])
             ? SETTINGS_FAULTY
             : 0;
}
static int WriteTrainSearch() {
  uint32_t flags = 0;
  char16_t t[3][33];
  GetDefaultTrainTexts(&flags, t[0], t[1], t[2]);
  Txt x;
  FormatLetterBits(&x, kTrainSearch, 7, flags);
  int r = Put(u"FzgSuchOpt", &x);
  // Stops at the first stream error, leaving the remaining text keys unwritten.
  for (int i = 0; !r && i < 3; i++) {
    char16_t key[16] = u"FzgSuchTxt0";
    key[10] = (char16_t)(u'0' + i);
    r = PutText(key, t[i]);
  }
  return r;
}
static int ReadAutoStart() {
  Val v;
  int n = Get(u"FzgListOpt", &v);
  // Absent gives 3, 'a' gives 2, 'n' gives 3, and any other first letter or a too-long value gives
  // 1.
  int value = n == OPT_ABSENT ? 3 : n < 0 ? 1 : At(&v, 0) == u'a' ? 2 : At(&v, 0) == u'n' ? 3 : 1;
  SetTrainAutoStartOption(value);
  return 0;
}
static int WriteAutoStart() {
  // The result of the call with 0 is taken as the current option; 2 is written as "a" and every
  // other value as "n".
  return PutText(u"FzgListOpt", SetTrainAutoStartOption(0) == 2 ? u"a" : u"n");
}

// ---- train texts and annotations ---------------------------------------------------------------------------
static int ReadTrainTextMode() {
  Val v;
  int n = Get(u"ZugTxte", &v);
  // An absent key reads as "N", giving 0, the same value the defaults set.
  if (n == OPT_ABSENT)
    v.s = (char16_t*)u"N", v.n = 1;
  else if (n < 0)
    return 0;
  char16_t c0 = At(&v, 0);
  if (c0 != u'Z' && c0 != u'N') return SETTINGS_FAULTY;
  // Only the first letter is required; "ZKT" gives 7, "ZN" gives 1 and "N" gives 0.
  uint32_t x = (c0 == u'Z' ? 1 : 0) | (At(&v, 1) == u'K' ? 2 : 0) | (At(&v, 2) == u'T' ? 4 : 0);
  SetCycleDisplayMode(x);
  return 0;
}
static int WriteTrainTextMode() {
  Txt t;
  TBegin(&t);
  TChar(&t, (CycleDisplayMode & 1) ? u'Z' : u'N');
  TChar(&t, (CycleDisplayMode & 2) ? u'K' : u'N');
  TChar(&t, (CycleDisplayMode & 4) ? u'T' : u'H');
  return Put(u"ZugTxte", &t);
}
// The first position carries the high bit 0x8000; the other six share 'n' as their off letter.
static const LetterBit kAnnotation[] = {{u't', u'h', 0x8000}, {u'W', u'n', 1}, {u'S', u'n', 2},
                                        {u'T', u'n', 4},      {u'D', u'n', 8}, {u'B', u'n', 16},
                                        {u'L', u'n', 32}};
static int ReadAnnotation() {
  Val v;
  int n = Get(u"ObjTxte", &v);
  if (n == OPT_ABSENT)
    v.s = (char16_t*)u"n", v.n = 1;
  else if (n < 0)
    return 0;
  uint32_t x;
  // With refuse 0 no letter makes the file faulty; unknown letters simply count as off.
  ParseLetterBits(&v, kAnnotation, 7, 0, &x);
  SetAnnotationMask(x);
  return 0;
}
static int WriteAnnotation() {
  Txt t;
  FormatLetterBits(&t, kAnnotation, 7, AnnotationMask);
  return Put(u"ObjTxte", &t);
}

// ---- key H: display switch 1, animations, sounds, train-list mode, reverse advance ---------------------------
static int ReadH() {
  Val v;
  int n = Get(u"H", &v);
  // An absent or too-long H keeps whatever DefaultH and earlier keys set.
  if (n < 0) return 0;
  char16_t c0 = At(&v, 0);
  if (c0 != u'K' && c0 != u'0') return SETTINGS_FAULTY;
  // Example "K1A3H5a7": position 5 is not 'D', giving 1, and position 6 is 'a', adding 8, so the
  // mode is 9. DefaultH's 5 is 1 plus 4, the value for neither letter.
  uint32_t mode = (At(&v, 5) == u'D' ? 2 : 1) + (At(&v, 6) == u'b'   ? 12
                                                 : At(&v, 6) == u'a' ? 8
                                                                     : 4);
  // Checked before anything else is set, so a refused mode leaves every part of H as it was.
  if (SetTrainListMode(mode) & 0xFF) return SETTINGS_FAULTY;
  SetShowOption1(c0 == u'K');
  SetAnimationSwitch(At(&v, 2) == u'A' ? 1 : 0);
  char16_t s = At(&v, 4);
  // B gives 3, H gives 1, T gives 2, and anything else gives 0.
  SoundOptions = s == u'B' ? 3 : s == u'H' ? 1 : s == u'T' ? 2 : 0;
  SetReverseAdvance(At(&v, 7) == u'i' ? 1 : 0);
  return 0;
}
static int WriteH() {
  Txt t;
  TBegin(&t);
  uint32_t mode = GetTrainListMode();
  uint32_t sounds = SoundOptions & 3;
  TChar(&t, ShowOption[1] ? u'K' : u'0');
  // Positions 1 and 3 are always written as '1' and '3' and never read.
  TChar(&t, u'1');
  TChar(&t, AnimationSwitch ? u'A' : u'2');
  TChar(&t, u'3');
  TChar(&t, sounds == 3 ? u'B' : sounds == 1 ? u'H' : sounds == 2 ? u'T' : u'4');
  TChar(&t, (mode & 3) == 2 ? u'D' : u'5');
  // Both bits 4 and 8 give 'b', bit 8 alone gives 'a', and anything else gives the digit '6'.
  TChar(&t, (mode & 12) == 12 ? u'b' : (mode & 12) == 8 ? u'a' : u'6');
  TChar(&t, GetReverseAdvance() ? u'i' : u'7');
  return Put(u"H", &t);
}
static void DefaultH() {
  SetShowOption1(1);
  SetAnimationSwitch(1);
  SoundOptions = 1;
  SetTrainListMode(5);
  SetReverseAdvance(0);
}

// ---- background colour mode, raster flags ---------------------------------------------------------------------
static const char16_t* const kBackgroundModes[4] = {u"32", u"24", u"16", u"DT"};
// The mode by the value's first character: "3" 32 bits, "2" 24, "1" 16, "D" the file's own
// depth; anything else is 32 bits.
static int ReadBackgroundMode() {
  Val v;
  // Absent or too long: the colour mode is left as it was.
  if (Get(u"HgrBmpOpt", &v) < 0) return 0;
  int mode = 1;
  // Example: "24" matches the first character of the second entry and gives 2, "DT" gives 4, and
  // "X" keeps 1.
  for (int m = 0; m < 4; m++)
    if (At(&v, 0) == kBackgroundModes[m][0]) mode = m + 1;
  SetBackgroundColourMode(mode);
  return 0;
}
static int WriteBackgroundMode() {
  int m = GetBackgroundColourMode();
  // Indexes by mode - 1, so the mode must be 1 to 4, the only values ReadBackgroundMode and the
  // defaults set.
  return PutText(u"HgrBmpOpt", kBackgroundModes[m - 1]);
}
static int ReadRaster() {
  Val v;
  int n = Get(u"Gfx_Eig", &v);
  if (n == OPT_ABSENT)
    v.s = (char16_t*)u"DV", v.n = 2;
  else if (n < 0)
    return 0;
  // Only 'D' first and 'V' second count as on; anything else is off, and an absent key reads as
  // "DV".
  Held.rasterDib = At(&v, 0) == u'D';
  Held.rasterSetPixel = At(&v, 1) == u'V';
  // The held values go to QueryRasterCaps right after they are read.
  QueryRasterCaps(Held.rasterDib, Held.rasterSetPixel);
  return 0;
}
static int WriteRaster() {
  Txt t;
  TBegin(&t);
  TChar(&t, Held.rasterDib ? u'D' : u'x');
  TChar(&t, Held.rasterSetPixel ? u'V' : u'x');
  return Put(u"Gfx_Eig", &t);
}

// ---- construction values ----------------------------------------------------------------------------------------
static ConstructionSettings ConstructionDefaults;
static int StrUmbDefaults[3];
static int DefaultsTaken = 0;

// Thirteen values in file order: five counts, the area choice, block number, width and height,
// then the two corners. L carries them from its third number and BauFlaeche from its first.
static void SetAreaFields(ConstructionSettings* c, const int32_t* v) {
  for (int i = 0; i < 5; i++) c->counts[i] = v[i];
  c->areaChoice = v[5];
  c->blockNumber = v[6];
  c->blockWidth = v[7];
  c->blockHeight = v[8];
  c->areaX1 = v[9];
  c->areaY1 = v[10];
  c->areaX2 = v[11];
  c->areaY2 = v[12];
}
static int ReadOldConstruction() {
  // Seeds Rd.construction from the owner's current values even when L is absent, so BauStrecke and
  // BauFlaeche change only the fields they name. This is why L comes before them in kReadOrder.
  GetConstructionSettings(&Rd.construction);
  Val v;
  if (Get(u"L", &v) < 0) return 0;
  int32_t x[16];
  // Exactly fifteen numbers: width, kind, then the thirteen area values. With max 16, one number
  // too many still gives a count, and that count fails.
  if (ParseList(v.s, x, 16) != 15) return SETTINGS_FAULTY;
  Rd.construction.lineWidth = x[0];
  Rd.construction.lineKind = x[1];
  SetAreaFields(&Rd.construction, x + 2);
  return 0;
}
static int ReadLineConstruction() {
  Val v;
  if (Get(u"BauStrecke", &v) < 0) return 0;
  int32_t x[4];
  // Width, kind and the continue flag, exactly three numbers.
  if (ParseList(v.s, x, 4) != 3) return SETTINGS_FAULTY;
  Rd.construction.lineWidth = x[0];
  Rd.construction.lineKind = x[1];
  Rd.construction.continueFlag = x[2];
  return 0;
}
static int ReadAreaConstruction() {
  Val v;
  if (Get(u"BauFlaeche", &v) >= 0) {
    int32_t x[14];
    if (ParseList(v.s, x, 14) != 13) return SETTINGS_FAULTY;
    SetAreaFields(&Rd.construction, x);
  }
  // Applied once, after all three keys, even when BauFlaeche is absent; only the low byte of the
  // result counts as a refusal.
  return (SetConstructionSettings(&Rd.construction) & 0xFF) ? SETTINGS_FAULTY : 0;
}
static int WriteConstruction() {
  ConstructionSettings c;
  GetConstructionSettings(&c);
  Txt t;
  TBegin(&t);
  // Line values and the first nine area values are written unsigned, the four corners signed.
  TUInt(&t, (uint32_t)c.lineWidth);
  TChar(&t, u',');
  TUInt(&t, (uint32_t)c.lineKind);
  TChar(&t, u',');
  TUInt(&t, (uint32_t)c.continueFlag);
  int r = Put(u"BauStrecke", &t);
  if (r) return r;
  int32_t v[13] = {c.counts[0],  c.counts[1],   c.counts[2],  c.counts[3],   c.counts[4],
                   c.areaChoice, c.blockNumber, c.blockWidth, c.blockHeight, c.areaX1,
                   c.areaY1,     c.areaX2,      c.areaY2};
  TBegin(&t);
  for (int i = 0; i < 13; i++) {
    if (i) TChar(&t, u',');
    if (i < 9)
      TUInt(&t, (uint32_t)v[i]);
    else
      TInt(&t, v[i]);
  }
  return Put(u"BauFlaeche", &t);
}
static int ReadStrUmb() {
  Val v;
  if (Get(u"StrUmb", &v) < 0) return 0;
  int32_t x[4];
  // Exactly three numbers; only the low byte of the setter's result counts as a refusal.
  if (ParseList(v.s, x, 4) != 3) return SETTINGS_FAULTY;
  return (SetStrUmbSettings(x[0], x[1], x[2]) & 0xFF) ? SETTINGS_FAULTY : 0;
}
static int WriteStrUmb() {
  int a = 0, b = 0, c = 0;
  GetStrUmbSettings(&a, &b, &c);
  Txt t;
  TBegin(&t);
  TInt(&t, a);
  TChar(&t, u',');
  TInt(&t, b);
  TChar(&t, u',');
  TInt(&t, c);
  return Put(u"StrUmb", &t);
}
static int ReadMarkLevel() {
  Val v;
  if (Get(u"MarkZOpt", &v) < 0) return 0;
  char16_t c = At(&v, 0);
  // K, A and M give 0, 1 and 2; any other letter gives 3, which still goes to the setter. Only a
  // result of 2 makes the file faulty.
  int mode = c == u'K' ? 0 : c == u'A' ? 1 : c == u'M' ? 2 : 3;
  return SetMarkLevelMode(mode, 0) == 2 ? SETTINGS_FAULTY : 0;
}
static int WriteMarkLevel() {
  int m = GetMarkLevelMode();
  // Modes other than 1 and 2 are written as K.
  return PutText(u"MarkZOpt", m == 1 ? u"A" : m == 2 ? u"M" : u"K");
}

// ---- colours ----------------------------------------------------------------------------------------------------
static void SetColourRgb(int n, uint32_t r, uint32_t g, uint32_t b) {
  // Keeps the top byte of the current colour and puts red low, green next and blue above: r=0x12,
  // g=0x34, b=0x56 with a top byte of 0 give 0x563412.
  uint32_t cls = GetColour(n) & 0xFF000000u;
  SetColour(n, cls | r | (g << 8) | (b << 16));
}
static int ReadColours() {
  for (int i = 0; i < DISPLAY_COLOUR_COUNT; i++) {
    char16_t key[16] = u"Farbe";
    key[5 + FormatUnsignedDigits(key + 5, (uint32_t)i, 1)] = 0;
    Val v;
    // Absent, empty or too-long Farbe keys leave their colour untouched.
    if (Get(key, &v) <= 0) continue;
    const char16_t* p = v.s;
    uint32_t r, g, b;
    // Three hex parts separated by commas. A triple with a part above 255 is skipped entirely and
    // is not retried as a palette number.
    if (ScanHex(&p, &r) && *p == u',' && (p++, ScanHex(&p, &g)) && *p == u',' &&
        (p++, ScanHex(&p, &b)) && !*p) {
      if (r <= 255 && g <= 255 && b <= 255) SetColourRgb(i, r, g, b);
      continue;
    }
    int32_t pal;
    // A value that is not a hex triple is tried as a decimal palette number from 0 to 62: "10" is
    // palette number 10, not a colour. Any other value leaves the colour as it was.
    if (ParseInt(v.s, &pal) && pal >= 0 && pal <= 62) SetColour(i, ResolveColour((uint32_t)pal));
  }
  return 0;
}
static int WriteColours() {
  for (int i = 0; i < DISPLAY_COLOUR_COUNT; i++) {
    char16_t key[16] = u"Farbe";
    key[5 + FormatUnsignedDigits(key + 5, (uint32_t)i, 1)] = 0;
    uint32_t w = GetColour(i);
    Txt t;
    TBegin(&t);
    // Two hex digits per part; the top byte is never written, and reading keeps the one already
    // held.
    THex(&t, w & 0xFF, 2);
    TChar(&t, u',');
    THex(&t, (w >> 8) & 0xFF, 2);
    TChar(&t, u',');
    THex(&t, (w >> 16) & 0xFF, 2);
    int r = Put(key, &t);
    if (r) return r;
  }
  return 0;
}
// Before 382: the background colours 131 and 132 from keys R, G, B (0..63 each, times 4).
static int MigrateBackground() {
  if (OptVersion() >= 382) return 0;
  const char16_t* keys[3] = {u"R", u"G", u"B"};
  // A missing or out-of-range part keeps these starting values, so green alone gives 28 * 4 = 112.
  int32_t c[3] = {0, 28, 0};
  for (int i = 0; i < 3; i++) {
    Val v;
    int32_t x;
    if (Get(keys[i], &v) >= 0 && ParseInt(v.s, &x) && x >= 0 && x <= 63) c[i] = x;
  }
  // Both colours get the same value. BGR is read before Farbe, so Farbe131 and Farbe132 in the
  // same section override it.
  SetColourRgb(131, (uint32_t)c[0] * 4, (uint32_t)c[1] * 4, (uint32_t)c[2] * 4);
  SetColourRgb(132, (uint32_t)c[0] * 4, (uint32_t)c[1] * 4, (uint32_t)c[2] * 4);
  return 0;
}
// Before 375: key C, a comma list of palette numbers for the colours from 0 on.
static int MigratePaletteList() {
  if (OptVersion() >= 375) return 0;
  Val v;
  if (Get(u"C", &v) <= 0) return 0;
  const char16_t* p = v.s;
  // The list position is the colour number. Reading stops at the first non-number or missing
  // comma; an out-of-range number skips its colour but keeps the count, so "3,99,5" sets colours 0
  // and 2.
  for (int i = 0; i < DISPLAY_COLOUR_COUNT && *p; i++) {
    int32_t x;
    if (!ScanInt(&p, &x)) break;
    if (x >= 0 && x <= 62) SetColour(i, ResolveColour((uint32_t)x));
    if (*p != u',') break;
    p++;
  }
  return 0;
}
static int ReadOldT() {
  Val v;
  int32_t x;
  if (Get(u"T", &v) < 0 || !ParseInt(v.s, &x)) return 0;
  // Only 15 and 0 change anything. T is read after Farbe, so it overrides Farbe105 and Farbe106.
  if (x == 15 || x == 0) {
    SetColour(105, ResolveColour((uint32_t)x));
    SetColour(106, ResolveColour((uint32_t)x));
  }
  return 0;
}

// ---- fonts ----------------------------------------------------------------------------------------------------------
typedef void (*FontInfoFn)(int32_t*, int32_t*, int32_t*, uint32_t*, uint32_t*, uint32_t*,
                           char16_t*);
typedef void (*FontCreateFn)(int, int32_t, int32_t, int32_t, uint32_t, uint32_t, uint32_t,
                             const char16_t*);
static const struct {
  const char16_t* name;  // keys name + "N" and name + "W"
  FontInfoFn info;
  FontCreateFn create;
} kFonts[8] = {{u"FontGSym0", GetZoomFontInfo, CreateZoomFonts},
               {u"FontGSymZ", GetDisplayFontInfo5, CreateDisplayFont5},
               {u"FontFixS", GetDisplayFontInfo1, CreateDisplayFont1},
               {u"FontVarS", GetDisplayFontInfo2, CreateDisplayFont2},
               {u"FontVarE", GetDisplayFontInfo4, CreateDisplayFont4},
               {u"FontFixE", GetDisplayFontInfo3, CreateDisplayFont3},
               {u"FontFixDlg", GetDisplayFontInfo7, CreateDisplayFont7},
               {u"FontVar0", GetDisplayFontInfo6, CreateDisplayFont6}};

// Appends one letter to the row's name; the longest name, ten characters, leaves ample room in a
// key of 24.
static void FontKey(char16_t* key, int i, char16_t last) {
  CopyString(key, kFonts[i].name);
  int n = StringLength(key);
  key[n] = last;
  key[n + 1] = 0;
}
static int ReadFonts() {
  for (int i = 0; i < 8; i++) {
    char16_t key[24], face[FONT_FACE_CHARS];
    int32_t h, w, weight;
    uint32_t cs, pf, it;
    // The font's current values are the base; the face is replaced only by a fitting N key.
    kFonts[i].info(&h, &w, &weight, &cs, &pf, &it, face);
    Val v;
    FontKey(key, i, u'W');
    int32_t x[7];
    // W must hold exactly six numbers, otherwise the font is left untouched, and an N key on its
    // own changes nothing.
    if (Get(key, &v) < 0 || ParseList(v.s, x, 7) != 6) continue;
    Val n;
    FontKey(key, i, u'N');
    if (Get(key, &n) > 0 && n.n < FONT_FACE_CHARS) CopyString(face, n.s);
    // The file order is h, w, weight, it, cs, pf, while create takes cs and pf before it, hence
    // the indexes 4, 5, 3.
    kFonts[i].create(1, x[0], x[1], x[2], (uint32_t)x[4], (uint32_t)x[5], (uint32_t)x[3], face);
  }
  return 0;
}
static int WriteFonts() {
  for (int i = 0; i < 8; i++) {
    char16_t key[24], face[FONT_FACE_CHARS];
    int32_t h, w, weight;
    uint32_t cs, pf, it;
    kFonts[i].info(&h, &w, &weight, &cs, &pf, &it, face);
    FontKey(key, i, u'N');
    int r = PutText(key, face);
    if (r) return r;
    Txt t;
    TBegin(&t);
    // The same order ReadFonts expects; N is written before W for each font.
    int32_t v[6] = {h, w, weight, (int32_t)it, (int32_t)cs, (int32_t)pf};
    for (int k = 0; k < 6; k++) {
      if (k) TChar(&t, u',');
      TInt(&t, v[k]);
    }
    FontKey(key, i, u'W');
    if ((r = Put(key, &t))) return r;
  }
  return 0;
}

// ---- window places ---------------------------------------------------------------------------------------------------
static const char16_t kViewLetters[4] = {0, u'N', u'A', u'K'};
// The index is displayFlag * 2 + scrollBarFlag, so 'M' means displayFlag 1, scrollBarFlag 0.
static const char16_t kPairLetters[4] = {u'H', u'G', u'M', u'L'};  // (0,0) (0,1) (1,0) (1,1)

// File coordinates are stored relative to the work-area origin: x=100, y=140 with an origin of (0,
// 40) gives (100, 100). Width and height are set to 0.
static int SetMainPlace(char16_t letter, int32_t x, int32_t y) {
  if (letter != u'S' && letter != u'B') return SETTINGS_FAULTY;
  int32_t ox, oy;
  GetWorkAreaOrigin(&ox, &oy);
  SettingsWindowPlace p = {x - ox, y - oy, 0, 0, letter == u'B'};
  SetMainWindowPlace(&p);
  return 0;
}

// One edit-window place "%i,%i,%i,%i,%c,%i,%c" (starting at *p); 1 ok.
static int ParseEditPlace(const char16_t** p, int slot) {
  int32_t r[4], zoom;
  const char16_t* s = *p;
  for (int i = 0; i < 4; i++) {
    if (!ScanInt(&s, &r[i]) || *s++ != u',') return 0;
  }
  char16_t mode = *s++;
  if (*s++ != u',' || !ScanInt(&s, &zoom) || *s++ != u',') return 0;
  // A value ending after the zoom's comma gives pair 0, which matches no letter and fails.
  char16_t pair = *s ? *s++ : 0;
  int m = mode == u'N' ? 1 : mode == u'A' ? 2 : mode == u'K' ? 3 : 0;
  int f = -1;
  for (int i = 0; i < 4; i++)
    if (pair == kPairLetters[i]) f = i;
  if (!m || f < 0) return 0;
  EditViewSlot* e = GetEditSlot(slot);
  if (!e) return 0;
  int32_t ox, oy;
  GetWorkAreaOrigin(&ox, &oy);
  // A left edge of -1 marks no saved rectangle, and the other three numbers are not stored.
  if (r[0] == -1) {
    e->savedRect[0] = -1;
  } else {
    e->savedRect[0] = r[0] - ox;
    e->savedRect[1] = r[1] - oy;
    e->savedRect[2] = r[2] - ox;
    e->savedRect[3] = r[3] - oy;
  }
  e->viewMode = (uint32_t)m;
  e->zoom = IsValidViewZoom((uint32_t)m, zoom) ? zoom : 1;
  e->displayFlag = (uint32_t)(f >> 1);
  e->scrollBarFlag = (uint32_t)(f & 1);
  *p = s;
  return 1;
}

static int ReadOldWindows() {
  Val v;
  // At least three characters are needed: the main letter is the second character, the coordinates
  // start at the fourth, and any letter other than 'B' reads as S.
  if (Get(u"W", &v) < 3) return 0;
  const char16_t* p = v.s + 3;
  int32_t x, y;
  if (!ScanInt(&p, &x) || *p++ != u',' || !ScanInt(&p, &y)) return 0;
  char16_t c = v.s[1];
  SetMainPlace(c == u'B' ? u'B' : u'S', x, y);
  // Groups F1 to F6 must come in order, each found by skipping to the next 'F'. The first mismatch
  // ends reading quietly, so the older key never makes the file faulty.
  for (int expect = 1; expect <= 6; expect++) {
    while (*p && *p != u'F') p++;
    if (!*p) break;
    p++;
    int32_t number;
    if (!ScanInt(&p, &number) || number != expect || *p++ != u',') break;
    if (!ParseEditPlace(&p, expect - 1)) break;
  }
  return 0;
}
static int ReadWindows() {
  Val v;
  int n = Get(u"Fenster0", &v);
  if (n >= 0) {
    const char16_t* p = v.s;
    char16_t letter = *p ? *p++ : 0;
    int32_t x, y;
    // Fenster0 must be exactly "letter,x,y"; anything else is faulty.
    if (*p++ != u',' || !ScanInt(&p, &x) || *p++ != u',' || !ScanInt(&p, &y) || *p)
      return SETTINGS_FAULTY;
    if (SetMainPlace(letter, x, y)) return SETTINGS_FAULTY;
  }
  for (int slot = 0; slot < EDIT_SLOTS; slot++) {
    char16_t key[16] = u"Fenster1";
    // Slot 0 reads Fenster1, slot 1 Fenster2, and so on.
    key[7] = (char16_t)(u'1' + slot);
    if (Get(key, &v) < 0) continue;
    const char16_t* p = v.s;
    if (!ParseEditPlace(&p, slot) || *p) return SETTINGS_FAULTY;
  }
  if (Get(u"FensterU", &v) >= 0) {
    SettingsWindowPlace c;
    GetClockWindowPlace(&c);
    char16_t letter = At(&v, 0);
    int32_t x[5];
    // After the letter and a comma, four numbers set the whole place and two set x and y with
    // width and height -1; anything else, including a list that does not parse, is faulty. The
    // clock is not shifted by the work-area origin.
    int count = v.n >= 2 && v.s[1] == u',' ? ParseList(v.s + 2, x, 5) : -1;
    if (count == 4) {
      c = {x[0], x[1], x[2], x[3], letter == u'E'};
    } else if (count == 2) {
      c = {x[0], x[1], -1, -1, letter == u'E'};
    } else {
      return SETTINGS_FAULTY;
    }
    SetClockWindowPlace(&c);
  }
  return 0;
}
static int WriteWindows() {
  int32_t ox, oy;
  GetWorkAreaOrigin(&ox, &oy);
  SettingsWindowPlace m;
  GetMainWindowPlace(&m);
  Txt t;
  TBegin(&t);
  TChar(&t, m.shown ? u'B' : u'S');
  TChar(&t, u',');
  // The origin is added back, so the file holds coordinates including the work-area origin, as
  // ReadWindows expects.
  TInt(&t, m.x + ox);
  TChar(&t, u',');
  TInt(&t, m.y + oy);
  int r = Put(u"Fenster0", &t);
  for (int slot = 0; !r && slot < EDIT_SLOTS; slot++) {
    EditViewSlot* e = GetEditSlot(slot);
    char16_t key[16] = u"Fenster1";
    key[7] = (char16_t)(u'1' + slot);
    TBegin(&t);
    // Without a saved rectangle all four numbers are written as -1.
    int none = e->savedRect[0] == -1;
    for (int i = 0; i < 4; i++) {
      TInt(&t, none ? -1 : e->savedRect[i] + ((i & 1) ? oy : ox));
      TChar(&t, u',');
    }
    // A view mode outside 1 to 3 is written as N.
    uint32_t mode = e->viewMode >= 1 && e->viewMode <= 3 ? e->viewMode : 1;
    TChar(&t, kViewLetters[mode]);
    TChar(&t, u',');
    TInt(&t, e->zoom);
    TChar(&t, u',');
    TChar(&t, kPairLetters[(e->displayFlag ? 2 : 0) + (e->scrollBarFlag ? 1 : 0)]);
    r = Put(key, &t);
  }
  if (r) return r;
  SettingsWindowPlace c;
  GetClockWindowPlace(&c);
  TBegin(&t);
  TChar(&t, c.shown ? u'E' : u'A');
  int32_t v[4] = {c.x, c.y, c.width, c.height};
  for (int i = 0; i < 4; i++) {
    TChar(&t, u',');
    TInt(&t, v[i]);
  }
  return Put(u"FensterU", &t);
}
static void DefaultWindows() {
  for (int slot = 0; slot < EDIT_SLOTS; slot++) {
    EditViewSlot* e = GetEditSlot(slot);
    // Only slots without an open window are reset; the place of a shown window stays as it is.
    if (e->window) continue;  // an open window keeps its place
    e->savedRect[0] = -1;
    e->viewMode = VIEW_SYMBOLS;
    e->zoom = 1;
    e->displayFlag = 1;
    e->scrollBarFlag = 1;
  }
}

// ---- file names, recent files ------------------------------------------------------------------------------------------
static int ReadName(const char16_t* key, char16_t* target) {
  Val v;
  int n = Get(key, &v);
  if (n > 0 && n < SETTINGS_NAME_CHARS) CopyString(target, v.s);  // longer names are ignored
  return 0;
}
static int ReadNames() {
  ReadName(u"Sprache_P", LanguageFileName);
  ReadName(u"Sprache_F", SecondLanguageFileName);
  Val v;
  int n = Get(u"Hilfe", &v);
  if (n > 0 && n < SETTINGS_NAME_CHARS) {
    char16_t path[STREAM_PATH_CHARS];
    // The help name is set only when both calls return 0; otherwise the current name stays.
    if (!BuildKindPath(FILE_KIND_PROGRAM, v.s, path) && !IsFileReadable(path)) SetHelpFileName(v.s);
  }
  return 0;
}
static int WriteNames() {
  int r = PutText(u"Sprache_P", LanguageFileName);
  if (!r) r = PutText(u"Sprache_F", SecondLanguageFileName);
  if (!r) r = PutText(u"Hilfe", GetHelpFileName());
  return r;
}
static int ReadRecent() {
  // Read from the highest number down, so DName0 is added last.
  for (int i = RECENT_COUNT - 1; i >= 0; i--) {
    char16_t key[16] = u"DName";
    key[5 + FormatUnsignedDigits(key + 5, (uint32_t)i, 1)] = 0;
    Val v;
    int n = Get(key, &v);
    if (n > 0 && n < RECENT_CHARS) AddRecentFile(v.s);
  }
  return 0;
}
static int WriteRecent() {
  for (int i = 0; i < RECENT_COUNT; i++) {
    // Empty entries are skipped but the key keeps its index, so the numbers may have gaps;
    // ReadRecent does not stop at a gap.
    if (!RecentFiles[i][0]) continue;
    char16_t key[16] = u"DName";
    key[5 + FormatUnsignedDigits(key + 5, (uint32_t)i, 1)] = 0;
    int r = PutText(key, RecentFiles[i]);
    if (r) return r;
  }
  return 0;
}

// ---- older keys that are only read ------------------------------------------------------------------------------------
static int ReadOldJ() {
  Val v;
  if (Get(u"J", &v) < 0) return 0;
  // Set only when the first three letters are D, D and R; any other value clears it.
  PlaceOverTrainSwitch = At(&v, 0) == u'D' && At(&v, 1) == u'D' && At(&v, 2) == u'R';
  return 0;
}
static int ReadOldM() {
  Val v;
  if (Get(u"M", &v) < 0) return 0;
  char16_t c0 = At(&v, 0), c1 = At(&v, 1);
  // N, R or S switch mouse bit 1 on and '0' switches it off. M is read before MausRR and MausCs,
  // whose absent setting of -1 keeps this result.
  if (c0 == u'N' || c0 == u'R' || c0 == u'S')
    SetMouse1(1);
  else if (c0 == u'0')
    SetMouse1(0);
  if (!c1 || c1 == u' ' || c1 == u'M')
    SetCursorStyle(51);
  else if (c1 == u'1')
    SetCursorStyle(52);
  return 0;
}

// ---- the table ---------------------------------------------------------------------------------------------------------
// One row per key (or family of keys) in the writer's order. Rows without a writer are old keys.
struct KeyRow {
  const char16_t* key;
  // Null when the key is written by an earlier row's writer, by a flag or number row, or not
  // written at all.
  int (*write)();
  int (*read)();
};
// These assume a flag or number row exists for the key; RunRead and OptionKeysWrite check with
// FindFlag or FindNumber before calling them.
static int FlagWrite(const char16_t* key) { return WriteFlag(FindFlag(key)); }
static int FlagRead(const char16_t* key) { return ReadFlag(FindFlag(key)); }
static int NumberWrite(const char16_t* key) { return WriteNumber(FindNumber(key)); }
static int NumberRead(const char16_t* key) { return ReadNumber(FindNumber(key)); }

// Rows naming a flag or number row are run through those tables.
static const KeyRow kKeys[] = {
    {u"FrameRate", nullptr, nullptr},
    {u"Backup", WriteBackup, ReadBackup},
    {u"CP_AnsiUni", WriteCodePages, ReadCodePages},
    {u"O", nullptr, nullptr},
#ifndef QUIL_VIEWER
    {u"AutoSpNtDiff", WriteAutosave, ReadAutosaveInterval},
    {u"AutoSpNtOpt", nullptr, ReadAutosaveFlags},
#endif
    {u"P", nullptr, nullptr},
    {u"Q", nullptr, nullptr},
    {u"Stat_Opt", WriteStatOpt, ReadStatOpt},
    {u"Stat_Sep", WriteStatSep, ReadStatSep},
    {u"F", nullptr, nullptr},
    {u"N", WritePalette, ReadPalette},
    {u"Pfad", WriteFolders, ReadFolders},
    {u"I", nullptr, nullptr},
    {u"Log_P", nullptr, nullptr},
    {u"Log_Opt", WriteLog, ReadLogOpt},
    {u"Log_Sep", nullptr, ReadLogSep},
    {u"Log_Comm", nullptr, ReadLogComm},
    {u"Store_Hst", nullptr, nullptr},
    {u"Store_SigA", nullptr, nullptr},
    {u"MausRR", nullptr, nullptr},
    {u"MausRD", nullptr, nullptr},
    {u"MausCs", nullptr, nullptr},
    {u"MausRBr", nullptr, nullptr},
    {u"DispNAllg", WriteEvents, ReadEventOption},
    {u"DispNn", nullptr, ReadEventKinds},
    {u"V", WriteRunning, ReadRunning},
    {u"Font", WriteFonts, ReadFonts},
    {u"Farbe", WriteColours, ReadColours},
    {u"E", WriteSearchOptions, ReadSearchOptions},
    {u"SuchText", WriteSearchHistory, ReadSearchHistory},
    {u"SuchSym", nullptr, nullptr},
    {u"FzgSuchOpt", WriteTrainSearch, ReadTrainSearch},
    {u"FzgSuchTxt", nullptr, ReadTrainTexts},
    {u"FzgListOpt", WriteAutoStart, ReadAutoStart},
    {u"Schotter", nullptr, nullptr},
    {u"Rangp", nullptr, nullptr},
    {u"Lwx", nullptr, nullptr},
    {u"Lfst", nullptr, nullptr},
    {u"Sige", nullptr, nullptr},
    {u"AnzHst", nullptr, nullptr},
    {u"Txte", nullptr, nullptr},
    {u"ZugTxte", WriteTrainTextMode, ReadTrainTextMode},
    {u"ObjTxte", WriteAnnotation, ReadAnnotation},
    {u"FwH2O", nullptr, nullptr},
    {u"FwBus", nullptr, nullptr},
    {u"DateiDlg", nullptr, nullptr},
    {u"BremsF", nullptr, nullptr},
    {u"ViaTimer", nullptr, nullptr},
    {u"H", WriteH, ReadH},
    {u"HgrBmpOpt", WriteBackgroundMode, ReadBackgroundMode},
    {u"WarnUeb", nullptr, nullptr},
    {u"WarnDatN", nullptr, nullptr},
    {u"BauStrecke", WriteConstruction, ReadLineConstruction},
    {u"BauFlaeche", nullptr, ReadAreaConstruction},
    {u"StrUmb", WriteStrUmb, ReadStrUmb},
    {u"MarkZOpt", WriteMarkLevel, ReadMarkLevel},
    {u"Zoom2", nullptr, nullptr},
    {u"BauformHst", nullptr, nullptr},
    {u"BauformLfst", nullptr, nullptr},
    {u"BauformPrell", nullptr, nullptr},
    {u"BauformRp", nullptr, nullptr},
    {u"BauformDwx", nullptr, nullptr},
    {u"BauformTp", nullptr, nullptr},
    {u"BauformWei", nullptr, nullptr},
    {u"BauformTunn", nullptr, nullptr},
    {u"BauformHSig", nullptr, nullptr},
    {u"BauformVSig", nullptr, nullptr},
    {u"BauformKSig", nullptr, nullptr},
    {u"BauformBUESig", nullptr, nullptr},
    {u"BauformSK", nullptr, nullptr},
    {u"Fenster", WriteWindows, ReadWindows},
    {u"Sprache", WriteNames, ReadNames},
    {u"DateiZahl", nullptr, nullptr},
    {u"DName", WriteRecent, ReadRecent},
    {u"Gfx_Eig", WriteRaster, ReadRaster},
    // Older keys, only read.
    {u"A", nullptr, nullptr},  // read with DispNAllg
    {u"BGR", nullptr, MigrateBackground},
    {u"C", nullptr, MigratePaletteList},
    {u"J", nullptr, ReadOldJ},
    {u"L", nullptr, ReadOldConstruction},
    {u"M", nullptr, ReadOldM},
    {u"T", nullptr, ReadOldT},
    {u"W", nullptr, ReadOldWindows},
    {u"Events", nullptr, MigrateEvents},
};

// Family names such as Pfad, Font, Farbe, Fenster, Sprache, SuchText and DName stand for several
// keys, and BGR and Events name migrations rather than keys. Rows with only a reader (AutoSpNtOpt,
// Log_Sep, Log_Comm, DispNn, FzgSuchTxt, BauFlaeche) are written by the writer of an earlier row.
static const KeyRow* FindKey(const char16_t* key) {
  for (const KeyRow& r : kKeys)
    if (!CompareStrings(r.key, key, 0)) return &r;
  return nullptr;
}

// A table reader comes first, then the flag and number rows. A name known to none of them reads as
// nothing and returns 0.
static int RunRead(const char16_t* key) {
  const KeyRow* r = FindKey(key);
  if (r && r->read) return r->read();
  if (FindFlag(key)) return FlagRead(key);
  if (FindNumber(key)) return NumberRead(key);
  return 0;
}

// The order in which the keys are read (the writer's order is the table's).
static const char16_t* const kReadOrder[] = {
    u"DispNAllg",
    u"DispNn",
    u"Events",
    u"BGR",
    u"C",
    u"Farbe",
    u"Pfad",
    u"E",
    u"SuchText",
    u"FzgSuchOpt",
    u"FzgSuchTxt",
    u"FzgListOpt",
    u"F",
    u"H",
    u"HgrBmpOpt",
    u"WarnUeb",
    u"WarnDatN",
    u"I",
    u"Log_P",
    u"Log_Opt",
    u"Log_Sep",
    u"Log_Comm",
    u"Store_Hst",
    u"Store_SigA",
    u"J",
    u"Sprache",
    u"L",
    u"BauStrecke",
    u"BauFlaeche",
    u"StrUmb",
    u"MarkZOpt",
    u"Zoom2",
    u"BauformHst",
    u"BauformLfst",
    u"BauformPrell",
    u"BauformRp",
    u"BauformDwx",
    u"BauformTp",
    u"BauformWei",
    u"BauformTunn",
    u"BauformHSig",
    u"BauformVSig",
    u"BauformKSig",
    u"BauformBUESig",
    u"BauformSK",
    u"M",
    u"MausRR",
    u"MausRD",
    u"MausCs",
    u"MausRBr",
    u"N",
    u"O",
    u"AutoSpNtDiff",
    u"AutoSpNtOpt",
    u"P",
    u"Q",
    u"Stat_Opt",
    u"Stat_Sep",
    u"T",
    u"FrameRate",
    u"Backup",
    u"CP_AnsiUni",
    u"V",
    u"SuchSym",
    u"Schotter",
    u"FwH2O",
    u"FwBus",
    u"Rangp",
    u"Lwx",
    u"Lfst",
    u"Sige",
    u"AnzHst",
    u"Txte",
    u"ZugTxte",
    u"ObjTxte",
    u"DateiDlg",
    u"BremsF",
    u"ViaTimer",
    u"W",
    u"Fenster",
    u"Font",
    u"DateiZahl",
    u"DName",
    u"Gfx_Eig",
};

// Reads in kReadOrder, not table order. Groups sharing Rd stay together, and older keys come
// before the new ones that override them (BGR and C before Farbe, M before MausRR, W before
// Fenster, L before BauStrecke). The first faulty result stops the read, and later keys keep the
// values they had.
int OptionKeysRead() {
  for (const char16_t* key : kReadOrder) {
    int r = RunRead(key);
    if (r) return r;
  }
  return 0;
}

// Rows with neither a writer nor a flag or number row, such as A and the migrations, write
// nothing. The first stream error stops the writing.
int OptionKeysWrite() {
  for (const KeyRow& row : kKeys) {
    int r = 0;
    if (row.write)
      r = row.write();
    else if (FindFlag(row.key))
      r = FlagWrite(row.key);
    else if (FindNumber(row.key))
      r = NumberWrite(row.key);
    if (r) return r;
  }
  return 0;
}

void OptionKeysSetDefaults() {
  // Only the first call takes the snapshot, so later calls restore the starting values rather than
  // whatever a file set.
  if (!DefaultsTaken) {  // the construction values as their owner starts them
    GetConstructionSettings(&ConstructionDefaults);
    GetStrUmbSettings(&StrUmbDefaults[0], &StrUmbDefaults[1], &StrUmbDefaults[2]);
    DefaultsTaken = 1;
  }
  // Each flag and number gets its def through its own setter.
  for (const FlagRow& r : kFlags) r.set(r.def);
  for (const NumberRow& r : kNumbers) r.set(r.def);
  SetBackupCount(BACKUP_COUNT_DEFAULT);
  SetConversionCodePages(-1, -1);
#ifndef QUIL_VIEWER
  SetAutosaveOptions(AUTOSAVE_BITS_DEFAULT, 0);
#endif
  SetTextExportOptions(TEXT_EXPORT_DEFAULT);
  SetTextExportSeparator(u' ');
  SelectPaletteGroup(0, 0, 1, 0);
  // All five folders start at the entry's default folder.
  for (const auto& f : kFolders) SetKindFolder(f.kind, Entry.defaultFolder);
  SetLogSettings(3, u',', u';');
  DefaultEvents();
  TrainRunningOptions = 0;
  CreateAllFonts();
  ResetDisplayColours();
  SearchOptions = 1;
  AddSearchHistory(nullptr);
  SetDefaultTrainTexts(1, u"", u"", u"");
  SetTrainAutoStartOption(1);
  SetCycleDisplayMode(0);
  SetAnnotationMask(0);
  DefaultH();
  SetBackgroundColourMode(1);
  SetConstructionSettings(&ConstructionDefaults);
  SetStrUmbSettings(StrUmbDefaults[0], StrUmbDefaults[1], StrUmbDefaults[2]);
  SetMarkLevelMode(0, 0);
  SettingsWindowPlace m;
  // The main window keeps its place; only its full-width mark is cleared.
  GetMainWindowPlace(&m);
  m.shown = 0;
  SetMainWindowPlace(&m);
  DefaultWindows();
  CopyString(LanguageFileName, u"quil.lng");
  CopyString(SecondLanguageFileName, u"quil.lnv");
  SetHelpFileName(u"quil.chm");
  AddRecentFile(nullptr);
  Held.rasterDib = 1;
  Held.rasterSetPixel = 1;
  PlaceOverTrainSwitch = 0;
}

// Returns names in kKeys order, including family names, read-only keys and migration names; null
// for a negative row or one past the end.
const char16_t* GetSettingsKeyName(int row) {
  int n = (int)(sizeof kKeys / sizeof kKeys[0]);
  return row >= 0 && row < n ? kKeys[row].key : nullptr;
}
