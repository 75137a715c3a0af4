// Headless runs with signals: a main signal of a timed system holds a train while the window is
// open, a distant signal slows a train to its value while the main signal ahead shows stop, and a
// type-15 switch sends trains by the state of a signal system. The positions are compared with the
// golden texts in tests/trains/golden (QUIL_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"

using namespace headless;

namespace {
// Codes facing a train that runs east: a main signal (pass 443, stop 451) and a distant signal
// (clear 427, caution 435); a contact.
constexpr CellCode MAIN_EAST = 443, DISTANT_EAST = 427, CONTACT = 394;

struct SignalRuns : ::testing::Test {
  void SetUp() override {
    ResetNetwork();
    ClearSignals();
    TrainDrawSuppressed = 1;
  }
  void TearDown() override {
    ClearSignals();
    ResetNetwork();
    TrainDrawSuppressed = 0;
  }
  static void Row(int y, int x0, int x1) {
    for (int x = x0; x <= x1; x++) ASSERT_TRUE(SetCell(x, y, 0, TRACK_WE));
  }
  static uint32_t System(const char16_t* name, int count, const uint8_t* pattern = nullptr,
                         uint32_t length = 0, uint32_t duration = 0) {
    uint32_t id = CreateSignalSystem(0);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(SetSignalSystem(id, name, 0, nullptr, 0, pattern, 1, length, duration, 1, 1, count),
              0);
    return id;
  }
  static SignalElement* Signal(int x, int y, CellCode code, std::vector<uint32_t> tokens,
                               uint32_t linked = 0, int32_t value = 0) {
    EXPECT_TRUE(SetCell(x, y, 0, code));
    SignalElement* e = nullptr;
    EXPECT_EQ(CreateSignalElement(x, y, 0, 0, code, &e), 0);
    SignalElementFields f = {};
    f.kind = e->kind;
    f.tokens = tokens.data();
    f.tokenCount = (int)tokens.size();
    f.linkedId = linked;
    f.trainValue = value;
    EXPECT_EQ(SetSignalElement(x, y, 0, f), 0);
    return e;
  }
  // A contact (acting in both directions) with its actions, optionally released after a delay.
  static SignalElement* Contact(int x, int y, std::vector<int32_t> actions, int32_t delay = 0) {
    EXPECT_TRUE(SetCell(x, y, 0, CONTACT));
    SignalElement* e = nullptr;
    EXPECT_EQ(CreateSignalElement(x, y, 0, 0, CONTACT, &e), 0);
    SignalElementFields f = {};
    f.kind = e->kind;
    f.flags = delay ? SIGEL_DELAYED : 0;
    f.delay = delay;
    f.entry = actions.data();
    f.entryCount = (int)actions.size();
    f.exit = actions.data();
    f.exitCount = (int)actions.size();
    EXPECT_EQ(SetSignalElement(x, y, 0, f), 0);
    return e;
  }
  static std::string Run(int ticks, int every) {
    std::string out;
    for (int done = 0; done < ticks; done += every) {
      AdvanceTicks(every);
      char clock[48];
      std::snprintf(clock, sizeof clock, "%02d:%02d:%02d tick %d\n", DocState.hour, DocState.minute,
                    DocState.second, DocState.tick);
      out += clock + DumpTrains();
    }
    return out;
  }
};
}  // namespace

// A window from 0:00:02 for 15 seconds occupies the system: the main signal shows stop and the
// train waits before it until the window ends.
TEST_F(SignalRuns, ATimedSystemHoldsTheTrainAtItsSignal) {
  Row(10, 5, 60);
  const uint8_t pattern[] = {127, 0, 0, 0x80 | 2, 254, 255, 0};
  uint32_t timed = System(u"Window", 0, pattern, sizeof pattern, 15);
  Signal(30, 10, MAIN_EAST, {timed});
  TrainSpec s;
  s.cells = {{14, 10}, {13, 10}, {12, 10}};
  ASSERT_NE(PlaceTrain(s), nullptr);
  std::string text = Run(1200, 50);
  EXPECT_EQ(GetCell(30, 10, 0), MAIN_EAST);  // clear again after the window
  ExpectGolden("signal_timed", text);
}

