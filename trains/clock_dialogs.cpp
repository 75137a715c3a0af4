// The clock and simulation forms of the simulation menu and the status window: the clock settings
// (dialog 46), the simulated day and time (47), the stop time (48) and the cell scale with the
// grid of the edit windows (51). Each runs, checks what came back field by field and opens again
// on the first bad field; what a form accepted is taken over only then.
#include "../resources/clock_dialogs.h"
#include "app/dialog.h"
#include "app/frontend.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/sim_clock.h"
#include "trains/train_services.h"
#include "views/view_services.h"

namespace {

constexpr int kNumberField = 12;  // units of a number field: a ten-digit number and a blank or two
constexpr int kNameField = 20;    // units of a weekday field
constexpr uint32_t kBox = 470;

// A "%u" field: 0 when no digit follows the blanks, 2 when the number is too long for 32 bits
// (value 0: the caller refuses it, it is never wrapped), else 1 with the value.
int ReadNumberField(const char16_t* text, uint32_t* value) {
  int i = 0;
  while (text[i] == u' ' || text[i] == u'\t') i++;
  *value = 0;
  if (text[i] < u'0' || text[i] > u'9') return 0;
  uint64_t v = 0;
  for (; text[i] >= u'0' && text[i] <= u'9'; i++) {
    v = v * 10 + (uint64_t)(text[i] - u'0');
    if (v > 0xFFFFFFFFull) return 2;
  }
  *value = (uint32_t)v;
  return 1;
}

// "%<width>u" (zeros in front with pad '0').
void FormatNumber(char16_t* out, uint32_t v, int width, char16_t pad) {
  char16_t digits[12];
  int n = FormatUnsignedDigits(digits, v, 1), k = 0;
  for (int i = n; i < width; i++) out[k++] = pad;
  for (int i = 0; i < n; i++) out[k++] = digits[i];
  out[k] = 0;
}

// The weekday's name for a form: empty for 0 (every day), "?" for a value outside 0..7 (from an
// old or damaged file), else language text 17020 + weekday.
void FormatWeekdayName(char16_t* out, int weekday) {
  out[0] = 0;
  if (weekday == 0) return;
  if (weekday < 0 || weekday > 7) {
    CopyString(out, u"?");
    return;
  }
  CopyStringLimited(out, GetLangText(LANG_ID(17020) + (uint32_t)weekday), kNameField);
}

int Checked(DialogRecord* d, uint32_t id) {
  DialogRecord* r = FindDescriptorItem(d, id);
  return r && (r->button.flags & DLGB_CHECKED) ? 1 : 0;
}
uint8_t Box(int on) { return on ? DLGB_CHECKED : 0; }

// Refuses a field with its message; the form opens again on it.
uint32_t Refuse(uint32_t number, uint32_t textId, uint32_t field) {
  ShowErrorText(number, textId);
  return field;
}

// ---- the clock settings --------------------------------------------------------------------------
struct ClockForm {
  char16_t speed[kNumberField], delay[kNumberField];
};

// The speed level and the tick delay are taken over as each is accepted.
uint32_t CheckClockFields(DialogRecord*, void* context) {
  ClockForm* f = (ClockForm*)context;
  uint32_t v = 0;
  int r = ReadNumberField(f->speed, &v);
  if (r == 0) return Refuse(331, LANG_ID(8006), 140);
  if (r == 2 || v > 0x7FFFFFFFu || SetClockSpeed((int)v) != 0)
    return Refuse(332, LANG_ID(18052), 140);
  r = ReadNumberField(f->delay, &v);
  if (r == 0) return Refuse(333, LANG_ID(8006), 141);
  if (r == 2 || v > 0x7FFFFFFFu || SetTickDelay((int)v) != 0)
    return Refuse(334, LANG_ID(18005), 141);
  return 0;
}

// ---- the cell scale and the grid -----------------------------------------------------------------
constexpr int kParameterFields = 7;  // cell scale, grid origin x, y, major x, y, minor x, y

struct ParameterForm {
  char16_t text[kParameterFields][kNumberField];
  uint32_t value[kParameterFields];
};

uint32_t CheckParameterFields(DialogRecord*, void* context) {
  ParameterForm* f = (ParameterForm*)context;
  for (int i = 0; i < kParameterFields; i++) {
    int r = ReadNumberField(f->text[i], &f->value[i]);
    if (r == 0) return Refuse(338, LANG_ID(8006), 140 + (uint32_t)i);
    if (r == 2) f->value[i] = 0xFFFFFFFFu;  // above every range below
  }
  if (f->value[0] < 2 || f->value[0] > 90) return Refuse(339, LANG_ID(18053), 140);
  if (f->value[1] >= 32768 || f->value[2] >= 32768)
    return Refuse(336, LANG_ID(18009), f->value[1] >= 32768 ? 141 : 142);
  for (int i = 3; i < kParameterFields; i++)
    if (f->value[i] < 2 || f->value[i] > 512) return Refuse(337, LANG_ID(18054), 140 + (uint32_t)i);
  return 0;
}

// ---- the simulated day and time --------------------------------------------------------------------
struct TimeForm {
  char16_t hour[kNumberField], minute[kNumberField], second[kNumberField];
  char16_t weekday[kNameField];
  uint32_t time;  // the packed day-time read
  int day;        // 1..7
};

uint32_t CheckTimeFields(DialogRecord*, void* context) {
  TimeForm* f = (TimeForm*)context;
  uint32_t code = ParseTimeOfDay(f->hour, f->minute, f->second, &f->time, nullptr, 1);
  if (code != DAYTIME_OK) return 139 + code;
  f->day = ParseWeekdayName(f->weekday, 1, nullptr);
  return f->day ? 0 : 143;
}

// ---- the stop time -----------------------------------------------------------------------------------
struct StopForm {
  char16_t hour[kNumberField], minute[kNumberField], weekday[kNameField], repeat[kNumberField];
  int cleared;    // the hour field was empty or no number
  uint32_t time;  // the packed day-time read
  int day;        // 0 every day, 1..7
};

uint32_t CheckStopFields(DialogRecord*, void* context) {
  StopForm* f = (StopForm*)context;
  uint32_t hour = 0;
  f->cleared = ReadNumberField(f->hour, &hour) == 0;
  if (f->cleared) return 0;
  uint32_t code = ParseTimeOfDay(f->hour, f->minute, nullptr, &f->time, nullptr, 1);
  if (code != DAYTIME_OK) return 139 + code;
  f->day = 0;
  if (!IsBlankString(f->weekday)) {
    f->day = ParseWeekdayName(f->weekday, 1, nullptr);
    if (!f->day) return 142;
  }
  return 0;
}

}  // namespace

