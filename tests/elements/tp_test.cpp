// TP elements: the field checks, parts, what a train gets from MatchTpForTrain, the queue at
// scheduled releases, depot slots in the lists of the TP, route-point and Dwx stores, and the
// section "TKTP" in its version forms and faults.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "trains/event_display.h"
#include "trains/sim_clock.h"
#include "trains/train_services.h"
#include "section_bytes.h"

namespace {
struct Tp : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    FreeTpList();
    DwxDeleteAll();
    RpDeleteAll();
    ClearEventDisplay();
    ResetEventFilter();
    DocState.weekday = 1;
    DocState.hour = DocState.minute = DocState.second = 0;
  }
  void TearDown() override {
    FreeTpList();
    DwxDeleteAll();
    RpDeleteAll();
    ClearEventDisplay();
    ExitGrid();
  }
};

const uint32_t kNoTimes[TP_TIMES] = {};
int Place(int x, const char16_t* name, uint32_t flags = 0, int queue = 0, int capacity = 0,
          uint32_t mask = 0xFF) {
  return SetTpAt(x, 5, 0, name, flags, mask, 0, queue, capacity, kNoTimes, 0);
}
std::u16string NameAt(int x) {
  char16_t name[ELEMENT_NAME_CHARS] = {};
  GetTpInfoAt(x, 5, 0, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr);
  return name;
}
int EventsOfKind(uint32_t kind) {
  int n = 0;
  for (int i = 0; const EventDisplayEntry* e = GetEventDisplayEntry(i); i++) n += e->kind == kind;
  return n;
}
void SetClock(int weekday, int hour, int minute, int second) {
  DocState.weekday = weekday;
  DocState.hour = hour;
  DocState.minute = minute;
  DocState.second = second;
}
// A pattern of every day at the given hour and minutes.
std::vector<uint8_t> EveryDayAt(int hour, std::vector<int> minutes) {
  std::vector<uint8_t> p = {127, (uint8_t)hour};
  for (int m : minutes) p.push_back((uint8_t)m);
  p.push_back(TP_HOUR_END);
  p.push_back(TP_DAY_END);
  p.push_back(0);
  return p;
}
}  // namespace

