// The set lists of the vehicle-set choice over the generated "quil.fzg" and the 100 generated user
// vehicle-graphic files fleet001.nfz .. fleet100.nfz (three sets each): listing one group of the
// main file, listing the user files, and searching the main file and the 100 user files by set
// names only and with the vehicles' names (every set that does not match by its name is read for
// that and freed again).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "graphics/vehicles.h"
#include "model/general_section.h"
#include "trains/vehicle_sets.h"

namespace {
constexpr int kUnits = 500000;
std::vector<char16_t> gBuffer;

void SetUpOnce() {
  if (!gBuffer.empty()) return;
  std::string dir = std::string(QUIL_DATA_DIR) + "/";
  std::u16string folder(dir.begin(), dir.end());
  std::u16string tests = folder + u"vehicle_tests/";
  if (StreamInit()) std::abort();
  SetKindFolder(FILE_KIND_PROGRAM, folder.c_str());
  SetKindFolder(FILE_KIND_NETWORK, tests.c_str());
  InitLanguage();
  if (LoadLanguageFile(u"quil.lng", 1) != LANG_OK || LoadLanguageFile(u"quil.lnv", 0) != LANG_OK)
    std::abort();
  for (int n = 0; n < VG_USER_FILES; n++) {
    char16_t name[16] = u"fleet000.nfz";
    name[5] = (char16_t)(u'0' + (n + 1) / 100);
    name[6] = (char16_t)(u'0' + (n + 1) / 10 % 10);
    name[7] = (char16_t)(u'0' + (n + 1) % 10);
    CopyStringLimited(DocState.vehicleFiles[n], name, USER_FILE_NAME + 1);
  }
  gBuffer.resize(kUnits);
}

// Group 0: the steam locomotives of the main file; 17: the sets of the 100 user files.
void BM_ListVehicleSetsOfGroup(benchmark::State& state) {
  SetUpOnce();
  int button = (int)state.range(0), lines = 0, aborted = 0;
  for (auto _ : state) {
    lines = ListVehicleSetsOfGroup(gBuffer.data(), kUnits, kVehicleSetGroupMasks[button], &aborted);
    benchmark::DoNotOptimize(lines);
  }
  if (lines <= 0) state.SkipWithError("nothing listed");
  state.counters["lines"] = lines;
}
BENCHMARK(BM_ListVehicleSetsOfGroup)->Arg(0)->Arg(17)->Unit(benchmark::kMillisecond);

// The main file and the 100 user files searched for a text found in a few set names (ten of the
// user sets among them) and in no vehicle name, and for a range of set numbers: by set names only
// (0), and with the vehicles' names (1).
void BM_SearchVehicleSets(benchmark::State& state) {
  SetUpOnce();
  uint32_t options = SETSEARCH_USER_FILES | (state.range(0) ? 0 : SETSEARCH_NAMES_ONLY);
  const char16_t* texts[3] = {u"locomotives", u"#16-31", u""};
  int lines = 0;
  for (auto _ : state) {
    lines = SearchVehicleSets(gBuffer.data(), kUnits, options, texts);
    benchmark::DoNotOptimize(lines);
  }
  if (lines <= 0) state.SkipWithError("nothing found");
  state.counters["lines"] = lines;
}
BENCHMARK(BM_SearchVehicleSets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
