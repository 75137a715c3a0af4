// The element store pattern shared by every placed-element kind.
#include "elements/element_store.h"
#include <cstdarg>
#include <cstdio>
#include "core/clipboard.h"
#include "core/misc.h"
#include "core/stream.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "trains/train_services.h"

int InElementBox(const ElementBox& b, int x, int y, int level) {
  return PointInBox(x, y, level, b.x0, b.y0, b.level0, b.x1, b.y1, b.level1);
}

// Empties the list and bucket heads without freeing records; buckets must already hold bucketCount
// slots.
void StoreInit(ElementStore* s) {
  s->head = nullptr;
  s->count = 0;
  for (int i = 0; i < s->bucketCount; i++) s->buckets[i] = nullptr;
}

// Records go through the store's freeRecord when the kind sets one, otherwise straight to MemFree.
static void FreeOne(ElementStore* s, ElementHeader* r) {
  if (s->freeRecord)
    s->freeRecord(r);
  else
    MemFree(r);
}

void StoreClear(ElementStore* s) {
  ElementHeader* r = s->head;
  // The next pointer is read before FreeOne, since the record is gone afterwards.
  while (r) {
    ElementHeader* n = r->next;
    FreeOne(s, r);
    r = n;
  }
  StoreInit(s);
}

// The bucket is x masked with bucketCount - 1, e.g. 8 buckets and x 13 give 13 & 7 = 5; without
// buckets every x maps to 0.
int StoreBucketOf(const ElementStore* s, int x) {
  return s->bucketCount > 0 ? (x & (s->bucketCount - 1)) : 0;
}

// With buckets only the chain of x's bucket is walked through nextInBucket, otherwise the whole
// list through next; the first record at the cell is returned, so any later one at the same cell
// is never found.
ElementHeader* StoreFind(const ElementStore* s, int x, int y, int level) {
  ElementHeader* r = s->bucketCount > 0 ? s->buckets[StoreBucketOf(s, x)] : s->head;
  for (; r; r = s->bucketCount > 0 ? r->nextInBucket : r->next)
    if (r->x == x && r->y == y && r->level == level) return r;
  return nullptr;
}

// A negative idOffset means the kind keeps no id and 0 is returned; the id is copied byte by byte
// from that offset, so the field need not be aligned.
uint32_t StoreIdOf(const ElementStore* s, const ElementHeader* r) {
  if (s->idOffset < 0) return 0;
  uint32_t id;
  CopyMem(&id, (const char*)r + s->idOffset, sizeof id);
  return id;
}

ElementHeader* StoreFindById(const ElementStore* s, uint32_t id) {
  if (s->idOffset < 0) return nullptr;
  for (ElementHeader* r = s->head; r; r = r->next)
    if (StoreIdOf(s, r) == id) return r;
  return nullptr;
}

// A limit of 0 or below means the store takes any number of records.
int StoreHasRoom(const ElementStore* s) { return s->limit <= 0 || s->count < s->limit; }

static void BucketPush(ElementStore* s, ElementHeader* r) {
  if (s->bucketCount <= 0) return;
  ElementHeader** b = &s->buckets[StoreBucketOf(s, r->x)];
  r->nextInBucket = *b;
  *b = r;
}

// The bucket is chosen by the record's current x, so this must run before x changes; StoreRehash
// keeps that order.
static void BucketRemove(ElementStore* s, ElementHeader* r) {
  if (s->bucketCount <= 0) return;
  for (ElementHeader** p = &s->buckets[StoreBucketOf(s, r->x)]; *p; p = &(*p)->nextInBucket)
    if (*p == r) {
      *p = r->nextInBucket;
      break;
    }
  r->nextInBucket = nullptr;
}

// A null after puts r at the head of the list; the bucket push and the count happen on every call,
// so a record already linked must not be linked again.
void StoreLink(ElementStore* s, ElementHeader* r, ElementHeader* after) {
  if (after) {
    r->next = after->next;
    after->next = r;
  } else {
    r->next = s->head;
    s->head = r;
  }
  BucketPush(s, r);
  s->count++;
}

// Reverses only the main list, e.g. A, B, C becomes C, B, A; buckets and count stay as they are.
void StoreReverseList(ElementStore* s) {
  ElementHeader* done = nullptr;
  while (ElementHeader* r = s->head) {
    s->head = r->next;
    r->next = done;
    done = r;
  }
  s->head = done;
}

// The count drops only when r is found in the list; the bucket removal is done either way.
void StoreUnlink(ElementStore* s, ElementHeader* r) {
  for (ElementHeader** p = &s->head; *p; p = &(*p)->next)
    if (*p == r) {
      *p = r->next;
      s->count--;
      break;
    }
  r->next = nullptr;
  BucketRemove(s, r);
}

void StoreFree(ElementStore* s, ElementHeader* r) {
  StoreUnlink(s, r);
  FreeOne(s, r);
}

