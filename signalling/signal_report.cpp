// The signal systems and signal elements in the text export: one block per system (its uses, its
// values and state, its time pattern and text, the depot slots that use it) and one per element
// (position, kind, delay, line and depot-slot lists, the linked element, its info texts). Each
// writes into the open output stream and ends at the first stream error.
#include <initializer_list>
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/conditions.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/schedule_text.h"
#include "signalling/signal_copytext.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"

namespace {
// Writes the language text for the id and returns the stream result; every helper here treats a
// nonzero result as the first error and stops writing.
int Text(uint32_t id) { return StreamWriteText(GetLangText(id)); }

// The language text used as the format of its numbers.
int Formatted(uint32_t id, std::initializer_list<uint32_t> values) {
  // The numbers are passed as an array with their count, so the text for the id decides where each
  // number appears; the line is cut to 400 units.
  char16_t line[400];
  FormatTextWith(line, 400, GetLangText(id), values.begin(), (int)values.size(), nullptr, 0);
  return StreamWriteText(line);
}

// "<text> <value>" with the value as "%3u", then a line end.
int Counted(uint32_t id, uint32_t value) {
  // The value is right-aligned in three places: for example, 7 gives "  7" and 1234 gives "1234",
  // so short counts line up under each other.
  char16_t line[300];
  const char16_t* texts[1] = {GetLangText(id)};
  uint32_t values[1] = {value};
  FormatTextWith(line, 300, u"%s %3u\r\n", values, 1, texts, 1);
  return StreamWriteText(line);
}

// Each step runs only while the ones before it returned 0, so after an error nothing more is
// written and that error is returned.
int TextThenWord(uint32_t id, const char16_t* word) {
  int r = Text(id);
  if (!r) r = StreamWriteText(u" ");
  if (!r) r = StreamWriteText(word);
  if (!r) r = StreamWriteNewline();
  return r;
}

// The given text is written before the numbers. As in printf, x=12, y=3, level=-1 gives "   12,
// 3,-1", and level 0 gives "+0" because of the plus flag.
int Position(const char16_t* format, int x, int y, int level) {
  char16_t line[80];
  FormatCopyLine(line, 80, "%5i,%5i,%+i", x, y, level);
  int r = StreamWriteText(format);
  if (!r) r = StreamWriteText(line);
  return r;
}

// The title, a space and the count, a line end, then a rule; both lists start with this.
int Heading(uint32_t id, uint32_t count) {
  char16_t number[16];
  FormatCopyLine(number, 16, " %u", count);
  int r = Text(id);
  if (!r) r = StreamWriteText(number);
  if (!r) r = StreamWriteNewline();
  if (!r) r = StreamWriteRule();
  return r;
}

// The reference counts are worked out once, before anything is written. The entry line shows
// contacts and signals together: 2 contacts plus 1 signal shows as 3.
int WriteSystemBlock(const SignalSystem* s) {
  SignalReferenceCounts c = CountSystemReferences(s->id);
  int r = TextThenWord(LANG_ID(14020), s->name);
  if (!r) r = Counted(LANG_ID(14021), (uint32_t)c.conditions);
  if (!r) r = Counted(LANG_ID(14022), (uint32_t)(c.entryContacts + c.entrySignals));
  if (!r) r = Counted(LANG_ID(14023), (uint32_t)c.exits);
  if (!r) r = Formatted(LANG_FMT(14024, "%u%u"), {(uint32_t)s->maximum, (uint32_t)s->threshold});
  if (!r) r = StreamWriteNewline();
  if (!r) r = Formatted(LANG_FMT(14025, "%u"), {(uint32_t)s->count});
  if (!r) r = StreamWriteText(u" ");
  // State 2 and state 3 each have their own text, and any other value shows the third text; after
  // loading, RepairCounts leaves only 2 or 3.
  if (!r)
    r = Text(s->state == 2 ? LANG_ID(14032) : s->state == 3 ? LANG_ID(14033) : LANG_ID(14030));
  if (!r) r = StreamWriteNewline();
  // The pattern is written only when flag bit 1 is set; otherwise its pointer is not read at all.
  const SignalTimePattern* p = (s->flags & 1) ? s->pattern : nullptr;
  if (!r && p) {
    r = Text(LANG_ID(14060));
    if (!r) r = StreamWriteNewline();
    if (!r) r = Text(LANG_ID(14061));
    if (!r) r = StreamWriteText(u" ");
    if (!r) r = Text((p->kind & 1) ? LANG_ID(14062) : LANG_ID(14063));
    if (!r) r = StreamWriteNewline();
    if (!r) r = Text(LANG_ID(14064));
    char16_t line[300];
    if (!r) {
      FormatCopyLine(line, 300, " %u\r\n", p->length);
      r = StreamWriteText(line);
    }
    if (!r) {
      const char16_t* texts[2] = {GetLangText(LANG_ID(14066)), GetLangText(LANG_ID(14065))};
      uint32_t values[1] = {p->duration};
      FormatTextWith(line, 300, u"%s %u %s\r\n", values, 1, texts, 2);
      r = StreamWriteText(line);
    }
    // The listing of the pattern bytes comes last in the pattern part; its result also ends the
    // block on error.
    if (!r) r = FormatScheduleListing(p->bytes);
  }
  // Text is written only when there is a pointer and a positive length, so an empty text writes no
  // heading.
  if (!r && s->text && s->textLength > 0) {
    r = Text(LANG_ID(14069));
    if (!r) r = StreamWriteNewline();
    if (!r) r = StreamWriteText(s->text);
    if (!r) r = StreamWriteNewline();
  }
  // Every slot of every depot is checked against this system's id. Both loops test r, so the first
  // stream error stops the walk.
  for (const DepotRecord* d = DepotList; d && !r; d = d->next)
    for (int i = 0; i < d->slotCount && !r; i++) {
      const DepotSlot& slot = d->slots[i];
      if (slot.signalSystem != s->id) continue;
      r = Position(u"\r\n ", slot.x, slot.y, slot.level);
      if (!r) r = StreamWriteText(u"   ");
      // Both name buffers start empty before FormatDepotName is called; only the full name is
      // written.
      char16_t full[80] = {}, brief[40] = {};
      FormatDepotName(d->id, slot.number, full, brief);
      if (!r) r = TextThenWord(LANG_ID(14050), full);
      if (!r) r = WriteInfoTextReport(slot.x, slot.y, slot.level);
    }
  if (!r) r = StreamWriteRule();
  return r;
}

// Contacts and any unknown kind both fall to the last text.
uint32_t KindText(uint32_t kind) {
  switch (kind) {
    case SIGKIND_MAIN: return LANG_ID(14092);
    case SIGKIND_DISTANT: return LANG_ID(14093);
    case SIGKIND_COMBINED: return LANG_ID(14094);
    case SIGKIND_CROSSING: return LANG_ID(14095);
    default: return LANG_ID(14096);
  }
}

// The block order is name, position, kind, condition, delay, line list, depot-slot list, linked
// element, info texts and rule, with one line for each.
int WriteElementBlock(const SignalElement* e) {
  int r = TextThenWord(LANG_ID(14080), e->name);
  if (!r) r = Text(LANG_ID(14081));
  if (!r) r = Position(u" ", e->x, e->y, e->level);
  if (!r) r = StreamWriteNewline();
  if (!r) r = Text(KindText(e->kind));
  if (!r) r = StreamWriteText(u" ");
  if (!r) r = Text(LANG_ID(14097));
  if (!r) r = StreamWriteNewline();
  // The condition, with its text, or the note that it has none.
  if (!r) r = Text(e->tokenCount ? LANG_ID(14082) : LANG_ID(14083));
  if (!r && e->tokenCount) {
    char16_t condition[1300];
    FormatConditionExpression(condition, 1300, e->tokens, e->tokenCount);
    r = StreamWriteText(u" ");
    if (!r) r = StreamWriteText(condition);
  }
  if (!r) r = StreamWriteNewline();
  if (!r) {
    char16_t line[300];
    const char16_t* texts[2] = {GetLangText(LANG_ID(14085)), GetLangText(LANG_ID(14084))};
    uint32_t values[1] = {(uint32_t)e->entryDelay};
    FormatTextWith(line, 300, u"%s %u %s\r\n", values, 1, texts, 2);
    r = StreamWriteText(line);
  }
  // A list is written only when it has both a pointer and a nonzero word count. The word that says
  // whether the list is negated is written in every case.
  const int hasLines = e->lines && e->lineWords;
  if (!r) r = Text(hasLines ? LANG_ID(14070) : LANG_ID(14071));
  if (!r && hasLines) r = WriteConditionText(e->lines, (int)e->lineWords);
  if (!r) r = StreamWriteText(u" ");
  if (!r) r = Text((e->flags & SIGEL_LINES_NEG) ? LANG_ID(14073) : LANG_ID(14072));
  if (!r) r = StreamWriteNewline();
  const int hasSlots = e->slots && e->slotWords;
  if (!r) r = Text(hasSlots ? LANG_ID(14074) : LANG_ID(14075));
  if (!r && hasSlots) r = WritePairListText(e->slots, (int)e->slotWords);
  if (!r) r = StreamWriteText(u" ");
  if (!r) r = Text((e->flags & SIGEL_SLOTS_NEG) ? LANG_ID(14077) : LANG_ID(14076));
  if (!r) r = StreamWriteNewline();
  if (!r)
    r = TextThenWord(LANG_ID(14086), e->linked ? e->linked->name : GetLangText(LANG_ID(14091)));
  if (!r) r = WriteInfoTextReport(e->x, e->y, e->level);
  if (!r) r = StreamWriteRule();
  return r;
}
}  // namespace

