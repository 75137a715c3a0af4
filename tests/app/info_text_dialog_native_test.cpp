// The info-text dialog on the native build's windowless dialogs: a caller's text edited and told as
// changed only when it differs, Cancel keeping it, the count of characters left, and copy and
// paste of a text of several lines through the clipboard.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/position_dialogs.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"

namespace {

using UserFn = std::function<void(WrapWindow, uint32_t)>;
// Drives EditInfoText and EditPositionInfo through the windowless dialog seam. SetUp installs User
// as the seam's hook, and each test sets Current to a lambda that reads, types and presses buttons
// on the open dialog, which closes it. TearDown clears Current and resets both seams, so a lambda
// that captures a finished test's locals is never called again. The tests check the return value,
// the caller's buffer, the count shown in field 191 and the texts stored per cell.
UserFn Current;
// The hook drops its data pointer and passes 0 on; with Current empty the dialog gets no input at
// all.
void User(WrapWindow dlg, uint32_t, void*) {
  if (Current) Current(dlg, 0);
}

struct InfoTextDialog : ::testing::Test {
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    // Both seams are reset before the hook is set, so counts from an earlier test cannot leak into
    // this one.
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
  }
  void TearDown() override {
    Current = nullptr;
    DialogSeamReset();
    MsgSeamReset();
  }
};

TEST_F(InfoTextDialog, CallersTextIsChangedOnlyWhenItDiffers) {
  const struct {
    const char16_t* before;
    const char16_t* typed;  // null: Cancel
    int changed;
    const char16_t* after;
  } cases[] = {
      {u"Platform 2", u"Platform 2", 0, u"Platform 2"},
      {u"Platform 2", u"Platform 3", 1, u"Platform 3"},  // same length, other contents
      {u"Platform 2", u"Platform", 1, u"Platform"},
      {u"", u"", 0, u""},
      {u"", u"New", 1, u"New"},
      {u"Old", u"", 1, u""},
      {u"Kept", nullptr, 0, u"Kept"},
  };
  for (const auto& c : cases) {
    // One static buffer serves every case; CopyString overwrites it with each case's starting
    // text.
    static char16_t text[INFO_TEXT_UNITS];
    CopyString(text, c.before);
    std::u16string shownLeft;
    Current = [&](WrapWindow dlg, uint32_t) {
      EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), std::u16string(c.before));
      shownLeft = DialogSeamText(dlg, 191);
      if (!c.typed) {
        DialogSeamPress(dlg, DLGID_CANCEL);
        return;
      }
      DialogSeamType(dlg, 140, c.typed);
      DialogSeamPress(dlg, DLGID_OK);
    };
    // The first argument is the buffer size of the starting text: "Platform 2" has 10 units, so 11
    // is passed.
    EXPECT_EQ(EditInfoText(StringLength(c.before) + 1, text, 3), c.changed);
    EXPECT_EQ(std::u16string(text), std::u16string(c.after));
    // For "Platform 2" the expected count left is INFO_TEXT_UNITS - 11; only these digits and the
    // space after them are compared, so the rest of field 191 may say anything.
    std::string digits = std::to_string(INFO_TEXT_UNITS - 1 - StringLength(c.before));
    std::u16string left(digits.begin(), digits.end());
    EXPECT_EQ(shownLeft.substr(0, left.size() + 1), left + u" ");
  }
}

TEST_F(InfoTextDialog, CopyAndPasteCarryEveryLine) {
  static char16_t text[INFO_TEXT_UNITS];
  CopyString(text, u"first\r\nsecond\rthird");
  std::u16string pasted;
  int pasteBefore = -1, pasteAfter = -1;
  Current = [&](WrapWindow dlg, uint32_t) {
    // Paste (105) is expected to be disabled before Copy (104) runs and enabled after it.
    pasteBefore = DialogSeamEnabled(dlg, 105);
    DialogSeamPress(dlg, 104);
    pasteAfter = DialogSeamEnabled(dlg, 105);
    // The field is emptied first, so after Paste it holds only the clipboard's text.
    DialogSeamType(dlg, 140, u"");
    DialogSeamPress(dlg, 105);
    pasted = DialogSeamText(dlg, 140);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  EXPECT_EQ(EditInfoText(StringLength(text) + 1, text, 1), 0);
  EXPECT_EQ(pasteBefore, 0);
  EXPECT_EQ(pasteAfter, 1);
  EXPECT_EQ(pasted, u"first\r\nsecond\r\nthird");  // a lone CR ends a line as CR LF does
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(InfoTextDialog, CellTextIsWrittenClearedAndALongOneKeptUnlessChanged) {
  InitInfoTexts();
  auto Stored = [](int x, int y, int level) {
    static char16_t text[20001];
    if (GetInfoText(x, y, level, text, 20001)) return std::u16string(u"<none>");
    return std::u16string(text);
  };
  auto Edit = [](int x, int y, int level, const char16_t* typed, uint32_t* focus = nullptr) {
    std::u16string shown;
    Current = [&](WrapWindow dlg, uint32_t) {
      shown = DialogSeamText(dlg, 140);
      if (focus) *focus = DialogSeamFocus(dlg);
      if (typed) DialogSeamType(dlg, 140, typed);
      DialogSeamPress(dlg, typed ? DLGID_OK : DLGID_CANCEL);
    };
    // The last argument is 0 only when the caller asks for the focus.
    EditPositionInfo(x, y, level, focus ? 0 : 1);
    return shown;
  };
  EXPECT_EQ(Edit(5, 6, -1, u"Signal box\r\nstaffed"), u"");
  EXPECT_EQ(Stored(5, 6, -1), u"Signal box\r\nstaffed");
  uint32_t focus = 0;
  EXPECT_EQ(Edit(5, 6, -1, nullptr, &focus), u"Signal box\r\nstaffed");  // Cancel keeps it
  EXPECT_EQ(focus, (uint32_t)DLGID_CANCEL);
  EXPECT_EQ(Stored(5, 6, -1), u"Signal box\r\nstaffed");
  EXPECT_EQ(Edit(5, 6, -1, u""), u"Signal box\r\nstaffed");  // cleared: the record goes
  EXPECT_EQ(GetInfoTextSize(5, 6, -1), 0);

  // A text longer than the dialog holds shows its first 10000 characters and stays as it is
  // unless the user changes it.
  std::u16string long1(12000, u'a');
  // 'b' is the last character the dialog shows and 'c' the first one cut off, so a truncation that
  // is off by one fails the test.
  long1[9999] = u'b';
  long1[10000] = u'c';
  ASSERT_EQ(SetInfoAt(7, 7, 0, 12001), 0);
  ASSERT_EQ(SetInfoText(7, 7, 0, long1.c_str()), 0);
  std::u16string first = long1.substr(0, 10000);
  // Typing back exactly the shown first 10000 characters counts as unchanged, so the full
  // 12001-unit record stays.
  EXPECT_EQ(Edit(7, 7, 0, first.c_str()), first);
  EXPECT_EQ(GetInfoTextSize(7, 7, 0), 12001);
  EXPECT_EQ(Stored(7, 7, 0), long1);
  EXPECT_EQ(Edit(7, 7, 0, u"short now"), first);
  EXPECT_EQ(Stored(7, 7, 0), u"short now");
  // The records are freed so that no later test finds these cells filled.
  FreeInfoList();
}

}  // namespace
