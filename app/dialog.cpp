// Dialog descriptors and the dialog stack: record makers and lookup, end-code mapping, the ten
// nesting levels with their brushes, and RunDialog.
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/held_click.h"
#include "app/held_key.h"
#include "graphics/colours.h"

// Read by the edit windows; only RunDialog writes them, always both to the same value.
int DialogSwallowMouseMove = 0;
int DialogSwallowButtonUp = 0;

// -1 while no dialog is open; levels 0..9 index Windows, so at most ten dialogs nest.
static int Level = -1;
static WrapWindow Windows[DIALOG_MAX_LEVELS];
// 1 from the first EnterDialogLevel to the matching last LeaveDialogLevel, which frees the brushes
// only when it is set.
static int BrushesMade = 0;

// ---- record makers ------------------------------------------------------------------------------
static DialogRecord Blank(uint8_t type) {
  // Only the type and the title member of the union are set here; each maker then writes the
  // member of its own type.
  DialogRecord r;
  r.type = type;
  r.title = DlgTitleFields{0, 0, 0, nullptr};
  return r;
}

DialogRecord DlgTitle(uint16_t textId, uint16_t helpTopic, uint32_t focusId) {
  DialogRecord r = Blank(DLG_TITLE_ID);
  r.title = DlgTitleFields{textId, helpTopic, focusId, nullptr};
  return r;
}
DialogRecord DlgTitleText(const char16_t* text, uint16_t helpTopic, uint32_t focusId) {
  DialogRecord r = Blank(DLG_TITLE_TEXT);
  r.title = DlgTitleFields{0, helpTopic, focusId, text};
  return r;
}
static DialogRecord TextRec(uint8_t type, uint16_t controlId, uint16_t textId,
                            const char16_t* text) {
  DialogRecord r = Blank(type);
  r.text = DlgTextFields{controlId, textId, text};
  return r;
}
DialogRecord DlgText(uint16_t controlId, uint16_t textId) {
  return TextRec(DLG_TEXT_ID, controlId, textId, nullptr);
}
DialogRecord DlgTextPtr(uint16_t controlId, const char16_t* text) {
  return TextRec(DLG_TEXT_PTR, controlId, 0, text);
}
DialogRecord DlgTextOff(uint16_t controlId, uint16_t textId) {
  return TextRec(DLG_TEXT_OFF, controlId, textId, nullptr);
}
DialogRecord DlgOk() { return Blank(DLG_BTN_OK); }
DialogRecord DlgCancel() { return Blank(DLG_BTN_CANCEL); }
DialogRecord DlgThird() { return Blank(DLG_BTN_THIRD); }
DialogRecord DlgYes() { return Blank(DLG_BTN_YES); }
DialogRecord DlgNo() { return Blank(DLG_BTN_NO); }
DialogRecord DlgHelp() { return Blank(DLG_BTN_HELP); }
DialogRecord DlgCell(uint16_t controlId, int16_t x, int16_t y, uint32_t cellCode, uint32_t state) {
  DialogRecord r = Blank(DLG_CELL);
  r.cell = DlgCellFields{controlId, x, y, cellCode, state};
  return r;
}
DialogRecord DlgCellStep(uint16_t controlId, int16_t x, int16_t y, int16_t height,
                         uint32_t cellCode, uint8_t value, uint8_t lowest, uint8_t highest) {
  DialogRecord r = Blank(DLG_CELL_STEP);
  r.cellStep = DlgCellStepFields{controlId, x, y, height, cellCode, value, lowest, highest};
  return r;
}
DialogRecord DlgCellList(uint16_t controlId, int16_t x, int16_t y, int16_t height, uint8_t count,
                         uint8_t shown, const uint32_t* entries) {
  DialogRecord r = Blank(DLG_CELL_LIST);
  r.cellList = DlgCellListFields{controlId, x, y, height, count, shown, entries};
  return r;
}
DialogRecord DlgPreview(int16_t x, int16_t y, uint32_t code, uint8_t flags) {
  DialogRecord r = Blank(DLG_PREVIEW);
  r.preview = DlgPreviewFields{x, y, code, flags};
  return r;
}
DialogRecord DlgList(uint16_t controlId, char16_t* strings, uint8_t flags) {
  DialogRecord r = Blank(DLG_LIST);
  r.list = DlgListFields{controlId, strings, flags};
  return r;
}
DialogRecord DlgEdit(uint16_t controlId, char16_t* buffer, int32_t length, uint8_t flags,
                     int32_t lowest, int32_t highest) {
  DialogRecord r = Blank(DLG_EDIT);
  r.edit = DlgEditFields{controlId, buffer, length, flags, lowest, highest};
  return r;
}
static DialogRecord ButtonRec(uint8_t type, uint16_t controlId, uint16_t textId, uint8_t flags) {
  DialogRecord r = Blank(type);
  r.button = DlgButtonFields{controlId, textId, flags};
  return r;
}
DialogRecord DlgRadio(uint16_t controlId, uint16_t textId, uint8_t flags) {
  return ButtonRec(DLG_RADIO, controlId, textId, flags);
}
DialogRecord DlgCheck(uint16_t controlId, uint16_t textId, uint8_t flags) {
  return ButtonRec(DLG_CHECK, controlId, textId, flags);
}
DialogRecord DlgEnd() { return Blank(DLG_END); }

