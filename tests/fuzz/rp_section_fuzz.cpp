// Fuzz target of the route-point section reader ("RNGP"): the first byte picks a file version,
// the rest is the section as stored. A section that loads must hold only sound records (one per
// cell on the grid, lists 1 and 2 checked, lists 3 and 4 of pairs) and must save and load again
// to the same ones.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {14169, 14170, 14337, 14343, 14344, 14389, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("rp_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitRp();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = RpReadSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  for (ElementHeader* h = RpStore.head; h; h = h->next, n++) {
    RpRecord* r = (RpRecord*)h;
    if (!GridPositionValid(h->x, h->y, h->level) || FindRpAt(h->x, h->y, h->level) != r) abort();
    if (r->length[0] && CheckLineRefList(r->words, (int)r->length[0])) abort();
    if (r->length[1] && CheckLineRefList(r->words + r->length[0], (int)r->length[1])) abort();
    if ((r->length[2] | r->length[3]) & 1) abort();
    uint64_t total = (uint64_t)r->length[0] + r->length[1] + r->length[2] + r->length[3];
    for (uint64_t i = 0; i < total; i++) sum += r->words[i];
    sum += (uint64_t)h->x * 3 + h->y + r->type + r->directionMask + r->state + r->flags +
           r->actionWord + (uint32_t)r->values[0] + total;
  }
  if (n != RpCount() || n > RP_MAX_RECORDS) abort();
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gIn8, data + 1, size - 1);
  if (Load(gIn, version) != 0) {
    if (RpCount() != 0) abort();
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = RpCount();
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (RpWriteSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (RpCount() != count || CheckStore() != sum) abort();
  RpDeleteAll();
  return 0;
}
