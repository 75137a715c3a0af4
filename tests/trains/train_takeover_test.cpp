// Trains changed on their way by the elements they pass: at a Dwx cell and at a TP the train takes
// over the element's data (second line, sub-number asked as the lowest or highest free one, type)
// and the list of all trains stays sorted; a train running onto the rear of one waiting at a TP
// that lets the trains it does not hold wait there waits behind it and does not halt again at the
// TP, and then halts at its next stop as it would have without the wait. The grid agrees with the
// trains after every tick.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/tp.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/track_geometry.h"
#include "trains/train_depot.h"
#include "trains/train_running.h"

using namespace headless;

namespace {
const uint32_t kNoTimes[TP_TIMES] = {};

struct TakeOver : ::testing::Test {
  void SetUp() override {
    ResetNetwork();
    FreeTpList();
    FreeHstList();
    DwxDeleteAll();
  }
  void TearDown() override {
    TrainLogSink = LogTrainEvent;
    ResetNetwork();
    FreeTpList();
    FreeHstList();
    DwxDeleteAll();
  }
};

// A symbol of the element class for trains running east.
CellCode CodeOfClass(int elementClass) {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls;
    NextCellClass(1, 0, code, &cls, 1);
    if (cls == elementClass) return code;
  }
  return CELL_EMPTY;
}

void Row(int y, int x0, int x1) {
  for (int x = x0; x <= x1; x++) ASSERT_TRUE(SetCell(x, y, 0, TRACK_WE));
}

TrainRecord* EastTrain(int x, int y, int cells, uint32_t sub) {
  TrainSpec s;
  s.subNumber = sub;
  for (int i = 0; i < cells; i++) s.cells.push_back({x - i, y});
  return PlaceTrain(s);
}

std::string RunChecked(int ticks, const std::vector<TrainRecord*>& watch, int* waitedAt, int x) {
  std::string text, wrong;
  for (int tick = 1; tick <= ticks && wrong.empty(); tick++) {
    AdvanceClock();
    wrong = CheckTrainCells(0, 25, 60, 45, 0);
    for (size_t i = 0; waitedAt && i < watch.size(); i++)
      if ((watch[i]->flags & TRAIN_WAITING) && TrainPositions(watch[i])[0].x == (uint32_t)x)
        waitedAt[i]++;
    if (tick % 50 == 0) text += "tick " + std::to_string(tick) + "\n" + DumpTrains();
  }
  EXPECT_EQ(wrong, "");
  return text;
}

// Sub-numbers of the line in list order.
std::vector<uint32_t> Numbers() {
  std::vector<uint32_t> out;
  for (TrainRecord* t = Trains.first; t; t = t->next) out.push_back(t->subNumber);
  return out;
}
}  // namespace

// A Dwx on row 30 gives trains of line 1 second line 33 and the lowest free sub-number (1 and 2
// are taken: 3); a TP on row 40 holds the train and gives it second line 44, type 2 and the
// highest free sub-number (999 taken: 998); with its new line it no longer fits the TP, which
// lets it go. Both trains run on.
TEST_F(TakeOver, ATrainTakesOverAtADwxAndAtATp) {
  CellCode dwx = CodeOfClass(ELEM_DWX), tp = CodeOfClass(ELEM_TP);
  ASSERT_NE(dwx, CELL_EMPTY);
  ASSERT_NE(tp, CELL_EMPTY);
  Row(30, 5, 55);
  Row(40, 5, 55);
  ASSERT_TRUE(SetCell(20, 30, 0, dwx));
  ASSERT_TRUE(SetCell(20, 40, 0, tp));
  const std::vector<uint32_t> toDwx = {1, 1, LREF_TARGET | LREF_SUB_NUMBER, 33,
                                       SUBNUMBER_LOWEST_FREE};
  const std::vector<uint32_t> toTp = {1,  1, LREF_TARGET | LREF_TYPE | LREF_SUB_NUMBER,
                                      44, 2, SUBNUMBER_HIGHEST_FREE};
  ASSERT_EQ(CheckLineRefList(toDwx.data(), (int)toDwx.size()), 0);
  ASSERT_EQ(CheckLineRefList(toTp.data(), (int)toTp.size()), 0);
  ASSERT_EQ(DwxCreateNamed(20, 30, 0, u"D", 0xFF, 0), 0);
  ASSERT_EQ(DwxSetValues(20, 30, 0, (int)toDwx.size(), toDwx.data()), 0);
  ASSERT_EQ(SetTpAt(20, 40, 0, u"T", 0, 0xFF, 0, 0, 0, kNoTimes, 0), 0);
  ASSERT_EQ(SetTpScheduleData(FindTpAt(20, 40, 0), toTp.data(), (int)toTp.size(), nullptr, 0), 0);
  TrainRecord* a = EastTrain(14, 30, 2, 500);
  TrainRecord* b = EastTrain(14, 40, 2, 600);
  ASSERT_TRUE(a && b);
  a->secondLine = b->secondLine = 1;
  a->type = b->type = a->homeType = b->homeType = 1;
  for (uint32_t sub : {1u, 2u, 999u}) {
    TrainRecord* parked = AllocTrainRecord(1, 1);
    ASSERT_NE(parked, nullptr);
    parked->line = 1, parked->subNumber = sub, parked->flags = TRAIN_PARKED;
    ASSERT_EQ(InsertTrain(parked), 0);
  }
  std::string text = RunChecked(600, {}, nullptr, 0);
  EXPECT_EQ(a->secondLine, 33u);
  EXPECT_EQ(a->subNumber, 3u);
  EXPECT_GT(TrainPositions(a)[0].x, 21u);  // ran on
  EXPECT_EQ(b->secondLine, 44u);
  EXPECT_EQ(b->type, 2u);
  EXPECT_EQ(b->subNumber, 998u);
  EXPECT_GT(TrainPositions(b)[0].x, 21u);  // held, then let go: its new line is not the TP's
  EXPECT_EQ(Numbers(), (std::vector<uint32_t>{1, 2, 3, 998, 999}));
  ExpectGolden("takeover_dwx_tp", text);
}

