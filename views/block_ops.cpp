// The block operations: occupancy and target tests, delete, move and scale of a box of cells
// with every element, train, text label, event entry and saved position in it.
#include "app/editwnd.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "elements/depots.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/event_display.h"
#include "trains/train_ops.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/block_frame.h"
#include "views/blocks.h"
#include "views/saved_positions.h"
#include "views/view_services.h"

static int IsEmptyVariant(uint32_t code) { return code >= 0xC000 && code <= 0xC002; }

// The crossing test of a family row, 0 for a row without one.
static int RowCross(int family, const ElementBox& a, const ElementBox& b) {
  const ElementFamily& f = ElementFamilies[family];
  return f.crossBox ? f.crossBox(a, b) : 0;
}

int IsBlockOccupied(int x1, int y1, int l1, int x2, int y2, int l2) {
  BlockBox b = SortedBox(x1, y1, l1, x2, y2, l2);
  for (int level = b.l1; level <= b.l2; level++)
    for (int y = b.y1; y <= b.y2; y++)
      for (int x = b.x1; x <= b.x2;) {
        int end = (x | 63) < b.x2 ? (x | 63) : b.x2;
        const CellCode* p = GetCellAddress(x, y, level);
        if (p)
          for (int i = 0; i <= end - x; i++)
            if (p[i] != CELL_EMPTY) return 1;
        x = end + 1;
      }
  ElementBox box = ToElementBox(b);
  if (RowCross(FAM_STRING, box, box) > 0) return 1;
  if (RowCross(FAM_INFO, box, box) > 0 || RowCross(FAM_LOG, box, box) > 0) return 2;
  return 0;
}

int CheckBlockTarget(int x1, int y1, int l1, int x2, int y2, int l2, int tx1, int ty1, int tl1,
                     int tx2, int ty2, int tl2) {
  BlockBox s = SortedBox(x1, y1, l1, x2, y2, l2), t = SortedBox(tx1, ty1, tl1, tx2, ty2, tl2);
  BlockWork w;
  BeginBlockWork(&w, LANG_ID(3161));
  int result = 0;
  for (int level = t.l1; level <= t.l2 && !result; level++)
    for (int y = t.y1; y <= t.y2 && !result; y++) {
      ShowBlockRow(&w, LANG_ID(3160), y);
      for (int x = t.x1; x <= t.x2 && !result;) {
        int end = (x | 63) < t.x2 ? (x | 63) : t.x2;
        const CellCode* p = GetCellAddress(x, y, level);
        for (int i = 0; p && i <= end - x; i++)
          if (!IsEmptyVariant(p[i]) &&
              !PointInBox(x + i, y, level, s.x1, s.y1, s.l1, s.x2, s.y2, s.l2)) {
            result = 1;
            break;
          }
        x = end + 1;
      }
    }
  CloseBlockWork(&w);
  if (result) return result;
  // Labels, info texts and log points in the target that do not come with the source.
  ElementBox source = ToElementBox(s), target = ToElementBox(t);
  if (RowCross(FAM_STRING, target, source) == 2) return 1;
  if (RowCross(FAM_INFO, target, source) == 2 || RowCross(FAM_LOG, target, source) == 2) return 2;
  return 0;
}

int DeleteBlock(int x1, int y1, int l1, int x2, int y2, int l2) {
  BlockBox b = SortedBox(x1, y1, l1, x2, y2, l2);
  if (!BoxInGrid(b)) return 4;
  if (TrainsInRect(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, 1) > 0) return 1;
  if (AnyDepotSlotInBlock(ToElementBox(b)) > 0) return 2;
  if (IsBlockOccupied(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2) == 0) return 5;
  BlockWork w;
  BeginBlockWork(&w, LANG_ID(3183));
  ReleaseTrainReservationsInRect(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, 1);
  int result = DeleteBoxElements(b) ? 3 : 0;
  for (int level = b.l1; level <= b.l2; level++) {
    ShowBlockRow(&w, LANG_ID(3181), b.y1);
    ClearBoxCells({b.x1, b.y1, level, b.x2, b.y2, level});
  }
  CloseBlockWork(&w);
  FinishBlockChange();
  return result;
}

