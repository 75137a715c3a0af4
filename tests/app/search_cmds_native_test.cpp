// The text search on the native build's windowless dialogs: the history of search texts, a label
// found from the dialog with its options, the search again that offers to start over, and the
// info texts searched instead of the labels, and Ctrl letters 12 and 13.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "../views/edit_window_fixture.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/input.h"
#include "app/search_cmds.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"
#include "model/textlabel.h"
#include "views/palette.h"

namespace {

std::function<void(WrapWindow)> Current;
void User(WrapWindow dlg, uint32_t, void*) {
  if (Current) Current(dlg);
}

std::u16string Entry(int i) { return GetSearchHistoryEntry(i); }

void Label(int x, int y, int level, const char16_t* four) {
  TextCellRecord r = {{four[0], four[1], four[2], four[3]}, 0x80000001u, 0x80000001u};
  SetCell(x, y, level, 1);  // the search walks the cells in use
  ASSERT_LE(SetTextCell(x, y, level, &r), TEXTSET_JOINED);
}

struct TextSearch : ::testing::Test {
  EditViewSlot* s = nullptr;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_NE(s = StartEditWindowFixture(), nullptr);
    ClearTexts();
    InitInfoTexts();
    AddSearchHistory(nullptr);
    SearchOptions = 1;
    LastSearchKind = 0;
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Cursor(10, 10, 0);
  }
  void TearDown() override {
    Current = nullptr;
    DialogSeamReset();
    MsgSeamReset();
    ClearTexts();
    FreeInfoList();
    AddSearchHistory(nullptr);
    EndEditWindowFixture();
  }
  void Cursor(int x, int y, int level) {
    s->cursorX = x;
    s->cursorY = y;
    s->cursorLevel = level;
  }
};

TEST_F(TextSearch, HistoryKeepsTwentyDistinctTextsNewestFirst) {
  AddSearchHistory(u"Depot");
  AddSearchHistory(u"  Harbour");  // leading blanks go
  AddSearchHistory(u"   ");        // nothing to add
  AddSearchHistory(u"");
  EXPECT_EQ(Entry(0), u"Harbour");
  EXPECT_EQ(Entry(1), u"Depot");
  EXPECT_EQ(Entry(2), u"");
  AddSearchHistory(u"dEPOT");  // the same text in another case moves up, as typed now
  EXPECT_EQ(Entry(0), u"dEPOT");
  EXPECT_EQ(Entry(1), u"Harbour");
  EXPECT_EQ(Entry(2), u"");
  AddSearchHistory(u"dEPOT");  // already on top
  EXPECT_EQ(Entry(1), u"Harbour");
  AddSearchHistory(u"A text that is much longer than thirty-two characters");
  EXPECT_EQ(Entry(0), u"A text that is much longer than ");
  for (int i = 0; i < 25; i++) {
    char16_t t[8] = u"T";
    FormatUnsignedDigits(t + 1, (uint32_t)i, 1);
    AddSearchHistory(t);
  }
  EXPECT_EQ(Entry(0), u"T24");
  EXPECT_EQ(Entry(19), u"T5");
  EXPECT_EQ(GetSearchHistoryEntry(20), nullptr);
  EXPECT_EQ(GetSearchHistoryEntry(-1), nullptr);
  AddSearchHistory(nullptr);
  EXPECT_EQ(Entry(0), u"");
  EXPECT_EQ(Entry(19), u"");
}

