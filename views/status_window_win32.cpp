// The status window's WM_PAINT: every pane drawn into the paint's device context.
#include <windows.h>
#include "app/entry.h"
#include "views/view_services.h"

void* StatusPanesDC() { return Entry.statusDC; }

void PaintStatusWindow() {
  HWND window = (HWND)Entry.mainWindow;
  if (!window) return;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r = {0, 0, 0, 0};
  GetClientRect(window, &r);
  if (dc) DrawStatusWindow(dc, r.right - r.left, r.bottom - r.top);
  EndPaint(window, &ps);
}
