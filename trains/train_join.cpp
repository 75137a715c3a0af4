// Joining two trains on contact.
#include "trains/train_join.h"
#include "core/misc.h"
#include "trains/train_draw.h"
#include "trains/train_ops.h"
#include "trains/train_reserve.h"
#include "trains/train_services.h"

namespace {
constexpr int MAX_TRAIN_VEHICLES = 200;
constexpr int MAX_TRAIN_CELLS = 200;
constexpr uint32_t VEHICLE_BACKWARDS = 0x8000, VEHICLE_NO_FRONT = 0x2, VEHICLE_NO_REAR = 0x4;
// The state a new record does not take over from the copied header: its queues, reservation,
// selection and the joining itself are its own.
constexpr uint32_t STATE_FLAGS = TRAIN_WAITING | TRAIN_HELD | TRAIN_RESERVING | TRAIN_TURNED |
                                 TRAIN_HEAD_MARK | TRAIN_SELECTED | TRAIN_JOINING | TRAIN_LEAVING |
                                 TRAIN_BLOCKED;

// A vehicle may not be coupled at its front (flag 0x2 facing forward, 0x4 facing backwards).
int FrontBlocked(uint32_t flags) {
  return (flags & VEHICLE_BACKWARDS) ? (flags & VEHICLE_NO_REAR) != 0
                                     : (flags & VEHICLE_NO_FRONT) != 0;
}

void CopyPositions(TrainPosition* to, const TrainPosition* from, int n) {
  for (int i = 0; i < n; i++) to[i] = from[i];
}
void CopyVehicles(TrainVehicleEntry* to, const TrainVehicleEntry* from, int n) {
  for (int i = 0; i < n; i++) to[i] = from[i];
}
}  // namespace

int JoinRefusalEvent(int result) {
  switch (result) {
    case JOIN_NOT_TURNED: return EVENT_JOIN_NOT_TURNED;
    case JOIN_NO_MEMORY: return EVENT_JOIN_NO_MEMORY;
    case JOIN_TOO_LONG: return EVENT_JOIN_TOO_LONG;
    case JOIN_MOVING_LIMIT:
    case JOIN_STANDING_LIMIT:
    case JOIN_WAY_KINDS: return EVENT_JOIN_NOT_COUPLED;
  }
  return EVENT_JOIN_REFUSED;
}

int JoinTrains(TrainRecord* a, TrainRecord* b, int mode) {
  if ((a->flags | b->flags) & TRAIN_PARKED) return JOIN_PARKED;
  if (!(a->flags & TRAIN_JOINING)) return JOIN_NOT_WAITING;
  if (a->wayKinds != b->wayKinds) return JOIN_WAY_KINDS;
  if (TrainPlacementState(a) != 0) return JOIN_STANDING_OFF;
  if (TrainPlacementState(b) != 0) return JOIN_MOVING_OFF;
  if (FrontBlocked(TrainVehicles(b)[0].flags)) return JOIN_MOVING_LIMIT;
  // The standing train's coupling vehicle: its first one met at the front, its last at the rear
  // (there the vehicle's rear end is met: the limits swap).
  uint32_t coupling =
      mode ? TrainVehicles(a)[0].flags : TrainVehicles(a)[a->vehicleCount - 1].flags;
  if (mode ? FrontBlocked(coupling) : FrontBlocked(coupling ^ VEHICLE_BACKWARDS))
    return JOIN_STANDING_LIMIT;
  int vehicles = a->vehicleCount + b->vehicleCount;
  if (vehicles > MAX_TRAIN_VEHICLES || ((int64_t)a->length + b->length + 31) / 32 > MAX_TRAIN_CELLS)
    return JOIN_TOO_LONG;
  int na = a->positionCount, nb = b->positionCount;
  TrainRecord* t = AllocTrainRecord(na + nb, vehicles);
  if (!t) return JOIN_NO_MEMORY;
  if (mode && ReverseTrain(b, 1, 0) != 0) {
    FreeTrainRecord(t);
    return JOIN_NOT_TURNED;
  }
  // No reserved path outlives its train; the new record starts without one.
  ReleaseTrainReservation(a);
  ReleaseTrainReservation(b);
  TrainRecord* lower = a->subNumber < b->subNumber ? a : b;
  TrainRecord* first = mode ? b : a;  // the part at the head of the joined train
  TrainRecord* second = mode ? a : b;
  TrainRecord* selected = GetSelectedTrain();
  int selectedMark = selected == a || selected == b ? GetSelectedTrainMark() : 0;

  CopyMem(t, lower, sizeof(TrainRecord));
  t->next = t->nextInQueue = t->nextInBucket = nullptr;
  t->rrQueue = 0;
  t->cellCode = 0;
  t->positionCount = na + nb;
  t->vehicleCount = vehicles;
  t->list = lower->list;  // the lower number's list goes with its header; the other's is freed
  t->listCount = lower->listCount;
  lower->list = nullptr;
  lower->listCount = 0;
  t->reservedPath = nullptr;
  t->reservedFirst = t->reservedCapacity = t->reservedCells = 0;
  t->vehicleIndex = first->vehicleCount;  // the joint
  t->dx = first->dx, t->dy = first->dy, t->dz = first->dz;
  t->subCellOffset = 0;
  t->flags &= ~STATE_FLAGS;
  t->speed = 0;
  t->timeStep = 0;
  t->accumulator = 0;
  t->blockedCount = 0;
  t->wait = 0;
  if (a->wait > 0) {
    t->flags |= TRAIN_WAITING;
    t->wait = a->wait;
  }
  // Cells: the head part's covered cells, then the rear part's with its tail entry; the head
  // part's tail entry (a cell between them or none) gives its cell back.
  TrainPosition* p = TrainPositions(t);
  CopyPositions(p, TrainPositions(first), first->positionCount);
  CopyPositions(p + first->positionCount, TrainPositions(second), second->positionCount + 1);
  GiveTrainCellBack(&TrainPositions(first)[first->positionCount]);
  TrainVehicleEntry* v = TrainVehicles(t);
  CopyVehicles(v, TrainVehicles(first), first->vehicleCount);
  CopyVehicles(v + first->vehicleCount, TrainVehicles(second), second->vehicleCount);
  if (!(v[0].flags & 0x10)) t->flags |= TRAIN_TURNED;

  RemoveTrain(a);
  RemoveTrain(b);
  InsertTrain(t);  // the pair is free: both old trains are out of the list
  for (int i = 0; i <= t->positionCount; i++)
    if (p[i].codeUnder != 65535 && p[i].cell) *p[i].cell = t->cellCode;
  t->length = TrainLength(t);
  MarkVehicleStarts(t);
  ComputeTargetSpeed(t);
  RedrawTrain(t, 0);
  if (selectedMark) SetSelectedTrain(t, selectedMark, -1);
  FreeTrainRecord(a);
  FreeTrainRecord(b);
  return JOIN_DONE;
}
