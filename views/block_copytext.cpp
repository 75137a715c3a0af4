// The block copy text: a header line, the block's cells as run-coded lines, then one section per
// element family in the order of the family table. Copying appends the lines as one clipboard
// run; pasting reads them back in one pass.
#include "core/clipboard.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "model/grid.h"
#include "model/grid_section.h"
#include "views/block_commands.h"
#include "views/block_frame.h"
#include "views/blocks.h"
#include "views/view_services.h"

static const char16_t kFormatName[] = u"KORVR27K_COPY";
constexpr int64_t kRunLimit = 0x7FFFFFFF;

// ---- copying --------------------------------------------------------------------------------------------
struct CellWriter {
  char16_t line[COPYTEXT_LINE_CLOSE + 40];
  int length;
  uint32_t code;  // the run being gathered
  int64_t count;
  int failure;
};

static void AppendItem(CellWriter* w) {
  char16_t* at = w->line + w->length;
  const int room = COPYTEXT_LINE_CLOSE + 40 - w->length;
  if (w->count == 1)
    w->length += FormatCopyLine(at, room, "%x,", (unsigned)w->code);
  else if (w->code == CELL_EMPTY)
    w->length += FormatCopyLine(at, room, "L%x,", (unsigned)w->count);
  else
    w->length += FormatCopyLine(at, room, "K%x-%x,", (unsigned)w->count, (unsigned)w->code);
  if (w->length >= COPYTEXT_LINE_CLOSE && !w->failure) {  // the line is closed without its comma
    w->line[--w->length] = 0;
    w->failure = AppendCopyLine(w->line);
    w->length = 0;
  }
}

// n cells of one code.
static void AddCells(CellWriter* w, uint32_t code, int64_t n) {
  while (n > 0 && !w->failure) {
    if (w->count > 0 && code != w->code) {
      AppendItem(w);
      w->count = 0;
    }
    w->code = code;
    int64_t take = kRunLimit - w->count < n ? kRunLimit - w->count : n;
    w->count += take;
    n -= take;
    if (w->count == kRunLimit && n > 0) {
      AppendItem(w);
      w->count = 0;
    }
  }
}

// The code a copy takes: without the reservation mark, a train's cell as the code under it.
static uint32_t CopiedCode(int x, int y, int level, CellCode code) {
  if (code < CELL_EMPTY && (code >= 0x8000 || (code & 0x4000))) return GetCellResolved(x, y, level);
  return code;
}

static int WriteCells(const BlockBox& b, BlockWork* work) {
  static CellWriter w;
  w.length = 0;
  w.count = 0;
  w.failure = 0;
  for (int level = b.l1; level <= b.l2; level++)
    for (int y = b.y1; y <= b.y2 && !w.failure; y++) {
      ShowBlockRow(work, LANG_ID(3181), y);
      for (int x = b.x1; x <= b.x2 && !w.failure;) {
        int end = (x | 63) < b.x2 ? (x | 63) : b.x2;
        const CellCode* p = GetCellAddress(x, y, level);
        if (!p) {
          AddCells(&w, CELL_EMPTY, end - x + 1);
        } else {
          for (int i = 0; i <= end - x; i++) AddCells(&w, CopiedCode(x + i, y, level, p[i]), 1);
        }
        x = end + 1;
      }
    }
  if (w.failure) return w.failure;
  AppendItem(&w);
  if (w.failure) return w.failure;
  return w.length ? AppendCopyLine(w.line) : 0;
}

static int WriteFamilySections(const BlockBox& b) {
  const ElementBox box = ToElementBox(b);
  for (const ElementFamily& f : ElementFamilies) {
    int r = f.writeCopyText ? f.writeCopyText(box) : WriteCopyTextMarker(f.copyTag, u'A');
    if (!r && !f.writeCopyText) r = WriteCopyTextMarker(f.copyTag, u'E');
    if (r) return r;
  }
  return 0;
}

int CopyBlockToClipboard(int x1, int y1, int l1, int x2, int y2, int l2) {
  BlockBox b = SortedBox(x1, y1, l1, x2, y2, l2);
  int r = ClearClipboard();
  if (r) return r;
  BeginClipboardLines();
  char16_t header[128];
  CopyString(header, kFormatName);
  int n = StringLength(header);
  FormatCopyLine(header + n, 128 - n, ",%u,%i,%i,%i,%i,%i,%i", (unsigned)COPYTEXT_VERSION, b.x1,
                 b.y1, b.l1, b.x2, b.y2, b.l2);
  r = AppendCopyLine(header);
  if (r) {
    EndClipboardLines();
    ClearClipboard();
    return r;
  }
  BlockWork work;
  BeginBlockWork(&work, LANG_ID(3180));
  r = WriteCells(b, &work);
  if (!r) r = WriteFamilySections(b);
  int handed = EndClipboardLines();
  if (!r) r = handed;
  if (r) ClearClipboard();  // no partial copy text is left
  CloseBlockWork(&work);
  return r;
}

