// The text-table export: the command, its options dialog, the file with its encoding and the
// order of the table writers, and the overview of the track network.
#include "app/text_export.h"
#include "app/cursor.h"
#include "app/dialog.h"
#include "app/filedialog.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/regional.h"
#include "core/infobox_hooks.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "signalling/signal_copytext.h"
#include "signalling/switch_control.h"
#include "trains/train_services.h"

// The bit set of tables and encoding that the export writes; WriteTextTable reads it and only the
// options dialog changes it, on OK.
static uint32_t Options = TEXT_EXPORT_DEFAULT;
// Handed to every table writer as its column separator.
static char16_t Separator = u' ';

uint32_t GetTextExportOptions() { return Options; }
void SetTextExportOptions(uint32_t options) { Options = options; }
char16_t GetTextExportSeparator() { return Separator; }
// Control characters become a blank: a tab (9) is stored as a space, a comma (44) stays a comma.
void SetTextExportSeparator(char16_t separator) { Separator = separator < 32 ? u' ' : separator; }

// Adapters that give each writer the common signature (separator, details); the overview,
// switches, systems and elements ignore both arguments.
static int Overview(char16_t, int) { return WriteTrackNetworkReport(); }
static int Lines(char16_t s, int d) { return WriteLineReport(s, d); }
static int Depots(char16_t s, int d) { return ExportDepotText(s, d); }
static int Trains(char16_t s, int d) { return WriteTrainListReport(s, d); }
static int Tps(char16_t, int d) { return ExportTpText(d); }
static int Dwxs(char16_t, int d) { return ExportDwxText(d); }
static int Switches(char16_t, int) { return WriteSwitchReport(); }
static int Rps(char16_t, int d) { return ExportRpText(d); }
static int Systems(char16_t, int) { return ListSignalSystems(); }
static int Elements(char16_t, int) { return ListSignalElements(); }

// The order of this table is the order of the tables in the file: WriteTables walks it from the
// start and runs each writer whose bit is set in the options.
TextTableWriter TextTableWriters[TEXT_TABLE_WRITERS] = {
    {TEXT_EXPORT_OVERVIEW, Overview}, {TEXT_EXPORT_LINES, Lines}, {TEXT_EXPORT_DEPOTS, Depots},
    {TEXT_EXPORT_TRAINS, Trains},     {TEXT_EXPORT_TP, Tps},      {TEXT_EXPORT_DWX, Dwxs},
    {TEXT_EXPORT_SWITCHES, Switches}, {TEXT_EXPORT_RP, Rps},      {TEXT_EXPORT_SYSTEMS, Systems},
    {TEXT_EXPORT_ELEMENTS, Elements}};

// ---- the overview -------------------------------------------------------------------------------

static int Text(const char16_t* t) { return StreamWriteText(t); }

// A language text used as a format with unsigned numbers ("%u", "%s" for one text).
static int Formatted(uint32_t id, const char16_t* text, const uint32_t* numbers, int count) {
  // The result is capped at 599 units. A number placeholder past count is written as 0, and a null
  // text for "%s" as nothing. Example: "%u x %03u" with {5, 7} gives "5 x 007".
  const char16_t* f = GetLangText(id);
  char16_t out[600];
  int n = 0, k = 0;
  auto put = [&](const char16_t* s) {
    while (*s && n < 599) out[n++] = *s++;
  };
  for (int i = 0; f[i] && n < 599; i++) {
    if (f[i] == u'%' && f[i + 1] == u's') {
      put(text ? text : u"");
      i++;
    } else if (f[i] == u'%' && (f[i + 1] == u'u' || f[i + 1] == u'i' ||
                                (f[i + 1] == u'0' && f[i + 2] == u'3' && f[i + 3] == u'u'))) {
      const int width = f[i + 1] == u'0' ? 3 : 1;
      char16_t d[12];
      // Width 3 pads to three digits for "%03u"; "%i" is written unsigned here, so signed values
      // need their own loop, as the levels line has.
      d[FormatUnsignedDigits(d, k < count ? numbers[k] : 0, width)] = 0;
      k++;
      put(d);
      // Skips the letters after '%' (one for "%u", three for "%03u"); the loop's own step skips
      // the '%'.
      i += f[i + 1] == u'0' ? 3 : 1;
    } else {
      out[n++] = f[i];
    }
  }
  out[n] = 0;
  return Text(out);
}

