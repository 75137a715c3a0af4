// The TP store: elements and their parts, names and ids, placing, changing and deleting, the
// schedule, what trains ask of it, the clock's releases, line references and the block hooks.
#include "elements/tp.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/owned_linelist.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/sim_clock.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// Kept in name order by LinkTpSorted; while loading, records are linked in file order by
// LinkTpAfter instead.
TpElement* TpHead = nullptr;
// Set by FindTpAt to the matched cell: 0 for the main cell, n for parts[n - 1]. It is only
// meaningful right after a successful FindTpAt and is overwritten by the next call.
int TpMatchedPart = 0;
// Changed only by LinkTpSorted, LinkTpAfter, UnlinkTp and the resets, so it always equals the list
// length.
static int TpCount = 0;
static TpElement* LineCursor = nullptr;  // the element NextTpWithLine found last

// The schedule every new element gets, and the fallback wherever a schedule is no pattern.
static const uint8_t kEmptyPattern[3] = {127, TP_DAY_END, 0};

// The element owns its list and schedule buffers, so they are freed with it.
static void FreeTpRecord(TpElement* e) {
  if (e->list) MemFree(e->list);
  if (e->schedule) MemFree(e->schedule);
  MemFree(e);
}

// Only resets the pointers and frees nothing; records still linked must be freed with FreeTpList
// first.
void InitTpStore() {
  TpHead = nullptr;
  TpCount = 0;
  LineCursor = nullptr;
}
void ExitTpStore() { FreeTpList(); }
void FreeTpList() {
  while (TpElement* e = TpHead) {
    TpHead = e->next;
    FreeTpRecord(e);
  }
  TpCount = 0;
  LineCursor = nullptr;
}
int GetTpCount() { return TpCount; }

// ---- cells ---------------------------------------------------------------------------------------
static int CellCount(const TpElement* e) { return 1 + e->partCount; }
// n must lie in 0..partCount; index 0 is the main cell and n >= 1 is parts[n - 1].
static TpCell* CellOf(TpElement* e, int n) { return n == 0 ? &e->main : &e->parts[n - 1]; }
static int CellIs(const TpCell* c, int x, int y, int level) {
  return c->x == x && c->y == y && c->level == level;
}

// Returns the first element in list order that owns the cell, and records which of its cells
// matched in TpMatchedPart.
TpElement* FindTpAt(int x, int y, int level) {
  for (TpElement* e = TpHead; e; e = e->next)
    for (int n = 0; n < CellCount(e); n++)
      if (CellIs(CellOf(e, n), x, y, level)) {
        TpMatchedPart = n;
        return e;
      }
  return nullptr;
}

// The matched cell, with its element in *out when out is given; null when no element owns the
// place.
static TpCell* MatchedCell(int x, int y, int level, TpElement** out) {
  TpElement* e = FindTpAt(x, y, level);
  if (out) *out = e;
  return e ? CellOf(e, TpMatchedPart) : nullptr;
}

// A cell holds a train when its order is positive; orders of holding cells form the release
// sequence.
static int HoldingCount(TpElement* e) {
  int n = 0;
  for (int i = 0; i < CellCount(e); i++) n += CellOf(e, i)->order > 0;
  return n;
}

// The cell's train leaves the order: every later order moves up by one.
static void CloseTpOrderGap(TpElement* e, int order) {
  // For example orders 1, 2, 3 with order 2 leaving become 1 and 2, the former 3 moving up.
  for (int i = 0; i < CellCount(e); i++) {
    TpCell* c = CellOf(e, i);
    if (c->order > order) c->order--;
  }
}

// Closes the gap before zeroing, so the remaining holders stay numbered without a hole.
static void ForgetHeld(TpElement* e, TpCell* c) {
  if (c->order > 0) CloseTpOrderGap(e, c->order);
  c->order = 0;
  c->heldNumber = 0;
}

// The cast only lets CellOf be reused; no cell is changed.
void RedrawTpCells(const TpElement* e) {
  for (int i = 0; i < CellCount(e); i++) {
    const TpCell* c = CellOf((TpElement*)e, i);
    RedrawCellAllViews(c->x, c->y, c->level);
  }
}

// ---- names and ids -------------------------------------------------------------------------------
static const char16_t* SkipBlanks(const char16_t* s) {
  while (*s == u' ') s++;
  return s;
}
// Leading blanks and case are ignored, so "  tp_a" and "TP_A" name the same element.
static int CompareNames(const char16_t* a, const char16_t* b) {
  return CompareStrings(SkipBlanks(a), SkipBlanks(b), CMPS_IGNORE_CASE);
}

// The text is first scanned as a name token; text that is no valid name finds nothing, even when
// it matches a stored name literally.
TpElement* FindTpByName(const char16_t* text) {
  char16_t name[TP_NAME_CHARS + 1];
  if (!text || ScanNameToken(text, name, nullptr, nullptr, TP_NAME_CHARS) != NAME_OK)
    return nullptr;
  for (TpElement* e = TpHead; e; e = e->next)
    if (CompareNames(e->name, name) == 0) return e;
  return nullptr;
}

TpElement* FindTpById(uint32_t id) {
  for (TpElement* e = TpHead; e; e = e->next)
    if (e->id == id) return e;
  return nullptr;
}

// Returns 1 for an unknown name; otherwise the place of the main cell, each output optional.
int GetTpByName(const char16_t* name, int* x, int* y, int* level) {
  TpElement* e = FindTpByName(name);
  if (!e) return 1;
  if (x) *x = e->main.x;
  if (y) *y = e->main.y;
  if (level) *level = e->main.level;
  return 0;
}

