// Going to a typed position and the stored positions of a network.
#include "app/position_cmds.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/frontend.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "views/block_commands.h"
#include "views/construction_cmds.h"
#include "views/saved_positions.h"
#include "views/view_services.h"

// PositionListKey is the key of the last selected row and PositionListTop is the list's top row.
// The list dialog restores both when it opens, and ManagePositions reads the key after the dialog
// ends to know which entry to act on.
int PositionListKey = 0, PositionListTop = 0;

namespace {

// The default PositionLabelSource takes up to four characters of the text cell at the position. It
// returns 1 with an empty label when GetTextCell fails.
int LabelFromTextCells(int x, int y, int level, char16_t out[5]) {
  TextCellRecord r;
  out[0] = 0;
  if (GetTextCell(x, y, level, &r) != 0) return 1;
  int n = 0;
  for (int i = 0; i < 4 && r.chars[i]; i++) out[n++] = r.chars[i];
  out[n] = 0;
  return 0;
}

// ---- small text writer ----------------------------------------------------------------------------
struct Out {
  // p is the buffer, n the count written so far, and cap the buffer size including the terminator.
  // full becomes 1 once any character has been dropped.
  char16_t* p;
  int n, cap;
  int full;
};
// One slot is always kept free, so a caller can write the terminator at p[n] whatever the text's
// length.
void Put(Out* o, char16_t c) {
  if (o->n < o->cap - 1)
    o->p[o->n++] = c;
  else
    o->full = 1;
}
void PutText(Out* o, const char16_t* s) {
  for (; s && *s; s++) Put(o, *s);
}
// A signed number right-aligned in width (plus sign with forceSign), as "%5i" / "%+i".
void PutInt(Out* o, int32_t v, int width, int forceSign, char16_t pad) {
  char16_t digits[16];
  // Taking the magnitude as 0u minus the unsigned value also covers INT32_MIN. The padding counts
  // the sign as part of the width: for -42 at width 5, d is 2 and sign is 1, giving two pads and "
  // -42".
  int d = FormatUnsignedDigits(digits, v < 0 ? 0u - (uint32_t)v : (uint32_t)v, 1);
  int sign = v < 0 || forceSign;
  for (int i = d + sign; i < width; i++) Put(o, pad);
  if (sign) Put(o, v < 0 ? u'-' : u'+');
  for (int i = 0; i < d; i++) Put(o, digits[i]);
}
// The out buffer must hold 16 characters, since cap 16 allows at most 15 plus the terminator.
void FormatInt(char16_t* out, int32_t v, int width) {
  Out o = {out, 0, 16, 0};
  PutInt(&o, v, width, 0, u' ');
  out[o.n] = 0;
}
// Used for alarm hours and minutes: with width 2 and pad '0', a value of 5 gives "05".
void FormatUnsigned(char16_t* out, uint32_t v, int width, char16_t pad) {
  Out o = {out, 0, 16, 0};
  PutInt(&o, (int32_t)v, width, 0, pad);
  out[o.n] = 0;
}

// Returns null when the active slot has no window. Every command here then does nothing.
EditViewSlot* ActiveWindowSlot() {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  return s && s->window ? s : nullptr;
}

// Caption and name text ids for the keys from SAVED_POSITION_COUNT on, indexed by key minus
// SAVED_POSITION_COUNT.
const uint16_t kKeyCaption[4] = {18970, 18972, 18974, 18976};
const uint16_t kKeyName[4] = {18971, 18973, 18975, 18977};

// ---- go to position ---------------------------------------------------------------------------------
struct GoToForm {
  char16_t text[3][16];
  int64_t value[3];
};

// First all three fields must parse, then x and y must lie in 0..32767, then the level in -4..0.
// On the first failure it shows the error and returns that edit field's id (140 to 142); it
// returns 0 only when value[] holds all three numbers in range.
uint32_t CheckGoToFields(DialogRecord*, void* context) {
  GoToForm* f = (GoToForm*)context;
  for (int i = 0; i < 3; i++)
    if (!ReadIntField(f->text[i], &f->value[i])) {
      ShowErrorText(371, LANG_ID(8006));
      return 140 + (uint32_t)i;
    }
  for (int i = 0; i < 2; i++)
    if (f->value[i] < 0 || f->value[i] > 32767) {
      ShowErrorText(372, LANG_ID(18009));
      return 140 + (uint32_t)i;
    }
  if (f->value[2] < -4 || f->value[2] > 0) {
    ShowErrorText(373, LANG_ID(18055));
    return 142;
  }
  return 0;
}

// ---- the saved-position form ------------------------------------------------------------------------
struct EntryForm {
  char16_t name[SAVED_POSITION_NAME + 1];
  char16_t hour[8], minute[8];
  uint32_t alarm;
};

// A blank hour means no alarm. Otherwise a nonzero ParseTimeOfDay code becomes the result 139 +
// code. A good time is packed with 0x7F in the top byte, which marks the alarm as set (alarm >> 24
// nonzero), above the parsed low 24 bits: the list reads the hour from bits 16-23 and the minute
// from bits 8-15.
uint32_t CheckEntryFields(DialogRecord*, void* context) {
  EntryForm* f = (EntryForm*)context;
  if (IsBlankString(f->hour)) {
    f->alarm = 0;
    return 0;
  }
  uint32_t value = 0;
  uint32_t code = ParseTimeOfDay(f->hour, f->minute, nullptr, &value, nullptr, 1);
  if (code) return 139 + code;
  f->alarm = (value & 0x00FFFFFFu) | 0x7F000000u;
  return 0;
}

// ---- the list dialog ----------------------------------------------------------------------------------
struct ListState {
  // Holds the list dialog's records while it runs, so the dialog procedure can reach them when it
  // paints, handles typed characters and shows help.
  DialogRecord* descriptor;
};
ListState Shown = {};

// The list control and the three button ids; the button ids double as the end codes
// ManagePositions acts on.
constexpr uint32_t kList = 106, kJump = 120, kStore = 121, kEdit = 122;

// The glyph cells of a line: the number (0-3), x (5-9), y (11-15), the level (17-18), the cell's
// picture (20-23), the alarm (25-29) and the name (from 31). Each heading spans its columns'
// cells: "No.", x and y, the level and the cell (their headings centred, each with the blank
// cells beside it for room), the alarm and the name.
constexpr DlgListHeading kHeadings[] = {{190, 0, 5, LANG_ID(18961)},
                                        {191, 5, 15, LANG_ID(18962)},
                                        {192, 15, 20, LANG_ID(18968)},
                                        {193, 20, 25, LANG_ID(18963)},
                                        {194, 25, 60, LANG_ID(18964)}};
constexpr int kHeadingCount = (int)(sizeof kHeadings / sizeof kHeadings[0]);

// The key of a list row: the 32-bit key after the row's code 2; -1 when the row has none.
int KeyOfRow(WrapWindow w, int row) {
  // A row's data starts with code 2 and then the key's low and high 16 bits, just as
  // BuildPositionListText writes each line. A row without data, or whose data has another first
  // code, gives -1.
  const char16_t* p = (const char16_t*)DlgCtlListData(w, kList, row);
  if (!p || p[0] != 2) return -1;
  return (int)((uint32_t)p[1] | (uint32_t)p[2] << 16);
}

int SelectedKey(WrapWindow w) { return KeyOfRow(w, DlgCtlListGetSel(w, kList)); }

// Buttons 120 and 121 act only where the entry differs from the cursor; 122 on saved positions.
void UpdateButtons(WrapWindow w, int key) {
  // Jump and store are enabled only for a readable entry whose x, y and level differ from the
  // active cursor; edit only for saved positions.
  PositionEntry e;
  int valid = key >= 0 && ReadPositionEntry(key, &e) == 0;
  EditViewSlot* s = ActiveWindowSlot();
  int same = valid && s && e.x == s->cursorX && e.y == s->cursorY && e.level == s->cursorLevel;
  DlgCtlEnable(w, kJump, valid && !same);
  DlgCtlEnable(w, kStore, valid && !same);
  DlgCtlEnable(w, kEdit, valid && key < SAVED_POSITION_COUNT);
}

void NoteSelection(WrapWindow w) {
  // A row without a key keeps the remembered key, while the top row is always recorded.
  int key = SelectedKey(w);
  if (key >= 0) PositionListKey = key;
  PositionListTop = DlgCtlListGetTop(w, kList);
  UpdateButtons(w, key);
}

// WM_CONTEXTMENU on the list: lParam holds the screen point, or -1 from the keyboard.
void ContextMenu(WrapWindow w, intptr_t lParam) {
  int x, y;
  // The keyboard form is checked both as a 32-bit value and sign-extended. The menu then opens at
  // the list's origin, moved down by the selected row's offset from the top row times the 18-pixel
  // line height: selection 7 with top 3 adds 72.
  if ((uint32_t)lParam == 0xFFFFFFFFu || lParam == -1) {
    DlgCtlClientOrigin(w, kList, &x, &y);
    y += (DlgCtlListGetSel(w, kList) - DlgCtlListGetTop(w, kList)) * 18;
  } else {
    // The halves are read as signed 16-bit values, so points left of or above the main screen stay
    // negative. The row under the point is selected first, so the menu acts on that row.
    x = (int16_t)(lParam & 0xFFFF);
    y = (int16_t)((lParam >> 16) & 0xFFFF);
    int row = DlgCtlListItemFromPoint(w, kList, x, y);
    if (row >= 0) DlgCtlListSetSel(w, kList, row);
  }
  NoteSelection(w);
  int key = SelectedKey(w);
  if (key >= 0) ShowPositionContextMenu(w, key, x, y);
}

}  // namespace

