// The property dialogs of stops, slow sections and buffer stops through the native dialog seam:
// typed fields refused with their message and the focus on the field (the typed text kept), what
// OK stores, fields left alone keeping stored values that the dialog cannot show exactly, OK
// without a change writing nothing, and refused stores that leave the element as it was.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "long_lists.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/msgbox_seam.h"
#include "core/platform_native.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/prell.h"
#include "elements/stop_dialogs.h"
#include "model/grid.h"
#include "resources/stop_dialogs.h"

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
struct Seen {
  uint32_t focus = 0;
  std::u16string text;
};
UserFn NoteAndCancel(Seen* seen, uint32_t id) {
  return [=](WrapWindow dlg, uint32_t) {
    seen->focus = DialogSeamFocus(dlg);
    const char16_t* t = DialogSeamText(dlg, id);
    seen->text = t ? t : u"";
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}
int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

constexpr uint32_t kStop = 264, kSlow = 176, kBuffer = 168;
constexpr int X = 10, Y = 20;

struct StopDialogs : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    FreeHstList();
    FreeLfstList();
    PrellDeleteAll();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    EditViews.active = -1;
    StoreHstSwitch = 0;
    StopRemembered = {0, 0, 0};
    for (auto& row : SlowSectionRemembered)
      for (int32_t& v : row) v = 0;
    SetStopDefault(0);
    SetSlowSectionDefault(0);
    SetBufferStopDefault(0);
  }
  void TearDown() override {
    SetGlobalAllocFault(0);
    DialogSeamReset();
    MsgSeamReset();
    FreeHstList();
    FreeLfstList();
    PrellDeleteAll();
  }
  void Run(std::vector<UserFn> users) {
    Users = std::move(users);
    UserAt = 0;
    Opened.clear();
    MsgSeamReset();
  }
};

// ---- stop ---------------------------------------------------------------------------------------

TEST_F(StopDialogs, StopFieldsAreRefusedWithTheirMessageAndFocus) {
  struct Case {
    std::vector<std::pair<uint32_t, std::u16string>> fields;
    std::vector<uint32_t> clicks;
    int message;
    uint32_t focus, field;
  } cases[] = {
      {{}, {470}, 349, 470, 0},                        // no category at all
      {{{141, u"601"}}, {}, 355, 141, 141},            // time out of range
      {{{141, u"12a"}}, {}, 355, 141, 141},            // not a number
      {{{141, u"4294967296000"}}, {}, 355, 141, 141},  // too long: never wrapped
      {{{142, u"30s:0"}}, {}, 353, 142, 142},          // weight out of range
      {{{142, u"961s:5"}}, {}, 352, 142, 142},         // value out of range
      {{{142, u"30:5"}}, {}, 351, 142, 142},           // no letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Seen seen;
    Run({TypeAndOk(c.fields, c.clicks), NoteAndCancel(&seen, c.field ? c.field : 140)});
    EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 0);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(seen.focus, c.focus);
    if (c.field) EXPECT_EQ(seen.text, c.fields[0].second);
    EXPECT_EQ(FindHstAt(X, Y, 0), nullptr);
  }
  // a line list that does not parse focuses its field without a store
  Seen seen;
  Run({TypeAndOk({{140, u"(("}}), NoteAndCancel(&seen, 140)});
  EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 0);
  EXPECT_EQ(seen.focus, 140u);
  EXPECT_EQ(seen.text, u"((");
  EXPECT_EQ(FindHstAt(X, Y, 0), nullptr);
}

