// Writing the network-file section "LFST" (the viewer writes no network files).
#ifndef QUIL_VIEWER
#include <initializer_list>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/lfst.h"
#include "model/grid.h"
#include "model/netfile.h"

// Always writes the newest layout (position, thirty limits, 32-bit flags, a 16-bit mask and the
// state), plus the length and words of the list when a list flag is set. The first error stops the
// record.
static int WriteLfstRecord(const LfstElement* e) {
  int r = WriteBlockPosition(e->h.x, e->h.y, e->h.level);
  for (const int32_t* limits : {e->limitsA, e->limitsB, e->limitsC})
    for (int i = 0; i < LFST_TYPES && !r; i++) r = StreamWriteDword((uint32_t)limits[i]);
  if (!r) r = StreamWriteDword(e->flags);
  if (!r) r = StreamWriteWord((uint16_t)e->directionMask);
  if (!r) r = StreamWriteDword(e->state);
  if (!r && (e->flags & (LFST_UNMATCHED | LFST_MATCHED))) {
    r = StreamWriteDword((uint32_t)e->listLength);
    for (int i = 0; i < e->listLength && !r; i++) r = StreamWriteDword(e->list[i]);
  }
  return r;
}

// The section head carries the store count; the records follow in store order, which
// LoadLfstSection keeps when reading back.
int SaveLfstSection() {
  int r = StoreWriteSectionHead(NetTag4('L', 'F', 'S', 'T'), (uint32_t)LfstStore.count);
  for (const ElementHeader* h = LfstStore.head; h && !r; h = h->next)
    r = WriteLfstRecord((const LfstElement*)h);
  return r;
}
#endif
