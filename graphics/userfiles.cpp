// The user graphic-file lists of a network: the names the loaders of user symbol pages and
// vehicle-graphic sets read, the list dialogs that edit them, and the loading of every listed
// symbol file with its reports.
#include "graphics/userfiles.h"
#include "app/dialog_ctl.h"
#include "app/filedialog.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "graphics/glyphfile.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/view_services.h"

constexpr uint32_t SYMBOL_LIST_TEMPLATE = 98, VEHICLE_LIST_TEMPLATE = 99,
                   MISSING_FILE_TEMPLATE = 120;
constexpr uint32_t kList = 106;

int GetSymbolFileName(int n, char16_t* name) {
  if (n < 1 || n > USER_FILE_LIST_COUNT) return 1;
  if (name) CopyStringLimited(name, DocState.symbolFiles[n - 1], USER_FILE_NAME_CHARS);
  return 0;
}

// ---- loading the symbol files -------------------------------------------------------------------
static int MissingFileReports = 1;
int AreMissingFileReportsOn() { return MissingFileReports; }
void SetMissingFileReports(int on) { MissingFileReports = on ? 1 : 0; }

// Dialog 120: the file in quotes and what is wrong with it; its second button ends the reports.
static void ReportFile(uint32_t number, uint32_t textId, const char16_t* name) {
  char16_t title[MSG_TITLE_MAX], quoted[USER_FILE_NAME_CHARS + 4];
  const char16_t* texts[2] = {GetLangText(LANG_ID(8020)), GetLangText(LANG_ID(8040))};
  FormatTextWith(title, MSG_TITLE_MAX, u"%s %s%u", &number, 1, texts, 2);
  FormatTextWith(quoted, USER_FILE_NAME_CHARS + 4, u"\"%s\"", nullptr, 0, &name, 1);
  DialogRecord d[] = {DlgTitleText(title, MessageHelpTopic(number), DLG_NO_FOCUS),
                      DlgTextPtr(190, quoted),
                      DlgText(191, (uint16_t)textId),
                      DlgOk(),
                      DlgText(120, LANG_ID(8106)),
                      DlgHelp(),
                      DlgEnd()};
  if (RunDialog(nullptr, MISSING_FILE_TEMPLATE, DlgF_Einfach, d) == 120) MissingFileReports = 0;
}

// "<text 11124> <name>" as error message number.
static void ShowFaultyFile(uint32_t number, const char16_t* name) {
  char16_t text[USER_FILE_NAME_CHARS + 260];
  int n = CopyStringLimited(text, GetLangText(LANG_ID(11124)), 250);
  text[n++] = u' ';
  CopyStringLimited(text + n, name, USER_FILE_NAME_CHARS);
  ShowError(number, text);
}

int LoadUserSymbolFiles() {
  if (!GlyphStore) return 0;  // no symbol graphics (yet): nothing to load into
  for (int n = 1; n <= USER_FILE_LIST_COUNT; n++) {
    char16_t name[USER_FILE_NAME_CHARS];
    GetSymbolFileName(n, name);
    switch (LoadUserSymbolFile(n - 1, name)) {
      case 3:
        if (name[0] && MissingFileReports) ReportFile(287, LANG_ID(11125), name);
        break;
      case 6:  // (an entry without a name has nothing to report, however its opening failed)
        if (name[0] && MissingFileReports) ReportFile(282, LANG_ID(11123), name);
        break;
      case 4: ShowErrorText(280, LANG_ID(11121)); return 1;
      case 5: ShowErrorText(281, LANG_ID(11122)); return 1;
      case 7:
        ShowFaultyFile(283, name);
        ShowErrorText(284, LANG_ID(11121));
        return 1;
      case 8:
        ShowFaultyFile(285, name);
        ShowErrorText(286, LANG_ID(11122));
        return 1;
      default: break;  // loaded, or nothing to report
    }
  }
  return 0;
}

