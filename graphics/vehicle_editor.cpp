// The vehicle-graphics editor's model: the work buffer with its eight areas, loading from zoom-2
// data, from the zoom-1 source file or from the zoom-1 pixels, painting, selection, colour
// replacement, mirroring, undo and redo, and copy and paste through the clipboard.
#include "graphics/vehicle_editor.h"
#include "app/startup.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"

// Shared by every function here; OpenEditorBuffer allocates its buffer, and CloseEditorBuffer
// frees that buffer together with the undo list.
VehicleEditorState Editor = {};

// Index k follows the area order of the zoom-2 data and of the zoom-1 file. As the loaders' sizes
// show, 0 and 1 are side views, 2 and 4 are top views, and 3, 5, 6 and 7 are end views.
const int kEditorAreas[8] = {VE_AREA_S1, VE_AREA_S2, VE_AREA_T1, VE_AREA_E1,
                             VE_AREA_T2, VE_AREA_E2, VE_AREA_E3, VE_AREA_E4};
// Entries 1 and 2 have 0x80 as their top byte, so IsMarker treats them as marker words that
// painting keeps whole. The others are class bytes that get combined with a colour's rgb.
const uint32_t kEditorColourClasses[12] = {0,           0x80000001u, 0x80000000u, 0x40000000u,
                                           0x50000000u, 0x51000000u, 0x60000000u, 0x61000000u,
                                           0x62000000u, 0x64000000u, 0x65000000u, 0x66000000u};

namespace {
struct AreaShape {
  int area, width, height;
  uint32_t base;  // words
};
// The areas lie back to back in one buffer: each base is the previous base plus the previous width
// times height. For example, T1 starts at 28672 = 14336 + 512*28, and E1 starts at 36864 = 28672 +
// 32*256.
const AreaShape kShapes[8] = {{VE_AREA_S1, 512, 28, 0},     {VE_AREA_S2, 512, 28, 14336},
                              {VE_AREA_T1, 32, 256, 28672}, {VE_AREA_E1, 32, 28, 36864},
                              {VE_AREA_T2, 32, 256, 37760}, {VE_AREA_E2, 32, 28, 45952},
                              {VE_AREA_E3, 32, 28, 46848},  {VE_AREA_E4, 32, 28, 47744}};

// A linear search. It returns null for an unknown area id, and every caller treats that as
// failure.
const AreaShape* Shape(int area) {
  for (const AreaShape& s : kShapes)
    if (s.area == area) return &s;
  return nullptr;
}

int IsSide(int area) { return area == VE_AREA_S1 || area == VE_AREA_S2; }
int IsTop(int area) { return area == VE_AREA_T1 || area == VE_AREA_T2; }

// Returns null outside the area or without a buffer. Example: area S2, x 3, y 2 gives 14336 +
// 2*512 + 3 = 15363.
uint32_t* At(uint32_t* buffer, int area, int x, int y) {
  const AreaShape* s = Shape(area);
  if (!buffer || !s || x < 0 || y < 0 || x >= s->width || y >= s->height) return nullptr;
  return buffer + s->base + (uint32_t)(y * s->width + x);
}

void FillTransparent(uint32_t* buffer) {
  for (uint32_t i = 0; i < VE_BUFFER_WORDS; i++) buffer[i] = PIXEL_CLEAR;
}

int IsMarker(uint32_t value) { return (value >> 24) == 0x80; }

// Lets each failing return in ReadZoom1SourceFile close the read stream inside a comma expression.
void CloseIfOpen() {
  if (StreamIsOpen()) StreamCloseRead();
}
}  // namespace

// Returns 1 for an unknown area and 0 otherwise; null output pointers are skipped.
int EditorAreaShape(int area, int* width, int* height, uint32_t* base) {
  const AreaShape* s = Shape(area);
  if (!s) return 1;
  if (width) *width = s->width;
  if (height) *height = s->height;
  if (base) *base = s->base;
  return 0;
}

// Frees any earlier buffer and its history first. The new buffer starts all PIXEL_CLEAR, with no
// selection, no scroll and an empty name. Returns 1 when out of memory, leaving the buffer null.
int OpenEditorBuffer(uint32_t code) {
  CloseEditorBuffer();
  Editor.buffer = (uint32_t*)MemAlloc(VE_BUFFER_WORDS * 4);
  if (!Editor.buffer) return 1;
  FillTransparent(Editor.buffer);
  Editor.code = code;
  Editor.saveMode = 2;
  Editor.phase = 0;
  Editor.colour[0] = {0, 0xFFFFFF};
  Editor.colour[1] = {0, 0};
  Editor.selArea[0] = Editor.selArea[1] = 0;
  for (int& s : Editor.scroll) s = 0;
  Editor.modified = 0;
  Editor.name[0] = 0;
  return 0;
}

