// The info-text store: position order, setting and reading texts with the caller's capacity,
// stepping and searching in row order, the text-export row, the section "INFO" in its version
// forms and faults, the copy text "INFO" and the block hooks that keep the order.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "core/stream_test_util.h"
#include "elements/element_services.h"
#include "elements/info.h"
#include "elements/info_escape.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "views/view_draw.h"
#include "views/view_services.h"
#include "clip_lines.h"
#include "section_bytes.h"

namespace {
struct InfoTexts : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(StreamInit(), 0);
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    InitInfoTexts();
  }
  void TearDown() override {
    FreeInfoList();
    ExitGrid();
  }
};

int Put(int x, int y, int level, const char16_t* text, int capacity = 0) {
  if (!capacity) capacity = StringLength(text) + 1;
  int r = SetInfoAt(x, y, level, capacity);
  return r ? r : SetInfoText(x, y, level, text);
}

// The positions of the list and of one bucket, in their order.
std::vector<std::vector<int>> ListOrder() {
  std::vector<std::vector<int>> out;
  for (const ElementHeader* h = InfoStore.head; h; h = h->next)
    out.push_back({h->x, h->y, h->level});
  return out;
}
std::vector<std::vector<int>> BucketOrder(int x) {
  std::vector<std::vector<int>> out;
  for (const ElementHeader* h = InfoStore.buckets[x & 15]; h; h = h->nextInBucket)
    out.push_back({h->x, h->y, h->level});
  return out;
}

std::u16string TextAt(int x, int y, int level) {
  char16_t buffer[INFO_TEXT_MAX];
  if (GetInfoText(x, y, level, buffer)) return u"<none>";
  return buffer;
}

int Load(const SectionBytes& b, int version) {
  return LoadSectionBytes(b, version, LoadInfoSection);
}
SectionBytes Head(int version, uint32_t count) {
  SectionBytes b;
  b.tag(version, "INFO", "IF");
  return version >= 14389 ? b.w32(count) : b.w16(count);
}
}  // namespace

TEST_F(InfoTexts, ListAndBucketsKeepPositionOrder) {
  // Rows ascending, cells ascending, levels descending; made in a scrambled order.
  ASSERT_EQ(Put(16, 5, -2, u"c"), 0);
  ASSERT_EQ(Put(0, 5, 0, u"a"), 0);
  ASSERT_EQ(Put(16, 5, 0, u"b"), 0);
  ASSERT_EQ(Put(32, 1, -1, u"first"), 0);
  ASSERT_EQ(Put(7, 9, 0, u"last"), 0);
  EXPECT_EQ(ListOrder(), (std::vector<std::vector<int>>{
                             {32, 1, -1}, {0, 5, 0}, {16, 5, 0}, {16, 5, -2}, {7, 9, 0}}));
  EXPECT_EQ(BucketOrder(0),
            (std::vector<std::vector<int>>{{32, 1, -1}, {0, 5, 0}, {16, 5, 0}, {16, 5, -2}}));
  EXPECT_EQ(FindInfoAt(16, 5, -2), (InfoElement*)StoreFind(&InfoStore, 16, 5, -2));
  EXPECT_EQ(FindInfoAt(16, 5, -1), nullptr);
  uint32_t total = 0;
  EXPECT_EQ(GetInfoTotals(&total), 5);
  EXPECT_EQ(total, 2u + 2 + 2 + 6 + 5);
  int x0, y0, l0, l1, y1, x1;
  ASSERT_EQ(GetInfoBounds(&x0, &y0, &l0, &l1, &y1, &x1), 0);
  EXPECT_EQ(std::vector<int>({x0, y0, l0, l1, y1, x1}), std::vector<int>({0, 1, -2, 0, 9, 32}));
  FreeInfoList();
  EXPECT_EQ(GetInfoBounds(&x0, &y0, &l0, &l1, &y1, &x1), 1);
  EXPECT_EQ(GetInfoTotals(nullptr), 0);
}