// Every element is scanned once. For each element, each category adds at most one, and the element
// counts once as a contact or as a signal when any category matched. Condition tokens are searched
// on the element and on its linked element, but contacts are left out of the condition count.
// Actions hold signed ids, so both id and -id match. For example, a main signal with 5 among its
// tokens and entry list {-5} gives conditions 1, entrySignals 1 and signals 1 for system 5.
SignalReferenceCounts CountSystemReferences(uint32_t id) {
  SignalReferenceCounts c = {};
  auto names = [id](const int32_t* list, int n) {
    for (int i = 0; i < n; i++)
      if (list[i] == (int32_t)id || list[i] == -(int32_t)id) return 1;
    return 0;
  };
  auto tokens = [id](const SignalElement* e) {
    for (int i = 0; e && i < e->tokenCount; i++)
      if (e->tokens[i] == id) return 1;
    return 0;
  };
  for (const SignalElement* e = Signals.elements; e; e = e->next) {
    const int contact = e->kind == SIGKIND_CONTACT;
    int any = 0;
    if (tokens(e) || tokens(e->linked)) {
      if (!contact) c.conditions++;
      any = 1;
    }
    if (names(e->entry, e->entryCount)) {
      (contact ? c.entryContacts : c.entrySignals)++;
      any = 1;
    }
    if (names(e->exit, e->exitCount)) {
      c.exits++;
      any = 1;
    }
    if (any) (contact ? c.contacts : c.signals)++;
  }
  return c;
}

// The heading shows the store's count, then one block per system in list order, stopping at the
// first error.
int ListSignalSystems() {
  int r = Heading(LANG_ID(14000), (uint32_t)GetSignalSystemCount());
  for (const SignalSystem* s = Signals.systems; s && !r; s = s->next) r = WriteSystemBlock(s);
  return r;
}

// Same as the system list, for the elements.
int ListSignalElements() {
  int r = Heading(LANG_ID(14001), (uint32_t)GetSignalElementCount(nullptr));
  for (const SignalElement* e = Signals.elements; e && !r; e = e->next) r = WriteElementBlock(e);
  return r;
}