const DlgListHeading* PositionListHeadings(int* count) {
  *count = kHeadingCount;
  return kHeadings;
}

// The default label source. It may be set to null, and both callers check for that.
PositionLabelFn PositionLabelSource = LabelFromTextCells;

// Skips leading white space and reads an optional sign. "0x" switches to base 16 only when a hex
// digit follows, and any other leading 0 switches to base 8, so "012" reads as 10. Reading stops
// at the first character that is not a digit of the base. The result is 1 when at least one digit
// was read and 0 otherwise, with value left unchanged.
int ReadIntField(const char16_t* text, int64_t* value) {
  const char16_t* p = text;
  if (!p) return 0;
  while (*p == u' ' || *p == u'\t' || *p == u'\n' || *p == u'\r' || *p == u'\v' || *p == u'\f') p++;
  int negative = 0;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  int base = 10;
  if (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') &&
      ((p[2] >= u'0' && p[2] <= u'9') || (p[2] >= u'a' && p[2] <= u'f') ||
       (p[2] >= u'A' && p[2] <= u'F'))) {
    base = 16;
    p += 2;
  } else if (p[0] == u'0') {
    base = 8;
  }
  // Accumulation stops once v reaches kBound, and a larger result is clamped to kBound afterwards,
  // so an overlong number fails the callers' range checks instead of wrapping.
  constexpr int64_t kBound = (int64_t)1 << 40;  // far beyond 32 bits: stays out of every range
  int64_t v = 0;
  int digits = 0;
  for (;; p++) {
    int d = HexDigitValue(*p);
    if (d < 0 || d >= base) break;
    digits++;
    if (v < kBound) v = v * base + d;
  }
  if (!digits) return 0;
  if (v > kBound) v = kBound;
  *value = negative ? -v : v;
  return 1;
}

