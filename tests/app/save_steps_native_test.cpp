// What a save leaves in the network folder at every step (native build: the file layer's watcher
// looks at the folder before each file call, as a program killed there would leave it, and its
// armed faults fail each call in turn), a read-only network file under every save, and autosave
// with a save that takes longer than the interval.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "app/filedialog.h"
#include "app/infobox.h"
#include "app/netcmd.h"
#include "app/tick.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform_file_fault.h"
#include "core/stream.h"
#include "core/file_calls_test_util.h"
#include "dialog_test_util.h"
#include "file_test_util.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_options.h"

namespace fs = std::filesystem;

namespace {

const char* const kMissing = "<missing>";

// A file's contents, or kMissing where the name holds no file.
std::string ReadOrMissing(const std::string& path) {
  if (!fs::exists(path)) return kMissing;
  return ReadAll(path);
}

// The folder as the watcher saw it: the network file's contents, and every backup's.
struct Looks {
  std::string dir;
  std::vector<std::string> network;                      // one per look
  std::map<std::string, std::set<std::string>> backups;  // every content seen per name
  int looks = 0;
};
Looks* gLooks = nullptr;

void Look(FileFaultKind) {
  Looks& l = *gLooks;
  l.looks++;
  l.network.push_back(ReadOrMissing(l.dir + "net.nt3"));
  for (const char* b : {"net.000.nt2", "net.001.nt2", "net.002.nt2", "net.003.nt2"})
    l.backups[b].insert(ReadOrMissing(l.dir + b));
}

std::string TempFiles(const std::string& dir) {
  std::string out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    if (n.find('~') != std::string::npos) out += n + " ";
  }
  return out;
}

class SaveSteps : public ::testing::Test {
 protected:
  std::string dir;
  FileChoice files;
  std::string previous, next;  // the network file before and after the save

  void SetUp() override {
    LoadTestLanguage();
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    while (GetInfoBoxLevel() >= 0) CloseInfoBox();
    ResetDocumentState();
    SetBackupCount(BACKUP_COUNT_DEFAULT);
    SetAutosaveOptions(AUTOSAVE_BITS_DEFAULT, 0);
    dir = std::string(QUIL_TEST_BINARY_DIR) + "/save_steps_out/" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    Fresh();
    SetKindFolder(FILE_KIND_NETWORK, W(dir).c_str());
    MsgSeamReset();
    FileDialogSeamSetUser(ChooseFile, &files);
    ClearFileFaults();
  }
  void TearDown() override {
    SetFileCallWatcher(nullptr);
    ClearFileFaults();
    FileDialogSeamSetUser(nullptr, nullptr);
    while (GetInfoBoxLevel() >= 0) CloseInfoBox();
    for (const auto& e : fs::recursive_directory_iterator(dir))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
  }
  std::string P(const std::string& name) { return dir + name; }
  void Fresh() {
    if (fs::exists(dir))
      for (const auto& e : fs::recursive_directory_iterator(dir))
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // net.nt3 saved once with a few cells, the backups b0..b2 beside it and the network changed
  // since: previous is the file on disk, next the file the save should write.
  void Prepare(int backups) {
    Fresh();
    ResetDocumentState();
    SetNetworkName(u"net.nt3");
    for (int x = 0; x < 40; x++) SetCell(100 + x, 100, 0, 0x0201);
    SetBackupCount(0);
    ASSERT_EQ(SaveNetworkWithBackups(), 0);
    previous = ReadOrMissing(P("net.nt3"));
    SetCell(110, 100, 0, 0x0203);
    ASSERT_EQ(SaveNetworkWithBackups(), 0);  // the file the save below writes again
    next = ReadOrMissing(P("net.nt3"));
    ASSERT_NE(next, previous);
    WriteAll(P("net.nt3"), previous);
    for (int k = 0; k < 3; k++) WriteAll(P("net.00" + std::to_string(k) + ".nt2"), Backup(k));
    SetBackupCount(backups);
    SetNetModified();
    MsgSeamReset();
  }
  static std::string Backup(int k) { return "b" + std::to_string(k); }
};

// At every file call of a save with backups, the network's name holds the old file or the new
// one, whole, and every backup name holds nothing or a whole file; at the end the backups are
// rotated by the count and nothing temporary is left.
TEST_F(SaveSteps, EveryInstantOfASaveKeepsAWholeFileUnderTheName) {
  for (int count : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << "backups " << count);
    Prepare(count);
    Looks looks;
    looks.dir = dir;
    gLooks = &looks;
    SetFileCallWatcher(Look);
    EXPECT_EQ(SaveNetworkWithBackups(), 0);
    SetFileCallWatcher(nullptr);
    EXPECT_GE(looks.looks, 5);
    const std::set<std::string> whole = {previous, next};
    for (size_t i = 0; i < looks.network.size(); i++)
      ASSERT_TRUE(whole.count(looks.network[i]))
          << "look " << i << ": " << looks.network[i].size() << " bytes";
    const std::set<std::string> backupsSeen = {kMissing, previous, Backup(0), Backup(1), Backup(2)};
    for (const auto& [name, seen] : looks.backups)
      for (const std::string& s : seen)
        EXPECT_TRUE(backupsSeen.count(s)) << name << ": " << s.size() << " bytes";
    EXPECT_EQ(ReadOrMissing(P("net.nt3")), next);
    const std::vector<std::string> expected[] = {
        {Backup(0), Backup(1), Backup(2)},
        {previous, Backup(1), Backup(2)},
        {previous, Backup(0), Backup(1)},
    };
    const std::vector<std::string>& want = expected[count == 0 ? 0 : count == 1 ? 1 : 2];
    for (int k = 0; k < 3; k++)
      EXPECT_EQ(ReadOrMissing(P("net.00" + std::to_string(k) + ".nt2")), want[k]);
    EXPECT_EQ(TempFiles(dir), "");
    EXPECT_EQ(MsgSeamCallCount(), 0);
  }
}

