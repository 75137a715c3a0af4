// The vehicle-graphics editor's model: painting, picking, selection, colour replacement,
// mirroring, undo and redo, copy and paste as text and as a picture, the zoom-1 source file and
// both save modes read back by their readers.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "app/settings_cmds.h"
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform.h"
#include "core/platform_file_fault.h"
#include "core/file_calls_test_util.h"
#include "graphics/graphics_section.h"
#include "graphics/vehicle_editor.h"
#include "graphics/cellbuf.h"
#include "graphics/colours.h"
#include "graphics/vehicle_editor_dialog.h"
#include "graphics/vehicle_editor_native.h"
#include "graphics/vehicles.h"
#include "graphics_test_util.h"
#include "model/general_section.h"

namespace {
constexpr uint32_t kCode = VG_USER;  // user file 1, record 0, slot 0: "ve-00-00.fzz"

std::string Folder() {
  std::string dir = ScratchDir() + "vehicle_editor/";
  std::filesystem::create_directories(dir + "zoom1");
  std::filesystem::create_directories(dir + "zoom2");
  return dir;
}

// A loaded set of one graphic with zoom-1 pixels numbered 1, 2, 3 ... in block order.
VehicleGraphicEntry* MakeGraphic(int length, int e1, int e2, int e3, int ends34) {
  auto* s = (VehicleGraphicSet*)MemAlloc(sizeof(VehicleGraphicSet));
  FillMem(s, 0, sizeof *s);
  s->id = VehicleSetId(kCode);
  s->count = 1;
  VehicleGraphicEntry* e = &s->entries[0];
  e->length = (int16_t)length;
  e->e1 = (int16_t)e1, e->e2 = (int16_t)e2, e->e3 = (int16_t)e3;
  e->flags = ends34 ? VG_ENDS34 : 0;
  uint32_t words = VehicleBlockWords(length, e1, e2, e3, ends34);
  e->pixels = (uint32_t*)MemAlloc(words * 4);
  for (uint32_t i = 0; i < words; i++) e->pixels[i] = i + 1;
  InsertVehicleGraphicSet(s, 0);
  return e;
}

uint32_t* Word(int area, int x, int y) {
  int w = 0;
  uint32_t base = 0;
  EditorAreaShape(area, &w, nullptr, &base);
  return Editor.buffer + base + y * w + x;
}

// Every pixel of every area gets a value of its own (some of them transparent or markers).
void FillPattern() {
  for (int area : kEditorAreas) {
    int w, h;
    EditorAreaShape(area, &w, &h, nullptr);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        *Word(area, x, y) = (x * 7 + y * 13) % 29 == 0 ? PIXEL_CLEAR
                            : (x + y) % 31 == 0        ? 0x80000000u
                                                       : (uint32_t)(area << 20 | y << 10 | x);
  }
}

std::vector<std::u16string> ClipboardLines() {
  std::vector<std::u16string> out;
  char16_t line[2048];
  for (int i = 0; ReadClipboardLine(i, 2048, line) == 0; i++) out.emplace_back(line);
  return out;
}

void PutClipboardText(const std::u16string& text) {
  ClipSeamReset();
  ClipSeamPut(WRAP_CF_UNICODETEXT, text.c_str(), (text.size() + 1) * 2);
}

void Select(int area, int x0, int y0, int x1, int y1) {
  EditorSelectCorner(area, x0, y0, 0);
  EditorSelectCorner(area, x1, y1, 1);
}

std::vector<uint32_t> Snapshot() {
  return std::vector<uint32_t>(Editor.buffer, Editor.buffer + VE_BUFFER_WORDS);
}

class VehicleEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    UseProgramFolder(Folder());
    SetKindFolder(FILE_KIND_NETWORK, Wide(Folder()).c_str());
    for (auto& f : DocState.vehicleFiles) f[0] = 0;
    CopyStringLimited(DocState.vehicleFiles[0], u"ve.nfz", 8);
    for (const char* f : {"ve-00-00.fzz", "zoom1/ve-00-00.fz1"})
      std::filesystem::remove(Folder() + f);
    ClipSeamReset();
    ClearFileFaults();
  }
  void TearDown() override {
    CloseEditorBuffer();
    FreeGraphicData();
    for (auto& f : DocState.vehicleFiles) f[0] = 0;
    ClearFileFaults();
    ClipSeamReset();
    StreamExit();
    StreamInit();
  }
  // A graphic of length 20 (40 at zoom 2) opened from its zoom-1 pixels.
  void Open(int ends34 = 0) {
    MakeGraphic(20, 5, 6, 4, ends34);
    ASSERT_EQ(OpenEditorBuffer(kCode), 0);
    ASSERT_EQ(LoadEditorFromZoom1(kCode), 0);
  }
};
}  // namespace

TEST_F(VehicleEditor, ZoomOnePixelsFillSquaresStandingOnTheLastRow) {
  VehicleGraphicEntry* e = MakeGraphic(16, 3, 4, 0, 0);  // an older record without end views
  ASSERT_EQ(OpenEditorBuffer(kCode), 0);
  ASSERT_EQ(LoadEditorFromZoom1(kCode), 0);
  EXPECT_EQ(Editor.length2, 32);
  EXPECT_EQ(Editor.e1, 6);
  EXPECT_EQ(Editor.e2, 8);
  EXPECT_EQ(Editor.e3, 4) << "an end height of 0 becomes 4";
  // S1 row 0 of 3 stands at rows 22 and 23; S2 begins after the 3 x 16 pixels of S1.
  for (int d : {0, 1}) {
    EXPECT_EQ(EditorPixel(VE_AREA_S1, 2 * 5 + d, 22 + d), e->pixels[5]);
    EXPECT_EQ(EditorPixel(VE_AREA_S2, 2 * 3 + d, 26 + d), e->pixels[48 + 2 * 16 + 3]);
    EXPECT_EQ(EditorPixel(VE_AREA_T1, 2 * 1 + d, 2 * 7 + d), e->pixels[96 + 7 * 4 + 1]);
  }
  EXPECT_EQ(EditorPixel(VE_AREA_S1, 0, 21), PIXEL_CLEAR) << "above the picture";
  EXPECT_EQ(EditorPixel(VE_AREA_S1, 32, 27), PIXEL_CLEAR) << "past the length";
  EXPECT_EQ(EditorPixel(VE_AREA_S1, 512, 27), PIXEL_CLEAR) << "outside the area";
  EXPECT_FALSE(EditorCanUndo());
}

TEST_F(VehicleEditor, PaintingPickingAndTheUsedPart) {
  Open();
  Editor.colour[0] = {0x50000000u, 0x123456};
  EXPECT_EQ(EditorPaintValue(0), 0x50123456u);
  Editor.modified = 0;
  EXPECT_EQ(EditorPaint(VE_AREA_S1, 100, 27, 0), 1);  // past the length of 40: unused
  EXPECT_EQ(*Word(VE_AREA_S1, 100, 27), 0x50123456u);
  EXPECT_EQ(Editor.modified, 0) << "a pixel outside the used part changes nothing that is kept";
  EXPECT_EQ(EditorPaint(VE_AREA_S1, 100, 27, 0), 0) << "already of that value: no undo record";
  EXPECT_EQ(Editor.undoCount, 1);
  EXPECT_EQ(EditorPaint(VE_AREA_S1, 39, 18, 0), 1);
  EXPECT_EQ(Editor.modified, 1);
  // A marker class paints as it stands, whatever the RGB value.
  Editor.colour[1] = {0x80000000u, 0xABCDEF};
  EXPECT_EQ(EditorPaintValue(1), 0x80000000u);
  // Ctrl+click takes class and RGB apart; a marker keeps the RGB value.
  EditorPick(VE_AREA_S1, 39, 18, 1);
  EXPECT_EQ(Editor.colour[1].cls, 0x50000000u);
  EXPECT_EQ(Editor.colour[1].rgb, 0x123456u);
  *Word(VE_AREA_T1, 3, 3) = PIXEL_CLEAR;
  EditorPick(VE_AREA_T1, 3, 3, 1);
  EXPECT_EQ(Editor.colour[1].cls, PIXEL_CLEAR);
  EXPECT_EQ(Editor.colour[1].rgb, 0x123456u);
  // Save mode 1 paints 2 x 2 squares at even places.
  Editor.saveMode = 1;
  Editor.colour[0] = {0, 0x0000FF};
  EXPECT_EQ(EditorPaint(VE_AREA_E1, 5, 3, 0), 1);
  for (int y = 2; y < 4; y++)
    for (int x = 4; x < 6; x++) EXPECT_EQ(*Word(VE_AREA_E1, x, y), 0x0000FFu) << x << "," << y;
  EXPECT_NE(*Word(VE_AREA_E1, 6, 3), 0x0000FFu);
  EXPECT_EQ(EditorPaint(VE_AREA_E1, 4, 2, 0), 0);
}

