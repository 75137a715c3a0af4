// The property dialogs of stops, slow sections (LFST), depot slots and buffer stops: placing such
// a symbol or Enter on its cell opens the kind's dialog; OK stores only checked input and opens
// the dialog again on the faulty field, Cancel leaves the element as it was.
#pragma once
#include <cstdint>

// Each returns 1 when the element was written or nothing changed, 0 when the user cancelled or
// the store refused (the element is then as it was).
int EditStopProperties(int x, int y, int level, uint32_t code);
int EditSlowSectionProperties(int x, int y, int level, uint32_t code);
int EditDepotProperties(int x, int y, int level, uint32_t code);
int EditBufferStopProperties(int x, int y, int level, uint32_t code);

// What the stop and slow-section dialogs keep for the next new element during the run.
struct StopDialogMemory {
  uint32_t categories, flags, time;
};
extern StopDialogMemory StopRemembered;
extern int32_t SlowSectionRemembered[3][10];  // A, B and C limits of train types 1..10

// A typed whole number: 0 an empty field (blanks only), 1 a number (a number too long for 64 bits
// is capped far above every field's range, never wrapped), 2 anything else. Blanks may stand
// before and after it; a sign is taken when sign is set.
int ReadWholeNumber(const char16_t* text, int64_t* value, int sign);
