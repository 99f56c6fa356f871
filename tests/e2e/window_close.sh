#!/usr/bin/env bash
# Closing a page window through the window system ends the program with status 0, whichever
# way it is closed: destroyed by a client (xdotool windowclose) with no window manager, a close
# request from openbox (wmctrl -c), or Alt+F4 under openbox.
set -uo pipefail
program=${1:?usage: e2e_window_close.sh path/to/program}
source "$(dirname "$0")/lib.sh"
start_xvfb

# On the title page, and on page 3 after two clicks on "Next" (pixel 740, 586).
start_program "$program" --actual-size
wait_window Form1 || fail "the title page did not appear"
xdotool windowclose "$(window_of Form1)"
wait_exit "xdotool windowclose on the title page"

start_program "$program" --actual-size
wait_window Form1 || fail "the title page did not appear"
for page in 2 3; do
  sleep 0.3
  xdotool mousemove 740 586 click 1
  wait_window "Form$page" || fail "Next did not lead to page $page"
done
xdotool windowclose "$(window_of Form3)"
wait_exit "xdotool windowclose on page 3"

# A start under openbox that shows no window within twenty seconds leaves the program's threads
# and the windows the server holds in the log, for whoever looks next.
start_shown_under_wm() {
  start_program "$program" --actual-size
  wait_window Form1 && return 0
  echo "no title page under openbox after 20 s; the program's threads:" >&2
  gdb -p "$app_pid" -batch -ex 'thread apply all bt 20' 2>/dev/null | grep -E '^(Thread|#)' >&2 || true
  echo "the windows:" >&2
  xwininfo -root -tree 2>/dev/null | grep -v '(has no name)' >&2 || true
  return 1
}

start_wm
start_shown_under_wm || fail "the title page did not appear under openbox"
win=$(window_of Form1)
until_exit "a close request (wmctrl -c)" wmctrl -i -c "$win"

start_shown_under_wm || fail "the title page did not appear under openbox"
sleep 0.3
xdotool mousemove 740 586 click 1
wait_window Form2 || fail "Next did not lead to page 2 under openbox"
win=$(window_of Form2)
alt_f4() { xdotool windowactivate --sync "$win" || xdotool windowfocus --sync "$win"; xdotool key alt+F4; }
until_exit "Alt+F4 under openbox" alt_f4
echo "e2e window close: passed"
