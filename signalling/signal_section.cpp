// Reading the network-file section "SIGS"/"SIGE" of the signal systems and elements in every file
// version: the current form with its later fields, and the old form (below 14390) whose elements
// stand inside their systems and whose cells carry the old signal symbols.
#include <cstdio>
#include <cstring>
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "core/timepattern.h"
#include "elements/depots.h"
#include "elements/lines.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

// ---- old symbols -------------------------------------------------------------------------------------
static uint32_t WithNumber(uint32_t code, uint32_t n) { return (code & ~0x1FFu) | n; }
// The mark bit is cleared first, so a marked cell falls in the same group as the unmarked cell.
static int InGroup(uint32_t code, uint32_t from, uint32_t to) {
  uint32_t c = code & ~(uint32_t)CELL_MARK_BIT;
  return c >= from && c <= to;
}

// The low 9 bits are the symbol number; each range moves it by a fixed step, keeps the higher bits
// and sets a form. For example, 300 becomes 396 with form 3; 350 becomes 446 with form 12 in the
// wide group, or 462 with form 0 outside it. Numbers outside every range, such as 308, come back
// unchanged with form 0.
uint32_t ConvertOldSignalSymbol(uint32_t code, uint32_t* form) {
  uint32_t n = code & 0x1FF;
  *form = 0;
  int wide = InGroup(code, 4096, 6143);
  if (n >= 288 && n <= 295) return WithNumber(code, n + 104);
  if (n >= 296 && n <= 303) {
    *form = 3;
    return WithNumber(code, n + 96);
  }
  if (n >= 304 && n <= 307) {
    // This is indexed by number minus 304, so 304 becomes 394, 305 becomes 392, 306 becomes 396
    // and 307 becomes 398.
    static const uint32_t kContacts[4] = {394, 392, 396, 398};
    *form = 6;
    return WithNumber(code, kContacts[n - 304]);
  }
  if (n >= 312 && n <= 327) {
    *form = 42;
    return WithNumber(code, n + 128);
  }
  if (n >= 328 && n <= 343) {
    *form = InGroup(code, 7168, 8191) ? 6 : 0;
    return WithNumber(code, n + 112);
  }
  if (n >= 344 && n <= 359) {
    *form = wide ? 12 : 0;
    return WithNumber(code, wide ? n + 96 : n + 112);
  }
  if (n >= 360 && n <= 375) {
    *form = 6;
    return WithNumber(code, n + 80);
  }
  if (n >= 376 && n <= 391) {
    *form = 9;
    return WithNumber(code, n + 64);
  }
  if (n >= 392 && n <= 407) {
    *form = wide ? 15 : 4;
    return WithNumber(code, wide ? n + 48 : n + 64);
  }
  if (n >= 408 && n <= 423) {
    *form = wide ? 18 : 2;
    return WithNumber(code, wide ? n + 32 : n + 48);
  }
  if (n >= 424 && n <= 439) {
    *form = wide ? 21 : 6;
    return WithNumber(code, wide ? n + 16 : n + 32);
  }
  return code;
}

// Unlike the signal conversion, *form is not reset: the second range adds 3 to the value the
// caller passed in.
uint32_t ConvertOldContactSymbol(uint32_t code, uint32_t* form) {
  uint32_t n = code & 0x1FF;
  if (n >= 288 && n <= 295) return WithNumber(code, n + 104);
  if (n >= 296 && n <= 303) {
    *form += 3;
    return WithNumber(code, n + 96);
  }
  return code;
}

// Below 24 the form is unchanged; 24..35 move up by 18 (30 becomes 48); higher values move down by
// 12 (40 becomes 28).
uint32_t ConvertOldSignalForm(uint32_t form) {
  if (form < 24) return form;
  if (form <= 35) return form + 18;
  return form - 12;
}

