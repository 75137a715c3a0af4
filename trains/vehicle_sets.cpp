// The vehicle-set choice and removal: the group dialog (85) with its search form (87), the list of
// sets to load (86) with the preview of the selected set, the set lists built from the main
// vehicle-graphic file and the user files, and the removal of loaded sets no train uses (88).
#include "trains/vehicle_sets.h"
#include "app/cursor.h"
#include "app/dialog_ctl.h"
#include "app/infobox.h"
#include "app/startup.h"
#include "core/infobox_hooks.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "graphics/vehicles.h"
#include "trains/train_dialogs.h"
#include "trains/train_services.h"

// Indexed by the group button minus 120 (button 120 is entry 0, button 137 the last), so the
// entries follow the button order, not the order of the bits. The last two entries are the group
// values that BuildList and ListVehicleSetsOfGroup test for the search and for the user files.
const uint32_t kVehicleSetGroupMasks[SET_GROUPS] = {0x1,
                                                    0x2,
                                                    0x4,
                                                    0x8,
                                                    0x20,
                                                    0x10,
                                                    0x80,
                                                    0x200,
                                                    0x100,
                                                    0x40,
                                                    0x400,
                                                    0x800,
                                                    0x20000,
                                                    0x2000,
                                                    0x10000,
                                                    0x4000,
                                                    SET_GROUP_SEARCH,
                                                    SET_GROUP_USER_FILES};
// The button texts, in the same order as kVehicleSetGroupMasks: ChooseVehicleSets gives entry i to
// button 120 + i.
const uint16_t kVehicleSetGroupTexts[SET_GROUPS] = {
    LANG_ID(19520), LANG_ID(19521), LANG_ID(19522), LANG_ID(19523), LANG_ID(19530), LANG_ID(19531),
    LANG_ID(19524), LANG_ID(19525), LANG_ID(19526), LANG_ID(19527), LANG_ID(19528), LANG_ID(19529),
    LANG_ID(19536), LANG_ID(19534), LANG_ID(19537), LANG_ID(19535), LANG_ID(19532), LANG_ID(19533)};

// ---- the search texts and options, kept for the run ---------------------------------------------
namespace {
// SetDefaultTrainTexts refuses any text of 33 or more units, so each stored text and each edit
// field of the search form fits in this many units.
constexpr int kSearchUnits = 33;  // 32 characters and the terminator
// The search options and the three search texts live only in memory for the run. RunSearchForm and
// BuildList read them through GetDefaultTrainTexts and store them through SetDefaultTrainTexts;
// the texts start out empty.
uint32_t SearchOptions = 1;
char16_t SearchTexts[3][kSearchUnits];
}  // namespace

// A null out pointer is skipped; every other one must hold kSearchUnits units.
void GetDefaultTrainTexts(uint32_t* flags, char16_t* text0, char16_t* text1, char16_t* text2) {
  if (flags) *flags = SearchOptions;
  char16_t* outs[3] = {text0, text1, text2};
  for (int i = 0; i < 3; i++)
    if (outs[i]) CopyString(outs[i], SearchTexts[i]);
}

// All or nothing: all three lengths are checked before anything changes, so a single text that is
// too long returns 1 and keeps the old options and texts. A null text is stored as an empty one.
int SetDefaultTrainTexts(uint32_t flags, const char16_t* text0, const char16_t* text1,
                         const char16_t* text2) {
  const char16_t* ins[3] = {text0, text1, text2};
  for (const char16_t* t : ins)
    if (t && StringLength(t) >= kSearchUnits) return 1;
  SearchOptions = flags;
  for (int i = 0; i < 3; i++) CopyString(SearchTexts[i], ins[i] ? ins[i] : u"");
  return 0;
}

// ---- set lists ----------------------------------------------------------------------------------
namespace {
// Every line takes exactly SET_LINE_UNITS units, so line i starts at SET_LINE_UNITS * i; i must be
// below list->lines.
const char16_t* LineAt(const SetList* list, int i) { return list->buffer + SET_LINE_UNITS * i; }

// The name part of a line (or a padded name) as a string of its own.
void NameOf(const char16_t* padded, char16_t out[VG_NAME_UNITS]) {
  // Exactly 32 units are copied, whatever terminators they hold, so the source must have 32
  // readable units. In a line the name is padded with blanks to 32 units, and those blanks are
  // kept here.
  for (int i = 0; i < 32; i++) out[i] = padded[i];
  out[32] = 0;
}

int CompareNames(const char16_t* a, const char16_t* b) {
  // Defines the order of every set list: compared with the ignore-case and skip-blanks options, so
  // the padding does not change the order.
  return CompareStrings(a, b, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS);
}

// 1 when the name belongs before line i.
int GoesBefore(const SetList* list, int i, const char16_t* name) {
  char16_t other[VG_NAME_UNITS];
  NameOf(LineAt(list, i) + 4, other);
  // Strictly less: a name equal to the name of line i does not go before it, so equal names are
  // kept in the order they were inserted.
  return CompareNames(name, other) < 0;
}

// The length of a padded name without its trailing blanks.
int NameLength(const char16_t* name) {
  // Example: "Abc   " gives 3, and a text of blanks only gives 0, which SearchVehicleSets treats
  // as no text.
  int n = StringLength(name);
  while (n > 0 && name[n - 1] == u' ') n--;
  return n;
}
}  // namespace

