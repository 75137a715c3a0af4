// The error dialog of the drawing-script import.
#include "app/script_dialog.h"
#include "app/dialog.h"
#include "core/langtext.h"

int RunScriptErrorDialog(const char16_t* title, const char16_t* lineText,
                         const char16_t* keywordText, const char16_t* text) {
  // No control gets the focus; 120 and 121 label the two go-on buttons, the Cancel button gets its
  // own text, and RunDialog's result is passed straight back.
  DialogRecord d[] = {
      DlgTitleText(title, 42007, DLG_NO_FOCUS),
      DlgTextPtr(190, lineText),
      DlgTextPtr(191, keywordText),
      DlgTextPtr(192, text),
      DlgText(120, LANG_ID(23031)),
      DlgText(121, LANG_ID(23032)),
      DlgText(DLGID_CANCEL, LANG_ID(23033)),
      DlgHelp(),
      DlgEnd(),
  };
  return RunDialog(nullptr, SCRIPT_ERROR_TEMPLATE, DlgF_Einfach, d);
}
