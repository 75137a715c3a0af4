// Texts against the room they get: button captions that the dialog engine sets from language texts
// fit their buttons in the engine's dialog font, measured on real windows made from the program's
// dialog templates (a test program of its own, since only it carries the templates); every status
// pane has its tooltip text (1420 + pane) in every language, short enough for the narrow tooltip
// request (below 80 characters, else "?L"); Return in every template's fields, lists and boxes
// presses its default button.
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/depot_list.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/line_dialogs.h"
#include "app/position_cmds.h"
#include "app/dialog_test_util.h"
#include "gui/disabled_caption_win32.h"
#include "background.h"
#include "core/langtext.h"
#include "graphics/fonts.h"
#include "msgbox.h"
#include "route_dialogs.h"
#include "signalling/installation_dialogs.h"
#include "signal_dialogs.h"
#include "switch_dialogs.h"
#include "userfiles.h"
#include "views/view_services.h"
#include "vehicles.h"

static INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG;
}

static bool IsPushButton(HWND c) {
  wchar_t cls[32] = L"";
  GetClassNameW(c, cls, 32);
  LONG type = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
  return _wcsicmp(cls, L"Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The caption in display font 7, as the engine sets it, inside a push button's frame (an edge on
// each side) keeps an average character's room on either side, so that it neither touches the
// frame nor is cut by it. A check box's or radio button's caption keeps that room also as the
// platform draws it disabled (DisabledCaptionWidth).
static ::testing::AssertionResult CaptionFits(HWND button, const char16_t* text, int choice = 0) {
  HFONT font = (HFONT)GetDisplayFont(7);
  if (!font) font = (HFONT)SendMessageW(button, WM_GETFONT, 0, 0);
  std::u16string caption;
  for (const char16_t* p = text; *p; p++)
    if (*p != u'&') caption += *p;  // the mnemonic mark is not drawn
  HDC dc = GetDC(button);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size = {};
  GetTextExtentPoint32W(dc, (const wchar_t*)caption.c_str(), (int)caption.size(), &size);
  TEXTMETRICW tm = {};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  const int disabled = choice ? DisabledCaptionWidth(dc, font, (const wchar_t*)caption.c_str(),
                                                     (int)caption.size(), (int)size.cx)
                              : 0;
  ReleaseDC(button, dc);
  RECT rc;
  GetClientRect(button, &rc);
  // A check box's or radio button's caption follows its box and keeps an average character after it.
  const int room = choice ? rc.right - GetSystemMetrics(SM_CXMENUCHECK) - (int)tm.tmAveCharWidth
                          : rc.right - 2 * (GetSystemMetrics(SM_CXEDGE) + (int)tm.tmAveCharWidth);
  if (size.cx <= room && disabled <= room) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "caption width " << size.cx << ", disabled " << disabled << " > room " << room;
}

// The buttons whose captions the engine sets from language texts, in display font 7 as it sets
// them: each caption fits inside its button's frame with room on either side, in every language.
TEST(DialogWin32, ButtonCaptionsFitTheirButtons) {
  ASSERT_TRUE(LoadTestLanguage());
  CreateAllFonts();
  struct Button {
    int templateId, control;
    uint32_t text;
    int choice = 0;  // a radio button: its circle takes room beside the caption
  };
  const Button buttons[] = {
      {IDD_VEHICLE_LOAD_REPORT, IDOK, LANG_ID(8100)},
      {IDD_VEHICLE_LOAD_REPORT, IDC_NO_MORE_REPORTS, LANG_ID(8106)},
      {IDD_VEHICLE_LOAD_REPORT, 100, LANG_ID(8104)},
      {IDD_MISSING_FILE, IDC_CHOOSE_FILE, LANG_ID(8106)},
      {IDD_SYMBOL_FILE_LIST, IDC_CHOOSE_FILE, LANG_ID(11722)},
      {IDD_SYMBOL_FILE_LIST, IDC_CLEAR_ENTRY, LANG_ID(11723)},
      {IDD_VEHICLE_FILE_LIST, IDC_CHOOSE_FILE, LANG_ID(11722)},
      {IDD_VEHICLE_FILE_LIST, IDC_CLEAR_ENTRY, LANG_ID(11723)},
      {IDD_MESSAGE, IDOK, LANG_ID(8100)},
      {IDD_MESSAGE, 100, LANG_ID(8104)},
      {IDD_QUESTION, IDYES, LANG_ID(8102)},
      {IDD_QUESTION, IDNO, LANG_ID(8103)},
      {IDD_QUESTION, IDCANCEL, LANG_ID(8101)},
      {IDD_QUESTION, 100, LANG_ID(8104)},
      {IDD_SWITCH_TYPE, 120, LANG_ID(21301)},
      {IDD_SWITCH_TYPE, 121, LANG_ID(21302)},
      {IDD_SWITCH_TYPE, 122, LANG_ID(21303)},
      {IDD_SWITCH_TYPE, 123, LANG_ID(21318)},
      {IDD_SWITCH_TYPE, 123, LANG_ID(21319)},
      {IDD_SWITCH_TYPE, 124, LANG_ID(21304)},
      {IDD_SWITCH_TYPE, 125, LANG_ID(21305)},
      {IDD_SWITCH_TYPE, 126, LANG_ID(21306)},
      {IDD_SWITCH_TYPE, 127, LANG_ID(21307)},
      {IDD_SWITCH_TYPE, 128, LANG_ID(21308)},
      {IDD_SWITCH_TYPE, 129, LANG_ID(21309)},
      {IDD_SWITCH_TYPE, 103, LANG_ID(2200)},
      {IDD_SWITCH_TYPE, 103, LANG_ID(2201)},
      {IDD_SWITCH_TYPE, 100, LANG_ID(8104)},
      {IDD_SWITCH_TYPE, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_NUMBER, IDOK, LANG_ID(8100)},
      {IDD_SWITCH_NUMBER, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_EXITS, 120, LANG_ID(21538)},
      {IDD_SWITCH_EXITS, 124, LANG_ID(21309)},
      {IDD_SWITCH_EXITS, 103, LANG_ID(2201)},
      {IDD_SWITCH_RATIO, 103, LANG_ID(2201)},
      {IDD_SWITCH_RATIO, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_RANDOM, 103, LANG_ID(2201)},
      {IDD_SWITCH_RANDOM, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_STATES, 103, LANG_ID(2201)},
      {IDD_SWITCH_ATTRIBUTES, 120, LANG_ID(21489)},
      {IDD_SWITCH_ATTRIBUTES, 103, LANG_ID(2201)},
      {IDD_SWITCH_TRAIN_TYPES, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_ROUTES, 104, LANG_ID(21105)},
      {IDD_SWITCH_ROUTES, 105, LANG_ID(21106)},
      {IDD_SWITCH_ROUTES, 103, LANG_ID(2200)},
      {IDD_SWITCH_ROUTES, 103, LANG_ID(2201)},
      {IDD_SWITCH_ROUTES, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_ROUTES, 402, LANG_ID(21468), 1},
      {IDD_TP, 120, LANG_ID(21116)},
      {IDD_TP, 121, LANG_ID(21128)},
      {IDD_TP, 124, LANG_ID(21119)},
      {IDD_TP, 453, LANG_ID(21115), 1},
      {IDD_SWITCH_GO_TO, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_LIST, IDCANCEL, LANG_ID(8101)},
      {IDD_SWITCH_LIST, 402, LANG_ID(21163), 1},
      {IDD_SWITCH_STATES, 403, LANG_ID(21469), 1},
      {IDD_SWITCH_STATES, 402, LANG_ID(21468), 1},
      {IDD_SWITCH_ATTRIBUTES, 400, LANG_ID(21484), 1},
      {IDD_SWITCH_ATTRIBUTES, 403, LANG_ID(21487), 1},
      {IDD_SWITCH_ATTRIBUTES, 420, LANG_ID(21466), 1},
      {85, 120, LANG_ID(19520)},  // the vehicle-set groups, search and user files
      {85, 121, LANG_ID(19521)},
      {85, 122, LANG_ID(19522)},
      {85, 123, LANG_ID(19523)},
      {85, 124, LANG_ID(19530)},
      {85, 125, LANG_ID(19531)},
      {85, 126, LANG_ID(19524)},
      {85, 127, LANG_ID(19525)},
      {85, 128, LANG_ID(19526)},
      {85, 129, LANG_ID(19527)},
      {85, 130, LANG_ID(19528)},
      {85, 131, LANG_ID(19529)},
      {85, 132, LANG_ID(19536)},
      {85, 133, LANG_ID(19534)},
      {85, 134, LANG_ID(19537)},
      {85, 135, LANG_ID(19535)},
      {85, 136, LANG_ID(19532)},
      {85, 137, LANG_ID(19533)},
      {87, 150, LANG_ID(19314), 1},  // the vehicle-set search form
      {87, 151, LANG_ID(19315), 1},
      {87, 470, LANG_ID(19316), 1},
      {87, 471, LANG_ID(19317), 1},
      {87, 472, LANG_ID(19318), 1},
      {87, 473, LANG_ID(19319), 1},
      {88, 120, LANG_ID(19303)},  // removing vehicle sets
      {88, 121, LANG_ID(19304)},
      {110, 120, LANG_ID(23031)},  // the drawing-script import's error dialog
      {110, 121, LANG_ID(23032)},
      {110, IDCANCEL, LANG_ID(23033)},
      {100, 400, LANG_ID(11292), 1},  // the picture export's options
      {100, 401, LANG_ID(11293), 1},
      {100, 402, LANG_ID(11294), 1},
      {100, 403, LANG_ID(11295), 1},
      {100, 404, LANG_ID(11296), 1},
      {100, 405, LANG_ID(11297), 1},
      {100, 410, LANG_ID(11299), 1},
      {100, 414, LANG_ID(11303), 1},
      {101, 470, LANG_ID(11311), 1},  // the text-table export's options
      {101, 479, LANG_ID(11320), 1},
      {101, 480, LANG_ID(11321), 1},
      {101, 400, LANG_ID(11324), 1},
      {101, 402, LANG_ID(11326), 1},
      {116, 104, LANG_ID(19724)},  // the vehicle-graphics editor
      {116, 105, LANG_ID(19725)},
      {116, 121, LANG_ID(19726)},
      {116, 122, LANG_ID(19727)},
      {116, 123, LANG_ID(19728)},
      {116, 124, LANG_ID(19729)},
      {116, 125, LANG_ID(19730)},
      {116, 403, LANG_ID(19735), 1},
      {116, 411, LANG_ID(19739), 1},
      {116, 439, LANG_ID(19747), 1},
      {89, 120, LANG_ID(19551)},  // the vehicle list
      {89, 121, LANG_ID(19553)},
      {89, 122, LANG_ID(19554)},
      {89, 470, LANG_ID(19552), 1},
      {76, 470, LANG_ID(19191), 1},  // starting trains, sending them home, following one
      {77, 470, LANG_ID(19193), 1},
      {79, 470, LANG_ID(19198), 1},
      {79, 471, LANG_ID(19199), 1},
      {79, 472, LANG_ID(19200), 1},
      {79, 120, LANG_ID(19201)},
      {80, 400, LANG_ID(19615), 1},  // the new-train and edit-train forms
      {80, 401, LANG_ID(19616), 1},
      {80, 402, LANG_ID(19617), 1},
      {80, 403, LANG_ID(19615), 1},
      {80, 404, LANG_ID(19616), 1},
      {80, 405, LANG_ID(19617), 1},
      {80, 406, LANG_ID(19600), 1},
      {80, 407, LANG_ID(19601), 1},
      {80, 408, LANG_ID(19602), 1},
      {80, 409, LANG_ID(19603), 1},
      {80, 410, LANG_ID(19604), 1},
      {80, 411, LANG_ID(19605), 1},
      {80, 412, LANG_ID(19606), 1},
      {80, 413, LANG_ID(19607), 1},
      {80, 414, LANG_ID(19608), 1},
      {80, 415, LANG_ID(19609), 1},
      {80, 416, LANG_ID(19600), 1},
      {80, 417, LANG_ID(19601), 1},
      {80, 418, LANG_ID(19602), 1},
      {80, 419, LANG_ID(19603), 1},
      {80, 420, LANG_ID(19604), 1},
      {80, 421, LANG_ID(19605), 1},
      {80, 422, LANG_ID(19606), 1},
      {80, 423, LANG_ID(19607), 1},
      {80, 424, LANG_ID(19608), 1},
      {80, 425, LANG_ID(19609), 1},
      {80, 426, LANG_ID(19701), 1},
      {80, 427, LANG_ID(19702), 1},
      {80, 428, LANG_ID(19703), 1},
      {80, 473, LANG_ID(19355), 1},
      {80, 474, LANG_ID(19356), 1},
      {81, 400, LANG_ID(19615), 1},
      {81, 401, LANG_ID(19616), 1},
      {81, 402, LANG_ID(19617), 1},
      {81, 403, LANG_ID(19615), 1},
      {81, 404, LANG_ID(19616), 1},
      {81, 405, LANG_ID(19617), 1},
      {81, 406, LANG_ID(19600), 1},
      {81, 407, LANG_ID(19601), 1},
      {81, 408, LANG_ID(19602), 1},
      {81, 409, LANG_ID(19603), 1},
      {81, 410, LANG_ID(19604), 1},
      {81, 411, LANG_ID(19605), 1},
      {81, 412, LANG_ID(19606), 1},
      {81, 413, LANG_ID(19607), 1},
      {81, 414, LANG_ID(19608), 1},
      {81, 415, LANG_ID(19609), 1},
      {81, 416, LANG_ID(19600), 1},
      {81, 417, LANG_ID(19601), 1},
      {81, 418, LANG_ID(19602), 1},
      {81, 419, LANG_ID(19603), 1},
      {81, 420, LANG_ID(19604), 1},
      {81, 421, LANG_ID(19605), 1},
      {81, 422, LANG_ID(19606), 1},
      {81, 423, LANG_ID(19607), 1},
      {81, 424, LANG_ID(19608), 1},
      {81, 425, LANG_ID(19609), 1},
      {81, 470, LANG_ID(19701), 1},
      {81, 471, LANG_ID(19702), 1},
      {81, 472, LANG_ID(19703), 1},
      {81, 473, LANG_ID(19355), 1},
      {81, 474, LANG_ID(19356), 1},
      {80, 120, LANG_ID(19357)},
      {80, 121, LANG_ID(19358)},
      {81, 120, LANG_ID(19381)},
      {81, 121, LANG_ID(19397)},
      {81, 121, LANG_ID(19398)},
      {81, 122, LANG_ID(19389)},
      {81, 122, LANG_ID(19390)},
      {81, 122, LANG_ID(19399)},
      {81, 123, LANG_ID(19391)},
      {81, 123, LANG_ID(19392)},
      {81, 124, LANG_ID(19382)},
      {81, 125, LANG_ID(19393)},
      {81, 125, LANG_ID(19394)},
      {81, 126, LANG_ID(19395)},
      {81, 126, LANG_ID(19396)},
      {81, 127, LANG_ID(19383)},
      {81, 128, LANG_ID(19384)},
      {81, 129, LANG_ID(19400)},
      {81, 129, LANG_ID(19401)},
      {82, 120, LANG_ID(19371)},  // the composition
      {82, 121, LANG_ID(19372)},
      {82, 122, LANG_ID(19373)},
      {82, 123, LANG_ID(19374)},
      {82, 124, LANG_ID(19385)},
      {82, 125, LANG_ID(19386)},
      {82, 126, LANG_ID(19387)},
      {83, 400, LANG_ID(19662), 1},  // the train table's options and the table
      {83, 401, LANG_ID(19663), 1},
      {83, 402, LANG_ID(19664), 1},
      {84, 120, LANG_ID(19679)},
      {84, 121, LANG_ID(19680)},
      {84, 122, LANG_ID(19681)},
      {84, 123, LANG_ID(19682)},
      {84, 124, LANG_ID(19683)},
  };
  const std::string data = std::string(QUIL_TEST_DATA_DIR) + "/";
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(data, file), LANG_OK);
    for (const Button& b : buttons) {
      HWND dlg =
          CreateDialogParamW(instance, MAKEINTRESOURCEW(b.templateId), nullptr, PlainProc, 0);
      if (!dlg) GTEST_SKIP() << "no window could be made (no display)";
      HWND button = GetDlgItem(dlg, b.control);
      ASSERT_NE(button, nullptr) << b.templateId << "/" << b.control;
      EXPECT_TRUE(CaptionFits(button, GetLangText(b.text), b.choice))
          << "template " << b.templateId << " button " << b.control << " text " << b.text
          << (file[4] == u'_' ? " (German)" : "");
      DestroyWindow(dlg);
    }
  }
}

