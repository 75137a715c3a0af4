// The line list and its dialogs on the native build's windowless dialogs: the list lines, new,
// rename (a taken name refused), moving, deleting (a line a running train still has as its second
// line is refused and told, the list keeps its selection), the description through the info-text
// dialog, and the elements of every kind that refer to a line, in kind order, with the jump to one
// of them.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../views/edit_window_fixture.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/line_dialogs.h"
#include "app/position_dialogs.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/dwx.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_records.h"

namespace {

using UserFn = std::function<void(WrapWindow, uint32_t)>;
std::vector<UserFn> Users;  // one per opening, in order
size_t UserAt = 0;
std::vector<uint32_t> Templates;

void User(WrapWindow dlg, uint32_t templateId, void*) {
  Templates.push_back(templateId);
  if (UserAt < Users.size()) Users[UserAt++](dlg, templateId);
}

int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The visible characters of a list line (the keyed group's code and key, marks as '#').
std::string Visible(const char16_t* p) {
  std::string s;
  for (int i = 0; p && p[i]; i++) {
    if (p[i] == 2) {
      if (i == 0) i += 3;
      continue;
    }
    s += p[i] == 4 ? '#' : (char)p[i];
  }
  return s;
}

struct LineDialogs : ::testing::Test {
  EditViewSlot* s = nullptr;
  int A = 0, B = 0, C = 0;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_NE(s = StartEditWindowFixture(), nullptr);
    ResetDocumentState();
    ASSERT_EQ(InitLineTable(), 1);
    ClearLineTable();
    for (const char16_t* n : {u"A", u"B", u"C"}) ASSERT_EQ(CreateLine(n, 0, 0), 0);
    A = FindLineByName(u"A");
    B = FindLineByName(u"B");
    C = FindLineByName(u"C");
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Users.clear();
    Templates.clear();
    UserAt = 0;
    CurrentLine = LineListIndex = LineListTop = 0;
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    while (Trains.first) {
      TrainRecord* t = Trains.first;
      Trains.first = t->next;
      FreeTrainRecord(t);
    }
    Trains.count = 0;
    ClearSignals();
    RpDeleteAll();
    FreeLfstList();
    DwxDeleteAll();
    FreeTpList();
    FreeHstList();
    ClearLineTable();
    EndEditWindowFixture();
    ResetDocumentState();
  }
  void AddTrain(uint32_t line, uint32_t second, uint32_t flags) {
    TrainRecord* t = AllocTrainRecord(1, 0);
    t->line = line;
    t->secondLine = second;
    t->subNumber = 1;
    t->flags = flags;
    t->next = Trains.first;
    Trains.first = t;
    Trains.count++;
  }
  static std::string Order() {
    std::string o;
    char16_t name[16];
    for (int i = 0; GetLineIdAt(i); i++) {
      GetLineName(GetLineIdAt(i), name, 0);
      o += Narrow(name) + " ";
    }
    return o;
  }
};

// Selects the row of the line and presses a button of the list.
UserFn Press(int line, uint32_t button) {
  return [=](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, LINE_LIST_TEMPLATE);
    int n = DialogSeamListCount(dlg, 106);
    for (int i = 0; i < n; i++) {
      const char16_t* p = DialogSeamListText(dlg, 106, i);
      if (p && p[0] == 2 && p[1] == line) {
        DialogSeamSetListSel(dlg, 106, i);
        DialogSeamSend(dlg, 0x0111, 106 | 1u << 16, 0);  // the selection change
        DialogSeamPress(dlg, button);
        return;
      }
    }
    ADD_FAILURE() << "no row for line " << line;
  };
}
UserFn Close() {
  return [](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, DLGID_THIRD); };
}

TEST_F(LineDialogs, ListLinesShowNameCountsUseAndNote) {
  AddTrain((uint32_t)A, (uint32_t)A, 0x2);  // parked with its own second line
  AddTrain((uint32_t)A, (uint32_t)B, 0);    // running on as B
  AddTrain((uint32_t)C, (uint32_t)A, 0);    // of C, running on as A
  ASSERT_EQ(SetLineDescription(B, u"Harbour line"), 0);
  ASSERT_EQ(SetHstAt(5, 5, 0, 1, 0, 3, 0, 0, nullptr, 0, nullptr, 0), 0);
  static char16_t text[3 * LINE_LIST_LINE_CHARS + 20];
  EXPECT_EQ(BuildLineListText(text, 3 * LINE_LIST_LINE_CHARS + 20), 0);
  DialogRecord list = DlgList(106, text, 0);
  ASSERT_NE(GetListString(&list, 2), nullptr);
  EXPECT_EQ(GetListString(&list, 3), nullptr);
  // a (all), b (parked as itself), d (arriving), c (leaving), a + c - d - b
  EXPECT_EQ(Visible(GetListString(&list, 0)),
            "       A        2        1        1        1        1    -   ");
  EXPECT_EQ(Visible(GetListString(&list, 1)),
            "       B        0        0        1        0       -1    -   #");
  EXPECT_EQ(Visible(GetListString(&list, 2)),
            "       C        1        0        0        1        2    -   ");
  // A buffer for one line holds one line and says so.
  EXPECT_EQ(BuildLineListText(text, LINE_LIST_LINE_CHARS + 2), 1);
  EXPECT_NE(GetListString(&list, 0), nullptr);
  EXPECT_EQ(GetListString(&list, 1), nullptr);
}