// Empties the list over the caller's buffer; the terminator makes an empty list string, and a
// buffer of 0 units is not written.
void BeginSetList(SetList* list, char16_t* buffer, int units) {
  list->buffer = buffer;
  list->units = units;
  list->lines = 0;
  list->hint = 0;
  if (units > 0) buffer[0] = 0;
}

// Adds one line in name order: unit 0 holds 2, units 1 and 2 the low and high halves of the set
// id, unit 3 is 0, units 4 to 35 the name, unit 36 holds 2, then the set number and a terminator.
// Returns -1 when it does not fit, with the list unchanged.
int InsertSetListLine(SetList* list, uint32_t setId, const char16_t* name) {
  // Room is needed for one more line and for the list's closing terminator. Example: with 2 lines
  // and units equal to 3 * SET_LINE_UNITS the third line is refused, because the terminator needs
  // one more unit. The 64-bit product cannot overflow.
  if ((int64_t)(list->lines + 1) * SET_LINE_UNITS + 1 > list->units) return -1;
  char16_t line[SET_LINE_UNITS];
  line[0] = 2;
  line[1] = (char16_t)(setId & 0xFFFF);
  line[2] = (char16_t)(setId >> 16);
  line[3] = 0;
  int len = StringLength(name);
  // Names longer than 32 units are cut, and shorter ones are padded with blanks.
  for (int i = 0; i < 32; i++) {
    char16_t c = i < len ? name[i] : u' ';
    line[4 + i] = c < 0x20 ? u' ' : c;  // no list code may stand in a name
  }
  line[36] = 2;
  char16_t digits[12];
  // The set number is the id without the user bit, shifted down by 4 bits (ParseSetRange
  // multiplies by 16 for the same reason). Example: id 0x1230 gives number 291.
  uint32_t number = (setId & ~VG_USER) >> 4;
  int d = FormatUnsignedDigits(digits, number, (setId & VG_USER) ? 4 : 5);
  int at = 37;
  // A user-file set shows at most the last four digits in parentheses; a main-file set shows at
  // most the last five after two blanks. Example: number 123456 with d = 6 starts at k = 1 and
  // shows "23456".
  if (setId & VG_USER) {
    line[at++] = u' ', line[at++] = u'(';
    for (int k = d > 4 ? d - 4 : 0; k < d; k++) line[at++] = digits[k];
    line[at++] = u')';
  } else {
    line[at++] = u' ', line[at++] = u' ';
    for (int k = d > 5 ? d - 5 : 0; k < d; k++) line[at++] = digits[k];
  }
  line[at] = 0;
  char16_t own[VG_NAME_UNITS];
  NameOf(line + 4, own);
  // The place of the previous line is tried first (files are mostly in name order), else the
  // place is searched.
  int n = list->lines, p = list->hint < 0 ? 0 : list->hint > n ? n : list->hint;
  // The place after the previous insertion is used when the name fits there. Example: for names
  // arriving A, B, C, A goes to 0 and the hint becomes 1 = n, so B goes to 1 without a search.
  // Otherwise a binary search finds the first line the name goes before.
  if (!((p == 0 || !GoesBefore(list, p - 1, own)) && (p == n || GoesBefore(list, p, own)))) {
    int lo = 0, hi = n;
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (GoesBefore(list, mid, own))
        hi = mid;
      else
        lo = mid + 1;
    }
    p = lo;
  }
  char16_t* at0 = list->buffer + SET_LINE_UNITS * p;
  // Opens a one-line gap at p by moving the n - p lines after it up by one line.
  MoveMem(at0 + SET_LINE_UNITS, at0, (size_t)(n - p) * SET_LINE_UNITS * sizeof(char16_t));
  for (int i = 0; i < SET_LINE_UNITS; i++) at0[i] = line[i];
  list->lines = n + 1;
  list->hint = p + 1;
  // The closing terminator goes after the new last line, in the unit that the check at the start
  // reserved.
  list->buffer[SET_LINE_UNITS * list->lines] = 0;
  return 0;
}

// Returns 0 for a null line and for any line that does not start with 2, such as the missing line
// past the end of the list. Example: halves 0x1230 and 0x0005 give 0x51230.
uint32_t SetIdOfLine(const char16_t* line) {
  return line && line[0] == 2 ? (uint32_t)line[1] | (uint32_t)line[2] << 16 : 0;
}

