#!/usr/bin/env bash
# The shipped example layouts under Wine: for each of sys/layouts/first-person.toml and strategy.toml, named on
# the options file's line 77, every control of the layers on at start (0 and 1) has its window where
# `padly-config show` says; for the strategy layout a mouse press on its Groups button turns layer 2 on, and its
# quick bar's windows come. With PADLY_E2E_SCREENSHOTS=1 each screen is saved as
# docs/pictures/layout-<name>.png (at half size), the pictures of docs/layouts.md.
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup example_layouts padly

# control_layers FILE: "table layer" for each [[control]] of a layout file, from 0, in the file's order.
control_layers() {
  awk '/^\[\[control\]\]/ { if (n++) print n - 2, layer; layer = 0 }
       /^layer *= */ { sub(/^layer *= */, ""); sub(/[ #].*/, ""); layer = $0 }
       END { if (n) print n - 1, layer }' "$1"
}

# windows: "x y w h" of every visible Padly window.
windows() {
  for w in $(xdotool search --onlyvisible --name '^Padly2$'); do
    xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] } /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
  done | sort
}

# expect_windows SHOW LAYER: every control of layer 0 or LAYER that SHOW (padly-config show's output) lists has
# a window at its box.
expect_windows() {
  local rects table layer line box
  rects=$(windows)
  while read -r table layer; do
    [ "$layer" = 0 ] || [ "$layer" = "$2" ] || continue
    line=$(grep "^control $table " "$1") || fail "padly-config show lists no control $table"
    box=$(echo "$line" | awk '{ for (i = 1; i <= NF; ++i) if ($i == "box") print $(i + 1), $(i + 2), $(i + 3), $(i + 4) }')
    echo "$rects" | grep -qx "$box" || fail "control $table ($line): no window at $box:
$rects"
  done < <(control_layers "$layout_file")
}

cd "$run"
for name in first-person strategy; do
  layout_file="$run/sys/layouts/$name.toml"
  awk -v file="$name.toml" 'NR == 78 { print file "\r"; next } { print }' "$root/sys/options.txt" >sys/options.txt
  "$config" show --screen "${screen_w}x${screen_h}" sys/options.txt >"show-$name.txt" 2>&1
  if grep -q "^warning: sys/layouts" "show-$name.txt"; then
    fail "$name.toml gives warnings: $(grep '^warning' "show-$name.txt")"
  fi
  rm -f padly.rc
  cp "$build/padly.exe" padly.exe
  start padly wine padly.exe
  wait_for_pads || fail "the pads did not show"
  sleep 1
  step "$name: the windows of layers 0 and 1 where padly-config show says"
  expect_windows "show-$name.txt" 1
  if [ "$name" = strategy ]; then
    step "strategy: Groups turns layer 2 on"
    groups=$(grep ' label Groups$' "show-$name.txt" | awk '{ for (i = 1; i <= NF; ++i) if ($i == "box") print $(i + 1) + $(i + 3) / 2, $(i + 2) + $(i + 4) / 2 }')
    [ -n "$groups" ] || fail "no Groups button in the strategy layout"
    read -r gx gy <<<"$groups"
    press "$gx" "$gy" 0.2
    sleep 1
    expect_windows "show-$name.txt" 2
  fi
  import -window root "$run/$name.png"
  if [ "${PADLY_E2E_SCREENSHOTS:-0}" = 1 ]; then
    mkdir -p "$root/docs/pictures"
    convert "$run/$name.png" -resize 50% "$root/docs/pictures/layout-$name.png"
  fi
  wine_taskkill "$bits" padly.exe >/dev/null 2>&1 || true
  wait_file padly.rc 30 || fail "padly.exe did not end"
  [ "$(cat padly.rc)" = 0 ] || fail "padly.exe ended with $(cat padly.rc)"
done
echo "example layouts under Wine: every control of the layers on at its place, layer 2 by its button"
