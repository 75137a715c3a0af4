// The simulation clock step and the day-time windows.
#include "trains/sim_clock.h"
#include "app/daytime_entry.h"
#include "elements/tp.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/netfile_options.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_running.h"
#include "trains/train_services.h"
#include "views/saved_positions.h"
#include "views/view_services.h"

// Default for the table's stop-time-field row: it forwards the given context to DrawStopTimeField.
static void DrawStopTimeFieldDefault(void* dc) { DrawStopTimeField(dc); }

// The rows are filled by position, so their order must follow the field order of ClockWork; any
// row may be null, because every call goes through Run.
ClockWork ClockWorkTable = {
    StepWaitingTrains,
    StepTpSchedules,      // scheduled releases of the TP elements
    SwitchSignalsByTime,  // time windows and delayed releases of the signals
    StartDepotTrainsBySchedule,
    ApplyTrainSchedules,
    UpdateDayPhase,            // the colours and the day phase
    ResetRatioSwitchesByTime,  // the switches
    OnStopTimeReached,         // the day-time entry services
    DrawStopTimeFieldDefault,  // the stop-time field
    CheckPositionAlarms,       // the saved positions
    StepTrainQueue,
    StepRunningTrains,
    DrawClockParts,
    RecalcTpNextTimes,     // the TP elements' next release times
    RecomputeSignalTimes,  // the next starts of the signals' time windows
};

// In loop mode, the entry for the speed level times the tick delay gives how many calls ClockStep
// skips before it runs a tick. At level 2 with delay 4500 that is 570 × 4500 = 2,565,000 calls;
// levels outside 2..19 never skip.
const uint16_t ClockSkipFactor[21] = {0,  0,  570, 480, 400, 330, 270, 220, 180, 145, 125,
                                      90, 70, 55,  40,  30,  22,  15,  10,  5,   0};

// -1 picks 4500. Any other value outside 1..5000 returns 1 and leaves the delay unchanged.
int SetTickDelay(int value) {
  if (value == -1) value = 4500;
  if (value < 1 || value > 5000) return 1;
  DocState.tickDelay = value;
  return 0;
}

int GetTickDelay() { return DocState.tickDelay; }

// Packs the weekday as one bit in the top byte, then hour, minute and second one byte each.
// Wednesday (3) 14:05:30 gives 0x040E051E.
uint32_t ClockDayTime() {
  const DocumentState& d = DocState;
  int w = d.weekday >= 1 && d.weekday <= 7 ? d.weekday : 1;
  return (1u << (w - 1)) << 24 | (uint32_t)(d.hour & 0xFF) << 16 |
         (uint32_t)(d.minute & 0xFF) << 8 | (uint32_t)(d.second & 0xFF);
}

static void Draw(uint32_t parts) {
  if (ClockWorkTable.drawClockParts) ClockWorkTable.drawClockParts(parts);
}

template <typename F, typename... A>
static void Run(F f, A... a) {
  if (f) f(a...);
}

// A stop weekday of 0 matches every day. While stopRepeat is non-zero, each match only uses up one
// pass: with stopRepeat 2, two matching minutes redraw the field and the third one stops.
void TestStopTime() {
  DocumentState& d = DocState;
  if (d.stopHour == 255 || d.hour != d.stopHour || d.minute != d.stopMinute) return;
  if (d.stopWeekday != 0 && d.stopWeekday != d.weekday) return;
  if (d.stopRepeat == 0) {
    Run(ClockWorkTable.onStopTimeReached);
  } else {
    d.stopRepeat--;
    Run(ClockWorkTable.drawStopTimeField, nullptr);
  }
}