// ClearEditorUndo frees each record's pixel copy before the record array itself is freed.
void CloseEditorBuffer() {
  ClearEditorUndo();
  if (Editor.undo) MemFree(Editor.undo);
  Editor.undo = nullptr;
  Editor.undoCapacity = 0;
  if (Editor.buffer) MemFree(Editor.buffer);
  Editor.buffer = nullptr;
}

// ---- pixels ------------------------------------------------------------------------------------------
uint32_t EditorPixel(int area, int x, int y) {
  // Reads outside any area, or with no buffer, give PIXEL_CLEAR.
  uint32_t* p = At(Editor.buffer, area, x, y);
  return p ? *p : PIXEL_CLEAR;
}

// A pixel is in use when it lies inside the current graphic sizes. Side views sit at the bottom,
// so with e1 20 only the 20 rows ending at VE_SIDE_ROWS count. Top views are e2 wide and length2/2
// tall, and end views are e2 by e3. E3 and E4 count only with ends34.
int EditorPixelInUse(int area, int x, int y) {
  if (!Shape(area) || x < 0 || y < 0) return 0;
  if (IsSide(area)) return x < Editor.length2 && y >= VE_SIDE_ROWS - Editor.e1 && y < VE_SIDE_ROWS;
  if (IsTop(area)) return x < Editor.e2 && y < Editor.length2 / 2;
  if ((area == VE_AREA_E3 || area == VE_AREA_E4) && !Editor.ends34) return 0;
  return x < Editor.e2 && y < Editor.e3;
}

// Button 0 uses the first colour and any other button the second. Example: class 0x51000000 with
// rgb 0x123456 gives 0x51123456.
uint32_t EditorPaintValue(int button) {
  const EditorColour& c = Editor.colour[button ? 1 : 0];
  return IsMarker(c.cls) ? c.cls : (c.cls & 0xFF000000u) | (c.rgb & 0xFFFFFFu);
}

// ---- undo --------------------------------------------------------------------------------------------
void ClearEditorUndo() {
  // The record array is kept and only the pixel copies are freed. An undoCurrent of -1 means there
  // is nothing to undo.
  for (int i = 0; i < Editor.undoCount; i++)
    if (Editor.undo[i].pixels) MemFree(Editor.undo[i].pixels);
  Editor.undoCount = 0;
  Editor.undoCurrent = -1;
}

namespace {
// Clips a rectangle to its area: 0, or 1 when nothing of it lies in the area.
int ClipToArea(int area, int* x0, int* y0, int* x1, int* y1) {
  // x1 and y1 are inclusive. An unknown area also gives 1. A rectangle wholly left of the area (x1
  // < 0) ends with x0 = 0 > x1, so it gives 1.
  const AreaShape* s = Shape(area);
  if (!s) return 1;
  if (*x0 < 0) *x0 = 0;
  if (*y0 < 0) *y0 = 0;
  if (*x1 >= s->width) *x1 = s->width - 1;
  if (*y1 >= s->height) *y1 = s->height - 1;
  return *x0 > *x1 || *y0 > *y1;
}

// Exchanges the record's words with the area's.
void SwapRecord(EditorUndoRecord* r) {
  // A record holds the pixels from before its change. Swapping once restores them and leaves the
  // newer pixels in the record, so the same record serves for redo. The row-major order matches
  // PushUndo's copy.
  uint32_t* p = r->pixels;
  for (int y = r->y0; y <= r->y1; y++)
    for (int x = r->x0; x <= r->x1; x++, p++) {
      uint32_t* q = At(Editor.buffer, r->area, x, y);
      uint32_t t = *q;
      *q = *p;
      *p = t;
    }
}

// A record of the rectangle becomes the current one; the records after the current one are
// dropped. Out of memory: no record (the change is made all the same).
void PushUndo(int area, int x0, int y0, int x1, int y1) {
  // Must run before the change, since it copies the current pixels. Records past the current one
  // are dropped, and capacity doubles from 64. If growing or the pixel copy fails, the history
  // stays cut back to the current record.
  if (ClipToArea(area, &x0, &y0, &x1, &y1)) return;
  for (int i = Editor.undoCurrent + 1; i < Editor.undoCount; i++)
    if (Editor.undo[i].pixels) MemFree(Editor.undo[i].pixels);
  Editor.undoCount = Editor.undoCurrent + 1;
  if (Editor.undoCount == Editor.undoCapacity) {
    int capacity = Editor.undoCapacity ? 2 * Editor.undoCapacity : 64;
    void* grown = Editor.undo ? MemRealloc(Editor.undo, (size_t)capacity * sizeof(EditorUndoRecord))
                              : MemAlloc((size_t)capacity * sizeof(EditorUndoRecord));
    if (!grown) return;
    Editor.undo = (EditorUndoRecord*)grown;
    Editor.undoCapacity = capacity;
  }
  size_t words = (size_t)(x1 - x0 + 1) * (size_t)(y1 - y0 + 1);
  uint32_t* pixels = (uint32_t*)MemAlloc(words * 4);
  if (!pixels) return;
  uint32_t* p = pixels;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) *p++ = *At(Editor.buffer, area, x, y);
  Editor.undo[Editor.undoCount] = {area, x0, y0, x1, y1, pixels};
  Editor.undoCurrent = Editor.undoCount++;
}
}  // namespace

