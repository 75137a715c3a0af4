// Going to a position and the stored positions on the native build's windowless dialogs: the typed
// position is checked field by field (numbers too long for 32 bits are out of range, never wrapped
// into it), the list of the 204 entries, storing the cursor into each kind of entry, the buttons
// and the remembered selection, the context menu, and the name and alarm form.
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "../views/edit_window_fixture.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/position_cmds.h"
#include "core/langtext.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/block_commands.h"
#include "views/construction_cmds.h"
#include "views/saved_positions.h"

namespace {

using UserFn = std::function<void(WrapWindow, uint32_t)>;
std::vector<UserFn> Users;  // one per opening, in order
size_t UserAt = 0;

void User(WrapWindow dlg, uint32_t templateId, void*) {
  if (UserAt < Users.size()) Users[UserAt++](dlg, templateId);
}

// The form opened again after a refused field: notes where the focus is and cancels.
UserFn NoteFocusAndCancel(uint32_t* focus) {
  return [focus](WrapWindow dlg, uint32_t) {
    *focus = DialogSeamFocus(dlg);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}

int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

// Labels of the test: "L" and the x coordinate's last three digits on every cell of row 100.
int TestLabels(int x, int y, int level, char16_t out[5]) {
  out[0] = 0;
  if (y != 100) return 1;
  out[0] = u'L';
  out[1] = (char16_t)(u'0' + x / 100 % 10);
  out[2] = (char16_t)(u'0' + x / 10 % 10);
  out[3] = (char16_t)(u'0' + x % 10);
  out[4] = 0;
  return 0;
}

struct Positions : ::testing::Test {
  EditViewSlot* s = nullptr;
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    StreamInit();  // tests before may have ended the language module
    InitLanguage();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_NE(s = StartEditWindowFixture(), nullptr);
    ResetDocumentState();
    ClearNetModified();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Users.clear();
    UserAt = 0;
    PositionListKey = 0;
    PositionListTop = 0;
    PositionLabelSource = TestLabels;
    Cursor(16000, 16010, -2);
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    EndEditWindowFixture();
    ResetDocumentState();
  }
  void Cursor(int x, int y, int level) {
    s->cursorX = x;
    s->cursorY = y;
    s->cursorLevel = level;
  }
};

// ---- go to position ------------------------------------------------------------------------------
struct GoToCase {
  const char16_t *x, *y, *level;
  int message;     // the message of the first check, 0 none
  uint32_t focus;  // the focus when the form opens again
  int movedX, movedY, movedLevel;
};

TEST_F(Positions, GoToChecksEachFieldAndMovesTheActiveWindow) {
  const GoToCase cases[] = {
      {u"16400", u"16390", u"-1", 0, 0, 16400, 16390, -1},
      {u" 0x10", u"010", u"0", 0, 0, 16, 8, 0},  // read as "%i" reads them
      {u"16400", u"16390", u"1", 373, 142, 0, 0, 0},
      {u"16400", u"16390", u"-5", 373, 142, 0, 0, 0},
      {u"16400", u"abc", u"-1", 371, 141, 0, 0, 0},
      {u"", u"16390", u"-1", 371, 140, 0, 0, 0},
      {u"16400", u"16390", u"", 371, 142, 0, 0, 0},
      {u"40000", u"16390", u"-1", 372, 140, 0, 0, 0},
      {u"16400", u"-1", u"-1", 372, 141, 0, 0, 0},
      // too long for 32 bits: 2^32 + 16400 and 2^32 - 1 would wrap into the range
      {u"4294983696", u"16390", u"-1", 372, 140, 0, 0, 0},
      {u"16400", u"16390", u"4294967295", 373, 142, 0, 0, 0},
      {u"16400", u"99999999999999999999999", u"0", 372, 141, 0, 0, 0},
  };
  for (const GoToCase& c : cases) {
    SCOPED_TRACE(std::string(c.x, c.x + std::char_traits<char16_t>::length(c.x)) + " " +
                 std::string(c.y, c.y + std::char_traits<char16_t>::length(c.y)) + " " +
                 std::string(c.level, c.level + std::char_traits<char16_t>::length(c.level)));
    Cursor(16000, 16010, -2);
    MsgSeamReset();
    Users.clear();
    UserAt = 0;
    uint32_t focusAgain = 0;
    std::u16string shownX;
    Users.push_back([&](WrapWindow dlg, uint32_t t) {
      EXPECT_EQ(t, GOTO_TEMPLATE);
      shownX = DialogSeamText(dlg, 140);
      EXPECT_EQ(std::u16string(DialogSeamText(dlg, 142)), u" -2");
      DialogSeamType(dlg, 140, c.x);
      DialogSeamType(dlg, 141, c.y);
      DialogSeamType(dlg, 142, c.level);
      DialogSeamPress(dlg, DLGID_OK);
    });
    Users.push_back(NoteFocusAndCancel(&focusAgain));
    GoToPositionCommand();
    EXPECT_EQ(shownX, u"16000");
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(MsgSeamCallCount(), c.message ? 1 : 0);
    if (c.message) {
      EXPECT_EQ(focusAgain, c.focus);
      EXPECT_EQ(s->cursorX, 16000);
      EXPECT_EQ(s->cursorLevel, -2);
    } else {
      EXPECT_EQ(UserAt, 1u);
      EXPECT_EQ(s->cursorX, c.movedX);
      EXPECT_EQ(s->cursorY, c.movedY);
      EXPECT_EQ(s->cursorLevel, c.movedLevel);
    }
  }
}

TEST_F(Positions, NothingOpensWithoutAnActiveWindow) {
  EditViews.active = -1;
  GoToPositionCommand();
  EXPECT_EQ(ManagePositions(), 0);
  EXPECT_EQ(DialogSeamRunCount(), 0);
}

// ---- the list --------------------------------------------------------------------------------------
// The list with its codes made readable: [key] for a keyed group, | for its end, {cell} for a
// picture.
std::string Readable(const char16_t* list) {
  std::ostringstream out;
  for (const char16_t* p = list; *p;) {
    int inRun = 0;
    const char16_t* c = p;
    while (*c) {
      if (*c == 2 && !inRun) {
        out << "[" << ((uint32_t)c[1] | (uint32_t)c[2] << 16) << "]";
        c += 4;
        inRun = 1;
      } else if (*c == 2) {
        out << "|";
        c++;
        inRun = 0;
      } else if (*c == 1) {
        char hex[8];
        snprintf(hex, sizeof hex, "%04X", (unsigned)c[1]);
        out << "{" << hex << "}";
        c += 4;
      } else {
        out << (char)(*c < 128 ? *c : '?');
        c++;
      }
    }
    out << "\n";
    p = c + 1;
  }
  return out.str();
}

void FillPositions() {
  SetSavedPosition(0, 100, 100, 0, u"", 0);                       // label shows: L100
  SetSavedPosition(1, 120, 200, -3, u"Yard north", 0x7F071E00u);  // alarm 7:30
  SetSavedPosition(5, 32767, 0, -4, u"Edge", 0x7F170500u);        // 23:05
  SetSavedPosition(199, 4000, 100, 0, u"Last", 0);                // named: no label
  SetCell(120, 200, -3, 0x0101);
  DocState.homeX = 16100;
  DocState.homeY = 16200;
  DocState.homeLevel = -1;
  SetMarkedBlock(10, 20, 0, 30, 40, -2, 0);
  SetConstructionOrigin(555, 666);
  SetCell(555, 666, 0, 0x0102);
}

TEST_F(Positions, ListOfTheEntriesMatchesItsGolden) {
  FillPositions();
  std::vector<char16_t> text(POSITION_KEYS * POSITION_LINE_CHARS + 2);
  ASSERT_EQ(BuildPositionListText(text.data(), (int)text.size()), 0);
  std::string got = Readable(text.data());
  std::ifstream f(std::string(QUIL_TEST_SOURCE_DIR) + "/tests/app/data/position_list.golden");
  std::stringstream want;
  want << f.rdbuf();
  EXPECT_EQ(got, want.str());
  // A short buffer keeps whole lines and ends the list.
  std::vector<char16_t> small(3 * POSITION_LINE_CHARS + 10, u'#');
  EXPECT_EQ(BuildPositionListText(small.data(), (int)small.size()), 1);
  std::string part = Readable(small.data());
  EXPECT_EQ(part, got.substr(0, part.size()));
  EXPECT_GE(std::count(part.begin(), part.end(), '\n'), 3);
}

// Selects the row of key (rows are in key order) as the user's click does.
void Select(WrapWindow dlg, int key) {
  DialogSeamSetListSel(dlg, 106, key);
  DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | 1u << 16, 0);
}

