// Writing the network-file section "PRLB" of the buffer stops (the viewer writes no network
// files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/prell.h"
#include "model/grid.h"
#include "model/netfile.h"

int PrellWriteSection() {
  int r = StoreWriteSectionHead(NetTag4('P', 'R', 'L', 'B'), (uint32_t)PrellStore.count);
  for (const ElementHeader* h = PrellStore.head; h && !r; h = h->next) {
    const PrellRecord* p = (const PrellRecord*)h;
    r = WriteBlockPosition(h->x, h->y, h->level);
    if (!r) r = StreamWriteDword(p->waitSeconds);
    if (!r) r = StreamWriteDword(p->state);
  }
  return r;
}
#endif
