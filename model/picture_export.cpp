// The picture export as a PCX file: header, run-length lines and palettes.
#include "model/picture_export.h"
#include "core/infobox_hooks.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "model/grid.h"

PictureExportHooks PictureHooks = {};

static int32_t PictureMode = PICTURE_MODE_MONO;
static int32_t PictureScale = 1;

int32_t GetPictureMode() { return PictureMode; }
int SetPictureMode(int32_t mode) {
  if (mode <= 0) return 1;
  PictureMode = mode;
  return 0;
}
int32_t GetPictureScale() { return PictureScale; }
int SetPictureScale(int32_t scale) {
  if (scale <= 0 || scale > 16) return 1;
  PictureScale = scale;
  return 0;
}
void ResetPictureOptions() {
  PictureMode = PICTURE_MODE_MONO;
  PictureScale = 1;
}

PcxHeaderInfo PcxHeaderFor(int width, int height, int scale, int mono) {
  PcxHeaderInfo h;
  h.bitsPerPixel = mono ? 1 : 8;
  h.xMax = (width - 1) / scale;
  h.yMax = (height - 1) / scale;
  h.pixelsPerLine = (width + scale - 1) / scale;
  h.lines = (height + scale - 1) / scale;
  h.bytesPerLine = mono ? (h.pixelsPerLine + 7) / 8 : h.pixelsPerLine;
  return h;
}

static void PutWord(uint8_t* at, int value) {
  at[0] = (uint8_t)(value & 0xFF);
  at[1] = (uint8_t)((value >> 8) & 0xFF);
}

static void PutColour(uint8_t* at, int number) {
  uint32_t w = PictureHooks.colour ? PictureHooks.colour(number) : 0;
  at[0] = (uint8_t)(w & 0xFF);
  at[1] = (uint8_t)((w >> 8) & 0xFF);
  at[2] = (uint8_t)((w >> 16) & 0xFF);
}

void BuildPcxHeader(const PcxHeaderInfo& info, uint8_t header[PCX_HEADER_BYTES]) {
  FillMem(header, 0, PCX_HEADER_BYTES);
  header[0] = 10;
  header[1] = 5;
  header[2] = 1;
  header[3] = (uint8_t)info.bitsPerPixel;
  PutWord(header + 8, info.xMax);
  PutWord(header + 10, info.yMax);
  PutWord(header + 12, info.pixelsPerLine);
  PutWord(header + 14, info.lines);
  const int mono = info.bitsPerPixel == 1;
  if (mono) {
    header[16 + 3] = header[16 + 4] = header[16 + 5] = 255;  // entry 1 white, entry 0 black
  } else {
    for (int i = 0; i < 16; i++) PutColour(header + 16 + 3 * i, i);
  }
  header[65] = 1;
  PutWord(header + 66, info.bytesPerLine);
  PutWord(header + 68, mono ? 0 : 1);
}

int EncodePcxLine(const uint8_t* line, int count, uint8_t* out) {
  int n = 0;
  for (int i = 0; i < count;) {
    const uint8_t b = line[i];
    int run = 1;
    while (i + run < count && line[i + run] == b && run < 63) run++;
    if (run > 1 || b >= 0xC0) out[n++] = (uint8_t)(0xC0 + run);
    out[n++] = b;
    i += run;
  }
  return n;
}

// The class a pixel carries: class 100 counts as 99.
static int PixelClass(int cls) { return cls == 100 ? 99 : cls; }

// The pixels of one line of the picture (level 0, row y, from column x1 over pixels squares).
static void ClassLine(int x1, int y, int pixels, int scale, uint8_t* classes) {
  if (scale > 1) {
    for (int p = 0; p < pixels; p++)
      classes[p] =
          (uint8_t)PixelClass(PictureHooks.scaledClass ? PictureHooks.scaledClass(x1 + p * scale, y)
                                                       : PCX_CLASS_BACKGROUND);
    return;
  }
  // Read along the row block by block: cells of absent blocks are background.
  for (int p = 0; p < pixels;) {
    const int x = x1 + p;
    const int inBlock = GRID_BLOCK_SIDE - (x & (GRID_BLOCK_SIDE - 1));
    const int n = inBlock < pixels - p ? inBlock : pixels - p;
    const CellCode* cells = GetCellAddress(x, y, 0);
    for (int i = 0; i < n; i++)
      classes[p + i] = (uint8_t)(cells && PictureHooks.cellClass
                                     ? PixelClass(PictureHooks.cellClass(cells[i], x + i, y))
                                     : PCX_CLASS_BACKGROUND);
    p += n;
  }
}

