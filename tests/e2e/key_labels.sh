#!/usr/bin/env bash
# End-to-end check of the key labels under Wine: padly.exe with the shipped keys at pad sizes 200 and 300,
# screenshots compared with the same pads whose key rows are empty (a reference without labels, made by this
# script the same way): a label on every one of the nine key buttons, light with a dark edge and no pure
# black, and nothing else changed; then a key changed in the settings menu, and its label changed with it.
# PADLY_LABEL_SIZES="150 400" checks other pad sizes. Saves the labelled screenshots as docs/screenshots/labels-200.png and labels-300.png (the pads' band of the
# screen) when PADLY_E2E_SCREENSHOTS=1.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of run.sh.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
work="$build/e2e-labels"
check="$root/tests/e2e/label_check.py"
screen_w=1920
screen_h=1080

# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
build_missing padly

rm -rf "$work"
mkdir -p "$work" "$build/e2e"

step() { echo "-- $*"; }
fail() {
  echo "FAIL: $*"
  exit 1
}

start_screen 141 190 "$screen_w" "$screen_h"
use_prefix "$build/e2e/wineprefix"

# make_run FOLDER PADSIZE KEYS: the shipped sys folder with the pad size set; KEYS "empty" blanks the nine key
# buttons' rows (options lines 38 to 54, every second one).
make_run() {
  mkdir -p "$1"
  cp -r "$root/sys" "$1/sys"
  awk -v size="$2" -v keys="$3" '
    NR == 10 { print size "\r"; next }
    keys == "empty" && NR >= 38 && NR <= 54 && NR % 2 == 0 { print "\r"; next }
    { print }' "$root/sys/options.txt" >"$1/sys/options.txt"
  cp "$build/padly.exe" "$1/padly.exe"
}

# shoot FOLDER NAME: padly.exe started in FOLDER, a screenshot of the pads at rest as NAME.png and NAME.ppm.
# The program is left running; stop_padly ends it.
shoot() {
  cd "$1"
  rm -f padly.rc
  start padly wine padly.exe
  wait_for_pads || fail "the pads did not show in $1"
  xdotool mousemove 960 100
  sleep 0.5
  import -window root "$work/$2.png"
  convert "$work/$2.png" "$work/$2.ppm"
}
stop_padly() {
  wine_taskkill 64 padly.exe >/dev/null 2>&1 || true
  wait_file padly.rc 30 || fail "padly.exe did not end"
}
tap() { # x y
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
  sleep 0.4
}

for P in ${PADLY_LABEL_SIZES:-200 300}; do
  step "pad size $P"
  make_run "$work/ref-$P" "$P" empty
  make_run "$work/run-$P" "$P" shipped
  declare -A S=()
  while read -r name value _; do S[$name]=$value; done < <("$config" show --screen "${screen_w}x${screen_h}" \
    "$work/run-$P/sys/options.txt")
  [ "${S[padSize]}" = "$P" ] || fail "the options file gives pad size ${S[padSize]}"
  LX=${S[leftPadX]}
  LY=${S[leftPadTop]}
  RX=$((screen_w - ${S[rightPadWidth]} - ${S[rightPadX]}))
  RY=${S[rightPadTop]}

  shoot "$work/ref-$P" "ref-$P"
  stop_padly
  shoot "$work/run-$P" "labels-$P"
  python3 "$check" present "$work/labels-$P.ppm" "$work/ref-$P.ppm" "$P" "$LX" "$LY" "$RX" "$RY" ||
    fail "labels at pad size $P"

  # The menu's key cell at row 4, column 4 steps the first key of grid button 1-1 (key row 6) forward; the
  # close cell is row 0, column 11. The menu is centred; its 13 x 13 cells are menuSize / 13 pixels.
  step "a key changed in the menu at pad size $P"
  menu=${S[menuSize]}
  menuX=$((screen_w / 2 - menu / 2))
  menuY=$((screen_h / 2 - menu / 2))
  tap $((LX + P * 5 / 8)) $((LY + P / 8))
  [ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 5 ] || fail "the menu did not open"
  tap $((menuX + menu * 9 / 26)) $((menuY + menu * 9 / 26))
  tap $((menuX + menu * 23 / 26)) $((menuY + menu / 26))
  [ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 4 ] || fail "the menu did not close"
  xdotool mousemove 960 100
  sleep 1
  import -window root "$work/edited-$P.png"
  convert "$work/edited-$P.png" "$work/edited-$P.ppm"
  stop_padly
  row6=$("$config" show "$work/run-$P/sys/options.txt" | awk '$1 == "keyNames" && $2 == 6 { print $3 }')
  [ -n "$row6" ] && [ "$row6" != a ] || fail "the menu did not change the key of grid button 1-1 (it is '$row6')"
  python3 "$check" changed "$work/labels-$P.ppm" "$work/edited-$P.ppm" "$P" "$LX" "$LY" "$RX" "$RY" 6 ||
    fail "the label of grid button 1-1 did not follow its key ($row6)"
  python3 "$check" present "$work/edited-$P.ppm" "$work/ref-$P.ppm" "$P" "$LX" "$LY" "$RX" "$RY" >/dev/null ||
    fail "a label is missing after the key was changed to $row6"
  echo "   grid button 1-1 now sends $row6 and shows its label"

  # The pads' band of the screen, for the README.
  top=$((LY < RY ? LY : RY))
  convert "$work/labels-$P.png" -crop "${screen_w}x$((screen_h - top + 20))+0+$((top - 20))" +repage \
    "$work/labels-$P-band.png"
done

if [ "${PADLY_E2E_SCREENSHOTS:-0}" = 1 ] && [ -f "$work/labels-200-band.png" ] && [ -f "$work/labels-300-band.png" ]; then
  mkdir -p "$root/docs/screenshots"
  cp "$work/labels-200-band.png" "$root/docs/screenshots/labels-200.png"
  cp "$work/labels-300-band.png" "$root/docs/screenshots/labels-300.png"
fi
echo "== key labels passed"
