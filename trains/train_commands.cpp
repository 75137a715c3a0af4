// The small train commands of the Trains menu and the edit window's context menu: start trains
// from their depot (dialog 76), send them home (77), delete parked trains (78), select and follow
// a train (79), and the context items on the train at the cursor.
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "trains/train_dialogs.h"
#include "trains/train_draw.h"
#include "trains/train_ops.h"
#include "trains/train_services.h"

namespace {
constexpr uint32_t kSubNumber = 140, kLine = 141, kCheck = 470, kEndFollow = 120;
constexpr int kNameChars = 16;

// The texts these forms keep for the run (line and number shared with nothing else).
struct CommandTexts {
  char16_t line[kNameChars], subNumber[8];
  int startCheck, homeCheck;
};
CommandTexts Kept = {u"", u"0", 0, 0};

int IsBlankText(const char16_t* s) {
  while (*s == u' ') s++;
  return *s == 0;
}

// Blanks and one "*": every line.
int IsEveryLine(const char16_t* s) {
  while (*s == u' ') s++;
  if (*s != u'*') return 0;
  s++;
  return IsBlankText(s);
}

// The line field (0 after its error was told) and the number field (1 with the value; a text that
// is no number, or a number beyond 999 that names no train, gives 0 or 1000).
int ReadLineField(const char16_t* text) {
  int id = FindLineByName(text);
  if (id > 0) return id;
  ReportLineNameError(id, text, 0);
  return 0;
}
int ReadSubNumber(const char16_t* text, uint32_t* value) {
  *value = 0;
  if (ReadTypedUnsigned(text, value) == 0) return 0;
  if (*value > 999) *value = 1000;  // no train has it
  return 1;
}

// A form of line, number and (with check) one check box: the result of RunDialog.
int RunLineForm(uint32_t templateId, uint16_t title, uint16_t help, uint16_t checkText,
                int* check) {
  DialogRecord d[10];
  int n = 0, checkAt = -1;
  d[n++] = DlgTitle(title, help, kLine);
  d[n++] = DlgText(190, LANG_ID(19332));
  d[n++] = DlgText(191, LANG_ID(19333));
  d[n++] = DlgEdit(kLine, Kept.line, kNameChars, DLGE_RANGE, DLGK_LINE, DLGK_LINE);
  d[n++] = DlgEdit(kSubNumber, Kept.subNumber, 5, 0);
  if (check) {
    checkAt = n;
    d[n++] = DlgCheck(kCheck, checkText, *check ? DLGB_CHECKED : 0);
  }
  d[n++] = DlgOk();
  d[n++] = DlgCancel();
  d[n++] = DlgHelp();
  d[n++] = DlgEnd();
  int r = RunDialog(nullptr, templateId, DlgF_Einfach, d);
  if (checkAt >= 0 && r == DLGR_OK) *check = (d[checkAt].button.flags & DLGB_CHECKED) != 0;
  return r;
}
}  // namespace

void StartTrainsCommand() {
  for (;;) {
    if (RunLineForm(76, LANG_ID(19190), 45076, LANG_ID(19191), &Kept.startCheck) != DLGR_OK) return;
    int line = ReadLineField(Kept.line);
    if (line <= 0) continue;
    uint32_t sub;
    if (!ReadSubNumber(Kept.subNumber, &sub)) {
      ShowErrorText(422, LANG_ID(19045));
      continue;
    }
    int r = sub > 999 ? 1 : StartTrainsFromDepot(line, (int)sub, Kept.startCheck);
    switch (r) {
      case 0: return;
      case 1: ShowErrorText(423, LANG_ID(19048)); continue;
      case 2: ShowErrorText(424, LANG_ID(19050)); continue;
      case 3: ShowErrorText(425, LANG_ID(19051)); continue;
      default: ShowInfoText(430, LANG_ID(19052)); return;
    }
  }
}

void SendTrainsHomeCommand() {
  for (;;) {
    if (RunLineForm(77, LANG_ID(19192), 45077, LANG_ID(19193), &Kept.homeCheck) != DLGR_OK) return;
    int line = 0;
    uint32_t sub = 0;
    if (!IsEveryLine(Kept.line)) {
      line = ReadLineField(Kept.line);
      if (line <= 0) continue;
      if (!ReadSubNumber(Kept.subNumber, &sub)) {
        ShowErrorText(431, LANG_ID(19045));
        continue;
      }
    }
    int r = sub > 999 ? 1 : SendTrainsHome(line, (int)sub, Kept.homeCheck);
    switch (r) {
      case 0: return;
      case 1: ShowErrorText(432, LANG_ID(19048)); break;
      case 2: ShowErrorText(433, LANG_ID(19053)); break;
      case 3: ShowInfoText(434, LANG_ID(19054)); break;
      case 4: ShowErrorText(435, LANG_ID(19055)); break;
      default: ShowErrorText(470, LANG_ID(19051)); break;
    }
  }
}

