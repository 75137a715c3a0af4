// The symbol choice (dialog 10): a list of every palette entry with five of its symbols, the
// track-kind buttons and the choice of the upper kind of a pair; OK or a double click takes the
// row's group and entry.
#include "app/cursor.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "model/cellcodes.h"
#include "views/palette.h"
#include "views/view_services.h"

namespace {
// kMirror and the kind buttons 121..134 form one consecutive id range, which is how the dialog
// procedure routes them, together with kUpper, to KindChanged.
constexpr uint32_t kList = 106, kMirror = 120, kUpper = 470;
// One row for every entry of all four groups (37 + 4 + 83 + 400 = 524), the most
// BuildSymbolChoiceList can add.
constexpr int kMaxRows = 37 + 4 + 83 + PALETTE_USER_ROWS;
// A row: its height word, the hot key, a blank, five preview columns (5, code, code, form, 0),
// the terminator.
constexpr int kRowUnits = 1 + 2 + 5 * 5 + 1;
constexpr char16_t kNoHotKey = 30;  // the sign shown for an entry without a hot key

// rows and strings run in parallel: row n's text starts at strings + n * kRowUnits and only the
// first count rows are valid; descriptor is set from the dialog's start until RunDialog returns.
struct ChoiceList {
  SymbolChoiceRow rows[kMaxRows];
  int count;
  // The two extra units hold the closing empty row even when all kMaxRows rows are filled.
  char16_t strings[kMaxRows * kRowUnits + 2];  // ends with an empty row (height, terminator)
  DialogRecord* descriptor;
} Choice;

// Writes the row at Choice.count. Each preview column prefers the odd slot 2k+1 and falls back to
// the even slot 2k when that is empty. The height is at least 16, raised to the largest absolute
// draw extent, plus 2: extents 12 and -20 give 22.
void AddRow(int group, int index, uint32_t mask) {
  const PaletteEntry* e = GetPaletteEntry(group, index);
  // Group 3 has no static entry, so e is null there and the group's fixed hot-key index is used.
  char16_t key = GetPaletteHotKey(e ? e->hotKey : PALETTE_USER_HOTKEY);
  char16_t* p = Choice.strings + Choice.count * kRowUnits;
  int height = 16;
  // GetPaletteHotKey gives a blank for an entry without a hot key; the list shows kNoHotKey
  // instead.
  p[1] = key == u' ' ? kNoHotKey : key;
  p[2] = u' ';
  for (int k = 0; k < 5; k++) {
    uint32_t code = GetSlotSymbolUnderMask(group, index, 2 * k + 1, mask);
    if (code == CELL_EMPTY) code = GetSlotSymbolUnderMask(group, index, 2 * k, mask);
    uint32_t form = GetConfiguredSymbolForm(code);
    int extent = GetCellDrawExtent(code, form);
    if (extent < 0) extent = -extent;
    if (extent > height) height = extent;
    char16_t* item = p + 3 + 5 * k;
    item[0] = 5;
    // A code does not fit one char16_t, so it is stored as its low and then its high 16 bits.
    item[1] = (char16_t)(code & 0xFFFF);
    item[2] = (char16_t)(code >> 16);
    item[3] = (char16_t)form;
    item[4] = 0;
  }
  p[kRowUnits - 1] = 0;
  // The height word is written last, once every column's extent is known.
  p[0] = (char16_t)(height + 2);
  Choice.rows[Choice.count].group = (int16_t)group;
  Choice.rows[Choice.count].index = (int16_t)index;
  Choice.count++;
}

// Linear search; -1 when the entry is not listed, such as a group 0 entry that the current mask
// filters out.
int RowOf(int group, int index) {
  for (int n = 0; n < Choice.count; n++)
    if (Choice.rows[n].group == group && Choice.rows[n].index == index) return n;
  return -1;
}

// Falls back to the palette's current entry and then to the first row.
void SelectCurrentRow(WrapWindow w, int group, int index) {
  int n = RowOf(group, index);
  if (n < 0) {
    int current = 0;
    int g = GetPaletteSelection(&current, nullptr, nullptr);
    n = RowOf(g, current);
  }
  DlgCtlListSetSel(w, kList, n < 0 ? 0 : n);
}

// Rebuilds and refills the list, keeping the selected row when it is still listed.
void Refill(WrapWindow w) {
  // The selected row is remembered before rebuilding, because a new mask can add or drop group 0
  // rows and shift every index after them.
  int sel = DlgCtlListGetSel(w, kList);
  SymbolChoiceRow keep = {-1, -1};
  if (sel >= 0 && sel < Choice.count) keep = Choice.rows[sel];
  BuildSymbolChoiceList();
  if (DialogRecord* list = FindDescriptorItem(Choice.descriptor, kList))
    FillListFromDescriptor(w, list);
  SelectCurrentRow(w, keep.group, keep.index);
}

// A kind button or the upper-kind box: the new mask, or 0 for none.
uint32_t MaskOfButton(uint32_t id, int upper, uint32_t mask) {
  // Lower kinds of the eight pairs; the upper kind is the next bit up, so button 123 gives 16, or
  // 32 with the upper box checked. Buttons 130..133 give single kinds 256..2048 that belong to no
  // pair.
  static const uint32_t kPairs[8] = {1, 4, 16, 64, 0x4000, 0x10000, 0x40000, 0x100000};
  if (id >= 121 && id <= 128) return kPairs[id - 121] << (upper ? 1 : 0);
  if (id == 129) return upper ? 8192 : 4096;
  if (id >= 130 && id <= 133) return 256u << (id - 130);
  if (id == 134) return PALETTE_LAST_MASK;
  // The box moves a paired mask to its partner (4 becomes 8 when checked, 8 becomes 4 when
  // cleared); a mask in neither set, such as 256, stays.
  if (id == kUpper) {
    if (upper && (mask & PALETTE_LOWER_KINDS)) return mask << 1;
    if (!upper && (mask & PALETTE_UPPER_KINDS)) return mask >> 1;
    return mask;
  }
  return 0;
}

// Only the entry index is passed as -1, so group and entry are kept while mask or mirror flag
// change. The palette is redrawn and the list rebuilt because which group 0 rows appear depends on
// the mask.
void KindChanged(WrapWindow w, uint32_t id) {
  int index = 0, mirror = 0;
  uint32_t mask = 0;
  int group = GetPaletteSelection(&index, &mask, &mirror);
  int upper = DlgCtlIsChecked(w, kUpper) ? 1 : 0;
  SetPaletteVariantChoice(upper);
  if (id == kMirror)
    mirror = !mirror;
  else
    mask = MaskOfButton(id, upper, mask);
  SelectPaletteGroup(group, -1, mask, mirror);
  DrawSymbolPalette(nullptr);
  Refill(w);
}

// OK or a double click: the selected row's group and entry (mask and mirror flag kept); OK
// without a selected row only closes.
void TakeRow(WrapWindow w) {
  int n = DlgCtlListGetSel(w, kList);
  if (n >= 0 && n < Choice.count) {
    int index = 0, mirror = 0;
    uint32_t mask = 0;
    // Mask and mirror flag are read back unchanged so that only group and entry change.
    GetPaletteSelection(&index, &mask, &mirror);
    SelectPaletteGroup(Choice.rows[n].group, Choice.rows[n].index, mask, mirror);
    DrawSymbolPalette(nullptr);
  }
  // The dialog closes with OK even when no row is selected.
  DlgCtlEndDialog(w, DLGID_OK);
}
}  // namespace

