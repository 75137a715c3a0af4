// The held rest of a click that ended a dialog (see held_click.h).
#include "app/held_click.h"

static uint32_t Held = 0;

void HoldEndingClick(uint32_t buttons) { Held = buttons & (HELD_LEFT | HELD_RIGHT | HELD_MIDDLE); }
uint32_t HeldClickButtons() { return Held; }

int SwallowHeldClick(uint32_t message, uint32_t buttonsDown) {
  if (!Held) return 0;
  // Client mouse messages 0x200..0x209, non-client ones 0xA0..0xA9, both in the order: move,
  // then down, up and double click of the left, the right and the middle button.
  uint32_t step;
  if (message >= 0x200 && message <= 0x209)
    step = message - 0x200;
  else if (message >= 0xA0 && message <= 0xA9)
    step = message - 0xA0;
  else
    return 0;
  if (step == 0) {
    if (buttonsDown & Held) return 1;
    Held = 0;
    return 0;
  }
  const uint32_t button = 1u << ((step - 1) / 3);  // HELD_LEFT, HELD_RIGHT, HELD_MIDDLE
  const int release = (step - 1) % 3 == 1;
  if (release) {
    Held &= ~button;
    return 1;
  }
  if (Held & button) {  // pressed anew: its release went to another program
    Held = 0;
    return 0;
  }
  return 1;  // another button pressed while the held one is down
}