TEST_F(Positions, StoringTheCursorWritesEachKindOfEntry) {
  FillPositions();
  Cursor(16001, 16002, -3);
  for (int key : {0, 200, 201, 202, 203}) {
    Users.push_back([key](WrapWindow dlg, uint32_t t) {
      EXPECT_EQ(t, POSITIONS_TEMPLATE);
      Select(dlg, key);
      EXPECT_TRUE(DialogSeamEnabled(dlg, 121));
      DialogSeamPress(dlg, 121);
    });
  }
  Users.push_back([](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, DLGID_THIRD); });
  EXPECT_EQ(ManagePositions(), DLGR_CANCEL);
  EXPECT_EQ(UserAt, 6u);
  int x, y, level;
  char16_t name[65];
  uint32_t alarm;
  GetSavedPosition(0, &x, &y, &level, name, &alarm);
  EXPECT_EQ(x * 100000LL + y, 16001 * 100000LL + 16002);
  EXPECT_EQ(level, -3);
  EXPECT_EQ(DocState.homeX, 16001);
  EXPECT_EQ(DocState.homeLevel, -3);
  int x1, y1, l1, x2, y2, l2;
  GetMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
  EXPECT_EQ((std::vector<int>{x1, y1, l1, x2, y2, l2}),
            (std::vector<int>{16001, 16002, -3, 16001, 16002, -3}));
  EXPECT_EQ(GetConstructionOrigin(&y), 16001);  // x and y only: the origin has no level
  EXPECT_EQ(y, 16002);
  EXPECT_TRUE(IsNetModified());
  // saved entry 1 keeps its name and alarm when the cursor is stored into it
  Users.clear();
  UserAt = 0;
  Users.push_back([](WrapWindow dlg, uint32_t) {
    Select(dlg, 1);
    DialogSeamPress(dlg, 121);
  });
  ManagePositions();
  GetSavedPosition(1, &x, &y, &level, name, &alarm);
  EXPECT_EQ(std::u16string(name), u"Yard north");
  EXPECT_EQ(alarm, 0x7F071E00u);
  EXPECT_EQ(x, 16001);
}

