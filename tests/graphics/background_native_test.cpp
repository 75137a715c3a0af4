// The background picture: the bitmap reader over the generated files and ImageMagick's (every
// depth, both row orders, padding, short tables, 40-, 108- and 124-byte headers) in each colour
// mode against the decoded pixels, the files it refuses, loading with its messages, the settings
// and the section that keeps the file while its picture is not loaded.
#include <gtest/gtest.h>
#include <sstream>
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "graphics/background.h"
#include "graphics/graphics_section.h"
#include "graphics_test_util.h"
#include "model/general_section.h"
#include "views/view_services.h"

namespace {
struct BitmapCase {
  std::string name;
  int result, width, height, bits;
};

std::vector<BitmapCase> Cases() {
  std::vector<uint8_t> t = ReadBytes(DataDir() + "bitmap_tests/cases.txt");
  std::istringstream in(std::string(t.begin(), t.end()));
  std::vector<BitmapCase> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    BitmapCase c;
    f >> c.name >> c.result >> c.width >> c.height >> c.bits;
    out.push_back(c);
  }
  return out;
}

class BackgroundPicture : public ::testing::Test {
 protected:
  // Restarts the stream layer so no file is left open from an earlier test. Points the network
  // file kind at the test data folder so bare names resolve there. Clears the message seam and any
  // picture a previous test left behind.
  void SetUp() override {
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    SetKindFolder(FILE_KIND_NETWORK, Wide(DataDir() + "bitmap_tests/").c_str());
    MsgSeamReset();
    ClearBackground();
    DocState.backgroundShown = 0;
  }
  // Puts the colour mode back to 1 so a later test does not inherit the mode this one set.
  void TearDown() override {
    ClearBackground();
    SetBackgroundColourMode(1);
    DocState.backgroundShown = 0;
    MsgSeamReset();
  }
  // Opens name.bmp as a network file and runs the reader. The stream is closed only when it is
  // still open, so a stream the reader already closed is not closed again.
  int Read(const std::string& name) {
    EXPECT_EQ(StreamOpenRead(Wide(name + ".bmp").c_str(), 0, FILE_KIND_NETWORK), 0) << name;
    int r = ReadBackgroundBitmap();
    if (StreamIsOpen()) StreamCloseRead();
    return r;
  }
};

// Mode 3 keeps 5 bits of red, 6 of green and 5 of blue, so 0x123456 compares as 0x103450. Every
// other mode compares exactly.
uint32_t Quantised(uint32_t c, int mode) { return mode == 3 ? c & 0xF8FCF8 : c; }
}  // namespace

TEST_F(BackgroundPicture, EveryFileInEveryModeGivesTheDecodedPixels) {
  std::vector<BitmapCase> cases = Cases();
  // Requiring at least 19 cases makes a truncated table fail instead of passing with few checks.
  ASSERT_GE(cases.size(), 19u);
  int magick = 0;
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // rfind at position 0 is a prefix test: it counts the files whose names begin with "im".
    magick += c.name.rfind("im", 0) == 0;
    for (int mode = 1; mode <= 4; mode++) {
      SCOPED_TRACE(mode);
      ASSERT_EQ(SetBackgroundColourMode(mode), 0);
      int r = Read(c.name);
      EXPECT_EQ(r, c.result);
      // A nonzero result must leave no pixel buffer and bits at -1; the size and pixel checks
      // below are skipped.
      if (r) {
        EXPECT_EQ(Background.pixels, nullptr) << "a failed read keeps no picture";
        EXPECT_EQ(Background.bits, -1);
        continue;
      }
      ASSERT_EQ(Background.width, c.width);
      ASSERT_EQ(Background.height, c.height);
      EXPECT_EQ(Background.bits, c.bits);
      // Modes 1 to 3 store in the format of the same number. Mode 4 chooses by depth: 32 bits
      // gives 1, 24 gives 2, 8 gives 4, 4 gives 5, and any other depth gives 6.
      int expectedFormat = mode < 4       ? mode
                           : c.bits == 32 ? 1
                           : c.bits == 24 ? 2
                           : c.bits == 8  ? 4
                           : c.bits == 4  ? 5
                                          : 6;
      EXPECT_EQ(Background.format, expectedFormat);
      std::vector<uint8_t> rgb = ReadBytes(DataDir() + "bitmap_tests/" + c.name + ".rgb");
      std::vector<uint8_t> idx = ReadBytes(DataDir() + "bitmap_tests/" + c.name + ".idx");
      // The .rgb file holds three bytes per pixel, so a 7 x 5 picture needs 105 bytes.
      ASSERT_EQ(rgb.size(), (size_t)(c.width * c.height * 3));
      int wrong = 0;
      for (int i = 0; i < c.width * c.height; i++) {
        uint32_t want = (uint32_t)rgb[i * 3] << 16 | (uint32_t)rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
        uint32_t got = GetBackgroundImagePixel((uint32_t)i);
        // Only the first three wrong pixels of each mode are reported. wrong++ counts every
        // mismatch but prints while it is below 3.
        if (got != Quantised(want, mode) && wrong++ < 3)
          ADD_FAILURE() << "pixel " << i << ": " << std::hex << got << " want " << want;
        // mode 4 keeps the file's index, also one past the colour table
        if (expectedFormat == 4 && !idx.empty()) {
          // Without an .idx file the index check is skipped.
          EXPECT_EQ(Background.pixels[i], idx[i]) << i;
        }
      }
    }
  }
  // The generated cases above are all checked before skipping when no ImageMagick files exist.
  if (!magick) GTEST_SKIP() << "ImageMagick was not found when the data was made";
  EXPECT_GE(magick, 4);
}

