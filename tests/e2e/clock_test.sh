#!/usr/bin/env bash
# The clock of the real program: about one second after start-up 编辑框1 shows the present local
# time in the program's text form, with its fields unpadded, refreshed every second, also while a
# message box is open. What the program writes into the box is read from Wine's relay trace of its
# own calls.
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/scheduler_trace.sh"

# The zone this test runs in (POSIX form, which Wine and the C runtime inside it read): its local
# time is a minute or two past 3 o'clock (4 o'clock when it is 3 o'clock in UTC), so that the hour
# and the minute have one digit all through the test, whatever the time of day; its offset is
# never a whole number of hours, so that local time and UTC differ in the hour and the minute.
zone_with_early_hour_and_minute() {
  local utc_hour utc_minute hour=3 minute=1 offset sign=-
  read -r utc_hour utc_minute <<<"$(date -u '+%-H %-M')"
  [ "$utc_hour" -eq 3 ] && hour=4
  [ "$utc_minute" -eq 1 ] && minute=2
  offset=$(((hour * 60 + minute - utc_hour * 60 - utc_minute + 1440) % 1440))
  [ $offset -gt 720 ] && offset=$((offset - 1440))
  # POSIX counts the offset west of Greenwich: a zone ahead of UTC has a negative one.
  [ $offset -lt 0 ] && sign=+ offset=$((-offset))
  printf 'QTZ%s%d:%02d\n' "$sign" $((offset / 60)) $((offset % 60))
}
TZ=$(zone_with_early_hour_and_minute)
export TZ
echo "time zone: TZ=$TZ, local time $(date '+%H:%M:%S'), UTC $(date -u '+%H:%M:%S')"
[ "$(date +%-H)" -lt 10 ] && [ "$(date +%-M)" -lt 10 ] || e2e_abort "TZ=$TZ does not give an early local time"

e2e_start_session clock
trace_start_exe
e2e_read_layout
sleep 1.5
e2e_screenshot clock-window

# The clock timer: 1000 ms, set while the window was built.
clock_timer=$(calls_of SetTimer | grep -E '^[0-9.]+ [0-9a-f]{8},000003e8,000003e8,00000000$' | cut -d' ' -f1)
e2e_check "clock timers set (1000 ms)" 1 "$(printf '%s\n' "$clock_timer" | grep -c .)"
writes=$(calls_of SetWindowTextW)
[ -n "$writes" ] || e2e_abort "nothing written 1.5 s after the window appeared"
first=$(printf '%s\n' "$writes" | head -n1 | cut -d' ' -f1)
gap=$(seconds_between "$clock_timer" "$first")
within "$gap" 0.95 1.5 || e2e_fail "first write ${gap}s after the clock timer was set, not about 1 s"

[ "$(date +%z)" != "+0000" ] || e2e_abort "the clock test runs in UTC (TZ=${TZ:-}): local time and UTC would agree"
latest_write() { trace_text "$(calls_of SetWindowTextW | tail -n1)"; }
check_present_time "the latest text written into 编辑框1" latest_write
# What the box itself shows, read from the window as a user sees it.
shown_in_box() { e2e_field "$(e2e_line "$(e2e_window 10)" "control id=$(e2e_child_id 编辑框1) ")" text; }
check_present_time "what 编辑框1 shows" shown_in_box

# Hour, minute and second of one digit each, unpadded: read while the local second is 3 to 7, so
# that the box shows a second from 2 to 7 (at 0 the program leaves the seconds out).
second_early_in_minute() {
  local second
  second=$(date +%-S)
  [ "$second" -ge 3 ] && [ "$second" -le 7 ]
}
e2e_until 70 second_early_in_minute || e2e_abort "the local second never came to 3..7"
check_present_time "what 编辑框1 shows early in a minute" shown_in_box
[[ $CLOCK_TEXT =~ 日[0-9]时[0-9]分[1-9]秒$ ]] ||
  e2e_fail "[$CLOCK_TEXT] does not end in a one-digit hour, minute and second"

# While a message box is open (确定 with nothing chosen), the writes go on once a second.
click_control $ID_OK
e2e_probe box --wait 10 >/dev/null || e2e_fail "no message box"
sleep 3.5
dismiss_box "确定 with nothing chosen"
opened=$(calls_of MessageBoxW | head -n1 | cut -d' ' -f1)
closed=$(own_calls | awk '$2 == "Ret" && index($3, "MessageBoxW(") == 1 { print $1; exit }')
during=$(calls_of SetWindowTextW | awk -v a="$opened" -v b="$closed" '$1 > a && $1 < b' | wc -l)
within "$during" 3 5 || e2e_fail "$during clock writes while the box was open for $(seconds_between "$opened" "$closed")s"
# The timer keeps its schedule: a firing held up by a busy machine is followed by an early one, so
# each gap only rules out a doubled or a missed tick, and their mean holds the rate.
gaps=$(calls_of SetWindowTextW | awk -v a="$opened" -v b="$closed" '$1 > a && $1 < b {
  if (p != "") printf "%.3f\n", $1 - p; p = $1 }')
for gap in $gaps; do
  within "$gap" 0.3 1.7 || e2e_fail "clock writes ${gap}s apart while the box was open"
done
mean=$(printf '%s\n' $gaps | awk '{ s += $1; n++ } END { if (n) printf "%.3f", s / n }')
within "$mean" 0.75 1.25 || e2e_fail "clock writes ${mean}s apart on average while the box was open"

e2e_key Escape
e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
e2e_check "exit code" 0 "$E2E_EXIT_CODE"
e2e_finish
