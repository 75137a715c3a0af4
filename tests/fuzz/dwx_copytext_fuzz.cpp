// Fuzz target of the Dwx copy-text reader ("DWX"): the input is split into lines (at LF) and read
// as the clipboard text after a "DWX_A" line. The reader must keep the store sound (names unique
// and in name order) and, unless the text was bad (4), advance past "DWX_E" and leave no temporary
// names behind.
#include <cstdint>
#include <cstdlib>
#include "core/misc.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitDwx();
    if (!InitLineTable()) abort();
    CreateLine(u"L1", 0, 0);
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"DWX_A", data, size);
  if (DwxCreateNamed(4, 4, 0, u"Here", 1, 0)) abort();
  int index = 0;
  int r = DwxReadCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 4) abort();
  if (r != 4 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  const DwxRecord* before = nullptr;
  for (ElementHeader* h = DwxStore.head; h; h = h->next, n++) {
    DwxRecord* e = (DwxRecord*)h;
    if (!GridPositionValid(h->x, h->y, h->level) || FindDwxAt(h->x, h->y, h->level) != e) abort();
    if (e->listLength && CheckLineRefList(e->list, e->listLength)) abort();
    if (before && CompareStrings(before->name, e->name, CMPS_IGNORE_CASE) >= 0) abort();
    if (r != 4 && e->name[0] == u'_' && e->name[2] == u'W') abort();
    before = e;
  }
  if (n != DwxCount()) abort();
  DwxDeleteAll();
  return 0;
}
