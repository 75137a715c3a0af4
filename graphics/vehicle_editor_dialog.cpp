// Dialog 116 of the vehicle-graphics editor: the eight pictures at four times their size with
// their scroll bars and size bars, painting with either mouse button, picking, selecting and
// replacing with Ctrl, Shift and Alt, the colour classes and swatches, the preview phases, copy,
// paste, mirror, undo, redo, reload and save; and EditVehicleGraphic, which runs it.
#include "graphics/vehicle_editor_dialog.h"
#include "app/dialog_ctl.h"
#include "app/settings_cmds.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "graphics/colours.h"
#include "graphics/vehicle_editor.h"
#include "views/view_services.h"

namespace {
constexpr uint32_t kName = 140;
constexpr uint32_t kCopy = 104, kPaste = 105, kSave = 121, kReload = 122, kUndo = 123, kRedo = 124,
                   kMirror = 125;
constexpr uint32_t kSwatchLeft = 280, kSwatchRight = 281;
constexpr uint32_t kBarS2 = 292, kBarS1 = 293, kBarT1 = 294, kBarT2 = 295, kBarE1 = 296,
                   kBarE2 = 297, kBarE3 = 298;
constexpr uint32_t kSizeLength = 190, kSizeE1 = 191, kSizeE2 = 192, kSizeE3 = 193;
constexpr uint32_t kSwatchTextLeft = 197, kSwatchTextRight = 198, kSelectionSize = 201;
constexpr uint32_t kPhaseFirst = 400, kClassLeft = 410, kClassRight = 430;
// Each buffer pixel is drawn as a kPixel x kPixel square, inset kBorder from the control's frame.
// For example, a control 120 wide shows (120 - 2 * 2) / 4 = 29 columns, or fewer if the area is
// narrower.
constexpr int kPixel = 4, kBorder = 2;
// One flag word for each preview phase, indexed by Editor.phase & 3 and passed to
// ApplyDayPhaseToColour. Phase 0 passes no flags.
constexpr uint32_t kPhaseFlags[4] = {0, 121, 57, 25};
// Message loop numbers of the mouse and of horizontal scroll bars.
constexpr uint32_t kMsgHScroll = 0x0114, kMsgMouseMove = 0x0200, kMsgLeftDown = 0x0201,
                   kMsgLeftUp = 0x0202, kMsgRightDown = 0x0204, kMsgRightUp = 0x0205;
// Bits of a mouse message's wParam. Shift and Ctrl are also ORed in from the key state in Mouse.
constexpr uintptr_t kMouseLeft = 1, kMouseRight = 2, kMouseShift = 4, kMouseCtrl = 8;
constexpr int kKeyShift = 16, kKeyCtrl = 17, kKeyAlt = 18, kKeyF10 = 121, kKeyF11 = 122;
constexpr uint32_t kKeyInsert = 45, kKeyC = 67, kKeyV = 86;

// Set by DLGMSG_INITDIALOG from lParam. Used for painting the dialog and for its help topic.
DialogRecord* Descriptor = nullptr;
// Formatted once in EditVehicleGraphic. SetTitle adds the modified mark to a copy and never
// changes this.
char16_t TitleBase[200];
// Survives from one RunDialog round to the next. It is filled when the dialog closes (ids 1, 2, 8)
// and copied into Editor.name before a save on closing.
char16_t NameField[Z2_NAME_UNITS];
// The index of the checked class radio of each button, written by ShowClasses and Command.
int ClassChoice[2] = {0, 0};

// The scroll position of an area (-1 for the areas without one) and the bar that moves it.
int* ScrollOf(int area) {
  // Only the four large views scroll. Every other area gets nullptr, so callers test the pointer
  // before using it.
  switch (area) {
    case VE_AREA_S1: return &Editor.scroll[0];
    case VE_AREA_S2: return &Editor.scroll[1];
    case VE_AREA_T1: return &Editor.scroll[2];
    case VE_AREA_T2: return &Editor.scroll[3];
    default: return nullptr;
  }
}
int IsHorizontal(int area) { return area == VE_AREA_S1 || area == VE_AREA_S2; }

// The first shown column and row of an area: its scroll position, and for the side views, which
// stand on their last row, the rows that do not fit are left out at the top.
void ShownOrigin(int area, int rows, int* dx, int* dy) {
  int* scroll = ScrollOf(area);
  *dx = scroll && IsHorizontal(area) ? *scroll : 0;
  *dy = scroll && !IsHorizontal(area) ? *scroll : 0;
  // The side views get no vertical scroll, so the row offset is set here instead. With 20 visible
  // rows, dy = 28 - 20 = 8, which shows rows 8..27 and keeps the bottom row in view.
  if (IsHorizontal(area) && rows < VE_SIDE_ROWS) *dy = VE_SIDE_ROWS - rows;
}

// The pixels of an area the dialog shows: columns and rows in its control.
void VisibleSize(WrapWindow w, int area, DlgRect* r, int* cols, int* rows) {
  *r = {0, 0, 0, 0};
  GetControlRectInDialog(w, (uint32_t)area, r);
  int width = 0, height = 0;
  EditorAreaShape(area, &width, &height, nullptr);
  *cols = (r->right - r->left - 2 * kBorder) / kPixel;
  *rows = (r->bottom - r->top - 2 * kBorder) / kPixel;
  if (*cols > width) *cols = width;
  if (*rows > height) *rows = height;
  // A control smaller than its two borders would give negative counts. Zero makes callers draw
  // nothing and hit nothing.
  if (*cols < 0) *cols = 0;
  if (*rows < 0) *rows = 0;
}

void SetTitle(WrapWindow w) {
  char16_t title[200];
  CopyStringLimited(title, TitleBase, 200);
  if (Editor.modified) {
    const char16_t* mark = GetLangText(LANG_ID(8123));
    int n = StringLength(title);
    // The mark and its leading space are added only if they fit in the 200 units. Otherwise the
    // title is shown without the mark.
    if (n + 1 + StringLength(mark) < 200) {
      title[n] = u' ';
      CopyStringLimited(title + n + 1, mark, 200 - n - 1);
    }
  }
  DlgCtlSetTitle(w, title);
}

void SetModified(WrapWindow w, int on) {
  Editor.modified = on;
  SetTitle(w);
}

// Light pixels get a black outline, dark ones a white one.
uint32_t OutlineOn(uint32_t shown) {
  // Sums the three channels (0..765). 0x808080 gives 384, which is not above 384, so it gets a
  // white outline. 0x818181 gives 387 and a black one.
  int sum = (int)(shown >> 16 & 255) + (int)(shown >> 8 & 255) + (int)(shown & 255);
  return sum > 384 ? 0 : 0xFFFFFF;
}

void PaintArea(WrapWindow w, int area) {
  DlgRect r;
  int cols, rows;
  VisibleSize(w, area, &r, &cols, &rows);
  if (cols < 1 || rows < 1) return;
  int dx, dy;
  ShownOrigin(area, rows, &dx, &dy);
  const int width = cols * kPixel, height = rows * kPixel;
  // One word per screen pixel, freed right after drawing. If the allocation fails, the area is not
  // repainted and no error is reported.
  uint32_t* image = (uint32_t*)MemAlloc((size_t)width * (size_t)height * 4);
  if (!image) return;
  const uint32_t back = EditorWindowBackground();
  // The outline is drawn only in the area that holds both corners.
  const int selected = EditorHasSelection() && Editor.selArea[0] == area;
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < cols; x++) {
      int px = x + dx, py = y + dy;
      uint32_t word = EditorPixel(area, px, py), shown;
      if (word == PIXEL_CLEAR)
        shown = back;
      else if ((word >> 24) == 0x80)
        shown = (px + py) & 1 ? 0x404040 : back;  // a marker: a checker of dark and background
      else
        // the class bits decide how the phase shows it: lamps and windows lit, fixed colours kept
        shown = ApplyDayPhaseToColour(word, kPhaseFlags[Editor.phase & 3]) & 0xFFFFFF;
      // The last used column and row of the view are marked by a line along the unused side.
      int inUse = EditorPixelInUse(area, px, py);
      for (int sy = 0; sy < kPixel; sy++)
        for (int sx = 0; sx < kPixel; sx++) {
          uint32_t c = shown;
          // Each transparent pixel outside the used part gets one grey screen pixel in its
          // top-left corner. This shows the extent of the used part.
          if (!inUse && word == PIXEL_CLEAR && ((sx == 0 && sy == 0))) c = 0x808080;
          // The corners are ordered when they lie in one area, so the rectangle test needs no
          // min/max.
          if (selected && px >= Editor.selX[0] && px <= Editor.selX[1] && py >= Editor.selY[0] &&
              py <= Editor.selY[1]) {
            // The outermost ring of screen pixels of the selection. With selX 3..5, only column 3
            // at sx 0 and column 5 at sx 3 are vertical edges.
            int edge =
                (px == Editor.selX[0] && sx == 0) || (px == Editor.selX[1] && sx == kPixel - 1) ||
                (py == Editor.selY[0] && sy == 0) || (py == Editor.selY[1] && sy == kPixel - 1);
            if (edge) c = OutlineOn(shown);
          }
          // Row-major image of width cols * kPixel.
          image[(y * kPixel + sy) * width + x * kPixel + sx] = c;
        }
    }
  EditorDrawImage(w, r.left + kBorder, r.top + kBorder, width, height, image);
  MemFree(image);
}

