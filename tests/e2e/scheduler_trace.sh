# Functions for the scheduler's and the clock's end-to-end tests: the program's own calls in Wine's
# relay trace (with Wine's timestamps, in seconds), the texts they carry, and the user's actions on
# the settings row. Source it after lib.sh and e2e_start_session.

# The functions whose calls the tests watch; SetTimer and KillTimer show when 时钟1 is armed and
# with which period, and when it is stopped, SetWindowTextW what the clock writes into 编辑框1.
SCHEDULER_TRACED='ExitWindowsEx;SetSystemPowerState;OpenProcessToken;LookupPrivilegeValueA;AdjustTokenPrivileges;MessageBoxW;SetTimer;KillTimer;SetWindowTextW'

# Starts the program with the relay trace of the watched functions and of those named in the
# optional argument ("NAME;NAME..."); the trace is $TRACE.
trace_start_exe() {
  WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d "$SCHEDULER_TRACED${1:+;$1}" /f \
    >/dev/null 2>&1 || e2e_abort "cannot set up the relay trace"
  TRACE="$QUORVEL_ARTEFACTS/${E2E_NAME}-exe.log"
  : >"$TRACE"
  WINEDEBUG=+relay,+timestamp,+loaddll e2e_start_exe
  echo "relay trace: $TRACE"
}

# The program's own calls and their returns (those of its thread returning into the executable's
# image at 0x004xxxxx), one per line: "TIME Call NAME(ARGUMENTS)" or "TIME Ret NAME retval=VALUE".
own_calls() {
  e2e_thread_lines "$TRACE" "$(basename "$QUORVEL_EXE")" |
    grep -aE '^[0-9]+\.[0-9]+:[0-9a-f]+:(Call|Ret ) [A-Za-z0-9_]+\.[A-Za-z0-9_]+\(.* ret=004[0-9a-f]{5}$' |
    sed -E 's/^([0-9.]+):[0-9a-f]+:(Call|Ret ) [A-Za-z0-9_]+\.([A-Za-z0-9_]+)(.*) ret=004[0-9a-f]{5}$/\1 \2 \3\4/; s/ Ret  / Ret /'
}

# Own calls of function NAME: "TIME ARGUMENTS" (the text between the parentheses).
calls_of() {
  own_calls | awk -v name="$1" '$2 == "Call" && index($3, name "(") == 1 {
    args = substr($0, index($0, "(") + 1); sub(/\)$/, "", args); print $1, args }'
}

# Waits up to SECONDS for the COUNT-th own call of NAME; false when it does not come.
wait_for_call() {
  local name=$1 count=$2 seconds=$3 waited=0
  while [ "$(calls_of "$name" | wc -l)" -lt "$count" ]; do
    [ $waited -ge $((seconds * 10)) ] && return 1
    sleep 0.1
    waited=$((waited + 1))
  done
}

# Calls that would shut the computer down or put it to sleep, with their arguments.
power_calls() { own_calls | grep -E '^[0-9.]+ Call (ExitWindowsEx|SetSystemPowerState)\(' | cut -d' ' -f3-; }

# A wide text argument of the trace (L"..." with \XXXX escapes of UTF-16 units and \\, \", \n,
# \r, \t) as UTF-8.
trace_text() {
  printf '%s\n' "$1" | sed -nE 's/^[^"]*L"(([^"\\]|\\.)*)".*/\1/p' |
    perl -CO -pe 's/\\([0-9a-f]{4}|.)/length $1 == 4 ? chr hex $1 : ($1 =~ tr#nrt#\n\r\t#r)/ge'
}

# The owner (eight hex digits), the texts (message, caption) and the style of MessageBoxW's
# arguments "OWNER,PTR L\"TEXT\",PTR L\"CAPTION\",STYLE".
box_owner() { printf '%s\n' "$1" | cut -d, -f1; }
box_text() { trace_text "$1"; }
box_caption() { trace_text "$(printf '%s\n' "$1" | sed -E 's/^[^"]*"([^"\\]|\\.)*"//')"; }
box_style() { printf '%s\n' "$1" | sed -E 's/.*,([0-9a-f]{8})$/\1/'; }

# Whether the trace has reached time T: the clock writes into 编辑框1 once a second.
trace_reached() {
  awk -v latest="$(calls_of SetWindowTextW | tail -n1 | cut -d' ' -f1)" -v t="$1" \
    'BEGIN { exit !(latest != "" && latest >= t) }'
}

# The firing SECONDS (default 120) after the press, which fell between the Unix times PRESSED and
# PRESSED_TO, inside one minute; checks that TEXT is TEMPLATE with "@" replaced by its time "H时M分".
check_firing_text() {
  local what=$1 template=$2 text=$3 delay=${4:-120}
  e2e_check "$what" "${template/@/$(date -d "@$((PRESSED + delay))" '+%-H时%-M分')}" "$text"
}

