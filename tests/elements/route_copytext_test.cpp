// The copy texts "TP", "RP" and "DWX" (round trips with parts, temporary and copy names, bad text,
// lists that do not parse) and the three tables of the text export as goldens.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/stream.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/golden_text.h"
#include "clip_lines.h"
#include "section_bytes.h"

namespace {
// Filled in SetUp as a one-entry line list: the count 1, the number the table gives "SEVEN", and a
// zero word with no target flags.
std::vector<uint32_t> kLine7;  // line "SEVEN" of the table
// Set in SetUp to the number FindDepotAt reports for the depot made at (40, 40).
uint32_t kDepot;               // depot "Harbour", slot 2 at (40, 40)

struct RouteCopy : ::testing::Test {
  // Each test starts with a fresh grid, empty TP, RP and DWX stores, and the document clock fixed
  // at weekday 1, midnight.
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    FreeTpList();
    RpDeleteAll();
    DwxDeleteAll();
    DocState.weekday = 1;
    DocState.hour = DocState.minute = DocState.second = 0;
    // Lists name lines of the table: "SEVEN" is the line of kLine7.
    ASSERT_NE(InitLineTable(), 0);
    ClearLineTable();
    ASSERT_EQ(CreateLine(u"SEVEN", 0, 0), 0);
    kLine7 = {1, (uint32_t)FindLineByName(u"SEVEN"), 0};
    FreeDepots();
    // The depot slot is made on a cell that already carries its symbol code, so the code is set
    // first.
    SetCell(40, 40, 0, 137);
    ASSERT_EQ(CreateDepotSlotAt(40, 40, 0, u"Harbour", 2), 0);
    kDepot = (uint32_t)FindDepotAt(40, 40, 0, nullptr);
  }
  // Clears the same stores and tables SetUp fills, so nothing carries over to the next test.
  void TearDown() override {
    FreeTpList();
    RpDeleteAll();
    DwxDeleteAll();
    ClearLineTable();
    FreeDepots();
    ExitGrid();
  }
};
// Only the first entry is given; the rest of the TP_TIMES entries are zero.
const uint32_t kTimes[TP_TIMES] = {PackDayTime(127, 3, 0, 0)};
// Covers x and y from 0 to 50 on levels -4 to 0, so every element these tests place at (3..6, 5)
// or (5, 5) lies inside.
const ElementBox kBox = {0, 0, -4, 50, 50, 0};
const std::vector<uint8_t> kPattern = {127, 8, 0, 30, TP_HOUR_END, TP_DAY_END, 0};

// Two cells named "Yard" form one element; the schedule is set once through the cell at (3, 5),
// and the paste test expects it on the whole element.
void PlaceYard() {
  for (int x : {3, 4})
    ASSERT_EQ(SetTpAt(x, 5, 0, u"Yard", TP_WITH_VALUE, 1, 2, 0, 3, kTimes, 4000), 0);
  ASSERT_EQ(SetTpScheduleData(FindTpAt(3, 5, 0), kLine7.data(), 3, kPattern.data(),
                              (uint32_t)kPattern.size()),
            0);
}
}  // namespace

