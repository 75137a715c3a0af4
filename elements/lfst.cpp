// The LFST store: records, their state, the limit a train takes, the line-reference rows, the
// conversion of old symbols and the block hooks.
#include "elements/lfst.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/owned_linelist.h"
#include "graphics/colours.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

static ElementHeader* LfstBuckets[16];
// The store's free hook: the line list is a separate allocation and goes first.
static void FreeLfstRecord(ElementHeader* h) {
  LfstElement* r = (LfstElement*)h;
  if (r->list) MemFree(r->list);
  MemFree(r);
}
ElementStore LfstStore = {nullptr, 0, LfstBuckets, 16, LFST_MAX_RECORDS, -1, FreeLfstRecord};
// Must be cleared whenever the record it names is freed, since the next query reads its next link.
static LfstElement* LineCursor = nullptr;  // the element LfstQueryLineInBox found last

void InitLfst() { StoreInit(&LfstStore); }
void ExitLfst() { FreeLfstList(); }
void FreeLfstList() {
  StoreClear(&LfstStore);
  LineCursor = nullptr;
}
int LfstCount() { return LfstStore.count; }

LfstElement* FindLfstAt(int x, int y, int level) {
  return (LfstElement*)StoreFind(&LfstStore, x, y, level);
}

int CreateLfstRecord(int x, int y, int level, const int32_t* limitsA, const int32_t* limitsB,
                     const int32_t* limitsC, uint32_t flags, uint32_t directionMask, uint32_t state,
                     const uint32_t* list, int listLength) {
  // Fails with nothing kept when the store is at its record limit or the list length is negative.
  if (!StoreHasRoom(&LfstStore) || listLength < 0) return 1;
  LfstElement* r = (LfstElement*)MemAlloc(sizeof(LfstElement));
  if (!r) return 1;
  FillMem(r, 0, sizeof *r);
  r->h.x = x;
  r->h.y = y;
  r->h.level = level;
  r->flags = flags;
  for (int i = 0; i < LFST_TYPES; i++) {
    // A null limit array gives ten zeros for that category.
    r->limitsA[i] = limitsA ? limitsA[i] : 0;
    r->limitsB[i] = limitsB ? limitsB[i] : 0;
    r->limitsC[i] = limitsC ? limitsC[i] : 0;
  }
  r->directionMask = directionMask;
  r->state = state;
  // Without a list or with length 0 the record keeps a null list and length 0.
  if (list && listLength >= 1) {
    r->list = (uint32_t*)MemAlloc((size_t)listLength * sizeof(uint32_t));
    if (!r->list) {
      MemFree(r);
      return 1;
    }
    CopyMem(r->list, list, (size_t)listLength * sizeof(uint32_t));
    r->listLength = listLength;
  }
  StoreLink(&LfstStore, &r->h, nullptr);
  return 0;
}

int DeleteLfstAt(int x, int y, int level) {
  ElementHeader* h = StoreFind(&LfstStore, x, y, level);
  // Cleared before deletion so a continuing line query does not step from a freed record.
  if (h && LineCursor == (LfstElement*)h) LineCursor = nullptr;
  return StoreDeleteAt(&LfstStore, x, y, level);
}

int SetLfstAt(int x, int y, int level, const int32_t* limitsA, const int32_t* limitsB,
              const int32_t* limitsC, uint32_t flags, uint32_t directionMask, uint32_t state,
              const uint32_t* list, int listLength) {
  // The old record stays until the new one exists: a refused store keeps the element as it was.
  HeldRecord held = StoreHoldAt(&LfstStore, x, y, level);
  if (CreateLfstRecord(x, y, level, limitsA, limitsB, limitsC, flags, directionMask, state, list,
                       listLength)) {
    // Passing 1 gives the held record back to the store unchanged.
    StoreReleaseHeld(&LfstStore, held, 1);
    return 1;
  }
  // The held record is about to be freed, so a cursor naming it is dropped.
  if (held.record && LineCursor == (LfstElement*)held.record) LineCursor = nullptr;
  StoreReleaseHeld(&LfstStore, held, 0);
  SetNetModified();
  return 0;
}

