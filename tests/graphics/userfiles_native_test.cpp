// The user graphic-file lists: the names the loaders read, the list dialogs 98 and 99 driven
// through the native dialog seam (choose, cancel the file dialog, clear, OK takes over only the
// rows touched, a file in use is locked), and the loading of every listed symbol file with its
// reports (dialog 120, "do not report again") and the errors that stop it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/filedialog.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "graphics/userfiles.h"
#include "graphics/vehicles.h"
#include "graphics_test_util.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

namespace {
std::u16string Text(WrapWindow dlg, uint32_t id) {
  const char16_t* t = DialogSeamText(dlg, id);
  return t ? std::u16string(t) : std::u16string();
}
// A row as the list holds it (its mark's parameters may be 0 units): the item's data is the
// row's height word and the row.
std::u16string Row(WrapWindow dlg, int n) {
  const char16_t* t = (const char16_t*)DlgCtlListData(dlg, 106, n);
  if (!t || DialogSeamListText(dlg, 106, n) == nullptr) return std::u16string();
  EXPECT_EQ(t[0], 16) << "the row's height";
  return std::u16string(t + 1, USER_FILE_ROW_UNITS - 1);
}
void Select(WrapWindow dlg, int n) {
  DialogSeamSetListSel(dlg, 106, n);
  DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | 1u << 16, 0);  // LBN_SELCHANGE
}
// A .uzg file of the new form whose symbols each show glyph 0 of the page.
std::vector<uint8_t> GoodUzg() {
  std::vector<uint8_t> b = {'u', 'z', 'g', 26};
  auto u16 = [&](uint16_t v) {
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
  };
  u16(2357), u16(4), u16(0);
  for (int i = 0; i < 4 * 128; i++) b.push_back(4);
  u16(22867), u16(21581);
  for (int s = 0; s < 36; s++)
    for (int j = 0; j < 6; j++) u16(j == 1 ? 0 : 65535);
  return b;
}

struct Walk {
  int step = 0;
  std::vector<uint32_t> templates;
  std::u16string row0, row1, title, quoted, what;
  int enabled[4][2] = {};
  int sel = -1;
  uint32_t press = 0;
};
Walk walk;
int chooseAnswer = 1;  // the file dialog: 1 chooses "signs.uzg", 0 is cancelled
const char16_t* chosenName = u"signs.uzg";

// The file dialog's user picks a file of the network folder.
int ChooseFile(FileDialogRun* run, void*) {
  if (!chooseAnswer) return 0;
  char16_t folder[STREAM_PATH_CHARS];
  GetKindFolder(FILE_KIND_NETWORK, folder);
  std::u16string path = std::u16string(folder) + chosenName;
  CopyStringLimited(run->file, path.c_str(), FILEDLG_NAME_CHARS);
  return 1;
}

class UserFileLists : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadGeneratedGlyphs(), 0);
    SetKindFolder(FILE_KIND_NETWORK, Wide(ScratchDir()).c_str());
    ClearUserFileLists();
    DialogSeamReset();
    MsgSeamReset();
    SetMissingFileReports(1);
    ClearNetModified();
    walk = Walk();
    chooseAnswer = 1;
    FileDialogSeamSetUser(ChooseFile, nullptr);
  }
  void TearDown() override {
    ResetTrains();
    FreeSymbolGraphics();
    ClearUserFileLists();
    DialogSeamReset();
    FileDialogSeamSetUser(nullptr, nullptr);
    MsgSeamReset();
    SetMissingFileReports(1);
  }
};
}  // namespace

TEST_F(UserFileLists, NamesComeFromTheNetworksLists) {
  CopyStringLimited(DocState.symbolFiles[4], u"five.uzg", USER_FILE_NAME + 1);
  CopyStringLimited(DocState.vehicleFiles[99], u"last.nfz", USER_FILE_NAME + 1);
  char16_t name[USER_FILE_NAME_CHARS] = u"untouched";
  EXPECT_EQ(GetSymbolFileName(0, name), 1);
  EXPECT_EQ(GetSymbolFileName(101, name), 1);
  EXPECT_EQ(std::u16string(name), u"untouched");
  EXPECT_EQ(GetSymbolFileName(5, name), 0);
  EXPECT_EQ(std::u16string(name), u"five.uzg");
  EXPECT_EQ(GetSymbolFileName(6, name), 0);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(GetVehicleGraphicFileName(100, name), 0);
  EXPECT_EQ(std::u16string(name), u"last.nfz");
  EXPECT_EQ(GetVehicleGraphicFileName(0, name), 1);
  EXPECT_EQ(GetVehicleGraphicFileName(101, name), 1);
}

