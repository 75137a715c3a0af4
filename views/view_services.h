// What the edit-window views offer the frame, the layout model and the symbol graphics: cell
// redraw, window buffers and repaint, status and palette panes, scrolling, navigation, editing at
// the cursor, block commands, diagram and overview classes. The block marking is declared in
// views/block_commands.h, the construction settings in views/construction_cmds.h and the saved
// positions in views/saved_positions.h.
#pragma once
#include <cstdint>
#include "views/animations.h"

// ---- cell drawing and redraw -------------------------------------------------------------------
// View mask of DrawCell: 1 windows in view mode 1, 2 mode 2, 4 mode 2 with zoom step <= 8,
// 8 any other mode; 11 (1 + 2 + 8) redraws a cell in every window.
constexpr uint32_t DRAWCELL_ALL_VIEWS = 11;
// Redraws one grid cell in every open edit window of the mask that shows it (walking down past
// see-through cells).
void DrawCell(int x, int y, int level, uint32_t viewMask);
void RedrawCellAllViews(int x, int y, int level);  // DrawCell with DRAWCELL_ALL_VIEWS
// The trains' redraw queue: positions queued, then redrawn together (a full queue of
// REDRAW_QUEUE_CELLS positions is flushed before the next goes in). Flush returns the number
// of queue words walked; allViews 0 redraws in symbol views only.
constexpr int REDRAW_QUEUE_CELLS = 201;
int QueueCellRedraw(int x, int y, int level);  // the positions queued
int FlushCellRedrawQueue(int allViews);
// The display state of the element at a cell (0 for codes from 32767 and cells without one).
uint32_t GetCellElementState(int x, int y, int level, uint32_t code);
// Repaints at once: bit 1 the status window, bit 2 every edit window, bit 4 the windows in view
// mode 1, bit 8 the windows in view mode 2 with zoom step at most 8.
void InvalidateViews(uint32_t mask);
// Draws a code as a column of preview cells (scale index 0..3: rows of 16, 32, 64, 128 pixels).
void DrawCellColumn(void* dc, int pixelX, int pixelY, uint32_t code, uint32_t state,
                    int scaleIndex);
// Composes one code's picture with no grid neighbours into a device context or window (targets
// 6..9 draw at scale 1, 2, 4, 8): row offset 0 or less the code's own cell, 16 x i row i above
// it of a tall picture, -16 (with the empty code) the part of the cell above reaching down.
void DrawCellPreview(void* dc, int pixelX, int pixelY, uint32_t code, uint32_t state, int rowOffset,
                     uint32_t overlayFlags, uint32_t codeAbove, uint32_t stateAbove, int target);
// Vertical extent of a code's picture in pixels (16 .. 96); negative -(rows + 1) x 16 when the
// picture also reaches one row down.
int GetCellDrawExtent(uint32_t code, uint32_t state);
// A vehicle graphic cut into cells (scale 1 or 2; direction flag 8 right to left, 4 left to
// right): the graphic's width in pixels, 0 when the code has none.
int DrawCellVehicles(void* dc, int pixelX, int pixelY, int cells, int scale, uint32_t vehicleCode,
                     uint32_t directionFlags);
// A row of vehicles packed into cells of 32 pixels (scale exponent 0 or 1), up to the count or the
// first code without graphic; direction flag 8 of the first vehicle runs it from the last cell
// leftwards, flag 0x8000 of a vehicle turns it. The row's length in pixels at scale 1.
int DrawVehicleRow(void* dc, int pixelX, int pixelY, int cells, int scaleExponent,
                   const uint32_t* codes, const uint32_t* directionFlags, int count);

// A vehicle standing upright (direction flag 1 or 2, 0x8000 turned; scale 1 or 2) in its cell,
// and a graphic longer than 32 pixels in the cell above as well: the graphic's width in pixels,
// 0 when the code has none.
int DrawVehicleUpright(void* dc, int pixelX, int pixelY, int scale, uint32_t vehicleCode,
                       uint32_t directionFlags);

