// Fuzz target of the condition texts: any text is parsed leniently in every usage kind against a
// few lines and a depot; what parses formats and, when the text was not cut, parses back to the
// same words. The same input as raw words is formatted (the walk stays inside them), and as a
// typed depot reference under the flags of its first unit and as a typed list of references.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "core/stream.h"
#include "fuzz_language.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "signalling/depot_references.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzLoadProgramLanguage();
  if (!InitLineTable() || InitGrid()) abort();
  for (const char16_t* name : {u"A", u"B", u"Line_7"})
    if (CreateLine(name, 0, 0)) abort();
  InitDepots();
  SetCell(10, 10, 0, 137);
  SetCell(10, 12, 0, 137);
  CreateDepotSlotAt(10, 10, 0, u"Nord", 1);
  CreateDepotSlotAt(10, 12, 0, u"Nord", 2);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MsgSeamReset();
  size_t n = size / 2 > 3000 ? 3000 : size / 2;
  std::vector<char16_t> text(n + 1, 0);
  if (n) std::memcpy(text.data(), data, n * 2);
  for (int kind = 1; kind <= 4; kind++) {
    std::vector<uint32_t> words(COND_MAX_WORDS);
    int count = ParseConditions(text.data(), kind, words.data());
    if (count > COND_MAX_WORDS) abort();
    if (count <= 0) continue;
    std::vector<char16_t> back(COND_TEXT_CAPACITY);
    int cut = FormatConditionText(back.data(), COND_TEXT_CAPACITY, words.data(), count);
    if (StringLength(back.data()) >= COND_TEXT_CAPACITY) abort();
    if (cut) continue;
    std::vector<uint32_t> again(COND_MAX_WORDS);
    if (ParseConditions(back.data(), kind, again.data()) != count) abort();
    if (std::memcmp(words.data(), again.data(), (size_t)count * 4)) abort();
  }
  // Raw words, at their exact size so that a read past them is seen.
  std::vector<uint32_t> raw(size / 4);
  if (!raw.empty()) std::memcpy(raw.data(), data, raw.size() * 4);
  char16_t small[300];
  FormatConditionText(small, 300, raw.data(), (int)raw.size());
  if (n) {
    int slot = 0;
    ResolveDepotReference(text.data() + 1, text[0] & ~DEPREF_OFFER_LIST, 1, 2, 3, 4, 5, &slot);
    // The same text as a typed list of depot references, against a list naming one slot.
    std::vector<uint32_t> pairs(DEPOT_REFS_MAX_WORDS);
    const uint32_t other[2] = {1, 2};
    int badAt = -1;
    std::vector<char16_t> list(text.begin(), text.end());
    list.resize(list.size() + 20, 0);
    int words = ParseDepotReferences(list.data(), (int)list.size(), pairs.data(), other, 2, &badAt);
    if (words > DEPOT_REFS_MAX_WORDS || (words < 0 && (badAt < 0 || badAt > (int)n))) abort();
  }
  if (MsgSeamCallCount() > 2) abort();
  return 0;
}
