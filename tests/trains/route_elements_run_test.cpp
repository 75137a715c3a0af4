// Headless runs of the elements that act on trains on their way: a TP element of two cells holds
// two trains and lets them go at its schedule time in the order they came, holding a third until
// the time after; a route point lets the next train pass and acts on the one after; a Dwx element
// gives passing trains a new second line and number. Dumps compared with tests/trains/golden.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "elements/conditions.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/track_geometry.h"
#include "trains/train_running.h"

using namespace headless;

namespace {
struct RouteRun : ::testing::Test {
  void SetUp() override {
    ResetNetwork();
    FreeTpList();
    RpDeleteAll();
    DwxDeleteAll();
  }
  void TearDown() override {
    TrainLogSink = LogTrainEvent;
    FreeTpList();
    RpDeleteAll();
    DwxDeleteAll();
    ResetNetwork();
  }
};

// A code of the element class that a train running east enters straight on.
CellCode CodeOfClass(int wanted) {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls;
    if (NextCellClass(1, 0, code, &cls, 1) == 1 && cls == wanted) return code;
  }
  return CELL_EMPTY;
}

void Row(int y) {
  for (int x = 10; x <= 90; x++) ASSERT_TRUE(SetCell(x, y, 0, TRACK_WE));
}

TrainRecord* TrainAt(int headX, int y, uint32_t sub) {
  TrainSpec s;
  s.cells = {{headX, y}, {headX - 1, y}, {headX - 2, y}};
  s.subNumber = sub;
  TrainRecord* t = PlaceTrain(s);
  if (t) t->category = 1;
  return t;
}

// Track on row 30 with a TP element at (50, 30): its name, line list and release pattern.
void TpOnRow30(const char16_t* name, const uint32_t* list, int words,
               const std::vector<uint8_t>& pattern) {
  CellCode tp = CodeOfClass(ELEM_TP);
  ASSERT_NE(tp, CELL_EMPTY);
  Row(30);
  const uint32_t times[TP_TIMES] = {};
  ASSERT_TRUE(SetCell(50, 30, 0, tp));
  ASSERT_EQ(SetTpAt(50, 30, 0, name, 0, 0xFF, 0, 0, 0, times, 0), 0);
  ASSERT_EQ(
      SetTpScheduleData(FindTpAt(50, 30, 0), list, words, pattern.data(), (uint32_t)pattern.size()),
      0);
}

// The order in which held trains are let go (their sub-numbers).
std::string Releases;
int CatchRelease(int x, int y, int level, int tpX, int tpY, int tpLevel, int dx, int dy, int kind,
                 int32_t timeValue, uint32_t line, uint32_t secondLine, uint32_t number,
                 uint32_t trainFlags) {
  if (kind == TRAINLOG_HELD_RELEASED) Releases += std::to_string(number) + " ";
  return 0;
}
}  // namespace

