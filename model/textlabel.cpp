// The text-label store: runs of cells in one ordered list and 64 buckets, the cell writes with
// their join, split and erase, the lookups, the search and the extent.
#include "model/textlabel.h"
#include <initializer_list>
#include "core/infobox_hooks.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "model/grid.h"
#include "model/grid_section.h"

static TextRun* Head = nullptr;
static TextRun* Tail = nullptr;
static TextRun* Buckets[TEXT_BUCKETS];
static int RunCount = 0;
// The first run of the bucket at or after the row last looked up (lookups go along a row): set
// by RunAt, forgotten by every change of the list.
static TextRun* RowStart = nullptr;
static int RowStartY = -1;

static int Bucket(int y) { return y & (TEXT_BUCKETS - 1); }
static int CellsOf(const TextRun* r) { return (r->length + 3) / 4; }
static int EndCell(const TextRun* r) { return r->x + CellsOf(r) - 1; }

// Order of the list and the buckets: ascending y, then x, then descending level. <0, 0, >0.
static int Compare(const TextRun* a, const TextRun* b) {
  if (a->y != b->y) return a->y < b->y ? -1 : 1;
  if (a->x != b->x) return a->x < b->x ? -1 : 1;
  if (a->level != b->level) return a->level > b->level ? -1 : 1;
  return 0;
}

static TextRun* NewRun(int x, int y, int level, int length) {
  if (length <= 0 || length > 4 * (GRID_MAX_XY + 1)) return nullptr;
  TextRun* r = (TextRun*)MemAlloc(sizeof(TextRun) + sizeof(char16_t) * (size_t)length);
  if (!r) return nullptr;
  r->next = r->prev = r->bucketNext = nullptr;
  r->x = x, r->y = y, r->level = level, r->length = length;
  r->background = r->foreground = TEXT_DEFAULT_COLOUR;
  r->chars = (char16_t*)(r + 1);
  return r;
}

// Links a run into the list (searching from `near`, a run of the list or null) and its bucket.
static void InsertTextRun(TextRun* r, TextRun* near) {
  TextRun* after = near ? near : Tail;  // the run to link after (null: at the head)
  while (after && Compare(after, r) > 0) after = after->prev;
  while (after ? after->next && Compare(after->next, r) <= 0 : Head && Compare(Head, r) <= 0)
    after = after ? after->next : Head;
  r->prev = after;
  r->next = after ? after->next : Head;
  if (r->next)
    r->next->prev = r;
  else
    Tail = r;
  if (after)
    after->next = r;
  else
    Head = r;
  TextRun** b = &Buckets[Bucket(r->y)];
  while (*b && Compare(*b, r) <= 0) b = &(*b)->bucketNext;
  r->bucketNext = *b;
  *b = r;
  RunCount++;
  RowStartY = -1;
}

// Takes a run out of the list and its bucket (not freed).
static void RemoveTextRun(TextRun* r) {
  if (r->prev)
    r->prev->next = r->next;
  else
    Head = r->next;
  if (r->next)
    r->next->prev = r->prev;
  else
    Tail = r->prev;
  for (TextRun** b = &Buckets[Bucket(r->y)]; *b; b = &(*b)->bucketNext)
    if (*b == r) {
      *b = r->bucketNext;
      break;
    }
  r->next = r->prev = r->bucketNext = nullptr;
  RunCount--;
  RowStartY = -1;
}

// A neighbour in the list to start the next insert from, before r is removed.
static TextRun* NearOf(TextRun* r) { return r->prev ? r->prev : r->next; }

void InitTexts() {
  Head = Tail = nullptr;
  for (TextRun*& b : Buckets) b = nullptr;
  RunCount = 0;
  RowStartY = -1;
}

void ClearTexts() {
  for (TextRun* r = Head; r;) {
    TextRun* n = r->next;
    MemFree(r);
    r = n;
  }
  InitTexts();
}

void ExitTexts() { ClearTexts(); }

int GetTextRunCount() { return RunCount; }
const TextRun* GetFirstTextRun() { return Head; }

