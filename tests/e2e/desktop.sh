#!/usr/bin/env bash
# The real programs as a desktop sees them, under Xvfb: each window's class is the program's
# name, as the StartupWMClass of its desktop entry (packaging/) says, and it carries an icon.
# The desktop's high-contrast setting, read from the settings portal on a session bus of the
# test's own: with the portal asking for it the page is the page tool's high-contrast render,
# to the pixel; with the portal asking for none, with no portal on the bus and with no bus at
# all, the default look. Changed while the program runs, the setting is followed both ways;
# the same signal from another sender, or a page asked for high contrast on the command line,
# does not change the look. Only the portal's own uint32 1 asks for high contrast: a text "1",
# a boolean, a double 1.0 or a 64-bit 2^32 + 1 do not. A portal that is slow to answer holds
# nothing up: the page shows in the default look, follows the answer when it comes, and a
# portal that never answers is sent one read however often it signals a change.
#
#   desktop.sh LORVANE VANDREL PAGETOOL FAKE_SETTINGS_PORTAL
set -uo pipefail
lorvane=$1 vandrel=$2 pagetool=$3 portal=$4
source "$(dirname "$0")/lib.sh"
bus_pid="" portal_pid=""
finish() {
  [ -n "$portal_pid" ] && stop "$portal_pid"
  [ -n "$bus_pid" ] && stop "$bus_pid"
  cleanup
}
trap finish EXIT
start_xvfb 1024x768

for program in "$lorvane" "$vandrel"; do
  name=$(basename "$program")
  page_titles=()  # the pages' window titles are the program's own
  grep -qx "StartupWMClass=$name" "$(dirname "$0")/../../packaging/org.tolvenar.$name.desktop" ||
    fail "the desktop entry of $name names another window class"
  start_program "$program"
  wait_window Form1 || fail "$name showed no title page"
  id=$(window_of Form1)
  class=$(xprop -id "$id" WM_CLASS)
  [ "$class" = "WM_CLASS(STRING) = \"$name\", \"$name\"" ] || fail "$name's window class: $class"
  # The icon comes right after the first frame.
  for _ in $(seq 20); do
    icon=$(xprop -id "$id" _NET_WM_ICON | head -c 200)
    [[ "$icon" == *"_NET_WM_ICON(CARDINAL) = "* ]] && break
    sleep 0.1
  done
  [[ "$icon" == *"_NET_WM_ICON(CARDINAL) = "* ]] || fail "$name's window carries no icon: $icon"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null
  app_pid=""
done

printf 'show 3\nrender %s\n' "$work/high.png" | "$pagetool" --high-contrast lorvane || fail "no high-contrast render"
printf 'show 3\nrender %s\n' "$work/plain.png" | "$pagetool" lorvane || fail "no render"
# look WHAT EXPECTED: lorvane's page 3 on screen is the page tool's render EXPECTED (high or plain).
program=$lorvane
page_titles=()
# shows WHAT EXPECTED: the page on screen now is the render EXPECTED, waiting up to two seconds
# for a change to show.
shows() {
  local n
  for _ in $(seq 20); do
    import -window root -crop 800x600+0+0 +repage "$work/shown.png" 2>/dev/null || fail "no screenshot"
    n=$(compare -metric AE "$work/shown.png" "$work/$2.png" null: 2>&1 || true)
    [ "$n" = 0 ] && return 0
    sleep 0.1
  done
  cp "$work/shown.png" "$work/$1.png"
  fail "$1: page 3 is not the $2 look ($n pixels differ)"
}
look() {
  start_program "$lorvane" --page 3 --actual-size "${@:3}"
  wait_window Form3 || fail "$1: lorvane showed no page 3"
  xdotool mousemove 1000 700
  sleep 0.5
  shows "$1" "$2"
  [ -n "${keep_running:-}" ] && return 0
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

# No bus to be found at all.
(unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR; look "no session bus" plain)

dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus" ] && break; sleep 0.1; done
[ -s "$work/bus" ] || fail "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
look "a bus without the portal" plain

# start_portal VALUE [--hold]: the stand-in portal, reading its changes from a fifo (fd 4).
mkfifo "$work/changes"
start_portal() {
  "$portal" "$@" <"$work/changes" >"$work/portal" 2>&1 &
  portal_pid=$!
  exec 4>"$work/changes"
  for _ in $(seq 50); do grep -q ready "$work/portal" && break; sleep 0.1; done
  grep -q ready "$work/portal" || fail "the stand-in portal did not start: $(cat "$work/portal")"
}
end_portal() {
  exec 4>&-
  stop "$portal_pid"
  portal_pid=""
}
# The portal's own answers, and answers of other types that ask for nothing.
while read -r value expected; do
  start_portal "$value"
  look "the portal answering $value" "$expected"
  end_portal
done <<'ANSWERS'
1 high
0 plain
uint32:2 plain
string:1 plain
boolean:true plain
double:1.0 plain
uint64:4294967297 plain
ANSWERS
# change VALUE: the portal signals the setting VALUE and the signal is on the bus.
change() {
  local before
  before=$(grep -c changed "$work/portal")
  echo "$1" >&4
  for _ in $(seq 50); do [ "$(grep -c changed "$work/portal")" -gt "$before" ] && return 0; sleep 0.1; done
  fail "the stand-in portal signalled no change"
}
keep_running=1

# A portal slow to answer: the page shows meanwhile, in the default look, and takes the answer
# when it comes.
start_portal 1 --hold
look "the portal not answering yet" plain
echo answer >&4
shows "the portal's late answer" high
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""
end_portal
# A portal that never answers, signalling change after change: one read on its way at a time,
# and the pages still turn at once.
start_portal 1 --hold
look "the portal never answering" plain
for value in 1 0 1 0 1; do change "$value"; done
xdotool key Next
wait_window Form4 || fail "the page did not turn while the portal did not answer"
reads=$(grep -c '^read$' "$work/portal")
[ "$reads" -eq 1 ] || fail "a portal that does not answer was sent $reads reads"
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""
end_portal

# The setting changed while the program runs.
start_portal 0
look "the portal asking for none at the start" plain
change 1
shows "the desktop switching to high contrast" high
# Another client's signal of the same name: the portal still asks for high contrast.
dbus-send --session --type=signal /org/freedesktop/portal/desktop org.freedesktop.portal.Settings.SettingChanged \
  string:org.freedesktop.appearance string:contrast variant:uint32:0
sleep 0.5
shows "another client's signal" high
change 0
shows "the desktop switching back" plain
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""
# Chosen on the command line, high contrast stays whatever the desktop says.
look "high contrast asked for on the command line" high --high-contrast
change 1
change 0
sleep 0.5
shows "the desktop switching while the command line chose" high
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""
exec 4>&-
echo "e2e desktop: 1 passed, 0 failed"
