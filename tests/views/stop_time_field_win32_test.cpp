// The stop-time field drawn by the graphics interface into a bitmap: the pane is filled with
// colour 32 and the text is written in colour 34 inside it, clipped to it, and nothing outside the
// pane changes; the field's texts (stopped, no stop time, a stop time with its count) look
// different from each other.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <vector>
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_services.h"
#include "views/view_services.h"

namespace {
constexpr int kWidth = 800, kHeight = 80;
constexpr uint32_t kUntouched = 0x123456, kFace = 0x202020, kText = 0xF0F0F0;

struct Bitmap {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* pixels = nullptr;  // rows from the top, 0x00RRGGBB
  Bitmap() {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = (uint32_t*)bits;
    if (bitmap) old = SelectObject(dc, bitmap);
  }
  ~Bitmap() {
    if (old) SelectObject(dc, old);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
  }
  void Clear() {
    GdiFlush();
    for (int i = 0; i < kWidth * kHeight; i++) pixels[i] = kUntouched;
  }
  uint32_t At(int x, int y) const { return pixels[y * kWidth + x] & 0xFFFFFF; }
};
}  // namespace

TEST(StopTimeFieldWin32, ThePaneIsFilledAndTheTextDrawnInsideIt) {
  ASSERT_TRUE(LoadTestLanguage());
  CreateAllFonts();
  ResetEditWindows();
  SetColour(32, kFace);
  SetColour(34, kText);
  const DocumentState saved = DocState;
  Bitmap b;
  ASSERT_NE(b.pixels, nullptr);
  int top = 0, width = 0, height = 0;
  int left = GetStatusPaneRect(27, &top, &width, &height);
  ASSERT_GE(left, 0);
  const struct {
    const char* what;
    int running, hour, weekday;
    uint32_t repeat;
  } cases[] = {
      {"stopped", 0, 7, 3, 2},
      {"running without a stop time", 1, 255, 0, 0},
      {"Wednesday 7:05, two passes", 1, 7, 3, 2},
      // far wider than the pane: clipped to it
      {"a long count", 1, 7, 3, 4294967295u},
  };
  std::set<std::vector<uint32_t>> looks;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetSimulationRunning(c.running ? SIMRUN_START : SIMRUN_STOP);
    DocState.stopHour = c.hour, DocState.stopMinute = c.hour < 24 ? 5 : 255;
    DocState.stopWeekday = c.weekday, DocState.stopRepeat = c.repeat;
    b.Clear();
    DrawStopTimeField(b.dc);
    GdiFlush();
    int face = 0, text = 0, outside = 0, rightmostText = -1;
    std::vector<uint32_t> pane;
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kWidth; x++) {
        uint32_t p = b.At(x, y);
        bool in = x >= left && x < left + width && y >= top && y < top + height;
        if (!in) {
          outside += p != kUntouched;
          continue;
        }
        pane.push_back(p);
        if (p == kFace) {
          face++;
        } else if (p == kText) {  // other colours: smoothed edges of the glyphs
          text++;
          if (x > rightmostText) rightmostText = x;
        }
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(text, 10);
    EXPECT_GT(face, text);
    if (c.repeat > 1000) EXPECT_GT(rightmostText, left + width - 12);  // runs to the pane's edge
    EXPECT_TRUE(looks.insert(pane).second) << "looks like an earlier text";
  }
  SetSimulationRunning(SIMRUN_STOP);
  DocState = saved;
  ResetDisplayColours();
}