// The entry is zeroed first, so a key out of range returns 1 with an empty entry. Saved positions
// come from the store; 200 is the home position, 201 and 202 the marked block's first and second
// corner, and any other key the construction origin with level 0.
int ReadPositionEntry(int key, PositionEntry* out) {
  *out = PositionEntry{};
  if (key < 0 || key >= POSITION_KEYS) return 1;
  if (key < SAVED_POSITION_COUNT) {
    GetSavedPosition(key, &out->x, &out->y, &out->level, out->name, &out->alarm);
    return 0;
  }
  int x1, y1, l1, x2, y2, l2;
  switch (key) {
    case 200:
      out->x = DocState.homeX;
      out->y = DocState.homeY;
      out->level = DocState.homeLevel;
      break;
    case 201:
    case 202:
      GetMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
      out->x = key == 201 ? x1 : x2;
      out->y = key == 201 ? y1 : y2;
      out->level = key == 201 ? l1 : l2;
      break;
    default:
      // GetConstructionOrigin returns x and writes y through its argument.
      out->x = GetConstructionOrigin(&out->y);
      out->level = 0;
      break;
  }
  return 0;
}

// Writes the given position into the key's source. A saved entry keeps its name and alarm, and a
// block corner moves while the other corner stays. Every readable key marks the network modified;
// a key out of range returns first and marks nothing.
void StorePositionFromCursor(int key, int x, int y, int level) {
  PositionEntry e;
  if (ReadPositionEntry(key, &e)) return;
  int x1, y1, l1, x2, y2, l2;
  if (key < SAVED_POSITION_COUNT) {
    SetSavedPosition(key, x, y, level, e.name, e.alarm);
  } else if (key == 200) {
    DocState.homeX = x;
    DocState.homeY = y;
    DocState.homeLevel = level;
  } else if (key == 201 || key == 202) {
    GetMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
    if (key == 201)
      SetMarkedBlock(x, y, level, x2, y2, l2, 1);
    else
      SetMarkedBlock(x1, y1, l1, x, y, level, 1);
  } else {
    SetConstructionOrigin(x, y);
  }
  SetNetModified();
}

