#!/usr/bin/env bash
# The real programs as a desktop sees them, under Xvfb: each window's class is the program's
# name, as the StartupWMClass of its desktop entry (packaging/) says, and it carries an icon.
# The desktop's high-contrast setting, read from the settings portal on a session bus of the
# test's own: with the portal asking for it the page is the page tool's high-contrast render,
# to the pixel; with the portal asking for none, with no portal on the bus and with no bus at
# all, the default look.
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
  icon=$(xprop -id "$id" _NET_WM_ICON | head -c 200)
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
look() {
  start_program "$lorvane" --page 3 --actual-size
  wait_window Form3 || fail "$1: lorvane showed no page 3"
  xdotool mousemove 1000 700
  sleep 0.5
  import -window root -crop 800x600+0+0 +repage "$work/shown.png" 2>/dev/null || fail "no screenshot"
  local n
  n=$(compare -metric AE "$work/shown.png" "$work/$2.png" null: 2>&1 || true)
  [ "$n" = 0 ] || { cp "$work/shown.png" "$work/$1.png"; fail "$1: page 3 is not the $2 look ($n pixels differ)"; }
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

for contrast in 1 0; do
  "$portal" "$contrast" >"$work/portal" 2>&1 &
  portal_pid=$!
  for _ in $(seq 50); do grep -q ready "$work/portal" && break; sleep 0.1; done
  grep -q ready "$work/portal" || fail "the stand-in portal did not start: $(cat "$work/portal")"
  if [ "$contrast" = 1 ]; then look "the portal asking for high contrast" high; else look "the portal asking for none" plain; fi
  stop "$portal_pid"
  portal_pid=""
done
echo "e2e desktop: 1 passed, 0 failed"