// A TP that lets the trains it does not hold wait there (flag 64; it holds line 7 only): the first
// train waits at it, the second runs onto its rear, waits behind it (log line of a TP wait for the
// TP's cell) and passes the TP without a second halt.
TEST_F(TakeOver, ATrainWaitsBehindOneWaitingAtATp) {
  CellCode tp = CodeOfClass(ELEM_TP);
  ASSERT_NE(tp, CELL_EMPTY);
  Row(30, 5, 55);
  ASSERT_TRUE(SetCell(30, 30, 0, tp));
  const std::vector<uint32_t> line7 = {1, 7, 0};
  ASSERT_EQ(SetTpAt(30, 30, 0, u"T", TP_UNFIT_4, 0xFF, 0, 0, 0, kNoTimes, 0), 0);
  ASSERT_EQ(SetTpScheduleData(FindTpAt(30, 30, 0), line7.data(), 3, nullptr, 0), 0);
  TrainRecord* ahead = EastTrain(25, 30, 3, 1);
  TrainRecord* behind = EastTrain(20, 30, 2, 2);
  ASSERT_TRUE(ahead && behind);
  for (TrainRecord* t : {ahead, behind}) t->secondLine = 1, t->category = 1;
  ahead->minWait = ahead->maxWait = 10;
  behind->minWait = behind->maxWait = 3;
  struct Line {
    int x, tpX, kind;
    uint32_t sub;
  };
  static std::vector<Line> lines;
  lines.clear();
  TrainLogSink = [](int x, int, int, int tpX, int, int, int, int, int kind, int32_t, uint32_t,
                    uint32_t, uint32_t number, uint32_t) {
    lines.push_back({x, tpX, kind, number});
    return 0;
  };
  int waitedAtTp[2] = {0, 0};
  RunChecked(1500, {ahead, behind}, waitedAtTp, 30);
  EXPECT_GT(waitedAtTp[0], 0);
  EXPECT_EQ(waitedAtTp[1], 0);
  EXPECT_GT(TrainPositions(behind)[0].x, 31u);
  std::vector<Line> waits;
  for (const Line& l : lines)
    if (l.kind == TRAINLOG_TP_WAIT) waits.push_back(l);
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0].sub, 1u);
  EXPECT_EQ(waits[1].sub, 2u);
  EXPECT_EQ(waits[1].x, 27);
  EXPECT_EQ(waits[1].tpX, 30);
}