// ---- reserving the grid blocks an operation writes ------------------------------------------------
// The blocks a move or scale allocates before its first cell changes, so that running out of
// memory changes nothing; the ones left empty are freed at the end.
struct BlockReserve {
  int32_t* entries;  // slot, level pairs of the blocks allocated here
  int count, capacity;
  int failed;
};

static void Reserve(BlockReserve* r, int x, int y, int level) {
  if (r->failed || GetCellAddress(x, y, level)) return;
  int slot = GridSlotOf(x, y);
  if (r->count == r->capacity) {
    int grown = r->capacity ? r->capacity * 2 : 64;
    int32_t* bigger = (int32_t*)(r->entries ? MemRealloc(r->entries, sizeof(int32_t) * 2 * grown)
                                            : MemAlloc(sizeof(int32_t) * 2 * grown));
    if (!bigger) {
      r->failed = 1;
      return;
    }
    r->entries = bigger;
    r->capacity = grown;
  }
  if (AllocGridBlock(slot, level) != GRIDBLK_OK) {
    r->failed = 1;
    return;
  }
  r->entries[2 * r->count] = slot;
  r->entries[2 * r->count + 1] = level;
  r->count++;
}

// Every block of a rectangle on one level (bounds inclusive, clipped to the grid).
static void ReserveRect(BlockReserve* r, int x1, int y1, int x2, int y2, int level) {
  if (x2 > GRID_MAX_XY) x2 = GRID_MAX_XY;
  if (y2 > GRID_MAX_XY) y2 = GRID_MAX_XY;
  for (int by = y1 >> 6; by <= y2 >> 6 && !r->failed; by++)
    for (int bx = x1 >> 6; bx <= x2 >> 6 && !r->failed; bx++) Reserve(r, bx << 6, by << 6, level);
}

// Frees the reserved blocks that stayed empty (all of them after a failure) and the list.
static void ReleaseReserve(BlockReserve* r) {
  for (int i = 0; i < r->count; i++) FreeGridBlockIfEmpty(r->entries[2 * i], r->entries[2 * i + 1]);
  MemFree(r->entries);
  *r = BlockReserve{};
}

