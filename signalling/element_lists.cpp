// The route point, TP and Dwx lists: one owner-drawn item per element (a TP also one per part) with
// its symbol or name and its main values; the chosen item's cell is shown in the active window.
#include "../resources/route_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "model/grid.h"
#include "signalling/element_dialogs.h"
#include "signalling/installation_dialogs.h"
#include "views/view_services.h"

namespace {

constexpr uint16_t kHelpRpList = 43041, kHelpTpList = 43042, kHelpDwxList = 43043;
constexpr uint32_t kList = 106;
// Each item holds kItemChars units with its terminator; a cell picture takes 4 of them.
constexpr int kItemChars = 320;

struct ListPlace {
  int32_t x, y, level;
};

// The items of the list being shown: their texts, heights and cells.
struct Shown {
  char16_t* text;  // kItemChars per item
  int16_t* height;
  ListPlace* place;
  int capacity, count;
  // Message shown when the list control refuses an item.
  uint32_t fullMessage;
  // Index of the item last noted from the selection; -1 when none.
  int chosen;
} List;
// These outlive Close, so ElementListChosen can report the last choice.
ListPlace Chosen = {0, 0, 0};
int ChosenValid = 0;

// Three arrays of capacity entries; when any allocation fails, all are freed, List is cleared,
// failMessage is shown and 0 is returned.
int Open(int capacity, uint32_t failMessage) {
  List = Shown{};
  List.text = (char16_t*)MemAlloc((size_t)capacity * kItemChars * sizeof(char16_t));
  List.height = (int16_t*)MemAlloc((size_t)capacity * sizeof(int16_t));
  List.place = (ListPlace*)MemAlloc((size_t)capacity * sizeof(ListPlace));
  if (!List.text || !List.height || !List.place) {
    if (List.text) MemFree(List.text);
    if (List.height) MemFree(List.height);
    if (List.place) MemFree(List.place);
    List = Shown{};
    ShowErrorText(failMessage, LANG_ID(8005));
    return 0;
  }
  List.capacity = capacity;
  List.chosen = -1;
  return 1;
}
void Close() {
  if (List.text) MemFree(List.text);
  if (List.height) MemFree(List.height);
  if (List.place) MemFree(List.place);
  List = Shown{};
}

char16_t* NewItem(int x, int y, int level, int height) {
  // Returns null once the list is full; the callers then stop adding.
  if (List.count >= List.capacity) return nullptr;
  int i = List.count++;
  List.place[i] = ListPlace{x, y, level};
  List.height[i] = (int16_t)height;
  List.text[i * kItemChars] = 0;
  return List.text + i * kItemChars;
}

// The units of an item up to its terminator; a cell picture's units may be 0.
int ItemLength(const char16_t* item) {
  int n = 0;
  while (n < kItemChars && item[n]) n += item[n] == 1 ? SymbolCodeWidth(1) : 1;
  // The result is at most kItemChars - 1, so writing at it stays inside the item.
  return n < kItemChars ? n : kItemChars - 1;
}

// Appends text to an item (kItemChars units with the terminator).
void Put(char16_t* item, const char16_t* text) {
  int n = ItemLength(item);
  while (text && *text && n < kItemChars - 1) item[n++] = *text++;
  item[n] = 0;
}
void PutChar(char16_t* item, char16_t c) {
  char16_t s[2] = {c, 0};
  Put(item, s);
}
// The cell picture of a symbol (code in two units, then the state).
void PutPicture(char16_t* item, uint32_t code, uint32_t state) {
  int n = ItemLength(item);
  // A picture needs four units plus the terminator; without that room it is left out.
  if (n + 4 >= kItemChars) return;
  // Marker 1, the code's low and high 16 bits, then the state cut to 16 bits.
  item[n++] = 1;
  item[n++] = (char16_t)(code & 0xFFFF);
  item[n++] = (char16_t)(code >> 16);
  item[n++] = (char16_t)state;
  item[n] = 0;
}

void FillList(WrapWindow w) {
  // Each item's text is passed twice with its own height; at the first refused item the rest are
  // dropped after message fullMessage.
  DlgCtlListReset(w, kList);
  for (int i = 0; i < List.count; i++) {
    char16_t* p = List.text + i * kItemChars;
    if (DlgCtlListAdd(w, kList, p, p, List.height[i]) < 0) {
      ShowErrorText(List.fullMessage, LANG_ID(8005));
      break;
    }
  }
  // The first item starts selected.
  DlgCtlListSetSel(w, kList, 0);
}

void NoteChosen(WrapWindow w) {
  int sel = DlgCtlListGetSel(w, kList);
  // A selection outside the items leaves chosen as it was.
  if (sel < 0 || sel >= List.count) return;
  List.chosen = sel;
}

intptr_t ListProc(WrapWindow w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      // The default procedure sets the dialog up first, then the items are added.
      intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
      FillList(w);
      return r;
    }
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case 0x002F: {  // WM_CHARTOITEM: the next item whose text starts with the typed character
      char16_t c = CharToUpper((char16_t)(wParam & 0xFFFF));
      int from = DlgCtlListGetSel(w, kList);
      for (int k = 1; k <= List.count; k++) {
        // The search starts after the selection and wraps around; e.g. with 5 items and selection
        // 3 it tests 4, 0, 1, 2, 3.
        int i = (from + k) % List.count;
        const char16_t* t = List.text + i * kItemChars;
        if (*t == 1) t += 4;  // a cell picture
        while (*t == u' ') t++;
        if (CharToUpper(*t) == c) {
          DlgCtlListSetSel(w, kList, i);
          NoteChosen(w);
          // -2 is the WM_CHARTOITEM answer that needs no further action, returned also when
          // nothing matches.
          return -2;
        }
      }
      return -2;
    }
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      if (id == kList) {
        NoteChosen(w);
        if (notify == 2) DlgCtlEndDialog(w, kList);  // a double click
        return 1;
      }
      // OK notes the selection before the default procedure ends the dialog.
      if (id == DLGID_OK) NoteChosen(w);
      return DlgF_Einfach(w, message, wParam, lParam);
    }
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

