// The new-train form (dialog 80) and the edit-train form (dialog 81), one procedure for both: the
// form values are kept for the whole run, FillTrainFromDialog reads and checks them field by field
// into a train header, and the edit form's buttons act on the train afterwards. Also the commands
// that open the forms: new train, edit by number, the train at a cell.
#include "trains/train_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/position_dialogs.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/timepattern.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/tp.h"
#include "graphics/vehicles.h"
#include "model/grid.h"
#include "trains/train_draw.h"
#include "trains/train_ops.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "trains/vehicle_sets.h"
#include "views/view_services.h"

namespace {

// Dialog 80 is the new-train form, 81 the edit form, each with its own help topic.
constexpr uint32_t kNewTemplate = 80, kEditTemplate = 81;
constexpr uint16_t kNewHelp = 45080, kEditHelp = 45081;
// Controls.
constexpr uint32_t kSubNumber = 140, kLine = 141, kHome = 142, kMaxSpeed = 143, kSpeed = 144;
constexpr uint32_t kSchedule = 145;  // row k: B time, B depot, A time, A depot at 145 + 4k ..
// kVehicleIndex is read as a vehicle position below the train's vehicle count.
constexpr uint32_t kBlocked = 169, kMinWait = 170, kMaxWait = 171, kVehicleIndex = 172;
constexpr uint32_t kAcceleration = 173, kBrake = 174, kSecondLine = 175;
// First ids of four radio groups: 3 categories each, 10 types each.
constexpr uint32_t kCategory = 400, kHomeCategory = 403, kType = 406, kHomeType = 416;
// kWayRadio (new form, three radios) or kWayCheck (edit form, three check boxes), then two check
// boxes at kAttr5 and kAttr5 + 1.
constexpr uint32_t kWayRadio = 426, kWayCheck = 470, kAttr5 = 473;
// Status and letter texts of the edit form, and the area where the vehicle strip is painted.
constexpr uint32_t kStatus = 192, kLetters = 193, kStrip = 283;
// Buttons of the edit form (the new form: 120 create and start, 121 the vehicles).
constexpr uint32_t kCompose = 120, kRelease = 121, kStartHome = 122, kDelete = 123, kTurn = 124,
                   kFollow = 125, kByHand = 126, kSplit = 127, kJoin = 128, kInfo = 129;
// F5 and F7; F6 lies between, so the three keys map onto kSplit, kJoin and kInfo.
constexpr uint32_t kKeyF5 = 116, kKeyF7 = 118;

// Buffer sizes in char16_t of the name, depot and number fields.
constexpr int kNameChars = 16, kDepotChars = 40, kNumberChars = 16;

// The kept form values (for the whole run, shared by both forms).
struct TrainFormValues {
  char16_t line[kNameChars], subNumber[kNumberChars], secondLine[kNameChars], home[kDepotChars];
  // Time fields are twice kNumberChars wide.
  char16_t time[12][kNumberChars * 2], depot[12][kDepotChars];  // row k: B 2k, A 2k + 1
  char16_t maxSpeed[kNumberChars], speed[kNumberChars];
  char16_t acceleration[kNumberChars], brake[kNumberChars];
  char16_t minWait[kNumberChars], maxWait[kNumberChars], vehicleIndex[kNumberChars];
  char16_t blocked[kNumberChars * 2];
  // 0-based radio indexes; the train record stores each plus 1.
  int category, homeCategory, type, homeType, wayKind;  // radio indexes
  // Bits 0 to 2 from the three way-kind check boxes, copied as is into wayKinds.
  int wayMask;                                          // the edit form's check boxes
  // attr5[0] checked clears bit 8 of tpAttribute5, attr5[1] checked sets bit 4.
  int attr5[2];
  // The new form's vehicles, filled by ComposeTrainVehicles or SetTrainWorkList.
  uint32_t work[2 * TRAIN_WORK_VEHICLES];
  int workCount;
};
// Kept between runs, so each form opens with the values last typed; ResetTrainForms sets the
// defaults.
TrainFormValues Form;

// The train the edit form shows (its index and a copy of its header) and its vehicles and info.
struct EditedTrain {
  // -1 when no train is being edited.
  int index;
  // The header as the form opened, used to tell whether line or sub-number changed.
  TrainRecord original;
  // The form's vehicle list, compared with the train's by CompositionChanged.
  uint32_t pairs[2 * TRAIN_WORK_VEHICLES];
  int count;
};
EditedTrain Edited;

// Read by DlgF_EditZug; RunForm saves and restores it together with the three values below.
DialogRecord* Shown = nullptr;  // the descriptor of the open form
int ShownIsNew = 0;
// The vehicle list painted in the form's strip.
const uint32_t* StripPairs = nullptr;
int StripCount = 0;

void Text(char16_t* out, const char16_t* s, int n) { CopyStringLimited(out, s, n); }

// True for empty text or spaces only.
int IsBlank(const char16_t* s) {
  while (*s == u' ') s++;
  return *s == 0;
}

void FormatU(char16_t* out, uint32_t v) {
  int n = FormatUnsignedDigits(out, v, 1);
  out[n] = 0;
}

// A "%u" field: 1 with the value when the text starts (after blanks) with a number that fits 32
// bits, 0 when no number stands there; a number too long reads as 0xFFFFFFFF, above every range.
int ReadNumber(const char16_t* text, uint32_t* value) {
  *value = 0;
  // A positive result from ReadTypedUnsigned counts as a number read.
  return ReadTypedUnsigned(text, value) > 0;
}

// The line field: the id, or 0 after ReportLineNameError told why not (and maybe made the line).
int ReadLine(const char16_t* text, int mayCreate) {
  // A positive id is a known line; anything else is reported.
  int id = FindLineByName(text);
  if (id > 0) return id;
  ReportLineNameError(id, text, mayCreate);
  return 0;
}

// Empty for depot 0 or below, or when the name cannot be formatted; the slot's 0x8000 bit appends
// the first unit of a language text as a mark.
void DepotText(char16_t* out, int depot, int slot) {
  out[0] = 0;
  if (depot <= 0) return;
  char16_t name[64];
  if (FormatDepotName(depot, slot & 0x7FFF, name, nullptr) != 0) return;
  // Leaves room in the field for that mark.
  CopyStringLimited(out, name, kDepotChars - 2);
  if (slot & 0x8000) {
    char16_t mark[2] = {GetLangText(LANG_ID(19000))[0], 0};
    AppendString(out, mark);
  }
}

void TimeText(char16_t* out, uint32_t value) {
  out[0] = 0;
  // A time with a zero top byte is an unused schedule entry and shows empty.
  if ((value >> 24) == 0) return;  // no entry
  FormatDayTime(value, out, kNumberChars * 2, DAYTEXT_NO_SECONDS);
}

}  // namespace

