// Trains coming home and changing on their way: the depot entry (taken in head-on and stored
// turned round, the slot flags' refusals, a refused train passing on or stopping on the slot, a
// slot whose parked train leaves after a refused train cleared it), the take-over of a TP's data
// (attributes, pending goal, schedules, sub-numbers, vehicle index) and the leave triggers. The
// runs are headless and compared with golden texts; the grid agrees with the trains after every
// tick.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "elements/element_services.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/train_depot.h"
#include "trains/train_move.h"
#include "trains/train_ops.h"
#include "trains/train_running.h"

using namespace headless;

namespace {
constexpr CellCode SLOT_WE = 136;  // a depot slot on a west-east track
constexpr uint32_t EAST = 8, WEST = 4;

struct Event {
  int kind, x, y;
  uint32_t sub;
};
std::vector<Event> Events;
int RecordEvent(int kind, int x, int y, int level, int line, int secondLine, int subNumber,
                int32_t value) {
  Events.push_back({kind, x, y, (uint32_t)subNumber});
  return 0;
}

struct DepotFixture : ::testing::Test {
  void SetUp() override {
    ResetNetwork();
    FreeDepots();
    Events.clear();
    TrainMoveEventSink = RecordEvent;
  }
  void TearDown() override {
    TrainMoveEventSink = AddEventDisplayEntry;
    ResetNetwork();
    FreeDepots();
  }
};

// A west-east track on row y from x0 to x1.
void Row(int y, int x0, int x1) {
  for (int x = x0; x <= x1; x++) ASSERT_TRUE(SetCell(x, y, 0, TRACK_WE));
}

// A slot symbol at (x, y) made slot `slot` of the depot named; its id, 0 when it failed.
int Slot(int x, int y, const char16_t* name, int slot, uint32_t direction, uint32_t flags) {
  if (!SetCell(x, y, 0, SLOT_WE)) return 0;
  if (CreateDepotSlotAt(x, y, 0, name, slot) > 1) return 0;
  int id = FindDepotAt(x, y, 0, nullptr);
  if (!id || ChangeDepotSlot(id, name, u"", slot, slot, direction, 0, 0, flags) != 0) return 0;
  return id;
}

// A running train heading east with its head at x on row y, `cells` long, two vehicles 1 and 2.
TrainRecord* EastTrain(int x, int y, int cells, uint32_t sub) {
  TrainSpec s;
  s.subNumber = sub;
  for (int i = 0; i < cells; i++) s.cells.push_back({x - i, y});
  s.vehicles = 2;
  TrainRecord* t = PlaceTrain(s);
  if (!t) return nullptr;
  TrainVehicleEntry* v = TrainVehicles(t);
  v[0].id = 1, v[1].id = 2;
  v[1].flags = 0x8000;
  return t;
}

// The events in order, a repeat of the one before left out (as the event list drops it).
std::string EventsText() {
  std::string out;
  for (size_t i = 0; i < Events.size(); i++) {
    const Event& e = Events[i];
    if (i > 0 && Events[i - 1].kind == e.kind && Events[i - 1].x == e.x && Events[i - 1].y == e.y &&
        Events[i - 1].sub == e.sub)
      continue;
    out += "event " + std::to_string(e.kind) + " at " + std::to_string(e.x) + "," +
           std::to_string(e.y) + " train " + std::to_string(e.sub) + "\n";
  }
  return out;
}

// The ticks run with the grid checked after each; the dump every 50 ticks.
std::string RunChecked(int ticks, int y0, int y1) {
  std::string wrong;
  std::string out = RunCheckedDumps(ticks, 0, y0, 60, y1, &wrong);
  EXPECT_EQ(wrong, "");
  return out;
}

void ExpectParkedAt(TrainRecord* t, int x, int y) {
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->flags & TRAIN_PARKED);
  EXPECT_EQ(t->cellCode, 0);
  EXPECT_EQ(t->subCellOffset, 0);
  TrainPosition* p = TrainPositions(t);
  for (int i = 0; i <= t->positionCount; i++) {
    EXPECT_EQ(p[i].codeUnder, 65535) << i;
    EXPECT_EQ((int)p[i].x, x) << i;
    EXPECT_EQ((int)p[i].y, y) << i;
  }
  int parked = 0;
  for (TrainRecord* q = Trains.parked; q; q = q->nextInQueue) parked += q == t;
  EXPECT_EQ(parked, 1);
}
}  // namespace

