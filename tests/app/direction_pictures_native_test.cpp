// The direction pictures of the stop and slow-section dialogs (Forward, Backward, Both), as the
// dialogs paint them on the native build's windowless dialogs: each shows the element's track as
// it lies in the cell (vertical, horizontal, "\" or "/"), with arrows at the ends that the trains
// of its choice leave by.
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
    EndEditWindowFixture();
  }
};

// Direction k of the direction codes: up, down, left, right, down right, up left, down left, up
// right (x to the right, y downwards).
const int kWay[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};

// The line of a picture: how its lit pixels lie along direction k (through the square's
// middle) and how far off it they reach; the lit pixels of each half along it.
struct LineShape {
  int lit = 0;
  double lowest = 1e9, highest = -1e9, farthest = 0;
  double halves[2] = {0, 0};  // lit pixels before the middle (towards the opposite) and after it
};
LineShape ShapeAlong(const Picture& p, int k) {
  const uint32_t line = kPaletteRgb[15], back = kPaletteRgb[0];
  const double dx = kWay[k][0], dy = kWay[k][1], norm = std::sqrt(dx * dx + dy * dy);
  LineShape s;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      const uint32_t c = p.pixels[(size_t)y * 16 + x] & 0xFFFFFF;
      EXPECT_TRUE(c == line || c == back) << std::hex << c << " at " << std::dec << x << "," << y;
      if (c != line) continue;
      s.lit++;
      const double u = ((x - 7.5) * dx + (y - 7.5) * dy) / norm;
      const double v = std::fabs((x - 7.5) * dy - (y - 7.5) * dx) / norm;
      s.lowest = std::min(s.lowest, u);
      s.highest = std::max(s.highest, u);
      s.farthest = std::max(s.farthest, v);
      s.halves[u > 0]++;
    }
  return s;
}

TEST_F(DirectionPictures, ShowTheTrackAsTheElementLiesWithTheChosenWays) {
  struct Case {
    const char* what;
    uint32_t code;
    int (*edit)(int, int, int, uint32_t);
  } cases[] = {
      {"stop up", 264, EditStopProperties},
      {"stop down", 265, EditStopProperties},
      {"stop left", 266, EditStopProperties},
      {"stop right", 267, EditStopProperties},
      {"stop down right", 268, EditStopProperties},
      {"stop up left", 269, EditStopProperties},
      {"stop down left", 270, EditStopProperties},
      {"stop up right", 271, EditStopProperties},
      {"narrow stop up right", 7168 + 271, EditStopProperties},
      {"slow section left", 178, EditSlowSectionProperties},
      {"slow section down left", 182, EditSlowSectionProperties},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(SetCell(10, 10, 0, c.code), 1);
    Pictures.clear();
    c.edit(10, 10, 0, c.code);
    ASSERT_EQ(Pictures.size(), 3u) << "Forward, Backward, Both";
    const int a = (int)(c.code & 7);
    LineShape shapes[3];
    for (int i = 0; i < 3; i++) {
      SCOPED_TRACE(i);
      const Picture& p = Pictures[(size_t)i];
      EXPECT_GT(p.x, i ? Pictures[(size_t)i - 1].x : -1) << "the pictures side by side, in order";
      // the line along the element's track, across the whole square
      LineShape& s = shapes[i] = ShapeAlong(p, a);
      ASSERT_GT(s.lit, 12);
      EXPECT_GE(s.highest - s.lowest, 10.0);
      EXPECT_LE(s.farthest, 3.5) << "the line lies along the track (the arrows' wings near it)";
    }
    // the arrows: Forward's at a's end, Backward's at the other, Both with the two of them
    const LineShape &forward = shapes[0], &backward = shapes[1], &both = shapes[2];
    EXPECT_GT(forward.halves[1], forward.halves[0] + 1);
    EXPECT_GT(backward.halves[0], backward.halves[1] + 1);
    EXPECT_EQ(both.halves[1], forward.halves[1]);
    EXPECT_EQ(both.halves[0], backward.halves[0]);
  }
}

}  // namespace
