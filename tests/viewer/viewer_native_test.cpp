// The viewer (built with the viewer switch; native build: the message boxes and dialogs are
// answered by their test seams): the save, save-as and password commands refuse and change
// nothing, the save question discards, the option-file search and keys of the viewer, the
// general-options form without backup count and autosave, the window titles, and the viewer's
// name in the vehicle graphics it writes.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "../resources/menus.h"
#include "app/commands.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "app/entry.h"
#include "app/netcmd.h"
#include "app/optionfile.h"
#include "app/recent.h"
#include "app/settings_cmds.h"
#include "app/tick.h"
#include "app/titles.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform.h"
#include "core/platform_file_fault.h"
#include "core/settings_platform.h"
#include "core/stream.h"
#include "core/valuestore.h"
#include "app/editwnd.h"
#include "graphics/graphics_section.h"
#include "graphics/vehicle_editor.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_options.h"
#include "trains/train_services.h"

#ifndef QUIL_VIEWER
#error "the viewer's tests are built on the viewer's library"
#endif

namespace fs = std::filesystem;

namespace {

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The bytes of a UTF-16 LE text (no mark).
std::string W(const std::u16string& t) {
  std::string out;
  for (char16_t c : t) {
    out.push_back((char)(c & 0xFF));
    out.push_back((char)(c >> 8));
  }
  return out;
}

// An option file as the programs write it: UTF-16 LE with the mark, CR LF.
std::string WideFile(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (char c : text) out += c == '\n' ? W(u"\r\n") : W(std::u16string(1, (char16_t)c));
  return out;
}

// The message numbers shown since the last reset (from their help topics).
std::vector<int> Shown() {
  std::vector<int> out;
  for (int i = 0; i < MsgSeamCallCount(); i++)
    if (const MsgBoxCall* c = MsgSeamCall(i)) out.push_back((int)c->helpTopic - 50000);
  return out;
}

}  // namespace

// ---- the refused commands and the save question ------------------------------------------------------

class ViewerNet : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    LoadTestLanguage();
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ResetDocumentState();
    ClearEventDisplay();
    dir = std::string(QUIL_TEST_BINARY_DIR) + "/viewer_out/" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetKindFolder(FILE_KIND_NETWORK, U(dir).c_str());
    MsgSeamReset();
    DialogSeamReset();
  }
  void TearDown() override {
    DialogSeamReset();
    ClearEventDisplay();
    ClearNetModified();
  }
  // A named network with one cell, modified, whose file exists as it was opened.
  void Opened() {
    std::ofstream(dir + "net.nt3", std::ios::binary) << "as opened";
    SetNetworkName(U(dir + "net.nt3").c_str());
    SetCell(100, 100, 0, 0x0201);
    SetNetModified();
  }
};

