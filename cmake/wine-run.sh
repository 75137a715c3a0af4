#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine64, in a Wine prefix of its own
# (QUIL_WINEPREFIX, else "wineprefix" in the current build folder).
set -u
prefix="${QUIL_WINEPREFIX:-}"
if [ -z "$prefix" ]; then
  d="$PWD"
  while [ "$d" != "/" ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
  [ -f "$d/CMakeCache.txt" ] || d="$PWD"
  prefix="$d/wineprefix"
fi
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
loader=/usr/lib/wine/wine64
[ -x "$loader" ] || loader=$(command -v wine64 || command -v wine)
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  ( flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      "$loader" wineboot --init >/dev/null 2>&1
      wineserver -w 2>/dev/null || /usr/lib/wine/wineserver -w 2>/dev/null
    fi
  ) 9>"$prefix.lock"
fi
# On an X display of our own (Xvfb, see scripts/display.sh: QUIL_OWN_DISPLAY) no window manager
# runs, and Wine waits two seconds for one each time it hides a managed window (a dialog closing,
# a message box, a save's info box): there the prefix's top-level windows are unmanaged. The mark
# file says that this script set it; on another display (the user's desktop) the setting is taken
# back out, so that a prefix used on both is as the user had it there. A setting the user made
# (no mark), whatever its value, is never touched, nor one the user changed after this script
# made it.
mark="$prefix/unmanaged-by-wine-run"
key='HKCU\Software\Wine\X11 Driver'
# The value as the registry gives it (nothing when it has none). user.reg is not read for it: a
# running wineserver writes it out late, so a setting just made or just taken out may not show
# there yet. The Wine programs run under the lock do not inherit its descriptor: a wineserver they
# start would hold the lock for as long as it lives.
registry_managed() {
  "$loader" reg query "$key" /v Managed 9>&- 2>/dev/null |
    sed -n 's/^[[:space:]]*Managed[[:space:]]\{1,\}REG_[A-Z_]*[[:space:]]*\(.*[^[:space:]]\)\{0,1\}[[:space:]]*$/=\1/p' |
    head -n 1
}
if [ -n "${QUIL_OWN_DISPLAY:-}" ] && [ "${DISPLAY:-}" = "$QUIL_OWN_DISPLAY" ]; then
  if [ ! -f "$mark" ]; then
    ( flock 9
      if [ ! -f "$mark" ] && [ -z "$(registry_managed)" ]; then
        "$loader" reg add "$key" /v Managed /d N /f >/dev/null 2>&1 9>&- && touch "$mark"
      fi
    ) 9>"$prefix.lock"
  fi
elif [ -n "${DISPLAY:-}" ] && [ -f "$mark" ]; then
  ( flock 9
    if [ -f "$mark" ]; then
      # Taken out only while it is still the value this script set.
      if [ "$(registry_managed)" = "=N" ]; then
        "$loader" reg delete "$key" /v Managed /f >/dev/null 2>&1 9>&-
      fi
      rm -f "$mark"
    fi
  ) 9>"$prefix.lock"
fi
[ "${1:-}" = "--init" ] && exit 0   # only make the prefix
exec "$loader" "$@"
