// The symbol palette: the codes a slot places, the selection and its commands and hot keys, and
// one check of every static entry against the symbol set and both language files.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "graphics/symbols.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "views/palette.h"
#include "views/view_services.h"

namespace {
struct Palette : ::testing::Test {
  void SetUp() override {
    ResetPaletteSelection();
    SetClassBVariant(0);
  }
  void TearDown() override {
    ResetPaletteSelection();
    SetClassBVariant(0);
  }
};

// The first (index, slot) of group 0 that holds the code.
void FindInGroup0(uint32_t code, int* index, int* slot) {
  *index = *slot = -1;
  for (int i = 0; i < 37; i++)
    for (int k = 0; k < 10; k++)
      if (kPaletteGroup0[i].codes[k] == code) {
        *index = i, *slot = k;
        return;
      }
}

struct Selection {
  int group, index;
  uint32_t mask;
  int mirror;
};
Selection Current() {
  Selection s;
  s.group = GetPaletteSelection(&s.index, &s.mask, &s.mirror);
  return s;
}
}  // namespace

TEST_F(Palette, SlotSymbolTable) {
  int classB = -1, classBSlot = -1, sw = -1, swSlot = -1;
  FindInGroup0(219, &classB, &classBSlot);
  FindInGroup0(472, &sw, &swSlot);
  ASSERT_GE(classB, 0);
  ASSERT_GE(sw, 0);
  struct Case {
    int group, index, slot;
    uint32_t mask;
    int mirror, variant;
    uint32_t expected;
  } cases[] = {
      {3, 399, 9, 1, 0, 0, 0xFC1E},  // user symbol 3599
      {3, 399, 9, 1, 1, 0, 0xFC1F},
      {3, 0, 1, 1, 0, 0, 0xE000},
      {3, 0, 0, 1, 0, 0, 0xC000},        // slot 0 of a user row is empty
      {3, 0, 0, 1, 1, 0, 0xC000},        // and stays empty mirrored
      {0, 0, 2, 0x400000, 0, 0, 12288},  // track code 0 in the last kind
      {0, 0, 2, 0, 0, 0, 0},             // no mask: no offset
      {0, 0, 2, 2, 0, 0, 512},
      {0, 0, 2, 0x800, 0, 0, 5632},   // p 12
      {0, 0, 2, 0x1000, 0, 0, 7168},  // p 13
      {0, 0, 2, 0x2000, 0, 0, 7680},  // p 14
      {0, 0, 2, 0x4000, 0, 0, 8192},  // p 15
      {0, 0, 2, 0x8000, 0, 0, 8704},
      {0, 0, 1, 1, 1, 0, 10},  // a track code is never mirrored
      {0, classB, classBSlot, 1, 0, -2, 216 + 3},
      {0, classB, classBSlot, 1, 0, 2, 232 + 3},
      {0, classB, classBSlot - 3, 1, 0, -2, 209},  // direction 0 and variant -2
      {0, classB, classBSlot - 3, 1, 0, 4, 248},   // 216 + 8 x 4
      {0, classB, classBSlot - 3, 0x8000, 0, -1, 8704 + 208},
      {0, sw, swSlot, 0x4000, 0, 0, 472},              // a switch point at p 15 is placed as 1
      {0, sw, swSlot, 0x200000, 0, 0, 472 + 7 * 512},  // p 22 as 8
      {0, sw, swSlot, 0x400000, 0, 0, 472 + 12288},    // p 23 keeps its offset
      {1, 0, 1, 1, 0, 0, 0xC106},                      // four-variant family: q 1..4
      {1, 0, 1, 2, 0, 0, 0xC106},
      {1, 0, 1, 4, 0, 0, 0xC206},
      {1, 0, 1, 8, 1, 0, 0xC206},  // never mirrored
      {1, 0, 1, 16, 0, 0, 0xC306},
      {1, 0, 1, 64, 0, 0, 0xC406},
      {1, 0, 1, 0x400000, 0, 0, 0xC406},
      {2, 0, 1, 1, 0, 0, 0xC604},
      {2, 0, 1, 1, 1, 0, 0xC605},
      {2, 0, 3, 1, 1, 0, 0xC604},
      {0, 0, 10, 1, 0, 0, 0xC000},  // slot outside 0..9
      {0, 0, -1, 1, 0, 0, 0xC000},
      {4, 0, 1, 1, 0, 0, 0xC000},  // group outside 0..3
      {-2, 0, 1, 1, 0, 0, 0xC000},
      {0, 37, 1, 1, 0, 0, 0xC000},  // index beyond the group
      {1, 4, 1, 1, 0, 0, 0xC000},
      {2, 83, 1, 1, 0, 0, 0xC000},
      {3, 400, 1, 1, 0, 0, 0xC000},
      {0, -2, 1, 1, 0, 0, 0xC000},
  };
  for (const Case& c : cases) {
    SelectPaletteGroup(0, 0, c.mask, c.mirror);
    SetClassBVariant(c.variant);
    EXPECT_EQ(GetSlotSymbol(c.group, c.index, c.slot), c.expected)
        << c.group << " " << c.index << " slot " << c.slot << " mask " << c.mask;
  }
}

