// The stop store: records, their state, what a train asks of a stop, the line-reference rows,
// the conversion of old stop symbols and the block hooks.
#include "elements/hst.h"
#include <cstddef>
#include "core/misc.h"
#include "core/random.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/owned_linelist.h"
#include "graphics/colours.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

static ElementHeader* HstBuckets[16];
// Frees both owned buffers, then the record. HstStore calls it through freeRecord, and
// CreateHstRecord uses it to undo a half-built record; that works because the record was
// zero-filled, so an uncopied list is still null.
static void FreeHstRecord(ElementHeader* h) {
  HstElement* r = (HstElement*)h;
  if (r->lines) MemFree(r->lines);
  if (r->weighted) MemFree(r->weighted);
  MemFree(r);
}
// idOffset is -1 because stop records carry no id; FreeHstRecord as the free hook makes the
// attached lists go with the record.
ElementStore HstStore = {nullptr, 0, HstBuckets, 16, HST_MAX_RECORDS, -1, FreeHstRecord};
// FreeHstList, ForgetCursor and DeleteHstInBlock clear it when the record it names may be freed,
// so a later NextHstWithLine does not step on from a freed record.
static HstElement* LineCursor = nullptr;  // the record NextHstWithLine found last

void InitHstElements() { StoreInit(&HstStore); }
void ExitHstElements() { FreeHstList(); }
void FreeHstList() {
  StoreClear(&HstStore);
  LineCursor = nullptr;
}

int GetHstCount(int* limit) {
  if (limit) *limit = HST_MAX_RECORDS;
  return HstStore.count;
}

HstElement* FindHstAt(int x, int y, int level) {
  return (HstElement*)StoreFind(&HstStore, x, y, level);
}

// Returns a new MemAlloc block holding n words, or null when allocation fails; the record then
// owns it and FreeHstRecord releases it.
static uint32_t* CopyWords(const uint32_t* words, int n) {
  uint32_t* p = (uint32_t*)MemAlloc((size_t)n * sizeof(uint32_t));
  if (p) CopyMem(p, words, (size_t)n * sizeof(uint32_t));
  return p;
}

int CreateHstRecord(int x, int y, int level, uint32_t categories, uint32_t flags,
                    uint32_t directionMask, uint32_t time, uint32_t state,
                    const uint32_t* lineWords, int lineCount, const uint32_t* weighted,
                    int weightedCount) {
  // Room and counts are checked before anything is allocated, and nothing is linked until every
  // copy has succeeded, so a 1 leaves the store untouched. The record is linked at the list head
  // without a position check, so callers remove any record at the position first.
  if (!StoreHasRoom(&HstStore) || lineCount < 0 || weightedCount < 0 ||
      weightedCount > HST_MAX_WEIGHTED)
    return 1;
  HstElement* r = (HstElement*)MemAlloc(sizeof(HstElement));
  if (!r) return 1;
  FillMem(r, 0, sizeof *r);
  r->h.x = x;
  r->h.y = y;
  r->h.level = level;
  r->categories = categories;
  r->flags = flags;
  r->directionMask = (uint8_t)directionMask;
  r->state = (uint8_t)state;
  r->time = time;
  if (lineCount && lineWords) {
    if (!(r->lines = CopyWords(lineWords, lineCount))) {
      MemFree(r);
      return 1;
    }
    r->lineCount = lineCount;
  }
  if (weightedCount && weighted) {
    // Each weighted entry is a value, weight pair, so 3 entries copy 6 words.
    if (!(r->weighted = CopyWords(weighted, 2 * weightedCount))) {
      FreeHstRecord(&r->h);
      return 1;
    }
    r->weightedCount = weightedCount;
  }
  StoreLink(&HstStore, &r->h, nullptr);
  return 0;
}

static void ForgetCursor(const ElementHeader* h) {
  if (LineCursor && &LineCursor->h == h) LineCursor = nullptr;
}

