// The picture export: the run-length coding and header fields as tables, the monochrome padding,
// the pictures of a generated network read back by an independent reader (ImageMagick) in both
// colour modes at scales 1 and 16 with odd and even widths, the marked block and a block below
// level 0, and the temporary file that replaces the old picture only once it is complete.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "core/file_calls_test_util.h"
#include "core/platform_file_fault.h"
#include "core/stream.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "model/picture_export.h"
#include "netfile_test_util.h"
#include "views/block_commands.h"
#include "views/view_services.h"

namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& line) {
  std::vector<uint8_t> out(line.size() * 2 + 2);
  out.resize((size_t)EncodePcxLine(line.data(), (int)line.size(), out.data()));
  return out;
}

TEST(PcxCoding, RunsAndSingleBytes) {
  const struct {
    const char* name;
    std::vector<uint8_t> line, coded;
  } cases[] = {
      {"70 equal pixels", std::vector<uint8_t>(70, 7), {0xFF, 7, 0xC7, 7}},
      {"a single pixel of 200", {200}, {0xC1, 200}},
      {"a single pixel below 192", {191}, {191}},
      {"63 and 64 equal pixels", std::vector<uint8_t>(64, 0x30), {0xFF, 0x30, 0x30}},
      {"two equal, then different", {133, 133, 5, 0xC0, 0xC0, 0xC0}, {0xC2, 133, 5, 0xC3, 0xC0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.line), c.coded) << c.name;
}

TEST(PcxCoding, HeaderFields) {
  const struct {
    int width, height, scale, mono;
    int xMax, yMax, pixels, lines, bytesPerLine;
  } cases[] = {
      {17, 17, 16, 1, 1, 1, 2, 2, 1},   // scale 16 on 17 x 17 cells: 2 x 2 pixels
      {20, 3, 1, 1, 19, 2, 20, 3, 3},   // 20 monochrome pixels: three bytes a line
      {21, 5, 2, 0, 10, 2, 11, 3, 11},  // 8 bits: bytes a line not rounded to even
      {16, 16, 16, 0, 0, 0, 1, 1, 1},  {8192, 8192, 16, 1, 511, 511, 512, 512, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " /" << c.scale);
    PcxHeaderInfo h = PcxHeaderFor(c.width, c.height, c.scale, c.mono);
    EXPECT_EQ(h.xMax, c.xMax);
    EXPECT_EQ(h.yMax, c.yMax);
    EXPECT_EQ(h.pixelsPerLine, c.pixels);
    EXPECT_EQ(h.lines, c.lines);
    EXPECT_EQ(h.bytesPerLine, c.bytesPerLine);
    uint8_t b[PCX_HEADER_BYTES];
    BuildPcxHeader(h, b);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[1], 5);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], c.mono ? 1 : 8);
    EXPECT_EQ(b[8] | b[9] << 8, c.xMax);
    EXPECT_EQ(b[10] | b[11] << 8, c.yMax);
    EXPECT_EQ(b[12] | b[13] << 8, c.pixels);
    EXPECT_EQ(b[14] | b[15] << 8, c.lines);
    EXPECT_EQ(b[65], 1);
    EXPECT_EQ(b[66] | b[67] << 8, c.bytesPerLine);
    EXPECT_EQ(b[68] | b[69] << 8, c.mono ? 0 : 1);
    if (c.mono) {
      EXPECT_EQ(b[16] | b[17] | b[18], 0);    // entry 0 black
      EXPECT_EQ(b[19] & b[20] & b[21], 255);  // entry 1 white
    }
    for (int i = 70; i < 128; i++) EXPECT_EQ(b[i], 0) << i;
  }
}

// The shell's output of a command.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