TEST_F(Palette, CurrentSlotCodesFollowTheSelection) {
  uint32_t codes[10];
  GetSlotCodes(codes);
  const uint32_t first[10] = {0xC000, 10, 0, 9, 1, 32, 1, 11, 0, 8};
  for (int i = 0; i < 10; i++) EXPECT_EQ(codes[i], first[i]);
  ASSERT_EQ(SelectPaletteGroup(3, 399, 1, 1), 0);
  GetSlotCodes(codes);
  EXPECT_EQ(codes[0], 0xC000u);
  EXPECT_EQ(codes[9], 0xFC1Fu);
  EXPECT_EQ(GetSlotSymbol(-1, -1, 9), 0xFC1Fu);
  EXPECT_EQ(GetSlotSymbol(3, -1, 1), 0xE000u + 2 * 399 * 9 + 1);
}

TEST_F(Palette, SelectPaletteGroupResults) {
  EXPECT_EQ(SelectPaletteGroup(-1, 0, 1, 0), 1);
  EXPECT_EQ(SelectPaletteGroup(4, 0, 1, 0), 1);
  EXPECT_EQ(SelectPaletteGroup(0, 37, 1, 0), 2);
  EXPECT_EQ(SelectPaletteGroup(3, 400, 1, 0), 2);
  EXPECT_EQ(SelectPaletteGroup(2, -2, 1, 0), 2);
  Selection s = Current();
  EXPECT_EQ(s.group, 0);  // refused selections change nothing
  EXPECT_EQ(s.index, 0);
  ASSERT_EQ(SelectPaletteGroup(2, 5, 0x4000, 1), 0);
  s = Current();
  EXPECT_TRUE(s.group == 2 && s.index == 5 && s.mask == 0x4000 && s.mirror == 1);
  ASSERT_EQ(SelectPaletteGroup(2, -1, 1, 0), 0);  // index -1 keeps the group's index
  EXPECT_EQ(Current().index, 5);
  // group 1: the upper kinds shifted down, an empty mask becomes 1
  ASSERT_EQ(SelectPaletteGroup(1, 2, 0x10000, 0), 0);
  s = Current();
  EXPECT_EQ(s.mask, 4u);
  EXPECT_EQ(s.index, 2);
  ASSERT_EQ(SelectPaletteGroup(1, 1, 0, 0), 0);
  EXPECT_EQ(Current().mask, 1u);
  // a mask no entry of group 0 allows: after a full circle index 0
  ASSERT_EQ(SelectPaletteGroup(0, 12, 0, 0), 0);
  s = Current();
  EXPECT_EQ(s.index, 0);
  EXPECT_EQ(s.mask, 0u);
}

