#!/usr/bin/env bash
# Settings that take effect when saved, end to end under Wine: an edit of sys/options.txt saved in place while
# Padly runs changes the key the grid's top-left button sends within 2 seconds, without a restart; an edit
# saved while the settings menu is open survives the menu's close beside the menu's own change; and the tray
# menu's "Start with Windows" makes a shortcut in the Startup folder that resolves to this padly.exe and
# names its folder, shows its check mark, and removes it again; a file saved as UTF-16 reads as its text, and
# the menu's close writes it back in UTF-16. Started from a folder of Japanese letters, the shortcut names that
# padly.exe exactly and choosing the item again removes it; after padly.exe moved, the shortcut left to its
# old place is replaced, not kept beside a new one.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup reload padly padly_receiver

# The user's Startup folder in the prefix (Wine spells it StartUp; the system finds it without regard to case).
startup_folder() {
  find "$WINEPREFIX/drive_c/users" -maxdepth 8 -type d -ipath "*/start menu/programs/startup" 2>/dev/null | head -1
}
# A shortcut left by a run that failed half way would start that padly.exe with every later prefix start.
clean_startup() {
  local folder
  folder=$(startup_folder)
  [ -n "$folder" ] && rm -f "$folder"/Padly*.lnk
  return 0
}
cleanup() {
  clean_startup
  wine_session_cleanup
}
trap cleanup EXIT
clean_startup

cd "$run"
cp "$build/padly.exe" padly.exe
VK_A=65
VK_Q=81
VK_W=87
# Lines counted from 0: 27 the opacity, 38 the label of the grid's top-left button, 39 its keys.
ALPHA_LINE=27
LABEL_LINE=38
KEY_LINE=39
# line N FILE: line N (from 0) of the file without its CR.
line() { sed -n "$(($1 + 1))p" "$2" | tr -d '\r'; }
# save_in_place FILE N TEXT: line N replaced, the file rewritten where it stands (as an editor saves in place).
save_in_place() {
  python3 - "$@" <<'EOF'
import sys
path, n, text = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(path, "rb") as f:
    lines = f.read().split(b"\r\n")
lines[n] = text.encode()
with open(path, "r+b") as f:
    f.truncate(0)
    f.write(b"\r\n".join(lines))
EOF
}

(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >settings.txt
read_settings settings.txt
grid_top_left
P=${S[padSize]}
alpha=${S[padAlpha]}
menu=${S[menuSize]}
menuX=$((screen_w / 2 - menu / 2))
menuY=$((screen_h / 2 - menu / 2))
cell=$(python3 -c "print(int($menu / 650.0 * 50.0))")
menuButtonX=$((${S[leftPadX]} + P * 5 / 8))
menuButtonY=$((${S[leftPadTop]} + P / 8))
# press_cell COLUMN ROW: a press on that cell of the open settings menu.
press_cell() { press $((menuX + $1 * cell + cell / 2)) $((menuY + $2 * cell + cell / 2)) 0.2; }

start receiver wine "$build/padly_receiver.exe" receiver.log
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"

# --- A save in place takes effect within 2 s -------------------------------------------------------------
step "an edit saved in place while Padly runs"
press "$gridX" "$gridY"
python3 "$keylog" check receiver.log 1 once "$VK_A" || fail "the grid's top-left button did not send a"
from=$(lines receiver.log)
saved_at=$(date +%s.%N)
save_in_place sys/options.txt "$KEY_LINE" "q    "
# The button is pressed once Padly's log says it read the file again, at most 2 s after the save (a press
# before that would still send a).
for _ in $(seq 40); do
  grep -q "sys/options.txt was saved: read again" sys/padly.log 2>/dev/null && break
  sleep 0.05
done
grep -q "sys/options.txt was saved: read again" sys/padly.log 2>/dev/null || fail "not read again within 2 s"
xdotool mousemove "$gridX" "$gridY"
xdotool mousedown 1
pressed_at=$(date +%s.%N)
sleep 0.3
xdotool mouseup 1
sleep 0.35
delay=$(python3 -c "print(round($pressed_at - $saved_at, 2))")
python3 "$keylog" check receiver.log "$from" once "$VK_Q" || fail "a press ${delay} s after the save did not send q"
python3 -c "import sys; sys.exit(0 if $delay <= 2.0 else 1)" || fail "the press came ${delay} s after the save"
echo "   q sent by a press ${delay} s after the save, without a restart"

# --- An edit saved while the menu is open survives its close ---------------------------------------------
step "an edit saved while the settings menu is open"
press "$menuButtonX" "$menuButtonY" 0.15
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 5 ] || fail "the menu window did not open"
press_cell 10 1 # opacity down
save_in_place sys/options.txt "$KEY_LINE" "w    "
save_in_place sys/options.txt "$LABEL_LINE" "My note: w for the jump"
sleep 1
[ "$(line "$KEY_LINE" sys/options.txt)" = "w    " ] || fail "the edit was changed under the open menu"
press_cell 11 0 # close
sleep 1
[ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 4 ] || fail "the menu window did not close"
[ "$(line "$KEY_LINE" sys/options.txt)" = "w    " ] || fail "the saved key row was lost at the close"
[ "$(line "$LABEL_LINE" sys/options.txt)" = "My note: w for the jump" ] || fail "the saved note was lost"
# (A press held a little long repeats the step: the menu's value is whatever it made, below the one read.)
alpha_now=$(line "$ALPHA_LINE" sys/options.txt)
[ "$alpha_now" -lt "$alpha" ] 2>/dev/null || fail "the menu's opacity is not in the file: $alpha_now, read $alpha"
grep -q "changed on disk since it was read: the menu's changes were merged into it" sys/padly.log ||
  fail "the merge is not in the log"