// Starts at TpCount + 1 and wraps to 1 beyond TP_MAX_ELEMENTS, trying at most that many ids. With
// ids 1, 2 and 4 in use the search starts at 4, finds it taken and returns 5. 0 means the store is
// full or no id is free.
uint32_t NewTpId() {
  if (TpCount >= TP_MAX_ELEMENTS) return 0;
  uint32_t id = (uint32_t)TpCount + 1;
  for (int tries = 0; tries < TP_MAX_ELEMENTS; tries++) {
    if (id > (uint32_t)TP_MAX_ELEMENTS) id = 1;
    if (!FindTpById(id)) return id;
    id++;
  }
  return 0;
}

// Tries TP_ and the id in five digits, then the same with _00 to _99. The leading blanks only pad,
// since name comparisons skip them. With id 7 the candidates run TP_00007, TP_00007_00, and so on.
// Returns 1 with an empty name when no id or candidate is left.
int MakeNewTpName(char16_t* name) {
  name[0] = 0;
  uint32_t id = NewTpId();
  if (!id) return 1;
  char16_t candidate[32];
  FormatCopyLine(candidate, 32, "        TP_%05u", id);
  if (!FindTpByName(candidate)) return CopyString(name, candidate), 0;
  for (uint32_t k = 0; k <= 99; k++) {
    FormatCopyLine(candidate, 32, "     TP_%05u_%02u", id, k);
    if (!FindTpByName(candidate)) return CopyString(name, candidate), 0;
  }
  return 1;
}

// Steps through the list in its order and wraps around. With four elements, step 1 from index 3
// gives (3 + 1) % 4 = 0. An empty list copies the name unchanged and returns 1.
int GetTpNameRelative(const char16_t* name, char16_t* out, int step) {
  if (!TpHead) {
    if (out && name) CopyString(out, name);
    return 1;
  }
  TpElement* from = FindTpByName(name);
  int index = 0;
  if (from)
    for (TpElement* e = TpHead; e != from; e = e->next) index++;
  else
    step = 0;  // an unknown name gives the first element
  if (from) {
    // A step of zero or less is made positive: step -1 from index 0 becomes 3, and step 0 becomes
    // 4, landing on the same element. Step -6 with four elements becomes -2, then 2.
    if (step <= 0) step += TpCount;
    while (step < 0) step += TpCount;
    index = (index + step) % TpCount;
  }
  TpElement* e = TpHead;
  // The guard on next keeps the walk inside the list even if index ran past its end.
  for (int i = 0; i < index && e->next; i++) e = e->next;
  if (out) CopyString(out, e->name);
  return 0;
}

// ---- list order ----------------------------------------------------------------------------------
static void UnlinkTp(TpElement* e) {
  // Walks the link pointers so the head needs no special case; an element not in the list changes
  // nothing. LineCursor is dropped so NextTpWithLine never continues from an unlinked record.
  for (TpElement** p = &TpHead; *p; p = &(*p)->next)
    if (*p == e) {
      *p = e->next;
      TpCount--;
      if (LineCursor == e) LineCursor = nullptr;
      return;
    }
}

// Inserts after every element whose name compares equal or smaller, so equal names keep their
// insertion order.
static void LinkTpSorted(TpElement* e) {
  TpElement** p = &TpHead;
  while (*p && CompareNames((*p)->name, e->name) <= 0) p = &(*p)->next;
  e->next = *p;
  *p = e;
  TpCount++;
}

// A null after links at the head; no name order is kept here.
static void LinkTpAfter(TpElement* e, TpElement* after) {
  TpElement** p = after ? &after->next : &TpHead;
  e->next = *p;
  *p = e;
  TpCount++;
}

// ---- field checks --------------------------------------------------------------------------------
static int CheckName(const char16_t* text) {
  // 0 for a valid name with only blanks after it, 2 for no name at all, 3 for a bad name or other
  // text after it.
  char16_t name[TP_NAME_CHARS + 1];
  int consumed = 0;
  int r = ScanNameToken(text ? text : u"", name, &consumed, nullptr, TP_NAME_CHARS);
  if (r == NAME_NONE) return 2;
  if (r != NAME_OK) return 3;
  for (const char16_t* p = text + consumed; *p; p++)
    if (*p != u' ') return 3;
  return 0;
}

// Checks in a fixed order and returns the first failure: name 2 or 3, capacity 7, queue count 5,
// times 6, value 8. Times are normalised in place, so callers pass a copy.
int CheckTpFields(const char16_t* name, uint32_t flags, int queueCount, int capacity,
                  uint32_t* times, uint32_t value) {
  if (int r = CheckName(name)) return r;
  if (capacity < 0 || capacity > TP_QUEUE_MAX) return 7;
  if (queueCount < 0 || queueCount > capacity) return 5;
  for (int i = 0; i < TP_TIMES && times; i++) {
    uint32_t t = times[i];
    if (t == 0) continue;
    // A time packs the day mask in the top byte, then hour, minute and second; 0 marks an unused
    // entry.
    uint32_t mask = t >> 24, hour = (t >> 16) & 0xFF, minute = (t >> 8) & 0xFF, second = t & 0xFF;
    if ((mask & 0x7F) == 0) mask = 127;
    // A mask without any of its low seven bits becomes 127, and 24:00 is taken as midnight:
    // 24:00:30 becomes 0:00:30, while 24:01 is rejected.
    if (hour == 24 && minute == 0) hour = 0;
    if (hour >= 24 || minute >= 60 || second >= 60) return 6;
    times[i] = PackDayTime(mask, hour, minute, second);
  }
  if ((flags & TP_WITH_VALUE) && value != 0 && (value < 1 || value > TP_VALUE_MAX)) return 8;
  return 0;
}