// ---- reading pieces --------------------------------------------------------------------------------
namespace {
// The word is zero-extended. *v is written even when the read fails, so only the result says
// whether the value is real.
int Word(uint32_t* v) {
  uint16_t w = 0;
  int r = StreamReadWord(&w);
  *v = w;
  return r;
}
int Byte(uint32_t* v) {
  uint8_t b = 0;
  int r = StreamReadByte(&b);
  *v = b;
  return r;
}
int Dword(uint32_t* v) { return StreamReadDword(v); }

// Units are stored until a 0. A nonzero unit in the last place of the SIGNAL_NAME_CHARS buffer is
// a format error, so a stored name ends with 0 inside the buffer.
int ReadName(char16_t* name) {
  for (int i = 0;; i++) {
    uint16_t c;
    int r = StreamReadWord(&c);
    if (r) return r;
    if (i == SIGNAL_NAME_CHARS - 1 && c) return NETSEC_FORMAT;
    name[i] = c;
    if (!c) return 0;
  }
}

// A list of n words (u32 or, with `narrow`, u16) read in steps into a growing buffer.
int ReadWordList(uint32_t n, int narrow, uint32_t** out) {
  *out = nullptr;
  // Capacity starts at 256 and doubles (256, 512, 1024 …) only when the index reaches it. With n =
  // 0 nothing is allocated and *out stays null.
  uint32_t capacity = 0;
  uint32_t* list = nullptr;
  for (uint32_t i = 0; i < n; i++) {
    if (i == capacity) {
      uint32_t grown = capacity ? capacity * 2 : 256;
      size_t bytes = (size_t)grown * sizeof(uint32_t);
      uint32_t* p = (uint32_t*)(list ? MemRealloc(list, bytes) : MemAlloc(bytes));
      if (!p) {
        if (list) MemFree(list);
        return NETSEC_MEMORY;
      }
      list = p;
      capacity = grown;
    }
    int r = narrow ? Word(&list[i]) : Dword(&list[i]);
    if (r) {
      MemFree(list);
      return r;
    }
  }
  *out = list;
  return 0;
}

// A line list (pairs = 0) or depot-slot list (pairs = 1) of an element; old files store u16 words.
int ReadElementList(int version, int pairs, uint32_t** out, uint32_t* words) {
  // The word count comes first. Files below 14389 store 16-bit words, which are converted after
  // reading.
  uint32_t n;
  int r = Dword(&n);
  if (r) return r;
  uint32_t* list;
  int narrow = version < 14389;
  if ((r = ReadWordList(n, narrow, &list))) return r;
  if (narrow && n) {
    // The old 16-bit form converted to the current one.
    uint16_t* old = (uint16_t*)MemAlloc((size_t)n * sizeof(uint16_t));
    // The converters write at most LREF_OLD_LIST_MAX words and return the new count, or a negative
    // value on failure, which becomes a format error.
    uint32_t* converted = (uint32_t*)MemAlloc((size_t)LREF_OLD_LIST_MAX * sizeof(uint32_t));
    if (!old || !converted) {
      if (old) MemFree(old);
      if (converted) MemFree(converted);
      MemFree(list);
      return NETSEC_MEMORY;
    }
    for (uint32_t i = 0; i < n; i++) old[i] = (uint16_t)list[i];
    MemFree(list);
    int m = pairs ? ConvertOldLinePairList(old, (int)n, converted, LREF_OLD_LIST_MAX)
                  : ConvertOldLineRefList(old, (int)n, converted, LREF_OLD_LIST_MAX);
    MemFree(old);
    if (m < 0) {
      MemFree(converted);
      return NETSEC_FORMAT;
    }
    list = converted;
    n = (uint32_t)m;
  }
  // Only line lists are checked, and a nonzero result rejects the file.
  if (!pairs && n && CheckLineRefList(list, (int)n)) {
    MemFree(list);
    return NETSEC_FORMAT;
  }
  // An empty list is stored as null with 0 words, so the report's two-part tests agree.
  if (!n && list) {
    MemFree(list);
    list = nullptr;
  }
  *out = list;
  *words = n;
  return 0;
}

// Maximum, threshold and count put in range in that order; each repair is noted.
void RepairCounts(SignalSystem* s) {
  // The order matters: threshold is checked against the repaired maximum, and count against both.
  // For example, maximum 0, threshold 5 and count -2 become 1, 1 and 0 with three repairs noted,
  // and then state 3 because 0 < 1.
  if (s->maximum < 1) {
    s->maximum = 1;
    NoteLoadRepair(-1, 0, 0);
  }
  if (s->threshold < 1 || s->threshold > s->maximum) {
    s->threshold = s->threshold < 1 ? 1 : s->maximum;
    NoteLoadRepair(-1, 0, 0);
  }
  if (s->count < 0 || s->count > s->maximum) {
    s->count = s->count < 0 ? 0 : s->maximum;
    NoteLoadRepair(-1, 0, 0);
  }
  // State is 3 while count is below threshold, and 2 otherwise.
  s->state = s->count < s->threshold ? 3 : 2;
}

// Pattern bytes; old files get 127 as their first byte and a final 0.
int ReadPattern(int version, uint32_t kind, uint32_t length, uint32_t duration,
                SignalTimePattern** out) {
  *out = nullptr;
  if (length > SIGNAL_PATTERN_MAX) return NETSEC_FORMAT;
  int old = version < 14389;
  // Old files get one extra byte. With length 10, 11 bytes are kept: bytes 0..9 are read, byte 0
  // is then set to 127, and byte 10 is 0.
  uint32_t stored = length + (old ? 1 : 0);
  SignalTimePattern* p = (SignalTimePattern*)MemAlloc(sizeof(SignalTimePattern) + stored);
  if (!p) return NETSEC_MEMORY;
  FillMem(p, 0, sizeof(SignalTimePattern));
  p->kind = (uint8_t)kind;
  p->length = stored;
  // The duration is reduced modulo the seconds of a week.
  p->duration = duration % (uint32_t)SIGNAL_WEEK_SECONDS;
  if (length && StreamReadBytes(p->bytes, length) != length) {
    MemFree(p);
    return NETSEC_FORMAT;
  }
  if (old) {
    if (length) p->bytes[0] = 127;
    p->bytes[length] = 0;
  }
  // A stored length of 0 is rejected, as is any pattern that CheckTimePattern fails.
  if (!stored || CheckTimePattern(p->bytes, stored)) {
    MemFree(p);
    return NETSEC_FORMAT;
  }
  *out = p;
  return 0;
}

// A length above SIGNAL_TEXT_MAX is a format error; 0 leaves the system with no text.
int ReadText(SignalSystem* s) {
  uint32_t m;
  int r = Dword(&m);
  if (r) return r;
  if (m > (uint32_t)SIGNAL_TEXT_MAX) return NETSEC_FORMAT;
  if (!m) return 0;
  // One more unit than stored: a text without its final 0 ends at its last unit.
  s->text = (char16_t*)MemAlloc((m + 1) * sizeof(char16_t));
  if (!s->text) return NETSEC_MEMORY;
  s->textLength = (int32_t)m;
  for (uint32_t i = 0; i < m; i++) {
    uint16_t c;
    // On a failed read the buffer is already in s->text, so the caller's FreeSystemRecord releases
    // it.
    if (StreamReadWord(&c)) return 1;
    s->text[i] = c;
  }
  s->text[m] = 0;
  return 0;
}

SignalSystem* NewSystemRecord() {
  SignalSystem* s = (SignalSystem*)MemAlloc(sizeof(SignalSystem));
  if (s) FillMem(s, 0, sizeof *s);
  return s;
}

void FreeSystemRecord(SignalSystem* s) {
  if (s->pattern) MemFree(s->pattern);
  if (s->text) MemFree(s->text);
  MemFree(s);
}

// Links a read system into the store (by way of a store record made for its id).
int AdoptSystem(SignalSystem* s) {
  // The store makes its own record for the file's id and takes the fields over. The pattern and
  // text pass to it, and only the read shell is freed. If the store has no record, s is freed
  // together with its pattern and text.
  uint32_t id = CreateSignalSystem(s->id);
  SignalSystem* t = id ? FindSignalSystem(id) : nullptr;
  if (!t) {
    FreeSystemRecord(s);
    return NETSEC_MEMORY;
  }
  t->pattern = s->pattern;
  t->text = s->text;
  t->textLength = s->textLength;
  CopyString(t->name, s->name);
  t->flags = s->flags;
  t->count = s->count;
  t->maximum = s->maximum;
  t->threshold = s->threshold;
  t->state = s->state;
  MemFree(s);
  // Reinsertion and relinking happen only after every field, the name included, has been copied.
  ReinsertSignalSystem(t);
  RelinkSignalTimed(t);
  return 0;
}

// Id 0 and ids above SIGNAL_ID_MAX are invalid.
int ValidId(uint32_t id) { return id >= 1 && id <= SIGNAL_ID_MAX; }

// Flags bit 1: counting by the train's vehicles moved to the depot slots (and, in old files, to
// the system's elements).
void TakeOverOldCountFlag(SignalSystem* s) {
  // Bit 2 is cleared here. LoadOld therefore saves its own copy of the bit before calling this.
  if (!(s->flags & 2)) return;
  s->flags &= (uint8_t)~2u;
  MarkDepotSlotsOfSignalSystem(s->id);
}

// ---- current form ----------------------------------------------------------------------------------
int ReadActions(int32_t* list, int32_t* count) {
  // Each action must be a nonzero signed id within plus or minus SIGNAL_ID_MAX. The list must have
  // room for SIGNAL_ACTIONS_MAX entries, and *count is set only on success.
  uint32_t n;
  int r = Dword(&n);
  if (r) return r;
  if (n > (uint32_t)SIGNAL_ACTIONS_MAX) return NETSEC_FORMAT;
  for (uint32_t i = 0; i < n; i++) {
    uint32_t v;
    if ((r = Dword(&v))) return r;
    int32_t a = (int32_t)v;
    if (a == 0 || a > (int32_t)SIGNAL_ID_MAX || a < -(int32_t)SIGNAL_ID_MAX) return NETSEC_FORMAT;
    list[i] = a;
  }
  *count = (int32_t)n;
  return 0;
}

// The hour comes first. SIGNAL_NO_DUE ends the record: minute, second, weekday and *pending are
// then left as they were.
int ReadDue(SignalDueTime* t, int32_t* pending) {
  uint32_t h, m, s, w, p;
  int r = Byte(&h);
  t->hour = (uint8_t)h;
  if (r || h == SIGNAL_NO_DUE) return r;
  if ((r = Byte(&m)) || (r = Byte(&s)) || (r = Byte(&w)) || (r = Dword(&p))) return r;
  t->minute = (uint8_t)m;
  t->second = (uint8_t)s;
  t->weekday = (uint8_t)w;
  *pending = (int32_t)p;
  return 0;
}

// The negation of a count from a file (the lowest value has none: it becomes the highest).
int32_t Negated(int32_t v) { return v == INT32_MIN ? INT32_MAX : -v; }

// For example, a value one week plus 5 seconds becomes 5.
int32_t WithinWeek(uint32_t v) { return (int32_t)(v % (uint32_t)SIGNAL_WEEK_SECONDS); }

// The cell of an element that holds no signal code: reported and turned into a contact.
void RepairElementCell(SignalElement* e, uint32_t systemId) {
  // The cell code is resolved through train cells for the message. The message is widened unit by
  // unit from ASCII, copying its final 0 and capped at 119 units with a forced 0 at the end. The
  // cell then gets SYM_SK_FIRST, with the mark bit kept on plain cells, and the form is reset.
  CellCode raw = GetCell(e->x, e->y, e->level);
  uint32_t shown = IsTrainCellCode(raw) ? GetTrainCellCode(e->x, e->y, e->level, raw) : raw;
  char text[120];
  char16_t wide[120];
  int n = std::snprintf(text, sizeof text, "Sa.TEST23 Nr=%u x=%i y=%i sym=%u=%xh",
                        (unsigned)systemId, e->x, e->y, (unsigned)shown, (unsigned)shown);
  for (int i = 0; i <= n && i < 119; i++) wide[i] = (char16_t)(uint8_t)text[i];
  wide[119] = 0;
  ShowTraceBox(wide);
  if (IsTrainCellCode(raw))
    SetTrainCellCode(e->x, e->y, e->level, raw, SYM_SK_FIRST);
  else
    SetCell(e->x, e->y, e->level, (raw & CELL_MARK_BIT) | SYM_SK_FIRST);
  e->form = 0;
}

// Kind 0 means the cell holds no signal symbol; callers repair that cell.
uint32_t KindOfCell(int x, int y, int level) {
  return (uint32_t)ClassifySignalSymbol(GetCellResolved(x, y, level), nullptr);
}

// Both due hours start as SIGNAL_NO_DUE so that a zeroed record does not mean a due time of 0:00.
SignalElement* NewElementRecord(int x, int y, int level) {
  SignalElement* e = (SignalElement*)MemAlloc(sizeof(SignalElement));
  if (!e) return nullptr;
  FillMem(e, 0, sizeof *e);
  e->x = x;
  e->y = y;
  e->level = level;
  e->entryDue.hour = e->exitDue.hour = SIGNAL_NO_DUE;
  return e;
}

void FreeElementRecord(SignalElement* e) {
  if (e->lines) MemFree(e->lines);
  if (e->slots) MemFree(e->slots);
  MemFree(e);
}

// Fields are read in file order: flags, position, id, name, form, tokens, linked id, train value,
// optional stored value, entry and exit actions, optional delay block, then lists. The position
// must be valid and free, and the id must not be used by any system or element, so systems and
// elements share one id space.
int ReadCurrentElement(int version) {
  uint32_t flags, v;
  int x, y, level, r;
  if ((r = Dword(&flags))) return r;
  if ((r = ReadBlockPosition(&x, &y, &level, version))) return r;
  if (!GridPositionValid(x, y, level)) return NETSEC_FORMAT;
  if (FindSignalElementAt(x, y, level)) return NETSEC_FORMAT;
  SignalElement* e = NewElementRecord(x, y, level);
  if (!e) return NETSEC_MEMORY;
  e->flags = flags;
  r = Dword(&e->id);
  if (!r && (!ValidId(e->id) || FindSignalSystem(e->id) || FindSignalElementById(e->id)))
    r = NETSEC_FORMAT;
  if (!r) r = ReadName(e->name);
  if (!r) r = Dword(&e->form);
  if (!r) r = Dword(&v);
  if (!r && v > (uint32_t)SIGNAL_TOKENS_MAX) r = NETSEC_FORMAT;
  if (!r) e->tokenCount = (int32_t)v;
  for (int i = 0; !r && i < e->tokenCount; i++) r = Dword(&e->tokens[i]);
  if (!r) r = Dword(&e->linkedId);
  if (!r) r = Dword(&v);
  if (!r) e->trainValue = (int32_t)v;
  // The stored value is read only with its flag and from version 14398; without the flag it is
  // zeroed below.
  if (!r && (flags & SIGEL_STORED_VALUE) && version >= 14398) r = Dword(&e->storedValue);
  if (!r) r = ReadActions(e->entry, &e->entryCount);
  if (!r) r = ReadActions(e->exit, &e->exitCount);
  if (!r && (flags & SIGEL_DELAYED)) {
    r = Dword(&v);
    // Before 14392 one delay serves both entry and exit, and the exit due copies the entry due
    // with its pending count negated.
    if (!r) e->entryDelay = e->exitDelay = WithinWeek(v);
    if (!r && version >= 14392) {
      r = Dword(&v);
      if (!r) e->exitDelay = WithinWeek(v);
    }
    if (!r) r = ReadDue(&e->entryDue, &e->entryPending);
    if (!r && version >= 14392) {
      r = ReadDue(&e->exitDue, &e->exitPending);
    } else if (!r) {
      e->exitDue = e->entryDue;
      e->exitPending = Negated(e->entryPending);
    }
  }
  if (!r && (flags & (SIGEL_LINES | SIGEL_LINES_NEG)))
    r = ReadElementList(version, 0, &e->lines, &e->lineWords);
  if (!r && (flags & (SIGEL_SLOTS | SIGEL_SLOTS_NEG)))
    r = ReadElementList(version, 1, &e->slots, &e->slotWords);
  // On any error the element and any lists already read are freed.
  if (r) {
    FreeElementRecord(e);
    return r;
  }
  if (!(flags & SIGEL_STORED_VALUE)) e->storedValue = 0;
  e->kind = KindOfCell(x, y, level);
  if (!e->kind) {
    RepairElementCell(e, e->id);
    e->kind = SIGKIND_CONTACT;
  }
  InsertSignalElement(e);
  return 0;
}

int LoadCurrent(int version) {
  uint32_t tag, n;
  int r;
  if ((r = Dword(&tag))) return r;
  // All systems are read and adopted before the elements, because element ids are checked against
  // the systems already in the store.
  if (tag != NetTag4('S', 'I', 'G', 'S')) return NETSEC_FORMAT;
  if ((r = Dword(&n))) return r;
  for (uint32_t i = 0; i < n; i++) {
    SignalSystem* s = NewSystemRecord();
    if (!s) return NETSEC_MEMORY;
    uint32_t flags, count, maximum, threshold, unused;
    r = Dword(&s->id);
    if (!r && (!ValidId(s->id) || FindSignalSystem(s->id))) r = NETSEC_FORMAT;
    if (!r) r = ReadName(s->name);
    // Versions up to 14394 carry an extra byte, which is skipped.
    if (!r && version <= 14394) r = Byte(&unused);
    if (!r) r = Dword(&flags);
    if (!r) r = Dword(&count);
    if (!r) r = Dword(&maximum);
    if (!r) r = Dword(&threshold);
    if (!r && (flags & 1)) {
      uint32_t kind, length, duration;
      r = Dword(&kind);
      if (!r) r = Dword(&length);
      if (!r) r = Dword(&duration);
      if (!r) r = ReadPattern(version, kind, length, duration, &s->pattern);
    }
    if (!r) r = ReadText(s);
    if (r) {
      FreeSystemRecord(s);
      return r;
    }
    // Flag bit 1 comes from whether a pattern was actually read; the other bits come from the low
    // byte.
    s->flags = (uint8_t)((flags & 0xFF & ~1u) | (s->pattern ? 1u : 0u));
    s->count = (int32_t)count;
    s->maximum = (int32_t)maximum;
    s->threshold = (int32_t)threshold;
    RepairCounts(s);
    // The id is saved because AdoptSystem frees s; the flag is then taken over on the store's
    // record.
    uint32_t id = s->id;
    if ((r = AdoptSystem(s))) return r;
    TakeOverOldCountFlag(FindSignalSystem(id));
  }
  if ((r = Dword(&tag))) return r;
  if (tag != NetTag4('S', 'I', 'G', 'E')) return NETSEC_FORMAT;
  if ((r = Dword(&n))) return r;
  for (uint32_t i = 0; i < n; i++)
    if ((r = ReadCurrentElement(version))) return r;
  return 0;
}

// ---- old form ----------------------------------------------------------------------------------------
struct OldEntry {
  // Flags and form are as read. Flags keep only bit 0x80 below 14340, and form stays 0 below
  // 14346.
  uint32_t flags, form;
  int x, y, level;
  int32_t delay;
  SignalDueTime due;
  int32_t pending;
  uint32_t* lines;
  uint32_t lineWords;
  uint32_t* slots;
  uint32_t slotWords;
};

// The weekday of an old due time: the clock's, or the next day when that time of day has passed.
uint8_t OldDueWeekday(uint32_t hour, uint32_t minute, uint32_t second) {
  const DocumentState& d = DocState;
  int w = d.weekday >= 1 && d.weekday <= 7 ? d.weekday : 1;
  uint32_t t = hour * 3600 + minute * 60 + second;
  uint32_t now = (uint32_t)(d.hour * 3600 + d.minute * 60 + d.second);
  if (t <= now) w = w >= 7 ? 1 : w + 1;
  return (uint8_t)w;
}

// The width of the flags depends on the version: a byte below 13573, the high byte of a word below
// 14168, a byte below 14340, and a dword after that.
int ReadOldEntry(int version, OldEntry* q) {
  FillMem(q, 0, sizeof *q);
  q->due.hour = SIGNAL_NO_DUE;
  uint32_t v;
  int r;
  if (version < 13573) {
    r = Byte(&q->flags);
  } else if (version < 14168) {
    r = Word(&v);
    q->flags = v >> 8;
  } else if (version < 14340) {
    r = Byte(&q->flags);
  } else {
    r = Dword(&q->flags);
  }
  if (r) return r;
  if (version < 14340) q->flags &= 0x80;
  // From 14340 on, the position uses the 14389 layout.
  if ((r = ReadBlockPosition(&q->x, &q->y, &q->level, version >= 14340 ? 14389 : version)))
    return r;
  if (version < 14346) q->flags &= ~(uint32_t)SIGEL_DELAYED;
  if (version >= 14346) {
    if ((r = Dword(&q->form))) return r;
    if (q->flags & SIGEL_DELAYED) {
      if ((r = Dword(&v))) return r;
      q->delay = WithinWeek(v);
      uint32_t h, m = 0, s = 0;
      if ((r = Byte(&h))) return r;
      q->due.hour = (uint8_t)h;
      if (h != SIGNAL_NO_DUE) {
        if ((r = Byte(&m)) || (r = Byte(&s)) || (r = Dword(&v))) return r;
        q->due.minute = (uint8_t)m;
        q->due.second = (uint8_t)s;
        q->due.weekday = OldDueWeekday(h, m, s);
        q->pending = (int32_t)v;
      }
    }
  }
  if (q->flags & (SIGEL_LINES | SIGEL_LINES_NEG))
    if ((r = ReadElementList(version, 0, &q->lines, &q->lineWords))) return r;
  // If the slot list fails, the line list already read is freed, so a failed entry leaves nothing
  // allocated.
  if (q->flags & (SIGEL_SLOTS | SIGEL_SLOTS_NEG))
    if ((r = ReadElementList(version, 1, &q->slots, &q->slotWords))) {
      if (q->lines) MemFree(q->lines);
      q->lines = nullptr;
      return r;
    }
  return 0;
}

// Actions beyond SIGNAL_ACTIONS_MAX are dropped without error.
void AppendAction(int32_t* list, int32_t* count, int32_t a) {
  if (*count < SIGNAL_ACTIONS_MAX) list[(*count)++] = a;
}

// The first id stands alone, and later ids need two free places for an AND token plus the id: [a]
// plus b gives [a, AND, b]. When there is no room, the id is dropped.
void AppendCondition(SignalElement* e, uint32_t id) {
  if (e->tokenCount == 0) {
    e->tokens[e->tokenCount++] = id;
  } else if (e->tokenCount <= SIGNAL_TOKENS_MAX - 2) {
    e->tokens[e->tokenCount++] = SIGTOK_AND;
    e->tokens[e->tokenCount++] = id;
  }
}

// The first entry at a position: the converted cell and a new element (id given at the end).
int MakeOldElement(int version, OldEntry* q, SignalElement** out) {
  // The symbol number is taken before conversion and kept in pasteId for ApplyOldEntry. Below
  // 14346 the full signal conversion runs; later files only convert contacts, which add to the
  // form read from the file.
  SignalElement* e = NewElementRecord(q->x, q->y, q->level);
  if (!e) return NETSEC_MEMORY;
  CellCode raw = GetCell(q->x, q->y, q->level);
  int onTrain = IsTrainCellCode(raw);
  uint32_t code = onTrain ? GetTrainCellCode(q->x, q->y, q->level, raw) : raw;
  uint32_t number = code & 0x1FF;
  uint32_t form = q->form;
  uint32_t converted =
      version < 14346 ? ConvertOldSignalSymbol(code, &form) : ConvertOldContactSymbol(code, &form);
  if (converted != code) {
    if (onTrain)
      SetTrainCellCode(q->x, q->y, q->level, raw, (uint16_t)converted);
    else
      SetCell(q->x, q->y, q->level, converted);
  }
  e->form = form;
  // The kind is classified on the converted code with the mark bit cleared.
  e->kind = (uint32_t)ClassifySignalSymbol(converted & ~(uint32_t)CELL_MARK_BIT, nullptr);
  // The old numbers tell how a contact acts (its name is kept in the form's place meanwhile).
  e->pasteId = number;
  *out = e;
  return 0;
}

// Main and crossing elements get the system as a condition. Contacts, and main signals without
// flag 0x80, get an entry action, which is negative for contacts unless the old number is
// 296..303. Flag 0x40, or a contact numbered 304..307, adds exit action -id. For system 7, old
// contact 290 gives entry -7, and 305 gives entry -7 and exit -7.
void ApplyOldEntry(int version, SignalElement* e, const OldEntry& q, uint32_t id, int fresh) {
  uint32_t number = e->pasteId;
  int32_t sid = (int32_t)id;
  if (e->kind == SIGKIND_MAIN || e->kind == SIGKIND_CROSSING) AppendCondition(e, id);
  if (e->kind == SIGKIND_CONTACT || (e->kind == SIGKIND_MAIN && !(q.flags & 0x80))) {
    int negative = e->kind == SIGKIND_CONTACT && !(number >= 296 && number <= 303);
    AppendAction(e->entry, &e->entryCount, negative ? -sid : sid);
  }
  if ((q.flags & 0x40) || (e->kind == SIGKIND_CONTACT && number >= 304 && number <= 307))
    AppendAction(e->exit, &e->exitCount, -sid);
  if (fresh && e->kind == SIGKIND_MAIN && version >= 14346) e->form = ConvertOldSignalForm(e->form);
  // Only the first entry at a position sets flags, delay, due and lists; later entries free their
  // own lists.
  if (fresh) {
    e->flags = q.flags & ~0xC0u;
    if (q.flags & SIGEL_DELAYED) {
      e->entryDelay = e->exitDelay = q.delay;
      // A positive pending count sets the entry due, a negative one sets the exit due with the
      // count made positive, and 0 sets neither.
      if (q.pending > 0) {
        e->entryDue = q.due;
        e->entryPending = q.pending;
      } else if (q.pending < 0) {
        e->exitDue = q.due;
        e->exitPending = Negated(q.pending);
      }
    }
    e->lines = q.lines;
    e->lineWords = q.lineWords;
    e->slots = q.slots;
    e->slotWords = q.slotWords;
  } else {
    if (q.lines) MemFree(q.lines);
    if (q.slots) MemFree(q.slots);
  }
}

int LoadOld(int version) {
  uint32_t tag, unused, n;
  int r;
  if ((r = Word(&tag))) return r;
  if (tag != NetTag2('S', 'I')) return NETSEC_FORMAT;
  if ((r = Word(&unused))) return r;
  // Before 14346 the counts and ids are words; after that they are dwords.
  if ((r = version < 14346 ? Word(&n) : Dword(&n))) return r;
  SignalElement* last = nullptr;
  for (uint32_t i = 0; i < n; i++) {
    SignalSystem* s = NewSystemRecord();
    if (!s) return NETSEC_MEMORY;
    uint32_t id, entries = 0, flags, count, maximum, threshold;
    r = version < 14346 ? Word(&id) : Dword(&id);
    if (!r) {
      // Up to 13573, a zero, duplicate or out-of-range id is replaced by a new one after reading;
      // later versions reject it.
      if (version <= 13573 && (id == 0 || FindSignalSystem(id) || id > SIGNAL_ID_MAX))
        id = 0;  // a new id below
      else if (!ValidId(id) || FindSignalSystem(id))
        r = NETSEC_FORMAT;
    }
    if (!r) {
      // The entry count is the sum of four bytes or four words, or a single dword from 14346.
      if (version < 14168) {
        for (int k = 0; k < 4 && !r; k++) {
          r = Byte(&unused);
          entries += unused;
        }
      } else if (version < 14346) {
        for (int k = 0; k < 4 && !r; k++) {
          r = Word(&unused);
          entries += unused;
        }
      } else {
        r = Dword(&entries);
      }
    }
    if (!r) r = Byte(&unused);  // below 14395
    if (!r) {
      if (version < 14168) {
        r = Byte(&flags);
        if (!r) r = Byte(&count);
        if (!r) r = Byte(&maximum);
        if (!r) r = Byte(&threshold);
        if (!r) r = Word(&unused);
      } else {
        r = Dword(&flags);
        if (!r) r = Dword(&count);
        if (!r) r = Dword(&maximum);
        if (!r) r = Dword(&threshold);
      }
    }
    if (!r && (flags & 1)) {
      uint32_t kind, length, duration;
      r = version < 14168 ? Byte(&kind) : Dword(&kind);
      if (!r) r = version < 14389 ? Word(&length) : Dword(&length);
      if (!r) {
        if (version < 14160) {
          r = Word(&duration);
          // Before 14160 the duration is in minutes: 90 becomes 5400 seconds.
          duration *= 60;
          if (!r) r = Word(&unused);
        } else {
          r = Dword(&duration);
        }
      }
      if (!r) r = ReadPattern(version, kind, length, duration, &s->pattern);
    }
    if (r) {
      FreeSystemRecord(s);
      return r;
    }
    // If no new id can be had, the file is rejected.
    if (!id) id = NewSignalId();
    if (!id) {
      FreeSystemRecord(s);
      return NETSEC_FORMAT;
    }
    s->id = id;
    s->flags = (uint8_t)((flags & 0xFF & ~1u) | (s->pattern ? 1u : 0u));
    // This is kept before TakeOverOldCountFlag clears bit 2, so every element of the system can be
    // flagged below.
    int countByVehicles = (s->flags & 2) != 0;
    s->count = (int32_t)count;
    s->maximum = (int32_t)maximum;
    s->threshold = (int32_t)threshold;
    RepairCounts(s);
    if ((r = AdoptSystem(s))) return r;
    TakeOverOldCountFlag(FindSignalSystem(id));
    for (uint32_t k = 0; k < entries; k++) {
      OldEntry q;
      if ((r = ReadOldEntry(version, &q))) return r;
      if (!GridPositionValid(q.x, q.y, q.level)) {
        if (q.lines) MemFree(q.lines);
        if (q.slots) MemFree(q.slots);
        return NETSEC_FORMAT;
      }
      // Entries at a position that holds an element add to it.
      SignalElement* e = FindSignalElementAt(q.x, q.y, q.level);
      // The previous entry's element is reused too when it stands at the same position.
      if (!e && last && last->x == q.x && last->y == q.y && last->level == q.level) e = last;
      int fresh = !e;
      if (fresh) {
        if ((r = MakeOldElement(version, &q, &e))) {
          if (q.lines) MemFree(q.lines);
          if (q.slots) MemFree(q.slots);
          return r;
        }
        if (!e->kind) {
          RepairElementCell(e, id);
          e->kind = SIGKIND_CONTACT;
        }
      }
      ApplyOldEntry(version, e, q, id, fresh);
      if (countByVehicles) e->flags |= SIGEL_BY_COUNT;
      if (fresh) InsertSignalElement(e);
      last = e;
    }
  }
  // Names and ids not in the file.
  for (SignalSystem* s = Signals.systems; s;) {
    SignalSystem* next = s->next;
    if (!s->name[0]) {
      MakeDefaultSignalName(0, s->id, s->name);
      ReinsertSignalSystem(s);
    }
    s = next;
  }
  // Elements without an id get a new id and a default name by kind. pasteId is cleared on every
  // element, since it only held old symbol numbers.
  for (SignalElement* e = Signals.elements; e;) {
    SignalElement* next = e->next;
    if (!e->id) {
      uint32_t id = NewSignalId();
      if (!id) return NETSEC_FORMAT;
      SetSignalElementId(e, id);
      MakeDefaultSignalName((int)e->kind, id, e->name);
      ReinsertSignalElement(e);
    }
    e->pasteId = 0;
    e = next;
  }
  return 0;
}
}  // namespace