TEST_F(StopDialogs, OkStoresTheStopAndRemembersItsValues) {
  Run({TypeAndOk({{141, u"45"}, {142, u"30s:50,60s:25"}}, {472, 481, 486, 452, 484})});
  EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 1);
  uint32_t flags = 0, mask = 0, time = 0;
  const uint32_t* weighted = nullptr;
  int weightedCount = 0;
  EXPECT_EQ(GetHstAt(X, Y, 0, &flags, &mask, &time, nullptr, nullptr, &weighted, &weightedCount),
            0x5);
  EXPECT_EQ(flags, HST_EXCLUDE_A | HST_HAS_TIME | HST_WEIGHTED | HST_TWO_STATE | 1u);
  EXPECT_EQ(mask, 3u);  // both directions
  EXPECT_EQ(time, 45000u);
  ASSERT_EQ(weightedCount, 2);
  EXPECT_EQ(weighted[0], 30u);
  EXPECT_EQ(weighted[3], 25u);
  // with "Store_Hst" a new stop starts with those values, without the list bits
  StoreHstSwitch = 1;
  Run({Press(DLGID_OK)});
  EXPECT_EQ(EditStopProperties(X + 1, Y, 0, kStop), 1);
  EXPECT_EQ(GetHstAt(X + 1, Y, 0, &flags, nullptr, &time, nullptr, nullptr, nullptr, nullptr), 0x5);
  EXPECT_EQ(flags, HST_EXCLUDE_A | HST_HAS_TIME | HST_TWO_STATE | 1u);
  EXPECT_EQ(time, 45000u);
  // without it a new stop starts empty (the first box ticked)
  StoreHstSwitch = 0;
  Run({Press(DLGID_OK)});
  EXPECT_EQ(EditStopProperties(X + 2, Y, 0, kStop), 1);
  EXPECT_EQ(GetHstAt(X + 2, Y, 0, &flags, nullptr, &time, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(flags, 0u);
}

TEST_F(StopDialogs, StopFieldsLeftAloneKeepWhatTheDialogCannotShow) {
  // 2.5 s shows as 2; the list is hidden while no category is set
  ASSERT_EQ(InitLineTable(), 1);
  ClearLineTable();
  ASSERT_EQ(CreateLine(u"Nord", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"Sued", 0, 0), 0);
  uint32_t lines[COND_MAX_WORDS];
  int n = ParseConditions(u"Nord+Sued", COND_KIND_ACTIONS, lines);
  ASSERT_GT(n, 0);
  ASSERT_EQ(SetHstAt(X, Y, 0, 0x3, HST_HAS_TIME, 1, 2500, 4, nullptr, 0, nullptr, 0), 0);
  HstElement* before = FindHstAt(X, Y, 0);
  Seen seen;
  Run({NoteAndCancel(&seen, 141)});
  EditStopProperties(X, Y, 0, kStop);
  EXPECT_EQ(seen.text, u"2");
  Run({Press(DLGID_OK)});
  EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 1);
  EXPECT_EQ(FindHstAt(X, Y, 0), before);  // nothing written
  EXPECT_EQ(before->time, 2500u);

  ASSERT_EQ(SetHstAt(X + 1, Y, 0, 0, HST_ONLY_LINES, 1, 0, 0, lines, n, nullptr, 0), 0);
  Run({NoteAndCancel(&seen, 140)});
  EditStopProperties(X + 1, Y, 0, kStop);
  EXPECT_EQ(seen.text, u"");
  Run({Press(DLGID_OK)});  // the first category box is ticked for the user
  EXPECT_EQ(EditStopProperties(X + 1, Y, 0, kStop), 1);
  HstElement* r = FindHstAt(X + 1, Y, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->categories, 1u);
  EXPECT_EQ(r->flags, HST_ONLY_LINES);
  ASSERT_EQ(r->lineCount, n);
  EXPECT_EQ(r->lines[0], lines[0]);
}

