// The route-point store: records in creation order, their lists and action values, what a train
// entering one gets, line and depot-slot maintenance and the block hooks.
#include "elements/rp.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp_question.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "trains/train_records.h"

static ElementHeader* RpBuckets[16];
// Frees the list words, then the record; RpStore calls it for each record it clears or deletes.
static void FreeRpRecord(ElementHeader* h) {
  RpRecord* r = (RpRecord*)h;
  if (r->words) MemFree(r->words);
  MemFree(r);
}
ElementStore RpStore = {nullptr, 0, RpBuckets, 16, RP_MAX_RECORDS, -1, FreeRpRecord};
// These let the continuing calls (-1 for lines, -2 for enumeration) resume after the last record.
// They must be cleared whenever that record can go, which Unlink, RpDeleteAll and RpDeleteInBlock
// do.
static RpRecord* LineCursor = nullptr;  // the record RpQueryLineInBox found last
static RpRecord* EnumCursor = nullptr;  // the record RpEnumerate gave last
int (*AskRpDecisionHook)(TrainRecord* train, const RpRecord* r, int result) = AskRpDecision;

void InitRp() {
  StoreInit(&RpStore);
  LineCursor = EnumCursor = nullptr;
}
void ExitRp() { RpDeleteAll(); }
void RpDeleteAll() {
  StoreClear(&RpStore);
  LineCursor = EnumCursor = nullptr;
}
int RpCount() { return RpStore.count; }

RpRecord* FindRpAt(int x, int y, int level) { return (RpRecord*)StoreFind(&RpStore, x, y, level); }

// Walks the chain to its last record on each call; an empty store passes a null tail.
static void Append(RpRecord* r) {
  ElementHeader* tail = RpStore.head;
  while (tail && tail->next) tail = tail->next;
  StoreLink(&RpStore, &r->h, tail);
}

// The cursors are cleared before the unlink, so a later continuing call ends instead of following
// a record that is about to be freed.
static void Unlink(RpRecord* r) {
  if (LineCursor == r) LineCursor = nullptr;
  if (EnumCursor == r) EnumCursor = nullptr;
  StoreUnlink(&RpStore, &r->h);
}

// The lists lie back to back, so list n starts after the sum of the earlier lengths: with lengths
// {4,0,6,2}, list index 2 starts at word 4 and index 3 at word 10. The result is null whenever
// there are no words.
static uint32_t* ListOf(RpRecord* r, int n) {
  uint32_t at = 0;
  for (int i = 0; i < n; i++) at += r->length[i];
  return r->words ? r->words + at : nullptr;
}

int CreateRpRecord(RpRecord* after, int x, int y, int level, uint32_t type, uint32_t directionMask,
                   uint32_t state, RpRecord** out) {
  if (out) *out = nullptr;
  if (!StoreHasRoom(&RpStore)) return 1;
  RpRecord* r = (RpRecord*)MemAlloc(sizeof(RpRecord));
  if (!r) return 1;
  // Zeroing leaves every list empty, words null, and flags and action word 0.
  FillMem(r, 0, sizeof *r);
  r->h.x = x;
  r->h.y = y;
  r->h.level = level;
  r->type = type;
  r->directionMask = directionMask;
  r->state = state;
  // New records start with value 2 at 30 and value 3 at 15.
  r->values[1] = 30;
  r->values[2] = 15;
  // With a record to follow, the new one is linked after it, which the section reader uses to keep
  // the file order; otherwise it goes to the end.
  if (after)
    StoreLink(&RpStore, &r->h, &after->h);
  else
    Append(r);
  if (out) *out = r;
  return 0;
}

int SetRpListsRecord(RpRecord* r, const uint32_t* lengths, uint32_t actionWord, int32_t value1,
                     int32_t value4, int32_t value3, int32_t value2, uint32_t flags,
                     const uint32_t* words) {
  uint64_t total = 0;
  // The lengths are summed in 64 bits, so large lengths cannot wrap the total.
  for (int i = 0; i < RP_LISTS; i++) total += lengths[i];
  // The record moves to the end of the list (a record already there stays).
  if (r->h.next) {
    Unlink(r);
    Append(r);
  }
  uint32_t* copy = nullptr;
  if (total) {
    // Totals above 0x3FFFFFFF words are refused, which keeps the byte count within 32 bits;
    // 0x3FFFFFFF × 4 is 0xFFFFFFFC.
    copy = total <= 0x3FFFFFFF ? (uint32_t*)MemAlloc((size_t)total * sizeof(uint32_t)) : nullptr;
    if (!copy) return 1;
    CopyMem(copy, words, (size_t)total * sizeof(uint32_t));
  }
  // The old words are freed only after the copy succeeded, so a failure above leaves them in
  // place.
  if (r->words) MemFree(r->words);
  r->words = copy;
  for (int i = 0; i < RP_LISTS; i++) r->length[i] = lengths[i];
  r->actionWord = actionWord;
  // The parameters come in the order value1, value4, value3, value2, while values[] holds 1 to 4
  // in order.
  r->values[0] = value1;
  r->values[1] = value2;
  r->values[2] = value3;
  r->values[3] = value4;
  r->flags = flags;
  return 0;
}

