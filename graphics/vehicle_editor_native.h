// The native build's stand-in for the editor's window: what the dialog draws lands on a surface
// of client pixels, and the keys a test holds are the ones the dialog finds held.
#pragma once
#include <cstdint>

constexpr int EDITOR_CANVAS_WIDTH = 1200, EDITOR_CANVAS_HEIGHT = 800;
constexpr uint32_t EDITOR_CANVAS_UNDRAWN = 0xFFFFFFFF;

void EditorSeamReset();                   // no key held, nothing drawn, the mouse not captured
void EditorSeamHoldKey(int key, int on);  // a virtual-key number held (1) or let go (0)
// The colour drawn last at a client pixel (0x00RRGGBB), or EDITOR_CANVAS_UNDRAWN.
uint32_t EditorSeamPixel(int x, int y);
int EditorSeamCaptured();  // 1 while the dialog holds the mouse
