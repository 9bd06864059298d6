#!/usr/bin/env bash
# The layout editor end to end under Wine, with the mouse: with the menu open, a long press on free space (the
# guard above the left pad, 80 wide here, where a mouse press reaches Padly) opens the palette; its first cell
# adds a button there, whose editor opens beside it; Keys opens the picker, where "k" is picked and OK given;
# CLOSE makes sys/layouts/options.toml and names it on line 77; then a press on the new button sends k to the
# receiver. With PADLY_E2E_SCREENSHOTS=1 the editor and the picker are saved as docs/pictures/
# layout-editor.png and layout-picker.png.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build (or
# $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup layout_editor padly padly_receiver

# No layout file named, a guard margin of 80 (line 17 counted from 0) and the layout line present.
awk 'NR == 18 { print "80\r"; next } NR <= 76 { print } END { print "Layout file in sys/layouts (empty: none)\r"; print "\r" }' \
  "$run/sys/options.txt" >"$run/sys/options.new"
mv "$run/sys/options.new" "$run/sys/options.txt"
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"
P=${S[padSize]}
LX=${S[leftPadX]}
LY=${S[leftPadTop]}
VK_K=75

# rect_of W H: "x y w h" of the visible Padly window of that size, "" if none.
rect_of() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
      /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
  done | awk -v w="$1" -v h="$2" '$3 == w && $4 == h { print; exit }'
}
square_rect() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
      /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
  done | awk '$3 == $4 && $3 > 200 { print; exit }'
}
shot() { # NAME X Y W H
  import -window root "$run/$1.png"
  if [ "${PADLY_E2E_SCREENSHOTS:-0}" = 1 ]; then
    mkdir -p "$root/docs/pictures"
    convert "$run/$1.png" -crop "${4}x${5}+${2}+${3}" +repage "$root/docs/pictures/$1.png"
  fi
}

cd "$run"
start receiver wine "$build/padly_receiver.exe" receiver.log --tray-icon
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$build/padly.exe" padly.exe
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
sleep 1

step "the menu opens"
press $((LX + P * 5 / 8)) $((LY + P / 8)) 0.15
sleep 0.5
read -r menuX menuY menu _ <<<"$(square_rect)"
[ -n "${menu:-}" ] || fail "no menu window"

step "a short press on free space opens nothing, a long one the palette"
AX=$((LX + P / 2))
AY=$((LY - 50))
press "$AX" "$AY" 0.2
[ -z "$(rect_of 240 40)" ] || fail "a short press opened the palette"
press "$AX" "$AY" 0.9
read -r px py _ _ <<<"$(rect_of 240 40)"
[ -n "${px:-}" ] || fail "no palette after a long press: $(for w in $(xdotool search --onlyvisible --name '^Padly2$'); do xdotool getwindowgeometry "$w" | tr '\n' ' '; echo; done)"

step "its first cell adds a button at the press point, and its editor opens beside it"
press $((px + 20)) $((py + 20)) 0.15
read -r bx by _ _ <<<"$(rect_of 48 48)"
if [ "${bx:-}" != $((AX - 24)) ] || [ "$by" != $((AY - 24)) ]; then
  fail "no 48 x 48 button at the press point: ${bx:-none},${by:-}"
fi
read -r ex ey _ _ <<<"$(rect_of 240 160)"
[ -n "${ex:-}" ] || fail "no editor"
# The button and its editor, with a margin.
x0=$(((bx < ex ? bx : ex) - 20))
y0=$(((by < ey ? by : ey) - 20))
x1=$(((bx + 48 > ex + 240 ? bx + 48 : ex + 240) + 20))
y1=$(((by + 48 > ey + 160 ? by + 48 : ey + 160) + 20))
shot layout-editor "$x0" "$y0" $((x1 - x0)) $((y1 - y0))

step "Keys opens the picker: k, OK"
press $((ex + 20)) $((ey + 20)) 0.15
read -r kx ky _ _ <<<"$(rect_of 400 360)"
[ -n "${kx:-}" ] || fail "no picker"
# The letters (the first group): k is the eleventh, the first of the keys' second row.
press $((kx + 20)) $((ky + 3 * 40 + 20)) 0.15
shot layout-picker "$kx" "$ky" 400 360
press $((kx + 100)) $((ky + 8 * 40 + 20)) 0.15
[ -n "$(rect_of 240 160)" ] || fail "OK did not go back to the editor"

step "CLOSE makes sys/layouts/options.toml and names it on line 77"
press $((menuX + menu * 23 / 26)) $((menuY + menu / 26)) 0.15
sleep 1
[ -f sys/layouts/options.toml ] || fail "no sys/layouts/options.toml"
grep -q '^keys = "k"' sys/layouts/options.toml || fail "the button's keys: $(cat sys/layouts/options.toml)"
[ "$(sed -n 78p sys/options.txt | tr -d '\r')" = options.toml ] || fail "line 77: $(sed -n 78p sys/options.txt)"
if [ -n "$(rect_of 240 160)" ] || [ -n "$(rect_of 400 360)" ]; then
  fail "an editor window stayed after the close"
fi

step "a press on the new button sends k"
from=$(lines receiver.log)
press "$AX" "$AY" 0.3
python3 "$keylog" check receiver.log "$from" once "$VK_K" || fail "the new button's press"
echo "layout editor under Wine: palette, button, picker, CLOSE writing the file, k sent"
