// The animated cells: the 46 tables against their summary, stepping with a seeded random (frame
// order, durations, rows redrawn), one-frame tables, mirrored symbols, visibility through
// see-through cells, the vehicle cells, dropping what no window shows, and animations off.
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include "app/editwnd.h"
#include "app/tick.h"
#include "core/random.h"
#include "model/grid.h"
#include "views/animations.h"

namespace {
struct Redraw {
  int x, y, level;
  bool operator==(const Redraw& o) const { return x == o.x && y == o.y && level == o.level; }
};
std::vector<Redraw> Redraws;
void WatchDraw(int x, int y, int level, uint32_t mask) {
  EXPECT_EQ(mask, 1u);
  Redraws.push_back({x, y, level});
}

struct Animations : ::testing::Test {
  EditViewSlot* s = nullptr;
  void SetUp() override {
    ASSERT_EQ(InitGrid(), 0);
    ClearGrid();
    ResetEditWindows();
    InitAnimations();
    AnimationSwitch = 1;
    AnimationDrawCell = WatchDraw;
    Redraws.clear();
    RuntimeSrand(4711);
    s = GetEditSlot(0);
    s->window = (void*)1;
    s->viewMode = VIEW_SYMBOLS;
    s->zoom = 1;
    Show(100, 200, 20, 10, 0);
  }
  void TearDown() override {
    ClearAnimations();
    AnimationDrawCell = nullptr;
    AnimationSwitch = 1;
    ResetEditWindows();
    ClearGrid();
  }
  void Show(int ox, int oy, int cols, int rows, int level) {
    s->originX = ox, s->originY = oy;
    s->cellsWide = cols, s->cellsHigh = rows;
    s->farX = ox + cols, s->farY = oy + rows;
    s->cursorX = ox, s->cursorY = oy, s->cursorLevel = level;
  }
};

// The summary of the 46 tables: placed code, row offset, height, frames, the ranges the other
// frames take their codes from (first, last; a symbol code stands alone), ticks per frame.
struct Summary {
  uint16_t placed;
  int offset, height, frames;
  std::vector<std::pair<uint16_t, uint16_t>> codes;
  int minTicks, maxTicks;
};
const Summary kSummary[ANIMATION_TABLE_COUNT] = {
    {0xC716, 0, 1, 3, {{0xB01C, 0xB01E}}, 3, 3},
    {0xCB00, -4, 1, 1, {}, 6, 7},
    {0xCB04, -2, 1, 1, {}, 6, 7},
    {0xC900, -1, 2, 8, {{0xB000, 0xB006}, {0xC900, 0xC900}}, 5, 120},
    {0xBF00, 0, 1, 1, {}, 6, 6},
    {0xD10A, -1, 2, 5, {{0xB020, 0xB026}}, 9, 10},
    {0xCC00, -1, 1, 8, {{0xB1AC, 0xB1B8}}, 2, 3},
    {0xCB0A, -1, 2, 33, {{0xB00C, 0xB01A}, {0xCB0A, 0xCB0A}}, 10, 200},
    {0xCB02, -3, 1, 1, {}, 6, 7},
    {0xCC0A, -5, 1, 1, {}, 6, 7},
    {0xCA00, 0, 1, 4, {{0xB032, 0xB034}, {0xCA00, 0xCA00}}, 12, 24},
    {0xCA02, 0, 1, 4, {{0xB036, 0xB038}, {0xCA02, 0xCA02}}, 12, 24},
    {0xCA04, 0, 1, 20, {{0xB074, 0xB07D}, {0xCA04, 0xCA04}, {0xCA05, 0xCA05}}, 10, 200},
    {0xCA06, 0, 1, 28, {{0xB040, 0xB053}, {0xCA06, 0xCA06}, {0xCA07, 0xCA07}}, 5, 160},
    {0xC902, 0, 1, 22, {{0xB054, 0xB063}, {0xC902, 0xC902}, {0xC903, 0xC903}}, 5, 130},
    {0xC904, 0, 1, 22, {{0xB064, 0xB072}, {0xC905, 0xC905}}, 5, 150},
    {0xCC0C, -1, 1, 1, {}, 7, 9},
    {0xCC0E, -2, 1, 8, {{0xB1BA, 0xB1C6}}, 2, 3},
    {0xCB16, 0, 1, 12, {{0xB084, 0xB08C}}, 6, 200},
    {0xCB1A, -1, 2, 32, {{0xB178, 0xB188}, {0xCB1A, 0xCB1A}}, 6, 7},
    {0xC71C, 0, 1, 3, {{0xB0A0, 0xB0A2}}, 3, 3},
    {0xC720, 0, 1, 3, {{0xB0A4, 0xB0A6}}, 3, 3},
    {0xC724, 0, 1, 3, {{0xB0A8, 0xB0AA}}, 3, 3},
    {0xC906, 0, 1, 65, {{0xB0D4, 0xB0ED}, {0xC906, 0xC906}, {0xC907, 0xC907}}, 4, 100},
    {0xCA08, 0, 1, 20, {{0xB0BA, 0xB0C3}, {0xCA08, 0xCA08}, {0xCA09, 0xCA09}}, 25, 230},
    {0xCC14, -1, 2, 3, {{0xB0C4, 0xB0C6}}, 7, 9},
    {0xCC16, -1, 2, 4, {{0xB0C8, 0xB0CC}}, 7, 9},
    {0xCC18, -1, 2, 4, {{0xB0CE, 0xB0D2}}, 7, 9},
    {0xCC1A, -3, 4, 40, {{0xB0EE, 0xB13A}}, 17, 250},
    {0xCC1C, -3, 4, 22, {{0xB13C, 0xB164}}, 17, 250},
    {0xCC22, 0, 1, 24, {{0xB18A, 0xB19E}, {0xCC22, 0xCC22}}, 13, 250},
    {0xCB4A, -1, 1, 1, {}, 6, 7},
    {0xCB4C, -1, 1, 1, {}, 6, 7},
    {0xCC26, 0, 1, 1, {}, 6, 8},
    {0xCC28, -1, 1, 1, {}, 6, 8},
    {0xCC3E, -5, 1, 1, {}, 6, 7},
    {0xCB62, -4, 1, 1, {}, 6, 7},
    {0xCB6A, -2, 1, 1, {}, 6, 7},
    {0xD154, 0, 1, 4, {{0xB03A, 0xB03E}}, 8, 9},
    {0xD156, -1, 2, 5, {{0xB1A4, 0xB1AA}}, 9, 10},
    {0xCB08, -2, 1, 1, {}, 6, 7},
    {0xD5B8, -5, 1, 4, {{0xB028, 0xB02C}}, 25, 30},
    {0xD5B6, -5, 1, 4, {{0xB07E, 0xB082}}, 15, 30},
    {0xD61C, 0, 1, 28, {{0xB090, 0xB094}, {0xD61C, 0xD61C}}, 8, 120},
    {0xD620, -1, 2, 2, {{0xB096, 0xB096}}, 20, 25},
    {0xD62E, 0, 1, 2, {{0xB098, 0xB098}}, 30, 45},
};

std::vector<AnimationFrame> Frames(int t) {
  std::vector<AnimationFrame> v;
  for (const AnimationFrame* f = AnimationTables[t].frames; f->code != 0xC000; f++) v.push_back(*f);
  return v;
}
bool Same(const std::vector<AnimationFrame>& a, std::initializer_list<AnimationFrame> b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (const AnimationFrame& f : b) {
    if (a[i].code != f.code || a[i].minTicks != f.minTicks || a[i].maxTicks != f.maxTicks)
      return false;
    i++;
  }
  return true;
}
}  // namespace

