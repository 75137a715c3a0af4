// The switch editing dialogs through the native dialog seam: the type dialog and each type's
// dialog store what was typed and refuse bad fields with their message and focus; Cancel and a
// store that runs out of memory leave the cell's records as they were; a multi-entry cell turned
// plain and the exits dialog keep the records that still fit; going to a switch and the list.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/clipboard.h"
#include "core/msgbox_seam.h"
#include "core/platform_native.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "resources/switch_dialogs.h"
#include "signalling/element_dialog_util.h"
#include "signalling/element_dialogs.h"
#include "signalling/switch_control.h"
#include "signalling/switch_dialogs.h"
#include "views/view_services.h"

namespace {

using UserFn = std::function<void(WrapWindow, uint32_t)>;
std::vector<UserFn> Users;  // one per opened dialog, in order
size_t UserAt = 0;
std::vector<uint32_t> Opened;

void User(WrapWindow dlg, uint32_t templateId, void*) {
  Opened.push_back(templateId);
  if (UserAt < Users.size()) Users[UserAt++](dlg, templateId);
}

UserFn Press(uint32_t id) {
  return [id](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, id); };
}
// Types the fields (id, text) and presses OK.
UserFn TypeAndOk(std::vector<std::pair<uint32_t, std::u16string>> fields) {
  return [fields](WrapWindow dlg, uint32_t) {
    for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
    DialogSeamPress(dlg, DLGID_OK);
  };
}
UserFn NoteFocusAndCancel(uint32_t* focus, std::u16string* text = nullptr, uint32_t id = 0) {
  return [=](WrapWindow dlg, uint32_t) {
    *focus = DialogSeamFocus(dlg);
    if (text) *text = DialogSeamText(dlg, id);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}

int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

// A two-exit, a three-exit and a four-entry symbol.
constexpr uint32_t kTwoExits = 48, kThreeExits = 472, kFourEntries = 12;

struct SwitchDialogs : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ClearSwitches();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Users.clear();
    UserAt = 0;
    Opened.clear();
    EditViews.active = -1;
    SetSwitchSymbolForm(0);
  }
  void TearDown() override {
    SetGlobalAllocFault(0);
    DialogSeamReset();
    MsgSeamReset();
    ClearSwitches();
    SetSwitchSymbolForm(0);
  }
  void Run(std::vector<UserFn> users) {
    Users = std::move(users);
    UserAt = 0;
    Opened.clear();
    MsgSeamReset();
  }
  static void Place(int x, int exitIndex, int type, uint32_t id, uint32_t code) {
    uint32_t d[4];
    GetSwitchConnections(code, d);
    ASSERT_EQ(PlaceSwitch(x, 5, 0, exitIndex, type, id, d, 0), 0);
  }
};

// A record as the tests compare it: type, id, exit index, directions and type data.
struct Snapshot {
  int type = 0, exitIndex = -1;
  uint32_t id = 0, display = 0, dirs[4] = {};
  uint32_t data[16] = {};
  bool operator==(const Snapshot& o) const {
    return type == o.type && exitIndex == o.exitIndex && id == o.id && display == o.display &&
           std::equal(dirs, dirs + 4, o.dirs) && std::equal(data, data + 16, o.data);
  }
};
Snapshot Take(int x, int exitIndex) {
  Snapshot s;
  SwitchControl* r = FindSwitchRecord(x, 5, 0, exitIndex);
  if (!r) return s;
  s.type = r->type, s.exitIndex = r->exitIndex, s.id = r->id, s.display = r->displayState;
  s.dirs[0] = r->entry, s.dirs[1] = r->exit1, s.dirs[2] = r->exit2, s.dirs[3] = r->exit3;
  switch (r->type) {
    case SWITCH_RATIO:
      std::copy(r->data.ratio.count, r->data.ratio.count + 3, s.data);
      s.data[3] = r->data.ratio.counter;
      std::copy(r->data.ratio.resetTime, r->data.ratio.resetTime + 3, s.data + 4);
      std::copy(r->data.ratio.resetValue, r->data.ratio.resetValue + 3, s.data + 7);
      break;
    case SWITCH_RANDOM: std::copy(r->data.random.share, r->data.random.share + 3, s.data); break;
    case SWITCH_ATTRIBUTES:
      std::copy(r->data.attributes.mask, r->data.attributes.mask + 12, s.data);
      break;
    case SWITCH_STATES:
      s.data[0] = (uint32_t)r->data.states.length[0];
      s.data[1] = r->data.states.priority;
      break;
  }
  return s;
}

}  // namespace

