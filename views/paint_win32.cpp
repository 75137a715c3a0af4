// The platform side of painting the edit windows (Win32): update regions, WM_PAINT, and the
// cleared client areas.
#include <windows.h>
#include "app/editwnd.h"
#include "app/entry.h"
#include "core/platform_ui.h"
#include "graphics/colours.h"
#include "trains/clock_texts.h"
#include "views/view_draw.h"
#include "views/view_services.h"

static WrapWindow WindowOf(int window) {
  const EditViewSlot* s = GetEditSlot(window);
  return s ? s->window : nullptr;
}

void InvalidateEditWindowRect(int window, int x1, int y1, int x2, int y2) {
  WrapWindow w = WindowOf(window);
  if (!w) return;
  WrapRect r = {x1, y1, x2 + 1, y2 + 1};
  WrapInvalidateRect(w, &r, 0);
}

void ValidateEditWindowRect(int window, int x1, int y1, int x2, int y2) {
  WrapWindow w = WindowOf(window);
  if (!w) return;
  WrapRect r = {x1, y1, x2 + 1, y2 + 1};
  WrapValidateRect(w, &r);
}

void UpdateEditWindow(int window) {
  if (WrapWindow w = WindowOf(window)) WrapUpdateWindow(w);
}

void InvalidateStatusWindow() {
  if (!Entry.mainWindow) return;
  WrapInvalidateRect(Entry.mainWindow, nullptr, 0);
  WrapUpdateWindow(Entry.mainWindow);
}

// The edit window's device context is its own (class style), and the render thread draws the
// frames into it: the user-interface thread touches it only under the render lock, as the render
// thread does. A context busy in the other thread gives BeginPaint an empty paint rectangle.

void PaintEditWindow(int window) {
  EditViewSlot* s = GetEditSlot(window);
  if (!s || !s->window) return;
  // The invalid part (from the window, empty when none) goes into the drawing buffer whole,
  // whatever part of the window the screen shows at this moment: the buffer is the window's
  // picture. BeginPaint and EndPaint only validate it.
  RECT r = {};
  GetUpdateRect((HWND)s->window, &r, FALSE);
  EnterRenderLock(s);
  PAINTSTRUCT ps;
  if (WrapBeginPaint(s->window, &ps)) WrapEndPaint(s->window, &ps);
  LeaveRenderLock(s);
  if (r.right > r.left && r.bottom > r.top)
    PaintWindowRect(GetDrawingDC(window), window, r.left, r.top, r.right - 1, r.bottom - 1);
  if (s->showState == 3) DrawMaximisedClockTexts();
}

void ClearEditWindows() {
  uint32_t colour = GetColour(131) & 0xFFFFFF;
  for (int i = 0; i < EDIT_SLOTS; i++) {
    EditViewSlot* s = &EditViews.slot[i];
    if (!s->window) continue;
    EnterRenderLock(s);
    if (WrapDC dc = WrapGetDC(s->window)) {
      WrapRect r;
      WrapGetClientRect(s->window, &r);
      FillRectColour(dc, r.left, r.top, r.right - 1, r.bottom - 1, colour);
      WrapReleaseDC(s->window, dc);
    }
    LeaveRenderLock(s);
  }
}
