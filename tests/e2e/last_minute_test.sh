#!/usr/bin/env bash
# The last-minute window of the real program: on top of another program that the user types in,
# without taking its foreground or its keys; under the icon's balloon and menu, which open over it;
# what its buttons do, also clicked beside the open menu; and that it goes at the firing and comes
# back before the next one. The program's calls are seen through Wine's relay trace, its windows,
# their z-order and the foreground through the probe.
#   last_minute_test.sh in-front | menu | cancel | firing
#     (Notepad maximised in front, then 推迟10分钟 | the same, the balloon and the menu over the
#     window, 取消倒计时 clicked beside the menu | 取消倒计时 | 睡眠 ticked, two firings)
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/scheduler_trace.sh"

scenario=${1:?scenario}
readonly TOPMOST=0x00000008 TOOLWINDOW=0x00000080 NOACTIVATE=0x08000000

# The last-minute window's probe lines; false while it is not shown.
last_minute() { e2e_probe last-minute "$@"; }
last_minute_shown() { last_minute >/dev/null; }
last_minute_hidden() { ! last_minute_shown; }
# The probe line of the window's button with TEXT.
button_line() { e2e_line "$(last_minute)" "text=\"$1\""; }
# A user's click in the middle of the button with TEXT, where it is now (the window follows the
# work area, which shrinks when Wine's taskbar strip appears with the first notification icon),
# once no balloon covers it: Wine's stay 10 to 30 s.
click_button() {
  local text=$1 x y w h
  e2e_until 35 eval '[ "$(e2e_field "$(button_line "$text")" uncovered)" = 1 ]' ||
    e2e_fail "the button $text stays covered"
  IFS=, read -r x y w h <<<"$(e2e_field "$(button_line "$text")" rect)"
  [ -n "$h" ] || { e2e_fail "no button $text"; return 1; }
  e2e_click $((x + w / 2)) $((y + h / 2))
}
# The foreground window's "class pid", and the text of the window that has the focus in its thread.
foreground() {
  local line
  line=$(e2e_probe foreground)
  echo "$(e2e_field "$line" class) $(e2e_field "$line" pid)"
}
focused_text() { e2e_field "$(e2e_probe foreground)" focus_text; }

# A program the user types in, maximised over everything, as a full-screen program would be; NOTEPAD
# is its foreground "class pid".
open_notepad() {
  WINEDEBUG=-all wine start /max notepad.exe </dev/null >/dev/null 2>&1
  e2e_until 20 eval '[[ "$(foreground)" == Notepad* ]]' || e2e_abort "Notepad did not come to the front"
  NOTEPAD=$(foreground)
}

# The seconds that the window counts down, and the firing time that it names ("（23时30分）").
window_count() { local text; text=$(e2e_field "$(last_minute)" text); echo "${text%%秒*}"; }
window_firing() { local text; text=$(e2e_field "$(last_minute)" text); echo "（${text#*（}"; }
# The identifiers that the icon's menus returned, oldest first (0: dismissed, 2: 推迟10分钟).
menu_choices() { own_calls | sed -nE 's/^[0-9.]+ Ret TrackPopupMenuEx\(\) retval=0*([0-9a-f]+)$/\1/p' | paste -sd' '; }
menu_open() { e2e_probe menu >/dev/null; }
# Whether rectangles "x,y,w,h" A and B overlap.
overlap() {
  local ax ay aw ah bx by bw bh
  IFS=, read -r ax ay aw ah <<<"$1"
  IFS=, read -r bx by bw bh <<<"$2"
  [ $((ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah)) -eq 1 ]
}
# WHAT, the window HWND, lies over the last-minute window where they overlap, and stays there
# while the window counts down three more seconds: the window is not put on top again at its
# updates.
check_stays_over() {
  local what=$1 hwnd=$2 count stack over under
  count=$(window_count)
  for step in first later; do
    [ $step = later ] && { e2e_until 5 eval '[ "$(window_count)" -le $((count - 3)) ]' || e2e_fail "the count stood still"; }
    stack=$(e2e_probe stack)
    over=$(e2e_line "$stack" "hwnd=$hwnd ")
    under=$(e2e_line "$stack" 'class="QuorvelLastMinute"')
    [ -n "$over" ] || { e2e_fail "$what: gone ($step)"; return 1; }
    overlap "$(e2e_field "$over" rect)" "$(e2e_field "$under" rect)" ||
      e2e_fail "$what ($(e2e_field "$over" rect)) does not overlap the window ($(e2e_field "$under" rect)): nothing shows the order"
    if [ "$(e2e_field "$over" z)" -lt "$(e2e_field "$under" z)" ]; then echo "ok: $what over the window ($step)"
    else e2e_fail "$what under the window ($step): z $(e2e_field "$over" z) against $(e2e_field "$under" z)"; fi
  done
}

