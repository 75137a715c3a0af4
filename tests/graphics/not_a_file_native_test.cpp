// Graphic files a network names that are no files on the disk (a pipe without a writer, a
// folder): each loader comes back at once with the message it shows for a file it cannot open.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_seam.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "graphics/background.h"
#include "graphics/graphics_section.h"
#include "graphics/userfiles.h"
#include "graphics/vehicles.h"
#include "graphics_test_util.h"
#include "model/general_section.h"
#include "not_a_file.h"

namespace {
// The titles of the message boxes and dialogs shown since the reset.
std::vector<std::u16string> DialogTitles;
std::vector<std::u16string> ShownTitles() {
  std::vector<std::u16string> out = DialogTitles;
  for (int i = 0; i < MsgSeamCallCount(); i++) out.push_back(MsgSeamCall(i)->title);
  return out;
}

void Name(char16_t* entry, const char* name) {
  CopyStringLimited(entry, Wide(name).c_str(), USER_FILE_NAME + 1);
}

// A place where a network names a graphic file: the file name it reads, how the network names it,
// the load that reads it with its result, and the message that load shows for a file it cannot
// open.
struct Place {
  const char* what;
  const char* file;
  void (*name)();
  int (*load)();
  int result;
  const char16_t* message;
};
const Place kPlaces[] = {
    {"background picture", "pipe.bmp", [] { SetBackgroundFileName(u"pipe.bmp"); },
     LoadBackgroundImage, 1, u"625"},
    {"user symbol file", "pipe.uzg", [] { Name(DocState.symbolFiles[0], "pipe.uzg"); },
     LoadUserSymbolFiles, 0, u"287"},
    {"vehicle-graphic file", "pipe.nfz", [] { Name(DocState.vehicleFiles[0], "pipe.nfz"); },
     [] { return LoadVehicleGraphicSet(VG_USER, 0); }, 2, u"623"},
    {"numbered vehicle-graphic file", "pipe.uzz",
     [] { Name(DocState.vehicleFiles[0], "pipe.nfz"); },
     [] {
       char16_t name[VG_NAME_UNITS];
       return GetNumberedVehicleGraphicName(name, 50000);
     },
     1, u"722"},
};

class NotAFileGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadGeneratedGlyphs(), 0);
    SetKindFolder(FILE_KIND_NETWORK, Wide(ScratchDir()).c_str());
    ClearUserFileLists();
    ClearBackground();
    DialogSeamReset();
    DialogSeamSetUser(
        [](WrapWindow dlg, uint32_t, void*) {
          DialogTitles.push_back(DialogSeamTitle(dlg));
          DialogSeamPress(dlg, DLGID_OK);
        },
        nullptr);
    MsgSeamReset();
    SetMissingFileReports(1);
    ResetVehicleLoadReports();
    SetNumberedFileReported(0);
    DialogTitles.clear();
  }
  void TearDown() override {
    ClearBackground();
    ClearUserFileLists();
    FreeGraphicData();
    FreeSymbolGraphics();
    DialogSeamReset();
    MsgSeamReset();
    ResetVehicleLoadReports();
    SetNumberedFileReported(0);
  }
};
}  // namespace

TEST_F(NotAFileGraphics, EveryLoaderShowsItsCannotOpenMessageAtOnce) {
  for (const Place& p : kPlaces) {
    for (NotAFileKind kind : kNotAFileKinds) {
      SCOPED_TRACE(std::string(p.what) + " named by " + NotAFileKindName(kind));
      const std::string path = ScratchDir() + p.file;
      ASSERT_TRUE(PutNotAFile(path, kind));
      MsgSeamReset();
      ResetVehicleLoadReports();
      SetNumberedFileReported(0);
      DialogTitles.clear();
      p.name();
      int result = -1;
      EXPECT_TRUE(ReturnsAtOnce([&] { result = p.load(); }, path));
      EXPECT_EQ(result, p.result);
      std::vector<std::u16string> titles = ShownTitles();
      ASSERT_EQ(titles.size(), 1u);
      EXPECT_NE(titles[0].find(p.message), std::u16string::npos);
      EXPECT_EQ(StreamIsOpen(), 0);
      RemoveNotAFile(path);
      ClearUserFileLists();
    }
  }
}
