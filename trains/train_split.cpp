// Splitting, turning and parking trains for route points and for a split by hand.
#include "app/editwnd.h"
#include "app/titles.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "signalling/signals.h"
#include "trains/train_draw.h"
#include "trains/train_move.h"
#include "trains/train_ops.h"
#include "trains/train_reserve.h"
#include "trains/train_running.h"
#include "trains/train_services.h"

namespace {
constexpr uint32_t CMD_KEEP_OLD_REAR = 0x08, CMD_TURN_REAR = 0x04, CMD_NO_TURN = 0x20,
                   CMD_SPLIT = 0x40, CMD_PARK_JOIN = 0x80, CMD_TURN_FRONT = 0x100,
                   CMD_KEEP_ORDER = 0x200;
constexpr uint32_t STATE_FLAGS = TRAIN_WAITING | TRAIN_HELD | TRAIN_RESERVING | TRAIN_HEAD_MARK |
                                 TRAIN_SELECTED | TRAIN_JOINING | TRAIN_LEAVING | TRAIN_BLOCKED;

// The train waits the given seconds (none: it runs on).
void WaitGiven(TrainRecord* t, int32_t wait) {
  if (wait > 0) StartWaiting(t, wait);
}

// The train turns round where it stands, then waits the given seconds.
void TurnAndWait(TrainRecord* t, uint32_t command, int32_t wait) {
  ReverseTrain(t, 1, (command & CMD_KEEP_ORDER) != 0);
  WaitGiven(t, wait);
}

// The cell ahead of the head is one the train may enter.
int MayEnterAhead(TrainRecord* t) {
  TrainPosition* h = TrainPositions(t);
  int64_t x = (int64_t)h->x + t->dx, y = (int64_t)h->y + t->dy;
  int level = h->level - (t->dz == -1 ? 1 : 0);
  if (!GridPositionValid((int)x, (int)y, level)) return 0;
  CellCode code = GetCell((int)x, (int)y, level);
  if (code >= 0x8000) return 0;
  int cls = ELEM_PLAIN;
  int r = NextCellClass(t->dx, t->dy, code & 0x3FFF, &cls, t->wayKinds);
  switch (cls) {
    case ELEM_SWITCH_CONTROL:
    case ELEM_SWITCH_ARRIVAL:
    case ELEM_RAMP_FOOT: return 1;  // decided when the train gets there
    case ELEM_SIGNAL_CONDITION: {
      int c = TestElementConditionAt((int)x, (int)y, level, nullptr, GetPendingDepotSlot(t),
                                     (int)t->subNumber, (int)t->secondLine);
      return c == 1 || c == 2;
    }
  }
  return r != 0;
}

// The cells a run of the old train's vehicles covers.
int CellsOf(TrainRecord* old, int firstVehicle, int count) {
  int64_t length = 0;
  for (int i = 0; i < count; i++) length += TrainVehicles(old)[firstVehicle + i].length;
  int cells = (int)((length + 31) / 32);
  return cells < 1 ? 1 : cells;
}

// One part of the split train: `count` vehicles from `firstVehicle`, its cells from `firstCell`
// of the old train's entries (entries beyond the old ones unused); its tail entry is the old
// train's only when that is where it ends. Null when memory is short.
TrainRecord* MakePart(TrainRecord* old, int firstVehicle, int count, int firstCell) {
  TrainVehicleEntry* ov = TrainVehicles(old);
  int cells = CellsOf(old, firstVehicle, count);
  TrainRecord* t = AllocTrainRecord(cells, count);
  if (!t) return nullptr;
  CopyMem(t, old, sizeof(TrainRecord));
  t->next = t->nextInQueue = t->nextInBucket = nullptr;
  t->rrQueue = 0;
  t->cellCode = 0;
  t->positionCount = cells;
  t->vehicleCount = count;
  t->list = nullptr;
  t->listCount = 0;
  t->reservedPath = nullptr;
  t->reservedFirst = t->reservedCapacity = t->reservedCells = 0;
  t->flags &= ~STATE_FLAGS;
  t->speed = 0;
  t->timeStep = 0;
  t->accumulator = 0;
  t->blockedCount = 0;
  t->wait = 0;
  t->subCellOffset = 0;
  if (t->vehicleIndex < 0 || t->vehicleIndex >= count) t->vehicleIndex = 0;
  TrainPosition* p = TrainPositions(t);
  TrainPosition* op = TrainPositions(old);
  for (int i = 0; i <= cells; i++) {
    int k = firstCell + i;
    if (i < cells ? k <= old->positionCount : k == old->positionCount) {
      p[i] = op[k];
    } else {
      p[i] = op[k <= old->positionCount ? k : old->positionCount];
      p[i].cell = nullptr;
      p[i].codeUnder = 65535;
    }
  }
  TrainVehicleEntry* v = TrainVehicles(t);
  for (int i = 0; i < count; i++) v[i] = ov[firstVehicle + i];
  return t;
}

// Gives the old train's used entries back that neither part took.
void GiveBackUntaken(TrainRecord* old, int taken) {
  TrainPosition* op = TrainPositions(old);
  for (int k = taken; k <= old->positionCount; k++) GiveTrainCellBack(&op[k]);
}

void PlacePart(TrainRecord* t) {
  InsertTrain(t);
  TrainPosition* p = TrainPositions(t);
  for (int i = 0; i <= t->positionCount; i++)
    if (p[i].codeUnder != 65535 && p[i].cell) *p[i].cell = t->cellCode;
  t->length = TrainLength(t);
}

int Split(TrainRecord* t, uint32_t command, int mode, int32_t wait, const int32_t* selection,
          int splitIndex) {
  int n = t->vehicleCount;
  int index = splitIndex >= 1 ? splitIndex : splitIndex < 0 ? n + splitIndex : t->vehicleIndex;
  if (splitIndex == 0 && index == 0) return 5;
  if (index <= 0 || index >= n) {
    if (command & CMD_NO_TURN) return 13;
    TurnAndWait(t, command, wait);
    return 14;
  }
  if (TrainPlacementState(t) != 0) return 6;
  if (((t->length + t->subCellOffset + 31) >> 5) == t->positionCount) ReleaseTailEntry(t);
  if (!MayEnterAhead(t)) return 2;
  // The new number: the one chosen by hand when it is free in the line, else the highest free.
  uint32_t newSub = 0;
  int found = 1;
  if (selection && selection[1] >= 1 && selection[1] <= 999)
    FindTrainSlot(t->line, (uint32_t)selection[1], &found);
  newSub = !found ? (uint32_t)selection[1] : HighestFreeSubNumber(t->line);
  if (newSub == 0) return 7;
  int frontCells = CellsOf(t, 0, index);
  TrainRecord* front = MakePart(t, 0, index, 0);
  TrainRecord* rear = front ? MakePart(t, index, n - index, frontCells) : nullptr;
  if (!front || !rear) {
    FreeTrainRecord(front);
    return 3;
  }
  // The old number, its list and its line data stay with one part; the other takes the new
  // number (and the new second line chosen by hand).
  int keepRear = (command & CMD_KEEP_OLD_REAR) != 0;
  TrainRecord* keeper = keepRear ? rear : front;
  TrainRecord* other = keepRear ? front : rear;
  other->subNumber = newSub;
  if (selection && selection[0] != 0) other->secondLine = (uint32_t)selection[0];
  keeper->list = t->list;
  keeper->listCount = t->listCount;
  t->list = nullptr;
  t->listCount = 0;
  uint32_t oldSub = t->subNumber;
  TrainRecord* selected = GetSelectedTrain();
  int mark = selected == t ? GetSelectedTrainMark() : 0;
  int followMode = GetFollowMode();
  ReleaseTrainReservation(t);
  // An old entry neither part took (beyond the rear part's cells) gives its cell back.
  int rearEnd = frontCells + rear->positionCount;
  int taken = rearEnd == t->positionCount ? rearEnd + 1 : rearEnd;
  GiveBackUntaken(t, taken);
  RemoveTrain(t);
  PlacePart(front);
  PlacePart(rear);
  if (command & CMD_TURN_FRONT) {
    ReverseTrain(front, 1, (command & CMD_KEEP_ORDER) != 0);
  } else {
    MarkVehicleStarts(front);
    RedrawTrain(front, 0);
  }
  if (command & CMD_TURN_REAR) {
    ReverseTrain(rear, 0, 0);
  } else {
    MarkVehicleStarts(rear);
    RedrawTrain(rear, 0);
  }
  FreeTrainRecord(t);  // clears the selection and ends the following when it was the old train
  if (mark) {
    TrainRecord* follow = keeper;
    if (mark == 2 || mode) {
      uint32_t chosen =
          ChooseManualSplitExit(oldSub, front->subNumber, rear->subNumber,
                                TrainPositions(front)->codeUnder, TrainPositions(rear)->codeUnder);
      follow = chosen == 0 ? nullptr : chosen == front->subNumber ? front : rear;
    }
    if (follow) {
      // The window that followed the old train follows the part, and its title names the part at
      // once: the idle step renews it only while the following is not paused (a key or click in
      // the window pauses it, and only a running simulation resumes it).
      SetSelectedTrain(follow, mark, -1);
      SetFollowMode(followMode);
      if (followMode) UpdateWindowTitles(EditViews.followed + 1);
    }
  }
  return 0;
}
}  // namespace

