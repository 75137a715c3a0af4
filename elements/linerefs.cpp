// Line-reference lists: walking entries (lengths from the flag word, always within the list),
// matching a train by line, number and time, applying an entry's actions, removing and adding
// lines, depot-slot edits, number range lists and the conversions of old file forms.
#include <initializer_list>
#include "core/misc.h"
#include "elements/lines.h"
#include "trains/sim_clock.h"
#include "trains/train_services.h"

// Single-word parts between the range block and the schedule blocks, and after them.
static const uint32_t kMiddleWords[] = {
    LREF_TARGET,     LREF_WAIT,         LREF_CATEGORY, LREF_TYPE,   LREF_WAY_KINDS,
    LREF_SUB_NUMBER, LREF_ACCELERATION, LREF_BRAKE,    LREF_ATTR_8, LREF_ATTR_4};
static const uint32_t kTailWords[] = {LREF_MAX_SPEED, LREF_VEHICLE_INDEX, LREF_BLOCKED, LREF_STATE};

// End of the entry at index (the index of the next entry), or -1 when it runs past the list or a
// count is above its limit.
static int EntryEnd(const uint32_t* L, int n, int i) {
  // An entry is: an id count with its ids, a flag word, then the optional blocks in the order of
  // the code below. Example: {1, 7, LREF_TARGET, 9} from i=0 gives c=1, the flag at index 2, the
  // target at index 3, and returns 4.
  if (!L || i < 0 || i >= n) return -1;
  uint32_t c = L[i];
  if (c > (uint32_t)LREF_MAX_IDS) return -1;
  i += 1 + (int)c;
  // The flag word must exist before it is read; later words are only counted, not read.
  if (i >= n) return -1;
  uint32_t f = L[i++];
  if (f & LREF_WINDOWS) {
    if (i >= n || L[i] > (uint32_t)LREF_MAX_WINDOWS) return -1;
    i += 1 + 2 * (int)L[i];
  }
  if (f & LREF_RANGE) {
    if (i >= n || L[i] > (uint32_t)LREF_MAX_RANGE) return -1;
    i += 1 + (int)L[i];
  }
  for (uint32_t bit : kMiddleWords)
    if (f & bit) i++;
  for (uint32_t bit : {LREF_SCHEDULE_B, LREF_SCHEDULE_A})
    if (f & bit) {
      if (i >= n || L[i] > (uint32_t)LREF_MAX_SCHEDULE) return -1;
      i += 1 + 4 * (int)L[i];
    }
  for (uint32_t bit : kTailWords)
    if (f & bit) i++;
  if (f & LREF_DEPOT_ORDER) {
    if (i >= n) return -1;
    i += (L[i] != 0 && (L[i] & 4)) ? 3 : 1;
  }
  // The end may equal n, because the words after the last entry are not read.
  return i <= n ? i : -1;
}

// Returns 0 for a damaged entry.
int LineRefEntryLength(const uint32_t* list, int length, int index) {
  int e = EntryEnd(list, length, index);
  return e < 0 ? 0 : e - index;
}

// With a damaged entry this returns index itself, so a loop relying on it alone would not move
// forward.
int LineRefNextEntryIn(const uint32_t* list, int length, int index) {
  return index + LineRefEntryLength(list, length, index);
}

// The unchecked walk for lists that passed CheckLineRefList.
int LineRefNextEntry(const uint32_t* list, int index) {
  // The huge length lifts the end-of-list checks while keeping the count limits. On failure the
  // index is returned unchanged.
  int e = EntryEnd(list, 0x7FFFFFFF, index);
  return e < 0 ? index : e;
}

// Returns the start of the n-th entry, counting from 0. Returns -1 when there are fewer entries or
// a damaged entry comes first.
int LineRefEntryAt(const uint32_t* list, int length, int n) {
  int i = 0;
  for (int k = 0; i < length; k++) {
    if (k == n) return i;
    int e = EntryEnd(list, length, i);
    if (e < 0) return -1;
    i = e;
  }
  return -1;
}

// The break skips the increment, so only entries before the first damaged one are counted.
int LineRefEntryCount(const uint32_t* list, int length) {
  int k = 0;
  for (int i = 0; i < length; k++) {
    int e = EntryEnd(list, length, i);
    if (e < 0) break;
    i = e;
  }
  return k;
}

