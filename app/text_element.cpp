// The text label at the cursor: dialog 15 with the text, the legend of the escape sequences, the
// two colours with their choice and previews, the copy and paste of text and colours, and the
// move of the start one cell to the left.
#include "app/text_element.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/settings_cmds.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_store.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "views/view_services.h"

uint32_t TextElementBack = TEXT_DEFAULT_COLOUR, TextElementFore = TEXT_DEFAULT_COLOUR;

namespace {

constexpr uint32_t kOwnColour = 0x40000000u;  // the day phase leaves the colour alone
constexpr int kFieldUnits = TEXT_ELEMENT_CHARS + 1;

DialogRecord* Shown = nullptr;

// The starting colour of a word that leaves the default. The background starts from display
// colour 105, or, where an own text colour would not read on it, from black or white, whichever
// it reads on; the text from the colour the label's text is drawn in now, so that the label looks
// the same until a colour is chosen.
uint32_t BackBase() {
  uint32_t base = GetColour(105) & 0xFFFFFF;
  if (TextElementFore == TEXT_DEFAULT_COLOUR) return base;
  uint32_t text = TextElementFore & 0xFFFFFF;
  if (LabelColoursReadable(text, base)) return base;
  return LabelColoursReadable(text, 0) ? 0x000000u : 0xFFFFFFu;
}
uint32_t ForeBase() {
  return ResolveLabelColours(TEXT_DEFAULT_COLOUR, TextElementBack, 0, 0).text & 0xFFFFFF;
}

// The radio button (of three from first) that shows the word.
uint32_t RadioOf(uint32_t word, uint32_t first) {
  if (word == TEXT_DEFAULT_COLOUR) return first;
  return (word & kOwnColour) ? first + 2 : first + 1;
}

// The previews show what a label is drawn in by day: without a background of its own, the
// ground of an empty cell behind the text.
void ShowPreviews(WrapWindow w) {
  LabelColours drawn = ResolveLabelColours(TextElementFore, TextElementBack, 0, 0);
  PlatformShowSwatch(
      w, 280, TextElementBack == TEXT_DEFAULT_COLOUR ? GetColour(131) & 0xFFFFFF : TextElementBack);
  PlatformShowSwatch(w, 281, TextElementFore == TEXT_DEFAULT_COLOUR ? drawn.text : TextElementFore);
}

void ShowRadios(WrapWindow w) {
  DlgCtlCheckRadio(w, RadioOf(TextElementBack, 400));
  DlgCtlCheckRadio(w, RadioOf(TextElementFore, 403));
  DlgCtlEnable(w, 120, TextElementBack != TEXT_DEFAULT_COLOUR);
  DlgCtlEnable(w, 121, TextElementFore != TEXT_DEFAULT_COLOUR);
}

// A click on a radio of the group from first: the word follows the checked radio.
void TakeRadio(WrapWindow w, uint32_t first, uint32_t* word, uint32_t base, uint32_t button) {
  if (DlgCtlIsChecked(w, first)) {
    *word = TEXT_DEFAULT_COLOUR;
    DlgCtlEnable(w, button, 0);
  } else {
    DlgCtlEnable(w, button, 1);
    if (*word == TEXT_DEFAULT_COLOUR) *word = base;
    if (DlgCtlIsChecked(w, first + 1))
      *word &= ~kOwnColour;
    else
      *word |= kOwnColour;
  }
  ShowPreviews(w);
}

void ChooseWordColour(WrapWindow w, uint32_t* word, uint32_t base) {
  uint32_t current = *word == TEXT_DEFAULT_COLOUR ? base : *word;
  uint32_t chosen = ChooseColourDialog(w, current & 0xFFFFFF);
  *word = (current & 0xFF000000u) | (chosen & 0xFFFFFF);
  ShowPreviews(w);
}

void CopyText(WrapWindow w) {
  char16_t text[kFieldUnits];
  DlgCtlGetText(w, 140, text, kFieldUnits);
  char16_t colours[24];
  FormatCopyLine(colours, 24, "%x,%x", TextElementBack, TextElementFore);
  if (CopyTextToClipboard(text, 1) != 0 || AppendClipboardLine(colours) != 0) {
    ShowErrorText(366, LANG_ID(8007));
    ClearClipboard();
    return;
  }
  DlgCtlEnable(w, 105, 1);
}

void PasteText(WrapWindow w) {
  char16_t text[kFieldUnits];
  if (ReadClipboardLine(0, kFieldUnits, text) >= 2) return;
  DlgCtlSetText(w, 140, text);
  char16_t colours[40];
  static const int kHex[2] = {16, 16};
  int64_t words[3];
  if (ReadClipboardLine(1, 40, colours) == 0 && ParseCopyFields(colours, kHex, 2, words) >= 2) {
    TextElementBack = (uint32_t)words[0];
    TextElementFore = (uint32_t)words[1];
    ShowRadios(w);
  }
  ShowPreviews(w);
}

}  // namespace