// ---- building, changing, deleting ----------------------------------------------------------------
static void SetShared(TpElement* e, uint32_t flags, int queueCount, int capacity,
                      const uint32_t* times, uint32_t value, const int32_t* queue) {
  // Writes the element-wide fields. A value survives only with TP_WITH_VALUE; null times give
  // zeros and a null queue gives -1, an empty slot. The counts are assumed checked, since they are
  // narrowed to uint8_t.
  e->flags = flags;
  e->value = (flags & TP_WITH_VALUE) ? value : 0;
  e->queueCount = (uint8_t)queueCount;
  e->capacity = (uint8_t)capacity;
  for (int i = 0; i < TP_TIMES; i++) e->times[i] = times ? times[i] : 0;
  for (int i = 0; i < TP_QUEUE_MAX; i++) e->queue[i] = queue ? queue[i] : -1;
}

// The mask is cut to 16 bits, and a held number is kept only with a nonzero order.
static void SetCell(TpCell* c, int x, int y, int level, uint32_t mask, uint32_t state,
                    int32_t heldNumber, int order) {
  c->x = x;
  c->y = y;
  c->level = level;
  c->mask = mask & 0xFFFF;
  c->state = state;
  c->heldNumber = order ? heldNumber : 0;
  c->order = (int8_t)order;
}

// Deletes the record of one element entirely.
static void DeleteTpRecord(TpElement* e) {
  // Unlinks before freeing, so neither the list nor LineCursor is left pointing at freed memory.
  UnlinkTp(e);
  FreeTpRecord(e);
}

// Removes one cell. An element of a single cell goes as a whole; otherwise a held train leaves the
// order, and when the main cell goes, the first part takes its place.
int DeleteTpAt(int x, int y, int level) {
  TpElement* e = FindTpAt(x, y, level);
  if (!e) return 1;
  int n = TpMatchedPart;
  if (e->partCount == 0) {
    DeleteTpRecord(e);
    SetNetModified();
    return 0;
  }
  TpCell* c = CellOf(e, n);
  if (c->order > 0) ForgetHeld(e, c);
  // With parts p1 and p2, deleting the main cell makes p1 the main cell; the shift from n = 1 then
  // moves p2 to parts[0], leaving one part.
  if (n == 0) {
    e->main = e->parts[0];
    n = 1;
  }
  for (int i = n; i < e->partCount; i++) e->parts[i - 1] = e->parts[i];
  e->partCount--;
  SetNetModified();
  return 0;
}

// Returns 0, 15 when the owner has too many parts, 10 when the store is full, or 11 on memory
// failure. A positive order appends the cell behind every holding cell; zero or a negative order
// is stored as -order.
int BuildTpRecord(int x, int y, int level, const char16_t* nameIn, uint32_t flags, uint32_t mask,
                  uint32_t state, int queueCount, int capacity, const uint32_t* times,
                  uint32_t value, int order, int32_t heldNumber, const int32_t* queue, int loading,
                  TpElement* after, TpElement** built) {
  if (built) *built = nullptr;
  char16_t name[TP_NAME_CHARS + 1];
  CopyStringLimited(name, SkipBlanks(nameIn ? nameIn : u""), TP_NAME_CHARS + 1);
  // While loading, names are not looked up, so every record becomes an element of its own, linked
  // after `after`.
  TpElement* owner = loading ? nullptr : FindTpByName(name);
  int asPart = 0;
  // Outside loading, a name already in use makes this cell a part of that element rather than a
  // new element.
  if (owner) {
    for (int i = 0; i < CellCount(owner); i++)
      if (CellIs(CellOf(owner, i), x, y, level)) {  // the cell is already the element's
        SetShared(owner, flags, queueCount, capacity, times, value, queue);
        SetCell(CellOf(owner, i), x, y, level, mask, state, heldNumber, order < 0 ? -order : order);
        if (built) *built = owner;
        return 0;
      }
    asPart = !CellIs(&owner->main, x, y, level) || owner->partCount > 0;
    if (asPart && owner->partCount >= TP_MAX_PARTS) return 15;
  }
  // The element limit only applies when a new element is made.
  if (!asPart && TpCount >= TP_MAX_ELEMENTS) return 10;
  TpElement* e = nullptr;
  uint8_t* schedule = nullptr;
  if (!asPart) {
    // Both buffers are taken before any old record on the cell is deleted, so a failed allocation
    // leaves the store untouched.
    e = (TpElement*)MemAlloc(sizeof(TpElement));
    schedule = (uint8_t*)MemAlloc(sizeof kEmptyPattern);
    if (!e || !schedule) {
      if (e) MemFree(e);
      if (schedule) MemFree(schedule);
      return 11;
    }
  }
  if (TpElement* other = FindTpAt(x, y, level)) {
    if (other == owner) return 11;  // cannot happen: handled above
    // A file can hold two records on one cell: the later one replaces the earlier. When the
    // earlier one goes as a whole and is the record to link after, link after its predecessor.
    if (other == after && other->partCount == 0) {
      TpElement* before = nullptr;
      for (TpElement* p = TpHead; p && p != other; p = p->next) before = p;
      after = before;
    }
    // Only the cell is removed; an earlier element with more cells keeps the others.
    DeleteTpAt(x, y, level);
  }
  if (asPart) {
    SetShared(owner, flags, queueCount, capacity, times, value, queue);
    // A positive order puts the new part behind the cells already holding, e.g. two holders give
    // order 3.
    int o = order > 0 ? HoldingCount(owner) + 1 : -order;
    SetCell(&owner->parts[owner->partCount++], x, y, level, mask, state, heldNumber, o);
    if (built) *built = owner;
    return 0;
  }
  // Zeroing leaves the list empty, partCount 0 and nextTime 0 until set.
  FillMem(e, 0, sizeof *e);
  CopyString(e->name, name);
  // NewTpId runs before e is linked, so TpCount does not yet include it.
  e->id = NewTpId();
  SetShared(e, flags, queueCount, capacity, times, value, queue);
  SetCell(&e->main, x, y, level, mask, state, heldNumber, order > 0 ? 1 : -order);
  CopyMem(schedule, kEmptyPattern, sizeof kEmptyPattern);
  e->schedule = schedule;
  e->scheduleLength = sizeof kEmptyPattern;
  if (loading)
    LinkTpAfter(e, after);
  else
    LinkTpSorted(e);
  if (built) *built = e;
  return 0;
}