// Every template of the program: the buttons the engine captions from its fixed texts (OK,
// Cancel, Yes, No, Help, Close) fit their texts in every language, whatever the template.
struct TemplateList {
  std::vector<int> ids;
};

static BOOL CALLBACK AddTemplate(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR p) {
  if (IS_INTRESOURCE(name)) ((TemplateList*)p)->ids.push_back((int)(uintptr_t)name);
  return TRUE;
}

// The ids of every template linked into this program.
static std::vector<int> TemplateIds() {
  TemplateList list;
  EnumResourceNamesW(GetModuleHandleW(nullptr), (LPCWSTR)RT_DIALOG, AddTemplate, (LONG_PTR)&list);
  return list.ids;
}

TEST(DialogWin32, FixedButtonCaptionsFitEveryTemplate) {
  ASSERT_TRUE(LoadTestLanguage());
  CreateAllFonts();
  const std::vector<int> ids = TemplateIds();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  ASSERT_GT(ids.size(), 20u) << "the program's templates are linked in";
  struct Fixed {
    int control;
    uint32_t text;
  };
  const Fixed fixed[] = {{IDOK, LANG_ID(8100)}, {IDCANCEL, LANG_ID(8101)}, {IDYES, LANG_ID(8102)},
                         {IDNO, LANG_ID(8103)}, {100, LANG_ID(8104)},      {8, LANG_ID(8105)}};
  const std::string data = std::string(QUIL_TEST_DATA_DIR) + "/";
  int measured = 0;
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(data, file), LANG_OK);
    for (int id : ids) {
      HWND dlg = CreateDialogParamW(instance, MAKEINTRESOURCEW(id), nullptr, PlainProc, 0);
      if (!dlg) continue;  // a template of a common dialog's hook, not one of the engine's
      for (const Fixed& f : fixed) {
        HWND button = GetDlgItem(dlg, f.control);
        if (!button || !IsPushButton(button)) continue;
        measured++;
        EXPECT_TRUE(CaptionFits(button, GetLangText(f.text)))
            << "template " << id << " button " << f.control << " text " << f.text
            << (file[4] == u'_' ? " (German)" : "");
      }
      DestroyWindow(dlg);
    }
  }
  EXPECT_GT(measured, 40);
}

