// The demonstration network run headless: the start train made on its line in the demonstration
// depot leaves the depot up the spur onto the loop and laps it; its positions are compared with
// the golden text tests/trains/golden/demo.txt (QUIL_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include "core/langtext.h"
#include "elements/demo_layout.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "graphics/graphics_test_util.h"
#include "graphics/vehicles.h"
#include "signalling/signals.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/train_ops.h"
#include "trains/train_running.h"
#include "trains/train_services.h"

using namespace headless;

namespace {

struct DemoRun : ::testing::Test {
  void SetUp() override {
    ResetNetwork();
    FreeDepots();
    ASSERT_NE(InitLineTable(), 0);
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    UseProgramFolder(DataDir());
    ASSERT_EQ(InitLanguage(), 0);
    ASSERT_EQ(LoadLanguageFile(u"quil.lng", 1), LANG_OK);
    ASSERT_EQ(LoadVehicleGraphicSet(645136, 0), 0);
    ASSERT_EQ(LoadVehicleGraphicSet(645120, 0), 0);
  }
  void TearDown() override {
    ResetNetwork();
    FreeDepots();
    FreeHstList();
    ClearLineTable();
    FreeVehicleGraphicLibrary();
    ExitLanguage();
  }
};
}  // namespace

TEST_F(DemoRun, StartTrainLeavesTheDepotAndLapsTheLoop) {
  int depot = DrawStartLayout();
  ASSERT_GT(depot, 0);
  ASSERT_EQ(CreateStartTrain(), 0);
  int line = FindLineByName(GetLangText(LANG_ID(1380)));
  ASSERT_GT(line, 0);
  ASSERT_EQ(GetTrainCount(), 1);
  TrainRecord* t = Trains.first;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->line, (uint32_t)line);
  EXPECT_EQ(t->homeDepot, depot);
  EXPECT_FALSE(t->flags & TRAIN_PARKED);  // started
  // Every 50 ticks the dump; the head's cells seen on the way.
  std::string text;
  std::set<std::pair<int, int>> heads, waitingHeads;
  for (int done = 0; done < 6500; done += 50) {
    for (int i = 0; i < 50; i++) {
      AdvanceClock();
      TrainPosition* p = TrainPositions(Trains.first);
      if (Trains.first->flags & TRAIN_WAITING) waitingHeads.insert({(int)p[0].x, (int)p[0].y});
    }
    text += "tick " + std::to_string(done + 50) + "\n" + DumpTrains();
    TrainPosition* p = TrainPositions(Trains.first);
    heads.insert({(int)p[0].x, (int)p[0].y});
  }
  // The train halts at each of the four stops (its head on the stop's cell).
  for (auto stop :
       {std::pair<int, int>{16389, 16379}, {16383, 16375}, {16386, 16392}, {16380, 16387}})
    EXPECT_TRUE(waitingHeads.count(stop)) << stop.first << "," << stop.second;
  // Off the spur and round the loop: both sides and the top and bottom rows.
  EXPECT_TRUE(heads.count({16380, 16378}));  // the left side above the upper switch
  EXPECT_TRUE(heads.count({16385, 16375}));  // the top row
  EXPECT_TRUE(heads.count({16389, 16384}));  // the right side
  EXPECT_TRUE(heads.count({16385, 16392}));  // the bottom row
  EXPECT_EQ(CheckTrainCells(16370, 16370, 16395, 16395, 0), "");
  ExpectGolden("demo", text);
}

