// The About box's platform part in the native build: no windows, the calls are counted for the
// tests (app/about_box_seam.h).
#include "app/about_box.h"
#include "app/about_box_seam.h"
#include "core/misc.h"

AboutSeamState AboutSeam = {};

int AboutStartTimer(WrapWindow) {
  if (AboutSeam.timerFails) return 0;
  AboutSeam.timerRunning = 1;
  AboutSeam.timersSet++;
  return 1;
}
void AboutStopTimer(WrapWindow) {
  AboutSeam.timerRunning = 0;
  AboutSeam.timersKilled++;
}
void AboutCapture(WrapWindow, int take) { AboutSeam.captured = take; }
int AboutCtrlHeld() { return AboutSeam.ctrlHeld; }
void AboutRepaint(WrapWindow) { AboutSeam.repaints++; }
void AboutPaint(WrapWindow, int withPicture) { AboutSeam.picturesPainted += withPicture; }
void AboutScrollStep(WrapWindow, const char16_t* line, uint32_t colour, uint32_t background) {
  AboutSeam.steps++;
  AboutSeam.lastColour = colour;
  if (line) {
    AboutSeam.rowsDrawn++;
    CopyStringLimited(AboutSeam.lastLine, line, 128);
  }
}
void DrawAboutPicture(WrapWindow, void*) {}
