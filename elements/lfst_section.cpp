// Reading the network-file section "LFST" in every file version, the LFST copy text, and the
// LFST rows of the section table (the section writer is in lfst_section_write.cpp).
#include <cstring>
#include <initializer_list>
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"

// Reads a 32-bit value when wide is nonzero; otherwise reads a 16-bit word and widens it into *v.
// Returns the stream's error code, so callers can chain reads with ||.
static int ReadNarrowOrWide(int wide, uint32_t* v) {
  if (wide) return StreamReadDword(v);
  uint16_t w;
  int r = StreamReadWord(&w);
  *v = w;
  return r;
}

// The limits of the files below 14389: five values for the ten types of A, one for all of B, one
// for all of C.
static int ReadOldLimits(int wide, LfstElement* e) {
  // The limits are copied into e only after all seven reads succeed, so a failed read leaves e
  // untouched.
  uint32_t a[5], b, c;
  int r = 0;
  for (int i = 0; i < 5 && !r; i++) r = ReadNarrowOrWide(wide, &a[i]);
  if (!r) r = ReadNarrowOrWide(wide, &b);
  if (!r) r = ReadNarrowOrWide(wide, &c);
  if (r) return r;
  // Maps each of the ten types to one of the five stored A values. Types 0–1 take a[0], 2–3 take
  // a[1], 4 takes a[2], 5–6 take a[3] and 7–9 take a[4]. For example, type 8 gets a[4].
  static const int kFrom[LFST_TYPES] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 4};
  for (int i = 0; i < LFST_TYPES; i++) {
    e->limitsA[i] = (int32_t)a[kFrom[i]];
    e->limitsB[i] = (int32_t)b;
    e->limitsC[i] = (int32_t)c;
  }
  return 0;
}

// Reads one record in the layout given by version, fills a local LfstElement and creates the
// record, replacing any record already at that position. Returns 0, a stream error, NETSEC_FORMAT
// or NETSEC_MEMORY; any nonzero result stops LoadLfstSection.
static int ReadLfstRecord(int version) {
  LfstElement e = {};
  int x, y, level, r;
  if ((r = ReadBlockPosition(&x, &y, &level, version))) return r;
  if (!GridPositionValid(x, y, level)) return NETSEC_FORMAT;
  uint32_t v;
  // Newest layout: thirty dwords (all A limits, then all B, then all C), then 32-bit flags and a
  // 16-bit direction mask. WriteLfstRecord writes exactly this order.
  if (version >= 14389) {
    for (int32_t* limits : {e.limitsA, e.limitsB, e.limitsC})
      for (int i = 0; i < LFST_TYPES; i++) {
        if ((r = StreamReadDword(&v))) return r;
        limits[i] = (int32_t)v;
      }
    uint16_t m;
    if ((r = StreamReadDword(&e.flags)) || (r = StreamReadWord(&m))) return r;
    e.directionMask = m;
  } else if (version >= 14342) {
    uint16_t f, m;
    if ((r = ReadOldLimits(1, &e)) || (r = StreamReadWord(&f)) || (r = StreamReadWord(&m)))
      return r;
    e.flags = f;
    e.directionMask = m;
  } else {
    uint16_t w = 0;
    if (version < 14163 && (r = StreamReadWord(&w))) return r;
    if (w) {
      for (int i = 0; i < LFST_TYPES; i++) e.limitsA[i] = e.limitsB[i] = e.limitsC[i] = w;
    } else {
      uint16_t f, m = 0;
      if ((r = ReadOldLimits(0, &e)) || (r = StreamReadWord(&f))) return r;
      if (version >= 14163 && (r = StreamReadWord(&m))) return r;
      e.flags = f;
      e.directionMask = m;
    }
    // Every pre-14342 limit is scaled by 1000, for example a stored 5 becomes 5000.
    for (int i = 0; i < LFST_TYPES; i++) {
      e.limitsA[i] *= 1000;
      e.limitsB[i] *= 1000;
      e.limitsC[i] *= 1000;
    }
  }
  // In files older than 14389, a leaving flag also implies the pending flag.
  if (version < 14389 && (e.flags & LFST_C_LEAVING)) e.flags |= LFST_C_PENDING;
  // A missing mask gets a single bit from the low three bits of the resolved cell code. For
  // example, low bits 5 give mask 0x20. This also covers the w path, where the mask is never read.
  if (e.directionMask == 0) e.directionMask = 1u << (GetCellResolved(x, y, level) & 7);
  int create = 1;
  // Files before 14344 hold no state word, so the state is derived from the cell. A negative
  // result means the record is still read to the end but is not created.
  if (version < 14344) {
    int s = ConvertLfstCell(x, y, 0);
    if (s < 0)
      create = 0;  // read, but the cell holds no LFST symbol
    else
      e.state = (uint32_t)s;
  } else if ((r = StreamReadDword(&e.state))) {
    return r;
  }
  // One static buffer serves every call, bounded by LFST_MAX_LIST_WORDS, so a long list does not
  // sit on the stack.
  static uint32_t list[LFST_MAX_LIST_WORDS];
  uint32_t length = 0;
  // The list is present only with either list flag. Its length is checked before any word lands in
  // the buffer, and the words are then checked for entry structure.
  if (e.flags & (LFST_UNMATCHED | LFST_MATCHED)) {
    if ((r = StreamReadDword(&length))) return r;
    if (length > (uint32_t)LFST_MAX_LIST_WORDS) return NETSEC_FORMAT;
    for (uint32_t i = 0; i < length; i++)
      if ((r = StreamReadDword(&list[i]))) return r;
    if (length && CheckLineRefList(list, (int)length)) return NETSEC_FORMAT;
  }
  // This return comes only after the list has been read, so the stream is positioned at the next
  // record even when the record is skipped.
  if (!create) return 0;
  // Only one record is kept per position: a later record for the same cell replaces the earlier
  // one.
  if (ElementHeader* h = StoreFind(&LfstStore, x, y, level)) StoreFree(&LfstStore, h);
  if (CreateLfstRecord(x, y, level, e.limitsA, e.limitsB, e.limitsC, e.flags, e.directionMask,
                       e.state, list, (int)length))
    return NETSEC_MEMORY;
  return 0;
}

