#!/usr/bin/env bash
# A layout file's sequence button and ring of keys end to end under Wine, side by side with the smallest program
# that types the same sequence (tests/e2e/reference_sequence.cpp). sys/layouts/e2e.toml holds a button at 300,300
# (80 x 80 from the top left) with sequence = ["F6", 40, "F7", 100, "F8"] and a ring of F9 to F12 at 700,400 with
# tap F2. Each press of the button and of the reference's window types F6, F7, F8 at the receiver; the script
# prints the gaps the receiver logs (each key's down to up, each key's up to the next one's down) for both, and
# fails when Padly's order is wrong or a pause of Padly's is off its length by more than a frame beyond the
# reference's. The ring shows its window after the hold, within the screen, and its lift sends the key it points
# at; a short press sends the tap chord.
#
# Uses the Windows x64 build in build/win64 (or $PADLY_E2E_BUILD) and padly-config of the native build (or
# $PADLY_CONFIG); builds what is missing. Shares the Wine prefix of tests/e2e/run.sh. PADLY_SEQUENCE_PRESSES
# (5) is how many presses each program gets.
set -euo pipefail

# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
padly_run_setup sequence padly padly_receiver padly_reference_sequence
presses=${PADLY_SEQUENCE_PRESSES:-5}

mkdir -p "$run/sys/layouts"
printf '%s\r\n' '# a sequence and a ring for the end-to-end test' '[[control]]' 'anchor = "top-left"' 'x = 300' \
  'y = 300' 'width = 80' 'sequence = ["F6", 40, "F7", 100, "F8"]' 'label = "Seq"' '' '[[control]]' 'kind = "ring"' \
  'anchor = "top-left"' 'x = 700' 'y = 400' 'width = 80' 'keys = ["F9", "F10", "F11", "F12"]' 'tap = "F2"' \
  >"$run/sys/layouts/e2e.toml"
awk 'NR <= 76 { print } END { print "Layout file in sys/layouts (empty: none)\r"; print "e2e.toml\r" }' \
  "$run/sys/options.txt" >"$run/sys/options.new"
mv "$run/sys/options.new" "$run/sys/options.txt"
(cd "$run" && "$config" show --screen "${screen_w}x${screen_h}") >"$run/settings.txt"
read_settings "$run/settings.txt"
frame=${S[frameIntervalMs]}
grep -q "sequence 117 40ms 118 100ms 119" "$run/settings.txt" || fail "padly-config show lists no sequence: $(grep '^control' "$run/settings.txt")"

cd "$run"
start receiver wine "$build/padly_receiver.exe" receiver.log --tray-icon
wait_for receiver.log "^ready" 60 || fail "receiver did not start"
start reference wine "$build/padly_reference_sequence.exe" 1200 300 80 80 "$frame" reference.log 117 p40 118 p100 119
wait_for reference.log "^ready" 60 || fail "the reference did not start"
cp "$build/padly.exe" padly.exe
start padly wine padly.exe
wait_for_pads || fail "the pads did not show"
sleep 1

# gaps LOG FROM: the key events after line FROM as "down-up" and "up-next down" gaps in milliseconds, one
# sequence a line; fails unless they come as F6, F7, F8 down and up, in order, presses times.
gaps() {
  python3 - "$1" "$2" "$presses" <<'PY'
import sys
path, start, presses = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
evs = []
with open(path, encoding="utf-8", errors="replace") as f:
    for number, line in enumerate(f):
        w = line.split()
        if number < start or not w or w[0] not in ("keydown", "keyup"):
            continue
        fields = dict(x.split("=", 1) for x in w[1:] if "=" in x)
        evs.append((w[0] == "keydown", int(fields["vk"]), int(fields["t"])))
want = [(d, vk) for vk in (117, 118, 119) for d in (True, False)] * presses
if [(d, vk) for d, vk, _ in evs] != want:
    print("FAIL order: " + " ".join(("+" if d else "-") + str(vk) for d, vk, _ in evs))
    sys.exit(1)
for p in range(presses):
    t = [e[2] for e in evs[6 * p:6 * p + 6]]
    print(" ".join("%.1f" % ((t[i + 1] - t[i]) / 1000.0) for i in range(5)))
PY
}

