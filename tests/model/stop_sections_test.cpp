// The sections of stops, LFST elements, buffer stops and info texts in whole network files of every
// version form: the fixtures load with the conversions of old files (old stop and LFST symbols,
// states from the cells, the buffer-stop records old files lack, OEM and ANSI texts), and a network
// with all four kinds saves and loads back equal (the second save identical).
#include <gtest/gtest.h>
#include <string>
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/info.h"
#include "elements/info_escape.h"
#include "elements/lfst.h"
#include "elements/prell.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "netfile_test_util.h"

namespace {
struct StopSections : ::testing::Test {
  void SetUp() override {
    NetTestSetUp();
    Clear();
  }
  void TearDown() override {
    Clear();
    NetTestTearDown();
  }
  static void Clear() {
    FreeHstList();
    FreeLfstList();
    PrellDeleteAll();
    FreeInfoList();
  }
};

std::u16string TextAt(int x, int y, int level) {
  char16_t buffer[INFO_TEXT_MAX];
  return GetInfoText(x, y, level, buffer) ? u"<none>" : buffer;
}

void ExpectLoaded(int v) {
  // The stop: categories 1 and 4 (old type 5 before 14167), a time of 5 s from 14167, the state
  // from the old symbol 88 (11) before 14344, stored from then on (raised by one below 14370).
  uint32_t flags = 0, direction = 0, time = 0;
  EXPECT_EQ(GetHstAt(20, 10, 0, &flags, &direction, &time, nullptr, nullptr, nullptr, nullptr), 5);
  EXPECT_EQ(direction, 1u);
  EXPECT_EQ(flags & HST_HAS_TIME, v >= 14167 ? HST_HAS_TIME : 0u);
  if (v >= 14167) {
    EXPECT_EQ(time, 5000u);
  }
  EXPECT_EQ(GetHstStateAt(20, 10, 0, 1), v < 14344 ? 11 : v < 14370 ? 4 : 3);
  EXPECT_EQ(GetCell(20, 10, 0) & 0x1FF, 264u) << "the old stop symbol is converted";
  EXPECT_EQ(GetHstCount(nullptr), 1);
  // The LFST element: one limit for all before 14163, km/h values before 14342, bit 0 meaning
  // both before 14389; the state from the cell before 14344 (4 for symbol 176).
  const LfstElement* l = FindLfstAt(22, 10, 0);
  ASSERT_NE(l, nullptr);
  const int32_t scale = v < 14342 ? 1000 : 1;
  if (v < 14163) {
    EXPECT_EQ(l->limitsA[0], 40000);
    EXPECT_EQ(l->limitsC[9], 40000);
    EXPECT_EQ(l->directionMask, 1u) << "no mask stored: the symbol's own direction";
  } else if (v < 14389) {
    const int32_t a[10] = {10, 10, 30, 30, 50, 60, 60, 80, 80, 80};
    for (int i = 0; i < 10; i++) EXPECT_EQ(l->limitsA[i], a[i] * scale) << i;
    EXPECT_EQ(l->limitsB[4], 200 * scale);
    EXPECT_EQ(l->limitsC[9], 300 * scale);
    EXPECT_EQ(l->flags, 3u);
    EXPECT_EQ(l->directionMask, 1u);
  } else {
    for (int i = 0; i < 10; i++) EXPECT_EQ(l->limitsA[i], 10 * (i + 1)) << i;
    EXPECT_EQ(l->flags, 4u);
  }
  EXPECT_EQ(l->state, v < 14344 ? 4u : 1u);
  // Before 14344 the old LFST symbol 184 becomes 176 with a record of its own (state 6).
  const LfstElement* converted = FindLfstAt(24, 10, 0);
  EXPECT_EQ(converted != nullptr, v < 14344);
  if (converted) {
    EXPECT_EQ(converted->state, 6u);
    EXPECT_EQ(GetCell(24, 10, 0) & 0x1FF, 176u);
  }
  EXPECT_EQ(LfstCount(), v < 14344 ? 2 : 1);
  // Buffer stops: no section before 14166; the states of old files from the cells; the records
  // old files lack made below 14374.
  EXPECT_EQ(PrellGetWait(26, 10, 0), v < 14166 ? 0 : 45);
  EXPECT_EQ(PrellGetAttr(26, 10, 0), v < 14345 ? 0 : 1);
  EXPECT_EQ(PrellGetWait(28, 10, 0), v < 14374 ? 0 : -1);
  if (v < 14374) {
    EXPECT_EQ(PrellGetAttr(28, 10, 0), 4);
  }
  // Info texts: OEM text before 14162, ANSI before 14389 (converted up to its 0); from 14389 every
  // unit of the text area kept.
  EXPECT_EQ(TextAt(21, 9, 0), u"Gleis \u00FC");
  EXPECT_EQ(TextAt(40, 9, 0), u"ab");
  ASSERT_NE(FindInfoAt(40, 9, 0), nullptr);
  EXPECT_EQ(FindInfoAt(40, 9, 0)->text[3], v >= 14389 ? u'z' : 0);
}
}  // namespace

TEST_F(StopSections, EveryVersionFormLoadsWithItsConversions) {
  const int versions[] = {13573, 13574, 14161, 14162, 14163, 14165, 14166,
                          14167, 14170, 14337, 14342, 14343, 14344, 14345,
                          14369, 14370, 14373, 14374, 14388, 14389, 14400};
  for (int v : versions) {
    SCOPED_TRACE(v);
    Clear();
    std::string name = "stops_" + std::to_string(v) + ".nt3";
    ASSERT_EQ(LoadFixture(name.c_str()), NETLOAD_OK);
    ExpectLoaded(v);
  }
}

TEST_F(StopSections, AllFourKindsSaveAndLoadBackEqual) {
  ASSERT_EQ(LoadFixture("stops_14343.nt3"), NETLOAD_OK);  // converted on loading
  ASSERT_EQ(SaveAs("stops_a.nt3"), 0);
  Clear();
  UseFolder(OutputDir());
  ASSERT_EQ(LoadNetworkFile(u"stops_a.nt3"), NETLOAD_OK);
  ExpectLoaded(14343);
  ASSERT_EQ(SaveAs("stops_b.nt3"), 0);
  EXPECT_EQ(FromEofMark(ReadWholeFile(OutputDir() + "stops_a.nt3")),
            FromEofMark(ReadWholeFile(OutputDir() + "stops_b.nt3")));
}
