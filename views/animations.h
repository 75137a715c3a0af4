// The animated cells: built-in symbols that cycle through a fixed table of frame pictures with
// randomised frame durations, and cells with train vehicles refreshed periodically. Only cells that
// an edit window in view mode 1 shows on top are in the list; it is advanced on the 55 ms counter
// and kept in step with what the windows show. Only the user-interface thread touches it.
#pragma once
#include <cstdint>

struct AnimationFrame {
  uint16_t code;  // 0xC000 ends a table's frames
  uint8_t minTicks, maxTicks;
};
struct AnimationTable {
  int16_t rowOffset;  // first row to redraw, relative to the entry's row
  int16_t height;     // rows to redraw
  const AnimationFrame* frames;
};
constexpr int ANIMATION_TABLE_COUNT = 46;
constexpr int ANIMATION_VEHICLE_TABLE = 4;  // one frame 0xBF00 of 6 ticks
// The 46 tables, ended by an empty slot (frames null).
extern const AnimationTable AnimationTables[ANIMATION_TABLE_COUNT + 1];
int AnimationFrameCount(int table);

struct AnimatedCell {
  AnimatedCell* next;        // the list, newest first
  AnimatedCell* bucketNext;  // entries of the same lookup bucket
  int32_t x, y, level;
  int32_t table, frame, ticks, duration;
};

// Animations on (1) or off (0): the switch of the option key "H" and the status pane; the list
// follows (rebuilt for every window, or emptied).
void SetAnimationSwitch(int on);

void InitAnimations();   // start-up: the list empty
void ExitAnimations();   // exit: every entry freed
void ClearAnimations();  // new or loaded network, animations off
int GetAnimationCount();
const AnimatedCell* GetFirstAnimation();

// Advances every entry by one tick and redraws the rows of the entries whose frame changed.
void StepAnimations();
// Drops the entries no window shows and adds the cells that window n (all six when n >= 6) shows,
// within the clip rectangle unless clipXMin is -1: 0, or 1 when memory ran out. With animations
// off the list is emptied.
int UpdateAnimationsInView(int window, int clipXMin, int clipYMin, int clipXMax, int clipYMax);
// After a symbol was placed: 0, or 1 when memory ran out.
int StartAnimationAt(int x, int y, int level, uint32_t code);
void RemoveAnimationAt(int x, int y, int level);
// A vehicle moved (old x -1: it entered the new cell): 0, or 1 when memory ran out.
int MoveVehicleAnimation(int oldX, int oldY, int oldLevel, int x, int y, int level);
// The code to draw for a cell whose grid code is `code`.
uint32_t GetAnimatedCode(int x, int y, int level, uint32_t code);
// The table of a placed code (bit 0 ignored), -1 when none. With frame non-null: a random place in
// the whole cycle (weighted by the frames' minimum ticks); else frame 0 with a duration drawn for
// it and a random tick count below it.
int AnimationFromCode(uint32_t code, int* frame, int* ticks, int* duration);
// The entry of a cell or null; *previous (may be null) the entry before it in the list.
AnimatedCell* FindAnimationAt(int x, int y, int level, AnimatedCell** previous);
// The cell redraw of the step (DrawCell; tests watch it here).
extern void (*AnimationDrawCell)(int x, int y, int level, uint32_t viewMask);
// 1 when window n (view mode 1) shows the cell on top: at its level, or below it through
// see-through empty cells; rows up to `rowsBelow` below the visible ones count.
int AnimationCellVisible(int window, int x, int y, int level, int rowsBelow);
