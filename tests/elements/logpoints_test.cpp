// Log points: the store in position order (create, replace, names, the walk to the next point,
// the box, the settings' counts), the move and scale hooks keeping that order, the section "LOGP"
// in its version forms and faults, and the copy text "LOG".
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "clip_lines.h"
#include "section_bytes.h"

namespace {
// Each test starts with a fresh grid and an empty store. TearDown also resets the copy-text
// target, because the last test sets it to a box, and later reads would otherwise be checked
// against that box.
struct LogPoints : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    FreeLogPoints();
  }
  void TearDown() override {
    FreeLogPoints();
    SetCopyTextTarget(nullptr);
    ExitGrid();
  }
};

struct Pos {
  int x, y, level;
  // The defaulted comparison checks x, y and level member by member, so whole vectors of positions
  // can be compared in one EXPECT_EQ.
  bool operator==(const Pos&) const = default;
};
std::vector<Pos> ListOrder() {
  std::vector<Pos> v;
  // Follows the store's main list from head through next, so the vector shows the order the store
  // itself keeps.
  for (ElementHeader* h = LogPointStore.head; h; h = h->next) v.push_back({h->x, h->y, h->level});
  return v;
}
// Every bucket in position order too (the find stops at the first greater row).
bool BucketsOrdered() {
  // Checks each pair of neighbours in each bucket: by row, then by column, then by level falling,
  // so 0 comes before -2. The check on level is strict, so two entries at one position also count
  // as out of order.
  for (int b = 0; b < LogPointStore.bucketCount; b++)
    for (ElementHeader* h = LogPointStore.buckets[b]; h && h->nextInBucket; h = h->nextInBucket) {
      const ElementHeader* n = h->nextInBucket;
      if (h->y > n->y || (h->y == n->y && h->x > n->x) ||
          (h->y == n->y && h->x == n->x && h->level <= n->level))
        return false;
    }
  return true;
}
std::u16string NameAt(int x, int y, int level) {
  // The zeroed buffer leaves an empty string if nothing is written into it.
  char16_t name[LOGPOINT_NAME_CHARS + 1] = {};
  GetLogPointAt(x, y, level, name, nullptr);
  return name;
}
}  // namespace

TEST_F(LogPoints, StoreKeepsPositionOrderAndNames) {
  // Made out of order on purpose. Row 3 must come before row 9, and at (7, 3) level 0 before level
  // -2.
  const Pos made[] = {{40, 9, 0}, {7, 3, 0}, {7, 3, -2}, {23, 3, 0}, {7, 9, -1}, {39, 3, -4}};
  for (const Pos& p : made) ASSERT_EQ(CreateLogPoint(p.x, p.y, p.level, 1, u"A", 255), 0);
  EXPECT_EQ(
      ListOrder(),
      (std::vector<Pos>{{7, 3, 0}, {7, 3, -2}, {23, 3, 0}, {39, 3, -4}, {7, 9, -1}, {40, 9, 0}}));
  EXPECT_TRUE(BucketsOrdered());
  // A point where one stands replaces it; leading blanks go; a name of 33 characters is refused.
  ASSERT_EQ(CreateLogPoint(23, 3, 0, 0x1E2, u"  North, gate", 8), 0);
  EXPECT_EQ(LogPointCount(), 6);
  uint32_t mask = 0;
  EXPECT_EQ(GetLogPointAt(23, 3, 0, nullptr, &mask), 0xE2);  // the low byte is kept
  EXPECT_EQ(mask, 8u);
  EXPECT_EQ(NameAt(23, 3, 0), u"North, gate");
  EXPECT_EQ(CreateLogPoint(1, 1, 0, 1, std::u16string(33, u'x').c_str(), 255), 1);
  EXPECT_EQ(CreateLogPoint(1, 1, 0, 1, std::u16string(32, u'x').c_str(), 255), 0);
  EXPECT_EQ(NameAt(1, 1, 0).size(), 32u);
  // Where no point stands, GetLogPointAt gives 0 and DeleteLogPointAt gives 1.
  EXPECT_EQ(GetLogPointAt(2, 1, 0, nullptr, nullptr), 0);
  EXPECT_EQ(DeleteLogPointAt(2, 1, 0), 1);
  EXPECT_EQ(DeleteLogPointAt(1, 1, 0), 0);
  // The box of all points; the settings give the count and the switched-off count.
  int b[6];
  // The six numbers are the lowest x, y and level, then the highest. Over the six points left
  // after the delete, that is (7, 3, -4) up to (40, 9, 0).
  ASSERT_EQ(GetLogPointsBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]), 0);
  EXPECT_EQ(std::vector<int>(b, b + 6), (std::vector<int>{7, 3, -4, 40, 9, 0}));
  // Replaces (7, 9, -1) with a switched-off point. The count stays six and the off count becomes
  // 1. With no points, the box call gives 1 and both counts give 0.
  ASSERT_EQ(CreateLogPoint(7, 9, -1, LOGP_OFF | 1, u"off", 255), 0);
  int off = -1;
  EXPECT_EQ(GetLogSettings(nullptr, nullptr, nullptr, &off), 6);
  EXPECT_EQ(off, 1);
  FreeLogPoints();
  EXPECT_EQ(GetLogPointsBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]), 1);
  EXPECT_EQ(GetLogSettings(nullptr, nullptr, nullptr, &off), 0);
  EXPECT_EQ(off, 0);
}