// Header, lines and palette into the open stream: 0 or the first stream error.
static int WriteBody(int x1, int y1, int width, int height, int scale, int mono) {
  const PcxHeaderInfo info = PcxHeaderFor(width, height, scale, mono);
  uint8_t header[PCX_HEADER_BYTES];
  BuildPcxHeader(info, header);
  int r = StreamWriteBytes(header, PCX_HEADER_BYTES);
  if (r) return r;
  uint8_t* classes = (uint8_t*)MemAlloc((size_t)info.pixelsPerLine);
  uint8_t* bytes = (uint8_t*)MemAlloc((size_t)info.bytesPerLine);
  uint8_t* coded = (uint8_t*)MemAlloc((size_t)info.bytesPerLine * 2);
  if (!classes || !bytes || !coded) r = STREAM_ERR_WRITE;
  for (int line = 0; line < info.lines && !r; line++) {
    ClassLine(x1, y1 + line * scale, info.pixelsPerLine, scale, classes);
    if (mono) {
      // Eight pixels a byte, the first in the highest bit; background and the pixels past the
      // right edge are 1.
      FillMem(bytes, 0xFF, (size_t)info.bytesPerLine);
      for (int p = 0; p < info.pixelsPerLine; p++)
        if (classes[p] != PCX_CLASS_BACKGROUND) bytes[p >> 3] &= (uint8_t) ~(0x80 >> (p & 7));
    } else {
      CopyMem(bytes, classes, (size_t)info.bytesPerLine);
    }
    r = StreamWriteBytes(coded, (uint32_t)EncodePcxLine(bytes, info.bytesPerLine, coded));
  }
  MemFree(classes);
  MemFree(bytes);
  MemFree(coded);
  if (r || mono) return r;
  uint8_t palette[1 + 256 * 3] = {12};
  for (int i = 0; i < 184; i++) PutColour(palette + 1 + 3 * i, i);
  return StreamWriteBytes(palette, sizeof palette);
}

int WritePcxPicture(const char16_t* name, int blockFlag) {
  int x1 = 0, y1 = 0, l1 = 0, x2 = 0, y2 = 0, l2 = 0;
  int area = 1;
  if (blockFlag && PictureHooks.markedBlock &&
      !PictureHooks.markedBlock(&x1, &y1, &l1, &x2, &y2, &l2))
    area = !(l1 == 0 || l2 == 0);
  if (area) GetUsedArea(&x1, &y1, &l1, &x2, &y2, &l2, 0);
  const int scale = PictureScale >= 1 && PictureScale <= 16 ? PictureScale : 1;
  const int mono = (PictureMode & PICTURE_MODE_MONO) != 0;
  // The box names what is written: the picture, of the network or of the marked block.
  const int box = ProgressBoxOpen(GetLangText(LANG_ID(11285)),
                                  GetLangText(area ? LANG_ID(11280) : LANG_ID(11281)), 0, 0);
  char16_t temp[STREAM_PATH_CHARS];
  int r = 3;
  // A read-only file is not written (3); it stays as it is.
  if (!IsKindFileProtected(name, FILE_KIND_PICTURE) &&
      !MakeTempKindName(FILE_KIND_PICTURE, name, temp) &&
      !StreamOpenWrite(temp, STREAM_WRITE_NARROW | STREAM_WRITE_FLUSH, FILE_KIND_PICTURE)) {
    r = WriteBody(x1, y1, x2 - x1 + 1, y2 - y1 + 1, scale, mono);
    if (!r) {
      int e = StreamCloseWrite();
      if (e) r = ((e & 255) + 3) & 255;
    } else if (StreamIsOpen()) {
      StreamCloseWrite();
    }
    // The finished file takes the old file's place in one step; on failure the old file stays.
    if (!r && ReplaceKindFile(temp, name, FILE_KIND_PICTURE)) r = 3;
    if (r) DeleteKindFile(temp, FILE_KIND_PICTURE);
  }
  while (box >= 0 && ProgressBoxLevel() >= box) ProgressBoxClose();
  return r;
}
