#!/usr/bin/env bash
# The programs at the edges of what the system grants, under Xvfb at 1920 x 1080 (where the
# page paints in bands and the window kept for the next page is filled ahead, each on threads
# of their own):
# - with the user's processes limited to the fewest a bare Qt window starts with, each
#   program shows its title page with the same pixels as without the limit, turns a page and
#   ends by Ctrl+Q with status 0, saying nothing;
# - a SIGSEGV or SIGBUS sent by another process ends the program at once, by that signal;
# - on a 3840 x 2160 screen with the address space limited to 250,000 KiB, too little for all
#   the threads' stacks, lorvane shows the same title page, turns a page and ends with status 0
#   (not with a sanitizer, whose shadow memory needs more than that).
#
# The process limit counts every process of the user, and binds no one running as root: the
# programs run under a user id of their own that no other process has, so that the limit
# counts exactly their threads. That needs root (setpriv); as any other user that part is left
# out, with a line saying so.
#
#   limits.sh LORVANE VANDREL BARE_WINDOW
set -uo pipefail
lorvane=$1 vandrel=$2 bare=$3
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080

# ended_by SIGNAL: the program ends within two seconds of the signal, killed by it (a sanitizer's
# handler, which reports and exits, also ends it at once).
ended_by() {
  local status
  kill -"$1" "$app_pid"
  for _ in $(seq 20); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$(basename "$program") still runs after a SIG$1 from outside"
  { wait "$app_pid"; } 2>/dev/null
  status=$?
  app_pid=""
  [ "$status" -ne 0 ] || fail "$(basename "$program") ended with status 0 on a SIG$1 from outside"
  ! grep -q "lost the connection" "$work/app.log" || fail "a SIG$1 from outside was taken for a lost display"
}
# at_rest SHOT: the page in front shot with the pointer in the screen's far corner, off every label.
at_rest() {
  local w h
  read -r w h < <(xdotool getdisplaygeometry)
  xdotool mousemove $((w - 1)) $((h - 1))
  sleep 0.5
  shot "$1"
}
# as_without_limit REFERENCE SHOT WHAT: the title page of $name under a limit (WHAT names it) has
# the pixels of REFERENCE, shot without one; the program turns to the contents page and ends by
# Ctrl+Q.
as_without_limit() {
  local n
  at_rest "$2"
  n=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)
  [ "$n" = 0 ] || fail "$name's title page $3 differs from its page without a limit in $n pixels"
  xdotool key Next
  wait_window Form2 || fail "$name did not turn to the contents page $3"
  xdotool key ctrl+q
  wait_exit "Ctrl+Q $3"
}

for program in "$lorvane" "$vandrel"; do
  page_titles=()
  for sig in SEGV BUS; do
    (ulimit -c 0 && exec "$program") </dev/null >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_window Form1 || fail "$(basename "$program") showed no title page"
    ended_by "$sig"
  done
done

# Little memory on a large screen: the program's own threads and warm-ups give way.
if ! ldd "$lorvane" | grep -q libasan; then
  stop "$xvfb_pid"
  start_xvfb 3840x2160
  program=$lorvane name=lorvane
  page_titles=()
  start_program "$program"
  wait_window Form1 || fail "lorvane showed no title page on 3840 x 2160"
  at_rest large
  stop "$app_pid"
  (ulimit -v 250000 && exec "$program") </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_window Form1 || fail "lorvane showed no title page in 250,000 KiB: $(cat "$work/app.log")"
  as_without_limit large small-memory "in 250,000 KiB"
  stop "$xvfb_pid"
  start_xvfb 1920x1080
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "limits: the process limit not tried (needs root to run the programs as a user of their own)"
  echo "limits: 1 passed, 0 failed"
  exit 0
fi
# A user id no account has and no process runs as.
uid=61000
while getent passwd "$uid" >/dev/null || pgrep -U "$uid" >/dev/null; do uid=$((uid + 1)); done
chmod 755 "$work"
mkdir -m 700 "$work/home" && chown "$uid:$uid" "$work/home"
# Copies that user can run wherever the build is (a folder of root's own may be closed to it).
mkdir -m 755 "$work/bin"
for exe in "$lorvane" "$vandrel" "$bare"; do install -m 755 "$exe" "$work/bin/"; done
# limited N PROGRAM...: the program run as that user with at most N processes (threads).
limited() {
  local n=$1
  shift
  # A sanitizer's leak check stops the process with a thread of its own at the exit, which the
  # limit leaves none for.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME=$work/home XDG_RUNTIME_DIR=$work/home setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    prlimit --nproc="$n" "$@" </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
}

# The floor: the fewest processes the bare window maps its window with, every thread of Qt's
# own started (with fewer it maps a window it cannot serve).
floor=""
for n in 1 2 3 4 5 6 7 8; do
  limited "$n" "$work/bin/$(basename "$bare")"
  for _ in $(seq 50); do
    if xdotool search --onlyvisible --class bare_window >/dev/null 2>&1; then
      grep -q "Thread creation error" "$work/app.log" || floor=$n
      break
    fi
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop "$app_pid"
  app_pid=""
  [ -n "$floor" ] && break
done
[ -n "$floor" ] || fail "the bare window did not start with up to 8 processes"

for program in "$lorvane" "$vandrel"; do
  name=$(basename "$program")
  page_titles=()
  start_program "$program"
  wait_window Form1 || fail "$name showed no title page"
  at_rest "$name-free"
  stop "$app_pid"
  limited "$floor" "$work/bin/$name"
  wait_window Form1 || fail "$name showed no title page with $floor processes: $(cat "$work/app.log"; ps -L -o comm= -u "$uid" | tr "\n" " ")"
  as_without_limit "$name-free" "$name-limited" "with $floor processes"
  [ ! -s "$work/app.log" ] || fail "$name with $floor processes said: $(cat "$work/app.log")"
done
echo "limits: the bare window's floor is $floor processes"
echo "limits: 1 passed, 0 failed"
