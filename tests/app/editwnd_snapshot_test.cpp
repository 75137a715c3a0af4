// Overlay snapshots handed from the user-interface thread to a render thread under lock A, the
// overlay choice, and the render locks held while drawing is suspended.
#include "app/editwnd.h"
#include "app/tick.h"
#include "core/platform.h"
#include "graphics/colours.h"
#include "views/view_draw.h"
#include "views/view_services.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>

namespace {
LockRecord lockA, lockB;
std::atomic<int> readerStop{0};
std::atomic<int> torn{0};
std::atomic<int> reads{0};

void Reader(void*) {
  while (!readerStop) {
    EditOverlaySnapshot s;
    ReadOverlaySnapshot(1, &s);
    if (s.valid &&
        (s.cursorX != s.cursorY || s.originX != s.cursorX - 5 || s.zoom != s.cursorX % 7 + 1))
      torn++;
    reads++;
  }
}

int tryResult = -1;
void TryA(void*) {
  tryResult = WrapTryEnterCriticalSection(&lockA);
  if (tryResult) WrapLeaveCriticalSection(&lockA);
}

void SetUpSlot() {
  ResetEditWindows();
  EditViewSlot* s = GetEditSlot(1);
  std::memset(&lockA, 0, sizeof lockA);
  std::memset(&lockB, 0, sizeof lockB);
  WrapInitializeCriticalSection(&lockA);
  WrapInitializeCriticalSection(&lockB);
  s->lockA = &lockA;
  s->lockB = &lockB;
}

void TearDownSlot() {
  EditViewSlot* s = GetEditSlot(1);
  s->lockA = s->lockB = nullptr;
  s->renderThread = nullptr;
  WrapDeleteCriticalSection(&lockA);
  WrapDeleteCriticalSection(&lockB);
}
}  // namespace

TEST(OverlaySnapshot, ReaderNeverSeesAHalfWrittenSnapshot) {
  SetUpSlot();
  EditViewSlot* s = GetEditSlot(1);
  readerStop = 0;
  torn = 0;
  reads = 0;
  // the reader starts on a snapshot of this test's own pattern, not one an earlier test left
  s->cursorX = s->cursorY = 0;
  s->originX = -5;
  s->zoom = 1;
  PublishOverlaySnapshot(1);
  WrapHandle t = WrapBeginThread(Reader, nullptr, 1);
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 200000 || reads < 50000; i++) {
    // The user-interface thread changes the view, then hands over the new state.
    s->cursorX = s->cursorY = i;
    s->originX = i - 5;
    s->zoom = i % 7 + 1;
    PublishOverlaySnapshot(1);
  }
  readerStop = 1;
  WrapWaitForSingleObject(t, WRAP_INFINITE);
  WrapCloseHandle(t);
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(reads.load(), 0);
  TearDownSlot();
}

TEST(OverlaySnapshot, BadSlotsAreRefused) {
  EditOverlaySnapshot s;
  EXPECT_EQ(PublishOverlaySnapshot(6), 1);
  EXPECT_EQ(PublishOverlaySnapshot(-1), 1);
  EXPECT_EQ(ReadOverlaySnapshot(6, &s), 1);
  EXPECT_EQ(ReadOverlaySnapshot(-1, &s), 1);
}

TEST(OverlaySnapshot, OverlayChoice) {
  static const struct {
    uint32_t valid, mode, texts, ann, trains, pause, expect;
  } cases[] = {
      {0, 1, 1, 1, 1, 0, 0},
      {1, 1, 0, 0, 0, 0, OVERLAY_CURSOR},
      {1, 1, 1, 0, 0, 0, OVERLAY_TEXTS | OVERLAY_CURSOR},
      {1, 2, 1, 0, 0, 0, OVERLAY_CURSOR},  // texts only in mode 1
      {1, 2, 0, 4, 2, 0, OVERLAY_ANNOTATIONS | OVERLAY_TRAIN_LABELS | OVERLAY_CURSOR},
      {1, 1, 1, 4, 2, 1, OVERLAY_TEXTS | OVERLAY_CURSOR},  // paused: no annotations, labels
      {1, 3, 1, 4, 2, 0, OVERLAY_CURSOR},
      {1, 1, 0, 0x40, 4, 0, OVERLAY_CURSOR},  // bits beyond the six and two
  };
  for (auto& c : cases) {
    EditOverlaySnapshot s = {};
    s.valid = c.valid;
    s.viewMode = c.mode;
    s.textLabels = c.texts;
    s.annotationBits = c.ann;
    s.trainLabelBits = c.trains;
    s.overlayPause = c.pause;
    EXPECT_EQ(OverlaysToDraw(&s), c.expect) << c.mode << " " << c.ann << " " << c.pause;
  }
}

