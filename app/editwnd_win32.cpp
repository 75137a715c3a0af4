// Edit windows (Win32): creation in a slot, the window procedure, the per-window timer and render
// threads with their two locks, the buffers and bitmap, view mode and zoom, activation, tiling,
// suspension of all drawing, the frame rate and the running-time message.
#include "app/frame_win32.h"
#include "../resources/menus.h"
#include <windowsx.h>
#include <cstring>
#include "app/cursor.h"
#include "app/dialog.h"
#include "app/editwnd.h"
#include "app/netcmd.h"
#include "app/editwnd_layout.h"
#include "app/entry.h"
#include "app/startup.h"
#include "app/tick.h"
#include "app/titles.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// Sets every slot to its start state by zeroing it whole, unlike ResetEditWindows, which keeps
// saved rectangles and valid view modes. Both cursor coordinates start at 16384 and the origin ten
// cells lower, so the cursor sits ten cells in from the left and top edges of the first view. The
// interval of 30 ms is set directly, not as 1000 / 25, and stays until SetFrameRate runs.
void ClearEditSlotsAtStart() {
  for (int i = 0; i < EDIT_SLOTS; i++) {
    EditViewSlot* s = &EditViews.slot[i];
    std::memset(s, 0, sizeof *s);
    s->showState = 1;
    s->viewMode = VIEW_SYMBOLS;
    s->zoom = 1;
    s->savedRect[0] = -1;
    s->cursorX = s->cursorY = 16384;
    s->originX = s->originY = 16384 - 10;
  }
  EditViews.active = -1;
  EditViews.lastUsed = -1;
  EditViews.followed = -1;
  EditViews.frameRate = 25;
  EditViews.frameInterval = 30;
}

// ---- threads --------------------------------------------------------------------------------------
static void ViewTimerThread(void* arg) {
  // Produces one frame trigger per interval for the slot's render thread. The semaphore's count
  // stops at 1, so triggers given while a frame is still drawing merge into one instead of
  // queueing up.
  int slot = (int)(intptr_t)arg;
  EditViewSlot* s = &EditViews.slot[slot];
  while (!s->stopThreads) {
    WrapReleaseSemaphore(s->semaphore, 1, nullptr);
    // Read again on each pass, so a new rate from SetFrameRate takes effect after the current wait
    // ends.
    uint32_t interval = (uint32_t)EditViews.frameInterval;
    // For the followed window, the wait on the frame semaphore ends early when that semaphore is
    // signalled, so frames can follow it. Otherwise, and when it is absent, the thread simply
    // sleeps one interval.
    if (EditViews.followed == slot && Entry.frameSemaphore)
      WrapWaitForSingleObject(Entry.frameSemaphore, interval);
    else
      WrapSleep(interval);
  }
}

// Draws a frame on each trigger when one is wanted and the buffers hold a picture. It copies the
// drawing buffer into the bitmap buffer under lock B, then puts the bitmap into the memory DC,
// paints the overlays and blits to the window under lock A.
static void ViewRenderThread(void* arg) {
  int slot = (int)(intptr_t)arg;
  EditViewSlot* s = &EditViews.slot[slot];
  for (;;) {
    WrapWaitForSingleObject(s->semaphore, WRAP_INFINITE);
    // The stop flag is checked only after a wake-up, which is why StopSlotThreads releases the
    // semaphore once more.
    if (s->stopThreads) break;
    // A frame is skipped while the window is minimised (show state 2), has no buffers, or has
    // fresh buffers that the views have not painted yet. dirty stays set, so a later trigger draws
    // it.
    if (!s->dirty || !s->ready || !s->window || s->showState == 2 || !s->drawBuffer) continue;
    // Uses try-locks so this thread never blocks. While the user-interface thread holds lock A
    // (buffer swap, snapshot publish, SuspendThreads), the frame is skipped and retried on a later
    // trigger with dirty still set. Lock A is taken before lock B, in the same order as
    // PrepareWindowBuffers.
    if (!WrapTryEnterCriticalSection(s->lockA)) continue;
    if (!WrapTryEnterCriticalSection(s->lockB)) {
      WrapLeaveCriticalSection(s->lockA);
      continue;
    }
    // Cleared before the copy, under the buffer's lock: what is drawn after the copy sets it
    // again and reaches the next frame instead of being lost.
    s->dirty = 0;
    // Four bytes per pixel, matching the 32-bit header. A 640 by 480 window copies 1,228,800
    // bytes.
    std::memcpy(s->bitmapBuffer, s->drawBuffer, (size_t)s->pixelCount * 4);
    // Lock B is left right after the copy, so the user-interface thread can keep drawing while the
    // slower SetDIBits, overlay and BitBlt steps run under lock A alone.
    WrapLeaveCriticalSection(s->lockB);
    SetDIBits((HDC)s->memoryDC, (HBITMAP)s->bitmap, 0, (UINT)s->pixelHeight, s->bitmapBuffer,
              (const BITMAPINFO*)s->bitmapHeader, DIB_RGB_COLORS);
    // Overlays read only the snapshot the user-interface thread left under lock A (held here).
    const EditOverlaySnapshot* snap = &s->overlay;
    uint32_t which = OverlaysToDraw(snap);
    // Bit i of the overlay mask selects painter i: OVERLAY_TEXTS (1) selects painter 0, and
    // OVERLAY_CURSOR (8) selects painter 3.
    for (int i = 0; i < 4; i++)
      if ((which & (1u << i)) && OverlayPainters[i]) OverlayPainters[i](s->memoryDC, snap);
    // Writes to the window DC only under lock A, which the user-interface thread also takes before
    // it uses that DC.
    BitBlt((HDC)s->windowDC, 0, 0, s->pixelWidth, s->pixelHeight, (HDC)s->memoryDC, 0, 0, SRCCOPY);
    WrapLeaveCriticalSection(s->lockA);
  }
}