// The signs beside the four large views, in display colours 8 (sign) and 9 (background): left
// of each view, halfway down it.
const struct {
  int area;
  char16_t sign;
} kViewSigns[4] = {{VE_AREA_S1, 30}, {VE_AREA_S2, 31}, {VE_AREA_T1, 29}, {VE_AREA_T2, 28}};
constexpr int kSignWidth = 8, kSignHeight = 16, kSignGap = 4;

void PaintSigns(WrapWindow w) {
  const uint32_t colour = GetColour(8) & 0xFFFFFF, background = GetColour(9) & 0xFFFFFF;
  for (const auto& s : kViewSigns) {
    DlgRect r = {0, 0, 0, 0};
    GetControlRectInDialog(w, (uint32_t)s.area, &r);
    // Controls with an empty rectangle get no sign.
    if (r.right <= r.left) continue;
    // The sign sits kSignGap left of the control and is centred vertically on it.
    EditorDrawGlyph(w, r.left - kSignGap - kSignWidth, (r.top + r.bottom - kSignHeight) / 2, s.sign,
                    colour, background);
  }
}

void PaintAll(WrapWindow w) {
  for (int area : kEditorAreas) PaintArea(w, area);
  PaintSigns(w);
}

void ShowSize(WrapWindow w, uint32_t id, uint32_t textId, int value) {
  char16_t text[80];
  // The second value is value * 467 / 2 in integer arithmetic. For example, length2 = 64 shows
  // 14944.
  uint32_t values[2] = {(uint32_t)value, (uint32_t)(value * 467 / 2)};
  const char16_t* texts[1] = {GetLangText(textId)};
  FormatTextWith(text, 80, u"%s = %i (= %i mm)", values, 2, texts, 1);
  DlgCtlSetText(w, id, text);
}

