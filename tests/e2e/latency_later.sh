# shellcheck shell=bash disable=SC2154  # sourced by latency.sh, which sets what is used here
# The phases of tests/e2e/latency.sh after its first run of Padly (sourced by it, which defines what is used here):
# layout_phase (a layout file of 20 buttons against none) and later_phase (the presses with a low-level keyboard
# hook at the receiver, a save of the options file, a profile switch). Method and figures: docs/performance.md.

# The 20 buttons: 80 x 80, two rows of ten from the top left, 120 apart (their guards leave no gap between them),
# away from the receiver's window, the references and the pads; all on every layer, so that all 20 show.
receiver_log=receiver.log
layout_buttons=20
layout_button=80
first_button_x=$((700 + layout_button / 2)) first_button_y=$((200 + layout_button / 2))
twenty_layout() {
  local i
  echo "# 20 buttons for tests/e2e/latency.sh"
  for i in $(seq 0 $((layout_buttons - 1))); do
    printf '\n[[control]]\nanchor = "top-left"\nx = %d\ny = %d\nwidth = %d\nkeys = "F%d"\nlabel = "B%d"\n' \
      $((700 + 120 * (i % 10))) $((200 + 130 * (i / 10))) "$layout_button" $((5 + i % 8)) "$i"
  done
}
VK_F5=116

# options_with LINE VALUE FROM TO: the options file FROM with the line (counted from 0) set to VALUE.
options_with() {
  awk -v n=$(($1 + 1)) -v v="$2" 'NR == n { print v "\r"; next } { print }' "$3" >"$4"
}

# visible_padly_windows: how many windows titled as Padly's show.
visible_padly_windows() { xdotool search --onlyvisible --name '^Padly2$' 2>/dev/null | wc -l; }

# start_padly NAME WINDOWS: padly.exe started as NAME, until WINDOWS of its windows show (then a moment for the
# first composition); its process in padly_pid.
start_padly() {
  local i
  start "$1" wine padly.exe
  for i in $(seq 300); do
    [ "$(visible_padly_windows)" -ge "$2" ] && break
    sleep 0.1
  done
  [ "$(visible_padly_windows)" -ge "$2" ] || fail "$2 windows of padly.exe did not show"
  padly_pid=$(pid_of "$last_session" padly.exe) || fail "no padly.exe process"
  sleep 1.5
}

# press_rounds FILE NAME X Y [NAME X Y]...: 10 presses on each point in turn, the receiver's log lines of each
# program's presses noted in FILE (for latency.py).
press_rounds() {
  local file=$1 from
  shift
  while [ $# -ge 3 ]; do
    from=$(lines "$receiver_log")
    for _ in $(seq 10); do press_point "$2" "$3" 0.12 0.25; done
    sleep 0.2
    echo "$1 $from $(lines "$receiver_log")" >>"$file"
    shift 3
  done
}

# presses_summary FILE PREFIX: the delays of FILE's rounds noted, kept as figures PREFIX-press-to-keydown-median
# and so on.
presses_summary() {
  python3 "$root/tests/e2e/latency.py" "$receiver_log" "$1" >"$1.out" || {
    cat "$1.out"
    fail "a press gave no key"
  }
  tee -a "$results" <"$1.out"
  awk -v p="$2" '$2 == "press-to-keydown" || $2 == "release-to-keyup" {
    print p "-" $2 "-median", $1, $8; print p "-" $2 "-p90", $1, $10 }' "$1.out" >>"$figures"
}