// Writes, in order, the network name, text blocks 0 and 1, the elapsed time, text block 2 with a
// rule, the weekday and time, the scale and the used extent in x, y and levels. Returns the first
// nonzero stream result, leaving the rest unwritten.
int WriteTrackNetworkReport() {
  int r;
  if ((r = Formatted(LANG_FMT(11443, "%s"), GetNetworkName(), nullptr, 0))) return r;
  if ((r = StreamWriteNewline())) return r;
  static char16_t block[TEXT_BLOCK_LONG + 1];
  const uint32_t texts[2] = {LANG_ID(11440), LANG_ID(11441)};
  for (int b = 0; b < 2; b++) {
    // A block that cannot be read is written as an empty line after its caption.
    if (GetTextBlock(b, block)) block[0] = 0;
    if ((r = Text(GetLangText(texts[b]))) || (r = Text(u" ")) || (r = Text(block)) ||
        (r = StreamWriteNewline()))
      return r;
  }
  // The minute count is split into days, hours and minutes: 3000 gives 3000/1440 = 2 days,
  // 3000%1440/60 = 2 hours, 3000%60 = 0, so "2 2:00".
  const uint32_t count = DocState.minuteCount;
  char16_t line[200];
  int n = CopyStringLimited(line, GetLangText(LANG_ID(11446)), 150);
  n += CopyStringLimited(line + n, u" ", 2);
  n += FormatUnsignedDigits(line + n, count / 1440, 1);
  line[n++] = u' ';
  n += FormatUnsignedDigits(line + n, count % 1440 / 60, 1);
  line[n++] = u':';
  n += FormatUnsignedDigits(line + n, count % 60, 2);
  line[n] = 0;
  if ((r = Text(line)) || (r = StreamWriteNewline())) return r;
  if (GetTextBlock(2, block)) block[0] = 0;
  if ((r = Text(GetLangText(LANG_ID(11442)))) || (r = StreamWriteNewline()) || (r = Text(block)) ||
      (r = StreamWriteNewline()) || (r = StreamWriteRule()))
    return r;
  char16_t time[REGIONAL_TIME_BUF];
  FormatTimeOfDay((unsigned)DocState.hour, (unsigned)DocState.minute, (unsigned)DocState.second,
                  time);
  // A weekday outside 1..7 uses index 0, the text LANG_ID(17020) itself.
  int weekday = DocState.weekday >= 1 && DocState.weekday <= 7 ? DocState.weekday : 0;
  if ((r = StreamWriteNewline()) || (r = Text(GetLangText(LANG_ID(11450)))) || (r = Text(u": ")) ||
      (r = Text(GetLangText(LANG_ID(17020) + (uint32_t)weekday))) || (r = Text(u" ")) ||
      (r = Text(time)) || (r = StreamWriteNewline()) || (r = StreamWriteNewline()))
    return r;
  int x1 = 0, y1 = 0, l1 = 0, x2 = 0, y2 = 0, l2 = 0;
  // If the used area cannot be read, all bounds count as zero.
  if (GetUsedArea(&x1, &y1, &l1, &x2, &y2, &l2, 1)) x1 = y1 = l1 = x2 = y2 = l2 = 0;
  // Empty only when the grid is empty and the bounds are zero; a single used cell at 0,0 still
  // gives a width of 1.
  const int empty = IsGridEmpty() && x1 == 0 && x2 == 0 && y1 == 0 && y2 == 0;
  const uint32_t width = empty ? 0 : (uint32_t)(x2 - x1 + 1);
  const uint32_t height = empty ? 0 : (uint32_t)(y2 - y1 + 1);
  const uint32_t levels = empty ? 0 : (uint32_t)(l2 - l1 + 1);
  // A scale of 0 is taken as 1 so that the divisions below cannot divide by zero.
  const uint32_t scale = DocState.scale ? DocState.scale : 1;
  const uint32_t scaleValue[1] = {scale};
  if ((r = Formatted(LANG_FMT(11451, "%u"), nullptr, scaleValue, 1)) || (r = StreamWriteNewline()))
    return r;
  // The width in scale units as a whole part and thousandths: width 250 at scale 87 gives 250/87 =
  // 2 and 250000/87 = 2873, so 873.
  const uint32_t xs[5] = {(uint32_t)x1, (uint32_t)x2, width, width / scale,
                          width * 1000 / scale % 1000};
  const uint32_t ys[5] = {(uint32_t)y1, (uint32_t)y2, height, height / scale,
                          height * 1000 / scale % 1000};
  if ((r = Formatted(LANG_FMT(11452, "%u%u%u%u%03u"), nullptr, xs, 5)) ||
      (r = StreamWriteNewline()) ||
      (r = Formatted(LANG_FMT(11453, "%u%u%u%u%03u"), nullptr, ys, 5)) ||
      (r = StreamWriteNewline()))
    return r;
  // Levels are 0 or below: the text shows them signed.
  const char16_t* f = GetLangText(LANG_FMT(11454, "%i%i%u"));
  char16_t levelsLine[300];
  int m = 0, k = 0;
  const int32_t lv[3] = {l1, l2, (int32_t)levels};
  // Both "%i" and "%u" take the next of l1, l2 and the count, a negative value with a leading
  // minus: levels -2 to 0 give "-2", "0" and "3". The 280 limit leaves room for the last number.
  for (int i = 0; f[i] && m < 280; i++) {
    if (f[i] == u'%' && (f[i + 1] == u'i' || f[i + 1] == u'u')) {
      int32_t v = k < 3 ? lv[k] : 0;
      k++;
      if (v < 0) levelsLine[m++] = u'-', v = -v;
      m += FormatUnsignedDigits(levelsLine + m, (uint32_t)v, 1);
      i++;
    } else {
      levelsLine[m++] = f[i];
    }
  }
  levelsLine[m] = 0;
  if ((r = Text(levelsLine)) || (r = StreamWriteNewline()) || (r = StreamWriteRule())) return r;
  return 0;
}