// A line list and a weighted list longer than their fields (as a file may hold them: the weighted
// values are 16-bit words there) show cut, the line list telling so with information 867. Left
// alone they are kept whole: OK writes nothing, and a change of another field stores them as
// they were; a list typed anew replaces its stored one.
TEST_F(StopDialogs, StopListsLongerThanTheirFieldsAreKeptWhenLeftAlone) {
  std::vector<uint32_t> lines = MakeLongLineList();
  std::vector<uint32_t> weighted;
  for (uint32_t i = 0; i < (uint32_t)HST_MAX_WEIGHTED; i++) {
    weighted.push_back(60000 + i);
    weighted.push_back(65535);
  }
  const uint32_t flags = HST_ONLY_LINES | HST_WEIGHTED;
  ASSERT_EQ(SetHstAt(X, Y, 0, 0x1, flags, 1, 0, 0, lines.data(), (int)lines.size(), weighted.data(),
                     HST_MAX_WEIGHTED),
            0);
  auto listsOf = [](const HstElement* r) {
    return std::make_pair(std::vector<uint32_t>(r->lines, r->lines + r->lineCount),
                          std::vector<uint32_t>(r->weighted, r->weighted + 2 * r->weightedCount));
  };
  HstElement* before = FindHstAt(X, Y, 0);
  std::u16string shownLines, shownWeighted;
  Run({[&](WrapWindow dlg, uint32_t) {
    shownLines = DialogSeamText(dlg, 140);
    shownWeighted = DialogSeamText(dlg, 142);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 1);
  EXPECT_EQ(Message(0), 867);
  EXPECT_GT(shownLines.size(), 1000u);
  EXPECT_GT(shownWeighted.size(), 300u);
  EXPECT_EQ(shownWeighted.substr(0, 14), u"60000s:65535,6");
  HstElement* r = FindHstAt(X, Y, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r, before);  // nothing written
  EXPECT_EQ(listsOf(r), std::make_pair(lines, weighted));
  // another field changed: stored with both lists whole
  Run({TypeAndOk({{141, u"20"}})});
  EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 1);
  r = FindHstAt(X, Y, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->time, 20000u);
  EXPECT_EQ(r->flags, flags | HST_HAS_TIME);
  EXPECT_EQ(listsOf(r), std::make_pair(lines, weighted));
  // the weighted list typed anew; the line list left alone stays whole
  Run({TypeAndOk({{142, u"30s:50"}})});
  EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 1);
  r = FindHstAt(X, Y, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(listsOf(r), std::make_pair(lines, std::vector<uint32_t>{30, 50}));
  ClearLineTable();
}

TEST_F(StopDialogs, ARefusedStoreKeepsTheStop) {
  ASSERT_EQ(SetHstAt(X, Y, 0, 0x3, HST_HAS_TIME, 1, 7000, 4, nullptr, 0, nullptr, 0), 0);
  // the store itself: the old record stays when the new one cannot be made
  SetGlobalAllocFault(1);
  EXPECT_EQ(SetHstAt(X, Y, 0, 0x1, 0, 1, 0, 4, nullptr, 0, nullptr, 0), 1);
  SetGlobalAllocFault(0);
  ASSERT_NE(FindHstAt(X, Y, 0), nullptr);
  EXPECT_EQ(FindHstAt(X, Y, 0)->time, 7000u);
  EXPECT_EQ(HstStore.count, 1);
  // and through the dialog: message 347, the stop as it was
  Run({[](WrapWindow dlg, uint32_t) {
    DialogSeamType(dlg, 141, u"9");
    SetGlobalAllocFault(1);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditStopProperties(X, Y, 0, kStop), 0);
  SetGlobalAllocFault(0);
  EXPECT_EQ(Message(0), 347);
  ASSERT_NE(FindHstAt(X, Y, 0), nullptr);
  EXPECT_EQ(FindHstAt(X, Y, 0)->time, 7000u);
}

// ---- slow section --------------------------------------------------------------------------------

void SetSlow(int x, int32_t a0, int32_t rest, uint32_t flags, uint32_t mask) {
  int32_t a[10], b[10], c[10];
  for (int i = 0; i < 10; i++) a[i] = b[i] = c[i] = rest;
  a[0] = a0;
  ASSERT_EQ(SetLfstAt(x, Y, 0, a, b, c, flags, mask, 3, nullptr, 0), 0);
}

TEST_F(StopDialogs, SlowSectionFormFollowsItsValues) {
  SetSlow(X, 40000, 40000, 4, 1);      // all equal, only bits 4, 8, 16: simple
  SetSlow(X + 1, 40000, 60000, 0, 1);  // values differ: full
  SetSlow(X + 2, 40000, 40000, 1, 1);  // flag 1: full
  Run({Press(DLGID_CANCEL), Press(DLGID_CANCEL), Press(DLGID_CANCEL)});
  for (int i = 0; i < 3; i++) EditSlowSectionProperties(X + i, Y, 0, kSlow);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SLOW_SECTION_SIMPLE, IDD_SLOW_SECTION_FULL,
                                           IDD_SLOW_SECTION_FULL}));
  // button 121 of the simple form opens the full one with every field as the one field
  Seen seen;
  Run({Press(121), NoteAndCancel(&seen, 169)});
  EditSlowSectionProperties(X, Y, 0, kSlow);
  EXPECT_EQ(Opened, (std::vector<uint32_t>{IDD_SLOW_SECTION_SIMPLE, IDD_SLOW_SECTION_FULL}));
  EXPECT_EQ(seen.text, u"40");
}

