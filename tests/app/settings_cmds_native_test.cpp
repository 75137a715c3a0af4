// The settings commands on the native build's windowless dialogs and choosers: the colour dialog
// with its work copy, defaults and chooser; the log settings with their refusals and the empty
// folder; the general, mouse and display options with their checks; the font dialog with the
// common font dialog; the language and help files through the file dialog.
#include <gtest/gtest.h>
#include "graphics/vehicles.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "app/cursor.h"
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/editwnd.h"
#include "app/filedialog.h"
#include "app/help.h"
#include "app/netcmd.h"
#include "app/optionfile.h"
#include "app/recent.h"
#include "app/settings_cmds.h"
#include "app/tick.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "core/platform.h"
#include "core/stream.h"
#include "dialog_test_util.h"
#include "elements/element_services.h"
#include "graphics/colours.h"
#include "graphics/fonts.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile_options.h"
#include "views/block_commands.h"
#include "views/view_services.h"

namespace fs = std::filesystem;

namespace {
// The user of the dialogs: one action per opening, in order; an opening past the list cancels.
struct Script {
  // Each entry runs on one opening of a dialog, in the order the dialogs open. templates and focus
  // record every opening, including any opening beyond the list. So focus[i] shows where the
  // command put the focus on its i-th opening.
  std::vector<std::function<void(WrapWindow)>> openings;
  std::vector<uint32_t> templates, focus;
  size_t at = 0;
};
// Receives each dialog the command opens. It records the template and the focused control before
// the scripted action runs, so the recorded focus is the one the command chose. The context must
// be the Script registered in SetUp.
void User(WrapWindow dlg, uint32_t templateId, void* context) {
  Script* s = (Script*)context;
  s->templates.push_back(templateId);
  s->focus.push_back(DialogSeamFocus(dlg));
  if (s->at < s->openings.size()) s->openings[s->at++](dlg);
}

// Turns each recorded message box into its help topic minus 50000 and skips slots the seam returns
// as null. For example, a help topic of 50255 gives 255.
std::vector<int> ShownMessages() {
  std::vector<int> out;
  for (int i = 0; i < MsgSeamCallCount(); i++)
    if (const MsgBoxCall* c = MsgSeamCall(i)) out.push_back((int)c->helpTopic - 50000);
  return out;
}

// Gives "(none)" when the seam holds no text for the control, so a comparison fails readably
// instead of building a string from a null pointer.
std::u16string Text(WrapWindow dlg, uint32_t id) {
  const char16_t* t = DialogSeamText(dlg, id);
  return t ? t : u"(none)";
}

// Every test starts with the test language loaded, empty dialog and message records, the script as
// the user, no chooser callbacks and the default display colours. TearDown clears the seams and
// colours again so one test leaves nothing to the next.
class SettingsCommands : public ::testing::Test {
 protected:
  Script script;
  void SetUp() override {
    // The tests compare texts from the language tables, so a failed load stops the test here.
    ASSERT_TRUE(LoadTestLanguage());
    DialogSeamReset();
    MsgSeamReset();
    // The script is registered by address. Tests that reset it with script = Script{} assign into
    // the same object, so the registration stays valid.
    DialogSeamSetUser(User, &script);
    ChooserSeamSet(nullptr, nullptr, nullptr);
    ResetDisplayColours();
  }
  void TearDown() override {
    DialogSeamReset();
    ChooserSeamSet(nullptr, nullptr, nullptr);
    ResetDisplayColours();
  }
  // The order of the Open calls is the order of the openings the actions answer.
  void Open(std::function<void(WrapWindow)> f) { script.openings.push_back(std::move(f)); }
};

// The user picks a row of the colour list: the selection, then the list's change notice.
void SelectRow(WrapWindow dlg, int row) {
  DlgCtlListSetSel(dlg, 106, row);
  DialogSeamSend(dlg, DLGMSG_COMMAND, (uintptr_t)106 | (1u << 16), 0);
}

// The rows of the list follow kSettableColours, so the index here is also the list row. Gives -1
// for a colour that is not listed.
int RowOf(int colourNumber) {
  for (int i = 0; i < SETTABLE_COLOUR_COUNT; i++)
    if (kSettableColours[i].number == colourNumber) return i;
  return -1;
}

// ---- colours ------------------------------------------------------------------------------------------
TEST_F(SettingsCommands, ColourTableListsEachSettableColourOnce) {
  // Indexed by colour number. The ASSERT_LT before each index keeps a bad table entry from writing
  // past the array.
  bool seen[DISPLAY_COLOUR_COUNT] = {};
  for (const SettableColour& c : kSettableColours) {
    ASSERT_LT(c.number, DISPLAY_COLOUR_COUNT);
    EXPECT_FALSE(seen[c.number]) << (int)c.number;
    seen[c.number] = true;
  }
  // The sixteen custom colours of the chooser are not among them.
  for (int n = 134; n <= 149; n++) EXPECT_FALSE(seen[n]) << n;
  // The table is checked at both ends: it starts at colour 0 and ends at colour 183.
  EXPECT_EQ(kSettableColours[0].number, 0);
  EXPECT_EQ(kSettableColours[SETTABLE_COLOUR_COUNT - 1].number, 183);
}

// What the colour chooser hands back. An answer of 0 means the user cancelled.
struct ColourPick {
  uint32_t colour;
  uint32_t custom0;
  int answer;
};
// Answers the colour chooser. On cancel it returns 0 and writes nothing, so the caller must keep
// its own value. On OK it writes the colour and only the first custom slot.
int PickColour(uint32_t* colour, uint32_t custom[16], void* context) {
  ColourPick* p = (ColourPick*)context;
  if (!p->answer) return 0;
  *colour = p->colour;
  custom[0] = p->custom0;
  return 1;
}

// The same dialog runs twice, cancelled and then confirmed. The checks after the loop therefore
// show that the cancel wrote nothing and that the OK wrote the work copy.
TEST_F(SettingsCommands, CancelLeavesTheColoursAndOkWritesTheWorkCopy) {
  ColourPick pick = {0x123456, 0x00ABCDEF, 1};
  ChooserSeamSet(PickColour, nullptr, &pick);
  const int row = RowOf(16);
  const uint32_t before16 = GetColour(16);
  // Cancel comes first, so whatever ends up in colour 16 can only come from the OK run.
  for (uint32_t button : {(uint32_t)DLGID_CANCEL, (uint32_t)DLGID_OK}) {
    // A fresh script on each pass makes at count only this pass's openings. The lambda captures
    // row and button by reference, which works because it runs inside ColourSettingsCommand within
    // the same iteration.
    script = Script{};
    Open([&](WrapWindow dlg) {
      ASSERT_EQ(DialogSeamListCount(dlg, 106), SETTABLE_COLOUR_COUNT);
      EXPECT_EQ(std::u16string(DialogSeamListText(dlg, 106, 0)),
                std::u16string(GetLangText(kSettableColours[0].textId)));
      SelectRow(dlg, row);
      DialogSeamPress(dlg, 120);  // choose
      // The work swatch already shows the pick before OK. The default swatch is compared with the
      // top byte masked off, because swatches hold only the low 24 bits.
      EXPECT_EQ(ChooserSeamSwatch(280), 0x123456u);
      EXPECT_EQ(ChooserSeamSwatch(281), GetDefaultColour(16) & 0xFFFFFF);
      EXPECT_TRUE(DialogSeamEnabled(dlg, 121));
      DialogSeamPress(dlg, button);
    });
    ColourSettingsCommand();
    // One opening per command: OK or Cancel closes the dialog without reopening it.
    ASSERT_EQ(script.at, 1u);
  }
  // before16 equals the default only because SetUp reset the display colours.
  EXPECT_EQ(before16, GetDefaultColour(16));
  EXPECT_EQ(GetColour(16) & 0xFFFFFF, 0x123456u);
  // The chooser supplies only the low 24 bits, and the top byte of the old value is kept.
  EXPECT_EQ(GetColour(16) & 0xFF000000u, before16 & 0xFF000000u) << "the colour class stays";
  // The chooser's custom colours are display colours 134..149, stored on its OK.
  EXPECT_EQ(GetColour(134) & 0xFFFFFF, 0xABCDEFu);
}

// Colour 16 is in the list and colour 140 is not. After button 122, only 16 is back at its
// default.
TEST_F(SettingsCommands, AllDefaultsResetsOnlyTheListedColours) {
  SetColour(16, 0x00010203);
  SetColour(140, 0x00040506);  // a custom colour of the chooser: not in the list
  script = Script{};
  Open([](WrapWindow dlg) { DialogSeamPress(dlg, 122); });
  ColourSettingsCommand();
  EXPECT_EQ(GetColour(16), GetDefaultColour(16));
  EXPECT_EQ(GetColour(140), 0x00040506u);
}

// Row 17 gets a colour different from its default, while row 18 keeps its default, so button 121
// can be seen following the selected row.
TEST_F(SettingsCommands, SwatchesTextsAndTheDefaultButtonFollowTheRow) {
  ColourPick pick = {0x00FF8000, 0, 1};
  ChooserSeamSet(PickColour, nullptr, &pick);
  // The top byte is taken from the default so that only the RGB part differs.
  SetColour(17, (GetDefaultColour(17) & 0xFF000000u) | 0x00030201);
  const int row17 = RowOf(17), row18 = RowOf(18);
  Open([&](WrapWindow dlg) {
    SelectRow(dlg, row18);
    EXPECT_FALSE(DialogSeamEnabled(dlg, 121)) << "the row holds its default";
    SelectRow(dlg, row17);
    EXPECT_TRUE(DialogSeamEnabled(dlg, 121));
    EXPECT_EQ(ChooserSeamSwatch(280), 0x00030201u);
    // The value 0x00030201 shows as red 1, green 2, blue 3, so the low byte is read as red. The
    // text is label 11502 followed by the three decimals.
    std::u16string rgb = std::u16string(GetLangText(11502)) + u" 1,2,3";
    EXPECT_EQ(Text(dlg, 200), rgb);
    // A double click in the default swatch takes the default.
    DialogSeamSend(dlg, DLGMSG_COMMAND, (uintptr_t)281 | (1u << 16), 0);
    // Taking the default makes the work colour equal to the default again, so button 121 goes
    // disabled.
    EXPECT_FALSE(DialogSeamEnabled(dlg, 121));
    EXPECT_EQ(ChooserSeamSwatch(280), GetDefaultColour(17) & 0xFFFFFF);
    // A click in the work swatch and a double click in the list open the chooser.
    DialogSeamSend(dlg, DLGMSG_COMMAND, (uintptr_t)280, 0);
    EXPECT_EQ(ChooserSeamColourRuns(), 1);
    EXPECT_EQ(ChooserSeamSwatch(280), 0x00FF8000u);
    DialogSeamSend(dlg, DLGMSG_COMMAND, (uintptr_t)106 | (2u << 16), 0);
    EXPECT_EQ(ChooserSeamColourRuns(), 2);
    DialogSeamPress(dlg, DLGID_CANCEL);
  });
  // The row chosen last is selected again the next time.
  Open([&](WrapWindow dlg) {
    // The row selected last (row17), not the first one selected, comes back in the second command.
    EXPECT_EQ(DialogSeamListSel(dlg, 106), row17);
    DialogSeamPress(dlg, DLGID_HELP);
    EXPECT_EQ(DialogSeamLastHelpTopic(), 41002u);
    DialogSeamPress(dlg, DLGID_CANCEL);
  });
  ColourSettingsCommand();
  ColourSettingsCommand();
  EXPECT_EQ(script.at, 2u);
  EXPECT_EQ(GetColour(17) & 0xFFFFFF, 0x00030201u) << "cancelled";
}

// Calls the chooser directly. While it runs, the seam sees dialog level 0 and a simulation flag of
// 0. Afterwards the level is back at -1 and the flag at 1, both on cancel and on OK.
TEST_F(SettingsCommands, ColourChooserIsADialogLevelAndHoldsTheSimulation) {
  ColourPick pick = {0x00445566, 0x00112233, 0};
  ChooserSeamSet(PickColour, nullptr, &pick);
  SimulationRunningFlag = 1;
  const uint32_t custom = GetColour(134);
  // Cancelled: the initial colour comes back and nothing changes.
  EXPECT_EQ(ChooseColourDialog(nullptr, 0x00010101), 0x00010101u);
  EXPECT_EQ(ChooserSeamDialogLevelSeen(), 0);
  EXPECT_EQ(ChooserSeamRunningSeen(), 0);
  EXPECT_EQ(SimulationRunningFlag, 1);
  EXPECT_EQ(GetColour(134), custom);
  EXPECT_EQ(GetDialogLevel(), -1);
  pick.answer = 1;
  EXPECT_EQ(ChooseColourDialog(nullptr, 0x00010101), 0x00445566u);
  // On OK the chooser's first custom slot lands in colour 134, as it does through the colour
  // command.
  EXPECT_EQ(GetColour(134) & 0xFFFFFF, 0x00112233u);
  EXPECT_EQ(SimulationRunningFlag, 1);
  // Cleared so that later tests do not start with a running simulation.
  SimulationRunningFlag = 0;
}

// ---- log settings ---------------------------------------------------------------------------------------
class LogSettings : public SettingsCommands {
 protected:
  // Hold the folders found before the test, so TearDown can put them back.
  char16_t savedLog[STREAM_PATH_CHARS], savedNet[STREAM_PATH_CHARS];
  void SetUp() override {
    SettingsCommands::SetUp();
    GetKindFolder(FILE_KIND_LOG, savedLog);
    GetKindFolder(FILE_KIND_NETWORK, savedNet);
    // The network folder is given a known value because an empty log folder falls back to it.
    SetKindFolder(FILE_KIND_NETWORK, u"C:\\Nets\\");
    SetKindFolder(FILE_KIND_LOG, u"C:\\Logs\\");
    // The flags, the separator and the comment character, in the order GetLogSettings returns
    // them. Each test starts at flags 3, ',' and ';'.
    SetLogSettings(3, u',', u';');
  }
  void TearDown() override {
    SetKindFolder(FILE_KIND_LOG, savedLog);
    SetKindFolder(FILE_KIND_NETWORK, savedNet);
    SetLogSettings(3, u',', u';');
    SettingsCommands::TearDown();
  }
  // Reads one kind's folder into a buffer of STREAM_PATH_CHARS and returns it as a string.
  static std::u16string Folder(int kind) {
    char16_t f[STREAM_PATH_CHARS];
    GetKindFolder(kind, f);
    return f;
  }
};

// Each refusal shows one message and reopens the dialog with the focus on the refused control. So
// openings 2 to 4 begin on 470, 141 and 142, and the messages come in order 255, 256, 257.
TEST_F(LogSettings, RefusedValuesReopenOnTheirFieldAndOkStoresAll) {
  Open([](WrapWindow dlg) {
    EXPECT_EQ(Text(dlg, 140), u"C:\\Logs\\");
    EXPECT_EQ(DialogSeamChecked(dlg, 470), 1);
    EXPECT_EQ(DialogSeamChecked(dlg, 471), 1);
    EXPECT_EQ(DialogSeamChecked(dlg, 400), 1);
    DialogSeamClick(dlg, 470);
    // With both 470 and 471 unchecked, the OK is refused with message 255.
    DialogSeamClick(dlg, 471);  // no kind of entry left
    DialogSeamPress(dlg, DLGID_OK);
  });
  Open([](WrapWindow dlg) {
    DialogSeamClick(dlg, 472);
    DialogSeamClick(dlg, 402);
    DialogSeamType(dlg, 141, u"");
    DialogSeamPress(dlg, DLGID_OK);
  });
  Open([](WrapWindow dlg) {
    DialogSeamType(dlg, 141, u"|");
    // The '|' in 141 passes, but the control character in 142 is refused with message 257.
    DialogSeamType(dlg, 142, u"\x1F");
    DialogSeamPress(dlg, DLGID_OK);
  });
  Open([](WrapWindow dlg) {
    DialogSeamType(dlg, 142, u"#");
    DialogSeamType(dlg, 140, u"  D:\\Log");
    DialogSeamPress(dlg, DLGID_OK);
  });
  LogSettingsCommand();
  ASSERT_EQ(script.at, 4u);
  EXPECT_EQ(script.focus[1], 470u);
  EXPECT_EQ(script.focus[2], 141u);
  EXPECT_EQ(script.focus[3], 142u);
  // The fourth OK stores everything, so no fourth message appears.
  EXPECT_EQ(ShownMessages(), (std::vector<int>{255, 256, 257}));
  uint32_t flags = 0;
  char16_t sep = 0, comm = 0;
  GetLogSettings(&flags, &sep, &comm, nullptr);
  // The starting flags 3 end as 16 | 4 = 20, made from the clicks over all four openings.
  EXPECT_EQ(flags, 16u | 4u);
  EXPECT_EQ(sep, u'|');
  EXPECT_EQ(comm, u'#');
  EXPECT_EQ(Folder(FILE_KIND_LOG), u"D:\\Log\\");
}

// A blank folder is not refused. The OK stores the flags with 401's bit 8 added (3 | 8 = 11),
// shows message 258 and takes the network folder.
TEST_F(LogSettings, AnEmptyFolderFallsBackToTheNetworkFolder) {
  Open([](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"   ");
    DialogSeamClick(dlg, 401);
    DialogSeamPress(dlg, DLGID_OK);
  });
  LogSettingsCommand();
  EXPECT_EQ(ShownMessages(), (std::vector<int>{258}));
  EXPECT_EQ(Folder(FILE_KIND_LOG), u"C:\\Nets\\");
  uint32_t flags = 0;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  EXPECT_EQ(flags, 3u | 8u);
}

