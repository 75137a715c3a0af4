// The list of lines and its dialogs: new, rename, move, delete, description and references.
#include "app/line_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/frontend.h"
#include "app/list_lines.h"
#include "app/position_dialogs.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/lines.h"
#include "elements/tp.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// CurrentLine is the selected line's id, 0 for none. LineListIndex and LineListTop keep the list's
// selected row and top row, so each rerun of the list restores them.
int CurrentLine = 0, LineListIndex = 0, LineListTop = 0;

namespace {

// Control ids of the line list; kRename is also the result of a double click on the list.
constexpr uint32_t kList = 106, kRename = 120, kUp = 121, kDown = 122, kNew = 123, kDelete = 124,
                   kDescription = 125, kReferences = 126, kTrains = 127;
// The glyph cells of a line-list line: the name (right-aligned in 0-7), the five counts (right-
// aligned in eight cells each, a blank after each, from 9), the used mark (57) and the note's
// picture (61). The counts' columns are as wide as their headings need in every language; the
// template aligns each heading in its span as its column is aligned.
constexpr int kCountCells = 8;
// Each heading gives its control id, its first cell, the cell after its span, and its text. The
// name covers 0..8, the five counts 8..53 in spans of nine, the used mark 54..61 and the note
// 61..66.
constexpr DlgListHeading kLineHeadings[] = {
    {190, 0, 8, LANG_ID(18661)},   {191, 8, 17, LANG_ID(18662)},  {192, 17, 26, LANG_ID(18670)},
    {193, 26, 35, LANG_ID(18671)}, {194, 35, 44, LANG_ID(18672)}, {195, 44, 53, LANG_ID(18673)},
    {196, 54, 61, LANG_ID(18674)}, {197, 61, 66, LANG_ID(18675)}};
constexpr int kLineHeadingCount = (int)(sizeof kLineHeadings / sizeof kLineHeadings[0]);
// Largest grid coordinate, used as the far corner of whole-grid boxes.
constexpr int kGrid = 32767;

// The line list's descriptor, text buffer and buffer size while its dialog runs, so the up and
// down buttons can rebuild the text in place.
struct ListShown {
  DialogRecord* descriptor;
  char16_t* text;
  int size;
};
ListShown Shown = {};

// A line row's data starts with marker 2 and then the 32-bit id as low and high 16 bits, as
// BuildLineListText writes them. Id 70000 is stored as 4464 and 1. Returns 0 for no row or another
// marker.
int KeyOfRow(WrapWindow w, int row) {
  const char16_t* p = (const char16_t*)DlgCtlListData(w, kList, row);
  if (!p || p[0] != 2) return 0;
  return (int)((uint32_t)p[1] | (uint32_t)p[2] << 16);
}

// Counts uses over the whole grid, from level -4 to 0.
int CountUses(int line) { return CountLineUses(line, 0, 0, -4, kGrid, kGrid, 0); }

// Rename (124 greyed) only when no train runs on the line; references (126) when any element has it.
void UpdateButtons(WrapWindow w) {
  // The selection is read into CurrentLine on every call. The index is kept only while a row is
  // selected, and the top is always kept. Delete is enabled only for a selected line on which
  // CountTrainsOfLine reports no trains in all or asOther.
  int row = DlgCtlListGetSel(w, kList);
  CurrentLine = KeyOfRow(w, row);
  if (row >= 0) LineListIndex = row;
  LineListTop = DlgCtlListGetTop(w, kList);
  int all = 0, asOther = 0;
  if (CurrentLine) CountTrainsOfLine(CurrentLine, &all, nullptr, &asOther, nullptr);
  DlgCtlEnable(w, kDelete, CurrentLine && all + asOther == 0);
  DlgCtlEnable(w, kReferences, CurrentLine && CountUses(CurrentLine) > 0);
}

// The active edit window's index, or -1 when it has no window.
int ActiveWindow() {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  return s && s->window ? EditViews.active : -1;
}

// A line-name field looked up: the id, 0 for an empty field; -1 after the error was told.
int LookUpLineField(const char16_t* text) {
  // -1 from the lookup is the empty field; any other value below 1 is reported here, so callers
  // only return the field to focus.
  int r = FindLineByName(text);
  if (r == -1) return 0;
  if (r < 1) {
    ReportLineNameError(r, text, 0);
    return -1;
  }
  return r;
}

// ---- new line ---------------------------------------------------------------------------------------
struct NewForm {
  char16_t name[32], after[32], copyFrom[32];
};

// Returns 0 to close the dialog, or the control to focus again: 141 for the after field, 142 for
// copy-from, 140 for the name. Result 10 closes with an information text. Result 1 shows an error
// and still returns 0. Other results go to ReportLineNameError as 2-r, so r 3 is passed as -1.
uint32_t CheckNewLine(DialogRecord*, void* context) {
  NewForm* f = (NewForm*)context;
  int after = LookUpLineField(f->after);
  if (after < 0) return 141;
  int copyFrom = LookUpLineField(f->copyFrom);
  if (copyFrom < 0) return 142;
  int r = CreateLine(f->name, after, copyFrom);
  switch (r) {
    case 0:
    case 10:
      // The new line is looked up by name so that CurrentLine holds it when the list reopens.
      CurrentLine = FindLineByName(f->name);
      if (r == 10) ShowInfoText(379, LANG_ID(18015));
      return 0;
    case 1: ShowErrorText(380, LANG_ID(18029)); return 0;
    case 2: ShowErrorText(381, LANG_ID(18032)); return 140;
    default: ReportLineNameError(2 - r, f->name, 0); return 140;
  }
}

// The form is static because the dialog's check reads it through the context pointer while the
// dialog runs. Name and copy-from start empty each time; the after field is prefilled with the
// selected line's name.
void NewLineDialog() {
  static NewForm form;
  form.name[0] = form.copyFrom[0] = 0;
  form.after[0] = 0;
  if (CurrentLine) GetLineName(CurrentLine, form.after, 0);
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18300), 41024, 140),
      DlgText(190, LANG_ID(18075)),
      DlgText(191, LANG_ID(18078)),
      DlgText(192, LANG_ID(18081)),
      DlgEdit(140, form.name, 32, DLGE_RANGE, DLGK_LINE, DLGK_LINE),
      DlgEdit(141, form.after, 32, DLGE_RANGE, DLGK_LINE, DLGK_LINE),
      DlgEdit(142, form.copyFrom, 32, DLGE_RANGE, DLGK_LINE, DLGK_LINE),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  RunFrontEndDialog(LINE_NEW_TEMPLATE, nullptr, d, CheckNewLine, &form);
}

