#!/usr/bin/env bash
# A program started while the window manager is still starting shows its title page. Openbox
# says it runs before it listens for events: a window it is asked to map meanwhile waited, with
# the program alive and nothing on the screen, until some other event happened to reach it.
# Here openbox is held right after it says it runs (mostly still before it listens) until the
# program has asked for its window, so that the request falls into that gap; on a loaded
# machine a start sometimes fell into it by itself.
set -uo pipefail
program=${1:?usage: window_manager_start.sh path/to/program}
source "$(dirname "$0")/lib.sh"
start_xvfb

openbox --sm-disable </dev/null >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 2000); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.01; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$work/wm.log")"
held=""
resume() { [ -n "$held" ] && kill -CONT "$wm_pid" 2>/dev/null; held=""; }
trap 'resume; cleanup' EXIT
# Held outside its grabs of the server only: held in one, it would hold every client.
for _ in $(seq 50); do
  kill -STOP "$wm_pid"
  held=1
  timeout 1 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && break
  resume
  sleep 0.02
done
[ -n "$held" ] || fail "openbox kept the server grabbed"

# The title is looked up before the start, so that the program's window is waited for at once.
page_title 1 >/dev/null
page_title 2 >/dev/null
start_program "$program" --actual-size
# Named (found without --onlyvisible: created, not necessarily mapped), the window is asked
# for at once: a second more covers that.
pattern=$(title_pattern Form1)
for _ in $(seq 200); do
  timeout 2 xdotool search --name "$pattern" >/dev/null 2>&1 && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
timeout 2 xdotool search --name "$pattern" >/dev/null 2>&1 || fail "the program named no window"
sleep 1
resume

wait_window Form1 || fail "the title page did not appear when the window manager had started"
sleep 0.3
xdotool mousemove 740 586 click 1
wait_window Form2 || fail "Next did not lead to page 2"
until_exit "a close request (wmctrl -c)" wmctrl -i -c "$(window_of Form2)"
echo "e2e window manager start: passed"
