// The four overlays of an edit window (text labels, annotations, train labels, cursor mark).
// The user-interface thread collects what they show into the window's snapshot (cells after the
// see-through walk, colours already resolved); the render thread draws them from that snapshot
// alone, on the window's memory device context, under the window's render lock.
#include <cstdlib>
#include <cstring>
#include "app/editwnd.h"
#include "app/tick.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "views/surface.h"
#include "views/view_draw.h"
#include "views/view_services.h"

// ---- colours ---------------------------------------------------------------------------------------
// Display colour n in pixel order with its class bits (for the day-phase adjustment).
static uint32_t PixelColour(int n) {
  // Keeps the top byte of colour n as read and swaps red and blue in the low 24 bits, so the class
  // bits survive for ApplyDayPhaseToColour.
  uint32_t c = GetColour(n);
  return (c & 0xFF000000u) | SwapRedBlue(c);
}
// A pixel-order colour word back to a platform colour.
static uint32_t PlatformColour(uint32_t pixel) { return SwapRedBlueAlt(pixel & 0xFFFFFF); }

// Day-phase flags of a window's level: below ground the fixed words 121 or 120 by the darker
// option, on level 0 the phase itself while the colouring option is on.
static uint32_t LevelTint(int level) {
  // CollectCell ORs 8 and 16 into this word when the label is seen through from a higher level.
  // For any level other than 0 the result is never zero.
  if (level != 0) return (DocState.dayPhaseOptions & 2) ? 121u : 120u;
  return (DocState.dayPhaseOptions & 1) ? DayPhase : 0u;
}

// ---- text-label colours -------------------------------------------------------------------------------
// A label colour word (platform order, class bits on top) in pixel order with its class bits.
static uint32_t WordPixel(uint32_t word) { return (word & 0xFF000000u) | SwapRedBlue(word); }

// Brightness of a pixel-order colour, 0..255.
static int Luma(uint32_t pixel) {
  // The weights sum to 1000, so white gives 255 and black 0. A pure 0xFF0000 pixel gives
  // 299*255/1000 = 76.
  return (int)((299 * ((pixel >> 16) & 0xFF) + 587 * ((pixel >> 8) & 0xFF) + 114 * (pixel & 0xFF)) /
               1000);
}

// Whether text of one colour reads on a background of the other (either byte order).
static int Readable(uint32_t text, uint32_t back) {
  // The two brightnesses must differ by at least 80 either way. White text (255) on 0x808080 (128)
  // differs by 127 and is readable; 0x909090 text on 0x808080 is not.
  int d = Luma(text) - Luma(back);
  return d >= 80 || d <= -80;
}

// Takes both colours in platform order and swaps them to pixel order before the brightness test.
int LabelColoursReadable(uint32_t text, uint32_t back) {
  return Readable(SwapRedBlue(text), SwapRedBlue(back));
}

// Without a background word the text keeps its colour and the background stays transparent.
// Otherwise, when the day-phase-adjusted pair fails the brightness test, the text becomes black on
// a background of brightness 128 or more, else white. This happens only if the text is the default
// colour 105 or the user's own pair was readable before adjustment; a user pair that was already
// unreadable is kept. Both results come back in platform order.
LabelColours ResolveLabelColours(uint32_t textWord, uint32_t backWord, uint32_t tint, int adjust) {
  auto drawn = [&](uint32_t pixel) {
    return (adjust ? ApplyDayPhaseToColour(pixel, tint) : pixel) & 0xFFFFFF;
  };
  int ownText = textWord != TEXT_DEFAULT_COLOUR;
  uint32_t text = ownText ? WordPixel(textWord) : PixelColour(105);
  uint32_t textDrawn = drawn(text);
  if (backWord == TEXT_DEFAULT_COLOUR) return {PlatformColour(textDrawn), SURFACE_TRANSPARENT};
  uint32_t back = WordPixel(backWord), backDrawn = drawn(back);
  if (!Readable(textDrawn, backDrawn) && (!ownText || Readable(text, back)))
    textDrawn = Luma(backDrawn) >= 128 ? 0x000000u : 0xFFFFFFu;
  return {PlatformColour(textDrawn), PlatformColour(backDrawn)};
}

