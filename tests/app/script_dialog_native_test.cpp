// The error dialog of the drawing-script import as the import asks it: template 110 with the
// title, line, keyword and fault, and each button's answer (go on, ignore every later error, stop).
#include <gtest/gtest.h>
#include <string>
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/script_dialog.h"
#include "core/langtext.h"
#include "model/script_import.h"

namespace {
struct Seen {
  int runs = 0;
  uint32_t templateId = 0;
  std::u16string title, line, keyword, text, goOn, ignore, stop;
  uint32_t press = 0;
};

std::u16string Text(WrapWindow dlg, uint32_t id) {
  const char16_t* t = DialogSeamText(dlg, id);
  return t ? t : u"<none>";
}

void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Seen* s = static_cast<Seen*>(context);
  s->runs++;
  s->templateId = templateId;
  s->title = DialogSeamTitle(dlg);
  s->line = Text(dlg, 190);
  s->keyword = Text(dlg, 191);
  s->text = Text(dlg, 192);
  s->goOn = Text(dlg, 120);
  s->ignore = Text(dlg, 121);
  s->stop = Text(dlg, DLGID_CANCEL);
  if (s->press) DialogSeamPress(dlg, s->press);
}

std::u16string Lang(uint32_t id) { return GetLangText(id); }
}  // namespace

TEST(ScriptErrorDialog, ShowsTheFaultAndAnswersByButton) {
  const struct {
    uint32_t press;
    int stop, ignoring;
  } cases[] = {
      {SCRIPT_ANSWER_GO_ON, 0, 0}, {SCRIPT_ANSWER_IGNORE, 0, 1}, {DLGID_CANCEL, 1, 0}, {0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    DialogSeamReset();
    Seen seen;
    seen.press = c.press;
    DialogSeamSetUser(User, &seen);
    int ignore = 0;
    EXPECT_EQ(AskScriptError(17, SCRIPT_KW_WIDTH, u"the fault", &ignore), c.stop);
    EXPECT_EQ(ignore, c.ignoring);
    EXPECT_EQ(seen.templateId, SCRIPT_ERROR_TEMPLATE);
    EXPECT_EQ(seen.title, Lang(8000) + u" " + Lang(8040) + u"701");  // an error
    EXPECT_EQ(seen.line, Lang(23101) + u" 17:");
    EXPECT_EQ(seen.keyword, Lang(23102) + u" WIDTH");
    EXPECT_EQ(seen.text, u"the fault");
    EXPECT_EQ(seen.goOn, Lang(23031));
    EXPECT_EQ(seen.ignore, Lang(23032));
    EXPECT_EQ(seen.stop, Lang(23033));
    // Once ignoring, no dialog is shown and the import goes on.
    if (c.ignoring) {
      EXPECT_EQ(AskScriptError(18, SCRIPT_KW_END, u"later", &ignore), 0);
      EXPECT_EQ(seen.runs, 1);
    }
  }
  DialogSeamReset();
}
