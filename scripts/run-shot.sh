#!/usr/bin/env bash
# Starts a built Windows program under Wine on an X display of its own (Xvfb), waits for its
# window and writes a screenshot PNG of the screen. A message box that shows instead (a start-up
# error, the usage text) is reported at once with its title and text, read with the GUI tests'
# window driver when it is there.
#   scripts/run-shot.sh <program.exe> <driver.exe> <screenshot.png> [program arguments...]
# QUIL_WINEPREFIX names the Wine prefix; QUIL_SHOT_WINDOW the title awaited (default "quil").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
exe=$1 driver=$2 shot=$3
shift 3
prog=$(basename "$exe" .exe)
source scripts/display.sh
quil_display_start
trap quil_display_stop EXIT
rm -f "$shot"
cmake/wine-run.sh --init
cmake/wine-run.sh "$exe" "$@" &
pid=$!
stop() {
  kill "$pid" 2>/dev/null || true
  WINEPREFIX="$QUIL_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
}
# A message box of the program: its title and text on one line ("title: text"); fails when none
# shows.
message_box() {
  [ -f "$driver" ] || return 1
  local out title text
  out=$(cmake/wine-run.sh "$driver" wait class="#32770" exe="$prog.exe" timeout=300 dump 2>/dev/null) ||
    return 1
  title=$(printf '%s\n' "$out" | sed -n 's/^title "\(.*\)"\r*$/\1/p' | head -n 1)
  text=$(printf '%s\n' "$out" | sed -n 's/^control .*class="Static" text="\(.\+\)" visible=.*/\1/p' |
    sed 's/\\r\\n/ /g; s/\\n/ /g; s/\\t/ /g; s/\\"/"/g; s/\\\\/\\/g' | tr '\n' ' ')
  printf '%s: %s\n' "$title" "${text% }"
}
# Wait (at most two minutes: the first start also makes the Wine prefix) for a visible window; a
# message box that shows instead is reported at once.
shown=0
for i in $(seq 240); do
  if xdotool search --onlyvisible --name "${QUIL_SHOT_WINDOW:-quil}" >/dev/null 2>&1; then
    shown=1
    break
  fi
  # Every two seconds while a window of the program shows that is not the one awaited.
  if [ $((i % 4)) = 0 ] && xdotool search --onlyvisible --classname "^$prog\.exe\$" >/dev/null 2>&1 &&
    box=$(message_box); then
    import -window root "$shot" 2>/dev/null || true
    echo "run.sh: $prog shows a message box instead of its window: $box" >&2
    [ -f "$shot" ] && echo "run.sh: screenshot of the box: $shot" >&2
    stop
    exit 1
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && rc=0 || rc=$?
    echo "run.sh: $prog ended (exit code $rc) before a window appeared; no screenshot" >&2
    stop
    exit 1
  fi
  sleep 0.5
done
if [ "$shown" != 1 ]; then
  echo "run.sh: no window of $prog appeared within two minutes; no screenshot" >&2
  stop
  exit 1
fi
# The screen has settled when two screenshots half a second apart are the same (at most 10 s).
tmp=$(mktemp -d)
import -window root "$tmp/a.ppm"  # PPM: pixels only, nothing that changes between shots
for _ in $(seq 20); do
  sleep 0.5
  import -window root "$tmp/b.ppm"
  cmp -s "$tmp/a.ppm" "$tmp/b.ppm" && break
  mv "$tmp/b.ppm" "$tmp/a.ppm"
done
if ! kill -0 "$pid" 2>/dev/null; then
  rm -rf "$tmp"
  echo "run.sh: $prog ended while its window was drawn; no screenshot" >&2
  stop
  exit 1
fi
convert "$tmp/a.ppm" "$shot"
rm -rf "$tmp"
stop
echo "screenshot written: $shot"
