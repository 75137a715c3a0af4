// Route points and Dwx elements: what a train entering them gets (one-shot flags, the two line
// lists and the two pair lists, types 31 and 32; the Dwx list and directions), Dwx names, the
// sections "RNGP" and "DWXP" in their version forms, and route points from old switch records.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/rp_question.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "signalling/switch_control.h"
#include "trains/train_records.h"
#include "section_bytes.h"

namespace {
struct RpDwx : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    RpDeleteAll();
    DwxDeleteAll();
    AskRpDecisionHook = nullptr;
  }
  void TearDown() override {
    RpDeleteAll();
    DwxDeleteAll();
    AskRpDecisionHook = AskRpDecision;
    ExitGrid();
  }
};

// A route point at (5, 5) acting in direction 1 with action word 0x80 and the given lists.
void PlaceRp(uint32_t type, std::vector<uint32_t> l1, std::vector<uint32_t> l2,
             std::vector<uint32_t> l3, std::vector<uint32_t> l4, uint32_t flags = 0) {
  ASSERT_EQ(RpReplaceAt(5, 5, 0, (int)type, 1, 0), 0);
  uint32_t lengths[4] = {(uint32_t)l1.size(), (uint32_t)l2.size(), (uint32_t)l3.size(),
                         (uint32_t)l4.size()};
  std::vector<uint32_t> words;
  for (auto* l : {&l1, &l2, &l3, &l4}) words.insert(words.end(), l->begin(), l->end());
  ASSERT_EQ(RpSetLists(5, 5, 0, lengths, 0x80, -2, 4, 3, 2, flags, words.data()), 0);
}
}  // namespace

TEST_F(RpDwx, WhatARoutePointDoes) {
  const std::vector<uint32_t> line7 = {1, 7, 0}, none = {};
  const std::vector<uint32_t> line7to9 = {1, 7, LREF_TARGET, 9};
  static const struct {
    const char* what;
    uint32_t type;
    int l1, l2;  // 1: line 7 in list 1 / list 2 (2: with a line change to 9)
    bool pairs;  // list 3 (3, 0) and list 4 (4, 2)
    uint32_t line, pendingDepot, pendingSlot, direction;
    int result;
    uint32_t lineOut;
  } cases[] = {
      {"31, empty lists: never", 31, 0, 0, false, 7, 0, 0, 1, 0, 7},
      {"32, empty lists: every train", 32, 0, 0, false, 7, 0, 0, 1, 0x81, 7},
      {"direction outside the mask", 32, 0, 0, false, 7, 0, 0, 2, 0, 0},
      {"31, selected by list 2", 31, 0, 1, false, 7, 0, 0, 1, 0x81, 7},
      {"31, list 2 changes the line", 31, 0, 2, false, 7, 0, 0, 1, 0x81, 9},
      {"31, list 2 does not hold it", 31, 0, 1, false, 8, 0, 0, 1, 0, 8},
      {"32, excluded by list 1", 32, 1, 0, false, 7, 0, 0, 1, 0, 7},
      {"list 3 pair with slot 0 excludes", 32, 0, 0, true, 8, 3, 2, 1, 0, 8},
      {"list 4 pair selects", 31, 0, 0, true, 8, 4, 2, 1, 0x81, 8},
      {"list 4 pair of another slot", 31, 0, 0, true, 8, 4, 3, 1, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceRp(c.type, c.l1 ? line7 : none,
            c.l2 == 2 ? line7to9
            : c.l2    ? line7
                      : none,
            c.pairs ? std::vector<uint32_t>{3, 0} : none,
            c.pairs ? std::vector<uint32_t>{4, 2} : none);
    TrainRecord t = {};
    t.secondLine = c.line;
    t.subNumber = 1;
    if (c.pendingDepot) {
      t.flags = TRAIN_PENDING;
      t.pendingDepot = (uint16_t)c.pendingDepot;
      t.pendingSlot = (uint16_t)c.pendingSlot;
    }
    uint32_t line = 0;
    int32_t values[4] = {};
    EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, c.direction, &line, values), c.result);
    EXPECT_EQ(line, c.lineOut);
    if (c.result) {
      EXPECT_EQ(values[0], -2);
    }
  }
  EXPECT_EQ(RpCount(), 1);
}

