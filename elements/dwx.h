// The Dwx store: named symbol cells that hand passing trains new data (second line and number,
// waits, category, type, way kinds, speeds, schedules, depot order) by the first entry of their
// line-reference list that matches the train. The service entries that other components call are
// in elements/element_services.h; what only the Dwx code, train running and the tests need is here.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr int DWX_MAX_RECORDS = 10000;
constexpr int DWX_NAME_CHARS = 16;

struct DwxRecord {
  ElementHeader h;
  uint32_t directionMask;
  uint32_t state;
  int32_t listLength;
  uint32_t* list;  // LineRefList, null when empty
  char16_t name[DWX_NAME_CHARS + 1];
};

extern ElementStore DwxStore;

DwxRecord* FindDwxAt(int x, int y, int level);
int CheckDwxAt(int x, int y, int level);  // 0 an element lies there, 1 none
DwxRecord* FindDwxByName(const char16_t* text);
int GetDwxByName(const char16_t* name, int* x, int* y, int* level);  // 0, 1 none
// 0, 10 at the limit, 11 memory.
int CreateDwxRecord(int x, int y, int level, const char16_t* name, uint32_t directionMask,
                    uint32_t state);
// 0, 2 empty name, 3 bad name, 12 the name belongs to an element elsewhere, 10, 11.
int DwxCreateNamed(int x, int y, int level, const char16_t* name, uint32_t directionMask,
                   uint32_t state);
int DwxSetValues(int x, int y, int level, int length, const uint32_t* list);  // 0, 1 memory, 2 none
int DeleteDwxAt(int x, int y, int level);                                     // 0, 1 none
int DwxGetAttr(int x, int y, int level);  // the state, 0 when none
int DwxSetAttr(int x, int y, int level, uint32_t state);
int DwxMakeDefaultName(char16_t* name);  // 0, 1 every name taken
struct TpTrainData;
// The element at the cell with a train entering in the direction: 1 none, 2 the direction is not
// the element's, 0 the first matching entry was applied to the train's values.
int EvaluateDwxAt(int x, int y, int level, TpTrainData* data, uint32_t direction);
void RemoveLineFromDwx(uint32_t line);
int AddLineAlongsideInDwx(uint32_t line, uint32_t newLine);
void DwxClearDepotSlot(uint32_t depot, uint32_t slot);
void DwxRenumberDepotSlot(uint32_t depot, uint32_t newSlot, uint32_t oldSlot);

// Block hooks and copy text (the family table).
void MoveDwxInBlock(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleDwxInBlock(const ElementBox& box, int a, int b, int c, int d);
void DwxDeleteInBlock(const ElementBox& box);
int DwxCrossBox(const ElementBox& a, const ElementBox& b);
int DwxCopyBlock(const ElementBox& box);
int DwxReadCopyText(int* lineIndex, int dx, int dy, int dlevel);

// Puts the Dwx section's reader, writer and clear into their tables (start-up).
void RegisterDwxSection();
