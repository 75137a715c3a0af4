// Writers of the empty forms of the sections, the section table's rows until each family
// registers its own (the viewer is built without them).
#ifndef QUIL_VIEWER
#include "model/netfile_sections.h"
#include "core/stream.h"
#include "model/netfile.h"

// Writes the tag and a zero count as two u32 values and returns the first stream error, so the
// second write is skipped once one fails. The reader takes both as u32 for files from 14389 and
// from each section's count version on.
static int WriteEmpty(uint32_t tag) {
  int r = StreamWriteDword(tag);
  if (!r) r = StreamWriteDword(0);
  return r;
}

int WriteEmptyTrainsSection() { return WriteEmpty(NetTag4('Z', 'U', 'G', 'D')); }
int WriteEmptySwitchSection() { return WriteEmpty(NetTag4('W', 'E', 'I', 'N')); }
int WriteEmptyRpSection() { return WriteEmpty(NetTag4('R', 'N', 'G', 'P')); }
int WriteEmptyDepotSection() { return WriteEmpty(NetTag4('D', 'E', 'P', 'O')); }
int WriteEmptyTpSection() { return WriteEmpty(NetTag4('T', 'K', 'T', 'P')); }
int WriteEmptyDwxSection() { return WriteEmpty(NetTag4('D', 'W', 'X', 'P')); }
int WriteEmptyHstSection() { return WriteEmpty(NetTag4('H', 'S', 'T', 'P')); }
int WriteEmptyLfstSection() { return WriteEmpty(NetTag4('L', 'F', 'S', 'T')); }
int WriteEmptyLineSection() { return WriteEmpty(NetTag4('L', 'I', 'N', 'D')); }
int WriteEmptyPrellSection() { return WriteEmpty(NetTag4('P', 'R', 'L', 'B')); }
int WriteEmptyInfoSection() { return WriteEmpty(NetTag4('I', 'N', 'F', 'O')); }

// The signals take two empty sections, SIGS and then SIGE, which is the form the reader expects
// from 14390.
int WriteEmptySignalSection() {
  int r = WriteEmpty(NetTag4('S', 'I', 'G', 'S'));
  if (!r) r = WriteEmpty(NetTag4('S', 'I', 'G', 'E'));
  return r;
}

// The tag stays a u16 even now; the reader checks it and the zero count, and from 14393 reads the
// closing zero dword.
int WriteEmptyGraphicsSection() {
  int r = StreamWriteWord(0x475A);
  if (!r) r = StreamWriteDword(0);  // no vehicle-graphic sets
  if (!r) r = StreamWriteDword(0);  // no background picture
  return r;
}

// Files from 14164 hold one more zero dword after the count, which the reader requires to be 0.
int WriteEmptyLogPointSection() {
  int r = WriteEmpty(NetTag4('L', 'O', 'G', 'P'));
  if (!r) r = StreamWriteDword(0);
  return r;
}
#endif