// Returns 3 for a negative length, a null list with a positive length, or any entry that runs past
// the list or breaks a count limit. An empty list gives 0.
int CheckLineRefList(const uint32_t* list, int length) {
  if (length < 0 || (length > 0 && !list)) return 3;
  for (int i = 0; i < length;) {
    int e = EntryEnd(list, length, i);
    if (e < 0) return 3;
    i = e;
  }
  return 0;
}

// ---- number ranges -----------------------------------------------------------------------------------
static int RangeWordsContain(const uint32_t* nums, int m, uint32_t number) {
  // 0xFFFFFFFF between two numbers acts as a dash. Example with {3, FFFFFFFF, 7, 10}: 5 falls
  // inside 3–7 at j=1, and 10 matches at j=3 after the dash skips the 7. A dash at either end is
  // compared as a plain number.
  for (int j = 0; j < m; j++) {
    uint32_t v = nums[j];
    if (v == 0xFFFFFFFFu && j > 0 && j + 1 < m) {
      if (nums[j - 1] <= number && number <= nums[j + 1]) return 1;
      j++;  // the number after the dash is part of the range
      continue;
    }
    if (v == number) return 1;
  }
  return 0;
}

int RangeListContains(const uint32_t* list, uint32_t number) {
  // Returns 2 for a null or empty range list; FindLineRefEntry treats that as no restriction.
  if (!list || list[0] == 0) return 2;
  return RangeWordsContain(list + 1, (int)list[0], number);
}

// The k-th interval of a range list (numbers and ranges); returns the index after it.
static int NextInterval(const uint32_t* nums, int m, int j, uint32_t* lo, uint32_t* hi) {
  *lo = *hi = nums[j];
  // A dash must have a number after it; a single number gives lo equal to hi.
  if (j + 2 < m && nums[j + 1] == 0xFFFFFFFFu) {
    *hi = nums[j + 2];
    return j + 3;
  }
  return j + 1;
}

// Returns 2 when either list is empty, and 1 when any interval of A meets any interval of B.
// Example: 3–7 and 7 give lo=7 and hi=7, so they overlap.
int RangeListsOverlap(const uint32_t* listA, int lengthA, const uint32_t* listB, int lengthB) {
  if (lengthA <= 0 || lengthB <= 0 || !listA || !listB) return 2;
  for (int a = 0; a < lengthA;) {
    uint32_t alo, ahi;
    a = NextInterval(listA, lengthA, a, &alo, &ahi);
    for (int b = 0; b < lengthB;) {
      uint32_t blo, bhi;
      b = NextInterval(listB, lengthB, b, &blo, &bhi);
      uint32_t lo = alo > blo ? alo : blo, hi = ahi < bhi ? ahi : bhi;
      if (lo <= hi) return 1;
    }
  }
  return 0;
}

// ---- matching -----------------------------------------------------------------------------------------
int FindLineRefEntry(const uint32_t* list, int length, uint32_t line, uint32_t number, uint32_t t,
                     uint32_t* flags, uint32_t* windowEnd) {
  // Finds the first entry whose ids include line or 0, which has a window holding t when it has
  // windows, and whose range holds number. Returns the index of its first action word after the
  // range block and sets *flags and *windowEnd; returns -1 when nothing matches or an entry is
  // damaged.
  for (int i = 0; i < length;) {
    int end = EntryEnd(list, length, i);
    if (end < 0) return -1;
    uint32_t c = list[i];
    int match = 0;
    for (uint32_t k = 0; k < c && !match; k++) {
      uint32_t id = list[i + 1 + k];
      match = id == 0 || id == line;
    }
    int p = i + 1 + (int)c;
    uint32_t f = list[p++];
    uint32_t e = 0;
    if (f & LREF_WINDOWS) {
      uint32_t w = list[p++];
      if (match) {
        int inside = 0;
        for (uint32_t k = 0; k < w && !inside; k++)
          if (IsInTimeWindow(t, list[p + 2 * k], list[p + 2 * k + 1])) {
            inside = 1;
            e = list[p + 2 * k + 1];
          }
        match = inside;
      }
      p += 2 * (int)w;
    }
    if (f & LREF_RANGE) {
      // A number of 0 skips the range test, and so does an empty range (result 2).
      if (match && number != 0 && RangeListContains(list + p, number) <= 0) match = 0;
      p += 1 + (int)list[p];
    }
    if (match) {
      if (flags) *flags = f;
      if (windowEnd) *windowEnd = e;
      return p;
    }
    i = end;
  }
  return -1;
}

