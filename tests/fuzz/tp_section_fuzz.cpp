// Fuzz target of the TP section reader ("TKTP"): the first byte picks a file version, the rest is
// the section as stored. A section that loads must hold only sound elements (cells on the grid,
// at most seven parts, counts within their limits, hold orders 1..n, checked lists and schedules)
// and must save and load again to the same ones; a failed one leaves nothing behind.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/tp.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {13571, 13572, 13573, 14165, 14170, 14171,
                                14338, 14344, 14370, 14389, 14392, 14400};

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("tp_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitTpStore();
  InitDwx();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = LoadTpSection(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

static uint64_t CheckStore() {
  uint64_t sum = 0;
  int n = 0;
  for (const TpElement* e = TpHead; e; e = e->next, n++) {
    if (e->partCount > TP_MAX_PARTS || e->capacity > TP_QUEUE_MAX) abort();
    if (e->queueCount > e->capacity) abort();
    if (e->listLength < 0 || (e->listLength && CheckLineRefList(e->list, e->listLength))) abort();
    if (!e->schedule || e->scheduleLength < 3 || e->scheduleLength > TP_SCHEDULE_MAX + 1) abort();
    if (CheckTimePattern(e->schedule, e->scheduleLength)) abort();
    int orders = 0;
    for (int i = 0; i <= e->partCount; i++) {
      const TpCell& c = i ? e->parts[i - 1] : e->main;
      if (!GridPositionValid(c.x, c.y, c.level)) abort();
      if (FindTpAt(c.x, c.y, c.level) != e) abort();
      orders += c.order != 0;
      sum += (uint64_t)c.x * 3 + c.y + c.mask + c.state;
    }
    if (orders) abort();  // no trains: no cell keeps an order
    sum += e->flags + e->value + e->listLength + e->scheduleLength + e->queueCount + e->times[0];
  }
  if (n != GetTpCount() || n > TP_MAX_ELEMENTS) abort();
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  FuzzWriteFile(gIn8, data + 1, size - 1);
  // Old TP symbols for the files without a stored state (loading converts them).
  for (int x = 0; x < 8; x++) SetCell(x, 0, 0, 120 + 8 * (x % 5) + x);
  DwxDeleteAll();
  if (Load(gIn, version) != 0) {
    if (GetTpCount() != 0) abort();
    return 0;
  }
  uint64_t sum = CheckStore();
  int count = GetTpCount();
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (SaveTpSection() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (GetTpCount() != count || CheckStore() != sum) abort();
  FreeTpList();
  return 0;
}
