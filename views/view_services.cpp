// The display switches that the views' placing and drawing read, and the raster abilities of the
// screen that the window buffers use.
#include "views/view_services.h"
#include "graphics/colours.h"
#include "model/grid.h"

int PlaceOverTrainSwitch = 0;
int CellMarkDisplaySwitch = 0;
int LogPointDisplaySwitch = 0;

static int RasterDibFlag = 0, RasterSetPixelVFlag = 0;
// Each flag is on only when the setting allows it and the screen can do it.
void QueryRasterCaps(int allowDibTransfer, int allowSetPixelV) {
  int caps = GetScreenRasterCaps();
  RasterDibFlag = allowDibTransfer && (caps & RASTER_CAN_DIB_TO_DEVICE) ? 1 : 0;
  RasterSetPixelVFlag = allowSetPixelV && (caps & RASTER_CAN_BITBLT) ? 1 : 0;
}
int GetRasterCapsFlags(int* setPixelVFlag) {
  if (setPixelVFlag) *setPixelVFlag = RasterSetPixelVFlag;
  return RasterDibFlag;
}