// ---- window pixel buffers and painting -----------------------------------------------------------
// One pixel of the window's drawing buffer (nothing outside the client area).
void PutWindowBufferPixel(int window, int x, int y, uint32_t pixel);
// Every step-th pixel of a column or row, the ends in either order, clipped.
void DrawWindowBufferColumn(int window, int x, int y1, int y2, uint32_t pixel, int step);
void DrawWindowBufferRow(int window, int x1, int y, int x2, uint32_t pixel, int step);
// Repaints an inclusive pixel rectangle of an edit window by its view mode and sets its ready
// and dirty flags (refused for bad coordinates, a missing window or buffer).
void PaintWindowRect(void* dc, int window, int x1, int y1, int x2, int y2);
// The symbol view's cells of the rectangle; while a network load has failed (NetworkInvalid)
// every cell is drawn as the empty cell.
void PaintSymbolViewRect(void* dc, int window, int x1, int y1, int x2, int y2);
// Publishes again the overlay snapshot of every window whose view or overlay options changed or
// whose cells were redrawn since (the tick calls it); the number published.
int RefreshOverlaySnapshots();
// The views' painters: the overlays of the edit windows, cells and symbol texts of dialogs.
void InstallViewPainters();
// Fills the inclusive rectangle of the window's drawing buffer (clipped; under the buffer lock).
void FillWindowBufferRect(int window, int x1, int y1, int x2, int y2, uint32_t pixel);
// Copies a w x h block of a bottom-up 32-bit source image to pixel (x, y), clipped.
void CopyPixelsToWindowBuffer(int window, int x, int y, int w, int h, const uint32_t* source,
                              int sourceColumn, int sourceRow, int sourceWidth, int sourceHeight);
// The same with every source pixel enlarged to factor x factor; factor 1 does nothing.
void CopyPixelsToWindowBufferScaled(int window, int factor, int x, int y, int w, int h,
                                    const uint32_t* source, int sourceColumn, int sourceRow,
                                    int sourceWidth, int sourceHeight);
void PaintEditWindow(int window);  // WM_PAINT of an edit window
// Shifts the inclusive pixel rectangle of the window's drawing buffer by (dx, dy) pixels
// (positive: right and down) under the buffer lock.
void ScrollWindowBuffer(int window, int x1, int y1, int x2, int y2, int dx, int dy);
// Repaints the cells under an inclusive pixel rectangle of the window at once.
void RefreshEditWindowRect(int window, int x1, int y1, int x2, int y2);
// Marks an inclusive pixel rectangle of the window for repainting by the next frame.
void InvalidateWindowRect(int window, int x1, int y1, int x2, int y2);
// Redraws a rectangle of a window's cells (top, left, bottom, right) into its drawing buffer.
void RedrawWindowCells(int window, int top, int left, int bottom, int right);
void ClearEditWindows();         // every open edit window to the background colour
void* GetDrawingDC(int window);  // window index or -1
// The cell drawing surfaces (32 x 16 and 64 x 32 colour bitmaps, an 8 x 16 monochrome one and
// their memory device contexts): 0, or 1 when one cannot be made (those made are kept).
int CreateCellDrawingDCs();
void DeleteCellDrawingDCs();
// The display raster flags: each on when the setting (option file) allows it and the screen has
// the capability (device-independent bitmap transfers; bit-block transfers for SetPixelV).
void QueryRasterCaps(int allowDibTransfer, int allowSetPixelV);
int GetRasterCapsFlags(int* setPixelVFlag);  // returns the DIB-transfer flag
// The background picture's pixel at a row-major index, as 0x00RRGGBB (0xFF0000 for an unknown
// storage format).
uint32_t GetBackgroundImagePixel(uint32_t index);
// Copies the part of the background picture under cell (x, y) into the cell buffer of the zoom.
void DrawCellBackground(int x, int y, int zoom);
// The same for a line-diagram cell (a square of 16 / zoom pixels) into the large cell buffer.
void DrawDiagramBackground(int x, int y, int zoom);
// The colours a text label is drawn in, as platform colours (0x00BBGGRR): its text, and its
// background (SURFACE_TRANSPARENT for a label without one). The words are the label's colour
// words; with adjust set both pass through the day-phase flags tint. The default text colour is
// display colour 105; where it would not stand out from the label's own background it is black or
// white, whichever does, and so is an own text colour that only the tint made unreadable.
struct LabelColours {
  uint32_t text, back;
};
LabelColours ResolveLabelColours(uint32_t textWord, uint32_t backWord, uint32_t tint, int adjust);
// Whether text in one platform colour reads on a background of the other (their brightness lies
// far enough apart).
int LabelColoursReadable(uint32_t text, uint32_t back);
// Overlays drawn by the render thread under lock A (window 0..5).
void DrawTextLabelsInView(int window);
void DrawAnnotationsInView(int window);
void DrawTrainLabelsInView(int window);
int DrawCursorMarkInView(int window);  // 0 drawn, 1..7 why not