// Totals the windows of all entries before the first damaged one; this sets the step limit in
// MatchLineRefAt.
static int CountWindows(const uint32_t* list, int length) {
  int windows = 0;
  for (int i = 0; i < length;) {
    int end = EntryEnd(list, length, i);
    if (end < 0) break;
    int p = i + 1 + (int)list[i];
    if (list[p] & LREF_WINDOWS) windows += (int)list[p + 1];
    i = end;
  }
  return windows;
}

// Without until, it reports whether an entry matches now. With until, it moves t to the end of
// each matching window and matches again, returning 1 once *until lies between t and that end.
// Otherwise it returns 0 with the last time reached in *until.
int MatchLineRefAt(const uint32_t* list, int length, uint32_t line, uint32_t number, uint32_t now,
                   uint32_t* until) {
  uint32_t t = now;
  if (!until) return FindLineRefEntry(list, length, line, number, t, nullptr, nullptr) >= 0;
  // Windows may chain round the week for ever: the walk ends after 7 steps per window (and one
  // more set), or when a time comes back.
  const int steps = 7 * (CountWindows(list, length) + 1);
  // Up to 64 reached times are remembered; beyond that only the step limit ends the walk.
  uint32_t seen[64];
  int seenCount = 0;
  for (int step = 0; step < steps; step++) {
    uint32_t e;
    if (FindLineRefEntry(list, length, line, number, t, nullptr, &e) < 0) break;
    // The top byte holds the weekday bits and the low 24 bits the time of day; 0 and 0x7F mean no
    // particular day.
    uint32_t days = e >> 24;
    if (days == 0 || days == 0x7F) {
      // No particular weekday: the end lies later the same day, or else (00:00, or a window
      // crossing midnight such as 22:00-02:00) on the next day.
      e &= 0xFFFFFF;
      uint32_t today = (t >> 24) & 0x7F;
      // A time without a single day is treated as the first day bit.
      if (today == 0 || today == 0x7F) today = 1;
      if (e > (t & 0xFFFFFF)) {
        e |= today << 24;
      } else {
        uint32_t next = today << 1;
        // Moving past the last day bit wraps round, for example 0x40 goes to 0x80 and becomes 1.
        if (next & 0x80) next = 1;
        e |= next << 24;
      }
    }
    if (IsInTimeWindow(*until, t, e)) return 1;
    t = e;
    for (int k = 0; k < seenCount; k++)
      if (seen[k] == t) {
        *until = t;
        return 0;
      }
    if (seenCount < 64) seen[seenCount++] = t;
  }
  *until = t;
  return 0;
}

int MatchLineRefForTrain(const uint32_t* list, int length, uint32_t line, uint32_t number,
                         uint32_t* until) {
  // Matches at the simulation clock's current day time.
  return MatchLineRefAt(list, length, line, number, ClockDayTime(), until);
}

// ---- applying an entry --------------------------------------------------------------------------------
static void ApplySchedule(const uint32_t* r, uint32_t k, uint32_t* times, uint16_t* depots,
                          uint16_t* slots) {
  // Each record is four words: packed time, depot, slot, and entry 1–6. Hour 24 clears the entry,
  // or all six when the entry is 0. Hours 0–23 set index entry-1 with the low time byte cleared,
  // for example entry 3 at hour 8 sets index 2. Other records change nothing.
  for (uint32_t j = 0; j < k; j++, r += 4) {
    uint32_t time = r[0], hour = (time >> 16) & 0xFF, entry = r[3];
    if (hour == 24) {
      for (int n = 0; n < 6; n++)
        if (entry == 0 || entry == (uint32_t)n + 1) {
          times[n] = 0;
          depots[n] = 0;
          slots[n] = 0;
        }
    } else if (hour <= 23 && entry >= 1 && entry <= 6) {
      times[entry - 1] = time & ~0xFFu;
      depots[entry - 1] = (uint16_t)r[1];
      slots[entry - 1] = (uint16_t)r[2];
    }
  }
}

