// The depot-slot dialog through the native dialog seam: a new slot of a new depot after the
// question, renaming and renumbering, deleting by emptying the name, the time and signal-system
// checks, a refused store of a new slot that takes the slot it made away again, and the train
// table of the slot or of the whole depot.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/stop_dialogs.h"
#include "model/grid.h"
#include "trains/train_dialogs.h"
#include "trains/train_records.h"

namespace {

using UserFn = std::function<void(WrapWindow, uint32_t)>;
std::vector<UserFn> Users;
size_t UserAt = 0;

void User(WrapWindow dlg, uint32_t, void*) {
  if (UserAt < Users.size()) Users[UserAt++](dlg, 0);
}
UserFn TypeAndOk(std::vector<std::pair<uint32_t, std::u16string>> fields) {
  return [fields](WrapWindow dlg, uint32_t) {
    for (auto& f : fields) DialogSeamType(dlg, f.first, f.second.c_str());
    DialogSeamPress(dlg, DLGID_OK);
  };
}
UserFn NoteAndCancel(uint32_t* focus, std::u16string* text) {
  return [=](WrapWindow dlg, uint32_t) {
    *focus = DialogSeamFocus(dlg);
    *text = DialogSeamText(dlg, 140);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
}
int Message(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

constexpr uint32_t kDepot = 136;  // exits 8 and 4

struct DepotDialog : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    FreeDepots();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    EditViews.active = 0;
    for (int x = 1; x <= 4; x++) SetCell(x, 5, 0, kDepot);
  }
  void TearDown() override {
    while (Trains.first) {
      TrainRecord* t = Trains.first;
      Trains.first = t->next;
      FreeTrainRecord(t);
    }
    Trains.count = 0;
    EditViews.active = -1;
    DialogSeamReset();
    MsgSeamReset();
    FreeDepots();
  }
  void Run(std::vector<UserFn> users) {
    Users = std::move(users);
    UserAt = 0;
    MsgSeamReset();
  }
};

TEST_F(DepotDialog, ANewSlotOfANewDepotIsMadeAfterTheQuestion) {
  // declined: nothing is made
  Run({TypeAndOk({{140, u"Yard"}})});
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(EditDepotProperties(1, 5, 0, kDepot), 0);
  EXPECT_EQ(Message(0), 316);
  EXPECT_EQ(FindDepotAt(1, 5, 0, nullptr), 0);
  // accepted: slot 1 of the new depot with the typed values and the second exit
  Run({[](WrapWindow dlg, uint32_t) {
    DialogSeamType(dlg, 140, u"Yard");
    DialogSeamType(dlg, 142, u"30");
    DialogSeamClick(dlg, 451);
    DialogSeamClick(dlg, 489);
    DialogSeamPress(dlg, DLGID_OK);
  }});
  MsgSeamPushAnswer(MSG_RESULT_YES);
  EXPECT_EQ(EditDepotProperties(1, 5, 0, kDepot), 1);
  int slot = 0;
  int id = FindDepotAt(1, 5, 0, &slot);
  ASSERT_GT(id, 0);
  EXPECT_EQ(slot, 1);
  uint32_t direction = 0, time = 0, flags = 0;
  ASSERT_EQ(GetDepotSlot(id, 1, nullptr, nullptr, nullptr, &direction, nullptr, &time, &flags), 0);
  EXPECT_EQ(direction, 4u);
  EXPECT_EQ(time, 30000u);
  EXPECT_EQ(flags, 0x8000u);
  // a second slot of the same depot by its number, no question
  Run({TypeAndOk({{140, u"Yard:7"}})});
  EXPECT_EQ(EditDepotProperties(2, 5, 0, kDepot), 1);
  EXPECT_EQ(FindDepotAt(2, 5, 0, &slot), id);
  EXPECT_EQ(slot, 7);
}

TEST_F(DepotDialog, FieldsAreRefusedWithTheirFocus) {
  ASSERT_EQ(CreateDepotSlotAt(1, 5, 0, u"Yard", 1), 0);
  struct Case {
    uint32_t field;
    std::u16string text;
    int message;
    uint32_t focus;
  } cases[] = {
      {142, u"601", 311, 142},
      {142, u"x1", 311, 142},  // neither empty nor a number: refused, not 0
      {142, u"4294967296000", 311, 142},
      {144, u"Nowhere", 312, 144},
      {140, u"Abcdefghijklmnopq", 306, 140},  // a name of 17 characters
      {140, u"Ya&rd", 307, 140},              // a character no name may hold
      {140, u"Yard:100", 310, 140},           // no slot number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    uint32_t focus = 0;
    std::u16string text;
    Run({TypeAndOk({{c.field, c.text}}), NoteAndCancel(&focus, &text)});
    EXPECT_EQ(EditDepotProperties(1, 5, 0, kDepot), 0);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(MsgSeamCallCount(), 1);
    EXPECT_EQ(focus, c.focus);
    if (c.field == 140) EXPECT_EQ(text, c.text);  // the typed name is kept
  }
  uint32_t time = 1;
  int slot = 0;
  int id = FindDepotAt(1, 5, 0, &slot);
  GetDepotSlot(id, 1, nullptr, nullptr, nullptr, nullptr, nullptr, &time, nullptr);
  EXPECT_EQ(time, 0u);
  EXPECT_EQ(slot, 1);
  char16_t name[DEPOT_NAME_CHARS + 1];
  FormatDepotName(id, 0, name, nullptr);
  EXPECT_EQ(std::u16string(name), u"Yard");
  // a new slot without a name: 308, nothing made
  uint32_t focus = 0;
  std::u16string text;
  Run({TypeAndOk({{140, u""}}), NoteAndCancel(&focus, &text)});
  EXPECT_EQ(EditDepotProperties(2, 5, 0, kDepot), 0);
  EXPECT_EQ(Message(0), 308);
  EXPECT_EQ(focus, 140u);
  EXPECT_EQ(FindDepotAt(2, 5, 0, nullptr), 0);
}

TEST_F(DepotDialog, RenameRenumberAndDeleteByEmptying) {
  ASSERT_EQ(CreateDepotSlotAt(1, 5, 0, u"Yard", 1), 0);
  ASSERT_EQ(CreateDepotSlotAt(2, 5, 0, u"Yard", 2), 0);
  int id = FindDepotAt(1, 5, 0, nullptr);
  // the slot number clashes with the depot's other slot: 303, the text kept
  uint32_t focus = 0;
  std::u16string text;
  Run({TypeAndOk({{140, u"Yard:2"}}), NoteAndCancel(&focus, &text)});
  EXPECT_EQ(EditDepotProperties(1, 5, 0, kDepot), 0);
  EXPECT_EQ(Message(0), 303);
  EXPECT_EQ(focus, 140u);
  EXPECT_EQ(text, u"Yard:2");
  // renamed and renumbered
  Run({TypeAndOk({{140, u"Shed:9"}})});
  EXPECT_EQ(EditDepotProperties(1, 5, 0, kDepot), 1);
  int slot = 0;
  EXPECT_EQ(FindDepotAt(1, 5, 0, &slot), id);
  EXPECT_EQ(slot, 9);
  char16_t name[DEPOT_NAME_CHARS + 1];
  FormatDepotName(id, 0, name, nullptr);
  EXPECT_EQ(std::u16string(name), u"Shed");
  // emptied: the slot goes
  Run({TypeAndOk({{140, u""}})});
  EXPECT_EQ(EditDepotProperties(1, 5, 0, kDepot), 1);
  EXPECT_EQ(FindDepotAt(1, 5, 0, nullptr), 0);
  EXPECT_EQ(GetDepotSlotCount(id), 1);
}

TEST_F(DepotDialog, ARefusedNewSlotIsTakenAwayAgain) {
  ASSERT_EQ(CreateDepotSlotAt(1, 5, 0, u"Yard", 1), 0);
  int yard = FindDepotAt(1, 5, 0, nullptr);
  char16_t shortName[DEPOT_SHORT_CHARS + 1];
  FormatDepotName(yard, 0, nullptr, shortName);
  // a new depot whose short name is the other depot's: refused with 305, the slot made goes
  uint32_t focus = 0;
  std::u16string text;
  Run({TypeAndOk({{140, u"Shed"}, {141, shortName}}), NoteAndCancel(&focus, &text)});
  MsgSeamPushAnswer(MSG_RESULT_YES);
  EXPECT_EQ(EditDepotProperties(3, 5, 0, kDepot), 0);
  EXPECT_EQ(Message(1), 305);
  EXPECT_EQ(focus, 141u);
  EXPECT_EQ(FindDepotAt(3, 5, 0, nullptr), 0);
  EXPECT_EQ(FindDepotByName(u"Shed", 0), 0);
  // a second OK with a good short name makes it (no refusal from a slot left behind)
  Run({TypeAndOk({{140, u"Shed"}, {141, u"Sh"}})});
  MsgSeamPushAnswer(MSG_RESULT_YES);
  EXPECT_EQ(EditDepotProperties(3, 5, 0, kDepot), 1);
  EXPECT_GT(FindDepotAt(3, 5, 0, nullptr), 0);
}

// Each kind of train reference refuses the delete with its message; the slot stays.
TEST_F(DepotDialog, EmptyingTheNameIsRefusedWhileTrainsReferToTheSlot) {
  ASSERT_EQ(CreateDepotSlotAt(1, 5, 0, u"Yard", 1), 0);
  ASSERT_EQ(CreateDepotSlotAt(2, 5, 0, u"Yard", 2), 0);
  int id = FindDepotAt(1, 5, 0, nullptr);
  struct Case {
    std::function<void(TrainRecord*)> refer;
    int message;
  } cases[] = {
      {[](TrainRecord* t) {
         t->flags = TRAIN_PARKED;
         TrainPositions(t)->x = 1, TrainPositions(t)->y = 5, TrainPositions(t)->level = 0;
       },
       324},
      {[id](TrainRecord* t) { t->homeDepot = (uint16_t)id, t->homeSlot = 1; }, 325},
      {[id](TrainRecord* t) {
         t->scheduleATime[2] = 0x7F080000u;
         t->scheduleADepot[2] = (uint16_t)id, t->scheduleASlot[2] = 1;
       },
       326},
      {[id](TrainRecord* t) {
         t->flags = TRAIN_PENDING;
         t->pendingDepot = (uint16_t)id, t->pendingSlot = 1;
       },
       335},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TrainRecord* t = AllocTrainRecord(1, 0);
    ASSERT_NE(t, nullptr);
    TrainPositions(t)->x = 9, TrainPositions(t)->y = 9;
    c.refer(t);
    Trains.first = t;
    Trains.count = 1;
    uint32_t focus = 0;
    std::u16string text;
    Run({TypeAndOk({{140, u""}}), NoteAndCancel(&focus, &text)});
    EXPECT_EQ(EditDepotProperties(1, 5, 0, kDepot), 0);
    EXPECT_EQ(Message(0), c.message);
    EXPECT_EQ(focus, 140u);
    EXPECT_EQ(FindDepotAt(1, 5, 0, nullptr), id);
    Trains.first = nullptr;
    Trains.count = 0;
    FreeTrainRecord(t);
  }
}

// The two train-table buttons are greyed while no train refers to the slot or to the depot;
// each opens the table filtered on the slot or on the whole depot, and nothing is stored.
TEST_F(DepotDialog, TheTrainTableButtonsListTheSlotsAndTheDepotsTrains) {
  ASSERT_EQ(CreateDepotSlotAt(1, 5, 0, u"Yard", 1), 0);
  ASSERT_EQ(CreateDepotSlotAt(2, 5, 0, u"Yard", 2), 0);
  ASSERT_EQ(CreateDepotSlotAt(3, 5, 0, u"Shed", 1), 0);
  ASSERT_EQ(CreateDepotSlotAt(4, 5, 0, u"Yard", 3), 0);
  int yard = FindDepotAt(1, 5, 0, nullptr), shed = FindDepotAt(3, 5, 0, nullptr);
  // homed in Yard:1, Yard:2 and Shed:1; one more names Yard:1 in its schedule
  struct Home {
    int depot, slot;
  } homes[] = {{yard, 1}, {yard, 2}, {shed, 1}, {shed, 1}};
  TrainRecord* last = nullptr;
  for (const Home& h : homes) {
    TrainRecord* t = AllocTrainRecord(1, 0);
    ASSERT_NE(t, nullptr);
    TrainPositions(t)->x = 9, TrainPositions(t)->y = 9;
    t->homeDepot = (uint16_t)h.depot, t->homeSlot = (uint16_t)h.slot;
    if (last)
      last->next = t;
    else
      Trains.first = t;
    last = t;
    Trains.count++;
  }
  last->scheduleATime[0] = 0x7F080000u;
  last->scheduleADepot[0] = (uint16_t)yard, last->scheduleASlot[0] = 1;
  struct Case {
    int x;
    uint32_t press;
    int slotEnabled, depotEnabled, rows;  // rows -1: no table
    const char16_t* titleDepot;
  } cases[] = {
      {1, 120, 1, 1, 2, u"Yard: 1"},  // the slot: its home train and the scheduled one
      {1, 121, 1, 1, 3, u"Yard"},     // the depot: every train naming one of its slots
      {4, 121, 0, 1, 3, u"Yard"},     // a slot without trains: only the depot's button
      {3, 120, 1, 1, 2, u"Shed: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.press);
    int slotEnabled = -1, depotEnabled = -1, rows = -1;
    std::u16string title;
    uint32_t table = 0;
    uint32_t press = c.press;
    Run({[&](WrapWindow dlg, uint32_t) {
           slotEnabled = DialogSeamEnabled(dlg, 120);
           depotEnabled = DialogSeamEnabled(dlg, 121);
           DialogSeamPress(dlg, press);
         },
         [&](WrapWindow dlg, uint32_t) {
           table = DialogSeamLastTemplate();
           rows = DialogSeamListCount(dlg, 106);
           title = DialogSeamTitle(dlg);
           DialogSeamPress(dlg, DLGID_OK);
         }});
    int runs = DialogSeamRunCount();
    EXPECT_EQ(EditDepotProperties(c.x, 5, 0, kDepot), 0);
    EXPECT_EQ(slotEnabled, c.slotEnabled);
    EXPECT_EQ(depotEnabled, c.depotEnabled);
    EXPECT_EQ(DialogSeamRunCount() - runs, 2);
    EXPECT_EQ(table, 84u);
    EXPECT_EQ(rows, c.rows);
    EXPECT_NE(title.find(std::u16string(c.titleDepot) + u"  "), std::u16string::npos);
  }
  // a depot without any train: both greyed
  SetCell(4, 6, 0, kDepot);
  ASSERT_EQ(CreateDepotSlotAt(4, 6, 0, u"Empty", 1), 0);
  int slotEnabled = -1, depotEnabled = -1;
  Run({[&](WrapWindow dlg, uint32_t) {
    slotEnabled = DialogSeamEnabled(dlg, 120);
    depotEnabled = DialogSeamEnabled(dlg, 121);
  }});
  EXPECT_EQ(EditDepotProperties(4, 6, 0, kDepot), 0);
  EXPECT_EQ(slotEnabled, 0);
  EXPECT_EQ(depotEnabled, 0);
  // nothing stored by the table buttons: the slots are as they were
  int slot = 0;
  EXPECT_EQ(FindDepotAt(1, 5, 0, &slot), yard);
  EXPECT_EQ(slot, 1);
}

}  // namespace
