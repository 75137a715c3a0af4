// Fuzz target of the TP copy-text reader ("TP"): the input is split into lines (at LF) and read as
// the clipboard text after a "TP_A" line. The reader must keep the store sound and, unless the
// text was bad (4), advance past "TP_E" and leave no temporary names behind.
#include <cstdint>
#include <cstdlib>
#include "core/timepattern.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/lines.h"
#include "elements/tp.h"
#include "model/grid.h"
#include "fuzz_copytext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitTpStore();
    if (!InitLineTable()) abort();
    CreateLine(u"L1", 0, 0);
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  SetFuzzCopyLines(u"TP_A", data, size);
  const uint32_t times[TP_TIMES] = {};
  if (SetTpAt(4, 4, 0, u"Here", 0, 1, 0, 0, 0, times, 0)) abort();
  int index = 0;
  int r = ReadTpCopyText(&index, 3, 4, 0);
  if (r < 0 || r > 4) abort();
  if (r != 4 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  for (const TpElement* e = TpHead; e; e = e->next, n++) {
    if (e->partCount > TP_MAX_PARTS || e->queueCount > e->capacity) abort();
    if (e->listLength && CheckLineRefList(e->list, e->listLength)) abort();
    if (CheckTimePattern(e->schedule, e->scheduleLength)) abort();
    if (r != 4 && e->name[0] == u'_' && e->name[2] == u'W') abort();  // a temporary name left
    for (int i = 0; i <= e->partCount; i++) {
      const TpCell& c = i ? e->parts[i - 1] : e->main;
      if (!GridPositionValid(c.x, c.y, c.level) || FindTpAt(c.x, c.y, c.level) != e) abort();
    }
  }
  if (n != GetTpCount()) abort();
  FreeTpList();
  return 0;
}
