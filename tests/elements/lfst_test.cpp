// LFST elements: the limit a train takes (direction, line list, categories, the C values of
// leaving and pending trains, types outside 1..10), the state forms, the section "LFST" in its
// version forms and faults, and the copy text "LFST".
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/lfst.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "clip_lines.h"
#include "section_bytes.h"

namespace {
// Each test starts with the stream set up, a newly made grid and an empty element list, and ends
// by freeing both, so elements placed in one test do not carry into the next.
struct Lfst : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    // The grid is let go before it is made again, so InitGrid starts from nothing even after an
    // earlier test.
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    FreeLfstList();
  }
  void TearDown() override {
    FreeLfstList();
    ExitGrid();
  }
};

// Limits by type k: A = 10 k, B = 100 k, C = 1000 k.
void Limits(int32_t* a, int32_t* b, int32_t* c) {
  // Index i holds type i + 1, so type 3 gets A 30, B 300 and C 3000, the values the cases below
  // expect.
  for (int i = 0; i < LFST_TYPES; i++) {
    a[i] = 10 * (i + 1);
    b[i] = 100 * (i + 1);
    c[i] = 1000 * (i + 1);
  }
}
int Place(uint32_t flags, const std::vector<uint32_t>& list = {}, uint32_t mask = 1) {
  int32_t a[10], b[10], c[10];
  Limits(a, b, c);
  // Arguments run x, y, z, the three limit tables, flags, direction mask, state, list and its
  // length; the state is always 0 here, and an empty vector gives a list length of 0.
  return SetLfstAt(5, 5, 0, a, b, c, flags, mask, 0, list.data(), (int)list.size());
}
int Ask(uint32_t type, uint32_t category, uint32_t trainFlags = 0, uint32_t line = 0,
        uint32_t number = 0, uint32_t direction = 1) {
  // EvaluateLfstAt takes line and number before the train flags, unlike the order of Ask's own
  // parameters.
  return EvaluateLfstAt(5, 5, 0, type, category, line, number, trainFlags, direction);
}

}  // namespace

// Category 1 picks A, 2 picks B, 3 picks C and any other A; -1 means no element or a type outside
// 1..10, -2 a direction outside the mask, -3 a refusal by the line list.
TEST_F(Lfst, TheLimitATrainTakes) {
  const std::vector<uint32_t> line7 = {1, 7, 0};
  static const struct {
    const char* what;
    uint32_t flags;
    bool list;
    uint32_t type, category, trainFlags, line, number, direction;
    int result;
  } cases[] = {
      {"category 1: A", 0, false, 3, 1, 0, 0, 0, 1, 30},
      {"category 2: B", 0, false, 3, 2, 0, 0, 0, 1, 300},
      {"category 3: C", 0, false, 3, 3, 0, 0, 0, 1, 3000},
      {"another category: A", 0, false, 10, 7, 0, 0, 0, 1, 100},
      {"direction not in the mask", 0, false, 3, 1, 0, 0, 0, 2, -2},
      {"type 0", 0, false, 0, 1, 0, 0, 0, 1, -1},
      {"type 11", 0, false, 11, 1, 0, 0, 0, 1, -1},
      {"type far out", 0, false, 0x80000000u, 1, 0, 0, 0, 1, -1},
      {"0x8000 with 0x400 at flag bit 0: C", 1, false, 2, 1, 0x8400, 0, 0, 1, 2000},
      {"0x8000 with 0x1 at flag bit 1: C", 2, false, 2, 1, 0x8001, 0, 0, 1, 2000},
      {"0x8000 with 0x1 at flag bit 0 only", 1, false, 2, 1, 0x8001, 0, 0, 1, 20},
      {"0x400 without 0x8000", 1, false, 2, 1, 0x400, 0, 0, 1, 20},
      {"bit 4, list matches", 16, true, 1, 1, 0, 7, 3, 1, 10},
      {"bit 4, list does not match", 16, true, 1, 1, 0, 8, 3, 1, -3},
      {"bit 3, list matches", 8, true, 1, 1, 0, 7, 3, 1, -3},
      {"bit 3, list does not match", 8, true, 1, 1, 0, 8, 3, 1, 10},
      {"no number: the list is not asked", 16, true, 1, 1, 0, 8, 0, 1, 10},
  };
  // Every case places the element again with its own flags and list before asking. Example: type 2
  // with flag bit 0 and train flags 0x8400 gives C, 1000 times 2 = 2000; with 0x8001 it falls back
  // to A, 20.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Place(c.flags, c.list ? line7 : std::vector<uint32_t>{}), 0);
    EXPECT_EQ(Ask(c.type, c.category, c.trainFlags, c.line, c.number, c.direction), c.result);
  }
  // An empty cell gives -1, the same answer as a type out of range.
  EXPECT_EQ(EvaluateLfstAt(6, 5, 0, 1, 1, 0, 0, 0, 1), -1) << "no element";
}

