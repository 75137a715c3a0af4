// Writing the vehicle-graphics editor's picture: the zoom-2 file (.fzz) at full size or the zoom-1
// source file (.fz1) at half size, each into a temporary file that takes the old file's place in
// one step once it is complete.
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform.h"
#include "core/stream.h"
#include "graphics/vehicle_editor.h"

namespace {
// The name as ANSI bytes with its 0 when they read back as the same name, fit the reader's 81
// bytes and do not begin as a byte-order mark; else as UTF-16 after FF FE, ended by a 0 unit.
int WriteName(const char16_t* name) {
  char ansi[4 * Z2_NAME_UNITS];
  WideToMultiByte(name, ansi, (int)sizeof ansi);
  char16_t back[Z2_NAME_UNITS + 1];
  MultiByteToWide(ansi, back, Z2_NAME_UNITS + 1);
  int bytes = 0;
  while (ansi[bytes]) bytes++;
  uint8_t b0 = (uint8_t)ansi[0], b1 = bytes > 1 ? (uint8_t)ansi[1] : 0;
  int mark = (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
  int same = StringLength(back) == StringLength(name) &&
             !CompareMem(back, name, (size_t)StringLength(name) * 2);
  if (same && !mark && bytes <= Z2_NAME_UNITS - 1)
    return StreamWriteBytes(ansi, (uint32_t)bytes + 1);
  int r = StreamWriteByte(0xFF);
  if (!r) r = StreamWriteByte(0xFE);
  for (int i = 0; !r && i < StringLength(name) && i < Z2_NAME_UNITS - 1; i++)
    r = StreamWriteWord((uint16_t)name[i]);
  return r ? r : StreamWriteWord(0);
}

// The rows (step 1 or 2) of an area from row top on, count rows of cols columns (step as well).
int WriteRows(int area, int top, int rows, int cols, int step) {
  int r = 0;
  for (int y = 0; !r && y < rows; y++)
    for (int x = 0; !r && x < cols; x++)
      r = WritePackedPixel(EditorPixel(area, x * step, top + y * step));
  return r ? r : WritePackedPixel(PACKED_FLUSH);
}

int WriteColumns(int area, int cols, int rows, int step) {
  int r = 0;
  for (int x = 0; !r && x < cols; x++)
    for (int y = 0; !r && y < rows; y++)
      r = WritePackedPixel(EditorPixel(area, x * step, y * step));
  return r ? r : WritePackedPixel(PACKED_FLUSH);
}

int WriteBody(int mode, int ends34) {
  int r = 0;
  if (mode == 2) {
    char line[2 * LANG_TEXT_MAX + 8];
    int n = WideToMultiByte(GetLangText(LANG_ID(19722)), line, LANG_TEXT_MAX + 1) - 1;
    line[n++] = ' ';
#ifdef QUIL_VIEWER
    const uint32_t program = LANG_ID(810);
#else
    const uint32_t program = LANG_ID(800);
#endif
    n += WideToMultiByte(GetLangText(program), line + n, LANG_TEXT_MAX + 1) - 1;
    line[n++] = '\r', line[n++] = '\n', line[n++] = 26;
    line[n++] = 'F', line[n++] = 'Z', line[n++] = 'G', line[n++] = '2';
    r = StreamWriteBytes(line, (uint32_t)n);
  }
  const uint8_t marker[3] = {0x03, 0x83, 3};
  if (!r) r = StreamWriteBytes(marker, 3);
  // Mode 1 keeps every second row and column: the rows that stand on the last row of the side
  // views and the first rows of the others, as many as the halved sizes say.
  const int step = mode == 1 ? 2 : 1;
  const int L = Editor.length2 / step, e1 = Editor.e1 / step, e2 = Editor.e2 / step,
            e3 = Editor.e3 / step, topRows = Editor.length2 / 2 / step;
  const uint16_t sizes[4] = {(uint16_t)L, (uint16_t)e1, (uint16_t)e2, (uint16_t)e3};
  for (int k = 0; !r && k < 4; k++) r = StreamWriteWord(sizes[k]);
  if (!r && mode == 2) r = StreamWriteWord((uint16_t)(0x200 | (ends34 ? 0x100 : 0)));
  if (!r && mode == 2) r = WriteName(Editor.name);
  ResetPackedPixelWriter();
  const int sideTop = VE_SIDE_ROWS - e1 * step;
  if (!r) r = WriteRows(VE_AREA_S1, sideTop, e1, L, step);
  if (!r) r = WriteRows(VE_AREA_S2, sideTop, e1, L, step);
  if (!r) r = WriteColumns(VE_AREA_T1, e2, topRows, step);
  if (!r) r = WriteRows(VE_AREA_E1, 0, e3, e2, step);
  if (!r) r = WriteColumns(VE_AREA_T2, e2, topRows, step);
  if (!r) r = WriteRows(VE_AREA_E2, 0, e3, e2, step);
  if (!r && ends34) r = WriteRows(VE_AREA_E3, 0, e3, e2, step);
  if (!r && ends34) r = WriteRows(VE_AREA_E4, 0, e3, e2, step);
  return r;
}
}  // namespace

int SaveEditedGraphic(uint32_t code, int mode) {
  if (mode != 1 && mode != 2) return 3;
  if (!Editor.buffer) return 3;
  char16_t name[STREAM_PATH_CHARS], temp[STREAM_PATH_CHARS];
  int kind;
  if (mode == 2) {
    int which = MakeVehicleGraphicFileName(code, name);
    if (which == 2) return 1;
    kind = which == 0 ? FILE_KIND_ZOOM2 : FILE_KIND_NETWORK;
  } else {
    if (MakeZoom1SourceFileName(code, name)) return 1;
    kind = FILE_KIND_ZOOM1;
  }
  // A zoom-1 source file holds the lit and dark ends exactly when the graphic has them, as its
  // reader expects; a zoom-2 file holds them with the editor's switch (and says so).
  int ends34 = Editor.ends34;
  if (mode == 1) {
    const VehicleGraphicEntry* e = FindVehicleGraphic(code);
    ends34 = e && (e->flags & VG_ENDS34);
  }
  if (MakeTempKindName(kind, name, temp) ||
      StreamOpenWrite(temp, STREAM_WRITE_NARROW | STREAM_WRITE_FLUSH, kind))
    return 3;
  int r = WriteBody(mode, ends34) ? 3 : 0;
  if (!r) {
    if (StreamCloseWrite()) r = 3;
  } else if (StreamIsOpen()) {
    StreamCloseWrite();
  }
  // The complete file takes the old one's place in one step; on failure the old file stays.
  if (!r && ReplaceKindFile(temp, name, kind)) r = 3;
  if (r) {
    DeleteKindFile(temp, kind);
    return r;
  }
  if (mode == 2 && LoadZoom2GraphicFor(code)) return 4;
  return 0;
}
