#!/usr/bin/env bash
# The tray dialog in the user's language under Wine: padly.exe is started with a Japanese, a US English and a
# German locale; the receiver opens its tray dialog as the tray icon does, reads the three captions back from
# the dialog's buttons and presses the exit button, which must end padly.exe with code 0. Japanese shows the
# Japanese captions, every other language the English ones (German has no copy of its own: it checks the
# fallback).
#
# Generates the glibc locales it needs (Wine takes its locale from LANG / LC_ALL and falls back to US English
# when glibc does not know the name); that needs the `locales` package and root or sudo.
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build
# (or $PADLY_CONFIG); builds what is missing.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PADLY_E2E_BUILD:-$root/build/win64}"
config="${PADLY_CONFIG:-$root/build/native/tools/padly-config/padly-config}"
work="$build/e2e"
screen_w=1920
screen_h=1080

fail() {
  echo "FAIL: $*"
  exit 1
}
step() { echo "-- $*"; }

# locale | Options button | Web button | exit button
cases=(
  "de_DE.UTF-8|Settings|Web|Quit"
  "ja_JP.UTF-8|設定|WEB|終了"
  "en_US.UTF-8|Settings|Web|Quit"
)

# --- The locales ------------------------------------------------------------------------------------------
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
for c in "${cases[@]}"; do
  name=${c%%|*}
  lang=${name%%.*}
  # glibc lists ja_JP.UTF-8 as ja_JP.utf8.
  if ! locale -a 2>/dev/null | grep -qix "$lang.utf-\?8"; then
    [ -f "/usr/share/i18n/locales/$lang" ] || fail "no locale source for $lang: install the locales package"
    step "generating the locale $name"
    "${sudo_cmd[@]}" localedef -i "$lang" -c -f UTF-8 -A /usr/share/locale/locale.alias "$name" ||
      fail "could not generate the locale $name"
  fi
done

# --- What the run needs -----------------------------------------------------------------------------------
# shellcheck source=wine_session.sh
source "$root/tests/e2e/wine_session.sh"
trap wine_session_cleanup EXIT
build_missing padly padly_receiver

run="$work/tray-language"
rm -rf "$run"
mkdir -p "$run"
cp -r "$root/sys" "$run/sys"
cp "$build/padly.exe" "$run/padly.exe"
cp "$run/sys/options.txt" "$run/options.before"

# A point on the left pad's strip, from the placement padly-config computes for this screen.
declare -A S
while read -r name value _; do
  S[$name]=$value
done < <(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}")
[ -n "${S[padSize]:-}" ] && [ -n "${S[leftPadTop]:-}" ] || fail "padly-config gave no placement"
pad_x=$((${S[leftPadX]} + ${S[padSize]} / 4))
pad_y=$((${S[leftPadTop]} + ${S[padSize]} / 8))

start_screen 91 140 "$screen_w" "$screen_h"
use_prefix "$work/wineprefix"
cd "$run"

# --- One run of padly.exe per locale ----------------------------------------------------------------------
for c in "${cases[@]}"; do
  IFS='|' read -r name options web quit <<<"$c"
  step "tray dialog with $name"
  rm -f padly.rc padly.out
  log="tray-${name%%.*}.log"
  start padly env LANG="$name" LC_ALL="$name" wine padly.exe
  wait_for_pads || fail "$name: the pads did not show"
  LANG="$name" LC_ALL="$name" wine "$build/padly_receiver.exe" --tray "$pad_x" "$pad_y" 7 "$log" >/dev/null 2>&1 ||
    { cat "$log"; fail "$name: the tray dialog did not open"; }
  wait_file padly.rc 30 || fail "$name: padly.exe did not end from the tray dialog's exit button"
  [ "$(cat padly.rc)" = 0 ] || fail "$name: exit code $(cat padly.rc) after the tray dialog's exit button"
  got=$(tr -d '\r' <"$log" | sed -n 's/^tray button [0-9] //p' | paste -sd '|')
  [ "$got" = "$options|$web|$quit" ] || { cat "$log"; fail "$name: captions '$got', expected '$options|$web|$quit'"; }
  cmp -s sys/options.txt options.before || fail "$name: the options file changed"
  echo "$name: captions $options / $web / $quit; the exit button ends with code 0"
  # The next locale starts a fresh Wine server, so nothing of this one's start carries over.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
done
echo "tray language: all ${#cases[@]} locales passed"
