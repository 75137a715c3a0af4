// The copy text "WEI" of route-list switches (types 21-23): the line lists travel as condition
// texts and the destination lists as depot lists, and come back at the paste offset; a list that
// does not parse is left empty with warning 2.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/msgbox_seam.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "signalling/switch_control.h"

namespace {
const uint32_t kDirs3[4] = {2, 1, 32, 128};  // symbol 72: three exits

std::vector<std::u16string> Clip;
int AppendToClip(const char16_t* line) {
  Clip.push_back(line);
  return 0;
}
int ReadFromClip(int index, int maxChars, char16_t* out) {
  if (index < 0 || index >= (int)Clip.size() || (int)Clip[index].size() > maxChars) return 1;
  for (size_t i = 0; i <= Clip[index].size(); i++) out[i] = Clip[index].c_str()[i];
  return 0;
}

std::vector<uint32_t> List(int x, int selector) {
  const uint32_t* v = nullptr;
  int n = GetRouteSwitchList(x, 10, 0, 0, selector, &v);
  return n > 0 && v ? std::vector<uint32_t>(v, v + n) : std::vector<uint32_t>();
}

struct RouteCopyText : ::testing::Test {
  uint32_t A = 0, B = 0, nord = 0;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    // Another test may have loaded a language file of its own.
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_EQ(InitLineTable(), 1);
    ClearLineTable();
    ASSERT_EQ(CreateLine(u"A", 0, 0), 0);
    ASSERT_EQ(CreateLine(u"B", 0, 0), 0);
    A = (uint32_t)FindLineByName(u"A");
    B = (uint32_t)FindLineByName(u"B");
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    InitDepots();
    SetCell(40, 40, 0, 137);
    SetCell(40, 42, 0, 137);
    ASSERT_GE(CreateDepotSlotAt(40, 40, 0, u"Nord", 1), 0);
    ASSERT_GE(CreateDepotSlotAt(40, 42, 0, u"Nord", 2), 0);
    nord = (uint32_t)FindDepotByName(u"Nord", 0);
    InitSwitches();
    ClearSwitches();
    MsgSeamReset();
    CopyTextAppendLine = AppendToClip;
    CopyTextReadLine = ReadFromClip;
    Clip.clear();
  }
  void TearDown() override {
    CopyTextAppendLine = nullptr;
    CopyTextReadLine = nullptr;
    ClearSwitches();
    FreeDepots();
    ExitGrid();
    ClearLineTable();
  }
};
}  // namespace