void DeleteParkedTrainsCommand() {
  for (;;) {
    if (RunLineForm(78, LANG_ID(19194), 45178, 0, nullptr) != DLGR_OK) return;
    int line = ReadLineField(Kept.line);
    if (line <= 0) continue;
    uint32_t sub;
    if (!ReadSubNumber(Kept.subNumber, &sub)) {
      ShowErrorText(442, LANG_ID(19045));
      continue;
    }
    if (sub == 0) {
      char16_t text[400], name[32];
      GetLineName(line, name, 0);
      CopyString(text, GetLangText(LANG_ID(19195)));
      AppendString(text, u" ");
      AppendString(text, name);
      AppendString(text, u" ");
      AppendString(text, GetLangText(LANG_ID(19196)));
      if (ShowMessageDialog(text, GetLangText(LANG_ID(8010)), 446, MSG_STYLE_QUESTION) !=
          MSG_RESULT_YES)
        continue;
    }
    int r = sub > 999 ? 1 : DeleteParkedTrains(line, (int)sub);
    if (r == 0) return;
    if (r == 1) {
      ShowErrorText(443, LANG_ID(19048));
      continue;
    }
    if (sub == 0) {
      ShowInfoText(445, LANG_ID(19065));
      return;
    }
    ShowErrorText(444, LANG_ID(19064));
  }
}

void FollowTrainCommand(int ask) {
  int selectedLine = 0, selectedSub = 0;
  selectedLine = GetSelectedTrainLine(&selectedSub);
  if (selectedLine > 0) {
    GetLineName(selectedLine, Kept.line, 0);
    uint32_t n = (uint32_t)selectedSub;
    int len = FormatUnsignedDigits(Kept.subNumber, n, 1);
    Kept.subNumber[len] = 0;
  }
  for (;;) {
    uint32_t options = GetFollowOptions();
    DialogRecord d[] = {DlgTitle(LANG_ID(19197), 45079, kLine),
                        DlgText(190, LANG_ID(19332)),
                        DlgText(191, LANG_ID(19333)),
                        DlgEdit(kLine, Kept.line, kNameChars, DLGE_RANGE, DLGK_LINE, DLGK_LINE),
                        DlgEdit(kSubNumber, Kept.subNumber, 5, 0),
                        DlgCheck(470, LANG_ID(19198), (options & 1) ? DLGB_CHECKED : 0),
                        DlgCheck(471, LANG_ID(19199), (options & 2) ? DLGB_CHECKED : 0),
                        DlgCheck(472, LANG_ID(19200), (options & 4) ? DLGB_CHECKED : 0),
                        selectedLine > 0 ? DlgText(kEndFollow, LANG_ID(19201))
                                         : DlgTextOff(kEndFollow, LANG_ID(19201)),
                        DlgOk(),
                        DlgCancel(),
                        DlgHelp(),
                        DlgEnd()};
    int r = RunDialog(nullptr, 79, DlgF_Einfach, d);
    if (r == DLGR_CANCEL) return;
    options &= ~7u;
    for (uint32_t b = 0; b < 3; b++)
      if (d[5 + b].button.flags & DLGB_CHECKED) options |= 1u << b;
    SetFollowOptions(options);
    if (r == (int)kEndFollow) {
      ClearTrainSelection();
      return;
    }
    int line = ReadLineField(Kept.line);
    if (line <= 0) continue;
    uint32_t sub;
    if (!ReadSubNumber(Kept.subNumber, &sub)) {
      ShowErrorText(452, LANG_ID(19046));
      continue;
    }
    if (sub == 0) {
      ShowErrorText(453, LANG_ID(19047));
      continue;
    }
    if (sub > 999 || FindTrainIndex(line, (int)sub) < 0) {
      ShowErrorText(454, LANG_ID(19048));
      continue;
    }
    int full = 1;
    if (ask) {
      full = AskFollowMode();
      if (full < 0) return;
    }
    if (SelectAndFollowTrain(line, (int)sub, full, EditViews.active, 1) != 0)
      ShowInfoText(455, LANG_ID(19066));
    return;
  }
}

// ---- the context menu's train items -------------------------------------------------------------
void ContextTrainCommand1(int line, int subNumber) { TakeTrainByHand(line, subNumber); }
void ContextTrainCommand2(int line, int subNumber) { EndHandControl(line, subNumber); }
void ContextTrainCommand3(int line, int subNumber) { EditTrain(FindTrainIndex(line, subNumber)); }

void ContextTrainItem(int item) {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  if (!s || !s->window) return;
  uint32_t flags = 0;
  int sub = 0, line = 0;
  uint16_t code = (uint16_t)GetCell(s->cursorX, s->cursorY, s->cursorLevel);
  int train =
      code >= TRAIN_CODE_FIRST && code <= 0xBFFF &&
      GetTrainAtCell(s->cursorX, s->cursorY, s->cursorLevel, &flags, &sub, &line, code) == 0;
  if (item == 501 || item == 502) {
    if (!train) return;
    if (item == 502)
      ContextTrainCommand3(line, sub);
    else if (flags & TRAIN_MANUAL)
      ContextTrainCommand2(line, sub);
    else
      ContextTrainCommand1(line, sub);
    return;
  }
  // 503 the head mark (kind 1), 504 the full mark (kind 2). A train at the cursor that carries
  // this kind loses the selection, one carrying the other kind gets this kind, an unmarked one is
  // selected with it. Without a train the current mark does the same.
  int mark = item == 503 ? 1 : 2, current = 0;
  if (train) {
    if (!(flags & TRAIN_HEAD_MARK)) {
      SelectAndFollowTrain(line, sub, mark == 2, EditViews.active, 1);
      return;
    }
    current = (flags & TRAIN_SELECTED) ? 2 : 1;
  } else {
    current = GetSelectedTrainMark();
    if (current == 0) return;
  }
  if (current == mark)
    ClearTrainSelection();
  else
    SetSelectedTrainMark(mark);
}
