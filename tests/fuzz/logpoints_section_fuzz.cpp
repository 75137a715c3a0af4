// Fuzz target of the log-point section reader ("LOGP"): the first byte picks a file version, the
// rest is the section as stored (uncompressed). A section that loads must hold only sound points
// (positions on the grid, one per position, names within 32 characters without leading blanks,
// list and buckets in position order) and must save and load again to the same ones.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {13312, 14163, 14164, 14346, 14347, 14388, 14389, 14396, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("logpoints_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitLogPoints();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = LoadLogPointSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  const ElementHeader* before = nullptr;
  for (const ElementHeader* h = LogPointStore.head; h; before = h, h = h->next, n++) {
    const LogPoint* p = (const LogPoint*)h;
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (FindLogPointAt(h->x, h->y, h->level) != p) abort();
    if (before && (before->y > h->y || (before->y == h->y && before->x > h->x) ||
                   (before->y == h->y && before->x == h->x && before->level <= h->level)))
      abort();
    if (p->name[0] == u' ' || p->name[LOGPOINT_NAME_CHARS] != 0) abort();
    sum += (uint64_t)h->x * 3 + h->y + p->flags + p->directionMask + p->name[0];
  }
  if (n != LogPointStore.count) abort();
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gIn8, data + 1, size - 1);
  if (Load(gIn, version) != 0) {
    if (LogPointStore.count != 0) abort();  // a failed section leaves nothing behind
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = LogPointStore.count;
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (SaveLogPointSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (LogPointStore.count != count || CheckStore() != sum) abort();
  FreeLogPoints();
  return 0;
}
