// Dialog 118 of the background picture, driven through the native dialog seam: choosing a file
// loads it, keep-aspect couples width and height, the field checks with their messages and the
// focus on the failing field, the colour mode, removing the picture.
#include <gtest/gtest.h>
#include <string>
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/filedialog.h"
#include "app/input.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "graphics/background.h"
#include "graphics_test_util.h"
#include "model/general_section.h"
#include "model/grid.h"

namespace {
// Records what the dialog callback saw on each run so the test can check it after
// SetBackgroundCommand returns; step counts the runs, and removeEnabled starts at -1 so a value
// never recorded fails the checks against 0 and 1.
struct Script {
  int step = 0;
  std::u16string size, memory24, lengthText, height;
  uint32_t focus[4] = {};
  int removeEnabled[2] = {-1, -1};
};
// Global because the lambdas handed to DialogSeamSetUser capture nothing; SetUp replaces it with a
// fresh Script before each test.
Script script;

// Answers the file dialog with the test bitmap gen_24.bmp, cut to FILEDLG_NAME_CHARS, and checks
// that the dialog offered bmp as its extension.
int ChooseBitmap(FileDialogRun* run, void*) {
  std::u16string path = Wide(DataDir() + "bitmap_tests/gen_24.bmp");
  CopyStringLimited(run->file, path.c_str(), FILEDLG_NAME_CHARS);
  EXPECT_EQ(std::u16string(run->defaultExtension), u"bmp");
  return 1;
}

// Gives an empty string when the seam has no text for the control, so comparisons never read
// through a null pointer.
std::u16string Text(WrapWindow dlg, uint32_t id) {
  const char16_t* t = DialogSeamText(dlg, id);
  return t ? std::u16string(t) : std::u16string();
}

// Packs the notification code into the high 16 bits and the control id into the low ones, e.g. id
// 143 with code 0x0300 gives 0x0300008F.
void Notify(WrapWindow dlg, uint32_t id, uint32_t code) {
  DialogSeamSend(dlg, DLGMSG_COMMAND, id | code << 16, 0);
}

class BackgroundDialog : public ::testing::Test {
 protected:
  // Restarts the stream layer and resets both seams, the picture, colour mode 1, the shown flag
  // and the modified flag, so each test starts from the same state whatever the one before left.
  void SetUp() override {
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    SetKindFolder(FILE_KIND_NETWORK, Wide(DataDir() + "bitmap_tests/").c_str());
    DialogSeamReset();
    MsgSeamReset();
    ClearBackground();
    SetBackgroundColourMode(1);
    DocState.backgroundShown = 0;
    ClearNetModified();
    script = Script();
  }
  void TearDown() override {
    ClearBackground();
    SetBackgroundColourMode(1);
    DocState.backgroundShown = 0;
    DialogSeamReset();
    FileDialogSeamSetUser(nullptr, nullptr);
    MsgSeamReset();
  }
};
}  // namespace

