// The picture of the vehicle list on the dialog's own device context: the selected vehicle
// running rightwards and leftwards in two rows, and standing upright going up and going down.
#include "app/dialog.h"
#include "core/platform_ui.h"
#include "graphics/vehicle_cell.h"
#include "trains/train_dialogs.h"
#include "views/view_services.h"

int PaintVehicleDirections(WrapWindow dialog, uint32_t controlId, uint32_t vehicleCode) {
  DlgRect r = {0, 0, 0, 0};
  GetControlRectInDialog(dialog, controlId, &r);
  int cells = (r.right - r.left) / 32;
  if (cells < 2) return 0;
  if (cells > 8) cells = 8;
  WrapDC dc = WrapGetDC(dialog);
  if (!dc) return 0;
  int top = r.top + 4, drawn = 0;
  // the rows: every cell drawn, empty past the vehicle's end
  const uint32_t rows[2] = {VDIR_HORIZONTAL, VDIR_HORIZONTAL_BACK};
  for (int k = 0; k < 2; k++) {
    int y = top + 24 * k;
    if (vehicleCode && DrawCellVehicles(dc, r.left, y, cells, 1, vehicleCode, rows[k]) > 0)
      drawn++;
    else
      for (int c = 0; c < cells; c++)
        DrawCellPreview(dc, r.left + 32 * c, y, 0xC000, 0, 0, 0, 0xC000, 0, 6);
  }
  // upright: the lower cell, and the cell above it for a vehicle longer than one cell
  const uint32_t upright[2] = {VDIR_VERTICAL, VDIR_VERTICAL_BACK};
  int lower = top + 24 * 2 + 16;
  for (int k = 0; k < 2; k++) {
    int x = r.left + 48 * k;
    DrawCellPreview(dc, x, lower - 16, 0xC000, 0, 0, 0, 0xC000, 0, 6);
    DrawCellPreview(dc, x, lower, 0xC000, 0, 0, 0, 0xC000, 0, 6);
    if (vehicleCode && DrawVehicleUpright(dc, x, lower, 1, vehicleCode, upright[k]) > 0) drawn++;
  }
  WrapReleaseDC(dialog, dc);
  return drawn;
}