TEST_F(RouteCopy, TpCellsOfOneElementPasteAsOneElement) {
  ClipLines clip;
  PlaceYard();
  ASSERT_EQ(SetTpAt(6, 5, 0, u"Other", 0, 1, 0, 0, 0, kTimes, 0), 0);
  ASSERT_EQ(WriteTpCopyText(kBox), 0);
  ASSERT_GE(Clip.size(), 2u);
  EXPECT_EQ(Clip.front(), u"TP_A");
  EXPECT_EQ(Clip.back(), u"TP_E");
  // The paste below is shifted 100 cells down: (3, 5) lands at (3, 105).
  int line = 0;
  ASSERT_EQ(ReadTpCopyText(&line, 0, 100, 0), 0);
  // The read leaves the index just past "TP_E", which is the last clip line.
  EXPECT_EQ(line, (int)Clip.size());
  // Yard and Other before the paste, their two copies after it: 2 + 2 = 4 elements.
  ASSERT_EQ(GetTpCount(), 4);
  TpElement* e = FindTpAt(3, 105, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(FindTpAt(4, 105, 0), e);  // one element with a part
  EXPECT_EQ(e->partCount, 1);
  char16_t name[32];
  FormatCopyLine(name, 32, "_____COPY_T%05u", e->id);  // from the pasted element's own id
  EXPECT_EQ(std::u16string(e->name), name);
  EXPECT_EQ(e->value, 4000u);
  EXPECT_EQ(e->capacity, 3);
  EXPECT_EQ(e->main.state, 2u);
  EXPECT_EQ(std::vector<uint8_t>(e->schedule, e->schedule + e->scheduleLength), kPattern);
  EXPECT_EQ(std::vector<uint32_t>(e->list, e->list + e->listLength), kLine7);
  EXPECT_NE(FindTpAt(6, 105, 0), nullptr);
}

TEST_F(RouteCopy, TpCopyTextFaults) {
  static const struct {
    const char* what;
    std::vector<std::u16string> lines;
    int result;
  } cases[] = {
      {"off the grid", {u"TP_A", u"1,0,8000,5,0,1,0,0,0,0,0,0,0,0,0,0,0", u"", u"TP_E"}, 4},
      {"no end marker", {u"TP_A", u"1,0,5,5,0,1,0,0,0,0,0,0,0,0,0,0,0", u""}, 4},
      {"schedule line missing", {u"TP_A", u"1,0,5,5,0,1,0,0,0,3,0,0,0,0,0,0,0", u"", u"TP_E"}, 4},
      {"a schedule that is no pattern",
       {u"TP_A", u"1,0,5,5,0,1,0,0,0,3,0,0,0,0,0,0,0", u"7f,1e,00,", u"", u"TP_E"},
       2},
      {"a bad name field (capacity 61)",
       {u"TP_A", u"1,0,5,5,0,1,0,0,61,0,0,0,0,0,0,0,0", u"", u"TP_E"},
       1},
      {"fine", {u"TP_A", u"1,0,5,5,0,1,0,0,0,3,0,0,0,0,0,0,0", u"7f,ff,00,", u"", u"TP_E"}, 0},
  };
  // Each case reads from an empty store with its own clip lines; the expected codes are 4 for
  // structure faults, 2 for a bad schedule line and 1 for a bad field.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeTpList();
    ClipLines clip;
    Clip = c.lines;
    int line = 0;
    EXPECT_EQ(ReadTpCopyText(&line, 0, 0, 0), c.result);
  }
  // The line list's line may hold more than 120 characters: twenty lines of eight characters.
  FreeTpList();
  ClearLineTable();
  // 22 words: the count 20, twenty line numbers, then a closing 0.
  std::vector<uint32_t> many = {20};
  for (int i = 0; i < 20; i++) {
    // Names LINEAA00 to LINEAA19: the last two units are the tens and ones digits of i.
    char16_t name[9] = u"LINEAA00";
    name[6] = (char16_t)(u'0' + i / 10);
    name[7] = (char16_t)(u'0' + i % 10);
    ASSERT_EQ(CreateLine(name, 0, 0), 0);
    many.push_back((uint32_t)FindLineByName(name));
  }
  many.push_back(0);
  ClipLines clip;
  PlaceYard();
  ASSERT_EQ(SetTpScheduleData(FindTpAt(3, 5, 0), many.data(), (int)many.size(), nullptr, 0), 0);
  ASSERT_EQ(WriteTpCopyText(kBox), 0);
  // The line just before "TP_E" must exceed 120 characters; the read below must still give back
  // all 22 words.
  ASSERT_GT(Clip[Clip.size() - 2].size(), 120u);
  FreeTpList();
  int line = 0;
  EXPECT_EQ(ReadTpCopyText(&line, 0, 0, 0), 0);
  TpElement* e = FindTpAt(3, 5, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(e->list, e->list + e->listLength), many);
}

