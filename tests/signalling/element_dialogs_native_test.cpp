// The route point, TP and Dwx dialogs through the native dialog seam: what each stores, the refusal
// of each faulty field with its message and focus, Cancel and a refused store leaving the element
// as it was, lists longer than their field kept when left alone, the clipboard round trips and
// placing through the element table's editors.
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform_native.h"
#include "elements/conditions.h"
#include "core/clipboard.h"
#include "elements/dwx.h"
#include "elements/rp.h"
#include "elements/schedule_text.h"
#include "elements/tp.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "resources/route_dialogs.h"
#include "signalling/element_dialog_util.h"
#include "signalling/element_dialogs.h"
#include "views/view_services.h"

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
UserFn TypeAndPress(std::vector<std::pair<uint32_t, std::u16string>> fields, uint32_t button) {
  return [fields, button](WrapWindow dlg, uint32_t) {
    for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
    DialogSeamPress(dlg, button);
  };
}
UserFn TypeAndOk(std::vector<std::pair<uint32_t, std::u16string>> fields) {
  return TypeAndPress(fields, DLGID_OK);
}
UserFn ClickAndOk(std::vector<uint32_t> clicks) {
  return [clicks](WrapWindow dlg, uint32_t) {
    for (uint32_t c : clicks) DialogSeamClick(dlg, c);
    DialogSeamPress(dlg, DLGID_OK);
  };
}
// Notes the focused field and its text, then cancels.
UserFn NoteAndCancel(uint32_t* focus, std::u16string* text) {
  return [=](WrapWindow dlg, uint32_t) {
    *focus = DialogSeamFocus(dlg);
    if (text && *focus) *text = DialogSeamText(dlg, *focus);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}
UserFn Read(uint32_t id, std::u16string* text, uint32_t then = DLGID_CANCEL) {
  return [=](WrapWindow dlg, uint32_t) {
    *text = DialogSeamText(dlg, id);
    DialogSeamPress(dlg, then);
  };
}

int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

constexpr uint32_t kDwxCode = 200;  // direction 1 (partner 2), states 0..1

struct ElementDialogs : ::testing::Test {
  uint32_t A = 0, B = 0;
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ASSERT_EQ(InitLineTable(), 1);
    ClearLineTable();
    ASSERT_EQ(CreateLine(u"A", 0, 0), 0);
    ASSERT_EQ(CreateLine(u"B", 0, 0), 0);
    A = (uint32_t)FindLineByName(u"A");
    B = (uint32_t)FindLineByName(u"B");
    DwxDeleteAll();
    RpDeleteAll();
    ExitTpStore();
    InitTpStore();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Users.clear();
    UserAt = 0;
    EditViews.active = -1;
    SetDwxSymbolForm(0);
    SetRoutePointSymbolForm(0);
  }
  void TearDown() override {
    SetGlobalAllocFault(0);
    DialogSeamReset();
    MsgSeamReset();
    DwxDeleteAll();
    RpDeleteAll();
    ExitTpStore();
    ClearLineTable();
    SetDwxSymbolForm(0);
    SetRoutePointSymbolForm(0);
    ExitGrid();
  }
  void Run(std::vector<UserFn> users) {
    Users = std::move(users);
    UserAt = 0;
    Opened.clear();
    MsgSeamReset();
  }
};

// ---- Dwx ------------------------------------------------------------------------------------------
struct DwxSnapshot {
  std::u16string name;
  uint32_t mask = 0, state = 0;
  std::vector<uint32_t> list;
  bool exists = false;
  bool operator==(const DwxSnapshot& o) const {
    return exists == o.exists && name == o.name && mask == o.mask && state == o.state &&
           list == o.list;
  }
};
DwxSnapshot TakeDwx(int x) {
  DwxSnapshot s;
  DwxRecord* r = FindDwxAt(x, 5, 0);
  if (!r) return s;
  s.exists = true;
  s.name = r->name;
  s.mask = r->directionMask, s.state = r->state;
  s.list.assign(r->list, r->list + r->listLength);
  return s;
}
std::vector<uint32_t> Words(const char16_t* text) {
  std::vector<uint32_t> w(COND_MAX_WORDS);
  int n = ParseConditionText(text, w.data(), COND_KIND_ALL, w.data(), 0, 1);
  w.resize(n > 0 ? (size_t)n : 0);
  return w;
}
void MakeDwx(int x, const char16_t* name, uint32_t mask, std::vector<uint32_t> list) {
  ASSERT_EQ(DwxCreateNamed(x, 5, 0, name, mask, 0), 0);
  ASSERT_EQ(DwxSetValues(x, 5, 0, (int)list.size(), list.data()), 0);
}

}  // namespace

// A new Dwx takes the default name, the chosen directions and state and the parsed list; the
// state becomes the form of the next new one.
TEST_F(ElementDialogs, NewDwxStoresWhatWasChosen) {
  std::u16string shownName;
  Run({[&](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, (uint32_t)IDD_DWX);
    shownName = DialogSeamText(dlg, 140);
    EXPECT_TRUE(DialogSeamChecked(dlg, ELEMDLG_DIR_OWN));
    DialogSeamClick(dlg, ELEMDLG_DIR_BOTH);
    DialogSeamSend(dlg, DLGMSG_VSCROLL, SB_CODE_LINEDOWN,
                   (intptr_t)DialogSeamControlWindow(dlg, ELEMDLG_STATE_STEP));
    DialogSeamType(dlg, 141, u"A(Z=3-7,L=B)");
    DialogSeamPress(dlg, DLGID_OK);
  }});
  EXPECT_EQ(EditDwxAt(5, 5, 0, kDwxCode), 2);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  DwxSnapshot s = TakeDwx(5);
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.name, u"DW_000001");
  EXPECT_NE(shownName.find(u"DW_000001"), std::u16string::npos);
  EXPECT_EQ(s.mask, 3u);
  EXPECT_EQ(s.state, 1u);
  EXPECT_EQ(GetDwxSymbolForm(), 1);
  EXPECT_EQ(s.list, Words(u"A(Z=3-7,L=B)"));
  EXPECT_FALSE(s.list.empty());
}

