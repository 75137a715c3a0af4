// The log file: a headless run on a loop with log points (direction masks, a switched-off point,
// a name with commas), a marked train passing a Dwx element, waits and releases of every kind,
// event-display entries and a day count past 999, written as UTF-16 and as narrow text and
// compared with tests/trains/golden/log_run.txt (the computer's date and time aside); the free
// numbered name, and every failure to create, append and close the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "app/titles.h"
#include "core/msgbox_seam.h"
#include "core/platform_file_fault.h"
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/track_geometry.h"
#include "trains/train_running.h"

using namespace headless;

namespace {
std::string LogFolder() { return testing::TempDir() + "quil_log_test/"; }

std::string LogPath(int n) {
  char name[32];
  snprintf(name, sizeof name, "quil_%02d.log", n);
  return LogFolder() + name;
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::vector<unsigned char> b;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    for (int c; (c = fgetc(f)) != EOF;) b.push_back((unsigned char)c);
    fclose(f);
  }
  return b;
}

// The file's lines as narrow text: UTF-16 (after its mark) or narrow, each line ending in CR LF.
std::vector<std::string> FileLines(const std::vector<unsigned char>& b, bool utf16) {
  std::string text;
  if (utf16) {
    for (size_t i = 2; i + 1 < b.size(); i += 2) {
      unsigned u = b[i] | b[i + 1] << 8;
      text += u < 128 ? (char)u : '?';
    }
  } else {
    text.assign(b.begin(), b.end());
  }
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  if (at != text.size()) lines.push_back("<no line end>" + text.substr(at));
  return lines;
}

struct LogFile : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    ResetNetwork();
    FreeLogPoints();
    DwxDeleteAll();
    mkdir(LogFolder().c_str(), 0700);
    for (int n = 0; n < 100; n++) {
      chmod(LogPath(n).c_str(), 0600);
      remove(LogPath(n).c_str());
    }
    std::string folder = LogFolder();
    std::u16string wide(folder.begin(), folder.end());
    ASSERT_EQ(SetKindFolder(FILE_KIND_LOG, wide.c_str()), 0);
    ASSERT_EQ(SetLogSettings(LOGSET_POINTS | LOGSET_EVENTS | LOGSET_MARKED, u',', u';'), 0);
    MsgSeamReset();
    ClearFileFaults();
  }
  void TearDown() override {
    ClearFileFaults();
    CloseLogFile();
    SetLogSettings(3, u',', u';');
    FreeLogPoints();
    DwxDeleteAll();
    ClearLineTable();
    ResetNetwork();
    SetKindFolder(FILE_KIND_LOG, u"");
    SetTitleWindowExists(TITLE_MAIN, 0);
  }
};

CellCode CodeOfClass(int wanted) {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls;
    if (NextCellClass(1, 0, code, &cls, 1) == 1 && cls == wanted) return code;
  }
  return CELL_EMPTY;
}

