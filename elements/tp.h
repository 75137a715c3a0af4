// The TP store: named holding points for trains. A train that reaches a TP cell and fits the
// element's line list is held there; the element lets its held trains go at the times of its
// weekly schedule in the order they arrived, and a release that finds no train waiting is queued
// for the next one. One element may span a main cell and up to seven parts. The service entries
// that other components call are in elements/element_services.h; what only the TP code, the
// train running step and the tests need is here.
#pragma once
#include <cstddef>
#include <cstdint>
#include "core/timepattern.h"
#include "elements/element_store.h"

constexpr int TP_MAX_ELEMENTS = 20000;
constexpr int TP_MAX_PARTS = 7;
constexpr int TP_QUEUE_MAX = 60;
constexpr int TP_NAME_CHARS = 16;
constexpr int TP_TIMES = 6;
constexpr uint32_t TP_VALUE_MAX = 600000;
// A schedule is at most seven day blocks of the split form.
constexpr uint32_t TP_SCHEDULE_MAX = 7 * (uint32_t)TIMEPATTERN_DAY_BYTES;

// Flags.
constexpr uint32_t TP_UNFIT_2 = 1;      // a train that does not fit gets 2
constexpr uint32_t TP_NO_EVENT = 4;     // no event 13 at a release
constexpr uint32_t TP_QUEUED_5 = 8;     // a queued release answers 5 (else 6)
constexpr uint32_t TP_WITH_VALUE = 16;  // the value (a speed limit) is handed to trains
constexpr uint32_t TP_UNFIT_3 = 32;     // ... gets 3
constexpr uint32_t TP_UNFIT_4 = 64;     // ... gets 4 (also read by the waiting-train step)

// One cell of an element: the main cell or a part.
struct TpCell {
  int32_t x, y, level;
  uint32_t mask;       // entry bits (direction codes) the cell applies to
  uint32_t state;      // the symbol state shown
  int32_t heldNumber;  // the held train's number (0 unknown); the train itself stands at the cell
  int8_t order;        // 0 no train held, 1 the first to leave, 2 the next ...
};

struct TpElement {
  TpElement* next;  // list sorted by name (case and leading blanks ignored)
  TpCell main;
  uint32_t id;  // 1..20000
  uint32_t flags;
  int32_t listLength;
  uint32_t* list;  // LineRefList, null when empty
  char16_t name[TP_NAME_CHARS + 1];
  uint32_t value;  // with TP_WITH_VALUE: a speed limit in thousandths (typed 1..600)
  uint32_t scheduleLength;
  uint8_t* schedule;  // a TimePattern (at least 127, 255, 0)
  uint32_t nextTime;  // PackedDayTime of the next scheduled release, 0 none
  uint8_t partCount, queueCount, capacity;
  uint32_t times[TP_TIMES];     // reset times (PackedDayTime, 0 not set)
  int32_t queue[TP_QUEUE_MAX];  // queued releases in seconds of the day, -1 unused
  TpCell parts[TP_MAX_PARTS];
};

extern TpElement* TpHead;
extern int TpMatchedPart;  // the cell FindTpAt matched: 0 the main cell, n part n

TpElement* FindTpAt(int x, int y, int level);
TpElement* FindTpByName(const char16_t* name);
TpElement* FindTpById(uint32_t id);
int GetTpByName(const char16_t* name, int* x, int* y, int* level);  // 0, 1 none
int GetTpStateAt(int x, int y, int level);                  // the matched cell's state, 2 when none
int SetTpStateAt(int x, int y, int level, uint32_t state);  // 0, 1 none
int64_t GetTpFlagsAt(int x, int y, int level);              // -1 when none
uint32_t NewTpId();
int MakeNewTpName(char16_t* name);  // 0, 1 no name free

