// The text label at the cursor (dialog 15) on the native build's windowless dialogs: writing,
// shortening and clearing a run, the start moved to the left, colours from the radio buttons and
// the colour chooser, an unchanged text left alone, a text that would run past the grid's last
// column refused before any cell is written, and copy and paste of text and colours. Every edit
// checks how often its dialog opened, so the checks inside the dialog cannot pass unseen.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "../views/edit_window_fixture.h"
#include "../resources/menus.h"
#include "app/commands.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/settings_cmds.h"
#include "app/text_element.h"
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/textlabel.h"
#include "views/surface_native.h"

namespace {

std::function<void(WrapWindow)> Current;
int Shown = 0;
void User(WrapWindow dlg, uint32_t, void*) {
  Shown++;
  if (Current) Current(dlg);
}
// Runs the label dialog at the cell; returns how often it was shown (the checks inside the
// dialog ran that often).
int OpenLabel(int x, int y, int level) {
  Shown = 0;
  EditTextElement(x, y, level);
  return Shown;
}
int ChooseGreen(uint32_t* colour, uint32_t*, void*) {
  *colour = 0x00A000;
  return 1;
}

// The characters of the cells from x to the right while they hold a label ("" for none).
std::u16string Row(int x, int y, int level) {
  std::u16string out;
  TextCellRecord c;
  while (GetTextCell(x++, y, level, &c) == 0) out.append(c.chars, 4);
  return out;
}
uint32_t BackAt(int x, int y, int level) {
  TextCellRecord c;
  return GetTextCell(x, y, level, &c) == 0 ? c.backColour : 0;
}
uint32_t ForeAt(int x, int y, int level) {
  TextCellRecord c;
  return GetTextCell(x, y, level, &c) == 0 ? c.textColour : 0;
}
void Label(int x, int y, const char16_t* text, uint32_t back = TEXT_DEFAULT_COLOUR,
           uint32_t fore = TEXT_DEFAULT_COLOUR) {
  std::u16string t(text);
  while (t.size() % 4) t += u' ';
  for (size_t i = 0; i < t.size(); i += 4) {
    TextCellRecord r = {{t[i], t[i + 1], t[i + 2], t[i + 3]}, fore, back};
    ASSERT_LE(SetTextCell(x + (int)i / 4, y, 0, &r), TEXTSET_JOINED);
  }
}

struct TextElement : ::testing::Test {
  EditViewSlot* s = nullptr;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    ASSERT_NE(s = StartEditWindowFixture(), nullptr);
    ClearTexts();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    ChooserSeamSet(ChooseGreen, nullptr, nullptr);
    Shown = 0;
    ClearNetModified();
  }
  void TearDown() override {
    Current = nullptr;
    DialogSeamReset();
    MsgSeamReset();
    ChooserSeamSet(nullptr, nullptr, nullptr);
    ClearTexts();
    EndEditWindowFixture();
  }
};

TEST_F(TextElement, WritesShortensAndClearsTheRun) {
  std::u16string legend;
  Current = [&](WrapWindow dlg) {
    EXPECT_EQ(DialogSeamTitle(dlg), std::u16string(GetLangText(LANG_ID(18520))));
    EXPECT_EQ(DialogSeamText(dlg, 140), std::u16string(u""));
    EXPECT_TRUE(DialogSeamChecked(dlg, 400));
    EXPECT_TRUE(DialogSeamChecked(dlg, 403));
    EXPECT_FALSE(DialogSeamEnabled(dlg, 120));  // no colour to choose for the default
    EXPECT_FALSE(DialogSeamEnabled(dlg, 105));  // nothing copied yet
    legend = DialogSeamText(dlg, 191);
    DialogSeamType(dlg, 140, u"Harbour station  ");
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(20, 5, 0), 1);
  EXPECT_EQ(Row(20, 5, 0), u"Harbour station ");  // trailing blanks go, the last piece padded
  EXPECT_EQ(BackAt(20, 5, 0), TEXT_DEFAULT_COLOUR);
  EXPECT_TRUE(IsNetModified());
  // The legend: the escape character with the letters of text 8300 in the order 1, 2, 3, 4, 7,
  // 5, 6, 8, the escape character itself, and the number escape.
  const std::u16string esc = GetLangText(LANG_ID(8300));
  std::u16string pairs;
  for (int k : {1, 2, 3, 4, 7, 5, 6, 8}) pairs += u" " + esc.substr(0, 1) + esc.substr(k, 1);
  EXPECT_NE(legend.find(pairs), std::u16string::npos) << std::string(legend.begin(), legend.end());
  EXPECT_NE(legend.find(esc.substr(0, 1) + esc.substr(9, 1) + GetLangText(LANG_ID(18526))),
            std::u16string::npos);

  // Reopened on the run's start: the text as it stands; shortened, the uncovered cells go.
  std::u16string shownText;
  Current = [&](WrapWindow dlg) {
    shownText = DialogSeamText(dlg, 140);
    DialogSeamType(dlg, 140, u"Pier");
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(20, 5, 0), 1);
  EXPECT_EQ(shownText, u"Harbour station");
  EXPECT_EQ(Row(20, 5, 0), u"Pier");
  EXPECT_FALSE(HasTextAt(21, 5, 0));

  // An empty text removes every cell of the run.
  Label(40, 6, u"Goods yard");
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"");
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(40, 6, 0), 1);
  for (int x = 40; x < 43; x++) EXPECT_FALSE(HasTextAt(x, 6, 0)) << x;

  // Cancel changes nothing.
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"Other");
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  ASSERT_EQ(OpenLabel(20, 5, 0), 1);
  EXPECT_EQ(Row(20, 5, 0), u"Pier");
}

