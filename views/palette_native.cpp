// The palette's status-window drawing in the native build: there is no status window; the tests
// give a surface of their own, and every drawing request is counted.
#include "views/palette.h"

NativeSurface* PaletteTestSurface = nullptr;
int PaletteStatusRequests = 0;

void* PaletteStatusDC() {
  PaletteStatusRequests++;
  return PaletteTestSurface;
}
