#!/usr/bin/env bash
# Profiles end to end under Wine: two copies of the receiver under different names, game_a.exe with a profile
# that puts q on the grid's top-left button and game_b.exe without one. With each in front in turn, a press
# on that button gives that program's key (the profile follows the program: by the foreground event or, where
# Wine sends none, by the upkeep's look). Then the tray icon's context menu saves the settings for game_b.exe,
# and padly-config reads the new profile back equal to the default. The switch times Padly logged are printed.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup profiles padly padly_receiver

# --- The default, the profile of game_a.exe, and where the grid's top-left button is --------------------
mkdir -p "$run/sys/profiles"
# Line 39 (counted from 0) holds the grid's top-left button: q there instead of the default's a; line 9 the pad
# size: 240 instead of 300, so the switch also places the pads anew.
awk 'NR == 40 { print "q    \r"; next } NR == 10 { print "240\r"; next } { print }' "$run/sys/options.txt" \
  >"$run/sys/profiles/game_a.exe.txt"
(cd "$run" && "$config" which game_a.exe) | grep -qx 'sys/profiles/game_a.exe.txt' || fail "padly-config which game_a.exe"
(cd "$run" && "$config" which GAME_B.EXE) | grep -qx 'sys/options.txt' || fail "padly-config which game_b.exe"
# grid_point FILE: gridX, gridY of the grid's top-left button with the pads of that options file.
grid_point() {
  (cd "$run" && "$config" show --screen "${screen_w}x${screen_h}" "$1") >"$run/settings.txt"
  read_settings "$run/settings.txt"
  grid_top_left
}
VK_A=65
VK_Q=81

cd "$run"
cp "$build/padly_receiver.exe" game_a.exe
cp "$build/padly_receiver.exe" game_b.exe
cp "$build/padly.exe" padly.exe

# --- game_a.exe in front: its profile --------------------------------------------------------------------
step "game_a.exe in front, then padly.exe"
start game_a wine game_a.exe game_a.log
wait_for game_a.log "^ready" 60 || fail "game_a.exe did not start"
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
sleep 1.5 # an upkeep, should the pads have taken the foreground at their start
grid_point sys/profiles/game_a.exe.txt
press "$gridX" "$gridY"
python3 "$keylog" check game_a.log 1 once "$VK_Q" || fail "game_a.exe did not get its profile's key"

# --- game_b.exe in front: the default --------------------------------------------------------------------
step "game_b.exe in front"
wine_taskkill "$bits" game_a.exe >/dev/null 2>&1 || true
wait_file game_a.rc 20 || fail "game_a.exe did not end"
start game_b wine game_b.exe game_b.log
wait_for game_b.log "^ready" 60 || fail "game_b.exe did not start"
ready_b=$(date +%T.%3N)
sleep 1.5 # the upkeep's look, where the foreground event does not come
grid_point sys/options.txt
press "$gridX" "$gridY"
python3 "$keylog" check game_b.log 1 once "$VK_A" || fail "game_b.exe did not get the default's key"

# --- The tray menu saves the settings for game_b.exe -----------------------------------------------------
step "the tray menu: Save these settings for game_b.exe"
[ -e sys/profiles/game_b.exe.txt ] && fail "game_b.exe had a profile before"
# Run as the receiver's own name: no window of its own, so game_b.exe stays the last program in front.
wine "$build/padly_receiver.exe" --traymenu "$gridX" "$gridY" s traymenu.log >/dev/null 2>&1 || true
cat traymenu.log 2>/dev/null | sed 's/^/   /'
grep -q "^traymenu chose s" traymenu.log || fail "the tray menu did not open"
for _ in $(seq 50); do
  [ -s sys/profiles/game_b.exe.txt ] && break
  sleep 0.1
done
[ -s sys/profiles/game_b.exe.txt ] || fail "no sys/profiles/game_b.exe.txt after Save these settings"
"$config" show sys/profiles/game_b.exe.txt >profile.show || fail "padly-config cannot read the new profile"
"$config" show sys/options.txt >default.show
cmp -s profile.show default.show || fail "the new profile does not read back equal to the default"
(cd "$run" && "$config" which game_b.exe) | grep -qx 'sys/profiles/game_b.exe.txt' || fail "which after saving"

# --- The end ---------------------------------------------------------------------------------------------
step "the end"
wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
wait_file padly.rc 30 || fail "padly.exe did not end after taskkill"
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) after taskkill"
wine_taskkill "$bits" game_b.exe >/dev/null 2>&1 || true
tr -d '\r' <sys/padly.log >padly.log.txt
grep -q "profile game_a.exe in use" padly.log.txt || fail "no switch to game_a.exe's profile logged"
grep -q "profile default in use" padly.log.txt || fail "no switch back to the default logged"
grep -q "profile sys/profiles/game_b.exe.txt saved from sys/options.txt" padly.log.txt || fail "no save logged"
echo "   switch times (release, read, layout) logged by Padly, game_b.exe ready at $ready_b:"
grep "profile .* in use .*" padly.log.txt | sed 's/^/   /'
echo "== profiles passed"