// Runs the list dialog and moves the active window to the chosen item's cell.
void RunList(uint32_t templateId, DialogProcFn proc, const char16_t* title, uint16_t help) {
  DialogRecord d[] = {
      DlgTitleText(title, help, kList),
      DlgList(kList, nullptr, DLGL_FONT_ONLY),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  int r = RunDialog(nullptr, templateId, proc, d);
  // Read before Close clears List.
  int chosen = List.chosen;
  ChosenValid = 0;
  // Both OK and a double click (ending with kList) count; any other ending leaves ChosenValid 0.
  if ((r == DLGR_OK || r == (int)kList) && chosen >= 0 && chosen < List.count) {
    Chosen = List.place[chosen];
    ChosenValid = 1;
  }
  Close();
  // The cell is shown only when an edit window is active (index 0 or more).
  if (ChosenValid && EditViews.active >= 0)
    ScrollCellIntoView(EditViews.active, Chosen.x, Chosen.y, Chosen.level);
}

void Title(char16_t* out, int capacity, uint32_t textId, int count) {
  // 16 units are kept free for the count; e.g. count 12 appends " 12)".
  CopyStringLimited(out, GetLangText(textId), capacity - 16);
  char16_t number[16];
  FormatCopyLine(number, 16, " %u)", (uint32_t)count);
  AppendString(out, number);
}

// A name padded to the field of names.
void PutName(char16_t* item, const char16_t* name) {
  // Blanks are added until name and padding fill TP_NAME_CHARS units; e.g. a name of TP_NAME_CHARS
  // - 3 units gets 3 blanks, and a longer name gets none.
  int n = ItemLength(item), start = n;
  Put(item, name);
  n = ItemLength(item);
  while (n - start < TP_NAME_CHARS && n < kItemChars - 1) item[n++] = u' ';
  item[n] = 0;
}

}  // namespace

int ElementListChosen(int* x, int* y, int* level) {
  if (!ChosenValid) return 0;
  *x = Chosen.x, *y = Chosen.y, *level = Chosen.level;
  return 1;
}

int HasRoutePoints() { return RpCount() > 0; }
int HasTpElements() { return GetTpCount() > 0; }
int HasDwxElements() { return DwxCount() > 0; }

intptr_t QUIL_DLGCALL DlgF_RpListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
  // Both list procedures share ListProc.
  return ListProc(w, message, wParam, lParam);
}
intptr_t QUIL_DLGCALL DlgF_TpDwxListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  return ListProc(w, message, wParam, lParam);
}