// ---- annotations -------------------------------------------------------------------------------------
static void CopyText(char16_t* to, const char16_t* from, int capacity) {
  // Copies at most capacity-1 units and always terminates, so capacity must be at least 1. A null
  // source gives an empty string.
  int i = 0;
  for (; from && from[i] && i < capacity - 1; i++) to[i] = from[i];
  to[i] = 0;
}

AnnotationRecord* GetAnnotationAtCell(int x, int y, int level, AnnotationRecord* out,
                                      uint32_t mask) {
  // Only the low six mask bits count. The first match wins in this order: switch number (bit 1),
  // log point (bit 32), signal name (bit 2). Odd columns are shifted down 8 so that neighbouring
  // boxes stagger.
  if (!(mask & 0x3F) || !GridPositionValid(x, y, level) || !out) return nullptr;
  out->xOffset = 0;
  out->yOffset = (x & 1) ? 8 : 0;
  out->text[0] = 0;
  if (mask & 1) {
    uint32_t id = GetSwitchId(x, y, level);
    if (id) {
      char16_t t[16];
      int n = 0;
      char digits[12];
      int k = 0;
      // Digits are produced least significant first, then reversed: 407 yields '7','0','4' and
      // then "407". Ten digits of a 32-bit id fit in t.
      do digits[k++] = (char)('0' + id % 10), id /= 10;
      while (id);
      while (k) t[n++] = (char16_t)digits[--k];
      t[n] = 0;
      CopyText(out->text, t, ANNOTATION_TEXT_UNITS);
      out->textColour = 159;
      out->boxColour = 160;
      return out;
    }
  }
  if (mask & 32) {
    char16_t name[ANNOTATION_TEXT_UNITS] = {0};
    int flags = GetLogPointAt(x, y, level, name, nullptr);
    if (flags) {
      CopyText(out->text, name[0] ? name : u"?", ANNOTATION_TEXT_UNITS);
      // Flag bit 16 of the log point picks the second pair of colour indices.
      out->textColour = (flags & 16) ? 182 : 180;
      out->boxColour = (flags & 16) ? 183 : 181;
      return out;
    }
  }
  if (mask & 2) {
    uint32_t code = GetCell(x, y, level);
    // A train standing on the cell is looked through to the code beneath it, and the mark bit is
    // cleared, so marked or occupied signals still classify.
    if (IsTrainCellCode(code)) code = GetTrainCellCode(x, y, level, (uint16_t)code);
    code &= ~(uint32_t)CELL_MARK_BIT;
    if (ClassifySignalSymbol(code, nullptr)) {
      SignalElement* e = FindSignalElementAt(x, y, level);
      CopyText(out->text, e && e->name[0] ? e->name : u"?", ANNOTATION_TEXT_UNITS);
      int lamps = GetSignalLampCount(code);
      // Colour indices depend on the lamp count, with 161 for any count other than 2, 3 or 4. The
      // box index is always one above the text index.
      out->textColour = lamps == 2 ? 163 : lamps == 3 ? 165 : lamps == 4 ? 167 : 161;
      out->boxColour = out->textColour + 1;
      return out;
    }
  }
  // TP, Dwx and depot names join as their stores come.
  return nullptr;
}

// ---- collecting the items of a snapshot ------------------------------------------------------------------
struct ItemList {
  // A growable array of snapshot items. count is in use and capacity is allocated.
  OverlayItem* items;
  uint32_t count, capacity;
};

static OverlayItem* NewItem(ItemList* l) {
  if (l->count == l->capacity) {
    // Capacity starts at 64 and doubles: 64, 128, 256. When allocation fails, null is returned,
    // the new item is dropped and the existing items stay valid.
    uint32_t cap = l->capacity ? l->capacity * 2 : 64;
    size_t bytes = (size_t)cap * sizeof(OverlayItem);
    OverlayItem* n = (OverlayItem*)(l->items ? MemRealloc(l->items, bytes) : MemAlloc(bytes));
    if (!n) return nullptr;
    l->items = n;
    l->capacity = cap;
  }
  OverlayItem* it = &l->items[l->count++];
  // Zeroing leaves unused text empty and offsets at 0 for kinds that do not set them.
  std::memset(it, 0, sizeof *it);
  return it;
}

