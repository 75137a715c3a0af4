// The vehicle list (dialog 89): every vehicle of the loaded vehicle-graphic sets, or only those
// used in trains, with its number of uses, and the vehicle sets trains use; the selected vehicle
// drawn in the four directions of travel with its origin. The train-table command (369) lists the
// trains that use the vehicle chosen there, and returns to the list until it is cancelled.
#include "app/dialog_ctl.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "graphics/vehicle_editor_dialog.h"
#include "graphics/vehicles.h"
#include "trains/train_dialogs.h"
#include "trains/train_ops.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// The used-only switch of the vehicle list, kept in the option file (key FzgListOpt): on, the
// list shows only the vehicles used in trains.
static int UsedOnly = 1;
int SetTrainAutoStartOption(int value) {
  if (value == 1 || value == 3)
    UsedOnly = 1;
  else if (value == 2)
    UsedOnly = 0;
  return UsedOnly ? 3 : 2;
}

// Button 122 opens the vehicle-graphics editor on the chosen vehicle's graphic.
static void OpenVehicleGraphicEditor(uint32_t code) { EditVehicleGraphic(code); }
VehicleGraphicEditorFn VehicleGraphicEditor = OpenVehicleGraphicEditor;

namespace {
constexpr uint32_t kTemplate = 89;
constexpr uint16_t kHelp = 45089;
constexpr uint32_t kList = 106, kSwitch = 120, kTrains = 121, kEditor = 122, kUsedOnly = 470;
constexpr uint32_t kHeading = 191, kLeads = 196, kOrigin = 194, kOrigin2 = 195;
constexpr uint32_t kFooter[4] = {192, 193, 197, 198};
constexpr uint32_t kPicture = 285;
constexpr int kLineUnits = 19, kFallbackUnits = 4000;
constexpr int kLowestSetLength = 8, kHighestSetLength = 256;

struct ListState {
  DialogRecord* descriptor;
  uint32_t selected;  // the id of the selected line, 0 none
  int uses;           // its uses in trains
};
ListState Shown = {};
uint32_t LastSelected = 0;  // kept between openings

// The uses of a line's vehicle: a vehicle's uses, or for a set entry the trains' entries of that
// length that stand for a set.
int UsesOf(uint32_t id) {
  if (id & VEHICLE_SET_ENTRY) return CountVehicleSetInTrains(id & ~VEHICLE_SET_ENTRY);
  return CountVehicleInTrains(id);
}

// One line: the picture, the id span and the uses, the span closed; 0, or 1 when it does not fit.
int PutLine(char16_t* buffer, int* n, int units, uint32_t id, int uses) {
  if (*n + 15 + 1 > units) return 1;
  *n += PutVehicleUsesEntry(buffer + *n, id, uses);
  buffer[(*n)++] = 2;
  buffer[(*n)++] = 0;
  return 0;
}
}  // namespace

int CountVehicleListLines(VehicleListCounts* counts) {
  VehicleListCounts c = {};
  c.entries = CountVehicleGraphics(&c.sets, nullptr, &c.entriesInUse);
  for (int n = kLowestSetLength; n <= kHighestSetLength; n++)
    if (CountVehicleSetInTrains((uint32_t)n) > 0) c.setsInUse++;
  if (counts) *counts = c;
  return c.entries + c.setsInUse;
}

int FillVehicleList(char16_t* buffer, int units, int minimum, int* cut) {
  int n = 0, lines = 0, full = 0;
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s && !full; s = s->next)
    for (int i = 0; i < s->count; i++) {
      uint32_t code = s->id + s->entries[i].slot;
      int uses = CountVehicleInTrains(code);
      if (uses < minimum) continue;
      if (PutLine(buffer, &n, units, code, uses)) {
        full = 1;
        break;
      }
      lines++;
    }
  for (int len = kLowestSetLength; len <= kHighestSetLength && !full; len++) {
    int uses = CountVehicleSetInTrains((uint32_t)len);
    if (uses <= 0) continue;
    if (PutLine(buffer, &n, units, VEHICLE_SET_ENTRY | (uint32_t)len, uses)) {
      full = 1;
      break;
    }
    lines++;
  }
  if (units > 0) buffer[n < units ? n : units - 1] = 0;
  if (cut) *cut = full;
  return lines;
}

namespace {
void ShowSelected(WrapWindow w) {
  uint32_t id = Shown.selected;
  char16_t a[200], b[200];
  if (id)
    VehicleOriginText(id, a, b, 200);
  else
    a[0] = b[0] = 0;
  DlgCtlSetText(w, kOrigin, a);
  DlgCtlSetText(w, kOrigin2, b);
  uint32_t param = id ? GetVehicleGraphicParam(id) : 0;
  DlgCtlSetText(
      w, kLeads,
      !id ? u"" : GetLangText((param & VEHICLE_MAY_LEAD) ? LANG_ID(19322) : LANG_ID(19323)));
  DlgCtlEnable(w, kTrains, id && Shown.uses > 0);
  DlgCtlEnable(w, kEditor,
               id && !(id & VEHICLE_SET_ENTRY) && IsZoom2Enabled() && VehicleGraphicEditor);
  PaintVehicleDirections(w, kPicture, id);
}

void SelectRow(WrapWindow w, int row) {
  DialogRecord* rec = FindDescriptorItem(Shown.descriptor, kList);
  uint32_t id = VehicleOfListLine(GetListString(rec, row));
  Shown.selected = id;
  Shown.uses = id ? UsesOf(id) : 0;
  ShowSelected(w);
}
}  // namespace

