// What a save leaves in the network folder at every step (native build: the file layer's watcher
// looks at the folder before each file call, as a program killed there would leave it, and its
// armed faults fail each call in turn), the save after one stopped at any of them, backups at the
// path limit, a read-only network file under every save, and autosave with a save that takes
// longer than the interval.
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

// The folder as the watcher saw it: the network file's contents, and every backup's.
struct Looks {
  std::string dir;
  std::vector<std::string> network;                      // one per look
  std::map<std::string, std::set<std::string>> backups;  // every content seen per name
  std::vector<std::set<std::string>> kept;  // per look: the contents under the file's own names
  int looks = 0;
};
Looks* gLooks = nullptr;

void Look(FileFaultKind) {
  Looks& l = *gLooks;
  l.looks++;
  l.network.push_back(ReadOrMissing(l.dir + "net.nt3"));
  l.kept.push_back({l.network.back()});
  for (const char* b : {"net.000.nt2", "net.001.nt2", "net.002.nt2", "net.003.nt2"})
    l.kept.back().insert(ReadOrMissing(l.dir + b));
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
  // Saves by hand (autosave 0) or as autosave does (the autosave step, with autosave on for that
  // step only): the save's result.
  static int Save(int autosave) {
    if (!autosave) return SaveNetworkWithBackups();
    SetAutosaveOptions(AUTOSAVE_ONLY_MODIFIED, 60);
    int r = AutosaveStep();
    SetAutosaveOptions(AUTOSAVE_ONLY_MODIFIED, 0);
    return r;
  }
  // Saves by hand with the watcher called before each file call of the save: the save's result.
  static int SaveWatched(FileCallWatcher watcher) {
    SetFileCallWatcher(watcher);
    int r = SaveNetworkWithBackups();
    SetFileCallWatcher(nullptr);
    return r;
  }
};

