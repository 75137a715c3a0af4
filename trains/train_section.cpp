// Reading the trains' section of the network file in every version, the repairs of trains of older
// files, and the steps after loading: time steps, old vehicle codes, the trains' codes in the grid
// and their reservations.
#include "trains/train_section.h"
#include <cstring>
#include "core/misc.h"
#include "core/platform.h"
#include "core/stream.h"
#include "graphics/vehicles.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/grid_section.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"
#include "trains/train_reserve.h"
#include "trains/train_services.h"

namespace {

// Sticky reads: after the first failure every read gives 0 and the failure stays in r.
struct In {
  // The first nonzero stream status; once it is set no further bytes are consumed, so a run of
  // reads can be checked once at the end through r.
  int r = 0;
  // Reads a byte only while r is 0; after a failure, including the failing read itself, the result
  // is 0.
  uint32_t U8() {
    uint8_t v = 0;
    if (!r) r = StreamReadByte(&v);
    return r ? 0 : v;
  }
  uint32_t U16() {
    uint16_t v = 0;
    if (!r) r = StreamReadWord(&v);
    return r ? 0 : v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    if (!r) r = StreamReadDword(&v);
    return r ? 0 : v;
  }
  // u32 from version `from` on, u16 before.
  uint32_t W(int version, int from) { return version >= from ? U32() : U16(); }
  // Discards n bytes one by one and stops early at the first failure; a count of 0 or below reads
  // nothing.
  void Skip(int n) {
    while (n-- > 0 && !r) U8();
  }
};

// True for values that survive the narrowing to uint16_t in TakeHead: 65535 passes, 65536 fails.
int FitsWord(uint32_t v) { return v <= 0xFFFF; }
// Takes 64-bit values so callers can pass coordinates cast to int32_t; a huge uint32_t field turns
// negative there and fails. Both bounds are inclusive.
int InGrid(int64_t x, int64_t y, int64_t level) {
  return x >= 0 && x <= GRID_MAX_XY && y >= 0 && y <= GRID_MAX_XY && level >= GRID_LEVEL_BOTTOM &&
         level <= GRID_LEVEL_TOP;
}
// A per-axis direction component must be -1, 0 or 1.
int IsStep(int32_t d) { return d >= -1 && d <= 1; }

// The fixed part of a train before its positions, as read (the counts decide the record's size).
struct TrainHead {
  // positionCount and vehicleCount size the record passed to AllocTrainRecord; when there are
  // vehicles, vehicleIndex must be below vehicleCount.
  uint32_t line, secondLine, subNumber, positionCount, vehicleIndex, vehicleCount;
  // scheduleIndex is stored only before 14394 and picks the pending goal (0 home, 1..6 schedule A
  // entry); later files store pendingDepot and pendingSlot themselves, and only when TRAIN_PENDING
  // is set.
  uint32_t homeDepot, homeSlot, scheduleIndex, flags, pendingDepot, pendingSlot;
  // Six entries per schedule; an entry whose depot is 0 keeps a time and slot of 0.
  uint32_t aTime[6], aDepot[6], aSlot[6], bTime[6], bDepot[6], bSlot[6];
  int32_t maxSpeed, speed, targetSpeed, limit1, limit2, limit3;
  int32_t accumulator, decrement, acceleration, brake;
  uint32_t minWait, maxWait, stateWord;
  int32_t tpTime;
  uint32_t type, homeType, category, homeCategory, tpAttribute5, wayKinds;
  // The two attribute words of files before 14389; when hasOldAttributes is set, TakeHead turns
  // them into type, category and tpAttribute5.
  uint32_t oldA, oldB, hasOldAttributes;
  // oldReservation is set for pre-14396 files whose flags carry 0x40; that flag is cleared and the
  // reservation's end is then searched for in the grid.
  uint32_t reservedCells, oldReservation;
  uint32_t subCellOffset, length;
  // Stored only from 14396; older files take dx and dy from the first position's step and dz 0,
  // which RepairOldTrain may turn into -1.
  int32_t dx, dy, dz;
  uint32_t listCount;
  // A heap buffer of listCount 16-bit units; TakeHead hands it to the record, and the readers free
  // it on their own failure paths.
  uint16_t* list;
  // blockedCount is read only for leaving or blocked trains with a blockedLimit of at least 1.
  uint32_t blockedLimit, blockedCount;
};

// Schedules of files before 14389: three entries each of minute, hour and depot.
void ReadOldSchedule(In& in, uint32_t* time, uint32_t* depot, uint32_t* slot) {
  // All three entries are always consumed (4 bytes each), even the skipped ones. A skipped entry
  // (hour 255 or depot 0) keeps the zeros from FillMem, and entries 3..5 stay 0.
  for (int i = 0; i < 3; i++) {
    uint32_t minute = in.U8(), hour = in.U8(), d = in.U16();
    if (hour == 255 || d == 0) continue;
    // Packs the time with the minute one byte up; hour 7, minute 30 gives 0x7F071E00. The slot is
    // always 1 because old files have one slot per depot.
    time[i] = 0x7F000000u | hour << 16 | minute << 8;
    depot[i] = d;
    slot[i] = 1;
  }
}

// Twelve bytes per entry; the low byte of the time is dropped, and a depot of 0 clears the whole
// entry so no due time is left without a target.
void ReadSchedule(In& in, uint32_t* time, uint32_t* depot, uint32_t* slot, int i) {
  time[i] = in.U32() & ~0xFFu;  // seconds are not kept
  depot[i] = in.U32();
  slot[i] = in.U32();
  if (depot[i] == 0) time[i] = slot[i] = 0;
}

// The list of a file before 14389: narrow text in the language's code page, zeros kept as zeros.
int ConvertNarrowList(const uint8_t* bytes, uint32_t n, TrainHead* h) {
  // One unit more than the byte count is allocated; each zero byte becomes one zero unit.
  uint16_t* out = (uint16_t*)MemAlloc((size_t)(n + 1) * sizeof(uint16_t));
  if (!out) return NETSEC_MEMORY;
  char16_t piece[260];
  char part[260];
  uint32_t units = 0, i = 0;
  while (i < n) {
    if (bytes[i] == 0) {
      out[units++] = 0;
      i++;
      continue;
    }
    uint32_t k = 0;
    while (i < n && bytes[i] != 0 && k < 200) part[k++] = (char)bytes[i++];
    part[k] = 0;
    // One is taken from the returned count, so it is treated as including the terminator; a result
    // of 0 or less appends nothing.
    int got = MultiByteToWide(part, piece, 260) - 1;
    // The units < n check caps the text part at the input byte count.
    for (int j = 0; j < got && units < n; j++) out[units++] = (uint16_t)piece[j];
  }
  h->list = out;
  h->listCount = units;
  return 0;
}

// Reads the list; 0, 3 (too long), 4 or the stream error.
int ReadList(In& in, int version, TrainHead* h) {
  // Cleared first so that an early return leaves nothing for the caller to free.
  h->list = nullptr;
  h->listCount = 0;
  // Files before 14171 store a single 32-bit word here, which is read and discarded.
  if (version < 14171) {
    in.U32();
    return in.r;
  }
  uint32_t n = in.U32();
  if (in.r) return in.r;
  // The limit is checked before allocating, so a corrupt count cannot ask for a huge buffer.
  if (n > TRAIN_FILE_MAX_LIST) return NETSEC_FORMAT;
  if (n == 0) return 0;
  // From 14389 the units are stored directly. A read error shows up in in.r with the buffer still
  // attached to h; ReadTrainHead frees it.
  if (version >= 14389) {
    h->list = (uint16_t*)MemAlloc((size_t)n * sizeof(uint16_t));
    if (!h->list) return NETSEC_MEMORY;
    h->listCount = n;
    for (uint32_t i = 0; i < n; i++) h->list[i] = (uint16_t)in.U16();
    return in.r;
  }
  // Older files hold n raw bytes read past In. A short read counts as a read error when nothing
  // came and as end of file when only part came.
  uint8_t* bytes = (uint8_t*)MemAlloc(n);
  if (!bytes) return NETSEC_MEMORY;
  uint32_t got = StreamReadBytes(bytes, n);
  int r = got == n ? ConvertNarrowList(bytes, n, h) : (got == 0 ? STREAM_ERR_READ : STREAM_ERR_EOF);
  MemFree(bytes);
  return r;
}

// The fields before the positions. 0, 3, 4 or the stream error; on failure no list is left.
int ReadTrainHead(In& in, int version, uint32_t index, TrainHead* h) {
  // Zeroing gives every field that a version does not store its default and leaves list null.
  FillMem(h, 0, sizeof(*h));
  // The stored index must equal the train's place in the file, which catches a section read out of
  // step.
  uint32_t stored = in.W(version, 14343);
  if (in.r) return in.r;
  if (stored != index) return NETSEC_FORMAT;
  h->line = in.W(version, 14389);
  h->secondLine = in.W(version, 14389);
  h->subNumber = in.W(version, 14389);
  if (version >= 14394) {
    h->positionCount = in.U32();
    h->vehicleIndex = in.U32();
    h->vehicleCount = in.U32();
  } else {
    h->positionCount = in.U8();
    // Files before 13568 have no vehicle index; it defaults to 0.
    h->vehicleIndex = version >= 13568 ? in.U8() : 0;
    h->vehicleCount = in.U8();
  }
  if (version >= 14389) {
    h->homeDepot = in.U32();
    h->homeSlot = in.U32();
  } else {
    h->homeDepot = in.U16();
    // Old files have one slot per depot: slot 1 when a home depot is set, else 0.
    h->homeSlot = h->homeDepot ? 1 : 0;
  }
  if (version < 14394) h->scheduleIndex = in.W(version, 14389);
  h->flags = in.W(version, 14160);
  if (in.r) return in.r;
  // Counts first: they size the record.
  if (h->positionCount == 0 || h->positionCount > TRAIN_FILE_MAX_POSITIONS ||
      h->vehicleCount > TRAIN_FILE_MAX_VEHICLES ||
      (h->vehicleCount && h->vehicleIndex >= h->vehicleCount) || h->scheduleIndex > 6)
    return NETSEC_FORMAT;
  // Head mark and selection are cleared on load so no train comes back marked or selected.
  h->flags &= ~(TRAIN_HEAD_MARK | TRAIN_SELECTED);
  // The old reservation bit is moved out of the flags into oldReservation, so the rest of the load
  // treats these trains separately.
  if (version < 14396 && (h->flags & 0x40)) {
    h->flags &= ~0x40u;
    h->oldReservation = 1;
  }
  if (version >= 14394 && (h->flags & TRAIN_PENDING)) {
    h->pendingDepot = in.U32();
    h->pendingSlot = in.U32();
  }
  // Files before 13572 have two extra bytes here.
  if (version < 13572) in.Skip(2);
  if (version >= 14389) {
    for (int i = 0; i < 6; i++) {
      ReadSchedule(in, h->aTime, h->aDepot, h->aSlot, i);
      ReadSchedule(in, h->bTime, h->bDepot, h->bSlot, i);
    }
  } else {
    ReadOldSchedule(in, h->aTime, h->aDepot, h->aSlot);
    ReadOldSchedule(in, h->bTime, h->bDepot, h->bSlot);
  }
  // Old files rebuild the pending goal from scheduleIndex: 0 gives the home depot and slot, k
  // gives schedule A entry k-1 (k 2 reads aDepot[1]). This runs after the schedules are read
  // because it needs them.
  if (version < 14394 && (h->flags & TRAIN_PENDING)) {
    uint32_t k = h->scheduleIndex;
    if (k == 0) {
      h->pendingDepot = h->homeDepot;
      h->pendingSlot = h->homeSlot;
    } else {
      h->pendingDepot = h->aDepot[k - 1];
      h->pendingSlot = h->aSlot[k - 1];
    }
  }
  // Speeds, acceleration and brake.
  if (version >= 14342) {
    h->maxSpeed = (int32_t)in.U32();
    h->speed = (int32_t)in.U32();
    h->targetSpeed = (int32_t)in.U32();
    h->limit1 = (int32_t)in.U32();
    h->limit2 = version >= 14390 ? (int32_t)in.U32() : 0;
    h->limit3 = version >= 14398 ? (int32_t)in.U32() : 0;
    h->accumulator = (int32_t)in.U32();
    h->decrement = (int32_t)in.U32();
    h->acceleration = (int32_t)in.U32();
    h->brake = (int32_t)in.U32();
  } else if (version >= 14160) {
    // These files store speeds in 16 bits scaled down by 1000: a stored 80 becomes 80000.
    h->maxSpeed = (int32_t)in.U16() * 1000;
    h->speed = (int32_t)in.U16() * 1000;
    h->targetSpeed = (int32_t)in.U16() * 1000;
    if (version >= 14341) {
      uint32_t l = in.U16();
      // A stored limit of 10000 maps to 0; any other value is scaled, so 60 becomes 60000. Files
      // before 14341 take the target speed as the limit.
      h->limit1 = l == 10000 ? 0 : (int32_t)l * 1000;
    } else {
      h->limit1 = h->targetSpeed;
    }
    h->accumulator = (int32_t)in.U32();
    h->decrement = (int32_t)in.U32();
    // The stored acceleration is 1024 times larger: 5120 becomes 5. The word after the brake is
    // discarded.
    h->acceleration = (int32_t)(in.U32() / 1024);
    h->brake = (int32_t)in.U32();
    in.U32();
  } else {
    h->maxSpeed = (int32_t)in.U16() * 1000;
    h->speed = (int32_t)in.U16() * 1000;
    // The oldest files store no target or limit, so both take the current speed.
    h->limit1 = h->targetSpeed = h->speed;
    // Sign-extended from 16 bits: a stored 0xFFFF becomes -1.
    h->accumulator = (int32_t)(int16_t)in.U16();
    h->decrement = (int32_t)in.U8();
    // A flag bit outside the mask 0x3471 stops the train by setting its speed to 0.
    if (h->flags & ~0x3471u) h->speed = 0;
  }
  h->minWait = in.W(version, 14389);
  h->maxWait = in.W(version, 14389);
  h->stateWord = in.W(version, 14389);
  // Joining trains of files before 13575 get a state word of 30.
  if (version < 13575 && (h->flags & TRAIN_JOINING)) h->stateWord = 30;
  // tpTime is -1 in files before 14339.
  h->tpTime = version >= 14339 ? (int32_t)in.U32() : -1;
  if (version >= 14389) {
    h->type = in.U32();
    h->homeType = in.U32();
    h->category = in.U32();
    h->homeCategory = in.U32();
    h->tpAttribute5 = in.U32();
    h->wayKinds = in.U32();
  } else {
    h->oldA = in.U16();
    h->oldB = in.U16();
    h->hasOldAttributes = 1;
    // Files before 14162 have no way kinds; they default to 1.
    h->wayKinds = version >= 14162 ? in.U16() : 1;
  }
  if (version >= 14162 && (h->flags & TRAIN_RESERVING)) h->reservedCells = in.U32();
  // The sub-cell offset is 0 in files before 13577.
  h->subCellOffset = version < 13577 ? 0 : in.W(version, 14389);
  h->length = version >= 14160 ? in.U32() : 0;
  if (version >= 14396) {
    h->dx = (int32_t)in.U32();
    h->dy = (int32_t)in.U32();
    h->dz = (int32_t)in.U32();
  }
  if (in.r) return in.r;
  // Checked after all fixed fields: every 16-bit target of TakeHead must fit, and a waiting
  // train's state word must fit int32_t because it becomes the signed wait.
  if (h->subCellOffset > TRAIN_FILE_MAX_OFFSET || !IsStep(h->dx) || !IsStep(h->dy) || h->dz < -1 ||
      h->dz > 0 || !FitsWord(h->homeDepot) || !FitsWord(h->homeSlot) ||
      !FitsWord(h->pendingDepot) || !FitsWord(h->pendingSlot) || !FitsWord(h->minWait) ||
      !FitsWord(h->maxWait) || ((h->flags & TRAIN_WAITING) && h->stateWord > 0x7FFFFFFFu))
    return NETSEC_FORMAT;
  for (int i = 0; i < 6; i++)
    if (!FitsWord(h->aDepot[i]) || !FitsWord(h->aSlot[i]) || !FitsWord(h->bDepot[i]) ||
        !FitsWord(h->bSlot[i]))
      return NETSEC_FORMAT;
  // The list comes after the fixed fields; blockedLimit follows it only from 14397.
  int r = ReadList(in, version, h);
  if (!r && version >= 14397) {
    h->blockedLimit = in.U32();
    if ((h->flags & (TRAIN_LEAVING | TRAIN_BLOCKED)) && h->blockedLimit >= 1)
      h->blockedCount = in.U32();
  }
  // Files before 14389 have one trailing byte after the list.
  if (!r && version < 14389) in.Skip(1);
  if (!r) r = in.r;
  // On any failure the list is freed here, so a caller that gets a nonzero result frees nothing.
  if (r && h->list) {
    MemFree(h->list);
    h->list = nullptr;
  }
  return r;
}

// Copies the head into the record; the 16-bit fields were range-checked by ReadTrainHead, and
// acceleration and brake also yield their speed steps through SpeedStepOf.
void TakeHead(TrainRecord* t, const TrainHead& h) {
  t->line = h.line;
  t->secondLine = h.secondLine;
  t->subNumber = h.subNumber;
  t->vehicleIndex = (int32_t)h.vehicleIndex;
  t->homeDepot = (uint16_t)h.homeDepot;
  t->homeSlot = (uint16_t)h.homeSlot;
  t->flags = h.flags;
  t->pendingDepot = (uint16_t)h.pendingDepot;
  t->pendingSlot = (uint16_t)h.pendingSlot;
  for (int i = 0; i < 6; i++) {
    t->scheduleATime[i] = h.aTime[i];
    t->scheduleADepot[i] = (uint16_t)h.aDepot[i];
    t->scheduleASlot[i] = (uint16_t)h.aSlot[i];
    t->scheduleBTime[i] = h.bTime[i];
    t->scheduleBDepot[i] = (uint16_t)h.bDepot[i];
    t->scheduleBSlot[i] = (uint16_t)h.bSlot[i];
  }
  t->maxSpeed = h.maxSpeed;
  t->speed = h.speed;
  t->targetSpeed = h.targetSpeed;
  t->limit1 = h.limit1;
  t->limit2 = h.limit2;
  t->limit3 = h.limit3;
  t->accumulator = h.accumulator;
  t->decrement = h.decrement;
  t->acceleration = h.acceleration;
  t->brake = h.brake;
  t->accelerationStep = SpeedStepOf(h.acceleration);
  t->brakeStep = SpeedStepOf(h.brake);
  t->minWait = (uint16_t)h.minWait;
  t->maxWait = (uint16_t)h.maxWait;
  // The waiting queue takes the absolute wait; joining and held trains keep the field as it is.
  t->wait = (int32_t)h.stateWord;
  t->tpTime = h.tpTime;
  t->type = h.type;
  t->homeType = h.homeType;
  t->category = h.category;
  t->homeCategory = h.homeCategory;
  t->tpAttribute5 = h.tpAttribute5;
  t->wayKinds = h.wayKinds;
  if (h.hasOldAttributes) ConvertOldTrainAttributes(t, h.oldA, h.oldB);
  t->reservedCells = (int32_t)h.reservedCells;
  t->subCellOffset = (int32_t)h.subCellOffset;
  t->length = (int32_t)h.length;
  t->dx = h.dx;
  t->dy = h.dy;
  t->dz = h.dz;
  t->list = h.list;
  t->listCount = (int32_t)h.listCount;
  t->blockedLimit = (int32_t)h.blockedLimit;
  t->blockedCount = (int32_t)h.blockedCount;
  // timeStep stays 1 until RecalcTrainTimeSteps derives it from the speed; rrQueue -1 means the
  // train is in no round-robin queue yet.
  t->timeStep = 1;
  t->rrQueue = -1;
}

// One position entry by version (see the section's layout); *stepX, *stepY the old per-entry step.
void ReadPosition(In& in, int version, TrainRecord* t, TrainPosition* p, int32_t* stepX,
                  int32_t* stepY) {
  // The position stays 0 when the stream has already failed.
  int x = 0, y = 0, level = 0;
  *stepX = *stepY = 0;
  if (!in.r) {
    // Files from 14160 up to 14395 store positions in the 14389 layout.
    int readAs = version >= 14160 && version < 14396 ? 14389 : version;
    in.r = ReadBlockPosition(&x, &y, &level, readAs);
  }
  p->x = (uint32_t)x;
  p->y = (uint32_t)y;
  p->level = level;
  p->cell = nullptr;
  // The per-entry step takes two 32-bit words in 14160..14395 and two signed bytes before 14160;
  // from 14396 there is none.
  if (version >= 14160 && version < 14396) {
    *stepX = (int32_t)in.U32();
    *stepY = (int32_t)in.U32();
  } else if (version < 14160) {
    *stepX = (int8_t)in.U8();
    *stepY = (int8_t)in.U8();
  }
  // A used value of 65535 marks an unused entry, which ends up with the codeUnder 65535.
  uint32_t used = in.U16();
  if (version < 14160) {
    uint32_t oldCode = in.U16();
    // Before 13573 any other value counts as used.
    if (version < 13573 && used != 65535) used = 1;
    // For the oldest files, trains on the grid carry the converted cell code in codeUnder; a code
    // that converts to 65535 becomes CELL_EMPTY.
    if (version <= 13312 && !(t->flags & (TRAIN_PARKED | TRAIN_LEAVING))) {
      used = 1;
      // The cell code of the oldest files stands with the train; it goes into the grid once all
      // positions of the train are known to lie inside it.
      p->codeUnder = ConvertGridCode((uint16_t)oldCode, version);
      if (p->codeUnder == 65535) p->codeUnder = CELL_EMPTY;
    }
  }
  // A used entry never keeps the unused marker in codeUnder.
  if (used != 65535 && p->codeUnder == 65535) p->codeUnder = 0;
  if (used == 65535) p->codeUnder = 65535;
  uint32_t mark = version >= 13574 ? in.U16() : 0;
  // Before 14390 a mark above 63 keeps its low six bits and gains 0x80: 70 becomes 0x86.
  if (version < 14390 && mark > 63) mark = (mark & 63) | 0x80;
  p->vehicleMark = (uint8_t)mark;
  // The mark must fit a byte; otherwise the read fails with a format error unless an error is
  // already set.
  if (mark > 0xFF) in.r = in.r ? in.r : NETSEC_FORMAT;
  // Files before 14389 have five trailing bytes per entry.
  if (version < 14389) in.Skip(5);
}

// Every used position of a train on the grid lies inside the grid.
int PositionsInGrid(TrainRecord* t) {
  // Parked and leaving trains are not on the grid, so their positions are not checked.
  if (t->flags & (TRAIN_PARKED | TRAIN_LEAVING)) return 1;
  TrainPosition* p = TrainPositions(t);
  // The loop runs through index positionCount, so the tail entry is checked too.
  for (int i = 0; i <= t->positionCount; i++)
    if (p[i].codeUnder != 65535 && !InGrid((int32_t)p[i].x, (int32_t)p[i].y, p[i].level)) return 0;
  return 1;
}

// The end of an old reservation: the file keeps it in the grid only, as the reserved cell with the
// end mark on the straight line ahead of the head (the only form old reservations took, all on
// level 0 before the repair); without that mark the last reserved cell of the line, or the head.
void FindOldReservationEnd(TrainRecord* t, int* endX, int* endY) {
  // Walks from the head along dx, dy on level 0 for at most 10000 cells. It stops at the grid
  // edge, at a code of 0x8000 or above, or at a cell without the mark bit, and it stops after
  // recording a cell with the end mark. With no direction the caller's values stay.
  const TrainPosition* head = TrainPositions(t);
  int64_t x = head->x, y = head->y;
  for (int n = 0; n < 10000 && (t->dx || t->dy); n++) {
    x += t->dx, y += t->dy;
    if (x < 0 || y < 0 || x > GRID_MAX_XY || y > GRID_MAX_XY) break;
    CellCode code = GetCell((int)x, (int)y, 0);
    if (code >= 0x8000 || !(code & CELL_MARK_BIT)) break;
    *endX = (int)x, *endY = (int)y;
    if (code & CELL_END_MARK) break;
  }
}

// Releases the marks of an old reservation from the head towards its end.
void ReleaseOldReservation(TrainRecord* t, int endX, int endY) {
  // Only reserving trains have marks to release.
  if (!(t->flags & TRAIN_RESERVING)) return;
  t->flags &= ~TRAIN_RESERVING;
  RebuildTrainReservation(t, 0);
  // n counts the path entries up to and including the end cell; the end at index 3 gives 4. When
  // the end is not on the path, all reserved cells are released.
  int n = t->reservedCells;
  if (t->reservedPath)
    for (int i = 0; i < t->reservedCells; i++) {
      const ReservedCell& c = t->reservedPath[t->reservedFirst + i];
      if (c.x == endX && c.y == endY) {
        n = i + 1;
        break;
      }
    }
  ReleaseReservation(t, n);
  // Count and flag are reset after the release, so the train comes out with no reservation.
  t->reservedCells = 0;
  t->flags &= ~TRAIN_RESERVING;
}

// Reads one vehicle entry by version.
void ReadVehicle(In& in, int version, TrainVehicleEntry* v) {
  // Ids are 32 bits from 14341 and 16 bits before.
  if (version >= 14341) {
    v->id = in.U32();
  } else {
    uint32_t id = in.U16();
    // Old ids of 64000 and up are remapped with the top bit set: 64000 becomes 0x80000000, 64001
    // becomes 0x80000001.
    if (id >= 64000) id = (((id >> 4) - 4000) * 16) | (id & 7) | 0x80000000u;
    v->id = id;
  }
  v->spare = (uint16_t)in.U16();
  if (version >= 14160) {
    // Bit 0x80 is cleared on load; ConvertOldTrainRecords sets it again for vehicles whose graphic
    // is missing.
    v->flags = in.U32() & ~0x80u;
    v->length = in.U32();
  } else {
    v->flags = in.U16() & ~0x80u;
    // Before 14160 the length is scaled by 8 from 13576 and is 0 earlier.
    v->length = version >= 13576 ? in.U16() * 8 : 0;
  }
}

// Appends the train to the list of all trains in file order and queues it by its flags.
void AppendTrain(TrainRecord* t, TrainRecord** last) {
  // Appending at the tail through the last cursor keeps file order without walking the list.
  t->next = nullptr;
  if (*last)
    (*last)->next = t;
  else
    Trains.first = t;
  *last = t;
  Trains.count++;
  // Speed and accumulator are saved around EnqueueTrainByState and AssignTrainCellCode and then
  // restored.
  int32_t speed = t->speed, accumulator = t->accumulator;
  EnqueueTrainByState(t);
  AssignTrainCellCode(t);
  t->speed = speed;  // the queue entry stopped it; the stored motion goes on
  t->accumulator = accumulator;
}
}  // namespace

