// The background picture: its settings, the bitmap reader in the four colour modes and the
// loading with its messages.
#include "graphics/background.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "model/general_section.h"

// Starts with no name and no picture, with bits at -1 just as FreeBackgroundPicture leaves it.
BackgroundImage Background = {{0}, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, nullptr, {0}};
// The storage mode for the next read, 1..4 as SetBackgroundColourMode allows; 1 keeps 32-bit
// pixels.
static int ColourMode = 1;

// Only the loaded picture goes; the name, position, size and keepAspect stay, so the same file can
// be read again.
void FreeBackgroundPicture() {
  if (Background.pixels) MemFree(Background.pixels);
  Background.pixels = nullptr;
  Background.width = Background.height = 0;
  Background.bits = -1;
  Background.format = 0;
  FillMem(Background.palette, 0, sizeof Background.palette);
}

void ClearBackground() {
  FreeBackgroundPicture();
  Background.name[0] = 0;
  Background.reserved = 0;
  Background.cellX = Background.cellY = 0;
  Background.cellsWide = Background.cellsHigh = 0;
  Background.keepAspect = 0;
}

// ---- settings -----------------------------------------------------------------------------------------
const char16_t* GetBackgroundSettings(int* x, int* y, int* cellsWide, int* cellsHigh,
                                      int* pictureWidth, int* pictureHeight, int* bits) {
  // A picture counts as loaded only while pixels is set; until then the picture values come back
  // as -1.
  int loaded = Background.pixels != nullptr;
  if (x) *x = Background.cellX;
  if (y) *y = Background.cellY;
  if (cellsWide) *cellsWide = Background.cellsWide;
  if (cellsHigh) *cellsHigh = Background.cellsHigh;
  if (pictureWidth) *pictureWidth = loaded ? Background.width : -1;
  if (pictureHeight) *pictureHeight = loaded ? Background.height : -1;
  if (bits) *bits = loaded ? Background.bits : -1;
  return Background.name;
}

int SetBackgroundFileName(const char16_t* name) {
  // A name must leave room for its terminator, so BACKGROUND_NAME_UNITS units or more are refused
  // and the old name stays.
  if (!name || StringLength(name) >= BACKGROUND_NAME_UNITS) return 1;
  CopyStringLimited(Background.name, name, BACKGROUND_NAME_UNITS);
  return 0;
}

int SetBackgroundPosition(int x, int y, int wide, int high) {
  // Position 0..32767 and size 1..32767; on a refusal none of the four fields changes.
  if (x < 0 || x > 32767 || y < 0 || y > 32767 || wide < 1 || high < 1) return 1;
  Background.cellX = x, Background.cellY = y;
  Background.cellsWide = wide, Background.cellsHigh = high;
  return 0;
}

int GetBackgroundColourMode() { return ColourMode; }
int SetBackgroundColourMode(int mode) {
  if (mode < 1 || mode > 4) return 1;
  ColourMode = mode;
  return 0;
}

