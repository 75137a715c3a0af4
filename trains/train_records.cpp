// Train records, the list of all trains, the state queues and the cell-code buckets.
#include "trains/train_records.h"
#include "core/misc.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// Holds every list head, queue head, counter and bucket. ResetTrains zeroes it whole, so the
// all-zero value is the empty state.
TrainLists Trains;
int TrainDrawSuppressed = 0;

// Returns 1 when a sorts before b, 0 when they are equal and 2 when a sorts after. It never
// returns 11, so FindTrainSlot can fall back to it when the hook reports an unknown order.
static int CompareLineIds(uint32_t a, uint32_t b) { return a < b ? 1 : a == b ? 0 : 2; }
int (*CompareLineOrderHook)(uint32_t a, uint32_t b) = CompareLineIds;

void* (*TrainRecordAlloc)(size_t size) = MemAlloc;

TrainRecord* AllocTrainRecord(int positionCount, int vehicleCount) {
  // The upper bounds keep (positionCount + 1) * sizeof(TrainPosition) small enough for the size
  // sum. Negative counts are refused as well.
  if (positionCount < 0 || vehicleCount < 0 || positionCount > 100000 || vehicleCount > 100000)
    return nullptr;
  // For example, 3 positions and 2 vehicles give the header, then 4 position entries (the extra
  // one is the tail leaving), then 2 vehicle entries, all in one block.
  size_t size = sizeof(TrainRecord) + (size_t)(positionCount + 1) * sizeof(TrainPosition) +
                (size_t)vehicleCount * sizeof(TrainVehicleEntry);
  TrainRecord* t = (TrainRecord*)TrainRecordAlloc(size);
  if (!t) return nullptr;
  FillMem(t, 0, size);
  t->positionCount = positionCount;
  t->vehicleCount = vehicleCount;
  TrainPosition* p = TrainPositions(t);
  // Zeroing alone would leave codeUnder at 0, so every entry, the tail slot too, is marked unused
  // here.
  for (int i = 0; i <= positionCount; i++) p[i].codeUnder = 65535;
  return t;
}

void FreeTrainRecord(TrainRecord* t) {
  if (!t) return;
  ForgetSelectedTrain(t);  // no freed train stays selected
  // The list and the reserved path are owned by the record and freed with it.
  if (t->list) MemFree(t->list);
  if (t->reservedPath) MemFree(t->reservedPath);
  MemFree(t);
}

// ---- list of all trains ------------------------------------------------------------------------
TrainRecord* FindTrainSlot(uint32_t line, uint32_t subNumber, int* found) {
  *found = 0;
  TrainRecord* prev = nullptr;
  // The walk relies on the list being sorted by line order, then by sub-number. Example with line
  // L holding subs 1 and 3 and a search for sub 2: sub 1 becomes prev, sub 3 is larger so the walk
  // stops, and the result is sub 1 with *found 0.
  for (TrainRecord* t = Trains.first; t; t = t->next) {
    int c = CompareLineOrderHook(t->line, line);
    if (c == 11) c = CompareLineIds(t->line, line);
    if (c == 1) {
      prev = t;
      continue;
    }
    if (c == 2) break;
    // Sub-number 0 matches the first train of the line, which is how FirstOfLine finds a line's
    // start.
    if (subNumber == 0 || t->subNumber == subNumber) {
      *found = 1;
      break;
    }
    if (t->subNumber > subNumber) break;
    prev = t;
  }
  return prev;
}

// Walking by pointer-to-pointer removes the head without a special case. A train not in the list
// leaves it unchanged.
static void Unlink(TrainRecord** head, TrainRecord* t) {
  for (TrainRecord** p = head; *p; p = &(*p)->nextInQueue)
    if (*p == t) {
      *p = t->nextInQueue;
      t->nextInQueue = nullptr;
      return;
    }
}

static void PushFront(TrainRecord** head, TrainRecord* t) {
  t->nextInQueue = *head;
  *head = t;
}

// The walk reaches the tail in list length. nextInQueue is cleared so the new tail ends the list.
static void AppendTo(TrainRecord** head, TrainRecord* t) {
  TrainRecord** p = head;
  while (*p) p = &(*p)->nextInQueue;
  t->nextInQueue = nullptr;
  *p = t;
}