layout_phase() {
  step "$rounds alternating starts of padly.exe with a layout file of $layout_buttons buttons and without one"
  mkdir -p sys/layouts
  twenty_layout >sys/layouts/twenty.toml
  [ -f options-shipped.txt ] || cp sys/options.txt options-shipped.txt
  options_with 77 twenty.toml options-shipped.txt options-twenty.txt
  (cd "$lat" && cp options-twenty.txt sys/options.txt && "$config" show --screen "${screen_w}x${screen_h}") \
    >layout-settings.txt
  cp options-shipped.txt sys/options.txt
  [ "$(grep -c '^control ' layout-settings.txt)" = "$layout_buttons" ] ||
    fail "padly-config show lists no $layout_buttons controls: $(grep '^control ' layout-settings.txt | head -3)"
  grep '^control ' layout-settings.txt | head -1 | grep -q "box 700 200 $layout_button $layout_button" ||
    fail "the first button is not at 700,200: $(grep '^control ' layout-settings.txt | head -1)"
  : >rounds-layout.txt
  local r variant windows
  for r in $(seq "$rounds"); do
    for variant in twenty none; do
      if [ "$variant" = twenty ]; then
        cp options-twenty.txt sys/options.txt
        windows=$((4 + 2 * layout_buttons))
      else
        cp options-shipped.txt sys/options.txt
        windows=4
      fi
      start_padly "layout-$variant$r" "$windows"
      sleep 1.5
      memory "layout-after-start" "$variant=$padly_pid"
      if [ "$r" = 1 ]; then
        note "the parts of padly.exe's memory after start ($variant layout file) against the floor program's:"
        python3 "$root/tests/e2e/memory_parts.py" "$padly_pid" "$ref_pid" | tee -a "$results"
        note "its X shared memory segments (the shown windows' surfaces):"
        python3 "$root/tests/e2e/memory_parts.py" segments "$padly_pid" | tee -a "$results"
      fi
      measure "$idle_s" "layout-rest" "$variant=$padly_pid" floor="$ref_pid"
      if [ "$variant" = twenty ]; then
        press_rounds rounds-layout.txt extra "$first_button_x" "$first_button_y" grid "$padly_x" "$padly_y"
      fi
      end_padly "layout-$variant$r"
    done
  done
  cp options-shipped.txt sys/options.txt
  presses_summary rounds-layout.txt layout
  # The extra buttons' own keys: each press on the first one gave F5.
  grep -q "keydown vk=$VK_F5 " "$receiver_log" || fail "no F5 from the layout file's first button"
  local m per budget
  budget=$(awk -v w="$layout_button" 'BEGIN { printf "%.1f", (1.2 * w * w * 4 * 2 + 8192) / 1024 }')
  for m in resident anonymous shared; do
    per=$(python3 "$root/tests/e2e/latency.py" per-control "$figures" "layout-after-start-$m" twenty none \
      "$layout_buttons") || true
    note "$(printf '%-12s %-10s %s KB a control (%s)' "layout-mem" "$m" "$per" \
      "budget for a $layout_button x $layout_button button: $budget KB")"
  done
}

