// The switch editing dialogs: the type dialog and the dialogs of the control types, the number and
// display state, the exits of multi-entry cells, going to a switch and the switch list. A store
// that fails puts the records of the cell back as they were before OK.
#include "signalling/switch_dialogs.h"
#include "../resources/switch_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/frontend.h"
#include "app/position_cmds.h"
#include "app/position_dialogs.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "signalling/element_dialog_util.h"
#include "signalling/element_dialogs.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "views/view_services.h"

// The view of the switch list, 0 to 2, set by radios 400 to 402. It is kept between openings, so
// the list opens again in the view last chosen.
int SwitchListView = 0;
// The switch number of the entry last chosen in the list, taken from the low 16 bits of the
// entry's value. It picks the entry selected when the list is filled, and the switch jumped to
// after OK or a double click.
uint32_t SwitchListChosen = 0;

namespace {

// Help topics of the dialogs.
constexpr uint16_t kHelpType = 43024, kHelpNumber = 43025, kHelpExits = 43026, kHelpRatio = 43027,
                   kHelpRandom = 43028, kHelpStates = 43029, kHelpAttributes = 43030,
                   kHelpTrainTypes = 43031, kHelpRoutes = 43032, kHelpGoTo = 43039,
                   kHelpList = 43040;
// The id of the info-text button. The dialogs give it back as their result, edit the cell's info
// text and then open again.
constexpr uint32_t kInfoButton = 103;

// ---- small text writer ----------------------------------------------------------------------------
struct Txt {
  // The buffer written to. n counts the characters written so far, and cap is the buffer's size
  // counting the terminating zero.
  char16_t* p;
  int n, cap;
  // A character is written only while room for the terminator is left, and the terminator is
  // always written again. A full buffer therefore cuts text off without any error: with cap 4,
  // only three characters fit.
  void Put(char16_t c) {
    if (n < cap - 1) p[n++] = c;
    p[n] = 0;
  }
  // A null string writes nothing.
  void Put(const char16_t* s) {
    for (; s && *s; s++) Put(*s);
  }
  // The digits are gathered lowest first and written out in reverse. The padding goes on the left,
  // before the sign, and the width counts the sign. For example, v = -7 with width 4 gives d = 1
  // and one for the sign, so two pads and then "-7", which makes "  -7".
  void Num(int64_t v, int width = 0, char16_t pad = u' ') {
    char16_t digits[24];
    uint64_t u = v < 0 ? (uint64_t)(-v) : (uint64_t)v;
    int d = 0;
    // The do-while gives the single digit "0" for zero.
    do {
      digits[d++] = (char16_t)(u'0' + u % 10);
      u /= 10;
    } while (u);
    for (int i = d + (v < 0); i < width; i++) Put(pad);
    if (v < 0) Put(u'-');
    while (d) Put(digits[--d]);
  }
};
// The buffer is emptied first, so a writer that puts nothing still leaves a string with a
// terminator. The capacity must be at least 1.
Txt Begin(char16_t* buffer, int capacity) {
  buffer[0] = 0;
  return Txt{buffer, 0, capacity};
}
// Writes v right-aligned in width with spaces. For example, 3 with width 2 gives " 3"; a width of
// 0 means no padding.
void FormatNumber(char16_t* out, int capacity, int64_t v, int width = 0) {
  Txt t = Begin(out, capacity);
  t.Num(v, width);
}

// A field that must read as "%u": 1 with the value, 0 when no digits stand in it. Too long for
// 32 bits reads as 0xFFFFFFFF, above every range.
int ReadCount(const char16_t* text, uint32_t* value) { return ReadTypedUnsigned(text, value) > 0; }

// The button's text is 2200 when the cell already has info text and 2201 when it has none. Each
// dialog builds the button again whenever it wants the text to follow an edit.
DialogRecord InfoButton(int x, int y, int level) {
  return DlgText(kInfoButton, GetInfoTextSize(x, y, level) ? LANG_ID(2200) : LANG_ID(2201));
}

// Remembers a display state as the form of new switches; the palette shows it at once.
void RememberSwitchForm(uint32_t state) {
  // A form equal to the remembered one changes nothing. SetSwitchSymbolForm gives 0 only for forms
  // 0 to 2, so other states are neither remembered nor cause the palette to be redrawn.
  if ((int)state == GetSwitchSymbolForm()) return;
  if (SetSwitchSymbolForm((int)state) == 0) DrawSymbolPalette(nullptr);
}

// ---- one edit -------------------------------------------------------------------------------------
struct SwitchEdit {
  // exitIndex is 0 for the record of a plain switch cell and 1 to 4 for the entry rows of a
  // multi-entry cell.
  int x, y, level, exitIndex;
  // newCode is the cell's symbol code being edited; previousCode is the code the cell had before.
  // Both are compared when deciding whether a record can be kept as it is.
  uint32_t newCode, previousCode;
  // Entry, exit 1, exit 2 and exit 3 as direction bits. A nonzero directions[3] marks a third
  // exit.
  uint32_t directions[4];
  // id is the switch number and display is the display state stored with the record.
  uint32_t id, display;
  int32_t range[2];  // the symbol's display states
  int type;          // the control shown first (0: none yet)
  int sourceIndex;   // exit index of the record the dialogs start from, -1 none
  int converting;    // a multi-entry cell that becomes a plain one
  // 1 when the edit has a third exit. The dialogs use it to disable the third exit's fields and
  // radios.
  int HasExit3() const { return directions[3] != 0; }
  // The record is looked up again on every call, so the result follows the store as it is now. A
  // sourceIndex of -1 gives null.
  const SwitchControl* Source() const {
    return sourceIndex >= 0 ? FindSwitchRecord(x, y, level, sourceIndex) : nullptr;
  }
  // A source of another type gives null, so each data dialog loads values only from a record of
  // its own type and otherwise starts from its defaults.
  const SwitchControl* SourceOfType(int t) const {
    const SwitchControl* r = Source();
    return r && r->type == t ? r : nullptr;
  }
};

// The records that give way to the stored one: the record of the exit index, or every record of a
// converted cell. They stay out of the store until the new record holds its data.
struct HeldRecords {
  // At most one record per exit index, 0 to 4.
  SwitchControl* r[5];
  int n;
};
// Without a conversion, only the record at the edit's exitIndex is held; a converting edit holds
// every record of the cell. Unlinked records leave the store but stay allocated, so ReleaseHeld
// can put them back.
void HoldRecords(const SwitchEdit& e, HeldRecords* held) {
  held->n = 0;
  for (int i = 0; i <= 4; i++) {
    if (!e.converting && i != e.exitIndex) continue;
    SwitchControl* r = FindSwitchRecord(e.x, e.y, e.level, i);
    if (!r) continue;
    StoreUnlink(&SwitchStore, &r->h);
    held->r[held->n++] = r;
  }
}
// With putBack set, each record goes back into the store in sorted order. Otherwise each is linked
// again and then freed with FreeSwitchRecord. n is reset, so a second call does nothing.
void ReleaseHeld(HeldRecords* held, int putBack) {
  for (int i = 0; i < held->n; i++) {
    if (putBack) {
      InsertSwitchSorted(held->r[i]);
    } else {
      StoreLink(&SwitchStore, &held->r[i]->h, nullptr);
      FreeSwitchRecord(held->r[i]);
    }
  }
  held->n = 0;
}

// Writes a type's data onto the record just placed. A nonzero result is a failure, and StoreSwitch
// then undoes the whole store.
typedef int (*SetDataFn)(const SwitchEdit& e, const void* data);

// Places the record of the chosen type with its data: 0 stored, else the cell's records are as
// they were and the result tells which step failed.
constexpr int kPlaceFailed = 1, kDataFailed = 2;
// The steps run in order: hold the old records, place the new one at exitIndex, set its data.
// After any failure the new record is deleted and the held ones are put back, so the cell is left
// unchanged. Only on success are the held records freed, the display state remembered and the cell
// redrawn in all views. A converting edit places its single record at index 0.
int StoreSwitch(const SwitchEdit& e, int type, SetDataFn setData, const void* data) {
  HeldRecords held;
  HoldRecords(e, &held);
  // When placing fails, the data step is skipped, so setData never runs on a record that was not
  // placed.
  int r = PlaceSwitch(e.x, e.y, e.level, e.exitIndex, type, e.id, e.directions, e.display) != 0
              ? kPlaceFailed
              : 0;
  // setData is null for the types without data, which then need only the place step.
  if (r == 0 && setData && setData(e, data) != 0) r = kDataFailed;
  if (r) {
    // The new record is deleted before the held ones go back, so a held record never returns while
    // another record holds the same exit index.
    DeleteSwitch(e.x, e.y, e.level, e.exitIndex);
    ReleaseHeld(&held, 1);
    return r;
  }
  ReleaseHeld(&held, 0);
  RememberSwitchForm(e.display);
  DrawCell(e.x, e.y, e.level, DRAWCELL_ALL_VIEWS);
  return 0;
}

// Results of the type dialogs.
constexpr int kStored = 0, kCancelled = 1, kFailed = 2;

// Gives kStored on success. On failure it shows message with text 8005 and gives kFailed; the
// cell's records are already restored.
int StoreOrReport(const SwitchEdit& e, int type, SetDataFn setData, const void* data,
                  uint32_t message) {
  if (StoreSwitch(e, type, setData, data) == 0) return kStored;
  ShowErrorText(message, LANG_ID(8005));
  return kFailed;
}

// The dialog of a type with data: OK stores what the check accepted, the info-text button edits the
// cell's text and opens the dialog again; kStored, kCancelled or kFailed.
int RunTypeForm(const SwitchEdit& e, uint32_t templateId, DialogRecord* d, FrontEndCheckFn check,
                const void* form, int type, SetDataFn setData, uint32_t failMessage) {
  // The loop opens the dialog again after the info text has been edited. d is not rebuilt, so the
  // fields keep what the user typed.
  for (;;) {
    // The check runs on OK with form as its context. A nonzero result names a field, and the
    // dialog stays open on that field. The const_cast is only there because the call takes a plain
    // pointer.
    int r = RunFrontEndDialog(templateId, nullptr, d, check, const_cast<void*>(form));
    if (r == (int)kInfoButton) {
      EditPositionInfo(e.x, e.y, e.level, 1);
      continue;
    }
    if (r != DLGR_OK) return kCancelled;
    // The form itself is passed as the data for setData, so the values the check parsed and
    // adjusted are the ones stored.
    return StoreOrReport(e, type, setData, form, failMessage);
  }
}

// Three counts or shares: each must read as "%u" (message/8006 on the first bad field).
uint32_t ReadThreeValues(char16_t text[3][8], uint32_t values[3], uint32_t message) {
  // Fields 140 to 142 hold the three values. The first that does not read gives its own field id,
  // 140 + i, and 0 means all three read.
  for (int i = 0; i < 3; i++)
    if (!ReadCount(text[i], &values[i])) {
      ShowErrorText(message, LANG_ID(8006));
      return 140 + (uint32_t)i;
    }
  return 0;
}
// Each at most 99 and at least two above 0 (message/21021 on the field); the third is 0 without a
// third exit.
uint32_t CheckThreeValues(uint32_t values[3], int hasExit3, uint32_t message) {
  // Without a third exit the third value becomes 0, whatever its field held.
  if (!hasExit3) values[2] = 0;
  int nonZero = 0;
  // Counts the nonzero values. For example, 5, 0, 0 gives nonZero 1, so the first zero value,
  // field 141, is rejected. 0, 0, 0 rejects 140. 120, 3, 0 rejects 140 because 120 is above 99.
  for (int i = 0; i < 3; i++) nonZero += values[i] != 0;
  for (int i = 0; i < 3; i++)
    if (values[i] > 99 || (nonZero < 2 && values[i] == 0)) {
      ShowErrorText(message, LANG_ID(21021));
      return 140 + (uint32_t)i;
    }
  return 0;
}

// ---- number dialog (25) -------------------------------------------------------------------------------
struct NumberForm {
  // The number field's text. value is set only when every check passes, and x, y, level is the
  // cell being edited.
  char16_t number[16];
  uint32_t value;
  int x, y, level;
};

// Three checks in turn, each showing its message and returning field 140 so the dialog stays on
// the number: it must read, it must be 1 to SWITCH_ID_MAX, and no other position may use it.
uint32_t CheckNumber(DialogRecord*, void* context) {
  NumberForm* f = (NumberForm*)context;
  uint32_t v = 0;
  if (!ReadCount(f->number, &v)) {
    ShowErrorText(810, LANG_ID(8006));
    return 140;
  }
  if (v < 1 || v > SWITCH_ID_MAX) {
    ShowErrorText(808, LANG_ID(21002));
    return 140;
  }
  int ox, oy, ol;
  // A number already used at this very cell passes, so keeping a switch's own number is allowed. A
  // number used elsewhere shows 21020 followed by that switch's "x,y,level".
  if (GetSwitchPositionById(v, &ox, &oy, &ol) && (ox != f->x || oy != f->y || ol != f->level)) {
    // The text is cut at 160 characters by Txt.
    char16_t text[160];
    Txt t = Begin(text, 160);
    t.Put(GetLangText(LANG_ID(21020)));
    t.Put(u' ');
    t.Num(ox);
    t.Put(u',');
    t.Num(oy);
    t.Put(u',');
    t.Num(ol);
    ShowError(809, text);
    return 140;
  }
  f->value = v;
  return 0;
}

// The number and display state of the edit; Cancel keeps both.
void RunNumberDialog(SwitchEdit* e) {
  // The form is static. Its number text and position are written again on every call, and value is
  // only read after OK, when the check has set it.
  static NumberForm form;
  form.x = e->x, form.y = e->y, form.level = e->level;
  FormatNumber(form.number, 16, e->id);
  uint32_t state = e->display;
  // The state shown in the stepper is clamped into the symbol's range. For example, display 5 with
  // range 0..2 shows 2. e->display itself changes only after OK.
  if ((int32_t)state < e->range[0]) state = (uint32_t)e->range[0];
  if ((int32_t)state > e->range[1]) state = (uint32_t)e->range[1];
  DialogRecord d[] = {
      DlgTitle(LANG_ID(21316), kHelpNumber, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(21317)),
      DlgEdit(140, form.number, 16, DLGE_TRIM),
      DlgText(191, LANG_ID(21320)),
      DlgCellStep(340, 112, 40, 32, e->newCode, (uint8_t)state, (uint8_t)e->range[0],
                  (uint8_t)e->range[1]),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // Cancel leaves both the number and the display state of the edit unchanged.
  if (RunFrontEndDialog(IDD_SWITCH_NUMBER, nullptr, d, CheckNumber, &form) != DLGR_OK) return;
  e->id = form.value;
  // After OK the display state is the value of stepper item 340.
  if (const DialogRecord* step = FindDescriptorItem(d, 340)) e->display = step->cellStep.value;
}

// ---- type dialog (24) ---------------------------------------------------------------------------------
// The button of each control type.
struct TypeButton {
  // The button id, the type it chooses and its text.
  uint32_t button;
  int type;
  uint32_t text;
};
// The order gives the buttons 120 to 128. The same table maps the dialog's result back to a type.
const TypeButton kTypeButtons[] = {
    {120, SWITCH_PLAIN, LANG_ID(21301)},  {121, SWITCH_FIXED1, LANG_ID(21302)},
    {122, SWITCH_FIXED2, LANG_ID(21303)}, {123, SWITCH_FIXED3, LANG_ID(21318)},
    {124, SWITCH_ROUTE1, LANG_ID(21304)}, {125, SWITCH_RATIO, LANG_ID(21305)},
    {126, SWITCH_RANDOM, LANG_ID(21306)}, {127, SWITCH_ATTRIBUTES, LANG_ID(21307)},
    {128, SWITCH_STATES, LANG_ID(21308)},
};

// The button made default is the one of the type shown first. SWITCH_FIXED3 without a third exit
// falls back to 121, every route type, the old ones included, maps to 124, and 0 or any other type
// maps to 120.
uint32_t DefaultTypeButton(const SwitchEdit& e) {
  switch (e.type) {
    case SWITCH_FIXED1: return 121;
    case SWITCH_FIXED2: return 122;
    case SWITCH_FIXED3: return e.HasExit3() ? 123 : 121;
    case SWITCH_RATIO: return 125;
    case SWITCH_RANDOM: return 126;
    case SWITCH_ATTRIBUTES: return 127;
    case SWITCH_STATES: return 128;
    case SWITCH_ROUTE1:
    case SWITCH_ROUTE2:
    case SWITCH_ROUTE3:
    case SWITCH_OLD_RP1:
    case SWITCH_OLD_RP2: return 124;
  }
  return 120;
}

// Read by DlgF_EditWeiTyp when the dialog starts, so it must be set before RunDialog.
uint32_t TypeDialogDefault = 120;

// The chosen control type, 0 when cancelled. The number dialog and the info text return to it.
int RunTypeDialog(SwitchEdit* e) {
  // Each pass builds the dialog again, so the heading, the state shown and the info button follow
  // the number dialog and the info-text edit.
  for (;;) {
    char16_t heading[64];
    Txt t = Begin(heading, 64);
    t.Put(GetLangText(LANG_ID(21313)));
    t.Put(u' ');
    t.Num(e->id);
    // Every direction of the switch together, which is its whole track through the cell.
    uint32_t all = e->directions[0] | e->directions[1] | e->directions[2] | e->directions[3];
    TypeDialogDefault = DefaultTypeButton(*e);
    DialogRecord d[32];
    int n = 0;
    d[n++] = DlgTitle(LANG_ID(21300), kHelpType, TypeDialogDefault);
    d[n++] = DlgTextPtr(190, heading);
    // Text 21314 when the symbol has more than one display state, 21315 when it has one.
    d[n++] = DlgText(191, e->range[1] > e->range[0] ? LANG_ID(21314) : LANG_ID(21315));
    // Without a third exit, the button of SWITCH_FIXED3 is disabled and carries text 21319 in
    // place of its own.
    for (const TypeButton& b : kTypeButtons) {
      if (b.type == SWITCH_FIXED3 && !e->HasExit3())
        d[n++] = DlgTextOff(b.button, LANG_ID(21319));
      else
        d[n++] = DlgText(b.button, b.text);
    }
    // Button 129 opens the number dialog.
    d[n++] = DlgText(129, LANG_ID(21309));
    d[n++] = InfoButton(e->x, e->y, e->level);
    // the switch's track through the cell with the arrow of each of its exits
    for (int i = 0; i < 3; i++)
      if (uint32_t exit = e->directions[1 + i])
        d[n++] = DlgPreview((int16_t)(8 + 28 * i), 24, exit << 8 | all, DLGP_MASK | DLGP_FRAME);
    // Shows the cell in the edit's display state, which after the number dialog is the newly
    // chosen one.
    d[n++] = DlgCell(313, 104, 24, e->newCode, e->display);
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    // DlgF_EditWeiTyp makes TypeDialogDefault the default button when the dialog starts.
    int r = RunDialog(nullptr, IDD_SWITCH_TYPE, DlgF_EditWeiTyp, d);
    // The number dialog changes e's number and display state, then the type dialog opens again
    // with them.
    if (r == 129) {
      RunNumberDialog(e);
      continue;
    }
    if (r == (int)kInfoButton) {
      EditPositionInfo(e->x, e->y, e->level, 1);
      continue;
    }
    for (const TypeButton& b : kTypeButtons)
      if (r == (int)b.button) return b.type;
    // Any other result, Cancel among them, gives 0.
    return 0;
  }
}

// ---- counted ratio (27) ----------------------------------------------------------------------------
struct RatioForm {
  // count holds the three counts' texts, position the start field, and the reset rows are a time
  // and a position each. counts, start, times and positions are the parsed results, with the reset
  // rows moved to the front.
  char16_t count[3][8];
  char16_t position[16];
  char16_t resetTime[3][40];
  char16_t resetPosition[3][16];
  uint32_t counts[3], start, times[3], positions[3];
  int hasExit3;
};

// The order matters: the counts and the start are read, then the counts are checked, then the
// start is checked against their total, and last the reset rows are read. Counts are fields 140 to
// 142, the start is 143, and reset row i is 144 + 2i and 145 + 2i.
uint32_t CheckRatio(DialogRecord*, void* context) {
  RatioForm* f = (RatioForm*)context;
  if (uint32_t bad = ReadThreeValues(f->count, f->counts, 836)) return bad;
  if (!ReadCount(f->position, &f->start)) {
    ShowErrorText(836, LANG_ID(8006));
    return 143;
  }
  if (uint32_t bad = CheckThreeValues(f->counts, f->hasExit3, 837)) return bad;
  // Taken after CheckThreeValues, which has zeroed a third count without a third exit. Each count
  // is at most 99, so the total is at most 297.
  uint32_t total = f->counts[0] + f->counts[1] + f->counts[2];
  // The start is a position in the cycle. For example, counts 2, 1, 0 give a total of 3, so starts
  // 0 to 2 pass and 3 is refused with 21058.
  if (f->start >= total) {
    ShowErrorText(873, LANG_ID(21058));
    return 143;
  }
  int rows = 0;
  for (int i = 0; i < 3; i++) {
    // A time field that is blank or only spaces skips its row, and that row's position field is
    // not read.
    const char16_t* p = f->resetTime[i];
    while (*p == u' ') p++;
    if (!*p) continue;
    uint32_t time = 0;
    // A time that does not parse returns its field, 144, 146 or 148; no message is shown from
    // here.
    if (ParseTimeOfDay(f->resetTime[i], nullptr, nullptr, &time, nullptr, 1) != DAYTIME_OK)
      return 144 + 2 * (uint32_t)i;
    int64_t position = 0;
    // The position must read and lie from 0 to total - 1, else message 21059 on field 145, 147 or
    // 149.
    if (!ReadIntField(f->resetPosition[i], &position) || position < 0 || position >= total) {
      ShowErrorText(874, LANG_ID(21059));
      return 145 + 2 * (uint32_t)i;
    }
    int repeated = 0;
    // A time already taken by an earlier row drops this row, so the first one wins. For example,
    // 08:00 → 1 and then 08:00 → 2 keeps only (08:00, 1).
    for (int k = 0; k < rows; k++) repeated |= f->times[k] == time;
    if (repeated) continue;
    f->times[rows] = time;
    f->positions[rows++] = (uint32_t)position;
  }
  // The unused rows are zeroed. A time of 0 counts as no row when the dialog is filled again.
  for (int k = rows; k < 3; k++) f->times[k] = f->positions[k] = 0;
  return 0;
}

// Stores the counts, the start and the three reset rows onto the record at the edit's exit index.
int SetRatioData(const SwitchEdit& e, const void* data) {
  const RatioForm* f = (const RatioForm*)data;
  return SetRatioSwitchData(e.x, e.y, e.level, e.exitIndex, f->counts[0], f->counts[1],
                            f->counts[2], f->start, f->times, f->positions);
}

// Writes the text, a space, the number and a closing ")".
void Caption(char16_t* out, int capacity, uint32_t textId, uint32_t id) {
  Txt t = Begin(out, capacity);
  t.Put(GetLangText(textId));
  t.Put(u' ');
  t.Num(id);
  t.Put(u')');
}

// The defaults are counts 1, 1 and 1 or 0, start 0 and no reset rows. They are replaced only when
// the source record is a ratio switch.
int RunRatioDialog(const SwitchEdit& e) {
  static RatioForm f;
  // The static form is emptied on every opening, so nothing is left over from an earlier switch.
  f = RatioForm{};
  f.hasExit3 = e.HasExit3();
  uint32_t counts[3] = {1, 1, f.hasExit3 ? 1u : 0u}, position = 0, times[3] = {}, positions[3] = {};
  if (const SwitchControl* r = e.SourceOfType(SWITCH_RATIO))
    GetRatioSwitchData(r->h.x, r->h.y, r->h.level, r->exitIndex, counts, &position, times,
                       positions);
  // The counts are written with width 2, so 1 shows as " 1".
  for (int i = 0; i < 3; i++) FormatNumber(f.count[i], 8, counts[i], 2);
  FormatNumber(f.position, 16, position);
  // Only rows with a nonzero time get a time and a position written.
  for (int i = 0; i < 3; i++)
    if (times[i]) {
      FormatDayTime(times[i], f.resetTime[i], 40, 0);
      FormatNumber(f.resetPosition[i], 16, positions[i]);
    }
  char16_t title[96];
  Caption(title, 96, LANG_ID(21340), e.id);
  // The count fields accept 0 to 99, and the third is disabled without a third exit.
  DialogRecord d[] = {
      DlgTitleText(title, kHelpRatio, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(21341)),
      DlgText(191, LANG_ID(21342)),
      f.hasExit3 ? DlgText(192, LANG_ID(21343)) : DlgTextOff(192, LANG_ID(21343)),
      DlgText(193, LANG_ID(21344)),
      DlgText(194, LANG_ID(21345)),
      DlgText(195, LANG_ID(21346)),
      DlgEdit(140, f.count[0], 8, DLGE_RANGE, 0, 99),
      DlgEdit(141, f.count[1], 8, DLGE_RANGE, 0, 99),
      DlgEdit(142, f.count[2], 8, (uint8_t)(DLGE_RANGE | (f.hasExit3 ? 0 : DLGE_DISABLED)), 0, 99),
      DlgEdit(143, f.position, 16, 0),
      DlgEdit(144, f.resetTime[0], 40, DLGE_TRIM),
      DlgEdit(145, f.resetPosition[0], 16, 0),
      DlgEdit(146, f.resetTime[1], 40, DLGE_TRIM),
      DlgEdit(147, f.resetPosition[1], 16, 0),
      DlgEdit(148, f.resetTime[2], 40, DLGE_TRIM),
      DlgEdit(149, f.resetPosition[2], 16, 0),
      InfoButton(e.x, e.y, e.level),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // Message 838 is shown when the store fails.
  return RunTypeForm(e, IDD_SWITCH_RATIO, d, CheckRatio, &f, SWITCH_RATIO, SetRatioData, 838);
}

// ---- random shares (28) ---------------------------------------------------------------------------
struct ShareForm {
  // The texts of the three shares, their parsed values and whether there is a third exit.
  char16_t share[3][8];
  uint32_t shares[3];
  int hasExit3;
};

// The same rules as the ratio counts: each must read, be at most 99, and at least two must be
// above 0. Messages 833 and 834.
uint32_t CheckShares(DialogRecord*, void* context) {
  ShareForm* f = (ShareForm*)context;
  if (uint32_t bad = ReadThreeValues(f->share, f->shares, 833)) return bad;
  return CheckThreeValues(f->shares, f->hasExit3, 834);
}

// Stores the three shares onto the record at the edit's exit index.
int SetShareData(const SwitchEdit& e, const void* data) {
  const ShareForm* f = (const ShareForm*)data;
  return SetRandomSwitchData(e.x, e.y, e.level, e.exitIndex, f->shares[0], f->shares[1],
                             f->shares[2]);
}

// The defaults are shares 1, 1 and 1 or 0. They are replaced only when the source record is a
// random switch.
int RunRandomDialog(const SwitchEdit& e) {
  static ShareForm f;
  f = ShareForm{};
  f.hasExit3 = e.HasExit3();
  uint32_t shares[3] = {1, 1, f.hasExit3 ? 1u : 0u}, draw = 0;
  if (const SwitchControl* r = e.SourceOfType(SWITCH_RANDOM))
    GetRandomSwitchData(r->h.x, r->h.y, r->h.level, r->exitIndex, shares, &draw);
  for (int i = 0; i < 3; i++) FormatNumber(f.share[i], 8, shares[i], 2);
  DialogRecord d[] = {
      DlgTitle(LANG_ID(21440), kHelpRandom, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(21441)),
      DlgText(191, LANG_ID(21442)),
      f.hasExit3 ? DlgText(192, LANG_ID(21443)) : DlgTextOff(192, LANG_ID(21443)),
      DlgEdit(140, f.share[0], 8, DLGE_RANGE, 0, 99),
      DlgEdit(141, f.share[1], 8, DLGE_RANGE, 0, 99),
      DlgEdit(142, f.share[2], 8, (uint8_t)(DLGE_RANGE | (f.hasExit3 ? 0 : DLGE_DISABLED)), 0, 99),
      InfoButton(e.x, e.y, e.level),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // Message 835 is shown when the store fails.
  return RunTypeForm(e, IDD_SWITCH_RANDOM, d, CheckShares, &f, SWITCH_RANDOM, SetShareData, 835);
}

// ---- element states (29) --------------------------------------------------------------------------
constexpr int kExpressionChars = 1260;
// text holds each exit's condition as typed and length its parsed token count. priority uses bits
// 1, 2 and 4 for the first exit chosen and 16, 32 and 64 for the second.
struct StateForm {
  char16_t text[3][kExpressionChars];
  int length[3];
  uint32_t tokens[3][SWITCH_EXPRESSION_MAX];
  uint32_t priority;
  int hasExit3;
};

// The checked flag for a radio when on is nonzero, else no flags.
uint8_t Checked(int on) { return on ? DLGB_CHECKED : 0; }
// An item missing from the descriptor counts as unchecked.
int IsChecked(const DialogRecord* d, uint32_t id) {
  const DialogRecord* r = FindDescriptorItem(const_cast<DialogRecord*>(d), id);
  return r && (r->button.flags & DLGB_CHECKED);
}

// The conditions parse (a field that does not reopens with its parser's message); the priorities
// come from the choices: the second only with a third exit and a first, never the first again.
uint32_t CheckStates(DialogRecord* d, void* context) {
  // All three fields are parsed, the third too, before the third exit is considered.
  StateForm* f = (StateForm*)context;
  for (int i = 0; i < 3; i++) {
    // A negative length marks a condition that does not parse; the dialog stays on that field, 140
    // + i.
    f->length[i] = ParseConditionExpression(f->text[i], f->tokens[i]);
    if (f->length[i] < 0) return 140 + (uint32_t)i;
  }
  // Without a third exit the third condition is dropped by setting its length to 0.
  if (!f->hasExit3) f->length[2] = 0;
  // Radios 400 to 402 choose the first exit 1 to 3, and 403 chooses none. When several read
  // checked, the last one counts.
  int first = 0, second = 0;
  for (int i = 0; i < 3; i++)
    if (IsChecked(d, 400 + (uint32_t)i)) first = i + 1;
  // Radios 404 to 406 are read only with a third exit and a first exit chosen. A second equal to
  // the first is ignored, and radio 407 means none.
  for (int i = 0; i < 3 && f->hasExit3 && first; i++)
    if (IsChecked(d, 404 + (uint32_t)i) && i + 1 != first) second = i + 1;
  // For example, first exit 2 and second exit 3 give 2 | 64 = 66, and no choices give 0.
  f->priority = (first ? 1u << (first - 1) : 0) | (second ? 16u << (second - 1) : 0);
  return 0;
}

// Stores the three token lists and the priority onto the record at the edit's exit index.
int SetStateData(const SwitchEdit& e, const void* data) {
  const StateForm* f = (const StateForm*)data;
  return SetStateSwitchExpressions(e.x, e.y, e.level, e.exitIndex, f->length[0], f->tokens[0],
                                   f->length[1], f->tokens[1], f->length[2], f->tokens[2],
                                   f->priority);
}

// An empty form with priority 0 is the default. It is replaced only when the source record is a
// state switch, and then only the conditions with tokens are written out.
int RunStatesDialog(const SwitchEdit& e) {
  static StateForm f;
  f = StateForm{};
  // Kept locally as well, for building the descriptor.
  int hasExit3 = f.hasExit3 = e.HasExit3();
  if (const SwitchControl* r = e.SourceOfType(SWITCH_STATES)) {
    // The tokens and the priority are read straight from the record's own data.
    const SwitchStateData& s = r->data.states;
    for (int i = 0; i < 3; i++)
      if (s.length[i] > 0)
        FormatConditionExpression(f.text[i], kExpressionChars, s.tokens[i], s.length[i]);
    f.priority = s.priority;
  }
  uint32_t p = f.priority;
  // Reverses the packing of CheckStates, taking the lowest set bit of each group. For example, 66
  // gives first 2 and second 3.
  int first = p & 1 ? 1 : p & 2 ? 2 : p & 4 ? 3 : 0;
  int second = p & 16 ? 1 : p & 32 ? 2 : p & 64 ? 3 : 0;
  // Without a third exit, the third first-exit radio and every second-exit radio are disabled.
  uint8_t off3 = hasExit3 ? 0 : DLGB_DISABLED;
  DialogRecord d[] = {
      DlgTitle(LANG_ID(21460), kHelpStates, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(21461)),
      DlgText(191, LANG_ID(21462)),
      hasExit3 ? DlgText(192, LANG_ID(21463)) : DlgTextOff(192, LANG_ID(21463)),
      DlgEdit(140, f.text[0], kExpressionChars, DLGE_ESCAPED),
      DlgEdit(141, f.text[1], kExpressionChars, DLGE_ESCAPED),
      DlgEdit(142, f.text[2], kExpressionChars,
              (uint8_t)(DLGE_ESCAPED | (hasExit3 ? 0 : DLGE_DISABLED))),
      DlgText(193, LANG_ID(21464)),
      DlgRadio(403, LANG_ID(21469), Checked(first == 0)),
      DlgRadio(400, LANG_ID(21466), Checked(first == 1)),
      DlgRadio(401, LANG_ID(21467), Checked(first == 2)),
      DlgRadio(402, LANG_ID(21468), (uint8_t)(Checked(first == 3) | off3)),
      DlgText(194, LANG_ID(21465)),
      DlgRadio(407, LANG_ID(21469), (uint8_t)(Checked(second == 0) | off3)),
      DlgRadio(404, LANG_ID(21466), (uint8_t)(Checked(second == 1) | off3)),
      DlgRadio(405, LANG_ID(21467), (uint8_t)(Checked(second == 2) | off3)),
      DlgRadio(406, LANG_ID(21468), (uint8_t)(Checked(second == 3) | off3)),
      InfoButton(e.x, e.y, e.level),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // Message 866 is shown when the store fails.
  return RunTypeForm(e, IDD_SWITCH_STATES, d, CheckStates, &f, SWITCH_STATES, SetStateData, 866);
}

// ---- train attributes (30) and the types of one category (31) -------------------------------------
constexpr uint32_t kAllTypes = 0x3FF;
// The flag bits in the order of the dialog's rows.
const uint32_t kFlagRows[4] = {4, 8, 1, 2};
// Row i of the flags shows flag bit kFlagRows[i] with text kFlagTexts[i]. For example, row 0 is
// bit 4.
const uint32_t kFlagTexts[4] = {LANG_ID(21490), LANG_ID(21491), LANG_ID(21492), LANG_ID(21493)};

// The choice of a category (0, 1, 2 all types to that exit, 3 mixed, 4 none) by the masks.
int CategoryChoice(const uint32_t masks[12], int category, int hasExit3) {
  // masks[4 * exit + category] holds train types as bits 0 to 9. The choice is the first exit
  // whose mask holds all ten types, where the third exit counts only when there is one. For
  // example, exit 1 at 0x3FF gives 0, while 0x00F and 0x3F0 split over two exits give 3.
  for (int e = 0; e < (hasExit3 ? 3 : 2); e++)
    if (masks[4 * e + category] == kAllTypes) return e;
  // Any nonzero mask on any of the three exits makes the category mixed.
  for (int e = 0; e < 3; e++)
    if (masks[4 * e + category]) return 3;
  return 4;
}

// Dialog 31: one exit (or none) per train type of the category; OK writes its three masks.
void RunTrainTypesDialog(const SwitchEdit& e, uint32_t masks[12], int category) {
  // Changes only the three masks of the category; the masks of the other categories and the flag
  // masks at index 3 stay as they are.
  int hasExit3 = e.HasExit3();
  char16_t title[160];
  Txt t = Begin(title, 160);
  t.Put(GetLangText(LANG_ID(21560)));
  t.Put(u' ');
  t.Num(e.id);
  t.Put(u' ');
  t.Put(GetLangText(LANG_ID(21561)));
  t.Put(u' ');
  t.Put(GetLangText(LANG_ID(21562) + (uint32_t)category));
  // 1 + 4 + 10 × 5 + 4 = 59 records fit in 64.
  DialogRecord d[64];
  int n = 0;
  d[n++] = DlgTitleText(title, kHelpTrainTypes, DLG_NO_FOCUS);
  d[n++] = DlgText(220, LANG_ID(21466));
  d[n++] = DlgText(221, LANG_ID(21467));
  d[n++] = hasExit3 ? DlgText(222, LANG_ID(21468)) : DlgTextOff(222, LANG_ID(21468));
  d[n++] = DlgText(223, LANG_ID(21469));
  // One row per train type 0 to 9, with radios 400 + 4 × type + k: k 0 to 2 for the exits and 3
  // for none.
  for (int type = 0; type < 10; type++) {
    d[n++] = DlgText((uint16_t)(190 + type), LANG_ID(19600) + (uint32_t)type);
    // A type shows on the first exit whose mask holds its bit, or on none when no mask does.
    int exit = 3;
    for (int x = 0; x < 3; x++)
      if (masks[4 * x + category] >> type & 1) {
        exit = x;
        break;
      }
    // A type held only by exit 3 shows as none when there is no third exit.
    if (exit == 2 && !hasExit3) exit = 3;
    for (int k = 0; k < 4; k++)
      d[n++] = DlgRadio((uint16_t)(400 + 4 * type + k), 0,
                        (uint8_t)(Checked(exit == k) | (k == 2 && !hasExit3 ? DLGB_DISABLED : 0)));
  }
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  // Cancel leaves the masks as they were.
  if (RunDialog(nullptr, IDD_SWITCH_TRAIN_TYPES, DlgF_Einfach, d) != DLGR_OK) return;
  // The category's masks are rebuilt from the radios, so a type set to none ends up in no mask.
  for (int x = 0; x < 3; x++) masks[4 * x + category] = 0;
  for (int type = 0; type < 10; type++)
    for (int x = 0; x < 3; x++)
      if (IsChecked(d, 400 + 4 * (uint32_t)type + (uint32_t)x))
        masks[4 * x + category] |= 1u << type;
}

// data is the array of twelve masks.
int SetAttributeData(const SwitchEdit& e, const void* data) {
  return SetAttributeSwitchMasks(e.x, e.y, e.level, e.exitIndex, (const uint32_t*)data);
}

int RunAttributesDialog(const SwitchEdit& e) {
  int hasExit3 = e.HasExit3();
  // Static, and passed as the data to store. It is cleared on every call.
  static uint32_t masks[12];
  FillMem(masks, 0, sizeof masks);
  if (const SwitchControl* r = e.SourceOfType(SWITCH_ATTRIBUTES))
    GetAttributeSwitchMasks(r->h.x, r->h.y, r->h.level, r->exitIndex, masks);
  else
    masks[0] = masks[1] = masks[2] = kAllTypes;
  // The choice per category is 0 to 2 for an exit, 3 for mixed and 4 for none.
  int choice[3];
  for (int c = 0; c < 3; c++) choice[c] = CategoryChoice(masks, c, hasExit3);
  int flagExit[4];
  // Each flag row shows the lowest exit holding its bit, with exit 3 counted only when there is a
  // third exit. With none it shows 3.
  for (int row = 0; row < 4; row++) {
    flagExit[row] = 3;
    for (int x = 2; x >= 0; x--)
      if (masks[4 * x + 3] & kFlagRows[row] && (x < 2 || hasExit3)) flagExit[row] = x;
  }
  char16_t title[96];
  Caption(title, 96, LANG_ID(21480), e.id);
  uint8_t off3 = hasExit3 ? 0 : DLGB_DISABLED;
  // Every pass builds the dialog from choice and flagExit, which hold the radios' state across
  // reopenings.
  for (;;) {
    // 1 + 3 × 7 + 4 × 5 + 5 = 47 records fit in 64.
    DialogRecord d[64];
    int n = 0;
    d[n++] = DlgTitleText(title, kHelpAttributes, DLG_NO_FOCUS);
    const uint32_t kChoiceTexts[5] = {LANG_ID(21484), LANG_ID(21485), LANG_ID(21486),
                                      LANG_ID(21487), LANG_ID(21488)};
    // The radios of category c are 400 + 5c + k. Button 120 + c opens the train-types dialog of
    // that category.
    for (int c = 0; c < 3; c++) {
      d[n++] = DlgText((uint16_t)(190 + c), LANG_ID(21562) + (uint32_t)c);
      for (int k = 0; k < 5; k++)
        d[n++] = DlgRadio((uint16_t)(400 + 5 * c + k), kChoiceTexts[k],
                          (uint8_t)(Checked(choice[c] == k) | (k == 2 ? off3 : 0)));
      d[n++] = DlgText((uint16_t)(120 + c), LANG_ID(21489));
    }
    // The radios of flag row r are 420 + 4r + k, with texts 21466 + k; k = 3 is none.
    for (int row = 0; row < 4; row++) {
      d[n++] = DlgText((uint16_t)(193 + row), kFlagTexts[row]);
      for (int k = 0; k < 4; k++)
        d[n++] = DlgRadio((uint16_t)(420 + 4 * row + k), LANG_ID(21466) + (uint32_t)k,
                          (uint8_t)(Checked(flagExit[row] == k) | (k == 2 ? off3 : 0)));
    }
    d[n++] = InfoButton(e.x, e.y, e.level);
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    int r = RunDialog(nullptr, IDD_SWITCH_ATTRIBUTES, DlgF_Einfach, d);
    // What the user chose so far stays when the dialog opens again.
    for (int c = 0; c < 3; c++)
      for (int k = 0; k < 5; k++)
        if (IsChecked(d, 400 + 5 * (uint32_t)c + (uint32_t)k)) choice[c] = k;
    for (int row = 0; row < 4; row++)
      for (int k = 0; k < 4; k++)
        if (IsChecked(d, 420 + 4 * (uint32_t)row + (uint32_t)k)) flagExit[row] = k;
    // Buttons 120 to 122 edit the train types of categories 0 to 2.
    if (r >= 120 && r <= 122) {
      int c = r - 120;
      RunTrainTypesDialog(e, masks, c);
      choice[c] = CategoryChoice(masks, c, hasExit3);  // the types just set are what it shows
      continue;
    }
    if (r == (int)kInfoButton) {
      EditPositionInfo(e.x, e.y, e.level, 1);
      continue;
    }
    // Cancel and Help results stop here, before anything is written into the masks.
    if (r != DLGR_OK) return kCancelled;
    // A mixed category keeps the masks set in its dialog. Any other choice gives the whole
    // category to one exit, or to none when the choice is 4.
    for (int c = 0; c < 3; c++) {
      if (choice[c] == 3) continue;
      for (int x = 0; x < 3; x++) masks[4 * x + c] = choice[c] == x ? kAllTypes : 0;
    }
    // Each flag bit is cleared on all three exits and set on its chosen exit only. For example,
    // bit 4 with the choice exit 2 ends up only in masks[7]. Bits not shown as rows stay as they
    // were.
    for (int row = 0; row < 4; row++)
      for (int x = 0; x < 3; x++) {
        masks[4 * x + 3] &= ~kFlagRows[row];
        if (flagExit[row] == x) masks[4 * x + 3] |= kFlagRows[row];
      }
    // Message 831 is shown when the store fails.
    return StoreOrReport(e, SWITCH_ATTRIBUTES, SetAttributeData, masks, 831);
  }
}

// ---- route lists (32) -----------------------------------------------------------------------------
// The default exit (types 21, 22, 23), the display state and a line list and a destination list per
// exit: fields 140..142 the line lists of exits 1..3, 143..145 their destination lists.
constexpr uint32_t kRouteExitRadio = 400;
// The list texts and the pointers handed to the list parser. e is a copy of the edit. result is
// written by CheckRoutes and read after OK.
struct RouteForm {
  char16_t list[ELEMENT_LIST_FIELDS][ELEMENT_LIST_CHARS];
  ElementListsShown shown;
  char16_t* fields[ELEMENT_LIST_FIELDS];  // the lists of exit 3 are left out without a third exit
  SwitchEdit e;
  int result;
};
// lengths holds each list's length and values points to the parsed words.
struct RouteListData {
  uint32_t lengths[ELEMENT_LIST_FIELDS];
  const uint32_t* values;
};

// Radio 402 counts only with a third exit. Otherwise radio 401 gives SWITCH_ROUTE2, and anything
// else gives SWITCH_ROUTE1.
int ChosenRouteType(DialogRecord* d, int hasExit3) {
  if (hasExit3 && IsChecked(d, kRouteExitRadio + 2)) return SWITCH_ROUTE3;
  return IsChecked(d, kRouteExitRadio + 1) ? SWITCH_ROUTE2 : SWITCH_ROUTE1;
}
// Exactly the radio of type is checked. Each radio's other flags, such as disabled, stay as they
// are.
void ShowRouteType(DialogRecord* d, int type) {
  for (int i = 0; i < 3; i++) {
    DialogRecord* r = FindDescriptorItem(d, kRouteExitRadio + (uint32_t)i);
    r->button.flags =
        (uint8_t)((r->button.flags & ~DLGB_CHECKED) | Checked(type == SWITCH_ROUTE1 + i));
  }
}

// Stores the parsed lists onto the record at the edit's exit index.
int SetRouteData(const SwitchEdit& e, const void* data) {
  const RouteListData* l = (const RouteListData*)data;
  return SetRouteSwitchLists(e.x, e.y, e.level, e.exitIndex, l->lengths, l->values);
}

// The lists parse (a bad one reopens on its field); then the record is placed with the chosen type
// and display state and takes the lists. A record that cannot be placed ends the dialog; lists that
// cannot be stored reopen it, the cell's records as they were.
uint32_t CheckRoutes(DialogRecord* d, void* context) {
  // The store happens inside the check, so OK closes the dialog only once the store has been
  // tried.
  RouteForm* f = (RouteForm*)context;
  static uint32_t values[ELEMENT_LIST_WORDS];
  RouteListData data;
  // bad is a 1-based field number, so bad 1 reopens field 140.
  int bad = ParseElementLists(ELEMLIST_SWITCH, f->fields, &f->shown, data.lengths, values);
  if (bad) return 139 + (uint32_t)bad;
  data.values = values;
  // A copy, so the state chosen in the stepper applies only to this store and f->e stays as it was
  // for later reopenings.
  SwitchEdit e = f->e;
  e.display = ChosenState(d, e.display);
  int r = StoreSwitch(e, ChosenRouteType(d, e.HasExit3()), SetRouteData, &data);
  // Lists that cannot be set leave the cell as it was, through StoreSwitch, and reopen the dialog
  // on field 140 with message 21028.
  if (r == kDataFailed) {
    ShowErrorText(823, LANG_ID(21028));
    return 140;
  }
  // A record that cannot be placed still closes the dialog, with kFailed as its result.
  if (r == kPlaceFailed) {
    ShowErrorText(822, LANG_ID(8005));
    f->result = kFailed;
    return 0;
  }
  f->result = kStored;
  return 0;
}

int RunRoutesDialog(const SwitchEdit& e) {
  static RouteForm f;
  // result stays kCancelled until a check stores or fails.
  f.e = e;
  f.result = kCancelled;
  int hasExit3 = e.HasExit3();
  for (int i = 0; i < ELEMENT_LIST_FIELDS; i++) {
    f.list[i][0] = 0;
    // Without a third exit, the fields with i % 3 == 2, the third exit's line and destination
    // lists, get null pointers.
    f.fields[i] = i % 3 == 2 && !hasExit3 ? nullptr : f.list[i];
  }
  FillMem(&f.shown, 0, sizeof f.shown);
  int type = SWITCH_ROUTE1;
  if (const SwitchControl* r = e.Source())
    if (r->type >= SWITCH_ROUTE1 && r->type <= SWITCH_ROUTE3) {
      type = r->type == SWITCH_ROUTE3 && !hasExit3 ? SWITCH_ROUTE1 : r->type;
      // A nonzero result calls ShowElementListsInfo.
      if (FormatElementLists(e.x, e.y, e.level, r->exitIndex, f.fields, &f.shown))
        ShowElementListsInfo();
    }
  uint8_t off3 = hasExit3 ? 0 : DLGB_DISABLED;
  // 26 records fit in 40.
  DialogRecord d[40];
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(21360), kHelpRoutes, DLG_NO_FOCUS);
  d[n++] = DlgText(189, LANG_ID(21367));
  for (int i = 0; i < 3; i++)
    d[n++] = DlgRadio((uint16_t)(kRouteExitRadio + i), (uint16_t)(LANG_ID(21466) + i),
                      (uint8_t)(Checked(type == SWITCH_ROUTE1 + i) | (i == 2 ? off3 : 0)));
  d[n++] = DlgText(188, LANG_ID(21320));
  d[n++] = DlgCellStep(ELEMDLG_STATE_STEP, 300, 22, 32, e.newCode, (uint8_t)e.display,
                       (uint8_t)e.range[0], (uint8_t)e.range[1]);
  for (int i = 0; i < ELEMENT_LIST_FIELDS; i++) {
    // The first three fields are line lists and the rest destination lists. Only destination lists
    // are trimmed, and the third exit's fields are disabled without a third exit.
    int line = i < 3, off = i % 3 == 2 && !hasExit3;
    uint16_t label = (uint16_t)(LANG_ID(21361) + i);
    d[n++] = off ? DlgTextOff((uint16_t)(190 + i), label) : DlgText((uint16_t)(190 + i), label);
    d[n++] = DlgEdit((uint16_t)(140 + i), f.list[i], ELEMENT_LIST_CHARS,
                     (uint8_t)(DLGE_RANGE | (line ? 0 : DLGE_TRIM) | (off ? DLGE_DISABLED : 0)),
                     line ? DLGK_CONDITION : DLGK_DEPOT, line ? DLGK_CONDITION : DLGK_DEPOT);
  }
  d[n++] = DlgText(ELEMDLG_COPY_BUTTON, LANG_ID(21105));
  d[n++] = DlgText(ELEMDLG_PASTE_BUTTON, LANG_ID(21106));
  // The position of the info button, so only that record is rebuilt after the info text changes.
  int infoAt = n;
  d[n++] = InfoButton(e.x, e.y, e.level);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  // d is kept across reopenings, so the chosen radio and display state stay, and the typed lists
  // stay in f.list.
  for (;;) {
    int r = RunFrontEndDialog(IDD_SWITCH_ROUTES, nullptr, d, CheckRoutes, &f);
    if (r == (int)kInfoButton) {
      EditPositionInfo(e.x, e.y, e.level, 1);
      d[infoAt] = InfoButton(e.x, e.y, e.level);
      continue;
    }
    if (r == (int)ELEMDLG_COPY_BUTTON) {
      // The lists are copied together with the type chosen in the radios at this moment.
      CopyElementListsToClipboard(f.fields, (uint32_t)ChosenRouteType(d, hasExit3));
      continue;
    }
    if (r == (int)ELEMDLG_PASTE_BUTTON) {
      static const int kCapacities[6] = {ELEMENT_LIST_CHARS, ELEMENT_LIST_CHARS,
                                         ELEMENT_LIST_CHARS, ELEMENT_LIST_CHARS,
                                         ELEMENT_LIST_CHARS, ELEMENT_LIST_CHARS};
      uint32_t pasted = PasteElementListsFromClipboard(f.fields, kCapacities);
      // A pasted type selects its radio only when the cell can take it. Any other result leaves
      // the radios as they are.
      if (pasted == SWITCH_ROUTE1 || pasted == SWITCH_ROUTE2 ||
          (pasted == SWITCH_ROUTE3 && hasExit3))
        ShowRouteType(d, (int)pasted);
      continue;
    }
    if (r != DLGR_OK) return kCancelled;
    // OK is returned only after the check has given 0, so result is kStored or kFailed here.
    return f.result;
  }
}

// The record's own dialog for types with data; kStored, kCancelled or kFailed.
int RunDataDialog(const SwitchEdit& e, int type) {
  // The type dialog gives SWITCH_ROUTE1 for every route type, so route lists are reached through
  // that case alone. Types without data give kCancelled.
  switch (type) {
    case SWITCH_ROUTE1: return RunRoutesDialog(e);
    case SWITCH_RATIO: return RunRatioDialog(e);
    case SWITCH_RANDOM: return RunRandomDialog(e);
    case SWITCH_ATTRIBUTES: return RunAttributesDialog(e);
    case SWITCH_STATES: return RunStatesDialog(e);
  }
  return kCancelled;
}

}  // namespace

// ---- EditSwitchAt -----------------------------------------------------------------------------------
int EditSwitchAt(int x, int y, int level, uint32_t newCode, uint32_t previousCode, int exitIndex) {
  // The result is 0 when the code is no switch symbol or the row has no record, 1 when the edit is
  // cancelled or fails, and 2 when a record is stored or changed.
  SwitchEdit e = {};
  e.x = x, e.y = y, e.level = level, e.exitIndex = exitIndex;
  e.newCode = newCode, e.previousCode = previousCode;
  e.sourceIndex = -1;
  if (!ClassifySwitchSymbol(newCode, e.range)) return 0;
  SwitchControl* own = FindSwitchRecord(x, y, level, exitIndex);
  // Index -1 finds any record of the cell, and its number and display state carry over.
  SwitchControl* any = own ? own : FindSwitchRecord(x, y, level, -1);
  // A plain cell takes its directions from the symbol, and a row takes them from its own record. A
  // row without a record gives 0 with no dialog.
  if (exitIndex == 0) {
    GetSwitchConnections(newCode, e.directions);
  } else if (own) {
    e.directions[0] = own->entry, e.directions[1] = own->exit1;
    e.directions[2] = own->exit2, e.directions[3] = own->exit3;
  } else {
    return 0;
  }
  // A multi-entry cell turned into a plain one keeps the record that enters as the new symbol
  // does; the others go only once the user has confirmed a type.
  e.converting = exitIndex == 0 && !own && any;
  const SwitchControl* source = own;
  // Looks for the first row whose entry equals the new symbol's entry. For example, rows with
  // entries 1, 4 and 2 and a new entry of 4 take row 2 as the source.
  if (e.converting)
    for (int i = 1; i <= 4 && !source; i++) {
      SwitchControl* r = FindSwitchRecord(x, y, level, i);
      if (r && r->entry == e.directions[0]) source = r;
    }
  e.sourceIndex = source ? source->exitIndex : -1;
  // The type dialog's default button comes from the source's type, and 0 means none.
  e.type = source ? source->type : 0;
  // An existing cell keeps its number and display state. A new one gets a free number and the
  // remembered form.
  if (any) {
    e.id = any->id;
    e.display = GetSwitchDisplayState(x, y, level);
  } else {
    e.id = FindFreeSwitchId();
    // No free number left: message 21062, and the edit ends as cancelled.
    if (!e.id) {
      ShowErrorText(879, LANG_ID(21062));
      return 1;
    }
    e.display = (uint32_t)GetSwitchSymbolForm();
  }
  // The display state is lowered to the top of the symbol's range.
  if ((int32_t)e.display > e.range[1]) e.display = (uint32_t)e.range[1];
  uint32_t oldId = e.id;
  int chosen = RunTypeDialog(&e);
  if (!chosen) return 1;
  if (chosen >= SWITCH_PLAIN && chosen <= SWITCH_FIXED3) {
    // The same type on an unchanged symbol is not placed again; only the number and display state
    // that differ are written onto the record.
    if (own && own->type == chosen && newCode == previousCode) {
      if (e.id != oldId) SetSwitchId(x, y, level, e.id);
      if (e.display != own->displayState) SetSwitchDisplayState(x, y, level, e.display);
      RememberSwitchForm(e.display);
      return 2;
    }
    // The net is marked modified before the store, whether or not the store succeeds.
    SetNetModified();
    if (StoreSwitch(e, chosen, nullptr, nullptr) == 0) return 2;
    ShowErrorText(801, LANG_ID(8005));
    return 1;
  }
  // The types with data go to their own dialog, and only kStored counts as stored.
  return RunDataDialog(e, chosen) == kStored ? 2 : 1;
}

// ---- EditSwitchExits ----------------------------------------------------------------------------------
namespace {

// A row's directions as placed on its record, with no third exit.
struct ExitRow {
  uint32_t directions[4];  // entry, exit 1, exit 2, 0
};

// The entry rows of a multi-entry symbol; their number.
int SwitchEntryRows(int cls, const uint32_t c[4], ExitRow rows[4]) {
  // Each row is the indexes into c of its entry, exit 1 and exit 2. Class 4 has four rows and
  // every other class two. For example, class 5 row 1 has entry c[1] and exits c[0] and c[3].
  static const int kRows4[4][3] = {{2, 0, 1}, {3, 1, 0}, {0, 2, 3}, {1, 3, 2}};
  static const int kRows5[2][3] = {{0, 1, 2}, {1, 0, 3}};
  static const int kRows3[2][3] = {{2, 0, 3}, {3, 1, 2}};
  // Any class other than 4 or 5 uses kRows3.
  const int(*table)[3] = cls == 4 ? kRows4 : cls == 5 ? kRows5 : kRows3;
  int n = cls == 4 ? 4 : 2;
  for (int i = 0; i < n; i++) {
    rows[i].directions[0] = c[table[i][0]];
    rows[i].directions[1] = c[table[i][1]];
    rows[i].directions[2] = c[table[i][2]];
    rows[i].directions[3] = 0;
  }
  return n;
}

// The first row with that entry, or -1.
int RowOfEntry(const ExitRow* rows, int n, uint32_t entry) {
  for (int i = 0; i < n; i++)
    if (rows[i].directions[0] == entry) return i;
  return -1;
}

// Puts the records of the cell on the rows of their entries: records whose entry no row has are
// deleted, the others take their row's index and directions. All move at once, so records that
// trade rows never meet a taken index. 1 when anything was deleted or moved.
int SortRecordsOntoRows(int x, int y, int level, const ExitRow* rows, int n) {
  SwitchControl* moving[5];
  int count = 0, changed = 0;
  // A second record with the same entry as a taken row is deleted.
  int taken[4] = {0, 0, 0, 0};
  for (int i = 0; i <= 4; i++) {
    SwitchControl* r = FindSwitchRecord(x, y, level, i);
    if (!r) continue;
    int row = RowOfEntry(rows, n, r->entry);
    if (row < 0 || taken[row]) {
      DeleteSwitch(x, y, level, i);
      changed = 1;
      continue;
    }
    taken[row] = 1;
    const uint32_t* dir = rows[row].directions;
    // A record already on its row with the right exits stays linked and is not counted as moved.
    if (r->exitIndex == row + 1 && r->exit1 == dir[1] && r->exit2 == dir[2] && r->exit3 == dir[3])
      continue;
    // Unlinked while its index and directions change, then inserted again by the loop below so the
    // store's order follows the new index.
    StoreUnlink(&SwitchStore, &r->h);
    r->exitIndex = row + 1;
    r->entry = dir[0], r->exit1 = dir[1], r->exit2 = dir[2], r->exit3 = dir[3];
    moving[count++] = r;
  }
  for (int i = 0; i < count; i++) InsertSwitchSorted(moving[i]);
  if (count) {
    changed = 1;
    SetNetModified();
  }
  return changed;
}

// Text 21534 covers SWITCH_FIXED3, SWITCH_ROUTE3 and any other type.
uint32_t RowTypeText(int type) {
  switch (type) {
    case SWITCH_PLAIN: return LANG_ID(21527);
    case SWITCH_FIXED1:
    case SWITCH_FIXED2: return LANG_ID(21528);
    case SWITCH_RATIO: return LANG_ID(21529);
    case SWITCH_RANDOM: return LANG_ID(21530);
    case SWITCH_ATTRIBUTES: return LANG_ID(21531);
    case SWITCH_STATES: return LANG_ID(21532);
    case SWITCH_ROUTE1:
    case SWITCH_ROUTE2: return LANG_ID(21533);
  }
  return LANG_ID(21534);
}

// The exits a row's control can choose, as direction bits.
uint32_t RowChoosableExits(const SwitchControl* r) {
  // A plain switch shows no arrows, a fixed or route switch shows the one exit it sets, and any
  // other type shows all its exits.
  switch (r->type) {
    case SWITCH_PLAIN: return 0;
    case SWITCH_FIXED1:
    case SWITCH_ROUTE1: return r->exit1;
    case SWITCH_FIXED2:
    case SWITCH_ROUTE2: return r->exit2;
  }
  return r->exit1 | r->exit2 | r->exit3;
}

}  // namespace

int EditSwitchExits(int x, int y, int level, uint32_t newCode, uint32_t previousCode) {
  int32_t range[2];
  int cls = ClassifySwitchSymbol(newCode, range);
  // Classes below 3, plain cells and non-switches, give 0 without a dialog.
  if (cls < 3) return 0;
  uint32_t c[4];
  GetSwitchConnections(newCode, c);
  ExitRow rows[4];
  int n = SwitchEntryRows(cls, c, rows);
  int changed = 0;
  int multi = 0;
  // Set when any row record, index 1 to 4, exists.
  for (int i = 1; i <= 4; i++) multi |= FindSwitchRecord(x, y, level, i) != nullptr;
  // Records are sorted when there are no rows yet or the symbol's number has changed. With the
  // same symbol number and rows present, they stay as they are.
  if (!multi || SymbolNumberOf(newCode) != SymbolNumberOf(previousCode))
    changed = SortRecordsOntoRows(x, y, level, rows, n);
  SwitchControl* any = FindSwitchRecord(x, y, level, -1);
  uint32_t id = any ? any->id : FindFreeSwitchId();
  // Without a number nothing is placed, and the result tells whether sorting changed anything.
  if (!id) {
    ShowErrorText(879, LANG_ID(21062));
    return changed;
  }
  uint32_t display = any ? any->displayState : (uint32_t)GetSwitchSymbolForm();
  if ((int32_t)display > range[1]) display = (uint32_t)range[1];
  int added[4] = {0, 0, 0, 0};
  // Each row without a record gets a plain one. When placing fails, only the rows added in this
  // call are deleted, and the sorting stays.
  for (int i = 0; i < n; i++) {
    if (FindSwitchRecord(x, y, level, i + 1)) continue;
    if (PlaceSwitch(x, y, level, i + 1, SWITCH_PLAIN, id, rows[i].directions, display) != 0) {
      ShowErrorText(899, LANG_ID(8005));
      for (int k = 0; k < n; k++)
        if (added[k]) DeleteSwitch(x, y, level, k + 1);
      return changed;
    }
    added[i] = 1;
  }
  for (;;) {
    // The dialog ends with 2 once the cell has no record left.
    SwitchControl* first = FindSwitchRecord(x, y, level, -1);
    if (!first) return 2;
    // Read again on each pass, since the number dialog may have changed it.
    id = first->id;
    char16_t title[160];
    Txt t = Begin(title, 160);
    t.Put(GetLangText(cls == 4 ? LANG_ID(21520) : cls == 5 ? LANG_ID(21535) : LANG_ID(21521)));
    t.Put(u' ');
    t.Num(id);
    t.Put(u' ');
    t.Put(GetLangText(cls == 4 ? LANG_ID(21537) : LANG_ID(21536)));
    // 1 + 4 × 3 + 5 = 18 records fit in 40.
    DialogRecord d[40];
    int k = 0;
    d[k++] = DlgTitleText(title, kHelpExits, DLG_NO_FOCUS);
    // Rows beyond n, or without a record, show their button disabled and nothing else.
    for (int i = 0; i < 4; i++) {
      const SwitchControl* r = i < n ? FindSwitchRecord(x, y, level, i + 1) : nullptr;
      if (!r) {
        d[k++] = DlgTextOff((uint16_t)(120 + i), LANG_ID(21538));
        continue;
      }
      d[k++] = DlgText((uint16_t)(120 + i), LANG_ID(21538));
      d[k++] = DlgText((uint16_t)(190 + i), RowTypeText(r->type));
      // the row's own track, from its entry to its exits, with arrows at the exits its control
      // can choose
      const uint32_t own = r->entry | r->exit1 | r->exit2 | r->exit3;
      // Rows are 30 apart, so row 2 sits at y = 71.
      d[k++] = DlgPreview(8, (int16_t)(11 + 30 * i), RowChoosableExits(r) << 8 | own,
                          DLGP_MASK | DLGP_FRAME);
    }
    d[k++] = DlgText(124, LANG_ID(21309));
    d[k++] = InfoButton(x, y, level);
    d[k++] = DlgOk();
    d[k++] = DlgHelp();
    d[k++] = DlgEnd();
    int r = RunDialog(nullptr, IDD_SWITCH_EXITS, DlgF_Einfach, d);
    // Buttons 120 to 123 edit row records 1 to 4 through EditSwitchAt. A button beyond the rows
    // only reopens.
    if (r >= 120 && r <= 123) {
      if (r - 120 < n) EditSwitchAt(x, y, level, newCode, previousCode, r - 119);
      continue;
    }
    // The number dialog is run on an edit built just for it. The display state is written back
    // even after Cancel, when it is the state read from the cell, and the number only when it has
    // changed.
    if (r == 124) {
      SwitchEdit e = {};
      e.x = x, e.y = y, e.level = level, e.newCode = newCode;
      e.range[0] = range[0], e.range[1] = range[1];
      e.id = id;
      e.display = GetSwitchDisplayState(x, y, level);
      RunNumberDialog(&e);
      SetSwitchDisplayState(x, y, level, e.display);
      RememberSwitchForm(e.display);
      if (e.id != id) SetSwitchId(x, y, level, e.id);
      continue;
    }
    if (r == (int)kInfoButton) {
      EditPositionInfo(x, y, level, 1);
      continue;
    }
    // OK, or any other result, gives 2.
    return 2;
  }
}

// The code the cell holds now is passed as the previous code. Classes 1 and 2 edit the single
// record at index 0, and every other class goes to the exits dialog.
int EditSwitchCell(int x, int y, int level, uint32_t code) {
  uint32_t previous = GetCellResolved(x, y, level);
  int cls = ClassifySwitchSymbol(code, nullptr);
  if (cls == 1 || cls == 2) return EditSwitchAt(x, y, level, code, previous, 0);
  return EditSwitchExits(x, y, level, code, previous);
}

intptr_t QUIL_DLGCALL DlgF_EditWeiTyp(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
  // The default button is set after the plain handler has run.
  if (message == DLGMSG_INITDIALOG) DlgCtlMakeDefault(w, TypeDialogDefault);
  return r;
}

// ---- going to a switch (39) --------------------------------------------------------------------------
int HasSwitchRecords() { return SwitchStore.count > 0; }

namespace {
// Static, so the last number typed stays in the field the next time.
struct GoToForm {
  char16_t number[16];
  uint32_t value;
};
// The number must read, be 1 to SWITCH_ID_MAX and belong to an existing switch. Each failure shows
// its message and stays on field 140.
uint32_t CheckGoTo(DialogRecord*, void* context) {
  GoToForm* f = (GoToForm*)context;
  if (!ReadCount(f->number, &f->value)) {
    ShowErrorText(870, LANG_ID(8006));
    return 140;
  }
  if (f->value < 1 || f->value > SWITCH_ID_MAX) {
    ShowErrorText(871, LANG_ID(21002));
    return 140;
  }
  if (!FindSwitchById(f->value)) {
    ShowErrorText(872, LANG_ID(21004));
    return 140;
  }
  return 0;
}

// Nothing happens without an active edit view or a known position for the number.
void JumpToSwitch(uint32_t id) {
  int x, y, level;
  if (EditViews.active >= 0 && GetSwitchPositionById(id, &x, &y, &level))
    ScrollCellIntoView(EditViews.active, x, y, level);
}
}  // namespace

void GoToSwitchByNumber() {
  // With no switch records the dialog is not opened.
  if (!HasSwitchRecords()) return;
  static GoToForm form;
  DialogRecord d[] = {
      DlgTitle(LANG_ID(21170), kHelpGoTo, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(21171)),
      DlgEdit(140, form.number, 16, DLGE_TRIM),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_SWITCH_GO_TO, nullptr, d, CheckGoTo, &form) != DLGR_OK) return;
  JumpToSwitch(form.value);
}

// ---- the switch list (40) ------------------------------------------------------------------------------
char16_t SwitchTypeLetter(int type) {
  // One letter per type, by index. A type outside the string gives a space.
  const char16_t* letters = GetLangText(LANG_ID(21165));
  int n = StringLength(letters);
  return type >= 0 && type < n ? letters[type] : u' ';
}

namespace {

// The list control's id. A double click also ends the dialog with it as the result.
constexpr uint32_t kList = 106;
constexpr int kEntryChars = 16;  // "nnnnn L " and a cell picture
// The one list state shared with the dialog procedure. Its buffers exist only while ShowSwitchList
// runs.
struct ListState {
  char16_t* text;    // kEntryChars per record
  uint32_t* values;  // (exit index << 24) | (type << 16) | id per entry
  // capacity is the number of entries the buffers hold, and count the number built.
  int capacity, count;
  // Set only while the dialog runs.
  DialogRecord* descriptor;
} Shown;

// The group of a record in views 1 and 2 (lower first), -1 when it belongs to no group.
int GroupOf(const SwitchControl* r, int view) {
  // View 1 groups records by type, 0 to 7. View 2 groups plain cells by exits and class, 0 to 2,
  // and rows by the cell's class, 3 to 5.
  if (view == 1) {
    switch (r->type) {
      case SWITCH_PLAIN: return 0;
      case SWITCH_FIXED1:
      case SWITCH_FIXED2:
      case SWITCH_FIXED3: return 1;
      case SWITCH_ROUTE1:
      case SWITCH_ROUTE2:
      case SWITCH_ROUTE3: return 2;
      case SWITCH_RATIO: return 3;
      case SWITCH_RANDOM: return 4;
      case SWITCH_ATTRIBUTES: return 5;
      case SWITCH_STATES: return 6;
    }
    return 7;
  }
  int cls = ClassifySwitchSymbol(GetCellResolved(r->h.x, r->h.y, r->h.level), nullptr);
  // Without a third exit the group is 0. With a third exit it is 2 in a class-2 cell and 1
  // otherwise.
  if (r->exitIndex == 0) return !r->exit3 ? 0 : cls != 2 ? 1 : 2;
  return cls == 5 ? 3 : cls == 3 ? 4 : 5;
}

// The number is padded to width 5, so 42 gives "   42". Number 0 shows as "*****".
void BuildEntry(char16_t* out, const SwitchControl* r) {
  Txt t = Begin(out, kEntryChars);
  if (r->id)
    t.Num(r->id, 5);
  else
    t.Put(u"*****");
  t.Put(u' ');
  t.Put(SwitchTypeLetter(r->type));
  t.Put(u' ');
  uint32_t code = GetCellResolved(r->h.x, r->h.y, r->h.level);
  // The picture is written past the writer: marker 1, the code's low and high halves, the display
  // state and a terminator. 8 + 4 characters and the zero fit in kEntryChars.
  int n = t.n;
  out[n++] = 1;  // the cell picture: code (two units) and display state
  out[n++] = (char16_t)(code & 0xFFFF);
  out[n++] = (char16_t)(code >> 16);
  out[n++] = (char16_t)r->displayState;
  out[n] = 0;
}

// View 0 lists the store in its order. Views 1 and 2 make one pass per group, so the list is
// ordered by group and by store order within each group. Building stops at capacity.
void BuildList(int view) {
  Shown.count = 0;
  int groups = view == 0 ? 1 : view == 1 ? 8 : 6;
  for (int g = 0; g < groups; g++)
    for (ElementHeader* h = SwitchStore.head; h && Shown.count < Shown.capacity; h = h->next) {
      const SwitchControl* r = (const SwitchControl*)h;
      if (view && GroupOf(r, view) != g) continue;
      BuildEntry(Shown.text + Shown.count * kEntryChars, r);
      // For example, exit index 2, type 5 and number 300 give 0x0205012C.
      Shown.values[Shown.count++] =
          (uint32_t)r->exitIndex << 24 | ((uint32_t)r->type & 0xFF) << 16 | (r->id & 0xFFFF);
    }
}

// The selection goes to an entry whose number equals SwitchListChosen, else to entry 0.
void FillList(WrapWindow w) {
  DlgCtlListReset(w, kList);
  int select = 0;
  for (int i = 0; i < Shown.count; i++) {
    char16_t* p = Shown.text + i * kEntryChars;
    // When adding fails, message 839 is shown and the remaining entries are left out.
    if (DlgCtlListAdd(w, kList, p, p, 0) < 0) {
      ShowErrorText(839, LANG_ID(8005));
      break;
    }
    if ((Shown.values[i] & 0xFFFF) == SwitchListChosen && !select) select = i;
  }
  DlgCtlListSetSel(w, kList, select);
}

// Only a selection inside the built entries changes the chosen number.
void NoteChosen(WrapWindow w) {
  int sel = DlgCtlListGetSel(w, kList);
  if (sel >= 0 && sel < Shown.count) SwitchListChosen = Shown.values[sel] & 0xFFFF;
}

}  // namespace

// Handles the list dialog's messages: it builds the list when the dialog opens, rebuilds it when
// the view radios change, and notes the chosen entry before the dialog ends.
intptr_t QUIL_DLGCALL DlgF_WeiListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      // The plain handler runs first, then the list is built and filled.
      intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
      BuildList(SwitchListView);
      FillList(w);
      return r;
    }
    case 0x002C:  // WM_MEASUREITEM: rows as high as a cell picture
      // The fifth 32-bit field of the measure structure is the item height.
      if (lParam) ((uint32_t*)lParam)[4] = 18;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      // The choice is noted before rebuilding, so the same switch stays selected in the new view.
      if (id >= 400 && id <= 402) {
        NoteChosen(w);
        int view = (int)id - 400;
        if (view != SwitchListView) {
          SwitchListView = view;
          BuildList(view);
          FillList(w);
        }
        return 1;
      }
      if (id == kList) {
        NoteChosen(w);
        // The dialog ends with kList as its result, which ShowSwitchList treats like OK.
        if (notify == 2) DlgCtlEndDialog(w, kList);  // a double click
        return 1;
      }
      // The choice is taken before the plain handler closes the dialog on OK.
      if (id == DLGID_OK) NoteChosen(w);
      return DlgF_Einfach(w, message, wParam, lParam);
    }
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