TEST_F(VehicleEditor, UsedPartFollowsTheSizes) {
  Open(0);
  struct {
    int area, x, y, used;
  } cases[] = {{VE_AREA_S1, 39, 27, 1}, {VE_AREA_S1, 40, 27, 0}, {VE_AREA_S2, 0, 18, 1},
               {VE_AREA_S2, 0, 17, 0},  {VE_AREA_T1, 11, 19, 1}, {VE_AREA_T2, 12, 0, 0},
               {VE_AREA_T2, 0, 20, 0},  {VE_AREA_E2, 11, 7, 1},  {VE_AREA_E2, 11, 8, 0},
               {VE_AREA_E3, 0, 0, 0},   {VE_AREA_E4, 0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(EditorPixelInUse(c.area, c.x, c.y), c.used) << c.area << " " << c.x << "," << c.y;
  Editor.ends34 = 1;
  EXPECT_EQ(EditorPixelInUse(VE_AREA_E3, 0, 0), 1);
  // Sizes step within their ranges: e1 by 1 (4..28), e2 by 2 (8..32), e3 by 1 (4..28).
  Editor.modified = 0;
  EXPECT_EQ(EditorStepSize(0, 1), 1);
  EXPECT_EQ(Editor.e1, 11);
  EXPECT_EQ(Editor.modified, 1);
  EXPECT_EQ(EditorStepSize(1, -1), 1);
  EXPECT_EQ(Editor.e2, 10);
  Editor.e2 = 8, Editor.e3 = 28;
  EXPECT_EQ(EditorStepSize(1, -1), 0);
  EXPECT_EQ(EditorStepSize(2, 1), 0);
  EXPECT_EQ(Editor.e2, 8);
  EXPECT_EQ(Editor.e3, 28);
}

TEST_F(VehicleEditor, SelectionMirrorAndColourReplacement) {
  Open();
  FillPattern();
  EXPECT_EQ(EditorSelectCorner(VE_AREA_S1, 9, 27, 0), 0);
  EXPECT_EQ(EditorSelectCorner(VE_AREA_S2, 2, 20, 1), 0) << "corners in two areas";
  EXPECT_EQ(EditorMirror(), 1);
  EXPECT_EQ(EditorSelectCorner(VE_AREA_S1, 2, 20, 1), 1);
  EXPECT_EQ(Editor.selX[0], 2);
  EXPECT_EQ(Editor.selY[0], 20) << "the corners are ordered";
  EXPECT_EQ(Editor.selX[1], 9);
  EXPECT_EQ(Editor.selY[1], 27);
  std::vector<uint32_t> before = Snapshot();
  EXPECT_EQ(EditorMirror(), 0);
  for (int y = 20; y <= 27; y++)
    for (int i = 0; i < 8; i++) EXPECT_EQ(*Word(VE_AREA_S1, 2 + i, y), before[y * 512 + 9 - i]);
  EXPECT_EQ(*Word(VE_AREA_S1, 10, 27), before[27 * 512 + 10]) << "outside the selection";
  // A symmetric selection changes nothing: 2, no record.
  int records = Editor.undoCount;
  Select(VE_AREA_T1, 4, 4, 4, 9);
  EXPECT_EQ(EditorMirror(), 2);
  EXPECT_EQ(Editor.undoCount, records);
  // Alt+click inside the selection replaces there only; outside it, in the whole area.
  for (int x = 0; x < 32; x++) *Word(VE_AREA_E2, x, 5) = 0x777777;
  Select(VE_AREA_E2, 4, 4, 8, 6);
  Editor.colour[0] = {0, 0x111111};
  EXPECT_EQ(EditorReplaceColour(VE_AREA_E2, 6, 5, 0), 1);
  for (int x = 0; x < 32; x++)
    EXPECT_EQ(*Word(VE_AREA_E2, x, 5), x >= 4 && x <= 8 ? 0x111111u : 0x777777u) << x;
  Editor.colour[1] = {0x60000000u, 0x222222};
  EXPECT_EQ(EditorReplaceColour(VE_AREA_E2, 20, 5, 1), 1);
  for (int x = 0; x < 32; x++)
    EXPECT_EQ(*Word(VE_AREA_E2, x, 5), x >= 4 && x <= 8 ? 0x111111u : 0x60222222u) << x;
  EXPECT_EQ(EditorReplaceColour(VE_AREA_E2, 20, 5, 1), 0) << "already that colour";
}

TEST_F(VehicleEditor, UndoAndRedoRuns) {
  Open();
  std::vector<uint32_t> start = Snapshot();
  const uint32_t colours[3] = {0x10, 0x20, 0x30};
  std::vector<uint32_t> after[3];
  for (int k = 0; k < 3; k++) {
    Editor.colour[0] = {0, colours[k]};
    EXPECT_EQ(EditorPaint(VE_AREA_T2, k, k, 0), 1);
    after[k] = Snapshot();
  }
  EXPECT_TRUE(EditorCanUndo());
  EXPECT_FALSE(EditorCanRedo());
  EXPECT_EQ(EditorUndo(), VE_AREA_T2);
  EXPECT_EQ(Snapshot(), after[1]);
  EXPECT_EQ(EditorUndo(), VE_AREA_T2);
  EXPECT_EQ(EditorUndo(), VE_AREA_T2);
  EXPECT_EQ(Snapshot(), start);
  EXPECT_FALSE(EditorCanUndo());
  EXPECT_EQ(EditorUndo(), 0);
  EXPECT_TRUE(EditorCanRedo());
  EXPECT_EQ(EditorRedo(), VE_AREA_T2);
  EXPECT_EQ(Snapshot(), after[0]);
  EXPECT_EQ(EditorRedo(), VE_AREA_T2);
  EXPECT_EQ(Snapshot(), after[1]);
  // A new change drops the record that could still be redone.
  Editor.colour[0] = {0, 0x40};
  EXPECT_EQ(EditorPaint(VE_AREA_S2, 0, 27, 0), 1);
  EXPECT_FALSE(EditorCanRedo());
  EXPECT_EQ(Editor.undoCount, 3);
  EXPECT_EQ(EditorUndo(), VE_AREA_S2);
  EXPECT_EQ(Snapshot(), after[1]);
  // Loading again clears the list.
  ASSERT_EQ(LoadEditorFromZoom1(kCode), 0);
  EXPECT_FALSE(EditorCanUndo());
  EXPECT_FALSE(EditorCanRedo());
}

TEST_F(VehicleEditor, CopyWritesFiftyEntriesALine) {
  Open();
  FillPattern();
  EXPECT_EQ(EditorCopyText(), 1) << "no selection";
  Select(VE_AREA_S1, 12, 26, 10, 25);
  ASSERT_EQ(EditorCopyText(), 0);
  std::vector<std::u16string> lines = ClipboardLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"KORVR27KCOPYZOOM2-0384,3,2");
  std::string expected;
  char entry[16];
  for (int y = 25; y <= 26; y++)
    for (int x = 10; x <= 12; x++) {
      snprintf(entry, sizeof entry, "%s%08x", expected.empty() ? "" : ",", *Word(VE_AREA_S1, x, y));
      expected += entry;
    }
  EXPECT_EQ(lines[1], Wide(expected)) << "six entries, no comma after the last";
  // 60 pixels: 50 on the first line, 10 on the second.
  Select(VE_AREA_T1, 0, 0, 29, 1);
  ASSERT_EQ(EditorCopyText(), 0);
  lines = ClipboardLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].size(), 50u * 9 - 1);
  EXPECT_EQ(lines[2].size(), 10u * 9 - 1);
  // The copy pasted elsewhere gives the same pixels.
  Select(VE_AREA_T2, 2, 100, 2, 100);
  ASSERT_EQ(EditorPaste(), 0);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 30; x++)
      EXPECT_EQ(*Word(VE_AREA_T2, 2 + x, 100 + y), *Word(VE_AREA_T1, x, y));
  EXPECT_TRUE(Editor.modified);
}

