#!/usr/bin/env bash
# The real program outside its window while an action is armed: the notification icon with its
# tip, the warning balloon a minute before the firing, what a click on the icon and its menu do,
# the request that keeps the system awake, and the icon over the shell's announcement
# "TaskbarCreated" broadcast while the shell keeps its icons, seen through Wine's relay trace of
# the program's own calls. Wine's explorer draws the icons at the right end of a strip along the
# desktop's bottom edge, shown only while there is an icon, and the balloons and tips as its own
# tooltips.
#   notification_test.sh warning | icon-menu | taskbar-created
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/scheduler_trace.sh"

scenario=${1:?scenario}
readonly HELD=80000001 RELEASED=80000000  # ES_CONTINUOUS with and without ES_SYSTEM_REQUIRED

tray_shown() { e2e_probe tray >/dev/null; }
tray_hidden() { ! tray_shown; }

# ICON_X, ICON_Y: the middle of the first icon, at the right end of the strip.
find_icon() {
  local tray x y w h
  tray=$(e2e_probe tray --wait 5) || { e2e_fail "$1: no notification icon"; return 1; }
  IFS=, read -r x y w h <<<"$(e2e_field "$tray" rect)"
  ICON_X=$((x + w - $(e2e_field "$tray" icon_width) / 2)) ICON_Y=$((y + h / 2))
}

# The execution states the program asked for, oldest first, on one line.
execution_states() { calls_of SetThreadExecutionState | cut -d' ' -f2 | paste -sd' '; }
# The program's calls of Shell_NotifyIconW as MESSAGE:RESULT, oldest first, on one line (messages
# 0 add, 1 modify, 2 delete, 3 focus back to the notification area, 4 set the version; results 1
# taken, 0 refused).
icon_calls() {
  own_calls | awk '$2 == "Call" && index($3, "Shell_NotifyIconW(") == 1 { message = substr($3, 19, 8) + 0 }
    $2 == "Ret" && $3 == "Shell_NotifyIconW()" { sub(/^retval=/, "", $4); printf "%s%d:%d", sep, message, $4 + 0; sep = " " }'
}
# The flags of the last menu's three entries (AppendMenuW), on one line.
menu_flags() { calls_of AppendMenuW | tail -n3 | cut -d, -f2 | paste -sd' '; }
# The identifiers that the icon's menus returned, oldest first (0: dismissed).
menu_choices() { own_calls | sed -nE 's/^[0-9.]+ Ret TrackPopupMenuEx\(\) retval=0*([0-9a-f]+)$/\1/p' | paste -sd' '; }

# The tip shown while the pointer rests on the icon.
hovered_tip() {
  local tip
  xdotool mousemove "$ICON_X" "$ICON_Y"
  tip=$(e2e_probe tooltip --wait 5)
  xdotool mousemove 1 1
  e2e_field "$tip" text
}

# The main window's "iconic=N foreground=N".
window_state() {
  local state
  state=$(e2e_probe state)
  echo "iconic=$(e2e_field "$state" iconic) foreground=$(e2e_field "$state" foreground)"
}

# Minimised as its caption's button does it, and another click on the desktop: the window is
# neither shown nor in the foreground.
minimise_and_leave() {
  e2e_probe post 0x0112 --wparam 0xF020 >/dev/null || e2e_fail "could not minimise the window"  # SC_MINIMIZE
  e2e_until 5 eval '[[ "$(window_state)" == iconic=1* ]]' || e2e_fail "$1: the window was not minimised"
  e2e_click 100 100
  e2e_check_until 5 "$1: minimised, another window in front" "iconic=1 foreground=0" window_state
}

# Right click on the icon: its menu, of the program's process.
open_menu() {
  local menu
  xdotool mousemove "$ICON_X" "$ICON_Y" click 3
  menu=$(e2e_probe menu --wait 5) || { e2e_fail "$1: no menu after a right click on the icon"; return 1; }
  echo "$menu"
  e2e_check "$1: the menu's process" "$PROGRAM_PID" "$(e2e_field "$menu" pid)"
}

