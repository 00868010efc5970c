# Shared functions for end-to-end tests of the real program. Source it from a test script that
# ctest runs (quorvel_e2e_test), which provides QUORVEL_EXE, QUORVEL_ARTEFACTS, QUORVEL_SOURCE_DIR
# and QUORVEL_BUILD_DIR.
#
# Every test gets its own Xvfb display and its own Wine prefix (a copy of a ready one), so tests
# can run side by side and a test that lets the program end the Wine session ends only its own.
#
#   e2e_start_session NAME        private display + prefix; stopped by e2e_stop (also on exit)
#   e2e_start_exe [ARGS...]       starts the program; E2E_EXE_PID is the Unix pid of its wine process
#   e2e_wait_exit [SECONDS]       waits for the program; E2E_EXIT_CODE is its exit code (0..255)
#   e2e_probe ARGS...             runs window_probe (tests/support/window_probe.cpp) in the prefix
#   e2e_window [SECONDS]          waits for the program's window; its probe lines go to stdout
#   e2e_field LINE KEY            the value of KEY=... in a probe line (texts without the quotes)
#   e2e_line LINES PATTERN        the first probe line containing PATTERN
#   e2e_child_id NAME             the child id of the main window's control NAME, 0 for the window
#   e2e_check_texts PROBE [ansi]  checks the caption, and each control's text and list items in
#                                 the probe's lines (read as UTF-16) against the layout table;
#                                 with "ansi" also the texts that a program asking in ANSI gets
#                                 (the GBK bytes, when the probe's code page is 936)
#   e2e_key KEYS...               xdotool keys, sent to the window under the pointer
#   e2e_click X Y                 a left click at screen (= Win32) coordinates
#   e2e_screenshot NAME           the whole screen into $QUORVEL_ARTEFACTS/NAME.png; prints the path
#   e2e_check WHAT EXPECTED ACTUAL   counts a failure when they differ, naming what differed
#   e2e_until SECONDS CMD...      runs CMD every 0.1 s until it succeeds; false if it did not
#                                 within SECONDS (a whole number)
#   e2e_check_until SECONDS WHAT EXPECTED CMD...   e2e_check of CMD's output, once it is EXPECTED
#                                 or the time is up
#   e2e_no_box                    true when no message box is open
#   e2e_thread_lines LOG IMAGE    the lines of a Wine trace written by the program IMAGE's thread
#   e2e_finish                    stops the session; exits 1 if any check failed
set -u

. "$QUORVEL_SOURCE_DIR/tools/lib/session.sh"

E2E_FAILURES=0
E2E_NAME=
E2E_EXE_PID=
E2E_EXIT_CODE=
E2E_PROBE="$QUORVEL_BUILD_DIR/tests/e2e/window_probe.exe"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 WINEARCH=win32
# The display and prefix of the session that runs the Windows-side suites are not this test's:
# nothing here may reach them, not even stopping a session that failed to start.
unset DISPLAY WINEPREFIX

e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILURES=$((E2E_FAILURES + 1))
}

# Stops the test at once (a precondition did not hold).
e2e_abort() {
  echo "ABORT: $*" >&2
  e2e_stop
  exit 1
}

e2e_check() {
  if [ "$2" != "$3" ]; then e2e_fail "$1: expected [$2], got [$3]"; else echo "ok: $1 = [$3]"; fi
}

e2e_until() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# Whether the output of CMD... is EXPECTED; the output stays in E2E_OUTPUT.
e2e_output_is() {
  local expected=$1
  shift
  E2E_OUTPUT=$("$@")
  [ "$E2E_OUTPUT" = "$expected" ]
}

e2e_check_until() {
  local seconds=$1 what=$2 expected=$3
  shift 3
  e2e_until "$seconds" e2e_output_is "$expected" "$@"
  e2e_check "$what" "$expected" "$E2E_OUTPUT"
}

e2e_no_box() { ! e2e_probe box --wait 0 >/dev/null; }

e2e_start_session() {
  E2E_NAME=$1
  local template="$QUORVEL_BUILD_DIR/e2e-prefix"
  # Parallel tests share one ready prefix, made once under a lock, and each works in a copy.
  (
    flock 9
    session_make_prefix "$template"
  ) 9>"$QUORVEL_BUILD_DIR/e2e-prefix.lock" || e2e_abort "no Wine prefix"
  local prefix="$QUORVEL_BUILD_DIR/e2e-prefixes/$E2E_NAME"
  mkdir -p "$(dirname "$prefix")"
  session_clone_prefix "$template" "$prefix" || e2e_abort "could not copy the Wine prefix"
  session_start_display || e2e_abort "no display"
  session_use_prefix "$prefix"
  trap e2e_stop EXIT
  # Keys go to the window under the pointer: keep it on the virtual desktop.
  xdotool mousemove 1 1
  echo "session: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
}

e2e_stop() {
  session_stop
  if [ -n "$E2E_NAME" ]; then rm -rf "$QUORVEL_BUILD_DIR/e2e-prefixes/$E2E_NAME"; fi
  E2E_NAME=
}

e2e_start_exe() {
  local log="$QUORVEL_ARTEFACTS/${E2E_NAME}-exe.log"
  WINEDEBUG="${WINEDEBUG:--all}" wine "$QUORVEL_EXE" "$@" </dev/null >>"$log" 2>&1 &
  E2E_EXE_PID=$!
  E2E_EXIT_CODE=
}

