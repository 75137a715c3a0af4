// The text-label store: cell writes with their join, split and erase, list and bucket order, the
// search across levels, the block hooks, the section "ZKTN" in every version form with its faults,
// and the copy text.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/misc.h"
#include "core/stream.h"
#include "elements/element_families.h"
#include "elements/element_store.h"
#include "elements/textlabel_copytext.h"
#include "model/grid.h"
#include "model/grid_section.h"
#include "model/netfile.h"
#include "model/textlabel.h"
#include "netfile_test_util.h"
#include "views/view_services.h"

namespace {
struct TextLabels : ::testing::Test {
  void SetUp() override {
    NetTestSetUp();
    ClearTexts();
  }
  void TearDown() override {
    ClearTexts();
    NetTestTearDown();
  }
};

int Put(int x, int y, int level, const char16_t* four, uint32_t back = TEXT_DEFAULT_COLOUR,
        uint32_t text = TEXT_DEFAULT_COLOUR) {
  TextCellRecord c = {{0, 0, 0, 0}, text, back};
  for (int i = 0; i < 4 && four[i]; i++) c.chars[i] = four[i];
  if (!four[0]) c.chars[0] = 0;
  int n = StringLength(four);
  for (int i = n; i < 4; i++) c.chars[i] = 0;
  return SetTextCell(x, y, level, &c);
}
int Erase(int x, int y, int level) { return Put(x, y, level, u"    "); }

// "x,y,level:characters" per run in list order; checks that list, buckets and count agree.
std::string Runs() {
  std::string s;
  int n = 0;
  const TextRun* prev = nullptr;
  for (const TextRun* r = GetFirstTextRun(); r; prev = r, r = r->next, n++) {
    EXPECT_EQ(r->prev, prev);
    if (prev) {
      bool ordered = prev->y < r->y || (prev->y == r->y && prev->x < r->x) ||
                     (prev->y == r->y && prev->x == r->x && prev->level > r->level);
      EXPECT_TRUE(ordered) << "list order at " << r->x << "," << r->y;
    }
    EXPECT_EQ(r->length % 4, 0);
    int offset = -1;
    EXPECT_EQ(FindTextRunAt(r->x, r->y, r->level, &offset), r);  // reachable through its bucket
    EXPECT_EQ(offset, 0);
    if (!s.empty()) s += " ";
    s += std::to_string(r->x) + "," + std::to_string(r->y) + "," + std::to_string(r->level) + ":";
    for (int i = 0; i < r->length; i++) s += (char)r->chars[i];
  }
  EXPECT_EQ(n, GetTextRunCount());
  return s;
}

std::u16string CellText(int x, int y, int level) {
  TextCellRecord c;
  if (GetTextCell(x, y, level, &c)) return u"-";
  return std::u16string(c.chars, 4);
}
}  // namespace

