// The list of animated cells: stepping on the 55 ms counter, the cells the edit windows show, the
// frame code to draw, and the changes that editing and the trains make.
#include "views/animations.h"
#include "app/editwnd.h"
#include "app/tick.h"
#include "core/misc.h"
#include "graphics/vehicles.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// BucketOf masks with kBuckets - 1, so this count has to stay a power of two.
constexpr int kBuckets = 4096;
// Every entry sits on two chains: this list through next, newest first, and one bucket chain
// through bucketNext. Link and Unlink change both, and Count counts the entries on them.
static AnimatedCell* List = nullptr;
static AnimatedCell* Buckets[kBuckets];
static int Count = 0;
// Each redraw of a stepped cell goes through this pointer, which starts as DrawCell; the calls
// here always pass 1 as the last argument.
void (*AnimationDrawCell)(int x, int y, int level, uint32_t viewMask) = DrawCell;

static int BucketOf(int x, int y, int level) {
  // For (3, 5, level 0): 21 + 305 + 4 * 1031 = 4450, and 4450 & 4095 = 354.
  return (int)(((uint32_t)x * 7u + (uint32_t)y * 61u + (uint32_t)(level + 4) * 1031u) &
               (kBuckets - 1));
}

int AnimationFrameCount(int table) {
  // Counts the frames before the 0xC000 terminator, the placed code included: 1 for a single-frame
  // table, and 0 for a table number out of range.
  if (table < 0 || table >= ANIMATION_TABLE_COUNT) return 0;
  int n = 0;
  while (AnimationTables[table].frames[n].code != 0xC000) n++;
  return n;
}

void InitAnimations() {
  // Only drops the pointers; ClearAnimations frees the entries before calling it.
  List = nullptr;
  for (AnimatedCell*& b : Buckets) b = nullptr;
  Count = 0;
}

void ClearAnimations() {
  for (AnimatedCell* e = List; e;) {
    // next is read before MemFree, so the freed entry is not touched again.
    AnimatedCell* n = e->next;
    MemFree(e);
    e = n;
  }
  InitAnimations();
}

void ExitAnimations() { ClearAnimations(); }

void SetAnimationSwitch(int on) {
  // Any nonzero value is stored as 1. The update with EDIT_SLOTS and clip -1 covers every window,
  // and with the switch off it frees all entries.
  AnimationSwitch = on ? 1 : 0;
  UpdateAnimationsInView(EDIT_SLOTS, -1, 0, 0, 0);
}
int GetAnimationCount() { return Count; }
const AnimatedCell* GetFirstAnimation() { return List; }

AnimatedCell* FindAnimationAt(int x, int y, int level, AnimatedCell** previous) {
  // Without previous, the bucket chain finds the entry. With it, the whole list is walked, because
  // only that walk knows the entry before the match, which Unlink needs to relink next. On no
  // match, *previous is null.
  if (!previous) {
    for (AnimatedCell* e = Buckets[BucketOf(x, y, level)]; e; e = e->bucketNext)
      if (e->x == x && e->y == y && e->level == level) return e;
    return nullptr;
  }
  AnimatedCell* before = nullptr;
  for (AnimatedCell* e = List; e; before = e, e = e->next)
    if (e->x == x && e->y == y && e->level == level) {
      *previous = before;
      return e;
    }
  *previous = nullptr;
  return nullptr;
}

static void Link(AnimatedCell* e) {
  e->next = List;
  List = e;
  AnimatedCell** b = &Buckets[BucketOf(e->x, e->y, e->level)];
  e->bucketNext = *b;
  *b = e;
  Count++;
}

// Takes the cell's entry out of the list (not freed): the entry or null.
static AnimatedCell* Unlink(int x, int y, int level) {
  AnimatedCell* before;
  AnimatedCell* e = FindAnimationAt(x, y, level, &before);
  if (!e) return nullptr;
  if (before)
    before->next = e->next;
  else
    List = e->next;
  // Walks the bucket chain through the pointer to each link, so the entry is bypassed in place
  // whether or not it heads the chain.
  for (AnimatedCell** b = &Buckets[BucketOf(x, y, level)]; *b; b = &(*b)->bucketNext)
    if (*b == e) {
      *b = e->bucketNext;
      break;
    }
  Count--;
  return e;
}

