// Test host that writes a network with signals for the program to open: a row of track in the view
// the file names (origin 100, 100 at zoom 1) with a distant, a main and a level-crossing signal of
// the system "Block", a contact that occupies it, a main signal of a timed system and a type-15
// switch that follows "Block", saved with the program's own network-file writer. The cursor
// stands on the main signal.
//   signals_host --data <folder> save <folder> <name>   prints saved, systems, elements
// The scene trains writes a network with running trains (rows of track from x 90 to 199, the
// cursor on the main signal of row 110; the clock at level 19):
//   row 110: a train at 106 runs east past a distant signal (108) to the main signal "Main" (112)
//            of "Block" (maximum 1, occupied): it is held there. Contacts behind it occupy the
//            block (114, "Enter"), hit its maximum (116), free it (150) and release it at 0 (152).
//   row 114: a train at 96 runs to the main signal "Timed" (112) of "Window", occupied by windows
//            from 0:00:02 for 30 seconds.
//   row 118: a level crossing with blinking lamps (112, form 4) and a combined signal (116) of
//            "Block".
//   row 122: a depot slot "Yard" (112) with the system "Yard"; row 126: a type-15 switch (120)
//            following "Block".
//   signals_host --data <folder> trains <folder> <name>   prints saved, systems, elements, trains
// The scene block writes a network for copying a block of signals (the clock at level 19):
//   row 100: twelve cells of track (100..111), the anchor by which the test finds the view.
//   row 110: track from 90 to 140 with the block (102..113) of the distant signal "Distant" (104)
//            of the main signal "Main" (108) of "Block" (maximum 1, occupied) and the contact
//            "Enter" (111) that occupies it.
//   row 120: track from 90 to 199 with a gap from 102 to 113, where the block fits; a train at 96
//            runs east.
//   signals_host --data <folder> block <folder> <name>   prints saved, systems, elements, trains
// The scene logs writes a network with log points (the clock at level 19): row 110 track from 90
// to 199, a train at 96 running east, the log point "Gate" (120; trains entering and leaving in
// every direction) and the switched-off point "Quiet" (110).
//   signals_host --data <folder> logs <folder> <name>   prints saved, logpoints, trains
#include <windows.h>
#include <vector>
#include "app/editwnd.h"
#include "core/stream.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "graphics/vehicles.h"
#include "host_win32.h"
#include "model/netfile.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "tests/trains/headless_run.h"
#include "trains/train_ops.h"

using namespace headless;