namespace {
// 1 only when GetVehicleGraphicFileName succeeds for user file n and gives a name that is not
// empty.
int IsUserFileNamed(int n) {
  char16_t name[260];
  return GetVehicleGraphicFileName(n, name) == 0 && name[0] != 0;
}
// Decides whether ChooseVehicleSets enables button 137 (the user files).
int AnyUserFileNamed() {
  for (int n = 1; n <= VG_USER_FILES; n++)
    if (IsUserFileNamed(n)) return 1;
  return 0;
}

// Walks the sets of one file (0 the main file, 1..100 a user file) whose category has a bit of
// the mask: visit(code, padded name) answers 0 to go on, else the walk ends with that answer
// (-1 for a read error of its own). 0 the file was walked, an answer of visit, or -1 for a read
// error.
template <typename Visit>
int WalkSetsOfFile(int file, uint32_t mask, Visit visit) {
  uint32_t code = 0, next = 0;
  // The guard stops a walk after 65536 sets, even when the next codes keep rising.
  for (int guard = 0; guard < 0x10000; guard++) {
    char16_t name[VG_NAME_UNITS];
    int r = FindVehicleGraphicSetInFile(&code, name, mask, &next, file);
    // An answer of 4 ends the file's sets normally; any other non-zero answer is a read error.
    if (r == 4) return 0;
    if (r) return -1;
    int v = visit(code, name);
    // The callers answer 2 for a full list, 3 for an abort and -1 for a set that cannot be read;
    // the answer ends this walk and, through the callers' loops, the other files.
    if (v) return v;
    // a damaged index must not turn the walk round
    if (!next || (next & ~VG_USER) <= (code & ~VG_USER)) return 0;
    code = next;
  }
  return 0;
}

// Formats one or two counts (values) into 32 units and shows them in the progress box.
void ShowCountText(const char16_t* format, uint32_t a, uint32_t b, int values) {
  char16_t text[32];
  uint32_t v[2] = {a, b};
  FormatTextWith(text, 32, format, v, values, nullptr, 0);
  ProgressBoxText(text);
}
}  // namespace

// Returns the number of lines, or -1 after a message (or with no message after an abort that found
// nothing). Only sets that are not loaded yet are listed; an abort keeps the lines already found
// and sets *aborted.
int ListVehicleSetsOfGroup(char16_t* buffer, int units, uint32_t group, int* aborted) {
  *aborted = 0;
  SetList list;
  BeginSetList(&list, buffer, units);
  int user = group == SET_GROUP_USER_FILES;
  // The user-files group reads every category from files 1 to VG_USER_FILES; every other group
  // reads only the main file 0, through its own mask.
  uint32_t mask = user ? 0xFFFFFFFFu : group, read = 0;
  char16_t text[kInfoBoxTextSlot], caption[kInfoBoxTextSlot];
  CopyStringLimited(text, GetLangText(LANG_ID(19302)), kInfoBoxTextSlot);
  CopyStringLimited(caption, GetLangText(LANG_ID(19301)), kInfoBoxTextSlot);
  // When the progress box cannot open, the walk runs without it.
  int box = ProgressBoxOpen(text, caption, 4, 1) >= 0;
  int result = 0;
  for (int file = user ? 1 : 0; file <= (user ? VG_USER_FILES : 0) && !result; file++) {
    if (file && !IsUserFileNamed(file)) continue;
    result = WalkSetsOfFile(file, mask, [&](uint32_t code, const char16_t* name) {
      read++;
      if (box) ShowCountText(u"%4u", read, 0, 1);
      // The abort is checked once for every set read, so the walk stops at the next set.
      if (IsInfoBoxAbortPressed()) return 3;
      if (HasVehicleGraphicSet(code)) return 0;
      return InsertSetListLine(&list, code, name) < 0 ? 2 : 0;
    });
  }
  if (box) ProgressBoxClose();
  // An abort is neither a read error nor a full list: the lines found so far are returned.
  if (result == 3) *aborted = 1;
  if (result == -1) {
    ShowErrorText(493, LANG_ID(19072));
    return -1;
  }
  if (result == 2) {
    ShowErrorText(479, LANG_ID(8005));
    return -1;
  }
  if (list.lines == 0) {
    // After an abort with no lines, no message is shown.
    if (!*aborted) ShowInfoText(490, LANG_ID(19300));
    return -1;
  }
  return list.lines;
}