e2e_start_session "notification-$scenario"
trace_start_exe 'SetThreadExecutionState;TrackPopupMenuEx;AppendMenuW;Shell_NotifyIconW;ChangeWindowMessageFilterEx;RegisterWindowMessageA'
e2e_read_layout
PROGRAM_PID=$(e2e_field "$(e2e_line "$PROBE" "window ")" pid)

case $scenario in
warning)
  # While nothing is armed (the clock has ticked), nothing is held and no icon is shown.
  e2e_until 5 eval '[ "$(calls_of SetWindowTextW | wc -l)" -ge 2 ]' || e2e_abort "the clock did not tick"
  e2e_check "execution states before 确定" "" "$(execution_states)"
  tray_shown && e2e_fail "a notification icon before 确定"

  arm_for_minutes 2
  e2e_check_until 3 "execution states after 确定" "$HELD" execution_states
  held_at=$(calls_of SetThreadExecutionState | head -n1 | cut -d' ' -f1)
  within "$(seconds_between "$ARMED_AT" "$held_at")" 0 1.5 || e2e_fail "held ${held_at}, not at the arming ${ARMED_AT}"
  find_icon "armed" || e2e_abort "nothing more to check without the icon"
  check_firing_text "the icon's tip" "将于 @ 关机" "$(hovered_tip)"
  # The warning, a minute before the firing: the first balloon (one stays at least 10 s, so an
  # earlier one would be seen first; the five-minute warning is not for a delay this short).
  # Explorer opens a balloon 2 s after it is asked for.
  balloon=$(e2e_probe balloon --wait 75) || e2e_abort "no balloon within 75 s of 确定"
  echo "$balloon"
  e2e_screenshot "notification-warning-balloon"
  check_firing_text "the balloon's text" "1分钟后关机（@）" "$(e2e_field "$balloon" text)"
  shown_after=$(seconds_between "$ARMED_AT" "$(awk -v t="$(e2e_field "$balloon" tick)" 'BEGIN { printf "%.3f", t / 1000 }')")
  if within "$shown_after" 60 67; then echo "ok: balloon ${shown_after}s after 确定"
  else e2e_fail "balloon ${shown_after}s after 确定, not one minute (and explorer's 2 s) before the firing"; fi

  # Neither box ticked: nothing will happen, nothing is held, the icon goes.
  click_control $ID_SHUTDOWN
  e2e_check_until 3 "execution states after unticking 关机" "$HELD $RELEASED" execution_states
  e2e_until 3 tray_hidden || e2e_fail "the icon stayed after unticking 关机"
  e2e_check "关机 unticked" 0 "$(control_field $ID_SHUTDOWN checked)"
  # 睡眠 ticked: held again, the icon back with the new action.
  click_control $ID_SLEEP
  e2e_check_until 3 "execution states after ticking 睡眠" "$HELD $RELEASED $HELD" execution_states
  find_icon "睡眠 ticked" && check_firing_text "the icon's tip with 睡眠" "将于 @ 睡眠" "$(hovered_tip)"

  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  e2e_check "execution states at the end" "$HELD $RELEASED $HELD $RELEASED" "$(execution_states)"
  e2e_check "shutdown and sleep requests" "" "$(power_calls)"
  ;;