// Save (menu and F2 share the id), save as and the password each show their information box with
// text 8008 and nothing else: no file dialog, no file written, the modified mark stays.
TEST_F(ViewerNet, TheSaveCommandsAnswerAndChangeNothing) {
  struct Case {
    int command, message;
  } cases[] = {{CMD_SAVE, 233}, {CMD_SAVE_AS, 233}, {CMD_PASSWORD, 235}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Opened();
    const CommandRow* row = FindCommandRow(c.command);
    ASSERT_TRUE(row && row->action);  // not greyed: the items stay in the viewer's menus
    EXPECT_EQ(IsCommandEnabled(c.command, -1), 1);
    MsgSeamReset();
    HandleMenuCommand(c.command);
    ASSERT_EQ(Shown(), std::vector<int>({c.message}));
    const MsgBoxCall* box = MsgSeamCall(0);
    EXPECT_EQ(std::u16string(box->text), std::u16string(GetLangText(LANG_ID(8008))));
    EXPECT_NE(std::u16string(box->title).find(GetLangText(LANG_ID(8020))), std::u16string::npos);
    EXPECT_EQ(DialogSeamRunCount(), 0);
    EXPECT_TRUE(IsNetModified());
    EXPECT_EQ(Bytes(dir + "net.nt3"), "as opened");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
}

// The dialog user of the event question: presses the button it is given (0: Cancel), notes the
// title.
struct EventAnswer {
  uint32_t press;
  std::u16string title;
};
static void AnswerEvents(WrapWindow dlg, uint32_t templateId, void* context) {
  EventAnswer* a = (EventAnswer*)context;
  if (templateId != 3) return;
  a->title = DialogSeamTitle(dlg);
  if (a->press) DialogSeamPress(dlg, a->press);
}

// Without events the question asks nothing and discards the changes; with events dialog 3 comes
// first and any answer but 120 keeps everything (the caller does not go on).
TEST_F(ViewerNet, TheSaveQuestionDiscardsAndAsksOnlyAboutEvents) {
  struct Case {
    int events, modified;
    uint32_t press;
    int result, dialogs, modifiedAfter;
  } cases[] = {
      {0, 0, 0, 1, 0, 0},    // nothing to ask
      {0, 1, 0, 1, 0, 0},    // modified: cleared, no offer to save
      {1, 1, 120, 1, 1, 0},  // events: dialog 3 first, 120 goes on
      {2, 1, 0, 0, 1, 1},    // Cancel keeps the program running and the changes
      {1, 0, 2, 0, 1, 0},    // another answer than 120
  };
  const int kindFlag = GetEventKindFlag(6);
  SetEventKindFlag(6, 1);  // events of kind 6 are listed
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.events << " " << c.modified << " " << c.press);
    ClearEventDisplay();
    for (int i = 0; i < c.events; i++)
      ASSERT_EQ(AddEventDisplayEntry(6, 100 + i, 50, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(GetEventDisplayCount(), c.events);
    if (c.modified) Opened();
    EventAnswer answer = {c.press, u""};
    DialogSeamReset();
    DialogSeamSetUser(AnswerEvents, &answer);
    MsgSeamReset();
    EXPECT_EQ(QuerySaveChanges(), c.result);
    EXPECT_EQ(DialogSeamRunCount(), c.dialogs);
    EXPECT_EQ(MsgSeamCallCount(), 0);  // never the offer to save (299)
    EXPECT_EQ(IsNetModified() ? 1 : 0, c.modifiedAfter);
    if (c.dialogs) {
      std::u16string expected =
          std::u16string(GetLangText(LANG_ID(8010))) + u" " + GetLangText(LANG_ID(8040)) + u"298";
      EXPECT_EQ(answer.title, expected);
    }
    if (c.modified) {
      EXPECT_EQ(Bytes(dir + "net.nt3"), "as opened");
    }
    ClearNetModified();
  }
  SetEventKindFlag(6, kindFlag);
}

// ---- window titles ---------------------------------------------------------------------------------

TEST(ViewerTitles, EveryTitleBeginsWithTheViewersName) {
  LoadTestLanguage();
  const std::u16string name = std::u16string(u"QUIL/") + GetLangText(LANG_ID(8126));
  ASSERT_GT(name.size(), 5u);
  char16_t t[TITLE_CHARS];
  ComposeMainTitle(t, TITLE_CHARS, 0, u"Network:", u"a.nt3", u"*", u"", u"");
  EXPECT_EQ(std::u16string(t), name + u" Network: a.nt3 * ");
  ComposeMainTitle(t, TITLE_CHARS, 1, u"Network:", u"a.nt3", u"", u"", u"");
  EXPECT_EQ(std::u16string(t), name + u"(2) Network: a.nt3  ");
  ComposeEditTitle(t, TITLE_CHARS, 0, u"Window ", 2, u"a.nt3", u"Scale", 1, 87, u"");
  EXPECT_EQ(std::u16string(t), name + u" Window 2 a.nt3 Scale 1:87 ");
  ComposeClockTitle(t, TITLE_CHARS, 1, u"Clock");
  EXPECT_EQ(std::u16string(t), name + u"(2) Clock");
}

// ---- the option file ---------------------------------------------------------------------------------

class ViewerOptions : public ::testing::Test {
 protected:
  std::string dir, other;  // the viewer's folder; a folder the full program remembered
  void SetUp() override {
    LoadTestLanguage();
    dir = std::string(QUIL_TEST_BINARY_DIR) + "/viewer_options/";
    other = std::string(QUIL_TEST_BINARY_DIR) + "/viewer_options_quil/";
    ASSERT_EQ(StreamInit(), 0);
    Clean();
    SetKindFolder(FILE_KIND_PROGRAM, U(dir).c_str());
    CopyString(Entry.defaultFolder, U(dir).c_str());
    Entry.optionFolder[0] = 0;
    Entry.optionFileName[0] = 0;  // no name on the command line: the default
    SecondInstance = 0;
    NativeRegistryClear();
    MsgSeamReset();
    ClearFileFaults();
  }
  void TearDown() override {
    ClearFileFaults();
    char16_t mirror[260];
    GetMirrorFilePath(mirror);
    SettingsSetFileAttributes(mirror, SFILE_NORMAL);
    Clean();
    SetDefaultSettings();
  }
  void Clean() {
    for (const std::string& d : {dir, other}) {
      fs::remove_all(d);
      fs::create_directories(d);
    }
  }
  static void Put(const std::string& path, int frameRate, const std::string& more = "") {
    std::ofstream(path, std::ios::binary)
        << WideFile("[QUIL_384]\nFrameRate=" + std::to_string(frameRate) + "\n" + more);
  }
  static void Remember(const char16_t* value, const std::string& folder) {
    std::u16string f = U(folder);
    f.pop_back();  // the value store keeps folders without the trailing backslash
    WriteStoredValue(value, f.c_str());
  }
  // The text of question 214 (empty when none was asked).
  static std::u16string Question() {
    for (int i = 0; i < MsgSeamCallCount(); i++)
      if (MsgSeamCall(i)->helpTopic == 50000 + 214) return MsgSeamCall(i)->text;
    return u"";
  }
};

TEST_F(ViewerOptions, TheDefaultNameIsTheViewers) {
  EXPECT_EQ(std::u16string(DefaultOptionFileName()), u"quilview.ini");
  char16_t folder[ENTRY_PATH_CHARS], name[ENTRY_PATH_CHARS];
  ChooseOptionFile(nullptr, 0, U(dir).c_str(), folder, name);
  EXPECT_EQ(std::u16string(name), u"quilview.ini");
}

// Where the viewer finds its settings. The remembered folder Q384_PFAD is tried for the viewer's
// own file, then for the full program's "quil.ini" (offered even when it is the viewer's own
// folder); the older folders only for "quil.ini". A file offered and taken is copied into the
// viewer's folder as "quilview.ini". The question says what was found: the viewer's own file in
// another folder (11803), the full program's file (11804), a file of an earlier version (11801).
TEST_F(ViewerOptions, TheSearchAsATable) {
  enum Where { HERE, LAST, OLDER };
  struct File {
    Where where;
    const char* name;
    int frameRate;
  };
  struct Case {
    const char* what;
    std::vector<File> files;
    int lastIsHere;  // Q384_PFAD names the viewer's own folder
    int answer;      // to question 214 (0: none expected)
    const char* offered;
    int frameRate;   // read at the end
    uint32_t words;  // the text of the question
  } cases[] = {
      {"own file here", {{HERE, "quilview.ini", 31}, {LAST, "quil.ini", 50}}, 0, 0, "", 31, 0},
      {"own file in the last folder",
       {{LAST, "quilview.ini", 40}},
       0,
       MSG_RESULT_YES,
       "quilview.ini",
       40,
       11803},
      {"own file before quil.ini",
       {{LAST, "quilview.ini", 40}, {LAST, "quil.ini", 50}},
       0,
       MSG_RESULT_YES,
       "quilview.ini",
       40,
       11803},
      {"only quil.ini, Yes", {{LAST, "quil.ini", 50}}, 0, MSG_RESULT_YES, "quil.ini", 50, 11804},
      {"only quil.ini, No", {{LAST, "quil.ini", 50}}, 0, MSG_RESULT_NO, "quil.ini", 25, 11804},
      {"quil.ini beside the viewer",
       {{HERE, "quil.ini", 50}},
       1,
       MSG_RESULT_YES,
       "quil.ini",
       50,
       11804},
      {"older folder: quil.ini",
       {{OLDER, "quil.ini", 60}},
       0,
       MSG_RESULT_YES,
       "quil.ini",
       60,
       11801},
      {"older folder: no viewer file", {{OLDER, "quilview.ini", 60}}, 0, 0, "", 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    NativeRegistryClear();
    MsgSeamReset();
    Remember(u"Q384_PFAD", c.lastIsHere ? dir : other);
    Remember(u"Q383_PFAD", other);
    for (const File& f : c.files) {
      // The older folder: Q383_PFAD alone (Q384_PFAD then names the viewer's empty folder).
      if (f.where == OLDER) Remember(u"Q384_PFAD", dir);
      Put((f.where == HERE ? dir : other) + f.name, f.frameRate);
    }
    // The search joins the remembered folder and the name with a backslash.
    std::string folder = c.lastIsHere ? dir : other;
    std::string source = folder + c.offered;
    std::u16string offered = U(folder.substr(0, folder.size() - 1) + "\\" + c.offered);
    std::string before = Bytes(source);
    if (c.answer) MsgSeamPushAnswer(c.answer);
    LocateAndReadSettings();
    std::u16string q = Question();
    if (c.answer) {
      EXPECT_NE(q.find(offered), std::u16string::npos) << std::string(q.begin(), q.end());
      EXPECT_EQ(q.rfind(GetLangText(LANG_ID(c.words)), 0), 0u) << std::string(q.begin(), q.end());
    } else {
      EXPECT_EQ(q, u"");
    }
    EXPECT_EQ(EditViews.frameRate, c.frameRate);
    EXPECT_EQ(std::u16string(GetSettingsFileName()), u"quilview.ini");
    // Taken: a copy under the viewer's name; else (the file missing) a file of defaults.
    EXPECT_TRUE(fs::exists(dir + "quilview.ini"));
    if (c.answer == MSG_RESULT_YES) {
      EXPECT_EQ(Bytes(dir + "quilview.ini"), before);
    } else if (c.answer == MSG_RESULT_NO) {
      EXPECT_EQ(Bytes(dir + "quilview.ini").find(W(u"FrameRate=50")), std::string::npos);
    }
    std::vector<int> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 215), 0);
  }
}