// ---- vehicle lists ------------------------------------------------------------------------------
int CheckVehicleList(const uint32_t* pairs, int count) {
  for (int i = 0; i < count; i++) {
    if (pairs[2 * i] & VEHICLE_SET_ENTRY) return 2;
    if (!FindVehicleGraphic(pairs[2 * i])) return 1;
  }
  return 0;
}

// Cells of 32 width units, rounded up: a total width of 33 takes 2 cells, an empty list 0.
int TrainCellCount(const uint32_t* pairs, int count) {
  int64_t length = 0;
  for (int i = 0; i < count; i++) length += GetVehicleGraphicWidth(pairs[2 * i]);
  return (int)((length + 31) / 32);
}

// The text of the lowest set bit among the three, e.g. mask 6 picks bit 1; no bit gives the
// default text.
const char16_t* WayKindText(uint32_t mask) {
  for (int b = 0; b < 3; b++)
    if (mask & (1u << b)) return GetLangText(LANG_ID(19701) + (uint32_t)b);
  return GetLangText(LANG_ID(19700));
}

// Counts below 0 become 0 and above the work size are cut.
void SetTrainWorkList(const uint32_t* pairs, int count) {
  if (count < 0) count = 0;
  if (count > TRAIN_WORK_VEHICLES) count = TRAIN_WORK_VEHICLES;
  for (int i = 0; i < 2 * count; i++) Form.work[i] = pairs[i];
  Form.workCount = count;
}

// With null pairs only the count is returned.
int GetTrainWorkList(uint32_t* pairs) {
  if (pairs)
    for (int i = 0; i < 2 * Form.workCount; i++) pairs[i] = Form.work[i];
  return Form.workCount;
}

// 0 for nothing to draw, 2 when the row is longer than the cells allow, else 1. Example: row 70 in
// 2 cells is over 64, giving 2.
int VehicleStripState(int count, int rowLength, int cells) {
  if (count <= 0 || rowLength <= 0) return 0;
  return rowLength > cells * 32 ? 2 : 1;
}

// Default texts and choices, attr5[0] checked, and no edited train.
void ResetTrainForms() {
  Form = TrainFormValues{};
  Text(Form.maxSpeed, u" 30.000", kNumberChars);
  Text(Form.minWait, u"30", kNumberChars);
  Text(Form.maxWait, u"60", kNumberChars);
  Text(Form.vehicleIndex, u"0", kNumberChars);
  Text(Form.blocked, u"0:00", kNumberChars * 2);
  Form.attr5[0] = 1;
  Edited = EditedTrain{};
  Edited.index = -1;
}

namespace {
// A namespace-scope object whose constructor runs ResetTrainForms before main.
struct FormInit {
  FormInit() { ResetTrainForms(); }
} FormInitOnce;

// ---- reading the form ---------------------------------------------------------------------------
// A schedule depot field: empty = the home depot and slot; else the typed reference. -1 refused.
int ReadScheduleDepot(char16_t* text, int homeDepot, int homeSlot, int a, uint16_t* depot,
                      uint16_t* slot) {
  if (IsBlank(text)) {
    *depot = (uint16_t)homeDepot;
    *slot = (uint16_t)homeSlot;
    return 0;
  }
  int s = 0;
  // Without a home depot an empty reference is an error.
  int mode = DEPREF_MARKER | DEPREF_OFFER_LIST | (homeDepot > 0 ? 0 : DEPREF_EMPTY_IS_ERROR);
  // The A and B columns report with their own message ids.
  int id = a ? ResolveDepotReference(text, mode, 447, 417, 416, 415, 447, &s)
             : ResolveDepotReference(text, mode, 459, 420, 419, 418, 459, &s);
  if (id < 0) return -1;
  *depot = (uint16_t)id;
  *slot = (uint16_t)s;
  return 0;
}

// A wait field: 1..960 seconds, 0 when refused.
uint32_t ReadWait(const char16_t* text) {
  uint32_t v;
  // A number too long reads as 0xFFFFFFFF and so falls above 960 as well.
  if (!ReadNumber(text, &v) || v < 1 || v > 960) return 0;
  return v;
}

// Acceleration and brake: empty or no number = 0; else 5..300 hundredths, -1 refused.
int32_t ReadRate(const char16_t* text) {
  if (IsBlank(text)) return 0;
  // A negative result means no number was read, which counts as 0; e.g. 4 hundredths is refused.
  int32_t v = ParseDecimal2(text);
  if (v < 0) return 0;
  if (v < 5 || v > 300) return -1;
  return v;
}
}  // namespace

// Maps FillTrainFromDialog's error codes to the control to focus; 0 when there is none.
uint32_t TrainFieldFocus(int code) {
  switch (code) {
    case 2:
    case 3: return kLine;
    case 4: return kSubNumber;
    case 6: return kHome;
    case 41: return kMaxSpeed;
    case 42: return kSpeed;
    case 43: return kMinWait;
    case 44: return kMaxWait;
    case 45: return kVehicleIndex;
    case 46: return kAcceleration;
    case 47: return kBrake;
    case 48: return kBlocked;
  }
  // Schedule codes are 4k + 10 + 2a, plus 1 for the depot. Example: row 1, A depot gives code 17
  // and control 152 = 145 + 4 + 2 + 1.
  if (code >= 10 && code < 34) return kSchedule + (uint32_t)(code - 10);
  return 0;
}