TEST_F(Positions, ButtonsFollowTheEntryAndTheSelectionIsRemembered) {
  FillPositions();
  Cursor(120, 200, -3);  // where entry 1 is
  struct Seen {
    int sel, top, jump, store, edit;
  };
  std::vector<Seen> seen;
  auto look = [&](WrapWindow dlg) {
    seen.push_back({DialogSeamListSel(dlg, 106), DialogSeamListTop(dlg, 106),
                    DialogSeamEnabled(dlg, 120), DialogSeamEnabled(dlg, 121),
                    DialogSeamEnabled(dlg, 122)});
  };
  Users.push_back([&](WrapWindow dlg, uint32_t) {
    EXPECT_EQ(DialogSeamListCount(dlg, 106), POSITION_KEYS);
    look(dlg);  // key 0 at first
    Select(dlg, 1);
    look(dlg);  // the cursor's own entry: no jump, no store
    Select(dlg, 201);
    look(dlg);  // not a saved position: no edit
    DialogSeamSetListTop(dlg, 106, 190);
    Select(dlg, 200);
    DialogSeamPress(dlg, DLGID_CANCEL);
  });
  Users.push_back([&](WrapWindow dlg, uint32_t) {
    look(dlg);  // the remembered selection and top
    DialogSeamPress(dlg, DLGID_THIRD);
  });
  EXPECT_EQ(ManagePositions(), DLGR_CANCEL);
  ManagePositions();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ((std::vector<int>{seen[0].sel, seen[0].jump, seen[0].store, seen[0].edit}),
            (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ((std::vector<int>{seen[1].sel, seen[1].jump, seen[1].store, seen[1].edit}),
            (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ((std::vector<int>{seen[2].sel, seen[2].jump, seen[2].store, seen[2].edit}),
            (std::vector<int>{201, 1, 1, 0}));
  EXPECT_EQ(seen[3].sel, 200);
  EXPECT_EQ(seen[3].top, 190);
  // A remembered key outside the list falls back to key 0 and top 0.
  PositionListKey = 999;
  PositionListTop = 150;
  Users.clear();
  UserAt = 0;
  seen.clear();
  Users.push_back([&](WrapWindow dlg, uint32_t) { look(dlg); });
  ManagePositions();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].sel, 0);
  EXPECT_EQ(seen[0].top, 0);
}

TEST_F(Positions, DoubleClickJumpsAndTheContextMenuActs) {
  FillPositions();
  Users.push_back([](WrapWindow dlg, uint32_t) {
    Select(dlg, 5);
    DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | 2u << 16, 0);  // double click
  });
  ManagePositions();
  EXPECT_EQ((std::vector<int>{s->cursorX, s->cursorY, s->cursorLevel}),
            (std::vector<int>{32767, 0, -4}));
  // From the keyboard the menu opens at the selected line; item 497 stores the cursor.
  Cursor(16001, 16002, 0);
  Users.clear();
  UserAt = 0;
  Users.push_back([](WrapWindow dlg, uint32_t) {
    DialogSeamSetListTop(dlg, 106, 1);
    Select(dlg, 3);
    DialogSeamChooseMenuItem(497);
    DialogSeamSend(dlg, 0x007B, (uintptr_t)DialogSeamControlWindow(dlg, 106), -1);
  });
  Users.push_back([](WrapWindow dlg, uint32_t) { DialogSeamPress(dlg, DLGID_THIRD); });
  ManagePositions();
  const DialogSeamMenu* m = DialogSeamLastMenu();
  ASSERT_TRUE(m->opened);
  EXPECT_EQ(m->menuId, POSITION_MENU);
  EXPECT_EQ(m->helpTopic, 41030u);
  EXPECT_EQ(m->y, (3 - 1) * 18);
  ASSERT_EQ(m->count, 3);
  EXPECT_EQ((std::vector<uint32_t>{m->ids[0], m->ids[1], m->ids[2]}),
            (std::vector<uint32_t>{496, 497, 498}));
  EXPECT_EQ(std::u16string(m->captions[2]), GetLangText(18967));
  EXPECT_EQ((std::vector<int>{m->greyed[0], m->greyed[1], m->greyed[2]}),
            (std::vector<int>{0, 0, 0}));
  int x, y, level;
  GetSavedPosition(3, &x, &y, &level, nullptr, nullptr);
  EXPECT_EQ(x * 100000LL + y, 16001 * 100000LL + 16002);
  // With the mouse the line under it is selected first; at the cursor's x and y (any level)
  // 496 and 497 are greyed, 498 for the keys from 200 on.
  Cursor(16100, 16200, 0);  // the home position, another level
  Users.clear();
  UserAt = 0;
  Users.push_back([](WrapWindow dlg, uint32_t) {
    DialogSeamSetListTop(dlg, 106, 195);
    DialogSeamChooseMenuItem(496);  // greyed: nothing happens
    DialogSeamSend(dlg, 0x007B, (uintptr_t)DialogSeamControlWindow(dlg, 106),
                   (intptr_t)(5 | (5 * 18 + 3) << 16));
    EXPECT_EQ(DialogSeamListSel(dlg, 106), 200);
    DialogSeamPress(dlg, DLGID_THIRD);
  });
  ManagePositions();
  EXPECT_EQ((std::vector<int>{m->greyed[0], m->greyed[1], m->greyed[2]}),
            (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(s->cursorLevel, 0);
}

// ---- the entry form ---------------------------------------------------------------------------------
TEST_F(Positions, EntryFormStoresNameAndAlarm) {
  FillPositions();
  struct Case {
    int key;
    const char16_t *name, *hour, *minute;
    int message;
    uint32_t focus;
    uint32_t alarm;
  };
  const Case cases[] = {
      {1, u"Yard", u"", u"45", 0, 0, 0},               // an empty hour is no alarm
      {1, u"Yard", u"7", u"", 343, 141, 0x7F071E00u},  // minute missing: refused, old alarm
      {1, u"Yard", u"6", u"05", 0, 0, 0x7F060500u},    // every day
      {1, u"Yard", u"25", u"00", 342, 140, 0x7F071E00u},
  };
  for (const Case& c : cases) {
    SetSavedPosition(1, 120, 200, -3, u"Yard north", 0x7F071E00u);
    MsgSeamReset();
    Users.clear();
    UserAt = 0;
    uint32_t focusAgain = 0;
    std::u16string title, hour;
    Users.push_back([&](WrapWindow dlg, uint32_t t) {
      EXPECT_EQ(t, POSITION_ENTRY_TEMPLATE);
      title = DialogSeamTitle(dlg);
      hour = DialogSeamText(dlg, 140);
      DialogSeamType(dlg, 142, c.name);
      DialogSeamType(dlg, 140, c.hour);
      DialogSeamType(dlg, 141, c.minute);
      DialogSeamPress(dlg, DLGID_OK);
    });
    Users.push_back(NoteFocusAndCancel(&focusAgain));
    EditSavedPositionEntry(c.key);
    EXPECT_EQ(title, std::u16string(GetLangText(18940)) + u"1");
    EXPECT_EQ(hour, u" 7");
    EXPECT_EQ(Message(0), c.message);
    if (c.message) {
      EXPECT_EQ(focusAgain, c.focus);
    }
    char16_t name[65];
    uint32_t alarm;
    GetSavedPosition(1, nullptr, nullptr, nullptr, name, &alarm);
    EXPECT_EQ(alarm, c.alarm);
  }
  // An empty name shows the cell's label; confirming saves it as the name.
  std::u16string shown;
  Users.clear();
  UserAt = 0;
  Users.push_back([&](WrapWindow dlg, uint32_t) {
    shown = DialogSeamText(dlg, 142);
    EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"");
    DialogSeamPress(dlg, DLGID_OK);
  });
  ClearNetModified();
  EditSavedPositionEntry(0);
  EXPECT_EQ(shown, u"L100");
  char16_t name[65];
  GetSavedPosition(0, nullptr, nullptr, nullptr, name, nullptr);
  EXPECT_EQ(std::u16string(name), u"L100");
  EXPECT_TRUE(IsNetModified());
  // keys outside the saved positions open nothing
  int runs = DialogSeamRunCount();
  EditSavedPositionEntry(200);
  EditSavedPositionEntry(-1);
  EXPECT_EQ(DialogSeamRunCount(), runs);
}

}  // namespace
