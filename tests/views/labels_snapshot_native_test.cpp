// Text labels reach a render thread only through its window's overlay snapshot: while the
// user-interface thread writes, joins, splits and erases labels and renews the snapshot after
// each change, a render thread reading the snapshot under its lock sees only whole cells of
// labels that were written (run under the sanitizers, a read of a freed run or item would stop
// the test).
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <string>
#include "app/editwnd.h"
#include "core/misc.h"
#include "core/platform.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "views/view_draw.h"
#include "views/view_services.h"

namespace {
LockRecord lockA, lockB;
std::atomic<int> stop{0}, frames{0}, badCells{0}, textItems{0};

// What the render thread does with the snapshot's text items: reads them under lock A.
void RenderThread(void*) {
  EditViewSlot* s = GetEditSlot(0);
  while (!stop) {
    WrapEnterCriticalSection(&lockA);
    const EditOverlaySnapshot& o = s->overlay;
    const OverlayItem* items = (const OverlayItem*)o.items;
    for (uint32_t i = 0; i < o.itemCount; i++) {
      if (items[i].kind != OVERLAY_ITEM_TEXT) continue;
      std::u16string cell(items[i].text, 4);
      if (cell != u"ab  " && cell != u"cd  " && cell != u"ef  ") badCells++;
      textItems++;
    }
    WrapLeaveCriticalSection(&lockA);
    frames++;
  }
}
}  // namespace

TEST(LabelSnapshot, RenderThreadDrawsOnlyFromTheSnapshot) {
  ASSERT_EQ(InitGrid(), 0);
  ClearGrid();
  InitTexts();
  ResetEditWindows();
  InstallOverlayPainters();
  SetShowOption7(1);
  std::memset(&lockA, 0, sizeof lockA);
  std::memset(&lockB, 0, sizeof lockB);
  WrapInitializeCriticalSection(&lockA);
  WrapInitializeCriticalSection(&lockB);
  EditViewSlot* s = GetEditSlot(0);
  s->window = (void*)1;
  s->lockA = &lockA;
  s->lockB = &lockB;
  s->viewMode = VIEW_SYMBOLS;
  s->zoom = 1;
  s->originX = 100, s->originY = 100, s->cellsWide = 20, s->cellsHigh = 10;
  s->farX = 120, s->farY = 110;
  s->cursorX = 100, s->cursorY = 100, s->cursorLevel = 0;
  stop = 0;
  WrapHandle t = WrapBeginThread(RenderThread, nullptr, 1);
  ASSERT_NE(t, nullptr);
  static const char16_t* kTexts[] = {u"ab", u"cd", u"ef"};
  for (int i = 0; i < 3000 || frames < 200; i++) {
    int x = 100 + (i * 7) % 20, y = 100 + (i * 3) % 10;
    TextCellRecord c = {{0, 0, 0, 0}, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR};
    if (i % 3 != 2) {
      c.chars[0] = kTexts[i % 3][0];
      c.chars[1] = kTexts[i % 3][1];
    } else {
      c.chars[0] = u' ';  // erases (and splits runs)
    }
    SetTextCell(x, y, 0, &c);
    MarkOverlaySnapshotStale(0);
    RefreshOverlaySnapshots();
    if (i > 100000) break;
  }
  stop = 1;
  WrapWaitForSingleObject(t, WRAP_INFINITE);
  WrapCloseHandle(t);
  EXPECT_EQ(badCells.load(), 0);
  EXPECT_GT(textItems.load(), 0);
  ClearTexts();
  s->lockA = s->lockB = nullptr;
  if (s->overlay.items) MemFree(s->overlay.items);
  s->overlay = EditOverlaySnapshot();
  ResetEditWindows();
  WrapDeleteCriticalSection(&lockA);
  WrapDeleteCriticalSection(&lockB);
}
