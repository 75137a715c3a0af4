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
  Entry.statusDC = &drawingDC;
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