// Each type button of a new switch: the record placed with that type and the form's data.
TEST_F(SwitchDialogs, EachTypeOfANewSwitchIsStoredWithItsDialogsData) {
  struct Case {
    uint32_t code;
    uint32_t button;
    std::vector<UserFn> typeDialog;  // the dialog of the type, when it has one
    int type;
    std::vector<uint32_t> data;
  };
  const Case cases[] = {
      {kTwoExits, 120, {}, SWITCH_PLAIN, {}},
      {kTwoExits, 121, {}, SWITCH_FIXED1, {}},
      {kThreeExits, 122, {}, SWITCH_FIXED2, {}},
      {kThreeExits, 123, {}, SWITCH_FIXED3, {}},
      {kThreeExits,
       126,
       {TypeAndOk({{140, u"3"}, {141, u" 5"}, {142, u"0"}})},
       SWITCH_RANDOM,
       {3, 5, 0}},
      {kTwoExits, 126, {TypeAndOk({})}, SWITCH_RANDOM, {1, 1, 0}},
      {kThreeExits,
       125,
       {TypeAndOk(
           {{140, u"2"}, {141, u"1"}, {142, u"0"}, {143, u"1"}, {144, u"6:00"}, {145, u"2"}})},
       SWITCH_RATIO,
       {2, 1, 0}},
      {kTwoExits, 127, {Press(DLGID_OK)}, SWITCH_ATTRIBUTES, {0x3FF, 0x3FF, 0x3FF, 0, 0, 0}},
      {kTwoExits, 128, {Press(DLGID_OK)}, SWITCH_STATES, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ClearSwitches();
    std::vector<UserFn> users = {Press(c.button)};
    users.insert(users.end(), c.typeDialog.begin(), c.typeDialog.end());
    Run(users);
    EXPECT_EQ(EditSwitchAt(5, 5, 0, c.code, CELL_EMPTY, 0), 2);
    EXPECT_EQ(Opened[0], (uint32_t)IDD_SWITCH_TYPE);
    EXPECT_EQ(MsgSeamCallCount(), 0);
    Snapshot s = Take(5, 0);
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(s.id, 1u);
    for (size_t i = 0; i < c.data.size(); i++) EXPECT_EQ(s.data[i], c.data[i]) << i;
  }
}

// The type dialog: exit 3 only with a third exit, the route lists offered, the default button the
// present type's; the number dialog changes number and display state and returns to it.
TEST_F(SwitchDialogs, TypeDialogOffersItsButtonsAndTheNumberDialog) {
  Place(5, 0, SWITCH_FIXED2, 7, kTwoExits);
  int exit3 = -1, routes = -1;
  uint32_t def = 0;
  Run({[&](WrapWindow dlg, uint32_t) {
         exit3 = DialogSeamEnabled(dlg, 123);
         routes = DialogSeamEnabled(dlg, 124);
         def = DialogSeamDefault(dlg);
         DialogSeamPress(dlg, 129);
       },
       [&](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_SWITCH_NUMBER);
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"7");
         DialogSeamType(dlg, 140, u"12");
         DialogSeamSend(dlg, DLGMSG_VSCROLL, SB_CODE_LINEUP,
                        (intptr_t)DialogSeamControlWindow(dlg, 340));
         DialogSeamPress(dlg, DLGID_OK);
       },
       Press(122)});
  EXPECT_EQ(EditSwitchAt(5, 5, 0, kTwoExits, kTwoExits, 0), 2);
  EXPECT_EQ(exit3, 0);
  EXPECT_EQ(routes, 1);
  EXPECT_EQ(def, 122u);
  Snapshot s = Take(5, 0);
  EXPECT_EQ(s.type, SWITCH_FIXED2);
  EXPECT_EQ(s.id, 12u);
  EXPECT_NE(s.display, 0u);
  EXPECT_EQ((uint32_t)GetSwitchSymbolForm(), s.display);  // the remembered form follows
}

// The number dialog's checks, each reopening on the number field with the typed text kept.
TEST_F(SwitchDialogs, NumberDialogRefusesBadNumbers) {
  Place(5, 0, SWITCH_PLAIN, 3, kTwoExits);
  Place(9, 0, SWITCH_PLAIN, 4, kTwoExits);
  const struct {
    const char16_t* typed;
    int message;
  } cases[] = {{u"x", 810},     {u"", 810},           {u"0", 808},
               {u"60001", 808}, {u"4294967299", 808}, {u"999999999999999", 808},
               {u"4", 809}};
  for (auto& c : cases) {
    uint32_t focus = 0;
    std::u16string kept;
    Run({Press(129), TypeAndOk({{140, c.typed}}), NoteFocusAndCancel(&focus, &kept, 140),
         Press(DLGID_CANCEL)});
    EXPECT_EQ(EditSwitchAt(5, 5, 0, kTwoExits, kTwoExits, 0), 1);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, 140u);
    EXPECT_EQ(kept, std::u16string(c.typed));
    EXPECT_EQ(Take(5, 0).id, 3u);
  }
}

struct FieldCase {
  std::vector<std::pair<uint32_t, std::u16string>> fields;
  int message;  // 0: refused by the field's own parser (its message comes from there)
  uint32_t focus;
};

// Counted ratio: numbers, counts, the position and the reset rows, in the order of the checks.
TEST_F(SwitchDialogs, RatioDialogChecksItsFieldsInOrder) {
  const FieldCase cases[] = {
      {{{140, u"a"}}, 836, 140},
      {{{142, u""}}, 836, 142},
      {{{143, u"-"}}, 836, 143},
      {{{140, u"100"}}, 837, 140},
      {{{140, u"4294967296"}}, 837, 140},
      {{{140, u"0"}, {141, u"5"}, {142, u"0"}}, 837, 140},
      {{{141, u"0"}, {142, u"0"}}, 837, 141},
      {{{143, u"3"}}, 873, 143},
      {{{144, u"25:00"}}, -1, 144},
      {{{144, u"6:00"}, {145, u"3"}}, 874, 145},
      {{{146, u"6:00"}, {147, u"-1"}}, 874, 147},
      {{{148, u"6:00"}, {149, u"x"}}, 874, 149},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.focus);
    ClearSwitches();
    uint32_t focus = 0;
    Run({Press(125), TypeAndOk(c.fields), NoteFocusAndCancel(&focus)});
    EXPECT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 1);
    if (c.message > 0) {
      EXPECT_EQ(Message(0), c.message);
    }
    EXPECT_GE(MsgSeamCallCount(), 1);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(FindSwitchRecord(5, 5, 0, -1), nullptr);  // Cancel placed nothing
  }
}

