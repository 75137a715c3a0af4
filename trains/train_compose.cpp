// The composition of a train's vehicles (dialog 82): the vehicles of the loaded vehicle-graphic
// sets in a list, the work list of the train shown twice in strips (running right and, mirrored,
// running left), vehicles appended, removed, turned and taken from the train.
#include "app/dialog_ctl.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/sound.h"
#include "graphics/vehicles.h"
#include "trains/train_dialogs.h"
#include "trains/train_services.h"
#include "trains/vehicle_sets.h"

namespace {
// Dialog template and help topic shared by RunDialog and the title record; the help button shows
// kHelp directly.
constexpr uint32_t kTemplate = 82;
constexpr uint16_t kHelp = 45082;
// Control ids of the template. kSets, OK and Cancel end the dialog with their own id, which
// ComposeTrainVehicles tells apart after RunDialog returns.
constexpr uint32_t kList = 106, kSets = 120, kReverse = 121, kAppend = 122, kRemove = 123,
                   kEmpty = 124, kTurn = 125, kFromTrain = 126;
// Static texts: ShowCounts fills the first two and ShowSelected the two origin lines.
constexpr uint32_t kCounts = 192, kCells = 193, kOrigin = 194, kOrigin2 = 195;
// Areas painted by PaintStrips: the work list running right, the same list mirrored running left,
// and the selected vehicle alone.
constexpr uint32_t kRight = 283, kLeft = 284, kPicture = 285;
// Key codes compared with wParam of DLGMSG_KEY: Insert appends, Delete removes the last vehicle,
// F9 turns the selected vehicle.
constexpr uint32_t kKeyInsert = 45, kKeyDelete = 46, kKeyF9 = 120;
// Upper bound of char16_t units per list line: PutVehicleUsesEntry writes 8 marker units and 5
// count units, FillCompositionList adds 4 more, 17 in all.
constexpr int kEntryUnits = 21;

// The open dialog's state.
struct ComposeState {
  // The descriptor given to RunDialog; SelectRow looks the list item up in it.
  DialogRecord* descriptor;
  // Two uint32_t per vehicle, graphic code then flags, where 0x8000 means facing backwards.
  uint32_t* pairs;  // the work copy
  // Vehicles in use in pairs; RemoveLast and kEmpty only lower it and leave the pairs behind it in
  // place.
  int count;
  const uint32_t* train;  // the train's own list (button 126)
  int trainCount;
  // 0 means no vehicle is selected, and Append then refuses with a sound.
  uint32_t selected;  // the vehicle selected in the list
  int reversed;       // shown (and appended) turned round
};
// One state serves the open dialog; ComposeTrainVehicles saves and restores it around RunDialog,
// so an outer run's state survives an inner one.
ComposeState Shown = {};
// Set after each run that had a selection; at INITDIALOG the list selects that vehicle's row
// again.
uint32_t LastSelected = 0;  // kept between uses

// Stores one unit at *n and advances it; the callers size the buffer.
void Put(char16_t* out, int* n, char16_t c) { out[(*n)++] = c; }

// Vehicles whose flags carry VEHICLE_MAY_LEAD; shown after the slash in the counts and checked
// before a list is accepted.
int LeadingCount(const uint32_t* pairs, int count) {
  int n = 0;
  for (int i = 0; i < count; i++) n += (pairs[2 * i + 1] & VEHICLE_MAY_LEAD) != 0;
  return n;
}
}  // namespace

