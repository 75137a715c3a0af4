// Signal installations through the native dialog seam: a new installation from the list with its
// state following count and threshold, the installation dialog's checks with their focus, a time
// pattern kept when the installation is edited, F4 in the list, deleting with the refusal for a
// system in use, finding by name, the element list's rows and letters of short texts.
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
#include "elements/element_services.h"
#include "model/grid.h"
#include "resources/signal_dialogs.h"
#include "signalling/installation_dialogs.h"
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
UserFn Key(uint32_t vk) {
  return [vk](WrapWindow dlg, uint32_t) { DialogSeamSend(dlg, DLGMSG_KEY, vk, 0); };
}
UserFn TypeAndOk(std::vector<std::pair<uint32_t, std::u16string>> fields) {
  return [fields](WrapWindow dlg, uint32_t) {
    for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
    DialogSeamPress(dlg, DLGID_OK);
  };
}
UserFn NoteAndCancel(uint32_t* focus) {
  return [=](WrapWindow dlg, uint32_t) {
    *focus = DialogSeamFocus(dlg);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}
int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

struct Installations : ::testing::Test {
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
    CurrentSignalSystem = 0;
  }
  void TearDown() override {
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
  static uint32_t Make(const char16_t* name, int maximum, int count) {
    uint32_t id = CreateSignalSystem(0);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(SetSignalSystem(id, name, 0, nullptr, 0, nullptr, 0, 0, 0, maximum, 1, count), 0);
    return id;
  }
};

TEST_F(Installations, ANewInstallationFromTheListStartsOccupiedOrFree) {
  struct Case {
    std::u16string count;
    int state;
  } cases[] = {{u"2", 2}, {u"1", 3}};
  for (const Case& c : cases) {
    ClearSignals();
    Run({Press(122), TypeAndOk({{140, u"Block"}, {141, u"3"}, {142, u"2"}, {143, c.count}}),
         Press(DLGID_OK)});
    uint32_t current = SignalInstallationListCommand(0, nullptr, 0);
    EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_SYSTEM_LIST, IDD_SIGNAL_SYSTEM,
                                             IDD_SIGNAL_SYSTEM_LIST}));
    SignalSystem* s = FindSignalSystemByNameExact(u"Block");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(current, s->id);
    EXPECT_EQ(s->maximum, 3);
    EXPECT_EQ(s->threshold, 2);
    EXPECT_EQ((int)s->state, c.state);
  }
  // the maximum and threshold are remembered for the next new one with "Store_SigA"
  StoreSigASwitch = 1;
  std::u16string maximum;
  Run({[&](WrapWindow dlg, uint32_t) {
    maximum = DialogSeamText(dlg, 141);
    DialogSeamPress(dlg, DLGID_CANCEL);
  }});
  EXPECT_EQ(EditSignalInstallation(0), 0u);
  EXPECT_EQ(maximum, u"3");
}

TEST_F(Installations, TheInstallationDialogChecksItsFields) {
  Make(u"Other", 1, 0);
  struct Case {
    std::vector<std::pair<uint32_t, std::u16string>> fields;
    int message;
    uint32_t focus;
  } cases[] = {
      {{{140, u"Other"}}, 942, 140}, {{{140, u"a b"}}, 975, 140},
      {{{141, u"x"}}, 960, 141},     {{{142, u""}}, 961, 142},
      {{{143, u"-1"}}, 962, 143},    {{{141, u"0"}}, 963, 141},
      {{{141, u"501"}}, 963, 141},   {{{141, u"99999999999"}}, 963, 141},
      {{{142, u"501"}}, 964, 142},   {{{141, u"2"}, {142, u"3"}}, 965, 142},
      {{{143, u"2"}}, 966, 143},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    uint32_t focus = 0;
    Run({TypeAndOk(c.fields), NoteAndCancel(&focus)});
    EXPECT_EQ(EditSignalInstallation(0), 0u);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(Signals.systemCount, 1);  // nothing made
  }
}