// The run: two trains of line "S1" on a loop, the second one marked; points on the top and bottom
// rows.
std::vector<std::string> RunAndLog(uint32_t textForm) {
  EXPECT_NE(InitLineTable(), 0);
  ClearLineTable();
  EXPECT_EQ(CreateLine(u"S1", 0, 0), 0);
  const uint32_t line = (uint32_t)FindLineByName(u"S1");
  EXPECT_EQ(SetLogSettings(LOGSET_POINTS | LOGSET_EVENTS | LOGSET_MARKED | textForm, u';', u'#'),
            0);
  EXPECT_EQ(BuildLoop(10, 10, 30, 20, 0), 0);
  CellCode dwx = CodeOfClass(ELEM_DWX);
  EXPECT_NE(dwx, CELL_EMPTY);
  EXPECT_TRUE(SetCell(18, 10, 0, dwx));
  EXPECT_EQ(DwxCreateNamed(18, 10, 0, u"Gate", 0xFF, 0), 0);
  const uint32_t east = 8;
  EXPECT_EQ(CreateLogPoint(15, 10, 0, LOGP_ENTERING | LOGP_LEAVING, u"West, gate 1", 255), 0);
  EXPECT_EQ(CreateLogPoint(22, 10, 0, LOGP_ENTERING, u"East only", east), 0);
  EXPECT_EQ(CreateLogPoint(25, 10, 0, LOGP_ENTERING, u"West only", 1), 0);
  EXPECT_EQ(CreateLogPoint(30, 15, 0, LOGP_ENTERING | LOGP_OFF, u"Off", 255), 0);
  EXPECT_EQ(CreateLogPoint(20, 20, 0, 0xF, u"Bottom", 255), 0);
  std::vector<Cell> loop = LoopCells(10, 10, 30, 20);
  TrainSpec a = TrainOnLoop(loop, 2, 2);
  a.line = line;
  a.subNumber = 7;
  EXPECT_NE(PlaceTrain(a), nullptr);
  TrainSpec b = TrainOnLoop(loop, 32, 2);
  b.line = line;
  b.subNumber = 8;
  TrainRecord* marked = PlaceTrain(b);
  EXPECT_NE(marked, nullptr);
  if (marked) marked->flags |= TRAIN_HEAD_MARK;

  EXPECT_EQ(OpenLogFile(), 0);
  AdvanceTicks(1500);
  // Waits and releases at the bottom point: every kind, a TP time for kind 6; one kind too many.
  for (int kind = 0; kind <= 7; kind++)
    EXPECT_EQ(LogTrainEvent(20, 20, 0, 20, 20, 0, -1, 0, kind, kind == 6 ? 3725 : -1, line, 0, 9,
                            TRAIN_HEAD_MARK),
              0);
  // A direction the point does not log: only the marked train's line.
  EXPECT_EQ(LogTrainEvent(22, 10, 0, 22, 10, 0, -1, 0, 0, -1, line, 0, 9, TRAIN_HEAD_MARK), 0);
  LogDisplayEvent(21, 20, 0, u"12:00", u"an entry", 0, nullptr);
  LogDisplayEvent(21, 20, 0, u"", u"of line S1", (int)line, nullptr);
  LogDisplayEvent(21, 20, 0, u"", u"of a train", 0, Trains.first);
  // A thousand days later the day count is unknown.
  DocState.minuteCount += 1000 * 1440;
  EXPECT_EQ(LogTrainEvent(20, 20, 0, 20, 20, 0, -1, 0, 1, -1, line, 0, 9, 0), 0);
  CloseLogFile();
  EXPECT_FALSE(IsLogFileOpen());
  std::vector<unsigned char> bytes = FileBytes(LogPath(0));
  bool utf16 = textForm == LOGSET_UTF16;
  if (utf16) {
    EXPECT_GE(bytes.size(), 2u);
    if (bytes.size() >= 2) {
      EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xFE) << "byte-order mark";
    }
  } else {
    EXPECT_TRUE(bytes.empty() || bytes[0] == '#') << "narrow text has no mark";
  }
  std::vector<std::string> lines = FileLines(bytes, utf16);
  // The computer's date and time are not the run's.
  for (std::string& l : lines)
    for (const char* opened : {"#Log opened on ", "#Log closed on "})
      if (l.rfind(opened, 0) == 0) l = std::string(opened) + "<date> <time> (computer clock)";
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}
}  // namespace

TEST_F(LogFile, RunLoggedAsUtf16AndNarrowText) {
  REQUIRE_LANGUAGE();
  std::vector<std::string> wide = RunAndLog(LOGSET_UTF16);
  ExpectGolden("log_run", Joined(wide));
  TearDown();
  SetUp();
  std::vector<std::string> narrow = RunAndLog(LOGSET_ANSI);
  EXPECT_EQ(Joined(narrow), Joined(wide));
}