// Takes the cell's record out of the store but keeps it allocated, remembering its predecessor
// (null when it was the head) so it can go back at the same place; with no record both fields are
// null.
HeldRecord StoreHoldAt(ElementStore* s, int x, int y, int level) {
  HeldRecord held = {StoreFind(s, x, y, level), nullptr};
  if (!held.record) return held;
  for (ElementHeader* p = s->head; p && p != held.record; p = p->next) held.after = p;
  StoreUnlink(s, held.record);
  return held;
}

// Putting back relinks after the remembered predecessor, which restores the old order only while
// that predecessor is still linked; otherwise the record is freed.
void StoreReleaseHeld(ElementStore* s, HeldRecord held, int putBack) {
  if (!held.record) return;
  if (putBack)
    StoreLink(s, held.record, held.after);
  else
    FreeOne(s, held.record);
}

// Returns 1 and leaves the network unmarked when the cell has no record.
int StoreDeleteAt(ElementStore* s, int x, int y, int level) {
  ElementHeader* r = StoreFind(s, x, y, level);
  if (!r) return 1;
  StoreFree(s, r);
  SetNetModified();
  return 0;
}

// Only x decides the bucket, so y and level can change without this.
void StoreRehash(ElementStore* s, ElementHeader* r, int newX) {
  BucketRemove(s, r);
  r->x = newX;
  BucketPush(s, r);
}

// ---- block hooks -----------------------------------------------------------------------------------
void StoreMoveInBox(ElementStore* s, const ElementBox& box, int dx, int dy, int dlevel) {
  // Each record is visited once, so one moved to a cell still inside the box is not moved again.
  for (ElementHeader* r = s->head; r; r = r->next) {
    if (!InElementBox(box, r->x, r->y, r->level)) continue;
    StoreRehash(s, r, r->x + dx);
    r->y += dy;
    r->level += dlevel;
  }
}

void StoreScaleInBox(ElementStore* s, const ElementBox& box, int a, int b, int c, int d) {
  for (ElementHeader* r = s->head; r; r = r->next) {
    if (!InElementBox(box, r->x, r->y, r->level)) continue;
    // A record under a train stays under it (the train keeps its shape).
    int x, y;
    // The level only goes into ScaleBlockPosition and stays unchanged; x and y come out scaled
    // from the box origin.
    ScaleBlockPosition(box.x0, box.y0, r->x, r->y, r->level, a, b, c, d, &x, &y);
    StoreRehash(s, r, x);
    r->y = y;
  }
}

void StoreDeleteInBox(ElementStore* s, const ElementBox& box) {
  ElementHeader* r = s->head;
  while (r) {
    ElementHeader* n = r->next;
    if (InElementBox(box, r->x, r->y, r->level)) StoreFree(s, r);
    r = n;
  }
}

// Cuts every record in the box out of the list and its bucket, keeping their order in a separate
// chain ended by null; the records stay allocated and the caller holds the chain.
ElementHeader* StoreTakeOutOfBox(ElementStore* s, const ElementBox& box) {
  ElementHeader *taken = nullptr, **tail = &taken;
  ElementHeader** p = &s->head;
  while (ElementHeader* h = *p) {
    if (!InElementBox(box, h->x, h->y, h->level)) {
      p = &h->next;
      continue;
    }
    *p = h->next;
    s->count--;
    // The bucket is found by the record's x, which has not changed yet.
    ElementHeader** q = &s->buckets[StoreBucketOf(s, h->x)];
    while (*q != h) q = &(*q)->nextInBucket;
    *q = h->nextInBucket;
    *tail = h;
    // The tail moves to the last taken record's next, e.g. taking B and D from A, B, C, D leaves
    // A, C in the store and the chain B, D.
    tail = &h->next;
  }
  *tail = nullptr;
  return taken;
}

// The taken records are outside the store, so no bucket needs updating; linking them back later
// hashes them by their new x.
void MoveTakenRecords(ElementHeader* taken, int dx, int dy, int dlevel) {
  for (ElementHeader* h = taken; h; h = h->next) {
    h->x += dx;
    h->y += dy;
    h->level += dlevel;
  }
}

void ScaleTakenRecords(ElementHeader* taken, const ElementBox& box, int a, int b, int c, int d) {
  for (ElementHeader* h = taken; h; h = h->next) {
    int nx, ny;
    ScaleBlockPosition(box.x0, box.y0, h->x, h->y, h->level, a, b, c, d, &nx, &ny);
    h->x = nx;
    h->y = ny;
  }
}

// Returns 0 when no record lies in a, 2 at the first record in a that lies outside b, else 1, e.g.
// a record at x 5 inside a with b ending at x 4 gives 2.
int StoreCrossBox(const ElementStore* s, const ElementBox& a, const ElementBox& b) {
  int any = 0;
  for (ElementHeader* r = s->head; r; r = r->next) {
    if (!InElementBox(a, r->x, r->y, r->level)) continue;
    if (!InElementBox(b, r->x, r->y, r->level)) return 2;
    any = 1;
  }
  return any;
}

