#!/usr/bin/env bash
# The countdown of the real program, driven with the mouse and keys, observed through Wine's relay
# trace of its own calls. Each scenario runs in its own display and Wine prefix, so that a
# shutdown ends only that prefix's session; they take real minutes and are meant to run side by
# side.
#   scheduler_test.sh no-time | shutdown | sleep | no-action | close-armed | press-again | click-storm |
#                     forged-clicks | wake | two-resumes | stall | slept-tick
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/scheduler_trace.sh"

scenario=${1:?scenario}
readonly NO_TIME="您要选择关机或睡眠的时间哦！" NO_ACTION="您要选择是关机还是睡眠！"
# SetTimer(window, 1000, 60000, no procedure): 时钟1 armed for one minute.
readonly ONE_MINUTE_TIMER='^[0-9.]+ [0-9a-f]{8},000003e8,0000ea60,00000000$'

# The program's message box: its caption and text as the probe reads them, a screenshot, and
# Enter to dismiss it.
expect_box() {
  local what=$1 text=$2 box
  box=$(e2e_probe box --wait 10) || { e2e_fail "no message box: $what"; return; }
  e2e_check "$what: caption" "信息：" "$(e2e_field "$box" caption)"
  e2e_check "$what: text" "$text" "$(e2e_field "$box" text)"
  e2e_check "$what: buttons" 1 "$(e2e_field "$box" buttons)"
  e2e_screenshot "scheduler-${scenario}-box"
  dismiss_box "$what"
}

# ARMED_AT: the trace time at which 时钟1 was armed for one minute (the press); checks that it
# was, exactly once.
read_arming() {
  local times
  times=$(calls_of SetTimer | grep -E "$ONE_MINUTE_TIMER" | cut -d' ' -f1)
  e2e_check "时钟1 armed for 60000 ms, times" 1 "$(printf '%s\n' "$times" | grep -c .)"
  ARMED_AT=$(printf '%s\n' "$times" | head -n1)
}

# The countdown's armings, "TIME PERIOD": SetTimer of 时钟1's timer (1000) with a period other
# than the clock's 1000 ms; and its stops, "TIME" (KillTimer of timer 1000: the clock's is never
# stopped).
countdown_armings() { calls_of SetTimer | awk -F'[ ,]' '$3 == "000003e8" && $4 != "000003e8" { print $1, $4 }'; }
countdown_stops() { calls_of KillTimer | awk -F'[ ,]' '$3 == "000003e8" { print $1 }'; }
# The lines of its input (trace times first) from before trace time T.
before() { awk -v t="$1" '$1 < t'; }
# Waits up to SECONDS for the COUNT-th arming; false when it does not come.
wait_for_arming() { e2e_until "$2" eval '[ "$(countdown_armings | wc -l)" -ge '"$1"' ]'; }
# The trace time SECONDS after trace time T.
trace_time_after() { awk -v t="$1" -v s="$2" 'BEGIN { printf "%.3f", t + s }'; }

# The own calls of the power path, without times: the privilege step and the requests.
power_path() {
  own_calls | cut -d' ' -f2- |
    grep -E '^(Call|Ret) (OpenProcessToken|LookupPrivilegeValueA|AdjustTokenPrivileges|ExitWindowsEx|SetSystemPowerState)' |
    sed -E 's/^(Call OpenProcessToken\([0-9a-f]+,[0-9a-f]+),[0-9a-f]+\)/\1,TOKEN)/;
            s/^(Call LookupPrivilegeValueA\()[0-9a-f]+,[0-9a-f]+ (".*"),[0-9a-f]+\)/\1\2)/;
            s/^Call AdjustTokenPrivileges\([0-9a-f]+,([0-9a-f]+),[0-9a-f]+,([0-9a-f]+),([0-9a-f]+),([0-9a-f]+)\)/Call AdjustTokenPrivileges(TOKEN,\1,STATE,\2,\3,\4)/'
}

