// The stores that hold lines and depot slots, one row each, and the walks over them in the order
// each operation names; the line table's services put into the hooks of the other components.
#include "elements/dwx.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "app/dialog.h"
#include "app/dialog_fields.h"
#include "elements/element_store.h"
#include "elements/lines.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

// ---- switches: the route lists of types 21..23 ---------------------------------------------------
static int SwitchAddPartial = 0;  // an entry could not take the new line (list kept, extended part)

// This removes entries non-strictly and returns the new length.
static uint32_t RouteRemove(uint32_t* list, uint32_t length, uint32_t line) {
  return (uint32_t)LineRefListRemove(list, (int)length, line, 0);
}

// Returns the new length, or capacity + 1 when the list cannot be rewritten. Example: length 700
// needs room 700, so a capacity of 650 gives 651.
static uint32_t RouteAddAlongside(const uint32_t* list, uint32_t length, uint32_t oldLine,
                                  uint32_t newLine, uint32_t* out, uint32_t capacity) {
  // The new list needs room for the longer of the old length and the growth limit.
  uint32_t room = length > (uint32_t)LREF_ADD_LIMIT ? length : (uint32_t)LREF_ADD_LIMIT;
  if (room > capacity) return capacity + 1;
  int n = 0;
  int r = LineRefListAddAlongside(list, (int)length, out, oldLine, newLine, &n);
  if (r == -2) return capacity + 1;  // nothing could be added: the list stays, reported
  // SwitchesAdd reads this flag after the walk.
  if (r == -3) SwitchAddPartial = 1;
  return (uint32_t)n;
}

// Only a result of exactly 1 counts as "contains".
static int RouteContains(const uint32_t* list, uint32_t length, uint32_t line) {
  return LineRefListContains(list, (int)length, line) == 1;
}

static uint32_t RouteSlotRemove(uint32_t* list, uint32_t length, uint32_t depot, uint32_t slot) {
  return (uint32_t)DepotSlotListRemove(list, (int)length, depot, slot);
}

// The length never changes when slots are renumbered.
static uint32_t RouteSlotRenumber(uint32_t* list, uint32_t length, uint32_t depot, uint32_t oldSlot,
                                  uint32_t newSlot) {
  DepotSlotListRenumber(list, (int)length, depot, oldSlot, newSlot);
  return length;
}

static int RouteFind(const uint32_t* pairs, uint32_t length, uint32_t a, uint32_t b) {
  return LineRefListFind(pairs, (int)length, a, b);
}

// Matches at the current clock, without an "until" time.
static int RouteMatch(const uint32_t* list, uint32_t length, uint32_t line, uint32_t number) {
  return MatchLineRefForTrain(list, (int)length, line, number, nullptr);
}

static int SwitchesAdd(uint32_t line, uint32_t newLine) {
  // The flag is reset before each walk, so the result reflects only this call: non-zero when the
  // walk reports a refusal or any list was only partly extended.
  SwitchAddPartial = 0;
  int r = AddLineAlongsideInRouteSwitches(line, newLine);
  return r || SwitchAddPartial;
}

static int SwitchesFind(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1,
                        int* iteration) {
  ElementBox box = {x0, y0, level0, x1, y1, level1};
  // A first call passes x 0 and a continuing call passes x -1. The position and id outputs are not
  // used; CountLineUsesInStores sets *iteration itself.
  int x = *iteration == -1 ? -1 : 0, y, level;
  uint32_t id;
  return FindRouteSwitchInBox(line, box, &x, &y, &level, &id);
}

// ---- the queries of the other stores ---------------------------------------------------------------
static int RpFind(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1, int* it) {
  int y, level;
  // This adapter and the ones below pass on only the found/not-found result and discard the
  // position and name outputs.
  return RpQueryLineInBox((int)line, x0, y0, level0, x1, y1, level1, it, &y, &level);
}
static int TpFind(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1, int* it) {
  int x, y;
  char16_t name[ELEMENT_NAME_CHARS];
  return NextTpWithLine((int)line, x0, y0, level0, x1, y1, level1, it, &x, &y, name);
}
static int DwxFind(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1, int* it) {
  int y, level;
  char16_t name[ELEMENT_NAME_CHARS];
  return DwxQueryLineInBox((int)line, x0, y0, level0, x1, y1, level1, it, &y, &level, name);
}
static int HstFind(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1, int* it) {
  int y, level;
  return NextHstWithLine((int)line, x0, y0, level0, x1, y1, level1, it, &y, &level);
}
static int LfstFind(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1,
                    int* it) {
  int y, level;
  return LfstQueryLineInBox((int)line, x0, y0, level0, x1, y1, level1, it, &y, &level);
}

// ---- signal elements: line lists and depot-slot lists ---------------------------------------------------
static SignalElement* SignalFindCursor = nullptr;
static int SignalsFind(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1,
                       int* iteration) {
  ElementBox box = {x0, y0, level0, x1, y1, level1};
  // Any call that does not continue a walk starts again from the first signal element.
  if (*iteration != -1) SignalFindCursor = nullptr;
  return SignalElementsFindLine(line, box, &SignalFindCursor);
}

