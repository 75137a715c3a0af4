// The copy texts "SIGANL" (signal systems) and "SIGELEM" (signal elements) of a block, and the
// block hooks of the signal elements: move, scale, delete and the crossing test.
#include <vector>
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/timepattern.h"
#include "elements/conditions.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/info_escape.h"
#include "elements/schedule_text.h"
#include "elements/tp.h"
#include "model/grid.h"
#include "signalling/signal_copytext.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_services.h"

namespace {
// Returned for a copy text that cannot be read. Readable texts return warning bits (4, 8, 16)
// instead.
constexpr int BAD = 2;
constexpr int NAME_MAX = SIGNAL_NAME_CHARS - 1;       // 20 characters
// Two quoted names with their commas take 2·(20+3) = 46 characters, which leaves 160 for the
// numbers, 206 in all.
constexpr int HEAD_CHARS = 2 * (NAME_MAX + 3) + 160;  // the quoted names and the numbers
constexpr int CONDITION_CHARS = 1260;
constexpr int ACTION_CHARS = 840;
constexpr int LINE_LIST_CHARS = 2001;
// The longest sub-line. The element reader and writer size their one line buffer by it, because
// every sub-line reuses that buffer.
constexpr int PAIR_CHARS = 4002;

// Appends "\"name\"" to out at n; returns the new length.
int PutQuoted(char16_t* out, int n, const char16_t* name) {
  // Names are cut at NAME_MAX. out needs room for n + NAME_MAX + 3 characters. For example, "A1"
  // written at n = 0 gives `"A1"` and returns 4.
  out[n++] = u'"';
  for (int i = 0; name[i] && i < NAME_MAX; i++) out[n++] = name[i];
  out[n++] = u'"';
  out[n] = 0;
  return n;
}

// A quoted name at s followed by a comma: the name (empty only when allowed) and the characters
// up to and including the comma; 0 when the text is not such a name.
int TakeQuoted(const char16_t* s, char16_t* name, int mayBeEmpty, int* used) {
  if (s[0] != u'"') return 0;
  int q = 1;
  while (s[q] && s[q] != u'"') q++;
  // Needs a closing quote, a comma right after it and at most NAME_MAX characters between the
  // quotes. For example, `"S1",5` gives q = 3, and used becomes 5.
  if (s[q] != u'"' || s[q + 1] != u',' || q - 1 > NAME_MAX) return 0;
  char16_t quoted[NAME_MAX + 3];
  CopyMem(quoted, s, (size_t)(q + 1) * sizeof(char16_t));
  quoted[q + 1] = 0;
  // The quoted text, quotes included, goes to ScanNameToken, which decides whether it is a valid
  // name.
  int r = ScanNameToken(quoted, name, nullptr, nullptr, NAME_MAX);
  if (r != NAME_OK && !(mayBeEmpty && r == NAME_NONE)) return 0;
  if (r == NAME_NONE) name[0] = 0;
  *used = q + 2;
  return 1;
}

int InBox(const SignalElement* e, const ElementBox& box) {
  return InElementBox(box, e->x, e->y, e->level);
}

// Tokens are compared as they are. Entry and exit actions hold signed ids, and either sign counts
// as a use.
int NamesInTokensOrActions(const SignalElement* e, uint32_t id) {
  for (int i = 0; i < e->tokenCount; i++)
    if (e->tokens[i] == id) return 1;
  for (int i = 0; i < e->entryCount; i++)
    if (e->entry[i] == (int32_t)id || e->entry[i] == -(int32_t)id) return 1;
  for (int i = 0; i < e->exitCount; i++)
    if (e->exit[i] == (int32_t)id || e->exit[i] == -(int32_t)id) return 1;
  return 0;
}

// The systems made by the paste that runs (a failed paste takes them back).
std::vector<uint32_t> PastedSystems;
}  // namespace

int IsSystemReferencedInBox(uint32_t id, const ElementBox& box) {
  for (const SignalElement* e = Signals.elements; e; e = e->next)
    if (InBox(e, box) && NamesInTokensOrActions(e, id)) return 1;
  return 0;
}

