// Fuzz target of the signal copy-text readers ("SIGANL", "SIGELEM"): the first byte picks the
// reader (even: systems, odd: elements at an offset), the rest is split into lines (at LF) and read
// as the clipboard text after its marker line, into a store that already holds a system, a main
// signal and its distant signal. The readers must keep the store sound (names unique, every link
// and reference to a live record) and, unless the text was bad, advance past the end marker.
#include <cstdint>
#include <cstdlib>
#include "elements/element_store.h"
#include "model/grid.h"
#include "signalling/signal_copytext.h"
#include "signalling/signals.h"
#include "fuzz_copytext.h"

static void CheckStore() {
  int systems = 0, elements = 0;
  for (const SignalSystem* s = Signals.systems; s; s = s->next, systems++)
    if (FindSignalSystem(s->id) != s || FindSignalElementByNameExact(s->name)) abort();
  for (const SignalElement* e = Signals.elements; e; e = e->next, elements++) {
    if (!GridPositionValid(e->x, e->y, e->level)) abort();
    if (FindSignalElementById(e->id) != e) abort();
    if (e->linked && FindSignalElementById(e->linked->id) != e->linked) abort();
    for (int i = 0; i < e->tokenCount; i++)
      if (e->tokenRefs[i] && FindSignalSystem(e->tokenRefs[i]->id) != e->tokenRefs[i]) abort();
    if (e->tokenCount < 0 || e->tokenCount > SIGNAL_TOKENS_MAX) abort();
    if (e->entryCount < 0 || e->entryCount > SIGNAL_ACTIONS_MAX) abort();
    if (e->exitCount < 0 || e->exitCount > SIGNAL_ACTIONS_MAX) abort();
  }
  if (systems != GetSignalSystemCount() || elements != GetSignalElementCount(nullptr)) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitSignals();
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  if (size < 1) return 0;
  const int elements = data[0] & 1;
  ClearSignals();
  uint32_t block = CreateSignalSystem(0);
  if (!block || SetSignalSystem(block, u"Block1", 0, nullptr, 0, nullptr, 0, 0, 0, 2, 1, 0))
    abort();
  SignalElement *m = nullptr, *d = nullptr;
  SetCell(4, 4, 0, 440);
  SetCell(6, 4, 0, 424);
  if (CreateSignalElement(4, 4, 0, 0, 440, &m) || CreateSignalElement(6, 4, 0, 0, 424, &d)) abort();
  SignalElementFields f = {};
  f.name = u"M1";
  f.kind = m->kind;
  f.tokens = &block;
  f.tokenCount = 1;
  if (SetSignalElement(4, 4, 0, f)) abort();
  f = {};
  f.name = u"V1";
  f.kind = d->kind;
  f.linkedId = m->id;
  if (SetSignalElement(6, 4, 0, f)) abort();
  // Cells of signal symbols for the pasted elements.
  for (int x = 0; x < 16; x++) SetCell(x, 8, 0, 440 + (uint32_t)x);
  SetFuzzCopyLines(elements ? u"SIGELEM_A" : u"SIGANL_A", data + 1, size - 1);
  int index = 0;
  int r = elements ? ReadSignalElementsText(&index, 0, 4, 0) : ReadSignalSystemsText(&index);
  if (r < 0 || r > 31) abort();
  if (r != 2 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  CheckStore();
  return 0;
}