// Accepts "#a-b", with blanks allowed before and after each part, and returns the ids a * 16 and b
// * 16. Example: "# 12 - 15" gives 192 and 240. "#12" alone returns 0, because the dash is
// required, so that text is searched as a name.
int ParseSetRange(const char16_t* text, uint64_t* lowest, uint64_t* highest) {
  const char16_t* p = text;
  while (*p == u' ') p++;
  if (*p++ != u'#') return 0;
  uint64_t v[2];
  for (int k = 0; k < 2; k++) {
    while (*p == u' ') p++;
    if (k == 1) {
      if (*p++ != u'-') return 0;
      while (*p == u' ') p++;
    }
    if (*p < u'0' || *p > u'9') return 0;
    v[k] = 0;
    for (; *p >= u'0' && *p <= u'9'; p++) {
      v[k] = v[k] * 10 + (uint64_t)(*p - u'0');
      // Keeping each value at most 0xFFFFFFFF means that v * 10 + digit and the later * 16 both
      // fit in 64 bits.
      if (v[k] > 0xFFFFFFFFull) return 0;  // too long for a set number: a name
    }
  }
  while (*p == u' ') p++;
  // Any text after the second number makes the whole text a name.
  if (*p) return 0;
  *lowest = v[0] * 16;
  *highest = v[1] * 16;
  return 1;
}

namespace {
// Each of the three search texts becomes either a range or a pattern. The patterns point into the
// trimmed copies in SearchVehicleSets, so they hold only during that call.
struct SearchTerms {
  int ranges, patterns;
  uint64_t lowest[3], highest[3];
  const char16_t* pattern[3];
  int length[3];
  int options;  // StrStr2 options
};

// 1 when any pattern is found in the text (StrStr2 gives a position of 0 or more).
int MatchesName(const SearchTerms* s, const char16_t* text, int length) {
  for (int i = 0; i < s->patterns; i++)
    if (StrStr2(text, length, s->pattern[i], s->length[i], s->options) >= 0) return 1;
  return 0;
}

// The names of the set's vehicles, the set read for that and freed again: 1 when one matches, 0
// when none does, -1 when the set cannot be read.
int MatchesVehicleNames(const SearchTerms* s, uint32_t code) {
  // With ranges only, the set is never loaded.
  if (!s->patterns) return 0;
  // Loading is reached only for sets that SearchVehicleSets found not loaded, so the free at the
  // end drops no set that was loaded before.
  if (ReadVehicleGraphicSet(code, 1) != 0) return -1;
  int found = 0;
  VehicleGraphicSet* set = FindVehicleGraphicSet(code);
  for (int i = 0; set && i < set->count && !found; i++) {
    const char16_t* texts[5];
    // Only the first text of each vehicle is searched.
    if (DescribeVehicleGraphicEntry(set->id + set->entries[i].slot, texts) == 0 && texts[0])
      found = MatchesName(s, texts[0], StringLength(texts[0]));
  }
  FreeVehicleGraphicSet(code);
  return found;
}
}  // namespace

// Returns the number of matching sets that are not loaded yet, or -1 after a message.
int SearchVehicleSets(char16_t* buffer, int units, uint32_t options, const char16_t* const* texts) {
  SearchTerms s = {};
  char16_t trimmed[3][kSearchUnits];
  for (int i = 0; i < 3; i++) {
    const char16_t* t = texts[i] ? texts[i] : u"";
    uint64_t lo, hi;
    if (ParseSetRange(t, &lo, &hi)) {
      s.lowest[s.ranges] = lo, s.highest[s.ranges++] = hi;
      continue;
    }
    while (*t == u' ') t++;
    // Leading blanks are dropped here, and trailing blanks by the length that NameLength counts.
    CopyStringLimited(trimmed[i], t, kSearchUnits);
    int n = NameLength(trimmed[i]);
    if (n == 0) continue;
    s.pattern[s.patterns] = trimmed[i];
    s.length[s.patterns++] = n;
  }
  // Three blank texts give the same message as a search that found nothing.
  if (!s.ranges && !s.patterns) {
    ShowInfoText(488, LANG_ID(19310));
    return -1;
  }
  s.options = ((options & SETSEARCH_CASE) ? 0 : STRSTR_IGNORE_CASE) |
              ((options & SETSEARCH_KEYS) ? STRSTR_BY_KEYS : 0) |
              ((options & SETSEARCH_WORDS) ? STRSTR_WHOLE_WORD : 0);
  SetList list;
  BeginSetList(&list, buffer, units);
  char16_t text[kInfoBoxTextSlot], caption[kInfoBoxTextSlot];
  CopyStringLimited(text, GetLangText(LANG_ID(19312)), kInfoBoxTextSlot);
  CopyStringLimited(caption, GetLangText(LANG_ID(19301)), kInfoBoxTextSlot);
  int box = ProgressBoxOpen(text, caption, 9, 0) >= 0;
  uint32_t read = 0;
  // The main file is always searched; the user files only with SETSEARCH_USER_FILES.
  int result = 0, lastFile = (options & SETSEARCH_USER_FILES) ? VG_USER_FILES : 0;
  for (int file = 0; file <= lastFile && !result; file++) {
    if (file && !IsUserFileNamed(file)) continue;
    // In the main file only the categories of SET_GROUP_SEARCH are searched; in user files every
    // category is.
    uint32_t mask = file ? 0xFFFFFFFFu : SET_GROUP_SEARCH;
    result = WalkSetsOfFile(file, mask, [&](uint32_t code, const char16_t* name) {
      read++;
      // Shows the sets read and the lines found so far.
      if (box) ShowCountText(u"%4u/%4u", read, (uint32_t)list.lines, 2);
      if (HasVehicleGraphicSet(code)) return 0;  // only sets that can still be loaded
      uint64_t id = code & ~VG_USER;
      int match = 0;
      // The cheapest test comes first: the ranges on the id without the user bit, then the set
      // name, then, unless SETSEARCH_NAMES_ONLY is set, the vehicle names, which need the set
      // loaded.
      for (int i = 0; i < s.ranges && !match; i++) match = id >= s.lowest[i] && id <= s.highest[i];
      if (!match) match = MatchesName(&s, name, NameLength(name));
      if (!match && !(options & SETSEARCH_NAMES_ONLY)) match = MatchesVehicleNames(&s, code);
      if (match < 0) return -1;  // a set that cannot be read is a read error of the search
      if (!match) return 0;
      return InsertSetListLine(&list, code, name) < 0 ? 2 : 0;
    });
  }
  if (box) ProgressBoxClose();
  if (result == -1) {
    ShowErrorText(494, LANG_ID(19072));
    return -1;
  }
  // Here a full list ends the search with a message; ListVehicleSetsOfGroup shows a different text
  // for the same case.
  if (result == 2) {
    ShowErrorText(497, LANG_ID(19069));
    return -1;
  }
  if (list.lines == 0) {
    ShowInfoText(488, LANG_ID(19310));
    return -1;
  }
  return list.lines;
}