// The checks run only on OK: cancelling with a blank folder and an unchecked box shows nothing and
// stores nothing.
TEST_F(LogSettings, CancelChangesNothing) {
  Open([](WrapWindow dlg) {
    DialogSeamType(dlg, 140, u"");
    DialogSeamClick(dlg, 470);
    DialogSeamPress(dlg, DLGID_CANCEL);
  });
  LogSettingsCommand();
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_EQ(Folder(FILE_KIND_LOG), u"C:\\Logs\\");
  uint32_t flags = 0;
  GetLogSettings(&flags, nullptr, nullptr, nullptr);
  EXPECT_EQ(flags, 3u);
}

// ---- general options ----------------------------------------------------------------------------------------
class GeneralOptions : public SettingsCommands {
 protected:
  // Counts calls of the menu rebuild hook. Self lets the static hook, which gets no context, reach
  // the fixture.
  int rebuilt = 0;
  static GeneralOptions* Self;
  static void Rebuild() { Self->rebuilt++; }
  // Keeps the original hook so TearDown can restore FileCommands.
  void (*savedRebuild)() = nullptr;
  void SetUp() override {
    SettingsCommands::SetUp();
    // Known starting values: 3 backups, 20 recent files, both code pages -1, and default autosave
    // with interval 0. GoodValuesAreStored reads these back as field texts.
    SetBackupCount(3);
    SetRecentShownCount(20);
    SetConversionCodePages(-1, -1);
    SetAutosaveOptions(AUTOSAVE_BITS_DEFAULT, 0);
    Self = this;
    savedRebuild = FileCommands.rebuildRecentMenus;
    FileCommands.rebuildRecentMenus = Rebuild;
  }
  void TearDown() override {
    FileCommands.rebuildRecentMenus = savedRebuild;
    SetConversionCodePages(-1, -1);
    SetAutosaveOptions(AUTOSAVE_BITS_DEFAULT, 0);
    SettingsCommands::TearDown();
  }
};
GeneralOptions* GeneralOptions::Self = nullptr;