TEST_F(LogPoints, NextPointInPositionOrder) {
  int x = 0, y = 0, level = 0;
  // With the store empty, even a walk that may wrap finds nothing.
  EXPECT_EQ(FindNextLogPoint(&x, &y, &level, 1), 0);
  ASSERT_EQ(CreateLogPoint(10, 10, 0, 1, u"one", 255), 0);
  // One point: that point, from anywhere.
  x = 50, y = 50;
  EXPECT_EQ(FindNextLogPoint(&x, &y, &level, 0), 1);
  EXPECT_EQ((Pos{x, y, level}), (Pos{10, 10, 0}));
  ASSERT_EQ(CreateLogPoint(10, 10, -1, 1, u"below", 255), 0);
  ASSERT_EQ(CreateLogPoint(3, 11, 0, 1, u"next row", 255), 0);
  // The walk order matches the buckets. For example, from (9, 10, -4) the next point is (10, 10,
  // 0), the first one greater. From the last point without wrap the result is 0 and the position
  // stays as it was; with wrap it goes back to the first point.
  static const struct {
    Pos from;
    int wrap, result;
    Pos to;
  } cases[] = {
      {{0, 0, 0}, 0, 1, {10, 10, 0}},   {{10, 10, 0}, 0, 1, {10, 10, -1}},
      {{10, 10, -1}, 0, 1, {3, 11, 0}}, {{9, 10, -4}, 0, 1, {10, 10, 0}},
      {{3, 11, 0}, 0, 0, {3, 11, 0}},   {{3, 11, 0}, 1, 1, {10, 10, 0}},
      {{20, 10, -4}, 0, 1, {3, 11, 0}},
  };
  for (const auto& c : cases) {
    x = c.from.x, y = c.from.y, level = c.from.level;
    EXPECT_EQ(FindNextLogPoint(&x, &y, &level, c.wrap), c.result) << c.from.x << "," << c.from.y;
    EXPECT_EQ((Pos{x, y, level}), c.to) << c.from.x << "," << c.from.y;
  }
}

