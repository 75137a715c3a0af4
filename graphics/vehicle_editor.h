// The vehicle-graphics editor: the work buffer of the eight pictures of one vehicle graphic at
// twice the length, loaded from the graphic's zoom-2 data, its zoom-1 source file (.fz1) or its
// zoom-1 pixels, the painting and selection operations with undo and redo, copy and paste as text
// or from a clipboard picture, and the writing of a zoom-2 file (.fzz) or a zoom-1 source file.
// The dialog (template 116) drives this model; tests drive it without the dialog.
#pragma once
#include <cstddef>
#include <cstdint>
#include "graphics/vehicles.h"

// ---- areas -------------------------------------------------------------------------------------------
// Each picture is an area named by the control id that shows it.
constexpr int VE_AREA_S2 = 282, VE_AREA_S1 = 283, VE_AREA_T1 = 284, VE_AREA_T2 = 285,
              VE_AREA_E1 = 286, VE_AREA_E2 = 287, VE_AREA_E3 = 288, VE_AREA_E4 = 289;
constexpr uint32_t VE_BUFFER_WORDS = 48640;  // 194,560 bytes
constexpr int VE_SIDE_ROWS = 28;             // side views stand on the last of 28 rows
// Width, height and first word of an area in the buffer: 0, or 1 for no such area.
int EditorAreaShape(int area, int* width, int* height, uint32_t* base);
// The area whose part of the buffer holds a word index, in file order of the pictures.
extern const int kEditorAreas[8];  // S1, S2, T1, E1, T2, E2, E3, E4

// Colour classes of the class buttons (410..421 left, 430..441 right; 410 + k and 430 + k take
// class k of this table). A marker class (top byte 0x80) is painted as it stands.
extern const uint32_t kEditorColourClasses[12];

// ---- state -------------------------------------------------------------------------------------------
struct EditorUndoRecord {
  int area, x0, y0, x1, y1;
  uint32_t* pixels;  // (x1 - x0 + 1) * (y1 - y0 + 1) words, row by row
};
struct EditorColour {
  uint32_t cls;  // class (top byte; 0x80000001 / 0x80000000: a marker painted as it stands)
  uint32_t rgb;
};
struct VehicleEditorState {
  uint32_t* buffer;  // null while the editor is closed
  uint32_t code;
  int length2, e1, e2, e3;  // L2 (even, up to 512), e1 4..28, e2 8..32 even, e3 4..28
  int ends34;               // the E3/E4 flag
  char16_t name[Z2_NAME_UNITS];
  int saveMode;            // 2 zoom-2 file, 1 zoom-1 source
  int phase;               // preview phase 0..3
  EditorColour colour[2];  // 0 left button, 1 right button
  int selArea[2];          // area of the first and second corner (0: none)
  int selX[2], selY[2];    // the corners (ordered when both lie in one area)
  int scroll[4];           // S1, S2 horizontal, T1, T2 vertical
  int modified;
  EditorUndoRecord* undo;  // the list; undoCount records, undoCurrent the current one (-1 none)
  int undoCount, undoCapacity, undoCurrent;
};
extern VehicleEditorState Editor;

// Allocates the work buffer (every word transparent) for a graphic code: 0, or 1 out of memory.
int OpenEditorBuffer(uint32_t code);
void CloseEditorBuffer();  // frees the buffer and the undo list

// ---- loading -----------------------------------------------------------------------------------------
// The graphic's zoom-2 data into the buffer: 0, or 1 when it has none (or is not loaded).
int LoadEditorFromZoom2(uint32_t code);
// The graphic's zoom-1 source file, else its zoom-1 pixels, each pixel a 2 x 2 square: 0, or 1
// when the graphic is not loaded.
int LoadEditorFromZoom1(uint32_t code);
// The zoom-1 source file of a loaded graphic into the buffer: 0; 3 cannot open; 4 length not the
// graphic's; 8 read error; 9 bad marker; 10 bad layout or sizes out of range. The buffer is left
// alone on failure.
int ReadZoom1SourceFile(uint32_t code);
// The zoom-1 source file name of a code (STREAM_PATH_CHARS), opened with FILE_KIND_ZOOM1: 0, or 1
// when the code names no file.
int MakeZoom1SourceFileName(uint32_t code, char16_t* out);

// ---- saving ------------------------------------------------------------------------------------------
// Writes the buffer as the zoom-2 file (mode 2) or the zoom-1 source file (mode 1) of the code,
// through a temporary file that replaces the old one only when complete: 0; 1 no file name;
// 3 cannot write or a bad mode; 4 the zoom-2 file does not read back.
int SaveEditedGraphic(uint32_t code, int mode);

// ---- pixels and painting -----------------------------------------------------------------------------
uint32_t EditorPixel(int area, int x, int y);  // transparent outside an area
// 1 when the pixel lies in the part of its area the graphic uses.
int EditorPixelInUse(int area, int x, int y);
// The word a button paints (0 left, 1 right).
uint32_t EditorPaintValue(int button);
// Paints with the button's colour at the pixel (a 2 x 2 square in save mode 1): 1 when a pixel
// changed.
int EditorPaint(int area, int x, int y, int button);
void EditorPick(int area, int x, int y, int button);  // Ctrl+click
// Shift+click: the first (button 0) or second (1) corner of the selection. 1 when the selection
// now lies in one area.
int EditorSelectCorner(int area, int x, int y, int button);
int EditorHasSelection();  // both corners in one area
// Alt+click: every pixel of the clicked one's value, in the selection when the click lies in it,
// else in the whole area, takes the button's colour. 1 when something changed.
int EditorReplaceColour(int area, int x, int y, int button);
int EditorMirror();  // 0; 1 no selection; 2 nothing changed
// Steps e1 (which 0), e2 (1) or e3 (2) up (+1) or down (-1) within its range: 1 when changed.
int EditorStepSize(int which, int up);

// ---- undo --------------------------------------------------------------------------------------------
int EditorCanUndo();
int EditorCanRedo();
int EditorUndo();  // the area redrawn, or 0 when there was nothing to undo
int EditorRedo();
void ClearEditorUndo();

// ---- clipboard ---------------------------------------------------------------------------------------
// The selection as clipboard text: 0; 1 no selection; 2 clipboard failure.
int EditorCopyText();
// The clipboard text at the selection's first corner: 0; 1 no selection; 2 a value does not
// parse or is missing; 3 no header line. Nothing changes unless the paste succeeds.
int EditorPasteText();
// A device-independent bitmap (header, colour table, rows) at the selection's first corner: 0;
// 1 no selection; 5 nothing pasted; 6 width below 1 or height 0; 7 a bitmap of another form or
// one whose table or rows lie outside the bytes.
int EditorPasteDib(const uint8_t* dib, size_t bytes);
// Paste (105): the text, else the clipboard picture. 0, or the failure of the picture (the text's
// when the clipboard holds no picture).
int EditorPaste();
