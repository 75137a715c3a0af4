// The buffer-stop store: waits and states, the section "PRLB" in its version forms with the
// completion of old files, its faults, and the copy text "PRELL".
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/prell.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "clip_lines.h"
#include "section_bytes.h"

namespace {
// Buffer-stop codes: symbol 168 plain, and in 4096..6143 (old state 4).
constexpr uint32_t kPlain = 168, kHigh = 4096 | 168;

struct BufferStops : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    PrellDeleteAll();
  }
  void TearDown() override {
    PrellDeleteAll();
    ExitGrid();
  }
};

int Load(const SectionBytes& b, int version) {
  return LoadSectionBytes(b, version, PrellReadSection);
}
SectionBytes Head(int version, uint32_t count) {
  SectionBytes b;
  b.tag(version, "PRLB", "PB");
  b.w32(count);
  return b;
}

}  // namespace

TEST_F(BufferStops, WaitAndState) {
  EXPECT_EQ(PrellGetWait(3, 3, 0), -1);
  EXPECT_EQ(PrellGetAttr(3, 3, 0), 0);
  EXPECT_EQ(PrellSetAttr(3, 3, 0, 2), 1);
  ASSERT_EQ(SetPrellAt(3, 3, 0, 0, 1), 0);
  EXPECT_EQ(PrellGetWait(3, 3, 0), 0);
  ASSERT_EQ(SetPrellAt(3, 3, 0, 45, 2), 0);  // replaced
  EXPECT_EQ(PrellCount(), 1);
  EXPECT_EQ(PrellGetWait(3, 3, 0), 45);
  EXPECT_EQ(PrellSetAttr(3, 3, 0, 3), 0);
  EXPECT_EQ(PrellGetAttr(3, 3, 0), 3);
  EXPECT_EQ(DeletePrellAt(3, 3, 0), 0);
  EXPECT_EQ(DeletePrellAt(3, 3, 0), 1);
}

TEST_F(BufferStops, SectionVersionForms) {
  SetCell(5, 6, 0, kHigh);
  SetCell(7, 6, 0, kPlain);
  SetCell(9, 6, 0, 1);  // plain track
  UpdateUsedArea(0, 0, 0, 0);
  // Below 14166 there is no section: every buffer-stop cell of level 0 gets a record.
  EXPECT_EQ(Load(SectionBytes(), 14165), 0);
  EXPECT_EQ(PrellCount(), 2);
  EXPECT_EQ(PrellGetAttr(5, 6, 0), 4);
  EXPECT_EQ(PrellGetWait(7, 6, 0), 0);
  // 14166..14344: u16 wait, the state from the cell; a record off a buffer-stop cell takes 0.
  SectionBytes old = Head(14344, 2);
  old.pos(14344, 5, 6).w16(30).pos(14344, 9, 6).w16(7);
  ASSERT_EQ(Load(old, 14344), 0);
  EXPECT_EQ(PrellCount(), 3) << "the missing record at (7, 6) made";
  EXPECT_EQ(PrellGetWait(5, 6, 0), 30);
  EXPECT_EQ(PrellGetAttr(5, 6, 0), 4);
  EXPECT_EQ(PrellGetAttr(9, 6, 0), 0);
  // 14350: stored states, 4 added on codes 4096..6143.
  SectionBytes mid = Head(14350, 2);
  mid.pos(14350, 5, 6).w16(0).w32(1).pos(14350, 7, 6).w16(0).w32(1);
  ASSERT_EQ(Load(mid, 14350), 0);
  EXPECT_EQ(PrellGetAttr(5, 6, 0), 5);
  EXPECT_EQ(PrellGetAttr(7, 6, 0), 1);
  // 14374 and later: no records made for the cells without one.
  SectionBytes late = Head(14374, 1);
  late.pos(14374, 5, 6).w16(0).w32(1);
  ASSERT_EQ(Load(late, 14374), 0);
  EXPECT_EQ(PrellCount(), 1);
  EXPECT_EQ(PrellGetAttr(5, 6, 0), 5);
  // 14389: u32 wait and state as stored.
  SectionBytes now = Head(14389, 1);
  now.pos(14389, 5, 6).w32(600).w32(1);
  ASSERT_EQ(Load(now, 14389), 0);
  EXPECT_EQ(PrellGetWait(5, 6, 0), 600);
  EXPECT_EQ(PrellGetAttr(5, 6, 0), 1);
}

TEST_F(BufferStops, SectionFaultsAndRoundTrip) {
  EXPECT_EQ(Load(Head(14400, 20001), 14400), NETSEC_FORMAT);
  SectionBytes off = Head(14400, 1);
  off.pos(14400, 40000, 6).w32(0).w32(0);
  EXPECT_EQ(Load(off, 14400), NETSEC_FORMAT);
  SectionBytes tag;
  tag.w16(NetTag2('P', 'X')).w32(0);
  EXPECT_EQ(Load(tag, 14200), NETSEC_FORMAT);
  SectionBytes cut = Head(14400, 2);
  cut.pos(14400, 5, 6).w32(1).w32(1);
  EXPECT_NE(Load(cut, 14400), 0);
  EXPECT_EQ(PrellCount(), 0) << "a failed section leaves nothing behind";
  ASSERT_EQ(SetPrellAt(100, 200, -3, 12, 7), 0);
  ASSERT_EQ(SetPrellAt(1, 2, 0, 0, 0), 0);
  ASSERT_EQ(SectionRoundTrip(PrellWriteSection, PrellReadSection), 0);
  EXPECT_EQ(SectionSavesAsRead(PrellWriteSection, PrellReadSection), 0)
      << "saved again, the records keep their order";
  EXPECT_EQ(PrellCount(), 2);
  EXPECT_EQ(PrellGetWait(100, 200, -3), 12);
  EXPECT_EQ(PrellGetAttr(100, 200, -3), 7);
}

TEST_F(BufferStops, CopyTextRoundTripAtAnOffset) {
  ClipLines clip;
  ASSERT_EQ(SetPrellAt(10, 10, -1, 0x2A, 3), 0);
  ASSERT_EQ(SetPrellAt(90, 90, 0, 1, 1), 0);  // outside the block
  ElementBox box = {0, 0, -4, 20, 20, 0};
  ASSERT_EQ(PrellCopyBlock(box), 0);
  ASSERT_EQ(Clip, (std::vector<std::u16string>{u"PRELL_A", u"a,a,-1,2a,3", u"PRELL_E"}));
  PrellDeleteAll();
  int index = 0;
  EXPECT_EQ(PrellReadCopyText(&index, 5, 6, 0), 0);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(PrellGetWait(15, 16, -1), 0x2A);
  EXPECT_EQ(PrellGetAttr(15, 16, -1), 3);
  // Bad text: a line that is neither an element nor the end marker, a position off the grid.
  static const struct {
    const char* what;
    std::vector<std::u16string> lines;
    int dx, result;
  } cases[] = {
      {"four fields", {u"PRELL_A", u"1,2,0,3", u"PRELL_E"}, 0, 2},
      {"no end", {u"PRELL_A", u"1,2,0,3,0"}, 0, 2},
      {"off the grid", {u"PRELL_A", u"7fff,2,0,3,0", u"PRELL_E"}, 1, 2},
      {"level out of range", {u"PRELL_A", u"1,2,-5,3,0", u"PRELL_E"}, 0, 2},
      {"empty", {u"PRELL_A", u"PRELL_E"}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clip = c.lines;
    index = 0;
    EXPECT_EQ(PrellReadCopyText(&index, c.dx, 0, 0), c.result);
  }
}
