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
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform.h"
#include "core/platform_file_fault.h"
#include "graphics/graphics_section.h"
#include "graphics/vehicle_editor.h"
#include "graphics/vehicle_editor_dialog.h"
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
  for (FileFaultKind fault : {FILE_FAULT_WRITE, FILE_FAULT_SHORT_WRITE, FILE_FAULT_REPLACE}) {
    SetFileFault(fault, 1);
    EXPECT_EQ(SaveEditedGraphic(kCode, 2), 3) << fault;
    ClearFileFaults();
    EXPECT_EQ(ReadBytes(Folder() + "ve-00-00.fzz"), old) << fault;
    EXPECT_FALSE(std::filesystem::exists(Folder() + "ve-00-00.fzz.~tmp")) << fault;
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
