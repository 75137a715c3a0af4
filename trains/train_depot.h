// Trains coming home and changing on their way: a train reaching a depot slot parks there, a train
// passing a TP or Dwx takes over the element's attributes, sub-number and schedules, and the
// elements a train passed hear from it after every whole-cell move until they are done with it.
#pragma once
#include <cstdint>
#include "trains/train_records.h"

// Depot slot flags.
constexpr uint32_t SLOT_KEEP_SECOND_LINE = 0x2;
constexpr uint32_t SLOT_KEEP_CATEGORY = 0x4;
constexpr uint32_t SLOT_KEEP_TYPE = 0x8;
constexpr uint32_t SLOT_ONLY_NAMED = 0x2000;    // only a train whose pending change names the slot
constexpr uint32_t SLOT_ONLY_PENDING = 0x4000;  // only trains with a pending change
constexpr uint32_t SLOT_TAKES_NONE = 0x8000;    // resets the attributes, takes no train in

// Events of the depot entry and the take-over.
constexpr int EVENT_FOREIGN_SLOT = 10;  // parked in a slot that is not its home or in a schedule
constexpr int EVENT_NO_FREE_NUMBER =
    28;                                 // a lowest or highest free sub-number was asked, none free
constexpr int EVENT_NUMBER_TAKEN = 29;  // the sub-number asked for is taken (or out of range)

// Sub-number requests of SetTrainSubNumber.
constexpr uint32_t SUBNUMBER_LOWEST_FREE = 32767, SUBNUMBER_HIGHEST_FREE = 32766;

// The head of a moving train reaches the slot cell (x, y, level): 1 when the slot took the train
// in (parked there, off the grid, no cell code), else 0 (refused: the train drives on).
int EnterDepot(TrainRecord* train, int x, int y, int level);

// Second line (0: the line), type and category (0: the home values), the pending depot and slot
// (taken when the flags have a pending change), way-kind mask, the pending-change flags and TP
// attribute 5. A change releases an active reservation; nothing but attribute 5 is stored when
// nothing else changes.
void ApplyTpTrainAttributes(TrainRecord* train, uint32_t secondLine, uint32_t type, uint16_t slot,
                            uint16_t depot, uint32_t wayKinds, uint32_t flags, uint32_t attribute5,
                            uint32_t category);
// 0 changed, 1 the number is already the train's, 2 no free number (event 28), 3 taken or outside
// 1..999 (event 29); events at the cell. 32767 / 32766 ask for the lowest / highest free number.
int SetTrainSubNumber(TrainRecord* train, uint32_t subNumber, int x, int level, int y);
// Both schedules from six entries each (time 0 clears an entry; a depot below 1 is the home depot
// and slot, keeping the entry's 0x8000 flag).
void ApplyTpSchedules(TrainRecord* train, const uint32_t* bTimes, const uint16_t* bDepots,
                      const uint16_t* bSlots, const uint16_t* aSlots, const uint16_t* aDepots,
                      const uint32_t* aTimes);
// After every whole-cell move: every covered cell marked for a leave trigger tells its element;
// the mark goes once the element is done.
void TriggerLeaveElements(TrainRecord* train);