TEST_F(VehicleEditor, TextPastePastTheAreaIsReadAndDropped) {
  Open();
  // Width 40 at column 500 of S1: 12 columns written, 28 values of each row read and dropped.
  std::u16string text = u"KORVR27KCOPYZOOM2-0384,40,2\r\n";
  for (int i = 0; i < 80; i++) {
    char entry[16];
    snprintf(entry, sizeof entry, "%x", 0x1000 + i);
    text += Wide(entry);
    text += (i + 1) % 50 == 0 ? u"\r\n" : i == 79 ? u"" : u",";
  }
  PutClipboardText(text);
  Select(VE_AREA_S1, 500, 27, 500, 27);
  std::vector<uint32_t> before = Snapshot();
  ASSERT_EQ(EditorPasteText(), 0);
  for (int x = 0; x < 12; x++) EXPECT_EQ(*Word(VE_AREA_S1, 500 + x, 27), 0x1000u + x);
  EXPECT_EQ(*Word(VE_AREA_S2, 0, 0), before[14336]) << "nothing runs into the next area";
  EXPECT_EQ(EditorUndo(), VE_AREA_S1);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(VehicleEditor, AFailingTextPasteChangesNothing) {
  Open();
  struct {
    const char16_t* text;
    int result;
  } cases[] = {
      {u"KORVR27KCOPYZOOM2-0384,2,2\r\n1,2,3,zz", 2},               // the last value does not parse
      {u"KORVR27KCOPYZOOM2-0384,2,2\r\n1,2,3", 2},                  // a value is missing
      {u"KORVR27KCOPYZOOM2-0384,60,1\r\n1", 2},                     // the second line is missing
      {u"KORVR27KCOPYZOOM2-0384,4294967295,4294967295\r\n1,2", 2},  // far too many values
      {u"KORVR27KCOPYZOOM2-0384,0,2\r\n1,2", 3},
      {u"KORVR27KCOPYZOOM2-0384,2\r\n1,2", 3},
      {u"KORVR27KCOPYZOOM2-0385,1,1\r\n1", 3},
      {u"", 3},
  };
  Select(VE_AREA_E1, 0, 0, 0, 0);
  std::vector<uint32_t> before = Snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    PutClipboardText(c.text);
    Editor.modified = 0;
    EXPECT_EQ(EditorPasteText(), c.result);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Editor.modified, 0);
    EXPECT_FALSE(EditorCanUndo());
    // No picture on the clipboard: the text's failure stands.
    EXPECT_EQ(EditorPaste(), c.result);
  }
}

namespace {
// A bitmap: 40-byte header, table, rows padded to 4 bytes.
std::vector<uint8_t> Dib(int32_t width, int32_t height, int bits, uint32_t used, int tableEntries,
                         const std::vector<uint8_t>& rows, uint32_t headerSize = 40) {
  std::vector<uint8_t> b(headerSize, 0);
  auto put32 = [&](int at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  put32(0, headerSize);
  put32(4, (uint32_t)width);
  put32(8, (uint32_t)height);
  b[12] = 1;
  b[14] = (uint8_t)bits;
  put32(32, used);
  for (int i = 0; i < tableEntries; i++) {
    uint8_t e[4] = {(uint8_t)i, (uint8_t)(i * 3), (uint8_t)(255 - i), 0};
    b.insert(b.end(), e, e + 4);
  }
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}
uint32_t TableColour(int i) {
  return (uint32_t)i | (uint32_t)(i * 3 & 255) << 8 | (uint32_t)(255 - i) << 16;
}
}  // namespace

TEST_F(VehicleEditor, PicturePasteReadsEachFormOfBitmap) {
  Open();
  Select(VE_AREA_E2, 30, 0, 30, 0);
  // 8 bits, no count: 256 table entries; 3 x 2 bottom-up, rows of 4 bytes.
  std::vector<uint8_t> dib = Dib(3, 2, 8, 0, 256, {7, 8, 9, 0, 1, 2, 3, 0});
  ASSERT_EQ(EditorPasteDib(dib.data(), dib.size()), 0);
  EXPECT_EQ(*Word(VE_AREA_E2, 30, 0), TableColour(1)) << "the last stored row is the top";
  EXPECT_EQ(*Word(VE_AREA_E2, 31, 0), TableColour(2));
  EXPECT_EQ(*Word(VE_AREA_E2, 31, 1), TableColour(8));
  EXPECT_EQ(*Word(VE_AREA_E2, 29, 0), PIXEL_CLEAR) << "the third column is past the area";
  // 4 bits, two used entries, top-down; index 2 lies past the table: black.
  Select(VE_AREA_E1, 0, 0, 0, 0);
  dib = Dib(3, -1, 4, 2, 2, {0x10, 0x20, 0, 0});
  ASSERT_EQ(EditorPasteDib(dib.data(), dib.size()), 0);
  EXPECT_EQ(*Word(VE_AREA_E1, 0, 0), TableColour(1));
  EXPECT_EQ(*Word(VE_AREA_E1, 1, 0), TableColour(0));
  EXPECT_EQ(*Word(VE_AREA_E1, 2, 0), 0u);
  // 24 and 32 bits with a larger header: the pixels follow its bytes.
  dib = Dib(1, 1, 24, 0, 0, {0x11, 0x22, 0x33, 0}, 108);
  ASSERT_EQ(EditorPasteDib(dib.data(), dib.size()), 0);
  EXPECT_EQ(*Word(VE_AREA_E1, 0, 0), 0x332211u);
  dib = Dib(1, 1, 32, 0, 0, {0x44, 0x55, 0x66, 0x77});
  ASSERT_EQ(EditorPasteDib(dib.data(), dib.size()), 0);
  EXPECT_EQ(*Word(VE_AREA_E1, 0, 0), 0x665544u);
  // Refused forms and bounds leave the picture alone.
  std::vector<uint8_t> ok = Dib(2, 2, 24, 0, 0, std::vector<uint8_t>(16, 9));
  struct {
    const char* what;
    std::vector<uint8_t> dib;
    int result;
  } cases[] = {
      {"width 0", Dib(0, 2, 24, 0, 0, {}), 6},
      {"height 0", Dib(2, 0, 24, 0, 0, {}), 6},
      {"16 bits", Dib(1, 1, 16, 0, 0, {0, 0, 0, 0}), 7},
      {"header under 40", std::vector<uint8_t>(ok.begin(), ok.end()), 7},
      {"header past the bytes", Dib(1, 1, 24, 0, 0, {}, 60), 7},
      {"table past the bytes", Dib(1, 1, 8, 1000, 0, {0, 0, 0, 0}), 7},
      {"rows past the bytes", Dib(2, 3, 24, 0, 0, std::vector<uint8_t>(16, 9)), 7},
      {"huge rows", Dib(0x7FFFFFFF, -0x7FFFFFFF - 1, 32, 0, 0, {0, 0, 0, 0}), 7},
      {"short", std::vector<uint8_t>(ok.begin(), ok.begin() + 30), 7},
  };
  cases[3].dib[0] = 39;
  std::vector<uint8_t> planes = ok, compressed = ok;
  planes[12] = 2;
  compressed[16] = 3;
  Select(VE_AREA_E3, 0, 0, 0, 0);
  std::vector<uint32_t> snapshot = Snapshot();
  int records = Editor.undoCount;
  for (auto& c : cases) EXPECT_EQ(EditorPasteDib(c.dib.data(), c.dib.size()), c.result) << c.what;
  EXPECT_EQ(EditorPasteDib(planes.data(), planes.size()), 7);
  EXPECT_EQ(EditorPasteDib(compressed.data(), compressed.size()), 7);
  EXPECT_EQ(Snapshot(), snapshot);
  EXPECT_EQ(Editor.undoCount, records);
  // From the clipboard: the text fails, the picture is pasted.
  ClipSeamReset();
  ClipSeamPut(WRAP_CF_DIB, ok.data(), ok.size());
  EXPECT_EQ(EditorPaste(), 0);
  EXPECT_EQ(*Word(VE_AREA_E3, 1, 1), 0x090909u);
}

namespace {
// Every pixel of the used part of every area the graphic keeps.
void ExpectSameUsedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  for (int area : kEditorAreas) {
    int w, h;
    uint32_t base;
    EditorAreaShape(area, &w, &h, &base);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (EditorPixelInUse(area, x, y)) {
          ASSERT_EQ(a[base + y * w + x], b[base + y * w + x]) << area << " " << x << "," << y;
        }
  }
}
}  // namespace