// A symmetric vehicle (flag 0x1) never faces backwards: a train turned on the grid leaves its
// direction alone and a train read from a file loses it, so the composition never gives it one.
int AppendVehicleToWorkList(uint32_t* pairs, int* count, uint32_t code, int reversed) {
  // The vehicle's default flags from its graphic, low 16 bits.
  uint32_t flags = GetVehicleGraphicParam(code) & 0xFFFF;
  // A symmetric vehicle (bit 0) keeps facing forward even when appending reversed.
  if (reversed && !(flags & 1)) flags += 0x8000u;
  if (*count > 0) {
    uint32_t last = pairs[2 * (*count - 1) + 1];
    // A last vehicle with flag 4 facing forward, or flag 2 facing backward, takes nothing behind
    // it: result 1.
    if (((last & 4) && !(last & 0x8000)) || ((last & 2) && (last & 0x8000))) return 1;
  }
  // The new vehicle in the facing it would get: flag 2 is refused forward and flag 4 backward
  // (result 2), even on an empty list. Example: flags 2 reversed become 0x8002, which passes here,
  // but afterwards the test above refuses any vehicle behind it.
  if (((flags & 2) && !(flags & 0x8000)) || ((flags & 4) && (flags & 0x8000))) return 2;
  // Result 3 when the work array is full.
  if (*count >= TRAIN_WORK_VEHICLES) return 3;
  // Total width of the list with the new vehicle, in 64 bits so the sum cannot overflow.
  int64_t length = GetVehicleGraphicWidth(code);
  for (int i = 0; i < *count; i++) length += GetVehicleGraphicWidth(pairs[2 * i]);
  // Result 4 past 200 cells of 32 units, rounded up: a total of 6400 gives 200 and is taken, 6401
  // gives 201 and is refused.
  if ((length + 31) / 32 > 200) return 4;
  pairs[2 * *count] = code;
  pairs[2 * *count + 1] = flags;
  (*count)++;
  return 0;
}

// Reverses the order and flips 0x8000 on every vehicle that is not symmetric, so turning twice
// restores the list; a single vehicle still flips.
void TurnWorkList(uint32_t* pairs, int count) {
  for (int i = 0, j = count - 1; i < j; i++, j--) {
    uint32_t id = pairs[2 * i], flags = pairs[2 * i + 1];
    pairs[2 * i] = pairs[2 * j], pairs[2 * i + 1] = pairs[2 * j + 1];
    pairs[2 * j] = id, pairs[2 * j + 1] = flags;
  }
  for (int i = 0; i < count; i++)
    if (!(pairs[2 * i + 1] & 1)) pairs[2 * i + 1] ^= 0x8000;
}

// A line starting with unit 3 carries the code in units 1 (low half) and 2 (high half), as
// PutVehicleUsesEntry writes it; other lines and null give 0.
uint32_t VehicleOfListLine(const char16_t* line) {
  return line && line[0] == 3 ? (uint32_t)line[1] | (uint32_t)line[2] << 16 : 0;
}

// Scans until GetListString returns null; the last matching row wins, and with no match row 0 is
// returned.
int RowOfVehicle(DialogRecord* list, uint32_t id) {
  int row = 0;
  for (int i = 0;; i++) {
    const char16_t* p = GetListString(list, i);
    if (!p) break;
    if (VehicleOfListLine(p) == id) row = i;
  }
  return row;
}

// Writes a list line without terminator and returns its length: 3, low, high, 3, then 2, low,
// high, 0, then the use count right-aligned in 5 units.
int PutVehicleUsesEntry(char16_t* out, uint32_t id, int uses) {
  int n = 0;
  char16_t lo = (char16_t)(id & 0xFFFF), hi = (char16_t)(id >> 16);
  Put(out, &n, 3), Put(out, &n, lo), Put(out, &n, hi), Put(out, &n, 3);
  Put(out, &n, 2), Put(out, &n, lo), Put(out, &n, hi), Put(out, &n, 0);
  // Above 9999 the fixed text keeps the column 5 units wide.
  if (uses > 9999) {
    for (const char16_t* t = u">9999"; *t; t++) Put(out, &n, *t);
  } else {
    char16_t digits[12];
    // Example: 42 uses give two digits, padded to "   42".
    int d = FormatUnsignedDigits(digits, (uint32_t)uses, 1);
    for (int k = d; k < 5; k++) Put(out, &n, u' ');
    for (int k = 0; k < d; k++) Put(out, &n, digits[k]);
  }
  return n;
}

// One line per entry of every loaded set; a set whose lines would not fit, keeping one unit for
// the final terminator, raises an error and ends the list there. Returns the number of lines
// written.
int FillCompositionList(char16_t* buffer, int units) {
  int n = 0, lines = 0;
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next) {
    if (n + s->count * kEntryUnits + 1 > units) {
      ShowErrorText(492, LANG_ID(8005));
      break;
    }
    for (int i = 0; i < s->count; i++) {
      // The vehicle code is the set's id plus the entry's slot.
      uint32_t code = s->id + s->entries[i].slot;
      n += PutVehicleUsesEntry(buffer + n, code, CountVehicleInTrains(code));
      Put(buffer, &n, u' ');
      // 'X' only when zoom 2 is on and the entry has a zoom 2 graphic.
      Put(buffer, &n, IsZoom2Enabled() && s->entries[i].zoom2 ? u'X' : u'-');
      Put(buffer, &n, 2);
      Put(buffer, &n, 0);
      lines++;
    }
  }
  // A second 0 after the last line's own 0 ends the list; with no sets the buffer is just this 0.
  buffer[n] = 0;
  return lines;
}

