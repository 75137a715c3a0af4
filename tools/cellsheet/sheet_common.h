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
  // zlib stream of stored blocks
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back((uint8_t)n), z.push_back((uint8_t)(n >> 8));
    z.push_back((uint8_t)~n), z.push_back((uint8_t)(~n >> 8));
    z.insert(z.end(), raw.begin() + (long)at, raw.begin() + (long)(at + n));
    at += n;
    if (!n) break;
  }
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