// Motion state is reset on each entry to the running queue, whether by append or by
// EnqueueTrainByState.
static void EnterRunning(TrainRecord* t) {
  t->speed = 0;
  t->timeStep = 0;
  t->accumulator = 0;
  t->reservationRetries = 0;
}

void AppendRunningTrain(TrainRecord* t) {
  EnterRunning(t);
  AppendTo(&Trains.running, t);
}

void InsertWaitingTrain(TrainRecord* t, int32_t wait) {
  TrainRecord** p = &Trains.waiting;
  int32_t rest = wait;
  // Each wait is relative to the train ahead. Example with waits 5 and 3 (absolute 5 and 8) and a
  // new wait of 6: the walk passes the first train (rest 1), the new train stores 1 and the second
  // train drops to 2, giving absolute 5, 6 and 8. With `<=`, equal waits queue behind existing
  // ones.
  while (*p && (*p)->wait <= rest) {
    rest -= (*p)->wait;
    p = &(*p)->nextInQueue;
  }
  t->wait = rest;
  t->nextInQueue = *p;
  if (*p) (*p)->wait -= rest;
  *p = t;
}

void RemoveWaitingTrain(TrainRecord* t) {
  int32_t sum = 0;
  for (TrainRecord** p = &Trains.waiting; *p; p = &(*p)->nextInQueue) {
    // The sum includes t's own wait, so after removal t->wait holds its absolute wait.
    sum += (*p)->wait;
    if (*p != t) continue;
    *p = t->nextInQueue;
    // The successor takes over t's share so its own absolute wait stays the same.
    if (t->nextInQueue) t->nextInQueue->wait += t->wait;
    t->nextInQueue = nullptr;
    t->wait = sum;
    return;
  }
}

void EnqueueTrainByState(TrainRecord* t) {
  uint32_t f = t->flags;
  // The order of the flag tests picks the queue: parked wins over held, held over running, and
  // leaving or blocked over waiting. Manual and joining trains are in no queue.
  if (f & (TRAIN_MANUAL | TRAIN_JOINING)) return;
  if (f & TRAIN_PARKED) {
    PushFront(&Trains.parked, t);
  } else if (f & TRAIN_HELD) {
    PushFront(&Trains.held, t);
  } else if (!(f & (TRAIN_WAITING | TRAIN_LEAVING | TRAIN_BLOCKED))) {
    EnterRunning(t);
    PushFront(&Trains.running, t);
  } else if (f & (TRAIN_LEAVING | TRAIN_BLOCKED)) {
    // The counter turns first: the entrant takes the next queue, as the code counter hands out
    // the next code.
    int q = Trains.rrCounter;
    // With 10 queues, a counter of 3 gives 4, while 9 or any out-of-range value wraps to 0.
    q = q < 0 || q >= TRAIN_QUEUES_RR - 1 ? 0 : q + 1;
    Trains.rrCounter = q;
    t->rrQueue = q;
    t->speed = 0;
    t->timeStep = 0;
    AppendTo(&Trains.roundRobin[q], t);
  } else {
    // t->wait is read here as an absolute wait and converted to a relative one.
    InsertWaitingTrain(t, t->wait);
  }
}

void DequeueTrainByState(TrainRecord* t) {
  uint32_t f = t->flags;
  // The flags must still be those the train was enqueued with, since they choose the list to
  // unlink from.
  if (f & (TRAIN_MANUAL | TRAIN_JOINING)) return;
  if (f & TRAIN_PARKED) {
    Unlink(&Trains.parked, t);
  } else if (f & TRAIN_HELD) {
    Unlink(&Trains.held, t);
  } else if (!(f & (TRAIN_WAITING | TRAIN_LEAVING | TRAIN_BLOCKED))) {
    Unlink(&Trains.running, t);
    t->speed = 0;
    t->timeStep = 0;
    t->accumulator = 0;
  } else if (f & (TRAIN_LEAVING | TRAIN_BLOCKED)) {
    // The index is checked because a bad rrQueue would address past the array.
    if (t->rrQueue >= 0 && t->rrQueue < TRAIN_QUEUES_RR) Unlink(&Trains.roundRobin[t->rrQueue], t);
    t->blockedCount = 0;
    // Once these flags are cleared, they no longer select the round-robin branch.
    t->flags &= ~(TRAIN_LEAVING | TRAIN_BLOCKED);
  } else {
    RemoveWaitingTrain(t);
  }
}

