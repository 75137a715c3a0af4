// The picture export's commands: the options dialog's preselection and what OK and Cancel keep,
// the export through the file dialog with the question before an existing file is replaced, the
// marked block, and each result of the writer with its message.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "app/dialog_seam.h"
#include "app/filedialog.h"
#include "app/picture_cmd.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform_file_fault.h"
#include "core/stream.h"
#include "model/grid.h"
#include "model/picture_export.h"
#include "views/block_commands.h"
#include "views/view_services.h"

namespace fs = std::filesystem;

namespace {
// Each char becomes one char16_t as it stands, so only ASCII paths such as the test folder's pass
// through unchanged.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// What the options dialog showed and what the scripted user does: -1 means no radio of that group
// was seen checked, a zero in click is skipped, and press is the button that ends the dialog.
struct OptionsUser {
  int checkedMode = -1, checkedScale = -1;
  uint32_t click[2] = {0, 0};
  uint32_t press = DLGID_OK;
  uint32_t templateId = 0;
};

// Runs as the dialog seam's user while the dialog is open. It reads the six mode radios and five
// scale radios before clicking anything, so the checks are the dialog's own preselection; if
// several were checked, the last one wins.
void PickOptions(WrapWindow dlg, uint32_t templateId, void* context) {
  OptionsUser* u = static_cast<OptionsUser*>(context);
  u->templateId = templateId;
  for (int i = 0; i < 6; i++)
    if (DialogSeamChecked(dlg, PICTURE_MODE_FIRST_RADIO + i)) u->checkedMode = i;
  for (int i = 0; i < 5; i++)
    if (DialogSeamChecked(dlg, PICTURE_SCALE_FIRST_RADIO + i)) u->checkedScale = i;
  for (uint32_t id : u->click)
    if (id) DialogSeamClick(dlg, id);
  DialogSeamPress(dlg, u->press);
}

TEST(PictureOptions, PreselectionAndWhatOkKeeps) {
  // Each case is a stored mode and scale with the radio indexes expected checked. Mode 12 lands on
  // the same button as 14, and a scale outside the five values leaves no scale radio checked (-1).
  const struct {
    int32_t mode, scale;
    int button, scaleButton;
  } cases[] = {{1, 1, 0, 0},   {5, 2, 1, 1},  {2, 4, 2, 2},  {6, 8, 3, 3},
               {10, 16, 4, 4}, {14, 1, 5, 0}, {3, 3, 0, -1},  // outside the six: bit 1 decides
               {12, 1, 5, 0}};
  // Every case ends with Cancel, so only the preselection is tested and the stored mode must come
  // back untouched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SetPictureMode(c.mode);
    SetPictureScale(c.scale);
    DialogSeamReset();
    OptionsUser u;
    u.press = DLGID_CANCEL;
    DialogSeamSetUser(PickOptions, &u);
    PictureOptionsDialog(nullptr);
    EXPECT_EQ(u.templateId, PICTURE_OPTIONS_TEMPLATE);
    EXPECT_EQ(u.checkedMode, c.button);
    EXPECT_EQ(u.checkedScale, c.scaleButton);
    EXPECT_EQ(GetPictureMode(), c.mode);  // Cancel keeps the values
  }
  // The i-th mode radio stores modes[i] and the scale radio wraps at five, so the sixth round (i
  // 5) picks mode 14 with scale index 0, value 1.
  const int32_t modes[6] = {1, 5, 2, 6, 10, 14}, scales[5] = {1, 2, 4, 8, 16};
  for (int i = 0; i < 6; i++) {
    DialogSeamReset();
    OptionsUser u;
    u.click[0] = PICTURE_MODE_FIRST_RADIO + i;
    u.click[1] = PICTURE_SCALE_FIRST_RADIO + (i % 5);
    DialogSeamSetUser(PickOptions, &u);
    PictureOptionsDialog(nullptr);
    EXPECT_EQ(GetPictureMode(), modes[i]);
    EXPECT_EQ(GetPictureScale(), scales[i % 5]);
  }
  // Leaves the seam and the options at their defaults for the tests that follow.
  DialogSeamReset();
  ResetPictureOptions();
}

