// Joining trains on contact: a train runs onto a train waiting to be joined, head to head (it is
// turned round first) or onto its rear, and the two run on as one; the refusals each raise their
// event and leave both trains as they were. The grid agrees with the trains after every tick, and
// the sanitizers see every record, list and reserved path freed exactly once.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/misc.h"
#include "elements/element_services.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/train_draw.h"
#include "trains/train_join.h"
#include "trains/train_move.h"
#include "trains/train_ops.h"
#include "trains/train_running.h"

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
    TrainLogSink = LogTrainEvent;
    ResetNetwork();
    FreeHstList();
  }
};

// Log lines of trains: the train's head and the element's cell, the kind and the sub-number.
struct LogLine {
  int x, tpX, kind;
  uint32_t subNumber;
  bool operator==(const LogLine&) const = default;
};
std::vector<LogLine> LogLines;
int RecordLogLine(int x, int, int, int tpX, int, int, int, int, int kind, int32_t, uint32_t,
                  uint32_t, uint32_t number, uint32_t) {
  LogLines.push_back({x, tpX, kind, number});
  return 0;
}

// A stop symbol for trains running east.
CellCode StopCode() {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls;
    NextCellClass(1, 0, code, &cls, 1);
    if (cls == ELEM_STOP) return code;
  }
  return CELL_EMPTY;
}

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

