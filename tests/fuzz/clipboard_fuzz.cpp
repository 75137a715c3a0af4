// Fuzz target of the clipboard readers on what another program may have put there: text of either
// format without or with terminators, and bitmaps with any header; and the marked list copy of
// arbitrary lines (which may end anywhere); and lines appended singly and as one run. The native
// build's clipboard holds exactly the given bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/misc.h"
#include "core/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  data++;
  size--;
  ClipSeamReset();
  UnicodeFlag = mode & 1;
  const uint32_t format = (mode & 6) == 0   ? WRAP_CF_UNICODETEXT
                          : (mode & 6) == 2 ? WRAP_CF_TEXT
                                            : WRAP_CF_DIB;
  ClipSeamPut(format, data, size);
  char16_t line[64];
  for (int n = 0; n < 4; n++) {
    int r = ReadClipboardLine(n * (mode >> 3), 1 + (mode >> 2) % 63, line);
    if (r < 0 || r > 3 || StringLength(line) > 62) __builtin_trap();
  }
  void* dib = nullptr;
  size_t bytes = 0;
  if (ReadClipboardDib(&dib, &bytes) == 0) {
    if (bytes > size || memcmp(dib, data, bytes) != 0) __builtin_trap();
    MemFree(dib);
  }
  // The bytes as a list of lines, in a block of exactly their size: a list may end anywhere,
  // inside a code's parameter units or without its closing 0s.
  std::vector<char16_t> list(size / 2);
  if (!list.empty()) memcpy(list.data(), data, list.size() * 2);
  int r = CopyListToClipboard(list.data(), list.size());
  if (r != 0 && r != 3) __builtin_trap();
  // The first units as lines (split at their 0s) appended one by one and as one run: the same
  // text.
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < list.size() && i < 64; i++) {
    if (list[i]) {
      lines.back() += list[i];
    } else {
      lines.emplace_back();
    }
  }
  std::u16string single, run;
  for (int pass = 0; pass < 2; pass++) {
    ClipSeamReset();
    if (pass) BeginClipboardLines();
    for (const std::u16string& l : lines)
      if (AppendClipboardLine(l.c_str())) __builtin_trap();
    if (pass && EndClipboardLines()) __builtin_trap();
    std::u16string& text = pass ? run : single;
    for (int n = 0; n < 80 && ReadClipboardLine(n, 64, line) != 3; n++) text += line, text += u'|';
  }
  if (single != run) __builtin_trap();
  ClipSeamReset();
  UnicodeFlag = 1;
  return 0;
}
