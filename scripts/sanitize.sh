#!/usr/bin/env bash
# Builds the native tests, tools and soak driver with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them: any report (a leak, a bad access, undefined behaviour) ends the program that made it and fails its
# test. The build is in build/sanitize; PADLY_WERROR=ON makes a warning fail it.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset sanitize -DPADLY_WERROR="${PADLY_WERROR:-OFF}" >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