// A copy that fails says so (215) and the viewer starts with its defaults.
TEST_F(ViewerOptions, AFailedCopyIsReported) {
  // The copy's first file call is found by failing one file open after another, from the first
  // of the start-up on, until the copy reports.
  int found = 0;
  for (int nth = 1; nth <= 60 && !found; nth++) {
    Clean();
    NativeRegistryClear();
    MsgSeamReset();
    Remember(u"Q384_PFAD", other);
    Put(other + "quil.ini", 50);
    MsgSeamPushAnswer(MSG_RESULT_YES);
    SetFileFault(FILE_FAULT_OPEN, nth);
    LocateAndReadSettings();
    ClearFileFaults();
    std::vector<int> shown = Shown();
    if (std::find(shown.begin(), shown.end(), 215) == shown.end()) continue;
    found = nth;
    EXPECT_EQ(shown, std::vector<int>({214, 215}));
    EXPECT_EQ(EditViews.frameRate, 25);
    EXPECT_EQ(Bytes(dir + "quilview.ini").find(W(u"FrameRate=50")), std::string::npos);
  }
  EXPECT_GT(found, 0);
}

// The autosave keys of the full program's file are neither read (a value the full program would
// refuse does not make the file faulty) nor written back; the comment line names the viewer.
TEST_F(ViewerOptions, AutosaveKeysOfACopiedFileAreIgnoredAndNotWritten) {
  Remember(u"Q384_PFAD", other);
  Put(other + "quil.ini", 50, "AutoSpNtDiff=never\nAutoSpNtOpt=ES\nBackup=7\n");
  MsgSeamPushAnswer(MSG_RESULT_YES);
  LocateAndReadSettings();
  EXPECT_EQ(Shown(), std::vector<int>({214}));  // no 212: the file is not faulty
  EXPECT_EQ(EditViews.frameRate, 50);
  EXPECT_EQ(GetBackupCount(), 7);  // kept and written back, though no form edits it
  std::string copied = Bytes(dir + "quilview.ini");
  ASSERT_NE(copied.find(W(u"AutoSpNtDiff=never")), std::string::npos);
  ASSERT_EQ(WriteSettingsFile(), 0);
  std::string written = Bytes(dir + "quilview.ini");
  EXPECT_EQ(written.find(W(u"AutoSpNt")), std::string::npos);
  EXPECT_NE(written.find(W(u"\r\nBackup=7\r\n")), std::string::npos);
  EXPECT_NE(written.find(W(u"\r\nFrameRate=50\r\n")), std::string::npos);
  std::u16string comment = std::u16string(u";") + GetLangText(LANG_ID(810)) + u" ";
  EXPECT_EQ(written.rfind("\xFF\xFE" + W(comment), 0), 0u);
  for (int row = 0; GetSettingsKeyName(row); row++)
    EXPECT_NE(std::u16string(GetSettingsKeyName(row)).rfind(u"AutoSpNt", 0), 0u);
}

