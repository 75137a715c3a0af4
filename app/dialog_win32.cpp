// Dialogs on real windows: control access of the engine, the modal run of RunDialog, the dialog
// brushes and control colours, painting of picture records and owner-drawn list entries.
#include <windows.h>
#include <commctrl.h>
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/editwnd.h"
#include "app/frame_win32.h"
#include "app/held_click.h"
#include "app/help.h"
#include "core/platform_ui.h"
#include "graphics/fonts.h"

// ---- colours and fonts -----------------------------------------------------------------------------
// The display colour table comes from its owner (SetDialogColourSource, registered at start-up); a
// test host that registers none gets the colours the numbers name from this small table. The
// fonts are the program's display fonts.
static COLORREF StandInColour(int n) {
  // Any number without its own case, such as 5, falls to the mid grey RGB(0x80, 0x80, 0x80).
  switch (n) {
    case 0: return RGB(0xE8, 0xE8, 0xE0);    // dialog background
    case 8: return RGB(0x00, 0x00, 0x00);    // text
    case 9: return RGB(0xE8, 0xE8, 0xE0);    // text background
    case 10: return RGB(0x00, 0x00, 0x00);   // edit text
    case 11: return RGB(0xFF, 0xFF, 0xFF);   // edit background
    case 15: return RGB(0x00, 0x00, 0x00);   // preview lines
    case 16: return RGB(0x00, 0x00, 0x00);   // list text
    case 17: return RGB(0x40, 0x40, 0x40);   // list second text
    case 18: return RGB(0xFF, 0xFF, 0xF4);   // list background
    case 72: return RGB(0x00, 0x00, 0x80);   // value text
    case 73: return RGB(0xFF, 0xFF, 0xD8);   // value background
    case 127: return RGB(0xF0, 0xF0, 0xF0);  // picture area
    case 249: return GetSysColor(COLOR_HIGHLIGHTTEXT);
    case 250: return GetSysColor(COLOR_HIGHLIGHT);
    default: return RGB(0x80, 0x80, 0x80);
  }
}

// A registered source answers every number, and this table is used only when none is registered.
// Callers treat the result as a COLORREF, so the source must return that layout.
uint32_t DialogDisplayColour(int n) {
  DialogColourFn source = GetDialogColourSource();
  return source ? source(n) : (uint32_t)StandInColour(n);
}
// Every brush, text and background colour in this file is read through this macro, so a registered
// source changes all of them.
#define Colour(n) ((COLORREF)DialogDisplayColour(n))

// A null handle (the font could not be created) leaves the control in the system font.
static HFONT DisplayFont(int n) { return (HFONT)GetDisplayFont(n); }

// Entry i holds the brush of BrushColours[i], so the two arrays must stay in step. Each entry is
// null until DialogPlatformBrushes(1) runs.
static HBRUSH Brushes[5];  // colours 18, 0, 11, 73, 9
static const int BrushColours[5] = {18, 0, 11, 73, 9};

// A colour number outside the five has no brush and gives null. So does any number before the
// brushes are made, and DialogControlColour passes that null on.
static HBRUSH BrushOf(int colour) {
  for (int i = 0; i < 5; i++)
    if (BrushColours[i] == colour) return Brushes[i];
  return nullptr;
}

// Creating only fills empty slots, so repeated calls make no second brush. Deleting nulls each
// slot. A brush keeps the colour it had when made, so a changed colour source shows only after a
// delete and a fresh create.
void DialogPlatformBrushes(int create) {
  for (int i = 0; i < 5; i++) {
    if (create) {
      if (!Brushes[i]) Brushes[i] = CreateSolidBrush(Colour(BrushColours[i]));
    } else if (Brushes[i]) {
      DeleteObject(Brushes[i]);
      Brushes[i] = nullptr;
    }
  }
}

// ---- control access -------------------------------------------------------------------------------
static HWND Ctl(WrapWindow dlg, uint32_t id) { return (HWND)WrapGetDlgItem(dlg, (int)id); }

int DlgCtlExists(WrapWindow dlg, uint32_t id) { return Ctl(dlg, id) != nullptr; }
// A null window gives id 0.
uint32_t DlgCtlIdOfWindow(WrapWindow control) {
  return control ? (uint32_t)GetDlgCtrlID((HWND)control) : 0;
}
void DlgCtlSetTitle(WrapWindow dlg, const char16_t* text) { WrapSetWindowText(dlg, text); }
void DlgCtlSetText(WrapWindow dlg, uint32_t id, const char16_t* text) {
  WrapSetDlgItemText(dlg, (int)id, text);
}
// Nothing is written for a room below 1. Otherwise the buffer starts empty, so a caller reads an
// empty string when the wrapped call copies nothing.
int DlgCtlGetText(WrapWindow dlg, uint32_t id, char16_t* buf, int maxChars) {
  if (maxChars < 1) return 0;
  buf[0] = 0;
  return WrapGetDlgItemText(dlg, (int)id, buf, maxChars);
}
// Leaves out the mnemonic marks of a caption as the platform draws it ("&&" draws one "&"): the
// new length.
static int WithoutMnemonics(char16_t* text, int length) {
  // Works in place and keeps the marked letter. "A&&B&C" (6) becomes "A&BC" (4). A lone '&' at the
  // very end is kept, and only the first n characters are meaningful afterwards.
  int n = 0;
  for (int i = 0; i < length; i++) {
    if (text[i] == u'&' && i + 1 < length) i++;
    text[n++] = text[i];
  }
  return n;
}

