#!/usr/bin/env bash
# The real program on a private accessibility bus under Xvfb, read by accessibility.py as a
# screen reader reads it (see there).
#
#   accessibility.sh lorvane|vandrel PROGRAM PAGETOOL
set -uo pipefail
volume=${1:?usage: accessibility.sh lorvane|vandrel PROGRAM PAGETOOL}
program=$2 pagetool=$3
source "$(dirname "$0")/lib.sh"
start_xvfb

# A session bus of its own, with the accessibility bus it leads to; the reader starts the
# program, which joins the bus without waiting for a screen reader to ask.
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >/dev/null 2>&1 &
  launcher=$!
  /usr/bin/python3 "$1" "$3" "$2" "$5" "$4/app.log"
  status=$?
  kill "$launcher" 2>/dev/null
  exit $status
' accessibility "$(dirname "$0")/accessibility.py" "$program" "$volume" "$work" "$pagetool" 2>"$work/bus.log" ||
  fail "the screen reader's view of $volume failed: $(grep -v 'fd limit\|Activating\|activated\|SpiRegistry' "$work/bus.log" | tail -n 5)"