TEST_F(TextElement, AnUnchangedTextIsLeftAlone) {
  Label(10, 3, u"Depot", 0x123456u);
  ClearNetModified();
  Current = [&](WrapWindow dlg) {
    EXPECT_TRUE(DialogSeamChecked(dlg, 401));  // an own colour following the day phase
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(10, 3, 0), 1);
  EXPECT_FALSE(IsNetModified());
  EXPECT_EQ(Row(10, 3, 0), u"Depot   ");
}

TEST_F(TextElement, StartMovedLeftRewritesTheRunAndClearsItsOldEnd) {
  Label(10, 3, u"Quay");
  Label(11, 3, u"side");
  int runs = 0;
  Current = [&](WrapWindow dlg) {
    if (runs++ == 0) {
      EXPECT_TRUE(DialogSeamEnabled(dlg, 122));
      DialogSeamPress(dlg, 122);  // one cell to the left, same text
    } else {
      EXPECT_EQ(DialogSeamText(dlg, 140), std::u16string(u"Quayside"));
      DialogSeamPress(dlg, DLGID_OK);
    }
  };
  EXPECT_EQ(OpenLabel(10, 3, 0), 2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Row(9, 3, 0), u"Quayside");
  EXPECT_FALSE(HasTextAt(11, 3, 0));
  EXPECT_EQ(s->cursorX, 9);

  // At column 0 the button is greyed.
  Current = [&](WrapWindow dlg) {
    EXPECT_FALSE(DialogSeamEnabled(dlg, 122));
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  ASSERT_EQ(OpenLabel(0, 3, 0), 1);
}

TEST_F(TextElement, ColoursFollowTheRadiosAndTheChooser) {
  const uint32_t backBase = GetColour(105) & 0xFFFFFF;
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"Lamp");
    DialogSeamClick(dlg, 402);  // background: own colour that stays the same
    DialogSeamPress(dlg, 402);
    EXPECT_TRUE(DialogSeamEnabled(dlg, 120));
    EXPECT_EQ(ChooserSeamSwatch(280), backBase | 0x40000000u);
    DialogSeamClick(dlg, 404);  // text: own colour following the day phase, chosen green
    DialogSeamPress(dlg, 404);
    DialogSeamPress(dlg, 121);
    EXPECT_EQ(ChooserSeamSwatch(281) & 0xFFFFFF, 0x00A000u);
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(5, 5, 0), 1);
  EXPECT_EQ(BackAt(5, 5, 0), backBase | 0x40000000u);
  EXPECT_EQ(ForeAt(5, 5, 0), 0x00A000u);

  // Back to the default background: the word is the default again, its button greyed.
  Current = [&](WrapWindow dlg) {
    EXPECT_TRUE(DialogSeamChecked(dlg, 402));
    EXPECT_TRUE(DialogSeamChecked(dlg, 404));
    DialogSeamClick(dlg, 400);
    DialogSeamPress(dlg, 400);
    EXPECT_FALSE(DialogSeamEnabled(dlg, 120));
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(5, 5, 0), 1);
  EXPECT_EQ(BackAt(5, 5, 0), TEXT_DEFAULT_COLOUR);
  EXPECT_EQ(ForeAt(5, 5, 0), 0x00A000u);
}

