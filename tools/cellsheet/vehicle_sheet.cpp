// Writes the contact sheets of every vehicle of the library as the cell renderer draws them: one
// row per vehicle graphic of every program set in quil.fzg, one panel per direction of travel
// (north, north-east, east, south-east, south, south-west, west, north-west), each a train of that
// one vehicle on a straight run of track, a free cell ahead of its head. quil_vehicles.png holds
// zoom 1, quil_vehicles2.png zoom 2 (the finer pictures of quil.fz2). Usage: vehicle_sheet <data
// folder> [--check <hash1>,<hash2>] (reads quil.gzg, quil.fzg and quil.fz2 there; --check compares
// the sheets' golden hashes).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "app/editwnd.h"
#include "app/entry.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/stream.h"
#include "graphics/glyphfile.h"
#include "graphics/vehicles.h"
#include "model/grid.h"
#include "sheet_common.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "views/view_draw.h"
#include "views/view_services.h"

namespace {
constexpr int kCols = 4, kRows = 4, kGap = 4;
const int kDirs[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The track code of a straight run in the direction.
uint16_t TrackFor(int dx, int dy) {
  if (dy == 0) return 0;
  if (dx == 0) return 1;
  return dx == dy ? 2 : 3;
}

// The head's column or row in a panel: trains of up to three cells fit behind it, one cell stays
// free ahead of it; a train across the axis runs in the second column, or the third row (room
// above for chimneys and funnels).
int HeadAt(int d, int across) { return d > 0 ? 2 : d < 0 ? 1 : across; }

// One panel: the vehicle's train drawn into window 0 at the zoom; its pixels, rows from the top.
std::vector<uint32_t> Panel(uint32_t code, int length, int dx, int dy, int zoom) {
  const int kW = kCols * 32 * zoom, kH = kRows * 16 * zoom;
  const int ox = 1000, oy = 1000, hx = ox + HeadAt(dx, 1), hy = oy + HeadAt(dy, 2);
  int n = (length + 31) / 32;
  ClearGrid();
  uint16_t track = TrackFor(dx, dy);
  for (int i = 0; i < n + 1; i++) SetCell(hx - i * dx, hy - i * dy, 0, track);
  ResetTrains();
  TrainRecord* t = AllocTrainRecord(n - 1, 1);
  if (t) {
    t->line = 1, t->subNumber = 1, t->dx = dx, t->dy = dy;
    for (int i = 0; i < n; i++)
      TrainPositions(t)[i] = {
          (uint32_t)(hx - i * dx), (uint32_t)(hy - i * dy), 0, nullptr, track, 0};
    TrainVehicles(t)[0].id = code;
    TrainVehicles(t)[0].length = (uint32_t)length;
    if (InsertTrain(t) == 0)
      for (int i = 0; i < n; i++) SetCell(hx - i * dx, hy - i * dy, 0, t->cellCode);
  }
  EditViewSlot* s = GetEditSlot(0);
  s->originX = ox, s->originY = oy;
  s->farX = ox + kCols, s->farY = oy + kRows;
  s->zoom = zoom, s->pixelWidth = kW, s->pixelHeight = kH, s->pixelCount = (uint32_t)(kW * kH);
  RuntimeSrand(1);
  PaintWindowRect(GetDrawingDC(0), 0, 0, 0, kW - 1, kH - 1);
  std::vector<uint32_t> out((size_t)kW * kH);
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++)
      out[(size_t)y * kW + x] = s->drawBuffer[(size_t)(kH - 1 - y) * kW + x] & 0xFFFFFF;
  ResetTrains();
  return out;
}

// The sheet of every vehicle at the zoom, written to path; its hash.
std::string Sheet(const std::vector<uint32_t>& codes, int zoom, const std::string& path) {
  const int kW = kCols * 32 * zoom, kH = kRows * 16 * zoom;
  int w = 8 * (kW + kGap) + kGap, h = (int)codes.size() * (kH + kGap) + kGap;
  std::vector<uint32_t> sheet((size_t)w * h, 0x303030);
  for (size_t row = 0; row < codes.size(); row++) {
    int length = FindVehicleGraphic(codes[row])->length;
    for (int d = 0; d < 8; d++) {
      std::vector<uint32_t> p = Panel(codes[row], length, kDirs[d][0], kDirs[d][1], zoom);
      int x0 = kGap + d * (kW + kGap), y0 = kGap + (int)row * (kH + kGap);
      for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) sheet[(size_t)(y0 + y) * w + x0 + x] = p[(size_t)y * kW + x];
    }
  }
  WriteSheetPng(path, w, h, sheet);
  return SheetHash(sheet);
}
}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (int r = StartSheetTool(argc, argv, "vehicle_sheet", &folder)) return r;
  // every program set of quil.fzg, browsed in the order of its keys
  std::vector<uint32_t> codes;
  char16_t name[VG_NAME_UNITS];
  for (uint32_t set = 0, next = 0;; set = next) {
    if (FindVehicleGraphicSetInFile(&set, name, 0xFFFFFFFFu, &next, 0)) break;
    if (LoadVehicleGraphicSet(set, 0)) {
      std::fprintf(stderr, "vehicle_sheet: set %u not loaded\n", set);
      return 1;
    }
    for (uint32_t slot = 0; slot < 16; slot++)
      if (FindVehicleGraphic(set + slot)) codes.push_back(set + slot);
    if (!next) break;
  }
  SetZoom2Option(1, 0);
  for (uint32_t code : codes)
    if (!GetZoom2GraphicName(code)) {
      std::fprintf(stderr, "vehicle_sheet: no zoom-2 picture of %u\n", code);
      return 1;
    }
  InitGrid();
  ResetEditWindows();
  LockRecord locks[2];
  std::memset(locks, 0, sizeof locks);
  WrapInitializeCriticalSection(&locks[0]);
  WrapInitializeCriticalSection(&locks[1]);
  const int kMaxW = kCols * 64, kMaxH = kRows * 32;
  std::vector<uint32_t> buffer((size_t)kMaxW * kMaxH);
  EditViewSlot* s = GetEditSlot(0);
  s->window = (void*)1, s->lockA = &locks[0], s->lockB = &locks[1];
  s->drawBuffer = buffer.data();
  s->viewMode = VIEW_SYMBOLS, s->cursorLevel = 0, s->displayFlag = 1;
  s->cellsWide = kCols, s->cellsHigh = kRows;
  std::string hashes = Sheet(codes, 1, folder + "quil_vehicles.png");
  hashes += "," + Sheet(codes, 2, folder + "quil_vehicles2.png");
  s->window = nullptr, s->drawBuffer = nullptr, s->lockA = s->lockB = nullptr;
  WrapDeleteCriticalSection(&locks[0]);
  WrapDeleteCriticalSection(&locks[1]);
  SetZoom2Option(0, 0);
  FreeVehicleGraphicLibrary();
  FreeSymbolGraphics();
  StreamExit();
  return CheckSheetHashes(argc, argv, "vehicle_sheet", hashes);
}
