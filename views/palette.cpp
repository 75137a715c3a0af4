// The symbol palette: selection of group, entry, track kind and slot, the codes a slot places,
// the palette commands and hot keys, and the palette's three panes of the status window.
#include "views/palette.h"
#include <algorithm>
#include <cstdio>
#include "app/commands.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "model/cellcodes.h"
#include "model/grid.h"
#include "views/surface.h"
#include "views/view_services.h"

static const PaletteEntry* const Groups[3] = {kPaletteGroup0, kPaletteGroup1, kPaletteGroup2};
static const int GroupSizes[PALETTE_GROUPS] = {37, 4, 83, PALETTE_USER_ROWS};

// ---- selection state ----------------------------------------------------------------------------
static int Group = 0;
static int Index[PALETTE_GROUPS] = {0, 0, 0, 0};
static int Slot = 0;
static uint32_t Mask = 1;
static int Mirror = 0;
static int VariantChoice = 0;
static int UpperRemembered = 0;  // the kind commands 303/304 left group 0 from an upper kind
static int ClassBVariant = 0;

void ResetPaletteSelection() {
  Group = 0;
  for (int& i : Index) i = 0;
  Slot = 0;
  Mask = 1;
  Mirror = 0;
  VariantChoice = 0;
  UpperRemembered = 0;
  SetPaletteGraphMode(0);
}

int GetPaletteGroupSize(int group) {
  return group >= 0 && group < PALETTE_GROUPS ? GroupSizes[group] : 0;
}

const PaletteEntry* GetPaletteEntry(int group, int index) {
  if (group < 0 || group > 2 || index < 0 || index >= GroupSizes[group]) return nullptr;
  return &Groups[group][index];
}

const PaletteEntry* GetCurrentPaletteEntry() { return GetPaletteEntry(Group, Index[Group]); }

static int Allows(int group, int index, uint32_t mask) {
  const PaletteEntry* e = GetPaletteEntry(group, index);
  return e && (e->kinds & mask) != 0;
}

static int HighestBit(uint32_t mask) {  // 1 for bit 0 .. 32 for bit 31; 0 for none
  int p = 0;
  while (mask) {
    p++;
    mask >>= 1;
  }
  return p;
}

static uint32_t OffsetOfPosition(int p) {
  if (p <= 1 || p > 23) return 0;
  if (p <= 12) return 512u * (p - 1);
  if (p == 13) return 7168;
  if (p == 14) return 7680;
  return 8192u + 512u * (p - 15);
}

uint32_t PaletteKindOffset(uint32_t mask) { return OffsetOfPosition(HighestBit(mask)); }

// ---- slot codes -----------------------------------------------------------------------------------
static const uint32_t FamilyFirst = 49408, FamilyLast = 50431;  // four-variant families

uint32_t GetSlotSymbol(int group, int index, int slot) {
  return GetSlotSymbolUnderMask(group, index, slot, Mask);
}

uint32_t GetSlotSymbolUnderMask(int group, int index, int slot, uint32_t mask) {
  if (group == -1) group = Group;
  if (group < 0 || group >= PALETTE_GROUPS) return CELL_EMPTY;
  if (index == -1) index = Index[group];
  if (index < 0 || index >= GroupSizes[group] || slot < 0 || slot > 9) return CELL_EMPTY;
  uint32_t c;
  if (group == 3)
    c = slot == 0 ? CELL_EMPTY : CELL_USER_FIRST + 2u * (uint32_t)(index * 9 + slot - 1);
  else
    c = Groups[group][index].codes[slot];
  if (c > 16383 && (c < FamilyFirst || c > FamilyLast))
    return c == CELL_EMPTY || !Mirror ? c : c ^ 1u;
  int p = HighestBit(mask);
  if (c < 16384) {
    int s = SymbolNumberOf(c);
    if (s >= SYM_SWITCH2_FIRST && s <= SYM_SWITCH2_LAST && p >= 15 && p <= 22) p -= 14;
    if (GetSymbolClassB(c)) {
      int v = ClassBVariant, d = (int)(c & 7);
      int n = v >= 0 ? 216 + 8 * v + d : (d == 0 ? 207 - v : 216 + d);
      c = (c & ~(uint32_t)CELL_SYMBOL_MASK) | (uint32_t)n;
    }
    return c + OffsetOfPosition(p);
  }
  int q = (p + 1) / 2;
  return q == 1 ? c : q == 2 ? c + 256 : q == 3 ? c + 512 : c + 768;
}