# save_round ROUND OLD NEW FILE FLOOR_OLD FLOOR_NEW FLOOR_FILE: with Up held (its key OLD), the options file FILE
# saved over sys/options.txt: the milliseconds from the save to the key-up of OLD at the receiver (the settings
# read again let go of every held key; the next press gives the new key), then Up pressed again, which must give
# NEW. The floor alike: its key file saved with FLOOR_NEW, to the key-up of FLOOR_OLD (it lets go of the old key
# when it takes the new one, and repeats the new one from its next repeat, which must come).
save_round() {
  local r=$1 from t ms
  from=$(lines "$receiver_log")
  wine "$build/padly_reference_pad.exe" save "$4" sys/options.txt "save-padly$r.log" >/dev/null 2>&1 ||
    fail "the options file was not saved"
  sleep 1
  t=$(sed -n 's/^saved t=//p' "save-padly$r.log")
  ms=$(python3 "$root/tests/e2e/latency.py" after "$receiver_log" keyup "$2" "$t" "$from") ||
    fail "Padly did not let go of key $2 after the save: $(grep -v vk=81 "$receiver_log" | tail -5)"
  note "$(printf '%-12s %-10s %s ms from the save to the settings in use (the old key let go)' save padly "$ms")"
  figure save-ms padly "$ms"
  from=$(lines "$receiver_log")
  xdotool mouseup 1
  sleep 0.2
  xdotool mousedown 1
  sleep 0.5
  python3 "$root/tests/e2e/latency.py" after "$receiver_log" keydown "$3" 0 "$from" >/dev/null ||
    fail "Up gave no key $3 after the save"
  from=$(lines "$receiver_log")
  wine "$build/padly_reference_pad.exe" save "$7" keyfile/key.txt "save-floor$r.log" >/dev/null 2>&1 ||
    fail "the floor's key file was not saved"
  sleep 0.5
  t=$(sed -n 's/^saved t=//p' "save-floor$r.log")
  ms=$(python3 "$root/tests/e2e/latency.py" after "$receiver_log" keyup "$5" "$t" "$from") ||
    fail "the floor did not let go of key $5 after the save"
  python3 "$root/tests/e2e/latency.py" after "$receiver_log" keydown "$6" "$t" "$from" >/dev/null ||
    fail "the floor's new key $6 never came after the save"
  note "$(printf '%-12s %-10s %s ms from the save to the settings in use (the old key let go)' save floor "$ms")"
  figure save-ms floor "$ms"
}

