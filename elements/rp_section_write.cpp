// Writing the network-file section "RNGP" (the viewer writes no network files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/rp.h"
#include "model/grid.h"
#include "model/netfile.h"

// Writes the fields in a fixed order and stops at the first nonzero stream result, which it
// returns. The words of the four lists follow back to back, so lengths 2, 0, 3, 1 give 6 dwords.
static int WriteRpRecord(const RpRecord* e) {
  int r = WriteBlockPosition(e->h.x, e->h.y, e->h.level);
  if (!r) r = StreamWriteByte((uint8_t)e->type);
  if (!r) r = StreamWriteWord((uint16_t)e->directionMask);
  if (!r) r = StreamWriteDword(e->state);
  for (int i = 0; i < RP_LISTS && !r; i++) r = StreamWriteDword(e->length[i]);
  if (!r) r = StreamWriteDword(e->flags);
  if (!r) r = StreamWriteDword(e->actionWord);
  for (int i = 0; i < 4 && !r; i++) r = StreamWriteDword((uint32_t)e->values[i]);
  uint32_t total = e->length[0] + e->length[1] + e->length[2] + e->length[3];
  for (uint32_t i = 0; i < total && !r; i++) r = StreamWriteDword(e->words[i]);
  return r;
}

// The section head carries the record count. Records follow in the store's list order until a
// write fails.
int RpWriteSection() {
  int r = StoreWriteSectionHead(NetTag4('R', 'N', 'G', 'P'), (uint32_t)RpStore.count);
  for (const ElementHeader* h = RpStore.head; h && !r; h = h->next)
    r = WriteRpRecord((const RpRecord*)h);
  return r;
}
#endif