int RouteTrainAtPoint(TrainRecord* t, uint32_t command, uint32_t secondLine, int mode, int32_t wait,
                      const int32_t* selection, int splitIndex) {
  if (t->flags & TRAIN_PARKED) return 1;
  if (command & CMD_SPLIT) {
    if (t->vehicleCount > 1 && !(t->tpAttribute5 & 0x4))
      return Split(t, command, mode, wait, selection, splitIndex);
    if (command & CMD_NO_TURN) return 11;
    ReverseTrain(t, 1, 0);
    WaitGiven(t, wait);
    return 12;
  }
  if (!(command & CMD_PARK_JOIN)) {
    TurnAndWait(t, command, wait);
    t->secondLine = secondLine;
    RedrawTrain(t, 0);
    return 9;
  }
  if (TrainPlacementState(t) != 0) return 6;
  if (command & CMD_TURN_FRONT) ReverseTrain(t, 1, (command & CMD_KEEP_ORDER) != 0);
  // It waits to be joined: out of its queue, without its reserved path.
  DequeueTrainByState(t);
  ReleaseTrainReservation(t);
  t->flags = (t->flags & ~(uint32_t)(TRAIN_BLOCKED | TRAIN_MANUAL | TRAIN_RESERVING | TRAIN_HELD |
                                     TRAIN_WAITING)) |
             TRAIN_JOINING;
  t->wait = wait;
  t->secondLine = secondLine;
  RedrawTrain(t, 0);
  return 10;
}
