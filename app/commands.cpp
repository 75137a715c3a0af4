// The command table and the menu-command dispatcher.
#include "app/commands.h"
#include "app/about_box.h"
#include "../resources/menus.h"
#include "app/cursor.h"
#include "app/daytime_entry.h"
#include "app/depot_list.h"
#include "app/editwnd.h"
#include "app/help.h"
#include "app/input.h"
#include "app/line_dialogs.h"
#include "app/netcmd.h"
#include "app/optionfile.h"
#include "app/picture_cmd.h"
#include "app/text_export.h"
#include "app/position_cmds.h"
#include "app/position_dialogs.h"
#include "app/recent.h"
#include "app/search_cmds.h"
#include "app/settings_cmds.h"
#include "app/startup.h"
#include "app/text_element.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "elements/element_services.h"
#include "graphics/background.h"
#include "graphics/userfiles.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "signalling/installation_dialogs.h"
#include "signalling/element_dialogs.h"
#include "signalling/switch_dialogs.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/view_services.h"
#include "viewer/viewer.h"

// Null until the frame sets it; CmdFrame checks it, and its result is not used.
int (*FrameWindowCommand)(int id) = nullptr;

// Set by BeginPickMode and cleared by EndPickMode, which each HandleMenuCommand call that passes
// the refusal check runs before the action.
static int PickPending = 0;

// Both functions set the cursor mode and the flag together, so IsPickPending matches the cursor
// shown.
void BeginPickMode() {
  SetCursorMode(41);
  PickPending = 1;
}
void EndPickMode() {
  SetCursorMode(40);
  PickPending = 0;
}
int IsPickPending() { return PickPending; }

// Runs after each dispatched command, even an id with no row. The flag is cleared only after the
// refresh, so several block changes cost one refresh.
void DispatchEpilogue() {
  DrawStatusIndicators(nullptr);
  if (GridBlocksChanged) {
    RefreshTrainCellCodes(0);
    GridBlocksChanged = 0;
  }
}

