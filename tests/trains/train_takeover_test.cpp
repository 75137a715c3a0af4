// Trains changed on their way by the elements they pass: at a Dwx cell and at a TP the train takes
// over the element's data (second line, sub-number asked as the lowest or highest free one, type)
// and the list of all trains stays sorted; a train running onto the rear of one waiting at a TP
// that lets the trains it does not hold wait there waits behind it and does not halt again at the
// TP, the elements on its way there act on it as on any train, and it then halts at its next stop
// as it would have without the wait. The grid agrees with the trains after every tick.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/tp.h"
#include "model/netfile.h"
#include "trains/golden_text.h"
#include "trains/headless_run.h"
#include "trains/track_geometry.h"
#include "trains/train_depot.h"
#include "trains/train_ops.h"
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

// A symbol of the element class for trains running in the direction (east unless given).
CellCode CodeOfClass(int elementClass, int dx = 1, int dy = 0) {
  for (CellCode code = 0; code < 0x4000; code++) {
    int cls;
    NextCellClass(dx, dy, code, &cls, 1);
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

// The row of the skip-mark table: the stop or TP E a train B meets (at x=30), an element on the
// way to it (at x=28, under the rear of a train A standing on 28-30 when there is one), a stop
// at x=50 that halts every train B, and B itself, running east from x=20.
namespace {
constexpr int kRow = 30, kWay = 28, kElement = 30, kStop = 50;
enum Ahead { NONE, ON_ELEMENT, ON_ELEMENT_AND_AT_STOP };
enum Element { E_STOP, E_TP4, E_TP3 };  // a stop; a TP B does not fit, answering 4 or 3
// Nothing; a TP that holds B (it fits); one with a queued release for it; one B does not fit
// answering 2; one B does not fit answering 3 (A's head is not on it: B does not wait behind A
// for it).
enum Way { W_NONE, W_HOLD, W_QUEUED, W_UNFIT2, W_UNFIT3 };
const char* const kAheadNames[] = {"no train ahead", "a train ahead",
                                   "a train ahead that halts at the stop too"};
const char* const kElementNames[] = {"a stop", "a TP answering 4", "a TP answering 3"};
const char* const kWayNames[] = {"nothing on the way", "a TP holding it on the way",
                                 "a TP with a queued release on the way",
                                 "a TP answering 2 on the way", "a TP answering 3 on the way"};
struct Order {
  const char* name;
  uint32_t flags;
};
const Order kOrders[] = {
    {"no order", 0},
    {"depot order", TRAIN_PENDING},
    {"marked depot order", TRAIN_PENDING | TRAIN_PENDING_FLAGGED},
    {"leaving towards a marked goal", TRAIN_LEAVING1 | TRAIN_PENDING_FLAGGED},
};
struct LogLine {
  int x, y, elementX, elementY, kind;
  uint32_t sub;
  bool operator==(const LogLine& o) const {
    return x == o.x && y == o.y && elementX == o.elementX && elementY == o.elementY &&
           kind == o.kind && sub == o.sub;
  }
};
void PrintTo(const LogLine& l, std::ostream* os) {
  *os << "{kind " << l.kind << " of train " << l.sub << " at (" << l.x << ", " << l.y << ") for ("
      << l.elementX << ", " << l.elementY << ")}";
}
std::vector<LogLine> Lines;
int KeepLine(int x, int y, int, int elementX, int elementY, int, int, int, int kind, int32_t,
             uint32_t, uint32_t, uint32_t number, uint32_t) {
  Lines.push_back({x, y, elementX, elementY, kind, number});
  return 0;
}

void PlaceTp(int x, const char16_t* name, uint32_t flags, uint32_t line, int queued) {
  const std::vector<uint32_t> list = {1, line, 0};
  ASSERT_TRUE(SetCell(x, kRow, 0, CodeOfClass(ELEM_TP)));
  ASSERT_EQ(SetTpAt(x, kRow, 0, name, flags, 0xFF, 0, queued, queued, kNoTimes, 0), 0);
  ASSERT_EQ(SetTpScheduleData(FindTpAt(x, kRow, 0), list.data(), 3, nullptr, 0), 0);
}

void PlaceStop(int x, int y, CellCode code) {
  ASSERT_TRUE(SetCell(x, y, 0, code));
  ASSERT_EQ(SetHstAt(x, y, 0, 1, 64, 0xFF, 0, 0, nullptr, 0, nullptr, 0), 0);
}

// A train A waiting 10 seconds with its head at x on row y, over three cells.
void PlaceStandingTrain(int x, int y, uint32_t type) {
  TrainRecord* a = EastTrain(x, y, 3, 1);
  ASSERT_NE(a, nullptr);
  a->category = 1;
  a->type = type;
  a->minWait = a->maxWait = 10;
  StartWaiting(a, 10);
}

TrainRecord* TrainNumbered(uint32_t sub) {
  for (TrainRecord* t = Trains.first; t; t = t->next)
    if (t->subNumber == sub) return t;
  return nullptr;
}

// The network's trains written out and read back, as a network saved and opened again.
void SaveAndLoadTrains() {
  ASSERT_EQ(StreamInit(), 0);
  std::string dir = QUIL_TEST_BINARY_DIR;
  char16_t saved[STREAM_PATH_CHARS];
  GetKindFolder(FILE_KIND_NETWORK, saved);
  ASSERT_EQ(SetKindFolder(FILE_KIND_NETWORK, std::u16string(dir.begin(), dir.end()).c_str()), 0);
  ASSERT_EQ(StreamOpenWrite(u"skip_mark_trains.bin", 0, FILE_KIND_NETWORK), 0);
  EXPECT_EQ(SaveTrainsSection(), 0);
  ASSERT_EQ(StreamCloseWrite(), 0);
  for (TrainRecord* t = Trains.first; t; t = t->next) {
    TrainPosition* p = TrainPositions(t);
    for (int i = 0; i <= t->positionCount; i++)
      if (p[i].codeUnder != 65535 && p[i].cell) *p[i].cell = p[i].codeUnder;
  }
  ResetTrains();
  ASSERT_EQ(StreamOpenRead(u"skip_mark_trains.bin", 0, FILE_KIND_NETWORK), 0);
  EXPECT_EQ(LoadTrainsSection(NET_VERSION_CURRENT), 0);
  if (StreamIsOpen()) StreamCloseRead();
  RefreshTrainCellCodes(1);
  SetKindFolder(FILE_KIND_NETWORK, saved);
}

// Builds the row and runs it (at most 4000 ticks); a train held anywhere is let go at once. B's log
// lines are left in Lines; fromFile: B carries a skip mark read from a network file.
TrainRecord* RunSkipRow(Ahead ahead, Element element, Way way, uint32_t category,
                        uint32_t orderFlags, int fromFile) {
  ResetNetwork();
  FreeTpList();
  FreeHstList();
  Lines.clear();
  Row(kRow, 5, 75);
  const CellCode stop = CodeOfClass(ELEM_STOP);
  // E holds line 7; the trains are line 1 (second line 1).
  if (element == E_STOP) PlaceStop(kElement, kRow, stop);
  if (element == E_TP4) PlaceTp(kElement, u"E", TP_UNFIT_4, 7, 0);
  if (element == E_TP3) PlaceTp(kElement, u"E", TP_UNFIT_3, 7, 0);
  if (way == W_HOLD) PlaceTp(kWay, u"W", 0, 1, 0);
  if (way == W_QUEUED) PlaceTp(kWay, u"W", TP_QUEUED_5, 1, 1);
  if (way == W_UNFIT2) PlaceTp(kWay, u"W", TP_UNFIT_2, 7, 0);
  if (way == W_UNFIT3) PlaceTp(kWay, u"W", TP_UNFIT_3, 7, 0);
  PlaceStop(kStop, kRow, stop);
  if (::testing::Test::HasFatalFailure()) return nullptr;
  if (ahead != NONE) PlaceStandingTrain(kElement, kRow, ahead == ON_ELEMENT_AND_AT_STOP ? 1 : 2);
  TrainRecord* b = EastTrain(20, kRow, 2, 2);
  if (!b) return nullptr;
  b->category = category;
  b->type = 1;
  b->secondLine = 1;
  b->minWait = b->maxWait = 3;
  b->flags |= orderFlags;
  if (orderFlags & TRAIN_PENDING) b->pendingDepot = 1, b->pendingSlot = 1;
  if (fromFile) {
    b->flags |= TRAIN_SKIP_STOP;
    SaveAndLoadTrains();
    b = TrainNumbered(2);
    if (!b) return nullptr;
    EXPECT_TRUE(b->flags & TRAIN_SKIP_STOP);
  }
  TrainLogSink = KeepLine;
  std::string wrong;
  // Until B has run two cells past the stop at 50.
  for (int tick = 1; tick <= 4000 && wrong.empty() && TrainPositions(b)[0].x <= kStop + 2; tick++) {
    AdvanceClock();
    wrong = CheckTrainCells(0, kRow - 1, 80, kRow + 1, 0);
    if (b->flags & TRAIN_HELD) {
      EXPECT_EQ(ReleaseHeldTrain(1, 2), 0);
    }
  }
  TrainLogSink = LogTrainEvent;
  EXPECT_EQ(wrong, "");
  std::vector<LogLine> own;
  for (const LogLine& l : Lines)
    if (l.sub == 2) own.push_back(l);
  Lines = own;
  return b;
}

// B's log lines written with its head on the cell.
std::vector<LogLine> LinesAt(int x) {
  std::vector<LogLine> out;
  for (const LogLine& l : Lines)
    if (l.x == x && l.y == kRow) out.push_back(l);
  return out;
}

// B's halts (stop or TP waits) for the element at x on the row.
std::vector<LogLine> HaltsFor(int x) {
  std::vector<LogLine> out;
  for (const LogLine& l : Lines)
    if (l.elementX == x && l.elementY == kRow &&
        (l.kind == TRAINLOG_STOP || l.kind == TRAINLOG_TP_WAIT))
      out.push_back(l);
  return out;
}
}  // namespace

// A train B that runs up behind a standing train A and waits there for the element E under it
// (a stop, or a TP that lets the trains it does not hold wait behind) does not halt again at E,
// and afterwards halts at its next stop exactly as it would have without the wait: in every
// category, with or without a depot order, and leaving towards a marked goal. An element on the
// way to E, under A's rear, acts on B as on a train that never waited: it holds B, lets it wait
// for a queued release or for not fitting, or passes it, exactly as it does B without A ahead.
// The stop at 50 halts trains of type 1 in category 1 (A's type decides whether it halts there
// too) and every train asked in another category or for a marked order.
TEST_F(TakeOver, AfterWaitingBehindATrainHaltsAtItsNextStopAsWithoutTheWait) {
  ASSERT_NE(CodeOfClass(ELEM_STOP), CELL_EMPTY);
  ASSERT_NE(CodeOfClass(ELEM_TP), CELL_EMPTY);
  struct Arrangement {
    Ahead ahead;
    Element element;
    Way way;
  };
  std::vector<Arrangement> arrangements = {
      {NONE, E_TP4, W_NONE}, {NONE, E_STOP, W_NONE}, {ON_ELEMENT_AND_AT_STOP, E_TP4, W_NONE}};
  for (Element element : {E_STOP, E_TP4, E_TP3})
    for (Way way : {W_NONE, W_HOLD, W_QUEUED, W_UNFIT2, W_UNFIT3})
      arrangements.push_back({ON_ELEMENT, element, way});
  for (const Arrangement& at : arrangements) {
    for (uint32_t category = 1; category <= 3; category++) {
      for (const Order& order : kOrders) {
        SCOPED_TRACE(std::string(kAheadNames[at.ahead]) + " on " + kElementNames[at.element] +
                     ", " + kWayNames[at.way] + ", category " + std::to_string(category) + ", " +
                     order.name);
        // What the element on the way does to B when no train stood ahead of it.
        std::vector<LogLine> unmarked;
        if (at.way != W_NONE) {
          ASSERT_NE(RunSkipRow(NONE, at.element, at.way, category, order.flags, 0), nullptr);
          unmarked = LinesAt(kWay);
        }
        TrainRecord* b = RunSkipRow(at.ahead, at.element, at.way, category, order.flags, 0);
        ASSERT_NE(b, nullptr);
        // At E: once behind the standing train (its rear is at 27) and not on E itself, else as
        // E asks; a TP stops no train of categories 2 and 3 and no marked order.
        std::vector<LogLine> atElement = HaltsFor(kElement);
        int marked = (order.flags & TRAIN_PENDING_FLAGGED) != 0;
        size_t halts =
            at.ahead != NONE || at.element == E_STOP || (category == 1 && !marked) ? 1 : 0;
        EXPECT_EQ(atElement.size(), halts);
        if (halts && !atElement.empty()) {
          EXPECT_EQ(atElement[0].x, at.ahead == NONE ? kElement : kElement - 3);
        }
        // On the way: what it does to B without the wait.
        if (at.way != W_NONE) {
          EXPECT_EQ(LinesAt(kWay), unmarked);
        }
        // At the stop: once, on it or behind the standing train halting there.
        std::vector<LogLine> atStop = HaltsFor(kStop);
        EXPECT_EQ(atStop.size(), 1u);
        if (!atStop.empty()) {
          EXPECT_EQ(atStop[0].kind, TRAINLOG_STOP);
          EXPECT_EQ(atStop[0].x, at.ahead == ON_ELEMENT_AND_AT_STOP ? kStop - 3 : kStop);
        }
        EXPECT_GT(TrainPositions(b)[0].x, (uint32_t)kStop);
        EXPECT_FALSE(b->flags & TRAIN_SKIP_STOP);
      }
    }
  }

  // A mark read from a network file has no element: the first stop that halts B, or TP that
  // would make it wait for not fitting behind a train (answers 3 and 4), takes it; a TP that
  // holds B, queues it or answers 2 leaves it. B, category 1 without an order, has the mark.
  for (Element element : {E_STOP, E_TP4, E_TP3}) {
    for (Way way : {W_NONE, W_HOLD, W_QUEUED, W_UNFIT2, W_UNFIT3}) {
      SCOPED_TRACE(std::string("a mark from a file, ") + kElementNames[element] + ", " +
                   kWayNames[way]);
      std::vector<LogLine> unmarked;
      if (way != W_NONE) {
        ASSERT_NE(RunSkipRow(NONE, element, way, 1, 0, 0), nullptr);
        unmarked = LinesAt(kWay);
      }
      TrainRecord* b = RunSkipRow(NONE, element, way, 1, 0, 1);
      ASSERT_NE(b, nullptr);
      if (way == W_UNFIT3) {
        // Taken at the TP on the way: B does not wait there, and halts at E.
        for (const LogLine& l : LinesAt(kWay)) EXPECT_NE(l.kind, TRAINLOG_TP_WAIT);
        EXPECT_EQ(HaltsFor(kElement).size(), 1u);
      } else {
        if (way != W_NONE) {
          EXPECT_EQ(LinesAt(kWay), unmarked);
        }
        EXPECT_EQ(HaltsFor(kElement).size(), 0u);
      }
      EXPECT_EQ(HaltsFor(kStop).size(), 1u);
      EXPECT_GT(TrainPositions(b)[0].x, (uint32_t)kStop);
      EXPECT_FALSE(b->flags & TRAIN_SKIP_STOP);
    }
  }

  // A switch under A's rear sends B away from E once A has left: the mark is gone, and B halts at
  // the first stop on its new way (on the branch, south-east of the switch).
  {
    SCOPED_TRACE("a switch sends B away from the element");
    ResetNetwork();
    FreeTpList();
    FreeHstList();
    Lines.clear();
    Row(kRow, 5, kWay - 1);
    Row(kRow, kWay + 1, 75);
    for (int i = 1; i <= 15; i++) ASSERT_TRUE(SetCell(kWay + i, kRow + i, 0, TRACK_NWSE));
    ASSERT_EQ(PlaceTestSwitch(kWay, kRow, 0, SWITCH_E_SE, SWITCH_FIXED2), 0);
    const CellCode branchStop = CodeOfClass(ELEM_STOP, 1, 1);
    ASSERT_NE(branchStop, CELL_EMPTY);
    PlaceStop(kElement, kRow, CodeOfClass(ELEM_STOP));
    PlaceStop(kWay + 5, kRow + 5, branchStop);
    PlaceStandingTrain(kElement, kRow, 2);
    TrainRecord* b = EastTrain(20, kRow, 2, 2);
    ASSERT_NE(b, nullptr);
    b->category = 1;
    b->type = 1;
    b->minWait = b->maxWait = 3;
    TrainLogSink = KeepLine;
    for (int tick = 1; tick <= 4000; tick++) AdvanceClock();
    TrainLogSink = LogTrainEvent;
    std::vector<LogLine> halts;
    for (const LogLine& l : Lines)
      if (l.sub == 2 && (l.kind == TRAINLOG_STOP || l.kind == TRAINLOG_TP_WAIT)) halts.push_back(l);
    const std::vector<LogLine> expected = {
        {kElement - 3, kRow, kElement, kRow, TRAINLOG_STOP, 2},  // behind A, for E
        {kWay + 5, kRow + 5, kWay + 5, kRow + 5, TRAINLOG_STOP, 2},
    };
    EXPECT_EQ(halts, expected);
    EXPECT_GT(TrainPositions(b)[0].y, (uint32_t)(kRow + 5));
    EXPECT_FALSE(b->flags & TRAIN_SKIP_STOP);
  }
}