// At every file call of a save with backups, the network's name holds the old file or the new
// one, whole, and every backup name holds nothing or a whole file; the old file and every backup
// but the oldest are under the network's or a backup's name (a save killed there loses none of
// them, and the next save keeps them: ASaveAfterOneStoppedAnywhereKeepsEveryVersionOnce); at the
// end the backups are rotated by the count and nothing temporary is left.
TEST_F(SaveSteps, EveryInstantOfASaveKeepsAWholeFileUnderTheName) {
  for (int count : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << "backups " << count);
    Prepare(count);
    Looks looks;
    looks.dir = dir;
    gLooks = &looks;
    EXPECT_EQ(SaveWatched(Look), 0);
    EXPECT_GE(looks.looks, 5);
    const std::set<std::string> whole = {previous, next};
    for (size_t i = 0; i < looks.network.size(); i++)
      ASSERT_TRUE(whole.count(looks.network[i]))
          << "look " << i << ": " << looks.network[i].size() << " bytes";
    const std::set<std::string> backupsSeen = {kMissingFile, previous, Backup(0), Backup(1),
                                               Backup(2)};
    for (const auto& [name, seen] : looks.backups)
      for (const std::string& s : seen)
        EXPECT_TRUE(backupsSeen.count(s)) << name << ": " << s.size() << " bytes";
    for (size_t i = 0; i < looks.kept.size() && count; i++) {
      EXPECT_TRUE(looks.kept[i].count(previous)) << "look " << i << ": the old file is not kept";
      for (int k = 0; k < count - 1; k++)
        EXPECT_TRUE(looks.kept[i].count(Backup(k))) << "look " << i << ": " << Backup(k);
    }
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

// Every file of the folder by content (how many names hold it).
std::map<std::string, int> Versions(const std::string& dir) {
  std::map<std::string, int> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out[ReadAll(e.path().string())]++;
  return out;
}

// Each file call of a save fails in turn (every kind of fault at every call it can hit, backups
// 0, 1 and 3, by hand and in autosave): the network's name holds the old or the new file whole,
// and no version of the network is lost but the oldest backup, and that one only by a save that
// succeeded. A save that fails keeps the old file and every backup byte for byte, says so once
// (question 232, answered No, when no backup could be made) and leaves nothing temporary. A save
// that succeeds has moved the row up by one; only a refused delete of the oldest, which comes
// after the new file holds the name, leaves that one under its waiting name (said by message 231
// in a save by hand). A failed close or flush loses part of the file (as the file layer's faults
// do), so a save that ignored one would be seen here.
TEST_F(SaveSteps, AFaultAtAnyStepKeepsAWholeFile) {
  const FileFaultKind kinds[] = {FILE_FAULT_OPEN,    FILE_FAULT_WRITE, FILE_FAULT_SHORT_WRITE,
                                 FILE_FAULT_CLOSE,   FILE_FAULT_FLUSH, FILE_FAULT_RENAME,
                                 FILE_FAULT_REPLACE, FILE_FAULT_REMOVE};
  const std::set<int> saveMessages = {232, 242, 244, 245, 247, 248, 249};
  const std::vector<std::string> before = {Backup(0), Backup(1), Backup(2), kMissingFile};
  int walked = 0, failed = 0, refusedDeletes = 0;
  for (int autosave : {0, 1}) {
    for (int count : {0, 1, 3}) {
      const std::string oldest = count ? Backup(count - 1) : "";
      const std::string waiting = count ? "net.~00.nt2 " : "";
      std::vector<std::string> rotated = before;
      if (count) {
        rotated.erase(rotated.begin() + count - 1);
        rotated.insert(rotated.begin(), previous);
      }
      for (FileFaultKind kind : kinds) {
        for (int nth = 1;; nth++) {
          SCOPED_TRACE(testing::Message() << (autosave ? "autosave" : "save") << ", backups "
                                          << count << ", fault " << kind << " at " << nth);
          Prepare(count);
          const std::map<std::string, int> had = Versions(dir);
          MsgSeamPushAnswer(MSG_RESULT_NO);
          SetFileFault(kind, nth);
          const int r = Save(autosave);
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
          const std::map<std::string, int> has = Versions(dir);
          for (const auto& [content, names] : had)
            if (r != 0 || content != oldest) {
              EXPECT_TRUE(has.count(content))
                  << "a version of " << content.size() << " bytes is lost";
            }
          if (r == 0) {
            EXPECT_EQ(now, next);
            EXPECT_FALSE(IsNetModified());
            EXPECT_EQ(backups, rotated) << "the replaced version is the first backup";
            if (kind == FILE_FAULT_REMOVE && TempFiles(dir) != "") {
              refusedDeletes++;
              EXPECT_EQ(TempFiles(dir), waiting);
              EXPECT_EQ(ReadOrMissing(P(waiting.substr(0, waiting.size() - 1))), oldest);
              EXPECT_EQ(shown, autosave ? std::vector<int>{} : std::vector<int>{231});
            } else {
              EXPECT_EQ(TempFiles(dir), "");
              EXPECT_TRUE(shown.empty());
              EXPECT_FALSE(has.count(oldest) && count) << "the oldest backup is kept";
            }
          } else {
            failed++;
            EXPECT_EQ(now, previous);
            EXPECT_TRUE(IsNetModified());
            ASSERT_EQ(shown.size(), 1u) << "the failure is told once, and only the failure";
            EXPECT_TRUE(saveMessages.count(shown[0])) << shown[0];
            EXPECT_EQ(backups, before) << "a failed save keeps every backup as it was";
            EXPECT_EQ(TempFiles(dir), "");
          }
          EXPECT_EQ(GetInfoBoxLevel(), -1);
        }
      }
    }
  }
  EXPECT_GE(walked, 70);
  EXPECT_GE(failed, 60);
  EXPECT_GE(refusedDeletes, 4);
}

// A backup that cannot move (read-only: the first, a middle one or the oldest of the row) keeps
// the row from moving up: each save, by hand or autosave, asks question 232 once. No keeps the
// network file and every backup byte for byte; Yes saves without a backup and leaves every backup
// as it was.
TEST_F(SaveSteps, AReadOnlyBackupKeepsEveryVersion) {
  for (int autosave : {0, 1}) {
    for (const char* fixed : {"net.000.nt2", "net.001.nt2", "net.002.nt2"}) {
      SCOPED_TRACE(testing::Message() << (autosave ? "autosave " : "save ") << fixed);
      Prepare(3);
      fs::permissions(P(fixed),
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      const std::vector<std::string> before = {previous, Backup(0), Backup(1), Backup(2)};
      auto files = [&] {
        std::vector<std::string> v;
        for (const char* f : {"net.nt3", "net.000.nt2", "net.001.nt2", "net.002.nt2"})
          v.push_back(ReadOrMissing(P(f)));
        return v;
      };
      for (int round = 0; round < 3; round++) {
        MsgSeamReset();
        MsgSeamPushAnswer(MSG_RESULT_NO);
        EXPECT_NE(Save(autosave), 0);
        EXPECT_EQ(ShownMessages(), std::vector<int>({232}));
        EXPECT_EQ(files(), before);
        EXPECT_EQ(TempFiles(dir), "");
        EXPECT_TRUE(IsNetModified());
      }
      MsgSeamReset();
      MsgSeamPushAnswer(MSG_RESULT_YES);
      EXPECT_EQ(Save(autosave), 0);
      EXPECT_EQ(ShownMessages(), std::vector<int>({232}));
      std::vector<std::string> after = before;
      after[0] = next;
      EXPECT_EQ(files(), after);
      EXPECT_EQ(TempFiles(dir), "");
      EXPECT_FALSE(IsNetModified());
    }
  }
}

// A save stopped by a kill after the new file took the name leaves the oldest backup under its
// waiting name; the next save moves the row up all the same (its own oldest waits under the next
// free name) and deletes both only after it succeeded.
TEST_F(SaveSteps, AnOldestBackupLeftWaitingIsDroppedByTheNextSave) {
  Prepare(3);
  WriteAll(P("net.~00.nt2"), "left");
  EXPECT_EQ(SaveNetworkWithBackups(), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(ReadOrMissing(P("net.nt3")), next);
  EXPECT_EQ(ReadOrMissing(P("net.000.nt2")), previous);
  EXPECT_EQ(ReadOrMissing(P("net.001.nt2")), Backup(0));
  EXPECT_EQ(ReadOrMissing(P("net.002.nt2")), Backup(1));
  EXPECT_EQ(TempFiles(dir), "");
}

// ---- the save after a stopped one ----------------------------------------------------------------------

// Every file of the folder with its bytes.
typedef std::map<std::string, std::string> Folder;
Folder ReadFolder(const std::string& dir) {
  Folder out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out[e.path().filename().string()] = ReadAll(e.path().string());
  return out;
}
void RestoreFolder(const std::string& dir, const Folder& files) {
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  for (const auto& [name, bytes] : files) WriteAll(dir + name, bytes);
}

struct Snapshots {
  std::string dir;
  std::vector<Folder> seen;
};
Snapshots* gSnapshots = nullptr;
void TakeSnapshot(FileFaultKind) { gSnapshots->seen.push_back(ReadFolder(gSnapshots->dir)); }

// A save with n backups is stopped before each of its file calls (the folder as the watcher saw
// it); then the network changes and one save follows, with the count n, one less or one more. It
// leaves the network file and the newest earlier versions in the row, newest first, each once, as
// many as its count allows: the network file the stopped save found or wrote, then the older
// ones in order. No waiting or temporary file is left, and nothing is asked.
TEST_F(SaveSteps, ASaveAfterOneStoppedAnywhereKeepsEveryVersionOnce) {
  int runs = 0;
  for (int n : {1, 2, 3}) {
    Prepare(n);
    for (int k = n; k < 3; k++) fs::remove(P("net.00" + std::to_string(k) + ".nt2"));
    std::vector<std::string> older;  // the versions before the save, newest first
    for (int k = 0; k < n; k++) older.push_back(Backup(k));
    Snapshots snapshots;
    snapshots.dir = dir;
    gSnapshots = &snapshots;
    ASSERT_EQ(SaveWatched(TakeSnapshot), 0);
    ASSERT_GE(snapshots.seen.size(), 5u);
    // The third version of the network, and the file it saves to.
    SetCell(120, 100, 0, 0x0204);
    SetBackupCount(0);
    SetNetModified();
    ASSERT_EQ(SaveNetworkWithBackups(), 0);
    const std::string third = ReadOrMissing(P("net.nt3"));
    ASSERT_NE(third, previous);
    ASSERT_NE(third, next);
    for (size_t i = 0; i < snapshots.seen.size(); i++) {
      const Folder& stopped = snapshots.seen[i];
      ASSERT_TRUE(stopped.count("net.nt3"));
      const std::string& had = stopped.at("net.nt3");
      ASSERT_TRUE(had == previous || had == next) << "look " << i;
      std::vector<std::string> versions = {previous};
      if (had == next) versions.insert(versions.begin(), next);
      versions.insert(versions.end(), older.begin(), older.end());
      for (int count : {n - 1, n, n + 1}) {
        SCOPED_TRACE(testing::Message() << "backups " << n << ", stopped at look " << i << " of "
                                        << snapshots.seen.size() << ", then backups " << count);
        RestoreFolder(dir, stopped);
        SetBackupCount(count);
        SetNetModified();
        MsgSeamReset();
        EXPECT_EQ(SaveNetworkWithBackups(), 0);
        EXPECT_EQ(MsgSeamCallCount(), 0);
        EXPECT_EQ(ReadOrMissing(P("net.nt3")), third);
        std::set<std::string> held = {third};
        for (int k = 0; k < count; k++) {
          const std::string backup = ReadOrMissing(P("net.00" + std::to_string(k) + ".nt2"));
          EXPECT_EQ(backup, versions.at(k)) << "backup " << k;
          EXPECT_TRUE(held.insert(backup).second) << "backup " << k << " repeats a version";
        }
        EXPECT_EQ(TempFiles(dir), "");
        runs++;
      }
    }
  }
  gSnapshots = nullptr;
  EXPECT_GE(runs, 9 * 5);
}

// Backups whose paths reach the path limit (259 and 255 characters) with a full row: the oldest
// waits under a name as long as its own, so every save moves the row up without a question.
TEST_F(SaveSteps, BackupsAtThePathLimitRotate) {
  for (int length : {259, 255}) {
    SCOPED_TRACE(testing::Message() << "backup paths of " << length << " characters");
    Fresh();
    const std::string base(length - dir.size() - 8, 'p');  // + ".000.nt2"
    ASSERT_EQ(dir.size() + base.size() + 8, (size_t)length);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ResetDocumentState();
    SetNetworkName(W(base + ".nt3").c_str());
    SetCell(100, 100, 0, 0x0201);
    SetBackupCount(0);
    ASSERT_EQ(SaveNetworkWithBackups(), 0);
    std::vector<std::string> row;  // network file and backups, newest first
    row.push_back(ReadOrMissing(P(base + ".nt3")));
    for (int k = 0; k < 3; k++) {
      WriteAll(P(base + ".00" + std::to_string(k) + ".nt2"), Backup(k));
      row.push_back(Backup(k));
    }
    SetBackupCount(3);
    for (int save = 0; save < 4; save++) {
      SCOPED_TRACE(testing::Message() << "save " << save);
      SetCell(101 + save, 100, 0, 0x0201);
      SetNetModified();
      MsgSeamReset();
      EXPECT_EQ(SaveNetworkWithBackups(), 0);
      EXPECT_EQ(ShownMessages(), std::vector<int>());
      row.insert(row.begin(), ReadOrMissing(P(base + ".nt3")));
      row.pop_back();
      for (int k = 0; k < 3; k++)
        EXPECT_EQ(ReadOrMissing(P(base + ".00" + std::to_string(k) + ".nt2")), row[k + 1]) << k;
      EXPECT_EQ(TempFiles(dir), "");
    }
  }
}

// What stopped saves left waiting (eleven waiting files, the first backup's temporary copy, or
// the waiting files of the program's earlier versions) is gone after the next save, with the
// count as it was, lowered, raised or 0; a folder of a waiting name is no file of the row: it
// stays, no message speaks of it, and the oldest backup waits under the next free name.
TEST_F(SaveSteps, WhatStoppedSavesLeftIsGoneAfterTheNextSave) {
  enum Left { WAITING, FOLDER, EARLIER };
  const struct {
    const char* what;
    int count;
    Left left;  // eleven waiting files, a folder at the first waiting name, or the waiting files
                // of the program's earlier versions
    std::vector<std::string> row;
  } cases[] = {
      {"the same count", 3, WAITING, {"previous", "b0", "b1"}},
      {"a lower count", 2, WAITING, {"previous", "b0"}},
      {"a higher count", 4, WAITING, {"previous", "b0", "b1", "b2"}},
      {"no backups", 0, WAITING, {}},
      {"a folder at a waiting name", 3, FOLDER, {"previous", "b0", "b1"}},
      {"earlier names, the same count", 3, EARLIER, {"previous", "b0", "b1"}},
      {"earlier names, a count raised by two",
       5,
       EARLIER,
       {"previous", "b0", "b1", "b2", "left 2.~ol9"}},
  };
  for (int autosave : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << (autosave ? "autosave, " : "save, ") << c.what);
      Prepare(c.count);
      if (c.left == FOLDER) {
        fs::create_directories(P("net.~00.nt2"));
      } else if (c.left == EARLIER) {
        // Ten saves killed after the oldest of three went out, one of a single backup.
        for (const char* suffix : {".~old", ".~ol1", ".~ol2", ".~ol3", ".~ol4", ".~ol5", ".~ol6",
                                   ".~ol7", ".~ol8", ".~ol9"})
          WriteAll(P(std::string("net.002.nt2") + suffix), std::string("left 2") + suffix);
        WriteAll(P("net.000.nt2.~old"), "left 0.~old");
      } else {
        for (int k = 0; k < 11; k++) {
          std::string name = "net.~00.nt2";
          name[5] = (char)('0' + k / 10);
          name[6] = (char)('0' + k % 10);
          WriteAll(P(name), "left " + std::to_string(k));
        }
        WriteAll(P("net.000.nt2.~tmp"), previous);
      }
      EXPECT_EQ(Save(autosave), 0);
      EXPECT_EQ(MsgSeamCallCount(), 0);
      EXPECT_EQ(ReadOrMissing(P("net.nt3")), next);
      for (size_t k = 0; k < c.row.size(); k++) {
        const std::string want = c.row[k] == "previous" ? previous : c.row[k];
        EXPECT_EQ(ReadOrMissing(P("net.00" + std::to_string(k) + ".nt2")), want) << k;
      }
      EXPECT_EQ(TempFiles(dir), c.left == FOLDER ? "net.~00.nt2 " : "");
      EXPECT_EQ(fs::is_directory(P("net.~00.nt2")), c.left == FOLDER);
    }
  }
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
      {"save with backups", 3, 0, {"net.000.nt2.~tmp>net.000.nt2", "net.nt3.~tmp>net.nt3"}},
      {"save without backups", 0, 0, {"net.nt3.~tmp>net.nt3"}},
      {"save as", 3, 1, {"other.nt3.~tmp>other.nt3"}},
      {"autosave with backups", 3, 2, {"net.000.nt2.~tmp>net.000.nt2", "net.nt3.~tmp>net.nt3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.backups);
    StartRecordingFileCalls();
    int r;
    if (c.kind == 1) {
      files.choice = W(P("other.nt3"));
      r = SaveNetworkAsCommand();
    } else {
      r = Save(c.kind == 2);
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
      r = Save(0);
    } else if (c.kind == 1) {
      files.choice = W(P("net.nt3"));
      MsgSeamPushAnswer(MSG_RESULT_YES);
      r = SaveNetworkAsCommand();
      EXPECT_TRUE(IsNetworkUnnamed());
    } else {
      r = Save(1);
      EXPECT_EQ(r, 2);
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