TEST_F(Lfst, StateFormsAndLines) {
  ASSERT_EQ(SetLfstAt(1, 1, 0, nullptr, nullptr, nullptr, 4, 1, 3, nullptr, 0), 0);
  // Option 6 changes what the plain state form returns, so it is saved and put back for the tests
  // that follow.
  int saved = ShowOption[6];
  ShowOption[6] = 0;
  // With the option off, the plain form (last argument 0) gives 101 rather than the stored state
  // 3; the last argument 1, or the option on, gives the stored 3.
  EXPECT_EQ(GetLfstStateAt(1, 1, 0, 0), 101);
  EXPECT_EQ(GetLfstStateAt(1, 1, 0, 1), 3);
  ShowOption[6] = 1;
  EXPECT_EQ(GetLfstStateAt(1, 1, 0, 0), 3);
  ShowOption[6] = saved;
  EXPECT_EQ(GetLfstStateAt(2, 1, 0, 0), 0);
  // No element stands at (2, 1), and setting its state returns 1.
  EXPECT_EQ(SetLfstState(2, 1, 0, 1), 1);
  const uint32_t list[] = {1, 5, 0};
  ASSERT_EQ(SetLfstAt(2, 2, 0, nullptr, nullptr, nullptr, 16, 1, 0, list, 3), 0);
  int it = 0, y, level;
  EXPECT_EQ(LfstQueryLineInBox(5, 0, 0, -4, 9, 9, 0, &it, &y, &level), 1);
  EXPECT_EQ(it, 2);
  it = -1;
  EXPECT_EQ(LfstQueryLineInBox(5, 0, 0, -4, 9, 9, 0, &it, &y, &level), 0);
  EXPECT_EQ(AddLineAlongsideInLfst(5, 6), 0);
  it = 0;
  EXPECT_EQ(LfstQueryLineInBox(6, 0, 0, -4, 9, 9, 0, &it, &y, &level), 1);
  RemoveLineFromLfst(5);
  RemoveLineFromLfst(6);
  int length = -1;
  // Once both lines are removed the list is empty, its length is 0 and the returned flags are 0.
  EXPECT_EQ(GetLfstDetails(2, 2, 0, nullptr, nullptr, &length), 0) << "flags 8 and 16 cleared";
  EXPECT_EQ(length, 0);
}

