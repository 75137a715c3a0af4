// The About box (dialog 53, command 431): the title picture, five buttons with help topics, and a
// scrolling text that Ctrl+F11 starts and a button press, a key or closing stops.
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t ABOUT_TEMPLATE = 53;
constexpr uintptr_t ABOUT_TIMER = 25;  // ticks of the scrolling text, every 75 ms
constexpr uint32_t ABOUT_PICTURE = 281;

void ShowAboutBox();
intptr_t QUIL_DLGCALL DlgF_About(WrapWindow window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam);
// The title picture scaled into the rectangle of control 281.
void DrawAboutPicture(WrapWindow dialog, void* dc);
// One step of the scrolling text; a null dialog resets the scroller.
void ScrollAboutText(WrapWindow dialog);

// ---- the scroller -------------------------------------------------------------------------------
struct AboutScrollState {
  int running;
  int pixel;  // grows by 2 a tick; past 14 a new row starts
  int row;    // odd: a text row (row / 2 in the table), even: an empty row between
};
extern AboutScrollState AboutScroller;
// One tick of the counters over a row table of count text ids (an id of an empty text, or the
// end of the table, starts the table again): the index of the row to draw now, or -1.
int AboutScrollTick(AboutScrollState* s, const uint16_t* rows, int count);
// The colour number of the text: 143, unless table entry 9 equals colour 15; then 128 when entry
// 8 differs from colour 0, else 132.
uint32_t AboutTextColourNumber(uint32_t entry8, uint32_t entry9, uint32_t (*resolve)(uint32_t));
// The row centred in a line of 80 blanks by its width (out holds 81 characters and more).
void AboutCentredLine(const char16_t* row, char16_t* out, int capacity);

// ---- the platform's part ------------------------------------------------------------------------
int AboutStartTimer(WrapWindow dialog);  // 1 when the timer runs
void AboutStopTimer(WrapWindow dialog);
void AboutCapture(WrapWindow dialog, int take);  // take: capture the mouse and the focus
int AboutCtrlHeld();
void AboutRepaint(WrapWindow dialog);
void AboutPaint(WrapWindow dialog, int withPicture);  // answers WM_PAINT
// Scrolls the client area up by 2 pixels, fills the two bottom pixel rows with the background and
// draws line (null: none) 16 pixels above the bottom, 8 from the left.
void AboutScrollStep(WrapWindow dialog, const char16_t* line, uint32_t colour, uint32_t background);