// A new entry in front of the list: 0, or 1 when memory ran out (reported as event 9).
static int AddEntry(int x, int y, int level, int table, int frame, int ticks, int duration) {
  AnimatedCell* e = (AnimatedCell*)MemAlloc(sizeof(AnimatedCell));
  // On a failed allocation the cell gets no entry and event 9 is logged at its position; callers
  // OR the 1 into their result.
  if (!e) {
    AddEventDisplayEntry(9, x, y, level, 0, 0, 0, 0);
    return 1;
  }
  e->x = x, e->y = y, e->level = level;
  e->table = table, e->frame = frame, e->ticks = ticks, e->duration = duration;
  Link(e);
  return 0;
}

static int DrawDuration(const AnimationFrame& f) {
  // Equal bounds skip the random draw; otherwise the result is min plus RandomBelow of the span
  // size, e.g. 6 + RandomBelow(2) for {6, 7}.
  if (f.minTicks == f.maxTicks) return f.minTicks;
  return f.minTicks + RandomBelow(f.maxTicks - f.minTicks + 1);
}

int AnimationFromCode(uint32_t code, int* frame, int* ticks, int* duration) {
  int table = -1;
  for (int t = 0; t < ANIMATION_TABLE_COUNT; t++)
    if (AnimationTables[t].frames[0].code == (code & ~1u)) {
      table = t;
      break;
    }
  if (table < 0) return -1;
  const AnimationFrame* f = AnimationTables[table].frames;
  // Without frame (StartAnimationAt), the entry begins on frame 0 with a drawn duration, part of
  // which is already counted as ticks.
  if (frame) {
    int total = 0;
    for (int i = 0; f[i].code != 0xC000; i++) total += f[i].minTicks;
    // Spreads the start over the whole cycle, weighted by minTicks. The loop stops at the last
    // frame even if rest is not used up, and the chosen frame lasts its minTicks. The guard keeps
    // RandomBelow from getting 0.
    int rest = RandomBelow(total > 0 ? total : 1), i = 0;
    while (f[i + 1].code != 0xC000 && rest - f[i].minTicks > 0) rest -= f[i++].minTicks;
    *frame = i;
    *ticks = rest;
    *duration = f[i].minTicks;
  } else {
    *duration = DrawDuration(f[0]);
    *ticks = RandomBelow(*duration);
  }
  return table;
}

// ---- what the windows show -------------------------------------------------------------------------
static int IsSeeThrough(uint32_t code) { return code == 0xC001 || code == 0xC002; }

static const EditViewSlot* SymbolWindow(int n) {
  const EditViewSlot* s = &EditViews.slot[n];
  // Only open windows in symbol view show animations; other slots count as showing nothing.
  return s->window && s->viewMode == VIEW_SYMBOLS ? s : nullptr;
}

// The cell at (x, y, level) is seen from the window's level: the cells above it are see-through.
static int OnTop(const EditViewSlot* s, int x, int y, int level) {
  // A cell above the window's level is never on top. For a cell below it, each cell in between
  // must be one of the see-through codes 0xC001 or 0xC002.
  if (level > s->cursorLevel) return 0;
  for (int l = level + 1; l <= s->cursorLevel; l++)
    if (!IsSeeThrough(GetCell(x, y, l))) return 0;
  return 1;
}

int AnimationCellVisible(int window, int x, int y, int level, int rowsBelow) {
  if (!IsEditSlot(window)) return 0;
  const EditViewSlot* s = SymbolWindow(window);
  // rowsBelow widens only the window's bottom edge; StartAnimationAt and MoveVehicleAnimation pass
  // 3.
  if (!s || x < s->originX || x >= s->farX || y < s->originY || y >= s->farY + rowsBelow) return 0;
  return OnTop(s, x, y, level);
}

static int VisibleInSomeWindow(int x, int y, int level, int rowsBelow) {
  for (int n = 0; n < EDIT_SLOTS; n++)
    if (AnimationCellVisible(n, x, y, level, rowsBelow)) return 1;
  return 0;
}

