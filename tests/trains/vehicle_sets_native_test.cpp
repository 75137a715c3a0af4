// Loading and removing vehicle sets over the generated "quil.fzg" and the generated user
// vehicle-graphic files: the set lists in name order, the group listings, the search by names
// (each option bit) and by "#from-to" ranges (the 32-bit wrap mended), a read error, a full buffer,
// F12, and through the native dialog seam the choice (groups, search form, preview, typed and
// double-clicked choices, the only set of a list) and the removal of used and unused sets.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "app/dialog_ctl.h"
#include "app/dialog_seam.h"
#include "app/infobox_platform.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "core/platform_native.h"
#include "core/stream.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "tests/app/dialog_test_util.h"
#include "trains/headless_run.h"
#include "trains/train_dialogs.h"
#include "trains/vehicle_sets.h"

using namespace headless;

namespace {
// Keys of sets in the generated "quil.fzg".
constexpr uint32_t kSteam = 40321 * 16, kShuntingSteam = 16 * 16, kMountainSteam = 30010 * 16;
constexpr uint32_t kSuspended = 31510 * 16, kStraddle = 31520 * 16;
constexpr uint32_t kKeys16To31[] = {16, 18, 20, 22, 24, 26, 28, 31};
constexpr int kUnits = 20000;

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string Narrow(const char16_t* s, int n) {
  std::string out;
  for (int i = 0; i < n && s[i]; i++) out += (char)s[i];
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
uint32_t UserCode(int file, int record) {
  return VG_USER | (uint32_t)((file - 1) * 10 + record) << 4;
}
void NameUserFile(int n, const char* name) {
  CopyStringLimited(DocState.vehicleFiles[n - 1], Wide(name).c_str(), USER_FILE_NAME + 1);
}

struct Line {
  uint32_t id;
  std::string name, number;
};
// The lines of a list buffer, checked for their form on the way.
std::vector<Line> Lines(const char16_t* buffer) {
  std::vector<Line> out;
  for (const char16_t* p = buffer; *p; p += SET_LINE_UNITS) {
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[3], 0);
    EXPECT_EQ(p[36], 2);
    EXPECT_EQ(p[44], 0);
    out.push_back({SetIdOfLine(p), Narrow(p + 4, 32), Narrow(p + 37, 7)});
  }
  return out;
}
std::vector<std::string> Names(const char16_t* buffer) {
  std::vector<std::string> n;
  for (const Line& l : Lines(buffer)) n.push_back(l.name);
  return n;
}
std::vector<uint32_t> Ids(const char16_t* buffer) {
  std::vector<uint32_t> n;
  for (const Line& l : Lines(buffer)) n.push_back(l.id);
  return n;
}
int MessageNumber(int n) {
  const MsgBoxCall* c = MsgSeamCall(n);
  return c ? (int)c->helpTopic - 50000 : 0;
}

struct VehicleSets : ::testing::Test {
  std::vector<char16_t> buffer = std::vector<char16_t>(kUnits);
  void SetUp() override {
    ResetNetwork();
    DialogSeamReset();
    MsgSeamReset();
    ResetVehicleSetChoice();
    ASSERT_TRUE(LoadTestLanguage());
    StreamInit();
    std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
    SetKindFolder(FILE_KIND_PROGRAM, Wide(dir).c_str());
    ASSERT_EQ(LoadLanguageFile(u"quil.lnv", 0), LANG_OK);  // the set and vehicle names
    ASSERT_EQ(LoadCollationFile(), 0);                     // the sort keys, as at start
    SetKindFolder(FILE_KIND_NETWORK, Wide(dir + "vehicle_tests/").c_str());
    for (auto& f : DocState.vehicleFiles) f[0] = 0;
    FreeVehicleGraphicLibrary();
    SetDefaultTrainTexts(1, u"", u"", u"");
  }
  void TearDown() override {
    ResetVehicleSetChoice();
    DialogSeamReset();
    MsgSeamReset();
    ResetNetwork();
    FreeVehicleGraphicLibrary();
    for (auto& f : DocState.vehicleFiles) f[0] = 0;
    GetInfoBoxNativeState()->f12Down = 0;
    EXPECT_EQ(ProgressBoxLevel(), -1);
    EXPECT_FALSE(StreamIsOpen());
  }
  int Group(uint32_t mask, int* aborted = nullptr) {
    int a;
    return ListVehicleSetsOfGroup(buffer.data(), kUnits, mask, aborted ? aborted : &a);
  }
  int Search(uint32_t options, const char16_t* a, const char16_t* b = u"",
             const char16_t* c = u"") {
    const char16_t* texts[3] = {a, b, c};
    return SearchVehicleSets(buffer.data(), kUnits, options, texts);
  }
};

TEST_F(VehicleSets, LinesStandInNameOrderWithTheirNumbers) {
  // Names compared without case and leading blanks; the previous place is tried first, so lines
  // arriving in order and out of order give the same list.
  struct In {
    uint32_t id;
    const char16_t* name;
  } in[] = {{kSteam, u"beta"},          {kShuntingSteam, u"  Alpha"},
            {UserCode(3, 7), u"gamma"}, {kMountainSteam, u"Delta"},
            {kSuspended, u"ALPHA 2"},   {UserCode(100, 9), u"a\x03z"}};
  std::vector<std::string> want = {"a z", "Alpha", "ALPHA 2", "beta", "Delta", "gamma"};
  std::vector<char16_t> raw(SET_LINE_UNITS * 6 + 1);
  for (int order = 0; order < 2; order++) {
    SetList list;
    BeginSetList(&list, raw.data(), (int)raw.size());
    for (int i = 0; i < 6; i++) {
      const In& x = in[order ? 5 - i : i];
      ASSERT_EQ(InsertSetListLine(&list, x.id, x.name), 0);
    }
    std::vector<Line> lines = Lines(raw.data());
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 6; i++) {
      std::string n = lines[i].name;
      n.erase(0, n.find_first_not_of(' '));
      EXPECT_EQ(n, want[i]) << order;
    }
    // numbers: a user set " (%04u)" without bit 31, a main-file set "  %05u"
    EXPECT_EQ(lines[0].number, " (0999)");
    EXPECT_EQ(lines[1].number, "  00016");
    EXPECT_EQ(lines[5].number, " (0027)");
    EXPECT_EQ(lines[0].id, UserCode(100, 9));
    // the buffer holds exactly six lines and the terminator: a seventh does not fit
    EXPECT_EQ(InsertSetListLine(&list, kStraddle, u"x"), -1);
    EXPECT_EQ(list.lines, 6);
  }
}

