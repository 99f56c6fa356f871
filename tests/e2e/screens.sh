#!/usr/bin/env bash
# The real lorvane on a screen of the size given, under Xvfb: the page fills the screen as far
# as its proportions allow, centred, the rest in the page's white. Read from screenshots: the
# frame rule's colour at its scaled place and nowhere beside the canvas, a click on "Next" at
# its scaled place leading on, and the text of the contents page drawn at the screen's
# resolution (crisp: its antialiased rim no wider than at the canvas's own size, where an
# image merely enlarged would blur it or show its pixels as blocks). On a screen larger than the
# canvas, Ctrl+0 shows it at its own size in the top left corner, pages reached then keep that
# size, and Ctrl+0 again fills the screen.
#
#   screens.sh PROGRAM PAGETOOL WIDTHxHEIGHT
set -uo pipefail
program=$1 pagetool=$2 size=$3
source "$(dirname "$0")/lib.sh"
width=${size%x*} height=${size#*x}

# The fit: scale, and the canvas's top left corner on the screen.
read -r scale left top <<<"$(awk -v w="$width" -v h="$height" 'BEGIN {
  k = w / 800; if (h / 600 < k) k = h / 600
  printf "%s %d %d", k, int((w - 800 * k) / 2), int((h - 600 * k) / 2) }')"
# Near the right end of the top rule where the canvas fills the screen: beyond its own width.
far_x=$(awk -v l="$left" -v k="$scale" 'BEGIN { printf "%d", l + 800 * k - 2 }') far_y=$((top + 1))
# at X Y [SCALE LEFT TOP]: the screen pixel whose centre shows canvas pixel X, Y.
at() {
  awk -v x="$1" -v y="$2" -v k="${3:-$scale}" -v l="${4:-$left}" -v t="${5:-$top}" \
    'BEGIN { printf "%d %d", l + int((x + 0.5) * k), t + int((y + 0.5) * k) }'
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'; }
expect_pixel() {  # FILE X Y "R G B" WHAT
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel $2, $3 is ($got), not ($4), on $size"
}
rule="192 192 255" white="255 255 255"

# The canvas's box on the screen: the top rule at its corners, white beside it.
check_fit() {  # FILE SCALE LEFT TOP WHAT
  local file=$1 k=$2 l=$3 t=$4 what=$5 x y right bottom
  right=$(awk -v l="$l" -v k="$k" 'BEGIN { printf "%d", l + 800 * k }')
  bottom=$(awk -v t="$t" -v k="$k" 'BEGIN { printf "%d", t + 600 * k }')
  expect_pixel "$file" $((l + 1)) $((t + 1)) "$rule" "$what: the top rule at the canvas's left end"
  expect_pixel "$file" $((right - 2)) $((t + 1)) "$rule" "$what: the top rule at the canvas's right end"
  expect_pixel "$file" $((l + 1)) $((bottom - 2)) "$rule" "$what: the bottom rule at the canvas's left end"
  [ "$l" -ge 2 ] && expect_pixel "$file" $((l - 2)) $((t + 1)) "$white" "$what: left of the canvas"
  [ $((width - right)) -ge 40 ] && expect_pixel "$file" $((right + 30)) $((t + 1)) "$white" "$what: right of the canvas"
  # The rule's lower edge: canvas rows 0 to 27 are rule, row 28 is the page.
  read -r x y <<<"$(at 300 26 "$k" "$l" "$t")"
  expect_pixel "$file" "$x" "$y" "$rule" "$what: the top rule's last rows"
  read -r x y <<<"$(at 300 30 "$k" "$l" "$t")"
  expect_pixel "$file" "$x" "$y" "$white" "$what: below the top rule"
}

# Antialiased rim per inked pixel of the blue contents entries in W x H + X + Y of a picture.
rim() {
  convert "$1" -crop "$2" -depth 8 txt:- | tail -n +2 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
    awk '$3 > 200 && $1 == $2 { if ($1 < 64) ink++; else if ($1 <= 224) edge++ } END { if (ink) printf "%.3f", edge / ink; else print "none" }'
}

# shows FILE X Y "R G B" [X Y "R G B"...]: whether the picture has those pixels.
shows() {
  local file=$1
  shift
  while [ $# -ge 3 ]; do
    [ "$(pixel "$file" "$1" "$2")" = "$3" ] || return 1
    shift 3
  done
}
# shot_when NAME X Y "R G B"...: screenshots NAME until it shows those pixels (three seconds at
# the most; what it shows then is checked after).
shot_when() {
  local name=$1
  shift
  for _ in $(seq 30); do
    shot "$name"
    shows "$work/$name.png" "$@" && return 0
    sleep 0.1
  done
}

start_xvfb "$size"
start_program "$program"
wait_window Form1 || fail "the title page did not appear on $size"
shot_when title "$far_x" "$far_y" "$rule"
check_fit "$work/title.png" "$scale" "$left" "$top" "the title page"

read -r x y <<<"$(at 742 586)"
xdotool mousemove "$x" "$y" click 1
wait_window Form2 || fail "a click on Next at $x, $y did not lead to the contents page on $size"
read -r x y <<<"$(at 780 300)"
xdotool mousemove "$x" "$y"
sleep 0.3
shot contents
check_fit "$work/contents.png" "$scale" "$left" "$top" "the contents page"

if awk -v k="$scale" 'BEGIN { exit !(k >= 1.5) }'; then
  printf 'show 2\nrender %s\n' "$work/one.png" | "$pagetool" lorvane || fail "the page tool did not render the contents page"
  # The entries "1." to "10.": canvas pixels 126 to 381 across, 217 to 422 down.
  own=$(rim "$work/one.png" 256x206+126+217)
  read -r x y <<<"$(at 126 217)"
  scaled=$(rim "$work/contents.png" "$(awk -v k="$scale" 'BEGIN { printf "%dx%d", 256 * k, 206 * k }')+$x+$y")
  echo "antialiased rim per inked pixel: $own at the canvas's own size, $scaled at scale $scale"
  awk -v o="$own" -v s="$scaled" -v k="$scale" 'BEGIN { exit !(s != "none" && s <= o * (1 + 1 / k) / 2) }' ||
    fail "the text is not drawn at the screen's resolution on $size: rim $scaled against $own"
fi

if awk -v k="$scale" 'BEGIN { exit !(k > 1) }'; then
  xdotool key ctrl+0
  shot_when actual 1 1 "$rule" "$far_x" "$far_y" "$white"
  check_fit "$work/actual.png" 1 0 0 "Ctrl+0"
  # One to one, "Return" is where the canvas has it; the title page it leads to stays so.
  xdotool mousemove 682 586 click 1
  wait_window Form1 || fail "Return at its own size did not lead to the title page"
  sleep 0.3
  shot back
  check_fit "$work/back.png" 1 0 0 "the page Return led to after Ctrl+0"
  xdotool key ctrl+0
  shot_when fitted "$far_x" "$far_y" "$rule"
  check_fit "$work/fitted.png" "$scale" "$left" "$top" "Ctrl+0 a second time"
fi

read -r x y <<<"$(at 55 586)"
xdotool mousemove "$x" "$y" click 1
wait_exit "Exit at its scaled place"
echo "e2e screens $size: 1 passed, 0 failed"