// ---- rename -------------------------------------------------------------------------------------------
struct RenameForm {
  int line;
  char16_t name[32], after[32];
};

// Returns 142 to refocus the after field and 141 for the name. A successful rename invalidates the
// views with 12 when bit 0 of CycleDisplayMode is set. Result 2 shows the name with text 18032.
// Other results go to ReportLineNameError as 1-r, with result 1 focusing the after field.
uint32_t CheckRename(DialogRecord*, void* context) {
  RenameForm* f = (RenameForm*)context;
  int after = LookUpLineField(f->after);
  if (after < 0) return 142;
  int r = RenameLine(f->line, f->name, after);
  if (r == 0) {
    if (CycleDisplayMode & 1) InvalidateViews(12);
    return 0;
  }
  if (r == 2) {
    char16_t text[128];
    const char16_t* texts[2] = {GetLangText(LANG_ID(18032)), f->name};
    FormatTextWith(text, 128, u"%s: \"%s\"", nullptr, 0, texts, 2);
    ShowError(384, text);
    return 141;
  }
  ReportLineNameError(1 - r, f->name, 0);
  return r == 1 ? 142 : 141;
}

void RenameDialog(int line) {
  static RenameForm form;
  form.line = line;
  // The current name is shown in control 193 and copied into the form as the starting text.
  char16_t current[LINE_NAME_CHARS + 1];
  GetLineName(line, current, 0);
  CopyString(form.name, current);
  form.after[0] = 0;
  DialogRecord d[] = {
      DlgTitle(LANG_ID(18340), 41026, 141),
      DlgTextPtr(193, current),
      DlgText(190, LANG_ID(18341)),
      DlgText(191, LANG_ID(18342)),
      DlgEdit(141, form.name, 32, DLGE_RANGE, DLGK_LINE, DLGK_LINE),
      DlgEdit(142, form.after, 32, DLGE_RANGE, DLGK_LINE, DLGK_LINE),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  RunFrontEndDialog(LINE_RENAME_TEMPLATE, nullptr, d, CheckRename, &form);
}

// ---- delete and description --------------------------------------------------------------------------
void DeleteCurrentLine() {
  // On success the stored index steps back one row (never below 0), so the reopened list selects
  // the row before the deleted one. On failure the index is restored, and result 3 chooses its own
  // error text and number.
  int line = CurrentLine;
  int index = LineListIndex;
  int r = DeleteLine(line);
  if (r == 0) {
    if (LineListIndex > 0) LineListIndex--;
    return;
  }
  // A train still runs with the line as its own or its second line: told, selection and line kept.
  LineListIndex = index;
  char16_t name[LINE_NAME_CHARS + 1];
  GetLineName(line, name, 0);
  char16_t text[256];
  const char16_t* texts[2] = {GetLangText(r == 3 ? LANG_ID(18083) : LANG_ID(18082)), name};
  FormatTextWith(text, 256, u"%s: \"%s\"", nullptr, 0, texts, 2);
  ShowError(r == 3 ? 389u : 388u, text);
}

void EditDescription(int line) {
  // The buffer is static and the last character is forced to 0, so the text is terminated whatever
  // the read returned. A negative length aborts, and the editor gets a length of at least 1. The
  // net is marked modified only when the new text was stored.
  static char16_t text[LINE_DESC_MAX];
  int length = GetLineDescription(line, text);
  if (length < 0) return;
  if (length == 0) text[0] = 0;
  text[LINE_DESC_MAX - 1] = 0;
  if (!EditInfoText(length ? length : 1, text, 3)) return;
  if (SetLineDescription(line, text) != 0) {
    ShowErrorText(387, LANG_ID(8005));
    return;
  }
  SetNetModified();
}

// The reference list of the line (when any element refers to it); 1 when the user jumped.
int References(int line);

// ---- the references list -------------------------------------------------------------------------------
DialogRecord* RefsShown = nullptr;
// RefIndex and RefTop keep the reference list's selection and top across runs. ChosenX is -1 when
// nothing was chosen; otherwise the three Chosen values are the position to jump to.
int RefIndex = 0, RefTop = 0;
int ChosenX = -1, ChosenY = 0, ChosenLevel = 0;

// The position of a reference row: its position group's x, y and level.
int PositionOfRow(WrapWindow w, int row, int* x, int* y, int* level) {
  // A reference row starts with marker 6 and then x, y and level as signed 16-bit characters, so
  // level -4 comes back as -4 and not 65532.
  const char16_t* p = (const char16_t*)DlgCtlListData(w, kList, row);
  if (!p || p[0] != 6) return 0;
  *x = (int16_t)p[1];
  *y = (int16_t)p[2];
  *level = (int16_t)p[3];
  return 1;
}

intptr_t QUIL_DLGCALL DlgF_LinRefListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam) {
  switch (message) {
    // The stored row is used only when it is below the row count, else 0, and the top row is never
    // set past the selected row.
    case DLGMSG_INITDIALOG: {
      RefsShown = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, RefsShown);
      int count = DlgCtlListCount(w, kList);
      int row = RefIndex < count ? RefIndex : 0;
      if (count > 0) DlgCtlListSetSel(w, kList, row);
      DlgCtlListSetTop(w, kList, RefTop <= row ? RefTop : row);
      return r & 0xFF;
    }
    // Field 4 of the measure record is the item height.
    case 0x002C:  // WM_MEASUREITEM: 16-pixel lines
      if (lParam) ((uint32_t*)lParam)[4] = 16;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      int row = DlgCtlListGetSel(w, kList);
      if (row >= 0) RefIndex = row;
      RefTop = DlgCtlListGetTop(w, kList);
      // A double click on the list (notify 2), OK or button 120 takes the selected row's position
      // and closes with OK. A row without a position leaves ChosenX at -1.
      if ((id == kList && notify == 2) || id == DLGID_OK || id == 120) {
        if (!PositionOfRow(w, row, &ChosenX, &ChosenY, &ChosenLevel)) ChosenX = -1;
        DlgCtlEndDialog(w, DLGID_OK);
        return 1;
      }
      // Cancel and the third button close with nothing chosen.
      if (id == DLGID_CANCEL || id == DLGID_THIRD) {
        ChosenX = -1;
        DlgCtlEndDialog(w, id);
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(RefsShown));
        return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, RefsShown); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