TEST_F(Animations, EveryTableKeepsToItsSummary) {
  EXPECT_EQ(AnimationTables[ANIMATION_TABLE_COUNT].frames, nullptr);
  for (int t = 0; t < ANIMATION_TABLE_COUNT; t++) {
    SCOPED_TRACE(t);
    const Summary& w = kSummary[t];
    const AnimationTable& a = AnimationTables[t];
    EXPECT_EQ(a.rowOffset, w.offset);
    EXPECT_EQ(a.height, w.height);
    std::vector<AnimationFrame> f = Frames(t);
    ASSERT_EQ((int)f.size(), w.frames);
    EXPECT_EQ(AnimationFrameCount(t), w.frames);
    EXPECT_EQ(f[0].code, w.placed);
    for (size_t i = 0; i < f.size(); i++) {
      EXPECT_GE(f[i].minTicks, w.minTicks) << i;
      EXPECT_LE(f[i].minTicks, f[i].maxTicks) << i;
      EXPECT_LE(f[i].maxTicks, w.maxTicks) << i;
      if (i == 0) continue;
      bool listed = false;
      for (auto& r : w.codes) listed |= f[i].code >= r.first && f[i].code <= r.second;
      EXPECT_TRUE(listed) << std::hex << f[i].code;
      if (f[i].code < 0xC000) EXPECT_TRUE(f[i].code >= 0xB000 && f[i].code <= 0xB1C7);
    }
    // every listed symbol code takes part in the cycle
    for (auto& r : w.codes) {
      if (r.first != r.second || r.first < 0xC000) continue;
      bool used = false;
      for (size_t i = 1; i < f.size(); i++) used |= f[i].code == r.first;
      EXPECT_TRUE(used) << std::hex << r.first;
    }
    // the placed code finds its table, mirrored or not
    int ticks, duration;
    EXPECT_EQ(AnimationFromCode(w.placed, nullptr, &ticks, &duration), t);
    if (t != ANIMATION_VEHICLE_TABLE)
      EXPECT_EQ(AnimationFromCode(w.placed | 1, nullptr, &ticks, &duration), t);
  }
  EXPECT_TRUE(Same(Frames(0), {{0xC716, 3, 3}, {0xB01C, 3, 3}, {0xB01E, 3, 3}}));
  EXPECT_TRUE(Same(Frames(3), {{0xC900, 80, 120},
                               {0xB000, 45, 60},
                               {0xC900, 50, 90},
                               {0xB000, 5, 7},
                               {0xB002, 5, 5},
                               {0xB004, 5, 5},
                               {0xB006, 5, 5},
                               {0xB000, 8, 12}}));
  EXPECT_TRUE(
      Same(Frames(5),
           {{0xD10A, 9, 10}, {0xB020, 9, 10}, {0xB022, 9, 10}, {0xB024, 9, 10}, {0xB026, 9, 10}}));
  EXPECT_TRUE(Same(Frames(44), {{0xD620, 20, 25}, {0xB096, 20, 25}}));
  int frame, ticks, duration;
  EXPECT_EQ(AnimationFromCode(0xC000, &frame, &ticks, &duration), -1);
  EXPECT_EQ(AnimationFromCode(0x0201, &frame, &ticks, &duration), -1);
}