step "the sequence button, $presses presses"
from=$(lines receiver.log)
for _ in $(seq "$presses"); do press 340 340 0.05; sleep 0.4; done
padly_gaps=$(gaps receiver.log "$from") || fail "Padly's sequence: $padly_gaps"

step "the reference, $presses presses"
from=$(lines receiver.log)
for _ in $(seq "$presses"); do press 1240 340 0.05; sleep 0.4; done
reference_gaps=$(gaps receiver.log "$from") || fail "the reference's sequence: $reference_gaps"

echo "gaps in ms (F6 down-up, F6 up-F7 down [40], F7 down-up, F7 up-F8 down [100], F8 down-up), frame $frame ms"
echo "Padly:"
echo "$padly_gaps"
echo "reference:"
echo "$reference_gaps"
python3 - "$frame" <<PY || fail "a pause of Padly's is off by more than a frame"
import statistics, sys
frame = float(sys.argv[1])
padly = [[float(x) for x in l.split()] for l in """$padly_gaps""".splitlines()]
ref = [[float(x) for x in l.split()] for l in """$reference_gaps""".splitlines()]
for i, nominal in ((1, 40.0), (3, 100.0)):
    p = statistics.median(r[i] for r in padly)
    q = statistics.median(r[i] for r in ref)
    print("pause %d ms: Padly median %.1f (max %.1f), reference median %.1f (max %.1f), ratio %.2f"
          % (nominal, p, max(r[i] for r in padly), q, max(r[i] for r in ref), p / q))
    if p - nominal > frame + max(0.0, q - nominal) or p < nominal - 1.0:
        sys.exit(1)
PY

step "the ring: held, it shows; its lift sends the key it points at"
before=$(xdotool search --onlyvisible --name '^Padly2$' | wc -l)
# pixel X Y: the screen's colour there.
pixel() { import -window root -crop "1x1+$1+$2" txt:- | awk 'NR == 2 { print $3 }'; }
under=$(pixel 740 290) # in the top label's body (F9), above its text
xdotool mousemove 740 440
sleep 0.15
from=$(lines receiver.log)
xdotool mousedown 1
sleep 0.6
ring=""
for w in $(xdotool search --onlyvisible --name '^Padly2$'); do
  geometry=$(xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] } /Geometry/ { print x, y, $2 }')
  [ "$geometry" = "580 280 320x320" ] && ring=$w
done
[ -n "$ring" ] || fail "no ring window at 580,280 (320 x 320) after the hold"
drawn=$(pixel 740 290)
[ "$drawn" != "$under" ] || fail "the ring window shows nothing at its top label ($drawn)"
xdotool mousemove 740 340
sleep 0.2
pressed=$(pixel 740 290)
[ "$pressed" != "$drawn" ] || fail "the selected label is not drawn pressed ($pressed)"
xdotool mouseup 1
sleep 0.4
python3 "$keylog" check receiver.log "$from" once 120 || fail "the ring's lift up"
geometry=$(xdotool getwindowgeometry "$ring" | awk '/Position/ { print $2 }')
[ "${geometry%%,*}" -lt 0 ] || fail "the ring window stays at $geometry after the lift"

step "a short press on the ring sends its tap chord"
from=$(lines receiver.log)
press 740 440 0.05
python3 "$keylog" check receiver.log "$from" once 113 || fail "the ring's tap"
echo "sequence and ring under Wine: F6 F7 F8 in order with their pauses, the ring's window after its hold, F9 at its lift, F2 at a tap ($before windows before the ring; its top label $under before, $drawn shown, $pressed selected)"
