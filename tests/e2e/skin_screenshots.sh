#!/usr/bin/env bash
# The program's own look on screen: the whole window, 确定 (按钮1) under the mouse and held down,
# and both of the program's message boxes, saved as screenshots; a few pixels of 按钮1 and of the
# clock's edit frame are checked in them.
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"

# The colour of screen pixel (X, Y) in screenshot FILE, as RRGGBB.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr -d '#' | tr a-f A-F
}

# Checks that pixel (X, Y) of FILE is within TOLERANCE of RRGGBB in every channel.
check_pixel() {
  local what=$1 file=$2 x=$3 y=$4 want=$5 tolerance=${6:-0} got
  got=$(pixel "$file" "$x" "$y")
  if [ -z "$got" ]; then e2e_fail "$what: no pixel at ($x,$y)"; return; fi
  local i far=0
  for i in 0 2 4; do
    local d=$(( 16#${got:$i:2} - 16#${want:$i:2} ))
    [ ${d#-} -gt "$tolerance" ] && far=1
  done
  if [ $far -eq 1 ]; then e2e_fail "$what at ($x,$y): expected #$want (+-$tolerance), got #$got"
  else echo "ok: $what at ($x,$y) = #$got"; fi
}

# Saves screenshot NAME and keeps its path in $shot.
snap() {
  local line
  line=$(e2e_screenshot "$1") || e2e_fail "no screenshot $1"
  echo "$line"
  shot=${line#screenshot: }
}

e2e_start_session skin
e2e_start_exe
e2e_read_layout
probe=$PROBE ox=$OX oy=$OY
sleep 1.5

place() { e2e_field "$(e2e_line "$probe" "control id=$1 ")" rect; }
IFS=, read -r bx by bw bh <<<"$(place 220)"   # 按钮1
IFS=, read -r ex ey ew eh <<<"$(place 110)"   # 编辑框1
IFS=, read -r lx ly lw lh <<<"$(place 170)"   # 列表框1 (hours)
IFS=, read -r kx ky kw kh <<<"$(place 200)"   # 选择框1
bx=$((ox + bx)); by=$((oy + by)); ex=$((ox + ex)); ey=$((oy + ey))

snap skin-window
# 按钮1: button face outside, the silver frame with its cut corners, the normal or default ring.
face=$(pixel "$shot" "$bx" $((by + bh / 2)))
check_pixel "按钮1 frame, left" "$shot" $((bx + 1)) $((by + bh / 2)) 003C74
check_pixel "按钮1 frame, bottom" "$shot" $((bx + bw / 2)) $((by + bh - 2)) 003C74
check_pixel "按钮1 cut corner" "$shot" $((bx + 1)) $((by + 1)) "$face"
check_pixel "按钮1 inside the corner" "$shot" $((bx + 2)) $((by + 2)) 003C74
check_pixel "按钮1 face, top" "$shot" $((bx + 5)) $((by + 4)) FCFCFB 4
# 编辑框1: read-only, so 0xD7C5C6 outside and button face inside.
check_pixel "编辑框1 outer frame, left" "$shot" "$ex" $((ey + eh / 2)) C6C5D7
check_pixel "编辑框1 outer frame, top" "$shot" $((ex + ew / 2)) "$ey" C6C5D7
check_pixel "编辑框1 inner frame, left" "$shot" $((ex + 1)) $((ey + eh / 2)) "$face"
check_pixel "编辑框1 inner frame, bottom" "$shot" $((ex + ew / 2)) $((ey + eh - 2)) "$face"

# Hot: the pointer over 按钮1 gives the hot ring, 0xCFF0FF at its top.
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
sleep 0.5
snap skin-button-hot
check_pixel "按钮1 hot ring, top" "$shot" $((bx + 6)) $((by + 2)) FFF0CF 8

# Leaving: the ring goes back to normal (white at its top) once the leave notification arrives.
xdotool mousemove $((bx + bw / 2)) $((by + bh + 40))
sleep 1
snap skin-button-left
check_pixel "按钮1 ring after the pointer left, top" "$shot" $((bx + 6)) $((by + 2)) FFFFFF 8
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
sleep 0.5

# Pressed: the flat 0xCEE3EF ring and the pressed face, 0xC5B2B3 at its top.
xdotool mousedown 1
sleep 0.5
snap skin-button-pressed
check_pixel "按钮1 pressed ring" "$shot" $((bx + 6)) $((by + 2)) EFE3CE
check_pixel "按钮1 pressed face, top" "$shot" $((bx + 5)) $((by + 4)) B3B2C5 8
# Releasing it presses 确定 with no time chosen: the first message box.
xdotool mouseup 1
box=$(e2e_probe box --wait 10) || e2e_abort "no message box after 确定 without a time"
e2e_check "first message box" "您要选择关机或睡眠的时间哦！" "$(e2e_field "$box" text)"
sleep 0.5
snap skin-box-no-time
e2e_probe box --press ok >/dev/null || e2e_fail "could not answer the first message box"
e2e_probe box --wait 0 >/dev/null && e2e_fail "the first message box is still there"

# One hour, neither action ticked, then 确定: the second message box. (The countdown armed here
# is an hour long; the session ends long before.)
e2e_click $((ox + lx + lw / 2)) $((oy + ly + lh / 2))
e2e_key Down
e2e_click $((ox + kx + 6)) $((oy + ky + kh / 2))
probe=$(e2e_window 5)
e2e_check "选择框1 unticked" 0 "$(e2e_field "$(e2e_line "$probe" "control id=200 ")" checked)"
e2e_check "选择框2 unticked" 0 "$(e2e_field "$(e2e_line "$probe" "control id=210 ")" checked)"
e2e_click $((bx + bw / 2)) $((by + bh / 2))
box=$(e2e_probe box --wait 10) || e2e_abort "no message box after 确定 without an action"
e2e_check "second message box" "您要选择是关机还是睡眠！" "$(e2e_field "$box" text)"
sleep 0.5
snap skin-box-no-action
e2e_probe box --press ok >/dev/null || e2e_fail "could not answer the second message box"
e2e_finish