// Places or rewrites the cell with checked fields. The queue, held number and order of an element
// already on the cell are carried over; the order is passed negated so BuildTpRecord stores it
// unchanged.
int SetTpAt(int x, int y, int level, const char16_t* name, uint32_t flags, uint32_t mask,
            uint32_t state, int queueCount, int capacity, const uint32_t* timesIn, uint32_t value) {
  uint32_t times[TP_TIMES] = {};
  if (timesIn) CopyMem(times, timesIn, sizeof times);
  if (int r = CheckTpFields(name, flags, queueCount, capacity, times, value)) return r;
  int32_t queue[TP_QUEUE_MAX];
  for (int32_t& q : queue) q = -1;
  int order = 0;
  int32_t held = 0;
  TpElement* old;
  if (TpCell* c = MatchedCell(x, y, level, &old)) {
    CopyMem(queue, old->queue, sizeof queue);
    held = c->heldNumber;
    order = -c->order;  // kept as it is
  }
  TpElement* e;
  int r = BuildTpRecord(x, y, level, name, flags, mask, state, queueCount, capacity, times, value,
                        order, held, queue, 0, nullptr, &e);
  if (r) return r;
  SetNetModified();
  RedrawTpCells(e);
  return 0;
}

// Changes an existing cell and its element: 21 when no element owns the cell, 25 when the name
// belongs to another element. Queue contents and holds stay as they were.
int ChangeTpAt(int x, int y, int level, const char16_t* name, uint32_t flags, uint32_t mask,
               uint32_t state, int queueCount, int capacity, const uint32_t* timesIn,
               uint32_t value) {
  uint32_t times[TP_TIMES] = {};
  if (timesIn) CopyMem(times, timesIn, sizeof times);
  if (int r = CheckTpFields(name, flags, queueCount, capacity, times, value)) return r;
  TpElement* e;
  TpCell* c = MatchedCell(x, y, level, &e);
  if (!c) return 21;
  TpElement* named = FindTpByName(name);
  if (named && named != e) return 25;
  c->mask = mask & 0xFFFF;
  c->state = state;
  e->flags = flags;
  e->value = (flags & TP_WITH_VALUE) ? value : 0;
  e->queueCount = (uint8_t)queueCount;
  e->capacity = (uint8_t)capacity;
  CopyMem(e->times, times, sizeof times);
  CopyStringLimited(e->name, SkipBlanks(name), TP_NAME_CHARS + 1);
  // Relinking re-sorts the element by its new name.
  UnlinkTp(e);
  LinkTpSorted(e);
  SetNetModified();
  RedrawTpCells(e);
  return 0;
}

// ---- state and info ------------------------------------------------------------------------------
int GetTpStateAt(int x, int y, int level) {
  // Returns 2 when no element owns the cell.
  TpCell* c = MatchedCell(x, y, level, nullptr);
  return c ? (int)c->state : 2;
}
// Changes only the cell's state: no redraw and no modified mark.
int SetTpStateAt(int x, int y, int level, uint32_t state) {
  TpCell* c = MatchedCell(x, y, level, nullptr);
  if (!c) return 1;
  c->state = state;
  return 0;
}
// Widened to 64 bits so every 32-bit flag value stays distinct from the -1 for no element.
int64_t GetTpFlagsAt(int x, int y, int level) {
  TpElement* e = FindTpAt(x, y, level);
  return e ? (int64_t)e->flags : -1;
}
// *number is 0 when no element owns the cell.
int GetTpHeldNumber(int x, int y, int level, int32_t* number) {
  TpCell* c = MatchedCell(x, y, level, nullptr);
  if (number) *number = c ? c->heldNumber : 0;
  return c ? 0 : 1;
}

// Returns 1 when no element owns the cell. Every output is optional; list must have room for
// listLength entries.
int GetTpInfoAt(int x, int y, int level, char16_t* name, uint32_t* flags, uint32_t* mask,
                int* queueCount, int* capacity, uint32_t* times, uint32_t* value, int* id,
                int* partCount, int* listLength, uint32_t* list,
                uint8_t (*days)[TIMEPATTERN_DAY_BYTES]) {
  TpElement* e;
  TpCell* c = MatchedCell(x, y, level, &e);
  if (!c) return 1;
  if (name) CopyString(name, e->name);
  if (flags) *flags = e->flags;
  if (mask) *mask = c->mask;
  if (queueCount) *queueCount = e->queueCount;
  if (capacity) *capacity = e->capacity;
  if (times) CopyMem(times, e->times, sizeof e->times);
  if (value) *value = e->value;
  if (id) *id = (int)e->id;
  if (partCount) *partCount = e->partCount;
  if (listLength) *listLength = e->listLength;
  if (list && e->listLength) CopyMem(list, e->list, (size_t)e->listLength * sizeof(uint32_t));
  if (days) {
    // An empty schedule, or one that cannot be split by day, yields the days of the empty pattern.
    const uint8_t* p = e->scheduleLength >= 3 && e->schedule[0] ? e->schedule : kEmptyPattern;
    if (SplitTimePatternByDay(p, days)) SplitTimePatternByDay(kEmptyPattern, days);
  }
  return 0;
}

