// Fuzz target of the info-text section reader ("INFO"): the first byte picks a file version, the
// rest is the section as stored (uncompressed). A section that loads must hold only sound records
// (positions on the grid, one a position, capacities 2..65535, list and buckets in position order)
// and must save and load again to the same texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/info.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static FuzzSectionFiles gFiles;

static const int kVersions[] = {14161, 14162, 14388, 14389, 14396, 14400};

static void InitOnce() {
  if (!gFiles.in.empty()) return;
  gFiles.Init("info_section_fuzz");
  if (StreamInit() || InitGrid()) abort();
  InitInfoTexts();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = LoadInfoSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  const ElementHeader* last = nullptr;
  for (const ElementHeader* h = InfoStore.head; h; last = h, h = h->next, n++) {
    const InfoElement* r = (const InfoElement*)h;
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (FindInfoAt(h->x, h->y, h->level) != r) abort();
    if (r->capacity < INFO_CAPACITY_MIN || r->capacity > INFO_CAPACITY_MAX) abort();
    if (r->text[r->capacity] != 0) abort();  // our own terminator after the text area
    if (last && CompareInfoOrder(last->x, last->y, last->level, h->x, h->y, h->level) >= 0) abort();
    sum += (uint64_t)h->x * 3 + h->y + (uint64_t)r->capacity;
    for (int i = 0; i < r->capacity; i++) sum = sum * 31 + r->text[i];
  }
  if (n != InfoStore.count) abort();
  for (int b = 0; b < 16; b++) {
    const ElementHeader* prev = nullptr;
    for (const ElementHeader* h = InfoStore.buckets[b]; h; prev = h, h = h->nextInBucket) {
      if ((h->x & 15) != b) abort();
      if (prev && CompareInfoOrder(prev->x, prev->y, prev->level, h->x, h->y, h->level) >= 0)
        abort();
    }
  }
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gFiles.in8, data + 1, size - 1);
  if (Load(gFiles.in, version) != 0) {
    if (InfoStore.count != 0) abort();  // a failed section leaves nothing behind
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = InfoStore.count;
  if (StreamOpenWrite(gFiles.out.c_str(), 0, 99) != 0) abort();
  if (SaveInfoSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gFiles.out, NET_VERSION_CURRENT) != 0) abort();
  if (InfoStore.count != count || CheckStore() != sum) abort();
  FreeInfoList();
  return 0;
}
