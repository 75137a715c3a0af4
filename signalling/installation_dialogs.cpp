// Signal installations: the list of systems (all, those an element names, the unused ones) with
// F4 switching the selected one, the installation dialog, finding a system by its name, and the
// list of the elements that use a system (or of every element).
#include "signalling/installation_dialogs.h"
#include "../resources/signal_dialogs.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/frontend.h"
#include "app/position_dialogs.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/stop_dialogs.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "views/view_services.h"

uint32_t CurrentSignalSystem = 0;

char16_t LetterOfText(uint32_t textId, int index) {
  const char16_t* t = GetLangText(textId);
  for (int i = 0; i < index; i++)
    if (!t[i]) return u' ';
  return t[index] ? t[index] : u' ';
}

namespace {

constexpr uint32_t kList = 106;
constexpr int kRowChars = 96;

// The rows shown and the system or element id of each.
struct Rows {
  char16_t* text;  // rows, each ended by 0, then an empty row
  uint32_t* ids;
  int count, capacity;
  DialogRecord* descriptor;
  int selected;
};
Rows Shown = {};

int Grow(int capacity) {
  MemFree(Shown.text);
  MemFree(Shown.ids);
  // one row more than asked for: the row saying that the list is empty
  Shown.text = (char16_t*)MemAlloc((size_t)((capacity + 1) * kRowChars + 1) * sizeof(char16_t));
  Shown.ids = (uint32_t*)MemAlloc((size_t)(capacity + 1) * sizeof(uint32_t));
  Shown.count = 0;
  Shown.capacity = Shown.text && Shown.ids ? capacity : 0;
  if (Shown.text) Shown.text[0] = 0;
  return Shown.capacity == capacity && capacity >= 0;
}
void FreeRows() {
  MemFree(Shown.text);
  MemFree(Shown.ids);
  Shown = {};
}
char16_t* RowAt(int i) { return Shown.text + i * kRowChars; }
void EndRows() {
  // the rows are laid out one after the other for the list record
  char16_t* p = Shown.text;
  for (int i = 0; i < Shown.count; i++) {
    const char16_t* row = RowAt(i);
    int n = StringLength(row);
    if (p != row) MoveMem(p, row, (size_t)(n + 1) * sizeof(char16_t));
    p += n + 1;
  }
  *p = 0;
}

int ElementsUsing(uint32_t system, int* signals, int* contacts) {
  *signals = *contacts = 0;
  for (SignalElement* e = Signals.elements; e; e = e->next)
    if (ElementNamesSystem(e, system)) (e->kind == SIGKIND_CONTACT ? *contacts : *signals) += 1;
  return *signals + *contacts;
}

void SystemRow(char16_t* out, const SignalSystem* s) {
  int signals = 0, contacts = 0;
  ElementsUsing(s->id, &signals, &contacts);
  int depots = CountDepotReferences(s->id);
  int switches = CountStateSwitchesUsingElement(s->id);
  char16_t mark = s->state == SIGVAL_FALSE ? u'*' : u' ';
  uint32_t v[8];
  int n = 0;
  // the name right-aligned in 20 characters, then its mark
  int len0 = StringLength(s->name);
  int at = 0;
  for (int i = len0; i < 20; i++) out[at++] = u' ';
  CopyString(out + at, s->name);
  at += len0;
  out[at++] = mark;
  out[at++] = u' ';
  out[at] = 0;
  char16_t format[96] = u"";
  if (signals || contacts) {
    AppendString(format, u" %4u %4u");
    v[n++] = (uint32_t)signals;
    v[n++] = (uint32_t)contacts;
  } else {
    AppendString(format, u" ---- ----");
  }
  AppendString(format, depots ? u" %5u" : u"      ");
  if (depots) v[n++] = (uint32_t)depots;
  AppendString(format, switches ? u" %5u" : u"      ");
  if (switches) v[n++] = (uint32_t)switches;
  AppendString(format, u" %3u %3u %3u");
  v[n++] = (uint32_t)s->count;
  v[n++] = (uint32_t)s->maximum;
  v[n++] = (uint32_t)s->threshold;
  if (s->pattern) {
    AppendString(format, u"  %5u");
    v[n++] = s->pattern->duration;
  } else {
    AppendString(format, u"       ");
  }
  int len = at + FormatTextWith(out + at, kRowChars - 2 - at, format, v, n, nullptr, 0);
  out[len++] = u' ';
  out[len++] = LetterOfText(LANG_ID(22165), s->textLength > 0 && s->text ? 0 : 1);
  out[len] = 0;
}

// Mode 0 every system, 1 those the elements of ids name, 2 those nobody uses.
int BuildSystemRows(int mode, const uint32_t* ids, int idCount) {
  if (!Grow(Signals.systemCount)) return 1;
  for (SignalSystem* s = Signals.systems; s; s = s->next) {
    if (mode == 1) {
      int named = 0;
      for (int i = 0; i < idCount && !named; i++)
        if (SignalElement* e = FindSignalElementById(ids[i])) named = ElementNamesSystem(e, s->id);
      if (!named) continue;
    } else if (mode == 2) {
      int signals = 0, contacts = 0;
      if (ElementsUsing(s->id, &signals, &contacts) || CountDepotReferences(s->id) ||
          CountStateSwitchesUsingElement(s->id))
        continue;
    }
    if (Shown.count >= Shown.capacity) break;
    SystemRow(RowAt(Shown.count), s);
    Shown.ids[Shown.count++] = s->id;
  }
  if (Shown.count == 0) {
    CopyStringLimited(RowAt(0), GetLangText(LANG_ID(22164)), kRowChars);
    Shown.ids[0] = 0;
    Shown.count = 1;
  }
  EndRows();
  return 0;
}

void NoteSelection(WrapWindow w) {
  int sel = DlgCtlListGetSel(w, kList);
  if (sel >= 0 && sel < Shown.count) Shown.selected = sel;
}

}  // namespace

