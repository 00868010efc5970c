#!/usr/bin/env bash
# Benchmark: builds the program and the benchmark's own targets (no tests) and, in a private
# Xvfb + Wine session, starts the program, the same-controls reference (bench/reference_window.cpp),
# that reference with an empty WH_CALLWNDPROC hook on its thread (the hooked reference) and the
# empty window (bench/minimal_window.cpp) in turns, round after round. Prints start-up to
# the finished picture, memory before and after the first hover, idle CPU, context switches and
# wake-ups, repaint times per control and for the whole window, and the executables' sizes and
# imports: min / median / max, ratios and targets (bench/bench_runner.cpp says how each is taken).
# Figures only: it exits 0 when it measured, non-zero only when it could not measure.
#   tools/bench.sh [--quick] [--rounds N] [--idle SECONDS] [build-dir]
#     defaults: 5 rounds, a 60 s idle stretch per start (about 25 minutes in all), build/windows;
#     --quick: 3 rounds with a 10 s idle stretch (about 5 minutes)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=5
idle=60
build=
usage() { echo "usage: tools/bench.sh [--quick] [--rounds N] [--idle SECONDS] [build-dir]"; }
while [ $# -gt 0 ]; do
  case $1 in
    --quick) rounds=3 idle=10 ;;
    --rounds) rounds=${2:-}; shift ;;
    --idle) idle=${2:-}; shift ;;
    -h|--help) usage; exit 0 ;;
    -*) usage >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
for number in "$rounds" "$idle"; do
  case $number in ''|*[!0-9]*|0) usage >&2; exit 2 ;; esac
done
build=$(realpath -m "${build:-$root/build/windows}")
cd "$root"
bash tools/setup.sh || exit 1
log="$build/bench-build.log"
mkdir -p "$build"
if ! { cmake --preset windows -B "$build" &&
       cmake --build "$build" -j "$(nproc)" --target quorvel-timer reference_window minimal_window \
         repaint_timer bench_runner; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench: the build failed" >&2
  exit 1
fi
exes=("$build/app/quorvel-timer.exe" "$build/bench/reference_window.exe" "$build/bench/minimal_window.exe")
pictures="$build/artefacts/bench"
mkdir -p "$pictures"

. tools/lib/session.sh
trap session_stop EXIT
session_make_prefix "$build/bench-prefix" || exit 1
session_start_display || exit 1
session_use_prefix "$build/bench-prefix"
xdotool mousemove 1 1  # the pointer's first X event: outside every window

echo "benchmark: $(date '+%Y-%m-%d %H:%M'), $(wine --version 2>/dev/null), $(nproc) processors"
echo "load before: $(uptime | sed 's/.*load average/load average/')"
windows_paths=()
for exe in "${exes[@]}"; do windows_paths+=("$(winepath -w "$exe" 2>/dev/null)"); done
tools/wine-run "$build/bench/bench_runner.exe" --rounds "$rounds" --idle "$idle" \
  --timer-dll "$(winepath -w "$build/bench/repaint_timer.dll" 2>/dev/null)" \
  --pictures "$(winepath -w "$pictures" 2>/dev/null)" "${windows_paths[@]}" </dev/null | sed -u 's/\r$//'
status=${PIPESTATUS[0]}
echo "load after: $(uptime | sed 's/.*load average/load average/')"

echo
for exe in "${exes[@]}"; do
  imports=$(LC_ALL=C i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }' | sort -fu | paste -sd ' ')
  printf '%-20s %8d bytes, imports: %s\n' "$(basename "$exe")" "$(stat -c %s "$exe")" "$imports"
done
for bmp in "$pictures"/*.bmp; do
  [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null && rm -f "$bmp" &&
    echo "finished picture: ${bmp%.bmp}.png"
done
exit "$status"
