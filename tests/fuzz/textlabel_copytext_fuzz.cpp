// Fuzz target of the text labels' copy-text reader ("STRING"): the first two bytes are the paste
// offset, the rest is split into lines (at LF) and read as the clipboard text after a "STRING_A"
// line, into a store that already holds a label. The reader must keep the store sound (every run
// inside the grid, whole cells, list order) and, unless the text was bad, advance past the end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/misc.h"
#include "elements/element_store.h"
#include "elements/textlabel_copytext.h"
#include "model/grid.h"
#include "fuzz_copytext.h"
#include "model/textlabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitTexts();
    CopyTextReadLine = ReadFuzzCopyLine;
    ready = 1;
  }
  if (size < 2) return 0;
  int dx = (int8_t)data[0] * 300, dy = (int8_t)data[1] * 300;
  SetFuzzCopyLines(u"STRING_A", data + 2, size - 2);
  TextCellRecord seed = {{u'S', u'e', u'e', u'd'}, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR};
  if (SetTextCell(5, 5, 0, &seed) != TEXTSET_JOINED) abort();
  int index = 0;
  int r = ReadTextsText(&index, dx, dy, 0);
  if (r < 0 || r > 2) abort();
  if (r != 2 && (index < 2 || index > (int)FuzzCopyLines().size())) abort();
  int n = 0;
  const TextRun* prev = nullptr;
  for (const TextRun* t = GetFirstTextRun(); t; prev = t, t = t->next, n++) {
    if (!GridPositionValid(t->x, t->y, t->level) || t->length <= 0 || t->length % 4) abort();
    if (t->x + t->length / 4 - 1 > GRID_MAX_XY) abort();
    if (prev && (prev->y > t->y || (prev->y == t->y && prev->x > t->x))) abort();
    if (FindTextRunAt(t->x, t->y, t->level, nullptr) != t) abort();
  }
  if (n != GetTextRunCount()) abort();
  ClearTexts();
  return 0;
}