TEST_F(TextSearch, DialogFindsALabelAndSearchAgainOffersToStartOver) {
  Label(300, 40, 0, u"Quay");
  Label(301, 40, 0, u"side");
  Label(50, 20, -1, u"quay");
  AddSearchHistory(u"older");
  int listed = -1;
  std::u16string shown;
  Current = [&](WrapWindow dlg) {
    listed = DialogSeamListCount(dlg, 110);
    shown = DialogSeamText(dlg, 110);
    DialogSeamType(dlg, 110, u"QUAYSIDE");
    DialogSeamPress(dlg, DLGID_OK);
  };
  SearchTextCommand(1);
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(shown, u"older");
  EXPECT_EQ(s->cursorX, 300);  // case ignored: match case is off
  EXPECT_EQ(s->cursorY, 40);
  EXPECT_EQ(Entry(0), u"QUAYSIDE");
  EXPECT_EQ(LastSearchKind, 1);
  EXPECT_EQ(SearchOptions, 1u);

  // Match case and from the start: only the lower-case label on level -1 matches "quay".
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 110, u"quay");
    DialogSeamClick(dlg, 470);
    DialogSeamClick(dlg, 403);
    DialogSeamPress(dlg, DLGID_OK);
  };
  SearchTextCommand(1);
  EXPECT_EQ(SearchOptions, 1u | 4u | 8u);
  EXPECT_EQ(s->cursorX, 50);
  EXPECT_EQ(s->cursorLevel, -1);

  // Again from the cursor: nothing after it, the question offers the start; No ends, Yes finds.
  MsgSeamReset();
  MsgSeamPushAnswer(MSG_RESULT_NO);
  SearchAgain();
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MsgSeamCall(0)->helpTopic, 50000u + 374);
  EXPECT_EQ(s->cursorX, 50);
  MsgSeamPushAnswer(MSG_RESULT_YES);
  SearchAgain();
  EXPECT_EQ(s->cursorX, 50);  // found again from the start
  EXPECT_EQ(MsgSeamCallCount(), 2);

  // From the start with nothing to find: the information message.
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 110, u"pier");
    DialogSeamPress(dlg, DLGID_OK);
  };
  MsgSeamReset();
  SearchTextCommand(1);
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MsgSeamCall(0)->helpTopic, 50000u + 375);
}

TEST_F(TextSearch, InfoTextsAreSearchedWhenChosen) {
  Label(300, 40, 0, u"Mill");
  ASSERT_EQ(SetInfoAt(700, 80, 0, 40), 0);
  ASSERT_EQ(SetInfoText(700, 80, 0, u"The old mill\r\nstill turns"), 0);
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 110, u"mill");
    DialogSeamClick(dlg, 401);
    DialogSeamPress(dlg, DLGID_OK);
  };
  SearchTextCommand(1);
  EXPECT_EQ(SearchOptions, 2u);
  EXPECT_EQ(s->cursorX, 700);
  EXPECT_EQ(s->cursorY, 80);
  // Cancel searches nothing and keeps the options and the history.
  Cursor(1, 1, 0);
  Current = [&](WrapWindow dlg) { DialogSeamPress(dlg, DLGID_CANCEL); };
  SearchTextCommand(1);
  EXPECT_EQ(s->cursorX, 1);
  EXPECT_EQ(SearchOptions, 2u);
  EXPECT_EQ(Entry(0), u"mill");
}

// Ctrl letter 12 opens the text search, Ctrl letter 13 searches again from the cursor.
TEST_F(TextSearch, CtrlLettersSearchAndSearchAgain) {
  auto ctrl = [](int position) { return (int)GetLangText(LANG_ID(921))[position]; };
  Label(30, 20, 0, u"Pier");
  Label(60, 20, 0, u"pier");
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 110, u"pier");
    DialogSeamPress(dlg, DLGID_OK);
  };
  EXPECT_EQ(HandleKey(ctrl(12), KEYMOD_CTRL, 1), 1);
  EXPECT_EQ(DialogSeamRunCount(), 1);
  EXPECT_EQ(DialogSeamLastTemplate(), TEXT_SEARCH_TEMPLATE);
  EXPECT_EQ(s->cursorX, 30);
  EXPECT_EQ(HandleKey(ctrl(13), KEYMOD_CTRL, 1), 1);
  EXPECT_EQ(s->cursorX, 60);
  EXPECT_EQ(DialogSeamRunCount(), 1);
  Current = [&](WrapWindow dlg) { DialogSeamPress(dlg, DLGID_CANCEL); };
  EXPECT_EQ(HandleKey(ctrl(12), KEYMOD_CTRL, 1), 1);
  EXPECT_EQ(DialogSeamRunCount(), 2);
  EXPECT_EQ(s->cursorX, 60);
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

