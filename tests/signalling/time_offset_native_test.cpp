// The time offset dialog through the native dialog seam: typed hours, minutes and seconds shift
// the rows (backwards with the check box), a value out of range reopens on its field with its
// message, Cancel and an offset of 0 change nothing, and a shift that does not fit is reported.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "app/dialog.h"
#include "app/dialog_seam.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "resources/route_dialogs.h"
#include "signalling/time_offset.h"

namespace {

using UserFn = std::function<void(WrapWindow)>;
std::vector<UserFn> Users;
size_t UserAt = 0;
std::vector<std::u16string> Titles;
std::vector<uint32_t> Focus;

// The dialog seam calls this on each opening. It records the caption and the focus before the
// scripted step runs, so Focus holds the control each opening starts on. Once Users is used up,
// later openings get no input.
void User(WrapWindow dlg, uint32_t templateId, void*) {
  EXPECT_EQ(templateId, (uint32_t)IDD_TIME_OFFSET);
  Titles.push_back(DialogSeamTitle(dlg));
  Focus.push_back(DialogSeamFocus(dlg));
  if (UserAt < Users.size()) Users[UserAt++](dlg);
}

// Types hours, minutes and seconds (null: left as shown), ticks the negative box when asked, OK.
UserFn Offset(const char16_t* h, const char16_t* m, const char16_t* s, bool negative = false) {
  // The closure copies the three pointers, so they must outlive the call; string literals do.
  // Fields 140, 141 and 142 take hours, minutes and seconds, 400 is the negative box, and OK
  // always follows.
  return [=](WrapWindow dlg) {
    if (h) DialogSeamType(dlg, 140, h);
    if (m) DialogSeamType(dlg, 141, m);
    if (s) DialogSeamType(dlg, 142, s);
    if (negative) DialogSeamClick(dlg, 400);
    DialogSeamPress(dlg, DLGID_OK);
  };
}

// Set chains, so a page can be built in one expression; a text longer than SCHED_ROW_CHARS is cut
// to fit.
struct Page {
  ScheduleRow r[SCHED_ROWS] = {};
  Page& Set(int row, const char16_t* text) {
    CopyStringLimited(r[row], text, SCHED_ROW_CHARS);
    return *this;
  }
};

struct TimeOffset : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(LoadTestLanguage());
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(User, nullptr);
    Users.clear();
    UserAt = 0;
    Titles.clear();
    Focus.clear();
  }
  void TearDown() override {
    DialogSeamReset();
    MsgSeamReset();
  }
};

// Each message is known by its help topic less 50000; topic 50774 gives 774.
std::vector<int> Messages() {
  std::vector<int> out;
  for (int i = 0; i < MsgSeamCallCount(); i++)
    out.push_back((int)MsgSeamCall(i)->helpTopic - 50000);
  return out;
}

}  // namespace

