// The palette's panes drawn on the native surface: the slot fields with their digits, the frame
// of the current slot only in pick mode, the caption or the diagram form, the hot key.
#include <gtest/gtest.h>
#include <string>
#include "app/commands.h"
#include "app/dialog_test_util.h"
#include "graphics/colours.h"
#include "model/grid.h"
#include "views/palette.h"
#include "views/surface_native.h"
#include "views/view_services.h"

namespace {
constexpr uint32_t kUntouched = 0x123456;
struct PalettePanes : ::testing::Test {
  NativeSurface surface;
  void SetUp() override {
    ResetPaletteSelection();
    EndPickMode();
    NativeSurfaceInit(&surface, 800, 80, kUntouched);
    const int numbers[5] = {15, 32, 33, 34, 41};  // distinct colours for the checks
    for (int i = 0; i < 5; i++) SetColour(numbers[i], 0x101010u * (i + 1));
    PaletteTestSurface = &surface;
  }
  void TearDown() override {
    PaletteTestSurface = nullptr;
    EndPickMode();
    ResetPaletteSelection();
    NativeSurfaceFree(&surface);
    ResetDisplayColours();
  }
  uint32_t Pixel(int x, int y) { return NativeSurfacePixel(&surface, x, y); }
  // The texts drawn in a colour, in order.
  std::u16string Texts(uint32_t colour) {
    std::u16string all;
    for (int i = 0; i < surface.textCount; i++)
      if (surface.texts[i].colour == colour) all += std::u16string(surface.texts[i].text) + u"|";
    return all;
  }
  bool Framed(int slot) {  // the slot field's left column and top row in colour 15
    int x = 192 + 36 * slot;
    uint32_t c = GetColour(15) & 0xFFFFFF;
    return Pixel(x, 30) == c && Pixel(x + 35, 30) == c && Pixel(x + 17, 0) == c &&
           Pixel(x + 17, 63) == c;
  }
};
}  // namespace

TEST_F(PalettePanes, SlotFieldsCaptionAndHotKey) {
  REQUIRE_LANGUAGE();
  ASSERT_NE(GetColour(15) & 0xFFFFFF, GetColour(32) & 0xFFFFFF);
  DrawSymbolPalette(nullptr);
  uint32_t face = GetColour(32) & 0xFFFFFF;
  EXPECT_EQ(Pixel(192, 0), face);  // pane 0
  EXPECT_EQ(Pixel(192 + 355, 63), face);
  EXPECT_EQ(Pixel(200, 70), face);  // pane 1
  EXPECT_EQ(Pixel(560, 70), face);  // pane 2
  EXPECT_EQ(Pixel(191, 0), kUntouched);
  EXPECT_EQ(Pixel(549, 10), face);  // the last slot's field, as far as its symbol reaches
  EXPECT_EQ(Pixel(550, 10), kUntouched);
  EXPECT_EQ(Texts(GetColour(33)), u"0|1|2|3|4|5|6|7|8|9|");
  EXPECT_EQ(Texts(GetColour(34)), std::u16string(GetLangText(2000)) + u"|");
  std::u16string key(1, GetPaletteHotKey(0));
  EXPECT_EQ(Texts(GetColour(41)), key + u"|");
  for (int i = 0; i < surface.textCount; i++)
    if (surface.texts[i].colour == GetColour(34)) {
      EXPECT_EQ(surface.texts[i].x, 192 + 356 / 2);  // centred in pane 1
      EXPECT_EQ(surface.texts[i].centred, 1);
    }
  for (int s = 0; s < 10; s++) EXPECT_FALSE(Framed(s)) << s;
}

TEST_F(PalettePanes, TheCurrentSlotIsFramedOnlyInPickMode) {
  SelectPaletteSlot(3);
  EXPECT_FALSE(Framed(3));
  BeginPickMode();
  SelectPaletteSlot(5);
  EXPECT_TRUE(Framed(5));
  EXPECT_FALSE(Framed(3));
  SelectPaletteSlot(7);  // the old slot's frame goes
  EXPECT_TRUE(Framed(7));
  EXPECT_FALSE(Framed(5));
  SelectPaletteSlot(10);  // nothing
  EXPECT_EQ(GetPaletteSlot(), 7);
  EndPickMode();
  DrawSymbolPalette(nullptr);
  EXPECT_FALSE(Framed(7));
}

TEST_F(PalettePanes, UserRowsCaptionAndTheDiagramForm) {
  REQUIRE_LANGUAGE();
  ASSERT_EQ(SelectPaletteGroup(3, 5, 1, 0), 0);
  DrawSymbolPalette(nullptr);
  EXPECT_EQ(Texts(GetColour(34)), std::u16string(GetLangText(2080)) + u" 45..53|");
  EXPECT_EQ(Texts(GetColour(41)), std::u16string(1, GetPaletteHotKey(PALETTE_USER_HOTKEY)) + u"|");
  // the diagram form replaces the caption of an entry that has one, not of a user row
  HandlePaletteCommand(305);
  surface.textCount = 0;
  DrawSymbolPalette(nullptr);
  EXPECT_NE(Texts(GetColour(34)), u"");
  ASSERT_EQ(SelectPaletteGroup(0, 0, 1, 0), 0);
  surface.textCount = 0;
  DrawSymbolPalette(nullptr);
  EXPECT_EQ(Texts(GetColour(34)), u"");
  // the way kinds give the entry's second caption
  HandlePaletteCommand(305);
  ASSERT_EQ(SelectPaletteGroup(0, 0, 0x200, 0), 0);
  surface.textCount = 0;
  DrawSymbolPalette(nullptr);
  EXPECT_EQ(Texts(GetColour(34)), std::u16string(GetLangText(2001)) + u"|");
}

TEST_F(PalettePanes, EveryCommandRedrawsThePalette) {
  int before = PaletteStatusRequests;
  HandlePaletteCommand(301);
  HandlePaletteCommand(u'#');
  StepPaletteSymbol(1);
  EXPECT_EQ(PaletteStatusRequests, before + 3);
}
