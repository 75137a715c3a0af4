// The rest of a click that ended a dialog: RunDialog holds the buttons still down as the dialog
// ends, and every mouse message is dropped until they are released.
#include <gtest/gtest.h>
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "app/held_click.h"

namespace {

constexpr uint32_t MOVE = 0x200, LDOWN = 0x201, LUP = 0x202, LDBL = 0x203, RDOWN = 0x204,
                   RUP = 0x205, MUP = 0x208, WHEEL = 0x20A, NCMOVE = 0xA0, NCLUP = 0xA2,
                   KEYDOWN = 0x100;
constexpr uint32_t L = HELD_LEFT, R = HELD_RIGHT, M = HELD_MIDDLE;

struct Step {
  uint32_t message, down;
  int dropped;
};
struct Case {
  const char* what;
  uint32_t held;
  Step steps[5];
  int count;
  uint32_t heldAfter;
};

// Each case starts holding `held` and feeds its messages in order.
const Case kCases[] = {
    {"the moves and the release of the held press are dropped, then the mouse is free",
     L,
     {{MOVE, L, 1}, {NCMOVE, L, 1}, {LUP, 0, 1}, {MOVE, 0, 0}, {LDOWN, L, 0}},
     5,
     0},
    {"a release over a frame is the release too", L, {{NCLUP, 0, 1}, {LUP, 0, 0}}, 2, 0},
    {"keys and the wheel are not part of the click", L, {{KEYDOWN, L, 0}, {WHEEL, L, 0}}, 2, L},
    {"a move without the button: it came up in another program, the move passes",
     L,
     {{MOVE, 0, 0}, {LUP, 0, 0}},
     2,
     0},
    {"a new press of the held button: its release went elsewhere, the press passes",
     L,
     {{LDOWN, L, 0}, {LUP, 0, 0}},
     2,
     0},
    {"another button pressed while the held one is down belongs to it",
     L,
     {{RDOWN, L | R, 1}, {RUP, L, 1}, {LUP, 0, 1}, {RDOWN, R, 0}},
     4,
     0},
    {"two held buttons: the hold ends with the second release",
     L | M,
     {{LUP, M, 1}, {MOVE, M, 1}, {MUP, 0, 1}, {MOVE, 0, 0}},
     4,
     0},
    {"nothing held: nothing is dropped", 0, {{LUP, 0, 0}, {LDBL, L, 0}}, 2, 0},
};

TEST(HeldClick, DropsTheRestOfTheHeldClickOnly) {
  for (const Case& c : kCases) {
    HoldEndingClick(c.held);
    for (int i = 0; i < c.count; i++)
      EXPECT_EQ(SwallowHeldClick(c.steps[i].message, c.steps[i].down), c.steps[i].dropped)
          << c.what << ", message " << i;
    EXPECT_EQ(HeldClickButtons(), c.heldAfter) << c.what;
  }
  HoldEndingClick(0);
}

// A dialog that ends on a press (a double click on its list) leaves that press held; a dialog
// that ends on a release (a button's click, a key) holds nothing, also after one that held. A
// common dialog (the file dialog), run inside a dialog level of its own, holds it too.
TEST(HeldClick, RunDialogHoldsThePressThatEndedIt) {
  DialogSeamReset();
  DialogRecord d[] = {DlgOk(), DlgEnd()};
  DialogSeamUser press = [](WrapWindow w, uint32_t, void*) { DialogSeamPress(w, DLGID_OK); };
  DialogSeamSetUser(press, nullptr);
  DialogSeamHoldEndingPress(HELD_LEFT);
  EXPECT_EQ(RunDialog(nullptr, 5, DlgF_Einfach, d), DLGR_OK);
  EXPECT_EQ(HeldClickButtons(), HELD_LEFT);
  EXPECT_EQ(SwallowHeldClick(LUP, 0), 1);
  DialogSeamHoldEndingPress(HELD_LEFT);
  EXPECT_EQ(RunDialog(nullptr, 5, DlgF_Einfach, d), DLGR_OK);
  EXPECT_EQ(RunDialog(nullptr, 5, DlgF_Einfach, d), DLGR_OK);
  EXPECT_EQ(HeldClickButtons(), 0u);
  EXPECT_EQ(SwallowHeldClick(LUP, 0), 0);
  ASSERT_EQ(EnterDialogLevel(), 0);
  DialogSeamHoldEndingPress(HELD_LEFT);
  LeaveDialogLevel();
  EXPECT_EQ(HeldClickButtons(), HELD_LEFT);
  HoldEndingClick(0);
  DialogSeamReset();
}

}  // namespace
