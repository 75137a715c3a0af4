// Test seam of the native build's About box: what its platform part was asked to do.
#pragma once
#include <cstdint>

struct AboutSeamState {
  int ctrlHeld;    // set by the test: Ctrl is held
  int timerFails;  // set by the test: the timer cannot be set
  int timerRunning, timersSet, timersKilled;
  int captured;
  int repaints, picturesPainted;
  int steps, rowsDrawn;
  uint32_t lastColour;
  char16_t lastLine[128];
};
extern AboutSeamState AboutSeam;
