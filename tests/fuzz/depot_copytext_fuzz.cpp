// Fuzz target of the depot copy-text reader ("DEP"): the input is split into lines (at LF) and
// read as the clipboard text, starting at a "DEP_A" line, into a store that already holds a depot.
// The reader must keep the store sound and, unless the text was bad, advance past "DEP_E".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/misc.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitDepots();
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"DEP_A", data, size);
  DepotRecord d = {};
  d.id = 1;
  CopyString(d.name, u"Nord");
  CopyString(d.shortName, u"N");
  DepotSlot s = {1, 1, 0, 1, 0, 0, 0, 0};
  if (AddDepotSlot(&d, &s)) abort();
  int index = 0;
  int r = PasteDepotsFromClipboard(&index, 3, 4, 0);
  if (r < 0 || r > 4 || (r & 4 && r != 4)) abort();
  if (r != 4 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  for (const DepotRecord* p = DepotList; p; p = p->next) {
    if (p->id < 1 || p->id > DEPOT_MAX_ID || p->slotCount < 1 || p->slotCount > DEPOT_MAX_SLOTS)
      abort();
    for (int i = 0; i < p->slotCount; i++) {
      if (p->slots[i].number < 1 || p->slots[i].number > DEPOT_MAX_SLOTS) abort();
      if (i && p->slots[i].number <= p->slots[i - 1].number) abort();
      if (!GridPositionValid(p->slots[i].x, p->slots[i].y, p->slots[i].level)) abort();
    }
  }
  FreeDepots();
  return 0;
}
