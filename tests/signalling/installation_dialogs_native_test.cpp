// Signal installations through the native dialog seam: a new installation from the list with its
// state following count and threshold, the installation dialog's checks with their focus, a time
// pattern kept when the installation is edited, F4 in the list, deleting with the refusal for a
// system in use, finding by name, the element list's rows and letters of short texts; the time
// windows (dialog 72): weekday pages, F2 .. F8, the offset, the clipboard and their checks.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform_native.h"
#include "elements/schedule_text.h"
#include "core/msgbox_seam.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "resources/route_dialogs.h"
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
UserFn TypeAndPress(std::vector<std::pair<uint32_t, std::u16string>> fields, uint32_t id) {
  return [fields, id](WrapWindow dlg, uint32_t) {
    for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
    DialogSeamPress(dlg, id);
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
    FreeDepots();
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
  // Signal H1 at (5, 5) whose condition names the installation *system.
  static void SignalNaming(uint32_t* system) {
    ASSERT_EQ(CreateSignalElement(5, 5, 0, 0, 440, nullptr), 0);
    SignalElementFields f = {};
    f.name = u"H1";
    f.kind = 1;
    f.tokens = system;
    f.tokenCount = 1;
    ASSERT_EQ(SetSignalElement(5, 5, 0, f), 0);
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
  SignalNaming(&b);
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

// What one run of the installation list showed: its title, the names of its rows, the caption of
// button 125 and whether 120, 121 and 123 (which need a system) are enabled.
struct ListSeen {
  std::u16string title, switchCaption;
  std::vector<std::u16string> names;
  int enabled[3] = {-1, -1, -1};
};
UserFn NoteList(ListSeen* seen, uint32_t press) {
  return [=](WrapWindow dlg, uint32_t) {
    seen->title = DialogSeamTitle(dlg);
    seen->switchCaption = DialogSeamText(dlg, 125);
    seen->names.clear();
    for (int i = 0; i < DialogSeamListCount(dlg, 106); i++) {
      std::u16string row = DialogSeamListText(dlg, 106, i);
      std::u16string name = row.substr(0, 20);  // right-aligned in 20 characters
      name.erase(0, name.find_first_not_of(u' '));
      seen->names.push_back(name.empty() ? row : name);
    }
    const uint32_t ids[] = {120, 121, 123};
    for (int i = 0; i < 3; i++) seen->enabled[i] = DialogSeamEnabled(dlg, ids[i]);
    DialogSeamPress(dlg, press);
  };
}
std::u16string Text(uint32_t id) { return GetLangText(id); }

// Mode 1 lists the installations an element names (its condition and its action lists), titled
// with the element's name; 125 switches to the unused ones (none named by an element, a depot
// slot or a switch control), titled 22188 with 125 offering every installation, and back to
// all. An empty list shows 22164 with the buttons that need an installation greyed.
TEST_F(Installations, TheListShowsAnElementsInstallationsOrTheUnusedOnes) {
  uint32_t a = Make(u"A", 1, 0), b = Make(u"B", 1, 0), c = Make(u"C", 1, 0);
  uint32_t e = Make(u"E", 1, 0);
  ASSERT_EQ(CreateSignalElement(5, 5, 0, 0, 440, nullptr), 0);
  SignalElementFields f = {};
  f.name = u"H1";
  f.kind = 1;
  f.tokens = &a;
  f.tokenCount = 1;
  const int32_t entry[] = {(int32_t)b};
  f.entry = entry;
  f.entryCount = 1;
  ASSERT_EQ(SetSignalElement(5, 5, 0, f), 0);
  ASSERT_EQ(CreateSignalElement(6, 5, 0, 0, 392, nullptr), 0);
  SignalElementFields g = {};
  g.name = u"C1";
  g.kind = 10;  // a contact
  const int32_t exit[] = {-(int32_t)c};
  g.exit = exit;
  g.exitCount = 1;
  ASSERT_EQ(SetSignalElement(6, 5, 0, g), 0);
  DepotRecord yard = {};
  yard.id = 1;
  CopyString(yard.name, u"Yard");
  DepotSlot slot = {7, 5, 0, 1, 0, 0, e, 0};  // E holds the slot
  ASSERT_EQ(AddDepotSlot(&yard, &slot), 0);
  // every installation is used: the unused list is empty
  ListSeen empty;
  Run({NoteList(&empty, DLGID_OK)});
  EXPECT_EQ(SignalInstallationListCommand(2, nullptr, 0), 0u);
  EXPECT_EQ(empty.title, Text(22188));
  EXPECT_EQ(empty.names, std::vector<std::u16string>{Text(22164)});
  EXPECT_EQ(empty.enabled[0] + empty.enabled[1] + empty.enabled[2], 0);

  uint32_t d = Make(u"D", 1, 0);
  uint32_t h1 = FindSignalElementAt(5, 5, 0)->id;
  ListSeen named, unused, all, again;
  Run({NoteList(&named, 125), NoteList(&unused, 125), NoteList(&all, 125),
       NoteList(&again, DLGID_OK)});
  EXPECT_EQ(SignalInstallationListCommand(1, &h1, 1), d);
  EXPECT_EQ(named.title, Text(22161) + u" H1 (" + Text(22162) + u"=2)");
  EXPECT_EQ(named.names, (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(named.switchCaption, Text(22170));
  EXPECT_EQ(named.enabled[0] + named.enabled[1] + named.enabled[2], 3);
  EXPECT_EQ(unused.title, Text(22188));
  EXPECT_EQ(unused.names, std::vector<std::u16string>{u"D"});
  EXPECT_EQ(unused.switchCaption, Text(22171));
  EXPECT_EQ(all.title, Text(22160) + u" (" + Text(22162) + u"=5)");
  EXPECT_EQ(all.names, (std::vector<std::u16string>{u"A", u"B", u"C", u"D", u"E"}));
  EXPECT_EQ(all.switchCaption, Text(22170));
  EXPECT_EQ(again.names, std::vector<std::u16string>{u"D"});  // the element's list is dropped
  EXPECT_EQ(CurrentSignalSystem, d);
  EXPECT_EQ(Opened, std::vector<uint32_t>(4, IDD_SIGNAL_SYSTEM_LIST));
}

// Each value of a list line stands under its heading: the text inside each heading's span of
// glyph cells is the value of that column (the depot list's way of placing headings), for an
// installation with every column filled but the switches' and for one with none.
TEST_F(Installations, EachValueOfTheListStandsUnderItsHeading) {
  uint32_t id = CreateSignalSystem(0);
  const uint8_t week[] = {64, 23, 59, 0x80 | 59, 254, 255, 0};
  ASSERT_EQ(SetSignalSystem(id, u"Gate", 1, u"note", 5, week, 1, sizeof week, 150, 12, 7, 10), 0);
  Make(u"Plain", 1, 0);
  SignalNaming(&id);
  for (int i = 0; i < 2; i++) {
    ASSERT_EQ(CreateSignalElement(6 + i, 5, 0, 0, 392, nullptr), 0);
    SignalElementFields g = {};
    g.name = i ? u"C2" : u"C1";
    g.kind = 10;  // a contact
    const int32_t exit[] = {-(int32_t)id};
    g.exit = exit;
    g.exitCount = 1;
    ASSERT_EQ(SetSignalElement(6 + i, 5, 0, g), 0);
  }
  DepotRecord yard = {};
  yard.id = 1;
  CopyString(yard.name, u"Yard");
  for (int32_t k = 1; k <= 3; k++) {
    DepotSlot slot = {7 + k, 5, 0, k, 0, 0, id, 0};
    ASSERT_EQ(AddDepotSlot(&yard, &slot), 0);
  }
  std::vector<std::u16string> rows;
  Run({[&](WrapWindow dlg, uint32_t) {
    for (int i = 0; i < DialogSeamListCount(dlg, 106); i++)
      rows.push_back(DialogSeamListText(dlg, 106, i));
    DialogSeamPress(dlg, DLGID_OK);
  }});
  SignalInstallationListCommand(0, nullptr, 0);
  ASSERT_EQ(rows.size(), 2u);
  int count = 0;
  const DlgListHeading* h = SignalSystemListHeadings(&count);
  ASSERT_EQ(count, 9);
  const struct {
    uint32_t text;
    const char16_t* gate;
    const char16_t* plain;
  } columns[] = {{22163, u"Gate", u"Plain"}, {22190, u"1", u"----"}, {22191, u"2", u"----"},
                 {22192, u"3", u""},         {22193, u"", u""},      {22194, u"10", u"0"},
                 {22195, u"12", u"1"},       {22196, u"7", u"1"},    {22197, u"150", u""}};
  auto trimmed = [](std::u16string t) {
    t.erase(0, t.find_first_not_of(u' '));
    t.erase(t.find_last_not_of(u' ') + 1);
    return t;
  };
  for (int i = 0; i < count; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h[i].textId, LANG_ID(columns[i].text));
    for (int r = 0; r < 2; r++) {
      const std::u16string& row = rows[(size_t)r];
      ASSERT_GE(row.size(), (size_t)h[i].end);
      // each column after the name begins with a blank, so that two never read as one number
      if (i > 0) EXPECT_EQ(row[(size_t)h[i].first], u' ');
      EXPECT_EQ(trimmed(row.substr((size_t)h[i].first, (size_t)(h[i].end - h[i].first))),
                r ? columns[i].plain : columns[i].gate)
          << std::string(row.begin(), row.end());
    }
  }
  FreeDepots();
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

// ---- the time windows (dialog 72) ----------------------------------------------------------------
constexpr uint32_t kRow = 145;  // field of hour 0

// Rows of every weekday of a system's pattern, "" for each empty row, joined by "|".
std::vector<std::u16string> WeekRows(const SignalSystem* s) {
  static ScheduleWeek week;
  static ScheduleRow rows[SCHED_ROWS];
  std::vector<std::u16string> days;
  if (!s->pattern || SplitTimePatternByDay(s->pattern->bytes, week) != 0) return days;
  for (int d = 1; d <= 7; d++) {
    FormatScheduleDay(&week, d, nullptr, rows);
    std::u16string all;
    for (int r = 0; r < SCHED_ROWS; r++) all += std::u16string(rows[r]) + u"|";
    days.push_back(all);
  }
  return days;
}
std::u16string Hour(const std::vector<std::u16string>& days, int day, int hour) {
  if (days.size() != 7) return u"?";
  const std::u16string& all = days[(size_t)day - 1];
  size_t at = 0;
  for (int r = 0; r < hour; r++) at = all.find(u'|', at) + 1;
  return all.substr(at, all.find(u'|', at) - at);
}

// A new installation gets windows on two pages. A new week's page stands for every day; Tuesday
// is unticked, reached with F3 and gets its own times; F4 and 131 do nothing while their day is
// ticked; 124 steps to the next day whose box is clear.
TEST_F(Installations, ANewInstallationGetsTimeWindowsOnTwoPages) {
  std::vector<uint32_t> shownDays;
  auto shown = [&](WrapWindow dlg) {
    for (uint32_t k = 0; k < 7; k++)
      if (!DialogSeamEnabled(dlg, 131 + k)) shownDays.push_back(k + 1);
  };
  int elementsEnabled = -1;
  Run({[&](WrapWindow dlg, uint32_t) {
         elementsEnabled = DialogSeamEnabled(dlg, 122);
         DialogSeamType(dlg, 140, u"Rush");
         DialogSeamPress(dlg, 123);
       },
       [&](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_SIGNAL_SYSTEM_TIMES);
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"Rush");
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, 144)), u"300");
         EXPECT_TRUE(DialogSeamChecked(dlg, 411));
         EXPECT_TRUE(DialogSeamChecked(dlg, 447));
         shown(dlg);
         DialogSeamType(dlg, kRow + 8, u"15,45");
         DialogSeamClick(dlg, 442);
         DialogSeamSend(dlg, DLGMSG_KEY, 0x73, 0);  // F4: Wednesday is ticked, nothing happens
       },
       [&](WrapWindow dlg, uint32_t) {
         shown(dlg);
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, kRow + 8)), u"15,45");
         EXPECT_FALSE(DialogSeamChecked(dlg, 442));
         DialogSeamSend(dlg, DLGMSG_KEY, 0x72, 0);  // F3: Tuesday
       },
       [&](WrapWindow dlg, uint32_t) {
         shown(dlg);
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, kRow + 8)), u"");
         EXPECT_FALSE(DialogSeamChecked(dlg, 441));
         EXPECT_FALSE(DialogSeamChecked(dlg, 444));
         DialogSeamType(dlg, kRow + 9, u"0:30");
         DialogSeamPress(dlg, 124);  // Wednesday
       },
       [&](WrapWindow dlg, uint32_t) {
         shown(dlg);
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, kRow + 8)), u"15,45");
         DialogSeamPress(dlg, 131);  // Monday shares Wednesday's page
       },
       [&](WrapWindow dlg, uint32_t) {
         shown(dlg);
         DialogSeamClick(dlg, 410);
         DialogSeamType(dlg, 144, u"120");
         DialogSeamPress(dlg, DLGID_OK);
       }});
  uint32_t id = EditSignalInstallation(0);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(elementsEnabled, 0);
  EXPECT_EQ(shownDays, (std::vector<uint32_t>{1, 1, 2, 3, 3}));
  EXPECT_EQ(MsgSeamCallCount(), 0);
  SignalSystem* s = FindSignalSystem(id);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->pattern, nullptr);
  EXPECT_EQ(s->flags & 1, 1);
  EXPECT_EQ(s->pattern->kind, 1);
  EXPECT_EQ(s->pattern->duration, 120u);
  auto days = WeekRows(s);
  EXPECT_EQ(Hour(days, 1, 8), u"15,45");
  EXPECT_EQ(Hour(days, 3, 8), u"15,45");
  EXPECT_EQ(Hour(days, 7, 8), u"15,45");
  EXPECT_EQ(Hour(days, 2, 8), u"");
  EXPECT_EQ(Hour(days, 2, 9), u"0:30");
  EXPECT_EQ(Hour(days, 4, 9), u"");
}