// Returns 2 for an empty list, 0 when no entry matches, and 1 after applying one. Matching uses
// v->line and v->number before the target and sub-number words replace them. Words are read in
// EntryEnd's order, so p stays in step with the entry.
int ApplyLineRefEntryAt(const uint32_t* list, int length, uint32_t now, LineRefTrainValues* v) {
  if (length <= 0) return 2;
  uint32_t f;
  int p = FindLineRefEntry(list, length, v->line, v->number, now, &f, nullptr);
  if (p < 0) return 0;
  if (f & LREF_TARGET) v->line = list[p++];
  if (f & LREF_WAIT) {
    uint32_t w = list[p++];
    // The low half is the minimum wait and the high half the maximum, for example 0x003C001E gives
    // 30 and 60.
    v->minWait = (uint16_t)(w & 0xFFFF);
    v->maxWait = (uint16_t)(w >> 16);
  }
  if (f & LREF_CATEGORY) v->category = list[p++];
  if (f & LREF_TYPE) v->type = list[p++];
  if (f & LREF_WAY_KINDS) v->wayKinds = list[p++];
  if (f & LREF_SUB_NUMBER) v->number = list[p++];
  if (f & LREF_ACCELERATION) v->acceleration = (int32_t)list[p++];
  if (f & LREF_BRAKE) v->brake = (int32_t)list[p++];
  // A value of 0 sets bit 8 and any other value clears it. The next word works the other way: only
  // 1 sets bit 4.
  if (f & LREF_ATTR_8) {
    if (list[p++] == 0)
      v->attribute5 |= 8;
    else
      v->attribute5 &= ~8u;
  }
  if (f & LREF_ATTR_4) {
    if (list[p++] == 1)
      v->attribute5 |= 4;
    else
      v->attribute5 &= ~4u;
  }
  if (f & LREF_SCHEDULE_B) {
    uint32_t k = list[p++];
    ApplySchedule(list + p, k, v->scheduleBTime, v->scheduleBDepot, v->scheduleBSlot);
    p += 4 * (int)k;
  }
  if (f & LREF_SCHEDULE_A) {
    uint32_t k = list[p++];
    ApplySchedule(list + p, k, v->scheduleATime, v->scheduleADepot, v->scheduleASlot);
    p += 4 * (int)k;
  }
  if (f & LREF_MAX_SPEED) v->maxSpeed = (int32_t)list[p++];
  if (f & LREF_VEHICLE_INDEX) v->vehicleIndex = (int32_t)list[p++];
  if (f & LREF_BLOCKED) v->blockedLimit = (int32_t)list[p++];
  // State 0 clears 0x400 and 0x8000, but only while 0x400 is set. Other values are ignored while
  // flag bit 1 is set; otherwise s bit 1 sets 0x400, and s bit 2 sets or clears 0x8000.
  if (f & LREF_STATE) {
    uint32_t s = list[p++];
    if (s == 0) {
      if (v->flags & 0x400) v->flags &= ~0x8400u;
    } else if (!(v->flags & 1)) {
      if (s & 1) v->flags |= 0x400;
      if (s & 2)
        v->flags |= 0x8000;
      else
        v->flags &= ~0x8000u;
    }
  }
  if (f & LREF_DEPOT_ORDER) {
    uint32_t w = list[p++];
    uint32_t depot = v->depot, slot = v->slot;
    // Only a nonzero word with bit 4 carries its own depot and slot; otherwise the train's current
    // ones are used.
    if (w != 0 && (w & 4)) {
      depot = list[p++];
      slot = list[p++];
    }
    // Word 0 clears bits 1 and 0x8000 when bit 1 is set. A word with bit 1 takes effect only when
    // depot and slot fit 16 bits and FormatDepotName returns 0; it then drops the 0x400 state and
    // sets bit 1, and word bit 2 decides 0x8000.
    if (w == 0) {
      if (v->flags & 1) v->flags &= ~0x8001u;
    } else if ((w & 1) && depot <= 0xFFFF && slot <= 0xFFFF &&
               FormatDepotName((int)depot, (int)slot, nullptr, nullptr) == 0) {
      if (v->flags & 0x400) v->flags &= ~0x8400u;
      v->flags |= 1;
      v->depot = (uint16_t)depot;
      v->slot = (uint16_t)slot;
      if (w & 2)
        v->flags |= 0x8000;
      else
        v->flags &= ~0x8000u;
    }
  }
  return 1;
}

int ApplyLineRefEntry(const uint32_t* list, int length, LineRefTrainValues* v) {
  return ApplyLineRefEntryAt(list, length, ClockDayTime(), v);
}