// Group 0 entries whose kinds miss the mask are left out. Group 1 entries are always listed; one
// that does not allow the mask is previewed under mask >> 14, or under 1 when that is zero (mask
// 0x10000 gives 4, mask 4 gives 1). Groups 2 and 3 use the mask as it is.
int BuildSymbolChoiceList() {
  SetCursorMode(CURSOR_BUSY_BEGIN);
  Choice.count = 0;
  int index = 0, mirror = 0;
  uint32_t mask = 0;
  GetPaletteSelection(&index, &mask, &mirror);
  for (int g = 0; g < PALETTE_GROUPS; g++)
    for (int i = 0; i < GetPaletteGroupSize(g); i++) {
      const PaletteEntry* e = GetPaletteEntry(g, i);
      int allows = e && (e->kinds & mask);
      if (g == 0 && !allows) continue;
      uint32_t m = mask;
      if (g == 1 && !allows) m = (mask >> 14) ? mask >> 14 : 1;
      AddRow(g, i, m);
    }
  // The empty row (height 0, terminator) marks the end of the list's strings.
  char16_t* end = Choice.strings + Choice.count * kRowUnits;
  end[0] = 0;
  end[1] = 0;
  SetCursorMode(CURSOR_BUSY_END);
  return Choice.count;
}