struct Chooser {
  std::string file;
  int offeredOptions = 0;
  std::u16string title;
};

// Stands in for the file dialog and records whether the options button was offered. Title id 11281
// is recorded as "block" and any other as "network". An empty name cancels with 0; otherwise the
// path is copied, cut at FILEDLG_NAME_CHARS.
int ChoosePicture(FileDialogRun* run, void* context) {
  Chooser* c = static_cast<Chooser*>(context);
  c->offeredOptions = run->options == PictureOptionsDialog;
  c->title = run->titleId == 11281 ? u"block" : u"network";
  if (c->file.empty()) return 0;
  CopyStringLimited(run->file, W(c->file).c_str(), FILEDLG_NAME_CHARS);
  return 1;
}

struct PictureCommand : ::testing::Test {
  std::string dir;
  Chooser chooser;
  // Restarts the stream and grid layers, empties the output folder and sets it as the picture
  // folder, then resets the seams, the options and block mark mode 4.
  void SetUp() override {
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    dir = std::string(QUIL_TEST_BINARY_DIR) + "/picture_cmd_out/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetKindFolder(FILE_KIND_PICTURE, W(dir).c_str());
    MsgSeamReset();
    DialogSeamReset();
    FileDialogSeamSetUser(ChoosePicture, &chooser);
    ResetPictureOptions();
    SetBlockMarkMode(4);
  }
  // Removes the file dialog user and the faults, and leaves a fresh, empty grid.
  void TearDown() override {
    FileDialogSeamSetUser(nullptr, nullptr);
    ClearFileFaults();
    ResetPictureOptions();
    SetBlockMarkMode(4);
    ExitGrid();
    InitGrid();
  }
  // A missing file reads as empty, so an empty result covers both "not written" and "written
  // empty".
  std::vector<uint8_t> Read(const std::string& name) {
    std::ifstream f(dir + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)),
                                std::istreambuf_iterator<char>());
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + name, std::ios::binary) << bytes;
  }
  // Message numbers shown, in order (the title ends with text 8040 and the number).
  std::string Messages() {
    // For each message, this takes the characters after the last occurrence of text 8040 in its
    // title. A title without that text is copied whole.
    const std::u16string number = GetLangText(LANG_ID(8040));
    std::string s;
    for (int i = 0; i < MsgSeamCallCount(); i++) {
      std::u16string t = MsgSeamCall(i)->title;
      size_t at = t.rfind(number);
      std::string n;
      for (size_t k = at == std::u16string::npos ? 0 : at + number.size(); k < t.size(); k++)
        n += (char)t[k];
      s += (s.empty() ? "" : " ") + n;
    }
    return s;
  }
};

// An empty grid has nothing to export, so the file dialog never opens.
TEST_F(PictureCommand, NothingOnAnEmptyGrid) {
  chooser.file = dir + "empty.pcx";
  ExportPictureCommand();
  EXPECT_EQ(FileDialogSeamCount(), 0);
  EXPECT_TRUE(Read("empty.pcx").empty());
}