// ---- actions ------------------------------------------------------------------------------------
// Element information at the cursor of the active window: 496 as Ctrl+Enter, 500 as Enter.
static void CmdCellInfo(int id) {
  // Both the element and the train info items come here: only CMD_CONTEXT_ELEMENT_INFO passes 2,
  // and every other id passes 1.
  EditViewSlot* s = GetEditSlot(EditViews.active);
  if (s && s->window) EditElementAtCursor(id == CMD_CONTEXT_ELEMENT_INFO ? 2 : 1);
}
// What belongs to the cursor cell of the active window: its info text.
static void CmdAtCursor(int id) {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  if (!s || !s->window) return;
  // The three tests are independent and each id matches one pair, so one editor opens at the
  // cursor cell and level.
  if (id == CMD_POSITION_INFO_TEXT || id == CMD_CONTEXT_INFO_TEXT)
    EditPositionInfo(s->cursorX, s->cursorY, s->cursorLevel, 1);
  if (id == CMD_TEXT_ELEMENT || id == CMD_CONTEXT_TEXT_LABEL)
    EditTextElement(s->cursorX, s->cursorY, s->cursorLevel);
  if (id == CMD_ELEMENT_SETTINGS || id == CMD_CONTEXT_LOG_POINT)
    EditElementSettings(s->cursorX, s->cursorY, s->cursorLevel);
}
static void CmdLineList(int) { LineListCommand(); }
static void CmdLogPointList(int) { LogPointListCommand(); }
// Each search starts with argument 1; ids other than these three do nothing.
static void CmdSearch(int id) {
  if (id == CMD_TEXT) SearchTextCommand(1);
  if (id == CMD_SYMBOL) SearchSymbolCommand(1);
  if (id == CMD_SEARCH_AGAIN) SearchAgain();
}
static void CmdDepotList(int) { ShowDepotList(1); }
// Forwards the id to the frame; nothing happens while FrameWindowCommand is null.
static void CmdFrame(int id) {
  if (FrameWindowCommand) FrameWindowCommand(id);
}
static void CmdNewNetwork(int) { NewNetwork(); }
static void CmdOpen(int) { OpenNetworkCommand(nullptr); }
static void CmdImport(int) { ImportNetworkCommand(); }
static void CmdExportPicture(int) { ExportPictureCommand(); }
static void CmdPictureOptions(int) { PictureOptionsDialog(nullptr); }
static void CmdExportTextTable(int) { ExportTextTableCommand(); }
static void CmdTextOptions(int) { TextExportOptionsDialog(nullptr); }
#ifndef QUIL_VIEWER
// The editor build saves with backups; the viewer build hands each of the three ids to
// RefuseSaveCommand instead.
static void CmdSave(int) { SaveNetworkWithBackups(); }
static void CmdSaveAs(int) { SaveNetworkAsCommand(); }
static void CmdPassword(int) { NetworkPasswordCommand(); }
#else
// The viewer answers them without saving.
static void CmdSave(int id) { RefuseSaveCommand(id); }
static void CmdSaveAs(int id) { RefuseSaveCommand(id); }
static void CmdPassword(int id) { RefuseSaveCommand(id); }
#endif
// The id picks the recent file; only a return of 0 opens it, otherwise nothing happens.
static void CmdRecent(int id) {
  char16_t path[RECENT_CHARS];
  if (GetRecentFile(path, id) == 0) OpenNetworkCommand(path);
}
// Toggles the simulation whatever state it is in; the menu caption follows it through
// ToggledCaption.
static void CmdSimulation(int) { SetSimulationRunning(SIMRUN_TOGGLE); }
static void CmdHelp(int id) {
  // Contents shows topic 40056, menu help 40050, and any other id of the row, such as the help
  // index, topic 1.
  ShowHelpTopic(id == CMD_CONTENTS ? 40056 : id == CMD_MENU_HELP ? 40050 : 1);
}
static void CmdDayPhase(int) { EditDayPhaseTimes(); }
static void CmdBack(int) { GoBackInHistory(); }
static void CmdForward(int) { GoForwardInHistory(); }
// The level items act on the active window.
static void CmdLevel(int id) {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  // The level conditions check only the cursor level, so this check keeps a slot without a window
  // from moving.
  if (!s || !s->window) return;
  // Any id other than CMD_LEVEL_UP moves down.
  if (id == CMD_LEVEL_UP)
    LevelUp(EditViews.active);
  else
    LevelDown(EditViews.active);
}
static void CmdStoredPositions(int) { ManagePositions(); }
static void CmdGoToPosition(int) { GoToPositionCommand(); }
static void CmdGeneralInfo(int) { EditGeneralInfo(); }
static void CmdStatusInfo(int) { ShowStatusInfo(); }
// Ids of the row without a case do nothing.
static void CmdClockForms(int id) {
  switch (id) {
    case CMD_CLOCK_SETTINGS: EditClockSettings(); break;
    case CMD_SIMULATION_TIME: EditSimulationTime(); break;
    case CMD_STOP_TIME: EditStopTime(); break;
    case CMD_SIMULATION_PARAMETERS: EditSimulationParameters(); break;
  }
}
static void CmdAbout(int) { ShowAboutBox(); }
static void CmdSaveSettings(int) { SaveSettingsCommand(); }
static void CmdViewOptions(int) { DisplayOptionsCommand(); }
static void CmdGeneralOptions(int) { GeneralOptionsCommand(); }
static void CmdFonts(int) { FontSettingsCommand(); }
static void CmdBackgroundPicture(int) { SetBackgroundCommand(); }
static void CmdUserFileList(int id) {
  // Any id other than CMD_SYMBOL_FILES edits the vehicle graphic list.
  if (id == CMD_SYMBOL_FILES)
    EditSymbolFileList();
  else
    EditVehicleGraphicFileList();
}
static void CmdMouseOptions(int) { MouseOptionsCommand(); }
static void CmdLogSettings(int) { LogSettingsCommand(); }
static void CmdColours(int) { ColourSettingsCommand(); }
// Passes 1 only for the second language file.
static void CmdLanguageFile(int id) { LanguageFileCommand(id == CMD_SECOND_LANGUAGE_FILE); }
static void CmdHelpFile(int) { HelpFileCommand(); }
static void CmdSymbolChoice(int) { OpenSymbolChoiceDialog(); }
// The event display opens over the last-used edit window when none is active.
static void CmdEventDisplay(int) {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  // Without an active window the frame is asked to activate -4 first, but only when
  // FrameActivateWindow is set; the display opens either way.
  if (!(s && s->window) && FrameActivateWindow) FrameActivateWindow(-4);
  ShowEventDisplay();
}
static void CmdEventFilter(int id) { EventFilterCommand(id); }
static void CmdTrain(int id) { TrainMenuCommand(id); }
static void CmdContextTrain(int id) { ContextTrainItem(id); }
static void CmdGoToSwitch(int) { GoToSwitchByNumber(); }
static void CmdNextLogPoint(int) { GoToNextLogPoint(); }
static void CmdNextInfoText(int) { GoToNextInfoText(); }

