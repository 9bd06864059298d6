#!/usr/bin/env bash
# The 32-bit Windows build under Wine: the backend's own tests, then padly.exe (x86) started with the shipped
# sys/ folder, a press on the Up direction that must reach the (64-bit) key receiver as its key-down and
# key-up, and the end by taskkill with exit code 0 and the options file unchanged. Record layouts (INPUT,
# TOUCHINPUT, NOTIFYICONDATAW) differ between x86 and x64, which is what this run is for.
#
# Needs Wine's 32-bit part (wine32:i386, installed by scripts/setup-deps.sh); skips with a note without it.
# Uses build/win32 and build/win64 (for the receiver) and padly-config of the native build.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build32="$root/build/win32"
build64="$root/build/win64"
config="$root/build/native/tools/padly-config/padly-config"
work="$build32/e2e"
screen_w=1920
screen_h=1080

if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
  echo "x86 under Wine: skipped (no wine32:i386)"
  exit 0
fi
(cd "$root" && cmake --preset win32 >/dev/null && cmake --build --preset win32 --target padly padly_tests_win32)
[ -f "$build64/padly_receiver.exe" ] ||
  (cd "$root" && cmake --preset win64 >/dev/null && cmake --build --preset win64 --target padly_receiver)
[ -x "$config" ] || (cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target padly-config)

rm -rf "$work/run"
mkdir -p "$work/run"
# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
fail() {
  echo "FAIL (x86): $*"
  exit 1
}

start_screen 141 190 "$screen_w" "$screen_h"

# A prefix made after Wine's 32-bit part was installed, so it runs 32-bit programs too.
use_prefix "$work/wineprefix"

echo "-- backend tests (x86)"
(cd "$work" && timeout 300 wine "$build32/padly_tests_win32.exe" --gtest_brief=1) 2>&1 | tr -d '\r' |
  tee "$work/backend-tests.log" | tail -3
grep -q "PASSED" "$work/backend-tests.log" && ! grep -q "FAILED" "$work/backend-tests.log" ||
  fail "backend tests"

echo "-- padly.exe (x86)"
cd "$work/run"
cp -r "$root/sys" sys
cp sys/options.txt options.before
"$config" show --screen "${screen_w}x${screen_h}" >settings.txt
value() { awk -v n="$1" '$1 == n { print $2 }' settings.txt; }
up=$(awk '$1 == "keyRow" && $2 == 1 { print $3 }' settings.txt)
x=$(($(value leftPadX) + $(value halfPad)))
y=$(($(value leftPadTop) + $(value quarterPad) + $(value quarterPad) / 2))

start receiver wine "$build64/padly_receiver.exe" receiver.log
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$build32/padly.exe" padly.exe
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
xdotool mousemove "$x" "$y" mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.5
grep -q "keydown vk=$up " receiver.log || { tr -d '\r' <receiver.log | tail -5; fail "no key-down of Up ($up)"; }
grep -q "keyup vk=$up " receiver.log || fail "no key-up of Up ($up)"
wine_taskkill 32 padly.exe >/dev/null 2>&1 || true
for _ in $(seq 300); do
  [ -s padly.rc ] && break
  sleep 0.1
done
[ "$(cat padly.rc 2>/dev/null)" = 0 ] || fail "exit code '$(cat padly.rc 2>/dev/null)'"
cmp -s sys/options.txt options.before || fail "the options file changed"
echo "x86: backend tests passed; a press on Up reached the receiver as key-down and key-up; taskkill ended it with code 0"
