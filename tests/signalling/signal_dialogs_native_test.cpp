// The signal element dialogs through the native dialog seam: each kind's template, the nine
// checks in order with their messages and focus, the flags from the boxes and fields, a new
// element made and named, the form remembered, values left alone kept exactly, and a store that
// fails taking the element it made away again.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "../elements/long_lists.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/msgbox_seam.h"
#include "core/platform_native.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "resources/signal_dialogs.h"
#include "signalling/installation_dialogs.h"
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
    FreeDepots();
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
      {{{144, u"4294967297"}}, 949, 144},  // too long for 32 bits: refused, never wrapped
      {{{144, u"-1"}}, 949, 144},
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

// A stored value that is no number, out of range or too long for 32 bits is information 939
// and 0 (never wrapped into range); the element is stored without flag bit 10.
TEST_F(SignalDialogs, AStoredValueOutOfRangeBecomesZero) {
  int x = 1;
  for (const char16_t* typed : {u"4294967297", u"601", u"x"}) {
    SCOPED_TRACE(x);
    Run({TypeAndOk({{140, u"H" + std::u16string(1, (char16_t)(u'0' + x))}, {143, typed}})});
    EXPECT_EQ(EditSignalElementAt(x, 5, 0, kMain), 0);
    EXPECT_EQ(Message(0), 939);
    SignalElement* e = FindSignalElementAt(x, 5, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->storedValue, 0u);
    EXPECT_EQ(e->flags & SIGEL_STORED_VALUE, 0u);
    x++;
  }
}

// With "Store_SigA" a new element starts with the count box as the element stored last had it;
// the delay and stored-value bits it carries follow their fields, which a new element has empty,
// and a kind without the box takes no count bit. Without the option nothing is carried, and an
// element that exists always shows its own flags.
TEST_F(SignalDialogs, StoreSigACarriesTheLastFlagsToNewElements) {
  struct Boxes {
    int count = -1, lamp = -1, linesNeg = -1, slotsNeg = -1;
  };
  auto noteBoxes = [](Boxes* b, std::vector<std::pair<uint32_t, std::u16string>> fields) {
    return [=](WrapWindow dlg, uint32_t) {
      b->count = DialogSeamChecked(dlg, 482);
      b->lamp = DialogSeamChecked(dlg, 483);
      b->linesNeg = DialogSeamChecked(dlg, 480);
      b->slotsNeg = DialogSeamChecked(dlg, 481);
      for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
      DialogSeamPress(dlg, DLGID_OK);
    };
  };
  StoreSigASwitch = 1;
  Run({TypeAndOk({{140, u"K1"}, {143, u"40"}, {145, u"S1+"}, {147, u"30"}}, {482, 483, 481})});
  ASSERT_EQ(EditSignalElementAt(1, 5, 0, kCombined), 0);
  const uint32_t k1Flags =
      SIGEL_STORED_VALUE | SIGEL_DELAYED | SIGEL_BY_COUNT | SIGEL_LAMP_MARK | SIGEL_SLOTS_NEG;
  ASSERT_EQ(FindSignalElementAt(1, 5, 0)->flags, k1Flags);
  EXPECT_EQ(LastSignalElementFlags, k1Flags);
  // a new main signal: only the count box is ticked; stored with bit 8 alone
  Boxes main;
  Run({noteBoxes(&main, {{140, u"H1"}})});
  ASSERT_EQ(EditSignalElementAt(2, 5, 0, kMain), 0);
  EXPECT_EQ(main.count, 1);
  EXPECT_EQ(main.lamp + main.linesNeg + main.slotsNeg, 0);
  SignalElement* h = FindSignalElementAt(2, 5, 0);
  EXPECT_EQ(h->flags, SIGEL_BY_COUNT);
  EXPECT_EQ(h->storedValue, 0u);
  EXPECT_EQ(h->entryDelay, 0);
  // a new contact given a delay: bit 4 from its field, bit 8 carried from the main signal
  Boxes contact;
  Run({noteBoxes(&contact, {{140, u"C1"}, {145, u"S1"}, {147, u"20"}})});
  ASSERT_EQ(EditSignalElementAt(3, 5, 0, kContact), 0);
  EXPECT_EQ(contact.count, 1);
  EXPECT_EQ(FindSignalElementAt(3, 5, 0)->flags, SIGEL_DELAYED | SIGEL_BY_COUNT);
  // a distant signal has no count box: no bit 8
  Run({TypeAndOk({{140, u"V1"}})});
  ASSERT_EQ(EditSignalElementAt(4, 5, 0, kDistant), 0);
  EXPECT_EQ(FindSignalElementAt(4, 5, 0)->flags, 0u);
  EXPECT_EQ(LastSignalElementFlags, 0u);
  // an element that exists shows its own boxes whatever was stored last
  Boxes own;
  Run({noteBoxes(&own, {})});
  ASSERT_EQ(EditSignalElementAt(1, 5, 0, kCombined), 0);
  EXPECT_EQ(own.count, 1);
  EXPECT_EQ(own.lamp, 1);
  EXPECT_EQ(own.slotsNeg, 1);
  EXPECT_EQ(FindSignalElementAt(1, 5, 0)->flags, k1Flags);
  // without the option a new element starts with every box clear
  StoreSigASwitch = 0;
  Boxes plain;
  Run({noteBoxes(&plain, {{140, u"H2"}})});
  ASSERT_EQ(EditSignalElementAt(5, 5, 0, kMain), 0);
  EXPECT_EQ(plain.count + plain.lamp + plain.linesNeg + plain.slotsNeg, 0);
  EXPECT_EQ(FindSignalElementAt(5, 5, 0)->flags, 0u);
}