// Each faulty field: its message, the focus on it with the typed text kept; the existing element
// is unchanged after the final Cancel.
TEST_F(ElementDialogs, DwxRefusesEachFaultyFieldOnItsField) {
  MakeDwx(5, u"West", 1, Words(u"A(L=B)"));
  MakeDwx(7, u"East", 2, {});
  const struct {
    uint32_t field;
    const char16_t* text;
    int message;
    uint32_t focus;
  } cases[] = {
      {140, u"", 811, 140},     {140, u"  ", 811, 140}, {140, u"We;st", 812, 140},
      {140, u"East", 815, 140}, {141, u"A(Z=", 0, 141}, {141, u"Nowhere", 0, 141},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    DwxSnapshot before = TakeDwx(5);
    uint32_t focus = 0;
    std::u16string kept;
    Run({TypeAndOk({{c.field, c.text}}), NoteAndCancel(&focus, &kept)});
    EXPECT_EQ(EditDwxAt(5, 5, 0, kDwxCode), 1);
    ASSERT_GE(MsgSeamCallCount(), 1);
    if (c.message) EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(kept, c.text);
    EXPECT_TRUE(TakeDwx(5) == before);
  }
  const MsgBoxCall* bad = nullptr;
  Run({TypeAndOk({{140, u"We;st"}}), Press(DLGID_CANCEL)});
  EditDwxAt(5, 5, 0, kDwxCode);
  bad = MsgSeamCall(0);
  ASSERT_NE(bad, nullptr);
  EXPECT_NE(std::u16string(bad->text).find(u"\";\""), std::u16string::npos);
}

// Cancel and a store that runs out of memory leave name, directions and list as they were; a
// renamed element keeps its list.
TEST_F(ElementDialogs, DwxCancelAndARefusedStoreKeepTheElement) {
  MakeDwx(5, u"West", 1, Words(u"A(L=B)"));
  DwxSnapshot before = TakeDwx(5);
  Run({TypeAndPress({{140, u"North"}, {141, u""}}, DLGID_CANCEL)});
  EXPECT_EQ(EditDwxAt(5, 5, 0, kDwxCode), 1);
  EXPECT_TRUE(TakeDwx(5) == before);
  for (int fault = 1; fault <= 2; fault++) {
    SCOPED_TRACE(fault);
    Run({[fault](WrapWindow dlg, uint32_t) {
           DialogSeamType(dlg, 140, u"North");
           DialogSeamType(dlg, 141, u"A(L=B),B(L=A)");
           SetGlobalAllocFault(fault);
           DialogSeamPress(dlg, DLGID_OK);
         },
         Press(DLGID_CANCEL)});
    EXPECT_EQ(EditDwxAt(5, 5, 0, kDwxCode), 1);
    SetGlobalAllocFault(0);
    EXPECT_TRUE(TakeDwx(5) == before);
    EXPECT_GE(MsgSeamCallCount(), 1);
  }
  Run({TypeAndOk({{140, u"North"}})});
  EXPECT_EQ(EditDwxAt(5, 5, 0, kDwxCode), 2);
  DwxSnapshot after = TakeDwx(5);
  EXPECT_EQ(after.name, u"North");
  EXPECT_EQ(after.list, before.list);
}

// A list too long for its field is told on opening and, left alone, kept whole by OK.
TEST_F(ElementDialogs, DwxListLongerThanItsFieldIsKeptWhenLeftAlone) {
  std::vector<uint32_t> list;
  for (int i = 0; i < 100; i++) {
    uint32_t entry[6] = {1,
                         i % 2 ? A : B,
                         LREF_WINDOWS,
                         1,
                         0x01000000u | (uint32_t)(i % 20) << 16,
                         0x02000000u | 7u << 16};
    list.insert(list.end(), entry, entry + 6);
  }
  MakeDwx(5, u"West", 1, list);
  std::u16string shown;
  Run({Read(141, &shown, DLGID_OK)});
  EXPECT_EQ(EditDwxAt(5, 5, 0, kDwxCode), 2);
  EXPECT_EQ(Message(0), 867);
  EXPECT_LT(shown.size(), (size_t)COND_TEXT_CAPACITY);
  EXPECT_EQ(TakeDwx(5).list, list);
}

// Copy in one element's dialog and paste in another's: name and list arrive, fields cut to the
// field's capacity.
TEST_F(ElementDialogs, DwxClipboardRoundTrip) {
  MakeDwx(5, u"West", 1, Words(u"A(L=B)"));
  Run({Press(ELEMDLG_COPY_BUTTON), Press(DLGID_CANCEL)});
  EXPECT_EQ(EditDwxAt(5, 5, 0, kDwxCode), 1);
  std::u16string name, list;
  Run({Press(ELEMDLG_PASTE_BUTTON), [&](WrapWindow dlg, uint32_t) {
         name = DialogSeamText(dlg, 140);
         list = DialogSeamText(dlg, 141);
         DialogSeamType(dlg, 140, u"Copy");
         DialogSeamPress(dlg, DLGID_OK);
       }});
  EXPECT_EQ(EditDwxAt(7, 5, 0, kDwxCode), 2);
  EXPECT_EQ(name, u"West");
  EXPECT_EQ(list, u"A(L=B)");
  EXPECT_EQ(TakeDwx(7).list, TakeDwx(5).list);
}

// Placing from the table: Cancel leaves the cell as it was, OK writes symbol and element.
TEST_F(ElementDialogs, PlacingADwxOpensItsDialog) {
  Run({Press(DLGID_CANCEL)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kDwxCode, 0), PLACE_DECLINED);
  EXPECT_EQ(GetCell(5, 5, 0), (uint32_t)CELL_EMPTY);
  EXPECT_FALSE(TakeDwx(5).exists);
  Run({Press(DLGID_OK)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kDwxCode, 0), PLACE_DONE);
  EXPECT_EQ(GetCell(5, 5, 0), kDwxCode);
  EXPECT_TRUE(TakeDwx(5).exists);
  EXPECT_EQ(Opened, std::vector<uint32_t>{IDD_DWX});
}