TEST_F(RouteRun, ATpOfTwoCellsLetsItsTrainsGoInTheOrderTheyCame) {
  CellCode tp = CodeOfClass(ELEM_TP);
  ASSERT_NE(tp, CELL_EMPTY);
  Row(30);
  Row(34);
  // The main cell on row 30, a part on row 34; releases at 0:01 and 0:02 every day.
  const uint32_t times[TP_TIMES] = {};
  for (int y : {30, 34}) {
    ASSERT_TRUE(SetCell(50, y, 0, tp));
    ASSERT_EQ(SetTpAt(50, y, 0, u"Yard", 0, 0xFF, 0, 0, 0, times, 0), 0);
  }
  const std::vector<uint8_t> pattern = {127, 0, 1, 2, TP_HOUR_END, TP_DAY_END, 0};
  ASSERT_EQ(
      SetTpScheduleData(FindTpAt(50, 30, 0), nullptr, 0, pattern.data(), (uint32_t)pattern.size()),
      0);
  // Train 1 reaches the main cell first, train 2 the part; train 3 follows train 1.
  TrainRecord* first = TrainAt(46, 30, 1);
  TrainRecord* second = TrainAt(30, 34, 2);
  TrainRecord* third = TrainAt(30, 30, 3);
  ASSERT_TRUE(first && second && third);
  Releases.clear();
  TrainLogSink = CatchRelease;
  std::string text;
  int heldUntil[4] = {};  // the last tick each train stood held
  for (int tick = 1; tick <= 150 * 50; tick++) {
    AdvanceClock();
    for (TrainRecord* t = Trains.first; t; t = t->next)
      if (t->flags & TRAIN_HELD) heldUntil[t->subNumber] = tick;
    if (tick % 500 == 0) text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
    // What the train dialog tells of a held train: both held trains go at 0:01:00, the third,
    // held after them, at 0:02:00.
    int reason = -1;
    if (tick == 2500) {
      EXPECT_EQ(GetTpReleaseTime(50, 30, 0, &reason), PackDayTime(1, 0, 1, 0));
      EXPECT_EQ(GetTpReleaseTime(50, 34, 0, &reason), PackDayTime(1, 0, 1, 0));
      EXPECT_EQ(reason, 0);
    }
    if (tick == 5000) EXPECT_EQ(GetTpReleaseTime(50, 30, 0, &reason), PackDayTime(1, 0, 2, 0));
  }
  EXPECT_EQ(GetTpReleaseTime(50, 34, 0, nullptr), 0u);  // no train held there
  EXPECT_EQ(Releases, "1 2 3 ");
  // Trains 1 and 2 go at 0:01:00 (tick 3000), train 3 waits for 0:02:00 (tick 6000).
  EXPECT_EQ(heldUntil[1], 2999);
  EXPECT_EQ(heldUntil[2], 2999);
  EXPECT_EQ(heldUntil[3], 5999);
  ExpectGolden("tp_hold_release", text);
}

TEST_F(RouteRun, ATpLetsATrainGoWhenItsLineListStopsTakingIt) {
  // Releases at 0:05 every day; the list takes trains of second line 5 until 0:00:50 only.
  const uint32_t list[] = {
      1, 5, LREF_WINDOWS, 1, PackDayTime(0x7F, 0, 0, 0), PackDayTime(0x7F, 0, 0, 50)};
  ASSERT_NO_FATAL_FAILURE(TpOnRow30(u"Yard", list, 6, {127, 0, 5, TP_HOUR_END, TP_DAY_END, 0}));
  TrainRecord* t = TrainAt(46, 30, 1);
  ASSERT_NE(t, nullptr);
  t->secondLine = 5;
  int heldUntil = 0, reason = -1;
  uint32_t told = 0;
  for (int tick = 1; tick <= 3000; tick++) {
    AdvanceClock();
    if (t->flags & TRAIN_HELD) {
      heldUntil = tick;
      if (!told) told = GetTpReleaseTime(50, 30, 0, &reason);
    }
  }
  // Told 0:00:50 by the list, and let go then (tick 2500) instead of at 0:05.
  EXPECT_EQ(told, PackDayTime(1, 0, 0, 50));
  EXPECT_EQ(reason, 2);
  EXPECT_EQ(heldUntil, 2499);
}

// A timetable as a user types it: the TP's line list "S1" (a line name alone) holds the trains of
// S1 and lets each go on the minute of its schedule (0:01, then 0:03); a train of another line
// runs past without stopping.
std::vector<std::pair<uint32_t, int>> Departures;  // (train number, tick) of each held release
int RunTick = 0;
int CatchDeparture(int, int, int, int, int, int, int, int, int kind, int32_t, uint32_t, uint32_t,
                   uint32_t number, uint32_t) {
  if (kind == TRAINLOG_HELD_RELEASED) Departures.push_back({number, RunTick});
  return 0;
}