// Button 120 lists the installations the element names (greyed for a new element), 121 every
// installation; either returns to the element's dialog with what was typed, and nothing is
// stored by them.
TEST_F(SignalDialogs, TheInstallationButtonsListTheElementsOrEveryInstallation) {
  for (const char16_t* name : {u"S2", u"S3"}) {
    uint32_t id = CreateSignalSystem(0);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(SetSignalSystem(id, name, 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
  }
  ASSERT_NE(Make(1, kMain, {{140, u"H1"}, {141, u"S1"}, {145, u"S2+"}}), nullptr);
  struct Listed {
    std::u16string title;
    std::vector<std::u16string> names;
  };
  auto noteList = [](Listed* l) {
    return [=](WrapWindow dlg, uint32_t) {
      l->title = DialogSeamTitle(dlg);
      for (int i = 0; i < DialogSeamListCount(dlg, 106); i++) {
        std::u16string name = std::u16string(DialogSeamListText(dlg, 106, i)).substr(0, 20);
        l->names.push_back(name.erase(0, name.find_first_not_of(u' ')));
      }
      DialogSeamPress(dlg, DLGID_OK);
    };
  };
  Listed its, every;
  std::u16string typed;
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamType(dlg, 140, u"H7");
         DialogSeamPress(dlg, 120);
       },
       noteList(&its),
       [&](WrapWindow dlg, uint32_t) {
         typed = DialogSeamText(dlg, 140);
         DialogSeamPress(dlg, 121);
       },
       noteList(&every), Press(DLGID_CANCEL)});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kMain), 1);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_MAIN, IDD_SIGNAL_SYSTEM_LIST, IDD_SIGNAL_MAIN,
                                           IDD_SIGNAL_SYSTEM_LIST, IDD_SIGNAL_MAIN}));
  EXPECT_EQ(its.names, (std::vector<std::u16string>{u"S1", u"S2"}));
  EXPECT_NE(its.title.find(u" H1 ("), std::u16string::npos);
  EXPECT_EQ(every.names, (std::vector<std::u16string>{u"S1", u"S2", u"S3"}));
  EXPECT_EQ(typed, u"H7");
  EXPECT_EQ(std::u16string(FindSignalElementAt(1, 5, 0)->name), u"H1");
  // a new element names nothing yet: 120 is greyed, 121 is not
  int its120 = -1, every121 = -1;
  Run({[&](WrapWindow dlg, uint32_t) {
    its120 = DialogSeamEnabled(dlg, 120);
    every121 = DialogSeamEnabled(dlg, 121);
    DialogSeamPress(dlg, DLGID_CANCEL);
  }});
  EXPECT_EQ(EditSignalElementAt(2, 5, 0, kContact), 1);
  EXPECT_EQ(its120, 0);
  EXPECT_EQ(every121, 1);
}

// Line and depot-slot lists longer than their fields show cut (the line list telling so with
// information 867) and are stored whole when left alone, also when another field changes; a list
// typed anew replaces its stored one.
TEST_F(SignalDialogs, ListsLongerThanTheirFieldsAreKeptWhenLeftAlone) {
  std::vector<uint32_t> lines = MakeLongLineList();
  std::vector<uint32_t> slots = MakeLongSlotList();
  ASSERT_EQ(CreateSignalElement(1, 5, 0, 0, kMain, nullptr), 0);
  SignalElementFields f = {};
  f.name = u"H1";
  f.kind = SIGKIND_MAIN;
  f.flags = SIGEL_LINES | SIGEL_SLOTS;
  f.lines = lines.data();
  f.lineWords = (uint32_t)lines.size();
  f.slots = slots.data();
  f.slotWords = (uint32_t)slots.size();
  ASSERT_EQ(SetSignalElement(1, 5, 0, f), 0);
  auto listsOf = [](const SignalElement* e) {
    return std::make_pair(std::vector<uint32_t>(e->lines, e->lines + e->lineWords),
                          std::vector<uint32_t>(e->slots, e->slots + e->slotWords));
  };
  std::u16string shownLines, shownSlots;
  Run({[&](WrapWindow dlg, uint32_t) {
    shownLines = DialogSeamText(dlg, 148);
    shownSlots = DialogSeamText(dlg, 149);
    DialogSeamType(dlg, 140, u"H2");
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kMain), 0);
  EXPECT_EQ(Message(0), 867);
  EXPECT_GT(shownLines.size(), 1000u);
  EXPECT_GT(shownSlots.size(), 1000u);
  SignalElement* e = FindSignalElementAt(1, 5, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::u16string(e->name), u"H2");
  EXPECT_EQ(listsOf(e), std::make_pair(lines, slots));
  EXPECT_EQ(e->flags, SIGEL_LINES | SIGEL_SLOTS);
  // the slot list typed anew; the line list left alone stays whole
  Run({TypeAndOk({{149, u"Abcdefghijklmno1:5"}})});
  EXPECT_EQ(EditSignalElementAt(1, 5, 0, kMain), 0);
  e = FindSignalElementAt(1, 5, 0);
  EXPECT_EQ(listsOf(e), std::make_pair(lines, std::vector<uint32_t>{1, 5}));
  ClearLineTable();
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
