// Fuzz target of the stop copy-text reader ("HST"): the input is split into lines (at LF)
// and read as the clipboard text, starting at a "HST_A" line, into a store that already holds a
// stop. The reader must keep the store sound and, unless the text was bad, advance past
// "HST_E".
#include <cstdint>
#include <cstdlib>
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/hst.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitHstElements();
    if (!InitLineTable()) abort();
    CreateLine(u"L1", 0, 0);
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"HST_A", data, size);
  if (CreateHstRecord(4, 4, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0)) abort();
  int index = 0;
  int r = ReadHstCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 2) abort();
  if (r != 2 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  for (const ElementHeader* h = HstStore.head; h; h = h->next, n++) {
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (StoreFind(&HstStore, h->x, h->y, h->level) != h) abort();
    const HstElement* e = (const HstElement*)h;
    if (e->lineCount < 0 || e->lineCount > HST_MAX_LINE_WORDS) abort();
    if (e->lineCount && CheckLineRefList(e->lines, e->lineCount)) abort();
    if (e->weightedCount < 0 || e->weightedCount > HST_MAX_WEIGHTED) abort();
  }
  if (n != HstStore.count || n > HST_MAX_RECORDS) abort();
  FreeHstList();
  return 0;
}
