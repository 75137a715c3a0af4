// Fuzz target of the text labels' section reader ("ZKTN", "ZK" and the table of the oldest files):
// the first byte picks a file version, the second the number of old text cells put into the grid
// reader's list (oldest files), the rest is the section as stored (uncompressed). A section that
// loads must leave a sound store (runs ordered, inside the grid, whole cells) that saves and loads
// again to the same runs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/misc.h"
#include "core/stream.h"
#include "model/grid.h"
#include "model/grid_section.h"
#include "model/netfile.h"
#include "model/textlabel.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {13312, 13572, 13576, 13577, 14161, 14162,
                                14388, 14389, 14395, 14396, 14399, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("textlabel_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitTexts();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = ReadTextsSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

// The store's rules hold; returns a digest of the runs.
static uint64_t CheckStore() {
  uint64_t digest = 1469598103934665603ull;
  int n = 0;
  const TextRun* prev = nullptr;
  for (const TextRun* r = GetFirstTextRun(); r; prev = r, r = r->next, n++) {
    if (r->prev != prev || !GridPositionValid(r->x, r->y, r->level)) abort();
    if (r->length <= 0 || r->length % 4 || r->x + r->length / 4 - 1 > GRID_MAX_XY) abort();
    if (prev && (prev->y > r->y || (prev->y == r->y && prev->x > r->x) ||
                 (prev->y == r->y && prev->x == r->x && prev->level <= r->level)))
      abort();
    if (FindTextRunAt(r->x, r->y, r->level, nullptr) != r) abort();
    for (int i = 0; i < r->length; i++) digest = (digest ^ r->chars[i]) * 1099511628211ull;
    digest = (digest ^ (uint64_t)(r->x * 7 + r->y * 13 + r->level)) * 1099511628211ull;
    digest = (digest ^ r->background ^ (uint64_t)r->foreground << 32) * 1099511628211ull;
  }
  if (n != GetTextRunCount()) abort();
  return digest;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 2) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  // Old text cells for the oldest files: a few level-0 cells the grid reader would have kept.
  ClearGrid();
  FuzzWriteFile(gIn8, data + 2, size - 2);
  if (version < 13577) {
    // The list is filled by reading a tiny flat grid section of old text cells.
    std::string grid8 = gIn8 + ".grid";
    uint8_t cells = data[1] % 8;
    std::string g = "NP";
    uint32_t words = cells ? cells : 1;
    g.append((const char*)&words, 4);
    g.push_back(1);
    for (uint32_t i = 0; i < words; i++) {
      uint16_t code = cells ? (uint16_t)(0xF000 | (i * 0x2F1 + data[1]) % 0x1000) : 0xC000;
      g.append((const char*)&code, 2);
    }
    FuzzWriteFile(grid8, (const uint8_t*)g.data(), g.size());
    std::u16string grid(grid8.begin(), grid8.end());
    if (StreamOpenRead(grid.c_str(), 0, 99) != 0) abort();
    if (ReadGridSection(version) != 0) abort();
    StreamCloseRead();
  }
  if (Load(gIn, version) != 0) {
    ClearTexts();
    ClearLegacyTextCells();
    return 0;
  }
  int count = 0;
  GetLegacyTextCells(&count);
  if (count) abort();  // the oldest files' list was used up
  uint64_t digest = CheckStore();
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (WriteTextsSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (CheckStore() != digest) abort();
  ClearTexts();
  return 0;
}