int RpRemoveAt(int x, int y, int level) {
  RpRecord* r = FindRpAt(x, y, level);
  if (!r) return 0;
  Unlink(r);
  FreeRpRecord(&r->h);
  SetNetModified();
  return 1;
}

int RpReplaceAt(int x, int y, int level, int type, uint32_t directionMask, uint32_t state) {
  // When no record was removed, a full store fails before creation; after a removal there is room,
  // and the new record is appended at the end.
  if (RpRemoveAt(x, y, level) == 0 && !StoreHasRoom(&RpStore)) return 1;
  if (CreateRpRecord(nullptr, x, y, level, (uint32_t)type, directionMask, state, nullptr)) return 1;
  SetNetModified();
  return 0;
}

int RpSetLists(int x, int y, int level, const uint32_t* lengths, uint32_t actionWord,
               int32_t value1, int32_t value4, int32_t value3, int32_t value2, uint32_t flags,
               const uint32_t* words) {
  RpRecord* r = FindRpAt(x, y, level);
  if (!r) return 2;
  // Only types 31 and 32 take lists.
  if (r->type != RP_TYPE_SELECTED && r->type != RP_TYPE_ALL) return 3;
  if (SetRpListsRecord(r, lengths, actionWord, value1, value4, value3, value2, flags, words))
    return 1;
  SetNetModified();
  return 0;
}

int RpGetState(int x, int y, int level, int raw) {
  RpRecord* r = FindRpAt(x, y, level);
  if (!r) return 0;
  // With display option 4 off and the special flag set, the result is 100 plus bit 0 of the state,
  // so state 5 gives 101; raw returns the state as stored.
  if (!raw && !ShowOption[4] && (r->flags & RP_SPECIAL_STATE)) return 100 + (int)(r->state & 1);
  return (int)r->state;
}

int SetRpState(int x, int y, int level, uint32_t state) {
  RpRecord* r = FindRpAt(x, y, level);
  if (!r) return 1;
  r->state = state;
  return 0;
}

int RpEnumerate(int* x, int* y, int* level, uint32_t* directionMask, uint32_t* flags) {
  RpRecord* r;
  // -1 starts at the head, -2 continues after EnumCursor, and any other value looks up the cell.
  // Only -1 and -2 move the cursor and write the position back. At the end the cursor becomes
  // null, so further -2 calls give 0.
  if (*x == -1)
    r = (RpRecord*)RpStore.head;
  else if (*x == -2)
    r = EnumCursor ? (RpRecord*)EnumCursor->h.next : nullptr;
  else
    r = FindRpAt(*x, *y, *level);
  if (*x < 0) EnumCursor = r;
  if (!r) return 0;
  if (*x < 0) {
    *x = r->h.x;
    *y = r->h.y;
    *level = r->h.level;
  }
  if (directionMask) *directionMask = r->directionMask;
  if (flags) *flags = r->flags;
  return (int)r->type;
}

int RpGetList(int x, int y, int level, int selector, const uint32_t** list, uint32_t* actionWord,
              int32_t* value1, int32_t* value4, int32_t* value3, int32_t* value2) {
  RpRecord* r = FindRpAt(x, y, level);
  if (list) *list = nullptr;
  if (!r) return 0;
  if (actionWord) *actionWord = r->actionWord;
  if (value1) *value1 = r->values[0];
  if (value2) *value2 = r->values[1];
  if (value3) *value3 = r->values[2];
  if (value4) *value4 = r->values[3];
  // Selectors 0 and 3 name no list. The values are still copied out for them, and 0 comes back
  // with *list null.
  static const int kList[6] = {-1, 0, 1, -1, 2, 3};
  int n = selector >= 0 && selector <= 5 ? kList[selector] : -1;
  if (n < 0 || !r->length[n]) return 0;
  if (list) *list = ListOf(r, n);
  return (int)r->length[n];
}

// ---- trains --------------------------------------------------------------------------------------
static void HandOut(const RpRecord* r, int32_t* values) {
  if (values)
    for (int i = 0; i < 4; i++) values[i] = r->values[i];
}

