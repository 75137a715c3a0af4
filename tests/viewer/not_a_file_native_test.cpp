// The viewer's loaders of the graphic files a network names, when a name stands for no file on the
// disk (a pipe without a writer, a folder): each comes back at once with the message it shows for
// a file it cannot open.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "graphics/background.h"
#include "graphics/graphics_section.h"
#include "graphics/graphics_test_util.h"
#include "graphics/userfiles.h"
#include "model/general_section.h"
#include "not_a_file.h"

#ifndef QUIL_VIEWER
#error "the viewer's tests are built on the viewer's library"
#endif

namespace {
std::vector<std::u16string> Titles;  // of the dialogs and message boxes shown

const GraphicFilePlace kPlaces[] = {
    {"user symbol file", "viewer_place.uzg",
     [] { CopyStringLimited(DocState.symbolFiles[0], u"viewer_place.uzg", USER_FILE_NAME + 1); },
     LoadUserSymbolFiles, 0, u"287"},
    {"background picture", "viewer_place.bmp", [] { SetBackgroundFileName(u"viewer_place.bmp"); },
     LoadBackgroundImage, 1, u"625"},
};
}  // namespace

TEST(ViewerNotAFile, EveryLoaderShowsItsCannotOpenMessageAtOnce) {
  ASSERT_EQ(LoadGeneratedGlyphs(), 0);
  SetKindFolder(FILE_KIND_NETWORK, Wide(ScratchDir()).c_str());
  PressOkInEveryDialog(&Titles);
  SetMissingFileReports(1);
  for (const GraphicFilePlace& p : kPlaces) {
    for (NotAFileKind kind : kNotAFileKinds) {
      ASSERT_NO_FATAL_FAILURE(ExpectCannotOpenMessage(p, kind, ScratchDir(), &Titles, [] {
        ClearUserFileLists();
        ClearBackground();
      }));
    }
  }
  ClearUserFileLists();
  ClearBackground();
  FreeGraphicData();
  FreeSymbolGraphics();
  DialogSeamReset();
  MsgSeamReset();
}
