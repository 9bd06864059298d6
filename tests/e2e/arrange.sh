#!/usr/bin/env bash
# End-to-end check of arranging the pads and of the display scale under Wine, on a 2560 x 1600 screen:
#  - at 96 DPI, with the settings menu open, a mouse drag of each pad moves its window by exactly the drag and
#    sends no key; closing the menu writes the new offsets;
#  - at 192 DPI (LogPixels in the prefix) the shipped options give pad windows twice as many pixels as at 96;
#    the open menu covers none of the pads' Menu, Mouse and Hide buttons, a "+" step of the pad size is a step
#    of the file's unit, a drag's new offset is written in the file's units, and a pad dragged with its
#    buttons under the menu comes back beside it;
#  - at 144 DPI a menu session that changes nothing leaves the options file byte for byte as it was.
# Saves a screenshot of a drag in progress as docs/screenshots/arrange-drag.png when PADLY_E2E_SCREENSHOTS=1.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing. Has a Wine prefix of its own, whose display scale it changes.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
work="$build/e2e-arrange"
keylog="$root/tests/e2e/keylog.py"
screen_w=2560
screen_h=1600
export LC_ALL=C.UTF-8 LANG=C.UTF-8

# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
build_missing padly padly_receiver

mkdir -p "$work"
rm -rf "$work/run-"*

step() { echo "-- $*"; }
fail() {
  echo "FAIL: $*"
  exit 1
}

start_screen 191 240 "$screen_w" "$screen_h"
use_prefix "$work/wineprefix"

# set_dpi N: the display scale of the prefix; its wineserver is ended so that the next program sees it.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    fail "LogPixels $1 could not be set"
  wineserver -k 2>/dev/null || true
  sleep 0.5
}

# make_run NAME: a working folder with the shipped sys folder and padly.exe; the current folder from then on.
make_run() {
  mkdir -p "$work/run-$1"
  cp -r "$root/sys" "$work/run-$1/sys"
  cp "$build/padly.exe" "$work/run-$1/padly.exe"
  cd "$work/run-$1"
}

# settings_at DPI: padly-config's figures for the folder's options file at that scale, into S.
settings_at() {
  "$config" show --screen "${screen_w}x${screen_h}" --dpi "$1" sys/options.txt >settings.txt
  read_settings settings.txt
  P=${S[padSize]}
  LX=${S[leftPadX]}
  LY=${S[leftPadTop]}
  RX=$((screen_w - ${S[rightPadWidth]} - ${S[rightPadX]}))
  RY=${S[rightPadTop]}
}

# menu_rect: "x y w h" of the open menu, the one square Padly window; into menuX, menuY and menu.
menu_rect() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
      /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
  done | awk '$3 == $4 { print; exit }'
}

# buttons_under_menu LX LY RX RY: how many of the pads' function buttons (the left strip's Menu and Mouse,
# the right pad's Hide corner) the open menu covers, with the pads at those screen places.
buttons_under_menu() {
  local q=$((P / 4))
  printf '%s\n' "$(($1 + P / 2)) $2 $(($1 + P)) $(($2 + q))" \
    "$3 $4 $(($3 + 2 * P / 5 - P / 4)) $(($4 + q))" |
    awk -v mx="$menuX" -v my="$menuY" -v ms="$menu" \
      '$1 < mx + ms && mx < $3 && $2 < my + ms && my < $4 { n++ } END { print n + 0 }'
}

# rect_of W H: "x y w h" of the visible Padly window of that size (a pad; its guard is larger), "" if none.
rect_of() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
      /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
  done | awk -v w="$1" -v h="$2" '$3 == w && $4 == h { print; exit }'
}

start_padly() {
  rm -f padly.rc
  start padly wine padly.exe
  wait_for_pads || fail "the pads did not show"
}
stop_padly() {
  wine_taskkill 64 padly.exe >/dev/null 2>&1 || true
  wait_file padly.rc 30 || fail "padly.exe did not end"
  [ "$(cat padly.rc)" = 0 ] || fail "exit code $(cat padly.rc)"
}