// ---- the pattern lines (as the TP schedule) and the systems ------------------------------------------
int WriteSignalSystemsText(const ElementBox& box) {
  SetInfoBoxText(GetLangText(LANG_ID(14100)));
  int r = WriteCopyTextMarker(u"SIGANL", u'A');
  for (const SignalSystem* s = Signals.systems; s && !r; s = s->next) {
    if (!IsSystemReferencedInBox(s->id, box) && !AnyDepotSlotOfSignalSystemInBox(s->id, box) &&
        !StateSwitchInBoxUsesElement(s->id, box))
      continue;
    // The pattern is written only when flag bit 1 is set. Without a pattern the flag is written
    // cleared, so the reader expects no pattern line.
    const SignalTimePattern* p = (s->flags & 1) ? s->pattern : nullptr;
    int textLength = s->text && s->textLength > 0 ? s->textLength : 0;
    // Cut at INFO_TEXT_MAX, because the reader refuses any longer length.
    if (textLength > INFO_TEXT_MAX) textLength = INFO_TEXT_MAX;
    char16_t line[HEAD_CHARS];
    int n = PutQuoted(line, 0, s->name);
    FormatCopyLine(line + n, HEAD_CHARS - n, ",%x,%u,%u,%u", p ? s->flags : s->flags & ~1u,
                   (uint32_t)s->maximum, (uint32_t)s->threshold, (uint32_t)textLength);
    r = AppendCopyLine(line);
    if (!r && p) {
      FormatCopyLine(line, HEAD_CHARS, "%x,%u,%u", p->kind, p->length, p->duration);
      r = AppendCopyLine(line);
      if (!r) r = WriteScheduleCopyLines(p->bytes, p->length);
    }
    if (!r && textLength) r = EscapeInfoText(s->text, textLength);
  }
  return r ? r : WriteCopyTextMarker(u"SIGANL", u'E');
}

// Returns BAD or the warning bits. lineIndex moves past the E marker only when the whole section
// reads.
int ReadSignalSystemsText(int* lineIndex) {
  SetInfoBoxText(GetLangText(LANG_ID(14100)));
  static char16_t line[HEAD_CHARS + 1];
  static char16_t text[INFO_TEXT_MAX + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n++, HEAD_CHARS, line)) return BAD;
  int warnings = 0;
  for (;; n++) {
    if (ReadCopyLine(n, HEAD_CHARS, line)) return BAD;
    // The first line that does not start with a quote ends the systems, and it must be the E
    // marker.
    if (line[0] != u'"') break;
    char16_t name[SIGNAL_NAME_CHARS];
    int used;
    if (!TakeQuoted(line, name, 0, &used)) return BAD;
    static const int kHead[4] = {16, 10, 10, 10};
    int64_t f[5];
    if (ParseCopyFields(line + used, kHead, 4, f) != 4) return BAD;
    const uint32_t flags = (uint32_t)f[0];
    const int64_t textLength = f[3];
    if (textLength > INFO_TEXT_MAX) return BAD;
    uint8_t* pattern = nullptr;
    int64_t p[3] = {0, 0, 0};
    int patternOk = 0;
    if (flags & 1) {
      static const int kPattern[3] = {16, 10, 10};
      if (ReadCopyLine(++n, HEAD_CHARS, line) || ParseCopyFields(line, kPattern, 3, p) != 3)
        return BAD;
      // The pattern length must lie in 1..SIGNAL_PATTERN_MAX and the kind must be at most 255.
      if (p[1] < 1 || p[1] > (int64_t)SIGNAL_PATTERN_MAX || p[0] > 255) return BAD;
      pattern = (uint8_t*)MemAlloc((size_t)p[1]);
      if (!pattern) return BAD;
      if (ReadScheduleCopyLines(&n, (uint32_t)p[1], pattern)) {
        MemFree(pattern);
        return BAD;
      }
      // A pattern that fails its check has still read all its lines, so the reading stays in step.
      // The pattern is dropped only when the system is stored.
      patternOk = CheckTimePattern(pattern, (size_t)p[1]) == 0;
    }
    int textOk = 1;
    if (textLength > 0) {
      // n moves to the first text line for the call and is stepped back after it, so the loop's
      // n++ goes on from where UnescapeInfoText left n. A result of 2 is fatal. Any other nonzero
      // result only drops the text.
      ++n;
      int r = UnescapeInfoText(&n, text, (int)textLength);
      --n;
      if (r == 2) {
        if (pattern) MemFree(pattern);
        return BAD;
      }
      textOk = r == 0;
    }
    uint32_t id = 0;
    // A name already taken by a system or an element makes no new system.
    if (FindSignalSystemByNameExact(name) || FindSignalElementByNameExact(name)) {
      warnings |= 4;  // the system of that name is used as it is
    } else if (!(id = CreateSignalSystem(0))) {
      warnings |= 8;
    } else {
      // A pattern that does not hold together is dropped, as a text that cannot be stored.
      if ((flags & 1) && !patternOk) warnings |= 16;
      if (!textOk) warnings |= 16;
      int r = SetSignalSystem(
          id, name, patternOk ? flags : flags & ~1u, textOk && textLength > 0 ? text : nullptr,
          textOk ? (int)textLength : 0, patternOk ? pattern : nullptr, (uint32_t)p[0],
          patternOk ? (uint32_t)p[1] : 0, (uint32_t)p[2], (int)f[1], (int)f[2], 0);
      // A system that cannot be stored is deleted again. Only stored systems are kept for taking
      // back.
      if (r) {
        warnings |= 16;
        DeleteSignalSystem(id);
      } else {
        PastedSystems.push_back(id);
      }
    }
    if (pattern) MemFree(pattern);
  }
  if (!IsCopyTextMarker(line, u"SIGANL", u'E')) return BAD;
  *lineIndex = n + 1;
  return warnings;
}

