// Zoom-2 vehicle graphics: the generated single files (layouts, name forms, lit and dark ends,
// one broken record per reader code), the program's "quil.fz2", the file names, the switch that
// loads and frees, reports and memory failures.
#include <gtest/gtest.h>
#include <cstring>
#include <sstream>
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "graphics/graphics_section.h"
#include "graphics/vehicles.h"
#include "graphics_test_util.h"
#include "model/general_section.h"

namespace {
// User file numbers count from 1, so file n is stored in vehicleFiles[n - 1]. The name is cut to
// USER_FILE_NAME characters plus the terminator.
void NameUserFile(int n, const std::string& name) {
  CopyStringLimited(DocState.vehicleFiles[n - 1], Wide(name).c_str(), USER_FILE_NAME + 1);
}

// A loaded set of one graphic (slot 0) without zoom-1 pixels: enough for the zoom-2 reader.
VehicleGraphicSet* FakeSet(uint32_t id, int length, int ends34) {
  // The set is zeroed first, so every zoom-2 pointer, name and size starts null or zero, as it
  // would before any zoom-2 read. InsertVehicleGraphicSet then links it into the library that
  // FindVehicleGraphic searches.
  auto* s = (VehicleGraphicSet*)MemAlloc(sizeof(VehicleGraphicSet));
  FillMem(s, 0, sizeof *s);
  s->id = id;
  s->count = 1;
  s->entries[0].length = (int16_t)length;
  s->entries[0].e1 = 7, s->entries[0].e2 = 8, s->entries[0].e3 = 6;
  s->entries[0].flags = ends34 ? VG_ENDS34 : 0;
  InsertVehicleGraphicSet(s, 0);
  return s;
}

// Each group of four hex digits becomes one UTF-16 unit, so "00410042" gives u"AB". The table's
// "-" means an empty name, and a tail shorter than four digits is dropped.
std::u16string FromHex(const std::string& hex) {
  std::u16string out;
  if (hex == "-") return out;
  for (size_t i = 0; i + 4 <= hex.size(); i += 4)
    out += (char16_t)std::stoul(hex.substr(i, 4), nullptr, 16);
  return out;
}

// The file's bytes are taken as 32-bit words in host byte order. A tail of one to three bytes is
// dropped, so a 10-byte file gives two words.
std::vector<uint32_t> Words(const std::string& path) {
  std::vector<uint8_t> b = ReadBytes(path);
  std::vector<uint32_t> w(b.size() / 4);
  std::memcpy(w.data(), b.data(), w.size() * 4);
  return w;
}

// Every area of the entry's zoom-2 data, row by row, in block order.
std::vector<uint32_t> Zoom2Pixels(const VehicleGraphicEntry* e) {
  std::vector<uint32_t> out;
  int L2 = 2 * e->length;
  const int w[8] = {L2, L2, e->z2e2, e->z2e2, e->z2e2, e->z2e2, e->z2e2, e->z2e2};
  const int h[8] = {e->z2e1, e->z2e1, e->length, e->z2e3, e->length, e->z2e3, e->z2e3, e->z2e3};
  for (int k = 0; k < 8; k++)
    if (e->zoom2Areas[k]) out.insert(out.end(), e->zoom2Areas[k], e->zoom2Areas[k] + w[k] * h[k]);
  return out;
}

// Allocations counts calls through the replaced GraphicsAlloc in the switch test. It is reset in
// SetUp so counts never carry over from another test.
int Allocations = 0;
int FailAllocations = 0;

class Zoom2 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing and reopening the stream layer makes each test start with no open stream, so
    // StreamIsOpen checks see only that test's reads.
    StreamExit();
    ASSERT_EQ(StreamInit(), 0);
    UseProgramFolder(DataDir());
    SetKindFolder(FILE_KIND_NETWORK, Wide(DataDir() + "vehicle_tests/").c_str());
    // User file names are cleared so a name set by an earlier test cannot make a graphic resolve
    // to a file.
    for (auto& f : DocState.vehicleFiles) f[0] = 0;
    SetZoom2Option(0, 0);
    MsgSeamReset();
    Allocations = FailAllocations = 0;
  }
  void TearDown() override {
    SetZoom2Option(0, 0);
    FreeGraphicData();
    FreeSymbolGraphics();
    for (auto& f : DocState.vehicleFiles) f[0] = 0;
    // Tests replace the allocator hook. Restoring the plain MemAlloc one keeps a failing or
    // counting hook from reaching later tests.
    GraphicsAlloc = [](uint32_t size) { return MemAlloc(size); };
    MsgSeamReset();
    StreamExit();
    StreamInit();
  }
};
}  // namespace