// ---- attributes and repairs of older files -----------------------------------------------------
static void OldTypeAndCategory(uint32_t bits, uint32_t* type, uint32_t* category) {
  // Only six bits count; 0 gives type 0 and category 0. The checks run in order, so 0x0C gives
  // type 6 and category 1 although bit 0x4 is also set.
  bits &= 0x3F;
  *type = 0;
  *category = 0;
  if (bits == 0) return;
  *category = 1;
  if ((bits & 3) == 3)
    *type = 3;
  else if (bits & 0x2)
    *type = 5;
  else if (bits & 0x8)
    *type = 6;
  else if (bits & 0x10)
    *type = 8;
  else if (bits & 0x4)
    *type = 1, *category = 2;
  else if (bits & 0x20)
    *type = 1, *category = 3;
  else
    *type = 1;
}

// a gives the current type and category, b the home ones; bits 0x200 and 0x400 of a become bits
// 0x4 and 0x8 of tpAttribute5.
void ConvertOldTrainAttributes(TrainRecord* t, uint32_t a, uint32_t b) {
  OldTypeAndCategory(a, &t->type, &t->category);
  OldTypeAndCategory(b, &t->homeType, &t->homeCategory);
  t->tpAttribute5 = 0;
  if (a & 0x200) t->tpAttribute5 |= 0x4;
  if (a & 0x400) t->tpAttribute5 |= 0x8;
  // Bit 0x40 of a on a TRAIN_LEAVING1 train sets TRAIN_PENDING_FLAGGED and the high bit of each
  // used schedule B slot; bit 0x80 does the same for pending trains and schedule A. Needs the
  // schedules already taken.
  if ((a & 0x40) && (t->flags & TRAIN_LEAVING1)) {
    t->flags |= TRAIN_PENDING_FLAGGED;
    for (int i = 0; i < 6; i++)
      if (t->scheduleBTime[i]) t->scheduleBSlot[i] |= 0x8000;
  }
  if ((a & 0x80) && (t->flags & TRAIN_PENDING)) {
    t->flags |= TRAIN_PENDING_FLAGGED;
    for (int i = 0; i < 6; i++)
      if (t->scheduleATime[i]) t->scheduleASlot[i] |= 0x8000;
  }
}

