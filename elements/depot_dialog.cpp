// The property dialog of a depot slot (49): the depot's name with the slot number, its short name,
// the exit direction, the entry rules and take-over flags, the exit speed limit and signal system
// of the slot, and the trains that refer to the slot and to the whole depot. A new slot may make a
// new depot; emptying the name deletes the slot unless trains still refer to it.
#include "../resources/stop_dialogs.h"
#include "app/frontend.h"
#include "app/position_dialogs.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/stop_dialogs.h"
#include "trains/sim_clock.h"
#include "trains/train_dialogs.h"
#include "trains/train_services.h"

namespace {

constexpr int kNameChars = 40;
const uint32_t kWeekdayTexts[7] = {LANG_ID(17021), LANG_ID(17022), LANG_ID(17023), LANG_ID(17024),
                                   LANG_ID(17025), LANG_ID(17026), LANG_ID(17027)};
const uint32_t kOrderTexts[3] = {LANG_ID(19177), LANG_ID(19178), LANG_ID(19179)};
const uint32_t kTakeTexts[3] = {LANG_ID(19182), LANG_ID(19183), LANG_ID(19184)};

struct DepotForm {
  char16_t name[kNameChars];
  char16_t shortName[DEPOT_SHORT_CHARS + 4];
  char16_t time[16];
  char16_t system[ELEMENT_NAME_CHARS];
  // checked values
  uint32_t timeMs, systemId;
  char16_t depotName[kNameChars];
  int slot;  // the slot number typed (0: none)
  // the cell and its slot (id 0: a new one), the direction pair; the outcome of OK
  int x, y, level, id, oldSlot;
  const uint32_t* pair;
  int outcome;  // 1 stored, 0 the new depot was declined
};

uint32_t StoreDepot(DialogRecord* d, DepotForm* f);

// Exit speed limit and signal system first, then the name: focus 142, 144 or 140.
uint32_t CheckDepot(DialogRecord* d, void* context) {
  DepotForm* f = (DepotForm*)context;
  int64_t v = 0;
  int r = ReadWholeNumber(f->time, &v, 0);
  if (r == 2 || (r == 1 && v * 1000 > DEPOT_EXIT_LIMIT_MAX)) {
    ShowErrorText(311, LANG_ID(18091));
    return 142;
  }
  f->timeMs = r == 1 ? (uint32_t)(v * 1000) : 0;
  f->systemId = 0;
  const char16_t* p = f->system;
  while (*p == u' ') p++;
  if (*p) {
    char16_t name[ELEMENT_NAME_CHARS];
    CopyString(name, p);
    int n = StringLength(name);
    while (n && name[n - 1] == u' ') name[--n] = 0;
    int id = GetSignalIdByName(name);
    if (id <= 0) {  // only a positive answer names a system
      ShowErrorText(312, LANG_ID(18060));
      return 144;
    }
    f->systemId = (uint32_t)id;
  }
  int slot = 0;
  int id = ResolveDepotReference(f->name, DEPREF_ACCEPT_UNKNOWN | DEPREF_NO_DEFAULT_SLOT, 306, 307,
                                 308, 309, 310, &slot);
  if (id < 0) return 140;
  f->slot = slot & 0x7FFF;
  CopyString(f->depotName, f->name);
  char16_t* start = f->depotName;
  CheckDepotName(f->depotName, &start);
  if (start != f->depotName) MoveMem(f->depotName, start, (size_t)(StringLength(start) + 1) * 2);
  return StoreDepot(d, f);
}

// The counts line; 1 when any count is not 0.
int FormatCounts(char16_t* out, int capacity, int depot, int slot, int x, int y, int level,
                 uint32_t today) {
  int pendAll = 0, bAll = 0, aAll = 0, parked = 0, pendToday = 0, bToday = 0, aToday = 0;
  int homes =
      CountTrainsForDepotSlot(depot, slot, x, y, level, 0x7F, &pendAll, &bAll, &aAll, &parked);
  CountTrainsForDepotSlot(depot, slot, x, y, level, today, &pendToday, &bToday, &aToday, nullptr);
  const uint32_t values[] = {(uint32_t)homes,  (uint32_t)parked, (uint32_t)pendAll, (uint32_t)bAll,
                             (uint32_t)bToday, (uint32_t)aAll,   (uint32_t)aToday};
  const char16_t* texts[] = {GetLangText(slot ? LANG_ID(19186) : LANG_ID(19187))};
  FormatTextWith(out, capacity, u"%s %5u %5u %5u %5u/%u %5u/%u", values, 7, texts, 1);
  return homes || parked || pendAll || bAll || aAll ? 1 : 0;
}

void DeleteSlotMade(int x, int y, int level) {
  int slot = 0;
  int id = FindDepotAt(x, y, level, &slot);
  if (id > 0) DeleteDepotSlot(id, slot);
}

}  // namespace