// Each uncommented table line holds: file, length, ends34, expected result, name in hex, and the
// pixel block file or "-".
TEST_F(Zoom2, GeneratedSingleFilesReadAsTheirTableSays) {
  std::vector<uint8_t> table = ReadBytes(DataDir() + "vehicle_tests/zoom2_cases.txt");
  std::istringstream cases(std::string(table.begin(), table.end()));
  std::string line;
  int n = 0;
  while (std::getline(cases, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string file, hex, block;
    int length, ends34, expected;
    f >> file >> length >> ends34 >> expected >> hex >> block;
    SCOPED_TRACE(file);
    n++;
    // Freeing the whole library before each case leaves only the one fake set, so VG_USER finds
    // that set's slot 0.
    FreeVehicleGraphicLibrary();
    NameUserFile(1, file);
    FakeSet(VG_USER, length, ends34);
    EXPECT_EQ(LoadZoom2GraphicFor(VG_USER), expected);
    EXPECT_EQ(StreamIsOpen(), 0) << "the stream is closed after every read";
    const VehicleGraphicEntry* e = FindVehicleGraphic(VG_USER);
    ASSERT_NE(e, nullptr);
    // A non-zero expected result is a reader error code. Nothing may then be attached: no data and
    // no name.
    if (expected) {
      EXPECT_EQ(e->zoom2, nullptr);
      EXPECT_EQ(GetZoom2GraphicName(VG_USER), nullptr);
      continue;
    }
    ASSERT_NE(GetZoom2GraphicName(VG_USER), nullptr);
    EXPECT_EQ(std::u16string(GetZoom2GraphicName(VG_USER)), FromHex(hex));
    EXPECT_EQ(e->flags & VG_FROM_FZ2, 0) << "a single file";
    // The table's files carry area 6 exactly when the set has lit and dark ends or the length is
    // 64.
    EXPECT_EQ(e->zoom2Areas[6] != nullptr, ends34 || length == 64);
    if (block != "-") {
      EXPECT_EQ(Zoom2Pixels(e), Words(DataDir() + "vehicle_tests/" + block));
    }
  }
  // A minimum case count guards against a table that is cut short or fails to parse, which would
  // otherwise pass without checking anything.
  EXPECT_GE(n, 25);
  EXPECT_EQ(MsgSeamCallCount(), 0) << "the reader itself reports nothing";
}

TEST_F(Zoom2, FileNamesOfProgramAndUserGraphics) {
  char16_t out[STREAM_PATH_CHARS];
  // Program graphics are named from id >> 4 in five digits and the slot in two. 645136 is 40321 *
  // 16, so slot 3 gives "40321-03.fzz", and 100096 / 16 = 6256 gives "06256-00.fzz".
  EXPECT_EQ(MakeVehicleGraphicFileName(645136 | 3, out), 0);
  EXPECT_EQ(std::u16string(out), u"40321-03.fzz");
  EXPECT_EQ(MakeVehicleGraphicFileName(100096, out), 0);
  EXPECT_EQ(std::u16string(out), u"06256-00.fzz");
  NameUserFile(2, "trains.nfz");
  // User codes pack (file index * 10 + record) above the low four slot bits. 13 is file index 1,
  // which is file 2, record 3. The name is the user file's name without ".nfz" plus "-03-02.fzz",
  // and the result 1 marks a user name.
  uint32_t code = VG_USER | (uint32_t)(1 * 10 + 3) << 4 | 2;  // file 2, record 3, slot 2
  EXPECT_EQ(MakeVehicleGraphicFileName(code, out), 1);
  EXPECT_EQ(std::u16string(out), u"trains-03-02.fzz");
  // Result 2 is a failure: here the file is unnamed or its number lies beyond the named files.
  EXPECT_EQ(MakeVehicleGraphicFileName(VG_USER | (uint32_t)(2 * 10) << 4, out), 2) << "unnamed";
  EXPECT_EQ(MakeVehicleGraphicFileName(VG_USER | (uint32_t)(100 * 10) << 4, out), 2) << "file 101";
  // The longest name that still takes "-nn-nn.fzz" and one more character that would be cut.
  std::string base(STREAM_PATH_CHARS - 1 - 10, 'a');
  NameUserFile(2, base + ".nfz");
  EXPECT_EQ(MakeVehicleGraphicFileName(code, out), 1);
  EXPECT_EQ(StringLength(out), STREAM_PATH_CHARS - 1);
  NameUserFile(2, base + "b.nfz");
  EXPECT_EQ(MakeVehicleGraphicFileName(code, out), 2);
  // a user graphic whose file is not named has no zoom-2 file to read
  FakeSet(VG_USER | 1000u << 4, 40, 0);
  EXPECT_EQ(LoadZoom2GraphicFor(VG_USER | 1000u << 4), 1);
  EXPECT_EQ(LoadZoom2GraphicFor(VG_USER | 1000u << 4 | 1), 1) << "no such slot";
}

TEST_F(Zoom2, SwitchLoadsTheCombinedFileOnceAndFreesAll) {
  ASSERT_EQ(LoadGeneratedGlyphs(), 0);  // the nine default sets
  EXPECT_EQ(IsZoom2Enabled(), 0);
  EXPECT_EQ(GetZoom2GraphicName(645136), nullptr);
  // Counting every allocation lets the test prove the combined file costs one block per graphic
  // and that switching on again reads nothing.
  GraphicsAlloc = [](uint32_t size) {
    Allocations++;
    return MemAlloc(size);
  };
  EXPECT_EQ(SetZoom2Option(1, 0), 0);
  EXPECT_EQ(IsZoom2Enabled(), 1);
  int graphics = 0;
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next)
    for (int i = 0; i < s->count; i++) {
      const VehicleGraphicEntry& e = s->entries[i];
      SCOPED_TRACE(s->id | e.slot);
      graphics++;
      ASSERT_NE(e.zoom2, nullptr);
      EXPECT_NE(e.flags & VG_FROM_FZ2, 0);
      // Zoom-2 sizes read from the combined file are twice the zoom-1 sizes.
      EXPECT_EQ(e.z2e1, 2 * e.e1);
      EXPECT_EQ(e.z2e2, 2 * e.e2);
      EXPECT_EQ(e.z2e3, 2 * e.e3);
      EXPECT_EQ(e.zoom2Areas[6] != nullptr, (e.flags & VG_ENDS34) != 0);
    }
  EXPECT_EQ(Allocations, graphics) << "one block per graphic";
  EXPECT_EQ(std::u16string(GetZoom2GraphicName(645136)), u"Tank engine");
  EXPECT_EQ(Zoom2Pixels(FindVehicleGraphic(645136)),
            Words(DataDir() + "vehicle_tests/fz2_645136.words"));
  const uint32_t* before = FindVehicleGraphic(645136)->zoom2;
  EXPECT_EQ(SetZoom2Option(1, 1), 0);
  EXPECT_EQ(Allocations, graphics) << "on twice loads once";
  EXPECT_EQ(FindVehicleGraphic(645136)->zoom2, before);
  // a set loaded while the switch is on gets its zoom-2 data at once
  EXPECT_EQ(FreeVehicleGraphicSet(645120), 0);
  EXPECT_EQ(LoadVehicleGraphicSet(645120, 0), 0);
  EXPECT_NE(GetZoom2GraphicName(645120), nullptr);
  // Switching off must clear every zoom-2 field, the flag included, on every loaded graphic.
  EXPECT_EQ(SetZoom2Option(0, 0), 0);
  EXPECT_EQ(IsZoom2Enabled(), 0);
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next)
    for (int i = 0; i < s->count; i++) {
      EXPECT_EQ(s->entries[i].zoom2, nullptr);
      EXPECT_EQ(s->entries[i].zoom2Name, nullptr);
      EXPECT_EQ(s->entries[i].zoom2Areas[0], nullptr);
      EXPECT_EQ(s->entries[i].z2e1, 0);
      EXPECT_EQ(s->entries[i].flags & VG_FROM_FZ2, 0);
    }
  // a set loaded while it is off has none
  EXPECT_EQ(FreeVehicleGraphicSet(645120), 0);
  EXPECT_EQ(LoadVehicleGraphicSet(645120, 0), 0);
  EXPECT_EQ(GetZoom2GraphicName(645120), nullptr);
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(Zoom2, ProgramGraphicsPreferTheirOwnFileAndMissingOnesAreSilent) {
  ASSERT_EQ(LoadGeneratedGlyphs(), 0);
  // A program folder with a "zoom2" folder holding one file of the tank engine and no quil.fz2.
  UseProgramFolder(DataDir() + "vehicle_tests/");
  EXPECT_EQ(LoadZoom2Graphics(0, 1), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0) << "no zoom-2 file is not reported";
  ASSERT_NE(GetZoom2GraphicName(645136), nullptr);
  EXPECT_EQ(std::u16string(GetZoom2GraphicName(645136)), u"Own file");
  EXPECT_EQ(FindVehicleGraphic(645136)->flags & VG_FROM_FZ2, 0);
  EXPECT_EQ(GetZoom2GraphicName(645137), nullptr);
  // A program graphic with neither its own file nor combined data gives 3.
  EXPECT_EQ(LoadZoom2GraphicFor(645137), 3);
  // 12345 << 4 names a set that is not loaded, which gives 2.
  EXPECT_EQ(LoadZoom2Graphics(12345 << 4, 0), 2) << "a set that is not loaded";
}