void ShowSizes(WrapWindow w) {
  ShowSize(w, kSizeLength, LANG_ID(19753), Editor.length2);
  ShowSize(w, kSizeE1, LANG_ID(19754), Editor.e1);
  ShowSize(w, kSizeE2, LANG_ID(19755), Editor.e2);
  ShowSize(w, kSizeE3, LANG_ID(19756), Editor.e3);
  // The size bars: the top end is the largest value.
  DlgCtlScrollSet(w, kBarE1, 4, 28, 1, 32 - Editor.e1, 1);
  DlgCtlScrollSet(w, kBarE2, 8, 32, 1, 40 - Editor.e2, 1);
  DlgCtlScrollSet(w, kBarE3, 4, 28, 1, 32 - Editor.e3, 1);
}

void ShowSelection(WrapWindow w) {
  char16_t text[80] = u"---";
  if (EditorHasSelection()) {
    // Inclusive counts. Corners 3 and 5 give a width of 3.
    uint32_t cw = (uint32_t)(Editor.selX[1] - Editor.selX[0] + 1);
    uint32_t ch = (uint32_t)(Editor.selY[1] - Editor.selY[0] + 1);
    uint32_t values[4] = {cw, ch, cw * 467 / 2, ch * 467 / 2};
    FormatTextWith(text, 80, u"%i x %i (%i x %i mm\u00b2)", values, 4, nullptr, 0);
  }
  DlgCtlSetText(w, kSelectionSize, text);
  // Copy and Mirror are available only while a selection lies in one area.
  DlgCtlEnable(w, kCopy, EditorHasSelection());
  DlgCtlEnable(w, kMirror, EditorHasSelection());
}