// ---- rows of the list dialogs --------------------------------------------------------------------
void FormatFileListRow(char16_t* row, int index, int state, const char16_t* name) {
  int n = 0;
  row[n++] = 2;  // the marked index; its parameters carry the entry and its state
  row[n++] = (char16_t)index;
  row[n++] = (char16_t)state;
  row[n++] = 0;
  char16_t number[8];
  uint32_t shown = (uint32_t)index + 1;
  FormatTextWith(number, 8, u"%2u: ", &shown, 1, nullptr, 0);
  for (const char16_t* p = number; *p && n < USER_FILE_ROW_UNITS - 1; p++) row[n++] = *p;
  row[n++] = 2;
  const char16_t* text = state && name && name[0] ? name : GetLangText(LANG_ID(11730));
  for (const char16_t* p = text; *p && n < USER_FILE_ROW_UNITS - 1; p++)
    row[n++] = *p < 32 ? u'?' : *p;  // no control code of a name may act as a picture code
  while (n < USER_FILE_ROW_UNITS - 1) row[n++] = u' ';
  row[n] = 0;
}

void ConvertFileListName(const char16_t* name, const char16_t* extension, char16_t* out) {
  char16_t t[USER_FILE_NAME_CHARS];
  int n = 0;
  for (const char16_t* p = name; *p && n < USER_FILE_NAME_CHARS - 1; p++) {
    char16_t c = *p;
    if (c == u'\\' || c == u'/' || c == u':') c = u' ';
    if (c == u',' || c == u';') break;
    if (c == u' ' && n == 0) continue;
    t[n++] = c;
  }
  while (n > 0 && t[n - 1] == u' ') n--;
  t[n] = 0;
  int dot = 0;
  for (int i = 0; i < n; i++) dot |= t[i] == u'.';
  int ext = StringLength(extension);
  if (n && !dot) {
    if (n + 1 + ext > USER_FILE_NAME_CHARS - 1) n = USER_FILE_NAME_CHARS - 2 - ext;
    t[n++] = u'.';
    for (int i = 0; i < ext; i++) t[n++] = extension[i];
    t[n] = 0;
  }
  CopyStringLimited(out, t, USER_FILE_NAME_CHARS);
}

// ---- the list dialogs ----------------------------------------------------------------------------
namespace {
// The rows while a list dialog runs: each is a height word and USER_FILE_ROW_UNITS units, as a
// list of the dialog engine with item heights.
constexpr int kRowStride = 1 + USER_FILE_ROW_UNITS;
struct FileListEdit {
  int kind;  // 0 symbol files, 1 vehicle-graphic files
  char16_t strings[USER_FILE_LIST_COUNT * kRowStride + 2];
  char16_t names[USER_FILE_LIST_COUNT][USER_FILE_NAME_CHARS];
  uint8_t state[USER_FILE_LIST_COUNT];
  uint8_t touched[USER_FILE_LIST_COUNT];  // chosen or cleared in this run
  DialogRecord* descriptor;
};
FileListEdit* Editing = nullptr;
int RememberedRow[2] = {0, 0};  // kept between the runs of each dialog

void BuildStrings(FileListEdit& e) {
  for (int i = 0; i < USER_FILE_LIST_COUNT; i++) {
    char16_t* p = e.strings + i * kRowStride;
    p[0] = 16;
    FormatFileListRow(p + 1, i, e.state[i], e.names[i]);
  }
  e.strings[USER_FILE_LIST_COUNT * kRowStride] = 16;
  e.strings[USER_FILE_LIST_COUNT * kRowStride + 1] = 0;
}

// The state of a shown row, read from its mark's parameters.
int RowState(int row) {
  if (!Editing || row < 0 || row >= USER_FILE_LIST_COUNT) return -1;
  return Editing->strings[row * kRowStride + 1 + 2];
}

void UpdateButtons(WrapWindow w) {
  int sel = DlgCtlListGetSel(w, kList);
  if (sel >= 0 && sel < USER_FILE_LIST_COUNT && Editing) RememberedRow[Editing->kind] = sel;
  int state = RowState(sel);
  DlgCtlEnable(w, 120, state >= 0 && state != 2);
  DlgCtlEnable(w, 121, state == 1);
}
}  // namespace

intptr_t QUIL_DLGCALL DlgF_DateiListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
      if (Editing) {
        int row = RememberedRow[Editing->kind];
        DlgCtlListSetSel(w, kList, row >= 0 && row < USER_FILE_LIST_COUNT ? row : 0);
      }
      UpdateButtons(w);
      return r;
    }
    case 0x002C:  // WM_MEASUREITEM: the rows are 16 pixels high
      if (lParam) ((uint32_t*)lParam)[4] = 16;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 1); return 1;
    case 0x002F:  // WM_CHARTOITEM: a typed character selects by key
      if (Editing)
        SelectListItemByKey(w, FindDescriptorItem(Editing->descriptor, kList),
                            (char16_t)(wParam & 0xFFFF));
      UpdateButtons(w);
      return -2;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      if (id == kList) {
        UpdateButtons(w);
        if (notify == 2 && DlgCtlIsEnabled(w, 120)) DlgCtlEndDialog(w, kList);  // a double click
        return 1;
      }
      return DlgF_Einfach(w, message, wParam, lParam);
    }
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

