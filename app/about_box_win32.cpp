// The About box's platform part: the timer, the mouse capture, painting the title picture and
// scrolling the client area.
#include <windows.h>
#include "app/about_box.h"
#include "app/dialog.h"
#include "core/misc.h"
#include "core/platform_ui.h"
#include "graphics/title.h"
#include "views/view_services.h"

int AboutStartTimer(WrapWindow dialog) { return WrapSetTimer(dialog, ABOUT_TIMER, 75) != 0; }
void AboutStopTimer(WrapWindow dialog) { WrapKillTimer(dialog, ABOUT_TIMER); }
void AboutCapture(WrapWindow dialog, int take) {
  if (take) {
    WrapSetCapture(dialog);
    SetFocus((HWND)dialog);
  } else {
    WrapReleaseCapture();
  }
}
int AboutCtrlHeld() { return WrapGetKeyState(VK_CONTROL) < 0; }
// The scrolling moved the pictures of the controls too: they are painted again with the dialog.
void AboutRepaint(WrapWindow dialog) {
  RedrawWindow((HWND)dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void AboutPaint(WrapWindow dialog, int withPicture) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint((HWND)dialog, &ps);
  if (withPicture) DrawAboutPicture(dialog, dc);
  EndPaint((HWND)dialog, &ps);
}

// The held title picture scaled (nearest pixel, its shape kept) into the rectangle of control 281
// and centred there.
void DrawAboutPicture(WrapWindow dialog, void* dc) {
  if (!dc || !HeldTitle.pixels || HeldTitle.width < 1 || HeldTitle.height < 1) return;
  DlgRect r = {0, 0, 0, 0};
  GetControlRectInDialog(dialog, ABOUT_PICTURE, &r);
  int areaW = r.right - r.left, areaH = r.bottom - r.top;
  if (areaW < 1 || areaH < 1) return;
  int64_t w = areaW, h = (int64_t)HeldTitle.height * areaW / HeldTitle.width;
  if (h > areaH) {
    h = areaH;
    w = (int64_t)HeldTitle.width * areaH / HeldTitle.height;
  }
  if (w < 1 || h < 1) return;
  uint32_t* pixels = (uint32_t*)MemAlloc((size_t)(w * h) * sizeof(uint32_t));
  if (!pixels) {  // no room for the scaled copy: the picture as it is, centred
    DrawTitleBitmap(dc, r.left, r.top, areaH, areaW);
    return;
  }
  for (int64_t y = 0; y < h; y++) {
    const uint32_t* src = HeldTitle.pixels + (size_t)(y * HeldTitle.height / h) * HeldTitle.width;
    for (int64_t x = 0; x < w; x++) pixels[y * w + x] = src[x * HeldTitle.width / w];
  }
  WrapSetPixelsToDevice(dc, r.left + (int)(areaW - w) / 2, r.top + (int)(areaH - h) / 2, (int)w,
                        (int)h, pixels);
  MemFree(pixels);
}

void AboutScrollStep(WrapWindow dialog, const char16_t* line, uint32_t colour,
                     uint32_t background) {
  RECT rc;
  GetClientRect((HWND)dialog, &rc);
  HDC dc = GetDC((HWND)dialog);
  if (!dc) return;
  ScrollDC(dc, 0, -2, &rc, &rc, nullptr, nullptr);
  HBRUSH brush = CreateSolidBrush((COLORREF)(background & 0xFFFFFF));
  RECT bottom = {rc.left, rc.bottom - 2, rc.right, rc.bottom};
  FillRect(dc, &bottom, brush);
  if (line) {
    RECT row = {rc.left, rc.bottom - 16, rc.right, rc.bottom};
    FillRect(dc, &row, brush);
    DrawSymbolText(dc, 8, rc.bottom - 16, line, colour, colour, background, 80);
  }
  DeleteObject(brush);
  ReleaseDC((HWND)dialog, dc);
}