// ---- route points ----------------------------------------------------------------------------------
namespace {
constexpr uint32_t kRpCode = 192;  // direction 1 (partner 2), states 0..3

struct RpSnapshot {
  bool exists = false;
  uint32_t type = 0, mask = 0, state = 0, flags = 0, word = 0;
  int32_t values[4] = {};
  std::vector<uint32_t> lists[4];
  bool operator==(const RpSnapshot& o) const {
    if (exists != o.exists || type != o.type || mask != o.mask || state != o.state ||
        flags != o.flags || word != o.word)
      return false;
    for (int i = 0; i < 4; i++)
      if (values[i] != o.values[i] || lists[i] != o.lists[i]) return false;
    return true;
  }
};
RpSnapshot TakeRp(int x) {
  RpSnapshot s;
  RpRecord* r = FindRpAt(x, 5, 0);
  if (!r) return s;
  s.exists = true;
  s.type = r->type, s.mask = r->directionMask, s.state = r->state, s.flags = r->flags;
  s.word = r->actionWord;
  for (int i = 0; i < 4; i++) s.values[i] = r->values[i];
  static const int kSelector[4] = {1, 2, 4, 5};
  for (int i = 0; i < 4; i++) {
    const uint32_t* list = nullptr;
    uint32_t w;
    int32_t a, b, c, d;
    int n = RpGetList(x, 5, 0, kSelector[i], &list, &w, &a, &b, &c, &d);
    if (n > 0) s.lists[i].assign(list, list + n);
  }
  return s;
}
std::vector<uint32_t> LineWords(const char16_t* text, int kind) {
  std::vector<uint32_t> w(COND_MAX_WORDS);
  int n = ParseConditionText(text, w.data(), kind, w.data(), 0, 1);
  w.resize(n > 0 ? (size_t)n : 0);
  return w;
}
void MakeRp(int x, std::vector<uint32_t> l1, std::vector<uint32_t> l2) {
  ASSERT_EQ(RpReplaceAt(x, 5, 0, RP_TYPE_SELECTED, 1, 2), 0);
  uint32_t lengths[4] = {(uint32_t)l1.size(), (uint32_t)l2.size(), 0, 0};
  std::vector<uint32_t> words = l1;
  words.insert(words.end(), l2.begin(), l2.end());
  ASSERT_EQ(RpSetLists(x, 5, 0, lengths, 0x80, -3, 4, 5, 6, 0, words.data()), 0);
}
}  // namespace

// A new route point: type, directions, the special state, both line lists and the actions set in
// the action dialog; the values travel in the order 1, 4, 3, 2.
TEST_F(ElementDialogs, NewRoutePointStoresItsFieldsAndActions) {
  std::u16string shownValues;
  Run({[&](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_ROUTE_POINT);
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, 197)), u"1,0,15,30");
         DialogSeamClick(dlg, 421);
         DialogSeamClick(dlg, ELEMDLG_DIR_BOTH);
         DialogSeamClick(dlg, 430);
         DialogSeamType(dlg, 140, u"A");
         DialogSeamType(dlg, 141, u"B(L=A)");
         DialogSeamPress(dlg, 120);
       },
       [&](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_RP_ACTIONS);
         DialogSeamClick(dlg, 430);
         DialogSeamType(dlg, 140, u"-5");
         DialogSeamType(dlg, 141, u"2");
         DialogSeamType(dlg, 142, u"3");
         DialogSeamType(dlg, 143, u"4");
         DialogSeamPress(dlg, DLGID_OK);
       },
       [&](WrapWindow dlg, uint32_t) {
         shownValues = DialogSeamText(dlg, 197);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  EXPECT_EQ(EditRoutePoint(5, 5, 0, kRpCode), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(shownValues, u"-5,2,3,4");
  RpSnapshot s = TakeRp(5);
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.type, RP_TYPE_ALL);
  EXPECT_EQ(s.mask, 3u);
  EXPECT_EQ(s.flags, RP_SPECIAL_STATE);
  EXPECT_EQ(s.word, 0x40u);
  const int32_t values[4] = {-5, 4, 3, 2};  // values 1, 2, 3, 4 of the record
  for (int i = 0; i < 4; i++) EXPECT_EQ(s.values[i], values[i]) << i;
  EXPECT_EQ(s.lists[0], LineWords(u"A", COND_KIND_TIMES));
  EXPECT_EQ(s.lists[1], LineWords(u"B(L=A)", COND_KIND_ROUTE));
  EXPECT_FALSE(s.lists[1].empty());
}

// The action dialog's values: each refusal with its message and field; Cancel keeps the word.
TEST_F(ElementDialogs, RoutePointActionValuesAreChecked) {
  const struct {
    std::vector<std::pair<uint32_t, std::u16string>> typed;
    int message;
    uint32_t focus;
  } cases[] = {
      {{{140, u"x"}}, 893, 140},          {{{142, u""}}, 893, 142},
      {{{140, u"200"}}, 892, 140},        {{{140, u"-200"}}, 892, 140},
      {{{140, u"4294967297"}}, 892, 140}, {{{141, u"601"}, {143, u"700"}}, 898, 143},
      {{{142, u"4294967296"}}, 898, 142},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message * 1000 + (int)c.focus);
    uint32_t focus = 0;
    std::u16string kept;
    Run({Press(120), TypeAndOk(c.typed), NoteAndCancel(&focus, &kept), Press(DLGID_CANCEL)});
    EXPECT_EQ(EditRoutePoint(5, 5, 0, kRpCode), 1);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.focus);
    for (const auto& t : c.typed)
      if (t.first == c.focus) EXPECT_EQ(kept, t.second);
    EXPECT_FALSE(TakeRp(5).exists);
  }
}

