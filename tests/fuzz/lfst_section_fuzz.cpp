// Fuzz target of the LFST section reader ("LFST"): the first byte picks a file version,
// the rest is the section as stored (uncompressed). A section that loads must hold only sound
// records (positions on the grid, one a position, lists within 600 words and holding together) and
// must save and load again to the same ones.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {13573, 13574, 14162, 14163, 14336, 14337, 14341,
                                14342, 14343, 14344, 14388, 14389, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("lfst_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitLfst();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = LoadLfstSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  for (const ElementHeader* h = LfstStore.head; h; h = h->next, n++) {
    const LfstElement* p = (const LfstElement*)h;
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (FindLfstAt(h->x, h->y, h->level) != p) abort();
    if (p->listLength < 0 || p->listLength > LFST_MAX_LIST_WORDS) abort();
    if (p->listLength && CheckLineRefList(p->list, p->listLength)) abort();
    sum += (uint64_t)h->x * 3 + h->y + p->flags + p->state + p->directionMask + p->listLength +
           (uint32_t)p->limitsA[0] + (uint32_t)p->limitsC[9];
  }
  if (n != LfstStore.count || n > LFST_MAX_RECORDS) abort();
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gIn8, data + 1, size - 1);
  // LFST symbols for the files without a stored state (loading converts them).
  for (int x = 0; x < 8; x++) SetCell(x, 0, 0, 176 + x);
  if (Load(gIn, version) != 0) {
    if (LfstStore.count != 0) abort();  // a failed section leaves nothing behind
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = LfstStore.count;
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (SaveLfstSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (LfstStore.count != count || CheckStore() != sum) abort();
  FreeLfstList();
  return 0;
}