# The privilege step as the power action makes it, once per request.
readonly PRIVILEGE='Call OpenProcessToken(ffffffff,00000028,TOKEN)
Ret OpenProcessToken() retval=00000001
Call LookupPrivilegeValueA("SeShutdownPrivilege")
Ret LookupPrivilegeValueA() retval=00000001
Call AdjustTokenPrivileges(TOKEN,00000000,STATE,00000000,00000000,00000000)
Ret AdjustTokenPrivileges() retval=00000001'

# Checks that the COUNT-th call of NAME came one period (60 s) after the trace time FROM; its own
# time goes to CALLED_AT.
check_one_period_after() {
  local what=$1 name=$2 count=$3 from=$4 gap
  CALLED_AT=$(calls_of "$name" | sed -n "${count}p" | cut -d' ' -f1)
  gap=$(seconds_between "$from" "$CALLED_AT")
  if within "$gap" 59.5 61.5; then echo "ok: $what ${gap}s after"
  else e2e_fail "$what: ${gap}s after, not one period (60 s)"; fi
}

# 睡眠 ticked, one minute chosen and 确定 pressed, as a user does; PRESSED is the Unix time of the
# press and ARMED_AT the trace time of the arming.
arm_sleep_for_a_minute() {
  click_control $ID_SLEEP
  e2e_check_until 5 "睡眠 ticked" 1 control_field $ID_SLEEP checked
  choose_minutes 1
  PRESSED=$(date +%s)
  click_control $ID_OK
  read_arming
}

# SECONDS after the press the system broadcasts the power event EVENT (WM_POWERBROADCAST with that
# wParam); BROADCAST_AT is the trace time of it: the probe's tick count is the clock of the trace.
broadcast_power_event() {
  sleep $((PRESSED + $1 - $(date +%s)))
  local posted
  posted=$(e2e_probe post 0x0218 --wparam "$2") || e2e_fail "could not post the power event $2"
  echo "$posted"
  BROADCAST_AT=$(awk -v t="$(e2e_field "$posted" tick)" 'BEGIN { printf "%.3f", t / 1000 }')
}

# The keep-awake request's, the sleep's and the display's calls, without times: the execution
# states, the sleep requests and the display turned off through the window's default procedure
# (SC_MONITORPOWER, 2; ANSI or wide), the window's handle as WINDOW.
sleep_calls() {
  own_calls | cut -d' ' -f2- |
    grep -E '^Call (SetThreadExecutionState|SetSystemPowerState)\(|^Call DefWindowProc[AW]\([0-9a-f]+,00000112,0000f170,' |
    sed -E 's/^Call DefWindowProc[AW]\([0-9a-f]+,/Call DefWindowProc(WINDOW,/'
}
readonly HELD='Call SetThreadExecutionState(80000001)' LET_GO='Call SetThreadExecutionState(80000000)'
readonly SLEEP_REQUEST='Call SetSystemPowerState(00000001,00000001)'
readonly DISPLAY_OFF='Call DefWindowProc(WINDOW,00000112,0000f170,00000002)'

e2e_start_session "scheduler-$scenario"
# CoCreateInstance: the taskbar object that the shell's announcement makes the program create; the
# registration for the suspend and resume broadcasts; the keep-awake request; where the sleep is
# asked for, the window's default procedure, which turns the display off.
traced='CoCreateInstance;RegisterSuspendResumeNotification;UnregisterSuspendResumeNotification;SetThreadExecutionState'
[ "$scenario" = sleep ] && traced+=';DefWindowProcA;DefWindowProcW'
trace_start_exe "$traced"
e2e_read_layout

case $scenario in
no-time)
  # At once after start-up: nothing selected, 关机 ticked.
  click_control $ID_OK
  expect_box "确定 at once" "$NO_TIME"
  e2e_probe box --wait 2 >/dev/null && e2e_fail "a second message box followed"
  boxes=$(calls_of MessageBoxW)
  e2e_check "message boxes shown" 1 "$(printf '%s\n' "$boxes" | grep -c .)"
  args=$(printf '%s\n' "$boxes" | cut -d' ' -f2-)
  e2e_check "message box owner (none)" 00000000 "$(box_owner "$args")"
  e2e_check "message box text passed" "$NO_TIME" "$(box_text "$args")"
  e2e_check "message box caption passed" "信息：" "$(box_caption "$args")"
  e2e_check "message box style (OK only, task-modal)" 00002000 "$(box_style "$args")"
  e2e_check "timers set: only the clock's" "000003e8,000003e8,00000000" \
    "$(calls_of SetTimer | cut -d' ' -f2- | cut -d, -f2- | sort -u | paste -sd' ')"
  e2e_check "power path" "" "$(power_path)"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

