// Fuzz target of the block paste: the input, split into lines at LF, is the whole clipboard text
// (header, cell lines, family sections). A paste into the empty grid must give one of its results;
// a failed paste must leave the grid and the stores empty, a paste must stay in its target box.
#include <cstdint>
#include <cstdlib>
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "elements/prell.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "signalling/switch_control.h"
#include "views/blocks.h"
#include "fuzz_copytext.h"

static void Reset() {
  ClearGrid();
  FreeDepots();
  InitDepots();
  ClearSwitches();
  FreeHstList();
  FreeLfstList();
  PrellDeleteAll();
  ClearTexts();
  ClearLineTable();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int ready = 0;
  if (!ready) {
    if (InitGrid()) abort();
    InitHstElements();
    InitTexts();
    if (!InitLineTable()) abort();
    CopyTextReadLine = ReadFuzzCopyLine;
    AskCreatePastedLine = [](const char16_t*) { return 121; };
    ready = 1;
  }
  SetFuzzCopyLines(u"", data, size);
  FuzzCopyLines().erase(FuzzCopyLines().begin());  // the input is the whole text
  int c[6];
  if (ReadCopyTextHeader(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) == 0 &&
      ((int64_t)(c[3] - c[0] + 1) * (c[4] - c[1] + 1) > 4096))
    return 0;  // larger blocks take longer, not another path
  const int x = 100, y = 200;
  int r = PasteBlockFromClipboard(x, y, 0);
  if (r < 0) {
    if (!((uint32_t)r & PASTE_WARNINGS)) abort();
  } else if (r > 7) {
    abort();
  }
  if (r >= 1 && r <= 7 &&
      (!IsGridEmpty() || HstStore.count || LfstStore.count || PrellStore.count ||
       SwitchStore.count || DepotCount || GetTextRunCount() || LineCount()))
    abort();
  if (r == 0 || r < 0) {
    int x2 = x + c[3] - c[0], y2 = y + c[4] - c[1];
    for (const ElementStore* s : {&HstStore, &LfstStore, &PrellStore, &SwitchStore})
      for (const ElementHeader* h = s->head; h; h = h->next)
        if (h->x < x || h->x > x2 || h->y < y || h->y > y2 || h->level > 0) abort();
  }
  Reset();
  return 0;
}