// Each refusal of the time view: message, focus and the typed text kept; nothing is stored.
TEST_F(Installations, TheTimeWindowsAreChecked) {
  uint32_t id = CreateSignalSystem(0);
  const uint8_t week[] = {1, 8, 15, 254, 255, 0};  // Monday 8:15
  ASSERT_EQ(SetSignalSystem(id, u"Timed", 1, nullptr, 0, week, 2, sizeof week, 300, 2, 1, 0), 0);
  const struct {
    uint32_t field;
    const char16_t* text;
    int message;
  } cases[] = {
      {144, u"x", 971},           {144, u"", 971},
      {144, u"-1", 972},          {144, u"36001", 972},
      {144, u"99999999999", 972}, {kRow + 3, u"61", 862},
      {kRow + 0, u"*", 861},      {kRow + 23, u"5,4", 863},
      {kRow + 10, u"1:x", 781},   {141, u"0", 963},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    uint32_t focus = 0;
    std::u16string kept;
    Run({TypeAndOk({{c.field, c.text}}), [&](WrapWindow dlg, uint32_t) {
           focus = DialogSeamFocus(dlg);
           kept = DialogSeamText(dlg, c.field);
           DialogSeamPress(dlg, DLGID_CANCEL);
         }});
    EXPECT_EQ(EditSignalInstallation(id), 0u);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.field);
    EXPECT_EQ(kept, c.text);
    SignalSystem* s = FindSignalSystem(id);
    ASSERT_NE(s->pattern, nullptr);
    EXPECT_EQ(s->pattern->duration, 300u);
    EXPECT_EQ(Hour(WeekRows(s), 1, 8), u"15");
  }
  // a day key whose page does not parse stays on the page with the focus on the bad row
  uint32_t focus = 0;
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamType(dlg, kRow + 5, u"70");
         DialogSeamSend(dlg, DLGMSG_KEY, 0x77, 0);  // F8: Sunday
       },
       NoteAndCancel(&focus)});
  EditSignalInstallation(id);
  EXPECT_EQ(Message(0), 862);
  EXPECT_EQ(focus, kRow + 5);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_SYSTEM_TIMES, IDD_SIGNAL_SYSTEM_TIMES}));
}

