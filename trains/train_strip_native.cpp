// The vehicle strip of the train forms in the native build: no device context exists, so the
// strip is measured as a strip of twelve cells would show it and noted for the tests.
#include "graphics/vehicles.h"
#include "trains/train_dialogs.h"

VehicleStripSeamRecord VehicleStripSeam;

int PaintVehicleStrip(WrapWindow dialog, uint32_t controlId, const uint32_t* pairs, int count,
                      int leftwards) {
  int length = 0, drawn = 0;
  for (int i = 0; pairs && i < count; i++) {
    const VehicleGraphicEntry* e = FindVehicleGraphic(pairs[2 * i]);
    if (!e) break;
    length += e->length;
    drawn++;
  }
  int state = VehicleStripState(count, length, VEHICLE_STRIP_SEAM_CELLS);
  VehicleStripSeam.paints++;
  VehicleStripSeam.leftwards = leftwards;
  VehicleStripSeam.vehicles = drawn;
  VehicleStripSeam.state = state;
  return state;
}
