#!/usr/bin/env bash
# The real program under another ANSI code page than 936, as the user of an English (1252), a
# Traditional Chinese (950) or a Japanese (932) Windows, or of one with the UTF-8 setting (65001),
# sees it: the window's texts, the clock, both message boxes (caption, text and the skinned OK
# button), the last-minute window's buttons, all read as UTF-16 as they show, and every window a
# Unicode one; the window's screenshot is compared with the same program's under 936, outside the
# clock. The program runs from a folder named in Hangul and Cyrillic, which code page 936 cannot
# name, and that folder is its current directory.
#   code_page_test.sh LOCALE CODE_PAGE [UNLIKE...]
# UNLIKE: the controls of the layout table that Wine draws in another font under LOCALE than
# under 936, left out of the comparison (of a group box the band of its caption, above its
# controls).
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/scheduler_trace.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/pixels.sh"

locale=${1:?locale} code_page=${2:?code page}
shift 2
unlike=("$@")

e2e_start_session "code-page-$code_page"
raw=$(mktemp)
trap 'rm -f "$raw"; e2e_stop' EXIT
readonly FOLDER_NAME="프로그램 Программа"
mkdir -p "$WINEPREFIX/drive_c/$FOLDER_NAME" && cp "$QUORVEL_EXE" "$WINEPREFIX/drive_c/$FOLDER_NAME/" ||
  e2e_abort "cannot copy the program"
QUORVEL_EXE="$WINEPREFIX/drive_c/$FOLDER_NAME/$(basename "$QUORVEL_EXE")"

# Whether the latest screenshot shows the main window painted: the clock has ticked and the skin
# has drawn 按钮1.
clock_text() { control_field "$(e2e_child_id 编辑框1)" text; }
window_painted() {
  local bx by bw bh
  read -r bx by bw bh <<<"$(place 按钮1)"
  [ -n "$(clock_text)" ] && pixel_is $((bx + 1)) $((by + bh / 2)) $BUTTON_FRAME
}

# Starts the program under LOCALE and waits for its window, painted, in screenshot NAME.
start_under() {
  LANG=$1 LC_ALL=$1 e2e_start_exe
  e2e_read_layout
  snap_until "$2" 15 window_painted
}

# The rectangles ("X0,Y0 X1,Y1" on the screen) that the comparison leaves out: the edit box inside
# its outer frame line, where the clock and the caret change (the caret follows the text's width,
# and touches the inner frame line), and what UNLIKE names.
left_out() {
  local x y w h name first_child
  read -r x y w h <<<"$(place 编辑框1)"
  echo "$((x + 1)),$((y + 1)) $((x + w - 2)),$((y + h - 2))"
  for name in "${unlike[@]}"; do
    read -r x y w h <<<"$(place "$name")"
    if [ "$(grep "^$name|" <<<"$E2E_LAYOUT" | cut -d'|' -f3)" = GroupBox ]; then
      # The caption band: down to the first of the controls placed in the box.
      first_child=$(printf '%s\n' "$PROBE" | grep "^control .* parent=$(e2e_child_id "$name") " |
        sed -E 's/.* rect=[0-9-]+,([0-9-]+),.*/\1/' | sort -n | head -n1)
      h=$((OY + first_child - y))
    fi
    echo "$x,$y $((x + w - 1)),$((y + h - 1))"
  done
}

