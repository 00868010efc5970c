#!/usr/bin/env bash
# The program's own look on screen: the whole window, 确定 (按钮1) under the mouse and held down,
# the check boxes after a click on 睡眠, and both of the program's message boxes, saved as
# screenshots. Their pixels are checked: 按钮1, the clock's edit frame, both group boxes, both
# check boxes and each message box with its 确定 button. Places come from the probe's rectangles.
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"
. "$QUORVEL_SOURCE_DIR/tests/e2e/pixels.sh"

# Colours as RRGGBB (see pixels.sh).
readonly GROUP_FRAME=BFB8BF CHECK_FRAME=185184 TICK=21A221
readonly BOX_CORNER_TOP_LEFT=DEDFD6 BOX_CORNER_TOP_RIGHT=F7F3EF BOX_CORNER_BOTTOM_LEFT=F7F3EF
readonly BOX_CORNER_BOTTOM_RIGHT=FFFFFF
readonly CYAN=00FFFF RED=FF0000
# Where a caption is, its blended edges included, is found by the pixels this close to its colour;
# the colour itself is checked within ROUNDING.
readonly CAPTION_INK=16
# The tick in the 7 x 7 square inside a check box: '#' is the tick's colour.
readonly TICK_SHAPE='......# .....## #...### ##.###. #####.. .###... ..#....'
readonly NO_TICK='....... ....... ....... ....... ....... ....... .......'

e2e_start_session skin
raw=$(mktemp)
trap 'rm -f "$raw"; e2e_stop' EXIT
e2e_start_exe
e2e_read_layout

read -r bx by bw bh <<<"$(place 按钮1)"
read -r ex ey ew eh <<<"$(place 编辑框1)"
read -r lx ly lw lh <<<"$(place 列表框1)"   # the hours