// The fields that placing and changing check: 0, or 2 empty name, 3 bad name, 5 queue count
// above the capacity, 6 a bad time, 7 capacity above 60, 8 a bad value. Times are normalised in
// place (no weekday: every day; 24:00 is 0:00).
int CheckTpFields(const char16_t* name, uint32_t flags, int queueCount, int capacity,
                  uint32_t* times, uint32_t value);
int SetTpAt(int x, int y, int level, const char16_t* name, uint32_t flags, uint32_t mask,
            uint32_t state, int queueCount, int capacity, const uint32_t* times, uint32_t value);
int ChangeTpAt(int x, int y, int level, const char16_t* name, uint32_t flags, uint32_t mask,
               uint32_t state, int queueCount, int capacity, const uint32_t* times, uint32_t value);
int DeleteTpAt(int x, int y, int level);  // 0, 1 none
// Builds or joins the record of a cell (the placing, pasting and loading core). order > 0: the
// cell holds a train (it gets the next order); order <= 0: -order is taken as it is. loading:
// no part is joined by name, and the record is linked after `after` (null: at the head).
int BuildTpRecord(int x, int y, int level, const char16_t* name, uint32_t flags, uint32_t mask,
                  uint32_t state, int queueCount, int capacity, const uint32_t* times,
                  uint32_t value, int order, int32_t heldNumber, const int32_t* queue, int loading,
                  TpElement* after, TpElement** built);
// Replaces line list and schedule (copied) and computes the next time: 0, 1 memory.
int SetTpScheduleData(TpElement* e, const uint32_t* list, int listLength, const uint8_t* schedule,
                      uint32_t scheduleLength);
int SetTpScheduleText(int x, int y, int level, int listLength, const uint32_t* list,
                      const uint8_t (*days)[TIMEPATTERN_DAY_BYTES]);
// The next release time of an element after the clock's current time (0 none).
void RecalcTpNextTime(TpElement* e);
void RecalcTpNextTimes();
// The release time of the train held at the cell (PackedDayTime, 0 none); reason 1 its own
// schedule decided, 2 the line list, 0 the element's schedule.
uint32_t GetTpReleaseTime(int x, int y, int level, int* reason);
// The clock's work: reset times, scheduled releases, held trains the list no longer takes.
void StepTpSchedules();
// The bytes of a schedule pattern as copy-text lines ("%02x," items, 40 to a line): 0 or the
// first line error; and read back from the lines after *n (*n moves to the last line used): 0,
// or 4 when a line is missing or does not give its bytes.
int WriteScheduleCopyLines(const uint8_t* bytes, uint32_t length);
int ReadScheduleCopyLines(int* n, uint32_t length, uint8_t* bytes);
// The held orders after loading: a cell where no held train stands loses its order, and each
// element's orders run 1..n in stored order.
void RepairTpOrders();

struct TpTrainData;
struct LineRefTrainValues;
// The train data as the values of a line-reference entry and back.
void TpDataToLineValues(const TpTrainData* d, LineRefTrainValues* v);
void LineValuesToTpData(const LineRefTrainValues* v, TpTrainData* d);

void RemoveLineFromTps(uint32_t line);
int AddLineAlongsideInTps(uint32_t line, uint32_t newLine);
void RemoveDepotSlotFromTps(uint32_t depot, uint32_t slot);
void RenumberDepotSlotInTps(uint32_t depot, uint32_t oldSlot, uint32_t newSlot);

// Block hooks and copy text (the family table).
void MoveTpInBlock(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleTpInBlock(const ElementBox& box, int a, int b, int c, int d);
void DeleteTpInBlock(const ElementBox& box);
int TpCrossBox(const ElementBox& a, const ElementBox& b);
int TpFamilyState(int x, int y, int level);
int TpFamilyDelete(int x, int y, int level);
int WriteTpCopyText(const ElementBox& box);
int ReadTpCopyText(int* lineIndex, int dx, int dy, int dlevel);

void RedrawTpCells(const TpElement* e);
// Puts the TP section's reader, writer and clear into their tables (start-up).
void RegisterTpSection();