TEST_F(Lfst, SectionVersionForms) {
  SetCell(5, 6, 0, 177);  // an LFST symbol, variant 1
  SetCell(7, 6, 0, 185);  // an old one, variant 1
  UpdateUsedArea(0, 0, 0, 0);
  // 14389: as written; a stored mask of 0 becomes the bit of the cell's own symbol.
  {
    SectionBytes s;
    // Thirty words fill A, B and C in turn, so A[9] is 9 and C[0] is 20.
    s.tag(14389, "LFST", "LF").w32(1).pos(14389, 5, 6);
    for (int i = 0; i < 30; i++) s.w32(i);
    // Flags 16, a stored mask of 0, state 3, then a list of three words; variant 1 turns the mask
    // into 2.
    s.w32(16).w16(0).w32(3).w32(3).w32(1).w32(5).w32(0);
    ASSERT_EQ(LoadSectionBytes(s, 14389, LoadLfstSection), 0);
    LfstElement* e = FindLfstAt(5, 6, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->limitsA[9], 9);
    EXPECT_EQ(e->limitsC[0], 20);
    EXPECT_EQ(e->directionMask, 2u);
    EXPECT_EQ(e->state, 3u);
    EXPECT_EQ(e->listLength, 3);
  }
  // 14342..14388: five A values, one B, one C; flag bit 0 meant both C bits.
  {
    SectionBytes s;
    s.tag(14344, "LFST", "LF").w32(1).pos(14344, 5, 6);
    // Five A values, then B 60 and C 70, which fill every type.
    for (int v : {1, 2, 3, 4, 5, 60, 70}) s.w32(v);
    // Old flag 1, a mask word, then state 2; flag bit 0 becomes flags 3.
    s.w16(1).w16(8).w32(2);
    ASSERT_EQ(LoadSectionBytes(s, 14344, LoadLfstSection), 0);
    LfstElement* e = FindLfstAt(5, 6, 0);
    ASSERT_NE(e, nullptr);
    const int32_t wantA[10] = {1, 1, 2, 2, 3, 4, 4, 5, 5, 5};
    for (int i = 0; i < 10; i++) EXPECT_EQ(e->limitsA[i], wantA[i]) << i;
    EXPECT_EQ(e->limitsB[4], 60);
    EXPECT_EQ(e->limitsC[9], 70);
    EXPECT_EQ(e->flags, 3u);
    EXPECT_EQ(e->state, 2u);
  }
  // Below 14344 the state comes from the cell; below 14342 u16 values times 1000; below 14163 a
  // non-zero first word fills all thirty limits; below 14337 a u16 count; below 13574 a byte count.
  for (int v : {14163, 14337, 14342}) {
    SectionBytes s;
    s.tag(v, "LFST", "LF");
    // 14337 and later count records in a 32-bit word, earlier versions in a 16-bit one.
    if (v >= 14337)
      s.w32(1);
    else
      s.w16(1);
    s.pos(v, 5, 6);
    // Before 14342 the values are 16-bit and scaled, so the third A value 2 reads as 2000.
    for (int x : {1, 2, 3, 4, 5, 6, 7}) v >= 14342 ? s.w32(x) : s.w16(x);
    // Flags 0 and mask 4, which is kept as written.
    s.w16(0).w16(4);
    ASSERT_EQ(LoadSectionBytes(s, v, LoadLfstSection), 0) << v;
    LfstElement* e = FindLfstAt(5, 6, 0);
    ASSERT_NE(e, nullptr) << v;
    EXPECT_EQ(e->limitsA[2], v >= 14342 ? 2 : 2000) << v;
    EXPECT_EQ(e->directionMask, 4u);
    EXPECT_EQ(e->state, 4u) << "176..183 below 7168";
  }
  SectionBytes oldest;
  oldest.tag(13573, "LFST", "LF").w16(12).pos(13573, 5, 6).w16(40).pos(13573, 9, 9).w16(30);
  // The record at (9, 9) stands on a cell with no LFST symbol and is dropped; the 40 at (5, 6)
  // becomes 40000 in B, and variant 1 gives mask 2.
  ASSERT_EQ(LoadSectionBytes(oldest, 13573, LoadLfstSection), 0);
  EXPECT_EQ(LfstCount(), 1) << "a record without an LFST symbol is left out";
  EXPECT_EQ(FindLfstAt(5, 6, 0)->limitsB[7], 40000);
  EXPECT_EQ(FindLfstAt(5, 6, 0)->directionMask, 2u);
  // The conversion after loading: the old symbol at (7, 6) becomes 177 with a record.
  EXPECT_EQ(ConvertOldLfstSymbols(), 1);
  EXPECT_EQ(GetCell(7, 6, 0), 177u);
  ASSERT_NE(FindLfstAt(7, 6, 0), nullptr);
  EXPECT_EQ(FindLfstAt(7, 6, 0)->state, 6u);
}

