#!/usr/bin/env bash
# A layout file's camera controls end to end under Wine. Padly with sys/layouts/e2e.toml (a right-button mouse
# control 80 x 80 at 300,300 from the top left, a wheel-up control at 500,300): a mouse press on each (the mouse
# stands in for a finger) reaches the receiver's low-level mouse hook as the right button's press and release,
# and one notch of the wheel, flagged injected. Then a touchpad zone's swipe, given to touch intake on the real
# platform by padly_touchpad_probe (Wine has no touch input): its relative moves reach the receiver's hook with
# the right deltas, flagged injected and tagged as Padly's own. With PADLY_E2E_MEASURE=1 it also times the
# zone's moves against the smallest program's SendInput (docs/performance.md): from the send to the receiver's
# hook, and the CPU of a finger moving 120 times a second.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build (or
# $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup touchpad padly padly_receiver padly_touchpad_probe

mkdir -p "$run/sys/layouts"
printf '%s\r\n' '# mouse controls for the end-to-end test' '[[control]]' 'kind = "mouse"' 'anchor = "top-left"' \
  'x = 300' 'y = 300' 'width = 80' 'button = "right"' 'label = "R"' '' '[[control]]' 'kind = "mouse"' \
  'anchor = "top-left"' 'x = 500' 'y = 300' 'width = 80' 'wheel = "up"' 'label = "W"' >"$run/sys/layouts/e2e.toml"
awk 'NR <= 76 { print } END { print "Layout file in sys/layouts (empty: none)\r"; print "e2e.toml\r" }' \
  "$run/sys/options.txt" >"$run/sys/options.new"
mv "$run/sys/options.new" "$run/sys/options.txt"
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
grep -q "^control 0 .* mouse .*button right" "$run/settings.txt" || fail "padly-config show lists no right-button control"

cd "$run"
start receiver wine "$build/padly_receiver.exe" receiver.log --tray-icon
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
cp "$build/padly.exe" padly.exe
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
sleep 1

# after FROM PATTERN: the receiver's lines after line FROM that match.
after() { tail -n +$(($1 + 1)) receiver.log | grep -E "$2" || true; }

step "a press on the mouse control holds the right button while it lasts"
from=$(lines receiver.log)
press 340 340 0.4
got=$(after "$from" '^r(press|release) ')
[ "$(echo "$got" | awk '{ print $1, $3 }' | tr '\n' ' ')" = "rpress injected=1 rrelease injected=1 " ] ||
  fail "the right button at the receiver's hook: $got"

step "a short press on the wheel control turns one notch up"
from=$(lines receiver.log)
press 540 340 0.2
got=$(after "$from" '^wheel ')
[ "$(echo "$got" | awk '{ print $2, $3 }')" = "data=120 injected=1" ] || fail "the wheel at the receiver's hook: $got"

end_by_taskkill "$bits" padly.exe padly.rc 15 || fail "padly did not end"

step "a touchpad zone's swipe reaches the receiver's hook as relative moves with the right deltas"
from=$(lines receiver.log)
wine "$build/padly_touchpad_probe.exe" check >probe.log 2>&1 || fail "the probe failed: $(cat probe.log)"
tag=$(tr -d '\r' <probe.log | awk '$1 == "tag" { print $2 }')
moves=$(after "$from" '^injectedmove ')
[ -n "$moves" ] || fail "no relative move reached the receiver's hook"
echo "$moves" | python3 -c '
import sys
tag = sys.argv[1]
x, y = 500, 500
n = 0
for line in sys.stdin:
    f = dict(w.split("=", 1) for w in line.split()[1:])
    if f.get("extra") != tag:
        continue
    nx, ny = int(f["x"]), int(f["y"])
    dx, dy = nx - x, ny - y
    if dx not in (2, 3) or dy not in (-1, -2):
        sys.exit("a move of %d, %d (each is 2.5, -1.5 counts carried: 2 or 3, -1 or -2)" % (dx, dy))
    x, y, n = nx, ny, n + 1
if (x - 500, y - 500) != (50, -30):
    sys.exit("the moves sum to %d, %d, not 50, -30" % (x - 500, y - 500))
print("%d moves, 50, -30 in all, each injected and tagged" % n)
' "$tag" || fail "the zone's moves at the receiver's hook:
$moves"

if [ "${PADLY_E2E_MEASURE:-0}" = 1 ]; then
  step "from the send to the receiver's hook: the zone against the smallest program's SendInput"
  from=$(lines receiver.log)
  wine "$build/padly_touchpad_probe.exe" latency 300 >latency.log 2>&1 || fail "the latency probe failed"
  after "$from" '^injectedmove ' >hook.log
  python3 - latency.log hook.log <<'PY'
import statistics, sys
sent = {"padly": [], "minimal": []}
which = None
for line in open(sys.argv[1]):
    w = line.replace("\r", "").split()
    if w and w[0] in sent:
        which = w[0]
    elif w and w[0] == "sent":
        sent[which].append(int(w[1].split("=")[1]))
hooks = [int(dict(x.split("=", 1) for x in l.split()[1:])["t"]) for l in open(sys.argv[2])]
def delays(times):
    out = []
    for t in times:
        later = [h for h in hooks if h >= t]
        if later:
            out.append((min(later) - t) / 1000.0)
    return out
p, m = delays(sent["padly"]), delays(sent["minimal"])
mp, mm = statistics.median(p), statistics.median(m)
print("send to hook, median ms: zone %.3f (n %d), SendInput %.3f (n %d), ratio %.2f" % (mp, len(p), mm, len(m), mp / mm))
PY
  step "CPU of a finger moving 120 times a second: the zone against one SendInput per touch message"
  for i in 1 2 3; do
    wine "$build/padly_touchpad_probe.exe" cpu 10 >cpu.log 2>&1 || fail "the CPU probe failed"
    tr -d '\r' <cpu.log | awk '$1 == "cpu" { v[$2] = $3 } END { printf "cpu ms over 10 s: zone %s, minimal %s, ratio %.2f\n", v["padly"], v["minimal"], (v["minimal"] > 0 ? v["padly"] / v["minimal"] : 0) }'
  done
fi
echo "camera controls under Wine: right button and wheel injected, the zone's relative moves exact and injected"
