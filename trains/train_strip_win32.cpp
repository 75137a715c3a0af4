// The vehicle strip of the train forms on the dialog's own device context.
#include "app/dialog.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform_ui.h"
#include "graphics/vehicle_cell.h"
#include "trains/train_dialogs.h"
#include "views/view_services.h"

// Draws a row of vehicle pictures into a dialog control and returns VehicleStripState's verdict,
// or 0 when the control is narrower than 32 units or no device context is available. The number of
// cells is the control's width divided by 32, so a 200-wide control gives 6. Each vehicle takes
// its code from the first value of its pair and faces the strip's direction, keeping only the
// pair's reversed bit. For states 0 and 2 a language text is drawn over the strip.
int PaintVehicleStrip(WrapWindow dialog, uint32_t controlId, const uint32_t* pairs, int count,
                      int leftwards) {
  DlgRect r = {0, 0, 0, 0};
  GetControlRectInDialog(dialog, controlId, &r);
  int cells = (r.right - r.left) / 32;
  if (cells < 1) return 0;
  if (count > TRAIN_WORK_VEHICLES) count = TRAIN_WORK_VEHICLES;
  if (!pairs) count = 0;
  static uint32_t codes[TRAIN_WORK_VEHICLES], directions[TRAIN_WORK_VEHICLES];
  for (int i = 0; i < count; i++) {
    codes[i] = pairs[2 * i];
    directions[i] =
        (leftwards ? VDIR_HORIZONTAL_BACK : VDIR_HORIZONTAL) | (pairs[2 * i + 1] & VDIR_REVERSED);
  }
  WrapDC dc = WrapGetDC(dialog);
  if (!dc) return 0;
  int top = r.top + (r.bottom - r.top - 16) / 2;
  int length = DrawVehicleRow(dc, r.left, top, cells, 0, codes, directions, count);
  int state = VehicleStripState(count, length, cells);
  const char16_t* text = state == 0   ? GetLangText(LANG_ID(19340))
                         : state == 2 ? GetLangText(LANG_ID(19024))
                                      : nullptr;
  if (text) {
    WrapSetBkMode(dc, 1);  // transparent
    int n = StringLength(text);
    WrapSize size = {0, 0};
    WrapGetTextExtentPoint32(dc, text, n, &size);
    // State 0 text starts 4 units inside the left edge, and state 2 text ends 2 units inside the
    // right edge, both centred vertically.
    int x = state == 0 ? r.left + 4 : r.right - size.cx - 2;
    WrapTextOut(dc, x, r.top + (r.bottom - r.top - size.cy) / 2, text, n);
  }
  WrapReleaseDC(dialog, dc);
  return state;
}