void NoteSignalSystemsBeforePaste() { PastedSystems.clear(); }

// Deletes every system this paste made, whatever the box.
void RemoveSignalSystemsOfPaste(const ElementBox&) {
  for (uint32_t id : PastedSystems) DeleteSignalSystem(id);
  PastedSystems.clear();
}

// ---- the elements -----------------------------------------------------------------------------------
int WriteSignalElementsText(const ElementBox& box) {
  SetInfoBoxText(GetLangText(LANG_ID(14120)));
  int r = WriteCopyTextMarker(u"SIGELEM", u'A');
  static char16_t line[PAIR_CHARS + 1];
  for (const SignalElement* e = Signals.elements; e && !r; e = e->next) {
    if (!InBox(e, box)) continue;
    int n = PutQuoted(line, 0, e->name);
    line[n++] = u',';
    // An empty quoted name stands for no link, and the reader accepts it empty there.
    n = PutQuoted(line, n, e->linked ? e->linked->name : u"");
    // The last two fields are the element's id and its linked id. The reader uses them as pasteId
    // and pasteLinkId to link pasted elements to each other.
    FormatCopyLine(line + n, PAIR_CHARS + 1 - n, ",%x,%x,%i,%x,%x,%x,%x,%x,%x,%x,%x,%x,%x,%x", e->x,
                   e->y, e->level, e->flags, e->form, (uint32_t)e->entryDelay,
                   (uint32_t)e->exitDelay, (uint32_t)e->tokenCount, (uint32_t)e->trainValue,
                   e->storedValue, (uint32_t)e->entryCount, (uint32_t)e->exitCount, e->id,
                   e->linked ? e->linked->id : e->linkedId);
    r = AppendCopyLine(line);
    if (!r && e->tokenCount > 0) {
      FormatConditionExpression(line, CONDITION_CHARS + 1, e->tokens, e->tokenCount);
      r = AppendCopyLine(line);
    }
    if (!r && e->entryCount > 0) {
      FormatSignedSystemList(line, ACTION_CHARS + 1, e->entry, e->entryCount);
      r = AppendCopyLine(line);
    }
    if (!r && e->exitCount > 0) {
      FormatSignedSystemList(line, ACTION_CHARS + 1, e->exit, e->exitCount);
      r = AppendCopyLine(line);
    }
    // Written even when empty whenever the flag is set, because the reader reads one line for each
    // flag.
    if (!r && (e->flags & (SIGEL_LINES | SIGEL_LINES_NEG))) {
      line[0] = 0;
      if (e->lines && e->lineWords)
        FormatConditions(line, LINE_LIST_CHARS + 1, e->lines, (int)e->lineWords, 0);
      r = AppendCopyLine(line);
    }
    if (!r && (e->flags & (SIGEL_SLOTS | SIGEL_SLOTS_NEG))) {
      line[0] = 0;
      if (e->slots && e->slotWords)
        FormatPairList(line, PAIR_CHARS + 1, e->slots, (int)e->slotWords);
      r = AppendCopyLine(line);
    }
  }
  return r ? r : WriteCopyTextMarker(u"SIGELEM", u'E');
}

// The cell of an element that could not be made shows plain track: the symbol number becomes
// ((number & 7) >> 1) with 0 and 1 exchanged.
static void PlainTrackAt(int x, int y, int level) {
  // Only codes below 0x8000 that classify as signal symbols are changed. For example, 0x203 has
  // low number 3, which gives kTrack[(3 & 7) >> 1] = kTrack[1] = 0, so the cell becomes 0x200.
  uint32_t code = GetCell(x, y, level);
  if (code >= 0x8000 || !ClassifySignalSymbol(code, nullptr)) return;
  static const uint32_t kTrack[4] = {1, 0, 2, 3};
  SetCell(x, y, level, (code & ~0x1FFu) | kTrack[(code & 7) >> 1]);
}

