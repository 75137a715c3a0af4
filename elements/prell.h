// The buffer-stop store (PRELL): one record per buffer-stop cell with the wait a train turning
// round there takes and the state its symbol shows. The service entries that other components
// call are in elements/element_services.h; what only the buffer-stop code and its tests need is
// here.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr int PRELL_MAX_RECORDS = 20000;

struct PrellRecord {
  ElementHeader h;
  uint32_t waitSeconds;
  uint32_t state;
};

extern ElementStore PrellStore;

PrellRecord* FindPrellAt(int x, int y, int level);
int CreatePrellRecord(int x, int y, int level, uint32_t waitSeconds, uint32_t state);  // 0, 1
int SetPrellAt(int x, int y, int level, uint32_t waitSeconds, uint32_t state);         // 0, 1
int DeletePrellAt(int x, int y, int level);                                            // 0, 1 none
int PrellGetAttr(int x, int y, int level);                  // the state, 0 when none
int PrellSetAttr(int x, int y, int level, uint32_t state);  // 0, 1 when none
// The state an old file gives the buffer stop of cell (x, y) on level 0: -1 for a cell without a
// buffer-stop code, 4 for codes 4096..6143, else 0.
int OldPrellState(int x, int y);
// A record (wait 0) for every buffer-stop cell of level 0 that has none: the number made, -1 when
// one could not be made.
int CreateMissingPrellRecords();

// Block hooks and copy text (the family table).
void PrellMoveBlock(const ElementBox& box, int dx, int dy, int dlevel);
void PrellTransformBlock(const ElementBox& box, int a, int b, int c, int d);
void PrellDeleteInBlock(const ElementBox& box);
int PrellCrossBox(const ElementBox& a, const ElementBox& b);
int PrellCopyBlock(const ElementBox& box);
int PrellReadCopyText(int* lineIndex, int dx, int dy, int dlevel);

// Puts the buffer-stop section's reader, writer and clear into the section table (start-up).
void RegisterPrellSection();
