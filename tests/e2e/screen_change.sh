#!/usr/bin/env bash
# The screen changes under a running lorvane (RandR mode changes under Xvfb, as a projector
# plugged in or a resolution chosen does): the page in front is fit again at once, so the
# navigation bar stays on the screen. On the guided example (page 10, opened with --page),
# which has no background click to leave it by, "Exit" is at its place on 1024 x 768, on
# 640 x 480 after the screen shrinks and on 1920 x 1080 after it grows; "Contents" works there,
# and on the contents page, shrunk again, "Exit" ends the program.
set -uo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
xrandr --newmode m1024 65 1024 1048 1184 1344 768 771 777 806 >/dev/null 2>&1
xrandr --addmode screen m1024 || fail "cannot add a 1024 x 768 mode"
xrandr --newmode m640 25 640 656 752 800 480 490 492 525 >/dev/null 2>&1
xrandr --addmode screen m640 || fail "cannot add a 640 x 480 mode"
screen() {  # MODE WIDTH HEIGHT
  xrandr --output screen --mode "$1" --fb "$2x$3" || fail "cannot switch the screen to $2 x $3"
  width=$2 height=$3
}
# at X Y: the screen pixel showing canvas pixel X, Y, the canvas fitted to the screen.
at() {
  awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" 'BEGIN {
    k = w / 800; if (h / 600 < k) k = h / 600
    printf "%d %d", int((w - 800 * k) / 2) + int((x + 0.5) * k), int((h - 600 * k) / 2) + int((y + 0.5) * k) }'
}
# Whether the navigation bar's red (RGB(200, 0, 0) text) shows around canvas pixel X, Y.
red_at() {
  local x y
  read -r x y <<<"$(at "$1" "$2")"
  convert "$work/shot.png" -crop "24x16+$((x - 12))+$((y - 8))" -depth 8 txt:- | tail -n +2 |
    sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' | awk '$1 > 150 && $2 < 70 && $3 < 70 { found = 1 } END { exit !found }'
}
# Polls screenshots until "Exit" (canvas 44 to 66, 578 to 594) and "Next" show where the fit puts them.
bar_shown() {
  for _ in $(seq 40); do
    import -window root "$work/shot.png" 2>/dev/null && red_at 55 586 && red_at 742 586 && return 0
    sleep 0.1
  done
  cp "$work/shot.png" "$work/$1.png"
  return 1
}

screen m1024 1024 768
start_program "$program" --page 10
wait_window Form10 || fail "--page 10 did not open the guided example"
bar_shown at1024 || fail "the navigation bar is not on the 1024 x 768 screen"

screen m640 640 480
bar_shown at640 || fail "the navigation bar did not follow the screen down to 640 x 480"

screen 1920x1080 1920 1080
bar_shown at1920 || fail "the navigation bar did not follow the screen up to 1920 x 1080"
# "Contents" at canvas 585 to 637 across.
read -r x y <<<"$(at 611 586)"
xdotool mousemove "$x" "$y" click 1
wait_window Form2 || fail "Contents at its place on the grown screen did not lead to the contents page"

screen m640 640 480
bar_shown contents640 || fail "the contents page's navigation bar did not follow the screen down to 640 x 480"
read -r x y <<<"$(at 55 586)"
xdotool mousemove "$x" "$y" click 1
wait_exit "Exit on the shrunk screen"
echo "e2e screen change: 1 passed, 0 failed"