// Texts a dialog writes into its statics while it runs, at their longest, in display font 7 as the
// engine sets it: each stays on one line of its static, whole. The background picture's width and
// height in length units, "= %s %s" with the cells of the largest field at scale 1.
TEST(DialogWin32, FormattedStaticTextsFitTheirStatics) {
  ASSERT_TRUE(LoadTestLanguage());
  CreateAllFonts();
  struct Static {
    int templateId, control;
    const char16_t* before;
    uint32_t text;
  };
  const Static statics[] = {{IDD_BACKGROUND, 199, u"= 32767.000 ", LANG_ID(11839)},
                            {IDD_BACKGROUND, 201, u"= 32767.000 ", LANG_ID(11839)}};
  const std::string data = std::string(QUIL_TEST_DATA_DIR) + "/";
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(data, file), LANG_OK);
    for (const Static& s : statics) {
      HWND dlg =
          CreateDialogParamW(instance, MAKEINTRESOURCEW(s.templateId), nullptr, PlainProc, 0);
      if (!dlg) GTEST_SKIP() << "no window could be made (no display)";
      HWND control = GetDlgItem(dlg, s.control);
      ASSERT_NE(control, nullptr) << s.templateId << "/" << s.control;
      const std::u16string text = std::u16string(s.before) + GetLangText(s.text);
      HDC dc = GetDC(control);
      HGDIOBJ old = SelectObject(dc, (HFONT)GetDisplayFont(7));
      SIZE size = {};
      GetTextExtentPoint32W(dc, (const wchar_t*)text.c_str(), (int)text.size(), &size);
      SelectObject(dc, old);
      ReleaseDC(control, dc);
      RECT rc;
      GetClientRect(control, &rc);
      EXPECT_LE(size.cx, rc.right) << "template " << s.templateId << " static " << s.control
                                   << (file[4] == u'_' ? " (German)" : "");
      DestroyWindow(dlg);
    }
  }
}

