# Shared by the end-to-end scripts (sourced): the builds they need, a virtual X screen on a free display, a
# Wine prefix, programs started in their own sessions, waiting for their output, what padly-config says of an
# options file, presses with the mouse, and cleaning all of it up on exit.
# The sourcing script sets `root`, `build`, `config` and `work` (its working folder) before calling these, and
# defines fail(); or it calls padly_run_setup, which does all of that for a run of Padly in a folder of its own.

sessions=()
xvfb_pid=""
last_session=""

wine_session_cleanup() {
  set +e
  for s in "${sessions[@]}"; do
    kill -- "-$s" 2>/dev/null
  done
  if [ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ]; then
    wineserver -k 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}

# build_missing TARGET...: the Windows programs of $build that are not there yet are built (the win64 preset
# configured first when $build is its folder), and padly-config ($config) of the native build when missing.
build_missing() {
  local target missing=()
  for target in "$@"; do
    [ -f "$build/$target.exe" ] || missing+=("$target")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$build" = "$root/build/win64" ]; then
      (cd "$root" && cmake --preset win64 >/dev/null)
    fi
    cmake --build "$build" --target "${missing[@]}"
  fi
  if [ ! -x "$config" ]; then
    (cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target padly-config)
  fi
}

# read_settings FILE: a `padly-config show` output into S (value name to value) and ROW (key row to its three
# key codes).
declare -gA S=() ROW=()
read_settings() {
  S=()
  ROW=()
  local name value rest
  while read -r name value rest; do
    case "$name" in
    keyRow) ROW[$value]="$rest" ;;
    keyNames) ;;
    *) S[$name]=$value ;;
    esac
  done <"$1"
}
# row_keys ROW: the row's key codes without its empty slots.
row_keys() {
  local k out=""
  for k in ${ROW[$1]}; do [ "$k" != 0 ] && out="$out $k"; done
  echo $out
}
# grid_top_left: gridX, gridY, the middle of the grid's top-left button on the screen, from S and screen_w.
grid_top_left() {
  local P=${S[padSize]}
  gridX=$((screen_w - ${S[rightPadWidth]} - ${S[rightPadX]} + P / 5))
  gridY=$((${S[rightPadTop]} + P / 4 + P / 2 / 2))
}

lines() { wc -l <"$1"; }
# press_point X Y HOLD AFTER: the left button pressed at the point for HOLD seconds, then a pause of AFTER.
press_point() {
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep "$3"
  xdotool mouseup 1
  sleep "$4"
}
# press X Y [HOLD]: a press of HOLD seconds (0.3) and a pause for the program to answer.
press() { press_point "$1" "$2" "${3:-0.3}" 0.35; }

# start_screen FIRST LAST WIDTH HEIGHT: Xvfb on the first free display in FIRST..LAST; exports DISPLAY.
start_screen() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    setsid Xvfb ":$n" -screen 0 "${3}x${4}x24" -nolisten tcp </dev/null >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    xvfb_pid=""
  done
  fail "no free display for Xvfb"
}

# use_prefix FOLDER: the Wine prefix to run in, made on first use.
use_prefix() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "-- making the Wine prefix"
    wineboot -i >/dev/null 2>&1
  fi
}

# Starts a program in its own session; its exit code lands in <name>.rc of the current folder.
start() {
  local name=$1
  shift
  setsid bash -c '"$@"; echo $? >"'"$name"'.rc"' "$name" "$@" </dev/null >"$name.out" 2>&1 &
  sessions+=("$!")
  last_session=$!
}
wait_for() { # file pattern seconds
  local i
  for i in $(seq $(($3 * 10))); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
wait_file() { # file seconds
  local i
  for i in $(seq $(($2 * 10))); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# wine_taskkill BITS EXE: taskkill (without /f: WM_CLOSE to the program's windows) of the same width as the
# program it ends; with Wine's 32-bit part installed plain `wine taskkill` is 32-bit and does not find a
# 64-bit process.
wine_taskkill() {
  if [ "$1" = 64 ] && [ -x /usr/lib/wine/wine64 ]; then
    /usr/lib/wine/wine64 taskkill /im "$2"
  else
    wine taskkill /im "$2"
  fi
}

# end_by_taskkill BITS EXE RCFILE LIMIT: taskkill of EXE (WM_CLOSE to its windows), then the seconds until its exit
# code is in RCFILE, in `ended_in` (taskkill's own start counted); false when that took more than LIMIT seconds.
end_by_taskkill() {
  local start i
  start=$(date +%s%N)
  wine_taskkill "$1" "$2" >/dev/null 2>&1 || true
  for i in $(seq 1500); do
    [ -s "$3" ] && break
    sleep 0.02
  done
  ended_in=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.2f", (b - a) / 1e9 }')
  [ -s "$3" ] && awk -v t="$ended_in" -v l="$4" 'BEGIN { exit !(t <= l) }'
}

# wait_for_pads: until Padly's pads and guards (four visible windows titled "Padly2") are on the screen,
# at most 20 s, then a moment for their first composition; false when they never showed.
wait_for_pads() {
  local i
  for i in $(seq 200); do
    if [ "$(xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null | wc -l)" -ge 4 ]; then
      sleep 1.5
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# padly_run_setup NAME TARGET...: the set-up of a script that runs Padly in a folder of its own on a
# 1920 x 1080 screen. Sets root, build (the Windows x64 build, or $PADLY_E2E_BUILD), config (padly-config of the
# native build, or $PADLY_CONFIG), bits ($PADLY_E2E_BITS, 64), work (the prefix's folder, shared with run.sh),
# keylog, screen_w and screen_h; builds the TARGETs that are missing; makes run, $work/NAME, anew with a copy
# of the shipped sys/ folder without a log; defines step and fail (which shows Padly's log); starts the screen
# and the Wine prefix, and cleans all of it up on exit.
padly_run_setup() {
  local name=$1
  shift
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  build="${PADLY_E2E_BUILD:-$root/build/win64}"
  config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
  bits="${PADLY_E2E_BITS:-64}"
  work="$build/e2e"
  keylog="$root/tests/e2e/keylog.py"
  screen_w=1920
  screen_h=1080
  trap wine_session_cleanup EXIT
  step() { echo "-- $*"; }
  fail() {
    echo "FAIL: $*"
    [ -f "$run/sys/padly.log" ] && {
      echo "sys/padly.log:"
      cat "$run/sys/padly.log"
    }
    exit 1
  }
  build_missing "$@"
  mkdir -p "$work"
  run="$work/$name"
  rm -rf "$run"
  mkdir -p "$run"
  start_screen 91 140 "$screen_w" "$screen_h"
  use_prefix "$work/wineprefix"
  cp -r "$root/sys" "$run/sys"
  rm -f "$run/sys/padly.log" "$run/sys/padly.log.1"
}
