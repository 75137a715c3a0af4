// The LFST store: placed speed-limit elements. Each record gives the limit 1 of trains entering
// its cell by the train's type (1..10) and category, for the directions of its mask, optionally
// only for (or all but) the trains of its line list. The service entries that other components
// call are in elements/element_services.h; what only the LFST code and its tests need is here.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr int LFST_MAX_RECORDS = 40000;
constexpr int LFST_MAX_LIST_WORDS = 600;  // line-list words of one element
constexpr int LFST_TYPES = 10;

// Flags.
constexpr uint32_t LFST_C_LEAVING = 1;  // trains with flags 0x8000 and 0x400 take the C values
constexpr uint32_t LFST_C_PENDING = 2;  // trains with flags 0x8000 and 0x1 take them
constexpr uint32_t LFST_TWO_STATE = 4;  // the symbol shows states 100 and 101
constexpr uint32_t LFST_UNMATCHED = 8;  // acts on trains the list does not match
constexpr uint32_t LFST_MATCHED = 16;   // acts on trains the list matches

struct LfstElement {
  ElementHeader h;
  uint32_t flags;
  int32_t limitsA[LFST_TYPES], limitsB[LFST_TYPES], limitsC[LFST_TYPES];
  int32_t listLength;
  uint32_t* list;  // null when listLength is 0
  uint32_t directionMask;
  uint32_t state;
};

extern ElementStore LfstStore;

LfstElement* FindLfstAt(int x, int y, int level);
// 0, or 1 at the limit or when memory is short (nothing kept).
int CreateLfstRecord(int x, int y, int level, const int32_t* limitsA, const int32_t* limitsB,
                     const int32_t* limitsC, uint32_t flags, uint32_t directionMask, uint32_t state,
                     const uint32_t* list, int listLength);
int SetLfstAt(int x, int y, int level, const int32_t* limitsA, const int32_t* limitsB,
              const int32_t* limitsC, uint32_t flags, uint32_t directionMask, uint32_t state,
              const uint32_t* list, int listLength);
int DeleteLfstAt(int x, int y, int level);  // 0, 1 none
// The flags, -1 when none; the list (copied into list, room for LFST_MAX_LIST_WORDS) and its
// length; every out may be null.
int64_t GetLfstDetails(int x, int y, int level, uint32_t* directionMask, uint32_t* list,
                       int* listLength);
// The thirty limits as stored (whatever the direction mask): 0, or 1 when there is no element;
// each out holds LFST_TYPES values and may be null.
int GetLfstLimits(int x, int y, int level, int32_t* limitsA, int32_t* limitsB, int32_t* limitsC);
int GetLfstStateAt(int x, int y, int level, int raw);
int SetLfstState(int x, int y, int level, uint32_t state);  // 0, 1 none
// The limit for a train entering the cell: the limit (0 none), -1 no element, -2 the direction
// is not in the mask, -3 the line list leaves the train out; -1 too for a type outside 1..10.
int EvaluateLfstAt(int x, int y, int level, uint32_t type, uint32_t category, uint32_t line,
                   uint32_t number, uint32_t trainFlags, uint32_t direction);
void RemoveLineFromLfst(uint32_t line);
int AddLineAlongsideInLfst(uint32_t line, uint32_t newLine);
// An old LFST symbol at the cell (level 0) converted: the state, -1 none, -2 an empty train cell,
// -3 the record could not be made.
int ConvertLfstCell(int x, int y, int create);

// Block hooks and copy text (the family table).
void MoveLfstInBlock(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleLfstInBlock(const ElementBox& box, int a, int b, int c, int d);
void DeleteLfstInBlock(const ElementBox& box);
int LfstCrossBox(const ElementBox& a, const ElementBox& b);
int LfstFamilyState(int x, int y, int level);
int WriteLfstCopyText(const ElementBox& box);
int ReadLfstCopyText(int* lineIndex, int dx, int dy, int dlevel);

// Puts the LFST section's reader, writer, clear and conversion into their tables (start-up).
void RegisterLfstSection();