void ShowUndo(WrapWindow w) {
  DlgCtlEnable(w, kUndo, EditorCanUndo());
  DlgCtlEnable(w, kRedo, EditorCanRedo());
}

void ShowSwatches(WrapWindow w) {
  for (int k = 0; k < 2; k++) {
    char16_t text[80];
    uint32_t rgb = Editor.colour[k].rgb;
    uint32_t values[3] = {rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255};
    const char16_t* texts[1] = {GetLangText(LANG_ID(19780))};
    FormatTextWith(text, 80, u"%s %u, %u, %u", values, 3, texts, 1);
    DlgCtlSetText(w, k ? kSwatchTextRight : kSwatchTextLeft, text);
    DlgRect r = {0, 0, 0, 0};
    GetControlRectInDialog(w, k ? kSwatchRight : kSwatchLeft, &r);
    // The swatch fills the control inset by one pixel on each side.
    int width = r.right - r.left - 2, height = r.bottom - r.top - 2;
    if (width < 1 || height < 1) continue;
    uint32_t* image = (uint32_t*)MemAlloc((size_t)width * (size_t)height * 4);
    if (!image) continue;
    for (int i = 0; i < width * height; i++) image[i] = rgb & 0xFFFFFF;
    EditorDrawImage(w, r.left + 1, r.top + 1, width, height, image);
    MemFree(image);
  }
}

void ShowClasses(WrapWindow w) {
  for (int k = 0; k < 2; k++) {
    uint32_t cls = Editor.colour[k].cls;
    int choice = 0;
    for (int i = 0; i < 12; i++)
      if (kEditorColourClasses[i] == ((cls >> 24) == 0x80 ? cls : cls & 0xFF000000u)) choice = i;
    ClassChoice[k] = choice;
    DlgCtlCheckRadio(w, (k ? kClassRight : kClassLeft) + (uint32_t)choice);
  }
}

void SetScrollBars(WrapWindow w) {
  const uint32_t bars[4] = {kBarS1, kBarS2, kBarT1, kBarT2};
  const int areas[4] = {VE_AREA_S1, VE_AREA_S2, VE_AREA_T1, VE_AREA_T2};
  for (int k = 0; k < 4; k++) {
    DlgRect r;
    int cols, rows, width, height;
    VisibleSize(w, areas[k], &r, &cols, &rows);
    EditorAreaShape(areas[k], &width, &height, nullptr);
    int shown = IsHorizontal(areas[k]) ? cols : rows,
        whole = IsHorizontal(areas[k]) ? width : height;
    // The largest first shown index. With width 256 and 100 visible columns, the highest is 156. A
    // zero visible count is treated as 1.
    int highest = whole - (shown > 0 ? shown : 1);
    // This clamps the stored position after the control size or the area shape has changed, so
    // painting never starts past the end.
    if (Editor.scroll[k] > highest) Editor.scroll[k] = highest;
    if (Editor.scroll[k] < 0) Editor.scroll[k] = 0;
    DlgCtlScrollSet(w, bars[k], 0, highest, 1, Editor.scroll[k], 1);
  }
}

// SetScrollBars runs before PaintAll, so the pictures are drawn from already clamped scroll
// positions.
void ShowEverything(WrapWindow w) {
  ShowSizes(w);
  ShowSelection(w);
  ShowUndo(w);
  ShowSwatches(w);
  ShowClasses(w);
  SetScrollBars(w);
  DlgCtlCheckRadio(w, kPhaseFirst + (uint32_t)(Editor.phase & 3));
  SetTitle(w);
  PaintAll(w);
}

// The area and pixel under a client point: the area, or 0 outside every area.
int HitArea(WrapWindow w, int px, int py, int* x, int* y) {
  // Areas are tried in kEditorAreas order, and the first one containing the point wins.
  for (int area : kEditorAreas) {
    DlgRect r;
    int cols, rows;
    VisibleSize(w, area, &r, &cols, &rows);
    // Coordinates relative to the first drawn screen pixel, inside the border.
    int cx = px - r.left - kBorder, cy = py - r.top - kBorder;
    if (cx < 0 || cy < 0 || cx >= cols * kPixel || cy >= rows * kPixel) continue;
    int dx, dy;
    ShownOrigin(area, rows, &dx, &dy);
    *x = cx / kPixel + dx;
    *y = cy / kPixel + dy;
    return area;
  }
  return 0;
}

