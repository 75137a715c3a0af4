// The stop store (HST): one record per stop cell saying which trains halt there (direction mask,
// category bits, running flags, an optional line list), an optional time and an optional weighted
// list from which a wait is drawn. The service entries that other components call are in
// elements/element_services.h; what only the stop code and its tests need is here.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr int HST_MAX_RECORDS = 40000;
constexpr int HST_MAX_LINE_WORDS = 919;  // line-list words of a record read from a file or text
constexpr int HST_MAX_WEIGHTED = 50;     // weighted entries of one record
constexpr int HST_MAX_VALUE = 960;       // a weighted entry's value
constexpr int HST_MAX_WEIGHT = 100;      // a weighted entry's weight

// Record flags.
constexpr uint32_t HST_EXCLUDE_A = 4;  // with 8: which trains the running flags exclude
constexpr uint32_t HST_EXCLUDE_B = 8;
constexpr uint32_t HST_HAS_TIME = 16;       // the value (a speed limit) is present
constexpr uint32_t HST_WEIGHTED = 32;       // the weighted list is present
constexpr uint32_t HST_NO_CATEGORY = 64;    // applies to trains asked without a category
constexpr uint32_t HST_ONLY_LINES = 128;    // only trains of the listed lines
constexpr uint32_t HST_EXCEPT_LINES = 256;  // all trains but those of the listed lines
constexpr uint32_t HST_TWO_STATE = 512;     // the symbol shows states 100 and 101

struct HstElement {
  ElementHeader h;
  uint32_t categories;  // bit n-1: train category n
  uint32_t flags;
  uint8_t directionMask;
  uint8_t state;
  // With HST_HAS_TIME: the speed limit trains take here, in thousandths as speeds are kept (typed
  // 0..600 in whole units; old files held it as seconds, read times 1000). Not a halt time.
  uint32_t time;
  int32_t lineCount;
  uint32_t* lines;  // LineRefList, null when lineCount is 0
  int32_t weightedCount;
  uint32_t* weighted;  // value, weight pairs; null when weightedCount is 0
};

extern ElementStore HstStore;

HstElement* FindHstAt(int x, int y, int level);
// Creates a record (no record may stand at the position): 0, 1 limit reached or memory short.
int CreateHstRecord(int x, int y, int level, uint32_t categories, uint32_t flags,
                    uint32_t directionMask, uint32_t time, uint32_t state,
                    const uint32_t* lineWords, int lineCount, const uint32_t* weighted,
                    int weightedCount);
int DeleteHstAt(int x, int y, int level);  // 0 done, 1 none
// Returns the categories, -1 when there is no record; every out may be null. The lists are the
// record's own (valid until it changes).
int64_t GetHstAt(int x, int y, int level, uint32_t* flags, uint32_t* directionMask, uint32_t* time,
                 const uint32_t** lineWords, int* lineCount, const uint32_t** weighted,
                 int* weightedCount);
int GetHstStateAt(int x, int y, int level, int raw);
int SetHstStateAt(int x, int y, int level, uint32_t state);
int IsHstStateStopping(int state);
// The line-reference rows of the stops (remove a line; add one alongside).
void RemoveLineFromHsts(uint32_t line);
int AddLineAlongsideInHsts(uint32_t line, uint32_t newLine);
// An old stop symbol (88..119) at the cell converted (records made with create): the state, -1
// not an old stop symbol, -2 an empty train cell, -3 the record could not be made.
int ConvertOldHstSymbolAt(int x, int y, int create);

// Block hooks (the family table).
void MoveHstInBlock(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleHstInBlock(const ElementBox& box, int a, int b, int c, int d);
void DeleteHstInBlock(const ElementBox& box);
int HstCrossBox(const ElementBox& a, const ElementBox& b);
int DeleteHstCell(int x, int y, int level);
int HstFamilyState(int x, int y, int level);
int HstFamilySetState(int x, int y, int level, uint32_t state);
int WriteHstCopyText(const ElementBox& box);
int ReadHstCopyText(int* lineIndex, int dx, int dy, int dlevel);

// Puts the stop section's reader, writer and clear into the section table (start-up).
void RegisterHstSection();