// ---- the file -----------------------------------------------------------------------------------

static int StreamFlags(uint32_t options) {
  // UTF-16 wins when both encoding bits are set; with neither, the stream is opened with
  // STREAM_WRITE_MARK only.
  if (options & TEXT_EXPORT_UTF16) return STREAM_WRITE_UTF16LE | STREAM_WRITE_MARK;
  if (options & TEXT_EXPORT_NARROW) return STREAM_WRITE_NARROW;
  return STREAM_WRITE_MARK;
}

// Stops at the first writer that returns nonzero and passes its result on.
static int WriteTables(uint32_t options) {
  const int details = (options & TEXT_EXPORT_DETAILS) ? 1 : 0;
  for (const TextTableWriter& w : TextTableWriters)
    if ((options & w.bit) && w.write)
      if (int r = w.write(Separator, details)) return r;
  return 0;
}

// Writes to a temporary file of the same kind and puts it in place of the target only after
// success. r starts at 3, so a protected target, no temporary name or a failed open all give 3.
// Every progress box from the one opened here upward is closed at the end, including any left open
// by the writers.
int WriteTextTable(const char16_t* name) {
  const int box = ProgressBoxOpen(GetLangText(LANG_ID(11265)), GetLangText(LANG_ID(11260)), 0, 0);
  char16_t temp[STREAM_PATH_CHARS];
  int r = 3;
  // A read-only file is not written (3); it stays as it is.
  if (!IsKindFileProtected(name, FILE_KIND_TEXT) && !MakeTempKindName(FILE_KIND_TEXT, name, temp) &&
      !StreamOpenWrite(temp, StreamFlags(Options) | STREAM_WRITE_FLUSH, FILE_KIND_TEXT)) {
    r = WriteTables(Options);
    if (!r) {
      int e = StreamCloseWrite();
      // A close error is moved past the codes above: e = 1 gives 4, e = 2 gives 5.
      if (e) r = ((e & 255) + 3) & 255;
    } else if (StreamIsOpen()) {
      // After a writer error the stream is closed if still open, and the writer's result is kept
      // over that of the close.
      StreamCloseWrite();
    }
    // The finished file takes the old file's place in one step; on failure the old file stays.
    if (!r && ReplaceKindFile(temp, name, FILE_KIND_TEXT)) r = 3;
    // Any failure removes the temporary file, so only a finished file ever replaces the target.
    if (r) DeleteKindFile(temp, FILE_KIND_TEXT);
  }
  while (box >= 0 && ProgressBoxLevel() >= box) ProgressBoxClose();
  return r;
}

// ---- the command and the options ------------------------------------------------------------------

static const uint32_t kCheckBits[11] = {
    TEXT_EXPORT_OVERVIEW, TEXT_EXPORT_LINES,    TEXT_EXPORT_DEPOTS,   TEXT_EXPORT_TRAINS,
    TEXT_EXPORT_TP,       TEXT_EXPORT_DWX,      TEXT_EXPORT_SWITCHES, TEXT_EXPORT_RP,
    TEXT_EXPORT_SYSTEMS,  TEXT_EXPORT_ELEMENTS, TEXT_EXPORT_DETAILS};