// The headings over the columns of the lists that place them, written and placed as their
// dialogs do, in every language: each shows whole over its span of the list's lines, inside the
// list, and an average character apart from its neighbours of the same row, so that no two read as
// one word; PlaceListHeadings reports none.
static INT_PTR CALLBACK DescriptorProc(HWND w, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  InitDialogFromDescriptor((WrapWindow)w, (DialogRecord*)lParam);
  return TRUE;
}

// The lists whose dialogs place their headings over the lines' columns.
struct HeadingList {
  int templateId;
  uint32_t listId;
  const DlgListHeading* (*table)(int* count);
};
const HeadingList kHeadingLists[] = {{(int)DEPOT_LIST_TEMPLATE, 106, DepotListHeadings},
                                     {(int)POSITIONS_TEMPLATE, 106, PositionListHeadings},
                                     {(int)LINE_LIST_TEMPLATE, 106, LineListHeadings},
                                     {(int)IDD_SIGNAL_SYSTEM_LIST, 106, SignalSystemListHeadings}};

// A heading that its dialog places over its list's columns (measured there, not in the template).
static bool IsPlacedHeading(int templateId, uint32_t control) {
  for (const HeadingList& l : kHeadingLists) {
    int count = 0;
    const DlgListHeading* h = l.table(&count);
    for (int i = 0; i < count && l.templateId == templateId; i++)
      if (h[i].id == control) return true;
  }
  return false;
}

