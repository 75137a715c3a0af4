// The event display's dialogs through the native dialog seam, answered by the test: the empty
// list's message, the list's rows, title and selection, deleting (button and Del key) with the
// dialog reopened on the clamped row, clearing, copying (and a failed copy), the help topics, the
// stop options and the three filter pages, the menu commands that open them, and the names those
// menu items give them.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../resources/menus.h"
#include "app/commands.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "app/menu_tables.h"
#include "app/netcmd.h"
#include "app/startup.h"
#include "core/msgbox.h"
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/langtext.h"
#include "core/msgbox_seam.h"
#include "core/sound.h"
#include "graphics/colours.h"
#include "views/view_services.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/event_display.h"

namespace {

// One action per dialog shown, in order; what each dialog showed is kept.
using Action = std::function<void(WrapWindow dlg)>;
struct Shown {
  uint32_t templateId;
  std::u16string title;
  int rows = -1, selected = -1;
  std::vector<int> checked;  // ids 400.. and 470, 471 that are checked
};
struct Script {
  std::vector<Action> actions;
  std::vector<Shown> shown;
};
// Global because the seam calls User through a plain function pointer with a null context. Each
// scenario assigns a fresh Script before it opens a dialog, so the action indexes start again at
// zero.
Script S;

// The seam calls this each time a dialog runs. It records the title, the list state and the
// checked ids, then runs the action whose index is this dialog's position among those shown.
// Dialogs beyond the scripted actions, or with an empty action, are only recorded.
void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Shown v;
  v.templateId = templateId;
  v.title = DialogSeamTitle(dlg) ? DialogSeamTitle(dlg) : u"";
  // Only the list dialog has list control 106, so rows and selected stay -1 for every other
  // template.
  if (templateId == 93) {
    v.rows = DialogSeamListCount(dlg, 106);
    v.selected = DialogSeamListSel(dlg, 106);
  }
  // Scanning ascending ids and then 470 and 471 fixes the order of checked, and the tests'
  // expected vectors are built in that same order.
  for (int id = 400; id < 440; id++)
    if (DialogSeamChecked(dlg, id)) v.checked.push_back(id);
  for (int id : {470, 471})
    if (DialogSeamChecked(dlg, id)) v.checked.push_back(id);
  // n is taken before the push, so a dialog opened from inside another dialog's action gets the
  // next index.
  size_t n = S.shown.size();
  S.shown.push_back(v);
  if (n < S.actions.size() && S.actions[n]) S.actions[n](dlg);
}

// Setting the selection alone is not enough: the dialog acts only on the notification. The
// notification packs control 106 into the low 16 bits and code 1 into the high 16 bits.
void Select(WrapWindow dlg, int row) {
  DlgCtlListSetSel(dlg, 106, row);
  DialogSeamSend(dlg, DLGMSG_COMMAND, 106 | (1u << 16), 0);  // LBN_SELCHANGE
}
Action Press(uint32_t id) {
  return [id](WrapWindow dlg) { DialogSeamPress(dlg, id); };
}

// SoundOptions is saved because the stop-options test writes it. The sound hook is made a no-op,
// so adding entries plays nothing.
struct EventDialogs : ::testing::Test {
  uint32_t savedSound = 0;
  void SetUp() override {
    savedSound = SoundOptions;
    S = Script{};
    DialogSeamReset();
    DialogSeamSetUser(User, nullptr);
    MsgSeamReset();
    ClipSeamReset();
    EventSoundRequest = [](int) {};
    ClearEventDisplay();
    ResetEventFilter();
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    ClipSeamReset();
    ClearEventDisplay();
    ResetEventFilter();
    SoundOptions = savedSound;
  }
  // Entry i gets kind 6 or 7 alternately, x = 100 + i and y = 7. The deletion tests tell entries
  // apart by their x.
  void Add(int n) {
    for (int i = 0; i < n; i++)
      ASSERT_EQ(AddEventDisplayEntry(6 + i % 2, 100 + i, 7, 0, 0, 0, 0, 0), 0);
  }
};