TEST_F(Tp, FieldChecks) {
  static const struct {
    const char* what;
    const char16_t* name;
    uint32_t flags;
    int queue, capacity;
    uint32_t time, value;
    int result;
    uint32_t stored;  // the time as stored
  } cases[] = {
      {"fine", u"A", 0, 0, 0, 0, 0, 0, 0},
      {"empty name", u"", 0, 0, 0, 0, 0, 2, 0},
      {"blank name", u"   ", 0, 0, 0, 0, 0, 2, 0},
      {"bad character", u"A;B", 0, 0, 0, 0, 0, 3, 0},
      {"name of 17", u"ABCDEFGHIJKLMNOPQ", 0, 0, 0, 0, 0, 3, 0},
      {"capacity 61", u"A", 0, 0, 61, 0, 0, 7, 0},
      {"queue above the capacity", u"A", 0, 3, 2, 0, 0, 5, 0},
      {"capacity 60 full", u"A", 0, 60, 60, 0, 0, 0, 0},
      {"24:00 is 0:00", u"A", 0, 0, 0, PackDayTime(1, 24, 0, 0), 0, 0, PackDayTime(1, 0, 0, 0)},
      {"24:01", u"A", 0, 0, 0, PackDayTime(1, 24, 1, 0), 0, 6, 0},
      {"minute 60", u"A", 0, 0, 0, PackDayTime(1, 3, 60, 0), 0, 6, 0},
      {"second 60", u"A", 0, 0, 0, PackDayTime(1, 3, 0, 60), 0, 6, 0},
      {"no weekday: every day", u"A", 0, 0, 0, PackDayTime(0x80, 3, 0, 0), 0, 0,
       PackDayTime(127, 3, 0, 0)},
      {"value 600001", u"A", TP_WITH_VALUE, 0, 0, 0, 600001, 8, 0},
      {"value 600000", u"A", TP_WITH_VALUE, 0, 0, 0, 600000, 0, 0},
      {"value without flag 16", u"A", 0, 0, 0, 0, 600001, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeTpList();
    uint32_t times[TP_TIMES] = {c.time};
    EXPECT_EQ(SetTpAt(5, 5, 0, c.name, c.flags, 1, 0, c.queue, c.capacity, times, c.value),
              c.result);
    if (c.result == 0) {
      uint32_t got[TP_TIMES];
      ASSERT_EQ(GetTpInfoAt(5, 5, 0, nullptr, nullptr, nullptr, nullptr, nullptr, got, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr),
                0);
      EXPECT_EQ(got[0], c.stored);
      EXPECT_EQ(ChangeTpAt(5, 5, 0, c.name, c.flags, 1, 0, c.queue, c.capacity, times, c.value), 0);
    } else {
      EXPECT_EQ(GetTpCount(), 0);
    }
  }
}

TEST_F(Tp, PartsJoinByNameUpToSeven) {
  ASSERT_EQ(Place(1, u"Yard"), 0);
  for (int i = 2; i <= 8; i++) ASSERT_EQ(Place(i, u" yard"), 0) << i;  // case and blanks
  EXPECT_EQ(GetTpCount(), 1);
  EXPECT_EQ(Place(9, u"Yard"), 15);  // the eighth part
  EXPECT_EQ(Place(8, u"Yard"), 0);   // a cell that already is a part
  int id = 0, parts = 0;
  ASSERT_EQ(GetTpInfoAt(4, 5, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &id,
                        &parts, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(parts, 7);
  int x = 0;
  EXPECT_EQ(GetTpPart(id, 7, &x, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(GetTpPart(id, 8, &x, nullptr, nullptr, nullptr), 3);
  EXPECT_EQ(GetTpPart(id + 1, 0, &x, nullptr, nullptr, nullptr), 1);
  // Deleting the main cell: the first part becomes the main cell; id and name stay.
  ASSERT_EQ(DeleteTpAt(1, 5, 0), 0);
  EXPECT_EQ(GetTpPart(id, 0, &x, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(NameAt(2), u"Yard");
  EXPECT_EQ(DeleteTpAt(1, 5, 0), 1);
  // Another name at a part's cell takes the cell from the element.
  ASSERT_EQ(Place(3, u"Other"), 0);
  EXPECT_EQ(GetTpCount(), 2);
  EXPECT_EQ(NameAt(3), u"Other");
  // Renaming to a name of another element is refused.
  EXPECT_EQ(ChangeTpAt(3, 5, 0, u"YARD", 0, 1, 0, 0, 0, kNoTimes, 0), 25);
  EXPECT_EQ(ChangeTpAt(30, 5, 0, u"New", 0, 1, 0, 0, 0, kNoTimes, 0), 21);
}

TEST_F(Tp, NamesIdsAndStepping) {
  char16_t name[ELEMENT_NAME_CHARS];
  ASSERT_EQ(MakeNewTpName(name), 0);
  EXPECT_EQ(std::u16string(name), u"        TP_00001");
  ASSERT_EQ(Place(1, name), 0);
  EXPECT_EQ(NameAt(1), u"TP_00001");
  ASSERT_EQ(Place(2, u"B"), 0);
  ASSERT_EQ(Place(3, u"TP_00004"), 0);  // id 3, with the name of the next id
  ASSERT_EQ(MakeNewTpName(name), 0);
  EXPECT_EQ(std::u16string(name), u"     TP_00004_00");
  // Stepping through the names in list order (sorted, case ignored), wrapping.
  EXPECT_EQ(GetTpNameRelative(u"b", name, 1), 0);
  EXPECT_EQ(std::u16string(name), u"TP_00001");
  EXPECT_EQ(GetTpNameRelative(u"B", name, -1), 0);
  EXPECT_EQ(std::u16string(name), u"TP_00004");
  EXPECT_EQ(GetTpNameRelative(u"nothing", name, 3), 0);
  EXPECT_EQ(std::u16string(name), u"B");
}

TEST_F(Tp, WhatATrainGets) {
  // Line 7 only, so that line 8 does not fit.
  const std::vector<uint32_t> list = {1, 7, 0};
  static const struct {
    const char* what;
    uint32_t flags;
    uint32_t line;
    int result;
  } cases[] = {
      {"fits: held", 0, 7, 0},
      {"does not fit", 0, 8, 1},
      {"flag 1", TP_UNFIT_2 | TP_UNFIT_3, 8, 2},
      {"flag 32", TP_UNFIT_3 | TP_UNFIT_4, 8, 3},
      {"flag 64", TP_UNFIT_4, 8, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeTpList();
    ASSERT_EQ(Place(5, u"A", c.flags, 0, 0, 1), 0);
    TpElement* e = FindTpAt(5, 5, 0);
    ASSERT_EQ(SetTpScheduleData(e, list.data(), 3, nullptr, 0), 0);
    TpTrainData d = {};
    d.secondLine = c.line;
    d.subNumber = 4;
    EXPECT_EQ(MatchTpForTrain(5, 5, 0, 1, 1, &d), c.result == 0 ? 0 : c.result);
    EXPECT_EQ(MatchTpForTrain(5, 5, 0, 1, 0, &d), c.result);
    int32_t held = -1;
    EXPECT_EQ(GetTpHeldNumber(5, 5, 0, &held), 0);
    EXPECT_EQ(held, c.result == 0 ? 4 : 0);
    EXPECT_EQ(MatchTpForTrain(5, 5, 0, 2, 0, &d), 1);  // entry bits outside the mask
  }
  EXPECT_EQ(MatchTpForTrain(6, 5, 0, 1, 0, nullptr), 1);  // no element
}

TEST_F(Tp, QueuedReleasesLetArrivingTrainsGo) {
  for (uint32_t flags : {0u, TP_QUEUED_5}) {
    SCOPED_TRACE(flags);
    FreeTpList();
    ClearEventDisplay();
    SetClock(1, 0, 0, 0);
    ASSERT_EQ(Place(5, u"A", flags | TP_NO_EVENT, 0, 2), 0);
    TpElement* e = FindTpAt(5, 5, 0);
    std::vector<uint8_t> p = EveryDayAt(8, {0, 1, 2});
    ASSERT_EQ(SetTpScheduleData(e, nullptr, 0, p.data(), (uint32_t)p.size()), 0);
    EXPECT_EQ(e->nextTime, PackDayTime(1, 8, 0, 0));
    // Three releases find no train: two are queued, the third finds the queue full.
    for (int m = 0; m < 3; m++) {
      SetClock(1, 8, m, 0);
      StepTpSchedules();
    }
    EXPECT_EQ(e->queueCount, 2);
    EXPECT_EQ(EventsOfKind(27), 1);
    EXPECT_EQ(EventsOfKind(13), 0);  // flag 4
    // Arriving trains take the queued releases in order and go on.
    TpTrainData d = {};
    EXPECT_EQ(MatchTpForTrain(5, 5, 0, 1, 0, &d), flags ? 5 : 6);
    EXPECT_EQ(d.releaseTime, 8 * 3600);
    EXPECT_EQ(MatchTpForTrain(5, 5, 0, 1, 0, &d), flags ? 5 : 6);
    EXPECT_EQ(d.releaseTime, 8 * 3600 + 60);
    EXPECT_EQ(MatchTpForTrain(5, 5, 0, 1, 0, &d), 0);  // the queue is empty: held
  }
  // Capacity 0 queues nothing and adds no event; event 13 tells of each release.
  FreeTpList();
  ClearEventDisplay();
  SetClock(1, 0, 0, 0);
  ASSERT_EQ(Place(5, u"B"), 0);
  TpElement* e = FindTpAt(5, 5, 0);
  std::vector<uint8_t> p = EveryDayAt(9, {30});
  ASSERT_EQ(SetTpScheduleData(e, nullptr, 0, p.data(), (uint32_t)p.size()), 0);
  SetClock(1, 9, 30, 0);
  StepTpSchedules();
  EXPECT_EQ(e->queueCount, 0);
  EXPECT_EQ(EventsOfKind(27), 0);
  EXPECT_EQ(EventsOfKind(13), 1);
  // A reset time empties the queue.
  uint32_t times[TP_TIMES] = {PackDayTime(2, 10, 0, 0)};  // Tuesdays
  ASSERT_EQ(SetTpAt(5, 5, 0, u"B", 0, 0xFF, 0, 0, 5, times, 0), 0);
  SetClock(2, 9, 30, 0);
  StepTpSchedules();
  EXPECT_EQ(e->queueCount, 1);
  SetClock(1, 10, 0, 0);
  StepTpSchedules();
  EXPECT_EQ(e->queueCount, 1);  // another weekday
  SetClock(2, 10, 0, 0);
  StepTpSchedules();
  EXPECT_EQ(e->queueCount, 0);
}

TEST_F(Tp, SettingTheClockMovesTheNextRelease) {
  SetClock(1, 0, 0, 0);
  ASSERT_EQ(Place(5, u"A", TP_NO_EVENT, 0, 5), 0);
  TpElement* e = FindTpAt(5, 5, 0);
  std::vector<uint8_t> p = EveryDayAt(8, {0, 30});
  ASSERT_EQ(SetTpScheduleData(e, nullptr, 0, p.data(), (uint32_t)p.size()), 0);
  EXPECT_EQ(e->nextTime, PackDayTime(1, 8, 0, 0));
  // Set past the first time of the day: the release at 08:00 is not waited for any more, the one
  // at 08:30 comes; set past the last one, the next day's first.
  ASSERT_EQ(SetSimulatedTime(0, 1, 8, 10, 0), 0);
  EXPECT_EQ(e->nextTime, PackDayTime(1, 8, 30, 0));
  SetClock(1, 8, 30, 0);
  StepTpSchedules();
  EXPECT_EQ(e->queueCount, 1);
  ASSERT_EQ(SetSimulatedTime(0, 3, 9, 0, 0), 0);
  EXPECT_EQ(e->nextTime, PackDayTime(8, 8, 0, 0));  // Thursday
}

TEST_F(Tp, HoldOrdersCloseTheirGaps) {
  ASSERT_EQ(Place(1, u"A"), 0);
  ASSERT_EQ(Place(2, u"A"), 0);
  ASSERT_EQ(Place(3, u"A"), 0);
  TpTrainData d = {};
  for (int x : {2, 1, 3}) {
    d.subNumber = (uint32_t)(10 + x);
    ASSERT_EQ(MatchTpForTrain(x, 5, 0, 1, 0, &d), 0);
  }
  TpElement* e = FindTpAt(1, 5, 0);
  auto order = [&](int x) {
    int o = -1;
    GetTpPart((int)e->id, x - 1, nullptr, nullptr, nullptr, &o);
    return o;
  };
  EXPECT_EQ(order(2), 1);
  EXPECT_EQ(order(1), 2);
  EXPECT_EQ(order(3), 3);
  EXPECT_EQ(ClearTpHoldAt(2, 5, 0), 0);
  EXPECT_EQ(ClearTpHoldAt(2, 5, 0), 2);
  EXPECT_EQ(order(1), 1);
  EXPECT_EQ(order(3), 2);
  // Deleting a holding part closes the gap too.
  ASSERT_EQ(DeleteTpAt(1, 5, 0), 0);
  int o = 0;
  ASSERT_EQ(GetTpPart((int)e->id, 1, nullptr, nullptr, nullptr, &o), 0);
  EXPECT_EQ(o, 1);
  // Without a held train at the cells, orders read from a file do not stay.
  RepairTpOrders();
  ASSERT_EQ(GetTpPart((int)e->id, 1, nullptr, nullptr, nullptr, &o), 0);
  EXPECT_EQ(o, 0);
}

TEST_F(Tp, DepotSlotsRenumberedAndDeletedInEveryStore) {
  // An entry for line 7 with a depot order to depot 3, slot 2.
  const std::vector<uint32_t> order = {1, 7, LREF_DEPOT_ORDER, 5, 3, 2};
  ASSERT_EQ(CheckLineRefList(order.data(), (int)order.size()), 0);
  ASSERT_EQ(Place(5, u"A"), 0);
  ASSERT_EQ(SetTpScheduleData(FindTpAt(5, 5, 0), order.data(), 6, nullptr, 0), 0);
  ASSERT_EQ(DwxCreateNamed(6, 5, 0, u"D", 1, 0), 0);
  ASSERT_EQ(DwxSetValues(6, 5, 0, 6, order.data()), 0);
  ASSERT_EQ(RpReplaceAt(7, 5, 0, 31, 1, 0), 0);
  // Route points name depot slots in their pair lists: list 3 (3, 2) (3, 7), list 4 (3, 2).
  std::vector<uint32_t> rpWords = {1, 7, 0, 3, 2, 3, 7, 3, 2};
  const uint32_t lengths[4] = {0, 3, 4, 2};
  ASSERT_EQ(RpSetLists(7, 5, 0, lengths, 0x80, 0, 0, 15, 30, 0, rpWords.data()), 0);
  auto slots = [&]() {
    std::vector<uint32_t> s;
    s.push_back(FindTpAt(5, 5, 0)->list[5]);
    s.push_back(FindDwxAt(6, 5, 0)->list[5]);
    const uint32_t* l;
    int n3 = RpGetList(7, 5, 0, 4, &l, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < n3; i++) s.push_back(l[i]);
    int n4 = RpGetList(7, 5, 0, 5, &l, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < n4; i++) s.push_back(l[i]);
    return s;
  };
  RenumberDepotSlotInStores(3, 2, 5);
  EXPECT_EQ(slots(), (std::vector<uint32_t>{5, 5, 3, 5, 3, 7, 3, 5}));
  ClearDepotSlotInStores(3, 5);
  // The depot orders lose depot and slot; the pairs go (list 4 moves up behind list 3).
  EXPECT_EQ(slots(), (std::vector<uint32_t>{0, 0, 3, 7}));
  EXPECT_EQ(FindTpAt(5, 5, 0)->list[4], 0u);
}

// ---- the section ------------------------------------------------------------------------------
namespace {
int LoadTp(const SectionBytes& b, int version) {
  return LoadSectionBytes(b, version, LoadTpSection);
}

// One element in the form of the version: main cell at (x, 5), the given parts at (x + 1 ..),
// fields as the tests ask.
struct TpBytes {
  uint32_t flags = 0, mask = 3, state = 4, value = 0;
  std::u16string name = u"Yard";
  std::vector<uint32_t> list;  // u32 words, or u16 words of the old form
  std::vector<uint8_t> schedule;
  uint32_t order = 0, parts = 0, queueCount = 0, capacity = 0;
  std::vector<uint32_t> times, queue;
  uint32_t partOrder = 0;
};
SectionBytes TkTp(int version, int x, const TpBytes& e, uint32_t count = 1) {
  SectionBytes b;
  b.tag(version, "TKTP", "EP");
  if (version >= 14171)
    b.w32(count);
  else
    b.w16(count);
  const int wide = version >= 14389;
  auto word = [&](uint32_t v) -> SectionBytes& { return wide ? b.w32(v) : b.w16(v); };
  auto pos = [&](int px) {
    b.pos(version, px, 5, 0);
    if (version < 14171) b.w16(0);
  };
  pos(x);
  if (version >= 14392)
    b.w32(e.flags);
  else if (version >= 13572)
    b.w16(e.flags);
  else
    b.w16((e.mask << 8) | (e.flags & 0xFF));
  if (version >= 13572) b.w16(e.mask);
  if (version >= 14344) b.w32(e.state);
  word((uint32_t)e.list.size());
  if (version >= 14389) {
    for (char16_t c : e.name) b.w16(c);
    b.w16(0);
  } else if (version >= 13573) {
    std::string narrow(e.name.begin(), e.name.end());
    narrow.insert(0, 16 - narrow.size(), ' ');  // right-aligned
    for (char c : narrow) b.b.push_back((uint8_t)c);
  }
  if ((e.flags & TP_WITH_VALUE) && version >= 14170) word(e.value);
  word((uint32_t)e.schedule.size());
  if (version > 13571) {
    word(0);  // held train
    b.w16(e.order);
  }
  b.w16(e.parts);
  if (version >= 14165) {
    b.w16(e.queueCount);
    b.w16((uint32_t)e.times.size());
    for (uint32_t t : e.times) word(t);
    b.w16(e.capacity);
  } else if (version > 13571) {
    b.w16(65535).w16(e.queueCount).w16(e.times.empty() ? 0xFFFF : e.times[0]).w16(e.capacity);
    b.w16(0);
  }
  if (version >= 14338)
    for (uint32_t q : e.queue) b.w32(q);
  for (uint32_t p = 0; p < e.parts; p++) {
    pos(x + 1 + (int)p);
    b.w16(e.mask);
    if (version >= 14344) b.w32(e.state);
    if (version > 13571) {
      word(0);
      b.w16(e.partOrder);
    }
  }
  for (uint32_t w : e.list) word(w);
  for (uint8_t c : e.schedule) b.b.push_back(c);
  return b;
}
}  // namespace

TEST_F(Tp, SectionRoundTrip) {
  ASSERT_EQ(Place(1, u"Yard", TP_WITH_VALUE | TP_QUEUED_5, 0, 4), 0);
  ASSERT_EQ(Place(2, u"Yard", TP_WITH_VALUE | TP_QUEUED_5, 0, 4), 0);
  ASSERT_EQ(Place(9, u"Alpha"), 0);
  TpElement* e = FindTpAt(1, 5, 0);
  const std::vector<uint32_t> list = {1, 7, 0};
  std::vector<uint8_t> p = EveryDayAt(8, {0, 30});
  ASSERT_EQ(SetTpScheduleData(e, list.data(), 3, p.data(), (uint32_t)p.size()), 0);
  e->queueCount = 1;
  e->queue[0] = 1234;
  e->times[2] = PackDayTime(5, 4, 3, 2);
  e->value = 9000;
  EXPECT_EQ(SectionSavesAsRead(SaveTpSection, LoadTpSection), 0);
  ASSERT_EQ(SectionRoundTrip(SaveTpSection, LoadTpSection), 0);
  ASSERT_EQ(GetTpCount(), 2);
  e = FindTpAt(2, 5, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::u16string(e->name), u"Yard");
  EXPECT_EQ(e->partCount, 1);
  EXPECT_EQ(e->value, 9000u);
  EXPECT_EQ(e->queueCount, 1);
  EXPECT_EQ(e->queue[0], 1234);
  EXPECT_EQ(e->capacity, 4);
  EXPECT_EQ(e->times[2], PackDayTime(5, 4, 3, 2));
  EXPECT_EQ(std::vector<uint32_t>(e->list, e->list + e->listLength), list);
  EXPECT_EQ(std::vector<uint8_t>(e->schedule, e->schedule + e->scheduleLength), p);
  // A new element's schedule is the empty pattern.
  TpElement* a = FindTpAt(9, 5, 0);
  EXPECT_EQ(std::vector<uint8_t>(a->schedule, a->schedule + a->scheduleLength),
            (std::vector<uint8_t>{127, 255, 0}));
}

TEST_F(Tp, SectionVersionForms) {
  // Old TP symbols (120 + 8 g + k) on level 0 for the files below 14344.
  static const struct {
    int version;
    uint32_t value;       // as stored
    std::u16string name;  // as read
    uint32_t state;       // as read
    uint32_t time0;       // the first reset time as read
    int queueKept;        // queue entries stored
  } cases[] = {
      {13571, 0, u"TP_00000", 7, PackDayTime(127, 3, 0, 0), 0},
      {13572, 0, u"TP_00000", 7, PackDayTime(127, 6, 30, 0), 0},
      {13573, 0, u"Yard", 7, PackDayTime(127, 6, 30, 0), 0},
      {14165, 0, u"Yard", 7, PackDayTime(127, 6, 30, 0), 0},
      {14170, 12, u"Yard", 7, PackDayTime(127, 6, 30, 0), 0},
      {14171, 12, u"Yard", 7, PackDayTime(127, 6, 30, 0), 0},
      {14338, 12, u"Yard", 7, PackDayTime(127, 6, 30, 0), 1},
      {14344, 12, u"Yard", 5, PackDayTime(127, 6, 30, 0), 1},
      {14370, 12, u"Yard", 4, PackDayTime(127, 6, 30, 0), 1},
      {14389, 12000, u"Yard", 4, PackDayTime(3, 6, 30, 0), 1},
      {14392, 12000, u"Yard", 4, PackDayTime(3, 6, 30, 0), 1},
      {14400, 12000, u"Yard", 4, PackDayTime(3, 6, 30, 0), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    FreeTpList();
    SetCell(10, 5, 0, 0x1000 | 120);  // old symbol, group 0: state 7
    SetCell(11, 5, 0, 0x1000 | 121);
    TpBytes e;
    e.flags = TP_WITH_VALUE;
    e.value = c.value;
    e.parts = 1;
    e.queueCount = 1;
    e.capacity = 2;
    e.queue = {100};
    e.times = {c.version >= 14389 ? PackDayTime(3, 6, 30, 0) : (6u << 8 | 30)};
    std::vector<uint8_t> p = EveryDayAt(8, {0});
    if (c.version < 14389) p.pop_back();  // old files store no final 0 (and any first byte)
    e.schedule = p;
    ASSERT_EQ(LoadTp(TkTp(c.version, 10, e), c.version), 0);
    TpElement* t = FindTpAt(10, 5, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::u16string(t->name), c.name);
    EXPECT_EQ(t->main.state, c.state);
    EXPECT_EQ(t->main.mask, 3u);
    EXPECT_EQ(t->flags, TP_WITH_VALUE);
    EXPECT_EQ(t->value, c.version >= 14170 ? 12000u : 0u);
    EXPECT_EQ(t->partCount, 1);
    EXPECT_EQ(t->times[0], c.time0);
    EXPECT_EQ(t->queue[0], c.queueKept ? 100 : -1);
    EXPECT_EQ(std::vector<uint8_t>(t->schedule, t->schedule + t->scheduleLength),
              EveryDayAt(8, {0}));
    if (c.version < 14344) {
      EXPECT_EQ(GetCell(10, 5, 0), 0x1000u | 152);
    }
  }
}

TEST_F(Tp, OldFilesHandTheirDwxRecordsOver) {
  for (int version : {13571, 14170}) {
    SCOPED_TRACE(version);
    FreeTpList();
    DwxDeleteAll();
    SetCell(10, 5, 0, 0x1000 | 123);
    TpBytes e;
    e.flags = 2;
    e.name = u"Change";
    if (version >= 14170) e.list = {7, 0};  // line 7, no flags (old form)
    SectionBytes b = TkTp(version, 10, e);
    ASSERT_EQ(LoadTp(b, version), 0);
    EXPECT_EQ(GetTpCount(), 0);
    DwxRecord* d = FindDwxAt(10, 5, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::u16string(d->name), version < 13573 ? u"DW_00000" : u"Change");
    EXPECT_EQ(d->listLength, version >= 14170 ? 3 : 0);
    EXPECT_EQ(GetCell(10, 5, 0), 0x1000u | 203);
  }
}

TEST_F(Tp, SectionFaults) {
  const int v = NET_VERSION_CURRENT;
  TpBytes good;
  ASSERT_EQ(LoadTp(TkTp(v, 10, good), v), 0);
  static const struct {
    const char* what;
    void (*change)(TpBytes&);
    int result;
  } cases[] = {
      {"eight parts", [](TpBytes& e) { e.parts = 8; }, NETSEC_FORMAT},
      {"capacity 61", [](TpBytes& e) { e.capacity = 61; }, NETSEC_FORMAT},
      {"queue above the capacity",
       [](TpBytes& e) {
         e.queueCount = 2, e.capacity = 1, e.queue = {1, 2};
       },
       NETSEC_FORMAT},
      {"seven times", [](TpBytes& e) { e.times = {0, 0, 0, 0, 0, 0, 0}; }, NETSEC_FORMAT},
      {"name of 17", [](TpBytes& e) { e.name = u"ABCDEFGHIJKLMNOPQ"; }, NETSEC_FORMAT},
      {"bad schedule",
       [](TpBytes& e) {
         e.schedule = {127, 30, 255, 0};
       },
       NETSEC_FORMAT},
      {"bad list",
       [](TpBytes& e) {
         e.list = {30, 7, 0};
       },
       NETSEC_FORMAT},
      {"schedule of a new element",
       [](TpBytes& e) {
         e.schedule = {0, 255, 0};
       },
       0},
      {"an order past the parts is order 1", [](TpBytes& e) { e.order = 9; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TpBytes e;
    c.change(e);
    EXPECT_EQ(LoadTp(TkTp(v, 10, e), v), c.result);
    EXPECT_EQ(GetTpCount(), c.result ? 0 : 1);
  }
  // Two records on one cell: the later replaces the earlier, and the record after them is linked
  // behind it.
  {
    SectionBytes head;
    head.tag(v, "TKTP", "EP");
    const size_t headSize = head.b.size() + 4;
    TpBytes first, second, third;
    second.name = u"Dock";
    third.name = u"Alpha";
    SectionBytes twice = TkTp(v, 10, first, 3);
    for (const SectionBytes& more : {TkTp(v, 10, second), TkTp(v, 20, third)})
      twice.b.insert(twice.b.end(), more.b.begin() + (long)headSize, more.b.end());
    EXPECT_EQ(LoadTp(twice, v), 0);
    EXPECT_EQ(GetTpCount(), 2);
    ASSERT_NE(FindTpAt(10, 5, 0), nullptr);
    EXPECT_EQ(std::u16string(FindTpAt(10, 5, 0)->name), u"Dock");
    EXPECT_NE(FindTpAt(20, 5, 0), nullptr);
  }
  // A schedule above seven day blocks is refused before anything is allocated.
  SectionBytes b = TkTp(v, 10, good);
  TpBytes big;
  big.schedule.assign(7 * TIMEPATTERN_DAY_BYTES + 1, 0);
  EXPECT_EQ(LoadTp(TkTp(v, 10, big), v), NETSEC_FORMAT);
  // A false list length ends at the stream's end.
  TpBytes longList;
  longList.list = {1, 7, 0};
  SectionBytes cut = TkTp(v, 10, longList);
  cut.b.resize(cut.b.size() - 2);
  EXPECT_NE(LoadTp(cut, v), 0);
  EXPECT_EQ(GetTpCount(), 0);
}
