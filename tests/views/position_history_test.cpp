// The position history of an edit window: recording, back and forward with the single step to a
// neighbouring cell, the full history, replays that record nothing, the level keys at their ends,
// no active window; the stored position and the Home key.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "../resources/menus.h"
#include "app/commands.h"
#include "app/editwnd.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/view_services.h"

namespace {
struct Place3 {
  int x, y, level;
};
// One step of a history script: 'm' jump (ScrollCellIntoView), 'c' a click (SetCursorCell),
// 'b' back, 'f' forward, 'u' level up, 'd' level down, 'n' no window active, 'F' a history
// already holding its 1024 places (x 0..1023 on row 9).
struct Op {
  char what;
  int x = 0, y = 0, level = 0;
};

struct PositionHistory : ::testing::Test {
  EditViewSlot* s = nullptr;
  uint8_t history[EDIT_HISTORY_BYTES];
  void SetUp() override {
    ResetEditWindows();
    s = GetEditSlot(2);
    s->window = (void*)1;
    s->lockA = s->lockB = nullptr;
    s->drawBuffer = nullptr;
    s->history = history;
    s->historyTop = s->historyFill = 0;
    memset(history, 0, sizeof history);
    EditViews.active = 2;
    s->viewMode = VIEW_SYMBOLS;
    s->zoom = 1;
    s->cellsWide = 40;
    s->cellsHigh = 30;
    s->pixelWidth = 1280;
    s->pixelHeight = 480;
    s->originX = 980;
    s->originY = 1985;
    s->farX = s->originX + 40;
    s->farY = s->originY + 30;
    s->cursorX = 1000;
    s->cursorY = 2000;
    s->cursorLevel = 0;
    s->fineX = 5;
    s->fineY = 3;
  }
  void TearDown() override {
    s->history = nullptr;
    ResetEditWindows();
  }
  const int32_t* Entry(int i) const { return (const int32_t*)(history + (size_t)i * 12); }
  Place3 Cursor() const { return {(int)s->cursorX, (int)s->cursorY, (int)s->cursorLevel}; }
  int Run(const Op& op) {
    switch (op.what) {
      case 'm': return ScrollCellIntoView(2, op.x, op.y, op.level);
      case 'c': SetCursorCell(2, op.x, op.y); return 0;
      case 'b': GoBackInHistory(); return 0;
      case 'f': GoForwardInHistory(); return 0;
      case 'u': return LevelUp(2);
      case 'd': return LevelDown(2);
      case 'n': EditViews.active = -1; return 0;
      case 'F':
        for (int i = 0; i < EDIT_HISTORY_BYTES / 12; i++) {
          int32_t* e = (int32_t*)(history + (size_t)i * 12);
          e[0] = i;
          e[1] = 9;
          e[2] = 0;
        }
        s->historyFill = s->historyTop = EDIT_HISTORY_BYTES / 12;
        return 0;
    }
    return -1;
  }
};
}  // namespace

