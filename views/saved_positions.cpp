// The saved positions of a network: the 200 entries of the document state, the hooks that let
// them follow a block move or scale, and their alarms: once a simulated minute every entry whose
// alarm names this weekday, hour and minute stops the simulation, shows its place and opens
// dialog 115.
#include "../resources/blocks.h"
#include "app/dialog.h"
#include "app/editwnd.h"
#include "app/input.h"
#include "app/position_cmds.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/saved_positions.h"
#include "views/view_services.h"

// ---- the entries (part of the document state) -------------------------------------------------
int GetSavedPosition(int index, int* x, int* y, int* level, char16_t* name, uint32_t* alarm) {
  if (index < 0 || index >= SAVED_POSITION_COUNT) return 1;
  const SavedPosition& e = DocState.saved[index];
  if (x) *x = e.x;
  if (y) *y = e.y;
  if (level) *level = e.level;
  if (name) CopyString(name, e.name);
  if (alarm) *alarm = e.alarm;
  return 0;
}

int SetSavedPosition(int index, int x, int y, int level, const char16_t* name, uint32_t alarm) {
  if (index < 0 || index >= SAVED_POSITION_COUNT) return 1;
  SavedPosition& e = DocState.saved[index];
  e.x = x;
  e.y = y;
  e.level = level;
  e.alarm = alarm;
  if (name && StringLength(name) <= SAVED_POSITION_NAME) CopyString(e.name, name);
  return 0;
}

static int ClampTo(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void MoveSavedPositions(int x1, int y1, int l1, int x2, int y2, int l2, int dx, int dy,
                        int dlevel) {
  for (SavedPosition& e : DocState.saved) {
    if (!PointInBox(e.x, e.y, e.level, x1, y1, l1, x2, y2, l2)) continue;
    e.x = ClampTo(e.x + dx, 0, GRID_MAX_XY);
    e.y = ClampTo(e.y + dy, 0, GRID_MAX_XY);
    e.level = ClampTo(e.level + dlevel, GRID_LEVEL_BOTTOM, 0);
  }
}

void ScaleSavedPositions(int x1, int y1, int l1, int x2, int y2, int l2, int a, int b, int c,
                         int d) {
  if (b < 1 || d < 1) return;
  for (SavedPosition& e : DocState.saved) {
    if (!PointInBox(e.x, e.y, e.level, x1, y1, l1, x2, y2, l2)) continue;
    e.x = ClampTo((int)(x1 + (int64_t)(e.x - x1) * a / b), 0, GRID_MAX_XY);
    e.y = ClampTo((int)(y1 + (int64_t)(e.y - y1) * c / d), 0, GRID_MAX_XY);
  }
}

// ---- alarms ----------------------------------------------------------------------------------
// An alarm matches when its weekday mask holds the clock's weekday and its hour and minute are
// the clock's (the seconds are not looked at); 0 is no alarm.
static int AlarmMatches(uint32_t alarm, const DocumentState& d) {
  if (!alarm || d.weekday < 1 || d.weekday > 7) return 0;
  return (alarm >> 24 & 1u << (d.weekday - 1)) && (alarm >> 16 & 0xFF) == (uint32_t)d.hour &&
         (alarm >> 8 & 0xFF) == (uint32_t)d.minute;
}

// Dialog 115 of one entry; its button 120 opens the saved-positions manager and the dialog comes
// back afterwards.
static void ShowAlarm(int index, const SavedPosition& e) {
  char16_t title[160];
  CopyStringLimited(title, GetLangText(LANG_ID(2421)), 140);
  int n = StringLength(title);
  n += FormatUnsignedDigits(title + n, (uint32_t)index, 1);
  title[n] = 0;
  char16_t name[SAVED_POSITION_NAME + 1];
  CopyString(name, e.name);
  for (;;) {
    DialogRecord d[] = {DlgTitleText(title, 0, DLG_NO_FOCUS), DlgTextPtr(190, name),
                        DlgText(120, LANG_ID(2422)), DlgOk(), DlgEnd()};
    if (RunDialog(nullptr, IDD_POSITION_ALARM, DlgF_Einfach, d) != 120) return;
    ManagePositions();
  }
}

void CheckPositionAlarms() {
  for (int i = 0; i < SAVED_POSITION_COUNT; i++) {
    const SavedPosition e = DocState.saved[i];
    if (!AlarmMatches(e.alarm, DocState)) continue;
    SetSimulationRunning(SIMRUN_STOP);
    const EditViewSlot* s = GetEditSlot(EditViews.active);
    if (!(s && s->window) && FrameActivateWindow) FrameActivateWindow(-4);
    ScrollCellIntoView(EditViews.active, e.x, e.y, e.level);
    ShowAlarm(i, e);
  }
}