// Rows hold the times of their hour. One hour on moves row 6 "5,35" to row 7 and row 23 "10" wraps
// to row 0. Going back 1:00:30 turns 6:05 into 5:04:30, shown in row 5 as "4:30". A result of 0
// means shifted and 1 means left alone.
TEST_F(TimeOffset, TypedPartsShiftThePage) {
  const struct {
    const char* what;
    std::vector<UserFn> users;
    int result;
    std::vector<std::pair<int, std::u16string>> rows;  // non-empty rows after
    std::vector<int> messages;
    std::vector<uint32_t> focus;  // of each opening
  } cases[] = {
      {"one hour", {Offset(u"1", nullptr, nullptr)}, 0, {{7, u"5,35"}, {0, u"10"}}, {}, {140}},
      {"back 1:00:30",
       {Offset(u"1", u"", u"30", true)},
       0,
       {{5, u"4:30,34:30"}, {22, u"9:30"}},
       {},
       {140}},
      {"an unreadable field counts 0",
       {Offset(u"x", u"20", u"")},
       0,
       {{6, u"25,55"}, {23, u"30"}},
       {},
       {140}},
      {"hours past 23, then typed again",
       {Offset(u"24", nullptr, nullptr), Offset(u"2", nullptr, nullptr)},
       0,
       {{8, u"5,35"}, {1, u"10"}},
       {774},
       {140, 140}},
      {"minutes past 59",
       {Offset(u"0", u"60", nullptr)},
       1,
       {{6, u"5,35"}, {23, u"10"}},
       {774},
       {140, 141}},
      {"negative seconds",
       {Offset(nullptr, nullptr, u"-1")},
       1,
       {{6, u"5,35"}, {23, u"10"}},
       {774},
       {140, 142}},
      {"seconds beyond 32 bits",
       {Offset(nullptr, nullptr, u"4294967296")},
       1,
       {{6, u"5,35"}, {23, u"10"}},
       {774},
       {140, 142}},
      {"zero", {Offset(u"0", u"0", u"0", true)}, 1, {{6, u"5,35"}, {23, u"10"}}, {}, {140}},
      {"cancel",
       {[](WrapWindow dlg) { DialogSeamType(dlg, 140, u"3"); }},
       1,
       {{6, u"5,35"}, {23, u"10"}},
       {},
       {140}},
  };
  // Every case starts from the same page and its own script, so an earlier case's openings and
  // messages cannot leak in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Users = c.users;
    UserAt = 0;
    Focus.clear();
    MsgSeamReset();
    Page page;
    page.Set(6, u"5,35").Set(23, u"10");
    int row = -1;
    // row is only checked when a page is refused, in the next test.
    EXPECT_EQ(AskTimeOffset(page.r, TIME_OFFSET_SCHEDULE, &row), c.result);
    Page expected;
    for (const auto& e : c.rows) expected.Set(e.first, e.second.c_str());
    for (int r = 0; r < SCHED_ROWS; r++)
      EXPECT_EQ(std::u16string(page.r[r]), std::u16string(expected.r[r])) << "row " << r;
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(Focus, c.focus);
  }
}

// The caption names what is shifted; a page that does not parse or would overflow a row is
// reported and kept.
TEST_F(TimeOffset, CaptionByModeAndRefusedShifts) {
  // Each AskTimeOffset call below uses one of these openings: one hour for the bad page, half an
  // hour for the dense one.
  Users = {Offset(u"1", nullptr, nullptr), Offset(u"0", u"30", nullptr)};
  Page bad;
  bad.Set(3, u"5,x");
  int row = -1;
  // The dialog has already opened and been accepted when the page fails to parse. The call returns
  // the parse code less 9, reports row 3 and leaves the text untouched.
  EXPECT_EQ(AskTimeOffset(bad.r, TIME_OFFSET_WINDOWS, &row), SCHED_MINUTE_NOT_NUMBER - 9);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(std::u16string(bad.r[3]), u"5,x");
  EXPECT_EQ(Messages(), std::vector<int>{864});

  MsgSeamReset();
  // For example, dense(30, 59) gives "30:10,30:20,31:10,…,59:20", sixty items.
  auto dense = [](int first, int last) {  // two items a minute, with seconds
    std::u16string t;
    for (int m = first; m <= last; m++)
      for (int sec : {10, 20}) {
        std::string item = (t.empty() ? "" : ",") + std::to_string(m) + ":" + std::to_string(sec);
        t += std::u16string(item.begin(), item.end());
      }
    return t;
  };
  Page page;
  page.Set(4, dense(30, 59).c_str()).Set(5, dense(0, 29).c_str());
  Page before = page;
  // Half an hour moves row 4's 4:30–4:59 into 5:00–5:29, and row 5's own items become 5:30–5:59.
  // Row 5 would then hold 120 items, too long to fit, so nothing changes and message 775 is shown.
  EXPECT_EQ(AskTimeOffset(page.r, TIME_OFFSET_SCHEDULE, &row), SHIFT_ROW_FULL);
  for (int r = 0; r < SCHED_ROWS; r++)
    EXPECT_EQ(std::u16string(page.r[r]), std::u16string(before.r[r]));
  EXPECT_EQ(Messages(), std::vector<int>{775});

  // One caption per call, in call order: windows mode first, then schedule mode.
  ASSERT_EQ(Titles.size(), 2u);
  EXPECT_EQ(Titles[0], std::u16string(GetLangText(LANG_ID(21550))));
  EXPECT_EQ(Titles[1], std::u16string(GetLangText(LANG_ID(21540))));
}
