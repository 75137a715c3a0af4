// Fuzz target of the LFST copy-text reader ("LFST"): the input is split into lines (at LF)
// and read as the clipboard text, starting at a "LFST_A" line, into a store that already holds a
// slow section. The reader must keep the store sound and, unless the text was bad, advance past
// "LFST_E".
#include <cstdint>
#include <cstdlib>
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitLfst();
    if (!InitLineTable()) abort();
    CreateLine(u"L1", 0, 0);
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"LFST_A", data, size);
  if (CreateLfstRecord(4, 4, 0, nullptr, nullptr, nullptr, 0, 1, 0, nullptr, 0)) abort();
  int index = 0;
  int r = ReadLfstCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 2) abort();
  if (r != 2 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  for (const ElementHeader* h = LfstStore.head; h; h = h->next, n++) {
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (StoreFind(&LfstStore, h->x, h->y, h->level) != h) abort();
    const LfstElement* e = (const LfstElement*)h;
    if (e->listLength < 0 || e->listLength > LFST_MAX_LIST_WORDS) abort();
    if (e->listLength && CheckLineRefList(e->list, e->listLength)) abort();
  }
  if (n != LfstStore.count || n > LFST_MAX_RECORDS) abort();
  FreeLfstList();
  return 0;
}
