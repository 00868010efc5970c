#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests, Windows-side suites under Wine and
# end-to-end tests of the real executable. Exits non-zero when any test fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh || exit 1

jobs=$(nproc)
status=0
cmake --preset native >/dev/null && cmake --build --preset native -j "$jobs" || exit 1
cmake --preset windows >/dev/null && cmake --build --preset windows -j "$jobs" || exit 1

ctest --preset native -j "$jobs" || status=1

. tools/lib/session.sh
trap session_stop EXIT
session_make_prefix "$root/build/windows/wineprefix" || exit 1
session_start_display || exit 1
session_use_prefix "$root/build/windows/wineprefix"
echo "test session: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
ctest --preset windows -j "$jobs" || status=1

echo "screenshots and other artefacts: $root/build/windows/artefacts"
exit $status