// The symbol search: dialog 19 shows the palette slots of the current entry (an empty slot can
// be neither chosen nor searched), takes the chosen slots and the match options, searches from the
// cursor or the start, and the search again goes on from the cursor and offers to start over.
TEST_F(TextSearch, SymbolSearchFindsTheChosenSlotsSymbols) {
  ResetPaletteSelection();  // slots: empty, 10, 0, 9, 1, 32, 1, 11, 0, 8
  uint32_t codes[10];
  GetSlotCodes(codes);
  ASSERT_EQ(codes[0], CELL_EMPTY);
  ASSERT_EQ(codes[3], 9u);
  auto put = [](int x, int y, int level, uint32_t code) {
    ASSERT_EQ(SetCell(x, y, level, code), 1);
    UpdateUsedArea(GRID_AREA_WIDEN, x, y, level);
  };
  put(50, 20, 0, 9);
  put(12, 30, -1, 9);
  put(60, 40, 0, 10);
  SetSymbolSearchOptions(1u | 0x2000u);  // the empty slot 0, exact forms
  int disabled = -1, checked0 = -1, anyVariant = -1;
  Current = [&](WrapWindow dlg) {
    EXPECT_EQ(DialogSeamTitle(dlg), std::u16string(GetLangText(LANG_ID(18552))));
    disabled = !DialogSeamEnabled(dlg, 470);
    checked0 = DialogSeamChecked(dlg, 470);
    anyVariant = DialogSeamChecked(dlg, 481);
    EXPECT_TRUE(DialogSeamEnabled(dlg, 473));
    EXPECT_TRUE(DialogSeamChecked(dlg, 400));
    DialogSeamClick(dlg, 473);  // slot 3: symbol 9
    DialogSeamClick(dlg, 481);  // any variant
    DialogSeamPress(dlg, DLGID_OK);
  };
  SearchSymbolCommand(1);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(checked0, 0);
  EXPECT_EQ(anyVariant, 0);                 // bit 13 was set
  EXPECT_EQ(GetSymbolSearchOptions(), 8u);  // the empty slot's bit is gone
  EXPECT_EQ(LastSearchKind, 2);
  EXPECT_EQ(s->cursorX, 50);
  EXPECT_EQ(s->cursorY, 20);

  // Again from the cursor, then past the last one the question: yes starts over.
  SearchAgain();
  EXPECT_EQ(s->cursorX, 12);
  EXPECT_EQ(s->cursorLevel, -1);
  MsgSeamReset();
  MsgSeamPushAnswer(MSG_RESULT_YES);
  SearchAgain();
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MsgSeamCall(0)->helpTopic, 50000u + 398);
  EXPECT_EQ(s->cursorX, 50);

  // From the start, two slots and the other match options: the first of either symbol.
  Cursor(100, 100, 0);
  Current = [&](WrapWindow dlg) {
    DialogSeamClick(dlg, 471);  // slot 1: symbol 10
    DialogSeamClick(dlg, 401);
    DialogSeamClick(dlg, 480);
    DialogSeamClick(dlg, 482);
    DialogSeamPress(dlg, DLGID_OK);
  };
  SearchSymbolCommand(1);
  EXPECT_EQ(GetSymbolSearchOptions(), 2u | 8u | 0x4000u | 0x8000u);
  EXPECT_EQ(SearchOptions & 4u, 4u);
  EXPECT_EQ(s->cursorX, 50);

  // Nothing of the chosen symbols anywhere: from the start the information message.
  ClearGrid();
  MsgSeamReset();
  Current = [&](WrapWindow dlg) { DialogSeamPress(dlg, DLGID_OK); };
  SearchSymbolCommand(1);
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MsgSeamCall(0)->helpTopic, 50000u + 399);

  // Cancel keeps the options and searches nothing.
  Current = [&](WrapWindow dlg) {
    DialogSeamClick(dlg, 471);
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  SearchSymbolCommand(1);
  EXPECT_EQ(GetSymbolSearchOptions(), 2u | 8u | 0x4000u | 0x8000u);
  ResetPaletteSelection();
  SetSymbolSearchOptions(1);
}

}  // namespace