// Ends both threads of a slot without killing them: stop flag, wake the render thread, wait.
static void StopSlotThreads(EditViewSlot* s) {
  // Must run before a slot's buffers, semaphore and locks are freed, since both threads read them
  // until they return.
  s->stopThreads = 1;
  // A timer thread suspended by SuspendThreads could never see the flag, so it is resumed first.
  // It then ends after its current wait, at most one frame interval later.
  if (s->timerThread) ResumeThreadFully(s->timerThread);
  if (s->semaphore) WrapReleaseSemaphore(s->semaphore, 1, nullptr);
  if (s->renderThread) {
    WrapWaitForSingleObject(s->renderThread, WRAP_INFINITE);
    WrapCloseHandle(s->renderThread);
    s->renderThread = nullptr;
  }
  if (s->timerThread) {
    WrapWaitForSingleObject(s->timerThread, WRAP_INFINITE);
    WrapCloseHandle(s->timerThread);
    s->timerThread = nullptr;
  }
}

// Returns null when the allocation fails. Callers treat a null lock as a failed registration.
static LockRecord* NewLock() {
  LockRecord* l = (LockRecord*)MemAlloc(sizeof(LockRecord));
  if (l) {
    std::memset(l, 0, sizeof *l);
    WrapInitializeCriticalSection(l);
  }
  return l;
}

// Nulls the pointer, so a second call does nothing, and EnterRenderLock then skips locking for the
// slot.
static void DeleteLock(LockRecord** l) {
  if (!*l) return;
  WrapDeleteCriticalSection(*l);
  MemFree(*l);
  *l = nullptr;
}

// Called from WM_CREATE, before CreateEditWindow learns the slot. It claims the first free slot,
// and CreateEditWindow later finds that slot with FindEditWindow. Returns -2 when all slots are
// used and -1 when a lock, the semaphore or a thread could not be made.
static int RegisterEditWindow(HWND window) {
  int slot = FirstFreeEditSlot();
  if (slot < 0) return -2;
  EditViewSlot* s = &EditViews.slot[slot];
  s->window = window;
  s->showState = 1;
  s->stopThreads = 0;
  s->lockA = NewLock();
  s->lockB = NewLock();
  s->semaphore = WrapCreateSemaphore(0, 1);
  if (s->lockA && s->lockB && s->semaphore) {
    // The render thread is started first. The timer thread starts only once the render thread
    // exists, because the timer thread feeds the semaphore that the render thread waits on.
    s->renderThread = WrapBeginThread(ViewRenderThread, (void*)(intptr_t)slot, 1);
    if (s->renderThread)
      s->timerThread = WrapBeginThread(ViewTimerThread, (void*)(intptr_t)slot, 1);
  }
  // The timer thread exists only when every earlier step succeeded, so it alone marks success.
  if (s->timerThread) return slot;
  // Failure: undo what was made.
  StopSlotThreads(s);
  if (s->semaphore) WrapCloseHandle(s->semaphore);
  s->semaphore = nullptr;
  DeleteLock(&s->lockA);
  DeleteLock(&s->lockB);
  s->window = nullptr;
  return -1;
}

// ---- buffers ----------------------------------------------------------------------------------------
// New buffers hold no picture: the ready flag stays clear (no frame shows them) until the views
// have painted the window.
static void RepaintWholeWindow(int slot) {
  // The rectangle's right and bottom are inclusive: a 640 by 480 window asks for 0..639 by 0..479.
  EditViewSlot* s = GetEditSlot(slot);
  if (s && s->window && s->drawBuffer)
    RefreshEditWindowRect(slot, 0, 0, s->pixelWidth - 1, s->pixelHeight - 1);
}