TEST_F(SwitchDialogs, RatioResetRowsAreStoredAndARepeatedTimeIsDropped) {
  Run({Press(125), TypeAndOk({{140, u"2"},
                              {141, u"2"},
                              {142, u"1"},
                              {143, u"4"},
                              {144, u"6:00"},
                              {145, u"1"},
                              {146, u"6:00"},
                              {147, u"2"},
                              {148, u"Mon:7:30"},
                              {149, u"0"}})});
  ASSERT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 2);
  uint32_t counts[3], position, times[3], positions[3];
  ASSERT_EQ(GetRatioSwitchData(5, 5, 0, 0, counts, &position, times, positions), 0);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(times[0], 0x7F060000u);
  EXPECT_EQ(positions[0], 1u);
  EXPECT_EQ(times[1], 0x01071E00u);
  EXPECT_EQ(positions[1], 0u);
  EXPECT_EQ(times[2], 0u);
  // reopened, the dialog shows what was stored and OK without a change keeps it
  Snapshot before = Take(5, 0);
  std::u16string shown;
  Run({Press(125), [&](WrapWindow dlg, uint32_t) {
         shown = DialogSeamText(dlg, 143);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, kThreeExits, 0), 2);
  EXPECT_EQ(shown, u"4");
  EXPECT_TRUE(Take(5, 0) == before);
}

TEST_F(SwitchDialogs, RandomDialogChecksItsShares) {
  const FieldCase cases[] = {
      {{{140, u"?"}}, 833, 140},
      {{{141, u""}}, 833, 141},
      {{{142, u"100"}}, 834, 142},
      {{{140, u"0"}, {141, u"0"}}, 834, 140},
      {{{141, u"0"}, {142, u"0"}}, 834, 141},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.focus);
    uint32_t focus = 0;
    Run({Press(126), TypeAndOk(c.fields), NoteFocusAndCancel(&focus)});
    EXPECT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 1);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.focus);
  }
}

// Element states: a condition that does not parse reopens on its field; priorities are stored.
TEST_F(SwitchDialogs, StatesDialogParsesConditionsAndPriorities) {
  uint32_t focus = 0;
  Run({Press(128), TypeAndOk({{141, u"(("}}), NoteFocusAndCancel(&focus)});
  EXPECT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 1);
  EXPECT_EQ(focus, 141u);
  EXPECT_GE(MsgSeamCallCount(), 1);
  Run({Press(128), [](WrapWindow dlg, uint32_t) {
         DialogSeamClick(dlg, 401);
         DialogSeamClick(dlg, 406);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 2);
  EXPECT_EQ(Take(5, 0).data[1], 2u | 64u);
}

// Train attributes: a category set type by type reads as mixed afterwards, and OK keeps the types
// just set; categories with one exit and the flag rows give whole masks.
TEST_F(SwitchDialogs, AttributeTypesSetByTypeAreKept) {
  int mixedChecked = -1;
  Run({Press(127),
       Press(121),  // the types of category 2
       [](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_SWITCH_TRAIN_TYPES);
         DialogSeamClick(dlg, 400 + 4 * 0 + 1);  // type 1 to exit 2
         DialogSeamClick(dlg, 400 + 4 * 3 + 3);  // type 4 to none
         DialogSeamPress(dlg, DLGID_OK);
       },
       [&](WrapWindow dlg, uint32_t) {
         mixedChecked = DialogSeamChecked(dlg, 400 + 5 * 1 + 3);
         DialogSeamClick(dlg, 400 + 5 * 2 + 4);  // category 3: none
         DialogSeamClick(dlg, 420 + 4 * 1 + 1);  // flag 8 to exit 2
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 2);
  EXPECT_EQ(mixedChecked, 1);
  uint32_t m[12];
  ASSERT_EQ(GetAttributeSwitchMasks(5, 5, 0, 0, m), 0);
  EXPECT_EQ(m[0], 0x3FFu);              // category 1 all to exit 1
  EXPECT_EQ(m[1], 0x3FFu & ~1u & ~8u);  // category 2: type 1 to exit 2, type 4 nowhere
  EXPECT_EQ(m[4 + 1], 1u);
  EXPECT_EQ(m[8 + 1], 0u);
  EXPECT_EQ(m[2] | m[4 + 2] | m[8 + 2], 0u);  // category 3 none
  EXPECT_EQ(m[4 + 3], 8u);
}

// Cancel anywhere leaves the cell's records as they were: a new switch gets none, an existing one
// keeps its data, a multi-entry cell turned plain keeps all its entries.
TEST_F(SwitchDialogs, CancelLeavesTheRecordsAsTheyWere) {
  Place(5, 0, SWITCH_RANDOM, 2, kThreeExits);
  ASSERT_EQ(SetRandomSwitchData(5, 5, 0, 0, 4, 5, 6), 0);
  for (int i = 1; i <= 4; i++) Place(9, i, i == 2 ? SWITCH_FIXED2 : SWITCH_PLAIN, 3, kFourEntries);
  for (int i = 1; i <= 4; i++) {  // the rows' entries differ
    SwitchControl* r = FindSwitchRecord(9, 5, 0, i);
    uint32_t d[4];
    GetSwitchConnections(kFourEntries, d);
    r->entry = d[i - 1];
  }
  Snapshot random = Take(5, 0), multi[5];
  for (int i = 1; i <= 4; i++) multi[i] = Take(9, i);
  const std::vector<std::vector<UserFn>> runs = {
      {Press(DLGID_CANCEL)},
      {Press(125), Press(DLGID_CANCEL)},
  };
  for (size_t k = 0; k < 2; k++) {
    Run(runs[k]);
    EXPECT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, kThreeExits, 0), 1);
    EXPECT_TRUE(Take(5, 0) == random);
    Run(runs[k]);
    EXPECT_EQ(EditSwitchAt(9, 5, 0, kTwoExits, kFourEntries, 0), 1);
    for (int i = 1; i <= 4; i++) EXPECT_TRUE(Take(9, i) == multi[i]) << i;
    EXPECT_EQ(FindSwitchRecord(9, 5, 0, 0), nullptr);
    Run(runs[k]);
    EXPECT_EQ(EditSwitchAt(20, 5, 0, kTwoExits, CELL_EMPTY, 0), 1);
    EXPECT_EQ(FindSwitchRecord(20, 5, 0, -1), nullptr);
  }
}