// Opens the switch list: it sizes the buffers to the record count, runs the list dialog, frees the
// buffers and jumps to the chosen switch.
void ShowSwitchList() {
  if (!HasSwitchRecords()) return;
  SwitchStatistics st;
  // The capacity equals the record count, so every record fits, even in view 0.
  int records = GetSwitchCount(&st);
  int capacity = records;
  Shown.text = (char16_t*)MemAlloc((size_t)capacity * kEntryChars * sizeof(char16_t));
  Shown.values = (uint32_t*)MemAlloc((size_t)capacity * sizeof(uint32_t));
  // When either allocation fails, the other is freed and the dialog is not opened.
  if (!Shown.text || !Shown.values) {
    if (Shown.text) MemFree(Shown.text);
    if (Shown.values) MemFree(Shown.values);
    Shown.text = nullptr, Shown.values = nullptr;
    ShowErrorText(839, LANG_ID(8005));
    return;
  }
  Shown.capacity = capacity;
  char16_t title[96];
  Txt t = Begin(title, 96);
  t.Put(GetLangText(LANG_ID(21160)));
  t.Put(u' ');
  t.Num(records);
  t.Put(u')');
  // The thirteenth figure is the sum of the five cell counts.
  const int32_t figures[13] = {
      st.plain,
      st.fixed,
      st.route,
      st.ratio,
      st.random,
      st.attributes,
      st.states,
      st.twoExitCells,
      st.threeExitCells,
      st.class5Cells,
      st.class3Cells,
      st.class4Cells,
      st.twoExitCells + st.threeExitCells + st.class5Cells + st.class3Cells + st.class4Cells};
  static const uint32_t kFigureTexts[13] = {
      LANG_ID(21166), LANG_ID(21167), LANG_ID(21168), LANG_ID(21169), LANG_ID(21172),
      LANG_ID(21173), LANG_ID(21174), LANG_ID(21175), LANG_ID(21176), LANG_ID(21177),
      LANG_ID(21178), LANG_ID(21179), LANG_ID(21181)};
  char16_t numbers[13][12];
  DialogRecord d[48];
  int n = 0;
  d[n++] = DlgTitleText(title, kHelpList, kList);
  // Texts are 190 + i and the numbers are 210 + i.
  for (int i = 0; i < 13; i++) {
    FormatNumber(numbers[i], 12, figures[i]);
    d[n++] = DlgText((uint16_t)(190 + i), kFigureTexts[i]);
    d[n++] = DlgTextPtr((uint16_t)(210 + i), numbers[i]);
  }
  for (int v = 0; v < 3; v++)
    d[n++] =
        DlgRadio((uint16_t)(400 + v), LANG_ID(21161) + (uint32_t)v, Checked(v == SwitchListView));
  d[n++] = DlgList(kList, nullptr, DLGL_FONT_ONLY);
  d[n++] = DlgOk();
  d[n++] = DlgHelp();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  Shown.descriptor = d;
  int r = RunDialog(nullptr, IDD_SWITCH_LIST, DlgF_WeiListe, d);
  // The state is cleared and freed before the jump, which needs only SwitchListChosen.
  Shown.descriptor = nullptr;
  MemFree(Shown.text);
  MemFree(Shown.values);
  Shown.text = nullptr, Shown.values = nullptr;
  Shown.capacity = Shown.count = 0;
  // Cancel does not jump, though clicks may already have changed SwitchListChosen.
  if (r == DLGR_OK || r == (int)kList) JumpToSwitch(SwitchListChosen);
}

// ---- the remembered symbol form (option key BauformWei): 0..2 ----------------------------------------
static int SymbolForm = 0;
// The form 0 to 2 that new switches start with.
int GetSwitchSymbolForm() { return SymbolForm; }
// 1 for a form outside 0 to 2, which leaves the form unchanged. 0 when it is stored.
int SetSwitchSymbolForm(int form) {
  if (form < 0 || form > 2) return 1;
  SymbolForm = form;
  return 0;
}
