// The palette draws into the status window's device context.
#include "views/palette.h"
#include "views/view_services.h"

void* PaletteStatusDC() { return GetDrawingDC(-1); }
