// The copy texts "TP", "RP" and "DWX" of a block: written from the elements inside the box and
// read back at an offset, with temporary names while pasting (the pasted TP cells of one element
// share a name and so become one element again) and free copy names afterwards.
#include <algorithm>
#include <vector>
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/timepattern.h"
#include "elements/conditions.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/schedule_text.h"
#include "elements/tp.h"
#include "model/cellcodes.h"
#include "model/grid.h"

namespace {
constexpr int LINE_CHARS = 120;  // element and schedule lines
constexpr int LIST_CHARS = COND_TEXT_CAPACITY;
constexpr int SCHEDULE_ITEMS_PER_LINE = 40;
// Result for copy text that cannot be read. Otherwise the readers set bit 1 for an element a cell
// could not take and bit 2 for a list or schedule that was not applied.
constexpr int BAD_TEXT = 4;
// RenameTpCopies and RenameDwxCopies find pasted elements by these prefixes.
const char16_t kTpTemp[] = u"__W7QC2P5X_";
const char16_t kDwxTemp[] = u"__W7QC3P6X_";

// 1 when s begins with prefix. s is read only as far as prefix reaches, and a shorter s stops at
// its 0, which matches no prefix character.
int StartsWith(const char16_t* s, const char16_t* prefix) {
  for (; *prefix; s++, prefix++)
    if (*s != *prefix) return 0;
  return 1;
}

// The pasted position, 0 when it lies off the grid.
int Offset(const int64_t* f, int dx, int dy, int dlevel, int* x, int* y, int* level) {
  int64_t px = f[0] + dx, py = f[1] + dy, pl = f[2] + dlevel;
  if (!CopyTextPositionOk(px, py, pl)) return 0;  // outside the paste's target box
  *x = (int)px, *y = (int)py, *level = (int)pl;
  return 1;
}

// The cell could not take its element: it is emptied.
void EmptyCell(int x, int y, int level) { SetCell(x, y, level, CELL_EMPTY); }
}  // namespace

