// The signal element dialogs through the native dialog seam: each kind's template, the nine
// checks in order with their messages and focus, the flags from the boxes and fields, a new
// element made and named, the form remembered, values left alone kept exactly, and a store that
// fails taking the element it made away again.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/msgbox_seam.h"
#include "core/platform_native.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "resources/signal_dialogs.h"
#include "signalling/signal_dialogs.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"

namespace {

using UserFn = std::function<void(WrapWindow, uint32_t)>;
std::vector<UserFn> Users;
size_t UserAt = 0;
std::vector<uint32_t> Opened;

void User(WrapWindow dlg, uint32_t templateId, void*) {
  Opened.push_back(templateId);
  if (UserAt < Users.size()) Users[UserAt++](dlg, templateId);
}
UserFn Press(uint32_t id) {
  return [id](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, id); };
}
UserFn TypeAndOk(std::vector<std::pair<uint32_t, std::u16string>> fields,
                 std::vector<uint32_t> clicks = {}) {
  return [fields, clicks](WrapWindow dlg, uint32_t) {
    for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
    for (uint32_t c : clicks) DialogSeamClick(dlg, c);
    DialogSeamPress(dlg, DLGID_OK);
  };
}
UserFn NoteAndCancel(uint32_t* focus, std::u16string* text, uint32_t id) {
  return [=](WrapWindow dlg, uint32_t) {
    *focus = DialogSeamFocus(dlg);
    const char16_t* t = DialogSeamText(dlg, id);
    *text = t ? t : u"";
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}
int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

constexpr uint32_t kContact = 392, kCombined = 400, kDistant = 424, kMain = 440, kCrossing = 456;

struct SignalDialogs : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ClearSignals();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    EditViews.active = -1;
    StoreSigASwitch = 0;
    LastSignalElementFlags = 0;
    for (auto set : {SetSignalSymbolFormHSig, SetSignalSymbolFormVSig, SetSignalSymbolFormKSig,
                     SetSignalSymbolFormBUESig, SetSignalSymbolFormSK})
      set(0);
    ASSERT_EQ(CreateSignalSystem(1), 1u);
    ASSERT_EQ(SetSignalSystem(1, u"S1", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
  }
  void TearDown() override {
    SetGlobalAllocFault(0);
    DialogSeamReset();
    MsgSeamReset();
    ClearSignals();
  }
  void Run(std::vector<UserFn> users) {
    Users = std::move(users);
    UserAt = 0;
    Opened.clear();
    MsgSeamReset();
  }
  // A stored element made through the dialog.
  SignalElement* Make(int x, uint32_t code, std::vector<std::pair<uint32_t, std::u16string>> f) {
    Run({TypeAndOk(f)});
    EXPECT_EQ(EditSignalElementAt(x, 5, 0, code), 0);
    return FindSignalElementAt(x, 5, 0);
  }
};

TEST(SignalForms, OrderAndNotesPerKind) {
  uint32_t forms[60];
  ASSERT_EQ(SignalFormOrder(SIGKIND_MAIN, 0, 59, forms), 60);
  EXPECT_EQ(forms[24], 30u);  // the ninth group starts at 30
  EXPECT_EQ(forms[36], 54u);  // the thirteenth at 54
  EXPECT_EQ(forms[59], 53u);
  ASSERT_EQ(SignalFormOrder(SIGKIND_COMBINED, 0, 47, forms), 48);
  EXPECT_EQ(forms[36], 42u);
  EXPECT_EQ(forms[47], 41u);
  ASSERT_EQ(SignalFormOrder(SIGKIND_CONTACT, 0, 11, forms), 12);
  EXPECT_EQ(forms[11], 11u);
  ASSERT_EQ(SignalFormOrder(SIGKIND_MAIN, 0, 23, forms), 24);  // not the full set: ascending
  EXPECT_EQ(forms[23], 23u);
  struct Case {
    int kind;
    uint32_t code, form, note;
  } cases[] = {
      {SIGKIND_CONTACT, kContact, 3, 0},        {SIGKIND_MAIN, 7168 | 440, 30, 22050},
      {SIGKIND_CROSSING, kCrossing, 5, 22052},  {SIGKIND_CROSSING, kCrossing, 9, 22051},
      {SIGKIND_MAIN, kMain, 11, 22053},         {SIGKIND_MAIN, kMain, 20, 22054},
      {SIGKIND_DISTANT, kDistant, 22, 22056},   {SIGKIND_MAIN, kMain, 45, 22057},
      {SIGKIND_DISTANT, kDistant, 50, 22058},   {SIGKIND_MAIN, kMain, 55, 22053},
      {SIGKIND_COMBINED, kCombined, 45, 22053},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(SignalFormNote(c.kind, c.code, c.form), c.note);
  }
}

TEST_F(SignalDialogs, EachKindOpensItsTemplate) {
  Run({Press(DLGID_CANCEL), Press(DLGID_CANCEL), Press(DLGID_CANCEL), Press(DLGID_CANCEL),
       Press(DLGID_CANCEL)});
  int x = 1;
  for (uint32_t code : {kContact, kMain, kCrossing, kDistant, kCombined})
    EXPECT_EQ(EditSignalElementAt(x++, 5, 0, code), 1);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_CONTACT, IDD_SIGNAL_MAIN, IDD_SIGNAL_CROSSING,
                                           IDD_SIGNAL_DISTANT, IDD_SIGNAL_COMBINED}));
  EXPECT_EQ(Signals.elementCount, 0);              // Cancel makes nothing
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, 48), 1);  // no signal code
}

