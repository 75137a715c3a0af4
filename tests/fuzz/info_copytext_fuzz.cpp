// Fuzz target of the info-text copy-text reader ("INFO"): the input is split into lines (at LF)
// and read as the clipboard text, starting at an "INFO_A" line, into a store that already holds a
// text. The reader must keep the store sound (positions on the grid, capacities 2..65535, the
// position order) and, unless the text was bad, advance past "INFO_E".
#include <cstdint>
#include <cstdlib>
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/info.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitInfoTexts();
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"INFO_A", data, size);
  if (SetInfoAt(4, 4, 0, 3) || SetInfoText(4, 4, 0, u"ab")) abort();
  int index = 0;
  int r = ReadInfoCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 2) abort();
  if (r != 2 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  const ElementHeader* last = nullptr;
  for (const ElementHeader* h = InfoStore.head; h; last = h, h = h->next, n++) {
    const InfoElement* e = (const InfoElement*)h;
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (FindInfoAt(h->x, h->y, h->level) != e) abort();
    if (e->capacity < INFO_CAPACITY_MIN || e->capacity > INFO_CAPACITY_MAX) abort();
    if (last && CompareInfoOrder(last->x, last->y, last->level, h->x, h->y, h->level) >= 0) abort();
  }
  if (n != InfoStore.count) abort();
  FreeInfoList();
  return 0;
}