TEST_F(UserFileLists, RowsAndTheNamesTheyStore) {
  struct Case {
    const char16_t *in, *ext, *out;
  } cases[] = {
      {u"signs", u"uzg", u"signs.uzg"},
      {u"signs", u"nfz", u"signs.nfz"},
      {u"signs.dat", u"uzg", u"signs.dat"},
      {u"  C:\\maps/old.uzg  ", u"uzg", u"C  maps old.uzg"},
      {u"front, back", u"nfz", u"front.nfz"},
      {u"a b ;c.uzg", u"uzg", u"a b.uzg"},
      {u" ; x", u"uzg", u""},
      {u"", u"uzg", u""},
  };
  for (const Case& c : cases) {
    char16_t out[USER_FILE_NAME_CHARS];
    ConvertFileListName(c.in, c.ext, out);
    EXPECT_EQ(std::u16string(out), std::u16string(c.out)) << std::string(c.in, c.in + 4);
  }
  // a name of 259 units without a dot keeps room for its extension
  std::u16string longName(259, u'n');
  char16_t out[USER_FILE_NAME_CHARS];
  ConvertFileListName(longName.c_str(), u"uzg", out);
  EXPECT_EQ(StringLength(out), 259);
  EXPECT_EQ(std::u16string(out).substr(255), u".uzg");
  // rows: the marked index, the name or the placeholder, blanks up to the full width
  char16_t row[USER_FILE_ROW_UNITS];
  FormatFileListRow(row, 6, 1,
                    u"a\x01"
                    u"b.uzg");
  EXPECT_EQ(row[0], 2);
  EXPECT_EQ(row[1], 6);
  EXPECT_EQ(row[2], 1);
  EXPECT_EQ(std::u16string(row + 4, 4), u" 7: ");
  EXPECT_EQ(row[8], 2);
  EXPECT_EQ(std::u16string(row + 9, 7), u"a?b.uzg") << "a control code shows as ?";
  EXPECT_EQ(StringLength(row + 4), USER_FILE_ROW_UNITS - 5);
  EXPECT_EQ(row[USER_FILE_ROW_UNITS - 2], u' ');
  FormatFileListRow(row, 99, 0, u"ignored");
  EXPECT_EQ(std::u16string(row + 4, 6), u"100: \x02");
  EXPECT_EQ(std::u16string(row + 10, StringLength(GetLangText(11730))),
            std::u16string(GetLangText(11730)));
}