TEST_F(RpDwx, OneShotFlagsActOnTheNextTrainOnly) {
  const std::vector<uint32_t> none = {};
  TrainRecord t = {};
  t.secondLine = 7;
  uint32_t line;
  int32_t v[4];
  // Bit 14: the next train passes, the one after gets the action.
  PlaceRp(32, none, none, none, none, RP_PASS_NEXT);
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 2, &line, v), 0);  // another direction: flag kept
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0);
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0x81);
  // Bit 15: the next train gets the action untested, then the lists decide again.
  PlaceRp(31, none, none, none, none, RP_FORCE_NEXT);
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0x81);
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0);
  // A train with the full selection mark is asked; the answer is taken.
  AskRpDecisionHook = [](TrainRecord*, const RpRecord*, int result) { return result ? 0 : 0x201; };
  t.flags = TRAIN_SELECTED;
  EXPECT_EQ(EvaluateRpAt(&t, 5, 5, 0, 1, &line, v), 0x201);
}

TEST_F(RpDwx, ListsReplacedMoveTheRecordLast) {
  ASSERT_EQ(RpReplaceAt(1, 1, 0, 31, 1, 0), 0);
  ASSERT_EQ(RpReplaceAt(2, 1, 0, 32, 1, 0), 0);
  ASSERT_EQ(RpReplaceAt(3, 1, 0, 32, 1, 0), 0);
  const uint32_t lengths[4] = {};
  ASSERT_EQ(RpSetLists(1, 1, 0, lengths, 0, 0, 0, 0, 0, 0, nullptr), 0);
  int x = -1, y = 0, level = 0;
  std::vector<int> order;
  for (int t = RpEnumerate(&x, &y, &level, nullptr, nullptr); t;
       x = -2, t = RpEnumerate(&x, &y, &level, nullptr, nullptr))
    order.push_back(x);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  // The state: the special display state shows 100 + (state & 1) with the option off.
  EXPECT_EQ(RpRemoveAt(2, 1, 0), 1);
  EXPECT_EQ(RpRemoveAt(2, 1, 0), 0);
  ASSERT_EQ(RpSetLists(3, 1, 0, lengths, 0, 0, 0, 0, 0, RP_SPECIAL_STATE, nullptr), 0);
  ASSERT_EQ(SetRpState(3, 1, 0, 3), 0);
  EXPECT_EQ(RpGetState(3, 1, 0, 1), 3);
}

TEST_F(RpDwx, DwxNames) {
  for (int i = 1; i <= 3; i++) {
    char16_t name[ELEMENT_NAME_CHARS];
    ASSERT_EQ(DwxMakeDefaultName(name), 0);
    ASSERT_EQ(DwxCreateNamed(i, 1, 0, name, 1, 0), 0);
  }
  char16_t name[ELEMENT_NAME_CHARS];
  ASSERT_EQ(DwxMakeDefaultName(name), 0);
  EXPECT_EQ(std::u16string(name), u"       DW_000004");
  ASSERT_EQ(DwxCreateNamed(9, 1, 0, u"X", 1, 0), 0);  // count 4: the default is DW_000005
  ASSERT_EQ(DwxCreateNamed(10, 1, 0, u"DW_000005", 1, 0), 0);
  ASSERT_EQ(DwxMakeDefaultName(name), 0);  // count 5, DW_000006 free
  EXPECT_EQ(std::u16string(name), u"       DW_000006");
  ASSERT_EQ(DeleteDwxAt(9, 1, 0), 0);  // count 4 again: DW_000005 is taken
  ASSERT_EQ(DwxMakeDefaultName(name), 0);
  EXPECT_EQ(std::u16string(name), u"    DW_000005_00");
  // A name that differs only in case: refused elsewhere, taken at the same cell.
  EXPECT_EQ(DwxCreateNamed(20, 1, 0, u"dw_000001", 1, 0), 12);
  EXPECT_EQ(DwxCreateNamed(1, 1, 0, u"dw_000001", 1, 0), 0);
  EXPECT_EQ(DwxCreateNamed(20, 1, 0, u"", 1, 0), 2);
  EXPECT_EQ(DwxCreateNamed(20, 1, 0, u"a;b", 1, 0), 3);
  // Stepping in name order, wrapping both ways.
  EXPECT_EQ(DwxGetNameRelative(u"DW_000001", name, -1), 0);
  EXPECT_EQ(std::u16string(name), u"DW_000005");
  EXPECT_EQ(DwxGetNameRelative(u"DW_000005", name, 1), 0);
  EXPECT_EQ(std::u16string(name), u"dw_000001");
  EXPECT_EQ(DwxGetNameRelative(u"unknown", name, 2), 0);
  EXPECT_EQ(std::u16string(name), u"DW_000003");
}