intptr_t QUIL_DLGCALL DlgF_EditText(WrapWindow w, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Shown = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Shown);
      ShowRadios(w);
      DlgCtlEnable(w, 105, 0);
      ShowPreviews(w);
      return r & 0xFF;
    }
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF);
      switch (id) {
        case 400:
        case 401:
        case 402: TakeRadio(w, 400, &TextElementBack, BackBase(), 120); return 1;
        case 403:
        case 404:
        case 405: TakeRadio(w, 403, &TextElementFore, ForeBase(), 121); return 1;
        case 120: ChooseWordColour(w, &TextElementBack, BackBase()); return 1;
        case 121: ChooseWordColour(w, &TextElementFore, ForeBase()); return 1;
        case 104: CopyText(w); return 1;
        case 105: PasteText(w); return 1;
        case DLGID_HELP: DlgCtlShowHelp(DescriptorHelpTopic(Shown)); return 1;
        case DLGID_OK:
        case DLGID_CANCEL:
        case 122: DlgCtlEndDialog(w, id); return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, Shown); return 0;
    case DLGMSG_DESTROY:
      PlatformForgetSwatches(w);
      SaveDialogValues(w, Shown);
      return 0;
    default:
      if (message == DLGMSG_CTLCOLORSTATIC)
        if (void* brush = PlatformSwatchBrush(w, (WrapWindow)lParam)) return (intptr_t)brush;
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

namespace {

// The legend of the escape sequences a label understands (static 191).
void BuildLegend(char16_t* out, int capacity) {
  const char16_t* letters = GetLangText(LANG_ID(8300));
  const int n = StringLength(letters);
  auto letter = [&](int k) { return k < n ? letters[k] : u'?'; };
  const char16_t esc = letter(0);
  int used = 0;
  auto put = [&](char16_t c) {
    if (used < capacity - 1) out[used++] = c;
  };
  auto puts = [&](const char16_t* s) {
    while (s && *s) put(*s++);
  };
  puts(GetLangText(LANG_ID(18523)));
  put(u' ');
  puts(GetLangText(LANG_ID(18524)));
  static const int kOrder[8] = {1, 2, 3, 4, 7, 5, 6, 8};
  for (int k : kOrder) {
    put(u' ');
    put(esc);
    put(letter(k));
  }
  puts(u"  '");
  put(esc);
  puts(u"': ");
  put(esc);
  put(esc);
  puts(u"  ");
  puts(GetLangText(LANG_ID(18525)));
  put(u' ');
  put(esc);
  put(letter(9));
  puts(GetLangText(LANG_ID(18526)));
  out[used] = 0;
}

// The text of the run from x: up to 25 cells; *lastX the last cell read (-1 none), the colours
// those of the last cell (default without one).
void ReadRun(int x, int y, int level, char16_t* text, int* lastX) {
  int n = 0;
  *lastX = -1;
  TextElementBack = TextElementFore = TEXT_DEFAULT_COLOUR;
  for (int cx = x; n <= TEXT_ELEMENT_CHARS - 4 && cx < GRID_CELLS; cx++) {
    TextCellRecord c;
    if (GetTextCell(cx, y, level, &c) != 0) break;
    for (int i = 0; i < 4; i++) text[n++] = c.chars[i] ? c.chars[i] : u' ';
    *lastX = cx;
    TextElementBack = c.backColour;
    TextElementFore = c.textColour;
  }
  while (n > 0 && text[n - 1] == u' ') n--;
  text[n] = 0;
}

// Writes the text in pieces of four from x (one blank piece for an empty text): 0 done, or the
// message shown (the text runs past the grid, or memory ran short); *end the x after the last
// piece written.
int WriteRun(int x, int y, int level, const char16_t* text, int* end) {
  const int length = StringLength(text);
  const int pieces = length ? (length + 3) / 4 : 1;
  *end = x;
  // The whole text must fit before any cell is written.
  if (x + pieces > GRID_CELLS) {
    ShowErrorText(364, LANG_ID(18050));
    return 364;
  }
  for (int p = 0; p < pieces; p++) {
    TextCellRecord c;
    for (int i = 0; i < 4; i++) c.chars[i] = 4 * p + i < length ? text[4 * p + i] : u' ';
    c.backColour = TextElementBack;
    c.textColour = TextElementFore;
    if (SetTextCell(x + p, y, level, &c) == TEXTSET_MEMORY) {
      ShowErrorText(361, LANG_ID(8005));
      return 361;
    }
    SetNetModified();
    DrawCell(x + p, y, level, 1);
    *end = x + p + 1;
  }
  return 0;
}

}  // namespace