// The record is looked up first because StoreDeleteAt frees it, and the cursor must be dropped
// before that happens.
int DeleteHstAt(int x, int y, int level) {
  ForgetCursor(StoreFind(&HstStore, x, y, level));
  return StoreDeleteAt(&HstStore, x, y, level);
}

int SetHstAt(int x, int y, int level, uint32_t categories, uint32_t flags, uint32_t directionMask,
             uint32_t time, uint32_t state, const uint32_t* lineWords, int lineCount,
             const uint32_t* weighted, int weightedCount) {
  // The old record stays until the new one exists: a refused store keeps the stop as it was.
  HeldRecord held = StoreHoldAt(&HstStore, x, y, level);
  if (CreateHstRecord(x, y, level, categories, flags, directionMask, time, state, lineWords,
                      lineCount, weighted, weightedCount)) {
    // Creation failed: the held record goes back at its old place in the list, so the stop and the
    // list order are unchanged.
    StoreReleaseHeld(&HstStore, held, 1);
    return 1;
  }
  ForgetCursor(held.record);
  StoreReleaseHeld(&HstStore, held, 0);
  SetNetModified();
  return 0;
}

// The categories come back widened to 64 bits, so -1 can mean no record while every 32-bit
// category set stays a distinct non-negative value.
int64_t GetHstAt(int x, int y, int level, uint32_t* flags, uint32_t* directionMask, uint32_t* time,
                 const uint32_t** lineWords, int* lineCount, const uint32_t** weighted,
                 int* weightedCount) {
  HstElement* r = FindHstAt(x, y, level);
  if (!r) return -1;
  if (flags) *flags = r->flags;
  if (directionMask) *directionMask = r->directionMask;
  if (time) *time = r->time;
  if (lineWords) *lineWords = r->lines;
  if (lineCount) *lineCount = r->lineCount;
  if (weighted) *weighted = r->weighted;
  if (weightedCount) *weightedCount = r->weightedCount;
  return r->categories;
}

int IsHstStateStopping(int state) {
  return (state >= 1 && state <= 9) || (state >= 14 && state <= 16);
}

// 2 when there is no record. The stored state is returned when raw is set, when ShowOption[3] is
// set or when the record lacks HST_TWO_STATE; otherwise it collapses to 101 for a stopping state
// and 100 for any other, e.g. 3 gives 101 and 12 gives 100.
int GetHstStateAt(int x, int y, int level, int raw) {
  HstElement* r = FindHstAt(x, y, level);
  if (!r) return 2;
  if (raw || ShowOption[3] || !(r->flags & HST_TWO_STATE)) return r->state;
  return IsHstStateStopping(r->state) ? 101 : 100;
}

int SetHstStateAt(int x, int y, int level, uint32_t state) {
  HstElement* r = FindHstAt(x, y, level);
  if (!r) return 1;
  r->state = (uint8_t)state;
  return 0;
}

