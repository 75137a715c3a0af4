// The depot list on the native build's windowless dialogs: its lines, the jump to the chosen slot,
// and a typed depot reference that went wrong offering the list, the chosen slot replacing the
// typed text.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../views/edit_window_fixture.h"
#include "app/depot_list.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/conditions.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "signalling/signals.h"

namespace {

using UserFn = std::function<void(WrapWindow, uint32_t)>;
std::vector<UserFn> Users;  // one per opening, in order
size_t UserAt = 0;
std::vector<uint32_t> Templates;

void User(WrapWindow dlg, uint32_t templateId, void*) {
  Templates.push_back(templateId);
  if (UserAt < Users.size()) Users[UserAt++](dlg, templateId);
}

std::u16string Row(const char16_t* p) {
  // The visible characters of a list line: the keyed group's codes and key left out.
  std::u16string s;
  for (int i = 0; p && p[i]; i++) {
    if (p[i] == 2) {
      if (i == 0) i += 3;
      continue;
    }
    s += p[i];
  }
  return s;
}

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

struct DepotList : ::testing::Test {
  EditViewSlot* s = nullptr;
  int nord = 0, sued = 0;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_NE(s = StartEditWindowFixture(), nullptr);
    ResetDocumentState();
    DocState.weekday = 3;
    InitDepots();
    SetCell(100, 100, 0, 137);
    SetCell(100, 102, 0, 137);
    SetCell(200, 50, -1, 137);
    ASSERT_GE(CreateDepotSlotAt(100, 100, 0, u"Nord", 1), 0);
    ASSERT_GE(CreateDepotSlotAt(100, 102, 0, u"Nord", 2), 0);
    ASSERT_GE(CreateDepotSlotAt(200, 50, -1, u"Sued", 7), 0);
    nord = FindDepotByName(u"Nord", 0);
    sued = FindDepotByName(u"Sued", 0);
    ASSERT_GT(nord, 0);
    ASSERT_GT(sued, 0);
    ASSERT_EQ(ChangeDepotSlot(sued, u"Sued", u"Sd", 7, 7, 8, 0, 45000, 0), 0);
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Users.clear();
    Templates.clear();
    UserAt = 0;
    s->cursorX = 10;
    s->cursorY = 10;
    s->cursorLevel = 0;
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    ClearSignals();
    FreeDepots();
    EndEditWindowFixture();
    ResetDocumentState();
  }
};

// A user of the list: picks the row that shows slot `slot` of `name`'s depot and ends with `how`.
UserFn PickRow(int depot, int slot, uint32_t how) {
  return [=](WrapWindow dlg, uint32_t) {
    int n = DialogSeamListCount(dlg, 106);
    for (int i = 0; i < n; i++) {
      const char16_t* p = DialogSeamListText(dlg, 106, i);
      if (p && p[0] == 2 && p[1] == depot && p[2] == slot) {
        DialogSeamSetListSel(dlg, 106, i);
        if (how == 106)
          DialogSeamSend(dlg, 0x0111, 106 | 2u << 16, 0);  // a double click on the list
        else
          DialogSeamPress(dlg, how);
        return;
      }
    }
    ADD_FAILURE() << "no row for slot " << slot;
  };
}

TEST_F(DepotList, LinesShowEachSlotWithItsTimeSystemAndCounts) {
  ASSERT_EQ(CreateSignalSystem(5), 5u);
  ASSERT_EQ(SetSignalSystem(5, u"Yard exit", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
  ASSERT_EQ(ChangeDepotSlot(nord, u"Nord", u"Nord", 2, 2, 0, 5, 0, 0), 0);
  static char16_t text[4 * DEPOT_LIST_LINE_CHARS + 2];
  EXPECT_EQ(BuildDepotListText(text, 4 * DEPOT_LIST_LINE_CHARS + 2), 0);
  DialogRecord list = DlgList(106, text, 0);
  std::vector<std::u16string> rows;
  for (const char16_t* p; (p = GetListString(&list, (int)rows.size())) != nullptr;)
    rows.push_back(Row(p));
  ASSERT_EQ(rows.size(), 3u);
  // Name padded to 16 (blank for a depot's later slots), short name to 4, the slot, the time in
  // seconds or "---", the signal system or "-----" right-aligned in 20, then the counts, which
  // stand in the same columns on every line.
  EXPECT_EQ(
      Narrow(rows[0]),
      "Nord             Nord    1    ---                 -----      0      0      0      0      0 "
      "     0");
  EXPECT_EQ(
      Narrow(rows[1]),
      "                 Nord    2    ---             Yard exit      0      0      0      0      0 "
      "     0");
  EXPECT_EQ(
      Narrow(rows[2]),
      "Sued             Sd      7     45                 -----      0      0      0      0      0 "
      "     0");
  // The headings of the right-aligned columns (slot, time, signal system, counts) span them: each
  // value ends in the heading's last cell and the cell before the span is blank.
  int headings = 0;
  const DlgListHeading* h = DepotListHeadings(&headings);
  for (int i = 0; i < headings; i++) {
    if (h[i].id < 192 || h[i].id == 197 || h[i].id == 200 || h[i].id == 201) continue;
    for (const std::u16string& row : rows) {
      ASSERT_LT((size_t)h[i].end, row.size() + 1) << "heading " << h[i].id;
      EXPECT_NE(row[(size_t)h[i].end - 1], u' ') << "heading " << h[i].id << ": " << Narrow(row);
      EXPECT_EQ(row[(size_t)h[i].first], u' ') << "heading " << h[i].id << ": " << Narrow(row);
    }
  }
  // A buffer for two lines holds two whole lines and says it is full.
  EXPECT_EQ(BuildDepotListText(text, 2 * DEPOT_LIST_LINE_CHARS + 2), 1);
  EXPECT_NE(GetListString(&list, 1), nullptr);
  EXPECT_EQ(GetListString(&list, 2), nullptr);
}

TEST_F(DepotList, MenuListJumpsToTheChosenSlot) {
  Users.push_back([&](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, DEPOT_LIST_TEMPLATE);
    EXPECT_EQ(DialogSeamListCount(dlg, 106), 3);
    EXPECT_EQ(std::u16string(DialogSeamTitle(dlg)),
              std::u16string(u"Depot list (depots: 2 slots: 3)"));
    EXPECT_EQ(std::u16string(DialogSeamText(dlg, 200)), std::u16string(u"Today (Wed)"));
    PickRow(sued, 7, DLGID_OK)(dlg, t);
  });
  EXPECT_EQ(ShowDepotList(1), (uint32_t)sued | 7u << 16);
  EXPECT_EQ(s->cursorX, 200);
  EXPECT_EQ(s->cursorY, 50);
  EXPECT_EQ(s->cursorLevel, -1);

  // Cancel: nothing chosen, the cursor stays; without jump a double click gives the slot only.
  Users = {[](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, DLGID_CANCEL); },
           PickRow(nord, 2, 106)};
  UserAt = 0;
  EXPECT_EQ(ShowDepotList(1), 0u);
  EXPECT_EQ(ShowDepotList(0), (uint32_t)nord | 2u << 16);
  EXPECT_EQ(s->cursorX, 200);

  // No depots, or no active window: no list.
  EditViews.active = -1;
  EXPECT_EQ(ShowDepotList(1), 0u);
  EditViews.active = 0;
  FreeDepots();
  InitDepots();
  int runs = DialogSeamRunCount();
  EXPECT_EQ(ShowDepotList(1), 0u);
  EXPECT_EQ(DialogSeamRunCount(), runs);
}

