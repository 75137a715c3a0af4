// quil_gui_driver: a test-only program that finds the windows of a program under test, reads
// their titles, control texts, check states and focus, and posts commands and keys to them.
// Each step prints one line per fact (see tests/gui/README.md); exit code 0, or 1 on the first
// failed step.
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <algorithm>
#include <string>
#include <vector>
#include "disabled_caption_win32.h"

struct Match {
  std::wstring cls, title, titlePart, exe;
  DWORD pid = 0;
  bool needVisible = true;
};

static HWND Selected;

// ---- output: UTF-8 lines -------------------------------------------------------------------------
static void Out(const std::wstring& line) {
  std::wstring l = line + L"\n";
  int n = WideCharToMultiByte(CP_UTF8, 0, l.c_str(), (int)l.size(), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, l.c_str(), (int)l.size(), &s[0], n, nullptr, nullptr);
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), s.data(), (DWORD)s.size(), &written, nullptr);
}

static std::wstring Quote(const std::wstring& t) {
  std::wstring q = L"\"";
  for (wchar_t c : t) {
    if (c == L'"' || c == L'\\') {
      q += L'\\';
      q += c;
    } else if (c == L'\n')
      q += L"\\n";
    else if (c == L'\r')
      q += L"\\r";
    else if (c == L'\t')
      q += L"\\t";
    else
      q += c;
  }
  return q + L"\"";
}

static std::wstring Hex(const void* p) {
  wchar_t b[32];
  swprintf(b, 32, L"0x%llx", (unsigned long long)(uintptr_t)p);
  return b;
}

// ---- window facts ----------------------------------------------------------------------------------
static std::wstring ClassOf(HWND w) {
  wchar_t b[256] = L"";
  GetClassNameW(w, b, 256);
  return b;
}

static std::wstring TextOf(HWND w) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &len)) return L"";
  std::wstring t(len + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(w, WM_GETTEXT, len + 1, (LPARAM)&t[0], SMTO_ABORTIFHUNG, 2000, &got);
  t.resize(wcslen(t.c_str()));
  return t;
}

static std::wstring ExeOf(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!p) return L"";
  wchar_t b[MAX_PATH] = L"";
  DWORD size = MAX_PATH;
  QueryFullProcessImageNameW(p, 0, b, &size);
  CloseHandle(p);
  const wchar_t* s = wcsrchr(b, L'\\');
  return s ? s + 1 : b;
}

static DWORD PidOf(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  return pid;
}

static bool Matches(HWND w, const Match& m) {
  if (m.needVisible && !IsWindowVisible(w)) return false;
  if (!m.cls.empty() && ClassOf(w) != m.cls) return false;
  if (m.pid && PidOf(w) != m.pid) return false;
  if (!m.exe.empty() && _wcsicmp(ExeOf(w).c_str(), m.exe.c_str()) != 0) return false;
  if (!m.title.empty() || !m.titlePart.empty()) {
    std::wstring t = TextOf(w);
    if (!m.title.empty() && t != m.title) return false;
    if (!m.titlePart.empty() && t.find(m.titlePart) == std::wstring::npos) return false;
  }
  return true;
}

struct FindState {
  const Match* m;
  HWND found;
};

