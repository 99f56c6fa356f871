#!/usr/bin/env bash
# Ordinary desktops start the program without a word on standard error: the runtime directory
# unset, missing, read-only, not a directory or someone else's, and a Wayland session (Qt's
# Wayland platform not installed: the program goes through X11 at once). Each start shows the
# title page and ends with "Exit" and status 0.
set -uo pipefail
program=${1:?usage: quiet_start.sh path/to/program}
source "$(dirname "$0")/lib.sh"
start_xvfb

mkdir -m 0700 "$work/runtime" "$work/other"
mkdir -m 0500 "$work/read-only"
touch "$work/a-file"
chown nobody "$work/other" 2>/dev/null || true
# NAME | environment (env's arguments)
cases=(
  "runtime directory unset|-u XDG_RUNTIME_DIR"
  "runtime directory missing|XDG_RUNTIME_DIR=$work/missing"
  "runtime directory read-only|XDG_RUNTIME_DIR=$work/read-only"
  "runtime directory a file|XDG_RUNTIME_DIR=$work/a-file"
  "runtime directory another user's|XDG_RUNTIME_DIR=$work/other"
  "Wayland session|XDG_RUNTIME_DIR=$work/runtime XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0"
  "Wayland session, runtime directory unset|-u XDG_RUNTIME_DIR XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0"
  "Wayland display only|XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-0"
  "X11 session|XDG_RUNTIME_DIR=$work/runtime XDG_SESSION_TYPE=x11"
)
for c in "${cases[@]}"; do
  name=${c%%|*}
  read -ra vars <<<"${c#*|}"
  env -u QT_QPA_PLATFORM "${vars[@]}" "$program" --actual-size </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_window Form1 || fail "$name: the title page did not appear"
  sleep 0.3
  xdotool mousemove 52 586 click 1
  wait_exit "$name: Exit"
  [ ! -s "$work/app.log" ] || fail "$name: the program wrote: $(cat "$work/app.log")"
done
echo "quiet start: ${#cases[@]} environments, not a line on standard error"