static int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// ---- move ----------------------------------------------------------------------------------------------
int MoveBlock(int x1, int y1, int l1, int x2, int y2, int l2, int dx, int dy, int dlevel) {
  BlockBox b = SortedBox(x1, y1, l1, x2, y2, l2);
  if (!BoxInGrid(b)) return 1;
  BlockWork w;
  BeginBlockWork(&w, LANG_ID(3141));
  ReleaseTrainReservationsInRect(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, 0);
  // Every block a moved cell lands in exists before the first cell moves.
  BlockReserve reserve = {};
  for (int level = b.l1; level <= b.l2 && !reserve.failed; level++)
    for (int by = b.y1 >> 6; by <= b.y2 >> 6 && !reserve.failed; by++)
      for (int bx = b.x1 >> 6; bx <= b.x2 >> 6 && !reserve.failed; bx++) {
        if (!GetCellAddress(bx << 6, by << 6, level)) continue;
        int cx1 = bx << 6 > b.x1 ? bx << 6 : b.x1,
            cx2 = (bx << 6 | 63) < b.x2 ? bx << 6 | 63 : b.x2;
        int cy1 = by << 6 > b.y1 ? by << 6 : b.y1,
            cy2 = (by << 6 | 63) < b.y2 ? by << 6 | 63 : b.y2;
        int tl = level + dlevel;
        if (GridPositionValid(cx1 + dx, cy1 + dy, tl) && GridPositionValid(cx2 + dx, cy2 + dy, tl))
          ReserveRect(&reserve, cx1 + dx, cy1 + dy, cx2 + dx, cy2 + dy, tl);
      }
  if (reserve.failed) {
    ReleaseReserve(&reserve);
    CloseBlockWork(&w);
    return 1;
  }
  // Cells are visited so that none is overwritten before it moved: along each axis from the far
  // side in the direction of the move, by 64 x 64 blocks (absent ones skipped) and inside them.
  const int sx = dx >= 0 ? -1 : 1, sy = dy >= 0 ? -1 : 1, sl = dlevel >= 0 ? -1 : 1;
  const int bxFirst = sx < 0 ? b.x2 >> 6 : b.x1 >> 6, bxLast = sx < 0 ? b.x1 >> 6 : b.x2 >> 6;
  const int byFirst = sy < 0 ? b.y2 >> 6 : b.y1 >> 6, byLast = sy < 0 ? b.y1 >> 6 : b.y2 >> 6;
  const int lFirst = sl < 0 ? b.l2 : b.l1, lLast = sl < 0 ? b.l1 : b.l2;
  for (int level = lFirst;; level += sl) {
    ShowBlockRow(&w, LANG_ID(3140), level);
    for (int bx = bxFirst;; bx += sx) {
      for (int by = byFirst;; by += sy) {
        if (GetCellAddress(bx << 6, by << 6, level)) {
          int cx1 = bx << 6 > b.x1 ? bx << 6 : b.x1;
          int cx2 = (bx << 6 | 63) < b.x2 ? bx << 6 | 63 : b.x2;
          int cy1 = by << 6 > b.y1 ? by << 6 : b.y1;
          int cy2 = (by << 6 | 63) < b.y2 ? by << 6 | 63 : b.y2;
          for (int x = sx < 0 ? cx2 : cx1; x >= cx1 && x <= cx2; x += sx)
            for (int y = sy < 0 ? cy2 : cy1; y >= cy1 && y <= cy2; y += sy) {
              CellCode* p = GetCellAddress(x, y, level);
              CellCode code = *p;
              if (code == CELL_EMPTY) continue;
              *p = CELL_EMPTY;
              if (CellCode* t = GetCellAddress(x + dx, y + dy, level + dlevel)) *t = code;
            }
        }
        if (by == byLast) break;
      }
      if (bx == bxLast) break;
    }
    if (level == lLast) break;
  }
  // The hooks in the order of a move.
  const ElementBox box = ToElementBox(b);
  ShiftTrainsInRect(dx, dy, dlevel, b.x1, b.y1, b.l1, b.x2, b.y2, b.l2);
  static const int kOrder[] = {FAM_WEI, FAM_RP,   FAM_DEP,  FAM_TP,  FAM_DWX,   FAM_SIGELEM,
                               FAM_HST, FAM_LFST, FAM_INFO, FAM_LOG, FAM_PRELL, FAM_STRING};
  int result = 0;
  for (int family : kOrder) {
    const ElementFamily& f = ElementFamilies[family];
    if (f.moveInBox) f.moveInBox(box, dx, dy, dlevel);
    if (f.takeBlockProblem && f.takeBlockProblem()) result = 2;
  }
  MoveEventDisplayEntries(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, dx, dy, dlevel);
  MoveSavedPositions(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, dx, dy, dlevel);
  FreeEmptyBlocksOfBox(b);
  ReleaseReserve(&reserve);
  // The stored view position and the marked block follow.
  DocumentState& d = DocState;
  if (PointInBox(d.homeX, d.homeY, d.homeLevel, b.x1, b.y1, b.l1, b.x2, b.y2, b.l2)) {
    d.homeX = Clamp(d.homeX + dx, 0, GRID_MAX_XY);
    d.homeY = Clamp(d.homeY + dy, 0, GRID_MAX_XY);
    d.homeLevel = Clamp(d.homeLevel + dlevel, GRID_LEVEL_BOTTOM, 0);
  }
  int m[6];
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  SetMarkedBlock(Clamp(m[0] + dx, 0, GRID_MAX_XY), Clamp(m[1] + dy, 0, GRID_MAX_XY),
                 Clamp(m[2] + dlevel, GRID_LEVEL_BOTTOM, 0), Clamp(m[3] + dx, 0, GRID_MAX_XY),
                 Clamp(m[4] + dy, 0, GRID_MAX_XY), Clamp(m[5] + dlevel, GRID_LEVEL_BOTTOM, 0), 0);
  CloseBlockWork(&w);
  FinishBlockChange();
  return result;
}

// ---- scale -------------------------------------------------------------------------------------------
static int ScaleAxis(int origin, int v, int a, int b) {
  return origin + (int)((int64_t)(v - origin) * a / b);
}

// The built-in codes that stretch both ways.
static int StretchesBothWays(uint32_t code) {
  static const uint16_t kCodes[] = {50688, 50689, 49418, 49419, 49674,
                                    49675, 49930, 49931, 50186, 50187};
  for (uint16_t c : kCodes)
    if (code == c) return 1;
  return 0;
}