// ---- editing ---------------------------------------------------------------------------------------------
int LineRefListContains(const uint32_t* list, int length, uint32_t line) {
  if (line == 0 || length <= 0) return 0;
  int target = 0;
  for (int i = 0; i < length;) {
    int end = EntryEnd(list, length, i);
    if (end < 0) break;
    uint32_t c = list[i];
    for (uint32_t k = 0; k < c; k++)
      if (list[i + 1 + k] == line) return 1;
    int p = i + 1 + (int)c;
    uint32_t f = list[p++];
    if (f & LREF_TARGET) {
      // The target is the first middle word, so it follows right after the windows and range
      // blocks.
      if (f & LREF_WINDOWS) p += 1 + 2 * (int)list[p];
      if (f & LREF_RANGE) p += 1 + (int)list[p];
      if (list[p] == line) target = 1;
    }
    i = end;
  }
  return target ? 2 : 0;
}

// Index of the target word of the entry at i (its flag word has LREF_TARGET).
static int TargetIndex(const uint32_t* list, int i) {
  int p = i + 1 + (int)list[i];
  uint32_t f = list[p++];
  if (f & LREF_WINDOWS) p += 1 + 2 * (int)list[p];
  if (f & LREF_RANGE) p += 1 + (int)list[p];
  return p;
}

static void CutWords(uint32_t* list, int* length, int at, int count) {
  MoveMem(list + at, list + at + count, (size_t)(*length - at - count) * sizeof(uint32_t));
  *length -= count;
}

// Works in place and returns the new length. If an entry's target is not line, matching ids are
// removed, or the whole entry when all its ids match. If the target is line, the entry goes when
// its ids also hold line, or, in strict mode, when it has no action besides target and windows;
// otherwise only the target is dropped.
int LineRefListRemove(uint32_t* list, int length, uint32_t line, int strict) {
  int n = length;
  for (int i = 0; i < n;) {
    int end = EntryEnd(list, n, i);
    if (end < 0) break;  // a damaged tail is left as it is
    uint32_t c = list[i];
    int fi = i + 1 + (int)c;
    uint32_t f = list[fi];
    int hits = 0;
    for (uint32_t k = 0; k < c; k++) hits += list[i + 1 + k] == line;
    int ti = (f & LREF_TARGET) ? TargetIndex(list, i) : -1;
    if (ti < 0 || list[ti] != line) {
      if (!hits) {
        i = end;
      } else if (hits == (int)c) {
        // After cutting the whole entry, i stays where it is, because the next entry has moved to
        // i.
        CutWords(list, &n, i, end - i);
      } else {
        int w = i + 1;
        for (uint32_t k = 0; k < c; k++)
          if (list[i + 1 + k] != line) list[w++] = list[i + 1 + k];
        CutWords(list, &n, w, hits);
        list[i] = c - (uint32_t)hits;
        // The following entry now starts hits words earlier.
        i = end - hits;
      }
    } else if (hits || (strict && !(f & ~(LREF_TARGET | LREF_WINDOWS)))) {
      CutWords(list, &n, i, end - i);
    } else {
      list[fi] = f & ~LREF_TARGET;
      CutWords(list, &n, ti, 1);
      // Only the target word was cut, so the next entry starts one word before the old end.
      i = end - 1;
    }
  }
  return n;
}