// Each case has one bad field. The refusal reopens the dialog on that field, and the second,
// unscripted opening cancels, so the command returns DLGR_CANCEL and the backup count stays 3.
TEST_F(GeneralOptions, BadFieldsAreReportedInTheirOrder) {
  struct Case {
    uint32_t field;
    std::u16string text;
    int message;
  };
  // A number out of range and a non-number get the same message: "1001" and "x" both give 319 in
  // field 140. Likewise "0:00" and "24:00" both give 357 in field 144.
  const Case cases[] = {
      {140, u"1001", 319}, {140, u"x", 319},    {141, u"33", 329},    {142, u"4711", 358},
      {143, u"12", 359},   {144, u"0:00", 357}, {144, u"24:00", 357},
  };
  for (const Case& c : cases) {
    script = Script{};
    // Reset per case so ShownMessages holds only this case's message.
    MsgSeamReset();
    Open([&](WrapWindow dlg) {
      if (c.field == 144) DialogSeamClick(dlg, 401);  // autosave on
      DialogSeamType(dlg, c.field, c.text.c_str());
      DialogSeamPress(dlg, DLGID_OK);
    });
    EXPECT_EQ(GeneralOptionsCommand(), DLGR_CANCEL);
    ASSERT_EQ(script.at, 1u);
    // Two openings: the scripted one and the reopening on the refused field.
    ASSERT_EQ(script.focus.size(), 2u);
    EXPECT_EQ(script.focus[1], c.field) << (int)c.field;
    EXPECT_EQ(ShownMessages(), (std::vector<int>{c.message})) << (int)c.field;
    EXPECT_EQ(GetBackupCount(), 3);
  }
}