// OK rebuilds the action word: 256 added unless split or join; bits outside 8..512 are told.
TEST_F(ElementDialogs, RoutePointActionWordIsRebuilt) {
  const struct {
    std::vector<uint32_t> clicks;
    uint32_t word;
    bool told;
  } cases[] = {
      {{}, 0x100, false},         {{431}, 0x80, false}, {{430, 434}, 0x340, false},
      {{437, 441}, 0x128, false}, {{435}, 0x102, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    RpDeleteAll();
    Run({Press(120), ClickAndOk(c.clicks), Press(DLGID_OK)});
    EXPECT_EQ(EditRoutePoint(5, 5, 0, kRpCode), 0);
    EXPECT_EQ(TakeRp(5).word, c.word);
    EXPECT_EQ(MsgSeamCallCount(), c.told ? 1 : 0);
    if (c.told) EXPECT_EQ(Message(0), 891);
  }
}

// A list that does not parse reopens on its field: line lists 140, 141, destination lists 142, 143.
TEST_F(ElementDialogs, RoutePointBadListsReopenOnTheirField) {
  MakeRp(5, LineWords(u"A", COND_KIND_TIMES), {});
  RpSnapshot before = TakeRp(5);
  const struct {
    uint32_t field;
    const char16_t* text;
  } cases[] = {{140, u"A(Z="}, {141, u"Nowhere"}, {142, u"Nowhere:3"}, {143, u"Nowhere"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    uint32_t focus = 0;
    std::u16string kept;
    std::vector<UserFn> users = {TypeAndOk({{c.field, c.text}})};
    if (c.field >= 142) users.push_back(Press(DLGID_CANCEL));  // the depot list is not wanted
    users.push_back(NoteAndCancel(&focus, &kept));
    Run(users);
    EXPECT_EQ(EditRoutePoint(5, 5, 0, kRpCode), 1);
    if (c.field < 142) EXPECT_GE(MsgSeamCallCount(), 1);
    EXPECT_EQ(focus, c.field);
    EXPECT_EQ(kept, c.text);
    EXPECT_TRUE(TakeRp(5) == before);
  }
}

// Cancel, and a store that runs out of memory, leave the route point as it was.
TEST_F(ElementDialogs, RoutePointCancelAndARefusedStoreKeepIt) {
  MakeRp(5, LineWords(u"A", COND_KIND_TIMES), LineWords(u"B(L=A)", COND_KIND_ROUTE));
  RpSnapshot before = TakeRp(5);
  Run({[](WrapWindow dlg, uint32_t) {
    DialogSeamClick(dlg, 421);
    DialogSeamType(dlg, 140, u"B");
    DialogSeamPress(dlg, DLGID_CANCEL);
  }});
  EXPECT_EQ(EditRoutePoint(5, 5, 0, kRpCode), 1);
  EXPECT_TRUE(TakeRp(5) == before);
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamClick(dlg, 421);
         DialogSeamClick(dlg, ELEMDLG_DIR_PARTNER);
         DialogSeamType(dlg, 140, u"B");
         SetGlobalAllocFault(1);
         DialogSeamPress(dlg, DLGID_OK);
       },
       [](WrapWindow dlg, uint32_t) {
         SetGlobalAllocFault(0);
         DialogSeamPress(dlg, DLGID_CANCEL);
       }});
  EXPECT_EQ(EditRoutePoint(5, 5, 0, kRpCode), 1);
  EXPECT_EQ(Message(0), 758);
  RpSnapshot after = TakeRp(5);
  EXPECT_TRUE(after == before);
  // A new route point whose lists cannot be stored is not left behind.
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamType(dlg, 140, u"A");
         SetGlobalAllocFault(2);
         DialogSeamPress(dlg, DLGID_OK);
       },
       [](WrapWindow dlg, uint32_t) {
         SetGlobalAllocFault(0);
         DialogSeamPress(dlg, DLGID_CANCEL);
       }});
  EXPECT_EQ(EditRoutePoint(7, 5, 0, kRpCode), 1);
  EXPECT_FALSE(TakeRp(7).exists);
}

