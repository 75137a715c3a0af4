// Fuzz target of the schedule table and the depot lists: the input's text split at line ends
// fills the 24 rows; what parses formats back into rows that parse to the same bytes. The same
// text is read as a depot list (never more than its 300 pairs) and as a value-pair list, each
// formatted and read again. A page that parses is shifted by an offset and back to the same times.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "core/stream.h"
#include "fuzz_language.h"
#include "elements/element_services.h"
#include "elements/schedule_text.h"
#include "model/grid.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzLoadProgramLanguage();
  if (InitGrid()) abort();
  InitDepots();
  SetCell(10, 10, 0, 137);
  SetCell(10, 12, 0, 137);
  CreateDepotSlotAt(10, 10, 0, u"Nord", 1);
  CreateDepotSlotAt(10, 12, 0, u"N2", 2);
  return 0;
}

struct Week {
  ScheduleWeek days;
};

// The seconds of the day a parsed page names. A shifted page writes a second only when it is not
// 0, so "3:0" comes back as "3": the same time in other bytes.
static void DaySeconds(const uint8_t* day, std::vector<bool>* out) {
  out->assign(86400, false);
  int p = 1;
  while (day[p] != TP_DAY_END) {
    int h = day[p++], h2 = h;
    if (day[p] >= 0x80 && day[p] < TP_HOUR_END) h2 = day[p++] - 0x80;
    int q = p;
    while (day[p] != TP_HOUR_END) p++;
    for (int hour = h; hour <= h2 && hour < 24; hour++)
      for (int i = q; i < p; i++) {
        if (day[i] >= 0x80) continue;
        if (i + 1 < p && day[i + 1] >= 0x80) {
          for (int j = i + 1; j < p && day[j] >= 0x80; j++)
            (*out)[(size_t)(hour * 3600 + day[i] * 60 + (day[j] & 0x7F)) % 86400] = true;
        } else {
          (*out)[(size_t)(hour * 3600 + day[i] * 60) % 86400] = true;
        }
      }
    p++;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MsgSeamReset();
  size_t n = size / 2 > 12000 ? 12000 : size / 2;
  std::vector<char16_t> text(n + 1, 0);
  if (n) std::memcpy(text.data(), data, n * 2);
  static ScheduleRow rows[SCHED_ROWS];
  int r = 0, k = 0;
  for (int i = 0; r < SCHED_ROWS; i++) {
    char16_t c = text[(size_t)i];
    if (c == u'\n' || c == 0 || k == SCHED_ROW_CHARS - 1) {
      rows[r++][k] = 0;
      k = 0;
      if (!c) break;
      continue;
    }
    rows[r][k++] = c;
  }
  for (; r < SCHED_ROWS; r++) rows[r][0] = 0;
  static Week week;
  int row = -1;
  if (ParseScheduleText(rows, 0x7F, &row, &week.days) == 0) {
    if (CheckTimePattern(week.days[0], TIMEPATTERN_DAY_BYTES)) abort();
    static ScheduleRow back[SCHED_ROWS];
    uint32_t mask = 0;
    FormatScheduleDay(&week.days, 1, &mask, back);
    if (mask != 0x7F) abort();
    static Week again;
    if (ParseScheduleText(back, 1, &row, &again.days)) abort();
    if (CompareTimePatterns(week.days[0], again.days[0]) != 0) abort();
    // Shifted there and back the page holds the same times (or a shift refuses, leaving it).
    int32_t offset =
        size >= 4
            ? (int32_t)(((uint32_t)data[0] | (uint32_t)data[1] << 8 | (uint32_t)data[2] << 16) %
                        172801u) -
                  86400
            : 3600;
    std::memcpy(back, rows, sizeof(back));
    int shifted = ShiftScheduleTimes(back, offset, &row);
    if (shifted != SHIFT_DONE && shifted != SHIFT_ROW_FULL) abort();
    if (shifted == SHIFT_ROW_FULL && std::memcmp(back, rows, sizeof(back))) abort();
    if (shifted == SHIFT_DONE && ShiftScheduleTimes(back, -offset, &row) == SHIFT_DONE) {
      if (ParseScheduleText(back, 1, &row, &again.days)) abort();
      static std::vector<bool> before, after;
      DaySeconds(week.days[0], &before);
      DaySeconds(again.days[0], &after);
      if (before != after) abort();
    }
  } else if (row < 0 || row >= SCHED_ROWS) {
    abort();
  }
  static uint32_t pairs[2 * PAIR_LIST_MAX + 1];
  pairs[2 * PAIR_LIST_MAX] = 0xA5A5A5A5u;
  int words = ParsePairList(text.data(), pairs);
  if (words < 0 || words > 2 * PAIR_LIST_MAX || (words & 1) ||
      pairs[2 * PAIR_LIST_MAX] != 0xA5A5A5A5u)
    abort();
  static char16_t listText[4002];
  if (FormatPairList(listText, 4002, pairs, words) == 0) {
    static uint32_t again[2 * PAIR_LIST_MAX];
    int w2 = ParsePairList(listText, again);
    if (w2 != words || std::memcmp(pairs, again, (size_t)words * 4)) abort();
  }
  static uint16_t values[2 * VALUE_PAIR_MAX];
  int count = ParseValuePairList(text.data(), values);
  if (count > VALUE_PAIR_MAX) abort();
  if (count > 0) {
    static char16_t valueText[2001];
    if (FormatValuePairList(valueText, 2001, values, count)) abort();
    static uint16_t again[2 * VALUE_PAIR_MAX];
    if (ParseValuePairList(valueText, again) != count) abort();
    if (std::memcmp(values, again, (size_t)count * 4)) abort();
  }
  return 0;
}