TEST_F(TextLabels, JoinSplitAndEraseAsATable) {
  struct Step {
    int x, level;
    const char16_t* chars;  // four blanks erase
    int result;
    const char* runs;
  };
  static const Step steps[] = {
      {10, 0, u"ab", TEXTSET_JOINED, "10,5,0:ab  "},              // two letters, one cell
      {10, 0, u"AB", TEXTSET_WRITTEN, "10,5,0:AB  "},             // overwritten in place
      {12, 0, u"CD", TEXTSET_JOINED, "10,5,0:AB   12,5,0:CD  "},  // no neighbour
      {11, 0, u"xy", TEXTSET_JOINED, "10,5,0:AB  xy  CD  "},      // left + cell + right
      {11, -1, u"lo", TEXTSET_JOINED, "10,5,0:AB  xy  CD   11,5,-1:lo  "},
      {11, 0, u"    ", TEXTSET_ERASED, "10,5,0:AB   11,5,-1:lo   12,5,0:CD  "},  // split
      {11, 0, u"    ", TEXTSET_NOTHING, "10,5,0:AB   11,5,-1:lo   12,5,0:CD  "},
      {9, 0, u"zz", TEXTSET_JOINED, "9,5,0:zz  AB   11,5,-1:lo   12,5,0:CD  "},       // right only
      {13, 0, u"EF", TEXTSET_JOINED, "9,5,0:zz  AB   11,5,-1:lo   12,5,0:CD  EF  "},  // left only
      {9, 0, u"    ", TEXTSET_ERASED, "10,5,0:AB   11,5,-1:lo   12,5,0:CD  EF  "},    // first cell
      {13, 0, u"    ", TEXTSET_ERASED, "10,5,0:AB   11,5,-1:lo   12,5,0:CD  "},       // last cell
      {11, -1, u"    ", TEXTSET_ERASED, "10,5,0:AB   12,5,0:CD  "},  // a one-cell run
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.runs);
    EXPECT_EQ(Put(s.x, 5, s.level, s.chars), s.result);
    EXPECT_EQ(Runs(), s.runs);
  }
  // A 0 character ends the cell's text; a position outside the grid is not written.
  TextCellRecord c = {{u'Q', 0, u'R', u'S'}, 1, 2};
  EXPECT_EQ(SetTextCell(40, 5, 0, &c), TEXTSET_JOINED);
  EXPECT_EQ(CellText(40, 5, 0), u"Q   ");
  EXPECT_EQ(Put(32768, 5, 0, u"x"), TEXTSET_MEMORY);
  EXPECT_EQ(Put(5, 5, -5, u"x"), TEXTSET_MEMORY);
  EXPECT_EQ(Erase(-1, 5, 0), TEXTSET_NOTHING);
  EXPECT_EQ(HasTextAt(40, 5, 0), 1);
  EXPECT_EQ(HasTextAt(41, 5, 0), 0);
}

TEST_F(TextLabels, ColoursBelongToTheRunAndCellsReadBack) {
  ASSERT_EQ(Put(0, 0, 0, u"ab", 0x11, 0x22), TEXTSET_JOINED);
  ASSERT_EQ(Put(1, 0, 0, u"cd", 0x33, 0x44), TEXTSET_JOINED);  // the new run takes these
  TextCellRecord c;
  ASSERT_EQ(GetTextCell(0, 0, 0, &c), 0);
  EXPECT_EQ(c.backColour, 0x33u);
  EXPECT_EQ(c.textColour, 0x44u);
  EXPECT_EQ(GetTextCell(2, 0, 0, &c), 1);
  // The row's edges: a cell at column 32767 joins its left neighbour only.
  ASSERT_EQ(Put(32767, 9, 0, u"z"), TEXTSET_JOINED);
  ASSERT_EQ(Put(32766, 9, 0, u"y"), TEXTSET_JOINED);
  EXPECT_EQ(Runs(), "0,0,0:ab  cd   32766,9,0:y   z   ");
  int a, b, l0, l1, c1, d;
  ASSERT_EQ(GetTextsExtent(&a, &b, &l0, &l1, &c1, &d), 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c1, 9);
  EXPECT_EQ(d, 32767);
  ClearTexts();
  EXPECT_EQ(GetTextsExtent(&a, &b, &l0, &l1, &c1, &d), 1);
}

TEST_F(TextLabels, ManyRunsInRandomOrderStayOrdered) {
  // Rows of one bucket and many buckets, written out of order, then thinned out again.
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 16) % (uint32_t)n);
  };
  for (int i = 0; i < 3000; i++) Put(next(200), next(4) * 64 + next(3), -next(5), u"k");
  Runs();
  for (int i = 0; i < 3000; i++) Erase(next(200), next(4) * 64 + next(3), -next(5));
  Runs();
}