// The level change of a ramp cell met walking along a train: -1 class B, 1 class C, else 0.
static int RampStep(int x, int y, int level) {
  // Codes of 0x8000 and above give 0; the mark bit is stripped before the classes are asked, and
  // class B is asked first.
  CellCode code = GetCell(x, y, level);
  if (code >= 0x8000) return 0;
  code &= ~CELL_MARK_BIT;
  if (GetSymbolClassB(code)) return -1;
  return IsSymbolClassC(code) ? 1 : 0;
}

int RepairOldTrain(TrainRecord* t, int oldReservation, int endX, int endY) {
  // Parked and leaving trains are not on the grid: result 1, nothing repaired.
  if (t->flags & (TRAIN_PARKED | TRAIN_LEAVING)) return 1;
  TrainPosition* p = TrainPositions(t);
  int level = 0;
  // The head's level is found by walking from the reservation end towards the head, moving x and y
  // one step each toward it and adding each ramp met, the head's cell excluded. A level outside
  // the grid gives 3.
  if (oldReservation && (t->flags & TRAIN_RESERVING)) {
    // From the reservation end back to the head over the ramp cells between them: the walk
    // follows the straight line of cells, the only form the old reservations took.
    int64_t x = endX, y = endY;
    for (int n = 0; n < 10000 && !(x == p[0].x && y == p[0].y); n++) {
      level += RampStep((int)x, (int)y, level);
      if (level < GRID_LEVEL_BOTTOM || level > GRID_LEVEL_TOP) return 3;
      x += x < p[0].x ? 1 : x > p[0].x ? -1 : 0;
      y += y < p[0].y ? 1 : y > p[0].y ? -1 : 0;
    }
  }
  int repaired = 0;
  // Cells the train covers at 32 units per cell, rounded up: length 80 with offset 8 gives 3. If
  // that is no more than positionCount, the tail entry is skipped.
  int64_t covered = ((int64_t)t->length + t->subCellOffset + 31) / 32;
  for (int i = 0; i <= t->positionCount; i++) {
    if (i == t->positionCount && covered <= t->positionCount) break;  // the tail is left behind
    TrainPosition& e = p[i];
    // Each entry takes the running level; below level 0 an unused entry becomes used with the code
    // 0.
    e.level = level;
    if (level < 0 && e.codeUnder == 65535) e.codeUnder = 0;
    if (e.codeUnder == 65535) continue;
    CellCode code = GetCell((int)e.x, (int)e.y, level);
    // A code above 0x3FFF at any entry makes the result 2.
    if (code > 0x3FFF) repaired = 1;
    int step = RampStep((int)e.x, (int)e.y, level);
    // A class C ramp under the head sets dz to -1.
    if (step > 0 && i == 0) t->dz = -1;
    level += step;
    if (level < GRID_LEVEL_BOTTOM || level > GRID_LEVEL_TOP) return 3;
  }
  // Results: 0 nothing found, 2 repaired, 3 level out of range, 1 parked or leaving.
  return repaired ? 2 : 0;
}

