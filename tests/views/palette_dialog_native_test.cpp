// The symbol choice (dialog 10) through the dialog seam: the rows of the list, OK and a double
// click taking a row, the kind buttons with and without the upper-kind box, help and Cancel.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "views/palette.h"
#include "views/view_services.h"

namespace {
struct Selection {
  int group, index;
  uint32_t mask;
  int mirror;
  bool operator==(const Selection& o) const {
    return group == o.group && index == o.index && mask == o.mask && mirror == o.mirror;
  }
};
Selection Current() {
  Selection s;
  s.group = GetPaletteSelection(&s.index, &s.mask, &s.mirror);
  return s;
}

// What the test user does in the dialog: actions in order, each a control id to press (a
// negative id clicks the box first), a row to select (1000 + row) or a double click (2000 + row);
// what it saw is written back.
struct Script {
  std::vector<int> actions;
  int rowsShown = 0, selectedAtStart = -1, selectedAtEnd = -1;
  std::vector<Selection> after;  // the palette selection after each action
  std::u16string title;
};

void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Script& s = *(Script*)context;
  EXPECT_EQ(templateId, 10u);
  s.title = DialogSeamTitle(dlg) ? DialogSeamTitle(dlg) : u"";
  s.rowsShown = DialogSeamListCount(dlg, 106);
  s.selectedAtStart = DialogSeamListSel(dlg, 106);
  for (int a : s.actions) {
    s.selectedAtEnd = DialogSeamListSel(dlg, 106);
    if (a >= 2000) {
      DlgCtlListSetSel(dlg, 106, a - 2000);
      DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | (2u << 16),
                     (intptr_t)DialogSeamControlWindow(dlg, 106));
      s.after.push_back(Current());
      return;  // the double click ends the dialog
    }
    if (a >= 1000) {
      DlgCtlListSetSel(dlg, 106, a - 1000);
    } else {
      if (a < 0) DialogSeamClick(dlg, (uint32_t)-a);
      if (DialogSeamPress(dlg, (uint32_t)(a < 0 ? -a : a))) {
        s.after.push_back(Current());
        return;
      }
    }
    s.after.push_back(Current());
    s.selectedAtEnd = DialogSeamListSel(dlg, 106);
  }
}

struct ChoiceDialog : ::testing::Test {
  void SetUp() override {
    ResetPaletteSelection();
    DialogSeamReset();
  }
  void TearDown() override {
    DialogSeamReset();
    ResetPaletteSelection();
  }
  Script Run(std::vector<int> actions) {
    Script s;
    s.actions = actions;
    DialogSeamSetUser(User, &s);
    OpenSymbolChoiceDialog();
    return s;
  }
};
}  // namespace

TEST_F(ChoiceDialog, RowsOfTheList) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(BuildSymbolChoiceList(), 37 + 4 + 83 + 400);
  // the first row: the hot key, a blank, the odd slots' codes (the even one for an empty odd)
  const char16_t* t = GetSymbolChoiceText(0);
  EXPECT_EQ(t[0], GetPaletteHotKey(0));
  EXPECT_EQ(t[1], u' ');
  const uint32_t codes[5] = {10, 9, 32, 11, 8};
  for (int k = 0; k < 5; k++) {
    EXPECT_EQ(t[2 + 5 * k], 5);
    EXPECT_EQ((uint32_t)t[3 + 5 * k] | ((uint32_t)t[4 + 5 * k] << 16), codes[k]) << k;
  }
  EXPECT_GE(GetSymbolChoiceHeight(0), 18);
  // an entry without a hot key shows sign 30; the user rows show group 3's key
  const SymbolChoiceRow* r = GetSymbolChoiceRow(37 + 1);
  ASSERT_TRUE(r && r->group == 1 && r->index == 1);
  EXPECT_EQ(GetSymbolChoiceText(37 + 1)[0], 30);
  r = GetSymbolChoiceRow(37 + 4 + 83 + 399);
  ASSERT_TRUE(r && r->group == 3 && r->index == 399);
  EXPECT_EQ(GetSymbolChoiceText(37 + 4 + 83 + 399)[0], GetPaletteHotKey(PALETTE_USER_HOTKEY));
  EXPECT_EQ(GetSymbolChoiceRow(37 + 4 + 83 + 400), nullptr);
  // group 1 under a road kind: listed under the mask shifted right by 14
  ASSERT_EQ(SelectPaletteGroup(0, 0, 0x10000, 0), 0);
  ASSERT_EQ(BuildSymbolChoiceList(), 37 + 4 + 83 + 400);
  t = GetSymbolChoiceText(37);
  EXPECT_EQ((uint32_t)t[3], 0xC206u);  // slot 1 of the first family entry in its second variant
}

TEST_F(ChoiceDialog, ADoubleClickTakesTheRowKeepingMaskAndMirror) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(SelectPaletteGroup(0, 3, 4, 1), 0);
  Script s = Run({2000 + 37 + 4 + 83 + 12});
  EXPECT_EQ(s.title, std::u16string(GetLangText(2160)));
  EXPECT_EQ(s.rowsShown, 524);
  EXPECT_EQ(s.selectedAtStart, 3);  // the current entry's row
  EXPECT_EQ(Current(), (Selection{3, 12, 4, 1}));
  s = Run({1000 + 40, 1});  // OK
  EXPECT_EQ(Current(), (Selection{1, 3, 4, 1}));
  s = Run({1000 + 2, 2});  // Cancel
  EXPECT_EQ(Current(), (Selection{1, 3, 4, 1}));
  s = Run({100});
  EXPECT_EQ(DialogSeamLastHelpTopic(), 41010u);
}

TEST_F(ChoiceDialog, KindButtonsWithAndWithoutTheUpperBox) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(SelectPaletteGroup(0, 5, 1, 0), 0);
  Script s = Run({1000 + 5, 123, -470, 122, 129, -470, 125, 133, 134, 120, 121, 2});
  ASSERT_EQ(s.after.size(), 12u);
  const uint32_t masks[11] = {1, 16, 32, 8, 8192, 4096, 0x4000, 2048, 0x400000, 0x400000, 1};
  for (int i = 0; i < 11; i++) {
    EXPECT_EQ(s.after[i].mask, masks[i]) << i;
    EXPECT_EQ(s.after[i].group, 0);
    EXPECT_EQ(s.after[i].index, 5);  // reselected under each mask
  }
  EXPECT_EQ(s.after[9].mirror, 1);  // 120 toggles the mirror flag
  EXPECT_EQ(s.selectedAtEnd, 5);    // the list's selection survives each rebuild
  EXPECT_EQ(GetPaletteVariantChoice(), 0);
  // the box is remembered for the next opening
  s = Run({-470, 2});
  EXPECT_EQ(GetPaletteVariantChoice(), 1);
  EXPECT_EQ(Current().mask, 2u);  // ticking doubles the lower kind
}

TEST_F(ChoiceDialog, AKindButtonInTheFamilyGroupShiftsTheMask) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(SelectPaletteGroup(1, 2, 4, 0), 0);
  Script s = Run({126, 2});
  ASSERT_GE(s.after.size(), 1u);
  EXPECT_EQ(s.after[0], (Selection{1, 2, 4, 0}));  // 0x10000 >> 14
  EXPECT_EQ(GetSlotSymbol(-1, -1, 1), 0xC109u + 9 + 256);
}