void Mouse(WrapWindow w, uint32_t message, uintptr_t flags, intptr_t position) {
  // x is the low 16 bits and y the high 16 bits, read as signed. Points left of or above the
  // client area while the mouse is captured therefore come out negative.
  int px = (int16_t)(position & 0xFFFF), py = (int16_t)(position >> 16 & 0xFFFF);
  int x, y, area = HitArea(w, px, py, &x, &y);
  // Handled before the area test, so releasing outside every area still frees the capture. The
  // capture is kept while the other button is still down.
  if (message == kMsgLeftUp || message == kMsgRightUp) {
    if (!(flags & (kMouseLeft | kMouseRight))) EditorCaptureMouse(w, 0);
    return;
  }
  if (!area) return;
  // Keys typed after a click on a picture are the picture's (copy and paste), not the name's.
  if (message != kMsgMouseMove) {
    WrapWindow focusDialog = nullptr;
    uint32_t focus = 0;
    // Moving the focus to OK makes DLGMSG_KEY treat later Ctrl+C/Ctrl+V as picture copy and paste.
    if (DlgCtlFocused(&focusDialog, &focus) && focus == kName) DlgCtlFocus(w, DLGID_OK);
  }
  // The keys held with a click: the message's flags, and the key state as the dialog has read it
  // from its messages (input made by another program may come without the flags).
  const int alt = EditorKeyHeld(kKeyAlt);
  if (EditorKeyHeld(kKeyCtrl)) flags |= kMouseCtrl;
  if (EditorKeyHeld(kKeyShift)) flags |= kMouseShift;
  if (message == kMsgMouseMove) {  // a drag paints unless Alt is held
    // Only plain drags paint. Shift, Ctrl and Alt clicks act once, on button down.
    if (!(flags & (kMouseLeft | kMouseRight)) || alt || (flags & (kMouseShift | kMouseCtrl)))
      return;
    // With both buttons held, the left button's colour is used.
    if (EditorPaint(area, x, y, flags & kMouseLeft ? 0 : 1)) {
      // The title is refreshed with the mark only once Editor.modified is set.
      if (Editor.modified) SetModified(w, 1);
      ShowUndo(w);
      PaintArea(w, area);
    }
    return;
  }
  // Every down message other than right-down counts as button 0.
  const int button = message == kMsgRightDown ? 1 : 0;
  if (flags & kMouseCtrl) {
    EditorPick(area, x, y, button);
    ShowSwatches(w);
    ShowClasses(w);
  } else if (flags & kMouseShift) {
    // The area of the old selection, remembered so that its outline is erased when the new corner
    // lies elsewhere.
    int before = EditorHasSelection() ? Editor.selArea[0] : 0;
    EditorSelectCorner(area, x, y, button);
    ShowSelection(w);
    PaintArea(w, area);
    if (before && before != area) PaintArea(w, before);
  } else if (alt) {
    if (EditorReplaceColour(area, x, y, button)) SetModified(w, 1);
    ShowUndo(w);
    PaintArea(w, area);
  } else {
    // Capturing keeps drag and button-up messages coming when the pointer leaves the dialog. The
    // capture is released in the up branch above.
    EditorCaptureMouse(w, 1);
    if (EditorPaint(area, x, y, button)) {
      if (Editor.modified) SetModified(w, 1);
      ShowUndo(w);
      PaintArea(w, area);
    }
  }
}

void AfterChange(WrapWindow w, int area) {
  if (Editor.modified) SetModified(w, 1);
  ShowUndo(w);
  // Area 0 means nothing to redraw, as EditorUndo returns when there was nothing to undo.
  if (area) PaintArea(w, area);
}

void Paste(WrapWindow w) {
  // A paste lands at the selection's first corner, so that area is the one redrawn.
  if (!EditorPaste()) AfterChange(w, Editor.selArea[0]);
}

void Reload(WrapWindow w) {
  // In save mode 1, or when the zoom-2 data cannot be loaded, the zoom-1 source is used instead.
  if (Editor.saveMode == 1 || LoadEditorFromZoom2(Editor.code)) LoadEditorFromZoom1(Editor.code);
  CopyStringLimited(NameField, Editor.name, Z2_NAME_UNITS);
  DlgCtlSetText(w, kName, NameField);
  SetModified(w, 0);
  ShowEverything(w);
}

