// The background picture of a network: a bitmap file placed on the grid at a cell position and
// stretched over a number of cells, its settings (kept in the graphics section and the general
// section's shown flag), the reader of the bitmap in one of four colour modes, and dialog 118.
#pragma once
#include <cstdint>

constexpr int BACKGROUND_NAME_UNITS = 260;

// Storage formats of the loaded pixels (top row first, rows without padding): 1 u32 0x00RRGGBB,
// 2 bytes red, green, blue, 3 u16 5-6-5, 4 one palette index a byte, 5 two indexes a byte (even
// pixel in the low nibble), 6 eight a byte (least significant bit first).
struct BackgroundImage {
  char16_t name[BACKGROUND_NAME_UNITS];  // empty: no background; a file of the network folder
  uint32_t reserved;                     // the word after the section's flag, written back as read
  int32_t cellX, cellY;                  // the cell of the picture's top-left corner, 0..32767
  int32_t cellsWide, cellsHigh;          // cells the picture covers, 1..32767
  int32_t keepAspect;                    // the dialog couples width and height
  int32_t width, height;                 // pixels of the loaded picture
  int32_t bits;                          // the file's bits per pixel, -1 when none is loaded
  int32_t format;                        // 1..6 (above)
  uint8_t* pixels;
  uint32_t palette[256];  // formats 4-6: 0x00RRGGBB, entries the file has not are black
};
extern BackgroundImage Background;

// Frees the loaded picture (pixels, palette cleared, bits -1); the settings stay.
void FreeBackgroundPicture();
// Forgets the background: no file, position and size 0, no picture.
void ClearBackground();

// Reads the open stream (a bitmap file) into the picture in the current colour mode: 0; 2 read
// error (short file); 3 format not supported; 4 out of memory or too large.
int ReadBackgroundBitmap();
// Loads the named file (network folder), reporting failures (messages 625-628): 0 or the code;
// without a name the shown flag goes off and the picture is freed.
int LoadBackgroundImage();

// The file name; each out may be null; the picture values are -1 while none is loaded.
const char16_t* GetBackgroundSettings(int* x, int* y, int* cellsWide, int* cellsHigh,
                                      int* pictureWidth, int* pictureHeight, int* bits);
int SetBackgroundFileName(const char16_t* name);              // 0, or 1 null or too long
int SetBackgroundPosition(int x, int y, int wide, int high);  // 0, or 1 out of range
int GetBackgroundColourMode();                                // 1 32, 2 24, 3 16 bits, 4 the file's
int SetBackgroundColourMode(int mode);                        // 0, or 1 not 1..4

// The menu command: dialog 118 (choose, remove, place, size and colour mode).
int SetBackgroundCommand();
// Flips the shown flag (keys and the status pane) and repaints.
void FlipBackgroundShown();