// A train that runs up behind a standing train and waits there for the element under it (a TP
// that lets the trains it does not hold wait behind, or a stop) does not halt again at that
// element, and afterwards halts at its next stop exactly as it would have without the wait: in
// every category, with or without a depot order pending, and leaving towards a marked goal. The
// stop ahead stops trains of type 1 in category 1 (the standing train's type decides whether it
// halts there too) and every train asked in another category or for a marked order.
TEST_F(TakeOver, AfterWaitingBehindATrainHaltsAtItsNextStopAsWithoutTheWait) {
  constexpr int kRow = 30, kElement = 30, kStop = 50;
  const CellCode stopCode = CodeOfClass(ELEM_STOP), tpCode = CodeOfClass(ELEM_TP);
  ASSERT_NE(stopCode, CELL_EMPTY);
  ASSERT_NE(tpCode, CELL_EMPTY);
  enum Ahead { NONE, ON_TP, ON_TP_AND_AT_STOP, ON_STOP };
  // What stands ahead, and whether the element the train meets first is a TP (else a stop);
  // without a train ahead, each element in turn.
  const struct {
    Ahead ahead;
    int atTp;
  } arrangements[] = {{NONE, 0}, {NONE, 1}, {ON_TP, 1}, {ON_TP_AND_AT_STOP, 1}, {ON_STOP, 0}};
  struct Order {
    const char* name;
    uint32_t flags;
  };
  const Order orders[] = {
      {"no order", 0},
      {"depot order", TRAIN_PENDING},
      {"marked depot order", TRAIN_PENDING | TRAIN_PENDING_FLAGGED},
      {"leaving towards a marked goal", TRAIN_LEAVING1 | TRAIN_PENDING_FLAGGED},
  };
  const std::vector<uint32_t> line7 = {1, 7, 0};  // the TP holds line 7; the trains are line 1
  struct Line {
    int x, elementX, kind;
    uint32_t sub;
  };
  static std::vector<Line> lines;
  for (const auto& arrangement : arrangements) {
    const Ahead ahead = arrangement.ahead;
    const int atTp = arrangement.atTp;
    for (uint32_t category = 1; category <= 3; category++) {
      for (const Order& order : orders) {
        std::string name = std::string(ahead == NONE ? "no train ahead" : "a train ahead") +
                           (atTp ? " on a TP" : " on a stop") +
                           (ahead == ON_TP_AND_AT_STOP ? " that halts at the stop too" : "") +
                           ", category " + std::to_string(category) + ", " + order.name;
        SCOPED_TRACE(name);
        ResetNetwork();
        FreeTpList();
        FreeHstList();
        Row(kRow, 5, 75);
        if (atTp) {
          ASSERT_TRUE(SetCell(kElement, kRow, 0, tpCode));
          ASSERT_EQ(SetTpAt(kElement, kRow, 0, u"T", TP_UNFIT_4, 0xFF, 0, 0, 0, kNoTimes, 0), 0);
          ASSERT_EQ(SetTpScheduleData(FindTpAt(kElement, kRow, 0), line7.data(), 3, nullptr, 0), 0);
        }
        for (int x : {kElement, kStop}) {
          if (x == kElement && atTp) continue;
          ASSERT_TRUE(SetCell(x, kRow, 0, stopCode));
          ASSERT_EQ(SetHstAt(x, kRow, 0, 1, 64, 8, 0, 0, nullptr, 0, nullptr, 0), 0);
        }
        if (ahead != NONE) {
          TrainRecord* a = EastTrain(kElement, kRow, 3, 1);
          ASSERT_NE(a, nullptr);
          a->category = 1;
          a->type = ahead == ON_TP_AND_AT_STOP ? 1 : 2;
          a->minWait = a->maxWait = 10;
          StartWaiting(a, 10);
        }
        TrainRecord* b = EastTrain(20, kRow, 2, 2);
        ASSERT_NE(b, nullptr);
        b->category = category;
        b->type = 1;
        b->minWait = b->maxWait = 3;
        b->flags |= order.flags;
        if (order.flags & TRAIN_PENDING) b->pendingDepot = 1, b->pendingSlot = 1;
        lines.clear();
        TrainLogSink = [](int x, int, int, int elementX, int, int, int, int, int kind, int32_t,
                          uint32_t, uint32_t, uint32_t number, uint32_t) {
          lines.push_back({x, elementX, kind, number});
          return 0;
        };
        std::string wrong;
        for (int tick = 1; tick <= 4000 && wrong.empty(); tick++) {
          AdvanceClock();
          wrong = CheckTrainCells(0, kRow - 1, 80, kRow + 1, 0);
        }
        TrainLogSink = LogTrainEvent;
        EXPECT_EQ(wrong, "");
        // Its halts for the element and for the stop: where it stood and what for.
        std::vector<Line> atElement, atStop;
        for (const Line& l : lines) {
          if (l.sub != 2 || (l.kind != TRAINLOG_STOP && l.kind != TRAINLOG_TP_WAIT)) continue;
          if (l.elementX == kElement) atElement.push_back(l);
          if (l.elementX == kStop) atStop.push_back(l);
        }
        // At the element: once behind the standing train (its rear is at 27), else as the
        // element asks; a TP stops no train of categories 2 and 3 and no marked order.
        int marked = (order.flags & TRAIN_PENDING_FLAGGED) != 0;
        size_t halts = ahead != NONE || !atTp || (category == 1 && !marked) ? 1 : 0;
        EXPECT_EQ(atElement.size(), halts);
        if (halts && !atElement.empty()) {
          EXPECT_EQ(atElement[0].x, ahead == NONE ? kElement : kElement - 3);
        }
        // At the stop: once, on it or behind the standing train halting there.
        EXPECT_EQ(atStop.size(), 1u);
        if (!atStop.empty()) {
          EXPECT_EQ(atStop[0].kind, TRAINLOG_STOP);
          EXPECT_EQ(atStop[0].x, ahead == ON_TP_AND_AT_STOP ? kStop - 3 : kStop);
        }
        EXPECT_GT(TrainPositions(b)[0].x, (uint32_t)kStop);
        EXPECT_FALSE(b->flags & TRAIN_SKIP_STOP);
      }
    }
  }
}
