#!/usr/bin/env bash
# The real program's main window as a user gets it: where it is, what it holds (also as another
# program asking in ANSI reads it), where the focus is, and that Esc closes it with exit code 0.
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
e2e_check_texts "$probe" ansi
e2e_check "outer rectangle" "200,188,624,392" "$(e2e_field "$window" rect)"
e2e_check "window visible" 1 "$(e2e_field "$window" visible)"
e2e_check "window active" 1 "$(e2e_field "$window" active)"
e2e_check "initial focus (编辑框1)" "$(e2e_child_id 编辑框1)" "$(e2e_field "$window" focus)"
e2e_check "number of controls" "$(printf '%s\n' "$E2E_LAYOUT" | wc -l)" "$(printf '%s\n' "$probe" | grep -c '^control ')"

while IFS='|' read -r name _ _ parent in_parent place _ visible _ items; do
  id=$(e2e_child_id "$name")
  line=$(e2e_line "$probe" "control id=$id ")
  if [ -z "$line" ]; then e2e_fail "no control $name with child id $id"; continue; fi
  IFS=, read -r _ _ width height <<<"$in_parent"
  e2e_check "$name parent" "$(e2e_child_id "$parent")" "$(e2e_field "$line" parent)"
  e2e_check "$name place" "$place,$width,$height" "$(e2e_field "$line" rect)"
  e2e_check "$name visible" "$([ "$visible" = yes ] && echo 1 || echo 0)" "$(e2e_field "$line" visible)"
  if [ -n "$items" ]; then
    e2e_check "$name selection" -1 "$(e2e_field "$line" selection)"
    e2e_check "$name first line" 0 "$(e2e_field "$line" top)"
  fi
done <<<"$E2E_LAYOUT"

e2e_check "选择框1 ticked" 1 "$(e2e_field "$(e2e_line "$probe" "control id=$(e2e_child_id 选择框1) ")" checked)"
e2e_check "选择框2 not ticked" 0 "$(e2e_field "$(e2e_line "$probe" "control id=$(e2e_child_id 选择框2) ")" checked)"

e2e_key Escape
e2e_wait_exit 15 || e2e_fail "Esc did not end the program"
e2e_check "exit code after Esc" 0 "$E2E_EXIT_CODE"
e2e_probe gone --wait 5 || e2e_fail "a main window is still there"
e2e_finish