TEST_F(VehicleSets, EveryGroupListsItsSetsNotLoaded) {
  // Each of the sixteen groups holds at least two sets of the program file.
  for (int i = 0; i < 16; i++) {
    MsgSeamReset();
    int n = Group(kVehicleSetGroupMasks[i]);
    EXPECT_GE(n, 2) << "group " << i;
    EXPECT_EQ(MsgSeamCallCount(), 0) << i;
  }
  // Steam: the default set and the two further ones; a loaded set is left out.
  ASSERT_EQ(Group(0x1), 3);
  EXPECT_EQ(Names(buffer.data()),
            (std::vector<std::string>{"Mountain steam engines", "Shunting steam engines",
                                      "Steam locomotives"}));
  EXPECT_EQ(Ids(buffer.data()), (std::vector<uint32_t>{kMountainSteam, kShuntingSteam, kSteam}));
  ASSERT_EQ(LoadVehicleGraphicSet(kSteam, 0), 0);
  ASSERT_EQ(Group(0x1), 2);
  EXPECT_EQ(Ids(buffer.data()), (std::vector<uint32_t>{kMountainSteam, kShuntingSteam}));
  // Every set of a group loaded: information 490, no list.
  ASSERT_EQ(LoadVehicleGraphicSet(kSuspended, 0), 0);
  ASSERT_EQ(LoadVehicleGraphicSet(kStraddle, 0), 0);
  MsgSeamReset();
  EXPECT_EQ(Group(0x20000), -1);
  EXPECT_EQ(MessageNumber(0), 490);
  // The user files: the sets of every named file in name order, the main file's left out.
  NameUserFile(2, "user1.nfz");
  NameUserFile(5, "user1.nfz");
  ASSERT_EQ(Group(SET_GROUP_USER_FILES), 6);
  std::vector<Line> lines = Lines(buffer.data());
  EXPECT_EQ(lines[0].name, "My locomotives");
  EXPECT_EQ(lines[0].id & VG_USER, VG_USER);
  for (const Line& l : lines) EXPECT_TRUE(l.id & VG_USER) << l.name;
}

