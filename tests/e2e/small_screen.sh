#!/usr/bin/env bash
# The real lorvane on a 640 x 480 screen, smaller than the 800 x 600 canvas: the page is shown
# whole, scaled to fit, so "Next" leads on to the guided example (page 10, which has no
# background click to leave it by), and "Exit" is on screen there and ends the program.
set -uo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
start_xvfb 640x480
start_program "$program"

# Whether the screenshot shows the navigation bar's red (RGB(200, 0, 0) text) in W x H + X + Y.
has_red() {
  convert "$1" -crop "$2" -depth 8 txt:- | tail -n +2 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
    awk '$1 > 150 && $2 < 70 && $3 < 70 { found = 1 } END { exit !found }'
}
# Polls screenshots until "Exit" shows: at 660, 8,675 twips, pixel 44, 578 of the canvas, and
# four fifths of that on this screen.
exit_shown() {
  for _ in $(seq 30); do
    import -window root "$work/shot.png" 2>/dev/null && has_red "$work/shot.png" 30x14+33+461 && return 0
    sleep 0.1
  done
  return 1
}

wait_window Form1 || fail "the title page did not appear"
exit_shown || fail "\"Exit\" is not on the screen of the title page"

# "Next" at 10,905 twips: pixel 727 of the canvas, 582 on this screen.
for page in $(seq 2 10); do
  xdotool mousemove 592 468 click 1
  wait_window "Form$page" || fail "Next did not lead on to page $page"
done
exit_shown || fail "\"Exit\" is not on the screen of the guided example"

xdotool mousemove 44 468 click 1
wait_exit "Exit"
echo "e2e small screen: 1 passed, 0 failed"