// Reads the kept form values into h field by field; the first failing field shows its error and
// returns its code, leaving h partly written. 0 means h is complete.
int FillTrainFromDialog(TrainRecord* h, int isNew) {
  // An empty vehicle list gives no positions (callers set them from TrainCellCount).
  if (h->positionCount <= 0) {
    ShowErrorText(401, LANG_ID(19043));
    return 1;
  }
  int line = ReadLine(Form.line, isNew);
  if (line <= 0) return 2;
  int second = line;
  // The new form has no second-line field; its second line is the line.
  if (!isNew) {
    second = ReadLine(Form.secondLine, 1);
    if (second <= 0) return 3;
  }
  uint32_t sub;
  if (!ReadNumber(Form.subNumber, &sub)) {
    ShowErrorText(402, LANG_ID(19046));
    return 4;
  }
  if (sub == 0 || sub > 999) {
    ShowErrorText(403, LANG_ID(19047));
    return 4;
  }
  // Only a changed line or number is checked against other trains; the edited train itself does
  // not count.
  if (!isNew && ((uint32_t)line != Edited.original.line || sub != Edited.original.subNumber)) {
    int other = FindTrainIndex(line, (int)sub);
    if (other >= 0 && other != Edited.index) {
      ShowErrorText(400, LANG_ID(19075));
      return 4;
    }
  }
  h->line = (uint32_t)line;
  h->secondLine = (uint32_t)second;
  h->subNumber = sub;
  int homeSlot = 0;
  int home = ResolveDepotReference(Form.home, isNew ? 3 : 2, 441, 405, 404, 414, 441, &homeSlot);
  if (home < 0) return 6;
  h->homeDepot = (uint16_t)home;
  // The home slot is stored without its 0x8000 mark.
  h->homeSlot = (uint16_t)(homeSlot & 0x7FFF);
  for (int k = 0; k < 6; k++) {
    for (int a = 0; a < 2; a++) {
      // Error code of the time field; the depot field's is one higher.
      int code = 4 * k + 10 + 2 * a;
      uint32_t time = 0;
      uint16_t depot = 0, slot = 0;
      char16_t* timeText = Form.time[2 * k + a];
      // A blank time leaves time, depot and slot 0, so the depot field is ignored.
      if (!IsBlank(timeText)) {
        if (ParseTimeOfDay(timeText, nullptr, nullptr, &time, nullptr, 1) != DAYTIME_OK)
          return code;
        // The low byte holds the seconds.
        time &= ~0xFFu;  // seconds cleared
        if (ReadScheduleDepot(Form.depot[2 * k + a], home, homeSlot, a, &depot, &slot) < 0)
          return code + 1;
      }
      if (a) {
        h->scheduleATime[k] = time, h->scheduleADepot[k] = depot, h->scheduleASlot[k] = slot;
      } else {
        h->scheduleBTime[k] = time, h->scheduleBDepot[k] = depot, h->scheduleBSlot[k] = slot;
      }
    }
  }
  // Read with three decimals: the default " 30.000" gives 30000, inside 1..600000.
  int32_t maxSpeed = ParseDecimal3(Form.maxSpeed);
  if (maxSpeed < 0) {
    ShowErrorText(426, LANG_ID(19057));
    return 41;
  }
  if (maxSpeed < 1 || maxSpeed > 600000) {
    ShowErrorText(427, LANG_ID(19058));
    return 41;
  }
  h->maxSpeed = maxSpeed;
  // A new train starts standing; a blank edit field recomputes the target speed; a parked train
  // gets zero targets and ignores the typed speed.
  if (isNew) {
    h->speed = h->targetSpeed = h->limit1 = h->limit2 = h->limit3 = 0;
  } else if (IsBlank(Form.speed)) {
    ComputeTargetSpeed(h);
  } else if (h->flags & TRAIN_PARKED) {
    h->targetSpeed = h->limit1 = h->limit2 = h->limit3 = 0;
  } else {
    int32_t v = ParseDecimal3(Form.speed);
    if (v < 1 || v > maxSpeed) {
      ShowErrorText(428, LANG_ID(19059));
      return 42;
    }
    h->speed = h->targetSpeed = v;
    int32_t* limits[3] = {&h->limit1, &h->limit2, &h->limit3};
    // Nonzero limits below the typed speed are raised to it. Example: limit 20000 and speed 25000
    // become 25000; a 0 limit stays 0.
    for (int32_t* l : limits)
      if (*l != 0 && *l < v) *l = v;
  }
  int32_t acceleration = ReadRate(Form.acceleration);
  if (acceleration < 0) {
    ShowErrorText(450, LANG_ID(19082));
    return 46;
  }
  int32_t brake = ReadRate(Form.brake);
  if (brake < 0) {
    ShowErrorText(451, LANG_ID(19083));
    return 47;
  }
  h->acceleration = acceleration;
  h->brake = brake;
  h->category = (uint32_t)Form.category + 1;
  h->homeCategory = (uint32_t)Form.homeCategory + 1;
  h->type = (uint32_t)Form.type + 1;
  h->homeType = (uint32_t)Form.homeType + 1;
  uint32_t minWait = ReadWait(Form.minWait), maxWait = ReadWait(Form.maxWait);
  // Categories 2 and 3 wait 1 second each whatever was typed; the others need both waits valid
  // with max not below min.
  if (h->category == 2 || h->category == 3) {
    minWait = maxWait = 1;
  } else {
    if (!minWait) {
      ShowErrorText(437, LANG_ID(19060));
      return 43;
    }
    if (!maxWait) {
      ShowErrorText(439, LANG_ID(19060));
      return 44;
    }
    if (maxWait < minWait) {
      ShowErrorText(440, LANG_ID(19061));
      return 43;
    }
  }
  h->minWait = (uint16_t)minWait;
  h->maxWait = (uint16_t)maxWait;
  uint32_t index;
  // The index must lie below the vehicle count; a new train falls back to 0, an edited one is
  // refused.
  if (!ReadNumber(Form.vehicleIndex, &index) || index >= (uint32_t)h->vehicleCount) {
    if (!isNew) {
      ShowErrorText(449, LANG_ID(19056));
      return 45;
    }
    index = 0;
  }
  h->vehicleIndex = (int32_t)index;
  int consumed = 0;
  int32_t blocked = IsBlank(Form.blocked) ? 0 : ParseDuration(Form.blocked, &consumed);
  // No duration parsed from non-blank text, or one outside 0..86400, is refused.
  if ((!IsBlank(Form.blocked) && consumed == 0) || blocked < 0 || blocked > 86400) {
    ShowErrorText(436, LANG_ID(19067));
    return 48;
  }
  h->blockedLimit = blocked;
  // The new form's radio becomes one bit (index 2 gives 4, out of range gives 1); the edit form's
  // mask is taken as is.
  h->wayKinds = isNew ? (1u << (Form.wayKind < 0 || Form.wayKind > 2 ? 0 : Form.wayKind))
                      : (uint32_t)Form.wayMask;
  // Example: both boxes checked give 0 + 4 = 4, neither gives 8.
  h->tpAttribute5 = (Form.attr5[0] ? 0u : 8u) + (Form.attr5[1] ? 4u : 0u);
  return 0;
}

