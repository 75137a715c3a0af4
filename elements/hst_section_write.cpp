// Writing the network-file section "HSTP" of the stops (the viewer writes no network files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "model/grid.h"
#include "model/netfile.h"

// Writes one stop record, each step only while the previous one returned 0, so the first stream
// error is returned and nothing is written after it; the time, the line list and the weighted
// pairs appear only when their flag is set, so a reader must test the same flags in the same
// order.
static int WriteHstRecord(const HstElement* e) {
  int r = WriteBlockPosition(e->h.x, e->h.y, e->h.level);
  if (!r) r = StreamWriteDword(e->categories);
  if (!r) r = StreamWriteDword(e->flags);
  if (!r) r = StreamWriteWord(e->directionMask);
  if (!r && (e->flags & HST_HAS_TIME)) r = StreamWriteDword(e->time);
  if (!r && (e->flags & (HST_ONLY_LINES | HST_EXCEPT_LINES))) {
    r = StreamWriteDword((uint32_t)e->lineCount);
    for (int i = 0; i < e->lineCount && !r; i++) r = StreamWriteDword(e->lines[i]);
  }
  if (!r && (e->flags & HST_WEIGHTED)) {
    // weightedCount counts pairs: 2 * weightedCount words follow it, e.g. 3 pairs write 6 words.
    r = StreamWriteDword((uint32_t)e->weightedCount);
    for (int i = 0; i < 2 * e->weightedCount && !r; i++)
      r = StreamWriteWord((uint16_t)e->weighted[i]);
  }
  if (!r) r = StreamWriteDword(e->state);
  return r;
}

int SaveHstSection() {
  int r = StoreWriteSectionHead(NetTag4('H', 'S', 'T', 'P'), (uint32_t)HstStore.count);
  for (const ElementHeader* h = HstStore.head; h && !r; h = h->next)
    r = WriteHstRecord((const HstElement*)h);
  return r;
}
#endif