// An entry stays while some window shows its column and one of the rows it redraws on top.
static int EntryShown(const AnimatedCell* e) {
  const AnimationTable& t = AnimationTables[e->table];
  // For rowOffset -1 and height 2 at y = 10, rows 8 to 10 are checked. Each row is clipped to the
  // window and the grid before OnTop is asked at that row.
  int first = e->y + t.rowOffset - 1, last = first + t.height;
  for (int n = 0; n < EDIT_SLOTS; n++) {
    const EditViewSlot* s = SymbolWindow(n);
    if (!s || e->x < s->originX || e->x >= s->farX) continue;
    int from = first > s->originY ? first : s->originY;
    int to = last < s->farY - 1 ? last : s->farY - 1;
    for (int row = from; row <= to; row++)
      if (row >= 0 && row <= GRID_MAX_XY && OnTop(s, e->x, row, e->level)) return 1;
  }
  return 0;
}

// Adds the animated cells of one level of a scan area that have no entry yet; *seeThrough is set
// when a see-through cell was met. 0, or 1 when memory ran out.
static int ScanLevel(const EditViewSlot* s, int x0, int y0, int x1, int y1, int level,
                     int* seeThrough) {
  int fault = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      uint32_t code = GetCell(x, y, level);
      if (IsSeeThrough(code)) *seeThrough = 1;
      // Codes below 0xBF00 and the empty code 0xC000 are skipped. Codes 0xBF00 to 0xBFFF become
      // vehicle entries; the rest go to AnimationFromCode, and a code with no matching table gets
      // no entry.
      if (code < 0xBF00 || code == 0xC000 || (code > 0xBFFF && code < 0xC000)) continue;
      // Cells at the window's own level are always taken; lower ones only when everything above
      // them is see-through.
      if (level < s->cursorLevel && !OnTop(s, x, y, level)) continue;
      // An existing entry keeps its frame and ticks, so a rescan does not restart a motion already
      // shown.
      if (FindAnimationAt(x, y, level, nullptr)) continue;
      if (code <= 0xBFFF) {
        fault |= AddEntry(x, y, level, ANIMATION_VEHICLE_TABLE, 0, RandomBelow(6), 6);
        continue;
      }
      int frame, ticks, duration;
      int table = AnimationFromCode(code, &frame, &ticks, &duration);
      if (table >= 0) fault |= AddEntry(x, y, level, table, frame, ticks, duration);
    }
  return fault;
}

int UpdateAnimationsInView(int window, int clipXMin, int clipYMin, int clipXMax, int clipYMax) {
  if (!AnimationSwitch) {
    // With the switch off, every entry is freed and nothing is scanned.
    ClearAnimations();
    return 0;
  }
  // First drops the entries no window shows any longer; n is read before the entry may be freed.
  for (AnimatedCell* e = List; e;) {
    AnimatedCell* n = e->next;
    if (!EntryShown(e)) MemFree(Unlink(e->x, e->y, e->level));
    e = n;
  }
  int fault = 0;
  for (int n = 0; n < EDIT_SLOTS; n++) {
    // A window number below EDIT_SLOTS scans only that window; EDIT_SLOTS scans them all.
    if (window < EDIT_SLOTS && n != window) continue;
    const EditViewSlot* s = SymbolWindow(n);
    if (!s) continue;
    int x0 = s->originX, y0 = s->originY, x1 = s->farX - 1, y1 = s->farY - 1;
    // clipXMin -1 means no clip; otherwise the area is the view cut down to the clip box.
    if (clipXMin != -1) {
      if (clipXMin > x0) x0 = clipXMin;
      if (clipYMin > y0) y0 = clipYMin;
      if (clipXMax < x1) x1 = clipXMax;
      if (clipYMax < y1) y1 = clipYMax;
    }
    // The five rows below the view are scanned too, since a cell there whose table has a rowOffset
    // down to -5 redraws rows inside the view.
    y1 += 5;
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > GRID_MAX_XY) x1 = GRID_MAX_XY;
    if (y1 > GRID_MAX_XY) y1 = GRID_MAX_XY;
    if (x0 > x1 || y0 > y1) continue;
    // Scans from the window's level downward. A level with no see-through cell in the area hides
    // every level below it, so the loop stops.
    for (int level = s->cursorLevel; level >= GRID_LEVEL_BOTTOM; level--) {
      int seeThrough = 0;
      fault |= ScanLevel(s, x0, y0, x1, y1, level, &seeThrough);
      if (!seeThrough) break;
    }
  }
  return fault;
}

// ---- changes by editing and the trains ------------------------------------------------------------
void RemoveAnimationAt(int x, int y, int level) {
  AnimatedCell* e = Unlink(x, y, level);
  if (e) MemFree(e);
}

