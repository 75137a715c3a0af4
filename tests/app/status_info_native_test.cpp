// The status report and the general-information dialog on the native build: the report's lines
// as goldens (system values from a test source), its bound by the buffer it is given, 64-bit
// memory totals, the copy buttons through the clipboard seam, and the general information stored
// on OK with the question before the author is replaced.
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "../views/edit_window_fixture.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/help.h"
#include "app/optionfile.h"
#include "app/status_info.h"
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "trains/train_records.h"

namespace {

// Each test sets this body, and the dialog seam runs it while a dialog is shown; User only adapts
// the seam's callback shape. SetUp and TearDown clear it, so a lambda holding a finished test's
// locals never runs again.
std::function<void(WrapWindow)> UserFn;
void User(WrapWindow dlg, uint32_t, void*) {
  if (UserFn) UserFn(dlg);
}

// The report reads these fixed values instead of the machine's, so the goldens stay stable; the
// struct is zeroed first so that every field not set here is 0.
void TestSystem(StatusSystemValues* v) {
  *v = StatusSystemValues{};
  v->fileDateOk = 1;
  v->fileYear = 2026;
  v->fileMonth = 3;
  v->fileDay = 7;
  v->fileHour = 14;
  v->fileMinute = 5;
  v->fileSecond = 30;
  // Packs 6 into the upper 16 bits and 2 into the lower ones, giving 393218.
  v->osVersion = 6 << 16 | 2;
  v->osClass = 8;
  CopyString(v->osExtra, u"(test)");
  v->totalPhysical = 17179869184ull;          // 16 GB
  v->freePhysical = 8589934592ull + 1048576;  // 8 GB and 1 MB
  v->totalVirtual = 140737488355328ull;       // 128 TB: in KB beyond 32 bits
  v->freeVirtual = 140737488355328ull - 4096;
  v->memoryLoad = 47;
  v->blockCount = 1234;
  v->byteTotal = 567890;
  v->bitsPerPixel = 32;
  v->screenWidth = 1920;
  v->screenHeight = 1080;
  v->nowYear = 2026;
  v->nowMonth = 12;
  v->nowDay = 11;
  v->nowHour = 9;
  v->nowMinute = 8;
  v->nowSecond = 7;
}

// Walks a list of NUL-terminated strings that ends with an empty one, stepping past each string
// and its terminator. For example, u"ab\0c\0\0" gives {"ab", "c"}. Characters above 127 become
// '?', so goldens stay ASCII. An empty line inside the list would end it early.
std::vector<std::string> Lines(const char16_t* list) {
  std::vector<std::string> out;
  for (const char16_t* p = list; *p; p += std::char_traits<char16_t>::length(p) + 1) {
    std::string s;
    for (const char16_t* c = p; *c; c++) s += (char)(*c < 128 ? *c : '?');
    out.push_back(s);
  }
  return out;
}

// Every line gets its own newline, the last one included, to match a golden file's layout.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A missing golden file reads as an empty string, so the comparison fails instead of crashing.
std::string Golden(const char* name) {
  std::ifstream f(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/" + name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The help topic carries the message number plus 50000, so topic 50367 gives 367. When there is no
// call n, the result is 0, which matches no message.
int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

std::u16string ClipboardLine(int n) {
  std::vector<char16_t> out(30000);
  // A result above 1 is treated as no such line, so a failed read compares as "(none)" rather than
  // as leftover buffer contents.
  if (ReadClipboardLine(n, (int)out.size(), out.data()) > 1) return u"(none)";
  return out.data();
}

struct StatusReport : ::testing::Test {
  void SetUp() override {
    // Tests before may have ended the language module (a whole start-up and shutdown).
    ASSERT_TRUE(LoadTestLanguage());
    StreamInit();
    InitLanguage();
    // Every label number the tests look up through GetLangText comes from this file.
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_NE(StartEditWindowFixture(), nullptr);
    ResetDocumentState();
    FreeDepots();
    ASSERT_NE(InitLineTable(), 0);
    ClearLineTable();
    SetTextBlock(0, u"");
    SetTextBlock(1, u"");
    SetTextBlock(2, u"");
    SetNetworkName(u"");
    SetLoadedVersion(0);
    CopyString(LanguageFileName, u"quil.lng");
    CopyString(SecondLanguageFileName, u"quil_de.lng");
    SetHelpFileName(u"quil.chm");
    // From here on, BuildStatusReport gets TestSystem's values.
    StatusSystemSource = TestSystem;
    DialogSeamReset();
    DialogSeamSetUser(User, nullptr);
    UserFn = nullptr;
    MsgSeamReset();
    ClipSeamReset();
    // Starts each test unmodified, so IsNetModified shows only what the edit under test did.
    ClearNetModified();
  }
  void TearDown() override {
    UserFn = nullptr;
    DialogSeamReset();
    MsgSeamReset();
    ClipSeamReset();
    FreeDepots();
    ClearLineTable();
    EndEditWindowFixture();
    ResetDocumentState();
    SetNetworkName(u"");
    SetLoadedVersion(0);
    // the file names are program-wide settings: leave the ones every other test expects
    CopyString(LanguageFileName, u"quil.lng");
    CopyString(SecondLanguageFileName, u"quil_de.lng");
    SetHelpFileName(u"quil.chm");
  }
  static std::vector<std::string> Report() {
    // The buffer is prefilled with '#', so any part the report leaves unwritten stays visible. A
    // full-size buffer must return 0, meaning the report is complete.
    std::vector<char16_t> text(STATUS_REPORT_CHARS, u'#');
    EXPECT_EQ(BuildStatusReport(text.data(), (int)text.size()), 0);
    return Lines(text.data());
  }
};

// A network with trains in every counted state, lines, depots, switches and a used area.
void FillNetwork() {
  SetNetworkName(u"yard.qnt");
  SetLoadedVersion(0x3812);
  SetTextBlock(0, u"The north yard");
  // 3 days, 7 hours and 9 minutes: 4320 + 420 + 9 = 4749 minutes.
  DocState.minuteCount = 3 * 1440 + 7 * 60 + 9;
  // A track row of 131 cells, from x 100 to 230, on which the switches and depot symbols below are
  // placed.
  for (int x = 100; x <= 230; x++) SetCell(x, 500, -1, 0x0001);
  SetCell(100, 640, 0, 0x0001);
  const uint32_t dirs[4] = {8, 4, 16, 0};
  ASSERT_EQ(PlaceSwitch(110, 500, -1, 0, SWITCH_PLAIN, 1, dirs, 0), 0);
  ASSERT_EQ(PlaceSwitch(120, 500, -1, 0, SWITCH_PLAIN, 2, dirs, 0), 0);
  ASSERT_EQ(CreateLine(u"A", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"B", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"C", 0, 0), 0);
  for (int x : {150, 151, 160}) SetCell(x, 500, -1, 0x0088);  // depot symbols
  ASSERT_EQ(UpdateUsedArea(0, 0, 0, 0), 0);
  ASSERT_EQ(CreateDepotSlotAt(150, 500, -1, u"North", 1), 0);
  ASSERT_EQ(CreateDepotSlotAt(151, 500, -1, u"North", 2), 0);
  ASSERT_EQ(CreateDepotSlotAt(160, 500, -1, u"South", 1), 0);
  // nine parked trains, then turned into one of each state (two running, two parked)
  for (uint32_t sub = 1; sub <= 9; sub++) {
    TrainRecord h = {};
    h.line = h.secondLine = 1;
    h.subNumber = sub;
    h.vehicleCount = 2;
    h.homeDepot = 1;
    h.homeSlot = 1;
    h.maxSpeed = 60000;
    h.wayKinds = 1;
    const uint32_t pairs[4] = {0x110, 0x10, 0x111, 0};
    // All nine trains get the same line, depot and slot; only the sub-number tells them apart.
    ASSERT_EQ(CreateTrain(pairs, &h, -1, 0, 0, nullptr), 0);
  }
  const uint32_t states[9] = {TRAIN_MANUAL | TRAIN_WAITING,
                              TRAIN_PARKED,
                              TRAIN_PARKED,
                              TRAIN_WAITING | TRAIN_HELD,
                              TRAIN_HELD,
                              TRAIN_JOINING,
                              TRAIN_BLOCKED,
                              0,
                              0};
  int i = 0;
  // Goes through the first nine trains in list order. Only the six state bits are cleared and
  // replaced, so the other flags CreateTrain set are kept.
  for (TrainRecord* t = Trains.first; t && i < 9; t = t->next, i++)
    t->flags = (t->flags & ~(TRAIN_PARKED | TRAIN_MANUAL | TRAIN_WAITING | TRAIN_HELD |
                             TRAIN_JOINING | TRAIN_BLOCKED)) |
               states[i];
}

TEST_F(StatusReport, NetworkReportMatchesItsGolden) {
  FillNetwork();
  EXPECT_EQ(Joined(Report()), Golden("status_report_network.golden"));
}

// A new network: no version, an empty grid, and a file name of 70 characters cut to 59 and "..".
TEST_F(StatusReport, NewNetworkReportMatchesItsGolden) {
  SetNetworkName(u"a-network-file-name-of-seventy-characters-for-the-status-report-00.qnt");
  EXPECT_EQ(StringLength(GetNetworkName()), 70);
  SetTextBlock(0, u"A first line of the general information that runs on beyond sixty characters");
  // An empty language file name must still give a report line that matches the golden.
  CopyString(LanguageFileName, u"");
  EXPECT_EQ(Joined(Report()), Golden("status_report_new.golden"));
}

// The report ends before a line that does not fit, with its end mark inside the buffer; the
// status command's buffer holds the longest report, with three file names of 512 characters.
TEST_F(StatusReport, ReportStaysInsideItsBuffer) {
  FillNetwork();
  std::u16string longName(512, u'n');
  CopyString(LanguageFileName, longName.c_str());
  CopyString(SecondLanguageFileName, longName.c_str());
  SetHelpFileName(longName.c_str());
  std::vector<std::string> full = Report();
  ASSERT_GT(full.size(), 60u);
  // The third line from the end holds one 512-character name, the text of label 18893, and four
  // more characters.
  EXPECT_EQ(full[full.size() - 3].size(), 512 + StringLength(GetLangText(18893)) + 4);
  // Starts at 1 for the closing empty string, then adds each line and its terminator. For example,
  // "ab" and "c" need 1 + 3 + 2 = 6 characters.
  size_t total = 1;
  for (const std::string& l : full) total += l.size() + 1;
  // Every capacity here is at least one character short, so each must return 1 and give a proper
  // prefix of the full report.
  for (size_t capacity : {(size_t)1, (size_t)2, (size_t)40, (size_t)700, total / 2, total - 1}) {
    SCOPED_TRACE(capacity);
    // 64 spare '#' characters past the capacity catch any write beyond the size the report was
    // given.
    std::vector<char16_t> text(capacity + 64, u'#');
    EXPECT_EQ(BuildStatusReport(text.data(), (int)capacity), 1);
    for (size_t i = capacity; i < text.size(); i++) ASSERT_EQ(text[i], u'#') << i;
    std::vector<std::string> part = Lines(text.data());
    ASSERT_LT(part.size(), full.size());
    for (size_t i = 0; i < part.size(); i++) EXPECT_EQ(part[i], full[i]);
  }
  // Exactly the computed size fits the whole report, so the count above must be neither short nor
  // long.
  std::vector<char16_t> exact(total, u'#');
  EXPECT_EQ(BuildStatusReport(exact.data(), (int)total), 0);
  EXPECT_EQ(Lines(exact.data()), full);
}

TEST_F(StatusReport, StatusDialogShowsAndCopiesTheReport) {
  FillNetwork();
  std::u16string title;
  int rows = 0;
  // Reads the title and the row count of list 106, presses 104 (the copy that fills the clipboard
  // checked below), then closes.
  UserFn = [&](WrapWindow dlg) {
    title = DialogSeamTitle(dlg);
    rows = DialogSeamListCount(dlg, 106);
    DialogSeamPress(dlg, 104);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  ShowStatusInfo();
  EXPECT_EQ(DialogSeamLastTemplate(), STATUS_REPORT_TEMPLATE);
  EXPECT_EQ(title.substr(0, StringLength(GetLangText(18860))), GetLangText(18860));
  // The title carries the time from TestSystem: hour 9, minute 8.
  EXPECT_NE(title.find(u"09:08"), std::u16string::npos);
  EXPECT_EQ(rows, (int)Report().size());
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(ClipboardLine(0), u"Network file: yard.qnt");
  // The copy fails: message 367 and an empty clipboard.
  ClipSeamFailSet(1);
  ShowStatusInfo();
  EXPECT_EQ(Message(0), 367);
  ClipSeamFailSet(0);
  EXPECT_EQ(ClipboardLine(0), u"(none)");
}

// ---- general information ----------------------------------------------------------------------------
TEST_F(StatusReport, GeneralInformationCopiesPastesAndStores) {
  SetTextBlock(0, u"Old title");
  // With the author still set to text 11062, changing it asks no question, so no message box is
  // expected.
  SetTextBlock(1, GetLangText(11062));  // the author is not known yet: no question
  SetTextBlock(2, u"Old text");
  const std::u16string text = u"First line\r\nSecond line\r\n\r\nafter an empty line";
  std::u16string left, pasted140, pasted141, pasted142;
  int enabledBefore = -1, enabledAfter = -1;
  UserFn = [&](WrapWindow dlg) {
    EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"Old title");
    // Control 193 shows the room left in field 142. 19992 matches the 20000 characters of the long
    // field less the 8 of "Old text".
    left = DialogSeamText(dlg, 193);
    DialogSeamType(dlg, 140, u"Yard");
    DialogSeamType(dlg, 141, u"Me");
    DialogSeamType(dlg, 142, text.c_str());
    // Paste (105) starts disabled and is enabled only after copy (104) has succeeded.
    enabledBefore = DialogSeamEnabled(dlg, 105);
    DialogSeamPress(dlg, 104);
    enabledAfter = DialogSeamEnabled(dlg, 105);
    // Overwrites all three fields, so the paste below must bring back the copied values rather
    // than leave these.
    DialogSeamType(dlg, 140, u"x");
    DialogSeamType(dlg, 141, u"y");
    DialogSeamType(dlg, 142, u"z");
    DialogSeamPress(dlg, 105);
    pasted140 = DialogSeamText(dlg, 140);
    pasted141 = DialogSeamText(dlg, 141);
    pasted142 = DialogSeamText(dlg, 142);
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditGeneralInfo();
  EXPECT_EQ(left, u"19992 " + std::u16string(GetLangText(8202)));
  EXPECT_EQ(enabledBefore, 0);
  EXPECT_EQ(enabledAfter, 1);
  EXPECT_EQ(pasted140, u"Yard");
  EXPECT_EQ(pasted141, u"Me");
  EXPECT_EQ(pasted142, text);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  std::vector<char16_t> block(GENERAL_INFO_TEXT + 1);
  GetTextBlock(0, block.data());
  EXPECT_EQ(std::u16string(block.data()), u"Yard");
  GetTextBlock(1, block.data());
  EXPECT_EQ(std::u16string(block.data()), u"Me");
  GetTextBlock(2, block.data());
  EXPECT_EQ(std::u16string(block.data()), text);
  // The stored length counts the text's terminator as well.
  EXPECT_EQ(DocState.text2Length, text.size() + 1);
  EXPECT_TRUE(IsNetModified());
}

// Pasting takes each field only up to its size: lines 0 and 1 up to 80, the rest up to 20000.
TEST_F(StatusReport, PasteKeepsEachFieldInsideItsSize) {
  // The first clipboard line has 100 'a's and the second has 90 'b's, so both run past the
  // 80-character short fields.
  std::u16string clip = std::u16string(100, u'a') + u"\r\n" + std::u16string(90, u'b');
  std::u16string rest;
  for (int i = 0; i < 3000; i++) rest += u"\r\n" + std::u16string(9, (char16_t)(u'0' + i % 10));
  clip += rest;  // 3000 lines of 11 characters with their breaks: 33000 characters
  // The size is given in bytes and includes the terminator.
  ASSERT_EQ(ClipSeamPut(13, clip.c_str(), (clip.size() + 1) * sizeof(char16_t)), 0);
  std::u16string p140, p141, p142;
  UserFn = [&](WrapWindow dlg) {
    DialogSeamPress(dlg, 105);
    p140 = DialogSeamText(dlg, 140);
    p141 = DialogSeamText(dlg, 141);
    p142 = DialogSeamText(dlg, 142);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  EditGeneralInfo();
  EXPECT_EQ(p140, std::u16string(80, u'a'));
  EXPECT_EQ(p141, std::u16string(80, u'b'));
  EXPECT_EQ(p142.size(), (size_t)GENERAL_INFO_TEXT);
  // Field 142 starts after the second line's break, which is why substr skips rest's leading CRLF.
  // It is then cut to GENERAL_INFO_TEXT characters.
  EXPECT_EQ(p142, rest.substr(2, GENERAL_INFO_TEXT));
  EXPECT_FALSE(IsNetModified());  // Cancel changes nothing
}

TEST_F(StatusReport, GeneralInformationCopyFailureAndTheAuthorQuestion) {
  SetTextBlock(1, u"Old author");
  // Copying fails when the clipboard is opened, and the queued No answers the question about
  // replacing the author.
  ClipSeamFailOpen(1);
  MsgSeamPushAnswer(MSG_RESULT_NO);
  UserFn = [&](WrapWindow dlg) {
    DialogSeamPress(dlg, 104);
    // A failed copy leaves paste disabled.
    EXPECT_EQ(DialogSeamEnabled(dlg, 105), 0);
    DialogSeamType(dlg, 141, u"New author");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditGeneralInfo();
  ClipSeamFailOpen(0);
  // Message 317 reports the failed copy; 318 is the question before the author is replaced.
  EXPECT_EQ(Message(0), 317);
  EXPECT_EQ(Message(1), 318);
  char16_t block[GENERAL_INFO_LINE + 1];
  GetTextBlock(1, block);
  EXPECT_EQ(std::u16string(block), u"Old author");  // No keeps it
  MsgSeamReset();
  // Yes lets the new author replace the stored one.
  MsgSeamPushAnswer(MSG_RESULT_YES);
  UserFn = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 141, u"New author");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EditGeneralInfo();
  EXPECT_EQ(Message(0), 318);
  GetTextBlock(1, block);
  EXPECT_EQ(std::u16string(block), u"New author");
  // an unchanged author asks nothing
  MsgSeamReset();
  // OK with the author unchanged must show no message.
  UserFn = [&](WrapWindow dlg) { DialogSeamPress(dlg, DLGID_OK); };
  EditGeneralInfo();
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

}  // namespace