// ---- the list of sets to load (dialog 86) -------------------------------------------------------
namespace {
constexpr uint32_t kList = 106, kPreview = 283;
constexpr int kPreviewVehicles = VG_MAX_GRAPHICS;

// Shared by ChooseVehicleSets and DlgF_FzgSatzWahl. The row outlives each opening, so the list
// reopens at the same row after a set is loaded.
struct ChoiceState {
  DialogRecord* descriptor;
  int row;            // the row selected when the dialog ends
  uint32_t chosen;    // the set chosen with OK or a double click
  uint32_t preview;   // the set shown in the preview
  int previewLoaded;  // 1 when it was loaded for the preview
};
ChoiceState Choice = {};
// The group dialog's title record gets this button, and ChooseVehicleSets reuses the built list
// while the same button is chosen again.
int KeptButton = 120;  // the group button of the last choice

// Only a set that was loaded for the preview is freed; a set that was already loaded stays.
void FreePreview() {
  if (Choice.preview && Choice.previewLoaded) FreeVehicleGraphicSet(Choice.preview);
  Choice.preview = 0;
  Choice.previewLoaded = 0;
}

void PaintPreview(WrapWindow w) {
  // Each vehicle code is paired with a 0, for at most kPreviewVehicles vehicles.
  uint32_t pairs[2 * kPreviewVehicles];
  int n = 0;
  VehicleGraphicSet* s = Choice.preview ? FindVehicleGraphicSet(Choice.preview) : nullptr;
  for (int i = 0; s && i < s->count && n < kPreviewVehicles; i++, n++) {
    pairs[2 * n] = s->id + s->entries[i].slot;
    pairs[2 * n + 1] = 0;
  }
  PaintVehicleStrip(w, kPreview, pairs, n, 0);
}

// The set of the row is shown: loaded for it when it is not loaded (the set shown before is
// freed first when it was loaded for the preview).
void PreviewRow(WrapWindow w, int row) {
  uint32_t id = SetIdOfLine(GetListString(FindDescriptorItem(Choice.descriptor, kList), row));
  // When the row shows the same set, it is only painted again.
  if (id != Choice.preview) {
    FreePreview();
    if (id) {
      Choice.preview = id;
      if (!HasVehicleGraphicSet(id)) {
        // previewLoaded is 1 only when the load succeeded and the set is present. After a failed
        // load nothing is previewed and the strip is painted empty.
        Choice.previewLoaded = LoadVehicleGraphicSet(id, 0) == 0 && HasVehicleGraphicSet(id);
        if (!Choice.previewLoaded) Choice.preview = 0;
      }
    }
  }
  PaintPreview(w);
}

// Ends the dialog only when the selected row holds a set, and keeps that row and id for
// ChooseVehicleSets.
void EndWithRow(WrapWindow w, uint32_t code) {
  int row = DlgCtlListGetSel(w, kList);
  uint32_t id = SetIdOfLine(GetListString(FindDescriptorItem(Choice.descriptor, kList), row));
  if (!id) return;  // no set chosen yet
  Choice.row = row;
  Choice.chosen = id;
  DlgCtlEndDialog(w, code);
}
}  // namespace

