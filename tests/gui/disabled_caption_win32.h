// Test programs' measure of a caption as the platform draws it on a disabled control.
#pragma once
#include <windows.h>
#include <vector>

// The width of a caption as the platform draws it disabled: its ink in a black-and-white drawing
// and the embossed copy's pixel.
inline int DisabledCaptionWidth(HDC screen, HFONT font, const wchar_t* caption, int length,
                                int extent) {
  HDC dc = CreateCompatibleDC(screen);
  const int width = extent + 64, height = 64;
  HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT all = {0, 0, width, height};
  FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, 0, 0, caption, length);
  GdiFlush();
  // the bitmap's rows (padded to 16 bits), a set bit white: the rightmost column with a black pixel
  const int stride = (width + 15) / 16 * 2;
  std::vector<unsigned char> bits((size_t)stride * height);
  GetBitmapBits(bitmap, (LONG)bits.size(), bits.data());
  int ink = 0;
  for (int y = 0; y < height; y++)
    for (int x = width - 1; x >= ink; x--)
      if (!(bits[(size_t)y * stride + x / 8] & (0x80 >> (x % 8)))) {
        ink = x + 1;
        break;
      }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink + 1;
}
