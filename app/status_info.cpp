// The status report and the general information of a network.
#include "app/status_info.h"
#include <initializer_list>
#include "app/dialog_ctl.h"
#include "app/help.h"
#include "app/optionfile.h"
#include "app/startup.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "model/textlabel.h"
#include "core/platform.h"
#include "core/regional.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_services.h"

namespace {

// ---- the report's lines ----------------------------------------------------------------------------
constexpr int kLineChars = 1200;  // the longest line: a text of 249 and a file name of 512

// The report is a run of zero-terminated lines laid end to end in buffer; n counts the characters
// used so far. Once a line does not fit, full is set and every later line is dropped, so the
// report ends at the last whole line.
struct Report {
  char16_t* buffer;
  int capacity, n;
  int full;
};

// Appends one line (and its terminator) when it fits with the end mark after it.
void AddLine(Report* r, const char16_t* line) {
  // Once a line has been dropped, every later line is dropped too, even a shorter one that would
  // still fit.
  if (r->full) return;
  int len = StringLength(line);
  // The 2 is the line's own terminator plus room for the end mark that BuildStatusReport writes
  // after the last line. Example: capacity 10 and n 0, then "abc" needs 0+3+2 = 5 and is stored,
  // leaving n at 4; "hello" would then need 4+5+2 = 11, so full is set.
  if (r->n + len + 2 > r->capacity) {
    r->full = 1;
    return;
  }
  CopyMem(r->buffer + r->n, line, (size_t)len * sizeof(char16_t));
  r->n += len;
  r->buffer[r->n++] = 0;
}

// A blank line is a single space and not an empty text, because an empty line would put two zeros
// in a row, the same as the end mark.
void Blank(Report* r) { AddLine(r, u" "); }

// Builds one report line in a fixed buffer. Put silently drops characters beyond kLineChars-1 and
// writes a terminator after each character it adds.
struct Line {
  char16_t text[kLineChars];
  int n = 0;
  void Put(char16_t c) {
    if (n < kLineChars - 1) text[n++] = c;
    text[n] = 0;
  }
  void PutText(const char16_t* s) {
    for (; s && *s; s++) Put(*s);
  }
  // An unsigned 64-bit number right-aligned in width, zero-padded with zeros.
  void PutNumber(uint64_t v, int width, int zeros) {
    char16_t digits[24];
    int d = 0;
    do {
      digits[d++] = (char16_t)(u'0' + v % 10);
      v /= 10;
    } while (v);
    for (int i = d; i < width; i++) Put(zeros ? u'0' : u' ');
    while (d) Put(digits[--d]);
  }
  // The value is printed as uppercase hexadecimal with at least four digits and is never cut.
  // Example: 0x1A gives "001A", while 0x12345 gives "12345".
  void PutHex4(uint32_t v) {
    char16_t digits[8];
    int d = 0;
    do {
      digits[d++] = (char16_t)u"0123456789ABCDEF"[v & 15];
      v >>= 4;
    } while (v);
    for (int i = d; i < 4; i++) Put(u'0');
    while (d) Put(digits[--d]);
  }
};

// A line with a language text as its format and numbers as its arguments.
void AddFormatted(Report* r, uint32_t textId, std::initializer_list<uint32_t> values) {
  // No texts are passed, so a %s in the language text expands to nothing apart from any padding
  // its width asks for. A line longer than kLineChars-1 is cut by FormatTextWith.
  char16_t line[kLineChars];
  FormatTextWith(line, kLineChars, GetLangText(textId), values.begin(), (int)values.size(), nullptr,
                 0);
  AddLine(r, line);
}

// Lines 1 and 4: 60 characters or more are cut to 59 and "..".
void AddCut(Report* r, Line* l) {
  // Example: a line of 75 or of exactly 60 characters becomes its first 59 characters plus "..",
  // which is 61 in all. A line of 59 characters is kept as it is.
  if (l->n >= 60) {
    l->n = 59;
    l->text[l->n] = 0;
    l->PutText(u"..");
  }
  AddLine(r, l->text);
}

void AddMemory(Report* r, uint32_t textId, uint64_t bytes) {
  Line l;  // "%s %9u KB (%5u MB)", in 64 bits
  l.PutText(GetLangText(textId));
  l.Put(u' ');
  // KB and MB both come from integer division, and the widths are minimums only. Example:
  // 3221225472 bytes gives 3145728 KB and 3072 MB.
  l.PutNumber(bytes / 1024, 9, 0);
  l.PutText(u" KB (");
  l.PutNumber(bytes / 1048576, 5, 0);
  l.PutText(u" MB)");
  AddLine(r, l.text);
}

void AddFileName(Report* r, uint32_t textId, const char16_t* name) {
  Line l;  // " %s \"%s\""
  l.Put(u' ');
  l.PutText(GetLangText(textId));
  l.PutText(u" \"");
  l.PutText(name);
  l.Put(u'"');
  AddLine(r, l.text);
}

void PlatformSystemValues(StatusSystemValues* v) {
  *v = StatusSystemValues{};
  v->fileDateOk = GetFileDate(GetNetworkName(), FILE_KIND_NETWORK, &v->fileYear, &v->fileMonth,
                              &v->fileDay, &v->fileHour, &v->fileMinute, &v->fileSecond) == 0;
  v->osVersion = GetWindowsVersion(&v->osClass, v->osExtra);
  v->totalPhysical = GetMemoryStatus(&v->freePhysical, &v->totalVirtual, &v->freeVirtual,
                                     &v->memoryLoad, &v->blockCount, &v->byteTotal);
  v->bitsPerPixel = GetScreenMetrics(&v->screenWidth, &v->screenHeight);
  WrapTime now;
  WrapGetLocalTime(&now);
  v->nowYear = now.year;
  v->nowMonth = now.month;
  v->nowDay = now.day;
  v->nowHour = now.hour;
  v->nowMinute = now.minute;
  v->nowSecond = now.second;
}

}  // namespace

