#!/usr/bin/env bash
# Start-up benchmark: builds the Windows preset and, in a private Xvfb + Wine session, starts the
# program and a minimal one-window Win32 program in turns, then prints the median time from
# process start to the window shown and painted, the peak working sets, the ratios and the size
# of the executable. Figures only; nothing here passes or fails on them.
#   tools/bench.sh [build-dir] [runs]       (defaults: build/windows, 9)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/windows}")
runs=${2:-9}
cd "$root"
bash tools/setup.sh || exit 1
log="$build/bench-build.log"
mkdir -p "$build"
if ! { cmake --preset windows -B "$build" &&
       cmake --build "$build" -j "$(nproc)" --target quorvel-timer minimal_window launch_probe; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench: the build failed" >&2
  exit 1
fi
exe="$build/app/quorvel-timer.exe"

. tools/lib/session.sh
trap session_stop EXIT
session_make_prefix "$build/bench-prefix" || exit 1
session_start_display || exit 1
session_use_prefix "$build/bench-prefix"

echo "start-up benchmark: $runs runs each under $(wine --version 2>/dev/null), after one unmeasured start"
tools/wine-run "$build/bench/launch_probe.exe" "$runs" \
  "$(winepath -w "$build/bench/minimal_window.exe" 2>/dev/null)" "$(winepath -w "$exe" 2>/dev/null)"
status=$?
size=$(stat -c %s "$exe")
awk -v s="$size" 'BEGIN { printf "executable size: %d bytes (%.1f KiB; aim: under 1 MiB)\n", s, s / 1024 }'
exit $status
