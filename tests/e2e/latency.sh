#!/usr/bin/env bash
# Padly against the floor, side by side in one run under one Wine on one virtual screen. Three programs of ours
# stand beside padly.exe (tests/e2e/reference_pad.cpp): the event-driven floor (SendInput inside its own
# WM_LBUTTONDOWN and WM_LBUTTONUP handlers, GetMessageW otherwise), the simplest repeating program (the same
# popup re-sending its key every 10 ms from a timed wait while held), and the minimal Win32 program (the floor
# again, started alone: a window, its class and a message loop). Measured, in alternating rounds:
#   - start-up: from starting the program to all its windows mapped (padly.exe against the minimal program);
#   - memory after start: resident, anonymous and shared memory of each program's process;
#   - at rest: CPU share of one core and context switches a second of each process;
#   - presses: min / median / p90 / max of press to key-down and release to key-up (xdotool presses, the key
#     receiver logging the physical presses from its low-level hook and the keys with one microsecond clock);
#   - a held direction: CPU, context switches and keys a second, against the repeating program held;
#   - a finger moving over the direction pad (the mouse held and moved about 120 times a second), against the
#     floor and the repeating program held and moved the same way;
#   - the settings menu open with no input: CPU and context switches a second against the floor at rest in the
#     same seconds;
#   - a pad dragged with the menu open (the mouse held on the pad and moved 8 pixels to and fro 60 times a second),
#     against the floor program in its "drag" mode dragged the same way (its window follows the mouse);
#   - libraries mapped after start: distinct DLLs in the process's maps, against the minimal program's;
#   - memory after the settings menu was opened and closed.
# Medians over the rounds and the ratios land in build/win64/e2e/latency/results.txt. Method and figures:
# docs/performance.md.
#
# Uses build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build (or $PADLY_CONFIG);
# PADLY_LATENCY_EXE measures another padly.exe (an older build, say) with the same receiver and references.
# PADLY_LATENCY_ROUNDS (3) and PADLY_LATENCY_IDLE_S (10, each of the rounds at rest) change the amounts.
# The virtual screen takes the first free display of :141 to :190. Two runs at once on one machine each want a
# folder (PADLY_LATENCY_DIR, build/win64/e2e/latency) and a Wine prefix (PADLY_LATENCY_PREFIX, the end-to-end
# tests' build/win64/e2e/wineprefix) of their own: Padly runs once a prefix.
# PADLY_LATENCY_ONLY=presses measures the presses alone (with more rounds, say): their delays are spread over two
# groups, and a median of a few dozen moves between them. Fails when a press gives no key.
# After those, in the whole run or alone (PADLY_LATENCY_ONLY=layout, =later):
#   - layout: alternating starts of Padly with a layout file of 20 buttons (sys/layouts/twenty.toml, named on
#     the options file's line 77) and without one: memory after start (and its difference a control), the CPU
#     and context switches at rest beside the floor, and with the file presses alternating on its first button
#     and on the grid's top-left button;
#   - later: the presses again with the receiver also watching the keyboard with a low-level hook; a save of the
#     options file that changes the Up key, from the save to the new key at the receiver while Up is held,
#     against the repeating floor that takes its key from a file it watches; a profile switch, from a game
#     (a copy of the receiver) coming to the front to its profile's key while Up is held, against the repeating
#     floor that takes another key while that game is in front.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
work="$build/e2e"
padly_exe="${PADLY_LATENCY_EXE:-$build/padly.exe}"
rounds="${PADLY_LATENCY_ROUNDS:-3}"
idle_s="${PADLY_LATENCY_IDLE_S:-10}"
only="${PADLY_LATENCY_ONLY:-}"
case "$only" in "" | presses | layout | later) ;; *)
  echo "PADLY_LATENCY_ONLY: presses, layout, later or nothing, not '$only'" >&2
  exit 2
  ;;
esac
# Is the phase of that name part of this run?
runs() { [ -z "$only" ] || [ "$only" = "$1" ]; }
screen_w=1920
screen_h=1080

# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
build_missing padly padly_receiver padly_reference_pad

mkdir -p "$work"
lat="${PADLY_LATENCY_DIR:-$work/latency}"
rm -rf "$lat"
mkdir -p "$lat"
results="$lat/results.txt"
: >"$results"

step() { echo "-- $*"; }
fail() {
  echo "FAIL: $*"
  exit 1
}
note() { echo "$*" | tee -a "$results"; }

start_screen 141 190 "$screen_w" "$screen_h"
use_prefix "${PADLY_LATENCY_PREFIX:-$work/wineprefix}"

cp -r "$root/sys" "$lat/sys"
(cd "$lat" && "$config" show --screen "${screen_w}x${screen_h}") >"$lat/settings.txt"
read_settings "$lat/settings.txt"
P=${S[padSize]}
LX=${S[leftPadX]}
LY=${S[leftPadTop]}
# Padly: the top-left grid button (one key, no repeat). The reference: a square away from every other window.
grid_top_left
padly_x=$gridX padly_y=$gridY
ref_x=100 ref_y=300 ref_w=200 ref_h=200
ref_cx=$((ref_x + ref_w / 2)) ref_cy=$((ref_y + ref_h / 2))
# The repeating program: a square beside it, its own key (W).
rep_x=350 rep_cx=$((350 + ref_w / 2))
up_x=$((LX + P / 2)) up_y=$((LY + P / 4 + P / 10))
menu=${S[menuSize]}
menuX=$((screen_w / 2 - menu / 2)) menuY=$((screen_h / 2 - menu / 2))
figures="$lat/figures.txt"
: >"$figures"
# figure MEASURE PROGRAM VALUE: one round's value, for the summary.
figure() { echo "$1 $2 $3" >>"$figures"; }