int64_t GetLfstDetails(int x, int y, int level, uint32_t* directionMask, uint32_t* list,
                       int* listLength) {
  LfstElement* r = FindLfstAt(x, y, level);
  if (!r) return -1;
  if (directionMask) *directionMask = r->directionMask;
  if (list && r->listLength) CopyMem(list, r->list, (size_t)r->listLength * sizeof(uint32_t));
  if (listLength) *listLength = r->listLength;
  // The flags come back widened to 64 bits so that -1 can mean no element.
  return r->flags;
}

int GetLfstLimits(int x, int y, int level, int32_t* limitsA, int32_t* limitsB, int32_t* limitsC) {
  LfstElement* r = FindLfstAt(x, y, level);
  if (!r) return 1;
  if (limitsA) CopyMem(limitsA, r->limitsA, sizeof r->limitsA);
  if (limitsB) CopyMem(limitsB, r->limitsB, sizeof r->limitsB);
  if (limitsC) CopyMem(limitsC, r->limitsC, sizeof r->limitsC);
  return 0;
}

int GetLfstStateAt(int x, int y, int level, int raw) {
  LfstElement* r = FindLfstAt(x, y, level);
  if (!r) return 0;
  // Unless raw or ShowOption[6] is set, a two-state element reports 100 or 101 by the low bit of
  // its state: state 6 gives 100, state 3 gives 101.
  if (!raw && !ShowOption[6] && (r->flags & LFST_TWO_STATE)) return 100 + (int)(r->state & 1);
  return (int)r->state;
}

int SetLfstState(int x, int y, int level, uint32_t state) {
  LfstElement* r = FindLfstAt(x, y, level);
  if (!r) return 1;
  r->state = state;
  return 0;
}

int EvaluateLfstAt(int x, int y, int level, uint32_t type, uint32_t category, uint32_t line,
                   uint32_t number, uint32_t trainFlags, uint32_t direction) {
  LfstElement* r = FindLfstAt(x, y, level);
  if (!r) return -1;
  // The tests run in order: element, direction, line list, type, then the limit.
  if (!(direction & r->directionMask)) return -2;
  // The list is tested only for a train with both line and number, and only when one of the match
  // flags is set; m of 1 means the list matches the train.
  if (line && number && (r->flags & (LFST_UNMATCHED | LFST_MATCHED))) {
    int m = MatchLineRefForTrain(r->list, r->listLength, line, number, nullptr);
    if ((m == 1 && !(r->flags & LFST_MATCHED)) || (m == 0 && !(r->flags & LFST_UNMATCHED)))
      return -3;
  }
  // Types are set by files and list actions to anything: only 1..10 have limits.
  if (type < 1 || type > (uint32_t)LFST_TYPES) return -1;
  int k = (int)type - 1;
  // A train with 0x8000 takes the C limits when the element marks it leaving and the train has
  // 0x400, or pending and it has 0x1: e.g. train flags 0x8401 with LFST_C_LEAVING give C.
  if ((trainFlags & 0x8000) && (((r->flags & LFST_C_LEAVING) && (trainFlags & 0x400)) ||
                                ((r->flags & LFST_C_PENDING) && (trainFlags & 0x1))))
    return r->limitsC[k];
  // Otherwise category 2 takes B, category 3 takes C, and any other category takes A.
  if (category == 2) return r->limitsB[k];
  if (category == 3) return r->limitsC[k];
  return r->limitsA[k];
}

// ---- line references ---------------------------------------------------------------------------
int LfstQueryLineInBox(int line, int x0, int y0, int level0, int x1, int y1, int level1,
                       int* iteration, int* y, int* level) {
  if (line == 0) return 0;
  ElementBox box = {x0, y0, level0, x1, y1, level1};
  LfstElement* r;
  // An iteration of -1 continues after the last record found; any other value starts again at the
  // head.
  if (*iteration == -1)
    r = LineCursor ? (LfstElement*)LineCursor->h.next : nullptr;
  else
    r = (LfstElement*)LfstStore.head;
  for (; r; r = (LfstElement*)r->h.next) {
    if (!r->listLength || !InElementBox(box, r->h.x, r->h.y, r->h.level)) continue;
    if (!LineRefListContains(r->list, r->listLength, (uint32_t)line)) continue;
    // The found record's x goes back through iteration, its row and level through the optional
    // outs.
    LineCursor = r;
    *iteration = r->h.x;
    if (y) *y = r->h.y;
    if (level) *level = r->h.level;
    return 1;
  }
  LineCursor = nullptr;
  return 0;
}