# Waits until a press made now, and the program's reading of the clock at it, come well before the
# next minute begins: a firing whole minutes later then falls in one known minute.
wait_clear_of_a_new_minute() {
  e2e_until 70 eval '[ "$(date +%-S)" -ge 1 ] && [ "$(date +%-S)" -le 45 ]' ||
    e2e_abort "the local second never came to 1..45"
}
# Fails when the press from Unix time FROM to Unix time TO reached into a new minute after all.
check_press_in_one_minute() {
  [ "$(date -d "@$1" +%H%M)" = "$(date -d "@$2" +%H%M)" ] ||
    e2e_abort "the press took from $(date -d "@$1" +%T) to $(date -d "@$2" +%T), into a new minute"
}

# Seconds from trace time A to trace time B, as a decimal.
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
# Whether decimal X lies in [LOW, HIGH].
within() { awk -v x="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(x >= lo && x <= hi) }'; }

# The text that the program shows for Unix time T: "2015年3月8日14时27分36秒", the time part shrinking
# when its trailing fields are 0 and left out at midnight.
time_text_at() {
  local y mo d h mi s
  read -r y mo d h mi s <<<"$(date -d "@$1" '+%Y %-m %-d %-H %-M %-S')"
  local text="${y}年${mo}月${d}日"
  if [ "$s" -ne 0 ]; then text+="${h}时${mi}分${s}秒"
  elif [ "$mi" -ne 0 ]; then text+="${h}时${mi}分"
  elif [ "$h" -ne 0 ]; then text+="${h}时"
  fi
  printf '%s\n' "$text"
}

# A clock text against the test's own clock (the host's date in the same TZ): READER... is run
# between two readings of the clock, and its text (kept in CLOCK_TEXT) must show a second from
# one refresh period (1 s, with room for a late timer) before the first reading up to the second
# reading.
check_present_time() {
  local what=$1 from to text first last second
  shift
  from=$(date +%s%3N)
  text=$("$@")
  to=$(date +%s%3N)
  CLOCK_TEXT=$text
  first=$(((from - 1500) / 1000)) last=$((to / 1000))
  echo "$what: $text"
  for ((second = first; second <= last; second++)); do
    if [ "$text" = "$(time_text_at "$second")" ]; then
      echo "ok: $what is the present time"
      return
    fi
  done
  e2e_fail "$what is [$text], the local time is $(time_text_at "$last")"
}

# Answers the open message box with Enter, checks that it has gone, and clicks the window's
# caption: under Wine no window is active after an ownerless box closes, so keys would go nowhere.
dismiss_box() {
  e2e_key Return
  e2e_until 10 e2e_no_box || e2e_fail "$1: the box is still open after Enter"
  e2e_click "$CAPTION_X" "$CAPTION_Y"
}

# A probe field of the control with child id ID, read afresh.
control_field() { e2e_field "$(e2e_line "$(e2e_window 5)" "control id=$1 ")" "$2"; }

# A user's click at the point (DX, DY) inside the control with child id ID (default: its centre).
click_control() {
  local x y w h
  IFS=, read -r x y w h <<<"$(e2e_field "$(e2e_line "$PROBE" "control id=$1 ")" rect)"
  e2e_click $((OX + x + ${2:-$((w / 2))})) $((OY + y + ${3:-$((h / 2))}))
}

# COUNT minutes, as a user chooses them, and 确定 early enough in a minute; the boxes as they are.
# PRESSED and PRESSED_TO: the Unix times around the press, in one minute; ARMED_AT: the trace time
# at which 时钟1 was armed (SetTimer of its timer 1000 with the period).
arm_for_minutes() {
  local armed="^[0-9.]+ [0-9a-f]{8},000003e8,$(printf '%08x' $(($1 * 60000))),00000000\$"
  choose_minutes "$1"
  wait_clear_of_a_new_minute
  PRESSED=$(date +%s)
  click_control $ID_OK
  PRESSED_TO=$(date +%s)
  check_press_in_one_minute "$PRESSED" "$PRESSED_TO"
  e2e_until 5 eval '[ -n "$(calls_of SetTimer | grep -E "$armed")" ]' || e2e_abort "时钟1 was not armed for $1 minutes"
  ARMED_AT=$(calls_of SetTimer | grep -E "$armed" | head -n1 | cut -d' ' -f1)
}

# Child ids of the controls the user works with.
ID_HOURS=$(e2e_child_id 列表框1) ID_MINUTES=$(e2e_child_id 列表框2) ID_SHUTDOWN=$(e2e_child_id 选择框1)
ID_SLEEP=$(e2e_child_id 选择框2) ID_OK=$(e2e_child_id 按钮1)

# Chooses COUNT minutes as a user does: a click into the list, Home (item "0"), then Down.
choose_minutes() {
  click_control $ID_MINUTES 20
  e2e_key Home
  local i
  for ((i = 0; i < $1; i++)); do e2e_key Down; done
  e2e_check_until 5 "minutes selected" "$1" control_field $ID_MINUTES selection
}
