// The grid lines and the marked block's frame as marks on a cell's left and top edges.
#include "model/general_section.h"
#include "views/block_commands.h"
#include "views/view_services.h"

// 1 when `at` lies on a line of the spacing counted from the origin (no lines for a spacing
// below 1).
static int OnLine(int at, uint32_t origin, uint32_t spacing) {
  if (spacing < 1) return 0;
  int64_t d = (int64_t)at - (int64_t)origin;
  return d % (int64_t)spacing == 0;
}

uint32_t GetCellEdgeMarks(int x, int y, int level) {
  uint32_t marks = 0;
  const DocumentState& d = DocState;
  if (d.simulationSwitch) {  // the grid display switch "G"
    if (OnLine(x, d.params[0], d.params[2]))
      marks |= EDGE_GRID_MAJOR_X;
    else if (OnLine(x, d.params[0], d.params[4]))
      marks |= EDGE_GRID_MINOR_X;
    if (OnLine(y, d.params[1], d.params[3]))
      marks |= EDGE_GRID_MAJOR_Y;
    else if (OnLine(y, d.params[1], d.params[5]))
      marks |= EDGE_GRID_MINOR_Y;
  }
  if (d.blockMarkMode) {
    int x1, y1, l1, x2, y2, l2;
    GetNormalizedMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
    if (level >= l1 && level <= l2) {
      int insideX = x >= x1 && x <= x2, insideY = y >= y1 && y <= y2;
      if ((x == x1 || x == x2 + 1) && insideY) marks |= EDGE_BLOCK_LEFT;
      if ((y == y1 || y == y2 + 1) && insideX) marks |= EDGE_BLOCK_TOP;
      if (x == x2 + 1 && y == y2 + 1) marks |= EDGE_BLOCK_CORNER;
    }
  }
  return marks;
}