icon-menu)
  arm_for_minutes 2
  find_icon "armed" || e2e_abort "nothing more to check without the icon"
  minimise_and_leave "before the click"
  xdotool mousemove "$ICON_X" "$ICON_Y" click 1
  e2e_check_until 5 "after a click on the icon" "iconic=0 foreground=1" window_state

  # The menu's first entry, 显示窗口, does the same.
  minimise_and_leave "before 显示窗口"
  open_menu "显示窗口"
  e2e_key Down Return
  e2e_check_until 5 "after 显示窗口" "iconic=0 foreground=1" window_state
  e2e_check "menu choices" 1 "$(menu_choices)"

  e2e_check "the icon's calls: no focus back after 显示窗口, which takes it" "0:1 4:1" "$(icon_calls)"

  # While a message box is up the window takes no close request: 关闭 is greyed (MF_GRAYED), the
  # others are not. A dismissed menu gives the focus back to the notification area (NIM_SETFOCUS,
  # which Wine's shell refuses: 3:0).
  choose_minutes 0
  click_control $ID_OK
  e2e_probe box --wait 10 >/dev/null || e2e_fail "no message box for 0 minutes"
  open_menu "with the message box up"
  e2e_check "the entries' flags with the message box up" "00000000 00000000 00000001" "$(menu_flags)"
  e2e_key Escape
  e2e_check_until 5 "menu choices" "1 0" menu_choices
  e2e_check_until 3 "the icon's calls after the dismissed menu" "0:1 4:1 3:0" icon_calls
  # The keys went back with the focus: answered from the probe.
  e2e_probe box --press ok >/dev/null || e2e_fail "the message box was gone before it was answered"
  e2e_until 10 e2e_no_box || e2e_fail "the message box is still open after OK"

  # The third, 关闭（取消倒计时）, closes the window as its close box does.
  open_menu "关闭" && e2e_screenshot "notification-icon-menu"
  e2e_check "the entries' flags" "00000000 00000000 00000000" "$(menu_flags)"
  e2e_key Down Down Down Return
  e2e_wait_exit 20 || e2e_fail "关闭（取消倒计时） did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  e2e_check "menu choices" "1 0 3" "$(menu_choices)"
  e2e_check "the icon's calls at the end" "0:1 4:1 3:0 3:0 2:1" "$(icon_calls)"
  e2e_check "execution states" "$HELD $RELEASED" "$(execution_states)"
  e2e_check "shutdown and sleep requests" "" "$(power_calls)"
  ;;

taskbar-created)
  # What the shell sends the window gets through to an elevated program: the two registered
  # messages, WM_COMMAND (the thumbnail toolbar) and the icon's callback (WM_APP + 1).
  hwnd=$(e2e_field "$(e2e_line "$PROBE" "window ")" hwnd)
  hwnd=$(printf '%08x' "$hwnd")
  registered() {
    own_calls | awk -v name="\"$1\"" '$2 == "Call" && index($0, name) { found = 1; next }
      found && $2 == "Ret" { sub(/^retval=0*/, "", $4); print $4; exit }'
  }
  expected=$(printf '%s,%s,00000001,00000000\n' "$hwnd" "$(printf '%08x' 0x"$(registered TaskbarButtonCreated)")" \
    "$hwnd" "$(printf '%08x' 0x"$(registered TaskbarCreated)")" "$hwnd" 00000111 "$hwnd" 00008001 | sort | paste -sd' ')
  e2e_check "ChangeWindowMessageFilterEx" "$expected" \
    "$(calls_of ChangeWindowMessageFilterEx | cut -d' ' -f2 | sort | paste -sd' ')"

  arm_for_minutes 2
  find_icon "armed" || e2e_abort "nothing more to check without the icon"
  e2e_check "the icon's calls after 确定" "0:1 4:1" "$(icon_calls)"
  # Any program may broadcast the announcement; Wine's shell keeps its icons over it, as a shell
  # that did not restart does, and refuses a second icon: deleted and added again, each time.
  for time in 1 2; do
    e2e_probe post TaskbarCreated --broadcast >/dev/null || e2e_fail "could not broadcast TaskbarCreated"
    expected="0:1 4:1$(for ((i = 0; i < time; i++)); do printf ' 0:0 2:1 0:1 4:1'; done)"
    e2e_check_until 5 "the icon's calls after TaskbarCreated, $time" "$expected" icon_calls
  done
  find_icon "after the announcements" && check_firing_text "the icon's tip" "将于 @ 关机" "$(hovered_tip)"
  # The warning still comes, from the icon added again.
  balloon=$(e2e_probe balloon --wait 75) || e2e_abort "no balloon after the announcements"
  echo "$balloon"
  e2e_screenshot "notification-balloon-after-taskbar-created"
  check_firing_text "the balloon's text" "1分钟后关机（@）" "$(e2e_field "$balloon" text)"
  # And the icon goes when nothing will happen any more.
  click_control $ID_SHUTDOWN
  e2e_until 3 tray_hidden || e2e_fail "the icon stayed after unticking 关机"
  e2e_check "the icon's last call" "2:1" "$(icon_calls | awk '{ print $NF }')"
  e2e_key Escape
  e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
  e2e_check "exit code" 0 "$E2E_EXIT_CODE"
  ;;

*) e2e_abort "unknown scenario $scenario" ;;
esac
e2e_finish
