#!/usr/bin/env bash
# End-to-end test of the Windows program under Wine on a virtual X screen: the backend's own tests, then
# padly.exe driven with mouse presses (the mouse on Padly's windows acts like a finger) while a receiver
# program of ours holds the focus and logs every key it gets. Checks the keys of every control, a diagonal, a
# chord, a slide, the window rectangles, the end of the program while a key is held (by taskkill, by the tray
# dialog's exit and by the end of the session, each timed), the exit code and the options file; saves
# screenshots and the measured delays.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
work="$build/e2e"
keylog="$root/tests/e2e/keylog.py"
screen_w=1920
screen_h=1080
# The tray dialog follows the system's language; this run checks the English one (tray_language.sh the rest).
export LC_ALL=C.UTF-8 LANG=C.UTF-8

# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
build_missing padly padly_receiver padly_tests_win32 padly_compose_probe

mkdir -p "$work"
rm -rf "$work/run" "$work/shots"
mkdir -p "$work/run" "$work/shots"
results="$work/results.txt"
: >"$results"

step() { echo "-- $*"; }
fail() {
  echo "FAIL: $*"
  exit 1
}
note() { echo "$*" | tee -a "$results"; }

# --- A virtual screen on a free display, and the prefix ---------------------------------------------------
start_screen 91 140 "$screen_w" "$screen_h"
use_prefix "$work/wineprefix"

wait_after() { # file line pattern seconds: the pattern in a line after the given one
  local i
  for i in $(seq $(($4 * 10))); do
    tail -n +$(($2 + 1)) "$1" | grep -q -- "$3" && return 0
    sleep 0.1
  done
  return 1
}

# --- The backend's own tests ---------------------------------------------------------------------------
step "Win32 backend tests under Wine"
(cd "$work" && timeout 300 wine "$build/padly_tests_win32.exe" --gtest_brief=1 >"$work/backend-tests.log" 2>&1) ||
  { cat "$work/backend-tests.log"; fail "Win32 backend tests"; }
grep -E "PASSED|tests ran" "$work/backend-tests.log" | tail -2

# --- The options file of the test and what it gives -------------------------------------------------------
run="$work/run"
cp -r "$root/sys" "$run/sys"
# A chord on the bottom-right grid button: three keys pressed together.
awk 'chord { print "SHIFT c x"; chord = 0; next } /^Grid button bottom right/ { chord = 1 } { print }' \
  "$root/sys/options.txt" | sed 's/$/\r/; s/\r\r$/\r/' >"$run/sys/options.txt"
cp "$run/sys/options.txt" "$work/options.before"
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$work/settings.txt"
read_settings "$work/settings.txt"
[ "${ROW[11]}" = "16 67 88" ] || fail "the test options file does not give the chord row: ${ROW[11]}"

P=${S[padSize]}
Q=$((P / 4))
H=$((P / 2))
g=${S[guardMargin]}
leftW=$P
rightW=$((P * 6 / 5))
padH=$((P + Q))
leftTop=$((screen_h - ${S[leftPadY]} - Q - P))
rightTop=$((screen_h - ${S[rightPadY]} - Q - P))
LX=${S[leftPadX]}
LY=$leftTop
RX=$((screen_w - rightW - ${S[rightPadX]}))
RY=$rightTop
menu=${S[menuSize]}
menuX=$((screen_w / 2 - menu / 2))
menuY=$((screen_h / 2 - menu / 2))
[ "$menuX" -gt $((screen_w - menu)) ] && menuX=$((screen_w - menu))
[ "$menuY" -lt 0 ] && menuY=0
[ "$leftTop" = "${S[leftPadTop]}" ] && [ "$rightTop" = "${S[rightPadTop]}" ] ||
  fail "placement arithmetic disagrees with padly-config"

# --- Run A: every control, then the end while a key is held ----------------------------------------------
step "receiver and padly.exe"
cd "$run"
# With a notification icon of its own, as a desktop has others: Wine hides its tray window when the last icon
# goes, and with no window manager that hide holds the program removing the icon for 2 s.
start receiver wine "$build/padly_receiver.exe" receiver.log --tray-icon
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$build/padly.exe" "$run/padly.exe"
start padly wine padly.exe
padly_session=$last_session
wait_for_pads || fail "the pads did not show"