TEST_F(GeneralOptions, GoodValuesAreStored) {
  Open([](WrapWindow dlg) {
    EXPECT_EQ(Text(dlg, 140), u"3");
    EXPECT_EQ(Text(dlg, 141), u"20");
    EXPECT_EQ(Text(dlg, 142), u"");
    EXPECT_EQ(DialogSeamChecked(dlg, 400), 1);
    DialogSeamType(dlg, 140, u"12");
    DialogSeamType(dlg, 141, u"8");
    DialogSeamType(dlg, 142, u"");  // empty: the system's code page
    DialogSeamType(dlg, 143, u"1252");
    DialogSeamClick(dlg, 402);  // autosave every time
    DialogSeamType(dlg, 144, u"1:30");
    DialogSeamClick(dlg, 404);  // real time
    DialogSeamClick(dlg, 470);
    DialogSeamPress(dlg, DLGID_OK);
  });
  const int saveAtExit = SaveSettingsAtExit;
  EXPECT_EQ(GeneralOptionsCommand(), 0);
  EXPECT_EQ(GetBackupCount(), 12);
  EXPECT_EQ(RecentShownCount, 8);
  EXPECT_EQ(rebuilt, 1);
  // An empty field 142 is stored as -1, and field 143 gives CpUniAnsi 1252.
  EXPECT_EQ(CpAnsiUni, -1);
  EXPECT_EQ(CpUniAnsi, 1252);
  int32_t interval = 0;
  // After the click on 402, the low two bits of the autosave options are 0.
  EXPECT_EQ(GetAutosaveOptions(&interval) & 3u, 0u);
  EXPECT_EQ(interval, 5400);
  // Box 470 flips SaveSettingsAtExit. The test restores it and the recent count itself, because
  // TearDown does not.
  EXPECT_EQ(SaveSettingsAtExit, !saveAtExit);
  SaveSettingsAtExit = saveAtExit;
  SetRecentShownCount(20);
}