// Each row: the start selection, the commands (0 ends; letters are hot-key indexes as 1000 + i,
// resolved through text 2150), and the selection afterwards.
TEST_F(Palette, CommandSequences) {
  REQUIRE_LANGUAGE();
  struct Case {
    Selection start;
    int commands[5];
    Selection expected;
  } cases[] = {
      {{0, 0, 1, 0}, {301}, {0, 0, 2, 0}},
      {{0, 0, 0x400000, 0}, {301}, {0, 0, 1, 0}},  // wraps
      {{0, 0, 1, 0}, {302}, {0, 0, 0x400000, 0}},
      {{0, 0, 0, 0}, {301}, {0, 0, 1, 0}},   // an empty mask steps to the first kind
      {{1, 0, 1, 0}, {301}, {1, 0, 4, 0}},   // option 0x10 skips the upper kind 2
      {{1, 0, 64, 0}, {301}, {1, 0, 1, 0}},  // 128 is upper: 256 reaches past 64
      {{1, 0, 4, 0}, {302}, {1, 0, 1, 0}},
      {{1, 0, 1, 0}, {302}, {1, 0, 0x40, 0}},         // down to 128, upper: 64
      {{2, 4, 1, 0}, {301, 301, 301}, {2, 4, 1, 1}},  // no kinds: the mirror flag toggles
      {{3, 7, 1, 0}, {302}, {3, 7, 1, 1}},
      {{0, 0, 1, 0}, {303}, {1, 3, 1, 0}},
      {{0, 0, 1, 0}, {303, 304}, {0, 0, 16384, 0}},
      {{0, 0, 2, 0}, {303, 303}, {0, 0, 2, 0}},  // the upper kind is remembered
      {{0, 0, 0x20000, 0}, {304}, {1, 3, 4, 0}},
      {{0, 0, 0x20000, 0}, {304, 304}, {0, 0, 0x20000, 0}},
      {{0, 0, 0x100, 0}, {303}, {0, 0, 0x100, 0}},  // a way kind: nothing
      {{0, 0, 0x1000, 0}, {303}, {2, 0, 0x1000, 0}},
      {{0, 0, 0x1000, 0}, {303, 304}, {0, 0, 4096, 0}},
      {{0, 0, 0x2000, 0}, {304, 303}, {0, 0, 8192, 0}},
      {{0, 0, 0x400000, 0}, {303}, {1, 3, 64, 0}},
      {{0, 0, 1, 0}, {303, 302, 304}, {0, 0, 0x100000, 0}},  // 1 -> 128 (upper) -> 64
      {{1, 3, 2, 0}, {304}, {1, 3, 2, 0}},                   // a mask 304 cannot map: nothing
      {{1, 0, 1, 0}, {303}, {1, 0, 1, 0}},                   // another entry of group 1: nothing
      {{2, 3, 1, 0}, {304}, {2, 3, 1, 0}},
      {{3, 0, 1, 0}, {306}, {0, 0, 1, 0}},
      {{0, 0, 1, 0}, {307}, {3, 0, 1, 0}},
      {{0, 5, 1, 0}, {306, 306, 306, 306}, {0, 5, 1, 0}},
      {{0, 0, 1, 0}, {1001}, {0, 1, 1, 0}},            // the hot key of index 1
      {{3, 9, 1, 0}, {306, 1000 + 14}, {3, 9, 1, 0}},  // group 3's hot key keeps its row
      {{0, 0, 0x4000, 0}, {1015}, {1, 0, 1, 0}},       // group 1: the mask doubles until allowed
      {{0, 4, 1, 0}, {u'Q'}, {0, 4, 1, 0}},            // a key no entry has
  };
  for (const Case& c : cases) {
    ResetPaletteSelection();
    ASSERT_EQ(SelectPaletteGroup(c.start.group, c.start.index, c.start.mask, c.start.mirror), 0);
    std::string trace;
    for (int cmd : c.commands) {
      if (!cmd) break;
      int key = cmd >= 1000 ? GetPaletteHotKey(cmd - 1000) : cmd;
      trace += " " + std::to_string(key);
      HandlePaletteCommand(key);
    }
    Selection s = Current();
    EXPECT_TRUE(s.group == c.expected.group && s.index == c.expected.index &&
                s.mask == c.expected.mask && s.mirror == c.expected.mirror)
        << "from " << c.start.group << "/" << c.start.index << "/" << c.start.mask << trace
        << " got " << s.group << "/" << s.index << "/" << s.mask << "/" << s.mirror;
  }
}

TEST_F(Palette, HotKeysOfTheTextAndTheirBlanks) {
  REQUIRE_LANGUAGE();
  const char16_t* keys = GetLangText(2150);
  int n = (int)std::u16string(keys).size();
  EXPECT_EQ(GetPaletteHotKey(99), u' ');
  EXPECT_EQ(GetPaletteHotKey(-1), u' ');
  EXPECT_EQ(GetPaletteHotKey(n - 1), u' ');  // at or beyond the last character
  EXPECT_EQ(GetPaletteHotKey(n + 5), u' ');
  EXPECT_EQ(GetPaletteHotKey(0), keys[0]);
  EXPECT_NE(GetPaletteHotKey(PALETTE_USER_HOTKEY), u' ');
}

