// The direction pictures of the dialogs that show where trains go (the stop and slow-section
// dialogs' Forward, Backward, Both; the switch type dialog's exits, the switch exits dialog's rows,
// the manual switching question's exits, the depot slot's two exit ways), as the dialogs paint
// them on the native build's windowless dialogs: each shows the element's own track through the
// cell, a line from the middle to each of its ends, with arrows at the ends of the choice.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "../views/edit_window_fixture.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "core/msgbox_seam.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/stop_dialogs.h"
#include "graphics/colours.h"
#include "graphics/preview_native.h"
#include "model/grid.h"
#include "signalling/switch_control.h"
#include "signalling/switch_dialogs.h"
#include "views/view_services.h"

namespace {

struct Picture {
  int x, y;
  std::vector<uint32_t> pixels;  // 16 x 16, rows from the top
};
std::vector<Picture> Pictures;
DialogDiagramPainterFn RealDiagramPainter = nullptr;
void RecordingDiagramPainter(void* dc, int index, int px, int py, uint32_t value, int isMask,
                             uint32_t line, uint32_t back) {
  const int before = LastPreviewBlit.count;
  RealDiagramPainter(dc, index, px, py, value, isMask, line, back);
  EXPECT_EQ(LastPreviewBlit.count, before + 1);
  EXPECT_EQ(LastPreviewBlit.destW, 16);
  Pictures.push_back({px, py, LastPreviewBlit.pixels});
}

// Paints the dialog, then cancels it.
void PaintAndCancel(WrapWindow dlg, uint32_t, void*) {
  DialogSeamSend(dlg, DLGMSG_PAINT, 0, 0);
  DialogSeamPress(dlg, DLGID_CANCEL);
}

struct DirectionPictures : ::testing::Test {
  DialogCellPainterFn cell = nullptr;
  DialogDiagramPainterFn diagram = nullptr;
  DialogSymbolTextFn text = nullptr;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    ASSERT_NE(StartEditWindowFixture(), nullptr);
    ASSERT_EQ(CreateCellDrawingDCs(), 0);
    FreeHstList();
    FreeLfstList();
    FreeDepots();
    DialogSeamReset();
    MsgSeamReset();
    DialogSeamSetUser(PaintAndCancel, nullptr);
    // the painters as start-up installs them, the diagram painter watched
    cell = GetDialogCellPainter();
    diagram = GetDialogDiagramPainter();
    text = GetDialogSymbolText();
    InstallViewPainters();
    RealDiagramPainter = GetDialogDiagramPainter();
    SetDialogPainters(GetDialogCellPainter(), RecordingDiagramPainter, GetDialogSymbolText());
  }
  void TearDown() override {
    SetDialogPainters(cell, diagram, text);
    DialogSeamReset();
    MsgSeamReset();
    FreeHstList();
    FreeLfstList();
    FreeDepots();
    EndEditWindowFixture();
  }
};

// The direction codes (x to the right, y downwards) and, for bit k, the way it points.
constexpr uint32_t U = 1, D = 2, L = 4, R = 8, DR = 16, UL = 32, DL = 64, UR = 128;
const int kWay[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};

// The picture's square: lines run from its middle to the edges and corners at 2 and 13.
constexpr int kMiddle = 8;
int EndAt(int way) { return way < 0 ? 2 : way > 0 ? 13 : kMiddle; }

double DistanceToLine(int k, double x, double y) {
  const double ex = EndAt(kWay[k][0]) - kMiddle, ey = EndAt(kWay[k][1]) - kMiddle;
  const double px = x - kMiddle, py = y - kMiddle;
  double t = (px * ex + py * ey) / (ex * ex + ey * ey);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - t * ex, py - t * ey);
}

