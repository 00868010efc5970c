#!/usr/bin/env bash
# The program's own look on screen: the whole window, 确定 (按钮1) under the mouse and held down,
# the check boxes after a click on 睡眠, and both of the program's message boxes, saved as
# screenshots. Their pixels are checked: 按钮1, the clock's edit frame, both group boxes, both
# check boxes and each message box with its 确定 button. Places come from the probe's rectangles.
. "$QUORVEL_SOURCE_DIR/tests/e2e/lib.sh"

# Colours as RRGGBB. The palette's COLORREFs are 0xBBGGRR: 0x743C00 is #003C74.
readonly BUTTON_FRAME=003C74 GROUP_FRAME=BFB8BF CHECK_FRAME=185184 TICK=21A221
readonly FACE_TOP=FCFCFB FACE_BOTTOM=C6C5D7 DEFAULT_RING_TOP=CEE7FF DEFAULT_RING_BOTTOM=6982EE
readonly BOX_CORNER_TOP_LEFT=DEDFD6 BOX_CORNER_TOP_RIGHT=F7F3EF BOX_CORNER_BOTTOM_LEFT=F7F3EF
readonly BOX_CORNER_BOTTOM_RIGHT=FFFFFF
readonly CYAN=00FFFF RED=FF0000 BLACK=000000
# How far Wine's and Windows' rasterisers may round a colour apart where they blend or interpolate
# it (rasteriser_rounding, tests/support/pixels.h): the tolerance for a colour that the painter
# asked for, where it is drawn in full (a gradient's first row, a glyph's stroke). Colours written
# as they are (frames, flat fills, cut corners) are compared exactly.
readonly ROUNDING=2
# Where a caption is, its blended edges included, is found by the pixels this close to its colour;
# the colour itself is checked within ROUNDING.
readonly CAPTION_INK=16
# The tick in the 7 x 7 square inside a check box: '#' is the tick's colour.
readonly TICK_SHAPE='......# .....## #...### ##.###. #####.. .###... ..#....'
readonly NO_TICK='....... ....... ....... ....... ....... ....... .......'

# The latest screenshot: its path ($shot) and its pixels as raw RGB ($raw), read with od.
raw=
screen_width=