void AssignTrainCellCode(TrainRecord* t) {
  if (t->flags & (TRAIN_PARKED | TRAIN_LEAVING)) return;
  // The counter advances before use, so after a reset (counter 0) the first train gets bucket 1.
  // Counter 255 wraps to 0. Past 256 trains, buckets hold several trains.
  int k = Trains.codeCounter >= TRAIN_BUCKETS - 1 || Trains.codeCounter < 0
              ? 0
              : Trains.codeCounter + 1;
  Trains.codeCounter = k;
  // Codes run from 0xBF00 to 0xBFFF; the bucket index is the code minus 0xBF00.
  t->cellCode = (uint16_t)(TRAIN_CODE_FIRST + k);
  t->nextInBucket = Trains.bucket[k];
  Trains.bucket[k] = t;
}

void ReleaseTrainCellCode(TrainRecord* t) {
  if (t->cellCode < TRAIN_CODE_FIRST || t->cellCode > TRAIN_CODE_FIRST + 0xFF) return;
  for (TrainRecord** p = &Trains.bucket[t->cellCode - TRAIN_CODE_FIRST]; *p;
       p = &(*p)->nextInBucket)
    if (*p == t) {
      *p = t->nextInBucket;
      break;
    }
  // cellCode keeps its value after release.
  t->nextInBucket = nullptr;
}

int InsertTrain(TrainRecord* t) {
  int found;
  TrainRecord* prev = FindTrainSlot(t->line, t->subNumber, &found);
  // With sub-number 0 the match only finds the line's first train, so the new train still goes in,
  // ahead of that line.
  if (found && t->subNumber != 0) return 1;
  if (prev) {
    t->next = prev->next;
    prev->next = t;
  } else {
    t->next = Trains.first;
    Trains.first = t;
  }
  Trains.count++;
  // Queueing comes first; the cell code then depends on the parked and leaving flags.
  EnqueueTrainByState(t);
  AssignTrainCellCode(t);
  return 0;
}

void RemoveTrain(TrainRecord* t) {
  for (TrainRecord** p = &Trains.first; *p; p = &(*p)->next)
    if (*p == t) {
      *p = t->next;
      Trains.count--;
      break;
    }
  t->next = nullptr;
  // Parked trains skip the release. Dequeueing comes last because it reads, and may clear, the
  // flags.
  if (!(t->flags & TRAIN_PARKED)) ReleaseTrainCellCode(t);
  DequeueTrainByState(t);
}

// ---- start-up, reset and counters ------------------------------------------------------------------
void InitTrains() {}

void ResetTrains() {
  ClearTrainSelection();
  TrainRecord* t = Trains.first;
  while (t) {
    // The next pointer is saved before the record is freed.
    TrainRecord* n = t->next;
    FreeTrainRecord(t);
    t = n;
  }
  // Zeroing also resets rrCounter and codeCounter, so queue and bucket numbering restart.
  FillMem(&Trains, 0, sizeof(Trains));
}

void ExitTrains() { ResetTrains(); }
// The trains' hook of a new network, after ResetTrains: nothing is left to clear.
void EmptyTrainHook() {}
int GetTrainCount() { return Trains.count; }
// These write the fields directly; no queue, bucket or count is updated with them.
void SetTrainCount(int count) { Trains.count = count; }
TrainRecord* GetFirstTrain() { return Trains.first; }
void SetFirstTrain(TrainRecord* t) { Trains.first = t; }

// ---- directions --------------------------------------------------------------------------------
uint32_t DirectionCode(int dx, int dy) {
  // Rows are dx + 1 and columns dy + 1. Each move gets one bit, and no move gets 0. Example: dx 1,
  // dy -1 gives codes[2][0] = 128, which DirectionDx reads as 1 and DirectionDy as -1.
  static const uint8_t codes[3][3] = {
      // dy -1, 0, 1 for dx = -1, 0, 1
      {32, 4, 64},
      {1, 0, 2},
      {128, 8, 16},
  };
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
  return codes[dx + 1][dy + 1];
}

int DirectionDx(uint32_t code) {
  if (code & (4 | 32 | 64)) return -1;
  if (code & (8 | 16 | 128)) return 1;
  return 0;
}