later_phase() {
  local r
  [ -f options-shipped.txt ] || cp sys/options.txt options-shipped.txt
  cp options-shipped.txt sys/options.txt
  mkdir -p sys/profiles
  start_padly later 4
  # The same presses without the hook and with it, a receiver of each kind in turn.
  step "presses: $rounds alternating rounds of 10, then the same with the receiver's low-level keyboard hook"
  : >rounds-plain.txt
  for r in $(seq "$rounds"); do
    press_rounds rounds-plain.txt padly "$padly_x" "$padly_y" reference "$ref_cx" "$ref_cy"
  done
  presses_summary rounds-plain.txt plain
  wine_taskkill 64 padly_receiver.exe >/dev/null 2>&1 || true
  wait_file receiver.rc 30 || fail "the receiver did not end"
  receiver_log=receiver-hooked.log
  start receiver-hooked wine "$build/padly_receiver.exe" "$receiver_log" --keyboard-hook
  wait_for "$receiver_log" "^ready hook=1 keyhook=1" 60 || fail "the hooked receiver did not start"
  sleep 1
  : >rounds-hooked.txt
  for r in $(seq "$rounds"); do
    press_rounds rounds-hooked.txt padly "$padly_x" "$padly_y" reference "$ref_cx" "$ref_cy"
  done
  presses_summary rounds-hooked.txt hooked
  grep -q '^llkey ' "$receiver_log" || fail "the receiver's keyboard hook saw no key"

  step "$rounds rounds of a save of the options file with Up held, Padly and the floor in turn"
  # Up (line 29) becomes i, then UP again; the floor's key Q (81) becomes R (82), then Q again.
  options_with 29 "i    " options-shipped.txt options-up-i.txt
  mkdir -p keyfile
  echo 81 >keyfile/key.txt
  echo 82 >key-r.txt
  echo 81 >key-q.txt
  start savefloor wine "$build/padly_reference_pad.exe" 600 300 200 200 81 savefloor.log repeat-file keyfile/key.txt
  wait_for savefloor.log "^ready" 60 || fail "the floor watching its key file did not start"
  xdotool mousemove "$up_x" "$up_y"
  sleep 0.3
  xdotool mousedown 1
  sleep 1
  for r in $(seq "$rounds"); do
    save_round "${r}a" 38 73 options-up-i.txt 81 82 key-r.txt
    save_round "${r}b" 73 38 options-shipped.txt 82 81 key-q.txt
  done
  xdotool mouseup 1
  sleep 0.5
  wine_taskkill 64 padly_reference_pad.exe >/dev/null 2>&1 || true
  cp options-shipped.txt sys/options.txt

  step "$rounds rounds of a profile switch with Up held: game_a.exe (its profile: Up is i, and a layout file) in front"
  wine_taskkill 64 padly_receiver.exe >/dev/null 2>&1 || true
  wait_file receiver-hooked.rc 30 || fail "the hooked receiver did not end"
  printf '# one button\n[[control]]\nanchor = "top-left"\nx = 700\ny = 200\nwidth = 80\nkeys = "F5"\n' \
    >sys/layouts/one.toml
  options_with 77 one.toml options-up-i.txt sys/profiles/game_a.exe.txt
  cp "$build/padly_receiver.exe" game_a.exe
  cp "$build/padly_receiver.exe" game_b.exe
  start frontfloor wine "$build/padly_reference_pad.exe" 600 300 200 200 81 frontfloor.log repeat-front game_a.exe 82
  wait_for frontfloor.log "^ready" 60 || fail "the floor watching the window in front did not start"
  xdotool mousemove "$up_x" "$up_y"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.5
  local t ms from
  for r in $(seq "$rounds"); do
    # Another program in front first: the default settings.
    start "game_b$r" wine game_b.exe "game_b$r.log"
    wait_for "game_b$r.log" "^ready" 60 || fail "game_b.exe did not start"
    sleep 2
    # Up pressed again (a switch to the default let go of it): Up's default key held.
    xdotool mouseup 1
    sleep 0.2
    xdotool mousedown 1
    sleep 0.5
    wine_taskkill 64 game_b.exe >/dev/null 2>&1 || true
    wait_file "game_b$r.rc" 30 || fail "game_b.exe did not end"
    start "game_a$r" wine game_a.exe "game_a$r.log"
    wait_for "game_a$r.log" "^ready" 60 || fail "game_a.exe did not start"
    sleep 2
    t=$(sed -n 's/^ready .*t=//p' "game_a$r.log")
    # The switch lets go of every held key: the key-up of Up's default key is the profile in use.
    ms=$(python3 "$root/tests/e2e/latency.py" after "game_a$r.log" keyup 38 "$t") ||
      fail "Padly did not let go of Up at the switch: $(grep -v 'vk=8[12]' "game_a$r.log" | tail -5)"
    note "$(printf '%-12s %-10s %s ms from the game in front to its profile in use (the old key let go)' \
      switch padly "$ms")"
    figure switch-ms padly "$ms"
    ms=$(python3 "$root/tests/e2e/latency.py" after "game_a$r.log" keyup 81 "$t") ||
      fail "the floor did not let go of its key for game_a.exe"
    python3 "$root/tests/e2e/latency.py" after "game_a$r.log" keydown 82 "$t" >/dev/null ||
      fail "the floor's key for game_a.exe never came"
    note "$(printf '%-12s %-10s %s ms from the game in front to its key in use (the old key let go)' \
      switch floor "$ms")"
    figure switch-ms floor "$ms"
    # Up pressed again gives the profile's key, and its layout's button shows.
    from=$(lines "game_a$r.log")
    xdotool mouseup 1
    sleep 0.2
    xdotool mousedown 1
    sleep 0.5
    python3 "$root/tests/e2e/latency.py" after "game_a$r.log" keydown 73 0 "$from" >/dev/null ||
      fail "Up gave not the profile's key to game_a.exe"
    [ "$(visible_padly_windows)" -ge 6 ] || fail "the profile's layout button did not show"
    wine_taskkill 64 game_a.exe >/dev/null 2>&1 || true
    wait_file "game_a$r.rc" 30 || fail "game_a.exe did not end"
  done
  xdotool mouseup 1
  sleep 0.5
  grep -h 'switched in' sys/padly.log | tail -n "$((2 * rounds))" | tee -a "$results" || true
  wine_taskkill 64 padly_reference_pad.exe >/dev/null 2>&1 || true
  end_padly later
}
