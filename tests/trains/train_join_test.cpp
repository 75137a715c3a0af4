// Joining trains on contact: a train runs onto a train waiting to be joined, head to head (it is
// turned round first) or onto its rear, and the two run on as one; the refusals each raise their
// event and leave both trains as they were. The grid agrees with the trains after every tick, and
// the sanitizers see every record, list and reserved path freed exactly once.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/misc.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/train_draw.h"
#include "trains/train_join.h"
#include "trains/train_move.h"
#include "trains/train_ops.h"

using namespace headless;

namespace {
std::vector<int> Events;
int RecordEvent(int kind, int x, int y, int level, int line, int secondLine, int subNumber,
                int32_t value) {
  Events.push_back(kind);
  return 0;
}

struct JoinFixture : ::testing::Test {
  void SetUp() override {
    ResetNetwork();
    Events.clear();
    TrainMoveEventSink = RecordEvent;
  }
  void TearDown() override {
    TrainMoveEventSink = AddEventDisplayEntry;
    ResetNetwork();
  }
};

void Row(int y, int x0, int x1) {
  for (int x = x0; x <= x1; x++) ASSERT_TRUE(SetCell(x, y, 0, TRACK_WE));
}

// A train on row y with its head at x running dx, `cells` long, its vehicles numbered from
// `firstId` (front first), each a cell long unless `length` says otherwise.
TrainRecord* Train(int x, int y, int dx, int cells, uint32_t sub, int vehicles, uint32_t firstId,
                   int32_t length = -1) {
  TrainSpec s;
  s.subNumber = sub;
  s.dx = dx;
  for (int i = 0; i < cells; i++) s.cells.push_back({x - i * dx, y});
  s.vehicles = vehicles;
  s.length = length;
  TrainRecord* t = PlaceTrain(s);
  if (!t) return nullptr;
  for (int i = 0; i < vehicles; i++) TrainVehicles(t)[i].id = firstId + (uint32_t)i;
  return t;
}

// The standing train waits to be joined (as the train command sets it).
void Joining(TrainRecord* t) { ASSERT_EQ(SetJoinOnContact((int)t->line, (int)t->subNumber), 0); }

std::string Ids(TrainRecord* t) {
  std::string out;
  for (int i = 0; i < t->vehicleCount; i++) out += std::to_string(TrainVehicles(t)[i].id) + " ";
  return out;
}

std::string RunChecked(int ticks, int y0, int y1) {
  std::string wrong;
  std::string out = RunCheckedDumps(ticks, 0, y0, 60, y1, &wrong);
  EXPECT_EQ(wrong, "");
  return out;
}
}  // namespace

// Onto the rear: the moving train (sub-number 4, selected with the full mark) runs onto the rear
// of the standing one (sub-number 7); the joined train keeps the lower number and the selection,
// the standing train's vehicles at its front, and runs on east. Head to head: the moving train
// is turned round first and the standing train's cells follow its own.
TEST_F(JoinFixture, TrainsJoinOnTheRearAndHeadToHead) {
  Row(30, 5, 55);
  Row(40, 5, 55);
  TrainRecord* rear = Train(22, 30, 1, 3, 7, 3, 100);  // standing, facing east
  TrainRecord* onto = Train(10, 30, 1, 2, 4, 2, 200);
  TrainRecord* head = Train(22, 40, -1, 3, 9, 3, 300);  // standing, facing west
  TrainRecord* meet = Train(10, 40, 1, 2, 8, 2, 400);
  ASSERT_TRUE(rear && onto && head && meet);
  Joining(rear);
  Joining(head);
  SetSelectedTrain(onto, 2, -1);
  std::string text = RunChecked(700, 25, 45);
  ASSERT_EQ(GetTrainCount(), 2);
  TrainRecord* a = Trains.first;
  TrainRecord* b = a->next;
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->subNumber, 4u);  // the lower number of 4 and 7
  EXPECT_EQ(b->subNumber, 8u);  // the lower number of 9 and 8
  EXPECT_EQ(Ids(a), "100 101 102 200 201 ");
  EXPECT_EQ(a->vehicleIndex, 3);  // the joint
  EXPECT_EQ(a->positionCount, 5);
  EXPECT_EQ(GetSelectedTrain(), a);
  EXPECT_EQ(GetSelectedTrainMark(), 2);
  EXPECT_TRUE(a->flags & TRAIN_SELECTED);
  EXPECT_FALSE(a->flags & TRAIN_JOINING);
  EXPECT_GT(TrainPositions(a)[0].x, 22u);  // ran on east
  // Head to head: the moving train turned round, its vehicles reversed, then the standing train.
  EXPECT_EQ(Ids(b), "401 400 300 301 302 ");
  EXPECT_EQ(b->vehicleIndex, 2);
  EXPECT_EQ(b->dx, -1);
  EXPECT_LT(TrainPositions(b)[0].x, 12u);
  ExpectGolden("join", text);
}