// This can be replaced, for example by tests. If it is set to null, ReadStatusSystemValues falls
// back to the platform values.
StatusSystemFn StatusSystemSource = PlatformSystemValues;

void ReadStatusSystemValues(StatusSystemValues* out) {
  (StatusSystemSource ? StatusSystemSource : PlatformSystemValues)(out);
}

// Returns 1 when there is no usable buffer. Otherwise it returns r.full: 0 when every line fit,
// and 1 when the report was cut short. The system values are read once, at the start.
int BuildStatusReport(char16_t* buffer, int capacity) {
  if (!buffer || capacity < 1) return 1;
  Report r = {buffer, capacity, 0, 0};
  StatusSystemValues sys;
  ReadStatusSystemValues(&sys);
  // 1. the network file, 2. its date, 3. its version, 4. general-information line 1
  Line l1;
  l1.PutText(GetLangText(LANG_ID(18886)));
  l1.Put(u' ');
  l1.PutText(GetNetworkName());
  AddCut(&r, &l1);
  Line l2;
  // The date and time show "?" when the network file's date could not be read.
  char16_t date[REGIONAL_DATE_BUF] = u"?", time[REGIONAL_TIME_BUF] = u"?";
  if (sys.fileDateOk) {
    FormatShortDate((unsigned)sys.fileDay, (unsigned)sys.fileMonth, (unsigned)sys.fileYear, date);
    FormatTimeOfDay((unsigned)sys.fileHour, (unsigned)sys.fileMinute, (unsigned)sys.fileSecond,
                    time);
  }
  l2.PutText(GetLangText(LANG_ID(18887)));
  l2.Put(u' ');
  l2.PutText(date);
  l2.Put(u' ');
  l2.PutText(time);
  AddLine(&r, l2.text);
  Line l3;
  // The version part appears only for a non-zero loaded version, shown in four or more hex digits
  // and two spaces. Text 18861 always follows it.
  if (int version = GetLoadedVersion()) {
    l3.PutText(GetLangText(LANG_ID(18888)));
    l3.Put(u' ');
    l3.PutHex4((uint32_t)version);
    l3.PutText(u"  ");
  }
  l3.PutText(GetLangText(LANG_ID(18861)));
  AddLine(&r, l3.text);
  Line l4;
  char16_t info[GENERAL_INFO_LINE + 1] = {};
  // An info block that is missing or empty becomes a single space, for the same reason as Blank.
  if (GetTextBlock(0, info) != 0 || !info[0]) info[0] = u' ', info[1] = 0;
  l4.PutText(info);
  AddCut(&r, &l4);
  // 5. the running time of the clock
  uint32_t m = DocState.minuteCount;
  // The minute count is split into days, hours and minutes. Example: m = 3000 gives 3000/1440 = 2
  // days, 120/60 = 2 hours and 0 minutes.
  AddFormatted(&r, LANG_FMT(18885, "%u%02u%02u"), {m / 1440, m % 1440 / 60, m % 60});
  Blank(&r);
  // 7.-14. the contents of the network
  uint32_t infoSize = 0;
  int infoCount = GetInfoTotals(&infoSize);
  AddFormatted(&r, LANG_FMT(18862, "%u%u"), {infoSize, (uint32_t)infoCount});
  AddFormatted(&r, LANG_FMT(18863, "%u"), {(uint32_t)GetSwitchCount(nullptr)});
  AddFormatted(&r, LANG_FMT(18864, "%u"), {(uint32_t)RpCount()});
  AddFormatted(&r, LANG_FMT(18865, "%u"), {(uint32_t)GetTpCount()});
  AddFormatted(&r, LANG_FMT(18858, "%u"), {(uint32_t)DwxCount()});
  AddFormatted(&r, LANG_FMT(18866, "%u%u"),
               {(uint32_t)GetSignalSystemCount(), (uint32_t)GetSignalElementCount(nullptr)});
  AddFormatted(&r, LANG_FMT(18867, "%u"), {(uint32_t)GetHstCount(nullptr)});
  AddFormatted(&r, LANG_FMT(18870, "%u"), {(uint32_t)LfstCount()});
  int slots = 0;
  int depots = CountDepots(&slots);
  AddFormatted(&r, LANG_FMT(18868, "%u%u"), {(uint32_t)slots, (uint32_t)depots});
  AddFormatted(&r, LANG_FMT(18869, "%u"), {(uint32_t)GetTextRunCount()});
  uint32_t lineWord = (uint32_t)GetLineCountAndMax();
  // The count is in the low 16 bits and the maximum in the high 16 bits; a maximum of 0 falls back
  // to 4000. Example: 1000 lines of 4000 gives 3000 free, which is 75 %. free stays 0 when the
  // count reaches the maximum, so the percentage never exceeds 100.
  uint32_t lines = lineWord & 0xFFFF, maxLines = lineWord >> 16 ? lineWord >> 16 : 4000;
  uint32_t free = lines < maxLines ? maxLines - lines : 0;
  AddFormatted(&r, LANG_FMT(18871, "%u%u"), {free * 100 / maxLines, free});
  AddFormatted(&r, LANG_FMT(18872, "%u"),
               {(uint32_t)GetLogSettings(nullptr, nullptr, nullptr, nullptr)});
  AddFormatted(&r, LANG_FMT(18875, "%u"), {(uint32_t)PrellCount()});
  // 15.-16. the trains
  Blank(&r);
  uint32_t trains = (uint32_t)GetTrainCount();
  AddFormatted(&r, LANG_FMT(18851, "%u"), {trains});
  Blank(&r);
  int manual = 0, joining = 0, waiting = 0, blocked = 0, held = 0;
  int parked = TrainStatistics(&manual, &joining, &waiting, &blocked, &held);
  uint32_t counted = (uint32_t)(manual + parked + waiting + held + joining + blocked);
  AddFormatted(&r, LANG_FMT(18852, "%u"), {(uint32_t)manual});
  AddFormatted(&r, LANG_FMT(18853, "%u"), {(uint32_t)parked});
  AddFormatted(&r, LANG_FMT(18854, "%u"), {(uint32_t)joining});
  AddFormatted(&r, LANG_FMT(18855, "%u"), {(uint32_t)waiting});
  AddFormatted(&r, LANG_FMT(18856, "%u"), {(uint32_t)held});
  AddFormatted(&r, LANG_FMT(18857, "%u"), {(uint32_t)blocked});
  AddFormatted(&r, LANG_FMT(18873, "%u"), {trains - counted});
  AddFormatted(&r, LANG_FMT(18874, "%u"), {trains - (uint32_t)(parked + manual + joining)});
  // 17.-20. the grid
  Blank(&r);
  AddLine(&r, GetLangText(LANG_ID(18877)));
  Blank(&r);
  int x0 = -1, y0 = -1, l0 = -1, x1 = -1, y1 = -1, l1max = -1;
  // An empty grid, or a failed area query, sets all six bounds to -1. x0 < 0 then marks the grid
  // as empty, which gives spans of 0 and coordinates of -1.
  if (IsGridEmpty() || GetUsedArea(&x0, &y0, &l0, &x1, &y1, &l1max, 1) != 0)
    x0 = y0 = l0 = x1 = y1 = l1max = -1;
  int empty = x0 < 0;
  // The x and y spans are inclusive: x0 10 and x1 19 give 10. The layer span is the plain
  // difference: l0 0 and l1max 2 give 2.
  uint32_t spanX = empty ? 0 : (uint32_t)(x1 - x0 + 1), spanY = empty ? 0 : (uint32_t)(y1 - y0 + 1);
  uint32_t spanL = empty ? 0 : (uint32_t)(l1max - l0);
  AddFormatted(&r, LANG_FMT(18878, "%i%i%u"), {(uint32_t)x0, (uint32_t)x1, spanX});
  AddFormatted(&r, LANG_FMT(18879, "%i%i%u"), {(uint32_t)y0, (uint32_t)y1, spanY});
  AddFormatted(&r, LANG_FMT(18880, "%i%i%u"), {(uint32_t)l0, (uint32_t)l1max, spanL});
  Blank(&r);
  // A scale of 0 is replaced by SIM_SCALE_DEFAULT, so the divisions below never divide by zero.
  uint32_t scale = DocState.scale ? DocState.scale : SIM_SCALE_DEFAULT;
  AddFormatted(&r, LANG_FMT(18881, "%u"), {scale});
  Blank(&r);
  // Each span is divided by the scale into a whole part and thousandths, using a 64-bit product.
  // Example: span 1250 at scale 100 gives 12 and 12500 % 1000 = 500, shown through %03u as "500".
  AddFormatted(&r, LANG_FMT(18882, "%u%03u%u%03u"),
               {spanX / scale, (uint32_t)((uint64_t)spanX * 1000 / scale % 1000), spanY / scale,
                (uint32_t)((uint64_t)spanY * 1000 / scale % 1000)});
  // 21. the operating system
  Blank(&r);
  static const char16_t* const kSystems[8] = {u"95",   u"98", u"ME",    u"NT",
                                              u"2000", u"XP", u"Vista", u"++Vista"};
  Line os;
  os.PutText(GetLangText(LANG_ID(18840)));
  os.Put(u' ');
  // Only classes 1 to 8 index kSystems. Any other class shows text 18839 after an extra space.
  if (sys.osClass >= 1 && sys.osClass <= 8) {
    os.PutText(u"Win ");
    os.PutText(kSystems[sys.osClass - 1]);
  } else {
    os.Put(u' ');
    os.PutText(GetLangText(LANG_ID(18839)));
  }
  os.Put(u' ');
  // The major version is in the high 16 bits and the minor in the low 16 bits, so 0x0006_0001
  // prints "6.1".
  os.PutNumber(sys.osVersion >> 16, 0, 0);
  os.Put(u'.');
  os.PutNumber(sys.osVersion & 0xFFFF, 0, 0);
  os.Put(u' ');
  os.PutText(sys.osExtra);
  AddLine(&r, os.text);
  // 22. memory
  Blank(&r);
  AddMemory(&r, LANG_ID(18841), sys.totalPhysical);
  AddMemory(&r, LANG_ID(18842), sys.freePhysical);
  AddMemory(&r, LANG_ID(18843), sys.totalVirtual);
  AddMemory(&r, LANG_ID(18844), sys.freeVirtual);
  Line load;
  load.PutText(GetLangText(LANG_ID(18845)));
  load.Put(u' ');
  load.PutNumber(sys.memoryLoad, 0, 0);
  load.PutText(u" %");
  AddLine(&r, load.text);
  Line blocks;
  blocks.PutText(GetLangText(LANG_ID(18846)));
  blocks.Put(u' ');
  blocks.PutNumber((uint32_t)sys.blockCount, 0, 0);
  blocks.Put(u' ');
  blocks.PutText(GetLangText(LANG_ID(18847)));
  blocks.Put(u' ');
  blocks.PutNumber(sys.byteTotal, 0, 0);
  AddLine(&r, blocks.text);
  // 23. the grid's memory
  Blank(&r);
  int32_t gridBlocks = 0, kilobytes = 0, bw = 0, bh = 0;
  GetGridMemory(&gridBlocks, &kilobytes, &bw, &bh);
  AddFormatted(&r, LANG_FMT(18889, "%u%u"), {(uint32_t)kilobytes, (uint32_t)gridBlocks});
  AddLine(&r, GetLangText(LANG_ID(18859)));
  Blank(&r);
  // 24. the screen
  AddFormatted(&r, LANG_FMT(18848, "%u"), {(uint32_t)sys.bitsPerPixel});
  AddFormatted(&r, LANG_FMT(18849, "%u%u"),
               {(uint32_t)sys.screenWidth, (uint32_t)sys.screenHeight});
  Blank(&r);
  // 25. the files in use
  AddLine(&r, GetLangText(LANG_ID(18890)));
  AddFileName(&r, LANG_ID(18891), LanguageFileName);
  AddFileName(&r, LANG_ID(18892), SecondLanguageFileName);
  AddFileName(&r, LANG_ID(18893), GetHelpFileName());
  // 26. the end
  Blank(&r);
  Blank(&r);
  // This is the end mark. Because AddLine always keeps two places free, r.n stays below capacity,
  // and the zero lands right after the last stored line's terminator.
  buffer[r.n < capacity ? r.n : capacity - 1] = 0;
  return r.full;
}

