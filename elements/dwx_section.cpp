// Reading the network-file section "DWXP" in every file version, the Dwx copy text, and the Dwx
// rows of the section table (the section writer is in dwx_section_write.cpp).
#include <cstring>
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform.h"
#include "core/stream.h"
#include "elements/conditions.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/section_lists.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"

// Reads one record in its file version's layout: position, a direction word, a state dword from
// 14344, then the list count as a dword from 14389 or a word before. From 14389 names are
// zero-terminated UTF-16, and more than 16 characters is a format error. Before that they are a
// fixed 16-byte multibyte field, converted and stripped of leading blanks.
static int ReadDwxRecord(int version) {
  int x, y, level, r;
  if ((r = ReadBlockPosition(&x, &y, &level, version))) return r;
  if (!GridPositionValid(x, y, level)) return NETSEC_FORMAT;
  uint16_t mask;
  uint32_t state = 0, count = 0;
  if ((r = StreamReadWord(&mask))) return r;
  if (version >= 14344 && (r = StreamReadDword(&state))) return r;
  if (version >= 14389) {
    if ((r = StreamReadDword(&count))) return r;
  } else {
    uint16_t c;
    if ((r = StreamReadWord(&c))) return r;
    count = c;
  }
  // The buffer is zero-filled so both name paths leave it terminated.
  char16_t name[DWX_NAME_CHARS + 2] = {};
  if (version >= 14389) {
    for (int i = 0;; i++) {
      uint16_t c;
      if ((r = StreamReadWord(&c))) return r;
      if (c == 0) break;
      if (i >= DWX_NAME_CHARS) return NETSEC_FORMAT;
      name[i] = c;
    }
  } else {
    char ansi[DWX_NAME_CHARS + 1] = {};
    if (StreamReadBytes(ansi, DWX_NAME_CHARS) < (uint32_t)DWX_NAME_CHARS) return 2;
    MultiByteToWide(ansi, name, DWX_NAME_CHARS + 1);
    StripLeadingBlanks(name);
  }
  uint32_t* list = nullptr;
  int32_t length = 0;
  if ((r = ReadSectionLineList(version, count, &list, &length))) return r;
  // A limit or memory failure in either call counts as a memory error. The read list is freed
  // either way, since DwxSetValues keeps its own copy.
  if (CreateDwxRecord(x, y, level, name, mask, state) || DwxSetValues(x, y, level, length, list))
    r = NETSEC_MEMORY;
  if (list) MemFree(list);
  return r;
}

int DwxReadSection(int version) {
  // Files before 14171 have no such section, and the store is then left as it is.
  if (version < 14171) return 0;
  DwxDeleteAll();
  int r = ReadSectionTag(version, NetTag4('D', 'W', 'X', 'P'), NetTag2('L', 'W'));
  uint32_t count = 0;
  if (!r) r = StreamReadDword(&count);
  for (uint32_t i = 0; i < count && !r; i++) r = ReadDwxRecord(version);
  if (r) DwxDeleteAll();  // nothing of a section that could not be read stays
  return r;
}

// ---- start-up ---------------------------------------------------------------------------------------
static void ClearDwxForLoad() { DwxDeleteAll(); }

// Hooks the reader into the row named DWXP, and the writer too outside the viewer, then registers
// the clear function in the load clear order.
void RegisterDwxSection() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "DWXP") == 0) {
      row.read = DwxReadSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = DwxWriteSection;
#endif
    }
  NetClearOrder[NET_CLEAR_DWX] = ClearDwxForLoad;
}
