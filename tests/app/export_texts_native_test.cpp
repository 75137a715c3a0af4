// The words of both exports, in English and German: the file dialog's file type names the kind of
// file and its extension (and is not the save dialog's OK caption), and the info box shown while
// the file is written says what is written, under the command's own title, not the network
// save's words.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "app/filedialog.h"
#include "app/picture_cmd.h"
#include "app/text_export.h"
#include "core/infobox_hooks.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "core/stream.h"
#include "dialog_test_util.h"
#include "model/grid.h"
#include "views/block_commands.h"

namespace fs = std::filesystem;

namespace {
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += (char)c;
    } else if (c < 0x800) {
      out += (char)(0xC0 | (c >> 6));
      out += (char)(0x80 | (c & 0x3F));
    } else {
      out += (char)(0xE0 | (c >> 12));
      out += (char)(0x80 | ((c >> 6) & 0x3F));
      out += (char)(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A text at its full stored length, cut into its zero-separated parts (as the file dialog reads a
// filter: description, pattern, description, pattern ..., ended by an empty part).
std::vector<std::string> Parts(uint32_t id) {
  const char16_t* t = GetLangText(id);
  const uint32_t n = GetLangTextLength(id);
  std::vector<std::string> parts(1);
  for (uint32_t i = 0; i < n; i++) {
    if (t[i])
      parts.back() += Narrow(std::u16string(1, t[i]));
    else
      parts.emplace_back();
  }
  while (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

struct Seen {
  std::string file;
  uint32_t titleId = 0, okTextId = 0, filterId = 0;
  std::vector<std::u16string> boxes, captions;
};
Seen* gSeen = nullptr;
int gLevel = -1;

int OpenBox(const char16_t* text, const char16_t* caption, int, int) {
  gSeen->boxes.push_back(text);
  gSeen->captions.push_back(caption);
  return ++gLevel;
}
int CloseBox() { return gLevel < 0 ? -1 : (gLevel--, 0); }
int BoxLevel() { return gLevel; }
int BoxText(const char16_t*) { return gLevel < 0 ? -1 : 0; }

int Choose(FileDialogRun* run, void* context) {
  Seen* s = static_cast<Seen*>(context);
  s->titleId = run->titleId;
  s->okTextId = run->okTextId;
  s->filterId = run->filterId;
  CopyStringLimited(run->file, W(s->file).c_str(), FILEDLG_NAME_CHARS);
  return 1;
}

bool LoadLanguage(const char16_t* name) {
  InitLanguage();
  return LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", name) == LANG_OK;
}

TEST(ExportTexts, FileTypeAndInfoBoxNameWhatIsWritten) {
  ASSERT_TRUE(LoadTestLanguage());
  StreamExit();
  ASSERT_EQ(StreamInit(), 0);
  ExitGrid();
  ASSERT_EQ(InitGrid(), 0);
  for (int x = 10; x < 20; x++) SetCell(x, 5, 0, 0x0001);
  UpdateUsedArea(0, 0, 0, 0);
  SetBlockMarkMode(4);
  const std::string dir = std::string(QUIL_TEST_BINARY_DIR) + "/export_texts_out/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  SetKindFolder(FILE_KIND_TEXT, W(dir).c_str());
  SetKindFolder(FILE_KIND_PICTURE, W(dir).c_str());
  MsgSeamReset();
  const InfoBoxHooks savedBoxes = InfoBoxCalls;
  InfoBoxCalls = InfoBoxHooks{OpenBox, BoxText, CloseBox, BoxLevel};

  const struct {
    const char16_t* language;
    void (*command)();
    const char* extension;
    const char* kind;  // a word the file type and the box each say
    const char* file;
  } cases[] = {
      {u"quil.lng", ExportTextTableCommand, "*.dat", "ext table", "en.dat"},
      {u"quil.lng", ExportPictureCommand, "*.pcx", "PCX", "en.pcx"},
      {u"quil_de.lng", ExportTextTableCommand, "*.dat", "Texttabelle", "de.dat"},
      {u"quil_de.lng", ExportPictureCommand, "*.pcx", "PCX", "de.pcx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.language) + " " + c.extension);
    ASSERT_TRUE(LoadLanguage(c.language));
    Seen seen;
    seen.file = dir + c.file;
    gSeen = &seen;
    gLevel = -1;
    FileDialogSeamSetUser(Choose, &seen);
    c.command();
    FileDialogSeamSetUser(nullptr, nullptr);
    ASSERT_TRUE(fs::exists(seen.file));
    // The file type: one entry whose pattern is the export's extension, and whose description
    // names the kind and the extension; the OK caption is a text of its own.
    const std::vector<std::string> filter = Parts(seen.filterId);
    ASSERT_EQ(filter.size(), 2u) << filter[0];
    EXPECT_EQ(filter[1], c.extension);
    EXPECT_NE(filter[0].find(c.extension), std::string::npos) << filter[0];
    EXPECT_NE(filter[0].find(c.kind), std::string::npos) << filter[0];
    EXPECT_NE(seen.filterId, seen.okTextId);
    // One box while the file is written: it says what is written, under the dialog's title.
    ASSERT_EQ(seen.boxes.size(), 1u);
    const std::string box = Narrow(seen.boxes[0]);
    EXPECT_NE(box.find(c.kind), std::string::npos) << box;
    EXPECT_NE(seen.boxes[0], std::u16string(GetLangText(LANG_ID(11000))));
    EXPECT_EQ(seen.captions[0], std::u16string(GetLangText(seen.titleId)));
    EXPECT_EQ(gLevel, -1);  // closed again
  }
  EXPECT_EQ(MsgSeamCallCount(), 0);
  InfoBoxCalls = savedBoxes;
  gSeen = nullptr;
  ASSERT_TRUE(LoadTestLanguage());
  ExitGrid();
  InitGrid();
}
}  // namespace
