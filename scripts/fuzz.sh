#!/usr/bin/env bash
# Fuzzes the options reader (also with UTF-16 and CR-only files) with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer for
# $FUZZ_SECONDS seconds (60 unless set), starting from the shipped options file and the test fixtures, then
# the PNG reader and scaler for $FUZZ_PNG_SECONDS seconds (30 unless set), starting from the shipped pictures
# and small files of every colour type and bit depth (fuzz/png_seeds.py), then the simulated platform's
# bitmap reader for $FUZZ_BMP_SECONDS seconds (30 unless set), starting from the shipped bitmaps and a small
# file of every kind it reads (tests/platform/bmp_fixtures), then the layout file's reader and writers for
# $FUZZ_LAYOUT_SECONDS seconds (30 unless set), starting from the shipped layout and the inputs that once found
# a fault (fuzz/layout_seeds), with TOML's words at hand (fuzz/layout.dict).
# Exits non-zero when it finds a fault; the input that shows it is left in build/fuzz/<target>/findings.
# A longer run: FUZZ_SECONDS=1800 FUZZ_PNG_SECONDS=1800 FUZZ_BMP_SECONDS=1800 FUZZ_LAYOUT_SECONDS=1800 bash scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target padly_fuzz_options padly_fuzz_png padly_fuzz_bmp padly_fuzz_layout padly_bmp_fixtures -j "$jobs"

work=build/fuzz/options
mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
cp sys/options.txt "$work/seeds/shipped-options.txt"
cp tests/config/fixtures/* "$work/seeds/"
# The shipped file as UTF-16 (little and big end first) and with CR-only line ends: the target reads a first
# byte of 1, 2 or 3 as the choice of these.
for mode in 1 2 3; do
  { printf "\\00$mode"; cat sys/options.txt; } >"$work/seeds/shipped-options-$mode.txt"
done

# New inputs go to the first folder (kept between runs); the seeds are only read.
build/fuzz/fuzz/padly_fuzz_options -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -artifact_prefix="$work/findings/" -print_final_stats=1 "$work/corpus" "$work/seeds"

png_seconds="${FUZZ_PNG_SECONDS:-30}"
work=build/fuzz/png
mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
cp sys/img/*.png "$work/seeds/"
python3 fuzz/png_seeds.py "$work/seeds"
build/fuzz/fuzz/padly_fuzz_png -max_total_time="$png_seconds" -max_len=65536 -timeout=10 \
  -artifact_prefix="$work/findings/" -print_final_stats=1 "$work/corpus" "$work/seeds"

bmp_seconds="${FUZZ_BMP_SECONDS:-30}"
work=build/fuzz/bmp
mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
cp sys/img/*.bmp res/*.bmp "$work/seeds/"
build/fuzz/padly_bmp_fixtures "$work/seeds"
build/fuzz/fuzz/padly_fuzz_bmp -max_total_time="$bmp_seconds" -max_len=65536 -timeout=10 \
  -artifact_prefix="$work/findings/" -print_final_stats=1 "$work/corpus" "$work/seeds"

layout_seconds="${FUZZ_LAYOUT_SECONDS:-30}"
work=build/fuzz/layout
mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
cp sys/layouts/*.toml fuzz/layout_seeds/* "$work/seeds/"
build/fuzz/fuzz/padly_fuzz_layout -max_total_time="$layout_seconds" -max_len=16384 -timeout=10 \
  -dict=fuzz/layout.dict -artifact_prefix="$work/findings/" -print_final_stats=1 "$work/corpus" "$work/seeds"