// Choose a file, cancel the file dialog on a named row, clear a row; OK stores those rows only:
// an entry left alone keeps a full path as it stands. The missing file is reported (287).
TEST_F(UserFileLists, SymbolListTakesOverTheRowsTouchedOnly) {
  WriteBytes(ScratchDir() + "signs.uzg", GoodUzg());
  const char16_t* oldPath = u"C:\\nets\\old.uzg";
  CopyStringLimited(DocState.symbolFiles[0], oldPath, USER_FILE_NAME + 1);
  CopyStringLimited(DocState.symbolFiles[2], u"keep.uzg", USER_FILE_NAME + 1);
  CopyStringLimited(DocState.symbolFiles[3], u"clear.uzg", USER_FILE_NAME + 1);
  CopyStringLimited(DocState.symbolFiles[4], u"gone.uzg", USER_FILE_NAME + 1);
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t templateId, void*) {
        Walk& w = walk;
        w.templates.push_back(templateId);
        if (templateId == 120) {  // the reports of missing files after OK
          w.quoted = Text(dlg, 190);
          w.what = Text(dlg, 191);
          w.title = DialogSeamTitle(dlg);
          DialogSeamPress(dlg, DLGID_OK);
          return;
        }
        ASSERT_EQ(templateId, 98u);
        ASSERT_EQ(DialogSeamListCount(dlg, 106), 100);
        switch (w.step++) {
          case 0:  // the row of the last run (none yet: the first) is selected
            w.sel = DialogSeamListSel(dlg, 106);
            w.row0 = Row(dlg, 0);
            w.row1 = Row(dlg, 1);
            w.enabled[0][0] = DialogSeamEnabled(dlg, 120);
            w.enabled[0][1] = DialogSeamEnabled(dlg, 121);
            Select(dlg, 1);
            w.enabled[1][0] = DialogSeamEnabled(dlg, 120);
            w.enabled[1][1] = DialogSeamEnabled(dlg, 121);
            DialogSeamPress(dlg, 120);
            break;
          case 1:  // the chosen file shows in its row; now clear row 4
            w.row1 = Row(dlg, 1);
            w.sel = DialogSeamListSel(dlg, 106);
            Select(dlg, 3);
            DialogSeamPress(dlg, 121);
            break;
          case 2:  // row 5: the file dialog is cancelled, the row empties
            chooseAnswer = 0;
            Select(dlg, 4);
            DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | 2u << 16, 0);  // a double click
            break;
          case 3:
            w.enabled[2][0] = DialogSeamEnabled(dlg, 120);
            w.enabled[2][1] = DialogSeamEnabled(dlg, 121);
            DialogSeamPress(dlg, DLGID_OK);
            break;
          default: ADD_FAILURE() << "the list ran again"; break;
        }
      },
      nullptr);
  EXPECT_EQ(EditSymbolFileList(), 0);
  EXPECT_EQ(walk.step, 4);
  EXPECT_EQ(walk.sel, 1) << "the selection stays on the chosen row";
  EXPECT_NE(walk.row0.find(u" 1: "), std::u16string::npos);
  EXPECT_NE(walk.row0.find(oldPath), std::u16string::npos);
  EXPECT_NE(walk.row1.find(u"signs.uzg"), std::u16string::npos);
  EXPECT_EQ(walk.enabled[0][0], 1);
  EXPECT_EQ(walk.enabled[0][1], 1);
  EXPECT_EQ(walk.enabled[1][0], 1) << "an empty row can be chosen";
  EXPECT_EQ(walk.enabled[1][1], 0) << "but not cleared";
  EXPECT_EQ(walk.enabled[2][1], 0) << "the emptied row";
  EXPECT_EQ(std::u16string(DocState.symbolFiles[0]), oldPath);
  EXPECT_EQ(std::u16string(DocState.symbolFiles[1]), u"signs.uzg");
  EXPECT_EQ(std::u16string(DocState.symbolFiles[2]), u"keep.uzg");
  EXPECT_EQ(DocState.symbolFiles[3][0], 0);
  EXPECT_EQ(DocState.symbolFiles[4][0], 0);
  EXPECT_TRUE(IsNetModified());
  // After OK the files load: the chosen one into page 1, the missing ones are reported.
  EXPECT_EQ(GetSymbolEntry(SYMBOL_USER_FIRST + 36 * 1)->parts[0].source,
            8u * (GLYPH_USER_FIRST + 576 * 1));
  EXPECT_EQ(walk.templates, (std::vector<uint32_t>{98, 98, 98, 98, 120, 120}));
  EXPECT_EQ(walk.quoted, u"\"keep.uzg\"");
  EXPECT_EQ(walk.what, std::u16string(GetLangText(11125)));
  EXPECT_NE(walk.title.find(u"287"), std::u16string::npos);

  // The dialog opens again on the row of the last run; Cancel changes nothing.
  ClearNetModified();
  walk = Walk();
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t, void*) {
        if (walk.step++ == 0) {
          walk.sel = DialogSeamListSel(dlg, 106);
          Select(dlg, 2);
          DialogSeamPress(dlg, 121);
        } else {
          DialogSeamPress(dlg, DLGID_CANCEL);
        }
      },
      nullptr);
  EditSymbolFileList();
  EXPECT_EQ(walk.sel, 4);
  EXPECT_EQ(std::u16string(DocState.symbolFiles[2]), u"keep.uzg");
  EXPECT_FALSE(IsNetModified());
}