// ---- line diagram and overview -------------------------------------------------------------------
void DrawDiagramCell(void* dc, int windowOrTarget, int pixelX, int pixelY, uint32_t code,
                     uint32_t aspect, uint32_t lineColour, uint32_t background, int x, int y,
                     int level);
void RenderDiagramCell(void* dc, int windowOrTarget, int pixelX, int pixelY, uint32_t mask,
                       uint32_t aspectMark, uint32_t lineColour, uint32_t background, int x, int y,
                       int level);
// Connection mask of a code (bits 0-7 the eight direction codes); 0 for codes above 32767.
uint32_t GetDiagramConnectionMask(uint32_t code);
// Overview drawing class of a code at a position (133 = background), and of a position as an
// overview at the export scale draws it.
int GetOverviewCellClass(uint32_t code, int x, int y);
int GetOverviewWindowCellClass(int x, int y);
// Paints an inclusive pixel rectangle of an overview window (dc null: the window's own), with
// the busy cursor while it is large.
void PaintOverviewRange(void* dc, int window, int x1, int y1, int x2, int y2);
void PaintOverviewRect(void* dc, int window, int x1, int y1, int x2, int y2);
// The overview colour class of a code (symbols hidden: every symbol is background; background
// is 133 with the level-0 flag, else 179) and the winner of two classes by precedence.
int GetOverviewColourClass(uint32_t code, int symbolsHidden, int level0);
int PickOverviewClass(int a, int b, int level0);
// The class of the window's block that holds (x, y) on a level: the winner of its cells, else
// the marked block's frame (53) or a grid line (51, 52), else background.
int GetOverviewBlockClass(int window, int x, int y, int level);
int GetOverviewFrameClass(int x, int y, int level, int window);  // 53, 51, 52 or 0
// The background picture's pixel (0x00RRGGBB) under a cell, 0x80010000 where it has none.
uint32_t GetBackgroundPixelAt(int x, int y);
// A cell changed: its pixel (scale 1) or its block's pixel, when the window shows it.
void DrawCellIfVisible(void* dc, int window, int x, int y, int level, uint32_t code);
void DrawOverviewPixel(void* dc, int window, int x, int y, int level, uint32_t code);
void PaintOverviewPixel(void* dc, int window, int x, int y, int level, uint32_t code);
void DrawOverviewBlock(void* dc, int window, int x, int y, int level);
// The line diagram's cells of a pixel rectangle, and one cell of a diagram window at a pixel.
void PaintDiagramViewRect(void* dc, int window, int x1, int y1, int x2, int y2);
void DrawDiagramViewCell(int window, int x, int y, int level, int pixelX, int pixelY);
// The grid and marked-block marks of a cell (GetCellEdgeMarks) on its left and top edges in the
// window's drawing buffer.
void DrawCellEdgeMarks(int window, int x, int y, int level, int pixelX, int pixelY);

