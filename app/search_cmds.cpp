// The text search with its history, the symbol search from the cursor and the search again.
#include "app/search_cmds.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "model/cellcodes.h"
#include "views/view_services.h"

// Starts at 1: the text labels, from the cursor, no match options; for the info texts the dialog
// sets bit 1 instead of bit 0.
uint32_t SearchOptions = 1;
int LastSearchKind = 0;

namespace {

// Entry 0 is the newest; an entry whose first unit is 0 is unused and is neither listed nor
// matched.
char16_t History[SEARCH_HISTORY_ENTRIES][SEARCH_ENTRY_CHARS + 1];
// Starts with palette slot 0 only and bits 13..15 clear.
uint32_t SymbolOptions = 1;

// The active edit slot, or null when there is none or its window is gone.
EditViewSlot* ActiveSlot() {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  return s && s->window ? s : nullptr;
}

// One search from (x, y, level) (x -1: from the start) under an info box: 1 found.
int SearchOnce(const char16_t* text, int* x, int* y, int* level) {
  OpenInfoBox(GetLangText(LANG_ID(18548)), GetLangText(LANG_ID(18540)), 5, 1);
  // The match bits are remapped, with bit 3 inverted: options 0x19 give 0 | 2 | 0 = 2.
  int flags = ((SearchOptions & 8) ? 0 : 1) | ((SearchOptions & 16) ? 2 : 0) |
              ((SearchOptions & 32) ? 4 : 0);
  // Bit 0 picks the label search or the info-text search; the two take their arguments in
  // different orders.
  int found = (SearchOptions & 1) ? SearchFromCell(x, y, level, flags, text)
                                  : SearchInfoText(x, y, level, text, flags);
  CloseInfoBox();
  return found;
}

}  // namespace

const char16_t* GetSearchHistoryEntry(int i) {
  return i >= 0 && i < SEARCH_HISTORY_ENTRIES ? History[i] : nullptr;
}

void AddSearchHistory(const char16_t* text) {
  if (!text) {
    // Null clears every entry by zeroing its first unit.
    for (auto& e : History) e[0] = 0;
    return;
  }
  while (*text == u' ') text++;
  if (!*text) return;
  char16_t entry[SEARCH_ENTRY_CHARS + 1];
  CopyStringLimited(entry, text, SEARCH_ENTRY_CHARS + 1);
  int k = SEARCH_HISTORY_ENTRIES - 1;  // not found: the oldest entry goes
  for (int i = 0; i < SEARCH_HISTORY_ENTRIES; i++)
    if (History[i][0] &&
        CompareStrings(History[i], entry, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS) == 0) {
      k = i;
      break;
    }
  // Entries above k move down one, overwriting the match or the oldest, and the new text goes on
  // top: A, B, C plus "b" gives b, A, C.
  for (int i = k; i > 0; i--) CopyString(History[i], History[i - 1]);
  CopyString(History[0], entry);
}

uint32_t GetSymbolSearchOptions() { return SymbolOptions; }
void SetSymbolSearchOptions(uint32_t options) { SymbolOptions = options; }

intptr_t QUIL_DLGCALL DlgF_SuchText(WrapWindow w, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
  // The list of control 110 is filled from the history, newest first, before the default handling
  // runs.
  if (message == DLGMSG_INITDIALOG)
    for (int i = 0; i < SEARCH_HISTORY_ENTRIES; i++)
      if (History[i][0]) DlgCtlListAdd(w, 110, History[i], nullptr, 0);
  return DlgF_Einfach(w, message, wParam, lParam);
}

void SearchTextCommand(int mode) {
  if (!ActiveSlot()) return;
  int fromStart = 0;
  static char16_t text[SEARCH_ENTRY_CHARS + 1];
  if (mode == 1) {
    CopyString(text, History[0]);
    const uint8_t on = DLGB_CHECKED;
    DialogRecord d[] = {
        DlgTitle(LANG_ID(18540), 41021, 110),
        DlgText(190, LANG_ID(18541)),
        DlgEdit(110, text, SEARCH_ENTRY_CHARS + 1, 0),
        DlgText(191, LANG_ID(18545)),  // the two groups of radio buttons, each under its heading
        DlgRadio(400, LANG_ID(18543), (SearchOptions & 1) ? on : 0),
        DlgRadio(401, LANG_ID(18544), (SearchOptions & 1) ? 0 : on),
        DlgText(192, LANG_ID(18542)),
        DlgRadio(402, LANG_ID(18546), (SearchOptions & 4) ? 0 : on),
        DlgRadio(403, LANG_ID(18547), (SearchOptions & 4) ? on : 0),
        DlgCheck(470, LANG_ID(18560), (SearchOptions & 8) ? on : 0),
        DlgCheck(471, LANG_ID(18561), (SearchOptions & 16) ? on : 0),
        DlgCheck(472, LANG_ID(18562), (SearchOptions & 32) ? on : 0),
        DlgOk(),
        DlgHelp(),
        DlgCancel(),
        DlgEnd(),
    };
    if (RunDialog(nullptr, TEXT_SEARCH_TEMPLATE, DlgF_SuchText, d) != DLGR_OK) return;
    LastSearchKind = 1;
    auto checked = [&](uint32_t id) { return FindDescriptorItem(d, id)->button.flags & on; };
    // Radio 400 gives bit 0 and 401 bit 1; radio 403 both sets bit 2 and makes this search start
    // from the beginning.
    SearchOptions = (checked(400) ? 1u : 2u) | (checked(403) ? 4u : 0u) | (checked(470) ? 8u : 0u) |
                    (checked(471) ? 16u : 0u) | (checked(472) ? 32u : 0u);
    fromStart = checked(403) != 0;
    AddSearchHistory(text);
  }
  // Both modes search for history entry 0, which the dialog has just put on top.
  const char16_t* pattern = History[0];
  if (!pattern[0]) return;
  // At most two passes: from the cursor, then, after a yes, from the start of the network.
  for (;;) {
    EditViewSlot* s = ActiveSlot();
    if (!s) return;
    int x = fromStart ? -1 : s->cursorX, y = fromStart ? 0 : s->cursorY,
        level = fromStart ? 0 : s->cursorLevel;
    if (SearchOnce(pattern, &x, &y, &level)) {
      ScrollCellIntoView(EditViews.active, x, y, level);
      return;
    }
    // A miss from the start ends with a message instead of asking again.
    if (fromStart) {
      ShowInfoText(375, LANG_ID(18550));
      return;
    }
    if (AskQuestion(374, GetLangText(LANG_ID(18551))) != MSG_RESULT_YES) return;
    fromStart = 1;
  }
}