// An annotation or a train label: placed at the cell with its offsets, in its text and box colours.
static void AddAnnotationItem(ItemList* l, int kind, int px, int py, const AnnotationRecord* a) {
  OverlayItem* it = NewItem(l);
  if (!it) return;
  it->kind = kind;
  it->px = px;
  it->py = py;
  it->xOffset = a->xOffset;
  it->yOffset = a->yOffset;
  // Colour indices become 24-bit values here, so the render thread draws from the item alone.
  it->textColour = GetColour(a->textColour) & 0xFFFFFF;
  it->boxColour = GetColour(a->boxColour) & 0xFFFFFF;
  CopyText(it->text, a->text, ANNOTATION_TEXT_UNITS);
}

static void CollectCell(ItemList* l, const EditViewSlot* s, int x, int y, int px, int py,
                        const EditOverlaySnapshot* n) {
  // All three lookups use the level reached by walking down through see-through cells from the
  // cursor level. The tint, however, comes from the cursor level.
  int top = s->cursorLevel;
  int bottom = WalkDownSeeThrough(x, y, top);
  if (n->textLabels) {
    TextCellRecord t;
    if (GetTextCell(x, y, bottom, &t) == 0) {
      uint32_t tint = LevelTint(top);
      // For any level other than 0, LevelTint is never zero, so adjust is always 1 there.
      int adjust = (top != 0 && tint) || (top == 0 && (DocState.dayPhaseOptions & 1));
      if (bottom < top) {
        tint |= 8 | 16;
        adjust = 1;
      }
      OverlayItem* it = NewItem(l);
      if (it) {
        it->kind = OVERLAY_ITEM_TEXT;
        it->px = px;
        it->py = py;
        LabelColours c = ResolveLabelColours(t.textColour, t.backColour, tint, adjust);
        it->textColour = c.text;
        it->boxColour = c.back;
        for (int i = 0; i < 4; i++) it->text[i] = t.chars[i];
        it->text[4] = 0;
      }
    }
  }
  if (n->annotationBits) {
    AnnotationRecord a;
    // A record whose xOffset is -10000 adds no item.
    if (GetAnnotationAtCell(x, y, bottom, &a, n->annotationBits) && a.xOffset != -10000) {
      AddAnnotationItem(l, OVERLAY_ITEM_ANNOTATION, px, py, &a);
    }
  }
  if (n->trainLabelBits) {
    AnnotationRecord a;
    if (GetTrainLabel(x, y, bottom, &a) && a.xOffset != -10000) {
      AddAnnotationItem(l, OVERLAY_ITEM_TRAIN, px, py, &a);
    }
  }
}

static void BuildOverlayItems(int slot, EditOverlaySnapshot* n) {
  const EditViewSlot* s = GetEditSlot(slot);
  n->items = nullptr;
  n->itemCount = 0;
  if (!s || !s->window) return;
  // Text labels are collected only in the symbols view. Boxes are collected in the symbols and
  // diagram views, and only while not paused.
  int wantText = n->textLabels && s->viewMode == VIEW_SYMBOLS;
  int wantBoxes = !n->overlayPause &&
                  (s->viewMode == VIEW_SYMBOLS || s->viewMode == VIEW_DIAGRAM) &&
                  (n->annotationBits || n->trainLabelBits);
  if (!wantText && !wantBoxes) return;
  // The copy with unwanted kinds zeroed steers CollectCell, while the published snapshot keeps its
  // own flags.
  EditOverlaySnapshot want = *n;
  if (!wantText) want.textLabels = 0;
  if (!wantBoxes) want.annotationBits = want.trainLabelBits = 0;
  ItemList l = {nullptr, 0, 0};
  int zoom = s->zoom > 0 ? s->zoom : 1;
  // With a positive fine offset a partly scrolled-in cell shows at the left or top, so collection
  // starts one cell earlier.
  int x0 = s->originX - (s->fineX > 0 && s->originX > 0 ? 1 : 0);
  int y0 = s->originY - (s->fineY > 0 && s->originY > 0 ? 1 : 0);
  for (int y = y0; y < s->farY && y <= GRID_MAX_XY; y++)
    for (int x = x0; x < s->farX && x <= GRID_MAX_XY; x++) {
      int px, py;
      if (s->viewMode == VIEW_SYMBOLS) {
        // Symbol cells are 32 by 16 times zoom; diagram cells are 16 by 16 divided by zoom. Three
        // cells right with fineX 5 gives (96+5)*2 = 202 at symbols zoom 2 and (48+5)/4 = 13 at
        // diagram zoom 4.
        px = ((x - s->originX) * 32 + s->fineX) * zoom;
        py = ((y - s->originY) * 16 + s->fineY) * zoom;
      } else {
        px = ((x - s->originX) * 16 + s->fineX) / zoom;
        py = ((y - s->originY) * 16 + s->fineY) / zoom;
      }
      CollectCell(&l, s, x, y, px, py, &want);
    }
  // The snapshot now owns the array (null when empty), and the free hook releases it.
  n->items = l.items;
  n->itemCount = l.count;
}