TEST(DialogWin32, ListHeadingsShowWholeOverTheirColumns) {
  ASSERT_TRUE(LoadTestLanguage());
  CreateAllFonts();
  const std::string data = std::string(QUIL_TEST_DATA_DIR) + "/";
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(data, file), LANG_OK);
    const char* language = file[4] == u'_' ? " (German)" : "";
    // a heading the dialog writes itself: "Today (<weekday>)" with the longest weekday
    std::u16string today, weekday;
    for (uint32_t d = 0; d < 7; d++) {
      std::u16string name = GetLangText(LANG_ID(17021) + d);
      if (name.size() > weekday.size()) weekday = name;
    }
    today = std::u16string(GetLangText(LANG_ID(18655))) + u" (" + weekday + u")";
    for (const HeadingList& l : kHeadingLists) {
      int count = 0;
      const DlgListHeading* h = l.table(&count);
      std::vector<DialogRecord> d;
      for (int i = 0; i < count; i++)
        d.push_back(h[i].textId ? DlgText((uint16_t)h[i].id, h[i].textId)
                                : DlgTextPtr((uint16_t)h[i].id, today.c_str()));
      d.push_back(DlgEnd());
      HWND dlg = CreateDialogParamW(instance, MAKEINTRESOURCEW(l.templateId), nullptr,
                                    DescriptorProc, (LPARAM)d.data());
      if (!dlg) GTEST_SKIP() << "no window could be made (no display)";
      EXPECT_EQ(PlaceListHeadings((WrapWindow)dlg, l.listId, h, count), 0)
          << "template " << l.templateId << language;
      RECT list;
      GetClientRect(GetDlgItem(dlg, (int)l.listId), &list);
      MapWindowPoints(GetDlgItem(dlg, (int)l.listId), dlg, (POINT*)&list, 2);
      struct Shown {
        int left, right, top;
      };
      std::vector<Shown> shown;
      int average = 0;
      for (int i = 0; i < count; i++) {
        int left = 0, right = 0;
        ASSERT_TRUE(DlgCtlTextExtent((WrapWindow)dlg, h[i].id, &left, &right, &average));
        const int spanLeft = list.left + DLG_LIST_TEXT_LEFT + h[i].first * DLG_GLYPH_CELL;
        const int spanRight = list.left + DLG_LIST_TEXT_LEFT + h[i].end * DLG_GLYPH_CELL;
        EXPECT_TRUE(left >= spanLeft && right <= spanRight && spanRight <= list.right)
            << "template " << l.templateId << " heading " << h[i].id << " shows at " << left << ".."
            << right << ", its columns are " << spanLeft << ".." << spanRight << " in a list to "
            << list.right << language;
        RECT r;
        GetWindowRect(GetDlgItem(dlg, (int)h[i].id), &r);
        shown.push_back({left, right, (int)r.top});
      }
      for (int i = 0; i < count; i++)
        for (int j = 0; j < count; j++) {
          if (i == j || shown[i].top != shown[j].top || shown[j].left < shown[i].left ||
              (shown[j].left == shown[i].left && j < i))
            continue;
          EXPECT_GE(shown[j].left - shown[i].right, average)
              << "template " << l.templateId << ": heading " << h[j].id << " runs into heading "
              << h[i].id << language;
        }
      DestroyWindow(dlg);
    }
  }
}

