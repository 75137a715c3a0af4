// The construction commands: converting track kinds (dialog 111), building a track line
// (dialog 59) and the random scenery with its block settings (dialogs 60 and 61); the settings
// they remember, which the option file sets too, and the construction origin.
#include "../resources/blocks.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/frontend.h"
#include "app/position_cmds.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/block_commands.h"
#include "views/blocks.h"
#include "views/construction_cmds.h"
#include "views/saved_positions.h"
#include "views/view_services.h"

// Inclusive at both ends: InRange(5, 1, 9) and InRange(9, 1, 9) hold, InRange(10, 1, 9) does not.
static int InRange(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }
// Gives 0 when the descriptor has no item with the id, so a missing button counts as unchecked.
static int CheckedIn(DialogRecord* d, uint32_t id) {
  DialogRecord* r = FindDescriptorItem(d, id);
  return r && (r->button.flags & DLGB_CHECKED);
}
// The first checked radio button of first..first + count - 1 as 0.., -1 when none.
static int ChosenRadio(DialogRecord* d, uint32_t first, int count) {
  // Scans in id order, so when several are checked the lowest id wins.
  for (int i = 0; i < count; i++)
    if (CheckedIn(d, first + (uint32_t)i)) return i;
  return -1;
}

// ---- construction settings -------------------------------------------------------------------
static ConstructionSettings Construction = {1, 1,     1,    {10, 10, 10, 10, 10}, 1, 10, 20, 20, 0,
                                            0, 32767, 32767};
// These are the conversion dialog's source kind, target kind and mode. The starting values are the
// same ones SetStrUmbSettings falls back to.
static int StrUmbFrom = 0, StrUmbTo = 1, StrUmbMode = 1;

void GetConstructionSettings(ConstructionSettings* out) {
  // Copies the whole structure; a null pointer is ignored.
  if (out) *out = Construction;
}

// Returns 0 when every field passes and 1 otherwise. Each field is stored as soon as it passes its
// check, so a rejected field leaves the fields checked before it already changed and the later
// ones untouched.
int SetConstructionSettings(const ConstructionSettings* in) {
  if (!in) return 1;
  if (!InRange(in->lineWidth, 1, 9)) return 1;
  Construction.lineWidth = in->lineWidth;
  if (!InRange(in->lineKind, 1, 25)) return 1;
  Construction.lineKind = in->lineKind;
  if (!InRange(in->continueFlag, 0, 1)) return 1;
  Construction.continueFlag = in->continueFlag;
  for (int i = 0; i < 5; i++) {
    if (!InRange(in->counts[i], 0, 64)) return 1;
    Construction.counts[i] = in->counts[i];
  }
  if (!InRange(in->areaChoice, 1, 10)) return 1;
  Construction.areaChoice = in->areaChoice;
  if (!InRange(in->blockNumber, 1, 5000)) return 1;
  Construction.blockNumber = in->blockNumber;
  if (!InRange(in->blockWidth, 15, 30)) return 1;
  Construction.blockWidth = in->blockWidth;
  if (!InRange(in->blockHeight, 15, 30)) return 1;
  Construction.blockHeight = in->blockHeight;
  // The area must be non-empty on both axes, with X1 < X2 and Y1 < Y2. The four corners are stored
  // together, and only when all of them pass.
  if (in->areaX1 < 0 || in->areaY1 < 0 || in->areaX2 > 32768 || in->areaY2 > 32768 ||
      in->areaX1 >= in->areaX2 || in->areaY1 >= in->areaY2)
    return 1;
  Construction.areaX1 = in->areaX1;
  Construction.areaY1 = in->areaY1;
  Construction.areaX2 = in->areaX2;
  Construction.areaY2 = in->areaY2;
  return 0;
}

void GetStrUmbSettings(int* from, int* to, int* mode) {
  if (from) *from = StrUmbFrom;
  if (to) *to = StrUmbTo;
  if (mode) *mode = StrUmbMode;
}

// From and to are indexes 0..13 into the conversion kind tables. Mode -1, or an index out of
// range, resets the three values to 0, 1, 1. The reset returns 0 only for -1 with both indexes in
// range. Any other mode is stored without a check.
int SetStrUmbSettings(int from, int to, int mode) {
  if (mode == -1 || !InRange(from, 0, 13) || !InRange(to, 0, 13)) {
    StrUmbFrom = 0;
    StrUmbTo = 1;
    StrUmbMode = 1;
    return mode == -1 && InRange(from, 0, 13) && InRange(to, 0, 13) ? 0 : 1;
  }
  StrUmbFrom = from;
  StrUmbTo = to;
  StrUmbMode = mode;
  return 0;
}

