// Fuzz target of the list fields of route points and route-list switches: the input split at line
// feeds into six field texts parses in both modes against a few lines and depot slots, either into
// lists within their sizes or naming the first bad list by its number; lists that parse format
// back into their fields and, where nothing was cut, parse again to the same words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/schedule_text.h"
#include "fuzz_language.h"
#include "model/grid.h"
#include "signalling/depot_references.h"
#include "signalling/element_dialogs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzLoadProgramLanguage();
  if (!InitLineTable() || InitGrid()) abort();
  for (const char16_t* name : {u"A", u"B", u"Line_7"})
    if (CreateLine(name, 0, 0)) abort();
  InitDepots();
  SetCell(10, 10, 0, 137);
  SetCell(10, 12, 0, 137);
  SetCell(10, 14, 0, 137);
  CreateDepotSlotAt(10, 10, 0, u"Nord", 1);
  CreateDepotSlotAt(10, 12, 0, u"Nord", 2);
  CreateDepotSlotAt(10, 14, 0, u"Sued", 1);
  return 0;
}

namespace {
using Fields = std::vector<std::vector<char16_t>>;

int Parse(int mode, Fields& fields, uint32_t lengths[6], uint32_t* values) {
  char16_t* pointers[6];
  for (int i = 0; i < 6; i++) pointers[i] = fields[(size_t)i].data();
  int r = ParseElementLists(mode, pointers, nullptr, lengths, values);
  if (r < 0 || r > 6) __builtin_trap();
  return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MsgSeamReset();
  size_t n = size / 2 > 12000 ? 12000 : size / 2;
  std::vector<char16_t> text(n);
  if (n) memcpy(text.data(), data, n * 2);
  Fields fields(6, std::vector<char16_t>(ELEMENT_LIST_CHARS, 0));
  size_t at = 0;
  for (int i = 0; i < 6 && at <= n; i++) {
    int k = 0;
    while (at < n && text[at] != u'\n') {
      if (k < ELEMENT_LIST_CHARS - 1) fields[(size_t)i][(size_t)k++] = text[at];
      at++;
    }
    at++;
  }
  for (int mode : {ELEMLIST_SWITCH, ELEMLIST_ROUTE_POINT}) {
    Fields typed = fields;
    uint32_t lengths[6];
    std::vector<uint32_t> values(ELEMENT_LIST_WORDS);
    if (Parse(mode, typed, lengths, values.data())) continue;
    uint32_t total = 0;
    for (int i = 0; i < 6; i++) {
      uint32_t most = i < 3 ? COND_MAX_WORDS : DEPOT_REFS_MAX_WORDS;
      if (lengths[i] > most || (i >= 3 && lengths[i] % 2)) __builtin_trap();
      if (mode == ELEMLIST_ROUTE_POINT && (i == 2 || i == 5) && lengths[i]) __builtin_trap();
      total += lengths[i];
    }
    if (total > (uint32_t)ELEMENT_LIST_WORDS) __builtin_trap();
    // Formatted back into fields of their size; what was not cut parses to the same words.
    Fields back(6, std::vector<char16_t>(ELEMENT_LIST_CHARS, 0));
    int cut = 0;
    uint32_t offset = 0;
    for (int i = 0; i < 6; i++) {
      const uint32_t* words = values.data() + offset;
      if (lengths[i])
        cut |= i < 3 ? FormatConditions(back[(size_t)i].data(), ELEMENT_LIST_CHARS, words,
                                        (int)lengths[i], 0)
                     : FormatPairList(back[(size_t)i].data(), ELEMENT_LIST_CHARS, words,
                                      (int)lengths[i]);
      if (StringLength(back[(size_t)i].data()) >= ELEMENT_LIST_CHARS) __builtin_trap();
      offset += lengths[i];
    }
    if (cut) continue;
    uint32_t again[6];
    std::vector<uint32_t> valuesAgain(ELEMENT_LIST_WORDS);
    if (Parse(mode, back, again, valuesAgain.data())) __builtin_trap();
    if (memcmp(again, lengths, sizeof again) != 0 ||
        memcmp(valuesAgain.data(), values.data(), total * sizeof(uint32_t)) != 0)
      __builtin_trap();
  }
  return 0;
}
