// A walk over the dispatch tables: every command row has an action, and every key row and status
// pane acts. A key or pane counts as acting when something a user could notice changed: a dialog,
// message box or help call, a frame request, a beep, the cursor, view, history, palette, a
// display switch, the simulation, the marked block, the clipboard or a cell.
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include "app/commands.h"
#include "app/dialog_seam.h"
#include "app/dialog_test_util.h"
#include "app/editwnd.h"
#include "app/help_platform.h"
#include "app/input.h"
#include "app/search_cmds.h"
#include "app/tick.h"
#include "core/clipboard.h"
#include "core/clipboard_seam.h"
#include "core/langtext.h"
#include "core/msgbox_seam.h"
#include "core/sound.h"
#include "every_store.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/saved_positions.h"
#include "views/view_services.h"

namespace {

// Each hook installed in Reset appends its argument here, and Fingerprint counts only the sizes,
// so any call a key makes through the frame hooks counts as acting. RecordFrame reports 1 and
// RecordFrameRate reports 0 back to the caller.
std::vector<int> FrameCalls, ActivateCalls, FrameRateCalls;
int RecordFrame(int id) {
  FrameCalls.push_back(id);
  return 1;
}
void RecordActivate(int n) { ActivateCalls.push_back(n); }
int RecordFrameRate(int n) {
  FrameRateCalls.push_back(n);
  return 0;
}

// Slot 0's history block. It lives at file scope so it outlasts every Reset, and TearDown clears
// the slot's pointer to it before the edit windows are reset.
uint8_t History[EDIT_HISTORY_BYTES];

// Everything a key or click may change that a user would notice.
std::vector<int64_t> Fingerprint() {
  // Only slot 0 is read, because Reset makes it the single active window; a change in any other
  // slot would not count.
  const EditViewSlot& s = EditViews.slot[0];
  // The whole vector is compared, so a difference in any one entry, whether a call counter or a
  // piece of state, makes the row count as acting.
  std::vector<int64_t> f = {DialogSeamRunCount(),
                            MsgSeamCallCount(),
                            HelpNativeCallCount(),
                            (int64_t)FrameCalls.size(),
                            (int64_t)ActivateCalls.size(),
                            (int64_t)FrameRateCalls.size(),
                            GetSoundPlayCount(),
                            s.cursorX,
                            s.cursorY,
                            s.cursorLevel,
                            s.originX,
                            s.originY,
                            s.fineX,
                            s.fineY,
                            s.historyFill,
                            s.historyTop,
                            CtrlKPrefix,
                            CtrlQPrefix,
                            AnimationSwitch,
                            OverlayPauseSwitch,
                            CellMarkDisplaySwitch,
                            LogPointDisplaySwitch,
                            ShowBallast,
                            ShowWaterways,
                            ShowRoads,
                            CycleDisplayMode,
                            DocState.dayPhaseOptions,
                            DocState.simulationSwitch,
                            DocState.backgroundShown,
                            DocState.speedLevel,
                            DocState.blockMarkMode,
                            GetReverseAdvance(),
                            GetPaletteGraphMode(),
                            IsSimulationRunning(),
                            IsLogFileOpen(),
                            IsPickPending(),
                            GetPaletteSlot(),
                            (int64_t)GetCell(s.cursorX, s.cursorY, s.cursorLevel)};
  // All eight display options are recorded, so a key that flips any one of them counts.
  for (int i = 0; i < 8; i++) f.push_back(ShowOption[i]);
  int index = 0, mirror = 0;
  uint32_t mask = 0;
  // The selection result and its three out values (index, mask, mirror) are recorded, so a change
  // to any of them counts.
  f.push_back(GetPaletteSelection(&index, &mask, &mirror));
  f.push_back(index);
  f.push_back(mask);
  f.push_back(mirror);
  // The marked block's six corner values go in as they are read, so marking, moving or clearing
  // the block counts.
  int b[6];
  GetMarkedBlock(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  f.insert(f.end(), b, b + 6);
  // Saved positions 0 to 9 are recorded by x and y only; a level passed through the third argument
  // is read but not compared.
  for (int d = 0; d < 10; d++) {
    int x = 0, y = 0, level = 0;
    GetSavedPosition(d, &x, &y, &level, nullptr, nullptr);
    f.push_back(x);
    f.push_back(y);
  }
  // The buffer starts zero-filled and all 64 characters are pushed, so an unchanged clipboard
  // gives the same tail of zeros both times.
  char16_t clip[64] = {0};
  ReadClipboardText(clip, 64, 0, 1);
  for (char16_t c : clip) f.push_back(c);
  return f;
}

// One open edit window in slot 0 with a history block, active, cursor at (100, 50) on level 0,
// in an empty grid.
struct DispatchWalk : ::testing::Test {
  // A copy of the document state taken before the first Reset. Each Reset copies it back, so
  // options a key toggled do not carry over to the next row.
  DocumentState saved;
  void SetUp() override {
    saved = DocState;
    // A grid left by an earlier test is freed first; the fixture then requires InitGrid to succeed
    // with 0.
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    Reset();
  }
  // The state every row starts from.
  void Reset() {
    // Runs before every row and in TearDown, so each key starts from the same window, grid, hooks
    // and counters.
    ClearGrid();
    ResetEditWindows();
    EditViewSlot& s = EditViews.slot[0];
    s.window = (void*)0x10;
    s.history = History;
    s.historyTop = s.historyFill = 0;
    s.viewMode = VIEW_SYMBOLS;
    s.zoom = 1;
    s.cellsWide = 40;
    s.cellsHigh = 30;
    // The view spans x 80 to 120 and y 40 to 70, with the cursor at (100, 50) inside it. Home's
    // setup moves the cursor to 81, so a jump to the edge is a visible change.
    s.originX = 80;
    s.originY = 40;
    s.farX = 120;
    s.farY = 70;
    s.fineX = s.fineY = 0;
    s.cursorX = 100;
    s.cursorY = 50;
    s.cursorLevel = 0;
    EditViews.active = 0;
    EditViews.lastUsed = 0;
    EditViews.followed = -1;
    CtrlKPrefix = CtrlQPrefix = 0;
    // These hooks replace the frame calls with recorders whose counts Fingerprint reads.
    FrameWindowCommand = RecordFrame;
    FrameActivateWindow = RecordActivate;
    FrameSetFrameRate = RecordFrameRate;
    SoundOptions = 1;
    // The simulation is stopped and the log file closed only if they are active, so a row that
    // started either does not leave it running.
    if (IsSimulationRunning()) SetSimulationRunning(SIMRUN_STOP);
    if (IsLogFileOpen()) CloseLogFile();
    ResetDisplaySwitches();
    EndPickMode();
    DialogSeamReset();
    MsgSeamReset();
    ClipSeamReset();
    FreeInfoList();
    FreeLogPoints();
    ClearEventDisplay();
    LastSearchKind = 0;
    AddSearchHistory(nullptr);
    // The document state is restored after the resets above, and the clock speed is set after
    // that, so neither is overwritten by a reset that runs later.
    DocState = saved;
    SetClockSpeed(10);
  }
  void TearDown() override {
    Reset();
    // The recorders belong to this file, so the hooks are set back to null rather than left
    // pointing at them.
    FrameWindowCommand = nullptr;
    FrameActivateWindow = nullptr;
    FrameSetFrameRate = nullptr;
    // The slot's pointer to History is dropped before the windows are reset, so no slot keeps the
    // buffer.
    EditViews.slot[0].history = nullptr;
    ResetEditWindows();
    // The grid is rebuilt empty, so the next test starts with a fresh grid.
    ExitGrid();
    InitGrid();
  }
};

// A key code with its modifier flags, plus an optional setup that gives the key something to act
// on.
struct KeyRow {
  const char* what;
  int key, flags;
  std::function<void()> setup;  // what the row needs to have something to act on
};

// These return the character at position p of language text 921 or 920 and use it as the key code,
// so they need the language loaded. p is not checked, so Ctrl up to 17 needs a text of at least 18
// characters.
int Ctrl(int p) { return GetLangText(LANG_ID(921))[p]; }
int Alt(int p) { return GetLangText(LANG_ID(920))[p]; }

}  // namespace

// The row count comes back through n and must exceed 50. A row with a null action fails the test
// and names its first command id.
TEST(CommandRows, EveryRowHasItsAction) {
  int n;
  const CommandRow* rows = GetCommandRows(&n);
  ASSERT_GT(n, 50);
  for (int i = 0; i < n; i++) EXPECT_NE(rows[i].action, nullptr) << "command " << rows[i].first;
}

TEST_F(DispatchWalk, EveryKeyRowActs) {
  REQUIRE_LANGUAGE();
  // Two history entries are pushed with the cursor moved in between, then one step back is taken.
  // This leaves history in both directions for the Backspace keys to walk.
  auto history = [] {
    EditViewSlot& s = EditViews.slot[0];
    PushPositionHistory(0);
    s.cursorX = 101;
    PushPositionHistory(0);
    GoBackInHistory();
  };
  // The cursor level is set below 0 as the setup for Ctrl+page up.
  auto level = [] { EditViews.slot[0].cursorLevel = -1; };
  auto block = [] {
    // A block around the cursor, x 90 to 95 and y 45 to 48 on level 0, with mark mode 2.
    SetMarkedBlock(90, 45, 0, 95, 48, 0, 0);
    SetBlockMarkMode(2);
  };
  auto track = [] { SetCell(100, 50, 0, 1); };
  auto info = [] {
    SetInfoAt(7, 8, 0, 8);
    SetInfoText(7, 8, 0, u"Note");
  };
  auto logPoint = [] { CreateLogPoint(9, 8, 0, 1, u"P", 255); };
  auto events = [] { AddEventDisplayEntry(6, 100, 50, 0, 0, 0, 0, 0); };
  // Cell 1 is copied to the clipboard, then the cell is overwritten, so a paste of the clipboard
  // changes the cell back.
  auto clipboardCell = [] {
    SetCell(100, 50, 0, 1);
    CopyCellToClipboard(100, 50, 0);
    SetCell(100, 50, 0, 0xC000);
  };
  const KeyRow rows[] = {
      // without a modifier
      {"Backspace", 8, 0, history},
      {"Enter", 13, 0, nullptr},
      {"Space", 32, 0, nullptr},
      {"page up", 33, 0, nullptr},
      {"page down", 34, 0, nullptr},
      {"End", 35, 0, nullptr},
      {"Delete", 46, 0, nullptr},
      {"Home", 36, 0, [] { EditViews.slot[0].cursorX = 81; }},
      {"left", 37, 0, nullptr},
      {"up", 38, 0, nullptr},
      {"right", 39, 0, nullptr},
      {"down", 40, 0, nullptr},
      {"*", '*', 0, nullptr},
      {"/", '/', 0, nullptr},
      {"+", '+', 0, nullptr},
      {"=", '=', 0, nullptr},
      {"-", '-', 0, nullptr},
      {"F1", 112, 0, nullptr},
      {"F4", 115, 0, nullptr},
      {"F7", 118, 0, nullptr},
      {"F8", 119, 0, nullptr},
      {"F9", 120, 0, nullptr},
      {"F10", 121, 0, nullptr},
      {"F11", 122, 0, nullptr},
      {"F12", 123, 0, track},
      {"keypad 1", 97, 0, nullptr},
      {"digit", '5', 0, nullptr},
      {"letter", 'B', 0, nullptr},
      // Ctrl
      {"Ctrl+left", 37, KEYMOD_CTRL, nullptr},
      {"Ctrl+up", 38, KEYMOD_CTRL, nullptr},
      {"Ctrl+right", 39, KEYMOD_CTRL, nullptr},
      {"Ctrl+down", 40, KEYMOD_CTRL, nullptr},
      {"Ctrl+page up", 33, KEYMOD_CTRL, level},
      {"Ctrl+page down", 34, KEYMOD_CTRL, nullptr},
      {"Ctrl+Backspace", 8, KEYMOD_CTRL, history},
      {"Ctrl+Enter", 13, KEYMOD_CTRL, nullptr},
      {"Ctrl+K", 'K', KEYMOD_CTRL, nullptr},
      {"Ctrl+Q", 'Q', KEYMOD_CTRL, nullptr},
      {"Ctrl+F4", 115, KEYMOD_CTRL, nullptr},
      {"Ctrl+F7", 118, KEYMOD_CTRL, nullptr},
      {"Ctrl+F8", 119, KEYMOD_CTRL, nullptr},
      {"Ctrl+F9", 120, KEYMOD_CTRL, nullptr},
      {"Ctrl+F12", 123, KEYMOD_CTRL, track},
      // Shift
      {"Shift+F1", 112, KEYMOD_SHIFT, nullptr},
      {"Shift+F4", 115, KEYMOD_SHIFT, nullptr},
      {"Shift+F9", 120, KEYMOD_SHIFT, nullptr},
      {"Shift+F12", 123, KEYMOD_SHIFT, clipboardCell},
      {"Shift+keypad add", 107, KEYMOD_SHIFT, nullptr},
      {"Shift+keypad subtract", 109, KEYMOD_SHIFT, nullptr},
      {"Shift+letter", 'B', KEYMOD_SHIFT, nullptr},
      // Alt
      {"Alt+left", 37, KEYMOD_ALT, nullptr},
      {"Alt+up", 38, KEYMOD_ALT, nullptr},
      {"Alt+right", 39, KEYMOD_ALT, nullptr},
      {"Alt+down", 40, KEYMOD_ALT, nullptr},
      {"Alt+F9", 120, KEYMOD_ALT, nullptr},
      {"Alt+F12", 123, KEYMOD_ALT, track},
  };
  // Each row resets, runs its setup, then takes the fingerprint. The key must report 1 from
  // HandleKey and must leave a different fingerprint.
  auto run = [&](const KeyRow& r) {
    SCOPED_TRACE(r.what);
    Reset();
    if (r.setup) r.setup();
    const std::vector<int64_t> before = Fingerprint();
    EXPECT_EQ(HandleKey(r.key, r.flags, 1), 1);
    EXPECT_NE(Fingerprint(), before) << "the key does nothing";
  };
  for (const KeyRow& r : rows) run(r);
  // The letters of texts 921 and 920 by their positions.
  for (int p = 0; p <= 17; p++) {
    std::string what = "Ctrl letter " + std::to_string(p);
    std::function<void()> setup;
    if (p == 15 || p == 17) setup = block;
    if (p == 16) setup = clipboardCell;
    if (p == 13)
      setup = [] {  // a text search for something the network does not hold ran before
        LastSearchKind = 1;
        AddSearchHistory(u"Nowhere");
      };
    // what.c_str() stays valid because what lives until run returns.
    run(KeyRow{what.c_str(), Ctrl(p), KEYMOD_CTRL, setup});
  }
  // The setups are indexed by letter position 0 to 3 of text 920.
  const std::function<void()> altSetups[] = {events, nullptr, info, logPoint};
  for (int p = 0; p <= 3; p++) {
    std::string what = "Alt letter " + std::to_string(p);
    run(KeyRow{what.c_str(), Alt(p), KEYMOD_ALT, altSetups[p]});
  }
}

TEST_F(DispatchWalk, EveryStatusPaneActs) {
  REQUIRE_LANGUAGE();
  // Panes 0 to 40 are tried, except the four skipped ones, 37 in all.
  for (int pane = 0; pane <= 40; pane++) {
    if (pane == 3 || pane == 6 || pane == 23 || pane == 39) continue;  // scroll bars and a text
    SCOPED_TRACE(testing::Message() << "pane " << pane);
    Reset();
    // Pane 28 gets an event entry so it has something to act on.
    if (pane == 28) AddEventDisplayEntry(6, 100, 50, 0, 0, 0, 0, 0);
    int top = 0, width = 0, height = 0;
    // GetStatusPaneRect returns the pane's left edge and must not be negative. The click is a left
    // button release at the pane's centre.
    const int left = GetStatusPaneRect(pane, &top, &width, &height);
    ASSERT_GE(left, 0);
    const std::vector<int64_t> before = Fingerprint();
    HandleStatusMouse(MOUSE_LUP, left + width / 2, top + height / 2);
    EXPECT_NE(Fingerprint(), before) << "the pane does nothing";
  }
}

// Greying follows the conditions of the command table and nothing else: in an empty network at
// level 0 exactly the commands whose condition needs something are greyed; with every condition
// met (elements of every kind, trains, a marked block, history both ways, a level below 0) no
// command is.
TEST_F(DispatchWalk, GreyingFollowsOnlyTheConditions) {
  REQUIRE_LANGUAGE();
  EmptyEveryStore();
  int n;
  const CommandRow* rows = GetCommandRows(&n);
  // The 24 command ids whose conditions are unmet in an empty network at level 0.
  const std::set<int> greyedWhenEmpty = {313, 314, 320, 321, 323, 328, 329, 330,
                                         331, 341, 369, 370, 371, 372, 373, 374,
                                         377, 421, 423, 424, 426, 427, 428, 429};
  std::set<int> greyed;
  // Each row covers the ids first to last inclusive, and every id is checked for window 0.
  for (int i = 0; i < n; i++)
    for (int id = rows[i].first; id <= rows[i].last; id++)
      if (!IsCommandEnabled(id, 0)) greyed.insert(id);
  EXPECT_EQ(greyed, greyedWhenEmpty);

  // Every store is filled, then a marked block, history both ways and a level below 0 are added,
  // so that every condition is met.
  ASSERT_NO_FATAL_FAILURE(FillEveryStore());
  SetMarkedBlock(90, 45, 0, 95, 48, 0, 0);
  SetBlockMarkMode(2);
  EditViewSlot& s = EditViews.slot[0];
  s.cursorLevel = -1;
  PushPositionHistory(0);
  s.cursorX = 101;
  PushPositionHistory(0);
  GoBackInHistory();
  greyed.clear();
  for (int i = 0; i < n; i++)
    for (int id = rows[i].first; id <= rows[i].last; id++)
      if (!IsCommandEnabled(id, 0)) greyed.insert(id);
  // On failure the message reports the lowest greyed id, or 0 if none is greyed.
  EXPECT_TRUE(greyed.empty()) << "first greyed: " << (greyed.empty() ? 0 : *greyed.begin());
  // The stores are emptied again, so the network is left empty for the tests that follow.
  EmptyEveryStore();
}