TEST_F(RouteCopyText, ListsOfEachRouteTypeTravelAsText) {
  const int types[3] = {SWITCH_ROUTE1, SWITCH_ROUTE2, SWITCH_ROUTE3};
  const std::vector<uint32_t> lists[6] = {
      {1, A, 0}, {1, B, LREF_RANGE, 3, 1, 0xFFFFFFFFu, 4}, {}, {nord, 2}, {}, {nord, 1, nord, 0}};
  uint32_t lengths[6];
  std::vector<uint32_t> values;
  for (int i = 0; i < 6; i++) {
    lengths[i] = (uint32_t)lists[i].size();
    values.insert(values.end(), lists[i].begin(), lists[i].end());
  }
  for (int k = 0; k < 3; k++) {
    ASSERT_EQ(PlaceSwitch(10 + k, 10, 0, 0, types[k], 20 + k, kDirs3, 0), 0);
    ASSERT_EQ(SetRouteSwitchLists(10 + k, 10, 0, 0, lengths, values.data()), 0);
  }
  ElementBox box = {10, 10, -4, 12, 10, 0};
  ASSERT_EQ(WriteSwitchSection(box), 0);
  // Per switch: the record, the counts and four list lines.
  ASSERT_EQ(Clip.size(), 2u + 3 * 6);
  EXPECT_EQ(Clip[2], u"3,7,0,2,0,4");
  EXPECT_EQ(Clip[3], u"A");
  EXPECT_EQ(Clip[4], u"B(Z=1-4)");
  EXPECT_EQ(Clip[5], u"Nord:2");
  EXPECT_EQ(Clip[6], u"Nord:1,Nord");
  int index = 0;
  ASSERT_EQ(ReadSwitchSection(&index, 100, 0, 0), 0);
  for (int k = 0; k < 3; k++) {
    ASSERT_NE(FindSwitchRecord(110 + k, 10, 0, 0), nullptr);
    EXPECT_EQ(FindSwitchRecord(110 + k, 10, 0, 0)->type, (uint32_t)types[k]);
    for (int i = 0; i < 6; i++) EXPECT_EQ(List(110 + k, i + 1), lists[i]) << k << " " << i;
  }
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(RouteCopyText, AListThatDoesNotParseIsWarningTwo) {
  const uint32_t lengths[6] = {3, 3, 0, 0, 0, 2};
  const uint32_t values[8] = {1, A, 0, 1, B, 0, nord, 2};
  ASSERT_EQ(PlaceSwitch(10, 10, 0, 0, SWITCH_ROUTE2, 20, kDirs3, 0), 0);
  ASSERT_EQ(SetRouteSwitchLists(10, 10, 0, 0, lengths, values), 0);
  ElementBox box = {10, 10, -4, 10, 10, 0};
  ASSERT_EQ(WriteSwitchSection(box), 0);
  ASSERT_EQ(Clip.size(), 7u);
  Clip[3] = u"A(Z=0)";  // number 0 is refused
  int index = 0;
  EXPECT_EQ(ReadSwitchSection(&index, 10, 0, 0), 2);
  EXPECT_EQ(index, (int)Clip.size());
  EXPECT_EQ(List(20, 1), std::vector<uint32_t>());
  EXPECT_EQ(List(20, 2), (std::vector<uint32_t>{1, B, 0}));
  EXPECT_EQ(List(20, 6), (std::vector<uint32_t>{nord, 2}));
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

// A line list whose condition text is exactly as long as a list line (2001 characters) travels
// whole; a longer one is cut before the first name that does not fit, and the pasted list holds
// the names before it. The switch's other lists arrive either way.
TEST_F(RouteCopyText, ListsAsLongAsAListLineTravelWhole) {
  // Eleven entries of twenty eight-character names, then a last entry of two names.
  std::u16string body;
  for (int e = 0; e < 11; e++)
    for (int k = 0; k < 20; k++) {
      char16_t name[9];
      for (int i = 0, v = e * 20 + k; i < 7; i++, v /= 10) name[7 - i] = (char16_t)(u'0' + v % 10);
      name[0] = u'L';
      name[8] = 0;
      ASSERT_EQ(CreateLine(name, 0, 0), 0);
      body += e && !k ? u", " : k ? u"+" : u"";
      body += name;
    }
  ASSERT_EQ(CreateLine(u"M0000000", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"Z", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"ZY", 0, 0), 0);
  auto parse = [](const std::u16string& text) {
    std::vector<uint32_t> words(COND_MAX_WORDS);
    int n = ParseConditions(text.c_str(), 1, words.data());
    words.resize(n > 0 ? (size_t)n : 0);
    return words;
  };
  const std::vector<uint32_t> pairs = {nord, 2};
  for (const char16_t* last : {u"Z", u"ZY"}) {
    const std::u16string text = body + u", M0000000+" + last;
    const std::u16string written = last[1] ? body + u", M0000000" : text;
    ASSERT_EQ(text.size(), last[1] ? 2002u : 2001u);
    const std::vector<uint32_t> words = parse(text);
    ASSERT_FALSE(words.empty());
    ClearSwitches();
    Clip.clear();
    uint32_t lengths[6] = {(uint32_t)words.size(), 0, 0, 2, 0, 0};
    std::vector<uint32_t> values = words;
    values.insert(values.end(), pairs.begin(), pairs.end());
    ASSERT_EQ(PlaceSwitch(10, 10, 0, 0, SWITCH_ROUTE1, 20, kDirs3, 0), 0);
    ASSERT_EQ(SetRouteSwitchLists(10, 10, 0, 0, lengths, values.data()), 0);
    ASSERT_EQ(WriteSwitchSection({10, 10, -4, 10, 10, 0}), 0);
    ASSERT_EQ(Clip.size(), 6u);
    EXPECT_EQ(Clip[3], written);
    EXPECT_EQ(Clip[4], u"Nord:2");
    int index = 0;
    MsgSeamReset();
    EXPECT_EQ(ReadSwitchSection(&index, 10, 0, 0), 0);
    EXPECT_EQ(index, (int)Clip.size());
    EXPECT_EQ(List(20, 1), parse(written));
    EXPECT_EQ(List(20, 4), pairs);
    EXPECT_EQ(MsgSeamCallCount(), 0);
  }
}