intptr_t QUIL_DLGCALL DlgF_FzgSatzWahl(WrapWindow w, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Choice.descriptor = (DialogRecord*)lParam;
      SetCursorMode(CURSOR_BUSY_BEGIN);
      int r = InitDialogFromDescriptor(w, Choice.descriptor);
      int count = DlgCtlListCount(w, kList);
      // The kept row is clamped to the list. Example: row 12 in a list of 10 rows selects row 9.
      int row = Choice.row >= count ? count - 1 : Choice.row < 0 ? 0 : Choice.row;
      if (count > 0) {
        DlgCtlListSetSel(w, kList, row);
        PreviewRow(w, row);
      }
      SetCursorMode(CURSOR_BUSY_END);
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: rows of 17 pixels
      if (lParam) ((uint32_t*)lParam)[4] = 17;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case 0x002E:  // WM_VKEYTOITEM: the list's own key handling
      // -1 leaves the key to the list box's default handling; the -2 below tells it that the
      // character was handled.
      return -1;
    case 0x002F:  // WM_CHARTOITEM: a typed character moves to the next set starting with it
      SelectListItemByKey(w, FindDescriptorItem(Choice.descriptor, kList),
                          (char16_t)(wParam & 0xFFFF));
      PreviewRow(w, DlgCtlListGetSel(w, kList));
      return -2;
    case DLGMSG_COMMAND: {
      // Notification 1 is a change of selection and 2 a double click.
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      if (id == kList) {
        if (notify == 1) PreviewRow(w, DlgCtlListGetSel(w, kList));
        if (notify == 2) EndWithRow(w, DLGID_OK);  // a double click counts as OK
        return 1;
      }
      if (id == DLGID_OK) {
        EndWithRow(w, DLGID_OK);
        return 1;
      }
      if (id == DLGID_CANCEL) {
        Choice.chosen = 0;
        // The row is kept on Cancel too, so the next opening starts there.
        Choice.row = DlgCtlListGetSel(w, kList);
        DlgCtlEndDialog(w, id);
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Choice.descriptor));
        return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT:
      PaintDialogFromDescriptor(w, Choice.descriptor);
      PaintPreview(w);
      return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

uint32_t GetPreviewedVehicleSet(int* loadedForIt) {
  if (loadedForIt) *loadedForIt = Choice.previewLoaded;
  return Choice.preview;
}

// Frees a set loaded only for the preview, and forgets the row and the group button.
void ResetVehicleSetChoice() {
  FreePreview();
  Choice = ChoiceState{};
  KeptButton = 120;
}

// ---- the choice (dialogs 85, 87, 86) -------------------------------------------------------------
namespace {
int IsBlank(const char16_t* s) {
  while (*s == u' ') s++;
  return *s == 0;
}

// The search form: 0 cancelled or no text, 1 the texts and options as before, 2 changed.
int RunSearchForm() {
  uint32_t options;
  char16_t t[3][kSearchUnits];
  GetDefaultTrainTexts(&options, t[0], t[1], t[2]);
  char16_t before[3][kSearchUnits];
  for (int i = 0; i < 3; i++) CopyString(before[i], t[i]);
  // Only these bits are set by the form; every other bit of the options is kept as it was.
  constexpr uint32_t kShown = SETSEARCH_NAMES_ONLY | SETSEARCH_CASE | SETSEARCH_KEYS |
                              SETSEARCH_WORDS | SETSEARCH_USER_FILES;
  auto on = [&](uint32_t bit) { return (options & bit) ? DLGB_CHECKED : 0; };
  DialogRecord d[] = {
      DlgTitle(LANG_ID(19488), 45087, 140),
      DlgText(190, LANG_ID(19313)),
      DlgEdit(140, t[0], kSearchUnits, 0),
      DlgEdit(141, t[1], kSearchUnits, 0),
      DlgEdit(142, t[2], kSearchUnits, 0),
      DlgRadio(150, LANG_ID(19314), (options & SETSEARCH_NAMES_ONLY) ? 0 : DLGB_CHECKED),
      DlgRadio(151, LANG_ID(19315), on(SETSEARCH_NAMES_ONLY)),
      DlgCheck(470, LANG_ID(19316), on(SETSEARCH_CASE)),
      DlgCheck(471, LANG_ID(19317), on(SETSEARCH_KEYS)),
      DlgCheck(472, LANG_ID(19318), on(SETSEARCH_WORDS)),
      DlgCheck(473, LANG_ID(19319), on(SETSEARCH_USER_FILES)),
      DlgOk(),
      DlgCancel(),
      DlgHelp(),
      DlgEnd()};
  if (RunDialog(nullptr, 87, DlgF_Einfach, d) != DLGR_OK) return 0;
  uint32_t now = options & ~kShown;
  if (d[6].button.flags & DLGB_CHECKED) now |= SETSEARCH_NAMES_ONLY;
  const uint32_t bits[4] = {SETSEARCH_CASE, SETSEARCH_KEYS, SETSEARCH_WORDS, SETSEARCH_USER_FILES};
  for (int k = 0; k < 4; k++)
    if (d[7 + k].button.flags & DLGB_CHECKED) now |= bits[k];
  // The texts are stored even when all are blank; Cancel above leaves the stored texts unchanged.
  SetDefaultTrainTexts(now, t[0], t[1], t[2]);
  if (IsBlank(t[0]) && IsBlank(t[1]) && IsBlank(t[2])) return 0;
  int changed = now != options;
  // Any change in the options or in a text returns 2, which makes ChooseVehicleSets build the list
  // again.
  for (int i = 0; i < 3; i++) changed |= CompareStrings(before[i], t[i], 0) != 0;
  return changed ? 2 : 1;
}

// Builds the list of the group button: the number of lines, or -1.
int BuildList(char16_t* buffer, int units, int button) {
  SetCursorMode(CURSOR_BUSY_BEGIN);
  int lines;
  // Button 136 searches with the stored texts; every other button lists its group through the mask
  // at button - 120.
  if (button == 136) {
    uint32_t options;
    char16_t t[3][kSearchUnits];
    GetDefaultTrainTexts(&options, t[0], t[1], t[2]);
    const char16_t* texts[3] = {t[0], t[1], t[2]};
    lines = SearchVehicleSets(buffer, units, options, texts);
  } else {
    int aborted;
    lines = ListVehicleSetsOfGroup(buffer, units, kVehicleSetGroupMasks[button - 120], &aborted);
  }
  SetCursorMode(CURSOR_BUSY_END);
  return lines;
}
}  // namespace

// Returns 1 when at least one set was loaded. Each round shows the group dialog, the search form
// for button 136, and then the list of sets until Cancel, a failed build, or the last set of the
// list loaded.
int ChooseVehicleSets(char16_t* buffer, int units) {
  int loaded = 0, haveList = 0;
  for (;;) {
    int userFiles = AnyUserFileNamed();
    // The user-files button is disabled when no user file is named, so a kept 137 falls back to
    // 120.
    if (KeptButton == 137 && !userFiles) KeptButton = 120;
    // The title, the text, the SET_GROUPS buttons, Cancel, Help and the end record: SET_GROUPS + 5
    // records.
    DialogRecord d[SET_GROUPS + 5];
    int n = 0;
    d[n++] = DlgTitle(LANG_ID(19485), 45085, (uint32_t)KeptButton);
    d[n++] = DlgText(190, LANG_ID(19486));
    for (int i = 0; i < SET_GROUPS; i++) {
      uint16_t id = (uint16_t)(120 + i);
      d[n++] = (id == 137 && !userFiles) ? DlgTextOff(id, kVehicleSetGroupTexts[i])
                                         : DlgText(id, kVehicleSetGroupTexts[i]);
    }
    d[n++] = DlgCancel();
    d[n++] = DlgHelp();
    d[n++] = DlgEnd();
    int button = RunDialog(nullptr, 85, DlgF_Einfach, d);
    // Cancel or any answer outside the group buttons ends the choice.
    if (button < 120 || button > 137 || (button == 137 && !userFiles)) return loaded;
    if (button != KeptButton) haveList = 0;
    KeptButton = button;
    if (button == 136) {
      int form = RunSearchForm();
      if (form == 0) continue;
      if (form == 2) haveList = 0;
    }
    for (;;) {
      if (!haveList) {
        // A builder that fails has already shown its message, so control goes back to the groups.
        if (BuildList(buffer, units, button) <= 0) break;
        haveList = 1;
        Choice.row = 0;
      }
      DialogRecord l[] = {DlgTitle(LANG_ID(19487), 45086, kList),
                          DlgText(190, LANG_ID(19305)),
                          DlgText(191, LANG_ID(19306)),
                          DlgList(kList, buffer, 0),
                          DlgOk(),
                          DlgCancel(),
                          DlgHelp(),
                          DlgEnd()};
      Choice.descriptor = l;
      Choice.chosen = 0;
      int r = RunDialog(nullptr, 86, DlgF_FzgSatzWahl, l);
      uint32_t chosen = r == DLGR_OK ? Choice.chosen : 0;
      // If the chosen set was loaded only for the preview, it is freed here and loaded again
      // below, so that no later FreePreview frees it.
      FreePreview();  // before the chosen set loads
      if (!chosen) break;
      if (LoadVehicleGraphicSet(chosen, 0) == 0 && HasVehicleGraphicSet(chosen)) {
        loaded = 1;
        // The loaded set's row is removed from the buffer, so the list can be shown again without
        // being built anew; the kept row is clamped when the dialog opens.
        DeleteListString(&l[3], Choice.row);
        if (!GetListString(&l[3], 0)) {  // that was the only set: back to the groups
          haveList = 0;
          break;
        }
      } else {
        // After a failed load the list may no longer match what is loaded.
        haveList = 0;  // the list is built anew
      }
    }
  }
}

int ChooseVehicleSetsCommand() {
  static char16_t fallback[4000];
  // 500000 units for the set lists; when that cannot be allocated, the 4000-unit static buffer is
  // used.
  int units = 500000;
  char16_t* buffer = (char16_t*)MemAlloc((size_t)units * sizeof(char16_t));
  if (!buffer) {
    buffer = fallback;
    units = 4000;
  }
  int r = ChooseVehicleSets(buffer, units);
  if (buffer != fallback) MemFree(buffer);
  return r;
}

// ---- removing sets (dialog 88) ----------------------------------------------------------------------
int ListUnusedVehicleSets(char16_t* buffer, int units) {
  // Lists the loaded sets that have no use, in name order: the number of lines, or -1 when the
  // buffer is full.
  SetList list;
  BeginSetList(&list, buffer, units);
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next) {
    if (CountVehicleGraphicUse(s->id, 0) > 0) continue;
    char16_t name[VG_NAME_UNITS];
    DescribeVehicleGraphic(s->id, nullptr, nullptr, name);
    if (InsertSetListLine(&list, s->id, name) < 0) return -1;
  }
  return list.lines;
}

