#!/usr/bin/env bash
# The X server going away at any moment of a start, or while a page is shown: the program ends
# with status 1 and one line on standard error, never a crash. Each start gets an Xvfb of its
# own, killed at a random moment of the program's first 50 ms (or, for the last few, once its
# title page is up).
#
#   display_lost.sh PROGRAM [PROGRAM...] [-- STARTS]      (default: 200 starts, shared out)
set -uo pipefail
programs=()
starts=200
while [ $# -gt 0 ]; do
  [ "$1" = -- ] && { starts=${2:?}; break; }
  programs+=("$1")
  shift
done
[ ${#programs[@]} -gt 0 ] || { echo "usage: display_lost.sh PROGRAM... [-- STARTS]" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"
ulimit -c 0

# run_once PROGRAM DELAY: DELAY is seconds after the start, or "shown" for once the title page
# is up. Prints "STATUS LINES" and leaves standard error in $work/err.
# An X server on a display number of its own, far above those that servers picking the lowest
# free one take (lib.sh's among them): a program still on its way to connecting once its server
# is killed must find nothing there, not another test's live server under the same number.
start_own_xvfb() {
  for _ in $(seq 20); do
    number=$((2000 + RANDOM % 28000))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset </dev/null >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$number"
    for _ in $(seq 100); do
      xdpyinfo >/dev/null 2>&1 && return 0
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    stop "$xvfb_pid"
  done
  fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

run_once() {
  local number lock
  start_own_xvfb
  # And the number stays taken once the server is killed: the lock file names this script.
  lock=/tmp/.X$number-lock
  printf '%10d\n' $$ >"$lock" || fail "cannot hold the lock of display $DISPLAY"
  "$1" </dev/null >"$work/out" 2>"$work/err" &
  app_pid=$!
  if [ "$2" = shown ]; then
    wait_window Form1 >/dev/null 2>&1
  else
    sleep "$2"
  fi
  kill -9 "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  local status=""
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$app_pid" 2>/dev/null; then
    kill -9 "$app_pid"
    status=hung
  fi
  wait "$app_pid"
  local s=$?
  app_pid=""
  rm -f "$lock" "/tmp/.X11-unix/X$number"
  echo "${status:-$s} $(wc -l <"$work/err")"
}

failures=0
for i in $(seq "$starts"); do
  program=${programs[$((i % ${#programs[@]}))]}
  if [ "$i" -gt $((starts - starts / 20)) ]; then delay=shown; else delay=$(printf '0.%03d' $((RANDOM % 50))); fi
  read -r status lines < <(run_once "$program" "$delay")
  # Status 1 and one line, whether the program had connected or not (then it says it cannot
  # open the display).
  if [ "$status" != 1 ] || [ "$lines" != 1 ]; then
    failures=$((failures + 1))
    echo "start $i ($(basename "$program"), display killed at $delay): status $status, $lines lines: $(head -c 600 "$work/err")" >&2
  fi
done
[ "$failures" -eq 0 ] || fail "$failures of $starts starts did not end with status 1 and one line"
echo "display lost: $starts starts, each ended with status 1 and one line"