// ---- the status dialog ---------------------------------------------------------------------------
namespace {
// These are set only while the status dialog runs. StatusText is the report buffer that the copy
// button (104) reads; outside the dialog both are null.
DialogRecord* StatusDescriptor = nullptr;
char16_t* StatusText = nullptr;

// ---- the general-information form ----------------------------------------------------------------
struct GeneralInfoForm {
  // Holds general-information text blocks 0, 1 and 2, each with room for its terminator.
  char16_t line0[GENERAL_INFO_LINE + 1];
  char16_t line1[GENERAL_INFO_LINE + 1];
  char16_t text[GENERAL_INFO_TEXT + 1];
};
// The edit rows of EditGeneralInfo point into this, and it is the source of the blocks stored
// after OK.
GeneralInfoForm Form;
DialogRecord* InfoDescriptor = nullptr;

// An exact, case-sensitive comparison: the lengths must match and then every character.
int SameText(const char16_t* a, const char16_t* b) {
  int n = StringLength(a);
  return n == StringLength(b) && CompareMem(a, b, (size_t)n * sizeof(char16_t)) == 0;
}

void ShowCharsLeft(WrapWindow w) { ShowFieldCharsLeft(w, InfoDescriptor, 142, 193); }

// Field 140 starts the clipboard anew; 141 and 142 follow as lines of their own.
int CopyGeneralInfo(WrapWindow w) {
  static GeneralInfoForm shown;
  DlgCtlGetText(w, 140, shown.line0, GENERAL_INFO_LINE + 1);
  DlgCtlGetText(w, 141, shown.line1, GENERAL_INFO_LINE + 1);
  DlgCtlGetText(w, 142, shown.text, GENERAL_INFO_TEXT + 1);
  if (ClearClipboard() == 0 && AppendClipboardLine(shown.line0) == 0 &&
      AppendClipboardLine(shown.line1) == 0 && AppendClipboardLine(shown.text) == 0)
    return 0;
  ClearClipboard();
  ShowErrorText(317, LANG_ID(8007));
  return 1;
}

// Lines 0 and 1 of the clipboard into fields 140 and 141, lines 2 onwards joined with CR LF into
// field 142, each only up to its field's size.
void PasteGeneralInfo(WrapWindow w) {
  static GeneralInfoForm pasted;
  pasted.line0[0] = pasted.line1[0] = pasted.text[0] = 0;
  ReadClipboardLine(0, GENERAL_INFO_LINE + 1, pasted.line0);
  ReadClipboardLine(1, GENERAL_INFO_LINE + 1, pasted.line1);
  int n = 0;
  for (int index = 2; n < GENERAL_INFO_TEXT; index++) {
    if (index > 2) {
      // When the CR LF no longer fits, the text stops at the previous line rather than ending in
      // half a line break.
      if (n + 2 > GENERAL_INFO_TEXT) break;
      pasted.text[n++] = u'\r';
      pasted.text[n++] = u'\n';
    }
    int r = ReadClipboardLine(index, GENERAL_INFO_TEXT + 1 - n, pasted.text + n);
    if (r == 2 || r == 3) {  // no more lines: the line break before it goes again
      if (index > 2) n -= 2;
      break;
    }
    n += StringLength(pasted.text + n);
    if (r == 1) break;  // the field is full
  }
  pasted.text[n] = 0;
  DlgCtlSetText(w, 140, pasted.line0);
  DlgCtlSetText(w, 141, pasted.line1);
  DlgCtlSetText(w, 142, pasted.text);
  ShowCharsLeft(w);
}
}  // namespace