int EvaluateRpAt(TrainRecord* t, int x, int y, int level, uint32_t direction, uint32_t* line,
                 int32_t* values) {
  RpRecord* r = FindRpAt(x, y, level);
  // No record, or a direction outside the mask, gives 0 without asking the hook.
  if (!r || !(direction & r->directionMask)) return 0;
  uint32_t flags = r->flags;
  // Both one-shot flags are cleared before deciding, so they act on this train only; the saved
  // copy decides. PASS wins when both are set.
  r->flags &= ~(RP_PASS_NEXT | RP_FORCE_NEXT);
  int result;
  if (flags & RP_PASS_NEXT) {
    result = 0;
  } else if (flags & RP_FORCE_NEXT) {
    HandOut(r, values);
    // Bit 0 makes the result nonzero even for action word 0.
    result = (int)(r->actionWord | 1);
  } else {
    if (line) *line = t->secondLine;
    HandOut(r, values);
    result = -1;
    // With a pending depot order, a match in list 3 passes and a match in list 4 acts; either
    // match decides, and the line lists are then skipped.
    if (t->flags & TRAIN_PENDING) {
      if (LineRefListFind(ListOf(r, 2), (int)r->length[2], t->pendingDepot, t->pendingSlot))
        result = 0;
      else if (LineRefListFind(ListOf(r, 3), (int)r->length[3], t->pendingDepot, t->pendingSlot))
        result = (int)(r->actionWord | 1);
    }
    if (result < 0) {
      LineRefTrainValues v = {};
      v.line = t->secondLine;
      v.number = t->subNumber;
      // A match in list 1, where ApplyLineRefEntry returns 1, excludes the train.
      if (r->length[0] && ApplyLineRefEntry(ListOf(r, 0), (int)r->length[0], &v) == 1) {
        result = 0;
      } else {
        // v is set again because the list 1 call may have changed it.
        v.line = t->secondLine;
        v.number = t->subNumber;
        if (r->length[1] && ApplyLineRefEntry(ListOf(r, 1), (int)r->length[1], &v) == 1) {
          // A new line from list 2 is handed out; 0 keeps the train's second line.
          if (line) *line = v.line ? v.line : t->secondLine;
          result = (int)(r->actionWord | 1);
        } else {
          // When no list matches, type 32 acts and every other type passes.
          result = r->type == RP_TYPE_ALL ? (int)(r->actionWord | 1) : 0;
        }
      }
    }
  }
  // For trains steered by hand the hook may overrule any result, 0 included.
  if ((t->flags & TRAIN_SELECTED) && AskRpDecisionHook) result = AskRpDecisionHook(t, r, result);
  return result;
}

// ---- line and depot references ---------------------------------------------------------------------
int RpRefersToLine(uint32_t line, const RpRecord* r) {
  // Lists 1 and 2 come first in words, so one scan over their joined length covers both.
  const uint32_t n = r->length[0] + r->length[1];
  return n && LineRefListContains(r->words, (int)n, line) != 0;
}

int RpQueryLineInBox(int line, int x0, int y0, int level0, int x1, int y1, int level1,
                     int* iteration, int* y, int* level) {
  if (line == 0) return 0;
  ElementBox box = {x0, y0, level0, x1, y1, level1};
  RpRecord* r;
  // -1 continues after LineCursor; any other value starts at the head. *iteration receives the
  // found x.
  if (*iteration == -1)
    r = LineCursor ? (RpRecord*)LineCursor->h.next : nullptr;
  else
    r = (RpRecord*)RpStore.head;
  for (; r; r = (RpRecord*)r->h.next) {
    if (!InElementBox(box, r->h.x, r->h.y, r->h.level) || !RpRefersToLine((uint32_t)line, r))
      continue;
    LineCursor = r;
    *iteration = r->h.x;
    if (y) *y = r->h.y;
    if (level) *level = r->h.level;
    return 1;
  }
  // Reaching the end clears the cursor, so the next -1 call also gives 0.
  LineCursor = nullptr;
  return 0;
}

// List n shrank from `was` words to its new length: the lists behind it move up.
static void CloseGap(RpRecord* r, int n, uint32_t was) {
  // from is the old end of list n and to is its new end. Everything behind moves up by the
  // difference, and the allocation is not shrunk. For example, with list 0 shrinking from 5 to 3
  // words, the words from 5 on move to 3.
  uint32_t* from = ListOf(r, n) + was;
  uint32_t* to = ListOf(r, n) + r->length[n];
  uint32_t behind = 0;
  for (int i = n + 1; i < RP_LISTS; i++) behind += r->length[i];
  if (from != to) MoveMem(to, from, (size_t)behind * sizeof(uint32_t));
}

void RemoveLineFromRp(uint32_t line) {
  for (ElementHeader* h = RpStore.head; h; h = h->next) {
    RpRecord* r = (RpRecord*)h;
    // Only the line-reference lists 1 and 2.
    for (int n = 0; n < 2; n++) {
      uint32_t was = r->length[n];
      if (!was) continue;
      r->length[n] = (uint32_t)LineRefListRemove(ListOf(r, n), (int)was, line, 1);
      if (r->length[n] != was) {
        CloseGap(r, n, was);
        SetNetModified();
      }
    }
  }
}

