// Fuzz target of the route point's action fields as another program may have put them on the
// clipboard: the text read as the seven lines of a route point's copy fills each field within its
// capacity (fields of exactly that size, so a write past one is seen); the action word and values
// lines, and the whole input taken as a values text, read either not at all or into values that
// format into the field and read back equal.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "core/platform.h"
#include "signalling/element_dialogs.h"

namespace {
void CheckValues(const char16_t* text) {
  int32_t v[4] = {7, 7, 7, 7};
  if (!ReadRoutePointActionValues(text, v)) {
    if (v[0] != 7 || v[1] != 7 || v[2] != 7 || v[3] != 7) __builtin_trap();  // left alone
    return;
  }
  std::vector<char16_t> field(RP_ACTION_VALUES_CHARS + 8, 0xFFFF);
  FormatRoutePointActionValues(v, field.data(), RP_ACTION_VALUES_CHARS);
  if (StringLength(field.data()) >= RP_ACTION_VALUES_CHARS) __builtin_trap();
  int32_t back[4] = {};
  if (!ReadRoutePointActionValues(field.data(), back) || memcmp(back, v, sizeof v) != 0)
    __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MsgSeamReset();
  size_t n = size / 2 > 8000 ? 8000 : size / 2;
  std::vector<char16_t> text(n + 1, 0);
  if (n) memcpy(text.data(), data, n * 2);
  CheckValues(text.data());
  ClipSeamReset();
  UnicodeFlag = 1;
  ClipSeamPut(WRAP_CF_UNICODETEXT, data, size);
  const int capacities[6] = {ELEMENT_LIST_CHARS, ELEMENT_LIST_CHARS, RP_ACTION_WORD_CHARS,
                             ELEMENT_LIST_CHARS, ELEMENT_LIST_CHARS, RP_ACTION_VALUES_CHARS};
  std::vector<char16_t> fields[6];
  char16_t* pointers[6];
  for (int i = 0; i < 6; i++) {
    fields[i].assign((size_t)capacities[i], 0);
    pointers[i] = fields[i].data();
  }
  uint32_t type = PasteElementListsFromClipboard(pointers, capacities);
  (void)type;
  for (int i = 0; i < 6; i++)
    if (StringLength(pointers[i]) >= capacities[i]) __builtin_trap();
  uint32_t word = 0;
  ReadTypedUnsigned(pointers[2], &word);
  CheckValues(pointers[5]);
  return 0;
}