// Returns 0 on success and 1 when the bitmap or a buffer could not be made; on failure the old
// bitmap and buffers stay in place. Equal sizes with existing buffers reuse them and replace only
// the bitmap, which is how SetViewModeAndZoom recomputes cell counts for the same pixel size.
int PrepareWindowBuffers(int slot, int w, int h, int clear) {
  EditViewSlot* s = GetEditSlot(slot);
  if (!s || !s->lockA || !s->lockB) return 0;
  // A minimised window reports 0 by 0; at least one pixel keeps both allocations and the bitmap
  // non-empty.
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  int changed = w != s->pixelWidth || h != s->pixelHeight;
  // Both locks are held for the whole swap, in the render thread's order (A, then B). No frame can
  // copy from, or blit, buffers that are being replaced.
  WrapEnterCriticalSection(s->lockA);
  WrapEnterCriticalSection(s->lockB);
  uint32_t* oldDraw = s->drawBuffer;
  uint32_t* oldBits = s->bitmapBuffer;
  int needNew = !oldDraw || !oldBits || changed;
  // The memory DC is made once per slot and kept across resizes until DestroyEditSlot.
  if (!s->memoryDC)
    s->memoryDC = CreateCompatibleDC((HDC)(Entry.statusDC ? Entry.statusDC : s->windowDC));
  HBITMAP bmp =
      s->memoryDC ? CreateCompatibleBitmap((HDC)(s->windowDC ? s->windowDC : Entry.statusDC), w, h)
                  : nullptr;
  uint32_t* newDraw = oldDraw;
  uint32_t* newBits = oldBits;
  if (needNew && bmp) {
    newDraw = (uint32_t*)MemAlloc((size_t)w * h * 4);
    newBits = (uint32_t*)MemAlloc((size_t)w * h * 4);
  }
  if (!bmp || !newDraw || !newBits) {
    if (bmp) DeleteObject(bmp);
    if (needNew) {
      if (newDraw && newDraw != oldDraw) MemFree(newDraw);
      if (newBits && newBits != oldBits) MemFree(newBits);
    }
    WrapLeaveCriticalSection(s->lockB);
    WrapLeaveCriticalSection(s->lockA);
    return 1;
  }
  // Cleared under both locks, so no frame shows the new, unpainted buffers.
  s->ready = 0;
  // The old bitmap is swapped out for the DC's original one before deletion, because GDI does not
  // delete an object that is still selected into a DC.
  if (s->bitmap) {
    SelectObject((HDC)s->memoryDC, (HGDIOBJ)s->defaultBitmap);
    DeleteObject((HGDIOBJ)s->bitmap);
  }
  s->bitmap = bmp;
  BITMAPINFOHEADER* bh = (BITMAPINFOHEADER*)s->bitmapHeader;
  std::memset(bh, 0, sizeof *bh);
  bh->biSize = sizeof *bh;
  bh->biWidth = w;
  bh->biHeight = h;  // positive: rows run from the bottom of the window up
  bh->biPlanes = 1;
  bh->biBitCount = 32;
  bh->biCompression = BI_RGB;
  bh->biXPelsPerMeter = 600;
  bh->biYPelsPerMeter = 600;
  HGDIOBJ def = SelectObject((HDC)s->memoryDC, bmp);
  // Keeps the bitmap the DC had when it was created. It is selected back before each deletion and
  // before DeleteDC.
  if (!s->defaultBitmap) s->defaultBitmap = def;
  // The stored size changes together with the buffers, never before they exist.
  int32_t cw, ch;
  // The cell counts follow from the current view mode and zoom, so a mode change with the same
  // pixel size still yields new counts here.
  CellsFromPixels(s->viewMode, s->zoom, w, h, &cw, &ch);
  s->cellsWide = cw;
  s->cellsHigh = ch;
  s->pixelWidth = w;
  s->pixelHeight = h;
  s->drawBuffer = newDraw;
  s->bitmapBuffer = newBits;
  s->pixelCount = (uint32_t)w * (uint32_t)h;
  WrapLeaveCriticalSection(s->lockB);
  WrapLeaveCriticalSection(s->lockA);
  // Freed only after both locks are left. The render thread reads the buffer pointers under those
  // locks, so it can no longer reach the old blocks.
  if (needNew) {
    if (oldDraw) MemFree(oldDraw);
    if (oldBits) MemFree(oldBits);
  }
  if (clear) RepaintWholeWindow(slot);
  // Publishes the new cell counts to the overlays at once.
  PublishOverlaySnapshot(slot);
  return 0;
}

static void ScrollCursorIntoView(int slot) {
  const EditViewSlot* s = GetEditSlot(slot);
  if (s && s->window) ScrollCellIntoView(slot, s->cursorX, s->cursorY, s->cursorLevel);
}

