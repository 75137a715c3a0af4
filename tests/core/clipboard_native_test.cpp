// The clipboard functions when the platform refuses: the clipboard cannot be opened, or does not
// take the text; the block given back is freed and the clipboard is closed every time; and a bitmap
// whose header claims more than the clipboard holds.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/misc.h"
#include "core/platform.h"

TEST(ClipboardRefused, EveryFunctionAnswersAndLeavesTheClipboardClosed) {
  ClipSeamReset();
  ClipSeamFailOpen(1);
  char16_t out[8] = u"x";
  void* dib = nullptr;
  EXPECT_EQ(ClearClipboard(), 1);
  EXPECT_EQ(AppendClipboardLine(u"a"), 2);
  EXPECT_EQ(CopyListToClipboard(u"a\0", 3), 2);
  EXPECT_EQ(ReadClipboardLine(0, 8, out), 2);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(ReadClipboardDib(&dib, nullptr), 2);

  ClipSeamReset();
  int32_t blocks = MemBlockCount;
  ClipSeamFailSet(1);
  EXPECT_EQ(AppendClipboardLine(u"a"), 2);
  EXPECT_EQ(CopyListToClipboard(u"a\0", 3), 2);
  EXPECT_EQ(MemBlockCount, blocks);  // the refused blocks were freed
  EXPECT_FALSE(ClipSeamIsOpen());

  ClipSeamReset();
  ASSERT_EQ(AppendClipboardLine(u"kept"), 0);
  EXPECT_EQ(MemBlockCount, blocks);  // the handed-over block left the counters
  EXPECT_FALSE(ClipSeamIsOpen());
  ClipSeamReset();
}

TEST(ClipboardRefused, RunOfLinesRefusedOrStartedOnABitmap) {
  ClipSeamReset();
  int32_t blocks = MemBlockCount;
  BeginClipboardLines();
  ClipSeamFailOpen(1);
  EXPECT_EQ(AppendClipboardLine(u"a"), 2);  // the first line takes the clipboard's text
  ClipSeamFailOpen(0);
  EXPECT_EQ(AppendClipboardLine(u"b"), 0);
  ClipSeamFailSet(1);
  EXPECT_EQ(EndClipboardLines(), 2);
  EXPECT_EQ(MemBlockCount, blocks);  // the run's text was freed
  EXPECT_FALSE(ClipSeamIsOpen());

  // A bitmap alone: the run's text replaces it, as the first single append empties the clipboard.
  ClipSeamReset();
  const uint8_t bits[48] = {40};
  ASSERT_EQ(ClipSeamPut(WRAP_CF_DIB, bits, sizeof bits), 0);
  BeginClipboardLines();
  EXPECT_EQ(AppendClipboardLine(u"a"), 0);
  EXPECT_EQ(EndClipboardLines(), 0);
  void* dib = nullptr;
  EXPECT_EQ(ReadClipboardDib(&dib, nullptr), 3);
  char16_t out[8];
  EXPECT_EQ(ReadClipboardLine(0, 8, out), 0);
  EXPECT_EQ(std::u16string(out), u"a");
  EXPECT_EQ(MemBlockCount, blocks);
  ClipSeamReset();
}

TEST(ClipboardRefused, AnotherProgramsTextOfTheSameSizeIsReadAnew) {
  ClipSeamReset();
  char16_t out[16];
  ASSERT_EQ(ClipSeamPut(WRAP_CF_UNICODETEXT, u"aa\r\nbb\r\ncc", 22), 0);
  EXPECT_EQ(ReadClipboardLine(2, 16, out), 0);
  EXPECT_EQ(std::u16string(out), u"cc");
  // The same size, so the block may well come back at the same place.
  ASSERT_EQ(ClipSeamPut(WRAP_CF_UNICODETEXT, u"dd\r\neeeeff", 22), 0);
  EXPECT_EQ(ReadClipboardLine(1, 16, out), 0);
  EXPECT_EQ(std::u16string(out), u"eeeeff");
  EXPECT_EQ(ReadClipboardLine(2, 16, out), 3);
  ClipSeamReset();
}