// ---- the reader ---------------------------------------------------------------------------------
int LoadTrainsSection(int version) {
  // Starts from an empty train list; after a failure the trains already appended stay in it.
  ResetTrains();
  In in;
  uint32_t count;
  // The tag is 32 bits from 14389 and 16 bits before; a wrong tag ends the read with a format
  // error.
  if (version >= 14389) {
    uint32_t tag = in.U32();
    if (in.r) return in.r;
    if (tag != NetTag4('Z', 'U', 'G', 'D')) return NETSEC_FORMAT;
  } else {
    uint32_t tag = in.U16();
    if (in.r) return in.r;
    if (tag != 21850) return NETSEC_FORMAT;
  }
  // The count is 32 bits from 14343 and 16 bits before.
  count = in.W(version, 14343);
  if (in.r) return in.r;
  int repaired = 0;
  TrainRecord* last = nullptr;
  for (uint32_t n = 0; n < count; n++) {
    TrainHead h;
    int r = ReadTrainHead(in, version, n, &h);
    if (r) return r;
    // The list is freed here because TakeHead has not taken it yet.
    TrainRecord* t = AllocTrainRecord((int)h.positionCount, (int)h.vehicleCount);
    if (!t) {
      if (h.list) MemFree(h.list);
      return NETSEC_MEMORY;
    }
    TakeHead(t, h);
    TrainPosition* p = TrainPositions(t);
    int32_t stepX = 0, stepY = 0;
    // Entries 0..positionCount-1 are read; index positionCount is the tail entry.
    for (int i = 0; i < t->positionCount; i++) {
      int32_t sx, sy;
      ReadPosition(in, version, t, &p[i], &sx, &sy);
      // Old files take the direction from the first entry's step.
      if (i == 0) stepX = sx, stepY = sy;
      if (i == t->positionCount - 1 && version < 14396) {
        // Older files derive the tail entry from the last entry and its step.
        TrainPosition& tail = p[t->positionCount];
        // Old tail is the last entry minus its step: last (10,5), step (1,0) gives (9,5), marked
        // unused.
        tail.x = p[i].x - (uint32_t)sx;
        tail.y = p[i].y - (uint32_t)sy;
        tail.level = p[i].level;
        tail.codeUnder = 65535;
      }
    }
    if (version >= 14396) {
      TrainPosition& tail = p[t->positionCount];
      int x = 0, y = 0, level = 0;
      // Newer files store the tail and a code; only the unused marker is kept, anything else
      // becomes 0.
      if (!in.r) in.r = ReadBlockPosition(&x, &y, &level, version);
      tail.x = (uint32_t)x;
      tail.y = (uint32_t)y;
      tail.level = level;
      tail.codeUnder = in.U16() == 65535 ? 65535 : 0;
    } else {
      t->dx = stepX;
      t->dy = stepY;
      t->dz = 0;
    }
    for (int i = 0; i < t->vehicleCount; i++) ReadVehicle(in, version, &TrainVehicles(t)[i]);
    // dx and dy are checked again because older files take them from the position step, which
    // ReadTrainHead never saw.
    if (in.r || !IsStep(t->dx) || !IsStep(t->dy)) {
      r = in.r ? in.r : NETSEC_FORMAT;
      FreeTrainRecord(t);
      return r;
    }
    // Checked before any SetCell, so no out-of-grid cell is written.
    if (!PositionsInGrid(t)) {
      FreeTrainRecord(t);
      return NETSEC_FORMAT;
    }
    // Only now does anything of the train reach the grid: the cell codes of the oldest files
    // (whose cells all lie on level 0 until the repair below finds their levels).
    if (version <= 13312 && !(t->flags & (TRAIN_PARKED | TRAIN_LEAVING)))
      for (int i = 0; i < t->positionCount; i++)
        if (p[i].codeUnder != 65535 && IsStorableGridCode(p[i].codeUnder))
          SetCell((int)p[i].x, (int)p[i].y, p[i].level, p[i].codeUnder);
    // The reservation end defaults to the head.
    int endX = (int)p[0].x, endY = (int)p[0].y;
    if (h.oldReservation) FindOldReservationEnd(t, &endX, &endY);
    // Only files before 14396 are repaired; each train with result 2 counts once.
    if (version < 14396) {
      int k = RepairOldTrain(t, (int)h.oldReservation, endX, endY);
      if (k == 3 || !PositionsInGrid(t)) {
        FreeTrainRecord(t);
        return NETSEC_FORMAT;
      }
      if (k == 2) repaired++;
    }
    // Appended only after all checks, so a rejected record is freed instead of being left in the
    // list.
    AppendTrain(t, &last);
    // Released after the append, once the train is in the list and queued.
    if (h.oldReservation) ReleaseOldReservation(t, endX, endY);
  }
  // Errors come back positive; success gives 0 or the negated number of repaired trains.
  return -repaired;
}