TEST_F(Palette, CommandsShowTheDiagramFormAndEndInARedraw) {
  int before = GetPaletteGraphMode();
  HandlePaletteCommand(305);
  EXPECT_EQ(GetPaletteGraphMode(), !before);
  HandlePaletteCommand(305);
  EXPECT_EQ(GetPaletteGraphMode(), before);
}

// A mask that no entry allows (a mask of 0 read from the option file) ends every stepping loop
// after one full circle with the selection as it was.
TEST_F(Palette, SteppingLoopsEndWhenNothingAllowsTheMask) {
  ASSERT_EQ(SelectPaletteGroup(0, 3, 0, 0), 0);
  int index = Current().index;
  StepPaletteSymbol(1);
  StepPaletteSymbol(-3);
  Selection s = Current();
  EXPECT_EQ(s.index, index);
  EXPECT_EQ(s.mask, 0u);
  ASSERT_EQ(SelectPaletteGroup(0, 3, 0x800000, 0), 0);  // beyond the 23 kinds
  StepPaletteSymbol(1);
  EXPECT_EQ(Current().index, 0);
  EXPECT_EQ(Current().mask, 0x800000u);
  HandlePaletteCommand(301);  // wraps to the first kind
  EXPECT_EQ(Current().mask, 1u);
}

TEST_F(Palette, StepPaletteSymbolWrapsAndSkipsEntriesThatRefuseTheMask) {
  ASSERT_EQ(SelectPaletteGroup(0, 0, 1, 0), 0);
  StepPaletteSymbol(-1);
  EXPECT_EQ(Current().index, 36);
  StepPaletteSymbol(2);
  EXPECT_EQ(Current().index, 1);
  ASSERT_EQ(SelectPaletteGroup(3, 399, 1, 0), 0);
  StepPaletteSymbol(1);
  EXPECT_EQ(Current().index, 0);
  StepPaletteSymbol(-401);
  EXPECT_EQ(Current().index, 399);
  // group 1 entries allow the kinds 1..128 only: a larger mask (after the shift) is skipped
  ASSERT_EQ(SelectPaletteGroup(1, 0, 0x100, 0), 0);
  StepPaletteSymbol(1);
  EXPECT_EQ(Current().index, 0);
}

namespace {
// A code the symbol set draws (p1 page tables; track and element symbols with a picture or a
// track shape).
bool ValidSymbolCode(uint32_t code) {
  if (code == 0xC000) return true;
  if (code < 16384) {
    uint32_t s = code & 0x1FF;  // track shapes: drawn by the track ground, no picture of their own
    if (s < 96 || (s >= 211 && s <= 215) || (s >= 272 && s <= 303) || (s >= 496 && s <= 503))
      return true;
    for (uint32_t state = 0; state < 104; state++)  // some form of the element shows it
      if (MapCellCodeToIndex(code, state) != SYMBOL_NONE) return true;
    return false;
  }
  if (code < 0xC003 || code > 0xDFFF) return code >= 0xE000 && code <= 0xFC1F;
  return MapSymbolCodeToIndex(code) != SYMBOL_NONE;
}

std::set<uint32_t> EveryOfferedCode() {
  std::set<uint32_t> offered;
  for (int variant = -3; variant <= 4; variant++) {
    SetClassBVariant(variant);
    for (int bit = 0; bit < 23; bit++)
      for (int mirror = 0; mirror < 2; mirror++) {
        SelectPaletteGroup(0, 0, 1u << bit, mirror);
        for (int g = 0; g < 3; g++)
          for (int i = 0; i < GetPaletteGroupSize(g); i++)
            for (int k = 0; k < 10; k++) offered.insert(GetSlotSymbol(g, i, k));
      }
  }
  SetClassBVariant(0);
  return offered;
}
}  // namespace

