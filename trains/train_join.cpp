// Joining two trains on contact, and a train running onto one that stands at a stop.
#include "trains/train_join.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "model/cellcodes.h"
#include "trains/track_geometry.h"
#include "trains/train_draw.h"
#include "trains/train_ops.h"
#include "trains/train_reserve.h"
#include "trains/train_running.h"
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

// ---- a train running onto one that stands at a stop ------------------------------------------------
namespace {
uint32_t WalkCounter = 0;

int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The standing train waits or is blocked, and the cell it runs on to from its entry (the next
// one towards its head, or the cell ahead of its head) does not lie against the moving train's
// direction: the moving train runs onto it from behind (or from the side), not head to head.
int StandsAhead(TrainRecord* t, int entry, int dx, int dy) {
  if (!(t->flags & (TRAIN_WAITING | TRAIN_BLOCKED))) return 0;
  if (entry < 0 || entry > t->positionCount) return 0;
  TrainPosition* p = TrainPositions(t);
  int sx = t->dx, sy = t->dy;
  if (entry > 0) {
    sx = Sign((int64_t)p[entry - 1].x - p[entry].x);
    sy = Sign((int64_t)p[entry - 1].y - p[entry].y);
  }
  return sx * dx + sy * dy >= 0;
}

// The moving train starts its wait behind the standing ones for the element at (x, y, level),
// which its head reaches after `moves` whole-cell moves.
int WaitBehind(TrainRecord* b, int32_t wait, int kind, int32_t limit, int x, int y, int level,
               int32_t moves) {
  StartWaiting(b, wait);
  SetSkipMark(b, x, y, level, moves);  // it does not halt again at that element
  TrainPosition* h = TrainPositions(b);
  TrainLogSink((int)h->x, (int)h->y, h->level, x, y, level, b->dx, b->dy, kind, -1, b->line,
               b->secondLine, b->subNumber, b->flags);
  if (limit >= 0) {
    b->limit1 = limit;
    ComputeTargetSpeed(b);
  }
  return 1;
}
}  // namespace

int PushIntoTrain(TrainRecord* b, TrainRecord* a, int entry) {
  if (b->flags & TRAIN_SKIP_STOP) return 0;
  int dx = b->dx, dy = b->dy;
  if (!StandsAhead(a, entry, dx, dy)) return 0;
  // Every train is walked at most once: a loop full of standing trains ends the walk.
  uint32_t walk = ++WalkCounter;
  b->walkMark = walk;
  TpTrainData asked;
  FillTpData(b, &asked);
  int32_t passed = 0;  // cells of the standing trains before this one
  for (TrainRecord* t = a; t;) {
    t->walkMark = walk;
    TrainPosition* p = TrainPositions(t);
    // From the cell the moving train runs onto up to the standing train's head.
    for (int i = entry; i >= 0; i--) {
      if (i < entry) {
        dx = Sign((int64_t)p[i].x - p[i + 1].x);
        dy = Sign((int64_t)p[i].y - p[i + 1].y);
      }
      if (p[i].codeUnder == 65535) continue;
      int cls = ELEM_PLAIN;
      NextCellClass(dx, dy, p[i].codeUnder, &cls, b->wayKinds);
      int x = (int)p[i].x, y = (int)p[i].y, level = p[i].level;
      uint32_t direction = DirectionCode(dx, dy);
      int32_t moves = passed + entry - i + 1;  // the moving train's head is next to the entry
      if (cls == ELEM_STOP) {
        int32_t limit = -1;
        int wait = MatchHstForTrain(x, y, level, direction, b->type, (int)b->category,
                                    b->secondLine, b->subNumber, b->flags, &limit);
        if (wait != 0) return WaitBehind(b, wait, TRAINLOG_STOP, limit, x, y, level, moves);
      } else if (cls == ELEM_TP) {
        // A TP that lets the trains it does not hold wait there: flag 0x40 anywhere, 0x20 too
        // where the standing train's head stands on it.
        TpTrainData d = asked;
        int r = MatchTpForTrain(x, y, level, direction, 1, &d);
        if (r == 4 || (i == 0 && r == 3))
          return WaitBehind(b, RandomWait(b), TRAINLOG_TP_WAIT, d.value, x, y, level, moves);
      }
    }
    // On along the train the standing one waits behind.
    passed += entry + 1;
    int64_t nx = (int64_t)p[0].x + t->dx, ny = (int64_t)p[0].y + t->dy;
    int nlevel = p[0].level - (t->dz == -1 ? 1 : 0);
    if (!GridPositionValid((int)nx, (int)ny, nlevel)) break;
    CellCode* cell = GetCellAddress((int)nx, (int)ny, nlevel);
    if (!cell || !IsTrainCellCode(*cell)) break;
    TrainRecord* next = FindTrainAt((int)nx, (int)ny, nlevel, &entry, *cell);
    dx = t->dx, dy = t->dy;
    if (!next || next->walkMark == walk || !StandsAhead(next, entry, dx, dy)) break;
    t = next;
  }
  return 0;
}
