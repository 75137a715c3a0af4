// The picture export's commands: choosing the file, the question before replacing one, the run
// with the marked block, the messages of the results, and the options dialog.
#include "app/picture_cmd.h"
#include "app/cursor.h"
#include "app/dialog.h"
#include "app/filedialog.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "model/grid.h"
#include "model/picture_export.h"
#include "views/block_commands.h"
#include "views/view_services.h"

// Index i is radio button i of the colour group, so OK stores kModes[i]. PictureModeButton maps a
// stored mode back to the index it preselects: a mode without the mono flag that has bits 4 and 8
// gives 2 + 1 + 2 = 5.
static const int32_t kModes[6] = {1, 5, 2, 6, 10, 14};
// Radio button i of the scale group stores kScales[i]. The dialog preselects by comparing the
// current scale with these same values, so a scale outside them leaves no scale button checked.
static const int32_t kScales[5] = {1, 2, 4, 8, 16};

// With the mono flag only bit 4 counts, giving 0 or 1. Without it, bit 4 adds 1 and bit 8 adds 2
// to a base of 2, so the result stays in 0..5.
int PictureModeButton(int32_t mode) {
  if (mode & PICTURE_MODE_MONO) return (mode & 4) ? 1 : 0;
  return 2 + ((mode & 4) ? 1 : 0) + ((mode & 8) ? 2 : 0);
}

void PictureOptionsDialog(WrapWindow parent) {
  const int mode = PictureModeButton(GetPictureMode());
  const uint8_t on = DLGB_CHECKED;
  DialogRecord d[] = {
      DlgTitle(LANG_ID(11290), 42004, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(11291)),
      DlgRadio(PICTURE_MODE_FIRST_RADIO + 0, LANG_ID(11292), mode == 0 ? on : 0),
      DlgRadio(PICTURE_MODE_FIRST_RADIO + 1, LANG_ID(11293), mode == 1 ? on : 0),
      DlgRadio(PICTURE_MODE_FIRST_RADIO + 2, LANG_ID(11294), mode == 2 ? on : 0),
      DlgRadio(PICTURE_MODE_FIRST_RADIO + 3, LANG_ID(11295), mode == 3 ? on : 0),
      DlgRadio(PICTURE_MODE_FIRST_RADIO + 4, LANG_ID(11296), mode == 4 ? on : 0),
      DlgRadio(PICTURE_MODE_FIRST_RADIO + 5, LANG_ID(11297), mode == 5 ? on : 0),
      DlgText(191, LANG_ID(11298)),
      DlgRadio(PICTURE_SCALE_FIRST_RADIO + 0, LANG_ID(11299), GetPictureScale() == 1 ? on : 0),
      DlgRadio(PICTURE_SCALE_FIRST_RADIO + 1, LANG_ID(11300), GetPictureScale() == 2 ? on : 0),
      DlgRadio(PICTURE_SCALE_FIRST_RADIO + 2, LANG_ID(11301), GetPictureScale() == 4 ? on : 0),
      DlgRadio(PICTURE_SCALE_FIRST_RADIO + 3, LANG_ID(11302), GetPictureScale() == 8 ? on : 0),
      DlgRadio(PICTURE_SCALE_FIRST_RADIO + 4, LANG_ID(11303), GetPictureScale() == 16 ? on : 0),
      DlgOk(),
      DlgCancel(),
      DlgHelp(),
      DlgEnd(),
  };
  // Anything but OK leaves mode and scale as they were. After OK, each group stores the value of
  // its checked button, and a group with no checked button keeps its current setting.
  if (RunDialog(parent, PICTURE_OPTIONS_TEMPLATE, DlgF_Einfach, d) != DLGR_OK) return;
  for (int i = 0; i < 6; i++)
    if (FindDescriptorItem(d, PICTURE_MODE_FIRST_RADIO + i)->button.flags & on)
      SetPictureMode(kModes[i]);
  for (int i = 0; i < 5; i++)
    if (FindDescriptorItem(d, PICTURE_SCALE_FIRST_RADIO + i)->button.flags & on)
      SetPictureScale(kScales[i]);
}

void ExportPictureCommand() {
  if (IsGridEmpty()) return;
  // A nonzero result picks both the block form of the file dialog's title and the block form of
  // the write below.
  const int marked = SetBlockMarkMode(3);
  char16_t file[FILEDLG_NAME_CHARS];
  int exists = 0;
  if (FileDialog(marked ? LANG_ID(11281) : LANG_ID(11280), LANG_ID(11283), 42004, 1, 0,
                 PictureOptionsDialog, FILE_KIND_PICTURE, GetLangText(LANG_ID(11022)), &exists,
                 file, u"pcx", LANG_ID(11284)) != FILEDLG_CHOSEN)
    return;
  // The question is the chosen file name followed by the language text. Each part is copied with
  // its own limit, and n is used as the offset so the text follows the name directly.
  if (exists) {
    char16_t question[FILEDLG_NAME_CHARS + 260];
    int n = CopyStringLimited(question, file, FILEDLG_NAME_CHARS);
    CopyStringLimited(question + n, GetLangText(LANG_ID(11023)), 260);
    if (AskQuestion(221, question) != MSG_RESULT_YES) return;
  }
  // The busy cursor covers only the write and is ended before any result message is shown.
  SetCursorMode(CURSOR_BUSY_BEGIN);
  int r;
  if (marked) {
    // Modes 4 and 5 bracket the write of the marked block, so mode 5 follows even when the write
    // fails.
    SetBlockMarkMode(4);
    r = WritePcxPicture(file, 1);
    SetBlockMarkMode(5);
  } else {
    r = WritePcxPicture(file, 0);
  }
  SetCursorMode(CURSOR_BUSY_END);
  // Results 1 to 5 each show their own error; 0 and any other value show nothing.
  if (r == 1) ShowErrorText(224, LANG_ID(11109));
  if (r == 2) ShowErrorText(225, LANG_ID(11110));
  if (r == 3) ShowErrorText(222, LANG_ID(11108));
  if (r == 4) ShowErrorText(228, LANG_ID(11105));
  if (r == 5) ShowErrorText(229, LANG_ID(11106));
}