namespace {
struct RemoveState {
  DialogRecord* descriptor;
  uint32_t chosen;
};
RemoveState Removing = {};
}  // namespace

intptr_t QUIL_DLGCALL DlgF_FzgSatzDel(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Removing.descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Removing.descriptor);
      if (DlgCtlListCount(w, kList) > 0) DlgCtlListSetSel(w, kList, 0);
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM
      if (lParam) ((uint32_t*)lParam)[4] = 17;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case 0x002E:  // WM_VKEYTOITEM: the list's own key handling
      return -1;
    case 0x002F:  // WM_CHARTOITEM: a typed character selects by its first letter
      SelectListItemByKey(w, FindDescriptorItem(Removing.descriptor, kList),
                          (char16_t)(wParam & 0xFFFF));
      return -2;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      // A double click, OK and button 120 each remove the selected set; the dialog ends with that
      // id only when a set is selected.
      if ((id == kList && notify == 2) || id == DLGID_OK || id == 120) {
        Removing.chosen = SetIdOfLine(GetListString(FindDescriptorItem(Removing.descriptor, kList),
                                                    DlgCtlListGetSel(w, kList)));
        if (Removing.chosen) DlgCtlEndDialog(w, id);
        return 1;
      }
      if (id == 121 || id == DLGID_CANCEL) {
        DlgCtlEndDialog(w, id);
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Removing.descriptor));
        return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, Removing.descriptor); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