// A vehicle-graphic file whose set a train uses: state 2, both buttons off, OK leaves it; another
// file changed frees its sets.
TEST_F(UserFileLists, VehicleFileInUseIsLocked) {
  SetKindFolder(FILE_KIND_NETWORK, Wide(DataDir() + "vehicle_tests/").c_str());
  CopyStringLimited(DocState.vehicleFiles[0], u"user1.nfz", USER_FILE_NAME + 1);
  CopyStringLimited(DocState.vehicleFiles[1], u"user1.nfz", USER_FILE_NAME + 1);
  ASSERT_EQ(LoadVehicleGraphicSet(VG_USER, 0), 0);
  ASSERT_EQ(LoadVehicleGraphicSet(VG_USER | 160, 0), 0);
  TrainRecord* t = AllocTrainRecord(2, 1);
  ASSERT_NE(t, nullptr);
  t->line = 1;
  t->subNumber = 1;
  t->vehicleCount = 1;
  TrainVehicles(t)[0].id = GetVehicleGraphicKey(VG_USER, 0);
  ASSERT_EQ(InsertTrain(t), 0);
  ASSERT_EQ(CountVehicleGraphicUse(VG_USER, 0), 1);
  chosenName = u"other";
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t templateId, void*) {
        Walk& w = walk;
        EXPECT_EQ(templateId, 99u);
        switch (w.step++) {
          case 0:
            Select(dlg, 0);
            w.row0 = Row(dlg, 0);
            w.enabled[0][0] = DialogSeamEnabled(dlg, 120);
            w.enabled[0][1] = DialogSeamEnabled(dlg, 121);
            w.what = Text(dlg, 199);
            DialogSeamPress(dlg, 120);  // refused for the locked row
            break;
          case 1:
            DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | 2u << 16, 0);  // no double click either
            Select(dlg, 1);
            w.enabled[1][0] = DialogSeamEnabled(dlg, 120);
            w.enabled[1][1] = DialogSeamEnabled(dlg, 121);
            DialogSeamPress(dlg, 120);
            break;
          default: DialogSeamPress(dlg, DLGID_OK); break;
        }
      },
      nullptr);
  EditVehicleGraphicFileList();
  chosenName = u"signs.uzg";
  EXPECT_EQ(walk.step, 3) << "the locked row neither chose nor ended on a double click";
  EXPECT_EQ(walk.row0[2], 2) << "state 2 in the row's mark";
  EXPECT_EQ(walk.enabled[0][0], 0);
  EXPECT_EQ(walk.enabled[0][1], 0);
  EXPECT_EQ(walk.enabled[1][0], 1);
  EXPECT_EQ(walk.enabled[1][1], 1);
  EXPECT_EQ(walk.what, std::u16string(GetLangText(11731)));
  EXPECT_EQ(std::u16string(DocState.vehicleFiles[0]), u"user1.nfz");
  EXPECT_EQ(std::u16string(DocState.vehicleFiles[1]), u"other.nfz");
  EXPECT_TRUE(HasVehicleGraphicSet(VG_USER));
  EXPECT_FALSE(HasVehicleGraphicSet(VG_USER | 160)) << "the replaced file's sets are freed";
  EXPECT_TRUE(IsNetModified());
}

