// The switch report of the text export: the counts by type and cell, and each record's block with
// its place, exits, control type and type data (ratio with a reset time, shares, attribute masks,
// element-state conditions in their text form).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/langtext.h"
#include "core/stream.h"
#include "model/grid.h"
#include "netfile_test_util.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_services.h"
#include "core/timepattern.h"

namespace {
struct SwitchReport : ::testing::Test {
  void SetUp() override {
    NetTestSetUp();
    ClearSwitches();
    ClearSignals();
  }
  void TearDown() override {
    ClearSwitches();
    ClearSignals();
    NetTestTearDown();
  }
};

std::string Lang(uint32_t id) {
  std::string s;
  for (const char16_t* t = GetLangText(id); *t; t++) s += (char)*t;
  return s;
}

const uint32_t kTwo[4] = {4, 8, 16, 0};
const uint32_t kThree[4] = {2, 1, 32, 128};
}  // namespace

TEST_F(SwitchReport, CountsAndRecordBlocks) {
  // Other tests of this program load other tables: the language file is loaded here.
  InitLanguage();
  if (LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng") != LANG_OK)
    GTEST_SKIP() << "no language file in the data folder";
  SetCell(10, 10, 0, 48);
  SetCell(11, 10, 0, 72);
  SetCell(12, 10, 0, 72);
  SetCell(13, 10, 0, 48);
  ASSERT_EQ(PlaceSwitch(10, 10, 0, 0, SWITCH_PLAIN, 1, kTwo, 0), 0);
  ASSERT_EQ(PlaceSwitch(11, 10, 0, 0, SWITCH_RATIO, 2, kThree, 0), 0);
  const uint32_t times[3] = {PackDayTime(127, 8, 30, 0), 0, 0}, positions[3] = {4, 0, 0};
  ASSERT_EQ(SetRatioSwitchData(11, 10, 0, 0, 2, 1, 3, 0, times, positions), 0);
  ASSERT_EQ(PlaceSwitch(12, 10, 0, 0, SWITCH_STATES, 3, kThree, 0), 0);
  ASSERT_EQ(CreateSignalSystem(5), 5u);
  ASSERT_EQ(SetSignalSystem(5, u"Block", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
  const uint32_t e1[2] = {SIGTOK_NOT, 5};
  ASSERT_EQ(SetStateSwitchExpressions(12, 10, 0, 0, 2, e1, 0, nullptr, 0, nullptr, 0), 0);
  ASSERT_EQ(PlaceSwitch(13, 10, 0, 0, SWITCH_ATTRIBUTES, 4, kTwo, 0), 0);
  const uint32_t masks[12] = {3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(SetAttributeSwitchMasks(13, 10, 0, 0, masks), 0);
  UseFolder(OutputDir());
  ASSERT_EQ(StreamOpenWrite(u"switches.txt", STREAM_WRITE_NARROW, FILE_KIND_NETWORK), 0);
  ASSERT_EQ(WriteSwitchReport(), 0);
  ASSERT_EQ(StreamCloseWrite(), 0);
  std::vector<uint8_t> bytes = ReadWholeFile(OutputDir() + "switches.txt");
  std::string text(bytes.begin(), bytes.end());
  auto has = [&](const std::string& s) { return text.find(s) != std::string::npos; };
  std::string count = Lang(15000);
  EXPECT_TRUE(has(count.replace(count.find("%u"), 2, "4") + "\r\n")) << text;
  EXPECT_TRUE(has(Lang(15041) + "2 \r\n" + Lang(15049) + "    11,   10,+0\r\n")) << text;
  EXPECT_TRUE(has(Lang(15080) + Lang(15084) + "\r\n" + Lang(15040) + Lang(15061))) << text;
  // The ratio: counts 2:1:3, the position so far, the reset time and position.
  EXPECT_TRUE(has(Lang(15087) + " 0, " + Lang(15089) + " " + Lang(15090) + " " + Lang(17028) +
                  ":8:30 " + Lang(15091) + " "))
      << text;
  // The element-state condition in its text form.
  EXPECT_TRUE(has(Lang(15095) + " 1:\r\n!Block\r\n")) << text;
  // Attribute masks: the types of category 1 and the flag text; the last character gives way to
  // the line end.
  char16_t m[400];
  FormatAttributeMasks(0, 0, 0, m, 0);
  EXPECT_EQ(std::u16string(m), std::u16string(GetLangText(15120)) + u"\r\n");
  FormatAttributeMasks(3, 0, 0, m, 1);
  std::u16string flag = GetLangText(15121);
  flag.pop_back();
  std::u16string want = std::u16string() + CategoryLetter(1) + TypeLetter(1) + u"," +
                        CategoryLetter(1) + TypeLetter(2) + u"," + flag + u"\r\n";
  EXPECT_EQ(std::u16string(m), want);
  EXPECT_TRUE(has(Lang(15100))) << text;
}
