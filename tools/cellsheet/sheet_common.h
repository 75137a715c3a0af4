// What the native contact-sheet tools share: the start (the data folder from the command line,
// the stream module and the glyph file), the PNG writer (0xRRGGBB pixels, rows from the top,
// stored zlib blocks) and the golden-hash check of the sheets.
#pragma once
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "app/entry.h"
#include "core/stream.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/compose.h"
#include "graphics/glyphfile.h"

// Takes the data folder of the command line (with its separator), starts the stream module and
// loads the glyph file there: 0, or the tool's exit code.
inline int StartSheetTool(int argc, char** argv, const char* tool, std::string* folder) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", tool);
    return 2;
  }
  *folder = std::string(argv[1]) + "/";
  static unsigned char drawingDC;  // the program's main-window device context stands here
  if (!Entry.statusDC) Entry.statusDC = &drawingDC;  // (a Win32 tool sets a real one before)
  if (StreamInit()) return 1;
  std::u16string wide(folder->begin(), folder->end());
  SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
  int r = LoadSymbolFile();
  if (r != 0 && r != 6) {
    std::fprintf(stderr, "%s: glyph file not loaded (%d)\n", tool, r);
    return 1;
  }
  return 0;
}

inline void WriteSheetPng(const std::string& path, int w, int h, const std::vector<uint32_t>& px) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; y++) {
    raw.push_back(0);
    for (int x = 0; x < w; x++) {
      uint32_t p = px[(size_t)y * w + x];
      raw.push_back((uint8_t)(p >> 16));
      raw.push_back((uint8_t)(p >> 8));
      raw.push_back((uint8_t)p);
    }
  }
  uint32_t crcTable[256];
  for (uint32_t n = 0; n < 256; n++) {
    uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crcTable[n] = c;
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  auto be32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back((uint8_t)(x >> s));
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    be32(out, (uint32_t)data.size());
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : body) c = crcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    out.insert(out.end(), body.begin(), body.end());
    be32(out, c ^ 0xFFFFFFFFu);
  };
  std::vector<uint8_t> ihdr;
  be32(ihdr, (uint32_t)w);
  be32(ihdr, (uint32_t)h);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  chunk("IHDR", ihdr);
  // zlib stream of one block of fixed codes: literals, and runs that repeat the pixel before
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t bits = 0;
  int used = 0;
  auto put = [&](uint32_t v, int n) {  // n bits of v, lowest first
    bits |= v << used, used += n;
    for (; used >= 8; used -= 8, bits >>= 8) z.push_back((uint8_t)bits);
  };
  auto code = [&](uint32_t c, int n) {  // a code of n bits, highest first
    for (int i = n - 1; i >= 0; i--) put((c >> i) & 1, 1);
  };
  auto symbol = [&](int v) {
    if (v < 144)
      code(0x30 + (uint32_t)v, 8);
    else if (v < 256)
      code(0x190 + (uint32_t)(v - 144), 9);
    else if (v < 280)
      code((uint32_t)(v - 256), 7);
    else
      code(0xC0 + (uint32_t)(v - 280), 8);
  };
  static const int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  put(1, 1), put(1, 2);  // the last block, fixed codes
  for (size_t i = 0; i < raw.size();) {
    size_t n = 0;
    while (i >= 3 && n < 258 && i + n < raw.size() && raw[i + n] == raw[i + n - 3]) n++;
    if (n < 3) {
      symbol(raw[i++]);
      continue;
    }
    int k = 28;
    while (kBase[k] > (int)n) k--;
    symbol(257 + k);
    put((uint32_t)((int)n - kBase[k]), kExtra[k]);
    code(2, 5);  // distance 3: one pixel back
    i += n;
  }
  symbol(256);
  if (used) z.push_back((uint8_t)bits);
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  be32(z, (b << 16) | a);
  chunk("IDAT", z);
  chunk("IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

// FNV-1a of a sheet's pixels (red, green, blue of each), as "0x" and 16 hex digits.
inline std::string SheetHash(const std::vector<uint32_t>& px) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t p : px)
    for (int k = 2; k >= 0; k--) h = (h ^ ((p >> (8 * k)) & 0xFF)) * 1099511628211ull;
  char text[24];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, h);
  return text;
}

// With "--check <hashes>" after the data folder: 1 (and a message naming the new hashes) when the
// sheets' hashes, joined by commas, differ from the golden ones, else 0. Without it: 0.
inline int CheckSheetHashes(int argc, char** argv, const char* tool, const std::string& got) {
  if (argc < 4 || std::strcmp(argv[2], "--check") != 0) return 0;
  if (got == argv[3]) return 0;
  std::fprintf(stderr, "%s: the sheet changed: hashes %s, golden %s\n", tool, got.c_str(), argv[3]);
  return 1;
}

// ---- a sheet of composed cells with captions ---------------------------------------------------
// 3 x 5 letters of the captions (upper case; other characters leave a gap).
inline const char* Glyph(char c) {
  static const struct {
    char c;
    const char* bits;
  } kFont[] = {
      {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
      {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
      {'6', "111100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"},
      {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
      {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"},
      {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
      {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"},
      {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
      {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"},
      {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
      {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"},
      {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
      {',', "000000000010100"}, {'-', "000000111000000"}, {'(', "010100100100010"},
      {')', "010001001001010"}, {'.', "000000000000010"},
  };
  if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  for (const auto& f : kFont)
    if (f.c == c) return f.bits;
  return nullptr;
}

struct SheetPicture {
  int w, h;
  std::vector<uint32_t> px;
  SheetPicture(int width, int height) : w(width), h(height), px((size_t)width * height, 0x303030) {}
  void Text(int x, int y, const char16_t* s, int maxChars) {
    for (int i = 0; s && s[i] && i < maxChars; i++, x += 4) {
      char16_t u = s[i];
      // umlauts and sharp s of the German captions by their base letters
      char c = u < 128                    ? (char)u
               : (u == 0xE4 || u == 0xC4) ? 'A'
               : (u == 0xF6 || u == 0xD6) ? 'O'
               : (u == 0xFC || u == 0xDC) ? 'U'
               : u == 0xDF                ? 'S'
                                          : ' ';
      const char* bits = Glyph(c);
      if (!bits) continue;
      for (int k = 0; k < 15; k++)
        if (bits[k] == '1' && x + k % 3 < w && y + k / 3 < h)
          px[(size_t)(y + k / 3) * w + x + k % 3] = 0xE0E0E0;
    }
  }
  void Cell(int x0, int y0, int zoom) {
    int cw = 32 * zoom, ch = 16 * zoom;
    const uint32_t* b = zoom == 1 ? CellBuffer1 : CellBuffer2;
    for (int y = 0; y < ch; y++)
      for (int x = 0; x < cw; x++) {
        uint32_t p = b[(ch - 1 - y) * cw + x];
        p = (p & 0x80000000u) ? DarkenPixel(p) : p & 0xFFFFFF;
        if (x0 + x < w && y0 + y < h) px[(size_t)(y0 + y) * w + x0 + x] = p;
      }
  }
};

// A code composed in a column of two cells (the cell above shows what the code raises into it).
inline void Column(SheetPicture& sheet, uint32_t code, int x, int y, int zoom) {
  ComposeCellBase(0xC000, 0, 0xC000, 0, code, 0, 0, 2, 2, 0, zoom);
  sheet.Cell(x, y, zoom);
  ComposeCellBase(code, 0, 0xC000, 0, 0xC000, 0, 0, 2, 3, 0, zoom);
  sheet.Cell(x, y + 16 * zoom, zoom);
}