// ---- lookup -------------------------------------------------------------------------------------
static int RecordControlId(const DialogRecord* r, uint32_t* id) {
  switch (r->type) {
    case DLG_TEXT_ID:
    case DLG_TEXT_PTR:
    case DLG_TEXT_ID2:
    case DLG_TEXT_OFF: *id = r->text.controlId; return 1;
    case DLG_CELL: *id = r->cell.controlId; return 1;
    case DLG_CELL_STEP: *id = r->cellStep.controlId; return 1;
    case DLG_CELL_LIST: *id = r->cellList.controlId; return 1;
    case DLG_LIST: *id = r->list.controlId; return 1;
    case DLG_EDIT: *id = r->edit.controlId; return 1;
    case DLG_RADIO:
    case DLG_CHECK: *id = r->button.controlId; return 1;
    default: return 0;
  }
}

DialogRecord* FindDescriptorItem(DialogRecord* descriptor, uint32_t controlId) {
  if (!descriptor) return nullptr;
  // The scan stops at the first type above 19, so every descriptor needs its end mark; the first
  // record with a matching control id wins, and button records, which carry none, are never found.
  for (DialogRecord* r = descriptor; r->type <= 19; r++) {
    uint32_t id;
    if (RecordControlId(r, &id) && id == controlId) return r;
  }
  return nullptr;
}

DialogRecord* NextDescriptorRecord(DialogRecord* rec) {
  if (!rec || rec->type > 19) return nullptr;
  DialogRecord* next = rec + 1;
  // Stepping stops at the end mark, so a caller walking the records gets null there instead of
  // reading past it.
  return next->type > 19 ? nullptr : next;
}

static const DialogRecord* TitleRecord(const DialogRecord* d) {
  if (!d) return nullptr;
  for (; d->type <= 19; d++)
    if (d->type == DLG_TITLE_ID || d->type == DLG_TITLE_TEXT) return d;
  return nullptr;
}

uint16_t DescriptorHelpTopic(const DialogRecord* descriptor) {
  const DialogRecord* t = TitleRecord(descriptor);
  return t ? t->title.helpTopic : 0;
}

uint32_t DescriptorFocusId(const DialogRecord* descriptor) {
  const DialogRecord* t = TitleRecord(descriptor);
  return t ? t->title.focusId : DLG_NO_FOCUS;
}

// ---- end codes ------------------------------------------------------------------------------------
int MapDialogEndCode(intptr_t endCode) {
  // End code 8, the third button, also counts as Cancel.
  switch (endCode) {
    case 1: return DLGR_OK;
    case 2:
    case 8: return DLGR_CANCEL;
    case 6: return DLGR_YES;
    case 7: return DLGR_NO;
    default: break;
  }
  // These codes pass through as they are, e.g. end code 106 returns 106.
  if ((endCode >= 103 && endCode <= 106) || (endCode >= 120 && endCode <= 137)) return (int)endCode;
  return DLGR_CANCEL;
}

