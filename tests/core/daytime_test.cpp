// Tests of the typed day-times: weekday names and lists, and ParseTimeOfDay in both forms with
// good and bad input (silent; the reported messages are tested natively).
#include <gtest/gtest.h>
#include <cstdint>
#include "app/dialog_test_util.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/timepattern.h"

// PackDayTime under a short name keeps the tables readable; the masks here use bit 1 for Monday up
// to bit 64 for Sunday, so 127 is every day, as "Mon+Wed" = 5 and "Sun-Sun" = 64 below show.
static uint32_t P(uint32_t mask, int h, int m, int s) { return PackDayTime(mask, h, m, s); }

TEST(DayTime, WeekdayNamesAndLists) {
  REQUIRE_LANGUAGE();
  struct Name {
    const char16_t* text;
    int day, length;
  };
  // Day numbers run from 1 for Monday to 7 for Sunday, case does not matter, and length counts
  // leading blanks plus the three letters, so "  sun:12" gives 5; "Monday" gives day 0 while
  // length still reports its six letters.
  const Name names[] = {{u"Mon", 1, 3}, {u"  sun:12", 7, 5}, {u"FRI-", 5, 3}, {u"Monday", 0, 6},
                        {u"", 0, 0},    {u"Tue+x", 2, 3},    {u"Wed)", 3, 3}, {u"thu,", 4, 3}};
  for (const Name& n : names) {
    int length = -1;
    EXPECT_EQ(ParseWeekdayName(n.text, 0, &length), n.day);
    EXPECT_EQ(length, n.length);
  }
  struct List {
    const char16_t* text;
    uint32_t mask;
    int end;
  };
  // end is the index after the last day name, before any blank or colon that follows: "Mon - Fri:
  // 8:00" gives 9, and its mask 31 is bits 1 to 16, Monday through Friday.
  const List lists[] = {
      {u"Mon", 1, 3},
      {u"Mon+Wed", 5, 7},
      {u"Mon - Fri: 8:00", 31, 9},
      {u"Sat-Tue,", 1 | 2 | 32 | 64, 7},  // a range wraps from Sunday to Monday
      {u"Sun-Sun)", 64, 7},
      {u"Mon+Fri-Sun+Wed", 1 | 4 | 16 | 32 | 64, 15},
      {u"Mon*Fri", 0, -1},
      {u"Mon+", 0, -1},
      {u"Someday", 0, -1},
  };
  for (const List& l : lists) {
    int end = -1;
    EXPECT_EQ(ParseWeekdayList(l.text, 0, &end), l.mask);
    if (l.mask) {
      EXPECT_EQ(end, l.end);
    }
  }
}

TEST(DayTime, SingleTextForm) {
  REQUIRE_LANGUAGE();
  struct Case {
    const char16_t* text;
    uint32_t code, result;
    int end;
  };
  // A nonzero code names the field that failed: 1 hour, 2 minute, 3 second. Hour 24 becomes hour
  // 0, and a nonzero minute or second after it fails with code 2. With 24:00 each day bit moves to
  // the next day, so Fri-Sat, 16 | 32, becomes 32 | 64.
  const Case cases[] = {
      {u"12:30", 0, P(127, 12, 30, 0), 5},
      {u"  7:05:09", 0, P(127, 7, 5, 9), 9},
      {u"24:00", 0, P(127, 0, 0, 0), 5},
      {u"24:00:00", 0, P(127, 0, 0, 0), 8},
      {u"24:01", 2, 0, 0},
      {u"24:00:01", 2, 0, 0},
      {u"25:00", 1, 0, 0},
      {u"12", 1, 0, 0},  // one field only
      {u"12:60", 2, 0, 0},
      {u"12:30:60", 3, 0, 0},
      {u"4294967296:00", 1, 0, 0},  // too long for 32 bits: not wrapped to hour 0
      {u"12:4294967297", 2, 0, 0},
      {u"99999999999999999999:00", 1, 0, 0},
      {u"Mon:8:15", 0, P(1, 8, 15, 0), 8},
      {u"Mon-Fri : 8:15, more", 0, P(31, 8, 15, 0), 14},
      {u"Sun:24:00", 0, P(1, 0, 0, 0), 9},           // day 7 moves to day 1
      {u"Mon+Sun:24:00", 0, P(2 | 1, 0, 0, 0), 13},  // every day one on
      {u"Fri-Sat:24:00", 0, P(32 | 64, 0, 0, 0), 13},
      {u"Sat", 0, P(32, 0, 0, 0), 3},  // a list without a time
      {u"Tue, rest", 0, P(2, 0, 0, 0), 3},
      {u"Someday:8:00", 1, 0, 0},
      {u"", 1, 0, 0},
      {u"8:15-9:00", 0, P(127, 8, 15, 0), 4},  // ends at the "-"
      {u"8:15!", 0, P(127, 8, 15, 0), 4},      // ends at the marker character
      {u"8:15:30+x", 0, P(127, 8, 15, 30), 7},
  };
  int row = 0;
  for (const Case& c : cases) {
    // A start value that no row expects makes a success that leaves result unwritten fail.
    uint32_t result = 0xDEADBEEF;
    int end = -1;
    // Null minute and second texts choose the single-text form, which puts in end the index after
    // the parsed text, e.g. 14 for "Mon-Fri : 8:15, more".
    uint32_t code = ParseTimeOfDay(c.text, nullptr, nullptr, &result, &end, 0);
    EXPECT_EQ(code, c.code) << "row " << row;
    if (c.code == 0) {
      EXPECT_EQ(result, c.result) << "row " << row;
      EXPECT_EQ(end, c.end) << "row " << row;
    }
    row++;
  }
}