int EditorCanUndo() { return Editor.undoCurrent >= 0; }
int EditorCanRedo() { return Editor.undoCurrent + 1 < Editor.undoCount; }

// Swaps the current record and then steps back one. Returns the area to redraw, or 0 when there is
// nothing to undo.
int EditorUndo() {
  if (!EditorCanUndo()) return 0;
  EditorUndoRecord* r = &Editor.undo[Editor.undoCurrent--];
  SwapRecord(r);
  return r->area;
}

// Steps forward first, then swaps that same record back in.
int EditorRedo() {
  if (!EditorCanRedo()) return 0;
  EditorUndoRecord* r = &Editor.undo[++Editor.undoCurrent];
  SwapRecord(r);
  return r->area;
}

// ---- loading -----------------------------------------------------------------------------------------
int LoadEditorFromZoom2(uint32_t code) {
  // Returns 1 when the graphic is unknown, has no zoom-2 data, or no buffer is open. Otherwise the
  // history and the picture are cleared before copying.
  const VehicleGraphicEntry* e = FindVehicleGraphic(code);
  if (!e || !e->zoom2 || !Editor.buffer) return 1;
  ClearEditorUndo();
  FillTransparent(Editor.buffer);
  // Zoom-2 lengths are twice the graphic's length. For example, length 20 gives side views 40 wide
  // and top views 20 rows tall.
  int L2 = 2 * e->length, e1 = e->z2e1, e2 = e->z2e2, e3 = e->z2e3;
  Editor.length2 = L2, Editor.e1 = e1, Editor.e2 = e2, Editor.e3 = e3;
  // The end views 3 and 4 are shown when the zoom-2 data has them: the graphic's flag asks for
  // them, or the file holds them (written with the editor's switch on).
  Editor.ends34 = (e->flags & VG_ENDS34) != 0 || e->zoom2Areas[6] != nullptr;
  const int w[8] = {L2, L2, e2, e2, e2, e2, e2, e2};
  const int h[8] = {e1, e1, L2 / 2, e3, L2 / 2, e3, e3, e3};
  // Areas without data stay transparent, and E3 and E4 are skipped unless ends34 is set. Source
  // row 0 of a side view lands at VE_SIDE_ROWS - e1, so the view stands on the bottom row. At
  // drops pixels that fall outside the area.
  for (int k = 0; k < 8; k++) {
    const uint32_t* from = e->zoom2Areas[k];
    if (!from || (k >= 6 && !Editor.ends34)) continue;
    int top = k < 2 ? VE_SIDE_ROWS - e1 : 0;
    for (int y = 0; y < h[k]; y++)
      for (int x = 0; x < w[k]; x++) {
        uint32_t* p = At(Editor.buffer, kEditorAreas[k], x, top + y);
        if (p) *p = from[y * w[k] + x];
      }
  }
  CopyStringLimited(Editor.name, e->zoom2Name ? e->zoom2Name : u"", Z2_NAME_UNITS);
  return 0;
}

// Returns 1 when the graphic file name cannot be made (result 2) or there is no room left. The
// check n + 5 makes room for the four new units plus the terminator. out must hold
// STREAM_PATH_CHARS units.
int MakeZoom1SourceFileName(uint32_t code, char16_t* out) {
  if (MakeVehicleGraphicFileName(code, out) == 2) return 1;
  StripExtension(out);
  int n = StringLength(out);
  if (n + 5 > STREAM_PATH_CHARS) return 1;
  CopyStringLimited(out + n, u".fz1", STREAM_PATH_CHARS - n);
  return 0;
}