// The same ids that MapDialogEndCode keeps or maps, except 106; Help (100) never closes.
int IsClosingControl(uint32_t id) {
  return id == 1 || id == 2 || id == 6 || id == 7 || id == 8 || (id >= 103 && id <= 105) ||
         (id >= 120 && id <= 137);
}

// ---- stack ----------------------------------------------------------------------------------------
int EnterDialogLevel() {
  // Level 9 is the tenth dialog, so a further one is refused without touching the stack.
  if (Level >= DIALOG_MAX_LEVELS - 1) return 1;
  // The brushes are made when the first level opens and freed when the last one closes.
  if (Level < 0) {
    DialogPlatformBrushes(1);
    BrushesMade = 1;
  }
  Level++;
  // The slot stays null until SetCurrentDialogWindow stores the dialog's window.
  Windows[Level] = nullptr;
  return 0;
}

void LeaveDialogLevel() {
  // Leaving with no dialog open changes nothing, not even the held click or keys.
  if (Level < 0) return;
  Windows[Level] = nullptr;
  Level--;
  if (Level < 0 && BrushesMade) {
    DialogPlatformBrushes(0);
    BrushesMade = 0;
  }
  // The dialog (also a common one) may have ended on a press, a double click on its list: the
  // rest of that click must not reach the window now under the mouse.
  HoldEndingClick(DialogPlatformHeldButtons());
  // It may have ended on a key that is still down (Return, Escape): its repeats, its character
  // and its release must not reach the window that has the focus now.
  uint8_t keys[HELD_KEYS_MAX];
  HoldEndingKeys(keys, DialogPlatformHeldKeys(keys, HELD_KEYS_MAX));
}

int GetDialogLevel() { return Level; }
WrapWindow GetCurrentDialog() { return Level >= 0 ? Windows[Level] : nullptr; }
int IsDialogOpen() { return Level >= 0 ? 1 : 0; }
int DialogBrushesExist() { return BrushesMade; }

void SetCurrentDialogWindow(WrapWindow window) {
  // With no open level the window is dropped.
  if (Level >= 0 && Level < DIALOG_MAX_LEVELS) Windows[Level] = window;
}

int RunDialog(WrapWindow owner, uint32_t templateId, DialogProcFn proc, DialogRecord* descriptor) {
  // These refusals return before a level is entered, so the stack and the swallow flags stay as
  // they were.
  if (templateId == 0 || proc == nullptr) return DLGR_CANCEL;
  if (!owner) owner = DialogPlatformDefaultOwner();
  if (!owner) return DLGR_CANCEL;
  if (EnterDialogLevel()) return DLGR_CANCEL;
  intptr_t end = DialogPlatformModal(owner, templateId, proc, descriptor);
  // This must come before LeaveDialogLevel, which clears the window slot that GetCurrentDialog
  // reads.
  ForgetDialogDescriptor(GetCurrentDialog());  // its window is gone, whatever its procedure did
  LeaveDialogLevel();
  // Both flags are written after every run, set for end code 106 and cleared otherwise, so a flag
  // from an earlier dialog does not linger.
  int swallow = end == 106 ? 1 : 0;
  DialogSwallowMouseMove = swallow;
  DialogSwallowButtonUp = swallow;
  return MapDialogEndCode(end);
}