static void FreeOverlayItems(void* items) { MemFree(items); }

// ---- drawing from the snapshot (render thread) --------------------------------------------------------
static void DrawTextLabelItems(void* dc, const EditOverlaySnapshot* s) {
  const OverlayItem* items = (const OverlayItem*)s->items;
  int zoom = s->zoom > 0 ? s->zoom : 1;
  void* font = GetZoomFont(zoom);
  for (uint32_t i = 0; i < s->itemCount; i++) {
    const OverlayItem& it = items[i];
    if (it.kind != OVERLAY_ITEM_TEXT) continue;
    if (it.boxColour != SURFACE_TRANSPARENT)
      FillRectColour(dc, it.px, it.py, it.px + 32 * zoom - 1, it.py + 16 * zoom - 1, it.boxColour);
    for (int c = 0; c < 4; c++) {
      char16_t ch = it.text[c];
      int cx = it.px + 4 * zoom + 8 * zoom * c;
      // Codes above 32 are font glyphs and codes 1 to 31 are drawn as label symbols; 0 and space
      // draw nothing. At zoom 2, character 3 starts at px+4*2+16*3 = px+56.
      if (ch > 32)
        SurfaceText(dc, font, cx, it.py, &ch, 1, it.textColour, SURFACE_TRANSPARENT, 1);
      else if (ch >= 1 && ch < 32)
        DrawLabelSymbol(dc, cx, it.py, zoom, it.textColour, ch);
    }
  }
}

void DrawBoxedItem(void* dc, const EditOverlaySnapshot* s, const OverlayItem& it, int boxOff) {
  int zoom = s->zoom > 0 ? s->zoom : 1;
  int diagram = s->viewMode == VIEW_DIAGRAM;
  // The diagram view draws no boxes beyond zoom 8. Its anchor is the centre of the 16/zoom cell,
  // and the item offsets are not used there.
  if (diagram && zoom > 8) return;
  int scale = diagram ? -zoom : zoom;
  int anchor, vertical;
  if (diagram) {
    anchor = 8 / zoom;
    vertical = 0;
  } else {
    // In the symbols view annotations centre on the cell (16*zoom of its 32*zoom width); train
    // labels use their own x offset.
    anchor = it.kind == OVERLAY_ITEM_ANNOTATION ? 16 * scale : it.xOffset * scale;
    vertical = it.yOffset * scale;
  }
  int n = 0;
  while (n < ANNOTATION_TEXT_UNITS && it.text[n]) n++;
  int tw = 0, th = 0;
  SurfaceTextExtent(dc, GetDisplayFont5(), it.text, n, &tw, &th);
  // The box is at least as wide as the text is high, so short labels still get a box of usable
  // width.
  int w = tw > th ? tw : th, h = th;
  int left = it.px + anchor - (w - 1) / 2, top = it.py + vertical;
  if (!boxOff) {
    FillRectColour(dc, left - 1, top, left + w + 2, top + h, it.boxColour);
    DrawPixelFrame(dc, left - 1, top, left + w + 2, top + h, 0);
  }
  SurfaceText(dc, GetDisplayFont5(), it.px + anchor + 2, top, it.text, n, it.textColour,
              SURFACE_TRANSPARENT, 1);
}

static void DrawAnnotationItems(void* dc, const EditOverlaySnapshot* s) {
  const OverlayItem* items = (const OverlayItem*)s->items;
  for (uint32_t i = 0; i < s->itemCount; i++)
    if (items[i].kind == OVERLAY_ITEM_ANNOTATION)
      DrawBoxedItem(dc, s, items[i], s->annotationBoxOff);
}

static void DrawTrainLabelItems(void* dc, const EditOverlaySnapshot* s) {
  const OverlayItem* items = (const OverlayItem*)s->items;
  for (uint32_t i = 0; i < s->itemCount; i++)
    if (items[i].kind == OVERLAY_ITEM_TRAIN) DrawBoxedItem(dc, s, items[i], s->trainBoxOff);
}