TEST_F(RpDwx, ADwxHandsItsEntryToTheTrain) {
  // Line 7 trains get second line 9 and sub-number 5.
  const std::vector<uint32_t> list = {1, 7, LREF_TARGET | LREF_SUB_NUMBER, 9, 5};
  ASSERT_EQ(CheckLineRefList(list.data(), (int)list.size()), 0);
  ASSERT_EQ(DwxCreateNamed(5, 5, 0, u"D", 4, 0), 0);
  ASSERT_EQ(DwxSetValues(5, 5, 0, (int)list.size(), list.data()), 0);
  TpTrainData d = {};
  d.secondLine = 7;
  d.subNumber = 3;
  EXPECT_EQ(EvaluateDwxAt(5, 5, 0, &d, 1), 2);  // outside the directions: unchanged
  EXPECT_EQ(d.secondLine, 7u);
  EXPECT_EQ(EvaluateDwxAt(5, 5, 0, &d, 4), 0);
  EXPECT_EQ(d.secondLine, 9u);
  EXPECT_EQ(d.subNumber, 5u);
  EXPECT_EQ(EvaluateDwxAt(5, 5, 0, &d, 4), 0);  // line 9 matches no entry: unchanged
  EXPECT_EQ(d.secondLine, 9u);
  EXPECT_EQ(EvaluateDwxAt(6, 5, 0, &d, 4), 1);
}

// ---- sections ------------------------------------------------------------------------------------
TEST_F(RpDwx, SectionsRoundTrip) {
  PlaceRp(31, {1, 7, 0}, {1, 8, 0}, {3, 0}, {4, 2}, RP_PASS_NEXT);
  ASSERT_EQ(RpReplaceAt(9, 9, -1, 32, 0x81, 2), 0);
  EXPECT_EQ(SectionSavesAsRead(RpWriteSection, RpReadSection), 0);
  ASSERT_EQ(SectionRoundTrip(RpWriteSection, RpReadSection), 0);
  ASSERT_EQ(RpCount(), 2);
  RpRecord* r = FindRpAt(5, 5, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->type, 31u);
  EXPECT_EQ(r->flags, RP_PASS_NEXT);
  EXPECT_EQ(r->actionWord, 0x80u);
  EXPECT_EQ(r->values[0], -2);
  EXPECT_EQ(std::vector<uint32_t>(r->words, r->words + 10),
            (std::vector<uint32_t>{1, 7, 0, 1, 8, 0, 3, 0, 4, 2}));
  EXPECT_EQ(FindRpAt(9, 9, -1)->directionMask, 0x81u);

  const std::vector<uint32_t> list = {1, 7, LREF_TARGET, 9};
  ASSERT_EQ(DwxCreateNamed(5, 5, 0, u"Beta", 4, 1), 0);
  ASSERT_EQ(DwxCreateNamed(6, 5, -2, u"alpha", 8, 0), 0);
  ASSERT_EQ(DwxSetValues(5, 5, 0, 4, list.data()), 0);
  EXPECT_EQ(SectionSavesAsRead(DwxWriteSection, DwxReadSection), 0);
  ASSERT_EQ(SectionRoundTrip(DwxWriteSection, DwxReadSection), 0);
  ASSERT_EQ(DwxCount(), 2);
  EXPECT_EQ(std::u16string(((DwxRecord*)DwxStore.head)->name), u"alpha");
  DwxRecord* d = FindDwxAt(5, 5, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->state, 1u);
  EXPECT_EQ(d->directionMask, 4u);
  EXPECT_EQ(std::vector<uint32_t>(d->list, d->list + d->listLength), list);
}

