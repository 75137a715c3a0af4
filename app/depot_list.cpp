// The depot list and the offer of it when a typed depot reference went wrong.
#include "app/depot_list.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/list_lines.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "trains/sim_clock.h"
#include "trains/train_services.h"
#include "views/view_services.h"

uint32_t ChosenListKey = 0;

namespace {

constexpr uint32_t kList = 106, kPick = 120;

DialogRecord* Shown = nullptr;

// The glyph cells of a depot-list line: the name (0-15), the short name (17-20), the slot (24-25),
// the time (30-32), the signal installation (right-aligned in 35-54) and the six counts (right-
// aligned in seven cells each from 55). The headings span them (Today and Every day over their
// counts); the template aligns the headings of right-aligned columns to the right. The columns
// are as wide as their headings need, in every language, to stand apart.
constexpr int kCountCells = 7;
constexpr DlgListHeading kDepotHeadings[] = {
    {190, 0, 16, LANG_ID(18641)},  {191, 17, 21, LANG_ID(18653)}, {192, 21, 26, LANG_ID(18654)},
    {193, 26, 33, LANG_ID(18640)}, {194, 34, 55, LANG_ID(18642)}, {195, 55, 62, LANG_ID(18643)},
    {196, 62, 69, LANG_ID(18644)}, {202, 69, 76, LANG_ID(18648)}, {203, 76, 83, LANG_ID(18649)},
    {204, 83, 90, LANG_ID(18648)}, {205, 90, 97, LANG_ID(18649)}, {200, 55, 83, 0},
    {201, 83, 97, LANG_ID(18656)}};
constexpr int kDepotHeadingCount = (int)(sizeof kDepotHeadings / sizeof kDepotHeadings[0]);
int PlaceDepotHeadings = 0;  // the depot list, not the log points' list of the same procedure

uint32_t KeyOfRow(WrapWindow w, int row) {
  const char16_t* p = (const char16_t*)DlgCtlListData(w, kList, row);
  if (!p || p[0] != 2) return 0;
  return (uint32_t)p[1] | (uint32_t)p[2] << 16;
}

int HasActiveWindow() {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  return s && s->window;
}

}  // namespace

const DlgListHeading* DepotListHeadings(int* count) {
  *count = kDepotHeadingCount;
  return kDepotHeadings;
}

int BuildDepotListText(char16_t* buffer, int capacity) {
  if (!buffer || capacity < 2) return 1;
  uint32_t weekday = ClockDayTime() >> 24;  // today's weekday bit
  int at = 0, full = 0;
  for (DepotRecord* r = DepotList; r; r = r->next) {
    for (int k = 0; k < r->slotCount; k++) {
      // A line goes in whole or not at all: a cut line would lose its closing code.
      if (capacity - at < DEPOT_LIST_LINE_CHARS + 1) {
        full = 1;
        break;
      }
      const DepotSlot& s = r->slots[k];
      ListLine o = {buffer + at, 0, DEPOT_LIST_LINE_CHARS};
      ListPut(&o, 2);
      ListPut(&o, (char16_t)r->id);
      ListPut(&o, (char16_t)s.number);
      ListPut(&o, 0);
      ListPutLeft(&o, k == 0 ? r->name : u"", DEPOT_NAME_CHARS);
      ListPut(&o, u' ');
      ListPutLeft(&o, r->shortName, DEPOT_SHORT_CHARS);
      ListPutLeft(&o, u"   ", 0);
      ListPutInt(&o, s.number, 2);
      ListPut(&o, 2);
      ListPutLeft(&o, u"    ", 0);
      if (s.timeMs) {
        ListPutInt(&o, (int)(s.timeMs / 1000), 3);
        ListPut(&o, u' ');
      } else {
        ListPutLeft(&o, u"--- ", 0);
      }
      ListPut(&o, u' ');
      char16_t system[64];
      GetDepotSignalSystemName(s.signalSystem, system, 64);  // "" for none or one that is gone
      // "-----" for none stands where a name would, so that the counts keep their columns.
      ListPutRight(&o, system[0] ? system : u"-----", 20);
      int parked = 0, second = 0, first = 0;
      int homes = CountTrainsForDepotSlot(r->id, s.number, s.x, s.y, s.level, weekday, nullptr,
                                          &second, &first, &parked);
      const int today[4] = {homes, parked, second, first};
      for (int v : today) {
        ListPut(&o, u' ');
        ListPutInt(&o, v, kCountCells - 1);
      }
      CountTrainsForDepotSlot(r->id, s.number, s.x, s.y, s.level, 127, nullptr, &second, &first,
                              nullptr);
      ListPut(&o, u' ');
      ListPutInt(&o, second, kCountCells - 1);
      ListPut(&o, u' ');
      ListPutInt(&o, first, kCountCells - 1);
      at += ListEnd(&o);
    }
    if (full) break;
  }
  buffer[at] = 0;  // the empty line that ends the list
  if (at + 1 < capacity) buffer[at + 1] = 0;
  return full;
}

