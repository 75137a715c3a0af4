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
std::vector<std::u16string> Titles;  // of the dialogs and message boxes shown

void Name(char16_t* entry, const char* name) {
  CopyStringLimited(entry, Wide(name).c_str(), USER_FILE_NAME + 1);
}

const GraphicFilePlace kPlaces[] = {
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
    PressOkInEveryDialog(&Titles);
    MsgSeamReset();
    SetMissingFileReports(1);
    ResetVehicleLoadReports();
    SetNumberedFileReported(0);
    Titles.clear();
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
  for (const GraphicFilePlace& p : kPlaces) {
    for (NotAFileKind kind : kNotAFileKinds) {
      ASSERT_NO_FATAL_FAILURE(ExpectCannotOpenMessage(p, kind, ScratchDir(), &Titles, [] {
        ResetVehicleLoadReports();
        SetNumberedFileReported(0);
      }));
      ClearUserFileLists();
    }
  }
}