// The store is cleared, then the form is chosen by version 14390. References are resolved and
// members rebuilt only after everything is read; a failed rebuild is reported as a memory error.
int LoadSignals(int version) {
  ClearSignals();
  int r = version >= 14390 ? LoadCurrent(version) : LoadOld(version);
  if (r) return r;
  ResolveElementReferences(nullptr);
  if (RebuildSystemMembers(nullptr)) return NETSEC_MEMORY;
  return 0;
}

// ---- after loading -------------------------------------------------------------------------------------
int FixSignalsAfterLoad(const char16_t* name, int version) {
  (void)name;
  (void)version;
  int minX, minY, minLevel, maxX, maxY, maxLevel;
  // A nonzero result from GetUsedArea means there is nothing to scan, and 0 is returned.
  if (GetUsedArea(&minX, &minY, &minLevel, &maxX, &maxY, &maxLevel, 0)) return 0;
  int fixed = 0;
  for (int y = minY; y <= maxY; y++)
    for (int x = minX; x <= maxX; x++) {
      CellCode code = GetCell(x, y, 0);
      // Only plain cells on level 0 up to CELL_TRACK_LAST are checked, and train cells are
      // skipped.
      if (code > CELL_TRACK_LAST || IsTrainCellCode(code)) continue;
      int n = code & 0x1FF;
      if (n < 288 || n > 439 || FindSignalElementAt(x, y, 0)) continue;
      int m;
      // 304..307 become 0..3. Other numbers go by their low three bits: 300 (low bits 4) becomes 2
      // and 291 (low bits 3) becomes 0. The return value is the number of cells changed.
      if (n >= 304 && n <= 307) {
        m = n - 304;
      } else {
        static const int kByLow[8] = {1, 1, 0, 0, 2, 2, 3, 3};
        m = kByLow[n & 7];
      }
      SetCell(x, y, 0, (uint32_t)((code & ~0x1FF) | m));
      fixed++;
    }
  return fixed;
}
