// Depot entry, the take-over of a TP's or Dwx's attributes and the leave triggers of passed
// elements.
#include "trains/train_depot.h"
#include "elements/element_services.h"
#include "signalling/signal_symbols.h"
#include "trains/train_draw.h"
#include "trains/train_move.h"
#include "trains/train_ops.h"
#include "trains/train_services.h"
#include "views/view_services.h"

namespace {
constexpr uint16_t UNUSED_ENTRY = 65535;
constexpr uint32_t MAX_SUBNUMBER = 999;
constexpr int MAX_DEPOT_ID = 4000;
// The pending-change bits an element's flags set or clear; the others are the train's state
// (queues, selection, reservation) and stay its own.
constexpr uint32_t TAKEN_FLAGS =
    TRAIN_PENDING | TRAIN_LEAVING1 | TRAIN_SKIP_STOP | TRAIN_PENDING_FLAGGED;
constexpr uint32_t COMPARED_FLAGS = TRAIN_PENDING | TRAIN_LEAVING1 | TRAIN_PENDING_FLAGGED;

// The slot is the train's home slot or named by one of its twelve schedule entries.
int SlotIsTrainsOwn(const TrainRecord* t, int depot, int slot) {
  if (t->homeDepot == depot && t->homeSlot == slot) return 1;
  for (int i = 0; i < 6; i++) {
    if (t->scheduleADepot[i] == depot && (t->scheduleASlot[i] & 0x7FFF) == slot) return 1;
    if (t->scheduleBDepot[i] == depot && (t->scheduleBSlot[i] & 0x7FFF) == slot) return 1;
  }
  return 0;
}

// The vehicles in reverse order, each one that is not symmetric now facing the other way.
void ReverseVehicles(TrainRecord* t) {
  TrainVehicleEntry* v = TrainVehicles(t);
  int n = t->vehicleCount;
  for (int i = 0, j = n - 1; i < j; i++, j--) {
    TrainVehicleEntry a = v[i];
    v[i] = v[j];
    v[j] = a;
  }
  for (int i = 0; i < n; i++)
    if (!(v[i].flags & 1)) v[i].flags ^= 0x8000;
}

// Takes the train out of the list of all trains and puts it back where its number now sorts.
void ResortTrain(TrainRecord* t) {
  for (TrainRecord** p = &Trains.first; *p; p = &(*p)->next)
    if (*p == t) {
      *p = t->next;
      break;
    }
  int found;
  TrainRecord* prev = FindTrainSlot(t->line, t->subNumber, &found);
  if (prev) {
    t->next = prev->next;
    prev->next = t;
  } else {
    t->next = Trains.first;
    Trains.first = t;
  }
}

void ApplySchedule(TrainRecord* t, uint32_t* times, uint16_t* depots, uint16_t* slots,
                   const uint32_t* newTimes, const uint16_t* newDepots, const uint16_t* newSlots) {
  for (int i = 0; i < 6; i++) {
    times[i] = newTimes[i];
    if (times[i] == 0) {
      depots[i] = slots[i] = 0;
    } else if ((int16_t)newDepots[i] < 1) {
      // The home depot, with the entry's own flag.
      if (t->homeDepot >= 1 && t->homeDepot <= MAX_DEPOT_ID) {
        depots[i] = t->homeDepot;
        slots[i] = (uint16_t)((t->homeSlot & 0x7FFF) | (newSlots[i] & 0x8000));
      } else {
        times[i] = 0;
        depots[i] = slots[i] = 0;
      }
    } else {
      depots[i] = newDepots[i];
      slots[i] = newSlots[i];
    }
  }
}
}  // namespace