namespace {
// One zoom-1 pixel as a 2 x 2 square.
void PutSquare(uint32_t* buffer, int area, int x, int y, uint32_t value) {
  // At clips the square, so a square on an area's edge is only partly written.
  for (int dy = 0; dy < 2; dy++)
    for (int dx = 0; dx < 2; dx++) {
      uint32_t* p = At(buffer, area, x + dx, y + dy);
      if (p) *p = value;
    }
}

// The packed pixels of a zoom-1 source file into buffer: 0 or 8.
int ReadZoom1Pixels(uint32_t* buffer, int L, int e1, int e2, int e3, int ends34) {
  // Pixels are read in file order, and each one becomes a 2 x 2 square at doubled coordinates.
  // With e1 10, the first side row goes to VE_SIDE_ROWS - 20, so the last row fills the bottom two
  // rows. Top views are read column by column, each column L/2 rows long. Returns 8 at the first
  // failed read, leaving the buffer partly filled.
  ReadPackedPixel(nullptr);
  uint32_t v;
  for (int k = 0; k < (ends34 ? 8 : 6); k++) {
    int area = kEditorAreas[k];
    if (k < 2) {  // side views row by row, standing on the last row
      for (int r = 0; r < e1; r++)
        for (int c = 0; c < L; c++) {
          if (ReadPackedPixel(&v)) return 8;
          PutSquare(buffer, area, 2 * c, VE_SIDE_ROWS - 2 * e1 + 2 * r, v);
        }
    } else if (k == 2 || k == 4) {  // top views column by column
      for (int c = 0; c < e2; c++)
        for (int r = 0; r < L / 2; r++) {
          if (ReadPackedPixel(&v)) return 8;
          PutSquare(buffer, area, 2 * c, 2 * r, v);
        }
    } else {
      for (int r = 0; r < e3; r++)
        for (int c = 0; c < e2; c++) {
          if (ReadPackedPixel(&v)) return 8;
          PutSquare(buffer, area, 2 * c, 2 * r, v);
        }
    }
  }
  return 0;
}
}  // namespace

// Results: 3 for no graphic, no buffer, no name or an open failure; 8 for a short read or no
// memory; 9 for a wrong marker; 4 when the length differs; 10 for a bad layout or sizes. Pixels go
// into a separate buffer, so a failure leaves the picture and the undo history as they were.
int ReadZoom1SourceFile(uint32_t code) {
  const VehicleGraphicEntry* e = FindVehicleGraphic(code);
  char16_t file[STREAM_PATH_CHARS];
  if (!e || !Editor.buffer || MakeZoom1SourceFileName(code, file)) return 3;
  if (StreamOpenRead(file, 0, FILE_KIND_ZOOM1)) return 3;
  uint8_t marker[2], layout;
  uint16_t L, e1, e2, e3;
  if (StreamReadBytes(marker, 2) < 2) return CloseIfOpen(), 8;
  if (marker[0] != 0x03 || marker[1] != 0x83) return CloseIfOpen(), 9;
  if (StreamReadByte(&layout)) return CloseIfOpen(), 8;
  if (layout != 3) return CloseIfOpen(), 10;
  if (StreamReadWord(&L)) return CloseIfOpen(), 8;
  if (L != (uint16_t)e->length) return CloseIfOpen(), 4;
  if (StreamReadWord(&e1) || StreamReadWord(&e2) || StreamReadWord(&e3)) return CloseIfOpen(), 8;
  // The zoom-1 sizes of the vehicle-graphic files.
  if (e1 < 2 || e1 > 14 || e2 < 4 || e2 > 16 || e3 < 2 || e3 > 14) return CloseIfOpen(), 10;
  uint32_t* fresh = (uint32_t*)MemAlloc(VE_BUFFER_WORDS * 4);
  if (!fresh) return CloseIfOpen(), 8;
  FillTransparent(fresh);
  int ends34 = (e->flags & VG_ENDS34) != 0;
  int r = ReadZoom1Pixels(fresh, L, e1, e2, e3, ends34);
  CloseIfOpen();
  if (r) {
    MemFree(fresh);
    return r;
  }
  CopyMem(Editor.buffer, fresh, VE_BUFFER_WORDS * 4);
  MemFree(fresh);
  ClearEditorUndo();
  // Sizes are doubled into zoom-2 units. e1 and e3 at most 14 become 28, the side and end heights,
  // and e2 at most 16 becomes 32, the width of the top and end areas.
  Editor.length2 = 2 * L, Editor.e1 = 2 * e1, Editor.e2 = 2 * e2, Editor.e3 = 2 * e3;
  Editor.ends34 = ends34;
  CopyStringLimited(Editor.name, GetLangText(LANG_ID(19721)), Z2_NAME_UNITS);
  return 0;
}