// F7 in an element dialog opens the cell's info text and returns to the dialog.
TEST_F(SignalDialogs, F7OpensTheInfoTextOfTheCell) {
  Run({[](WrapWindow dlg, uint32_t) { DialogSeamSend(dlg, DLGMSG_KEY, 0x76, 0); },
       Press(DLGID_CANCEL), Press(DLGID_CANCEL)});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kMain), 1);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_MAIN, 44, IDD_SIGNAL_MAIN}));
}

TEST_F(SignalDialogs, ChecksRunInOrderWithTheirFocus) {
  ASSERT_NE(Make(20, kDistant, {{140, u"V1"}}), nullptr);
  ASSERT_NE(Make(21, kMain, {{140, u"H1"}}), nullptr);
  struct Case {
    std::vector<std::pair<uint32_t, std::u16string>> fields;
    int message;  // 0: the parser's own message
    uint32_t focus;
  } cases[] = {
      {{{140, u"a b"}}, 975, 140},  // more than one name
      {{{140, u"\"unclosed"}}, 975, 140},
      {{{141, u"S1 &"}}, 0, 141},
      {{{142, u"Nobody"}}, 978, 142},
      {{{142, u"V1"}}, 979, 142},  // a distant signal cannot be linked
      {{{144, u"601"}}, 949, 144},
      {{{145, u"S1+ S1"}}, 951, 145},  // occupies and releases
      {{{140, u"S1"}}, 976, 140},      // a system's name
      {{{140, u"H1"}}, 977, 140},      // another element's name
      {{{148, u"(("}}, 0, 148},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    uint32_t focus = 0;
    std::u16string text;
    Run({TypeAndOk(c.fields), NoteAndCancel(&focus, &text, c.fields[0].first)});
    EXPECT_EQ(EditSignalElementAt(1, 5, 0, kCombined), 1);
    if (c.message) EXPECT_EQ(Message(0), c.message);
    EXPECT_GE(MsgSeamCallCount(), 1);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(text, c.fields[0].second);  // the typed text stays
    EXPECT_EQ(FindSignalElementAt(1, 5, 0), nullptr);
  }
}

