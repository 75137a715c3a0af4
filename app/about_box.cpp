// The About box: buttons to the help topics, the title picture and the scrolling text.
#include "app/about_box.h"
#include "app/dialog_ctl.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "graphics/colours.h"
#include "graphics/title.h"
#include "views/view_services.h"

// Shared by the tick, the start and stop helpers and the dialog procedure. It is reset to zeros
// when the box opens, and its running flag gates the timer ticks, the key handling and whether
// painting draws the picture.
AboutScrollState AboutScroller = {};

namespace {

DialogRecord* Shown = nullptr;
// Set only when no picture was held and the load returned 0 or more, so a picture held by other
// code is not freed on close.
int LoadedTitle = 0;  // the box loaded the title picture and frees it again

// The scrolling text, one language text a row; the end of the table starts it again.
const uint16_t kRows[] = {18990, 18991, 18992, 18993, 18994, 18995, 18996, 18997, 0};
// Counts the closing 0 too, so index 8 reaches the zero entry and the tick restarts at index 0.
constexpr int kRowCount = (int)(sizeof kRows / sizeof kRows[0]);

// Buttons 120..124 and their help topics.
const uint16_t kButtonTopic[5] = {40052, 40051, 40054, 40053, 40055};

// The timer is set first; when it fails nothing is captured or marked running. The null call
// resets pixel and row to 0 before the first tick.
void StartScroll(WrapWindow w) {
  if (!AboutStartTimer(w)) return;
  AboutCapture(w, 1);
  AboutScroller.running = 1;
  ScrollAboutText(nullptr);
}

// Does nothing when not running, so the close, mouse and destroy paths may all call it; the
// repaint brings back what the scrolling moved.
void StopScroll(WrapWindow w) {
  if (!AboutScroller.running) return;
  AboutScroller.running = 0;
  AboutCapture(w, 0);
  AboutStopTimer(w);
  AboutRepaint(w);
}

}  // namespace

// From zeros, ticks 1 to 7 raise pixel to 14 and return -1, and tick 8 makes row 1 and returns
// index 0. Tick 16 makes row 2, an empty gap, and tick 24 makes row 3, index 1. After index 7, row
// 17 gives index 8, the zero entry, so row goes back to 1 and index 0 is returned.
int AboutScrollTick(AboutScrollState* s, const uint16_t* rows, int count) {
  s->pixel += 2;
  if (s->pixel <= 14) return -1;
  s->pixel = 0;
  s->row++;
  if (!(s->row & 1)) return -1;
  int index = s->row / 2;
  if (index >= count || !rows[index] || !GetLangText(rows[index])[0]) {
    s->row = 1;
    index = 0;
  }
  return index;
}

uint32_t AboutTextColourNumber(uint32_t entry8, uint32_t entry9, uint32_t (*resolve)(uint32_t)) {
  if (entry9 != resolve(15)) return 143;
  return entry8 != resolve(0) ? 128 : 132;
}

// A measured width of 320 gives 40 cells and a lead of (80 - 40) / 2 = 20 blanks; 80 cells or more
// get none. The lead stops at capacity - 1.
void AboutCentredLine(const char16_t* row, char16_t* out, int capacity) {
  if (capacity < 1) return;
  int width = MeasureSymbolText(row, nullptr) / 8;
  int lead = width < 80 ? (80 - width) / 2 : 0;
  int n = 0;
  for (; n < lead && n < capacity - 1; n++) out[n] = u' ';
  n += CopyStringLimited(out + n, row, capacity - n);
  out[n] = 0;
}

// Each call is one tick. The line is centred only when the tick names a row, yet the area scrolls
// on every tick, and a null line draws no text.
void ScrollAboutText(WrapWindow dialog) {
  if (!dialog) {
    AboutScroller.pixel = 0;
    AboutScroller.row = 0;
    return;
  }
  int index = AboutScrollTick(&AboutScroller, kRows, kRowCount);
  char16_t line[128];
  if (index >= 0) AboutCentredLine(GetLangText(kRows[index]), line, 128);
  uint32_t colour =
      ResolveColour(AboutTextColourNumber(ColourTable[8], ColourTable[9], ResolveColour));
  AboutScrollStep(dialog, index >= 0 ? line : nullptr, colour, ResolveColour(0));
}

intptr_t QUIL_DLGCALL DlgF_About(WrapWindow w, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG:
      Shown = (DialogRecord*)lParam;
      AboutScroller = AboutScrollState{};
      LoadedTitle = !HeldTitle.pixels && LoadTitleBitmap(TITLE_RANDOM) >= 0;
      return InitDialogFromDescriptor(w, Shown) & 0xFF;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF);
      // The buttons map by id - 120, so 122 gives topic 40054.
      if (id >= 120 && id <= 124) {
        DlgCtlShowHelp(kButtonTopic[id - 120]);
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Shown));
        return 1;
      }
      if (id == DLGID_OK || id == DLGID_CANCEL) {
        StopScroll(w);
        DlgCtlEndDialog(w, id);
        return 1;
      }
      return 0;
    }
    // Any key stops a running scroll, and only key 122 with Ctrl held starts one; the key is
    // answered either way.
    case DLGMSG_KEY:
      if (AboutScroller.running)
        StopScroll(w);
      else if (wParam == 122 && AboutCtrlHeld())
        StartScroll(w);
      return 1;
    case 0x0113:  // WM_TIMER
      if (wParam == ABOUT_TIMER && AboutScroller.running) ScrollAboutText(w);
      return 1;
    case 0x0201:  // WM_LBUTTONDOWN
    case 0x0204:  // WM_RBUTTONDOWN
    case 0x0207:  // WM_MBUTTONDOWN
      StopScroll(w);
      return 0;
    // The picture is drawn only while the text is not scrolling.
    case DLGMSG_PAINT: AboutPaint(w, !AboutScroller.running); return 1;
    case DLGMSG_DESTROY:
      StopScroll(w);
      if (LoadedTitle) FreeTitleBitmap();
      LoadedTitle = 0;
      return 0;
    case DLGMSG_NCDESTROY: Shown = nullptr; return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

void ShowAboutBox() {
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18980), 41007, DLGID_OK),
      DlgText(120, LANG_ID(18981)),
      DlgText(121, LANG_ID(18982)),
      DlgText(122, LANG_ID(18983)),
      DlgText(123, LANG_ID(18984)),
      DlgText(124, LANG_ID(18985)),
      DlgText(190, LANG_ID(18986)),
      DlgText(191, LANG_ID(18987)),
      DlgOk(),
      DlgHelp(),
      DlgEnd(),
  };
  RunDialog(nullptr, ABOUT_TEMPLATE, DlgF_About, d);
}