// Each line holds code 2, the key in two halves, 0, then the visible cells, and ends with 0. A
// final extra 0 makes an empty line that ends the list. Returns 1 when lines or characters had to
// be left out.
int BuildPositionListText(char16_t* buffer, int capacity) {
  if (!buffer || capacity < 1) return 1;
  Out o = {buffer, 0, capacity, 0};
  for (int key = 0; key < POSITION_KEYS; key++) {
    // A line goes in whole or not at all: a cut line would lose its closing codes.
    int lineStart = o.n;
    // A new line starts only when room for a whole line plus one character is left; otherwise
    // building stops with full set.
    if (capacity - lineStart < POSITION_LINE_CHARS + 1) {
      o.full = 1;
      break;
    }
    PositionEntry e;
    ReadPositionEntry(key, &e);
    Put(&o, 2);
    Put(&o, (char16_t)(key & 0xFFFF));
    Put(&o, (char16_t)((uint32_t)key >> 16));
    Put(&o, 0);
    // Both kinds of number column take four cells: a saved key is right-aligned in 3 plus a colon,
    // and other keys use up to four caption characters padded with blanks.
    if (key < SAVED_POSITION_COUNT) {
      PutInt(&o, key, 3, 0, u' ');
      Put(&o, u':');
    } else {
      const char16_t* caption = GetLangText(kKeyCaption[key - SAVED_POSITION_COUNT]);
      int n = 0;
      for (; n < 4 && caption[n]; n++) Put(&o, caption[n]);
      for (; n < 4; n++) Put(&o, u' ');
    }
    Put(&o, 2);
    Put(&o, u' ');
    PutInt(&o, e.x, 5, 0, u' ');
    Put(&o, u' ');
    PutInt(&o, e.y, 5, 0, u' ');
    Put(&o, u' ');
    // Key 203 shows no level, and its cell is read at level 0.
    if (key == 203) {
      PutText(&o, u"-- ");
    } else {
      // The level gets a forced sign with no padding: 0 shows as "+0" and -3 as "-3".
      PutInt(&o, e.level, 0, 1, u' ');
      Put(&o, u' ');
    }
    Put(&o, 1);
    Put(&o, (char16_t)GetCellResolved(e.x, e.y, key == 203 ? 0 : e.level));
    Put(&o, 0);
    Put(&o, 1);
    Put(&o, u' ');
    // A set alarm shows a blank-padded hour and a zero-padded minute: hour 7 and minute 5 give "
    // 7:05".
    if (e.alarm >> 24) {
      PutInt(&o, (int32_t)(e.alarm >> 16 & 0xFF), 2, 0, u' ');
      Put(&o, u':');
      PutInt(&o, (int32_t)(e.alarm >> 8 & 0xFF), 2, 0, u'0');
    } else {
      PutText(&o, u"--:--");
    }
    Put(&o, u' ');
    // A saved entry shows its own name, or when that is empty the label from the label source, if
    // there is one. Other keys show a fixed name text.
    if (key < SAVED_POSITION_COUNT) {
      if (e.name[0]) {
        PutText(&o, e.name);
      } else {
        char16_t label[5];
        if (PositionLabelSource && PositionLabelSource(e.x, e.y, e.level, label) == 0)
          PutText(&o, label);
      }
    } else {
      PutText(&o, GetLangText(kKeyName[key - SAVED_POSITION_COUNT]));
    }
    Put(&o, 0);
  }
  // Each terminator is written only where it fits, so the list ends in two zeros whenever capacity
  // allows.
  if (o.n < capacity) buffer[o.n] = 0;  // the empty line that ends the list
  if (o.n + 1 < capacity) buffer[o.n + 1] = 0;
  return o.full;
}

