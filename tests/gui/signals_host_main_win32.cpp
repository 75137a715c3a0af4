// Test host that writes a network with signals for the program to open: a row of track in the view
// the file names (origin 100, 100 at zoom 1) with a distant, a main and a level-crossing signal of
// the system "Block", a contact that occupies it, a main signal of a timed system and a type-15
// switch that follows "Block", saved with the program's own network-file writer. The cursor
// stands on the main signal.
//   signals_host --data <folder> save <folder> <name>   prints saved, systems, elements
#include <windows.h>
#include <vector>
#include "app/editwnd.h"
#include "core/stream.h"
#include "host_win32.h"
#include "model/netfile.h"
#include "signalling/signals.h"
#include "tests/trains/headless_run.h"

using namespace headless;

namespace {
constexpr int Y = 110;

int Element(int x, CellCode code, std::vector<uint32_t> tokens, std::vector<int32_t> entry,
            uint32_t linked, const char16_t* name) {
  if (!SetCell(x, Y, 0, code)) return 1;
  SignalElement* e;
  if (CreateSignalElement(x, Y, 0, 0, code, &e)) return 1;
  SignalElementFields f = {};
  f.name = name;
  f.kind = e->kind;
  f.tokens = tokens.data();
  f.tokenCount = (int)tokens.size();
  f.entry = entry.data();
  f.entryCount = (int)entry.size();
  f.linkedId = linked;
  return SetSignalElement(x, Y, 0, f);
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
  UpdateUsedArea(0, 0, 0, 0);
  SetKindFolder(FILE_KIND_NETWORK, (const char16_t*)a.Arg(0));
  SetNetworkName((const char16_t*)a.Arg(1));
  HostPut("systems", GetSignalSystemCount());
  HostPut("elements", GetSignalElementCount(nullptr));
  HostPut("saved", WriteNetworkFile());
  return 0;
}

const HostScene kScenes[] = {{L"save", Save}};
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  return HostRunScene(instance, kScenes);
}