// Part 0 is the main cell and 1..partCount are the parts: with two parts, 0, 1 and 2 are valid and
// 3 returns 3.
int GetTpPart(int id, int part, int* x, int* y, int* level, int* order) {
  TpElement* e = FindTpById((uint32_t)id);
  if (!e) return 1;
  if (part < 0 || part > e->partCount) return 3;
  TpCell* c = CellOf(e, part);
  if (x) *x = c->x;
  if (y) *y = c->y;
  if (level) *level = c->level;
  if (order) *order = c->order;
  return 0;
}

// ---- schedule ------------------------------------------------------------------------------------
static int ScheduleIsEmpty(const TpElement* e) {
  // The same test that SetTpScheduleData uses to substitute the empty pattern.
  return !e->schedule || e->scheduleLength < 3 || e->schedule[0] == 0;
}

// nextTime 0 means no release is due. Otherwise it is the next pattern time from the clock, whose
// packed value is split into day mask, hour, minute and second.
void RecalcTpNextTime(TpElement* e) {
  if (ScheduleIsEmpty(e)) {
    e->nextTime = 0;
    return;
  }
  uint32_t now = ClockDayTime();
  e->nextTime = NextTimeInPattern(e->schedule, now >> 24, (int)((now >> 16) & 0xFF),
                                  (int)((now >> 8) & 0xFF), (int)(now & 0xFF), 0);
}

void RecalcTpNextTimes() {
  for (TpElement* e = TpHead; e; e = e->next) RecalcTpNextTime(e);
}

// Both new buffers are allocated before the old ones are freed, so a failure returns 1 and leaves
// the old list and schedule in place. A listLength of 0 or less leaves no list.
int SetTpScheduleData(TpElement* e, const uint32_t* list, int listLength, const uint8_t* schedule,
                      uint32_t scheduleLength) {
  uint32_t* newList = nullptr;
  uint8_t* newSchedule = nullptr;
  if (listLength > 0) {
    newList = (uint32_t*)MemAlloc((size_t)listLength * sizeof(uint32_t));
    if (!newList) return 1;
    CopyMem(newList, list, (size_t)listLength * sizeof(uint32_t));
  }
  // A schedule that is no pattern (or the two-byte block of new elements) is the empty one.
  if (!schedule || scheduleLength < 3 || schedule[0] == 0) {
    schedule = kEmptyPattern;
    scheduleLength = sizeof kEmptyPattern;
  }
  newSchedule = (uint8_t*)MemAlloc(scheduleLength);
  if (!newSchedule) {
    if (newList) MemFree(newList);
    return 1;
  }
  CopyMem(newSchedule, schedule, scheduleLength);
  if (e->list) MemFree(e->list);
  if (e->schedule) MemFree(e->schedule);
  e->list = newList;
  e->listLength = listLength > 0 ? listLength : 0;
  e->schedule = newSchedule;
  e->scheduleLength = scheduleLength;
  RecalcTpNextTime(e);
  return 0;
}

// Returns 2 when no element owns the cell, and 1 on memory failure or when merging the days yields
// nothing. The buffer is only a work area; SetTpScheduleData copies from it.
int SetTpScheduleText(int x, int y, int level, int listLength, const uint32_t* list,
                      const uint8_t (*days)[TIMEPATTERN_DAY_BYTES]) {
  TpElement* e = FindTpAt(x, y, level);
  if (!e) return 2;
  uint8_t* buffer = (uint8_t*)MemAlloc(TP_SCHEDULE_MAX);
  if (!buffer) return 1;
  size_t n = MergeTimePatternDays(days, buffer, TP_SCHEDULE_MAX);
  int r = n ? SetTpScheduleData(e, list, listLength, buffer, (uint32_t)n) : 1;
  MemFree(buffer);
  if (!r) SetNetModified();
  return r;
}

// ---- trains --------------------------------------------------------------------------------------
void TpDataToLineValues(const TpTrainData* d, LineRefTrainValues* v) {
  // Zeroing first gives every value without a counterpart a defined 0; LineValuesToTpData copies
  // back the same fields.
  FillMem(v, 0, sizeof *v);
  v->line = d->secondLine;
  v->number = d->subNumber;
  v->minWait = d->minWait;
  v->maxWait = d->maxWait;
  v->category = d->category;
  v->type = d->type;
  v->wayKinds = d->wayKinds;
  v->acceleration = d->acceleration;
  v->brake = d->brake;
  v->maxSpeed = d->maxSpeed;
  v->vehicleIndex = d->vehicleIndex;
  v->blockedLimit = d->blockedLimit;
  v->attribute5 = d->attribute5;
  v->flags = d->flags;
  for (int i = 0; i < 6; i++) {
    v->scheduleATime[i] = d->scheduleATime[i];
    v->scheduleADepot[i] = d->scheduleADepot[i];
    v->scheduleASlot[i] = d->scheduleASlot[i];
    v->scheduleBTime[i] = d->scheduleBTime[i];
    v->scheduleBDepot[i] = d->scheduleBDepot[i];
    v->scheduleBSlot[i] = d->scheduleBSlot[i];
  }
  v->depot = d->pendingDepot;
  v->slot = d->pendingSlot;
}

