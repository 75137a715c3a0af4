#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs every test:
#   1. native build (g++, AddressSanitizer + UndefinedBehaviorSanitizer): unit tests, data checks;
#   2. Win32 x86_64 build (mingw-w64): unit tests and GUI tests under Wine (Xvfb display);
#   3. Win32 i686 build: compiled only (this machine cannot run 32-bit programs);
#   4. fuzz targets (clang, libFuzzer), each for a short bounded time, run on one core while the
#      Wine tests run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=${QUIL_JOBS:-$(nproc)}
# GUI tests at a time (each runs a Wine server and the program; more than two overload small machines)
gui_jobs=${QUIL_GUI_JOBS:-2}
B=${QUIL_BUILD_ROOT:-$root/build}
# The fuzz targets share one time budget (seconds), split evenly, at least 5 s each;
# QUIL_FUZZ_SECONDS sets a fixed time per target instead.
fuzz_total=${QUIL_FUZZ_TOTAL_SECONDS:-420}
fuzz_targets=$(ls "$root"/tests/fuzz/*_fuzz.cpp | wc -l)
fuzz_seconds=${QUIL_FUZZ_SECONDS:-$(( fuzz_total / (fuzz_targets > 0 ? fuzz_targets : 1) ))}
[ "$fuzz_seconds" -ge 5 ] || fuzz_seconds=5

# Seconds each stage took, printed at the end.
stage_report=""
stage_start=$SECONDS
stage_done() { stage_report+="$(printf '%-34s %5d s' "$1" $((SECONDS - stage_start)))"$'\n'; stage_start=$SECONDS; }

# The builds and the Wine prefixes take some gigabytes; the free space is shown for a run that
# stops on a full disk.
echo "== free disk space at $B: $(df -h --output=avail "$(dirname "$B")" | tail -1 | tr -d ' ')"
echo "== native build (sanitized)"
cmake -S . -B "$B/native" -DCMAKE_BUILD_TYPE=Debug -DQUIL_SANITIZE=ON -DQUIL_BENCH=ON >/dev/null
cmake --build "$B/native" -j"$jobs"
stage_done "native build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$B/native" --output-on-failure -j"$jobs" --no-tests=error
stage_done "native tests"

echo "== Win32 x86_64 build"
cmake -S . -B "$B/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B/win64" -j"$jobs"
stage_done "win64 build"

echo "== Win32 i686 build (compile only)"
# Compiled only: no optimisation and no debug information, so the check costs the least time.
cmake -S . -B "$B/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE= -DQUIL_TESTS=OFF >/dev/null
cmake --build "$B/win32" -j"$jobs"
stage_done "i686 build"

echo "== fuzz build"
CC=clang CXX=clang++ cmake -S . -B "$B/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIL_FUZZ=ON -DQUIL_TESTS=OFF >/dev/null
cmake --build "$B/fuzz" -j"$jobs"
for src in "$root"/tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  [ -x "$B/fuzz/tests/fuzz/$name" ] || { echo "fuzz target $name was not built"; exit 1; }
done
stage_done "fuzz build"

# The fuzz targets run one after another on one core while the Wine tests below run: those
# spend most of their time waiting for windows, so the two share the machine well.
fuzz_all() {
  local src name f corpus seeds args
  for src in "$root"/tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    f="$B/fuzz/tests/fuzz/$name"
    corpus="$B/fuzz/corpus/$name"; mkdir -p "$corpus"
    seeds="$root/tests/fuzz/seeds/${name%_fuzz}"
    args=("$corpus"); [ -d "$seeds" ] && args+=("$seeds")
    echo "-- $name"
    "$f" -artifact_prefix="$B/fuzz/$name-" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "${args[@]}" 2>"$B/fuzz/$name.log" &
    echo $! >"$B/fuzz/running.pid"
    wait $! || { tail -50 "$B/fuzz/$name.log"; echo "fuzz target $name failed"; return 1; }
  done
}
source scripts/display.sh
echo "== fuzz targets (${fuzz_seconds}s each), in the background: $B/fuzz/all.log"
fuzz_all >"$B/fuzz/all.log" 2>&1 &
fuzz_pid=$!
fuzz_rc=""  # set once the fuzz targets have ended and their log is shown

# The fuzz targets' log and result. A test stage that fails ends the run before the fuzz targets
# have run their time: they are stopped then, and what they found so far is shown all the same.
fuzz_report() {
  if [ "$1" = stop ] && kill -0 "$fuzz_pid" 2>/dev/null; then
    kill "$fuzz_pid" 2>/dev/null || true
    kill "$(cat "$B/fuzz/running.pid")" 2>/dev/null || true  # the target it was running
    echo "== fuzz targets, stopped early as the run ends:"
  else
    echo "== fuzz targets"
  fi
  fuzz_rc=0
  wait "$fuzz_pid" || fuzz_rc=$?
  cat "$B/fuzz/all.log"
  if grep -q '^fuzz target .* failed$' "$B/fuzz/all.log"; then
    fuzz_rc=1
    echo "fuzz targets failed: $(sed -n 's/^fuzz target \(.*\) failed$/\1/p' "$B/fuzz/all.log" | tr '\n' ' ')"
  fi
}
# A run that ends early (a failed stage) still shows the fuzz targets' findings and the stages'
# times so far.
on_exit() {
  local rc=$?
  if [ -z "$fuzz_rc" ]; then
    fuzz_report stop
    printf '%s' "$stage_report"
  fi
  quil_display_stop
  return "$rc"
}
trap on_exit EXIT

echo "== Win32 x86_64 tests"
quil_display_start
# unit tests in parallel; the GUI tests (label gui) $gui_jobs at a time, each Wine start is heavy
ctest --test-dir "$B/win64" --output-on-failure -j"$jobs" --timeout 300 -LE gui --no-tests=error
stage_done "win64 unit tests"
# A Wine window test that times out or misses a paint on a busy machine is run once more, alone;
# each test that passes only then is named in the stage report and on the last line (a GUI test
# must pass on its first run: one that needs the second has a fault to find).
failed_log="$B/win64/Testing/Temporary/LastTestsFailed.log"
failed_tests() { sed -n 's/^[0-9]*://p' "$failed_log" 2>/dev/null | sort; }
gui_rerun=""
rm -f "$failed_log"
if ! ctest --test-dir "$B/win64" --output-on-failure -j"$gui_jobs" --timeout 300 -L gui --no-tests=error; then
  first=$(failed_tests)
  [ -n "$first" ] || { echo "the GUI tests failed without a failed test (none found?)"; exit 1; }
  echo "== GUI tests that failed, once more one at a time: $(echo $first)"
  still=""
  ctest --test-dir "$B/win64" --output-on-failure -j1 --timeout 300 --rerun-failed || still=$(failed_tests)
  gui_rerun=$(comm -23 <(printf '%s\n' "$first") <(printf '%s\n' "$still") | tr '\n' ' ')
  gui_rerun=${gui_rerun% }
  [ -z "$gui_rerun" ] || echo "== GUI tests that passed only when run again: $gui_rerun"
  if [ -n "$still" ]; then
    echo "GUI tests that failed also when run again: $(echo $still)"
    exit 1
  fi
fi
stage_done "GUI tests${gui_rerun:+ (run again: $gui_rerun)}"

fuzz_report wait
stage_done "fuzz targets (after the GUI tests)"
printf '%s' "$stage_report"
[ "$fuzz_rc" -eq 0 ] || { echo "fuzz targets failed"; exit 1; }

if [ -n "$gui_rerun" ]; then
  echo "all builds and tests passed, but these GUI tests only when run again: $gui_rerun"
else
  echo "all builds and tests passed"
fi
