// The Dwx store: records by name and position, default names and stepping, what a passing train
// takes over, line references and the block hooks.
#include "elements/dwx.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/owned_linelist.h"
#include "elements/tp.h"
#include "model/grid.h"
#include "views/view_services.h"

// Hash buckets handed to DwxStore below; records also sit in the store's list, which LinkByName
// keeps in name order.
static ElementHeader* DwxBuckets[16];
// Frees the record's line-reference list and then the record itself. It is the store's free
// callback, and DeleteDwxAt calls it after Unlink.
static void FreeDwxRecord(ElementHeader* h) {
  DwxRecord* r = (DwxRecord*)h;
  if (r->list) MemFree(r->list);
  MemFree(r);
}
ElementStore DwxStore = {nullptr, 0, DwxBuckets, 16, DWX_MAX_RECORDS, -1, FreeDwxRecord};
// This must be cleared whenever its record may leave the store, because a continued query follows
// its next pointer. Unlink, DwxDeleteAll and DwxDeleteInBlock each clear it.
static DwxRecord* LineCursor = nullptr;  // the element DwxQueryLineInBox found last

void InitDwx() { StoreInit(&DwxStore); }
void ExitDwx() { DwxDeleteAll(); }
void DwxDeleteAll() {
  StoreClear(&DwxStore);
  LineCursor = nullptr;
}
int DwxCount() { return DwxStore.count; }

DwxRecord* FindDwxAt(int x, int y, int level) {
  return (DwxRecord*)StoreFind(&DwxStore, x, y, level);
}
// The sense is inverted: this gives 0 when a record lies at the cell.
int CheckDwxAt(int x, int y, int level) { return FindDwxAt(x, y, level) ? 0 : 1; }

static const char16_t* SkipBlanks(const char16_t* s) {
  while (*s == u' ') s++;
  return s;
}
// Names compare case-insensitively after their leading blanks, so "  abc" and "ABC" are the same
// name. Lookup and ordering both rely on this.
static int CompareNames(const char16_t* a, const char16_t* b) {
  return CompareStrings(SkipBlanks(a), SkipBlanks(b), CMPS_IGNORE_CASE);
}

// The text is first cut to a name token of at most 16 characters, and an empty or rejected token
// finds nothing. The search is linear over the name-ordered list.
DwxRecord* FindDwxByName(const char16_t* text) {
  char16_t name[DWX_NAME_CHARS + 1];
  if (!text || ScanNameToken(text, name, nullptr, nullptr, DWX_NAME_CHARS) != NAME_OK)
    return nullptr;
  for (ElementHeader* h = DwxStore.head; h; h = h->next)
    if (CompareNames(((DwxRecord*)h)->name, name) == 0) return (DwxRecord*)h;
  return nullptr;
}

int GetDwxByName(const char16_t* name, int* x, int* y, int* level) {
  DwxRecord* r = FindDwxByName(name);
  if (!r) return 1;
  if (x) *x = r->h.x;
  if (y) *y = r->h.y;
  if (level) *level = r->h.level;
  return 0;
}

// Links the record at its place in name order.
static void LinkByName(DwxRecord* r) {
  // after ends on the last record whose name sorts at or before the new one, so equal names keep
  // insertion order. It stays null when the new name sorts first. Example: with A and C linked,
  // inserting B stops at C and links after A.
  ElementHeader* after = nullptr;
  for (ElementHeader* h = DwxStore.head; h && CompareNames(((DwxRecord*)h)->name, r->name) <= 0;
       h = h->next)
    after = h;
  StoreLink(&DwxStore, &r->h, after);
}

// Clearing the cursor first keeps a later continued DwxQueryLineInBox from following a freed
// record.
static void Unlink(DwxRecord* r) {
  if (LineCursor == r) LineCursor = nullptr;
  StoreUnlink(&DwxStore, &r->h);
}

int DeleteDwxAt(int x, int y, int level) {
  DwxRecord* r = FindDwxAt(x, y, level);
  if (!r) return 1;
  Unlink(r);
  FreeDwxRecord(&r->h);
  return 0;
}

