#!/usr/bin/env bash
# End-to-end test under Wine of the events a tray program must survive: a second padly.exe started while
# one runs tells the user, ends with exit code 0 and makes nothing, while the first keeps sending its keys;
# the diagnostics log sys/padly.log shows the start-up, the second start and the exit.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup tray-events padly padly_receiver

# --- Where the grid's top-left button is, from the shipped options ------------------------------------
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"
grid_top_left

pads_visible() { xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null | wc -l; }

# --- The first Padly, and its keys -----------------------------------------------------------------------
cd "$run"
step "receiver and the first padly.exe"
start receiver wine "$build/padly_receiver.exe" receiver.log
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$build/padly.exe" "$run/padly.exe"
start first wine padly.exe
wait_for_pads || fail "the pads did not show"
from=$(lines receiver.log)
press "$gridX" "$gridY"
python3 "$keylog" check receiver.log "$from" once $(row_keys 6) || fail "the first Padly's grid button"

# --- A second Padly while the first runs ----------------------------------------------------------------
step "a second padly.exe"
windows_before=$(pads_visible)
started=$(date +%s.%N)
start second wine padly.exe
# It says so in a message box (caption "Padly"), and ends once the user has read it.
box=""
for _ in $(seq 150); do
  box=$(xdotool search --onlyvisible --name '^Padly$' 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the second Padly showed no message box"
shown=$(date +%s.%N)
[ "$(pads_visible)" = "$windows_before" ] || fail "the second Padly made windows"
sleep 0.5
import -window root "$run/second-instance.png" 2>/dev/null || true
# The box's OK button sits in the middle of its bottom edge.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
wait_file second.rc 10 || fail "the second Padly did not end after its message box"
ended=$(date +%s.%N)
[ "$(cat second.rc)" = 0 ] || fail "the second Padly ended with exit code $(cat second.rc)"
[ -f first.rc ] && fail "the first Padly ended too"
echo "   message box after $(awk -v a="$started" -v b="$shown" 'BEGIN { printf "%.1f", b - a }') s; ended $(awk -v a="$shown" -v b="$ended" 'BEGIN { printf "%.1f", b - a }') s after it showed, exit code 0"

step "the first Padly keeps working"
sleep 0.5
from=$(lines receiver.log)
press "$gridX" "$gridY"
python3 "$keylog" check receiver.log "$from" once $(row_keys 6) || fail "the first Padly's grid button after the second start"
[ "$(pads_visible)" = "$windows_before" ] || fail "the pads changed"

# --- The end of the first, and the log -------------------------------------------------------------------
step "the end and the diagnostics log"
wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
wait_file first.rc 30 || fail "padly.exe did not end after taskkill"
[ "$(cat first.rc)" = 0 ] || fail "exit code $(cat first.rc) after taskkill"
log=sys/padly.log
[ -f "$log" ] || fail "no sys/padly.log"
tr -d '\r' <"$log" >padly.log.txt
stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} '
grep -Eq "${stamp}Padly [0-9]+\.[0-9]+\.[0-9]+ starts: screen ${screen_w} x ${screen_h}\$" padly.log.txt ||
  fail "no start-up line with the version and the screen"
grep -Eq "${stamp}a second Padly was started while one runs" padly.log.txt || fail "no line for the second start"
grep -Eq "${stamp}Padly ends\$" padly.log.txt || fail "no exit line"
[ "$(grep -c ' starts: ' padly.log.txt)" = 1 ] || fail "the second Padly logged a start-up"
[ "$(tail -1 padly.log.txt | sed -E "s/${stamp}//")" = "Padly ends" ] || fail "the exit is not the last line"
bad=$(grep -Evc "${stamp}" padly.log.txt || true)
[ "$bad" = 0 ] || fail "$bad lines without a time"
sed 's/^/   /' padly.log.txt
echo "== tray events passed"