// Copy and paste: the lists, the action word and values and the type come back; a damaged values
// line gives 1, 0, 15, 30 and an unreadable word 0.
TEST_F(ElementDialogs, RoutePointClipboardRoundTripAndDamagedLines) {
  MakeRp(5, LineWords(u"A", COND_KIND_TIMES), LineWords(u"B(L=A)", COND_KIND_ROUTE));
  FindRpAt(5, 5, 0)->type = RP_TYPE_ALL;
  Run({Press(ELEMDLG_COPY_BUTTON), Press(DLGID_CANCEL)});
  EditRoutePoint(5, 5, 0, kRpCode);
  Run({Press(ELEMDLG_PASTE_BUTTON), Press(DLGID_OK)});
  EXPECT_EQ(EditRoutePoint(7, 5, 0, kRpCode), 0);
  RpSnapshot a = TakeRp(5), b = TakeRp(7);
  EXPECT_EQ(b.type, RP_TYPE_ALL);
  EXPECT_EQ(b.word, a.word);
  for (int i = 0; i < 4; i++) EXPECT_EQ(b.values[i], a.values[i]);
  EXPECT_EQ(b.lists[0], a.lists[0]);
  EXPECT_EQ(b.lists[1], a.lists[1]);
  const char16_t* lines[] = {u"", u"", u"12x", u"", u"", u"-1,2,3", u"31"};
  const struct {
    const char16_t* word;
    const char16_t* values;
    std::u16string wantWord, wantValues;
  } cases[] = {
      {u"12x", u"-1,2,3", u"12", u"1,0,15,30"},
      {u"x", u"-300,2,3,4", u"0", u"-300,2,3,4"},
      {u"", u"-2147483648,4294967295,4294967295,4294967295", u"0",
       u"-2147483648,4294967295,4294967295,4294967295"},
      {u"7", u"1,2,3,-4", u"7", u"1,0,15,30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.values, c.values + std::char_traits<char16_t>::length(c.values)));
    ClearClipboard();
    lines[2] = c.word;
    lines[5] = c.values;
    for (const char16_t* l : lines) ASSERT_EQ(AppendClipboardLine(l), 0);
    std::u16string word, values;
    Run({Press(ELEMDLG_PASTE_BUTTON), [&](WrapWindow dlg, uint32_t) {
           word = DialogSeamText(dlg, 196);
           values = DialogSeamText(dlg, 197);
           DialogSeamPress(dlg, DLGID_CANCEL);
         }});
    EditRoutePoint(9, 5, 0, kRpCode);
    EXPECT_EQ(word, c.wantWord);
    EXPECT_EQ(values, c.wantValues);
  }
}

// Placing: Cancel leaves the cell as it was.
TEST_F(ElementDialogs, PlacingARoutePointOpensItsDialog) {
  Run({Press(DLGID_CANCEL)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kRpCode, 0), PLACE_DECLINED);
  EXPECT_EQ(GetCell(5, 5, 0), (uint32_t)CELL_EMPTY);
  Run({Press(DLGID_OK)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kRpCode, 0), PLACE_DONE);
  EXPECT_EQ(GetCell(5, 5, 0), kRpCode);
  EXPECT_TRUE(TakeRp(5).exists);
}

// ---- TP elements -----------------------------------------------------------------------------------
namespace {
constexpr uint32_t kTpCode = 152;  // direction 1 (partner 2), states 0..18
constexpr uint32_t kRow = 142;     // field of schedule row 0

struct TpSnapshot {
  bool exists = false;
  std::u16string name;
  uint32_t flags = 0, mask = 0, value = 0;
  int queue = 0, capacity = 0, parts = 0;
  uint32_t times[6] = {};
  std::vector<uint32_t> list;
  std::vector<std::u16string> days;  // the 24 rows of each weekday, joined by "|"
  bool operator==(const TpSnapshot& o) const {
    return exists == o.exists && name == o.name && flags == o.flags && mask == o.mask &&
           value == o.value && queue == o.queue && capacity == o.capacity && parts == o.parts &&
           std::equal(times, times + 6, o.times) && list == o.list && days == o.days;
  }
};
TpSnapshot TakeTp(int x) {
  TpSnapshot s;
  static ScheduleWeek week;
  static uint32_t list[COND_MAX_WORDS];
  char16_t name[ELEMENT_NAME_CHARS];
  int length = 0;
  if (GetTpInfoAt(x, 5, 0, name, &s.flags, &s.mask, &s.queue, &s.capacity, s.times, &s.value,
                  nullptr, &s.parts, &length, list, week) != 0)
    return s;
  s.exists = true;
  s.name = name;
  s.list.assign(list, list + length);
  static ScheduleRow rows[SCHED_ROWS];
  for (int d = 1; d <= 7; d++) {
    FormatScheduleDay(&week, d, nullptr, rows);
    std::u16string all;
    for (int r = 0; r < SCHED_ROWS; r++) all += std::u16string(rows[r]) + u"|";
    s.days.push_back(all);
  }
  return s;
}
std::u16string Row(const TpSnapshot& s, int day, int row) {
  const std::u16string& all = s.days[(size_t)day - 1];
  size_t at = 0;
  for (int r = 0; r < row; r++) at = all.find(u'|', at) + 1;
  return all.substr(at, all.find(u'|', at) - at);
}
void MakeTp(int x, const char16_t* name, uint32_t flags = 0, uint32_t value = 0) {
  uint32_t times[6] = {};
  ASSERT_EQ(SetTpAt(x, 5, 0, name, flags, 1, 0, 0, 4, times, value), 0);
}
UserFn Key(uint32_t vk) {
  return [vk](WrapWindow dlg, uint32_t) { DialogSeamSend(dlg, DLGMSG_KEY, vk, 0); };
}
}  // namespace

// A new TP: the default name, the answer to unfit trains, the additional values, times on two
// weekday pages (Tuesday unticked on Monday's page and reached with F3) and the line list.
TEST_F(ElementDialogs, NewTpStoresItsPagesAndValues) {
  std::u16string name;
  int tuesdayTicked = -1;
  Run({[&](WrapWindow dlg, uint32_t t) {
         EXPECT_EQ(t, (uint32_t)IDD_TP);
         name = DialogSeamText(dlg, 140);
         tuesdayTicked = DialogSeamChecked(dlg, 442);
         DialogSeamClick(dlg, 442);
         DialogSeamClick(dlg, 452);
         DialogSeamType(dlg, kRow + 8, u"15,45");
         DialogSeamType(dlg, 141, u"A(L=B)");
         DialogSeamSend(dlg, DLGMSG_KEY, 0x72, 0);  // F3: Tuesday
       },
       [&](WrapWindow dlg, uint32_t) {
         EXPECT_EQ(std::u16string(DialogSeamText(dlg, kRow + 8)), u"");
         EXPECT_TRUE(DialogSeamChecked(dlg, 442));
         EXPECT_FALSE(DialogSeamChecked(dlg, 441));
         DialogSeamType(dlg, kRow + 9, u"0:30");
         DialogSeamPress(dlg, 120);
       },
       TypeAndOk({{140, u"2"}, {141, u"5"}, {142, u"Mon:6:00"}, {148, u"30"}}), Press(DLGID_OK)});
  EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 2);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(tuesdayTicked, 1);
  TpSnapshot s = TakeTp(5);
  ASSERT_TRUE(s.exists);
  EXPECT_NE(name.find(s.name), std::u16string::npos);
  EXPECT_EQ(s.flags, TP_UNFIT_3 | TP_WITH_VALUE);
  EXPECT_EQ(s.value, 30000u);
  EXPECT_EQ(s.queue, 2);
  EXPECT_EQ(s.capacity, 5);
  EXPECT_EQ(s.times[0], PackDayTime(1, 6, 0, 0));
  EXPECT_EQ(Row(s, 1, 8), u"15,45");
  EXPECT_EQ(Row(s, 7, 8), u"15,45");
  EXPECT_EQ(Row(s, 2, 8), u"");
  EXPECT_EQ(Row(s, 2, 9), u"0:30");
  EXPECT_FALSE(s.list.empty());
}

// The example line list of the TP element's help page, as the page writes it.
std::u16string TpHelpExample() {
  std::ifstream f(std::string(QUIL_TEST_SOURCE_DIR) + "/tools/help/topics/43036.htm");
  std::stringstream all;
  all << f.rdbuf();
  std::smatch m;
  std::string page = all.str();
  if (!std::regex_search(page, m, std::regex("<tt id=\"line-list-example\">([^<]*)</tt>")))
    return u"";
  std::string text = m[1].str();
  return std::u16string(text.begin(), text.end());
}

