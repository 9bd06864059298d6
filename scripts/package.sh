#!/usr/bin/env bash
# Builds padly.exe for Windows x64 and x86 and packs them with the shipped sys/ folder into
# build/package/padly-<version>.zip, ready to copy onto a tablet: unpack and start x64/padly.exe (or
# x86/padly.exe on 32-bit Windows); each sits beside its own copy of sys/, which it reads from its working
# folder, so a double-click starts it with its settings.
#   PADLY_BUILD_X64, PADLY_BUILD_X86   take padly.exe from these finished build folders instead of building
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup-deps.sh

version=$(sed -n 's/^project(padly VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
x64="${PADLY_BUILD_X64:-}"
x86="${PADLY_BUILD_X86:-}"
if [ -z "$x64" ]; then
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target padly
  x64="$root/build/win64"
fi
if [ -z "$x86" ]; then
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target padly
  x86="$root/build/win32"
fi

out="$root/build/package"
stage="$out/padly-$version"
rm -rf "$stage" "$out/padly-$version.zip"
mkdir -p "$stage/x64" "$stage/x86"
cp "$x64/padly.exe" "$stage/x64/padly.exe"
cp "$x86/padly.exe" "$stage/x86/padly.exe"
cp -r sys "$stage/x64/sys"
cp -r sys "$stage/x86/sys"
[ -f README.md ] && cp README.md "$stage/README.md"
(cd "$out" && zip -q -r "padly-$version.zip" "padly-$version")
rm -rf "$stage"
echo "$out/padly-$version.zip"
unzip -l "$out/padly-$version.zip" | tail -1