void EditClockSettings() {
  static ClockForm f;
  FormatNumber(f.speed, (uint32_t)DocState.speedLevel, 2, u' ');
  FormatNumber(f.delay, (uint32_t)DocState.tickDelay, 2, u' ');
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18470), 41080, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(18471)),
      DlgEdit(140, f.speed, kNumberField, 0),
      DlgText(191, LANG_ID(18472)),
      DlgEdit(141, f.delay, kNumberField, 0),
      // Checked: the timer clocks the simulation (loop mode off).
      DlgCheck(kBox, LANG_ID(17831), Box(!DocState.loopMode)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_CLOCK_SETTINGS, nullptr, d, CheckClockFields, &f) != DLGR_OK) return;
  DocState.loopMode = Checked(d, kBox) ? 0u : 1u;
}

void EditSimulationParameters() {
  static ParameterForm f;
  DocumentState& s = DocState;
  FormatNumber(f.text[0], s.scale, 2, u' ');
  for (int i = 0; i < 6; i++) FormatNumber(f.text[1 + i], s.params[i], i < 2 ? 5 : 3, u' ');
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18479), 41083, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(18480)),
      DlgEdit(140, f.text[0], kNumberField, 0),
      DlgText(191, LANG_ID(18485)),
      DlgText(192, LANG_ID(18487)),
      DlgText(193, LANG_ID(18481)),
      DlgEdit(141, f.text[1], kNumberField, 0),
      DlgEdit(142, f.text[2], kNumberField, 0),
      DlgText(194, LANG_ID(18482)),
      DlgEdit(143, f.text[3], kNumberField, 0),
      DlgEdit(144, f.text[4], kNumberField, 0),
      DlgText(195, LANG_ID(18483)),
      DlgEdit(145, f.text[5], kNumberField, 0),
      DlgEdit(146, f.text[6], kNumberField, 0),
      DlgCheck(kBox, LANG_ID(18484), Box(s.simulationSwitch)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_SIMULATION_PARAMETERS, nullptr, d, CheckParameterFields, &f) != DLGR_OK)
    return;
  int wasShown = s.simulationSwitch ? 1 : 0;
  s.simulationSwitch = Checked(d, kBox);
  if (f.value[0] != s.scale) {
    SetNetModified();
    SetSimulationScale(f.value[0]);
    RecalcTrainTimeSteps();
  }
  for (int i = 0; i < 6; i++) s.params[i] = (uint16_t)f.value[1 + i];
  if (s.simulationSwitch || s.simulationSwitch != wasShown) InvalidateViews(2);
}

