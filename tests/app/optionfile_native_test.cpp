// The option file: every key read and written back, the absent and refused values, the sections of
// older versions, the search with the value store, and the faults (a faulty file set aside, a
// failed write leaving the old file, a second instance).
#include <gtest/gtest.h>
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "app/entry.h"
#include "app/help.h"
#include "app/optionfile.h"
#include "app/search_cmds.h"
#include "app/recent.h"
#include "app/text_export.h"
#include "app/tick.h"
#include "app/titles.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform.h"
#include "core/platform_file_fault.h"
#include "core/file_calls_test_util.h"
#include "core/settings_platform.h"
#include "core/stream.h"
#include "core/valuestore.h"
#include "elements/element_services.h"
#include "graphics/background.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "graphics/screen_native.h"
#include "graphics/vehicles.h"
#include "views/animations.h"
#include "model/netfile_options.h"
#include "model/picture_export.h"
#include "trains/train_services.h"
#include "views/construction_cmds.h"
#include "views/view_services.h"
#include <dirent.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::u16string U(const std::string& s) {
  std::u16string r;
  for (size_t i = 0; i < s.size();) {  // UTF-8 to UTF-16 (the fixtures are ASCII and Latin-1)
    unsigned char c = (unsigned char)s[i++];
    if (c >= 0xC0 && i < s.size()) {
      r.push_back((char16_t)(((c & 0x1F) << 6) | ((unsigned char)s[i++] & 0x3F)));
    } else {
      r.push_back(c);
    }
  }
  return r;
}

std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Text lines as the program writes them: UTF-16 LE with the mark, CR LF.
std::string WideFile(const std::string& text) {
  std::string out = "\xFF\xFE";
  std::u16string t = U(text);
  for (char16_t c : t) {
    if (c == u'\n') {
      out += std::string("\r\0\n\0", 4);
      continue;
    }
    out.push_back((char)(c & 0xFF));
    out.push_back((char)(c >> 8));
  }
  return out;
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

// A written file from its section line on (the comment line holds language texts).
std::string Body(const std::string& bytes) {
  size_t at = bytes.find(W(u"\r\n"));
  return at == std::string::npos ? bytes : bytes.substr(at);
}

class OptionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string(QUIL_TEST_BINARY_DIR) + "/optionfile_test/";
    other = std::string(QUIL_TEST_BINARY_DIR) + "/optionfile_other/";
    ASSERT_EQ(StreamInit(), 0);
    mkdir(dir.c_str(), 0755);
    mkdir(other.c_str(), 0755);
    Clean(dir);
    Clean(other);
    std::u16string d = U(dir);
    SetKindFolder(FILE_KIND_PROGRAM, d.c_str());
    CopyString(Entry.defaultFolder, d.c_str());
    Entry.optionFolder[0] = 0;
    CopyString(Entry.optionFileName, u"quil.ini");
    SecondInstance = 0;
    NativeRegistryClear();
    MsgSeamReset();
    ClearFileFaults();
    SetNativeWorkAreaOrigin(0, 30);
    std::ofstream(dir + "other.chm") << "help";
  }
  void TearDown() override {
    ClearFileFaults();
    SecondInstance = 0;
    Entry.optionFolder[0] = 0;
    char16_t mirror[260];
    GetMirrorFilePath(mirror);
    SettingsSetFileAttributes(mirror, SFILE_NORMAL);
    Clean(dir);
    Clean(other);
    SetDefaultSettings();
  }
  static void Clean(const std::string& d) {
    DIR* h = opendir(d.c_str());
    if (!h) return;
    while (dirent* e = readdir(h)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      std::u16string p = U(d + n);
      SettingsSetFileAttributes(p.c_str(), SFILE_NORMAL);
      remove((d + n).c_str());
    }
    closedir(h);
  }
  static int CountFiles(const std::string& d, const std::string& part) {
    int n = 0;
    DIR* h = opendir(d.c_str());
    while (dirent* e = readdir(h))
      if (std::string(e->d_name).find(part) != std::string::npos) n++;
    closedir(h);
    return n;
  }
  void Put(const std::string& text, const std::string& folder = "") {
    std::ofstream(folder.empty() ? dir + "quil.ini" : folder + "quil.ini", std::ios::binary)
        << WideFile(text);
  }
  // The option folder as the I= switch gives it.
  void UseOptionFolder() { CopyString(Entry.optionFolder, U(dir).c_str()); }
  int Messages(uint32_t number) {
    int n = 0;
    for (int i = 0; i < MsgSeamCallCount() && i < MSGSEAM_MAX; i++) {
      const MsgBoxCall* c = MsgSeamCall(i);
      if (c && std::u16string(c->title).find(U(std::to_string(number))) != std::u16string::npos)
        n++;
    }
    return n;
  }
  std::string dir, other;
};

std::string Fixture() {
  return Bytes(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/settings_every_key.ini");
}

}  // namespace

TEST_F(OptionFileTest, EveryKeyOffItsDefaultReadsAndWritesBackByteIdentical) {
  std::string text = Fixture();
  ASSERT_FALSE(text.empty());
  Put(text);
  UseOptionFolder();
  for (int round = 0; round < 2; round++) {  // a second run: nothing drifts
    LocateAndReadSettings();
    EXPECT_EQ(MsgSeamCallCount(), 0);
    EXPECT_EQ(GetSettingsVersion(), 384);
    EXPECT_EQ(EditViews.frameRate, 30);
    EXPECT_EQ(GetBackupCount(), 5);
    EXPECT_EQ(GetColour(1) & 0xFFFFFF, 0x13FE08u);
    EXPECT_EQ(std::u16string(GetSearchHistoryEntry(0)), u"newest");
    EXPECT_EQ(std::u16string(RecentFiles[0]), u"C:\\Nets\\a.nt3");
    EXPECT_EQ(GetEditSlot(0)->savedRect[1], 100);  // 130 less the work area's top
    EXPECT_EQ(std::u16string(GetHelpFileName()), u"other.chm");
    EXPECT_EQ(GetTickDelay(), 1234);
    EXPECT_EQ(AnimationSwitch, 0u);  // H position 2 '2': animations off, their list empty
    EXPECT_EQ(GetAnimationCount(), 0);
    ASSERT_EQ(WriteSettingsFile(), 0);
    EXPECT_TRUE(Body(Bytes(dir + "quil.ini")) == Body(WideFile(text))) << "round " << round;
    EXPECT_EQ(CountFiles(dir, ".~"), 0);
  }
  SetAnimationSwitch(1);
}

