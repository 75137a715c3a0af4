// Command 331 (and its Alt letter): from the active window's cursor to the next log point in
// position order, round to the first after the last; greyed while there are no log points.
#include <gtest/gtest.h>
#include "../resources/menus.h"
#include "../views/edit_window_fixture.h"
#include "app/commands.h"
#include "elements/element_services.h"

TEST(NextLogPoint, CommandWalksThePointsInPositionOrder) {
  EditViewSlot* s = StartEditWindowFixture();
  ASSERT_NE(s, nullptr);
  FreeLogPoints();
  EXPECT_FALSE(IsCommandEnabled(CMD_NEXT_LOG_POINT, 0));
  ASSERT_EQ(CreateLogPoint(300, 200, 0, 1, u"C", 255), 0);
  ASSERT_EQ(CreateLogPoint(12, 40, -1, 1, u"A", 255), 0);
  ASSERT_EQ(CreateLogPoint(500, 40, 0, 1, u"B", 255), 0);
  EXPECT_TRUE(IsCommandEnabled(CMD_NEXT_LOG_POINT, 0));
  s->cursorX = 20, s->cursorY = 20, s->cursorLevel = 0;
  const int expected[][3] = {{12, 40, -1}, {500, 40, 0}, {300, 200, 0}, {12, 40, -1}};
  for (const auto& e : expected) {
    HandleMenuCommand(CMD_NEXT_LOG_POINT);
    EXPECT_EQ(s->cursorX, e[0]);
    EXPECT_EQ(s->cursorY, e[1]);
    EXPECT_EQ(s->cursorLevel, e[2]);
  }
  FreeLogPoints();
  EndEditWindowFixture();
}