namespace {
constexpr int Y = 110;

int ElementAt(int x, int y, CellCode code, std::vector<uint32_t> tokens, std::vector<int32_t> entry,
              uint32_t linked, const char16_t* name, uint32_t form = 0) {
  if (!SetCell(x, y, 0, code)) return 1;
  SignalElement* e;
  if (CreateSignalElement(x, y, 0, form, code, &e)) return 1;
  SignalElementFields f = {};
  f.name = name;
  f.kind = e->kind;
  f.tokens = tokens.data();
  f.tokenCount = (int)tokens.size();
  f.entry = entry.data();
  f.entryCount = (int)entry.size();
  // Contacts act whichever way a train passes them.
  f.exit = entry.data();
  f.exitCount = e->kind == SIGKIND_CONTACT ? (int)entry.size() : 0;
  f.linkedId = linked;
  return SetSignalElement(x, y, 0, f);
}

int Element(int x, CellCode code, std::vector<uint32_t> tokens, std::vector<int32_t> entry,
            uint32_t linked, const char16_t* name) {
  return ElementAt(x, Y, code, tokens, entry, linked, name);
}

uint32_t System(const char16_t* name, int maximum, int count, const uint8_t* pattern = nullptr,
                uint32_t length = 0, uint32_t duration = 0) {
  uint32_t id = CreateSignalSystem(0);
  if (id &&
      SetSignalSystem(id, name, 0, nullptr, 0, pattern, 1, length, duration, maximum, 1, count))
    return 0;
  return id;
}

int SaveAs(const HostArgs& a) {
  UpdateUsedArea(0, 0, 0, 0);
  SetKindFolder(FILE_KIND_NETWORK, (const char16_t*)a.Arg(0));
  SetNetworkName((const char16_t*)a.Arg(1));
  HostPut("systems", GetSignalSystemCount());
  HostPut("elements", GetSignalElementCount(nullptr));
  HostPut("trains", GetTrainCount());
  HostPut("saved", WriteNetworkFile());
  return 0;
}

int Save(const HostArgs& a) {
  ResetDocumentState();
  ResetNetwork();
  ClearSignals();
  EditViewSlot& view = EditViews.slot[0];
  view.cellsWide = 100;
  view.cellsHigh = 50;
  view.originX = view.originY = 100;
  view.cursorX = 112;
  view.cursorY = Y;
  view.cursorLevel = 0;
  for (int x = 102; x <= 130; x++)
    if (!SetCell(x, Y, 0, TRACK_WE)) return 1;
  uint32_t block = CreateSignalSystem(0);
  if (!block || SetSignalSystem(block, u"Block", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0))
    return 1;
  // A window at 12:00 for 20 seconds (the clock of the file stands at 0:00: the test sees its
  // signal clear).
  static const uint8_t window[] = {127, 12, 0, 254, 255, 0};
  const int n = (int)sizeof window;
  uint32_t timed = CreateSignalSystem(0);
  if (!timed ||
      SetSignalSystem(timed, u"Window", 0, nullptr, 0, window, 1, (uint32_t)n, 20, 1, 1, 0))
    return 1;
  if (Element(112, 443, {block}, {}, 0, u"Main")) return 1;
  if (Element(108, 427, {}, {}, FindSignalAt(112, Y, 0)->id, u"Distant")) return 1;
  if (Element(116, 459, {block}, {}, 0, u"Crossing")) return 1;
  if (Element(104, 394, {}, {(int32_t)block}, 0, u"Contact")) return 1;
  if (Element(124, 443, {timed}, {}, 0, u"Timed")) return 1;
  if (PlaceTestSwitch(120, Y, 0, SWITCH_E_SE, SWITCH_STATES)) return 1;
  const uint32_t e1[1] = {block};
  const uint32_t e2[2] = {SIGTOK_NOT, block};
  if (SetStateSwitchExpressions(120, Y, 0, 0, 1, e1, 2, e2, 0, nullptr, 0)) return 1;
  return SaveAs(a);
}

constexpr uint32_t kVehicle = 40321u << 4;  // the first graphic of the first default set

int Trains(const HostArgs& a) {
  ResetDocumentState();
  ResetNetwork();
  ClearSignals();
  FreeDepots();
  DocState.speedLevel = 19;  // five times real time (20 runs as fast as it can)
  EditViewSlot& view = EditViews.slot[0];
  view.cellsWide = 100;
  view.cellsHigh = 50;
  view.originX = view.originY = 100;
  view.cursorX = 112;
  view.cursorY = 110;
  view.cursorLevel = 0;
  for (int y : {110, 114, 118, 122, 126})
    for (int x = 90; x <= 199; x++)
      if (!SetCell(x, y, 0, TRACK_WE)) return 1;
  uint32_t block = System(u"Block", 1, 1);
  static const uint8_t window[] = {127, 0, 0, 0x80 | 2, 254, 255, 0};
  uint32_t timed = System(u"Window", 1, 0, window, sizeof window, 30);
  uint32_t yard = System(u"Yard", 1, 1);
  if (!block || !timed || !yard) return 1;
  const int32_t occupy = (int32_t)block, release = -(int32_t)block;
  if (ElementAt(112, 110, 443, {block}, {}, 0, u"Main") ||
      ElementAt(108, 110, 427, {}, {}, FindSignalAt(112, 110, 0)->id, u"Distant") ||
      ElementAt(114, 110, 394, {}, {occupy}, 0, u"Enter") ||
      ElementAt(116, 110, 394, {}, {occupy}, 0, u"Full") ||
      ElementAt(150, 110, 394, {}, {release}, 0, u"Leave") ||
      ElementAt(152, 110, 394, {}, {release}, 0, u"Empty") ||
      ElementAt(112, 114, 443, {timed}, {}, 0, u"Timed") ||
      ElementAt(112, 118, 459, {block}, {}, 0, u"Crossing", 4) ||
      ElementAt(116, 118, 403, {block}, {}, 0, u"Combined"))
    return 1;
  if (!SetCell(112, 122, 0, 136) || CreateDepotSlotAt(112, 122, 0, u"Yard", 1) != 0) return 1;
  int depot = FindDepotAt(112, 122, 0, nullptr), index = 0;
  DepotRecord* d = FindDepotById(depot, 1, &index);
  if (!d) return 1;
  d->slots[index].signalSystem = yard;
  if (PlaceTestSwitch(120, 126, 0, SWITCH_E_SE, SWITCH_STATES)) return 1;
  const uint32_t e1[1] = {block};
  const uint32_t e2[2] = {SIGTOK_NOT, block};
  if (SetStateSwitchExpressions(120, 126, 0, 0, 1, e1, 2, e2, 0, nullptr, 0)) return 1;
  HostPut("vehicle_set", LoadVehicleGraphicSet(kVehicle, 0));
  if (!PlaceRowTrain(106, 110, 1, kVehicle) || !PlaceRowTrain(96, 114, 2, kVehicle)) return 1;
  ConvertOldTrainRecords(NET_VERSION_CURRENT);
  RefreshTrainCellCodes(0);
  return SaveAs(a);
}

// A new network in the view at (100, 100), the clock at level 19.
void NewNetwork() {
  ResetDocumentState();
  ResetNetwork();
  ClearSignals();
  FreeDepots();
  FreeLogPoints();
  DocState.speedLevel = 19;
  EditViewSlot& view = EditViews.slot[0];
  view.cellsWide = 100;
  view.cellsHigh = 50;
  view.originX = view.originY = 100;
  view.cursorX = 100;
  view.cursorY = 100;
  view.cursorLevel = 0;
}

int Track(int y, int x1, int x2) {
  for (int x = x1; x <= x2; x++)
    if (!SetCell(x, y, 0, TRACK_WE)) return 1;
  return 0;
}

int Block(const HostArgs& a) {
  NewNetwork();
  if (Track(100, 100, 111) || Track(110, 90, 140) || Track(120, 90, 101) || Track(120, 114, 199))
    return 1;
  uint32_t block = System(u"Block", 1, 1);
  if (!block) return 1;
  if (ElementAt(108, 110, 443, {block}, {}, 0, u"Main") ||
      ElementAt(104, 110, 427, {}, {}, FindSignalAt(108, 110, 0)->id, u"Distant") ||
      ElementAt(111, 110, 394, {}, {(int32_t)block}, 0, u"Enter"))
    return 1;
  HostPut("vehicle_set", LoadVehicleGraphicSet(kVehicle, 0));
  if (!PlaceRowTrain(96, 120, 1, kVehicle)) return 1;
  ConvertOldTrainRecords(NET_VERSION_CURRENT);
  RefreshTrainCellCodes(0);
  return SaveAs(a);
}

int Logs(const HostArgs& a) {
  NewNetwork();
  if (Track(110, 90, 199)) return 1;
  if (CreateLogPoint(120, 110, 0, LOGP_ENTERING | LOGP_LEAVING, u"Gate", 255) ||
      CreateLogPoint(110, 110, 0, LOGP_ENTERING | LOGP_LEAVING | LOGP_OFF, u"Quiet", 255))
    return 1;
  HostPut("vehicle_set", LoadVehicleGraphicSet(kVehicle, 0));
  if (!PlaceRowTrain(96, 110, 1, kVehicle)) return 1;
  ConvertOldTrainRecords(NET_VERSION_CURRENT);
  RefreshTrainCellCodes(0);
  HostPut("logpoints", GetLogSettings(nullptr, nullptr, nullptr, nullptr));
  return SaveAs(a);
}

const HostScene kScenes[] = {
    {L"save", Save}, {L"trains", Trains}, {L"block", Block}, {L"logs", Logs}};
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  return HostRunScene(instance, kScenes);
}
