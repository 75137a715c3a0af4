// The route-point store (RP): symbol cells that act on trains entering them in the directions of
// their mask. A record holds an action word with four values that train running carries out, two
// line-reference lists (list 1 excludes, list 2 selects) and two depot-slot pair lists matched
// against a train's pending depot order (list 3 excludes, list 4 selects), and one-shot flags. The
// service entries that other components call are in elements/element_services.h; what only the
// RP code, train running and the tests need is here.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr int RP_MAX_RECORDS = 40000;
constexpr int RP_LISTS = 4;
constexpr uint32_t RP_TYPE_SELECTED = 31;  // acts only on trains list 2 selects
constexpr uint32_t RP_TYPE_ALL = 32;       // acts on every train list 1 does not exclude

// Flags.
constexpr uint32_t RP_SPECIAL_STATE = 0x1;  // shown with the special display state
constexpr uint32_t RP_PASS_NEXT = 0x4000;   // the next train passes without action
constexpr uint32_t RP_FORCE_NEXT = 0x8000;  // the next train gets the action untested

// Action word bits.
constexpr uint32_t RP_ACT_SPLIT = 0x40;    // uses value 1 (signed) and value 3
constexpr uint32_t RP_ACT_JOIN = 0x80;     // uses value 2
constexpr uint32_t RP_ACT_TURN = 0x02;     // uses value 2
constexpr uint32_t RP_ACT_FORCED = 0x200;  // kept when the user forces the action

struct RpRecord {
  ElementHeader h;
  uint32_t type;
  uint32_t directionMask;
  uint32_t state;
  uint32_t flags;
  uint32_t length[RP_LISTS];  // words of lists 1..4
  uint32_t actionWord;
  int32_t values[4];  // values 1..4 (value 1 signed)
  uint32_t* words;    // lists 1..4 one after the other, null when all are empty
};

extern ElementStore RpStore;

RpRecord* FindRpAt(int x, int y, int level);
// 0 with *out; 1 at the limit or when memory is short. after: null appends at the end.
int CreateRpRecord(RpRecord* after, int x, int y, int level, uint32_t type, uint32_t directionMask,
                   uint32_t state, RpRecord** out);
// Replaces the lists and action values; the record moves to the end of the list. 0, 1 memory (the
// old lists stay).
int SetRpListsRecord(RpRecord* r, const uint32_t* lengths, uint32_t actionWord, int32_t value1,
                     int32_t value4, int32_t value3, int32_t value2, uint32_t flags,
                     const uint32_t* words);
// 0, 2 no RP, 3 a type other than 31 or 32, 1 memory.
int RpSetLists(int x, int y, int level, const uint32_t* lengths, uint32_t actionWord,
               int32_t value1, int32_t value4, int32_t value3, int32_t value2, uint32_t flags,
               const uint32_t* words);
int RpGetState(int x, int y, int level, int raw);
int SetRpState(int x, int y, int level, uint32_t state);  // 0, 1 none
// x -1: the first record, -2: the next after the last given, else the record at the cell. The
// type (0 none) with the position written back for -1 and -2.
int RpEnumerate(int* x, int* y, int* level, uint32_t* directionMask, uint32_t* flags);
// Selector 1, 2, 4, 5: list 1, 2, 3, 4. The list's length (0 none) and address.
int RpGetList(int x, int y, int level, int selector, const uint32_t** list, uint32_t* actionWord,
              int32_t* value1, int32_t* value4, int32_t* value3, int32_t* value2);
int RpRefersToLine(uint32_t line, const RpRecord* r);
void RemoveLineFromRp(uint32_t line);
int AddLineAlongsideInRp(uint32_t newLine, uint32_t line);
void RemoveDepotSlotFromRp(uint32_t depot, uint32_t slot);
void RenumberDepotSlotInRp(uint32_t depot, uint32_t newSlot, uint32_t oldSlot);

struct TrainRecord;
// What the route point at the cell does to a train entering it in the direction: 0 nothing, 65535
// the simulation was stopped, else the action word with bit 0 set (line and values 1..4 out).
int EvaluateRpAt(TrainRecord* train, int x, int y, int level, uint32_t direction, uint32_t* line,
                 int32_t* values);
// The question to the user for trains steered by hand (dialog 90); null keeps the evaluated
// result. Arguments: the train, the record, the evaluated result; returns the result to take.
extern int (*AskRpDecisionHook)(TrainRecord* train, const RpRecord* r, int result);

// Block hooks and copy text (the family table).
void MoveRpInBlock(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleRpInBlock(const ElementBox& box, int a, int b, int c, int d);
void RpDeleteInBlock(const ElementBox& box);
int RpCrossBox(const ElementBox& a, const ElementBox& b);
int RpFamilyState(int x, int y, int level);
int RpFamilyDelete(int x, int y, int level);
int RpCopyBlock(const ElementBox& box);
int RpReadCopyText(int* lineIndex, int dx, int dy, int dlevel);

// Puts the RP section's reader, writer and clear into their tables (start-up).
void RegisterRpSection();