// The event display's keys as the program wrote them before their texts moved to the event
// display list: read back to the same settings and written again byte for byte.
TEST_F(OptionFileTest, EventKeysWrittenByTheEarlierProgramReadBackTheSame) {
  std::string before =
      Bytes(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/settings_events_before.ini");
  ASSERT_FALSE(before.empty());
  std::ofstream(dir + "quil.ini", std::ios::binary) << before;
  UseOptionFolder();
  LocateAndReadSettings();
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(GetEventDisplayOption(), 6);
  static const int flags[30] = {0, 2, 0, 1, 1, 2, 1, 1, 0, 0, 2, 1, 1, 2, 0,
                                0, 1, 2, 1, 1, 0, 1, 1, 2, 1, 1, 0, 2, 1, 0};
  for (int k = 1; k <= 29; k++) EXPECT_EQ(GetEventKindFlag(k), flags[k]) << k;
  ASSERT_EQ(WriteSettingsFile(), 0);
  EXPECT_TRUE(Body(Bytes(dir + "quil.ini")) == Body(before));
}

// The train-list mode as the program wrote it while a neutral holder kept it for the train table
// (second page, the second line's filter only): read back into the table's mode and written again
// byte for byte.
TEST_F(OptionFileTest, TheTrainListModeWrittenBeforeReadsBackTheSame) {
  std::string before =
      Bytes(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/settings_trainlist_before.ini");
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before.find(W(u"\r\nH=K1A3HDa7\r\n")), std::string::npos);
  std::ofstream(dir + "quil.ini", std::ios::binary) << before;
  UseOptionFolder();
  for (int round = 0; round < 2; round++) {
    ASSERT_EQ(SetTrainListMode(1 | 4), 0);
    LocateAndReadSettings();
    EXPECT_EQ(MsgSeamCallCount(), 0);
    EXPECT_EQ(GetTrainListMode(), 2u | 8u) << "round " << round;
    ASSERT_EQ(WriteSettingsFile(), 0);
    EXPECT_TRUE(Body(Bytes(dir + "quil.ini")) == Body(before)) << "round " << round;
  }
}

// The export keys as the program wrote them while the option file still held them itself: the
// options read back into the picture and text-table exports, and the file is written again byte
// for byte.
TEST_F(OptionFileTest, ExportKeysWrittenByTheEarlierProgramReadBackTheSame) {
  std::string before =
      Bytes(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/settings_exports_before.ini");
  ASSERT_FALSE(before.empty());
  std::ofstream(dir + "quil.ini", std::ios::binary) << before;
  UseOptionFolder();
  LocateAndReadSettings();
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(GetPictureMode(), 10);
  EXPECT_EQ(GetPictureScale(), 8);
  EXPECT_EQ(GetTextExportOptions(), 0x25u);
  EXPECT_EQ(GetTextExportSeparator(), u';');
  ASSERT_EQ(WriteSettingsFile(), 0);
  EXPECT_TRUE(Body(Bytes(dir + "quil.ini")) == Body(before));
}

// The vehicle list's used-only switch as the program wrote it while a neutral holder kept it ('a':
// every vehicle listed): read back into the vehicle list's switch (off, whatever it was before)
// and written again byte for byte.
TEST_F(OptionFileTest, TheVehicleListSwitchWrittenBeforeReadsBackTheSame) {
  std::string before =
      Bytes(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/settings_vehiclelist_before.ini");
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before.find(W(u"\r\nFzgListOpt=a\r\n")), std::string::npos);
  std::ofstream(dir + "quil.ini", std::ios::binary) << before;
  UseOptionFolder();
  for (int round = 0; round < 2; round++) {
    ASSERT_EQ(SetTrainAutoStartOption(1), 3);
    LocateAndReadSettings();
    EXPECT_EQ(MsgSeamCallCount(), 0);
    EXPECT_EQ(SetTrainAutoStartOption(0), 2) << "round " << round;
    ASSERT_EQ(WriteSettingsFile(), 0);
    EXPECT_TRUE(Body(Bytes(dir + "quil.ini")) == Body(before)) << "round " << round;
  }
  SetTrainAutoStartOption(1);
  SetTrainListMode(0xF);
}

// The vehicle-set search texts and options as the program wrote them while a neutral holder kept
// them: read back into the search form's values and written again byte for byte.
TEST_F(OptionFileTest, TheVehicleSearchWrittenBeforeReadsBackTheSame) {
  std::string before = Bytes(std::string(QUIL_TEST_SOURCE_DIR) +
                             "/tests/app/data/settings_vehiclesearch_before.ini");
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before.find(W(u"\r\nFzgSuchOpt=aT2NGdW\r\n")), std::string::npos);
  std::ofstream(dir + "quil.ini", std::ios::binary) << before;
  UseOptionFolder();
  for (int round = 0; round < 2; round++) {
    ASSERT_EQ(SetDefaultTrainTexts(1, u"x", u"y", u"z"), 0);
    LocateAndReadSettings();
    EXPECT_EQ(MsgSeamCallCount(), 0);
    uint32_t flags = 0;
    char16_t t[3][33];
    GetDefaultTrainTexts(&flags, t[0], t[1], t[2]);
    EXPECT_EQ(flags, 2u | 4u | 8u | 32u | 64u) << "round " << round;
    EXPECT_EQ(std::u16string(t[0]), u"Dampf");
    EXPECT_EQ(std::u16string(t[1]), u"#16-31");
    EXPECT_EQ(std::u16string(t[2]), u"G\u00fcter");
    ASSERT_EQ(WriteSettingsFile(), 0);
    EXPECT_TRUE(Body(Bytes(dir + "quil.ini")) == Body(before)) << "round " << round;
  }
}

// The background colour mode and the zoom-2 switch as the program wrote them while a neutral
// holder kept them (the file's own colour depth, zoom-2 pictures off): read back into the
// background picture's mode and the zoom-2 switch, whatever they were, and written again byte for
// byte.
TEST_F(OptionFileTest, TheBackgroundModeAndZoom2SwitchWrittenBeforeReadBackTheSame) {
  std::string before =
      Bytes(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/settings_graphics_before.ini");
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before.find(W(u"\r\nHgrBmpOpt=DT\r\n")), std::string::npos);
  ASSERT_NE(before.find(W(u"\r\nZoom2=a\r\n")), std::string::npos);
  std::ofstream(dir + "quil.ini", std::ios::binary) << before;
  UseOptionFolder();
  for (int round = 0; round < 2; round++) {
    ASSERT_EQ(SetBackgroundColourMode(2), 0);
    SetZoom2Option(1, 0);
    LocateAndReadSettings();
    EXPECT_EQ(MsgSeamCallCount(), 0);
    EXPECT_EQ(GetBackgroundColourMode(), 4) << "round " << round;
    EXPECT_EQ(IsZoom2Enabled(), 0) << "round " << round;
    ASSERT_EQ(WriteSettingsFile(), 0);
    EXPECT_TRUE(Body(Bytes(dir + "quil.ini")) == Body(before)) << "round " << round;
  }
  SetBackgroundColourMode(1);
  SetZoom2Option(1, 0);
}

TEST_F(OptionFileTest, AMissingFileGivesTheDefaultsWrittenAtOnceWithoutAMessage) {
  LocateAndReadSettings();
  EXPECT_EQ(MsgSeamCallCount(), 0);
  std::string written = Bytes(dir + "quil.ini");
  ASSERT_FALSE(written.empty());
  EXPECT_NE(written.find(W(u"\r\nFrameRate=25\r\n")), std::string::npos);
  // The program folder is remembered in the value store and its mirror.
  char16_t v[300];
  ReadStoredValue(u"Q384_PFAD", u"", v, 300);
  std::u16string expected = U(dir);
  expected.pop_back();
  EXPECT_EQ(std::u16string(v), expected);
}

TEST_F(OptionFileTest, AbsentAndRefusedValues) {
  UseOptionFolder();
  static const struct {
    const char* lines;
    int faulty;
  } cases[] = {
      {"Backup=0", 0},
      {"Backup=1001", 1},
      {"Q=17", 1},
      {"Q=16", 0},
      {"DateiZahl=33", 1},
      {"DateiZahl=32", 0},
      {"F=X", 1},
      {"O=2", 1},
      {"Schotter=Q", 1},
      {"MausRBr=5", 1},
      {"N=1,2", 1},
      {"N=7", 0},
      {"H=X1234567", 1},
      {"BauStrecke=1,2", 1},
      {"BauformSK=12", 1},
      {"BauformTunn=x", 1},
      {"DispNn=BjX", 1},
      {"DispNn=BBBBBBBBBBBBBBBBBBBBBBBBBBBBBCjB", 0},  // letters after the 29th: not used
      {"DispNn=BBBBBBBBBBBBBBBBBBBBBBBBBBBBBCx", 1},   // but still only B, C or j
      {"DispNAllg=S", 0},
      {"DispNAllg=0Q", 1},
      {"V=LQ", 1},
      {"E=XP", 1},
      {"SuchSym=G", 1},
      {"Fenster0=Q,1,2", 1},
      {"Fenster1=1,2,3,4,N,1", 1},
      {"FensterU=E,1,2,3", 1},
      {"FensterU=E,1,2", 0},
      {"FrameRate=99", 0},
      {"Log_Opt=0123", 1},
      {"HgrBmpOpt=99", 0},  // any value: its first character chooses the mode
      {"MarkZOpt=Z", 1},
      {"ZugTxte=Q", 1},
      {"AutoSpNtDiff=90000", 1},
  };
  for (const auto& c : cases) {
    MsgSeamReset();
    Put(std::string("[QUIL_384]\n") + c.lines + "\n");
    LocateAndReadSettings();
    EXPECT_EQ(Messages(212), c.faulty) << c.lines;
    EXPECT_EQ(CountFiles(dir, ".bad"), c.faulty) << c.lines;
    Clean(dir);
    std::ofstream(dir + "other.chm") << "help";
  }
  // Keys absent from a file of this version: Rangp, Store_Hst and Store_SigA turn on.
  Put("[QUIL_384]\nFrameRate=99\nBackup=0\nFarbe5=FF,00,00\nFarbe6=70\n"
      "SuchText0=first\nSuchText1=second\nSuchText3=never\n");
  LocateAndReadSettings();
  EXPECT_EQ(ShowOption[4], 1);
  EXPECT_EQ(StoreHstSwitch, 1);
  EXPECT_EQ(StoreSigASwitch, 1);
  EXPECT_EQ(EditViews.frameRate, 25);  // 99 is ignored
  EXPECT_EQ(GetBackupCount(), 0);
  EXPECT_EQ(GetColour(5) & 0xFFFFFF, 0x0000FFu);  // pure red
  uint32_t before = GetColour(6);
  ResetDisplayColours();
  EXPECT_EQ(before, GetColour(6));  // 70 is no palette colour: ignored
  EXPECT_EQ(std::u16string(GetSearchHistoryEntry(1)), u"first");
  EXPECT_EQ(GetSearchHistoryEntry(2)[0], 0);
  EXPECT_EQ(std::u16string(GetSearchHistoryEntry(0)), u"second");
}

// The background colour mode is read by its first character (anything else: 32 bits) and written
// as its two characters.
TEST_F(OptionFileTest, TheBackgroundModeIsReadByItsFirstCharacter) {
  UseOptionFolder();
  static const struct {
    const char* value;
    int mode;
    const char16_t* written;
  } cases[] = {{"32", 1, u"32"}, {"24", 2, u"24"}, {"16", 3, u"16"}, {"DT", 4, u"DT"},
               {"D", 4, u"DT"},  {"2x", 2, u"24"}, {"99", 1, u"32"}, {"x", 1, u"32"}};
  for (const auto& c : cases) {
    MsgSeamReset();
    SetBackgroundColourMode(c.mode == 1 ? 3 : 1);  // the value must change it
    Put(std::string("[QUIL_384]\nHgrBmpOpt=") + c.value + "\n");
    LocateAndReadSettings();
    EXPECT_EQ(MsgSeamCallCount(), 0) << c.value;
    EXPECT_EQ(GetBackgroundColourMode(), c.mode) << c.value;
    ASSERT_EQ(WriteSettingsFile(), 0);
    EXPECT_NE(
        Bytes(dir + "quil.ini").find(W(std::u16string(u"\r\nHgrBmpOpt=") + c.written + u"\r\n")),
        std::string::npos)
        << c.value;
    Clean(dir);
    std::ofstream(dir + "other.chm") << "help";
  }
  SetBackgroundColourMode(1);
}

// The raster setting reaches the display's raster flags, each only where the screen can do it.
TEST_F(OptionFileTest, TheRasterSettingSetsTheDisplayRasterFlags) {
  UseOptionFolder();
  const int both = RASTER_CAN_BITBLT | RASTER_CAN_DIB_TO_DEVICE;
  static const struct {
    const char* line;
    int screen, dib, setPixelV;
  } cases[] = {
      {"", both, 1, 1},
      {"Gfx_Eig=DV", both, 1, 1},
      {"Gfx_Eig=xV", both, 0, 1},
      {"Gfx_Eig=Dx", both, 1, 0},
      {"Gfx_Eig=xx", both, 0, 0},
      {"Gfx_Eig=DV", RASTER_CAN_BITBLT, 0, 1},
      {"Gfx_Eig=DV", RASTER_CAN_DIB_TO_DEVICE, 1, 0},
  };
  for (const auto& c : cases) {
    NativeScreenRaster = c.screen;
    QueryRasterCaps(!c.dib, !c.setPixelV);  // the opposite first: the read must set both
    Put(std::string("[QUIL_384]\n") + c.line + "\n");
    LocateAndReadSettings();
    int setPixelV = -1;
    EXPECT_EQ(GetRasterCapsFlags(&setPixelV), c.dib) << c.line << " " << c.screen;
    EXPECT_EQ(setPixelV, c.setPixelV) << c.line << " " << c.screen;
    Clean(dir);
    std::ofstream(dir + "other.chm") << "help";
  }
  NativeScreenRaster = both;
  QueryRasterCaps(0, 0);
}

TEST_F(OptionFileTest, ValuesThatDoNotFitAreIgnoredNotCut) {
  UseOptionFolder();
  std::string longFolder = "C:\\" + std::string(300, 'f') + "\\";
  std::string longName(600, 'n');
  Put("[QUIL_384]\nPfad_nt3=" + longFolder + "\nSprache_P=" + longName + ".lng\nFzgSuchTxt0=" +
      std::string(40, 't') + "\nDName0=C:\\" + std::string(270, 'd') + ".nt3\nDName1=C:\\ok.nt3\n");
  LocateAndReadSettings();
  EXPECT_EQ(MsgSeamCallCount(), 0);
  char16_t folder[STREAM_PATH_CHARS];
  GetKindFolder(FILE_KIND_NETWORK, folder);
  EXPECT_EQ(std::u16string(folder), U(dir));
  EXPECT_EQ(std::u16string(LanguageFileName), u"quil.lng");
  uint32_t flags;
  char16_t t[3][33];
  GetDefaultTrainTexts(&flags, t[0], t[1], t[2]);
  EXPECT_EQ(t[0][0], 0);
  EXPECT_EQ(std::u16string(RecentFiles[0]), u"C:\\ok.nt3");
  EXPECT_EQ(RecentFiles[1][0], 0);
  // A lone carriage return inside a value would split it into two lines on the next writing.
  Put("[QUIL_384]\nPfad_nt3=C:\\Old\\\r~C=12,0,9\\\r\nPfad_pcx=C:\\Pic\\\n");
  LocateAndReadSettings();
  EXPECT_EQ(MsgSeamCallCount(), 0);
  GetKindFolder(FILE_KIND_NETWORK, folder);
  EXPECT_EQ(std::u16string(folder), U(dir));
  GetKindFolder(FILE_KIND_PICTURE, folder);
  EXPECT_EQ(std::u16string(folder), u"C:\\Pic\\");
}

TEST_F(OptionFileTest, SectionsOfOlderVersionsAndTheirMigrations) {
  UseOptionFolder();
  // 381: keys B, G, R give the background colours; event kinds 3, 4, 5, 11 and 17 turn on.
  Put("[QUIL_381]\nDispNn=jjjjjjjjjjjjjjjjjjjjjjjjjjjjj\nR=63\nG=0\nB=16\n");
  LocateAndReadSettings();
  EXPECT_EQ(GetSettingsVersion(), 381);
  EXPECT_EQ(GetColour(131) & 0xFFFFFF, 0x4000FCu);
  EXPECT_EQ(GetColour(132) & 0xFFFFFF, 0x4000FCu);
  for (int k = 1; k <= 29; k++)
    EXPECT_EQ(GetEventKindFlag(k), k == 3 || k == 4 || k == 5 || k == 11 || k == 17) << k;
  // 370: old folder keys, the colour list C, the old event key A, kinds 28 and 29 on.
  Put("[QUIL_370]\nA=SBjjjjjjjjjjjjjjjjjjjjjjjjjjjj\nD=C:\\Old\\\nX=C:\\Pic\\\nC=12,0,9\n"
      "U=1\nUnicode=65001\n");
  LocateAndReadSettings();
  EXPECT_EQ(GetSettingsVersion(), 370);
  char16_t folder[STREAM_PATH_CHARS];
  GetKindFolder(FILE_KIND_NETWORK, folder);
  EXPECT_EQ(std::u16string(folder), u"C:\\Old\\");
  GetKindFolder(FILE_KIND_LOG, folder);
  EXPECT_EQ(std::u16string(folder), u"C:\\Old\\");  // absent: the network-file folder
  GetKindFolder(FILE_KIND_PICTURE, folder);
  EXPECT_EQ(std::u16string(folder), u"C:\\Pic\\");
  EXPECT_EQ(GetColour(0), ResolveColour(12));
  EXPECT_EQ(GetColour(2), ResolveColour(9));
  EXPECT_EQ(GetEventDisplayOption(), 1);
  EXPECT_EQ(GetEventKindFlag(1), 1);
  EXPECT_EQ(GetEventKindFlag(2), 0);
  EXPECT_EQ(GetEventKindFlag(28), 1);
  EXPECT_EQ(GetEventKindFlag(29), 1);
  EXPECT_EQ(GetBackupCount(), 10);  // old key U: 1 reads as 10
  EXPECT_EQ(CpAnsiUni, 65001);
  EXPECT_EQ(CpUniAnsi, 65001);
  // The oldest section, 358, where the old construction key L and window key W are read.
  Put("[QUIL_358]\nL=2,3,1,2,3,4,5,2,9,18,19,1,2,30,40\nW=?B?11,42F1,1,32,5,36,N,2,L\n");
  LocateAndReadSettings();
  EXPECT_EQ(GetSettingsVersion(), 358);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  ConstructionSettings c;
  GetConstructionSettings(&c);
  EXPECT_EQ(c.lineWidth, 2);
  EXPECT_EQ(c.blockNumber, 9);
  EXPECT_EQ(c.areaY2, 40);
  SettingsWindowPlace m;
  GetMainWindowPlace(&m);
  EXPECT_EQ(m.shown, 1);
  EXPECT_EQ(m.y, 12);
  EXPECT_EQ(GetEditSlot(0)->savedRect[3], 6);
  EXPECT_EQ(GetEditSlot(0)->zoom, 2);
}

TEST_F(OptionFileTest, WindowPlacesComeBackWithoutDrift) {
  UseOptionFolder();
  SetNativeWorkAreaOrigin(0, 30);
  LocateAndReadSettings();
  SettingsWindowPlace m = {5, 7, 800, 110, 0};
  SetMainWindowPlace(&m);
  EditViewSlot* e = GetEditSlot(2);
  e->savedRect[0] = 10;
  e->savedRect[1] = 20;
  e->savedRect[2] = 410;
  e->savedRect[3] = 320;
  for (int run = 0; run < 3; run++) {
    ASSERT_EQ(WriteSettingsFile(), 0);
    LocateAndReadSettings();
    GetMainWindowPlace(&m);
    EXPECT_EQ(m.x, 5);
    EXPECT_EQ(m.y, 7);
    EXPECT_EQ(GetEditSlot(2)->savedRect[1], 20);
    EXPECT_EQ(GetEditSlot(2)->savedRect[3], 320);
  }
  std::string written = Bytes(dir + "quil.ini");
  EXPECT_NE(written.find(W(u"Fenster0=S,5,37\r\n")), std::string::npos);
}

TEST_F(OptionFileTest, AFaultyFileIsSetAsideAndReplacedByTheDefaults) {
  UseOptionFolder();
  Put("[QUIL_384]\nQ=1\n");  // an older faulty copy is replaced
  std::ofstream(dir + "quil.ini.bad") << "older";
  Put("[QUIL_384]\nFrameRate=40\nQ=17\n");
  std::string faulty = Bytes(dir + "quil.ini");
  LocateAndReadSettings();
  ASSERT_EQ(Messages(212), 1);
  const std::u16string setAside = GetLangText(LANG_ID(11119));
  EXPECT_EQ(std::u16string(MsgSeamLastCall()->text).rfind(setAside, 0), 0u);
  EXPECT_NE(std::u16string(MsgSeamLastCall()->text).find(U(dir + "quil.ini.bad")),
            std::u16string::npos);
  EXPECT_EQ(Bytes(dir + "quil.ini.bad"), faulty);
  EXPECT_EQ(EditViews.frameRate, 25);  // the defaults, also for what was read before
  EXPECT_NE(Bytes(dir + "quil.ini"), faulty);

  // When it cannot be set aside, it stays as it is for this run, and message 212 says so.
  MsgSeamReset();
  Put("[QUIL_384]\nQ=0\n");
  faulty = Bytes(dir + "quil.ini");
  SetFileFault(FILE_FAULT_REPLACE, 1);
  LocateAndReadSettings();
  EXPECT_EQ(Messages(212), 1);
  const std::u16string kept = GetLangText(LANG_ID(11130));
  EXPECT_EQ(std::u16string(MsgSeamLastCall()->text).rfind(kept, 0), 0u);
  EXPECT_EQ(Messages(213), 0);
  EXPECT_EQ(Bytes(dir + "quil.ini"), faulty);
  EXPECT_EQ(WriteSettingsFile(), SETTINGS_KEPT_FAULTY);
  SaveSettingsAtShutDown();
  EXPECT_EQ(Bytes(dir + "quil.ini"), faulty);
  EXPECT_EQ(Messages(213), 0);
}

// A damaged file, in which no known section holds a key, is faulty like a file with a refused
// value: set aside whole with error 212 (or, when it cannot be, kept as it is), never written
// over at start or at exit. An empty file or one of blank lines starts from the defaults
// without a word.
TEST_F(OptionFileTest, ADamagedFileIsSetAsideAndNeverWrittenOver) {
  UseOptionFolder();
  std::string random;
  for (uint32_t x = 12345, i = 0; i < 400; i++) {
    x = x * 1103515245u + 12345u;
    random.push_back((char)(x >> 16));
  }
  const struct {
    const char* what;
    std::string bytes;
    int faulty;
  } cases[] = {
      {"broken section line", WideFile("[QUIL_384\nBackup=3\nFrameRate=10\n"), 1},
      {"unknown section", WideFile("[QUIL_999]\nBackup=3\nFrameRate=10\n"), 1},
      {"zeros", std::string(512, '\0'), 1},
      {"random bytes", random, 1},
      {"empty", "", 0},
      {"blank lines", "\r\n  \r\n\t\n\n", 0},
      {"blank lines with the mark", WideFile("\n \n\t\n"), 0},
  };
  for (const auto& c : cases) {
    for (int keep = 0; keep <= c.faulty; keep++) {  // keep: the file cannot be set aside
      SCOPED_TRACE(testing::Message() << c.what << (keep ? ", kept" : ""));
      Clean(dir);
      std::ofstream(dir + "other.chm") << "help";
      std::ofstream(dir + "quil.ini", std::ios::binary) << c.bytes;
      MsgSeamReset();
      if (keep) SetFileFault(FILE_FAULT_REPLACE, 1);
      LocateAndReadSettings();
      ClearFileFaults();
      EXPECT_EQ(Messages(212), c.faulty);
      EXPECT_EQ(EditViews.frameRate, 25);
      EXPECT_EQ(GetBackupCount(), 10);
      EditViews.frameRate = 44;  // a setting changed while running
      SaveSettingsAtShutDown();
      EXPECT_EQ(Messages(213), 0);
      EXPECT_EQ(CountFiles(dir, ".~"), 0);
      std::string now = Bytes(dir + "quil.ini");
      if (!c.faulty) {
        EXPECT_EQ(CountFiles(dir, ".bad"), 0);
        EXPECT_NE(now.find(W(u"\r\nFrameRate=44\r\n")), std::string::npos);
      } else if (keep) {
        EXPECT_EQ(CountFiles(dir, ".bad"), 0);
        EXPECT_TRUE(now == c.bytes);
      } else {
        EXPECT_TRUE(Bytes(dir + "quil.ini.bad") == c.bytes);
        EXPECT_NE(now.find(W(u"\r\nFrameRate=44\r\n")), std::string::npos);
      }
    }
  }
}

namespace {

// User texts as a user may paste them (line breaks and control characters), separators and a
// folder outside the Latin letters, and the settings whose loss the damaged rows show.
void SetUnusualSettings() {
  EditViews.frameRate = 30;
  SetBackupCount(5);
  SetTickDelay(3000);
  AddRecentFile(nullptr);
  for (int i = 0; i < 12; i++)
    AddRecentFile(
        (u"C:\\Netze\\\u00c4\u03a9\u4e2d " + std::u16string(1, (char16_t)(u'a' + i)) + u".nt3")
            .c_str());
  AddSearchHistory(nullptr);
  AddSearchHistory(u"two\r\nlines");
  AddSearchHistory(u"a\x01z=[x];\tq");
  SetDefaultTrainTexts(2, u"\x1f", u"\tDampf", u"G\u00fcter=\u4e2d");
  SetTextExportSeparator(0xFFFE);
  uint32_t flags = 0;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  ASSERT_EQ(SetLogSettings(flags, 0xD800, 0xFFFF), 0);
  int32_t h, w, weight;
  uint32_t cs, pf, it;
  GetDisplayFontInfo1(&h, &w, &weight, &cs, &pf, &it, nullptr);
  CreateDisplayFont1(1, h, w, weight, cs, pf, it, u"Face = [one]\x02;");
  SetKindFolder(FILE_KIND_NETWORK, u"C:\\\u4e2d\u6587\\");
}

// The settings a damaged file must not carry over: the defaults of all that SetUnusualSettings
// changes.
void ExpectDefaultSettings() {
  EXPECT_EQ(EditViews.frameRate, 25);
  EXPECT_EQ(GetBackupCount(), 10);
  EXPECT_EQ(GetTickDelay(), 4500);
  EXPECT_EQ(RecentFiles[0][0], 0);
  EXPECT_EQ(GetSearchHistoryEntry(0)[0], 0);
}

std::string Insert(const std::string& bytes, size_t at, const std::string& what) {
  std::string s = bytes;
  return at > s.size() ? s : s.insert(at, what);
}

// Where a UTF-16 text stands in the bytes (npos past the end, so that Insert leaves them).
size_t Find(const std::string& bytes, const std::u16string& text) {
  size_t at = bytes.find(W(text));
  return at == std::string::npos ? bytes.size() + 1 : at;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

}  // namespace

// A damaged middle: a file the program wrote (with unusual values first) in which some bytes
// were lost or added. A zero byte shifts every later unit of a UTF-16 file (the byte count
// turns odd, and the rest is one line of units that are no text); two zero bytes make a unit 0;
// a narrow file gets a character 0. Such a file is faulty: set aside byte for byte with error 212
// (its text says so), the settings are the defaults, and the exit writes a fresh file. When it
// cannot be set aside (an older set-aside copy is read-only, as the program leaves it after it
// set aside a read-only file) it is kept byte for byte, error 212 says that in words of its own,
// and nothing is written over it at exit. A file the program wrote, with comments, unknown keys,
// other line ends or blank lines added, reads without a word.
TEST_F(OptionFileTest, ADamagedMiddleIsSetAsideAndNeverWrittenOver) {
  ASSERT_TRUE(LoadTestLanguage());
  UseOptionFolder();
  LocateAndReadSettings();
  SetUnusualSettings();
  ASSERT_EQ(WriteSettingsFile(), 0);
  const std::string wide = Bytes(dir + "quil.ini");
  UnicodeFlag = 0;
  ASSERT_EQ(WriteSettingsFile(), 0);
  UnicodeFlag = 1;
  const std::string narrow = Bytes(dir + "quil.ini");
  ASSERT_EQ(wide.substr(0, 2), "\xFF\xFE");
  ASSERT_NE(narrow.find("\r\nBackup=5\r\n"), std::string::npos);
  const std::string zero(1, '\0'), crlf = W(u"\r\n");
  const size_t end = wide.size() - crlf.size();
  const struct {
    const char* what;
    std::string bytes;
    int faulty;
  } cases[] = {
      {"a zero byte inside a key", Insert(wide, Find(wide, u"\r\nBackup=") + 6, zero), 1},
      {"a zero byte after '='", Insert(wide, Find(wide, u"Backup=") + 14, zero), 1},
      {"a zero byte at a line start", Insert(wide, Find(wide, u"\r\nBremsF=") + 4, zero), 1},
      {"a zero byte in the last line", Insert(wide, end - 2, zero), 1},
      {"a zero byte at the end", wide + zero, 1},
      {"a zero byte inside a unit", Insert(wide, Find(wide, u"FrameRate") + 3, zero), 1},
      {"three zero bytes", Insert(wide, Find(wide, u"\r\nBremsF=") + 4, std::string(3, '\0')), 1},
      {"two zero bytes", Insert(wide, Find(wide, u"Backup=") + 14, std::string(2, '\0')), 1},
      {"two zero bytes inside a unit",
       Insert(wide, Find(wide, u"\r\nBremsF=") + 5, std::string(2, '\0')), 1},
      {"four zero bytes at a line start",
       Insert(wide, Find(wide, u"\r\nBremsF=") + 4, std::string(4, '\0')), 1},
      {"a control character", Insert(wide, Find(wide, u"Backup=") + 14, W(u"\x07")), 1},
      {"a line without '='", Insert(wide, Find(wide, u"\r\nBremsF=") + 4, W(u"Backup 5\r\n")), 1},
      {"a line without '=' at the end", wide + W(u"Backup"), 1},
      {"a '[' line without ']'", wide + W(u"[QUIL_385\r\n"), 1},
      {"narrow: a zero byte after '='", Insert(narrow, narrow.find("Backup=") + 7, zero), 1},
      {"narrow: a zero byte inside a key", Insert(narrow, narrow.find("BremsF") + 2, zero), 1},
      {"narrow: a control character", Insert(narrow, narrow.find("BremsF"), "\x1b"), 1},
      {"narrow: a line without '='", Insert(narrow, narrow.find("BremsF"), "Backup 5\r\n"), 1},
      {"as the program wrote it", wide, 0},
      {"narrow, as the program wrote it", narrow, 0},
      {"comments", Insert(wide, Find(wide, u"\r\nBremsF=") + 4, W(u"; note\r\n\t;x y\r\n")), 0},
      {"unknown keys and sections",
       Insert(wide, Find(wide, u"\r\nBremsF=") + 4, W(u"Neu=1\r\n=\r\n")) +
           W(u"[Eigenes]\r\nSchl\u00fcssel=Wert\r\n"),
       0},
      {"LF line ends", Replace(wide, crlf, W(u"\n")), 0},
      {"narrow with LF line ends", Replace(narrow, "\r\n", "\n"), 0},
      {"blank lines", Insert(wide, Find(wide, u"\r\nBremsF=") + 4, W(u"\r\n  \r\n\t\r\n")) + crlf,
       0},
  };
  const std::u16string setAside = GetLangText(LANG_ID(11119)), kept = GetLangText(LANG_ID(11130));
  ASSERT_NE(setAside, kept);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clean(dir);
    std::ofstream(dir + "other.chm") << "help";
    std::ofstream(dir + "quil.ini", std::ios::binary) << c.bytes;
    // Read-only: set aside, it leaves a read-only copy that the next faulty file cannot replace.
    std::u16string ini = U(dir + "quil.ini");
    ASSERT_TRUE(SettingsSetFileAttributes(ini.c_str(), SFILE_READONLY));
    MsgSeamReset();
    LocateAndReadSettings();
    if (!c.faulty) {
      EXPECT_EQ(MsgSeamCallCount(), 0);
      EXPECT_EQ(CountFiles(dir, ".bad"), 0);
      EXPECT_EQ(GetBackupCount(), 5);
      EXPECT_EQ(GetTickDelay(), 3000);
      EXPECT_NE(RecentFiles[11][0], 0);
      EXPECT_EQ(RecentFiles[12][0], 0);
      EXPECT_EQ(EditViews.frameRate, 30);
      continue;
    }
    EXPECT_EQ(Messages(212), 1);
    if (Messages(212) != 1) continue;
    std::u16string text = MsgSeamLastCall()->text;
    EXPECT_EQ(text.rfind(setAside, 0), 0u);
    EXPECT_NE(text.find(U(dir + "quil.ini.bad")), std::u16string::npos);
    EXPECT_TRUE(Bytes(dir + "quil.ini.bad") == c.bytes);
    ExpectDefaultSettings();
    EXPECT_NE(Bytes(dir + "quil.ini").find(W(u"\r\nBackup=10\r\n")), std::string::npos);
    EditViews.frameRate = 44;  // a setting changed while running
    SaveSettingsAtShutDown();
    EXPECT_NE(Bytes(dir + "quil.ini").find(W(u"\r\nFrameRate=44\r\n")), std::string::npos);

    // The same damage again: the read-only copy stays, so the file is kept as it is.
    std::ofstream(dir + "quil.ini", std::ios::binary) << c.bytes;
    MsgSeamReset();
    LocateAndReadSettings();
    EXPECT_EQ(Messages(212), 1);
    if (Messages(212) != 1) continue;
    text = MsgSeamLastCall()->text;
    EXPECT_EQ(text.rfind(kept, 0), 0u);
    EXPECT_NE(text.find(U(dir + "quil.ini\"")), std::u16string::npos);
    ExpectDefaultSettings();
    EditViews.frameRate = 44;
    SaveSettingsAtShutDown();
    EXPECT_EQ(Messages(213), 0);
    EXPECT_TRUE(Bytes(dir + "quil.ini") == c.bytes);
    EXPECT_TRUE(Bytes(dir + "quil.ini.bad") == c.bytes);
    EXPECT_EQ(CountFiles(dir, ".~"), 0);
  }
  // In ANSI mode too, where a UTF-16 file is rewritten as narrow text before it is read.
  Clean(dir);
  std::ofstream(dir + "quil.ini", std::ios::binary) << cases[0].bytes;
  MsgSeamReset();
  UnicodeFlag = 0;
  LocateAndReadSettings();
  UnicodeFlag = 1;
  EXPECT_EQ(Messages(212), 1);
  EXPECT_TRUE(Bytes(dir + "quil.ini.bad") == cases[0].bytes);
  SetDefaultSettings();
}

TEST_F(OptionFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  UseOptionFolder();
  LocateAndReadSettings();
  std::string old = Bytes(dir + "quil.ini");
  EditViews.frameRate = 44;
  static const FileFaultKind kinds[] = {FILE_FAULT_OPEN,  FILE_FAULT_WRITE, FILE_FAULT_SHORT_WRITE,
                                        FILE_FAULT_CLOSE, FILE_FAULT_FLUSH, FILE_FAULT_REPLACE};
  for (FileFaultKind k : kinds) {
    MsgSeamReset();
    SetFileFault(k, 1);
    EXPECT_NE(SaveSettingsCommand(), 0) << k;
    EXPECT_EQ(Messages(213), 1) << k;
    EXPECT_EQ(Bytes(dir + "quil.ini"), old) << k;
    EXPECT_EQ(CountFiles(dir, ".~"), 0) << k;
    ClearFileFaults();
  }
  // The complete file reaches the disk before it is closed and takes the name.
  StartRecordingFileCalls();
  EXPECT_EQ(SaveSettingsCommand(), 0);
  StopRecordingFileCalls();
  EXPECT_NE(Bytes(dir + "quil.ini"), old);
  std::string faults;
  const std::vector<std::string> moved = FilesMovedIntoPlace(RecordedFileCalls(), &faults);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].substr(moved[0].find('>')), ">quil.ini");
  EXPECT_EQ(faults, "");
}