uint32_t ShowDepotList(int jump) {
  int slots = 0;
  int depots = CountDepots(&slots);
  if (!HasActiveWindow() || depots < 1) return 0;
  int weekday = 1;
  for (uint32_t bit = ClockDayTime() >> 24; bit > 1; bit >>= 1) weekday++;
  char16_t today[128], title[256];
  const char16_t* todayTexts[2] = {GetLangText(LANG_ID(18655)),
                                   GetLangText(LANG_ID(17020) + (uint32_t)weekday)};
  FormatTextWith(today, 128, u"%s (%s)", nullptr, 0, todayTexts, 2);
  const char16_t* titleTexts[3] = {GetLangText(LANG_ID(18650)), GetLangText(LANG_ID(18651)),
                                   GetLangText(LANG_ID(18652))};
  const uint32_t counts[2] = {(uint32_t)depots, (uint32_t)slots};
  FormatTextWith(title, 256, u"%s (%s %u %s %u)", counts, 2, titleTexts, 3);
  int capacity = (depots + slots) * DEPOT_LIST_LINE_CHARS + 2;
  char16_t* text = (char16_t*)MemAlloc((size_t)capacity * sizeof(char16_t));
  if (!text) {
    ShowErrorText(300, LANG_ID(8005));
    return 0;
  }
  BuildDepotListText(text, capacity);
  DialogRecord d[kDepotHeadingCount + 10];
  int n = 0;
  d[n++] = DlgTitleText(title, jump ? 41045 : 41046, kList);
  d[n++] = DlgTextPtr(200, today);
  for (const DlgListHeading& h : kDepotHeadings)
    if (h.textId) d[n++] = DlgText((uint16_t)h.id, h.textId);
  d[n++] = DlgText(197, LANG_ID(18645));
  d[n++] = DlgText(198, LANG_ID(18646));
  d[n++] = DlgText(199, LANG_ID(18647));
  d[n++] = DlgList(kList, text, 0);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  ChosenListKey = 0;
  PlaceDepotHeadings = 1;
  int r = RunDialog(nullptr, DEPOT_LIST_TEMPLATE, DlgF_DepotListe, d);
  PlaceDepotHeadings = 0;
  MemFree(text);
  if (r != DLGR_OK && r != (int)kList) return 0;
  uint32_t key = ChosenListKey;
  int id = (int)(key & 0xFFFF), slot = (int)(key >> 16 & 0xFF);
  if (jump && id > 0) {
    int x, y, level;
    if (GetDepotSlot(id, slot, &x, &y, &level, nullptr, nullptr, nullptr, nullptr) == 0 &&
        HasActiveWindow())
      ScrollCellIntoView(EditViews.active, x, y, level);
  }
  return key & 0xFFFFFF;
}

int OfferDepotList(uint32_t number, const char16_t* message, char16_t* text) {
  char16_t title[MSG_TITLE_MAX];
  ComposeMessageTitle(GetLangText(LANG_ID(8000)), number, 0, title);
  DialogRecord d[] = {
      DlgTitleText(title, MessageHelpTopic(number), DLG_NO_FOCUS),
      DlgTextPtr(190, message),
      DlgText(kPick, LANG_ID(18580)),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunDialog(nullptr, DEPOT_ERROR_TEMPLATE, DlgF_Einfach, d) != (int)kPick) return 0;
  uint32_t key = ShowDepotList(0);
  int id = (int)(key & 0xFFFF), slot = (int)(key >> 16 & 0xFF);
  char16_t name[DEPOT_REFERENCE_CHARS + 4];
  if (id < 1 || FormatDepotName(id, -slot, name, nullptr) != 0) return 0;
  CopyStringLimited(text, name, DEPOT_REFERENCE_CHARS);
  return 1;
}

intptr_t QUIL_DLGCALL DlgF_DepotListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Shown = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Shown);
      if (PlaceDepotHeadings) PlaceListHeadings(w, kList, kDepotHeadings, kDepotHeadingCount);
      if (DlgCtlListCount(w, kList) > 0) DlgCtlListSetSel(w, kList, 0);
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: 16-pixel lines
      if (lParam) ((uint32_t*)lParam)[4] = 16;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case 0x002F:  // WM_CHARTOITEM: a typed character selects by key
      SelectListItemByKey(w, FindDescriptorItem(Shown, kList), (char16_t)(wParam & 0xFFFF));
      return -2;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      if ((id == kList && notify == 2) || id == DLGID_OK) {  // a double click, or OK
        ChosenListKey = KeyOfRow(w, DlgCtlListGetSel(w, kList));
        if (!ChosenListKey) return 1;
        DlgCtlEndDialog(w, id == kList ? kList : DLGID_OK);
        return 1;
      }
      if (id == DLGID_CANCEL || id == DLGID_THIRD) {
        ChosenListKey = 0;
        DlgCtlEndDialog(w, id);
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Shown));
        return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, Shown); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}