intptr_t QUIL_DLGCALL DlgF_SigAnlListe(WrapWindow w, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
      if (Shown.selected >= 0 && Shown.selected < Shown.count)
        DlgCtlListSetSel(w, kList, Shown.selected);
      return r;
    }
    case DLGMSG_KEY:
      if (wParam == 0x73 || wParam == 0x76) {  // F4 switches, F7 the text
        NoteSelection(w);
        DlgCtlEndDialog(w, wParam == 0x73 ? 124 : 126);
        return 1;
      }
      return 0;
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      if (id == kList) {
        NoteSelection(w);
        if (notify == 2) DlgCtlEndDialog(w, 120);  // a double click: the elements
        return 1;
      }
      NoteSelection(w);
      return DlgF_Einfach(w, message, wParam, lParam);
    }
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

int ShowSignalSystemList(int mode, const uint32_t* ids, int idCount) {
  if (BuildSystemRows(mode, ids, idCount)) {
    ShowInfoText(947, LANG_ID(8005));
    return 1;
  }
  Shown.selected = 0;
  for (int i = 0; i < Shown.count; i++)
    if (Shown.ids[i] == CurrentSignalSystem) Shown.selected = i;
  char16_t title[160];
  int listed = Shown.ids[0] ? Shown.count : 0;
  const uint32_t v[] = {(uint32_t)listed};
  if (mode == 1) {
    char16_t name[SIGNAL_NAME_CHARS] = {};
    if (idCount > 0)
      if (SignalElement* e = FindSignalElementById(ids[0])) CopyString(name, e->name);
    const char16_t* t[] = {GetLangText(LANG_ID(22161)), name, GetLangText(LANG_ID(22162))};
    FormatTextWith(title, 160, u"%s %s (%s=%u)", v, 1, t, 3);
  } else if (mode == 2) {
    CopyStringLimited(title, GetLangText(LANG_ID(22188)), 160);
  } else {
    const char16_t* t[] = {GetLangText(LANG_ID(22160)), GetLangText(LANG_ID(22162))};
    FormatTextWith(title, 160, u"%s (%s=%u)", v, 1, t, 2);
  }
  int any = Shown.ids[0] != 0;
  DialogRecord d[] = {
      DlgTitleText(title, 43073, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(22163)),
      DlgList(kList, Shown.text, 0),
      any ? DlgText(120, LANG_ID(22166)) : DlgTextOff(120, LANG_ID(22166)),
      any ? DlgText(121, LANG_ID(22167)) : DlgTextOff(121, LANG_ID(22167)),
      DlgText(122, LANG_ID(22168)),
      any ? DlgText(123, LANG_ID(22169)) : DlgTextOff(123, LANG_ID(22169)),
      DlgText(125, mode == 2 ? LANG_ID(22171) : LANG_ID(22170)),
      DlgOk(),
      DlgHelp(),
      DlgEnd(),
  };
  Shown.descriptor = d;
  int r = RunDialog(nullptr, IDD_SIGNAL_SYSTEM_LIST, DlgF_SigAnlListe, d);
  Shown.descriptor = nullptr;
  if (Shown.selected >= 0 && Shown.selected < Shown.count && Shown.ids[Shown.selected])
    CurrentSignalSystem = Shown.ids[Shown.selected];
  FreeRows();
  return r;
}

