// The buffer-stop store: records, their wait and state, the completion of old files, the section
// reader, the copy text and the block hooks.
#include "elements/prell.h"
#include <cstring>
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"

static ElementHeader* PrellBuckets[16];
// The store starts with no head and a count of 0, uses the 16 buckets above, and is given
// PRELL_MAX_RECORDS.
ElementStore PrellStore = {nullptr, 0, PrellBuckets, 16, PRELL_MAX_RECORDS, -1, nullptr};

void InitPrell() { StoreInit(&PrellStore); }
void ExitPrell() { PrellDeleteAll(); }
void PrellDeleteAll() { StoreClear(&PrellStore); }
int PrellCount() { return PrellStore.count; }

PrellRecord* FindPrellAt(int x, int y, int level) {
  return (PrellRecord*)StoreFind(&PrellStore, x, y, level);
}

// 1 when the store has no room or the allocation fails. The record is zeroed before its fields are
// set and is linked without looking for one already at the cell, so callers that replace a record
// free the old one first.
int CreatePrellRecord(int x, int y, int level, uint32_t waitSeconds, uint32_t state) {
  if (!StoreHasRoom(&PrellStore)) return 1;
  PrellRecord* r = (PrellRecord*)MemAlloc(sizeof(PrellRecord));
  if (!r) return 1;
  FillMem(r, 0, sizeof *r);
  r->h.x = x;
  r->h.y = y;
  r->h.level = level;
  r->waitSeconds = waitSeconds;
  r->state = state;
  StoreLink(&PrellStore, &r->h, nullptr);
  return 0;
}

int SetPrellAt(int x, int y, int level, uint32_t waitSeconds, uint32_t state) {
  // The old record stays until the new one exists: a refused store keeps the buffer stop.
  HeldRecord held = StoreHoldAt(&PrellStore, x, y, level);
  if (CreatePrellRecord(x, y, level, waitSeconds, state)) {
    StoreReleaseHeld(&PrellStore, held, 1);
    return 1;
  }
  StoreReleaseHeld(&PrellStore, held, 0);
  // Only a replacement that succeeded marks the net modified.
  SetNetModified();
  return 0;
}

int DeletePrellAt(int x, int y, int level) { return StoreDeleteAt(&PrellStore, x, y, level); }

// -1 for a cell without a record, so a wait of 0 can still be told apart.
int PrellGetWait(int x, int y, int level) {
  PrellRecord* r = FindPrellAt(x, y, level);
  return r ? (int)r->waitSeconds : -1;
}

// 0 comes back both for a missing record and for a record whose state is 0.
int PrellGetAttr(int x, int y, int level) {
  PrellRecord* r = FindPrellAt(x, y, level);
  return r ? (int)r->state : 0;
}

// Changes the state in place and, unlike SetPrellAt, does not mark the net modified.
int PrellSetAttr(int x, int y, int level, uint32_t state) {
  PrellRecord* r = FindPrellAt(x, y, level);
  if (!r) return 1;
  r->state = state;
  return 0;
}

int OldPrellState(int x, int y) {
  uint32_t code = GetCell(x, y, 0);
  // Codes from 16384 up give -1 without asking IsPrellCode. For a buffer-stop code of 5000 the
  // result is 4, and for one of 7000 it is 0.
  if (code >= 16384 || !IsPrellCode(code, nullptr)) return -1;
  return code >= 4096 && code <= 6143 ? 4 : 0;
}

int CreateMissingPrellRecords() {
  int x0, y0, l0, x1, y1, l1;
  // A nonzero return from GetUsedArea gives 0 without walking any cell.
  if (GetUsedArea(&x0, &y0, &l0, &x1, &y1, &l1, 0)) return 0;
  int made = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      int state = OldPrellState(x, y);
      if (state < 0 || FindPrellAt(x, y, 0)) continue;
      // Stops at the first record that cannot be made, keeping those made so far.
      if (CreatePrellRecord(x, y, 0, 0, (uint32_t)state)) return -1;
      made++;
    }
  return made;
}

// ---- the section ("PRLB"; the writer is in prell_write.cpp) ----------------------------------------
static int ReadPrellRecords(int version) {
  if (version < 14166) return 0;  // no section before 14166
  // The count is a dword in every version read here.
  int r = ReadSectionTag(version, NetTag4('P', 'R', 'L', 'B'), NetTag2('P', 'B'));
  uint32_t count = 0;
  if (!r) r = StreamReadDword(&count);
  // A count above the store's limit is rejected before any record is read.
  if (!r && count > (uint32_t)PRELL_MAX_RECORDS) r = NETSEC_FORMAT;
  for (uint32_t i = 0; i < count && !r; i++) {
    int x, y, level;
    uint32_t wait, state = 0;
    if ((r = ReadBlockPosition(&x, &y, &level, version))) break;
    if (!GridPositionValid(x, y, level)) {
      r = NETSEC_FORMAT;
      break;
    }
    // From 14389 the wait is a dword; before that it is a word widened here.
    if (version >= 14389) {
      r = StreamReadDword(&wait);
    } else {
      uint16_t w;
      r = StreamReadWord(&w);
      wait = w;
    }
    if (r) break;
    // A record on a cell without a buffer-stop code takes state 0.
    int old = OldPrellState(x, y);
    // Files from 14345 carry the state. Before 14389, a cell whose code gives old state 4 has 4
    // added, so a stored 1 becomes 5. Older files take the state from the cell code alone.
    if (version >= 14345) {
      if ((r = StreamReadDword(&state))) break;
      if (version < 14389 && old == 4) state += 4;
    } else {
      state = old < 0 ? 0 : (uint32_t)old;
    }
    // A position that appears twice replaces the earlier record, so the last one in the file wins.
    if (PrellRecord* p = FindPrellAt(x, y, level)) StoreFree(&PrellStore, &p->h);
    if (CreatePrellRecord(x, y, level, wait, state)) r = NETSEC_MEMORY;
  }
  if (!r) StoreReverseList(&PrellStore);  // new records went in front: keep the file's order
  return r;
}