// Switching the windows off stores no pattern; an empty week is none either; on again, the page
// left is shown as it was.
TEST_F(Installations, WindowsSwitchedOffOrEmptyLeaveNoPattern) {
  uint32_t id = CreateSignalSystem(0);
  const uint8_t week[] = {1, 8, 15, 254, 255, 0};
  ASSERT_EQ(SetSignalSystem(id, u"Timed", 1, nullptr, 0, week, 1, sizeof week, 300, 2, 1, 0), 0);
  std::u16string back;
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamType(dlg, kRow + 9, u"5");
         DialogSeamPress(dlg, 123);
       },
       Press(123),
       [&](WrapWindow dlg, uint32_t) {
         back = DialogSeamText(dlg, kRow + 9);
         DialogSeamPress(dlg, 123);
       },
       Press(DLGID_OK)});
  EXPECT_EQ(EditSignalInstallation(id), id);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_SYSTEM_TIMES, IDD_SIGNAL_SYSTEM,
                                           IDD_SIGNAL_SYSTEM_TIMES, IDD_SIGNAL_SYSTEM}));
  EXPECT_EQ(back, u"5");
  SignalSystem* s = FindSignalSystem(id);
  EXPECT_EQ(s->pattern, nullptr);
  EXPECT_EQ(s->flags & 1, 0);
  ASSERT_EQ(SetSignalSystem(id, u"Timed", 1, nullptr, 0, week, 1, sizeof week, 300, 2, 1, 0), 0);
  Run({TypeAndOk({{kRow + 8, u""}})});
  EXPECT_EQ(EditSignalInstallation(id), id);
  EXPECT_EQ(FindSignalSystem(id)->pattern, nullptr);
}