// The x coordinate is the return value and y goes through the pointer. The track-line command
// treats a negative x as no origin.
int GetConstructionOrigin(int* y) {
  if (y) *y = DocState.constructionY;
  return DocState.constructionX;
}

void SetConstructionOrigin(int x, int y) {
  DocState.constructionX = x;
  DocState.constructionY = y;
}

// ---- track kinds ----------------------------------------------------------------------------------
// The kinds of the conversion dialog and the texts naming them (the track-line choice of each).
static const uint16_t kConvertKinds[14] = {0x1000, 0x1200, 0x1400, 0x1600, 0x0000, 0x0400, 0x0800,
                                           0x0C00, 0x2000, 0x2400, 0x2800, 0x2C00, 0x3000, 0x1C00};
// Holds the track-line choice number 1..25 for each entry of kConvertKinds. The entry at index i
// uses radio text KIND_TEXT_FIRST + choice - 1, so index 12 (choice 21) uses text 20280.
static const uint8_t kConvertKindChoice[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 23};
constexpr uint32_t KIND_TEXT_FIRST = 20260;  // texts of the track-line choices 1..25

void ConvertTrackKindCommand() {
  if (!BlockCommandSlot()) return;
  int from, to, mode;
  GetStrUmbSettings(&from, &to, &mode);
  const int marked = BlockMarkingOn();
  const uint8_t on = DLGB_CHECKED;
  // Holds 46 records for the 42 built below: the title, four group labels, 28 kind radios, six
  // mode radios, OK, Cancel and the end marker.
  DialogRecord d[14 * 2 + 6 + 12];
  int n = 0;
  d[n++] = DlgTitle(marked ? LANG_ID(20240) : LANG_ID(20257), 0, DLG_NO_FOCUS);
  d[n++] = DlgText(190, LANG_ID(20241));
  for (int i = 0; i < 14; i++)
    d[n++] = DlgRadio((uint16_t)(400 + i), (uint16_t)(KIND_TEXT_FIRST + kConvertKindChoice[i] - 1),
                      i == from ? on : 0);
  d[n++] = DlgText(191, LANG_ID(20242));
  for (int i = 0; i < 14; i++)
    d[n++] = DlgRadio((uint16_t)(420 + i), (uint16_t)(KIND_TEXT_FIRST + kConvertKindChoice[i] - 1),
                      i == to ? on : 0);
  d[n++] = DlgText(192, LANG_ID(20243));
  // The low two bits of mode pick the first group's radio; a value of 0 or 3 shows the third
  // radio.
  d[n++] = DlgRadio(440, LANG_ID(20244), (mode & 3) == 1 ? on : 0);
  d[n++] = DlgRadio(441, LANG_ID(20245), (mode & 3) == 2 ? on : 0);
  d[n++] = DlgRadio(442, LANG_ID(20246), (mode & 3) == 0 || (mode & 3) == 3 ? on : 0);
  d[n++] = DlgText(193, LANG_ID(20247));
  // Bits 2 and 3 pick the second group's radio the same way; 0 or 12 shows the third radio.
  d[n++] = DlgRadio(450, LANG_ID(20248), (mode & 12) == 4 ? on : 0);
  d[n++] = DlgRadio(451, LANG_ID(20249), (mode & 12) == 8 ? on : 0);
  d[n++] = DlgRadio(452, LANG_ID(20250), (mode & 12) == 0 || (mode & 12) == 12 ? on : 0);
  d[n++] = DlgOk();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  // Cancel leaves the stored from, to and mode unchanged.
  if (RunDialog(nullptr, IDD_CONVERT_KINDS, DlgF_Einfach, d) != DLGR_OK) return;
  from = ChosenRadio(d, 400, 14);
  to = ChosenRadio(d, 420, 14);
  // With no radio checked in either kind group, nothing is stored and nothing is converted.
  if (from < 0 || to < 0) return;
  // The third radio of each group adds no bits. So checking 441 and 450 gives 2 | 4 = 6, and
  // checking 442 with 452 gives 0.
  mode = (CheckedIn(d, 440) ? 1 : 0) | (CheckedIn(d, 441) ? 2 : 0) | (CheckedIn(d, 450) ? 4 : 0) |
         (CheckedIn(d, 451) ? 8 : 0);
  // The choice is stored before the box is read, so it is remembered even when the conversion then
  // fails.
  SetStrUmbSettings(from, to, mode);
  MarkedBox b;
  int isMarked;
  // The info text appears when no box can be taken or when the conversion returns 1. When the box
  // fails, || skips the conversion.
  if (BlockCommandBox(&b, &isMarked) ||
      ConvertTrackKind(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, kConvertKinds[from], kConvertKinds[to],
                       mode) == 1)
    ShowInfoText(900, LANG_ID(20021));
}

