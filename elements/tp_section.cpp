// Reading the network-file section "TKTP" in every file version (the Dwx records of files below
// 14171 go to the Dwx store) and the TP rows of the section table (the section writer is in
// tp_section_write.cpp).
#include <cstring>
#include "core/misc.h"
#include "core/platform.h"
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/section_lists.h"
#include "elements/tp.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

// ---- old symbols ----------------------------------------------------------------------------------
// An old TP symbol (120..159) on level 0 becomes a TP symbol (152..159), or a Dwx symbol for the
// Dwx records of old files: the state, -1 when the cell holds no old TP symbol.
static int ConvertOldTpSymbolAt(int x, int y, int level, int dwx) {
  if (level != 0) return -1;
  uint32_t cell = GetCell(x, y, 0), code = cell;
  int underTrain = IsTrainCellCode(cell);
  if (underTrain) code = GetTrainCellCode(x, y, 0, (uint16_t)cell);
  if (code > CELL_TRACK_LAST) return -1;
  int s = SymbolNumberOf(code);
  if (s < 120 || s > 159) return -1;
  uint32_t k = code & ~(uint32_t)CELL_MARK_BIT;
  int g = (s - 120) / 8;
  int state;
  if (k >= 0x1C00 && k <= 0x1FFF) {
    state = g == 1 ? 2 : 0;
  } else if (k >= 0x1000 && k <= 0x17FF) {
    static const int kStates[5] = {7, 2, 6, 8, 0};
    state = kStates[g];
  } else {
    static const int kStates[5] = {11, 10, 2, 12, 0};
    state = kStates[g];
  }
  uint32_t first = dwx ? (uint32_t)SYM_DWX_FIRST : (uint32_t)SYM_TP_FIRST;
  uint32_t newCode = (code & ~(uint32_t)CELL_SYMBOL_MASK) | (first + (uint32_t)(s & 7));
  if (underTrain)
    SetTrainCellCode(x, y, 0, (uint16_t)cell, (uint16_t)newCode);
  else
    SetCell(x, y, 0, newCode);
  return dwx ? 0 : state;
}

// ---- the section --------------------------------------------------------------------------------
struct TpRead {
  int x, y, level;
  uint32_t flags, mask, state;
  uint32_t listCount;
  char16_t name[TP_NAME_CHARS + 2];
  uint32_t value, scheduleLength;
  int order;
  uint32_t partCount, queueCount, capacity;
  uint32_t times[TP_TIMES];
  int32_t queue[TP_QUEUE_MAX];
  TpCell parts[TP_MAX_PARTS];
};

static int ReadU16or32(int wide, uint32_t* v) {
  if (wide) return StreamReadDword(v);
  uint16_t w;
  int r = StreamReadWord(&w);
  *v = w;
  return r;
}

static int ReadPosition(int version, int* x, int* y, int* level) {
  int r = ReadBlockPosition(x, y, level, version);
  if (r) return r;
  if (version < 14171) {
    uint16_t skip;
    if ((r = StreamReadWord(&skip))) return r;
  }
  return GridPositionValid(*x, *y, *level) ? 0 : NETSEC_FORMAT;
}

// An old time (hour << 8 | minute, high byte 255 none) as a time of every day.
static uint32_t OldTime(uint16_t w) {
  if ((w >> 8) == 255) return 0;
  return PackDayTime(127, w >> 8, w & 0xFF, 0);
}

static int ReadName(int version, int fileIndex, int dwxIndex, TpRead* e) {
  if (version >= 14389) {
    for (int i = 0;; i++) {
      uint16_t c;
      if (int r = StreamReadWord(&c)) return r;
      if (c == 0) break;
      if (i >= TP_NAME_CHARS) return NETSEC_FORMAT;
      e->name[i] = c;
      e->name[i + 1] = 0;
    }
    return 0;
  }
  if (version >= 13573) {
    char ansi[TP_NAME_CHARS + 1] = {};
    uint32_t got = StreamReadBytes(ansi, TP_NAME_CHARS);
    if (got < (uint32_t)TP_NAME_CHARS) return 2;
    MultiByteToWide(ansi, e->name, TP_NAME_CHARS + 1);
    StripLeadingBlanks(e->name);
    return 0;
  }
  // Names came later: elements are numbered in file order (Dwx records on their own).
  int dwx = version < 14171 && (e->flags & 2);
  FormatCopyLine(e->name, TP_NAME_CHARS + 1, dwx ? "DW_%05u" : "TP_%05u",
                 (uint32_t)(dwx ? dwxIndex : fileIndex));
  return 0;
}