// A store that runs out of memory reports it and leaves the old record with its data.
TEST_F(SwitchDialogs, AFailedStoreKeepsTheOldRecord) {
  Place(5, 0, SWITCH_RANDOM, 2, kThreeExits);
  ASSERT_EQ(SetRandomSwitchData(5, 5, 0, 0, 4, 5, 6), 0);
  Snapshot before = Take(5, 0);
  const struct {
    uint32_t button;
    std::vector<UserFn> then;
    int message;
  } cases[] = {{120, {}, 801},
               {123, {}, 801},
               {125, {Press(DLGID_OK)}, 838},
               {127, {Press(DLGID_OK)}, 831},
               {128, {Press(DLGID_OK)}, 866},
               {126, {TypeAndOk({{140, u"7"}})}, 835}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    std::vector<UserFn> users = {Press(c.button)};
    users.insert(users.end(), c.then.begin(), c.then.end());
    UserFn last = users.back();  // the allocation of the new record fails
    users.back() = [last](WrapWindow dlg, uint32_t t) {
      SetGlobalAllocFault(1);
      last(dlg, t);
    };
    Run(users);
    EXPECT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 1);
    SetGlobalAllocFault(0);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_TRUE(Take(5, 0) == before);
    EXPECT_EQ(SwitchStore.count, 1);
  }
}

