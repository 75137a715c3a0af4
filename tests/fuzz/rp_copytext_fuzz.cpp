// Fuzz target of the route-point copy-text reader ("RP"): the input is split into lines (at LF)
// and read as the clipboard text after an "RP_A" line. The reader must keep the store sound and,
// unless the text was bad (4), advance past "RP_E".
#include <cstdint>
#include <cstdlib>
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitRp();
    if (!InitLineTable()) abort();
    CreateLine(u"L1", 0, 0);
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"RP_A", data, size);
  if (RpReplaceAt(4, 4, 0, 31, 1, 0)) abort();
  int index = 0;
  int r = RpReadCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 4) abort();
  if (r != 4 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  for (ElementHeader* h = RpStore.head; h; h = h->next, n++) {
    RpRecord* e = (RpRecord*)h;
    if (!GridPositionValid(h->x, h->y, h->level) || FindRpAt(h->x, h->y, h->level) != e) abort();
    if (e->length[0] && CheckLineRefList(e->words, (int)e->length[0])) abort();
    if (e->length[1] && CheckLineRefList(e->words + e->length[0], (int)e->length[1])) abort();
  }
  if (n != RpCount()) abort();
  RpDeleteAll();
  return 0;
}
