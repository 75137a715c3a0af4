// The block copy text: the cell lines' goldens, the header's checks, the paste results, and over
// every row of the family table the round trip, a failure in the row's section that leaves the
// network as it was, and an element position outside the target box.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "core/clipboard.h"
#include "core/langtext.h"
#include "elements/demo_layout.h"
#include "elements/depots.h"
#include "elements/element_families.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "elements/prell.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/textlabel.h"
#include "signalling/switch_control.h"
#include "views/block_commands.h"
#include "views/blocks.h"
#include "views/view_services.h"
#include "app/dialog_test_util.h"
#include "elements/clip_lines.h"

namespace {
using Lines = std::vector<std::u16string>;

void ResetNetwork() {
  ExitGrid();
  ASSERT_EQ(InitGrid(), 0);
  FreeDepots();
  InitDepots();
  ClearSwitches();
  FreeHstList();
  FreeLfstList();
  PrellDeleteAll();
  ClearTexts();
  ExitLineTable();
  ASSERT_TRUE(InitLineTable());
  ResetDocumentState();
  ClearNetModified();
}

struct BlockCopyText : ::testing::Test {
  ClipLines clip;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    RegisterLineServices();
    ResetNetwork();
    AskCreatePastedLine = [](const char16_t*) { return 121; };  // yes to all
  }
  void TearDown() override { ResetNetwork(); }
  // The clipboard text of a copy of the box, header left out.
  static Lines CopyBody(int x1, int y1, int l1, int x2, int y2, int l2) {
    Clip.clear();
    EXPECT_EQ(CopyBlockToClipboard(x1, y1, l1, x2, y2, l2), 0);
    return Lines(Clip.begin() + 1, Clip.end());
  }
};

// The fourteen empty sections in their order.
Lines EmptySections() {
  Lines out;
  for (const ElementFamily& f : ElementFamilies) {
    out.push_back(std::u16string(f.copyTag) + u"_A");
    out.push_back(std::u16string(f.copyTag) + u"_E");
  }
  return out;
}

Lines Sorted(Lines a) {
  std::sort(a.begin(), a.end());
  return a;
}

Lines Join(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST_F(BlockCopyText, CellLineGoldens) {
  struct Case {
    std::vector<uint32_t> codes;  // a row of cells from (100, 50) on level 0
    std::u16string line;
  } cases[] = {
      {{0xC000}, u"c000,"},           {{0xC000, 0xC000, 0xC000}, u"L3,"}, {{5, 5, 7}, u"K2-5,7,"},
      {{5, 7, 0xC000}, u"5,7,c000,"}, {{0xE01F, 0xE01F}, u"K2-e01f,"},
  };
  for (const Case& c : cases) {
    ResetNetwork();
    for (size_t i = 0; i < c.codes.size(); i++)
      if (c.codes[i] != 0xC000) SetCell(100 + (int)i, 50, 0, c.codes[i]);
    Lines body = CopyBody(100, 50, 0, 100 + (int)c.codes.size() - 1, 50, 0);
    std::string far = std::to_string(100 + c.codes.size() - 1);
    EXPECT_EQ(Clip[0],
              u"KORVR27K_COPY,3843,100,50,0," + std::u16string(far.begin(), far.end()) + u",50,0")
        << "header of " << c.codes.size() << " cells";
    EXPECT_EQ(body, Join({c.line}, EmptySections()));
  }
}

TEST_F(BlockCopyText, RunsGoOnOverRowAndLevelEndsAndCodesAreResolved) {
  // A 2 x 2 x 2 block: one code at the last cell of level -1 and the first of level 0 runs on.
  SetCell(11, 21, -1, 9);
  SetCell(10, 20, 0, 9);
  SetCell(11, 20, 0, 0x4000 | 3);  // a reserved track cell: copied without the mark
  Lines body = CopyBody(11, 21, 0, 10, 20, -1);
  EXPECT_EQ(Clip[0], u"KORVR27K_COPY,3843,10,20,-1,11,21,0");
  EXPECT_EQ(body[0], u"L3,K2-9,3,L2,");
}

TEST_F(BlockCopyText, LinesCloseAt1960Characters) {
  // 1000 cells alternating 5 and 7 give items of two characters: the first line holds 980
  // items without the final comma, the last line the other 20 with it.
  for (int x = 0; x < 1000; x++) SetCell(x, 3, 0, x % 2 ? 7 : 5);
  Lines body = CopyBody(0, 3, 0, 999, 3, 0);
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body[0].size(), 1959u);
  EXPECT_EQ(body[0].substr(1954), u"7,5,7");
  EXPECT_EQ(body[1].size(), 40u);
  EXPECT_EQ(body[1].back(), u',');
  EXPECT_EQ(body[2], u"LIN_A");
  // Read back at another place the cells are the same.
  ResetNetwork();
  EXPECT_EQ(PasteBlockFromClipboard(0, 9, 0), 0);
  for (int x = 0; x < 1000; x++) ASSERT_EQ(GetCell(x, 9, 0), x % 2 ? 7u : 5u) << x;
}