int AddLineAlongsideInRp(uint32_t newLine, uint32_t line) {
  int problem = 0;
  for (ElementHeader* h = RpStore.head; h;) {
    RpRecord* r = (RpRecord*)h;
    // A rebuild moves the record to the end of the chain, so the next record is taken before it; a
    // moved record is met again, and it is then skipped if it already refers to newLine.
    h = h->next;  // a rebuilt record moves to the end
    if (RpRefersToLine(newLine, r) || !RpRefersToLine(line, r)) continue;
    uint32_t lengths[RP_LISTS];
    // The buffer holds the current lengths plus LREF_ADD_LIMIT extra words for each line list.
    uint32_t room =
        r->length[0] + r->length[1] + 2 * (uint32_t)LREF_ADD_LIMIT + r->length[2] + r->length[3];
    uint32_t* words = (uint32_t*)MemAlloc((size_t)room * sizeof(uint32_t));
    if (!words) {
      problem = 1;
      continue;
    }
    uint32_t at = 0;
    for (int n = 0; n < 2; n++) {
      int out = 0;
      int a =
          LineRefListAddAlongside(ListOf(r, n), (int)r->length[n], words + at, line, newLine, &out);
      if (a == -2 || a == -3) problem = 1;
      // With -1 or -2 the list is copied unchanged; -2 and -3 report a problem.
      if (a == -1 || a == -2) {
        out = (int)r->length[n];
        if (out) CopyMem(words + at, ListOf(r, n), (size_t)out * sizeof(uint32_t));
      }
      lengths[n] = (uint32_t)out;
      at += (uint32_t)out;
    }
    lengths[2] = r->length[2];
    lengths[3] = r->length[3];
    // Lists 3 and 4 follow each other, so one copy carries both unchanged.
    CopyMem(words + at, ListOf(r, 2), (size_t)(lengths[2] + lengths[3]) * sizeof(uint32_t));
    // The record is rebuilt, and so moved, only when the line lists grew. SetRpListsRecord copies
    // the words, so the buffer is freed either way.
    if (lengths[0] + lengths[1] > r->length[0] + r->length[1]) {
      if (SetRpListsRecord(r, lengths, r->actionWord, r->values[0], r->values[3], r->values[2],
                           r->values[1], r->flags, words))
        problem = 1;
      else
        SetNetModified();
    }
    MemFree(words);
  }
  return problem;
}

void RemoveDepotSlotFromRp(uint32_t depot, uint32_t slot) {
  for (ElementHeader* h = RpStore.head; h; h = h->next) {
    RpRecord* r = (RpRecord*)h;
    // Only the depot-slot lists 3 and 4 are touched, and no modification is flagged here.
    for (int n = 2; n < RP_LISTS; n++) {
      uint32_t was = r->length[n];
      if (!was) continue;
      r->length[n] = (uint32_t)DepotSlotListRemove(ListOf(r, n), (int)was, depot, slot);
      if (r->length[n] != was) CloseGap(r, n, was);
    }
  }
}

void RenumberDepotSlotInRp(uint32_t depot, uint32_t newSlot, uint32_t oldSlot) {
  for (ElementHeader* h = RpStore.head; h; h = h->next) {
    RpRecord* r = (RpRecord*)h;
    // The slots are renumbered in place, and the lengths stay as they are.
    for (int n = 2; n < RP_LISTS; n++)
      if (r->length[n])
        DepotSlotListRenumber(ListOf(r, n), (int)r->length[n], depot, oldSlot, newSlot);
  }
}

// ---- block hooks ---------------------------------------------------------------------------------
void MoveRpInBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  StoreMoveInBox(&RpStore, box, dx, dy, dlevel);
}
void ScaleRpInBlock(const ElementBox& box, int a, int b, int c, int d) {
  StoreScaleInBox(&RpStore, box, a, b, c, d);
}
void RpDeleteInBlock(const ElementBox& box) {
  // Both cursors are cleared because any record in the box may be deleted.
  LineCursor = EnumCursor = nullptr;
  int before = RpStore.count;
  StoreDeleteInBox(&RpStore, box);
  if (RpStore.count != before) SetNetModified();
}
int RpCrossBox(const ElementBox& a, const ElementBox& b) { return StoreCrossBox(&RpStore, a, b); }
int RpFamilyState(int x, int y, int level) { return RpGetState(x, y, level, 0); }
// Gives 0 when a record was removed and 1 when the cell had none.
int RpFamilyDelete(int x, int y, int level) { return RpRemoveAt(x, y, level) ? 0 : 1; }
