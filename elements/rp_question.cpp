// The question a route point asks for a train steered by hand: dialog 90 (the manual switching
// question's dialog) with the route point's symbol, a button to pass, one to act and one for the
// split or the wait to be joined, offered only when the train allows it.
#include "elements/rp_question.h"
#include "app/dialog.h"
#include "app/editwnd.h"
#include "elements/rp.h"
#include "model/grid.h"
#include "signalling/switch_control.h"
#include "trains/train_draw.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "views/view_services.h"

constexpr uint32_t kRpQuestionTemplate = 90;

int BuildRpQuestion(const TrainRecord* t, const RpRecord* r, int result, DialogRecord* d,
                    int* allowed) {
  const uint32_t action = r->actionWord;
  // The third button carries the split or the wait to be joined; a split needs a train of two
  // vehicles at least that its TP data do not keep together.
  int offer;
  if (action & RP_ACT_SPLIT)
    offer = t->vehicleCount >= 2 && !(t->tpAttribute5 & 0x4);
  else
    offer = (action & RP_ACT_JOIN) != 0;
  if (allowed) *allowed = offer;
  uint32_t focus = 121;
  if (result == 0)
    focus = 120;
  else if (offer && ((uint32_t)result & (RP_ACT_SPLIT | RP_ACT_JOIN)))
    focus = 122;
  const uint16_t third = (action & RP_ACT_JOIN) ? 15524 : 15523;
  int n = 0;
  d[n++] = DlgTitle(15640, 0, focus);
  d[n++] = DlgText(120, 15525);
  d[n++] = DlgText(121, 15526);
  d[n++] = offer ? DlgText(122, third) : DlgTextOff(122, third);
  d[n++] = DlgText(123, 15028);
  d[n++] = DlgText(124, 15029);
  d[n++] = DlgText(125, 15030);
  d[n++] = DlgCell(313, 8, 8, GetCellResolved(r->h.x, r->h.y, r->h.level),
                   (uint32_t)RpGetState(r->h.x, r->h.y, r->h.level, 0));
  d[n++] = DlgEnd();
  return n;
}

int AskRpDecision(TrainRecord* t, const RpRecord* r, int result) {
  DialogRecord d[12];
  int allowed = 0;
  BuildRpQuestion(t, r, result, d, &allowed);
  const uint32_t action = r->actionWord;
  const int x = r->h.x, y = r->h.y, level = r->h.level;
  int window = EditViews.active, oldLevel = 0, back = 0;
  if (window >= 0 && window < EDIT_SLOTS && EditViews.slot[window].cursorLevel != level) {
    oldLevel = EditViews.slot[window].cursorLevel;
    back = (GetFollowOptions() & FOLLOW_KEEP_LEVEL) != 0;
    ScrollCellIntoView(window, x, y, level);
  }
  int answer = RunDialog(nullptr, kRpQuestionTemplate, DlgF_Einfach, d);
  if (back && EditViews.active == window) {
    EditViewSlot& w = EditViews.slot[window];
    ScrollCellIntoView(window, w.cursorX, w.cursorY, oldLevel);
  }
  switch (answer) {
    case 120: return 0;
    // Acting gives the action word with bit 0 set, as the route point's own evaluation does.
    case 121: return allowed ? (int)((action & RP_ACT_FORCED) | 0x101) : (int)(action | 1);
    case 122: return (int)(action | 1);
    case 123: ClearTrainSelection(); return result;
    case 124: SetSelectedTrainMark(1); return result;
    case 125: SetSimulationRunning(SIMRUN_STOP); return 65535;
  }
  return result;
}