from=$(lines receiver.log)
press "$gridX" "$gridY"
python3 "$keylog" check receiver.log "$from" once "$VK_W" || fail "the merged file was not read back"
echo "   the close kept the saved key row and note beside the menu's opacity $alpha_now (was $alpha)"

# --- A file saved as UTF-16 ("Unicode" in Notepad) reads as its text and comes back in it ----------------
step "the file saved as UTF-16 while Padly runs, and the menu's close over it"
VK_X=88
python3 - sys/options.txt "$KEY_LINE" <<'EOF'
import sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, "rb") as f:
    lines = f.read().decode("latin-1").split("\r\n")
lines[n] = "x    "
with open(path, "r+b") as f:
    f.truncate(0)
    f.write(b"\xff\xfe" + "\r\n".join(lines).encode("utf-16-le"))
EOF
for _ in $(seq 40); do
  [ "$(grep -c "sys/options.txt was saved: read again" sys/padly.log)" -ge 2 ] && break
  sleep 0.05
done
[ "$(grep -c "sys/options.txt was saved: read again" sys/padly.log)" -ge 2 ] || fail "the UTF-16 file was not read again"
from=$(lines receiver.log)
press "$gridX" "$gridY"
python3 "$keylog" check receiver.log "$from" once "$VK_X" || fail "the key of the UTF-16 file was not sent"
press "$menuButtonX" "$menuButtonY" 0.15
sleep 0.5
press_cell 10 1 # opacity down
press_cell 11 0 # close
sleep 1
python3 - sys/options.txt "$KEY_LINE" "$ALPHA_LINE" "$alpha_now" <<'EOF' || fail "the close did not write UTF-16 back"
import sys
path, key, alpha, was = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
data = open(path, "rb").read()
assert data[:2] == b"\xff\xfe", data[:8]
lines = data[2:].decode("utf-16-le").split("\r\n")
assert lines[key] == "x    ", lines[key]
assert int(lines[alpha]) < was, (lines[alpha], was)
print("   still UTF-16: key row %r, opacity %s (was %d)" % (lines[key], lines[alpha], was))
EOF

# --- Start with Windows ----------------------------------------------------------------------------------
step "the tray menu: Start with Windows"
wine "$build/padly_receiver.exe" --traymenu "$gridX" "$gridY" w traymenu-on.log >/dev/null 2>&1 || true
sed 's/^/   /' traymenu-on.log
grep -q "^traymenu chose w" traymenu-on.log || fail "the tray menu did not open"
for _ in $(seq 50); do
  link="$(startup_folder)/Padly.lnk"
  [ -s "$link" ] && break
  sleep 0.1
done
[ -s "$link" ] || fail "no shortcut in the Startup folder"
wine "$build/padly_receiver.exe" --shortcut "$(winepath -w "$link")" shortcut.log >/dev/null 2>&1 ||
  fail "the shortcut does not load: $(cat shortcut.log)"