// The offset shifts the shown page (over midnight); copy takes the page into the ticked days (all
// but Sunday, unticked) and carries the week and the duration to another installation.
TEST_F(Installations, WindowsAreShiftedCopiedAndPasted) {
  Run({Press(123), TypeAndPress({{kRow + 23, u"50"}, {kRow + 8, u"15"}, {144, u"90"}}, 120),
       TypeAndOk({{141, u"20"}}),
       [](WrapWindow dlg, uint32_t) {
         DialogSeamClick(dlg, 447);
         DialogSeamPress(dlg, 104);
       },
       TypeAndOk({{140, u"First"}})});
  uint32_t a = EditSignalInstallation(0);
  ASSERT_NE(a, 0u);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  auto days = WeekRows(FindSignalSystem(a));
  EXPECT_EQ(Hour(days, 1, 0), u"10");
  EXPECT_EQ(Hour(days, 1, 8), u"35");
  EXPECT_EQ(Hour(days, 6, 8), u"35");
  EXPECT_EQ(Hour(days, 7, 8), u"");
  Run({Press(123), Press(105), TypeAndOk({{140, u"Second"}})});
  uint32_t b = EditSignalInstallation(0);
  ASSERT_NE(b, 0u);
  EXPECT_EQ(FindSignalSystem(b)->pattern->duration, 90u);
  EXPECT_EQ(WeekRows(FindSignalSystem(b)), days);
}