static BOOL CALLBACK FindTop(HWND w, LPARAM p) {
  FindState* s = (FindState*)p;
  if (Matches(w, *s->m)) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

static void PrintWindow(const wchar_t* kind, HWND w) {
  Out(std::wstring(kind) + L" handle=" + Hex(w) + L" class=" + Quote(ClassOf(w)) + L" title=" +
      Quote(TextOf(w)) + L" exe=" + Quote(ExeOf(w)) + L" pid=" + std::to_wstring(PidOf(w)) +
      L" visible=" + std::to_wstring(IsWindowVisible(w) ? 1 : 0));
}

static BOOL CALLBACK ListTop(HWND w, LPARAM p) {
  if (IsWindowVisible(w)) PrintWindow(L"window", w);
  return TRUE;
}

static bool IsCheckable(HWND c) {
  if (ClassOf(c) != L"Button") return false;
  LONG type = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

static BOOL CALLBACK DumpChild(HWND c, LPARAM p) {
  if (GetParent(c) != (HWND)p) return TRUE;  // direct children only
  std::wstring line = L"control id=" + std::to_wstring(GetDlgCtrlID(c)) + L" class=" +
                      Quote(ClassOf(c)) + L" text=" + Quote(TextOf(c)) + L" visible=" +
                      std::to_wstring(IsWindowVisible(c) ? 1 : 0) + L" enabled=" +
                      std::to_wstring(IsWindowEnabled(c) ? 1 : 0);
  if (IsCheckable(c)) line += L" check=" + std::to_wstring((int)SendMessageW(c, BM_GETCHECK, 0, 0));
  if (ClassOf(c) == L"Button" && (GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
    line += L" default=1";
  if (_wcsicmp(ClassOf(c).c_str(), L"Edit") == 0)
    line += L" caret=" + std::to_wstring(HIWORD(SendMessageW(c, EM_GETSEL, 0, 0)));
  Out(line);
  return TRUE;
}

static HWND FocusOf(HWND w) {
  GUITHREADINFO info;
  ZeroMemory(&info, sizeof info);
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The items of a menu and its popups:
// "item id=<command> text=<caption> popup=<0|1> enabled=<0|1>" (0: greyed or disabled).
static int DumpMenu(HMENU menu) {
  int n = GetMenuItemCount(menu);
  if (n < 0) return 0;
  for (int i = 0; i < n; i++) {
    wchar_t text[300] = L"";
    GetMenuStringW(menu, (UINT)i, text, 300, MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, i);
    UINT id = sub ? 0 : GetMenuItemID(menu, i);
    if (id == (UINT)-1) id = 0;
    UINT state = GetMenuState(menu, (UINT)i, MF_BYPOSITION);
    int enabled = state != (UINT)-1 && !(state & (MF_GRAYED | MF_DISABLED));
    Out(L"item id=" + std::to_wstring(id) + L" text=" + Quote(text) + L" popup=" +
        std::to_wstring(sub ? 1 : 0) + L" enabled=" + std::to_wstring(enabled));
    if (sub && !DumpMenu(sub)) return 0;
  }
  return 1;
}

static void Dump(HWND w) {
  Out(L"title " + Quote(TextOf(w)));
  Out(L"class " + Quote(ClassOf(w)));
  RECT r = {};
  GetWindowRect(w, &r);
  Out(L"rect left=" + std::to_wstring(r.left) + L" top=" + std::to_wstring(r.top) + L" right=" +
      std::to_wstring(r.right) + L" bottom=" + std::to_wstring(r.bottom));
  EnumChildWindows(w, DumpChild, (LPARAM)w);
  HWND f = FocusOf(w);
  if (f && (f == w || IsChild(w, f)))
    Out(L"focus id=" + std::to_wstring(GetDlgCtrlID(f)) + L" class=" + Quote(ClassOf(f)) +
        L" text=" + Quote(TextOf(f)));
  else
    Out(L"focus none");
}

// ---- caption fit -------------------------------------------------------------------------------
// Every push button, check box and radio button of a dialog shows its whole caption: measured in
// the font the control draws with, the caption keeps an average character's room on either side
// inside a push button's frame, and after the box of a check box or radio button. A check box's or
// radio button's caption keeps that room also as the platform draws it disabled, whether the
// control is disabled now or not: embossed (a second copy one pixel to the right) from a
// black-and-white drawing, whose glyphs may stand wider than the text's measure. The font comes
// from the control (WM_GETFONT); where this process cannot read it, the program's dialog font
// (Tahoma, 8 points, as the dialog engine sets it) stands in.
struct FitState {
  HWND dialog;
  int unfit;
  bool all;  // print the buttons that fit too
};

// A font of this process's own, to be deleted by the caller.
static HFONT FontForMeasure(HWND c) {
  HFONT f = (HFONT)SendMessageW(c, WM_GETFONT, 0, 0);
  LOGFONTW lf;
  if (f && GetObjectW(f, sizeof lf, &lf) == (int)sizeof lf) return CreateFontIndirectW(&lf);
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontW(height, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                     VARIABLE_PITCH | FF_SWISS, L"Tahoma");
}

static BOOL CALLBACK FitChild(HWND c, LPARAM p) {
  FitState* st = (FitState*)p;
  if (GetParent(c) != st->dialog || !IsWindowVisible(c) || ClassOf(c) != L"Button") return TRUE;
  LONG style = GetWindowLongW(c, GWL_STYLE);
  LONG type = style & BS_TYPEMASK;
  bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
  if (!push && !IsCheckable(c)) return TRUE;  // group boxes, owner-drawn buttons
  if (style & (BS_BITMAP | BS_ICON | BS_MULTILINE)) return TRUE;
  std::wstring caption;
  for (wchar_t ch : TextOf(c))
    if (ch != L'&') caption += ch;  // the mnemonic mark is not drawn
  if (caption.empty()) return TRUE;
  HFONT font = FontForMeasure(c);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size = {};
  GetTextExtentPoint32W(dc, caption.c_str(), (int)caption.size(), &size);
  TEXTMETRICW tm = {};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  const int disabled =
      push ? 0 : DisabledCaptionWidth(dc, font, caption.c_str(), (int)caption.size(), (int)size.cx);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  RECT rc = {};
  GetClientRect(c, &rc);
  int room = push ? rc.right - 2 * (GetSystemMetrics(SM_CXEDGE) + (int)tm.tmAveCharWidth)
                  : rc.right - GetSystemMetrics(SM_CXMENUCHECK) - (int)tm.tmAveCharWidth;
  bool fits = size.cx <= room && disabled <= room;
  if (!fits) st->unfit++;
  if (!fits || st->all)
    Out(std::wstring(fits ? L"fits" : L"unfit") + L" id=" + std::to_wstring(GetDlgCtrlID(c)) +
        L" text=" + Quote(caption) + L" width=" + std::to_wstring(size.cx) +
        (push ? L"" : L" disabled=" + std::to_wstring(disabled)) + L" room=" +
        std::to_wstring(room));
  return TRUE;
}

// A dialog made from the program's own templates belongs to the program file's module; the system's
// common dialogs (colour, file) belong to a library of the system, whose layout is not ours.
static bool IsProgramDialog(HWND dialog) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, PidOf(dialog));
  if (!process) return true;
  HMODULE first = nullptr;
  DWORD needed = 0;
  bool ok = K32EnumProcessModules(process, &first, sizeof first, &needed) && first;
  CloseHandle(process);
  return !ok || (HINSTANCE)GetWindowLongPtrW(dialog, GWLP_HINSTANCE) == (HINSTANCE)first;
}

// Prints an "unfit ..." line per button whose caption does not fit (with all, a "fits ..." line
// per other button); returns the number that do not fit.
static int CheckCaptionsFit(HWND dialog, bool all) {
  FitState st{dialog, 0, all};
  EnumChildWindows(dialog, FitChild, (LPARAM)&st);
  return st.unfit;
}

// ---- steps -------------------------------------------------------------------------------------------
struct Step {
  std::wstring name;
  std::wstring key[16], value[16];
  int count = 0;
  const wchar_t* Get(const wchar_t* k) const {
    for (int i = 0; i < count; i++)
      if (key[i] == k) return value[i].c_str();
    return nullptr;
  }
  long Num(const wchar_t* k, long fallback) const {
    const wchar_t* v = Get(k);
    return v ? wcstol(v, nullptr, 0) : fallback;
  }
};

// The virtual key of a key name: a name of the table, F1..F24, a letter or a digit, or a number
// (decimal or 0x..) from 1 to 254; 0 for anything else (a misspelt name is no key).
static UINT KeyCode(const wchar_t* name) {
  static const struct {
    const wchar_t* n;
    UINT vk;
  } names[] = {{L"ENTER", VK_RETURN}, {L"RETURN", VK_RETURN}, {L"ESCAPE", VK_ESCAPE},
               {L"TAB", VK_TAB},      {L"SPACE", VK_SPACE},   {L"UP", VK_UP},
               {L"DOWN", VK_DOWN},    {L"LEFT", VK_LEFT},     {L"RIGHT", VK_RIGHT},
               {L"PRIOR", VK_PRIOR},  {L"NEXT", VK_NEXT},     {L"DELETE", VK_DELETE},
               {L"HOME", VK_HOME},    {L"END", VK_END}};
  if (!name || !name[0]) return 0;
  for (const auto& k : names)
    if (_wcsicmp(name, k.n) == 0) return k.vk;
  wchar_t* end = nullptr;
  if ((name[0] == L'F' || name[0] == L'f') && iswdigit(name[1])) {
    long n = wcstol(name + 1, &end, 10);
    return !*end && n >= 1 && n <= 24 ? (UINT)(VK_F1 + n - 1) : 0;
  }
  if (!name[1]) {
    wchar_t c = (wchar_t)towupper(name[0]);
    return (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ? (UINT)c : 0;
  }
  long n = wcstol(name, &end, 0);
  return !*end && n >= 1 && n <= 254 ? (UINT)n : 0;
}

static HWND Control(HWND w, const Step& s) {
  const wchar_t* id = s.Get(L"id");
  return id ? GetDlgItem(w, (int)wcstol(id, nullptr, 0)) : nullptr;
}

// ---- pixels -------------------------------------------------------------------------------------------
// Client pixels of the selected window in a rectangle, row by row (copied through a 32-bit bitmap).
static bool CapturePixels(int x, int y, int w, int h, std::vector<uint32_t>* out) {
  HDC dc = GetDC(Selected);
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp || !memory) {
    if (bmp) DeleteObject(bmp);
    if (memory) DeleteDC(memory);
    ReleaseDC(Selected, dc);
    return false;
  }
  HGDIOBJ old = SelectObject(memory, bmp);
  BitBlt(memory, 0, 0, w, h, dc, x, y, SRCCOPY);
  GdiFlush();
  out->assign((const uint32_t*)bits, (const uint32_t*)bits + (size_t)w * h);
  SelectObject(memory, old);
  DeleteObject(bmp);
  DeleteDC(memory);
  ReleaseDC(Selected, dc);
  return true;
}

// The distinct colours of a w x h part of pixels (rows of `stride`) at (x, y), the most frequent
// one and a hash of them all in row order.
struct Summary {
  size_t distinct = 0, mostCount = 0;
  uint32_t most = 0, hash = 2166136261u;
};

static Summary Summarise(const std::vector<uint32_t>& pixels, int stride, int x, int y, int w,
                         int h) {
  Summary r;
  std::vector<uint32_t> px;
  px.reserve((size_t)w * h);
  for (int row = y; row < y + h; row++)
    for (int col = x; col < x + w; col++) px.push_back(pixels[(size_t)row * stride + col]);
  for (uint32_t p : px) r.hash = (r.hash ^ (p & 0xFFFFFF)) * 16777619u;
  std::sort(px.begin(), px.end());
  for (size_t i = 0; i < px.size();) {
    size_t j = i;
    while (j < px.size() && px[j] == px[i]) j++;
    r.distinct++;
    if (j - i > r.mostCount) r.mostCount = j - i, r.most = px[i] & 0xFFFFFF;
    i = j;
  }
  return r;
}

static int Fail(const std::wstring& why) {
  Out(L"error " + why);
  return 1;
}

static int UnknownKey(const wchar_t* name) {
  return Fail(std::wstring(L"unknown key name: ") + Quote(name ? name : L""));
}

// Before real input: makes the top-level window the foreground window (the default), or, with
// front=0, leaves the focus where the program put it and waits up to 3 s for the window to be
// in front, as a user's next key finds it; false when it is not.
static bool InFront(HWND root, const Step& s) {
  const bool force = s.Num(L"front", 1) != 0;
  if (force) SetForegroundWindow(root);
  for (DWORD start = GetTickCount();
       GetForegroundWindow() != root && GetTickCount() - start < (force ? 2000u : 3000u);)
    Sleep(20);
  return force || GetForegroundWindow() == root;
}

static int NotInFront(HWND root) {
  HWND f = GetForegroundWindow();
  return Fail(L"not in front: " + ClassOf(root) + L" " + Quote(TextOf(root)) + L"; in front: " +
              (f ? ClassOf(f) + L" " + Quote(TextOf(f)) : std::wstring(L"none")));
}

static int RunStep(const Step& s) {
  DWORD timeout = (DWORD)s.Num(L"timeout", 5000);
  if (s.name == L"list") {
    EnumWindows(ListTop, 0);
    return 0;
  }
  if (s.name == L"wait") {
    Match m;
    if (s.Get(L"class")) m.cls = s.Get(L"class");
    if (s.Get(L"title")) m.title = s.Get(L"title");
    if (s.Get(L"title~")) m.titlePart = s.Get(L"title~");
    if (s.Get(L"exe")) m.exe = s.Get(L"exe");
    m.pid = (DWORD)s.Num(L"pid", 0);
    m.needVisible = s.Num(L"visible", 1) != 0;
    DWORD start = GetTickCount();
    for (;;) {
      FindState st{&m, nullptr};
      EnumWindows(FindTop, (LPARAM)&st);
      if (st.found) {
        Selected = st.found;
        PrintWindow(L"window", Selected);
        // Every dialog a test waits for is checked: no button may cut its caption.
        if (ClassOf(Selected) == L"#32770" && IsWindowVisible(Selected) &&
            IsProgramDialog(Selected) && s.Num(L"fit", 1) != 0 &&
            CheckCaptionsFit(Selected, false) > 0)
          return Fail(L"button captions do not fit");
        return 0;
      }
      if (GetTickCount() - start > timeout) return Fail(L"wait timeout");
      Sleep(50);
    }
  }
  if (s.name == L"pause") {
    // A fixed time between two looks of one run (how far a picture moves in that time): the
    // looks do not wait for a new driver to start, which takes a varying time on a busy machine.
    long ms = s.Num(L"ms", -1);
    if (ms < 0 || ms > 10000) return Fail(L"pause needs ms=0..10000");
    Sleep((DWORD)ms);
    Out(L"paused ms=" + std::to_wstring(ms));
    return 0;
  }
  if (s.name == L"clock") {
    // The performance counter in microseconds (for timings between steps).
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    long long us = (long long)((long double)count.QuadPart * 1000000.0L / frequency.QuadPart);
    Out(L"clock us=" + std::to_wstring(us));
    return 0;
  }
  if (s.name == L"foreground") {
    // The foreground window as it is, changed by nothing: `foreground handle=.. class=..`
    // (`foreground none`), then the active and the focus window of its thread.
    HWND f = GetForegroundWindow();
    if (!f) {
      Out(L"foreground none");
      return 0;
    }
    PrintWindow(L"foreground", f);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(f, nullptr), &info)) {
      if (info.hwndActive) PrintWindow(L"active", info.hwndActive);
      if (info.hwndFocus) PrintWindow(L"focus", info.hwndFocus);
    }
    return 0;
  }
  if (!Selected) return Fail(s.name + L" without a window (use wait first)");
  if (s.name == L"gone") {
    DWORD start = GetTickCount();
    while (IsWindow(Selected)) {
      if (GetTickCount() - start > timeout) return Fail(L"gone timeout");
      Sleep(50);
    }
    Out(L"gone");
    Selected = nullptr;
    return 0;
  }
  if (s.name == L"fit") {
    int unfit = CheckCaptionsFit(Selected, true);
    Out(L"fit unfit=" + std::to_wstring(unfit));
    return unfit ? Fail(L"button captions do not fit") : 0;
  }
  if (s.name == L"dump") {
    Dump(Selected);
    return 0;
  }
  if (s.name == L"command") {
    HWND c = Control(Selected, s);
    WPARAM wp = MAKEWPARAM((WORD)s.Num(L"id", 0), (WORD)s.Num(L"notify", BN_CLICKED));
    if (!PostMessageW(Selected, WM_COMMAND, wp, (LPARAM)c)) return Fail(L"command not posted");
    Out(L"posted command id=" + std::to_wstring(s.Num(L"id", 0)));
    return 0;
  }
  if (s.name == L"menu") {
    // The menu bar of the selected window, read across processes by the menu calls (Windows
    // allows it; Wine keeps a menu in its own process, and the step fails there). With init=1 the
    // window first gets WM_INITMENU, as when the user opens its menu, so that it updates the
    // greying and the captions.
    HMENU bar = GetMenu(Selected);
    if (!bar) return Fail(L"the window has no menu");
    if (s.Num(L"init", 0)) {
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutW(Selected, WM_INITMENU, (WPARAM)bar, 0, SMTO_ABORTIFHUNG, 10000,
                               &result))
        return Fail(L"WM_INITMENU not answered");
    }
    if (!DumpMenu(bar)) return Fail(L"the menu cannot be read from this process");
    return 0;
  }
  if (s.name == L"caret") {
    // The caret of an edit control: caret id=<control> pos=<index> (posted, as keys are).
    HWND c = Control(Selected, s);
    if (!c) return Fail(L"caret without a control");
    long pos = s.Num(L"pos", 0);
    PostMessageW(c, EM_SETSEL, (WPARAM)pos, (LPARAM)pos);
    Out(L"posted caret pos=" + std::to_wstring(pos));
    return 0;
  }
  if (s.name == L"key") {
    const wchar_t* name = s.Get(L"vk");
    if (!name) return Fail(L"key without vk=");
    UINT vk = KeyCode(name);
    if (!vk) return UnknownKey(name);
    HWND target = Selected;
    const wchar_t* to = s.Get(L"to");
    if (!to || wcscmp(to, L"focus") == 0) {
      HWND f = FocusOf(Selected);
      if (f && (f == Selected || IsChild(Selected, f))) target = f;
    } else if (HWND c = Control(Selected, s)) {
      target = c;
    }
    UINT scan = MapVirtualKeyW(vk, 0);
    PostMessageW(target, WM_KEYDOWN, vk, 1 | (scan << 16));
    PostMessageW(target, WM_KEYUP, vk, 1 | (scan << 16) | (3u << 30));
    Out(L"posted key vk=" + std::to_wstring(vk) + L" to id=" +
        std::to_wstring(target == Selected ? -1 : GetDlgCtrlID(target)));
    return 0;
  }
  if (s.name == L"input") {
    // Real keyboard input to the selected window made foreground: mods= any of ctrl, shift, alt.
    // The key is one of the keyboard's (it has a scan code); the window is in front when the keys
    // go, and they are all up again after.
    const wchar_t* name = s.Get(L"vk");
    if (!name) return Fail(L"input without vk=");
    const UINT vk = KeyCode(name);
    if (!vk) return UnknownKey(name);
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    if (!scan) return Fail(L"input: no key of the keyboard has vk=" + std::to_wstring(vk));
    const wchar_t* mods = s.Get(L"mods");
    std::wstring m = mods ? mods : L"";
    WORD held[3];
    int n = 0;
    if (m.find(L"ctrl") != std::wstring::npos) held[n++] = VK_CONTROL;
    if (m.find(L"shift") != std::wstring::npos) held[n++] = VK_SHIFT;
    if (m.find(L"alt") != std::wstring::npos) held[n++] = VK_MENU;
    if (!InFront(Selected, s) || GetForegroundWindow() != Selected) return NotInFront(Selected);
    // Keys a "hold" step keeps down stay down; the others must be up after the input.
    WORD pressed[4];
    int up = 0;
    for (int i = 0; i < n; i++)
      if (!(GetAsyncKeyState(held[i]) & 0x8000)) pressed[up++] = held[i];
    if (!(GetAsyncKeyState((int)vk) & 0x8000)) pressed[up++] = (WORD)vk;
    INPUT in[8] = {};
    int k = 0;
    for (int i = 0; i < n; i++) {
      in[k].type = INPUT_KEYBOARD;
      in[k].ki.wVk = held[i];
      k++;
    }
    in[k].type = INPUT_KEYBOARD;
    in[k].ki.wVk = (WORD)vk;
    k++;
    in[k] = in[k - 1];
    in[k].ki.dwFlags = KEYEVENTF_KEYUP;
    k++;
    for (int i = n - 1; i >= 0; i--) {
      in[k] = in[i];
      in[k].ki.dwFlags = KEYEVENTF_KEYUP;
      k++;
    }
    UINT sent = SendInput((UINT)k, in, sizeof(INPUT));
    Out(L"input sent=" + std::to_wstring(sent) + L" vk=" + std::to_wstring(vk) + L" scan=" +
        std::to_wstring(scan));
    if (sent != (UINT)k) return Fail(L"input not sent");
    for (int i = 0; i < up; i++)
      if (GetAsyncKeyState(pressed[i]) & 0x8000)
        return Fail(L"input: vk=" + std::to_wstring(pressed[i]) + L" is still down");
    return 0;
  }
  if (s.name == L"type") {
    // A text typed with real keys into the selected window made foreground: each character
    // is the key the keyboard layout gives it (with Shift, Ctrl or Alt as the layout needs),
    // or, when no key makes it, a Unicode key packet.
    const wchar_t* text = s.Get(L"text");
    if (!text) return Fail(L"type without text=");
    if (!InFront(Selected, s)) return NotInFront(Selected);
    size_t keys = 0;
    for (const wchar_t* p = text; *p; p++) {
      INPUT in[8] = {};
      int k = 0;
      SHORT scan = VkKeyScanW(*p);
      if (scan == -1) {
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wScan = in[1].ki.wScan = *p;
        in[0].ki.dwFlags = KEYEVENTF_UNICODE;
        in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        k = 2;
      } else {
        const WORD mods[3] = {VK_SHIFT, VK_CONTROL, VK_MENU};
        int held = 0;
        for (int m = 0; m < 3; m++)
          if (HIBYTE(scan) & (1 << m)) {
            in[k].type = INPUT_KEYBOARD;
            in[k++].ki.wVk = mods[m];
            held |= 1 << m;
          }
        in[k].type = INPUT_KEYBOARD;
        in[k++].ki.wVk = LOBYTE(scan);
        in[k].type = INPUT_KEYBOARD;
        in[k].ki.wVk = LOBYTE(scan);
        in[k++].ki.dwFlags = KEYEVENTF_KEYUP;
        for (int m = 2; m >= 0; m--)
          if (held & (1 << m)) {
            in[k].type = INPUT_KEYBOARD;
            in[k].ki.wVk = mods[m];
            in[k++].ki.dwFlags = KEYEVENTF_KEYUP;
          }
      }
      if (SendInput((UINT)k, in, sizeof(INPUT)) != (UINT)k) return Fail(L"type: input not sent");
      keys++;
    }
    Out(L"typed keys=" + std::to_wstring(keys));
    return 0;
  }
  if (s.name == L"settext") {
    HWND c = Control(Selected, s);
    if (!c) return Fail(L"settext: no such control");
    const wchar_t* t = s.Get(L"text");
    SendMessageTimeoutW(c, WM_SETTEXT, 0, (LPARAM)(t ? t : L""), SMTO_ABORTIFHUNG, 2000, nullptr);
    Out(L"text id=" + std::to_wstring(s.Num(L"id", 0)) + L" set");
    return 0;
  }
  if (s.name == L"click") {
    HWND c = Control(Selected, s);
    if (!c) return Fail(L"click: no such control");
    PostMessageW(c, BM_CLICK, 0, 0);
    Out(L"posted click id=" + std::to_wstring(s.Num(L"id", 0)));
    return 0;
  }
  if (s.name == L"mouse") {
    // A left click (button down and up) at a client point of the selected window: x=, y=,
    // mods= ctrl for the Control key held with it.
    // With id= the point is in that child control and the click goes to it; double=1 makes it
    // a double click.
    int x = (int)s.Num(L"x", 0), y = (int)s.Num(L"y", 0);
    const wchar_t* mods = s.Get(L"mods");
    WPARAM keys = (mods && wcsstr(mods, L"ctrl")) ? MK_CONTROL : 0;
    LPARAM at = MAKELPARAM(x, y);
    HWND target = Selected;
    if (s.Get(L"id")) {
      target = Control(Selected, s);
      if (!target) return Fail(L"mouse: no such control");
    } else if (s.Num(L"child", 0)) {
      // child=1: the click goes to the child window under the point (controls without an id,
      // such as the status window's scroll bars), at the point in that child's client area.
      POINT p = {x, y};
      HWND c = ChildWindowFromPointEx(Selected, p, CWP_SKIPINVISIBLE);
      if (!c || c == Selected) return Fail(L"mouse: no child window there");
      MapWindowPoints(Selected, c, &p, 1);
      target = c;
      at = MAKELPARAM(p.x, p.y);
    }
    PostMessageW(target, WM_MOUSEMOVE, keys, at);
    PostMessageW(target, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    PostMessageW(target, WM_LBUTTONUP, keys, at);
    if (s.Num(L"double", 0)) {
      PostMessageW(target, WM_LBUTTONDBLCLK, keys | MK_LBUTTON, at);
      PostMessageW(target, WM_LBUTTONUP, keys, at);
    }
    Out(L"posted click x=" + std::to_wstring(x) + L" y=" + std::to_wstring(y));
    return 0;
  }
  if (s.name == L"press") {
    // Real mouse input at client points of the selected window (made the foreground window):
    // button= left (default) or right goes down at x=, y=, moves in steps to x2=, y2= (default:
    // the same point) and comes up there; mods= any of ctrl, shift, alt are held through it.
    int x = (int)s.Num(L"x", 0), y = (int)s.Num(L"y", 0);
    int x2 = (int)s.Num(L"x2", x), y2 = (int)s.Num(L"y2", y);
    const wchar_t* b = s.Get(L"button");
    bool right = b && std::wstring(b) == L"right";
    const wchar_t* mods = s.Get(L"mods");
    std::wstring m = mods ? mods : L"";
    WORD held[3];
    int n = 0;
    if (m.find(L"ctrl") != std::wstring::npos) held[n++] = VK_CONTROL;
    if (m.find(L"shift") != std::wstring::npos) held[n++] = VK_SHIFT;
    if (m.find(L"alt") != std::wstring::npos) held[n++] = VK_MENU;
    HWND root = GetAncestor(Selected, GA_ROOT);
    // front=0: the click itself gives the focus, as a user's does
    if (s.Num(L"front", 1) != 0) InFront(root, s);
    bool ok = true;
    // The cursor is placed before the keys go down: Wine takes the modifier keys' state from
    // the pointer events of the display, so a cursor moved with the keys held would drop them.
    auto place = [&](int cx, int cy) {
      POINT p = {cx, cy};
      ClientToScreen(Selected, &p);
      SetCursorPos(p.x, p.y);
      Sleep(5);
    };
    auto button = [&](DWORD flags) {
      INPUT in = {};
      in.type = INPUT_MOUSE;
      in.mi.dwFlags = flags;
      ok &= SendInput(1, &in, sizeof(INPUT)) == 1;
      Sleep(5);
    };
    auto key = [&](WORD vk, DWORD flags) {
      INPUT in = {};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = vk;
      in.ki.dwFlags = flags;
      ok &= SendInput(1, &in, sizeof(INPUT)) == 1;
    };
    place(x, y);
    if (n) {  // the cursor has arrived and its pointer event is through before the keys go down
      POINT want = {x, y}, at = {-1, -1};
      ClientToScreen(Selected, &want);
      for (DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(10))
        if (GetCursorPos(&at) && at.x == want.x && at.y == want.y) break;
      Sleep(200);
    }
    for (int i = 0; i < n; i++) key(held[i], 0);
    if (n) Sleep(50);
    button(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    int steps = std::max(std::abs(x2 - x), std::abs(y2 - y));
    for (int i = 1; i <= steps; i++) place(x + (x2 - x) * i / steps, y + (y2 - y) * i / steps);
    button(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    if (n) Sleep(50);
    for (int i = n - 1; i >= 0; i--) key(held[i], KEYEVENTF_KEYUP);
    Out(L"pressed x=" + std::to_wstring(x) + L" y=" + std::to_wstring(y) + L" x2=" +
        std::to_wstring(x2) + L" y2=" + std::to_wstring(y2));
    return ok ? 0 : Fail(L"press: input not sent");
  }
  if (s.name == L"hold" || s.name == L"release") {
    // A real key held down (hold) until a later step lets it go (release): vk= as for key.
    const wchar_t* name = s.Get(L"vk");
    if (!name) return Fail(L"hold without vk=");
    const UINT vk = KeyCode(name);
    if (!vk) return UnknownKey(name);
    HWND root = GetAncestor(Selected, GA_ROOT);
    SetForegroundWindow(root);
    for (DWORD start = GetTickCount();
         GetForegroundWindow() != root && GetTickCount() - start < 2000;)
      Sleep(20);
    INPUT k = {};
    k.type = INPUT_KEYBOARD;
    k.ki.wVk = (WORD)vk;
    if (s.name == L"release") k.ki.dwFlags = KEYEVENTF_KEYUP;
    UINT sent = SendInput(1, &k, sizeof(INPUT));
    Sleep(300);  // the program has the key's message before the next step's input
    Out(s.name + L" vk=" + std::to_wstring(k.ki.wVk));
    return sent == 1 ? 0 : Fail(L"hold: input not sent");
  }
  if (s.name == L"scrollbar") {
    // A real click (mouse input at the screen point) on a part of the selected window's own
    // scroll bar: bar=v or h, part=up, down, pageup or pagedown (left and right for bar=h).
    const wchar_t* bar = s.Get(L"bar");
    const wchar_t* part = s.Get(L"part");
    if (!bar || !part) return Fail(L"scrollbar without bar= or part=");
    bool vertical = bar[0] == L'v';
    // The bar lies beside the client area (right of it, or below it) while the window's style
    // shows it; its arrows are squares of the system's scroll-bar size.
    LONG style = GetWindowLongW(Selected, GWL_STYLE);
    if (!(style & (vertical ? WS_VSCROLL : WS_HSCROLL)))
      return Fail(L"scrollbar: the window shows no such scroll bar");
    RECT c;
    GetClientRect(Selected, &c);
    POINT tl = {c.left, c.top}, br = {c.right, c.bottom};
    ClientToScreen(Selected, &tl);
    ClientToScreen(Selected, &br);
    int thick = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
    int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    int from = vertical ? tl.y : tl.x, to = vertical ? br.y : br.x;
    int across = vertical ? br.x + thick / 2 : br.y + thick / 2;
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof sbi;
    int thumbTop = arrow, thumbBottom = arrow;
    if (GetScrollBarInfo(Selected, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &sbi))
      thumbTop = sbi.xyThumbTop, thumbBottom = sbi.xyThumbBottom;
    int along;
    std::wstring p = part;
    if (p == L"up")
      along = from + arrow / 2;
    else if (p == L"down")
      along = to - 1 - arrow / 2;
    else if (p == L"pageup")
      along = from + (arrow + thumbTop) / 2;
    else if (p == L"pagedown")
      along = from + (thumbBottom + (to - from) - arrow) / 2;
    else
      return Fail(L"scrollbar: unknown part");
    SetForegroundWindow(GetAncestor(Selected, GA_ROOT));
    int x = vertical ? across : along, y = vertical ? along : across;
    SetCursorPos(x, y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    UINT sent = SendInput(2, in, sizeof(INPUT));
    Out(L"scrollbar clicked x=" + std::to_wstring(x) + L" y=" + std::to_wstring(y));
    return sent == 2 ? 0 : Fail(L"scrollbar: input not sent");
  }
  if (s.name == L"place") {
    // Where the selected window lies on the screen: its rectangle and its client area's origin,
    // and whether it shows its own scroll bars.
    LONG style = GetWindowLongW(Selected, GWL_STYLE);
    RECT r;
    POINT o = {0, 0};
    if (!GetWindowRect(Selected, &r) || !ClientToScreen(Selected, &o)) return Fail(L"place");
    Out(L"place left=" + std::to_wstring(r.left) + L" top=" + std::to_wstring(r.top) + L" right=" +
        std::to_wstring(r.right) + L" bottom=" + std::to_wstring(r.bottom) + L" clientx=" +
        std::to_wstring(o.x) + L" clienty=" + std::to_wstring(o.y) + L" hscroll=" +
        std::to_wstring(style & WS_HSCROLL ? 1 : 0) + L" vscroll=" +
        std::to_wstring(style & WS_VSCROLL ? 1 : 0));
    return 0;
  }
  if (s.name == L"region") {
    // Client pixels of the selected window in a rectangle (copied through a 32-bit bitmap):
    // the number of distinct colours, the most frequent one, and a hash of them all.
    int x = (int)s.Num(L"x", 0), y = (int)s.Num(L"y", 0);
    int w = (int)s.Num(L"w", 1), h = (int)s.Num(L"h", 1);
    if (w < 1 || h < 1 || w > 4096 || h > 4096) return Fail(L"region: bad size");
    std::vector<uint32_t> px;
    if (!CapturePixels(x, y, w, h, &px)) return Fail(L"region: no bitmap");
    Summary r = Summarise(px, w, 0, 0, w, h);
    Out(L"region distinct=" + std::to_wstring(r.distinct) + L" most=" + std::to_wstring(r.most) +
        L" mostcount=" + std::to_wstring(r.mostCount) + L" hash=" + std::to_wstring(r.hash));
    if (s.Num(L"ink", 0)) {
      // ink=1: the pixels of another colour than the most frequent one (a text on its
      // background): how many, the columns and rows they span in the rectangle, and the most
      // frequent of their colours.
      std::vector<uint32_t> ink;
      int left = w, right = -1, top = h, bottom = -1;
      for (int row = 0; row < h; row++)
        for (int col = 0; col < w; col++) {
          uint32_t p = px[(size_t)row * w + col] & 0xFFFFFF;
          if (p == r.most) continue;
          ink.push_back(p);
          left = std::min(left, col), right = std::max(right, col);
          top = std::min(top, row), bottom = std::max(bottom, row);
        }
      Summary i =
          ink.empty() ? Summary{} : Summarise(ink, (int)ink.size(), 0, 0, (int)ink.size(), 1);
      Out(L"ink count=" + std::to_wstring(ink.size()) + L" left=" + std::to_wstring(left) +
          L" right=" + std::to_wstring(right) + L" top=" + std::to_wstring(top) + L" bottom=" +
          std::to_wstring(bottom) + L" most=" + std::to_wstring(i.most));
    }
    return 0;
  }
  if (s.name == L"tiles") {
    // The client area cut into tiles of w x h pixels from (x, y): "tiles cols= rows=" (whole
    // tiles) and one line per tile that is not of one colour, "tile col= row= distinct= most= hash=";
    // with all=1 one line for every tile.
    int w = (int)s.Num(L"w", 32), h = (int)s.Num(L"h", 16);
    bool every = s.Num(L"all", 0) != 0;
    int x = (int)s.Num(L"x", 0), y = (int)s.Num(L"y", 0);
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || x < 0 || y < 0) return Fail(L"tiles: bad size");
    RECT rc;
    if (!GetClientRect(Selected, &rc)) return Fail(L"tiles: no client area");
    int cols = (rc.right - x) / w, rows = (rc.bottom - y) / h;
    std::vector<uint32_t> px;
    if (cols < 1 || rows < 1 || !CapturePixels(x, y, cols * w, rows * h, &px))
      return Fail(L"tiles: no bitmap");
    Out(L"tiles cols=" + std::to_wstring(cols) + L" rows=" + std::to_wstring(rows));
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < cols; c++) {
        Summary t = Summarise(px, cols * w, c * w, r * h, w, h);
        if (t.distinct > 1 || every)
          Out(L"tile col=" + std::to_wstring(c) + L" row=" + std::to_wstring(r) + L" distinct=" +
              std::to_wstring(t.distinct) + L" most=" + std::to_wstring(t.most) + L" hash=" +
              std::to_wstring(t.hash));
      }
    return 0;
  }
  if (s.name == L"colour") {
    // Where pixels of one colour lie in the client area, or in the rectangle x, y, w, h of it:
    // "colour rgb= count= sumx= sumy= left= top= right= bottom=" (the sums of their x and y, for
    // their mean place, and the rectangle they span, in client pixels; -1 without any). Several
    // colours (rgb=A,B,...) are looked for in one picture, a line each: where a moving picture's
    // parts lie against each other, two pictures taken one after the other would mix two frames.
    uint32_t rgbs[8];
    int colours = 0;
    const wchar_t* list = s.Get(L"rgb");
    for (const wchar_t* p = list ? list : L"0"; colours < 8;) {
      wchar_t* after = nullptr;
      rgbs[colours++] = (uint32_t)wcstoul(p, &after, 0) & 0xFFFFFF;
      if (after == p) return Fail(L"colour: bad rgb list");
      if (*after == 0) break;
      if (*after != L',') return Fail(L"colour: bad rgb list");
      p = after + 1;
      if (colours == 8) return Fail(L"colour: at most 8 colours");
    }
    RECT rc;
    if (!GetClientRect(Selected, &rc) || rc.right < 1 || rc.bottom < 1)
      return Fail(L"colour: no client area");
    const int x0 = (int)s.Num(L"x", 0), y0 = (int)s.Num(L"y", 0);
    const int w = (int)s.Num(L"w", rc.right - x0), h = (int)s.Num(L"h", rc.bottom - y0);
    if (w < 1 || h < 1 || w > 4096 || h > 4096) return Fail(L"colour: bad size");
    std::vector<uint32_t> px;
    if (!CapturePixels(x0, y0, w, h, &px)) return Fail(L"colour: no bitmap");
    for (int c = 0; c < colours; c++) {
      const uint32_t rgb = rgbs[c];
      long long count = 0, sumX = 0, sumY = 0;
      int left = -1, top = -1, right = -1, bottom = -1;
      for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
          if ((px[(size_t)y * w + x] & 0xFFFFFF) == rgb) {
            count++, sumX += x0 + x, sumY += y0 + y;
            left = left < 0 ? x0 + x : std::min(left, x0 + x), right = std::max(right, x0 + x);
            top = top < 0 ? y0 + y : top, bottom = y0 + y;
          }
      Out(L"colour rgb=" + std::to_wstring(rgb) + L" count=" + std::to_wstring(count) + L" sumx=" +
          std::to_wstring(sumX) + L" sumy=" + std::to_wstring(sumY) + L" left=" +
          std::to_wstring(left) + L" top=" + std::to_wstring(top) + L" right=" +
          std::to_wstring(right) + L" bottom=" + std::to_wstring(bottom));
    }
    return 0;
  }
  if (s.name == L"listbox") {
    // A list box's state: listbox count= sel= top= height= (the height of entry 0 in pixels).
    HWND c = Control(Selected, s);
    if (!c) return Fail(L"listbox: no such control");
    auto ask = [c](UINT m, WPARAM w) {
      DWORD_PTR r = 0;
      SendMessageTimeoutW(c, m, w, 0, SMTO_ABORTIFHUNG, 2000, &r);
      return std::to_wstring((long)(LRESULT)r);
    };
    Out(L"listbox count=" + ask(LB_GETCOUNT, 0) + L" sel=" + ask(LB_GETCURSEL, 0) + L" top=" +
        ask(LB_GETTOPINDEX, 0) + L" height=" + ask(LB_GETITEMHEIGHT, 0));
    if (s.Num(L"texts", 0)) {
      // texts=1: each entry's text (a list box that keeps its strings): entry n= text="..."
      DWORD_PTR count = 0;
      SendMessageTimeoutW(c, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count);
      for (long n = 0; n < (long)(LRESULT)count; n++) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(c, LB_GETTEXTLEN, (WPARAM)n, 0, SMTO_ABORTIFHUNG, 2000, &length);
        if ((LRESULT)length < 0) length = 0;
        std::vector<wchar_t> text((size_t)length + 1, 0);
        SendMessageTimeoutW(c, LB_GETTEXT, (WPARAM)n, (LPARAM)text.data(), SMTO_ABORTIFHUNG, 2000,
                            nullptr);
        Out(L"entry n=" + std::to_wstring(n) + L" text=" + Quote(text.data()));
      }
    }
    return 0;
  }
  if (s.name == L"rect") {
    // The screen rectangle of the selected window, or of its control id=.
    HWND c = s.Get(L"id") ? Control(Selected, s) : Selected;
    RECT r;
    if (!c || !GetWindowRect(c, &r)) return Fail(L"rect: no such window");
    Out(L"rect left=" + std::to_wstring(r.left) + L" top=" + std::to_wstring(r.top) + L" right=" +
        std::to_wstring(r.right) + L" bottom=" + std::to_wstring(r.bottom));
    return 0;
  }
  if (s.name == L"clipboard") {
    // The clipboard's text (its wide form): clipboard text="..." (or clipboard none).
    std::wstring text;
    bool found = false;
    if (OpenClipboard(nullptr)) {
      if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* t = (const wchar_t*)GlobalLock(h)) {
          text = t;
          found = true;
          GlobalUnlock(h);
        }
      }
      CloseClipboard();
    }
    Out(found ? L"clipboard text=" + Quote(text) : std::wstring(L"clipboard none"));
    return 0;
  }
  if (s.name == L"setclipboard") {
    // The clipboard gets the text of a UTF-8 file as its wide text (lines as the file has them).
    const wchar_t* path = s.Get(L"file");
    FILE* f = path ? _wfopen(path, L"rb") : nullptr;
    if (!f) return Fail(L"setclipboard: no such file");
    std::string bytes;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    fclose(f);
    int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, ((size_t)units + 1) * sizeof(wchar_t));
    if (!h) return Fail(L"setclipboard: no memory");
    wchar_t* w = (wchar_t*)GlobalLock(h);
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), w, units);
    w[units] = 0;
    GlobalUnlock(h);
    if (!OpenClipboard(nullptr)) {
      GlobalFree(h);
      return Fail(L"setclipboard: the clipboard is busy");
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, h)) GlobalFree(h);
    CloseClipboard();
    Out(L"clipboard set units=" + std::to_wstring(units));
    return 0;
  }
  if (s.name == L"close") {
    PostMessageW(Selected, WM_CLOSE, 0, 0);
    Out(L"posted close");
    return 0;
  }
  return Fail(L"unknown step " + s.name);
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    Out(L"usage: quil_gui_driver <step> [key=value ...] [<step> ...]; steps: list wait gone dump "
        L"command caret menu key input settext click mouse close region tiles colour listbox "
        L"rect clipboard setclipboard clock pause");
    return 2;
  }
  Step s;
  for (int i = 1; i <= argc; i++) {
    bool isOption = i < argc && wcschr(argv[i], L'=') != nullptr;
    if (i == argc || !isOption) {
      if (!s.name.empty() && RunStep(s) != 0) return 1;
      if (i == argc) break;
      s = Step();
      s.name = argv[i];
      continue;
    }
    const wchar_t* eq = wcschr(argv[i], L'=');
    if (s.count < 16) {
      s.key[s.count].assign(argv[i], eq - argv[i]);
      s.value[s.count] = eq + 1;
      s.count++;
    }
  }
  return 0;
}