int CopyCellToClipboard(int x, int y, int level) {
  return CopyBlockToClipboard(x, y, level, x, y, level);
}

// ---- reading the header ----------------------------------------------------------------------------------
int ReadCopyTextHeader(int* x1, int* y1, int* l1, int* x2, int* y2, int* l2) {
  char16_t line[256];
  if (ReadCopyLine(0, 200, line)) return 1;
  int n = StringLength(kFormatName);
  for (int i = 0; i < n; i++)
    if (line[i] != kFormatName[i]) return 1;
  if (line[n] != u',') return 1;
  static const int kVersion[1] = {10};
  int64_t version;
  if (ParseCopyFields(line + n + 1, kVersion, 1, &version) < 1) return 1;
  static const int kBases[7] = {10, -10, -10, -10, -10, -10, -10};
  int64_t v[7];
  if (ParseCopyFields(line + n + 1, kBases, 7, v) != 7) return version != COPYTEXT_VERSION ? 2 : 1;
  if (version != COPYTEXT_VERSION) return 2;
  for (int i = 1; i < 7; i++)
    if (v[i] < INT32_MIN || v[i] > INT32_MAX) return 1;
  int c[6] = {(int)v[1], (int)v[2], (int)v[3], (int)v[4], (int)v[5], (int)v[6]};
  if (!GridPositionValid(c[0], c[1], c[2]) || !GridPositionValid(c[3], c[4], c[5]) || c[0] > c[3] ||
      c[1] > c[4] || c[2] > c[5])
    return 1;
  *x1 = c[0], *y1 = c[1], *l1 = c[2], *x2 = c[3], *y2 = c[4], *l2 = c[5];
  return 0;
}

// ---- pasting ----------------------------------------------------------------------------------------------
struct CellReader {
  char16_t line[COPYTEXT_LINE_READ + 2];
  int index;  // the line held
  int place;  // the next unit in it
  int length;
  int fault;  // 3 bad text
};