intptr_t QUIL_DLGCALL DlgF_Fahrzeugliste(WrapWindow w, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Shown.descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Shown.descriptor);
      DialogRecord* rec = FindDescriptorItem(Shown.descriptor, kList);
      int row = RowOfVehicle(rec, LastSelected);
      if (GetListString(rec, row)) DlgCtlListSetSel(w, kList, row);
      SelectRow(w, row);
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: rows of 17 pixels
      if (lParam) ((uint32_t*)lParam)[4] = 17;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16);
      switch (id) {
        case kList:
          if (notify == 1 || notify == 2) SelectRow(w, DlgCtlListGetSel(w, kList));
          if (notify == 2 && Shown.selected && Shown.uses > 0) DlgCtlEndDialog(w, DLGID_OK);
          return 1;
        case kUsedOnly:
        case kSwitch: DlgCtlEndDialog(w, kSwitch); return 1;
        case kTrains:
        case kEditor:
          if (DlgCtlIsEnabled(w, id)) DlgCtlEndDialog(w, id);
          return 1;
        case DLGID_HELP: DlgCtlShowHelp(kHelp); return 1;
        case DLGID_OK:
        case DLGID_CANCEL: DlgCtlEndDialog(w, id); return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT:
      PaintDialogFromDescriptor(w, Shown.descriptor);
      PaintVehicleDirections(w, kPicture, Shown.selected);
      return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

uint32_t ShowVehicleList() {
  static char16_t fallback[kFallbackUnits];
  for (;;) {
    VehicleListCounts counts;
    int vehicles = CountVehicleListLines(&counts);
    int units = vehicles * kLineUnits + 2;
    char16_t* list = (char16_t*)MemAlloc((size_t)units * sizeof(char16_t));
    if (!list) {
      list = fallback;
      units = kFallbackUnits;
    }
    int cut = 0;
    FillVehicleList(list, units, SetTrainAutoStartOption(0) == 3 ? 1 : 0, &cut);
    if (cut) ShowErrorText(491, LANG_ID(8005));
    char16_t footer[4][80];
    const uint32_t values[4] = {(uint32_t)counts.sets, (uint32_t)counts.entries,
                                (uint32_t)counts.entriesInUse, (uint32_t)counts.setsInUse};
    for (int k = 0; k < 4; k++) {
      const char16_t* label = GetLangText(LANG_ID(19545) + (uint32_t)k);
      FormatTextWith(footer[k], 80, u"%s %u", &values[k], 1, &label, 1);
    }
    uint8_t usedOnly = SetTrainAutoStartOption(0) == 3 ? DLGB_CHECKED : 0;
    DialogRecord d[] = {DlgTitle(LANG_ID(19549), kHelp, kList),
                        DlgText(kHeading, LANG_ID(19550)),
                        DlgList(kList, list, 0),
                        DlgTextPtr(kLeads, u""),
                        DlgTextPtr(kOrigin, u""),
                        DlgTextPtr(kOrigin2, u""),
                        DlgCheck(kUsedOnly, LANG_ID(19552), usedOnly),
                        DlgText(kSwitch, LANG_ID(19551)),
                        DlgText(kTrains, LANG_ID(19553)),
                        DlgTextOff(kEditor, LANG_ID(19554)),
                        DlgTextPtr(kFooter[0], footer[0]),
                        DlgTextPtr(kFooter[1], footer[1]),
                        DlgTextPtr(kFooter[2], footer[2]),
                        DlgTextPtr(kFooter[3], footer[3]),
                        DlgOk(),
                        DlgCancel(),
                        DlgHelp(),
                        DlgEnd()};
    ListState saved = Shown;
    Shown = ListState{d, 0, 0};
    int r = RunDialog(nullptr, kTemplate, DlgF_Fahrzeugliste, d);
    uint32_t chosen = Shown.selected;
    Shown = saved;
    if (list != fallback) MemFree(list);
    if (chosen) LastSelected = chosen;
    if (r == (int)kSwitch) {
      SetTrainAutoStartOption(SetTrainAutoStartOption(0) == 3 ? 2 : 1);
      continue;
    }
    if (r == (int)kEditor) {
      // the vehicle-graphics editor on the chosen vehicle, then the symbol views anew
      if (chosen && !(chosen & VEHICLE_SET_ENTRY) && VehicleGraphicEditor) {
        VehicleGraphicEditor(chosen);
        InvalidateViews(4);
      }
      continue;
    }
    if (r == DLGR_OK || r == (int)kTrains) return chosen;
    return 0;
  }
}

void ShowTrainTableCommand() {
  for (;;) {
    uint32_t vehicle = ShowVehicleList();
    if (!vehicle) return;
    TrainTableFilter f = {u"????????", 0, 0, 127, vehicle};
    TrainTable(&f);
  }
}
