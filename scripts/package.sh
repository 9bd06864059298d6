#!/usr/bin/env bash
# Builds padly.exe and padly-config.exe for Windows x64 and x86 and packs them into
# build/package/padly-<version>.zip, ready to copy onto a tablet:
#   padly-<version>/README.txt             a short note: what Padly is, how to start it, where the guides are
#   padly-<version>/x64/padly.exe          with padly-config.exe and the sys folder
#   padly-<version>/x64/Guide.html         the player's guide (docs/first-run.md), which the menu's WEB opens
#   padly-<version>/x64/Options.html       every line of the settings file (docs/options.md)
#   padly-<version>/x64/Profiles.html      profiles per game (docs/profiles.md)
#   padly-<version>/x64/Layouts.html       layout files of the player's own controls (docs/layouts.md)
#   padly-<version>/x64/pictures/          the guides' pictures (docs/pictures)
#   padly-<version>/x86/                   the same for 32-bit Windows
# The guides are web pages made from the Markdown by pandoc (scripts/guide_pages.lua: links between the
# guides lead to their pages, the passages marked for developers stay out); README.txt has CR LF line ends,
# for Notepad. The sys folders hold only the files the repository tracks (never a log or a file a tool left
# in the source tree). tests/package/zip_check.sh checks the zip.
#   PADLY_BUILD_X64, PADLY_BUILD_X86   take the programs from these finished build folders instead of building
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup-deps.sh

version=$(sed -n 's/^project(padly VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
x64="${PADLY_BUILD_X64:-}"
x86="${PADLY_BUILD_X86:-}"
if [ -z "$x64" ]; then
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target padly padly-config
  x64="$root/build/win64"
fi
if [ -z "$x86" ]; then
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target padly padly-config
  x86="$root/build/win32"
fi

out="$root/build/package"
stage="$out/padly-$version"
rm -rf "$stage" "$out/padly-$version.zip"
mkdir -p "$stage"

# The files of sys/ the repository holds; outside a git checkout, sys/ without what the program or a tool
# writes there.
sys_files() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z sys
  else
    find sys -type f ! -name 'padly.log*' ! -name '*.new*' -print0
  fi
}

for arch in x64 x86; do
  from=$x64
  [ "$arch" = x86 ] && from=$x86
  mkdir -p "$stage/$arch"
  cp "$from/padly.exe" "$stage/$arch/padly.exe"
  cp "$from/tools/padly-config/padly-config.exe" "$stage/$arch/padly-config.exe"
  sys_files | xargs -0 cp --parents -t "$stage/$arch"
done

# The guides as web pages beside each padly.exe, where the menu's WEB cell finds Guide.html.
pages="$out/pages"
rm -rf "$pages"
mkdir -p "$pages"
for guide in first-run:Guide options:Options profiles:Profiles layouts:Layouts; do
  pandoc --from gfm --to html5 --standalone --lua-filter scripts/guide_pages.lua \
    --include-in-header scripts/guide_style.html --metadata lang=en \
    --output "$pages/${guide#*:}.html" "docs/${guide%%:*}.md"
done
cp -r docs/pictures "$pages/pictures"
for arch in x64 x86; do
  cp -r "$pages/." "$stage/$arch/"
done
rm -rf "$pages"

{
  printf 'Padly %s\n\n' "$version"
  cat <<'EOF'
Padly puts two game pads on the screen of a Windows tablet and turns your touches into key presses for
the game in front.

To start: open the x64 folder (the x86 folder on 32-bit Windows), double-click padly.exe, then start
your game and touch the pads. Keep the sys folder next to padly.exe: it holds the settings and the log.

The guides are web pages beside padly.exe; double-click one to open it in your web browser:
  x64\Guide.html      the player's guide: the first start, what Windows asks, the settings menu, what
                      to check in the first five minutes and what to change
  x64\Options.html    every line of the settings file sys\options.txt
  x64\Profiles.html   keys and layout for each game
  x64\Layouts.html    buttons of your own, anywhere on the screen (sys\layouts)
The x86 folder holds the same pages. Padly opens Guide.html itself from the WEB cell of its settings
menu and from Web in the small window of its tray icon.
EOF
} | sed 's/$/\r/' >"$stage/README.txt"

(cd "$out" && zip -q -r "padly-$version.zip" "padly-$version")
rm -rf "$stage"

echo "$out/padly-$version.zip"
unzip -l "$out/padly-$version.zip" | tail -1
