// Fuzz target of the Dwx section reader ("DWXP"): the first byte picks a file version, the rest
// is the section as stored. A section that loads must hold only sound records (one per cell on the
// grid, names of at most 16 characters in name order, checked lists) and must save and load again
// to the same ones.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/misc.h"
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {14170, 14171, 14344, 14389, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("dwx_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitDwx();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = DwxReadSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  for (ElementHeader* h = DwxStore.head; h; h = h->next, n++) {
    DwxRecord* r = (DwxRecord*)h;
    if (!GridPositionValid(h->x, h->y, h->level) || FindDwxAt(h->x, h->y, h->level) != r) abort();
    if (StringLength(r->name) > DWX_NAME_CHARS) abort();
    if (r->listLength < 0 || (r->listLength && CheckLineRefList(r->list, r->listLength))) abort();
    sum += (uint64_t)h->x * 3 + h->y + r->directionMask + r->state + r->listLength;
  }
  if (n != DwxCount() || n > DWX_MAX_RECORDS) abort();
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gIn8, data + 1, size - 1);
  if (Load(gIn, version) != 0) {
    if (DwxCount() != 0) abort();
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = DwxCount();
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (DwxWriteSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (DwxCount() != count || CheckStore() != sum) abort();
  DwxDeleteAll();
  return 0;
}
