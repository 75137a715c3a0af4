// The vehicle-graphics editor's drawing, key state and mouse capture on Win32.
#include "core/platform_ui.h"
#include "graphics/vehicle_editor_dialog.h"
#include "views/view_services.h"

// Gets the dialog's device context for each image and gives it back at once; a null dialog or
// pixels, a size below 1 or a failed context draws nothing.
void EditorDrawImage(WrapWindow dialog, int x, int y, int width, int height,
                     const uint32_t* pixels) {
  if (!dialog || !pixels || width < 1 || height < 1) return;
  WrapDC dc = WrapGetDC(dialog);
  if (!dc) return;
  WrapSetPixelsToDevice(dc, x, y, width, height, pixels);
  WrapReleaseDC(dialog, dc);
}

void EditorDrawGlyph(WrapWindow dialog, int x, int y, char16_t sign, uint32_t colour,
                     uint32_t background) {
  if (!dialog) return;
  WrapDC dc = WrapGetDC(dialog);
  if (!dc) return;
  DrawGlyphRun(dc, x, y, sign, colour, background);
  WrapReleaseDC(dialog, dc);
}

// Only the high bit of the key state is tested, which is set while the key is down, so a toggled
// but released key gives 0.
int EditorKeyHeld(int key) { return (WrapGetKeyState(key) & 0x8000) != 0; }

void EditorCaptureMouse(WrapWindow dialog, int on) {
  if (on)
    WrapSetCapture(dialog);
  else
    WrapReleaseCapture();
}

uint32_t EditorWindowBackground() {
  uint32_t c = WrapGetSysColor(15);  // COLOR_BTNFACE, 0x00BBGGRR
  // Swaps red and blue, so the system colour 0x00302010 becomes 0x00102030.
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