int PrellReadSection(int version) {
  PrellDeleteAll();
  int r = ReadPrellRecords(version);
  // Files before 14374 also get a record with wait 0 for every level-0 buffer-stop cell that the
  // section left without one.
  if (!r && version < 14374 && CreateMissingPrellRecords() < 0) r = NETSEC_MEMORY;
  if (r) PrellDeleteAll();  // nothing of a section that could not be read stays
  return r;
}

// ---- copy text "PRELL" --------------------------------------------------------------------------------
int PrellCopyBlock(const ElementBox& box) {
  // One line per record in the box: x, y, wait and state in hex and the level in decimal. A record
  // at x 16, y 3, level -1 with wait 32 and state 4 gives 10,3,-1,20,4.
  SetInfoBoxText(GetLangText(LANG_ID(3700)));
  int r = WriteCopyTextMarker(u"PRELL", u'A');
  for (ElementHeader* h = PrellStore.head; h && !r; h = h->next) {
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    const PrellRecord* p = (const PrellRecord*)h;
    char16_t line[100];
    FormatCopyLine(line, 100, "%x,%x,%i,%x,%x", h->x, h->y, h->level, p->waitSeconds, p->state);
    r = AppendCopyLine(line);
  }
  return r ? r : WriteCopyTextMarker(u"PRELL", u'E');
}

// The line at *lineIndex is the opening marker and is skipped. Lines are read until one does not
// give five fields, and that line must be the end marker. Returns 2 for text that cannot be read,
// 1 when some record could not be made, else 0, and leaves *lineIndex past the end marker.
int PrellReadCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(3700)));
  char16_t line[101];
  int n = *lineIndex;
  if (ReadCopyLine(n++, 100, line)) return 2;
  static const int kBases[5] = {16, 16, -10, 16, 16};
  int notAdded = 0;
  for (;; n++) {
    if (ReadCopyLine(n, 100, line)) return 2;
    int64_t f[5];
    if (ParseCopyFields(line, kBases, 5, f) != 5) break;
    int64_t x = f[0] + dx, y = f[1] + dy, level = f[2] + dlevel;
    // A position outside the target ends the paste with 2 and keeps the records already pasted.
    if (!CopyTextPositionOk(x, y, level)) return 2;
    // A record already at the target is freed first, because CreatePrellRecord links without
    // looking for one.
    if (PrellRecord* p = FindPrellAt((int)x, (int)y, (int)level)) StoreFree(&PrellStore, &p->h);
    if (CreatePrellRecord((int)x, (int)y, (int)level, (uint32_t)f[3], (uint32_t)f[4])) {
      // A cell whose record could not be made is emptied.
      SetCell((int)x, (int)y, (int)level, CELL_EMPTY);
      notAdded = 1;
    }
  }
  if (!IsCopyTextMarker(line, u"PRELL", u'E')) return 2;
  *lineIndex = n + 1;
  return notAdded;
}

// ---- block hooks ------------------------------------------------------------------------------------
void PrellMoveBlock(const ElementBox& box, int dx, int dy, int dlevel) {
  StoreMoveInBox(&PrellStore, box, dx, dy, dlevel);
}
void PrellTransformBlock(const ElementBox& box, int a, int b, int c, int d) {
  StoreScaleInBox(&PrellStore, box, a, b, c, d);
}
void PrellDeleteInBlock(const ElementBox& box) { StoreDeleteInBox(&PrellStore, box); }
int PrellCrossBox(const ElementBox& a, const ElementBox& b) {
  return StoreCrossBox(&PrellStore, a, b);
}

// Put into NetClearOrder so the store is emptied before loading, apart from PrellReadSection's own
// clear.
static void ClearPrellForLoad() { PrellDeleteAll(); }

// Gives the PRLB row its reader and, outside the viewer build, its writer; the viewer build leaves
// the writer null.
void RegisterPrellSection() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "PRLB") == 0) {
      row.read = PrellReadSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = PrellWriteSection;
#endif
    }
  NetClearOrder[NET_CLEAR_BUFFER_STOPS] = ClearPrellForLoad;
}
