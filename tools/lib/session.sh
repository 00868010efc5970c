# Shell functions for Wine test sessions: a private Xvfb display and a 32-bit Wine prefix whose
# programs all run in one 1024 x 768 virtual desktop. Source this file; it defines functions only.
# Everything started here is remembered and ended by session_stop, and nothing else is touched.

QUORVEL_SESSION_PIDS=()

# Starts Xvfb on a free display number and exports DISPLAY.
session_start_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$fd_file" >/dev/null 2>&1 &
  QUORVEL_SESSION_PIDS+=($!)
  local tries=0
  while [ ! -s "$fd_file" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
  if [ ! -s "$fd_file" ]; then
    echo "session: Xvfb did not start" >&2
    rm -f "$fd_file"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

# Creates (once) a 32-bit prefix at $1 with the virtual desktop and Wine's caption-button font.
# Setting a prefix up opens windows of its own, so it happens on a display of its own: never on
# one where tests run, nor on the user's.
session_make_prefix() {
  local prefix
  prefix=$(realpath -m "$1")
  if [ -f "$prefix/.quorvel-ready" ]; then return 0; fi
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  (
    export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    QUORVEL_SESSION_PIDS=()
    trap session_stop EXIT
    session_start_display || exit 1
    wineboot -i >/dev/null 2>&1 || exit 1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 || exit 1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1 || exit 1
    wineserver -w
  ) || { echo "session: could not create the Wine prefix $prefix" >&2; return 1; }
  cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null
  touch "$prefix/.quorvel-ready"
}

# Copies a ready prefix $1 to $2 (a fresh, independent prefix for one scenario).
session_clone_prefix() {
  rm -rf "$2"
  cp -a "$1" "$2"
}

# Uses prefix $1 for this session and keeps its wineserver running until session_stop.
session_use_prefix() {
  export WINEPREFIX=$1 WINEARCH=win32
  WINEDEBUG=-all wineserver -p >/dev/null 2>&1
  # The first program of a session starts the prefix's background services, which keep the
  # output they inherit open: start them here, detached, so no test waits on them.
  WINEDEBUG=-all wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Ends what this session started: its wineserver (with every program of its prefix) and Xvfb.
session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then WINEDEBUG=-all wineserver -k >/dev/null 2>&1; fi
  local pid
  for pid in "${QUORVEL_SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${QUORVEL_SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  QUORVEL_SESSION_PIDS=()
}
