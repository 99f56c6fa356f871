#!/usr/bin/env bash
# The real lorvane in a real X server: xdotool clicks "Next" where it is on screen, a
# screenshot shows the next page, and "Exit" ends the process.
set -uo pipefail
program=$1
work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display the X server picks itself: no race with other tests starting at the same time.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

"$program" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!

# Waits until a window of that title is mapped.
wait_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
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
geometry=$(xdotool search --onlyvisible --name '^Form2$' getwindowgeometry 2>/dev/null | grep Geometry)
[[ "$geometry" == *"1024x768"* ]] || fail "the page window is not full screen: $geometry"

# Two quick clicks on "Next" turn two pages: the second is no double click, since it falls on
# the window the first one opened. It follows as soon as that window is up, well within the
# double-click time, however busy the machine is.
xdotool mousemove 740 586 click 1
for _ in $(seq 200); do
  xdotool search --onlyvisible --name '^Form3$' >/dev/null 2>&1 && break
  sleep 0.01
done
xdotool click 1
wait_window Form4 || fail "two quick clicks on Next did not reach page 4"

# "Exit" at 660, 8,675 twips: pixel 44, 578.
xdotool mousemove 52 586 click 1
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "Exit did not end the program"; fi
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "e2e lorvane: 1 passed, 0 failed"
