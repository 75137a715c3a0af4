// The copy text "HST" of the stops: an element line, the line list as a condition text and the
// weighted list (a count line, then one line per entry).
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lines.h"
#include "model/cellcodes.h"
#include "model/grid.h"

// Writes the HST_A marker, then for each record in the box an element line, a condition-text line
// when a line flag is set, and a count line plus one pair line per entry when HST_WEIGHTED is set.
// The first non-zero clipboard result stops the loop and is returned; the HST_E marker is written
// only after every line succeeded.
int WriteHstCopyText(const ElementBox& box) {
  SetInfoBoxText(GetLangText(LANG_ID(3300)));
  int r = WriteCopyTextMarker(u"HST", u'A');
  for (ElementHeader* h = HstStore.head; h && !r; h = h->next) {
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    const HstElement* e = (const HstElement*)h;
    char16_t line[COND_TEXT_CAPACITY];
    FormatCopyLine(line, 120, "%x,%x,%i,%x,%x,%x,%x,%x", h->x, h->y, h->level, e->categories,
                   e->flags, (uint32_t)e->directionMask, e->time, (uint32_t)e->state);
    r = AppendCopyLine(line);
    if (!r && (e->flags & (HST_ONLY_LINES | HST_EXCEPT_LINES))) {
      FormatConditions(line, COND_TEXT_CAPACITY, e->lines, e->lineCount, 0);
      r = AppendCopyLine(line);
    }
    if (!r && (e->flags & HST_WEIGHTED)) {
      FormatCopyLine(line, 20, "%x", (uint32_t)e->weightedCount);
      r = AppendCopyLine(line);
      for (int i = 0; i < e->weightedCount && !r; i++) {
        FormatCopyLine(line, 40, "%x,%x", e->weighted[2 * i], e->weighted[2 * i + 1]);
        r = AppendCopyLine(line);
      }
    }
  }
  return r ? r : WriteCopyTextMarker(u"HST", u'E');
}

// The line at *lineIndex is read and skipped; records follow until a line that does not parse as
// eight fields, which must be the HST_E marker. Returns 2 for bad or missing text and 1 when some
// record could not be made, and on either success result moves *lineIndex past the end marker.
int ReadHstCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(3300)));
  static char16_t line[COND_TEXT_CAPACITY + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n++, 120, line)) return 2;
  // Every field is hex except the level, a signed decimal that matches the writer's %i.
  static const int kFields[8] = {16, 16, -10, 16, 16, 16, 16, 16};
  static const int kOne[1] = {16}, kPair[2] = {16, 16};
  int notAdded = 0;
  for (;; n++) {
    if (ReadCopyLine(n, 120, line)) return 2;
    int64_t f[8];
    if (ParseCopyFields(line, kFields, 8, f) != 8) break;
    uint32_t flags = (uint32_t)f[4];
    static uint32_t lines[COND_MAX_WORDS];
    int lineCount = 0;
    if (flags & (HST_ONLY_LINES | HST_EXCEPT_LINES)) {
      if (ReadCopyLine(++n, COND_TEXT_CAPACITY - 1, line)) return 2;
      lineCount = ParseConditions(line, COND_KIND_ACTIONS, lines);
      if (lineCount > HST_MAX_LINE_WORDS) return 2;
      // An empty list, or one that CheckLineRefList rejects, is dropped together with the line
      // flags, so the stop is kept without line filtering.
      if (lineCount < 1 || CheckLineRefList(lines, lineCount)) {
        lineCount = 0;
        flags &= ~(HST_ONLY_LINES | HST_EXCEPT_LINES);
      }
    }
    uint32_t weighted[2 * HST_MAX_WEIGHTED];
    int weightedCount = 0;
    if (flags & HST_WEIGHTED) {
      int64_t count, pair[2];
      if (ReadCopyLine(++n, 120, line) || ParseCopyFields(line, kOne, 1, &count) != 1 ||
          count > HST_MAX_WEIGHTED)
        return 2;
      for (int i = 0; i < (int)count; i++) {
        if (ReadCopyLine(++n, 120, line) || ParseCopyFields(line, kPair, 2, pair) != 2) return 2;
        weighted[2 * i] = (uint32_t)pair[0];
        weighted[2 * i + 1] = (uint32_t)pair[1];
      }
      weightedCount = (int)count;
    }
    // Sums are kept in 64 bits and checked against the paste box before any narrowing to int.
    int64_t x = f[0] + dx, y = f[1] + dy, level = f[2] + dlevel;
    if (!CopyTextPositionOk(x, y, level)) return 2;
    if (ElementHeader* h = StoreFind(&HstStore, (int)x, (int)y, (int)level))
      StoreFree(&HstStore, h);
    if (CreateHstRecord((int)x, (int)y, (int)level, (uint32_t)f[3], flags, (uint32_t)f[5],
                        (uint32_t)f[6], (uint32_t)f[7], lines, lineCount, weighted,
                        weightedCount)) {
      // A record that cannot be made has its cell cleared, and reading continues with the next
      // record.
      SetCell((int)x, (int)y, (int)level, CELL_EMPTY);
      notAdded = 1;
    }
  }
  if (!IsCopyTextMarker(line, u"HST", u'E')) return 2;
  *lineIndex = n + 1;
  return notAdded;
}
