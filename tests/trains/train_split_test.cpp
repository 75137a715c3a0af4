// Splitting, turning and parking trains: a split by hand with and without a new second line and
// sub-number, the route-point splits (which part keeps the old number, either part turned), the
// turn, the refusals, and a train parked for joining that the next train joins. The grid agrees
// with the trains after every step, and every record and list is freed once (sanitizers).
#include <gtest/gtest.h>
#include <string>
#include "core/misc.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/train_draw.h"
#include "trains/train_ops.h"
#include "trains/train_running.h"

using namespace headless;

namespace {
void Track() {
  ResetNetwork();
  for (int x = 5; x <= 55; x++) EXPECT_TRUE(SetCell(x, 30, 0, TRACK_WE));
}

struct SplitFixture : ::testing::Test {
  void SetUp() override { Track(); }
  void TearDown() override { ResetNetwork(); }
};

// Four vehicles 1..4 of a cell each, heading east with the head at x 24, a list of three entries.
TrainRecord* FourVehicles(uint32_t sub) {
  TrainSpec s;
  s.subNumber = sub;
  s.cells = {{24, 30}, {23, 30}, {22, 30}, {21, 30}};
  s.vehicles = 4;
  TrainRecord* t = PlaceTrain(s);
  if (!t) return nullptr;
  for (int i = 0; i < 4; i++) TrainVehicles(t)[i].id = 1 + (uint32_t)i;
  t->list = (uint16_t*)MemAlloc(3 * sizeof(uint16_t));
  if (t->list) {
    t->listCount = 3;
    t->list[0] = t->list[1] = t->list[2] = (uint16_t)sub;
  }
  return t;
}

TrainRecord* Named(uint32_t sub) {
  for (TrainRecord* t = Trains.first; t; t = t->next)
    if (t->subNumber == sub) return t;
  return nullptr;
}

std::string Ids(TrainRecord* t) {
  std::string out;
  for (int i = 0; i < t->vehicleCount; i++) out += std::to_string(TrainVehicles(t)[i].id) + " ";
  return out;
}

std::string Check() { return CheckTrainCells(0, 25, 60, 35, 0); }
}  // namespace

// By hand (the rear keeps the old number and the list): without a choice the front part takes
// the highest free number; a new second line and a free number chosen are taken by the front
// part; a chosen number that is taken gives the highest free one instead.
TEST_F(SplitFixture, ASplitByHand) {
  struct Case {
    int newLine, newSub;
    uint32_t wantFrontSub, wantFrontSecond;
  } cases[] = {{0, 0, 998, 0}, {7, 12, 12, 7}, {0, 999, 998, 0}};
  for (const Case& k : cases) {
    Track();
    TrainRecord* t = FourVehicles(5);
    ASSERT_NE(t, nullptr);
    TrainSpec other;
    other.subNumber = 999;
    other.cells = {{40, 30}};
    ASSERT_NE(PlaceTrain(other), nullptr);
    SetSelectedTrain(t, 1, -1);
    ASSERT_EQ(SplitTrainByHand(1, 5, 2, k.newLine, k.newSub, 0), 0) << k.newSub;
    EXPECT_EQ(GetTrainCount(), 3);
    TrainRecord* rear = Named(5);
    TrainRecord* front = Named(k.wantFrontSub);
    ASSERT_TRUE(rear && front) << k.newSub;
    EXPECT_EQ(Ids(front), "1 2 ");
    EXPECT_EQ(Ids(rear), "3 4 ");
    EXPECT_EQ(front->secondLine, k.wantFrontSecond);
    EXPECT_EQ(rear->secondLine, 0u);
    EXPECT_EQ(TrainPositions(front)[0].x, 24u);
    EXPECT_EQ(TrainPositions(rear)[0].x, 22u);
    EXPECT_EQ(rear->listCount, 3);
    EXPECT_EQ(front->listCount, 0);
    EXPECT_EQ(GetSelectedTrain(), rear);  // the part with the old number is followed on
    EXPECT_EQ(Check(), "");
    AdvanceTicks(200);
    EXPECT_EQ(Check(), "");
  }
}

// Route-point splits: behind vehicle 1 (the front keeps the number), behind vehicle 3 counted
// from the end, with the rear part turned (it runs back west), with the front part turned
// (keeping or reversing its vehicles' order); then the parts run with the grid checked.
TEST_F(SplitFixture, RoutePointSplits) {
  struct Case {
    uint32_t command;
    int index;
    const char* front;
    const char* rear;
    int frontDx, rearDx;
  } cases[] = {
      {0x40, 1, "1 ", "2 3 4 ", 1, 1},
      {0x40 | 0x04, -1, "1 2 3 ", "4 ", 1, -1},
      {0x40 | 0x100, 2, "2 1 ", "3 4 ", -1, 1},
      {0x40 | 0x100 | 0x200, 2, "1 2 ", "3 4 ", -1, 1},
  };
  std::string text;
  for (const Case& k : cases) {
    Track();
    TrainRecord* t = FourVehicles(5);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(RouteTrainAtPoint(t, k.command, 0, 0, 0, nullptr, k.index), 0) << k.command;
    TrainRecord* front = Named(5);
    TrainRecord* rear = Named(999);
    ASSERT_TRUE(front && rear);
    EXPECT_EQ(Ids(front), k.front) << k.command;
    EXPECT_EQ(Ids(rear), k.rear) << k.command;
    EXPECT_EQ(front->dx, k.frontDx) << k.command;
    EXPECT_EQ(rear->dx, k.rearDx) << k.command;
    EXPECT_EQ(front->listCount, 3);
    text += "command " + std::to_string(k.command) + "\n" + DumpTrains();
    for (int tick = 1; tick <= 300; tick++) {
      AdvanceClock();
      ASSERT_EQ(Check(), "") << k.command << " tick " << tick;
    }
    text += DumpTrains();
  }
  ExpectGolden("route_split", text);
}