const SymbolChoiceRow* GetSymbolChoiceRow(int n) {
  return n >= 0 && n < Choice.count ? &Choice.rows[n] : nullptr;
}
const char16_t* GetSymbolChoiceText(int n) {
  // The + 1 skips the row's height word.
  return n >= 0 && n < Choice.count ? Choice.strings + n * kRowUnits + 1 : nullptr;
}
int GetSymbolChoiceHeight(int n) {
  return n >= 0 && n < Choice.count ? Choice.strings[n * kRowUnits] : 0;
}

intptr_t QUIL_DLGCALL DlgF_GrSymAuswahl(WrapWindow w, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      // Kept for Refill, painting and help; cleared once RunDialog returns.
      Choice.descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Choice.descriptor);
      int index = 0;
      int group = GetPaletteSelection(&index, nullptr, nullptr);
      SelectCurrentRow(w, group, index);
      return r & 0xFF;
    }
    case 0x002C:  // WM_MEASUREITEM: the row heights are set as the rows are added
      // Fills the itemHeight field of the measure record with a fixed 18; each row's own height
      // word is what sets its real height.
      if (lParam) ((uint32_t*)lParam)[4] = 18;
      return 1;
    case DLGMSG_DRAWITEM: DrawDescriptorItem((void*)lParam, 1); return 1;
    case DLGMSG_COMMAND: {
      // The low word is the control id, the high word the notification code.
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16);
      if (id == kList) {
        if (notify == 2 && DlgCtlListGetSel(w, kList) >= 0) TakeRow(w);  // LBN_DBLCLK
        return 1;
      }
      if (id == DLGID_OK) {
        TakeRow(w);
        return 1;
      }
      if (id == DLGID_CANCEL) {
        DlgCtlEndDialog(w, DLGID_CANCEL);
        return 1;
      }
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Choice.descriptor));
        return 1;
      }
      if ((id >= kMirror && id <= 134) || id == kUpper) {
        KindChanged(w, id);
        return 1;
      }
      return 0;
    }
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, Choice.descriptor); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

// The list is built first because the descriptor's list points at Choice.strings; the upper-kind
// box starts from the stored variant choice.
void OpenSymbolChoiceDialog() {
  BuildSymbolChoiceList();
  DialogRecord d[] = {DlgTitle(2160, 41010, kList),
                      DlgList(kList, Choice.strings, DLGL_HEIGHTS),
                      DlgText(kMirror, 2161),
                      DlgText(121, 2162),
                      DlgText(122, 2163),
                      DlgText(123, 2164),
                      DlgText(124, 2165),
                      DlgText(125, 2166),
                      DlgText(126, 2167),
                      DlgText(127, 2168),
                      DlgText(128, 2169),
                      DlgText(129, 2170),
                      DlgText(130, 2171),
                      DlgText(131, 2172),
                      DlgText(132, 2173),
                      DlgText(133, 2174),
                      DlgText(134, 2175),
                      DlgCheck(kUpper, 2176, GetPaletteVariantChoice() ? DLGB_CHECKED : 0),
                      DlgOk(),
                      DlgCancel(),
                      DlgHelp(),
                      DlgEnd()};
  RunDialog(nullptr, 10, DlgF_GrSymAuswahl, d);
  // The descriptor is a local array, so the pointer to it must not outlive this call.
  Choice.descriptor = nullptr;
}