step "window rectangles"
actual=$(for w in $(xdotool search --name '^Padly2$'); do
  xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] } /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
done | sort)
expected=$(printf '%s\n' \
  "$LX $LY $leftW $padH" "$RX $RY $rightW $padH" \
  "$((LX - g)) $((LY - g)) $((leftW + 2 * g)) $((padH + 2 * g))" \
  "$((RX - g)) $((RY - g)) $((rightW + 2 * g)) $((padH + 2 * g))" | sort)
[ "$actual" = "$expected" ] || fail "window rectangles: expected
$expected
got
$actual"
[ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 4 ] || fail "a window besides the pads and guards shows"
note "windows: left pad $LX,$LY ${leftW}x$padH; right pad $RX,$RY ${rightW}x$padH; guards +$g; no menu window while the menu is closed"

import -window root "$work/shots/rest.png"

# Idle CPU of padly.exe at these settings, over 10 seconds.
padly_pid=$(ps -o pid=,comm= -s "$padly_session" | awk '$2 == "padly.exe" { print $1 }' | head -1)
if [ -n "$padly_pid" ]; then
  ticks() { awk '{ print $14 + $15 }' "/proc/$padly_pid/stat"; }
  t0=$(ticks)
  s0=$(date +%s.%N)
  sleep 10
  t1=$(ticks)
  s1=$(date +%s.%N)
  hz=$(getconf CLK_TCK)
  note "idle CPU: $(awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" 'BEGIN { printf "%.2f %% of one core over %.1f s", 100 * (b - a) / hz / (e - s), e - s }')"
fi

# name, window (L or R), x, y in the window, mode, key rows
controls=(
  "up L $H $((Q + P / 10)) repeat 1"
  "down L $H $((Q + P - P / 10)) repeat 2"
  "left L $((P / 10)) $((Q + H)) repeat 3"
  "right L $((P - P / 10)) $((Q + H)) repeat 4"
  "down-right L $((P - P / 8)) $((Q + P - P / 8)) repeat 2,4"
  "Lbt L $((P / 4)) $((P / 8)) once 5"
  "grid-1-1 R $((P * 2 / 5 / 2)) $((Q + H / 2)) once 6"
  "grid-2-1 R $((P * 2 / 5 / 2)) $((Q + H + H / 2)) once 7"
  "grid-1-2 R $((P * 2 / 5 + P * 2 / 5 / 2)) $((Q + H / 2)) once 8"
  "grid-2-2 R $((P * 2 / 5 + P * 2 / 5 / 2)) $((Q + H + H / 2)) once 9"
  "grid-1-3 R $((P * 4 / 5 + P * 2 / 5 / 2)) $((Q + H / 2)) once 10"
  "grid-2-3 R $((P * 4 / 5 + P * 2 / 5 / 2)) $((Q + H + H / 2)) chord 11"
  "Sbt R $((P * 2 / 5 - P / 8)) $((P / 8)) once 12"
  "Rbt R $(((P * 2 / 5 + rightW) / 2)) $((P / 8)) once 13"
)
step "presses on every control"
for c in "${controls[@]}"; do
  read -r name win x y mode rows <<<"$c"
  if [ "$win" = L ]; then sx=$((LX + x)) sy=$((LY + y)); else sx=$((RX + x)) sy=$((RY + y)); fi
  vks=""
  for r in ${rows//,/ }; do vks="$vks $(row_keys "$r")"; done
  from=$(lines receiver.log)
  press "$sx" "$sy" 0.3
  python3 "$keylog" check receiver.log "$from" "$mode" $vks || fail "$name at $sx,$sy"
  echo "   $name: keys$vks"
done

step "a slide from one grid button to its neighbour"
from=$(lines receiver.log)
xdotool mousemove $((RX + P / 5)) $((RY + Q + H / 2))
sleep 0.15
xdotool mousedown 1
sleep 0.3
xdotool mousemove $((RX + P * 3 / 5)) $((RY + Q + H / 2))
sleep 0.3
xdotool mouseup 1
sleep 0.35
python3 "$keylog" check receiver.log "$from" slide $(row_keys 6) -- $(row_keys 8) || fail "slide"

step "screenshots with a direction and a grid button held"
xdotool mousemove $((LX + H)) $((LY + Q + P / 10)) mousedown 1
sleep 0.4
import -window root "$work/shots/direction-up.png"
xdotool mouseup 1
sleep 0.3
xdotool mousemove $((RX + P / 5)) $((RY + Q + H / 2)) mousedown 1
sleep 0.4
import -window root "$work/shots/grid-button.png"
xdotool mouseup 1
sleep 0.3

step "ending the program while a key is held (taskkill)"
from=$(lines receiver.log)
xdotool mousemove $((RX + P * 4 / 5 + P / 5)) $((RY + Q + H / 2)) mousedown 1
wait_after receiver.log "$from" "keydown vk=$(row_keys 10) " 5 || fail "held key not pressed"
sleep 0.3
end_by_taskkill 64 padly.exe padly.rc 2 || fail "padly.exe did not end within 2 s of taskkill (${ended_in} s)"
end_after_taskkill=$ended_in
sleep 0.3
xdotool mouseup 1
sleep 0.3
python3 "$keylog" released-before-mouse receiver.log "$from" $(row_keys 10) || fail "held key at the end"
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) after taskkill"
cmp -s sys/options.txt "$work/options.before" || fail "the options file changed"
note "taskkill while a key is held: ended in $end_after_taskkill s (limit 2 s), key-up sent, exit code 0, options file unchanged"

