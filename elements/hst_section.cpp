// Reading the network-file section "HSTP" of the stops in every file version, and the stops'
// rows of the section table (the writer is in hst_section_write.cpp).
#include <cstring>
#include "core/misc.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"

// Old flag words (files below 14389) as categories and flags.
static void OldHstFlags(uint32_t old, uint32_t* categories, uint32_t* flags) {
  // Old bits 0x1..0x10 become category bits 1, 4, 16, 32 and 128; 0x40 wins over 0x80. Example:
  // old 0x903 gives categories 5 and flags HST_HAS_TIME | HST_WEIGHTED = 48.
  uint32_t c = 0, f = 0;
  if (old & 0x1) c |= 1;
  if (old & 0x2) c |= 4;
  if (old & 0x4) c |= 16;
  if (old & 0x8) c |= 32;
  if (old & 0x10) c |= 128;
  if (old & 0x20) f |= HST_NO_CATEGORY;
  if (old & 0x40)
    f |= HST_ONLY_LINES;
  else if (old & 0x80)
    f |= HST_EXCEPT_LINES;
  if (old & 0x100) f |= HST_WEIGHTED;
  if (old & 0x200) f |= 1;
  if (old & 0x400) f |= HST_EXCLUDE_A | HST_EXCLUDE_B;
  if (old & 0x800) f |= HST_HAS_TIME;
  *categories = c;
  *flags = f;
}

static int ReadCount(int wide, uint32_t* n) {
  if (wide) return StreamReadDword(n);
  uint16_t w;
  int r = StreamReadWord(&w);
  *n = w;
  return r;
}

// The line list of a record: u32 words from 14389, else u16 words converted (below 14170 first
// split from the oldest form). More than HST_MAX_LINE_WORDS words or a list that does not hold
// together is a format error.
static int ReadHstLines(int version, uint32_t* words, int* count) {
  uint32_t n;
  int r = ReadCount(version >= 14389, &n);
  if (r) return r;
  // The count is checked before any word is read, so the words buffer never takes more than
  // HST_MAX_LINE_WORDS entries.
  if (n > (uint32_t)HST_MAX_LINE_WORDS) return NETSEC_FORMAT;
  if (version >= 14389) {
    for (uint32_t i = 0; i < n; i++)
      if ((r = StreamReadDword(&words[i]))) return r;
  } else {
    uint16_t old[LREF_OLD_LIST_MAX];
    for (uint32_t i = 0; i < n; i++)
      if ((r = StreamReadWord(&old[i]))) return r;
    int length = (int)n;
    if (version < 14170 && n && (length = SplitOldLineRefFlags(old, length, LREF_OLD_LIST_MAX)) < 0)
      return NETSEC_FORMAT;
    uint32_t converted[LREF_OLD_LIST_MAX];
    // The converted length is checked again because conversion can change the number of words.
    int m = length ? ConvertOldLineRefList(old, length, converted, LREF_OLD_LIST_MAX) : 0;
    if (m < 0 || m > HST_MAX_LINE_WORDS) return NETSEC_FORMAT;
    CopyMem(words, converted, (size_t)m * sizeof(uint32_t));
    n = (uint32_t)m;
  }
  if (n && CheckLineRefList(words, (int)n)) return NETSEC_FORMAT;
  *count = (int)n;
  return 0;
}

static int ReadHstWeighted(int version, uint32_t* pairs, int* count) {
  uint32_t n;
  int r = ReadCount(version >= 14389, &n);
  if (r) return r;
  // Checked before reading, so pairs never takes more than 2 * HST_MAX_WEIGHTED words; each value
  // and weight is a u16 widened to 32 bits.
  if (n > (uint32_t)HST_MAX_WEIGHTED) return NETSEC_FORMAT;
  for (uint32_t i = 0; i < 2 * n; i++) {
    uint16_t w;
    if ((r = StreamReadWord(&w))) return r;
    pairs[i] = w;
  }
  *count = (int)n;
  return 0;
}

