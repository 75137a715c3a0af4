// Lists the network-file section table as start-up leaves it: one line per row with its name, its
// kind, whether it has a reader, and the address of its writer, after a line with the address of
// a known function, so that the link check can name each writer from the program's symbols.
#include <cstdint>
#include <cstdio>
#include "app/layer_hooks.h"
#include "graphics/graphics_section.h"
#include "model/netfile_sections.h"

int main() {
  SetLayerHooks();            // the start-up row that registers every family's section
  RegisterGraphicsSection();  // and the glyph row's: the vehicle-graphic sets and background
  std::printf("ref %llx\n", (unsigned long long)(uintptr_t)&SetLayerHooks);
  for (const NetSectionRow& row : NetSectionTable)
    std::printf("row %s|%d|%d|%llx\n", row.name ? row.name : "", row.kind, row.read ? 1 : 0,
                (unsigned long long)(uintptr_t)row.write);
  return 0;
}