# --- Run B: the settings menu open, then the end without closing it --------------------------------------
step "settings menu"
rm -f padly.rc
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
press $((LX + P * 5 / 8)) $((LY + P / 8)) 0.15
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 5 ] || fail "the menu window did not open"
menu_rect=$(for w in $(xdotool search --onlyvisible --name '^Padly2$'); do
  xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] } /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
done | grep -cx "$menuX $menuY $menu $menu")
[ "$menu_rect" = 1 ] || fail "no menu window at $menuX,$menuY ${menu}x$menu"
import -window root "$work/shots/menu.png"
end_by_taskkill 64 padly.exe padly.rc 2 || fail "padly.exe did not end within 2 s with the menu open (${ended_in} s)"
end_with_menu=$ended_in
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) with the menu open"
cmp -s sys/options.txt "$work/options.before" || fail "the options file changed when ending with the menu open"
note "menu opened by the MenuButton; ending with the menu open (in $end_with_menu s) writes nothing"

# --- Run C: the tray dialog releases held keys and its exit ends the program -----------------------------
step "tray dialog exit while a chord is held"
rm -f padly.rc
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
from=$(lines receiver.log)
hold_y=$((RY + Q + H + H / 2))
xdotool mousemove $((RX + P * 4 / 5 + P / 5)) "$hold_y" mousedown 1
wait_after receiver.log "$from" "keydown vk=88 " 5 || fail "chord not pressed"
wine "$build/padly_receiver.exe" --tray $((LX + P / 4)) $((LY + P / 8)) 7 tray.log >/dev/null 2>&1 ||
  { cat tray.log; fail "tray dialog"; }
tray_start=$(date +%s%N)
wait_file padly.rc 30 || fail "padly.exe did not end from the tray dialog"
end_from_tray=$(awk -v a="$tray_start" -v b="$(date +%s%N)" 'BEGIN { printf "%.2f", (b - a) / 1e9 }')
# Under Wine with no window manager the dialog itself takes 2 s to close (as a captioned window's hide does);
# the program's own end comes on top of that.
awk -v t="$end_from_tray" 'BEGIN { exit !(t <= 3) }' || fail "the tray dialog's exit took $end_from_tray s (limit 3 s)"
sleep 0.3
xdotool mouseup 1
sleep 0.3
python3 "$keylog" released-before-mouse receiver.log "$from" $(row_keys 11) || fail "chord held through the tray dialog"
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) after the tray dialog's exit"
grep -q "tray button 5 Settings" tray.log && grep -q "tray button 6 Web" tray.log && grep -q "tray button 7 Quit" tray.log ||
  { cat tray.log; fail "tray dialog captions"; }