struct PictureExport : ::testing::Test {
  std::string folder;
  void SetUp() override {
    NetTestSetUp();
    folder = OutputDir();
    SetKindFolder(FILE_KIND_PICTURE, std::u16string(folder.begin(), folder.end()).c_str());
    SetPictureMode(PICTURE_MODE_MONO);
    SetPictureScale(1);
  }
  void TearDown() override {
    ClearFileFaults();
    ResetPictureOptions();
    SetBlockMarkMode(4);
    NetTestTearDown();
  }
  // A small generated network: a straight track row, a block of symbols and a track far away,
  // so that the used area has absent blocks inside it.
  static void BuildNetwork(int width) {
    ClearGrid();
    for (int x = 0; x < width; x++) SetCell(100 + x, 50, 0, 0x0001);  // straight track
    for (int y = 52; y < 56; y++)
      for (int x = 100; x < 104; x++) SetCell(x, y, 0, 0xC801);
    SetCell(100 + width - 1, 200, 0, 0x0001);  // the area's far corner
    SetCell(105, 60, -2, 0x0001);              // below level 0: not in the picture
    UpdateUsedArea(0, 0, 0, 0);
  }
  std::string Path(const char* name) const { return folder + name; }
  // Every pixel as ImageMagick reads it: "x,y" -> "r,g,b".
  std::map<std::string, std::string> Pixels(const char* name) const {
    std::map<std::string, std::string> m;
    std::string text = Shell("convert '" + Path(name) + "' -depth 8 txt:-");
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      at = end + 1;
      size_t colon = line.find(": ("), close = line.find(')');
      if (line.empty() || line[0] == '#' || colon == std::string::npos ||
          close == std::string::npos)
        continue;
      m[line.substr(0, colon)] = line.substr(colon + 3, close - colon - 3);
    }
    return m;
  }
  static std::string Rgb(uint32_t bgr) {
    return std::to_string(bgr & 0xFF) + "," + std::to_string(bgr >> 8 & 0xFF) + "," +
           std::to_string(bgr >> 16 & 0xFF);
  }
};

TEST_F(PictureExport, ImageMagickReadsEachModeScaleAndWidth) {
  if (Shell("command -v convert").empty()) GTEST_SKIP() << "ImageMagick is not installed";
  const struct {
    int width, mode, scale;
  } cases[] = {{37, 1, 1},  {40, 1, 1},  {37, 2, 1},  {40, 2, 1},
               {37, 1, 16}, {40, 1, 16}, {37, 2, 16}, {40, 14, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "width " << c.width << " mode " << c.mode << " scale " << c.scale);
    BuildNetwork(c.width);
    SetPictureMode(c.mode);
    SetPictureScale(c.scale);
    ASSERT_EQ(WritePcxPicture(u"net.pcx", 0), 0);
    const int w = (c.width + c.scale - 1) / c.scale, h = (151 + c.scale - 1) / c.scale;
    EXPECT_EQ(Shell("identify -format '%w %h' '" + Path("net.pcx") + "'"),
              std::to_string(w) + " " + std::to_string(h));
    // The class each pixel stands for: the cell's class at scale 1 (absent blocks are
    // background), else the class of the square.
    auto classAt = [&](int px, int py) {
      const int x = 100 + px * c.scale, y = 50 + py * c.scale;
      int cls = c.scale > 1               ? GetOverviewWindowCellClass(x, y)
                : GetCellAddress(x, y, 0) ? GetOverviewCellClass(GetCell(x, y, 0), x, y)
                                          : PCX_CLASS_BACKGROUND;
      return cls == 100 ? 99 : cls;
    };
    const std::map<std::string, std::string> pixels = Pixels("net.pcx");
    ASSERT_EQ(pixels.size(), (size_t)(w * h));
    // Monochrome: background and everything else are the two colours black and white, each
    // pixel the one of its class (which one stands for the background is the reader's choice:
    // this reader shows a set bit as black whatever the palette says).
    const std::string background = pixels.at("0,1"), other = pixels.at("0,0");
    if (c.mode & PICTURE_MODE_MONO) {
      ASSERT_EQ(classAt(0, 1), PCX_CLASS_BACKGROUND);
      ASSERT_NE(classAt(0, 0), PCX_CLASS_BACKGROUND);
      EXPECT_TRUE((background == "0,0,0" && other == "255,255,255") ||
                  (background == "255,255,255" && other == "0,0,0"))
          << background << " " << other;
    }
    int backgroundPixels = 0;
    for (int py = 0; py < h; py++)
      for (int px = 0; px < w; px++) {
        const int cls = classAt(px, py);
        backgroundPixels += cls == PCX_CLASS_BACKGROUND;
        const std::string expected = (c.mode & PICTURE_MODE_MONO)
                                         ? (cls == PCX_CLASS_BACKGROUND ? background : other)
                                         : Rgb(GetColour(cls) & 0xFFFFFF);
        ASSERT_EQ(pixels.at(std::to_string(px) + "," + std::to_string(py)), expected)
            << px << "," << py << " class " << cls;
      }
    EXPECT_GT(backgroundPixels, 0);
    EXPECT_LT(backgroundPixels, w * h);
  }
}

