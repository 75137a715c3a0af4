// Fuzz target of the log-point copy-text reader ("LOG"): the input is split into lines (at LF)
// and read as the clipboard text, starting at a "LOG_A" line, into a store that already holds a
// point. The reader must keep the store sound and, unless the text was bad, advance past "LOG_E".
#include <cstdint>
#include <cstdlib>
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/logpoints.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitLogPoints();
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"LOG_A", data, size);
  if (CreateLogPoint(4, 4, 0, 1, u"here", 255)) abort();
  int index = 0;
  int r = ReadLogPointCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 2) abort();
  if (r != 2 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  for (const ElementHeader* h = LogPointStore.head; h; h = h->next, n++) {
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
    if (FindLogPointAt(h->x, h->y, h->level) != (const LogPoint*)h) abort();
    const LogPoint* p = (const LogPoint*)h;
    if (p->name[0] == u' ' || p->name[LOGPOINT_NAME_CHARS] != 0) abort();
  }
  if (n != LogPointStore.count) abort();
  FreeLogPoints();
  return 0;
}