void ShowRoutePointList() {
  int count = RpCount();
  if (count <= 0) return;
  if (!Open(count, 744)) return;
  List.fullMessage = 829;
  // One static text buffer serves both lists of every item.
  static char16_t lists[COND_TEXT_CAPACITY];
  for (ElementHeader* h = RpStore.head; h; h = h->next) {
    const RpRecord* r = (const RpRecord*)h;
    uint32_t code = GetCellResolved(h->x, h->y, h->level);
    int extent = GetCellDrawExtent(code, r->state);
    // Item height is the cell's draw extent taken as positive, plus 2.
    char16_t* item = NewItem(h->x, h->y, h->level, (extent < 0 ? -extent : extent) + 2);
    if (!item) break;
    PutPicture(item, code, r->state);
    // Index into text 21185: 1 for a split, 2 for a join, 0 for neither; a split is tested first.
    int letter = r->actionWord & RP_ACT_SPLIT ? 1 : r->actionWord & RP_ACT_JOIN ? 2 : 0;
    Put(item, u" **** ");
    PutChar(item, LetterOfText(LANG_ID(21185), letter));
    // Lists 1 and 2 follow the item, the first after two blanks and the second after " / "; empty
    // lists are skipped.
    for (int k = 0; k < 2; k++) {
      const uint32_t* list = nullptr;
      uint32_t word;
      int32_t v1, v2, v3, v4;
      int n = RpGetList(h->x, h->y, h->level, k + 1, &list, &word, &v1, &v4, &v3, &v2);
      if (n <= 0) continue;
      FormatConditions(lists, COND_TEXT_CAPACITY, list, n, 0);
      Put(item, k ? u" / " : u"  ");
      Put(item, lists);
    }
  }
  char16_t title[128];
  Title(title, 128, LANG_ID(21180), count);
  RunList(IDD_RP_LIST, DlgF_RpListe, title, kHelpRpList);
}

void ShowTpList() {
  int count = 0;
  // Capacity counts one item per element plus one per part, since every part gets its own line.
  for (TpElement* e = TpHead; e; e = e->next) count += 1 + e->partCount;
  if (!HasTpElements()) return;
  if (!Open(count, 840)) return;
  List.fullMessage = 840;
  for (TpElement* e = TpHead; e; e = e->next) {
    char16_t* item = NewItem(e->main.x, e->main.y, e->main.level, 18);
    if (!item) break;
    PutName(item, e->name);
    Put(item, u" ");
    // States 0 to 9 show as a digit, any other as a blank.
    PutChar(item, e->main.state <= 9 ? (char16_t)(u'0' + e->main.state) : u' ');
    Put(item, u" ");
    // A nonzero capacity shows as a two-digit number; otherwise the first two letters of text
    // 21251 (with value) or 21249 are shown.
    if (e->capacity) {
      char16_t number[8];
      FormatCopyLine(number, 8, "%2u", (uint32_t)e->capacity);
      Put(item, number);
    } else {
      uint32_t letters = e->flags & TP_WITH_VALUE ? LANG_ID(21251) : LANG_ID(21249);
      PutChar(item, LetterOfText(letters, 0));
      PutChar(item, LetterOfText(letters, 1));
    }
    Put(item, u" ");
    int no4 = (e->flags & TP_NO_EVENT) != 0, q8 = (e->flags & TP_QUEUED_5) != 0;
    // The two flags pick one of four texts, whose first letter is shown.
    uint32_t flagText = no4 && q8 ? LANG_ID(21258)
                        : no4     ? LANG_ID(21256)
                        : q8      ? LANG_ID(21255)
                                  : LANG_ID(21257);
    PutChar(item, LetterOfText(flagText, 0));
    // Parts are numbered from 2, the main cell being the first.
    for (int p = 0; p < e->partCount; p++) {
      const TpCell& c = e->parts[p];
      char16_t* part = NewItem(c.x, c.y, c.level, 18);
      // A full list stops the parts; the next element's NewItem then returns null and stops the
      // outer loop too.
      if (!part) break;
      Put(part, u"    ");
      Put(part, GetLangText(LANG_ID(21280)));
      char16_t number[8];
      FormatCopyLine(number, 8, "%u", (uint32_t)(p + 2));
      Put(part, number);
    }
  }
  char16_t title[128];
  // The title counts elements, not items.
  Title(title, 128, LANG_ID(21240), GetTpCount());
  RunList(IDD_TP_LIST, DlgF_TpDwxListe, title, kHelpTpList);
}

void ShowDwxList() {
  int count = DwxCount();
  if (count <= 0) return;
  if (!Open(count, 844)) return;
  List.fullMessage = 844;
  const char16_t* marks = GetLangText(LANG_ID(21148));
  // When text 21148 has fewer than 3 units, the fixed marks 'X' and blank are used; otherwise its
  // first two units mark an element with and without a list.
  int shortText = StringLength(marks) < 3;
  for (ElementHeader* h = DwxStore.head; h; h = h->next) {
    const DwxRecord* r = (const DwxRecord*)h;
    char16_t* item = NewItem(h->x, h->y, h->level, 18);
    if (!item) break;
    PutName(item, r->name);
    Put(item, u" ");
    char16_t mark =
        r->listLength > 0 ? (shortText ? u'X' : marks[0]) : (shortText ? u' ' : marks[1]);
    PutChar(item, mark);
  }
  char16_t title[128];
  Title(title, 128, LANG_ID(21145), count);
  RunList(IDD_DWX_LIST, DlgF_TpDwxListe, title, kHelpDwxList);
}
