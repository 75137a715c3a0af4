// The picture export: a map of the layout as a PCX picture (version 5, run-length lines), one
// pixel per cell or per square of scale x scale cells, coloured by the overview classes of the
// cells at level 0, in monochrome or with a 256-entry palette. The classes, the colours and the
// marked block belong to the layers above: they are reached through PictureHooks, which start-up
// fills.
#pragma once
#include <cstdint>

// The picture options (option keys P and Q). Mode bits: 1 monochrome, 2 eight bits with palette,
// 4 and 8 the display choices the overview classes read.
constexpr int32_t PICTURE_MODE_MONO = 1;
constexpr int32_t PICTURE_MODE_COLOUR = 2;
int32_t GetPictureMode();
int SetPictureMode(int32_t mode);  // 0, 1 refused (not above 0)
int32_t GetPictureScale();
int SetPictureScale(int32_t scale);  // 0, 1 refused (outside 1..16)
void ResetPictureOptions();          // mode 1, scale 1

constexpr int PCX_CLASS_BACKGROUND = 133;
constexpr int PCX_HEADER_BYTES = 128;

// What the picture needs of the layers above; a member left null answers as given.
struct PictureExportHooks {
  int (*cellClass)(uint32_t code, int x, int y);  // class of a level-0 cell (null: background)
  int (*scaledClass)(int x, int y);  // class of a square at the export scale (null: background)
  uint32_t (*colour)(int number);    // colour number -> 0x00BBGGRR (null: black)
  // The marked block with sorted corners: 0, or 1 when there is none (null: none).
  int (*markedBlock)(int* x1, int* y1, int* level1, int* x2, int* y2, int* level2);
};
extern PictureExportHooks PictureHooks;

// The fields of the header of a picture of width x height cells.
struct PcxHeaderInfo {
  int bitsPerPixel;
  int xMax, yMax, pixelsPerLine, lines, bytesPerLine;
};
PcxHeaderInfo PcxHeaderFor(int width, int height, int scale, int mono);
// The 128 header bytes.
void BuildPcxHeader(const PcxHeaderInfo& info, uint8_t header[PCX_HEADER_BYTES]);
// One line of bytes run-length coded into out (at most 2 * count bytes); the bytes written.
int EncodePcxLine(const uint8_t* line, int count, uint8_t* out);

// Writes the picture of the used area (block flag: of the marked block when one of its levels is
// 0) into the file (file kind 3). The file is written as a temporary file beside it that replaces
// the old file only once complete; on failure the old file stays and no temporary is left.
// 0, or 3 cannot create (also: cannot replace), a stream error, or ((close error & 255) + 3) & 255.
int WritePcxPicture(const char16_t* name, int blockFlag);