int DrawCursorMarkFromSnapshot(void* dc, const EditOverlaySnapshot* s, uint32_t ready) {
  // Codes in checking order: 4 no valid snapshot, 1 not the active window, 2 following a train, 5
  // not ready, 6 negative cursor, 7 no device context, 0 drawn.
  if (!s->valid) return 4;
  if (!s->active) return 1;
  if (s->followBlocks) return 2;
  if (!ready) return 5;
  if (s->cursorX < 0 || s->cursorY < 0) return 6;
  if (!dc) return 7;
  int zoom = s->zoom > 0 ? s->zoom : 1;
  if (s->viewMode == VIEW_SYMBOLS) {
    int px = ((s->cursorX - s->originX) * 32 + s->fineX) * zoom;
    int py = ((s->cursorY - s->originY) * 16 + s->fineY) * zoom;
    DrawPixelFrame(dc, px, py, px + 32 * zoom - 1, py + 16 * zoom - 1, s->cursorColour);
  } else if (s->viewMode == VIEW_DIAGRAM) {
    // In the diagram view the frame side shrinks with zoom: zoom 4 gives a 4-pixel frame.
    int side = 16 / zoom;
    int px = ((s->cursorX - s->originX) * 16 + s->fineX) / zoom;
    int py = ((s->cursorY - s->originY) * 16 + s->fineY) / zoom;
    DrawPixelFrame(dc, px, py, px + side - 1, py + side - 1, s->cursorColour);
  } else {
    int scale = zoom;
    // Other views mark the cursor with a cross of up to 5 pixels each way, clamped at 0 and at the
    // grid's last cell. At zoom 4 with the cursor 40 cells right, the horizontal arm spans 5..15.
    int cx = (s->cursorX - s->originX) / scale, cy = (s->cursorY - s->originY) / scale;
    int xEnd = (GRID_MAX_XY - s->originX) / scale, yEnd = (GRID_MAX_XY - s->originY) / scale;
    DrawHorizontalPixelLine(dc, cx - 5 > 0 ? cx - 5 : 0, cy, cx + 5 < xEnd ? cx + 5 : xEnd,
                            s->cursorColour, 1);
    DrawVerticalPixelLine(dc, cx, cy - 5 > 0 ? cy - 5 : 0, cy + 5 < yEnd ? cy + 5 : yEnd,
                          s->cursorColour, 1);
  }
  return 0;
}

static void DrawCursorItem(void* dc, const EditOverlaySnapshot* s) {
  // Passes ready as 1, so only the snapshot's own checks apply.
  DrawCursorMarkFromSnapshot(dc, s, 1);
}

// ---- the snapshot fields the views add ---------------------------------------------------------------------
static void FillViewSnapshot(int slot, EditOverlaySnapshot* n) {
  const EditViewSlot* s = GetEditSlot(slot);
  // These derived fields use the same expressions SnapshotOutdated compares, so a change to one
  // must be matched in the other or snapshots republish every pass or never.
  n->level = s->cursorLevel;
  n->active = EditViews.active == slot;
  n->followBlocks = EditViews.followed == slot && GetFollowMode() == 1;
  n->annotationBits = (OverlayAnnotationBits | AnnotationMask) & 0x3F;
  n->annotationBoxOff = (AnnotationMask & 0x8000) ? 1 : 0;
  n->trainLabelBits = (OverlayTrainLabelBits | CycleDisplayMode) & 3;
  n->trainBoxOff = (CycleDisplayMode & 4) ? 1 : 0;
  n->dayPhase = DayPhase;
  n->dayPhaseOptions = (uint32_t)DocState.dayPhaseOptions;
  uint32_t colour = PixelColour(106);
  if (s->viewMode == VIEW_SYMBOLS) {
    // Below ground the flags are 1 or 0 here, not LevelTint's words. The diagram view keeps colour
    // 106 unadjusted, and other views use 107.
    uint32_t flags = s->cursorLevel != 0 ? ((DocState.dayPhaseOptions & 2) ? 1u : 0u)
                                         : ((DocState.dayPhaseOptions & 1) ? DayPhase : 0u);
    colour = ApplyDayPhaseToColour(colour, flags);
  } else if (s->viewMode != VIEW_DIAGRAM) {
    colour = PixelColour(107);
  }
  n->cursorColour = PlatformColour(colour);
  // Items are built last because they read the bit fields just set above.
  BuildOverlayItems(slot, n);
}

