// Reading the graphics section "ZG" and the network's graphic data.
#include "graphics/graphics_section.h"
#include "core/misc.h"
#include "core/stream.h"
#include "graphics/glyphfile.h"
#include "graphics/symbols.h"
#include "graphics/vehicles.h"
#include "model/netfile_sections.h"

// Filled by ReadGraphicsSection and emptied by LoadListedVehicleGraphics or FreeGraphicData,
// whichever runs first.
uint32_t* PendingSetIds = nullptr;
uint32_t PendingSetCount = 0;

// Runs as the last entry of the network's clear order, and also before each section read, so a
// previous network's list and sets never survive.
void FreeGraphicData() {
  ClearBackground();
  FreeVehicleGraphicLibrary();  // every set, and the cached look-up
  if (PendingSetIds) MemFree(PendingSetIds);
  PendingSetIds = nullptr;
  PendingSetCount = 0;
}

static void FreePendingSets() {
  if (PendingSetIds) MemFree(PendingSetIds);
  PendingSetIds = nullptr;
  PendingSetCount = 0;
}

int LoadListedVehicleGraphics(int version) {
  int last = 0, anyProgram = 0, anyUser = 0;
  // The switch is turned off again before returning, even when a set ran out of memory.
  SetZoom2Deferred(1);  // a later step loads the zoom-2 data of every set at once
  // With files older than 14369 no set is loaded, but the list is still freed.
  if (version >= 14369)
    for (uint32_t i = 0; i < PendingSetCount; i++) {
      last = LoadVehicleGraphicSet(PendingSetIds[i], 0);
      // Result 4 ends the loop at once. Results 1 and 2 are gathered over all sets, and a
      // program-set failure outranks a user-set failure in the answer.
      if (last == 4) break;
      anyProgram |= last == 1;
      anyUser |= last == 2;
    }
  SetZoom2Deferred(0);
  FreePendingSets();
  if (last == 4) return 3;
  return anyProgram ? 1 : anyUser ? 2 : 0;
}

static int LoadListedStep(const char16_t* name, int version) {
  (void)name;
  return LoadListedVehicleGraphics(version);
}

// After the listed sets and the old trains' sets are loaded: their zoom-2 data while the switch
// is on.
static int LoadZoom2Step(const char16_t* name, int version) {
  (void)name, (void)version;
  if (IsZoom2Enabled()) LoadZoom2Graphics(0, 1);
  return 0;
}

// After the network is read: the picture of its background, when one is named.
static int LoadBackgroundStep(const char16_t* name, int version) {
  (void)name, (void)version;
  return LoadBackgroundImage();
}

// Files before 14369 store counts and ids as words; these are widened to 32 bits.
static int ReadCount(int wide, uint32_t* out) {
  if (wide) return StreamReadDword(out);
  uint16_t w;
  int r = StreamReadWord(&w);
  *out = w;
  return r;
}

// The free comes first, so a section that fails part way leaves no half list behind.
int ReadGraphicsSection(int version) {
  FreeGraphicData();
  uint16_t tag;
  int r = StreamReadWord(&tag);
  if (r) return r;
  if (tag != 0x475A) return 3;
  int wide = version >= 14369;
  uint32_t count;
  if ((r = ReadCount(wide, &count))) return r;
  if (count > GRAPHICS_MAX_SETS) return 3;
  if (count) {
    // count is at most 65536, so count x 4 cannot wrap.
    uint32_t* ids = (uint32_t*)GraphicsAlloc(count * 4);
    if (!ids) {
      StreamCloseRead();
      return 4;
    }
    for (uint32_t i = 0; i < count; i++)
      if ((r = ReadCount(wide, &ids[i]))) {
        MemFree(ids);
        return r;
      }
    PendingSetIds = ids;
    PendingSetCount = count;
  }
  // Only files from 14393 carry the background block.
  if (version < 14393) return 0;
  uint32_t flag, reserved, v[4];
  if ((r = StreamReadDword(&flag))) return r;
  if (flag == 0) return 0;
  if (flag != 1) return 3;
  if ((r = StreamReadDword(&reserved))) return r;
  for (int i = 0; i < 4; i++)
    if ((r = StreamReadDword(&v[i]))) return r;
  // Cell counts are checked as signed values, so a stored value with the top bit set counts as
  // negative and is refused.
  if ((int32_t)v[2] < 1 || (int32_t)v[3] < 1) return 3;
  int n = 0;
  // Reads units up to the terminator or BACKGROUND_NAME_UNITS of them; the last unit is then
  // forced to 0, so a name that fills the array is cut by one unit.
  for (; n < BACKGROUND_NAME_UNITS; n++) {
    uint16_t u;
    if ((r = StreamReadWord(&u))) return r;
    Background.name[n] = u;
    if (!u) break;
  }
  Background.name[BACKGROUND_NAME_UNITS - 1] = 0;
  Background.reserved = reserved;
  Background.cellX = (int32_t)v[0], Background.cellY = (int32_t)v[1];
  Background.cellsWide = (int32_t)v[2], Background.cellsHigh = (int32_t)v[3];
  return 0;
}

void RegisterGraphicsSection() {
  // Every row named exactly "ZG" is given this reader. The viewer build gets no writer.
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && row.name[0] == 'Z' && row.name[1] == 'G' && !row.name[2]) {
      row.read = ReadGraphicsSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = WriteGraphicsSection;
#endif
    }
  NetClearOrder[NET_CLEAR_COUNT - 1] = FreeGraphicData;
  // Steps are matched by kind, then by name without regard to case, and their run functions are
  // replaced.
  for (NetPostLoadStep& step : NetPostLoadSteps)
    if (step.kind == NETPOST_GRAPHICS) step.run = LoadListedStep;
  for (NetPostLoadStep& step : NetPostLoadSteps)
    if (!CompareStringsNoCaseA(step.what, "LoadZoom2Graphics"))
      step.run = LoadZoom2Step;
    else if (!CompareStringsNoCaseA(step.what, "LoadBackgroundImage"))
      step.run = LoadBackgroundStep;
}