// ---- track line ------------------------------------------------------------------------------------
struct LineForm {
  // Edit texts for fields 140..145, in this order.
  char16_t text[6][16];  // start x, y, end x, y, level, width
  // Parsed numbers, filled in by CheckLineFields when the dialog is confirmed.
  int64_t value[6];
};

// Returns 0 to accept the dialog, else the id of the failing field 140..145 after showing its
// message. All six fields are parsed before any range check, so an unreadable level is reported
// ahead of a coordinate out of range.
static uint32_t CheckLineFields(DialogRecord*, void* context) {
  LineForm* f = (LineForm*)context;
  for (int i = 0; i < 6; i++)
    if (!ReadIntField(f->text[i], &f->value[i])) {
      ShowErrorText(901, LANG_ID(8006));
      return 140 + (uint32_t)i;
    }
  for (int i = 0; i < 4; i++)
    if (!InRange(f->value[i], 0, GRID_MAX_XY)) {
      ShowErrorText(902, LANG_ID(20001));
      return 140 + (uint32_t)i;
    }
  if (!InRange(f->value[4], GRID_LEVEL_BOTTOM, 0)) {
    ShowErrorText(918, LANG_ID(20008));
    return 144;
  }
  if (!InRange(f->value[5], 1, 9)) {
    ShowErrorText(906, LANG_ID(20002));
    return 145;
  }
  return 0;
}

// Moves one cell towards the target: (5, 9) gives 6, (9, 5) gives 8, and equal values stay.
static int StepTowards(int from, int to) {
  return from < to ? from + 1 : from > to ? from - 1 : from;
}

void BuildTrackLineCommand() {
  EditViewSlot* s = BlockCommandSlot();
  if (!s) return;
  ConstructionSettings cs;
  GetConstructionSettings(&cs);
  // Its address is the check callback's context. Its texts are refilled on each call from the
  // origin, cursor and stored width, and they keep what was typed between retries inside the loop.
  static LineForm form;
  int originY, originX = GetConstructionOrigin(&originY);
  int startX = originX, startY = originY;
  // A negative x origin means none is set, so saved position 0 gives the start instead.
  if (originX < 0) GetSavedPosition(0, &startX, &startY, nullptr, nullptr, nullptr);
  const int initial[6] = {startX, startY, s->cursorX, s->cursorY, s->cursorLevel, cs.lineWidth};
  for (int i = 0; i < 6; i++) FormatCopyLine(form.text[i], 16, "%i", initial[i]);
  int choice = cs.lineKind;
  int flag = cs.continueFlag;
  for (;;) {
    const uint8_t on = DLGB_CHECKED;
    DialogRecord d[48];
    int n = 0;
    d[n++] = DlgTitle(LANG_ID(20170), 0, DLG_NO_FOCUS);
    d[n++] = DlgText(190, LANG_ID(20171));
    d[n++] = DlgText(191, LANG_ID(20172));
    d[n++] = DlgText(192, LANG_ID(20173));
    d[n++] = DlgText(193, LANG_ID(20174));
    d[n++] = DlgText(194, LANG_ID(20175));
    for (int i = 0; i < 6; i++) d[n++] = DlgEdit((uint16_t)(140 + i), form.text[i], 15, 0);
    for (int i = 0; i < 25; i++)
      d[n++] =
          DlgRadio((uint16_t)(400 + i), (uint16_t)(KIND_TEXT_FIRST + i), i + 1 == choice ? on : 0);
    d[n++] = DlgCheck(470, LANG_ID(20176), flag ? on : 0);
    d[n++] = DlgOk();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    // CheckLineFields runs on OK and keeps the dialog open until it returns 0, so form.value holds
    // checked numbers from here on.
    if (RunFrontEndDialog(IDD_TRACK_LINE, nullptr, d, CheckLineFields, &form) != DLGR_OK) return;
    choice = ChosenRadio(d, 400, 25) + 1;
    // With no kind radio checked, -1 + 1 gives 0, which falls back to the stored kind.
    if (choice < 1) choice = cs.lineKind;
    flag = CheckedIn(d, 470) ? 1 : 0;
    // Settings are re-read so that only the width, kind and continue flag are changed when they
    // are written back.
    GetConstructionSettings(&cs);
    cs.lineWidth = (int)form.value[5];
    cs.lineKind = choice;
    cs.continueFlag = flag;
    SetConstructionSettings(&cs);
    int x1 = (int)form.value[0], y1 = (int)form.value[1];
    const int x2 = (int)form.value[2], y2 = (int)form.value[3], level = (int)form.value[4];
    originX = GetConstructionOrigin(&originY);
    // With the continue flag, a start equal to the last end moves one cell towards the end. An
    // origin of (10, 10) and an end of (14, 12) start the line at (11, 11).
    if (flag && x1 == originX && y1 == originY) {
      x1 = StepTowards(x1, x2);
      y1 = StepTowards(y1, y2);
    }
    int r = BuildTrackLine(x1, y1, x2, y2, level, cs.lineWidth, TrackLineKindOfChoice(choice));
    // Result 2 leaves the origin where it was and, after its error text, reopens the dialog with
    // the typed values. Every other result ends the command.
    if (flag && r != 2) SetConstructionOrigin(x2, y2);
    if (r == 1) ShowInfoText(904, LANG_ID(20004));
    if (r == 3) {
      ShowErrorText(903, LANG_ID(20003));
      ShowInfoText(904, LANG_ID(20004));
    }
    if (r != 2) return;
    ShowErrorText(905, LANG_ID(20005));
  }
}

