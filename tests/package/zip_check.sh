#!/usr/bin/env bash
# Checks the zip scripts/package.sh made, as a player unpacks it: one folder with README.txt and both
# programs, each beside its sys folder and the guides as web pages; no Markdown anywhere; README.txt in CR LF
# line ends; every link and picture of a page leads to a file of the zip (and a link's #place to a place on
# that page), none outside it; no Markdown left unconverted on a page and none of the developer detail that
# stays in docs/; every file and folder a guide or README.txt names is in the zip (a path beside padly.exe in
# both x64 and x86); sys holding exactly the files the repository tracks.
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

[ -s "$top/README.txt" ] || fail "the zip lacks README.txt"
for arch in x64 x86; do
  for f in padly.exe padly-config.exe sys/options.txt Guide.html Options.html Profiles.html Layouts.html; do
    [ -s "$top/$arch/$f" ] || fail "the zip lacks $arch/$f"
  done
done
[ -z "$(find "$top" -iname '*.md' -o -iname '*.markdown')" ] ||
  fail "the zip holds Markdown files: $(find "$top" -iname '*.md' -o -iname '*.markdown')"
[ "$(find "$top" -name '*.txt' ! -path '*/sys/*')" = "$top/README.txt" ] ||
  fail "text files besides README.txt outside sys: $(find "$top" -name '*.txt' ! -path '*/sys/*')"

# The pages: each link and picture, the text left as Markdown, the developer detail; the text of each page
# goes to $work/text for the names below.
mkdir -p "$work/text"
python3 - "$top" "$work/text" <<'EOF' || fail "the pages above"
import html.parser, os, re, sys, urllib.parse

top, text_out = sys.argv[1], sys.argv[2]
faults = []

class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids, self.refs, self.text, self.skip = set(), [], [], 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "href" in a:
            self.refs.append(("link", a["href"]))
        if tag == "img":
            self.refs.append(("picture", a.get("src", "")))
        if tag in ("style", "script", "title"):
            self.skip += 1

    def handle_endtag(self, tag):
        if tag in ("style", "script", "title"):
            self.skip -= 1

    def handle_data(self, data):
        if not self.skip:
            self.text.append(data)

pages = {}
for folder, _, files in os.walk(top):
    for name in files:
        if name.endswith(".html"):
            path = os.path.join(folder, name)
            page = Page()
            with open(path, encoding="utf-8") as f:
                page.feed(f.read())
            pages[os.path.realpath(path)] = page

for path, page in sorted(pages.items()):
    name = os.path.relpath(path, top)
    for kind, ref in page.refs:
        target = urllib.parse.urlsplit(ref)
        if target.scheme or target.netloc:
            faults.append(f"{name}: the {kind} {ref} leads outside the zip")
            continue
        file = os.path.realpath(os.path.join(os.path.dirname(path), urllib.parse.unquote(target.path))) if target.path else path
        if os.path.commonpath([file, os.path.realpath(top)]) != os.path.realpath(top) or not os.path.isfile(file):
            faults.append(f"{name}: the {kind} {ref} leads to no file of the zip")
        elif kind == "picture" and not re.search(r"\.(png|jpg|gif)$", file):
            faults.append(f"{name}: the picture {ref} is no picture")
        elif target.fragment and (file not in pages or urllib.parse.unquote(target.fragment) not in pages[file].ids):
            faults.append(f"{name}: the link {ref} leads to no place of that page")
    text = "".join(page.text)
    # Markdown that did not become a page: a table's rule, a code fence, a link or picture in brackets.
    for leftover in (r"\|\s*-{3}", r"^```", r"\]\(", r"!\["):
        if re.search(leftover, text, re.M):
            faults.append(f"{name}: Markdown left as it was ({leftover}): {re.search(r'.*' + leftover + r'.*', text, re.M).group(0)[:80]}")
    for detail in ("strtol", "exit code", "MiB"):
        if detail in text:
            faults.append(f"{name}: developer detail ({detail}) in a player's page")
    out = os.path.join(text_out, name.replace(os.sep, "_") + ".txt")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)

for fault in faults:
    print("zip check:", fault, file=sys.stderr)
if len(pages) < 6:
    print(f"zip check: {len(pages)} pages, not the three guides beside each padly.exe", file=sys.stderr)
    sys.exit(1)
if faults:
    sys.exit(1)
print(f"zip check: {len(pages)} pages, their {sum(len(p.refs) for p in pages.values())} links and pictures all in the zip")
EOF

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

# The start the guide gives: three numbered steps, as README.txt says.
steps=$(sed -n '/<h2 id="start-in-three-steps">/,/<\/ol>/p' "$top/x64/Guide.html" | grep -c '<li>' || true)
[ "$steps" = 3 ] || fail "Guide.html's start in three steps has $steps steps"

# Every path the guides name. A name is a word with a backslash (Windows paths: x64\padly.exe,
# sys\options.txt, x64\sys\) or a file name with a shipped kind of ending. Paths beside padly.exe are
# looked for in x64 and x86, the rest from the top. Left out: absolute paths (C:\Games\Padly, an example),
# names with a place holder (<program>, *), and what the program or the player makes, never the zip: the
# log, profiles, shortcuts (the Startup shortcut, those of sys\shortcut), and the example programs the
# guides name, with the layout files copied for them.
made_later='^(sys/)?padly\.log(\.1)?$|^(sys/)?profiles(/|$)|\.lnk$|^shell:startup$|\.exe(\.[0-9]+)?\.txt$|^(sys/)?layouts/[^/]*\.exe(\.[0-9]+)?\.toml$'
checked=0
for guide in README.txt x64/Guide.html x64/Options.html x64/Profiles.html x64/Layouts.html; do
  text="$top/$guide"
  [[ "$guide" == *.html ]] && text="$work/text/${guide//\//_}.txt"
  names=$(tr -d '\r' <"$text" |
    grep -oE '[A-Za-z0-9_.<>*:-]+([\\/][A-Za-z0-9_.<>*-]*)+|[A-Za-z0-9_<>-][A-Za-z0-9_.<>-]*\.(exe|txt|html|png|bmp|lnk|md)\b' |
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
    [[ "$name" == */* && "$name" != *\\* && ! "$path" =~ ^(sys|x64|x86)(/|$) && ! "$path" =~ \.(exe|txt|html|png|bmp|lnk|md)$ ]] &&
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
echo "zip check: $(basename "$zipfile"): $checked names in the guides, all in the zip; README.txt in CR LF"