TEST_F(VehicleEditor, ModeTwoFileReadsBackWithItsNameInEachForm) {
  ASSERT_TRUE(LoadTestLanguage());
  const char16_t* names[] = {
      u"",
      u"Q",
      u"Plain name",
      u"\u00ff\u00fe begins like a byte-order mark",
      u"Greek \u03a9 and \u4e2d",
      u"12345678901234567890123456789012345678901234567890123456789012345678901234567890X",
  };
  for (int ends34 : {0, 1})
    for (const char16_t* name : names) {
      SCOPED_TRACE(ends34);
      FreeGraphicData();
      Open(ends34);
      FillPattern();
      EditorStepSize(0, 1), EditorStepSize(2, -1);  // odd heights
      CopyStringLimited(Editor.name, name, Z2_NAME_UNITS);
      ASSERT_EQ(SaveEditedGraphic(kCode, 2), 0);
      EXPECT_FALSE(std::filesystem::exists(Folder() + "ve-00-00.fzz.~tmp"));
      const VehicleGraphicEntry* e = FindVehicleGraphic(kCode);
      ASSERT_NE(e->zoom2, nullptr);
      EXPECT_EQ(std::u16string(GetZoom2GraphicName(kCode)), std::u16string(name));
      EXPECT_EQ(e->z2e1, 11);
      EXPECT_EQ(e->z2e3, 7);
      std::vector<uint32_t> saved = Snapshot();
      ASSERT_EQ(LoadEditorFromZoom2(kCode), 0);
      EXPECT_EQ(std::u16string(Editor.name), std::u16string(name));
      ExpectSameUsedPixels(saved, Snapshot());
      CloseEditorBuffer();
    }
  std::vector<uint8_t> file = ReadBytes(Folder() + "ve-00-00.fzz");
  EXPECT_EQ(Editor.saveMode, 2);
  ASSERT_GT(file.size(), 20u);
  size_t at = GlyphBodyStart(file);
  EXPECT_EQ(std::string(file.begin() + at, file.begin() + at + 4), "FZG2");
  // The text line before the body names the full program (the viewer writes its own name).
  const std::u16string full = GetLangText(LANG_ID(800)), viewer = GetLangText(LANG_ID(810));
  ASSERT_NE(full, viewer);
  std::u16string line = std::u16string(GetLangText(LANG_ID(19722))) + u" " + full + u"\r\n\x1a";
  ASSERT_EQ(at, line.size());
  EXPECT_EQ(std::u16string(file.begin(), file.begin() + at), line);
}

TEST_F(VehicleEditor, ModeOneFileReadsBackWithOddSizes) {
  struct {
    int e1Steps, e3Steps, ends34, editorEnds;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 1}, {-1, -1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.e1Steps * 10 + c.e3Steps);
    FreeGraphicData();
    Open(c.ends34);
    FillPattern();
    for (int i = 0; i < (c.e1Steps < 0 ? 1 : c.e1Steps); i++)
      EditorStepSize(0, c.e1Steps < 0 ? -1 : 1);
    for (int i = 0; i < (c.e3Steps < 0 ? 1 : c.e3Steps); i++)
      EditorStepSize(2, c.e3Steps < 0 ? -1 : 1);
    Editor.ends34 = c.editorEnds;
    int e1 = Editor.e1, e2 = Editor.e2, e3 = Editor.e3, L2 = Editor.length2;
    std::vector<uint32_t> saved = Snapshot();
    ASSERT_EQ(SaveEditedGraphic(kCode, 1), 0);
    FillPattern();
    ASSERT_EQ(ReadZoom1SourceFile(kCode), 0);
    EXPECT_EQ(Editor.length2, L2);
    EXPECT_EQ(Editor.e1, e1 / 2 * 2);
    EXPECT_EQ(Editor.e2, e2);
    EXPECT_EQ(Editor.e3, e3 / 2 * 2);
    EXPECT_EQ(Editor.ends34, c.ends34) << "the graphic's own flag decides the end views";
    // Each kept pixel (every second row and column) fills its square again.
    for (int k = 0; k < (c.ends34 ? 8 : 6); k++) {
      int area = kEditorAreas[k], w, base0;
      uint32_t base;
      EditorAreaShape(area, &w, nullptr, &base);
      base0 = (int)base;
      int cols = k < 2 ? L2 : e2, rows = k < 2              ? e1 / 2 * 2
                                         : k == 2 || k == 4 ? L2 / 2
                                                            : e3 / 2 * 2;
      int top = k < 2 ? VE_SIDE_ROWS - rows : 0;
      for (int y = 0; y < rows; y++)
        for (int x = 0; x < cols; x++)
          ASSERT_EQ(*Word(area, x, top + y), saved[base0 + (top + y / 2 * 2) * w + x / 2 * 2])
              << area << " " << x << "," << top + y;
    }
    CloseEditorBuffer();
  }
}

TEST_F(VehicleEditor, ZoomOneSourceFileIsChecked) {
  Open();
  FillPattern();
  ASSERT_EQ(SaveEditedGraphic(kCode, 1), 0);
  const std::string path = Folder() + "zoom1/ve-00-00.fz1";
  const std::vector<uint8_t> good = ReadBytes(path);
  ASSERT_GT(good.size(), 11u);
  struct {
    const char* what;
    int at;
    uint8_t value;
    int result;
  } cases[] = {{"marker", 0, 0x04, 9}, {"layout", 2, 2, 10}, {"length", 3, 21, 4},
               {"e1 1", 5, 1, 10},     {"e1 15", 5, 15, 10}, {"e2 3", 7, 3, 10},
               {"e2 17", 7, 17, 10},   {"e3 1", 9, 1, 10},   {"e3 15", 9, 15, 10}};
  std::vector<uint32_t> before = Snapshot();
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    WriteBytes(path, bad);
    EXPECT_EQ(ReadZoom1SourceFile(kCode), c.result) << c.what;
    EXPECT_EQ(StreamIsOpen(), 0);
  }
  WriteBytes(path, std::vector<uint8_t>(good.begin(), good.end() - 4));
  EXPECT_EQ(ReadZoom1SourceFile(kCode), 8) << "cut short";
  EXPECT_EQ(Snapshot(), before) << "a failed read leaves the buffer alone";
  std::filesystem::remove(path);
  EXPECT_EQ(ReadZoom1SourceFile(kCode), 3);
  // Without its source file the graphic is drawn from its zoom-1 pixels.
  ASSERT_EQ(LoadEditorFromZoom1(kCode), 0);
  EXPECT_EQ(EditorPixel(VE_AREA_S1, 0, 18), FindVehicleGraphic(kCode)->pixels[0]);
}

TEST_F(VehicleEditor, AFailedSaveKeepsTheOldFile) {
  Open();
  FillPattern();
  ASSERT_EQ(SaveEditedGraphic(kCode, 2), 0);
  const std::vector<uint8_t> old = ReadBytes(Folder() + "ve-00-00.fzz");
  Editor.colour[0] = {0, 0x55};
  EditorPaint(VE_AREA_S1, 0, 27, 0);
  for (FileFaultKind fault : {FILE_FAULT_WRITE, FILE_FAULT_SHORT_WRITE, FILE_FAULT_CLOSE,
                              FILE_FAULT_FLUSH, FILE_FAULT_REPLACE}) {
    SetFileFault(fault, 1);
    EXPECT_EQ(SaveEditedGraphic(kCode, 2), 3) << fault;
    ClearFileFaults();
    EXPECT_EQ(ReadBytes(Folder() + "ve-00-00.fzz"), old) << fault;
    EXPECT_FALSE(std::filesystem::exists(Folder() + "ve-00-00.fzz.~tmp")) << fault;
  }
  // The complete file reaches the disk before it is closed and takes the name, in both modes.
  for (int mode : {2, 1}) {
    StartRecordingFileCalls();
    EXPECT_EQ(SaveEditedGraphic(kCode, mode), 0);
    StopRecordingFileCalls();
    std::string faults;
    EXPECT_EQ(FilesMovedIntoPlace(RecordedFileCalls(), &faults),
              std::vector<std::string>({mode == 2 ? "ve-00-00.fzz.~tmp>ve-00-00.fzz"
                                                  : "ve-00-00.fz1.~tmp>ve-00-00.fz1"}));
    EXPECT_EQ(faults, "");
  }
  EXPECT_EQ(SaveEditedGraphic(kCode, 0), 3) << "no such mode";
  CopyStringLimited(DocState.vehicleFiles[0], u"", 2);
  EXPECT_EQ(SaveEditedGraphic(kCode, 2), 1) << "no file name";
  EXPECT_EQ(SaveEditedGraphic(kCode, 1), 1);
}

// ---- dialog 116 through the native dialog seam ---------------------------------------------------
namespace {
struct EditorScript {
  int run = 0;
  std::u16string titles[4];
  int undoEnabled = -1, copyEnabled = -1;
};
EditorScript editorScript;

void TypeName(WrapWindow dlg, const char16_t* name) {
  DialogSeamType(dlg, 140, name);
  DialogSeamSend(dlg, DLGMSG_COMMAND, 140 | 0x0300u << 16, 0);  // EN_CHANGE
}

// Run 1: a new name marks the title, OK asks (Cancel). Run 2: saved, the mark goes; another
// name, OK asks (No).
void EditorUser(WrapWindow dlg, uint32_t templateId, void*) {
  EditorScript& s = editorScript;
  EXPECT_EQ(templateId, 116u);
  int run = s.run++;
  if (run == 0) {
    s.titles[0] = DialogSeamTitle(dlg);
    s.undoEnabled = DialogSeamEnabled(dlg, 123);
    s.copyEnabled = DialogSeamEnabled(dlg, 104);
    TypeName(dlg, u"Tank wagon");
    s.titles[1] = DialogSeamTitle(dlg);
    DialogSeamPress(dlg, 1);
  } else if (run == 1) {
    EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"Tank wagon") << "the typed name stays";
    DialogSeamPress(dlg, 121);
    s.titles[2] = DialogSeamTitle(dlg);
    TypeName(dlg, u"Another name");
    DialogSeamPress(dlg, 1);
  }
}
}  // namespace