// A new minute: the clock values roll over at (or beyond) their limits, so values loaded from a
// file that lie outside their ranges come back into them.
static void NewMinute() {
  DocumentState& d = DocState;
  const ClockWork& w = ClockWorkTable;
  // minuteCount counts every simulated minute; GetElapsedDays derives the day number from it.
  d.minuteCount++;
  d.second = 0;
  if (d.speedLevel < 15) Draw(CLOCKPART_SECOND | CLOCKPART_MAXIMISED | CLOCKPART_WINDOW);
  d.minute++;
  if (d.minute >= 60 || d.minute < 0) {
    d.minute = 0;
    d.hour++;
    if (d.hour >= 24 || d.hour < 0) {
      d.hour = 0;
      if (!d.weekdayFixed) {
        // A held weekday stays the same across midnight; day 7, or a value out of range, rolls to
        // 1.
        d.weekday = d.weekday >= 7 || d.weekday < 1 ? 1 : d.weekday + 1;
        Draw(CLOCKPART_WEEKDAY);
      }
    }
    Draw(CLOCKPART_HOUR);
  }
  Draw(CLOCKPART_MINUTE | CLOCKPART_MAXIMISED | CLOCKPART_WINDOW);
  // The per-minute work runs after the redraw, in table order; the stop-time test sees switches
  // that have already been reset, and the position alarms come last.
  Run(w.startDepotTrainsBySchedule);
  Run(w.stepTpSchedules);
  Run(w.applyTrainSchedules);
  Run(w.switchSignalsByTime);
  Run(w.updateDayPhase, 1);
  Run(w.resetRatioSwitchesByTime);
  TestStopTime();
  Run(w.checkPositionAlarms);
}