tr -d '\r' <shortcut.log >shortcut.txt
sed 's/^/   /' shortcut.txt
exe=$(winepath -w "$run/padly.exe")
folder=$(winepath -w "$run")
# The shell spells paths without regard to case.
grep -qixF "shortcut target $exe" shortcut.txt || fail "the shortcut does not start $exe"
grep -qixF "shortcut folder $folder" shortcut.txt || fail "the shortcut does not start in $folder"
wine "$build/padly_receiver.exe" --traymenu "$gridX" "$gridY" w traymenu-off.log >/dev/null 2>&1 || true
grep -q "^traymenu chose w" traymenu-off.log || fail "the tray menu did not open again"
for _ in $(seq 50); do
  [ -e "$link" ] || break
  sleep 0.1
done
[ -e "$link" ] && fail "choosing the item again (the shortcut found: checked) left the shortcut"
grep -q "Start with Windows on: .*Padly.lnk starts .*padly.exe in " sys/padly.log || fail "the shortcut is not in the log"
grep -q "Start with Windows off: .*Padly.lnk removed" sys/padly.log || fail "the removal is not in the log"

step "the end"
wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
wait_file padly.rc 30 || fail "padly.exe did not end after taskkill"
[ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc) after taskkill"

# --- Start with Windows from a folder of Japanese letters, then after padly.exe moved ----------------------
# start_in FOLDER: padly.exe of FOLDER started there, its pads up; its exit code in FOLDER/padly.rc.
start_in() {
  cd "$1"
  rm -f padly.rc
  start padly wine padly.exe
  wait_for_pads || fail "the pads did not show in $1"
  cd "$run"
}
# end_in FOLDER: taskkill, and the exit code 0.
end_in() {
  wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
  wait_file "$1/padly.rc" 30 || fail "padly.exe of $1 did not end"
  [ "$(cat "$1/padly.rc")" = 0 ] || fail "exit code $(cat "$1/padly.rc") in $1"
}
# choose_start_item NAME: the tray menu's Start with Windows chosen, and a moment for its shortcut.
choose_start_item() {
  wine "$build/padly_receiver.exe" --traymenu "$gridX" "$gridY" w "traymenu-$1.log" >/dev/null 2>&1 || true
  grep -q "^traymenu chose w" "traymenu-$1.log" || fail "$1: the tray menu did not open"
  sleep 1
}
# shortcuts: the names of Padly's shortcuts in the Startup folder.
shortcuts() { (cd "$(startup_folder)" && ls Padly*.lnk 2>/dev/null) | tr '\n' ' '; }
# shortcut_item_is PATH: Padly.lnk's target, as its item list gives it, is PATH (in Windows form).
shortcut_item_is() {
  wine "$build/padly_receiver.exe" --shortcut "$(winepath -w "$(startup_folder)/Padly.lnk")" item.log >/dev/null 2>&1 ||
    fail "Padly.lnk does not load: $(cat item.log)"
  tr -d '\r' <item.log | grep -qixF "shortcut item $(winepath -w "$1")"
}
step "Start with Windows from a folder of Japanese letters"
cjk="$run/ゲーム"
mkdir -p "$cjk"
cp -r "$run/sys" "$run/padly.exe" "$cjk/"
rm -f "$cjk/sys/padly.log"
clean_startup
start_in "$cjk"
choose_start_item cjk-on
[ "$(shortcuts)" = "Padly.lnk " ] || fail "the shortcuts are: $(shortcuts)"
shortcut_item_is "$cjk/padly.exe" || { cat item.log; fail "the shortcut does not name $cjk/padly.exe"; }
sed 's/^/   /' item.log
choose_start_item cjk-off
[ -z "$(shortcuts)" ] || fail "choosing the item again left: $(shortcuts)"
choose_start_item cjk-on-again
end_in "$cjk"

step "padly.exe moved, then the item chosen: the dead shortcut is replaced"
moved="$run/ゲーム 2"
mv "$cjk" "$moved"
start_in "$moved"
choose_start_item moved
[ "$(shortcuts)" = "Padly.lnk " ] || fail "the shortcuts after the move are: $(shortcuts)"
shortcut_item_is "$moved/padly.exe" || { cat item.log; fail "the shortcut does not name $moved/padly.exe"; }
grep -q "Start with Windows: .*Padly.lnk, whose .*padly.exe is gone, removed" "$moved/sys/padly.log" ||
  fail "the dead shortcut's removal is not in the log"
end_in "$moved"
clean_startup
echo "== reload passed"
