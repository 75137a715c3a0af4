// The saved positions of a network (the 200 entries of the document state, each with its name and
// alarm) with the hooks of the block move and scale and the minute check of their alarms.
#pragma once
#include <cstdint>

// Saved positions 0..199 (name up to 64 characters, alarm a packed day-time): 1 for an index
// outside 0..199, else 0; every out pointer may be null.
int GetSavedPosition(int index, int* x, int* y, int* level, char16_t* name, uint32_t* alarm);
int SetSavedPosition(int index, int x, int y, int level, const char16_t* name, uint32_t alarm);
// Hooks of the block move and scale: the entries inside the box follow the cells (clamped).
void MoveSavedPositions(int x1, int y1, int l1, int x2, int y2, int l2, int dx, int dy, int dlevel);
void ScaleSavedPositions(int x1, int y1, int l1, int x2, int y2, int l2, int a, int b, int c,
                         int d);
// Once a simulated minute: each entry whose alarm names the clock's weekday, hour and minute.
void CheckPositionAlarms();