// ---- the bitmap reader --------------------------------------------------------------------------------
static uint32_t U32(const uint8_t* p) {
  // Bitmap header fields are little-endian.
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
static uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

// Largest pixel or row buffer the reader makes; a picture that needs more is "out of memory".
constexpr uint64_t kLargestBuffer = 0x7FFFFFFFu;

// Modes 1 to 3 force 32-, 24- or 16-bit storage; mode 4 keeps the file's depth, and a 32-bit file
// falls through to format 1.
static int FormatFor(int mode, int bits) {
  if (mode == 1) return 1;
  if (mode == 2) return 2;
  if (mode == 3) return 3;
  switch (bits) {
    case 24: return 2;
    case 8: return 4;
    case 4: return 5;
    case 1: return 6;
  }
  return 1;
}

// Stores pixel i in the format's layout; format 1 writes blue, green, red, 0, which is 0x00RRGGBB
// read as a little-endian u32. Format 3 with rgb 0xFF8040 gives 31<<11 | 32<<5 | 8 = 0xFC08, low
// byte first.
static void StorePixel(uint8_t* out, int format, uint64_t i, uint32_t rgb, uint32_t index) {
  switch (format) {
    case 1: {
      uint8_t* q = out + i * 4;
      q[0] = (uint8_t)rgb, q[1] = (uint8_t)(rgb >> 8), q[2] = (uint8_t)(rgb >> 16), q[3] = 0;
      break;
    }
    case 2: {
      uint8_t* q = out + i * 3;
      q[0] = (uint8_t)(rgb >> 16), q[1] = (uint8_t)(rgb >> 8), q[2] = (uint8_t)rgb;
      break;
    }
    case 3: {
      uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
      uint16_t w = (uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
      out[i * 2] = (uint8_t)w, out[i * 2 + 1] = (uint8_t)(w >> 8);
      break;
    }
    case 4: out[i] = (uint8_t)index; break;
    // Each pixel rewrites only its own nibble, so a byte is complete only after both of its pixels
    // are stored.
    case 5:
      if (i & 1)
        out[i / 2] = (uint8_t)((out[i / 2] & 0x0F) | (index & 15) << 4);
      else
        out[i / 2] = (uint8_t)((out[i / 2] & 0xF0) | (index & 15));
      break;
    // The index's low bit goes to bit i&7 of byte i/8, least significant bit first.
    case 6:
      if (index & 1)
        out[i / 8] = (uint8_t)(out[i / 8] | 1u << (i & 7));
      else
        out[i / 8] = (uint8_t)(out[i / 8] & ~(1u << (i & 7)));
      break;
  }
}

// Skips bytes through a 256-byte scratch buffer; a short read gives 2, the read-error code.
static int SkipBytes(uint64_t count) {
  uint8_t scratch[256];
  while (count) {
    uint32_t n = count > sizeof scratch ? (uint32_t)sizeof scratch : (uint32_t)count;
    if (StreamReadBytes(scratch, n) < n) return 2;
    count -= n;
  }
  return 0;
}

int ReadBackgroundBitmap() {
  FreeBackgroundPicture();  // a file that does not read leaves no picture behind
  uint8_t fileHeader[14], info[40];
  // The file header is read only to pass over it; the rows are taken straight after the colour
  // table.
  if (StreamReadBytes(fileHeader, 14) < 14 || StreamReadBytes(info, 40) < 40) return 2;
  uint32_t headerSize = U32(info);
  int32_t width = (int32_t)U32(info + 4), height = (int32_t)U32(info + 8);
  int planes = U16(info + 12), bits = U16(info + 14);
  uint32_t compression = U32(info + 16), coloursUsed = U32(info + 32);
  // Code 3 covers headers under 40 bytes, compressed data, more than one plane and any depth other
  // than 1, 4, 8, 24 or 32.
  if (headerSize < 40) return 3;
  if (planes != 1 || compression != 0) return 3;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return 3;
  // A negative height means the rows are stored top first; INT32_MIN is refused because its
  // negation does not fit.
  if (width < 1 || height == 0 || height == INT32_MIN) return 3;
  int topDown = height < 0;
  uint32_t rows = (uint32_t)(topDown ? -height : height), columns = (uint32_t)width;
  // Later header forms (108 and 124 bytes) carry colour-space fields the picture does not need.
  if (SkipBytes(headerSize - 40u)) return 2;
  // A colour count of 0 means the full table for depths below 16 (16 entries at 4 bits); 24- and
  // 32-bit files keep 0 and read no table.
  if (!coloursUsed && bits < 16) coloursUsed = 1u << bits;

  int format = FormatFor(ColourMode, bits);
  // For 100 x 50 pixels in format 5: 5000 pixels, (5000 + 1) / 2 = 2500 bytes.
  uint64_t count = (uint64_t)columns * rows;
  static const uint8_t kBytes[4] = {0, 4, 3, 2};
  uint64_t pixelBytes = format <= 3   ? count * kBytes[format]
                        : format == 4 ? count
                        : format == 5 ? (count + 1) / 2
                                      : (count + 7) / 8;
  // File rows are padded to 4 bytes: 10 pixels at 24 bits take 30 bytes, rounded up to 32.
  uint64_t rowBytes = bits >= 8 ? (uint64_t)columns * (uint32_t)bits / 8
                                : (((uint64_t)columns + 7) / 8) * (uint32_t)bits;
  rowBytes = (rowBytes + 3) & ~(uint64_t)3;
  // Code 4 covers both a buffer past kLargestBuffer and a failed allocation.
  if (pixelBytes > kLargestBuffer || rowBytes > kLargestBuffer) return 4;
  uint8_t* pixels = (uint8_t*)MemAlloc((size_t)pixelBytes);
  // The row buffer is allocated only after the pixel buffer, so on failure the pixel buffer is the
  // only one to free.
  uint8_t* row = pixels ? (uint8_t*)MemAlloc((size_t)rowBytes) : nullptr;
  if (!pixels || !row) {
    if (pixels) MemFree(pixels);
    return 4;
  }
  // Every pixel is written before it is read; a file cut short is found before the buffer is
  // touched beyond its rows, so a header that promises a huge picture costs no memory.
  // The colour table, read an entry at a time: the first 256 entries are kept, the rest passed.
  uint32_t table[256] = {};
  int r = 0;
  // Entries are stored blue, green, red, reserved and kept as 0x00RRGGBB; a table longer than 256
  // entries is still read to its end, so that the rows start after it.
  for (uint32_t i = 0; !r && i < coloursUsed; i++) {
    uint8_t e[4];
    if (StreamReadBytes(e, 4) < 4)
      r = 2;
    else if (i < 256)
      table[i] = (uint32_t)e[2] << 16 | (uint32_t)e[1] << 8 | e[0];
  }
  // Indexes at or past known read as black: in a 4-bit file that lists 2 colours, index 5 comes
  // out black.
  uint32_t known = coloursUsed < 256 ? coloursUsed : 256;
  for (uint32_t y = 0; !r && y < rows; y++) {
    if (StreamReadBytes(row, (uint32_t)rowBytes) < rowBytes) {
      r = 2;
      break;
    }
    // Bottom-up files store the lowest row first: with 50 rows, file row 0 goes to picture row 49.
    uint64_t target = (uint64_t)(topDown ? y : rows - 1 - y) * columns;
    for (uint32_t x = 0; x < columns; x++) {
      uint32_t rgb = 0, index = 0;
      if (bits >= 24) {
        // 32-bit pixels take 4 bytes each, and the fourth byte is ignored.
        const uint8_t* p = row + (uint64_t)x * ((uint32_t)bits / 8);
        rgb = (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
      } else {
        if (bits == 8)
          index = row[x];
        else if (bits == 4)
          index = (x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4;
        else
          index = (row[x / 8] >> (7 - (x & 7))) & 1;
        rgb = index < known ? table[index] : 0;  // an index past the table is black
      }
      StorePixel(pixels, format, target + x, rgb, index);
    }
  }
  // On a short read the partial pixels are freed too, and Background stays as
  // FreeBackgroundPicture left it at the start.
  MemFree(row);
  if (r) {
    MemFree(pixels);
    return r;
  }
  // The picture fields are set only after every row has been read.
  Background.pixels = pixels;
  Background.width = (int32_t)columns;
  Background.height = (int32_t)rows;
  Background.bits = bits;
  Background.format = format;
  // The palette is filled only for index formats (256, 16 or 2 entries), with missing entries
  // black; direct formats keep the cleared palette.
  int entries = format == 4 ? 256 : format == 5 ? 16 : format == 6 ? 2 : 0;
  for (int i = 0; i < entries; i++) Background.palette[i] = (uint32_t)i < known ? table[i] : 0;
  return 0;
}

// ---- loading ------------------------------------------------------------------------------------------
static void ReportLoadFailure(uint32_t number, uint32_t textId) {
  char16_t text[BACKGROUND_NAME_UNITS + 200];
  // The message shows a lead text, the reason and the file name in quotes.
  const char16_t* texts[3] = {GetLangText(LANG_ID(5510)), GetLangText(textId), Background.name};
  FormatTextWith(text, BACKGROUND_NAME_UNITS + 200, u"%s %s:\"%s\"", nullptr, 0, texts, 3);
  ShowInfo(number, text);
}

int LoadBackgroundImage() {
  // With no name nothing is read: the shown flag goes off, any picture is freed, and the result is
  // 0.
  if (!Background.name[0]) {
    DocState.backgroundShown = 0;
    FreeBackgroundPicture();
    return 0;
  }
  // A failure to open gives message 625 and returns 1, a code ReadBackgroundBitmap never returns.
  if (StreamOpenRead(Background.name, 0, FILE_KIND_NETWORK)) {
    FreeBackgroundPicture();
    ReportLoadFailure(625, LANG_ID(5511));
    return 1;
  }
  int r = ReadBackgroundBitmap();
  // The stream is closed whether or not the read succeeded.
  if (StreamIsOpen()) StreamCloseRead();
  if (!r) return 0;
  FreeBackgroundPicture();
  // Read codes map to messages: 2 to 626, 3 to 627 and anything else (4) to 628, and the code
  // itself is returned.
  ReportLoadFailure(r == 2   ? 626
                    : r == 3 ? 627
                             : 628,
                    r == 2   ? LANG_ID(5512)
                    : r == 3 ? LANG_ID(5513)
                             : LANG_ID(8005));
  return r;
}
