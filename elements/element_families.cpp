// The element family table in the order of the block copy text.
#include "elements/element_families.h"
#include "core/misc.h"
#include "elements/depots.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/info.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "elements/logpoints.h"
#include "elements/prell.h"
#include "elements/rp.h"
#include "elements/stop_dialogs.h"
#include "elements/textlabel_copytext.h"
#include "elements/tp.h"
#include "model/cellcodes.h"
#include "signalling/signal_dialogs.h"
#include "signalling/signal_copytext.h"
#include "signalling/signal_symbols.h"
#include "signalling/element_dialogs.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "signalling/switch_dialogs.h"

// Any class-A symbol counts as a depot cell. Depots have no range, so both range values are zeroed
// when they are asked for.
static int DepotSymbol(uint32_t code, int32_t* range) {
  if (!IsSymbolClassA(code)) return 0;
  if (range) range[0] = range[1] = 0;
  return 1;
}

// Thin adapters that give the switch display state the table's getter and setter signatures.
static int SwitchState(int x, int y, int level) { return (int)GetSwitchDisplayState(x, y, level); }
static int SwitchSetState(int x, int y, int level, uint32_t state) {
  return SetSwitchDisplayState(x, y, level, state);
}
// Every record of the cell (exit indexes 0..4).
static int SwitchDeleteAt(int x, int y, int level) {
  int any = 0;
  for (int i = 0; i <= 4; i++) any |= DeleteSwitch(x, y, level, i);
  return any ? 0 : 1;
}

// Signals and contacts: the form shown at the cell; deleting takes the element of the cell.
static int SignalState(int x, int y, int level) {
  SignalElement* e = FindSignalElementAt(x, y, level);
  return e ? (int)e->form : 0;
}

// ---- paste warnings: the bits of the paste's warning mask a reader's code sets ----------------
template <int Shift>
static uint32_t ShiftedWarnings(int code) {
  return (uint32_t)code << Shift;
}
template <int Bit>
static uint32_t AnyWarning(int code) {
  return code ? 1u << Bit : 0;
}
// Lines: 1 a line not made, 3 a description not set; the other codes set no bit.
static uint32_t LineWarnings(int code) { return code == 1 ? 1u << 18 : code == 3 ? 1u << 19 : 0; }
// Signal systems and elements: 8 no id (bit 5), 16 a text or field not stored (bit 6); 4 (a name
// already held, an element not made) sets bit 7 for elements and nothing for systems, whose
// name is then simply taken over.
static uint32_t SignalSystemWarnings(int code) {
  // The two bits are independent, so code 24 sets both bits 5 and 6.
  return (code & 8 ? 1u << 5 : 0) | (code & 16 ? 1u << 6 : 0);
}
// Example: code 12 sets bits 5 and 7 here, but only bit 5 as a signal-system code.
static uint32_t SignalElementWarnings(int code) {
  return SignalSystemWarnings(code) | (code & 4 ? 1u << 7 : 0);
}

// Signal systems: the reader takes no offset.
static int SignalSystemsRead(int* lineIndex, int, int, int) {
  return ReadSignalSystemsText(lineIndex);
}

// ---- lines: the copy text takes the box as six values, the reader no offset -------------------
static int LineCopyWrite(const ElementBox& b) {
  return WriteLineCopyText(b.x0, b.y0, b.level0, b.x1, b.y1, b.level1);
}
// ReadLineCopyText takes only the line index, so the three offsets are dropped.
static int LineCopyRead(int* lineIndex, int, int, int) { return ReadLineCopyText(lineIndex); }

