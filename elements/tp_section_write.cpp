// Writing the network-file section "TKTP" (the viewer writes no network files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/tp.h"
#include "model/grid.h"
#include "model/netfile.h"

// Writes the mask as a word and the state as a dword, with the block position first when
// withPosition is set; the first write that fails stops the rest, and its code is returned.
static int WriteCell(const TpCell& c, int withPosition) {
  int r = withPosition ? WriteBlockPosition(c.x, c.y, c.level) : 0;
  if (!r) r = StreamWriteWord((uint16_t)c.mask);
  if (!r) r = StreamWriteDword(c.state);
  return r;
}

// The held train is written as its number (0 for none), with the cell's order.
static int WriteHold(const TpCell& c) {
  // A cell whose order is 0 or below writes 0 whatever heldNumber holds; the order goes out as its
  // low byte, so an order of -1 is written as 255.
  int r = StreamWriteDword(c.order > 0 ? (uint32_t)c.heldNumber : 0);
  return r ? r : StreamWriteWord((uint16_t)(uint8_t)c.order);
}

// Writes one element in the field order ReadTpFields takes for the newest versions: flags as a
// dword, the state, a dword list count, a zero-ended name, then the hold, the counts, the times,
// the queue, the parts, the line list and the schedule.
static int WriteTpRecord(const TpElement* e) {
  int r = WriteBlockPosition(e->main.x, e->main.y, e->main.level);
  if (!r) r = StreamWriteDword(e->flags);
  if (!r) r = StreamWriteWord((uint16_t)e->main.mask);
  if (!r) r = StreamWriteDword(e->main.state);
  if (!r) r = StreamWriteDword((uint32_t)e->listLength);
  // The name has no length field: one UTF-16 unit a word, ended by the 0 written next.
  for (int i = 0; e->name[i] && !r; i++) r = StreamWriteWord((uint16_t)e->name[i]);
  if (!r) r = StreamWriteWord(0);
  // The value is present only with TP_WITH_VALUE set, the same test the reader makes.
  if (!r && (e->flags & TP_WITH_VALUE)) r = StreamWriteDword(e->value);
  if (!r) r = StreamWriteDword(e->scheduleLength);
  if (!r) r = WriteHold(e->main);
  if (!r) r = StreamWriteWord(e->partCount);
  if (!r) r = StreamWriteWord(e->queueCount);
  // The time count is always TP_TIMES, so every slot is written, including those that are 0.
  if (!r) r = StreamWriteWord(TP_TIMES);
  for (int i = 0; i < TP_TIMES && !r; i++) r = StreamWriteDword(e->times[i]);
  if (!r) r = StreamWriteWord(e->capacity);
  for (int i = 0; i < e->queueCount && !r; i++) r = StreamWriteDword((uint32_t)e->queue[i]);
  for (int p = 0; p < e->partCount && !r; p++) {
    r = WriteCell(e->parts[p], 1);
    if (!r) r = WriteHold(e->parts[p]);
  }
  for (int i = 0; i < e->listLength && !r; i++) r = StreamWriteDword(e->list[i]);
  // A schedule length of 0 writes no bytes, and the reader then builds no schedule.
  if (!r && e->scheduleLength) r = StreamWriteBytes(e->schedule, e->scheduleLength);
  return r;
}

int SaveTpSection() {
  int r = StoreWriteSectionHead(NetTag4('T', 'K', 'T', 'P'), (uint32_t)GetTpCount());
  // Elements go out in list order from TpHead, and the count in the head comes from GetTpCount, so
  // that count must equal the length of the list.
  for (const TpElement* e = TpHead; e && !r; e = e->next) r = WriteTpRecord(e);
  return r;
}
#endif
