// The log-point store: create, find, delete, the walk to the next point, the box of all points,
// the log settings and the block hooks.
#include "elements/logpoints.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "trains/train_services.h"

static ElementHeader* LogPointBuckets[16];
ElementStore LogPointStore = {nullptr, 0, LogPointBuckets, 16, 0, -1, nullptr};

// -1, 0, 1: rows from the top, then cells from the left, then higher levels first.
static int CompareOrder(const ElementHeader* a, int x, int y, int level) {
  if (a->y != y) return a->y < y ? -1 : 1;
  if (a->x != x) return a->x < x ? -1 : 1;
  if (a->level != level) return a->level > level ? -1 : 1;
  return 0;
}

static int Before(const ElementHeader* a, const ElementHeader* b) {
  return CompareOrder(a, b->x, b->y, b->level) < 0;
}

// Links the point before the first point that comes after it, in the list and in its bucket.
static void LinkOrdered(ElementHeader* r) {
  ElementHeader** p = &LogPointStore.head;
  while (*p && !Before(r, *p)) p = &(*p)->next;
  r->next = *p;
  *p = r;
  ElementHeader** q = &LogPointStore.buckets[StoreBucketOf(&LogPointStore, r->x)];
  while (*q && !Before(r, *q)) q = &(*q)->nextInBucket;
  r->nextInBucket = *q;
  *q = r;
  LogPointStore.count++;
}

void InitLogPoints() { StoreInit(&LogPointStore); }

void FreeLogPoints() {
  CloseLogFile();
  StoreClear(&LogPointStore);
}

void ExitLogPoints() { FreeLogPoints(); }

int LogPointCount() { return LogPointStore.count; }

LogPoint* FindLogPointAt(int x, int y, int level) {
  for (ElementHeader* h = LogPointStore.buckets[StoreBucketOf(&LogPointStore, x)]; h;
       h = h->nextInBucket) {
    if (h->y > y) break;
    if (h->y == y && h->x == x && h->level == level) return (LogPoint*)h;
  }
  return nullptr;
}

// A new point with its fields (the name without leading blanks; null counts as empty), not yet
// linked; null when memory fails or the name is too long.
static LogPoint* MakePoint(int x, int y, int level, uint32_t flags, const char16_t* name,
                           uint32_t directionMask) {
  if (!name) name = u"";
  while (*name == u' ') name++;
  int n = 0;
  while (name[n]) n++;
  if (n > LOGPOINT_NAME_CHARS) return nullptr;
  LogPoint* p = (LogPoint*)MemAlloc(sizeof(LogPoint));
  if (!p) return nullptr;
  FillMem(p, 0, sizeof(LogPoint));
  p->h.x = x;
  p->h.y = y;
  p->h.level = level;
  p->flags = flags & 0xFF;
  p->directionMask = directionMask;
  CopyMem(p->name, name, (size_t)n * sizeof(char16_t));
  return p;
}

int CreateLogPoint(int x, int y, int level, uint32_t flags, const char16_t* name,
                   uint32_t directionMask) {
  LogPoint* p = MakePoint(x, y, level, flags, name, directionMask);
  if (!p) return 1;
  if (LogPoint* old = FindLogPointAt(x, y, level)) StoreFree(&LogPointStore, &old->h);
  LinkOrdered(&p->h);
  SetNetModified();
  return 0;
}

int AddLogPointRecord(int x, int y, int level, uint32_t flags, const char16_t* name,
                      uint32_t directionMask) {
  if (FindLogPointAt(x, y, level)) return 1;
  LogPoint* p = MakePoint(x, y, level, flags, name, directionMask);
  if (!p) return 1;
  LinkOrdered(&p->h);
  return 0;
}

int DeleteLogPointAt(int x, int y, int level) {
  LogPoint* p = FindLogPointAt(x, y, level);
  if (!p) return 1;
  StoreFree(&LogPointStore, &p->h);
  SetNetModified();
  return 0;
}

int GetLogPointAt(int x, int y, int level, char16_t* name, uint32_t* directionMask) {
  LogPoint* p = FindLogPointAt(x, y, level);
  if (!p) return 0;
  if (name) CopyMem(name, p->name, sizeof p->name);
  if (directionMask) *directionMask = p->directionMask;
  return (int)p->flags;
}

