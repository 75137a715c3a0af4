// The info-text store: records in position order, texts set and read, stepping and searching in
// row order, the text-export row, the section reader, the copy text and the block hooks (the
// section writer is in info_write.cpp).
#include "elements/info.h"
#include <cstddef>
#include <cstring>
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/info_escape.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"
#include "trains/train_services.h"

static ElementHeader* InfoBuckets[16];
// No record hook is named here, unlike the LFST store: an info record is a single allocation
// holding header and text together.
ElementStore InfoStore = {nullptr, 0, InfoBuckets, 16, 0, -1, nullptr};

void InitInfoTexts() { StoreInit(&InfoStore); }
void ExitInfoTexts() { FreeInfoList(); }
void FreeInfoList() { StoreClear(&InfoStore); }

// Sums the capacities over the whole list; totalCapacity may be null, and the record count is
// returned either way.
int GetInfoTotals(uint32_t* totalCapacity) {
  uint32_t sum = 0;
  for (const ElementHeader* h = InfoStore.head; h; h = h->next)
    sum += (uint32_t)((const InfoElement*)h)->capacity;
  if (totalCapacity) *totalCapacity = sum;
  return InfoStore.count;
}

// Rows decide first, then columns, then levels with the higher level first: (3,2,1) against
// (3,2,0) gives -1, so level 1 comes before level 0 at the same cell.
int CompareInfoOrder(int x1, int y1, int level1, int x2, int y2, int level2) {
  if (y1 != y2) return y1 < y2 ? -1 : 1;
  if (x1 != x2) return x1 < x2 ? -1 : 1;
  if (level1 != level2) return level1 > level2 ? -1 : 1;
  return 0;
}

static int Before(const ElementHeader* a, const ElementHeader* b) {
  return CompareInfoOrder(a->x, a->y, a->level, b->x, b->y, b->level) < 0;
}

// Where the loader inserted last: records read in order go in behind it without a walk.
struct InfoHints {
  // The record the loader linked last, in the list and in each of the 16 buckets; all null means
  // no shortcut.
  ElementHeader* list;
  ElementHeader* bucket[16];
};

// Links the record before the first record that comes after it, in the list and in its bucket.
static void LinkOrdered(ElementHeader* r, InfoHints* hints) {
  // A hint that comes before the new record lets the walk start there instead of at the head; a
  // hint at or after it is ignored.
  ElementHeader** p = &InfoStore.head;
  if (hints && hints->list && Before(hints->list, r)) p = &hints->list->next;
  while (*p && !Before(r, *p)) p = &(*p)->next;
  r->next = *p;
  *p = r;
  int b = StoreBucketOf(&InfoStore, r->x);
  ElementHeader** q = &InfoStore.buckets[b];
  if (hints && hints->bucket[b] && Before(hints->bucket[b], r)) q = &hints->bucket[b]->nextInBucket;
  while (*q && !Before(r, *q)) q = &(*q)->nextInBucket;
  r->nextInBucket = *q;
  *q = r;
  InfoStore.count++;
  // Both the list hint and the hint for this bucket now name r, so the next record read in order
  // links right behind it.
  if (hints) hints->list = hints->bucket[b] = r;
}

InfoElement* FindInfoAt(int x, int y, int level) {
  for (ElementHeader* h = InfoStore.buckets[StoreBucketOf(&InfoStore, x)]; h; h = h->nextInBucket) {
    // Buckets are kept in position order, so once a greater row is reached no later record in the
    // bucket can match.
    if (h->y > y) break;
    if (h->y == y && h->x == x && h->level == level) return (InfoElement*)h;
  }
  return nullptr;
}

static InfoElement* MakeInfoRecord(int x, int y, int level, int capacity, InfoHints* hints) {
  // A position that already holds a record is refused here; callers that replace a record unlink
  // or free the old one first.
  if (capacity < INFO_CAPACITY_MIN || capacity > INFO_CAPACITY_MAX) return nullptr;
  if (FindInfoAt(x, y, level)) return nullptr;
  // The area holds capacity units plus the extra 0 unit: capacity 2 allocates 3 units, and the
  // fill leaves the text empty with that 0 in place.
  size_t bytes = offsetof(InfoElement, text) + ((size_t)capacity + 1) * sizeof(char16_t);
  InfoElement* r = (InfoElement*)MemAlloc(bytes);
  if (!r) return nullptr;
  FillMem(r, 0, bytes);
  r->h.x = x;
  r->h.y = y;
  r->h.level = level;
  r->capacity = capacity;
  LinkOrdered(&r->h, hints);
  return r;
}

InfoElement* CreateInfoRecord(int x, int y, int level, int capacity) {
  return MakeInfoRecord(x, y, level, capacity, nullptr);
}