TEST_F(LogFile, TitleNamesTheOpenFile) {
  SetTitleWindowExists(TITLE_MAIN, 1);
  // A kept log is never replaced: quil_00 exists, the next name is taken.
  if (FILE* f = fopen(LogPath(0).c_str(), "wb")) {
    fputs("kept", f);
    fclose(f);
  }
  // One that cannot be opened for reading is someone's file all the same.
  char16_t name[16];
  SetFileFault(FILE_FAULT_OPEN, 1);
  EXPECT_EQ(MakeLogFileName(name), 0);
  ClearFileFaults();
  EXPECT_EQ(std::u16string(name), u"quil_01.log");
  ASSERT_EQ(OpenLogFile(), 0);
  EXPECT_EQ(std::u16string(GetOpenLogFileName()), u"quil_01.log");
  std::u16string title = GetAppliedTitle(TITLE_MAIN, 0);
  EXPECT_NE(title.find(u"quil_01.log"), std::u16string::npos);
  EXPECT_EQ(FileBytes(LogPath(0)).size(), 4u);
  CloseLogFile();
  EXPECT_EQ(GetOpenLogFileName(), nullptr);
  title = GetAppliedTitle(TITLE_MAIN, 0);
  EXPECT_EQ(title.find(u"quil_01.log"), std::u16string::npos);
}

TEST_F(LogFile, HundredNamesInUse) {
  for (int n = 0; n < 100; n++)
    if (FILE* f = fopen(LogPath(n).c_str(), "wb")) fclose(f);
  char16_t name[16];
  EXPECT_EQ(MakeLogFileName(name), 1);
  EXPECT_EQ(OpenLogFile(), 1);
  ASSERT_NE(MsgSeamLastCall(), nullptr);
  EXPECT_EQ(MsgSeamLastCall()->helpTopic, 50000 + 680);
  EXPECT_FALSE(IsLogFileOpen());
  remove(LogPath(57).c_str());
  EXPECT_EQ(MakeLogFileName(name), 0);
  EXPECT_EQ(std::u16string(name), u"quil_57.log");
}

TEST_F(LogFile, FailuresCloseTheLogAndTheRunGoesOn) {
  ASSERT_EQ(SetLogSettings(LOGSET_POINTS | LOGSET_UTF16, u',', u';'), 0);
  // Opening: the create (the first open), the stream's own open, the flush of the mark when the
  // stream is closed (a short write), the close. Appending: the open, the text, the line end,
  // the close of the first header line.
  static const struct {
    const char* what;
    FileFaultKind kind;
    int nth, message;
  } cases[] = {
      {"create", FILE_FAULT_OPEN, 1, 681},
      {"stream open", FILE_FAULT_OPEN, 2, 681},
      {"close after create", FILE_FAULT_CLOSE, 2, 682},
      {"mark written short", FILE_FAULT_SHORT_WRITE, 1, 683},
      {"append open", FILE_FAULT_OPEN, 3, 684},
      {"text", FILE_FAULT_WRITE, 2, 685},
      {"line end", FILE_FAULT_SHORT_WRITE, 3, 686},
      {"append close", FILE_FAULT_CLOSE, 3, 687},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 0; n < 3; n++) remove(LogPath(n).c_str());
    MsgSeamReset();
    SetFileFault(c.kind, c.nth);
    EXPECT_EQ(OpenLogFile(), 1);
    ClearFileFaults();
    EXPECT_FALSE(IsLogFileOpen());
    EXPECT_EQ(MsgSeamCallCount(), 1);
    if (MsgSeamLastCall()) {
      EXPECT_EQ(MsgSeamLastCall()->helpTopic, 50000 + c.message);
    }
  }
  // A failure while the run writes its lines: the log is closed, the run goes on.
  ASSERT_EQ(BuildLoop(10, 10, 30, 20, 0), 0);
  ASSERT_EQ(CreateLogPoint(15, 10, 0, LOGP_ENTERING, u"P", 255), 0);
  TrainSpec a = TrainOnLoop(LoopCells(10, 10, 30, 20), 2, 2);
  ASSERT_NE(PlaceTrain(a), nullptr);
  for (int n = 0; n < 3; n++) remove(LogPath(n).c_str());
  ASSERT_EQ(OpenLogFile(), 0);
  MsgSeamReset();
  SetFileFault(FILE_FAULT_OPEN, 1);
  uint32_t before = DocState.minuteCount;
  AdvanceTicks(3000);
  EXPECT_FALSE(IsLogFileOpen());
  EXPECT_EQ(MsgSeamCallCount(), 1);
  EXPECT_GT(DocState.minuteCount, before);
}
