// The train dialogs: the new-train and edit-train form (dialogs 80 and 81) with the form values
// kept for the whole run, the reading and checking of its fields into a train header, the
// commands that reach it (new train, edit by number, the train at a cell) and the vehicle-list
// checks the forms share.
#pragma once
#include <cstdint>
#include "app/dialog.h"

struct TrainRecord;

// The work vehicle list of the train being composed: (vehicle or vehicle-set id, flags) pairs.
constexpr int TRAIN_WORK_VEHICLES = 200;
constexpr uint32_t VEHICLE_MAY_LEAD = 0x10;
constexpr uint32_t VEHICLE_SET_ENTRY = 0x40000000u;  // id bit: a vehicle-set entry

// 0 every vehicle has a graphic; 1 a vehicle without graphic; 2 a vehicle-set entry is left.
int CheckVehicleList(const uint32_t* pairs, int count);
// The cells the vehicles cover: (sum of the graphic lengths + 31) / 32.
int TrainCellCount(const uint32_t* pairs, int count);
// Language text 19701, 19702, 19703 for mask bit 1, 2 or 4 (the lowest set), 19700 for none.
const char16_t* WayKindText(uint32_t mask);

// The work list the new-train form creates its train with (the composition edits it).
void SetTrainWorkList(const uint32_t* pairs, int count);
int GetTrainWorkList(uint32_t* pairs);  // the count; pairs (may be null) holds 400 words

// Reads the open form's kept values into the header: 0, or the code of the refused field (its
// message shown). isNew: the new-train form (1) or the edit form (0) of the train at the index
// given to EditTrain.
int FillTrainFromDialog(TrainRecord* header, int isNew);
// The control the form focuses for a field code of FillTrainFromDialog (0 none).
uint32_t TrainFieldFocus(int code);