TEST_F(InfoTexts, SettingAndReadingTexts) {
  // A new text area is zero-filled; the text is cut to capacity - 1 units.
  ASSERT_EQ(SetInfoAt(3, 4, 0, 6), 0);
  const InfoElement* r = FindInfoAt(3, 4, 0);
  ASSERT_NE(r, nullptr);
  for (int i = 0; i < 6; i++) EXPECT_EQ(r->text[i], 0) << i;
  EXPECT_EQ(SetInfoText(3, 4, 0, u"abcdefgh"), 0);
  EXPECT_EQ(TextAt(3, 4, 0), u"abcde");
  EXPECT_EQ(GetInfoTextSize(3, 4, 0), 6);
  // The caller's capacity: all units when they fit, else the first capacity - 1 and a 0.
  char16_t small[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(GetInfoText(3, 4, 0, small, 4), 0);
  EXPECT_EQ(std::u16string(small), u"abc");
  char16_t wide[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(GetInfoText(3, 4, 0, wide, 8), 0);
  EXPECT_EQ(wide[5], 0);
  EXPECT_EQ(wide[6], u'x') << "nothing past the text area";
  // Replacing, refusing and deleting.
  EXPECT_EQ(SetInfoAt(3, 4, 0, 65536), 1) << "no file could hold the capacity";
  EXPECT_EQ(TextAt(3, 4, 0), u"abcde") << "a refused capacity keeps the old text";
  EXPECT_EQ(SetInfoAt(3, 4, 0, 65535), 0);
  EXPECT_EQ(TextAt(3, 4, 0), u"");
  EXPECT_EQ(SetInfoText(3, 4, 0, u" \r\n\t "), 0);
  EXPECT_EQ(GetInfoTextSize(3, 4, 0), 0) << "a text of blanks deletes the record";
  EXPECT_EQ(SetInfoText(3, 4, 0, u"x"), 1);
  EXPECT_EQ(GetInfoText(3, 4, 0, wide, 8), 1);
  ASSERT_EQ(Put(3, 4, 0, u"y"), 0);
  EXPECT_EQ(SetInfoAt(3, 4, 0, 1), 0);
  EXPECT_EQ(InfoStore.count, 0);
  ASSERT_EQ(Put(3, 4, 0, u"y"), 0);
  EXPECT_EQ(DeleteInfoAt(3, 4, 0), 0);
  EXPECT_EQ(DeleteInfoAt(3, 4, 0), 1);
}

TEST_F(InfoTexts, NextPositionWrapsAndSearchGoesInRowOrder) {
  int x = 0, y = 0, level = 0;
  EXPECT_EQ(NextInfoPosition(&x, &y, &level, 1), 0);
  ASSERT_EQ(Put(50, 50, 0, u"only"), 0);
  // With exactly one text, that one, wherever the search starts.
  x = 60, y = 60;
  EXPECT_EQ(NextInfoPosition(&x, &y, &level, 0), 1);
  EXPECT_EQ(std::vector<int>({x, y, level}), std::vector<int>({50, 50, 0}));
  ASSERT_EQ(Put(10, 20, 0, u"Red signal ahead"), 0);
  ASSERT_EQ(Put(10, 20, -1, u"the tunnel"), 0);
  ASSERT_EQ(Put(5, 30, 0, u"red"), 0);
  static const struct {
    int x, y, level, wrap, result, nx, ny, nlevel;
  } steps[] = {
      {-1, 0, 0, 0, 1, 10, 20, 0},    // from the start
      {10, 20, 0, 0, 1, 10, 20, -1},  // the same cell one level down
      {10, 20, -1, 0, 1, 5, 30, 0},   // the next row
      {50, 50, 0, 0, 0, 50, 50, 0},   // after the last, no wrap
      {50, 50, 0, 1, 1, 10, 20, 0},   // wrapped
      {99, 99, 0, 1, 1, 10, 20, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.level);
    x = s.x, y = s.y, level = s.level;
    EXPECT_EQ(NextInfoPosition(&x, &y, &level, s.wrap), s.result);
    EXPECT_EQ(std::vector<int>({x, y, level}), std::vector<int>({s.nx, s.ny, s.nlevel}));
  }
  static const struct {
    const char16_t* pattern;
    int options, x, y, level, result, fx, fy, flevel;
  } searches[] = {
      {u"red", 0, -1, 0, 0, 1, 5, 30, 0},  // case kept: "Red" does not match
      {u"red", STRSTR_IGNORE_CASE, -1, 0, 0, 1, 10, 20, 0},
      {u"red", STRSTR_IGNORE_CASE, 10, 20, 0, 1, 5, 30, 0},  // after the cursor
      {u"tunnel", 0, 5, 30, 0, 0, 5, 30, 0},                 // behind the cursor: not found
      {u"nowhere", 0, -1, 0, 0, 0, -1, 0, 0},
  };
  for (const auto& s : searches) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
    x = s.x, y = s.y, level = s.level;
    EXPECT_EQ(SearchInfoText(&x, &y, &level, s.pattern, s.options), s.result);
    EXPECT_EQ(std::vector<int>({x, y, level}), std::vector<int>({s.fx, s.fy, s.flevel}));
  }
  // A text stored without its 0 unit ends at its last unit: the search does not run past it.
  FreeInfoList();
  InfoElement* r = CreateInfoRecord(1, 1, 0, 3);
  ASSERT_NE(r, nullptr);
  r->text[0] = u'a', r->text[1] = u'b', r->text[2] = u'c';
  x = -1, y = 0, level = 0;
  EXPECT_EQ(SearchInfoText(&x, &y, &level, u"bc", 0), 1);
  EXPECT_EQ(TextAt(1, 1, 0), u"abc");
}

TEST_F(InfoTexts, SectionVersionForms) {
  // 14389 and later: u32 tag, count and capacity, every UTF-16 unit (the units after the 0 too).
  SectionBytes now = Head(14389, 2);
  now.pos(14389, 7, 8).w32(4).w16('h').w16('i').w16(0).w16('z');
  now.pos(14389, 1, 8).w32(2).w16('a').w16(0);
  ASSERT_EQ(Load(now, 14389), 0);
  EXPECT_EQ(ListOrder(), (std::vector<std::vector<int>>{{1, 8, 0}, {7, 8, 0}}));
  EXPECT_EQ(TextAt(7, 8, 0), u"hi");
  EXPECT_EQ(FindInfoAt(7, 8, 0)->text[3], u'z');
  // Before 14389: u16 tag, count and capacity and capacity ANSI bytes; before 14162 the bytes are
  // in the OEM code page (0x81 there is 0xFC in the ANSI code page: a u with diaeresis).
  for (int version : {14161, 14162}) {
    SCOPED_TRACE(version);
    SectionBytes old = Head(version, 1);
    old.pos(version, 2, 3).w16(4);
    old.b.insert(old.b.end(), {'G', (uint8_t)(version < 14162 ? 0x81 : 0xFC), 'n', 0});
    ASSERT_EQ(Load(old, version), 0);
    EXPECT_EQ(TextAt(2, 3, 0), u"G\u00FCn");
    EXPECT_EQ(GetInfoTextSize(2, 3, 0), 4);
  }
}

TEST_F(InfoTexts, SectionFaultsAndRoundTrip) {
  static const struct {
    const char* what;
    int version;
    uint32_t capacity;
    int x, result;
  } cases[] = {
      {"capacity above 65535", 14400, 65536, 1, NETSEC_FORMAT},
      {"capacity below 2", 14400, 1, 1, NETSEC_MEMORY},
      {"off the grid", 14389, 2, 40000, NETSEC_FORMAT},
      {"fewer bytes than asked", 14400, 9, 1, STREAM_ERR_EOF},
      {"fewer ANSI bytes", 14200, 9, 1, STREAM_ERR_EOF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Put(1, 1, 0, u"kept?"), 0);
    SectionBytes b = Head(c.version, 1);
    b.pos(c.version, c.x, 2);
    if (c.version >= 14389)
      b.w32(c.capacity).w16('a').w16(0);
    else
      b.w16(c.capacity).w16('a');
    EXPECT_EQ(Load(b, c.version), c.result);
    EXPECT_EQ(InfoStore.count, 0) << "a failed section leaves nothing behind";
  }
  SectionBytes tag;
  tag.w16(NetTag2('I', 'X')).w16(0);
  EXPECT_EQ(Load(tag, 14200), NETSEC_FORMAT);
  // Written and read back: all units, in order; saved again, the same bytes.
  ASSERT_EQ(Put(100, 200, -3, u"line 1\r\nline 2"), 0);
  ASSERT_EQ(Put(4, 200, 0, u"x", 9), 0);
  FindInfoAt(4, 200, 0)->text[5] = u'q';  // a unit after the 0 goes along
  ASSERT_EQ(SectionRoundTrip(SaveInfoSection, LoadInfoSection), 0);
  EXPECT_EQ(SectionSavesAsRead(SaveInfoSection, LoadInfoSection), 0);
  EXPECT_EQ(InfoStore.count, 2);
  EXPECT_EQ(TextAt(100, 200, -3), u"line 1\r\nline 2");
  EXPECT_EQ(GetInfoTextSize(4, 200, 0), 9);
  EXPECT_EQ(FindInfoAt(4, 200, 0)->text[5], u'q');
}

TEST_F(InfoTexts, CopyTextEscapesAndRoundTripAtAnOffset) {
  ClipLines clip;
  ASSERT_EQ(Put(10, 10, -1, u"ab", 3), 0);
  ASSERT_EQ(Put(12, 11, 0, u"a\\b\r\nc"), 0);
  ASSERT_EQ(Put(90, 90, 0, u"outside"), 0);
  ElementBox box = {0, 0, -4, 20, 20, 0};
  ASSERT_EQ(WriteInfoCopyText(box), 0);
  ASSERT_EQ(Clip, (std::vector<std::u16string>{u"INFO_A", u"a,a,-1,3", u"ab\\0000", u"c,b,0,7",
                                               u"a\\005cb\\000d\\000ac\\0000", u"INFO_E"}));
  FreeInfoList();
  ASSERT_EQ(Put(15, 16, -1, u"replaced"), 0);
  int index = 0;
  EXPECT_EQ(ReadInfoCopyText(&index, 5, 6, 0), 0);
  EXPECT_EQ(index, (int)Clip.size());
  EXPECT_EQ(TextAt(15, 16, -1), u"ab");
  EXPECT_EQ(GetInfoTextSize(15, 16, -1), 3);
  EXPECT_EQ(TextAt(17, 17, 0), u"a\\b\r\nc");
  EXPECT_EQ(InfoStore.count, 2);
}

TEST_F(InfoTexts, CopyTextLongTextsAndBadText) {
  ClipLines clip;
  // A text without its 0 unit: the copy ends with a 0, the stored text keeps its last unit.
  InfoElement* r = CreateInfoRecord(1, 1, 0, 3);
  ASSERT_NE(r, nullptr);
  r->text[0] = u'x', r->text[1] = u'y', r->text[2] = u'z';
  // A line ends once it holds 200 characters, or just after the escape that passes 200.
  std::u16string longText(199, u'a');
  longText += u'\n';
  longText += std::u16string(300, u'b');
  ASSERT_EQ(Put(2, 1, 0, longText.c_str()), 0);
  ASSERT_EQ(WriteInfoCopyText({0, 0, -4, 9, 9, 0}), 0);
  EXPECT_EQ(r->text[2], u'z');
  ASSERT_EQ(Clip.size(), 8u);
  EXPECT_EQ(Clip[2], u"xy\\0000");
  EXPECT_EQ(Clip[4].size(), 204u);
  EXPECT_EQ(Clip[5].size(), 200u);
  EXPECT_EQ(Clip[6], std::u16string(100, u'b') + u"\\0000");
  FreeInfoList();
  int index = 0;
  ASSERT_EQ(ReadInfoCopyText(&index, 0, 0, 0), 0);
  EXPECT_EQ(TextAt(2, 1, 0), longText);
  EXPECT_EQ(TextAt(1, 1, 0), u"xy");
  // Bad text: 2, and the grid of positions is never left.
  static const struct {
    const char* what;
    std::vector<std::u16string> lines;
    int dx, result;
  } cases[] = {
      {"capacity above 65535", {u"INFO_A", u"1,1,0,10000", u"a\\0000", u"INFO_E"}, 0, 2},
      {"off the grid", {u"INFO_A", u"7fff,1,0,2", u"a\\0000", u"INFO_E"}, 1, 2},
      {"bad escape", {u"INFO_A", u"1,1,0,3", u"a\\00g0", u"INFO_E"}, 0, 2},
      {"text lines missing", {u"INFO_A", u"1,1,0,9", u"abc"}, 0, 2},
      {"no end", {u"INFO_A", u"1,1,0,2", u"a\\0000"}, 0, 2},
      {"capacity too small to make", {u"INFO_A", u"1,1,0,1", u"\\0000", u"INFO_E"}, 0, 1},
      {"empty", {u"INFO_A", u"INFO_E"}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clip = c.lines;
    index = 0;
    EXPECT_EQ(ReadInfoCopyText(&index, c.dx, 0, 0), c.result);
    for (const ElementHeader* h = InfoStore.head; h; h = h->next)
      EXPECT_TRUE(GridPositionValid(h->x, h->y, h->level));
  }
}

TEST_F(InfoTexts, BlockHooksKeepTheOrder) {
  ASSERT_EQ(Put(1, 1, 0, u"a"), 0);
  ASSERT_EQ(Put(5, 5, 0, u"b"), 0);
  ASSERT_EQ(Put(9, 9, 0, u"c"), 0);
  // (1, 1) moved below (9, 9): stepping and searching find it at its new place.
  MoveInfoInBlock({0, 0, -4, 2, 2, 0}, 0, 10, 0);
  EXPECT_EQ(ListOrder(), (std::vector<std::vector<int>>{{5, 5, 0}, {9, 9, 0}, {1, 11, 0}}));
  EXPECT_EQ(BucketOrder(1), (std::vector<std::vector<int>>{{1, 11, 0}}));
  int x = 9, y = 9, level = 0;
  EXPECT_EQ(NextInfoPosition(&x, &y, &level, 0), 1);
  EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({1, 11}));
  // Scaled: the order follows; a text whose new x passes 32767 is deleted.
  ASSERT_EQ(Put(20000, 3, 0, u"far"), 0);
  ScaleInfoInBlock({5, 0, -4, 20000, 9, 0}, 2, 1, 1, 4);
  EXPECT_EQ(ListOrder(), (std::vector<std::vector<int>>{{5, 1, 0}, {13, 2, 0}, {1, 11, 0}}));
  EXPECT_EQ(GetInfoTextSize(20000, 3, 0), 0);
  EXPECT_EQ(CheckInfoInBlock({0, 0, -4, 20, 20, 0}, {0, 0, -4, 20, 5, 0}), 2);
  DeleteInfoInBlock({0, 0, -4, 20, 5, 0});
  EXPECT_EQ(ListOrder(), (std::vector<std::vector<int>>{{1, 11, 0}}));
}

// A cell with a text is drawn with the info-text mark (overlay flag 1) while the mark option is on.
TEST_F(InfoTexts, CellsWithATextCarryTheMarkFlag) {
  ASSERT_EQ(Put(7, 7, -1, u"note"), 0);
  const int saved = CellMarkDisplaySwitch;
  static const struct {
    int option, x, level;
    uint32_t flag;
  } cases[] = {{1, 7, -1, 1}, {1, 7, 0, 0}, {1, 8, -1, 0}, {0, 7, -1, 0}};
  for (const auto& c : cases) {
    CellMarkDisplaySwitch = c.option;
    EXPECT_EQ(CellOverlayFlags(c.x, 7, c.level) & 1, c.flag)
        << c.option << " " << c.x << " " << c.level;
  }
  CellMarkDisplaySwitch = saved;
}

namespace {
struct InfoTextReport : StreamTest {};
}  // namespace

TEST_F(InfoTextReport, WritesTheLabelTheTextAndALineEnd) {
  REQUIRE_LANGUAGE();
  InitInfoTexts();
  ASSERT_EQ(::Put(4, 4, 0, u"Platform 2\r\nwest end"), 0);
  ASSERT_EQ(StreamOpenWrite(u"report.txt", STREAM_WRITE_NARROW, FILE_KIND_NETWORK), 0);
  EXPECT_EQ(WriteInfoTextReport(5, 4, 0), 0);  // no text there: nothing
  EXPECT_EQ(WriteInfoTextReport(4, 4, 0), 0);
  ASSERT_EQ(StreamCloseWrite(), 0);
  std::u16string label = GetLangText(3820);
  ASSERT_FALSE(label.empty());
  Bytes b = Get("report.txt");
  EXPECT_EQ(std::string(b.begin(), b.end()),
            std::string(label.begin(), label.end()) + "Platform 2\r\nwest end\r\n");
  FreeInfoList();
}