// Two text lines for the selected vehicle, each cut to capacity: set entries get two fixed texts,
// other codes the graphic's file and its zoom 2 source.
void VehicleOriginText(uint32_t code, char16_t* line1, char16_t* line2, int capacity) {
  line1[0] = line2[0] = 0;
  if (code & VEHICLE_SET_ENTRY) {
    CopyStringLimited(line1, GetLangText(LANG_ID(19365)), capacity);
    CopyStringLimited(line2, GetLangText(LANG_ID(19364)), capacity);
    return;
  }
  char16_t text[400];
  if (code & VG_USER) {
    // File number from the user code: without VG_USER, shifted right by 4, divided by 10, plus 1.
    // Example: 0x1A0 gives 26, then 2, then file 3.
    int file = (int)((code & ~VG_USER) >> 4) / 10 + 1;
    char16_t name[260], digits[12];
    // A failed lookup leaves the name empty.
    if (GetVehicleGraphicFileName(file, name) != 0) name[0] = 0;
    CopyString(text, GetLangText(LANG_ID(19361)));
    int d = FormatUnsignedDigits(digits, (uint32_t)file, 1);
    digits[d] = 0;
    AppendString(text, digits);
    AppendString(text, u" \"");
    AppendString(text, name);
    AppendString(text, u"\"");
    int len = StringLength(name);
    // A name that does not end in ".nfz" (any case), or is shorter than 4 units, gets the '+
    // ".uzz"' suffix.
    if (len < 4 || CompareStrings(name + len - 4, u".nfz", CMPS_IGNORE_CASE) != 0)
      AppendString(text, u" + \".uzz\"");
  } else {
    CopyString(text, GetLangText(LANG_ID(19360)));
    AppendString(text, u": \"quil.fzg\"");
  }
  CopyStringLimited(line1, text, capacity);
  // A code with no entry shows an empty name and the fallback text instead of the zoom 2 file.
  const VehicleGraphicEntry* e = FindVehicleGraphic(code);
  CopyString(text, GetLangText(LANG_ID(19362)));
  AppendString(text, u" \"");
  if (e && e->zoom2Name) AppendString(text, e->zoom2Name);
  AppendString(text, u"\" (");
  AppendString(text, e && e->zoom2 ? u"quil.fz2" : GetLangText(LANG_ID(19367)));
  AppendString(text, u") ");
  AppendString(text, GetLangText(IsZoom2Enabled() ? LANG_ID(19363) : LANG_ID(19366)));
  CopyStringLimited(line2, text, capacity);
}