// A plain symbol placed on a four-entry cell keeps the record that enters as the new symbol does,
// now as the cell's single record, once the type is confirmed.
TEST_F(SwitchDialogs, AMultiEntryCellTurnedPlainKeepsTheMatchingEntry) {
  uint32_t plain[4];
  GetSwitchConnections(kTwoExits, plain);
  uint32_t d[4];
  GetSwitchConnections(kFourEntries, d);
  for (int i = 1; i <= 4; i++) {
    Place(9, i, SWITCH_RANDOM, 3, kFourEntries);
    FindSwitchRecord(9, 5, 0, i)->entry = i == 3 ? plain[0] : (plain[0] << 4 | 0x100u << i);
    ASSERT_EQ(SetRandomSwitchData(9, 5, 0, i, (uint32_t)i, 9, 0), 0);
  }
  std::u16string shown;
  Run({Press(126), [&](WrapWindow dlg, uint32_t) {
         shown = DialogSeamText(dlg, 140);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(9, 5, 0, kTwoExits, kFourEntries, 0), 2);
  EXPECT_EQ(shown, u" 3");  // the kept entry's share
  for (int i = 1; i <= 4; i++) EXPECT_EQ(FindSwitchRecord(9, 5, 0, i), nullptr);
  Snapshot s = Take(9, 0);
  EXPECT_EQ(s.type, SWITCH_RANDOM);
  EXPECT_EQ(s.id, 3u);
  EXPECT_EQ(s.dirs[0], plain[0]);
  EXPECT_EQ(s.data[0], 3u);
}

// The exits dialog: a new four-entry cell gets a plain record per row, a row's button edits it,
// and a symbol change whose rows trade entries keeps each record's control.
TEST_F(SwitchDialogs, ExitsDialogPlacesRowsAndMovesRecordsWithTheirEntries) {
  int r = -1;
  Run({[](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_SWITCH_EXITS);
         EXPECT_EQ(DialogSeamEnabled(dlg, 123), 1);
         DialogSeamPress(dlg, 121);
       },
       Press(121), Press(DLGID_OK)});
  r = EditSwitchExits(5, 5, 0, kFourEntries, CELL_EMPTY);
  EXPECT_EQ(r, 2);
  for (int i = 1; i <= 4; i++) EXPECT_EQ(Take(5, i).type, i == 2 ? SWITCH_FIXED1 : SWITCH_PLAIN);
  // Symbol 13 has the entries 2, 64, 1, 128 on rows 1..4, symbol 15 the entries 8, 128, 4, 64:
  // the records of entries 64 and 128 trade rows 2 and 4, the others go, new rows are plain.
  ClearSwitches();
  Run({Press(DLGID_OK)});
  ASSERT_EQ(EditSwitchExits(5, 5, 0, 13, CELL_EMPTY), 2);
  ASSERT_EQ(FindSwitchRecord(5, 5, 0, 2)->entry, 64u);
  ASSERT_EQ(FindSwitchRecord(5, 5, 0, 4)->entry, 128u);
  FindSwitchRecord(5, 5, 0, 2)->type = SWITCH_FIXED1;
  FindSwitchRecord(5, 5, 0, 4)->type = SWITCH_FIXED2;
  Run({Press(DLGID_OK)});
  ASSERT_EQ(EditSwitchExits(5, 5, 0, 15, 13), 2);
  EXPECT_EQ(SwitchStore.count, 4);
  const struct {
    int row;
    uint32_t entry, exit1, exit2;
    int type;
  } want[] = {{1, 8, 4, 64, SWITCH_PLAIN},
              {2, 128, 64, 4, SWITCH_FIXED2},
              {3, 4, 8, 128, SWITCH_PLAIN},
              {4, 64, 128, 8, SWITCH_FIXED1}};
  for (auto& w : want) {
    Snapshot s = Take(5, w.row);
    EXPECT_EQ(s.dirs[0], w.entry) << w.row;
    EXPECT_EQ(s.dirs[1], w.exit1) << w.row;
    EXPECT_EQ(s.dirs[2], w.exit2) << w.row;
    EXPECT_EQ(s.type, w.type) << w.row;
  }
}

TEST_F(SwitchDialogs, NoFreeNumberMeansNoDialog) {
  SwitchControl* last = nullptr;  // appended in id order
  for (uint32_t id = 1; id <= SWITCH_ID_MAX; id++)
    ASSERT_EQ(CreateSwitchRecord(last, 100 + (int)id % 1000, (int)id / 1000, 0, 0, SWITCH_PLAIN, id,
                                 1, 2, 4, 0, 0, &last),
              0);
  Run({});
  EXPECT_EQ(EditSwitchAt(5, 5, -1, kTwoExits, CELL_EMPTY, 0), 1);
  EXPECT_EQ(Message(0), 879);
  EXPECT_TRUE(Opened.empty());
  EXPECT_EQ(EditSwitchExits(5, 5, -1, kFourEntries, CELL_EMPTY), 0);
  EXPECT_EQ(Message(0), 879);
}

TEST_F(SwitchDialogs, GoToSwitchChecksTheNumber) {
  Place(5, 0, SWITCH_PLAIN, 8, kTwoExits);
  const struct {
    const char16_t* typed;
    int message;
  } cases[] = {{u"x", 870},          {u"0", 871}, {u"70000", 871},
               {u"4294967297", 871}, {u"9", 872}, {u"8", 0}};
  for (auto& c : cases) {
    uint32_t focus = 0;
    Run({TypeAndOk({{140, c.typed}}), NoteFocusAndCancel(&focus)});
    GoToSwitchByNumber();
    EXPECT_EQ(Message(0), c.message);
    if (c.message) {
      EXPECT_EQ(focus, 140u);
    }
    EXPECT_EQ(Opened.size(), c.message ? 2u : 1u);
  }
  ClearSwitches();
  Run({});
  GoToSwitchByNumber();
  ShowSwitchList();
  EXPECT_TRUE(Opened.empty());  // nothing to go to or list
}

// The list in its three views, the letters, and a list box that cannot take every entry.
TEST_F(SwitchDialogs, SwitchListShowsTheViewsAndStopsAtAFullList) {
  Place(5, 0, SWITCH_RANDOM, 4, kThreeExits);
  Place(6, 0, SWITCH_PLAIN, 2, kTwoExits);
  Place(7, 0, SWITCH_FIXED1, 9, kTwoExits);
  SetCell(5, 5, 0, kThreeExits);
  SetCell(6, 5, 0, kTwoExits);
  SetCell(7, 5, 0, kTwoExits);
  std::vector<std::u16string> views[3];
  std::u16string title, plainCount;
  Run({[&](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, (uint32_t)IDD_SWITCH_LIST);
    title = DialogSeamTitle(dlg);
    plainCount = DialogSeamText(dlg, 210);
    for (int v : {0, 1, 2}) {
      DialogSeamPress(dlg, 400 + (uint32_t)v);
      for (int i = 0; i < DialogSeamListCount(dlg, 106); i++)
        views[v].push_back(DialogSeamListText(dlg, 106, i));
    }
    DialogSeamSetListSel(dlg, 106, 1);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  SwitchListView = 0;
  ShowSwitchList();
  EXPECT_EQ(title, std::u16string(GetLangText(LANG_ID(21160))) + u" 3)");
  EXPECT_EQ(plainCount, u"1");
  auto letter = [](int type) { return std::u16string(1, SwitchTypeLetter(type)); };
  ASSERT_EQ(views[0].size(), 3u);
  EXPECT_EQ(views[0][0].substr(0, 8), u"    2 " + letter(SWITCH_PLAIN) + u" ");
  EXPECT_EQ(views[0][2].substr(0, 6), u"    9 ");
  ASSERT_EQ(views[1].size(), 3u);  // plain, fixed, then random
  EXPECT_EQ(views[1][1].substr(0, 6), u"    9 ");
  EXPECT_EQ(views[1][2].substr(0, 6), u"    4 ");
  ASSERT_EQ(views[2].size(), 3u);  // two-exit cells first
  EXPECT_EQ(views[2][2].substr(0, 6), u"    4 ");
  EXPECT_EQ(SwitchListView, 2);     // remembered
  EXPECT_EQ(SwitchListChosen, 9u);  // view 2's second row
  // a list that takes only two entries
  DialogSeamSetListLimit(2);
  int count = -1;
  Run({[&](WrapWindow dlg, uint32_t) { count = DialogSeamListCount(dlg, 106); }});
  ShowSwitchList();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Message(0), 839);
  DialogSeamSetListLimit(0);
  // a letter past the end of the loaded text is a blank
  EXPECT_EQ(SwitchTypeLetter(200), u' ');
}

// Placing through the element family table: Cancel leaves the cell as it was, a type stores the
// symbol with its record; Enter on the cell opens the same dialog.
TEST_F(SwitchDialogs, PlacingAndEnterGoThroughTheFamilyRow) {
  SetCell(5, 5, 0, 2);
  Run({Press(DLGID_CANCEL)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kTwoExits, 0), PLACE_DECLINED);
  EXPECT_EQ(GetCell(5, 5, 0), 2u);
  EXPECT_EQ(FindSwitchRecord(5, 5, 0, -1), nullptr);
  Run({Press(121)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kTwoExits, 0), PLACE_DONE);
  EXPECT_EQ(GetCell(5, 5, 0), kTwoExits);
  EXPECT_EQ(Take(5, 0).type, SWITCH_FIXED1);
  // a four-entry symbol: the exits dialog
  Run({Press(DLGID_OK)});
  EXPECT_EQ(PlaceSymbolAt(7, 5, 0, kFourEntries, 0), PLACE_DONE);
  EXPECT_EQ(GetCell(7, 5, 0), kFourEntries);
  EXPECT_EQ(SwitchStore.count, 5);
  EXPECT_EQ(Opened, std::vector<uint32_t>{(uint32_t)IDD_SWITCH_EXITS});
}

// ---- route lists --------------------------------------------------------------------------------
namespace {

using Fields = std::vector<std::pair<uint32_t, std::u16string>>;

// Lines A, B, C and the depot slots Nord:1, Nord:2, Sued:1 for the lists.
struct RouteListDialog : SwitchDialogs {
  void SetUp() override {
    SwitchDialogs::SetUp();
    ASSERT_EQ(InitLineTable(), 1);
    ClearLineTable();
    for (const char16_t* name : {u"A", u"B", u"C"}) ASSERT_EQ(CreateLine(name, 0, 0), 0);
    InitDepots();
    const struct {
      int y;
      const char16_t* name;
      int slot;
    } slots[] = {{20, u"Nord", 1}, {22, u"Nord", 2}, {24, u"Sued", 1}};
    for (const auto& d : slots) {
      SetCell(30, d.y, 0, 137);
      ASSERT_GE(CreateDepotSlotAt(30, d.y, 0, d.name, d.slot), 0);
    }
  }
  void TearDown() override {
    SwitchDialogs::TearDown();
    FreeDepots();
    ClearLineTable();
  }
  // A route-list switch at x with the lists typed into the dialog.
  void MakeRouteSwitch(int x, uint32_t code, Fields fields, uint32_t defaultRadio = 400) {
    Run({Press(124), [=](WrapWindow dlg, uint32_t) {
           DialogSeamClick(dlg, defaultRadio);
           for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
           DialogSeamPress(dlg, DLGID_OK);
         }});
    ASSERT_EQ(EditSwitchAt(x, 5, 0, code, CELL_EMPTY, 0), 2);
    ASSERT_EQ(MsgSeamCallCount(), 0);
  }
};

std::vector<uint32_t> LineList(const char16_t* text) {
  std::vector<uint32_t> w(COND_MAX_WORDS);
  std::u16string t = text;
  int n = ParseConditionText(t.data(), w.data(), COND_KIND_TIMES, w.data(), 0, 1);
  w.resize(n > 0 ? (size_t)n : 0);
  return w;
}

// The six lists of a route-list record (empty when there is none).
struct RouteSnapshot {
  int type = 0;
  uint32_t display = 0;
  std::vector<uint32_t> lists[6];
  bool operator==(const RouteSnapshot& o) const {
    return type == o.type && display == o.display && std::equal(lists, lists + 6, o.lists);
  }
};
RouteSnapshot TakeRoutes(int x) {
  RouteSnapshot s;
  SwitchControl* r = FindSwitchRecord(x, 5, 0, 0);
  if (!r) return s;
  s.type = r->type, s.display = r->displayState;
  for (int i = 0; i < 6; i++) {
    const uint32_t* v = nullptr;
    int n = GetRouteSwitchList(x, 5, 0, 0, i + 1, &v);
    if (n > 0 && v) s.lists[i].assign(v, v + n);
  }
  return s;
}

}  // namespace

// A new three-exit switch with route lists: each exit's lists and the default exit are stored;
// opened again, the dialog shows them and OK without a change keeps the record. With two exits the
// third lists and exit 3 are not offered.
TEST_F(RouteListDialog, ListsDefaultExitAndStateAreStoredAndShownAgain) {
  int enabled[2][3] = {};
  Run({Press(124), [&](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_SWITCH_ROUTES);
         EXPECT_EQ(std::u16string(DialogSeamTitle(dlg)), GetLangText(LANG_ID(21360)));
         enabled[0][0] = DialogSeamEnabled(dlg, 142);
         enabled[0][1] = DialogSeamEnabled(dlg, 145);
         enabled[0][2] = DialogSeamEnabled(dlg, 402);
         EXPECT_EQ(DialogSeamChecked(dlg, 400), 1);  // a new switch: exit 1
         DialogSeamType(dlg, 140, u"A");
         DialogSeamType(dlg, 142, u"B, C");
         DialogSeamType(dlg, 143, u"Nord:1");
         DialogSeamType(dlg, 145, u"Nord:2, Sued");
         DialogSeamClick(dlg, 402);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, CELL_EMPTY, 0), 2);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(enabled[0][0], 1);
  EXPECT_EQ(enabled[0][1], 1);
  EXPECT_EQ(enabled[0][2], 1);
  RouteSnapshot s = TakeRoutes(5);
  EXPECT_EQ(s.type, SWITCH_ROUTE3);
  EXPECT_EQ(s.lists[0], LineList(u"A"));
  EXPECT_TRUE(s.lists[1].empty());
  EXPECT_EQ(s.lists[2], LineList(u"B, C"));
  uint32_t nord = (uint32_t)FindDepotByName(u"Nord", 0),
           sued = (uint32_t)FindDepotByName(u"Sued", 0);
  EXPECT_EQ(s.lists[3], (std::vector<uint32_t>{nord, 1}));
  EXPECT_TRUE(s.lists[4].empty());
  EXPECT_EQ(s.lists[5], (std::vector<uint32_t>{nord, 2, sued, 0}));
  std::u16string shown[6];
  uint32_t def = 0;
  Run({[&](WrapWindow dlg, uint32_t) {
         def = DialogSeamDefault(dlg);
         DialogSeamPress(dlg, 124);
       },
       [&](WrapWindow dlg, uint32_t) {
         for (int i = 0; i < 6; i++) shown[i] = DialogSeamText(dlg, 140 + (uint32_t)i);
         EXPECT_EQ(DialogSeamChecked(dlg, 402), 1);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, kThreeExits, 0), 2);
  EXPECT_EQ(def, 124u);
  EXPECT_EQ(shown[0], u"A");
  EXPECT_EQ(shown[1], u"");
  EXPECT_EQ(shown[3], u"Nord:1");
  EXPECT_TRUE(TakeRoutes(5) == s);
  // two exits: the lists of exit 3 and exit 3 itself are greyed; the display state is stored and
  // remembered for new switches
  Run({Press(124), [&](WrapWindow dlg, uint32_t) {
         enabled[1][0] = DialogSeamEnabled(dlg, 142);
         enabled[1][1] = DialogSeamEnabled(dlg, 145);
         enabled[1][2] = DialogSeamEnabled(dlg, 402);
         DialogSeamType(dlg, 141, u"C");
         DialogSeamClick(dlg, 401);
         DialogSeamSend(dlg, DLGMSG_VSCROLL, SB_CODE_LINEUP,
                        (intptr_t)DialogSeamControlWindow(dlg, ELEMDLG_STATE_STEP));
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(7, 5, 0, kTwoExits, CELL_EMPTY, 0), 2);
  EXPECT_EQ(enabled[1][0], 0);
  EXPECT_EQ(enabled[1][1], 0);
  EXPECT_EQ(enabled[1][2], 0);
  RouteSnapshot two = TakeRoutes(7);
  EXPECT_EQ(two.type, SWITCH_ROUTE2);
  EXPECT_EQ(two.lists[1], LineList(u"C"));
  EXPECT_NE(two.display, 0u);
  EXPECT_EQ((uint32_t)GetSwitchSymbolForm(), two.display);
}

// Each list that does not parse reopens the dialog on its field with the typed text kept: the line
// lists on 140..142, the destination lists on 143..145 (a depot slot in two lists too); the stored
// record stays as it was.
TEST_F(RouteListDialog, ABadListReopensOnItsField) {
  MakeRouteSwitch(5, kThreeExits, {{140, u"A"}, {143, u"Nord:1"}});
  RouteSnapshot before = TakeRoutes(5);
  const struct {
    uint32_t field;
    const char16_t* text;
    int message;  // 0: the parser's own message or the depot offer
  } cases[] = {{140, u"A(Z=", 0},     {141, u"Nowhere", 0},
               {142, u"B(", 0},       {143, u"Nord:1,Nord:1", 832},
               {144, u"Nord:1", 773}, {145, u"Nowhere:3", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    uint32_t focus = 0;
    std::u16string kept;
    std::vector<UserFn> users = {Press(124), TypeAndOk({{c.field, c.text}})};
    if (c.field == 145) users.push_back(Press(DLGID_CANCEL));  // the offered depot list
    users.push_back(NoteFocusAndCancel(&focus, &kept, c.field));
    Run(users);
    EXPECT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, kThreeExits, 0), 1);
    if (c.message) {
      EXPECT_EQ(Message(0), c.message);
    }
    EXPECT_EQ(focus, c.field);
    EXPECT_EQ(kept, c.text);
    EXPECT_TRUE(TakeRoutes(5) == before);
  }
}

// Cancel, a record that cannot be placed (822) and lists that cannot be stored (823, reopened on
// field 140) leave the cell's records as they were: the old route lists, or no record at all.
TEST_F(RouteListDialog, CancelAndRefusedStoresKeepTheCell) {
  MakeRouteSwitch(5, kThreeExits, {{140, u"A"}, {141, u"B"}, {145, u"Sued"}}, 401);
  RouteSnapshot before = TakeRoutes(5);
  uint32_t id = Take(5, 0).id;
  auto edit = [](std::vector<UserFn> then) {
    std::vector<UserFn> users = {Press(124)};
    users.insert(users.end(), then.begin(), then.end());
    return users;
  };
  UserFn typeAndFail = [](WrapWindow dlg, uint32_t) {
    DialogSeamType(dlg, 140, u"C");
    DialogSeamClick(dlg, 400);
    DialogSeamPress(dlg, DLGID_OK);
  };
  struct Case {
    int fault;  // the allocation that fails (1 the record, 2 its lists), 0 none
    int message;
    uint32_t reopenedOn;
  } cases[] = {{0, 0, 0}, {1, 822, 0}, {2, 823, 140}};
  for (const Case& c : cases) {
    for (int x : {5, 9}) {  // an existing route-list switch, a new one
      SCOPED_TRACE(c.fault * 100 + x);
      uint32_t focus = 0;
      std::vector<UserFn> then;
      if (!c.fault) {
        then.push_back([](WrapWindow dlg, uint32_t) {
          DialogSeamType(dlg, 140, u"C");
          DialogSeamPress(dlg, DLGID_CANCEL);
        });
      } else {
        int fault = c.fault;
        then.push_back([=](WrapWindow dlg, uint32_t t) {
          SetGlobalAllocFault(fault);
          typeAndFail(dlg, t);
        });
        if (c.reopenedOn)
          then.push_back([&](WrapWindow dlg, uint32_t) {
            SetGlobalAllocFault(0);
            focus = DialogSeamFocus(dlg);
            DialogSeamPress(dlg, DLGID_CANCEL);
          });
      }
      Run(edit(then));
      EXPECT_EQ(EditSwitchAt(x, 5, 0, kThreeExits, x == 5 ? kThreeExits : CELL_EMPTY, 0), 1);
      SetGlobalAllocFault(0);
      EXPECT_EQ(Message(0), c.message);
      EXPECT_EQ(focus, c.reopenedOn);
      EXPECT_EQ(Opened.size(), 2u + (c.reopenedOn ? 1u : 0u));
      if (x == 5) {
        EXPECT_TRUE(TakeRoutes(5) == before);
        EXPECT_EQ(Take(5, 0).id, id);
      } else {
        EXPECT_EQ(FindSwitchRecord(9, 5, 0, -1), nullptr);
      }
      EXPECT_EQ(SwitchStore.count, 1);
    }
  }
}

// Copy and paste: the six lists and the default exit go to another switch; a switch with two exits
// takes only the first two of each kind and not exit 3; a damaged type line leaves the choice.
TEST_F(RouteListDialog, ClipboardRoundTrip) {
  MakeRouteSwitch(
      5, kThreeExits,
      {{140, u"A"}, {141, u"B"}, {142, u"C"}, {143, u"Nord:1"}, {144, u"Nord:2"}, {145, u"Sued"}},
      402);
  RouteSnapshot a = TakeRoutes(5);
  Run({Press(124), Press(ELEMDLG_COPY_BUTTON), Press(DLGID_CANCEL)});
  EXPECT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, kThreeExits, 0), 1);
  Run({Press(124), Press(ELEMDLG_PASTE_BUTTON), Press(DLGID_OK)});
  ASSERT_EQ(EditSwitchAt(7, 5, 0, kThreeExits, CELL_EMPTY, 0), 2);
  EXPECT_TRUE(TakeRoutes(7) == a);
  int exit3 = -1;
  Run({Press(124), Press(ELEMDLG_PASTE_BUTTON), [&](WrapWindow dlg, uint32_t) {
         exit3 = DialogSeamChecked(dlg, 402);
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, 142)), u"");
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(9, 5, 0, kTwoExits, CELL_EMPTY, 0), 2);
  EXPECT_EQ(exit3, 0);
  RouteSnapshot two = TakeRoutes(9);
  EXPECT_EQ(two.type, SWITCH_ROUTE1);
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(two.lists[i], a.lists[i]) << i;
  EXPECT_TRUE(two.lists[2].empty() && two.lists[5].empty());
  // pasted lines: a type that does not read leaves the choice as it was
  ClearClipboard();
  const char16_t* lines[] = {u"B", u"", u"", u"Sued", u"", u"", u"x22"};
  for (const char16_t* l : lines) ASSERT_EQ(AppendClipboardLine(l), 0);
  Run({Press(124), Press(ELEMDLG_PASTE_BUTTON), [&](WrapWindow dlg, uint32_t) {
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"B");
         EXPECT_EQ(DialogSeamChecked(dlg, 401), 0);
         EXPECT_EQ(DialogSeamChecked(dlg, 400), 1);
         DialogSeamPress(dlg, DLGID_CANCEL);
       }});
  EXPECT_EQ(EditSwitchAt(11, 5, 0, kThreeExits, CELL_EMPTY, 0), 1);
}