void LineValuesToTpData(const LineRefTrainValues* v, TpTrainData* d) {
  d->secondLine = v->line;
  d->subNumber = v->number;
  d->minWait = v->minWait;
  d->maxWait = v->maxWait;
  d->category = v->category;
  d->type = v->type;
  d->wayKinds = v->wayKinds;
  d->acceleration = v->acceleration;
  d->brake = v->brake;
  d->maxSpeed = v->maxSpeed;
  d->vehicleIndex = v->vehicleIndex;
  d->blockedLimit = v->blockedLimit;
  d->attribute5 = v->attribute5;
  d->flags = v->flags;
  for (int i = 0; i < 6; i++) {
    d->scheduleATime[i] = v->scheduleATime[i];
    d->scheduleADepot[i] = v->scheduleADepot[i];
    d->scheduleASlot[i] = v->scheduleASlot[i];
    d->scheduleBTime[i] = v->scheduleBTime[i];
    d->scheduleBDepot[i] = v->scheduleBDepot[i];
    d->scheduleBSlot[i] = v->scheduleBSlot[i];
  }
  d->pendingDepot = v->depot;
  d->pendingSlot = v->slot;
}

// Returns 1 when no element owns the cell or its mask lacks entryBits. A train the list does not
// take gives 2, 3 or 4 by the first set unfit flag, else 1. On success queryOnly returns 0 with
// nothing changed; otherwise a queued release is used up (5 or 6), or the train is held at the end
// of the order (0).
int MatchTpForTrain(int x, int y, int level, uint32_t entryBits, int queryOnly, TpTrainData* data) {
  TpTrainData none = {};
  if (!data) data = &none;
  // -1 marks no value and no release time for the caller.
  data->value = -1;
  data->releaseTime = -1;
  TpElement* e;
  TpCell* c = MatchedCell(x, y, level, &e);
  if (!c || !(c->mask & entryBits)) return 1;
  if (e->flags & TP_WITH_VALUE) data->value = (int32_t)e->value;
  LineRefTrainValues v;
  TpDataToLineValues(data, &v);
  int fits = ApplyLineRefEntry(e->list, e->listLength, &v) != 0;
  if (!fits) {
    if (e->flags & TP_UNFIT_2) return 2;
    if (e->flags & TP_UNFIT_3) return 3;
    if (e->flags & TP_UNFIT_4) return 4;
    return 1;
  }
  LineValuesToTpData(&v, data);
  if (queryOnly) return 0;
  // A train that was held on this cell leaves the order before the cell is used again.
  if (c->order > 0) ForgetHeld(e, c);
  if (e->queueCount > 0) {
    // The oldest queued release is taken first; the rest move forward and the freed last slot
    // becomes -1.
    data->releaseTime = e->queue[0];
    for (int i = 1; i < TP_QUEUE_MAX; i++) e->queue[i - 1] = e->queue[i];
    e->queue[TP_QUEUE_MAX - 1] = -1;
    // Only an emptied queue redraws the cells.
    if (--e->queueCount == 0) RedrawTpCells(e);
    return (e->flags & TP_QUEUED_5) ? 5 : 6;
  }
  c->heldNumber = (int32_t)data->subNumber;
  // The train joins behind the holders already waiting, e.g. two held trains give order 3.
  c->order = (int8_t)(HoldingCount(e) + 1);
  return 0;
}

// Returns 1 when no element owns the cell and 2 when it holds no train.
int ClearTpHoldAt(int x, int y, int level) {
  TpElement* e;
  TpCell* c = MatchedCell(x, y, level, &e);
  if (!c) return 1;
  if (c->order <= 0) return 2;
  ForgetHeld(e, c);
  return 0;
}

// The line the release event names: the one line of the one entry that applies now, else 0.
static uint32_t ReleaseEventLine(const TpElement* e) {
  // An entry is its line count, the lines, then a flags word, and with LREF_WINDOWS a window count
  // followed by pairs of bounds. An entry applies without windows, or when the clock lies in one
  // of them. Only exactly one applying entry naming one line gives that line: two applying entries
  // give 0.
  int applying = 0;
  uint32_t line = 0;
  for (int i = 0; i < e->listLength;) {
    int n = LineRefEntryLength(e->list, e->listLength, i);
    if (n <= 0) break;
    uint32_t count = e->list[i];
    uint32_t f = e->list[i + 1 + count];
    int applies = !(f & LREF_WINDOWS);
    if (!applies) {
      const uint32_t* w = e->list + i + 2 + count;
      for (uint32_t k = 0; k < w[0] && !applies; k++)
        applies = IsClockInTimeWindow(w[1 + 2 * k], w[2 + 2 * k]);
    }
    if (applies) {
      applying++;
      line = count == 1 ? e->list[i + 1] : 0;
    }
    i += n;
  }
  return applying == 1 ? line : 0;
}

// Lets the element's held trains go in their order: 1 when none was held, 0 when all went, -1
// when one could not go (the rest stay held).
static int ReleaseHeldTrains(TpElement* e) {
  // Always releases the cell with order 1; ForgetHeld moves the others up, so the next one is
  // order 1 again.
  int any = 0;
  while (HoldingCount(e) > 0) {
    TpCell* first = nullptr;
    for (int i = 0; i < CellCount(e) && !first; i++)
      if (CellOf(e, i)->order == 1) first = CellOf(e, i);
    if (!first) return any ? 0 : 1;  // orders with a gap: nothing waits for order 1
    any = 1;
    int gone = ReleaseHeldTrainAt(first->x, first->y, first->level) == 0;
    // The cell is forgotten even when the release failed, so one failure ends the loop with -1.
    ForgetHeld(e, first);
    if (!gone) return -1;
  }
  return any ? 0 : 1;
}