TEST_F(Zoom2, FailuresAreReportedOnceEachAndMemoryFailureGives14) {
  NameUserFile(1, "z2_bad5.nfz");
  NameUserFile(2, "z2_missing.nfz");
  FakeSet(VG_USER, 40, 0);
  FakeSet(VG_USER | 10u << 4, 40, 0);
  // File 2's missing zoom-2 file returns 0 and shows no message, so absence alone is never
  // reported.
  EXPECT_EQ(LoadZoom2Graphics(VG_USER | 10u << 4, 0), 0) << "a missing file is no failure";
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // Loading everything meets the broken file once. The one message has 620 in its title, the
  // quoted file name and the reader code "=5".
  EXPECT_EQ(LoadZoom2Graphics(0, 1), 1);
  ASSERT_EQ(MsgSeamCallCount(), 1);
  std::u16string title(MsgSeamLastCall()->title), text(MsgSeamLastCall()->text);
  EXPECT_NE(title.find(u"620"), std::u16string::npos);
  EXPECT_NE(text.find(u"\"z2_bad5-00-00.fzz\""), std::u16string::npos)
      << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"=5"), std::u16string::npos);
  // out of memory: 14, nothing attached, the stream closed
  NameUserFile(1, "z2_l3.nfz");
  // An allocator that always fails makes the read end with 14, the stream closed and no name
  // attached.
  GraphicsAlloc = [](uint32_t) -> void* { return nullptr; };
  EXPECT_EQ(LoadZoom2GraphicFor(VG_USER), 14);
  EXPECT_EQ(StreamIsOpen(), 0);
  EXPECT_EQ(GetZoom2GraphicName(VG_USER), nullptr);
  GraphicsAlloc = [](uint32_t size) { return MemAlloc(size); };
  EXPECT_EQ(LoadZoom2GraphicFor(VG_USER), 0);
  // read again: the old block is replaced, freeing the set frees it
  EXPECT_EQ(LoadZoom2GraphicFor(VG_USER), 0);
  EXPECT_EQ(FreeVehicleGraphicSet(VG_USER), 0);
}
