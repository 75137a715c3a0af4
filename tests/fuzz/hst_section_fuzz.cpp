// Fuzz target of the stop section reader ("HSTP"): the first byte picks a file version, the rest
// is the section as stored (uncompressed). A section that loads must hold only sound stops
// (positions on the grid, one record a position, lists within their limits and holding
// together) and must save and load again to the same stops.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {13312, 13573, 13574, 14166, 14167, 14169, 14170, 14343,
                                14344, 14369, 14370, 14388, 14389, 14396, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("hst_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitHstElements();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = LoadHstSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

// The store's rules hold; returns a sum over the records' fields.
static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  for (const ElementHeader* h = HstStore.head; h; h = h->next, n++) {
    const HstElement* e = (const HstElement*)h;
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (FindHstAt(h->x, h->y, h->level) != e) abort();
    if (e->lineCount < 0 || e->lineCount > HST_MAX_LINE_WORDS) abort();
    if (e->lineCount && CheckLineRefList(e->lines, e->lineCount)) abort();
    if (e->weightedCount < 0 || e->weightedCount > HST_MAX_WEIGHTED) abort();
    sum += (uint64_t)h->x * 7 + h->y + e->categories + e->flags + e->state + e->directionMask +
           e->lineCount + e->weightedCount;
  }
  if (n != HstStore.count) abort();
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gIn8, data + 1, size - 1);
  // Old stop symbols for the files without a stored state (loading converts them).
  for (int x = 0; x < 16; x++) SetCell(x, 0, 0, 88 + 2 * x);
  if (Load(gIn, version) != 0) {
    if (HstStore.count != 0) abort();  // a failed section leaves nothing behind
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = HstStore.count;
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (SaveHstSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (HstStore.count != count || CheckStore() != sum) abort();
  FreeHstList();
  return 0;
}