// ---- TP ------------------------------------------------------------------------------------------
int WriteTpCopyText(const ElementBox& box) {
  // Each cell of a TP element that lies in the box, its main cell or one of its partCount parts,
  // gets its own line set. Each set repeats the element's id, flags, counts, times and value, so
  // an element that crosses the box edge is copied only in part.
  SetInfoBoxText(GetLangText(LANG_ID(9120)));
  // The cells inside the box in the order of a walk over the box (level, row, column), gathered
  // from the list instead of asking every cell of the box.
  struct Found {
    int level, y, x;
    const TpElement* e;
    const TpCell* c;
  };
  std::vector<Found> cells;
  for (const TpElement* e = TpHead; e; e = e->next)
    for (int i = 0; i <= e->partCount; i++) {
      const TpCell* c = i == 0 ? &e->main : &e->parts[i - 1];
      if (InElementBox(box, c->x, c->y, c->level)) cells.push_back({c->level, c->y, c->x, e, c});
    }
  std::sort(cells.begin(), cells.end(), [](const Found& a, const Found& b) {
    if (a.level != b.level) return a.level < b.level;
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  int r = WriteCopyTextMarker(u"TP", u'A');
  for (const Found& f : cells) {
    if (r) break;
    const TpElement* e = f.e;
    char16_t line[LIST_CHARS + 1];
    // The element line is followed by its schedule lines (none for scheduleLength 0) and one
    // condition line, which can be empty. ReadTpCopyText reads them back in this order.
    FormatCopyLine(line, LINE_CHARS + 1, "%u,%x,%x,%x,%i,%x,%x,%u,%u,%u,%x,%x,%x,%x,%x,%x,%u",
                   e->id, e->flags, f.x, f.y, f.level, f.c->mask, f.c->state, e->queueCount,
                   e->capacity, e->scheduleLength, e->times[0], e->times[1], e->times[2],
                   e->times[3], e->times[4], e->times[5], e->value);
    r = AppendCopyLine(line);
    if (!r) r = WriteScheduleCopyLines(e->schedule, e->scheduleLength);
    if (!r) {
      FormatConditions(line, LIST_CHARS, e->list, e->listLength, 0);
      r = AppendCopyLine(line);
    }
  }
  return r ? r : WriteCopyTextMarker(u"TP", u'E');
}

// Each item is written as two hex digits and a comma, so 40 items fill exactly LINE_CHARS = 120
// characters. A length of 90 gives lines of 40, 40 and 10 items, and a length of 0 writes no line.
int WriteScheduleCopyLines(const uint8_t* bytes, uint32_t length) {
  char16_t line[LINE_CHARS + 1];
  int r = 0;
  for (uint32_t i = 0; i < length && !r; i += SCHEDULE_ITEMS_PER_LINE) {
    int n = 0;
    for (uint32_t k = i; k < length && k < i + SCHEDULE_ITEMS_PER_LINE; k++)
      n += FormatCopyLine(line + n, LINE_CHARS + 1 - n, "%02x,", bytes[k]);
    r = AppendCopyLine(line);
  }
  return r;
}

// Reads one line per 40 items after line *n, and *n ends on the last line read. A line with fewer
// fields than it should have, or an item outside 0..255, gives BAD_TEXT.
int ReadScheduleCopyLines(int* n, uint32_t length, uint8_t* bytes) {
  static char16_t line[LINE_CHARS + 1];
  for (uint32_t i = 0; i < length; i += SCHEDULE_ITEMS_PER_LINE) {
    if (ReadCopyLine(++*n, LINE_CHARS, line)) return BAD_TEXT;
    uint32_t want =
        length - i < (uint32_t)SCHEDULE_ITEMS_PER_LINE ? length - i : SCHEDULE_ITEMS_PER_LINE;
    static const int kHex[SCHEDULE_ITEMS_PER_LINE] = {
        16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
        16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
    int64_t items[SCHEDULE_ITEMS_PER_LINE + 1];
    if (ParseCopyFields(line, kHex, (int)want, items) < (int)want) return BAD_TEXT;
    for (uint32_t k = 0; k < want; k++) {
      if (items[k] < 0 || items[k] > 255) return BAD_TEXT;
      bytes[i + k] = (uint8_t)items[k];
    }
  }
  return 0;
}

// Each pasted element gets the first copy name from its id upwards that no element has.
static void RenameTpCopies() {
  // Each pass renames one element and then searches again from the head, ending when no name
  // starts with the TP prefix. The number starts at the element's id and wraps from 99999 to 0, so
  // for id 42 with _____COPY_T00042 taken, _____COPY_T00043 is tried next.
  for (;;) {
    TpElement* e = TpHead;
    while (e && !StartsWith(e->name, kTpTemp)) e = e->next;
    if (!e) return;
    char16_t name[TP_NAME_CHARS + 1];
    uint32_t k = e->id;
    for (int tries = 0; tries <= 100000; tries++, k = k >= 99999 ? 0 : k + 1) {
      FormatCopyLine(name, TP_NAME_CHARS + 1, "_____COPY_T%05u", k);
      if (!FindTpByName(name)) break;
    }
    // The element's own values are passed back so that only its name changes.
    ChangeTpAt(e->main.x, e->main.y, e->main.level, name, e->flags, e->main.mask, e->main.state,
               e->queueCount, e->capacity, e->times, e->value);
  }
}

// The first line, the opening marker, is read but not checked. Bit 1 of the result marks a cell
// that could not take its element and was emptied. Bit 2 marks an element whose conditions or
// schedule were not set.
int ReadTpCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(9120)));
  static char16_t line[LIST_CHARS + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n, LINE_CHARS, line)) return BAD_TEXT;
  int result = 0;
  std::vector<uint8_t> schedule;
  for (;;) {
    if (ReadCopyLine(++n, LINE_CHARS, line)) return BAD_TEXT;
    static const int kBases[17] = {10, 16, 16, 16, -10, 16, 16, 10, 10,
                                   10, 16, 16, 16, 16,  16, 16, 10};
    int64_t f[18];
    if (ParseCopyFields(line, kBases, 17, f) != 17) break;
    int x, y, level;
    if (!Offset(f + 2, dx, dy, dlevel, &x, &y, &level)) return BAD_TEXT;
    uint32_t length = (uint32_t)f[9];
    // The id must fit the five digits of the temporary name, and the schedule length is bounded
    // before it sizes the buffer.
    if (f[9] < 0 || f[9] > TP_SCHEDULE_MAX || f[0] < 0 || f[0] > 99999) return BAD_TEXT;
    uint32_t times[TP_TIMES];
    for (int i = 0; i < TP_TIMES; i++) times[i] = (uint32_t)f[10 + i];
    char16_t name[TP_NAME_CHARS + 1];
    FormatCopyLine(name, TP_NAME_CHARS + 1, "__W7QC2P5X_%05u", (uint32_t)f[0]);
    // A queue count or capacity above 255 is refused without calling SetTpAt.
    int added = f[7] <= 255 && f[8] <= 255 &&
                SetTpAt(x, y, level, name, (uint32_t)f[1], (uint32_t)f[5], (uint32_t)f[6],
                        (int)f[7], (int)f[8], times, (uint32_t)f[16]) == 0;
    if (!added) {
      EmptyCell(x, y, level);
      result |= 1;
    }
    schedule.assign(length + 1, 0);
    // The schedule and condition lines are read even for a refused element, so the next element
    // line is found at the right place.
    if (ReadScheduleCopyLines(&n, length, schedule.data())) return BAD_TEXT;
    if (ReadCopyLine(++n, LIST_CHARS, line)) return BAD_TEXT;
    if (!added) continue;
    static uint32_t list[COND_MAX_WORDS];
    // An empty condition line gives no words. A parse error or a failed CheckLineRefList marks the
    // list as bad with -1.
    int words = line[0] ? ParseConditions(line, COND_KIND_ALL, list) : 0;
    if (words < 0 || (words && CheckLineRefList(list, words))) words = -1;
    // A schedule is taken when it is empty, passes CheckTimePattern, or starts with byte 0.
    int patternOk =
        length == 0 || CheckTimePattern(schedule.data(), length) == 0 || schedule[0] == 0;
    TpElement* e = FindTpAt(x, y, level);
    if (words < 0 || !patternOk || !e ||
        SetTpScheduleData(e, list, words, length ? schedule.data() : nullptr, length))
      result |= 2;
  }
  if (!IsCopyTextMarker(line, u"TP", u'E')) return BAD_TEXT;
  *lineIndex = n + 1;
  // Only a text that was read through to its end marker reaches the renaming.
  RenameTpCopies();
  return result;
}