// The source file is tried first. If any part of reading it fails, the loaded zoom-1 pixels are
// used instead. Returns 1 only for an unknown graphic or no buffer.
int LoadEditorFromZoom1(uint32_t code) {
  const VehicleGraphicEntry* e = FindVehicleGraphic(code);
  if (!e || !Editor.buffer) return 1;
  if (!ReadZoom1SourceFile(code)) return 0;
  ClearEditorUndo();
  FillTransparent(Editor.buffer);
  Editor.length2 = 2 * e->length, Editor.e1 = 2 * e->e1, Editor.e2 = 2 * e->e2;
  // An e3 of 0 becomes 4, the smallest value EditorStepSize allows.
  Editor.e3 = e->e3 ? 2 * e->e3 : 4;
  Editor.ends34 = (e->flags & VG_ENDS34) != 0;
  for (int k = 0; k < 8; k++) {
    int w = 0, h = 0;
    const uint32_t* from = VehicleArea(e, k, &w, &h);
    if (!from) continue;
    // Side views stand on the bottom row: their h source rows end at VE_SIDE_ROWS.
    int top = k < 2 ? VE_SIDE_ROWS - 2 * h : 0;
    for (int r = 0; r < h; r++)
      for (int c = 0; c < w; c++)
        PutSquare(Editor.buffer, kEditorAreas[k], 2 * c, top + 2 * r, from[r * w + c]);
  }
  CopyStringLimited(Editor.name, GetLangText(LANG_ID(19721)), Z2_NAME_UNITS);
  return 0;
}

// ---- painting ----------------------------------------------------------------------------------------
int EditorPaint(int area, int x, int y, int button) {
  // Returns 1 when a pixel changed, and 0 for a click outside the area or a click that changes
  // nothing.
  if (!At(Editor.buffer, area, x, y)) return 0;
  uint32_t value = EditorPaintValue(button);
  // With saveMode 1 a whole zoom-1 pixel is painted, with coordinates rounded down to even. For
  // example, (5,7) paints (4,6) to (5,7).
  int size = Editor.saveMode == 1 ? 2 : 1;
  if (size == 2) x &= ~1, y &= ~1;
  int changes = 0;
  for (int dy = 0; dy < size; dy++)
    for (int dx = 0; dx < size; dx++) {
      uint32_t* p = At(Editor.buffer, area, x + dx, y + dy);
      changes += p && *p != value;
    }
  // Changes are counted first so that repainting the same colour adds no undo record.
  if (!changes) return 0;
  PushUndo(area, x, y, x + size - 1, y + size - 1);
  for (int dy = 0; dy < size; dy++)
    for (int dx = 0; dx < size; dx++) {
      uint32_t* p = At(Editor.buffer, area, x + dx, y + dy);
      if (!p || *p == value) continue;
      *p = value;
      // Only pixels inside the current graphic sizes mark the picture as modified.
      if (EditorPixelInUse(area, x + dx, y + dy)) Editor.modified = 1;
    }
  return 1;
}

void EditorPick(int area, int x, int y, int button) {
  uint32_t* p = At(Editor.buffer, area, x, y);
  if (!p) return;
  EditorColour& c = Editor.colour[button ? 1 : 0];
  // A marker word is taken whole into the class and leaves rgb as it was. Other words are split so
  // that EditorPaintValue rebuilds the same word.
  if (IsMarker(*p)) {
    c.cls = *p;
  } else {
    c.cls = *p & 0xFF000000u;
    c.rgb = *p & 0xFFFFFFu;
  }
}

// Both corners must be set in the same area; a zero selArea counts as no corner.
int EditorHasSelection() { return Editor.selArea[0] && Editor.selArea[0] == Editor.selArea[1]; }

// The button picks the corner. A click outside changes nothing and reports whether a selection
// exists. Once both corners are set, sorting makes corner 0 the top left and corner 1 the bottom
// right, which mirroring, copy and paste rely on.
int EditorSelectCorner(int area, int x, int y, int button) {
  if (!At(Editor.buffer, area, x, y)) return EditorHasSelection();
  int k = button ? 1 : 0;
  Editor.selArea[k] = area, Editor.selX[k] = x, Editor.selY[k] = y;
  if (!EditorHasSelection()) return 0;
  if (Editor.selX[0] > Editor.selX[1]) {
    int t = Editor.selX[0];
    Editor.selX[0] = Editor.selX[1], Editor.selX[1] = t;
  }
  if (Editor.selY[0] > Editor.selY[1]) {
    int t = Editor.selY[0];
    Editor.selY[0] = Editor.selY[1], Editor.selY[1] = t;
  }
  return 1;
}

