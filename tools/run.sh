#!/usr/bin/env bash
# Builds the program and starts it under Wine: on the user's display when there is one, else on a
# private Xvfb display, where it takes a screenshot, prints its path and closes the program.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh || exit 1
cmake --preset windows >/dev/null && cmake --build --preset windows -j "$(nproc)" || exit 1
exe="$root/build/windows/app/quorvel-timer.exe"

. tools/lib/session.sh
session_make_prefix "$root/build/windows/run-prefix" || exit 1
export WINEPREFIX="$root/build/windows/run-prefix" WINEARCH=win32 WINEDEBUG=-all
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # On the user's own desktop the program gets a window of its own, not a Wine virtual desktop.
  export WINEPREFIX="$root/build/windows/desktop-prefix"
  session_make_prefix "$WINEPREFIX" || exit 1
  wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
  exec wine "$exe"
fi

trap session_stop EXIT
session_start_display || exit 1
session_use_prefix "$WINEPREFIX"
wine "$exe" &
sleep 6
shot="$root/build/windows/artefacts/run-screenshot.png"
mkdir -p "$(dirname "$shot")"
import -window root "$shot" && echo "No display: the program ran on a private one. Screenshot: $shot"