// The line lists a user tries from the help: a line name alone, with a comma after it, a line the
// network does not have yet (made on yes), and the help page's own example. Each is stored with no
// message but the offer of the new line, and holds the lines it names.
TEST_F(ElementDialogs, TpTakesTheLineListsTheHelpSuggests) {
  ASSERT_EQ(CreateLine(u"S1", 0, 0), 0);
  ASSERT_EQ(CreateLine(u"S2", 0, 0), 0);
  const std::u16string example = TpHelpExample();
  ASSERT_NE(example, u"") << "no example on the help page";
  const struct {
    std::u16string text;
    int offered;  // the new-line question answered yes
    std::vector<const char16_t*> lines;
  } cases[] = {
      {u"S1", 0, {u"S1"}},   {u"S1,", 0, {u"S1"}},         {u"S1+A, B", 0, {u"S1", u"A", u"B"}},
      {u"NEU", 1, {u"NEU"}}, {example, 0, {u"S1", u"S2"}},
  };
  int x = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    Run({TypeAndOk({{141, c.text}}), Press(DLGID_CANCEL)});
    if (c.offered) MsgSeamPushAnswer(MSG_RESULT_YES);
    EXPECT_EQ(EditTpAt(x, 5, 0, kTpCode), 2);
    EXPECT_EQ(MsgSeamCallCount(), c.offered);
    if (c.offered) EXPECT_EQ(Message(0), 660);
    TpSnapshot s = TakeTp(x);
    ASSERT_TRUE(s.exists);
    for (const char16_t* line : c.lines) {
      int id = FindLineByName(line);
      ASSERT_GT(id, 0);
      EXPECT_EQ(LineRefListContains(s.list.data(), (int)s.list.size(), (uint32_t)id), 1);
    }
    x += 2;
  }
}

// Each refusal of the TP dialog and its additional values: message, focus and the typed text.
TEST_F(ElementDialogs, TpRefusesEachFaultyField) {
  MakeTp(5, u"West");
  MakeTp(7, u"East");
  TpSnapshot before = TakeTp(5);
  const struct {
    bool values;  // in the additional-values dialog
    uint32_t field;
    const char16_t* text;
    int message;
  } cases[] = {
      {false, 140, u"", 882},     {false, 140, u"a;b", 883},       {false, 140, u"\"West", 885},
      {false, 140, u"East", 888}, {false, kRow + 3, u"x", 0},      {false, 141, u"Nowhere", 0},
      {false, 141, u"S*", 664},   {false, 141, u"*", 868},         {true, 140, u"6", 877},
      {true, 141, u"61", 878},    {true, 141, u"x", 878},          {true, 148, u"601", 786},
      {true, 148, u"0", 786},     {true, 148, u"4294967297", 786}, {true, 142, u"25:00", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    uint32_t focus = 0;
    std::u16string kept;
    if (c.values)
      Run({Press(120), TypeAndOk({{c.field, c.text}}), NoteAndCancel(&focus, &kept),
           Press(DLGID_CANCEL)});
    else
      Run({TypeAndOk({{c.field, c.text}}), NoteAndCancel(&focus, &kept)});
    EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 1);
    ASSERT_GE(MsgSeamCallCount(), 1);
    if (c.message) EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, c.field);
    EXPECT_EQ(kept, c.text);
    EXPECT_TRUE(TakeTp(5) == before);
  }
}

// Cancel and a schedule that cannot be stored leave the element as it was; a new one that cannot
// be stored is not left behind.
TEST_F(ElementDialogs, TpCancelAndARefusedStoreKeepIt) {
  MakeTp(5, u"West", TP_UNFIT_2);
  TpSnapshot before = TakeTp(5);
  Run({TypeAndPress({{140, u"North"}, {kRow, u"5"}}, DLGID_CANCEL)});
  EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 1);
  EXPECT_TRUE(TakeTp(5) == before);
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamType(dlg, 140, u"North");
         DialogSeamClick(dlg, 453);
         DialogSeamType(dlg, kRow, u"5");
         SetGlobalAllocFault(3);
         DialogSeamPress(dlg, DLGID_OK);
       },
       [](WrapWindow dlg, uint32_t) {
         SetGlobalAllocFault(0);
         DialogSeamPress(dlg, DLGID_CANCEL);
       }});
  EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 1);
  EXPECT_EQ(Message(0), 860);
  EXPECT_TRUE(TakeTp(5) == before);
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamType(dlg, kRow, u"5");
         SetGlobalAllocFault(4);
         DialogSeamPress(dlg, DLGID_OK);
       },
       [](WrapWindow dlg, uint32_t) {
         SetGlobalAllocFault(0);
         DialogSeamPress(dlg, DLGID_CANCEL);
       }});
  EXPECT_EQ(EditTpAt(9, 5, 0, kTpCode), 1);
  EXPECT_FALSE(TakeTp(9).exists);
}

// OK without a change keeps a value of no whole second and a line list longer than its field.
TEST_F(ElementDialogs, TpLeftAloneKeepsItsValueAndList) {
  MakeTp(5, u"West", TP_WITH_VALUE, 1500);
  std::vector<uint32_t> list;
  for (int i = 0; i < 100; i++) {
    uint32_t entry[6] = {1,
                         i % 2 ? A : B,
                         LREF_WINDOWS,
                         1,
                         0x01000000u | (uint32_t)(i % 20) << 16,
                         0x02000000u | 7u << 16};
    list.insert(list.end(), entry, entry + 6);
  }
  static const uint8_t kEmpty[3] = {0x7F, 0xFF, 0};
  ASSERT_EQ(SetTpScheduleData(FindTpAt(5, 5, 0), list.data(), (int)list.size(), kEmpty, 3), 0);
  Run({Press(120), Press(DLGID_OK), Press(DLGID_OK)});
  EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 2);
  EXPECT_EQ(Message(0), 867);
  TpSnapshot s = TakeTp(5);
  EXPECT_EQ(s.value, 1500u);
  EXPECT_EQ(s.list, list);
}

// The time offset shifts the shown page; an offset of 0 changes nothing.
TEST_F(ElementDialogs, TpShiftsItsPageByAnOffset) {
  std::u16string shifted, unchanged;
  Run({TypeAndPress({{kRow + 8, u"15,45"}, {kRow + 23, u"50"}}, 121), TypeAndOk({{140, u"1"}}),
       [&](WrapWindow dlg, uint32_t) {
         shifted = std::u16string(DialogSeamText(dlg, kRow + 9)) + u"/" +
                   DialogSeamText(dlg, kRow + 0) + u"/" + DialogSeamText(dlg, kRow + 8);
         DialogSeamPress(dlg, 121);
       },
       Press(DLGID_OK),
       [&](WrapWindow dlg, uint32_t) {
         unchanged = DialogSeamText(dlg, kRow + 9);
         DialogSeamPress(dlg, DLGID_OK);
       }});
  EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 2);
  EXPECT_EQ(shifted, u"15,45/50/");
  EXPECT_EQ(unchanged, u"15,45");
  EXPECT_EQ(Row(TakeTp(5), 3, 9), u"15,45");
}

