#!/usr/bin/env bash
# A layout file's buttons end to end under Wine: sys/layouts/e2e.toml holds a square F5 button (80 x 80 at
# 300,300 from the top left) and a round Save button above the right pad, named on the options file's line 77.
# Each window and its guard are where `padly-config show` says, a mouse press on the F5 button sends F5 to the
# receiver, and a press on its guard reaches neither the receiver's window nor its keys. With
# PADLY_E2E_SCREENSHOTS=1 the screen's lower part is saved as docs/screenshots/file-buttons.png.
#
# Needs the options file's line 77 (layoutFile) to be read by the program: until padly-config knows that line,
# the script says so and is skipped (exit 0). Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD)
# and padly-config of the native build (or $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of
# tests/e2e/run.sh.
set -euo pipefail

if ! grep -q layoutFile "$(dirname "$0")/../../src/config/options_table.cpp"; then
  echo "skipped: the options file's line 77 (layoutFile) is not read yet"
  exit 0
fi

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup file_controls padly padly_receiver

# --- The layout and the options file that names it ------------------------------------------------------
mkdir -p "$run/sys/layouts"
printf '%s\r\n' '# two buttons for the end-to-end test' '[[control]]' 'anchor = "top-left"' 'x = 300' 'y = 300' \
  'width = 80' 'keys = "F5"' 'label = "F5"' 'shape = "square"' '' '[[control]]' 'anchor = "bottom-right"' 'x = 60' \
  'y = 430' 'width = 90' 'keys = "CTRL s"' 'label = "Save"' >"$run/sys/layouts/e2e.toml"
# Lines 76 and 77 (counted from 0): the label and the layout file's name.
awk 'NR <= 76 { print } END { print "Layout file in sys/layouts (empty: none)\r"; print "e2e.toml\r" }' \
  "$run/sys/options.txt" >"$run/sys/options.new"
mv "$run/sys/options.new" "$run/sys/options.txt"
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"
g=${S[guardMargin]}
VK_F5=116

cd "$run"
start receiver wine "$build/padly_receiver.exe" receiver.log --tray-icon
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$build/padly.exe" padly.exe
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
sleep 1

step "each button's window and its guard where padly-config show says"
rects=$(for w in $(xdotool search --onlyvisible --name '^Padly2$'); do
  xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] } /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
done | sort)
boxes=$(awk '$1 == "control" { for (i = 1; i <= NF; ++i) if ($i == "box") print $(i + 1), $(i + 2), $(i + 3), $(i + 4) }' \
  "$run/settings.txt")
[ "$(echo "$boxes" | wc -l)" = 2 ] || fail "padly-config show lists no two controls: $boxes"
[ "$(echo "$boxes" | head -1)" = "300 300 80 80" ] || fail "padly-config show puts the F5 button at $(echo "$boxes" | head -1)"
while read -r x y w h; do
  echo "$rects" | grep -qx "$x $y $w $h" || fail "no $w x $h window at $x,$y:
$rects"
  echo "$rects" | grep -qx "$((x - g)) $((y - g)) $((w + 2 * g)) $((h + 2 * g))" || fail "no guard around the button at $x,$y:
$rects"
done <<<"$boxes"

step "a press on the button sends F5"
from=$(lines receiver.log)
press 340 340 0.3
python3 "$keylog" check receiver.log "$from" once "$VK_F5" || fail "the button's press"

step "a press on its guard sends nothing"
from=$(lines receiver.log)
press $((300 - g / 2)) 340 0.3
# The receiver's hook logs every physical press; its window must get no button and no key.
if tail -n +$((from + 1)) receiver.log | grep -qE '^(buttondown|buttonup|keydown|keyup)'; then
  fail "a press on the guard reached the receiver: $(tail -n +$((from + 1)) receiver.log)"
fi
import -window root "$run/file-buttons.png"
if [ "${PADLY_E2E_SCREENSHOTS:-0}" = 1 ]; then
  mkdir -p "$root/docs/screenshots"
  # The lower part of the screen: both pads and the two buttons.
  convert "$run/file-buttons.png" -crop "${screen_w}x$((screen_h - 250))+0+250" +repage -resize 50% \
    "$root/docs/screenshots/file-buttons.png"
fi
echo "file controls under Wine: window and guard at their places, F5 sent, nothing through the guard"
