// Writing the network-file section "SIGS"/"SIGE" of the signal systems and elements (the viewer
// saves no network files and is built without it).
#ifndef QUIL_VIEWER
#include "core/stream.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "signalling/signals.h"

// Writes up to SIGNAL_NAME_CHARS - 1 characters as 16-bit words and stops early at the name's own
// terminator. It then always adds a zero word, so the name ends in 0 on disk even when it fills
// the buffer. The first nonzero stream result stops the writing and is returned.
static int WriteName(const char16_t* name) {
  int r = 0;
  int i = 0;
  for (; i < SIGNAL_NAME_CHARS - 1 && name[i] && !r; i++) r = StreamWriteWord(name[i]);
  return r ? r : StreamWriteWord(0);
}

static int WriteWords(const uint32_t* w, uint32_t n) {
  int r = 0;
  for (uint32_t i = 0; i < n && !r; i++) r = StreamWriteDword(w[i]);
  return r;
}

// The hour byte is always written. When it equals SIGNAL_NO_DUE nothing follows, so a reader must
// check it before it expects minute, second, weekday and the pending dword.
static int WriteDue(const SignalDueTime& t, int32_t pending) {
  int r = StreamWriteByte(t.hour);
  if (r || t.hour == SIGNAL_NO_DUE) return r;
  if (!r) r = StreamWriteByte(t.minute);
  if (!r) r = StreamWriteByte(t.second);
  if (!r) r = StreamWriteByte(t.weekday);
  if (!r) r = StreamWriteDword((uint32_t)pending);
  return r;
}

static int WriteSystem(const SignalSystem* s) {
  int r = StreamWriteDword(s->id);
  if (!r) r = WriteName(s->name);
  // Bit 0 of the written flags is forced to match whether a pattern is attached, because the
  // pattern block below is written only in that case.
  uint32_t flags = s->pattern ? (s->flags | 1u) : (s->flags & ~1u);
  if (!r) r = StreamWriteDword(flags);
  if (!r) r = StreamWriteDword((uint32_t)s->count);
  if (!r) r = StreamWriteDword((uint32_t)s->maximum);
  if (!r) r = StreamWriteDword((uint32_t)s->threshold);
  if (!r && s->pattern) {
    const SignalTimePattern* p = s->pattern;
    r = StreamWriteDword(p->kind);
    if (!r) r = StreamWriteDword(p->length);
    if (!r) r = StreamWriteDword(p->duration);
    if (!r) r = StreamWriteBytes(p->bytes, p->length);
  }
  // A system without text writes length 0 and no characters.
  uint32_t m = s->text ? (uint32_t)s->textLength : 0;
  if (!r) r = StreamWriteDword(m);
  for (uint32_t i = 0; i < m && !r; i++) r = StreamWriteWord(s->text[i]);
  return r;
}

static int WriteElement(const SignalElement* e) {
  uint32_t flags = e->flags;
  // The list flags are dropped when the array is absent, because the lines and slots blocks below
  // are written only when these flags are set.
  if (!e->lines) flags &= ~(SIGEL_LINES | SIGEL_LINES_NEG);
  if (!e->slots) flags &= ~(SIGEL_SLOTS | SIGEL_SLOTS_NEG);
  int r = StreamWriteDword(flags);
  if (!r) r = WriteBlockPosition(e->x, e->y, e->level);
  if (!r) r = StreamWriteDword(e->id);
  if (!r) r = WriteName(e->name);
  if (!r) r = StreamWriteDword(e->form);
  if (!r) r = StreamWriteDword((uint32_t)e->tokenCount);
  if (!r) r = WriteWords(e->tokens, (uint32_t)e->tokenCount);
  if (!r) r = StreamWriteDword(e->linkedId);
  if (!r) r = StreamWriteDword((uint32_t)e->trainValue);
  if (!r && (flags & SIGEL_STORED_VALUE)) r = StreamWriteDword(e->storedValue);
  if (!r) r = StreamWriteDword((uint32_t)e->entryCount);
  if (!r) r = WriteWords((const uint32_t*)e->entry, (uint32_t)e->entryCount);
  if (!r) r = StreamWriteDword((uint32_t)e->exitCount);
  if (!r) r = WriteWords((const uint32_t*)e->exit, (uint32_t)e->exitCount);
  if (!r && (flags & SIGEL_DELAYED)) {
    r = StreamWriteDword((uint32_t)e->entryDelay);
    if (!r) r = StreamWriteDword((uint32_t)e->exitDelay);
    if (!r) r = WriteDue(e->entryDue, e->entryPending);
    if (!r) r = WriteDue(e->exitDue, e->exitPending);
  }
  if (!r && (flags & (SIGEL_LINES | SIGEL_LINES_NEG))) {
    r = StreamWriteDword(e->lineWords);
    if (!r) r = WriteWords(e->lines, e->lineWords);
  }
  if (!r && (flags & (SIGEL_SLOTS | SIGEL_SLOTS_NEG))) {
    r = StreamWriteDword(e->slotWords);
    if (!r) r = WriteWords(e->slots, e->slotWords);
  }
  return r;
}

// Each section is a tag, a record count and the records in list order. The counts come from the
// store's counters, so they must equal the list lengths for a reader to stay in step.
int SaveSignals() {
  int r = StreamWriteDword(NetTag4('S', 'I', 'G', 'S'));
  if (!r) r = StreamWriteDword((uint32_t)Signals.systemCount);
  for (const SignalSystem* s = Signals.systems; s && !r; s = s->next) r = WriteSystem(s);
  if (!r) r = StreamWriteDword(NetTag4('S', 'I', 'G', 'E'));
  if (!r) r = StreamWriteDword((uint32_t)Signals.elementCount);
  for (const SignalElement* e = Signals.elements; e && !r; e = e->next) r = WriteElement(e);
  return r;
}
#endif