int EnterDepot(TrainRecord* t, int x, int y, int level) {
  int slot = 0;
  int depot = FindDepotAt(x, y, level, &slot);
  if (!depot) return 0;
  int sx, sy, slevel;
  uint32_t direction = 0, system = 0, flags = 0;
  if (GetDepotSlot(depot, slot, &sx, &sy, &slevel, &direction, &system, nullptr, &flags) != 0)
    return 0;
  if ((flags & SLOT_ONLY_PENDING) && !(t->flags & TRAIN_PENDING)) return 0;
  if ((flags & SLOT_ONLY_NAMED) &&
      (!(t->flags & TRAIN_PENDING) || t->pendingDepot != depot || t->pendingSlot != slot))
    return 0;
  // The pending change is done; no reserved path outlives the flag.
  if (t->flags & TRAIN_RESERVING) ReleaseTrainReservation(t);
  t->flags &= ~(TRAIN_PENDING | TRAIN_RESERVING | TRAIN_LEAVING1 | TRAIN_PENDING_FLAGGED);
  if (!(flags & SLOT_KEEP_SECOND_LINE)) t->secondLine = t->line;
  if (!(flags & SLOT_KEEP_TYPE)) t->type = t->homeType;
  if (!(flags & SLOT_KEEP_CATEGORY)) t->category = t->homeCategory;
  if (flags & SLOT_TAKES_NONE) return 0;
  if (!SlotIsTrainsOwn(t, depot, slot)) RaiseTrainEvent(EVENT_FOREIGN_SLOT, t, x, y, level);
  if (system)
    TriggerElementAt(x, y, level, (uint32_t)slot << 16 | (uint32_t)depot, (int)t->subNumber,
                     (int)t->secondLine, (int)t->line, t->vehicleCount, 80);
  // Off the grid: out of its queue, no cell code, into the parked queue.
  DequeueTrainByState(t);
  ReleaseTrainCellCode(t);
  t->cellCode = 0;
  t->flags |= TRAIN_PARKED;
  ClearSkipMark(t);  // the element it waited for lies on a way it left
  EnqueueTrainByState(t);
  t->targetSpeed = 0;
  t->speed = 0;
  t->timeStep = 0;
  t->limit1 = t->limit2 = t->limit3 = 0;
  // Every used entry gives its cell back (an unused one has nothing to give: its 65535 would end
  // up in the grid); every entry then stands at the slot cell as a parked train's do.
  TrainPosition* p = TrainPositions(t);
  for (int i = 0; i <= t->positionCount; i++) {
    int used = p[i].codeUnder != UNUSED_ENTRY;
    int px = (int)p[i].x, py = (int)p[i].y, plevel = p[i].level;
    GiveTrainCellBack(&p[i]);
    if (used && i == 0 && !TrainDrawSuppressed && GridPositionValid(px, py, plevel)) {
      if (px >= 1) DrawCell(px - 1, py, plevel, DRAWCELL_ALL_VIEWS);
      if (GridPositionValid(px + 1, py, plevel)) DrawCell(px + 1, py, plevel, DRAWCELL_ALL_VIEWS);
    }
    p[i].x = (uint32_t)x;
    p[i].y = (uint32_t)y;
    p[i].level = level;
    p[i].cell = nullptr;
    p[i].codeUnder = UNUSED_ENTRY;
    p[i].vehicleMark &= 7;  // no leave trigger travels into the depot
  }
  // A train that entered against the slot's direction is stored turned round, so that it leaves
  // the slot in its direction with its vehicles in the right order.
  if (DirectionCode(t->dx, t->dy) != direction) {
    t->flags ^= TRAIN_TURNED;
    ReverseVehicles(t);
  }
  t->subCellOffset = 0;
  if (t == GetSelectedTrain()) RequestFollowUpdate();
  return 1;
}

void ApplyTpTrainAttributes(TrainRecord* t, uint32_t secondLine, uint32_t type, uint16_t slot,
                            uint16_t depot, uint32_t wayKinds, uint32_t flags, uint32_t attribute5,
                            uint32_t category) {
  if (secondLine == 0) secondLine = t->line;
  if (type == 0) type = t->homeType;
  if (category == 0) category = t->homeCategory;
  int pending = (flags & TRAIN_PENDING) != 0;
  if (secondLine == t->secondLine && type == t->type && category == t->category &&
      wayKinds == t->wayKinds && ((attribute5 ^ t->tpAttribute5) & 0x8) == 0 &&
      ((flags ^ t->flags) & COMPARED_FLAGS) == 0 &&
      (!pending || (depot == t->pendingDepot && slot == t->pendingSlot))) {
    t->tpAttribute5 = attribute5;
    return;
  }
  int released = (t->flags & TRAIN_RESERVING) != 0;
  if (released) ReleaseTrainReservation(t);
  t->secondLine = secondLine;
  t->type = type;
  t->category = category;
  t->wayKinds = wayKinds;
  t->tpAttribute5 = attribute5;
  t->flags = (t->flags & ~(TAKEN_FLAGS | TRAIN_RESERVING)) | (flags & TAKEN_FLAGS);
  if (pending) {
    t->pendingDepot = depot;
    t->pendingSlot = slot;
  }
  if (released && (attribute5 & ~0x8u)) ReserveAhead(t, 1);
}

