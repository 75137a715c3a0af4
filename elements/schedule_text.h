// Typed schedules and depot lists: the weekly departure table (24 rows of minutes per weekday)
// to the day patterns of core/timepattern.h and back, its clipboard form and readable listing,
// and depot lists typed as "name:slot,name,...".
#pragma once
#include <cstddef>
#include <cstdint>
#include "core/timepattern.h"

constexpr int SCHED_ROWS = 24;
constexpr int SCHED_ROW_CHARS = 400;  // units of one row with its terminator
constexpr int SCHED_CLIP_LINES = 171;
constexpr int PAIR_LIST_MAX = 300;  // pairs (depot id, slot) of one depot list

typedef char16_t ScheduleRow[SCHED_ROW_CHARS];
typedef uint8_t ScheduleWeek[7][TIMEPATTERN_DAY_BYTES];  // slot d-1 for weekday d

// Codes of ParseScheduleTable.
constexpr int SCHED_BAD_MINUTE = 3;
constexpr int SCHED_NOT_RISING = 4;
constexpr int SCHED_BAD_REFERENCE = 5;
constexpr int SCHED_MINUTE_NOT_NUMBER = 6;
constexpr int SCHED_BAD_SECOND = 11;
constexpr int SCHED_SECOND_NOT_NUMBER = 12;

// The 24 rows into one day pattern (out holds TIMEPATTERN_DAY_BYTES): 0 or a code (reported);
// *row gets the row being read (the failing one). *length (may be null) the bytes written.
int ParseScheduleTable(const ScheduleRow* rows, int* row, uint8_t* out, size_t* length);
// The rows into every weekday of mask (nothing for a mask without bits 0..6); the week is changed
// only when the table parsed.
int ParseScheduleText(const ScheduleRow* rows, uint32_t mask, int* row, ScheduleWeek* week);
// The weekday's times into the 24 rows; *mask (may be null) gets the weekday's bit and those of the
// other weekdays with the same times. Returns the number of times written.
int FormatScheduleDay(const ScheduleWeek* week, int weekday, uint32_t* mask, ScheduleRow* rows);
// Shifts every time of the 24 rows by offset seconds modulo one day (over midnight into the early
// rows); each time goes into the row of its new hour, in ascending order, as "%u" or "%u:%02u".
// The rows change only when the whole shift succeeds. Returns SHIFT_DONE (also for offset 0, which
// changes nothing), SHIFT_BAD_OFFSET for an offset outside -86400..86400, SHIFT_ROW_FULL when a row
// would exceed SCHED_ROW_CHARS - 1 characters, SHIFT_NO_MEMORY, or for rows that do not parse
// their schedule code - 9 (below 0; reported, *row the failing row).
constexpr int SHIFT_DONE = 0, SHIFT_BAD_OFFSET = 1, SHIFT_ROW_FULL = 2, SHIFT_NO_MEMORY = 3;
int ShiftScheduleTimes(ScheduleRow* rows, int32_t offset, int* row);
// Clipboard lines: 0 first text, 1 second text, 2..169 the rows of weekdays 1..7, 170 last text.
// 0, or a value with low byte 1 when a line could not be appended.
int CopyScheduleToClipboard(const char16_t* first, const char16_t* second, const ScheduleWeek* week,
                            const char16_t* last);
// Reads what is given (null: not wanted); the week changes only when all seven days parse.
// 0, or the schedule code of the first day that failed.
int PasteScheduleFromClipboard(char16_t* first, int firstCapacity, char16_t* second,
                               int secondCapacity, char16_t* last, int lastCapacity,
                               ScheduleWeek* week);
// A readable listing of a checked compact pattern to the open output stream: 0 or its error.
int FormatScheduleListing(const uint8_t* pattern);

// Depot lists: pairs (depot id, slot) of words, at most PAIR_LIST_MAX pairs.
int ParsePairList(const char16_t* text, uint32_t* pairs);  // words written
int FormatPairList(char16_t* buffer, int capacity, const uint32_t* pairs, int words);  // 0, 1 cut
int WritePairListText(const uint32_t* pairs, int words);  // 0 or the stream's error

// Value-pair lists: pairs (a 0..960, b 1..100) with different a, at most VALUE_PAIR_MAX, typed as
// "a<c>:b,..." (c the first character of text 17180).
constexpr int VALUE_PAIR_MAX = 50;
// 0 complete, 1 cut (the text ends before the first pair that does not fit capacity units).
int FormatValuePairList(char16_t* buffer, int capacity, const uint16_t* pairs, int count);
// The number of pairs (pairs holds 2 * VALUE_PAIR_MAX), or -1 after an error message.
int ParseValuePairList(const char16_t* text, uint16_t* pairs);
