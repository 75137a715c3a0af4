// The stop store: what a train asks of a stop (running flags, categories as modes, types, line
// lists, weighted draws through the random module), the state forms, the line-reference rows and
// the section "HSTP" in its version forms and faults.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "core/random.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lines.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "clip_lines.h"
#include "section_bytes.h"

namespace {
// Each test starts with an empty stop list and leaves none behind. SetUp also needs StreamInit to
// succeed, because the section tests below read and write through the stream layer.
struct Stops : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    FreeHstList();
  }
  void TearDown() override { FreeHstList(); }
};

// Set places the single stop of the matching tests at (10, 20, 0) with direction mask 3 and state
// 0. A stop set on the same cell replaces the old one, so each call overwrites the previous case.
// The weighted list is flat value/weight pairs, so its pair count is size / 2: {5, 0, 7, 3} passes
// 2 pairs.
int Set(uint32_t categories, uint32_t flags, const std::vector<uint32_t>& lines = {},
        const std::vector<uint32_t>& weighted = {}, uint32_t time = 0) {
  return SetHstAt(10, 20, 0, categories, flags, 3, time, 0, lines.data(), (int)lines.size(),
                  weighted.data(), (int)weighted.size() / 2);
}
// Ask queries the stop at (10, 20, 0) for one train. The default direction 1 lies inside the mask
// 3 that Set stores, so only an explicit direction can miss it.
int Ask(uint32_t type, int mode, uint32_t trainFlags, uint32_t line = 0, int32_t* value = nullptr,
        uint32_t direction = 1) {
  return MatchHstForTrain(10, 20, 0, direction, type, mode, line, 0, trainFlags, value);
}
}  // namespace