// One run of table 3 placed at (105, 205): the frames it shows and the rows it redraws.
static std::string RunTable3(int steps) {
  std::string trace;
  for (int i = 0; i < steps; i++) {
    const AnimatedCell* e = GetFirstAnimation();
    int frame = e->frame;
    Redraws.clear();
    StepAnimations();
    if (e->frame != frame) {
      trace += std::to_string(e->frame) + ":" + std::to_string(e->duration) + " ";
      EXPECT_EQ(Redraws, (std::vector<Redraw>{{105, 204, 0}, {105, 205, 0}}));
    } else {
      EXPECT_TRUE(Redraws.empty());
    }
  }
  return trace;
}

TEST_F(Animations, SteppingFollowsTheTableWithDrawnDurations) {
  SetCell(105, 205, 0, 0xC900);
  ASSERT_EQ(StartAnimationAt(105, 205, 0, 0xC900), 0);
  ASSERT_EQ(GetAnimationCount(), 1);
  const AnimatedCell* e = GetFirstAnimation();
  EXPECT_EQ(e->frame, 0);
  EXPECT_GE(e->duration, 80);
  EXPECT_LE(e->duration, 120);
  EXPECT_LT(e->ticks, e->duration);
  std::string first = RunTable3(2000);
  // frames in table order, each for a duration within its own range
  std::vector<AnimationFrame> f = Frames(3);
  int expected = 1, changes = 0;
  for (size_t at = 0; at < first.size();) {
    size_t colon = first.find(':', at), blank = first.find(' ', at);
    int frame = std::stoi(first.substr(at, colon - at));
    int duration = std::stoi(first.substr(colon + 1, blank - colon - 1));
    EXPECT_EQ(frame, expected);
    EXPECT_GE(duration, f[frame].minTicks);
    EXPECT_LE(duration, f[frame].maxTicks);
    expected = (frame + 1) % (int)f.size();
    at = blank + 1;
    changes++;
  }
  EXPECT_GT(changes, 10);
  // the same seed gives the same run
  ClearAnimations();
  RuntimeSrand(4711);
  ASSERT_EQ(StartAnimationAt(105, 205, 0, 0xC900), 0);
  EXPECT_EQ(RunTable3(2000), first);
  // the frame's code is drawn; a mirrored symbol keeps its mirror bit
  const AnimatedCell* a = GetFirstAnimation();
  EXPECT_EQ(GetAnimatedCode(105, 205, 0, 0xC900), f[a->frame].code);
  EXPECT_EQ(GetAnimatedCode(105, 205, 0, 0xC901), f[a->frame].code ^ 1u);
  EXPECT_EQ(GetAnimatedCode(106, 205, 0, 0xC900), 0xC900u);  // no entry
}

