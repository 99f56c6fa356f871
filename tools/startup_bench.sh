#!/usr/bin/env bash
# Start-up of both volumes against a bare Qt window, on an X server of its own (Xvfb,
# 1024 x 768): each program is started in turn, ten rounds in random orders, and reports its
# first frame through the latency trace (TOLVENAR_TRACE). Prints the median time from process
# start to the first frame flushed, the median peak memory (resident set, read once the first
# frame is out and the program is at rest), both ratios to the bare window, and the medians of
# the start's steps the trace marks.
#
#   tools/startup_bench.sh [BUILD_DIR] [ROUNDS]      (defaults: build, 10)
#
# SCREEN=WxH starts the X server at another size; OPTIONS=... passes options to the volumes
# (the bare window takes none).
set -euo pipefail
build=${1:-build}
rounds=${2:-10}
programs=(bare_window:"$build/tools/bare_window" lorvane:"$build/lorvane/lorvane" vandrel:"$build/vandrel/vandrel")
for p in "${programs[@]}"; do [ -x "${p#*:}" ] || { echo "not built: ${p#*:}" >&2; exit 2; }; done

source "$(dirname "$0")/../tests/e2e/lib.sh"
start_xvfb "${SCREEN:-1024x768}"

# One start: prints "FRAME_MS PEAK_KIB MAIN_MS APPLICATION_MS SHOWN_MS" (the start's steps from the trace).
one_run() {
  local exe=$1 trace="$work/trace.json"
  rm -f "$trace"
  local options=${OPTIONS:-}
  [[ "$exe" == */bare_window ]] && options=""
  # shellcheck disable=SC2086
  TOLVENAR_TRACE=$trace "$exe" $options </dev/null >/dev/null 2>&1 &
  app_pid=$!
  local frame=""
  for _ in $(seq 1000); do
    frame=$(sed -n 's/^{"event": "first-frame", "frame_ms": \([0-9.]*\)}$/\1/p' "$trace" 2>/dev/null || true)
    [ -n "$frame" ] && break
    sleep 0.01
  done
  [ -n "$frame" ] || { echo "no first frame from $exe" >&2; exit 1; }
  sleep 0.3  # at rest: whatever the start allocates is allocated
  local peak
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  local steps
  steps=$(for step in main application shown; do
    sed -n "s/^{\"event\": \"start-up\", \"step\": \"$step\", \"at_ms\": \([0-9.]*\)}\$/\1/p" "$trace"
  done | tr '\n' ' ')
  echo "$frame $peak $steps"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Each round starts the programs in a new random order, each a moment after the last one has
# gone: a start right behind another program's exit shares the machine with its teardown (and
# the X server's), and in a fixed order that fell on the same program every round.
for r in $(seq "$rounds"); do
  while read -r p; do
    sleep 0.05
    echo "${p%%:*} $(one_run "${p#*:}")" >>"$work/runs"
  done < <(printf '%s\n' "${programs[@]}" | shuf)
done

echo "Start-up on Xvfb 1024x768, $rounds rounds in random orders ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
echo "(medians; the fastest run of each, the one least disturbed by other work on the machine, in brackets)"
printf '%-12s %16s %14s %10s %8s\n' program first-frame-ms ratio peak-MiB ratio
column() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$work/runs"; }
base_frame=$(column bare_window 2 | median)
base_fast=$(column bare_window 2 | sort -g | head -n 1)
base_peak=$(column bare_window 3 | median)
for p in "${programs[@]}"; do
  name=${p%%:*}
  frame=$(column "$name" 2 | median)
  fast=$(column "$name" 2 | sort -g | head -n 1)
  peak=$(column "$name" 3 | median)
  awk -v n="$name" -v f="$frame" -v q="$fast" -v p="$peak" -v bf="$base_frame" -v bq="$base_fast" -v bp="$base_peak" \
    'BEGIN { printf "%-12s %7.1f (%5.1f) %6.2f (%4.2f) %10.1f %8.2f\n", n, f, q, f / bf, q / bq, p / 1024, p / bp }'
done

echo "Steps of the start, medians in ms since the process started: the program's code begins, the"
echo "QApplication is up, the first window has been shown, its first frame is flushed"
printf '%-12s %8s %12s %8s %12s\n' program main application shown first-frame
for p in "${programs[@]}"; do
  name=${p%%:*}
  printf '%-12s %8.1f %12.1f %8.1f %12.1f\n' "$name" "$(column "$name" 4 | median)" "$(column "$name" 5 | median)" \
    "$(column "$name" 6 | median)" "$(column "$name" 2 | median)"
done
