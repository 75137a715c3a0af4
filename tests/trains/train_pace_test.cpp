// The pace of a running train: at a constant speed on a straight way it passes, in a simulated
// time, the cells its speed gives at the cell scale (speed x time / cell length, a cell being a
// kilometre / scale), at small and large scales alike, also when the scale changes while it runs.
#include <gtest/gtest.h>
#include <cstdint>
#include "trains/headless_run.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

using namespace headless;

namespace {
constexpr int kRow = 100, kTail = 1000;

struct PaceCase {
  uint32_t scale;
  int32_t speed;        // thousandths of a km/h
  int minutes;          // simulated time run
  uint32_t startScale;  // the scale the train starts at; set to `scale` after its first tick
};

// The cells the speed gives in the time: km/h x hours x cells a kilometre.
double CellsFromSpeed(const PaceCase& c) {
  return (double)c.speed / 1000.0 * c.minutes / 60.0 * c.scale;
}

uint32_t TimeStepAt(uint32_t scale, int32_t speed) {
  return SIM_TIME_BASE_NUMERATOR / scale / (uint32_t)speed;
}

// The cells a train passes in the simulated time, its head running east from kTail on a straight
// way long enough for it, the clock advanced tick by tick. -1 when the way or the train could
// not be made, -2 when the train no longer runs at its speed at the end.
long RunCells(const PaceCase& c) {
  ResetNetwork();
  SetSimulationScale(c.startScale);
  int length = (int)(CellsFromSpeed(c) * 1.5) + 40;
  for (int x = kTail - 4; x <= kTail + length; x++)
    if (!SetCell(x, kRow, 0, TRACK_WE)) return -1;
  TrainSpec s;
  s.cells = {{kTail, kRow}, {kTail - 1, kRow}};
  s.maxSpeed = c.speed;  // no acceleration: the speed stands from the first tick
  TrainRecord* t = PlaceTrain(s);
  if (!t) return -1;
  AdvanceClock();
  uint32_t startX = TrainPositions(t)[0].x;
  if (c.scale != c.startScale) {
    // as the simulation settings change the cell scale
    SetSimulationScale(c.scale);
    RecalcTrainTimeSteps();
  }
  AdvanceTicks(c.minutes * 60 * 50 - 1);
  if (t->speed != c.speed || (t->flags & (TRAIN_BLOCKED | TRAIN_WAITING))) return -2;
  return (long)TrainPositions(t)[0].x - (long)startX;
}
}  // namespace

// Allowed: the quarter step running when the time ends (one cell either way); the time step
// rounded down, which makes every quarter step shorter by less than one part in the step (a
// little faster, never slower); after a change of scale, the rest of the quarter step begun at
// the old scale, which is run out once at the new pace (the accumulator keeps it).
TEST(TrainPace, CellsPassedMatchSpeedTimesTimeOverTheCellLength) {
  const PaceCase cases[] = {
      {8, 30000, 10, 8},  {16, 30000, 10, 16}, {32, 30000, 10, 32}, {64, 30000, 10, 64},
      {8, 5000, 30, 8},   {64, 5000, 10, 64},  {8, 120000, 5, 8},   {64, 120000, 5, 64},
      {16, 77000, 5, 16}, {32, 160000, 5, 32}, {64, 160000, 5, 64}, {64, 300000, 2, 64},
      {2, 30000, 60, 2},  {90, 30000, 10, 90}, {8, 30000, 10, 64},  {64, 30000, 10, 8},
  };
  for (const PaceCase& c : cases) {
    double expected = CellsFromSpeed(c);
    uint32_t step = TimeStepAt(c.scale, c.speed), oldStep = TimeStepAt(c.startScale, c.speed);
    double leftOver = oldStep > step ? ((double)oldStep / step - 1.0) / 4.0 : 0.0;
    double slowest = expected - 1.0 - leftOver;
    double fastest = expected * (1.0 + 1.0 / (double)step) + 1.0;
    long cells = RunCells(c);
    EXPECT_TRUE(cells >= slowest && cells <= fastest)
        << "scale " << c.scale << " (started at " << c.startScale << "), " << c.speed
        << "/1000 km/h, " << c.minutes << " min: " << cells << " cells, " << expected
        << " from the speed, " << slowest << " .. " << fastest << " allowed";
  }
  ResetNetwork();
}