namespace {
// Writes "count/leading" in 3-wide fields, e.g. 5 vehicles with 2 leading give "  5/  2", then the
// cells the list takes.
void ShowCounts(WrapWindow w) {
  char16_t text[32];
  uint32_t values[2] = {(uint32_t)Shown.count, (uint32_t)LeadingCount(Shown.pairs, Shown.count)};
  FormatTextWith(text, 32, u"%3u/%3u", values, 2, nullptr, 0);
  DlgCtlSetText(w, kCounts, text);
  uint32_t cells = (uint32_t)TrainCellCount(Shown.pairs, Shown.count);
  FormatTextWith(text, 32, u"%u", &cells, 1, nullptr, 0);
  DlgCtlSetText(w, kCells, text);
}

// Without a selection both origin lines are emptied.
void ShowSelected(WrapWindow w) {
  char16_t a[200], b[200];
  if (Shown.selected)
    VehicleOriginText(Shown.selected, a, b, 200);
  else
    a[0] = b[0] = 0;
  DlgCtlSetText(w, kOrigin, a);
  DlgCtlSetText(w, kOrigin2, b);
}

// The preview strip shows the selection with 0x8000 when reversed, and draws nothing (count 0)
// when nothing is selected; the last argument 1 draws the left strip mirrored.
void PaintStrips(WrapWindow w) {
  uint32_t one[2] = {Shown.selected, Shown.reversed ? 0x8000u : 0u};
  PaintVehicleStrip(w, kPicture, one, Shown.selected ? 1 : 0, 0);
  PaintVehicleStrip(w, kRight, Shown.pairs, Shown.count, 0);
  PaintVehicleStrip(w, kLeft, Shown.pairs, Shown.count, 1);
}

// After every change of the work list; the selection texts stay as they are.
void Changed(WrapWindow w) {
  ShowCounts(w);
  PaintStrips(w);
}

// A row without a vehicle code keeps the previous selection.
void SelectRow(WrapWindow w, int row) {
  DialogRecord* rec = FindDescriptorItem(Shown.descriptor, kList);
  uint32_t code = VehicleOfListLine(GetListString(rec, row));
  if (!code) return;
  Shown.selected = code;
  ShowSelected(w);
  PaintStrips(w);
}

// Any refusal of AppendVehicleToWorkList, whatever its result, only sounds.
void Append(WrapWindow w) {
  if (!Shown.selected ||
      AppendVehicleToWorkList(Shown.pairs, &Shown.count, Shown.selected, Shown.reversed) != 0) {
    PlayStartSound();
    return;
  }
  Changed(w);
}
void RemoveLast(WrapWindow w) {
  if (Shown.count == 0) {
    PlayStartSound();
    return;
  }
  // The last pair stays in the array but falls out of use.
  Shown.count--;
  Changed(w);
}
}  // namespace