// A train runs onto the rear of one waiting at a stop where it would halt too: it starts its own
// wait there (log line of a stop at the stop's cell), and at the stop itself it does not halt
// again. On the second row the stop does not apply to the following train (another type): it is
// only blocked, and passes the stop without a halt once the way is clear.
TEST_F(JoinFixture, ATrainStopsBehindOneWaitingAtAStop) {
  CellCode stop = StopCode();
  ASSERT_NE(stop, CELL_EMPTY);
  for (int y : {30, 40}) {
    Row(y, 5, 55);
    ASSERT_TRUE(SetCell(30, y, 0, stop));
    ASSERT_EQ(SetHstAt(30, y, 0, 1, 0, 8, 0, 0, nullptr, 0, nullptr, 0), 0);
  }
  TrainRecord* trains[4];
  for (int row = 0; row < 2; row++) {
    int y = 30 + 10 * row;
    TrainRecord* ahead = Train(25, y, 1, 3, (uint32_t)(1 + 2 * row), 1, 100);
    TrainRecord* behind = Train(20, y, 1, 2, (uint32_t)(2 + 2 * row), 1, 200);
    ASSERT_TRUE(ahead && behind);
    ahead->type = 1, behind->type = row == 0 ? 1 : 2;
    ahead->category = behind->category = 1;
    ahead->minWait = ahead->maxWait = 10;
    behind->minWait = behind->maxWait = 3;
    trains[2 * row] = ahead, trains[2 * row + 1] = behind;
  }
  LogLines.clear();
  TrainLogSink = RecordLogLine;
  int waitedBehind[2] = {0, 0}, waitedAtStop[2] = {0, 0}, blocked[2] = {0, 0};
  std::string text, wrong;
  for (int tick = 1; tick <= 1500 && wrong.empty(); tick++) {
    AdvanceClock();
    wrong = CheckTrainCells(0, 25, 60, 45, 0);
    for (int row = 0; row < 2; row++) {
      TrainRecord* b = trains[2 * row + 1];
      int x = (int)TrainPositions(b)[0].x;
      if (b->flags & TRAIN_WAITING) (x == 30 ? waitedAtStop : waitedBehind)[row]++;
      if (b->flags & TRAIN_BLOCKED) blocked[row]++;
    }
    if (tick % 50 == 0) text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_EQ(wrong, "");
  EXPECT_GT(waitedBehind[0], 0);
  EXPECT_EQ(waitedAtStop[0], 0);
  EXPECT_EQ(waitedBehind[1], 0);
  EXPECT_EQ(waitedAtStop[1], 0);
  EXPECT_GT(blocked[1], 0);
  // Both trains on each row passed the stop in the end.
  for (TrainRecord* t : trains) EXPECT_GT(TrainPositions(t)[0].x, 31u) << t->subNumber;
  // The waits: the first train at the stop, the second behind it (for the stop's cell); on the
  // second row only the first train halts.
  std::vector<LogLine> halts;
  for (const LogLine& l : LogLines)
    if (l.kind == TRAINLOG_STOP) halts.push_back(l);
  ASSERT_EQ(halts.size(), 3u);
  EXPECT_EQ(halts[0].subNumber + halts[1].subNumber, 4u);  // 1 and 3, the same tick
  EXPECT_EQ(halts[0].x, 30);
  EXPECT_EQ(halts[1].x, 30);
  EXPECT_EQ(halts[2].subNumber, 2u);
  EXPECT_EQ(halts[2].tpX, 30);
  EXPECT_EQ(halts[2].x, 27);  // behind the first train's rear
  ExpectGolden("push_behind_stop", text);
}

// The walk along standing trains: a loop full of waiting trains with no stop under them ends (each
// train walked once) and the moving train is only blocked; with a stop under one of them that
// applies to the moving train, the walk finds it however far along the loop it lies; a train
// that already waited behind (skip mark), one that meets the standing train head to head and a
// standing train that neither waits nor is blocked are not pushed.
TEST_F(JoinFixture, TheWalkAlongStandingTrainsEnds) {
  ASSERT_EQ(BuildLoop(10, 10, 19, 19, 0), 0);
  std::vector<Cell> loop = LoopCells(10, 10, 19, 19);  // 36 cells
  std::vector<TrainRecord*> ring;
  for (int i = 0; i < 18; i++) {
    TrainSpec s = TrainOnLoop(loop, 2 * i + 1, 2);
    s.subNumber = (uint32_t)(1 + i);
    TrainRecord* t = PlaceTrain(s);
    ASSERT_NE(t, nullptr);
    t->type = t->category = 1;
    StartWaiting(t, 100);
    ring.push_back(t);
  }
  Row(30, 5, 55);
  TrainRecord* b = Train(20, 30, 1, 2, 50, 1, 200);
  ASSERT_NE(b, nullptr);
  b->type = b->category = 1;
  TrainRecord* a = ring[0];  // on the top row, running east
  int rear = a->positionCount - 1;
  EXPECT_EQ(PushIntoTrain(b, a, rear), 0);
  EXPECT_FALSE(b->flags & (TRAIN_WAITING | TRAIN_SKIP_STOP));
  // A stop under the train nine trains along (on the bottom row, running west).
  CellCode stop = CELL_EMPTY;
  TrainPosition* far = TrainPositions(ring[9]);
  int dx = (int)far[0].x - (int)far[1].x;
  for (CellCode code = 0; code < 0x4000 && stop == CELL_EMPTY; code++) {
    int cls;
    NextCellClass(dx, 0, code, &cls, 1);
    if (cls == ELEM_STOP) stop = code;
  }
  ASSERT_NE(stop, CELL_EMPTY);
  far[0].codeUnder = stop;
  ASSERT_EQ(SetHstAt((int)far[0].x, (int)far[0].y, 0, 1, 0, 0xFF, 0, 0, nullptr, 0, nullptr, 0), 0);
  LogLines.clear();
  TrainLogSink = RecordLogLine;
  EXPECT_EQ(PushIntoTrain(b, a, rear), 1);
  EXPECT_TRUE(b->flags & TRAIN_WAITING);
  EXPECT_TRUE(b->flags & TRAIN_SKIP_STOP);
  ASSERT_EQ(LogLines.size(), 1u);
  EXPECT_EQ(LogLines[0].kind, TRAINLOG_STOP);
  EXPECT_EQ(LogLines[0].tpX, (int)far[0].x);
  EXPECT_EQ(PushIntoTrain(b, a, rear), 0);  // the skip mark: once only
  // Head to head, and a train ahead that runs.
  b->flags &= ~TRAIN_SKIP_STOP;
  b->dx = -1;
  EXPECT_EQ(PushIntoTrain(b, a, 0), 0);
  b->dx = 1;
  TrainRecord* running = Train(40, 30, 1, 2, 51, 1, 300);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(PushIntoTrain(b, running, 1), 0);
}
