// The vehicle-graphics editor's platform part in the native build: images and glyphs are drawn on
// a surface of the dialog's client pixels, the held keys and the mouse capture are what a test
// set (tests drive the model and the dialog's messages).
#include "graphics/vehicle_editor_native.h"
#include "graphics/vehicle_editor_dialog.h"
#include "views/surface.h"
#include "views/surface_native.h"
#include "views/view_services.h"

namespace {
constexpr uint32_t kUndrawn = 0xFF000000u;  // never a drawn colour (those keep 24 bits)
NativeSurface Canvas = {};
uint8_t Held[256];
int Captured = 0;

NativeSurface* Surface() {
  if (!Canvas.pixels)
    NativeSurfaceInit(&Canvas, EDITOR_CANVAS_WIDTH, EDITOR_CANVAS_HEIGHT, kUndrawn);
  return &Canvas;
}
}  // namespace

void EditorSeamReset() {
  NativeSurface* s = Surface();
  for (int i = 0; i < s->width * s->height; i++) s->pixels[i] = kUndrawn;
  for (uint8_t& h : Held) h = 0;
  Captured = 0;
}

void EditorSeamHoldKey(int key, int on) {
  if (key >= 0 && key < 256) Held[key] = on ? 1 : 0;
}

uint32_t EditorSeamPixel(int x, int y) {
  uint32_t p = NativeSurfacePixel(Surface(), x, y);  // platform order, red low
  if (p == kUndrawn || p == 0xFFFFFFFFu) return EDITOR_CANVAS_UNDRAWN;
  return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
}

int EditorSeamCaptured() { return Captured; }

void EditorDrawImage(WrapWindow dialog, int x, int y, int width, int height,
                     const uint32_t* pixels) {
  if (!dialog || !pixels || width < 1 || height < 1) return;
  SurfaceCopyPixels(Surface(), x, y, width, height, pixels);
}

void EditorDrawGlyph(WrapWindow dialog, int x, int y, char16_t sign, uint32_t colour,
                     uint32_t background) {
  if (dialog) DrawGlyphRun(Surface(), x, y, sign, colour, background);
}

int EditorKeyHeld(int key) { return key >= 0 && key < 256 && Held[key]; }
void EditorCaptureMouse(WrapWindow, int on) { Captured = on ? 1 : 0; }
uint32_t EditorWindowBackground() { return 0xC0C0C0; }