// Two trains run into slots of their home depots: the one whose slot faces its way parks as it
// is, the one whose slot faces the other way is stored turned round (vehicles in reverse order,
// each facing the other way). The cells they held are track again; started from the depot the
// first leaves the slot in the slot's direction.
TEST_F(DepotFixture, ATrainEntersItsSlotHeadOnOrFacingTheOtherWay) {
  Row(30, 5, 30);
  Row(40, 5, 30);
  int east = Slot(25, 30, u"East", 1, EAST, 0), west = Slot(25, 40, u"West", 1, WEST, 0);
  ASSERT_GT(east, 0);
  ASSERT_GT(west, 0);
  TrainRecord* a = EastTrain(12, 30, 3, 1);
  TrainRecord* b = EastTrain(12, 40, 3, 2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->homeDepot = (uint16_t)east, a->homeSlot = 1;
  b->homeDepot = (uint16_t)west, b->homeSlot = 1;
  std::string text = RunChecked(600, 25, 45);
  ExpectParkedAt(a, 25, 30);
  ExpectParkedAt(b, 25, 40);
  EXPECT_FALSE(a->flags & TRAIN_TURNED);
  EXPECT_EQ(TrainVehicles(a)[0].id, 1u);
  EXPECT_EQ(TrainVehicles(a)[1].flags, 0x8000u);
  EXPECT_TRUE(b->flags & TRAIN_TURNED);
  EXPECT_EQ(TrainVehicles(b)[0].id, 2u);
  EXPECT_EQ(TrainVehicles(b)[0].flags, 0u);
  EXPECT_EQ(TrainVehicles(b)[1].id, 1u);
  EXPECT_EQ(TrainVehicles(b)[1].flags, 0x8000u);
  for (int x = 5; x <= 30; x++) {
    EXPECT_EQ(GetCell(x, 30, 0), x == 25 ? SLOT_WE : TRACK_WE) << x;
    EXPECT_EQ(GetCell(x, 40, 0), x == 25 ? SLOT_WE : TRACK_WE) << x;
  }
  EXPECT_EQ(Events.size(), 0u) << EventsText();  // both in their home slots
  ASSERT_EQ(StartTrainFromDepot(a, -1, 0, 0), 0);
  text += "started\n" + RunChecked(200, 25, 45);
  EXPECT_FALSE(a->flags & (TRAIN_PARKED | TRAIN_LEAVING));
  EXPECT_GT(TrainPositions(a)[0].x, 25u);
  ExpectGolden("depot_enter", text);
}

// The slot flags: 0x2000 lets in only the train whose pending change names the slot (the train
// heading for the next slot of the depot passes over it and parks there); 0x4000 only trains with
// a pending change (the train without passes over it, and over a second one that ends its track,
// where it stops with event 6); 0x8000 takes no train in but resets the second line, type and
// category and ends the pending change.
TEST_F(DepotFixture, RefusedTrainsDriveOnOverTheSlotCell) {
  Row(30, 5, 40);
  Row(40, 5, 21);
  Row(50, 5, 40);
  int yard = Slot(15, 30, u"Yard", 1, EAST, SLOT_ONLY_NAMED);
  ASSERT_GT(yard, 0);
  ASSERT_EQ(Slot(22, 30, u"Yard", 2, EAST, SLOT_ONLY_NAMED), yard);
  ASSERT_GT(Slot(15, 40, u"Shed", 1, EAST, SLOT_ONLY_PENDING), 0);
  ASSERT_GT(Slot(22, 40, u"End", 1, EAST, SLOT_ONLY_PENDING), 0);
  int wash = Slot(15, 50, u"Wash", 1, EAST, SLOT_TAKES_NONE | SLOT_KEEP_TYPE);
  ASSERT_GT(wash, 0);
  TrainRecord* a = EastTrain(9, 30, 2, 1);
  TrainRecord* b = EastTrain(9, 40, 2, 2);
  TrainRecord* c = EastTrain(9, 50, 2, 3);
  ASSERT_TRUE(a && b && c);
  a->flags |= TRAIN_PENDING;
  a->pendingDepot = (uint16_t)yard, a->pendingSlot = 2;
  c->flags |= TRAIN_PENDING;
  c->pendingDepot = (uint16_t)wash, c->pendingSlot = 1;
  c->line = 1, c->secondLine = 7, c->type = 3, c->homeType = 1, c->category = 2;
  c->homeCategory = 1;
  std::string text = RunChecked(1000, 25, 55);
  ExpectParkedAt(a, 22, 30);
  EXPECT_FALSE(a->flags & TRAIN_PENDING);
  EXPECT_FALSE(b->flags & TRAIN_PARKED);
  EXPECT_EQ(TrainPositions(b)[0].x, 22u);  // stopped on the slot at the end of its track
  EXPECT_TRUE(b->flags & TRAIN_BLOCKED);
  EXPECT_FALSE(c->flags & (TRAIN_PARKED | TRAIN_PENDING));
  EXPECT_EQ(TrainPositions(c)[0].x, 40u);  // ran on to the end of its row
  EXPECT_EQ(c->secondLine, 1u);
  EXPECT_EQ(c->type, 3u);  // the slot keeps the type
  EXPECT_EQ(c->category, 1u);
  text += EventsText();
  ExpectGolden("depot_refused", text);
}

// A refused train runs over a slot whose parked train is started while the refused train covers
// the slot cell: the started train waits in the depot until the cell is clear, then follows.
TEST_F(DepotFixture, ATrainStartedUnderARefusedTrainLeavesWhenTheSlotIsClear) {
  Row(60, 5, 50);
  int rest = Slot(20, 60, u"Rest", 1, EAST, SLOT_ONLY_PENDING);
  ASSERT_GT(rest, 0);
  TrainRecord* parked = EastTrain(19, 60, 2, 1);
  ASSERT_NE(parked, nullptr);
  parked->flags |= TRAIN_PENDING;
  parked->pendingDepot = (uint16_t)rest, parked->pendingSlot = 1;
  parked->homeDepot = (uint16_t)rest, parked->homeSlot = 1;
  ASSERT_EQ(EnterDepot(parked, 20, 60, 0), 1);
  ExpectParkedAt(parked, 20, 60);
  TrainRecord* moving = EastTrain(10, 60, 3, 2);
  ASSERT_NE(moving, nullptr);
  std::string text;
  int started = 0, waitedOnCell = 0;
  for (int tick = 1; tick <= 900; tick++) {
    AdvanceClock();
    ASSERT_EQ(CheckTrainCells(0, 55, 60, 65, 0), "") << tick;
    if (!started && TrainPositions(moving)[0].x == 21) {
      ASSERT_EQ(StartTrainFromDepot(parked, -1, 0, 0), 0);
      text += "tick " + std::to_string(tick) + " started\n" + DumpTrains();
      started = tick;
    }
    if (started && (parked->flags & TRAIN_LEAVING) && IsTrainCellCode(GetCell(20, 60, 0)))
      waitedOnCell++;
    if (tick % 50 == 0) text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_GT(started, 0);
  EXPECT_GT(waitedOnCell, 0);  // it did wait for the refused train
  EXPECT_FALSE(parked->flags & (TRAIN_PARKED | TRAIN_LEAVING));
  EXPECT_LT(TrainPositions(parked)[0].x, TrainPositions(moving)[0].x);
  ExpectGolden("depot_start_behind", text);
}

// The refusal rules of a slot, and the event of a slot that is neither the train's home nor in
// its schedules.
TEST_F(DepotFixture, WhichTrainsASlotTakesIn) {
  Row(30, 5, 30);
  int named = Slot(20, 30, u"Named", 1, EAST, SLOT_ONLY_NAMED);
  int pending = Slot(22, 30, u"Pending", 1, EAST, SLOT_ONLY_PENDING);
  int open = Slot(24, 30, u"Open", 3, EAST, 0);
  ASSERT_TRUE(named && pending && open);
  struct Case {
    int x, depot, slot;
    uint32_t pendingFlag;
    int pendingDepot, pendingSlot, homeDepot, scheduleBDepot, scheduleBSlot;
    int taken, event10;
  } cases[] = {
      {20, named, 1, TRAIN_PENDING, named, 1, 0, 0, 0, 1, 1},  // named: in (not its own: event)
      {20, named, 1, TRAIN_PENDING, named, 2, 0, 0, 0, 0, 0},  // another slot of the depot
      {20, named, 1, 0, named, 1, 0, 0, 0, 0, 0},              // no pending change
      {22, pending, 1, 0, 0, 0, 0, 0, 0, 0, 0},                // no pending change
      {22, pending, 1, TRAIN_PENDING, open, 3, pending, 0, 0, 1, 0},  // pending elsewhere: in
      {24, open, 3, 0, 0, 0, 0, open, 0x8003, 1, 0},  // named by schedule B (its flag ignored)
      {24, open, 3, 0, 0, 0, open, 0, 0, 1, 1},       // home slot 1 is another slot
  };
  uint32_t sub = 1;
  for (const Case& k : cases) {
    Events.clear();
    TrainRecord* t = EastTrain(k.x - 1, 30, 2, sub++);
    ASSERT_NE(t, nullptr);
    t->flags |= k.pendingFlag;
    t->pendingDepot = (uint16_t)k.pendingDepot, t->pendingSlot = (uint16_t)k.pendingSlot;
    t->homeDepot = (uint16_t)k.homeDepot, t->homeSlot = 1;
    t->scheduleBTime[2] = 0x7F000100;
    t->scheduleBDepot[2] = (uint16_t)k.scheduleBDepot,
    t->scheduleBSlot[2] = (uint16_t)k.scheduleBSlot;
    EXPECT_EQ(EnterDepot(t, k.x, 30, 0), k.taken) << sub;
    EXPECT_EQ((int)Events.size(), k.event10) << sub;
    if (k.event10) {
      EXPECT_EQ(Events[0].kind, EVENT_FOREIGN_SLOT);
    }
    if (!k.taken) {
      EXPECT_EQ(t->flags & TRAIN_PENDING, k.pendingFlag) << sub;  // a refusal changes nothing
      RemoveTrainFromGrid(1, (int)t->subNumber);
    } else {
      EXPECT_EQ(GetCell(k.x - 1, 30, 0), TRACK_WE);
      DeleteTrain(t);
    }
    EXPECT_EQ(CheckTrainCells(0, 25, 40, 35, 0), "") << sub;
  }
}

// Faults mended: the depot entry releases the train's reserved path with its flag (no marks are
// left in the grid for no train), and an unused entry (the tail that never held a cell) gives no
// 65535 back into the grid.
TEST_F(DepotFixture, EnteringADepotLeavesNoReservationAndNoStrayCode) {
  Row(30, 5, 40);
  ASSERT_TRUE(SetCell(14, 30, 0, 32));  // a crossing: the train reserves from here
  int depot = Slot(20, 30, u"Home", 1, EAST, 0);
  ASSERT_GT(depot, 0);
  TrainRecord* t = EastTrain(12, 30, 3, 1);
  ASSERT_NE(t, nullptr);
  t->homeDepot = (uint16_t)depot, t->homeSlot = 1;
  ASSERT_EQ(ReserveAhead(t, 1), 1);
  ASSERT_TRUE(t->flags & TRAIN_RESERVING);
  ASSERT_GT(t->reservedCells, 0);
  TrainPosition* tail = &TrainPositions(t)[t->positionCount];
  tail->x = 7, tail->y = 30, tail->level = 0;
  tail->cell = GetCellAddress(7, 30, 0);
  ASSERT_EQ(tail->codeUnder, 65535);
  ASSERT_EQ(EnterDepot(t, 20, 30, 0), 1);
  EXPECT_FALSE(t->flags & TRAIN_RESERVING);
  EXPECT_EQ(t->reservedCells, 0);
  EXPECT_EQ(CheckTrainCells(0, 25, 45, 35, 0), "");
  for (int x = 5; x <= 40; x++)
    EXPECT_EQ(GetCell(x, 30, 0), x == 14 ? 32 : x == 20 ? SLOT_WE : TRACK_WE) << x;
}

// A train that waited behind another for an element ahead and then goes into a depot has left
// the way to that element: it comes out again without the mark, and so halts at the first stop
// that applies. The same for a mark read from a file, whose element is not known.
TEST_F(DepotFixture, ATrainTakenIntoADepotLosesItsSkipMark) {
  Row(30, 5, 40);
  int depot = Slot(20, 30, u"Home", 1, EAST, 0);
  ASSERT_GT(depot, 0);
  for (int known = 0; known <= 1; known++) {
    TrainRecord* t = EastTrain(12, 30, 3, (uint32_t)(1 + known));
    ASSERT_NE(t, nullptr);
    if (known)
      SetSkipMark(t, 25, 30, 0, 13);
    else
      t->flags |= TRAIN_SKIP_STOP;
    ASSERT_EQ(EnterDepot(t, 20, 30, 0), 1);
    EXPECT_TRUE(t->flags & TRAIN_PARKED);
    EXPECT_FALSE(t->flags & TRAIN_SKIP_STOP) << known;
  }
}

namespace {
// The data a TP gives a train that changes nothing: the train's own values.
TpTrainData OwnData(const TrainRecord* t) {
  TpTrainData d = {};
  d.line = t->line;
  d.secondLine = t->secondLine;
  d.subNumber = t->subNumber;
  d.minWait = t->minWait, d.maxWait = t->maxWait;
  d.type = t->type, d.homeType = t->homeType, d.category = t->category;
  d.attribute5 = t->tpAttribute5;
  d.flags = t->flags;
  d.wayKinds = t->wayKinds;
  d.pendingDepot = t->pendingDepot, d.pendingSlot = t->pendingSlot;
  d.acceleration = t->acceleration, d.brake = t->brake, d.maxSpeed = t->maxSpeed;
  d.vehicleIndex = t->vehicleIndex, d.blockedLimit = t->blockedLimit;
  for (int i = 0; i < 6; i++) {
    d.scheduleATime[i] = t->scheduleATime[i];
    d.scheduleADepot[i] = t->scheduleADepot[i];
    d.scheduleASlot[i] = t->scheduleASlot[i];
    d.scheduleBTime[i] = t->scheduleBTime[i];
    d.scheduleBDepot[i] = t->scheduleBDepot[i];
    d.scheduleBSlot[i] = t->scheduleBSlot[i];
  }
  d.value = d.releaseTime = -1;
  return d;
}
}  // namespace

// A train behind a crossing with a reserved path: its own values taken over release nothing and
// raise nothing; a change of the second line releases the reservation; type and category 0 give
// the home values; the pending goal is taken only with a pending change.
TEST_F(DepotFixture, TheTakeOverOfAttributes) {
  Row(30, 5, 40);
  ASSERT_TRUE(SetCell(14, 30, 0, 32));
  TrainRecord* t = EastTrain(12, 30, 3, 5);
  ASSERT_NE(t, nullptr);
  t->secondLine = 4, t->type = 2, t->homeType = 6, t->category = 3, t->homeCategory = 1;
  ASSERT_EQ(ReserveAhead(t, 1), 1);
  ASSERT_TRUE(t->flags & TRAIN_RESERVING);
  int32_t reserved = t->reservedCells;
  TpTrainData d = OwnData(t);
  ApplyTpTrainData(t, &d);
  EXPECT_TRUE(t->flags & TRAIN_RESERVING);
  EXPECT_EQ(t->reservedCells, reserved);
  EXPECT_EQ(Events.size(), 0u) << EventsText();
  EXPECT_EQ(t->subNumber, 5u);
  EXPECT_EQ(CheckTrainCells(0, 25, 45, 35, 0), "");

  struct Case {
    uint32_t secondLine, type, category, flags;
    uint16_t depot, slot;
    uint32_t wantSecond, wantType, wantCategory;
    uint16_t wantDepot, wantSlot;
    int released;
  } cases[] = {
      {9, 2, 3, 0, 0, 0, 9, 2, 3, 0, 0, 1},              // a new second line
      {0, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 1},              // second line 0: the line
      {4, 0, 0, 0, 0, 0, 4, 6, 1, 0, 0, 1},              // type and category 0: home values
      {4, 2, 3, 0, 3, 2, 4, 2, 3, 0, 0, 0},              // no pending change: no goal taken
      {4, 2, 3, TRAIN_PENDING, 3, 2, 4, 2, 3, 3, 2, 1},  // a pending change: its goal
  };
  for (const Case& k : cases) {
    t->secondLine = 4, t->type = 2, t->category = 3;
    t->flags &= ~TRAIN_PENDING;
    t->pendingDepot = t->pendingSlot = 0;
    if (!(t->flags & TRAIN_RESERVING)) {
      ASSERT_EQ(ReserveAhead(t, 1), 1);
    }
    ASSERT_TRUE(t->flags & TRAIN_RESERVING);
    TpTrainData c = OwnData(t);
    c.secondLine = k.secondLine, c.type = k.type, c.category = k.category;
    c.flags = (t->flags & ~TRAIN_PENDING) | k.flags;
    c.pendingDepot = k.depot, c.pendingSlot = k.slot;
    ApplyTpTrainData(t, &c);
    EXPECT_EQ(t->secondLine, k.wantSecond) << k.secondLine;
    EXPECT_EQ(t->type, k.wantType);
    EXPECT_EQ(t->category, k.wantCategory);
    EXPECT_EQ(t->pendingDepot, k.wantDepot);
    EXPECT_EQ(t->pendingSlot, k.wantSlot);
    EXPECT_EQ((t->flags & TRAIN_RESERVING) == 0, k.released != 0);
    EXPECT_EQ(CheckTrainCells(0, 25, 45, 35, 0), "");
  }
  // With attribute 5 asking for more than running without a path, a released path is searched
  // again at once.
  ASSERT_EQ(ReserveAhead(t, 1), 1);
  ASSERT_TRUE(t->flags & TRAIN_RESERVING);
  TpTrainData c = OwnData(t);
  c.secondLine = 11;
  c.attribute5 = 0x2;
  ApplyTpTrainData(t, &c);
  EXPECT_EQ(t->secondLine, 11u);
  EXPECT_EQ(t->tpAttribute5, 0x2u);
  EXPECT_TRUE(t->flags & TRAIN_RESERVING);
  EXPECT_EQ(CheckTrainCells(0, 25, 45, 35, 0), "");
  EXPECT_EQ(Events.size(), 0u) << EventsText();
}

// Schedule entries: time 0 clears the entry; a depot below 1 means the home depot and slot with
// the entry's own 0x8000 flag, or nothing without a home depot; other entries as given.
TEST_F(DepotFixture, TheTakeOverOfSchedules) {
  Row(30, 5, 40);
  TrainRecord* t = EastTrain(12, 30, 3, 1);
  ASSERT_NE(t, nullptr);
  struct Case {
    uint16_t home;
    uint32_t time;
    uint16_t depot, slot;
    uint32_t wantTime;
    uint16_t wantDepot, wantSlot;
  } cases[] = {
      {7, 0x7F000100, 3, 0x8002, 0x7F000100, 3, 0x8002},  // as given
      {7, 0, 3, 2, 0, 0, 0},                              // time 0: cleared
      {7, 0x01000200, 0, 0x8005, 0x01000200, 7, 0x8004},  // home depot 7 slot 4, the flag kept
      {7, 0x01000200, 0xFFFF, 0, 0x01000200, 7, 4},       // a negative depot: home too
      {0, 0x01000200, 0, 2, 0, 0, 0},                     // no home depot: cleared
  };
  for (const Case& k : cases) {
    t->homeDepot = k.home, t->homeSlot = 4;
    TpTrainData d = OwnData(t);
    for (int i = 0; i < 6; i++) {
      d.scheduleBTime[i] = k.time, d.scheduleBDepot[i] = k.depot, d.scheduleBSlot[i] = k.slot;
      d.scheduleATime[5 - i] = k.time, d.scheduleADepot[5 - i] = k.depot;
      d.scheduleASlot[5 - i] = k.slot;
    }
    ApplyTpTrainData(t, &d);
    for (int i = 0; i < 6; i++) {
      EXPECT_EQ(t->scheduleBTime[i], k.wantTime) << k.time << " " << i;
      EXPECT_EQ(t->scheduleBDepot[i], k.wantDepot);
      EXPECT_EQ(t->scheduleBSlot[i], k.wantSlot);
      EXPECT_EQ(t->scheduleATime[i], k.wantTime);
      EXPECT_EQ(t->scheduleADepot[i], k.wantDepot);
      EXPECT_EQ(t->scheduleASlot[i], k.wantSlot);
    }
  }
}

// Sub-numbers: the lowest and highest free numbers of the line, a taken one (event 29), none free
// (event 28), and numbers no train may carry (refused as taken, event 29; the fault: they were
// taken over). Every refusal keeps the number; a change keeps the list of all trains sorted.
TEST_F(DepotFixture, TheTakeOverOfSubNumbers) {
  Row(30, 5, 40);
  TrainRecord* t = EastTrain(12, 30, 2, 500);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(EastTrain(20, 30, 2, 1), nullptr);
  ASSERT_NE(EastTrain(24, 30, 2, 2), nullptr);
  ASSERT_NE(EastTrain(28, 30, 2, 999), nullptr);
  struct Case {
    uint32_t asked;
    int result;
    uint32_t want;
    int event;
  } cases[] = {
      {500, 1, 500, 0},                     // its own number
      {SUBNUMBER_LOWEST_FREE, 0, 3, 0},     // 1 and 2 taken
      {SUBNUMBER_HIGHEST_FREE, 0, 998, 0},  // 999 taken
      {2, 3, 998, EVENT_NUMBER_TAKEN},      // taken by another train of the line
      {700, 0, 700, 0},
      {1000, 3, 700, EVENT_NUMBER_TAKEN},  // beyond the numbers a train may carry
      {0, 3, 700, EVENT_NUMBER_TAKEN},
      {32768, 3, 700, EVENT_NUMBER_TAKEN},
  };
  for (const Case& k : cases) {
    Events.clear();
    EXPECT_EQ(SetTrainSubNumber(t, k.asked, 1, 0, 2), k.result) << k.asked;
    EXPECT_EQ(t->subNumber, k.want) << k.asked;
    ASSERT_EQ((int)Events.size(), k.event ? 1 : 0) << k.asked;
    if (k.event) {
      EXPECT_EQ(Events[0].kind, k.event);
      EXPECT_EQ(Events[0].x, 1);
      EXPECT_EQ(Events[0].y, 2);
    }
    uint32_t last = 0;
    int count = 0;
    for (TrainRecord* q = Trains.first; q; q = q->next, count++) {
      EXPECT_GT(q->subNumber, last);
      last = q->subNumber;
    }
    EXPECT_EQ(count, 4);
  }
  // Every number of the line taken: the lowest free one is asked at the TP, event 28.
  for (uint32_t n = 3; n <= 998; n++) {
    TrainRecord* q = AllocTrainRecord(1, 1);
    ASSERT_NE(q, nullptr);
    q->line = 1, q->subNumber = n == 700 ? 1000 : n;
    q->flags = TRAIN_PARKED;
    ASSERT_EQ(InsertTrain(q), 0);
  }
  Events.clear();
  TpTrainData d = OwnData(t);
  d.subNumber = SUBNUMBER_LOWEST_FREE;
  ApplyTpTrainData(t, &d);
  EXPECT_EQ(t->subNumber, 700u);
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].kind, EVENT_NO_FREE_NUMBER);
  EXPECT_EQ(Events[0].x, 12);  // at the head cell
}