// OK and Cancel both end the dialog with DLGID_OK. The init result is cut to its low byte. Button
// 104 copies the report, and when there is no report or the copy fails, error 367 is shown and the
// clipboard is cleared.
intptr_t QUIL_DLGCALL DlgF_StatusInfo(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG:
      StatusDescriptor = (DialogRecord*)lParam;
      return InitDialogFromDescriptor(w, StatusDescriptor) & 0xFF;
    case 0x002C:  // WM_MEASUREITEM: 16-pixel lines
      // The fifth 32-bit word of the Win32 measure-item record is the item height. A null record
      // is left alone.
      if (lParam) ((uint32_t*)lParam)[4] = 16;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case DLGMSG_COMMAND:
      switch (wParam & 0xFFFF) {
        case DLGID_OK:
        case DLGID_CANCEL: DlgCtlEndDialog(w, DLGID_OK); return 1;
        case DLGID_HELP: DlgCtlShowHelp(DescriptorHelpTopic(StatusDescriptor)); return 1;
        case 104:
          if (!StatusText || CopyListToClipboard(StatusText, STATUS_REPORT_CHARS) != 0) {
            ShowErrorText(367, LANG_ID(8007));
            ClearClipboard();
          }
          return 1;
      }
      return 0;
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, StatusDescriptor); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