// Copy from one TP and paste into a new one: values, times, line list and every page arrive.
TEST_F(ElementDialogs, TpClipboardRoundTrip) {
  Run({[](WrapWindow dlg, uint32_t) {
         DialogSeamClick(dlg, 443);
         DialogSeamType(dlg, kRow + 7, u"10,20:30");
         DialogSeamType(dlg, 141, u"A(L=B)");
         DialogSeamClick(dlg, 451);
         DialogSeamPress(dlg, 120);
       },
       TypeAndOk({{141, u"7"}, {140, u"3"}, {143, u"Sat:23:59:59"}, {148, u"12"}}),
       Press(DLGID_OK)});
  ASSERT_EQ(EditTpAt(5, 5, 0, kTpCode), 2);
  Run({Press(ELEMDLG_COPY_BUTTON), Press(DLGID_CANCEL)});
  EditTpAt(5, 5, 0, kTpCode);
  Run({Press(ELEMDLG_PASTE_BUTTON), TypeAndOk({{140, u"Copy"}})});
  EXPECT_EQ(EditTpAt(7, 5, 0, kTpCode), 2);
  TpSnapshot a = TakeTp(5), b = TakeTp(7);
  EXPECT_EQ(b.flags, a.flags);
  EXPECT_EQ(b.value, 12000u);
  EXPECT_EQ(b.queue, 3);
  EXPECT_EQ(b.capacity, 7);
  EXPECT_TRUE(std::equal(a.times, a.times + 6, b.times));
  EXPECT_EQ(b.list, a.list);
  EXPECT_EQ(b.days, a.days);
  EXPECT_EQ(Row(b, 3, 7), u"");
  EXPECT_EQ(Row(b, 1, 7), u"10,20:30");
}

// A damaged values line: each field taken only when valid.
TEST(TpValuesLine, DamagedFieldsAreDropped) {
  const struct {
    const char16_t* line;
    uint32_t flags;
    int queue, capacity;
    uint32_t time0, value;
  } cases[] = {
      {u"2,1,1,3,7,1060000,0,0,0,0,0,12000", TP_UNFIT_3 | TP_WITH_VALUE, 3, 7, 0x01060000, 12000},
      {u"2,0,0,3,61,0,0,0,0,0,0,-1", TP_UNFIT_3 | TP_NO_EVENT | TP_QUEUED_5, 3, 4, 0, 0},
      {u"0,1,1,9,7,180000,0,0,0,0,0,600001", 0, 1, 7, 0x7F000000, 0},
      {u"1,1,1,-1,-5,7f190000,0,0,0,0,0,0", TP_UNFIT_2, 1, 4, 0x01020304, 0},
      {u"3,1,1,2,4,80000,0,0,0,0,0,600000", TP_UNFIT_4 | TP_WITH_VALUE, 2, 4, 0x7F080000, 600000},
      {u"3,1,x", TP_UNFIT_4, 1, 4, 0x01020304, 0},
      {u"", 0, 1, 4, 0x01020304, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line)));
    TpValues v{};
    v.queueCount = 1, v.capacity = 4, v.times[0] = 0x01020304;
    ReadTpValuesLine(c.line, &v);
    EXPECT_EQ(v.flags, c.flags);
    EXPECT_EQ(v.queueCount, c.queue);
    EXPECT_EQ(v.capacity, c.capacity);
    EXPECT_EQ(v.times[0], c.time0);
    EXPECT_EQ(v.value, c.value);
  }
}

// A new TP named as another: joined as a part, keeping the element's values when the user says so.
TEST_F(ElementDialogs, NewTpNamedAsAnotherJoinsIt) {
  MakeTp(5, u"West", TP_UNFIT_2);
  TpSnapshot before = TakeTp(5);
  Run({TypeAndOk({{140, u"West"}, {kRow, u"5"}})});
  MsgSeamPushAnswer(MSG_RESULT_YES);
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(EditTpAt(7, 5, 0, kTpCode), 2);
  EXPECT_EQ(Message(0), 889);
  EXPECT_EQ(Message(1), 890);
  TpSnapshot after = TakeTp(5);
  EXPECT_EQ(after.parts, 1);
  after.parts = 0;
  EXPECT_TRUE(after == before);
  uint32_t focus = 0;
  Run({TypeAndOk({{140, u"West"}}), NoteAndCancel(&focus, nullptr)});
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(EditTpAt(9, 5, 0, kTpCode), 1);
  EXPECT_EQ(focus, 140u);
  EXPECT_FALSE(TakeTp(9).exists);
}

// Placing: Cancel leaves the cell as it was.
TEST_F(ElementDialogs, PlacingATpOpensItsDialog) {
  Run({Press(DLGID_CANCEL)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kTpCode, 0), PLACE_DECLINED);
  EXPECT_EQ(GetCell(5, 5, 0), (uint32_t)CELL_EMPTY);
  Run({Press(DLGID_OK)});
  EXPECT_EQ(PlaceSymbolAt(5, 5, 0, kTpCode, 0), PLACE_DONE);
  EXPECT_TRUE(TakeTp(5).exists);
}

// ---- the lists -------------------------------------------------------------------------------------
namespace {
std::u16string Plain(const char16_t* item) {
  std::u16string s;
  for (const char16_t* p = item; *p; p++) {
    if (*p == 1) {  // a cell picture: code and state
      p += 3;
      continue;
    }
    s += *p;
  }
  return s;
}
}  // namespace