// One reference line: the position group with the kind letter and the position, then what names
// the element. False when the line does not fit the room left.
bool PutReference(char16_t* buffer, int size, int* at, int kind, int x, int y, int level,
                  const char16_t* name, int nameWidth, int number) {
  // Refuses unless room for a full reference line plus one character is left. The hidden group
  // holds marker 6, x, y, level and two zeros. The kind letter is taken from text 18710 at index
  // kind, '?' past its end. The position and name follow, and then the number when it is not
  // negative. *at grows by the length ListEnd reports.
  if (size - *at < LINE_REF_LINE_CHARS + 1) return false;
  ListLine o = {buffer + *at, 0, LINE_REF_LINE_CHARS};
  ListPut(&o, 6);
  ListPut(&o, (char16_t)x);
  ListPut(&o, (char16_t)y);
  ListPut(&o, (char16_t)level);
  ListPut(&o, 0);
  ListPut(&o, 0);
  const char16_t* letters = GetLangText(LANG_ID(18710));
  ListPut(&o, kind < StringLength(letters) ? letters[kind] : u'?');
  ListPutLeft(&o, u"  ", 0);
  ListPutInt(&o, x, 5);
  ListPut(&o, u' ');
  ListPutInt(&o, y, 5);
  ListPut(&o, u' ');
  ListPutInt(&o, level, 0, 1);
  ListPut(&o, u' ');
  ListPut(&o, 6);
  if (name) ListPutLeft(&o, name, nameWidth);
  if (number >= 0) {
    ListPut(&o, u' ');
    ListPutInt(&o, number, 5);
  }
  *at += ListEnd(&o);
  return true;
}

}  // namespace

