// The rest of a key press that ended a dialog: leaving a dialog level holds the keys still down,
// and their repeats, characters and releases are dropped until each comes up.
#include <gtest/gtest.h>
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/held_key.h"

namespace {

constexpr uint32_t DOWN = 0x100, UP = 0x101, CHAR = 0x102, SYSDOWN = 0x104, SYSUP = 0x105,
                   SYSCHAR = 0x106, MOUSEMOVE = 0x200;
constexpr uint32_t RETURN = 0x0D, ESCAPE = 0x1B, SPACE = 0x20, MENU = 0x12, KEY_A = 'A';

struct Step {
  uint32_t message, key;
  int repeat, dropped;
};
struct Case {
  const char* what;
  uint8_t held[2];
  int heldCount;
  Step steps[5];
  int count;
  int heldAfter;
};

// Each case starts holding its keys and feeds its messages in order.
const Case kCases[] = {
    {"the repeats, the character and the release of the held key are dropped, then it is free",
     {RETURN},
     1,
     {{DOWN, RETURN, 1, 1},
      {CHAR, RETURN, 1, 1},
      {DOWN, RETURN, 1, 1},
      {UP, RETURN, 0, 1},
      {DOWN, RETURN, 0, 0}},
     5,
     0},
    {"other keys and the mouse pass while it is held",
     {ESCAPE},
     1,
     {{DOWN, SPACE, 0, 0}, {CHAR, SPACE, 0, 0}, {UP, SPACE, 0, 0}, {MOUSEMOVE, ESCAPE, 0, 0}},
     4,
     1},
    {"a new press of the held key: its release went elsewhere, the press passes",
     {RETURN},
     1,
     {{DOWN, RETURN, 0, 0}, {CHAR, RETURN, 0, 0}, {UP, RETURN, 0, 0}},
     3,
     0},
    {"the system forms (with Alt) are held alike; the hold ends with the last release",
     {MENU, KEY_A},
     2,
     {{SYSDOWN, KEY_A, 1, 1},
      {SYSCHAR, KEY_A, 1, 1},
      {SYSUP, KEY_A, 0, 1},
      {SYSDOWN, MENU, 1, 1},
      {UP, MENU, 0, 1}},
     5,
     0},
    {"nothing held: nothing is dropped", {}, 0, {{UP, RETURN, 0, 0}, {DOWN, RETURN, 1, 0}}, 2, 0},
};

TEST(HeldKey, DropsTheRestOfTheHeldKeyOnly) {
  for (const Case& c : kCases) {
    HoldEndingKeys(c.held, c.heldCount);
    for (int i = 0; i < c.count; i++)
      EXPECT_EQ(SwallowHeldKey(c.steps[i].message, c.steps[i].key, c.steps[i].repeat),
                c.steps[i].dropped)
          << c.what << ", message " << i;
    EXPECT_EQ(HeldKeyCount(), c.heldAfter) << c.what;
  }
  HoldEndingKeys(nullptr, 0);
}

// A dialog that ends on a key still down (Return's press) leaves that key held; a dialog that
// ends with no key down holds nothing, also after one that held. A common dialog (the file
// dialog), run inside a dialog level of its own, holds it too.
TEST(HeldKey, RunDialogHoldsTheKeyThatEndedIt) {
  DialogSeamReset();
  DialogRecord d[] = {DlgOk(), DlgEnd()};
  DialogSeamUser press = [](WrapWindow w, uint32_t, void*) { DialogSeamPress(w, DLGID_OK); };
  DialogSeamSetUser(press, nullptr);
  DialogSeamHoldEndingKey(RETURN);
  EXPECT_EQ(RunDialog(nullptr, 5, DlgF_Einfach, d), DLGR_OK);
  EXPECT_EQ(HeldKeyCount(), 1);
  EXPECT_EQ(SwallowHeldKey(DOWN, RETURN, 1), 1);
  DialogSeamHoldEndingKey(RETURN);
  EXPECT_EQ(RunDialog(nullptr, 5, DlgF_Einfach, d), DLGR_OK);
  EXPECT_EQ(RunDialog(nullptr, 5, DlgF_Einfach, d), DLGR_OK);
  EXPECT_EQ(HeldKeyCount(), 0);
  EXPECT_EQ(SwallowHeldKey(DOWN, RETURN, 1), 0);
  ASSERT_EQ(EnterDialogLevel(), 0);
  DialogSeamHoldEndingKey(ESCAPE);
  LeaveDialogLevel();
  EXPECT_EQ(SwallowHeldKey(UP, ESCAPE, 0), 1);
  HoldEndingKeys(nullptr, 0);
  DialogSeamReset();
}

}  // namespace
