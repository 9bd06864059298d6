#!/usr/bin/env bash
# End-to-end test under Wine of the tray dialog as a flyout of the notification area: a click on the tray icon
# opens it beside the icon, titled Padly; Escape closes it and the keyboard goes back to the program that had
# it; opened again, a click on a pad closes it and presses nothing, and the next press on a grid button
# reaches the receiver. With no program registered for .txt files in the prefix, the dialog's Settings button
# and the tray menu's "Open the settings file" start Notepad with the settings file in use.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup tray-dialog padly padly_receiver

(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"
grid_top_left
pad_x=$((${S[leftPadX]} + ${S[padSize]} / 4))
pad_y=$((${S[leftPadTop]} + ${S[padSize]} / 8))

# The dialog: the visible window titled "Padly" (the pads are "Padly2"); empty when there is none.
dialog_window() { xdotool search --onlyvisible --name '^Padly$' 2>/dev/null | head -1 || true; }
wait_dialog() { # seconds: until the dialog shows; its X window in $dialog
  dialog=""
  for _ in $(seq $(($1 * 10))); do
    dialog=$(dialog_window)
    [ -n "$dialog" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_no_dialog() { # seconds
  for _ in $(seq $(($1 * 10))); do
    [ -z "$(dialog_window)" ] && return 0
    sleep 0.1
  done
  return 1
}
# Notepad's windows showing the settings file (a window is "Untitled" until it has read the file).
notepads() { { xdotool search --onlyvisible --name '^options\.txt - Notepad$' 2>/dev/null || true; } | wc -l; }

cd "$run"
# --- No program for .txt files in the prefix -------------------------------------------------------------
step "the prefix has no .txt association"
if wine reg query 'HKCR\.txt' >/dev/null 2>&1; then
  wine reg delete 'HKCR\.txt' /f >/dev/null 2>&1 || fail "could not remove the .txt association"
  echo "   removed HKCR\\.txt"
fi
wine reg query 'HKCR\.txt' >/dev/null 2>&1 && fail "HKCR\\.txt is still there"

step "receiver and padly.exe"
start receiver wine "$build/padly_receiver.exe" receiver.log
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$build/padly.exe" "$run/padly.exe"
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
from=$(lines receiver.log)
press "$gridX" "$gridY"
python3 "$keylog" check receiver.log "$from" once $(row_keys 6) || fail "the grid button before the dialog"

# --- A click on the tray icon ----------------------------------------------------------------------------
tray=$(xdotool search --name '^Wine System Tray' 2>/dev/null | head -1 || true)
[ -n "$tray" ] || fail "no Wine System Tray window"
eval "$(xdotool getwindowgeometry --shell "$tray")"
tray_x=$X tray_y=$Y tray_h=$HEIGHT
icon_x=$((tray_x + 9)) icon_y=$((tray_y + tray_h / 2))
step "a click on the tray icon at $icon_x,$icon_y"
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_dialog 10 || fail "no dialog titled Padly after the click on the tray icon"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$dialog")"
echo "   dialog at $X,$Y, ${WIDTH} x ${HEIGHT}; the tray window at $tray_x,$tray_y, $tray_h high"
import -window root "$run/dialog-open.png" 2>/dev/null || true
# Beside the icon: under the notification area (at the top of this screen), its left edge near the icon's.
[ "$Y" -ge "$((tray_y + tray_h - 2))" ] && [ "$Y" -le "$((tray_y + tray_h + 60))" ] ||
  fail "the dialog's top $Y is not just below the notification area ($tray_y + $tray_h)"
[ "$X" -le "$((icon_x + 20))" ] && [ "$((X + WIDTH))" -ge "$icon_x" ] ||
  fail "the dialog ($X .. $((X + WIDTH))) is not beside the icon at x $icon_x"

# --- Escape ------------------------------------------------------------------------------------------------
# The receiver takes the foreground back from anything but a dialog, and logs it: a line after the dialog
# closed says the keyboard was not given back to it.
given_back() { # from: no foreground-back line after the given one
  ! tail -n +$(($1 + 1)) receiver.log | grep -q "^foreground-back" || {
    tail -n +$(($1 + 1)) receiver.log | grep "^foreground-back" | sed 's/^/   /'
    return 1
  }
}
step "Escape closes it"
# Without a window manager SetForegroundWindow moves no X focus, and xdotool types into the X focus: the
# dialog is given it as a window manager gives it to the window in front.
xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
from=$(lines receiver.log)
started=$(date +%s.%N)
xdotool key Escape
wait_no_dialog 10 || fail "Escape left the dialog open"
echo "   closed $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s after Escape"
sleep 0.6
given_back "$from" || fail "the keyboard did not go back to the receiver after Escape"

# --- Opened again, a click on a pad closes it -----------------------------------------------------------------
step "opened again, a click on the grid closes it and presses nothing"
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_dialog 10 || fail "the dialog did not open again"
sleep 0.5
from=$(lines receiver.log)
press "$gridX" "$gridY"
wait_no_dialog 10 || fail "a click on a pad left the dialog open"
sleep 0.6
given_back "$from" || fail "the keyboard did not go back to the receiver after the click on the pad"
if tail -n +$((from + 1)) receiver.log | grep -q "^keydown"; then
  tail -n +$((from + 1)) receiver.log
  fail "the click that closed the dialog pressed a key"
fi

step "a press on the grid button then reaches the receiver"
from=$(lines receiver.log)
press "$gridX" "$gridY"
python3 "$keylog" check receiver.log "$from" once $(row_keys 6) || fail "the grid button after the dialog closed"

# --- The settings file without a .txt association ---------------------------------------------------------
step "the dialog's Settings button starts Notepad"
before=$(notepads)
timeout 60 wine "$build/padly_receiver.exe" --tray "$pad_x" "$pad_y" 5 tray.log >/dev/null 2>&1 ||
  { cat tray.log; fail "the tray dialog did not open"; }
sed 's/^/   /' tray.log
for _ in $(seq 150); do
  [ "$(notepads)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(notepads)" -gt "$before" ] || fail "no Notepad window with the settings file after the Settings button"
import -window root "$run/notepad.png" 2>/dev/null || true
wait_for sys/padly.log "opened in Notepad" 5 || fail "no log line for the file opened in Notepad"
tr -d '\r' <sys/padly.log | grep "opened in Notepad" | sed 's/^/   /'
grep -q 'sys\\options.txt opened in Notepad' sys/padly.log || fail "the log does not name the file in use"
# Notepad was given the file by its full path, inside the run's folder.
ps -eo args | grep -i 'notepad' | grep -iq 'tray-dialog.sys.options\.txt' ||
  { ps -eo args | grep -i notepad; fail "Notepad was not started with the settings file's full path"; }

step "the tray menu's \"Open the settings file\" starts Notepad too"
before=$(notepads)
timeout 60 wine "$build/padly_receiver.exe" --traymenu "$gridX" "$gridY" o traymenu.log >/dev/null 2>&1 || true
grep -q "^traymenu chose o" traymenu.log || { cat traymenu.log; fail "the tray menu did not open"; }
for _ in $(seq 150); do
  [ "$(notepads)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(notepads)" -gt "$before" ] || fail "no second Notepad window after the tray menu's item"
[ "$(grep -c 'opened in Notepad' sys/padly.log)" = 2 ] || fail "not two log lines for Notepad"

# --- The end -------------------------------------------------------------------------------------------------
step "the end"
wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
wait_file padly.rc 30 || fail "padly.exe did not end after taskkill"
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) after taskkill"
grep -q "could not be opened" sys/padly.log && fail "a failure was logged"
echo "== tray dialog passed"