// Positions are shifted by dx, dy and dlevel. Each element gets a new name from
// MakeUniqueSignalName, so the name in the text is only checked. Returns BAD or warning bit 4 for
// elements that could not be made.
int ReadSignalElementsText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(14120)));
  static char16_t line[PAIR_CHARS + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n++, HEAD_CHARS, line)) return BAD;
  // pasteId is cleared on every existing element, so the relinking at the end touches only the
  // elements this paste made.
  for (SignalElement* e = Signals.elements; e; e = e->next) e->pasteId = e->pasteLinkId = 0;
  int warnings = 0;
  for (;; n++) {
    if (ReadCopyLine(n, HEAD_CHARS, line)) return BAD;
    if (line[0] != u'"') break;
    char16_t name[SIGNAL_NAME_CHARS], linkedName[SIGNAL_NAME_CHARS];
    int used, used2;
    if (!TakeQuoted(line, name, 0, &used) || !TakeQuoted(line + used, linkedName, 1, &used2))
      return BAD;
    // The level is written with %i and read with radix entry -10. The other fields were written in
    // hex.
    static const int kFields[14] = {16, 16, -10, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
    int64_t f[15];
    if (ParseCopyFields(line + used + used2, kFields, 14, f) != 14) return BAD;
    // The shifted position is summed in 64 bits and checked before it is narrowed to int.
    const int64_t px = f[0] + dx, py = f[1] + dy, pl = f[2] + dlevel;
    if (!CopyTextPositionOk(px, py, pl)) return BAD;
    const int x = (int)px, y = (int)py, level = (int)pl;
    uint32_t flags = (uint32_t)f[3];
    // The sub-lines, all read before anything is made.
    uint32_t tokens[SIGNAL_TOKENS_MAX];
    int32_t entry[SIGNAL_ACTIONS_MAX + 1], exit[SIGNAL_ACTIONS_MAX + 1];
    int tokenCount = 0, entryCount = 0, exitCount = 0;
    // f[7], f[10] and f[11] are the token, entry and exit counts, which decide which sub-lines
    // follow. A line that does not parse still counts as read but gives a count of 0.
    if (f[7] > 0) {
      if (ReadCopyLine(++n, CONDITION_CHARS, line)) return BAD;
      tokenCount = ParseConditionExpression(line, tokens);
      if (tokenCount < 0) tokenCount = 0;
    }
    if (f[10] > 0) {
      if (ReadCopyLine(++n, ACTION_CHARS, line)) return BAD;
      entryCount = ParseSignedSystemList(line, entry);
      if (entryCount < 0 || entryCount > SIGNAL_ACTIONS_MAX) entryCount = 0;
    }
    if (f[11] > 0) {
      if (ReadCopyLine(++n, ACTION_CHARS, line)) return BAD;
      exitCount = ParseSignedSystemList(line, exit);
      if (exitCount < 0 || exitCount > SIGNAL_ACTIONS_MAX) exitCount = 0;
    }
    static uint32_t lines[COND_MAX_WORDS];
    int lineWords = 0;
    if (flags & (SIGEL_LINES | SIGEL_LINES_NEG)) {
      if (ReadCopyLine(++n, LINE_LIST_CHARS, line)) return BAD;
      lineWords = line[0] ? ParseConditions(line, COND_KIND_ACTIONS, lines) : 0;
      // An empty or unreadable line list clears only SIGEL_LINES.
      if (lineWords < 1) {
        lineWords = 0;
        flags &= ~SIGEL_LINES;
      }
    }
    static uint32_t slots[2 * PAIR_LIST_MAX + 2];
    int slotWords = 0;
    if (flags & (SIGEL_SLOTS | SIGEL_SLOTS_NEG)) {
      if (ReadCopyLine(++n, PAIR_CHARS, line)) return BAD;
      slotWords = line[0] ? ParsePairList(line, slots) : 0;
      if (slotWords < 1) {
        slotWords = 0;
        flags &= ~SIGEL_SLOTS;
      }
    }
    // An existing element of the linked name. The relinking below replaces this link when the
    // linked element was pasted too.
    const SignalElement* linkedNow =
        linkedName[0] ? FindSignalElementByNameExact(linkedName) : nullptr;
    SignalElement* e = nullptr;
    // Its sub-lines were already read, so after the cell turns to plain track the reading goes on
    // with the next element.
    if (CreateSignalElement(x, y, level, (uint32_t)f[4], GetCell(x, y, level), &e) || !e) {
      warnings |= 4;
      PlainTrackAt(x, y, level);
      continue;
    }
    char16_t fresh[SIGNAL_NAME_CHARS];
    SignalElementFields fields = {};
    fields.name = fresh;
    fields.kind = e->kind;
    fields.flags = flags;
    fields.tokens = tokens;
    fields.tokenCount = tokenCount;
    fields.linkedId = linkedNow ? linkedNow->id : 0;
    fields.trainValue = (int32_t)(uint32_t)f[8];
    fields.storedValue = (uint32_t)f[9];
    fields.entry = entry;
    fields.entryCount = entryCount;
    fields.exit = exit;
    fields.exitCount = exitCount;
    fields.delay = (int32_t)(uint32_t)f[5];
    fields.lines = lineWords ? lines : nullptr;
    fields.lineWords = (uint32_t)lineWords;
    fields.slots = slotWords ? slots : nullptr;
    fields.slotWords = (uint32_t)slotWords;
    fields.pasteId = (uint32_t)f[12];
    fields.pasteLinkId = (uint32_t)f[13];
    // An element that cannot be named or stored is deleted again and its cell turns to plain
    // track.
    if (MakeUniqueSignalName((int)e->kind, nullptr, fresh) ||
        SetSignalElement(x, y, level, fields)) {
      DeleteSignalElementAt(x, y, level);
      PlainTrackAt(x, y, level);
      warnings |= 4;
    }
  }
  if (!IsCopyTextMarker(line, u"SIGELEM", u'E')) return BAD;
  *lineIndex = n + 1;
  // Links among the pasted elements: to the element pasted from the one linked in the copy.
  int relinked = 0;
  // An element whose copied link names a pasted element (by its old id) is linked to that
  // element's new id. When no pasted element matches, the link is kept only when the element found
  // by name has the same id as in the copy. For example, with a copied link to 7, the link stays
  // only if the element found by name has id 7.
  for (SignalElement* e = Signals.elements; e; e = e->next) {
    if (!e->pasteId || !e->pasteLinkId) continue;
    SignalElement* target = nullptr;
    for (SignalElement* t = Signals.elements; t && !target; t = t->next)
      if (t->pasteId == e->pasteLinkId) target = t;
    if (target) {
      e->linkedId = target->id;
    } else if (e->pasteLinkId != e->linkedId) {
      e->linkedId = 0;
    }
    ResolveElementReferences(e);
    relinked = 1;
  }
  // Member lists are rebuilt once, after all the links are set.
  if (relinked) RebuildSystemMembers(nullptr);
  return warnings;
}

