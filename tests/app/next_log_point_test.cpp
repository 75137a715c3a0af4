// Commands 330 and 331 and their Alt letters: from the active window's cursor to the next info text
// or log point in position order, round to the first after the last; greyed while there is none;
// the letters act only from an edit window.
#include <gtest/gtest.h>
#include "../resources/menus.h"
#include "../views/edit_window_fixture.h"
#include "app/commands.h"
#include "app/dialog_test_util.h"
#include "app/input.h"
#include "core/langtext.h"
#include "elements/element_services.h"

namespace {
int MakeLogPoint(int x, int y, int level) { return CreateLogPoint(x, y, level, 1, u"P", 255); }
int MakeInfoText(int x, int y, int level) {
  if (SetInfoAt(x, y, level, 8)) return 1;
  return SetInfoText(x, y, level, u"Note");
}

struct Kind {
  const char* what;
  int command;
  int altLetter;  // position in text 920
  int (*make)(int x, int y, int level);
  void (*freeAll)();
};
const Kind kKinds[] = {
    {"log points", CMD_NEXT_LOG_POINT, 3, MakeLogPoint, FreeLogPoints},
    {"info texts", CMD_NEXT_INFO_TEXT, 2, MakeInfoText, FreeInfoList},
};
}  // namespace

TEST(NextLogPoint, CommandWalksThePointsInPositionOrder) {
  EditViewSlot* s = StartEditWindowFixture();
  ASSERT_NE(s, nullptr);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    k.freeAll();
    EXPECT_FALSE(IsCommandEnabled(k.command, 0));
    s->cursorX = 20, s->cursorY = 20, s->cursorLevel = 0;
    HandleMenuCommand(k.command);  // none: the cursor stays
    EXPECT_EQ(s->cursorX, 20);
    ASSERT_EQ(k.make(300, 200, 0), 0);
    ASSERT_EQ(k.make(12, 40, -1), 0);
    ASSERT_EQ(k.make(500, 40, 0), 0);
    EXPECT_TRUE(IsCommandEnabled(k.command, 0));
    const int expected[][3] = {{12, 40, -1}, {500, 40, 0}, {300, 200, 0}, {12, 40, -1}};
    for (const auto& e : expected) {
      HandleMenuCommand(k.command);
      EXPECT_EQ(s->cursorX, e[0]);
      EXPECT_EQ(s->cursorY, e[1]);
      EXPECT_EQ(s->cursorLevel, e[2]);
    }
    // Without an active window the command changes no window.
    EditViews.active = -1;
    HandleMenuCommand(k.command);
    EditViews.active = 0;
    EXPECT_EQ(s->cursorX, 12);
    EXPECT_EQ(s->cursorY, 40);
    k.freeAll();
  }
  EndEditWindowFixture();
}

TEST(NextLogPoint, AltLettersActFromAnEditWindowOnly) {
  REQUIRE_LANGUAGE();
  EditViewSlot* s = StartEditWindowFixture();
  ASSERT_NE(s, nullptr);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    k.freeAll();
    ASSERT_EQ(k.make(30, 25, 0), 0);
    ASSERT_EQ(k.make(7, 60, 0), 0);
    const int letter = GetLangText(LANG_ID(920))[k.altLetter];
    s->cursorX = 1, s->cursorY = 1, s->cursorLevel = 0;
    EXPECT_EQ(HandleKey(letter, KEYMOD_ALT, 1), 1);
    EXPECT_EQ(s->cursorX, 30);
    EXPECT_EQ(s->cursorY, 25);
    EXPECT_EQ(HandleKey(letter, KEYMOD_ALT, 1), 1);
    EXPECT_EQ(s->cursorX, 7);
    EXPECT_EQ(s->cursorY, 60);
    // From the status window (no edit window active) the letter is taken and moves nothing.
    EditViews.active = -1;
    EditViews.lastUsed = 0;
    EXPECT_EQ(HandleKey(letter, KEYMOD_ALT, 0), 1);
    EditViews.active = 0;
    EXPECT_EQ(s->cursorX, 7);
    EXPECT_EQ(s->cursorY, 60);
    k.freeAll();
  }
  EndEditWindowFixture();
}