shutdown)
  choose_minutes 1
  click_control $ID_OK
  e2e_probe box --wait 2 >/dev/null && e2e_fail "a message box after a valid choice with 关机 ticked"
  read_arming
  wait_for_call ExitWindowsEx 1 75 || e2e_fail "no ExitWindowsEx within 75 s of the press"
  check_one_period_after "ExitWindowsEx" ExitWindowsEx 1 "$ARMED_AT"
  e2e_check "power path" "$PRIVILEGE
Call ExitWindowsEx(0000000c,00000000)" "$(power_path | sed '/^Ret ExitWindowsEx/d')"
  e2e_wait_exit 20 || e2e_fail "the program was not ended by the session's end"
  echo "exit code after the session's end: $E2E_EXIT_CODE"
  ;;

sleep)
  click_control $ID_SLEEP
  e2e_check_until 5 "睡眠 ticked" 1 control_field $ID_SLEEP checked
  e2e_check "关机 unticked" 0 "$(control_field $ID_SHUTDOWN checked)"
  choose_minutes 1
  click_control $ID_OK
  e2e_probe box --wait 2 >/dev/null && e2e_fail "a message box after a valid choice with 睡眠 ticked"
  read_arming
  wait_for_call SetSystemPowerState 2 140 || e2e_fail "not two sleep requests within 140 s of the press"
  check_one_period_after "first sleep request" SetSystemPowerState 1 "$ARMED_AT"
  check_one_period_after "second sleep request" SetSystemPowerState 2 "$CALLED_AT"
  # Wine answers at once with TRUE, but the unbiased time ran on through the call: the computer did
  # not sleep. So the keep-awake request went before the first request and is not taken again,
  # the display is turned off after each request, and the count goes on: 时钟1 is not armed again.
  e2e_check "时钟1 armed once: the count went on" 1 "$(countdown_armings | wc -l)"
  request="Call SetSystemPowerState(00000001,00000001)
Ret SetSystemPowerState() retval=00000001"
  e2e_check "power path" "$PRIVILEGE
$request
$PRIVILEGE
$request" "$(power_path)"
  e2e_check "keep-awake, sleep and display" "$HELD
$LET_GO
$SLEEP_REQUEST
$DISPLAY_OFF
$SLEEP_REQUEST
$DISPLAY_OFF" "$(sleep_calls)"
  # A wake: the count starts again from it, and the system is held awake again.
  e2e_probe post 0x0218 --wparam 0x12 >/dev/null || e2e_fail "could not post the wake"
  wait_for_arming 2 5 || e2e_fail "the wake did not start the count again"
  e2e_until 5 eval '[ "$(sleep_calls | tail -n1)" = "$HELD" ]' ||
    e2e_fail "not held awake again after the wake: $(sleep_calls | tail -n1)"
  e2e_window 5 >/dev/null || e2e_fail "the program did not keep running after the sleep requests"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

no-action)
  click_control $ID_SHUTDOWN
  e2e_check_until 5 "关机 unticked" 0 control_field $ID_SHUTDOWN checked
  e2e_check "睡眠 unticked" 0 "$(control_field $ID_SLEEP checked)"
  choose_minutes 1
  pressed=$(date +%s)
  click_control $ID_OK
  expect_box "no box ticked" "$NO_ACTION"
  read_arming
  box_call=$(calls_of MessageBoxW)
  shown=$(printf '%s\n' "$box_call" | cut -d' ' -f1)
  e2e_check "message boxes shown" 1 "$(printf '%s\n' "$shown" | grep -c .)"
  e2e_check "message box owner (none)" 00000000 "$(box_owner "$(printf '%s\n' "$box_call" | cut -d' ' -f2-)")"
  within "$(seconds_between "$ARMED_AT" "$shown")" 0 5 || e2e_fail "the countdown was not armed before the message"
  sleep $((pressed + 66 - $(date +%s)))  # past the expiry
  e2e_check "power path after the expiry" "" "$(power_path)"
  e2e_window 5 >/dev/null || e2e_fail "the program did not keep running"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

