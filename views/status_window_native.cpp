// The status window in the native build: its panes are drawn into a test's surface.
#include "views/surface_native.h"
#include "views/view_services.h"

void* StatusTestSurface = nullptr;

void* StatusPanesDC() { return StatusTestSurface; }

void PaintStatusWindow() {
  NativeSurface* s = (NativeSurface*)StatusPanesDC();
  if (s) DrawStatusWindow(s, s->width, s->height);
}
