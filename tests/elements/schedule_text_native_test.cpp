// Schedule tables and depot lists as text: rows to day-pattern bytes and back, the "*" and "#"
// rows, each refusal with its code, row and message, a week through the native clipboard (a day
// that fails changes nothing), and depot lists with their bounds.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "elements/element_services.h"
#include "elements/schedule_text.h"
#include "model/grid.h"

namespace {
using Bytes = std::vector<uint8_t>;
// Held through make_unique so each test gets a fresh week on the heap; the copy constructor gives
// the snapshot taken before the failing paste.
struct WeekBox {
  ScheduleWeek days;
};

// Rows start zeroed, so every row not set is an empty string; Set copies at most SCHED_ROW_CHARS
// and returns the object so calls chain.
struct Rows {
  ScheduleRow r[SCHED_ROWS] = {};
  Rows& Set(int row, const char16_t* text) {
    CopyStringLimited(r[row], text, SCHED_ROW_CHARS);
    return *this;
  }
};

// Parses the rows into a buffer prefilled with 0xEE and trims it to the length reported; any
// nonzero code gives an empty vector, so a refusal never compares equal to real bytes. Example:
// empty rows give length 3, bytes {127, 255, 0}.
Bytes Table(const Rows& rows, int* code, int* row) {
  std::vector<uint8_t> out(TIMEPATTERN_DAY_BYTES, 0xEE);
  size_t length = 0;
  *code = ParseScheduleTable(rows.r, row, out.data(), &length);
  if (*code) return {};
  out.resize(length);
  return out;
}

// The message number is the help topic less 50000, e.g. 50862 gives 862; 0 when no message box was
// shown.
int LastMessage() {
  const MsgBoxCall* c = MsgSeamLastCall();
  return c ? (int)c->helpTopic - 50000 : 0;
}

// The main language is loaded again for each test, and both seams are reset so message counts and
// clipboard contents start empty.
struct ScheduleText : ::testing::Test {
  void SetUp() override {
    REQUIRE_LANGUAGE();
    // Another test may have loaded a language file of its own.
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    MsgSeamReset();
    ClipSeamReset();
  }
};
}  // namespace