namespace {

const uint16_t kSlotTexts[10] = {LANG_ID(18530), LANG_ID(18531), LANG_ID(18532), LANG_ID(18533),
                                 LANG_ID(18534), LANG_ID(18535), LANG_ID(18536), LANG_ID(18537),
                                 LANG_ID(18538), LANG_ID(18539)};

// Runs dialog 19 for the slots' codes: 1 confirmed (options taken), 0 cancelled.
int AskSymbolSearch(const uint32_t codes[10], int* fromStart) {
  const uint8_t on = DLGB_CHECKED;
  // At most 32 of the 40 records are used, when no slot is empty.
  DialogRecord d[40];
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(18552), 41044, DLGID_OK);
  d[n++] = DlgText(190, LANG_ID(18553));
  for (int k = 0; k < 10; k++) {
    const int empty = codes[k] == CELL_EMPTY;
    // An empty slot's box is disabled and gets no picture.
    const uint8_t flags = empty ? DLGB_DISABLED : (SymbolOptions & (1u << k)) ? on : (uint8_t)0;
    d[n++] = DlgCheck((uint16_t)(470 + k), kSlotTexts[k], flags);
    if (!empty)  // the slot's symbol in its configured form
      d[n++] = DlgCell((uint16_t)(540 + k), (int16_t)(k < 5 ? 12 : 134),
                       (int16_t)(22 + 20 * (k % 5)), codes[k], GetConfiguredSymbolForm(codes[k]));
  }
  d[n++] = DlgText(191, LANG_ID(18542));
  d[n++] = DlgRadio(400, LANG_ID(18546), (SearchOptions & 4) ? 0 : on);
  d[n++] = DlgRadio(401, LANG_ID(18547), (SearchOptions & 4) ? on : 0);
  d[n++] = DlgCheck(480, LANG_ID(18556), (SymbolOptions & 0x8000) ? on : 0);
  // Box 481 is shown checked when bit 13 is clear, and is read back the same inverted way.
  d[n++] = DlgCheck(481, LANG_ID(18557), (SymbolOptions & 0x2000) ? 0 : on);
  d[n++] = DlgCheck(482, LANG_ID(18558), (SymbolOptions & 0x4000) ? on : 0);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  if (RunDialog(nullptr, SYMBOL_SEARCH_TEMPLATE, DlgF_Einfach, d) != DLGR_OK) return 0;
  LastSearchKind = 2;
  auto checked = [&](uint32_t id) { return (FindDescriptorItem(d, id)->button.flags & on) != 0; };
  uint32_t options = 0;
  for (int k = 0; k < 10; k++)
    if (codes[k] != CELL_EMPTY && checked(470u + (uint32_t)k)) options |= 1u << k;
  if (checked(480)) options |= 0x8000;
  if (!checked(481)) options |= 0x2000;
  if (checked(482)) options |= 0x4000;
  SymbolOptions = options;
  *fromStart = checked(401);
  // The start choice is mirrored into bit 2 of SearchOptions, shared with the text search dialog.
  SearchOptions = *fromStart ? SearchOptions | 4u : SearchOptions & ~4u;
  return 1;
}

// One symbol search from (x, y, level) under an info box: 1 found.
int FindSymbolOnce(const uint32_t codes[10], int* x, int* y, int* level) {
  OpenInfoBox(GetLangText(LANG_ID(18548)), GetLangText(LANG_ID(18552)), 5, 1);
  int found = FindSymbolFromCell(x, y, level, SymbolOptions, codes);
  CloseInfoBox();
  return found;
}

}  // namespace

void SearchSymbolCommand(int mode) {
  if (!ActiveSlot()) return;
  uint32_t codes[10];
  // The slot codes are read at each call, so a repeated search uses the current palette with the
  // stored options.
  GetSlotCodes(codes);
  int fromStart = 0;
  // Cancelling in mode 1 does nothing; mode 2 always starts at the cursor.
  if (mode == 1 && !AskSymbolSearch(codes, &fromStart)) return;
  for (;;) {
    EditViewSlot* s = ActiveSlot();
    if (!s) return;
    int x = fromStart ? -1 : s->cursorX, y = fromStart ? 0 : s->cursorY,
        level = fromStart ? 0 : s->cursorLevel;
    if (FindSymbolOnce(codes, &x, &y, &level)) {
      ScrollCellIntoView(EditViews.active, x, y, level);
      return;
    }
    if (fromStart) {
      ShowInfoText(399, LANG_ID(18554));
      return;
    }
    if (AskQuestion(398, GetLangText(LANG_ID(18555))) != MSG_RESULT_YES) return;
    fromStart = 1;
  }
}

void SearchAgain() {
  // Kind 0 does nothing; both calls search from the cursor without a dialog.
  if (LastSearchKind == 1) SearchTextCommand(2);
  if (LastSearchKind == 2) SearchSymbolCommand(2);
}