// The route point list: one item per route point with its action letter; OK on the second item
// chooses its cell; a list that takes no more items stops with its message.
TEST_F(ElementDialogs, RoutePointListShowsEachAndChoosesOne) {
  Run({Press(DLGID_OK)});
  ShowRoutePointList();
  EXPECT_TRUE(Opened.empty());  // nothing without route points
  MakeRp(5, LineWords(u"A", COND_KIND_TIMES), {});
  MakeRp(7, {}, {});
  SetCell(5, 5, 0, kRpCode);
  SetCell(7, 5, 0, kRpCode);
  FindRpAt(7, 5, 0)->actionWord = 0x40;
  std::vector<std::u16string> items;
  std::u16string title;
  Run({[&](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, (uint32_t)IDD_RP_LIST);
    title = DialogSeamTitle(dlg);
    for (int i = 0; i < DialogSeamListCount(dlg, 106); i++)
      items.push_back(Plain((const char16_t*)DlgCtlListData(dlg, 106, i)));
    DialogSeamSetListSel(dlg, 106, 1);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  ShowRoutePointList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NE(title.find(u" 2)"), std::u16string::npos);
  EXPECT_EQ(items[0].substr(0, 7), u" **** J");  // join: the third letter
  EXPECT_NE(items[0].find(u"A"), std::u16string::npos);
  EXPECT_EQ(items[1].substr(0, 7), u" **** S");
  int x = 0, y = 0, level = 0;
  ASSERT_EQ(ElementListChosen(&x, &y, &level), 1);
  EXPECT_EQ(x, 7);
  DialogSeamSetListLimit(1);
  Run({Press(DLGID_CANCEL)});
  ShowRoutePointList();
  EXPECT_EQ(Message(0), 829);
  EXPECT_EQ(ElementListChosen(&x, &y, &level), 0);
  DialogSeamSetListLimit(0);
}

// The TP list: name order, state, capacity or value letters, the event letter and a line per
// part; the Dwx list marks the elements with values. A typed letter selects the next name.
TEST_F(ElementDialogs, TpAndDwxListsShowTheirElements) {
  MakeTp(5, u"West", TP_NO_EVENT | TP_QUEUED_5);
  MakeTp(7, u"East", TP_WITH_VALUE, 3000);
  FindTpByName(u"East")->capacity = 0;
  uint32_t times[6] = {};
  ASSERT_EQ(SetTpAt(9, 5, 0, u"West", TP_NO_EVENT | TP_QUEUED_5, 1, 0, 0, 4, times, 0),
            0);  // a part of West
  std::vector<std::u16string> items;
  int afterKey = -1;
  Run({[&](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, (uint32_t)IDD_TP_LIST);
    for (int i = 0; i < DialogSeamListCount(dlg, 106); i++)
      items.push_back(Plain((const char16_t*)DlgCtlListData(dlg, 106, i)));
    DialogSeamSend(dlg, 0x002F, u'w', 0);
    afterKey = DialogSeamListSel(dlg, 106);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  ShowTpList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], u"East             0 SL -");
  EXPECT_EQ(items[1], u"West             0  4 B");
  EXPECT_NE(items[2].find(u"2"), std::u16string::npos);
  EXPECT_EQ(afterKey, 1);
  int x = 0, y = 0, level = 0;
  ASSERT_EQ(ElementListChosen(&x, &y, &level), 1);
  EXPECT_EQ(x, 5);

  MakeDwx(5, u"Beta", 1, Words(u"A(L=B)"));
  MakeDwx(7, u"Alpha", 1, {});
  items.clear();
  Run({[&](WrapWindow dlg, uint32_t t) {
    EXPECT_EQ(t, (uint32_t)IDD_DWX_LIST);
    for (int i = 0; i < DialogSeamListCount(dlg, 106); i++)
      items.push_back(Plain((const char16_t*)DlgCtlListData(dlg, 106, i)));
    DialogSeamPress(dlg, DLGID_CANCEL);
  }});
  ShowDwxList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], u"Alpha            -");
  EXPECT_EQ(items[1], u"Beta             X");
}

// A TP with parts asks (887) before its name changes: no reopens on the name with the typed text
// kept, yes renames it; a TP without parts is renamed without a question.
TEST_F(ElementDialogs, TpWithPartsAsksBeforeItsNameChanges) {
  MakeTp(5, u"West");
  uint32_t times[6] = {};
  ASSERT_EQ(SetTpAt(9, 5, 0, u"West", 0, 1, 0, 0, 4, times, 0), 0);  // a part of West
  TpSnapshot before = TakeTp(5);
  ASSERT_EQ(before.parts, 1);
  uint32_t focus = 0;
  std::u16string kept;
  Run({TypeAndOk({{140, u"North"}}), NoteAndCancel(&focus, &kept)});
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 1);
  EXPECT_EQ(Message(0), 887);
  EXPECT_EQ(focus, 140u);
  EXPECT_EQ(kept, u"North");
  EXPECT_TRUE(TakeTp(5) == before);
  Run({TypeAndOk({{140, u"North"}})});
  MsgSeamPushAnswer(MSG_RESULT_YES);
  EXPECT_EQ(EditTpAt(5, 5, 0, kTpCode), 2);
  EXPECT_EQ(Message(0), 887);
  TpSnapshot after = TakeTp(5);
  EXPECT_EQ(after.name, u"North");
  EXPECT_EQ(after.parts, 1);
  EXPECT_EQ(FindTpByName(u"West"), nullptr);
  MakeTp(7, u"East");
  Run({TypeAndOk({{140, u"South"}})});
  EXPECT_EQ(EditTpAt(7, 5, 0, kTpCode), 2);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(TakeTp(7).name, u"South");
}

// Each list: a list box that takes no more items stops the fill with the kind's message, and the
// work memory that cannot be had gives the kind's message without a dialog.
TEST_F(ElementDialogs, ListsReportAFullListAndMissingMemory) {
  MakeRp(5, {}, {});
  MakeRp(7, {}, {});
  MakeTp(5, u"West");
  MakeTp(7, u"East");
  MakeDwx(5, u"Beta", 1, {});
  MakeDwx(7, u"Alpha", 1, {});
  const struct {
    void (*show)();
    uint32_t templateId;
    int full, noMemory;
  } kinds[] = {{ShowRoutePointList, IDD_RP_LIST, 829, 744},
               {ShowTpList, IDD_TP_LIST, 840, 840},
               {ShowDwxList, IDD_DWX_LIST, 844, 844}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.full);
    int count = -1;
    DialogSeamSetListLimit(1);
    Run({[&](WrapWindow dlg, uint32_t t) {
      EXPECT_EQ(t, k.templateId);
      count = DialogSeamListCount(dlg, 106);
      DialogSeamPress(dlg, DLGID_CANCEL);
    }});
    k.show();
    DialogSeamSetListLimit(0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Message(0), k.full);
    Run({Press(DLGID_CANCEL)});
    SetGlobalAllocFault(1);
    k.show();
    SetGlobalAllocFault(0);
    EXPECT_EQ(Message(0), k.noMemory);
    EXPECT_TRUE(Opened.empty());
  }
}