// The headings table and, through count, its eight entries.
const DlgListHeading* LineListHeadings(int* count) {
  *count = kLineHeadingCount;
  return kLineHeadings;
}

int BuildLineListText(char16_t* buffer, int size) {
  // Lists one row per line id in GetLineIdAt order until it returns 0. Stops and returns 1 when no
  // room is left for another full row. The counts shown are a, b, d, c and a+c-d-b: a 5, b 1, c 2,
  // d 3 gives 5, 1, 3, 2, 3.
  if (!buffer || size < 2) return 1;
  int at = 0, full = 0;
  const char16_t* marks = GetLangText(LANG_ID(18690));
  for (int i = 0;; i++) {
    int id = GetLineIdAt(i);
    if (!id) break;
    if (size - at < LINE_LIST_LINE_CHARS + 1) {
      full = 1;
      break;
    }
    ListLine o = {buffer + at, 0, LINE_LIST_LINE_CHARS};
    ListPut(&o, 2);
    ListPut(&o, (char16_t)id);
    ListPut(&o, (char16_t)((uint32_t)id >> 16));
    ListPut(&o, 0);
    char16_t name[LINE_NAME_CHARS + 1];
    GetLineName(id, name, 0);
    ListPutRight(&o, name, LINE_NAME_CHARS);
    ListPut(&o, 2);
    ListPut(&o, u' ');
    int a = 0, b = 0, c = 0, d = 0;
    CountTrainsOfLine(id, &a, &b, &c, &d);
    const int shown[5] = {a, b, d, c, a + c - d - b};
    for (int v : shown) {
      ListPutInt(&o, v, kCountCells);
      ListPut(&o, u' ');
    }
    ListPutLeft(&o, u"   ", 0);
    // The first mark shows a used line, the second an unused one, and a blank is used when the
    // mark text is empty.
    ListPut(&o, CountUses(id) > 0 ? marks[0] : (marks[0] ? marks[1] : u' '));
    ListPutLeft(&o, u"   ", 0);
    // Character 4 fills the note column when the line has a description.
    if (GetLineDescription(id, nullptr) > 0) ListPut(&o, 4);
    at += ListEnd(&o);
  }
  // The text ends with two zero characters, the second only when it fits.
  buffer[at] = 0;
  if (at + 1 < size) buffer[at + 1] = 0;
  return full;
}