namespace {
// ---- the form ----------------------------------------------------------------------------------
// Label statics of both forms: control id and text.
const uint16_t kLabels[][2] = {{195, 19332}, {196, 19333}, {197, 19335}, {198, 19336},
                               {199, 19338}, {200, 19339}, {201, 19341}, {202, 19342},
                               {203, 19343}, {204, 19344}, {205, 19345}, {206, 19346},
                               {207, 19347}, {208, 19348}, {214, 19354}};

// The edit form's action buttons (filled for the train before the form opens).
struct ButtonState {
  uint32_t id;
  uint16_t text;
  int enabled;
};
// Filled by EditButtons before each edit-form run and read by BuildForm.
ButtonState Buttons[10];
int ButtonCount = 0;

// Fills the descriptor of a form (at most 160 records); returns the record count.
int BuildForm(DialogRecord* d, int isNew, const char16_t* title, const char16_t* status,
              const char16_t* letters, uint32_t focus) {
  int n = 0;
  d[n++] = DlgTitleText(title, isNew ? kNewHelp : kEditHelp, focus);
  // The 15 label statics follow the title.
  for (const auto& l : kLabels) d[n++] = DlgText(l[0], l[1]);
  d[n++] = DlgEdit(kLine, Form.line, kNameChars, DLGE_RANGE, DLGK_LINE, DLGK_LINE);
  d[n++] = DlgEdit(kSubNumber, Form.subNumber, 5, 0);
  d[n++] = DlgEdit(kHome, Form.home, kDepotChars, DLGE_RANGE, DLGK_DEPOT, DLGK_DEPOT);
  d[n++] = DlgEdit(kMaxSpeed, Form.maxSpeed, 12, DLGE_RANGE, DLGK_DECIMAL3, DLGK_DECIMAL3);
  for (int k = 0; k < 6; k++)
    for (int a = 0; a < 2; a++) {
      // Row k at 145 + 4k: time then depot for B (a = 0), then for A, matching TrainFieldFocus.
      uint32_t id = kSchedule + 4 * (uint32_t)k + 2 * (uint32_t)a;
      d[n++] = DlgEdit((uint16_t)id, Form.time[2 * k + a], 24, 0);
      d[n++] = DlgEdit((uint16_t)(id + 1), Form.depot[2 * k + a], kDepotChars, DLGE_RANGE,
                       DLGK_DEPOT, DLGK_DEPOT);
    }
  d[n++] = DlgEdit(kBlocked, Form.blocked, 12, 0);
  d[n++] = DlgEdit(kMinWait, Form.minWait, 5, 0);
  d[n++] = DlgEdit(kMaxWait, Form.maxWait, 5, 0);
  d[n++] = DlgEdit(kVehicleIndex, Form.vehicleIndex, 5, 0);
  d[n++] = DlgEdit(kAcceleration, Form.acceleration, 8, DLGE_RANGE, DLGK_DECIMAL2, DLGK_DECIMAL2);
  d[n++] = DlgEdit(kBrake, Form.brake, 8, DLGE_RANGE, DLGK_DECIMAL2, DLGK_DECIMAL2);
  // Each radio group follows its heading (a run of radio records is one group).
  auto radios = [&](uint32_t first, int count, uint16_t text, int chosen) {
    uint16_t heading = first == kCategory       ? 209
                       : first == kHomeCategory ? 210
                       : first == kType         ? 211
                       : first == kHomeType     ? 212
                                                : 213;
    // Heading text 19349 for heading 209 up to 19353 for 213.
    d[n++] = DlgText(heading, (uint16_t)(19349 + (heading - 209)));
    for (int i = 0; i < count; i++)
      d[n++] = DlgRadio((uint16_t)(first + (uint32_t)i), (uint16_t)(text + i),
                        i == chosen ? DLGB_CHECKED : 0);
  };
  radios(kCategory, 3, 19615, Form.category);
  radios(kHomeCategory, 3, 19615, Form.homeCategory);
  radios(kType, 10, 19600, Form.type);
  radios(kHomeType, 10, 19600, Form.homeType);
  // The new form picks one way kind by radio; the edit form takes a mask by check boxes.
  if (isNew) {
    radios(kWayRadio, 3, 19701, Form.wayKind);
  } else {
    d[n++] = DlgText(213, 19353);
    for (uint32_t b = 0; b < 3; b++)
      d[n++] = DlgCheck((uint16_t)(kWayCheck + b), (uint16_t)(19701 + b),
                        (Form.wayMask & (1 << b)) ? DLGB_CHECKED : 0);
  }
  d[n++] = DlgCheck(kAttr5, 19355, Form.attr5[0] ? DLGB_CHECKED : 0);
  d[n++] = DlgCheck(kAttr5 + 1, 19356, Form.attr5[1] ? DLGB_CHECKED : 0);
  d[n++] = DlgText(kStrip, 19340);
  // Count: the edit form takes 107 records (10 buttons included), the new form 93, within the 160
  // of RunForm.
  if (isNew) {
    d[n++] = DlgText(kCompose, 19357);  // create and start
    d[n++] = DlgText(kRelease, 19358);  // the vehicles
  } else {
    d[n++] = DlgText(215, 19334);
    d[n++] = DlgText(216, 19337);
    d[n++] = DlgEdit(kSecondLine, Form.secondLine, kNameChars, DLGE_RANGE, DLGK_LINE, DLGK_LINE);
    d[n++] = DlgEdit(kSpeed, Form.speed, 12, DLGE_RANGE, DLGK_DECIMAL3, DLGK_DECIMAL3);
    d[n++] = DlgTextPtr(kStatus, status);
    d[n++] = DlgTextPtr(kLetters, letters);
    // the action buttons, captioned and greyed by the train's state
    for (int i = 0; i < ButtonCount; i++)
      d[n++] = Buttons[i].enabled ? DlgText((uint16_t)Buttons[i].id, Buttons[i].text)
                                  : DlgTextOff((uint16_t)Buttons[i].id, Buttons[i].text);
  }
  d[n++] = DlgOk();
  d[n++] = DlgCancel();
  d[n++] = DlgHelp();
  d[n++] = DlgEnd();
  return n;
}

// Takes the radio and check-box choices of the closed form into the kept values.
void KeepChoices(DialogRecord* d, int isNew) {
  // The last checked item of the group wins; none checked leaves the kept index.
  auto chosen = [&](uint32_t first, int count, int* out) {
    for (int i = 0; i < count; i++) {
      DialogRecord* r = FindDescriptorItem(d, first + (uint32_t)i);
      if (r && (r->button.flags & DLGB_CHECKED)) *out = i;
    }
  };
  auto on = [&](uint32_t id) {
    DialogRecord* r = FindDescriptorItem(d, id);
    return r && (r->button.flags & DLGB_CHECKED) ? 1 : 0;
  };
  chosen(kCategory, 3, &Form.category);
  chosen(kHomeCategory, 3, &Form.homeCategory);
  chosen(kType, 10, &Form.type);
  chosen(kHomeType, 10, &Form.homeType);
  if (isNew)
    chosen(kWayRadio, 3, &Form.wayKind);
  else
    Form.wayMask = on(kWayCheck) | on(kWayCheck + 1) << 1 | on(kWayCheck + 2) << 2;
  Form.attr5[0] = on(kAttr5);
  Form.attr5[1] = on(kAttr5 + 1);
}

// The edit form's buttons by the train's state: captions, and which act at all.
int EditButtons(const TrainRecord* t, int hasInfo, ButtonState* b) {
  uint32_t f = t->flags;
  int parked = (f & TRAIN_PARKED) != 0, pending = (f & TRAIN_PENDING) != 0;
  int manual = (f & TRAIN_MANUAL) != 0, joining = (f & TRAIN_JOINING) != 0;
  int selected = t == GetSelectedTrain();
  int n = 0;
  // Only a parked train can change its vehicles.
  b[n++] = {kCompose, 19381, parked};
  // Steered by hand, the release button ends the hand control as "Release": the hand button says
  // "End hand control" beside it, and one caption on two buttons would give them one access letter.
  b[n++] = {kRelease, (uint16_t)(joining ? 19398 : 19397),
            !parked && (joining || manual || (f & (TRAIN_HELD | TRAIN_WAITING)) != 0)};
  // Caption by state: pending change, parked, or running.
  b[n++] = {kStartHome, (uint16_t)(pending ? 19399 : parked ? 19389 : 19390), 1};
  b[n++] = {kDelete, (uint16_t)(parked ? 19391 : 19392), 1};
  b[n++] = {kTurn, 19382, !parked};
  b[n++] = {kFollow, (uint16_t)(selected ? 19394 : 19393), !parked};
  b[n++] = {kByHand, (uint16_t)(manual ? 19396 : 19395), !parked};
  // Splitting needs more than one vehicle.
  b[n++] = {kSplit, 19383, !parked && t->vehicleCount > 1};
  b[n++] = {kJoin, 19384, !parked && !joining};
  b[n++] = {kInfo, (uint16_t)(hasInfo ? 19401 : 19400), 1};
  // Always the ten buttons.
  return n;
}

// The status line: text 19380, then whether the train has an info text, and for a held train the
// time its TP lets it go.
void StatusLine(const TrainRecord* t, int hasInfo, char16_t* out, int capacity) {
  CopyStringLimited(out, GetLangText(LANG_ID(19380)), capacity);
  if (hasInfo) {
    AppendString(out, u" ");
    AppendString(out, GetLangText(LANG_ID(19377)));
  }
  if (!(t->flags & TRAIN_HELD)) return;
  // The TP release time is asked at the head position of the live train.
  TrainRecord* live = GetTrainByIndex(Edited.index);
  if (!live || live->positionCount < 1) return;
  TrainPosition* p = TrainPositions(live);
  int reason = 0;
  uint32_t release = GetTpReleaseTime((int)p[0].x, (int)p[0].y, p[0].level, &reason);
  AppendString(out, u"  ");
  // A release time of 0 shows a fixed text instead.
  if (release) {
    char16_t time[32];
    FormatDayTime(release, time, 32, DAYTEXT_NO_SECONDS);
    AppendString(out, GetLangText(LANG_ID(19375)));
    AppendString(out, u" ");
    AppendString(out, time);
  } else {
    AppendString(out, GetLangText(LANG_ID(19376)));
  }
}

}  // namespace