// Every field is checked before anything changes, so a refused call leaves the clock untouched.
int SetSimulatedTime(int weekdayHeld, int weekday, int hour, int minute, int second) {
  if (weekday < 1 || weekday > 7 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return 1;
  DocumentState& d = DocState;
  const ClockWork& w = ClockWorkTable;
  d.weekdayFixed = weekdayHeld ? 1 : 0;
  d.weekday = weekday;
  d.hour = hour;
  d.minute = minute;
  d.second = second;
  d.tick = 0;
  Draw(CLOCKPART_ALL);
  Run(w.updateDayPhase, 1);
  Run(w.recalcTpNextTimes);
  Run(w.recomputeSignalTimes);
  return 0;
}

// Set while a step runs: the step may wait in a modal question, whose message loop lets commands
// through; those that free, move or replace trains or clear the network are refused meanwhile.
static int StepActive = 0;
int IsSimulationStepActive() { return StepActive > 0; }

static void ClockStep();

// A counter rather than a flag, so a step started from a modal loop inside another step keeps the
// state set until the outermost step returns.
void AdvanceClock() {
  StepActive++;
  ClockStep();
  StepActive--;
}

static void ClockStep() {
  DocumentState& d = DocState;
  const ClockWork& w = ClockWorkTable;
  // While the skip counter is non-zero, a call only counts it down; when it reaches 0, one tick
  // runs and the counter is reloaded.
  if (d.loopMode && d.speedLevel >= 2 && d.speedLevel <= 19) {
    if (d.skipCounter != 0) {
      d.skipCounter--;
      return;
    }
    d.skipCounter = ClockSkipFactor[d.speedLevel] * d.tickDelay;
  }
  d.tick++;
  // 50 ticks make a simulated second; a negative loaded value also resets.
  if (d.tick >= 50 || d.tick < 0) {
    d.tick = 0;
    Run(w.stepWaitingTrains);
    d.second++;
    // At second 60, NewMinute sets the second to 0 and runs the TP and signal work itself, so that
    // work runs once rather than twice.
    if (d.second < 60 && d.second >= 0) {
      Run(w.stepTpSchedules);
      Run(w.switchSignalsByTime);
      if (d.speedLevel < 15) Draw(CLOCKPART_SECOND | CLOCKPART_MAXIMISED | CLOCKPART_WINDOW);
    } else {
      NewMinute();
    }
    LowerAutosaveCountdown(1);  // a simulated second (counts with autosave flag 2)
  }
  d.fiveTick++;
  // One of the ten queues runs every fifth tick, so each queue is served once per 50 ticks, which
  // is once per simulated second.
  if (d.fiveTick >= 5 || d.fiveTick < 0) {
    d.fiveTick = 0;
    if (d.queueIndex < 0 || d.queueIndex >= 10) d.queueIndex = 0;
    Run(w.stepTrainQueue, (int)d.queueIndex);
    d.queueIndex = d.queueIndex >= 9 ? 0 : d.queueIndex + 1;
  }
  Run(w.stepRunningTrains);
}

// ---- day-time windows ----------------------------------------------------------------------------
uint32_t LowestWeekdayBit(uint32_t mask) {
  // Only bits 1..64 count as weekdays; a mask without any of them gives 0.
  for (uint32_t b = 1; b <= 64; b <<= 1)
    if (mask & b) return b;
  return 0;
}

// Turns a weekday bit into its day number: 1 gives 1, 4 gives 3, and 0 also gives 1.
static int WeekdayNumber(uint32_t bit) {
  int n = 1;
  while (bit > 1) {
    bit >>= 1;
    n++;
  }
  return n;
}

// A half-open window [f, t). When f >= t the window wraps around, so for 22:00..06:00 the time
// 23:00 is inside and 06:00 is not; f == t covers everything.
static int InWindow(uint32_t v, uint32_t f, uint32_t t) {
  return f >= t ? (v >= f || v < t) : (f <= v && v < t);
}

// Top byte 0x7F means any day. Otherwise each day of from starts a window that ends at to's lowest
// day, or, when to has no day, on the same day if fromTime < toTime and else on the next day.
// Returns the value with the matching day bit, or 0. Example: Mon 22:00, to 02:00, value Tue 01:00
// gives 0x02010000.
uint32_t MatchTimeWindow(uint32_t value, uint32_t from, uint32_t to) {
  uint32_t fromTop = from >> 24, valueTop = value >> 24;
  if (fromTop == 0x7F || valueTop == 0x7F) {
    uint32_t f = from & ~0x7F000000u, t = to & ~0x7F000000u, v = value & ~0x7F000000u;
    if (!InWindow(v, f, t)) return 0;
    if (fromTop == 0x7F) return v | 0x01000000u;
    return LowestWeekdayBit(fromTop) << 24 | v;
  }
  uint32_t fromMask = fromTop & 0x7F, toMask = (to >> 24) & 0x7F, valueMask = valueTop & 0x7F;
  if (!fromMask) return 0;
  uint32_t fromTime = from & 0xFFFFFF, toTime = to & 0xFFFFFF, valueTime = value & 0xFFFFFF;
  uint32_t tEnd = 0;
  if (toMask) tEnd = (uint32_t)WeekdayNumber(LowestWeekdayBit(toMask)) << 24 | toTime;
  for (uint32_t d = 1; d <= 7; d++) {
    if (!(fromMask & (1u << (d - 1)))) continue;
    uint32_t f = d << 24 | fromTime;
    if (!toMask) {
      uint32_t e = fromTime < toTime ? d : (d == 7 ? 1 : d + 1);
      tEnd = e << 24 | toTime;
    }
    for (uint32_t e = 1; e <= 7; e++) {
      if (!(valueMask & (1u << (e - 1)))) continue;
      if (InWindow(e << 24 | valueTime, f, tEnd)) return (1u << (e - 1)) << 24 | valueTime;
    }
  }
  return 0;
}

int IsInTimeWindow(uint32_t value, uint32_t from, uint32_t to) {
  return MatchTimeWindow(value, from, to) != 0;
}

int IsClockInTimeWindow(uint32_t from, uint32_t to) {
  return IsInTimeWindow(ClockDayTime(), from, to);
}

uint32_t MatchClockWindow(uint32_t value, uint32_t to) {
  return MatchTimeWindow(value, ClockDayTime(), to);
}

// pairs holds n from/to pairs. There is an overlap when either end of a pair lies in the window or
// the window's start lies in the pair; a pair ending exactly at the window's start time does not
// count.
int TimeWindowOverlapsList(uint32_t from, uint32_t to, const uint32_t* pairs, int n) {
  for (int i = 0; i < n; i++) {
    uint32_t a = pairs[2 * i], b = pairs[2 * i + 1];
    if (IsInTimeWindow(a, from, to)) return 1;
    if (IsInTimeWindow(b, from, to) && (b & 0xFFFFFF) != (from & 0xFFFFFF)) return 1;
    if (IsInTimeWindow(from, a, b)) return 1;
  }
  return 0;
}

int TimeWindowListsOverlap(const uint32_t* listA, int nA, const uint32_t* listB, int nB) {
  for (int i = 0; i < nA; i++)
    if (TimeWindowOverlapsList(listA[2 * i], listA[2 * i + 1], listB, nB)) return 1;
  return 0;
}

// Subtracts today's minutes and divides by 1440: minuteCount 3000 at 02:00 gives (3000 - 120) /
// 1440 = 2.
int32_t GetElapsedDays() {
  const DocumentState& d = DocState;
  return (int32_t)(d.minuteCount - (uint32_t)d.hour * 60 - (uint32_t)d.minute) / 1440;
}
