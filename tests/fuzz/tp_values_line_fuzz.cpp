// Fuzz target of the values line of the TP clipboard text: whatever the pasted line holds, the
// values taken stay within their ranges (capacity 0..60, queue count up to the capacity, times of
// a day with weekday bits, a value only within 1..600000), and a formatted line reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include "elements/tp.h"
#include "signalling/element_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char16_t> text(size / 2 + 1, 0);
  memcpy(text.data(), data, size / 2 * 2);
  TpValues v{};
  v.capacity = 4, v.queueCount = 1;
  ReadTpValuesLine(text.data(), &v);
  if (v.capacity < 0 || v.capacity > TP_QUEUE_MAX) __builtin_trap();
  if (v.queueCount < 0 || v.queueCount > v.capacity) __builtin_trap();
  for (uint32_t t : v.times) {
    if (!t) continue;
    if (!(t >> 24 & 0x7F) || (t >> 16 & 0xFF) > 23 || (t >> 8 & 0xFF) > 59 || (t & 0xFF) > 59)
      __builtin_trap();
  }
  if ((v.flags & TP_WITH_VALUE) && (v.value < 1 || v.value > TP_VALUE_MAX)) __builtin_trap();
  char16_t line[128];
  FormatTpValuesLine(&v, line, 128);
  TpValues back{};
  ReadTpValuesLine(line, &back);
  if (back.flags != v.flags || back.capacity != v.capacity || back.queueCount != v.queueCount ||
      back.value != v.value || memcmp(back.times, v.times, sizeof v.times) != 0)
    __builtin_trap();
  return 0;
}