void GetSlotCodes(uint32_t codes[10]) {
  for (int i = 0; i < 10; i++) codes[i] = GetSlotSymbol(-1, -1, i);
}

// ---- selecting ----------------------------------------------------------------------------------
// Steps the index from `from` by dir (wrapping) until the entry allows the mask; after one full
// circle without such an entry: -1.
static int FindAllowing(int group, int from, int dir, uint32_t mask) {
  int n = GroupSizes[group], i = from;
  for (int k = 0; k < n; k++) {
    if (Allows(group, i, mask)) return i;
    i = ((i + dir) % n + n) % n;
  }
  return -1;
}

int SelectPaletteGroup(int group, int index, uint32_t mask, int mirror) {
  if (group < 0 || group >= PALETTE_GROUPS) return 1;
  if (index == -1) index = Index[group];
  if (index < 0 || index >= GroupSizes[group]) return 2;
  if (group == 1) {
    if (mask & 0x7FC000) mask >>= 14;
    if (!mask) mask = 1;
  }
  if (group <= 1) {
    index = FindAllowing(group, index, -1, mask);
    if (index < 0) index = 0;
  }
  Group = group;
  Index[group] = index;
  Mask = mask;
  Mirror = mirror ? 1 : 0;
  return 0;
}

int GetPaletteSelection(int* index, uint32_t* mask, int* mirror) {
  if (index) *index = Index[Group];
  if (mask) *mask = Mask;
  if (mirror) *mirror = Mirror;
  return Group;
}

void StepPaletteSymbol(int delta) {
  int n = GroupSizes[Group];
  int i = ((Index[Group] + delta) % n + n) % n;
  if (Group <= 1) {
    i = FindAllowing(Group, i, delta < 0 ? -1 : 1, Mask);
    if (i < 0) return;  // no entry allows the mask: the selection stays
  }
  Index[Group] = i;
  DrawSymbolPalette(nullptr);
}

void SelectPaletteSlot(int slot) {
  if (slot < 0 || slot > 9) return;
  int old = Slot;
  Slot = slot;
  DrawPaletteSlot(nullptr, old);
  DrawPaletteSlot(nullptr, slot);
}

int GetPaletteSlot() { return Slot; }

int GetPaletteDiagramOption() { return GetPaletteGraphMode(); }
int GetPaletteVariantChoice() { return VariantChoice; }
void SetPaletteVariantChoice(int upper) { VariantChoice = upper ? 1 : 0; }

int GetClassBVariant() { return ClassBVariant; }
int SetClassBVariant(int variant) {
  if (variant < -3 || variant > 4) return 1;
  ClassBVariant = variant;
  return 0;
}

// ---- commands -----------------------------------------------------------------------------------
static uint32_t DoubleMask(uint32_t m) {
  m <<= 1;
  return m == 0 || m > PALETTE_LAST_MASK ? 1 : m;
}
static uint32_t HalveMask(uint32_t m) {
  m >>= 1;
  return m == 0 ? PALETTE_LAST_MASK : m;
}

// The mask doubled (wrapping) until the entry allows it; one full circle of the 23 kinds at
// most: 0 when none is allowed.
static uint32_t MaskAllowedBy(int group, int index, uint32_t m) {
  for (int k = 0; k < 23; k++) {
    if (Allows(group, index, m)) return m;
    m = DoubleMask(m);
  }
  return Allows(group, index, m) ? m : 0;
}

static void StepKind(int up) {
  const PaletteEntry* e = GetCurrentPaletteEntry();
  if (!e || e->kindFlag < 0) {
    Mirror = !Mirror;
    return;
  }
  uint32_t m = Mask;
  for (int k = 0; k < 23; k++) {
    m = up ? DoubleMask(m) : HalveMask(m);
    if (Allows(Group, Index[Group], m)) break;
    if (k == 22) return;  // a full circle: nothing allowed
  }
  if ((e->options & 0x10) && (m & 0xAA)) {
    if (up) {
      m <<= 1;
      if (m >= 65) m = 1;
    } else {
      m >>= 1;
    }
  }
  Mask = m;
}