// Each file call of a save fails in turn (every kind of fault at every call it can hit): the
// network's name holds the old or the new file whole. A save that fails keeps the old file and
// every backup byte for byte, says so once (question 232, answered No, when the old file could
// not be copied to the first backup) and leaves nothing temporary. A save that succeeds has
// rotated the backups; only a refused delete or a failed rename of the rotation itself, which
// come after the new file holds the name, may keep them where they were (never losing one but
// the oldest). A failed close or flush loses part of the file (as the file layer's faults do),
// so a save that ignored one would be seen here.
TEST_F(SaveSteps, AFaultAtAnyStepKeepsAWholeFile) {
  const FileFaultKind kinds[] = {FILE_FAULT_OPEN,    FILE_FAULT_WRITE, FILE_FAULT_SHORT_WRITE,
                                 FILE_FAULT_CLOSE,   FILE_FAULT_FLUSH, FILE_FAULT_RENAME,
                                 FILE_FAULT_REPLACE, FILE_FAULT_REMOVE};
  const std::set<int> saveMessages = {232, 242, 244, 245, 247, 248, 249};
  const std::vector<std::string> before = {Backup(0), Backup(1), Backup(2), kMissing};
  int walked = 0, failed = 0;
  for (int count : {0, 3}) {
    for (FileFaultKind kind : kinds) {
      for (int nth = 1;; nth++) {
        SCOPED_TRACE(testing::Message()
                     << "backups " << count << ", fault " << kind << " at " << nth);
        Prepare(count);
        const std::vector<std::string> rotated =
            count ? std::vector<std::string>{previous, Backup(0), Backup(1), kMissing} : before;
        MsgSeamPushAnswer(MSG_RESULT_NO);
        SetFileFault(kind, nth);
        const int r = SaveNetworkWithBackups();
        const bool fired = FileFaultCalls(kind) >= nth;
        ClearFileFaults();
        if (!fired) {
          EXPECT_EQ(r, 0);
          break;
        }
        walked++;
        const std::string now = ReadOrMissing(P("net.nt3"));
        const std::vector<int> shown = ShownMessages();
        std::vector<std::string> backups;
        for (int k = 0; k < 4; k++)
          backups.push_back(ReadOrMissing(P("net.00" + std::to_string(k) + ".nt2")));
        if (r == 0) {
          EXPECT_EQ(now, next);
          EXPECT_FALSE(IsNetModified());
          EXPECT_LE(shown.size(), 1u);
          for (int m : shown) EXPECT_EQ(m, 231) << "only a refused delete is reported";
          if (kind == FILE_FAULT_REMOVE || kind == FILE_FAULT_RENAME) {
            const std::set<std::string> whole = {kMissing, previous, Backup(0), Backup(1),
                                                 Backup(2)};
            for (const std::string& b : backups)
              EXPECT_TRUE(whole.count(b)) << b.size() << " bytes";
            if (count)
              for (int k : {0, 1})
                EXPECT_NE(std::find(backups.begin(), backups.end(), Backup(k)), backups.end())
                    << Backup(k) << " is lost";
          } else {
            EXPECT_EQ(backups, rotated);
          }
        } else {
          failed++;
          EXPECT_EQ(now, previous);
          EXPECT_TRUE(IsNetModified());
          ASSERT_EQ(shown.size(), 1u) << "the failure is told once, and only the failure";
          EXPECT_TRUE(saveMessages.count(shown[0])) << shown[0];
          EXPECT_EQ(backups, before) << "a failed save keeps every backup as it was";
        }
        EXPECT_EQ(TempFiles(dir), "");
        EXPECT_EQ(GetInfoBoxLevel(), -1);
      }
    }
  }
  EXPECT_GE(walked, 23);
  EXPECT_GE(failed, 18);
}