void InstallOverlayPainters() {
  // The array index is the painter slot: text, annotations, train labels, cursor.
  OverlayPainters[0] = DrawTextLabelItems;
  OverlayPainters[1] = DrawAnnotationItems;
  OverlayPainters[2] = DrawTrainLabelItems;
  OverlayPainters[3] = DrawCursorItem;
  OverlaySnapshotFill = FillViewSnapshot;
  OverlaySnapshotFree = FreeOverlayItems;
}

// ---- keeping the snapshots current ---------------------------------------------------------------------
static uint8_t SnapshotStale[EDIT_SLOTS];

void MarkOverlaySnapshotStale(int window) {
  // Numbers that are not edit slots are ignored. The flag forces the next refresh even when
  // nothing compared has changed.
  if (IsEditSlot(window)) SnapshotStale[window] = 1;
}

// Whether what a window's overlays show has changed since its snapshot (read by the
// user-interface thread, the only writer of snapshots).
static int SnapshotOutdated(int slot) {
  const EditViewSlot* s = &EditViews.slot[slot];
  const EditOverlaySnapshot& o = s->overlay;
  // Any difference between a published field and the live slot or global state, or an invalid
  // snapshot, makes the snapshot outdated.
  return !o.valid || o.viewMode != s->viewMode || o.zoom != s->zoom || o.originX != s->originX ||
         o.originY != s->originY || o.fineX != s->fineX || o.fineY != s->fineY ||
         o.cellsWide != s->cellsWide || o.cellsHigh != s->cellsHigh || o.cursorX != s->cursorX ||
         o.cursorY != s->cursorY || o.cursorLevel != s->cursorLevel ||
         o.active != (uint32_t)(EditViews.active == slot) ||
         o.textLabels != (ShowOption[7] ? 1u : 0u) ||
         o.annotationBits != ((OverlayAnnotationBits | AnnotationMask) & 0x3F) ||
         o.annotationBoxOff != ((AnnotationMask & 0x8000) ? 1u : 0u) ||
         o.trainLabelBits != ((OverlayTrainLabelBits | CycleDisplayMode) & 3) ||
         o.trainBoxOff != ((CycleDisplayMode & 4) ? 1u : 0u) ||
         o.overlayPause != OverlayPauseSwitch || o.dayPhase != DayPhase ||
         o.dayPhaseOptions != (uint32_t)DocState.dayPhaseOptions ||
         o.followBlocks != (uint32_t)(EditViews.followed == slot && GetFollowMode() == 1);
}

int RefreshOverlaySnapshots() {
  int n = 0;
  for (int i = 0; i < EDIT_SLOTS; i++) {
    if (!EditViews.slot[i].window) continue;
    // The stale flag is cleared before publishing. The return counts republished windows: two open
    // windows, one scrolled, give 1.
    if (SnapshotStale[i] || SnapshotOutdated(i)) {
      SnapshotStale[i] = 0;
      PublishOverlaySnapshot(i);
      n++;
    }
  }
  return n;
}

int DrawCursorMarkInView(int window) {
  EditViewSlot* s = GetEditSlot(window);
  // Slot-level failures add 3 (no slot) and 4 (no window); 4 is also the shared function's code
  // for an invalid snapshot. A null memory DC comes back as 7.
  if (!s) return 3;
  if (!s->window) return 4;
  if (!s->overlay.active) return 1;
  return DrawCursorMarkFromSnapshot(s->memoryDC, &s->overlay, s->ready);
}

void DrawTextLabelsInView(int window) {
  EditViewSlot* s = GetEditSlot(window);
  // Each of these draws onto the memory device context and does nothing without one.
  if (s && s->window && s->memoryDC) DrawTextLabelItems(s->memoryDC, &s->overlay);
}
void DrawAnnotationsInView(int window) {
  EditViewSlot* s = GetEditSlot(window);
  if (s && s->window && s->memoryDC) DrawAnnotationItems(s->memoryDC, &s->overlay);
}
void DrawTrainLabelsInView(int window) {
  EditViewSlot* s = GetEditSlot(window);
  if (s && s->window && s->memoryDC) DrawTrainLabelItems(s->memoryDC, &s->overlay);
}