// From the active window's cursor to the next position the search gives (wrapping), scrolled
// into view; nothing without an active window.
static void GoToNext(int (*next)(int* x, int* y, int* level, int wrap)) {
  EditViewSlot* s = GetEditSlot(EditViews.active);
  if (!s || !s->window) return;
  int x = s->cursorX, y = s->cursorY, level = s->cursorLevel;
  if (next(&x, &y, &level, 1)) ScrollCellIntoView(EditViews.active, x, y, level);
}
// Both share GoToNext; only the search function differs.
void GoToNextLogPoint() { GoToNext(FindNextLogPoint); }
void GoToNextInfoText() { GoToNext(NextInfoPosition); }
static void CmdSwitchList(int) { ShowSwitchList(); }
static void CmdFindSignalSystem(int) { FindSignalSystemCommand(); }
static void CmdSignalSystems(int) { SignalInstallationListCommand(0, nullptr, 0); }
static void CmdSignalElements(int) { ShowSystemElements(0); }
static void CmdRoutePointList(int) { ShowRoutePointList(); }
static void CmdTpList(int) { ShowTpList(); }
static void CmdDwxList(int) { ShowDwxList(); }
// The block commands on the marked block and the cell at the cursor.
static void CmdBlock(int id) {
  // CMD_PASTE_BLOCK and CMD_CONTEXT_PASTE both paste with 0; ids of the context row without a case
  // do nothing.
  switch (id) {
    case CMD_CUT_BLOCK: CutBlockCommand(); break;
    case CMD_COPY_BLOCK: CopyBlockToClipboardCommand(); break;
    case CMD_PASTE_BLOCK:
    case CMD_CONTEXT_PASTE: PasteBlockCommand(0); break;
    case CMD_DELETE_BLOCK: DeleteBlockCommand(); break;
    case CMD_CONTEXT_BLOCK_CORNER_1: SetBlockCornerAtCursor(1); break;
    case CMD_CONTEXT_BLOCK_CORNER_2: SetBlockCornerAtCursor(2); break;
    case CMD_CONTEXT_COPY_CELL: CopyCellAtCursorCommand(); break;
  }
}

// Track lines, track kinds, random scenery, moving and enlarging.
static void CmdConstruction(int id) {
  // The mark mode is queried before the switch for every id. Only a result of 1 counts as marked
  // for moving and scaling, while BlockMarked accepts any nonzero result.
  const int marked = SetBlockMarkMode(3) == 1;
  switch (id) {
    case CMD_WHOLE_NETWORK: BuildTrackLineCommand(); break;
    case CMD_CONVERT_TRACK_KIND: ConvertTrackKindCommand(); break;
    case CMD_RANDOM_BLOCK: PlaceRandomBlocksCommand(); break;
    case CMD_MOVE_BLOCK: MoveBlockCommand(marked); break;
    case CMD_COPY_BLOCK_TO_PLACE: ScaleBlockCommand(marked); break;
  }
}

