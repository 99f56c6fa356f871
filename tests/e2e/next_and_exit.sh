#!/usr/bin/env bash
# The real lorvane in a real X server: xdotool clicks "Next" where it is on screen, a
# screenshot shows the next page, and "Exit" ends the process.
set -uo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$program" --actual-size

# Whether the screenshot has a pixel of the running header's red inside the rectangle W x H + X + Y.
has_red() {
  convert "$1" -crop "$2" -depth 8 txt:- | tail -n +2 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
    awk '$1 > 180 && $2 < 90 && $3 < 90 { found = 1 } END { exit !found }'
}

wait_window Form1 || fail "the title page did not appear"
sleep 0.3
import -window root "$work/page1.png" || fail "no screenshot"
has_red "$work/page1.png" 24x16+752+5 && fail "the title page shows a page number"

# "Next" stands at 10,905 twips across, 8,675 down: pixel 727, 578.
xdotool mousemove 740 586 click 1
wait_window Form2 || fail "Next did not open the contents page"
sleep 0.3
import -window root "$work/page2.png" || fail "no screenshot"
has_red "$work/page2.png" 24x16+752+5 || fail "no page number on screen after Next"
has_red "$work/page2.png" 60x16+690+5 || fail "no volume title on screen after Next"

# The window covers the whole screen, beyond the 800 x 600 canvas.
geometry=$(xdotool search --onlyvisible --name "$(title_pattern Form2)" getwindowgeometry 2>/dev/null | grep Geometry)
[[ "$geometry" == *"1024x768"* ]] || fail "the page window is not full screen: $geometry"

# Two quick clicks on "Next" turn two pages: the second is no double click, since it falls on
# the window the first one opened. It follows as soon as that window is up, well within the
# double-click time, however busy the machine is.
form3=$(title_pattern Form3)
xdotool mousemove 740 586 click 1
for _ in $(seq 200); do
  xdotool search --onlyvisible --name "$form3" >/dev/null 2>&1 && break
  sleep 0.01
done
xdotool click 1
wait_window Form4 || fail "two quick clicks on Next did not reach page 4"

# "Exit" at 660, 8,675 twips: pixel 44, 578.
xdotool mousemove 52 586 click 1
wait_exit "Exit"
echo "e2e lorvane: 1 passed, 0 failed"
