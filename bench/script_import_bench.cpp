// Benchmark of the drawing-script import: a generated script of 100,000 lines (track lines of
// 8 to 24 cells, positions, symbols, labels and info texts over a 4096 x 4096 area) imported
// into an empty network through the program's own drawing, as UTF-16 and as narrow text.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include "app/layer_hooks.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "model/script_import.h"
#include "model/textlabel.h"

constexpr int kLines = 100000;

// Builds the script with its own linear congruential generator seeded with 12345, so every run
// imports the same text. next(n) takes bit 8 and above of the state modulo n: for example,
// next(17) gives 0 to 16, so a track line is 8 to 24 cells long.
static std::string MakeScript() {
  std::string s = "QNAFILEVERSION 3840\r\nORIGIN 1000,1000,0\r\nWIDTH 1\r\n";
  uint32_t r = 12345;
  auto next = [&r](int n) {
    r = r * 1103515245u + 12345u;
    return (int)((r >> 8) % (uint32_t)n);
  };
  const char* modes[] = {"T0", "T1", "R0", "R1", "B2", "N1"};
  // The count starts at 3 for the three header lines. The loop stops once kLines - 1 is reached,
  // leaving the END line to bring the total to about kLines.
  int lines = 3;
  while (lines < kLines - 1) {
    switch (next(8)) {
      case 0:
        s += "SETPOSABS " + std::to_string(next(4096)) + "," + std::to_string(next(4096)) + ",0";
        break;
      case 1: s += std::string("LINEMODE ") + modes[next(6)]; break;
      case 2:
      case 3:
      case 4:
        // next(9) - 4 gives a vertical step of -4 to 4.
        s += "LINEREL " + std::to_string(8 + next(17)) + "," + std::to_string(next(9) - 4);
        break;
      case 5:
        s += "SETPOSREL 0,2,0\r\nSYMBOL X C801";
        // Case 5 writes two lines, so it counts the extra one here.
        lines++;
        break;
      case 6: s += "TEXT Station " + std::to_string(next(1000)) + " ; a label"; break;
      default: s += "INFOTEXT \"note " + std::to_string(lines) + "\""; break;
    }
    s += "\r\n";
    lines++;
  }
  return s + "END\r\n";
}

// Answers every run error of the import with ignore, so a faulty line cannot stop the timed loop
// at a dialog.
static int Answer(const char16_t*, const char16_t*, const char16_t*, const char16_t*) {
  return SCRIPT_ANSWER_IGNORE;
}

static void BM_ImportScript(benchmark::State& state) {
  const bool wide = state.range(0) != 0;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quil_script_bench";
  std::filesystem::create_directories(folder);
  std::string script = MakeScript();
  std::string bytes;
  if (wide) {
    // The UTF-16 form is a little-endian byte order mark followed by each character with a zero
    // high byte, which works because the generated script is plain ASCII.
    bytes = "\xFF\xFE";
    for (char c : script) bytes += c, bytes += '\0';
  } else {
    bytes = script;
  }
  FILE* f = fopen((folder / "bench.qna").string().c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  StreamInit();
  InitGrid();
  InitTexts();
  InitInfoTexts();
  SetLayerHooks();
  ScriptHooks.runErrorDialog = Answer;
  std::string f8 = folder.string() + "/";
  SetKindFolder(FILE_KIND_SCRIPT, std::u16string(f8.begin(), f8.end()).c_str());
  for (auto _ : state) {
    // The grid, labels and info texts are emptied outside the timed part, so each import starts on
    // an empty network and only the import is measured.
    state.PauseTiming();
    ClearGrid();
    ClearTexts();
    FreeInfoList();
    state.ResumeTiming();
    if (ImportDrawingScript(u"bench.qna") != SCRIPT_DONE) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed((int64_t)state.iterations() * kLines);
  state.counters["labels"] = GetTextRunCount();
  ClearGrid();
  ClearTexts();
  FreeInfoList();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportScript)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