// ---- conditions ---------------------------------------------------------------------------------
static int HasWindow(int slot) {
  // Each slot condition answers 0 when GetEditSlot gives no record.
  EditViewSlot* s = GetEditSlot(slot);
  return s && s->window;
}
static int CanZoomIn(int slot) {
  EditViewSlot* s = GetEditSlot(slot);
  // In the symbols view, zooming in is allowed only while zoom is below 8; every other view mode
  // allows it.
  return s && (s->viewMode != VIEW_SYMBOLS || s->zoom < 8);
}
static int CanZoomOut(int slot) {
  EditViewSlot* s = GetEditSlot(slot);
  // The overview allows zooming out only while zoom is below 64; other modes always allow it.
  return s && (s->viewMode != VIEW_OVERVIEW || s->zoom < 64);
}
static int CanLevelDown(int slot) {
  EditViewSlot* s = GetEditSlot(slot);
  // Going down is allowed from -3 upward, so -4 is the lowest level reached. With CanLevelUp,
  // level 0 may go down but not up, and level -4 may only go up.
  return s && s->cursorLevel >= -3;
}
static int CanLevelUp(int slot) {
  EditViewSlot* s = GetEditSlot(slot);
  return s && s->cursorLevel < 0;
}
// History is kept per window, so the slot goes to the history functions.
static int CanGoBack(int slot) { return CanGoBackInHistory(slot); }
static int CanGoForward(int slot) { return CanGoForwardInHistory(slot); }
// Queries the block mark mode with 3 and reads any nonzero answer as a marked block.
static int BlockMarked(int) { return SetBlockMarkMode(3) != 0; }
// These conditions ignore the slot and ask about the network as a whole.
static int HasTrains(int) { return GetTrainCount() > 0; }
static int HasDepots(int) { return CountDepots(nullptr) > 0; }
static int HasSwitches(int) { return HasSwitchRecords(); }
static int HasSystems(int) { return HasSignalSystems(); }
static int HasElements(int) { return HasSignalElements(); }
static int HasRps(int) { return HasRoutePoints(); }
static int HasTps(int) { return HasTpElements(); }
static int HasDwxs(int) { return HasDwxElements(); }
// Log points exist when GetLogSettings, called with null outputs, returns more than 0.
static int HasLogPoints(int) { return GetLogSettings(nullptr, nullptr, nullptr, nullptr) > 0; }
static int HasInfos(int) { return HasInfoTexts(); }
// A free slot is any index of 0 or more from FirstFreeEditSlot.
static int HasFreeSlot(int) { return FirstFreeEditSlot() >= 0; }