e2e_wait_exit() {
  local seconds=${1:-10} waited=0
  while kill -0 "$E2E_EXE_PID" 2>/dev/null && [ $waited -lt $((seconds * 10)) ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$E2E_EXE_PID" 2>/dev/null; then
    E2E_EXIT_CODE=running
    return 1
  fi
  wait "$E2E_EXE_PID"
  E2E_EXIT_CODE=$?
}

e2e_probe() {
  WINEDEBUG=-all wine "$E2E_PROBE" "$@" </dev/null 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

e2e_window() {
  e2e_probe window --wait "${1:-30}" --items
}

e2e_field() {
  # key="text with \" escapes" or key=value
  printf '%s\n' "$1" | awk -v key="$2" '{
    line = " " $0
    n = index(line, " " key "=")
    if (n == 0) exit
    rest = substr(line, n + length(key) + 2)
    if (substr(rest, 1, 1) != "\"") { split(rest, parts, " "); print parts[1]; exit }
    out = ""
    for (i = 2; i <= length(rest); i++) {
      c = substr(rest, i, 1)
      if (c == "\\") { i++; out = out substr(rest, i, 1); continue }
      if (c == "\"") break
      out = out c
    }
    print out
  }'
}

e2e_line() {
  printf '%s\n' "$1" | grep -F -m1 -- "$2"
}

# The main window's controls in template order, from the table that the C++ tests share; the
# program gives them the child ids 100, 110, ... in the reverse order.
E2E_LAYOUT=$(grep -v '^#' "$QUORVEL_SOURCE_DIR/tests/support/main_window_layout.txt" | grep '|')
e2e_child_id() {
  local count i=0 name rest
  count=$(printf '%s\n' "$E2E_LAYOUT" | wc -l)
  while IFS='|' read -r name rest; do
    if [ "$name" = "$1" ]; then echo $((100 + 10 * (count - 1 - i))); return; fi
    i=$((i + 1))
  done <<<"$E2E_LAYOUT"
  echo 0
}

# List items FIRST..LAST+EMPTY: how many, and as the probe lists them ("FIRST",...,"LAST",""...).
e2e_item_count() {
  local first=${1%%..*} rest=${1#*..}
  echo $((${rest%+*} - first + 1 + ${rest#*+}))
}
e2e_item_texts() {
  local first=${1%%..*} rest=${1#*..} texts n
  texts=$(seq -s, "$first" "${rest%+*}" | sed 's/[0-9]*/"&"/g')
  for ((n = 0; n < ${rest#*+}; n++)); do texts+=',""'; done
  echo "$texts"
}

e2e_gbk_hex() { printf '%s' "$1" | iconv -f UTF-8 -t GBK | od -An -v -tx1 | tr -d ' \n'; }

e2e_check_texts() {
  local name kind text items line window
  window=$(e2e_line "$1" "window ")
  e2e_check "caption" "Quorvel定时关机工具" "$(e2e_field "$window" caption)"
  [ "${2:-}" = ansi ] && e2e_check "caption in ANSI" "$(e2e_gbk_hex "Quorvel定时关机工具")" "$(e2e_field "$window" ansi)"
  while IFS='|' read -r name _ kind _ _ _ _ _ text items; do
    line=$(e2e_line "$1" "control id=$(e2e_child_id "$name") ")
    # 编辑框1 shows the clock once it has ticked; its text belongs to the clock's own tests.
    if [ "$kind" != EditBox ]; then
      e2e_check "$name text" "$text" "$(e2e_field "$line" text)"
      [ "${2:-}" = ansi ] && e2e_check "$name text in ANSI" "$(e2e_gbk_hex "$text")" "$(e2e_field "$line" ansi)"
    fi
    if [ -n "$items" ]; then
      e2e_check "$name items" "$(e2e_item_count "$items")" "$(e2e_field "$line" count)"
      e2e_check "$name item texts" "$(e2e_item_texts "$items")" "$(printf '%s\n' "$line" | sed 's/.* items=//')"
    fi
  done <<<"$E2E_LAYOUT"
}

e2e_key() {
  xdotool key --delay 80 "$@"
  sleep 0.3
}

e2e_click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

# Reads the window's layout from the probe: client origin on the screen (OX, OY) and PROBE.
e2e_read_layout() {
  PROBE=$(e2e_window 30) || e2e_abort "the main window did not appear"
  local window wx wy ww wh cw ch border
  window=$(e2e_line "$PROBE" "window ")
  IFS=, read -r wx wy ww wh <<<"$(e2e_field "$window" rect)"
  IFS=, read -r cw ch <<<"$(e2e_field "$window" client)"
  # Equal side and bottom borders, the caption above.
  border=$(( (ww - cw) / 2 ))
  OX=$((wx + border))
  OY=$((wy + wh - ch - border))
  CAPTION_X=$((wx + ww / 3)) CAPTION_Y=$((wy + (OY - wy) / 2))
}

# Wine starts the prefix's own service processes with the first program that needs them, and they
# inherit its trace setting and its output: a program's log can hold their lines too. Each trace
# line carries the id of the thread that wrote it ("0024:Call ...", after the time with +timestamp);
# the program's thread is the one whose line (with +loaddll in WINEDEBUG) shows IMAGE being loaded.
# Prints that thread's lines from there on.
e2e_thread_lines() {
  LC_ALL=C awk -v image="$2" '
    { thread = $0; sub(/^[0-9]+\.[0-9]+:/, "", thread); sub(/:.*/, "", thread) }
    index($0, ":trace:loaddll:") && index($0, "\\" image "\" at ") { own[thread] = 1 }
    thread in own' "$1"
}

e2e_screenshot() {
  local path="$QUORVEL_ARTEFACTS/$1.png"
  import -window root "$path" && echo "screenshot: $path"
}

e2e_finish() {
  e2e_stop
  trap - EXIT
  if [ "$E2E_FAILURES" -ne 0 ]; then
    echo "$E2E_FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
  exit 0
}