// One procedure for both forms; actions are not done here: a button ends the run with its id and
// the caller acts.
intptr_t QUIL_DLGCALL DlgF_EditZug(WrapWindow w, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Shown = (DialogRecord*)lParam;
      return InitDialogFromDescriptor(w, Shown) & 0xFF;
    }
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF);
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Shown));
        return 1;
      }
      if (id == DLGID_OK || id == DLGID_CANCEL || (id >= 120 && id <= 137)) {
        // A greyed button does nothing.
        if (id >= 120 && !DlgCtlIsEnabled(w, id)) return 1;
        DlgCtlEndDialog(w, id);
        return 1;
      }
      return 0;
    }
    case DLGMSG_KEY:
      // F5, F6 and F7 press the split, join and info buttons where the form has them.
      if (wParam >= kKeyF5 && wParam <= kKeyF7) {
        // F5 gives 127, F6 128 and F7 129; the new form has none of them, hence the existence
        // check.
        uint32_t id = kSplit + (uint32_t)(wParam - kKeyF5);
        if (DlgCtlExists(w, id) && DlgCtlIsEnabled(w, id)) DlgCtlEndDialog(w, id);
      }
      return 0;
    case DLGMSG_STEP:
      // Only the low byte goes back as the result.
      DlgCtlSetResult(w, StepFieldValueAtCaret(Shown, (uint32_t)wParam) & 0xFF);
      return 1;
    case DLGMSG_VSCROLL: DialogSpinScroll(w, Shown, (WrapWindow)lParam, wParam); return 0;
    case DLGMSG_PAINT:
      PaintDialogFromDescriptor(w, Shown);
      // A list with a graphic that is not found is drawn empty from then on; RunForm restores the
      // count afterwards.
      if (StripPairs && CheckVehicleList(StripPairs, StripCount) == 1) StripCount = 0;
      PaintVehicleStrip(w, kStrip, StripPairs, StripCount, 0);
      return 0;
    // Copies the control values into the buffers named in the descriptor, the Form fields.
    case DLGMSG_DESTROY: SaveDialogValues(w, Shown); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

namespace {
// Runs a form once: the result of RunDialog.
int RunForm(int isNew, const char16_t* title, const char16_t* status, const char16_t* letters,
            uint32_t focus, const uint32_t* pairs, int count) {
  // 160 records cover either form.
  DialogRecord d[160];
  BuildForm(d, isNew, title, status, letters, focus);
  // Saved so a form run inside another leaves the outer one's state intact.
  DialogRecord* savedShown = Shown;
  int savedNew = ShownIsNew;
  const uint32_t* savedPairs = StripPairs;
  int savedCount = StripCount;
  ShownIsNew = isNew;
  StripPairs = pairs;
  StripCount = count;
  int r = RunDialog(nullptr, isNew ? kNewTemplate : kEditTemplate, DlgF_EditZug, d);
  // Radio and check-box choices are kept unless cancelled.
  if (r != DLGR_CANCEL) KeepChoices(d, isNew);
  Shown = savedShown;
  ShownIsNew = savedNew;
  StripPairs = savedPairs;
  StripCount = savedCount;
  return r;
}
}  // namespace