// Every command id of the menus, the recent files, the window activation and the context menu.
static const CommandRow kCommands[] = {
    {CMD_NEW_NETWORK, CMD_NEW_NETWORK, CmdNewNetwork, nullptr},
    {CMD_OPEN, CMD_OPEN, CmdOpen, nullptr},
    {CMD_SAVE, CMD_SAVE, CmdSave, nullptr},
    {CMD_SAVE_AS, CMD_SAVE_AS, CmdSaveAs, nullptr},
    {CMD_IMPORT_DRAWING_SCRIPT, CMD_IMPORT_DRAWING_SCRIPT, CmdImport, nullptr},
    {CMD_EXPORT_TEXT_TABLE, CMD_EXPORT_TEXT_TABLE, CmdExportTextTable, nullptr},
    {CMD_EXPORT_PICTURE, CMD_EXPORT_PICTURE, CmdExportPicture, nullptr},
    {CMD_PASSWORD, CMD_PASSWORD, CmdPassword, nullptr},
    {CMD_QUIT, CMD_QUIT, CmdFrame, nullptr},
    {CMD_RECENT_FIRST, CMD_RECENT_LAST, CmdRecent, nullptr},
    {CMD_SYMBOL_CHOICE, CMD_SYMBOL_CHOICE, CmdSymbolChoice, nullptr},
    {CMD_EDIT_LINES, CMD_EDIT_LINES, CmdLineList, nullptr},
    {CMD_GENERAL_INFORMATION, CMD_GENERAL_INFORMATION, CmdGeneralInfo, nullptr},
    {CMD_TEXT_ELEMENT, CMD_TEXT_ELEMENT, CmdAtCursor, nullptr},
    {CMD_POSITION_INFO_TEXT, CMD_POSITION_INFO_TEXT, CmdAtCursor, nullptr},
    {CMD_ELEMENT_SETTINGS, CMD_ELEMENT_SETTINGS, CmdAtCursor, nullptr},
    {CMD_STORED_POSITIONS, CMD_STORED_POSITIONS, CmdStoredPositions, nullptr},
    {CMD_GO_TO_POSITION, CMD_GO_TO_POSITION, CmdGoToPosition, nullptr},
    {CMD_BACK, CMD_BACK, CmdBack, CanGoBack},
    {CMD_FORWARD, CMD_FORWARD, CmdForward, CanGoForward},
    {CMD_WHOLE_NETWORK, CMD_COPY_BLOCK_TO_PLACE, CmdConstruction, HasWindow},
    {CMD_CUT_BLOCK, CMD_COPY_BLOCK, CmdBlock, BlockMarked},
    {CMD_PASTE_BLOCK, CMD_PASTE_BLOCK, CmdBlock, nullptr},
    {CMD_DELETE_BLOCK, CMD_DELETE_BLOCK, CmdBlock, BlockMarked},
    {CMD_TEXT, CMD_TEXT, CmdSearch, HasWindow},
    {CMD_SYMBOL, CMD_SYMBOL, CmdSearch, HasWindow},
    {CMD_SEARCH_AGAIN, CMD_SEARCH_AGAIN, CmdSearch, HasWindow},
    {CMD_SIGNAL_INSTALLATION, CMD_SIGNAL_INSTALLATION, CmdFindSignalSystem, HasSystems},
    {CMD_SWITCH, CMD_SWITCH, CmdGoToSwitch, HasSwitches},
    {CMD_NEXT_INFO_TEXT, CMD_NEXT_INFO_TEXT, CmdNextInfoText, HasInfos},
    {CMD_NEXT_LOG_POINT, CMD_NEXT_LOG_POINT, CmdNextLogPoint, HasLogPoints},
    {CMD_ZOOM_IN, CMD_ZOOM_IN, CmdFrame, CanZoomIn},
    {CMD_ZOOM_OUT, CMD_ZOOM_OUT, CmdFrame, CanZoomOut},
    {CMD_DISPLAY_SWITCH_ON, CMD_SHOW_SCROLL_BARS, CmdFrame, HasWindow},
    {CMD_VIEW_OPTIONS, CMD_VIEW_OPTIONS, CmdViewOptions, nullptr},
    {CMD_LEVEL_UP, CMD_LEVEL_UP, CmdLevel, CanLevelUp},
    {CMD_LEVEL_DOWN, CMD_LEVEL_DOWN, CmdLevel, CanLevelDown},
    {CMD_VIEW_FIRST, CMD_VIEW_LAST, CmdFrame, HasWindow},
    {CMD_NEW_TRAIN, CMD_NEW_TRAIN, CmdTrain, nullptr},
    {CMD_TRAIN_LIST, CMD_TRAIN_LIST, CmdTrain, HasTrains},
    {CMD_EDIT_TRAIN, CMD_EDIT_TRAIN, CmdTrain, HasTrains},
    {CMD_DELETE_TRAIN, CMD_STOP_TRAINS, CmdTrain, HasTrains},
    {CMD_LIST_OPTIONS, CMD_LIST_OPTIONS, CmdTrain, HasTrains},
    {CMD_VEHICLE_SETS, CMD_VEHICLE_GRAPHICS, CmdTrain, nullptr},
    {CMD_FOLLOW_TRAIN, CMD_FOLLOW_TRAIN, CmdTrain, HasTrains},
    {CMD_START_SIMULATION, CMD_START_SIMULATION, CmdSimulation, nullptr},
    {CMD_CLOCK_SETTINGS, CMD_SIMULATION_PARAMETERS, CmdClockForms, nullptr},
    {CMD_BACKGROUND_PICTURE, CMD_BACKGROUND_PICTURE, CmdBackgroundPicture, nullptr},
    {CMD_SETTINGS_OPTIONS, CMD_SETTINGS_OPTIONS, CmdGeneralOptions, nullptr},
    {CMD_FONTS, CMD_FONTS, CmdFonts, nullptr},
    {CMD_MORE_OPTIONS, CMD_MORE_OPTIONS, CmdMouseOptions, nullptr},
    {CMD_PICTURE_EXPORT_OPTIONS, CMD_PICTURE_EXPORT_OPTIONS, CmdPictureOptions, nullptr},
    {CMD_TEXT_EXPORT_OPTIONS, CMD_TEXT_EXPORT_OPTIONS, CmdTextOptions, nullptr},
    {CMD_LOG_SETTINGS, CMD_LOG_SETTINGS, CmdLogSettings, nullptr},
    {CMD_SAVE_SETTINGS_NOW, CMD_SAVE_SETTINGS_NOW, CmdSaveSettings, nullptr},
    {CMD_NEW_WINDOW, CMD_NEW_WINDOW, CmdFrame, HasFreeSlot},
    {CMD_CLOSE_WINDOW, CMD_CLOCK, CmdFrame, nullptr},
    {CMD_STATUS_INFO, CMD_STATUS_INFO, CmdStatusInfo, nullptr},
    {CMD_CONTENTS, CMD_HELP_INDEX, CmdHelp, nullptr},
    {CMD_ABOUT, CMD_ABOUT, CmdAbout, nullptr},
    {CMD_INFO_DEPOTS, CMD_INFO_DEPOTS, CmdDepotList, HasDepots},
    {CMD_INFO_LINES, CMD_INFO_LINES, CmdLineList, nullptr},
    {CMD_INFO_TP_ELEMENTS, CMD_INFO_TP_ELEMENTS, CmdTpList, HasTps},
    {CMD_INFO_DWX_ELEMENTS, CMD_INFO_DWX_ELEMENTS, CmdDwxList, HasDwxs},
    {CMD_INFO_SIGNAL_INSTALLATIONS, CMD_INFO_SIGNAL_INSTALLATIONS, CmdSignalSystems, nullptr},
    {CMD_INFO_SIGNAL_ELEMENTS, CMD_INFO_SIGNAL_ELEMENTS, CmdSignalElements, HasElements},
    {CMD_INFO_SWITCHES, CMD_INFO_SWITCHES, CmdSwitchList, HasSwitches},
    {CMD_INFO_ROUTE_POINTS, CMD_INFO_ROUTE_POINTS, CmdRoutePointList, HasRps},
    {CMD_INFO_LOG_POINTS, CMD_INFO_LOG_POINTS, CmdLogPointList, HasLogPoints},
    {CMD_INFO_EVENT_DISPLAY, CMD_INFO_EVENT_DISPLAY, CmdEventDisplay, nullptr},
    {CMD_COLOURS, CMD_COLOURS, CmdColours, nullptr},
    {CMD_TIMES_OF_DAY, CMD_TIMES_OF_DAY, CmdDayPhase, nullptr},
    // the event display's stop options and its three filter pages
    {CMD_EVENT_STOP_OPTIONS, CMD_EVENT_FILTER_3, CmdEventFilter, nullptr},
    {CMD_LANGUAGE_FILE, CMD_SECOND_LANGUAGE_FILE, CmdLanguageFile, nullptr},
    {CMD_HELP_FILE, CMD_HELP_FILE, CmdHelpFile, nullptr},
    {CMD_SYMBOL_FILES, CMD_VEHICLE_GRAPHIC_FILES, CmdUserFileList, nullptr},
    {CMD_CONTEXT_ELEMENT_INFO, CMD_CONTEXT_ELEMENT_INFO, CmdCellInfo, HasWindow},
    {CMD_CONTEXT_TEXT_LABEL, CMD_CONTEXT_TEXT_LABEL, CmdAtCursor, HasWindow},
    {CMD_CONTEXT_INFO_TEXT, CMD_CONTEXT_INFO_TEXT, CmdAtCursor, HasWindow},
    {CMD_CONTEXT_LOG_POINT, CMD_CONTEXT_LOG_POINT, CmdAtCursor, HasWindow},
    {CMD_CONTEXT_TRAIN_INFO, CMD_CONTEXT_TRAIN_INFO, CmdCellInfo, HasWindow},
    {CMD_CONTEXT_TRAIN_CONTROL, CMD_CONTEXT_SELECT_MARK_2, CmdContextTrain, HasWindow},
    {CMD_CONTEXT_BLOCK_CORNER_1, CMD_CONTEXT_PASTE, CmdBlock, HasWindow},
    {CMD_ACTIVATE_STATUS, CMD_ACTIVATE_WINDOW_6, CmdFrame, nullptr},
};

