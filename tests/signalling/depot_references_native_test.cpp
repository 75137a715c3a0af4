// Typed lists of depot references: pairs per item, slots and whole depots, the clashes within the
// list and with the other list, the full list and the references' own refusals with their
// messages and the place of the bad item.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/depot_list.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "signalling/depot_references.h"

namespace {
// The dialogs the references open instead of a plain error box (the offer of the depot list):
// their titles; the offer is declined.
std::vector<std::u16string> OfferTitles;
void DeclineOffer(WrapWindow dlg, uint32_t, void*) {
  OfferTitles.push_back(DialogSeamTitle(dlg));
  DialogSeamPress(dlg, DLGID_CANCEL);
}

struct DepotRefs : ::testing::Test {
  uint32_t nord = 0, sued = 0;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    InitDepots();
    const struct {
      int y;
      const char16_t* name;
      int slot;
    } slots[] = {{10, u"Nord", 1}, {12, u"Nord", 2}, {14, u"Nord", 3}, {16, u"Sued", 1}};
    for (const auto& s : slots) {
      SetCell(10, s.y, 0, 137);
      ASSERT_GE(CreateDepotSlotAt(10, s.y, 0, s.name, s.slot), 0);
    }
    nord = (uint32_t)FindDepotByName(u"Nord", 0);
    sued = (uint32_t)FindDepotByName(u"Sued", 0);
    MsgSeamReset();
    DialogSeamReset();
    DialogSeamSetUser(DeclineOffer, nullptr);
    OfferTitles.clear();
  }
  void TearDown() override {
    DialogSeamReset();
    FreeDepots();
    ExitGrid();
  }
  // The parse of a copy of text (room for 100 more units).
  static int Parse(const std::u16string& text, uint32_t* pairs, const uint32_t* other, int words,
                   int* badAt) {
    std::vector<char16_t> buffer(text.begin(), text.end());
    buffer.resize(text.size() + 100, 0);
    return ParseDepotReferences(buffer.data(), (int)buffer.size(), pairs, other, words, badAt);
  }
  // The number of the last message: a plain box, or the number at the end of the title of the
  // box that offered the depot list.
  static int LastMessage() {
    if (const MsgBoxCall* c = MsgSeamLastCall()) return (int)c->helpTopic - 50000;
    if (OfferTitles.empty()) return 0;
    const std::u16string& t = OfferTitles.back();
    size_t i = t.size();
    while (i > 0 && t[i - 1] >= u'0' && t[i - 1] <= u'9') i--;
    int n = 0;
    for (; i < t.size(); i++) n = n * 10 + (t[i] - u'0');
    return n;
  }
};
}  // namespace

TEST_F(DepotRefs, ItemsBecomePairsAndClashesAreRefused) {
  const uint32_t other[] = {sued, 1};
  const struct {
    const char16_t* text;
    int result;
    std::vector<uint32_t> pairs;
    int message, badAt;
  } cases[] = {
      {u"", 0, {}, 0, -1},
      {u"  ", 0, {}, 0, -1},
      {u"Nord", 2, {nord, 0}, 0, -1},  // no slot: the whole depot
      {u"Nord:2, Nord:3", 4, {nord, 2, nord, 3}, 0, -1},
      {u" Nord: 2 ,Nord:1", 4, {nord, 2, nord, 1}, 0, -1},
      {u"Nord:2,,Nord:3,", 4, {nord, 2, nord, 3}, 0, -1},  // empty items add nothing
      {u"Nord:2,Nord:2", -2, {}, 832, 7},
      {u"Nord,Nord:3", -2, {}, 832, 5},  // the whole depot and one of its slots
      {u"Nord:3,Nord", -2, {}, 832, 7},
      {u"Sued:1", -2, {}, 773, 0},  // in the other list
      {u"Nord:1,Sued", -2, {}, 773, 7},
      {u"Nord:1,West", -2, {}, 827, 7},
      {u"Nord:100", -2, {}, 825, 0},
      {u"Abcdefghijklmnopq", -2, {}, 826, 0},
      {u"Nord:1, No$rd", -2, {}, 855, 8},
  };
  for (const auto& c : cases) {
    std::string what(c.text, c.text + StringLength(c.text));
    MsgSeamReset();
    OfferTitles.clear();
    std::vector<uint32_t> pairs(DEPOT_REFS_MAX_WORDS, 0xDEADBEEFu);
    int badAt = 99;
    std::u16string text(c.text);
    int r = Parse(text, pairs.data(), other, 2, &badAt);
    EXPECT_EQ(r, c.result) << what;
    EXPECT_EQ(LastMessage(), c.message) << what;
    EXPECT_EQ(MsgSeamCallCount() + (int)OfferTitles.size(), c.message ? 1 : 0) << what;
    EXPECT_EQ(badAt, c.badAt) << what;
    if (r >= 0) {
      pairs.resize((size_t)r);
      EXPECT_EQ(pairs, c.pairs) << what;
    }
  }
  // Without another list only this list's own clashes count.
  uint32_t pairs[DEPOT_REFS_MAX_WORDS];
  EXPECT_EQ(Parse(u"Sued:1", pairs, nullptr, 0, nullptr), 2);
  // The clash message names the item as typed.
  MsgSeamReset();
  EXPECT_EQ(Parse(u"Nord:2,Nord:2", pairs, nullptr, 0, nullptr), -2);
  ASSERT_NE(MsgSeamLastCall(), nullptr);
  std::u16string text(MsgSeamLastCall()->text);
  EXPECT_NE(text.find(u" \"Nord:2\""), std::u16string::npos);
  EXPECT_EQ(text.find(GetLangText(LANG_ID(21029))), 0u);
}