static TextRun* RunAt(int x, int y, int level, int* offset) {
  if (!GridPositionValid(x, y, level)) return nullptr;
  if (y != RowStartY) {
    TextRun* r = Buckets[Bucket(y)];
    while (r && r->y < y) r = r->bucketNext;
    RowStart = r;
    RowStartY = y;
  }
  for (TextRun* r = RowStart; r; r = r->bucketNext) {
    if (r->y > y || r->x > x) break;
    if (r->level == level && x <= EndCell(r)) {
      if (offset) *offset = 4 * (x - r->x);
      return r;
    }
  }
  return nullptr;
}

const TextRun* FindTextRunAt(int x, int y, int level, int* offset) {
  return RunAt(x, y, level, offset);
}

int HasTextAt(int x, int y, int level) { return RunAt(x, y, level, nullptr) != nullptr; }

int GetTextCell(int x, int y, int level, TextCellRecord* out) {
  int offset;
  const TextRun* r = RunAt(x, y, level, &offset);
  if (!r) return 1;
  for (int i = 0; i < 4; i++) out->chars[i] = offset + i < r->length ? r->chars[offset + i] : u' ';
  out->textColour = r->foreground;
  out->backColour = r->background;
  return 0;
}

// ---- writing a cell ---------------------------------------------------------------------------------
static int EraseCell(int x, int y, int level) {
  int offset;
  TextRun* r = RunAt(x, y, level, &offset);
  if (!r) return TEXTSET_NOTHING;
  int cells = CellsOf(r);
  int cell = x - r->x;
  if (cells == 1) {
    RemoveTextRun(r);
    MemFree(r);
    return TEXTSET_ERASED;
  }
  TextRun* left = nullptr;
  TextRun* right = nullptr;
  if (cell > 0 && !(left = NewRun(r->x, y, level, 4 * cell))) return TEXTSET_MEMORY;
  if (cell < cells - 1 && !(right = NewRun(x + 1, y, level, r->length - offset - 4))) {
    MemFree(left);
    return TEXTSET_MEMORY;
  }
  TextRun* near = NearOf(r);
  RemoveTextRun(r);
  if (left) {
    CopyMem(left->chars, r->chars, sizeof(char16_t) * (size_t)left->length);
    left->background = r->background, left->foreground = r->foreground;
    InsertTextRun(left, near);
    near = left;
  }
  if (right) {
    CopyMem(right->chars, r->chars + offset + 4, sizeof(char16_t) * (size_t)right->length);
    right->background = r->background, right->foreground = r->foreground;
    InsertTextRun(right, near);
  }
  MemFree(r);
  return TEXTSET_ERASED;
}

int SetTextCell(int x, int y, int level, const TextCellRecord* cell) {
  char16_t four[4];
  int blank = 1, ended = 0;
  for (int i = 0; i < 4; i++) {
    if (!ended && cell->chars[i] == 0) ended = 1;
    four[i] = ended ? u' ' : cell->chars[i];
    if (four[i] != u' ') blank = 0;
  }
  if (blank) return EraseCell(x, y, level);
  if (!GridPositionValid(x, y, level)) return TEXTSET_MEMORY;
  int offset;
  TextRun* r = RunAt(x, y, level, &offset);
  if (r) {
    CopyMem(r->chars + offset, four, sizeof four);
    r->background = cell->backColour, r->foreground = cell->textColour;
    return TEXTSET_WRITTEN;
  }
  TextRun* left = x > 0 ? RunAt(x - 1, y, level, nullptr) : nullptr;
  TextRun* right = x < GRID_MAX_XY ? RunAt(x + 1, y, level, nullptr) : nullptr;
  int leftLength = left ? left->length : 0, rightLength = right ? right->length : 0;
  TextRun* n = NewRun(left ? left->x : x, y, level, leftLength + 4 + rightLength);
  if (!n) return TEXTSET_MEMORY;
  if (left) CopyMem(n->chars, left->chars, sizeof(char16_t) * (size_t)leftLength);
  CopyMem(n->chars + leftLength, four, sizeof four);
  if (right) CopyMem(n->chars + leftLength + 4, right->chars, sizeof(char16_t) * rightLength);
  n->background = cell->backColour, n->foreground = cell->textColour;
  // Start the insert from a run beside the ones replaced, else from the row's bucket.
  TextRun* near = nullptr;
  TextRun* olds[2] = {left, right};
  for (TextRun* old : olds)
    for (TextRun* c : {old ? old->prev : nullptr, old ? old->next : nullptr})
      if (!near && c && c != left && c != right) near = c;
  for (TextRun* old : olds)
    if (old) {
      RemoveTextRun(old);
      MemFree(old);
    }
  if (!near)
    for (TextRun* b = Buckets[Bucket(y)]; b && Compare(b, n) < 0; b = b->bucketNext) near = b;
  InsertTextRun(n, near);
  return TEXTSET_JOINED;
}