TEST_F(VehicleEditor, DialogMarksChangesSavesAndAsksOnClosing) {
  MakeGraphic(20, 5, 6, 4, 0);
  DialogSeamReset();
  MsgSeamReset();
  editorScript = EditorScript();
  DialogSeamSetUser(EditorUser, nullptr);
  MsgSeamPushAnswer(MSG_RESULT_CANCEL);  // back to the dialog
  MsgSeamPushAnswer(MSG_RESULT_NO);      // closed without writing the second name
  EXPECT_EQ(EditVehicleGraphic(kCode), 0);
  EXPECT_EQ(editorScript.run, 2);
  const std::u16string title = std::u16string(GetLangText(LANG_ID(19720))) + u" ve-00-00.fzz";
  const std::u16string mark = u" " + std::u16string(GetLangText(LANG_ID(8123)));
  EXPECT_EQ(editorScript.titles[0], title);
  EXPECT_EQ(editorScript.titles[1], title + mark);
  EXPECT_EQ(editorScript.titles[2], title) << "saving clears the mark";
  EXPECT_EQ(editorScript.undoEnabled, 0);
  EXPECT_EQ(editorScript.copyEnabled, 0);
  ASSERT_EQ(MsgSeamCallCount(), 2);
  EXPECT_EQ(MsgSeamCall(0)->helpTopic, MessageHelpTopic(475));
  EXPECT_EQ(Editor.buffer, nullptr) << "the buffer is freed";
  ASSERT_NE(GetZoom2GraphicName(kCode), nullptr);
  EXPECT_EQ(std::u16string(GetZoom2GraphicName(kCode)), u"Tank wagon");
  // Not loaded: nothing opens.
  EXPECT_EQ(EditVehicleGraphic(kCode + 1), 1);
  EXPECT_EQ(DialogSeamRunCount(), 2);
  DialogSeamReset();
  MsgSeamReset();
}

// ---- dialog 116: its pictures, bars and swatches placed as the template places them ----------------
namespace {
// Client pixels of the pictures: S1 shows 132 columns of its last 20 rows, S2 100 columns of all
// 28 rows, the top views 40 rows; the end views all of theirs.
constexpr DlgRect kRectS1 = {32, 12, 32 + 4 + 4 * 132, 12 + 4 + 4 * 20};
constexpr DlgRect kRectS2 = {32, 130, 32 + 4 + 4 * 100, 130 + 4 + 4 * 28};
constexpr DlgRect kRectT1 = {32, 260, 32 + 4 + 4 * 32, 260 + 4 + 4 * 40};
constexpr DlgRect kRectE1 = {200, 260, 200 + 4 + 4 * 32, 260 + 4 + 4 * 28};
constexpr DlgRect kRectE3 = {200, 390, 200 + 4 + 4 * 32, 390 + 4 + 4 * 28};
constexpr DlgRect kRectT2 = {380, 260, 380 + 4 + 4 * 32, 260 + 4 + 4 * 40};
constexpr DlgRect kRectE2 = {540, 260, 540 + 4 + 4 * 32, 260 + 4 + 4 * 28};
constexpr DlgRect kRectE4 = {540, 390, 540 + 4 + 4 * 32, 390 + 4 + 4 * 28};
constexpr DlgRect kRectSwatchLeft = {700, 260, 724, 276}, kRectSwatchRight = {760, 260, 784, 276};
const DialogSeamPlace kEditorPlaces[] = {
    {283, 0, kRectS1},
    {282, 0, kRectS2},
    {284, 0, kRectT1},
    {286, 0, kRectE1},
    {288, 0, kRectE3},
    {285, 0, kRectT2},
    {287, 0, kRectE2},
    {289, 0, kRectE4},
    {280, 0, kRectSwatchLeft},
    {281, 0, kRectSwatchRight},
    {292, 1, {0, 0, 0, 0}},
    {293, 1, {0, 0, 0, 0}},
    {294, 1, {0, 0, 0, 0}},
    {295, 1, {0, 0, 0, 0}},
    {296, 1, {0, 0, 0, 0}},
    {297, 1, {0, 0, 0, 0}},
    {298, 1, {0, 0, 0, 0}},
    // the texts the dialog writes: sizes, swatch colours, selection size
    {190, 0, {0, 0, 0, 0}},
    {191, 0, {0, 0, 0, 0}},
    {192, 0, {0, 0, 0, 0}},
    {193, 0, {0, 0, 0, 0}},
    {197, 0, {0, 0, 0, 0}},
    {198, 0, {0, 0, 0, 0}},
    {201, 0, {0, 0, 0, 0}},
};
constexpr int kVkShift = 16, kVkCtrl = 17, kVkF10 = 121, kVkF11 = 122, kVkInsert = 45;
constexpr uint32_t kMsgHScroll = 0x0114, kMsgLeftDown = 0x0201, kMsgLeftUp = 0x0202,
                   kMsgRightDown = 0x0204;
constexpr uintptr_t kMkLeft = 1, kMkShift = 4;

// The client point inside pixel (col, row) of a picture counted from its first shown column and
// row (one pixel in from the square's corner, where no mark is drawn).
void PointIn(const DlgRect& r, int col, int row, int* x, int* y) {
  *x = r.left + 2 + 4 * col + 1;
  *y = r.top + 2 + 4 * row + 1;
}
uint32_t Shown(const DlgRect& r, int col, int row) {
  int x, y;
  PointIn(r, col, row, &x, &y);
  return EditorSeamPixel(x, y);
}
void Mouse(WrapWindow dlg, uint32_t message, uintptr_t flags, const DlgRect& r, int col, int row) {
  int x, y;
  PointIn(r, col, row, &x, &y);
  DialogSeamSend(dlg, message, flags, (intptr_t)(x | y << 16));
}
void LeftClick(WrapWindow dlg, const DlgRect& r, int col, int row, uintptr_t keys = 0) {
  Mouse(dlg, kMsgLeftDown, kMkLeft | keys, r, col, row);
  Mouse(dlg, kMsgLeftUp, keys, r, col, row);
}
// One pixel selected: the second corner first, as the corners are ordered after each click.
void SelectPixel(WrapWindow dlg, const DlgRect& r, int col, int row) {
  Mouse(dlg, kMsgRightDown, 2 | kMkShift, r, col, row);
  LeftClick(dlg, r, col, row, kMkShift);
}
// Help (100) with a key held.
void HelpWith(WrapWindow dlg, int key) {
  EditorSeamHoldKey(key, 1);
  DialogSeamPress(dlg, 100);
  EditorSeamHoldKey(key, 0);
}
void KeyWith(WrapWindow dlg, int modifier, uintptr_t key) {
  EditorSeamHoldKey(modifier, 1);
  DialogSeamSend(dlg, DLGMSG_KEY, key, 0);
  EditorSeamHoldKey(modifier, 0);
}
std::u16string Title(WrapWindow dlg) { return DialogSeamTitle(dlg); }
int Marked(WrapWindow dlg) {
  std::u16string t = Title(dlg), mark = GetLangText(LANG_ID(8123));
  return t.size() > mark.size() && t.compare(t.size() - mark.size(), mark.size(), mark) == 0;
}

// The runs of the dialog, one step each.
typedef void (*EditorRun)(WrapWindow dlg);
struct EditorRuns {
  std::vector<EditorRun> steps;
  size_t next = 0;
};
void RunSteps(WrapWindow dlg, uint32_t templateId, void* context) {
  auto* runs = (EditorRuns*)context;
  EXPECT_EQ(templateId, VEHICLE_EDITOR_TEMPLATE);
  if (runs->next < runs->steps.size()) {
    runs->steps[runs->next++](dlg);
    return;
  }
  ADD_FAILURE() << "the dialog ran once more";
  Editor.modified = 0;  // closes without a question
  DialogSeamPress(dlg, 1);
}

class VehicleEditorDialog : public VehicleEditor {
 protected:
  void SetUp() override {
    VehicleEditor::SetUp();
    ASSERT_TRUE(LoadTestLanguage());
    DialogSeamReset();
    MsgSeamReset();
    EditorSeamReset();
    DialogSeamSetPlaces(VEHICLE_EDITOR_TEMPLATE, kEditorPlaces,
                        (int)(sizeof kEditorPlaces / sizeof kEditorPlaces[0]));
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
    EditorSeamReset();
    ChooserSeamSet(nullptr, nullptr, nullptr);
    VehicleEditor::TearDown();
  }
  // Opens the editor on a graphic of length 20 without end views 3 and 4 and runs the steps.
  int Edit(std::vector<EditorRun> steps) {
    runs.steps = steps;
    runs.next = 0;
    DialogSeamSetUser(RunSteps, &runs);
    int r = EditVehicleGraphic(kCode);
    EXPECT_EQ(runs.next, runs.steps.size()) << "runs of the dialog";
    return r;
  }
  EditorRuns runs;
};
}  // namespace