TEST_F(LineDialogs, NewRenameMoveFromTheList) {
  std::u16string title;
  int deleteOn = -1, upOn = -1, trainsOn = -1;
  Users = {
      [&](WrapWindow dlg, uint32_t t) {
        title = DialogSeamTitle(dlg);
        deleteOn = DialogSeamEnabled(dlg, 124);
        upOn = DialogSeamEnabled(dlg, 121);
        trainsOn = DialogSeamEnabled(dlg, 127);
        Press(A, 123)(dlg, t);
      },
      // new line "D" after A (preset: the current line), copying nothing
      [&](WrapWindow dlg, uint32_t t) {
        EXPECT_EQ(t, LINE_NEW_TEMPLATE);
        EXPECT_EQ(std::u16string(DialogSeamText(dlg, 141)), u"A");
        DialogSeamType(dlg, 140, u"D");
        DialogSeamPress(dlg, DLGID_OK);
      },
      // rename B to a taken name: refused, the form stays
      Press(B, 120),
      [](WrapWindow dlg, uint32_t t) {
        EXPECT_EQ(t, LINE_RENAME_TEMPLATE);
        EXPECT_EQ(std::u16string(DialogSeamText(dlg, 193)), u"B");
        DialogSeamType(dlg, 141, u"C");
        DialogSeamPress(dlg, DLGID_OK);
      },
      [](WrapWindow dlg, uint32_t) {
        EXPECT_EQ(DialogSeamFocus(dlg), 141u);
        DialogSeamType(dlg, 141, u"Bx");
        DialogSeamType(dlg, 142, u"C");  // and move it behind C
        DialogSeamPress(dlg, DLGID_OK);
      },
      // the first line up goes to the end; the list stays open
      [&](WrapWindow dlg, uint32_t t) {
        Press(A, 121)(dlg, t);
        EXPECT_EQ(Order(), "D C Bx A ");
        EXPECT_EQ(DialogSeamListSel(dlg, 106), 0);
        DialogSeamPress(dlg, DLGID_THIRD);
      },
  };
  LineListCommand();
  EXPECT_EQ(Narrow(title), "Lines (count: 3)");
  EXPECT_EQ(deleteOn, 1);
  EXPECT_EQ(upOn, 1);
  EXPECT_EQ(trainsOn, 1);  // the train-list options of the line
  EXPECT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(Message(0), 384);
  EXPECT_EQ(UserAt, Users.size());
  EXPECT_EQ(CurrentLine, 0);  // closing forgets the current line
}