// Works on a local copy of the options; Options and the separator change only on OK with at least
// one table kind checked.
void TextExportOptionsDialog(WrapWindow parent) {
  uint32_t options = Options;
  char16_t separator[8];
  // The separator is edited as its decimal code: a comma shows as "44".
  separator[FormatUnsignedDigits(separator, Separator, 1)] = 0;
  for (;;) {
    const uint8_t on = DLGB_CHECKED;
    // The radio index: 0 the default stream, 1 UTF-16, 2 narrow.
    const int encoding = (options & TEXT_EXPORT_UTF16) ? 1 : (options & TEXT_EXPORT_NARROW) ? 2 : 0;
    DialogRecord d[] = {
        DlgTitle(LANG_ID(11310), 42003, DLG_NO_FOCUS),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 0, LANG_ID(11311), (options & kCheckBits[0]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 1, LANG_ID(11312), (options & kCheckBits[1]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 2, LANG_ID(11313), (options & kCheckBits[2]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 3, LANG_ID(11314), (options & kCheckBits[3]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 4, LANG_ID(11315), (options & kCheckBits[4]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 5, LANG_ID(11316), (options & kCheckBits[5]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 6, LANG_ID(11317), (options & kCheckBits[6]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 7, LANG_ID(11318), (options & kCheckBits[7]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 8, LANG_ID(11319), (options & kCheckBits[8]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 9, LANG_ID(11320), (options & kCheckBits[9]) ? on : 0),
        DlgCheck(TEXT_OPTIONS_FIRST_CHECK + 10, LANG_ID(11321),
                 (options & kCheckBits[10]) ? on : 0),
        DlgText(190, LANG_ID(11322)),
        DlgEdit(TEXT_OPTIONS_SEPARATOR, separator, 6, DLGE_RANGE, 0, 65535),
        DlgText(191, LANG_ID(11323)),
        DlgRadio(TEXT_OPTIONS_FIRST_RADIO + 0, LANG_ID(11324), encoding == 0 ? on : 0),
        DlgRadio(TEXT_OPTIONS_FIRST_RADIO + 1, LANG_ID(11325), encoding == 1 ? on : 0),
        DlgRadio(TEXT_OPTIONS_FIRST_RADIO + 2, LANG_ID(11326), encoding == 2 ? on : 0),
        DlgOk(),
        DlgCancel(),
        DlgHelp(),
        DlgEnd(),
    };
    // Cancel or close leaves the stored options and separator as they were.
    if (RunDialog(parent, TEXT_OPTIONS_TEMPLATE, DlgF_Einfach, d) != DLGR_OK) return;
    uint32_t chosen = 0;
    // The check states are read back from the descriptor's flags after the dialog ends.
    for (int i = 0; i < 11; i++)
      if (FindDescriptorItem(d, TEXT_OPTIONS_FIRST_CHECK + (uint32_t)i)->button.flags & on)
        chosen |= kCheckBits[i];
    if (FindDescriptorItem(d, TEXT_OPTIONS_FIRST_RADIO + 1)->button.flags & on)
      chosen |= TEXT_EXPORT_UTF16;
    if (FindDescriptorItem(d, TEXT_OPTIONS_FIRST_RADIO + 2)->button.flags & on)
      chosen |= TEXT_EXPORT_NARROW;
    // Kept before the check so that the dialog shown again after the error keeps what the user
    // chose.
    options = chosen;
    // Details or an encoding alone do not count; some bit of TEXT_EXPORT_KINDS must be set.
    if (!(chosen & TEXT_EXPORT_KINDS)) {
      ShowErrorText(251, LANG_ID(11129));
      continue;
    }
    uint32_t code = 0;
    // If nothing can be read, code stays 0 and the separator becomes a blank; a code above 0xFFFF
    // also becomes 32.
    ReadTypedUnsigned(separator, &code);
    Options = chosen;
    SetTextExportSeparator((char16_t)(code > 0xFFFF ? 32 : code));
    return;
  }
}

// Asks for the file (with the options dialog at hand), confirms an overwrite, writes with the busy
// cursor and turns results 1 to 5 into messages.
void ExportTextTableCommand() {
  char16_t file[FILEDLG_NAME_CHARS];
  int exists = 0;
  if (FileDialog(LANG_ID(11260), LANG_ID(11263), 42003, 1, 0, TextExportOptionsDialog,
                 FILE_KIND_TEXT, GetLangText(LANG_ID(11022)), &exists, file, u"dat",
                 LANG_ID(11264)) != FILEDLG_CHOSEN)
    return;
  if (exists) {
    char16_t question[FILEDLG_NAME_CHARS + 260];
    // The question is the file name followed by the overwrite text.
    int n = CopyStringLimited(question, file, FILEDLG_NAME_CHARS);
    CopyStringLimited(question + n, GetLangText(LANG_ID(11023)), 260);
    if (AskQuestion(201, question) != MSG_RESULT_YES) return;
  }
  SetCursorMode(CURSOR_BUSY_BEGIN);
  const int r = WriteTextTable(file);
  SetCursorMode(CURSOR_BUSY_END);
  // 3 means nothing was written; 4 and 5 come from close errors 1 and 2.
  if (r == 1) ShowErrorText(204, LANG_ID(11109));
  if (r == 2) ShowErrorText(205, LANG_ID(11110));
  if (r == 3) ShowErrorText(202, LANG_ID(11108));
  if (r == 4) ShowErrorText(208, LANG_ID(11105));
  if (r == 5) ShowErrorText(209, LANG_ID(11106));
}