// The area's far corner row holds the only cell of its row far right: the monochrome padding of
// the last byte is white (1 bits), and the bytes of a 20-pixel line are three.
TEST_F(PictureExport, MonochromePaddingAndFileLayout) {
  ResetDisplayColours();
  BuildNetwork(20);
  ASSERT_EQ(WritePcxPicture(u"mono.pcx", 0), 0);
  std::vector<uint8_t> f = ReadWholeFile(Path("mono.pcx"));
  ASSERT_GT(f.size(), 130u);
  EXPECT_EQ(f[66] | f[67] << 8, 3);
  // First line: 20 track cells (black, 0 bits) then 4 padding bits of 1: 00 00 0F, coded as
  // C2 00 0F.
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 128, f.begin() + 131),
            (std::vector<uint8_t>{0xC2, 0x00, 0x0F}));
  // 8 bits: the palette follows the image, 12 and 256 entries.
  SetPictureMode(PICTURE_MODE_COLOUR);
  ASSERT_EQ(WritePcxPicture(u"colour.pcx", 0), 0);
  f = ReadWholeFile(Path("colour.pcx"));
  ASSERT_GT(f.size(), 128u + 769u);
  const size_t palette = f.size() - 769;
  EXPECT_EQ(f[palette], 12);
  // Entries of the colour table, as the overview draws the classes: track (class 97) in the
  // default red 0xFC5454, the background of level 0 (133) in the default black.
  for (int cls : {97, 133}) {
    const uint32_t c = GetColour(cls) & 0xFFFFFF;
    EXPECT_EQ(f[palette + 1 + cls * 3], c & 0xFF) << cls;
    EXPECT_EQ(f[palette + 1 + cls * 3 + 1], c >> 8 & 0xFF) << cls;
    EXPECT_EQ(f[palette + 1 + cls * 3 + 2], c >> 16 & 0xFF) << cls;
  }
  EXPECT_EQ(GetColour(97) & 0xFFFFFF, 0x5454FCu);
  for (int i = 184; i < 256; i++) EXPECT_EQ(f[palette + 1 + i * 3] | f[palette + 2 + i * 3], 0);
  const uint32_t c5 = GetColour(5) & 0xFFFFFF;
  EXPECT_EQ(f[16 + 15], c5 & 0xFF);  // header palette entry 5
}

TEST_F(PictureExport, MarkedBlockAndABlockBelowLevelZero) {
  BuildNetwork(40);
  SetMarkLevelMode(2, 0);
  SetMarkedBlock(102, 51, 0, 110, 54, 0, 0);
  ASSERT_EQ(WritePcxPicture(u"block.pcx", 1), 0);
  std::vector<uint8_t> f = ReadWholeFile(Path("block.pcx"));
  ASSERT_GT(f.size(), 128u);
  EXPECT_EQ(f[8] | f[9] << 8, 8);    // 9 columns
  EXPECT_EQ(f[10] | f[11] << 8, 3);  // 4 rows
  SetMarkedBlock(102, 51, -2, 110, 54, -3, 0);
  ASSERT_EQ(WritePcxPicture(u"below.pcx", 1), 0);
  f = ReadWholeFile(Path("below.pcx"));
  EXPECT_EQ(f[8] | f[9] << 8, 39);  // the used area instead
  EXPECT_EQ(f[10] | f[11] << 8, 150);
  SetMarkLevelMode(0, 0);
}

// A failed write leaves the old picture as it was and no temporary file beside it; a complete
// one replaces it. (The picture is smaller than the stream's buffer: its writes fail at the close.)
TEST_F(PictureExport, TheOldFileStaysOnAFailure) {
  BuildNetwork(30);
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const struct {
    FileFaultKind fault;
    int result;
  } cases[] = {{FILE_FAULT_OPEN, 3},  {FILE_FAULT_WRITE, 4}, {FILE_FAULT_SHORT_WRITE, 5},
               {FILE_FAULT_CLOSE, 4}, {FILE_FAULT_FLUSH, 4}, {FILE_FAULT_REPLACE, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    WriteWholeFile(Path("keep.pcx"), old);
    SetFileFault(c.fault, 1);
    EXPECT_EQ(WritePcxPicture(u"keep.pcx", 0), c.result);
    ClearFileFaults();
    EXPECT_EQ(ReadWholeFile(Path("keep.pcx")), old);
    EXPECT_TRUE(ReadWholeFile(Path("keep.pcx.~tmp")).empty());
    EXPECT_EQ(Shell("ls -a '" + folder + "' | grep -c '~tmp'"), "0");
  }
  StartRecordingFileCalls();
  EXPECT_EQ(WritePcxPicture(u"keep.pcx", 0), 0);
  StopRecordingFileCalls();
  // The complete picture reaches the disk before it is closed and takes the name.
  std::string faults;
  EXPECT_EQ(FilesMovedIntoPlace(RecordedFileCalls(), &faults),
            std::vector<std::string>({"keep.pcx.~tmp>keep.pcx"}));
  EXPECT_EQ(faults, "");
  std::vector<uint8_t> f = ReadWholeFile(Path("keep.pcx"));
  ASSERT_GT(f.size(), 128u);
  EXPECT_EQ(f[0], 10);
}

}  // namespace