void Save(WrapWindow w) {
  // The typed name goes into Editor.name first, so the saved file carries it. On failure the
  // modified state is kept.
  DlgCtlGetText(w, kName, Editor.name, Z2_NAME_UNITS);
  if (SaveEditedGraphic(Editor.code, Editor.saveMode)) {
    ShowErrorText(477, LANG_ID(19094));
    return;
  }
  SetModified(w, 0);
}

void Scroll(WrapWindow w, uint32_t bar, int code, int thumb) {
  if (bar >= kBarE1 && bar <= kBarE3) {
    // The size bars react only to single steps. LINEUP lowers the inverted position, which raises
    // the size, hence +1.
    if (code != SB_CODE_LINEUP && code != SB_CODE_LINEDOWN) return;
    // bar - kBarE1 gives 0, 1 or 2 for e1, e2 and e3, as EditorStepSize expects.
    if (EditorStepSize((int)(bar - kBarE1), code == SB_CODE_LINEUP ? 1 : -1)) {
      SetModified(w, 1);
      ShowSizes(w);
      // Every area is repainted because the sizes change which pixels count as used.
      PaintAll(w);
    }
    return;
  }
  // Indexed by bar - kBarS2, so 292..295 select S2, S1, T1 and T2 to match the bar constants. The
  // range check comes before the index.
  const int areas[4] = {VE_AREA_S2, VE_AREA_S1, VE_AREA_T1, VE_AREA_T2};
  if (bar < kBarS2 || bar > kBarT2) return;
  int area = areas[bar - kBarS2];
  int* pos = ScrollOf(area);
  DlgRect r;
  int cols, rows, width, height;
  VisibleSize(w, area, &r, &cols, &rows);
  EditorAreaShape(area, &width, &height, nullptr);
  int page = IsHorizontal(area) ? cols : rows,
      highest = (IsHorizontal(area) ? width : height) - page;
  int next = *pos;
  switch (code) {
    case SB_CODE_LINEUP: next -= 1; break;
    case SB_CODE_LINEDOWN: next += 1; break;
    case SB_CODE_PAGEUP: next -= page; break;
    case SB_CODE_PAGEDOWN: next += page; break;
    case SB_CODE_THUMBPOSITION:
    // thumb arrives as a signed 16-bit value, and the clamping below bounds it.
    case SB_CODE_THUMBTRACK: next = thumb; break;
    case SB_CODE_TOP: next = 0; break;
    case SB_CODE_BOTTOM: next = highest; break;
    default: return;
  }
  if (next > highest) next = highest;
  if (next < 0) next = 0;
  // An unchanged position skips the bar update and the redraw.
  if (next == *pos) return;
  *pos = next;
  DlgCtlScrollSet(w, bar, 0, highest, 1, next, 1);
  PaintArea(w, area);
}