close-armed)
  choose_minutes 1
  click_control $ID_OK
  read_arming
  sleep 3
  e2e_key alt+F4
  e2e_wait_exit 20 || e2e_fail "closing the window did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  e2e_check "power path" "" "$(power_path)"
  ;;

press-again)
  # 确定 pressed a second time with another choice restarts the countdown; a third time with the
  # same choice leaves it running from the second. 睡眠, so that the program runs on after its
  # request.
  click_control $ID_SLEEP
  e2e_check_until 5 "睡眠 ticked" 1 control_field $ID_SLEEP checked
  choose_minutes 2
  click_control $ID_OK
  wait_for_arming 1 10 || e2e_abort "时钟1 was not armed by the first press"
  read -r first_at first_period <<<"$(countdown_armings | head -n1)"
  e2e_check "first press: 时钟1's period (120000 ms)" 0001d4c0 "$first_period"
  e2e_until 20 trace_reached "$(trace_time_after "$first_at" 10)" || e2e_abort "the trace stopped"

  choose_minutes 1
  click_control $ID_OK
  wait_for_arming 2 10 || e2e_fail "another choice did not arm 时钟1 again"
  read -r second_at second_period <<<"$(countdown_armings | sed -n 2p)"
  e2e_check "second press: 时钟1's period (60000 ms)" 0000ea60 "$second_period"
  stops=$(countdown_stops)
  e2e_check "时钟1 stopped once, at the second press" 1 "$(printf '%s\n' "$stops" | grep -c .)"
  within "$(seconds_between "$first_at" "$stops")" 0 "$(seconds_between "$first_at" "$second_at")" ||
    e2e_fail "时钟1 was stopped at $stops, not between its armings at $first_at and $second_at"
  e2e_until 20 trace_reached "$(trace_time_after "$second_at" 10)" || e2e_abort "the trace stopped"

  click_control $ID_OK
  e2e_probe box --wait 2 >/dev/null && e2e_fail "a message box after the same valid choice"
  # The request comes one period after the second press, not after the third, nor two minutes
  # after the first.
  wait_for_call SetSystemPowerState 1 75 || e2e_fail "no sleep request within 75 s of the second press"
  check_one_period_after "sleep request after the second press" SetSystemPowerState 1 "$second_at"
  e2e_check "时钟1 armed twice before the request" 2 "$(countdown_armings | before "$CALLED_AT" | wc -l)"
  e2e_check "时钟1 stopped once before the request" 1 "$(countdown_stops | before "$CALLED_AT" | wc -l)"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

click-storm)
  # Nothing chosen: the message is up when another program floods 确定 with clicks (BM_CLICK
  # posted to the button, which clicks it as the mouse does: the window takes its notification).
  click_control $ID_OK
  box=$(e2e_probe box --wait 10) || e2e_abort "no message after 确定 with nothing chosen"
  e2e_check "message" "$NO_TIME" "$(e2e_field "$box" text)"
  e2e_probe post 0x00F5 --to-control $ID_OK --times 2000 || e2e_fail "could not post the clicks"
  # The shell's announcement, posted after them, is taken from the queue after the last click.
  e2e_probe post TaskbarButtonCreated >/dev/null || e2e_fail "could not post TaskbarButtonCreated"
  e2e_until 20 eval '[ -n "$(calls_of CoCreateInstance)" ]' || e2e_fail "the clicks were not taken within 20 s"
  e2e_check "message boxes open" 1 "$(e2e_probe box | grep -c '^box ')"
  e2e_check "message boxes shown" 1 "$(calls_of MessageBoxW | grep -c .)"
  dismiss_box "the message"
  e2e_probe box --wait 2 >/dev/null && e2e_fail "a message box followed the dismissed one"
  e2e_window 5 >/dev/null || e2e_fail "the program did not keep running"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

