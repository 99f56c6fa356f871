#!/usr/bin/env bash
# The real lorvane on a 640 x 480 screen, smaller than the 800 x 600 canvas: the page is shown
# whole, scaled to fit, so "Next" leads on to the guided example (page 10, which has no
# background click to leave it by), and "Exit" is on screen there and ends the program.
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
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp </dev/null 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

"$program" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!

wait_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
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
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "Exit did not end the program"; fi
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "e2e small screen: 1 passed, 0 failed"