TEST_F(BackgroundPicture, StorageSizesOfTheModes) {
  // 10 x 3 at 4 bits: 3 bytes a pixel in mode 2, 2 in mode 3, 15 bytes in mode 4
  const struct {
    int mode;
    const char* file;
    int format;
  } rows[] = {{1, "gen_4", 1},  {2, "gen_4", 2},  {3, "gen_4", 3}, {4, "gen_4", 5},
              {4, "gen_24", 2}, {4, "gen_32", 1}, {4, "gen_1", 6}, {3, "gen_32", 3}};
  for (const auto& r : rows) {
    SetBackgroundColourMode(r.mode);
    ASSERT_EQ(Read(r.file), 0);
    EXPECT_EQ(Background.format, r.format) << r.file << " " << r.mode;
  }
  // Modes 0 and 5 are refused with 1 and leave the mode as it was. The last row set mode 3, so 3
  // is read back.
  EXPECT_EQ(SetBackgroundColourMode(0), 1);
  EXPECT_EQ(SetBackgroundColourMode(5), 1);
  EXPECT_EQ(GetBackgroundColourMode(), 3);
}

TEST_F(BackgroundPicture, LoadingReportsEachFailureWithItsMessage) {
  const struct {
    const char* name;
    int result;
    const char16_t* number;
  } rows[] = {{"gen_missing.bmp", 1, u"625"},
              {"gen_short.bmp", 2, u"626"},
              {"gen_16.bmp", 3, u"627"},
              {"gen_huge.bmp", 4, u"628"}};
  for (const auto& r : rows) {
    MsgSeamReset();
    SetBackgroundFileName(Wide(r.name).c_str());
    EXPECT_EQ(LoadBackgroundImage(), r.result) << r.name;
    // Each failure must raise exactly one message. Its title holds the message number and its text
    // holds the file name in quotes.
    ASSERT_EQ(MsgSeamCallCount(), 1) << r.name;
    std::u16string title(MsgSeamLastCall()->title), text(MsgSeamLastCall()->text);
    EXPECT_NE(title.find(r.number), std::u16string::npos) << r.name;
    EXPECT_NE(text.find(u"\"" + Wide(r.name) + u"\""), std::u16string::npos) << r.name;
    EXPECT_EQ(Background.pixels, nullptr);
    EXPECT_EQ(StreamIsOpen(), 0);
  }
  MsgSeamReset();
  SetBackgroundFileName(u"gen_24.bmp");
  EXPECT_EQ(LoadBackgroundImage(), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  int w, h, bits;
  // Null pointers skip the outputs that are not wanted.
  GetBackgroundSettings(nullptr, nullptr, nullptr, nullptr, &w, &h, &bits);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(bits, 24);
  // no file named: the shown flag goes off and the picture is freed
  DocState.backgroundShown = 1;
  SetBackgroundFileName(u"");
  EXPECT_EQ(LoadBackgroundImage(), 0);
  EXPECT_EQ(DocState.backgroundShown, 0);
  EXPECT_EQ(Background.pixels, nullptr);
  GetBackgroundSettings(nullptr, nullptr, nullptr, nullptr, &w, &h, &bits);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(bits, -1);
}

TEST_F(BackgroundPicture, SettersRefuseWhatDoesNotFit) {
  EXPECT_EQ(SetBackgroundFileName(nullptr), 1);
  std::u16string longName(260, u'a');
  // A 260-character name is refused and a 259-character one accepted.
  EXPECT_EQ(SetBackgroundFileName(longName.c_str()), 1);
  EXPECT_EQ(SetBackgroundFileName(longName.substr(1).c_str()), 0);
  const struct {
    int x, y, w, h, result;
  } rows[] = {{0, 0, 1, 1, 0},  {32767, 32767, 32767, 32767, 0},
              {-1, 0, 1, 1, 1}, {0, 32768, 1, 1, 1},
              {0, 0, 0, 1, 1},  {0, 0, 1, 0, 1}};
  // Each of x, y, width and height must lie within 0 to 32767, and width and height must be at
  // least 1. A row breaking either rule returns 1.
  for (const auto& r : rows)
    EXPECT_EQ(SetBackgroundPosition(r.x, r.y, r.w, r.h), r.result) << r.x << " " << r.y;
  int x, y, w, h;
  // Refused calls leave the last accepted values, those of the 32767 row.
  GetBackgroundSettings(&x, &y, &w, &h, nullptr, nullptr, nullptr);
  EXPECT_EQ(x, 32767);
  EXPECT_EQ(h, 32767);
}
