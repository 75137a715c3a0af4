// The info text of a cell and of a caller's buffer (dialog 44), the log point at a cell (dialog 45)
// and the list of all log points (dialog 108).
#include "app/position_dialogs.h"
#include "app/depot_list.h"
#include "app/dialog_ctl.h"
#include "app/list_lines.h"
#include "app/startup.h"
#include "app/editwnd.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "trains/track_geometry.h"
#include "views/view_services.h"

namespace {

// The descriptor of the open info dialog, taken from the init message's lParam; the
// characters-left display, help, paint and the save on destroy all read it.
DialogRecord* InfoShown = nullptr;

void ShowInfoCharsLeft(WrapWindow w) { ShowFieldCharsLeft(w, InfoShown, 140, 191); }

// The dialog's own text: the field of the dialog (INFO_TEXT_UNITS units).
char16_t InfoForm[INFO_TEXT_UNITS];

// Runs dialog 44 on InfoForm; the RunDialog result.
int RunInfoDialog(uint32_t titleId, uint16_t helpTopic, int focusCancel) {
  // Edit 140 is bound to InfoForm with its full INFO_TEXT_UNITS. Static 191 starts empty and is
  // filled by DlgF_EditInfo, which also keeps paste button 105 off until copy button 104 has
  // succeeded.
  DialogRecord d[] = {
      DlgTitle((uint16_t)titleId, helpTopic, focusCancel ? DLGID_CANCEL : DLG_NO_FOCUS),
      DlgText(190, LANG_ID(18761)),
      DlgTextPtr(191, u""),  // the characters left
      DlgEdit(140, InfoForm, INFO_TEXT_UNITS, 0),
      DlgText(104, LANG_ID(2211)),
      DlgText(105, LANG_ID(2210)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  return RunDialog(nullptr, INFO_TEXT_TEMPLATE, DlgF_EditInfo, d);
}

int SameText(const char16_t* a, const char16_t* b) { return CompareStrings(a, b, 0) == 0; }

}  // namespace

intptr_t QUIL_DLGCALL DlgF_EditInfo(WrapWindow w, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      InfoShown = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, InfoShown);
      DlgCtlEnable(w, 105, 0);
      ShowInfoCharsLeft(w);
      return r & 0xFF;
    }
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      switch (id) {
        case 140:
          if (notify == 0x0300) ShowInfoCharsLeft(w);  // EN_CHANGE
          return 1;
        case 104: {
          // Static storage keeps the 10001-unit buffer off the stack; the copy takes the live
          // field text, not InfoForm.
          static char16_t text[INFO_TEXT_UNITS];
          DlgCtlGetText(w, 140, text, INFO_TEXT_UNITS);
          // A non-zero result is a failed copy: the error is shown, the clipboard is cleared and
          // paste stays disabled.
          if (CopyTextToClipboard(text, 1) != 0) {
            ShowErrorText(369, LANG_ID(8007));
            ClearClipboard();
          } else {
            DlgCtlEnable(w, 105, 1);
          }
          return 1;
        }
        case 105: {
          static char16_t text[INFO_TEXT_UNITS];
          // Emptied first, so that the field cannot take back the text of an earlier paste kept in
          // this static buffer.
          text[0] = 0;
          ReadClipboardText(text, INFO_TEXT_UNITS, 0, 0);
          DlgCtlSetText(w, 140, text);
          ShowInfoCharsLeft(w);
          return 1;
        }
        case DLGID_HELP: DlgCtlShowHelp(DescriptorHelpTopic(InfoShown)); return 1;
        case DLGID_OK:
        case DLGID_CANCEL: DlgCtlEndDialog(w, id); return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, InfoShown); return 0;
    // Runs on every close, Cancel included, so callers check the dialog result before taking
    // InfoForm.
    case DLGMSG_DESTROY: SaveDialogValues(w, InfoShown); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

void EditPositionInfo(int x, int y, int level, int noFocus) {
  // A text longer than the dialog holds (from an old or damaged file) shows its first characters;
  // it is replaced only when the user changes what is shown.
  static char16_t shown[INFO_TEXT_UNITS];
  InfoForm[0] = 0;
  // A size below 1 means no text; if reading an existing text fails, the dialog starts empty.
  int size = GetInfoTextSize(x, y, level);
  if (size >= 1 && GetInfoText(x, y, level, InfoForm, INFO_TEXT_UNITS) != 0) InfoForm[0] = 0;
  CopyString(shown, InfoForm);
  // The stored size counts the terminator, as SetInfoAt below is given length + 1, so a size of
  // 10002 or more marks a text the field cut.
  int longText = size > INFO_TEXT_UNITS;
  for (;;) {
    // The focus goes on Cancel unless noFocus is set; Cancel leaves the stored text as it is.
    if (RunInfoDialog(LANG_ID(18760), 41032, !noFocus) != DLGR_OK) break;
    // A long text returned unchanged is kept whole rather than replaced by its cut first part.
    if (longText && SameText(InfoForm, shown)) break;
    int length = StringLength(InfoForm);
    // Reserves the length plus the terminator, e.g. 4 units for "abc"; on failure the error shows
    // and the dialog reopens with the user's text still in InfoForm.
    if (SetInfoAt(x, y, level, length + 1) != 0) {
      ShowErrorText(368, LANG_ID(8005));
      continue;
    }
    SetInfoText(x, y, level, InfoForm);
    break;
  }
  // Redrawn on every way out, Cancel included.
  DrawCell(x, y, level, 1);
}

int EditInfoText(int length, char16_t* text, int kind) {
  if (!text) return 0;
  // The length is held to 1..INFO_TEXT_UNITS: 0 or a negative length becomes 1, and 20000 becomes
  // 10001, the size of InfoForm.
  if (length < 1) length = 1;
  if (length > INFO_TEXT_UNITS) length = INFO_TEXT_UNITS;
  CopyStringLimited(InfoForm, text, length);
  static char16_t old[INFO_TEXT_UNITS];
  CopyString(old, InfoForm);
  const uint32_t title = kind == 1 ? LANG_ID(18765) : kind == 2 ? LANG_ID(18766) : LANG_ID(18767);
  const uint16_t topic = kind == 1 ? 41019 : kind == 2 ? 41020 : 41025;
  // Cancel returns 0 with the caller's buffer untouched.
  if (RunInfoDialog(title, topic, 0) != DLGR_OK) return 0;
  CopyString(text, InfoForm);
  // Lengths count the terminator: different lengths mean changed; equal lengths mean changed only
  // for a non-empty text that differs, e.g. "abc" to "abd" gives 1, empty to empty gives 0.
  int oldLength = StringLength(old) + 1, newLength = StringLength(InfoForm) + 1;
  if (oldLength != newLength) return 1;
  return newLength > 1 && !SameText(old, InfoForm);
}

namespace {

constexpr int kNameField = 66;  // units of the name field: longer names are refused by the scan
constexpr int kLogNameChars = 32;
const uint16_t kEventTexts[4] = {LANG_ID(18783), LANG_ID(18784), LANG_ID(18785), LANG_ID(18786)};
// Bit k of the direction codes is a way of travel: up, down, left, right, down right, up left,
// down left, up right. Its box shows it as a picture beside it (template 45 places the boxes in two
// rows of four): the line through the cell along the direction and its opposite (connection bits
// k and k ^ 1 of a diagram mask, which count the directions alike) with an arrow at the end the
// train leaves by.
uint32_t DirectionPictureMask(int k) { return (1u << k) | (1u << (k ^ 1)) | (0x100u << k); }
// Picture k goes to column k % 4 and row k / 4: for k = 5 the mask is 0x20 | 0x10 | 0x2000 =
// 0x2030, drawn at (108, 120).
const int16_t kDirectionPictureX[4] = {44, 108, 172, 236}, kDirectionPictureY[2] = {94, 120};
const uint32_t kEventHeadings[4] = {LANG_ID(18903), LANG_ID(18904), LANG_ID(18905), LANG_ID(18906)};

}  // namespace

void EditElementSettings(int x, int y, int level) {
  if (!GridPositionValid(x, y, level)) return;
  char16_t stored[kLogNameChars + 1] = {0};
  uint32_t directions = 0;
  // Flags of 0 are read as no point at the position; the name and directions come back through the
  // pointers.
  uint32_t flags = (uint32_t)GetLogPointAt(x, y, level, stored, &directions);
  const int exists = flags != 0;
  if (!exists) {  // a new point: every event kind, the directions the symbol connects in
    stored[0] = 0;
    flags = 15;
    directions = GetCellCodeDirections(GetCell(x, y, level));
    // A symbol that connects in no direction offers all eight.
    if (!directions) directions = 0xFF;
  }
  static char16_t field[kNameField];
  CopyStringLimited(field, stored, kNameField);
  // The choices survive reopening after an error or the info button; the focus returns to the name
  // unless a check below moves it.
  uint32_t nowFlags = flags, nowDirections = directions, focus = 140;
  for (;;) {
    const uint8_t on = DLGB_CHECKED;
    // 31 of the 40 records are filled: 10 before the directions, 16 for the eight boxes with their
    // pictures, and 5 after.
    DialogRecord d[40];
    int n = 0;
    d[n++] = DlgTitle(LANG_ID(18780), 41015, focus);
    d[n++] = DlgText(190, LANG_ID(18781));
    d[n++] = DlgEdit(140, field, kNameField, DLGE_TRIM);
    d[n++] = DlgCheck(470, LANG_ID(18787), (nowFlags & 16) ? on : 0);
    d[n++] = DlgText(191, LANG_ID(18782));
    for (int k = 0; k < 4; k++)
      d[n++] = DlgCheck((uint16_t)(471 + k), kEventTexts[k], (nowFlags & (1u << k)) ? on : 0);
    d[n++] = DlgText(192, LANG_ID(18788));
    for (int k = 0; k < 8; k++) {
      d[n++] = DlgCheck((uint16_t)(475 + k), 0, (nowDirections & (1u << k)) ? on : 0);
      d[n++] = DlgPreview(kDirectionPictureX[k % 4], kDirectionPictureY[k / 4],
                          DirectionPictureMask(k), DLGP_MASK | DLGP_FRAME);
    }
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgText(103, GetInfoTextSize(x, y, level) > 1 ? LANG_ID(2200) : LANG_ID(2201));
    d[n++] = DlgEnd();
    const int r = RunDialog(nullptr, LOG_POINT_TEMPLATE, DlgF_Einfach, d);
    // The boxes are read back from the descriptor whatever the result, so every reopening shows
    // the last choices.
    auto checked = [&](uint32_t id) { return (FindDescriptorItem(d, id)->button.flags & on) != 0; };
    nowFlags = checked(470) ? 16u : 0u;
    for (int k = 0; k < 4; k++)
      if (checked(471u + (uint32_t)k)) nowFlags |= 1u << k;
    nowDirections = 0;
    for (int k = 0; k < 8; k++)
      if (checked(475u + (uint32_t)k)) nowDirections |= 1u << k;
    focus = 140;
    // The info button edits the position's text without a preset focus, then this dialog reopens.
    if (r == 103) {
      EditPositionInfo(x, y, level, 1);
      continue;
    }
    if (r != DLGR_OK) break;
    char16_t name[kLogNameChars + 1], bad = 0;
    const int scan = ScanNameToken(field, name, nullptr, &bad, kLogNameChars);
    if (scan >= NAME_BAD_CHAR) {
      char16_t text[200];
      const char16_t* texts[1] = {GetLangText(LANG_ID(18002))};
      // The limit of 190 in the 200-unit buffer leaves room for the refused character, the closing
      // quote and the terminator.
      int at = FormatTextWith(text, 190, u"%s \"", nullptr, 0, texts, 1);
      if (bad) text[at++] = bad;
      text[at++] = u'"';
      text[at] = 0;
      ShowError(362, text);
      continue;
    }
    if (scan == NAME_NONE) {  // an empty name removes the point
      DeleteLogPointAt(x, y, level);
      break;
    }
    if (!nowDirections) {
      ShowErrorText(360, LANG_ID(18040));
      focus = 475;
      continue;
    }
    // At least one event kind among bits 0..3 is needed; bit 4 alone is refused.
    if (!(nowFlags & 15)) {
      ShowErrorText(365, LANG_ID(18010));
      focus = 470;
      continue;
    }
    // An existing point with the same flags, directions and name (case and blanks aside) is left
    // alone, and the cell is not redrawn.
    if (exists && nowFlags == flags && nowDirections == directions &&
        CompareStrings(name, stored, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS) == 0)
      return;
    if (CreateLogPoint(x, y, level, nowFlags, name, nowDirections) != 0)
      ShowErrorText(363, LANG_ID(8005));
    break;
  }
  DrawCell(x, y, level, 1);
}

int BuildLogPointListText(char16_t* buffer, int capacity) {
  // At least two units are needed for the closing empty line; otherwise 1 is returned without
  // writing.
  if (!buffer || capacity < 2) return 1;
  int at = 0, full = 0, x = -1, y = 0, level = 0, first = 1;
  char16_t name[kLogNameChars + 1];
  for (uint32_t number = 1;; number++) {
    const int px = x, py = y, pl = level;
    if (!FindNextLogPoint(&x, &y, &level, 0)) break;
    // The walk ends once it comes back to where it was (a single point is found every time).
    if (!first && x == px && y == py && level == pl) break;
    first = 0;
    // A line takes up to LOG_POINT_LINE_CHARS units and one more must stay free for the closing
    // empty line; with less room the walk stops and 1 is returned.
    if (capacity - at < LOG_POINT_LINE_CHARS + 1) {
      full = 1;
      break;
    }
    uint32_t directions = 0;
    const uint32_t flags = (uint32_t)GetLogPointAt(x, y, level, name, &directions);
    const char16_t* shown = name;
    while (*shown == u' ') shown++;
    ListLine o = {buffer + at, 0, LOG_POINT_LINE_CHARS};
    // The line starts with 2, the running number as its low and high 16-bit halves, and 0, ahead
    // of the name column.
    ListPut(&o, 2);
    ListPut(&o, (char16_t)(number & 0xFFFF));
    ListPut(&o, (char16_t)(number >> 16));
    ListPut(&o, 0);
    ListPutLeft(&o, shown, kLogNameChars);
    ListPut(&o, 2);
    ListPut(&o, u' ');
    for (int k = 0; k < 4; k++) {
      if (k) ListPutLeft(&o, u"  ", 0);
      // Each event column shows '-' for a kind that is off, else '+' when bit 4 is set and 'X'
      // when not: flags 0x15 give + - + -.
      ListPut(&o, !(flags & (1u << k)) ? u'-' : (flags & 16) ? u'+' : u'X');
    }
    at += ListEnd(&o);
  }
  buffer[at] = 0;  // the empty line that ends the list
  if (at + 1 < capacity) buffer[at + 1] = 0;
  return full;
}

void LogPointListCommand() {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  int off = 0;
  const int count = GetLogSettings(nullptr, nullptr, nullptr, &off);
  if (!s || !s->window || count < 1) return;
  // Room for count full lines plus the two closing zeros, e.g. 3 points take 3 * 62 + 2 = 188
  // units.
  const int capacity = count * LOG_POINT_LINE_CHARS + 2;
  char16_t* text = (char16_t*)MemAlloc((size_t)capacity * sizeof(char16_t));
  if (!text) {
    ShowErrorText(321, LANG_ID(8005));
    return;
  }
  BuildLogPointListText(text, capacity);
  char16_t title[200], headings[4][4];
  const char16_t* titleTexts[3] = {GetLangText(LANG_ID(18900)), GetLangText(LANG_ID(18907)),
                                   GetLangText(LANG_ID(18908))};
  const uint32_t counts[2] = {(uint32_t)count, (uint32_t)off};
  FormatTextWith(title, 200, u"%s %u %s %u %s", counts, 2, titleTexts, 3);
  for (int k = 0; k < 4; k++) CopyStringLimited(headings[k], GetLangText(kEventHeadings[k]), 4);
  DialogRecord d[] = {
      DlgTitleText(title, 41017, 106),
      DlgText(190, LANG_ID(18901)),
      DlgTextPtr(191, headings[0]),
      DlgTextPtr(192, headings[1]),
      DlgTextPtr(193, headings[2]),
      DlgTextPtr(194, headings[3]),
      DlgText(195, LANG_ID(18902)),
      DlgText(196, LANG_ID(18903)),
      DlgText(197, LANG_ID(18904)),
      DlgText(198, LANG_ID(18905)),
      DlgText(199, LANG_ID(18906)),
      DlgList(106, text, 0),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // Reset so that a dialog closed without a choice leaves 0 and returns below.
  ChosenListKey = 0;
  const int r = RunDialog(nullptr, LOG_POINT_LIST_TEMPLATE, DlgF_DepotListe, d);
  MemFree(text);
  // OK, or the result 106 of the list control, leads on to the chosen point.
  if ((r != DLGR_OK && r != 106) || !ChosenListKey) return;
  int x = -1, y = 0, level = 0;
  // The key is the line's running number, so the walk repeats that many steps from x -1: key 3
  // lands on the third point in position order.
  for (uint32_t k = 0; k < ChosenListKey; k++)
    if (!FindNextLogPoint(&x, &y, &level, 0)) return;
  s = GetEditSlot(EditViews.active);
  if (s && s->window) ScrollCellIntoView(EditViews.active, x, y, level);
}