// A list longer than its field is shown cut with a word of it (867) and, left alone, kept whole.
TEST_F(RouteListDialog, AListLongerThanItsFieldIsKeptWhenLeftAlone) {
  ASSERT_EQ(CreateLine(u"LONGNAME", 0, 0), 0);
  std::vector<uint32_t> one = LineList(u"LONGNAME"), words;
  ASSERT_FALSE(one.empty());
  while (words.size() + one.size() <= SWITCH_ROUTE_LIST_MAX && words.size() < 300 * one.size())
    words.insert(words.end(), one.begin(), one.end());  // "LONGNAME,LONGNAME,..." past 2001
  MakeRouteSwitch(5, kThreeExits, {{141, u"A"}});
  uint32_t lengths[6] = {(uint32_t)words.size(), 0, 0, 0, 0, 0};
  ASSERT_EQ(SetRouteSwitchLists(5, 5, 0, 0, lengths, words.data()), 0);
  RouteSnapshot before = TakeRoutes(5);
  std::u16string shown;
  Run({Press(124), [&](WrapWindow dlg, uint32_t) {
         shown = DialogSeamText(dlg, 140);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  ASSERT_EQ(EditSwitchAt(5, 5, 0, kThreeExits, kThreeExits, 0), 2);
  EXPECT_EQ(Message(0), 867);
  EXPECT_LE(shown.size(), (size_t)ELEMENT_LIST_CHARS - 1);
  EXPECT_EQ(shown.substr(0, 9), u"LONGNAME,");
  EXPECT_TRUE(TakeRoutes(5) == before);
}