// Copies list to out and inserts newLine right after line in each entry that lists line, for
// example {2,4,6,f} becomes {3,4,8,6,f}. Returns -1 for newLine 0 or an empty list (a plain copy),
// -2 when every eligible entry was refused, -3 when some were added and some refused, and 0
// otherwise. out needs length plus one word per added entry.
int LineRefListAddAlongside(const uint32_t* list, int length, uint32_t* out, uint32_t line,
                            uint32_t newLine, int* outLength) {
  if (length < 0) length = 0;
  if (newLine == 0 || length == 0) {
    if (length) CopyMem(out, list, (size_t)length * sizeof(uint32_t));
    *outLength = length;
    return -1;
  }
  int o = 0, added = 0, refused = 0;
  int i = 0;
  while (i < length) {
    int end = EntryEnd(list, length, i);
    if (end < 0) break;
    uint32_t c = list[i];
    int at = -1;
    for (uint32_t k = 0; k < c && at < 0; k++)
      if (list[i + 1 + k] == line) at = (int)k;
    // An entry is refused when its id count is at LREF_MAX_IDS, or when the added words would push
    // the total past LREF_ADD_LIMIT; earlier additions count toward that total.
    if (at >= 0 && c < (uint32_t)LREF_MAX_IDS && length + added + 1 <= LREF_ADD_LIMIT) {
      out[o++] = c + 1;
      for (uint32_t k = 0; k < c; k++) {
        out[o++] = list[i + 1 + k];
        if ((int)k == at) out[o++] = newLine;
      }
      int rest = end - (i + 1 + (int)c);
      CopyMem(out + o, list + i + 1 + c, (size_t)rest * sizeof(uint32_t));
      o += rest;
      added++;
    } else {
      if (at >= 0) refused++;
      CopyMem(out + o, list + i, (size_t)(end - i) * sizeof(uint32_t));
      o += end - i;
    }
    i = end;
  }
  if (i < length) {  // a damaged tail travels unchanged
    CopyMem(out + o, list + i, (size_t)(length - i) * sizeof(uint32_t));
    o += length - i;
  }
  *outLength = o;
  if (refused) return added ? -3 : -2;
  return 0;
}

// Calls fn(recordIndex) for every schedule record of both blocks and gives the depot-order index.
template <typename F, typename G>
static void EachSlotReference(uint32_t* list, int length, F schedule, G order) {
  for (int i = 0; i < length;) {
    int end = EntryEnd(list, length, i);
    if (end < 0) break;
    int p = i + 1 + (int)list[i];
    uint32_t f = list[p++];
    if (f & LREF_WINDOWS) p += 1 + 2 * (int)list[p];
    if (f & LREF_RANGE) p += 1 + (int)list[p];
    for (uint32_t bit : kMiddleWords)
      if (f & bit) p++;
    for (uint32_t bit : {LREF_SCHEDULE_B, LREF_SCHEDULE_A})
      if (f & bit) {
        uint32_t k = list[p++];
        for (uint32_t j = 0; j < k; j++) schedule(list + p + 4 * j);
        p += 4 * (int)k;
      }
    for (uint32_t bit : kTailWords)
      if (f & bit) p++;
    // Only a depot-order word that is nonzero with bit 4 carries a depot and slot pair, so only
    // then is order called.
    if ((f & LREF_DEPOT_ORDER) && list[p] != 0 && (list[p] & 4)) order(list + p + 1);
    i = end;
  }
}

void LineRefListClearDepotSlot(uint32_t* list, int length, uint32_t depot, uint32_t slot) {
  EachSlotReference(
      list, length,
      [&](uint32_t* r) {
        // Slot 0 matches every slot. The comparison ignores bit 0x8000 of the slot word, and
        // clearing keeps that bit.
        if (r[1] == depot && (slot == 0 || (r[2] & ~0x8000u) == slot)) {
          r[1] = 0;
          r[2] &= 0x8000u;
        }
      },
      [&](uint32_t* d) {
        if (d[0] == depot && (slot == 0 || d[1] == slot)) d[0] = d[1] = 0;
      });
}

void LineRefListRenumberDepotSlot(uint32_t* list, int length, uint32_t depot, uint32_t oldSlot,
                                  uint32_t newSlot) {
  EachSlotReference(
      list, length,
      [&](uint32_t* r) {
        // Hour-24 clearing records are skipped; bit 0x8000 of the slot word is kept.
        if (((r[0] >> 16) & 0xFF) != 24 && r[1] == depot && (r[2] & ~0x8000u) == oldSlot)
          r[2] = (r[2] & 0x8000u) | newSlot;
      },
      [&](uint32_t* d) {
        if (d[0] == depot && d[1] == oldSlot) d[1] = newSlot;
      });
}

int DepotSlotListRemove(uint32_t* pairs, int length, uint32_t depot, uint32_t slot) {
  // Compacts the pairs in place and returns the new length. Slot 0 removes every pair of the
  // depot; an odd trailing word is dropped. Example: {1,2,1,3,4,2} with depot 1 and slot 0 leaves
  // {4,2} and returns 2.
  int o = 0;
  for (int i = 0; i + 1 < length; i += 2) {
    if (pairs[i] == depot && (slot == 0 || pairs[i + 1] == slot)) continue;
    pairs[o++] = pairs[i];
    pairs[o++] = pairs[i + 1];
  }
  return o;
}