# Saves screenshot NAME (overwriting an earlier one of that name) and makes it the latest.
snap() {
  local line
  line=$(e2e_screenshot "$1") || { e2e_fail "no screenshot $1"; return 1; }
  shot=${line#screenshot: }
  convert "$shot" -depth 8 "rgb:$raw" || { e2e_fail "cannot read $shot"; return 1; }
  [ -n "$screen_width" ] || screen_width=$(identify -format %w "$shot")
}

# Takes screenshot NAME until CONDITION... holds in it, for up to SECONDS: the screen is only
# checked once it shows the state the test waits for (or the time is up, and the checks fail).
snap_until() {
  local name=$1 seconds=$2
  shift 2
  e2e_until "$seconds" snap_holds "$name" "$@" || echo "note: $name: [$*] did not hold within ${seconds}s"
  echo "screenshot: $shot"
}
snap_holds() {
  local name=$1
  shift
  snap "$name" >/dev/null && "$@"
}

# The colour of screen pixel (X, Y) in the latest screenshot, as RRGGBB.
pixel() {
  od -An -v -tx1 -j $((($2 * screen_width + $1) * 3)) -N3 "$raw" | tr -d ' \n' | tr a-f A-F
}

# Whether colour RRGGBB GOT is within TOLERANCE of WANT in every channel.
near() {
  local got=$1 want=$2 tolerance=${3:-0} i d
  [ ${#got} -eq 6 ] || return 1
  for i in 0 2 4; do
    d=$((16#${got:$i:2} - 16#${want:$i:2}))
    [ ${d#-} -le "$tolerance" ] || return 1
  done
}
pixel_is() { near "$(pixel "$1" "$2")" "$3" "${4:-0}"; }

# Whether colour RRGGBB GOT may show at pixel (I, J) of a W x H GradientFill whose corners are
# TL TR BL BR (RRGGBB), as gradient_range_at (tests/ui/style/paint_fixture.h) allows it: in the
# first row and column the corners' own colours; on the far edge from one step short of the end
# colour (Wine) to the end colour; inside a step either way; everywhere ROUNDING.
gradient_holds() {
  awk -v got="$1" -v i="$2" -v j="$3" -v w="$4" -v h="$5" -v tl="$6" -v tr="$7" -v bl="$8" -v br="$9" \
    -v rounding=$ROUNDING '
    function hex(s, v, k) { s = tolower(s); for (k = 1; k <= length(s); k++) v = v * 16 + index("0123456789abcdef", substr(s, k, 1)) - 1; return v }
    function channel(colour, c) { return hex(substr(colour, 2 * c + 1, 2)) }
    function at(u, v, c) {
      if (u + v <= 1) return channel(tl, c) + u * (channel(tr, c) - channel(tl, c)) + v * (channel(bl, c) - channel(tl, c))
      return channel(br, c) + (1 - u) * (channel(bl, c) - channel(br, c)) + (1 - v) * (channel(tr, c) - channel(br, c))
    }
    function floor(x) { return x == int(x) || x > 0 ? int(x) : int(x) - 1 }
    function widen(index_, count, step) {
      if (index_ == 0) return
      if (index_ == count - 1) { if (step < 0) low += step; else high += step; return }
      low -= (step < 0 ? -step : step); high += (step < 0 ? -step : step)
    }
    BEGIN {
      for (c = 0; c < 3; c++) {
        here = at(i / w, j / h, c); low = high = here
        widen(i, w, at((i + 1) / w, j / h, c) - here)
        widen(j, h, at(i / w, (j + 1) / h, c) - here)
        value = channel(got, c)
        if (value < floor(low - rounding) || value > -floor(-(high + rounding))) exit 1
      }
    }'
}

# Checks pixel (X, Y), pixel (I, J) of a W x H gradient with the corners TL TR BL BR.
check_gradient_pixel() {
  local what=$1 x=$2 y=$3 got
  shift 3
  got=$(pixel "$x" "$y")
  if gradient_holds "$got" "$@"; then echo "ok: $what at ($x,$y) = #$got"
  else e2e_fail "$what at ($x,$y): expected pixel ($1,$2) of a $3 x $4 gradient #$5 #$6 #$7 #$8, got #${got:-nothing}"; fi
}
# Checks pixel (X, Y) in row ROW of a vertical gradient of ROWS rows from TOP to BOTTOM.
check_gradient_row() { check_gradient_pixel "$1" "$2" "$3" 0 "$4" 1 "$5" "$6" "$6" "$7" "$7"; }

# Checks that pixel (X, Y) is within TOLERANCE of RRGGBB in every channel.
check_pixel() {
  local what=$1 x=$2 y=$3 want=$4 tolerance=${5:-0} got
  got=$(pixel "$x" "$y")
  if near "$got" "$want" "$tolerance"; then echo "ok: $what at ($x,$y) = #$got"
  else e2e_fail "$what at ($x,$y): expected #$want (+-$tolerance), got #${got:-nothing}"; fi
}

# The W x H region at (X, Y): one word per row, '#' for a pixel within TOLERANCE of RRGGBB,
# '.' for any other.
mask() {
  local x=$1 y=$2 w=$3 h=$4 want=$5 tolerance=${6:-0} row
  for ((row = y; row < y + h; row++)); do
    od -An -v -tx1 -j $(((row * screen_width + x) * 3)) -N $((w * 3)) -w$((w * 3)) "$raw"
  done | awk -v want="$want" -v tolerance="$tolerance" '
    function hex(s, v, i) { s = tolower(s); for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
    BEGIN { for (c = 0; c < 3; c++) w[c] = hex(substr(want, 2 * c + 1, 2)) }
    {
      line = ""
      for (i = 1; i + 2 <= NF; i += 3) {
        hit = 1
        for (c = 0; c < 3; c++) { d = hex($(i + c)) - w[c]; if (d < 0) d = -d; if (d > tolerance) hit = 0 }
        line = line (hit ? "#" : ".")
      }
      printf "%s%s", (NR > 1 ? " " : ""), line
    }
    END { print "" }'
}

check_mask() {
  local what=$1 want=$2 got
  shift 2
  got=$(mask "$@")
  if [ "$got" = "$want" ]; then echo "ok: $what"; else e2e_fail "$what: expected [$want], got [$got]"; fi
}

# Counts the '#' of a mask.
marks() { mask "$@" | tr -cd '#' | wc -c; }

e2e_start_session skin
raw=$(mktemp)
trap 'rm -f "$raw"; e2e_stop' EXIT
e2e_start_exe
e2e_read_layout
probe=$PROBE ox=$OX oy=$OY

# A control's rectangle on the screen: "X Y W H" for the main window's control NAME.
place() {
  local x y w h
  IFS=, read -r x y w h <<<"$(e2e_field "$(e2e_line "$probe" "control id=$(e2e_child_id "$1") ")" rect)"
  echo "$((ox + x)) $((oy + y)) $w $h"
}
read -r bx by bw bh <<<"$(place 按钮1)"
read -r ex ey ew eh <<<"$(place 编辑框1)"
read -r lx ly lw lh <<<"$(place 列表框1)"   # the hours

# --- Push buttons -------------------------------------------------------------------------------
# A normal push button of W x H at (X, Y) that is focused or the default: frame, cut corners, the
# default ring and the face gradient. FACE is the button face colour around it.
check_push_button() {
  local what=$1 x=$2 y=$3 w=$4 h=$5 face=$6 r=$(($2 + $4 - 2)) b=$(($3 + $5 - 2))
  check_pixel "$what frame, left" $((x + 1)) $((y + h / 2)) $BUTTON_FRAME
  check_pixel "$what frame, right" "$r" $((y + h / 2)) $BUTTON_FRAME
  check_pixel "$what frame, top" $((x + w / 2)) $((y + 1)) $BUTTON_FRAME
  check_pixel "$what frame, bottom" $((x + w / 2)) "$b" $BUTTON_FRAME
  local corner cx cy dx dy
  for corner in "top-left $((x + 1)) $((y + 1)) 1 1" "top-right $r $((y + 1)) -1 1" \
    "bottom-left $((x + 1)) $b 1 -1" "bottom-right $r $b -1 -1"; do
    read -r corner cx cy dx dy <<<"$corner"
    check_pixel "$what $corner corner cut" "$cx" "$cy" "$face"
    check_pixel "$what $corner corner, inside" $((cx + dx)) $((cy + dy)) $BUTTON_FRAME
    check_pixel "$what $corner corner, along the top or bottom" $((cx + dx)) "$cy" $BUTTON_FRAME
    check_pixel "$what $corner corner, along the side" "$cx" $((cy + dy)) $BUTTON_FRAME
  done
  # Ring and face are vertical gradients (the ring's rows 2 to h - 3, the face's 4 to h - 5).
  check_gradient_row "$what default ring, top" $((x + w / 2)) $((y + 2)) 0 $((h - 4)) $DEFAULT_RING_TOP $DEFAULT_RING_BOTTOM
  check_gradient_row "$what default ring, bottom" $((x + w / 2)) $((b - 1)) $((h - 5)) $((h - 4)) $DEFAULT_RING_TOP \
    $DEFAULT_RING_BOTTOM
  check_gradient_row "$what face, top" $((x + 5)) $((y + 4)) 0 $((h - 8)) $FACE_TOP $FACE_BOTTOM
  check_gradient_row "$what face, bottom" $((x + 5)) $((b - 3)) $((h - 9)) $((h - 8)) $FACE_TOP $FACE_BOTTOM
}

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

# The caption of the push button of W x H at (X, Y): its ink (pixels nearer black than grey) is
# centred in the button both ways, within TOLERANCE pixels of skew (first + last - (size - 1),
# twice the offset from the middle): the glyphs' ink lies off their text cell's middle by their
# side bearings and the font's leading (a skew of 4 down in 按钮1), which a TOLERANCE of 6 allows
# up to three pixels of.
check_caption_centred() {
  local what=$1 x=$(($2 + 4)) y=$(($3 + 4)) w=$(($4 - 8)) h=$(($5 - 8)) tolerance=$6 bounds
  bounds=$(mask "$x" "$y" "$w" "$h" $BLACK 128 | tr ' ' '\n' |
    awk '{ for (i = 1; i <= length($0); i++) if (substr($0, i, 1) == "#") {
             if (!left || i < left) left = i; if (i > right) right = i
             if (!top) top = NR; bottom = NR } }
         END { if (top) print left - 1, right - 1, top - 1, bottom - 1 }')
  if [ -z "$bounds" ]; then e2e_fail "$what: no caption"; return; fi
  local left right top bottom across down
  read -r left right top bottom <<<"$bounds"
  across=$((left + right - (w - 1))) down=$((top + bottom - (h - 1)))
  if [ ${across#-} -le "$tolerance" ] && [ ${down#-} -le "$tolerance" ]; then
    echo "ok: $what caption centred (ink $left..$right of $w across, $top..$bottom of $h down)"
  else
    e2e_fail "$what caption not centred: ink $left..$right of $w across, $top..$bottom of $h down"
  fi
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

# --- Message boxes ------------------------------------------------------------------------------
# The open message box: its text drawn, and its 确定 button skinned like 按钮1 (the default).
check_message_box() {
  local what=$1 name=$2 box origin_x origin_y x y w h sx sy sw sh
  box=$(e2e_probe box --wait 10 --controls) || { e2e_fail "$what: no message box"; return; }
  printf '%s\n' "$box"
  IFS=, read -r origin_x origin_y <<<"$(e2e_field "$box" origin)"
  IFS=, read -r x y w h <<<"$(e2e_field "$(e2e_line "$box" "control id=1 ")" rect)"
  IFS=, read -r sx sy sw sh <<<"$(e2e_field "$(e2e_line "$box" "control id=65535 ")" rect)"
  [ -n "$w" ] && [ -n "$sw" ] || { e2e_fail "$what: no 确定 button or text in [$box]"; return; }
  x=$((origin_x + x)) y=$((origin_y + y)) sx=$((origin_x + sx)) sy=$((origin_y + sy))
  snap_until "$name" 10 pixel_is $((x + 1)) $((y + h / 2)) $BUTTON_FRAME
  check_push_button "$what 确定" "$x" "$y" "$w" "$h" "$face"
  check_caption_centred "$what 确定" "$x" "$y" "$w" "$h" 6
  # Text is anti-aliased: count the pixels nearer black than grey.
  local dark
  dark=$(marks $((x + 5)) $((y + 5)) $((w - 10)) $((h - 10)) $BLACK 128)
  if [ "$dark" -ge 20 ]; then echo "ok: $what 确定 shows its caption ($dark dark pixels)"
  else e2e_fail "$what 确定: $dark dark pixels on its face, expected its caption"; fi
  dark=$(marks "$sx" "$sy" "$sw" "$sh" $BLACK 128)
  if [ "$dark" -ge 100 ]; then echo "ok: $what shows its text ($dark dark pixels)"
  else e2e_fail "$what: $dark dark pixels where its text goes, expected the text"; fi
}

control_checked() { e2e_field "$(e2e_line "$(e2e_window 5)" "control id=$(e2e_child_id "$1") ")" checked; }

# Answers the open message box with OK and waits for it to go.
answer_box() {
  e2e_probe box --press ok >/dev/null || e2e_fail "could not answer $1"
  e2e_until 10 e2e_no_box || e2e_fail "$1 is still there"
}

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
IFS=, read -r wx wy ww wh <<<"$(e2e_field "$(e2e_line "$probe" "window ")" rect)"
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
