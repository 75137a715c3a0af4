// The paste warnings of signal systems through the block paste: a system that cannot be made and
// one whose pattern is dropped each set their bit of the mask and show their message (native
// build: the message boxes are recorded).
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "core/msgbox_seam.h"
#include "core/timepattern.h"
#include "elements/clip_lines.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "trains/event_display.h"
#include "views/blocks.h"
#include "views/view_services.h"

namespace {
// Each test starts from a fresh grid with no signal systems and an empty event display; TearDown
// clears both again so nothing reaches the next test.
struct SignalPaste : ::testing::Test {
  void SetUp() override {
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ClearSignals();
    ClearEventDisplay();
  }
  void TearDown() override {
    ClearSignals();
    ClearEventDisplay();
  }
};
// Time-pattern bytes for the block's system; SetSignalSystem gets their length through sizeof, so
// the table carries its own size.
const uint8_t kSunday[] = {64, 8, 0, 30, TP_HOUR_END, TP_DAY_END, 0};
}  // namespace

TEST_F(SignalPaste, WarningsShowTheirMessages) {
  ClipLines clip;
  uint32_t block = CreateSignalSystem(0);
  ASSERT_EQ(
      SetSignalSystem(block, u"Block1", 0, nullptr, 0, kSunday, 1, sizeof kSunday, 90, 3, 2, 0), 0);
  ASSERT_EQ(SetCell(10, 5, 0, 440), 1);
  SignalElement* e = nullptr;
  ASSERT_EQ(CreateSignalElement(10, 5, 0, 0, 440, &e), 0);
  SignalElementFields f = {};
  f.name = u"Main";
  f.kind = e->kind;
  f.tokens = &block;
  f.tokenCount = 1;
  ASSERT_EQ(SetSignalElement(10, 5, 0, f), 0);
  ASSERT_EQ(CopyBlockToClipboard(10, 5, 0, 10, 5, 0), 0);
  // Snapshot of the copied lines: each case reloads it, so the edit made by one case never reaches
  // the other.
  const std::vector<std::u16string> text = Clip;
  static const struct {
    const char* what;
    int noIds;
    uint32_t bit, message;
  } cases[] = {
      {"no id for the system", 1, 5, 995},
      {"pattern dropped", 0, 6, 996},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearSignals();
    // A new grid and no systems, so the paste meets neither the systems of the copy nor what the
    // previous case pasted.
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    Clip = text;
    if (!c.noIds) {
      // Only the pattern case edits the copy: putting 99 into the second field of this pattern
      // line is what leads the paste to drop the pattern.
      auto at = std::find(Clip.begin(), Clip.end(), std::u16string(u"40,08,00,1e,fe,ff,00,"));
      ASSERT_NE(at, Clip.end());
      *at = u"40,99,00,1e,fe,ff,00,";
    }
    // Raising the count by SIGNAL_ID_MAX leaves no id for the pasted system; it is lowered right
    // after the paste, before any assertion can end the case early.
    if (c.noIds) Signals.systemCount += (int32_t)SIGNAL_ID_MAX;
    int r = PasteBlockFromClipboard(200, 200, 0);
    if (c.noIds) Signals.systemCount -= (int32_t)SIGNAL_ID_MAX;
    ASSERT_LT(r, 0) << "warnings";
    EXPECT_TRUE((uint32_t)r & 1u << c.bit);
    // Clearing the recorded message boxes first means only those raised by ShowPasteWarnings are
    // searched; message n is matched through help topic 50000 + n, so 995 is found as 50995.
    MsgSeamReset();
    ShowPasteWarnings((uint32_t)r);
    bool shown = false;
    for (int i = 0; i < MsgSeamCallCount(); i++)
      shown = shown || MsgSeamCall(i)->helpTopic == 50000 + c.message;
    EXPECT_TRUE(shown);
  }
}
