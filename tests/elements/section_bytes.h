// Section bytes written by hand for the element-store section tests: little-endian words, tags
// and block positions by file version, and a reader run over them from a scratch file.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "core/stream.h"
#include "model/netfile.h"

struct SectionBytes {
  std::vector<uint8_t> b;
  SectionBytes& w16(uint32_t v) {
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
    return *this;
  }
  SectionBytes& w32(uint32_t v) { return w16(v & 0xFFFF).w16(v >> 16); }
  // The u32 tag from 14389, else the u16 one.
  SectionBytes& tag(int version, const char* t4, const char* t2) {
    if (version >= 14389) return w32(NetTag4(t4[0], t4[1], t4[2], t4[3]));
    return w16(NetTag2(t2[0], t2[1]));
  }
  SectionBytes& pos(int version, int x, int y, int level = 0) {
    if (version >= 14400) {
      w16(x).w16(y);
      b.push_back((uint8_t)level);
      return *this;
    }
    if (version >= 14389) return version >= 14396 ? w32(x).w32(y).w32(level) : w32(x).w32(y);
    return w16(x).w16(y);
  }
};

inline std::u16string SectionScratchName(const char* file = "element_section.bin") {
  std::string n = testing::TempDir() + file;
  return std::u16string(n.begin(), n.end());
}

inline std::vector<char> SectionFileBytes(const std::u16string& name) {
  std::string narrow(name.begin(), name.end());
  std::vector<char> bytes;
  if (FILE* f = fopen(narrow.c_str(), "rb")) {
    for (int c; (c = fgetc(f)) != EOF;) bytes.push_back((char)c);
    fclose(f);
  }
  return bytes;
}

// Runs the section reader over the bytes: its result, -100 when the scratch file cannot be read.
inline int LoadSectionBytes(const SectionBytes& in, int version, int (*reader)(int version)) {
  std::u16string name = SectionScratchName();
  std::string narrow(name.begin(), name.end());
  FILE* f = fopen(narrow.c_str(), "wb");
  if (!f) return -100;
  if (!in.b.empty()) fwrite(in.b.data(), 1, in.b.size(), f);
  fclose(f);
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) return -100;
  int r = reader(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

// Writes the section, reads it back and writes it again: 0 when both writes are the same bytes (the
// records keep the order they were read in), 1 when not, negative when a step fails.
inline int SectionSavesAsRead(int (*writer)(), int (*reader)(int version)) {
  const std::u16string first = SectionScratchName("element_section_1.bin");
  const std::u16string second = SectionScratchName("element_section_2.bin");
  if (StreamOpenWrite(first.c_str(), 0, 99) != 0) return -100;
  int r = writer();
  if (StreamCloseWrite() != 0 || r) return -101;
  if (StreamOpenRead(first.c_str(), 0, 99) != 0) return -100;
  r = reader(NET_VERSION_CURRENT);
  if (StreamIsOpen()) StreamCloseRead();
  if (r) return -102;
  if (StreamOpenWrite(second.c_str(), 0, 99) != 0) return -100;
  r = writer();
  if (StreamCloseWrite() != 0 || r) return -101;
  return SectionFileBytes(first) == SectionFileBytes(second) ? 0 : 1;
}

// Writes the section with the writer and reads it back with the reader in the current version.
inline int SectionRoundTrip(int (*writer)(), int (*reader)(int version)) {
  std::u16string name = SectionScratchName();
  if (StreamOpenWrite(name.c_str(), 0, 99) != 0) return -100;
  int r = writer();
  if (StreamCloseWrite() != 0 || r) return r ? r : -101;
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) return -100;
  r = reader(NET_VERSION_CURRENT);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}
