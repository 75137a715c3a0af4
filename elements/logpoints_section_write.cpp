// Writing the network-file section "LOGP" (the viewer writes no network files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "model/grid.h"
#include "model/netfile.h"

// Writes the head with the store's record count, then a dword 0 that LoadLogPointSection requires,
// then for each point its position, direction mask and flags as dwords, the layout that reader
// takes from version 14389 on.
int SaveLogPointSection() {
  int r = StoreWriteSectionHead(NetTag4('L', 'O', 'G', 'P'), (uint32_t)LogPointStore.count);
  if (!r) r = StreamWriteDword(0);
  for (const ElementHeader* h = LogPointStore.head; h && !r; h = h->next) {
    const LogPoint* p = (const LogPoint*)h;
    r = WriteBlockPosition(h->x, h->y, h->level);
    if (!r) r = StreamWriteDword(p->directionMask);
    if (!r) r = StreamWriteDword(p->flags);
    // Each name unit goes out as one 16-bit word, and the 0 word after it is what ends the name
    // for ReadPointName.
    for (int i = 0; !r && p->name[i]; i++) r = StreamWriteWord((uint16_t)p->name[i]);
    if (!r) r = StreamWriteWord(0);
  }
  return r;
}
#endif
