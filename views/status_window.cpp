// The status window's panes: the labels, the sample cells, the frame-rate pane and the one-letter
// indicators of the display switches, drawn with the panes of the palette, the cursor field, the
// clock, the stop time and the events in one paint.
#include <cstdio>
#include "app/editwnd.h"
#include "app/tick.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "trains/event_display.h"
#include "trains/train_draw.h"
#include "trains/train_services.h"
#include "views/surface.h"
#include "views/view_services.h"

static int TextLength(const char16_t* t) {
  int n = 0;
  while (t && t[n]) n++;
  return n;
}

// A text of the status font centred in a pane and clipped to it (transparent).
static void PaneTextCentred(void* dc, int left, int top, int width, int height,
                            const char16_t* text, int count, uint32_t colour) {
  int w = 0, h = 0;
  SurfaceTextExtent(dc, GetDisplayFont2(), text, count, &w, &h);
  int x = left + (width - w) / 2, y = top + (height - h) / 2;
  if (x < left) x = left;
  if (y < top) y = top;
  SurfaceTextClipped(dc, GetDisplayFont2(), x, y, left + width, top + height, text, count, colour);
}

// ---- the indicators -----------------------------------------------------------------------------
// Each shows the first letter of its text when its switch is on, the second when it is off; the
// two-letter pane shows letters 1/2 by bit 0x1 of its state and 3/4 by bit 0x2.
struct IndicatorRow {
  int8_t pane;
  uint16_t text;
  uint32_t (*state)();
};

static uint32_t On(int v) { return v ? 1u : 0u; }
static const IndicatorRow kIndicators[] = {
    {8, LANG_ID(2340), [] { return On(AnimationSwitch); }},
    {9, LANG_ID(2341), [] { return On(ShowOption[1]); }},
    {10, LANG_ID(2342), [] { return On(CellMarkDisplaySwitch); }},
    {11, LANG_ID(2347), [] { return On(LogPointDisplaySwitch); }},
    {12, LANG_ID(2346), [] { return On(!OverlayPauseSwitch); }},  // trains shown, not held back
    {13, LANG_ID(2348), [] { return On(ShowBallast); }},
    {14, LANG_ID(2349), [] { return On(ShowWaterways); }},
    {15, LANG_ID(2350), [] { return On(ShowRoads); }},
    {16, LANG_ID(2353), [] { return On(ShowOption[5]); }},
    {37, LANG_ID(2356), [] { return On(ShowOption[4]); }},
    {35, LANG_ID(2354), [] { return On(ShowOption[7]); }},
    {36, LANG_ID(2355), [] { return GetTrainLabelOptions() & 3u; }},
    {17, LANG_ID(2343), [] { return On(DocState.dayPhaseOptions & 1); }},
    {18, LANG_ID(2344), [] { return On(DocState.simulationSwitch); }},
    {19, LANG_ID(2345), [] { return On(DocState.blockMarkMode); }},
    {20, LANG_ID(2351), [] { return On(GetReverseAdvance()); }},
    {21, LANG_ID(2352), [] { return On(ShowOption[1] & 1); }},
    {38, LANG_ID(2357), [] { return On(DocState.backgroundShown); }},
};

int FormatStatusIndicator(int pane, char16_t out[3]) {
  out[0] = out[1] = out[2] = 0;
  for (const IndicatorRow& r : kIndicators) {
    if (r.pane != pane) continue;
    const char16_t* t = GetLangText(r.text);
    int n = TextLength(t);
    uint32_t state = r.state();
    auto letter = [&](int i) { return i < n ? t[i] : u'?'; };
    out[0] = letter(state & 1 ? 0 : 1);
    if (pane == 36) out[1] = letter(state & 2 ? 2 : 3);
    return pane == 36 ? 2 : 1;
  }
  return 0;
}

void DrawStatusIndicators(void* dc) {
  if (!dc) dc = StatusPanesDC();
  if (!dc) return;
  for (const IndicatorRow& r : kIndicators) {
    int top = 0, width = 0, height = 0;
    int left = GetStatusPaneRect(r.pane, &top, &width, &height);
    if (left < 0) continue;
    char16_t text[3];
    int n = FormatStatusIndicator(r.pane, text);
    SurfaceFillRect(dc, left, top, left + width, top + height, GetColour(32));
    PaneTextCentred(dc, left, top, width, height, text, n, GetColour(34));
  }
}

// ---- pane 40: the frame rate ----------------------------------------------------------------------
void DrawFrameRatePane(void* dc) {
  if (!dc) dc = StatusPanesDC();
  if (!dc) return;
  int top = 0, width = 0, height = 0;
  int left = GetStatusPaneRect(40, &top, &width, &height);
  if (left < 0) return;
  char16_t text[40];
  char digits[16];
  int rate = EditViews.frameRate < 1 ? 25 : EditViews.frameRate;
  snprintf(digits, sizeof digits, "%02i", rate);
  int n = 0;
  for (; digits[n] && n < 15; n++) text[n] = (char16_t)digits[n];
  const char16_t* unit = GetLangText(LANG_ID(1500));
  for (int i = 0; unit && unit[i] && n < 39; i++) text[n++] = unit[i];
  text[n] = 0;
  SurfaceFillRect(dc, left, top, left + width, top + height, GetColour(32));
  SurfaceTextClipped(dc, GetDisplayFont2(), left, top, left + width, top + height, text, n,
                     GetColour(34));
}