int CreateDwxRecord(int x, int y, int level, const char16_t* name, uint32_t directionMask,
                    uint32_t state) {
  DwxRecord* old = FindDwxAt(x, y, level);
  // The limit only applies to a new cell. Replacing the record of an occupied cell leaves the
  // count unchanged.
  if (!old && !StoreHasRoom(&DwxStore)) return 10;
  // Allocating before deleting means a failed allocation leaves the old record as it was.
  DwxRecord* r = (DwxRecord*)MemAlloc(sizeof(DwxRecord));
  if (!r) return 11;
  DeleteDwxAt(x, y, level);
  // The new record starts with an empty list, so a replaced record loses its old list. The mask
  // keeps the low 16 bits, the width the section writer stores, and the name is cut to 16
  // characters after its leading blanks.
  FillMem(r, 0, sizeof *r);
  r->h.x = x;
  r->h.y = y;
  r->h.level = level;
  r->directionMask = directionMask & 0xFFFF;
  r->state = state;
  CopyStringLimited(r->name, SkipBlanks(name ? name : u""), DWX_NAME_CHARS + 1);
  LinkByName(r);
  return 0;
}

int DwxCreateNamed(int x, int y, int level, const char16_t* text, uint32_t directionMask,
                   uint32_t state) {
  char16_t name[DWX_NAME_CHARS + 1];
  int s = ScanNameToken(text ? text : u"", name, nullptr, nullptr, DWX_NAME_CHARS);
  if (s == NAME_NONE) return 2;
  if (s != NAME_OK) return 3;
  DwxRecord* named = FindDwxByName(name);
  // The name may be re-created at its own cell but not taken from another cell.
  if (named && !(named->h.x == x && named->h.y == y && named->h.level == level)) return 12;
  int r = CreateDwxRecord(x, y, level, name, directionMask, state);
  if (r == 0) RedrawCellAllViews(x, y, level);
  return r;
}

int DwxSetValues(int x, int y, int level, int length, const uint32_t* list) {
  DwxRecord* r = FindDwxAt(x, y, level);
  if (!r) return 2;
  // The copy is made before the old list is freed, so a failed allocation keeps the old values. A
  // length of 0 or less just empties the list.
  uint32_t* copy = nullptr;
  if (length > 0) {
    copy = (uint32_t*)MemAlloc((size_t)length * sizeof(uint32_t));
    if (!copy) return 1;
    CopyMem(copy, list, (size_t)length * sizeof(uint32_t));
  }
  if (r->list) MemFree(r->list);
  r->list = copy;
  r->listLength = length > 0 ? length : 0;
  return 0;
}

int DwxGetAt(int x, int y, int level, char16_t* name, uint32_t* directionMask, int* length,
             uint32_t* list) {
  DwxRecord* r = FindDwxAt(x, y, level);
  if (!r) return 1;
  if (name) CopyString(name, r->name);
  if (directionMask) *directionMask = r->directionMask;
  if (length) *length = r->listLength;
  // The caller's list must have room for listLength entries.
  if (list && r->listLength) CopyMem(list, r->list, (size_t)r->listLength * sizeof(uint32_t));
  return 0;
}

int DwxGetAttr(int x, int y, int level) {
  DwxRecord* r = FindDwxAt(x, y, level);
  // 0 stands both for no record and for a state of 0.
  return r ? (int)r->state : 0;
}
int DwxSetAttr(int x, int y, int level, uint32_t state) {
  DwxRecord* r = FindDwxAt(x, y, level);
  if (!r) return 1;
  r->state = state;
  return 0;
}

// Steps n places through the name order, starting at the record called name or at the first record
// when none has that name, and wraps around. Example with 5 records and the start at index 3: n =
// -1 becomes 4, giving index 2; n = 0 becomes 5, giving the start itself. With no records the name
// is copied through and 1 returned.
int DwxGetNameRelative(const char16_t* name, char16_t* out, int n) {
  int count = DwxStore.count;
  if (!count) {
    if (out && name) CopyString(out, name);
    return 1;
  }
  DwxRecord* from = FindDwxByName(name);
  int index = 0;
  if (from)
    for (ElementHeader* h = DwxStore.head; h != &from->h; h = h->next) index++;
  if (n < 1) n += count;
  while (n < 0) n += count;
  index = (index + n) % count;
  ElementHeader* h = DwxStore.head;
  for (int i = 0; i < index; i++) h = h->next;
  if (out) CopyString(out, ((DwxRecord*)h)->name);
  return 0;
}