TEST_F(RouteCopy, RoutePointsAndDwxRoundTrip) {
  ClipLines clip;
  ASSERT_EQ(RpReplaceAt(5, 5, 0, 31, 6, 1), 0);
  // List 1 gets the three words {1, line, 0}, list 3 the pair {kDepot, 2}: 3 + 2 = 5 words in all.
  const uint32_t lengths[4] = {3, 0, 2, 0};
  const uint32_t words[5] = {1, kLine7[1], 0, kDepot, 2};
  ASSERT_EQ(RpSetLists(5, 5, 0, lengths, 0x40, -2, 4, 3, 2, RP_PASS_NEXT, words), 0);
  ASSERT_EQ(RpCopyBlock(kBox), 0);
  RpDeleteAll();
  int line = 0;
  // Pasted one cell to the right, so the copy is looked up at (6, 5).
  ASSERT_EQ(RpReadCopyText(&line, 1, 0, 0), 0);
  RpRecord* r = FindRpAt(6, 5, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->type, 31u);
  EXPECT_EQ(r->directionMask, 6u);
  EXPECT_EQ(r->values[0], -2);
  EXPECT_EQ(r->values[3], 4);
  EXPECT_EQ(r->flags, RP_PASS_NEXT);
  ASSERT_EQ(r->length[0] + r->length[1] + r->length[2] + r->length[3], 5u);
  EXPECT_EQ(std::vector<uint32_t>(r->words, r->words + 5), std::vector<uint32_t>(words, words + 5));

  // Five elements present, two pasted: the copies take the first free numbers from count + 1.
  Clip.clear();
  // Five named Dwx elements E0..E4 at (20..24, 5); only the first two are copied and pasted ten
  // cells down.
  for (int i = 0; i < 5; i++) {
    char16_t name[8] = {u'E', (char16_t)(u'0' + i), 0};
    ASSERT_EQ(DwxCreateNamed(20 + i, 5, 0, name, 1, 0), 0);
  }
  // Only (20, 5) gets a list; its copy at (20, 15) must keep all 3 words.
  ASSERT_EQ(DwxSetValues(20, 5, 0, 3, kLine7.data()), 0);
  ElementBox two = {20, 5, 0, 21, 5, 0};
  ASSERT_EQ(DwxCopyBlock(two), 0);
  line = 0;
  ASSERT_EQ(DwxReadCopyText(&line, 0, 10, 0), 0);
  ASSERT_EQ(DwxCount(), 7);
  char16_t name[ELEMENT_NAME_CHARS];
  ASSERT_EQ(DwxGetAt(20, 15, 0, name, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(std::u16string(name), u"_____COPY_L00008");
  ASSERT_EQ(DwxGetAt(21, 15, 0, name, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(std::u16string(name), u"_____COPY_L00009");
  EXPECT_EQ(FindDwxAt(20, 15, 0)->listLength, 3);
  // An off-grid paste is bad text.
  line = 0;
  // An x offset of 0x7FFF puts the copies off the grid; the result is 4, the same code as an
  // off-grid TP paste.
  EXPECT_EQ(DwxReadCopyText(&line, 0x7FFF, 0, 0), 4);
}

TEST_F(RouteCopy, ExportTables) {
  REQUIRE_LANGUAGE();
  PlaceYard();
  // Type 32 acting in direction 1; the lengths below give list 3 a single pair of kDepot with slot
  // 0.
  ASSERT_EQ(RpReplaceAt(5, 5, 0, 32, 1, 0), 0);
  const uint32_t lengths[4] = {0, 0, 2, 0};
  const uint32_t words[2] = {kDepot, 0};
  ASSERT_EQ(RpSetLists(5, 5, 0, lengths, 0x40, -2, 4, 3, 2, 0, words), 0);
  ASSERT_EQ(DwxCreateNamed(7, 5, -1, u"Change", 1, 0), 0);
  ASSERT_EQ(DwxSetValues(7, 5, -1, 3, kLine7.data()), 0);
  std::u16string scratch = SectionScratchName("route_export.txt");
  // All three tables go into one narrow file in the order TP, RP, DWX; the golden holds that whole
  // file, so changing the order or any table changes the comparison.
  ASSERT_EQ(StreamOpenWrite(scratch.c_str(), STREAM_WRITE_NARROW, 99), 0);
  ASSERT_EQ(ExportTpText(0), 0);
  ASSERT_EQ(ExportRpText(0), 0);
  ASSERT_EQ(ExportDwxText(0), 0);
  ASSERT_EQ(StreamCloseWrite(), 0);
  std::vector<char> bytes = SectionFileBytes(scratch);
  ExpectGolden("route_exports", std::string(bytes.begin(), bytes.end()));
}
