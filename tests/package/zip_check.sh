#!/usr/bin/env bash
# Checks the zip scripts/package.sh made, as a player unpacks it: one folder with the guides and both
# programs; every guide plain text with CR LF line ends; every file and folder a guide names is in the zip
# (a path a guide gives beside padly.exe is in both x64 and x86); no developer README; sys holding exactly
# the files the repository tracks.
#   zip_check.sh [ZIP]   (build/package/padly-<version>.zip when none is named)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
version=$(sed -n 's/^project(padly VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
zipfile="${1:-$root/build/package/padly-$version.zip}"
fail() {
  echo "zip check: $*" >&2
  exit 1
}
[ -f "$zipfile" ] || fail "no zip at $zipfile (bash scripts/package.sh makes it)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zipfile" -d "$work"
top="$work/padly-$version"
[ "$(ls -A "$work")" = "padly-$version" ] || fail "the zip holds more than the folder padly-$version: $(ls -A "$work")"

for f in README.txt Options.txt Profiles.txt Menu.png x64/padly.exe x86/padly.exe x64/padly-config.exe \
  x86/padly-config.exe x64/sys/options.txt x86/sys/options.txt; do
  [ -s "$top/$f" ] || fail "the zip lacks $f"
done
[ -z "$(find "$top" -iname '*.md')" ] || fail "the zip holds Markdown files: $(find "$top" -iname '*.md')"

# Every text file: every line ends with CR LF, the last one too.
while IFS= read -r -d '' text; do
  name=${text#"$top/"}
  [ "$(tail -c 1 "$text" | od -An -tx1 | tr -d ' ')" = 0a ] || fail "$name does not end with a line end"
  ! LC_ALL=C grep -q $'[^\r]$\|^$' "$text" || fail "$name has a line end other than CR LF"
done < <(find "$top" -name '*.txt' -print0)

# The sys folders hold what the repository tracks, nothing more and nothing less.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  tracked=$(git -C "$root" ls-files sys | sort)
  for arch in x64 x86; do
    shipped=$(cd "$top/$arch" && find sys -type f | sort)
    [ "$shipped" = "$tracked" ] || fail "$arch/sys is not the tracked sys folder:
$(diff <(echo "$tracked") <(echo "$shipped") || true)"
  done
fi

# The start the guide gives.
for n in 1 2 3; do
  sed -n '/^## Start in three steps/,/^## /p' "$top/README.txt" | grep -q "^$n\. " || fail "README.txt lacks step $n"
done

# Every path the guides name. A name is a word with a backslash (Windows paths: x64\padly.exe,
# sys\options.txt, x64\sys\) or a file name with a shipped kind of ending. Paths beside padly.exe are
# looked for in x64 and x86, the rest from the top. Left out: absolute paths (C:\Games\Padly, an example),
# names with a place holder (<program>, *), and what the program or the player makes, never the zip: the
# log, profiles, shortcuts (the Startup shortcut, those of sys\shortcut), and the example programs the
# guides name.
made_later='^(sys/)?padly\.log(\.1)?$|^(sys/)?profiles(/|$)|\.lnk$|^shell:startup$|\.exe(\.[0-9]+)?\.txt$'
checked=0
for guide in README.txt Options.txt Profiles.txt; do
  names=$(tr -d '\r' <"$top/$guide" |
    grep -oE '[A-Za-z0-9_.<>*:-]+([\\/][A-Za-z0-9_.<>*-]*)+|[A-Za-z0-9_<>-][A-Za-z0-9_.<>-]*\.(exe|txt|png|bmp|lnk|md)\b' |
    sort -u)
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    name=${name%.} # the end of a sentence
    path=${name//\\//}
    path=${path%/}
    case "$name" in
    [A-Za-z]:*) continue ;;          # an absolute example path, or an address
    *'<'* | *'*'*) continue ;;       # a place holder or a pattern
    esac
    # With a slash only a path of Padly's folders counts (not 6/5, 106/109-key or and/or in prose).
    [[ "$name" == */* && "$name" != *\\* && ! "$path" =~ ^(sys|x64|x86)(/|$) && ! "$path" =~ \.(exe|txt|png|bmp|lnk|md)$ ]] &&
      continue
    [[ "$path" =~ $made_later ]] && continue
    base=${path##*/}
    [[ "$base" =~ \.(exe|EXE)$ && "$base" != padly*.exe ]] && continue # a game or a program of Windows
    case "$path" in
    *.md) fail "$guide names $name, which is no file of the zip" ;;
    esac
    checked=$((checked + 1))
    [ -n "${ZIP_CHECK_VERBOSE:-}" ] && echo "  $guide: $name"
    if [ -e "$top/$path" ]; then
      continue
    fi
    if [ -e "$top/x64/$path" ] && [ -e "$top/x86/$path" ]; then
      continue
    fi
    # A file name alone: somewhere in the zip.
    if [[ "$path" != */* ]] && [ -n "$(find "$top" -name "$path" -print -quit)" ]; then
      continue
    fi
    fail "$guide names $name, which the zip does not hold"
  done <<<"$names"
done
[ "$checked" -ge 10 ] || fail "only $checked names found in the guides: the check looks for the wrong thing"
echo "zip check: $(basename "$zipfile"): $checked names in the guides, all in the zip; texts in CR LF"