wake)
  arm_sleep_for_a_minute
  # Half a period later the system says it has woken (PBT_APMRESUMEAUTOMATIC).
  broadcast_power_event 30 0x12
  woke_at=$BROADCAST_AT
  wait_for_call SetSystemPowerState 1 75 || e2e_fail "no sleep request within 75 s of the wake"
  check_one_period_after "first sleep request, after the wake" SetSystemPowerState 1 "$woke_at"
  rearmed=$(calls_of SetTimer | grep -E "$ONE_MINUTE_TIMER" | sed -n 2p | cut -d' ' -f1)
  within "$(seconds_between "$woke_at" "${rearmed:-0}")" 0 1 || e2e_fail "时钟1 not armed again at the wake (${rearmed:-never})"
  e2e_check "power path" "$PRIVILEGE
Call SetSystemPowerState(00000001,00000001)
Ret SetSystemPowerState() retval=00000001" "$(power_path)"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

two-resumes)
  # A wake announced twice, as after a wake by the user: PBT_APMRESUMEAUTOMATIC, and 20 s later
  # PBT_APMRESUMESUSPEND. The count restarts at the first only. The window is registered for the
  # broadcasts while it is there.
  arm_sleep_for_a_minute
  broadcast_power_event 20 0x12
  woke_at=$BROADCAST_AT
  broadcast_power_event 40 0x7
  wait_for_call SetSystemPowerState 1 75 || e2e_fail "no sleep request within 75 s of the first resume"
  check_one_period_after "sleep request, after the first resume" SetSystemPowerState 1 "$woke_at"
  echo "sleep requested $(seconds_between "$ARMED_AT" "$CALLED_AT") s after the press"
  e2e_check "时钟1 armed before the request: by the press and the first resume only" 2 \
    "$(countdown_armings | before "$CALLED_AT" | wc -l)"
  window=$(printf '%08x' "$(e2e_field "$(e2e_line "$PROBE" "window ")" hwnd)")
  e2e_check "registered for suspend and resume (window, DEVICE_NOTIFY_WINDOW_HANDLE)" "$window,00000000" \
    "$(calls_of RegisterSuspendResumeNotification | cut -d' ' -f2- | paste -sd' ')"
  registration=$(own_calls | awk '$2 == "Ret" && $3 == "RegisterSuspendResumeNotification()" { sub(/retval=/, "", $4); print $4 }')
  echo "registration handle: ${registration:-none}"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  e2e_check "unregistered as the window went" "${registration:-none}" \
    "$(calls_of UnregisterSuspendResumeNotification | cut -d' ' -f2- | paste -sd' ')"
  ;;

stall)
  # The program's process stopped for 15 s across its firing (a machine paging hard, a hung call,
  # a debugger): both of Windows' clocks run on, so this is no wake, and the shutdown is asked for
  # as soon as the program runs again.
  [[ "$(tr '\0' ' ' </proc/"$E2E_EXE_PID"/cmdline)" == *"$(basename "$QUORVEL_EXE")"* ]] ||
    e2e_abort "process $E2E_EXE_PID is not the program"
  choose_minutes 1
  click_control $ID_OK
  read_arming
  e2e_until 70 trace_reached "$(trace_time_after "$ARMED_AT" 50)" || e2e_abort "the trace stopped"
  kill -STOP "$E2E_EXE_PID"
  sleep 15
  kill -CONT "$E2E_EXE_PID"
  wait_for_call ExitWindowsEx 1 30 || e2e_fail "no shutdown request within 30 s of the program running again"
  # The stall is the longest gap between the program's own calls before the request.
  asked=$(calls_of ExitWindowsEx | head -n1 | cut -d' ' -f1)
  read -r stalled ran_again <<<"$(own_calls | awk -v asked="$asked" '$1 <= asked {
      if (last != "" && $1 - last > gap) { gap = $1 - last; from = last; to = $1 }
      last = $1 } END { print from, to }')"
  stall=$(seconds_between "$stalled" "$ran_again")
  after=$(seconds_between "$ran_again" "$asked")
  echo "stalled ${stall} s from ${stalled}; shutdown asked ${after} s after the program ran again," \
    "$(seconds_between "$ARMED_AT" "$asked") s after the press"
  within "$stall" 14 30 || e2e_fail "the program was not held up for 15 s across its firing (${stall} s)"
  within "$(seconds_between "$ARMED_AT" "$ran_again")" 60 90 || e2e_fail "the stall did not span the firing"
  within "$after" 0 2 || e2e_fail "the shutdown came ${after} s after the program ran again, not at once"
  e2e_check "时钟1 armed once before the stall" 1 "$(countdown_armings | before "$ran_again" | wc -l)"
  # No restart; the late firing sets its Win32 timer again for a period from itself, so that the
  # next firing would come a full period after it.
  read -r reset_at reset_period <<<"$(countdown_armings | sed -n 2p)"
  e2e_check "时钟1 set again by the late firing, for its period" 0000ea60 "${reset_period:-none}"
  within "$(seconds_between "$ran_again" "${reset_at:-0}")" 0 "$after" ||
    e2e_fail "时钟1 set again at ${reset_at:-never}, not at the late firing before the request"
  e2e_check "时钟1 armed twice in all" 2 "$(countdown_armings | wc -l)"
  e2e_wait_exit 20 || e2e_fail "the program was not ended by the session's end"
  ;;

