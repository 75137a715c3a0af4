// Names of files to read that stand for no file on the disk (a pipe without a writer, a folder),
// given on the command line, chosen in the open dialog or read from the option file: each reader
// comes back at once with what it does for a file it cannot open.
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "app/entry.h"
#include "app/filedialog.h"
#include "app/help.h"
#include "app/netcmd.h"
#include "app/optionfile.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/msgbox_seam.h"
#include "core/settings_platform.h"
#include "core/stream.h"
#include "dialog_test_util.h"
#include "file_test_util.h"
#include "model/general_section.h"
#include "not_a_file.h"

namespace fs = std::filesystem;

namespace {
std::string Folder() { return std::string(QUIL_TEST_BINARY_DIR) + "/not_a_file_app/"; }
std::string Narrow(const char16_t* s) { return std::string(s, s + StringLength(s)); }

// Runs the start-up row of that component.
void RunStartupStep(const char* component) {
  int n = 0;
  const StartupStep* rows = GetStartupTable(&n);
  for (int i = 0; i < n; i++)
    if (std::string(rows[i].component) == component) {
      rows[i].run();
      return;
    }
  ADD_FAILURE() << "no start-up row " << component;
}

FileChoice gChoice;

// A place where a file to read is named: the name (in the scratch folder, which is the program's
// and the option file's folder), the option file read first (empty: none is read), the reader,
// which tells what it did, and what it does for a file it cannot open (with its messages).
struct Place {
  const char* what;
  const char* file;
  const char* optionFile;
  std::function<std::string()> read;
  std::string result;
  std::vector<int> messages;
};

const Place kPlaces[] = {
    {"network file from the command line, the open dialog or the recent list",
     "place.nt3",
     "",
     [] {
       gChoice.choice = W(Folder() + "place.nt3");
       return std::to_string(OpenNetworkCommand(gChoice.choice.c_str()));
     },
     "-1",
     {101}},
    {"option file named on the command line",
     "place.ini",
     "",
     [] {
       CopyString(Entry.optionFileName, u"place.ini");
       LocateAndReadSettings();
       return std::string(fs::exists(Folder() + "place.ini.bad") ? "set aside" : "left");
     },
     "set aside",
     {212}},
    {"main language file the option file names",
     "place.lng",
     "[QUIL_384]\nSprache_P=place.lng\n",
     [] {
       LocateAndReadSettings();
       RunStartupStep("character order");
       return Narrow(LanguageFileName);
     },
     "quil.lng",
     {}},
    {"second language file the option file names",
     "place.lnv",
     "[QUIL_384]\nSprache_F=place.lnv\n",
     [] {
       LocateAndReadSettings();
       RunStartupStep("character order");
       return Narrow(SecondLanguageFileName);
     },
     "quil.lnv",
     {}},
    {"help file the option file names",
     "place.chm",
     "[QUIL_384]\nHilfe=place.chm\n",
     [] {
       LocateAndReadSettings();
       return Narrow(GetHelpFileName());
     },
     "quil.chm",
     {}},
};

class NotAFileApp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    // The program's own files, so that only the name under test is missing or no file.
    for (const char* f : {"quil.lng", "quil.lnv", "quil.lnx", "quil.chm"})
      fs::copy_file(std::string(QUIL_TEST_DATA_DIR) + "/" + f, Folder() + f);
    SetKindFolder(FILE_KIND_PROGRAM, W(Folder()).c_str());
    SetKindFolder(FILE_KIND_NETWORK, W(Folder()).c_str());
    CopyString(Entry.defaultFolder, W(Folder()).c_str());
    CopyString(Entry.optionFolder, W(Folder()).c_str());
    CopyString(Entry.optionFileName, u"quil.ini");
    NativeRegistryClear();
    MsgSeamReset();
    gChoice = FileChoice();
    FileDialogSeamSetUser(ChooseFile, &gChoice);
  }
  void TearDown() override {
    FileDialogSeamSetUser(nullptr, nullptr);
    Entry.optionFolder[0] = 0;
    CopyString(Entry.optionFileName, u"quil.ini");
    SetDefaultSettings();
    MsgSeamReset();
    fs::remove_all(Folder());
    LoadTestLanguage();
  }
};
}  // namespace

TEST_F(NotAFileApp, EveryReaderDoesWhatItDoesForAFileItCannotOpenAtOnce) {
  for (const Place& p : kPlaces) {
    for (NotAFileKind kind : kNotAFileKinds) {
      SCOPED_TRACE(std::string(p.what) + " naming " + NotAFileKindName(kind));
      const std::string path = Folder() + p.file;
      RemoveNotAFile(Folder() + "quil.ini");
      RemoveNotAFile(path + ".bad");
      if (p.optionFile[0]) WriteAll(Folder() + "quil.ini", p.optionFile);
      ASSERT_TRUE(PutNotAFile(path, kind));
      CopyString(Entry.optionFileName, u"quil.ini");
      MsgSeamReset();
      std::string result;
      EXPECT_TRUE(ReturnsAtOnce([&] { result = p.read(); }, path));
      EXPECT_EQ(result, p.result);
      EXPECT_EQ(ShownMessages(), p.messages);
      EXPECT_EQ(StreamIsOpen(), 0);
      RemoveNotAFile(path);
      SetDefaultSettings();
    }
  }
}