int SetTrainSubNumber(TrainRecord* t, uint32_t subNumber, int x, int level, int y) {
  if (subNumber == t->subNumber) return 1;
  int result = 0;
  if (subNumber == SUBNUMBER_LOWEST_FREE || subNumber == SUBNUMBER_HIGHEST_FREE) {
    subNumber = subNumber == SUBNUMBER_LOWEST_FREE ? LowestFreeSubNumber(t->line)
                                                   : HighestFreeSubNumber(t->line);
    if (subNumber == 0) result = 2;
  } else if (subNumber < 1 || subNumber > MAX_SUBNUMBER) {
    result = 3;  // no train may carry it: refused as a taken number
  } else {
    int found;
    FindTrainSlot(t->line, subNumber, &found);
    if (found) result = 3;
  }
  if (result) {
    RaiseTrainEvent(result == 2 ? EVENT_NO_FREE_NUMBER : EVENT_NUMBER_TAKEN, t, x, y, level);
    return result;
  }
  t->subNumber = subNumber;
  ResortTrain(t);
  return 0;
}

void ApplyTpSchedules(TrainRecord* t, const uint32_t* bTimes, const uint16_t* bDepots,
                      const uint16_t* bSlots, const uint16_t* aSlots, const uint16_t* aDepots,
                      const uint32_t* aTimes) {
  ApplySchedule(t, t->scheduleBTime, t->scheduleBDepot, t->scheduleBSlot, bTimes, bDepots, bSlots);
  ApplySchedule(t, t->scheduleATime, t->scheduleADepot, t->scheduleASlot, aTimes, aDepots, aSlots);
}

void ApplyTpTrainData(TrainRecord* t, const TpTrainData* d) {
  ApplyTpTrainAttributes(t, d->secondLine, d->type, d->pendingSlot, d->pendingDepot, d->wayKinds,
                         d->flags, d->attribute5, d->category);
  if (d->homeType) t->homeType = d->homeType;
  t->minWait = d->minWait;
  t->maxWait = d->maxWait;
  t->acceleration = d->acceleration;
  t->accelerationStep = SpeedStepOf(d->acceleration);
  t->brake = d->brake;
  t->brakeStep = SpeedStepOf(d->brake);
  TrainPosition* h = TrainPositions(t);
  SetTrainSubNumber(t, d->subNumber, (int)h->x, h->level, (int)h->y);
  ApplyTpSchedules(t, d->scheduleBTime, d->scheduleBDepot, d->scheduleBSlot, d->scheduleASlot,
                   d->scheduleADepot, d->scheduleATime);
  t->maxSpeed = d->maxSpeed;
  ComputeTargetSpeed(t);
  int32_t v = d->vehicleIndex;
  if (v >= 0 && v < t->vehicleCount)
    t->vehicleIndex = v;
  else if (v < 0 && -v < t->vehicleCount)
    t->vehicleIndex = t->vehicleCount + v;
  t->blockedLimit = d->blockedLimit;
}

void TriggerLeaveElements(TrainRecord* t) {
  TrainPosition* p = TrainPositions(t);
  uint32_t depotSlot = GetPendingDepotSlot(t);
  int dx = t->dx, dy = t->dy;
  for (int i = 0; i <= t->positionCount; i++) {
    if (i > 0) {
      dx = (int)((int64_t)p[i - 1].x - p[i].x);
      dy = (int)((int64_t)p[i - 1].y - p[i].y);
    }
    if (p[i].codeUnder == UNUSED_ENTRY || !(p[i].vehicleMark & VEHICLE_MARK_SIGNAL)) continue;
    uint16_t code = p[i].codeUnder;
    int mode = ClassifySignalSymbol(code, nullptr) == SIGKIND_CONTACT ? 2 : 1;
    mode |= DirectionCode(dx, dy) == (1u << (code & 7)) ? 4 : 8;
    int r = TriggerElementAt((int)p[i].x, (int)p[i].y, p[i].level, depotSlot, (int)t->subNumber,
                             (int)t->secondLine, (int)t->line, p[i].vehicleMark & 7, mode);
    if ((r & ~0xFF) == 0) p[i].vehicleMark &= (uint8_t)~VEHICLE_MARK_SIGNAL;
  }
}