TEST_F(LineDialogs, DeleteIsRefusedWhileARunningTrainHasTheLineAsSecondLine) {
  AddTrain((uint32_t)C, (uint32_t)B, 0);  // a train of C running on as B
  int enabled = -1;
  Users = {[&](WrapWindow dlg, uint32_t t) {
             Press(B, 124)(dlg, t);
             enabled = DialogSeamEnabled(dlg, 124);
           },
           [](WrapWindow dlg, uint32_t) {
             EXPECT_EQ(DialogSeamListSel(dlg, 106), 1);  // still on B
             EXPECT_EQ(DialogSeamListCount(dlg, 106), 3);
             DialogSeamPress(dlg, DLGID_THIRD);
           }};
  LineListCommand();
  EXPECT_EQ(enabled, 1);  // no train of B itself
  EXPECT_GT(FindLineByName(u"B"), 0);
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(Message(0), 389);
  EXPECT_NE(std::u16string(MsgSeamCall(0)->text).find(u"\"B\""), std::u16string::npos);

  // Parked, the train no longer holds the line: B goes, the selection moves one up.
  Trains.first->flags = 0x2;
  MsgSeamReset();
  UserAt = 0;
  Users = {Press(B, 124), [](WrapWindow dlg, uint32_t) {
             EXPECT_EQ(DialogSeamListSel(dlg, 106), 0);
             DialogSeamPress(dlg, DLGID_THIRD);
           }};
  LineListCommand();
  EXPECT_EQ(FindLineByName(u"B"), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(LineDialogs, DescriptionIsEditedInTheInfoTextDialog) {
  Users = {Press(B, 125),
           [](WrapWindow dlg, uint32_t t) {
             EXPECT_EQ(t, INFO_TEXT_TEMPLATE);
             EXPECT_EQ(std::u16string(DialogSeamTitle(dlg)),
                       std::u16string(GetLangText(LANG_ID(18767))));
             DialogSeamType(dlg, 140, u"Runs hourly");
             DialogSeamPress(dlg, DLGID_OK);
           },
           Close()};
  LineListCommand();
  char16_t text[INFO_TEXT_UNITS];
  EXPECT_EQ(GetLineDescription(B, text), 12);
  EXPECT_EQ(std::u16string(text), u"Runs hourly");
}

// The trains button opens the train list's options on the chosen line, and the train table
// they open names it; the list comes back afterwards.
TEST_F(LineDialogs, TrainsButtonOpensTheListOptionsOfTheLine) {
  std::u16string field, title;
  Users = {Press(B, 127),
           [&](WrapWindow dlg, uint32_t t) {
             EXPECT_EQ(t, 83u);
             field = DialogSeamText(dlg, 141);
             DialogSeamPress(dlg, DLGID_OK);
           },
           [&](WrapWindow dlg, uint32_t t) {
             EXPECT_EQ(t, 84u);
             title = DialogSeamTitle(dlg);
             DialogSeamPress(dlg, DLGID_OK);
           },
           Close()};
  LineListCommand();
  EXPECT_EQ(Templates, (std::vector<uint32_t>{LINE_LIST_TEMPLATE, 83, 84, LINE_LIST_TEMPLATE}));
  EXPECT_EQ(field, u"B");
  EXPECT_NE(title.find(std::u16string(GetLangText(LANG_ID(19672))) + u": B "), std::u16string::npos)
      << Narrow(title);
}

TEST_F(LineDialogs, ReferencesListTheElementsAndJumpToTheChosenOne) {
  ASSERT_EQ(SetHstAt(12, 34, -1, 1, 0, 3, 0, 0, nullptr, 0, nullptr, 0), 0);
  uint32_t words[3] = {1, (uint32_t)B, 0};
  ASSERT_EQ(SetHstAt(700, 20, 0, 1, HST_ONLY_LINES, 3, 0, 0, words, 3, nullptr, 0), 0);
  EXPECT_EQ(CountLineUses(-B, 0, 0, -4, 32767, 32767, 0), 1);
  static char16_t text[LINE_REF_LINE_CHARS + 10];
  EXPECT_EQ(BuildLineReferenceText(B, text, LINE_REF_LINE_CHARS + 10), 0);
  EXPECT_EQ(text[0], 6);
  std::u16string row;
  for (int i = 6; text[i]; i++)
    if (text[i] != 6) row += text[i];
  EXPECT_EQ(Narrow(row), "S    700    20 +0 ");
  std::u16string title;
  Users = {Press(B, 126), [&](WrapWindow dlg, uint32_t t) {
             EXPECT_EQ(t, LINE_REFS_TEMPLATE);
             title = DialogSeamTitle(dlg);
             EXPECT_EQ(DialogSeamListCount(dlg, 106), 1);
             DialogSeamSetListSel(dlg, 106, 0);
             DialogSeamPress(dlg, 120);
           }};
  LineListCommand();
  EXPECT_EQ(Narrow(title), "Elements that refer to line \"B\" (1 elements)");
  EXPECT_EQ(s->cursorX, 700);
  EXPECT_EQ(s->cursorY, 20);
  EXPECT_EQ(s->cursorLevel, 0);
  EXPECT_EQ(UserAt, Users.size());  // the jump ended the list
}

TEST_F(LineDialogs, ReferencesOfEveryKindComeInKindOrderWithTheirNamesAndLevels) {
  // One element of each kind that refers to B, placed so that the order of the columns is the
  // reverse of the kind order; two stops in store order; each kind but the TP on another level.
  const uint32_t words[3] = {1, (uint32_t)B, 0};
  const uint32_t other[3] = {1, (uint32_t)C, 0};
  SignalElement* e = nullptr;
  ASSERT_EQ(SetCell(10, 30, 0, 440), 1);  // a main signal
  ASSERT_EQ(CreateSignalElement(10, 30, 0, 2, 440, &e), 0);
  SignalElementFields f = {};
  f.name = u"Home";
  f.kind = e->kind;
  f.lines = words;
  f.lineWords = 3;
  ASSERT_EQ(SetSignalElement(10, 30, 0, f), 0);
  ASSERT_EQ(SetCell(11, 30, 0, 392), 1);  // a contact
  ASSERT_EQ(CreateSignalElement(11, 30, 0, 2, 392, &e), 0);
  ASSERT_EQ(e->kind, 10u);
  f.name = u"Treadle";
  f.kind = e->kind;
  ASSERT_EQ(SetSignalElement(11, 30, 0, f), 0);
  const uint32_t rpLengths[4] = {3, 0, 0, 0};
  ASSERT_EQ(RpReplaceAt(12, 30, -1, 31, 1, 0), 0);
  ASSERT_EQ(RpSetLists(12, 30, -1, rpLengths, 0x80, 0, 0, 15, 30, 0, words), 0);
  const uint32_t three[4] = {2, 1, 32, 128}, switchLengths[6] = {3, 0, 0, 0, 0, 0};
  ASSERT_EQ(SetCell(13, 30, -2, 72), 1);
  ASSERT_EQ(PlaceSwitch(13, 30, -2, 0, SWITCH_ROUTE1, 4711, three, 0), 0);
  ASSERT_EQ(SetRouteSwitchLists(13, 30, -2, 0, switchLengths, words), 0);
  ASSERT_EQ(SetLfstAt(14, 30, -3, nullptr, nullptr, nullptr, 0, 1, 0, words, 3), 0);
  ASSERT_EQ(SetHstAt(16, 30, 0, 1, HST_ONLY_LINES, 3, 0, 0, words, 3, nullptr, 0), 0);
  ASSERT_EQ(SetHstAt(15, 30, -1, 1, HST_ONLY_LINES, 3, 0, 0, words, 3, nullptr, 0), 0);
  ASSERT_EQ(SetHstAt(15, 31, 0, 1, HST_ONLY_LINES, 3, 0, 0, other, 3, nullptr, 0), 0);  // C only
  ASSERT_EQ(DwxCreateNamed(17, 30, -4, u"Swap", 1, 0), 0);
  ASSERT_EQ(DwxSetValues(17, 30, -4, 3, words), 0);
  const uint32_t noTimes[TP_TIMES] = {};
  ASSERT_EQ(SetTpAt(18, 30, -2, u"Yard", 0, 0xFF, 0, 0, 0, noTimes, 0), 0);
  ASSERT_EQ(SetTpScheduleData(FindTpAt(18, 30, -2), words, 3, nullptr, 0), 0);

  const int n = CountLineUses(-B, 0, 0, -4, 32767, 32767, 0);
  ASSERT_EQ(n, 9);
  std::vector<char16_t> text((size_t)n * LINE_REF_LINE_CHARS + 10);
  ASSERT_EQ(BuildLineReferenceText(B, text.data(), (int)text.size()), 0);
  DialogRecord list = DlgList(106, text.data(), 0);
  std::vector<std::string> rows;
  for (int i = 0; GetListString(&list, i); i++) {
    const char16_t* p = GetListString(&list, i);
    std::u16string row;
    for (int k = 6; p[k]; k++)
      if (p[k] != 6) row += p[k];
    rows.push_back(Narrow(row));
  }
  const std::vector<std::string> expected = {
      "T     18    30 -2 Yard            ",  // TP
      "D     17    30 -4 Swap            ",  // Dwx
      "S     15    30 -1 ",                  // stops in the store's order
      "S     16    30 +0 ",
      "L     14    30 -3 ",        // LFST
      "W     13    30 -2   4711",  // switch and its number
      "R     12    30 -1 ",        // route point
      "G     10    30 +0 Home                ",
      "C     11    30 +0 Treadle             ",
  };
  EXPECT_EQ(rows, expected);

  // A buffer for one row holds the first and says that it is full.
  std::vector<char16_t> small(LINE_REF_LINE_CHARS + 2);
  EXPECT_EQ(BuildLineReferenceText(B, small.data(), (int)small.size()), 1);
  DialogRecord one = DlgList(106, small.data(), 0);
  EXPECT_NE(GetListString(&one, 0), nullptr);
  EXPECT_EQ(GetListString(&one, 1), nullptr);

  // The TP's row leads to its level.
  Users = {Press(B, 126), [&](WrapWindow dlg, uint32_t) {
             EXPECT_EQ(DialogSeamListCount(dlg, 106), 9);
             DialogSeamSetListSel(dlg, 106, 0);
             DialogSeamPress(dlg, DLGID_OK);
           }};
  LineListCommand();
  EXPECT_EQ(s->cursorX, 18);
  EXPECT_EQ(s->cursorY, 30);
  EXPECT_EQ(s->cursorLevel, -2);
}

}  // namespace