// ---- block hooks ------------------------------------------------------------------------------------
static std::vector<SignalElement*> ElementsInBox(const ElementBox& box) {
  std::vector<SignalElement*> v;
  for (SignalElement* e = Signals.elements; e; e = e->next)
    if (InBox(e, box)) v.push_back(e);
  return v;
}

void MoveSignalsInBox(const ElementBox& box, int dx, int dy, int dlevel) {
  // The elements are gathered before any is moved, so the moves run over a fixed set.
  for (SignalElement* e : ElementsInBox(box))
    MoveSignalElement(e, e->x + dx, e->y + dy, e->level + dlevel, e->kind);
}

void TransformSignalsInBox(const ElementBox& box, int a, int b, int c, int d) {
  for (SignalElement* e : ElementsInBox(box)) {
    int x, y;
    // The new position is scaled about the box corner, and the level stays the same.
    ScaleBlockPosition(box.x0, box.y0, e->x, e->y, e->level, a, b, c, d, &x, &y);
    MoveSignalElement(e, x, y, e->level, e->kind);
  }
}

// Each element goes as the delete at a cell takes it: the links of elements outside the box to it
// are removed before it is freed, and the member lists are rebuilt.
void DeleteSignalsInBox(const ElementBox& box) {
  std::vector<SignalElement*> inBox = ElementsInBox(box);
  std::vector<ElementBox> cells;
  for (SignalElement* e : inBox) cells.push_back({e->x, e->y, e->level, 0, 0, 0});
  // Deleted by cell, from positions copied before the first delete, so no freed element is read
  // again.
  for (const ElementBox& c : cells) DeleteSignalElementAt(c.x0, c.y0, c.level0);
}

// Returns 0 when no element lies in a, 2 when one in a lies outside b, and otherwise 1.
int SignalsCrossBox(const ElementBox& a, const ElementBox& b) {
  int any = 0;
  for (const SignalElement* e = Signals.elements; e; e = e->next) {
    if (!InBox(e, a)) continue;
    if (!InBox(e, b)) return 2;
    any = 1;
  }
  return any;
}
