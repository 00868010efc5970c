#!/usr/bin/env bash
# The real program's main window as a user gets it: where it is, what it holds, where the focus
# is, and that Esc closes it with exit code 0.
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"

e2e_start_session window
e2e_start_exe
probe=$(e2e_window 30) || e2e_abort "the main window did not appear"
sleep 1.5  # let the clock tick once and the skin paint, for the screenshot
e2e_screenshot window-as-shown
probe=$(e2e_window 5)
echo "$probe" > "$QUORVEL_ARTEFACTS/window-probe.txt"
echo "probe output: $QUORVEL_ARTEFACTS/window-probe.txt"

window=$(e2e_line "$probe" "window ")
e2e_check "caption" "Quorvel定时关机工具" "$(e2e_field "$window" caption)"
e2e_check "outer rectangle" "200,188,624,392" "$(e2e_field "$window" rect)"
e2e_check "window visible" 1 "$(e2e_field "$window" visible)"
e2e_check "window active" 1 "$(e2e_field "$window" active)"
e2e_check "initial focus (编辑框1, child id 110)" 110 "$(e2e_field "$window" focus)"
e2e_check "number of controls" 15 "$(printf '%s\n' "$probe" | grep -c '^control ')"

# child id | parent's child id (0 = the window) | place in the window's client area | visible | text
while IFS='|' read -r id parent rect visible text; do
  line=$(e2e_line "$probe" "control id=$id ")
  if [ -z "$line" ]; then e2e_fail "no control with child id $id"; continue; fi
  e2e_check "control $id parent" "$parent" "$(e2e_field "$line" parent)"
  e2e_check "control $id place" "$rect" "$(e2e_field "$line" rect)"
  e2e_check "control $id visible" "$visible" "$(e2e_field "$line" visible)"
  # 编辑框1 shows the clock once it has ticked; its text belongs to the clock's own tests.
  if [ "$id" != 110 ]; then e2e_check "control $id text" "$text" "$(e2e_field "$line" text)"; fi
done <<'TABLE'
100|0|38,16,536,112|1|当前时间
110|100|64,56,464,56|1|
120|0|0,32,40,32|0|
130|0|40,176,536,120|1|关机设置
140|130|48,235,88,32|1|我要在
150|130|200,233,104,32|1|小时
160|130|368,231,88,32|1|分后
170|130|88,238,96,24|1|
180|0|256,237,96,24|1|
190|130|498,218,48,48|1|或
200|130|421,216,80,16|1|关机
210|0|423,256,57,16|1|睡眠
220|0|240,312,120,40|1|确定
230|0|0,128,48,48|0|
240|0|56,296,120,64|1|
TABLE

e2e_check "选择框1 ticked" 1 "$(e2e_field "$(e2e_line "$probe" "control id=200 ")" checked)"
e2e_check "选择框2 not ticked" 0 "$(e2e_field "$(e2e_line "$probe" "control id=210 ")" checked)"
hours=$(seq -s, 0 24 | sed 's/[0-9]*/"&"/g'),'""'
minutes=$(seq -s, 0 60 | sed 's/[0-9]*/"&"/g'),'"",""'
for list in "170|26|$hours" "180|63|$minutes"; do
  IFS='|' read -r id count items <<<"$list"
  line=$(e2e_line "$probe" "control id=$id ")
  e2e_check "list $id items" "$count" "$(e2e_field "$line" count)"
  e2e_check "list $id selection" -1 "$(e2e_field "$line" selection)"
  e2e_check "list $id first line" 0 "$(e2e_field "$line" top)"
  e2e_check "list $id item texts" "$items" "$(printf '%s\n' "$line" | sed 's/.* items=//')"
done

e2e_key Escape
e2e_wait_exit 15 || e2e_fail "Esc did not end the program"
e2e_check "exit code after Esc" 0 "$E2E_EXIT_CODE"
e2e_probe gone --wait 5 || e2e_fail "a main window is still there"
e2e_finish