// F7 in the list: the system's text, stored with everything else of the system as it is.
static void EditSystemText(SignalSystem* s) {
  char16_t* text = (char16_t*)MemAlloc(INFO_TEXT_UNITS * sizeof(char16_t));
  if (!text) {
    ShowErrorText(1945, LANG_ID(8005));
    return;
  }
  text[0] = 0;
  if (s->text && s->textLength > 0) CopyStringLimited(text, s->text, INFO_TEXT_UNITS);
  int length = StringLength(text) + 1;
  if (EditInfoText(length, text, 1)) {
    int n = IsBlankString(text) ? 0 : StringLength(text) + 1;
    const SignalTimePattern* p = s->pattern;
    if (SetSignalSystem(s->id, s->name, p ? 1u : 0u, n ? text : nullptr, n, p ? p->bytes : nullptr,
                        p ? p->kind : 0, p ? p->length : 0, p ? p->duration : 0, s->maximum,
                        s->threshold, s->count))
      ShowErrorText(1945, LANG_ID(8005));
  }
  MemFree(text);
}

uint32_t SignalInstallationListCommand(int mode, const uint32_t* ids, int idCount) {
  for (;;) {
    int r = ShowSignalSystemList(mode, ids, idCount);
    if (CurrentSignalSystem && !FindSignalSystem(CurrentSignalSystem)) CurrentSignalSystem = 0;
    if (r == 122) {
      uint32_t id = EditSignalInstallation(0);
      if (id) CurrentSignalSystem = id;
      continue;
    }
    if (r == 125) {
      mode = mode == 2 ? 0 : 2;
      ids = nullptr;
      idCount = 0;
      continue;
    }
    if (r == DLGR_CANCEL || r == DLGR_OK || !CurrentSignalSystem) return CurrentSignalSystem;
    SignalSystem* s = FindSignalSystem(CurrentSignalSystem);
    if (r == 120) {
      ShowSystemElements(CurrentSignalSystem);
    } else if (r == 121) {
      EditSignalInstallation(CurrentSignalSystem);
    } else if (r == 123) {
      uint32_t before = 0;
      for (SignalSystem* p = Signals.systems; p && p != s; p = p->next) before = p->id;
      int del = DeleteSignalSystem(CurrentSignalSystem);
      if (del == 2) {
        ShowErrorText(969, LANG_ID(22006));
      } else if (del == 0) {
        SetNetModified();
        CurrentSignalSystem = before ? before : (Signals.systems ? Signals.systems->id : 0);
      }
    } else if (r == 124) {
      if (s) {
        SetSystemCountByMode(s, 2);
        SetNetModified();
      }
    } else if (r == 126) {
      if (s) EditSystemText(s);
    } else {
      return CurrentSignalSystem;
    }
  }
}

