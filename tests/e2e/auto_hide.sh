#!/usr/bin/env bash
# End-to-end test under Wine of pads that step aside for a keyboard: with autoHide 1, Padly's own keys (sent
# with SendInput, so flagged injected) leave the pads where they are, while a key typed with the X keyboard
# into the focused program hides them at once (only the hide button's corner stays on the screen); the
# corner brings them back, and each hide and show is a line of the log.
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

# right_pad_x: the screen x of the right pad's window (the one of its size among Padly's windows).
right_pad_x() {
  local w
  for w in $(xdotool search --name '^Padly2$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "${S[rightPadWidth]}" ] && [ "$HEIGHT" = "${S[padWindowHeight]}" ]; then
      echo "$X"
      return 0
    fi
  done
  echo none
}
wait_right_pad_at() { # x seconds
  local i
  for i in $(seq $(($2 * 10))); do
    [ "$(right_pad_x)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

cd "$run"
cp "$build/padly_receiver.exe" game.exe
cp "$build/padly.exe" padly.exe

step "the receiver in front, then padly.exe with autoHide 1"
start game wine game.exe game.log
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
xdotool key b
wait_right_pad_at "$hiddenX" 5 || fail "the pads did not step aside (right pad at x $(right_pad_x), not $hiddenX)"
wait_for sys/padly.log "pads hidden: a key was typed on a keyboard" 5 || fail "no log line of the hide"
[ "$(grep -c "pads hidden" sys/padly.log)" = 1 ] || fail "more than one hide logged"

# --- The corner brings them back -------------------------------------------------------------------------------
step "the hide button's corner brings the pads back"
sleep 0.5 # ten frames without a press arm the hide button
press $((hiddenX + (W1 - Q) / 2)) $((screen_h - Q / 2))
wait_right_pad_at "$normalX" 5 || fail "the corner did not bring the pads back (right pad at x $(right_pad_x))"
wait_for sys/padly.log "pads shown: the hide button" 5 || fail "no log line of the show"
# Watching the keyboard again: the next key hides them again.
sleep 0.5
xdotool key c
wait_right_pad_at "$hiddenX" 5 || fail "a second typed key did not hide the pads"

step "the end"
wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
wait_file padly.rc 30 || fail "padly.exe did not end after taskkill"
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) after taskkill"
wine_taskkill "$bits" game.exe >/dev/null 2>&1 || true
echo "   log of the stepping aside:"
tr -d '\r' <sys/padly.log | grep "pads " | sed 's/^/   /'
echo "== auto hide passed"