// ---- steps after loading -------------------------------------------------------------------------
void RecalcTrainTimeSteps() {
  // timeStep is timeBase divided by speed: a base of 1000000 and a speed of 50000 give 20; a speed
  // of 0 or below gives 1.
  uint32_t base = DocState.timeBase;
  for (TrainRecord* t = Trains.first; t; t = t->next)
    t->timeStep = t->speed > 0 ? base / (uint32_t)t->speed : 1;
}

// Mode 1 also takes the grid codes under the train and writes the train's code; other modes only
// refresh the cell pointers.
void RefreshTrainCellCodes(int mode) {
  for (TrainRecord* t = Trains.first; t; t = t->next) {
    TrainPosition* p = TrainPositions(t);
    // Parked and leaving trains are off the grid: their head has no cell, and a used head's code
    // is 0.
    if (t->flags & (TRAIN_PARKED | TRAIN_LEAVING)) {
      p[0].cell = nullptr;
      if (p[0].codeUnder != 65535) p[0].codeUnder = 0;
      continue;
    }
    for (int i = 0; i <= t->positionCount; i++) {
      TrainPosition& e = p[i];
      // Every entry, the tail included, gets its cell address when it lies in the grid, else null.
      e.cell = InGrid((int32_t)e.x, (int32_t)e.y, e.level)
                   ? GetCellAddress((int)e.x, (int)e.y, e.level)
                   : nullptr;
      if (mode != 1 || e.codeUnder == 65535) continue;
      // An entry outside the grid becomes unused.
      if (!e.cell) {
        e.codeUnder = 65535;
        continue;
      }
      CellCode code = *e.cell;
      // A cell already holding a train code keeps it and the code under it comes from
      // GetTrainCellCode; otherwise the grid code is saved and replaced by this train's code.
      if (IsTrainCellCode(code)) {
        e.codeUnder = GetTrainCellCode((int)e.x, (int)e.y, e.level, code);
      } else {
        e.codeUnder = code;
        *e.cell = t->cellCode;
      }
    }
  }
}