// The fields up to the line list and the schedule; cells are checked, nothing is built.
static int ReadTpFields(int version, int fileIndex, int dwxIndex, TpRead* e) {
  int r;
  if ((r = ReadPosition(version, &e->x, &e->y, &e->level))) return r;
  if ((r = ReadU16or32(version >= 14392, &e->flags))) return r;
  if (version >= 13572) {
    uint16_t m;
    if ((r = StreamReadWord(&m))) return r;
    e->mask = m;
  } else {
    e->mask = (e->flags >> 8) & 0xFF;
    e->flags &= 0xFF;
  }
  if (version >= 14344 && (r = StreamReadDword(&e->state))) return r;
  if ((r = ReadU16or32(version >= 14389, &e->listCount))) return r;
  if ((r = ReadName(version, fileIndex, dwxIndex, e))) return r;
  if ((e->flags & TP_WITH_VALUE) && version >= 14170) {
    if ((r = ReadU16or32(version >= 14389, &e->value))) return r;
    if (version < 14389) e->value *= 1000;
  }
  if ((r = ReadU16or32(version >= 14389, &e->scheduleLength))) return r;
  if (e->scheduleLength > TP_SCHEDULE_MAX) return NETSEC_FORMAT;
  uint16_t w;
  if (version > 13571) {
    uint32_t held;  // written as the held number; the train at the cell gives it
    if ((r = ReadU16or32(version >= 14389, &held)) || (r = StreamReadWord(&w))) return r;
    e->order = w;
  }
  uint16_t parts;
  if ((r = StreamReadWord(&parts))) return r;
  if (parts > TP_MAX_PARTS) return NETSEC_FORMAT;
  e->partCount = parts;
  for (uint32_t& t : e->times) t = 0;
  if (version >= 14165) {
    uint16_t queueCount, timeCount, capacity;
    if ((r = StreamReadWord(&queueCount)) || (r = StreamReadWord(&timeCount))) return r;
    if (timeCount > (version >= 14389 ? TP_TIMES : 3)) return NETSEC_FORMAT;
    for (int i = 0; i < timeCount; i++) {
      if (version >= 14389) {
        if ((r = StreamReadDword(&e->times[i]))) return r;
      } else {
        if ((r = StreamReadWord(&w))) return r;
        e->times[i] = OldTime(w);
      }
    }
    if ((r = StreamReadWord(&capacity))) return r;
    e->queueCount = queueCount;
    e->capacity = capacity;
  } else {
    uint16_t decide = 0;
    if (version > 13571 && (r = StreamReadWord(&decide))) return r;
    if (decide == 65535) {
      uint16_t queueCount, time, capacity, skip;
      if ((r = StreamReadWord(&queueCount)) || (r = StreamReadWord(&time)) ||
          (r = StreamReadWord(&capacity)) || (r = StreamReadWord(&skip)))
        return r;
      e->queueCount = queueCount;
      e->capacity = capacity;
      e->times[0] = OldTime(time);
    } else {
      e->times[0] = PackDayTime(127, 3, 0, 0);
    }
  }
  if (e->capacity > TP_QUEUE_MAX || e->queueCount > e->capacity) return NETSEC_FORMAT;
  for (int32_t& q : e->queue) q = -1;
  if (version >= 14338)
    for (uint32_t i = 0; i < e->queueCount; i++)
      if ((r = StreamReadDword((uint32_t*)&e->queue[i]))) return r;
  if (e->order > (int)e->partCount + 1) e->order = 1;
  for (uint32_t p = 0; p < e->partCount; p++) {
    TpCell* c = &e->parts[p];
    *c = TpCell{};
    if ((r = ReadPosition(version, &c->x, &c->y, &c->level))) return r;
    if ((r = StreamReadWord(&w))) return r;
    c->mask = w;
    if (version >= 14344 && (r = StreamReadDword(&c->state))) return r;
    if (version > 13571) {
      uint32_t held;
      if ((r = ReadU16or32(version >= 14389, &held)) || (r = StreamReadWord(&w))) return r;
      c->order = (int8_t)(w & 0xFF);
      if (c->order < 0 || c->order > (int)e->partCount + 1) c->order = 1;
    }
  }
  return 0;
}

// The schedule bytes: the stored pattern (before 14389 its first byte becomes 127 and a 0 is
// appended), checked as a pattern.
static int ReadSchedule(int version, uint32_t length, uint8_t** out, uint32_t* outLength) {
  *out = nullptr;
  *outLength = 0;
  if (length == 0) return 0;
  uint32_t size = length + (version < 14389 ? 1 : 0);
  uint8_t* bytes = (uint8_t*)MemAlloc(size);
  if (!bytes) return NETSEC_MEMORY;
  uint32_t got = StreamReadBytes(bytes, length);
  if (got < length) {
    MemFree(bytes);
    return got == 0 ? 2 : 1;
  }
  if (version < 14389) {
    bytes[0] = 127;
    bytes[length] = 0;
  }
  // A stored pattern that starts with 0 (a new element's block) is the empty one.
  if (bytes[0] != 0 && CheckTimePattern(bytes, size)) {
    MemFree(bytes);
    return NETSEC_FORMAT;
  }
  *out = bytes;
  *outLength = size;
  return 0;
}

// The state of a cell in files below 14344 (its old symbol converted), -1 when the cell is dropped.
static int OldCellState(int version, int x, int y, int level, int dwx, uint32_t* state) {
  if (version >= 14344) {
    if (version < 14370 && *state >= 1) (*state)++;
    return 0;
  }
  int s = ConvertOldTpSymbolAt(x, y, level, dwx);
  if (s < 0) return -1;
  *state = (uint32_t)s;
  return 0;
}