// Brightness of a platform colour (red in the low byte), 0..255.
int Brightness(uint32_t c) {
  return (int)((299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF)) / 1000);
}

// A display colour as the window shows it under the day-phase flags, in platform order.
uint32_t Tinted(int n, uint32_t flags) {
  uint32_t c = GetColour(n);
  return SwapRedBlue(ApplyDayPhaseToColour((c & 0xFF000000u) | SwapRedBlue(c), flags) & 0xFFFFFF);
}

TEST_F(TextElement, EveryColourChoiceDrawsAReadableLabelAsThePreviewsShow) {
  const uint32_t night =
      DAYPHASE_NIGHT | DAYPHASE_LAMPS | DAYPHASE_WINDOWS0 | DAYPHASE_WINDOWS1 | DAYPHASE_WINDOWS2;
  InstallViewPainters();
  SetShowOption7(1);
  s->zoom = 1;
  s->farX = s->cellsWide, s->farY = s->cellsHigh;
  const auto savedPhase = DayPhase;
  const auto savedOptions = DocState.dayPhaseOptions;
  // Each choice of the two radio groups, the background's or the text's made first; the label
  // then drawn by day and at night over the ground of an empty cell.
  for (uint32_t back : {400u, 401u, 402u})
    for (uint32_t text : {403u, 404u, 405u})
      for (int textFirst = 0; textFirst < 2; textFirst++) {
        std::string what = "background " + std::to_string(back) + ", text " + std::to_string(text) +
                           (textFirst ? ", text first" : "");
        ClearTexts();
        uint32_t previews[2] = {0, 0};
        Current = [&](WrapWindow dlg) {
          DialogSeamType(dlg, 140, u"Audit label, test");
          const uint32_t order[2] = {textFirst ? text : back, textFirst ? back : text};
          for (uint32_t id : order) {
            DialogSeamClick(dlg, id);
            DialogSeamPress(dlg, id);
          }
          previews[0] = ChooserSeamSwatch(280) & 0xFFFFFF;
          previews[1] = ChooserSeamSwatch(281) & 0xFFFFFF;
          DialogSeamPress(dlg, DLGID_OK);
        };
        ASSERT_EQ(OpenLabel(5, 5, 0), 1);
        ASSERT_TRUE(HasTextAt(5, 5, 0)) << what;
        for (int atNight = 0; atNight < 2; atNight++) {
          DocState.dayPhaseOptions = atNight;
          DayPhase = atNight ? night : 0;
          uint32_t ground = atNight ? Tinted(131, night) : GetColour(131) & 0xFFFFFF;
          NativeSurface dc;
          NativeSurfaceInit(&dc, 40 * 32, 30 * 16, ground);
          s->memoryDC = &dc;
          PublishOverlaySnapshot(0);
          DrawTextLabelsInView(0);
          ASSERT_GE(dc.textCount, 4) << what;
          uint32_t behind = NativeSurfacePixel(&dc, 5 * 32 + 1, 5 * 16 + 1);
          for (int i = 0; i < dc.textCount; i++) {
            int apart = Brightness(dc.texts[i].colour) - Brightness(behind);
            EXPECT_GE(apart < 0 ? -apart : apart, 64)
                << what << (atNight ? " at night" : " by day") << ": text " << dc.texts[i].colour
                << " on " << behind;
          }
          if (!atNight) {
            EXPECT_EQ(previews[0], behind) << what;
            EXPECT_EQ(previews[1], dc.texts[0].colour) << what;
          }
          s->memoryDC = nullptr;
          NativeSurfaceFree(&dc);
        }
      }
  DayPhase = savedPhase;
  DocState.dayPhaseOptions = savedOptions;
  PublishOverlaySnapshot(0);
}

