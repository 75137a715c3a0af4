// Writing the network-file section "DWXP" (the viewer writes no network files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "model/netfile.h"

// Writes fields in the order ReadDwxRecord reads for versions 14389 on: position, direction word,
// state, list length, the name as UTF-16 units closed by 0, then the list entries. The first error
// stops the rest.
static int WriteDwxRecord(const DwxRecord* e) {
  int r = WriteBlockPosition(e->h.x, e->h.y, e->h.level);
  if (!r) r = StreamWriteWord((uint16_t)e->directionMask);
  if (!r) r = StreamWriteDword(e->state);
  if (!r) r = StreamWriteDword((uint32_t)e->listLength);
  for (int i = 0; e->name[i] && !r; i++) r = StreamWriteWord((uint16_t)e->name[i]);
  if (!r) r = StreamWriteWord(0);
  for (int i = 0; i < e->listLength && !r; i++) r = StreamWriteDword(e->list[i]);
  return r;
}

// The records follow a head holding the count, in list order, which is name order.
int DwxWriteSection() {
  int r = StoreWriteSectionHead(NetTag4('D', 'W', 'X', 'P'), (uint32_t)DwxStore.count);
  for (const ElementHeader* h = DwxStore.head; h && !r; h = h->next)
    r = WriteDwxRecord((const DwxRecord*)h);
  return r;
}
#endif