// ---- random scenery ------------------------------------------------------------------------------------
// Field 140 (the number) is off for one block at the cursor; the own area's fields only for it.
static void UpdateBauFlaecheFields(WrapWindow w) {
  DlgCtlEnable(w, 140, !DlgCtlIsChecked(w, 400));
  const int own = DlgCtlIsChecked(w, 409);
  for (uint32_t id = 141; id <= 144; id++) DlgCtlEnable(w, id, own);
}

intptr_t QUIL_DLGCALL DlgF_BauFlaeche(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  // The standard handler runs first, and its result is returned unchanged; the field enabling is
  // only added on top.
  intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
  if (message == DLGMSG_INITDIALOG) UpdateBauFlaecheFields(w);
  // The low word of wParam is the control id, so a click on any of the ten area radios refreshes
  // the fields.
  if (message == DLGMSG_COMMAND && (wParam & 0xFFFF) >= 400 && (wParam & 0xFFFF) <= 409)
    UpdateBauFlaecheFields(w);
  return r;
}

struct SceneryForm {
  char16_t number[16];
  char16_t area[4][16];
  int64_t numberValue, areaValue[4];
  int choice;  // 1..10, taken from the descriptor before the check
  // The block size is copied from the settings so that CheckSceneryFields can compare the area
  // against it.
  int width, height;
  DialogRecord* descriptor;
};

static uint32_t CheckSceneryFields(DialogRecord* d, void* context) {
  SceneryForm* f = (SceneryForm*)context;
  // With no radio checked, -1 + 1 gives 0. That skips the area checks but, being other than 1,
  // still requires the number.
  f->choice = ChosenRadio(d, 400, 10) + 1;
  if (f->choice == 10) {
    for (int i = 0; i < 4; i++)
      if (!ReadIntField(f->area[i], &f->areaValue[i])) {
        ShowErrorText(911, LANG_ID(8006));
        return 141 + (uint32_t)i;
      }
    for (int i = 0; i < 4; i++)
      if (!InRange(f->areaValue[i], 0, GRID_MAX_XY)) {
        ShowErrorText(912, LANG_ID(20001));
        return 141 + (uint32_t)i;
      }
  }
  if (f->choice == 9 || f->choice == 10) {
    int64_t w, h;
    if (f->choice == 9) {
      MarkedBox b = MarkedBlockBox();
      w = b.x2 - b.x1, h = b.y2 - b.y1;
    } else {
      w = f->areaValue[2] - f->areaValue[0], h = f->areaValue[3] - f->areaValue[1];
    }
    // Width and height are corner differences: an area 100..120 gives 20, too small for a block
    // width of 21. The error returns field 141 for the own area, or radio 408 for the marked
    // block.
    if (w < f->width || h < f->height) {
      ShowErrorText(913, LANG_ID(20010));
      return f->choice == 10 ? 141 : 400 + 8;
    }
  }
  // Choice 1 places one block at the cursor, so its number field is neither read nor checked.
  if (f->choice != 1) {
    if (!ReadIntField(f->number, &f->numberValue)) {
      ShowErrorText(914, LANG_ID(8006));
      return 140;
    }
    if (!InRange(f->numberValue, 1, 5000)) {
      ShowErrorText(915, LANG_ID(20011));
      return 140;
    }
  }
  return 0;
}