int FindNextLogPoint(int* x, int* y, int* level, int wrap) {
  ElementHeader* first = LogPointStore.head;
  if (!first) return 0;
  ElementHeader* found = nullptr;
  if (!first->next) {
    found = first;
  } else {
    for (ElementHeader* h = first; h && !found; h = h->next)
      if (CompareOrder(h, *x, *y, *level) > 0) found = h;
    if (!found && wrap) found = first;
  }
  if (!found) return 0;
  *x = found->x;
  *y = found->y;
  *level = found->level;
  return 1;
}

int GetLogPointsBox(int* minX, int* minY, int* minLevel, int* maxX, int* maxY, int* maxLevel) {
  ElementHeader* h = LogPointStore.head;
  if (!h) return 1;
  *minX = *maxX = h->x;
  *minY = *maxY = h->y;
  *minLevel = *maxLevel = h->level;
  for (; h; h = h->next) {
    if (h->x < *minX) *minX = h->x;
    if (h->x > *maxX) *maxX = h->x;
    if (h->y < *minY) *minY = h->y;
    if (h->y > *maxY) *maxY = h->y;
    if (h->level < *minLevel) *minLevel = h->level;
    if (h->level > *maxLevel) *maxLevel = h->level;
  }
  return 0;
}

// ---- log settings ------------------------------------------------------------------------------
static uint32_t LogFlags = LOGSET_POINTS | LOGSET_EVENTS;
static char16_t LogSeparator = u',', LogComment = u';';

int GetLogSettings(uint32_t* flags, char16_t* separator, char16_t* comment, int* switchedOff) {
  if (flags) *flags = LogFlags;
  if (separator) *separator = LogSeparator;
  if (comment) *comment = LogComment;
  if (switchedOff) {
    int off = 0;
    for (ElementHeader* h = LogPointStore.head; h; h = h->next)
      if (((LogPoint*)h)->flags & LOGP_OFF) off++;
    *switchedOff = off;
  }
  return LogPointStore.count;
}

int SetLogSettings(uint32_t flags, uint32_t separator, uint32_t comment) {
  if ((flags & ~(LOGSET_ANSI | LOGSET_UTF16)) == 0) return 1;  // only the text form: nothing to log
  if (separator < 32 || separator > 65535) return 2;
  if (comment < 32 || comment > 65535) return 3;
  CloseLogFile();
  LogFlags = flags;
  LogSeparator = (char16_t)separator;
  LogComment = (char16_t)comment;
  return 0;
}

// ---- block hooks -------------------------------------------------------------------------------
// Takes the points inside the box out of list and buckets (in list order).
// Puts the taken points back at their new ordered places, so that the walk to the next point and
// the list of points keep position order; one whose place is off the grid is deleted, one that
// lands on another point replaces it.
static void PutBack(ElementHeader* taken) {
  while (ElementHeader* h = taken) {
    taken = h->next;
    if (!GridPositionValid(h->x, h->y, h->level)) {
      MemFree(h);
      continue;
    }
    if (LogPoint* there = FindLogPointAt(h->x, h->y, h->level))
      StoreFree(&LogPointStore, &there->h);
    LinkOrdered(h);
  }
}

void MoveLogPointsInBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  if (!LogPointStore.head) return;
  ElementHeader* taken = StoreTakeOutOfBox(&LogPointStore, box);
  MoveTakenRecords(taken, dx, dy, dlevel);
  PutBack(taken);
}

void ScaleLogPointsInBlock(const ElementBox& box, int a, int b, int c, int d) {
  if (!LogPointStore.head) return;
  ElementHeader* taken = StoreTakeOutOfBox(&LogPointStore, box);
  ScaleTakenRecords(taken, box, a, b, c, d);
  PutBack(taken);
}

void DeleteLogPointsInBlock(const ElementBox& box) {
  if (LogPointStore.head) StoreDeleteInBox(&LogPointStore, box);
}

int CheckLogPointsInBlock(const ElementBox& a, const ElementBox& b) {
  return StoreCrossBox(&LogPointStore, a, b);
}