// The text (103) is stored with the installation and dropped on Cancel; the elements (122) end
// the dialog; an installation with nothing to show still opens its element list.
TEST_F(Installations, TextAndElementsButtons) {
  uint32_t id = Make(u"Plain", 2, 0);
  Run({Press(103), TypeAndOk({{140, u"kept"}}), Press(DLGID_CANCEL)});
  EXPECT_EQ(EditSignalInstallation(id), 0u);
  EXPECT_EQ(FindSignalSystem(id)->text, nullptr);
  Run({Press(103), TypeAndOk({{140, u"kept"}}), Press(DLGID_OK)});
  EXPECT_EQ(EditSignalInstallation(id), id);
  ASSERT_NE(FindSignalSystem(id)->text, nullptr);
  EXPECT_EQ(std::u16string(FindSignalSystem(id)->text), u"kept");
  EXPECT_EQ(FindSignalSystem(id)->textLength, 5);
  Run({Press(103), TypeAndOk({{140, u"  "}}), Press(DLGID_OK)});
  EXPECT_EQ(EditSignalInstallation(id), id);
  EXPECT_EQ(FindSignalSystem(id)->text, nullptr);
  SignalNaming(&id);
  Run({Press(122), Press(DLGID_CANCEL)});
  EXPECT_EQ(EditSignalInstallation(id), 0u);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SIGNAL_SYSTEM, IDD_SIGNAL_ELEMENT_LIST}));
}

// No memory for the work area: 944; a store that runs out of memory: 952 and no system is left.
TEST_F(Installations, FailedAllocationsLeaveNothingBehind) {
  SetGlobalAllocFault(1);
  Run({});
  EXPECT_EQ(EditSignalInstallation(0), 0u);
  SetGlobalAllocFault(0);
  EXPECT_EQ(Message(0), 944);
  EXPECT_TRUE(Opened.empty());
  Run({Press(123), [](WrapWindow dlg, uint32_t) {
         DialogSeamType(dlg, kRow + 1, u"5");
         SetGlobalAllocFault(3);  // the page is read, the system made, its pattern not
         DialogSeamPress(dlg, DLGID_OK);
       }});
  EXPECT_EQ(EditSignalInstallation(0), 0u);
  SetGlobalAllocFault(0);
  EXPECT_EQ(Message(0), 952);
  EXPECT_EQ(Signals.systemCount, 0);
}

TEST(SignalSystemStore, RefusalsPutTheFocusOnTheirField) {
  const struct {
    int result;
    uint32_t focus;
  } cases[] = {{0, 0},  {1, 0},    {2, 140},  {3, 140},  {4, 140},  {5, 0},
               {10, 0}, {11, 141}, {12, 141}, {13, 141}, {14, 141}, {15, 0}};
  for (const auto& c : cases) EXPECT_EQ(SignalSystemStoreFocus(c.result), c.focus) << c.result;
}

}  // namespace