// ---- drawing primitives, colours and glyph text --------------------------------------------------
// Colours of these primitives are platform colours (red in the low byte).
void PutPixel(void* dc, int x, int y, uint32_t colour);  // SetPixelV when the raster flag says
void InvertPixel(void* dc, int x, int y);
// Every step-th pixel from the smaller to the larger end (1 solid, more dotted).
void DrawHorizontalPixelLine(void* dc, int x1, int y, int x2, uint32_t colour, int step);
void DrawVerticalPixelLine(void* dc, int x, int y1, int y2, uint32_t colour, int step);
void DrawPixelFrame(void* dc, int left, int top, int right, int bottom, uint32_t colour);
// Fills the rectangle with its right column and bottom row (nothing when no brush can be made).
void FillRectColour(void* dc, int left, int top, int right, int bottom, uint32_t colour);
// Scrolls the rectangle (x1, y1)-(x2 + 1, y2 + 1) of a window by (dx, dy), invalidating what is
// uncovered; nothing for an empty rectangle or no movement.
void ScrollWindowArea(void* window, int x1, int y1, int x2, int y2, int dx, int dy);
// Exchange bits 0-7 and 16-23 and clear bits 24-31 (platform colour to pixel, and back).
uint32_t SwapRedBlue(uint32_t colour);
uint32_t SwapRedBlueAlt(uint32_t colour);
// The colour word (pixel order) adjusted to the day-phase flags.
uint32_t ApplyDayPhaseToColour(uint32_t colour, uint32_t dayPhase);
// The glyph pen: the pixel position of the next glyph (every glyph advances it by 8).
void SetGlyphPen(int x, int y);
void GetGlyphPen(int* x, int* y);
// One character at the pen (background 0x80000001: transparent): 32 a blank, 1..31 the signs of
// the glyph store, others in display font 1; the pen advances by 8.
void DrawGlyphChar(void* dc, char16_t ch, uint32_t colour, uint32_t background);
void DrawGlyphRun(void* dc, int x, int y, char16_t ch, uint32_t colour, uint32_t background);
// Draws a symbol text (embedded items 1..6: cell pictures, highlight, vehicles, info-text cell,
// preview columns) into at most count glyph cells; the cells left over are blanks.
void DrawSymbolText(void* dc, int x, int y, const char16_t* text, uint32_t colour,
                    uint32_t highlight, uint32_t background, int count);
// Width in pixels (8 per glyph cell); length (may be null) gets the units with the terminator.
int MeasureSymbolText(const char16_t* text, int* length);

// ---- scrolling -----------------------------------------------------------------------------------
int ScrollViewLeft(int window);
int ScrollViewRight(int window);
int ScrollViewUp(int window);
int ScrollViewDown(int window);
int ScrollViewStep(int window, int dx, int dy);
// Page moves of cursor and view (byGrid: by the major grid spacing instead).
int ScrollViewPage(int window, int byGrid);  // right
int MoveViewLeft(int window, int byGrid);
int MoveViewUp(int window, int byGrid);
int MoveViewDown(int window, int byGrid);
int ScrollViewByPixels(int window, int dx, int dy);  // (|rows| << 8) | |columns| moved
int ScrollOneColumnRight(int window);                // columns moved
int ScrollOneColumnLeft(int window);
int ScrollOneRowDown(int window);  // rows moved
int ScrollOneRowUp(int window);
// Cells of a page: symbol view the visible cells - 1, diagram half of that, overview 0.
int GetPageStepX(int window);
int GetPageStepY(int window);
int ScrollViewRightBy(int window, int blocks);  // overview windows
int ScrollViewLeftBy(int window, int blocks);
int ScrollViewUpBy(int window, int blocks);
int ScrollViewDownBy(int window, int blocks);
// Overview cursor moves by cells (count 0: a page of eleven blocks); 1 done, 0 not an overview.
int MoveOverviewCursorLeft(int window, int count);
int MoveOverviewCursorUp(int window, int count);
int MoveOverviewCursorRight(int window, int count);
int MoveOverviewCursorDown(int window, int count);
// Centres an overview on (x, y), which is rounded down to its block.
void CenterViewOn(int window, int* x, int* y);
void CentreViewOnCursor(int window);  // the Home key
// The window pixel of a cell's top-left corner in edit window `window` (a coordinate of -1 stays
// -1; both become -1 when the window does not exist).
void CellToWindowPixel(int window, int point[2]);