// ---- the installation dialog (71) ----------------------------------------------------------------------
namespace {
struct SystemForm {
  uint32_t id;
  char16_t name[SIGNAL_NAME_CHARS + 8];
  char16_t maximum[16], threshold[16], count[16];
  char16_t checkedName[SIGNAL_NAME_CHARS];
  int values[3];
};

uint32_t CheckSystem(DialogRecord*, void* context) {
  SystemForm* f = (SystemForm*)context;
  char16_t name[SIGNAL_NAME_CHARS + 8];
  int used = 0;
  int scanned = ScanNameToken(f->name, name, &used, nullptr, SIGNAL_NAME_CHARS - 1);
  const char16_t* rest = f->name + (scanned == NAME_OK ? used : 0);
  while (*rest == u' ') rest++;
  if (scanned != NAME_OK || *rest) {
    ShowErrorText(975, LANG_ID(22020));
    return 140;
  }
  SignalSystem* other = FindSignalSystemByNameExact(name);
  if ((other && other->id != f->id) || FindSignalElementByNameExact(name)) {
    char16_t text[200];
    const char16_t* t[] = {GetLangText(LANG_ID(22005)), name};
    FormatTextWith(text, 200, u"%s: \"%s\"", nullptr, 0, t, 2);
    ShowError(942, text);
    return 140;
  }
  CopyString(f->checkedName, name);
  const char16_t* fields[3] = {f->maximum, f->threshold, f->count};
  static const uint32_t kRead[3] = {960, 961, 962};
  for (int i = 0; i < 3; i++) {
    int64_t v = 0;
    if (ReadWholeNumber(fields[i], &v, 0) != 1) {
      ShowErrorText(kRead[i], LANG_ID(8006));
      return 141 + (uint32_t)i;
    }
    f->values[i] = v > 100000 ? 100000 : (int)v;
  }
  if (f->values[0] < 1 || f->values[0] > 500) return ShowErrorText(963, LANG_ID(22012)), 141;
  if (f->values[1] < 1 || f->values[1] > 500) return ShowErrorText(964, LANG_ID(22013)), 142;
  if (f->values[1] > f->values[0]) return ShowErrorText(965, LANG_ID(22014)), 142;
  if (f->values[2] > f->values[0]) return ShowErrorText(966, LANG_ID(22015)), 143;
  return 0;
}
void Number(char16_t* out, int v) {
  const uint32_t n[] = {(uint32_t)v};
  FormatTextWith(out, 16, u"%u", n, 1, nullptr, 0);
}
}  // namespace