int Command(WrapWindow w, uint32_t id, uint32_t notify) {
  switch (id) {
    case 1:
    case 2:
    case 8:
      // Ids 1, 2 and 8 all close the dialog. The name is kept in NameField for the save question
      // in EditVehicleGraphic.
      DlgCtlGetText(w, kName, NameField, Z2_NAME_UNITS);
      DlgCtlEndDialog(w, id);
      return 1;
    case DLGID_HELP:
      // Help with F10 held toggles ends34. With F11 held it swaps saveMode between 1 and 2 (any
      // mode other than 1 becomes 1). Only plain Help shows the topic.
      if (EditorKeyHeld(kKeyF10)) {
        Editor.ends34 = !Editor.ends34;
        PaintAll(w);
      } else if (EditorKeyHeld(kKeyF11)) {
        Editor.saveMode = Editor.saveMode == 1 ? 2 : 1;
      } else {
        DlgCtlShowHelp(DescriptorHelpTopic(Descriptor));
      }
      return 1;
    case kCopy: EditorCopyText(); return 1;
    case kPaste: Paste(w); return 1;
    case kSave: Save(w); return 1;
    case kReload: Reload(w); return 1;
    case kUndo: AfterChange(w, EditorUndo()); return 1;
    case kRedo: AfterChange(w, EditorRedo()); return 1;
    // EditorMirror returns 0 on success, and only then is the selection's area redrawn.
    case kMirror: AfterChange(w, EditorMirror() ? 0 : Editor.selArea[0]); return 1;
    case kSwatchLeft:
    case kSwatchRight: {
      EditorColour& c = Editor.colour[id == kSwatchRight ? 1 : 0];
      // A marker class is dropped, so the chosen colour paints as a plain colour.
      if ((c.cls >> 24) == 0x80) c.cls = 0;  // a marker becomes a plain colour first
      // The red and blue bytes are swapped before and after ChooseColourDialog. For example,
      // 0x112233 is passed as 0x332211.
      uint32_t rgb = c.rgb & 0xFFFFFF, platform = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
      uint32_t chosen = ChooseColourDialog(w, platform);
      c.rgb = (chosen & 0xFF) << 16 | (chosen & 0xFF00) | (chosen >> 16 & 0xFF);
      ShowSwatches(w);
      ShowClasses(w);
      return 1;
    }
    case kName:
      // The lengths are compared first, then n * 2 bytes of UTF-16. Typing the stored name back
      // does not clear the modified state.
      if (notify == 0x0300) {  // EN_CHANGE: a name other than the stored one is a change
        char16_t typed[Z2_NAME_UNITS];
        DlgCtlGetText(w, kName, typed, Z2_NAME_UNITS);
        int n = StringLength(typed);
        if (n != StringLength(Editor.name) || CompareMem(typed, Editor.name, (size_t)n * 2))
          SetModified(w, 1);
      }
      return 1;
    default: break;
  }
  // Radios 400..403 choose the preview phase. Only the display changes, not the buffer.
  if (id >= kPhaseFirst && id < kPhaseFirst + 4) {
    Editor.phase = (int)(id - kPhaseFirst);
    PaintAll(w);
    return 1;
  }
  for (int k = 0; k < 2; k++) {
    uint32_t first = k ? kClassRight : kClassLeft;
    // Class radios 410..421 and 430..441. Only the class changes here; swatches and pictures are
    // not redrawn.
    if (id >= first && id < first + 12) {
      Editor.colour[k].cls = kEditorColourClasses[id - first];
      ClassChoice[k] = (int)(id - first);
      return 1;
    }
  }
  // Returns 0 for ids this dialog does not handle.
  return 0;
}
}  // namespace

intptr_t QUIL_DLGCALL DlgF_EditZoom2Fzg(WrapWindow w, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Descriptor);
      DlgCtlSetLimit(w, kName, Z2_NAME_UNITS - 1);
      ShowEverything(w);
      // Only the low byte of the initialisation result is returned.
      return r & 0xFF;
    }
    case DLGMSG_COMMAND:
      // The low word of wParam is the control id and the high word the notification.
      return Command(w, (uint32_t)(wParam & 0xFFFF), (uint32_t)(wParam >> 16 & 0xFFFF));
    case DLGMSG_KEY: {  // keys the program forwards: copy and paste
      // In the name field they copy and paste its text, not the picture.
      WrapWindow focusDialog = nullptr;
      uint32_t focus = 0;
      // With the name field focused, the keys are left to the edit control's own text copy and
      // paste.
      if (DlgCtlFocused(&focusDialog, &focus) && focusDialog == w && focus == kName) return 0;
      const int ctrl = EditorKeyHeld(kKeyCtrl), shift = EditorKeyHeld(kKeyShift);
      // Ctrl+C or Ctrl+Insert copies, and Ctrl+V or Shift+Insert pastes. Shift+Ctrl+Insert only
      // copies, because of the !ctrl test.
      if ((wParam == kKeyC && ctrl) || (wParam == kKeyInsert && ctrl)) EditorCopyText();
      if ((wParam == kKeyV && ctrl) || (wParam == kKeyInsert && shift && !ctrl)) Paste(w);
      return 0;
    }
    case DLGMSG_VSCROLL:
    case kMsgHScroll:
      // lParam is the bar's window, turned into its control id. The thumb is the signed high word.
      Scroll(w, DlgCtlIdOfWindow((WrapWindow)lParam), (int)(wParam & 0xFFFF),
             (int)(int16_t)(wParam >> 16 & 0xFFFF));
      return 0;
    case kMsgMouseMove:
    case kMsgLeftDown:
    case kMsgLeftUp:
    case kMsgRightDown:
    case kMsgRightUp: Mouse(w, message, wParam, lParam); return 0;
    case DLGMSG_PAINT:
      // The descriptor's controls are painted first, so the pictures and swatches are drawn over
      // them.
      PaintDialogFromDescriptor(w, Descriptor);
      PaintAll(w);
      ShowSwatches(w);
      return 0;
    default:
      // Control colour messages in this range go to DialogControlColour. All others return 0.
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