void NewTrainCommand();
// The edit form of the train at the index: 0 (also for an index below 0), 1 the train is gone,
// 2 its line or sub-number changed (the list was sorted anew), 3 the walk ends.
int EditTrain(int index);
void EditTrainByNumberCommand();
// The small forms: start trains from their depot (76), send them home (77), delete parked trains
// (78), select and follow a train (79; ask: question 458 chooses the mark).
void StartTrainsCommand();
void SendTrainsHomeCommand();
void DeleteParkedTrainsCommand();
void FollowTrainCommand(int ask);
// The split dialog (92): the train split by hand behind the typed vehicle index (0: its vehicle
// index; -count < index < count); 1 when it may not be split or is gone, else 0.
int SplitTrainDialog(TrainRecord* train);
// Its procedure: the generic one, and the train's vehicles painted into the strip 283.
intptr_t QUIL_DLGCALL DlgF_ZugTrennen(WrapWindow window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
// Question 458: 1 follow fully (Yes), 0 with the head mark (No), -1 not at all.
int AskFollowMode();

intptr_t QUIL_DLGCALL DlgF_EditZug(WrapWindow window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam);

// The strip of a train form: the vehicles drawn in one row into the control's rectangle, text
// 19340 while there are none, text 19024 at the right when they do not fit. The platform part
// (train_strip_*.cpp) draws it; the result is what it shows: 0 empty, 1 the row, 2 the row cut.
int PaintVehicleStrip(WrapWindow dialog, uint32_t controlId, const uint32_t* pairs, int count,
                      int leftwards);
// How a row of that length (pixels) lies in a strip of the cells: 0 empty, 1 fits, 2 cut.
int VehicleStripState(int count, int rowLength, int cells);
// ---- composition (dialog 82) ------------------------------------------------------------------------
// Composes the vehicles of a train on a copy of the list (trainPairs: the train's own list for
// button 126, may be empty): 1 when the composition was taken over into pairs and count.
int ComposeTrainVehicles(uint32_t* pairs, int* count, const uint32_t* trainPairs, int trainCount);
// Appends the vehicle (turned round when reversed) to the list: 0; refused 1 the last vehicle
// takes no coupling behind it, 2 the new one none in front, 3 the list is full, 4 the train
// would cover more than 200 cells.
int AppendVehicleToWorkList(uint32_t* pairs, int* count, uint32_t code, int reversed);
// The order reversed and every vehicle turned (flag 0x8000 toggled) but the symmetric ones (0x1).
void TurnWorkList(uint32_t* pairs, int count);
// The head of a vehicle's list line (13 units): its picture (symbol-text code 3 with the id), the
// id span opened (code 2, the id, a 0 unit) and the uses as " %4u" or ">9999"; the units written.
int PutVehicleUsesEntry(char16_t* out, uint32_t id, int uses);
// The vehicle a line begun by PutVehicleUsesEntry stands for (0 for none), and the first row of a
// list whose line stands for it (0 when no row does).
uint32_t VehicleOfListLine(const char16_t* line);
int RowOfVehicle(DialogRecord* list, uint32_t id);
// The list lines of every vehicle of the loaded sets (21 units each at most); their number.
int FillCompositionList(char16_t* buffer, int units);
// Where a vehicle graphic comes from, in two lines (capacity units each).
void VehicleOriginText(uint32_t code, char16_t* line1, char16_t* line2, int capacity);
intptr_t QUIL_DLGCALL DlgF_EditZugg(WrapWindow window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);

// ---- the train table (dialogs 83, 84) ----------------------------------------------------------------
struct TrainTableFilter {
  const char16_t* linePattern;  // 8 places, '?' any character; null: every train
  int depot, slot;              // 0: no depot filter; slot 0 any slot of the depot
  uint32_t weekdayMask;         // 127: every day
  uint32_t vehicle;             // 0: no vehicle filter
};
// The line name against the pattern (case ignored): right-aligned in 8 places, and moved left one
// place at a time while the pattern's places after it are '?'.
int TrainMatchesLinePattern(const char16_t* name, const char16_t* pattern);
// The running minutes over the weekdays: the schedule A times minus the schedule B times of each
// day (an A time of 00:00 counts 1440 on the day before).
int TrainRunningMinutes(const TrainRecord* t, uint32_t weekdayMask);
// 1 when the train passes the filter (the lines by list mode bits 4 and 8).
int TrainPassesFilter(const TrainRecord* t, const TrainTableFilter* filter);
// The row of a train on page 0 (attributes) or 1 (schedules and running time).
void TrainTableRow(const TrainRecord* t, int page, uint32_t weekdayMask, char16_t* out,
                   int capacity);
// A run of a table row as the list draws it: the units [start, start + length) of the row at the
// column (characters) of its line (0; 1 the second line of a schedule row), in a display colour
// (-1 the list's text colour).
struct TrainRowRun {
  int start, length, line, column, colour;
};
// The row of TrainTableRow into out and its runs (at most 4; the number): on page 0 the two state
// letters in their colours, on page 1 the departures' line and the returns' line (the row holds a
// line feed between them).
int TrainTableRowRuns(const TrainRecord* t, int page, uint32_t weekdayMask, char16_t* out,
                      int capacity, TrainRowRun* runs);
// The row of the open table's list entry and its runs (0 for no such entry).
int TrainTableEntryRuns(int entry, char16_t* out, int capacity, TrainRowRun* runs);
// Draws an entry of the open table's list (drawItem: the platform's draw-item record): the runs
// of TrainTableEntryRuns at 8 pixels a character, a schedule row's second line 18 pixels lower.
// The platform part (train_table_*.cpp) draws it.
void DrawTrainTableEntry(void* drawItem);
// The rows of the trains that pass (strings one after another, an empty one at the end), each
// row's train index in rowTrains; the number of rows, and the sum of the positive running minutes.
int FillTrainTable(const TrainTableFilter* filter, int page, char16_t* buffer, int units,
                   int* rowTrains, int maxRows, int* minutes);
void TrainTable(const TrainTableFilter* filter);
intptr_t QUIL_DLGCALL DlgF_ZugTabelle(WrapWindow window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);

// ---- the vehicle list (dialog 89) and the train-table command (369) ---------------------------------
struct VehicleListCounts {
  int sets, entries, entriesInUse;  // loaded sets, their vehicles, those used in trains
  int setsInUse;                    // set entries (lengths 8..256) trains use
};
// The counts of the list's footer; the number of lines the whole list can have.
int CountVehicleListLines(VehicleListCounts* counts);
// The lines of the vehicles used at least minimum times (0 every vehicle), then of the set entries
// in use (id bit 30 and the length), 15 units each: the picture, the id span, the uses " %4u" or
// ">9999"; the number of lines. *cut: 1 when the buffer ended the list.
int FillVehicleList(char16_t* buffer, int units, int minimum, int* cut);
// The list (the used-only switch of SetTrainAutoStartOption chooses the lines): the chosen
// vehicle's id, 0 when cancelled.
uint32_t ShowVehicleList();
intptr_t QUIL_DLGCALL DlgF_Fahrzeugliste(WrapWindow window, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam);
// Command 369: the vehicle list, and the train table of the trains that use the vehicle chosen
// there, until the list is cancelled.
void ShowTrainTableCommand();
// The vehicle-graphics editor that button 122 opens on the selected vehicle (the symbol views are
// repainted after it). Null until the editor is connected: the button stays greyed.
typedef void (*VehicleGraphicEditorFn)(uint32_t vehicleCode);
extern VehicleGraphicEditorFn VehicleGraphicEditor;
// The selected vehicle in the four directions of travel into the control's rectangle: rightwards
// and leftwards in rows, upright going up and going down (code 0: the empty cells). The platform
// part (vehicle_list_*.cpp) draws it; the result is the number of directions drawn.
int PaintVehicleDirections(WrapWindow dialog, uint32_t controlId, uint32_t vehicleCode);

// Resets the kept form values to those of a new run (the tests start from them).
void ResetTrainForms();

#ifndef _WIN32
// Native build: what the last painting of the vehicle list's picture showed.
struct VehicleDirectionsSeamRecord {
  int paints, drawn;
  uint32_t code;
};
extern VehicleDirectionsSeamRecord VehicleDirectionsSeam;
// Native build: what the last strip painted (a strip of VEHICLE_STRIP_SEAM_CELLS cells).
constexpr int VEHICLE_STRIP_SEAM_CELLS = 12;
struct VehicleStripSeamRecord {
  int paints, vehicles, state, leftwards;
};
extern VehicleStripSeamRecord VehicleStripSeam;
#endif
