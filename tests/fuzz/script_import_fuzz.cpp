// Fuzz target of the drawing-script import: the first byte picks the script's form (narrow, or
// UTF-16 of either byte order with its mark) and the error answers, the second the length of the
// bytes taken from the end of the input as the file "info" that INFOTEXTFILE lines may name (both
// files lie in the fuzz scratch folder, the folder of scripts); the rest is the script. The run
// draws through the program's own track lines, symbols and info texts (lines longer than a block
// are only checked, to keep each run short) and must end with its file closed, every drawn label
// and info text on the grid.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "app/layer_hooks.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/element_store.h"
#include "elements/info.h"
#include "model/grid.h"
#include "model/script_import.h"
#include "model/textlabel.h"
#include "views/view_services.h"
#include "fuzz_scratch.h"

static std::string gScript8, gInfo8;
static uint8_t gAnswerBits;
static int gAsked;

static int ShortLine(int x1, int y1, int x2, int y2, int level, int width, int kind) {
  if (!GridPositionValid(x1, y1, level) || !GridPositionValid(x2, y2, level)) abort();
  if (width < 1 || width > 9 || (kind & 0x7FFF) < 1 || (kind & 0x7FFF) > 25 || !(kind & 0x8000))
    abort();
  int dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
  if (dx > 64 || dy > 64) return 0;
  return BuildTrackLine(x1, y1, x2, y2, level, width, kind);
}

// Go on, ignore, or stop by the bits of the first byte.
static int Answer(const char16_t*, const char16_t*, const char16_t*, const char16_t* text) {
  if (!text) abort();
  int bit = (gAnswerBits >> (gAsked++ % 4 * 2)) & 3;
  return bit == 3 ? 1 : bit == 2 ? SCRIPT_ANSWER_IGNORE : SCRIPT_ANSWER_GO_ON;
}

static void InitOnce() {
  if (!gScript8.empty()) return;
  std::string folder = FuzzScratchFolder("script_import_fuzz");
  gScript8 = folder + "script.qna";
  gInfo8 = folder + "info";
  if (StreamInit() || InitGrid()) abort();
  InitTexts();
  InitInfoTexts();
  SetLayerHooks();
  ScriptHooks.drawTrackLine = ShortLine;
  ScriptHooks.runErrorDialog = Answer;
  std::u16string wide(folder.begin(), folder.end());
  if (SetKindFolder(FILE_KIND_SCRIPT, wide.c_str())) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  if (size < 2) return 0;
  const int form = data[0] % 3;
  gAnswerBits = data[0];
  gAsked = 0;
  size_t infoLength = data[1] <= size - 2 ? data[1] : size - 2;
  FuzzWriteFile(gInfo8, data + size - infoLength, infoLength);
  const uint8_t* script = data + 2;
  size_t scriptLength = size - 2 - infoLength;
  std::string bytes;
  if (form == 0) {
    bytes.assign((const char*)script, scriptLength);
  } else {
    bytes = form == 1 ? "\xFF\xFE" : "\xFE\xFF";
    // Each byte of the input becomes one UTF-16 unit; pairs starting with 0xFF make wider units.
    for (size_t i = 0; i < scriptLength; i++) {
      uint16_t unit = script[i];
      if (script[i] == 0xFF && i + 1 < scriptLength) unit = (uint16_t)(script[++i] << 8 | 0x20);
      char lo = (char)(unit & 0xFF), hi = (char)(unit >> 8);
      bytes += form == 1 ? lo : hi;
      bytes += form == 1 ? hi : lo;
    }
  }
  FuzzWriteFile(gScript8, (const uint8_t*)bytes.data(), bytes.size());
  int r = ImportDrawingScript(u"script.qna");
  if (r != SCRIPT_DONE && r != SCRIPT_NO_END) abort();
  if (StreamIsOpen()) abort();
  for (const TextRun* t = GetFirstTextRun(); t; t = t->next)
    if (!GridPositionValid(t->x, t->y, t->level) || t->length % 4) abort();
  for (const ElementHeader* h = InfoStore.head; h; h = h->next)
    if (!GridPositionValid(h->x, h->y, h->level)) abort();
  ClearGrid();
  ClearTexts();
  FreeInfoList();
  return 0;
}
