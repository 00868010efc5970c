#!/usr/bin/env bash
# Builds the program and starts it under Wine: on the user's display when there is one, else on a
# private Xvfb display, where it takes a screenshot, prints its path and closes the program.
# Every run has a Wine prefix of its own, made for it and removed at its end.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh || exit 1
# A locale that tools/setup.sh has only just generated is missing from the locale archive that this
# shell read when it started, so it could not switch to zh_CN.UTF-8 below: start once more, anew.
if [ -z "${QUORVEL_RUN_RESTARTED:-}" ] && [ -n "$( (export LC_ALL=zh_CN.UTF-8) 2>&1)" ]; then
  QUORVEL_RUN_RESTARTED=1 exec bash "$root/tools/run.sh" "$@"
fi
cmake --preset windows >/dev/null && cmake --build --preset windows --target quorvel-timer -j "$(nproc)" || exit 1
exe="$root/build/windows/app/quorvel-timer.exe"
caption="Quorvel定时关机工具"

. tools/lib/session.sh
prefix=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-run.XXXXXX") || exit 1
finish() {
  session_stop
  WINEPREFIX="$prefix" WINEDEBUG=-all wineserver -w 2>/dev/null
  rm -rf "$prefix"
}
trap finish EXIT
trap 'exit 130' INT TERM

session_make_prefix "$prefix" || exit 1
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

# Polls until the program's window is on the display; false when the program ended or 60 s passed.
wait_for_window() {
  local program=$1 tries=0
  until xdotool search --onlyvisible --name "$caption" >/dev/null 2>&1; do
    kill -0 "$program" 2>/dev/null || return 1
    [ $tries -lt 600 ] || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # On the user's own desktop the program gets a window of its own, not a Wine virtual desktop.
  # The prefix's desktop is made when its first program starts and lasts as long as its
  # wineserver, so the change is made with no display at all and that server ended after it.
  (
    export WINEPREFIX="$prefix" WINEDEBUG=-all
    DISPLAY="" wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
    wineserver -k
    wineserver -w
  )
  session_use_prefix "$prefix"
  WINEDEBUG=-all wine "$exe" &
  program=$!
  if wait_for_window "$program"; then
    echo "The program runs on $DISPLAY; this command ends when its window is closed."
  else
    echo "run: the program's window did not appear on $DISPLAY" >&2
  fi
  wait "$program"
  exit $?
fi

session_start_display || exit 1
session_use_prefix "$prefix"
WINEDEBUG=-all wine "$exe" &
program=$!
wait_for_window "$program" || { echo "run: the program's window did not appear" >&2; exit 1; }
# The window is up. The clock shows the time from its first tick, a second after the window
# appeared; after that, once two pictures of the screen taken a moment apart agree, it is drawn.
sleep 1.5
previous="" tries=0
while [ $tries -lt 50 ]; do
  now=$(import -window root rgb:- 2>/dev/null | md5sum)
  [ "$now" = "$previous" ] && break
  previous=$now
  sleep 0.2
  tries=$((tries + 1))
done
shot="$root/build/windows/artefacts/run-screenshot.png"
mkdir -p "$(dirname "$shot")"
import -window root "$shot" && echo "No display: the program ran on a private one. Screenshot: $shot"