int DwxMakeDefaultName(char16_t* name) {
  name[0] = 0;
  uint32_t n = (uint32_t)DwxStore.count + 1;
  char16_t candidate[32];
  // The number is one past the count, e.g. DW_000042 with 41 records, and the comparison skips the
  // leading blanks. If that name is taken, the suffixes _00 to _99 are tried in turn.
  FormatCopyLine(candidate, 32, "       DW_%06u", n);
  if (!FindDwxByName(candidate)) return CopyString(name, candidate), 0;
  for (uint32_t k = 0; k <= 99; k++) {
    FormatCopyLine(candidate, 32, "    DW_%06u_%02u", n, k);
    if (!FindDwxByName(candidate)) return CopyString(name, candidate), 0;
  }
  return 1;
}

int EvaluateDwxAt(int x, int y, int level, TpTrainData* data, uint32_t direction) {
  DwxRecord* r = FindDwxAt(x, y, level);
  if (!r) return 1;
  // The entering direction must share a bit with the element's mask.
  if (!(direction & r->directionMask)) return 2;
  LineRefTrainValues v;
  TpDataToLineValues(data, &v);
  // The train's data is rewritten only when an entry applied, yet 0 is returned even when none
  // matched.
  if (ApplyLineRefEntry(r->list, r->listLength, &v) == 1) LineValuesToTpData(&v, data);
  return 0;
}

// ---- line and depot references ---------------------------------------------------------------------
int DwxQueryLineInBox(int line, int x0, int y0, int level0, int x1, int y1, int level1,
                      int* iteration, int* y, int* level, char16_t* name) {
  if (line == 0) return 0;
  ElementBox box = {x0, y0, level0, x1, y1, level1};
  DwxRecord* r;
  if (*iteration == -1)
    r = LineCursor ? (DwxRecord*)LineCursor->h.next : nullptr;
  else
    r = (DwxRecord*)DwxStore.head;
  for (; r; r = (DwxRecord*)r->h.next) {
    if (!r->listLength || !InElementBox(box, r->h.x, r->h.y, r->h.level)) continue;
    if (!LineRefListContains(r->list, r->listLength, (uint32_t)line)) continue;
    LineCursor = r;
    *iteration = r->h.x;
    if (y) *y = r->h.y;
    if (level) *level = r->h.level;
    if (name) CopyString(name, r->name);
    return 1;
  }
  LineCursor = nullptr;
  return 0;
}

void RemoveLineFromDwx(uint32_t line) {
  for (ElementHeader* h = DwxStore.head; h; h = h->next) {
    DwxRecord* r = (DwxRecord*)h;
    // The list and its length go by address so the helper can replace them.
    RemoveLineFromOwnedList(&r->list, &r->listLength, line);
  }
}

int AddLineAlongsideInDwx(uint32_t line, uint32_t newLine) {
  int result = 0;
  for (ElementHeader* h = DwxStore.head; h; h = h->next) {
    DwxRecord* r = (DwxRecord*)h;
    result |= AddLineAlongsideInOwnedList(&r->list, &r->listLength, line, newLine);
  }
  return result;
}

void DwxClearDepotSlot(uint32_t depot, uint32_t slot) {
  for (ElementHeader* h = DwxStore.head; h; h = h->next) {
    DwxRecord* r = (DwxRecord*)h;
    if (r->listLength) LineRefListClearDepotSlot(r->list, r->listLength, depot, slot);
  }
}

// The helper takes the old slot before the new one, the reverse of this function's parameters.
void DwxRenumberDepotSlot(uint32_t depot, uint32_t newSlot, uint32_t oldSlot) {
  for (ElementHeader* h = DwxStore.head; h; h = h->next) {
    DwxRecord* r = (DwxRecord*)h;
    if (r->listLength)
      LineRefListRenumberDepotSlot(r->list, r->listLength, depot, oldSlot, newSlot);
  }
}

// ---- block hooks ---------------------------------------------------------------------------------
void MoveDwxInBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  StoreMoveInBox(&DwxStore, box, dx, dy, dlevel);
}
void ScaleDwxInBlock(const ElementBox& box, int a, int b, int c, int d) {
  StoreScaleInBox(&DwxStore, box, a, b, c, d);
}
void DwxDeleteInBlock(const ElementBox& box) {
  // Any record in the box may be freed, so the cursor is always cleared. The net is marked
  // modified only when the count dropped.
  LineCursor = nullptr;
  int before = DwxStore.count;
  StoreDeleteInBox(&DwxStore, box);
  if (DwxStore.count != before) SetNetModified();
}
int DwxCrossBox(const ElementBox& a, const ElementBox& b) { return StoreCrossBox(&DwxStore, a, b); }
