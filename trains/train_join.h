// Two trains become one on contact: a train that runs onto a train waiting to be joined (flag
// 0x800) couples to it, head to head or onto its rear.
#pragma once
#include "trains/train_records.h"

// Results of JoinTrains.
constexpr int JOIN_DONE = 0;
constexpr int JOIN_PARKED = 1;      // one of them is parked
constexpr int JOIN_NOT_TURNED = 2;  // the moving train could not be turned round
constexpr int JOIN_NO_MEMORY = 3;
constexpr int JOIN_TOO_LONG = 4;        // more than 200 vehicles or 200 cells together
constexpr int JOIN_NOT_WAITING = 5;     // the standing train does not wait to be joined
constexpr int JOIN_STANDING_OFF = 6;    // the standing train is not wholly on the grid
constexpr int JOIN_MOVING_OFF = 7;      // the moving train is not wholly on the grid
constexpr int JOIN_MOVING_LIMIT = 8;    // the moving train's front vehicle may not be coupled
constexpr int JOIN_STANDING_LIMIT = 9;  // the standing train's coupling vehicle may not be coupled
constexpr int JOIN_WAY_KINDS = 10;      // different way-kind masks

// Events of a refused join.
constexpr int EVENT_JOIN_NOT_TURNED = 16;
constexpr int EVENT_JOIN_NO_MEMORY = 18;
constexpr int EVENT_JOIN_TOO_LONG = 19;
constexpr int EVENT_JOIN_REFUSED = 20;
constexpr int EVENT_JOIN_NOT_COUPLED = 25;

// Joins the moving train to the standing one: mode 1 head to head (the moving train is turned
// round first), mode 0 onto the standing train's rear. On JOIN_DONE both records are gone and a
// new train (the lower sub-number's, its list and the selection) stands on their cells.
int JoinTrains(TrainRecord* standing, TrainRecord* moving, int mode);
// The event a refused join raises (its result above JOIN_DONE).
int JoinRefusalEvent(int result);