TEST_F(LogPoints, MovedAndScaledPointsKeepTheOrder) {
  ASSERT_EQ(CreateLogPoint(5, 5, 0, 1, u"A", 255), 0);
  ASSERT_EQ(CreateLogPoint(10, 10, 0, 1, u"B", 255), 0);
  ASSERT_EQ(CreateLogPoint(15, 15, 0, 1, u"C", 255), 0);
  // A moves below C: the walk from the top finds B first, then C, then A.
  MoveLogPointsInBlock({0, 0, -4, 6, 6, 0}, 1, 20, 0);
  EXPECT_EQ(ListOrder(), (std::vector<Pos>{{10, 10, 0}, {15, 15, 0}, {6, 25, 0}}));
  EXPECT_TRUE(BucketsOrdered());
  int x = 0, y = 0, level = 0;
  ASSERT_EQ(FindNextLogPoint(&x, &y, &level, 0), 1);
  EXPECT_EQ((Pos{x, y, level}), (Pos{10, 10, 0}));
  EXPECT_EQ(NameAt(6, 25, 0), u"A");
  // Scaled by 3 in y about (0, 0): C (row 45) passes A (row 25).
  ScaleLogPointsInBlock({0, 0, -4, 15, 15, 0}, 1, 1, 3, 1);
  EXPECT_EQ(ListOrder(), (std::vector<Pos>{{6, 25, 0}, {10, 30, 0}, {15, 45, 0}}));
  EXPECT_TRUE(BucketsOrdered());
  // Moved off the grid: deleted.
  MoveLogPointsInBlock({15, 45, 0, 15, 45, 0}, 0, -100, 0);
  EXPECT_EQ(LogPointCount(), 2);
}

TEST_F(LogPoints, SectionRoundTripAndVersionForms) {
  // A non-ASCII name and an empty one must both survive the save and the read back.
  ASSERT_EQ(CreateLogPoint(300, 7, -2, 0x1B, u"Süd, Gleis 3", 0x81), 0);
  ASSERT_EQ(CreateLogPoint(4, 7, 0, 1, u"", 255), 0);
  EXPECT_EQ(SectionSavesAsRead(SaveLogPointSection, LoadLogPointSection), 0);
  EXPECT_EQ(ListOrder(), (std::vector<Pos>{{4, 7, 0}, {300, 7, -2}}));
  EXPECT_EQ(NameAt(300, 7, -2), u"Süd, Gleis 3");

  // 14389: u32 tag and count, mask u32, UTF-16 name; records out of order are read into order.
  SectionBytes s;
  // In this form the mask word comes before the kind. The record at (9, 9) reads as mask 6 and
  // kind 2, and it is written before (1, 2).
  s.tag(14389, "LOGP", "ZA").w32(2).w32(0);
  s.pos(14389, 9, 9).w32(6).w32(2).w16('Z').w16(0);
  s.pos(14389, 1, 2).w32(1).w32(1).w16(0);
  ASSERT_EQ(LoadSectionBytes(s, 14389, LoadLogPointSection), 0);
  EXPECT_EQ(ListOrder(), (std::vector<Pos>{{1, 2, 0}, {9, 9, 0}}));
  uint32_t mask = 0;
  EXPECT_EQ(GetLogPointAt(9, 9, 0, nullptr, &mask), 2);
  EXPECT_EQ(mask, 6u);
  EXPECT_EQ(NameAt(9, 9, 0), u"Z");

  // 14347: u16 tag, count and mask, a 33-byte narrow name whose leading blanks go.
  auto narrowName = [](SectionBytes& b, const char* name) {
    // The field is always 33 bytes, filled with zeros after the name, so a name must stay shorter
    // than 33 characters.
    char field[33] = {};
    for (int i = 0; name[i]; i++) field[i] = name[i];
    for (char c : field) b.b.push_back((uint8_t)c);
  };
  SectionBytes v347;
  v347.tag(14347, "LOGP", "ZA").w16(1).w32(0);
  // In the older forms the mask is a u16 and the kind follows as a u32.
  v347.pos(14347, 3, 4).w16(0x10).w32(4);
  narrowName(v347, "  Depot exit");
  ASSERT_EQ(LoadSectionBytes(v347, 14347, LoadLogPointSection), 0);
  EXPECT_EQ(GetLogPointAt(3, 4, 0, nullptr, &mask), 4);
  EXPECT_EQ(mask, 0x10u);
  EXPECT_EQ(NameAt(3, 4, 0), u"Depot exit");

  // 14346: no mask, every point takes 255.
  SectionBytes v346;
  v346.tag(14346, "LOGP", "ZA").w16(1).w32(0);
  // In this form the record holds only the position, the kind and the name.
  v346.pos(14346, 3, 4).w32(8);
  narrowName(v346, "old");
  ASSERT_EQ(LoadSectionBytes(v346, 14346, LoadLogPointSection), 0);
  EXPECT_EQ(GetLogPointAt(3, 4, 0, nullptr, &mask), 8);
  EXPECT_EQ(mask, 255u);

  // 14164 holds points; 14163 must have none and ends after the count.
  SectionBytes v164 = v346;
  ASSERT_EQ(LoadSectionBytes(v164, 14164, LoadLogPointSection), 0);
  EXPECT_EQ(LogPointCount(), 1);
  SectionBytes empty163;
  empty163.tag(14163, "LOGP", "ZA").w16(0);
  EXPECT_EQ(LoadSectionBytes(empty163, 14163, LoadLogPointSection), 0);
  EXPECT_EQ(LogPointCount(), 0);
  SectionBytes full163;
  // In 14163 a count other than 0 is refused as a format fault.
  full163.tag(14163, "LOGP", "ZA").w16(1);
  EXPECT_EQ(LoadSectionBytes(full163, 14163, LoadLogPointSection), NETSEC_FORMAT);
}

