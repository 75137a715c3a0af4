// Fuzz target of the vehicle-graphics editor's zoom-1 source file reader (.fz1). The first byte
// chooses the length of the graphic the file is read for and whether it has lit and dark ends;
// the rest is the whole file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "core/misc.h"
#include "core/stream.h"
#include "graphics/vehicle_editor.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "fuzz_scratch.h"

static std::string gFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (gFolder.empty()) {
    if (StreamInit()) abort();
    gFolder = FuzzScratchFolder("zoom1_source_fuzz");
    std::filesystem::create_directories(gFolder + "zoom1");
    std::u16string wdir(gFolder.begin(), gFolder.end());
    SetKindFolder(FILE_KIND_PROGRAM, wdir.c_str());
    SetKindFolder(FILE_KIND_NETWORK, wdir.c_str());
    CopyStringLimited(DocState.vehicleFiles[0], u"f.nfz", 8);
  }
  if (size < 1) return 0;
  int ends34 = data[0] & 1;
  int length = 8 + 8 * ((data[0] >> 1) & 7);
  FuzzWriteFile(gFolder + "zoom1/f-00-00.fz1", data + 1, size - 1);
  auto* s = (VehicleGraphicSet*)MemAlloc(sizeof(VehicleGraphicSet));
  if (!s) abort();
  FillMem(s, 0, sizeof *s);
  s->id = VG_USER;
  s->count = 1;
  s->entries[0].length = (int16_t)length;
  s->entries[0].flags = ends34 ? VG_ENDS34 : 0;
  InsertVehicleGraphicSet(s, 0);
  if (OpenEditorBuffer(VG_USER)) abort();
  Editor.length2 = 2, Editor.e1 = 1;  // marks left by a failed read
  int r = ReadZoom1SourceFile(VG_USER);
  if (StreamIsOpen()) abort();  // every path closes the file
  if (r == 0) {
    if (Editor.length2 != 2 * length || Editor.e1 < 4 || Editor.e1 > 28 || Editor.e2 < 8 ||
        Editor.e2 > 32 || Editor.e3 < 4 || Editor.e3 > 28 || Editor.ends34 != ends34)
      abort();
  } else if ((r != 3 && r != 4 && r != 8 && r != 9 && r != 10) || Editor.length2 != 2 ||
             Editor.e1 != 1) {
    abort();  // a failed read leaves the editor alone
  }
  CloseEditorBuffer();
  FreeVehicleGraphicLibrary();
  return 0;
}