uint32_t EditSignalInstallation(uint32_t id) {
  static SystemForm form;
  SystemForm* f = &form;
  FillMem(f, 0, sizeof *f);
  SignalSystem* s = id ? FindSignalSystem(id) : nullptr;
  if (id && !s) return 0;
  f->id = id;
  if (s) {
    CopyString(f->name, s->name);
    Number(f->maximum, s->maximum);
    Number(f->threshold, s->threshold);
    Number(f->count, s->count);
  } else {
    uint32_t next = 0;
    MakeUniqueSignalName(0, &next, f->name);
    Number(f->maximum, StoreSigASwitch ? LastSystemMaximum : 1);
    Number(f->threshold, StoreSigASwitch ? LastSystemThreshold : 1);
    Number(f->count, 0);
  }
  char16_t users[160] = {};
  if (s) {
    int signals = 0, contacts = 0;
    ElementsUsing(s->id, &signals, &contacts);
    const uint32_t v[] = {(uint32_t)signals, (uint32_t)contacts,
                          (uint32_t)CountDepotReferences(s->id),
                          (uint32_t)CountStateSwitchesUsingElement(s->id)};
    FormatTextWith(users, 160, GetLangText(LANG_ID(22178)), v, 4, nullptr, 0);
  }
  DialogRecord d[] = {
      DlgTitle(id ? LANG_ID(22172) : LANG_ID(22173), 43071, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(22174)),
      DlgEdit(140, f->name, SIGNAL_NAME_CHARS + 4, DLGE_TRIM),
      DlgText(191, LANG_ID(22175)),
      DlgEdit(141, f->maximum, 16, DLGE_TRIM),
      DlgText(192, LANG_ID(22176)),
      DlgEdit(142, f->threshold, 16, DLGE_TRIM),
      DlgText(193, LANG_ID(22177)),
      DlgEdit(143, f->count, 16, DLGE_TRIM),
      DlgTextPtr(194, users),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  for (;;) {
    int r = RunFrontEndDialog(IDD_SIGNAL_SYSTEM, nullptr, d, CheckSystem, f);
    if (r != DLGR_OK) return 0;
    uint32_t target = id;
    int made = 0;
    if (!target) {
      target = CreateSignalSystem(0);
      if (!target) {
        ShowErrorText(953, LANG_ID(22008));
        return 0;
      }
      made = 1;
      s = nullptr;
    } else {
      s = FindSignalSystem(target);
    }
    // the time pattern and the text are kept as they are
    const SignalTimePattern* p = s ? s->pattern : nullptr;
    int result = SetSignalSystem(target, f->checkedName, p ? 1u : 0u, s ? s->text : nullptr,
                                 s ? s->textLength : 0, p ? p->bytes : nullptr, p ? p->kind : 0,
                                 p ? p->length : 0, p ? p->duration : 0, f->values[0], f->values[1],
                                 f->values[2]);
    if (result == 0) {
      LastSystemMaximum = f->values[0];
      LastSystemThreshold = f->values[1];
      return target;
    }
    if (made) DeleteSignalSystem(target);  // a system made for a refused store goes again
    if (result == 1) {
      ShowErrorText(952, LANG_ID(8005));
      return 0;
    }
    // a refusal the checks did not foresee: the dialog again with what was typed
  }
}

// ---- finding a system by name (74) ----------------------------------------------------------------------
namespace {
struct FindForm {
  char16_t name[SIGNAL_NAME_CHARS + 8];
  uint32_t id;
};
uint32_t CheckFind(DialogRecord*, void* context) {
  FindForm* f = (FindForm*)context;
  char16_t name[SIGNAL_NAME_CHARS + 8];
  int n = 0;
  const char16_t* p = f->name;
  while (*p == u' ') p++;
  while (*p && n < SIGNAL_NAME_CHARS + 6) name[n++] = *p++;
  while (n && name[n - 1] == u' ') n--;
  name[n] = 0;
  SignalSystem* s = FindSignalSystemByNameExact(name);
  if (!s) {
    char16_t text[200];
    const char16_t* t[] = {GetLangText(LANG_ID(22179)), name};
    FormatTextWith(text, 200, u"%s: \"%s\"", nullptr, 0, t, 2);
    ShowError(943, text);
    return 140;
  }
  f->id = s->id;
  return 0;
}
}  // namespace

void FindSignalSystemCommand() {
  if (!Signals.systemCount) return;
  static FindForm form;
  DialogRecord d[] = {
      DlgTitle(LANG_ID(22180), 43074, DLG_NO_FOCUS),
      DlgText(190, LANG_ID(22174)),
      DlgEdit(140, form.name, SIGNAL_NAME_CHARS + 4, DLGE_TRIM, DLGK_SIGNAL_SYSTEM,
              DLGK_SIGNAL_SYSTEM),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_SIGNAL_FIND, nullptr, d, CheckFind, &form) != DLGR_OK) return;
  CurrentSignalSystem = form.id;
  EditSignalInstallation(form.id);
}

