#!/usr/bin/env bash
# The countdown on the taskbar button of the real program. Wine's desktop never announces taskbar
# buttons, so the test posts the shell's "TaskbarButtonCreated" to the window from a second
# process, as the shell would; Wine's taskbar object then logs the first call of each of its
# methods, with the window and the values, under WINEDEBUG=fixme+explorerframe. Later calls are
# silent: what follows the first update is the seam tests' part.
# A postpone (the thumbnail toolbar's command, posted as the shell posts it) shows in the tooltip,
# which Wine logs at every call.
#   taskbar_test.sh shutdown | no-action | postpone
#     (关机 ticked, as the program starts | neither box ticked | 关机, then 推迟10分钟 twice)
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/scheduler_trace.sh"

# The first logged call of taskbar method NAME, e.g.
#   fixme:explorerframe:taskbar_list_SetProgressValue iface 0140A2B8, hwnd 00010064, ullCompleted 0, ullTotal 1d4c0 stub!
first_call() { grep -a -m1 -E "fixme:explorerframe:[A-Za-z_]*_$1 " "$LOG" | tr -d '\r'; }
logged() { [ -n "$(first_call "$1")" ]; }
# The value after "NAME " in a logged call, up to the next comma or space.
logged_field() { sed -nE "s/.* $2 ([^, ]+).*/\1/p" <<<"$1"; }
# The wide text of a logged call (L"..." with \XXXX escapes of UTF-16 units) as UTF-8.
logged_text() {
  sed -nE 's/.* L"(([^"\\]|\\.)*)".*/\1/p' <<<"$1" | perl -CO -pe 's/\\([0-9a-f]{4})/chr(hex($1))/ge'
}
# The tooltip for a firing SECONDS after Unix time T: "将于 H时M分 关机".
tooltip_at() { date -d "@$(($1 + $2))" "+将于 %-H时%-M分 关机"; }

scenario=${1:?scenario}
e2e_start_session "taskbar-$scenario"
LOG="$QUORVEL_ARTEFACTS/${E2E_NAME}-exe.log"
: >"$LOG"
WINEDEBUG=fixme+explorerframe e2e_start_exe
echo "log: $LOG"
e2e_read_layout
hwnd=$(e2e_field "$(e2e_line "$PROBE" "window ")" hwnd)

# The announcement first, with nothing armed: the button is left alone, or the first calls logged
# below would not carry the countdown.
posted=$(e2e_probe post TaskbarButtonCreated --wait 10) || e2e_abort "could not post TaskbarButtonCreated"
echo "$posted"
e2e_check "announced to the program's window" "$hwnd" "$(e2e_field "$posted" hwnd)"

# Every logged tooltip's text, oldest first, one a line.
tooltips() {
  grep -a -E "fixme:explorerframe:[A-Za-z_]*_SetThumbnailTooltip " "$LOG" | tr -d '\r' |
    while IFS= read -r line; do logged_text "$line"; done
}
# Whether the last logged tooltip is TEXT.
last_tooltip_is() { [ "$(tooltips | tail -n1)" = "$1" ]; }

case $scenario in
shutdown | postpone) flags=2 ;;  # TBPF_NORMAL
no-action)
  flags=8  # TBPF_PAUSED: the firing will do nothing
  click_control $ID_SHUTDOWN
  e2e_check_until 5 "关机 unticked" 0 control_field $ID_SHUTDOWN checked
  ;;
*) e2e_abort "unknown scenario $scenario" ;;
esac

# Two minutes.
choose_minutes 2
wait_clear_of_a_new_minute
before=$(date +%s)
click_control $ID_OK
after=$(date +%s)
check_press_in_one_minute "$before" "$after"
e2e_until 20 logged SetThumbnailTooltip || e2e_fail "no tooltip set within 20 s of 确定"
if [ "$scenario" = no-action ]; then
  # Armed, then asked for the action; the clock keeps the button current while the box is open.
  box=$(e2e_probe box --wait 10) || e2e_fail "no message box without a ticked box"
  e2e_check "message" "您要选择是关机还是睡眠！" "$(e2e_field "$box" text)"
  dismiss_box "the message"
else
  e2e_probe box --wait 0 >/dev/null && e2e_fail "a message box after a valid choice"
fi

state=$(first_call SetProgressState)
value=$(first_call SetProgressValue)
tooltip=$(first_call SetThumbnailTooltip)
printf '%s\n' "$state" "$value" "$tooltip"
# Windows' handles are printed without 0x, in eight digits.
logged_hwnd=0x$(logged_field "$state" hwnd | tr a-f A-F)
e2e_check "SetProgressState: window" "$hwnd" "$logged_hwnd"
e2e_check "SetProgressState: flags" "$flags" "$(logged_field "$state" flags)"
e2e_check "SetProgressValue: window" "$hwnd" "0x$(logged_field "$value" hwnd | tr a-f A-F)"
e2e_check "SetProgressValue: total (120000 ms, hex)" 1d4c0 "$(logged_field "$value" ullTotal)"
completed=$((16#$(logged_field "$value" ullCompleted)))
[ "$completed" -lt 5000 ] || e2e_fail "SetProgressValue: ${completed} ms run at the first update, not about 0"
e2e_check "SetThumbnailTooltip: window" "$hwnd" "0x$(logged_field "$tooltip" hwnd | tr a-f A-F)"
text=$(logged_text "$tooltip")
if [ "$scenario" = no-action ]; then
  e2e_check "tooltip" "未选择关机或睡眠" "$text"
else
  # The firing is two minutes after the press, which fell between `before` and `after`, in one minute.
  e2e_check "tooltip" "$(tooltip_at "$before" 120)" "$text"
fi
e2e_screenshot "taskbar-$scenario-armed"

if [ "$scenario" = postpone ]; then
  # The toolbar's button was added with the first update; each postpone moves the firing ten
  # minutes later, and the tooltip says so at once.
  logged ThumbBarAddButtons || e2e_fail "no thumbnail toolbar"
  e2e_check "ThumbBarAddButtons: window" "$hwnd" "0x$(logged_field "$(first_call ThumbBarAddButtons)" hwnd | tr a-f A-F)"
  for later in 600 1200; do
    posted=$(e2e_probe post 0x0111 --wparam $(((0x1800 << 16) | 1)) --wait 5) ||
      e2e_fail "could not post the postpone command"
    expected=$(tooltip_at "$before" $((120 + later)))
    if e2e_until 5 last_tooltip_is "$expected"; then echo "ok: postponed by ${later} s: [$(tooltips | tail -n1)]"
    else e2e_fail "postponed by ${later} s: expected [$expected], got [$(tooltips | tail -n1)]"; fi
  done
  e2e_screenshot "taskbar-postponed"
fi

e2e_key Escape
e2e_wait_exit 20 || e2e_fail "Esc did not end the program"
e2e_check "exit code" 0 "$E2E_EXIT_CODE"
e2e_finish