// Dialog 61: the five counts and the block size.
struct BlockSettingsForm {
  char16_t text[7][16];  // five counts, width, height
  int64_t value[7];
};

// Unreadable counts are taken as 0 rather than rejected, but width and height must parse. Each
// count must lie in 0..64 and at least one must be above 0; the size must lie in 15..30. These are
// the ranges SetConstructionSettings enforces.
static uint32_t CheckBlockSettings(DialogRecord*, void* context) {
  BlockSettingsForm* f = (BlockSettingsForm*)context;
  for (int i = 0; i < 5; i++)
    if (!ReadIntField(f->text[i], &f->value[i])) f->value[i] = 0;
  for (int i = 5; i < 7; i++)
    if (!ReadIntField(f->text[i], &f->value[i])) {
      ShowErrorText(921, LANG_ID(8006));
      return 140 + (uint32_t)i;
    }
  int any = 0;
  for (int i = 0; i < 5; i++) {
    if (f->value[i] > 64 || f->value[i] < 0) {
      ShowErrorText(922, LANG_ID(20013));
      return 140 + (uint32_t)i;
    }
    any |= f->value[i] > 0;
  }
  if (!any) {
    ShowErrorText(923, LANG_ID(20014));
    return 140;
  }
  if (!InRange(f->value[5], 15, 30)) {
    ShowErrorText(924, LANG_ID(20015));
    return 145;
  }
  if (!InRange(f->value[6], 15, 30)) {
    ShowErrorText(925, LANG_ID(20016));
    return 146;
  }
  return 0;
}

void EditRandomBlockSettings() {
  ConstructionSettings cs;
  GetConstructionSettings(&cs);
  static BlockSettingsForm form;
  for (int i = 0; i < 5; i++) FormatCopyLine(form.text[i], 16, "%u", (unsigned)cs.counts[i]);
  FormatCopyLine(form.text[5], 16, "%u", (unsigned)cs.blockWidth);
  FormatCopyLine(form.text[6], 16, "%u", (unsigned)cs.blockHeight);
  DialogRecord d[20];
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(20196), 0, DLG_NO_FOCUS);
  // Labels 190..194 take texts 20197..20201, one for each count.
  for (int i = 0; i < 5; i++) d[n++] = DlgText((uint16_t)(190 + i), (uint16_t)(20197 + i));
  d[n++] = DlgText(195, LANG_ID(20202));
  d[n++] = DlgText(196, LANG_ID(20203));
  for (int i = 0; i < 7; i++) d[n++] = DlgEdit((uint16_t)(140 + i), form.text[i], 15, 0);
  d[n++] = DlgOk();
  d[n++] = DlgCancel();
  d[n++] = DlgEnd();
  if (RunFrontEndDialog(IDD_RANDOM_SETTINGS, nullptr, d, CheckBlockSettings, &form) != DLGR_OK)
    return;
  // The check has already kept all seven values within the ranges SetConstructionSettings tests
  // for them.
  for (int i = 0; i < 5; i++) cs.counts[i] = (int32_t)form.value[i];
  cs.blockWidth = (int32_t)form.value[5];
  cs.blockHeight = (int32_t)form.value[6];
  SetConstructionSettings(&cs);
}

// The centred squares of choices 2..8: their low and high coordinate on both axes.
static const int kSquares[7][2] = {{16128, 16639}, {15872, 16895}, {15360, 17407}, {14336, 18431},
                                   {12288, 20479}, {8192, 24575},  {0, 32767}};