static void SwitchKindGroup(int command) {
  if (Group == 0) {
    if (Mask && !(Mask & ~(uint32_t)0x3F00)) {  // bits 8..13 only
      if (!(Mask & 0x3000)) return;
      UpperRemembered = (Mask & PALETTE_UPPER_KINDS) != 0;
      Group = 2;
      Index[2] = 0;
      return;
    }
    UpperRemembered = (Mask & PALETTE_UPPER_KINDS) != 0;
    Mask = (Mask & 0xC003) ? 1 : (Mask & 0x3000C) ? 4 : (Mask & 0xC0030) ? 16 : 64;
    Group = 1;
    Index[1] = 3;
    return;
  }
  if (Group == 1 && Index[1] == 3) {
    uint32_t m = Mask;
    if (command == 304) {
      if (m == 1)
        m = 16384;
      else if (m == 4)
        m = 0x10000;
      else if (m == 16)
        m = 0x40000;
      else if (m == 64)
        m = 0x100000;
      else
        return;
    }
    if (UpperRemembered && !(m & PALETTE_UPPER_KINDS)) m <<= 1;
    Mask = m;
    Group = 0;
    return;
  }
  if (Group == 2 && Index[2] == 0) {
    Mask = UpperRemembered ? 8192 : 4096;
    Group = 0;
  }
}

static void SelectByHotKey(char16_t key) {
  if (key == u' ') return;
  if (key == GetPaletteHotKey(PALETTE_USER_HOTKEY)) {
    Group = 3;
    return;
  }
  for (int g = 0; g <= 2; g++)
    for (int i = 0; i < GroupSizes[g]; i++) {
      const PaletteEntry& e = Groups[g][i];
      if (e.hotKey == PALETTE_NO_HOTKEY || GetPaletteHotKey(e.hotKey) != key) continue;
      uint32_t m = g <= 1 ? MaskAllowedBy(g, i, Mask) : Mask;
      if (!m) return;  // the entry allows no kind: the selection stays
      Group = g;
      Index[g] = i;
      Mask = m;
      return;
    }
}

void HandlePaletteCommand(int command) {
  switch (command) {
    case 301: StepKind(1); break;
    case 302: StepKind(0); break;
    case 303:
    case 304: SwitchKindGroup(command); break;
    case 305: SetPaletteGraphMode(!GetPaletteGraphMode()); break;
    case 306:
    case 307: {
      Group = (Group + (command == 306 ? 1 : 3)) % PALETTE_GROUPS;
      if (Index[Group] < 0 || Index[Group] >= GroupSizes[Group]) Index[Group] = 0;
      break;
    }
    default:
      if (command > 0 && command <= 0xFFFF) SelectByHotKey((char16_t)command);
  }
  DrawSymbolPalette(nullptr);
}

// ---- texts --------------------------------------------------------------------------------------
char16_t GetPaletteHotKey(int index) {
  if (index < 0 || index == PALETTE_NO_HOTKEY) return u' ';
  const char16_t* keys = GetLangText(LANG_ID(2150));
  int n = 0;
  while (keys[n]) n++;
  if (index >= n - 1 || keys[index] == u'-') return u' ';
  return CharToUpper(keys[index]);
}

void FormatPaletteCaption(int group, int index, char16_t* out, int size) {
  if (size <= 0) return;
  out[0] = 0;
  if (group == 3) {
    if (index < 0 || index >= PALETTE_USER_ROWS) return;
    char numbers[32];
    snprintf(numbers, sizeof numbers, " %u..%u", (unsigned)index * 9, (unsigned)index * 9 + 8);
    const char16_t* name = GetLangText(LANG_ID(2080));
    int n = 0;
    for (; name[n] && n < size - 1; n++) out[n] = name[n];
    for (int k = 0; numbers[k] && n < size - 1; k++) out[n++] = (char16_t)numbers[k];
    out[n] = 0;
    return;
  }
  const PaletteEntry* e = GetPaletteEntry(group, index);
  if (!e) return;
  uint32_t id = 2000u + (e->caption & 0x7F) + ((e->caption & 0x80) && (Mask & 0xF00) ? 1 : 0);
  const char16_t* text = GetLangText(id);
  int n = 0;
  for (; text[n] && n < size - 1; n++) out[n] = text[n];
  out[n] = 0;
}

// ---- drawing ------------------------------------------------------------------------------------
constexpr int SLOT_SPACING = 36;