// The number of the held train standing with its head at the cell, 0 when there is none.
static int32_t HeldNumberAt(int version, int x, int y, int level) {
  int index;
  TrainRecord* t = FindTrainAt(x, y, level, &index, 0);
  if (!t || index != 0 || !(t->flags & TRAIN_HELD)) return 0;
  if (version >= 14400 && t->wait) return t->wait;  // the number the file kept for it
  return (int32_t)t->subNumber;
}

static int BuildDwxFromTp(int version, TpRead* e, const uint32_t* list, int32_t length) {
  uint32_t state = 0;
  if (OldCellState(version, e->x, e->y, e->level, 1, &state) < 0) return 0;
  if (DwxCreateNamed(e->x, e->y, e->level, e->name, e->mask, state)) return NETSEC_MEMORY;
  if (DwxSetValues(e->x, e->y, e->level, length, list)) return NETSEC_MEMORY;
  return 0;
}

static int BuildTpFromFile(int version, TpRead* e, TpElement** last, const uint32_t* list,
                           int32_t listLength, const uint8_t* schedule, uint32_t scheduleLength) {
  // Cells whose old symbol is gone are dropped; the first cell left becomes the main cell.
  TpCell cells[1 + TP_MAX_PARTS];
  int n = 0;
  TpCell main = {e->x, e->y, e->level, e->mask, e->state, 0, (int8_t)e->order};
  if (version <= 13571) main.order = 0;
  for (int i = 0; i <= (int)e->partCount; i++) {
    TpCell c = i == 0 ? main : e->parts[i - 1];
    if (OldCellState(version, c.x, c.y, c.level, 0, &c.state) < 0) continue;
    int duplicate = 0;
    for (int k = 0; k < n; k++)
      duplicate |= cells[k].x == c.x && cells[k].y == c.y && cells[k].level == c.level;
    if (!duplicate) cells[n++] = c;
  }
  if (n == 0) return 0;
  TpElement* built;
  const TpCell& m = cells[0];
  int r =
      BuildTpRecord(m.x, m.y, m.level, e->name, e->flags, m.mask, m.state, (int)e->queueCount,
                    (int)e->capacity, e->times, e->value, -m.order, 0, e->queue, 1, *last, &built);
  if (r) return NETSEC_MEMORY;
  *last = built;
  for (int i = 1; i < n; i++) {
    if (FindTpAt(cells[i].x, cells[i].y, cells[i].level))
      DeleteTpAt(cells[i].x, cells[i].y, cells[i].level);
    built->parts[built->partCount++] = cells[i];
  }
  // Files up to 13571 keep no orders: a held train with its head on the main cell is held there.
  if (version <= 13571 && HeldNumberAt(version, built->main.x, built->main.y, built->main.level))
    built->main.order = 1;
  for (int i = 0; i <= built->partCount; i++) {
    TpCell* c = i == 0 ? &built->main : &built->parts[i - 1];
    c->heldNumber = c->order > 0 ? HeldNumberAt(version, c->x, c->y, c->level) : 0;
  }
  if (SetTpScheduleData(built, list, listLength, schedule, scheduleLength)) return NETSEC_MEMORY;
  return 0;
}

static int ReadTpRecord(int version, int fileIndex, int* dwxIndex, TpElement** last) {
  TpRead e = {};
  int r = ReadTpFields(version, fileIndex, *dwxIndex, &e);
  if (r) return r;
  uint32_t* list = nullptr;
  int32_t listLength = 0;
  uint8_t* schedule = nullptr;
  uint32_t scheduleLength = 0;
  r = ReadSectionLineList(version, e.listCount, &list, &listLength);
  if (!r) r = ReadSchedule(version, e.scheduleLength, &schedule, &scheduleLength);
  if (!r) {
    if (version < 14171 && (e.flags & 2)) {
      r = BuildDwxFromTp(version, &e, list, listLength);
      (*dwxIndex)++;
    } else {
      r = BuildTpFromFile(version, &e, last, list, listLength, schedule, scheduleLength);
    }
  }
  if (list) MemFree(list);
  if (schedule) MemFree(schedule);
  return r;
}

int LoadTpSection(int version) {
  FreeTpList();
  int r = ReadSectionTag(version, NetTag4('T', 'K', 'T', 'P'), NetTag2('E', 'P'));
  uint32_t count = 0;
  if (!r) r = ReadVersionedCount(version, 14171, &count);
  TpElement* last = nullptr;
  int dwxIndex = 0;
  for (uint32_t i = 0; i < count && !r; i++)
    r = ReadTpRecord(version, (int)i - dwxIndex, &dwxIndex, &last);
  if (r)
    FreeTpList();  // nothing of a section that could not be read stays
  else
    RepairTpOrders();
  return r;
}

// ---- start-up ---------------------------------------------------------------------------------------
static void ClearTpForLoad() { FreeTpList(); }

void RegisterTpSection() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "TKTP") == 0) {
      row.read = LoadTpSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = SaveTpSection;
#endif
    }
  NetClearOrder[NET_CLEAR_TP] = ClearTpForLoad;
}