int SetInfoAt(int x, int y, int level, int capacity) {
  InfoElement* old = FindInfoAt(x, y, level);
  // The old record is unlinked first because creation refuses an occupied position; it is freed
  // only once the new one exists.
  if (old) StoreUnlink(&InfoStore, &old->h);
  // A capacity below the minimum creates nothing, so the call just deletes the old record and
  // returns 0; a capacity above the maximum fails and the old record is relinked.
  if (capacity >= INFO_CAPACITY_MIN && !CreateInfoRecord(x, y, level, capacity)) {
    if (old) LinkOrdered(&old->h, nullptr);
    return 1;
  }
  if (old) MemFree(old);
  SetNetModified();
  return 0;
}

int SetInfoText(int x, int y, int level, const char16_t* text) {
  InfoElement* r = FindInfoAt(x, y, level);
  if (!r) return 1;
  // A null or blank text deletes the whole record rather than storing an empty one.
  if (!text || IsBlankString(text)) {
    StoreFree(&InfoStore, &r->h);
  } else {
    int n = 0;
    // Copies at most capacity - 1 units, keeping room for the 0: capacity 5 with "abcdefg" stores
    // "abcd".
    while (n < r->capacity - 1 && text[n]) {
      r->text[n] = text[n];
      n++;
    }
    r->text[n] = 0;
  }
  SetNetModified();
  return 0;
}

int GetInfoText(int x, int y, int level, char16_t* text, int capacity) {
  InfoElement* r = FindInfoAt(x, y, level);
  if (!r) return 1;
  // A buffer of no units gets nothing written, but the call still reports the record found.
  if (capacity < 1) return 0;
  // When the whole area fits it is copied as is; otherwise capacity - 1 units are copied and the
  // last unit is set to 0.
  if (r->capacity <= capacity) {
    CopyMem(text, r->text, (size_t)r->capacity * sizeof(char16_t));
  } else {
    CopyMem(text, r->text, (size_t)(capacity - 1) * sizeof(char16_t));
    text[capacity - 1] = 0;
  }
  return 0;
}

int GetInfoTextSize(int x, int y, int level) {
  InfoElement* r = FindInfoAt(x, y, level);
  return r ? r->capacity : 0;
}

int DeleteInfoAt(int x, int y, int level) { return StoreDeleteAt(&InfoStore, x, y, level); }

int HasInfoTexts() { return InfoStore.head != nullptr; }

int NextInfoPosition(int* x, int* y, int* level, int wrap) {
  ElementHeader* h = InfoStore.head;
  if (!h) return 0;
  // With a single record that record is returned whatever the position given; with more, the first
  // record strictly after the position is taken, and with wrap the head follows the last.
  if (InfoStore.count > 1) {
    while (h && CompareInfoOrder(h->x, h->y, h->level, *x, *y, *level) <= 0) h = h->next;
    if (!h) {
      if (!wrap) return 0;
      h = InfoStore.head;
    }
  }
  *x = h->x;
  *y = h->y;
  *level = h->level;
  return 1;
}

static int TextLength(const InfoElement* r) {
  // Bounded by capacity because a text read from a file may fill its area without a 0.
  int n = 0;
  while (n < r->capacity && r->text[n]) n++;
  return n;
}

int SearchInfoText(int* x, int* y, int* level, const char16_t* pattern, int options) {
  const int x0 = *x, y0 = *y, level0 = *level;
  int cx = x0, cy = y0, cl = level0;
  int patternLength = pattern ? StringLength(pattern) : 0;
  for (;;) {
    // Steps without wrapping, so the search ends with 0 after the last record in order.
    if (!NextInfoPosition(&cx, &cy, &cl, 0)) return 0;
    const InfoElement* r = FindInfoAt(cx, cy, cl);
    if (r && StrStr2(r->text, TextLength(r), pattern, patternLength, options) >= 0) {
      *x = cx;
      *y = cy;
      *level = cl;
      return 1;
    }
    // The step can land on the start position when the store holds one record; the search ends
    // there.
    if (cx == x0 && cy == y0 && cl == level0) return 0;
    char16_t row[16];
    // The row being searched is shown in the info box as progress; the abort button ends the
    // search, and so does a one-record store, whose next step would return the same record again.
    FormatCopyLine(row, 16, "%u", (uint32_t)cy);
    SetInfoBoxText(row);
    if (IsInfoBoxAbortPressed() || InfoStore.count == 1) return 0;
  }
}

int WriteInfoTextReport(int x, int y, int level) {
  const InfoElement* r = FindInfoAt(x, y, level);
  // Without a record nothing is written and 0 returns; otherwise the label, the text and a newline
  // follow, stopping at the first stream error.
  if (!r) return 0;
  int e = StreamWriteText(GetLangText(LANG_ID(3820)));
  if (!e) e = StreamWriteText(r->text);
  return e ? e : StreamWriteNewline();
}

