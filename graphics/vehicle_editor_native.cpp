// The vehicle-graphics editor's platform part in the native build: nothing is drawn, no key is
// held and the mouse is not captured (tests drive the model and the dialog's messages).
#include "graphics/vehicle_editor_dialog.h"

void EditorDrawImage(WrapWindow, int, int, int, int, const uint32_t*) {}
int EditorKeyHeld(int) { return 0; }
void EditorCaptureMouse(WrapWindow, int) {}
uint32_t EditorWindowBackground() { return 0xC0C0C0; }
