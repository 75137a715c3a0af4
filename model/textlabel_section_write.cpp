// Writing the text labels' section of the network file (the viewer saves no network files).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/textlabel.h"

int WriteTextsSection() {
  int r = StreamWriteDword(NetTag4('Z', 'K', 'T', 'N'));
  if (!r) r = StreamWriteDword((uint32_t)GetTextRunCount());
  for (const TextRun* t = GetFirstTextRun(); t && !r; t = t->next) {
    if ((r = WriteBlockPosition(t->x, t->y, t->level)) ||
        (r = StreamWriteDword((uint32_t)t->length)) || (r = StreamWriteDword(0)) ||
        (r = StreamWriteDword(t->background)) || (r = StreamWriteDword(t->foreground)))
      return r;
    for (int i = 0; i < t->length && !r; i++) r = StreamWriteWord((uint16_t)t->chars[i]);
  }
  return r;
}
#endif