void ShowStatusInfo() {
  // The buffer is static, so it outlives the dialog that lists it. The system values are read a
  // second time here, for the current date and time in the title.
  static char16_t text[STATUS_REPORT_CHARS];
  BuildStatusReport(text, STATUS_REPORT_CHARS);
  StatusSystemValues sys;
  ReadStatusSystemValues(&sys);
  char16_t date[REGIONAL_DATE_BUF], time[REGIONAL_TIME_BUF];
  FormatShortDate((unsigned)sys.nowDay, (unsigned)sys.nowMonth, (unsigned)sys.nowYear, date);
  FormatTimeOfDay((unsigned)sys.nowHour, (unsigned)sys.nowMinute, (unsigned)sys.nowSecond, time);
  char16_t title[400];  // "%s %s  %s"
  // The title is text 18860 (at most 250 characters), a space, the date, two spaces and the time,
  // all within the 400 places.
  int n = CopyStringLimited(title, GetLangText(LANG_ID(18860)), 250);
  title[n++] = u' ';
  n += CopyStringLimited(title + n, date, REGIONAL_DATE_BUF);
  title[n++] = u' ';
  title[n++] = u' ';
  CopyStringLimited(title + n, time, REGIONAL_TIME_BUF);
  DialogRecord d[] = {
      DlgTitleText(title, 41006, 106),
      DlgList(106, text, 0),
      DlgText(104, LANG_ID(2211)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // The handler's copy button can reach the report only between these two assignments.
  StatusText = text;
  RunDialog(nullptr, STATUS_REPORT_TEMPLATE, DlgF_StatusInfo, d);
  StatusText = nullptr;
  StatusDescriptor = nullptr;
}

intptr_t QUIL_DLGCALL DlgF_EditAllgInfo(WrapWindow w, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      // Paste (105) starts disabled and is enabled only after a copy in this dialog has succeeded.
      // A change in field 142 (EN_CHANGE, 0x0300 in the high word) refreshes the count of
      // characters left, shown in 193.
      InfoDescriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, InfoDescriptor);
      DlgCtlEnable(w, 105, 0);
      ShowCharsLeft(w);
      return r & 0xFF;
    }
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      switch (id) {
        case 142:
          if (notify == 0x0300) ShowCharsLeft(w);  // EN_CHANGE
          return 1;
        case 104:
          if (CopyGeneralInfo(w) == 0) DlgCtlEnable(w, 105, 1);
          return 1;
        case 105: PasteGeneralInfo(w); return 1;
        case DLGID_HELP: DlgCtlShowHelp(DescriptorHelpTopic(InfoDescriptor)); return 1;
        case DLGID_OK:
        case DLGID_CANCEL: DlgCtlEndDialog(w, id); return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, InfoDescriptor); return 0;
    // On destroy the field values are handed to SaveDialogValues with the descriptor, whose edit
    // rows point into Form.
    case DLGMSG_DESTROY: SaveDialogValues(w, InfoDescriptor); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

void EditGeneralInfo() {
  static char16_t oldLine1[GENERAL_INFO_LINE + 1];
  if (GetTextBlock(0, Form.line0) != 0) Form.line0[0] = 0;
  if (GetTextBlock(1, Form.line1) != 0) Form.line1[0] = 0;
  if (GetTextBlock(2, Form.text) != 0) Form.text[0] = 0;
  CopyString(oldLine1, Form.line1);
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18400), 41005, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(18401)),
      DlgText(191, LANG_ID(18402)),
      DlgText(192, LANG_ID(18403)),
      DlgTextPtr(193, u""),
      DlgEdit(140, Form.line0, GENERAL_INFO_LINE + 1, 0),
      DlgEdit(141, Form.line1, GENERAL_INFO_LINE + 1, 0),
      DlgEdit(142, Form.text, GENERAL_INFO_TEXT + 1, 0),
      DlgText(104, LANG_ID(2211)),
      DlgText(105, LANG_ID(1277)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  InfoDescriptor = d;
  int r = RunDialog(nullptr, GENERAL_INFO_TEMPLATE, DlgF_EditAllgInfo, d);
  InfoDescriptor = nullptr;
  // Cancel leaves the network untouched. After OK the network is marked modified and blocks 0 and
  // 2 are stored, with text2Length counting the terminator.
  if (r != DLGR_OK) return;
  SetNetModified();
  SetTextBlock(0, Form.line0);
  SetTextBlock(2, Form.text);
  DocState.text2Length = (uint32_t)StringLength(Form.text) + 1;
  if (SameText(oldLine1, Form.line1)) return;
  if (!SameText(oldLine1, GetLangText(LANG_ID(11062))) &&
      AskQuestion(318, GetLangText(LANG_ID(18404))) != MSG_RESULT_YES)
    return;
  SetTextBlock(1, Form.line1);
}