TEST_F(Lfst, SectionFaultsAndRoundTrip) {
  SectionBytes longList;
  longList.tag(14400, "LFST", "LF").w32(1).pos(14400, 5, 6);
  for (int i = 0; i < 30; i++) longList.w32(0);
  longList.w32(8).w16(1).w32(0).w32(601);
  // A list length of 601 makes the whole section a format fault.
  EXPECT_EQ(LoadSectionBytes(longList, 14400, LoadLfstSection), NETSEC_FORMAT);
  SectionBytes tag;
  tag.w32(NetTag4('L', 'F', 'S', 'X')).w32(0);
  // A section tagged LFSX instead of LFST is refused the same way.
  EXPECT_EQ(LoadSectionBytes(tag, 14400, LoadLfstSection), NETSEC_FORMAT);
  const uint32_t list[] = {1, 5, 0};
  int32_t a[10], b[10], c[10];
  Limits(a, b, c);
  // A negative limit must survive saving and loading.
  a[3] = -7;
  ASSERT_EQ(SetLfstAt(100, 200, -2, a, b, c, 8 | 4, 0x81, 2, list, 3), 0);
  ASSERT_EQ(SetLfstAt(1, 2, 0, nullptr, nullptr, nullptr, 0, 1, 0, nullptr, 0), 0);
  ASSERT_EQ(SectionRoundTrip(SaveLfstSection, LoadLfstSection), 0);
  EXPECT_EQ(SectionSavesAsRead(SaveLfstSection, LoadLfstSection), 0)
      << "saved again, the records keep their order";
  // Both elements come back, the one with null limits included.
  EXPECT_EQ(LfstCount(), 2);
  LfstElement* e = FindLfstAt(100, 200, -2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->limitsA[3], -7);
  EXPECT_EQ(e->limitsC[9], 10000);
  EXPECT_EQ(e->flags, 12u);
  EXPECT_EQ(e->directionMask, 0x81u);
  EXPECT_EQ(e->listLength, 3);
}

TEST_F(Lfst, CopyTextRoundTripAndFaults) {
  ClipLines clip;
  int32_t a[10], b[10], c[10];
  Limits(a, b, c);
  // Negative limits and 8-digit ones (old files) make a line longer than 250 characters.
  for (int i = 0; i < LFST_TYPES; i++) {
    a[i] = -1 - i;
    b[i] = 0x10000000 + i;
    c[i] = 0x7FFFFFF0 + i;
  }
  ASSERT_EQ(SetLfstAt(10, 10, 0, a, b, c, 1, 3, 2, nullptr, 0), 0);
  ElementBox box = {0, 0, -4, 20, 20, 0};
  ASSERT_EQ(WriteLfstCopyText(box), 0);
  ASSERT_EQ(Clip.size(), 3u);
  // The record starts with x and y in hex (a is 10), z 0, flags 1, mask 3 and state 2, then type
  // 1's A, B and C.
  EXPECT_EQ(Clip[1].substr(0, 38), u"a,a,0,1,3,2 ffffffff,10000000,7ffffff0");
  EXPECT_GT(Clip[1].size(), 250u) << "longer than the old reader took";
  // The list is emptied so the element found after reading can only come from the text.
  FreeLfstList();
  int index = 0;
  // The offset (1, 2, -1) moves the element from (10, 10, 0) to (11, 12, -1); the index ends at 3,
  // past the three lines.
  EXPECT_EQ(ReadLfstCopyText(&index, 1, 2, -1), 0);
  EXPECT_EQ(index, 3);
  LfstElement* e = FindLfstAt(11, 12, -1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->limitsA[9], -10);
  EXPECT_EQ(e->limitsC[9], 0x7FFFFFF9);
  EXPECT_EQ(e->directionMask, 3u);
  // Nine groups, a group of two fields, a missing end marker, a position off the grid: bad text.
  std::u16string nine = u"1,1,0,0,1,0";
  for (int i = 0; i < 9; i++) nine += u" 1,2,3";
  std::u16string two = nine + u" 1,2";
  std::u16string ten = nine + u" 1,2,3";
  static const struct {
    const char* what;
    std::vector<std::u16string> lines;
    int result;
  } cases[] = {
      {"nine groups", {u"LFST_A", nine, u"LFST_E"}, 2},
      {"a group of two fields", {u"LFST_A", two, u"LFST_E"}, 2},
      {"ten groups", {u"LFST_A", ten, u"LFST_E"}, 0},
      {"no end", {u"LFST_A", ten}, 2},
      {"off the grid", {u"LFST_A", u"8000" + ten.substr(1), u"LFST_E"}, 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case replaces the copy lines and reads from the first of them.
    Clip = k.lines;
    index = 0;
    EXPECT_EQ(ReadLfstCopyText(&index, 0, 0, 0), k.result);
  }
}