// Run once per clock step: clears the queue at one of the element's times, releases held trains
// when the next schedule time is reached, then lets go trains the list no longer takes.
static void StepTp(TpElement* e, uint32_t now) {
  // Seconds since midnight: 01:02:03 gives 3723.
  uint32_t seconds = ((now >> 16) & 0xFF) * 3600 + ((now >> 8) & 0xFF) * 60 + (now & 0xFF);
  if (e->queueCount > 0)
    for (uint32_t t : e->times)
      if (t && ((t >> 24) & (now >> 24)) && (t & 0xFFFFFF) == (now & 0xFFFFFF)) {
        e->queueCount = 0;
        for (int32_t& q : e->queue) q = -1;
        RedrawTpCells(e);
        break;
      }
  if (e->nextTime && e->nextTime == now) {
    RecalcTpNextTime(e);
    int r = ReleaseHeldTrains(e);
    if (r == 1) {  // nobody waited: the release waits for the next train
      // The queue keeps the release in seconds. When it is full, a nonzero capacity logs event 27;
      // a capacity of 0 neither queues nor logs.
      if (e->queueCount < e->capacity) {
        e->queue[e->queueCount++] = (int32_t)seconds;
        if (e->queueCount == 1) RedrawTpCells(e);
      } else if (e->capacity != 0) {
        AddEventDisplayEntry(27, e->main.x, e->main.y, e->main.level, 0, 0, 0, -1);
      }
    }
    // Event 13 is logged after a release or a queued release, unless TP_NO_EVENT is set; a failed
    // release (-1) logs nothing.
    if (r >= 0 && !(e->flags & TP_NO_EVENT))
      AddEventDisplayEntry(13, e->main.x, e->main.y, e->main.level, (int)ReleaseEventLine(e), 0, 0,
                           (int32_t)seconds);
  }
  // Held trains that the list no longer takes go on.
  for (int i = 0; i < CellCount(e); i++) {
    TpCell* c = CellOf(e, i);
    if (c->order <= 0) continue;
    int index;
    TrainRecord* t = FindTrainAt(c->x, c->y, c->level, &index, 0);
    if (!t || !(t->flags & TRAIN_HELD)) continue;
    // A cell without a held number takes the train's number.
    if (c->heldNumber == 0) c->heldNumber = (int32_t)t->subNumber;
    if (!c->heldNumber || !e->listLength) continue;
    LineRefTrainValues v = {};
    v.line = t->secondLine;
    v.number = t->subNumber;
    // A result of 0 means the list does not take the train, the same reading as in
    // MatchTpForTrain.
    if (ApplyLineRefEntry(e->list, e->listLength, &v) == 0) {
      ReleaseHeldTrainAt(c->x, c->y, c->level);
      ForgetHeld(e, c);
    }
  }
}

void StepTpSchedules() {
  uint32_t now = ClockDayTime();
  for (TpElement* e = TpHead; e; e = e->next) StepTp(e, now);
}

// 0 when no element owns the cell, it holds no train, the schedule is empty or no next time
// exists. *reason tells which rule set the time: 0 the pattern, 1 the train's own schedule, 2 the
// line list.
uint32_t GetTpReleaseTime(int x, int y, int level, int* reason) {
  if (reason) *reason = 0;
  TpElement* e;
  TpCell* c = MatchedCell(x, y, level, &e);
  if (!c || c->order <= 0 || ScheduleIsEmpty(e)) return 0;
  int index;
  TrainRecord* t = FindTrainAt(c->x, c->y, c->level, &index, 0);
  uint32_t now = ClockDayTime();
  // Every held train goes at the next release time, whatever its order (the trains ahead of it
  // go at the same moment).
  uint32_t at = NextTimeInPattern(e->schedule, now >> 24, (int)((now >> 16) & 0xFF),
                                  (int)((now >> 8) & 0xFF), (int)(now & 0xFF), 0);
  if (!at) return 0;
  if (t) {
    // A schedule entry of the train itself that comes later holds it until then.
    for (uint32_t s : t->scheduleATime)
      if (s && MatchClockWindow(at, s)) {
        at = s;
        if (reason) *reason = 1;
      }
    // A held train that the line list stops taking before then is let go at that time.
    uint32_t until = at;
    if (e->listLength &&
        !MatchLineRefForTrain(e->list, e->listLength, t->secondLine, t->subNumber, &until)) {
      at = until;
      if (reason) *reason = 2;
    }
  }
  return at;
}

// A cell keeps its order only while FindTrainAt finds a held train there with index 0. The
// remaining orders are renumbered 1..n: orders 2, 5 and 5 become 1, 2 and 3, with ties taken in
// cell order.
void RepairTpOrders() {
  for (TpElement* e = TpHead; e; e = e->next) {
    for (int i = 0; i < CellCount(e); i++) {
      TpCell* c = CellOf(e, i);
      if (c->order <= 0) continue;
      int index;
      TrainRecord* t = FindTrainAt(c->x, c->y, c->level, &index, 0);
      if (!t || index != 0 || !(t->flags & TRAIN_HELD)) c->order = 0, c->heldNumber = 0;
    }
    // Renumber 1..n by the stored order (cells in cell order break ties).
    int8_t next = 1;
    for (int want = 1; want <= 127; want++)
      for (int i = 0; i < CellCount(e); i++) {
        TpCell* c = CellOf(e, i);
        // A renumbered cell is marked negative so a later value of want cannot match it again;
        // orders 3 and 1 become -2 and -1, then 2 and 1.
        if (c->order == want) c->order = (int8_t)-next++;
      }
    for (int i = 0; i < CellCount(e); i++) {
      TpCell* c = CellOf(e, i);
      if (c->order < 0) c->order = (int8_t)-c->order;
    }
  }
}