// ---- extent and search -----------------------------------------------------------------------------
int GetTextsExtent(int* xmin, int* ymin, int* levelMin, int* levelMax, int* ymax, int* xmax) {
  if (!Head) return 1;
  int box[6] = {32768, 32768, 1, -5, -1, -1};
  for (const TextRun* r = Head; r; r = r->next) {
    if (r->x < box[0]) box[0] = r->x;
    if (r->y < box[1]) box[1] = r->y;
    if (r->level < box[2]) box[2] = r->level;
    if (r->level > box[3]) box[3] = r->level;
    if (r->y > box[4]) box[4] = r->y;
    if (EndCell(r) > box[5]) box[5] = EndCell(r);
  }
  *xmin = box[0], *ymin = box[1], *levelMin = box[2], *levelMax = box[3], *ymax = box[4],
  *xmax = box[5];
  return 0;
}

// The first match at one level from (x, y) on in list order: 1 with the match's cell, else 0.
static int FindAtLevel(int x, int y, int level, int options, const char16_t* pattern,
                       int patternLength, int* foundY, int* foundX) {
  for (const TextRun* r = Head; r; r = r->next) {
    if (r->level != level || r->y < y || (r->y == y && EndCell(r) < x)) continue;
    int from = 0;
    if (r->y == y && r->x <= x) {
      from = 4 * (x - r->x);
      // Whole words: a start inside a word moves after its end.
      if ((options & STRSTR_WHOLE_WORD) && from > 0 && r->chars[from] > 32 &&
          r->chars[from - 1] > 32)
        while (from < r->length && r->chars[from] > 32) from++;
    }
    int pos = StrStr2(r->chars + from, r->length - from, pattern, patternLength, options);
    if (pos >= 0) {
      *foundY = r->y;
      *foundX = r->x + (from + pos) / 4;
      return 1;
    }
  }
  return 0;
}

int FindTextRun(int x, int y, int level, int options, int minimumLength, const char16_t* pattern,
                int* foundLevel, int* foundY, int* foundX) {
  int patternLength = StringLength(pattern);
  if (patternLength == 0 || patternLength < minimumLength || !GridPositionValid(x, y, level))
    return 1;
  // The start cell counts on the start level and below; every level goes on from the next cell.
  int nextX = x + 1, nextY = y;
  if (nextX > GRID_MAX_XY) nextX = 0, nextY++;
  int found = 0, bestY = 0, bestX = 0, bestLevel = 0;
  for (int l = 0; l >= GRID_LEVEL_BOTTOM; l--) {
    int sx = l <= level ? x : nextX, sy = l <= level ? y : nextY;
    if (sy > GRID_MAX_XY) continue;
    int fy, fx;
    if (!FindAtLevel(sx, sy, l, options, pattern, patternLength, &fy, &fx)) continue;
    if (!found || fy < bestY || (fy == bestY && fx < bestX)) {
      found = 1;
      bestY = fy, bestX = fx, bestLevel = l;
    }
  }
  if (!found) return 1;
  *foundLevel = bestLevel, *foundY = bestY, *foundX = bestX;
  return 0;
}

// ---- block hooks ------------------------------------------------------------------------------------
static int CellInBox(const TextBox& b, int x, int y, int level) {
  return PointInBox(x, y, level, b.x0, b.y0, b.level0, b.x1, b.y1, b.level1);
}

// 1 when some cell of the run lies in the box.
static int RunInBox(const TextRun* r, const TextBox& b) {
  if (!CellInBox(b, b.x0, r->y, r->level)) return 0;
  return r->x <= b.x1 && EndCell(r) >= b.x0;
}