TEST_F(VehicleSets, ReadErrorsFullBuffersAndF12EndTheListing) {
  // A main file cut inside its index: 493 for the group, 494 for the search.
  std::string cut = ::testing::TempDir() + "vehicle_sets_cut/";
  std::filesystem::create_directories(cut);
  {
    std::ifstream in(std::string(QUIL_TEST_DATA_DIR) + "/quil.fzg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 400u);
    std::ofstream(cut + "quil.fzg", std::ios::binary) << bytes.substr(0, bytes.find('\x1a') + 200);
  }
  SetKindFolder(FILE_KIND_PROGRAM, Wide(cut).c_str());
  EXPECT_EQ(Group(0x1), -1);
  EXPECT_EQ(MessageNumber(0), 493);
  EXPECT_EQ(Search(0, u"steam"), -1);
  EXPECT_EQ(MessageNumber(1), 494);
  SetKindFolder(FILE_KIND_PROGRAM, Wide(std::string(QUIL_TEST_DATA_DIR) + "/").c_str());
  // A user set whose name reads but whose pixels are cut short: searched by its vehicles' names
  // it cannot be read, which is error 494 as well; found by its name, or searched by set names
  // only, it is not read.
  NameUserFile(1, "bad_pixels_short.nfz");
  struct Case {
    const char* what;
    uint32_t options;
    const char16_t* text;
    int result, message;
  } cases[] = {
      {"by the vehicles' names", SETSEARCH_USER_FILES, u"zzz", -1, 494},
      {"by set names only", SETSEARCH_USER_FILES | SETSEARCH_NAMES_ONLY, u"zzz", -1, 488},
      {"found by its name", SETSEARCH_USER_FILES, u"S", 0, 0},
      {"without the user files", 0, u"zzz", -1, 488},
  };
  for (const Case& c : cases) {
    MsgSeamReset();
    int r = Search(c.options, c.text);
    if (c.result < 0) {
      EXPECT_EQ(r, -1) << c.what;
      EXPECT_EQ(MessageNumber(0), c.message) << c.what;
    } else {
      EXPECT_GT(r, 0) << c.what;
      EXPECT_EQ(MsgSeamCallCount(), 0) << c.what;
      std::vector<uint32_t> ids = Ids(buffer.data());
      EXPECT_NE(std::find(ids.begin(), ids.end(), UserCode(1, 0)), ids.end()) << c.what;
    }
    EXPECT_FALSE(HasVehicleGraphicSet(UserCode(1, 0))) << c.what;
  }
  NameUserFile(1, "");
  // A buffer one line short: 479 for the group, 497 for the search.
  MsgSeamReset();
  int aborted = 0;
  EXPECT_EQ(ListVehicleSetsOfGroup(buffer.data(), 2 * SET_LINE_UNITS + 1, 0x1, &aborted), -1);
  EXPECT_EQ(MessageNumber(0), 479);
  const char16_t* texts[3] = {u"#16-31", u"", u""};
  EXPECT_EQ(SearchVehicleSets(buffer.data(), 7 * SET_LINE_UNITS + 1, 0, texts), -1);
  EXPECT_EQ(MessageNumber(1), 497);
  EXPECT_EQ(SearchVehicleSets(buffer.data(), 8 * SET_LINE_UNITS + 1, 0, texts), 8);
  // F12 held: the listing ends with the aborted flag and no message.
  MsgSeamReset();
  GetInfoBoxNativeState()->f12Down = 1;
  EXPECT_EQ(Group(0x1, &aborted), -1);
  EXPECT_EQ(aborted, 1);
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(VehicleSets, SearchByNamesWithEachOption) {
  struct Case {
    const char* what;
    uint32_t options;
    std::vector<const char16_t*> texts;
    std::vector<std::string> names;  // empty: information 488
  } cases[] = {
      {"ignores case by default", 0, {u"MONORAIL"}, {"Straddle monorail", "Suspended monorail"}},
      {"with case", SETSEARCH_CASE, {u"MONORAIL"}, {}},
      {"with case, found", SETSEARCH_CASE, {u"Royal"}, {"Royal train"}},
      {"vehicle names too", 0, {u"crocodile"}, {"Heavy electrics"}},
      {"set names only", SETSEARCH_NAMES_ONLY, {u"crocodile"}, {}},
      {"names only, found",
       SETSEARCH_NAMES_ONLY,
       {u"engines"},
       {"Mountain steam engines", "Shunting steam engines", "Works engines"}},
      {"parts of words", 0, {u"ferr"}, {"Ferries"}},
      {"whole words", SETSEARCH_WORDS, {u"ferr"}, {}},
      {"whole words, found", SETSEARCH_WORDS | SETSEARCH_NAMES_ONLY, {u"Rack"}, {"Rack railway"}},
      {"accents differ", 0, {u"f\u00e9rries"}, {}},
      {"through the sort keys", SETSEARCH_KEYS, {u"f\u00e9rries"}, {"Ferries"}},
      {"any of three texts",
       SETSEARCH_NAMES_ONLY,
       {u"", u"funicular", u" royal "},
       {"Funicular", "Royal train"}},
      {"blanks only", 0, {u"  ", u"", u""}, {}},
  };
  for (const Case& c : cases) {
    MsgSeamReset();
    const char16_t* t[3] = {u"", u"", u""};
    for (size_t i = 0; i < c.texts.size(); i++) t[i] = c.texts[i];
    int n = SearchVehicleSets(buffer.data(), kUnits, c.options, t);
    if (c.names.empty()) {
      EXPECT_EQ(n, -1) << c.what;
      EXPECT_EQ(MessageNumber(0), 488) << c.what;
      continue;
    }
    EXPECT_EQ(n, (int)c.names.size()) << c.what;
    EXPECT_EQ(Names(buffer.data()), c.names) << c.what;
    EXPECT_EQ(MsgSeamCallCount(), 0) << c.what;
    // the sets read for their vehicle names are freed again
    EXPECT_EQ(GetVehicleGraphicLibrary(), nullptr) << c.what;
  }
  // Option 64 reads the named user files too.
  NameUserFile(4, "user1.nfz");
  ASSERT_EQ(Search(SETSEARCH_NAMES_ONLY, u"my loco"), -1);
  ASSERT_EQ(Search(SETSEARCH_NAMES_ONLY | SETSEARCH_USER_FILES, u"my loco"), 1);
  EXPECT_EQ(Ids(buffer.data()), (std::vector<uint32_t>{UserCode(4, 0)}));
}

TEST_F(VehicleSets, RangesCompareSetNumbersIn64Bits) {
  struct Case {
    const char16_t* text;
    int range;
    uint64_t lowest, highest;
  } parse[] = {{u"#16-31", 1, 256, 496},
               {u" # 16 - 31 ", 1, 256, 496},
               {u"#0-4294967295", 1, 0, 0xFFFFFFFFull * 16},
               {u"#268435472-268435487", 1, 0x100000100ull, 0x1000001F0ull},
               {u"#4294967296-4294967297", 0, 0, 0},  // too long for 32 bits: a name
               {u"#16", 0, 0, 0},
               {u"#16-", 0, 0, 0},
               {u"#16-31x", 0, 0, 0},
               {u"16-31", 0, 0, 0},
               {u"#-31", 0, 0, 0}};
  for (const Case& c : parse) {
    uint64_t lo = 7, hi = 7;
    EXPECT_EQ(ParseSetRange(c.text, &lo, &hi), c.range) << Narrow(c.text, 40);
    if (c.range) {
      EXPECT_EQ(lo, c.lowest) << Narrow(c.text, 40);
      EXPECT_EQ(hi, c.highest) << Narrow(c.text, 40);
    }
  }
  // "#16-31" lists the sets with the ids 256..496 whatever their names.
  ASSERT_EQ(Search(0, u"#16-31"), 8);
  std::vector<uint32_t> ids = Ids(buffer.data());
  std::sort(ids.begin(), ids.end());
  std::vector<uint32_t> want;
  for (uint32_t k : kKeys16To31) want.push_back(k * 16);
  EXPECT_EQ(ids, want);
  // Numbers that wrapped in 32 bits named ids near 0: now they name none.
  MsgSeamReset();
  EXPECT_EQ(Search(0, u"#268435472-268435487"), -1);
  EXPECT_EQ(MessageNumber(0), 488);
  EXPECT_EQ(Search(0, u"#4294967312-4294967327"), -1);
  EXPECT_EQ(MessageNumber(1), 488);
  // A range and a name together.
  ASSERT_EQ(Search(SETSEARCH_NAMES_ONLY, u"#31-31", u"Royal"), 2);
  EXPECT_EQ(Names(buffer.data()), (std::vector<std::string>{"Quarry skips", "Royal train"}));
}

TEST_F(VehicleSets, TheSearchListsOnlySetsNotLoaded) {
  ASSERT_EQ(Search(SETSEARCH_NAMES_ONLY, u"steam"), 3);
  ASSERT_EQ(LoadVehicleGraphicSet(kShuntingSteam, 0), 0);
  ASSERT_EQ(Search(SETSEARCH_NAMES_ONLY, u"steam"), 2);
  EXPECT_EQ(Ids(buffer.data()), (std::vector<uint32_t>{kMountainSteam, kSteam}));
  ASSERT_EQ(Search(0, u"#16-16", u"#30010-30010"), 1);
  EXPECT_EQ(Ids(buffer.data()), (std::vector<uint32_t>{kMountainSteam}));
  EXPECT_TRUE(HasVehicleGraphicSet(kShuntingSteam));
}

// ---- the dialogs ------------------------------------------------------------------------------------
// The user of the set choice: at dialog 85 presses the next group button of the script (none left:
// Cancel); at 87 types the texts; at 86 runs the step of the script.
struct ChoiceUser {
  std::vector<uint32_t> buttons;
  std::vector<uint32_t> compose;  // buttons pressed in the composition (82), then Cancel
  std::vector<const char16_t*> texts;
  // at each opening of 86: the row to select (-1 none), the key to type (0 none), how to end
  // (1 OK, 2 double click, 0 Cancel)
  struct Step {
    int row;
    char16_t key;
    int end;
  };
  std::vector<Step> steps;
  std::vector<uint32_t> templates;
  std::vector<int> shownRows, lineCounts, userButton;
  std::vector<uint32_t> defaults, previews;
  std::vector<int> previewLoaded, previewZoom2;
};

void ChoiceUserFn(WrapWindow dlg, uint32_t templateId, void* context) {
  ChoiceUser* u = (ChoiceUser*)context;
  u->templates.push_back(templateId);
  if (templateId == 85) {
    u->userButton.push_back(DialogSeamEnabled(dlg, 137));
    u->defaults.push_back(DialogSeamDefault(dlg));
    if (u->buttons.empty()) return;
    uint32_t b = u->buttons.front();
    u->buttons.erase(u->buttons.begin());
    DialogSeamPress(dlg, b);
    return;
  }
  if (templateId == 82) {
    if (!u->compose.empty()) {
      uint32_t b = u->compose.front();
      u->compose.erase(u->compose.begin());
      DialogSeamPress(dlg, b);
    }
    return;
  }
  if (templateId == 87) {
    for (size_t i = 0; i < u->texts.size(); i++)
      DialogSeamType(dlg, 140 + (uint32_t)i, u->texts[i]);
    DialogSeamPress(dlg, DLGID_OK);
    return;
  }
  if (templateId != 86 || u->steps.empty()) return;
  ChoiceUser::Step s = u->steps.front();
  u->steps.erase(u->steps.begin());
  u->shownRows.push_back(DialogSeamListSel(dlg, 106));
  u->lineCounts.push_back(DialogSeamListCount(dlg, 106));
  if (s.row >= 0) {
    DialogSeamSetListSel(dlg, 106, s.row);
    DialogSeamSend(dlg, DLGMSG_COMMAND, (1u << 16) | 106, 0);
  }
  if (s.key) DialogSeamSend(dlg, 0x002F, s.key, 0);
  int loaded = 0;
  u->previews.push_back(GetPreviewedVehicleSet(&loaded));
  u->previewLoaded.push_back(loaded);
  const VehicleGraphicEntry* e = FindVehicleGraphic(u->previews.back());
  u->previewZoom2.push_back(e && e->zoom2);
  if (s.end == 1) DialogSeamPress(dlg, DLGID_OK);
  if (s.end == 2) DialogSeamSend(dlg, DLGMSG_COMMAND, (2u << 16) | 106, 0);
}

TEST_F(VehicleSets, AGroupChoiceLoadsSetsAndReopensWithTheSelectionKept) {
  ChoiceUser u;
  // Steam: the list (Mountain, Shunting, Steam locomotives); row 1 previewed, then row 2 chosen
  // with OK; the list opens again without it, the selection on the last row; a typed "m" moves to
  // the mountain engines, chosen by a double click; Cancel on the last set returns to 85.
  u.buttons = {120};
  u.steps = {{1, 0, 0}, {2, 0, 1}, {-1, u'm', 2}, {-1, 0, 0}};
  DialogSeamSetUser(ChoiceUserFn, &u);
  EXPECT_EQ(ChooseVehicleSetsCommand(), 0);  // Cancel on the first list: nothing loaded
  ASSERT_EQ(u.previews.size(), 1u);
  EXPECT_EQ(u.previews[0], kShuntingSteam);
  EXPECT_EQ(u.previewLoaded[0], 1);
  EXPECT_EQ(GetVehicleGraphicLibrary(), nullptr);  // the preview set was freed
  EXPECT_EQ(GetPreviewedVehicleSet(nullptr), 0u);
  // again, now choosing
  u.buttons = {120};
  u.steps = {{2, 0, 1}, {-1, u'm', 2}, {-1, 0, 0}};
  u.shownRows.clear(), u.lineCounts.clear(), u.previews.clear(), u.previewLoaded.clear();
  u.templates.clear(), u.defaults.clear();
  EXPECT_EQ(ChooseVehicleSetsCommand(), 1);
  EXPECT_TRUE(HasVehicleGraphicSet(kSteam));
  EXPECT_TRUE(HasVehicleGraphicSet(kMountainSteam));
  EXPECT_FALSE(HasVehicleGraphicSet(kShuntingSteam));  // only previewed, freed again
  EXPECT_EQ(u.lineCounts, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(u.shownRows, (std::vector<int>{0, 1, 0}));  // kept, clamped to the last row
  EXPECT_EQ(u.previews[0], kSteam);
  EXPECT_EQ(u.previewLoaded[0], 1);
  EXPECT_EQ(u.previews[1], kMountainSteam);  // the typed "m"
  EXPECT_EQ(u.templates, (std::vector<uint32_t>{85, 86, 86, 86, 85}));
  EXPECT_EQ(u.defaults, (std::vector<uint32_t>{120, 120}));
}

// With the Zoom2 option on, the previewed and the chosen set come with their zoom-2 data.
TEST_F(VehicleSets, WithZoom2OnSetsLoadWithTheirZoom2Data) {
  ASSERT_EQ(SetZoom2Option(1, 0), 0);
  ChoiceUser u;
  u.buttons = {120};
  u.steps = {{2, 0, 1}, {-1, 0, 0}};
  DialogSeamSetUser(ChoiceUserFn, &u);
  EXPECT_EQ(ChooseVehicleSetsCommand(), 1);
  ASSERT_EQ(u.previews.size(), 2u);
  EXPECT_EQ(u.previews[0], kSteam);
  EXPECT_EQ(u.previewZoom2[0], 1);
  const VehicleGraphicEntry* e = FindVehicleGraphic(kSteam);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->zoom2, nullptr);
  SetZoom2Option(0, 0);
}

TEST_F(VehicleSets, TheOnlySetOfAListReturnsToTheGroupsAndTheUserButtonNeedsANamedFile) {
  ASSERT_EQ(LoadVehicleGraphicSet(kSuspended, 0), 0);
  ChoiceUser u;
  // Monorails (button 132) hold one set not loaded: chosen, the groups come back with the last
  // choice as default; then the list is built anew and is empty (information 490).
  u.buttons = {132, 132};
  u.steps = {{0, 0, 1}};
  DialogSeamSetUser(ChoiceUserFn, &u);
  EXPECT_EQ(ChooseVehicleSetsCommand(), 1);
  EXPECT_TRUE(HasVehicleGraphicSet(kStraddle));
  EXPECT_EQ(u.templates, (std::vector<uint32_t>{85, 86, 85, 85}));
  EXPECT_EQ(u.defaults, (std::vector<uint32_t>{120, 132, 132}));
  EXPECT_EQ(MessageNumber(0), 490);
  EXPECT_EQ(u.userButton, (std::vector<int>{0, 0, 0}));
  // With a named user file the button is enabled and lists the file's sets.
  NameUserFile(7, "user1.nfz");
  u = ChoiceUser{};
  u.buttons = {137};
  u.steps = {{0, 0, 1}, {-1, 0, 0}};
  DialogSeamSetUser(ChoiceUserFn, &u);
  EXPECT_EQ(ChooseVehicleSetsCommand(), 1);
  EXPECT_EQ(u.userButton, (std::vector<int>{1, 1}));
  EXPECT_EQ(u.lineCounts, (std::vector<int>{3, 2}));
  EXPECT_TRUE(HasVehicleGraphicSet(UserCode(7, 0)));  // "My locomotives" comes first
}

TEST_F(VehicleSets, TheSearchFormFindsByNameAndByRange) {
  ChoiceUser u;
  u.buttons = {136, 136};
  u.texts = {u"#16-31"};
  u.steps = {{-1, u'q', 1}, {-1, 0, 0}};
  DialogSeamSetUser(ChoiceUserFn, &u);
  EXPECT_EQ(ChooseVehicleSetsCommand(), 1);
  EXPECT_TRUE(HasVehicleGraphicSet(31 * 16));  // "Quarry skips", reached by its letter
  EXPECT_EQ(u.lineCounts, (std::vector<int>{8, 7}));
  // The texts are kept for the form and the option file; three empty texts go back to 85.
  uint32_t options;
  char16_t t[3][33];
  GetDefaultTrainTexts(&options, t[0], t[1], t[2]);
  EXPECT_EQ(std::u16string(t[0]), u"#16-31");
  EXPECT_EQ(u.templates, (std::vector<uint32_t>{85, 87, 86, 86, 85, 87, 86, 85}));
  u = ChoiceUser{};
  u.buttons = {136};
  u.texts = {u"", u"", u""};
  DialogSeamSetUser(ChoiceUserFn, &u);
  EXPECT_EQ(ChooseVehicleSetsCommand(), 0);
  EXPECT_EQ(u.templates, (std::vector<uint32_t>{85, 87, 85}));
}

// The composition asks for sets when none is loaded and its button 120 opens the choice.
TEST_F(VehicleSets, TheCompositionOffersTheSetChoice) {
  ChoiceUser u;
  u.buttons = {120};
  u.steps = {{0, 0, 1}, {-1, 0, 0}};
  DialogSeamSetUser(ChoiceUserFn, &u);
  MsgSeamPushAnswer(MSG_RESULT_YES);
  uint32_t pairs[2 * TRAIN_WORK_VEHICLES];
  int count = 0;
  EXPECT_EQ(ComposeTrainVehicles(pairs, &count, nullptr, 0), 0);  // 82 cancelled
  EXPECT_EQ(MessageNumber(0), 429);
  EXPECT_TRUE(HasVehicleGraphicSet(kMountainSteam));
  EXPECT_EQ(u.templates, (std::vector<uint32_t>{85, 86, 86, 85, 82}));
  // Button 120 of the composition: the choice, then the composition again with the new set.
  u = ChoiceUser{};
  u.compose = {120};
  u.buttons = {120};
  u.steps = {{0, 0, 1}, {-1, 0, 0}};
  DialogSeamSetUser(ChoiceUserFn, &u);
  MsgSeamReset();
  EXPECT_EQ(ComposeTrainVehicles(pairs, &count, nullptr, 0), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  EXPECT_TRUE(HasVehicleGraphicSet(kShuntingSteam));
  EXPECT_EQ(u.templates, (std::vector<uint32_t>{82, 85, 86, 86, 85, 82}));
}

void RemoveUser(WrapWindow dlg, uint32_t templateId, void* context) {
  auto* script = (std::vector<std::pair<uint32_t, std::vector<uint32_t>>>*)context;
  if (templateId != 88 || script->empty()) return;
  std::vector<uint32_t> listed;
  for (int i = 0; i < DialogSeamListCount(dlg, 106); i++)
    listed.push_back(SetIdOfLine(DialogSeamListText(dlg, 106, i)));
  script->front().second = listed;
  uint32_t press = script->front().first;
  script->erase(script->begin());
  script->push_back({0, listed});  // what the dialog showed, read back after the run
  if (press == 106)
    DialogSeamSend(dlg, DLGMSG_COMMAND, (2u << 16) | 106, 0);
  else if (press)
    DialogSeamPress(dlg, press);
}

TEST_F(VehicleSets, RemovingOffersOnlyUnusedSets) {
  DeleteVehicleSetsCommand();
  EXPECT_EQ(MessageNumber(0), 496);
  for (uint32_t s : {kSteam, kShuntingSteam, kMountainSteam, kSuspended})
    ASSERT_EQ(LoadVehicleGraphicSet(s, 0), 0);
  ASSERT_NE(PlaceRowTrain(10, 10, 1, kShuntingSteam + 1), nullptr);
  // The list: the three unused sets in name order; 120 removes the first, a double click the
  // next, Cancel ends.
  std::vector<std::pair<uint32_t, std::vector<uint32_t>>> script = {{120, {}}, {106, {}}, {2, {}}};
  DialogSeamSetUser(RemoveUser, &script);
  MsgSeamReset();
  DeleteVehicleSetsCommand();
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[0].second, (std::vector<uint32_t>{kMountainSteam, kSteam, kSuspended}));
  EXPECT_EQ(script[1].second, (std::vector<uint32_t>{kSteam, kSuspended}));
  EXPECT_EQ(script[2].second, (std::vector<uint32_t>{kSuspended}));
  EXPECT_FALSE(HasVehicleGraphicSet(kMountainSteam));
  EXPECT_FALSE(HasVehicleGraphicSet(kSteam));
  EXPECT_TRUE(HasVehicleGraphicSet(kSuspended));
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // 121 removes every unused set; the used one stays and the command ends silently.
  script = {{121, {}}};
  DeleteVehicleSetsCommand();
  EXPECT_FALSE(HasVehicleGraphicSet(kSuspended));
  EXPECT_TRUE(HasVehicleGraphicSet(kShuntingSteam));
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // Only used sets left: information 495.
  DeleteVehicleSetsCommand();
  EXPECT_EQ(MessageNumber(0), 495);
}

TEST_F(VehicleSets, ShortOfMemoryTheRemovalListTakesWhatItsSpareBufferHoldsElse478) {
  // Without memory for the list the spare buffer of 8000 units holds 177 lines. Every set of
  // the main file is loaded, then the sets of user files named one after another up to 178 sets.
  std::vector<uint32_t> codes;
  uint32_t code = 0, next = 0;
  char16_t name[VG_NAME_UNITS];
  while (FindVehicleGraphicSetInFile(&code, name, 0xFFFFFFFFu, &next, 0) == 0) {
    codes.push_back(code);
    if (!next) break;
    code = next;
  }
  for (int file = 1; file <= VG_USER_FILES && codes.size() < 178; file++) {
    NameUserFile(file, "user1.nfz");
    for (int record = 0; record < 3; record++) codes.push_back(UserCode(file, record));
  }
  ASSERT_GE(codes.size(), 178u);
  codes.resize(178);
  for (int i = 0; i < 177; i++) ASSERT_EQ(LoadVehicleGraphicSet(codes[i], 0), 0) << i;
  struct Case {
    const char* what;
    int sets, shortOfMemory;
    size_t listed;  // 0: no dialog, error 478
  } cases[] = {
      {"177 sets fill the spare buffer", 177, 1, 177},
      {"178 sets do not fit it", 178, 1, 0},
      {"with memory the list has room for all", 178, 0, 178},
  };
  for (const Case& c : cases) {
    if (c.sets == 178 && !HasVehicleGraphicSet(codes[177]))
      ASSERT_EQ(LoadVehicleGraphicSet(codes[177], 0), 0);
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> script = {{2, {}}};
    DialogSeamReset();
    DialogSeamSetUser(RemoveUser, &script);
    MsgSeamReset();
    SetGlobalAllocFault(c.shortOfMemory);
    DeleteVehicleSetsCommand();
    SetGlobalAllocFault(0);
    if (c.listed) {
      EXPECT_EQ(MsgSeamCallCount(), 0) << c.what;
      ASSERT_EQ(script.size(), 1u) << c.what;  // the one dialog, cancelled
      EXPECT_EQ(script[0].second.size(), c.listed) << c.what;
    } else {
      EXPECT_EQ(MessageNumber(0), 478) << c.what;
      EXPECT_EQ(DialogSeamRunCount(), 0) << c.what;
    }
    for (int i = 0; i < c.sets; i++) EXPECT_TRUE(HasVehicleGraphicSet(codes[i])) << c.what;
  }
}
}  // namespace