// ---- navigation, position history and status display ---------------------------------------------
// Moves the window's cursor to the cell, scrolling only near an edge; 0 (nothing done) for a
// position outside the grid, else 1.
int ScrollCellIntoView(int window, int x, int y, int level);
void SetCursorCell(int window, int x, int y);
// Records the window's cursor in its position history (before every cursor move).
void PushPositionHistory(int window);
int LevelUp(int window);    // 1 when already at level 0
int LevelDown(int window);  // 1 when already at level -4
// Moves the window to the network's stored position unless it is there already.
void GoToStoredPosition(int window);
int CanGoBackInHistory(int window);
int CanGoForwardInHistory(int window);
// Back and forward through the active window's history (nothing without an active window);
// the moves they make record nothing.
void GoBackInHistory();
void GoForwardInHistory();
void ResetPositionHistory();  // the active window's history emptied
// The 41 panes of the status window (pixels; the left edges are those of an 800-pixel window).
constexpr int STATUS_PANE_COUNT = 41;
struct StatusPane {
  int16_t left, top, width, height;
};
extern const StatusPane StatusPaneTable[STATUS_PANE_COUNT];
// The status window's client width (its WM_SIZE), for the spread layout of a wide window.
void SetStatusClientWidth(int width);
// Left x of a status pane (0..40), -1 for pane 41 and above; the out pointers may be null.
int GetStatusPaneRect(int pane, int* top, int* width, int* height);
void PaintStatusWindow();
void DrawCursorPosition(void* dc);  // null: the status window's own device context
// The cursor field's text: "x y level[window number]" of the active window, placeholders without.
void FormatCursorPosition(char16_t out[32]);
// The font the cursor field draws its text in: display font 2, or, when the text would not fit
// `room` pixels whole (a wide face or a large font setting), display font 2 narrowed until it
// does (left as it is when no narrowed font fits).
void* CursorFieldFont(void* dc, const char16_t* text, int room);
// The cursor field drawn by the build's own side: the pane filled with the background, the text
// in the font at its left and top (transparent, clipped to the pane). The native build only
// records it.
void DrawCursorFieldText(void* dc, void* font, int left, int top, int width, int height,
                         const char16_t* text, uint32_t colour, uint32_t background);
struct CursorFieldDrawing {
  int count, x, y, width, height;
  uint32_t colour, background;
  void* font;
  char16_t text[32];
};
extern CursorFieldDrawing CursorFieldDrawn;  // native build: the last drawing
// The indicators of the display switches (null: the status window's own device context).
void DrawStatusIndicators(void* dc);
// The letters an indicator pane shows for the present state (two for pane 36): the count, 0 for
// a pane that is no indicator.
int FormatStatusIndicator(int pane, char16_t out[3]);
// Pane 40: the frame rate with its unit (null: the status window's own device context).
void DrawFrameRatePane(void* dc);
// The device context the indicators and the frame-rate pane draw into when given none: the
// status window's own (native build: StatusTestSurface, a test's surface, null by default).
void* StatusPanesDC();
extern void* StatusTestSurface;
// Every pane of the status window into a device context of its client area.
void DrawStatusWindow(void* dc, int clientWidth, int clientHeight);

// ---- editing at the cursor -----------------------------------------------------------------------
void PlaceSymbolAtCursor(int key, int advance);
void PlaceCurrentSlotSymbol();  // a left click in pick mode
// Set by PlaceCurrentSlotSymbol: the edit window ignores the next left-button release (and
// clears the flag then).
extern int EditIgnoreButtonUp;
// Results of PlaceSymbolAt.
constexpr int PLACE_DONE = 0, PLACE_DECLINED = 1, PLACE_REFUSED = 2;
// Places a code at a cell as the digit keys do (refusals, questions, editors, deletions, write,
// redraw; advance: the active window's cursor steps on).
int PlaceSymbolAt(int x, int y, int level, uint32_t code, int advance);
// Clears a cell (its animation entry too), recomputing the used area when the cell lay on its
// border; marks the network modified.
void ClearCellAt(int x, int y, int level, int redraw);
// Redraws a cell in every view and, in symbol views, the neighbours that may overlap it.
void RedrawCellArea(int x, int y, int level);
// Where the cursor goes after placing a code: bits 1 right, 2 left, 4 down, 8 up.
uint32_t GetPlacementAdvance(uint32_t code);
// The long advance lists of the symbol set (codes whose symbols run down, down to the right and
// up to the right; each ends with 65535), set at start-up; empty lists until then.
extern const uint16_t* PlacementAdvanceLists[3];
// Dialogs of the cell under the cursor (x, y, level): the reservation of a marked cell (code
// without its mark), a user symbol's information, the class-B variants and the plain cell's
// information with the track and empty-cell variants.
void ShowReservationInfo(int x, int y, int level, uint32_t code);
void ShowUserSymbolInfo(int x, int y, int level);
void EditClassBVariant(int x, int y, int level);
void ShowCellInfo(int x, int y, int level);
void EditElementAtCursor(int flags);  // 1, 2 double click / Enter, 5, 6 button up
// Writes a code, redraws it when asked, marks the network modified and widens the used area:
// 1 done, 0 the grid block cannot be allocated.
int SetCellSymbolAt(int x, int y, int level, int redraw, uint32_t code);
// Search the grid from the position after (x, y, level) (x -1: from the start): 1 found with
// the position written back, 0 not found.
int SearchFromCell(int* x, int* y, int* level, int options, const char16_t* text);
int FindSymbolFromCell(int* x, int* y, int* level, uint32_t options, const uint32_t slotCodes[10]);
// The remembered form of the element kind of a symbol code (the form a new element of the kind
// gets), within the kind's state range; 0 for codes of no element kind.
uint32_t GetConfiguredSymbolForm(uint32_t code);