int BuildLineReferenceText(int line, char16_t* buffer, int size) {
  // Searches each element kind over the whole grid, levels -4..0. Each iterator starts at 0 and
  // continues with -1. Kinds 0..7 choose the row's letter. Once a row does not fit, every later
  // search is skipped and the result is 1.
  if (!buffer || size < 2) return 1;
  int at = 0;
  bool fits = true;
  const int x0 = 0, y0 = 0, l0 = -4, x1 = kGrid, y1 = kGrid, l1 = 0;
  char16_t name[64];
  // TP elements, at the level of their main cell
  for (int it = 0, x, y; fits && NextTpWithLine(line, x0, y0, l0, x1, y1, l1, &it, &x, &y, name);
       it = -1) {
    // A TP not found by id is listed at level 0.
    const TpElement* tp = FindTpById((uint32_t)it);
    fits = PutReference(buffer, size, &at, 0, x, y, tp ? tp->main.level : 0, name, 16, -1);
  }
  // Dwx elements
  for (int it = 0, y, level;
       fits && DwxQueryLineInBox(line, x0, y0, l0, x1, y1, l1, &it, &y, &level, name); it = -1)
    fits = PutReference(buffer, size, &at, 1, it, y, level, name, 16, -1);
  // stops
  for (int cx = 0, y, level; fits && NextHstWithLine(line, x0, y0, l0, x1, y1, l1, &cx, &y, &level);
       cx = -1)
    fits = PutReference(buffer, size, &at, 2, cx, y, level, nullptr, 0, -1);
  // LFST elements
  for (int it = 0, y, level;
       fits && LfstQueryLineInBox(line, x0, y0, l0, x1, y1, l1, &it, &y, &level); it = -1)
    fits = PutReference(buffer, size, &at, 3, it, y, level, nullptr, 0, -1);
  // route-list switches
  ElementBox box = {x0, y0, l0, x1, y1, l1};
  uint32_t id = 0;
  for (int x = 0, y, level; fits && FindRouteSwitchInBox((uint32_t)line, box, &x, &y, &level, &id);
       x = -1)
    fits = PutReference(buffer, size, &at, 4, x, y, level, nullptr, 0, (int)id);
  // route points
  for (int it = 0, y, level;
       fits && RpQueryLineInBox(line, x0, y0, l0, x1, y1, l1, &it, &y, &level); it = -1)
    fits = PutReference(buffer, size, &at, 5, it, y, level, nullptr, 0, -1);
  // signal elements, then those of kind 10
  for (int pass = 0; pass < 2 && fits; pass++) {
    SignalElement* e = nullptr;
    // The signal elements are scanned twice, others first and then kind 10, so kind 10 rows come
    // last with letter 7.
    while (fits && SignalElementsFindLine((uint32_t)line, box, &e))
      if ((e->kind == 10) == (pass == 1))
        fits = PutReference(buffer, size, &at, 6 + pass, e->x, e->y, e->level, e->name, 20, -1);
  }
  buffer[at] = 0;
  if (at + 1 < size) buffer[at + 1] = 0;
  return fits ? 0 : 1;
}