// Missing (287) and faulty (282) files are reported while reports are on; "do not report again"
// silences the rest; an empty entry is silent. When the glyph file fails too the loading stops.
TEST_F(UserFileLists, LoadingReportsMissingAndFaultyFiles) {
  WriteBytes(ScratchDir() + "signs.uzg", GoodUzg());
  std::vector<uint8_t> faulty = GoodUzg();
  faulty[4] = 0x36;  // an unknown header
  WriteBytes(ScratchDir() + "faulty.uzg", faulty);
  CopyStringLimited(DocState.symbolFiles[0], u"signs.uzg", USER_FILE_NAME + 1);
  CopyStringLimited(DocState.symbolFiles[2], u"faulty.uzg", USER_FILE_NAME + 1);
  CopyStringLimited(DocState.symbolFiles[5], u"missing.uzg", USER_FILE_NAME + 1);
  static std::vector<std::u16string> titles, files;
  titles.clear(), files.clear();
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t templateId, void*) {
        EXPECT_EQ(templateId, 120u);
        titles.push_back(DialogSeamTitle(dlg));
        files.push_back(Text(dlg, 190));
        EXPECT_EQ(Text(dlg, 120), std::u16string(GetLangText(8106)));
        DialogSeamPress(dlg, walk.press ? walk.press : (uint32_t)DLGID_OK);
      },
      nullptr);
  EXPECT_EQ(LoadUserSymbolFiles(), 0);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_NE(titles[0].find(u"282"), std::u16string::npos);
  EXPECT_EQ(files[0], u"\"faulty.uzg\"");
  EXPECT_NE(titles[1].find(u"287"), std::u16string::npos);
  EXPECT_EQ(files[1], u"\"missing.uzg\"");
  // "do not report again" on the first: the second is not shown, nor any later
  walk.press = 120;
  titles.clear();
  EXPECT_EQ(LoadUserSymbolFiles(), 0);
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_FALSE(AreMissingFileReportsOn());
  EXPECT_EQ(LoadUserSymbolFiles(), 0);
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_EQ(MsgSeamCallCount(), 0);

  // When the glyph file cannot stand in, the first entry stops the loading and nothing after it
  // is tried: without the glyph file 280 (missing) or 283/284 (faulty); with a glyph file cut
  // short before the built-in pages 281 or 285/286. The faulty file is named.
  std::string none = ScratchDir() + "no_glyph_file/", cut = ScratchDir() + "cut_glyph_file/";
  std::filesystem::create_directories(none);
  std::filesystem::create_directories(cut);
  std::filesystem::remove(none + "quil.gzg");
  std::vector<uint8_t> glyphs = ReadBytes(DataDir() + "quil.gzg");
  ASSERT_GT(glyphs.size(), 200000u);
  glyphs.resize(200000);  // within the built-in blocks
  WriteBytes(cut + "quil.gzg", glyphs);
  struct Case {
    const std::string* folder;
    const char16_t* first;
    std::vector<std::u16string> numbers;
  } cases[] = {{&none, u"missing.uzg", {u"280"}},
               {&none, u"faulty.uzg", {u"283", u"284"}},
               {&cut, u"missing.uzg", {u"281"}},
               {&cut, u"faulty.uzg", {u"285", u"286"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.folder + std::string(c.first, c.first + 6));
    UseProgramFolder(*c.folder);
    MsgSeamReset();
    titles.clear();
    CopyStringLimited(DocState.symbolFiles[0], c.first, USER_FILE_NAME + 1);
    EXPECT_EQ(LoadUserSymbolFiles(), 1);
    EXPECT_TRUE(titles.empty()) << "no report dialog";
    ASSERT_EQ(MsgSeamCallCount(), (int)c.numbers.size());
    for (size_t i = 0; i < c.numbers.size(); i++)
      EXPECT_NE(std::u16string(MsgSeamCall((int)i)->title).find(c.numbers[i]),
                std::u16string::npos);
    if (c.numbers.size() == 2)
      EXPECT_NE(std::u16string(MsgSeamCall(0)->text).find(u"faulty.uzg"), std::u16string::npos);
  }
  UseProgramFolder(DataDir());
}

// Typed characters move the selection to the next row whose text starts with them (the rows
// begin with their numbers), the buttons follow the row, and the row is remembered for the next
// run; the list itself does nothing more with the key.
TEST_F(UserFileLists, TypedCharactersSelectTheNextMatchingRow) {
  CopyStringLimited(DocState.symbolFiles[9], u"ten.uzg", USER_FILE_NAME + 1);
  CopyStringLimited(DocState.symbolFiles[48], u"forty-nine.uzg", USER_FILE_NAME + 1);
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t, void*) {
        if (walk.step++) {
          walk.sel = DialogSeamListSel(dlg, 106);
          DialogSeamPress(dlg, DLGID_CANCEL);
          return;
        }
        auto type = [dlg](char16_t c) {
          EXPECT_EQ(DialogSeamSend(dlg, 0x002F, c, (intptr_t)DialogSeamControlWindow(dlg, 106)),
                    -2);
        };
        Select(dlg, 0);
        const struct {
          char16_t typed;
          int times, sel, clear;
        } steps[] = {
            {u'4', 1, 3, 0},   // " 4: "
            {u'4', 1, 39, 0},  // "40: "
            {u'x', 1, 39, 0},  // no row starts with it: the selection stays
            {u'4', 9, 48, 1},  // "49: forty-nine.uzg"
            {u'4', 1, 3, 0},   // past the last match round to the first
            {u'1', 1, 9, 1},   // "10: ten.uzg" is the next after " 4: "
        };
        for (const auto& st : steps) {
          for (int i = 0; i < st.times; i++) type(st.typed);
          EXPECT_EQ(DialogSeamListSel(dlg, 106), st.sel) << (char)st.typed;
          EXPECT_EQ(DialogSeamEnabled(dlg, 120), 1) << st.sel;
          EXPECT_EQ(DialogSeamEnabled(dlg, 121), st.clear) << st.sel;
        }
        DialogSeamPress(dlg, DLGID_CANCEL);
      },
      nullptr);
  EditSymbolFileList();
  EditSymbolFileList();
  EXPECT_EQ(walk.step, 2);
  EXPECT_EQ(walk.sel, 9) << "the row typed to is remembered";
  EXPECT_FALSE(IsNetModified());
}