int GetInfoBounds(int* minX, int* minY, int* minLevel, int* maxLevel, int* maxY, int* maxX) {
  const ElementHeader* h = InfoStore.head;
  // An empty store returns 1 and leaves every output untouched; each axis is bounded on its own,
  // so the six values need not be one record's.
  if (!h) return 1;
  int x0 = h->x, y0 = h->y, l0 = h->level, x1 = h->x, y1 = h->y, l1 = h->level;
  for (; h; h = h->next) {
    if (h->x < x0) x0 = h->x;
    if (h->x > x1) x1 = h->x;
    if (h->y < y0) y0 = h->y;
    if (h->y > y1) y1 = h->y;
    if (h->level < l0) l0 = h->level;
    if (h->level > l1) l1 = h->level;
  }
  *minX = x0, *minY = y0, *minLevel = l0, *maxLevel = l1, *maxY = y1, *maxX = x1;
  return 0;
}

// ---- the section ("INFO"; the writer is in info_write.cpp) ---------------------------------------
// The text of a file before 14389: capacity ANSI bytes (before 14162 in the OEM code page).
static int ReadNarrowInfoText(InfoElement* r, int version) {
  // One byte more than the capacity so the buffer can be ended with 0 before widening.
  char* narrow = (char*)MemAlloc((size_t)r->capacity + 1);
  if (!narrow) return NETSEC_MEMORY;
  int e =
      StreamReadBytes(narrow, (uint32_t)r->capacity) == (uint32_t)r->capacity ? 0 : STREAM_ERR_EOF;
  if (!e) {
    narrow[r->capacity] = 0;
    // Files below 14162 have their bytes converted from the OEM code page before they are widened
    // into the text area.
    if (version < 14162) WrapOemToCharBuff(narrow, r->capacity);
    MultiByteToWide(narrow, r->text, r->capacity);
  }
  MemFree(narrow);
  return e;
}

static int ReadInfoRecords(int version) {
  uint32_t count;
  int e = StoreReadSectionHead(version, NetTag4('I', 'N', 'F', 'O'), NetTag2('I', 'F'), 14389,
                               0xFFFFFFFFu, &count);
  InfoHints hints = {};
  for (uint32_t i = 0; i < count && !e; i++) {
    int x, y, level;
    uint32_t capacity;
    if ((e = ReadBlockPosition(&x, &y, &level, version))) break;
    if ((e = ReadVersionedCount(version, 14389, &capacity))) break;
    // An off-grid position or a capacity above the maximum is a format error; a capacity below the
    // minimum ends reading with the memory error.
    if (!GridPositionValid(x, y, level) || capacity > (uint32_t)INFO_CAPACITY_MAX) {
      e = NETSEC_FORMAT;
      break;
    }
    if (capacity < (uint32_t)INFO_CAPACITY_MIN) {
      e = NETSEC_MEMORY;
      break;
    }
    // A position given twice in the file keeps the later record.
    if (InfoElement* old = FindInfoAt(x, y, level)) {
      StoreFree(&InfoStore, &old->h);
      hints = {};  // the hints may have named it
    }
    InfoElement* r = MakeInfoRecord(x, y, level, (int)capacity, &hints);
    if (!r) {
      e = NETSEC_MEMORY;
      break;
    }
    if (version >= 14389) {
      // Version 14389 and later store the units raw, two bytes each; a capacity of at most 65535
      // keeps the byte count well inside 32 bits.
      uint32_t bytes = capacity * 2;
      if (StreamReadBytes(r->text, bytes) != bytes) e = STREAM_ERR_EOF;
    } else {
      e = ReadNarrowInfoText(r, version);
    }
  }
  return e;
}

int LoadInfoSection(int version) {
  // The store is cleared first, so a section read replaces the texts rather than adding to them.
  FreeInfoList();
  int e = ReadInfoRecords(version);
  if (e) FreeInfoList();  // nothing of a section that could not be read stays
  return e;
}

// ---- copy text "INFO" ------------------------------------------------------------------------------
int WriteInfoCopyText(const ElementBox& box) {
  SetInfoBoxText(GetLangText(LANG_ID(3800)));
  // Writes the start marker, then for each record in the box a line of hex x, hex y, decimal level
  // and hex capacity, followed by the escaped text lines; the end marker is written only when
  // every step succeeded.
  int e = WriteCopyTextMarker(u"INFO", u'A');
  for (const ElementHeader* h = InfoStore.head; h && !e; h = h->next) {
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    const InfoElement* r = (const InfoElement*)h;
    char16_t line[100];
    FormatCopyLine(line, 100, "%x,%x,%i,%x", h->x, h->y, h->level, (uint32_t)r->capacity);
    e = AppendCopyLine(line);
    if (!e) e = EscapeInfoText(r->text, r->capacity);
  }
  return e ? e : WriteCopyTextMarker(u"INFO", u'E');
}