// Replaces every word equal to the clicked one, over the whole area or only over the selection
// when the click lies inside it. One undo record covers that whole range, even when only the
// clicked pixel matches. Returns 0 outside the area or when nothing would change.
int EditorReplaceColour(int area, int x, int y, int button) {
  uint32_t* clicked = At(Editor.buffer, area, x, y);
  if (!clicked) return 0;
  uint32_t from = *clicked, to = EditorPaintValue(button);
  if (from == to) return 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  EditorAreaShape(area, &x1, &y1, nullptr);
  x1--, y1--;
  if (EditorHasSelection() && Editor.selArea[0] == area && x >= Editor.selX[0] &&
      x <= Editor.selX[1] && y >= Editor.selY[0] && y <= Editor.selY[1]) {
    x0 = Editor.selX[0], y0 = Editor.selY[0], x1 = Editor.selX[1], y1 = Editor.selY[1];
  }
  PushUndo(area, x0, y0, x1, y1);
  for (int yy = y0; yy <= y1; yy++)
    for (int xx = x0; xx <= x1; xx++) {
      uint32_t* p = At(Editor.buffer, area, xx, yy);
      if (*p == from) *p = to;
    }
  Editor.modified = 1;
  return 1;
}

// Returns 1 without a selection, and 2 when the selection is already left-right symmetric, adding
// no undo record. Returns 0 after flipping it.
int EditorMirror() {
  if (!EditorHasSelection()) return 1;
  int area = Editor.selArea[0];
  int x0 = Editor.selX[0], y0 = Editor.selY[0], x1 = Editor.selX[1], y1 = Editor.selY[1];
  int differs = 0;
  // With x0 2 and x1 6, i runs 0..2, giving the pairs (2,6), (3,5) and (4,4); the middle column
  // pairs with itself.
  for (int y = y0; y <= y1 && !differs; y++)
    for (int i = 0; i <= (x1 - x0) / 2; i++)
      differs |= *At(Editor.buffer, area, x0 + i, y) != *At(Editor.buffer, area, x1 - i, y);
  if (!differs) return 2;
  PushUndo(area, x0, y0, x1, y1);
  for (int y = y0; y <= y1; y++)
    for (int i = 0; i <= (x1 - x0) / 2; i++) {
      uint32_t* a = At(Editor.buffer, area, x0 + i, y);
      uint32_t* b = At(Editor.buffer, area, x1 - i, y);
      uint32_t t = *a;
      *a = *b;
      *b = t;
    }
  Editor.modified = 1;
  return 0;
}

// which 0 steps e1, 1 steps e2, and any other value steps e3. e2 moves by 2 within 8..32, and the
// others by 1 within 4..28, which are the zoom-1 limits doubled. Returns 0 when the step would
// leave the range.
int EditorStepSize(int which, int up) {
  int* value = which == 0 ? &Editor.e1 : which == 1 ? &Editor.e2 : &Editor.e3;
  int step = which == 1 ? 2 : 1, lowest = which == 1 ? 8 : 4, highest = which == 1 ? 32 : 28;
  int next = *value + (up > 0 ? step : -step);
  if (next < lowest || next > highest) return 0;
  *value = next;
  Editor.modified = 1;
  return 1;
}

