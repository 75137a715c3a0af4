// Dialog 116 of the vehicle-graphics editor and the one way into it.
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t VEHICLE_EDITOR_TEMPLATE = 116;
constexpr uint16_t VEHICLE_EDITOR_HELP = 42010;

// Opens the editor for a loaded graphic (a vehicle list's button calls it). Nothing happens when
// the graphic is not loaded or the work buffer cannot be allocated: 1; else 0 once it has closed.
int EditVehicleGraphic(uint32_t code);
intptr_t QUIL_DLGCALL DlgF_EditZoom2Fzg(WrapWindow window, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam);

// ---- the platform's part (vehicle_editor_win32.cpp / _native.cpp) ----------------------------------
// Copies a top-down image of 0x00RRGGBB words to (x, y) of the dialog's client area.
void EditorDrawImage(WrapWindow dialog, int x, int y, int width, int height,
                     const uint32_t* pixels);
// Draws sign `sign` (0..31) of the glyph store at (x, y), 8 x 16 pixels, in platform colours
// (0x00BBGGRR) over an opaque background.
void EditorDrawGlyph(WrapWindow dialog, int x, int y, char16_t sign, uint32_t colour,
                     uint32_t background);
int EditorKeyHeld(int key);  // 1 while the key (a virtual-key number) is held
void EditorCaptureMouse(WrapWindow dialog, int on);
uint32_t EditorWindowBackground();  // the dialog background, 0x00RRGGBB