static int ReadHstRecord(int version) {
  int x, y, level, r;
  if ((r = ReadBlockPosition(&x, &y, &level, version))) return r;
  if (!GridPositionValid(x, y, level)) return NETSEC_FORMAT;
  uint32_t categories = 0, flags = 0, mask = 0, time = 0, state = 0;
  static uint32_t lines[LREF_OLD_LIST_MAX];
  uint32_t weighted[2 * HST_MAX_WEIGHTED];
  int lineCount = 0, weightedCount = 0;
  // From 14389 the flags are u32 words; 14167..14388 holds the old u16 flag word, with the time as
  // u16 seconds (3 becomes 3000); older files hold one u16 word.
  if (version >= 14389) {
    uint16_t m;
    if ((r = StreamReadDword(&categories)) || (r = StreamReadDword(&flags)) ||
        (r = StreamReadWord(&m)))
      return r;
    mask = m & 0xFF;
    if ((flags & HST_HAS_TIME) && (r = StreamReadDword(&time))) return r;
  } else if (version >= 14167) {
    uint16_t old, m;
    if ((r = StreamReadWord(&old)) || (r = StreamReadWord(&m))) return r;
    OldHstFlags(old, &categories, &flags);
    mask = m & 0xFF;
    if (flags & HST_HAS_TIME) {
      uint16_t seconds;
      if ((r = StreamReadWord(&seconds))) return r;
      time = seconds * 1000u;
    }
  } else {
    uint16_t w;
    if ((r = StreamReadWord(&w))) return r;
    static const uint32_t kOld[7] = {1, 1, 7, 15, 31, 3, 63};
    int type = w & 0xFF;
    // The low byte is a type mapped through kOld (7 or above counts as 1) and the high byte the
    // direction mask; e.g. 0x0502 gives old flags 7, so categories 21 and mask 5.
    OldHstFlags(type < 7 ? kOld[type] : 1, &categories, &flags);
    mask = w >> 8;
  }
  if (version >= 14167) {
    if ((flags & (HST_ONLY_LINES | HST_EXCEPT_LINES)) &&
        (r = ReadHstLines(version, lines, &lineCount)))
      return r;
    if ((flags & HST_WEIGHTED) && (r = ReadHstWeighted(version, weighted, &weightedCount)))
      return r;
  }
  if (version >= 14344) {
    if ((r = StreamReadDword(&state))) return r;
    // Below 14370 every state from 1 up moves up by one, e.g. 3 becomes 4.
    if (version < 14370 && state >= 1) state++;
  } else {
    // The state comes from the cell's old stop symbol; a record without one is left out.
    int s = ConvertOldHstSymbolAt(x, y, 0);
    // Returning 0 keeps the section reading while this record is left out.
    if (s < 0) return 0;
    state = (uint32_t)s;
  }
  // A later record at the same position replaces the earlier one.
  if (ElementHeader* h = StoreFind(&HstStore, x, y, level)) StoreFree(&HstStore, h);
  if (CreateHstRecord(x, y, level, categories, flags, mask, time, state, lines, lineCount, weighted,
                      weightedCount))
    return NETSEC_MEMORY;
  return 0;
}

int LoadHstSection(int version) {
  FreeHstList();
  int r = ReadSectionTag(version, NetTag4('H', 'S', 'T', 'P'), NetTag2('H', 'S'));
  uint32_t count = 0;
  if (!r) r = ReadVersionedCount(version, 14167, &count);
  // Below 13574 the stored count is six times the record count, e.g. 60 means 10 records.
  if (!r && version < 13574) count /= 6;
  if (!r && count > (uint32_t)HST_MAX_RECORDS) r = NETSEC_FORMAT;
  for (uint32_t i = 0; i < count && !r; i++) r = ReadHstRecord(version);
  if (r)
    FreeHstList();  // nothing of a section that could not be read stays
  else
    StoreReverseList(&HstStore);  // new records went in front: keep the file's order
  return r;
}

static void ClearHstForLoad() { FreeHstList(); }
static int ConvertHstAfterLoad(const char16_t*, int) { return ConvertOldHstSymbols(); }

// Fills the row named "HSTP"; a viewer build gets no writer. The post-load step is hooked up by
// its name, and the clear slot NET_CLEAR_STOPS empties the store before a load.
void RegisterHstSection() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "HSTP") == 0) {
      row.read = LoadHstSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = SaveHstSection;
#endif
    }
  for (NetPostLoadStep& step : NetPostLoadSteps)
    if (std::strcmp(step.what, "ConvertOldHstSymbols") == 0) step.run = ConvertHstAfterLoad;
  NetClearOrder[NET_CLEAR_STOPS] = ClearHstForLoad;
}