TEST(OverlaySnapshot, SnapshotCarriesThePauseSwitch) {
  SetUpSlot();
  OverlayPauseSwitch = 1;
  OverlayAnnotationBits = 0xFF;
  PublishOverlaySnapshot(1);
  EditOverlaySnapshot s;
  ReadOverlaySnapshot(1, &s);
  EXPECT_EQ(s.overlayPause, 1u);
  EXPECT_EQ(s.annotationBits, 0x3Fu);
  OverlayPauseSwitch = 0;
  OverlayAnnotationBits = 0;
  TearDownSlot();
}

// The key dispatcher asks for a frame before it acts; a render thread that takes that frame
// before the cursor moved draws the old frame and clears the flag. The renewed snapshot must ask
// for a frame of its own, or the cursor frame stays on the old cell.
TEST(OverlaySnapshot, EveryRenewedSnapshotAsksForAFrame) {
  SetUpSlot();
  // the views fill in their part of the snapshot, as in the program; without them a display
  // setting another test left behind would count as a change at every tick
  auto savedFill = OverlaySnapshotFill;
  auto savedFree = OverlaySnapshotFree;
  InstallOverlayPainters();
  EditViewSlot* s = GetEditSlot(1);
  int token = 0;
  s->window = &token;
  s->cursorX = s->cursorY = 100;
  RefreshOverlaySnapshots();
  for (int step = 1; step <= 3; step++) {
    s->dirty = 1;     // a key arrives
    s->dirty = 0;     // the render thread takes the frame, with the snapshot of before
    s->cursorX += 1;  // the key moves the cursor (or a scroll-bar click the view)
    s->originX += step == 3 ? 1 : 0;
    EXPECT_EQ(RefreshOverlaySnapshots(), 1);  // the next tick renews the snapshot
    EXPECT_EQ(s->dirty, 1u) << step;
    EXPECT_EQ(s->overlay.cursorX, 100 + step);
  }
  s->dirty = 0;
  EXPECT_EQ(RefreshOverlaySnapshots(), 0);  // nothing changed: no frame asked for
  EXPECT_EQ(s->dirty, 0u);
  s->window = nullptr;
  if (OverlaySnapshotFree && s->overlay.items) OverlaySnapshotFree(s->overlay.items);
  s->overlay.items = nullptr;
  s->overlay.itemCount = 0;
  OverlaySnapshotFill = savedFill;
  OverlaySnapshotFree = savedFree;
  TearDownSlot();
}

TEST(RenderLocks, SuspensionHoldsLockAUntilResumed) {
  SetUpSlot();
  EditViewSlot* s = GetEditSlot(1);
  int fakeThread = 0;
  s->renderThread = &fakeThread;  // a slot with a render thread
  LockAllRenderLocks();
  EXPECT_EQ(s->suspendedLockA, 1u);
  LockAllRenderLocks();  // a second suspension does not enter twice
  WrapHandle t = WrapBeginThread(TryA, nullptr, 1);
  WrapWaitForSingleObject(t, WRAP_INFINITE);
  WrapCloseHandle(t);
  EXPECT_EQ(tryResult, 0);  // the render thread would skip its frame
  UnlockAllRenderLocks();
  EXPECT_EQ(s->suspendedLockA, 0u);
  t = WrapBeginThread(TryA, nullptr, 1);
  WrapWaitForSingleObject(t, WRAP_INFINITE);
  WrapCloseHandle(t);
  EXPECT_EQ(tryResult, 1);
  for (int i = 0; i < EDIT_SLOTS; i++) EXPECT_EQ(EditViews.slot[i].suspendedLockA, 0u);
  TearDownSlot();
}

// The text labels are drawn while display option 7 (option Txte, on by default) is on: the key,
// the status pane and the settings all switch that one option.
TEST(OverlaySnapshot, TextLabelsFollowDisplayOption7) {
  SetUpSlot();
  EditOverlaySnapshot got;
  for (int on : {1, 0, 1}) {
    SetShowOption7(on);
    ASSERT_EQ(PublishOverlaySnapshot(1), 0);
    ASSERT_EQ(ReadOverlaySnapshot(1, &got), 0);
    EXPECT_EQ(got.textLabels, (uint32_t)on);
  }
  TearDownSlot();
}
