// The train table's list entries on the list's device context: each run of a row in its colour,
// a schedule row's returns on a second line.
#include <windows.h>
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "core/misc.h"
#include "core/platform_ui.h"
#include "graphics/fonts.h"
#include "trains/train_dialogs.h"

namespace {
constexpr int kRowUnits = 400, kLineHeight = 18;

void FillEntry(HDC dc, const RECT* r, int colour) {
  HBRUSH brush = CreateSolidBrush((COLORREF)DialogDisplayColour(colour));
  if (!brush) return;
  FillRect(dc, r, brush);
  DeleteObject(brush);
}

// Without the symbol-text painter: the run in the dialogs' list font, placed after the width of
// the characters before it on its line.
void DrawPlainRun(HDC dc, int x, int y, const char16_t* line, int column, const char16_t* text,
                  uint32_t colour) {
  HFONT font = (HFONT)GetDisplayFont(DLG_FONT_7);
  HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(DEFAULT_GUI_FONT));
  WrapSize before = {0, 0};
  if (column > 0) WrapGetTextExtentPoint32(dc, line, column, &before);
  WrapSetBkMode(dc, 1);  // transparent
  WrapSetTextColor(dc, colour);
  WrapTextOut(dc, x + before.cx, y, text, StringLength(text));
  SelectObject(dc, old);
}
}  // namespace

void DrawTrainTableEntry(void* drawItem) {
  DRAWITEMSTRUCT* di = (DRAWITEMSTRUCT*)drawItem;
  if (!di) return;
  DlgRect frame = {di->rcItem.left, di->rcItem.top, di->rcItem.right, di->rcItem.bottom};
  if (!(di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    if (di->itemAction & ODA_FOCUS) DrawFocusFrame(di->hDC, &frame);
    return;
  }
  int selected = (di->itemState & ODS_SELECTED) != 0;
  FillEntry(di->hDC, &di->rcItem, selected ? 250 : 18);
  static char16_t row[kRowUnits];
  TrainRowRun runs[4];
  int count =
      di->itemID == (UINT)-1 ? 0 : TrainTableEntryRuns((int)di->itemID, row, kRowUnits, runs);
  DialogSymbolTextFn painter = GetDialogSymbolText();
  uint32_t text = DialogDisplayColour(selected ? 249 : 16);
  uint32_t back = DialogDisplayColour(selected ? 250 : 18);
  for (int i = 0; i < count; i++) {
    const TrainRowRun& r = runs[i];
    if (r.length <= 0) continue;
    char16_t piece[kRowUnits];
    int n = r.length < kRowUnits - 1 ? r.length : kRowUnits - 1;
    for (int k = 0; k < n; k++) piece[k] = row[r.start + k];
    piece[n] = 0;
    uint32_t colour = r.colour < 0 ? text : DialogDisplayColour(r.colour);
    int x = di->rcItem.left + 8, y = di->rcItem.top + r.line * kLineHeight;
    if (painter)
      painter(di->hDC, x + 8 * r.column, y, piece, colour, back);
    else
      DrawPlainRun(di->hDC, x, y, row + (r.start - r.column), r.column, piece, colour);
  }
  if (di->itemState & ODS_FOCUS) DrawFocusFrame(di->hDC, &frame);
}