TEST_F(PictureCommand, AnExistingFileIsReplacedOnlyAfterYes) {
  // Twenty cells from x 10 to 29. In the PCX header, byte 0 is 10, and bytes 8 and 9 (little
  // endian) hold the last column index, 29 - 10 = 19.
  for (int x = 10; x < 30; x++) SetCell(x, 5, 0, 0x0001);
  UpdateUsedArea(0, 0, 0, 0);
  chooser.file = dir + "map.pcx";
  Put("map.pcx", "old");
  // The answer No to question 221 must leave the three old bytes in place.
  MsgSeamPushAnswer(MSG_RESULT_NO);
  ExportPictureCommand();
  EXPECT_TRUE(chooser.offeredOptions);
  EXPECT_EQ(chooser.title, u"network");
  EXPECT_EQ(Messages(), "221");
  EXPECT_EQ(Read("map.pcx"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  MsgSeamReset();
  MsgSeamPushAnswer(MSG_RESULT_YES);
  ExportPictureCommand();
  std::vector<uint8_t> f = Read("map.pcx");
  ASSERT_GT(f.size(), 128u);
  EXPECT_EQ(f[0], 10);
  EXPECT_EQ(f[8] | f[9] << 8, 19);
  // With block marking on: the block's picture, and the marking is on again afterwards.
  SetMarkLevelMode(2, 0);
  // The block runs from x 12 to 15, so its picture's last column index is 3.
  SetMarkedBlock(12, 5, 0, 15, 5, 0, 0);
  SetBlockMarkMode(5);
  chooser.file = dir + "block.pcx";
  ExportPictureCommand();
  EXPECT_EQ(chooser.title, u"block");
  // The value this call returns is the check that the export put the block marking back.
  EXPECT_EQ(SetBlockMarkMode(3), 1);
  f = Read("block.pcx");
  ASSERT_GT(f.size(), 128u);
  EXPECT_EQ(f[8] | f[9] << 8, 3);
  SetMarkLevelMode(0, 0);
}

// Each result of the writer gives its message; the picture is wider than the stream's buffer, so
// that a failing write shows during the lines, and the last write is the close's.
TEST_F(PictureCommand, EachResultToItsMessage) {
  // There are 3000 cells on every other x up to 5998, giving a picture about 6000 columns wide.
  for (int x = 0; x < 6000; x += 2) SetCell(x, 0, 0, 0x0001);
  UpdateUsedArea(0, 0, 0, 0);
  SetPictureMode(PICTURE_MODE_COLOUR);
  chooser.file = dir + "wide.pcx";
  // A clean run counts the short-write calls. That count locates the last write, and the cases use
  // it as nth.
  ClearFileFaults();
  ExportPictureCommand();
  const int writes = FileFaultCalls(FILE_FAULT_SHORT_WRITE);
  ASSERT_GE(writes, 2);
  ASSERT_EQ(Messages(), "");
  const struct {
    FileFaultKind fault;
    int nth;
    const char* message;
  } cases[] = {{FILE_FAULT_OPEN, 2, "222"},        {FILE_FAULT_WRITE, 1, "224"},
               {FILE_FAULT_SHORT_WRITE, 1, "225"}, {FILE_FAULT_CLOSE, 1, "228"},
               {FILE_FAULT_WRITE, writes, "228"},  {FILE_FAULT_SHORT_WRITE, writes, "229"},
               {FILE_FAULT_REPLACE, 1, "222"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " at call " + std::to_string(c.nth));
    MsgSeamReset();
    fs::remove(dir + "wide.pcx");
    SetFileFault(c.fault, c.nth);  // (the file dialog's look at the file opens it first)
    ExportPictureCommand();
    ClearFileFaults();
    EXPECT_EQ(Messages(), c.message);
    // After any failure, neither the picture nor its ".~tmp" companion may remain.
    EXPECT_TRUE(Read("wide.pcx").empty());
    EXPECT_TRUE(Read("wide.pcx.~tmp").empty());
  }
  // Once the faults are cleared, a plain export must succeed with no message.
  MsgSeamReset();
  ExportPictureCommand();
  EXPECT_EQ(Messages(), "");
  EXPECT_GT(Read("wide.pcx").size(), 6000u);
}
}  // namespace

// A read-only picture file is never replaced: Yes to question 221, then message 222, and the file
// stays as it was, read-only, with nothing temporary beside it.
TEST_F(PictureCommand, AReadOnlyFileStaysAsItIs) {
  for (int x = 10; x < 30; x++) SetCell(x, 5, 0, 0x0001);
  UpdateUsedArea(0, 0, 0, 0);
  chooser.file = dir + "map.pcx";
  Put("map.pcx", "old");
  // Removes every write bit, so the file is read-only for all users.
  fs::permissions(dir + "map.pcx",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  MsgSeamPushAnswer(MSG_RESULT_YES);
  ExportPictureCommand();
  EXPECT_EQ(Messages(), "221 222");
  EXPECT_EQ(Read("map.pcx"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(fs::status(dir + "map.pcx").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(fs::exists(dir + "map.pcx.~tmp"));
  // Gives the owner write back, so the folder is left as the other tests expect to find it.
  fs::permissions(dir + "map.pcx", fs::perms::owner_write, fs::perm_options::add);
}