// ---- the general-options form ---------------------------------------------------------------------------

namespace {
struct FormUser {
  std::vector<std::pair<uint32_t, std::u16string>> typed;
  std::vector<uint32_t> focus;
  std::vector<uint32_t> absent;  // controls the form does not have
  int openings = 0;
};
void FillForm(WrapWindow dlg, uint32_t templateId, void* context) {
  FormUser* u = (FormUser*)context;
  u->focus.push_back(DialogSeamFocus(dlg));
  if (u->openings++) return;  // opened again on the bad field: Cancel
  for (uint32_t id : {140u, 144u, 190u, 195u, 196u, 197u, 400u, 401u, 402u, 403u, 404u})
    if (!DialogSeamText(dlg, id)) u->absent.push_back(id);
  for (const auto& t : u->typed) DialogSeamType(dlg, t.first, t.second.c_str());
  DialogSeamPress(dlg, DLGID_OK);
}
}  // namespace

// The viewer's form has no backup count and no autosave values: only the recent-file count and
// the code pages are checked (329, 358, 359), and OK leaves the backup count as it was.
TEST(ViewerGeneralOptions, OnlyTheRecentCountAndTheCodePagesAreChecked) {
  ASSERT_TRUE(LoadTestLanguage());
  SetBackupCount(7);
  SetRecentShownCount(20);
  SetConversionCodePages(-1, -1);
  struct Case {
    uint32_t field;
    std::u16string text;
    int message;  // 0: accepted
  } cases[] = {{141, u"33", 329}, {141, u"x", 329}, {142, u"4711", 358},
               {143, u"12", 359}, {141, u"32", 0},  {143, u"1252", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << std::string(c.text.begin(), c.text.end()));
    FormUser user;
    user.typed = {{c.field, c.text}};
    DialogSeamReset();
    DialogSeamSetUser(FillForm, &user);
    MsgSeamReset();
    int r = GeneralOptionsCommand();
    EXPECT_EQ(user.absent, std::vector<uint32_t>(
                               {140u, 144u, 190u, 195u, 196u, 197u, 400u, 401u, 402u, 403u, 404u}));
    if (c.message) {
      EXPECT_EQ(r, DLGR_CANCEL);
      EXPECT_EQ(Shown(), std::vector<int>({c.message}));
      ASSERT_EQ(user.focus.size(), 2u);
      EXPECT_EQ(user.focus[1], c.field);
    } else {
      EXPECT_EQ(r, DLGR_OK);
      EXPECT_EQ(MsgSeamCallCount(), 0);
    }
    EXPECT_EQ(GetBackupCount(), 7);
  }
  EXPECT_EQ(RecentShownCount, 32);
  EXPECT_EQ(CpUniAnsi, 1252);
  DialogSeamReset();
  SetRecentShownCount(20);
  SetConversionCodePages(-1, -1);
}