TEST_F(Animations, OneFrameTableRedrawsItsRowAtEachExpiry) {
  SetCell(110, 208, 0, 0xCB00);  // table 1: one frame, the row four above
  ASSERT_EQ(StartAnimationAt(110, 208, 0, 0xCB00), 0);
  int redraws = 0;
  for (int i = 0; i < 100; i++) {
    Redraws.clear();
    StepAnimations();
    EXPECT_EQ(GetAnimatedCode(110, 208, 0, 0xCB00), 0xCB00u);
    if (!Redraws.empty()) {
      EXPECT_EQ(Redraws, (std::vector<Redraw>{{110, 204, 0}}));
      redraws++;
    }
  }
  EXPECT_GE(redraws, 100 / 8);
  EXPECT_LE(redraws, 100 / 7 + 1);
  // rows above the grid are not redrawn
  ClearAnimations();
  Show(0, 0, 20, 10, 0);
  SetCell(3, 1, 0, 0xCB00);
  ASSERT_EQ(StartAnimationAt(3, 1, 0, 0xCB00), 0);
  Redraws.clear();
  for (int i = 0; i < 20; i++) StepAnimations();
  EXPECT_TRUE(Redraws.empty());
}

TEST_F(Animations, ScanFindsVisibleCellsThroughSeeThroughCells) {
  SetCell(101, 201, 0, 0xC716);   // level 0: animated
  SetCell(102, 201, 0, 0xC001);   // see-through ...
  SetCell(102, 201, -1, 0xC717);  // ... over an animated mirrored symbol
  SetCell(103, 201, 0, 0x0201);   // solid ...
  SetCell(103, 201, -1, 0xC716);  // ... over one that stays still
  SetCell(104, 214, 0, 0xC716);   // four rows below the window: its rows reach into view
  SetCell(104, 216, 0, 0xC716);   // six rows below: not scanned
  SetCell(130, 201, 0, 0xC716);   // right of the window
  ASSERT_EQ(UpdateAnimationsInView(6, -1, 0, 0, 0), 0);
  EXPECT_EQ(GetAnimationCount(), 3);
  EXPECT_NE(FindAnimationAt(101, 201, 0, nullptr), nullptr);
  EXPECT_NE(FindAnimationAt(102, 201, -1, nullptr), nullptr);
  EXPECT_EQ(FindAnimationAt(103, 201, -1, nullptr), nullptr);
  EXPECT_NE(FindAnimationAt(104, 214, 0, nullptr), nullptr);
  EXPECT_EQ(AnimationCellVisible(0, 102, 201, -1, 0), 1);
  EXPECT_EQ(AnimationCellVisible(0, 103, 201, -1, 0), 0);
  EXPECT_EQ(AnimationCellVisible(0, 101, 201, 1, 0), 0);
  // without a see-through cell on level 0 the lower levels are not scanned
  ClearAnimations();
  SetCell(102, 201, 0, 0x0201);
  ASSERT_EQ(UpdateAnimationsInView(0, -1, 0, 0, 0), 0);
  EXPECT_EQ(FindAnimationAt(102, 201, -1, nullptr), nullptr);
  // a clip rectangle limits the scan (rows run five further)
  ClearAnimations();
  ASSERT_EQ(UpdateAnimationsInView(0, 104, 209, 104, 209), 0);
  EXPECT_EQ(GetAnimationCount(), 1);
  // the window moves away: what it no longer shows goes
  ASSERT_EQ(UpdateAnimationsInView(6, -1, 0, 0, 0), 0);
  EXPECT_EQ(GetAnimationCount(), 2);
  Show(1000, 1000, 20, 10, 0);
  ASSERT_EQ(UpdateAnimationsInView(6, -1, 0, 0, 0), 0);
  EXPECT_EQ(GetAnimationCount(), 0);
  // a window in another view mode animates nothing
  Show(100, 200, 20, 10, 0);
  s->viewMode = VIEW_DIAGRAM;
  ASSERT_EQ(UpdateAnimationsInView(6, -1, 0, 0, 0), 0);
  EXPECT_EQ(GetAnimationCount(), 0);
}