// ---- new train ----------------------------------------------------------------------------------
void NewTrainCommand() {
  // A blank home field is filled with the next depot slot, when there is one.
  if (IsBlank(Form.home)) {
    int depot = 0;
    int slot = NextDepotSlot(&depot);
    if (slot > 0) DepotText(Form.home, depot, slot);
  }
  int line = FindLineByName(Form.line);
  // Suggests the next free sub-number of a known line.
  if (line > 0) FormatU(Form.subNumber, NextFreeSubNumber(line));
  uint32_t focus = kLine;
  for (;;) {
    int r =
        RunForm(1, GetLangText(LANG_ID(19330)), nullptr, nullptr, focus, Form.work, Form.workCount);
    focus = kLine;
    if (r == DLGR_CANCEL) return;
    // In this form button 121 opens the composition dialog on the form's list, then the form
    // reopens.
    if (r == (int)kRelease) {
      ComposeTrainVehicles(Form.work, &Form.workCount, nullptr, 0);
      continue;
    }
    // Any other result reopens the form.
    if (r != DLGR_OK && r != (int)kCompose) continue;
    if (CheckVehicleList(Form.work, Form.workCount) != 0) {
      ShowErrorText(456, LANG_ID(19063));
      continue;
    }
    TrainRecord h = {};
    h.vehicleCount = Form.workCount;
    // An empty list gives 0 cells, which FillTrainFromDialog refuses with code 1.
    h.positionCount = TrainCellCount(Form.work, Form.workCount);
    int code = FillTrainFromDialog(&h, 1);
    if (code) {
      focus = TrainFieldFocus(code);
      // Codes without a control focus the line field.
      if (!focus) focus = kLine;
      continue;
    }
    int created = CreateTrain(Form.work, &h, -1, 0, 0, nullptr);
    // Result 1 is reported as a taken sub-number and focuses that field.
    if (created == 1) {
      ShowErrorText(412, LANG_ID(19062));
      focus = kSubNumber;
      continue;
    }
    if (created != 0) {
      ShowErrorText(413, LANG_ID(8005));
      continue;
    }
    // Button 120 creates and starts the train; OK only creates it.
    if (r == (int)kCompose) StartTrainsFromDepot((int)h.line, (int)h.subNumber, 0);
    // Prepares the next new train's number.
    FormatU(Form.subNumber, NextFreeSubNumber((int)h.line));
    return;
  }
}

// ---- edit train ---------------------------------------------------------------------------------
namespace {
void FillFormFromTrain(const TrainRecord* t) {
  GetLineName((int)t->line, Form.line, 0);
  GetLineName((int)t->secondLine, Form.secondLine, 0);
  FormatU(Form.subNumber, t->subNumber);
  DepotText(Form.home, t->homeDepot, t->homeSlot);
  for (int k = 0; k < 6; k++) {
    TimeText(Form.time[2 * k], t->scheduleBTime[k]);
    TimeText(Form.time[2 * k + 1], t->scheduleATime[k]);
    Form.depot[2 * k][0] = Form.depot[2 * k + 1][0] = 0;
    // Depots show only for entries with a time.
    if (t->scheduleBTime[k] >> 24)
      DepotText(Form.depot[2 * k], t->scheduleBDepot[k], t->scheduleBSlot[k]);
    if (t->scheduleATime[k] >> 24)
      DepotText(Form.depot[2 * k + 1], t->scheduleADepot[k], t->scheduleASlot[k]);
  }
  FormatDecimal3(Form.maxSpeed, (uint32_t)t->maxSpeed);
  Form.speed[0] = 0;  // a standing train shows no speed (an empty field keeps it)
  if (t->speed > 0) FormatDecimal3(Form.speed, (uint32_t)t->speed);
  // 0 (no acceleration or brake of its own) shows as an empty field, which reads as 0 again
  Form.acceleration[0] = Form.brake[0] = 0;
  if (t->acceleration > 0) FormatDecimal2(Form.acceleration, (uint32_t)t->acceleration);
  if (t->brake > 0) FormatDecimal2(Form.brake, (uint32_t)t->brake);
  FormatU(Form.minWait, t->minWait);
  FormatU(Form.maxWait, t->maxWait);
  FormatU(Form.vehicleIndex, (uint32_t)t->vehicleIndex);
  FormatDuration(Form.blocked, (uint32_t)(t->blockedLimit < 0 ? 0 : t->blockedLimit));
  // Stored values 1..count become 0-based indexes; others, e.g. type 11 of 10, become 0.
  auto index = [](uint32_t v, int count) {
    return v >= 1 && v <= (uint32_t)count ? (int)v - 1 : 0;
  };
  Form.category = index(t->category, 3);
  Form.homeCategory = index(t->homeCategory, 3);
  Form.type = index(t->type, 10);
  Form.homeType = index(t->homeType, 10);
  Form.wayMask = (int)(t->wayKinds & 7);
  // The inverse of the attr5 mapping in FillTrainFromDialog.
  Form.attr5[0] = (t->tpAttribute5 & 8) ? 0 : 1;
  Form.attr5[1] = (t->tpAttribute5 & 4) ? 1 : 0;
}

void AfterChange(int changed, uint32_t flags) {
  if (changed) SetNetModified();
  // Parked or pending trains change what is followed, so the follow view is updated.
  if (flags & (TRAIN_PARKED | TRAIN_PENDING)) RequestFollowUpdate();
  if (changed) InvalidateViews(12);
}

// The chosen action of the edit form on the train (line, sub-number after the change).
int RunEditAction(uint32_t button, int line, int sub, uint32_t flags, int result) {
  // flags are the train's flags before the change.
  int parked = (flags & TRAIN_PARKED) != 0;
  switch (button) {
    case kRelease:
      // A joining train is taken by hand and then released from hand control.
      if (flags & TRAIN_JOINING) {
        TakeTrainByHand(line, sub);
        EndHandControl(line, sub);
      } else if (flags & TRAIN_MANUAL) {
        EndHandControl(line, sub);
      } else {
        ReleaseHeldTrain(line, sub);
      }
      break;
    case kStartHome:
      // A pending change is cleared; otherwise hand control ends, then a parked train starts and a
      // running one is sent home.
      if (flags & TRAIN_PENDING) {
        ClearTrainPending(line, sub);
        break;
      }
      EndHandControl(line, sub);
      if (parked)
        StartTrainsFromDepot(line, sub, 0);
      else
        SendTrainsHome(line, sub, 1);
      break;
    case kDelete:
      if (!parked) {
        char16_t text[500];
        CopyString(text, GetLangText(LANG_ID(19379)));
        AppendString(text, u" ");
        AppendString(text, GetLangText(LANG_ID(19378)));
        // Only a running train is asked about; No returns 0 and nothing is removed.
        if (ShowMessageDialog(text, GetLangText(LANG_ID(8010)), 473, MSG_STYLE_QUESTION) !=
            MSG_RESULT_YES)
          return 0;
        RemoveTrainFromGrid(line, sub);
        return 1;
      }
      DeleteParkedTrains(line, sub);
      return 1;
    case kTurn: TurnTrainAround(line, sub); break;
    case kFollow: {
      // Looked up by the new numbers; the selected train stops being followed, any other is
      // followed after the mode question.
      TrainRecord* t = GetTrainByIndex(FindTrainIndex(line, sub));
      if (t && t == GetSelectedTrain()) {
        ClearTrainSelection();
        break;
      }
      int full = AskFollowMode();
      // -1 from AskFollowMode follows nothing.
      if (full >= 0) SelectAndFollowTrain(line, sub, full, -1, 1);
      break;
    }
    case kByHand:
      if (flags & TRAIN_MANUAL)
        EndHandControl(line, sub);
      else
        TakeTrainByHand(line, sub);
      break;
    case kSplit: SplitTrainDialog(GetTrainByIndex(FindTrainIndex(line, sub))); break;
    case kJoin: SetJoinOnContact(line, sub); break;
  }
  return result;
}
}  // namespace