// ---- no autosave -----------------------------------------------------------------------------------

namespace {
int AutosaveSteps = 0;
void CountAutosave() { AutosaveSteps++; }
int IdleRunning() { return 1; }
}  // namespace

// No countdown exists: however many real or simulated seconds pass, after a reset of the document
// state or a new network, the idle step never reaches an autosave.
TEST(ViewerAutosave, TheIdleStepHasNoAutosaveCheck) {
  EXPECT_EQ(TimerCount.autosaveCountdown, nullptr);
  IdleHooks h = {};
  h.simulationRunning = IdleRunning;
  h.autosaveStep = CountAutosave;  // as if one were wired: it is never due
  ResetDocumentState();
  RestartAutosaveCountdown();
  for (int second = 0; second < 5000; second++) {
    LowerAutosaveCountdown(second & 1);
    RunIdleStepWith(&TimerCount, &h, 0);
  }
  EXPECT_EQ(AutosaveSteps, 0);
}

// ---- vehicle graphics written by the viewer ----------------------------------------------------

// The viewer writes vehicle graphics as the full program does; the text line before the body names
// the viewer, and the file reads back.
TEST(ViewerVehicleEditor, TheWrittenGraphicNamesTheViewer) {
  const std::string dir = std::string(QUIL_TEST_BINARY_DIR) + "/viewer_out/vehicle_editor/";
  fs::create_directories(dir + "zoom2");
  fs::remove(dir + "vw-00-00.fzz");
  ASSERT_TRUE(LoadTestLanguage());
  StreamExit();
  ASSERT_EQ(StreamInit(), 0);
  SetKindFolder(FILE_KIND_PROGRAM, U(dir).c_str());
  SetKindFolder(FILE_KIND_NETWORK, U(dir).c_str());
  for (auto& f : DocState.vehicleFiles) f[0] = 0;
  CopyStringLimited(DocState.vehicleFiles[0], u"vw.nfz", 8);
  const uint32_t code = VG_USER;  // user file 1, record 0, slot 0
  auto* set = (VehicleGraphicSet*)MemAlloc(sizeof(VehicleGraphicSet));
  FillMem(set, 0, sizeof *set);
  set->id = VehicleSetId(code);
  set->count = 1;
  VehicleGraphicEntry* e = &set->entries[0];
  e->length = 16, e->e1 = 3, e->e2 = 4, e->e3 = 4;
  uint32_t words = VehicleBlockWords(16, 3, 4, 4, 0);
  e->pixels = (uint32_t*)MemAlloc(words * 4);
  for (uint32_t i = 0; i < words; i++) e->pixels[i] = 0x010203u * (i + 1);
  InsertVehicleGraphicSet(set, 0);
  ASSERT_EQ(OpenEditorBuffer(code), 0);
  ASSERT_EQ(LoadEditorFromZoom1(code), 0);
  CopyStringLimited(Editor.name, u"Viewer", Z2_NAME_UNITS);
  EXPECT_EQ(SaveEditedGraphic(code, 2), 0) << "written and read back";
  EXPECT_EQ(std::u16string(GetZoom2GraphicName(code)), u"Viewer");
  CloseEditorBuffer();
  FreeGraphicData();
  for (auto& f : DocState.vehicleFiles) f[0] = 0;
  StreamExit();
  StreamInit();

  const std::string file = Bytes(dir + "vw-00-00.fzz");
  const std::u16string full = GetLangText(LANG_ID(800)), viewer = GetLangText(LANG_ID(810));
  ASSERT_NE(full, viewer);
  std::u16string line =
      std::u16string(GetLangText(LANG_ID(19722))) + u" " + viewer + u"\r\n\x1a" + u"FZG2";
  ASSERT_GE(file.size(), line.size());
  EXPECT_EQ(std::u16string(file.begin(), file.begin() + line.size()), line);
}