# The window as it shows: the count (57 to 60 at the first look), the action and the firing time
# DELAY seconds after the press; its styles; at the bottom right of the 1024 x 768 desktop, on top
# of whatever is there.
check_window() {
  local lines=$1 action=$2 delay=$3 window text count x y w h exstyle
  window=$(e2e_line "$lines" "last_minute ")
  text=$(e2e_field "$window" text)
  count=${text%%秒*}
  if [[ $count =~ ^[0-9]+$ ]] && [ "$count" -ge 55 ] && [ "$count" -le 60 ]; then echo "ok: the count $count"
  else e2e_fail "the count: expected 55 to 60, got [$text]"; fi
  check_firing_text "the window's text" "${count}秒后${action}（@）" "$text" "$delay"
  exstyle=$(e2e_field "$window" exstyle)
  for flag in $TOPMOST $TOOLWINDOW $NOACTIVATE; do
    (( exstyle & flag )) || e2e_fail "exstyle $exstyle lacks $flag"
  done
  e2e_check "the process" "$PROGRAM_PID" "$(e2e_field "$window" pid)"
  e2e_check "on top at its middle" 1 "$(e2e_field "$window" on_top)"
  IFS=, read -r x y w h <<<"$(e2e_field "$window" rect)"
  if [ $((x + w)) -le 1024 ] && [ $((x + w)) -ge 1000 ] && [ $((y + h)) -le 768 ] && [ $((y + h)) -ge 730 ] &&
    [ "$w" -lt 512 ]; then echo "ok: at the bottom right, $w x $h"
  else e2e_fail "not a small window at the bottom right: $x,$y,$w,$h"; fi
  e2e_check "buttons" "推迟10分钟 1,取消倒计时 1" \
    "$(printf '%s\n' "$lines" | grep '^button ' | while read -r b; do
      echo "$(e2e_field "$b" text) $(e2e_field "$b" enabled)"; done | paste -sd,)"
}

e2e_start_session "last-minute-$scenario"
trace_start_exe TrackPopupMenuEx
e2e_read_layout
PROGRAM_PID=$(e2e_field "$(e2e_line "$PROBE" "window ")" pid)

case $scenario in
in-front)
  arm_for_minutes 2
  last_minute_hidden || e2e_fail "a last-minute window a minute and more before the firing"
  open_notepad
  xdotool type --delay 50 "abc"
  e2e_check_until 5 "typed into Notepad" "abc" focused_text
  lines=$(last_minute --wait 75) || e2e_abort "no last-minute window within 75 s of 确定"
  echo "$lines"
  check_window "$lines" 关机 120
  e2e_check "the foreground with the window up" "$NOTEPAD" "$(foreground)"
  xdotool type --delay 50 "def"
  e2e_check_until 5 "typing goes on into Notepad" "abcdef" focused_text
  e2e_screenshot "last-minute-over-notepad"
  # 推迟10分钟: the window goes, the foreground and the keys stay with Notepad, and the firing that
  # was due does not come.
  click_button 推迟10分钟
  e2e_until 3 last_minute_hidden || e2e_fail "the window stayed after 推迟10分钟"
  e2e_check "the foreground after 推迟10分钟" "$NOTEPAD" "$(foreground)"
  xdotool type --delay 50 "ghi"
  e2e_check_until 5 "typing after the click" "abcdefghi" focused_text
  e2e_until 80 eval '[ "$(date +%s)" -ge $((PRESSED_TO + 125)) ]'
  e2e_check "requests at the firing that was postponed" "" "$(power_calls)"
  last_minute_hidden || e2e_fail "the window came back before the postponed firing's last minute"
  e2e_probe post 0x0010 >/dev/null || e2e_fail "could not close the window"  # WM_CLOSE
  ;;