// Every caption the dialogs write from language texts, against its control in display font 7 as
// the engine sets it, in every language: a static's text wraps (where its style lets it) into its
// rectangle whole; a push button's, check box's or radio button's caption keeps its room (see
// CaptionFits); a group box's caption stays inside its frame with an average character's room on
// either side. Each control is measured with every text its template's dialogs give it.
struct Caption {
  int templateId, control;
  uint32_t text;
};
const Caption kCaptions[] = {
#include "dialog_captions.inc"
    // the label of each signal kind's form list, from the kinds' table
    {IDD_SIGNAL_CONTACT, 202, 22133},  {IDD_SIGNAL_MAIN, 202, 22131},
    {IDD_SIGNAL_CROSSING, 202, 22130}, {IDD_SIGNAL_DISTANT, 202, 22132},
    {IDD_SIGNAL_COMBINED, 202, 22134},
};

static ::testing::AssertionResult ControlShowsWhole(HWND control, const char16_t* text) {
  wchar_t cls[32] = L"";
  GetClassNameW(control, cls, 32);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  if (_wcsicmp(cls, L"Button") == 0) {
    const LONG type = style & BS_TYPEMASK;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) return CaptionFits(control, text);
    if (type != BS_GROUPBOX) return CaptionFits(control, text, 1);
  } else if (_wcsicmp(cls, L"Static") != 0) {
    return ::testing::AssertionFailure() << "not a captioned control";
  }
  HFONT font = (HFONT)GetDisplayFont(7);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm = {};
  GetTextMetricsW(dc, &tm);
  RECT rc;
  GetClientRect(control, &rc);
  const bool group = _wcsicmp(cls, L"Button") == 0;
  const bool prefix = group || !(style & SS_NOPREFIX);
  const int width = group ? rc.right - 2 * (int)tm.tmAveCharWidth : rc.right;
  RECT need = {0, 0, width, 0};
  UINT flags = DT_CALCRECT | (prefix ? 0 : DT_NOPREFIX);
  if (group || (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP || (style & SS_TYPEMASK) == SS_SIMPLE)
    flags |= DT_SINGLELINE;
  else
    flags |= DT_WORDBREAK;
  DrawTextW(dc, (const wchar_t*)text, -1, &need, flags);
  RECT line = {0, 0, 0, 0};  // for the message: the text on one line
  DrawTextW(dc, (const wchar_t*)text, -1, &line,
            DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  const int height = group ? (int)tm.tmHeight : rc.bottom;
  if (need.right <= width && need.bottom <= height) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "text needs " << need.right << " x " << need.bottom << " (one line " << line.right
         << "), room " << width << " x " << height;
}

TEST(DialogWin32, EveryCaptionShowsWholeInItsControl) {
  ASSERT_TRUE(LoadTestLanguage());
  CreateAllFonts();
  const std::string data = std::string(QUIL_TEST_DATA_DIR) + "/";
  HINSTANCE instance = GetModuleHandleW(nullptr);
  int measured = 0;
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(data, file), LANG_OK);
    HWND dlg = nullptr;
    int shown = -1;
    for (const Caption& c : kCaptions) {
      if (c.templateId != shown) {
        if (dlg) DestroyWindow(dlg);
        dlg = CreateDialogParamW(instance, MAKEINTRESOURCEW(c.templateId), nullptr, PlainProc, 0);
        if (!dlg) GTEST_SKIP() << "no window could be made (no display)";
        shown = c.templateId;
      }
      HWND control = GetDlgItem(dlg, c.control);
      ASSERT_NE(control, nullptr) << c.templateId << "/" << c.control;
      if (IsPlacedHeading(c.templateId, (uint32_t)c.control)) continue;
      measured++;
      EXPECT_TRUE(ControlShowsWhole(control, GetLangText(LANG_ID(c.text))))
          << "template " << c.templateId << " control " << c.control << " text " << c.text
          << (file[4] == u'_' ? " (German)" : "");
    }
    if (dlg) DestroyWindow(dlg);
  }
  EXPECT_GT(measured, 1100);
}