TEST_F(Animations, VehicleCellsFollowTheTrain) {
  SetCell(105, 203, 0, 0xBF05);
  ASSERT_EQ(MoveVehicleAnimation(-1, 0, 0, 105, 203, 0), 0);
  const AnimatedCell* e = FindAnimationAt(105, 203, 0, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->table, ANIMATION_VEHICLE_TABLE);
  EXPECT_EQ(e->duration, 6);
  EXPECT_LT(e->ticks, 6);
  EXPECT_EQ(GetAnimatedCode(105, 203, 0, 0xBF05), 0xBF05u);
  ASSERT_EQ(MoveVehicleAnimation(105, 203, 0, 106, 203, 0), 0);
  EXPECT_EQ(FindAnimationAt(105, 203, 0, nullptr), nullptr);
  EXPECT_NE(FindAnimationAt(106, 203, 0, nullptr), nullptr);
  EXPECT_EQ(GetAnimationCount(), 1);
  // rows up to three below the window still count, further ones not
  ASSERT_EQ(MoveVehicleAnimation(106, 203, 0, 106, 212, 0), 0);
  EXPECT_EQ(GetAnimationCount(), 1);
  ASSERT_EQ(MoveVehicleAnimation(106, 212, 0, 106, 213, 0), 0);
  EXPECT_EQ(GetAnimationCount(), 0);
  // the scan gives vehicle cells the vehicle table
  SetCell(107, 204, 0, 0xBF10);
  ASSERT_EQ(UpdateAnimationsInView(6, -1, 0, 0, 0), 0);
  ASSERT_NE(FindAnimationAt(107, 204, 0, nullptr), nullptr);
  EXPECT_EQ(FindAnimationAt(107, 204, 0, nullptr)->table, ANIMATION_VEHICLE_TABLE);
}

TEST_F(Animations, SwitchedOffNothingMoves) {
  SetCell(101, 201, 0, 0xC716);
  ASSERT_EQ(UpdateAnimationsInView(6, -1, 0, 0, 0), 0);
  ASSERT_EQ(GetAnimationCount(), 1);
  SetAnimationSwitch(0);
  EXPECT_EQ(GetAnimationCount(), 0);
  EXPECT_EQ(GetAnimatedCode(101, 201, 0, 0xC716), 0xC716u);
  EXPECT_EQ(StartAnimationAt(101, 201, 0, 0xC716), 0);
  EXPECT_EQ(MoveVehicleAnimation(-1, 0, 0, 101, 202, 0), 0);
  EXPECT_EQ(UpdateAnimationsInView(6, -1, 0, 0, 0), 0);
  EXPECT_EQ(GetAnimationCount(), 0);
  SetAnimationSwitch(1);  // switched on again, the windows' cells come back
  EXPECT_EQ(GetAnimationCount(), 1);
  // placing over an animated cell replaces its entry; a symbol without a table has none
  EXPECT_EQ(StartAnimationAt(101, 201, 0, 0x0201), 0);
  EXPECT_EQ(GetAnimationCount(), 0);
  RemoveAnimationAt(101, 201, 0);  // nothing there: nothing happens
}