read -r dl dt dw dh <<<"$(tr -d '\r' <tray.log | awk '/tray dialog/ { for (i = 3; i <= 6; i++) sub(/^[a-z]+=/, "", $i); print $3, $4, $5, $6 }')"
# Beside the press on the icon (Wine's shell does not tell where the icon is; here the cursor, held on the
# chord): 8 pixels above it in the screen's lower half, its right edge at the cursor in the right half, inside
# the screen (the work area of a screen without a taskbar).
hold_x=$((RX + P * 4 / 5 + P / 5))
if [ "$hold_x" -ge $((screen_w / 2)) ]; then left=$((hold_x + 1 - dw)); else left=$hold_x; fi
if [ "$hold_y" -ge $((screen_h / 2)) ]; then top=$((hold_y - 8 - dh)); else top=$((hold_y + 9)); fi
[ "$left" -gt $((screen_w - dw)) ] && left=$((screen_w - dw))
[ "$left" -lt 0 ] && left=0
[ "$top" -gt $((screen_h - dh)) ] && top=$((screen_h - dh))
[ "$top" -lt 0 ] && top=0
[ "$dl" = "$left" ] && [ "$dt" = "$top" ] || fail "tray dialog at $dl,$dt, expected $left,$top"
cmp -s sys/options.txt "$work/options.before" || fail "the options file changed"
note "tray dialog: captions Settings Web Quit (a system in English), placed at $dl,$dt; opening it released the held chord; exit 7 ends with code 0 in $end_from_tray s (limit 3 s, 2 s of it the dialog's own close)"

python3 "$keylog" delays receiver.log | tee -a "$results"

# --- Run D: the session ends while a key is held ----------------------------------------------------------
# wineboot --end-session sends WM_QUERYENDSESSION and WM_ENDSESSION to every program's windows and then ends the
# programs (the receiver too), so the keys let go are read from Padly's log, written before its answer.
step "the session ends while a key is held"
rm -f padly.rc
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
xdotool mousemove $((RX + P * 4 / 5 + P / 5)) $((RY + Q + H / 2)) mousedown 1
sleep 0.5
session_start=$(date +%s%N)
timeout 60 wine wineboot --end-session >/dev/null 2>&1 || true
wait_file padly.rc 30 || fail "padly.exe did not end with the session"
end_with_session=$(awk -v a="$session_start" -v b="$(date +%s%N)" 'BEGIN { printf "%.2f", (b - a) / 1e9 }')
xdotool mouseup 1
awk -v t="$end_with_session" 'BEGIN { exit !(t <= 2) }' || fail "the end of the session took $end_with_session s (limit 2 s)"
tr -d '\r' <sys/padly.log | grep -q "the session ends: every key and the mouse button let go" ||
  { cat sys/padly.log; fail "the end of the session did not let go of the held key"; }
cmp -s sys/options.txt "$work/options.before" || fail "the options file changed at the end of the session"
note "the session ends (wineboot --end-session) while a key is held: the key let go in WM_ENDSESSION, ended in $end_with_session s (limit 2 s)"
step "composition on the real platform"
for size in "" 200 400; do
  timeout 120 wine "$build/padly_compose_probe.exe" $size 2>/dev/null | tr -d '\r' | tee -a "$results" ||
    fail "composition probe"
done
note "frameIntervalMs ${S[frameIntervalMs]}"

# PADLY_E2E_SCREENSHOTS=1 refreshes the README's pictures from this run.
if [ "${PADLY_E2E_SCREENSHOTS:-0}" = 1 ]; then
  mkdir -p "$root/docs/screenshots"
  # Without the receiver's window and Wine's tray window at the top: the screen from just above the menu down.
  for shot in rest direction-up grid-button menu; do
    convert "$work/shots/$shot.png" -crop "${screen_w}x$((screen_h - menuY + 10))+0+$((menuY - 10))" +repage \
      "$root/docs/screenshots/$shot.png"
  done
fi
echo "== end-to-end passed ($(wc -l <"$results") results in $results)"
