#!/usr/bin/env bash
# Builds padly.exe for Windows x64 and x86 and packs them with the shipped sys/ folder into
# build/package/padly-<version>.zip, ready to copy onto a tablet: unpack and start x64/padly.exe (or
# x86/padly.exe on 32-bit Windows); each sits beside its own copy of sys/, which it reads from its working
# folder, so a double-click starts it with its settings. README.txt at the top of the package is the player's
# first-run guide (docs/first-run.md) as plain text with CR LF line ends, for Notepad.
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
# Plain text: the Markdown marks for code and bold go, the rest reads as it is.
{
  echo "Padly $version"
  echo
  sed -e 's/`//g' -e 's/\*\*//g' docs/first-run.md
} | sed 's/$/\r/' >"$stage/README.txt"
(cd "$out" && zip -q -r "padly-$version.zip" "padly-$version")
rm -rf "$stage"

# The zip must carry the guide where a player looks first, readable in Notepad, with the three steps.
zipfile="$out/padly-$version.zip"
fail() {
  echo "package: $*" >&2
  exit 1
}
unzip -Z1 "$zipfile" | grep -qx "padly-$version/README.txt" || fail "README.txt is not at the top of the package"
readme="$out/README.txt.check"
unzip -p "$zipfile" "padly-$version/README.txt" >"$readme"
[ -s "$readme" ] || fail "README.txt is empty"
# Every line ends with CR LF, the last one too.
[ "$(tail -c 1 "$readme" | od -An -tx1 | tr -d ' ')" = 0a ] && ! LC_ALL=C grep -q $'[^\r]$\|^$' "$readme" ||
  fail "README.txt has a line end other than CR LF"
for n in 1 2 3; do
  sed -n '/^## Start in three steps/,/^## 1\./p' "$readme" | grep -q "^$n\. " ||
    fail "README.txt lacks step $n of the start"
done
for f in x64/padly.exe x86/padly.exe x64/sys/options.txt x86/sys/options.txt; do
  unzip -Z1 "$zipfile" | grep -qx "padly-$version/$f" || fail "the package lacks $f"
done
rm -f "$readme"

echo "$zipfile"
unzip -l "$zipfile" | tail -1