// Help with F10 held switches the end views 3 and 4 in and out of use, with F11 held the save mode
// (a click paints a square of four, save writes the zoom-1 source file); without a key it shows
// the help. A zoom-2 file written with the end views gives them back when it is read again.
TEST_F(VehicleEditorDialog, HelpWithF10OrF11HeldSwitchesEndViewsOrSaveMode) {
  MakeGraphic(20, 5, 6, 4, 0);
  EXPECT_EQ(Edit({[](WrapWindow dlg) {
              EXPECT_EQ(Editor.ends34, 0);
              EXPECT_EQ(Shown(kRectE3, 0, 0) & 0xFFFFFF, 0xC0C0C0u);
              int x, y;
              PointIn(kRectE3, 0, 0, &x, &y);
              EXPECT_EQ(EditorSeamPixel(x - 1, y - 1), 0x808080u) << "an unused pixel's mark";
              HelpWith(dlg, kVkF10);
              EXPECT_EQ(Editor.ends34, 1);
              EXPECT_EQ(DialogSeamLastHelpTopic(), 0u) << "no help with F10 held";
              EXPECT_EQ(EditorSeamPixel(x - 1, y - 1), 0xC0C0C0u) << "in use now: no mark";
              LeftClick(dlg, kRectE3, 3, 3);
              EXPECT_EQ(EditorPixel(VE_AREA_E3, 3, 3), 0xFFFFFFu);
              EXPECT_EQ(Shown(kRectE3, 3, 3), 0xFFFFFFu);
              EXPECT_TRUE(Marked(dlg));

              HelpWith(dlg, kVkF11);
              EXPECT_EQ(Editor.saveMode, 1);
              EXPECT_EQ(Editor.ends34, 1) << "F11 leaves the end views";
              LeftClick(dlg, kRectS1, 5, 25 - 8);  // S1 shows rows 8..27
              for (int yy = 24; yy <= 25; yy++)
                for (int xx = 4; xx <= 5; xx++)
                  EXPECT_EQ(EditorPixel(VE_AREA_S1, xx, yy), 0xFFFFFFu) << xx << "," << yy;
              EXPECT_NE(EditorPixel(VE_AREA_S1, 6, 25), 0xFFFFFFu);
              DialogSeamPress(dlg, 121);
              EXPECT_TRUE(std::filesystem::exists(Folder() + "zoom1/ve-00-00.fz1"));
              EXPECT_FALSE(std::filesystem::exists(Folder() + "ve-00-00.fzz"));
              EXPECT_FALSE(Marked(dlg));

              HelpWith(dlg, kVkF11);
              EXPECT_EQ(Editor.saveMode, 2);
              DialogSeamPress(dlg, 100);
              EXPECT_EQ(DialogSeamLastHelpTopic(), (uint32_t)VEHICLE_EDITOR_HELP);
              EXPECT_EQ(Editor.saveMode, 2);
              EXPECT_EQ(Editor.ends34, 1);
              LeftClick(dlg, kRectS1, 6, 25 - 8);
              EXPECT_EQ(EditorPixel(VE_AREA_S1, 6, 25), 0xFFFFFFu) << "one pixel in mode 2";
              EXPECT_NE(EditorPixel(VE_AREA_S1, 7, 25), 0xFFFFFFu);
              EXPECT_NE(EditorPixel(VE_AREA_S1, 6, 24), 0xFFFFFFu);
              DialogSeamPress(dlg, 121);
              EXPECT_FALSE(Marked(dlg));
              ASSERT_NE(FindVehicleGraphic(kCode)->zoom2Areas[6], nullptr);
              // Read again: the end views come with the file, though the graphic has no flag.
              Editor.ends34 = 0;
              *Word(VE_AREA_E3, 3, 3) = 0x123456;
              DialogSeamPress(dlg, 122);
              EXPECT_EQ(Editor.ends34, 1);
              EXPECT_EQ(EditorPixel(VE_AREA_E3, 3, 3), 0xFFFFFFu);
              EXPECT_EQ(Shown(kRectE3, 3, 3), 0xFFFFFFu);
              DialogSeamPress(dlg, 1);
            }}),
            0);
  EXPECT_EQ(MsgSeamCallCount(), 0) << "nothing was left unsaved";
}

// Reload (122): save mode 2 takes the zoom-2 data, else the zoom-1 pictures; save mode 1 the zoom-1
// source file. Each clears the change mark and the undo list.
TEST_F(VehicleEditorDialog, ReloadTakesThePicturesOfTheSaveMode) {
  MakeGraphic(20, 5, 6, 4, 0);
  const uint32_t zoom1 = FindVehicleGraphic(kCode)->pixels[0];  // S1 (0, 0) at zoom 1
  EXPECT_EQ(Edit({[](WrapWindow dlg) {
              const uint32_t first = EditorPixel(VE_AREA_S1, 0, 18);
              // No zoom-2 data yet: the zoom-1 pictures.
              LeftClick(dlg, kRectS1, 0, 18 - 8);
              EXPECT_EQ(EditorPixel(VE_AREA_S1, 0, 18), 0xFFFFFFu);
              EXPECT_TRUE(DialogSeamEnabled(dlg, 123));
              EXPECT_TRUE(Marked(dlg));
              DialogSeamPress(dlg, 122);
              EXPECT_EQ(EditorPixel(VE_AREA_S1, 0, 18), first);
              EXPECT_EQ(Shown(kRectS1, 0, 18 - 8), first & 0xFFFFFF);
              EXPECT_FALSE(Marked(dlg));
              EXPECT_FALSE(DialogSeamEnabled(dlg, 123)) << "the undo list is cleared";
              // Saved as zoom-2 data, painted again: reload gives the saved pictures.
              LeftClick(dlg, kRectS1, 1, 18 - 8);
              DialogSeamType(dlg, 140, u"Saved name");
              DialogSeamPress(dlg, 121);
              LeftClick(dlg, kRectS1, 2, 18 - 8);
              DialogSeamType(dlg, 140, u"Typed name");
              DialogSeamPress(dlg, 122);
              EXPECT_EQ(EditorPixel(VE_AREA_S1, 1, 18), 0xFFFFFFu);
              EXPECT_NE(EditorPixel(VE_AREA_S1, 2, 18), 0xFFFFFFu);
              EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"Saved name");
              EXPECT_FALSE(Marked(dlg));
              // Save mode 1 reads the zoom-1 source file (none yet: the zoom-1 pictures).
              HelpWith(dlg, kVkF11);
              DialogSeamPress(dlg, 122);
              EXPECT_NE(EditorPixel(VE_AREA_S1, 1, 18), 0xFFFFFFu);
              EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)),
                        std::u16string(GetLangText(LANG_ID(19721))));
              LeftClick(dlg, kRectS1, 2, 20 - 8);  // a square of four: (2, 20) - (3, 21)
              DialogSeamPress(dlg, 121);
              LeftClick(dlg, kRectS1, 6, 20 - 8);
              DialogSeamPress(dlg, 122);
              EXPECT_EQ(EditorPixel(VE_AREA_S1, 3, 21), 0xFFFFFFu);
              EXPECT_NE(EditorPixel(VE_AREA_S1, 6, 20), 0xFFFFFFu);
              EXPECT_FALSE(Marked(dlg));
              DialogSeamPress(dlg, 1);
            }}),
            0);
  EXPECT_EQ(FindVehicleGraphic(kCode)->pixels[0], zoom1) << "the zoom-1 pictures stay";
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

// The preview buttons show the pictures in a phase of the day each: lamps and the three window
// groups lit by their flags, fixed colours kept, others grey at night.
TEST_F(VehicleEditorDialog, PreviewButtonsShowThePhasesOfTheDay) {
  MakeGraphic(20, 5, 6, 4, 0);
  EXPECT_EQ(Edit({[](WrapWindow dlg) {
              const uint32_t words[6] = {0x00102030u, 0x40102030u, 0x50102030u,
                                         0x60102030u, 0x61102030u, 0x62102030u};
              for (int i = 0; i < 6; i++) *Word(VE_AREA_E2, i, 0) = words[i];
              const uint32_t grey = 0x0C0C0C, lit = 0xB09000, lamp = 0xFCFCA8, day = 0x102030;
              const struct {
                uint32_t button, shown[6];
              } cases[] = {
                  {401, {grey, day, lamp, lit, lit, lit}},
                  {402, {grey, day, lamp, lit, lit, grey}},
                  {403, {grey, day, lamp, lit, grey, grey}},
                  {400, {day, day, day, day, day, day}},
              };
              for (const auto& c : cases) {
                DialogSeamClick(dlg, c.button);
                DialogSeamPress(dlg, c.button);
                EXPECT_EQ(Editor.phase, (int)(c.button - 400));
                for (int i = 0; i < 6; i++)
                  EXPECT_EQ(Shown(kRectE2, i, 0), c.shown[i]) << c.button << " word " << i;
              }
              EXPECT_TRUE(DialogSeamChecked(dlg, 400));
              EXPECT_FALSE(DialogSeamChecked(dlg, 403));
              DialogSeamPress(dlg, 1);
            }}),
            0);
}