TEST(StatusTooltips, EveryPaneHasItsTextInEveryLanguage) {
  ASSERT_TRUE(LoadTestLanguage());
  const std::string data = std::string(QUIL_TEST_DATA_DIR) + "/";
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English is left loaded
    ASSERT_EQ(LoadMainLanguageFrom(data, file), LANG_OK);
    for (int pane = 0; pane < STATUS_PANE_COUNT; pane++) {
      const std::u16string text = GetLangText(LANG_ID(1420) + (uint32_t)pane);
      EXPECT_NE(text.substr(0, 3), u"?@F") << "pane " << pane << " in " << (file[4] == u'_');
      EXPECT_GT(text.size(), 0u) << "pane " << pane;
      EXPECT_LT(text.size(), 80u) << "pane " << pane;
    }
  }
}

// Return in every template: with the focus in any control that takes it, other than a multi-line
// field or a push button (which presses itself), the platform's dialog manager sends the command
// of the template's default button, which is there and enabled.
static std::vector<int> ReturnCommands;
static INT_PTR CALLBACK RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    ReturnCommands.push_back(LOWORD(wParam));
  return message == WM_INITDIALOG;
}

static bool TakesReturnForTheDefault(HWND c) {
  wchar_t cls[32] = L"";
  GetClassNameW(c, cls, 32);
  const LONG style = GetWindowLongW(c, GWL_STYLE);
  if (!IsWindowEnabled(c) || IsPushButton(c)) return false;
  if (_wcsicmp(cls, L"Edit") == 0) return !(style & ES_MULTILINE);
  if (_wcsicmp(cls, L"Button") == 0) return (style & BS_TYPEMASK) != BS_GROUPBOX;
  return _wcsicmp(cls, L"ListBox") == 0 || _wcsicmp(cls, L"ComboBox") == 0;
}

