// The drawing device context of the Win32 build of help_pictures: the cell-drawing objects are
// made on it when the glyph file loads (the program takes its main window's).
#include <windows.h>
#include "app/entry.h"

namespace {
const int kDrawingDC = (Entry.statusDC = GetDC(nullptr), 0);
}  // namespace
