#!/usr/bin/env bash
# A program's first window is never seen black or showing what was on the screen before it:
# read the moment the server maps it (map_probe stops the program right then), it shows the
# page or the page's background. At 1024 x 768, where the title page is drawn ahead on a
# thread; at 640 x 480, where it is scaled down; at a scale factor of 1.25; each while the
# machine is kept busy.
#
#   first_frame.sh MAP_PROBE PROGRAM [STARTS]      (STARTS per set-up, default 15)
set -uo pipefail
probe=${1:?usage: first_frame.sh MAP_PROBE PROGRAM [STARTS]} program=${2:?} starts=${3:-15}
source "$(dirname "$0")/lib.sh"

# Busy loops, one for every other core, for as long as the test runs.
load_pids=()
for _ in $(seq $(( $(nproc) / 2 + 1 ))); do
  (while :; do :; done) &
  load_pids+=($!)
done
trap 'kill "${load_pids[@]}" 2>/dev/null; cleanup' EXIT

# NAME | screen | environment
setups=(
  "drawn ahead|1024x768|"
  "scaled to 640 x 480|640x480|"
  "scale factor 1.25|1024x768|QT_SCALE_FACTOR=1.25"
  "scale factor 1.25 on a large screen|1280x1024|QT_SCALE_FACTOR=1.25"
)
for s in "${setups[@]}"; do
  IFS='|' read -r name size vars <<<"$s"
  start_xvfb "$size"
  for i in $(seq "$starts"); do
    # shellcheck disable=SC2086
    read -r geometry blank < <(env $vars "$probe" "$work/map.ppm" "$program" 2>"$work/probe.err")
    [ -n "${blank:-}" ] || fail "$name: the probe failed: $(cat "$work/probe.err")"
    if awk -v b="$blank" 'BEGIN { exit !(b > 0.01) }'; then
      convert "$work/map.ppm" "$work/mapped.png" 2>/dev/null
      fail "$name, start $i: the window was mapped showing $blank of its $geometry pixels black or foreign"
    fi
  done
  stop "$xvfb_pid"
  xvfb_pid=""
done
echo "first frame: ${#setups[@]} set-ups, $starts starts each, never mapped black or foreign"