cd "$lat"
# The program's own process (under Wine the process that `wine` starts is not the program).
pid_of() { # session image-name-prefix
  local i pid
  for i in $(seq 50); do
    pid=$(ps -o pid=,comm= -s "$1" | awk -v n="$2" 'index($2, n) == 1 { print $1 }' | head -1)
    [ -n "$pid" ] && { echo "$pid"; return 0; }
    sleep 0.1
  done
  return 1
}
# CPU time of all the process's threads in nanoseconds, and their context switches.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
# measure SECONDS LABEL NAME=PID...: CPU share of one core and context switches a second of each process over the
# same seconds, noted and kept as figures "LABEL-cpu NAME" and "LABEL-switches NAME".
measure() {
  local seconds=$1 label=$2 entry
  shift 2
  declare -A c0 x0
  for entry in "$@"; do c0[$entry]=$(cpu_ns "${entry#*=}"); x0[$entry]=$(switches "${entry#*=}"); done
  local s0 s1
  s0=$(date +%s.%N)
  sleep "$seconds"
  s1=$(date +%s.%N)
  for entry in "$@"; do
    local name=${entry%%=*} pid=${entry#*=} c1 x1 cpu sw
    c1=$(cpu_ns "$pid")
    x1=$(switches "$pid")
    cpu=$(awk -v a="${c0[$entry]}" -v b="$c1" -v s="$s0" -v e="$s1" 'BEGIN { printf "%.3f", 100 * (b - a) / 1e9 / (e - s) }')
    sw=$(awk -v a="${x0[$entry]}" -v b="$x1" -v s="$s0" -v e="$s1" 'BEGIN { printf "%.1f", (b - a) / (e - s) }')
    note "$(printf '%-12s %-10s CPU %6.3f %% of one core, %7.1f context switches a second' "$label" "$name" "$cpu" "$sw")"
    figure "$label-cpu" "$name" "$cpu"
    figure "$label-switches" "$name" "$sw"
  done
}
# memory LABEL NAME=PID...: resident, anonymous and shared memory (MB) of each process.
memory() {
  local label=$1 entry
  shift
  for entry in "$@"; do
    local name=${entry%%=*} pid=${entry#*=} r a sh
    read -r r a sh < <(awk '/^VmRSS/ { r = $2 } /^RssAnon/ { a = $2 } /^RssShmem/ { s = $2 }
      END { printf "%.1f %.1f %.1f\n", r / 1024, a / 1024, s / 1024 }' /proc/"$pid"/status)
    note "$(printf '%-12s %-10s resident %6.1f MB, anonymous %6.1f MB, shared %5.1f MB' "$label" "$name" "$r" "$a" "$sh")"
    figure "$label-resident" "$name" "$r"
    figure "$label-anonymous" "$name" "$a"
    figure "$label-shared" "$name" "$sh"
  done
}
# mapped PATTERN COUNT: waits (at most 30 s) until COUNT visible windows are named PATTERN; prints the time.
mapped() {
  local i
  for i in $(seq 6000); do
    [ "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l)" -ge "$2" ] && { date +%s%N; return 0; }
    sleep 0.005
  done
  return 1
}

# The summary of every figure's rounds.
summary() {
  echo "== medians over the rounds, and ratios" | tee -a "$results"
  python3 "$root/tests/e2e/latency.py" summary "$figures" | tee -a "$results"
  echo "== latency run done: $results"
}
# end_padly NAME: padly.exe, started as NAME, ended (WM_CLOSE) and its exit code checked.
end_padly() {
  wine_taskkill 64 padly.exe >/dev/null 2>&1 || true
  wait_file "$1.rc" 30 || fail "padly.exe did not end"
  [ "$(cat "$1.rc")" = 0 ] || fail "padly.exe exit code $(cat "$1.rc")"
}

step "receiver"
start receiver wine "$build/padly_receiver.exe" receiver.log
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$padly_exe" "$lat/padly.exe"
cp "$build/padly_reference_pad.exe" "$lat/padly_minimal.exe"

# The phases after the first run of Padly (layout, later); their own programs beside it.
# shellcheck source=latency_later.sh
source "$root/tests/e2e/latency_later.sh"
if [ "$only" = layout ] || [ "$only" = later ]; then
  start reference wine "$build/padly_reference_pad.exe" $ref_x $ref_y $ref_w $ref_h 81 reference.log
  ref_session=$last_session
  wait_for reference.log "^ready" 60 || fail "reference did not start"
  ref_pid=$(pid_of "$ref_session" padly_reference) || fail "no reference process"
  runs layout && layout_phase
  runs later && later_phase
  summary
  exit 0
fi

# Start-up, alternating: padly.exe (four windows titled Padly2) and the minimal program (one), each ended
# before the next start. Wine is warm: the receiver keeps its server running.
[ "$only" = presses ] || step "$rounds alternating rounds of start-up"
[ "$only" = presses ] || for r in $(seq "$rounds"); do
  t0=$(date +%s%N)
  start "startup$r" wine padly.exe
  t1=$(mapped '^Padly2$' 4) || fail "the pads did not show"
  ms=$(((t1 - t0) / 1000000))
  note "start-up    padly      $ms ms to all windows mapped"
  figure startup-ms padly "$ms"
  sleep 1.5
  wine_taskkill 64 padly.exe >/dev/null 2>&1 || true
  wait_file "startup$r.rc" 30 || fail "padly.exe did not end"
  t0=$(date +%s%N)
  start "minimal$r" wine padly_minimal.exe 700 500 200 200 69 "minimal$r.log"
  t1=$(mapped '^Padly reference$' 1) || fail "the minimal program did not show"
  ms=$(((t1 - t0) / 1000000))
  note "start-up    minimal    $ms ms to all windows mapped"
  figure startup-ms minimal "$ms"
  sleep 1.5
  wine_taskkill 64 padly_minimal.exe >/dev/null 2>&1 || true
  wait_file "minimal$r.rc" 30 || fail "the minimal program did not end"
done

step "references and padly.exe"
start reference wine "$build/padly_reference_pad.exe" $ref_x $ref_y $ref_w $ref_h 81 reference.log
ref_session=$last_session
wait_for reference.log "^ready" 60 || fail "reference did not start"
start repeating wine "$build/padly_reference_pad.exe" $rep_x $ref_y $ref_w $ref_h 87 repeating.log repeat
rep_session=$last_session
wait_for repeating.log "^ready" 60 || fail "the repeating reference did not start"
start padly wine padly.exe
padly_session=$last_session
wait_for_pads || fail "the pads did not show"
padly_pid=$(pid_of "$padly_session" padly.exe) || fail "no padly.exe process"
ref_pid=$(pid_of "$ref_session" padly_reference) || fail "no reference process"
rep_pid=$(pid_of "$rep_session" padly_reference) || fail "no repeating reference process"

sleep 3
# dlls LABEL NAME=PID...: the distinct libraries each process maps.
dlls() {
  local label=$1 entry
  shift
  for entry in "$@"; do
    local name=${entry%%=*} pid=${entry#*=} n
    n=$(grep -io '[a-z0-9_.-]*\.dll' /proc/"$pid"/maps | tr 'A-Z' 'a-z' | sort -u | wc -l)
    note "$(printf '%-12s %-10s %d DLLs mapped' "$label" "$name" "$n")"
    figure "$label-dlls" "$name" "$n"
  done
}
if [ "$only" != presses ]; then
  dlls "after-start" padly=$padly_pid minimal=$ref_pid
  memory "after-start" padly=$padly_pid minimal=$ref_pid
  python3 "$root/tests/e2e/memory_parts.py" "$padly_pid" "$ref_pid" | tee -a "$results"
fi

[ "$only" = presses ] || step "at rest, $rounds rounds of $idle_s s"
[ "$only" = presses ] || for r in $(seq "$rounds"); do
  measure "$idle_s" "rest" padly=$padly_pid floor=$ref_pid repeating=$rep_pid
done

# The measured presses are shorter and closer than the other scripts' (press 120 ms, 250 ms apart).
press() { press_point "$1" "$2" 0.12 0.25; }
step "$rounds alternating rounds of 10 presses each"
: >rounds.txt
for r in $(seq "$rounds"); do
  for who in padly reference; do
    from=$(lines receiver.log)
    for _ in $(seq 10); do
      if [ "$who" = padly ]; then press "$padly_x" "$padly_y"; else press "$ref_cx" "$ref_cy"; fi
    done
    sleep 0.2
    echo "$who $from $(lines receiver.log)" >>rounds.txt
  done
done
python3 "$root/tests/e2e/latency.py" receiver.log rounds.txt >presses.txt || {
  cat presses.txt
  fail "a press gave no key"
}
tee -a "$results" <presses.txt
awk '$2 == "press-to-keydown" || $2 == "release-to-keyup" { print $2 "-median", $1, $8; print $2 "-p90", $1, $10 }' \
  presses.txt >>"$figures"

finish() {
  end_padly padly
  summary
}
if [ "$only" = presses ]; then
  finish
  exit 0
fi

# hold X Y VK LABEL NAME PID: the button held on the point for 8 s, the CPU of the middle 6 s, the key rate of
# the whole hold.
hold() {
  local from
  xdotool mousemove "$1" "$2"
  sleep 0.3
  from=$(lines receiver.log)
  xdotool mousedown 1
  sleep 1
  measure 6 "$4" "$5=$6"
  sleep 1
  xdotool mouseup 1
  sleep 0.5
  local keys
  keys=$(python3 "$root/tests/e2e/latency.py" rate receiver.log "$from" "$(lines receiver.log)" "$3") || true
  note "$(printf '%-12s %-10s %s keys a second' "$4" "$5" "$keys")"
  figure "$4-keys" "$5" "$keys"
}
step "$rounds alternating rounds of a held direction (8 s each)"
for r in $(seq "$rounds"); do
  hold "$up_x" "$up_y" 38 held padly "$padly_pid"
  hold "$rep_cx" "$ref_cy" 87 held repeating "$rep_pid"
done

# sweep X Y LABEL NAME PID MOVES PAUSE SECONDS: the button held on the point and the mouse moved 8 pixels to and
# fro MOVES times, PAUSE seconds apart (one xdotool chain), the CPU of SECONDS from the chain's second second.
sweep() {
  local chain=() i
  for i in $(seq "$6"); do
    chain+=(mousemove $(($1 + (i % 2) * 8 - 4)) "$2" sleep "$7")
  done
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.5
  xdotool "${chain[@]}" &
  local mover=$!
  sleep 1
  measure "$8" "$3" "$4=$5"
  wait "$mover"
  xdotool mouseup 1
  sleep 0.5
}
# move X Y LABEL NAME PID: about 120 moves a second for 6 s, the CPU of the middle 4 s.
move() { sweep "$@" 360 0.0083 4; }
# The same over the same seconds: a repeating program that repeats from its start, unpressed (its own key, R),
# beside Padly held on Up, both measured at once, so that the machine's load is the same for both.
cp "$build/padly_reference_pad.exe" "$lat/padly_together.exe"
step "$rounds rounds of a held direction beside the repeating program, in the same seconds"
for r in $(seq "$rounds"); do
  xdotool mousemove "$up_x" "$up_y"
  sleep 0.3
  start "together$r" wine padly_together.exe 600 300 200 200 82 "together$r.log" repeat-now
  wait_for "together$r.log" "^ready" 60 || fail "the repeating program did not start"
  together_pid=$(pid_of "$last_session" padly_together) || fail "no repeating process"
  xdotool mousedown 1
  sleep 1
  measure 6 "held-together" padly=$padly_pid repeating=$together_pid
  xdotool mouseup 1
  wine_taskkill 64 padly_together.exe >/dev/null 2>&1 || true
  wait_file "together$r.rc" 30 || fail "the repeating program did not end"
  sleep 0.5
done

step "$rounds alternating rounds of a moving finger"
for r in $(seq "$rounds"); do
  move "$up_x" "$up_y" moving padly "$padly_pid"
  move "$ref_cx" "$ref_cy" moving floor "$ref_pid"
  # Held on Up, Padly also repeats the key 100 times a second: the repeating program moved the same way.
  move "$rep_cx" "$ref_cy" moving repeating "$rep_pid"
done

# drag X Y LABEL NAME PID: 60 moves a second for 5 s, the CPU of the middle 3 s; what is under the mouse follows it.
drag() { sweep "$@" 300 0.0167 3; }
step "the settings menu open: $rounds rounds at rest ($idle_s s) and $rounds alternating rounds of a drag"
press_point $((LX + P * 5 / 8)) $((LY + P / 8)) 0.12 0.6
[ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 5 ] || fail "the menu did not open"
xdotool mousemove 960 60
sleep 2
for r in $(seq "$rounds"); do
  measure "$idle_s" "menu-rest" padly=$padly_pid floor=$ref_pid
done
# The floor's draggable window, below the other references and away from the pads and the menu.
drag_x=100 drag_y=560
start dragfloor wine "$build/padly_reference_pad.exe" $drag_x $drag_y $ref_w $ref_h 84 dragfloor.log drag
drag_session=$last_session
wait_for dragfloor.log "^ready" 60 || fail "the draggable reference did not start"
drag_pid=$(pid_of "$drag_session" padly_reference) || fail "no draggable reference process"
for r in $(seq "$rounds"); do
  # On the left pad's direction pad, below its middle: the menu lies elsewhere.
  drag $((LX + P / 4)) $((LY + P)) drag padly "$padly_pid"
  drag $((drag_x + ref_w / 2)) $((drag_y + ref_h / 2)) drag floor "$drag_pid"
done
press_point $((menuX + menu * 23 / 26)) $((menuY + menu / 26)) 0.12 0.6
[ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 4 ] || fail "the menu did not close"
xdotool mousemove 960 100
sleep 2
memory "after-menu" padly=$padly_pid minimal=$ref_pid
python3 "$root/tests/e2e/memory_parts.py" "$padly_pid" "$ref_pid" | tee -a "$results"
end_padly padly
layout_phase
later_phase
summary
