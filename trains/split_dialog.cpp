// The split question (dialog 91): a train followed with the full mark (or split by hand) was split
// in two; the user chooses which part the edit window follows on. The heads' cells are shown as
// cell pictures, the front part's at the top and the rear part's at the bottom.
#include "app/dialog.h"
#include "app/startup.h"
#include "core/langtext.h"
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