namespace {
struct ChooserScript {
  int accept;
  uint32_t answer;   // platform order
  uint32_t offered;  // the colour the chooser was opened with
};
ChooserScript chooser;
int ChooseColour(uint32_t* colour, uint32_t*, void*) {
  chooser.offered = *colour;
  if (chooser.accept) *colour = chooser.answer;
  return chooser.accept;
}
}  // namespace

// A click on a colour swatch opens the colour chooser with its colour; a marker class becomes a
// plain colour first; the chosen colour shows in the swatch and its text; a cancelled chooser
// keeps the colour.
TEST_F(VehicleEditorDialog, SwatchesOpenTheColourChooser) {
  MakeGraphic(20, 5, 6, 4, 0);
  ChooserSeamSet(ChooseColour, nullptr, nullptr);
  MsgSeamPushAnswer(MSG_RESULT_NO);  // closed without saving the painted pixel
  EXPECT_EQ(
      Edit({[](WrapWindow dlg) {
        const struct {
          uint32_t swatch, textId, classRadio;
          EditorColour before;
          int accept;
          uint32_t answer;  // platform order
          EditorColour after;
          const DlgRect* rect;
        } cases[] = {
            // a marker: plain first, then the chosen colour (platform 0xABCDEF)
            {280, 197, 410, {0x80000000u, 0x123456}, 1, 0xABCDEF, {0, 0xEFCDAB}, &kRectSwatchLeft},
            // cancelled: the colour and its window class stay
            {281,
             198,
             438,
             {0x62000000u, 0x010203},
             0,
             0xABCDEF,
             {0x62000000u, 0x010203},
             &kRectSwatchRight},
            {281,
             198,
             438,
             {0x62000000u, 0x010203},
             1,
             0xFF0000,
             {0x62000000u, 0x0000FF},
             &kRectSwatchRight},
        };
        for (const auto& c : cases) {
          const int k = c.swatch == 281;
          Editor.colour[k] = c.before;
          chooser = {c.accept, c.answer, 0};
          DialogSeamPress(dlg, c.swatch);
          EXPECT_EQ(chooser.offered,
                    (c.before.rgb & 0xFF) << 16 | (c.before.rgb & 0xFF00) | c.before.rgb >> 16)
              << "in platform order";
          EXPECT_EQ(Editor.colour[k].cls, c.after.cls) << c.swatch;
          EXPECT_EQ(Editor.colour[k].rgb, c.after.rgb) << c.swatch;
          EXPECT_TRUE(DialogSeamChecked(dlg, c.classRadio)) << c.swatch;
          uint32_t rgb = c.after.rgb;
          char expected[64];
          snprintf(expected, sizeof expected, " %u, %u, %u", rgb >> 16, rgb >> 8 & 255, rgb & 255);
          EXPECT_EQ(std::u16string(DialogSeamText(dlg, c.textId)),
                    std::u16string(GetLangText(LANG_ID(19780))) + Wide(expected));
          EXPECT_EQ(EditorSeamPixel(c.rect->left + 3, c.rect->top + 3), rgb);
        }
        // A click paints with the chosen colour.
        LeftClick(dlg, kRectE1, 0, 0);
        EXPECT_EQ(EditorPixel(VE_AREA_E1, 0, 0), 0xEFCDABu);
        DialogSeamPress(dlg, 1);
      }}),
      0);
  EXPECT_EQ(ChooserSeamColourRuns(), 3);
  ASSERT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(MsgSeamCall(0)->helpTopic, MessageHelpTopic(475));
}

// The scroll bars of the side views (292 S2, 293 S1, horizontal) and of the top views (294 T1, 295
// T2, vertical) move the shown part by a pixel, a page, to the thumb or to either end, never past
// the picture; the pictures and the clicks follow.
TEST_F(VehicleEditorDialog, ScrollBarsMoveTheShownPartOfTheirView) {
  MakeGraphic(20, 5, 6, 4, 0);
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(Edit({[](WrapWindow dlg) {
              // Ranges: 512 columns of which S1 shows 132 and S2 100; 256 rows, 40 shown.
              const struct {
                uint32_t bar;
                int highest;
              } ranges[] = {{293, 380}, {292, 412}, {294, 216}, {295, 216}};
              for (const auto& r : ranges) {
                int lowest = -1, highest = -1, pos = -1;
                DialogSeamScroll(dlg, r.bar, &lowest, &highest, &pos);
                EXPECT_EQ(lowest, 0) << r.bar;
                EXPECT_EQ(highest, r.highest) << r.bar;
                EXPECT_EQ(pos, 0) << r.bar;
              }
              const struct {
                uint32_t bar;
                int code, thumb, pos, scrollIndex;
              } cases[] = {
                  {293, SB_CODE_LINEDOWN, 0, 1, 0},
                  {293, SB_CODE_PAGEDOWN, 0, 133, 0},
                  {293, SB_CODE_THUMBTRACK, 300, 300, 0},
                  {293, SB_CODE_PAGEDOWN, 0, 380, 0},
                  {293, SB_CODE_LINEDOWN, 0, 380, 0},
                  {293, SB_CODE_TOP, 0, 0, 0},
                  {293, SB_CODE_LINEUP, 0, 0, 0},
                  {293, 8, 0, 0, 0},  // the end of a drag
                  {292, SB_CODE_THUMBPOSITION, 1000, 412, 1},
                  {292, SB_CODE_PAGEUP, 0, 312, 1},
                  {294, SB_CODE_PAGEDOWN, 0, 40, 2},
                  {294, SB_CODE_LINEUP, 0, 39, 2},
                  {295, SB_CODE_BOTTOM, 0, 216, 3},
                  {295, SB_CODE_THUMBTRACK, 7, 7, 3},
              };
              for (const auto& c : cases) {
                const uint32_t message = c.bar <= 293 ? kMsgHScroll : DLGMSG_VSCROLL;
                DialogSeamSend(dlg, message, (uintptr_t)(c.code | c.thumb << 16),
                               (intptr_t)DialogSeamControlWindow(dlg, c.bar));
                int pos = -1;
                DialogSeamScroll(dlg, c.bar, nullptr, nullptr, &pos);
                EXPECT_EQ(pos, c.pos) << c.bar << " code " << c.code;
                EXPECT_EQ(Editor.scroll[c.scrollIndex], c.pos) << c.bar << " code " << c.code;
              }
              // S1 at 0, S2 at 312, T1 at 39, T2 at 7: what each view shows first, and where a
              // click there paints.
              *Word(VE_AREA_S2, 312, 27) = 0x0000AA;
              *Word(VE_AREA_T1, 3, 39) = 0x0000BB;
              *Word(VE_AREA_T2, 0, 7) = 0x0000CC;
              DialogSeamSend(dlg, DLGMSG_PAINT, 0, 0);
              EXPECT_EQ(Shown(kRectS2, 0, 27), 0x0000AAu);
              EXPECT_EQ(Shown(kRectT1, 3, 0), 0x0000BBu);
              EXPECT_EQ(Shown(kRectT2, 0, 0), 0x0000CCu);
              LeftClick(dlg, kRectS2, 1, 27);
              LeftClick(dlg, kRectT1, 3, 1);
              LeftClick(dlg, kRectT2, 1, 2);
              EXPECT_EQ(EditorPixel(VE_AREA_S2, 313, 27), 0xFFFFFFu);
              EXPECT_EQ(EditorPixel(VE_AREA_T1, 3, 40), 0xFFFFFFu);
              EXPECT_EQ(EditorPixel(VE_AREA_T2, 1, 9), 0xFFFFFFu);
              EXPECT_EQ(Shown(kRectT2, 1, 2), 0xFFFFFFu);
              DialogSeamPress(dlg, 1);
            }}),
            0);
}

