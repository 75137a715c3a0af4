// The log-point store (LOGP): named markers on cells at which passing and waiting trains are
// written into the log file. At most one point per cell; list and buckets in position order
// (rows from the top, cells from the left, higher levels first). The service entries that other
// components call are in elements/element_services.h; what only the log code, the log-point
// dialogs and the tests need is here.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr int LOGPOINT_NAME_CHARS = 32;  // characters of a name, without the terminator

// Flags of a point (low byte).
constexpr uint32_t LOGP_ENTERING = 1;    // trains entering the cell
constexpr uint32_t LOGP_LEAVING = 2;     // trains leaving it
constexpr uint32_t LOGP_WAIT_END = 4;    // event kinds 1, 3, 5 (a wait ends)
constexpr uint32_t LOGP_WAIT_START = 8;  // event kinds 0, 2, 4, 6
constexpr uint32_t LOGP_OFF = 16;        // switched off: nothing is logged here

// Log settings bits.
constexpr uint32_t LOGSET_POINTS = 1;   // log at log points
constexpr uint32_t LOGSET_EVENTS = 2;   // log event-display entries
constexpr uint32_t LOGSET_ANSI = 4;     // narrow text
constexpr uint32_t LOGSET_UTF16 = 8;    // UTF-16 text
constexpr uint32_t LOGSET_MARKED = 16;  // passes of trains carrying the selection mark

struct LogPoint {
  ElementHeader h;
  uint32_t directionMask;  // direction-code bits of the moves that are logged
  uint32_t flags;
  char16_t name[LOGPOINT_NAME_CHARS + 1];
};

extern ElementStore LogPointStore;

int LogPointCount();
LogPoint* FindLogPointAt(int x, int y, int level);
// The section and copy-text readers' create: no point may stand at the cell, the network is not
// marked modified; 0, 1 when memory fails or the name is longer than 32 characters.
int AddLogPointRecord(int x, int y, int level, uint32_t flags, const char16_t* name,
                      uint32_t directionMask);

// Block hooks and copy text (the family table). The move and scale hooks put every point they
// change at its ordered place in list and bucket; a point whose new position is off the grid is
// deleted.
void MoveLogPointsInBlock(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleLogPointsInBlock(const ElementBox& box, int a, int b, int c, int d);
void DeleteLogPointsInBlock(const ElementBox& box);
int CheckLogPointsInBlock(const ElementBox& a, const ElementBox& b);
int WriteLogPointCopyText(const ElementBox& box);
int ReadLogPointCopyText(int* lineIndex, int dx, int dy, int dlevel);

// Puts the log-point section's reader, writer and clear into the section table (start-up).
void RegisterLogPointSection();

// ---- the log file ------------------------------------------------------------------------------
// A free name "quil_NN.log" (NN 00..99) in the log folder: 0 with the name (room for 16 units),
// 1 when all 100 exist. A name is free only when no file of that name exists.
int MakeLogFileName(char16_t* name);
// Appends one line to the open log file (UTF-16 or narrow by the settings): 0; 1 when it could
// not be written (the message is shown and the log closed) or a narrow line is 360 characters or
// longer (dropped, no message).
int AppendLogLine(const char16_t* text);