// The expected bytes show that a run of equal rows is written once, with 0x80 plus its last row;
// that a minute with seconds is followed by 0x80 plus each second (5:10 gives 0x8A); and that the
// plain minute 5 next to 5:30 becomes 0x80. A "#" in row 3 yields row 1's 10, not row 2's 20.
TEST_F(ScheduleText, RowsBecomeDayPatternBytes) {
  const struct {
    const char* what;
    Rows rows;
    Bytes bytes;
  } cases[] = {
      {"empty", Rows(), {127, 255, 0}},
      {"one row", Rows().Set(6, u"5, 35"), {127, 6, 5, 35, 254, 255, 0}},
      {"same rows join",
       Rows().Set(7, u"0,30").Set(8, u"0,30"),
       {127, 7, 0x80 + 8, 0, 30, 254, 255, 0}},
      {"three rows join",
       Rows().Set(7, u"1").Set(8, u"1").Set(9, u"1").Set(10, u"2"),
       {127, 7, 0x80 + 9, 1, 254, 10, 2, 254, 255, 0}},
      {"star and hash",
       Rows().Set(1, u"10").Set(2, u"20").Set(3, u"#"),
       {127, 1, 10, 254, 2, 20, 254, 3, 10, 254, 255, 0}},
      {"star copies above",
       Rows().Set(2, u"20").Set(3, u" *"),
       {127, 2, 0x80 + 3, 20, 254, 255, 0}},
      {"star of a star",
       Rows().Set(2, u"20").Set(3, u"*").Set(4, u"*"),
       {127, 2, 0x80 + 4, 20, 254, 255, 0}},
      {"seconds in a minute", Rows().Set(0, u"5, 5:30"), {127, 0, 5, 0x80, 0x80 + 30, 254, 255, 0}},
      {"seconds", Rows().Set(0, u"5:10,5:30,6"), {127, 0, 5, 0x8A, 0x9E, 6, 254, 255, 0}},
      {"second zero written", Rows().Set(0, u"5:00"), {127, 0, 5, 0x80, 254, 255, 0}},
  };
  // Each table is also read into all seven days (mask 0x7F), formatted back from day 3, and turned
  // into bytes again; equal bytes show that formatting rebuilds the same runs and references.
  for (const auto& c : cases) {
    int code = -1, row = -1;
    EXPECT_EQ(Table(c.rows, &code, &row), c.bytes) << c.what;
    EXPECT_EQ(code, 0) << c.what;
    // Back to rows and again to the same bytes.
    auto week = std::make_unique<WeekBox>();
    ASSERT_EQ(ParseScheduleText(c.rows.r, 0x7F, &row, &week->days), 0);
    Rows back;
    uint32_t mask = 0;
    FormatScheduleDay(&week->days, 3, &mask, back.r);
    EXPECT_EQ(mask, 0x7Fu) << c.what;
    Bytes again = Table(back, &code, &row);
    EXPECT_EQ(again, c.bytes) << c.what;
  }
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

// The 32-bit cases would wrap to small valid values if wrapped: 4294967301 is 2^32 + 5 and
// 4294967297 is 2^32 + 1, yet both are refused.
TEST_F(ScheduleText, RefusalsNameTheRowAndTheMessage) {
  const struct {
    const char* what;
    Rows rows;
    int code, row, message;
  } cases[] = {
      {"minute above 59", Rows().Set(4, u"60"), 3, 4, 862},
      {"minute too long for 32 bits", Rows().Set(4, u"4294967301"), 3, 4, 862},
      {"not rising", Rows().Set(5, u"10,9"), 4, 5, 863},
      {"same time twice", Rows().Set(5, u"10:05,10:05"), 4, 5, 863},
      {"star in row 0", Rows().Set(0, u"*"), 5, 0, 861},
      {"hash in row 1", Rows().Set(1, u"#"), 5, 1, 861},
      {"star leading below row 0", Rows().Set(0, u"1").Set(1, u"#").Set(2, u"*"), 5, 1, 861},
      {"minute not a number", Rows().Set(9, u"5,x"), 6, 9, 864},
      {"empty item", Rows().Set(9, u"5,,6"), 6, 9, 864},
      {"second above 59", Rows().Set(10, u"5:60"), 11, 10, 780},
      {"second too long for 32 bits", Rows().Set(10, u"5:4294967297"), 11, 10, 780},
      {"second not a number", Rows().Set(11, u"5:"), 12, 11, 781},
  };
  // The seam is reset per case so LastMessage shows only this case's message; code starts at 0 so
  // a refusal that writes no code fails.
  for (const auto& c : cases) {
    MsgSeamReset();
    int code = 0, row = -1;
    Table(c.rows, &code, &row);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(LastMessage(), c.message) << c.what;
  }
}

// Mask 0x1F gives the first five days one set of times and 0x60 gives the last two another; asking
// for any day returns the mask of every day sharing its times.
TEST_F(ScheduleText, DaysWithTheSameTimesShareTheMask) {
  auto week = std::make_unique<WeekBox>();
  int row;
  ASSERT_EQ(ParseScheduleText(Rows().Set(8, u"15").r, 0x1F, &row, &week->days), 0);
  ASSERT_EQ(ParseScheduleText(Rows().Set(9, u"0:30,45").r, 0x60, &row, &week->days), 0);
  EXPECT_EQ(week->days[2][0], 4);
  Rows rows;
  uint32_t mask = 0;
  EXPECT_EQ(FormatScheduleDay(&week->days, 2, &mask, rows.r), 1);
  EXPECT_EQ(mask, 0x1Fu);
  EXPECT_EQ(std::u16string(rows.r[8]), u"15");
  EXPECT_EQ(FormatScheduleDay(&week->days, 7, &mask, rows.r), 2);
  EXPECT_EQ(mask, 0x60u);
  EXPECT_EQ(std::u16string(rows.r[9]), u"0:30,45");
  // Row 8 held "15" from the first call and is now empty: formatting overwrites all rows, not only
  // the rows it fills.
  EXPECT_EQ(std::u16string(rows.r[8]), u"");
  // A mask without any weekday does nothing.
  EXPECT_EQ(ParseScheduleText(Rows().Set(0, u"x").r, 0x80, &row, &week->days), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(ScheduleText, AWeekTravelsThroughTheClipboard) {
  auto week = std::make_unique<WeekBox>();
  int row;
  // Day d gets its own row d plus a shared row 23, so each day has a distinct pattern and none
  // join.
  for (int d = 1; d <= 7; d++) {
    Rows rows;
    rows.Set(d, u"1,2:30").Set(23, u"59:59");
    ASSERT_EQ(ParseScheduleText(rows.r, 1u << (d - 1), &row, &week->days), 0);
  }
  ASSERT_EQ(CopyScheduleToClipboard(u"Name", u"A(Z=1)", &week->days, u"extra"), 0);
  char16_t line[SCHED_ROW_CHARS];
  ASSERT_EQ(ReadClipboardLine(2 + 24 * 2 + 3, SCHED_ROW_CHARS, line), 0);
  EXPECT_EQ(std::u16string(line), u"1,2:30");
  auto pasted = std::make_unique<WeekBox>();
  char16_t first[17], second[2001], last[100];
  ASSERT_EQ(PasteScheduleFromClipboard(first, 17, second, 2001, last, 100, &pasted->days), 0);
  EXPECT_EQ(std::u16string(first), u"Name");
  EXPECT_EQ(std::u16string(second), u"A(Z=1)");
  EXPECT_EQ(std::u16string(last), u"extra");
  for (int d = 0; d < 7; d++)
    EXPECT_EQ(CompareTimePatterns(week->days[d], pasted->days[d]), 0) << d;
  // Cut to the buffers' capacities.
  char16_t tiny[3];
  // Null buffers with zero capacity skip those fields; a capacity of 3 holds two characters and
  // the terminator.
  PasteScheduleFromClipboard(tiny, 3, nullptr, 0, nullptr, 0, nullptr);
  EXPECT_EQ(std::u16string(tiny), u"Na");
}

TEST_F(ScheduleText, APasteWithAFailingDayChangesNoDay) {
  // Monday to Thursday parse, Friday does not: the week keeps every day it had.
  std::u16string text = u"\r\n\r\n";
  for (int d = 1; d <= 7; d++)
    for (int r = 0; r < 24; r++)
      text += std::u16string(d == 5 && r == 3 ? u"99" : r == 2 ? u"7" : u"") + u"\r\n";
  ClearClipboard();
  ASSERT_EQ(AppendClipboardLine(text.c_str()), 0);
  auto week = std::make_unique<WeekBox>();
  int row;
  ASSERT_EQ(ParseScheduleText(Rows().Set(10, u"10").r, 0x7F, &row, &week->days), 0);
  auto before = std::make_unique<WeekBox>(*week);
  // The result 3 is the same code as a minute above 59 in the refusal table.
  EXPECT_EQ(PasteScheduleFromClipboard(nullptr, 0, nullptr, 0, nullptr, 0, &week->days), 3);
  for (int d = 0; d < 7; d++)
    EXPECT_EQ(CompareTimePatterns(week->days[d], before->days[d]), 0) << d;
}

namespace {
// Builds three "Nord" slots (1 to 3) and one "Sued" slot on a fresh grid; the skip check follows
// the base SetUp, which may skip for lack of a language.
struct PairLists : ScheduleText {
  int nord = 0, sued = 0;
  void SetUp() override {
    ScheduleText::SetUp();
    if (IsSkipped()) return;
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    InitDepots();
    for (int s = 1; s <= 3; s++) {
      SetCell(10, 10 + 2 * s, 0, 137);
      ASSERT_GE(CreateDepotSlotAt(10, 10 + 2 * s, 0, u"Nord", s), 0);
    }
    SetCell(20, 10, 0, 137);
    ASSERT_GE(CreateDepotSlotAt(20, 10, 0, u"Sued", 1), 0);
    nord = FindDepotByName(u"Nord", 0);
    sued = FindDepotByName(u"Sued", 0);
  }
  void TearDown() override {
    FreeDepots();
    ExitGrid();
  }
  // The count returned is in words, two per pair, so the vector compares against flat name, slot
  // lists.
  std::vector<uint32_t> Parse(const char16_t* text) {
    std::vector<uint32_t> pairs(2 * PAIR_LIST_MAX, 0);
    int n = ParsePairList(text, pairs.data());
    pairs.resize((size_t)n);
    return pairs;
  }
};
}  // namespace

// Items that fail are left out and the list goes on: no number, a slot beyond 32 bits (4294967298
// is 2^32 + 2), slot 7 of a three-slot depot, an unknown name. A space ends the list after the
// first name, and a 21-letter name empties it entirely. Slot 0 formats as the bare name.
TEST_F(PairLists, TypedItemsBecomePairsAndFormatBack) {
  const uint32_t N = (uint32_t)nord, S = (uint32_t)sued;
  const struct {
    const char16_t* text;
    std::vector<uint32_t> pairs;
    const char16_t* formatted;
  } cases[] = {
      {u"", {}, u""},
      {u"Nord:2, Sued ,Nord", {N, 2, S, 0, N, 0}, u"Nord:2,Sued,Nord"},
      {u"Nord:,Sued:1", {S, 1}, u"Sued:1"},        // no number: left out
      {u"Nord:4294967298,Sued", {S, 0}, u"Sued"},  // not wrapped to slot 2
      {u"Nord:7,West,Sued", {S, 0}, u"Sued"},
      {u"Nord Sued", {N, 0}, u"Nord"},
      {u"Abcdefghijklmnopqrstu,Nord", {}, u""},
  };
  for (const auto& c : cases) {
    std::string what(c.text, c.text + StringLength(c.text));
    auto pairs = Parse(c.text);
    EXPECT_EQ(pairs, c.pairs) << what;
    char16_t text[200];
    EXPECT_EQ(FormatPairList(text, 200, pairs.data(), (int)pairs.size()), 0) << what;
    EXPECT_EQ(std::u16string(text), c.formatted) << what;
  }
}

// 305 items are typed and only PAIR_LIST_MAX pairs are kept; words 598 and 599 are the last pair.
TEST_F(PairLists, ThreeHundredPairsAreKeptAndTheListEndsThere) {
  std::u16string text;
  for (int i = 0; i < 305; i++) text += u"Nord:1,";
  auto pairs = Parse(text.c_str());
  ASSERT_EQ(pairs.size(), 2u * PAIR_LIST_MAX);
  EXPECT_EQ(pairs[598], (uint32_t)nord);
  EXPECT_EQ(pairs[599], 1u);
  // A buffer too small ends at the last whole item.
  char16_t small[40];
  // The result 1 reports that the text was cut.
  EXPECT_EQ(FormatPairList(small, 40, pairs.data(), (int)pairs.size()), 1);
  EXPECT_EQ(std::u16string(small), u"Nord:1,Nord:1,Nord:1");
}

TEST_F(ScheduleText, ValuePairListsReadTheirFormAndRefuseWithMessages) {
  // The letter between value and colon comes from language text 17180; T writes it where a case
  // has '@'.
  std::u16string c(1, GetLangText(17180)[0]);
  auto T = [&](const char* s) {
    std::u16string t;
    for (; *s; s++) t += *s == '@' ? c : std::u16string(1, (char16_t)*s);
    return t;
  };
  uint16_t pairs[2 * VALUE_PAIR_MAX];
  // Three pairs come back flat, value then weight, so pairs[4] is the third value.
  EXPECT_EQ(ParseValuePairList(T(" 30@:50, 0@:1 ,960@:100").c_str(), pairs), 3);
  EXPECT_EQ(pairs[0], 30);
  EXPECT_EQ(pairs[1], 50);
  EXPECT_EQ(pairs[4], 960);
  char16_t text[100];
  EXPECT_EQ(FormatValuePairList(text, 100, pairs, 3), 0);
  EXPECT_EQ(std::u16string(text), T("30@:50,0@:1,960@:100"));
  EXPECT_EQ(ParseValuePairList(u"", pairs), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  std::string fifty;
  // Items 0 to 50 make 51 pairs, one more than the list accepts.
  for (int i = 0; i <= 50; i++) fifty += std::to_string(i) + "@:1,";
  const struct {
    std::u16string text;
    int message;
  } cases[] = {
      {T(fifty.c_str()), 350},    {T("30:50"), 351},         {T("30@50"), 351}, {T("30@:x"), 351},
      {T("961@:5"), 352},         {T("4294967326@:5"), 352}, {T("30@:0"), 353}, {T("30@:101"), 353},
      {T("30@:4294967297"), 353}, {T("30@:5,30@:6"), 354},
  };
  for (const auto& k : cases) {
    MsgSeamReset();
    EXPECT_EQ(ParseValuePairList(k.text.c_str(), pairs), -1);
    EXPECT_EQ(LastMessage(), k.message);
  }
}

TEST_F(ScheduleText, AValuePairListStopsBeforeAPairThatDoesNotFit) {
  uint16_t pairs[2 * VALUE_PAIR_MAX];
  for (int i = 0; i < VALUE_PAIR_MAX; i++) {
    pairs[2 * i] = (uint16_t)(900 + i);
    pairs[2 * i + 1] = 100;
  }
  // Each pair takes 8 units and its comma: 12 units hold one pair, 20 two.
  std::vector<char16_t> b(64, u'#');
  // With capacity 12 the second pair would need 17 units plus a terminator, so one pair is written
  // and 1 returned for the pairs left out.
  EXPECT_EQ(FormatValuePairList(b.data(), 12, pairs, VALUE_PAIR_MAX), 1);
  EXPECT_EQ(StringLength(b.data()), 8);
  for (size_t i = 12; i < b.size(); i++) EXPECT_EQ(b[i], u'#');
  EXPECT_EQ(FormatValuePairList(b.data(), 20, pairs, VALUE_PAIR_MAX), 1);
  EXPECT_EQ(StringLength(b.data()), 17);
  // Two pairs fit exactly in 20, so nothing is left out and the result is 0.
  EXPECT_EQ(FormatValuePairList(b.data(), 20, pairs, 2), 0);
  EXPECT_EQ(StringLength(b.data()), 17);
}

namespace {
// Minutes 30 to 59 give 60 items of 5 characters plus commas: 359 units; minutes 0 to 29 give 339.
std::u16string Dense(int firstMinute, int lastMinute) {  // two items a minute, with seconds
  std::u16string s;
  for (int m = firstMinute; m <= lastMinute; m++)
    for (int sec : {10, 20}) {
      if (!s.empty()) s += u",";
      std::string item = std::to_string(m) + ":" + std::to_string(sec);
      s += std::u16string(item.begin(), item.end());
    }
  return s;
}
}  // namespace

// Every time lands in the row of its shifted hour in ascending order, over midnight into the first
// rows; references are written out; 0 and whole days change nothing.
TEST_F(ScheduleText, ShiftedTimesLandInTheRowsOfTheirNewHours) {
  const struct {
    const char* what;
    Rows rows;
    int32_t offset;
    std::vector<std::pair<int, std::u16string>> expected;  // every non-empty row
  } cases[] = {
      {"an hour on", Rows().Set(6, u"5, 35").Set(7, u"0"), 3600, {{7, u"5,35"}, {8, u"0"}}},
      {"over midnight", Rows().Set(23, u"30").Set(0, u"10"), 3600, {{0, u"30"}, {1, u"10"}}},
      {"back over midnight", Rows().Set(0, u"10"), -3600, {{23, u"10"}}},
      {"into the next hour in order", Rows().Set(5, u"50").Set(6, u"5"), 600, {{6, u"0,15"}}},
      {"seconds", Rows().Set(5, u"0, 10:30"), -30, {{4, u"59:30"}, {5, u"10"}}},
      {"references written out",
       Rows().Set(1, u"10").Set(2, u"*").Set(3, u"#"),
       60,
       {{1, u"11"}, {2, u"11"}, {3, u"11"}}},
      {"ahead by a whole day less a second", Rows().Set(0, u"0"), 86399, {{23, u"59:59"}}},
      {"a whole day", Rows().Set(4, u" *").Set(3, u"7"), 86400, {{3, u"7"}, {4, u" *"}}},
      {"zero", Rows().Set(3, u"7,  8"), 0, {{3, u"7,  8"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rows rows = c.rows;
    int row = -1;
    // The shift rewrites the rows in place; expected rows not listed stay empty and every row is
    // compared.
    EXPECT_EQ(ShiftScheduleTimes(rows.r, c.offset, &row), SHIFT_DONE);
    Rows expected;
    for (const auto& e : c.expected) expected.Set(e.first, e.second.c_str());
    for (int r = 0; r < SCHED_ROWS; r++)
      EXPECT_EQ(std::u16string(rows.r[r]), std::u16string(expected.r[r])) << "row " << r;
  }
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

// A refused shift leaves every row as it was: an offset beyond a day, rows that do not parse (their
// code - 9 and row, reported), and a shift that would grow a row past its 399 characters (the
// page is not left half shifted).
TEST_F(ScheduleText, ARefusedShiftChangesNoRow) {
  // Shifting by 1800 s moves both rows into hour 6: late's minutes land on 0 to 29, early's on 30
  // to 59, 120 items of over 399 units in row 6, so row 6 is reported.
  const std::u16string late = Dense(30, 59), early = Dense(0, 29);
  ASSERT_LT(late.size(), 400u);
  ASSERT_LT(early.size(), 400u);
  const struct {
    const char* what;
    Rows rows;
    int32_t offset;
    int result, row, message;
  } cases[] = {
      {"a day and a second", Rows().Set(1, u"5"), 86401, SHIFT_BAD_OFFSET, -1, 0},
      {"back a day and a second", Rows().Set(1, u"5"), -86401, SHIFT_BAD_OFFSET, -1, 0},
      {"a minute of 60", Rows().Set(1, u"5").Set(2, u"60"), 60, SCHED_BAD_MINUTE - 9, 2, 862},
      {"not rising", Rows().Set(1, u"5").Set(3, u"9,2"), 60, SCHED_NOT_RISING - 9, 3, 863},
      {"too long a row", Rows().Set(2, u"1").Set(5, late.c_str()).Set(6, early.c_str()), 1800,
       SHIFT_ROW_FULL, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MsgSeamReset();
    Rows rows = c.rows;
    int row = -1;
    EXPECT_EQ(ShiftScheduleTimes(rows.r, c.offset, &row), c.result);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(LastMessage(), c.message);
    // Every row still equals its case's original, so no refusal leaves the page partly shifted.
    for (int r = 0; r < SCHED_ROWS; r++)
      EXPECT_EQ(std::u16string(rows.r[r]), std::u16string(c.rows.r[r])) << "row " << r;
  }
}