static int DigitOf(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// A hexadecimal number at the place (at most 8 digits): 0, or 1 when there is none.
static int ReadHex(CellReader* r, int64_t* value) {
  int64_t v = 0;
  int digits = 0;
  while (r->place < r->length && DigitOf(r->line[r->place]) >= 0) {
    if (++digits > 8) return 1;
    v = v * 16 + DigitOf(r->line[r->place++]);
  }
  *value = v;
  return digits ? 0 : 1;
}

// The next item: a code and its count of cells. 0, or 1 bad text.
static int NextItem(CellReader* r, uint32_t* code, int64_t* count) {
  if (r->place >= r->length) {
    if (ReadCopyLine(++r->index, COPYTEXT_LINE_READ, r->line)) return 1;
    r->length = StringLength(r->line);
    r->place = 0;
  }
  int64_t c = 1, v;
  char16_t lead = r->line[r->place];
  if (lead == u'L') {
    r->place++;
    if (ReadHex(r, &c)) return 1;
    v = CELL_EMPTY;
  } else if (lead == u'K') {
    r->place++;
    if (ReadHex(r, &c) || r->place >= r->length || r->line[r->place++] != u'-' || ReadHex(r, &v))
      return 1;
  } else if (ReadHex(r, &v)) {
    return 1;
  }
  if (r->place < r->length) {
    if (r->line[r->place] != u',') return 1;
    r->place++;
  }
  // A code the grid does not store, a track code with the reservation mark or an empty run is
  // bad text.
  if (c < 1 || v > 0xFFFF || (v < 0x8000 && (v & 0x4000)) ||
      (v != CELL_EMPTY && !IsStorableGridCode((uint32_t)v)))
    return 1;
  *code = (uint32_t)v;
  *count = c;
  return 0;
}

// Writes the cells of the copy into the target box: 0, 1 a cell cannot be written, 3 bad text.
// *nextLine receives the line after the cell lines.
static int ReadCells(const BlockBox& t, BlockWork* work, int* nextLine) {
  static CellReader r;
  r.index = 0;
  r.place = r.length = 0;
  const int64_t w = t.x2 - t.x1 + 1, h = t.y2 - t.y1 + 1;
  const int64_t total = w * h * (t.l2 - t.l1 + 1);
  int64_t done = 0;
  while (done < total) {
    uint32_t code;
    int64_t count;
    if (NextItem(&r, &code, &count) || count > total - done) return 3;
    if (code == CELL_EMPTY) {  // empty cells leave the target untouched
      done += count;
      continue;
    }
    for (int64_t k = 0; k < count; k++, done++) {
      int level = t.l1 + (int)(done / (w * h));
      int y = t.y1 + (int)(done % (w * h) / w);
      int x = t.x1 + (int)(done % w);
      if (x == t.x1) ShowBlockRow(work, LANG_ID(3181), y);
      if (!SetCell(x, y, level, code)) return 1;
    }
  }
  if (r.place < r.length) return 3;  // more items than cells
  *nextLine = r.index + 1;
  return 0;
}

// A family without a reader accepts only its empty section.
static int ReadEmptySection(const ElementFamily& f, int* index) {
  char16_t line[64];
  if (ReadCopyLine(*index, 40, line) || !IsCopyTextMarker(line, f.copyTag, u'A')) return 1;
  if (ReadCopyLine(*index + 1, 40, line) || !IsCopyTextMarker(line, f.copyTag, u'E')) return 1;
  *index += 2;
  return 0;
}

// Takes back a paste that failed: the whole target box (it was free) with the records the readers
// made there and elsewhere; the modified flag as it was.
static void UndoPaste(const BlockBox& t, int wasModified) {
  ElementBox box = ToElementBox(t);
  for (const ElementFamily& f : ElementFamilies)
    if (f.pasteUndo) f.pasteUndo(box);
  DeleteBoxElements(t);
  ClearBoxCells(t);
  UpdateUsedArea(0, 0, 0, 0);
  if (!wasModified) ClearNetModified();
  InvalidateViews(2);
}

int PasteBlockFromClipboard(int x, int y, int level) {
  int x1, y1, l1, x2, y2, l2;
  int h = ReadCopyTextHeader(&x1, &y1, &l1, &x2, &y2, &l2);
  if (h == 1) return PASTE_NO_TEXT;
  if (h == 2) return PASTE_VERSION;
  const int64_t dx = (int64_t)x - x1, dy = (int64_t)y - y1, dlevel = (int64_t)level - l2;
  if (x < 0 || x2 + dx > GRID_MAX_XY || y < 0 || y2 + dy > GRID_MAX_XY ||
      l1 + dlevel < GRID_LEVEL_BOTTOM || level > 0)
    return PASTE_OUTSIDE;
  const BlockBox t = {x, y, (int)(l1 + dlevel), (int)(x2 + dx), (int)(y2 + dy), level};
  if (IsBlockOccupied(t.x1, t.y1, t.l1, t.x2, t.y2, t.l2)) return PASTE_OCCUPIED;
  const int wasModified = IsNetModified();
  BlockWork work;
  BeginBlockWork(&work, LANG_ID(3182));
  for (const ElementFamily& f : ElementFamilies)
    if (f.pasteBegin) f.pasteBegin();
  int next = 0;
  int result = ReadCells(t, &work, &next);
  uint32_t warnings = 0;
  if (!result) {
    const ElementBox target = ToElementBox(t);
    SetCopyTextTarget(&target);
    for (const ElementFamily& f : ElementFamilies) {
      if (!f.readCopyText) {
        if (ReadEmptySection(f, &next)) result = PASTE_BAD_TEXT;
      } else {
        int r = f.readCopyText(&next, (int)dx, (int)dy, (int)dlevel);
        if (r == FamilyPasteFatal(f))
          result = PASTE_BAD_TEXT;
        else if (r && f.pasteWarnings)
          warnings |= f.pasteWarnings(r);
      }
      if (result) break;
    }
    SetCopyTextTarget(nullptr);
  }
  CloseBlockWork(&work);
  if (result) {
    UndoPaste(t, wasModified);
    return result;
  }
  SetMarkedBlock(t.x1, t.y1, t.l1, t.x2, t.y2, t.l2, 0);
  FinishBlockChange();
  return warnings ? (int)(warnings | PASTE_WARNINGS) : PASTE_DONE;
}

int PasteCellFromClipboard(int x, int y, int level) {
  int m[6];
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  int mode = SetBlockMarkMode(3);
  int x1, y1, l1, x2, y2, l2;
  int h = ReadCopyTextHeader(&x1, &y1, &l1, &x2, &y2, &l2);
  if (h == 1) return PASTE_NO_TEXT;
  if (h == 2) return PASTE_VERSION;
  if (x1 != x2 || y1 != y2 || l1 != l2) return PASTE_NOT_ONE_CELL;
  int r = PasteBlockFromClipboard(x, y, level);
  SetMarkedBlock(m[0], m[1], m[2], m[3], m[4], m[5], 1);
  SetBlockMarkMode(mode ? 1 : 0);
  return r;
}
