// The text forms written to the output stream: a schedule's readable listing, a condition text
// and a depot list each with a line end.
#include <gtest/gtest.h>
#include <string>
#include "app/dialog_test_util.h"
#include "core/daytime.h"
#include "core/misc.h"
#include "core/stream_test_util.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/schedule_text.h"
#include "model/grid.h"

namespace {
struct TextFormsOutput : StreamTest {
  std::string Written(const char* name) {
    Bytes b = Get(name);
    return std::string(b.begin(), b.end());
  }
};
}  // namespace

TEST_F(TextFormsOutput, ScheduleListingGroupsDaysAndHours) {
  REQUIRE_LANGUAGE();
  // Another test may have loaded a language file of its own.
  ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
  // Monday to Friday: 7 and 8 o'clock at :05 and :35:30; Saturday: nothing; then the end.
  const uint8_t pattern[] = {0x1F, 7,    0x80 + 8,  5,   35,  0x80 + 30, 254, 12,
                             0,    0x80, 0x80 + 15, 254, 255, 0x20,      255, 0};
  ASSERT_EQ(CheckTimePattern(pattern, sizeof pattern), 0);
  ASSERT_EQ(StreamOpenWrite(u"listing.txt", STREAM_WRITE_NARROW, FILE_KIND_NETWORK), 0);
  ASSERT_EQ(FormatScheduleListing(pattern), 0);
  ASSERT_EQ(StreamCloseWrite(), 0);
  char16_t days[400], saturday[400];
  FormatWeekdayMask(0x1F, days, 400);
  FormatWeekdayMask(0x20, saturday, 400);
  std::u16string none = GetLangText(21720);
  std::string expected = std::string(days, days + StringLength(days)) + "\r\n" +
                         " 7- 8: 05,35:30\r\n" + "   12: 00:00,00:15\r\n" +
                         std::string(saturday, saturday + StringLength(saturday)) + "\r\n" +
                         std::string(none.begin(), none.end()) + "\r\n";
  EXPECT_EQ(Written("listing.txt"), expected);
}

TEST_F(TextFormsOutput, ConditionAndDepotListsEndWithALineEnd) {
  REQUIRE_LANGUAGE();
  // Another test may have loaded a language file of its own.
  ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
  ASSERT_EQ(InitLineTable(), 1);
  ClearLineTable();
  ASSERT_EQ(CreateLine(u"A", 0, 0), 0);
  ExitGrid();
  ASSERT_EQ(InitGrid(), 0);
  InitDepots();
  SetCell(10, 10, 0, 137);
  ASSERT_GE(CreateDepotSlotAt(10, 10, 0, u"Nord", 1), 0);
  uint32_t record[COND_MAX_WORDS], pairs[2] = {(uint32_t)FindDepotByName(u"Nord", 0), 1};
  int n = ParseConditions(u"A(Z=3)", 1, record);
  ASSERT_EQ(n, 5);
  ASSERT_EQ(StreamOpenWrite(u"forms.txt", STREAM_WRITE_NARROW, FILE_KIND_NETWORK), 0);
  EXPECT_EQ(WriteConditionText(record, n), 0);
  EXPECT_EQ(WriteConditionText(record, 0), 0);  // nothing for an empty record
  EXPECT_EQ(WritePairListText(pairs, 2), 0);
  EXPECT_EQ(WritePairListText(pairs, 0), 0);
  ASSERT_EQ(StreamCloseWrite(), 0);
  EXPECT_EQ(Written("forms.txt"), "A(Z=3)\r\nNord:1\r\n");
  FreeDepots();
  ExitGrid();
  ClearLineTable();
}
