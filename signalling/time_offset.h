// The time offset of a schedule page (dialog 38): hours, minutes and seconds, optionally negative,
// by which every time of the page is shifted (the TP schedule and a signal system's time windows).
#pragma once
#include "elements/schedule_text.h"

// Modes: the caption names the TP schedule (1) or the time windows of a signal system (0).
constexpr int TIME_OFFSET_WINDOWS = 0, TIME_OFFSET_SCHEDULE = 1;

// Asks the offset and shifts the 24 rows by it (ShiftScheduleTimes). Returns 0 when the rows were
// shifted, 1 when nothing changed (cancelled, or an offset of 0), otherwise the code of
// ShiftScheduleTimes after its message (rows that do not parse: below 0, *row (may be null) the
// failing row; a row that would grow too long: SHIFT_ROW_FULL with message 775). The rows are
// changed only when the result is 0.
int AskTimeOffset(ScheduleRow* rows, int mode, int* row);