// ---- network-file section framing --------------------------------------------------------------------
int StoreWriteSectionHead(uint32_t tag4, uint32_t count) {
  int r = StreamWriteDword(tag4);
  return r ? r : StreamWriteDword(count);
}

// After the tag, the count is read in the width ReadVersionedCount uses for the version; a count
// above maxCount is a format error.
int StoreReadSectionHead(int version, uint32_t tag4, uint16_t tag2, int countU32From,
                         uint32_t maxCount, uint32_t* count) {
  int r = ReadSectionTag(version, tag4, tag2);
  if (r) return r;
  if ((r = ReadVersionedCount(version, countU32From, count))) return r;
  return *count > maxCount ? NETSEC_FORMAT : 0;
}

// ---- copy-text framing -------------------------------------------------------------------------------
int (*CopyTextAppendLine)(const char16_t* line) = AppendClipboardLine;
// Both line hooks start on the clipboard; when a hook is null, appending and reading return 1.
int (*CopyTextReadLine)(int index, int maxChars, char16_t* out) = ReadClipboardLine;

int AppendCopyLine(const char16_t* line) {
  return CopyTextAppendLine ? CopyTextAppendLine(line) : 1;
}

int ReadCopyLine(int index, int maxChars, char16_t* out) {
  return CopyTextReadLine ? CopyTextReadLine(index, maxChars, out) : 1;
}

// The default target allows x and y 0..32767 and levels -4..0; SetCopyTextTarget(nullptr) restores
// it.
static ElementBox CopyTarget = {0, 0, -4, 32767, 32767, 0};

void SetCopyTextTarget(const ElementBox* box) {
  CopyTarget = box ? *box : ElementBox{0, 0, -4, 32767, 32767, 0};
}

// The 64-bit arguments take values from ParseCopyFields up to 0xFFFFFFFF, or negative ones,
// without overflow.
int CopyTextPositionOk(int64_t x, int64_t y, int64_t level) {
  const ElementBox& b = CopyTarget;
  return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1 && level >= b.level0 && level <= b.level1;
}

// The tag is cut to 28 units so that '_', the suffix and the terminator fit the 32, e.g. "WEI"
// with 'A' gives "WEI_A".
int WriteCopyTextMarker(const char16_t* tag, char16_t suffix) {
  char16_t line[32];
  int n = 0;
  while (tag[n] && n < 28) {
    line[n] = tag[n];
    n++;
  }
  line[n++] = u'_';
  line[n++] = suffix;
  line[n] = 0;
  return AppendCopyLine(line);
}

int IsCopyTextMarker(const char16_t* line, const char16_t* tag, char16_t suffix) {
  int n = 0;
  while (tag[n]) {
    if (line[n] != tag[n]) return 0;
    n++;
  }
  return line[n] == u'_' && line[n + 1] == suffix && line[n + 2] == 0;
}

// Formats into 512 narrow chars, then widens each byte as unsigned to char16_t; the text is cut to
// 511 and to n - 1 units and its length returned, so n must be at least 1.
int FormatCopyLine(char16_t* out, int n, const char* format, ...) {
  char narrow[512];
  va_list args;
  va_start(args, format);
  int len = vsnprintf(narrow, sizeof narrow, format, args);
  va_end(args);
  if (len < 0) len = 0;
  if (len > (int)sizeof narrow - 1) len = (int)sizeof narrow - 1;
  if (len > n - 1) len = n - 1;
  for (int i = 0; i < len; i++) out[i] = (char16_t)(unsigned char)narrow[i];
  out[len] = 0;
  return len;
}

static int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  // 99 is above every base, so it ends the digit loop of ParseCopyFields.
  return 99;
}

// Negative bases allow a leading minus with base -bases[i]; returns the count of fields read, the
// index of the first bad field, or count + 1 when text follows the last field; e.g. bases {10, 16}
// with "12, ff" give 12 and 255 and return 2.
int ParseCopyFields(const char16_t* line, const int* bases, int count, int64_t* out) {
  const char16_t* p = line;
  for (int i = 0; i <= count; i++) {
    while (*p == u' ') p++;
    if (i == count) return *p ? count + 1 : count;
    int base = bases[i] < 0 ? -bases[i] : bases[i];
    int negative = 0;
    if (bases[i] < 0 && *p == u'-') {
      negative = 1;
      p++;
    }
    int64_t v = 0;
    int digits = 0;
    while (DigitValue(*p) < base) {
      v = v * base + DigitValue(*p++);
      // A field past 32 bits fails at its own index before v can overflow.
      if (v > 0xFFFFFFFFll) return i;
      digits++;
    }
    if (!digits) return i;
    while (*p == u' ') p++;
    if (*p != u',' && *p != 0) return i;
    out[i] = negative ? -v : v;
    if (*p == u',') p++;
    while (*p == u' ') p++;
    // A line that ends early returns the fields read so far, fewer than count.
    if (*p == 0) return i + 1;
  }
  return count;
}
