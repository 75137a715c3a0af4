// The list fields of route points and route-list switches: line lists as condition texts,
// destination lists as typed depot references, and their clipboard copy.
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"
#include "elements/element_store.h"
#include "elements/rp.h"
#include "elements/schedule_text.h"
#include "signalling/depot_references.h"
#include "signalling/element_dialogs.h"
#include "signalling/switch_control.h"

// These tie each field to a full condition text and the value buffer to six lists at their
// largest, three condition lists and three depot lists.
static_assert(ELEMENT_LIST_CHARS == COND_TEXT_CAPACITY, "list fields hold a condition text");
static_assert(ELEMENT_LIST_WORDS == 3 * COND_MAX_WORDS + 3 * DEPOT_REFS_MAX_WORDS,
              "room for six lists");

namespace {
// The stored list of field i: a route-list switch's list i + 1, a route point's lists 1, 2, 3, 4
// in fields 0, 1, 3, 4.
int StoredList(int x, int y, int level, int exitIndex, int isSwitch, int i, const uint32_t** list) {
  *list = nullptr;
  // A switch's field i reads its list i + 1.
  if (isSwitch) return GetRouteSwitchList(x, y, level, exitIndex, i + 1, list);
  // Route point selectors passed to RpGetList: fields 0 and 1 take selectors 1 and 2, fields 3 and
  // 4 take 4 and 5; fields 2 and 5 (0) have no list and yield 0.
  static const int kSelector[6] = {1, 2, 0, 4, 5, 0};
  if (!kSelector[i]) return 0;
  uint32_t word;
  int32_t v1, v2, v3, v4;
  // The action word and values are read but not used here.
  return RpGetList(x, y, level, kSelector[i], list, &word, &v1, &v4, &v3, &v2);
}
}  // namespace

int FormatElementLists(int x, int y, int level, int exitIndex, char16_t* fields[6],
                       ElementListsShown* shown) {
  const SwitchControl* sw = FindSwitchRecord(x, y, level, exitIndex);
  // Only switch records of type SWITCH_ROUTE1 and above hold route lists; otherwise the cell's
  // route point is read.
  int isSwitch = sw && sw->type >= SWITCH_ROUTE1;
  int anyCut = 0;
  if (shown) FillMem(shown, 0, sizeof *shown);
  for (int i = 0; i < ELEMENT_LIST_FIELDS; i++) {
    if (!fields[i]) continue;
    const uint32_t* list = nullptr;
    int n = StoredList(x, y, level, exitIndex, isSwitch, i, &list);
    fields[i][0] = 0;
    int cut = 0;
    // Fields 0 to 2 hold condition texts and fields 3 to 5 depot pair lists; each formatter
    // returns nonzero for a cut.
    if (n > 0 && list)
      cut = i < 3 ? FormatConditions(fields[i], ELEMENT_LIST_CHARS, list, n, 0)
                  : FormatPairList(fields[i], ELEMENT_LIST_CHARS, list, n);
    if (shown) {
      shown->cut[i] = cut;
      shown->length[i] = n > 0 ? (uint32_t)n : 0;
      // Only the stored list's pointer is kept; ParseElementLists copies the words from it when
      // the field comes back unchanged.
      shown->words[i] = list;
      CopyString(shown->text[i], fields[i]);
    }
    anyCut |= cut;
  }
  return anyCut;
}

int ParseElementLists(int mode, char16_t* fields[6], const ElementListsShown* shown,
                      uint32_t lengths[6], uint32_t* values) {
  uint32_t at = 0;
  uint32_t destinationStart = 0;
  for (int i = 0; i < ELEMENT_LIST_FIELDS; i++) {
    lengths[i] = 0;
    // Destination lists start where the line lists end, so each depot list is checked against all
    // destination words before it; e.g. if list 4 filled words 10 to 13, list 5 is checked against
    // those 4 words (at - destinationStart = 4).
    if (i == 3) destinationStart = at;
    int skipped = mode == ELEMLIST_ROUTE_POINT && (i == 2 || i == 5);
    if (skipped || !fields[i]) continue;
    uint32_t* out = values + at;
    int n = 0;
    // A cut field whose text is unchanged takes the whole stored list.
    if (shown && shown->cut[i] && CompareStrings(fields[i], shown->text[i], 0) == 0) {
      n = (int)shown->length[i];  // left alone: the whole stored list
      CopyMem(out, shown->words[i], (size_t)n * sizeof(uint32_t));
    } else if (IsBlankString(fields[i])) {
      n = 0;
    } else if (i < 3) {
      // Route point field 1 parses as route conditions and every other line list as time
      // conditions.
      int kind = mode == ELEMLIST_ROUTE_POINT && i == 1 ? COND_KIND_ROUTE : COND_KIND_TIMES;
      n = ParseConditionText(fields[i], out, kind, out, 0, 0);
    } else {
      n = ParseDepotReferences(fields[i], ELEMENT_LIST_CHARS, out, values + destinationStart,
                               (int)(at - destinationStart), nullptr);
    }
    // Returns the 1-based number of the first field that fails; the lists before it stay in values
    // and lengths.
    if (n < 0) return i + 1;
    lengths[i] = (uint32_t)n;
    at += (uint32_t)n;
  }
  return 0;
}

int CopyElementListsToClipboard(const char16_t* const fields[6], uint32_t type) {
  ClearClipboard();
  BeginClipboardLines();
  int failed = 0;
  // Lines stop at the first failed write, but the line sequence is still closed below.
  for (int i = 0; i < ELEMENT_LIST_FIELDS && !failed; i++)
    failed = AppendClipboardLine(fields[i] ? fields[i] : u"") != 0;
  char16_t line[16];
  FormatCopyLine(line, 16, "%u", type);
  if (!failed) failed = AppendClipboardLine(line) != 0;
  failed |= EndClipboardLines() != 0;
  if (failed) ShowErrorText(821, LANG_ID(8007));
  return failed;
}

uint32_t PasteElementListsFromClipboard(char16_t* fields[6], const int capacities[6]) {
  for (int i = 0; i < ELEMENT_LIST_FIELDS; i++)
    if (fields[i] && capacities[i] > 0 && ReadClipboardLine(i, capacities[i], fields[i]) >= 2)
      fields[i][0] = 0;
  char16_t line[32];
  uint32_t type = 0;
  // An unreadable or non-numeric type line gives 0.
  if (ReadClipboardLine(6, 32, line) >= 2 || ReadTypedUnsigned(line, &type) == 0) type = 0;
  return type;
}

void ShowElementListsInfo() { ShowInfoText(867, LANG_ID(21023)); }