TEST_F(BlockCopyText, HeaderChecks) {
  struct Case {
    const char16_t* header;
    int result;
  } cases[] = {
      {u"KORVR27K_COPY,3843,1,2,0,3,4,0", 0},
      {u"KORVR27K_COPX,3843,1,2,0,3,4,0", 1},
      {u"KORVR27K_COPY,3843,1,2,0,3,4", 1},        // seven values
      {u"KORVR27K_COPY,3843,1,2,0,3,4,0,5", 1},    // nine values
      {u"KORVR27K_COPY,3843,1,2,0,32768,4,0", 1},  // a corner off the grid
      {u"KORVR27K_COPY,3843,1,2,-5,3,4,0", 1},     // a level off the grid
      {u"KORVR27K_COPY,3843,3,2,0,1,4,0", 1},      // unsorted
      {u"KORVR27K_COPY,3843,1,2,0,3,4,-1", 1},     // unsorted levels
      {u"KORVR27K_COPY,3842,1,2,0,3,4,0", 2},
      {u"KORVR27K_COPY,3842,1", 2},
      {u"", 1},
  };
  for (const Case& c : cases) {
    Clip = {c.header};
    int v[6];
    EXPECT_EQ(ReadCopyTextHeader(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), c.result)
        << std::string(c.header, c.header + std::char_traits<char16_t>::length(c.header));
  }
  Clip.clear();
  int v[6];
  EXPECT_EQ(ReadCopyTextHeader(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 1) << "no line 0";
}

TEST_F(BlockCopyText, PasteResults) {
  SetCell(5, 5, 0, 1);
  SetCell(6, 5, 0, 2);
  CopyBody(5, 5, 0, 6, 5, 0);
  const Lines text = Clip;
  struct Case {
    const char* what;
    Lines lines;
    int x, y, level, result;
  } cases[] = {
      {"pasted", text, 20, 20, 0, 0},
      {"no text", {u"hello"}, 20, 20, 0, 2},
      {"another version", {u"KORVR27K_COPY,3842,5,5,0,6,5,0"}, 20, 20, 0, 6},
      {"at x 32767 two cells wide", text, 32767, 20, 0, 4},
      {"level above 0", text, 20, 20, 1, 4},
      {"onto an occupied area", text, 4, 5, 0, 5},
  };
  for (const Case& c : cases) {
    Clip = c.lines;
    EXPECT_EQ(PasteBlockFromClipboard(c.x, c.y, c.level), c.result) << c.what;
  }
  EXPECT_EQ(GetCell(20, 20, 0), 1u);
  EXPECT_EQ(GetCell(21, 20, 0), 2u);
  EXPECT_EQ(GetCell(4, 5, 0), 0xC000u) << "a refused paste writes nothing";
  // The pasted box is the marked block.
  int m[6];
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  EXPECT_EQ(std::vector<int>(m, m + 6), (std::vector<int>{20, 20, 0, 21, 20, 0}));
  // One cell: a block of two cells gives 7; a one-cell copy is pasted and the marked block kept.
  Clip = text;
  EXPECT_EQ(PasteCellFromClipboard(30, 30, 0), 7);
  CopyBody(5, 5, 0, 5, 5, 0);
  EXPECT_EQ(PasteCellFromClipboard(30, 30, 0), 0);
  EXPECT_EQ(GetCell(30, 30, 0), 1u);
  GetMarkedBlock(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  EXPECT_EQ(std::vector<int>(m, m + 6), (std::vector<int>{20, 20, 0, 21, 20, 0}));
}

TEST_F(BlockCopyText, BadCellsUndoThePaste) {
  // Each cell line is bad text (3): the target is left empty and the modified flag as it was.
  const char16_t* kBad[] = {
      u"K2,5,",     // a K item without its code
      u"1,2,3,",    // more items than cells
      u"1,",        // fewer
      u"L0,1,2,",   // a run of no cells
      u"K3-5,",     // a run past the last cell
      u"8000,1,",   // a code the grid does not store
      u"fc20,1,",   // a user code past the last
      u"4001,1,",   // a track code with the reservation mark
      u"10000,1,",  // above 0xFFFF
      u"bf00,1,",   // a train's cell code
      u"1z,2,",     // not hexadecimal
      u"1,,",       // an empty item
  };
  for (const char16_t* cells : kBad) {
    Clip = {u"KORVR27K_COPY,3843,0,0,0,1,0,0", cells};
    Lines sections = EmptySections();
    Clip.insert(Clip.end(), sections.begin(), sections.end());
    EXPECT_EQ(PasteBlockFromClipboard(40, 40, 0), 3)
        << std::string(cells, cells + std::char_traits<char16_t>::length(cells));
    EXPECT_EQ(GetCell(40, 40, 0), 0xC000u);
    EXPECT_EQ(GetCell(41, 40, 0), 0xC000u);
    EXPECT_FALSE(IsNetModified());
  }
  // Upper-case digits and an empty cell that leaves the target untouched.
  Clip = {u"KORVR27K_COPY,3843,0,0,0,1,0,0", u"C000,E01F,"};
  Lines sections = EmptySections();
  Clip.insert(Clip.end(), sections.begin(), sections.end());
  EXPECT_EQ(PasteBlockFromClipboard(40, 40, 0), 0);
  EXPECT_EQ(GetCell(41, 40, 0), 0xE01Fu);
}

namespace {
// The demonstration layout (track, two switches, stops, a depot slot, text labels) with an LFST
// element and a buffer stop: every built family that places elements has a record.
struct Fixture {
  int x1 = 16370, y1 = 16370, x2 = 16395, y2 = 16395;
};

void BuildFixture() {
  ASSERT_GT(DrawStartLayout(), 0);
  // A stop, an LFST element and a buffer stop beside the loop.
  SetCell(16372, 16372, 0, 264);
  ASSERT_EQ(SetHstAt(16372, 16372, 0, 1, 0, 1, 0, 0, nullptr, 0, nullptr, 0), 0);
  SetCell(16373, 16372, 0, 168);
  ASSERT_EQ(SetPrellAt(16373, 16372, 0, 30, 1), 0);
  SetCell(16374, 16372, 0, 176);
  const int32_t limits[LFST_TYPES] = {40, 50, 60};
  ASSERT_EQ(SetLfstAt(16374, 16372, 0, limits, limits, limits, 0, 15, 0, nullptr, 0), 0);
  ClearNetModified();
}
}  // namespace

TEST_F(BlockCopyText, EveryRowRoundTripsAndFailsCleanly) {
  BuildFixture();
  Fixture f;
  const Lines original = CopyBody(f.x1, f.y1, 0, f.x2, f.y2, 0);
  const Lines text = Clip;
  // Every built family has lines in its section.
  for (const ElementFamily& fam : ElementFamilies) {
    if (!fam.readCopyText || !fam.writeCopyText) continue;
    auto a = std::find(original.begin(), original.end(), std::u16string(fam.copyTag) + u"_A");
    ASSERT_NE(a, original.end());
    const std::u16string tag = fam.copyTag;
    if (tag == u"DEP" || tag == u"WEI" || tag == u"HST" || tag == u"LFST" || tag == u"PRELL" ||
        tag == u"STRING")
      EXPECT_NE(*(a + 1), std::u16string(fam.copyTag) + u"_E") << "no lines for " << fam.name;
  }
  // Copy, paste into an empty network at another place, copy again: the same text.
  ResetNetwork();
  Clip = text;
  EXPECT_EQ(PasteBlockFromClipboard(f.x1, f.y1, 0), 0);
  EXPECT_EQ(Sorted(CopyBody(f.x1, f.y1, 0, f.x2, f.y2, 0)), Sorted(original))
      << "the same lines (a store may hold its records in another order)";
  // Pasted at another place the sections hold the positions moved by the offset.
  ResetNetwork();
  Clip = text;
  EXPECT_EQ(PasteBlockFromClipboard(f.x1 + 300, f.y1, 0), 0);
  Lines moved = CopyBody(f.x1 + 300, f.y1, 0, f.x2 + 300, f.y2, 0);
  EXPECT_EQ(moved[0], original[0]) << "the same cells";
  EXPECT_EQ(moved.size(), original.size());

  // A bad line at the start of each row's section: the paste gives 3 and leaves the network
  // (cells, stores, lines, depots) and its modified flag as they were.
  ResetNetwork();
  BuildFixture();
  const Lines before = CopyBody(0, 0, 0, 32767, 32767, 0);
  const int lineCount = LineCount(), depots = DepotCount;
  for (int modified = 0; modified < 2; modified++)
    for (const ElementFamily& fam : ElementFamilies) {
      if (modified) {
        SetNetModified();
      } else {
        ClearNetModified();
      }
      Lines bad = text;
      auto a = std::find(bad.begin(), bad.end(), std::u16string(fam.copyTag) + u"_A");
      ASSERT_NE(a, bad.end());
      bad.insert(a + 1, u"#,#");
      Clip = bad;
      EXPECT_EQ(PasteBlockFromClipboard(1000, 1000, 0), 3) << fam.name;
      EXPECT_EQ(IsNetModified(), modified) << fam.name;
      EXPECT_EQ(LineCount(), lineCount) << fam.name;
      EXPECT_EQ(DepotCount, depots) << fam.name;
      EXPECT_EQ(CopyBody(0, 0, 0, 32767, 32767, 0), before) << fam.name;
    }
}

TEST_F(BlockCopyText, ElementOutsideTheTargetBoxIsBadText) {
  BuildFixture();
  Fixture f;
  CopyBody(f.x1, f.y1, 0, f.x2, f.y2, 0);
  const Lines text = Clip;
  // Each built reader's first element line gets a position one column right of the block.
  for (const ElementFamily& fam : ElementFamilies) {
    if (!fam.readCopyText || !std::u16string(fam.copyTag).compare(u"LIN") ||
        !std::u16string(fam.copyTag).compare(u"STRING"))
      continue;
    Lines bad = text;
    auto a = std::find(bad.begin(), bad.end(), std::u16string(fam.copyTag) + u"_A");
    ASSERT_NE(a, bad.end());
    std::u16string& line = *(a + 1);
    if (line == std::u16string(fam.copyTag) + u"_E") continue;  // nothing of the kind here
    size_t comma = line.find(u',');
    char16_t hex[8];
    FormatCopyLine(hex, 8, "%x", (unsigned)(f.x2 + 1));
    line = hex + line.substr(comma);
    Clip = bad;
    ResetNetwork();
    EXPECT_EQ(PasteBlockFromClipboard(f.x1, f.y1, 0), 3) << fam.name;
    EXPECT_EQ(GetCell(f.x2 + 1, f.y1, 0), 0xC000u) << fam.name;
    EXPECT_TRUE(IsGridEmpty()) << fam.name;
  }
}

TEST_F(BlockCopyText, WarningsGoIntoTheMask) {
  // A slot that exists already: the depot reader's code 2 sets bit 17, and the copy goes in.
  BuildFixture();
  CopyBody(DEMO_DEPOT_X, DEMO_DEPOT_Y, 0, DEMO_DEPOT_X, DEMO_DEPOT_Y, 0);
  int r = PasteBlockFromClipboard(500, 500, 0);
  EXPECT_EQ((uint32_t)r, PASTE_WARNINGS | 1u << 17);
  // Mask bits of the readers' codes, through the family rows.
  struct Case {
    int family, code;
    uint32_t bits;
  } cases[] = {
      {FAM_WEI, 3, 3},        {FAM_TP, 2, 8},         {FAM_HST, 1, 16},
      {FAM_LFST, 1, 32},      {FAM_SIGANL, 8, 32},    {FAM_SIGANL, 16, 64},
      {FAM_SIGANL, 4, 0},     {FAM_SIGELEM, 4, 128},  {FAM_STRING, 1, 64},
      {FAM_RP, 2, 1u << 11},  {FAM_LOG, 1, 1u << 12}, {FAM_PRELL, 1, 1u << 13},
      {FAM_DWX, 1, 1u << 14}, {FAM_DEP, 3, 3u << 16}, {FAM_LIN, 1, 1u << 18},
      {FAM_LIN, 3, 1u << 19}, {FAM_LIN, 2, 0},        {FAM_INFO, 1, 1u << 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ElementFamilies[c.family].pasteWarnings(c.code), c.bits)
        << ElementFamilies[c.family].name << " " << c.code;
}

TEST_F(BlockCopyText, ThroughTheSystemClipboard) {
  // The real clipboard: the copy is one run of lines, the paste reads it in one pass.
  CopyTextAppendLine = AppendClipboardLine;
  CopyTextReadLine = ReadClipboardLine;
  for (int x = 0; x < 3000; x++) SetCell(x, 0, 0, (uint32_t)(x % 3));
  ASSERT_EQ(CopyBlockToClipboard(0, 0, 0, 2999, 0, 0), 0);
  ResetNetwork();
  ASSERT_EQ(PasteBlockFromClipboard(0, 7, 0), 0);
  for (int x = 0; x < 3000; x++) ASSERT_EQ(GetCell(x, 7, 0), (uint32_t)(x % 3)) << x;
  CopyTextAppendLine = AppendToClip;
  CopyTextReadLine = ReadFromClip;
}