void RemoveLineFromLfst(uint32_t line) {
  for (LfstElement* r = (LfstElement*)LfstStore.head; r; r = (LfstElement*)r->h.next)
    if (RemoveLineFromOwnedList(&r->list, &r->listLength, line) == 2)
      r->flags &= ~(LFST_UNMATCHED | LFST_MATCHED);
}

int AddLineAlongsideInLfst(uint32_t line, uint32_t newLine) {
  int result = 0;
  for (LfstElement* r = (LfstElement*)LfstStore.head; r; r = (LfstElement*)r->h.next)
    result |= AddLineAlongsideInOwnedList(&r->list, &r->listLength, line, newLine);
  return result;
}

// ---- old symbols ---------------------------------------------------------------------------------
int ConvertLfstCell(int x, int y, int create) {
  uint32_t cell = GetCell(x, y, 0), code = cell;
  int underTrain = IsTrainCellCode(cell);
  if (underTrain) {
    // A cell under a train carries its code in the train records; an empty code there gives -2.
    code = GetTrainCellCode(x, y, 0, (uint16_t)cell);
    if (code == CELL_EMPTY) return -2;
  }
  if (code > 32767) return -1;
  int s = SymbolNumberOf(code);
  int old = s >= 184 && s <= 191;
  // With create the old symbols 184..191 get their records; the section reads the records of the
  // symbols 176..183.
  if (create ? !old : !(s >= 176 && s <= 183)) return -1;
  uint32_t k = code & ~(uint32_t)CELL_MARK_BIT;
  // Old symbols get state 6 or 2, the others 4 or 0, the larger one when the code without the mark
  // bit is below 7168; e.g. an old symbol below 7168 gets 6.
  int state = k < 7168 ? (old ? 6 : 4) : (old ? 2 : 0);
  uint32_t newCode =
      (k & ~(uint32_t)CELL_SYMBOL_MASK) | (uint32_t)(s & 7) | 176u | (code & CELL_MARK_BIT);
  if (underTrain)
    SetTrainCellCode(x, y, 0, (uint16_t)cell, (uint16_t)newCode);
  else
    SetCell(x, y, 0, newCode);
  // The direction mask is the single bit chosen by the low three bits of the new code.
  if (create && SetLfstAt(x, y, 0, nullptr, nullptr, nullptr, 0, 1u << (newCode & 7),
                          (uint32_t)state, nullptr, 0))
    return -3;
  return state;
}

int ConvertOldLfstSymbols() {
  int x0, y0, l0, x1, y1, l1;
  // Scans level 0 over the used area, returning 0 when there is no area, -1 at the first record
  // that cannot be made (cells before it stay converted), or the number converted.
  if (GetUsedArea(&x0, &y0, &l0, &x1, &y1, &l1, 0)) return 0;
  int converted = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      int r = ConvertLfstCell(x, y, 1);
      if (r == -3) return -1;
      // An empty train cell is cleared.
      if (r == -2) SetCell(x, y, 0, CELL_EMPTY);
      if (r >= 0) converted++;
    }
  return converted;
}

// ---- block hooks ---------------------------------------------------------------------------------
void MoveLfstInBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  StoreMoveInBox(&LfstStore, box, dx, dy, dlevel);
}
void ScaleLfstInBlock(const ElementBox& box, int a, int b, int c, int d) {
  StoreScaleInBox(&LfstStore, box, a, b, c, d);
}
void DeleteLfstInBlock(const ElementBox& box) {
  // The cursor is dropped unconditionally, since any record may go; the net is marked modified
  // only when the count changed.
  LineCursor = nullptr;
  int before = LfstStore.count;
  StoreDeleteInBox(&LfstStore, box);
  if (LfstStore.count != before) SetNetModified();
}
int LfstCrossBox(const ElementBox& a, const ElementBox& b) {
  return StoreCrossBox(&LfstStore, a, b);
}
// The family table gets the display state, not the raw one.
int LfstFamilyState(int x, int y, int level) { return GetLfstStateAt(x, y, level, 0); }