namespace {
int Checked(DialogRecord* d, uint32_t id) {
  DialogRecord* rec = FindDescriptorItem(d, id);
  return rec && (rec->button.flags & DLGB_CHECKED) ? 1 : 0;
}
uint32_t FlagsOf(DialogRecord* d) {
  uint32_t flags = (Checked(d, 480) ? 1u : 0) | (Checked(d, 486) ? 0x4000u : 0) |
                   (Checked(d, 487) ? 0x2000u : 0) | (Checked(d, 489) ? 0x8000u : 0);
  for (int i = 0; i < 3; i++)
    if (!Checked(d, 481 + (uint32_t)i)) flags |= 2u << i;
  return flags;
}

// The store behind OK: 0 done (f->outcome says whether anything was stored), else the field that
// gets the focus after the refusal was told.
uint32_t StoreDepot(DialogRecord* d, DepotForm* f) {
  int x = f->x, y = f->y, level = f->level, id = f->id, slot = f->oldSlot;
  uint32_t dir = Checked(d, 451) ? f->pair[1] : f->pair[0];
  uint32_t newFlags = FlagsOf(d);
  f->outcome = 1;
  if (id > 0) {
    int newSlot = f->slot ? f->slot : slot;
    int c = ChangeDepotSlot(id, f->depotName, f->shortName, slot, newSlot, dir, f->systemId,
                            f->timeMs, newFlags);
    if (c == 0) return 0;
    if (c == 4) {  // the name was emptied: the slot goes, unless trains refer to it
      int del = DeleteDepotSlot(id, slot);
      if (del == 0) return 0;
      static const uint32_t kRefusal[4][2] = {{324, LANG_ID(18022)},
                                              {325, LANG_ID(18023)},
                                              {326, LANG_ID(18024)},
                                              {335, LANG_ID(18043)}};
      if (del >= 2 && del <= 5) ShowErrorText(kRefusal[del - 2][0], kRefusal[del - 2][1]);
      return 140;
    }
    if (c == 9) {
      ShowErrorText(303, LANG_ID(18008));
      return 140;
    }
    ShowErrorText(323, LANG_ID(18026));
    return c == 3 ? 140 : 141;
  }
  // a new slot, perhaps of a new depot
  if (!f->depotName[0]) {
    ShowErrorText(308, LANG_ID(18018));
    return 140;
  }
  if (FindDepotByName(f->depotName, 0) <= 0) {  // the name names no depot yet
    char16_t question[160];
    const char16_t* q[] = {GetLangText(LANG_ID(18280)), f->depotName, GetLangText(LANG_ID(18281))};
    FormatTextWith(question, 160, u"%s \"%s\" %s", nullptr, 0, q, 3);
    if (AskQuestion(316, question) != MSG_RESULT_YES) {
      f->outcome = 0;
      return 0;
    }
  }
  int c = CreateDepotSlotAt(x, y, level, f->depotName, f->slot ? f->slot : 1);
  if (c == 1) {  // the depot's slot of that number moved here: only the direction is stored
    int movedSlot = 0;
    int movedId = FindDepotAt(x, y, level, &movedSlot);
    if (movedId > 0) SetDepotSlotDirection(movedId, movedSlot, dir);
    return 0;
  }
  if (c == 0) {
    int madeSlot = 0;
    int made = FindDepotAt(x, y, level, &madeSlot);
    int ch = ChangeDepotSlot(made, f->depotName, f->shortName, madeSlot, madeSlot, dir, f->systemId,
                             f->timeMs, newFlags);
    if (ch == 0) return 0;
    // the slot made for this OK goes again before the dialog opens once more
    DeleteSlotMade(x, y, level);
    ShowErrorText(305, LANG_ID(18026));
    return ch == 10 ? 141 : 140;
  }
  if (c == 3)
    ShowErrorText(315, LANG_ID(18019));
  else if (c == 8)
    ShowErrorText(322, LANG_ID(8005));
  return 140;
}
}  // namespace