// Every file a save writes under a temporary name (the new network file, and with backups the
// old file's copy for the first backup) is flushed to the disk after its last write, before it
// is closed and before it is moved onto its name: save, save as and autosave.
TEST_F(SaveSteps, EveryFileIsFlushedBeforeItTakesItsName) {
  const struct {
    const char* what;
    int backups;
    int kind;  // 0 save, 1 save as, 2 autosave
    std::vector<std::string> moved;
  } cases[] = {
      {"save with backups", 3, 0, {"net.nt3.~tmp>net.nt3", "net.000.nt2.~tmp>net.000.nt2"}},
      {"save without backups", 0, 0, {"net.nt3.~tmp>net.nt3"}},
      {"save as", 3, 1, {"other.nt3.~tmp>other.nt3"}},
      {"autosave with backups", 3, 2, {"net.nt3.~tmp>net.nt3", "net.000.nt2.~tmp>net.000.nt2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.backups);
    StartRecordingFileCalls();
    int r;
    if (c.kind == 0) {
      r = SaveNetworkWithBackups();
    } else if (c.kind == 1) {
      files.choice = W(P("other.nt3"));
      r = SaveNetworkAsCommand();
    } else {
      SetAutosaveOptions(AUTOSAVE_ONLY_MODIFIED, 60);
      r = AutosaveStep();
      SetAutosaveOptions(AUTOSAVE_ONLY_MODIFIED, 0);
    }
    StopRecordingFileCalls();
    EXPECT_EQ(r, 0);
    EXPECT_EQ(MsgSeamCallCount(), 0);
    std::string faults;
    EXPECT_EQ(FilesMovedIntoPlace(RecordedFileCalls(), &faults), c.moved);
    EXPECT_EQ(faults, "");
  }
}

// A read-only network file is never replaced: save (after question 232 with backups), save as
// onto it and autosave all leave it as it was, read-only, and show message 242.
TEST_F(SaveSteps, AReadOnlyNetworkFileStaysAsItIs) {
  const struct {
    const char* what;
    int backups;
    int kind;  // 0 save, 1 save as, 2 autosave
    std::vector<int> messages;
  } cases[] = {
      {"save without backups", 0, 0, {242}},
      {"save with backups, Yes to 232", 3, 0, {232, 242}},
      {"save as onto it, Yes to 253", 3, 1, {253, 242}},
      {"autosave without backups", 0, 2, {242}},
      {"autosave with backups", 3, 2, {242}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.backups);
    fs::permissions(P("net.nt3"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    int r;
    if (c.kind == 0) {
      MsgSeamPushAnswer(MSG_RESULT_YES);
      r = SaveNetworkWithBackups();
    } else if (c.kind == 1) {
      files.choice = W(P("net.nt3"));
      MsgSeamPushAnswer(MSG_RESULT_YES);
      r = SaveNetworkAsCommand();
      EXPECT_TRUE(IsNetworkUnnamed());
    } else {
      SetAutosaveOptions(AUTOSAVE_ONLY_MODIFIED, 60);
      r = AutosaveStep();
      EXPECT_EQ(r, 2);
      SetAutosaveOptions(AUTOSAVE_ONLY_MODIFIED, 0);
    }
    EXPECT_NE(r, 0);
    EXPECT_EQ(ShownMessages(), c.messages);
    EXPECT_EQ(ReadOrMissing(P("net.nt3")), previous);
    EXPECT_EQ(fs::status(P("net.nt3")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(IsNetModified());
    for (int k = 0; k < 3; k++)
      EXPECT_EQ(ReadOrMissing(P("net.00" + std::to_string(k) + ".nt2")), Backup(k));
    EXPECT_EQ(TempFiles(dir), "");
    EXPECT_EQ(GetInfoBoxLevel(), -1);
  }
}

// ---- autosave with a slow save ------------------------------------------------------------------------

// The one-second thread lowers the countdown while the save writes: here every file call of the
// save takes "a second", so each save lasts far longer than the interval of one second.
void SecondPasses(FileFaultKind) { LowerAutosaveCountdown(0); }
int gSaves = 0;
void CountedAutosave() {
  gSaves++;
  AutosaveStep();
}

// However long a save takes, the countdown starts again when it has ended: idle steps without a
// second passing save no more, and the simulation gets the whole interval between two autosaves.
TEST_F(SaveSteps, ASaveSlowerThanTheIntervalLeavesTheSimulationItsInterval) {
  Prepare(3);
  ASSERT_EQ(SetAutosaveOptions(0, 1), 0);  // every interval, modified or not; real seconds
  AutosaveCountdown = 0;
  gSaves = 0;
  IdleHooks hooks = {};
  hooks.autosaveStep = CountedAutosave;
  SetFileCallWatcher(SecondPasses);
  for (int step = 0; step < 10; step++) RunIdleStepWith(&TimerCount, &hooks, 0);
  SetFileCallWatcher(nullptr);
  EXPECT_EQ(gSaves, 1);
  EXPECT_EQ(AutosaveCountdown, 1);
  EXPECT_EQ(ReadOrMissing(P("net.nt3")), next);
  // One real second later the next autosave comes, once.
  LowerAutosaveCountdown(0);
  for (int step = 0; step < 3; step++) RunIdleStepWith(&TimerCount, &hooks, 0);
  EXPECT_EQ(gSaves, 2);
  EXPECT_EQ(AutosaveCountdown, 1);
  EXPECT_EQ(ReadOrMissing(P("net.001.nt2")), previous);
  SetAutosaveOptions(AUTOSAVE_BITS_DEFAULT, 0);
}

}  // namespace