// ---- clipboard ---------------------------------------------------------------------------------------
namespace {
// The first clipboard line is this header followed by the width and the height.
constexpr const char16_t* kClipHeader = u"KORVR27KCOPYZOOM2-0384,";
// Values run on across selection rows, so one clipboard line can span several rows.
constexpr int kValuesPerLine = 50;
constexpr int kClipLineUnits = 1024;

// Writes eight lowercase hex digits, most significant first, with no prefix.
void AppendHex(char16_t* out, int* n, uint32_t v) {
  for (int shift = 28; shift >= 0; shift -= 4) {
    uint32_t d = v >> shift & 15;
    out[(*n)++] = (char16_t)(d < 10 ? u'0' + d : u'a' + d - 10);
  }
}

// "%u" at *s (blanks, an optional sign, digits); 1 when read. Advances *s.
int ScanUnsigned(const char16_t** s, uint32_t* out) {
  // Returns 0 without advancing when no digit follows. A minus sign wraps the value, so -1 gives
  // 0xFFFFFFFF.
  const char16_t* p = *s;
  while (*p == u' ' || *p == u'\t') p++;
  int negative = 0;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  if (*p < u'0' || *p > u'9') return 0;
  uint64_t v = 0;
  while (*p >= u'0' && *p <= u'9') {
    v = v * 10 + (uint64_t)(*p++ - u'0');
    if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;  // held at the largest value
  }
  *out = negative ? (uint32_t)(0 - (uint32_t)v) : (uint32_t)v;
  *s = p;
  return 1;
}

// "%x" at *s (blanks, an optional sign, an optional 0x, hex digits), then a comma if one follows.
int ScanHex(const char16_t** s, uint32_t* out) {
  // Digits have no limit: each one shifts the value left four bits, so only the last eight count.
  // A trailing comma is consumed, so values can be read one after another.
  const char16_t* p = *s;
  while (*p == u' ' || *p == u'\t') p++;
  int negative = 0;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  if (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && HexDigitValue(p[2]) >= 0) p += 2;
  if (HexDigitValue(*p) < 0) return 0;
  uint32_t v = 0;
  while (HexDigitValue(*p) >= 0) v = v << 4 | (uint32_t)HexDigitValue(*p++);
  *out = negative ? 0 - v : v;
  while (*p == u' ' || *p == u'\t') p++;
  if (*p == u',') p++;
  *s = p;
  return 1;
}

// The paste target at the selection's first corner, clipped to its area: 0, or 1 without one.
int PasteTarget(uint64_t width, uint64_t height, int* area, int* x0, int* y0, int* cols,
                int* rows) {
  // The block is clipped at the area's edges from the first corner. For example, an area 32 wide
  // with x0 20 and width 50 gives cols 12. Values beyond the clipped block are dropped.
  if (!EditorHasSelection()) return 1;
  int w = 0, h = 0;
  EditorAreaShape(Editor.selArea[0], &w, &h, nullptr);
  *area = Editor.selArea[0], *x0 = Editor.selX[0], *y0 = Editor.selY[0];
  *cols = (int)(width < (uint64_t)(w - *x0) ? width : (uint64_t)(w - *x0));
  *rows = (int)(height < (uint64_t)(h - *y0) ? height : (uint64_t)(h - *y0));
  return 0;
}

// Writes cols x rows words at the target after one undo record.
void PutBlock(int area, int x0, int y0, int cols, int rows, const uint32_t* words) {
  // One record covers the whole block, so a single undo removes the paste.
  PushUndo(area, x0, y0, x0 + cols - 1, y0 + rows - 1);
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < cols; x++) *At(Editor.buffer, area, x0 + x, y0 + y) = words[y * cols + x];
  Editor.modified = 1;
}
}  // namespace

// Returns 1 without a selection and 2 when the clipboard fails. Lines after a failed one are still
// written.
int EditorCopyText() {
  if (!EditorHasSelection()) return 1;
  int area = Editor.selArea[0];
  int x0 = Editor.selX[0], y0 = Editor.selY[0], x1 = Editor.selX[1], y1 = Editor.selY[1];
  if (ClipToArea(area, &x0, &y0, &x1, &y1)) return 1;
  // Room check: 50 values of 8 digits plus 49 commas is 449 units, and the header fits in 64.
  char16_t line[kValuesPerLine * 9 + 64];
  uint32_t size[2] = {(uint32_t)(x1 - x0 + 1), (uint32_t)(y1 - y0 + 1)};
  FormatTextWith(line, 64, u"KORVR27KCOPYZOOM2-0384,%u,%u", size, 2, nullptr, 0);
  if (ClearClipboard()) return 2;
  BeginClipboardLines();
  int failed = AppendClipboardLine(line) != 0;
  int n = 0, inLine = 0;
  // Example: a 30 x 4 selection has 120 values, giving lines of 50, 50 and 20 after the header.
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      if (inLine) line[n++] = u',';
      AppendHex(line, &n, EditorPixel(area, x, y));
      if (++inLine == kValuesPerLine) {
        line[n] = 0;
        failed |= AppendClipboardLine(line) != 0;
        n = inLine = 0;
      }
    }
  if (inLine) {
    line[n] = 0;
    failed |= AppendClipboardLine(line) != 0;
  }
  failed |= EndClipboardLines() != 0;
  return failed ? 2 : 0;
}

// Returns 1 without a selection, 3 for a missing or wrong header or size, and 2 for no memory or a
// missing or bad value. Returns 0 once pasted.
int EditorPasteText() {
  if (!EditorHasSelection()) return 1;
  char16_t line[kClipLineUnits];
  if (ReadClipboardLine(0, kClipLineUnits, line)) return 3;
  int headerLength = StringLength(kClipHeader);
  // CompareMem compares bytes, so the header length is doubled for its two-byte units.
  if (CompareMem(line, kClipHeader, (size_t)headerLength * 2)) return 3;
  const char16_t* p = line + headerLength;
  uint32_t width = 0, height = 0;
  if (!ScanUnsigned(&p, &width) || *p++ != u',' || !ScanUnsigned(&p, &height)) return 3;
  if (width < 1 || height < 1) return 3;
  int area, x0, y0, cols, rows;
  PasteTarget(width, height, &area, &x0, &y0, &cols, &rows);
  uint32_t* words = (uint32_t*)MemAlloc((size_t)cols * (size_t)rows * 4);
  if (!words) return 2;
  // Every value is read before the picture changes: a value that does not parse or is missing
  // leaves it as it was.
  const uint64_t total = (uint64_t)width * height;
  int result = 0;
  for (uint64_t i = 0; i < total && !result; i++) {
    if (i % kValuesPerLine == 0) {
      uint64_t index = 1 + i / kValuesPerLine;
      // Keeps the line index within the range of an int.
      if (index > 0x7FFFFFFF || ReadClipboardLine((int)index, kClipLineUnits, line)) {
        result = 2;
        break;
      }
      p = line;
    }
    uint32_t v;
    if (!ScanHex(&p, &v)) {
      result = 2;
      break;
    }
    uint64_t x = i % width, y = i / width;
    if (x < (uint64_t)cols && y < (uint64_t)rows) words[y * (uint64_t)cols + x] = v;
  }
  if (!result) PutBlock(area, x0, y0, cols, rows, words);
  MemFree(words);
  return result;
}

