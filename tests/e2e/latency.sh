#!/usr/bin/env bash
# Padly against the floor, side by side in one run under one Wine on one virtual screen: padly.exe and a
# reference program of ours (tests/e2e/reference_pad.cpp: SendInput inside its own WM_LBUTTONDOWN and
# WM_LBUTTONUP handlers) are each pressed 30 times with xdotool, in alternating rounds of 10, while the key
# receiver logs the physical presses (low-level hook) and the keys with one microsecond clock. Reports min /
# median / p90 / max of press to key-down and release to key-up for both and their ratios; then, over 20 s
# at rest, the CPU and the context switches a second of each program's own process, side by side, and their
# resident and anonymous memory; then the same CPU figures of padly.exe while a direction is held. Method and
# figures: docs/performance.md.
#
# Uses build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build (or $PADLY_CONFIG);
# PADLY_LATENCY_EXE measures another padly.exe (an older build, say) with the same receiver and reference.
# PADLY_LATENCY_ROUNDS (3) and PADLY_LATENCY_IDLE_S (20) change the amounts. Fails when a press gives no key.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
work="$build/e2e"
padly_exe="${PADLY_LATENCY_EXE:-$build/padly.exe}"
rounds="${PADLY_LATENCY_ROUNDS:-3}"
idle_s="${PADLY_LATENCY_IDLE_S:-20}"
screen_w=1920
screen_h=1080

# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
build_missing padly padly_receiver padly_reference_pad

mkdir -p "$work"
lat="$work/latency"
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
use_prefix "$work/wineprefix"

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
up_x=$((LX + P / 2)) up_y=$((LY + P / 4 + P / 10))

cd "$lat"
step "receiver, reference and padly.exe"
start receiver wine "$build/padly_receiver.exe" receiver.log
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
start reference wine "$build/padly_reference_pad.exe" $ref_x $ref_y $ref_w $ref_h 81 reference.log
ref_session=$last_session
wait_for reference.log "^ready" 60 || fail "reference did not start"
cp "$padly_exe" "$lat/padly.exe"
start padly wine padly.exe
padly_session=$last_session
wait_for_pads || fail "the pads did not show"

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
padly_pid=$(pid_of "$padly_session" padly.exe) || fail "no padly.exe process"
ref_pid=$(pid_of "$ref_session" padly_reference) || fail "no reference process"

# CPU time of all the process's threads in nanoseconds, and their context switches.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
# measure SECONDS LABEL PID...: CPU share of one core and context switches a second of each process.
measure() {
  local seconds=$1 label=$2 pid
  shift 2
  declare -A c0 x0
  for pid in "$@"; do c0[$pid]=$(cpu_ns "$pid"); x0[$pid]=$(switches "$pid"); done
  local s0 s1
  s0=$(date +%s.%N)
  sleep "$seconds"
  s1=$(date +%s.%N)
  for pid in "$@"; do
    local name c1 x1
    name=$(ps -o comm= -p "$pid")
    c1=$(cpu_ns "$pid")
    x1=$(switches "$pid")
    note "$(awk -v l="$label" -v n="$name" -v a="${c0[$pid]}" -v b="$c1" -v xa="${x0[$pid]}" -v xb="$x1" -v s="$s0" -v e="$s1" \
      'BEGIN { printf "%-8s %-16s CPU %6.3f %% of one core, %7.1f context switches a second (%.1f s)", l, n, 100 * (b - a) / 1e9 / (e - s), (xb - xa) / (e - s), e - s }')"
  done
}

# The measured presses are shorter and closer than the other scripts' (press 120 ms, 250 ms apart).
press() { press_point "$1" "$2" 0.12 0.25; }

step "at rest, $idle_s s"
sleep 3
measure "$idle_s" "at rest" "$padly_pid" "$ref_pid"
# Memory at rest: resident in all, and its anonymous part (the process's private memory: heaps, surfaces,
# copied image sections), from /proc/PID/status.
for pid in "$padly_pid" "$ref_pid"; do
  note "$(awk -v n="$(ps -o comm= -p "$pid")" '/^VmRSS/ { r = $2 } /^RssAnon/ { a = $2 }
    END { printf "memory   %-16s resident %6.1f MB, anonymous %6.1f MB", n, r / 1024, a / 1024 }' /proc/"$pid"/status)"
done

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
python3 "$root/tests/e2e/latency.py" receiver.log rounds.txt | tee -a "$results" || fail "a press gave no key"

step "a direction held, 10 s"
xdotool mousemove "$up_x" "$up_y" mousedown 1
sleep 1
measure 10 "held" "$padly_pid" "$ref_pid"
xdotool mouseup 1
sleep 0.5

wine_taskkill 64 padly.exe >/dev/null 2>&1 || true
wait_file padly.rc 30 || fail "padly.exe did not end"
[ "$(cat padly.rc)" = 0 ] || fail "padly.exe exit code $(cat padly.rc)"
echo "== latency run done: $results"