TEST_F(OptionFileTest, ASecondInstanceWritesNothing) {
  UseOptionFolder();
  SecondInstance = 1;
  LocateAndReadSettings();  // reads (nothing there) but writes no file of defaults
  EXPECT_EQ(Bytes(dir + "quil.ini"), "");
  MsgSeamReset();
  EXPECT_EQ(SaveSettingsCommand(), SETTINGS_SECOND_INSTANCE);
  EXPECT_EQ(Messages(211), 1);
  SaveSettingsAtShutDown();
  EXPECT_EQ(Bytes(dir + "quil.ini"), "");
}

TEST_F(OptionFileTest, TheSearchAsksForAFileFoundElsewhereButNeverWithTheSwitch) {
  // A folder remembered by an older version holds a file: question 214, which says so; Yes copies
  // it here.
  Put("[QUIL_384]\nFrameRate=50\n", other);
  std::u16string o = U(other);
  o.pop_back();
  WriteStoredValue(u"Q383_PFAD", o.c_str());
  MsgSeamPushAnswer(MSG_RESULT_YES);
  LocateAndReadSettings();
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(std::u16string(MsgSeamCall(0)->text).rfind(GetLangText(LANG_ID(11801)), 0), 0u);
  EXPECT_EQ(EditViews.frameRate, 50);
  EXPECT_EQ(Bytes(dir + "quil.ini"), Bytes(other + "quil.ini"));

  // The folder this version was last used in is another one: its file is of this version.
  Clean(dir);
  MsgSeamReset();
  WriteStoredValue(u"Q383_PFAD", u"");
  WriteStoredValue(u"Q384_PFAD", o.c_str());
  MsgSeamPushAnswer(MSG_RESULT_NO);
  LocateAndReadSettings();
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(std::u16string(MsgSeamCall(0)->text).rfind(GetLangText(LANG_ID(11803)), 0), 0u);

  // With the I= switch no remembered folder is searched.
  Clean(dir);
  MsgSeamReset();
  UseOptionFolder();
  LocateAndReadSettings();
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(EditViews.frameRate, 25);
}

