#!/usr/bin/env bash
# Builds everything and runs every test: native unit and tool tests, the same with the sanitizers, the short
# fuzz run, both Windows builds, the zip for a tablet, and the Windows program under Wine on a virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
# The builds are free of warnings; in CI a new one fails the run.
werror=OFF
[ "${CI:-}" = true ] && werror=ON

echo "== formatting"
bash scripts/format-check.sh

echo "== native build"
cmake --preset native -DPADLY_WERROR="$werror" >/dev/null
cmake --build --preset native -j "$jobs"

echo "== native tests"
ctest --preset native -j "$jobs"

echo "== Windows builds"
for preset in win64 win32; do
  cmake --preset "$preset" -DPADLY_WERROR="$werror" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# The whole command: 19 minutes from a clean clone on two cores (taskset -c 0,1), January 2027.
echo "== native tests with the sanitizers"
PADLY_WERROR="$werror" bash scripts/sanitize.sh

echo "== the zip for a tablet, unpacked and checked"
PADLY_BUILD_X64=build/win64 PADLY_BUILD_X86=build/win32 bash scripts/package.sh
bash tests/package/zip_check.sh

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing (short run)"
  FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash scripts/fuzz.sh
fi

if [ -x tests/e2e/run.sh ]; then
  echo "== end-to-end under Wine"
  bash tests/e2e/run.sh
fi

for script in tests/e2e/tray_language.sh tests/e2e/tray_events.sh tests/e2e/tray_dialog.sh tests/e2e/file_controls.sh tests/e2e/layout_editor.sh tests/e2e/key_labels.sh tests/e2e/profiles.sh \
  tests/e2e/start_folder.sh tests/e2e/auto_hide.sh tests/e2e/reload.sh tests/e2e/arrange.sh tests/e2e/sequence.sh \
  tests/e2e/touchpad.sh tests/e2e/example_layouts.sh; do
  echo "== $script"
  bash "$script"
done

if [ -x tests/e2e/run-x86.sh ]; then
  echo "== the x86 build under Wine"
  bash tests/e2e/run-x86.sh
fi

echo "== all tests passed"