// Entries without designators fill the fields in declaration order. That order is name, tag,
// classify, get and set state, edit, delete at, move, scale, delete in box, cross test, copy
// writer and reader, store, fatal code, warnings, paste begin and paste undo, and text labels fill
// one field further. Fields left out are null or 0. Depots give no delete-in-box hook, so deleting
// a block keeps their slots. Entries with a null classify are never found by FindElementFamily.
const ElementFamily ElementFamilies[ELEMENT_FAMILY_COUNT] = {
    {.name = "lines",
     .copyTag = u"LIN",
     .writeCopyText = LineCopyWrite,
     .readCopyText = LineCopyRead,
     .pasteWarnings = LineWarnings,
     .pasteBegin = NoteLinesBeforePaste,
     .pasteUndo = RemoveLinesOfPaste},
    {.name = "signal systems",
     .copyTag = u"SIGANL",
     .writeCopyText = WriteSignalSystemsText,
     .readCopyText = SignalSystemsRead,
     .pasteWarnings = SignalSystemWarnings,
     .pasteBegin = NoteSignalSystemsBeforePaste,
     .pasteUndo = RemoveSignalSystemsOfPaste},
    {"depots", u"DEP", DepotSymbol, nullptr, nullptr, EditDepotProperties, nullptr,
     MoveDepotSlotsInBlock, RemapDepotSlotsInBlock, nullptr, DepotSlotsCrossBox,
     CopyDepotsToClipboard, PasteDepotsFromClipboard, nullptr, 4, ShiftedWarnings<16>, nullptr,
     RemoveDepotSlotsOfPaste},
    {"switches", u"WEI", ClassifySwitchSymbol, SwitchState, SwitchSetState, EditSwitchCell,
     SwitchDeleteAt, MoveSwitchesInBox, ScaleSwitchesInBox, DeleteSwitchesInBox, SwitchesCrossBox,
     WriteSwitchSection, ReadSwitchSection, &SwitchStore, 4, ShiftedWarnings<0>},
    {"route points", u"RP", IsRpCode, RpFamilyState, SetRpState, EditRoutePoint, RpFamilyDelete,
     MoveRpInBlock, ScaleRpInBlock, RpDeleteInBlock, RpCrossBox, RpCopyBlock, RpReadCopyText,
     &RpStore, 4, ShiftedWarnings<10>},
    {"TP elements", u"TP", IsTpSymbol, TpFamilyState, SetTpStateAt, EditTpAt, TpFamilyDelete,
     MoveTpInBlock, ScaleTpInBlock, DeleteTpInBlock, TpCrossBox, WriteTpCopyText, ReadTpCopyText,
     nullptr, 4, ShiftedWarnings<2>},
    {"Dwx elements", u"DWX", IsDwxCode, DwxGetAttr, DwxSetAttr, EditDwxAt, DeleteDwxAt,
     MoveDwxInBlock, ScaleDwxInBlock, DwxDeleteInBlock, DwxCrossBox, DwxCopyBlock, DwxReadCopyText,
     &DwxStore, 4, ShiftedWarnings<14>},
    {.name = "signal elements",
     .copyTag = u"SIGELEM",
     .classify = ClassifySignalSymbol,
     .getState = SignalState,
     .edit = EditSignalElementAt,
     .deleteAt = DeleteSignalElementAt,
     .moveInBox = MoveSignalsInBox,
     .scaleInBox = TransformSignalsInBox,
     .deleteInBox = DeleteSignalsInBox,
     .crossBox = SignalsCrossBox,
     .writeCopyText = WriteSignalElementsText,
     .readCopyText = ReadSignalElementsText,
     .pasteWarnings = SignalElementWarnings},
    {"stops", u"HST", IsHstSymbol, HstFamilyState, HstFamilySetState, EditStopProperties,
     DeleteHstCell, MoveHstInBlock, ScaleHstInBlock, DeleteHstInBlock, HstCrossBox,
     WriteHstCopyText, ReadHstCopyText, &HstStore, 2, AnyWarning<4>},
    {"LFST elements", u"LFST", IsLfstSymbol, LfstFamilyState, SetLfstState,
     EditSlowSectionProperties, DeleteLfstAt, MoveLfstInBlock, ScaleLfstInBlock, DeleteLfstInBlock,
     LfstCrossBox, WriteLfstCopyText, ReadLfstCopyText, &LfstStore, 2, AnyWarning<5>},
    {"info texts", u"INFO", nullptr, nullptr, nullptr, nullptr, DeleteInfoAt, MoveInfoInBlock,
     ScaleInfoInBlock, DeleteInfoInBlock, CheckInfoInBlock, WriteInfoCopyText, ReadInfoCopyText,
     &InfoStore, 2, AnyWarning<20>},
    {"log points", u"LOG", nullptr, nullptr, nullptr, nullptr, DeleteLogPointAt,
     MoveLogPointsInBlock, ScaleLogPointsInBlock, DeleteLogPointsInBlock, CheckLogPointsInBlock,
     WriteLogPointCopyText, ReadLogPointCopyText, &LogPointStore, 2, AnyWarning<12>},
    {"buffer stops", u"PRELL", IsPrellCode, PrellGetAttr, PrellSetAttr, EditBufferStopProperties,
     DeletePrellAt, PrellMoveBlock, PrellTransformBlock, PrellDeleteInBlock, PrellCrossBox,
     PrellCopyBlock, PrellReadCopyText, &PrellStore, 2, AnyWarning<13>},
    {"text labels", u"STRING", nullptr, nullptr, nullptr, nullptr, nullptr, MoveTextsInElementBox,
     ScaleTextsInElementBox, DeleteTextsInElementBox, TextsCrossElementBox, WriteTextsText,
     ReadTextsText, nullptr, 2, AnyWarning<6>, nullptr, nullptr, TakeTextLabelBlockProblem},
};

// An unset fatal code (0) means 2, as in the lines, signal-system and signal-element entries. The
// depot, switch, route-point, TP and Dwx entries use 4, and the rest use 2.
int FamilyPasteFatal(const ElementFamily& f) { return f.pasteFatal ? f.pasteFatal : 2; }

// The first entry in table order whose classifier accepts the code wins, and the classifiers get
// no range buffer here. The result is -1 when no entry accepts it.
int FindElementFamily(uint32_t code) {
  for (int i = 0; i < ELEMENT_FAMILY_COUNT; i++)
    if (ElementFamilies[i].classify && ElementFamilies[i].classify(code, nullptr)) return i;
  return -1;
}

// Tags are compared without the ignore-case flag, and the first match in table order is returned.
// The result is null for an unknown tag.
const ElementFamily* FindElementFamilyByTag(const char16_t* tag) {
  for (const ElementFamily& f : ElementFamilies)
    if (CompareStrings(f.copyTag, tag, 0) == 0) return &f;
  return nullptr;
}