# The MenuButton (second quarter of the left strip) and the menu's close cell (column 11 of row 0).
open_menu() {
  press $((LX + P * 5 / 8)) $((LY + P / 8)) 0.15
  sleep 0.5
  [ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 5 ] || fail "the menu did not open"
  read -r menuX menuY menu _ <<<"$(menu_rect)"
  [ -n "$menu" ] || fail "no square menu window"
}
close_menu() {
  press $((menuX + menu * 23 / 26)) $((menuY + menu / 26)) 0.15
  sleep 0.8
  [ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 4 ] || fail "the menu did not close"
}

# drag X Y DX DY [SHOT]: the left button pressed at X, Y and moved by DX, DY in ten steps, then let go; with
# SHOT, a screenshot halfway.
drag() {
  local i
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  for i in $(seq 10); do
    xdotool mousemove $(($1 + $3 * i / 10)) $(($2 + $4 * i / 10))
    sleep 0.08
    if [ "$i" = 5 ] && [ -n "${5:-}" ]; then
      import -window root "$5"
    fi
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.3
}

# --- 96 DPI: dragging both pads with the menu open ------------------------------------------------------
step "96 DPI: a mouse drag of each pad with the menu open"
set_dpi 96
make_run drag
settings_at 96
leftW=$P
rightW=${S[rightPadWidth]}
padH=${S[padWindowHeight]}
pads96="$leftW $padH"
start receiver wine "$build/padly_receiver.exe" receiver.log
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
start_padly
[ "$(rect_of "$leftW" "$padH")" = "$LX $LY $leftW $padH" ] || fail "left pad not at $LX,$LY: $(rect_of "$leftW" "$padH")"
open_menu
from=$(lines receiver.log)
# The left pad by its direction pad: 200 right and 150 up; the right pad by its grid: 300 left and 100 up.
drag $((LX + P / 2)) $((LY + P * 2 / 3)) 200 -150 "$work/drag.png"
[ "$(rect_of "$leftW" "$padH")" = "$((LX + 200)) $((LY - 150)) $leftW $padH" ] ||
  fail "the left pad did not follow the drag: $(rect_of "$leftW" "$padH")"
drag $((RX + rightW / 2)) $((RY + P * 2 / 3)) -300 -100
[ "$(rect_of "$rightW" "$padH")" = "$((RX - 300)) $((RY - 100)) $rightW $padH" ] ||
  fail "the right pad did not follow the drag: $(rect_of "$rightW" "$padH")"
if tail -n +$((from + 1)) receiver.log | grep -q "^key"; then
  fail "a drag sent keys: $(tail -n +$((from + 1)) receiver.log | grep '^key' | head -3)"
fi
close_menu
want_lx=$((${S[leftPadX]} + 200)) want_ly=$((${S[leftPadY]} + 150))
want_rx=$((${S[rightPadX]} + 300)) want_ry=$((${S[rightPadY]} + 100))
settings_at 96
[ "${S[leftPadX]} ${S[leftPadY]} ${S[rightPadX]} ${S[rightPadY]}" = "$want_lx $want_ly $want_rx $want_ry" ] ||
  fail "the file holds offsets ${S[leftPadX]} ${S[leftPadY]} ${S[rightPadX]} ${S[rightPadY]}, not $want_lx $want_ly $want_rx $want_ry"
stop_padly
echo "   left pad moved to $want_lx, $want_ly and right pad to $want_rx, $want_ry; no key sent; the close wrote them"

# --- 192 DPI: the shipped options at twice the pixels -----------------------------------------------------
step "192 DPI: the shipped pads twice as large"
set_dpi 192
make_run dpi192
settings_at 192
start_padly
[ "$P" = $((leftW * 2)) ] || fail "padly-config gives pad size $P at 192 DPI"
got=$(rect_of $((leftW * 2)) $((padH * 2)))
[ "$got" = "$LX $LY $((leftW * 2)) $((padH * 2))" ] ||
  fail "no left pad of $((leftW * 2)) x $((padH * 2)) at $LX,$LY (96 DPI: $pads96): $(rect_of $((leftW * 2)) $((padH * 2)))"