void EditSimulationTime() {
  static TimeForm f;
  const DocumentState& s = DocState;
  FormatNumber(f.hour, (uint32_t)s.hour, 2, u' ');
  FormatNumber(f.minute, (uint32_t)s.minute, 2, u'0');
  FormatNumber(f.second, (uint32_t)s.second, 2, u'0');
  FormatWeekdayName(f.weekday, s.weekday >= 1 && s.weekday <= 7 ? s.weekday : 1);
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18473), 41081, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(18461)),
      DlgText(191, LANG_ID(18462)),
      DlgText(192, LANG_ID(18474)),
      DlgText(193, LANG_ID(18475)),
      DlgEdit(140, f.hour, kNumberField, 0),
      DlgEdit(141, f.minute, kNumberField, 0),
      DlgEdit(142, f.second, kNumberField, 0),
      DlgEdit(143, f.weekday, kNameField, DLGE_RANGE | DLGE_TRIM, DLGK_WEEKDAY, DLGK_WEEKDAY),
      DlgCheck(kBox, LANG_ID(18476), Box(s.weekdayFixed)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_SIMULATION_TIME, nullptr, d, CheckTimeFields, &f) != DLGR_OK) return;
  SetSimulatedTime(Checked(d, kBox), f.day, (int)(f.time >> 16 & 0xFF), (int)(f.time >> 8 & 0xFF),
                   (int)(f.time & 0xFF));
}

void EditStopTime() {
  static StopForm f;
  DocumentState& s = DocState;
  f.hour[0] = f.minute[0] = f.weekday[0] = f.repeat[0] = 0;
  if (s.stopHour < 255) {
    FormatNumber(f.hour, (uint32_t)s.stopHour, 2, u' ');
    FormatNumber(f.minute, (uint32_t)s.stopMinute, 2, u'0');
    FormatWeekdayName(f.weekday, s.stopWeekday);
    if (s.stopRepeat) FormatNumber(f.repeat, s.stopRepeat, 3, u' ');
  }
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18490), 41082, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(18461)),
      DlgText(191, LANG_ID(18462)),
      DlgText(192, LANG_ID(18475)),
      DlgText(193, LANG_ID(18477)),
      DlgEdit(140, f.hour, kNumberField, 0),
      DlgEdit(141, f.minute, kNumberField, 0),
      DlgEdit(142, f.weekday, kNameField, DLGE_RANGE | DLGE_TRIM, DLGK_WEEKDAY, DLGK_WEEKDAY),
      DlgEdit(143, f.repeat, kNumberField, 0),
      DlgText(194, LANG_ID(18478)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_STOP_TIME, nullptr, d, CheckStopFields, &f) == DLGR_OK) {
    if (f.cleared) {
      s.stopHour = s.stopMinute = 255;
    } else {
      s.stopHour = (int32_t)(f.time >> 16 & 0xFF);
      s.stopMinute = (int32_t)(f.time >> 8 & 0xFF);
      s.stopWeekday = f.day;
      uint32_t repeat = 0;
      s.stopRepeat = ReadNumberField(f.repeat, &repeat) == 1 ? repeat : 0;
    }
  }
  DrawStopTimeField(nullptr);
}