// The refusals in their order, each with its event; both trains stay as they were and the grid
// agrees with them. 120 and 90 vehicles are too many together (event 19).
TEST_F(JoinFixture, RefusedJoinsRaiseTheirEvents) {
  Row(30, 5, 55);
  struct Case {
    const char* what;
    int standingVehicles, movingVehicles;
    uint32_t standingFlag, movingFlag;  // the coupling vehicles' flags
    uint32_t movingWayKinds;
    int standingGap, movingGap;  // a covered entry left unused
    int result, event;
  } cases[] = {
      {"way kinds", 1, 1, 0, 0, 2, 0, 0, JOIN_WAY_KINDS, EVENT_JOIN_NOT_COUPLED},
      {"standing not placed", 1, 1, 0, 0, 1, 1, 0, JOIN_STANDING_OFF, EVENT_JOIN_REFUSED},
      {"moving not placed", 1, 1, 0, 0, 1, 0, 1, JOIN_MOVING_OFF, EVENT_JOIN_REFUSED},
      {"moving front", 1, 1, 0, 0x2, 1, 0, 0, JOIN_MOVING_LIMIT, EVENT_JOIN_NOT_COUPLED},
      {"moving front backwards", 1, 1, 0, 0x8004, 1, 0, 0, JOIN_MOVING_LIMIT,
       EVENT_JOIN_NOT_COUPLED},
      {"standing rear", 1, 1, 0x4, 0, 1, 0, 0, JOIN_STANDING_LIMIT, EVENT_JOIN_NOT_COUPLED},
      {"standing rear backwards", 1, 1, 0x8002, 0, 1, 0, 0, JOIN_STANDING_LIMIT,
       EVENT_JOIN_NOT_COUPLED},
      {"too many vehicles", 120, 90, 0, 0, 1, 0, 0, JOIN_TOO_LONG, EVENT_JOIN_TOO_LONG},
  };
  for (const Case& k : cases) {
    Events.clear();
    // The standing train faces east with its rear at x 20; the moving one's head at x 19.
    TrainRecord* a = Train(22, 30, 1, 3, 1, k.standingVehicles, 100, 96);
    TrainRecord* b = Train(19, 30, 1, 2, 2, k.movingVehicles, 200, 64);
    ASSERT_TRUE(a && b) << k.what;
    Joining(a);
    TrainVehicles(a)[a->vehicleCount - 1].flags = k.standingFlag;
    TrainVehicles(b)[0].flags = k.movingFlag;
    b->wayKinds = k.movingWayKinds;
    TrainPosition saved[2] = {};
    if (k.standingGap) {
      saved[0] = TrainPositions(a)[1];
      TrainPositions(a)[1].codeUnder = 65535;
    }
    if (k.movingGap) {
      saved[1] = TrainPositions(b)[1];
      TrainPositions(b)[1].codeUnder = 65535;
    }
    TrainPosition next = {};
    EXPECT_EQ(MoveTrainOneCell(b, &next), MOVE_CELL_BLOCKED) << k.what;
    ASSERT_EQ(Events.size(), 1u) << k.what;
    EXPECT_EQ(Events[0], k.event) << k.what;
    EXPECT_EQ(JoinTrains(a, b, 0), k.result) << k.what;
    EXPECT_EQ(GetTrainCount(), 2) << k.what;
    if (k.standingGap) TrainPositions(a)[1] = saved[0];
    if (k.movingGap) TrainPositions(b)[1] = saved[1];
    EXPECT_EQ(CheckTrainCells(0, 25, 60, 35, 0), "") << k.what;
    RemoveTrainFromGrid(1, 1);
    RemoveTrainFromGrid(1, 2);
  }
  // A standing train that does not wait to be joined, and a parked one.
  TrainRecord* a = Train(22, 30, 1, 3, 1, 1, 100);
  TrainRecord* b = Train(19, 30, 1, 2, 2, 1, 200);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(JoinTrains(a, b, 0), JOIN_NOT_WAITING);
  Joining(a);
  b->flags |= TRAIN_PARKED;
  EXPECT_EQ(JoinTrains(a, b, 0), JOIN_PARKED);
  b->flags &= ~TRAIN_PARKED;
  EXPECT_EQ(JoinRefusalEvent(JOIN_NOT_TURNED), EVENT_JOIN_NOT_TURNED);
  EXPECT_EQ(JoinRefusalEvent(JOIN_NO_MEMORY), EVENT_JOIN_NO_MEMORY);
  EXPECT_EQ(JoinRefusalEvent(JOIN_PARKED), EVENT_JOIN_REFUSED);
}

// A standing train that had reserved a path before it was set to wait is joined: no mark of its
// path is left in the grid, the lower number's list goes with the joined train and the other's is
// freed (the sanitizers see each freed once).
TEST_F(JoinFixture, AJoinReleasesThePathAndKeepsOneList) {
  Row(30, 5, 55);
  ASSERT_TRUE(SetCell(12, 30, 0, 32));  // a crossing: the moving train reserves from here
  TrainRecord* a = Train(22, 30, 1, 3, 5, 2, 100);
  TrainRecord* b = Train(10, 30, 1, 2, 3, 2, 200);
  ASSERT_TRUE(a && b);
  // The standing train had reserved its way over a crossing before it was set to wait.
  ASSERT_TRUE(SetCell(25, 30, 0, 32));
  ASSERT_EQ(ReserveAhead(a, 1), 1);
  ASSERT_TRUE(a->flags & TRAIN_RESERVING);
  Joining(a);
  for (TrainRecord* t : {a, b}) {
    t->list = (uint16_t*)MemAlloc(4 * sizeof(uint16_t));
    ASSERT_NE(t->list, nullptr);
    t->listCount = 4;
    for (int i = 0; i < 4; i++) t->list[i] = (uint16_t)(t->subNumber * 10 + i);
  }
  ASSERT_EQ(ReserveAhead(b, 1), 1);
  ASSERT_TRUE(b->flags & TRAIN_RESERVING);
  RunChecked(300, 25, 35);
  ASSERT_EQ(GetTrainCount(), 1);
  TrainRecord* t = Trains.first;
  EXPECT_EQ(t->subNumber, 3u);
  ASSERT_EQ(t->listCount, 4);
  EXPECT_EQ(t->list[0], 30);
  EXPECT_FALSE(t->flags & TRAIN_JOINING);
  EXPECT_EQ(CheckTrainCells(0, 25, 60, 35, 0), "");
}
