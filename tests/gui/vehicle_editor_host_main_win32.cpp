// Test host of the vehicle-graphics editor: loads record 0 of the user vehicle-graphic file
// "user1.nfz" of the current folder, prints the bottom rows of its first side view as the editor
// shows them, opens the editor on its first graphic, and once it has closed reads the written
// zoom-2 file back and prints the same rows, the sizes and the name.
//   vehicle_editor_host --data <folder> edit
// Lines: code, before_<row>=<hex words>, result, e1_before, e1, name, after_<row>=<hex words>.
#include <windows.h>
#include <string>
#include "app/entry.h"
#include "app/frame_win32.h"
#include "graphics/vehicle_editor.h"
#include "graphics/vehicle_editor_dialog.h"
#include "graphics/vehicles.h"
#include "host_win32.h"
#include "model/general_section.h"

constexpr int kColumns = 28;  // the columns printed of each row

static LRESULT CALLBACK MainProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_DESTROY) return 0;
  if (message == WM_QUIL_FILTER_KEY) return StatusWndProc(w, message, wp, lp);
  return (LRESULT)WrapDefWindowProc(w, message, wp, lp);
}

static void PutRow(const char* key, int row, const uint32_t* words) {
  std::string line;
  for (int x = 0; x < kColumns; x++) {
    char hex[12];
    wsprintfA(hex, "%s%08x", x ? "," : "", words[x]);
    line += hex;
  }
  HostPrint(std::string(key) + "_" + std::to_string(row) + "=" + line);
}

static int Edit(const HostArgs& a) {
  HWND main = HostStatusWindow(a.instance, MainProc, COLOR_APPWORKSPACE, L"Editor host",
                               WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
  Entry.mainWindow = main;
  Entry.filterHook = SetWindowsHookExW(WH_MSGFILTER, FilterFunc, nullptr, GetCurrentThreadId());
  wchar_t folder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, folder);
  std::wstring f = std::wstring(folder) + L"\\";
  SetKindFolder(FILE_KIND_NETWORK, (const char16_t*)f.c_str());
  CopyStringLimited(DocState.vehicleFiles[0], u"user1.nfz", 16);
  HostPut("load", LoadVehicleGraphicSet(VG_USER, 0));
  const VehicleGraphicSet* set = FindVehicleGraphicSet(VG_USER);
  if (!set || !set->count) return 1;
  const uint32_t code = VG_USER | set->entries[0].slot;
  HostPut("code", code);
  OpenEditorBuffer(code);
  LoadEditorFromZoom1(code);
  HostPut("e1_before", Editor.e1);
  for (int y = 26; y < 28; y++) {
    uint32_t words[kColumns];
    for (int x = 0; x < kColumns; x++) words[x] = EditorPixel(VE_AREA_S1, x, y);
    PutRow("before", y, words);
  }
  CloseEditorBuffer();
  HostPut("opened", EditVehicleGraphic(code));
  int r = LoadZoom2GraphicFor(code);
  HostPut("result", r);
  const VehicleGraphicEntry* e = FindVehicleGraphic(code);
  if (r || !e || !e->zoom2) return 1;
  HostPut("e1", e->z2e1);
  HostPutText("name", GetZoom2GraphicName(code));
  for (int y = 26; y < 28; y++)
    PutRow("after", y, e->zoom2Areas[0] + (y - (28 - e->z2e1)) * 2 * e->length);
  return 0;
}

static const HostScene kScenes[] = {{L"edit", Edit}};

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return HostRunScene(instance, kScenes);
}