TEST_F(LogPoints, SectionFaults) {
  // Builds a 14400 record: a count of 1 with the third header word given, then mask 255, kind 1, a
  // name of the given length and its terminator.
  auto withName = [](int units, uint32_t third = 0) {
    SectionBytes s;
    s.tag(14400, "LOGP", "ZA").w32(1).w32(third);
    s.pos(14400, 1, 1).w32(255).w32(1);
    for (int i = 0; i < units; i++) s.w16('n');
    s.w16(0);
    return s;
  };
  SectionBytes shortOld;
  shortOld.tag(14347, "LOGP", "ZA").w16(1).w32(0);
  // Only 20 of the 33 name bytes are present. The read fails with 1, not NETSEC_FORMAT, so running
  // out of bytes is told apart from a bad format.
  shortOld.pos(14347, 1, 1).w16(1).w32(1);
  for (int i = 0; i < 20; i++) shortOld.b.push_back('a');
  SectionBytes tag4InOld;
  // Version 14388 comes before 14389, the form the section test above reads with a u32 tag, so
  // this tag is refused.
  tag4InOld.w32(NetTag4('L', 'O', 'G', 'P'));
  SectionBytes offGrid;
  // The record's first word, 40000, puts the position off the grid made in SetUp.
  offGrid.tag(14389, "LOGP", "ZA").w32(1).w32(0).w32(40000).w32(1).w32(1).w32(1).w16(0);
  static const struct {
    const char* what;
    SectionBytes bytes;
    int version, result;
  } cases[] = {
      {"name of 32 characters", withName(32), 14400, 0},
      {"name of 33 characters", withName(33), 14400, NETSEC_FORMAT},
      {"third word not 0", withName(1, 1), 14400, NETSEC_FORMAT},
      {"short old name field", shortOld, 14347, 1},
      {"four-character tag in an old file", tag4InOld, 14388, NETSEC_FORMAT},
      {"position off the grid", offGrid, 14389, NETSEC_FORMAT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadSectionBytes(c.bytes, c.version, LoadLogPointSection), c.result);
    // A failed read must leave the store empty, not holding the records read before the fault.
    if (c.result) EXPECT_EQ(LogPointCount(), 0) << "nothing of a bad section stays";
  }
}