int StartAnimationAt(int x, int y, int level, uint32_t code) {
  if (!AnimationSwitch) return 0;
  // Any old entry goes first, so a changed code never keeps the old table's frame. If the new code
  // has no table or the cell is out of view, the cell is left without an entry.
  RemoveAnimationAt(x, y, level);
  int ticks, duration;
  int table = AnimationFromCode(code, nullptr, &ticks, &duration);
  if (table < 0 || !VisibleInSomeWindow(x, y, level, 3)) return 0;
  return AddEntry(x, y, level, table, 0, ticks, duration);
}

int MoveVehicleAnimation(int oldX, int oldY, int oldLevel, int x, int y, int level) {
  // oldX below 0 means there is no old position. An old entry is moved rather than freed and
  // allocated again, so it keeps its frame and ticks.
  AnimatedCell* e = oldX >= 0 ? Unlink(oldX, oldY, oldLevel) : nullptr;
  // A target outside the grid, out of view or already holding an entry gets none, and the moved
  // entry is freed.
  if (!GridPositionValid(x, y, level) || !VisibleInSomeWindow(x, y, level, 3) ||
      FindAnimationAt(x, y, level, nullptr)) {
    if (e) MemFree(e);
    return 0;
  }
  if (e) {
    e->x = x, e->y = y, e->level = level;
    Link(e);
    return 0;
  }
  if (!AnimationSwitch) return 0;
  return AddEntry(x, y, level, ANIMATION_VEHICLE_TABLE, 0, RandomBelow(6), 6);
}

uint32_t GetAnimatedCode(int x, int y, int level, uint32_t code) {
  // The empty code, vehicle codes, an empty list, cells without an entry and vehicle entries all
  // pass unchanged. Otherwise the result is the frame code XOR the cell's low bit: a cell 0xCA05
  // on frame 1 of table 12 (0xB074) is drawn as 0xB075.
  if (code == 0xC000 || (code >= 0xBF00 && code <= 0xBFFF) || !List) return code;
  const AnimatedCell* e = FindAnimationAt(x, y, level, nullptr);
  if (!e || e->table == ANIMATION_VEHICLE_TABLE) return code;
  return AnimationTables[e->table].frames[e->frame].code ^ (code & 1u);
}

// ---- the step on the 55 ms counter ---------------------------------------------------------------
static void RedrawRows(const AnimatedCell* e, const AnimationTable& t) {
  for (int i = 0; i < t.height; i++) {
    int row = e->y + t.rowOffset + i;
    if (row >= 0) AnimationDrawCell(e->x, row, e->level, 1);
  }
}

static void RedrawVehicleCell(const AnimatedCell* e) {
  // The vehicle cell is redrawn only when the overlay pause is off, the cell still holds a vehicle
  // code and IsTrainOnCell returns 2; the cell to its left is redrawn too.
  if (OverlayPauseSwitch) return;
  uint32_t code = GetCell(e->x, e->y, e->level);
  if (code < 0xBF00 || code > 0xBFFF) return;
  if (IsTrainOnCell(e->x, e->y, e->level, (uint16_t)code) != 2) return;
  AnimationDrawCell(e->x, e->y, e->level, 1);
  if (e->x > 0) AnimationDrawCell(e->x - 1, e->y, e->level, 1);
}

void StepAnimations() {
  for (AnimatedCell* e = List; e; e = e->next) {
    // expired is judged before the increment, so a frame of duration d shows for d + 1 steps:
    // duration 6 gives 7 steps, or 385 ms.
    int expired = e->ticks >= e->duration;
    e->ticks++;
    if (!expired) continue;
    const AnimationTable& t = AnimationTables[e->table];
    e->ticks = 0;
    // Past the last frame, the terminator sends the entry back to frame 0; each new frame draws
    // its own duration.
    e->frame = t.frames[e->frame + 1].code == 0xC000 ? 0 : e->frame + 1;
    e->duration = DrawDuration(t.frames[e->frame]);
    // With the network invalid, the timing still advances but nothing is drawn.
    if (NetworkInvalid) continue;
    if (t.frames[e->frame].code == 0xBF00)
      RedrawVehicleCell(e);
    else
      RedrawRows(e, t);
  }
}