// ---- what a train asks -------------------------------------------------------------------------
int MatchHstForTrain(int x, int y, int level, uint32_t direction, uint32_t category, int mode,
                     uint32_t secondLine, uint32_t subNumber, uint32_t trainFlags, int32_t* value) {
  // Returns 0 when the stop does not apply to the train, -1 when it applies without a drawn value,
  // else the value drawn from the weighted list; *value stays -1 unless every filter passes and
  // the record has HST_HAS_TIME.
  if (value) *value = -1;
  HstElement* r = FindHstAt(x, y, level);
  if (!r || !(r->directionMask & direction)) return 0;
  uint32_t exclude = r->flags & (HST_EXCLUDE_A | HST_EXCLUDE_B);
  // A 0x1 train is refused only when exclude is exactly HST_EXCLUDE_A, and a 0x400 train only when
  // it is exactly HST_EXCLUDE_B, so with both bits set neither is refused; a train with neither
  // flag is refused by any exclude bit. With 0x8000 the exclude test is skipped and mode becomes
  // 3, sending the train to the HST_NO_CATEGORY test.
  if (trainFlags & 0x1) {
    if (trainFlags & 0x8000)
      mode = 3;
    else if (exclude == HST_EXCLUDE_A)
      return 0;
  } else if (trainFlags & 0x400) {
    if (trainFlags & 0x8000)
      mode = 3;
    else if (exclude == HST_EXCLUDE_B)
      return 0;
  } else if (exclude) {
    return 0;
  }
  // Mode 1 tests the category's bit: category 3 needs bit 2 (value 4). Every other mode applies
  // only when the record has HST_NO_CATEGORY.
  if (mode == 1) {
    // A category outside 1..32 has no bit.
    if (category < 1 || category > 32 || !(r->categories >> (category - 1) & 1)) return 0;
  } else if (!(r->flags & HST_NO_CATEGORY)) {
    return 0;
  }
  // A non-zero result is a hit on the list: HST_ONLY_LINES refuses a miss, HST_EXCEPT_LINES
  // refuses a hit, and with both flags set both tests run.
  if (r->flags & (HST_ONLY_LINES | HST_EXCEPT_LINES)) {
    int m = MatchLineRefForTrain(r->lines, r->lineCount, secondLine, subNumber, nullptr);
    if (!m && (r->flags & HST_ONLY_LINES)) return 0;
    if (m && (r->flags & HST_EXCEPT_LINES)) return 0;
  }
  if (value && (r->flags & HST_HAS_TIME)) *value = (int32_t)r->time;
  if (!(r->flags & HST_WEIGHTED)) return -1;
  int sum = 0;
  for (int i = 0; i < r->weightedCount; i++) sum += (int)r->weighted[2 * i + 1];
  // The draw lies in 0..sum-1 and the weights are subtracted in order until it turns negative.
  // With pairs (10,1),(20,3): sum 4, a draw of 2 gives 1 then -2, so 20 is returned. With all
  // weights 0 the draw stays 0, never turns negative, and -1 is returned.
  int draw = sum > 0 ? RuntimeRand() % sum : 0;
  for (int i = 0; i < r->weightedCount; i++) {
    draw -= (int)r->weighted[2 * i + 1];
    if (draw < 0) return (int)r->weighted[2 * i];
  }
  return -1;
}

// ---- line references ---------------------------------------------------------------------------
static int HasLineList(const HstElement* r) {
  return (r->flags & (HST_ONLY_LINES | HST_EXCEPT_LINES)) && r->lineCount > 0;
}

// A *cursorX of -1 continues after the record found last; any other value restarts at the list
// head. A hit stores the record as the cursor and writes its position. Reaching the end clears the
// cursor, so a further -1 call finds nothing until the caller restarts.
int NextHstWithLine(int line, int x0, int y0, int level0, int x1, int y1, int level1, int* cursorX,
                    int* y, int* level) {
  ElementBox box = {x0, y0, level0, x1, y1, level1};
  HstElement* r =
      (*cursorX == -1 && LineCursor) ? (HstElement*)LineCursor->h.next : (HstElement*)HstStore.head;
  if (*cursorX == -1 && !LineCursor) r = nullptr;
  for (; r; r = (HstElement*)r->h.next) {
    if (!HasLineList(r) || !InElementBox(box, r->h.x, r->h.y, r->h.level)) continue;
    if (!LineRefListContains(r->lines, r->lineCount, (uint32_t)line)) continue;
    LineCursor = r;
    *cursorX = r->h.x;
    if (y) *y = r->h.y;
    if (level) *level = r->h.level;
    return 1;
  }
  LineCursor = nullptr;
  return 0;
}

// When RemoveLineFromOwnedList reports 2, the line flags are cleared as well, so the record no
// longer filters trains by line.
void RemoveLineFromHsts(uint32_t line) {
  for (HstElement* r = (HstElement*)HstStore.head; r; r = (HstElement*)r->h.next)
    if (RemoveLineFromOwnedList(&r->lines, &r->lineCount, line) == 2)
      r->flags &= ~(HST_ONLY_LINES | HST_EXCEPT_LINES);
}