intptr_t QUIL_DLGCALL DlgF_EditZugg(WrapWindow w, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Shown.descriptor = (DialogRecord*)lParam;
      // Done before the row search, which reads the list strings of the initialised descriptor.
      int r = InitDialogFromDescriptor(w, Shown.descriptor);
      DialogRecord* rec = FindDescriptorItem(Shown.descriptor, kList);
      // Opens on the vehicle chosen in the previous use, or row 0.
      int row = RowOfVehicle(rec, LastSelected);
      DlgCtlListSetSel(w, kList, row);
      SelectRow(w, row);
      ShowCounts(w);
      // Only the low byte of the init result goes back.
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: rows of 17 pixels
      // lParam points at the measure record; its fifth uint32_t gets the row height.
      if (lParam) ((uint32_t*)lParam)[4] = 17;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case DLGMSG_KEY:
      if (wParam == kKeyInsert) Append(w);
      if (wParam == kKeyDelete) RemoveLast(w);
      if (wParam == kKeyF9) {
        Shown.reversed = !Shown.reversed;
        PaintStrips(w);
      }
      return 0;
    case DLGMSG_COMMAND: {
      // Low word is the control id, high word the notification.
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16);
      switch (id) {
        case kList:
          if (notify == 1) SelectRow(w, DlgCtlListGetSel(w, kList));
          // Notification 2 selects the row and appends it in one go.
          if (notify == 2) {
            SelectRow(w, DlgCtlListGetSel(w, kList));
            Append(w);
          }
          return 1;
        case kAppend: Append(w); return 1;
        case kRemove: RemoveLast(w); return 1;
        case kEmpty:
          Shown.count = 0;
          Changed(w);
          return 1;
        case kTurn:
          // An empty list only sounds; turning zero vehicles changes nothing.
          if (Shown.count == 0) PlayStartSound();
          TurnWorkList(Shown.pairs, Shown.count);
          Changed(w);
          return 1;
        case kFromTrain:
          if (Shown.trainCount <= 0) {
            PlayStartSound();
            return 1;
          }
          // Replaces the work list with the train's own vehicles and flags, two values per
          // vehicle.
          for (int i = 0; i < 2 * Shown.trainCount; i++) Shown.pairs[i] = Shown.train[i];
          Shown.count = Shown.trainCount;
          Changed(w);
          return 1;
        case kReverse:
          Shown.reversed = !Shown.reversed;
          PaintStrips(w);
          return 1;
        case DLGID_HELP: DlgCtlShowHelp(kHelp); return 1;
        case DLGID_OK:
        case DLGID_CANCEL:
        // These end the run with their id; ComposeTrainVehicles decides what follows.
        case kSets: DlgCtlEndDialog(w, id); return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT:
      PaintDialogFromDescriptor(w, Shown.descriptor);
      PaintStrips(w);
      return 0;
    default:
      // Colour messages in this range get the dialog's control colours.
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

// Returns 1 after copying an accepted list into pairs and *count, 0 on cancel or when no vehicle
// sets are loaded; until then the caller's list is untouched.
int ComposeTrainVehicles(uint32_t* pairs, int* count, const uint32_t* trainPairs, int trainCount) {
  // A list with set entries or unknown graphics starts empty.
  if (CheckVehicleList(pairs, *count) != 0) *count = 0;
  // Without loaded sets the user may choose some; still none gives 0.
  if (!GetVehicleGraphicLibrary()) {
    if (AskQuestion(429, GetLangText(LANG_ID(19071))) != MSG_RESULT_YES) return 0;
    ChooseVehicleSetsCommand();
    if (!GetVehicleGraphicLibrary()) return 0;
  }
  // Static, so the pointer kept in Shown stays valid through the dialog.
  static uint32_t work[2 * TRAIN_WORK_VEHICLES];
  int workCount = *count;
  for (int i = 0; i < 2 * workCount; i++) work[i] = pairs[i];
  // Each pass rebuilds the vehicle list, since choosing sets changes what is loaded.
  for (;;) {
    int entries = 0;
    for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next) entries += s->count;
    // 21 units per entry and 2 for the final terminators.
    int units = entries * kEntryUnits + 2;
    char16_t* list = (char16_t*)MemAlloc((size_t)units * sizeof(char16_t));
    if (!list) {
      // On failed allocation a 256-unit buffer is tried; FillCompositionList then reports the
      // overflow and lists only the sets that fit.
      units = 256;
      list = (char16_t*)MemAlloc((size_t)units * sizeof(char16_t));
      if (!list) return 0;
    }
    FillCompositionList(list, units);
    DialogRecord d[] = {DlgTitle(LANG_ID(19370), kHelp, kList),
                        DlgList(kList, list, 0),
                        DlgText(kSets, LANG_ID(19371)),
                        DlgText(kReverse, LANG_ID(19372)),
                        DlgText(kAppend, LANG_ID(19373)),
                        DlgText(kRemove, LANG_ID(19374)),
                        DlgText(kEmpty, LANG_ID(19385)),
                        DlgText(kTurn, LANG_ID(19386)),
                        DlgText(kFromTrain, LANG_ID(19387)),
                        DlgText(190, LANG_ID(19388)),
                        DlgText(191, LANG_ID(19369)),
                        DlgTextPtr(kCounts, u""),
                        DlgTextPtr(kCells, u""),
                        DlgTextPtr(kOrigin, u""),
                        DlgTextPtr(kOrigin2, u""),
                        DlgOk(),
                        DlgCancel(),
                        DlgHelp(),
                        DlgEnd()};
    // Kept so a run inside another leaves the outer state unchanged.
    ComposeState saved = Shown;
    Shown = ComposeState{d, work, workCount, trainPairs, trainCount, 0, 0};
    // the list box is filled from the descriptor's strings
    int r = RunDialog(nullptr, kTemplate, DlgF_EditZugg, d);
    workCount = Shown.count;
    uint32_t selected = Shown.selected;
    int reversed = Shown.reversed;
    // Remembers the selection even when the run is cancelled.
    if (selected) LastSelected = selected;
    Shown = saved;
    MemFree(list);
    if (r == DLGR_CANCEL) return 0;
    if (r == (int)kSets) {  // the set choice, then the list shows the vehicles loaded now
      ChooseVehicleSetsCommand();
      continue;
    }
    // An empty list asks whether to take the selected vehicle; No, no selection or a refused
    // append reopens the dialog.
    if (workCount == 0) {
      if (AskQuestion(467, GetLangText(LANG_ID(19074))) != MSG_RESULT_YES) continue;
      if (!selected || AppendVehicleToWorkList(work, &workCount, selected, reversed) != 0) {
        PlayStartSound();
        continue;
      }
    }
    // A list with no vehicle that may lead needs a Yes, otherwise the dialog reopens.
    if (LeadingCount(work, workCount) == 0 &&
        AskQuestion(468, GetLangText(LANG_ID(19044))) != MSG_RESULT_YES)
      continue;
    // Only an accepted list is copied back.
    for (int i = 0; i < 2 * workCount; i++) pairs[i] = work[i];
    *count = workCount;
    return 1;
  }
}