// The far edge (exclusive) of the cells a source cell at (x, y) fills from its mapped cell.
static void FillEdge(const BlockBox& b, uint32_t code, int x, int y, int mx, int my, int a, int bb,
                     int c, int d, int farX, int farY, int* ex, int* ey) {
  *ex = mx + 1;
  *ey = my + 1;
  int both = StretchesBothWays(code);
  int track = code < 0x4000;
  if (both || (track && (code & 0x1FF) == 0)) *ex = ScaleAxis(b.x1, x + 1, a, bb);
  if (both || (track && (code & 0x1FF) == 1)) *ey = ScaleAxis(b.y1, y + 1, c, d);
  if (*ex > farX + 1) *ex = farX + 1;
  if (*ey > farY + 1) *ey = farY + 1;
  if (*ex < mx + 1) *ex = mx + 1;
  if (*ey < my + 1) *ey = my + 1;
}

int ScaleBlock(int x1, int y1, int l1, int x2, int y2, int l2, int a, int b, int c, int d) {
  // The factors are tested before anything divides by them.
  if (a < 1 || b < 1 || c < 1 || d < 1 || b > a || d > c || (a == b && c == d)) return 4;
  BlockBox box = SortedBox(x1, y1, l1, x2, y2, l2);
  if (!BoxInGrid(box)) return 3;
  int64_t farX = box.x1 + (int64_t)(box.x2 - box.x1) * a / b;
  int64_t farY = box.y1 + (int64_t)(box.y2 - box.y1) * c / d;
  if (farX >= GRID_CELLS || farY >= GRID_CELLS) return 3;
  // The fill reaches to the far side of the last cell's stretch (never past the grid).
  farX = box.x1 + (int64_t)(box.x2 + 1 - box.x1) * a / b - 1;
  farY = box.y1 + (int64_t)(box.y2 + 1 - box.y1) * c / d - 1;
  if (farX > GRID_MAX_XY) farX = GRID_MAX_XY;
  if (farY > GRID_MAX_XY) farY = GRID_MAX_XY;
  BlockWork w;
  BeginBlockWork(&w, LANG_ID(3200));
  if (BeginBlockScale(box.x1, box.y1, box.l1, box.x2, box.y2, box.l2)) {
    CloseBlockWork(&w);
    return 1;
  }
  ReleaseTrainReservationsInRect(box.x1, box.y1, box.l1, box.x2, box.y2, box.l2, 1);
  // Every block the spread and the fill write exists before the first cell moves.
  BlockReserve reserve = {};
  for (int level = box.l1; level <= box.l2 && !reserve.failed; level++)
    for (int y = box.y1; y <= box.y2 && !reserve.failed; y++)
      for (int x = box.x1; x <= box.x2 && !reserve.failed;) {
        int end = (x | 63) < box.x2 ? (x | 63) : box.x2;
        const CellCode* p = GetCellAddress(x, y, level);
        for (int i = 0; p && i <= end - x && !reserve.failed; i++) {
          if (p[i] == CELL_EMPTY) continue;
          int mx, my, ex, ey;
          ScaleBlockPosition(box.x1, box.y1, x + i, y, level, a, b, c, d, &mx, &my);
          FillEdge(box, p[i], x + i, y, mx, my, a, b, c, d, (int)farX, (int)farY, &ex, &ey);
          if (GridPositionValid(mx, my, level))
            ReserveRect(&reserve, mx, my, ex - 1, ey - 1, level);
        }
        x = end + 1;
      }
  if (reserve.failed) {
    ReleaseReserve(&reserve);
    EndBlockScale();
    CloseBlockWork(&w);
    return 1;
  }
  // 1. Spread: from the far corner back, each cell to its mapped place.
  for (int level = box.l2; level >= box.l1; level--)
    for (int y = box.y2; y >= box.y1; y--) {
      ShowBlockRow(&w, LANG_ID(3201), y);
      for (int x = box.x2; x >= box.x1;) {
        int start = (x & ~63) > box.x1 ? (x & ~63) : box.x1;
        CellCode* p = GetCellAddress(start, y, level);
        for (int i = x - start; p && i >= 0; i--) {
          CellCode code = p[i];
          if (code == CELL_EMPTY) continue;
          int mx, my;
          ScaleBlockPosition(box.x1, box.y1, start + i, y, level, a, b, c, d, &mx, &my);
          if (mx == start + i && my == y) continue;
          p[i] = CELL_EMPTY;
          if (CellCode* t = GetCellAddress(mx, my, level)) *t = code;
        }
        x = start - 1;
      }
    }
  // 2. The hooks in the order of a scale.
  const ElementBox ebox = ToElementBox(box);
  static const int kOrder[] = {FAM_WEI, FAM_RP,   FAM_DEP,  FAM_TP,  FAM_DWX,  FAM_SIGELEM,
                               FAM_HST, FAM_LFST, FAM_INFO, FAM_LOG, FAM_PRELL};
  for (int family : kOrder) {
    const ElementFamily& f = ElementFamilies[family];
    if (f.scaleInBox) f.scaleInBox(ebox, a, b, c, d);
  }
  TransformEventDisplayEntries(box.x1, box.y1, box.l1, box.x2, box.y2, box.l2, a, b, c, d);
  ScaleTrainsInRect(box.x1, box.y1, a, b, c, d, box.x1, box.y1, box.l1, box.x2, box.y2, box.l2);
  int result = 0;
  const ElementFamily& labels = ElementFamilies[FAM_STRING];
  if (labels.scaleInBox) labels.scaleInBox(ebox, a, b, c, d);
  if (labels.takeBlockProblem && labels.takeBlockProblem()) result = 2;
  ScaleSavedPositions(box.x1, box.y1, box.l1, box.x2, box.y2, box.l2, a, b, c, d);
  EndBlockScale();
  // 3. The stored view position, the active window's cursor and the marked block.
  DocumentState& ds = DocState;
  if (PointInBox(ds.homeX, ds.homeY, ds.homeLevel, box.x1, box.y1, box.l1, box.x2, box.y2,
                 box.l2)) {
    ds.homeX = Clamp(ScaleAxis(box.x1, ds.homeX, a, b), 0, GRID_MAX_XY);
    ds.homeY = Clamp(ScaleAxis(box.y1, ds.homeY, c, d), 0, GRID_MAX_XY);
  }
  EditViewSlot* s = GetEditSlot(EditViews.active);
  if (s && s->window &&
      PointInBox(s->cursorX, s->cursorY, s->cursorLevel, box.x1, box.y1, box.l1, box.x2, box.y2,
                 box.l2)) {
    int cx = Clamp(ScaleAxis(box.x1, s->cursorX, a, b), 0, GRID_MAX_XY);
    int cy = Clamp(ScaleAxis(box.y1, s->cursorY, c, d), 0, GRID_MAX_XY);
    ScrollCellIntoView(EditViews.active, cx, cy, s->cursorLevel);
  }
  int m[6];
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  SetMarkedBlock(Clamp(ScaleAxis(box.x1, m[0], a, b), 0, GRID_MAX_XY),
                 Clamp(ScaleAxis(box.y1, m[1], c, d), 0, GRID_MAX_XY), m[2],
                 Clamp(ScaleAxis(box.x1, m[3], a, b), 0, GRID_MAX_XY),
                 Clamp(ScaleAxis(box.y1, m[4], c, d), 0, GRID_MAX_XY), m[5], 0);
  // 4. Fill: the cells between a mapped cell and its far edge that are still empty.
  for (int level = box.l1; level <= box.l2; level++)
    for (int y = box.y1; y <= box.y2; y++) {
      ShowBlockRow(&w, LANG_ID(3202), y);
      int my = ScaleAxis(box.y1, y, c, d);
      for (int x = box.x1; x <= box.x2; x++) {
        int mx = ScaleAxis(box.x1, x, a, b);
        const CellCode* p = GetCellAddress(mx, my, level);
        if (!p) {  // an absent block holds nothing to fill from: skip to the next column in it
          continue;
        }
        CellCode code = *p;
        if (code == CELL_EMPTY) continue;
        int ex, ey;
        FillEdge(box, code, x, y, mx, my, a, b, c, d, (int)farX, (int)farY, &ex, &ey);
        for (int fy = my; fy < ey; fy++)
          for (int fx = mx; fx < ex; fx++) {
            CellCode* t = GetCellAddress(fx, fy, level);
            if (t && *t == CELL_EMPTY) *t = code;
          }
      }
    }
  ReleaseReserve(&reserve);
  FreeEmptyBlocksOfBox(box);
  CloseBlockWork(&w);
  FinishBlockChange();
  return result;
}
