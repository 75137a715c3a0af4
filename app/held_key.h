// The rest of a key press that ended a dialog: Return or Escape goes down in a dialog and ends it,
// and while the key stays down its repeats, a character made from it and its release would reach
// the window that has the focus after the dialog (an edit window opens its cell's dialog again on
// Return). Leaving a dialog level holds the keys still down (the common dialogs too); the message
// loop and the message-filter hook then drop their messages until each key comes up.
#pragma once
#include <cstdint>

constexpr int HELD_KEYS_MAX = 8;

// Starts holding the keys given (virtual key codes, at most HELD_KEYS_MAX; none holds nothing).
void HoldEndingKeys(const uint8_t* keys, int count);
int HeldKeyCount();
// 1 when the key message belongs to a held key and is to be dropped. message: 0x100..0x107 (key
// down, key up, character, dead character and their system forms); key: the virtual key, for a
// character the key that made it; repeat: 1 when the key was already down before the message (a
// key-down's repeat). The release of a held key ends its hold and is dropped; a new press of it
// (not a repeat) means its release went elsewhere: the hold ends and the press passes. Other keys
// pass.
int SwallowHeldKey(uint32_t message, uint32_t key, int repeat);