// ---- disabled check boxes and radio buttons ------------------------------------------------------
// The platform writes the caption of a disabled check box or radio button embossed in its own two
// greys, which on the dialogs' grey cannot be read, and Wine writes it through a black-and-white
// bitmap only as wide as the caption's measure, whose glyphs stand wider, so that its last stroke
// is lost. A check box or radio button the engine disables writes its caption itself while it is
// disabled: the platform draws the control, then the caption's side is cleared with the control's
// brush and the caption written where the platform writes it enabled, whole, in the colour halfway
// between the control's text colour and its background.
static int IsChoiceButton(HWND c) {
  // Push-like buttons are left to the platform. Of the button types, only the six check box and
  // radio kinds answer 1.
  const LONG style = WrapGetWindowLong(c, GWL_STYLE);
  if (style & BS_PUSHLIKE) return 0;
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return 1;
    default: return 0;
  }
}

// Each channel is averaged and rounded down. Black text on RGB(0xE8, 0xE8, 0xE0) gives RGB(0x74,
// 0x74, 0x70).
static COLORREF Halfway(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

static void WriteDisabledCaption(HWND c, HDC dc) {
  RECT client;
  GetClientRect(c, &client);
  HWND parent = GetParent(c);
  // Asking the parent also leaves the control's text and background colours in the DC, and the
  // Halfway line reads them. The colour must therefore be taken after this message.
  HBRUSH brush = (HBRUSH)WrapSendMessage(parent, WM_CTLCOLORSTATIC, (WrapWParam)dc, (WrapLParam)c);
  if (!brush)
    brush = (HBRUSH)WrapDefWindowProc(parent, WM_CTLCOLORSTATIC, (WrapWParam)dc, (WrapLParam)c);
  const COLORREF colour = Halfway(GetTextColor(dc), GetBkColor(dc));
  char16_t caption[256];
  // The caption is cut at 255 characters and its mnemonic marks are dropped, as the platform draws
  // it.
  const int n = WithoutMnemonics(caption, WrapGetWindowText(c, caption, 256));
  HGDIOBJ oldFont = nullptr;
  // The control's own font is selected so that the measure and the text match the platform's
  // drawing. When the control reports no font, the DC's current font is used.
  if (HFONT font = (HFONT)WrapSendMessage(c, WM_GETFONT, 0, 0)) oldFont = SelectObject(dc, font);
  WrapSize size = {}, zero = {};
  WrapGetTextExtentPoint32(dc, caption, n, &size);
  WrapGetTextExtentPoint32(dc, u"0", 1, &zero);
  // The box takes its side of the control; the caption keeps half a digit's room from it and one
  // pixel more, as the platform's own caption does.
  const int box = GetSystemMetrics(SM_CXMENUCHECK);
  const bool left = (WrapGetWindowLong(c, GWL_STYLE) & BS_LEFTTEXT) ||
                    (WrapGetWindowLong(c, GWL_EXSTYLE) & WS_EX_RIGHT);
  RECT side = client;
  if (left)
    side.right -= box;
  else
    side.left += box;
  FillRect(dc, &side, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
  // A left caption starts one pixel in. Otherwise, with a 13-pixel box and a 7-pixel digit, x is
  // 13 + 3 + 1 = 17 from the client's left edge.
  const int x = left ? client.left + 1 : client.left + box + zero.cx / 2 + 1;
  // The caption is centred vertically on its measured height.
  const int y = client.top + (client.bottom - client.top - size.cy) / 2;
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  // Clipping to the caption's side keeps the text off the box.
  WrapExtTextOut(dc, x, y, ETO_CLIPPED, (const WrapRect*)&side, caption, (uint32_t)n, nullptr);
  if (oldFont) SelectObject(dc, oldFont);
}

// The whole control: the platform's drawing, then the caption over it.
static void PaintDisabledChoice(HWND c, HDC dc) {
  // DefSubclassProc skips this subclass, so the platform draws the control into the given DC
  // without coming back here.
  DefSubclassProc(c, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
  WriteDisabledCaption(c, dc);
}

// The subclass stays on after the control is enabled again, and while the control is enabled it
// passes every message straight on. It removes itself on WM_NCDESTROY so that nothing of it
// outlives the window.
static LRESULT CALLBACK DisabledChoiceProc(HWND c, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(c, DisabledChoiceProc, 0);
  // While disabled, the whole paint is done here and WM_PAINT never reaches the platform.
  if (message == WM_PAINT && !IsWindowEnabled(c)) {
    PAINTSTRUCT ps;
    HDC dc = (HDC)WrapBeginPaint(c, &ps);
    if (dc) PaintDisabledChoice(c, dc);
    WrapEndPaint(c, &ps);
    return 0;
  }
  LRESULT r = DefSubclassProc(c, message, wParam, lParam);
  // The platform redraws the control itself on these messages, outside WM_PAINT, and so covers the
  // caption. The caption is therefore written again after the default handling.
  switch (message) {  // the messages on which the platform draws the control at once
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_UPDATEUISTATE:
    case WM_SYSCOLORCHANGE:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case BM_SETSTYLE:
      if (!IsWindowEnabled(c) && IsWindowVisible(c)) {
        if (HDC dc = (HDC)WrapGetDC(c)) {
          PaintDisabledChoice(c, dc);
          WrapReleaseDC(c, dc);
        }
      }
      break;
    default: break;
  }
  return r;
}

void DlgCtlEnable(WrapWindow dlg, uint32_t id, int enable) {
  HWND c = Ctl(dlg, id);
  if (!c) return;
  // The subclass goes on before EnableWindow, so the WM_ENABLE of disabling already passes through
  // it and writes the caption. Installing it again with the same procedure and id does not stack a
  // second copy.
  if (!enable && IsChoiceButton(c)) SetWindowSubclass(c, DisabledChoiceProc, 0, 0);
  EnableWindow(c, enable ? TRUE : FALSE);
}
int DlgCtlIsEnabled(WrapWindow dlg, uint32_t id) {
  HWND c = Ctl(dlg, id);
  return c && IsWindowEnabled(c) ? 1 : 0;
}
void DlgCtlSetCheck(WrapWindow dlg, uint32_t id, int checked) {
  // Other radio buttons of the group are not touched; DlgCtlCheckRadio does that.
  CheckDlgButton((HWND)dlg, (int)id, checked ? BST_CHECKED : BST_UNCHECKED);
}
static int IsRadio(HWND c) {
  LONG type = WrapGetWindowLong(c, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
// Walks the group ring from the control until the walk comes back to it, unchecking every radio
// button on the way, then checks the control last. The guard stops after 256 steps if the walk
// never returns.
void DlgCtlCheckRadio(WrapWindow dlg, uint32_t id) {
  HWND c = Ctl(dlg, id);
  if (!c) return;
  HWND h = c;
  for (int guard = 0; guard < 256; guard++) {
    h = GetNextDlgGroupItem((HWND)dlg, h, FALSE);
    if (!h || h == c) break;
    if (IsRadio(h)) WrapSendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  WrapSendMessage(c, BM_SETCHECK, BST_CHECKED, 0);
}
int DlgCtlIsChecked(WrapWindow dlg, uint32_t id) {
  return IsDlgButtonChecked((HWND)dlg, (int)id) == BST_CHECKED ? 1 : 0;
}
void DlgCtlSetFont(WrapWindow dlg, uint32_t id, int font) {
  // FALSE means the control is not redrawn at once.
  if (HWND c = Ctl(dlg, id)) WrapSendMessage(c, WM_SETFONT, (WPARAM)DisplayFont(font), FALSE);
}
void DlgCtlSetLimit(WrapWindow dlg, uint32_t id, int limit) {
  if (HWND c = Ctl(dlg, id)) WrapSendMessage(c, EM_LIMITTEXT, (WPARAM)limit, 0);
}
void DlgCtlSetComboLimit(WrapWindow dlg, uint32_t id, int limit) {
  if (HWND c = Ctl(dlg, id)) {
    WrapSendMessage(c, CB_LIMITTEXT, (WPARAM)limit, 0);
    // Extended UI lets the down arrow open the list.
    WrapSendMessage(c, CB_SETEXTENDEDUI, TRUE, 0);
  }
}
void DlgCtlFocus(WrapWindow dlg, uint32_t id) {
  HWND c = Ctl(dlg, id);
  if (!c) return;
  // A disabled control cannot take focus, so the next tab stop after it gets it instead.
  if (!IsWindowEnabled(c)) c = GetNextDlgTabItem((HWND)dlg, c, FALSE);
  if (c) SetFocus(c);
}
// The reported dialog is the parent of the focused window, so focus in a top-level window gives 0.
// On 0, *dlg and *id are left untouched.
int DlgCtlFocused(WrapWindow* dlg, uint32_t* id) {
  HWND f = GetFocus();
  if (!f) return 0;
  HWND parent = GetParent(f);
  // The edit part of a combo box (ids 110..114) stands for the combo box.
  if (parent) {
    int pid = GetDlgCtrlID(parent);
    if (pid >= 110 && pid <= 114 && GetParent(parent)) {
      f = parent;
      parent = GetParent(f);
    }
  }
  if (!parent) return 0;
  *dlg = parent;
  *id = (uint32_t)GetDlgCtrlID(f);
  return 1;
}
void DlgCtlMakeDefault(WrapWindow dlg, uint32_t id) {
  HWND c = Ctl(dlg, id);
  if (!c) return;
  LRESULT code = WrapSendMessage(c, WM_GETDLGCODE, 0, 0);
  if (!(code & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON))) return;
  // Only push buttons qualify, and only one whose style has a zero low word. A button already
  // styled as default, or with other button style bits, is left as it is.
  if ((WrapGetWindowLong(c, GWL_STYLE) & 0xFFFF) == 0) WrapSendMessage(dlg, DM_SETDEFID, id, 0);
}
static int IsCombo(HWND c) {
  int id = GetDlgCtrlID(c);
  return id >= 110 && id <= 114;
}
// Answers the start of the selection, and 0 when there is no such control. Ids 110..114 are
// treated as combo boxes and ask their edit part.
int DlgCtlGetCaret(WrapWindow dlg, uint32_t id) {
  HWND c = Ctl(dlg, id);
  if (!c) return 0;
  DWORD start = 0, end = 0;
  if (IsCombo(c))
    WrapSendMessage(c, CB_GETEDITSEL, (WPARAM)&start, (LPARAM)&end);
  else
    WrapSendMessage(c, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  return (int)start;
}
// Collapses the selection to pos. For a combo box, MAKELPARAM packs both ends into 16 bits each.
void DlgCtlSetCaret(WrapWindow dlg, uint32_t id, int pos) {
  HWND c = Ctl(dlg, id);
  if (!c) return;
  if (IsCombo(c))
    WrapSendMessage(c, CB_SETEDITSEL, 0, MAKELPARAM(pos, pos));
  else
    WrapSendMessage(c, EM_SETSEL, (WPARAM)pos, (LPARAM)pos);
}
void DlgCtlScrollRange(WrapWindow dlg, uint32_t id, int lowest, int highest) {
  if (HWND c = Ctl(dlg, id)) SetScrollRange(c, SB_CTL, lowest, highest, FALSE);
}
// Sets range, page and position in one call; redraw decides whether the bar repaints now.
void DlgCtlScrollSet(WrapWindow dlg, uint32_t id, int lowest, int highest, int page, int pos,
                     int redraw) {
  HWND c = Ctl(dlg, id);
  if (!c) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = lowest;
  si.nMax = highest;
  si.nPage = (UINT)page;
  si.nPos = pos;
  SetScrollInfo(c, SB_CTL, &si, redraw ? TRUE : FALSE);
}
void DlgCtlScrollDisable(WrapWindow dlg, uint32_t id) {
  if (HWND c = Ctl(dlg, id)) EnableWindow(c, FALSE);
}
int DlgCtlIsActive(WrapWindow dlg) { return GetActiveWindow() == (HWND)dlg ? 1 : 0; }
void DlgCtlListReset(WrapWindow dlg, uint32_t id) {
  WrapSendDlgItemMessage(dlg, (int)id, LB_RESETCONTENT, 0, 0);
}
// A combo box only takes the text: data and height are ignored for it. The index returned is where
// the entry landed, which a sorted list may place before the end. A negative answer, no room or an
// error, gives -1.
int DlgCtlListAdd(WrapWindow dlg, uint32_t id, const char16_t* text, void* data, int height) {
  HWND c = Ctl(dlg, id);
  if (c && IsCombo(c)) {  // the drop-down list of a combo box
    LRESULT k = WrapSendMessage(c, CB_ADDSTRING, 0, (LPARAM)text);
    return k < 0 ? -1 : (int)k;
  }
  LRESULT n = WrapSendDlgItemMessage(dlg, (int)id, LB_ADDSTRING, 0, (LPARAM)text);
  if (n < 0) return -1;
  WrapSendDlgItemMessage(dlg, (int)id, LB_SETITEMDATA, (WPARAM)n, (LPARAM)data);
  // A height is applied only when it is positive.
  if (height > 0) WrapSendDlgItemMessage(dlg, (int)id, LB_SETITEMHEIGHT, (WPARAM)n, height);
  return (int)n;
}
// Each of these list reads maps the platform's error answer to a plain value: count 0, selection
// -1, data null, top 0.
int DlgCtlListCount(WrapWindow dlg, uint32_t id) {
  LRESULT n = WrapSendDlgItemMessage(dlg, (int)id, LB_GETCOUNT, 0, 0);
  return n < 0 ? 0 : (int)n;
}
int DlgCtlListGetSel(WrapWindow dlg, uint32_t id) {
  LRESULT n = WrapSendDlgItemMessage(dlg, (int)id, LB_GETCURSEL, 0, 0);
  return n < 0 ? -1 : (int)n;
}
void DlgCtlListSetSel(WrapWindow dlg, uint32_t id, int n) {
  WrapSendDlgItemMessage(dlg, (int)id, LB_SETCURSEL, (WPARAM)n, 0);
}
void* DlgCtlListData(WrapWindow dlg, uint32_t id, int n) {
  LRESULT d = WrapSendDlgItemMessage(dlg, (int)id, LB_GETITEMDATA, (WPARAM)n, 0);
  return d == LB_ERR ? nullptr : (void*)d;
}
int DlgCtlListGetTop(WrapWindow dlg, uint32_t id) {
  LRESULT n = WrapSendDlgItemMessage(dlg, (int)id, LB_GETTOPINDEX, 0, 0);
  return n < 0 ? 0 : (int)n;
}
void DlgCtlListSetTop(WrapWindow dlg, uint32_t id, int n) {
  WrapSendDlgItemMessage(dlg, (int)id, LB_SETTOPINDEX, (WPARAM)n, 0);
}
int DlgCtlListItemFromPoint(WrapWindow dlg, uint32_t id, int screenX, int screenY) {
  HWND c = Ctl(dlg, id);
  if (!c) return -1;
  POINT p = {screenX, screenY};
  ScreenToClient(c, &p);
  // Points above or left of the list are refused before MAKELPARAM would wrap them into 16 bits.
  if (p.x < 0 || p.y < 0) return -1;
  LRESULT r = WrapSendDlgItemMessage(dlg, (int)id, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
  if (r < 0 || HIWORD(r)) return -1;  // the high word is set for a point outside the entries
  return (int)LOWORD(r);
}
// Without the control, the screen point (0, 0) is reported.
void DlgCtlClientOrigin(WrapWindow dlg, uint32_t id, int* screenX, int* screenY) {
  POINT p = {0, 0};
  if (HWND c = Ctl(dlg, id)) ClientToScreen(c, &p);
  *screenX = p.x;
  *screenY = p.y;
}
// Moves the control so it spans left..right measured from the client origin of over, keeping its
// own top and height. With over's client origin at dialog x 40, left 5 and right 65, the control
// starts at 45 and is 60 wide.
void DlgCtlPlaceOver(WrapWindow dlg, uint32_t id, uint32_t over, int left, int right) {
  HWND c = Ctl(dlg, id), o = Ctl(dlg, over);
  if (!c || !o) return;
  POINT origin = {0, 0};
  ClientToScreen(o, &origin);
  ScreenToClient((HWND)dlg, &origin);
  RECT r;
  GetWindowRect(c, &r);
  MapWindowPoints(nullptr, (HWND)dlg, (POINT*)&r, 2);
  MoveWindow(c, origin.x + left, r.top, right - left, r.bottom - r.top, TRUE);
}
// Measures the caption as drawn, in the control's font, with mnemonic marks dropped unless
// SS_NOPREFIX is set. The alignment style then places it in dialog client coordinates. A
// right-aligned static at 100..200 with 60-pixel text gives 140..200; centred, it gives 120..180.
// Captions are read up to 511 characters, and 0 means there is no such control.
int DlgCtlTextExtent(WrapWindow dlg, uint32_t id, int* left, int* right, int* averageChar) {
  HWND c = Ctl(dlg, id);
  if (!c) return 0;
  char16_t text[512];
  int n = WrapGetWindowText((WrapWindow)c, text, 512);
  const LONG style = (LONG)WrapGetWindowLong((WrapWindow)c, GWL_STYLE);
  if (!(style & SS_NOPREFIX)) n = WithoutMnemonics(text, n);
  HDC dc = (HDC)WrapGetDC((WrapWindow)c);
  HGDIOBJ old = SelectObject(dc, (HFONT)WrapSendMessage((WrapWindow)c, WM_GETFONT, 0, 0));
  WrapSize size = {};
  WrapGetTextExtentPoint32(dc, text, n, &size);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  WrapReleaseDC((WrapWindow)c, dc);
  RECT r;
  GetWindowRect(c, &r);
  MapWindowPoints(nullptr, (HWND)dlg, (POINT*)&r, 2);
  const LONG align = style & SS_TYPEMASK;
  *left = align == SS_RIGHT    ? r.right - size.cx
          : align == SS_CENTER ? r.left + (r.right - r.left - size.cx) / 2
                               : r.left;
  *right = *left + size.cx;
  *averageChar = (int)tm.tmAveCharWidth;
  return 1;
}
// The menu resource's first submenu is the popup. Each given item has its caption and grey state
// rewritten by command id. HelpMenuOpenId carries the help topic only while the menu is tracked
// and is restored afterwards, even when nested. The chosen command reaches dlg as WM_COMMAND.
void DlgCtlTrackMenu(WrapWindow dlg, uint32_t menuId, const DlgMenuItem* items, int count, int x,
                     int y, uint32_t helpTopic) {
  WrapMenu menu = WrapLoadMenu(ProgramInstance(), menuId);
  if (!menu) return;
  WrapMenu popup = WrapGetSubMenu(menu, 0);
  if (popup) {
    for (int i = 0; i < count; i++) {
      WrapModifyMenu(popup, items[i].id, MF_BYCOMMAND | MF_STRING, items[i].id, items[i].caption);
      WrapEnableMenuItem(popup, items[i].id,
                         MF_BYCOMMAND | (items[i].greyed ? MF_GRAYED : MF_ENABLED));
    }
    uint32_t before = HelpMenuOpenId;
    HelpMenuOpenId = helpTopic;
    WrapTrackPopupMenuEx(popup, TPM_RIGHTBUTTON, x, y, dlg, nullptr);
    HelpMenuOpenId = before;
  }
  WrapDestroyMenu(menu);
}
void DlgCtlSetResult(WrapWindow dlg, intptr_t result) {
  // Sets the value the platform returns for the message the dialog procedure is handling.
  WrapSetWindowLong(dlg, DWLP_MSGRESULT, result);
}
void DlgCtlEndDialog(WrapWindow dlg, intptr_t code) { EndDialog((HWND)dlg, code); }
void DlgCtlShowHelp(uint32_t topic) { ShowHelpTopic(topic); }

// ---- painting -------------------------------------------------------------------------------------
void DialogUnitsToPixels(WrapWindow window, int x, int y, int* top, int* left) {
  // A 16 by 16 dialog-unit rectangle is mapped, and only its top-left corner is used. Note the
  // order of the out pointers: top comes before left.
  RECT r = {x, y, x + 16, y + 16};
  MapDialogRect((HWND)window, &r);
  *left = r.left;
  *top = r.top;
}

// Derives client coordinates from window rectangles minus the frame and caption metrics. With the
// dialog window at x 100, the control at x 150 and a frame of 3, left is 47. Out is left untouched
// when there is no such control.
void GetControlRectInDialog(WrapWindow window, uint32_t controlId, DlgRect* out) {
  HWND c = Ctl(window, controlId);
  if (!c) return;
  RECT rc, rd;
  GetWindowRect(c, &rc);
  GetWindowRect((HWND)window, &rd);
  int dx = GetSystemMetrics(SM_CXDLGFRAME);                                // metric 7
  int dy = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);  // metrics 33 and 4
  out->left = rc.left - rd.left - dx;
  out->top = rc.top - rd.top - dy;
  out->right = rc.right - rd.left - dx;
  out->bottom = rc.bottom - rd.top - dy;
}

// Makes and deletes a brush for each call.
static void Fill(HDC dc, int l, int t, int r, int b, int colour) {
  HBRUSH br = CreateSolidBrush(Colour(colour));
  RECT rc = {l, t, r, b};
  FillRect(dc, &rc, br);
  DeleteObject(br);
}

// A cell picture through the views' painter (zoom step 0); without one, a framed field with the
// cell code and state value stands in.
static void DrawCellStandIn(HDC dc, int px, int py, uint32_t code, uint32_t state) {
  if (DialogCellPainterFn painter = GetDialogCellPainter()) {
    painter(dc, px, py, 0, state, code);
    return;
  }
  // The fallback is a 32 by 16 field framed in colour 8 and labelled with the code's low word in
  // hex and the state in decimal: code 0x0001002A with state 3 reads "2A.3".
  Fill(dc, px, py, px + 32, py + 16, 127);
  HBRUSH frame = CreateSolidBrush(Colour(8));
  RECT rc = {px, py, px + 32, py + 16};
  FrameRect(dc, &rc, frame);
  DeleteObject(frame);
  WCHAR t[24];
  wsprintfW(t, L"%X.%u", (unsigned)(code & 0xFFFF), (unsigned)state);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Colour(8));
  HGDIOBJ old = SelectObject(dc, DisplayFont(7));
  WrapTextOut(dc, px + 2, py + 2, (const char16_t*)t, lstrlenW(t));
  SelectObject(dc, old);
}

// Positions come from dialog units. The step and list pictures first clear a column in colour 127
// from top - height + 32 down to top + 32; a height of 48 clears from top - 16 to top + 32.
static void PaintRecord(HWND w, HDC dc, DialogRecord* r) {
  int top = 0, left = 0;
  switch (r->type) {
    case DLG_CELL:
      DialogUnitsToPixels(w, r->cell.x, r->cell.y, &top, &left);
      DrawCellStandIn(dc, left, top, r->cell.cellCode, r->cell.state);
      break;
    case DLG_CELL_STEP:
      DialogUnitsToPixels(w, r->cellStep.x, r->cellStep.y, &top, &left);
      Fill(dc, left, top - r->cellStep.height + 32, left + 31 + 1, top + 31 + 1, 127);
      DrawCellStandIn(dc, left, top, r->cellStep.cellCode, r->cellStep.value);
      break;
    case DLG_CELL_LIST: {
      DialogUnitsToPixels(w, r->cellList.x, r->cellList.y, &top, &left);
      Fill(dc, left, top - r->cellList.height + 32, left + 31 + 1, top + 31 + 1, 127);
      // An entry packs the code in its low 16 bits and the state in its high 16 bits: 0x00030012
      // draws code 0x12 in state 3. A missing table or an index past the count draws entry value
      // 0.
      uint32_t e = (r->cellList.entries && r->cellList.shown < r->cellList.count)
                       ? r->cellList.entries[r->cellList.shown]
                       : 0;
      DrawCellStandIn(dc, left, top, e & 0xFFFF, e >> 16);
      break;
    }
    case DLG_PREVIEW: {
      DialogUnitsToPixels(w, r->preview.x, r->preview.y, &top, &left);
      DialogPreviewPlan plan;
      const int drawn = PlanDialogPreview(r->preview, left, top, &plan);
      // The frame sits two pixels outside an 18-pixel square at the planned place and is drawn
      // before anything else. When nothing is planned, the frame is all that is drawn.
      if (r->preview.flags & DLGP_FRAME) {
        HBRUSH frame = CreateSolidBrush(plan.frame);
        RECT rc = {plan.x - 2, plan.y - 2, plan.x + 18 + 1, plan.y + 18 + 1};
        FrameRect(dc, &rc, frame);
        DeleteObject(frame);
      }
      if (!drawn || PaintDialogPreview(dc, r->preview, left, top)) break;
      // Plan index 7 gets a 24-pixel field; any other index gets 16.
      int size = plan.index == 7 ? 24 : 16;  // stand-in: the preview field with one line across
      HBRUSH back = CreateSolidBrush(plan.back);
      RECT field = {plan.x, plan.y, plan.x + size, plan.y + size};
      FillRect(dc, &field, back);
      DeleteObject(back);
      HPEN pen = CreatePen(PS_SOLID, 1, plan.line);
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, plan.x, plan.y + size / 2, nullptr);
      LineTo(dc, plan.x + size, plan.y + size / 2);
      SelectObject(dc, old);
      DeleteObject(pen);
      break;
    }
    default: break;
  }
}

// The records are walked until one with a type above 19, so the descriptor must end with such a
// record. BeginPaint and EndPaint run even without a descriptor, which validates the update
// region.
void PaintDialogFromDescriptor(WrapWindow window, DialogRecord* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint((HWND)window, &ps);
  if (d)
    for (DialogRecord* r = d; r->type <= 19; r++) PaintRecord((HWND)window, dc, r);
  EndPaint((HWND)window, &ps);
}

// Draws one picture at once through the window DC, outside WM_PAINT.
void DlgCtlRedrawPicture(WrapWindow dlg, DialogRecord* rec) {
  HDC dc = GetDC((HWND)dlg);
  PaintRecord((HWND)dlg, dc, rec);
  ReleaseDC((HWND)dlg, dc);
}

static int InRange(uint32_t id, uint32_t a, uint32_t b) { return id >= a && id <= b; }

// Picks colour numbers by message and, for static controls, by id range. The DC's colours are set
// only when a text colour was chosen. Statics outside the ranges, and unhandled messages, get
// null. The brush comes from the shared set, so DialogPlatformBrushes(1) must run first.
void* DialogControlColour(void* dcp, uint32_t message, WrapWindow control) {
  HDC dc = (HDC)dcp;
  uint32_t id = control ? (uint32_t)GetDlgCtrlID((HWND)control) : 0;
  int text = -1, back = -1, brush = -1;
  switch (message) {
    case WM_CTLCOLORDLG: brush = 0; break;
    case WM_CTLCOLORSTATIC:
      if (InRange(id, 190, 269) || InRange(id, 400, 443) || InRange(id, 470, 499) ||
          InRange(id, 1040, 1071) || InRange(id, 1076, 1079) || InRange(id, 1088, 1119))
        text = 8, back = 9, brush = 9;
      else if (InRange(id, 140, 179) || InRange(id, 1152, 1167))
        text = 72, back = 73, brush = 73;
      else if (InRange(id, 1120, 1151))
        text = 16, back = 18, brush = 18;
      break;
    case WM_CTLCOLORLISTBOX: text = 16, back = 18, brush = 18; break;
    case WM_CTLCOLOREDIT: text = 10, back = 11, brush = 11; break;
    case WM_CTLCOLORMSGBOX: brush = 11; break;
    case WM_CTLCOLORBTN: text = 8, back = 9, brush = 9; break;
    default: return nullptr;
  }
  if (brush < 0) return nullptr;
  if (text >= 0) {
    SetTextColor(dc, Colour(text));
    SetBkColor(dc, Colour(back));
  }
  return BrushOf(brush);
}

// Inverts every other pixel by XOR, so drawing the same frame twice restores it. On a 10 by 6
// rectangle, the top and bottom rows flip at x 0, 2, 4, 6 and 8, and the sides at y 2 and 4.
void DrawFocusFrame(void* dcp, const DlgRect* r) {
  HDC dc = (HDC)dcp;
  for (int x = r->left; x < r->right; x += 2) {
    SetPixel(dc, x, r->top, GetPixel(dc, x, r->top) ^ 0xFFFFFF);
    SetPixel(dc, x, r->bottom - 1, GetPixel(dc, x, r->bottom - 1) ^ 0xFFFFFF);
  }
  for (int y = r->top + 2; y <= r->bottom - 2; y += 2) {
    SetPixel(dc, r->left, y, GetPixel(dc, r->left, y) ^ 0xFFFFFF);
    SetPixel(dc, r->right - 1, y, GetPixel(dc, r->right - 1, y) ^ 0xFFFFFF);
  }
}

// The item data is the entry's text, and skip drops its first character. An empty list's item (id
// -1) gets only its background and any focus frame. A focus-only change toggles the frame through
// the XOR above.
void DrawDescriptorItem(void* drawItem, int skip) {
  DRAWITEMSTRUCT* di = (DRAWITEMSTRUCT*)drawItem;
  if (!di) return;
  DlgRect rect = {di->rcItem.left, di->rcItem.top, di->rcItem.right, di->rcItem.bottom};
  if (di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    int selected = (di->itemState & ODS_SELECTED) != 0;
    Fill(di->hDC, rect.left, rect.top, rect.right, rect.bottom, selected ? 250 : 18);
    const char16_t* text = (const char16_t*)di->itemData;
    DialogSymbolTextFn symbolText = GetDialogSymbolText();
    if (text && di->itemID != (UINT)-1 && symbolText) {
      if (skip) text++;
      symbolText(di->hDC, rect.left + DLG_LIST_TEXT_LEFT, rect.top, text,
                 DialogDisplayColour(selected ? 249 : 16),
                 DialogDisplayColour(selected ? 250 : 18));
    } else if (text && di->itemID != (UINT)-1) {
      if (skip) text++;
      WCHAR plain[256];
      int n = 0;
      // Codes 1..6 start a symbol and are passed over by SymbolCodeWidth characters. The plain
      // copy holds at most 255 characters and is written by count.
      for (int i = 0; text[i] && n < 255;) {  // without the symbol-text painter: pictures skipped
        char16_t c = text[i];
        if (c >= 1 && c <= 6) {
          i += SymbolCodeWidth(c);
          continue;
        }
        plain[n++] = (WCHAR)c;
        i++;
      }
      SetBkMode(di->hDC, TRANSPARENT);
      SetTextColor(di->hDC, Colour(selected ? 249 : 16));
      HGDIOBJ old = SelectObject(di->hDC, DisplayFont(7));
      WrapTextOut(di->hDC, rect.left + DLG_LIST_TEXT_LEFT, rect.top, (const char16_t*)plain, n);
      SelectObject(di->hDC, old);
    }
    if (di->itemState & ODS_FOCUS) DrawFocusFrame(di->hDC, &rect);
  } else if (di->itemAction & ODA_FOCUS) {
    DrawFocusFrame(di->hDC, &rect);
  }
}

// ---- RunDialog's build part --------------------------------------------------------------------------
// The main window: the window of the status class in this process.
WrapWindow DialogMainWindow() {
  WrapWindow w = nullptr;
  // Every top-level window of the class is searched, in any process, and the first one owned by
  // this process is taken. Null means there is none.
  while ((w = WrapFindWindowEx(nullptr, w, u"KORV_R27K32_384_Status", nullptr)) != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId((HWND)w, &pid);
    if (pid == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

WrapWindow DialogPlatformDefaultOwner() {
  EditViewSlot* slot = GetEditSlot(EditViews.active);
  // The active edit view's window comes first; the main window, possibly null, is the fallback.
  if (slot && slot->window) return slot->window;
  return DialogMainWindow();
}

uint32_t DialogPlatformHeldButtons() {
  // GetKeyState reads the thread's key state as of the current message, not the device's; a
  // negative value means down.
  return (GetKeyState(VK_LBUTTON) < 0 ? HELD_LEFT : 0) |
         (GetKeyState(VK_RBUTTON) < 0 ? HELD_RIGHT : 0) |
         (GetKeyState(VK_MBUTTON) < 0 ? HELD_MIDDLE : 0);
}

int DialogPlatformHeldKeys(uint8_t* keys, int room) {
  int n = 0;
  // Scans VK_BACK through 0xFE and stores at most room codes, returning how many were stored. The
  // generic shift, control and alt codes are still reported.
  for (int vk = VK_BACK; vk <= 0xFE && n < room; vk++) {
    // Key messages name the shift keys without their side.
    if ((vk >= VK_LSHIFT && vk <= VK_RMENU) || vk == VK_PACKET) continue;
    if (GetKeyState(vk) < 0) keys[n++] = (uint8_t)vk;
  }
  return n;
}

intptr_t DialogPlatformModal(WrapWindow owner, uint32_t templateId, DialogProcFn proc,
                             DialogRecord* descriptor) {
  // The descriptor reaches the procedure as WM_INITDIALOG's parameter. The answer is the code
  // given to EndDialog, or the platform's failure value.
  return WrapDialogBoxParam(WrapGetModuleHandle(nullptr), templateId, owner, (WrapDlgProc)proc,
                            (intptr_t)descriptor);
}
