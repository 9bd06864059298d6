#!/usr/bin/env bash
# Builds padly.exe and padly-config.exe for Windows x64 and x86 and packs them into
# build/package/padly-<version>.zip, ready to copy onto a tablet:
#   padly-<version>/README.txt      the player's guide (docs/first-run.md)
#   padly-<version>/Options.txt     every line of the settings file (docs/options.md)
#   padly-<version>/Profiles.txt    profiles per game (docs/profiles.md)
#   padly-<version>/Menu.png        the settings menu with its cells named (docs/pictures/menu.png)
#   padly-<version>/x64/            padly.exe, padly-config.exe and the sys folder
#   padly-<version>/x86/            the same for 32-bit Windows
# The guides are plain text with CR LF line ends, for Notepad; the sys folders hold only the files the
# repository tracks (never a log or a file a tool left in the source tree). tests/package/zip_check.sh checks
# the zip.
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

# Markdown as plain text: code marks, bold marks and code fences go; a link to another guide names the
# guide's file in the zip, a picture names its file.
as_text() {
  sed -E \
    -e '/^```/d' \
    -e 's/!\[([^]]*)\]\(pictures\/menu\.png\)/(The picture Menu.png, beside this file: \1.)/g' \
    -e 's/\[[^]]*\]\(first-run\.md\)/README.txt/g' \
    -e 's/\[[^]]*\]\(options\.md\)/Options.txt/g' \
    -e 's/\[[^]]*\]\(profiles\.md\)/Profiles.txt/g' \
    -e 's/\[([^]]*)\]\(([a-z]+:[^)]*)\)/\1 (\2)/g' \
    -e 's/`//g' -e 's/\*\*//g' -e 's/\\\|/|/g' "$1" |
    sed 's/$/\r/'
}
{
  printf 'Padly %s\r\n\r\n' "$version"
  as_text docs/first-run.md
} >"$stage/README.txt"
as_text docs/options.md >"$stage/Options.txt"
as_text docs/profiles.md >"$stage/Profiles.txt"
cp docs/pictures/menu.png "$stage/Menu.png"

(cd "$out" && zip -q -r "padly-$version.zip" "padly-$version")
rm -rf "$stage"

echo "$out/padly-$version.zip"
unzip -l "$out/padly-$version.zip" | tail -1
