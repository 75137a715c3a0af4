// Benchmark of the option file's read at start-up: ReadSettingsFile on a file of every key as the
// program writes it (UTF-16 with its mark), the check of its text included; argument 1 adds 2,000
// comment lines (a file of about 100 KB), which the check reads through and the keys skip.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include "app/entry.h"
#include "app/layer_hooks.h"
#include "app/optionfile.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"

namespace {

void ReadOptionFile(benchmark::State& state) {
  SetLayerHooks();
  if (StreamInit() || InitLanguage()) {
    state.SkipWithError("start-up failed");
    return;
  }
  const std::string folder = "/tmp/quil_optionfile_bench/";
  mkdir(folder.c_str(), 0700);
  remove((folder + "quil.ini").c_str());
  std::u16string wide(folder.begin(), folder.end());
  SetKindFolder(FILE_KIND_PROGRAM, wide.c_str());
  CopyString(Entry.optionFolder, wide.c_str());
  CopyString(Entry.optionFileName, u"quil.ini");
  LocateAndReadSettings();  // no file yet: the defaults are written
  if (state.range(0)) {
    FILE* f = fopen((folder + "quil.ini").c_str(), "ab");
    const char line[] = ";\0 \0c\0o\0m\0m\0e\0n\0t\0 \0l\0i\0n\0e\0 \0o\0f\0 \0t\0e\0x\0t\0\r\0\n";
    for (int i = 0; f && i < 2000; i++) fwrite(line, 1, sizeof line, f);
    if (f) fclose(f);
  }
  int64_t bytes = 0;
  if (FILE* f = fopen((folder + "quil.ini").c_str(), "rb")) {
    fseek(f, 0, SEEK_END);
    bytes = ftell(f);
    fclose(f);
  }
  for (auto _ : state)
    if (ReadSettingsFile() != SETTINGS_READ) {
      state.SkipWithError("the file did not read");
      break;
    }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = (double)bytes;
  remove((folder + "quil.ini").c_str());
  SetDefaultSettings();
}
BENCHMARK(ReadOptionFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