// The vehicle index: a value at or above 0 below the count, a negative one counted from the end
// when its size is below the count, anything else keeps the index; wait range, speeds, brake and
// acceleration with their steps and the blocked limit are taken.
TEST_F(DepotFixture, TheTakeOverOfTheRest) {
  Row(30, 5, 40);
  TrainRecord* t = EastTrain(12, 30, 2, 1);
  ASSERT_NE(t, nullptr);
  struct {
    int32_t given, want;
  } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 1}, {-2, 1}, {-3, 1}};
  for (auto k : cases) {
    TpTrainData d = OwnData(t);
    d.vehicleIndex = k.given;
    ApplyTpTrainData(t, &d);
    EXPECT_EQ(t->vehicleIndex, k.want) << k.given;
  }
  TpTrainData d = OwnData(t);
  d.minWait = 5, d.maxWait = 9, d.acceleration = 500, d.brake = 1000, d.maxSpeed = 50000;
  d.blockedLimit = 4;
  ApplyTpTrainData(t, &d);
  EXPECT_EQ(t->minWait, 5);
  EXPECT_EQ(t->maxWait, 9);
  EXPECT_EQ(t->accelerationStep, SpeedStepOf(500));
  EXPECT_EQ(t->brakeStep, SpeedStepOf(1000));
  EXPECT_EQ(t->maxSpeed, 50000);
  EXPECT_EQ(t->targetSpeed, 50000);
  EXPECT_EQ(t->blockedLimit, 4);
}

