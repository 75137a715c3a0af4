// Writing the network-file section "INFO" of the info texts: every record in position order with
// all units of its text area (the viewer writes no network files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/info.h"
#include "model/grid.h"
#include "model/netfile.h"

int SaveInfoSection() {
  int e = StoreWriteSectionHead(NetTag4('I', 'N', 'F', 'O'), (uint32_t)InfoStore.count);
  for (const ElementHeader* h = InfoStore.head; h && !e; h = h->next) {
    const InfoElement* r = (const InfoElement*)h;
    e = WriteBlockPosition(h->x, h->y, h->level);
    if (!e) e = StreamWriteDword((uint32_t)r->capacity);
    if (!e) e = StreamWriteBytes(r->text, (uint32_t)r->capacity * 2);
  }
  return e;
}
#endif
