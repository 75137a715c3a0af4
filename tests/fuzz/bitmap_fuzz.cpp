// Fuzz target of the background-picture reader: any bytes as a bitmap file, read in the colour
// mode the first byte chooses; a picture that reads has every pixel inside its buffer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "core/stream.h"
#include "graphics/background.h"
#include "views/view_services.h"
#include "fuzz_scratch.h"

static std::string gFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (gFolder.empty()) {
    if (StreamInit()) abort();
    gFolder = FuzzScratchFolder("bitmap_fuzz");
    std::u16string wdir(gFolder.begin(), gFolder.end());
    SetKindFolder(FILE_KIND_NETWORK, wdir.c_str());
  }
  if (size < 1) return 0;
  SetBackgroundColourMode(1 + data[0] % 4);
  FuzzWriteFile(gFolder + "f.bmp", data + 1, size - 1);
  if (StreamOpenRead(u"f.bmp", 0, FILE_KIND_NETWORK)) return 0;
  int r = ReadBackgroundBitmap();
  if (StreamIsOpen()) StreamCloseRead();
  if (r == 0) {
    if (!Background.pixels || Background.width < 1 || Background.height < 1) abort();
    volatile uint32_t sum = 0;
    uint64_t count = (uint64_t)Background.width * (uint64_t)Background.height;
    for (uint64_t i = 0; i < count && i < (1u << 20); i++)
      sum = sum + GetBackgroundImagePixel((uint32_t)i);
    sum = sum + GetBackgroundImagePixel((uint32_t)(count - 1));
  } else if (Background.pixels) {
    abort();  // a failed read keeps no picture
  }
  FreeBackgroundPicture();
  return 0;
}