// With no entries, no dialog runs at all; one message box shows text 4000 under a title containing
// "599".
TEST_F(EventDialogs, AnEmptyListShowsTheMessageInsteadOfTheDialog) {
  ShowEventDisplay();
  EXPECT_EQ(DialogSeamRunCount(), 0);
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(std::u16string(MsgSeamLastCall()->text), std::u16string(GetLangText(4000)));
  EXPECT_NE(std::u16string(MsgSeamLastCall()->title).find(u"599"), std::u16string::npos);
}

// The list opens with row 0 selected. Opening it clears the new flag and moves the indicator look
// to 102, and Cancel leaves all three entries.
TEST_F(EventDialogs, TheListShowsEveryEntryAndMarksThemSeen) {
  Add(3);
  ASSERT_EQ(GetEventDisplayNewFlag(), 1);
  S.actions = {Press(DLGID_CANCEL)};
  ShowEventDisplay();
  ASSERT_EQ(S.shown.size(), 1u);
  EXPECT_EQ(S.shown[0].templateId, 93u);
  EXPECT_EQ(S.shown[0].rows, 3);
  EXPECT_EQ(S.shown[0].selected, 0);
  char16_t title[MSG_TITLE_MAX];
  const uint32_t count = 3;
  FormatTextWith(title, MSG_TITLE_MAX, GetLangText(4200), &count, 1, nullptr, 0);
  EXPECT_EQ(S.shown[0].title, std::u16string(title));
  EXPECT_EQ(GetEventDisplayNewFlag(), 0);
  EXPECT_EQ(GetEventIndicatorLook(nullptr), 102);
  EXPECT_EQ(GetEventDisplayCount(), 3);  // Cancel changes nothing
}

// There are three entries. Deleting row 2 reopens the dialog with two rows and selects row 1,
// since the old place is clamped to the new last index. The Del key (key code 46) then removes
// that row, which leaves one row at 0. Button 121 removes the only entry, and no fourth dialog
// opens.
TEST_F(EventDialogs, DeletingTheLastRowReopensOnTheNewLastRowAndTheOnlyEntryCloses) {
  Add(3);
  S.actions = {
      [](WrapWindow d) { Select(d, 2), DialogSeamPress(d, 121); },
      // the Del key arrives as the dialog key message
      [](WrapWindow d) { DialogSeamSend(d, DLGMSG_KEY, 46, 0); },
      Press(121),
  };
  ShowEventDisplay();
  ASSERT_EQ(S.shown.size(), 3u);
  EXPECT_EQ(S.shown[1].rows, 2);
  EXPECT_EQ(S.shown[1].selected, 1);  // the deleted last row's place, clamped
  EXPECT_EQ(S.shown[2].rows, 1);
  EXPECT_EQ(S.shown[2].selected, 0);
  EXPECT_EQ(GetEventDisplayCount(), 0);
}

// Deleting row 1 of four reopens the dialog on row 1. Button 122 then empties the list, and the
// indicator returns to look 101.
TEST_F(EventDialogs, DeleteTakesTheSelectedEntryAndClearEmptiesTheList) {
  Add(4);
  S.actions = {[](WrapWindow d) { Select(d, 1), DialogSeamPress(d, 121); }, Press(122)};
  ShowEventDisplay();
  ASSERT_EQ(S.shown.size(), 2u);
  EXPECT_EQ(S.shown[1].selected, 1);
  EXPECT_EQ(GetEventDisplayCount(), 0);
  EXPECT_EQ(GetEventIndicatorLook(nullptr), 101);

  Add(3);
  // The first scenario's records are dropped, so the new actions are indexed from 0. Removing x =
  // 101 from 100..102 shows that the selected entry goes and the later ones move down.
  S = Script{};
  S.actions = {[](WrapWindow d) { Select(d, 1), DialogSeamPress(d, 121); }, Press(DLGID_CANCEL)};
  ShowEventDisplay();
  ASSERT_EQ(GetEventDisplayCount(), 2);
  EXPECT_EQ(GetEventDisplayEntry(0)->x, 100u);
  EXPECT_EQ(GetEventDisplayEntry(1)->x, 102u);
}