namespace {
// 1 when the form's vehicle list differs from the train's.
int CompositionChanged(TrainRecord* t) {
  // Differs when the count or any id or flags value differs.
  if (Edited.count != t->vehicleCount) return 1;
  for (int i = 0; i < Edited.count; i++)
    if (Edited.pairs[2 * i] != TrainVehicles(t)[i].id ||
        Edited.pairs[2 * i + 1] != TrainVehicles(t)[i].flags)
      return 1;
  return 0;
}

// A parked train gets new vehicles: the new record is made (where the old one stands) before the
// old one is freed, so that a failure leaves the train as it was; its follow and hand-steering
// state go over to the new record. 0, or 1 nothing changed.
int ReplaceParkedTrainVehicles(int index, TrainRecord* h, const uint32_t* pairs, int count,
                               const uint16_t* list) {
  TrainRecord* old = GetTrainByIndex(index);
  // Only a parked train with at least one vehicle.
  if (!old || !(old->flags & TRAIN_PARKED) || count < 1) return 1;
  // 0 when not selected, else its follow mark; mark 2 is followed fully again.
  int mark = old == GetSelectedTrain() ? GetSelectedTrainMark() : 0;
  int manual = (old->flags & TRAIN_MANUAL) != 0;
  // The head is copied before removal, so the new record is made at the same cell.
  TrainPosition head = TrainPositions(old)[0];
  RemoveTrain(old);
  h->vehicleCount = count;
  if (CreateTrain(pairs, h, (int)head.x, (int)head.y, head.level, list) != 0) {
    // On failure the old record goes back.
    InsertTrain(old);
    return 1;
  }
  FreeTrainRecord(old);  // clears the selection when it was the selected train
  if (manual) TakeTrainByHand((int)h->line, (int)h->subNumber);
  if (mark) SelectAndFollowTrain((int)h->line, (int)h->subNumber, mark == 2 ? 1 : 0, -1, 0);
  return 0;
}
}  // namespace

int AskFollowMode() {
  char16_t text[500];
  CopyString(text, GetLangText(LANG_ID(19420)));
  AppendString(text, u" ");
  AppendString(text, GetLangText(LANG_ID(19421)));
  int r = ShowMessageDialog(text, GetLangText(LANG_ID(8010)), 458, MSG_STYLE_QUESTION);
  // Yes 1, No 0, any other answer -1.
  if (r == MSG_RESULT_YES) return 1;
  if (r == MSG_RESULT_NO) return 0;
  return -1;
}