// The two old vehicle codes that files below 13573 still name.
static const uint32_t OldVehicleCodes[][2] = {{38657, 39585}, {38658, 39040}};

// The sets a conversion could not load, so that their other vehicles do not try again.
struct MissingSets {
  // Up to 64 set ids; later ones are not kept, so their sets may be tried again.
  uint32_t id[64];
  int count;
  int Has(uint32_t set) const {
    for (int i = 0; i < count; i++)
      if (id[i] == set) return 1;
    return 0;
  }
  void Add(uint32_t set) {
    if (count < 64) id[count++] = set;
  }
};

// Returns 1 when any set load returned 4, else 2 when a record changed, else 0.
int ConvertOldTrainRecords(int version) {
  int changed = 0, failed = 0;
  MissingSets missing = {};
  for (TrainRecord* t = Trains.first; t; t = t->next) {
    TrainVehicleEntry* v = TrainVehicles(t);
    for (int i = 0; i < t->vehicleCount; i++) {
      // Before 13573 an id equal to the first of a pair becomes the second; only the first match
      // applies.
      if (version < 13573)
        for (const auto& pair : OldVehicleCodes)
          if (v[i].id == pair[0]) {
            v[i].id = pair[1];
            changed = 1;
            break;
          }
      // From 13576, ids without bit 0x40000000 and without a graphic are loaded once per set; a
      // set that still lacks the graphic is remembered.
      if (version >= 13576 && !(v[i].id & 0x40000000u) && !FindVehicleGraphic(v[i].id)) {
        uint32_t set = VehicleSetId(v[i].id);
        if (!missing.Has(set)) {
          if (LoadVehicleGraphicSet(v[i].id, 0) == 4) failed = 1;
          if (!FindVehicleGraphic(v[i].id)) missing.Add(set);
        }
        if (!FindVehicleGraphic(v[i].id) && !(v[i].flags & 0x80)) {
          v[i].flags |= 0x80;  // drawn as the placeholder
          changed = 1;
        }
      }
      // A parameter of 65535 changes nothing; otherwise bits 0x38 are copied, and parameter bit 0
      // sets flag bit 0 and clears 0x8000.
      uint32_t param = GetVehicleGraphicParam(v[i].id);
      if (param != 65535) {
        uint32_t f = (v[i].flags & ~0x38u) | (param & 0x38);
        if (param & 1) f = (f & ~0x8000u) | 1;
        if (f != v[i].flags) {
          v[i].flags = f;
          changed = 1;
        }
      }
      // Before 14160 a nonzero graphic width replaces the stored length.
      if (version < 14160) {
        uint32_t width = GetVehicleGraphicWidth(v[i].id);
        if (width && width != v[i].length) {
          v[i].length = width;
          changed = 1;
        }
      }
    }
    // Runs after all vehicles of the train are converted, so the total length uses their new
    // lengths.
    if (version < 14160) t->length = TrainLength(t);
    if (version < 13574) MarkVehicleStarts(t);
  }
  if (failed) return 1;
  return changed ? 2 : 0;
}