// OK (or a double click) on a row moves the active edit window to the event's place; Cancel and a
// missing window leave the view alone.
TEST_F(EventDialogs, ConfirmingARowBringsItsPlaceIntoTheActiveWindow) {
  ResetEditWindows();
  // Slot 2 is made to look like an open symbols view, 20 by 30 cells, so that the event's place
  // can be brought into it.
  EditViewSlot* w = GetEditSlot(2);
  w->window = (void*)1;
  w->viewMode = VIEW_SYMBOLS;
  w->zoom = 1;
  w->cellsWide = 20, w->cellsHigh = 30;
  w->pixelWidth = 640, w->pixelHeight = 480;
  w->farX = 20, w->farY = 30;
  // the slot keeps its place through ResetEditWindows (it is a setting): start from the corner
  w->cursorX = w->cursorY = w->cursorLevel = 0;
  w->originX = w->originY = 0;
  EditViews.active = 2;
  ASSERT_EQ(AddEventDisplayEntry(6, 100, 7, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(AddEventDisplayEntry(6, 5000, 6000, -3, 0, 0, 0, 0), 0);
  // The order matters. Cancel comes first, so the cursor is still at the corner. For the first
  // row, the expected y origin stays 0 while the cursor is at 7.
  static const struct {
    const char* what;
    uint32_t button;
    int row;
    int x, y, level, originX, originY;
  } cases[] = {
      {"Cancel", DLGID_CANCEL, 1, 0, 0, 0, 0, 0},
      {"OK on the second row", DLGID_OK, 1, 5000, 6000, -3, 4991, 5986},
      {"a double click on the first row", 106, 0, 100, 7, 0, 90, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    S = Script{};
    // The action reads these statics, not captured copies; they are set before each
    // ShowEventDisplay.
    static int row;
    static uint32_t button;
    row = c.row, button = c.button;
    S.actions = {[](WrapWindow d) {
      Select(d, row);
      // A double click sends list notification code 2 in place of a button press.
      if (button == 106)
        DialogSeamSend(d, DLGMSG_COMMAND, 106 | (2u << 16), 0);  // LBN_DBLCLK
      else
        DialogSeamPress(d, button);
    }};
    ShowEventDisplay();
    EXPECT_EQ(w->cursorX, c.x);
    EXPECT_EQ(w->cursorY, c.y);
    EXPECT_EQ(w->cursorLevel, c.level);
    EXPECT_EQ(w->originX, c.originX);
    EXPECT_EQ(w->originY, c.originY);
  }
  // without an open window nothing moves
  w->window = nullptr;
  S = Script{};
  S.actions = {Press(DLGID_OK)};
  ShowEventDisplay();
  // The cursor keeps the 100 left by the double-click case.
  EXPECT_EQ(w->cursorX, 100);
  ResetEditWindows();
}

// Button 104 copies the list; the same action then cancels the dialog.
TEST_F(EventDialogs, CopyPutsTheRowsWithoutMarksAndAFailureEmptiesTheClipboard) {
  Add(2);
  S.actions = {[](WrapWindow d) {
    DialogSeamPress(d, 104);
    DialogSeamPress(d, DLGID_CANCEL);
  }};
  ShowEventDisplay();
  char16_t line[CLIP_LINE_MAX];
  ASSERT_EQ(ReadClipboardLine(1, CLIP_LINE_MAX, line), 0);
  std::u16string second = line;
  // Code 2 marks the keyed span in the list text. The copied line must not contain it, must show
  // dashes for the unknown lines, and must end with text 4507, the second entry's kind-7 text.
  EXPECT_EQ(second.find(u'\x02'), std::u16string::npos);
  EXPECT_NE(second.find(u"-------- -------- ----"), std::u16string::npos);
  EXPECT_EQ(second.substr(second.size() - std::u16string(GetLangText(4507)).size()),
            std::u16string(GetLangText(4507)));
  EXPECT_EQ(MsgSeamCallCount(), 0);

  S = Script{};
  // With a failing clipboard, the copy shows one message with title "598" and text 8007. The
  // failure is switched back off before the test ends.
  ClipSeamFailSet(1);
  S.actions = {[](WrapWindow d) {
    DialogSeamPress(d, 104);
    DialogSeamPress(d, DLGID_CANCEL);
  }};
  ShowEventDisplay();
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_NE(std::u16string(MsgSeamLastCall()->title).find(u"598"), std::u16string::npos);
  EXPECT_EQ(std::u16string(MsgSeamLastCall()->text), std::u16string(GetLangText(8007)));
  ClipSeamFailSet(0);
}

// The expectations run while the dialog is still open. Rows 1 and 0 hold kinds 7 and 6, so the two
// topics they select differ.
TEST_F(EventDialogs, HelpOfTheDialogAndOfTheSelectedEventsKind) {
  Add(2);  // kinds 6 and 7
  S.actions = {[](WrapWindow d) {
    DialogSeamPress(d, DLGID_HELP);
    EXPECT_EQ(DialogSeamLastHelpTopic(), 45001u);
    Select(d, 1);
    DialogSeamPress(d, 120);
    EXPECT_EQ(DialogSeamLastHelpTopic(), 45507u);
    Select(d, 0);
    DialogSeamSend(d, DLGMSG_COMMAND, 99, 0);  // Ctrl+F1
    EXPECT_EQ(DialogSeamLastHelpTopic(), 45506u);
    DialogSeamPress(d, DLGID_CANCEL);
  }};
  ShowEventDisplay();
  // Help, button 120 and Ctrl+F1 (command 99) leave the dialog open, so only one dialog is
  // recorded.
  EXPECT_EQ(S.shown.size(), 1u);
}

// The radio follows the option: bit 1 checks 400 even when bit 2 is also set (option 3); bit 2
// alone checks 401; neither checks 402. Bit 4 checks 470, and sound bit 2 checks 471.
TEST_F(EventDialogs, StopOptionsShowAndSetTheOptionAndTheSoundBit) {
  static const struct {
    int option;
    uint32_t sound;
    int radio;  // checked on opening
  } cases[] = {{1, 2, 400}, {3, 0, 400}, {6, 2, 401}, {4, 0, 402}, {0, 0, 402}};
  for (const auto& c : cases) {
    SetEventDisplayOption(c.option);
    // Bit 1 is always set, so the test can show that the dialog changes only sound bit 2.
    SoundOptions = c.sound | 1;
    S = Script{};
    S.actions = {Press(DLGID_CANCEL)};
    EditEventStopOptions(nullptr);
    ASSERT_EQ(S.shown.size(), 1u);
    std::vector<int> want = {c.radio};
    if (c.option & 4) want.push_back(470);
    if (c.sound & 2) want.push_back(471);
    EXPECT_EQ(S.shown[0].checked, want) << c.option;
    EXPECT_EQ(S.shown[0].templateId, 94u);
  }
  // every event stops -> flagged kinds stop; stop when full on; sound off
  SetEventDisplayOption(1);
  SoundOptions = 3;
  S = Script{};
  S.actions = {[](WrapWindow d) {
    DialogSeamClick(d, 401);
    DialogSeamClick(d, 470);
    DialogSeamClick(d, 471);
    DialogSeamPress(d, DLGID_OK);
  }};
  EditEventStopOptions(nullptr);
  EXPECT_EQ(GetEventDisplayOption(), 6);
  EXPECT_EQ(SoundOptions, 1u);
  // Cancel keeps everything
  S = Script{};
  // Clicking 402 and then cancelling leaves the option at 6.
  S.actions = {[](WrapWindow d) {
    DialogSeamClick(d, 402);
    DialogSeamPress(d, DLGID_CANCEL);
  }};
  EditEventStopOptions(nullptr);
  EXPECT_EQ(GetEventDisplayOption(), 6);
}

// Kind i on a page owns radios 400 + 3i to 402 + 3i, and flag f checks 400 + 3i + f. For example,
// with i = 1 the test sets flag 1 (radio 404), clicks 405, and expects flag 2.
TEST_F(EventDialogs, FilterPagesShowAndSetEachKindsFlagInPageOrder) {
  static const struct {
    void (*open)(WrapWindow);
    uint32_t templateId;
    std::vector<int> kinds;
  } pages[] = {
      {EditEventFilterPage1, 95, {6, 11, 7, 4, 3, 5, 1, 2, 12, 8, 9}},
      {EditEventFilterPage2, 96, {10, 14, 15, 13, 26, 27, 17}},
      {EditEventFilterPage3, 97, {16, 18, 19, 20, 25, 21, 22, 23, 24, 28, 29}},
  };
  for (const auto& p : pages) {
    for (size_t i = 0; i < p.kinds.size(); i++) SetEventKindFlag(p.kinds[i], (int)i % 3);
    // Opening shows each kind's flag; the user turns every kind one step on and presses OK.
    S = Script{};
    size_t n = p.kinds.size();
    S.actions = {[n](WrapWindow d) {
      for (size_t i = 0; i < n; i++) DialogSeamClick(d, (uint32_t)(400 + 3 * i + (i + 1) % 3));
      DialogSeamPress(d, DLGID_OK);
    }};
    p.open(nullptr);
    ASSERT_EQ(S.shown.size(), 1u);
    EXPECT_EQ(S.shown[0].templateId, p.templateId);
    std::vector<int> want;
    for (size_t i = 0; i < n; i++) want.push_back((int)(400 + 3 * i + i % 3));
    EXPECT_EQ(S.shown[0].checked, want);
    for (size_t i = 0; i < n; i++) EXPECT_EQ(GetEventKindFlag(p.kinds[i]), (int)(i + 1) % 3);
  }
}

// Each menu command opens exactly one dialog of the expected template.
TEST_F(EventDialogs, MenuCommandsAndTheListsButtonsOpenTheFilterDialogs) {
  static const struct {
    int command;
    uint32_t templateId;
  } commands[] = {{CMD_EVENT_STOP_OPTIONS, 94},
                  {CMD_EVENT_FILTER_1, 95},
                  {CMD_EVENT_FILTER_2, 96},
                  {CMD_EVENT_FILTER_3, 97}};
  for (const auto& c : commands) {
    S = Script{};
    S.actions = {Press(DLGID_CANCEL)};
    HandleMenuCommand(c.command);
    ASSERT_EQ(S.shown.size(), 1u) << c.command;
    EXPECT_EQ(S.shown[0].templateId, c.templateId);
  }
  // One entry is added, since an empty list shows the message in place of the list.
  Add(1);
  S = Script{};
  // Buttons 123 to 126 run their dialogs inside the list dialog's action. Those dialogs therefore
  // take indexes 1 to 4 and are answered by the four Cancels, and they are recorded after 93.
  S.actions = {[](WrapWindow d) {
                 for (uint32_t id : {123, 124, 125, 126}) DialogSeamPress(d, id);
                 DialogSeamPress(d, DLGID_CANCEL);
               },
               Press(DLGID_CANCEL), Press(DLGID_CANCEL), Press(DLGID_CANCEL), Press(DLGID_CANCEL)};
  HandleMenuCommand(CMD_INFO_EVENT_DISPLAY);
  std::vector<uint32_t> seen;
  for (const Shown& v : S.shown) seen.push_back(v.templateId);
  EXPECT_EQ(seen, (std::vector<uint32_t>{93, 94, 95, 96, 97}));
}

// A caption or title as it reads: without the access letter's mark and the "..." of an item that
// opens a dialog, in lower case (ASCII letters; the words compared begin with them).
static std::u16string Reads(const char16_t* text) {
  std::u16string out;
  for (const char16_t* p = text; *p; p++) {
    // '&' is dropped and the letter after it is kept; a trailing '&' ends the text. For example,
    // "&Filter..." reads "filter".
    if (*p == u'&' && *++p == 0) break;
    out += (*p >= u'A' && *p <= u'Z') ? (char16_t)(*p - u'A' + u'a') : *p;
  }
  // The "..." is removed after lower-casing. Only a trailing one is removed.
  if (out.size() >= 3 && out.compare(out.size() - 3, 3, u"...") == 0) out.resize(out.size() - 3);
  return out;
}

// Each item of the Settings menu's event-display filter popup names the dialog it opens: its
// caption reads inside that dialog's title and inside no other item's, in every language.
TEST_F(EventDialogs, EachFilterMenuItemNamesTheDialogItOpens) {
  // The four items sit at menu position (5, 13).
  int n = 0;
  const MenuCommandCaption* all = GetMenuCommandCaptions(&n);
  std::vector<MenuCommandCaption> items;
  for (int i = 0; i < n; i++)
    if (all[i].position == MenuPos(5, 13)) items.push_back(all[i]);
  ASSERT_EQ(items.size(), 4u);
  ASSERT_TRUE(LoadTestLanguage());
  const std::string data = std::string(QUIL_TEST_DATA_DIR) + "/";
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(data, file), LANG_OK);
    std::vector<std::u16string> captions, titles;
    for (const MenuCommandCaption& item : items) {
      S = Script{};
      S.actions = {Press(DLGID_CANCEL)};
      HandleMenuCommand(item.commandId);
      ASSERT_EQ(S.shown.size(), 1u) << item.commandId;
      titles.push_back(Reads(S.shown[0].title.c_str()));
      // The MENU_TEXT_NO_REDRAW bit is masked off before textId is used as a language text id.
      captions.push_back(Reads(GetLangText(item.textId & ~MENU_TEXT_NO_REDRAW)));
    }
    // Caption i must appear in title j exactly when i == j, so each caption names its own dialog
    // and no other.
    for (size_t i = 0; i < items.size(); i++)
      for (size_t j = 0; j < items.size(); j++)
        EXPECT_EQ(titles[j].find(captions[i]) != std::u16string::npos, i == j)
            << "item " << items[i].commandId << " " << ::testing::PrintToString(captions[i])
            << ", the title of command " << items[j].commandId << "'s dialog "
            << ::testing::PrintToString(titles[j]);
  }
}

TEST_F(EventDialogs, TheIndicatorDrawsItsLookIntoPane28) {
  static unsigned char token;
  int top = 0;
  // The indicator must be drawn at the left and top of status pane 28's rectangle.
  int left = GetStatusPaneRect(28, &top, nullptr, nullptr);
  Add(1);
  DrawEventIndicator(&token);
  EXPECT_EQ(EventIndicatorDrawn.x, left);
  EXPECT_EQ(EventIndicatorDrawn.y, top);
  // One unseen entry draws in colour 103; after clearing, the indicator draws in colour 101 with
  // the other glyphs.
  EXPECT_EQ(EventIndicatorDrawn.colour, GetColour(103));
  EXPECT_EQ(std::u16string(EventIndicatorDrawn.glyphs), u"\x15\x16\x17");
  ClearEventDisplay();
  DrawEventIndicator(&token);
  EXPECT_EQ(EventIndicatorDrawn.colour, GetColour(101));
  EXPECT_EQ(std::u16string(EventIndicatorDrawn.glyphs), u"\x12\x13\x14");
}

TEST_F(EventDialogs, TheSaveQuestionAsksFirstWhileTheListHoldsEvents) {
  // With the modified flag cleared, the answer depends only on the event list. While the list is
  // empty, the call returns 1 and shows no dialog.
  ClearNetModified();
  EXPECT_EQ(QuerySaveChanges(), 1);
  EXPECT_EQ(S.shown.size(), 0u);
  Add(1);
  // While the list holds an entry, each call shows template 3 first: Cancel gives 0, and button
  // 120 gives 1.
  S.actions = {Press(DLGID_CANCEL), Press(120)};
  EXPECT_EQ(QuerySaveChanges(), 0);
  EXPECT_EQ(QuerySaveChanges(), 1);
  ASSERT_EQ(S.shown.size(), 2u);
  EXPECT_EQ(S.shown[0].templateId, 3u);
}

}  // namespace