// ---- route points ------------------------------------------------------------------------------------
int RpCopyBlock(const ElementBox& box) {
  // Each route point gives an element line and a value line whose first four numbers are the list
  // lengths, then one line per non-empty list: condition lists for 0 and 1, and pair lists for 2
  // and 3.
  SetInfoBoxText(GetLangText(LANG_ID(15720)));
  int r = WriteCopyTextMarker(u"RP", u'A');
  for (ElementHeader* h = RpStore.head; h && !r; h = h->next) {
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    RpRecord* e = (RpRecord*)h;
    char16_t line[LIST_CHARS + 1];
    FormatCopyLine(line, LINE_CHARS, "%x,%x,%i,%u,%x,%x", h->x, h->y, h->level, e->type,
                   e->directionMask, e->state);
    r = AppendCopyLine(line);
    if (!r) {
      FormatCopyLine(line, LINE_CHARS, "%u,%u,%u,%u,%x,%x,%u,%u,%u,%x", e->length[0], e->length[1],
                     e->length[2], e->length[3], e->actionWord, (uint32_t)e->values[0],
                     (uint32_t)e->values[1], (uint32_t)e->values[2], (uint32_t)e->values[3],
                     e->flags);
      r = AppendCopyLine(line);
    }
    for (int n = 0; n < RP_LISTS && !r; n++) {
      if (!e->length[n]) continue;
      const uint32_t* list;
      // List n is fetched under the number n + 1 for the first two and n + 2 after that, so lists
      // 0 to 3 use 1, 2, 4 and 5.
      RpGetList(h->x, h->y, h->level, n < 2 ? n + 1 : n + 2, &list, nullptr, nullptr, nullptr,
                nullptr, nullptr);
      if (n < 2)
        FormatConditions(line, LIST_CHARS, list, (int)e->length[n], 0);
      else
        FormatPairList(line, LIST_CHARS, list, (int)e->length[n]);
      r = AppendCopyLine(line);
    }
  }
  return r ? r : WriteCopyTextMarker(u"RP", u'E');
}