// ---- line and depot references ---------------------------------------------------------------------
static int InBox(const TpElement* e, const ElementBox& box) {
  // An element counts as inside when any one of its cells is.
  for (int i = 0; i < CellCount(e); i++) {
    const TpCell* c = CellOf((TpElement*)e, i);
    if (InElementBox(box, c->x, c->y, c->level)) return 1;
  }
  return 0;
}

// A cursor of -1 continues after the element found last; any other value starts at the head. A hit
// returns 1 and sets *cursor to the element's id, so the caller sets -1 again before the next
// call. The end returns 0 and drops the position.
int NextTpWithLine(int line, int x0, int y0, int level0, int x1, int y1, int level1, int* cursor,
                   int* x, int* y, char16_t* name) {
  ElementBox box = {x0, y0, level0, x1, y1, level1};
  TpElement* e = *cursor == -1 ? (LineCursor ? LineCursor->next : nullptr) : TpHead;
  for (; e; e = e->next) {
    if (!e->listLength || !InBox(e, box)) continue;
    if (!LineRefListContains(e->list, e->listLength, (uint32_t)line)) continue;
    LineCursor = e;
    *cursor = (int)e->id;
    if (x) *x = e->main.x;
    if (y) *y = e->main.y;
    if (name) CopyString(name, e->name);
    return 1;
  }
  LineCursor = nullptr;
  return 0;
}

void RemoveLineFromTps(uint32_t line) {
  for (TpElement* e = TpHead; e; e = e->next)
    RemoveLineFromOwnedList(&e->list, &e->listLength, line);
}

// The ORed results of all elements.
int AddLineAlongsideInTps(uint32_t line, uint32_t newLine) {
  int result = 0;
  for (TpElement* e = TpHead; e; e = e->next)
    result |= AddLineAlongsideInOwnedList(&e->list, &e->listLength, line, newLine);
  return result;
}

void RemoveDepotSlotFromTps(uint32_t depot, uint32_t slot) {
  for (TpElement* e = TpHead; e; e = e->next)
    if (e->listLength) LineRefListClearDepotSlot(e->list, e->listLength, depot, slot);
}

void RenumberDepotSlotInTps(uint32_t depot, uint32_t oldSlot, uint32_t newSlot) {
  for (TpElement* e = TpHead; e; e = e->next)
    if (e->listLength)
      LineRefListRenumberDepotSlot(e->list, e->listLength, depot, oldSlot, newSlot);
}

// ---- block hooks ---------------------------------------------------------------------------------
void MoveTpInBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  // Each cell inside the box moves, including parts of elements whose other cells stay outside.
  for (TpElement* e = TpHead; e; e = e->next)
    for (int i = 0; i < CellCount(e); i++) {
      TpCell* c = CellOf(e, i);
      if (!InElementBox(box, c->x, c->y, c->level)) continue;
      c->x += dx;
      c->y += dy;
      c->level += dlevel;
    }
}

// Scales x by a/b and y by c/d about the box corner, with 64-bit products and division truncating
// toward zero: corner 10, x 13 and 2/1 give 16. Levels stay, and a zero divisor changes nothing.
void ScaleTpInBlock(const ElementBox& box, int a, int b, int c, int d) {
  if (b == 0 || d == 0) return;
  for (TpElement* e = TpHead; e; e = e->next)
    for (int i = 0; i < CellCount(e); i++) {
      TpCell* p = CellOf(e, i);
      if (!InElementBox(box, p->x, p->y, p->level)) continue;
      p->x = box.x0 + (int)((int64_t)(p->x - box.x0) * a / b);
      p->y = box.y0 + (int)((int64_t)(p->y - box.y0) * c / d);
    }
}

// The scan restarts after every deletion, because DeleteTpAt may free the element or shift the
// parts being walked.
void DeleteTpInBlock(const ElementBox& box) {
  int any = 1;
  while (any) {
    any = 0;
    for (TpElement* e = TpHead; e && !any; e = e->next)
      for (int i = 0; i < CellCount(e); i++) {
        TpCell* c = CellOf(e, i);
        if (InElementBox(box, c->x, c->y, c->level)) {
          DeleteTpAt(c->x, c->y, c->level);
          any = 1;
          break;
        }
      }
  }
}

// 0 when no cell lies in a, 1 when every cell in a is also in b, 2 as soon as one cell in a lies
// outside b.
int TpCrossBox(const ElementBox& a, const ElementBox& b) {
  int inside = 0;
  for (TpElement* e = TpHead; e; e = e->next)
    for (int i = 0; i < CellCount(e); i++) {
      TpCell* c = CellOf(e, i);
      if (!InElementBox(a, c->x, c->y, c->level)) continue;
      if (!InElementBox(b, c->x, c->y, c->level)) return 2;
      inside = 1;
    }
  return inside;
}

// The element family table's state and delete entries, passed straight to the store.
int TpFamilyState(int x, int y, int level) { return GetTpStateAt(x, y, level); }
int TpFamilyDelete(int x, int y, int level) { return DeleteTpAt(x, y, level); }