[ -n "$(rect_of $((rightW * 2)) $((padH * 2)))" ] || fail "no right pad of $((rightW * 2)) x $((padH * 2))"
open_menu
[ "$(buttons_under_menu "$LX" "$LY" "$RX" "$RY")" = 0 ] ||
  fail "the menu at $menuX,$menuY ($menu) covers a function button of the pads at $LX,$LY and $RX,$RY"
[ "$menu" -lt $((${S[menuSize]})) ] || fail "the menu is ${menu}, not made smaller than ${S[menuSize]}"
# The left pad 30 pixels to the left by its direction pad: an offset of 10 pixels, 5 in the file.
drag $((LX + P / 2)) $((LY + P * 2 / 3)) -30 0
[ "$(rect_of "$P" "${S[padWindowHeight]}" | cut -d' ' -f1)" = 10 ] ||
  fail "the left pad is not at 10: $(rect_of "$P" "${S[padWindowHeight]}")"
# The pad size's "+" cell (column 3 of row 3): 4 of the file's units, 8 pixels.
press $((menuX + menu * 7 / 26)) $((menuY + menu * 7 / 26)) 0.15
sleep 0.3
P=$((P + 8))
rightNow=$((P * 6 / 5))
padNow=$((P + P / 4))
[ -n "$(rect_of "$P" "$padNow")" ] || fail "the pad size step gave no left pad of $P x $padNow"
# The right pad by its grid 300 pixels to the left: its Hide corner under the menu, and back beside it.
read -r rx ry _ <<<"$(rect_of "$rightNow" "$padNow")"
drag $((rx + rightNow / 2)) $((ry + P * 2 / 3)) -300 0
read -r rx2 ry2 _ <<<"$(rect_of "$rightNow" "$padNow")"
read -r _ ly _ <<<"$(rect_of "$P" "$padNow")"
[ "$(buttons_under_menu 10 "$ly" "$rx2" "$ry2")" = 0 ] || fail "the right pad stayed under the menu at $rx2,$ry2"
close_menu
want_rx=$(((screen_w - rx2 - rightNow + 1) / 2))
settings_at 192
[ "$(sed -n 10p sys/options.txt | tr -d '\r')" = 304 ] || fail "the pad size line holds $(sed -n 10p sys/options.txt)"
[ "${S[leftPadX]}" = 10 ] || fail "the close wrote a left offset of ${S[leftPadX]} pixels, not 10"
[ "$(sed -n 20p sys/options.txt | tr -d '\r')" = 5 ] || fail "the left offset line holds $(sed -n 20p sys/options.txt)"
[ "$(sed -n 24p sys/options.txt | tr -d '\r')" = "$want_rx" ] ||
  fail "the right offset line holds $(sed -n 24p sys/options.txt), the pad stood at $want_rx"
stop_padly
echo "   pad windows $((leftW * 2)) x $((padH * 2)) and $((rightW * 2)) x $((padH * 2)) (at 96 DPI $pads96);"
echo "   the menu ($menu at $menuX,$menuY) covers no function button; the file holds pad size 304 and offsets 5, $want_rx"

# --- 144 DPI: a menu session that changes nothing -------------------------------------------------------
step "144 DPI: opening and closing the menu leaves the file as it was"
set_dpi 144
make_run dpi144
settings_at 144
start_padly
[ -n "$(rect_of "$P" "${S[padWindowHeight]}")" ] || fail "no left pad of $P x ${S[padWindowHeight]} at 144 DPI"
before=$(stat -c %i sys/options.txt)
open_menu
close_menu
[ "$(stat -c %i sys/options.txt)" != "$before" ] || fail "closing the menu did not write the file"
cmp -s sys/options.txt "$root/sys/options.txt" || fail "the file changed: $(diff <(tr -d '\r' <"$root/sys/options.txt") <(tr -d '\r' <sys/options.txt) | head -5)"
stop_padly
echo "   pad size $P pixels; the file written back byte for byte"

set_dpi 96
if [ "${PADLY_E2E_SCREENSHOTS:-0}" = 1 ]; then
  mkdir -p "$root/docs/screenshots"
  # The lower part of the screen, where the pads and the menu are (the receiver's window stays out of it).
  convert "$work/drag.png" -crop 2560x1400+0+200 +repage -resize 50% "$root/docs/screenshots/arrange-drag.png"
fi
echo "== arranging and display scale passed"
