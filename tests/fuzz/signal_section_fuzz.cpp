// Fuzz target of the signal section reader ("SIGS"/"SIGE", old "SI"): the first byte picks a file
// version, the rest is the section as stored (uncompressed). Signal symbols and old signal symbols
// stand on a few cells so that elements are made and converted. A section that loads must save
// and load again to the same counts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "signalling/signals.h"
#include "fuzz_scratch.h"

static std::string gIn8, gOut8;
static std::u16string gIn, gOut;

static const int kVersions[] = {13572, 13573, 14160, 14168, 14340, 14346, 14347, 14389,
                                14390, 14392, 14394, 14395, 14398, 14399, 14400};

static void PutCells() {
  const uint32_t codes[] = {440, 448, 424, 400, 456, 392, 296, 328, 304, 0x0201};
  for (int x = 0; x < 4; x++)
    for (int y = 0; y < 5; y++) SetCell(x, y, 0, codes[(x + y) % 10]);
}

static void InitOnce() {
  if (!gIn.empty()) return;
  std::string folder = FuzzScratchFolder("signal_section_fuzz");
  gIn8 = folder + "in";
  gOut8 = folder + "out";
  gIn = std::u16string(gIn8.begin(), gIn8.end());
  gOut = std::u16string(gOut8.begin(), gOut8.end());
  if (StreamInit() || InitGrid()) abort();
  InitSignals();
}

static int Load(const std::u16string& name, int version) {
  if (StreamOpenRead(name.c_str(), 0, 99) != 0) abort();
  int r = LoadSignals(version);
  if (StreamIsOpen()) StreamCloseRead();
  return r;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 1) return 0;
  int version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  PutCells();
  FuzzWriteFile(gIn8, data + 1, size - 1);
  if (Load(gIn, version) != 0) {
    ClearSignals();
    return 0;
  }
  int systems = GetSignalSystemCount(), elements = GetSignalElementCount(nullptr);
  if (StreamOpenWrite(gOut.c_str(), 0, 99) != 0) abort();
  if (SaveSignals() != 0) abort();
  if (StreamCloseWrite() != 0) abort();
  if (Load(gOut, NET_VERSION_CURRENT) != 0) abort();
  if (GetSignalSystemCount() != systems || GetSignalElementCount(nullptr) != elements) abort();
  ClearSignals();
  return 0;
}
