// The element family table in the order of the block copy text.
#include "elements/element_families.h"
#include "core/misc.h"
#include "elements/depots.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/info.h"
#include "elements/lfst.h"
#include "elements/prell.h"
#include "elements/rp.h"
#include "elements/textlabel_copytext.h"
#include "elements/tp.h"
#include "model/cellcodes.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "signalling/switch_dialogs.h"

static int DepotSymbol(uint32_t code, int32_t* range) {
  if (!IsSymbolClassA(code)) return 0;
  if (range) range[0] = range[1] = 0;
  return 1;
}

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

const ElementFamily ElementFamilies[ELEMENT_FAMILY_COUNT] = {
    {"lines", u"LIN"},
    {"signal systems", u"SIGANL"},
    {"depots", u"DEP", DepotSymbol, nullptr, nullptr, nullptr, nullptr, MoveDepotSlotsInBlock,
     RemapDepotSlotsInBlock, nullptr, DepotSlotsCrossBox, CopyDepotsToClipboard, ReadDepotCopyText},
    {"switches", u"WEI", ClassifySwitchSymbol, SwitchState, SwitchSetState, EditSwitchCell,
     SwitchDeleteAt, MoveSwitchesInBox, ScaleSwitchesInBox, DeleteSwitchesInBox, SwitchesCrossBox,
     WriteSwitchSection, ReadSwitchSection, &SwitchStore},
    {"route points", u"RP", IsRpCode, RpFamilyState, SetRpState, nullptr, RpFamilyDelete,
     MoveRpInBlock, ScaleRpInBlock, RpDeleteInBlock, RpCrossBox, RpCopyBlock, RpReadCopyText,
     &RpStore},
    {"TP elements", u"TP", IsTpSymbol, TpFamilyState, SetTpStateAt, nullptr, TpFamilyDelete,
     MoveTpInBlock, ScaleTpInBlock, DeleteTpInBlock, TpCrossBox, WriteTpCopyText, ReadTpCopyText},
    {"Dwx elements", u"DWX", IsDwxCode, DwxGetAttr, DwxSetAttr, nullptr, DeleteDwxAt,
     MoveDwxInBlock, ScaleDwxInBlock, DwxDeleteInBlock, DwxCrossBox, DwxCopyBlock, DwxReadCopyText,
     &DwxStore},
    {"signal elements", u"SIGELEM", ClassifySignalSymbol, SignalState, nullptr, nullptr,
     DeleteSignalElementAt},
    {"stops", u"HST", IsHstSymbol, HstFamilyState, HstFamilySetState, nullptr, DeleteHstCell,
     MoveHstInBlock, ScaleHstInBlock, DeleteHstInBlock, HstCrossBox, WriteHstCopyText,
     ReadHstCopyText, &HstStore},
    {"LFST elements", u"LFST", IsLfstSymbol, LfstFamilyState, SetLfstState, nullptr, DeleteLfstAt,
     MoveLfstInBlock, ScaleLfstInBlock, DeleteLfstInBlock, LfstCrossBox, WriteLfstCopyText,
     ReadLfstCopyText, &LfstStore},
    {"info texts", u"INFO", nullptr, nullptr, nullptr, nullptr, DeleteInfoAt, MoveInfoInBlock,
     ScaleInfoInBlock, DeleteInfoInBlock, CheckInfoInBlock, WriteInfoCopyText, ReadInfoCopyText,
     &InfoStore},
    {"log points", u"LOG"},
    {"buffer stops", u"PRELL", IsPrellCode, PrellGetAttr, PrellSetAttr, nullptr, DeletePrellAt,
     PrellMoveBlock, PrellTransformBlock, PrellDeleteInBlock, PrellCrossBox, PrellCopyBlock,
     PrellReadCopyText, &PrellStore},
    {"text labels", u"STRING", nullptr, nullptr, nullptr, nullptr, nullptr, MoveTextsInElementBox,
     ScaleTextsInElementBox, DeleteTextsInElementBox, TextsCrossElementBox, WriteTextsText,
     ReadTextsText},
};

int FindElementFamily(uint32_t code) {
  for (int i = 0; i < ELEMENT_FAMILY_COUNT; i++)
    if (ElementFamilies[i].classify && ElementFamilies[i].classify(code, nullptr)) return i;
  return -1;
}

const ElementFamily* FindElementFamilyByTag(const char16_t* tag) {
  for (const ElementFamily& f : ElementFamilies)
    if (CompareStrings(f.copyTag, tag, 0) == 0) return &f;
  return nullptr;
}