TEST_F(OptionFileTest, NarrowModeReadsAWideFile) {
  std::string text = Fixture();
  Put(text);
  UseOptionFolder();
  UnicodeFlag = 0;
  LocateAndReadSettings();
  UnicodeFlag = 1;
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(EditViews.frameRate, 30);
  EXPECT_EQ(std::u16string(GetSearchHistoryEntry(0)), u"newest");
}

// The palette selection and the level-change variant as option files of earlier versions hold
// them (the selections their status panes and the user-symbol dialog could make): read into the
// palette, they are written back as they were.
TEST_F(OptionFileTest, PaletteSelectionsOfEarlierFilesReadBackTheSame) {
  struct Case {
    const char* line;
    int group, index;
    uint32_t mask;
    int mirror;
  } cases[] = {
      {"N=0,0,1,k", 0, 0, 1, 0},           {"N=0,4,100,k", 0, 4, 0x100, 0},
      {"N=0,36,4000,S", 0, 36, 0x4000, 1}, {"N=0,2,1000,k", 0, 2, 0x1000, 0},
      {"N=2,0,4000,S", 2, 0, 0x4000, 1},   {"N=3,399,1,S", 3, 399, 1, 1},
      {"N=0,3,0,k", 0, 0, 0, 0},  // no kind: no entry allows it
  };
  for (const Case& c : cases) {
    MsgSeamReset();
    Put(std::string("[QUIL_384]\n") + c.line + "\nBauformTunn=-2\n");
    UseOptionFolder();
    LocateAndReadSettings();
    EXPECT_EQ(MsgSeamCallCount(), 0) << c.line;
    int index = -1, mirror = -1;
    uint32_t mask = 0;
    EXPECT_EQ(GetPaletteSelection(&index, &mask, &mirror), c.group) << c.line;
    EXPECT_EQ(index, c.index) << c.line;
    EXPECT_EQ(mask, c.mask) << c.line;
    EXPECT_EQ(mirror, c.mirror) << c.line;
    EXPECT_EQ(GetClassBVariant(), -2);
    ASSERT_EQ(WriteSettingsFile(), 0);
    std::string written = Bytes(dir + "quil.ini");
    std::string expected = c.group == 0 && c.mask == 0 ? "N=0,0,0,k" : c.line;
    EXPECT_NE(written.find(W(std::u16string(expected.begin(), expected.end()) + u"\r\n")),
              std::string::npos)
        << c.line;
    EXPECT_NE(written.find(W(u"BauformTunn=-2\r\n")), std::string::npos);
  }
  SelectPaletteGroup(0, 0, 1, 0);
  SetClassBVariant(0);
}