// An element line over 200 characters, or one without six fields, ends the loop and must be the
// end marker. Bits 1 and 2 of the result mean the same as in ReadTpCopyText.
int RpReadCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(15720)));
  static char16_t line[LIST_CHARS + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n, LIST_CHARS, line)) return BAD_TEXT;
  int result = 0;
  for (;;) {
    if (ReadCopyLine(++n, LIST_CHARS, line)) return BAD_TEXT;
    static const int kElement[6] = {16, 16, -10, 10, 16, 16};
    int64_t f[7];
    if (StringLength(line) > 200 || ParseCopyFields(line, kElement, 6, f) != 6) break;
    int x, y, level;
    if (!Offset(f, dx, dy, dlevel, &x, &y, &level)) return BAD_TEXT;
    if (ReadCopyLine(++n, LIST_CHARS, line)) return BAD_TEXT;
    static const int kValues[10] = {10, 10, 10, 10, 16, 16, 10, 10, 10, 16};
    int64_t v[11];
    int fields = ParseCopyFields(line, kValues, 10, v);
    // The old route point is removed before the new one is made, so a refused creation leaves the
    // cell empty.
    RpRemoveAt(x, y, level);
    RpRecord* rec = nullptr;
    if (f[3] > 255 || CreateRpRecord(nullptr, x, y, level, (uint32_t)f[3], (uint32_t)f[4],
                                     (uint32_t)f[5], &rec)) {
      EmptyCell(x, y, level);
      result |= 1;
      // Its list lines are read and dropped (as many as the second line names).
      for (int k = 0; fields == 10 && k < 4; k++)
        if (v[k] && ReadCopyLine(++n, LIST_CHARS, line)) return BAD_TEXT;
      continue;
    }
    // A created element needs all ten values, because its list lines cannot be counted without
    // them.
    if (fields != 10) return BAD_TEXT;
    static uint32_t words[2 * COND_MAX_WORDS + 4 * PAIR_LIST_MAX];
    uint32_t lengths[RP_LISTS] = {};
    // All lists are packed one after another into words, with lengths[k] giving each part. A bad
    // list counts as 0 words and stops RpSetLists from being called.
    uint32_t at = 0;
    int listsOk = 1;
    for (int k = 0; k < RP_LISTS; k++) {
      if (!v[k]) continue;
      if (ReadCopyLine(++n, LIST_CHARS, line)) return BAD_TEXT;
      int m = k < 2 ? ParseConditions(line, COND_KIND_ROUTE, words + at)
                    : ParsePairList(line, words + at);
      if (m < 0 || (k < 2 && m && CheckLineRefList(words + at, m))) {
        listsOk = 0;
        m = 0;
      }
      lengths[k] = (uint32_t)m;
      at += (uint32_t)m;
    }
    // A failed list or a refusal from RpSetLists sets bit 2 and keeps the element.
    if (!listsOk || RpSetLists(x, y, level, lengths, (uint32_t)v[4], (int32_t)(uint32_t)v[5],
                               (int32_t)v[8], (int32_t)v[7], (int32_t)v[6], (uint32_t)v[9], words))
      result |= 2;
  }
  if (!IsCopyTextMarker(line, u"RP", u'E')) return BAD_TEXT;
  *lineIndex = n + 1;
  return result;
}