// The count is taken from the array size, so it follows any rows added to the table.
const CommandRow* GetCommandRows(int* count) {
  *count = (int)(sizeof kCommands / sizeof kCommands[0]);
  return kCommands;
}

// A linear scan over inclusive ranges; the first row containing the id wins, so an overlapping row
// would hide later ones.
const CommandRow* FindCommandRow(int id) {
  for (const CommandRow& r : kCommands)
    if (id >= r.first && id <= r.last) return &r;
  return nullptr;
}

// The commands that free, move or replace trains or clear the network.
static const uint16_t kRefusedDuringStep[][2] = {
    {CMD_NEW_NETWORK, CMD_OPEN},
    {CMD_IMPORT_DRAWING_SCRIPT, CMD_IMPORT_DRAWING_SCRIPT},
    {CMD_QUIT, CMD_QUIT},
    {CMD_RECENT_FIRST, CMD_RECENT_LAST},
    {CMD_EDIT_LINES, CMD_EDIT_LINES},
    {CMD_WHOLE_NETWORK, CMD_COPY_BLOCK_TO_PLACE},
    {CMD_CUT_BLOCK, CMD_CUT_BLOCK},
    {CMD_PASTE_BLOCK, CMD_DELETE_BLOCK},
    {CMD_NEW_TRAIN, CMD_STOP_TRAINS},
    {CMD_INFO_DEPOTS, CMD_INFO_LINES},
    {CMD_CONTEXT_TRAIN_INFO, CMD_CONTEXT_TRAIN_COMMAND},
    {CMD_CONTEXT_PASTE, CMD_CONTEXT_PASTE},
};