// Rebuilds the buffers for the new client size, then keeps the view consistent. The origin passes
// through ClampOrigin only along an axis that gained cells. The far edges are recomputed, the
// sub-cell offsets reset, and the cursor scrolled back into view.
void ResizeEditWindow(int slot, int w, int h) {
  EditViewSlot* s = GetEditSlot(slot);
  if (!s) return;
  int32_t oldW = s->cellsWide, oldH = s->cellsHigh;
  PrepareWindowBuffers(slot, w, h, 0);
  if (s->cellsWide > oldW) s->originX = ClampOrigin(s->originX, s->cellsWide);
  s->farX = s->originX + s->cellsWide;
  s->fineX = 0;
  if (s->cellsHigh > oldH) s->originY = ClampOrigin(s->originY, s->cellsHigh);
  s->farY = s->originY + s->cellsHigh;
  s->fineY = 0;
  ScrollCursorIntoView(slot);
  RepaintWholeWindow(slot);
  PublishOverlaySnapshot(slot);
}

// ---- creation and closing ---------------------------------------------------------------------------
void EnableCommandInAllWindows(int id, int enabled) { EnableMenuCommand(id, -1, enabled); }

// Creates a window in the first free slot, reopening it at that slot's saved normal rectangle when
// it has one. The slot index read here only picks the saved rectangle; the slot actually used is
// found after creation. A failure after the window exists destroys it, and WM_DESTROY then
// releases the slot.
int CreateEditWindow(int zoomRequest) {
  int slot = FirstFreeEditSlot();
  if (slot < 0) return EDITWND_ALL_USED;
  EditViewSlot* s = &EditViews.slot[slot];
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, w = CW_USEDEFAULT, h = CW_USEDEFAULT;
  int placed = s->savedRect[0] != -1;
  if (placed) {
    x = s->savedRect[0];
    y = s->savedRect[1];
    // The saved rectangle holds left, top, right and bottom. {100, 50, 740, 530} gives a 640 by
    // 480 window at (100, 50).
    w = s->savedRect[2] - s->savedRect[0];
    h = s->savedRect[3] - s->savedRect[1];
  }
  HWND window =
      FrameCreateWindow(0, kEditClass, L"", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, x, y, w,
                        h, (HWND)Entry.mainWindow, nullptr, ProgramInstance(), nullptr);
  // WM_CREATE returning -1 (no free slot, or registration failed) makes window creation fail,
  // which ends up here.
  if (!window) return EDITWND_NOT_CREATED;
  slot = FindEditWindow(window);
  if (slot < 0) {
    DestroyWindow(window);
    return EDITWND_NOT_CREATED;
  }
  s = &EditViews.slot[slot];
  s->history = (uint8_t*)MemAlloc(EDIT_HISTORY_BYTES);
  if (!s->history) {
    DestroyWindow(window);
    return EDITWND_NO_BUFFERS;
  }
  s->historyTop = s->historyFill = 0;
  // Requests 1 and 2 select symbol graphics at that zoom. Any other value keeps the mode and zoom
  // the slot had before.
  if (zoomRequest == 1 || zoomRequest == 2) {
    s->viewMode = VIEW_SYMBOLS;
    s->zoom = zoomRequest;
  }
  RECT rc;
  GetClientRect(window, &rc);
  if (PrepareWindowBuffers(slot, rc.right + 1, rc.bottom + 1, 1)) {
    DestroyWindow(window);
    return EDITWND_NO_BUFFERS;
  }
  s->farX = s->originX + s->cellsWide;
  s->farY = s->originY + s->cellsHigh;
  UpdateWindowTitles(slot + 1);
  SetEditMenuTexts(slot);
  RebuildRecentFileMenus(slot);
  CheckMenuCommand(MenuIdForViewMode(s->viewMode, s->zoom), slot, 1);
  if (!s->scrollBarFlag) ShowScrollBar(window, SB_BOTH, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  ScrollCursorIntoView(slot);
  // Only the first window, opened without a saved rectangle, tiles the screen below the status
  // window.
  if (!placed && slot == 0) ArrangeStatusWindow(0, 1);
  // With all six slots used the new-window command is disabled; DestroyEditSlot enables it again.
  if (CountEditWindows() == EDIT_SLOTS) EnableCommandInAllWindows(CMD_NEW_WINDOW, 0);
  return EDITWND_OK;
}

// The slot itself is released by WM_DESTROY through DestroyEditSlot, during DestroyWindow.
int CloseEditWindow(int slot) {
  EditViewSlot* s = GetEditSlot(slot);
  if (!s) return 2;
  if (!s->window) return 1;
  DestroyWindow((HWND)s->window);
  return 0;
}

// Releases everything a slot owns. Both threads are stopped before any buffer, DC or lock is
// removed, so neither can touch freed memory. Lock B is held while the buffers go.
static void DestroyEditSlot(int slot) {
  EditViewSlot* s = &EditViews.slot[slot];
  // A right-button edge scroll running in any window ends here, together with its mouse capture.
  if (EdgeScrollState) {
    EdgeScrollState = 0;
    ReleaseCapture();
  }
  s->dirty = 0;
  s->ready = 0;
  StopSlotThreads(s);
  WrapEnterCriticalSection(s->lockB);
  if (s->history) MemFree(s->history);
  s->history = nullptr;
  HWND window = (HWND)s->window;
  s->window = nullptr;
  if (EditViews.lastUsed == slot) EditViews.lastUsed = -1;
  if (EditViews.active == slot) EditViews.active = -1;
  // Closing the followed window in follow mode drops the train selection.
  if (GetFollowMode() && EditViews.followed == slot) ClearTrainSelection();
  if (s->drawBuffer) MemFree(s->drawBuffer);
  if (s->bitmapBuffer) MemFree(s->bitmapBuffer);
  s->drawBuffer = s->bitmapBuffer = nullptr;
  s->pixelCount = 0;
  s->pixelWidth = s->pixelHeight = 0;
  if (s->memoryDC) {
    if (s->defaultBitmap) SelectObject((HDC)s->memoryDC, (HGDIOBJ)s->defaultBitmap);
    DeleteDC((HDC)s->memoryDC);
  }
  if (s->bitmap) DeleteObject((HGDIOBJ)s->bitmap);
  s->memoryDC = s->bitmap = s->defaultBitmap = nullptr;
  if (s->semaphore) WrapCloseHandle(s->semaphore);
  s->semaphore = nullptr;
  // If SuspendThreads holds this lock A, it is left before deletion. The cleared mark keeps
  // UnlockAllRenderLocks from leaving a deleted lock.
  if (s->suspendedLockA) WrapLeaveCriticalSection(s->lockA);
  s->suspendedLockA = 0;
  DeleteLock(&s->lockA);
  WrapLeaveCriticalSection(s->lockB);
  DeleteLock(&s->lockB);
  if (s->windowDC) ReleaseDC(window, (HDC)s->windowDC);
  s->windowDC = nullptr;
  // The snapshot's items are freed here, and the reset snapshot has valid 0.
  if (s->overlay.items && OverlaySnapshotFree) OverlaySnapshotFree(s->overlay.items);
  s->overlay = EditOverlaySnapshot();
  if (!Entry.shuttingDown) {
    EnableCommandInAllWindows(CMD_NEW_WINDOW, 1);
    UpdateAnimationsInView(EDIT_SLOTS, -1, 0, 0, 0);  // the cells only this window showed go
  }
}

// ---- view mode and zoom -------------------------------------------------------------------------------
int SetViewModeAndZoom(int slot, int m, int z) {
  // Results are VIEWZ_ codes. Any nonzero result of NextViewModeAndZoom is returned unchanged,
  // before anything is touched.
  EditViewSlot* s = GetEditSlot(slot);
  if (!s || !s->window) return VIEWZ_BAD_SLOT;
  uint32_t nm;
  int32_t nz;
  int r = NextViewModeAndZoom(s->viewMode, s->zoom, m, z, &nm, &nz);
  if (r) return r;
  int magnifies = ViewChangeMagnifies(s->viewMode, s->zoom, nm, nz);
  // The old visible size less one cell, at least 1: 40 cells give 39, and 1 or 2 cells give 1.
  int32_t oldW = s->cellsWide - 1 > 1 ? s->cellsWide - 1 : 1;
  int32_t oldH = s->cellsHigh - 1 > 1 ? s->cellsHigh - 1 : 1;
  // The menu check of the old mode and zoom is cleared here; the new one is set once the buffers
  // fit the new mode.
  CheckMenuCommand(MenuIdForViewMode(s->viewMode, s->zoom), slot, 0);
  s->ready = 0;
  s->viewMode = nm;
  s->zoom = nz;
  if (PrepareWindowBuffers(slot, s->pixelWidth, s->pixelHeight, 0)) return VIEWZ_NO_BUFFERS;
  CheckMenuCommand(MenuIdForViewMode(nm, nz), slot, 1);
  UpdateWindowTitles(slot + 1);
  // The origin is moved so the cursor keeps its place relative to the old view. Only a change that
  // does not magnify also clamps the origin and drops the sub-cell offsets.
  s->originX = KeepCursorOrigin(s->originX, s->cursorX, s->cellsWide, oldW);
  s->originY = KeepCursorOrigin(s->originY, s->cursorY, s->cellsHigh, oldH);
  if (!magnifies) {
    s->originX = ClampOrigin(s->originX, s->cellsWide);
    s->originY = ClampOrigin(s->originY, s->cellsHigh);
    s->fineX = s->fineY = 0;
  }
  s->farX = s->originX + s->cellsWide;
  s->farY = s->originY + s->cellsHigh;
  ScrollCursorIntoView(slot);
  RepaintWholeWindow(slot);
  PublishOverlaySnapshot(slot);
  return VIEWZ_OK;
}

int ZoomIn(int slot) { return SetViewModeAndZoom(slot, VIEW_REQ_ZOOM_IN, 0); }
int ZoomOut(int slot) { return SetViewModeAndZoom(slot, VIEW_REQ_ZOOM_OUT, 0); }

// ---- suspension, frame rate, activation, tiling -----------------------------------------------------------
void SuspendThreads(int resume) {
  // Suspending stops the animation, element-timer and window timer threads, then takes every
  // render lock A. Render threads are not suspended; they fail their try-lock and skip frames.
  // Resuming undoes the steps in reverse order.
  if (!resume) {
    if (Entry.animationThread) WrapSuspendThread(Entry.animationThread);
    if (Entry.elementTimerThread) WrapSuspendThread(Entry.elementTimerThread);
    for (int i = 0; i < EDIT_SLOTS; i++)
      if (EditViews.slot[i].timerThread) WrapSuspendThread(EditViews.slot[i].timerThread);
    LockAllRenderLocks();
  } else {
    UnlockAllRenderLocks();
    for (int i = 0; i < EDIT_SLOTS; i++)
      if (EditViews.slot[i].timerThread) WrapResumeThread(EditViews.slot[i].timerThread);
    if (Entry.animationThread) WrapResumeThread(Entry.animationThread);
    if (Entry.elementTimerThread) WrapResumeThread(Entry.elementTimerThread);
  }
}

// FrameRateAfter gets the current rate, or 25 when unset. The interval is the integer quotient: 25
// frames give 40 ms and 60 give 16 ms.
int SetFrameRate(int n) {
  int rate = FrameRateAfter(EditViews.frameRate < 1 ? 25 : EditViews.frameRate, n);
  EditViews.frameRate = rate;
  EditViews.frameInterval = 1000 / rate;
  DrawFrameRatePane(nullptr);
  return rate;
}

// ActivationTarget chooses from the request, the active and last-used slots and which slots hold
// windows. -99 means nothing changes, and -1 means the status (main) window.
void ActivateEditWindow(int n) {
  int present[EDIT_SLOTS];
  for (int i = 0; i < EDIT_SLOTS; i++) present[i] = EditViews.slot[i].window != nullptr;
  int target = ActivationTarget(n, EditViews.active, EditViews.lastUsed, present);
  if (target == -99) return;
  if (target == -1) {
    if (Entry.mainWindow) SetActiveWindow((HWND)Entry.mainWindow);
    return;
  }
  SetActiveWindow((HWND)EditViews.slot[target].window);
}

// Places the status (main) window at the top of the work area, or at its own top when keepPosition
// is set, with its x and width from StatusWindowPlacement. Unless keepPosition is set, the edit
// windows are then tiled in the work area below the status window's height.
void ArrangeStatusWindow(int keepPosition, int show) {
  HWND main = (HWND)Entry.mainWindow;
  if (!main) return;
  int32_t wl, wt, ww, wh;
  GetWorkArea(&wl, &wt, &ww, &wh);
  if (show) ShowWindow(main, SW_SHOWNORMAL);
  RECT r;
  GetWindowRect(main, &r);
  int32_t mainH = r.bottom - r.top;
  int32_t y = keepPosition ? r.top : wt;
  int32_t x, width;
  StatusWindowPlacement(wl, ww, (int)EditViews.statusLayoutWide, &x, &width);
  MoveWindow(main, x, y, width, mainH, show ? TRUE : FALSE);
  MoveScrollBarsToPanes();
  RegisterTooltipRects();
  if (keepPosition) return;
  int n = CountEditWindows();
  LayoutRect rects[EDIT_SLOTS];
  if (!TileRects(n, wl, wt + mainH, ww, wh - mainH, rects)) return;
  int k = 0;
  // Tiles go to the windows in slot order, k counting only slots that hold a window. Restoring
  // first lets a minimised or maximised window take its tile.
  for (int i = 0; i < EDIT_SLOTS && k < n; i++) {
    HWND w = (HWND)EditViews.slot[i].window;
    if (!w) continue;
    ShowWindow(w, SW_RESTORE);
    MoveWindow(w, rects[k].left, rects[k].top, rects[k].width, rects[k].height, TRUE);
    k++;
  }
}

// Acts on the active window only. The invalidation brings a WM_PAINT that redraws with the new
// switch.
void ToggleWindowDisplayFlag() {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  if (!s || !s->window) return;
  s->displayFlag = !s->displayFlag;
  InvalidateRect((HWND)s->window, nullptr, FALSE);
}

void ShowExitMessage() {
  char16_t text[600];
  // Unsigned subtraction gives the right elapsed time even when the tick count wraps between the
  // start and now.
  uint32_t seconds = (WrapGetTickCount() - RunStartTick) / 1000;
  ComposeExitMessage(text, 600, seconds, GetLangText(LANG_FMT(1360, "%u%02u%02u")),
                     GetLangText(LANG_ID(1361)));
  WrapMessageBox(nullptr, text, GetLangText(LANG_ID(1362)), MB_TASKMODAL | WRAP_MB_ICONINFORMATION);
}

// ---- the window procedure ------------------------------------------------------------------------------
// A scroll-bar action of an edit window: lines scroll one step, pages move the view, the thumb
// and the ends move the cursor along that axis.
static void ScrollBarAction(int slot, int vertical, int code, int position) {
  // The thumb position and the ends are used as a cell coordinate on the scroll axis, matching the
  // 0..32767 scroll range set in WM_CREATE. SB_TOP gives 0 and SB_BOTTOM 32767, while the cursor
  // keeps its other coordinate and level.
  const EditViewSlot* s = GetEditSlot(slot);
  if (!s) return;
  int target = -1;
  switch (code) {
    case SB_LINEUP: vertical ? ScrollViewUp(slot) : ScrollViewLeft(slot); return;
    case SB_LINEDOWN: vertical ? ScrollViewDown(slot) : ScrollViewRight(slot); return;
    case SB_PAGEUP: vertical ? MoveViewUp(slot, 0) : MoveViewLeft(slot, 0); return;
    case SB_PAGEDOWN: vertical ? MoveViewDown(slot, 0) : ScrollViewPage(slot, 0); return;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = position; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = 32767; break;
    default: return;
  }
  if (vertical)
    ScrollCellIntoView(slot, s->cursorX, target, s->cursorLevel);
  else
    ScrollCellIntoView(slot, target, s->cursorY, s->cursorLevel);
}

// The normal-position rectangle is the restored one even while the window is minimised or
// maximised, so a later CreateEditWindow reopens the slot at its normal size.
static void StoreNormalRect(int slot) {
  EditViewSlot* s = GetEditSlot(slot);
  if (!s || !s->window) return;
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof wp;
  if (!GetWindowPlacement((HWND)s->window, &wp)) return;
  s->savedRect[0] = wp.rcNormalPosition.left;
  s->savedRect[1] = wp.rcNormalPosition.top;
  s->savedRect[2] = wp.rcNormalPosition.right;
  s->savedRect[3] = wp.rcNormalPosition.bottom;
}

static LRESULT EditWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // During WM_CREATE the window is not yet in the table, so slot is -1 and s is null. Each case
  // checks s before using the slot.
  int slot = FindEditWindow(window);
  EditViewSlot* s = GetEditSlot(slot);
  switch (message) {
    case WM_CREATE: {
      int r = RegisterEditWindow(window);
      if (r < 0) return -1;
      // The window DC is taken once and kept for the window's life; DestroyEditSlot releases it.
      EditViews.slot[r].windowDC = GetDC(window);
      SetFocus(window);
      SetScrollRange(window, SB_HORZ, 0, 32767, FALSE);
      SetScrollRange(window, SB_VERT, 0, 32767, FALSE);
      return 0;
    }
    case WM_DESTROY:
      if (s) DestroyEditSlot(slot);
      return 0;
    case WM_MOVE: StoreNormalRect(slot); return 0;
    case WM_SIZE:
      if (!s) return 0;
      // Minimising changes only the show state; the buffers keep their size, and the render thread
      // skips the window while the state is 2.
      s->showState = wParam == SIZE_MINIMIZED ? 2 : wParam == SIZE_MAXIMIZED ? 3 : 1;
      if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
        ResizeEditWindow(slot, LOWORD(lParam), HIWORD(lParam));
      StoreNormalRect(slot);
      return 0;
    case WM_ACTIVATE:
      if (s && LOWORD(wParam) != WA_INACTIVE) {
        s->dirty = 1;
        // Activating a new window moves the previous active one to lastUsed. With active 0 and
        // lastUsed -1, activating 1 gives lastUsed 0 and active 1. When lastUsed already equals
        // active, only active changes.
        if (EditViews.lastUsed == EditViews.active || EditViews.active < 0)
          EditViews.active = slot;
        else {
          EditViews.lastUsed = EditViews.active;
          EditViews.active = slot;
        }
        SetFocus(window);
        DrawCursorPosition(nullptr);
      }
      return 0;
    case WM_PAINT:
      // The views paint the invalid cells into the drawing buffer; the next frame shows them.
      if (s && GetUpdateRect(window, nullptr, FALSE)) PaintEditWindow(slot);
      ValidateRect(window, nullptr);
      if (s) s->dirty = 1;
      return 0;
    // The background is never erased: each frame blits the full client area, and erasing would
    // show as flicker.
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE:
      // Closing the last edit window closes the program instead, through the main window.
      if (CountEditWindows() > 1)
        DestroyWindow(window);
      else if (Entry.mainWindow)
        FrameSend((HWND)Entry.mainWindow, WM_CLOSE, 0, 0);  // the program's close path
      return 0;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* mm = (MINMAXINFO*)lParam;
      // Limits the client area to between 128 by 64 and 2047 by 2047 pixels, turned into outer
      // window sizes for the current style with a menu bar.
      RECT big = {0, 0, 2047, 2047}, small = {0, 0, 128, 64};
      DWORD style = (DWORD)WrapGetWindowLong(window, GWL_STYLE);
      AdjustWindowRect(&big, style, TRUE);
      AdjustWindowRect(&small, style, TRUE);
      mm->ptMaxTrackSize.x = big.right - big.left;
      mm->ptMaxTrackSize.y = big.bottom - big.top;
      mm->ptMinTrackSize.x = small.right - small.left;
      mm->ptMinTrackSize.y = small.bottom - small.top;
      return 0;
    }
    case WM_SETCURSOR:
      if (FrameSetCursor(window, lParam)) return 1;
      break;
    case WM_MOUSEACTIVATE: return FrameMouseActivate();
    case WM_COMMAND: DispatchCommand(LOWORD(wParam), lParam, 0); return 0;
    case WM_SYSCOMMAND:
      if (IsMenuBarOpenedByAltAfterCommand(wParam, lParam)) return 0;
      break;
    case WM_INITMENU: UpdateMenuState(window); return 0;
    case WM_CONTEXTMENU: ShowEditContextMenu(window, lParam); return 0;
    case WM_INITMENUPOPUP:
      if (!HIWORD(lParam)) SetMenuOpen(MenuHelpId(window, (HMENU)wParam));
      return 0;
    case WM_MENUSELECT:
      if (HIWORD(wParam) == 0xFFFF && !lParam) SetMenuOpen(0);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Scroll bars act only on the active, non-minimised window.
      if (s && slot == EditViews.active && s->showState != 2)
        ScrollBarAction(slot, message == WM_VSCROLL, LOWORD(wParam), (int)(short)HIWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      if (s && slot == EditViews.active && s->showState != 2 && !IsDialogOpen()) {
        // A positive wheel delta scrolls up, or right with Control held.
        int forward = (short)HIWORD(wParam) > 0;
        if (LOWORD(wParam) & MK_CONTROL)
          forward ? ScrollViewRight(slot) : ScrollViewLeft(slot);
        else
          forward ? ScrollViewUp(slot) : ScrollViewDown(slot);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
      if (HandleKeyMessage(message, wParam, lParam, 1)) return 0;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      // Nothing while the right button scrolls at an edge; else the cursor of the place and the
      // mouse dispatch.
      if (HandleEditMouseMessage(window, message, wParam, lParam)) return 0;
      break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
      // A right press on a window edge that EdgeScrollFromHitTest accepts starts an edge scroll
      // and captures the mouse. The capture ends at the button release or when the slot is
      // destroyed.
      if (GetMouseOptions()) {
        uint32_t state = EdgeScrollFromHitTest((int)wParam);
        if (state) {
          EdgeScrollState = state;
          SetCapture(window);
          return 0;
        }
      }
      break;
    case WM_NCRBUTTONUP:
    case WM_RBUTTONUP:
      if (EdgeScrollState) {
        EdgeScrollState = 0;
        ReleaseCapture();
        return 0;
      }
      // A right release that ended no edge scroll is dispatched with only the left-button and
      // Control bits of the key state.
      if (message == WM_RBUTTONUP)
        DispatchMouse(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, 0,
                      (uint32_t)wParam & (MK_LBUTTON | MK_CONTROL));
      break;
  }
  return FrameDefault(window, message, wParam, lParam);
}

// Runs after the message is handled, so the input messages below publish new overlay snapshots
// right away. During shutdown no snapshot is published.
LRESULT CALLBACK EditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = EditWindowMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      // What a key, a scroll bar, the wheel or a click changed reaches the overlays of the next
      // frame at once, not only with the next tick.
      if (!Entry.shuttingDown) RefreshOverlaySnapshots();
      break;
  }
  return r;
}