// Returns 0 cancelled, 1 the train is gone or deleted, 2 renumbered, 3 the change failed; other
// action results pass through RunEditAction.
int EditTrain(int index) {
  TrainRecord* t = GetTrainByIndex(index);
  // An unknown index returns 0 without a form.
  if (index < 0 || !t) return 0;
  Edited.index = index;
  CopyMem(&Edited.original, t, sizeof(TrainRecord));
  Edited.count = 0;
  // At most the work size of vehicles is copied.
  for (int i = 0; i < t->vehicleCount && i < TRAIN_WORK_VEHICLES; i++) {
    Edited.pairs[2 * i] = TrainVehicles(t)[i].id;
    Edited.pairs[2 * i + 1] = TrainVehicles(t)[i].flags;
    Edited.count++;
  }
  static char16_t info[INFO_TEXT_UNITS];
  // The info text from the train's list, cut to INFO_TEXT_UNITS - 1 units.
  int infoLength = t->listCount > 0 && t->list ? t->listCount : 0;
  if (infoLength >= INFO_TEXT_UNITS) infoLength = INFO_TEXT_UNITS - 1;
  for (int i = 0; i < infoLength; i++) info[i] = (char16_t)t->list[i];
  info[infoLength] = 0;
  int infoChanged = 0;
  FillFormFromTrain(t);
  uint32_t focus = kLine;
  // Each pass refetches the train and rebuilds the buttons and texts, since actions between runs
  // change its state.
  for (;;) {
    TrainRecord* live = GetTrainByIndex(Edited.index);
    if (!live) return 1;
    // An info text needs at least 2 units to count.
    int hasInfo = StringLength(info) >= 2;
    ButtonCount = EditButtons(live, hasInfo, Buttons);
    char16_t title[160], status[300], letters[4];
    CopyString(title, GetLangText(LANG_ID(19331)));
    AppendString(title, u" ");
    char16_t name[32];
    GetLineName((int)live->line, name, 0);
    AppendString(title, name);
    AppendString(title, u" ");
    char16_t number[16];
    FormatU(number, live->subNumber);
    AppendString(title, number);
    StatusLine(live, hasInfo, status, 300);
    int c1, c2;
    TrainStateLetters(live->flags, &letters[0], &c1, &letters[1], &c2);
    letters[2] = 0;
    int r = RunForm(0, title, status, letters, focus, Edited.pairs, Edited.count);
    focus = kLine;
    if (r == DLGR_CANCEL) return 0;
    if (r == (int)kInfo) {
      // The edited info text takes effect only when the form is confirmed.
      if (EditInfoText(StringLength(info) + 1, info, 2)) infoChanged = 1;
      continue;
    }
    if (r == (int)kCompose) {
      // Only a parked train changes its vehicles (the form greys the button otherwise).
      if (!(live->flags & TRAIN_PARKED)) continue;
      static uint32_t own[2 * TRAIN_WORK_VEHICLES];
      int ownCount = 0;
      for (int i = 0; i < live->vehicleCount && i < TRAIN_WORK_VEHICLES; i++, ownCount++) {
        own[2 * i] = TrainVehicles(live)[i].id;
        own[2 * i + 1] = TrainVehicles(live)[i].flags;
      }
      // The chosen list stays in the form even when invalid; the error only warns.
      if (ComposeTrainVehicles(Edited.pairs, &Edited.count, own, ownCount) &&
          CheckVehicleList(Edited.pairs, Edited.count) != 0)
        ShowErrorText(457, LANG_ID(19063));
      continue;
    }
    // Looked up again: the train may be gone after the form.
    live = GetTrainByIndex(Edited.index);
    if (!live) return 1;
    TrainRecord h;
    // Starts from the live header, so fields the form does not hold keep their values.
    CopyMem(&h, live, sizeof(TrainRecord));
    int composed = CompositionChanged(live);
    if (composed) {
      h.vehicleCount = Edited.count;
      h.positionCount = TrainCellCount(Edited.pairs, Edited.count);
    }
    int code = FillTrainFromDialog(&h, 0);
    if (code) {
      focus = TrainFieldFocus(code);
      if (!focus) focus = kLine;
      continue;
    }
    // Sending a running train home needs a home depot.
    if (r == (int)kStartHome && !(live->flags & (TRAIN_PARKED | TRAIN_PENDING)) &&
        h.homeDepot == 0) {
      ShowErrorText(448, LANG_ID(19055));
      focus = kHome;
      continue;
    }
    uint32_t flags = live->flags;
    // Any byte of the header that differs counts as changed.
    int changed = infoChanged || CompareMem(&h, live, sizeof(TrainRecord)) != 0;
    uint16_t list[INFO_TEXT_UNITS];
    int units = StringLength(info);
    for (int i = 0; i < units; i++) list[i] = info[i];
    h.listCount = units;
    if (composed) {
      // New vehicles replace the parked train's record; failing leaves it as it was.
      if (ReplaceParkedTrainVehicles(Edited.index, &h, Edited.pairs, Edited.count, list) != 0) {
        ShowErrorText(471, LANG_ID(8005));  // the train stays as it was
        return 3;
      }
      changed = 1;
    } else if (ReplaceTrainData(Edited.index, &h, list) != 0) {
      ShowErrorText(421, LANG_ID(8005));
      return 3;
    }
    // The typed current speed (ReplaceTrainData keeps the running state).
    if (!(flags & TRAIN_PARKED) && !IsBlank(Form.speed)) {
      // Found by the new numbers, since renumbering may have moved it.
      TrainRecord* moved = GetTrainByIndex(FindTrainIndex((int)h.line, (int)h.subNumber));
      if (moved) moved->speed = h.speed;
    }
    AfterChange(changed, flags);
    int result =
        (h.subNumber != Edited.original.subNumber || h.line != Edited.original.line) ? 2 : 0;
    if (r == DLGR_OK) return result;
    return RunEditAction((uint32_t)r, (int)h.line, (int)h.subNumber, flags, result);
  }
}

// ---- by number and at a cell ----------------------------------------------------------------------
void EditTrainAtCell(int x, int y, int level) { EditTrain(FindTrainIndexAtCell(x, y, level)); }

void EditTrainByNumberCommand() {
  for (;;) {
    DialogRecord d[] = {DlgTitle(LANG_ID(19402), 45078, kLine),
                        DlgText(190, LANG_ID(19332)),
                        DlgText(191, LANG_ID(19333)),
                        DlgEdit(kLine, Form.line, kNameChars, DLGE_RANGE, DLGK_LINE, DLGK_LINE),
                        DlgEdit(kSubNumber, Form.subNumber, 5, 0),
                        DlgOk(),
                        DlgCancel(),
                        DlgHelp(),
                        DlgEnd()};
    // Template 78 with the simple procedure; anything but OK ends the command.
    if (RunDialog(nullptr, 78, DlgF_Einfach, d) != DLGR_OK) return;
    int line = ReadLine(Form.line, 0);
    if (line <= 0) continue;
    uint32_t sub;
    if (!ReadNumber(Form.subNumber, &sub)) {
      ShowErrorText(462, LANG_ID(19045));
      continue;
    }
    // A nonzero number edits that one train; above 999 it is not found.
    if (sub != 0) {
      int index = sub <= 999 ? FindTrainIndex(line, (int)sub) : -1;
      if (index < 0) {
        ShowErrorText(463, LANG_ID(19048));
        continue;
      }
      EditTrain(index);
      return;
    }
    // Sub-number 0 edits every train of the line; a line without trains is reported.
    uint32_t last = LastSubNumber(line);
    if (last == 0) {
      ShowErrorText(464, LANG_ID(19049));
      continue;
    }
    // Every train of the line up to its last sub-number: 0 goes on, 2 starts again at the line's
    // first train (the list was sorted anew), 3 ends, anything else edits the same place again.
    int index = FindTrainIndex(line, 0);
    for (;;) {
      TrainRecord* t = GetTrainByIndex(index);
      // Ends past the line's last train or on a train of another line.
      if (index < 0 || !t || t->line != (uint32_t)line || t->subNumber > last) return;
      int r = EditTrain(index);
      if (r == 0)
        index++;
      else if (r == 2)
        index = FindTrainIndex(line, 0);
      else if (r == 3)
        return;
    }
  }
}

// Menu commands of the Trains menu that are built: 368 new train, 369 the vehicle list with the
// trains that use a vehicle, 370 edit by number, 371 delete parked trains, 372 start trains, 373
// send trains home, 374 the train table, 375 load vehicle sets, 376 remove vehicle sets, 377
// follow a train.
void TrainMenuCommand(int command) {
  // Commands outside 368..377 do nothing.
  switch (command) {
    case 368: NewTrainCommand(); break;
    case 369: ShowTrainTableCommand(); break;
    case 370: EditTrainByNumberCommand(); break;
    case 371: DeleteParkedTrainsCommand(); break;
    case 372: StartTrainsCommand(); break;
    case 373: SendTrainsHomeCommand(); break;
    case 374: CmdTrainListOptions(0); break;
    case 375: ChooseVehicleSetsCommand(); break;
    case 376: DeleteVehicleSetsCommand(); break;
    case 377: FollowTrainCommand(1); break;
  }
}
