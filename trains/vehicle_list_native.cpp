// The picture of the vehicle list in the native build: no device context exists, so the painting
// is noted for the tests (the vehicle and whether it has a graphic to draw).
#include "graphics/vehicles.h"
#include "trains/train_dialogs.h"

VehicleDirectionsSeamRecord VehicleDirectionsSeam;

int PaintVehicleDirections(WrapWindow dialog, uint32_t controlId, uint32_t vehicleCode) {
  (void)dialog, (void)controlId;
  int drawn = vehicleCode && FindVehicleGraphic(vehicleCode) ? 4 : 0;
  VehicleDirectionsSeam.paints++;
  VehicleDirectionsSeam.code = vehicleCode;
  VehicleDirectionsSeam.drawn = drawn;
  return drawn;
}