// ---- Dwx -------------------------------------------------------------------------------------------
int DwxCopyBlock(const ElementBox& box) {
  // Two lines per element in the box: position, mask and state, then its condition list.
  SetInfoBoxText(GetLangText(LANG_ID(9620)));
  int r = WriteCopyTextMarker(u"DWX", u'A');
  for (ElementHeader* h = DwxStore.head; h && !r; h = h->next) {
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    const DwxRecord* e = (const DwxRecord*)h;
    char16_t line[LIST_CHARS + 1];
    FormatCopyLine(line, LINE_CHARS, "%x,%x,%i,%x,%x", h->x, h->y, h->level, e->directionMask,
                   e->state);
    r = AppendCopyLine(line);
    if (!r) {
      FormatConditions(line, LIST_CHARS, e->list, e->listLength, 0);
      r = AppendCopyLine(line);
    }
  }
  return r ? r : WriteCopyTextMarker(u"DWX", u'E');
}

// Pasted elements get the first free copy name from the element count + 1 on, one at a time.
static void RenameDwxCopies() {
  // Numbers start at the element count + 1, so with 12 elements _____COPY_L00013 is tried first,
  // wrapping from 99999 to 0. The record is made again under the new name at the same cell with
  // the same mask and state, and its list is detached first.
  for (;;) {
    DwxRecord* e = nullptr;
    for (ElementHeader* h = DwxStore.head; h && !e; h = h->next)
      if (StartsWith(((DwxRecord*)h)->name, kDwxTemp)) e = (DwxRecord*)h;
    if (!e) return;
    char16_t name[DWX_NAME_CHARS + 1];
    uint32_t k = (uint32_t)DwxStore.count + 1;
    for (int tries = 0; tries <= 100000; tries++, k = k >= 99999 ? 0 : k + 1) {
      FormatCopyLine(name, DWX_NAME_CHARS + 1, "_____COPY_L%05u", k);
      if (!FindDwxByName(name)) break;
    }
    int x = e->h.x, y = e->h.y, level = e->h.level;
    uint32_t mask = e->directionMask, state = e->state;
    int32_t length = e->listLength;
    uint32_t* list = e->list;
    e->list = nullptr;  // handed to the renamed record
    if (CreateDwxRecord(x, y, level, name, mask, state) == 0)
      DwxSetValues(x, y, level, length, list);
    if (list) MemFree(list);
  }
}

// DWX lines carry no id, so temporary names come from a counter for each pasted element, wrapping
// at 100000.
int DwxReadCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(9620)));
  static char16_t line[LIST_CHARS + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n, LINE_CHARS, line)) return BAD_TEXT;
  int result = 0;
  uint32_t counter = 0;
  for (;;) {
    if (ReadCopyLine(++n, LINE_CHARS, line)) return BAD_TEXT;
    static const int kElement[5] = {16, 16, -10, 16, 16};
    int64_t f[6];
    if (ParseCopyFields(line, kElement, 5, f) != 5) break;
    int x, y, level;
    if (!Offset(f, dx, dy, dlevel, &x, &y, &level)) return BAD_TEXT;
    char16_t name[DWX_NAME_CHARS + 1];
    FormatCopyLine(name, DWX_NAME_CHARS + 1, "__W7QC3P6X_%05u", counter++ % 100000);
    int added = DwxCreateNamed(x, y, level, name, (uint32_t)f[3], (uint32_t)f[4]) == 0;
    if (!added) {
      EmptyCell(x, y, level);
      result |= 1;
    }
    // The condition line is read even for a refused element, to keep the line position.
    if (ReadCopyLine(++n, LIST_CHARS, line)) return BAD_TEXT;
    if (!added) continue;
    static uint32_t list[COND_MAX_WORDS];
    // Only a list of at least one word is checked and set. An empty or unparsable line leaves the
    // element without a list and sets no bit.
    int words = ParseConditions(line, COND_KIND_ALL, list);
    if (words >= 1 && (CheckLineRefList(list, words) || DwxSetValues(x, y, level, words, list)))
      result |= 2;
  }
  if (!IsCopyTextMarker(line, u"DWX", u'E')) return BAD_TEXT;
  *lineIndex = n + 1;
  RenameDwxCopies();
  return result;
}
