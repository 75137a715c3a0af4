// The text-table export: the writers' order with the detail flag and separator each gets, the stop
// at the first failure, each encoding's first bytes, the overview of a generated network and of an
// empty grid, the owners' own tables of a generated network with every kind, the options dialog
// (separator 10 kept as 32, no kind ticked, Cancel), and each result of the file with its message
// and the old file kept.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "app/dialog_seam.h"
#include "app/filedialog.h"
#include "app/text_export.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/file_calls_test_util.h"
#include "core/platform_file_fault.h"
#include "core/stream.h"
#include "dialog_test_util.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"

namespace fs = std::filesystem;

namespace {
// Each byte becomes one UTF-16 unit unchanged, which suits the ASCII paths and texts passed here.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Each fake writer call adds "N:" followed by the separator (a space shows as "_") and then the
// detail flag, and calls are joined by spaces, e.g. "2:;0 6:;0".
std::string gCalls;
// With gFailAt at -1 no fake fails; otherwise the writer whose index equals gFailAt returns
// gFailCode.
int gFailAt = -1, gFailCode = 0;

// Each N is its own function, so the recorded calls show which slot of the writer table ran.
template <int N>
int Fake(char16_t separator, int details) {
  gCalls += (gCalls.empty() ? "" : " ") + std::to_string(N) + ":" +
            (separator == u' ' ? std::string("_") : std::string(1, (char)separator)) +
            std::to_string(details);
  // One "x" per writer gives the file content, whose first bytes the encoding test reads.
  StreamWriteText(u"x");
  return N == gFailAt ? gFailCode : 0;
}

// Plays the file dialog's user: an empty name returns 0 as a refusal, otherwise the name is copied
// into the dialog and 1 is returned.
int ChooseFile(FileDialogRun* run, void* context) {
  const std::string* file = static_cast<const std::string*>(context);
  if (file->empty()) return 0;
  CopyStringLimited(run->file, W(*file).c_str(), FILEDLG_NAME_CHARS);
  return 1;
}

struct TextExport : ::testing::Test {
  std::string dir, file;
  // FakeWriters replaces only the write pointers, and TearDown copies these saved entries back so
  // later tests get the real writers.
  TextTableWriter saved[TEXT_TABLE_WRITERS];
  void SetUp() override {
    // Exit before init so each test starts from fresh stream and grid state, whatever an earlier
    // test left.
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    dir = std::string(QUIL_TEST_BINARY_DIR) + "/text_export_out/";
    // The output folder is emptied each time, so Read finds only files written by this test.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Text tables are written into dir, which is where Read looks for them.
    SetKindFolder(FILE_KIND_TEXT, W(dir).c_str());
    MsgSeamReset();
    DialogSeamReset();
    FileDialogSeamSetUser(ChooseFile, &file);
    for (int i = 0; i < TEXT_TABLE_WRITERS; i++) saved[i] = TextTableWriters[i];
    gCalls.clear();
    gFailAt = -1;
  }
  void TearDown() override {
    for (int i = 0; i < TEXT_TABLE_WRITERS; i++) TextTableWriters[i] = saved[i];
    FileDialogSeamSetUser(nullptr, nullptr);
    DialogSeamReset();
    ClearFileFaults();
    // The options and separator are global; they go back to the defaults the other tests expect.
    SetTextExportOptions(TEXT_EXPORT_DEFAULT);
    SetTextExportSeparator(u' ');
  }
  void FakeWriters() {
    // Ten entries, one per writer and matching the ten bits checked in the order test.
    int (*fakes[TEXT_TABLE_WRITERS])(char16_t, int) = {Fake<0>, Fake<1>, Fake<2>, Fake<3>, Fake<4>,
                                                       Fake<5>, Fake<6>, Fake<7>, Fake<8>, Fake<9>};
    for (int i = 0; i < TEXT_TABLE_WRITERS; i++) TextTableWriters[i].write = fakes[i];
  }
  // Returns the file's raw bytes, or an empty string when the file cannot be opened.
  std::string Read(const std::string& name) {
    std::ifstream f(dir + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // For each message box shown, takes the title text after the last occurrence of language text
  // 8040 and joins these numbers with spaces, e.g. "201 204"; a title without that text is taken
  // whole.
  std::string Messages() {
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

TEST_F(TextExport, WriterOrderDetailsAndTheFirstFailure) {
  // The bits are not in writer order: writer 5 has 0x100 while writers 6 to 8 have 0x20 to 0x80.
  const uint32_t bits[TEXT_TABLE_WRITERS] = {0x1,   0x2,  0x4,  0x8,  0x10,
                                             0x100, 0x20, 0x40, 0x80, 0x200};
  for (int i = 0; i < TEXT_TABLE_WRITERS; i++) EXPECT_EQ(TextTableWriters[i].bit, bits[i]) << i;
  FakeWriters();
  SetTextExportSeparator(u';');
  // 0x7FF differs from 0x3FF only in 0x400, which turns the detail argument from 0 to 1. 0x224
  // holds 0x4, 0x20 and 0x200, so only writers 2, 6 and 9 run. A writer returning nonzero ends the
  // run, and its code is the result.
  const struct {
    uint32_t options;
    int failAt, code, result;
    const char* calls;
  } cases[] = {
      {0x7FF, -1, 0, 0, "0:;1 1:;1 2:;1 3:;1 4:;1 5:;1 6:;1 7:;1 8:;1 9:;1"},
      {0x3FF, -1, 0, 0, "0:;0 1:;0 2:;0 3:;0 4:;0 5:;0 6:;0 7:;0 8:;0 9:;0"},
      {0x224, -1, 0, 0, "2:;0 6:;0 9:;0"},
      {0x7FF, 3, 1, 1, "0:;1 1:;1 2:;1 3:;1"},
      {0x3FF, 5, 2, 2, "0:;0 1:;0 2:;0 3:;0 4:;0 5:;0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls);
    gCalls.clear();
    gFailAt = c.failAt;
    gFailCode = c.code;
    SetTextExportOptions(c.options);
    EXPECT_EQ(WriteTextTable(u"order.dat"), c.result);
    EXPECT_EQ(gCalls, c.calls);
  }
}

TEST_F(TextExport, EachEncodingsFirstBytes) {
  // Only the overview writer runs, so the file holds exactly one "x" after any byte-order mark: FF
  // FE then "x" as a two-byte unit, or a bare "x" in narrow form.
  FakeWriters();
  const struct {
    uint32_t encoding;
    std::string first;
  } cases[] = {{TEXT_EXPORT_UTF16, std::string("\xFF\xFEx\0", 4)},
               {TEXT_EXPORT_NARROW, "x"},
               {0, std::string("\xFF\xFEx\0", 4)}};  // the program's own form (wide mode here)
  for (const auto& c : cases) {
    SetTextExportOptions(TEXT_EXPORT_OVERVIEW | c.encoding);
    ASSERT_EQ(WriteTextTable(u"enc.dat"), 0);
    EXPECT_EQ(Read("enc.dat"), c.first) << c.encoding;
  }
}

TEST_F(TextExport, OverviewOfANetworkAndOfAnEmptyGrid) {
  if (!LoadTestLanguage()) GTEST_SKIP() << "no language file in the data folder";
  SetTextExportOptions(TEXT_EXPORT_OVERVIEW | TEXT_EXPORT_NARROW);
  const uint32_t savedScale = DocState.scale;
  // At scale 64 the empty grid's distances are all 0.000 km.
  DocState.scale = 64;
  ASSERT_EQ(WriteTextTable(u"empty.dat"), 0);
  std::string t = Read("empty.dat");
  EXPECT_NE(t.find("X from 0 to 0: width 0 cells, 0.000 km at this scale\r\n"), std::string::npos)
      << t;
  EXPECT_NE(t.find("Y from 0 to 0: height 0 cells, 0.000 km at this scale\r\n"), std::string::npos);
  EXPECT_NE(t.find("Levels from 0 to 0: 0 levels\r\n"), std::string::npos);
  // Row 5, columns 10 to 109, gives width 100; the cell at (40, 20) on level -2 widens Y to 5 to
  // 20 (16 cells) and the levels to -2 to 0 (3 levels).
  for (int x = 10; x < 110; x++) SetCell(x, 5, 0, 0x0001);
  SetCell(40, 20, -2, 0x0001);
  // Recomputes the used area from the cells just set, so the overview sees the new extent.
  UpdateUsedArea(0, 0, 0, 0);
  // 3067 minutes, printed as day 2 at 3:07.
  DocState.minuteCount = 2 * 1440 + 3 * 60 + 7;
  ASSERT_EQ(WriteTextTable(u"net.dat"), 0);
  t = Read("net.dat");
  const uint32_t scale = DocState.scale;
  char km[32];
  // Integer part and thousandths of 100 cells: at scale 64, 100/64 = 1 and 100000/64 = 1562, and
  // 1562 % 1000 = 562, giving "1.562".
  snprintf(km, sizeof km, "%u.%03u", 100 / scale, 100 * 1000 / scale % 1000);
  EXPECT_NE(t.find("X from 10 to 109: width 100 cells, " + std::string(km)), std::string::npos)
      << t;
  EXPECT_NE(t.find("Y from 5 to 20: height 16 cells"), std::string::npos);
  EXPECT_NE(t.find("Levels from -2 to 0: 3 levels"), std::string::npos);
  EXPECT_NE(t.find("2 3:07\r\n"), std::string::npos);
  EXPECT_NE(t.find(std::string(60, '-')), std::string::npos);
  // Clock and scale are global document state and are put back.
  DocState.minuteCount = 0;
  DocState.scale = savedScale;
}

// The owners' real writers over a generated network with a record of every kind: each table's
// heading once and in the writers' order, each record under its own heading; the info texts of
// the depot slot and the TP element only with the detail flag.
TEST_F(TextExport, EveryOwnersTableInItsPlace) {
  if (!LoadTestLanguage()) GTEST_SKIP() << "no language file in the data folder";
  SetKindFolder(FILE_KIND_NETWORK, W(std::string(QUIL_TEST_DATA_DIR) + "/netfixtures/").c_str());
  // (warnings: the train's vehicles are not in this test's vehicle sets; the train stays)
  const int loaded = LoadNetworkFile(u"owners.nt3");
  // Warnings are accepted as well as a clean load.
  ASSERT_TRUE(loaded == NETLOAD_OK || loaded == NETLOAD_WARNINGS) << loaded;
  SetTextExportSeparator(u';');
  const struct {
    const char* heading;
    const char* record;  // a line of the table's record, after the heading
  } tables[] = {
      {"Text table of the network owners.nt3\r\n", "Levels from 0 to 0: 1 levels\r\n"},
      {"Lines: 3\r\n", "Bus42;"},
      {"DEPOTS\r\n", "NH;"},
      {"Trains: 1\r\n", "S1;"},
      {"TP ELEMENTS\r\n", "TP element Halt Nord\r\n"},
      {"DWX ELEMENTS: 1\r\n", "Dwx element East yard\r\n"},
      {"Switch controls: 2 records\r\n", "Switch 2"},
      {"ROUTE POINTS: 1\r\n", "Route point    16,   12,+0\r\n"},
      {"Signal installations: 3", "Timed"},
      {"Signal elements: 3", "V1"},
  };
  // The same network is written twice: without and with the detail flag.
  for (uint32_t details : {0u, TEXT_EXPORT_DETAILS}) {
    SCOPED_TRACE(details);
    SetTextExportOptions(TEXT_EXPORT_KINDS | details | TEXT_EXPORT_NARROW);
    ASSERT_EQ(WriteTextTable(u"owners.dat"), 0);
    const std::string t = Read("owners.dat");
    size_t previous = 0;
    // Each heading must occur once, not before the previous heading, and have its record line
    // before the next heading.
    for (size_t i = 0; i < std::size(tables); i++) {
      SCOPED_TRACE(tables[i].heading);
      const size_t at = t.find(tables[i].heading);
      ASSERT_NE(at, std::string::npos) << t;
      EXPECT_EQ(t.find(tables[i].heading, at + 1), std::string::npos);
      EXPECT_GE(at, previous);
      const size_t next =
          i + 1 < std::size(tables) ? t.find(tables[i + 1].heading) : std::string::npos;
      const size_t record = t.find(tables[i].record, at);
      EXPECT_TRUE(record != std::string::npos && record < next) << t.substr(at, next - at);
      previous = at;
    }
    const size_t depots = t.find("DEPOTS"), trains = t.find("Trains: 1");
    const size_t tp = t.find("TP ELEMENTS"), dwx = t.find("DWX ELEMENTS");
    const size_t gate = t.find("Depot gate"), note = t.find("Halt note");
    // The depot slot's "Depot gate" and the TP element's "Halt note" must lie between their own
    // heading and the next, and must be absent without the detail flag.
    if (details) {
      EXPECT_TRUE(gate > depots && gate < trains) << t;
      EXPECT_TRUE(note > tp && note < dwx) << t;
    } else {
      EXPECT_EQ(gate, std::string::npos);
      EXPECT_EQ(note, std::string::npos);
    }
  }
  // Loading empty.nt3 leaves the global network empty again after this test.
  SetKindFolder(FILE_KIND_NETWORK, W(std::string(QUIL_TEST_DATA_DIR) + "/netfixtures/").c_str());
  EXPECT_EQ(LoadNetworkFile(u"empty.nt3"), 0);
}

// A scripted dialog user. On the first showing it reads the separator, clicks, types and presses
// `press`; every later showing presses `secondPress`.
struct OptionsUser {
  int runs = 0;
  std::vector<uint32_t> clicks;
  const char16_t* separator = nullptr;
  uint32_t press = DLGID_OK;
  uint32_t secondPress = DLGID_CANCEL;
  std::u16string shownSeparator;
};

void UseOptions(WrapWindow dlg, uint32_t templateId, void* context) {
  OptionsUser* u = static_cast<OptionsUser*>(context);
  EXPECT_EQ(templateId, TEXT_OPTIONS_TEMPLATE);
  // Post-increment: the first showing sees 0 and takes the scripted path.
  if (u->runs++) {
    DialogSeamPress(dlg, u->secondPress);
    return;
  }
  u->shownSeparator = DialogSeamText(dlg, TEXT_OPTIONS_SEPARATOR);
  for (uint32_t id : u->clicks) DialogSeamClick(dlg, id);
  if (u->separator) DialogSeamType(dlg, TEXT_OPTIONS_SEPARATOR, u->separator);
  DialogSeamPress(dlg, u->press);
}

TEST_F(TextExport, OptionsDialog) {
  // Separator 10 is kept as 32; the encoding and the kinds are stored.
  SetTextExportOptions(0x7FF);
  SetTextExportSeparator(u';');
  OptionsUser u;
  u.separator = u"10";
  u.clicks = {TEXT_OPTIONS_FIRST_CHECK + 0, TEXT_OPTIONS_FIRST_CHECK + 10,
              TEXT_OPTIONS_FIRST_RADIO + 2};
  DialogSeamSetUser(UseOptions, &u);
  TextExportOptionsDialog(nullptr);
  EXPECT_EQ(u.runs, 1);
  // The separator is shown as its character code: ';' is 59.
  EXPECT_EQ(u.shownSeparator, u"59");
  // Unticking check 0 clears 0x1 and check 10 clears 0x400, so 0x7FF becomes 0x3FE; radio 2
  // selects the narrow encoding.
  EXPECT_EQ(GetTextExportOptions(), 0x3FEu | TEXT_EXPORT_NARROW);
  EXPECT_EQ(GetTextExportSeparator(), u' ');
  // No kind ticked: error 251, the dialog again; Cancel there keeps the options.
  MsgSeamReset();
  DialogSeamReset();
  OptionsUser none;
  // Checks 1 to 9 clear the remaining kinds 0x2 to 0x200, so none is ticked when OK is pressed.
  for (uint32_t i = 1; i < 10; i++) none.clicks.push_back(TEXT_OPTIONS_FIRST_CHECK + i);
  DialogSeamSetUser(UseOptions, &none);
  TextExportOptionsDialog(nullptr);
  EXPECT_EQ(none.runs, 2);
  EXPECT_EQ(Messages(), "251");
  EXPECT_EQ(GetTextExportOptions(), 0x3FEu | TEXT_EXPORT_NARROW);
}

TEST_F(TextExport, CommandResultsAndTheOldFile) {
  FakeWriters();
  SetTextExportOptions(0x3FF);
  file = dir + "table.dat";
  std::ofstream(dir + "table.dat", std::ios::binary) << "old";
  // No to question 201 ends the command before anything is written.
  MsgSeamPushAnswer(MSG_RESULT_NO);
  ExportTextTableCommand();
  EXPECT_EQ(Messages(), "201");
  EXPECT_EQ(Read("table.dat"), "old");
  const struct {
    int failAt, code;
    FileFaultKind fault;
    int nth;
    const char* message;
  } cases[] = {
      {3, 1, FILE_FAULT_KINDS, 0, "201 204"},        {3, 2, FILE_FAULT_KINDS, 0, "201 205"},
      {-1, 0, FILE_FAULT_OPEN, 2, "201 202"},        {-1, 0, FILE_FAULT_CLOSE, 1, "201 208"},
      {-1, 0, FILE_FAULT_SHORT_WRITE, 1, "201 209"}, {-1, 0, FILE_FAULT_REPLACE, 1, "201 202"},
      {-1, 0, FILE_FAULT_FLUSH, 1, "201 208"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    MsgSeamReset();
    MsgSeamPushAnswer(MSG_RESULT_YES);
    gFailAt = c.failAt;
    gFailCode = c.code;
    // FILE_FAULT_KINDS marks the rows that fail through a writer rather than a file fault.
    if (c.fault != FILE_FAULT_KINDS) SetFileFault(c.fault, c.nth);
    ExportTextTableCommand();
    ClearFileFaults();
    EXPECT_EQ(Messages(), c.message);
    EXPECT_EQ(Read("table.dat"), "old");
    // Read gives an empty string for a missing file, so an empty temporary file would pass as
    // well.
    EXPECT_TRUE(Read("table.dat.~tmp").empty());
  }
  MsgSeamReset();
  MsgSeamPushAnswer(MSG_RESULT_YES);
  gFailAt = -1;
  // Records the file calls of one successful export, whose order the check below inspects.
  StartRecordingFileCalls();
  ExportTextTableCommand();
  StopRecordingFileCalls();
  EXPECT_EQ(Messages(), "201");
  EXPECT_NE(Read("table.dat"), "old");
  // The complete table reaches the disk before it is closed and takes the name.
  std::string faults;
  // Exactly one move is expected: the temporary file onto table.dat, with no fault reported.
  EXPECT_EQ(FilesMovedIntoPlace(RecordedFileCalls(), &faults),
            std::vector<std::string>({"table.dat.~tmp>table.dat"}));
  EXPECT_EQ(faults, "");
}

// A read-only table file is never replaced: Yes to question 201, then message 202, and the file
// stays as it was, read-only, with nothing temporary beside it.
TEST_F(TextExport, AReadOnlyFileStaysAsItIs) {
  FakeWriters();
  SetTextExportOptions(0x3FF);
  file = dir + "table.dat";
  std::ofstream(dir + "table.dat", std::ios::binary) << "old";
  // Clearing every write bit makes the existing table read-only before the export is tried.
  fs::permissions(dir + "table.dat",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  MsgSeamPushAnswer(MSG_RESULT_YES);
  ExportTextTableCommand();
  EXPECT_EQ(Messages(), "201 202");
  EXPECT_EQ(Read("table.dat"), "old");
  EXPECT_EQ(fs::status(dir + "table.dat").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(fs::exists(dir + "table.dat.~tmp"));
  // Gives the owner write permission back once the checks are done.
  fs::permissions(dir + "table.dat", fs::perms::owner_write, fs::perm_options::add);
}
}  // namespace