void DepotSlotListRenumber(uint32_t* pairs, int length, uint32_t depot, uint32_t oldSlot,
                           uint32_t newSlot) {
  for (int i = 0; i + 1 < length; i += 2)
    if (pairs[i] == depot && pairs[i + 1] == oldSlot) pairs[i + 1] = newSlot;
}

int LineRefListFind(const uint32_t* pairs, int length, uint32_t a, uint32_t b) {
  // b of 0 matches any second word, and a stored second word of 0 matches any b.
  for (int i = 0; i + 1 < length; i += 2)
    if (pairs[i] == a && (b == 0 || pairs[i + 1] == b || pairs[i + 1] == 0)) return 1;
  return 0;
}

// ---- old file forms ----------------------------------------------------------------------------------------
// Old 16-bit entries: line, flag word, then the words the flag word announces.
static int OldExtraWords(uint32_t f) {
  // Example: 0xC000 has a two-word window and a one-word target, giving 3.
  int n = 0;
  if (f & 0x8000) n += 2;
  if (f & 0x4000) n += 1;
  if (f & 0x0800) n += 2;
  if (f & 0x0400) n += 1;
  for (uint32_t bit : {0x1000u, 0x2000u, 0x0200u, 0x0100u, 0x0080u, 0x0040u})
    if (f & bit) n += 1;
  if (f & 0x0020) n += 2;
  if (f & 0x0010) n += 2;
  if (f & 0x0008) n += 2;
  if (f & 0x0004) n += 2;
  return n;
}

static uint32_t OldTimeToPacked(uint32_t w) {
  // The old word holds the hour in the high byte and the minute in the low byte. The packed form
  // sets all day bits, for example 0x0815 becomes 0x7F081500.
  return 0x7F000000u | ((w >> 8) & 0xFF) << 16 | (w & 0xFF) << 8;
}

// Each old entry becomes a new entry with one id. Words past outCapacity are counted but not
// stored, so the result is the word count, or -1 when an entry runs past the old list or out is
// too small.
int ConvertOldLineRefList(const uint16_t* old, int length, uint32_t* out, int outCapacity) {
  int o = 0;
  auto put = [&](uint32_t v) {
    if (o < outCapacity) out[o] = v;
    o++;
  };
  for (int i = 0; i < length;) {
    if (i + 2 > length) return -1;
    uint32_t line = old[i], f = old[i + 1];
    int end = i + 2 + OldExtraWords(f);
    if (end > length) return -1;
    const uint16_t* x = old + i + 2;
    uint32_t nf = f & ~(LREF_STATE | LREF_CATEGORY);  // no words of their own in the old form
    if (f & 0x0400) nf |= LREF_CATEGORY;
    // Placeholders for the words the new form needs; filled in the table's order below.
    uint32_t windowFrom = 0, windowTo = 0, target = 0, wait = 0, category = 0, type = 0;
    uint32_t single[6] = {0, 0, 0, 0, 0, 0};
    uint32_t schedB[4] = {0}, schedA[4] = {0}, speed = 0, vehicle = 0;
    if (f & 0x8000) {
      windowFrom = OldTimeToPacked(*x++);
      uint32_t endWord = *x++;
      // The stored end is moved one minute later, for example 10:59 becomes 11:00 and 23:59 wraps
      // to 00:00.
      uint32_t h = (endWord >> 8) & 0xFF, m = endWord & 0xFF;
      if (++m >= 60) {
        m = 0;
        if (++h >= 24) h = 0;
      }
      windowTo = OldTimeToPacked(h << 8 | m);
    }
    if (f & 0x4000) target = *x++;
    if (f & 0x0800) {
      // The low half comes first in the old form.
      wait = (uint32_t)x[1] << 16 | x[0];
      x += 2;
    }
    if (f & 0x0400) {
      uint32_t v = *x++;
      // Old value 0 gives category and type 0. Otherwise the first matching test decides, for
      // example 3 gives type 3, and 4 gives type 1 with category 2.
      if (v == 0) {
        type = 0;
        category = 0;
      } else {
        category = 1;
        if ((v & 3) == 3)
          type = 3;
        else if (v & 2)
          type = 5;
        else if (v & 8)
          type = 6;
        else if (v & 16)
          type = 8;
        else if (v & 4)
          type = 1, category = 2;
        else if (v & 32)
          type = 1, category = 3;
        else
          type = 1;
      }
    }
    static const uint32_t kOldSingles[6] = {0x1000, 0x2000, 0x0200, 0x0100, 0x0080, 0x0040};
    for (int k = 0; k < 6; k++)
      if (f & kOldSingles[k]) single[k] = *x++;
    for (int s = 0; s < 2; s++) {
      uint32_t bit = s == 0 ? 0x0020u : 0x0010u;
      uint32_t* rec = s == 0 ? schedB : schedA;
      if (!(f & bit)) continue;
      uint32_t time = *x++;
      uint32_t depot = *x++;
      // Each old schedule holds one record for entry 1. Hour 24 becomes a clearing record;
      // otherwise it keeps the packed time and depot, with slot 1.
      if (((time >> 8) & 0xFF) == 24) {
        rec[0] = 24u << 16;
        rec[1] = 0;
        rec[2] = 0;
        rec[3] = 1;
      } else {
        rec[0] = OldTimeToPacked(time);
        rec[1] = depot;
        rec[2] = 1;
        rec[3] = 1;
      }
    }
    if (f & 0x0008) {
      speed = (uint32_t)x[1] << 16 | x[0];
      x += 2;
    }
    if (f & 0x0004) {
      vehicle = (uint32_t)x[1] << 16 | x[0];
      x += 2;
    }
    put(1);
    put(line);
    put(nf);
    if (nf & LREF_WINDOWS) {
      put(1);
      put(windowFrom);
      put(windowTo);
    }
    if (nf & LREF_TARGET) put(target);
    if (nf & LREF_WAIT) put(wait);
    if (nf & LREF_CATEGORY) put(category);
    if (nf & LREF_TYPE) put(type);
    for (int k = 0; k < 6; k++)
      if (nf & kOldSingles[k]) put(single[k]);
    if (nf & LREF_SCHEDULE_B) {
      put(1);
      for (uint32_t w : schedB) put(w);
    }
    if (nf & LREF_SCHEDULE_A) {
      put(1);
      for (uint32_t w : schedA) put(w);
    }
    if (nf & LREF_MAX_SPEED) put(speed);
    if (nf & LREF_VEHICLE_INDEX) put(vehicle);
    i = end;
  }
  return o <= outCapacity ? o : -1;
}