TEST_F(RouteRun, ATpHoldsTheLineItsTypedListNamesToEachMinuteOfItsSchedule) {
  ASSERT_EQ(InitLineTable(), 1);
  ClearLineTable();
  ASSERT_EQ(CreateLine(u"S1", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"R2", 0, 0), 0);
  const uint32_t s1 = (uint32_t)FindLineByName(u"S1"), r2 = (uint32_t)FindLineByName(u"R2");
  uint32_t list[COND_MAX_WORDS];
  const int words = ParseConditionText(u"S1", list, COND_KIND_ACTIONS, list, 0, 0);
  ASSERT_GT(words, 0);
  ASSERT_NO_FATAL_FAILURE(
      TpOnRow30(u"Platform", list, words, {127, 0, 1, 3, TP_HOUR_END, TP_DAY_END, 0}));
  TrainRecord* first = TrainAt(46, 30, 1);
  TrainRecord* other = TrainAt(38, 30, 2);
  TrainRecord* second = TrainAt(30, 30, 3);
  ASSERT_TRUE(first && other && second);
  first->secondLine = second->secondLine = s1;
  other->secondLine = r2;
  Departures.clear();
  TrainLogSink = CatchDeparture;
  int otherHeld = 0;
  for (RunTick = 1; RunTick <= 200 * 50; RunTick++) {
    AdvanceClock();
    otherHeld |= (other->flags & TRAIN_HELD) != 0;
  }
  // 50 ticks a second: 0:01:00 is tick 3000, 0:03:00 tick 9000.
  EXPECT_EQ(Departures, (std::vector<std::pair<uint32_t, int>>{{1, 3000}, {3, 9000}}));
  EXPECT_FALSE(otherHeld);
  ClearLineTable();
}

TEST_F(RouteRun, ARoutePointLetsTheNextTrainPassThenTurnsTheOneAfter) {
  CellCode rp = CodeOfClass(ELEM_ROUTE_POINT);
  ASSERT_NE(rp, CELL_EMPTY);
  Row(30);
  ASSERT_TRUE(SetCell(50, 30, 0, rp));
  ASSERT_EQ(RpReplaceAt(50, 30, 0, 32, 0xFF, 0), 0);
  const uint32_t lengths[4] = {};
  // Action: turn round (0x02) and wait value 2 seconds; the next train passes without action.
  ASSERT_EQ(RpSetLists(50, 30, 0, lengths, 0x02, 0, 0, 15, 5, RP_PASS_NEXT, nullptr), 0);
  TrainRecord* first = TrainAt(46, 30, 1);
  TrainRecord* second = TrainAt(36, 30, 2);
  ASSERT_TRUE(first && second);
  second->secondLine = 4;
  std::string text;
  int passed = 0, turned = 0;
  for (int tick = 1; tick <= 2000; tick++) {
    AdvanceClock();
    passed |= TrainPositions(first)[0].x > 50;
    turned |= second->dx == -1;
    if (tick % 100 == 0) text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_TRUE(passed);
  EXPECT_TRUE(turned);
  EXPECT_LE(TrainPositions(second)[0].x, 50u);
  EXPECT_EQ(FindRpAt(50, 30, 0)->flags & RP_PASS_NEXT, 0u);
  ExpectGolden("rp_pass_then_turn", text);
}

TEST_F(RouteRun, ADwxGivesANewSecondLineAndNumber) {
  CellCode dwx = CodeOfClass(ELEM_DWX);
  ASSERT_NE(dwx, CELL_EMPTY);
  Row(30);
  ASSERT_TRUE(SetCell(50, 30, 0, dwx));
  ASSERT_EQ(DwxCreateNamed(50, 30, 0, u"Change", 0xFF, 0), 0);
  // Trains of second line 5 get second line 9 and number 7.
  const uint32_t list[] = {1, 5, LREF_TARGET | LREF_SUB_NUMBER, 9, 7};
  ASSERT_EQ(DwxSetValues(50, 30, 0, 5, list), 0);
  TrainRecord* t = TrainAt(40, 30, 3);
  ASSERT_NE(t, nullptr);
  t->secondLine = 5;
  std::string text;
  for (int tick = 1; tick <= 1500; tick++) {
    AdvanceClock();
    if (tick % 100 == 0) text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_EQ(t->secondLine, 9u);
  EXPECT_EQ(t->subNumber, 7u);
  ExpectGolden("dwx_change", text);
}