int PlaceListHeadings(WrapWindow dlg, uint32_t listId, const DlgListHeading* headings, int count) {
  struct Shown {
    int left, right, top, gap, cut;
  };
  // At most 32 measured headings are compared; any beyond that are still placed but not checked.
  constexpr int kMost = 32;
  Shown shown[kMost];
  int n = 0;
  for (int i = 0; i < count; i++) {
    // Glyph cells become pixels: a heading over cells 17 to 21 spans 8 + 17 * 8 = 144 to 8 + 21 *
    // 8 = 176.
    const int left = DLG_LIST_TEXT_LEFT + headings[i].first * DLG_GLYPH_CELL;
    const int right = DLG_LIST_TEXT_LEFT + headings[i].end * DLG_GLYPH_CELL;
    DlgCtlPlaceOver(dlg, headings[i].id, listId, left, right);
    Shown s = {};
    DlgRect place = {0, 0, 0, 0};
    GetControlRectInDialog(dlg, headings[i].id, &place);
    // A heading whose text cannot be measured is placed but left out of the check.
    if (n == kMost || !DlgCtlTextExtent(dlg, headings[i].id, &s.left, &s.right, &s.gap)) continue;
    s.top = place.top;
    // Cut when the text is wider than its span, e.g. a text 40 pixels wide over a 32-pixel span.
    s.cut = s.right - s.left > right - left;
    if (s.left < s.right) shown[n++] = s;  // an empty heading shows nothing to run into
  }
  int unfit = 0;
  for (int i = 0; i < n; i++) {
    // A cut heading is unfit at once; otherwise every heading of its row that begins at or right
    // of it must start at least gap pixels after its right end. Of two headings that begin at the
    // same pixel, only the lower index is checked against the other. With i ending at 176 and a
    // gap of 8, a heading at 180 leaves 4 and makes i unfit, while one at 184 does not.
    int apart = !shown[i].cut;
    // the nearest heading of the same row to the right must begin an average character later
    for (int j = 0; j < n && apart; j++)
      if (j != i && shown[j].top == shown[i].top && shown[j].left >= shown[i].left &&
          (shown[j].left > shown[i].left || j > i))
        apart = shown[j].left - shown[i].right >= shown[i].gap;
    unfit += !apart;
  }
  // 0 when every measured heading shows whole.
  return unfit;
}

// ---- drawing services -----------------------------------------------------------------------------
static DialogColourFn ColourSource = nullptr;
static DialogCellPainterFn CellPainter = nullptr;
// Stays null until SetDialogPainters registers one; while null, PaintDialogPreview draws nothing.
static DialogDiagramPainterFn DiagramPainter = nullptr;
static DialogSymbolTextFn SymbolText = nullptr;

void SetDialogColourSource(DialogColourFn fn) { ColourSource = fn; }
void SetDialogPainters(DialogCellPainterFn cell, DialogDiagramPainterFn diagram,
                       DialogSymbolTextFn text) {
  CellPainter = cell;
  DiagramPainter = diagram;
  SymbolText = text;
}
int PlanDialogPreview(const DlgPreviewFields& p, int left, int top, DialogPreviewPlan* plan) {
  const int large = (p.flags & DLGP_LARGE) != 0;
  plan->index = large ? 7 : 6;
  plan->x = left + (large ? 2 : 6);
  plan->y = top + (large ? -4 : 6);
  plan->isMask = (p.flags & DLGP_MASK) != 0;
  plan->value = p.code;
  // Only the low 24 bits are kept, the 0x00BBGGRR colour.
  plan->line = ResolveColour((p.flags & DLGP_COLOUR0) ? 0 : 15) & 0xFFFFFF;
  plan->back = ResolveColour(0) & 0xFFFFFF;
  plan->frame = ResolveColour(8) & 0xFFFFFF;
  // The plan is already filled when 0 comes back here, so a caller still gets the place and
  // colours of an empty value.
  if (plan->isMask ? p.code == 0 : p.code == 0xC000) return 0;
  // A cell code below 16384 folds to 4096 + code mod 512: code 600 becomes 4096 + 88 = 4184; codes
  // from 16384 up, and masks, stay as given.
  if (!plan->isMask && p.code < 16384) plan->value = 4096 + p.code % 512;
  return 1;
}

int PaintDialogPreview(void* dc, const DlgPreviewFields& p, int left, int top) {
  DialogPreviewPlan plan;
  // Without a registered painter, or with an empty value, it returns 0 and draws nothing.
  if (!DiagramPainter || !PlanDialogPreview(p, left, top, &plan)) return 0;
  DiagramPainter(dc, plan.index, plan.x, plan.y, plan.value, plan.isMask, plan.line, plan.back);
  return 1;
}

DialogColourFn GetDialogColourSource() { return ColourSource; }
DialogCellPainterFn GetDialogCellPainter() { return CellPainter; }
DialogDiagramPainterFn GetDialogDiagramPainter() { return DiagramPainter; }
DialogSymbolTextFn GetDialogSymbolText() { return SymbolText; }