// The main signal ahead shows stop (its system occupied): the distant signal before it shows
// caution and the train takes the distant signal's value as its limit; freed, the main signal
// clears, the distant signal with it, and the train runs through.
TEST_F(SignalRuns, ADistantSignalSlowsTheTrainToItsValue) {
  Row(10, 5, 80);
  uint32_t block = System(u"Block", 1);
  SignalElement* main = Signal(50, 10, MAIN_EAST, {block});
  Signal(30, 10, DISTANT_EAST, {}, main->id, 40000);
  EXPECT_EQ(GetCell(50, 10, 0), MAIN_EAST + 8);
  EXPECT_EQ(GetCell(30, 10, 0), DISTANT_EAST + 8);
  TrainSpec s;
  s.cells = {{14, 10}, {13, 10}, {12, 10}};
  s.acceleration = 500;
  s.brake = 1000;
  TrainRecord* t = PlaceTrain(s);
  ASSERT_NE(t, nullptr);
  std::string text;
  for (int tick = 0; tick < 3000 && TrainPositions(t)[0].x < 40; tick += 25) text += Run(25, 25);
  text += "limit " + std::to_string(t->limit2) + "\n";
  EXPECT_EQ(t->limit2, 40000);  // taken at the distant signal
  EXPECT_LT(t->speed, 100000);  // and braking to it
  text += Run(1000, 50);
  EXPECT_EQ(TrainPositions(t)[0].x, 49u);  // held before the main signal
  SwitchSignalManually(-1, (int)block, 0, 0);
  EXPECT_EQ(GetCell(50, 10, 0), MAIN_EAST);
  EXPECT_EQ(GetCell(30, 10, 0), DISTANT_EAST);
  text += "freed\n" + Run(500, 25);
  ExpectGolden("signal_distant", text);
}

// A type-15 switch takes exit 1 while its system is free and exit 2 once it is occupied.
TEST_F(SignalRuns, AStateSwitchFollowsItsSystem) {
  Row(30, 5, 22);
  Row(30, 24, 40);
  for (int i = 1; i <= 8; i++) ASSERT_TRUE(SetCell(23 + i, 30 + i, 0, TRACK_NWSE));
  ASSERT_EQ(PlaceTestSwitch(23, 30, 0, SWITCH_E_SE, SWITCH_STATES), 0);
  uint32_t s = System(u"Route", 0);
  const uint32_t e1[1] = {s};
  uint32_t e2[2] = {SIGTOK_NOT, s};
  ASSERT_EQ(SetStateSwitchExpressions(23, 30, 0, 0, 1, e1, 2, e2, 0, nullptr, 0), 0);
  TrainSpec first;
  first.cells = {{16, 30}, {15, 30}, {14, 30}};
  ASSERT_NE(PlaceTrain(first), nullptr);
  std::string text = Run(300, 50);
  SwitchSignalManually(-1, (int)s, 0, 1);  // occupied: the expression of exit 2 holds
  TrainSpec second;
  second.subNumber = 2;
  second.cells = {{12, 30}, {11, 30}, {10, 30}};
  ASSERT_NE(PlaceTrain(second), nullptr);
  text += "occupied\n" + Run(400, 50);
  ExpectGolden("signal_state_switch", text);
}

// A block: the main signal at 30 shows stop while the block behind it is occupied; the contact at
// 32 occupies it as a train enters, the contact at 60 frees it as the train leaves. The second
// train waits at the signal until the first has left the block.
TEST_F(SignalRuns, TwoTrainsThroughAContactSignalContactBlock) {
  Row(10, 5, 90);
  uint32_t block = System(u"Block", 0);
  Signal(30, 10, MAIN_EAST, {block});
  Contact(32, 10, {(int32_t)block});
  Contact(60, 10, {-(int32_t)block});
  TrainSpec first;
  first.cells = {{24, 10}, {23, 10}, {22, 10}};
  TrainRecord* a = PlaceTrain(first);
  ASSERT_NE(a, nullptr);
  TrainSpec second;
  second.subNumber = 2;
  second.cells = {{14, 10}, {13, 10}, {12, 10}};
  TrainRecord* b = PlaceTrain(second);
  ASSERT_NE(b, nullptr);
  std::string text;
  int held = 0, occupiedSeen = 0;
  for (int tick = 0; tick < 2000; tick += 25) {
    text += Run(25, 25);
    if (GetSignalSystemState(block) == 2) occupiedSeen = 1;
    if (TrainPositions(b)[0].x == 29 && b->speed == 0) held = 1;
  }
  EXPECT_TRUE(occupiedSeen);
  EXPECT_TRUE(held);                       // the second train waited before the signal
  EXPECT_GT(TrainPositions(b)[0].x, 60u);  // and went on once the block was free
  EXPECT_EQ(GetSignalSystemState(block), 3);
  ExpectGolden("signal_block", text);
}

// A delayed release: the contact behind the signal occupies the block and frees it 10 seconds
// later on its own; the second train waits at the signal until then.
TEST_F(SignalRuns, ADelayedReleaseFreesTheBlockLater) {
  Row(10, 5, 90);
  uint32_t block = System(u"Block", 0);
  Signal(30, 10, MAIN_EAST, {block});
  Contact(32, 10, {(int32_t)block}, 10);
  TrainSpec first;
  first.cells = {{24, 10}, {23, 10}, {22, 10}};
  ASSERT_NE(PlaceTrain(first), nullptr);
  TrainSpec second;
  second.subNumber = 2;
  second.cells = {{14, 10}, {13, 10}, {12, 10}};
  TrainRecord* b = PlaceTrain(second);
  ASSERT_NE(b, nullptr);
  std::string text = Run(1500, 50);
  EXPECT_GT(TrainPositions(b)[0].x, 32u);  // released by the delay, the second went on
  EXPECT_EQ(GetSignalSystemState(block), 3);
  ExpectGolden("signal_delayed", text);
}
