#!/usr/bin/env bash
# Windows destroyed by another X client (xdotool windowclose destroys a window outright): the
# hidden window kept back for the next page is forgotten, and the next page shows in a window
# of its own; a message box destroyed while its handler waits counts as answered "OK", and the
# page takes clicks again. No warning reaches standard error.
set -uo pipefail
program=${1:?usage: destroyed_windows.sh path/to/program pagetool volume}
pagetool=${2:?} volume=${3:?}
source "$(dirname "$0")/lib.sh"
start_xvfb

click() { xdotool mousemove "$1" "$2" click 1; }
next_page() {
  click 740 586
  wait_window "Form$1" || fail "Next did not lead to page $1"
  sleep 0.3
}
# The canvas on screen is the page tool's render of the same steps, to the pixel.
shows_render() {
  printf '%s\nrender %s/want.png\n' "$2" "$work" | "$pagetool" "$volume" >/dev/null || fail "the page tool failed"
  local differ=""
  for _ in $(seq 30); do
    shot "$1"
    convert "$work/$1.png" -alpha off -crop 800x600+0+0 +repage "$work/got.png"
    differ=$(compare -metric AE "$work/got.png" "$work/want.png" null: 2>&1 | cut -d' ' -f1)
    [ "$differ" = 0 ] && return 0
    sleep 0.1
  done
  fail "$1: the screen is not the page ($differ pixels differ from the page tool's render)"
}
quiet() { [ ! -s "$work/app.log" ] || fail "$1: the program wrote to standard error: $(cat "$work/app.log")"; }

# The title page's window is kept back, hidden, once page 2 is in front: destroy it there.
start_program "$program" --actual-size
wait_window Form1 || fail "the title page did not appear"
sleep 0.3
next_page 2
# The window kept back keeps the title page's title: it is the one of that title not shown.
kept=$(comm -23 <(xdotool search --name "$(title_pattern Form1)" | sort) \
  <(xdotool search --onlyvisible --name "$(title_pattern Form1)" | sort) | head -n 1)
[ -n "$kept" ] || fail "no window kept back after the title page"
xdotool windowclose "$kept"
sleep 0.3
next_page 3
shows_render after_kept_destroyed $'click LblNext\nclick LblNext'
# And the window of page 3, the next one kept back, keeps serving: two more pages.
next_page 4
next_page 5
shows_render two_pages_later $'click LblNext\nclick LblNext\nclick LblNext\nclick LblNext'
quiet "the kept window destroyed"
click 52 586
wait_exit "Exit after the kept window was destroyed"

[ "$volume" = lorvane ] || { echo "e2e destroyed windows ($volume): passed"; exit 0; }

# The guided example (page 10) asks for B when step 4 is clicked before B is selected.
start_program "$program" --actual-size
wait_window Form1 || fail "the title page did not appear"
sleep 0.3
for page in $(seq 2 10); do next_page "$page"; sleep 0.2; done
step_four() { click 90 301; wait_window 'Do ..' || fail "$1: step 4 did not ask for B"; }
step_four "first click"
xdotool windowclose "$(window_of 'Do ..')"
for _ in $(seq 50); do window_of 'Do ..' | grep -q . || break; sleep 0.1; done
window_of 'Do ..' | grep -q . && fail "the destroyed box is still there"
# Not modal any more: the page takes the next click, and the next box is answered with Return.
sleep 0.3
step_four "a click after the box was destroyed"
xdotool windowfocus --sync "$(window_of 'Do ..')" key Return
for _ in $(seq 50); do window_of 'Do ..' | grep -q . || break; sleep 0.1; done
window_of 'Do ..' | grep -q . && fail "OK did not close the second box"
quiet "the message box destroyed"
click 52 586
wait_exit "Exit after the message box was destroyed"
echo "e2e destroyed windows ($volume): passed"