// ---- block copy text, block operations and commands ----------------------------------------------
int CopyCellToClipboard(int x, int y, int level);
int StepCellTrackKind(int x, int y, int level, int direction);  // 0 changed, 1 not
// Draws a track line (kind 1..25, 0x8000: no info box, no repaint and no recomputing of the used
// area, which the caller does once after its lines): 0, or 1, 2, 3 refused.
int BuildTrackLine(int x1, int y1, int x2, int y2, int level, int width, int kind);
// Menu commands; marked = 1 when block marking is on (else the whole used area).
void CopyBlockToClipboardCommand();      // 321
void CutBlockCommand();                  // 320
void PasteBlockCommand(int singleCell);  // 322 (0)
void DeleteBlockCommand();               // 323
void MoveBlockCommand(int marked);       // 318
void ScaleBlockCommand(int marked);      // 319
void BuildTrackLineCommand();            // 315
void ConvertTrackKindCommand();          // 316
void PlaceRandomBlocksCommand();         // 317
// One information box per set bit of a paste's warning mask, in bit order.
void ShowPasteWarnings(uint32_t mask);
// The context menu at the cursor: a corner of the marked block (505, 506), the cell copied (507).
void SetBlockCornerAtCursor(int corner);
void CopyCellAtCursorCommand();

// ---- grid and block-edge marks -----------------------------------------------------------------
constexpr uint32_t EDGE_GRID_MAJOR_X = 1, EDGE_GRID_MINOR_X = 2, EDGE_GRID_MAJOR_Y = 4,
                   EDGE_GRID_MINOR_Y = 8, EDGE_BLOCK_LEFT = 16, EDGE_BLOCK_TOP = 32,
                   EDGE_BLOCK_CORNER = 64;
// The marks on the left and top edges of cell (x, y) at the level: grid lines through the cell's
// column (1 major, 2 minor) and row (4, 8) while the grid is shown; the marked block's sides
// (16 left edge, 32 top edge) and its far corner (64) while block marking is on and the level
// lies in the marked levels.
uint32_t GetCellEdgeMarks(int x, int y, int level);

// ---- symbol palette ------------------------------------------------------------------------------
void HandlePaletteCommand(int command);  // 301..307 and hot-key letters
void StepPaletteSymbol(int delta);
int SelectPaletteGroup(int group, int index, uint32_t mask, int mirror);
int GetPaletteSelection(int* index, uint32_t* mask, int* mirror);  // returns the group
void SelectPaletteSlot(int slot);       // a click on slot (x - pane left) / 36 of pane 0
int GetPaletteSlot();                   // the current slot 0..9
void GetSlotCodes(uint32_t codes[10]);  // the current entry's ten codes, 0xC000 empty
void DrawSymbolPalette(void* dc);
void OpenSymbolChoiceDialog();
int GetClassBVariant();
int SetClassBVariant(int variant);  // -3..4; 1 in the low byte when refused

// ---- animated cells: views/animations.h ----------------------------------------------------------

// ---- display switches read by the cell drawing and placing -------------------------------------
extern int PlaceOverTrainSwitch;   // option J: digit-key placing goes on over a train's cell
extern int CellMarkDisplaySwitch;  // option I
extern int LogPointDisplaySwitch;  // option Log_P