int DirectionDy(uint32_t code) {
  if (code & (1 | 32 | 128)) return -1;
  if (code & (2 | 16 | 64)) return 1;
  return 0;
}

// Only single-bit codes have an opposite; 128 and 64 swap because their dx and dy are both
// negated. Anything else gives 0.
uint32_t OppositeDirection(uint32_t code) {
  switch (code) {
    case 1: return 2;
    case 2: return 1;
    case 4: return 8;
    case 8: return 4;
    case 16: return 32;
    case 32: return 16;
    case 64: return 128;
    case 128: return 64;
  }
  return 0;
}

// ---- trains at cells ---------------------------------------------------------------------------
// Each entry lies at most one cell in x and in y from the one before it, so entry i is at most i
// cells from the head: a cell farther from the head than the train has entries is not the train's.
// The bound grows with the train: one holding more than 201 cells (a joined train keeps the cells
// of both) is found at its far cells too.
static int HoldsCell(TrainRecord* t, int x, int y, int level, int* index) {
  // Parked and leaving trains hold no cells.
  if (t->flags & (TRAIN_PARKED | TRAIN_LEAVING)) return 0;
  TrainPosition* p = TrainPositions(t);
  // 64-bit differences avoid overflow when subtracting the unsigned coordinates.
  int64_t hx = (int64_t)p[0].x - x, hy = (int64_t)p[0].y - y;
  // Example: a train of 50 cells with its head at x 1000 reaches 200, so a query at x 1300 is
  // rejected without scanning.
  int64_t reach = t->positionCount > 200 ? t->positionCount : 200;
  if (hx > reach || hx < -reach || hy > reach || hy < -reach) return 0;
  // The loop includes the tail entry at index positionCount and skips entries marked unused.
  for (int i = 0; i <= t->positionCount; i++)
    if (p[i].codeUnder != 65535 && p[i].x == (uint32_t)x && p[i].y == (uint32_t)y &&
        p[i].level == level) {
      if (index) *index = i;
      return 1;
    }
  return 0;
}

TrainRecord* FindTrainAt(int x, int y, int level, int* positionIndex, uint16_t code) {
  // The bucket is a quick first try. A missing or wrong code still finds the train through the
  // full list, only more slowly.
  if (code >= TRAIN_CODE_FIRST && code <= TRAIN_CODE_FIRST + 0xFF)
    for (TrainRecord* t = Trains.bucket[code - TRAIN_CODE_FIRST]; t; t = t->nextInBucket)
      if (HoldsCell(t, x, y, level, positionIndex)) return t;
  for (TrainRecord* t = Trains.first; t; t = t->next)
    if (HoldsCell(t, x, y, level, positionIndex)) return t;
  return nullptr;
}

uint16_t GetTrainCellCode(int x, int y, int level, uint16_t code) {
  int i;
  TrainRecord* t = FindTrainAt(x, y, level, &i, code);
  // Returns 0xC000 when no train holds the cell.
  return t ? TrainPositions(t)[i].codeUnder : (uint16_t)0xC000;
}

int SetTrainCellCode(int x, int y, int level, uint16_t currentCode, uint16_t newCode) {
  int i;
  TrainRecord* t = FindTrainAt(x, y, level, &i, currentCode);
  // Returns 1 when no train holds the cell, 0 after the change.
  if (!t) return 1;
  TrainPositions(t)[i].codeUnder = newCode;
  if (!TrainDrawSuppressed) {
    DrawCell(x, y, level, DRAWCELL_ALL_VIEWS);
    DrawCell(x, y - 1, level, 1);
    DrawCell(x, y - 2, level, 1);
  }
  return 0;
}

// ---- speeds, lengths, schedules and sub-numbers ---------------------------------------------------
void ComputeTargetSpeed(TrainRecord* t) {
  int32_t v = t->maxSpeed;
  int32_t limits[3] = {t->limit1, t->limit2, t->limit3};
  for (int32_t l : limits)
    if (l != 0 && l < v) v = l;
  t->targetSpeed = v;
}

int32_t SpeedStepOf(int32_t value) {
  // Example: 100 gives 72 and 1 gives 0, raised to 1. A value of 0 or below stays as computed, so
  // -1 gives 0.
  int32_t step = (int32_t)((int64_t)value * 18 / 25);
  return value > 0 && step < 1 ? 1 : step;
}