TEST(DayTime, SplitForm) {
  REQUIRE_LANGUAGE();
  struct Case {
    const char16_t *hour, *minute, *second;
    uint32_t code, result;
  };
  // In the split form an empty or non-numeric second counts as 0, while an empty or non-numeric
  // hour or minute fails with that field's code; hour 24 with minute 1 fails on the minute.
  const Case cases[] = {
      {u"5", u"30", nullptr, 0, P(127, 5, 30, 0)},
      {u" 7", u"00", u"", 0, P(127, 7, 0, 0)},  // empty second: 0, no message
      {u"7", u"0", u"xx", 0, P(127, 7, 0, 0)},  // not a number: 0, no message
      {u"7", u"0", u"45", 0, P(127, 7, 0, 45)},
      {u"24", u"0", nullptr, 0, P(127, 0, 0, 0)},
      {u"", u"30", nullptr, 1, 0},
      {u"x", u"30", nullptr, 1, 0},
      {u"5", u"", nullptr, 2, 0},
      {u"25", u"0", nullptr, 1, 0},
      {u"5", u"60", nullptr, 2, 0},
      {u"5", u"0", u"60", 3, 0},
      {u"5", u"0", u"99999999999", 3, 0},
      {u"24", u"1", nullptr, 2, 0},
  };
  for (const Case& c : cases) {
    uint32_t result = 0;
    uint32_t code = ParseTimeOfDay(c.hour, c.minute, c.second, &result, nullptr, 0);
    EXPECT_EQ(code, c.code);
    if (c.code == 0) {
      EXPECT_EQ(result, c.result);
    }
  }
}

TEST(DayTime, WeekdayMaskTexts) {
  REQUIRE_LANGUAGE();
  auto D = [](int day) { return std::u16string(GetLangText(17000 + day)); };
  // Three or more days in a row become "first-last", two become "first+second", separate runs are
  // joined with "+", an empty mask gives an empty text, and mask 127 is written as text 17008
  // instead of a run.
  struct Case {
    uint32_t mask;
    std::u16string want;
  } cases[] = {
      {0, u""},
      {1 | 2 | 4 | 16, D(1) + u"-" + D(3) + u"+" + D(5)},
      {1 | 2, D(1) + u"+" + D(2)},
      {64 | 1, D(1) + u"+" + D(7)},  // runs do not wrap
      {2 | 4 | 8 | 16 | 32 | 64, D(2) + u"-" + D(7)},
      {127, std::u16string(GetLangText(17008))},
  };
  for (const Case& c : cases) {
    char16_t out[80];
    EXPECT_EQ(FormatWeekdayMask(c.mask, out, 80), 0);
    EXPECT_EQ(std::u16string(out), c.want) << c.mask;
  }
  char16_t small[4];
  // A buffer too small for the whole text makes the call return 1.
  EXPECT_EQ(FormatWeekdayMask(1 | 4 | 16, small, 4), 1);
  EXPECT_EQ(FormatWeekdayMask(1, small, 1), 1);
}

TEST(DayTime, DayTimeTexts) {
  REQUIRE_LANGUAGE();
  auto N = [](int day) { return std::u16string(GetLangText(17020 + day)); };
  // As the rows show, option 0 prints seconds only when nonzero, 1 drops them, 2 pads the hour to
  // two digits, 4 puts text 17028 before an all-day mask, and 8 with mask 32 and time 0 gives the
  // day name alone; masks 0 and 127 print no day part with option 0.
  struct Case {
    uint32_t value, options;
    std::u16string want;
  } cases[] = {
      {P(0, 7, 5, 0), 0, u"7:05"},
      {P(0, 7, 5, 0), 2, u"07:05"},
      {P(0, 7, 5, 9), 0, u"7:05:09"},
      {P(0, 7, 5, 9), 1, u"7:05"},
      {P(127, 7, 5, 0), 0, u"7:05"},
      {P(127, 7, 5, 0), 4, std::u16string(GetLangText(17028)) + u":7:05"},
      {P(1 | 2 | 4, 23, 59, 0), 0, N(1) + u"-" + N(3) + u":23:59"},
      {P(32, 0, 0, 0), 8, N(6)},
      {P(0, 200, 150, 0), 0, u"200:150"},  // bytes from files beyond two digits
  };
  for (const Case& c : cases) {
    char16_t out[60];
    EXPECT_EQ(FormatDayTime(c.value, out, 60, c.options), 0);
    EXPECT_EQ(std::u16string(out), c.want);
  }
  // The real length decides: hour and minute of three digits do not fit seven units, though six
  // characters of time would.
  char16_t out[8];
  // "200:150" has seven characters, so with its terminator it needs eight units: size 7 fails and
  // leaves an empty string, size 8 succeeds, and "7:05" fits size 5 exactly.
  EXPECT_EQ(FormatDayTime(P(0, 200, 150, 0), out, 7, 0), 1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(FormatDayTime(P(0, 200, 150, 0), out, 8, 0), 0);
  EXPECT_EQ(FormatDayTime(P(0, 7, 5, 0), out, 5, 0), 0);
  EXPECT_EQ(std::u16string(out), u"7:05");
}