TEST_F(Palette, EveryEntryAgainstTheSymbolSetAndTheLanguages) {
  ASSERT_EQ(GetPaletteGroupSize(0), 37);
  ASSERT_EQ(GetPaletteGroupSize(1), 4);
  ASSERT_EQ(GetPaletteGroupSize(2), 83);
  ASSERT_EQ(GetPaletteGroupSize(3), 400);
  // the three telling rows
  const uint16_t g1[10] = {0xC000, 0xC106, 0xC100, 0xC107, 0xC102,
                           0xC108, 0xC103, 0xC105, 0xC100, 0xC104};
  const uint16_t g2[10] = {0xC000, 0xC604, 0xC60C, 0xC605, 0xC608,
                           0xC600, 0xC606, 0xC603, 0xC60A, 0xC602};
  for (int k = 0; k < 10; k++) {
    EXPECT_EQ(kPaletteGroup1[0].codes[k], g1[k]);
    EXPECT_EQ(kPaletteGroup2[0].codes[k], g2[k]);
  }
  EXPECT_EQ(kPaletteGroup0[0].kinds, 0x7FFFFFu);
  EXPECT_EQ(kPaletteGroup2[0].kinds, 0x800000u);

  std::set<uint32_t> offered = EveryOfferedCode();
  for (uint32_t c : offered) EXPECT_TRUE(ValidSymbolCode(c)) << std::hex << "offered " << c;

  for (int g = 0; g < 3; g++)
    for (int i = 0; i < GetPaletteGroupSize(g); i++) {
      const PaletteEntry& e = *GetPaletteEntry(g, i);
      if (e.kindFlag >= 0) EXPECT_NE(e.kinds & 0x7FFFFF, 0u) << g << "/" << i;
      uint32_t caption = 2000 + (e.caption & 0x7F);
      for (uint32_t id : {caption, caption + ((e.caption & 0x80) ? 1u : 0u)})
        for (uint32_t other : {2080u, 2100u, 2106u, 2107u, 2111u})
          EXPECT_NE(id, other) << g << "/" << i;
    }

  // every track form and element symbol of kind 1, every built-in page symbol
  std::vector<uint32_t> missing;
  auto exception = [](uint32_t c) {
    int s = (int)c;
    if (c < 512)
      return (s >= 160 && s <= 167)      // direction marks: drawn over switches, not placed
             || (s >= 211 && s <= 215)   // numbers without a symbol of their own
             || (s >= 304 && s <= 391)   // plain tiles of no track or element
             || (s >= 496 && s <= 511);  // plain tiles and the switch position marks
    return (c >= 0xC001 && c <= 0xC002)  // see-through cells, no symbol
           || c >= 0xD900;               // pages 0xD9..0xDF: page 0xD8's pictures again
  };
  for (uint32_t c = 0; c < 512; c++)
    if (ValidSymbolCode(c) && !exception(c) && !offered.count(c)) missing.push_back(c);
  for (uint32_t c = 0xC001; c <= 0xDFFF; c++)
    if (ValidSymbolCode(c) && !exception(c) && !offered.count(c) && !offered.count(c ^ 1))
      missing.push_back(c);
  EXPECT_TRUE(missing.empty()) << missing.size() << " not offered, first " << std::hex
                               << (missing.empty() ? 0 : missing[0]);
}

TEST_F(Palette, CaptionsAndHotKeysInBothLanguages) {
  std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
  StreamInit();
  InitLanguage();
  for (const char16_t* file : {u"quil.lng", u"quil_de.lng"}) {
    if (LoadMainLanguageFrom(dir, file) != LANG_OK) GTEST_SKIP() << "no language files";
    uint32_t keysLength = GetLangTextLength(2150);
    ASSERT_GT(keysLength, 16u);
    EXPECT_NE(FindLangEntry(2080, nullptr), nullptr);
    for (int g = 0; g < 3; g++)
      for (int i = 0; i < GetPaletteGroupSize(g); i++) {
        const PaletteEntry& e = *GetPaletteEntry(g, i);
        uint32_t caption = 2000 + (e.caption & 0x7F);
        EXPECT_NE(FindLangEntry(caption, nullptr), nullptr) << caption;
        if (e.caption & 0x80) EXPECT_NE(FindLangEntry(caption + 1, nullptr), nullptr);
        if (e.hotKey != PALETTE_NO_HOTKEY)
          EXPECT_NE(GetPaletteHotKey(e.hotKey), u' ') << g << "/" << i;
      }
    EXPECT_NE(GetPaletteHotKey(PALETTE_USER_HOTKEY), u' ');
  }
  LoadMainLanguageFrom(dir, u"quil.lng");
}