TEST_F(DepotRefs, AFullListIsRefused) {
  // 299 pairs fit; the 300th item is refused with message 824 and nothing more is read.
  auto Utf16 = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
  std::u16string text;
  for (int y = 0; y < 100; y++) {
    std::u16string name = Utf16("D" + std::to_string(y));
    for (int s = 1; s <= 3; s++) {
      SetCell(40 + s, 20 + y, 0, 137);
      ASSERT_GE(CreateDepotSlotAt(40 + s, 20 + y, 0, name.c_str(), s), 0);
      if (!text.empty()) text += u',';
      text += name + u":" + Utf16(std::to_string(s));
    }
  }
  std::vector<uint32_t> pairs(DEPOT_REFS_MAX_WORDS + 2, 0xDEADBEEFu);
  int badAt = 0;
  EXPECT_EQ(Parse(text, pairs.data(), nullptr, 0, &badAt), -1);
  EXPECT_EQ(LastMessage(), 824);
  EXPECT_EQ(text.substr((size_t)badAt), u"D99:3");
  EXPECT_EQ(pairs[DEPOT_REFS_MAX_WORDS], 0xDEADBEEFu);  // nothing written past the list
  text.resize(text.rfind(u','));
  MsgSeamReset();
  EXPECT_EQ(Parse(text, pairs.data(), nullptr, 0, nullptr), DEPOT_REFS_MAX_WORDS);
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

namespace {
// The user who takes the offer of the depot list and picks slot 2 of the first depot there.
uint32_t PickDepot = 0;
std::vector<uint32_t> PickTemplates;
void PickFromList(WrapWindow dlg, uint32_t templateId, void*) {
  PickTemplates.push_back(templateId);
  if (templateId == DEPOT_ERROR_TEMPLATE) {
    DialogSeamPress(dlg, 120);
    return;
  }
  for (int i = 0; i < DialogSeamListCount(dlg, 106); i++) {
    const char16_t* p = DialogSeamListText(dlg, 106, i);
    if (p && p[0] == 2 && p[1] == PickDepot && p[2] == 2) {
      DialogSeamSetListSel(dlg, 106, i);
      DialogSeamPress(dlg, DLGID_OK);
      return;
    }
  }
  ADD_FAILURE() << "no row of slot 2";
}
}  // namespace

// A bad item of a list whose user picks a slot from the offered depot list: the item is replaced
// by the picked slot in the typed text (the rest as typed), so that the list parses when the user
// confirms it again; where the longer item does not fit the field, the text stays as typed.
TEST_F(DepotRefs, APickedSlotReplacesTheBadItemOfTheList) {
  ResetEditWindows();  // the depot list needs an active window
  GetEditSlot(0)->window = (void*)1;
  EditViews.active = 0;
  PickDepot = nord;
  PickTemplates.clear();
  DialogSeamSetUser(PickFromList, nullptr);
  std::vector<char16_t> text(40, 0);
  CopyString(text.data(), u"Nord:1, West ,Sued:1");
  uint32_t pairs[DEPOT_REFS_MAX_WORDS];
  int badAt = -1;
  EXPECT_EQ(ParseDepotReferences(text.data(), (int)text.size(), pairs, nullptr, 0, &badAt), -2);
  EXPECT_EQ(PickTemplates, (std::vector<uint32_t>{DEPOT_ERROR_TEMPLATE, DEPOT_LIST_TEMPLATE}));
  EXPECT_EQ(badAt, 8);
  EXPECT_EQ(std::u16string(text.data()), u"Nord:1, Nord:2 ,Sued:1");
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(ParseDepotReferences(text.data(), (int)text.size(), pairs, nullptr, 0, &badAt), 6);
  const uint32_t expected[] = {nord, 1, nord, 2, sued, 1};
  for (int i = 0; i < 6; i++) EXPECT_EQ(pairs[i], expected[i]) << i;

  // A field with no room for the longer item: the text stays as typed, the list still refused.
  char16_t tight[12];
  CopyString(tight, u"Nord:1,West");
  PickTemplates.clear();
  EXPECT_EQ(ParseDepotReferences(tight, 12, pairs, nullptr, 0, &badAt), -2);
  EXPECT_EQ(PickTemplates.size(), 2u);
  EXPECT_EQ(std::u16string(tight), u"Nord:1,West");
  ResetEditWindows();
}