int EditVehicleGraphic(uint32_t code) {
  // Returns 1 without opening the dialog when the graphic is unknown or the buffer cannot be
  // allocated. The zoom-1 data is used only when the zoom-2 data does not load.
  if (!FindVehicleGraphic(code) || OpenEditorBuffer(code)) return 1;
  if (LoadEditorFromZoom2(code)) LoadEditorFromZoom1(code);
  char16_t file[STREAM_PATH_CHARS];
  MakeVehicleGraphicFileName(code, file);
  const char16_t* texts[2] = {GetLangText(LANG_ID(19720)), file};
  FormatTextWith(TitleBase, 200, u"%s %s", nullptr, 0, texts, 2);
  CopyStringLimited(NameField, Editor.name, Z2_NAME_UNITS);
  // The modified state is cleared before the first round, so closing an untouched graphic asks
  // nothing.
  Editor.modified = 0;
  // The dialog is rebuilt and rerun when the close question is cancelled or a save fails. The
  // buffer, undo list, scroll and phase in Editor persist between rounds.
  for (;;) {
    // 45 records are filled: title, edit, caption, 7 buttons, phase caption, 4 phases, 2 class
    // captions with 12 radios each, caption, OK, Help and the end record.
    DialogRecord d[64];
    int n = 0;
    d[n++] = DlgTitleText(TitleBase, VEHICLE_EDITOR_HELP, DLG_NO_FOCUS);
    d[n++] = DlgEdit((uint16_t)kName, NameField, Z2_NAME_UNITS, 0);
    d[n++] = DlgText(199, 19723);
    const uint16_t buttons[7][2] = {{104, 19724}, {105, 19725}, {121, 19726}, {122, 19727},
                                    {123, 19728}, {124, 19729}, {125, 19730}};
    for (const auto& b : buttons) d[n++] = DlgText(b[0], b[1]);
    d[n++] = DlgText(208, 19731);
    // The phase radio is preset from Editor.phase, so a rerun keeps the chosen phase.
    for (int i = 0; i < 4; i++)
      d[n++] = DlgRadio((uint16_t)(kPhaseFirst + i), (uint16_t)(19732 + i), i == Editor.phase);
    // Each colour's classes are a group of their own, after the colour's caption.
    d[n++] = DlgText(209, 19736);
    for (int i = 0; i < 12; i++)
      d[n++] = DlgRadio((uint16_t)(kClassLeft + i), (uint16_t)(19738 + i), 0);
    d[n++] = DlgText(210, 19737);
    for (int i = 0; i < 12; i++)
      d[n++] = DlgRadio((uint16_t)(kClassRight + i), (uint16_t)(19738 + i), 0);
    d[n++] = DlgText(213, 19752);
    d[n++] = DlgOk();
    d[n++] = DlgHelp();
    d[n++] = DlgEnd();
    int r = RunDialog(nullptr, VEHICLE_EDITOR_TEMPLATE, DlgF_EditZoom2Fzg, d);
    // An unmodified graphic closes at once. Otherwise question 475 decides, and No falls through,
    // leaving the changes unsaved.
    if (!Editor.modified) break;
    int answer = AskQuestion(475, GetLangText(LANG_ID(19095)));
    if (answer == MSG_RESULT_CANCEL) continue;
    if (answer == MSG_RESULT_YES) {
      // The name captured when the dialog closed is stored before saving. A failed save shows
      // error 476 and reopens the dialog.
      CopyStringLimited(Editor.name, NameField, Z2_NAME_UNITS);
      if (SaveEditedGraphic(code, Editor.saveMode)) {
        ShowErrorText(476, LANG_ID(19094));
        continue;
      }
    }
    (void)r;
    break;
  }
  // Reached on every exit after the buffer opened, so the buffer and undo list are always freed.
  CloseEditorBuffer();
  return 0;
}