TEST(ClipboardRefused, TextWithoutTerminatorIsReadWithinItsBlock) {
  ClipSeamReset();
  const char16_t unterminated[3] = {u'a', u'b', u'c'};
  ASSERT_EQ(ClipSeamPut(WRAP_CF_UNICODETEXT, unterminated, sizeof unterminated), 0);
  char16_t out[16];
  EXPECT_EQ(ReadClipboardLine(0, 16, out), 0);
  EXPECT_EQ(std::u16string(out), u"abc");
  ASSERT_EQ(AppendClipboardLine(u"d"), 0);
  EXPECT_EQ(ReadClipboardLine(1, 16, out), 0);
  EXPECT_EQ(std::u16string(out), u"d");
  ClipSeamReset();
}

TEST(ClipboardRefused, BitmapClaimingMoreThanTheBlockIsNotCopied) {
  ClipSeamReset();
  std::vector<uint8_t> h(40, 0);
  const uint32_t size = 40, height = 100;
  const int32_t width = 100;
  const uint16_t bits = 24;
  memcpy(&h[0], &size, 4);
  memcpy(&h[4], &width, 4);
  memcpy(&h[8], &height, 4);
  memcpy(&h[14], &bits, 2);
  ASSERT_EQ(ClipSeamPut(WRAP_CF_DIB, h.data(), h.size()), 0);
  void* dib = nullptr;
  int32_t blocks = MemBlockCount;
  EXPECT_EQ(ReadClipboardDib(&dib, nullptr), 3);
  EXPECT_EQ(dib, nullptr);
  EXPECT_EQ(MemBlockCount, blocks);
  EXPECT_FALSE(ClipSeamIsOpen());
  ClipSeamReset();
}

TEST(ClipboardText, LinesEndedByCrLfOrALoneCrAreCopiedWhole) {
  const struct {
    const char16_t* text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"one", {u"one"}},
      {u"one\r\ntwo", {u"one", u"two"}},
      {u"one\rtwo\r\nthree", {u"one", u"two", u"three"}},  // a lone CR ends a line too
      {u"one\r\n", {u"one", u""}},
      {u"a\nb", {u"a\nb"}},
  };
  for (const auto& c : cases) {
    ClipSeamReset();
    ASSERT_EQ(CopyTextToClipboard(c.text, 1), 0);
    char16_t line[64];
    for (size_t i = 0; i < c.lines.size(); i++) {
      ASSERT_EQ(ReadClipboardLine((int)i, 64, line), 0);
      EXPECT_EQ(std::u16string(line), c.lines[i]);
    }
    EXPECT_EQ(ReadClipboardLine((int)c.lines.size(), 64, line), 3);
  }
  ClipSeamReset();
  ClipSeamFailSet(1);
  EXPECT_EQ(CopyTextToClipboard(u"x\r\ny", 1), 1);
  ClipSeamReset();
}

TEST(ClipboardText, ReadingJoinsTheLinesWhileTheyFit) {
  ClipSeamReset();
  ASSERT_EQ(CopyTextToClipboard(u"first\r\nsecond\r\nthird", 1), 0);
  char16_t b[64];
  EXPECT_EQ(ReadClipboardText(b, 64, 0, 0), 21);
  EXPECT_EQ(std::u16string(b), u"first\r\nsecond\r\nthird");
  EXPECT_EQ(ReadClipboardText(b, 64, 1, 1), 7);
  EXPECT_EQ(std::u16string(b), u"second");
  EXPECT_EQ(ReadClipboardText(b, 10, 0, 0), 10);
  EXPECT_EQ(std::u16string(b), u"first\r\nse");
  ClipSeamReset();
}