TEST_F(TextLabels, SearchAcrossLevelsAndWholeWords) {
  Put(10, 3, -2, u"Nord");  // the start cell on a lower level
  Put(14, 3, 0, u"xNor");
  Put(15, 3, 0, u"d");
  Put(5, 4, -4, u"Nord");
  Put(5, 4, -1, u"nord");
  int l, y, x;
  // From (10, 3) on level 0: the start cell counts on level 0 and the levels below.
  ASSERT_EQ(FindTextRun(10, 3, 0, 0, 0, u"Nord", &l, &y, &x), 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(l, -2);
  // Starting on level -3, the start cell's level -2 is only searched from the next cell.
  ASSERT_EQ(FindTextRun(10, 3, -3, 0, 0, u"Nord", &l, &y, &x), 0);
  EXPECT_EQ(x, 14);  // the match "Nor|d" begins in cell 14
  EXPECT_EQ(l, 0);
  // Ignoring case, on one cell the higher level wins.
  ASSERT_EQ(FindTextRun(0, 4, 0, STRSTR_IGNORE_CASE, 0, u"NORD", &l, &y, &x), 0);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(l, -1);
  // Whole words: "Nord" inside "xNord" is no word; a start inside a word skips to its end.
  EXPECT_EQ(FindTextRun(11, 3, 0, STRSTR_WHOLE_WORD, 0, u"Nord", &l, &y, &x), 0);
  EXPECT_EQ(y, 4);
  Put(20, 6, 0, u"ab c");
  Put(21, 6, 0, u"d ab");
  ASSERT_EQ(FindTextRun(20, 6, 0, STRSTR_WHOLE_WORD, 0, u"ab", &l, &y, &x), 0);
  EXPECT_EQ(x, 20);
  ASSERT_EQ(FindTextRun(21, 6, 0, STRSTR_WHOLE_WORD, 0, u"ab", &l, &y, &x), 0);
  EXPECT_EQ(x, 21);  // "d" at the cell's start continues the word "cd", "ab" after it
  EXPECT_EQ(FindTextRun(0, 7, 0, 0, 0, u"Nord", &l, &y, &x), 1);
  EXPECT_EQ(FindTextRun(0, 0, 0, 0, 5, u"Nord", &l, &y, &x), 1);  // shorter than the minimum
  // The text search from the cursor goes on after the cursor's cell and level.
  SetCell(1, 1, 0, 0x0201);
  int sx = 10, sy = 3, sl = -2;
  ASSERT_EQ(SearchFromCell(&sx, &sy, &sl, 0, u"Nord"), 1);
  EXPECT_EQ(sx, 14);
  EXPECT_EQ(sl, 0);
}

TEST_F(TextLabels, BlockHooksMoveScaleAndDelete) {
  Put(10, 10, 0, u"ab");
  Put(11, 10, 0, u"cd");
  Put(12, 10, 0, u"ef");  // run 10..12, the box holds 11..12
  Put(30, 30, -1, u"zz");
  const TextBox box = {11, 5, -4, 20, 15, 0};
  const TextBox wide = {0, 0, -4, 40, 40, 0};
  EXPECT_EQ(TextsCrossBox(box, box), 1);
  EXPECT_EQ(TextsCrossBox(box, TextBox{12, 5, -4, 20, 15, 0}), 2);
  EXPECT_EQ(TextsCrossBox(TextBox{50, 50, -4, 60, 60, 0}, wide), 0);
  EXPECT_EQ(MoveTextsInBox(box, 2, 1, -1), 0);
  EXPECT_EQ(Runs(), "10,10,0:ab   13,11,-1:cd  ef   30,30,-1:zz  ");
  EXPECT_EQ(DeleteTextsInBox(TextBox{14, 11, -1, 14, 11, -1}), 0);
  EXPECT_EQ(Runs(), "10,10,0:ab   13,11,-1:cd   30,30,-1:zz  ");
  // Scaling keeps the length: the middle cell is mapped about the first corner.
  ClearTexts();
  Put(20, 20, 0, u"abcd");
  Put(21, 20, 0, u"efgh");
  Put(22, 20, 0, u"ijkl");
  EXPECT_EQ(TransformTextsInBox(TextBox{10, 10, -4, 30, 30, 0}, 2, 1, 1, 2), 0);
  EXPECT_EQ(Runs(), "31,15,0:abcdefghijkl");  // middle 21 -> 32, minus one cell; row 20 -> 15
  // Cells that would fall outside the grid are dropped.
  ClearTexts();
  Put(32760, 5, 0, u"abcd");
  Put(32761, 5, 0, u"efgh");
  Put(32762, 5, 0, u"ijkl");
  EXPECT_EQ(TransformTextsInBox(TextBox{32700, 0, -4, 32767, 10, 0}, 2, 1, 1, 1), 0);
  EXPECT_EQ(Runs(), "");  // middle 32761 -> 32822: all three cells past the edge
  Put(32765, 5, 0, u"mn");
  Put(32766, 5, 0, u"op");
  EXPECT_EQ(MoveTextsInBox(TextBox{32765, 5, 0, 32766, 5, 0}, 2, 0, 0), 0);
  EXPECT_EQ(Runs(), "32767,5,0:mn  ");
  EXPECT_EQ(MoveTextsInBox(TextBox{0, 0, -4, 32767, 32767, 0}, 0, 0, -5), 0);
  EXPECT_EQ(Runs(), "");
}

// ---- the network-file section ----------------------------------------------------------------------
TEST_F(TextLabels, SectionFormsOfEveryVersionLoad) {
  // 14400 and 14389 and up: UTF-16 with colours; 14388: narrow ANSI; 14161: narrow OEM.
  ASSERT_EQ(LoadFixture("labels_14400.nt3"), 0);
  EXPECT_EQ(Runs(), "100,7,0:a,b\\c    40,30,-1:Hof  16380,16391,0:Nordbahnhof ");
  TextCellRecord c;
  ASSERT_EQ(GetTextCell(16381, 16391, 0, &c), 0);
  EXPECT_EQ(std::u16string(c.chars, 4), u"bahn");
  EXPECT_EQ(c.backColour, 0x00FFE0C0u);
  EXPECT_EQ(c.textColour, TEXT_DEFAULT_COLOUR);
  ASSERT_EQ(GetTextCell(40, 30, -1, &c), 0);
  EXPECT_EQ(c.textColour, 0x000000FFu);
  for (const char* name : {"labels_14388.nt3", "labels_14161.nt3"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(LoadFixture(name), 0);
    EXPECT_EQ(CellText(16382, 16391, 0), u"hof ");
    EXPECT_EQ(CellText(40, 30, 0), u"S\u00fcd ");  // OEM 0x81 before 14162, ANSI 0xFC after
    ASSERT_EQ(GetTextCell(40, 30, 0, &c), 0);
    EXPECT_EQ(c.backColour, TEXT_DEFAULT_COLOUR);
    EXPECT_EQ(c.textColour, TEXT_DEFAULT_COLOUR);
    EXPECT_EQ(GetTextRunCount(), 2);
  }
}

TEST_F(TextLabels, OldestFilesTurnTextCellsIntoLabels) {
  for (const char* name : {"labels_13576.nt3", "labels_13572.nt3"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(LoadFixture(name), 0);
    EXPECT_EQ(CellText(20, 30, 0), u"Nord");
    EXPECT_EQ(CellText(21, 30, 0), u"bahn");
    EXPECT_EQ(CellText(23, 30, 0), u"S\u00fcd ");
    // An empty entry and a number past the table leave no placeholder behind.
    EXPECT_EQ(CellText(25, 30, 0), u"-");
    EXPECT_EQ(CellText(26, 30, 0), u"-");
    EXPECT_EQ(CellText(11, 9, 0), u"-");
    EXPECT_EQ(GetCell(20, 30, 0), CELL_EMPTY);
    int count = -1;
    GetLegacyTextCells(&count);
    EXPECT_EQ(count, 0);  // the list was emptied
    EXPECT_EQ(Runs(),
              "20,30,0:Nordbahn 23,30,0:S\xfc"
              "d ");
  }
}

TEST_F(TextLabels, SectionFaultsAreFormatErrors) {
  for (const char* name :
       {"zktn_outside.nt3", "zktn_zero_length.nt3", "zktn_part_cell.nt3", "zktn_past_edge.nt3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LoadFixture(name), NETOFS_TEXTS + NETSEC_FORMAT);
    EXPECT_EQ(GetTextRunCount(), 0);
  }
}

TEST_F(TextLabels, SavedLabelsLoadBackEqual) {
  ASSERT_EQ(LoadFixture("labels_14400.nt3"), 0);
  std::string before = Runs();
  ASSERT_EQ(SaveAs("labels_again.nt3"), 0);
  ClearTexts();
  UseFolder(OutputDir());
  ASSERT_EQ(LoadNetworkFile(u"labels_again.nt3"), 0);
  EXPECT_EQ(Runs(), before);
  TextCellRecord c;
  ASSERT_EQ(GetTextCell(16380, 16391, 0, &c), 0);
  EXPECT_EQ(c.backColour, 0x00FFE0C0u);
  ASSERT_EQ(SaveAs("labels_again2.nt3"), 0);
  EXPECT_EQ(ReadWholeFile(OutputDir() + "labels_again.nt3"),
            ReadWholeFile(OutputDir() + "labels_again2.nt3"));
}

// ---- the copy text -----------------------------------------------------------------------------------
namespace {
std::vector<std::u16string> Clip;
int AppendToClip(const char16_t* line) {
  Clip.push_back(line);
  return 0;
}
int ReadFromClip(int index, int maxChars, char16_t* out) {
  if (index < 0 || index >= (int)Clip.size() || (int)Clip[index].size() > maxChars) return 1;
  CopyString(out, Clip[index].c_str());
  return 0;
}
struct TextCopy : TextLabels {
  void SetUp() override {
    TextLabels::SetUp();
    Clip.clear();
    savedAppend = CopyTextAppendLine;
    savedRead = CopyTextReadLine;
    CopyTextAppendLine = AppendToClip;
    CopyTextReadLine = ReadFromClip;
  }
  void TearDown() override {
    CopyTextAppendLine = savedAppend;
    CopyTextReadLine = savedRead;
    TextLabels::TearDown();
  }
  int (*savedAppend)(const char16_t*) = nullptr;
  int (*savedRead)(int, int, char16_t*) = nullptr;
};
}  // namespace

TEST_F(TextCopy, RoundTripWithEscapedCharacters) {
  Put(10, 20, -1, u"a,b\\", 0x123, 0x80000001);
  Put(11, 20, -1, u"x");
  Put(30, 20, 0, u"out");  // outside the box
  ASSERT_EQ(WriteTextsText(ElementBox{0, 0, -4, 20, 30, 0}), 0);
  ASSERT_EQ(Clip.size(), 4u);
  EXPECT_EQ(Clip[0], u"STRING_A");
  EXPECT_EQ(Clip[1], u"a,14,-1,80000001,80000001,a,\\44,b,\\92");
  EXPECT_EQ(Clip[2], u"b,14,-1,80000001,80000001,x,\\32,\\32,\\32");
  EXPECT_EQ(Clip[3], u"STRING_E");
  ClearTexts();
  Clip.push_back(u"after");
  int index = 0;
  ASSERT_EQ(ReadTextsText(&index, 5, 1, 1), 0);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(CellText(15, 21, 0), u"a,b\\");
  EXPECT_EQ(CellText(16, 21, 0), u"x   ");
  EXPECT_EQ(GetTextRunCount(), 1);
  // Through the family table, in the copy-text order.
  const ElementFamily* f = FindElementFamilyByTag(u"STRING");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->readCopyText, ReadTextsText);
}

TEST_F(TextCopy, BadTextAndCellsOutsideTheGrid) {
  struct Case {
    std::vector<std::u16string> lines;
    int dx, result;
  };
  const std::vector<Case> cases = {
      {{u"STRING_A", u"1,2,0,0,0,a,b,c,d", u"STRING_E"}, 0, 0},
      {{u"STRING_A", u"1,2,0,0,0,a,b,c,d", u"STRING_E"}, -2, 1},    // x -1: not written
      {{u"STRING_A", u"7fff,2,0,0,0,a,b,c,d", u"STRING_E"}, 1, 1},  // x 32768
      {{u"STRING_A", u"1,2,0,0,0,a,b,c", u"STRING_E"}, 0, 2},       // ends early
      {{u"STRING_A", u"1,2,0,0,0,a,b,c,\\", u"STRING_E"}, 0, 2},    // no code
      {{u"STRING_A", u"1,2,0,0,0,a,\\65536,c,d", u"STRING_E"}, 0, 2},
      {{u"STRING_A", u"1,2,0,0,0,a,\\65535,c,d", u"STRING_E"}, 0, 0},
      {{u"STRING_A", u"1,2,0,0,0,a,b,c,d", u"STRING_X"}, 0, 2},
      {{u"STRING_A", u"1,2,0,0,0,a,b,c,d"}, 0, 2},  // no end marker
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lines[1].begin(), c.lines[1].end()));
    ClearTexts();
    Clip = c.lines;
    int index = 0;
    EXPECT_EQ(ReadTextsText(&index, c.dx, 0, 0), c.result);
    if (c.result == 1) EXPECT_EQ(GetTextRunCount(), 0);
  }
}
