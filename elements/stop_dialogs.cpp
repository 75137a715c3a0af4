// The property dialogs of stops, slow sections and buffer stops. Each dialog shows the element's
// values, checks what was typed field by field in the order of the dialog and opens again on the
// first faulty field with the typed text kept. A field the user left as it was shown keeps the
// stored value exactly (a speed limit or wait that is no whole number, a list too long for its
// field), and OK without any change writes nothing.
#include "elements/stop_dialogs.h"
#include "../resources/stop_dialogs.h"
#include "app/frontend.h"
#include "app/position_dialogs.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/prell.h"
#include "elements/schedule_text.h"
#include "model/grid.h"
#include "views/view_services.h"

// The categories, flags and time a new stop starts with when StoreHstSwitch is set. They are set
// after each written stop, and the flags also after a cancelled dialog.
StopDialogMemory StopRemembered = {0, 0, 0};
// The limits of a new slow section by column (A, B, C) and train type, in thousandths, set
// whenever a slow section is about to be written.
int32_t SlowSectionRemembered[3][10] = {};

// Returns 0 for a text of only blanks, leaving the value untouched. Returns 2 for anything but
// digits with surrounding blanks and, when sign is set, an optional sign. Otherwise returns 1 with
// the value, so "-7" gives -7 only with sign and 2 without.
int ReadWholeNumber(const char16_t* text, int64_t* value, int sign) {
  const char16_t* p = text;
  while (*p == u' ' || *p == u'\t') p++;
  if (!*p) return 0;
  int negative = 0;
  if (sign && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
  if (*p < u'0' || *p > u'9') return 2;
  int64_t v = 0;
  for (; *p >= u'0' && *p <= u'9'; p++)
    if (v < 1000000000000LL) v = v * 10 + (*p - u'0');
  while (*p == u' ' || *p == u'\t') p++;
  if (*p) return 2;
  *value = negative ? -v : v;
  return 1;
}

namespace {

// RunFrontEndDialog returns this id for the info button; each dialog then opens the position info
// and shows itself again.
constexpr uint32_t kInfoButton = 103;
const uint32_t kDirectionTexts[3] = {LANG_ID(19100), LANG_ID(19101), LANG_ID(19102)};
const uint32_t kTypeTexts[10] = {LANG_ID(19120), LANG_ID(19121), LANG_ID(19122), LANG_ID(19123),
                                 LANG_ID(19124), LANG_ID(19125), LANG_ID(19126), LANG_ID(19127),
                                 LANG_ID(19128), LANG_ID(19129)};
const uint32_t kMarkTexts[3] = {LANG_ID(19130), LANG_ID(19131), LANG_ID(19132)};

// ---- small helpers ----------------------------------------------------------------------------------
void PutNumber(char16_t* out, int capacity, int64_t v, int width) {
  char16_t digits[24];
  uint64_t u = v < 0 ? (uint64_t)(-v) : (uint64_t)v;
  int d = 0;
  do {
    digits[d++] = (char16_t)(u'0' + u % 10);
    u /= 10;
  } while (u);
  int n = 0;
  for (int i = d + (v < 0); i < width && n < capacity - 1; i++) out[n++] = u' ';
  if (v < 0 && n < capacity - 1) out[n++] = u'-';
  while (d && n < capacity - 1) out[n++] = digits[--d];
  out[n] = 0;
}

// Field texts compared as the user sees them: blanks before and after do not count.
int SameText(const char16_t* a, const char16_t* b) {
  while (*a == u' ') a++;
  while (*b == u' ') b++;
  // Only spaces are trimmed; tabs and inner blanks count.
  int na = StringLength(a), nb = StringLength(b);
  while (na && a[na - 1] == u' ') na--;
  while (nb && b[nb - 1] == u' ') nb--;
  if (na != nb) return 0;
  for (int i = 0; i < na; i++)
    if (a[i] != b[i]) return 0;
  return 1;
}

int IsChecked(DialogRecord* d, uint32_t id) {
  DialogRecord* r = FindDescriptorItem(d, id);
  // A missing item counts as unchecked.
  return r && (r->button.flags & DLGB_CHECKED) ? 1 : 0;
}

DialogRecord InfoButton(int x, int y, int level) {
  return DlgText(kInfoButton, GetInfoTextSize(x, y, level) ? LANG_ID(2200) : LANG_ID(2201));
}

// The direction choice of stops and slow sections: the symbol's direction a, the opposite one b,
// or both; radio buttons 450..452, each with its picture below it: the line of the track through
// the cell as the element lies on it (connection bits a and b of a diagram mask) with an arrow at
// the end that the trains of the choice leave by.
struct Directions {
  uint32_t a, b;
};
// The low three bits of the code name connection a, and b is its partner n ^ 1: code 2 gives a 4
// and b 8, code 3 gives a 8 and b 4.
Directions DirectionsOf(uint32_t code) {
  uint32_t n = code & 7;
  return {1u << n, 1u << (n ^ 1)};
}
int DirectionChoice(const Directions& d, uint32_t mask) {
  // Choice 0 stands for a alone and also for a mask with neither bit; 1 is b alone and 2 is both.
  if ((mask & d.b) && !(mask & d.a)) return 1;
  if ((mask & d.a) && (mask & d.b)) return 2;
  return 0;
}
uint32_t DirectionMask(const Directions& d, int choice) {
  // Choice 0 gives a, so a mask with neither bit comes back as a once written.
  return choice == 1 ? d.b : choice == 2 ? (d.a | d.b) : d.a;
}
int AddDirectionChoice(DialogRecord* rec, const Directions& dirs, int choice, int16_t x,
                       int16_t y) {
  // Adds six records, a radio button and a preview for each choice, with the previews 62 units
  // apart. The preview value has the choice's bits from bit 8 and both connections in the low
  // bits.
  int n = 0;
  uint32_t all = dirs.a | dirs.b;
  const uint32_t shown[3] = {dirs.a, dirs.b, all};
  for (int i = 0; i < 3; i++) {
    rec[n++] = DlgRadio((uint16_t)(450 + i), kDirectionTexts[i], choice == i ? DLGB_CHECKED : 0);
    rec[n++] = DlgPreview((int16_t)(x + 62 * i), y, shown[i] << 8 | all, DLGP_MASK | DLGP_FRAME);
  }
  return n;
}
int ReadDirectionChoice(DialogRecord* d) {
  // Only 451 and 452 are asked; with neither checked the choice is 0.
  for (int i = 1; i < 3; i++)
    if (IsChecked(d, 450 + (uint32_t)i)) return i;
  return 0;
}

// The state shown by the scroll bar 340.
uint32_t ReadState(DialogRecord* d, uint32_t fallback) {
  DialogRecord* r = FindDescriptorItem(d, 340);
  return r ? r->cellStep.value : fallback;
}
// A state outside the range goes to its nearer end, so 20 in 0..16 gives 16.
uint32_t ClampState(int64_t state, const int32_t range[2]) {
  if (state < range[0]) return (uint32_t)range[0];
  if (state > range[1]) return (uint32_t)range[1];
  return (uint32_t)state;
}

// The chosen state becomes the default of new elements of the kind; the palette shows it.
void RememberState(int (*get)(), int (*set)(int), uint32_t state) {
  // Nothing happens when the default already matches; the palette is redrawn only when the setter
  // accepts the state by returning 0.
  if ((int)state == get()) return;
  if (set((int)state) == 0) DrawSymbolPalette(nullptr);
}

// ---- stop (16) --------------------------------------------------------------------------------------
constexpr int kListChars = COND_TEXT_CAPACITY;
constexpr int kWeightedChars = 600;

// Lives across the reopening of the dialog. The edit buffers hold what the user typed and the
// shown copies what they held when the dialog opened. The stored fields describe the record, and
// CheckStop fills the checked values.
struct StopForm {
  char16_t lines[kListChars];
  char16_t weighted[kWeightedChars];
  char16_t time[16];
  // what the fields showed when the dialog opened, and what the record holds
  char16_t shownLines[kListChars];
  char16_t shownWeighted[kWeightedChars];
  char16_t shownTime[16];
  int linesKept;    // the shown line text does not stand for the stored list (hidden or cut)
  int linesHidden;  // the stored list was not shown at all
  int weightedKept;
  // In thousandths, like time2.
  uint32_t storedTime;
  // the checked values
  uint32_t categories, flags, time2;
  uint32_t lineWords[COND_MAX_WORDS];
  int lineCount;
  uint16_t pairs[2 * VALUE_PAIR_MAX];
  int pairCount;
  const uint32_t* storedLines;
  int storedLineCount;
  const uint32_t* storedWeighted;
  int storedWeightedCount;
  uint32_t storedFlags;
};

// Runs on OK. Returns 0 with the checked values filled, or, after a message, the id of the first
// faulty field in dialog order: 470 categories, 140 lines, 141 speed limit, 142 weighted list.
uint32_t CheckStop(DialogRecord* d, void* context) {
  StopForm* f = (StopForm*)context;
  f->categories = 0;
  for (int i = 0; i < 10; i++)
    if (IsChecked(d, 470 + (uint32_t)i)) f->categories |= 1u << i;
  uint32_t flags = 0;
  if (IsChecked(d, 480)) flags |= HST_NO_CATEGORY;
  if (IsChecked(d, 481)) flags |= HST_EXCLUDE_A;
  if (IsChecked(d, 482)) flags |= HST_EXCLUDE_B;
  if (IsChecked(d, 484)) flags |= HST_TWO_STATE;
  // The mark radio buttons give flag bit 1 (486), bit 2 (487) or neither (485).
  if (IsChecked(d, 486))
    flags |= 1;
  else if (IsChecked(d, 487))
    flags |= 2;
  // A stop needs at least one category or the no-category box.
  if (!f->categories && !(flags & HST_NO_CATEGORY)) {
    ShowErrorText(349, LANG_ID(18006));
    return 470;
  }
  // the line list
  if (f->linesKept && SameText(f->lines, f->shownLines)) {
    f->lineCount = f->storedLineCount;
    if (f->lineCount) CopyMem(f->lineWords, f->storedLines, (size_t)f->lineCount * 4);
  } else {
    int n = ParseConditionText(f->lines, f->lineWords, COND_KIND_ACTIONS, f->lineWords, 0, 0);
    if (n < 0) return 140;
    f->lineCount = n;
  }
  // a list the dialog did not show keeps whether it counts
  int counts = !f->linesHidden || (f->storedFlags & (HST_ONLY_LINES | HST_EXCEPT_LINES));
  // Box 483 picks except-lines over only-lines; an empty list sets neither.
  if (f->lineCount && counts) flags |= IsChecked(d, 483) ? HST_EXCEPT_LINES : HST_ONLY_LINES;
  // the speed limit in whole units (kept as thousandths, as speeds are)
  if (SameText(f->time, f->shownTime)) {
    // An untouched field keeps the stored thousandths, so 12500 shown as "12" stays 12500; an
    // untouched empty field means no limit.
    if (f->storedFlags & HST_HAS_TIME && f->shownTime[0]) {
      flags |= HST_HAS_TIME;
      f->time2 = f->storedTime;
    } else {
      f->time2 = 0;
    }
  } else {
    int64_t v = 0;
    int r = ReadWholeNumber(f->time, &v, 0);
    // An empty field clears the limit. A number over 600, or a text that is no whole number, is
    // refused.
    if (r == 2 || (r == 1 && (v < 0 || v > 600))) {
      ShowErrorText(355, LANG_ID(18038));
      return 141;
    }
    f->time2 = 0;
    if (r == 1) {
      flags |= HST_HAS_TIME;
      // Whole units become thousandths: 45 gives 45000.
      f->time2 = (uint32_t)v * 1000;
    }
  }
  // the weighted list
  if (f->weightedKept && SameText(f->weighted, f->shownWeighted)) {
    f->pairCount = f->storedWeightedCount;
    for (int i = 0; i < 2 * f->pairCount; i++) f->pairs[i] = (uint16_t)f->storedWeighted[i];
  } else {
    int n = ParseValuePairList(f->weighted, f->pairs);
    if (n < 0) return 142;
    f->pairCount = n;
  }
  if (f->pairCount) flags |= HST_WEIGHTED;
  f->flags = flags;
  return 0;
}

int SameWords(const uint32_t* a, int na, const uint32_t* b, int nb) {
  if (na != nb) return 0;
  for (int i = 0; i < na; i++)
    if (a[i] != b[i]) return 0;
  return 1;
}

}  // namespace

int EditStopProperties(int x, int y, int level, uint32_t code) {
  // Static, so the form, and with it CheckStop's context, outlives each run of the dialog.
  static StopForm form;
  StopForm* f = &form;
  // The state range starts as 0..16 and may be narrowed by IsHstSymbol for the code.
  int32_t range[2] = {0, 16};
  IsHstSymbol(code, range);
  const uint32_t* lines = nullptr;
  const uint32_t* weighted = nullptr;
  int lineCount = 0, weightedCount = 0;
  uint32_t flags = 0, mask = 0, time = 0;
  // A negative result means no stop at the position; the values read are then replaced below.
  int64_t categories64 =
      GetHstAt(x, y, level, &flags, &mask, &time, &lines, &lineCount, &weighted, &weightedCount);
  int exists = categories64 >= 0;
  uint32_t categories = 0, state = 0;
  if (exists) {
    categories = (uint32_t)categories64;
    state = (uint32_t)GetHstStateAt(x, y, level, 1);
  } else {
    // A new stop starts at the default state clamped to the range, and takes StopRemembered only
    // when StoreHstSwitch is set.
    state = ClampState(GetStopDefault(), range);
    if (StoreHstSwitch) {
      categories = StopRemembered.categories;
      flags = StopRemembered.flags;
      time = StopRemembered.time;
    }
    lines = weighted = nullptr;
    lineCount = weightedCount = 0;
  }
  f->storedLines = lines;
  f->storedLineCount = lineCount;
  f->storedWeighted = weighted;
  f->storedWeightedCount = weightedCount;
  f->storedFlags = flags;
  f->storedTime = time;
  // the line list, shown when it applies
  f->lines[0] = 0;
  f->linesKept = f->linesHidden = 0;
  // The list is shown only when a list flag is set and a category or the no-category flag lets it
  // apply. Otherwise its field stays empty and the stored list is kept unless something is typed.
  int listApplies =
      (flags & (HST_ONLY_LINES | HST_EXCEPT_LINES)) && (categories || (flags & HST_NO_CATEGORY));
  if (lineCount) {
    if (listApplies)
      f->linesKept = FormatConditions(f->lines, kListChars, lines, lineCount, 1) != 0;
    else
      f->linesKept = f->linesHidden = 1;
  }
  CopyString(f->shownLines, f->lines);
  f->weighted[0] = 0;
  f->weightedKept = 0;
  if (weightedCount) {
    uint16_t pairs[2 * HST_MAX_WEIGHTED];
    // At most HST_MAX_WEIGHTED pairs are shown. The stored list stays when more were stored, when
    // the text was cut, or when HST_WEIGHTED was off.
    int n = weightedCount < HST_MAX_WEIGHTED ? weightedCount : HST_MAX_WEIGHTED;
    for (int i = 0; i < 2 * n; i++) pairs[i] = (uint16_t)weighted[i];
    f->weightedKept = FormatValuePairList(f->weighted, kWeightedChars, pairs, n) != 0 ||
                      n != weightedCount || !(flags & HST_WEIGHTED);
  }
  CopyString(f->shownWeighted, f->weighted);
  f->time[0] = 0;
  if (flags & HST_HAS_TIME) PutNumber(f->time, 16, time / 1000, 0);
  CopyString(f->shownTime, f->time);

  uint32_t shownCategories = categories;
  // With no category and no no-category flag, the first category box starts checked, so the check
  // at 470 passes unless it is unticked.
  if (!shownCategories && !(flags & HST_NO_CATEGORY)) shownCategories = 1;
  Directions dirs = DirectionsOf(code);
  int choice = DirectionChoice(dirs, mask);
  // Each pass builds the records again from the current choices, so after the info button the
  // dialog opens with what was set.
  for (;;) {
    DialogRecord d[64];
    int n = 0;
    d[n++] = DlgTitle(LANG_ID(19110), 43016, DLG_NO_FOCUS);
    d[n++] = DlgText(190, LANG_ID(19111));
    for (int i = 0; i < 10; i++)
      d[n++] = DlgCheck((uint16_t)(470 + i), kTypeTexts[i],
                        shownCategories & (1u << i) ? DLGB_CHECKED : 0);
    d[n++] = DlgCheck(480, LANG_ID(19112), flags & HST_NO_CATEGORY ? DLGB_CHECKED : 0);
    d[n++] = DlgCheck(481, LANG_ID(19113), flags & HST_EXCLUDE_A ? DLGB_CHECKED : 0);
    d[n++] = DlgCheck(482, LANG_ID(19114), flags & HST_EXCLUDE_B ? DLGB_CHECKED : 0);
    d[n++] = DlgCheck(483, LANG_ID(19115), flags & HST_EXCEPT_LINES ? DLGB_CHECKED : 0);
    d[n++] = DlgCheck(484, LANG_ID(19116), flags & HST_TWO_STATE ? DLGB_CHECKED : 0);
    // The low two flag bits pick the mark button: 1 gives 486, 2 gives 487, neither gives 485.
    int kind = flags & 1 ? 1 : flags & 2 ? 2 : 0;
    for (int i = 0; i < 3; i++)
      d[n++] = DlgRadio((uint16_t)(485 + i), kMarkTexts[i], kind == i ? DLGB_CHECKED : 0);
    d[n++] = DlgText(191, LANG_ID(19117));
    d[n++] = DlgEdit(140, f->lines, kListChars, DLGE_TRIM);
    d[n++] = DlgText(192, LANG_ID(19118));
    d[n++] = DlgEdit(141, f->time, 16, DLGE_TRIM);
    d[n++] = DlgText(193, LANG_ID(19119));
    d[n++] = DlgEdit(142, f->weighted, kWeightedChars, DLGE_TRIM);
    n += AddDirectionChoice(d + n, dirs, choice, 8, 216);
    d[n++] =
        DlgCellStep(340, 222, 207, 32, code, (uint8_t)state, (uint8_t)range[0], (uint8_t)range[1]);
    d[n++] = InfoButton(x, y, level);
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    // CheckStop runs with the form as context; r is the button that closed the dialog.
    int r = RunFrontEndDialog(IDD_STOP_PROPERTIES, nullptr, d, CheckStop, f);
    // what the user set stays when the dialog opens again
    shownCategories = 0;
    for (int i = 0; i < 10; i++)
      if (IsChecked(d, 470 + (uint32_t)i)) shownCategories |= 1u << i;
    uint32_t boxes =
        (IsChecked(d, 480) ? HST_NO_CATEGORY : 0) | (IsChecked(d, 481) ? HST_EXCLUDE_A : 0) |
        (IsChecked(d, 482) ? HST_EXCLUDE_B : 0) | (IsChecked(d, 483) ? HST_EXCEPT_LINES : 0) |
        (IsChecked(d, 484) ? HST_TWO_STATE : 0) | (IsChecked(d, 486) ? 1u : 0) |
        (IsChecked(d, 487) ? 2u : 0);
    choice = ReadDirectionChoice(d);
    state = ReadState(d, state);
    // The boxes go into flags so they show again after the info dialog; the typed texts stay in
    // the form's buffers.
    if (r == (int)kInfoButton) {
      flags = (flags & ~(HST_NO_CATEGORY | HST_EXCLUDE_A | HST_EXCLUDE_B | HST_EXCEPT_LINES |
                         HST_TWO_STATE | 3u)) |
              boxes;
      EditPositionInfo(x, y, level, 1);
      continue;
    }
    if (r != DLGR_OK) {
      // A cancel still remembers the boxes, without bits 32, 128 and 256.
      StopRemembered.flags = boxes & ~(uint32_t)(32 | 128 | 256);
      return 0;
    }
    break;
  }
  uint32_t newMask = DirectionMask(dirs, choice);
  // Nothing is written when every value matches the stored stop, including the state and both
  // lists word for word; this still returns 1.
  if (exists && f->categories == categories && f->flags == flags && f->time2 == time &&
      newMask == mask && state == (uint32_t)GetHstStateAt(x, y, level, 1) &&
      SameWords(f->lineWords, f->lineCount, lines, lineCount)) {
    int sameWeighted = f->pairCount == weightedCount;
    for (int i = 0; sameWeighted && i < 2 * f->pairCount; i++)
      sameWeighted = f->pairs[i] == weighted[i];
    if (sameWeighted) return 1;
  }
  uint32_t words[2 * VALUE_PAIR_MAX];
  // The checked pairs are widened to words for SetHstAt.
  for (int i = 0; i < 2 * f->pairCount; i++) words[i] = f->pairs[i];
  // lines and weighted may point into the record that SetHstAt replaces: it copies them first
  if (SetHstAt(x, y, level, f->categories, f->flags, newMask, f->time2, state, f->lineWords,
               f->lineCount, words, f->pairCount)) {
    // A failed write shows message 347 and returns 0 with nothing remembered.
    ShowErrorText(347, LANG_ID(18014));
    return 0;
  }
  StopRemembered = {f->categories, f->flags & ~(uint32_t)(32 | 128 | 256), f->time2};
  RememberState(GetStopDefault, SetStopDefault, state);
  return 1;
}

// ---- slow section (17 full, 18 simple) -----------------------------------------------------------------
namespace {

constexpr int kValueChars = 12;

// The full form has 30 fields, ten train types by columns A, B, C, and the simple form uses field
// 0 for all. values holds what is typed, shown what each field held when shown, stored what it
// stood for in thousandths, and limits what CheckSlow accepted.
struct SlowForm {
  int full;
  char16_t values[30][kValueChars];
  char16_t shown[30][kValueChars];
  int32_t stored[30];  // what each field stood for when it was shown
  char16_t lines[kListChars];
  char16_t shownLines[kListChars];
  int linesKept;
  const uint32_t* storedLines;
  int storedLineCount;
  int32_t limits[30];
  uint32_t lineWords[COND_MAX_WORDS];
  int lineCount;
};

// Field i of the full form: row i / 3, column i % 3 (A, B, C).
uint32_t CheckSlow(DialogRecord*, void* context) {
  SlowForm* f = (SlowForm*)context;
  // Same rule as the stop's line list, with field 170.
  if (f->linesKept && SameText(f->lines, f->shownLines)) {
    f->lineCount = f->storedLineCount;
    if (f->lineCount) CopyMem(f->lineWords, f->storedLines, (size_t)f->lineCount * 4);
  } else {
    int n = ParseConditionText(f->lines, f->lineWords, COND_KIND_ACTIONS, f->lineWords, 0, 0);
    if (n < 0) return 170;
    f->lineCount = n;
  }
  auto read = [&](int i, int32_t* out) -> int {  // 0 read, 1 empty, 2 bad
    // An unchanged, non-empty field keeps its stored thousandths exactly.
    if (SameText(f->values[i], f->shown[i]) && f->shown[i][0]) {
      *out = f->stored[i];
      return 0;
    }
    int64_t v = 0;
    // Returns 1 for empty and 2 for anything outside 0..600 whole units; a sign is read, so -5 is
    // refused here. Otherwise the value comes back in thousandths: 80 gives 80000.
    int r = ReadWholeNumber(f->values[i], &v, 1);
    if (r == 0) return 1;
    if (r == 2 || v < 0 || v * 1000 > 600000) return 2;
    *out = (int32_t)(v * 1000);
    return 0;
  };
  // The simple form writes its one value into all 30 limits.
  if (!f->full) {
    int32_t v = 0;
    if (read(0, &v) != 0) {
      ShowErrorText(377, LANG_ID(18017));
      return 140;
    }
    for (int i = 0; i < 30; i++) f->limits[i] = v;
    return 0;
  }
  for (int row = 0; row < 10; row++)
    for (int col = 0; col < 3; col++) {
      int i = 3 * row + col;
      int r = read(i, &f->limits[i]);
      // An empty field takes the limit of the same column one train type up, and in the first row
      // the field to its left; field 0 must be filled. Only "80" in field 0 thus fills all 30 with
      // 80000.
      if (r == 1) {
        if (row > 0)
          f->limits[i] = f->limits[i - 3];
        else if (col > 0)
          f->limits[i] = f->limits[i - 1];
        else
          r = 2;
      }
      if (r == 2) {
        ShowErrorText(377, LANG_ID(18017));
        // The faulty field's id is 140 plus its index.
        return 140 + (uint32_t)i;
      }
    }
  return 0;
}

// Shown in whole units, right-aligned to 3, so 80000 shows as " 80".
void ShowLimit(char16_t* out, int32_t value) { PutNumber(out, kValueChars, value / 1000, 3); }

}  // namespace

int EditSlowSectionProperties(int x, int y, int level, uint32_t code) {
  static SlowForm form;
  SlowForm* f = &form;
  int32_t range[2] = {0, 17};
  IsLfstSymbol(code, range);
  // Static, so the stored list that the form points at stays valid across the dialog's runs.
  static uint32_t storedList[LFST_MAX_LIST_WORDS];
  uint32_t mask = 0;
  int listLength = 0;
  // Negative flags mean no slow section at the position.
  int64_t flags64 = GetLfstDetails(x, y, level, &mask, storedList, &listLength);
  int exists = flags64 >= 0;
  uint32_t flags = exists ? (uint32_t)flags64 : 0, state;
  int32_t limits[30];
  if (exists) {
    // read from the element as stored: a direction mask of 0 must not make them 0
    GetLfstLimits(x, y, level, limits, limits + 10, limits + 20);
    state = (uint32_t)GetLfstStateAt(x, y, level, 1);
  } else {
    // limits keeps the element's order, ten per column: column k of type t sits at 10 * k + t.
    for (int t = 0; t < 10; t++)
      for (int k = 0; k < 3; k++) limits[10 * k + t] = SlowSectionRemembered[k][t];
    state = ClampState(GetSlowSectionDefault(), range);
    mask = 0;
    listLength = 0;
  }
  // the fields run by rows (A, B, C of train type 1, then type 2 ...)
  int32_t byField[30];
  // Field 3 * t + k takes limits[10 * k + t], so column B of the second type moves from 11 to 4.
  for (int t = 0; t < 10; t++)
    for (int k = 0; k < 3; k++) byField[3 * t + k] = limits[10 * k + t];
  int allEqual = 1;
  for (int i = 1; i < 30; i++) allEqual &= byField[i] == byField[0];
  // The simple form is used only when all 30 limits are equal and no flag other than 4, 8 and 16
  // is set.
  f->full = !(allEqual && (flags & ~(uint32_t)(4 | 8 | 16)) == 0);
  for (int i = 0; i < 30; i++) {
    f->stored[i] = byField[i];
    ShowLimit(f->values[i], byField[i]);
    CopyString(f->shown[i], f->values[i]);
  }
  f->storedLines = storedList;
  f->storedLineCount = listLength;
  f->lines[0] = 0;
  // Only a non-empty list that FormatConditions cuts is kept while unedited.
  f->linesKept = listLength && FormatConditions(f->lines, kListChars, storedList, listLength, 1);
  CopyString(f->shownLines, f->lines);

  Directions dirs = DirectionsOf(code);
  int choice = DirectionChoice(dirs, mask);
  // Box 483 (bit 16) starts checked when the stored flags have neither 8 nor 16.
  uint32_t boxes = flags & (1 | 2 | 4 | 16);
  if (!(flags & (8 | 16))) boxes |= 16;
  for (;;) {
    DialogRecord d[96];
    int n = 0;
    d[n++] =
        DlgTitle(f->full ? LANG_ID(19140) : LANG_ID(19141), f->full ? 43017 : 43018, DLG_NO_FOCUS);
    if (f->full) {
      d[n++] = DlgText(190, LANG_ID(19142));
      d[n++] = DlgText(191, LANG_ID(19143));
      d[n++] = DlgText(192, LANG_ID(19144));
      d[n++] = DlgText(193, LANG_ID(19145));
      for (int t = 0; t < 10; t++) d[n++] = DlgText((uint16_t)(200 + t), kTypeTexts[t]);
      for (int i = 0; i < 30; i++)
        d[n++] = DlgEdit((uint16_t)(140 + i), f->values[i], kValueChars, DLGE_TRIM);
      d[n++] = DlgCheck(480, LANG_ID(19146), boxes & 1 ? DLGB_CHECKED : 0);
      d[n++] = DlgCheck(481, LANG_ID(19147), boxes & 2 ? DLGB_CHECKED : 0);
      d[n++] = DlgCheck(482, LANG_ID(19148), boxes & 4 ? DLGB_CHECKED : 0);
      d[n++] = DlgText(120, LANG_ID(19149));
      d[n++] = DlgText(121, LANG_ID(19150));
    } else {
      d[n++] = DlgText(190, LANG_ID(19151));
      d[n++] = DlgEdit(140, f->values[0], kValueChars, DLGE_TRIM);
      d[n++] = DlgText(121, LANG_ID(19152));
    }
    d[n++] = DlgText(194, LANG_ID(19153));
    d[n++] = DlgEdit(170, f->lines, kListChars, DLGE_TRIM);
    d[n++] = DlgCheck(483, LANG_ID(19154), boxes & 16 ? DLGB_CHECKED : 0);
    n += AddDirectionChoice(d + n, dirs, choice, 8, f->full ? 214 : 102);
    d[n++] = DlgCellStep(340, 222, (int16_t)(f->full ? 215 : 103), 32, code, (uint8_t)state,
                         (uint8_t)range[0], (uint8_t)range[1]);
    d[n++] = InfoButton(x, y, level);
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    int r = RunFrontEndDialog(f->full ? IDD_SLOW_SECTION_FULL : IDD_SLOW_SECTION_SIMPLE, nullptr, d,
                              CheckSlow, f);
    if (f->full) {
      // Only the full form has boxes 480..482; the simple form keeps their earlier values.
      boxes = (boxes & 16) | (IsChecked(d, 480) ? 1u : 0) | (IsChecked(d, 481) ? 2u : 0) |
              (IsChecked(d, 482) ? 4u : 0);
    }
    boxes = (boxes & ~16u) | (IsChecked(d, 483) ? 16u : 0);
    choice = ReadDirectionChoice(d);
    state = ReadState(d, state);
    if (r == (int)kInfoButton) {
      EditPositionInfo(x, y, level, 1);
      continue;
    }
    // Button 120 of the full form sets every field to 0 and clears the shown copies, so each is
    // read as typed instead of as its stored value.
    if (r == 120 && f->full) {
      for (int i = 0; i < 30; i++) {
        CopyString(f->values[i], u"  0");
        f->shown[i][0] = 0;  // read as typed, even where the stored value showed as 0
      }
      continue;
    }
    if (r == 121) {
      // the simple form turns into the full one; either way every field takes the first one's text
      f->full = 1;
      for (int i = 1; i < 30; i++) {
        CopyString(f->values[i], f->values[0]);
        CopyString(f->shown[i], f->shown[0]);
        f->stored[i] = f->stored[0];
      }
      continue;
    }
    // Cancelling writes and remembers nothing.
    if (r != DLGR_OK) return 0;
    break;
  }
  // the simple form has no boxes of its own: the two-state bit stays as it was
  uint32_t newFlags = f->full ? boxes & (1 | 2 | 4) : flags & 4;
  // A non-empty list sets 16 when box 483 is checked and 8 otherwise; without a list neither is
  // set.
  if (f->lineCount) newFlags |= boxes & 16 ? 16u : 8u;
  // The fields are split back into the element's columns.
  int32_t a[10], b[10], c[10];
  for (int t = 0; t < 10; t++) {
    a[t] = f->limits[3 * t];
    b[t] = f->limits[3 * t + 1];
    c[t] = f->limits[3 * t + 2];
  }
  uint32_t newMask = DirectionMask(dirs, choice);
  // Nothing is written when everything matches the stored element; this still returns 1.
  if (exists && newFlags == flags && newMask == mask &&
      state == (uint32_t)GetLfstStateAt(x, y, level, 1) &&
      SameWords(f->lineWords, f->lineCount, storedList, listLength)) {
    int same = 1;
    for (int i = 0; i < 30; i++) same &= f->limits[i] == byField[i];
    if (same) return 1;
  }
  // The limits are remembered even when the write below fails.
  for (int t = 0; t < 10; t++) {
    SlowSectionRemembered[0][t] = a[t];
    SlowSectionRemembered[1][t] = b[t];
    SlowSectionRemembered[2][t] = c[t];
  }
  // A failed write shows message 378 and returns 0.
  if (SetLfstAt(x, y, level, a, b, c, newFlags, newMask, state, f->lineWords, f->lineCount)) {
    ShowErrorText(378, LANG_ID(18016));
    return 0;
  }
  RememberState(GetSlowSectionDefault, SetSlowSectionDefault, state);
  return 1;
}

// ---- buffer stop (109) -----------------------------------------------------------------------------------
namespace {
struct BufferForm {
  char16_t wait[16];
  uint32_t seconds;
};
uint32_t CheckBuffer(DialogRecord*, void* context) {
  BufferForm* f = (BufferForm*)context;
  int64_t v = 0;
  int r = ReadWholeNumber(f->wait, &v, 0);
  // Empty means 0 seconds. A number above 600, or no whole number (a sign is refused), sends the
  // user back to field 140.
  if (r == 2 || (r == 1 && v > 600)) {
    ShowErrorText(385, LANG_ID(18003));
    return 140;
  }
  f->seconds = r == 1 ? (uint32_t)v : 0;
  return 0;
}
}  // namespace

int EditBufferStopProperties(int x, int y, int level, uint32_t code) {
  static BufferForm form;
  BufferForm* f = &form;
  int32_t range[2] = {0, 11};
  IsPrellCode(code, range);
  // A negative wait means no buffer stop at the position.
  int wait = PrellGetWait(x, y, level);
  int exists = wait >= 0;
  uint32_t state;
  f->wait[0] = 0;
  if (exists) {
    PutNumber(f->wait, 16, wait, 3);
    state = (uint32_t)PrellGetAttr(x, y, level);
  } else {
    int remembered = GetBufferStopDefault();
    // A remembered default outside the range becomes 0.
    state = remembered < range[0] || remembered > range[1] ? 0 : (uint32_t)remembered;
  }
  uint32_t oldState = state;
  for (;;) {
    // Rebuilt on each pass, so the dialog reopens with the state just set.
    DialogRecord d[] = {
        DlgTitle(LANG_ID(19160), 43109, DLG_NO_FOCUS),
        DlgText(190, LANG_ID(19161)),
        DlgEdit(140, f->wait, 16, DLGE_TRIM),
        DlgText(191, LANG_ID(19162)),
        DlgCellStep(340, 122, 40, 32, code, (uint8_t)state, (uint8_t)range[0], (uint8_t)range[1]),
        InfoButton(x, y, level),
        DlgOk(),
        DlgHelp(),
        DlgCancel(),
        DlgEnd(),
    };
    int r = RunFrontEndDialog(IDD_BUFFER_STOP_PROPERTIES, nullptr, d, CheckBuffer, f);
    state = ReadState(d, state);
    if (r == (int)kInfoButton) {
      EditPositionInfo(x, y, level, 1);
      continue;
    }
    if (r != DLGR_OK) return 0;
    break;
  }
  // An unchanged wait and state write nothing and return 1.
  if (exists && f->seconds == (uint32_t)wait && state == oldState) return 1;
  if (SetPrellAt(x, y, level, f->seconds, state)) {
    ShowErrorText(386, LANG_ID(18004));
    return 0;
  }
  RememberState(GetBufferStopDefault, SetBufferStopDefault, state);
  return 1;
}

// ---- the remembered defaults (option file) --------------------------------------------------------
// The form a new stop, slow section and buffer stop starts with, and whether the stop dialog
// remembers its last values.
static int StopDefault = 0, SlowSectionDefault = 0, BufferStopDefault = 0;
// When nonzero, a new stop starts from the values in StopRemembered.
int StoreHstSwitch = 0;
static int SetDefaultInRange(int* target, int form, int highest) {
  // A form outside 0..highest returns 1 and leaves the default as it was.
  if (form < 0 || form > highest) return 1;
  *target = form;
  return 0;
}
int GetStopDefault() { return StopDefault; }
// The highest forms, 16, 17 and 11, match the upper ends of the dialogs' starting state ranges.
int SetStopDefault(int form) { return SetDefaultInRange(&StopDefault, form, 16); }
int GetSlowSectionDefault() { return SlowSectionDefault; }
int SetSlowSectionDefault(int form) { return SetDefaultInRange(&SlowSectionDefault, form, 17); }
int GetBufferStopDefault() { return BufferStopDefault; }
int SetBufferStopDefault(int form) { return SetDefaultInRange(&BufferStopDefault, form, 11); }