void DeleteVehicleSetsCommand() {
  if (!GetVehicleGraphicLibrary()) {
    ShowInfoText(496, LANG_ID(19070));
    return;
  }
  static char16_t fallback[8000];
  int removed = 0;
  for (;;) {
    int sets = 0;
    for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next) sets++;
    // 53 units are counted for every loaded set, used or not, and one for the terminator.
    int units = 53 * sets + 1;
    char16_t* buffer = (char16_t*)MemAlloc((size_t)units * sizeof(char16_t));
    if (!buffer) {
      buffer = fallback;
      units = 8000;
    }
    int lines = ListUnusedVehicleSets(buffer, units);
    // No unused set left: the message appears only when nothing was removed in this command, so
    // removing the last unused set ends quietly.
    if (lines <= 0) {
      if (buffer != fallback) MemFree(buffer);
      if (lines < 0)
        ShowErrorText(478, LANG_ID(8005));
      else if (!removed)
        ShowInfoText(495, LANG_ID(19073));
      return;
    }
    DialogRecord d[] = {DlgTitle(LANG_ID(19489), 45088, kList),
                        DlgText(190, LANG_ID(19307)),
                        DlgList(kList, buffer, 0),
                        DlgText(120, LANG_ID(19303)),
                        DlgText(121, LANG_ID(19304)),
                        DlgOk(),
                        DlgCancel(),
                        DlgHelp(),
                        DlgEnd()};
    Removing = RemoveState{d, 0};
    int r = RunDialog(nullptr, 88, DlgF_FzgSatzDel, d);
    uint32_t chosen = Removing.chosen;
    Removing = RemoveState{};
    if (buffer != fallback) MemFree(buffer);
    // Button 121 frees every set with no use.
    if (r == 121) {
      for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s;) {
        // next is read before the free, so the walk never touches s after it is freed.
        VehicleGraphicSet* next = s->next;
        if (CountVehicleGraphicUse(s->id, 0) == 0) FreeVehicleGraphicSet(s->id);
        s = next;
      }
      removed = 1;
    } else if ((r == DLGR_OK || r == 120 || r == (int)kList) && chosen) {
      FreeVehicleGraphicSet(chosen);
      removed = 1;
    } else {
      return;
    }
  }
}