# --- Group boxes --------------------------------------------------------------------------------
# Group box NAME with its caption in RRGGBB: the frame from the caption's middle down, with cut
# corners, open under the centred caption.
check_group_box() {
  local what=$1 x y w h caption=$3 back top row
  read -r x y w h <<<"$(place "$2")"
  back=$(pixel "$x" "$y")  # the caption band is filled with the background
  # The frame line's row: the first one of the frame's colour a few pixels in from the left.
  top=$(mask $((x + 5)) "$y" 1 $((h / 2)) $GROUP_FRAME | tr ' ' '\n' | grep -n -m1 '#' | cut -d: -f1)
  if [ -z "$top" ] || [ "$top" -lt 2 ]; then
    e2e_fail "$what: no frame line below a caption (first frame row: ${top:-none})"
    return
  fi
  top=$((top - 1))
  echo "$what: frame line at row $top of $h, background #$back"
  local r=$((x + w - 1)) b=$((y + h - 1)) t=$((y + top))
  check_pixel "$what frame, left" "$x" $((y + h / 2)) $GROUP_FRAME
  check_pixel "$what frame, right" "$r" $((y + h / 2)) $GROUP_FRAME
  check_pixel "$what frame, bottom" $((x + w / 2)) "$b" $GROUP_FRAME
  check_pixel "$what frame, top right" $((r - 5)) "$t" $GROUP_FRAME
  local corner cx cy dx dy
  for corner in "top-left $x $t 1 1" "top-right $r $t -1 1" "bottom-left $x $b 1 -1" "bottom-right $r $b -1 -1"; do
    read -r corner cx cy dx dy <<<"$corner"
    check_pixel "$what $corner corner cut" "$cx" "$cy" "$back"
    check_pixel "$what $corner corner cut, along the top or bottom" $((cx + 2 * dx)) "$cy" "$back"
    check_pixel "$what $corner corner cut, along the side" "$cx" $((cy + 2 * dy)) "$back"
    check_pixel "$what $corner corner rounded" $((cx + 2 * dx)) $((cy + dy)) $GROUP_FRAME
    check_pixel "$what $corner corner rounded, side" $((cx + dx)) $((cy + 2 * dy)) $GROUP_FRAME
    check_pixel "$what $corner corner, the top or bottom line goes on" $((cx + 3 * dx)) "$cy" $GROUP_FRAME
    check_pixel "$what $corner corner, the side goes on" "$cx" $((cy + 3 * dy)) $GROUP_FRAME
  done
  # The top line, left to right: three cut pixels, the frame, the opening, the frame, three cut.
  row=$(mask "$x" "$t" "$w" 1 $GROUP_FRAME)
  if ! [[ $row =~ ^\.{3}(#+)(\.+)(#+)\.{3}$ ]]; then
    e2e_fail "$what: the top line is not frame, opening, frame: $row"
    return
  fi
  local open_from=$((x + 3 + ${#BASH_REMATCH[1]})) open_width=${#BASH_REMATCH[2]}
  local open_to=$((open_from + open_width - 1))
  echo "$what: top line open from x=$open_from to $open_to"
  # Centred on whole pixels: the room either side differs by the odd pixel of the free width.
  local skew=$((open_from - x - (r - open_to)))
  [ ${skew#-} -le 1 ] || e2e_fail "$what: the opening is not centred ($open_from..$open_to in $x..$r)"
  # The opening ends in background, five pixels each side of the caption's box.
  check_mask "$what opening's ends are background" "#####" "$open_from" "$t" 5 1 "$back"
  check_mask "$what opening's ends are background, right" "#####" $((open_to - 4)) "$t" 5 1 "$back"
  # The caption: text pixels in its colour above and across the line, only over the opening; its
  # glyphs' full strokes in the colour itself.
  local band=$((2 * top + 2)) inside outside in_colour
  inside=$(marks "$open_from" "$y" "$open_width" "$band" "$caption" $CAPTION_INK)
  outside=$(($(marks "$x" "$y" "$w" "$band" "$caption" $CAPTION_INK) - inside))
  e2e_check "$what caption pixels beside the opening" 0 "$outside"
  if [ "$inside" -lt 40 ]; then
    e2e_fail "$what caption: $inside pixels of #$caption over the opening, expected text"
    return
  fi
  echo "ok: $what caption: $inside pixels of #$caption over the opening"
  in_colour=$(marks "$open_from" "$y" "$open_width" "$band" "$caption" $ROUNDING)
  if [ "$in_colour" -lt 20 ]; then
    e2e_fail "$what caption: $in_colour pixels in #$caption itself, expected its strokes"
    return
  fi
  echo "ok: $what caption: $in_colour pixels in #$caption itself"
  local rows first last
  rows=$(mask "$open_from" "$y" "$open_width" "$band" "$caption" $CAPTION_INK | tr ' ' '\n' |
    awk '{ for (i = 1; i <= length($0); i++) if (substr($0, i, 1) == "#") { if (!f || i < f) f = i; if (i > l) l = i } }
         END { print f - 1, l - 1 }')
  read -r first last <<<"$rows"
  # The opening is the caption's text cell and five pixels each side; the glyphs' ink lies inside
  # the cell by their side bearings, which differ between the first and the last glyph by a pixel
  # or two: a skew of up to 4 (two pixels off the middle; 0 and 1 measured).
  skew=$((first + last - (open_width - 1)))
  if [ ${skew#-} -le 4 ]; then echo "ok: $what caption centred in the opening (text from $first to $last of $open_width)"
  else e2e_fail "$what caption is not centred in the opening (text from $first to $last of $open_width)"; fi
}

# --- Check boxes --------------------------------------------------------------------------------
# Check box NAME, not under the pointer: the 13 x 13 box at the left, vertically centred, framed,
# with the normal interior gradient, and the tick (TICKED 1) or none (0).
check_check_box() {
  local what=$1 x y w h ticked=$3 top
  read -r x y w h <<<"$(place "$2")"
  top=$((y + (h - 13) / 2))
  check_mask "$what box frame" "$(box_frame_mask)" "$x" "$top" 13 13 $CHECK_FRAME
  # The interior is a gradient of 11 x 11 pixels from the corner colours.
  local corner cx cy
  for corner in "top left 0 0" "top right 10 0" "bottom left 0 10" "bottom right 10 10"; do
    read -r _ _ cx cy <<<"$corner"
    check_gradient_pixel "$what interior, ${corner% * *}" $((x + 1 + cx)) $((top + 1 + cy)) "$cx" "$cy" 11 11 \
      $BOX_CORNER_TOP_LEFT $BOX_CORNER_TOP_RIGHT $BOX_CORNER_BOTTOM_LEFT $BOX_CORNER_BOTTOM_RIGHT
  done
  if [ "$ticked" -eq 1 ]; then check_mask "$what tick" "$TICK_SHAPE" $((x + 3)) $((top + 3)) 7 7 $TICK
  else check_mask "$what without a tick" "$NO_TICK" $((x + 3)) $((top + 3)) 7 7 $TICK; fi
}
box_frame_mask() {
  local full='#############' side='#...........#' i rows
  rows=$full
  for ((i = 0; i < 11; i++)); do rows+=" $side"; done
  echo "$rows $full"
}
# Whether check box NAME shows the tick (TICKED 1) or none, with its normal interior.
tick_shown() {
  local x y w h top want=$NO_TICK
  read -r x y w h <<<"$(place "$1")"
  top=$((y + (h - 13) / 2))
  [ "$2" -eq 1 ] && want=$TICK_SHAPE
  [ "$(mask $((x + 3)) $((top + 3)) 7 7 $TICK)" = "$want" ] &&
    pixel_is $((x + 1)) $((top + 1)) $BOX_CORNER_TOP_LEFT $ROUNDING
}

control_checked() { e2e_field "$(e2e_line "$(e2e_window 5)" "control id=$(e2e_child_id "$1") ")" checked; }

# --- The window as it starts --------------------------------------------------------------------
window_painted() {
  pixel_is $((bx + 1)) $((by + bh / 2)) $BUTTON_FRAME && pixel_is "$ex" $((ey + eh / 2)) C6C5D7 &&
    tick_shown 选择框1 1
}
snap_until skin-window 15 window_painted
# 按钮1: button face outside, the silver frame with its cut corners, the normal or default ring.
face=$(pixel "$bx" $((by + bh / 2)))
check_pixel "按钮1 frame, left" $((bx + 1)) $((by + bh / 2)) $BUTTON_FRAME
check_pixel "按钮1 frame, bottom" $((bx + bw / 2)) $((by + bh - 2)) $BUTTON_FRAME
check_pixel "按钮1 cut corner" $((bx + 1)) $((by + 1)) "$face"
check_pixel "按钮1 inside the corner" $((bx + 2)) $((by + 2)) $BUTTON_FRAME
check_pixel "按钮1 face, top" $((bx + 5)) $((by + 4)) $FACE_TOP $ROUNDING
check_caption_centred 按钮1 "$bx" "$by" "$bw" "$bh" 6
# 编辑框1: read-only, so 0xD7C5C6 outside and button face inside.
check_pixel "编辑框1 outer frame, left" "$ex" $((ey + eh / 2)) C6C5D7
check_pixel "编辑框1 outer frame, top" $((ex + ew / 2)) "$ey" C6C5D7
check_pixel "编辑框1 inner frame, left" $((ex + 1)) $((ey + eh / 2)) "$face"
check_pixel "编辑框1 inner frame, bottom" $((ex + ew / 2)) $((ey + eh - 2)) "$face"
check_group_box 分组框1 分组框1 $CYAN
check_group_box 分组框2 分组框2 $RED
check_check_box 选择框1 选择框1 1
check_check_box 选择框2 选择框2 0

# --- A jump across 按钮1 ------------------------------------------------------------------------
# The pointer lands on 按钮1 and leaves the window before the program has handled the move onto
# it. Some Win32 implementations then never send the leave notification; 按钮1 must be back to
# normal within a second all the same (and turn hot and normal again on a slow pass below).
IFS=, read -r wx wy ww wh <<<"$(e2e_field "$(e2e_line "$PROBE" "window ")" rect)"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) mousemove $((bx + bw / 2)) $((wy + wh + 60))
sleep 1
snap skin-button-jumped-across
check_pixel "按钮1 ring a second after the pointer jumped across it, top" $((bx + 6)) $((by + 2)) FFFFFF $ROUNDING
# After a jump between two programs' windows Wine may keep the older of the two positions; a move
# within the window's own background puts its idea of the pointer right again.
xdotool mousemove $((bx + bw / 2)) $((by - 8))

# --- 按钮1 under the mouse ----------------------------------------------------------------------
# Hot: the pointer over 按钮1 gives the hot ring, 0xCFF0FF at its top.
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
snap_until skin-button-hot 5 pixel_is $((bx + 6)) $((by + 2)) FFF0CF $ROUNDING
check_pixel "按钮1 hot ring, top" $((bx + 6)) $((by + 2)) FFF0CF $ROUNDING

# Leaving: the ring goes back to normal (white at its top) once the leave notification arrives.
xdotool mousemove $((bx + bw / 2)) $((by + bh + 40))
snap_until skin-button-left 5 pixel_is $((bx + 6)) $((by + 2)) FFFFFF $ROUNDING
check_pixel "按钮1 ring after the pointer left, top" $((bx + 6)) $((by + 2)) FFFFFF $ROUNDING
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
e2e_until 5 snap_holds skin-button-hot-again pixel_is $((bx + 6)) $((by + 2)) FFF0CF $ROUNDING ||
  e2e_fail "按钮1 did not turn hot again"

# Pressed: the flat 0xCEE3EF ring and the pressed face, 0xC5B2B3 at its top.
xdotool mousedown 1
snap_until skin-button-pressed 5 pixel_is $((bx + 6)) $((by + 2)) EFE3CE
check_pixel "按钮1 pressed ring" $((bx + 6)) $((by + 2)) EFE3CE
check_pixel "按钮1 pressed face, top" $((bx + 5)) $((by + 4)) B3B2C5 $ROUNDING
# Releasing it presses 确定 with no time chosen: the first message box.
xdotool mouseup 1
box=$(e2e_probe box --wait 10) || e2e_abort "no message box after 确定 without a time"
e2e_check "first message box" "您要选择关机或睡眠的时间哦！" "$(e2e_field "$box" text)"
check_message_box "the first message box" skin-box-no-time
answer_box "the first message box"

# --- The check boxes after a click on 睡眠 ---------------------------------------------------------
# One hour; then 睡眠 (选择框2) clicked: the tick moves from 关机 to 睡眠. The pointer then leaves,
# so both boxes are drawn in their normal state.
e2e_click $((lx + lw / 2)) $((ly + lh / 2))
e2e_key Down
read -r kx ky kw kh <<<"$(place 选择框2)"
e2e_click $((kx + 6)) $((ky + kh / 2))
xdotool mousemove $((bx + bw / 2)) $((by + bh + 40))
snap_until skin-sleep-ticked 5 eval 'tick_shown 选择框2 1 && tick_shown 选择框1 0'
e2e_check "选择框1 unticked after a click on 选择框2" 0 "$(control_checked 选择框1)"
e2e_check "选择框2 ticked after a click on it" 1 "$(control_checked 选择框2)"
check_check_box "选择框1 after a click on 选择框2" 选择框1 0
check_check_box "选择框2 after a click on it" 选择框2 1

# 睡眠 clicked again: neither action ticked; then 确定: the second message box. (The countdown
# armed here is an hour long; the session ends long before.)
e2e_click $((kx + 6)) $((ky + kh / 2))
e2e_check_until 5 "选择框2 unticked" 0 control_checked 选择框2
e2e_check "选择框1 still unticked" 0 "$(control_checked 选择框1)"
e2e_click $((bx + bw / 2)) $((by + bh / 2))
box=$(e2e_probe box --wait 10) || e2e_abort "no message box after 确定 without an action"
e2e_check "second message box" "您要选择是关机还是睡眠！" "$(e2e_field "$box" text)"
check_message_box "the second message box" skin-box-no-action
answer_box "the second message box"
rm -f "$raw"
e2e_finish
