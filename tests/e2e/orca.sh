#!/usr/bin/env bash
# Orca itself reads the real program under Xvfb, and orca_speech.py checks what it speaks (see
# there). Everything Orca and its speech need is private to the test: a home, a session bus
# with its accessibility bus, speech-dispatcher with espeak-ng writing its sound to ALSA's null
# device (the machine may have no sound card and no sound server).
#
#   orca.sh lorvane|vandrel PROGRAM PAGETOOL
set -uo pipefail
volume=${1:?usage: orca.sh lorvane|vandrel PROGRAM PAGETOOL}
program=$2 pagetool=$3
source "$(dirname "$0")/lib.sh"
command -v orca >/dev/null || fail "Orca is not installed (./setup.sh test installs it)"
start_xvfb

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" LANG=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/"
echo 'AudioOutputMethod "alsa"' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

# Whatever the session started (speech-dispatcher, which Orca's client spawns, and its
# module) ends with the session's bus: the script below ends them by their process ids.
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >/dev/null 2>&1 &
  launcher=$!
  /usr/bin/python3 "$1" "$2" "$3" "$4" "$5"
  status=$?
  for pid in $(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid" 2>/dev/null); do kill "$pid" 2>/dev/null; done
  kill "$launcher" 2>/dev/null
  exit $status
' orca "$(dirname "$0")/orca_speech.py" "$volume" "$program" "$pagetool" "$work" 2>"$work/bus.log"
status=$?
# E2E_KEEP=dir keeps Orca's debug log too, to read what it said and why.
[ -n "${E2E_KEEP:-}" ] && mkdir -p "$E2E_KEEP" && cp "$work/orca.log" "$E2E_KEEP/orca-$volume.log" 2>/dev/null
[ "$status" -eq 0 ] ||
  fail "what Orca speaks of $volume: $(grep -v 'fd limit\|Activating\|activated\|SpiRegistry' "$work/bus.log" | tail -n 5)"