# Screenshot FILE's window area with the left-out rectangles painted over, as PNG into OUT.
compared_part() {
  local draw=() box x y w h
  while read -r box; do draw+=(-draw "rectangle $box"); done <<<"$(left_out)"
  IFS=, read -r x y w h <<<"$(e2e_field "$(e2e_line "$PROBE" "window ")" rect)"
  convert "$1" -fill magenta "${draw[@]}" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

# --- The same program under 936 ---------------------------------------------------------------
start_under zh_CN.UTF-8 "code-page-$code_page-as-936"
reference=$shot
compared_part "$reference" "$QUORVEL_ARTEFACTS/code-page-$code_page-as-936-compared.png"
e2e_probe post 0x0010 >/dev/null || e2e_fail "could not close the window under 936"  # WM_CLOSE
e2e_wait_exit 15 || e2e_abort "the program did not end under 936"

# --- Under LOCALE ------------------------------------------------------------------------------
start_under "$locale" "code-page-$code_page"
compared_part "$shot" "$QUORVEL_ARTEFACTS/code-page-$code_page-compared.png"
differing=$(compare -metric AE "$QUORVEL_ARTEFACTS/code-page-$code_page-as-936-compared.png" \
  "$QUORVEL_ARTEFACTS/code-page-$code_page-compared.png" "$QUORVEL_ARTEFACTS/code-page-$code_page-difference.png" 2>&1)
e2e_check "pixels that differ from the window under 936, outside the clock${unlike:+ and ${unlike[*]}}" 0 "$differing"
echo "difference: $QUORVEL_ARTEFACTS/code-page-$code_page-difference.png"

window=$(e2e_line "$PROBE" "window ")
pid=$(e2e_field "$window" pid)
cwd=$(e2e_field "$(e2e_probe cwd "$pid")" path)
e2e_check "current directory" "C:\\$FOLDER_NAME" "${cwd%\\}"
e2e_check_texts "$PROBE"
e2e_check "Unicode windows (the window and each control)" \
  "$(printf '%s\n' "$PROBE" | grep -cE '^(window|control) ')" "$(printf '%s\n' "$PROBE" | grep -c ' unicode=1 ')"
check_present_time "the clock" clock_text

read -r bx by bw bh <<<"$(place 按钮1)"
face=$(pixel "$bx" $((by + bh / 2)))

# 确定 with nothing chosen: the first message; one hour and neither action: the second.
click_control "$ID_OK"
box=$(e2e_probe box --wait 10) || e2e_abort "no message box after 确定 without a time"
e2e_check "first message box caption" "信息：" "$(e2e_field "$box" caption)"
e2e_check "first message box text" "您要选择关机或睡眠的时间哦！" "$(e2e_field "$box" text)"
check_message_box "the first message box" "code-page-$code_page-box-no-time"
answer_box "the first message box"
click_control "$ID_HOURS" 20
e2e_key Down
click_control "$ID_SHUTDOWN" 6
e2e_check_until 5 "关机 unticked" 0 control_field "$ID_SHUTDOWN" checked
click_control "$ID_OK"
box=$(e2e_probe box --wait 10) || e2e_abort "no message box after 确定 without an action"
e2e_check "second message box caption" "信息：" "$(e2e_field "$box" caption)"
e2e_check "second message box text" "您要选择是关机还是睡眠！" "$(e2e_field "$box" text)"
check_message_box "the second message box" "code-page-$code_page-box-no-action"
answer_box "the second message box"

# One minute with 关机, which is all of it the last minute: the last-minute window at once.
click_control "$ID_SHUTDOWN" 6
e2e_check_until 5 "关机 ticked again" 1 control_field "$ID_SHUTDOWN" checked
click_control "$ID_HOURS" 20
e2e_key Home
choose_minutes 1
click_control "$ID_OK"
lines=$(e2e_probe last-minute --wait 10) || e2e_abort "no last-minute window after 确定 for one minute"
echo "$lines"
e2e_screenshot "code-page-$code_page-last-minute"
[[ $(e2e_field "$(e2e_line "$lines" "last_minute ")" text) =~ ^[0-9]+秒后关机（[0-9]+时[0-9]+分）$ ]] ||
  e2e_fail "the last-minute window's text: [$(e2e_field "$(e2e_line "$lines" "last_minute ")" text)]"
e2e_check "the last-minute window's buttons" "推迟10分钟,取消倒计时" \
  "$(printf '%s\n' "$lines" | grep '^button ' | while read -r b; do e2e_field "$b" text; done | paste -sd,)"
# 取消倒计时 closes the window, which ends the program and its countdown.
IFS=, read -r x y w h <<<"$(e2e_field "$(e2e_line "$lines" "button id=2 ")" rect)"
e2e_click $((x + w / 2)) $((y + h / 2))
e2e_wait_exit 15 || e2e_fail "取消倒计时 did not end the program"
e2e_check "exit code" 0 "$E2E_EXIT_CODE"
e2e_finish
