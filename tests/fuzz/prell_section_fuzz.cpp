// Fuzz target of the buffer-stop section reader ("PRLB"): the first byte picks a file version,
// the rest is the section as stored (uncompressed). A section that loads must hold only sound
// records (positions on the grid, one a position) and must save and load again to the same ones.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/prell.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {14165, 14166, 14344, 14345, 14373, 14374, 14388, 14389, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("prell_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitPrell();
  // Buffer-stop cells for the old files' states and the records they lack.
  SetCell(1, 0, 0, 168);
  SetCell(2, 0, 0, 4096 | 170);
  UpdateUsedArea(0, 0, 0, 0);
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = PrellReadSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  for (const ElementHeader* h = PrellStore.head; h; h = h->next, n++) {
    const PrellRecord* p = (const PrellRecord*)h;
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (FindPrellAt(h->x, h->y, h->level) != p) abort();
    sum += (uint64_t)h->x * 3 + h->y + p->waitSeconds + p->state;
  }
  if (n != PrellStore.count || n > PRELL_MAX_RECORDS) abort();
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gIn8, data + 1, size - 1);
  if (Load(gIn, version) != 0) {
    if (PrellStore.count != 0) abort();  // a failed section leaves nothing behind
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = PrellStore.count;
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (PrellWriteSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (PrellStore.count != count || CheckStore() != sum) abort();
  PrellDeleteAll();
  return 0;
}