TEST_F(RpDwx, RngpVersionForms) {
  SetCell(5, 5, 0, 194);  // a route-point symbol: mask 1 << 2 for old files
  static const int kVersions[] = {14170, 14337, 14343, 14344, 14389};
  for (int v : kVersions) {
    SCOPED_TRACE(v);
    SectionBytes b;
    b.tag(v, "RNGP", "RP").w32(1);
    b.pos(v, 5, 5, 0);
    if (v < 14337) b.w16(0);
    b.b.push_back(31);
    if (v >= 14343)
      b.w16(0x1FF);  // the low 8 bits are kept
    else
      b.w16(0).w16(0).w16(0);
    if (v >= 14344) b.w32(3);
    if (v >= 14389) {
      b.w32(3).w32(4).w32(2).w32(0);  // lengths
      b.w32(0).w32(0x40).w32((uint32_t)-2).w32(30).w32(15).w32(0);
      for (uint32_t w : {1u, 7u, 0u, 1u, 8u, LREF_TARGET, 9u, 3u, 0u}) b.w32(w);
    } else {
      b.w16(1).w16(1).w16(1).w16(0);  // entry counts
      b.w16(0).w16(0x40).w16((uint16_t)-2).w16(30).w16(15).w16(0);
      b.w16(7).w16(0x0123);         // list 1: line 7, flag bits other than 14, 15 dropped
      b.w16(8).w16(0x4000).w16(9);  // list 2: line 8 to line 9
      b.w16(3).w16(6);              // list 3: depot 3, the slot becomes 0
    }
    ASSERT_EQ(LoadSectionBytes(b, v, RpReadSection), 0);
    RpRecord* r = FindRpAt(5, 5, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->directionMask, v >= 14343 ? 0xFFu : 4u);
    EXPECT_EQ(r->state, v >= 14344 ? 3u : 0u);
    EXPECT_EQ(r->values[0], -2);
    EXPECT_EQ(r->actionWord, 0x40u);
    ASSERT_EQ(r->length[0] + r->length[1] + r->length[2], 9u);
    EXPECT_EQ(std::vector<uint32_t>(r->words, r->words + 9),
              (std::vector<uint32_t>{1, 7, 0, 1, 8, LREF_TARGET, 9, 3, 0}));
  }
  // Files before 14170 have no section.
  SectionBytes none;
  EXPECT_EQ(LoadSectionBytes(none, 14169, RpReadSection), 0);
  // More than 2400 old words.
  SectionBytes big;
  big.tag(14344, "RNGP", "RP").w32(1);
  big.pos(14344, 5, 5, 0);
  big.b.push_back(32);
  big.w16(1).w32(0);
  big.w16(0).w16(0).w16(1201).w16(0).w16(0).w16(0).w16(0).w16(0).w16(0).w16(0);
  for (int i = 0; i < 1201; i++) big.w16(3).w16(0);
  EXPECT_EQ(LoadSectionBytes(big, 14344, RpReadSection), NETSEC_FORMAT);
  EXPECT_EQ(RpCount(), 0);
}

TEST_F(RpDwx, DwxpVersionForms) {
  for (int v : {14171, 14344, 14389}) {
    SCOPED_TRACE(v);
    SectionBytes b;
    b.tag(v, "DWXP", "LW").w32(1);
    b.pos(v, 5, 5, 0);
    b.w16(4);
    if (v >= 14344) b.w32(1);
    if (v >= 14389) {
      b.w32(4);
      for (char16_t c : std::u16string(u"Change")) b.w16(c);
      b.w16(0);
      for (uint32_t w : {1u, 7u, LREF_TARGET, 9u}) b.w32(w);
    } else {
      b.w16(3);
      for (char c : std::string("          Change")) b.b.push_back((uint8_t)c);
      b.w16(7).w16(0x4000).w16(9);
    }
    ASSERT_EQ(LoadSectionBytes(b, v, DwxReadSection), 0);
    DwxRecord* d = FindDwxAt(5, 5, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::u16string(d->name), u"Change");
    EXPECT_EQ(d->state, v >= 14344 ? 1u : 0u);
    EXPECT_EQ(std::vector<uint32_t>(d->list, d->list + d->listLength),
              (std::vector<uint32_t>{1, 7, LREF_TARGET, 9}));
  }
  SectionBytes none;
  EXPECT_EQ(LoadSectionBytes(none, 14170, DwxReadSection), 0);
  // A name of 17 units.
  SectionBytes bad;
  bad.tag(14400, "DWXP", "LW").w32(1);
  bad.pos(14400, 5, 5, 0);
  bad.w16(4).w32(0).w32(0);
  for (int i = 0; i < 17; i++) bad.w16(u'A');
  bad.w16(0);
  EXPECT_EQ(LoadSectionBytes(bad, 14400, DwxReadSection), NETSEC_FORMAT);
}

TEST_F(RpDwx, OldSwitchRecordsBecomeRoutePoints) {
  // A route-point symbol at (5, 5), a plain cell at (6, 5): types 31 and 32 of version 14344.
  SetCell(5, 5, 0, 193);
  SetCell(6, 5, 0, 1);
  SectionBytes b;
  b.tag(14344, "WEIN", "WE").w32(2);
  for (int x : {5, 6}) {
    b.pos(14344, x, 5, 0);
    b.w32((uint32_t)x);  // id
    b.b.push_back(x == 5 ? 31 : 32);
    b.w16(0).w16(0).w16(0).w16(0);  // directions
    b.w32(0);                       // state
    b.w16(0);                       // exit index
  }
  ASSERT_EQ(LoadSectionBytes(b, 14344, LoadSwitches), 0);
  RpRecord* r = FindRpAt(5, 5, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->type, 31u);
  EXPECT_EQ(r->directionMask, 2u);
  EXPECT_EQ(FindRpAt(6, 5, 0), nullptr);  // no route-point symbol there
}
