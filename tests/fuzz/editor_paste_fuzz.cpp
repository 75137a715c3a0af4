// Fuzz target of the vehicle-graphics editor's two pastes: the pixel text and the clipboard
// picture, each at a selection corner the first bytes choose. A paste either succeeds or leaves
// every pixel as it was; no pixel outside the target area changes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/clipboard_seam.h"
#include "core/misc.h"
#include "core/platform.h"
#include "graphics/vehicle_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int asText = data[0] & 1;
  const int area = kEditorAreas[(data[0] >> 1) & 7];
  int w, h;
  EditorAreaShape(area, &w, &h, nullptr);
  const int x = (data[1] | (data[0] >> 4) << 8) % w, y = data[2] % h;
  data += 3;
  size -= 3;
  if (OpenEditorBuffer(VG_USER)) abort();
  Editor.length2 = 64, Editor.e1 = 16, Editor.e2 = 16, Editor.e3 = 8;
  for (uint32_t i = 0; i < VE_BUFFER_WORDS; i++) Editor.buffer[i] = i * 2654435761u;
  std::vector<uint32_t> before(Editor.buffer, Editor.buffer + VE_BUFFER_WORDS);
  EditorSelectCorner(area, x, y, 0);
  EditorSelectCorner(area, x, y, 1);
  ClipSeamReset();
  int r;
  if (asText) {
    std::vector<char16_t> text(size / 2 + 1, 0);
    memcpy(text.data(), data, size / 2 * 2);
    ClipSeamPut(WRAP_CF_UNICODETEXT, text.data(), text.size() * 2);
    r = EditorPaste();
  } else {
    r = EditorPasteDib(data, size);
  }
  uint32_t base;
  EditorAreaShape(area, &w, &h, &base);
  for (uint32_t i = 0; i < VE_BUFFER_WORDS; i++) {
    int inside = i >= base && i < base + (uint32_t)(w * h);
    if (Editor.buffer[i] != before[i] && (r != 0 || !inside)) abort();
  }
  if (r == 0 ? !EditorCanUndo() || !Editor.modified : EditorCanUndo() || Editor.modified) abort();
  if (r == 0) {  // undo gives back every pixel
    EditorUndo();
    if (memcmp(Editor.buffer, before.data(), before.size() * 4)) abort();
  }
  CloseEditorBuffer();
  return 0;
}