void EditTextElement(int x, int y, int level) {
  if (!GridPositionValid(x, y, level)) return;
  static char16_t text[kFieldUnits], old[kFieldUnits];
  int lastX = -1;
  ReadRun(x, y, level, text, &lastX);
  CopyString(old, text);
  const int oldX = x;
  const uint32_t oldBack = TextElementBack, oldFore = TextElementFore;
  char16_t legend[400];
  BuildLegend(legend, 400);
  for (;;) {
    const uint8_t on = DLGB_CHECKED;
    DialogRecord d[] = {
        DlgTitle(LANG_ID(18520), 41012, 140),
        DlgText(190, LANG_ID(18521)),
        DlgEdit(140, text, kFieldUnits, DLGE_ESCAPED),
        DlgTextPtr(191, legend),
        DlgText(192, LANG_ID(18510)),
        DlgRadio(400, LANG_ID(18511), RadioOf(TextElementBack, 400) == 400 ? on : 0),
        DlgRadio(401, LANG_ID(18512), RadioOf(TextElementBack, 400) == 401 ? on : 0),
        DlgRadio(402, LANG_ID(18513), RadioOf(TextElementBack, 400) == 402 ? on : 0),
        DlgText(120, LANG_ID(18514)),
        DlgText(193, LANG_ID(18515)),
        DlgRadio(403, LANG_ID(18516), RadioOf(TextElementFore, 403) == 403 ? on : 0),
        DlgRadio(404, LANG_ID(18517), RadioOf(TextElementFore, 403) == 404 ? on : 0),
        DlgRadio(405, LANG_ID(18518), RadioOf(TextElementFore, 403) == 405 ? on : 0),
        DlgText(121, LANG_ID(18519)),
        x > 0 ? DlgText(122, LANG_ID(18522)) : DlgTextOff(122, LANG_ID(18522)),
        DlgOk(),
        DlgHelp(),
        DlgCancel(),
        DlgText(104, LANG_ID(2211)),
        DlgText(105, LANG_ID(2210)),
        DlgEnd(),
    };
    int r = RunDialog(nullptr, TEXT_ELEMENT_TEMPLATE, DlgF_EditText, d);
    if (r == 122) {
      if (x > 0) x--;
      continue;
    }
    if (r != DLGR_OK) return;
    if (x == oldX && TextElementBack == oldBack && TextElementFore == oldFore &&
        CompareStrings(text, old, 0) == 0)
      return;
    int end = x;
    if (WriteRun(x, y, level, text, &end) != 0) continue;
    // The cells of the old run that the new text no longer covers.
    const TextCellRecord blank = {
        {u' ', u' ', u' ', u' '}, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR};
    for (int cx = end; cx <= lastX; cx++) {
      SetTextCell(cx, y, level, &blank);
      SetNetModified();
      DrawCell(cx, y, level, 1);
    }
    if (x != oldX) ScrollCellIntoView(EditViews.active, x, y, level);
    InvalidateViews(4);
    return;
  }
}