// Without a split: a turn takes the route point's second line and waits; a train that cannot be
// split turns (12) or, told not to turn, is left (11); an index outside the train turns it (14)
// or leaves it (13); no index at all gives 5; a parked train gives 1.
TEST_F(SplitFixture, TurnsAndRefusals) {
  TrainRecord* t = FourVehicles(5);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(RouteTrainAtPoint(t, 0x01, 33, 0, 4, nullptr, 0), 9);
  EXPECT_EQ(t->dx, -1);
  EXPECT_EQ(t->secondLine, 33u);
  EXPECT_TRUE(t->flags & TRAIN_WAITING);
  EXPECT_EQ(Ids(t), "4 3 2 1 ");
  EXPECT_EQ(RouteTrainAtPoint(t, 0x40, 0, 0, 0, nullptr, 0), 5);  // vehicle index 0
  EXPECT_EQ(RouteTrainAtPoint(t, 0x40 | 0x20, 0, 0, 0, nullptr, 4), 13);
  EXPECT_EQ(RouteTrainAtPoint(t, 0x40, 0, 0, 0, nullptr, 4), 14);
  EXPECT_EQ(t->dx, 1);
  t->tpAttribute5 |= 0x4;  // may not be split
  EXPECT_EQ(RouteTrainAtPoint(t, 0x40 | 0x20, 0, 0, 0, nullptr, 1), 11);
  EXPECT_EQ(RouteTrainAtPoint(t, 0x40, 0, 0, 0, nullptr, 1), 12);
  EXPECT_EQ(t->dx, -1);
  EXPECT_EQ(GetTrainCount(), 1);
  EXPECT_EQ(Check(), "");
  t->flags |= TRAIN_PARKED;
  EXPECT_EQ(RouteTrainAtPoint(t, 0x40, 0, 0, 0, nullptr, 1), 1);
  t->flags &= ~TRAIN_PARKED;
}

// Parked for joining: the train leaves its queue without its path, waits to be joined with the
// join value and the route point's second line; the next train runs onto its rear and the two
// become one, which then waits the join value.
TEST_F(SplitFixture, AParkForJoiningThatTheNextTrainJoins) {
  TrainRecord* t = FourVehicles(5);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(RouteTrainAtPoint(t, 0x80, 21, 0, 3, nullptr, 0), 10);
  EXPECT_TRUE(t->flags & TRAIN_JOINING);
  EXPECT_EQ(t->wait, 3);
  EXPECT_EQ(t->secondLine, 21u);
  for (TrainRecord* q = Trains.running; q; q = q->nextInQueue) EXPECT_NE(q, t);
  TrainSpec s;
  s.subNumber = 6;
  s.cells = {{12, 30}, {11, 30}};
  ASSERT_NE(PlaceTrain(s), nullptr);
  for (int tick = 1; tick <= 400 && GetTrainCount() > 1; tick++) {
    AdvanceClock();
    ASSERT_EQ(Check(), "") << tick;
  }
  ASSERT_EQ(GetTrainCount(), 1);
  TrainRecord* joined = Trains.first;
  EXPECT_EQ(joined->subNumber, 5u);
  EXPECT_EQ(joined->vehicleCount, 5);
  EXPECT_TRUE(joined->flags & TRAIN_WAITING);
  EXPECT_EQ(joined->listCount, 3);
}

// A train that had reserved its way over a crossing ahead is split, or parked to be joined: no
// mark of its path is left in the grid and no part starts with a reserved path (each path freed
// once, by the sanitizers); the parts then run on with the grid checked.
TEST_F(SplitFixture, SplitsAndParksLeaveNoReservedPath) {
  for (uint32_t command : {0x40u, 0x40u | 0x08u | 0x04u, 0x80u}) {
    Track();
    ASSERT_TRUE(SetCell(27, 30, 0, 32));  // a crossing: the train reserves over it
    TrainRecord* t = FourVehicles(5);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(ReserveAhead(t, 1), 1);
    ASSERT_TRUE(t->flags & TRAIN_RESERVING);
    ASSERT_GT(t->reservedCells, 0);
    int r = RouteTrainAtPoint(t, command, 0, 0, 0, nullptr, 2);
    ASSERT_EQ(r, command == 0x80u ? 10 : 0) << command;
    EXPECT_EQ(Check(), "") << command;
    for (TrainRecord* q = Trains.first; q; q = q->next) {
      EXPECT_FALSE(q->flags & TRAIN_RESERVING) << command;
      EXPECT_EQ(q->reservedCells, 0) << command;
    }
    for (int tick = 1; tick <= 200; tick++) {
      AdvanceClock();
      ASSERT_EQ(Check(), "") << command << " tick " << tick;
    }
  }
}