int EditDepotProperties(int x, int y, int level, uint32_t code) {
  if (!FrontEndHasActiveWindow()) return 0;
  static DepotForm form;
  DepotForm* f = &form;
  int slot = 0;
  int id = FindDepotAt(x, y, level, &slot);
  uint32_t direction = 0, system = 0, timeMs = 0, flags = 0;
  static const uint32_t kPairs[4][2] = {{8, 4}, {2, 1}, {16, 32}, {64, 128}};
  const uint32_t* pair = kPairs[code & 3];
  char16_t title[160];
  char16_t depotName[DEPOT_NAME_CHARS + 1] = {}, shortName[DEPOT_SHORT_CHARS + 1] = {};
  f->time[0] = f->system[0] = f->shortName[0] = 0;
  if (id > 0) {
    GetDepotSlot(id, slot, nullptr, nullptr, nullptr, &direction, &system, &timeMs, &flags);
    FormatDepotName(id, 0, depotName, shortName);
    const uint32_t n[] = {(uint32_t)slot};
    const char16_t* t[] = {depotName};
    FormatTextWith(f->name, kNameChars, u"%s:%u", n, 1, t, 1);
    CopyString(f->shortName, shortName);
    const uint32_t seconds[] = {timeMs / 1000};
    if (timeMs) FormatTextWith(f->time, 16, u"%u", seconds, 1, nullptr, 0);
    GetDepotSignalSystemName(system, f->system, ELEMENT_NAME_CHARS);
    const uint32_t nums[] = {(uint32_t)slot};
    const char16_t* texts[] = {GetLangText(LANG_ID(18259)), depotName, shortName,
                               GetLangText(LANG_ID(18260))};
    FormatTextWith(title, 160, u"%s %s (%s) %s %u", nums, 1, texts, 4);
  } else {
    CopyString(f->name, GetLangText(LANG_ID(18261)));
    CopyString(title, GetLangText(LANG_ID(18259)));
  }
  // the trains of the slot and of the depot
  uint32_t day = ClockDayTime() >> 24;
  int weekday = 1;
  for (int d = 1; d <= 7; d++)
    if (day & (1u << (d - 1))) {
      weekday = d;
      break;
    }
  char16_t heading[80], slotCounts[96] = {}, depotCounts[96] = {};
  const char16_t* ht[] = {GetLangText(LANG_ID(18273)), GetLangText(kWeekdayTexts[weekday - 1])};
  FormatTextWith(heading, 80, u"%s (%s):", nullptr, 0, ht, 2);
  int slotTrains = 0, depotTrains = 0;
  if (id > 0) {
    slotTrains = FormatCounts(slotCounts, 96, id, slot, x, y, level, 1u << (weekday - 1));
    depotTrains = FormatCounts(depotCounts, 96, id, 0, -1, -1, 1, 1u << (weekday - 1));
  }
  f->x = x, f->y = y, f->level = level, f->id = id > 0 ? id : 0, f->oldSlot = slot;
  f->pair = pair;
  f->outcome = 0;
  int second = direction == pair[1];
  int order = flags & 0x4000 ? 1 : flags & 0x2000 ? 2 : 0;
  int through = (flags & 0x8000) != 0;
  {
    DialogRecord d[40];
    int n = 0;
    d[n++] = DlgTitleText(title, 43049, DLG_NO_FOCUS);
    d[n++] = DlgText(190, LANG_ID(19170));
    d[n++] = DlgEdit(140, f->name, kNameChars, DLGE_TRIM);
    d[n++] = DlgText(191, LANG_ID(19171));
    d[n++] = DlgEdit(141, f->shortName, DEPOT_SHORT_CHARS + 1, DLGE_TRIM);
    d[n++] = DlgText(192, LANG_ID(19172));
    d[n++] = DlgEdit(142, f->time, 16, DLGE_TRIM);
    d[n++] = DlgText(193, LANG_ID(19173));
    d[n++] = DlgEdit(144, f->system, ELEMENT_NAME_CHARS, DLGE_TRIM, DLGK_SIGNAL_SYSTEM,
                     DLGK_SIGNAL_SYSTEM);
    d[n++] = DlgRadio(450, LANG_ID(19174), second ? 0 : DLGB_CHECKED);
    d[n++] = DlgRadio(451, LANG_ID(19175), second ? DLGB_CHECKED : 0);
    // under each choice the slot's track through the cell, with an arrow at the end that trains
    // leave by
    for (int i = 0; i < 2; i++)
      d[n++] = DlgPreview((int16_t)(8 + 154 * i), 88, pair[i] << 8 | pair[0] | pair[1],
                          DLGP_MASK | DLGP_FRAME);
    d[n++] = DlgCheck(480, LANG_ID(19176), flags & 1 ? DLGB_CHECKED : 0);
    for (int i = 0; i < 3; i++)
      d[n++] = DlgRadio((uint16_t)(485 + i), kOrderTexts[i], order == i ? DLGB_CHECKED : 0);
    d[n++] = DlgRadio(488, LANG_ID(19180), through ? 0 : DLGB_CHECKED);
    d[n++] = DlgRadio(489, LANG_ID(19181), through ? DLGB_CHECKED : 0);
    for (int i = 0; i < 3; i++)  // ticked when the train takes the slot's value
      d[n++] = DlgCheck((uint16_t)(481 + i), kTakeTexts[i], flags & (2u << i) ? 0 : DLGB_CHECKED);
    d[n++] = DlgTextPtr(194, heading);
    d[n++] = DlgText(195, LANG_ID(19185));
    d[n++] = DlgTextPtr(196, slotCounts);
    d[n++] = DlgTextPtr(197, depotCounts);
    // the train table of the slot or of the whole depot, while it has trains to show
    d[n++] = slotTrains ? DlgText(120, LANG_ID(19188)) : DlgTextOff(120, LANG_ID(19188));
    d[n++] = depotTrains ? DlgText(121, LANG_ID(19189)) : DlgTextOff(121, LANG_ID(19189));
    d[n++] = DlgText(103, GetInfoTextSize(x, y, level) ? LANG_ID(2200) : LANG_ID(2201));
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    int r = RunFrontEndDialog(IDD_DEPOT_PROPERTIES, nullptr, d, CheckDepot, f);
    if (r == 103) {  // nothing is stored
      EditPositionInfo(x, y, level, 1);
      return 0;
    }
    if ((r == 120 || r == 121) && id > 0) {  // every line, every day; nothing is stored
      TrainTableFilter filter = {nullptr, id, r == 120 ? slot : 0, 127, 0};
      TrainTable(&filter);
      return 0;
    }
    if (r != DLGR_OK) return 0;
    return f->outcome;
  }
}