TEST(DialogWin32, ReturnPressesTheDefaultButtonOfEveryTemplate) {
  ASSERT_TRUE(LoadTestLanguage());
  CreateAllFonts();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  int checked = 0;
  for (int id : TemplateIds()) {
    HWND dlg = CreateDialogParamW(instance, MAKEINTRESOURCEW(id), nullptr, RecordingProc, 0);
    if (!dlg) continue;
    const LRESULT def = SendMessageW(dlg, DM_GETDEFID, 0, 0);
    const int defId = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : -1;
    HWND defButton = defId >= 0 ? GetDlgItem(dlg, defId) : nullptr;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!TakesReturnForTheDefault(c)) continue;
      checked++;
      EXPECT_TRUE(defButton && IsWindowEnabled(defButton))
          << "template " << id << ": no enabled default button for control " << GetDlgCtrlID(c);
      SetFocus(c);
      MSG m = {GetFocus(), WM_KEYDOWN, VK_RETURN, 1};
      ReturnCommands.clear();
      IsDialogMessageW(dlg, &m);
      EXPECT_EQ(ReturnCommands, std::vector<int>{defId})
          << "template " << id << ", Return in control " << GetDlgCtrlID(c);
    }
    DestroyWindow(dlg);
  }
  EXPECT_GT(checked, 500) << "the templates' fields, lists and boxes were tried";
}
