// The split dialogs. The split question (dialog 91): a train followed with the full mark (or split
// by hand) was split in two; the user chooses which part the edit window follows on. The heads'
// cells are shown as cell pictures, the front part's at the top and the rear part's at the bottom.
// The split dialog (dialog 92): where a train is split by hand.
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "trains/train_dialogs.h"
#include "trains/train_ops.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

namespace {
constexpr uint32_t kSplitQuestionTemplate = 91;
constexpr uint32_t kFront = 120, kRear = 121, kNeither = 122;
constexpr int kTextChars = 160;
}  // namespace

intptr_t QUIL_DLGCALL DlgF_ZugHandStrgTrennen(WrapWindow w, uint32_t message, uintptr_t wParam,
                                              intptr_t lParam) {
  // The descriptor says it all: the buttons 120..122 end the dialog with their id.
  return DlgF_Einfach(w, message, wParam, lParam);
}

namespace {
// Fills the descriptor of dialog 91 (at least 10 records) with the three formatted texts.
int BuildSplitQuestion(uint32_t oldSubNumber, uint32_t frontSubNumber, uint32_t rearSubNumber,
                       uint32_t frontCode, uint32_t rearCode, char16_t (*texts)[kTextChars],
                       DialogRecord* d) {
  FormatTextWith(texts[0], kTextChars, GetLangText(LANG_FMT(19566, "%u")), &oldSubNumber, 1,
                 nullptr, 0);
  FormatTextWith(texts[1], kTextChars, GetLangText(LANG_FMT(19567, "%u")), &frontSubNumber, 1,
                 nullptr, 0);
  FormatTextWith(texts[2], kTextChars, GetLangText(LANG_FMT(19568, "%u")), &rearSubNumber, 1,
                 nullptr, 0);
  int n = 0;
  d[n++] = DlgTitle(LANG_ID(19565), 0, oldSubNumber == frontSubNumber ? kFront : kRear);
  d[n++] = DlgTextPtr(190, texts[0]);
  d[n++] = DlgTextPtr(kFront, texts[1]);
  d[n++] = DlgTextPtr(kRear, texts[2]);
  d[n++] = DlgText(kNeither, LANG_ID(19569));
  d[n++] = DlgText(191, LANG_ID(19570));
  d[n++] = DlgText(192, LANG_ID(19571));
  d[n++] = DlgCell(313, 8, 6, frontCode, 0);
  d[n++] = DlgCell(314, 8, 70, rearCode, 0);
  d[n++] = DlgEnd();
  return n;
}
}  // namespace

uint32_t ChooseManualSplitExit(uint32_t oldSubNumber, uint32_t frontSubNumber,
                               uint32_t rearSubNumber, uint32_t frontCode, uint32_t rearCode) {
  char16_t texts[3][kTextChars];
  DialogRecord d[12];
  BuildSplitQuestion(oldSubNumber, frontSubNumber, rearSubNumber, frontCode, rearCode, texts, d);
  switch (RunDialog(nullptr, kSplitQuestionTemplate, DlgF_ZugHandStrgTrennen, d)) {
    case kFront: return frontSubNumber;
    case kRear: return rearSubNumber;
    case kNeither: return 0;
  }
  return oldSubNumber;
}

// ---- the split dialog (dialog 92) -----------------------------------------------------------------
namespace {
constexpr uint32_t kSplitTemplate = 92, kSplitField = 140, kSplitStrip = 283;

// The vehicles of the train the open split dialog shows in its strip.
uint32_t SplitPairs[2 * TRAIN_WORK_VEHICLES];
int SplitCount = 0;

// A "%i" number: an optional sign, then digits that fit 31 bits; 0 when the text holds no such
// number (a number too long is no number: it neither wraps nor is cut).
int ReadSignedNumber(const char16_t* text, int32_t* value) {
  int i = 0;
  while (text[i] == u' ') i++;
  int negative = text[i] == u'-';
  if (text[i] == u'-' || text[i] == u'+') i++;
  uint32_t v = 0;
  if (!ReadTypedUnsigned(text + i, &v) || v > 0x7FFFFFFFu) return 0;
  *value = negative ? -(int32_t)v : (int32_t)v;
  return 1;
}
}  // namespace

// The generic procedure, with the train's vehicles painted into the strip as the train forms
// paint theirs.
intptr_t QUIL_DLGCALL DlgF_ZugTrennen(WrapWindow w, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  intptr_t r = DlgF_Einfach(w, message, wParam, lParam);
  if (message == DLGMSG_PAINT) {
    if (CheckVehicleList(SplitPairs, SplitCount) == 1) SplitCount = 0;
    PaintVehicleStrip(w, kSplitStrip, SplitPairs, SplitCount, 0);
  }
  return r;
}

int SplitTrainDialog(TrainRecord* t) {
  if (!t) return 1;
  if (t->tpAttribute5 & 0x4) {
    ShowErrorText(480, LANG_ID(19078));
    return 1;
  }
  char16_t field[16];
  field[FormatUnsignedDigits(field, (uint32_t)t->vehicleIndex, 1)] = 0;
  uint32_t line = t->line, sub = t->subNumber;
  for (;;) {
    TrainRecord* live = nullptr;
    for (TrainRecord* u = GetFirstTrain(); u && !live; u = u->next)
      if (u->line == line && u->subNumber == sub) live = u;
    if (!live) return 1;
    int count = live->vehicleCount;
    SplitCount = 0;
    for (int i = 0; i < count && i < TRAIN_WORK_VEHICLES; i++, SplitCount++) {
      SplitPairs[2 * i] = TrainVehicles(live)[i].id;
      SplitPairs[2 * i + 1] = TrainVehicles(live)[i].flags;
    }
    DialogRecord d[] = {DlgTitle(LANG_ID(19561), 45092, kSplitField),
                        DlgText(190, LANG_ID(19562)),
                        DlgText(191, LANG_ID(19563)),
                        DlgText(192, LANG_ID(19564)),
                        DlgEdit(kSplitField, field, 12, DLGE_RANGE, 1 - count, count - 1),
                        DlgText(kSplitStrip, LANG_ID(19340)),
                        DlgOk(),
                        DlgCancel(),
                        DlgHelp(),
                        DlgEnd()};
    if (RunDialog(nullptr, kSplitTemplate, DlgF_ZugTrennen, d) != DLGR_OK) return 0;
    int32_t v = 0;
    if (!ReadSignedNumber(field, &v) || v <= -count || v >= count) {
      char16_t text[300];
      uint32_t bounds[2] = {(uint32_t)(count - 1), (uint32_t)(count - 1)};
      FormatTextWith(text, 300, GetLangText(LANG_FMT(19077, "%u%u")), bounds, 2, nullptr, 0);
      ShowError(481, text);
      continue;
    }
    if (v == 0) v = live->vehicleIndex;
    int level = live->positionCount > 0 ? TrainPositions(live)[0].level : 0;
    switch (SplitTrainByHand((int)line, (int)sub, v, 0, 0, level)) {
      case 0: return 0;
      case 12: ShowErrorText(482, LANG_ID(19079)); break;
      case 13: ShowErrorText(483, LANG_ID(8005)); break;
      case 15: ShowErrorText(484, LANG_ID(19080)); break;
      case 17: ShowErrorText(485, LANG_ID(19081)); break;
      default: ShowErrorText(486, LANG_ID(19076)); break;
    }
  }
}