menu)
  arm_for_minutes 2
  open_notepad
  lines=$(last_minute --wait 75) || e2e_abort "no last-minute window within 75 s of 确定"
  check_window "$lines" 关机 120
  firing=$(window_firing)
  # The one-minute warning's balloon, asked for as the window appears, opens over it.
  balloon=$(e2e_probe balloon --wait 10) || e2e_abort "no warning balloon with the window"
  check_stays_over "the warning's balloon" "$(e2e_field "$balloon" hwnd)"
  e2e_screenshot "last-minute-under-balloon"
  e2e_until 35 eval '! e2e_probe balloon >/dev/null' || e2e_abort "the balloon stayed"
  # The icon's menu, from a right click on the icon, over the window while it is open.
  tray=$(e2e_probe tray) || e2e_abort "no notification icon"
  IFS=, read -r x y w h <<<"$(e2e_field "$tray" rect)"
  xdotool mousemove $((x + w - $(e2e_field "$tray" icon_width) / 2)) $((y + h / 2)) click 3
  menu=$(e2e_probe menu --wait 5) || e2e_abort "no menu after a right click on the icon"
  check_stays_over "the icon's menu" "$(e2e_field "$menu" hwnd)"
  e2e_screenshot "last-minute-under-icon-menu"
  e2e_key Escape
  e2e_until 3 eval '! menu_open' || e2e_fail "Esc left the menu open"
  # The same menu where the shell opens it for an icon elsewhere (in the overflow's flyout, say):
  # anchored, through the icon's callback as the shell sends it, so that it covers the left part of
  # 取消倒计时, its entry 推迟10分钟 level with the button's middle.
  IFS=, read -r x y menu_w menu_h <<<"$(e2e_field "$menu" rect)"
  IFS=, read -r x y w h <<<"$(e2e_field "$(button_line 取消倒计时)" rect)"
  anchor_x=$((x + w * 2 / 3 - menu_w)) anchor_y=$((y + h / 2 - menu_h / 2))
  e2e_probe post 0x8001 --wparam $(((anchor_y << 16) | anchor_x)) --lparam 0x1007B >/dev/null ||
    e2e_abort "could not send the icon's callback"  # WM_APP + 1, WM_CONTEXTMENU of icon 1
  menu=$(e2e_probe menu --wait 5) || e2e_abort "no menu from the icon's callback"
  echo "$menu"
  overlap "$(e2e_field "$menu" rect)" "$x,$y,$w,$h" || e2e_fail "the menu is not over 取消倒计时"
  check_stays_over "the menu beside 取消倒计时" "$(e2e_field "$menu" hwnd)"
  # A real click where 取消倒计时 shows, nearest its middle: it cancels, or closes the menu without
  # acting; never postpones.
  seen=$(e2e_field "$(button_line 取消倒计时)" seen)
  [ -n "$seen" ] || e2e_abort "取消倒计时 is all covered"
  e2e_screenshot "last-minute-menu-beside-cancel"
  IFS=, read -r x y <<<"$seen"
  e2e_click "$x" "$y"
  if e2e_until 3 eval '! kill -0 "$E2E_EXE_PID" 2>/dev/null'; then
    echo "ok: the click beside the menu cancelled"
  else
    e2e_until 3 eval '! menu_open' || e2e_fail "the menu stayed open after the click beside it"
    e2e_check "the firing after the click beside the menu" "$firing" "$(window_firing)"
    echo "ok: the click closed the menu; 取消倒计时 again"
    click_button 取消倒计时
  fi
  e2e_check "the menus' choices" "0 0" "$(menu_choices)"
  ;;

cancel)
  arm_for_minutes 1  # all of it is the last minute
  lines=$(last_minute --wait 5) || e2e_abort "no last-minute window after 确定 for one minute"
  echo "$lines"
  check_window "$lines" 关机 60
  e2e_check "the foreground with the window up" "QuorvelLoadedWindow $PROGRAM_PID" "$(foreground)"
  e2e_screenshot "last-minute-window"
  # Updated every second.
  first=$(e2e_field "$lines" text)
  e2e_until 3 eval '[ "$(e2e_field "$(last_minute)" text)" != "$first" ]' || e2e_fail "the count stood still"
  click_button 取消倒计时
  ;;

firing)
  click_control $ID_SLEEP
  e2e_check_until 5 "睡眠 ticked" 1 control_field $ID_SLEEP checked
  arm_for_minutes 2
  lines=$(last_minute --wait 75) || e2e_abort "no last-minute window within 75 s of 确定"
  shown_at=$(date +%s)
  echo "$lines"
  check_window "$lines" 睡眠 120
  if [ $((shown_at - PRESSED)) -ge 57 ] && [ $((shown_at - PRESSED_TO)) -le 63 ]; then
    echo "ok: shown $((shown_at - PRESSED)) s after 确定"
  else e2e_fail "shown $((shown_at - PRESSED)) s after 确定, not a minute before the firing"; fi
  wait_for_call SetSystemPowerState 1 70 || e2e_abort "no sleep request at the firing"
  e2e_until 3 last_minute_hidden || e2e_fail "the window stayed after the firing"
  # The next firing, a period later, has its last minute too.
  lines=$(last_minute --wait 75) || e2e_abort "no last-minute window before the second firing"
  echo "$lines"
  check_window "$lines" 睡眠 240
  e2e_probe post 0x0010 >/dev/null || e2e_fail "could not close the window"  # WM_CLOSE
  ;;

*) e2e_abort "unknown scenario $scenario" ;;
esac

e2e_wait_exit 20 || e2e_fail "the program did not end"
e2e_check "exit code" 0 "$E2E_EXIT_CODE"
case $scenario in
firing) e2e_check "requests" "SetSystemPowerState(00000001,00000001)" "$(power_calls)" ;;
*) e2e_check "shutdown and sleep requests" "" "$(power_calls)" ;;
esac
e2e_until 5 last_minute_hidden || e2e_fail "the last-minute window outlived the program"
e2e_finish