// What a picture shows: the directions its lines run to from the middle, the ends that carry an
// arrow's wings, and the lit pixels that are neither.
struct Reading {
  uint32_t lines = 0, arrows = 0;
  int stray = 0;
};
Reading Read(const Picture& p) {
  const uint32_t lineColour = kPaletteRgb[15], back = kPaletteRgb[0];
  auto lit = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 16 && y < 16 &&
           (p.pixels[(size_t)y * 16 + (size_t)x] & 0xFFFFFF) == lineColour;
  };
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      const uint32_t c = p.pixels[(size_t)y * 16 + x] & 0xFFFFFF;
      EXPECT_TRUE(c == lineColour || c == back)
          << std::hex << c << " at " << std::dec << x << "," << y;
    }
  Reading r;
  // a line: lit pixels all the way from a little off the middle to the end, each within a pixel
  // of the straight way there (the drawn lines step a pixel aside on the diagonals)
  for (int k = 0; k < 8; k++) {
    const int ex = EndAt(kWay[k][0]) - kMiddle, ey = EndAt(kWay[k][1]) - kMiddle;
    const int steps = std::max(std::abs(ex), std::abs(ey));
    int whole = 1;
    for (int i = 3; i <= steps && whole; i++) {
      const int cx = (int)std::lround(kMiddle + (double)ex * i / steps);
      const int cy = (int)std::lround(kMiddle + (double)ey * i / steps);
      int near = 0;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) near |= lit(cx + dx, cy + dy);
      whole = near;
    }
    if (whole) r.lines |= 1u << k;
  }
  auto onLine = [&](int x, int y) {
    for (int k = 0; k < 8; k++)
      if ((r.lines >> k & 1) && DistanceToLine(k, x, y) <= 0.8) return true;
    return false;
  };
  // an arrow: at least two lit pixels off every line within two pixels of a line's end (a single
  // one is no arrow, and stray)
  std::vector<int> wing(256, 0);
  for (int k = 0; k < 8; k++) {
    if (!(r.lines >> k & 1)) continue;
    const int ex = EndAt(kWay[k][0]), ey = EndAt(kWay[k][1]);
    int wings = 0;
    for (int y = ey - 2; y <= ey + 2; y++)
      for (int x = ex - 2; x <= ex + 2; x++)
        if (lit(x, y) && !onLine(x, y)) wings++, wing[(size_t)y * 16 + x] = 1;
    if (wings >= 2) r.arrows |= 1u << k;
    if (wings == 1) r.stray++;
  }
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++)
      if (lit(x, y) && !onLine(x, y) && !wing[(size_t)y * 16 + x]) r.stray++;
  return r;
}

// The picture as text, for the failure messages: '#' for the line colour.
std::string Drawn(const Picture& p) {
  std::string t = "\n";
  for (int y = 0; y < 16; y++) {
    for (int x = 0; x < 16; x++)
      t += (p.pixels[(size_t)y * 16 + x] & 0xFFFFFF) == kPaletteRgb[15] ? '#' : '.';
    t += '\n';
  }
  return t;
}

// A picture as a dialog should show it: the element's directions and the arrows of the choice.
struct Shown {
  uint32_t lines, arrows;
};

constexpr int kX = 10, kY = 10;

// A stop or slow section of code c: Forward (its own direction a), Backward (the opposite b),
// Both.
std::vector<Shown> StopChoices(uint32_t code) {
  const uint32_t a = 1u << (code & 7), b = 1u << ((code & 7) ^ 1);
  return {{a | b, a}, {a | b, b}, {a | b, a | b}};
}

// The switch dialogs' pictures open on records placed first: exit index, type, entry and exits.
struct Record {
  int exitIndex, type;
  uint32_t directions[4];
};
void Place(uint32_t code, std::vector<Record> records) {
  ASSERT_EQ(SetCell(kX, kY, 0, code), 1);
  for (const Record& r : records)
    ASSERT_EQ(PlaceSwitch(kX, kY, 0, r.exitIndex, r.type, 1, r.directions, 0), 0);
}