// ---- the elements of a system (75) ----------------------------------------------------------------------
namespace {
void ElementRow(char16_t* out, const SignalElement* e) {
  CopyString(out, e->name);
  int n = StringLength(out);
  while (n < 21) out[n++] = u' ';
  int none = !e->tokenCount && !e->entryCount && !e->exitCount && !e->linkedId;
  out[n++] = none ? u'-' : e->tokenCount ? u'x' : u'-';
  out[n++] = e->entryCount ? u'x' : u'-';
  out[n++] = e->exitCount ? u'x' : u'-';
  out[n++] = e->linkedId ? u'x' : u'-';
  out[n++] = u' ';
  out[n++] = e->lineWords ? LetterOfText(LANG_ID(22103), 2) : u' ';
  out[n++] = e->slotWords ? LetterOfText(LANG_ID(22103), 3) : u' ';
  if (e->kind == SIGKIND_DISTANT || e->kind == SIGKIND_CROSSING ||
      (!e->entryCount && !e->exitCount))
    out[n++] = u'-';
  else
    out[n++] = LetterOfText(LANG_ID(22103), e->flags & SIGEL_BY_COUNT ? 0 : 1);
  out[n++] = e->flags & SIGEL_STORED_VALUE ? LetterOfText(LANG_ID(22103), 4) : u' ';
  out[n] = 0;
  if (e->entryDelay) {
    const uint32_t v[] = {(uint32_t)e->entryDelay};
    n += FormatTextWith(out + n, kRowChars - n, u"%5u", v, 1, nullptr, 0);
  } else {
    for (int i = 0; i < 5; i++) out[n++] = u' ';
  }
  out[n++] = GetInfoTextSize(e->x, e->y, e->level) ? u'i' : u' ';
  out[n] = 0;
}
}  // namespace

void ShowSystemElements(uint32_t system) {
  int total = Signals.elementCount;
  if (!total) return;
  if (!Grow(total)) {
    ShowInfoText(945, LANG_ID(8005));
    return;
  }
  for (SignalElement* e = Signals.elements; e && Shown.count < Shown.capacity; e = e->next) {
    if (system && !ElementNamesSystem(e, system)) continue;
    ElementRow(RowAt(Shown.count), e);
    Shown.ids[Shown.count++] = e->id;
  }
  if (!Shown.count) {
    CopyStringLimited(RowAt(0), GetLangText(LANG_ID(22164)), kRowChars);
    Shown.ids[0] = 0;
    Shown.count = 1;
  }
  EndRows();
  char16_t title[160];
  SignalSystem* s = system ? FindSignalSystem(system) : nullptr;
  if (s) {
    const uint32_t v[] = {(uint32_t)s->count, (uint32_t)s->maximum};
    const char16_t* t[] = {GetLangText(LANG_ID(22100)), s->name, GetLangText(LANG_ID(22112)),
                           GetLangText(LANG_ID(22113))};
    FormatTextWith(title, 160, u"%s %s: %s %u   %s %u", v, 2, t, 4);
  } else {
    CopyStringLimited(title, GetLangText(LANG_ID(22101)), 160);
  }
  Shown.selected = 0;
  DialogRecord d[] = {
      DlgTitleText(title, 43075, DLG_NO_FOCUS),
      DlgList(kList, Shown.text, 0),
      DlgOk(),
      DlgHelp(),
      DlgCancel(),
      DlgEnd(),
  };
  Shown.descriptor = d;
  int r = RunDialog(nullptr, IDD_SIGNAL_ELEMENT_LIST, DlgF_SigaElemente, d);
  Shown.descriptor = nullptr;
  uint32_t chosen =
      Shown.selected >= 0 && Shown.selected < Shown.count ? Shown.ids[Shown.selected] : 0;
  FreeRows();
  if ((r == DLGR_OK || r == 120) && chosen)
    if (SignalElement* e = FindSignalElementById(chosen))
      if (FrontEndHasActiveWindow()) ScrollCellIntoView(EditViews.active, e->x, e->y, e->level);
}

intptr_t QUIL_DLGCALL DlgF_SigaElemente(WrapWindow w, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
  if (message == DLGMSG_COMMAND) {
    uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
    NoteSelection(w);
    if (id == kList) {
      if (notify == 2) DlgCtlEndDialog(w, 120);
      return 1;
    }
  }
  return DlgF_Einfach(w, message, wParam, lParam);
}

int HasSignalSystems() { return Signals.systemCount > 0; }
int HasSignalElements() { return Signals.elementCount > 0; }