namespace {
// Reads little-endian, as the DIB header fields are stored.
uint32_t U32(const uint8_t* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t Rgb(const uint8_t* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
}
}  // namespace

// Reads the fields at their bitmap-info-header offsets. Returns 7 for a malformed or unsupported
// bitmap, 6 for width below 1 or height 0, 5 when nothing fits or memory runs out, and 1 without a
// selection.
int EditorPasteDib(const uint8_t* dib, size_t bytes) {
  if (!EditorHasSelection()) return 1;
  if (!dib || bytes < 40) return 7;
  const uint64_t headerSize = U32(dib);
  const int32_t width = (int32_t)U32(dib + 4), height = (int32_t)U32(dib + 8);
  const uint16_t planes = U16(dib + 12), bits = U16(dib + 14);
  const uint32_t compression = U32(dib + 16), used = U32(dib + 32);
  if (headerSize < 40 || headerSize > bytes) return 7;
  if (width < 1 || height == 0) return 6;
  if (planes != 1 || (bits != 4 && bits != 8 && bits != 24 && bits != 32) || compression != 0)
    return 7;
  // The table has the used count of entries, or else 2^bits at 4 and 8 bits; 24 and 32 bits have
  // none. Each entry is 4 bytes.
  const uint64_t entries = used ? used : bits <= 8 ? 1u << bits : 0;
  const uint64_t pixelsAt = headerSize + 4 * entries;
  // Rows are padded to 4 bytes. For example, width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16
  // bytes.
  const uint64_t rowBytes = ((uint64_t)width * bits + 31) / 32 * 4;
  const uint64_t rowCount = height < 0 ? (uint64_t)(-(int64_t)height) : (uint64_t)height;
  // The division checks that all rows fit without multiplying rowBytes by rowCount. rowCount is
  // never 0, since height 0 was rejected.
  if (pixelsAt > bytes || rowBytes > (bytes - pixelsAt) / rowCount) return 7;
  int area, x0, y0, cols, rows;
  PasteTarget((uint64_t)width, rowCount, &area, &x0, &y0, &cols, &rows);
  if (cols < 1 || rows < 1) return 5;
  uint32_t* words = (uint32_t*)MemAlloc((size_t)cols * (size_t)rows * 4);
  if (!words) return 5;
  const uint8_t* table = dib + headerSize;
  for (int y = 0; y < rows; y++) {
    // A positive height means rows are stored bottom-up, so target row 0 reads the last stored
    // row.
    uint64_t stored = height > 0 ? rowCount - 1 - (uint64_t)y : (uint64_t)y;
    const uint8_t* row = dib + pixelsAt + stored * rowBytes;
    for (int x = 0; x < cols; x++) {
      uint32_t v = 0;
      if (bits >= 24) {
        // Rgb reads three bytes low to high. The bitmap stores blue, green, red, so the word is
        // 0x00RRGGBB; at 32 bits the fourth byte is skipped.
        v = Rgb(row + (size_t)x * (bits / 8));
      } else {
        // At 4 bits an even x uses the high nibble. An index past the table gives 0.
        uint32_t index = bits == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
        v = index < entries ? Rgb(table + 4 * index) : 0;
      }
      words[y * cols + x] = v;
    }
  }
  PutBlock(area, x0, y0, cols, rows, words);
  MemFree(words);
  return 0;
}

// Text is tried first, and its results 0 and 1 are final. Otherwise a bitmap is tried; when the
// clipboard holds none, the text's result is returned.
int EditorPaste() {
  int r = EditorPasteText();
  if (r == 0 || r == 1) return r;
  void* dib = nullptr;
  size_t bytes = 0;
  if (ReadClipboardDib(&dib, &bytes)) return r;
  int d = EditorPasteDib((const uint8_t*)dib, bytes);
  MemFree(dib);
  return d;
}