// A result of -1 means the stop applies and 0 means it does not. From the rows, type n in mode 1
// tests bit n - 1 of the categories: type 10 needs 1 << 9 and type 32 needs 0x80000000, while
// types 0 and 33 match no bit at all. In modes 2 and 3 the rows turn on flag 64, not on the
// categories.
TEST_F(Stops, WhichTrainsAStopApplies) {
  static const struct {
    const char* what;
    uint32_t categories, flags, type;
    int mode;
    uint32_t trainFlags;
    int result;
  } cases[] = {
      {"type 1 in mode 1", 1, 0, 1, 1, 0, -1},
      {"type 10", 1u << 9, 0, 10, 1, 0, -1},
      {"type 10 without its bit", 1, 0, 10, 1, 0, 0},
      {"type 0 has no bit", 0xFFFFFFFFu, 0, 0, 1, 0, 0},
      {"type 33 has no bit", 0xFFFFFFFFu, 0, 33, 1, 0, 0},
      {"type 32", 0x80000000u, 0, 32, 1, 0, -1},
      {"category 2 needs flag 64", 1, 0, 1, 2, 0, 0},
      {"category 2 with flag 64", 0, 64, 1, 2, 0, -1},
      {"category 3 with flag 64", 0, 64, 7, 3, 0, -1},
      {"flag 4 excludes trains without running flags", 1, 4, 1, 1, 0, 0},
      {"flag 8 too", 1, 8, 1, 1, 0, 0},
      {"flag 1 with record flag 4", 1, 4, 1, 1, 0x1, 0},
      {"flag 1 with record flag 8", 1, 8, 1, 1, 0x1, -1},
      {"flag 1 and 0x8000: mode 3", 1, 4, 1, 1, 0x8001, 0},
      {"flag 1 and 0x8000 with flag 64", 1, 4 | 64, 1, 1, 0x8001, -1},
      {"flag 0x400 with record flag 8", 1, 8, 1, 1, 0x400, 0},
      {"flag 0x400 with record flag 4", 1, 4, 1, 1, 0x400, -1},
      {"flag 0x400 and 0x8000: mode 3", 1, 8 | 64, 1, 1, 0x8400, -1},
      {"flags 4 and 8 with flag 1", 1, 12, 1, 1, 0x1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // This is an ASSERT because a refused Set would leave the previous row's stop in place, and
    // the Ask would then test the wrong record.
    ASSERT_EQ(Set(c.categories, c.flags), 0);
    EXPECT_EQ(Ask(c.type, c.mode, c.trainFlags), c.result);
  }
  // Direction 4 shares no bit with mask 3, so the stop is passed over.
  EXPECT_EQ(Ask(1, 1, 0, 0, nullptr, 4), 0) << "the direction does not meet the mask";
  EXPECT_EQ(MatchHstForTrain(11, 20, 0, 1, 1, 1, 0, 0, 0, nullptr), 0) << "no stop";
}

TEST_F(Stops, LineListsTimeAndWeightedDraws) {
  const std::vector<uint32_t> line5 = {1, 5, 0};
  int32_t value = 0;
  // With flag 128 the stop applies only to listed lines.
  ASSERT_EQ(Set(1, 128, line5), 0);
  EXPECT_EQ(Ask(1, 1, 0, 5), -1);
  EXPECT_EQ(Ask(1, 1, 0, 6), 0);
  // With flag 256 it is the reverse: the stop applies to every line except the listed ones.
  ASSERT_EQ(Set(1, 256, line5), 0);
  EXPECT_EQ(Ask(1, 1, 0, 5), 0);
  EXPECT_EQ(Ask(1, 1, 0, 6), -1);
  // The time is a speed value given out with flag 16 only.
  ASSERT_EQ(Set(1, 16, {}, {}, 40), 0);
  EXPECT_EQ(Ask(1, 1, 0, 0, &value), -1);
  EXPECT_EQ(value, 40);
  // Without flag 16 the stored time 40 is not handed out, and value is set to -1.
  ASSERT_EQ(Set(1, 0, {}, {}, 40), 0);
  EXPECT_EQ(Ask(1, 1, 0, 0, &value), -1);
  EXPECT_EQ(value, -1);
  // Weighted lists: a zero weight is never drawn; all weights 0 give -1.
  ASSERT_EQ(Set(1, 32, {}, {5, 0, 7, 3}), 0);
  // Only the pair (7, 3) has a nonzero weight, so every one of 20 draws returns 7. The drawn value
  // itself is the result.
  for (int i = 0; i < 20; i++) EXPECT_EQ(Ask(1, 1, 0), 7);
  ASSERT_EQ(Set(1, 32, {}, {5, 0, 7, 0}), 0);
  EXPECT_EQ(Ask(1, 1, 0), -1);
  // Seeded draws go through the random module: the same seed, the same waits.
  ASSERT_EQ(Set(1, 32, {}, {30, 1, 60, 1, 90, 2}), 0);
  std::vector<int> first, second;
  int seen30 = 0, seen90 = 0;
  // Reseeding with the same seed must give the same 200 results. This holds only if every draw
  // goes through RuntimeSrand's generator.
  RuntimeSrand(77);
  for (int i = 0; i < 200; i++) first.push_back(Ask(1, 1, 0));
  RuntimeSrand(77);
  for (int i = 0; i < 200; i++) second.push_back(Ask(1, 1, 0));
  EXPECT_EQ(first, second);
  for (int v : first) {
    EXPECT_TRUE(v == 30 || v == 60 || v == 90) << v;
    seen30 += v == 30;
    seen90 += v == 90;
  }
  // With weights 1, 1 and 2, about 50 draws of 30 and 100 of 90 are expected in 200. The check
  // only asks for the order.
  EXPECT_GT(seen90, seen30);  // weight 2 against 1
}

TEST_F(Stops, StateForms) {
  // With flag 512, form 0 and ShowOption[3] off, a stored state 3 reads as 101 and a stored state
  // 12 as 100. The unflagged stop reads its own 12, and form 1 always gives the stored state.
  ASSERT_EQ(SetHstAt(1, 1, 0, 1, 512, 1, 0, 3, nullptr, 0, nullptr, 0), 0);
  ASSERT_EQ(SetHstAt(2, 1, 0, 1, 512, 1, 0, 12, nullptr, 0, nullptr, 0), 0);
  ASSERT_EQ(SetHstAt(3, 1, 0, 1, 0, 1, 0, 12, nullptr, 0, nullptr, 0), 0);
  // ShowOption is global, so the old value is restored before the other checks.
  int saved = ShowOption[3];
  ShowOption[3] = 0;
  EXPECT_EQ(GetHstStateAt(1, 1, 0, 0), 101);
  EXPECT_EQ(GetHstStateAt(2, 1, 0, 0), 100);
  EXPECT_EQ(GetHstStateAt(3, 1, 0, 0), 12);
  EXPECT_EQ(GetHstStateAt(1, 1, 0, 1), 3);
  EXPECT_EQ(GetHstStateAt(2, 1, 0, 1), 12);
  ShowOption[3] = 1;
  EXPECT_EQ(GetHstStateAt(1, 1, 0, 0), 3);
  ShowOption[3] = saved;
  EXPECT_EQ(GetHstStateAt(9, 9, 0, 0), 2);
  EXPECT_EQ(SetHstStateAt(9, 9, 0, 4), 1);
  EXPECT_EQ(SetHstStateAt(1, 1, 0, 14), 0);
  EXPECT_EQ(GetHstStateAt(1, 1, 0, 1), 14);
  EXPECT_EQ(GetHstCount(nullptr), 3);
}

TEST_F(Stops, LineReferenceRows) {
  const uint32_t list[] = {2, 5, 6, 0};
  ASSERT_EQ(SetHstAt(1, 1, 0, 1, 128, 1, 0, 0, list, 4, nullptr, 0), 0);
  ASSERT_EQ(SetHstAt(2, 1, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);
  int x = 0, y, level;
  EXPECT_EQ(NextHstWithLine(6, 0, 0, -4, 100, 100, 0, &x, &y, &level), 1);
  EXPECT_EQ(x, 1);
  x = -1;
  EXPECT_EQ(NextHstWithLine(6, 0, 0, -4, 100, 100, 0, &x, &y, &level), 0);
  EXPECT_EQ(AddLineAlongsideInHsts(5, 9), 0);
  x = 0;
  EXPECT_EQ(NextHstWithLine(9, 0, 0, -4, 100, 100, 0, &x, &y, &level), 1);
  RemoveLineFromHsts(5);
  RemoveLineFromHsts(6);
  RemoveLineFromHsts(9);
  uint32_t flags;
  int count = -1;
  ASSERT_EQ(GetHstAt(1, 1, 0, &flags, nullptr, nullptr, nullptr, &count, nullptr, nullptr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(flags & 384u, 0u) << "an emptied list drops flags 128 and 256";
}

// ---- the section ----------------------------------------------------------------------------------
namespace {
// Bytes puts the "HSTP"/"HS" tag for the given version in front and returns itself, so records can
// be chained after it.
struct Bytes : SectionBytes {
  Bytes& tag(int version) {
    SectionBytes::tag(version, "HSTP", "HS");
    return *this;
  }
};
int LoadBytes(const SectionBytes& in, int version) {
  return LoadSectionBytes(in, version, LoadHstSection);
}
}  // namespace

TEST_F(Stops, SectionRoundTripKeepsEveryField) {
  const uint32_t lines[] = {1, 5, 0};
  const uint32_t weighted[] = {30, 2, 60, 1};
  // This record uses every field: a lower level, a time, a state, a line list and a weighted list.
  // The second stop keeps defaults, so the round trip covers both shapes.
  ASSERT_EQ(SetHstAt(100, 200, -2, 0x11, 16 | 32 | 128 | 512, 3, 4000, 7, lines, 3, weighted, 2),
            0);
  ASSERT_EQ(SetHstAt(17, 5, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);
  ASSERT_EQ(SectionRoundTrip(SaveHstSection, LoadHstSection), 0);
  EXPECT_EQ(SectionSavesAsRead(SaveHstSection, LoadHstSection), 0)
      << "saved again, the records keep their order";
  EXPECT_EQ(GetHstCount(nullptr), 2);
  HstElement* e = FindHstAt(100, 200, -2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->categories, 0x11u);
  EXPECT_EQ(e->flags, 16u | 32 | 128 | 512);
  EXPECT_EQ(e->directionMask, 3);
  EXPECT_EQ(e->time, 4000u);
  EXPECT_EQ(e->state, 7);
  ASSERT_EQ(e->lineCount, 3);
  EXPECT_EQ(e->lines[1], 5u);
  ASSERT_EQ(e->weightedCount, 2);
  // weighted[2] is the value of the second pair, which is 60.
  EXPECT_EQ(e->weighted[2], 60u);
  EXPECT_NE(FindHstAt(17, 5, 0), nullptr);
}

TEST_F(Stops, SectionVersionForms) {
  // 14389 and later: as written; the state of 14344..14369 raised by one.
  {
    Bytes s;
    // The fields here are count 1, position, categories 4, flags 16, a u16 direction mask 2, time
    // 2500 and state 4. At 14389 the state is read unchanged.
    s.tag(14389).w32(1).pos(14389, 5, 6).w32(4).w32(16).w16(2).w32(2500).w32(4);
    ASSERT_EQ(LoadBytes(s, 14389), 0);
    HstElement* e = FindHstAt(5, 6, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->categories, 4u);
    EXPECT_EQ(e->time, 2500u);
    EXPECT_EQ(e->state, 4);
  }
  for (int v : {14350, 14370}) {
    // Old flags: bit 1 category value 4, bit 11 the time in seconds, bit 8 a weighted list.
    Bytes s;
    // Old flags 0x2 | 0x800 | 0x100 become categories 4 and flags 16 | 32. The u16 time 3 is in
    // seconds and becomes 3000. It is followed by one weighted pair and then the u32 state 4.
    s.tag(v).w32(1).pos(v, 5, 6).w16(0x2 | 0x800 | 0x100).w16(1).w16(3).w16(1).w16(20).w16(5);
    s.w32(4);
    ASSERT_EQ(LoadBytes(s, v), 0) << v;
    HstElement* e = FindHstAt(5, 6, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->categories, 4u);
    EXPECT_EQ(e->flags, 16u | 32);
    EXPECT_EQ(e->time, 3000u);
    ASSERT_EQ(e->weightedCount, 1);
    // 14350 falls in 14344..14369, so its state 4 is raised to 5. 14370 falls outside and keeps 4.
    EXPECT_EQ(e->state, v == 14350 ? 5 : 4) << v;
  }
  // Before 14167: a u16 count; one word of direction mask (high byte) and old type (2: old flags
  // 7, categories 1, 4 and 16); the state from the cell's old stop symbol, whose code becomes a
  // new one. A record on a cell without an old stop symbol is left out.
  for (int v : {13574, 14166}) {
    ASSERT_EQ(InitGrid(), 0);
    SetCell(5, 6, 0, 0x1000 | 97);  // group 1 in 0x1000..0x17FF: state 2
    Bytes s;
    // The count is 2, but (8, 8) has no old stop symbol, so only one record survives. In 0x0402
    // the high byte 4 is the direction mask and the low byte 2 is the old type.
    s.tag(v).w16(2).pos(v, 5, 6).w16(0x0402).pos(v, 8, 8).w16(0x0102);
    ASSERT_EQ(LoadBytes(s, v), 0) << v;
    EXPECT_EQ(GetHstCount(nullptr), 1);
    HstElement* e = FindHstAt(5, 6, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->categories, 1u | 4 | 16);
    EXPECT_EQ(e->directionMask, 4);
    EXPECT_EQ(e->state, 2);
    EXPECT_EQ(GetCell(5, 6, 0), (0x1000u | (264 + (97 & 7))));
    ExitGrid();
  }
  // Below 13574 the count is a byte count of 6-byte records.
  Bytes bytes;
  // A byte count of 6 means exactly one 6-byte record.
  bytes.tag(13573).w16(6).pos(13573, 5, 6).w16(0x0101);
  ASSERT_EQ(InitGrid(), 0);
  SetCell(5, 6, 0, 88);
  ASSERT_EQ(LoadBytes(bytes, 13573), 0);
  EXPECT_EQ(GetHstCount(nullptr), 1);
  ExitGrid();
}

TEST_F(Stops, SectionFaults) {
  // Over 50 weighted entries, over 919 line words, a position off the grid, a wrong tag.
  Bytes weighted;
  // A weighted count of 51 is one over the limit of 50.
  weighted.tag(14400).w32(1).pos(14400, 5, 6).w32(1).w32(32).w16(1).w32(51);
  EXPECT_EQ(LoadBytes(weighted, 14400), NETSEC_FORMAT);
  Bytes lines;
  // A line count of 920 is one over the limit of 919.
  lines.tag(14400).w32(1).pos(14400, 5, 6).w32(1).w32(128).w16(1).w32(920);
  EXPECT_EQ(LoadBytes(lines, 14400), NETSEC_FORMAT);
  Bytes broken;  // a list whose entry runs past its end
  broken.tag(14400).w32(1).pos(14400, 5, 6).w32(1).w32(128).w16(1).w32(2).w32(3).w32(5).w32(0);
  EXPECT_EQ(LoadBytes(broken, 14400), NETSEC_FORMAT);
  Bytes off;
  // x = 40000 lies off the grid.
  off.tag(14400).w32(1).pos(14400, 40000, 6).w32(1).w32(0).w16(1).w32(0);
  EXPECT_EQ(LoadBytes(off, 14400), NETSEC_FORMAT);
  Bytes tag;
  tag.w32(NetTag4('H', 'S', 'T', 'X')).w32(0);
  EXPECT_EQ(LoadBytes(tag, 14400), NETSEC_FORMAT);
  EXPECT_EQ(GetHstCount(nullptr), 0) << "a failed section leaves nothing behind";
  Bytes truncated;
  // The count says 2 but only one record follows, so the stream runs out. Only a nonzero result is
  // required here, not NETSEC_FORMAT.
  truncated.tag(14400).w32(2).pos(14400, 5, 6).w32(1).w32(0).w16(1).w32(0);
  EXPECT_NE(LoadBytes(truncated, 14400), 0);
  EXPECT_EQ(GetHstCount(nullptr), 0);
}

// ---- the copy text --------------------------------------------------------------------------------
TEST_F(Stops, CopyTextRoundTripWithListsAtAnOffset) {
  ASSERT_EQ(InitLineTable(), 1);
  // Clearing the table and creating "Nord" gives the line a fresh id. The copy text then writes
  // the name, not that id.
  ClearLineTable();
  ASSERT_EQ(CreateLine(u"Nord", 0, 0), 0);
  uint32_t nord = (uint32_t)FindLineByName(u"Nord");
  ClipLines clip;
  const uint32_t lines[] = {1, nord, 0};
  const uint32_t weighted[] = {30, 2, 0x3c0, 1};
  ASSERT_EQ(SetHstAt(10, 10, -1, 5, 16 | 32 | 128, 3, 2500, 4, lines, 3, weighted, 2), 0);
  ASSERT_EQ(SetHstAt(90, 90, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);  // outside
  ElementBox box = {0, 0, -4, 20, 20, 0};
  ASSERT_EQ(WriteHstCopyText(box), 0);
  ASSERT_EQ(Clip.size(), 7u);
  EXPECT_EQ(Clip[0], u"HST_A");
  // The fields are hex where hex is used. 10 gives a, categories 5, flags 16 | 32 | 128 = 176 =
  // b0, mask 3, time 2500 = 9c4, and state 4. The level -1 is written signed.
  EXPECT_EQ(Clip[1], u"a,a,-1,5,b0,3,9c4,4");
  EXPECT_EQ(Clip[2], u"Nord");
  // "2" is the number of weighted pairs. Each pair then gets its own line, with 0x3c0 written as
  // "3c0".
  EXPECT_EQ(Clip[3], u"2");
  EXPECT_EQ(Clip[5], u"3c0,1");
  EXPECT_EQ(Clip[6], u"HST_E");
  FreeHstList();
  int index = 0;
  // Reading with offset (2, 3) moves (10, 10) to (12, 13). index ends past all 7 lines.
  EXPECT_EQ(ReadHstCopyText(&index, 2, 3, 0), 0);
  EXPECT_EQ(index, 7);
  HstElement* e = FindHstAt(12, 13, -1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->flags, 16u | 32 | 128);
  EXPECT_EQ(e->time, 2500u);
  ASSERT_EQ(e->lineCount, 3);
  // The name "Nord" is looked up again, so the line id is restored.
  EXPECT_EQ(e->lines[1], nord);
  ASSERT_EQ(e->weightedCount, 2);
  EXPECT_EQ(e->weighted[2], 0x3c0u);
  // Bad text: 51 weighted entries, a missing entry line, no end marker, a position off the grid.
  std::vector<std::u16string> many = {u"HST_A", u"1,1,0,1,20,1,0,0", u"33"};
  for (int i = 0; i < 51; i++) many.push_back(u"1,1");
  many.push_back(u"HST_E");
  static const struct {
    const char* what;
    std::vector<std::u16string> lines;
    int result;
  } cases[] = {
      {"51 entries", many, 2},
      {"an entry missing", {u"HST_A", u"1,1,0,1,20,1,0,0", u"2", u"1,1", u"HST_E"}, 2},
      {"no end", {u"HST_A", u"1,1,0,1,0,1,0,0"}, 2},
      {"off the grid", {u"HST_A", u"8000,1,0,1,0,1,0,0", u"HST_E"}, 2},
      {"a list that does not parse is dropped", {u"HST_A", u"1,1,0,1,80,1,0,0", u"(", u"HST_E"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clip is the shared line buffer. Each case replaces it whole and restarts index at 0.
    Clip = c.lines;
    index = 0;
    EXPECT_EQ(ReadHstCopyText(&index, 0, 0, 0), c.result);
  }
  ASSERT_NE(FindHstAt(1, 1, 0), nullptr);
  EXPECT_EQ(FindHstAt(1, 1, 0)->flags & 128u, 0u);
  // The table is cleared so that "Nord" does not leak into later tests.
  ClearLineTable();
}
