// The manual switching question: dialog 90 asks the user which exit a selected train takes.
#include "app/dialog.h"
#include "app/editwnd.h"
#include "model/grid.h"
#include "signalling/switch_control.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// RunDialog gets this template id; BuildSwitchQuestion fills the descriptor with the control ids
// of its buttons (120 to 125) and cells (313, 314).
constexpr uint32_t kSwitchQuestionTemplate = 90;

// Fills the descriptor of dialog 90 (at least 14 records).
int BuildSwitchQuestion(uint32_t proposal, const SwitchControl* r, DialogRecord* d) {
  // The exits' low byte is compared with the switch's exits below, and each preview's code is
  // built as the exit shifted into bits 8 and up over this union of entry and exits, so every
  // preview draws the whole track with one exit marked.
  uint32_t all = r->entry | r->exit1 | r->exit2 | r->exit3;
  uint32_t exit = proposal & 0xFF;
  // The button whose exit equals the proposal's low byte gets the focus; any other value falls to
  // 122. Example: proposal 0x0204 with exit1 4 focuses 120.
  uint32_t focus = exit == r->exit1 ? 120 : exit == r->exit2 ? 121 : 122;
  uint32_t code = GetCellResolved(r->h.x, r->h.y, r->h.level);
  int n = 0;
  d[n++] = DlgTitle(15020, 0, focus);
  d[n++] = DlgText(120, 15031);
  d[n++] = DlgText(121, 15032);
  // Button 122 is still added, only switched off, when the switch has no third exit.
  d[n++] = r->exit3 ? DlgText(122, 15033) : DlgTextOff(122, 15033);
  d[n++] = DlgText(123, 15028);
  d[n++] = DlgText(124, 15029);
  d[n++] = DlgText(125, 15030);
  // Above each exit's button the switch's track through the cell with the arrow of that exit;
  // none for a missing exit 3.
  uint32_t exits[3] = {r->exit1, r->exit2, r->exit3};
  // Previews sit 88 apart by exit index (x 8, 96, 184), so each stands above its own button. With
  // the 7 title and text records, at most 3 previews, 2 cells and the end record, n reaches at
  // most 13.
  for (int i = 0; i < 3; i++)
    if (exits[i])
      d[n++] = DlgPreview((int16_t)(8 + 88 * i), 8, exits[i] << 8 | all, DLGP_MASK | DLGP_FRAME);
  d[n++] = DlgCell(313, 8, 40, code, r->displayState);
  d[n++] = DlgCell(314, 52, 40, code, r->displayState);
  d[n++] = DlgEnd();
  return n;
}

uint32_t AskSwitchExit(uint32_t proposal, SwitchControl* r) {
  DialogRecord d[16];
  BuildSwitchQuestion(proposal, r, d);
  // The view is moved only when the active slot's cursor is on another level than the switch; keep
  // records whether the follow options ask to return afterwards.
  int window = EditViews.active, oldLevel = 0, keep = 0;
  if (window >= 0 && window < EDIT_SLOTS && EditViews.slot[window].cursorLevel != r->h.level) {
    oldLevel = EditViews.slot[window].cursorLevel;
    keep = (GetFollowOptions() & FOLLOW_KEEP_LEVEL) != 0;
    ScrollCellIntoView(window, r->h.x, r->h.y, r->h.level);
  }
  int answer = RunDialog(nullptr, kSwitchQuestionTemplate, DlgF_Einfach, d);
  // Returning happens only if the same window is still active, and it uses that slot's current
  // cursor x and y on the level it had before.
  if (keep && EditViews.active == window) {
    EditViewSlot& w = EditViews.slot[window];
    ScrollCellIntoView(window, w.cursorX, w.cursorY, oldLevel);
  }
  // Answers 120 to 122 give that exit, with 122 keeping the proposal when there is no exit 3. 123
  // and 124 act on the train selection and keep the proposal. 125 stops the simulation and returns
  // SWITCH_USER_STOPPED. Any other answer keeps the proposal.
  switch (answer) {
    case 120: return r->exit1;
    case 121: return r->exit2;
    case 122: return r->exit3 ? r->exit3 : proposal;
    case 123: ClearTrainSelection(); return proposal;
    case 124: SetSelectedTrainMark(1); return proposal;
    case 125: SetSimulationRunning(SIMRUN_STOP); return SWITCH_USER_STOPPED;
  }
  return proposal;
}