int AddLineAlongsideInHsts(uint32_t line, uint32_t newLine) {
  int result = 0;
  for (HstElement* r = (HstElement*)HstStore.head; r; r = (HstElement*)r->h.next)
    result |= AddLineAlongsideInOwnedList(&r->lines, &r->lineCount, line, newLine);
  return result;
}

// ---- old stop symbols ----------------------------------------------------------------------------
int ConvertOldHstSymbolAt(int x, int y, int create) {
  // Only level 0 is examined; under a train the code held beneath the train is used, and an empty
  // one gives -2.
  uint32_t cell = GetCell(x, y, 0), code = cell;
  int underTrain = IsTrainCellCode(cell);
  if (underTrain) {
    code = GetTrainCellCode(x, y, 0, (uint16_t)cell);
    if (code == CELL_EMPTY) return -2;
  }
  if (code >= 0x8000) return -1;
  int s = SymbolNumberOf(code);
  if (s < 88 || s > 119) return -1;
  int g = (s - 88) / 8;
  uint32_t k = code & ~(uint32_t)CELL_MARK_BIT;
  static const uint8_t kMiddle[4] = {7, 2, 6, 8}, kOther[4] = {11, 10, 2, 12};
  // The four groups of eight symbols pick the state with CELL_MARK_BIT removed: s = 100 gives g =
  // 1, so 0x1C00..0x1FFF gives 2, 0x1000..0x17FF gives kMiddle[1] = 2 and anything else kOther[1]
  // = 10.
  int state = (k >= 0x1C00 && k <= 0x1FFF)   ? 2
              : (k >= 0x1000 && k <= 0x17FF) ? kMiddle[g]
                                             : kOther[g];
  // Bits 0xFE00 of the old code are kept and the low bits become 264 + (s & 7), e.g. 268 for s =
  // 100; the cell is rewritten even when create is 0.
  uint32_t newCode = (code & 0xFE00) | (uint32_t)(264 + (s & 7));
  if (underTrain)
    SetTrainCellCode(x, y, 0, (uint16_t)cell, (uint16_t)newCode);
  else
    SetCell(x, y, 0, newCode);
  if (create &&
      CreateHstRecord(x, y, 0, 1, 0, 1u << (s & 7), 0, (uint32_t)state, nullptr, 0, nullptr, 0))
    return -3;
  return state;
}

int ConvertOldHstSymbols() {
  int x0, y0, l0, x1, y1, l1;
  // Walks level 0 of the used area (0 when GetUsedArea reports non-zero). A record failure stops
  // the walk with -1, an empty train cell is cleared, and the result counts the converted cells.
  if (GetUsedArea(&x0, &y0, &l0, &x1, &y1, &l1, 0)) return 0;
  int converted = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      if (FindHstAt(x, y, 0)) continue;  // the section made its record already
      int r = ConvertOldHstSymbolAt(x, y, 1);
      if (r == -3) return -1;
      if (r == -2) SetCell(x, y, 0, CELL_EMPTY);
      if (r >= 0) converted++;
    }
  return converted;
}

// ---- block hooks ---------------------------------------------------------------------------------
void MoveHstInBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  StoreMoveInBox(&HstStore, box, dx, dy, dlevel);
}
void ScaleHstInBlock(const ElementBox& box, int a, int b, int c, int d) {
  StoreScaleInBox(&HstStore, box, a, b, c, d);
}
void DeleteHstInBlock(const ElementBox& box) {
  // Any record in the box may be the cursor, so the cursor is dropped before the records are
  // freed.
  LineCursor = nullptr;
  StoreDeleteInBox(&HstStore, box);
}
int HstCrossBox(const ElementBox& a, const ElementBox& b) { return StoreCrossBox(&HstStore, a, b); }
int DeleteHstCell(int x, int y, int level) { return DeleteHstAt(x, y, level); }
int HstFamilyState(int x, int y, int level) { return GetHstStateAt(x, y, level, 0); }
int HstFamilySetState(int x, int y, int level, uint32_t state) {
  return SetHstStateAt(x, y, level, state);
}