void PlaceRandomBlocksCommand() {
  EditViewSlot* s = BlockCommandSlot();
  if (!s) return;
  // Static because its address is the check callback's context; its fields are refilled from the
  // settings on each pass.
  static SceneryForm form;
  for (;;) {
    ConstructionSettings cs;
    GetConstructionSettings(&cs);
    // Each pass refills the number and area texts from the settings. Text typed before pressing
    // the settings button is therefore replaced by the stored values.
    FormatCopyLine(form.number, 16, "%i", cs.blockNumber);
    const int area[4] = {cs.areaX1, cs.areaY1, cs.areaX2, cs.areaY2};
    for (int i = 0; i < 4; i++) FormatCopyLine(form.area[i], 16, "%i", area[i]);
    form.width = cs.blockWidth;
    form.height = cs.blockHeight;
    const uint8_t on = DLGB_CHECKED;
    DialogRecord d[30];
    int n = 0;
    d[n++] = DlgTitle(LANG_ID(20180), 0, DLG_NO_FOCUS);
    d[n++] = DlgText(190, LANG_ID(20181));
    for (int i = 0; i < 10; i++)
      d[n++] =
          DlgRadio((uint16_t)(400 + i), (uint16_t)(20182 + i), i + 1 == cs.areaChoice ? on : 0);
    d[n++] = DlgText(191, LANG_ID(20192));
    d[n++] = DlgText(192, LANG_ID(20193));
    d[n++] = DlgText(193, LANG_ID(20194));
    d[n++] = DlgEdit(140, form.number, 15, 0);
    for (int i = 0; i < 4; i++) d[n++] = DlgEdit((uint16_t)(141 + i), form.area[i], 15, 0);
    d[n++] = DlgText(120, LANG_ID(20195));
    d[n++] = DlgOk();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    int r = RunFrontEndDialog(IDD_RANDOM_BLOCKS, DlgF_BauFlaeche, d, CheckSceneryFields, &form);
    // The stored area choice is updated only when a radio is checked. The typed number and area
    // texts are not stored on this path.
    if (r == 120) {  // the block settings, then the dialog again
      cs.areaChoice = ChosenRadio(d, 400, 10) + 1;
      if (cs.areaChoice >= 1) SetConstructionSettings(&cs);
      EditRandomBlockSettings();
      continue;
    }
    if (r != DLGR_OK) return;
    GetConstructionSettings(&cs);
    cs.areaChoice = form.choice;
    // Only choice 10 changes the stored area, and only choices other than 1 change the stored
    // number. Choice 1 therefore keeps the previous number for later runs.
    if (form.choice == 10) {
      cs.areaX1 = (int32_t)form.areaValue[0], cs.areaY1 = (int32_t)form.areaValue[1];
      cs.areaX2 = (int32_t)form.areaValue[2], cs.areaY2 = (int32_t)form.areaValue[3];
    }
    if (form.choice != 1) cs.blockNumber = (int32_t)form.numberValue;
    SetConstructionSettings(&cs);
    int x1, y1, x2, y2, number = cs.blockNumber;
    if (form.choice == 1) {
      // The box spans blockWidth cells around the cursor. A cursor x of 100 with width 20 gives
      // 90..110; width 21 gives 89..110.
      x1 = s->cursorX - (cs.blockWidth + 1) / 2, x2 = s->cursorX + cs.blockWidth / 2;
      y1 = s->cursorY - (cs.blockHeight + 1) / 2, y2 = s->cursorY + cs.blockHeight / 2;
      number = 1;
    } else if (form.choice <= 8) {
      // Choices 2..8 index the square table from 0. Choice 2 covers 16128..16639 on both axes, and
      // choice 8 covers the whole 0..32767.
      x1 = y1 = kSquares[form.choice - 2][0];
      x2 = y2 = kSquares[form.choice - 2][1];
    } else if (form.choice == 9) {
      // The mark mode is set before the marked box is read.
      SetBlockMarkMode(1);
      MarkedBox b = MarkedBlockBox();
      x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
    } else {
      x1 = cs.areaX1, y1 = cs.areaY1, x2 = cs.areaX2, y2 = cs.areaY2;
    }
    // Choice 1 passes a number of 1, so the stored number is not used for it.
    int result =
        PlaceRandomBlocks(x1, y1, x2, y2, number, cs.blockWidth, cs.blockHeight, cs.counts);
    if (result == 1) ShowErrorText(916, LANG_ID(20003));
    // Only the low byte is compared, so 3 with higher bits set still shows this message; a result
    // of 1 has its own message above.
    if ((result & 0xFF) == 3) ShowErrorText(917, LANG_ID(20012));
    return;
  }
}
