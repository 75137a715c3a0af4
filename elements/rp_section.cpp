// Reading the network-file section "RNGP" in every file version, the RP copy text, and the RP rows
// of the section table (the section writer is in rp_section_write.cpp).
#include <cstring>
#include "core/misc.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/section_lists.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"

// Lists 3 and 4 hold pairs: an even length.
static int CheckRpLists(const uint32_t* lengths, const uint32_t* words) {
  // List 2 starts after list 1's words. An odd length in list 3 or 4 is rejected.
  if (lengths[0] && CheckLineRefList(words, (int)lengths[0])) return NETSEC_FORMAT;
  if (lengths[1] && CheckLineRefList(words + lengths[0], (int)lengths[1])) return NETSEC_FORMAT;
  if ((lengths[2] & 1) || (lengths[3] & 1)) return NETSEC_FORMAT;
  return 0;
}

static int ReadCurrentLists(RpRecord* rec) {
  uint32_t lengths[RP_LISTS], flags, action, values[4];
  int r = 0;
  for (int i = 0; i < RP_LISTS && !r; i++) r = StreamReadDword(&lengths[i]);
  if (!r) r = StreamReadDword(&flags);
  if (!r) r = StreamReadDword(&action);
  for (int i = 0; i < 4 && !r; i++) r = StreamReadDword(&values[i]);
  if (r) return r;
  // The total is summed in 64 bits, and anything beyond 32 bits is a format error.
  uint64_t total = (uint64_t)lengths[0] + lengths[1] + lengths[2] + lengths[3];
  if (total > 0xFFFFFFFFu) return NETSEC_FORMAT;
  uint32_t* words = nullptr;
  if ((r = ReadSectionDwords((uint32_t)total, &words))) return r;
  r = CheckRpLists(lengths, words);
  // The dwords are cast to signed values. SetRpListsRecord copies the words, so the buffer is
  // freed afterwards.
  if (!r && SetRpListsRecord(rec, lengths, action, (int32_t)values[0], (int32_t)values[3],
                             (int32_t)values[2], (int32_t)values[1], flags, words))
    r = NETSEC_MEMORY;
  if (words) MemFree(words);
  return r;
}

// Lists of files below 14389: 16-bit entries, at most 2400 words in all.
static int ReadOldLists(RpRecord* rec) {
  uint16_t counts[RP_LISTS], skip, action, v[4];
  int r = 0;
  for (int i = 0; i < RP_LISTS && !r; i++) r = StreamReadWord(&counts[i]);
  if (!r) r = StreamReadWord(&skip);
  if (!r) r = StreamReadWord(&action);
  for (int i = 0; i < 4 && !r; i++) r = StreamReadWord(&v[i]);
  if (r) return r;
  // Static buffers hold the entries between reads and are reused on every call.
  static uint16_t old[LREF_OLD_LIST_MAX];
  int oldLength[RP_LISTS] = {};
  int n = 0;
  for (int list = 0; list < 2; list++)
    for (uint32_t e = 0; e < counts[list]; e++) {
      uint16_t line, f;
      if ((r = StreamReadWord(&line)) || (r = StreamReadWord(&f))) return r;
      // Only the top two bits are kept, and they count the extra words: 0x8000 adds 2 and 0x4000
      // adds 1, so f 0xC005 keeps 0xC000 and the entry has 5 words.
      f &= 0xC000;
      int extra = ((f & 0x8000) ? 2 : 0) + ((f & 0x4000) ? 1 : 0);
      // The space is checked before anything is written into old.
      if (n + 2 + extra > LREF_OLD_LIST_MAX) return NETSEC_FORMAT;
      old[n++] = line;
      old[n++] = f;
      for (int k = 0; k < extra; k++)
        if ((r = StreamReadWord(&old[n++]))) return r;
      oldLength[list] += 2 + extra;
    }
  for (int list = 2; list < RP_LISTS; list++)
    for (uint32_t e = 0; e < counts[list]; e++) {
      uint16_t depot, slot;
      if ((r = StreamReadWord(&depot)) || (r = StreamReadWord(&slot))) return r;
      if (n + 2 > LREF_OLD_LIST_MAX) return NETSEC_FORMAT;
      old[n++] = depot;
      // The slot word is read to move the stream on, and the entry holds 0 in its place.
      old[n++] = 0;
      oldLength[list] += 2;
    }
  static uint32_t words[4 * LREF_OLD_LIST_MAX];
  uint32_t lengths[RP_LISTS];
  int at = 0, from = 0;
  for (int list = 0; list < RP_LISTS; list++) {
    // The converted lists are packed one after the other; a negative count, or one larger than the
    // room left, is a format error.
    int room = 4 * LREF_OLD_LIST_MAX - at;
    int m = list < 2 ? ConvertOldLineRefList(old + from, oldLength[list], words + at, room)
                     : ConvertOldLinePairList(old + from, oldLength[list], words + at, room);
    if (m < 0 || m > room) return NETSEC_FORMAT;
    lengths[list] = (uint32_t)m;
    at += m;
    from += oldLength[list];
  }
  if ((r = CheckRpLists(lengths, words))) return r;
  // Value 1 is sign-extended, so 0xFFFE becomes -2. The other values stay unsigned, and the flags
  // start at 0.
  if (SetRpListsRecord(rec, lengths, action, (int16_t)v[0], v[3], v[2], v[1], 0, words))
    return NETSEC_MEMORY;
  return 0;
}

