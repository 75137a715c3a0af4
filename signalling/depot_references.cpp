// Typed lists of depot references: each item resolved through the typed depot reference, the pairs
// checked against each other and against a second list.
#include "signalling/depot_references.h"
#include <cstring>
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"

namespace {
constexpr int ITEM_CHARS = 20;

int EndsItem(char16_t c) { return c == u',' || c <= u' '; }

// 1 when the pair clashes with one of the list: the same depot with the same slot, or either slot
// standing for the whole depot.
int Clashes(const uint32_t* list, int words, uint32_t depot, uint32_t slot) {
  for (int i = 0; i + 1 < words; i += 2)
    if (list[i] == depot && (list[i + 1] == slot || list[i + 1] == 0 || slot == 0)) return 1;
  return 0;
}

// Message number with "<text 21029> "<item>"" (the item's first 19 characters).
void ReportClash(uint32_t number, const char16_t* item) {
  char16_t text[200];
  CopyStringLimited(text, GetLangText(LANG_ID(21029)), 160);
  AppendString(text, u" \"");
  char16_t shown[20];
  CopyStringLimited(shown, item, 20);
  AppendString(text, shown);
  AppendString(text, u"\"");
  ShowError(number, text);
}

// The item text[start..end) replaced by item, when the text then fits capacity units.
void ReplaceItem(char16_t* text, int capacity, int start, int end, const char16_t* item) {
  int length = StringLength(text), n = StringLength(item);
  if (length - (end - start) + n >= capacity) return;
  std::memmove(text + start + n, text + end, (size_t)(length - end + 1) * sizeof(char16_t));
  std::memcpy(text + start, item, (size_t)n * sizeof(char16_t));
}
}  // namespace

int ParseDepotReferences(char16_t* text, int capacity, uint32_t* pairs, const uint32_t* other,
                         int otherWords, int* badAt) {
  if (badAt) *badAt = -1;
  if (!text) return 0;
  int words = 0, i = 0;
  for (;;) {
    while (text[i] == u' ') i++;
    const int start = i;
    // The item: up to a comma, a blank or a control character; blanks after the slot colon are
    // part of it. Characters beyond the first 20 are left to the reference's own length check.
    char16_t item[ITEM_CHARS + 1];
    int n = 0;
    while (text[i] && (!EndsItem(text[i]) || (text[i] == u' ' && n > 0 && item[n - 1] == u':'))) {
      if (n < ITEM_CHARS) item[n++] = text[i];
      i++;
    }
    item[n] = 0;
    char16_t typed[ITEM_CHARS + 1];
    CopyString(typed, item);
    int slot = 0;
    int depot = n ? ResolveDepotReference(item, DEPREF_OFFER_LIST | DEPREF_NO_DEFAULT_SLOT, 826,
                                          855, 0, 827, 825, &slot)
                  : 0;
    if (depot < 0) {
      if (CompareStrings(item, typed, 0) != 0) ReplaceItem(text, capacity, start, i, item);
      if (badAt) *badAt = start;
      return -2;
    }
    if (depot > 0) {
      uint32_t d = (uint32_t)depot, s = (uint32_t)slot & ~(uint32_t)DEPREF_MARKED;
      if (words + 2 > DEPOT_REFS_MAX_WORDS) {
        ShowErrorText(824, LANG_ID(21077));
        if (badAt) *badAt = start;
        return -1;
      }
      int same = Clashes(pairs, words, d, s);
      if (same || (other && Clashes(other, otherWords, d, s))) {
        ReportClash(same ? 832 : 773, item);
        if (badAt) *badAt = start;
        return -2;
      }
      pairs[words++] = d;
      pairs[words++] = s;
    }
    // Whatever else stands before the next comma is passed over.
    while (text[i] && text[i] != u',') i++;
    if (!text[i]) return words;
    i++;
  }
}