static int EditFileList(int kind) {
  static FileListEdit rows;
  FileListEdit* e = &rows;
  e->kind = kind;
  for (int i = 0; i < USER_FILE_LIST_COUNT; i++) {
    const char16_t* entry = kind ? DocState.vehicleFiles[i] : DocState.symbolFiles[i];
    CopyStringLimited(e->names[i], entry, USER_FILE_NAME_CHARS);
    e->state[i] = entry[0] ? 1 : 0;
    // A file whose sets a vehicle of the network shows can be neither changed nor cleared.
    if (kind && entry[0])
      for (int k = 0; k < VG_SETS_PER_FILE && e->state[i] == 1; k++)
        if (CountVehicleGraphicUse(VG_USER | (uint32_t)(i * 160 + k * 16), 0)) e->state[i] = 2;
    e->touched[i] = 0;
  }
  int r;
  for (;;) {
    BuildStrings(*e);
    DialogRecord d[10];
    int n = 0;
    if (kind) {
      d[n++] = DlgTitle(LANG_ID(11720), 42017, kList);
      d[n++] = DlgText(190, LANG_ID(11721));
      d[n++] = DlgText(199, LANG_ID(11731));
    } else {
      d[n++] = DlgTitle(LANG_ID(11640), 42015, kList);
      d[n++] = DlgText(190, LANG_ID(11641));
    }
    d[n++] = DlgList(kList, e->strings, DLGL_HEIGHTS);
    d[n++] = DlgText(120, LANG_ID(11722));
    d[n++] = DlgText(121, LANG_ID(11723));
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgCancel();
    d[n++] = DlgEnd();
    e->descriptor = d;
    Editing = e;
    r = RunDialog(nullptr, kind ? VEHICLE_LIST_TEMPLATE : SYMBOL_LIST_TEMPLATE, DlgF_DateiListe, d);
    Editing = nullptr;
    if (r == (int)kList) r = 120;
    int row = RememberedRow[kind];
    if (r == 120) {
      if (e->state[row] != 2) {
        char16_t name[FILEDLG_NAME_CHARS] = {};
        if (ChooseUserGraphicFile(name, kind) == 0 && name[0]) {
          CopyStringLimited(e->names[row], name, USER_FILE_NAME_CHARS);
          e->state[row] = 1;
        } else {
          e->names[row][0] = 0;
          e->state[row] = 0;
        }
        e->touched[row] = 1;
      }
      continue;
    }
    if (r == 121) {
      if (e->state[row] == 1) {
        e->names[row][0] = 0;
        e->state[row] = 0;
        e->touched[row] = 1;
      }
      continue;
    }
    break;
  }
  if (r != DLGR_CANCEL) {
    // Only the rows chosen or cleared now are taken over: an entry left alone keeps its name as
    // it stands (an older network's list may hold a full path).
    for (int i = 0; i < USER_FILE_LIST_COUNT; i++) {
      if (!e->touched[i] || e->state[i] == 2) continue;
      char16_t name[USER_FILE_NAME_CHARS] = {};
      if (e->state[i] == 1) ConvertFileListName(e->names[i], kind ? u"nfz" : u"uzg", name);
      char16_t* entry = kind ? DocState.vehicleFiles[i] : DocState.symbolFiles[i];
      if (!CompareStrings(name, entry, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS)) continue;
      if (kind)
        for (int k = 0; k < VG_SETS_PER_FILE; k++)
          FreeVehicleGraphicSet(VG_USER | (uint32_t)(i * 160 + k * 16));
      CopyStringLimited(entry, name, USER_FILE_NAME + 1);
      SetNetModified();
    }
  }
  if (r != DLGR_CANCEL && !kind) {
    LoadUserSymbolFiles();
    InvalidateViews(3);
  }
  return 0;
}

int EditSymbolFileList() { return EditFileList(0); }
int EditVehicleGraphicFileList() { return EditFileList(1); }