TEST_F(TextElement, ATextPastTheLastColumnIsRefusedBeforeAnyCellIsWritten) {
  Label(32765, 8, u"End");
  int runs = 0;
  Current = [&](WrapWindow dlg) {
    if (runs++ == 0) {
      DialogSeamType(dlg, 140, u"Thirteen char");  // four cells from 32765: one too many
      DialogSeamPress(dlg, DLGID_OK);
    } else {
      EXPECT_EQ(DialogSeamText(dlg, 140), std::u16string(u"Thirteen char"));
      DialogSeamPress(dlg, DLGID_CANCEL);
    }
  };
  EXPECT_EQ(OpenLabel(32765, 8, 0), 2);
  EXPECT_EQ(runs, 2);  // the message, then the dialog again
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MsgSeamCall(0)->helpTopic, 50000u + 364);
  EXPECT_EQ(Row(32765, 8, 0), u"End ");
  EXPECT_FALSE(HasTextAt(32766, 8, 0));

  // Eight characters fit in the last two cells.
  Current = [&](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"Terminus");
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(32766, 8, 0), 1);
  EXPECT_EQ(Row(32766, 8, 0), u"Terminus");
}

TEST_F(TextElement, CopyAndPasteCarryTextAndColours) {
  Label(3, 3, u"Siding", 0x40112233u, 0x00445566u);
  Current = [&](WrapWindow dlg) {
    DialogSeamPress(dlg, 104);
    EXPECT_TRUE(DialogSeamEnabled(dlg, 105));
    DialogSeamPress(dlg, DLGID_CANCEL);
  };
  ASSERT_EQ(OpenLabel(3, 3, 0), 1);
  char16_t line[64];
  ASSERT_EQ(ReadClipboardLine(0, 64, line), 0);
  EXPECT_EQ(std::u16string(line), u"Siding");
  ASSERT_EQ(ReadClipboardLine(1, 64, line), 0);
  EXPECT_EQ(std::u16string(line), u"40112233,445566");

  // Pasted into a new label: the text and both colours, the radios set from the words.
  Current = [&](WrapWindow dlg) {
    DialogSeamPress(dlg, 105);
    EXPECT_EQ(DialogSeamText(dlg, 140), std::u16string(u"Siding"));
    EXPECT_TRUE(DialogSeamChecked(dlg, 402));
    EXPECT_TRUE(DialogSeamChecked(dlg, 404));
    DialogSeamPress(dlg, DLGID_OK);
  };
  ASSERT_EQ(OpenLabel(3, 9, 0), 1);
  EXPECT_EQ(Row(3, 9, 0), u"Siding  ");
  EXPECT_EQ(BackAt(3, 9, 0), 0x40112233u);
  EXPECT_EQ(ForeAt(3, 9, 0), 0x00445566u);

  // A second line that is not two hexadecimal numbers leaves the colours as they were.
  for (const char16_t* second : {u"green", u"12", u"12,zz", u""}) {
    ASSERT_EQ(ClearClipboard(), 0);
    ASSERT_EQ(AppendClipboardLine(u"Yard"), 0);
    if (*second) ASSERT_EQ(AppendClipboardLine(second), 0);
    Current = [&](WrapWindow dlg) {
      DialogSeamPress(dlg, 105);
      EXPECT_EQ(DialogSeamText(dlg, 140), std::u16string(u"Yard"));
      EXPECT_TRUE(DialogSeamChecked(dlg, 400));
      DialogSeamPress(dlg, DLGID_OK);
    };
    ASSERT_EQ(OpenLabel(30, 9, 0), 1);
    EXPECT_EQ(BackAt(30, 9, 0), TEXT_DEFAULT_COLOUR);
    EXPECT_EQ(ForeAt(30, 9, 0), TEXT_DEFAULT_COLOUR);
  }
}

// The context menu names what is at the cell: a new or an existing label, a new or an existing
// info text.
TEST_F(TextElement, ContextCaptionsFollowTheCell) {
  InitInfoTexts();
  Label(7, 7, u"Mill");
  ASSERT_EQ(SetInfoAt(8, 7, 0, 6), 0);
  ASSERT_EQ(SetInfoText(8, 7, 0, u"Notes"), 0);
  const struct {
    int id, x;
    uint32_t text;
  } cases[] = {
      {CMD_CONTEXT_TEXT_LABEL, 7, LANG_ID(1263)},
      {CMD_CONTEXT_TEXT_LABEL, 8, LANG_ID(1262)},
      {CMD_CONTEXT_INFO_TEXT, 8, LANG_ID(1265)},
      {CMD_CONTEXT_INFO_TEXT, 7, LANG_ID(1264)},
  };
  for (const auto& c : cases) {
    char16_t caption[128];
    CursorItemCaption(c.id, c.x, 7, 0, caption, 128);
    EXPECT_EQ(std::u16string(caption), std::u16string(GetLangText(c.text))) << c.id << " " << c.x;
  }
  FreeInfoList();
}

}  // namespace