// The dialog opens five times: the file button, then three OK presses that each fail one check
// with its message and reopen the dialog, then an OK that is accepted.
TEST_F(BackgroundDialog, ChooseCoupleCheckAndKeep) {
  FileDialogSeamSetUser(ChooseBitmap, nullptr);
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t templateId, void*) {
        EXPECT_EQ(templateId, 118u);
        Script& s = script;
        switch (s.step++) {
          case 0:  // nothing named yet
            s.removeEnabled[0] = DialogSeamEnabled(dlg, 121);
            EXPECT_FALSE(DialogSeamEnabled(dlg, 470));
            EXPECT_FALSE(DialogSeamEnabled(dlg, 471));
            EXPECT_EQ(Text(dlg, 193), u"---");
            DialogSeamPress(dlg, 120);
            break;
          case 1:  // the chosen picture is loaded and shown
            s.removeEnabled[1] = DialogSeamEnabled(dlg, 121);
            s.size = Text(dlg, 193);
            EXPECT_EQ(Text(dlg, 191), u"gen_24.bmp");
            EXPECT_TRUE(DialogSeamChecked(dlg, 471));
            // With the aspect kept, typing 14 into the width of the 7 x 5 picture sets the height
            // to 14 * 5 / 7 = 10, read back from field 144 before focus leaves.
            DialogSeamClick(dlg, 470);  // keep the aspect
            Notify(dlg, 143, 0x0100);   // the width field gets the focus
            DialogSeamType(dlg, 143, u"14");
            Notify(dlg, 143, 0x0300);
            s.height = Text(dlg, 144);
            s.lengthText = Text(dlg, 199);
            Notify(dlg, 143, 0x0200);
            DialogSeamClick(dlg, 403);  // the file's own depth
            // A column that is not a number makes the first OK fail with message 291.
            DialogSeamType(dlg, 141, u"x");
            DialogSeamPress(dlg, DLGID_OK);
            break;
          case 2:  // 291: not a number, the focus on the column
            s.focus[0] = DialogSeamFocus(dlg);
            DialogSeamType(dlg, 141, u"40000");
            DialogSeamPress(dlg, DLGID_OK);
            break;
          case 3:  // 292: outside the grid
            s.focus[1] = DialogSeamFocus(dlg);
            DialogSeamType(dlg, 141, u"3");
            DialogSeamType(dlg, 144, u"0");
            DialogSeamPress(dlg, DLGID_OK);
            break;
          case 4:  // 293: no height
            s.focus[2] = DialogSeamFocus(dlg);
            DialogSeamType(dlg, 144, u"10");
            DialogSeamPress(dlg, DLGID_OK);
            break;
          default: ADD_FAILURE() << "the dialog ran again"; break;
        }
      },
      nullptr);
  // Each failed OK leaves focus on the field it checked: the column twice, then the height.
  EXPECT_EQ(SetBackgroundCommand(), 0);
  EXPECT_EQ(script.step, 5);
  EXPECT_EQ(script.removeEnabled[0], 0);
  EXPECT_EQ(script.removeEnabled[1], 1);
  EXPECT_NE(script.size.find(u"7 x 5"), std::u16string::npos);
  EXPECT_EQ(script.height, u"10") << "14 x 5 / 7";
  EXPECT_EQ(script.lengthText.rfind(u"= ", 0), 0u)
      << std::string(script.lengthText.begin(), script.lengthText.end());
  EXPECT_EQ(script.focus[0], 141u);
  EXPECT_EQ(script.focus[1], 141u);
  EXPECT_EQ(script.focus[2], 144u);
  ASSERT_EQ(MsgSeamCallCount(), 3);
  const char16_t* numbers[3] = {u"291", u"292", u"293"};
  for (int i = 0; i < 3; i++)
    EXPECT_NE(std::u16string(MsgSeamCall(i)->title).find(numbers[i]), std::u16string::npos) << i;
  // The accepted values: column 3, 14 x 10 cells on the grid, the file's own 7-pixel width and 24
  // bits.
  int x, y, wide, high, w, h, bits;
  EXPECT_EQ(std::u16string(GetBackgroundSettings(&x, &y, &wide, &high, &w, &h, &bits)),
            u"gen_24.bmp");
  EXPECT_EQ(x, 3);
  EXPECT_EQ(wide, 14);
  EXPECT_EQ(high, 10);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(bits, 24);
  EXPECT_EQ(GetBackgroundColourMode(), 4);
  EXPECT_EQ(Background.format, 2) << "a 24-bit file in the file's own depth";
  EXPECT_EQ(Background.keepAspect, 1);
  EXPECT_EQ(DocState.backgroundShown, 1);
  EXPECT_TRUE(IsNetModified());

  // Removing it: no name, not shown, no picture.
  ClearNetModified();
  // Button 121 removes the picture; the command still counts as a change to the net.
  DialogSeamSetUser([](WrapWindow dlg, uint32_t, void*) { DialogSeamPress(dlg, 121); }, nullptr);
  EXPECT_EQ(SetBackgroundCommand(), 0);
  EXPECT_EQ(Background.name[0], 0);
  EXPECT_EQ(Background.pixels, nullptr);
  EXPECT_EQ(DocState.backgroundShown, 0);
  EXPECT_TRUE(IsNetModified());
}

// Values typed before Cancel must not reach the stored position, the shown flag or the modified
// flag.
TEST_F(BackgroundDialog, CancelChangesNothing) {
  SetBackgroundFileName(u"gen_24.bmp");
  SetBackgroundPosition(1, 2, 3, 4);
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t, void*) {
        DialogSeamType(dlg, 141, u"9");
        DialogSeamClick(dlg, 471);
        DialogSeamPress(dlg, DLGID_CANCEL);
      },
      nullptr);
  EXPECT_EQ(SetBackgroundCommand(), 0);
  EXPECT_EQ(Background.cellX, 1);
  EXPECT_EQ(DocState.backgroundShown, 0);
  EXPECT_FALSE(IsNetModified());
}