TEST_F(StopDialogs, SlowSectionRowsFillInAndRefuseByField) {
  struct Case {
    std::vector<std::pair<uint32_t, std::u16string>> fields;
    uint32_t focus;  // 0: stored
    int32_t a1, b0, c9;
  } cases[] = {
      {{{140, u""}}, 140, 0, 0, 0},     // row 0 A may not be empty
      {{{150, u"601"}}, 150, 0, 0, 0},  // row 3 B out of range
      {{{169, u"x"}}, 169, 0, 0, 0},    // row 9 C not a number
      {{{142, u"-1"}}, 142, 0, 0, 0},   // below 0
      {{{140, u"50"}, {141, u""}, {142, u""}, {143, u""}, {169, u"7"}}, 0, 50000, 50000, 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    SetSlow(X, 40000, 60000, 0, 1);
    Seen seen;
    Run({TypeAndOk(c.fields), NoteAndCancel(&seen, c.focus)});
    int r = EditSlowSectionProperties(X, Y, 0, kSlow);
    LfstElement* e = FindLfstAt(X, Y, 0);
    ASSERT_NE(e, nullptr);
    if (c.focus) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(Message(0), 377);
      EXPECT_EQ(MsgSeamCallCount(), 1);
      EXPECT_EQ(seen.focus, c.focus);
      EXPECT_EQ(e->limitsA[0], 40000);
    } else {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(e->limitsA[1], c.a1);  // the empty A of row 1 takes row 0's
      EXPECT_EQ(e->limitsB[0], c.b0);  // the empty B of row 0 takes the row's A
      EXPECT_EQ(e->limitsC[9], c.c9);
      EXPECT_EQ(e->limitsB[5], 60000);
    }
  }
}

TEST_F(StopDialogs, SlowSectionLimitsComeFromTheElementWhateverItsMask) {
  // a mask of 0 (as a file may hold) answers no limit to trains; the dialog still shows them
  SetSlow(X, 40500, 60000, 0, 0);
  LfstElement* before = FindLfstAt(X, Y, 0);
  Seen seen;
  Run({NoteAndCancel(&seen, 140)});
  EditSlowSectionProperties(X, Y, 0, kSlow);
  EXPECT_EQ(seen.text, u"40");
  Run({Press(DLGID_OK)});  // the mask becomes the first choice; the limits stay exact
  EXPECT_EQ(EditSlowSectionProperties(X, Y, 0, kSlow), 1);
  LfstElement* e = FindLfstAt(X, Y, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e, before);
  EXPECT_EQ(e->limitsA[0], 40500);
  EXPECT_EQ(e->limitsB[9], 60000);
  // unchanged now: nothing written
  Run({Press(DLGID_OK)});
  EXPECT_EQ(EditSlowSectionProperties(X, Y, 0, kSlow), 1);
  EXPECT_EQ(FindLfstAt(X, Y, 0), e);
}