void GoToPositionCommand() {
  EditViewSlot* s = ActiveWindowSlot();
  if (!s) return;
  // The window index is taken before the dialog, so the scroll goes to the window whose cursor
  // filled the fields.
  int window = EditViews.active;
  static GoToForm form;
  FormatInt(form.text[0], s->cursorX, 5);
  FormatInt(form.text[1], s->cursorY, 5);
  FormatInt(form.text[2], s->cursorLevel, 3);
  DialogRecord d[] = {
      DlgTitle(LANG_ID(17560), 41013, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(17561)),
      DlgText(191, LANG_ID(17562)),
      DlgText(192, LANG_ID(17563)),
      DlgEdit(140, form.text[0], 16, DLGE_RANGE, 0, 32767),
      DlgEdit(141, form.text[1], 16, DLGE_RANGE, 0, 32767),
      DlgEdit(142, form.text[2], 16, DLGE_RANGE, -4, 0),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // The values are used only after OK, when CheckGoToFields has accepted them, so each already
  // lies in int range.
  if (RunFrontEndDialog(GOTO_TEMPLATE, nullptr, d, CheckGoToFields, &form) != DLGR_OK) return;
  ScrollCellIntoView(window, (int)form.value[0], (int)form.value[1], (int)form.value[2]);
}

// Only saved positions can be edited. An empty name is prefilled from the label source, and the
// alarm fields stay blank unless an alarm is set. OK keeps the position as it was and stores the
// new name and alarm.
void EditSavedPositionEntry(int k) {
  if (k < 0 || k >= SAVED_POSITION_COUNT) return;
  PositionEntry e;
  ReadPositionEntry(k, &e);
  static EntryForm form;
  CopyStringLimited(form.name, e.name, SAVED_POSITION_NAME + 1);
  if (!form.name[0] && PositionLabelSource) {
    char16_t label[5];
    if (PositionLabelSource(e.x, e.y, e.level, label) == 0) CopyString(form.name, label);
  }
  form.hour[0] = form.minute[0] = 0;
  if (e.alarm >> 24) {
    FormatUnsigned(form.hour, e.alarm >> 16 & 0xFF, 2, u' ');
    FormatUnsigned(form.minute, e.alarm >> 8 & 0xFF, 2, u'0');
  }
  form.alarm = e.alarm;
  char16_t title[128];
  // The title is the language text followed directly by the entry's number.
  Out t = {title, 0, 128, 0};
  PutText(&t, GetLangText(LANG_ID(18940)));
  PutInt(&t, k, 0, 0, u' ');
  title[t.n] = 0;
  DialogRecord d[] = {
      DlgTitleText(title, 41029, DLG_NO_FOCUS),
      DlgText(192, LANG_ID(18943)),
      DlgText(193, LANG_ID(18941)),
      DlgText(190, LANG_ID(18461)),
      DlgText(191, LANG_ID(18462)),
      DlgText(194, LANG_ID(18942)),
      DlgEdit(142, form.name, SAVED_POSITION_NAME + 1, DLGE_ESCAPED),
      DlgEdit(140, form.hour, 8, DLGE_RANGE, 0, 23),
      DlgEdit(141, form.minute, 8, DLGE_RANGE, 0, 59),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(POSITION_ENTRY_TEMPLATE, nullptr, d, CheckEntryFields, &form) != DLGR_OK)
    return;
  SetSavedPosition(k, e.x, e.y, e.level, form.name, form.alarm);
  SetNetModified();
}

// Each round rebuilds the list text, so a store or an edit shows when the dialog reopens. A double
// click (end code kList) counts as jump. Cancel returns at once, and jump scrolls and returns;
// store and edit act on PositionListKey and go round again.
int ManagePositions() {
  if (!ActiveWindowSlot()) return 0;
  static char16_t text[POSITION_KEYS * POSITION_LINE_CHARS + 2];
  for (;;) {
    BuildPositionListText(text, POSITION_KEYS * POSITION_LINE_CHARS + 2);
    // One title record, the five headings, the list, three buttons, help, third and end: 13
    // records, which is kHeadingCount + 8.
    DialogRecord d[kHeadingCount + 8];
    int n = 0;
    d[n++] = DlgTitle(LANG_ID(18960), 41028, kList);
    for (const DlgListHeading& h : kHeadings) d[n++] = DlgText((uint16_t)h.id, h.textId);
    d[n++] = DlgList(kList, text, 0);
    d[n++] = DlgText(kJump, LANG_ID(18965));
    d[n++] = DlgText(kStore, LANG_ID(18966));
    d[n++] = DlgText(kEdit, LANG_ID(18967));
    d[n++] = DlgHelp();
    d[n++] = DlgThird();
    d[n++] = DlgEnd();
    // Set only while the dialog runs and cleared afterwards, because d is a local array that
    // ceases to exist when the function returns.
    Shown.descriptor = d;
    int r = RunDialog(nullptr, POSITIONS_TEMPLATE, DlgF_VerwaltePos, d);
    Shown.descriptor = nullptr;
    if (r == (int)kList) r = kJump;
    if (r == DLGR_CANCEL) return r;
    int key = PositionListKey;
    PositionEntry e;
    if (ReadPositionEntry(key, &e)) return r;
    EditViewSlot* s = ActiveWindowSlot();
    if (!s) return r;
    if (r == (int)kJump) {
      ScrollCellIntoView(EditViews.active, e.x, e.y, e.level);
      return r;
    }
    if (r == (int)kStore) StorePositionFromCursor(key, s->cursorX, s->cursorY, s->cursorLevel);
    if (r == (int)kEdit) EditSavedPositionEntry(key);
  }
}

// Each item's third value is true exactly where UpdateButtons disables the matching button, except
// that here the level is not compared. The menu's ids 496 to 498 come back as commands that end
// the dialog with kJump to kEdit.
void ShowPositionContextMenu(WrapWindow dialog, int key, int x, int y) {
  PositionEntry e;
  if (ReadPositionEntry(key, &e)) return;
  EditViewSlot* s = ActiveWindowSlot();
  int here = s && e.x == s->cursorX && e.y == s->cursorY;  // the level is not compared here
  const DlgMenuItem items[3] = {
      {496, GetLangText(LANG_ID(18965)), here},
      {497, GetLangText(LANG_ID(18966)), here},
      {498, GetLangText(LANG_ID(18967)), key >= SAVED_POSITION_COUNT},
  };
  DlgCtlTrackMenu(dialog, POSITION_MENU, items, 3, x, y, 41030);
}

intptr_t QUIL_DLGCALL DlgF_VerwaltePos(WrapWindow w, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      // The list notes its selection as soon as it takes the focus: the remembered one first.
      int key = PositionListKey, top = PositionListTop;
      Shown.descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Shown.descriptor);
      PlaceListHeadings(w, kList, kHeadings, kHeadingCount);
      int count = DlgCtlListCount(w, kList);
      int row = -1;
      for (int i = 0; i < count && row < 0; i++)
        if (KeyOfRow(w, i) == key) row = i;
      if (row < 0) {
        row = 0;
        top = 0;
      }
      DlgCtlListSetSel(w, kList, row);
      DlgCtlListSetTop(w, kList, top);
      NoteSelection(w);
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: 18-pixel lines
      // itemHeight is the fifth 32-bit field of the Win32 MEASUREITEMSTRUCT.
      if (lParam) ((uint32_t*)lParam)[4] = 18;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case 0x002F:  // WM_CHARTOITEM: a typed character selects by key
      SelectListItemByKey(w, FindDescriptorItem(Shown.descriptor, kList),
                          (char16_t)(wParam & 0xFFFF));
      NoteSelection(w);  // as the command of control 106 that follows a move
      return -2;         // passed on as it stands: the list does nothing more
    case 0x007B:         // WM_CONTEXTMENU
      // Only a context menu on the list is handled; any other window gets the default result 0.
      if (DlgCtlIdOfWindow((WrapWindow)wParam) != kList) return 0;
      ContextMenu(w, lParam);
      return 1;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      // Noting the selection on every command keeps PositionListKey current before any end code is
      // chosen.
      NoteSelection(w);
      if (id == kList) {
        if (notify == 2) DlgCtlEndDialog(w, kList);  // a double click
        return 1;
      }
      // Buttons 120 to 129, cancel and the third button end the dialog with their own id as the
      // result.
      if ((id >= 120 && id <= 129) || id == DLGID_CANCEL || id == DLGID_THIRD) {
        DlgCtlEndDialog(w, id);
        return 1;
      }
      if (id >= 496 && id <= 498) {
        DlgCtlEndDialog(w, id - 496 + kJump);
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Shown.descriptor));
        return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, Shown.descriptor); return 0;
    default:
      // The control colour messages all go to DialogControlColour, which gets the device context
      // and the control's window.
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}