static int ReadRpRecord(int version, RpRecord** last) {
  int x, y, level, r;
  if ((r = ReadBlockPosition(&x, &y, &level, version))) return r;
  if (!GridPositionValid(x, y, level)) return NETSEC_FORMAT;
  uint16_t w;
  // Versions below 14337 carry one extra word before the type, which is skipped.
  if (version < 14337 && (r = StreamReadWord(&w))) return r;
  uint8_t type;
  if ((r = StreamReadByte(&type))) return r;
  uint32_t mask, state = 0;
  if (version >= 14343) {
    if ((r = StreamReadWord(&w))) return r;
    mask = w & 0xFF;
  } else {
    // Before 14343 three words are skipped and the mask comes from the cell's low three bits: 5
    // gives 0x20.
    for (int i = 0; i < 3; i++)
      if ((r = StreamReadWord(&w))) return r;
    mask = 1u << (GetCellResolved(x, y, level) & 7);
  }
  // Only 14344 and later carry a state; older records keep 0.
  if (version >= 14344 && (r = StreamReadDword(&state))) return r;
  // *last may be the record just removed, so it is reset and the new record is appended at the
  // end.
  if (RpRemoveAt(x, y, level)) *last = nullptr;  // a cell holds one route point
  RpRecord* rec;
  if (CreateRpRecord(*last, x, y, level, type, mask, state, &rec)) return NETSEC_MEMORY;
  *last = rec;
  return version >= 14389 ? ReadCurrentLists(rec) : ReadOldLists(rec);
}

int RpReadSection(int version) {
  // Files below 14170 have no section, and the store is left as it is.
  if (version < 14170) return 0;
  RpDeleteAll();
  int r = ReadSectionTag(version, NetTag4('R', 'N', 'G', 'P'), NetTag2('R', 'P'));
  uint32_t count = 0;
  if (!r) r = StreamReadDword(&count);
  RpRecord* last = nullptr;
  for (uint32_t i = 0; i < count && !r; i++) r = ReadRpRecord(version, &last);
  if (r) RpDeleteAll();  // nothing of a section that could not be read stays
  return r;
}

// ---- start-up ---------------------------------------------------------------------------------------
static void ClearRpForLoad() { RpDeleteAll(); }

void RegisterRpSection() {
  // Every row named "RNGP" gets the reader; viewer builds give it no writer.
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "RNGP") == 0) {
      row.read = RpReadSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = RpWriteSection;
#endif
    }
  NetClearOrder[NET_CLEAR_RP] = ClearRpForLoad;
}