// A line list longer than its field shows cut (information 867) and is kept whole when left
// alone: OK writes nothing, a changed limit stores the list as it was.
TEST_F(StopDialogs, SlowSectionLineListLongerThanItsFieldIsKept) {
  std::vector<uint32_t> lines = MakeLongLineList();
  int32_t a[10], b[10], c[10];
  for (int i = 0; i < 10; i++) a[i] = b[i] = c[i] = 40000;
  ASSERT_EQ(SetLfstAt(X, Y, 0, a, b, c, 16, 1, 3, lines.data(), (int)lines.size()), 0);
  auto listOf = [](int x) {
    static uint32_t words[LFST_MAX_LIST_WORDS];
    int n = 0;
    uint32_t mask = 0;
    if (GetLfstDetails(x, Y, 0, &mask, words, &n) < 0) return std::vector<uint32_t>{};
    return std::vector<uint32_t>(words, words + n);
  };
  LfstElement* before = FindLfstAt(X, Y, 0);
  Seen seen;
  Run({[&](WrapWindow dlg, uint32_t) {
    seen.text = DialogSeamText(dlg, 170);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditSlowSectionProperties(X, Y, 0, kSlow), 1);
  EXPECT_EQ(Opened, std::vector<uint32_t>{IDD_SLOW_SECTION_SIMPLE});
  EXPECT_EQ(Message(0), 867);
  EXPECT_GT(seen.text.size(), 1000u);
  EXPECT_EQ(FindLfstAt(X, Y, 0), before);  // nothing written
  EXPECT_EQ(listOf(X), lines);
  Run({TypeAndOk({{140, u"30"}})});
  EXPECT_EQ(EditSlowSectionProperties(X, Y, 0, kSlow), 1);
  ASSERT_NE(FindLfstAt(X, Y, 0), nullptr);
  EXPECT_EQ(FindLfstAt(X, Y, 0)->limitsC[9], 30000);
  EXPECT_EQ(listOf(X), lines);
  ClearLineTable();
}

TEST_F(StopDialogs, NewSlowSectionStartsWithTheValuesLastStored) {
  Run({TypeAndOk({{140, u"30"}})});
  EXPECT_EQ(EditSlowSectionProperties(X, Y, 0, kSlow), 1);
  Seen seen;
  Run({NoteAndCancel(&seen, 140)});
  EXPECT_EQ(EditSlowSectionProperties(X + 1, Y, 0, kSlow), 0);
  EXPECT_EQ(Opened, std::vector<uint32_t>{IDD_SLOW_SECTION_SIMPLE});
  EXPECT_EQ(seen.text, u"30");
  EXPECT_EQ(FindLfstAt(X + 1, Y, 0), nullptr);
  // a refused store leaves the old element: message 378
  Run({[](WrapWindow dlg, uint32_t) {
    DialogSeamType(dlg, 140, u"20");
    SetGlobalAllocFault(1);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditSlowSectionProperties(X, Y, 0, kSlow), 0);
  SetGlobalAllocFault(0);
  EXPECT_EQ(Message(0), 378);
  ASSERT_NE(FindLfstAt(X, Y, 0), nullptr);
  EXPECT_EQ(FindLfstAt(X, Y, 0)->limitsA[0], 30000);
}

// ---- buffer stop -----------------------------------------------------------------------------------

TEST_F(StopDialogs, BufferStopWaitIsCheckedAndKept) {
  struct Case {
    std::u16string wait;
    int message;
    uint32_t stored;
  } cases[] = {
      {u"abc", 385, 0}, {u"601", 385, 0}, {u"4294967296", 385, 0}, {u"", 0, 0}, {u" 600 ", 0, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PrellDeleteAll();
    Seen seen;
    Run({TypeAndOk({{140, c.wait}}), NoteAndCancel(&seen, 140)});
    int r = EditBufferStopProperties(X, Y, 0, kBuffer);
    EXPECT_EQ(Message(0), c.message);
    if (c.message) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(seen.focus, 140u);
      EXPECT_EQ(seen.text, c.wait);
      EXPECT_EQ(FindPrellAt(X, Y, 0), nullptr);
    } else {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(PrellGetWait(X, Y, 0), (int)c.stored);
    }
  }
  // unchanged: nothing written; a refused store keeps the old record
  PrellRecord* before = FindPrellAt(X, Y, 0);
  Run({Press(DLGID_OK)});
  EXPECT_EQ(EditBufferStopProperties(X, Y, 0, kBuffer), 1);
  EXPECT_EQ(FindPrellAt(X, Y, 0), before);
  Run({[](WrapWindow dlg, uint32_t) {
    DialogSeamType(dlg, 140, u"5");
    SetGlobalAllocFault(1);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditBufferStopProperties(X, Y, 0, kBuffer), 0);
  SetGlobalAllocFault(0);
  EXPECT_EQ(Message(0), 386);
  EXPECT_EQ(PrellGetWait(X, Y, 0), 600);
}

TEST_F(StopDialogs, TheStateChosenIsRememberedForNewElements) {
  Run({[](WrapWindow dlg, uint32_t) {
    WrapWindow bar = DialogSeamControlWindow(dlg, 340);
    DialogSeamSend(dlg, 0x0115 /* WM_VSCROLL */, 1 /* SB_LINEDOWN */, (intptr_t)bar);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditBufferStopProperties(X, Y, 0, kBuffer), 1);
  EXPECT_EQ(PrellGetAttr(X, Y, 0), 1);
  EXPECT_EQ(GetBufferStopDefault(), 1);
}

}  // namespace
