// The hooks of the lower layers, filled with the program's own components.
#include "app/layer_hooks.h"
#include "app/dialog.h"
#include "app/dialog_fields.h"
#include "app/editwnd.h"
#include "app/infobox.h"
#include "app/msgbox_dialog.h"
#include "app/recent.h"
#include "app/script_dialog.h"
#include "app/titles.h"
#include "core/infobox_hooks.h"
#include "core/msgbox.h"
#include "elements/depots.h"
#include "graphics/colours.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/info.h"
#include "elements/lfst.h"
#include "elements/logpoints.h"
#include "elements/dwx.h"
#include "elements/prell.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "elements/lines.h"
#include "model/doc_hooks.h"
#include "model/grid.h"
#include "model/netfile_sections.h"
#include "model/picture_export.h"
#include "model/script_import.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_section.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/view_services.h"

// GetViewPlace copies viewMode straight into DocViewPlace, so the document layer's overview
// constant must equal the view's.
static_assert(DOC_VIEW_OVERVIEW == VIEW_OVERVIEW, "the document's overview mode");

// Owner window for message boxes: the open dialog first, else the active edit window, else null.
static WrapWindow InnerOwner() {
  WrapWindow w = GetCurrentDialog();
  if (w) return w;
  EditViewSlot* slot = GetEditSlot(EditViews.active);
  return slot && slot->window ? (WrapWindow)slot->window : nullptr;
}

static WrapWindow MainWindow() { return (WrapWindow)LayerMainWindow(); }
// Writes the running flag and nothing more.
static void SetRunningFlagAlone(int running) { SimulationRunningFlag = running; }

// -1 when the active index is not an edit slot.
static int ActiveWindow() { return IsEditSlot(EditViews.active) ? EditViews.active : -1; }

// Returns 1 when the window has no slot and leaves out untouched; returns 0 after copying the
// mode, size, origin and cursor.
static int GetViewPlace(int window, DocViewPlace* out) {
  const EditViewSlot* w = GetEditSlot(window);
  if (!w) return 1;
  out->viewMode = w->viewMode;
  out->cellsWide = w->cellsWide;
  out->cellsHigh = w->cellsHigh;
  out->originX = w->originX;
  out->originY = w->originY;
  out->cursorX = w->cursorX;
  out->cursorY = w->cursorY;
  out->cursorLevel = w->cursorLevel;
  return 0;
}

// Only origin and cursor are taken from p; the mode and cell counts stay the slot's own. The far
// edges are recomputed from the new origin and the slot's cell counts so they stay consistent with
// it.
static void SetViewPlace(int window, const DocViewPlace* p) {
  EditViewSlot* w = GetEditSlot(window);
  if (!w) return;
  w->originX = p->originX;
  w->originY = p->originY;
  w->farX = w->originX + w->cellsWide;
  w->farY = w->originY + w->cellsHigh;
  w->cursorX = p->cursorX;
  w->cursorY = p->cursorY;
  w->cursorLevel = p->cursorLevel;
}

// Depot fields of dialogs step through the slots of every depot.
static int DepotNameCount() { return CountDepots(nullptr); }

static void RedrawClock() { RedrawClockPanes(nullptr); }
static void DrawStopTime() { DrawStopTimeField(nullptr); }

// Entry of the colour table -> 0x00BBGGRR for the picture export's palettes: a class is drawn in
// the picture as the overview draws it.
static uint32_t PictureColour(int number) { return GetColour(number) & 0xFFFFFF; }
// Hands the export the block with its corners in normalized order; the result is always 0.
static int PictureMarkedBlock(int* x1, int* y1, int* l1, int* x2, int* y2, int* l2) {
  GetNormalizedMarkedBlock(x1, y1, l1, x2, y2, l2);
  return 0;
}

// Fills the hook tables of the lower layers (message boxes, info box, document, picture export,
// script import) with this program's functions. Registers the element, signalling and train
// sections, and gives the dialog fields their name sources for depots, TPs and Dwx elements. Sets
// the net-clear steps for position history, events and animations.
void SetLayerHooks() {
  MessageBoxCalls = MessageBoxHooks{InnerOwner, MainWindow, IsSimulationRunning,
                                    SetRunningFlagAlone, RunMessageDialog};
  InfoBoxCalls = InfoBoxHooks{OpenInfoBox, SetInfoBoxText, CloseInfoBox, GetInfoBoxLevel};
  DocumentHooks& d = DocHooks;
  d.updateTitles = UpdateWindowTitles;
  d.activeWindow = ActiveWindow;
  d.getViewPlace = GetViewPlace;
  d.setViewPlace = SetViewPlace;
  d.centreViewOn = CenterViewOn;
  d.scrollBarsToCursor = LayerScrollBarsToCursor;
  d.invalidateViews = InvalidateViews;
  d.drawCell = DrawCell;
  d.redrawClockPanes = RedrawClock;
  d.drawStopTimeField = DrawStopTime;
  d.addRecentFile = AddRecentFile;
  d.trainCellCode = GetTrainCellCode;
  d.followMode = GetFollowMode;
  d.setFollowMode = SetFollowMode;
  d.infoBounds = GetInfoBounds;
  d.logPointsBox = GetLogPointsBox;
  d.updateAnimations = UpdateAnimationsInView;
  PictureHooks = PictureExportHooks{GetOverviewCellClass, GetOverviewWindowCellClass, PictureColour,
                                    PictureMarkedBlock};
  ScriptHooks = ScriptImportHooks{BuildTrackLine, SetCellSymbolAt, SetInfoAt, SetInfoText,
                                  RunScriptErrorDialog};
  RegisterSwitchSection();
  RegisterSignalServices();
  RegisterLineServices();
  RegisterDepotSection();
  RegisterHstSection();
  RegisterLfstSection();
  RegisterLogPointSection();
  RegisterPrellSection();
  RegisterInfoSection();
  RegisterRpSection();
  RegisterTpSection();
  RegisterDwxSection();
  SetDialogNameSource(DLGK_DEPOT, DepotNameCount, ParseDepotReference);
  SetDialogNameSource(DLGK_TP, GetTpCount, GetTpNameRelative);
  SetDialogNameSource(DLGK_DWX, DwxCount, DwxGetNameRelative);
  RegisterTrainsSection();
  // NetClearOrder is indexed by clear step, so each function runs at its own step.
  NetClearOrder[NET_CLEAR_POSITION_HISTORY] = ResetPositionHistory;
  NetClearOrder[NET_CLEAR_EVENTS] = ClearEventDisplay;
  NetClearOrder[NET_CLEAR_ANIMATIONS] = ClearAnimations;
}
