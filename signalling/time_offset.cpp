// The time offset dialog and the shift of a schedule page by it.
#include "signalling/time_offset.h"
#include "../resources/route_dialogs.h"
#include "app/dialog.h"
#include "app/frontend.h"
#include "app/position_cmds.h"
#include "core/langtext.h"
#include "core/msgbox.h"

namespace {

constexpr uint16_t kHelpTimeOffset = 43038;
constexpr uint32_t kNegative = 400;

struct OffsetForm {
  char16_t part[3][16];  // hours, minutes, seconds
  int32_t seconds;       // the offset without its sign
};

// Each part in its range (a field that does not read counts 0); a negative or too large value is
// refused on its field.
uint32_t CheckOffset(DialogRecord*, void* context) {
  OffsetForm* f = (OffsetForm*)context;
  static const int64_t kHighest[3] = {23, 59, 59}, kUnit[3] = {3600, 60, 1};
  int64_t total = 0;
  for (int i = 0; i < 3; i++) {
    int64_t v = 0;
    if (!ReadIntField(f->part[i], &v)) v = 0;
    if (v < 0 || v > kHighest[i]) {
      ShowErrorText(774, LANG_ID(21076));
      return 140 + (uint32_t)i;
    }
    total += v * kUnit[i];
  }
  f->seconds = (int32_t)total;
  return 0;
}

}  // namespace

int AskTimeOffset(ScheduleRow* rows, int mode, int* row) {
  static OffsetForm f;
  f = OffsetForm{};
  for (int i = 0; i < 3; i++) f.part[i][0] = u'0';
  DialogRecord d[] = {
      DlgTitle(mode == TIME_OFFSET_SCHEDULE ? LANG_ID(21540) : LANG_ID(21550), kHelpTimeOffset,
               DLG_NO_FOCUS),
      DlgText(190, LANG_ID(21541)),
      DlgText(191, LANG_ID(21542)),
      DlgText(192, LANG_ID(21543)),
      DlgEdit(140, f.part[0], 16, DLGE_RANGE | DLGE_TRIM, 0, 23),
      DlgEdit(141, f.part[1], 16, DLGE_RANGE | DLGE_TRIM, 0, 59),
      DlgEdit(142, f.part[2], 16, DLGE_RANGE | DLGE_TRIM, 0, 59),
      DlgCheck(kNegative, LANG_ID(21544), 0),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_TIME_OFFSET, nullptr, d, CheckOffset, &f) != DLGR_OK) return 1;
  if (f.seconds == 0) return 1;
  const DialogRecord* negative = FindDescriptorItem(d, kNegative);
  int32_t offset = negative && (negative->button.flags & DLGB_CHECKED) ? -f.seconds : f.seconds;
  int r = ShiftScheduleTimes(rows, offset, row);
  if (r == SHIFT_ROW_FULL || r == SHIFT_NO_MEMORY) ShowErrorText(775, LANG_ID(8005));
  return r;
}
