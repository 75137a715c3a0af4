// The info text of a cell and of a caller's buffer (dialog 44), the log point at a cell (dialog 45)
// and the list of all log points (dialog 108).
#include "app/position_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "views/view_services.h"

namespace {

DialogRecord* InfoShown = nullptr;

void ShowInfoCharsLeft(WrapWindow w) { ShowFieldCharsLeft(w, InfoShown, 140, 191); }

// The dialog's own text: the field of the dialog (INFO_TEXT_UNITS units).
char16_t InfoForm[INFO_TEXT_UNITS];

// Runs dialog 44 on InfoForm; the RunDialog result.
int RunInfoDialog(uint32_t titleId, uint16_t helpTopic, int focusCancel) {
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
          static char16_t text[INFO_TEXT_UNITS];
          DlgCtlGetText(w, 140, text, INFO_TEXT_UNITS);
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
  int size = GetInfoTextSize(x, y, level);
  if (size >= 1 && GetInfoText(x, y, level, InfoForm, INFO_TEXT_UNITS) != 0) InfoForm[0] = 0;
  CopyString(shown, InfoForm);
  int longText = size > INFO_TEXT_UNITS;
  for (;;) {
    if (RunInfoDialog(LANG_ID(18760), 41032, !noFocus) != DLGR_OK) break;
    if (longText && SameText(InfoForm, shown)) break;
    int length = StringLength(InfoForm);
    if (SetInfoAt(x, y, level, length + 1) != 0) {
      ShowErrorText(368, LANG_ID(8005));
      continue;
    }
    SetInfoText(x, y, level, InfoForm);
    break;
  }
  DrawCell(x, y, level, 1);
}

int EditInfoText(int length, char16_t* text, int kind) {
  if (!text) return 0;
  if (length < 1) length = 1;
  if (length > INFO_TEXT_UNITS) length = INFO_TEXT_UNITS;
  CopyStringLimited(InfoForm, text, length);
  static char16_t old[INFO_TEXT_UNITS];
  CopyString(old, InfoForm);
  const uint32_t title = kind == 1 ? LANG_ID(18765) : kind == 2 ? LANG_ID(18766) : LANG_ID(18767);
  const uint16_t topic = kind == 1 ? 41019 : kind == 2 ? 41020 : 41025;
  if (RunInfoDialog(title, topic, 0) != DLGR_OK) return 0;
  CopyString(text, InfoForm);
  int oldLength = StringLength(old) + 1, newLength = StringLength(InfoForm) + 1;
  if (oldLength != newLength) return 1;
  return newLength > 1 && !SameText(old, InfoForm);
}

void EditElementSettings(int x, int y, int level) {}