forged-clicks)
  # Another program forges the clicks of 关机, 睡眠 and 确定, sent from its thread and posted to the
  # window: they do nothing. With a minute chosen and both boxes ticked (which no click can do),
  # each forged click of a box would untick the other, and that of 确定 would arm 时钟1.
  choose_minutes 1
  boxes() { echo "$(control_field $ID_SHUTDOWN checked) $(control_field $ID_SLEEP checked)"; }
  tick() { e2e_probe send 0x00F1 --wparam "$2" --to-control "$1" >/dev/null || e2e_abort "could not set box $1"; }  # BM_SETCHECK
  tick $ID_SLEEP 1
  e2e_check_until 5 "both boxes ticked" "1 1" boxes
  for id in $ID_SHUTDOWN $ID_SLEEP $ID_OK; do
    e2e_probe send 0x0111 --wparam "$id" --lparam-control "$id" >/dev/null || e2e_fail "could not send the click of $id"
  done
  e2e_check "boxes after the sent clicks" "1 1" "$(boxes)"
  for id in $ID_SHUTDOWN $ID_SLEEP $ID_OK; do
    e2e_probe post 0x0111 --wparam "$id" --lparam-control "$id" >/dev/null || e2e_fail "could not post the click of $id"
  done
  # The shell's announcement, posted after them, is taken from the queue after the last click.
  e2e_probe post TaskbarButtonCreated >/dev/null || e2e_fail "could not post TaskbarButtonCreated"
  e2e_until 20 eval '[ -n "$(calls_of CoCreateInstance)" ]' || e2e_fail "the posted clicks were not taken within 20 s"
  e2e_check "boxes after the posted clicks" "1 1" "$(boxes)"
  e2e_check "时钟1 armings by the forged clicks" "" "$(countdown_armings)"
  e2e_no_box || e2e_fail "a message box after the forged clicks"
  e2e_screenshot "scheduler-forged-clicks"

  # The user's clicks and keys work as before.
  tick $ID_SLEEP 0
  click_control $ID_SLEEP
  e2e_check_until 5 "a click on 睡眠: 睡眠 ticked, 关机 not" "0 1" boxes
  tick $ID_SHUTDOWN 1
  e2e_key space
  e2e_check_until 5 "Space on the focused 睡眠: it goes, and its handler unticks 关机" "0 0" boxes
  click_control $ID_SHUTDOWN
  e2e_check_until 5 "a click on 关机" "1 0" boxes
  click_control $ID_OK
  wait_for_arming 1 5 || e2e_abort "a click on 确定 did not arm 时钟1"
  e2e_check "时钟1's period after the click on 确定" 0000ea60 "$(countdown_armings | cut -d' ' -f2)"

  # The last-minute window's 推迟10分钟 forged by another program does nothing; the thumbnail
  # toolbar's, posted or sent, postpones. A posted message is taken after those posted before it.
  readonly LAST_MINUTE_POSTPONE="0x8002 --wparam 2" THUMBNAIL_POSTPONE="0x0111 --wparam $(((0x1800 << 16) | 1))"
  for how in send post; do
    e2e_probe $how $LAST_MINUTE_POSTPONE >/dev/null || e2e_fail "could not $how the last-minute window's request"
  done
  e2e_probe post $THUMBNAIL_POSTPONE >/dev/null || e2e_fail "could not post the thumbnail's click"
  wait_for_arming 2 5 || e2e_fail "the posted thumbnail click did not postpone"
  e2e_probe send $THUMBNAIL_POSTPONE >/dev/null || e2e_fail "could not send the thumbnail's click"
  wait_for_arming 3 5 || e2e_fail "the sent thumbnail click did not postpone"
  periods=$(countdown_armings | cut -d' ' -f2 | while read -r p; do echo $((16#$p)); done)
  echo "时钟1 set for (ms): $(echo $periods)"
  e2e_check "时钟1 set: by 确定 and by the two thumbnail clicks" 3 "$(printf '%s\n' "$periods" | wc -l)"
  within "$(printf '%s\n' "$periods" | sed -n 2p)" 600000 660000 || e2e_fail "the first postpone did not add ten minutes"
  within "$(printf '%s\n' "$periods" | sed -n 3p)" 1200000 1260000 || e2e_fail "the second postpone did not add ten more"
  e2e_key alt+F4
  e2e_wait_exit 20 || e2e_fail "Alt+F4 did not end the program"
  ;;

slept-tick)
  # Twenty seconds into two minutes the computer sleeps for 50 s, as the program's clocks show it
  # (window_probe slept: the tick count jumps, the unbiased time does not), and wakes: 50 s are
  # left of the old time, inside the one-minute warning. The clock's tick that slept through it
  # restarts the count before anything warns of the old time; the system's broadcast of the same
  # wake, 0.4 s after that tick, changes nothing. Windows sends its suspend broadcast before the
  # sleep.
  choose_minutes 2
  click_control $ID_OK
  wait_for_arming 1 10 || e2e_abort "时钟1 was not armed"
  read -r armed_at _ <<<"$(countdown_armings | head -n1)"
  e2e_until 40 trace_reached "$(trace_time_after "$armed_at" 20)" || e2e_abort "the trace stopped"
  e2e_probe post 0x0218 --wparam 0x4 >/dev/null || e2e_fail "could not post the suspend"
  slept=$(e2e_probe slept 50000) || e2e_abort "could not make the program see a sleep"
  echo "$slept"
  woke_at=$(awk -v t="$(e2e_field "$slept" tick)" 'BEGIN { printf "%.3f", t / 1000 }')
  wait_for_arming 2 5 || e2e_fail "no restart at the tick after the wake"
  read -r restarted_at restarted_period <<<"$(countdown_armings | sed -n 2p)"
  e2e_check "restarted for two minutes" 0001d4c0 "$restarted_period"
  within "$(seconds_between "$woke_at" "$restarted_at")" 0 1.5 ||
    e2e_fail "restarted $(seconds_between "$woke_at" "$restarted_at") s after the wake, not at the next tick"
  sleep 0.4
  e2e_probe post 0x0218 --wparam 0x12 >/dev/null || e2e_fail "could not post the wake"
  e2e_until 10 trace_reached "$(trace_time_after "$restarted_at" 3)" || e2e_abort "the trace stopped"
  e2e_screenshot "scheduler-slept-tick"
  e2e_check "时钟1 armed by the press and the tick only" 2 "$(countdown_armings | wc -l)"
  e2e_probe last-minute >/dev/null && e2e_fail "a last-minute window for the time before the wake"
  e2e_probe balloon >/dev/null && e2e_fail "a warning for the time before the wake: $(e2e_probe balloon)"
  e2e_check "power path" "" "$(power_path)"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

*) e2e_abort "unknown scenario $scenario" ;;
esac
e2e_finish