// A contact counts the train in when the train enters it in the contact's direction and out when
// it passes it the other way: the train runs east over the contact, turns round before a buffer
// stop and comes back west over it. Each trigger the contact reports done clears the cell's mark.
TEST_F(DepotFixture, PassedElementsHearTheTrainAfterATurn) {
  ClearSignals();
  Row(30, 11, 24);
  CellCode stop = CELL_EMPTY;
  for (CellCode code = 0; code < 0x4000 && stop == CELL_EMPTY; code++) {
    int cls;
    NextCellClass(1, 0, code, &cls, 1);
    if (cls == ELEM_BUFFER_STOP) stop = code;
  }
  ASSERT_NE(stop, CELL_EMPTY);
  ASSERT_TRUE(SetCell(25, 30, 0, stop));
  const CellCode contactEast = 395;  // a contact on a west-east track facing east
  ASSERT_TRUE(SetCell(15, 30, 0, contactEast));
  uint32_t id = CreateSignalSystem(0);
  ASSERT_NE(id, 0u);
  SignalSystem* system = FindSignalSystem(id);
  system->maximum = 5;
  SignalElement* contact;
  ASSERT_EQ(CreateSignalElement(15, 30, 0, 0, contactEast, &contact), 0);
  ASSERT_EQ(contact->kind, (uint32_t)SIGKIND_CONTACT);
  contact->entryCount = contact->exitCount = 1;
  contact->entry[0] = (int32_t)id, contact->entryRefs[0] = system;
  contact->exit[0] = -(int32_t)id, contact->exitRefs[0] = system;
  TrainRecord* t = EastTrain(13, 30, 2, 1);
  ASSERT_NE(t, nullptr);
  std::string counts;
  int last = -1, turned = 0;
  for (int tick = 1; tick <= 1200; tick++) {
    AdvanceClock();
    ASSERT_EQ(CheckTrainCells(0, 25, 40, 35, 0), "") << tick;
    if (t->dx < 0) turned = 1;
    if (system->count != last) {
      last = system->count;
      counts += std::to_string(last) + (turned ? "w" : "e") + " ";
    }
    TrainPosition* p = TrainPositions(t);
    for (int i = 0; i <= t->positionCount; i++)
      ASSERT_FALSE(p[i].vehicleMark & VEHICLE_MARK_SIGNAL) << tick;  // every trigger was done
  }
  EXPECT_TRUE(turned);
  EXPECT_LT(TrainPositions(t)[0].x, 15u);
  EXPECT_EQ(counts, "0e 1e 0w ");
  ClearSignals();
}