// Ranges are inclusive, so any id from CMD_NEW_TRAIN to CMD_STOP_TRAINS is refused.
int IsCommandRefusedDuringStep(int id) {
  for (const auto& r : kRefusedDuringStep)
    if (id >= r[0] && id <= r[1]) return 1;
  return 0;
}

// An unknown id or a row without an action gives 0. A refused command during a step gives 0.
// Otherwise a null condition gives 1, and any other condition answers for the slot.
int IsCommandEnabled(int id, int slot) {
  const CommandRow* r = FindCommandRow(id);
  if (!r || !r->action) return 0;
  // Greying follows the same refusal rule HandleMenuCommand applies, so a greyed item sent
  // directly also does nothing.
  if (IsSimulationStepActive() && IsCommandRefusedDuringStep(id)) return 0;
  return !r->condition || r->condition(slot);
}

// A null slot counts as flags off, so CMD_DISPLAY_SWITCH_ON then gives 33990 and
// CMD_SHOW_SCROLL_BARS 33993. The status layout reads the shared EditViews, not the slot.
uint32_t ToggledCaption(int id, int slot, int clockOpen) {
  EditViewSlot* s = GetEditSlot(slot);
  switch (id) {
    case CMD_DISPLAY_SWITCH_ON: return (s && s->displayFlag) ? LANG_ID(33991) : LANG_ID(33990);
    case CMD_SHOW_SCROLL_BARS: return (s && s->scrollBarFlag) ? LANG_ID(33992) : LANG_ID(33993);
    // The simulation caption reads the running state, not the slot.
    case CMD_START_SIMULATION: return IsSimulationRunning() ? LANG_ID(33809) : LANG_ID(33810);
    case CMD_STATUS_LAYOUT: return EditViews.statusLayoutWide ? LANG_ID(33855) : LANG_ID(33854);
    // The clock caption comes only from clockOpen, which the caller supplies.
    case CMD_CLOCK: return clockOpen ? LANG_ID(33857) : LANG_ID(33856);
  }
  return 0;
}

// A null out or a capacity below 1 writes nothing. Otherwise out starts empty, so ids without a
// case return an empty string.
void CursorItemCaption(int id, int x, int y, int level, char16_t* out, int capacity) {
  if (!out || capacity < 1) return;
  out[0] = 0;
  uint32_t text = 0;
  switch (id) {
    case CMD_CONTEXT_TEXT_LABEL:
      // The caption depends on whether the cell already has a text.
      text = HasTextAt(x, y, level) ? LANG_ID(1263) : LANG_ID(1262);
      break;
    case CMD_CONTEXT_INFO_TEXT:
      // An info text size above 1 picks the other caption; 0 or 1 count as none.
      text = GetInfoTextSize(x, y, level) > 1 ? LANG_ID(1265) : LANG_ID(1264);
      break;
    case CMD_CONTEXT_LOG_POINT: {
      char16_t name[40] = {0};
      // Without a log point at the cell the plain caption is used. Otherwise its name, with
      // leading blanks skipped, follows text 1267 through the format, and the function returns
      // before the final copy.
      if (!GetLogPointAt(x, y, level, name, nullptr)) {
        text = LANG_ID(1266);
        break;
      }
      const char16_t* shown = name;
      while (*shown == u' ') shown++;
      const char16_t* texts[2] = {GetLangText(LANG_ID(1267)), shown};
      FormatTextWith(out, capacity, u"%s %s", nullptr, 0, texts, 2);
      return;
    }
    default: return;
  }
  // Reached only by the label and info text cases, which set text.
  CopyStringLimited(out, GetLangText(text), capacity);
}

// The refusal check comes before EndPickMode, so a refused command keeps pick mode and skips the
// epilogue. An id without a row still ends pick mode and runs the epilogue.
void HandleMenuCommand(int id) {
  // A simulation step waiting in a modal question still holds its train: nothing may free it.
  if (IsSimulationStepActive() && IsCommandRefusedDuringStep(id)) return;
  EndPickMode();
  const CommandRow* r = FindCommandRow(id);
  // A row found without an action is skipped silently.
  if (r && r->action) r->action(id);
  DispatchEpilogue();
}