// Box 471 reads "clock the simulation by the timer": checked is option ViaTimer 'T' (loop mode 0).
TEST_F(GeneralOptions, TheTimerBoxShowsAndSetsTheTimerClock) {
  // Restored at the end because the fixture does not touch loopMode.
  const uint32_t saved = DocState.loopMode;
  // For both modes, the box shows checked only for mode 0. One click and OK store the other mode,
  // 1 - mode.
  for (uint32_t mode = 0; mode <= 1; mode++) {
    DocState.loopMode = mode;
    script = Script{};
    Open([&](WrapWindow dlg) {
      EXPECT_EQ(DialogSeamChecked(dlg, 471), mode == 0 ? 1 : 0) << mode;
      DialogSeamClick(dlg, 471);
      DialogSeamPress(dlg, DLGID_OK);
    });
    EXPECT_EQ(GeneralOptionsCommand(), 0);
    EXPECT_EQ(DocState.loopMode, 1 - mode);
  }
  DocState.loopMode = saved;
}

// An interval of 600 seconds shows as "0:10". Clicking 400 turns autosave off, so the text in 144
// is never checked and the interval is stored as 0 without a message.
TEST_F(GeneralOptions, AutosaveOffTakesAnyIntervalAsZero) {
  SetAutosaveOptions(AUTOSAVE_BITS_DEFAULT, 600);
  Open([](WrapWindow dlg) {
    EXPECT_EQ(DialogSeamChecked(dlg, 401), 1);
    EXPECT_EQ(Text(dlg, 144), u"0:10");
    DialogSeamClick(dlg, 400);
    DialogSeamType(dlg, 144, u"nonsense");
    DialogSeamPress(dlg, DLGID_OK);
  });
  EXPECT_EQ(GeneralOptionsCommand(), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  int32_t interval = -1;
  GetAutosaveOptions(&interval);
  EXPECT_EQ(interval, 0);
  // The recent count stayed at 20, so the menus are not rebuilt; they are rebuilt only on a
  // change.
  EXPECT_EQ(rebuilt, 0) << "the recent-file count did not change";
}

// ---- mouse options -----------------------------------------------------------------------------------------
TEST_F(SettingsCommands, MouseOptionsWriteTheBitsAndTheEdgeScrollSilently) {
  SetMouseOptions(1 | 8 | 64);
  SetEdgeScrollInterval(30);
  SetCursorStyle(51);
  struct Case {
    std::u16string edge;
    int expected;
  };
  // "5", "abc" and "101" all store 55 without a message, while "100" is kept. The first case shows
  // that a bad value does not keep the old 30 either.
  for (const Case& c : {Case{u"5", 55}, Case{u"abc", 55}, Case{u"100", 100}, Case{u"101", 55}}) {
    script = Script{};
    Open([&](WrapWindow dlg) {
      DialogSeamType(dlg, 143, c.edge.c_str());
      DialogSeamPress(dlg, DLGID_OK);
    });
    // DLGR_OK is returned even when the typed value was replaced.
    EXPECT_EQ(MouseOptionsCommand(), DLGR_OK);
    EXPECT_EQ(GetEdgeScrollInterval(), c.expected) << (const char*)nullptr;
  }
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // The four OKs without clicks leave the option bits as they were.
  EXPECT_EQ(GetMouseOptions(), 1u | 8u | 64u);
  script = Script{};
  Open([](WrapWindow dlg) {
    EXPECT_EQ(DialogSeamChecked(dlg, 401), 1);
    EXPECT_EQ(DialogSeamChecked(dlg, 470), 1);
    EXPECT_EQ(DialogSeamChecked(dlg, 402), 1);
    // Clicking 400, 470 and 403 leaves only bit 64 and moves the cursor style from 51 to 52.
    DialogSeamClick(dlg, 400);
    DialogSeamClick(dlg, 470);
    DialogSeamClick(dlg, 403);
    DialogSeamPress(dlg, DLGID_OK);
  });
  MouseOptionsCommand();
  EXPECT_EQ(GetMouseOptions(), 64u) << "other bits stay";
  EXPECT_EQ(GetCursorStyle(), 52);
  SetCursorStyle(51);
  SetMouseOptions(9);
}

// ---- display options -----------------------------------------------------------------------------------------
TEST_F(SettingsCommands, DisplayOptionsSwitchTheirOwnersAndKeepABadFrameRate) {
  // Frame rate 25, the display switches reset, the zoom-2 state saved, and block mark mode 4 as
  // the start.
  EditViews.frameRate = 25;
  ResetDisplaySwitches();
  const int zoom2 = IsZoom2Enabled();
  SetBlockMarkMode(4);
  Open([](WrapWindow dlg) {
    EXPECT_EQ(Text(dlg, 140), u"25");
    EXPECT_EQ(DialogSeamChecked(dlg, 479), 0);
    DialogSeamClick(dlg, 479);  // block marking on
    EXPECT_TRUE(DialogSeamEnabled(dlg, 488));
    EXPECT_EQ(DialogSeamChecked(dlg, 488), IsZoom2Enabled());
    DialogSeamClick(dlg, 488);  // zoom-2 vehicle graphics
    EXPECT_EQ(DialogSeamChecked(dlg, 472), ShowOption[1]);
    DialogSeamClick(dlg, 472);  // option 1
    DialogSeamClick(dlg, 474);  // option 6
    DialogSeamClick(dlg, 483);  // ballast
    DialogSeamClick(dlg, 490);  // annotation bit 2
    DialogSeamClick(dlg, 495);  // annotation bit 0x8000
    DialogSeamClick(dlg, 481);  // display-mode bit 2
    DialogSeamType(dlg, 140, u"61");
    DialogSeamPress(dlg, DLGID_OK);
  });
  // Read before the command runs, because the lambda runs inside DisplayOptionsCommand.
  const int one = ShowOption[1], six = ShowOption[6], ballast = ShowBallast;
  EXPECT_EQ(DisplayOptionsCommand(), DLGR_OK);
  EXPECT_EQ(ShowOption[1], !one);
  EXPECT_EQ(ShowOption[6], !six);
  EXPECT_EQ(ShowBallast, !ballast);
  // The mask holds exactly the two clicked bits, so it was empty after ResetDisplaySwitches.
  EXPECT_EQ(AnnotationMask, 2u | 0x8000u);
  EXPECT_EQ(CycleDisplayMode & 7u, 2u);
  EXPECT_EQ(EditViews.frameRate, 25) << "61 is refused without a message";
  EXPECT_EQ(IsZoom2Enabled(), !zoom2) << "box 488 switches the zoom-2 graphics";
  // Puts the zoom-2 state back to what it was before the test.
  SetZoom2Option(zoom2, 0);
  EXPECT_EQ(SetBlockMarkMode(3), 1);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  script = Script{};
  Open([](WrapWindow dlg) {
    EXPECT_EQ(DialogSeamChecked(dlg, 479), 1);
    DialogSeamClick(dlg, 479);  // and off again
    DialogSeamType(dlg, 140, u"60");
    DialogSeamPress(dlg, DLGID_OK);
  });
  DisplayOptionsCommand();
  EXPECT_EQ(EditViews.frameRate, 60);
  // 60 is accepted, and the interval follows by integer division: 1000 / 60 = 16.
  EXPECT_EQ(EditViews.frameInterval, 1000 / 60);
  EXPECT_EQ(SetBlockMarkMode(3), 0);
  // Restores 25 and its interval of 1000 / 25 = 40.
  EditViews.frameRate = 25;
  EditViews.frameInterval = 40;
  ResetDisplaySwitches();
}

// ---- fonts ----------------------------------------------------------------------------------------------------
struct FontPick {
  int answer;
  int fixedSeen = -1;
};
// On OK it sets the face, a height of -17, a weight of 700 and italic.
int PickFont(FontSetting* f, int fixedPitchOnly, void* context) {
  FontPick* p = (FontPick*)context;
  p->fixedSeen = fixedPitchOnly;
  if (!p->answer) return 0;
  CopyString(f->face, u"Pick Mono");
  f->height = -17;
  f->weight = 700;
  f->italic = 1;
  return 1;
}

// Display font 1 is created from zeros, and its info read back is the reference. The first opening
// presses button 123 and the chooser cancels. The dialog then opens again, and the second opening
// presses Help and OK.
TEST_F(SettingsCommands, FontDialogCancelKeepsTheFontAndTheDialogOpen) {
  CreateDisplayFont1(0, 0, 0, 0, 0, 0, 0, nullptr);
  FontPick pick = {0};
  ChooserSeamSet(nullptr, PickFont, &pick);
  char16_t face[FONT_FACE_CHARS];
  int32_t height = 0;
  GetDisplayFontInfo1(&height, nullptr, nullptr, nullptr, nullptr, nullptr, face);
  const std::u16string before = face;
  std::u16string line;
  Open([&](WrapWindow dlg) {
    line = Text(dlg, 193);  // the static of button 123: display font 1
    DialogSeamPress(dlg, 123);
  });
  Open([&](WrapWindow dlg) {
    DialogSeamPress(dlg, DLGID_HELP);
    DialogSeamPress(dlg, DLGID_OK);
  });
  FontSettingsCommand();
  EXPECT_EQ(DialogSeamLastHelpTopic(), 41003u);
  EXPECT_EQ(script.at, 2u) << "the dialog opens again after the cancelled common dialog";
  EXPECT_EQ(ChooserSeamFontRuns(), 1);
  EXPECT_EQ(pick.fixedSeen, 1);
  EXPECT_EQ(ChooserSeamDialogLevelSeen(), 0);
  // The static next to a button shows the face name followed by the sample text.
  EXPECT_EQ(line, before + u" ABCD \u00C4\u00D6\u00DC");
  int32_t after = 0;
  GetDisplayFontInfo1(&after, nullptr, nullptr, nullptr, nullptr, nullptr, face);
  EXPECT_EQ(std::u16string(face), before);
  EXPECT_EQ(after, height);
}

// Button 126 takes the pick for display font 7, and the reopened dialog shows the new face in
// static 196. Button 128 then resets all fonts.
TEST_F(SettingsCommands, FontDialogTakesAChoiceAndResetsAll) {
  FontPick pick = {1};
  ChooserSeamSet(nullptr, PickFont, &pick);
  Open([](WrapWindow dlg) { DialogSeamPress(dlg, 126); });  // display font 7
  Open([](WrapWindow dlg) {
    EXPECT_EQ(Text(dlg, 196), u"Pick Mono ABCD \u00C4\u00D6\u00DC");
    DialogSeamPress(dlg, DLGID_OK);
  });
  FontSettingsCommand();
  EXPECT_EQ(pick.fixedSeen, 0);
  char16_t face[FONT_FACE_CHARS];
  int32_t height = 0, weight = 0;
  uint32_t italic = 0;
  GetDisplayFontInfo7(&height, nullptr, &weight, nullptr, nullptr, &italic, face);
  EXPECT_EQ(std::u16string(face), u"Pick Mono");
  EXPECT_EQ(height, -17);
  EXPECT_EQ(weight, 700);
  EXPECT_EQ(italic, 1u);
  script = Script{};
  Open([](WrapWindow dlg) { DialogSeamPress(dlg, 128); });
  Open([](WrapWindow dlg) { DialogSeamPress(dlg, DLGID_OK); });
  FontSettingsCommand();
  GetDisplayFontInfo7(&height, nullptr, &weight, nullptr, nullptr, &italic, face);
  // Shows only that the face moved away from the pick.
  EXPECT_NE(std::u16string(face), u"Pick Mono");
}

// ---- language and help files -------------------------------------------------------------------------------
struct FileChoice {
  std::u16string choice;
  uint32_t titleId = 0;
  std::u16string extension;
};
// Records the title and extension before deciding, so the cancelled runs can still check them. The
// copy is limited to FILEDLG_NAME_CHARS.
int ChooseFile(FileDialogRun* run, void* context) {
  FileChoice* c = (FileChoice*)context;
  c->titleId = run->titleId;
  // A null default extension is recorded as an empty string.
  c->extension = run->defaultExtension ? run->defaultExtension : u"";
  if (c->choice.empty()) return 0;
  CopyStringLimited(run->file, c->choice.c_str(), FILEDLG_NAME_CHARS);
  return 1;
}

class FileSettings : public SettingsCommands {
 protected:
  FileChoice files;
  char16_t savedProgram[STREAM_PATH_CHARS];
  std::string dir;
  std::u16string folder;
  int refreshed = -1;
  static FileSettings* Self;
  static void Refresh(int texts) { Self->refreshed = texts; }
  void SetUp() override {
    SettingsCommands::SetUp();
    GetKindFolder(FILE_KIND_PROGRAM, savedProgram);
    // A fresh output folder for each test. remove_all comes first because copy_file fails when the
    // target already exists.
    dir = std::string(QUIL_TEST_BINARY_DIR) + "/settings_cmds_out/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(QUIL_TEST_DATA_DIR) + "/quil.lng", dir + "quil.lng");
    fs::copy_file(std::string(QUIL_TEST_DATA_DIR) + "/quil_de.lng", dir + "quil_de.lng");
    // broken.lng exists but is not a language file, and quil2.chm exists so the help check finds
    // it.
    std::ofstream(dir + "broken.lng") << "this is no language file\n";
    std::ofstream(dir + "quil2.chm") << "help";
    // Widens the path byte by byte, one char16_t per byte.
    folder = std::u16string(dir.begin(), dir.end());
    SetKindFolder(FILE_KIND_PROGRAM, folder.c_str());
    FileDialogSeamSetUser(ChooseFile, &files);
    Self = this;
    // The refresh hook records its argument; -1 means it was not called.
    FrameRefreshWindows = Refresh;
  }
  void TearDown() override {
    FrameRefreshWindows = nullptr;
    FileDialogSeamSetUser(nullptr, nullptr);
    // Reloads the base language and names so that later tests see the base texts again.
    LoadLanguageFile(u"quil.lng", 1);
    SetKindFolder(FILE_KIND_PROGRAM, savedProgram);
    CopyString(LanguageFileName, u"quil.lng");
    SetHelpFileName(u"quil.chm");
    SettingsCommands::TearDown();
  }
};
FileSettings* FileSettings::Self = nullptr;

// The command stores only the file name without the folder, switches the texts (8101 becomes
// "Abbrechen") and refreshes the windows with 1.
TEST_F(FileSettings, AChosenLanguageFileIsLoadedAndKeptForTheOptionFile) {
  files.choice = folder + u"quil_de.lng";
  EXPECT_EQ(LanguageFileCommand(0), 0);
  EXPECT_EQ(files.titleId, 11420u);
  EXPECT_EQ(files.extension, u"lng");
  EXPECT_EQ(std::u16string(LanguageFileName), u"quil_de.lng");
  EXPECT_EQ(std::u16string(GetLangText(8101)), u"Abbrechen");
  EXPECT_EQ(refreshed, 1) << "titles and menu texts are set anew";
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(FileSettings, ALanguageFileThatDoesNotLoadKeepsTheTexts) {
  struct Case {
    std::u16string file;
    int message;
  };
  for (const Case& c : {Case{u"missing.lng", 193}, Case{u"broken.lng", 194}}) {
    MsgSeamReset();
    refreshed = -1;
    files.choice = folder + c.file;
    EXPECT_EQ(LanguageFileCommand(0), 1);
    // (the loader reports where a faulty file goes wrong before the command's message)
    ASSERT_GE(MsgSeamCallCount(), 1);
    // A missing file ends with message 193 and a broken one with 194. Either way the command
    // returns 1, and the name, texts and windows stay as they were.
    EXPECT_EQ(ShownMessages().back(), c.message);
    EXPECT_EQ(std::u16string(LanguageFileName), u"quil.lng");
    EXPECT_EQ(std::u16string(GetLangText(8101)), u"Cancel");
    EXPECT_EQ(refreshed, -1);
  }
  // Cancelled: nothing at all.
  MsgSeamReset();
  files.choice.clear();
  // LanguageFileCommand(1) asks with title 11430 and extension "lnv", and a cancel shows nothing.
  EXPECT_EQ(LanguageFileCommand(1), 1);
  EXPECT_EQ(files.titleId, 11430u);
  EXPECT_EQ(files.extension, u"lnv");
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

// A help file that does not exist gives message 197 and leaves the name. An existing file is
// stored by name alone and returns 0.
TEST_F(FileSettings, AHelpFileIsTakenOnlyWhenItExists) {
  files.choice = folder + u"nothing.chm";
  EXPECT_EQ(HelpFileCommand(), 1);
  EXPECT_EQ(ShownMessages(), (std::vector<int>{197}));
  EXPECT_EQ(std::u16string(GetHelpFileName()), u"quil.chm");
  MsgSeamReset();
  files.choice = folder + u"quil2.chm";
  EXPECT_EQ(HelpFileCommand(), 0);
  EXPECT_EQ(std::u16string(GetHelpFileName()), u"quil2.chm");
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

}  // namespace

#include "app/commands.h"
#include "../resources/menus.h"
namespace {
// Every settings command has a row with an action and counts as enabled when asked with 0.
TEST(SettingsCommandTable, EverySettingsCommandHasItsAction) {
  for (int id : {CMD_VIEW_OPTIONS, CMD_SETTINGS_OPTIONS, CMD_FONTS, CMD_MORE_OPTIONS,
                 CMD_LOG_SETTINGS, CMD_SAVE_SETTINGS_NOW, CMD_COLOURS, CMD_LANGUAGE_FILE,
                 CMD_SECOND_LANGUAGE_FILE, CMD_HELP_FILE}) {
    const CommandRow* r = FindCommandRow(id);
    ASSERT_NE(r, nullptr) << id;
    EXPECT_NE(r->action, nullptr) << id;
    EXPECT_TRUE(IsCommandEnabled(id, 0)) << id;
  }
  // The export options keep rows of their own.
  EXPECT_NE(FindCommandRow(CMD_PICTURE_EXPORT_OPTIONS)->action, nullptr);
  EXPECT_NE(FindCommandRow(CMD_TEXT_EXPORT_OPTIONS)->action, nullptr);
}
}  // namespace
