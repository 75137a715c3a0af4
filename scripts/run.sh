#!/usr/bin/env bash
# Installs what is missing, builds the Win32 program and starts it under Wine.
# With no X display it runs under Xvfb, writes a screenshot PNG and says where.
#   scripts/run.sh [program arguments...]       (QUIL_PROGRAM=quilview for the viewer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
B=${QUIL_BUILD_ROOT:-$root/build}
prog=${QUIL_PROGRAM:-quil}
cmake -S . -B "$B/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B/win64" -j"$(nproc)" --target "$prog"
# The window reader that tells a message box's text (left out when it cannot be built).
cmake --build "$B/win64" -j"$(nproc)" --target quil_gui_driver >/dev/null 2>&1 || true
exe="$B/win64/data/$prog.exe"
export QUIL_WINEPREFIX="$B/win64/wineprefix"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec cmake/wine-run.sh "$exe" "$@"
fi
exec scripts/run-shot.sh "$exe" "$B/win64/tests/gui/quil_gui_driver.exe" "$B/screenshot-$prog.png" "$@"