// The row of pane 0 where the slots' symbols have their own cells, the same for all ten: the
// pane's last row (48 pixels below its top), or the row above it (32) when a symbol of the entry
// reaches one row down, so that every symbol stands at one height and whole in the pane.
static int SlotSymbolRow(int top) {
  for (int slot = 0; slot < 10; slot++) {
    uint32_t code = GetSlotSymbol(-1, -1, slot);
    if (code != CELL_EMPTY && GetCellDrawExtent(code, GetConfiguredSymbolForm(code)) < 0)
      return top + 32;
  }
  return top + 48;
}

// One slot field of pane 0 (the last field is cut at the pane's right edge), its symbol's own
// cell at pixel row y. The symbol stands 2 pixels into the field and is a cell wide, so the last
// field's symbol reaches past the pane's edge: the field is cleared as far as its symbol reaches,
// so that no strip of a symbol drawn there before stays when the slot shows another or none.
constexpr int SLOT_SYMBOL_LEFT = 2, SLOT_SYMBOL_WIDTH = 32;
static void DrawSlotField(void* dc, int slot, int left, int top, int width, int height, int y) {
  int x = left + SLOT_SPACING * slot;
  int right = x + SLOT_SPACING < left + width ? x + SLOT_SPACING : left + width;
  int cleared = std::max(right, x + SLOT_SYMBOL_LEFT + SLOT_SYMBOL_WIDTH);
  SurfaceFillRect(dc, x, top, cleared, top + height, GetColour(32));
  uint32_t code = GetSlotSymbol(-1, -1, slot);
  if (code != CELL_EMPTY)
    DrawCellColumn(dc, x + SLOT_SYMBOL_LEFT, y, code, GetConfiguredSymbolForm(code), 0);
  char16_t digit[2] = {(char16_t)(u'0' + slot), 0};
  SurfaceText(dc, GetDisplayFont2(), x + 2, top, digit, 1, GetColour(33), SURFACE_TRANSPARENT, 0);
  if (slot == Slot && IsPickPending())
    DrawPixelFrame(dc, x, top, right - 1, top + height - 1, GetColour(15));
}

void DrawPaletteSlot(void* dc, int slot) {
  if (slot < 0 || slot > 9) return;
  if (!dc) dc = PaletteStatusDC();
  if (!dc) return;
  int top = 0, width = 0, height = 0;
  int left = GetStatusPaneRect(0, &top, &width, &height);
  if (left < 0) return;
  DrawSlotField(dc, slot, left, top, width, height, SlotSymbolRow(top));
}

void DrawSymbolPalette(void* dc) {
  if (!dc) dc = PaletteStatusDC();
  if (!dc) return;
  int top[3], width[3], height[3], left[3];
  for (int p = 0; p < 3; p++) {
    left[p] = GetStatusPaneRect(p, &top[p], &width[p], &height[p]);
    SurfaceFillRect(dc, left[p], top[p], left[p] + width[p], top[p] + height[p], GetColour(32));
  }
  int row = SlotSymbolRow(top[0]);
  for (int s = 0; s < 10; s++) DrawSlotField(dc, s, left[0], top[0], width[0], height[0], row);
  const PaletteEntry* e = GetCurrentPaletteEntry();
  if (GetPaletteGraphMode() && e && e->diagram < 255) {
    for (int s = 0; s < 10; s++) {
      uint32_t code = GetSlotSymbol(-1, -1, s);
      if (code < 16384)
        DrawDiagramCell(dc, 6, left[0] + SLOT_SPACING * s + 2, top[1], code + 4096, 0,
                        GetColour(34), GetColour(32), 0, 0, 0);
    }
  } else {
    char16_t caption[128];
    FormatPaletteCaption(Group, Index[Group], caption, 128);
    int n = 0;
    while (caption[n]) n++;
    SurfaceText(dc, GetDisplayFont2(), left[1] + width[1] / 2, top[1], caption, n, GetColour(34),
                SURFACE_TRANSPARENT, 1);
  }
  char16_t key[2] = {GetPaletteHotKey(e ? e->hotKey : PALETTE_USER_HOTKEY), 0};
  SurfaceText(dc, GetDisplayFont2(), left[2] + width[2] / 2, top[2], key, 1, GetColour(41),
              SURFACE_TRANSPARENT, 1);
}
