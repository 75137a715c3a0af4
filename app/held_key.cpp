// The held rest of a key press that ended a dialog (see held_key.h).
#include "app/held_key.h"

static uint8_t Held[HELD_KEYS_MAX];
static int HeldCount = 0;

void HoldEndingKeys(const uint8_t* keys, int count) {
  HeldCount = 0;
  for (int i = 0; i < count && HeldCount < HELD_KEYS_MAX; i++)
    if (keys[i]) Held[HeldCount++] = keys[i];
}

int HeldKeyCount() { return HeldCount; }

static int HeldIndex(uint32_t key) {
  for (int i = 0; i < HeldCount; i++)
    if (Held[i] == key) return i;
  return -1;
}

static void Release(int index) {
  for (int i = index + 1; i < HeldCount; i++) Held[i - 1] = Held[i];
  HeldCount--;
}

int SwallowHeldKey(uint32_t message, uint32_t key, int repeat) {
  if (!HeldCount || message < 0x100 || message > 0x107) return 0;
  const int index = HeldIndex(key);
  if (index < 0) return 0;
  // In the order: key down, key up, character, dead character, then the same four of the system
  // keys (with Alt).
  const uint32_t kind = (message - 0x100) % 4;
  if (kind == 0) {  // down
    if (repeat) return 1;
    Release(index);  // pressed anew: its release went to another program
    return 0;
  }
  if (kind == 1) Release(index);  // up: the last part of the held press
  return 1;
}
