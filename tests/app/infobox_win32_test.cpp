// The info-box window procedure on a real window: keys, commands and every mouse button are
// swallowed, so that nothing reaches what lies below the box (no application command either).
// Closing a box gives the activation back to the window the user worked in.
#include <windows.h>
#include <gtest/gtest.h>
#include "app/editwnd.h"
#include "app/infobox.h"

namespace {

// What the platform's default handling makes of the input: a context menu, an application
// command, a system command (Alt+F4 closes). Counted per window kind.
struct Made {
  int contextMenus = 0, appCommands = 0, sysCommands = 0;
};
Made ByBox, ByDefault;

LRESULT Count(Made* m, UINT message) {
  if (message == WM_CONTEXTMENU) m->contextMenus++;
  if (message == WM_APPCOMMAND) m->appCommands++;
  if (message == WM_SYSCOMMAND) m->sysCommands++;
  return 0;
}

LRESULT CALLBACK BoxRecorder(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_CONTEXTMENU || message == WM_APPCOMMAND || message == WM_SYSCOMMAND)
    return Count(&ByBox, message);
  return (LRESULT)InfoBoxWndProc(w, message, (uintptr_t)wp, (intptr_t)lp);
}

LRESULT CALLBACK DefaultRecorder(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_CONTEXTMENU || message == WM_APPCOMMAND || message == WM_SYSCOMMAND)
    return Count(&ByDefault, message);
  return DefWindowProcW(w, message, wp, lp);
}

ATOM Register(const wchar_t* cls, WNDPROC proc) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = cls;
  return RegisterClassExW(&wc);
}

HWND MakeWindow(const wchar_t* cls, WNDPROC proc) {
  Register(cls, proc);
  return CreateWindowExW(0, cls, L"box", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 96,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The input that default handling turns into commands: right button up, the X buttons and
// Alt+F4; the posted results are taken from the queue.
void Feed(HWND w) {
  const LPARAM alt = (LPARAM)1 << 29;
  SendMessageW(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  SendMessageW(w, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageW(w, WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), MAKELPARAM(5, 5));
  SendMessageW(w, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), MAKELPARAM(5, 5));
  SendMessageW(w, WM_SYSKEYDOWN, VK_F4, alt | 1);
  MSG m;
  while (PeekMessageW(&m, w, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}
}  // namespace

// Keys, commands and every mouse button are swallowed by the box: what the same input makes of a
// window with default handling (a context menu, an application command, a system command) never
// comes from the box.
TEST(InfoBoxWin32, KeysCommandsAndMouseButtonsAreSwallowed) {
  HWND box = MakeWindow(L"QuilInfoBoxTest", BoxRecorder);
  HWND plain = MakeWindow(L"QuilDefaultTest", DefaultRecorder);
  if (!box || !plain) GTEST_SKIP() << "no window could be made (no display)";
  Feed(plain);
  Feed(box);
  EXPECT_GT(ByDefault.contextMenus, 0);
  EXPECT_GT(ByDefault.appCommands, 0);
  EXPECT_GT(ByDefault.sysCommands, 0);
  EXPECT_EQ(ByBox.contextMenus, 0);
  EXPECT_EQ(ByBox.appCommands, 0);
  EXPECT_EQ(ByBox.sysCommands, 0);
  const UINT swallowed[] = {WM_KEYDOWN,      WM_KEYUP,         WM_CHAR,          WM_SYSKEYDOWN,
                            WM_COMMAND,      WM_LBUTTONDOWN,   WM_LBUTTONUP,     WM_LBUTTONDBLCLK,
                            WM_RBUTTONDOWN,  WM_RBUTTONUP,     WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,
                            WM_MBUTTONUP,    WM_MBUTTONDBLCLK, WM_XBUTTONDOWN,   WM_XBUTTONUP,
                            WM_XBUTTONDBLCLK};
  for (UINT m : swallowed) EXPECT_EQ(SendMessageW(box, m, 0, MAKELPARAM(5, 5)), 0) << std::hex << m;
  DestroyWindow(box);
  DestroyWindow(plain);
  UnregisterClassW(L"QuilInfoBoxTest", GetModuleHandleW(nullptr));
  UnregisterClassW(L"QuilDefaultTest", GetModuleHandleW(nullptr));
}

namespace {
// Stand-ins for the program's windows in the activation: an activated edit window becomes the
// active one, the activated main window leaves none active.
LRESULT CALLBACK EditStandIn(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE)
    for (int i = 0; i < EDIT_SLOTS; i++)
      if (EditViews.slot[i].window == w) EditViews.active = i;
  return DefWindowProcW(w, message, wp, lp);
}

LRESULT CALLBACK MainStandIn(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) EditViews.active = -1;
  return DefWindowProcW(w, message, wp, lp);
}

LRESULT CALLBACK BoxProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  return (LRESULT)InfoBoxWndProc(w, message, (uintptr_t)wp, (intptr_t)lp);
}
}  // namespace

// The main window and two edit windows it owns, with the edit table pointing at them; taken back
// at the end, also after a failed assertion.
class InfoBoxActivation : public ::testing::Test {
 protected:
  const wchar_t* classes[3] = {L"KORV_R27K32_384_Status", L"QuilEditStandIn",
                               L"KORV_R27K32_384_InfoBox"};
  HINSTANCE inst = GetModuleHandleW(nullptr);
  HWND main = nullptr, edit[2] = {};
  EditViewTable saved = EditViews;

  void SetUp() override {
    Register(classes[0], MainStandIn);
    Register(classes[1], EditStandIn);
    Register(classes[2], BoxProc);
    main = CreateWindowExW(0, classes[0], L"main", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0,
                           400, 100, nullptr, nullptr, inst, nullptr);
    for (int i = 0; i < 2 && main; i++) {
      edit[i] = CreateWindowExW(0, classes[1], L"edit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40 * i,
                                120, 400, 300, main, nullptr, inst, nullptr);
      EditViews.slot[i].window = edit[i];
    }
  }
  void TearDown() override {
    while (GetInfoBoxLevel() >= 0) CloseInfoBox();
    EditViews = saved;
    for (HWND w : {edit[0], edit[1], main})
      if (w) DestroyWindow(w);
    for (const wchar_t* cls : classes) UnregisterClassW(cls, inst);
  }
};

// A box opened over the active edit window and closed again leaves that window active and with
// the focus, also where another window lies between the two in the z-order (the platform hands
// the activation of a closing window to the next one there, and under Wine the window the box was
// opened over need not come next): the user goes on where he was, his keys in that window.
TEST_F(InfoBoxActivation, ClosingLeavesTheEditWindowActive) {
  if (!main || !edit[0] || !edit[1]) GTEST_SKIP() << "no window could be made (no display)";
  SetActiveWindow(edit[0]);
  SetWindowPos(edit[1], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_EQ(GetActiveWindow(), edit[0]);
  ASSERT_EQ(EditViews.active, 0);
  ASSERT_GE(OpenInfoBox(u"Loading", u"Box", 5, 0), 0);
  HWND box = GetActiveWindow();
  EXPECT_EQ(GetWindow(box, GW_OWNER), edit[0]);
  EXPECT_EQ(CloseInfoBox(), 0);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(GetActiveWindow(), edit[0]);
  EXPECT_EQ(GetFocus(), edit[0]);
  EXPECT_EQ(EditViews.active, 0);
}