int TextsCrossBox(const TextBox& a, const TextBox& b) {
  int any = 0;
  for (const TextRun* r = Head; r; r = r->next) {
    if (!RunInBox(r, a)) continue;
    for (int x = r->x; x <= EndCell(r); x++) {
      if (!CellInBox(a, x, r->y, r->level)) continue;
      if (!CellInBox(b, x, r->y, r->level)) return 2;
      any = 1;
    }
  }
  return any;
}

// Takes every run with a cell in the box out of the store: the taken runs, linked by next.
static TextRun* TakeRunsInBox(const TextBox& box) {
  ProgressBoxText(GetLangText(LANG_ID(3520)));
  TextRun* taken = nullptr;
  TextRun** end = &taken;
  for (TextRun* r = Head; r;) {
    TextRun* n = r->next;
    if (RunInBox(r, box)) {
      RemoveTextRun(r);
      *end = r;
      end = &r->next;
    }
    r = n;
  }
  return taken;
}

// Writes cell c of a taken run at (x, y, level): 1 when memory ran out; a place outside the grid
// drops the cell.
static int PutCell(const TextRun* r, int c, int64_t x, int64_t y, int64_t level) {
  if (x < 0 || x > GRID_MAX_XY || y < 0 || y > GRID_MAX_XY || level > 0 ||
      level < GRID_LEVEL_BOTTOM)
    return 0;
  TextCellRecord cell = {{u' ', u' ', u' ', u' '}, r->foreground, r->background};
  for (int i = 0; i < 4 && 4 * c + i < r->length; i++) cell.chars[i] = r->chars[4 * c + i];
  return SetTextCell((int)x, (int)y, (int)level, &cell) == TEXTSET_MEMORY;
}

static void FreeTaken(TextRun* taken) {
  while (taken) {
    TextRun* n = taken->next;
    MemFree(taken);
    taken = n;
  }
}

int MoveTextsInBox(const TextBox& box, int dx, int dy, int dlevel) {
  TextRun* taken = TakeRunsInBox(box);
  int fault = 0;
  for (const TextRun* r = taken; r; r = r->next)
    for (int c = 0; c < CellsOf(r); c++) {
      int64_t x = r->x + c, y = r->y, level = r->level;
      if (CellInBox(box, (int)x, (int)y, (int)level)) x += dx, y += dy, level += dlevel;
      fault |= PutCell(r, c, x, y, level);
    }
  FreeTaken(taken);
  return fault;
}

int DeleteTextsInBox(const TextBox& box) {
  TextRun* taken = TakeRunsInBox(box);
  int fault = 0;
  for (const TextRun* r = taken; r; r = r->next)
    for (int c = 0; c < CellsOf(r); c++)
      if (!CellInBox(box, r->x + c, r->y, r->level))
        fault |= PutCell(r, c, r->x + c, r->y, r->level);
  FreeTaken(taken);
  return fault;
}

int TransformTextsInBox(const TextBox& box, int a, int b, int c, int d) {
  if (b == 0 || d == 0) return 0;
  TextRun* taken = TakeRunsInBox(box);
  int fault = 0;
  for (const TextRun* r = taken; r; r = r->next) {
    int half = (CellsOf(r) - 1) / 2;
    int64_t middle = (int64_t)r->x + half;
    int64_t mx = box.x0 + (middle - box.x0) * a / b;
    int64_t my = box.y0 + ((int64_t)r->y - box.y0) * c / d;
    for (int k = 0; k < CellsOf(r); k++) fault |= PutCell(r, k, mx - half + k, my, r->level);
  }
  FreeTaken(taken);
  return fault;
}

// ---- the oldest network files -------------------------------------------------------------------------
// The cells of the grid reader's list of old text cells whose code names the entry get the
// entry's characters.
int ReplaceLegacyTextPlaceholder(int entry, const char16_t* chars) {
  int count = 0, found = 0;
  const LegacyTextCell* cells = GetLegacyTextCells(&count);
  for (int i = 0; i < count; i++) {
    if ((cells[i].code & 0xFFF) != entry) continue;
    TextCellRecord cell = {
        {chars[0], chars[1], chars[2], chars[3]}, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR};
    if (SetTextCell(cells[i].x, cells[i].y, 0, &cell) == TEXTSET_MEMORY) return TEXTSET_MEMORY;
    found = 1;
  }
  return found ? 0 : 1;
}