TEST_F(Installations, EditingKeepsTheTimePatternAndText) {
  uint32_t id = CreateSignalSystem(0);
  const uint8_t week[] = {64, 23, 59, 0x80 | 59, 254, 255, 0};  // Sunday 23:59:59
  ASSERT_EQ(SetSignalSystem(id, u"Timed", 1, u"note", 5, week, 1, sizeof week, 300, 2, 1, 0), 0);
  Run({TypeAndOk({{140, u"Timed2"}})});
  EXPECT_EQ(EditSignalInstallation(id), id);
  SignalSystem* s = FindSignalSystem(id);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s->name), u"Timed2");
  ASSERT_NE(s->pattern, nullptr);
  EXPECT_EQ(s->pattern->duration, 300u);
  EXPECT_EQ(s->pattern->length, (uint32_t)sizeof week);
  ASSERT_NE(s->text, nullptr);
  EXPECT_EQ(std::u16string(s->text), u"note");
}

TEST_F(Installations, F4SwitchesAndDeleteKeepsSystemsInUse) {
  uint32_t a = Make(u"A", 4, 0);
  uint32_t b = Make(u"B", 2, 0);
  CurrentSignalSystem = b;
  Run({Key(0x73), Press(DLGID_OK)});  // F4 on B: its count to the maximum
  EXPECT_EQ(SignalInstallationListCommand(0, nullptr, 0), b);
  EXPECT_EQ(FindSignalSystem(b)->count, 2);
  EXPECT_EQ((int)FindSignalSystem(b)->state, 2);
  // B is named by a signal's condition: refused with 969
  ASSERT_EQ(CreateSignalElement(5, 5, 0, 0, 440, nullptr), 0);
  SignalElementFields f = {};
  f.name = u"H1";
  f.kind = 1;
  f.tokens = &b;
  f.tokenCount = 1;
  ASSERT_EQ(SetSignalElement(5, 5, 0, f), 0);
  Run({Press(123), Press(DLGID_OK)});
  SignalInstallationListCommand(0, nullptr, 0);
  EXPECT_EQ(Message(0), 969);
  EXPECT_NE(FindSignalSystem(b), nullptr);
  // the unused A goes
  CurrentSignalSystem = a;
  Run({Press(123), Press(DLGID_OK)});
  SignalInstallationListCommand(0, nullptr, 0);
  EXPECT_EQ(FindSignalSystem(a), nullptr);
  EXPECT_EQ(CurrentSignalSystem, b);
  // the element list names the element with its letters
  std::u16string row;
  Run({[&](WrapWindow dlg, uint32_t) {
    row = DialogSeamListText(dlg, 106, 0);
    DialogSeamPress(dlg, DLGID_CANCEL);
  }});
  ShowSystemElements(b);
  EXPECT_EQ(row.substr(0, 21), u"H1                   ");
  EXPECT_EQ(row.substr(21, 4), u"x---");
}

// F7 in the list edits the selected installation's text; its pattern and values stay.
TEST_F(Installations, F7EditsTheTextOfTheSelectedInstallation) {
  uint32_t id = Make(u"A", 4, 1);
  CurrentSignalSystem = id;
  Run({Key(0x76), TypeAndOk({{140, u"Platform 2"}}), Press(DLGID_OK)});
  SignalInstallationListCommand(0, nullptr, 0);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_SYSTEM_LIST, 44, IDD_SIGNAL_SYSTEM_LIST}));
  SignalSystem* s = FindSignalSystem(id);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->text, nullptr);
  EXPECT_EQ(std::u16string(s->text), u"Platform 2");
  EXPECT_EQ(s->count, 1);
  EXPECT_EQ(s->maximum, 4);
}

TEST_F(Installations, FindByNameAsksAgainForAnUnknownName) {
  uint32_t id = Make(u"Yard", 1, 0);
  uint32_t focus = 0;
  Run({TypeAndOk({{140, u"Nope"}}), NoteAndCancel(&focus)});
  FindSignalSystemCommand();
  EXPECT_EQ(Message(0), 943);
  EXPECT_EQ(focus, 140u);
  Run({TypeAndOk({{140, u"Yard"}}), Press(DLGID_CANCEL)});
  FindSignalSystemCommand();
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_FIND, IDD_SIGNAL_SYSTEM}));
  EXPECT_EQ(CurrentSignalSystem, id);
}

TEST_F(Installations, LettersPastTheEndOfAShortTextAreBlanks) {
  EXPECT_EQ(LetterOfText(22165, 0), u'T');
  EXPECT_EQ(LetterOfText(22165, 5), u' ');
  EXPECT_EQ(LetterOfText(22103, 40), u' ');
  EXPECT_EQ(HasSignalSystems(), 0);
  Make(u"X", 1, 0);
  EXPECT_EQ(HasSignalSystems(), 1);
  EXPECT_EQ(HasSignalElements(), 0);
}

}  // namespace