TEST_F(DepotList, ReferenceErrorOffersTheListAndTheChosenSlotReplacesTheText) {
  struct Case {
    const char16_t* typed;
    int message;  // the caller's message number the box is titled with
    int pick;     // 0: Cancel in the error box; 1: the list, slot Nord:2; 2: list cancelled
    const char16_t* after;  // the caller's text afterwards
  };
  const Case cases[] = {
      {u"Ost", 4, 1, u"Nord:2"},       // unknown depot
      {u"Nord:100", 5, 1, u"Nord:2"},  // slot out of range
      {u"Ost", 4, 0, u"Ost"},          // the offer declined
      {u"No$rd", 2, 2, u"No$rd"},      // the list closed without a choice
      {u"Abcdefghijklmnopq", 1, 1, u"Nord:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(std::u16string(c.typed)));
    char16_t text[40];
    CopyString(text, c.typed);
    Users.clear();
    Templates.clear();
    UserAt = 0;
    MsgSeamReset();
    std::u16string boxTitle, boxText;
    Users.push_back([&](WrapWindow dlg, uint32_t) {
      boxTitle = DialogSeamTitle(dlg);
      boxText = DialogSeamText(dlg, 190);
      DialogSeamPress(dlg, c.pick ? 120 : DLGID_CANCEL);
    });
    if (c.pick == 1) Users.push_back(PickRow(nord, 2, DLGID_OK));
    if (c.pick == 2) Users.push_back([](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, 2); });
    int slot = -7;
    EXPECT_EQ(ResolveDepotReference(text, DEPREF_OFFER_LIST, 1, 2, 3, 4, 5, &slot), -1);
    EXPECT_EQ(std::u16string(text), std::u16string(c.after));
    EXPECT_EQ(MsgSeamCallCount(), 0);  // the offer replaces the plain error box
    ASSERT_FALSE(Templates.empty());
    EXPECT_EQ(Templates[0], DEPOT_ERROR_TEMPLATE);
    EXPECT_EQ(Templates.size(), c.pick ? 2u : 1u);
    std::u16string number = u"Error " + std::u16string(GetLangText(LANG_ID(8040))) +
                            std::u16string(1, (char16_t)(u'0' + c.message));
    EXPECT_EQ(Narrow(boxTitle), Narrow(number));
    EXPECT_FALSE(boxText.empty());
    // The new text resolves.
    if (c.pick == 1) {
      EXPECT_EQ(ResolveDepotReference(text, DEPREF_OFFER_LIST, 1, 2, 3, 4, 5, &slot), nord);
      EXPECT_EQ(slot, 2);
    }
  }
  // A good reference shows nothing; a text that cannot be replaced gets the plain error box.
  char16_t good[40] = u"Sued";
  Templates.clear();
  int slot = 0;
  EXPECT_EQ(ResolveDepotReference(good, DEPREF_OFFER_LIST, 1, 2, 3, 4, 5, &slot), sued);
  EXPECT_EQ(slot, 7);
  const char16_t* fixed = u"Ost";
  MsgSeamReset();
  EXPECT_EQ(ResolveDepotReference(fixed, DEPREF_OFFER_LIST, 1, 2, 3, 4, 5, &slot), -1);
  EXPECT_EQ(MsgSeamCallCount(), 1);
  EXPECT_TRUE(Templates.empty());
  // Reporting nothing wins over the offer.
  char16_t silent[40] = u"Ost";
  EXPECT_EQ(ResolveDepotReference(silent, DEPREF_OFFER_LIST | DEPREF_SILENT, 1, 2, 3, 4, 5, &slot),
            -1);
  EXPECT_TRUE(Templates.empty());
}

}  // namespace