// Clears the store first, so after a failure no LFST record from before or from this file remains.
int LoadLfstSection(int version) {
  FreeLfstList();
  int r = ReadSectionTag(version, NetTag4('L', 'F', 'S', 'T'), NetTag2('L', 'F'));
  uint32_t count = 0;
  if (!r) r = ReadVersionedCount(version, 14337, &count);
  // Files older than 13574 store six times the record count, for example 42 for 7 records.
  if (!r && version < 13574) count /= 6;
  // The count is bounded before the loop, so a damaged count cannot run a huge loop.
  if (!r && count > (uint32_t)LFST_MAX_RECORDS) r = NETSEC_FORMAT;
  for (uint32_t i = 0; i < count && !r; i++) r = ReadLfstRecord(version);
  if (r)
    FreeLfstList();  // nothing of a section that could not be read stays
  else
    StoreReverseList(&LfstStore);  // new records went in front: keep the file's order
  return r;
}

// ---- copy text "LFST" ---------------------------------------------------------------------------------
constexpr int LFST_LINE_CHARS = 320;  // element lines with 7- or 8-digit or negative limits

// Writes an 'A' marker, then one line per element inside the box, then the 'E' marker only if
// every line succeeded. Returns the first nonzero error.
int WriteLfstCopyText(const ElementBox& box) {
  SetInfoBoxText(GetLangText(LANG_ID(3400)));
  int r = WriteCopyTextMarker(u"LFST", u'A');
  for (ElementHeader* h = LfstStore.head; h && !r; h = h->next) {
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    const LfstElement* e = (const LfstElement*)h;
    char16_t line[400];
    // The level uses %i while the other five head fields are hex. A negative limit goes out as its
    // 32-bit hex form, for example -1 becomes ffffffff.
    int n = FormatCopyLine(line, 400, "%x,%x,%i,%x,%x,%x", h->x, h->y, h->level, e->flags,
                           e->directionMask, e->state);
    // Each of the ten groups adds " A,B,C" in hex; n accumulates so each group is appended after
    // the previous one.
    for (int i = 0; i < LFST_TYPES; i++)
      n += FormatCopyLine(line + n, 400 - n, " %x,%x,%x", (uint32_t)e->limitsA[i],
                          (uint32_t)e->limitsB[i], (uint32_t)e->limitsC[i]);
    r = AppendCopyLine(line);
    // The condition line follows its element line directly; ReadLfstCopyText expects it there when
    // a list flag is set.
    if (!r && (e->flags & (LFST_UNMATCHED | LFST_MATCHED))) {
      char16_t text[COND_TEXT_CAPACITY];
      FormatConditions(text, COND_TEXT_CAPACITY, e->list, e->listLength, 0);
      r = AppendCopyLine(text);
    }
  }
  return r ? r : WriteCopyTextMarker(u"LFST", u'E');
}

