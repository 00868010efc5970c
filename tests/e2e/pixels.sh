# Pixel checks of screenshots for end-to-end tests: the latest screenshot read as raw RGB, colours
# compared within a tolerance, gradients, masks of the pixels near a colour, and the skin's push
# buttons, message boxes included. Source it after lib.sh; the sourcing test makes $raw a
# temporary file (and removes it at its end) before the first snap.

# Colours as RRGGBB. The palette's COLORREFs are 0xBBGGRR: 0x743C00 is #003C74.
readonly BUTTON_FRAME=003C74 FACE_TOP=FCFCFB FACE_BOTTOM=C6C5D7 DEFAULT_RING_TOP=CEE7FF DEFAULT_RING_BOTTOM=6982EE
readonly BLACK=000000
# How far Wine's and Windows' rasterisers may round a colour apart where they blend or interpolate
# it (rasteriser_rounding, tests/support/pixels.h): the tolerance for a colour that the painter
# asked for, where it is drawn in full (a gradient's first row, a glyph's stroke). Colours written
# as they are (frames, flat fills, cut corners) are compared exactly.
readonly ROUNDING=2

# The latest screenshot: its path ($shot) and its pixels as raw RGB ($raw), read with od.
raw=
screen_width=

# A control's rectangle on the screen: "X Y W H" for the main window's control NAME, from the
# layout that e2e_read_layout read (PROBE, OX, OY).
place() {
  local x y w h
  IFS=, read -r x y w h <<<"$(e2e_field "$(e2e_line "$PROBE" "control id=$(e2e_child_id "$1") ")" rect)"
  echo "$((OX + x)) $((OY + y)) $w $h"
}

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

# --- Message boxes ------------------------------------------------------------------------------
# The open message box: its text drawn, and its OK button (IDOK, "确定" in Chinese) skinned like
# 按钮1 (the default) on the button face colour $face.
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

# Answers the open message box with OK and waits for it to go.
answer_box() {
  e2e_probe box --press ok >/dev/null || e2e_fail "could not answer $1"
  e2e_until 10 e2e_no_box || e2e_fail "$1 is still there"
}
