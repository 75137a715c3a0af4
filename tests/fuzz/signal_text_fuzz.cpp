// Fuzz target of the text readers of signal conditions and signed system lists: any text is
// parsed against a few systems (the question that would create a system is answered no); what
// parses must format and parse back to the same tokens.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "core/msgbox_seam.h"
#include "model/grid.h"
#include "signalling/signals.h"

static void InitOnce() {
  static int done = 0;
  if (done) return;
  done = 1;
  if (InitGrid()) abort();
  InitSignals();
  const char16_t* names[] = {u"A", u"B", u"Long_name-17", u"x"};
  for (uint32_t i = 0; i < 4; i++)
    if (SetSignalSystem(CreateSignalSystem(i + 1), names[i], 0, nullptr, 0, nullptr, 0, 0, 0, 2, 1,
                        (int)i % 3))
      abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitOnce();
  MsgSeamReset();
  char16_t text[700];
  size_t n = size / 2 > 699 ? 699 : size / 2;
  std::memcpy(text, data, n * 2);
  text[n] = 0;
  uint32_t tokens[SIGNAL_TOKENS_MAX];
  int count = ParseConditionExpression(text, tokens);
  if (count > SIGNAL_TOKENS_MAX) abort();
  if (count > 0) {
    char16_t back[1300];
    FormatConditionExpression(back, 1300, tokens, count);
    uint32_t again[SIGNAL_TOKENS_MAX];
    if (ParseConditionExpression(back, again) != count) abort();
    if (std::memcmp(tokens, again, (size_t)count * sizeof(uint32_t))) abort();
  }
  int32_t list[SIGNAL_ACTIONS_MAX];
  int m = ParseSignedSystemList(text, list);
  if (m > SIGNAL_ACTIONS_MAX) abort();
  if (m > 0) {
    char16_t back[1000];
    FormatSignedSystemList(back, 1000, list, m);
    int32_t again[SIGNAL_ACTIONS_MAX];
    if (ParseSignedSystemList(back, again) != m) abort();
  }
  if (GetSignalSystemCount() != 4) abort();
  return 0;
}