TEST_F(DirectionPictures, ShowTheElementsOwnTrackWithTheArrowsOfTheChoice) {
  struct Case {
    std::string what;
    std::function<void()> open;   // places the element and opens its dialog
    std::vector<Shown> pictures;  // in order, left to right or top to bottom
  };
  std::vector<Case> cases;
  // stops and slow sections: Forward, Backward, Both
  const std::pair<const char*, uint32_t> stops[] = {
      {"stop up", 264},        {"stop down", 265},       {"stop left", 266},
      {"stop right", 267},     {"stop down right", 268}, {"stop up left", 269},
      {"stop down left", 270}, {"stop up right", 271},   {"narrow stop up right", 7168 + 271},
  };
  for (auto& s : stops)
    cases.push_back({s.first,
                     [code = s.second] {
                       ASSERT_EQ(SetCell(kX, kY, 0, code), 1);
                       EditStopProperties(kX, kY, 0, code);
                     },
                     StopChoices(s.second)});
  for (uint32_t code : {178u, 182u})
    cases.push_back({"slow section " + std::to_string(code),
                     [code] {
                       ASSERT_EQ(SetCell(kX, kY, 0, code), 1);
                       EditSlowSectionProperties(kX, kY, 0, code);
                     },
                     StopChoices(code)});
  // the switch type dialog: the switch with each of its exits
  cases.push_back({"type dialog, two exits (west to east and south-east)",
                   [] {
                     Place(48, {});
                     EditSwitchCell(kX, kY, 0, 48);
                   },
                   {{L | R | DR, R}, {L | R | DR, DR}}});
  cases.push_back({"type dialog, three exits (south to north, north-west, north-east)",
                   [] {
                     Place(472, {});
                     EditSwitchCell(kX, kY, 0, 472);
                   },
                   {{D | U | UL | UR, U}, {D | U | UL | UR, UL}, {D | U | UL | UR, UR}}});
  cases.push_back({"type dialog of a four-entry switch's row: that row's track only",
                   [] {
                     Place(12, {{2, SWITCH_PLAIN, {DR, UL, U, 0}}});
                     EditSwitchAt(kX, kY, 0, 12, 12, 2);
                   },
                   {{DR | UL | U, UL}, {DR | UL | U, U}}});
  // the exits dialog: each row's own track, arrows at the exits its control can choose
  cases.push_back({"exits dialog, four entries",
                   [] {
                     Place(12, {{1, SWITCH_PLAIN, {D, U, UL, 0}},
                                {2, SWITCH_FIXED2, {DR, UL, U, 0}},
                                {3, SWITCH_RATIO, {U, D, DR, 0}},
                                {4, SWITCH_ROUTE1, {UL, DR, D, 0}}});
                     EditSwitchExits(kX, kY, 0, 12, 12);
                   },
                   {{D | U | UL, 0}, {DR | UL | U, U}, {U | D | DR, D | DR}, {UL | DR | D, DR}}});
  cases.push_back({"exits dialog, two entries of a slip (new rows)",
                   [] {
                     Place(88, {});
                     EditSwitchExits(kX, kY, 0, 88, 88);
                   },
                   {{U | D | DL, 0}, {D | U | UL, 0}}});
  cases.push_back(
      {"exits dialog, two entries of a crossing",
       [] {
         Place(16, {{1, SWITCH_FIXED1, {D, U, UL, 0}}, {2, SWITCH_RANDOM, {UL, DR, D, 0}}});
         EditSwitchExits(kX, kY, 0, 16, 16);
       },
       {{D | U | UL, U}, {UL | DR | D, DR | D}}});
  // the manual switching question: the switch with each exit; none for a missing exit 3
  cases.push_back({"question, two exits",
                   [] {
                     Place(48, {{0, SWITCH_PLAIN, {L, R, DR, 0}}});
                     AskSwitchExit(R, FindSwitchRecord(kX, kY, 0, 0));
                   },
                   {{L | R | DR, R}, {L | R | DR, DR}}});
  cases.push_back({"question, three exits",
                   [] {
                     Place(472, {{0, SWITCH_PLAIN, {D, U, UL, UR}}});
                     AskSwitchExit(U, FindSwitchRecord(kX, kY, 0, 0));
                   },
                   {{D | U | UL | UR, U}, {D | U | UL | UR, UL}, {D | U | UL | UR, UR}}});
  // the depot slot: the first way and the second way out
  const struct {
    uint32_t code;
    Shown ways[2];
  } depots[] = {
      {136, {{L | R, R}, {L | R, L}}},
      {137, {{U | D, D}, {U | D, U}}},
      {138, {{DR | UL, DR}, {DR | UL, UL}}},
      {139, {{DL | UR, DL}, {DL | UR, UR}}},
  };
  for (auto& d : depots)
    cases.push_back({"depot slot " + std::to_string(d.code),
                     [code = d.code] {
                       ASSERT_EQ(SetCell(kX, kY, 0, code), 1);
                       EditDepotProperties(kX, kY, 0, code);
                     },
                     {d.ways[0], d.ways[1]}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearSwitches();
    ASSERT_EQ(SetCell(kX, kY, 0, CELL_EMPTY), 1);
    Pictures.clear();
    c.open();
    EXPECT_EQ(Pictures.size(), c.pictures.size());
    if (Pictures.size() != c.pictures.size()) continue;
    for (size_t i = 0; i < Pictures.size(); i++) {
      const Picture& p = Pictures[i];
      SCOPED_TRACE(std::to_string(i) + Drawn(p));
      if (i)
        EXPECT_TRUE(p.x > Pictures[i - 1].x || p.y > Pictures[i - 1].y)
            << "the pictures in the order of their choices";
      const Reading r = Read(p);
      EXPECT_EQ(r.lines, c.pictures[i].lines) << "the element's own track";
      EXPECT_EQ(r.arrows, c.pictures[i].arrows) << "the arrows of the choice";
      EXPECT_EQ(r.stray, 0) << "nothing but the track and its arrows";
    }
  }
}

}  // namespace