constexpr int INFO_ELEMENT_LINE = 200;

int ReadInfoCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(3800)));
  char16_t line[INFO_ELEMENT_LINE + 1];
  int n = *lineIndex;
  // The first line, the start marker, is skipped unchecked.
  if (ReadCopyLine(n++, INFO_ELEMENT_LINE, line)) return 2;
  static const int kBases[4] = {16, 16, -10, 16};
  char16_t* text = (char16_t*)MemAlloc(INFO_TEXT_MAX * sizeof(char16_t));
  if (!text) return 2;
  int result = 0;
  for (;;) {
    if (ReadCopyLine(n, INFO_ELEMENT_LINE, line)) {
      result = 2;
      break;
    }
    int64_t f[4];
    // The first line that does not parse as four fields ends the loop and must be the end marker.
    if (ParseCopyFields(line, kBases, 4, f) != 4) break;
    n++;
    int64_t x = f[0] + dx, y = f[1] + dy, level = f[2] + dlevel, capacity = f[3];
    if (capacity > INFO_CAPACITY_MAX || !CopyTextPositionOk(x, y, level)) {
      result = 2;
      break;
    }
    // At most INFO_TEXT_MAX units are read and the last of them is set to 0, e.g. capacity 20000
    // reads 10001 units and stores at most 10000 characters.
    int units = capacity < INFO_TEXT_MAX ? (int)capacity : INFO_TEXT_MAX;
    if (UnescapeInfoText(&n, text, units)) {
      result = 2;
      break;
    }
    if (units > 0) text[units - 1] = 0;
    // A text pasted where one stands replaces it; when the new one cannot be made the old stays.
    InfoElement* old = FindInfoAt((int)x, (int)y, (int)level);
    if (old) StoreUnlink(&InfoStore, &old->h);
    InfoElement* r = CreateInfoRecord((int)x, (int)y, (int)level, (int)capacity);
    if (!r) {
      if (old) LinkOrdered(&old->h, nullptr);
      // A failed record, capacity below the minimum included, gives 1 but reading goes on so the
      // remaining lines stay in step.
      result = 1;
      continue;
    }
    if (old) MemFree(old);
    // The copy stops at the first 0; the rest of the new area stays zero-filled from creation.
    for (int i = 0; i < units && text[i]; i++) r->text[i] = text[i];
  }
  MemFree(text);
  // A read error, or a loop that did not end on the end marker, returns 2 and leaves the line
  // index where it was; otherwise the index moves past the marker.
  if (result == 2 || !IsCopyTextMarker(line, u"INFO", u'E')) return 2;
  *lineIndex = n + 1;
  return result;
}

// ---- block hooks -------------------------------------------------------------------------------------
// Takes the records inside the box out of the store (in list order) for the move and scale hooks.
// Puts the taken records back at their new ordered places; one whose place is off the grid is
// deleted, and one that lands where another text stands replaces it.
static void PutBack(ElementHeader* taken) {
  while (ElementHeader* h = taken) {
    // next is read before the record is relinked, because LinkOrdered overwrites it.
    taken = h->next;
    if (!GridPositionValid(h->x, h->y, h->level)) {
      MemFree(h);
      continue;
    }
    if (InfoElement* there = FindInfoAt(h->x, h->y, h->level)) StoreFree(&InfoStore, &there->h);
    // No hints: the new positions come in no particular order.
    LinkOrdered(h, nullptr);
  }
}

void MoveInfoInBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  // The records leave the store before their positions change, so the list and buckets are never
  // walked out of order; all are relinked afterwards.
  ElementHeader* taken = StoreTakeOutOfBox(&InfoStore, box);
  MoveTakenRecords(taken, dx, dy, dlevel);
  PutBack(taken);
}

void ScaleInfoInBlock(const ElementBox& box, int a, int b, int c, int d) {
  ElementHeader* taken = StoreTakeOutOfBox(&InfoStore, box);
  ScaleTakenRecords(taken, box, a, b, c, d);
  PutBack(taken);
}

void DeleteInfoInBlock(const ElementBox& box) { StoreDeleteInBox(&InfoStore, box); }

int CheckInfoInBlock(const ElementBox& a, const ElementBox& b) {
  return StoreCrossBox(&InfoStore, a, b);
}

void RegisterInfoSection() {
  // Each table row named INFO gets the reader; the viewer gets no writer.
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "INFO") == 0) {
      row.read = LoadInfoSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = SaveInfoSection;
#endif
    }
  NetClearOrder[NET_CLEAR_INFO] = FreeInfoList;
}