TEST_F(LogPoints, CopyTextKeepsNamesWithCommas) {
  ClipLines clip;
  ASSERT_EQ(CreateLogPoint(10, 12, -1, 0x13, u"Nord, Gleis 1, West", 0x24), 0);
  ASSERT_EQ(CreateLogPoint(11, 12, 0, 1, u"", 255), 0);
  ASSERT_EQ(CreateLogPoint(50, 50, 0, 1, u"outside", 255), 0);
  // The point at (50, 50) lies outside the block and is not written. Each line holds x, y, level,
  // mask and kind in hex, then the name last, so commas in the name stay part of it. For example,
  // 10 is written as a and mask 0x24 as 24.
  ASSERT_EQ(WriteLogPointCopyText({0, 0, -4, 20, 20, 0}), 0);
  EXPECT_EQ(Clip, (std::vector<std::u16string>{u"LOG_A", u"a,c,-1,24,13,Nord, Gleis 1, West",
                                               u"b,c,0,ff,1,", u"LOG_E"}));
  FreeLogPoints();
  int index = 0;
  // The offsets 100 and 1 move (10, 12, -1) to (110, 13, -1), and index ends just past LOG_E.
  ASSERT_EQ(ReadLogPointCopyText(&index, 100, 1, 0), 0);
  EXPECT_EQ(index, 4);
  uint32_t mask = 0;
  EXPECT_EQ(GetLogPointAt(110, 13, -1, nullptr, &mask), 0x13);
  EXPECT_EQ(mask, 0x24u);
  EXPECT_EQ(NameAt(110, 13, -1), u"Nord, Gleis 1, West") << "the name as it was copied";
  EXPECT_EQ(NameAt(111, 13, 0), u"");

  const std::u16string name33 = u"1,1,0,ff,1," + std::u16string(33, u'n');
  const std::u16string name32 = u"1,1,0,ff,1," + std::u16string(32, u'n');
  static const struct {
    const char* what;
    std::vector<std::u16string> lines;
    int result, index;
  } cases[] = {
      {"empty section", {u"LOG_A", u"LOG_E", u"after"}, 0, 2},
      {"name of 32 characters", {u"LOG_A", name32, u"LOG_E"}, 0, 3},
      {"name of 33 characters", {u"LOG_A", name33, u"LOG_E"}, 2, 0},
      {"four commas: not an element, not the end", {u"LOG_A", u"1,1,0,ff,1", u"LOG_E"}, 2, 0},
      {"a field that is no number", {u"LOG_A", u"1,1,0,zz,1,n", u"LOG_E"}, 2, 0},
      {"no end", {u"LOG_A", u"1,1,0,ff,1,n"}, 2, 0},
      {"end marker with more", {u"LOG_A", u"LOG_E2"}, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clip = c.lines;
    index = 0;
    EXPECT_EQ(ReadLogPointCopyText(&index, 0, 0, 0), c.result);
    if (!c.result) EXPECT_EQ(index, c.index);
  }
  // A pasted position outside the target box is bad text.
  const ElementBox target = {100, 100, -4, 110, 110, 0};
  SetCopyTextTarget(&target);
  // With offsets of 100, "0,0" lands at (100, 100), inside the target. "b,0" lands at x 111, past
  // the box's 110, so it is refused and no point is made there.
  Clip = {u"LOG_A", u"0,0,0,ff,1,in", u"LOG_E"};
  index = 0;
  EXPECT_EQ(ReadLogPointCopyText(&index, 100, 100, 0), 0);
  Clip = {u"LOG_A", u"b,0,0,ff,1,out", u"LOG_E"};
  index = 0;
  EXPECT_EQ(ReadLogPointCopyText(&index, 100, 100, 0), 2);
  EXPECT_EQ(GetLogPointAt(111, 100, 0, nullptr, nullptr), 0);
}