// The six fields and ten groups of an element line: 1 when it is one, 0 when it does not give
// the six fields, -1 when the groups are not all there.
static int ParseLfstLine(const char16_t* line, int64_t* head, LfstElement* e) {
  // The level field alone is read with radix -10, matching the writer's %i; the other fields are
  // hex.
  static const int kHead[6] = {16, 16, -10, 16, 16, 16};
  // The head ends at the first space. It is copied out and parsed on its own, so that a line
  // without six head fields (such as the end marker) returns 0.
  const char16_t* groups = line;
  while (*groups && *groups != u' ') groups++;
  char16_t first[LFST_LINE_CHARS + 1];
  int n = (int)(groups - line);
  CopyMem(first, line, (size_t)n * sizeof(char16_t));
  first[n] = 0;
  if (ParseCopyFields(first, kHead, 6, head) != 6) return 0;
  static const int kGroup[3] = {16, 16, 16};
  // Each of the ten groups must be preceded by exactly one space, and text after the tenth group
  // makes the line invalid.
  for (int i = 0; i < LFST_TYPES; i++) {
    if (*groups != u' ') return -1;
    const char16_t* start = ++groups;
    while (*groups && *groups != u' ') groups++;
    n = (int)(groups - start);
    CopyMem(first, start, (size_t)n * sizeof(char16_t));
    first[n] = 0;
    int64_t g[3];
    if (ParseCopyFields(first, kGroup, 3, g) != 3) return -1;
    // Casting through uint32_t turns a written ffffffff back into -1, reversing the writer's cast.
    e->limitsA[i] = (int32_t)(uint32_t)g[0];
    e->limitsB[i] = (int32_t)(uint32_t)g[1];
    e->limitsC[i] = (int32_t)(uint32_t)g[2];
  }
  return *groups ? -1 : 1;
}

// Skips the marker line at *lineIndex, then takes element lines, shifted by dx, dy and dlevel,
// until a line lacks six head fields; that line must be the 'E' marker. Returns 2 on bad text
// (leaving *lineIndex as it was), 1 when some record could not be created, and 0 otherwise.
int ReadLfstCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(3400)));
  static char16_t line[COND_TEXT_CAPACITY + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n++, LFST_LINE_CHARS, line)) return 2;
  int notAdded = 0;
  for (;; n++) {
    if (ReadCopyLine(n, LFST_LINE_CHARS, line)) return 2;
    LfstElement e = {};
    int64_t head[6];
    int p = ParseLfstLine(line, head, &e);
    if (p == 0) break;
    if (p < 0) return 2;
    e.flags = (uint32_t)head[3];
    static uint32_t list[COND_MAX_WORDS];
    int length = 0;
    // A bad condition line does not reject the element: its list is dropped and both list flags
    // are cleared. The line is still consumed.
    if (e.flags & (LFST_UNMATCHED | LFST_MATCHED)) {
      if (ReadCopyLine(++n, COND_TEXT_CAPACITY - 1, line)) return 2;
      length = ParseConditions(line, COND_KIND_ACTIONS, list);
      if (length < 1 || length > LFST_MAX_LIST_WORDS || CheckLineRefList(list, length)) {
        length = 0;
        e.flags &= ~(LFST_UNMATCHED | LFST_MATCHED);
      }
    }
    // The sums are done in 64 bits so that a large offset cannot overflow before the position
    // check.
    int64_t x = head[0] + dx, y = head[1] + dy, level = head[2] + dlevel;
    if (!CopyTextPositionOk(x, y, level)) return 2;
    if (ElementHeader* h = StoreFind(&LfstStore, (int)x, (int)y, (int)level))
      StoreFree(&LfstStore, h);
    // When creation fails, the cell is emptied so no symbol remains without a record, and reading
    // goes on with the next line.
    if (CreateLfstRecord((int)x, (int)y, (int)level, e.limitsA, e.limitsB, e.limitsC, e.flags,
                         (uint32_t)head[4], (uint32_t)head[5], list, length)) {
      SetCell((int)x, (int)y, (int)level, CELL_EMPTY);
      notAdded = 1;
    }
  }
  // The loop ends only when a line gives no six head fields, and that line must be the end marker.
  if (!IsCopyTextMarker(line, u"LFST", u'E')) return 2;
  *lineIndex = n + 1;
  return notAdded;
}

// ---- start-up ---------------------------------------------------------------------------------------
static void ClearLfstForLoad() { FreeLfstList(); }
// Adapts the post-load step signature; both arguments are ignored.
static int ConvertLfstAfterLoad(const char16_t*, int) { return ConvertOldLfstSymbols(); }

// Hooks the reader, writer, post-load conversion and clear step into the shared tables by matching
// names. In the viewer build no writer is set, since the writer file is not compiled there.
void RegisterLfstSection() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "LFST") == 0) {
      row.read = LoadLfstSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = SaveLfstSection;
#endif
    }
  for (NetPostLoadStep& step : NetPostLoadSteps)
    if (std::strcmp(step.what, "ConvertOldLfstSymbols") == 0) step.run = ConvertLfstAfterLoad;
  NetClearOrder[NET_CLEAR_LFST] = ClearLfstForLoad;
}
