// Fuzz target of the buffer-stop copy-text reader ("PRELL"): the input is split into lines (at LF)
// and read as the clipboard text, starting at a "PRELL_A" line, into a store that already holds a
// buffer stop. The reader must keep the store sound and, unless the text was bad, advance past
// "PRELL_E".
#include <cstdint>
#include <cstdlib>
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/prell.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitPrell();
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"PRELL_A", data, size);
  if (CreatePrellRecord(4, 4, 0, 1, 1)) abort();
  int index = 0;
  int r = PrellReadCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 2) abort();
  if (r != 2 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  for (const ElementHeader* h = PrellStore.head; h; h = h->next, n++) {
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (StoreFind(&PrellStore, h->x, h->y, h->level) != h) abort();
  }
  if (n != PrellStore.count || n > PRELL_MAX_RECORDS) abort();
  PrellDeleteAll();
  return 0;
}