// Route points and Dwx elements take the new slot before the old one, and route points the new
// line before the old one.
static int RpAddAlongside(uint32_t line, uint32_t newLine) {
  return AddLineAlongsideInRp(newLine, line);
}
static void RpRenumberSlot(uint32_t depot, uint32_t oldSlot, uint32_t newSlot) {
  RenumberDepotSlotInRp(depot, newSlot, oldSlot);
}
static void DwxRenumberSlot(uint32_t depot, uint32_t oldSlot, uint32_t newSlot) {
  DwxRenumberDepotSlot(depot, newSlot, oldSlot);
}

static void TrainsRenumberSlot(uint32_t depot, uint32_t oldSlot, uint32_t newSlot) {
  // Converts to the int arguments the train component takes.
  RenumberDepotSlot((int)depot, (int)oldSlot, (int)newSlot);
}

// Rows are indexed by the LSTORE_ constants, so their order must match them. Stops and LFST have
// no slot operations, and the trains row only renumbers slots.
LineStoreRow LineStores[LSTORE_COUNT] = {
    {"switches", RemoveLineFromRouteSwitches, SwitchesAdd, SwitchesFind,
     RemoveDepotSlotFromRouteSwitches, RenumberDepotSlotInRouteSwitches},
    {"route points", RemoveLineFromRp, RpAddAlongside, RpFind, RemoveDepotSlotFromRp,
     RpRenumberSlot},
    {"TP", RemoveLineFromTps, AddLineAlongsideInTps, TpFind, RemoveDepotSlotFromTps,
     RenumberDepotSlotInTps},
    {"Dwx", RemoveLineFromDwx, AddLineAlongsideInDwx, DwxFind, DwxClearDepotSlot, DwxRenumberSlot},
    {"stops", RemoveLineFromHsts, AddLineAlongsideInHsts, HstFind, nullptr, nullptr},
    {"signal elements", RemoveLineFromSignalElements, AddLineAlongsideInSignalElements, SignalsFind,
     RemoveDepotSlotFromSignalElements, RenumberDepotSlotInSignalElements},
    {"LFST", RemoveLineFromLfst, AddLineAlongsideInLfst, LfstFind, nullptr, nullptr},
    {"trains", nullptr, nullptr, nullptr, nullptr, TrainsRenumberSlot},
};

// The order for removing and adding lines.
static const int kLineOrder[] = {LSTORE_SWITCHES, LSTORE_RP,      LSTORE_TP,  LSTORE_DWX,
                                 LSTORE_HST,      LSTORE_SIGNALS, LSTORE_LFST};
// The order for counting uses, which starts with TP.
static const int kUseOrder[] = {LSTORE_TP, LSTORE_DWX,     LSTORE_HST, LSTORE_SWITCHES,
                                LSTORE_RP, LSTORE_SIGNALS, LSTORE_LFST};
// The order for depot slots: stops and LFST are left out, and trains come last.
static const int kSlotOrder[] = {LSTORE_SWITCHES, LSTORE_RP,      LSTORE_TP,
                                 LSTORE_DWX,      LSTORE_SIGNALS, LSTORE_TRAINS};

// Null hooks are skipped.
void RemoveLineFromStores(uint32_t line) {
  for (int s : kLineOrder)
    if (LineStores[s].removeLine) LineStores[s].removeLine(line);
}

int AddLineAlongsideInStores(uint32_t line, uint32_t newLine) {
  int refused = 0;
  for (int s : kLineOrder)
    if (LineStores[s].addAlongside && LineStores[s].addAlongside(line, newLine)) refused = 1;
  return refused;
}

// With countAll 0, it returns 1 at the first use found. Otherwise it counts them all, setting it
// to -1 after each find so the next call continues. Each store starts again at 0.
int CountLineUsesInStores(uint32_t line, int x0, int y0, int level0, int x1, int y1, int level1,
                          int countAll) {
  int n = 0;
  for (int s : kUseOrder) {
    if (!LineStores[s].findInBox) continue;
    int it = 0;
    while (LineStores[s].findInBox(line, x0, y0, level0, x1, y1, level1, &it)) {
      if (!countAll) return 1;
      n++;
      it = -1;
    }
  }
  return n;
}

// Slot 0 clears every slot of the depot. The trains row has no clearSlot, so trains are not
// touched here.
void ClearDepotSlotInStores(uint32_t depot, uint32_t slot) {
  for (int s : kSlotOrder)
    if (LineStores[s].clearSlot) LineStores[s].clearSlot(depot, slot);
}

void RenumberDepotSlotInStores(uint32_t depot, uint32_t oldSlot, uint32_t newSlot) {
  for (int s : kSlotOrder)
    if (LineStores[s].renumberSlot) LineStores[s].renumberSlot(depot, oldSlot, newSlot);
}

// ---- start-up -------------------------------------------------------------------------------------------
static int LineCountForField() { return LineCount(); }

void RegisterLineServices() {
  // The adapters are listed in the member order of RouteListOps.
  RouteLists = RouteListOps{RouteRemove,       RouteAddAlongside, RouteContains, RouteSlotRemove,
                            RouteSlotRenumber, RouteFind,         RouteMatch};
  CompareLineOrderHook = CompareLineOrder;
  // Dialog fields of the line kind take their count from the table and step through names with
  // StepLineNameField.
  SetDialogNameSource(DLGK_LINE, LineCountForField, StepLineNameField);
  RegisterLineSection();
}