// Only reserving trains on the grid are rebuilt; the count is reset first, and a train left with
// no reserved cells loses the flag, as does one whose wanted count is 0.
void RebuildTrainReservations() {
  for (TrainRecord* t = Trains.first; t; t = t->next) {
    if (!(t->flags & TRAIN_RESERVING) || (t->flags & (TRAIN_PARKED | TRAIN_LEAVING))) continue;
    int wanted = t->reservedCells;
    t->reservedCells = 0;
    if (wanted > 0) RebuildTrainReservation(t, wanted);
    if (t->reservedCells == 0) t->flags &= ~TRAIN_RESERVING;
  }
}

// ---- the rows of the container -------------------------------------------------------------------
static int RecalcStep(const char16_t*, int) {
  // The post-load rows ignore the text argument.
  RecalcTrainTimeSteps();
  return 0;
}
static int ConvertStep(const char16_t*, int version) { return ConvertOldTrainRecords(version); }
static int RefreshStep(const char16_t*, int version) {
  // Cell codes are refreshed before reservations are rebuilt; only files from 14162 store the
  // reserved counts.
  RefreshTrainCellCodes(1);
  if (version >= 14162) RebuildTrainReservations();
  return 0;
}
static int RestoreStep(const char16_t*, int) {
  RestoreTrainReservations();
  return 0;
}

// Hooks the reader, the writer and the post-load steps into their tables by name; viewer builds
// get no writer.
void RegisterTrainsSection() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "ZUGD") == 0) {
      row.read = LoadTrainsSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = SaveTrainsSection;
#endif
    }
  for (NetPostLoadStep& step : NetPostLoadSteps) {
    if (std::strcmp(step.what, "RecalcTrainTimeSteps") == 0) step.run = RecalcStep;
    if (std::strcmp(step.what, "ConvertOldTrainRecords") == 0) step.run = ConvertStep;
    if (std::strcmp(step.what, "RefreshTrainCellCodes") == 0) step.run = RefreshStep;
    if (std::strcmp(step.what, "RestoreTrainReservations") == 0) step.run = RestoreStep;
  }
  NetClearOrder[NET_CLEAR_TRAINS] = ResetTrains;
}