int32_t TrainLength(TrainRecord* t) {
  int32_t sum = 0;
  TrainVehicleEntry* v = TrainVehicles(t);
  // Lengths are in 1/32 cell.
  for (int i = 0; i < t->vehicleCount; i++) sum += (int32_t)v[i].length;
  return sum;
}

void MarkVehicleStarts(TrainRecord* t) {
  TrainPosition* p = TrainPositions(t);
  // Only the covered cells are cleared; the tail entry keeps its mark.
  for (int i = 0; i < t->positionCount; i++) p[i].vehicleMark &= ~7;
  int64_t quarters = (int64_t)t->positionCount * 4, q = 0;
  TrainVehicleEntry* v = TrainVehicles(t);
  for (int i = 0; i < t->vehicleCount && q < quarters; i++) {
    TrainPosition& cell = p[q / 4];
    // At most 7 starts a cell: the high five bits of the mark belong to the cell.
    if ((cell.vehicleMark & 7) < 7) cell.vehicleMark++;
    // Dividing by 8 turns 1/32 cell into quarter cells, and the remainder is lost. Example over 2
    // cells (8 quarters) with vehicles of length 48: the first vehicle marks cell 0 and the second
    // marks cell 1, then the position reaches 12 and the loop stops.
    q += v[i].length / 8;
  }
}

int FindScheduleA(const TrainRecord* t, uint32_t weekdayMask, uint32_t time) {
  for (int i = 0; i < 6; i++)
    if ((t->scheduleATime[i] & 0xFFFFFF) == time && ((t->scheduleATime[i] >> 24) & weekdayMask))
      return i + 1;
  return 0;
}

int FindScheduleB(const TrainRecord* t, uint32_t weekdayMask, uint32_t time) {
  for (int i = 0; i < 6; i++)
    if ((t->scheduleBTime[i] & 0xFFFFFF) == time && ((t->scheduleBTime[i] >> 24) & weekdayMask))
      return i;
  return -1;
}

static TrainRecord* FirstOfLine(uint32_t line) {
  int found;
  TrainRecord* prev = FindTrainSlot(line, 0, &found);
  if (!found) return nullptr;
  return prev ? prev->next : Trains.first;
}

uint32_t LowestFreeSubNumber(uint32_t line) {
  TrainRecord* t = FirstOfLine(line);
  // A line with no trains, or with no sub 1, yields 1. Example: subs 1, 2 and 4 give 3, and a full
  // run from 1 to 999 gives 0.
  if (!t || t->subNumber > 1) return 1;
  uint32_t last = t->subNumber;
  for (t = t->next; t && t->line == line; t = t->next) {
    if (t->subNumber > last + 1) return last + 1;
    last = t->subNumber;
  }
  return last >= 999 ? 0 : last + 1;
}

uint32_t HighestFreeSubNumber(uint32_t line) {
  TrainRecord* t = FirstOfLine(line);
  if (!t) return 999;
  uint32_t afterGap = t->subNumber, last = t->subNumber;
  for (t = t->next; t && t->line == line; t = t->next) {
    // afterGap ends up as the upper end of the last gap. Example: subs 1, 2 and then 5 through 999
    // give 4, while 1 through 999 with no gap gives 0.
    if (t->subNumber > last + 1) afterGap = t->subNumber;
    last = t->subNumber;
  }
  if (last < 999) return 999;
  return afterGap ? afterGap - 1 : 0;
}

int TrainPlacementState(TrainRecord* t) {
  if (t->flags & TRAIN_PARKED) return 1;
  TrainPosition* p = TrainPositions(t);
  // Only covered cells are tested; an unused tail entry does not count.
  for (int i = 0; i < t->positionCount; i++)
    if (p[i].codeUnder == 65535) return 3;
  return 0;
}

uint32_t GetPendingDepotSlot(const TrainRecord* t) {
  // The slot goes in the high 16 bits and the depot in the low 16, so slot 2 and depot 5 give
  // 0x00020005. A train without a pending depot gives 0.
  return (t->flags & TRAIN_PENDING) ? (uint32_t)t->pendingSlot << 16 | t->pendingDepot : 0;
}