int ConvertOldLinePairList(const uint16_t* old, int length, uint32_t* out, int outCapacity) {
  // The second word of each old pair is not kept: every pair becomes the widened first word and 0.
  // Returns -1 for an odd length or when out is too small.
  if (length & 1) return -1;
  if (length > outCapacity) return -1;
  for (int i = 0; i + 1 < length; i += 2) {
    out[i] = old[i];
    out[i + 1] = 0;
  }
  return length;
}

// In place: each entry's head (line, flag) becomes three words: line, f & 0x33FF, f & 0xCC00.
// Returns the new length or -1. Example: {7, 0xC000, a, b, c} becomes {7, 0, 0xC000, a, b, c}.
int SplitOldLineRefFlags(uint16_t* list, int length, int capacity) {
  // First pass: the entries must lie within the list (their extra words are counted by the flag
  // word's both halves, which together are the old flag word).
  int entries = 0;
  for (int i = 0; i < length; entries++) {
    if (i + 2 > length) return -1;
    int end = i + 2 + OldExtraWords(list[i + 1]);
    if (end > length) return -1;
    i = end;
  }
  if (length + entries > capacity) return -1;
  // Second pass from the back: each flag word becomes two.
  int n = length + entries;
  int starts[LREF_OLD_LIST_MAX / 2];
  if (entries > LREF_OLD_LIST_MAX / 2) return -1;
  int k = 0;
  for (int i = 0; i < length; k++) {
    starts[k] = i;
    i += 2 + OldExtraWords(list[i + 1]);
  }
  // Moving from the last entry backwards, each move lands at or beyond its source, so words not
  // yet moved are not overwritten.
  int dst = n;
  int src = length;
  for (int e = entries - 1; e >= 0; e--) {
    int s = starts[e];
    int extras = src - (s + 2);
    dst -= extras;
    MoveMem(list + dst, list + s + 2, (size_t)extras * sizeof(uint16_t));
    uint16_t f = list[s + 1], line = list[s];
    list[--dst] = (uint16_t)(f & 0xCC00);
    list[--dst] = (uint16_t)(f & 0x33FF);
    list[--dst] = line;
    src = s;
  }
  return n;
}
