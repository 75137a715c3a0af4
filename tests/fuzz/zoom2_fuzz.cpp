// Fuzz target of the zoom-2 vehicle-graphic readers: a single file of a user graphic (.fzz, the
// record after its leading text) and the program's combined file "quil.fz2" (the whole file). The
// first byte chooses the form and the length and E3/E4 flag of the graphic the data is read for.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/misc.h"
#include "core/stream.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "fuzz_scratch.h"

static std::string gFolder;

static VehicleGraphicSet* Set(uint32_t id, int length, int ends34) {
  auto* s = (VehicleGraphicSet*)MemAlloc(sizeof(VehicleGraphicSet));
  if (!s) abort();
  FillMem(s, 0, sizeof *s);
  s->id = id;
  s->count = 1;
  s->entries[0].length = (int16_t)length;
  s->entries[0].flags = ends34 ? VG_ENDS34 : 0;
  InsertVehicleGraphicSet(s, 0);
  return s;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (gFolder.empty()) {
    if (StreamInit()) abort();
    gFolder = FuzzScratchFolder("zoom2_fuzz");
    std::u16string wdir(gFolder.begin(), gFolder.end());
    SetKindFolder(FILE_KIND_PROGRAM, wdir.c_str());  // no "zoom2" folder: "quil.fz2" is read
    SetKindFolder(FILE_KIND_NETWORK, wdir.c_str());
    CopyStringLimited(DocState.vehicleFiles[0], u"f.nfz", 8);
  }
  if (size < 1) return 0;
  int combined = data[0] & 1, ends34 = (data[0] >> 1) & 1;
  int length = 8 + 8 * ((data[0] >> 2) & 7);
  std::vector<uint8_t> file;
  if (!combined) file = {'z', 26};
  file.insert(file.end(), data + 1, data + size);
  FuzzWriteFile(gFolder + (combined ? "quil.fz2" : "f-00-00.fzz"), file.data(), file.size());
  uint32_t code = combined ? 40321u << 4 : VG_USER;
  Set(code, length, ends34);
  int r = LoadZoom2GraphicFor(code);
  if (StreamIsOpen()) abort();  // every path closes the file
  const VehicleGraphicEntry* e = FindVehicleGraphic(code);
  if (!e) abort();
  if (r == 0) {
    if (!e->zoom2 || !e->zoom2Name || e->z2e1 < 4 || e->z2e1 > 28) abort();
    if ((e->flags & VG_FROM_FZ2) != (combined ? VG_FROM_FZ2 : 0)) abort();
    volatile uint32_t sum = 0;
    uint32_t words = Zoom2BlockWords(e->length, e->z2e1, e->z2e2, e->z2e3, e->zoom2Areas[6] != 0);
    for (uint32_t k = 0; k + (Z2_NAME_UNITS + 1) / 2 < words; k++) sum = sum + e->zoom2[k];
    if (StringLength(GetZoom2GraphicName(code)) > Z2_NAME_UNITS - 1) abort();
  } else if (e->zoom2 || GetZoom2GraphicName(code)) {
    abort();  // a failed read attaches nothing
  }
  FreeVehicleGraphicLibrary();
  return 0;
}
