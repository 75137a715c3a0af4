// The conversion to narrow text at every step (native build: the file layer's watcher looks at the
// file before each file call, as a program killed there would leave it, and its armed faults fail
// each call in turn).
#include "stream_test_util.h"
#include "core/file_calls_test_util.h"
#include "core/platform_file_fault.h"
#include <set>
#include <string>
#include <vector>

namespace {

struct NameLooks {
  std::string path;
  std::vector<std::string> seen;  // the file under the name at each file call
};
NameLooks* gLooks = nullptr;

void LookAtName(FileFaultKind) { gLooks->seen.push_back(ReadOrMissing(gLooks->path)); }

// The names in the folder that begin with the converted file's name but are not it.
std::string Leftovers(const std::string& dir, const std::string& name) {
  std::string out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    if (n != name && n.rfind(name, 0) == 0) out += n + " ";
  }
  return out;
}

// Every file call of the conversion fails in turn, with every kind of fault: at each call the name
// holds the old file or the converted one, whole, never nothing; a failed conversion keeps the old
// file, a successful one leaves the converted file, and no temporary file is left. A read-only
// file is not replaced (6).
TEST_F(StreamTest, TheNarrowTextConversionKeepsAWholeFileUnderTheName) {
  SetConversionCodePages(-1, 1252);
  const char* name = "narrow.ini";
  const std::string wideText = "[QUIL_384]\r\nBackup=3\r\nFrameRate=10\r\n";
  Bytes wide = {0xFF, 0xFE};
  for (char c : wideText) {
    wide.push_back((uint8_t)c);
    wide.push_back(0);
  }
  const std::string old(wide.begin(), wide.end());
  const std::set<std::string> whole = {old, wideText};
  NameLooks looks;
  looks.path = Path(name);
  gLooks = &looks;
  int walked = 0, converted = 0;
  for (int k = 0; k < FILE_FAULT_KINDS; k++) {
    const FileFaultKind kind = (FileFaultKind)k;
    for (int nth = 1;; nth++) {
      SCOPED_TRACE(testing::Message() << "fault " << kind << " at " << nth);
      Put(name, wide);
      looks.seen.clear();
      SetFileCallWatcher(LookAtName);
      SetFileFault(kind, nth);
      const int rc = ConvertFileToNarrowText(Widen(name).c_str(), FILE_KIND_NETWORK);
      const bool fired = FileFaultCalls(kind) >= nth;
      ClearFileFaults();
      SetFileCallWatcher(nullptr);
      for (size_t i = 0; i < looks.seen.size(); i++)
        EXPECT_TRUE(whole.count(looks.seen[i]))
            << "look " << i << ": " << (looks.seen[i] == kMissingFile ? "no file" : "another file");
      EXPECT_EQ(ReadOrMissing(Path(name)), rc == 0 ? wideText : old) << "rc " << rc;
      EXPECT_EQ(Leftovers(dir, name), "");
      EXPECT_EQ(StreamIsOpen(), 0);
      if (kind == FILE_FAULT_REPLACE && fired) {
        EXPECT_EQ(rc, 6);
      }
      if (!fired) {
        EXPECT_EQ(rc, 0);
        EXPECT_GE(looks.seen.size(), 5u);  // open, write, flush, close, replace at least
        converted++;
        break;
      }
      walked++;
    }
  }
  gLooks = nullptr;
  EXPECT_EQ(converted, (int)FILE_FAULT_KINDS);
  EXPECT_GE(walked, 6);

  Put(name, wide);
  ASSERT_EQ(WrapChmod(Widen(Path(name)).c_str(), WRAP_S_IREAD), 0);
  EXPECT_EQ(ConvertFileToNarrowText(Widen(name).c_str(), FILE_KIND_NETWORK), 6);
  WrapChmod(Widen(Path(name)).c_str(), WRAP_S_IREAD | WRAP_S_IWRITE);
  EXPECT_EQ(ReadOrMissing(Path(name)), old);
  EXPECT_EQ(Leftovers(dir, name), "");
  Remove(name);
}

}  // namespace
