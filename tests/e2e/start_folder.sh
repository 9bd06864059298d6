#!/usr/bin/env bash
# End-to-end test under Wine of where padly.exe finds its sys folder: started from another working folder (a
# shortcut's or a launcher's "Start in"), it uses the sys folder beside padly.exe, with the shipped options
# (pads of their real size), writes its log there and leaves the working folder empty; with no sys folder
# beside it either, it says so in a message box and ends with a non-zero exit code, making no window and no
# file.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
bits="${PADLY_E2E_BITS:-64}"
work="$build/e2e"
screen_w=1920
screen_h=1080

# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
build_missing padly

mkdir -p "$work"
run="$work/start-folder"
rm -rf "$run"
mkdir -p "$run/game/x64" "$run/start-in" "$run/bare" "$run/start-in-2"

step() { echo "-- $*"; }
fail() {
  echo "FAIL: $*"
  [ -f "$run/game/x64/sys/padly.log" ] && { echo "sys/padly.log:"; cat "$run/game/x64/sys/padly.log"; }
  exit 1
}

start_screen 141 190 "$screen_w" "$screen_h"
use_prefix "$work/wineprefix"

# The zip's layout: padly.exe with its sys folder (only what the repository ships).
cp "$build/padly.exe" "$run/game/x64/padly.exe"
(cd "$root" && git ls-files -z sys) | (cd "$root" && xargs -0 cp --parents -t "$run/game/x64")
(cd "$run/game/x64" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"

# --- Started in another folder, with sys beside padly.exe -------------------------------------------------
step "padly.exe started in another folder finds the sys folder beside it"
cd "$run/start-in"
start beside wine "$run/game/x64/padly.exe"
wait_for_pads || fail "the pads did not show"
# The right pad's window is 6/5 of padSize wide and 5/4 of it high: the options beside padly.exe were read
# (without them the pads are 24 x 25 pixels).
found=""
for w in $(xdotool search --onlyvisible --name '^Padly2$'); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  [ "$WIDTH" = "${S[rightPadWidth]}" ] && [ "$HEIGHT" = "${S[padWindowHeight]}" ] && found=$w
done
[ -n "$found" ] || fail "no pad of ${S[rightPadWidth]} x ${S[padWindowHeight]} pixels: the options were not read"
wait_for "$run/game/x64/sys/padly.log" "starts: screen $screen_w x $screen_h" 10 ||
  fail "no start line in the sys folder beside padly.exe"
wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
wait_file beside.rc 20 || fail "padly.exe did not end"
[ "$(cat beside.rc)" = 0 ] || fail "exit code $(cat beside.rc) after taskkill"
grep -q "Padly ends" "$run/game/x64/sys/padly.log" || fail "the log beside padly.exe has no end line"
# Only the test's own files (the exit code and output) are in the working folder.
extra=$(ls -A | grep -v '^beside\.\(rc\|out\)$' || true)
[ -z "$extra" ] || fail "padly.exe wrote into its working folder: $extra"

# --- No sys folder in either place ---------------------------------------------------------------------------
step "padly.exe with no sys folder anywhere says so and ends"
cp "$build/padly.exe" "$run/bare/padly.exe"
cd "$run/start-in-2"
start bare wine "$run/bare/padly.exe"
box=""
for _ in $(seq 200); do
  box=$(xdotool search --onlyvisible --name '^Padly$' 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box"
[ "$(xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null | wc -l)" = 0 ] || fail "pads were made"
sleep 0.5
import -window root "$run/no-sys-folder.png" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
wait_file bare.rc 10 || fail "padly.exe did not end after its message box"
[ "$(cat bare.rc)" = 2 ] || fail "exit code $(cat bare.rc), not 2"
extra=$(ls -A "$run/bare" "$run/start-in-2" | grep -v '^bare\.\(rc\|out\)$\|^padly\.exe$\|^$\|:$' || true)
[ -z "$extra" ] || fail "files were made: $extra"

echo "start folder: PASS"