namespace {
int References(int line) {
  // Shows nothing and returns 0 when nothing uses the line. Otherwise the buffer holds n rows plus
  // 10 characters. A failed allocation falls back to a static 5000-character buffer, which is
  // never freed. Returns 1 when the user jumped.
  int n = CountUses(-line);
  if (n < 1) return 0;
  int size = n * LINE_REF_LINE_CHARS + 10;
  char16_t* buffer = (char16_t*)MemAlloc((size_t)size * sizeof(char16_t));
  static char16_t fallback[5000];
  if (!buffer) {
    buffer = fallback;
    size = 5000;
  }
  int jumped = ShowLineReferences(line, n, buffer, size) == 0;
  if (buffer != fallback) MemFree(buffer);
  return jumped;
}
}  // namespace

int ShowLineReferences(int line, int count, char16_t* buffer, int size) {
  // A list cut short for lack of room is still shown, after an information text.
  if (BuildLineReferenceText(line, buffer, size)) ShowInfoText(304, LANG_ID(8005));
  char16_t name[LINE_NAME_CHARS + 1], title[256];
  GetLineName(line, name, 0);
  const char16_t* texts[3] = {GetLangText(LANG_ID(18700)), name, GetLangText(LANG_ID(18701))};
  uint32_t n = (uint32_t)count;
  FormatTextWith(title, 256, u"%s \"%s\" (%i %s)", &n, 1, texts, 3);
  DialogRecord d[] = {
      DlgTitleText(title, 41014, kList),
      DlgText(190, LANG_ID(18703)),
      DlgText(191, LANG_ID(18704)),
      DlgText(192, LANG_ID(18705)),
      DlgText(193, LANG_ID(18706)),
      DlgText(194, LANG_ID(18711)),
      DlgText(195, LANG_ID(18712)),
      DlgText(196, LANG_ID(18713)),
      DlgText(197, LANG_ID(18714)),
      DlgText(198, LANG_ID(18715)),
      DlgList(kList, buffer, 0),
      DlgText(120, LANG_ID(18709)),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  // Reset first, so closing without a choice returns 1.
  ChosenX = -1;
  RunDialog(nullptr, LINE_REFS_TEMPLATE, DlgF_LinRefListe, d);
  int window = ActiveWindow();
  // Returns 1 when nothing was chosen or no edit window is active; otherwise scrolls the chosen
  // cell into view and returns 0.
  if (ChosenX < 0 || window < 0) return 1;
  ScrollCellIntoView(window, ChosenX, ChosenY, ChosenLevel);
  return 0;
}

void LineListCommand() {
  // Reruns the list after each sub-dialog, so the list shows every change. Returns after a close
  // with no matching button or after a jump from the references. The line count is the low 16
  // bits. Rename and delete are greyed with no lines, and up and down with fewer than two.
  for (;;) {
    int count = GetLineCountAndMax() & 0xFFFF;
    int size = count * LINE_LIST_LINE_CHARS + 20;
    char16_t* text = (char16_t*)MemAlloc((size_t)size * sizeof(char16_t));
    static char16_t fallback[5000];
    if (!text) {
      text = fallback;
      size = 5000;
    }
    if (BuildLineListText(text, size)) ShowInfoText(320, LANG_ID(8005));
    char16_t title[128];
    uint32_t n = (uint32_t)count;
    const char16_t* caption = GetLangText(LANG_ID(18660));
    FormatTextWith(title, 128, u"%s %u)", &n, 1, &caption, 1);
    DialogRecord d[] = {
        DlgTitleText(title, 41027, kList),
        DlgText(190, kLineHeadings[0].textId),
        DlgText(191, kLineHeadings[1].textId),
        DlgText(192, kLineHeadings[2].textId),
        DlgText(193, kLineHeadings[3].textId),
        DlgText(194, kLineHeadings[4].textId),
        DlgText(195, kLineHeadings[5].textId),
        DlgText(196, kLineHeadings[6].textId),
        DlgText(197, kLineHeadings[7].textId),
        DlgText(198, LANG_ID(18679)),
        DlgList(kList, text, 0),
        count >= 1 ? DlgText(kRename, LANG_ID(18680)) : DlgTextOff(kRename, LANG_ID(18680)),
        count >= 2 ? DlgText(kUp, LANG_ID(18681)) : DlgTextOff(kUp, LANG_ID(18681)),
        count >= 2 ? DlgText(kDown, LANG_ID(18682)) : DlgTextOff(kDown, LANG_ID(18682)),
        DlgText(kNew, LANG_ID(18683)),
        count >= 1 ? DlgText(kDelete, LANG_ID(18684)) : DlgTextOff(kDelete, LANG_ID(18684)),
        DlgText(kDescription, LANG_ID(18685)),
        DlgText(kReferences, LANG_ID(18686)),
        DlgText(kTrains, LANG_ID(18687)),
        DlgHelp(),
        DlgThird(),
        DlgEnd(),
    };
    // Shown is set only while the dialog runs, since DlgF_LinListe rebuilds into its buffer, and
    // it is cleared before the buffer is freed.
    Shown = {d, text, size};
    int r = RunDialog(nullptr, LINE_LIST_TEMPLATE, DlgF_LinListe, d);
    Shown = {};
    if (text != fallback) MemFree(text);
    // A double click on the list acts as Rename.
    if (r == (int)kList) r = kRename;
    int line = CurrentLine;
    if (r == (int)kRename) {
      if (line) RenameDialog(line);
    } else if (r == (int)kNew) {
      NewLineDialog();
    } else if (r == (int)kDelete) {
      if (line) DeleteCurrentLine();
    } else if (r == (int)kDescription) {
      if (line) EditDescription(line);
    } else if (r == (int)kReferences) {
      if (line && References(line)) return;
    } else if (r == (int)kTrains) {
      if (line) CmdTrainListOptions(line);
    } else {
      return;
    }
  }
}

intptr_t QUIL_DLGCALL DlgF_LinListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      // The stored index falls back to 0 outside the list, and the top row is not set past it.
      int index = LineListIndex, top = LineListTop;
      Shown.descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Shown.descriptor);
      PlaceListHeadings(w, kList, kLineHeadings, kLineHeadingCount);
      int count = DlgCtlListCount(w, kList);
      if (index < 0 || index >= count) index = 0;
      if (top > index) top = index;
      if (count > 0) DlgCtlListSetSel(w, kList, index);
      DlgCtlListSetTop(w, kList, top);
      UpdateButtons(w);
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: 16-pixel lines
      if (lParam) ((uint32_t*)lParam)[4] = 16;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 0); return 1;
    case 0x002F:  // WM_CHARTOITEM: a typed character selects by key
      // Selects by the typed character and returns -2, so the list does no selection of its own.
      SelectListItemByKey(w, FindDescriptorItem(Shown.descriptor, kList),
                          (char16_t)(wParam & 0xFFFF));
      UpdateButtons(w);
      return -2;
    case DLGMSG_KEY:  // F7: the description
      if (wParam == 0x76) {
        // The buttons are updated first so that CurrentLine holds the selection when the list loop
        // opens the description.
        UpdateButtons(w);
        DlgCtlEndDialog(w, kDescription);
        return 1;
      }
      return 0;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      UpdateButtons(w);
      if (id == kList) {
        if (notify == 2) DlgCtlEndDialog(w, kList);  // a double click
        return 1;
      }
      if (id == DLGID_OK || id == DLGID_CANCEL || id == DLGID_THIRD) {
        // OK, Cancel and the third button clear CurrentLine, and the loop in LineListCommand
        // returns for them.
        CurrentLine = 0;
        DlgCtlEndDialog(w, id);
        return 1;
      }
      if ((id == kUp || id == kDown) && CurrentLine && Shown.text) {
        int row = DlgCtlListGetSel(w, kList);
        // Moves the line with after -1 (up) or -2 (down), rebuilds the text into the shown buffer
        // and refills the list, then selects the same row index again.
        RenameLine(CurrentLine, nullptr, id == kUp ? -1 : -2);
        BuildLineListText(Shown.text, Shown.size);
        FillListFromDescriptor(w, FindDescriptorItem(Shown.descriptor, kList));
        if (row >= 0) DlgCtlListSetSel(w, kList, row);
        UpdateButtons(w);
        return 1;
      }
      // Any other button from 120 to 137 closes with its id for LineListCommand to act on.
      if (id >= 120 && id <= 137) {
        DlgCtlEndDialog(w, id);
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
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}