// Ctrl+Insert and Ctrl+C copy the selection, Shift+Insert and Ctrl+V paste it at the selection's
// first corner; in the name field these keys are the field's own.
TEST_F(VehicleEditorDialog, CopyAndPasteKeys) {
  MakeGraphic(20, 5, 6, 4, 0);
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(
      Edit({[](WrapWindow dlg) {
        for (int y = 0; y < 2; y++)
          for (int x = 0; x < 3; x++) *Word(VE_AREA_E1, x, y) = (uint32_t)(0x100 + 16 * y + x);
        // Shift with the left and the right button: the corners (0, 0) and (2, 1).
        LeftClick(dlg, kRectE1, 0, 0, kMkShift);
        Mouse(dlg, kMsgRightDown, 2 | kMkShift, kRectE1, 2, 1);
        ASSERT_TRUE(EditorHasSelection());
        EXPECT_TRUE(DialogSeamEnabled(dlg, 104));
        EXPECT_EQ(std::u16string(DialogSeamText(dlg, 201)).substr(0, 5), u"3 x 2");
        const std::u16string header = u"KORVR27KCOPYZOOM2-0384,3,2";
        const struct {
          int modifier;
          uintptr_t key;
          int copies;
        } copyKeys[] = {
            {kVkCtrl, kVkInsert, 1}, {kVkCtrl, 'C', 1}, {kVkShift, 'C', 0}, {0, kVkInsert, 0}};
        for (const auto& k : copyKeys) {
          ClipSeamReset();
          KeyWith(dlg, k.modifier, k.key);
          std::vector<std::u16string> lines = ClipboardLines();
          EXPECT_EQ(!lines.empty() && lines[0] == header, k.copies == 1)
              << k.modifier << "+" << k.key;
        }
        // In the name field: nothing copied, nothing pasted.
        DialogSeamSetFocus(dlg, 140, 0);
        ClipSeamReset();
        KeyWith(dlg, kVkCtrl, kVkInsert);
        EXPECT_TRUE(ClipboardLines().empty()) << "the name field's copy";
        KeyWith(dlg, kVkCtrl, 'C');
        EXPECT_TRUE(ClipboardLines().empty());
        // A click on a picture takes the keys back for the picture.
        LeftClick(dlg, kRectE1, 0, 0, kMkShift);
        KeyWith(dlg, kVkCtrl, kVkInsert);
        std::vector<std::u16string> copied = ClipboardLines();
        ASSERT_FALSE(copied.empty());
        EXPECT_EQ(copied[0], header);
        // Paste at (10, 5) with each paste key; the name field keeps it to itself.
        const struct {
          int modifier;
          uintptr_t key;
          int x;
          int pastes;
        } pasteKeys[] = {{kVkShift, kVkInsert, 10, 1},
                         {kVkCtrl, 'V', 20, 1},
                         {0, 'V', 14, 0},
                         {kVkShift, 'V', 16, 0}};
        for (const auto& k : pasteKeys) {
          SelectPixel(dlg, kRectE1, k.x, 5);
          KeyWith(dlg, k.modifier, k.key);
          EXPECT_EQ(EditorPixel(VE_AREA_E1, k.x + 2, 6) == 0x112u, k.pastes == 1)
              << k.modifier << "+" << k.key;
        }
        EXPECT_EQ(EditorPixel(VE_AREA_E1, 10, 5), 0x100u);
        EXPECT_EQ(Shown(kRectE1, 12, 6), 0x112u);
        EXPECT_TRUE(Marked(dlg));
        EXPECT_TRUE(DialogSeamEnabled(dlg, 123));
        SelectPixel(dlg, kRectE1, 24, 5);
        DialogSeamSetFocus(dlg, 140, 0);
        KeyWith(dlg, kVkShift, kVkInsert);
        KeyWith(dlg, kVkCtrl, 'V');
        EXPECT_NE(EditorPixel(VE_AREA_E1, 24, 5), 0x100u) << "the name field's paste";
        DialogSeamPress(dlg, 1);
      }}),
      0);
}

// A failed save: from button 121 message 477, the dialog stays with its change mark; on closing
// (answered Yes) message 476, and the dialog runs again until a save succeeds.
TEST_F(VehicleEditorDialog, FailedSavesReportAndKeepTheDialog) {
  MakeGraphic(20, 5, 6, 4, 0);
  for (int answer : {MSG_RESULT_OK,    // 477
                     MSG_RESULT_YES,   // closing: save (fails)
                     MSG_RESULT_OK,    // 476
                     MSG_RESULT_YES})  // closing again: save (succeeds)
    MsgSeamPushAnswer(answer);
  EXPECT_EQ(Edit({[](WrapWindow dlg) {
                    LeftClick(dlg, kRectS1, 0, 19);
                    DialogSeamType(dlg, 140, u"Kept name");
                    SetFileFault(FILE_FAULT_REPLACE, 1);
                    EXPECT_EQ(DialogSeamPress(dlg, 121), 0) << "the dialog stays";
                    ASSERT_EQ(MsgSeamCallCount(), 1);
                    EXPECT_EQ(MsgSeamCall(0)->helpTopic, MessageHelpTopic(477));
                    EXPECT_EQ(std::u16string(MsgSeamCall(0)->text),
                              std::u16string(GetLangText(LANG_ID(19094))));
                    EXPECT_TRUE(Marked(dlg));
                    EXPECT_FALSE(std::filesystem::exists(Folder() + "ve-00-00.fzz"));
                    SetFileFault(FILE_FAULT_OPEN, 1);
                    DialogSeamPress(dlg, 1);
                  },
                  [](WrapWindow dlg) {
                    ASSERT_EQ(MsgSeamCallCount(), 3);
                    EXPECT_EQ(MsgSeamCall(1)->helpTopic, MessageHelpTopic(475));
                    EXPECT_EQ(MsgSeamCall(2)->helpTopic, MessageHelpTopic(476));
                    EXPECT_EQ(std::u16string(MsgSeamCall(2)->text),
                              std::u16string(GetLangText(LANG_ID(19094))));
                    EXPECT_TRUE(Marked(dlg)) << "still changed";
                    EXPECT_EQ(std::u16string(DialogSeamText(dlg, 140)), u"Kept name");
                    EXPECT_EQ(EditorPixel(VE_AREA_S1, 0, 27), 0xFFFFFFu);
                    DialogSeamPress(dlg, 2);
                  }}),
            0);
  EXPECT_EQ(MsgSeamCallCount(), 4);
  ASSERT_NE(GetZoom2GraphicName(kCode), nullptr);
  EXPECT_EQ(std::u16string(GetZoom2GraphicName(kCode)), u"Kept name");
  EXPECT_EQ(FindVehicleGraphic(kCode)->zoom2Areas[0][(27 - (28 - 10)) * 40], 0xFFFFFFu);
}

// Signs 30 and 31 of the glyph store stand left of the side views, 29 and 28 left of the top
// views, halfway down each, in display colours 8 and 9.
TEST_F(VehicleEditorDialog, SignsStandBesideTheLargeViews) {
  ASSERT_EQ(LoadGeneratedGlyphs(), 0);
  UseProgramFolder(Folder());
  const uint32_t saved8 = GetColour(8), saved9 = GetColour(9);
  SetColour(8, 0x00123456);  // platform order: red 0x56
  SetColour(9, 0x00ABCDEF);
  MakeGraphic(20, 5, 6, 4, 0);
  EXPECT_EQ(Edit({[](WrapWindow dlg) {
              const struct {
                const DlgRect* view;
                int sign;
              } cases[] = {{&kRectS1, 30}, {&kRectS2, 31}, {&kRectT1, 29}, {&kRectT2, 28}};
              for (const auto& c : cases) {
                const int left = c.view->left - 12, top = (c.view->top + c.view->bottom - 16) / 2;
                const uint32_t* g = GetGlyphBits(11608 + c.sign);
                ASSERT_NE(g, nullptr);
                int set = 0;
                for (int r = 0; r < 16; r++)
                  for (int i = 0; i < 8; i++) {
                    const int on = (g[(size_t)r * GLYPH_STRIP_WIDTH + i] & 4) != 0;
                    set += on;
                    ASSERT_EQ(EditorSeamPixel(left + i, top + r), on ? 0x563412u : 0xEFCDABu)
                        << "sign " << c.sign << " " << i << "," << r;
                  }
                EXPECT_GT(set, 8) << "sign " << c.sign << " has a shape";
                EXPECT_EQ(EditorSeamPixel(left - 1, top), EDITOR_CANVAS_UNDRAWN);
                EXPECT_EQ(EditorSeamPixel(left + 8, top + 15), EDITOR_CANVAS_UNDRAWN);
              }
              // Drawn again with the pictures.
              EditorSeamReset();
              DialogSeamSend(dlg, DLGMSG_PAINT, 0, 0);
              EXPECT_NE(EditorSeamPixel(kRectS1.left - 12, (kRectS1.top + kRectS1.bottom) / 2),
                        EDITOR_CANVAS_UNDRAWN);
              DialogSeamPress(dlg, 1);
            }}),
            0);
  SetColour(8, saved8);
  SetColour(9, saved9);
  FreeSymbolGraphics();
}