TEST_F(SignalDialogs, OkStoresFieldsAndFlags) {
  SignalElement* h = Make(21, kMain, {{140, u"H1"}});
  ASSERT_NE(h, nullptr);
  Run({TypeAndOk({{140, u"K1"},
                  {141, u"S1"},
                  {142, u"H1"},
                  {143, u"40"},
                  {144, u"60"},
                  {145, u"S1+"},
                  {147, u"30"}},
                 {482, 481, 483})});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kCombined), 0);
  SignalElement* e = FindSignalElementAt(1, 5, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::u16string(e->name), u"K1");
  EXPECT_EQ(e->kind, (uint32_t)SIGKIND_COMBINED);
  EXPECT_EQ(e->tokenCount, 1);
  EXPECT_EQ(e->linkedId, h->id);
  EXPECT_EQ(e->storedValue, 40000u);
  EXPECT_EQ(e->trainValue, 60000);
  EXPECT_EQ(e->entryCount, 1);
  EXPECT_EQ(e->entryDelay, 30);
  EXPECT_EQ(e->flags, SIGEL_STORED_VALUE | SIGEL_DELAYED | SIGEL_BY_COUNT | SIGEL_SLOTS_NEG |
                          SIGEL_LAMP_MARK);
  // a delay without actions becomes 0 with information 974; out of range 973
  Run({TypeAndOk({{140, u"C2"}, {147, u"30"}})});
  EXPECT_EQ(EditSignalElementAt(2, 5, 0, kContact), 0);
  EXPECT_EQ(Message(0), 974);
  EXPECT_EQ(FindSignalElementAt(2, 5, 0)->entryDelay, 0);
  EXPECT_EQ(FindSignalElementAt(2, 5, 0)->flags & SIGEL_DELAYED, 0u);
  // a level-crossing signal's blink box
  Run({TypeAndOk({{140, u"B1"}}, {484})});
  EXPECT_EQ(EditSignalElementAt(3, 5, 0, kCrossing), 0);
  EXPECT_EQ(FindSignalElementAt(3, 5, 0)->flags, SIGEL_BLINK_INVERT);
}

TEST_F(SignalDialogs, FieldsLeftAloneKeepTheirValues) {
  SignalElement* e = Make(1, kCombined, {{140, u"K1"}, {143, u"2"}, {144, u"3"}});
  ASSERT_NE(e, nullptr);
  e->storedValue = 2500;  // as a file may hold it: shown as 2
  e->trainValue = 3700;
  Run({Press(DLGID_OK)});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kCombined), 0);
  e = FindSignalElementAt(1, 5, 0);
  EXPECT_EQ(e->storedValue, 2500u);
  EXPECT_EQ(e->trainValue, 3700);
}

TEST_F(SignalDialogs, TheFormIsRememberedPerKind) {
  Run({[](WrapWindow dlg, uint32_t) {
    WrapWindow bar = DialogSeamControlWindow(dlg, 340);
    DialogSeamSend(dlg, 0x0115, 1, (intptr_t)bar);
    DialogSeamSend(dlg, 0x0115, 1, (intptr_t)bar);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kContact), 0);
  SignalElement* e = FindSignalElementAt(1, 5, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->form, 2u);
  EXPECT_EQ(GetSignalSymbolFormSK(), 2);
  EXPECT_EQ(GetSignalSymbolFormHSig(), 0);
  // a new contact starts with it
  uint32_t focus = 0;
  std::u16string text;
  Run({Press(DLGID_OK)});
  EXPECT_EQ(EditSignalElementAt(2, 5, 0, kContact), 0);
  EXPECT_EQ(FindSignalElementAt(2, 5, 0)->form, 2u);
  (void)focus;
}

TEST_F(SignalDialogs, AFailedStoreTakesTheNewElementAwayAgain) {
  ASSERT_EQ(InitLineTable(), 1);
  ClearLineTable();
  ASSERT_EQ(CreateLine(u"Nord", 0, 0), 0);
  Run({[](WrapWindow dlg, uint32_t) {
    DialogSeamType(dlg, 140, u"H9");
    DialogSeamType(dlg, 148, u"Nord");
    SetGlobalAllocFault(2);  // the element is made, its store runs out of memory
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kMain), 1);
  SetGlobalAllocFault(0);
  EXPECT_EQ(Message(0), 941);
  EXPECT_EQ(FindSignalElementAt(1, 5, 0), nullptr);
  EXPECT_EQ(Signals.elementCount, 0);
  ClearLineTable();
}

}  // namespace
