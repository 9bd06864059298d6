#!/usr/bin/env bash
# Builds padly.exe (Windows x64) and starts it under Wine in build/run, a working folder holding a copy of
# the shipped sys/ folder (kept between runs, so edits to build/run/sys/options.txt stay).
# On the current $DISPLAY it runs until the program ends (the tray dialog's Quit). Without a display it starts a
# virtual screen, lets the program run a few seconds, saves build/run/screenshot.png and ends it.
#   PADLY_RUN_SECONDS   how long to run on a virtual screen (default 5)
#   WINEPREFIX          the Wine prefix to use (default build/wineprefix)
#   PADLY_BUILD         take padly.exe from this finished build folder instead of building build/win64
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup-deps.sh

build="${PADLY_BUILD:-}"
if [ -z "$build" ]; then
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target padly
  build="$root/build/win64"
fi

run="$root/build/run"
mkdir -p "$run"
[ -d "$run/sys" ] || cp -r "$root/sys" "$run/sys"
cp "$build/padly.exe" "$run/padly.exe"

export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

xvfb_pid=""
padly_pid=""
cleanup() {
  set +e
  [ -n "$padly_pid" ] && kill -- "-$padly_pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    wineserver -k 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    setsid Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp </dev/null >"$run/xvfb.log" 2>&1 &
    xvfb_pid=$!
    sleep 1
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
      break
    fi
    xvfb_pid=""
  done
  [ -n "$xvfb_pid" ] || { echo "no free display for Xvfb" >&2; exit 1; }
fi

[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1

cd "$run"
if [ -z "$xvfb_pid" ]; then
  echo "Padly runs on $DISPLAY from $run; end it from its tray icon or the menu's QUIT cell."
  wine padly.exe
  exit $?
fi

setsid wine padly.exe </dev/null >"$run/padly.log" 2>&1 &
padly_pid=$!
sleep "${PADLY_RUN_SECONDS:-5}"
import -window root "$run/screenshot.png"
# A taskkill as wide as padly.exe: with Wine's 32-bit part installed, plain `wine taskkill` is 32-bit and does
# not find the 64-bit program.
if [ -x /usr/lib/wine/wine64 ]; then
  /usr/lib/wine/wine64 taskkill /im padly.exe >/dev/null 2>&1 || true
else
  wine taskkill /im padly.exe >/dev/null 2>&1 || true
fi
for _ in $(seq 100); do
  kill -0 "$padly_pid" 2>/dev/null || break
  sleep 0.1
done
padly_pid=""
echo "screenshot: $run/screenshot.png"
