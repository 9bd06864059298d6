#!/usr/bin/env bash
# Makes docs/pictures/menu.png, the settings menu as the real program shows it (padly.exe under Wine on a
# 1920 x 1080 virtual screen, the shipped sys folder, the menu opened with the Menu button), with the cells a
# new player needs first marked and named: CLOSE, QUIT, POS, SIZE and the key rows. Run it again when the
# menu's picture or its cells change.
#   PADLY_E2E_BUILD   the Windows build to use (build/win64)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="$root/build/native/tools/padly-config/padly-config"
work="$build/e2e"
screen_w=1920
screen_h=1080
out="$root/docs/pictures/menu.png"

bash "$root/scripts/setup-deps.sh" >/dev/null
# shellcheck source=../tests/e2e/wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
fail() {
  echo "menu-picture: $*" >&2
  exit 1
}
build_missing padly

run="$work/menu-picture"
rm -rf "$run"
mkdir -p "$run"
cp "$build/padly.exe" "$run/padly.exe"
(cd "$root" && git ls-files -z sys) | (cd "$root" && xargs -0 cp --parents -t "$run")
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"

start_screen 191 240 "$screen_w" "$screen_h"
use_prefix "$work/wineprefix"
cd "$run"
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
P=${S[padSize]}
# The Menu button: the middle of the left pad's strip.
press $((${S[leftPadX]} + P * 5 / 8)) $((${S[leftPadTop]} + P / 8)) 0.15
sleep 1
[ "$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)" = 5 ] || fail "the menu did not open"
import -window root "$run/screen.png"
wine_taskkill 64 padly.exe >/dev/null 2>&1 || true
wait_file padly.rc 30 || true

# The menu is centred on the screen; one cell is a 13th of its side.
m=${S[menuSize]}
mx=$((screen_w / 2 - m / 2))
my=$((screen_h / 2 - m / 2))
c=$((m * 10 / 13)) # ten times a cell, for whole-pixel arithmetic
cell() { echo $(($1 * c / 10)); }
pad=50         # white frame around the menu: room for the numbers
legend=560     # room for the names on the right
W=$((m + 2 * pad + legend))
H=$((m + 2 * pad))
# A red box around cells (columns x0..x1, rows y0..y1) in the picture's coordinates, and its number in a
# red disc: above the box for a single cell, beside the menu's right edge for a row.
box() {
  local x0=$(($(cell "$1") + pad + 2)) y0=$(($(cell "$3") + pad + 2))
  local x1=$(($(cell $(($2 + 1))) + pad - 2)) y1=$(($(cell $(($4 + 1))) + pad - 2))
  local cx cy
  if [ "$1" = "$2" ]; then
    cx=$(((x0 + x1) / 2)) cy=$((pad / 2))
  else
    cx=$((m + pad + pad / 2)) cy=$(((y0 + $(cell $(($3 + 1))) + pad) / 2))
  fi
  echo "-stroke '#d03030' -strokewidth 4 -fill none -draw 'rectangle $x0,$y0 $x1,$y1'" \
    "-stroke none -fill '#d03030' -draw 'circle $cx,$cy $((cx + 16)),$cy'" \
    "-fill white -font DejaVu-Sans-Bold -pointsize 22 -annotate +$((cx - 7))+$((cy - 14)) '$5'"
}
text() { # x y size text
  echo "-stroke none -fill '#202020' -font DejaVu-Sans -pointsize $3 -annotate +$1+$2 \"$4\""
}
lx=$((m + 2 * pad + 10))
step=$((m / 9))
eval convert "$run/screen.png" -crop "${m}x${m}+${mx}+${my}" +repage \
  -bordercolor white -border "$pad" -gravity northwest -background white -extent "${W}x${H}" \
  "$(box 11 11 0 0 1)" "$(box 12 12 0 0 2)" "$(box 0 12 2 2 3)" "$(box 0 12 3 3 4)" "$(box 0 12 4 12 5)" \
  "$(text "$lx" $((pad + 10)) 24 "1  CLOSE")" \
  "$(text "$lx" $((pad + 40)) 19 "closes the menu and saves your")" \
  "$(text "$lx" $((pad + 64)) 19 "changes in the settings file")" \
  "$(text "$lx" $((pad + 10 + step)) 24 "2  QUIT")" \
  "$(text "$lx" $((pad + 40 + step)) 19 "ends Padly; saves nothing")" \
  "$(text "$lx" $((pad + 10 + 2 * step)) 24 "3  POS: where the pads are")" \
  "$(text "$lx" $((pad + 40 + 2 * step)) 19 "LX, LY: left pad from the left edge, up")" \
  "$(text "$lx" $((pad + 64 + 2 * step)) 19 "RX, RY: right pad from the right edge, up")" \
  "$(text "$lx" $((pad + 10 + 3 * step)) 24 "4  SIZE: pad size and zones")" \
  "$(text "$lx" $((pad + 40 + 3 * step)) 19 "SZ pad size, DZ dead zone,")" \
  "$(text "$lx" $((pad + 64 + 3 * step)) 19 "CZ centre, OV overlap of the buttons")" \
  "$(text "$lx" $((pad + 10 + 4 * step)) 24 "5  Key rows: one per button")" \
  "$(text "$lx" $((pad + 40 + 4 * step)) 19 "the six grid buttons, then L, S and R;")" \
  "$(text "$lx" $((pad + 64 + 4 * step)) 19 "up to three keys each, pressed together;")" \
  "$(text "$lx" $((pad + 88 + 4 * step)) 19 "- and + step through the keys")" \
  "$(text "$lx" $((pad + 10 + 6 * step)) 19 "Each - or + changes its value at once;")" \
  "$(text "$lx" $((pad + 34 + 6 * step)) 19 "hold it to repeat. Closing the menu")" \
  "$(text "$lx" $((pad + 58 + 6 * step)) 19 "with CLOSE applies the keys.")" \
  -strip "$out"
echo "$out"
