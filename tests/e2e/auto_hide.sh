#!/usr/bin/env bash
# End-to-end test under Wine of pads that step aside for a keyboard: with autoHide 1, Padly's own keys (sent
# with SendInput, so flagged injected) leave the pads where they are, while a key typed with the X keyboard
# into the focused program hides them at once (only the hide button's corner stays on the screen); the
# corner brings them back, and each hide and show is a line of the log. Each move of the windows, by a typed
# key, the hide button or its corner, is timed from its event and must come within 0.3 s; taskkill must end
# the program within 2 s.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup auto-hide padly padly_receiver

# --- The shipped options with autoHide 1 (line 75, counted from 0) --------------------------------------------
awk 'NR == 76 { print "1\r"; next } { print }' "$root/sys/options.txt" >"$run/sys/options.txt"
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"
[ "${S[autoHide]}" = 1 ] || fail "the test options file does not give autoHide 1: ${S[autoHide]:-none}"
grid_top_left
P=${S[padSize]}
Q=$((P / 4))
W1=$((P * 4 / 5 / 2))
normalX=$((screen_w - ${S[rightPadWidth]} - ${S[rightPadX]}))
hiddenX=$((screen_w - (W1 - Q)))
VK_A=65
# The longest a move of the pads may take after its event, in seconds, and the end after taskkill.
move_limit=0.3
end_limit=2

# right_pad_x: the screen x of the right pad's window (the one of its size among Padly's windows), which is
# kept in right_pad once found.
right_pad=""
right_pad_x() {
  local w
  if [ -n "$right_pad" ]; then
    xwininfo -id "$right_pad" 2>/dev/null | awk '/Absolute upper-left X/ { print $4; found = 1 } END { if (!found) print "none" }'
    return 0
  fi
  for w in $(xdotool search --name '^Padly2$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "${S[rightPadWidth]}" ] && [ "$HEIGHT" = "${S[padWindowHeight]}" ]; then
      right_pad=$w
      echo "$X"
      return 0
    fi
  done
  echo none
}
# moves_to X WHAT START: polls the right pad (every few ms, at most 5 s) until it stands at x X; fails unless it
# got there within move_limit of START (nanoseconds of `date +%s%N`, the moment of the event).
moves_to() {
  local i took
  for i in $(seq 500); do
    [ "$(right_pad_x)" = "$1" ] && break
    sleep 0.01
  done
  took=$(awk -v a="$3" -v b="$(date +%s%N)" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
  [ "$(right_pad_x)" = "$1" ] || fail "$2: the right pad is at x $(right_pad_x), not $1, after $took s"
  echo "   $2: the pads moved in $took s"
  times+=("$2 $took")
  awk -v t="$took" -v l="$move_limit" 'BEGIN { exit !(t <= l) }' || fail "$2: the pads took $took s (limit $move_limit s)"
}
times=()
now_ns() { date +%s%N; }
# tap_and_time X Y TARGET WHAT: a press at the point timed from the button going down until the right pad stands
# at x TARGET, then the button let go.
tap_and_time() {
  local start
  xdotool mousemove "$1" "$2"
  sleep 0.15
  start=$(now_ns)
  xdotool mousedown 1
  moves_to "$3" "$4" "$start"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.35
}
hideCornerX=$((hiddenX + (W1 - Q) / 2))
hideCornerY=$((screen_h - Q / 2))

cd "$run"
cp "$build/padly_receiver.exe" game.exe
cp "$build/padly.exe" padly.exe

step "the receiver in front, then padly.exe with autoHide 1"
# The receiver holds a notification icon too, as any desktop has others: Wine hides its tray window when the
# last icon goes, and with no window manager that hide holds the program removing the icon for 2 s.
start game wine game.exe game.log --tray-icon
wait_for game.log "^ready" 60 || fail "game.exe did not start"
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
sleep 1.5 # an upkeep, should the pads have taken the foreground at their start
[ "$(right_pad_x)" = "$normalX" ] || fail "the right pad is at x $(right_pad_x), not $normalX"

# --- Padly's own keys ------------------------------------------------------------------------------------------
step "Padly's own keys leave the pads in their place"
from=$(lines game.log)
press "$gridX" "$gridY"
python3 "$keylog" check game.log "$from" once "$VK_A" || fail "game.exe did not get the grid button's key"
sleep 0.5
[ "$(right_pad_x)" = "$normalX" ] || fail "Padly's own key moved the pads (right pad at x $(right_pad_x))"
grep -q "pads hidden" sys/padly.log && fail "Padly's own key hid the pads"

# --- A key of the X keyboard -----------------------------------------------------------------------------------
step "a key typed with the X keyboard hides the pads"
start_ns=$(now_ns)
xdotool key b
moves_to "$hiddenX" "a typed key hides" "$start_ns"
wait_for sys/padly.log "pads hidden: a key was typed on a keyboard" 5 || fail "no log line of the hide"
[ "$(grep -c "pads hidden" sys/padly.log)" = 1 ] || fail "more than one hide logged"

# --- The corner brings them back -------------------------------------------------------------------------------
step "the hide button's corner brings the pads back"
sleep 0.5 # ten frames without a press arm the hide button
tap_and_time "$hideCornerX" "$hideCornerY" "$normalX" "the corner shows"
wait_for sys/padly.log "pads shown: the hide button" 5 || fail "no log line of the show"
# Watching the keyboard again: the next key hides them again.
sleep 0.5
start_ns=$(now_ns)
xdotool key c
moves_to "$hiddenX" "a second typed key hides" "$start_ns"

# --- The hide button itself ------------------------------------------------------------------------------------
step "the hide button hides the pads and its corner brings them back"
sleep 0.5
tap_and_time "$hideCornerX" "$hideCornerY" "$normalX" "the corner shows again"
sleep 0.5
tap_and_time $((normalX + (W1 - Q) / 2)) $((${S[rightPadTop]} + Q / 2)) "$hiddenX" "the hide button hides"
sleep 0.5
tap_and_time "$hideCornerX" "$hideCornerY" "$normalX" "the corner shows after the hide button"

step "the end"
end_by_taskkill "$bits" padly.exe padly.rc "$end_limit" ||
  fail "padly.exe did not end within $end_limit s of taskkill (${ended_in} s)"
echo "   taskkill ended padly.exe in $ended_in s"
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) after taskkill"
wine_taskkill "$bits" game.exe >/dev/null 2>&1 || true
echo "   log of the stepping aside:"
tr -d '\r' <sys/padly.log | grep "pads " | sed 's/^/   /'
echo "   times (limit $move_limit s a move, $end_limit s the end):"
printf '   %s\n' "${times[@]}" "taskkill $ended_in"
echo "== auto hide passed"