// ---- pane 27: the stop time -------------------------------------------------------------------------
// Language text 18486 while the simulation is stopped; while it runs with a stop time set,
// "<day>:<count>:<hour>:<minute>" ("%s:%3s:%2u:%02u": the stop weekday's short name, empty for
// every day and "?" for a value outside 0..7; the repeat count, "---" when none is left);
// otherwise "---:---:--:--".
static int FormatStopTimeField(char16_t* out, int capacity) {
  const DocumentState& d = DocState;
  if (!IsSimulationRunning()) return CopyStringLimited(out, GetLangText(LANG_ID(18486)), capacity);
  if (d.stopHour < 0 || d.stopHour >= 24) return CopyStringLimited(out, u"---:---:--:--", capacity);
  char16_t text[64], count[16];
  int n = 0;
  auto put = [&](const char16_t* s) {
    for (; s && *s && n < 63; s++) text[n++] = *s;
  };
  if (d.stopWeekday >= 1 && d.stopWeekday <= 7)
    put(GetLangText(LANG_ID(17001) + (uint32_t)(d.stopWeekday - 1)));
  else if (d.stopWeekday != 0)
    put(u"?");
  put(u":");
  if (d.stopRepeat > 0) {
    int k = FormatUnsignedDigits(count, d.stopRepeat, 1), pad = 0;
    for (; pad + k < 3; pad++) put(u" ");
    count[k] = 0;
    put(count);
  } else {
    put(u"---");
  }
  put(u":");
  int k = FormatUnsignedDigits(count, (uint32_t)d.stopHour, 1);
  if (k < 2) put(u" ");
  count[k] = 0;
  put(count);
  put(u":");
  k = FormatUnsignedDigits(count, (uint32_t)(d.stopMinute < 0 ? 0 : d.stopMinute), 2);
  count[k] = 0;
  put(count);
  text[n] = 0;
  return CopyStringLimited(out, text, capacity);
}

void DrawStopTimeField(void* dc) {
  if (!dc) dc = StatusPanesDC();
  if (!dc) return;
  int top = 0, width = 0, height = 0;
  int left = GetStatusPaneRect(27, &top, &width, &height);
  if (left < 0) return;
  char16_t text[64];
  int n = FormatStopTimeField(text, 64);
  SurfaceFillRect(dc, left, top, left + width, top + height, GetColour(32));
  SurfaceTextClipped(dc, GetDisplayFont2(), left, top, left + width, top + height, text, n,
                     GetColour(34));
}

// ---- the whole window ------------------------------------------------------------------------------
void DrawStatusWindow(void* dc, int clientWidth, int clientHeight) {
  if (!dc) return;
  SurfaceFillRect(dc, 0, 0, clientWidth, clientHeight, GetColour(32));
  // the labels left of their fields
  static const uint16_t kLabels[][2] = {
      {22, LANG_ID(5100)}, {24, LANG_ID(5101)}, {25, LANG_ID(5103)}, {26, LANG_ID(5104)}};
  for (const auto& l : kLabels) {
    int top = 0, width = 0, height = 0;
    int left = GetStatusPaneRect(l[0], &top, &width, &height);
    const char16_t* t = GetLangText(l[1]);
    SurfaceTextClipped(dc, GetDisplayFont2(), left, top, left + width, top + height, t,
                       TextLength(t), GetColour(33));
  }
  // the palette's step buttons: opaque, centred
  static const uint16_t kButtons[][2] = {
      {4, LANG_ID(5110)}, {5, LANG_ID(5111)}, {7, LANG_ID(5112)}};
  for (const auto& b : kButtons) {
    int top = 0, width = 0, height = 0;
    int left = GetStatusPaneRect(b[0], &top, &width, &height);
    const char16_t* t = GetLangText(b[1]);
    SurfaceFillRect(dc, left, top, left + width, top + height, GetColour(36));
    PaneTextCentred(dc, left, top, width, height, t, TextLength(t), GetColour(35));
  }
  // the sample cells of the palette groups
  static const uint32_t kSamples[5] = {0x0001, 0x1001, 0x2001, 0x1C01, 0xC820};
  for (int i = 0; i < 6; i++) {
    int top = 0;
    int left = GetStatusPaneRect(29 + i, &top, nullptr, nullptr);
    if (i < 5)
      DrawCellColumn(dc, left, top, kSamples[i], 0, 0);
    else
      DrawCellPreview(dc, left, top, 0xE000, 0, 0, 0, CELL_EMPTY, 0, 6);
  }
  DrawSymbolPalette(dc);
  DrawCursorPosition(dc);
  RedrawClockPanes(dc);
  DrawStopTimeField(dc);
  DrawFrameRatePane(dc);
  DrawEventIndicator(dc);
  DrawStatusIndicators(dc);
}