// Two trains due out of the one depot slot in the same minute: the second waits in the depot
// until the first has cleared the slot's exit cell, then follows it. No cell ever holds the codes
// of two trains, and the depot symbol never stands under a train (golden text
// tests/trains/golden/depot_same_minute.txt).
TEST_F(DemoRun, TwoSameMinuteDeparturesFromOneSlotNeverShareACell) {
  int depot = DrawStartLayout();
  ASSERT_GT(depot, 0);
  ASSERT_EQ(CreateLine(u"Loop", 0, 0), 0);
  int line = FindLineByName(u"Loop");
  ASSERT_GT(line, 0);
  for (uint32_t sub = 1; sub <= 2; sub++) {
    TrainRecord header;
    MakeStartTrainHeader(&header, (uint32_t)line, (uint16_t)depot);
    header.subNumber = sub;
    header.scheduleBTime[0] = 0x7F000100;  // every day at 00:01
    header.scheduleBDepot[0] = (uint16_t)depot;
    header.scheduleBSlot[0] = 1;
    ASSERT_EQ(CreateTrain(StartTrainVehicles, &header, -1, 0, 0, nullptr), 0);
  }
  TrainRecord* first = Trains.first;
  ASSERT_NE(first, nullptr);
  TrainRecord* second = first->next;
  ASSERT_NE(second, nullptr);
  int sx, sy, slevel;
  uint32_t direction = 0;
  ASSERT_EQ(GetDepotSlot(depot, 1, &sx, &sy, &slevel, &direction, nullptr, nullptr, nullptr), 0);
  const CellCode slotCode = GetCell(sx, sy, slevel);
  // The parked trains are started in their queue's order (the last parked first).
  const int scheduleFlag = GetEventKindFlag(EVENT_SCHEDULE_B_RUNNING);
  ASSERT_EQ(SetEventKindFlag(EVENT_SCHEDULE_B_RUNNING, 0), 0);
  AdvanceTicks(60 * 50);  // 00:01:00: both leave
  SetEventKindFlag(EVENT_SCHEDULE_B_RUNNING, scheduleFlag);
  EXPECT_FALSE(first->flags & TRAIN_PARKED);
  EXPECT_FALSE(second->flags & TRAIN_PARKED);
  std::string text;
  int bothOut = 0;
  for (int tick = 1; tick <= 6000; tick++) {
    AdvanceClock();
    std::string check = CheckTrainCells(16370, 16370, 16395, 16395, 0);
    ASSERT_EQ(check, "") << "tick " << tick;
    // The slot cell holds a train's code or the slot symbol, never a train over the symbol.
    CellCode c = GetCell(sx, sy, slevel);
    int index;
    if (IsTrainCellCode(c)) {
      TrainRecord* on = FindTrainAt(sx, sy, slevel, &index, c);
      ASSERT_NE(on, nullptr) << "tick " << tick;
      ASSERT_EQ(TrainPositions(on)[index].codeUnder, slotCode) << "tick " << tick;
    } else {
      ASSERT_EQ(c, slotCode) << "tick " << tick;
    }
    if (!bothOut && !(first->flags & TRAIN_LEAVING) && !(second->flags & TRAIN_LEAVING))
      bothOut = tick;
    if (tick % 50 == 0) text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_GT(bothOut, 0);  // the second left once the first had cleared the cell
  ExpectGolden("depot_same_minute", text);
}

// A slot that a train refers to cannot be deleted: parked on it (2), its home (3), named by a
// schedule entry (4), a pending change to it (5); then the depot goes with its only slot.
TEST_F(DemoRun, DeletingASlotThatATrainNeedsIsRefused) {
  int depot = DrawStartLayout();
  ASSERT_GT(depot, 0);
  ASSERT_EQ(CreateLine(u"Loop", 0, 0), 0);
  int line = FindLineByName(u"Loop");
  TrainRecord header;
  MakeStartTrainHeader(&header, (uint32_t)line, (uint16_t)depot);
  ASSERT_EQ(CreateTrain(StartTrainVehicles, &header, -1, 0, 0, nullptr), 0);
  TrainRecord* t = Trains.first;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(DeleteDepotSlot(depot, 1), 2);  // parked on the slot
  ASSERT_EQ(StartTrainsFromDepot(line, 0, 0), 0);
  AdvanceTicks(1000);
  EXPECT_EQ(DeleteDepotSlot(depot, 1), 3);  // its home
  t->homeDepot = 0;
  t->scheduleATime[2] = 0x7F080000;  // every day at 08:00
  t->scheduleADepot[2] = (uint16_t)depot;
  t->scheduleASlot[2] = 1;
  EXPECT_EQ(DeleteDepotSlot(depot, 1), 4);  // a schedule entry
  t->scheduleATime[2] = 0;
  t->scheduleBTime[0] = 0x01080000;  // Mondays at 08:00, the second six
  t->scheduleBDepot[0] = (uint16_t)depot;
  t->scheduleBSlot[0] = 1;
  EXPECT_EQ(DeleteDepotSlot(depot, 1), 4);
  t->scheduleBTime[0] = 0;
  t->flags |= TRAIN_PENDING;
  t->pendingDepot = (uint16_t)depot;
  t->pendingSlot = 1;
  EXPECT_EQ(DeleteDepotSlot(depot, 1), 5);  // a pending change to it
  EXPECT_EQ(CountDepots(nullptr), 1);       // nothing changed by a refusal
  t->flags &= ~TRAIN_PENDING;
  t->pendingDepot = t->pendingSlot = 0;
  EXPECT_EQ(DeleteDepotSlot(depot, 1), 0);
  EXPECT_EQ(CountDepots(nullptr), 0);
}

// A depot slot with a signal system: trains due out of it stay while the system is occupied;
// freed, the first leaves and occupies it again as it goes, so the second stays in the depot
// (golden text tests/trains/golden/depot_slot_system.txt).
TEST_F(DemoRun, ADepotSlotWithASystemHoldsItsTrains) {
  ClearSignals();
  int depot = DrawStartLayout();
  ASSERT_GT(depot, 0);
  ASSERT_EQ(CreateLine(u"Loop", 0, 0), 0);
  int line = FindLineByName(u"Loop");
  ASSERT_GT(line, 0);
  for (uint32_t sub = 1; sub <= 2; sub++) {
    TrainRecord header;
    MakeStartTrainHeader(&header, (uint32_t)line, (uint16_t)depot);
    header.subNumber = sub;
    header.scheduleBTime[0] = 0x7F000100;  // every day at 00:01
    header.scheduleBDepot[0] = (uint16_t)depot;
    header.scheduleBSlot[0] = 1;
    ASSERT_EQ(CreateTrain(StartTrainVehicles, &header, -1, 0, 0, nullptr), 0);
  }
  TrainRecord* first = Trains.first;
  ASSERT_NE(first, nullptr);
  TrainRecord* second = first->next;
  ASSERT_NE(second, nullptr);
  uint32_t system = CreateSignalSystem(0);
  ASSERT_NE(system, 0u);
  ASSERT_EQ(SetSignalSystem(system, u"Slot", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 1), 0);
  int index;
  DepotRecord* d = FindDepotById(depot, 1, &index);
  ASSERT_NE(d, nullptr);
  d->slots[index].signalSystem = system;
  const int scheduleFlag = GetEventKindFlag(EVENT_SCHEDULE_B_RUNNING);
  ASSERT_EQ(SetEventKindFlag(EVENT_SCHEDULE_B_RUNNING, 0), 0);
  AdvanceTicks(60 * 50);  // 00:01:00: both are due
  SetEventKindFlag(EVENT_SCHEDULE_B_RUNNING, scheduleFlag);
  std::string text;
  for (int tick = 50; tick <= 1000; tick += 50) {
    AdvanceTicks(50);
    text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_TRUE(first->flags & TRAIN_LEAVING);  // held in the depot
  EXPECT_TRUE(second->flags & TRAIN_LEAVING);
  ASSERT_EQ(SwitchSignalManually(-1, (int)system, 0, 0), 0);
  text += "freed\n";
  for (int tick = 50; tick <= 3000; tick += 50) {
    AdvanceTicks(50);
    text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_EQ(GetSignalSystemState(system), 2);  // occupied by the train that left
  EXPECT_NE(first->flags & TRAIN_LEAVING, second->flags & TRAIN_LEAVING);  // one left, one stays
  ClearSignals();
  ExpectGolden("depot_slot_system", text);
}