TEST_F(PositionHistory, RecordsGoesBackAndForwardAndReplaysWithoutRecording) {
  const Op A{'m', 1000, 2000, 0}, B{'m', 1100, 2100, 0}, C{'m', 1200, 2200, -1};
  static const struct {
    const char* what;
    std::vector<Op> ops;
    std::vector<Place3> visits;  // the cursor after each op (empty: not checked)
    int fill, top;               // in places
    std::vector<Place3> entries;
    int lastResult;
  } kCases[] = {
      {"two moves from one place record it once",
       {{'m', 1010, 2010, 0}, {'m', 1010, 2010, 0}, {'m', 3000, 4000, -3}},
       {},
       2,
       2,
       {{1000, 2000, 0}, {1010, 2010, 0}},
       1},
      {"back, back, forward, back from C visits B, A, B, A",
       {B, C, {'b'}, {'b'}, {'f'}, {'b'}},
       {{1100, 2100, 0},
        {1200, 2200, -1},
        {1100, 2100, 0},
        {1000, 2000, 0},
        {1100, 2100, 0},
        {1000, 2000, 0}},
       0,
       2,
       {{1100, 2100, 0}, {1200, 2200, -1}},
       0},
      {"a move after going back discards what lay ahead",
       {B, C, {'b'}, {'m', 50, 60, -2}},
       {},
       2,
       2,
       {{1000, 2000, 0}, {1100, 2100, 0}},
       1},
      {"a click records the place it leaves; back to the neighbour is a single step",
       {{'c', 1001, 2000}, {'b'}},
       {{1001, 2000, 0}, {1000, 2000, 0}},
       0,
       1,
       {{1001, 2000, 0}},
       0},
      {"going forward again records nothing",
       {B, {'b'}, {'f'}},
       {{1100, 2100, 0}, {1000, 2000, 0}, {1100, 2100, 0}},
       1,
       1,
       {{1000, 2000, 0}},
       0},
      {"level down on -4 gives 1 and records nothing",
       {{'m', 7, 8, -4}, {'d'}},
       {{7, 8, -4}, {7, 8, -4}},
       1,
       1,
       {{1000, 2000, 0}},
       1},
      {"level up on 0 gives 1; a level change records the place",
       {{'u'}, {'d'}},
       {{1000, 2000, 0}, {1000, 2000, -1}},
       1,
       1,
       {{1000, 2000, 0}},
       0},
      {"the 1025th record drops the oldest", {{'F'}, C}, {}, 1024, 1024, {}, 1},
      {"without an active window back and forward do nothing",
       {B, {'n'}, {'b'}, {'f'}},
       {},
       1,
       1,
       {{1000, 2000, 0}},
       0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    int result = -1;
    for (size_t i = 0; i < c.ops.size(); i++) {
      result = Run(c.ops[i]);
      if (i < c.visits.size()) {
        Place3 p = Cursor(), want = c.visits[i];
        EXPECT_EQ(p.x, want.x) << "after op " << i;
        EXPECT_EQ(p.y, want.y) << "after op " << i;
        EXPECT_EQ(p.level, want.level) << "after op " << i;
      }
    }
    EXPECT_EQ(result, c.lastResult);
    EXPECT_EQ(s->historyFill, c.fill);
    EXPECT_EQ(s->historyTop, c.top);
    for (size_t i = 0; i < c.entries.size(); i++) {
      EXPECT_EQ(Entry((int)i)[0], c.entries[i].x) << "entry " << i;
      EXPECT_EQ(Entry((int)i)[1], c.entries[i].y) << "entry " << i;
      EXPECT_EQ(Entry((int)i)[2], c.entries[i].level) << "entry " << i;
    }
    EXPECT_EQ(CanGoBackInHistory(2), c.fill > 0 ? 1 : 0);
    EXPECT_EQ(CanGoForwardInHistory(2), c.fill < c.top ? 1 : 0);
    TearDown();
  }
}

TEST_F(PositionHistory, AFullHistoryKeepsTheNewest1024Places) {
  Run({'F'});
  Run({'m', 1200, 2200, -1});
  EXPECT_EQ(Entry(0)[0], 1);  // place 0 dropped
  EXPECT_EQ(Entry(1022)[0], 1023);
  EXPECT_EQ(Entry(1023)[0], 1000);  // the place the move left
  EXPECT_EQ(Entry(1023)[1], 2000);
}

TEST_F(PositionHistory, BackToANeighbourStepsWhereAJumpWouldCentre) {
  // the cursor one cell right of the left margin: back to the left neighbour steps the view one
  // column (fine offset kept), not a re-centring jump
  s->cursorX = s->originX + 3;
  SetCursorCell(2, s->originX + 4, s->cursorY);
  GoBackInHistory();
  EXPECT_EQ(s->cursorX, 983);
  EXPECT_EQ(s->originX, 979);  // one column: a jump would centre the cell (origin 963)
  EXPECT_EQ(s->fineX, 5);
  // a place two cells away is a jump: the fine offsets go
  SetCursorCell(2, s->cursorX + 2, s->cursorY);
  GoBackInHistory();
  EXPECT_EQ(s->fineX, 0);
}

TEST_F(PositionHistory, StoredPositionAndHomeCentreTheView) {
  const int32_t kept[3] = {DocState.homeX, DocState.homeY, DocState.homeLevel};
  DocState.homeX = 20000;
  DocState.homeY = 300;
  DocState.homeLevel = -2;
  GoToStoredPosition(2);
  EXPECT_EQ(Cursor().x, 20000);
  EXPECT_EQ(Cursor().level, -2);
  EXPECT_EQ(s->historyFill, 1);
  GoToStoredPosition(2);  // already there: nothing recorded
  EXPECT_EQ(s->historyFill, 1);
  DocState.homeX = kept[0];
  DocState.homeY = kept[1];
  DocState.homeLevel = kept[2];

  // Home: the cursor stays, the view centres on it within the grid
  static const struct {
    uint32_t mode;
    int zoom, cx, cy, ox, oy;
  } kHome[] = {
      {VIEW_SYMBOLS, 1, 5000, 6000, 4980, 5985},
      {VIEW_DIAGRAM, 2, 5000, 6000, 4980, 5985},
      {VIEW_SYMBOLS, 1, 3, 32760, 0, 32738},
      {VIEW_OVERVIEW, 4, 4000, 8000, 3920, 7940},
  };
  for (const auto& h : kHome) {
    SCOPED_TRACE(h.cx);
    s->viewMode = h.mode;
    s->zoom = h.zoom;
    if (h.mode == VIEW_OVERVIEW) {
      s->pixelWidth = 40;
      s->pixelHeight = 30;
      s->cellsWide = 160;
      s->cellsHigh = 120;
    } else {
      s->cellsWide = 40;
      s->cellsHigh = 30;
    }
    s->cursorX = h.cx;
    s->cursorY = h.cy;
    int fill = s->historyFill;
    CentreViewOnCursor(2);
    EXPECT_EQ(s->cursorX, h.cx);
    EXPECT_EQ(s->cursorY, h.cy);
    EXPECT_EQ(s->originX, h.ox);
    EXPECT_EQ(s->originY, h.oy);
    EXPECT_EQ(s->farX, h.ox + s->cellsWide);
    EXPECT_EQ(s->historyFill, fill);
  }
}

TEST_F(PositionHistory, EditBackForwardAndTheLevelItems) {
  // greyed at the ends of the history and of the levels
  EXPECT_EQ(IsCommandEnabled(CMD_BACK, 2), 0);
  EXPECT_EQ(IsCommandEnabled(CMD_FORWARD, 2), 0);
  EXPECT_EQ(IsCommandEnabled(CMD_LEVEL_UP, 2), 0);
  EXPECT_EQ(IsCommandEnabled(CMD_LEVEL_DOWN, 2), 1);
  ScrollCellIntoView(2, 1100, 2100, 0);
  EXPECT_EQ(IsCommandEnabled(CMD_BACK, 2), 1);
  HandleMenuCommand(CMD_BACK);
  EXPECT_EQ(Cursor().x, 1000);
  EXPECT_EQ(IsCommandEnabled(CMD_BACK, 2), 0);
  EXPECT_EQ(IsCommandEnabled(CMD_FORWARD, 2), 1);
  HandleMenuCommand(CMD_FORWARD);
  EXPECT_EQ(Cursor().x, 1100);
  HandleMenuCommand(CMD_LEVEL_DOWN);
  EXPECT_EQ(Cursor().level, -1);
  EXPECT_EQ(IsCommandEnabled(CMD_LEVEL_UP, 2), 1);
  HandleMenuCommand(CMD_LEVEL_UP);
  EXPECT_EQ(Cursor().level, 0);
  // without an active window the items do nothing
  EditViews.active = -1;
  HandleMenuCommand(CMD_BACK);
  HandleMenuCommand(CMD_LEVEL_DOWN);
  EXPECT_EQ(Cursor().x, 1100);
  EXPECT_EQ(Cursor().level, 0);
}
