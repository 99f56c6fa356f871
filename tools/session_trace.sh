#!/usr/bin/env bash
# A real session of each volume on an X server of its own (Xvfb, 1024 x 768 unless SCREEN=WxH
# says otherwise; the page fills it unless OPTIONS=--actual-size), driven by
# xdotool with the latency trace on: every page reached by "Next" is hovered and turned, the
# contents entries are swept, and on the footing volume's guided example (page 10) a field is
# clicked and typed into, then left focused for ten seconds to measure the idle load of its
# blinking caret. Prints, per page, the time from the press on "Next" to the next page's frame
# flushed (median of the rounds), the slowest frame of any event, and the idle load.
#
#   tools/session_trace.sh [BUILD_DIR] [ROUNDS] [KEEP_DIR]   (defaults: build, 5; traces kept in KEEP_DIR)
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
keep=${3:-}
screen=${SCREEN:-1024x768}
options=${OPTIONS:-}
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_xvfb "$screen"

# at X Y: the screen position of canvas pixel X, Y, where the program fits the canvas.
at() {
  awk -v size="$screen" -v x="$1" -v y="$2" -v actual="$([[ "$options" == *--actual-size* ]] && echo 1)" 'BEGIN {
    split(size, s, "x"); k = s[1] / 800; if (s[2] / 600 < k) k = s[2] / 600
    if (actual) { if (k > 1) k = 1; ox = 0; oy = 0 } else { ox = int((s[1] - 800 * k) / 2); oy = int((s[2] - 600 * k) / 2) }
    printf "%d %d", ox + (x + 0.5) * k, oy + (y + 0.5) * k }'
}
move() { read -r sx sy <<<"$(at "$1" "$2")"; xdotool mousemove "$sx" "$sy"; }

# Pixel centres on the page canvas: "Next" on the bottom rule, the first field of page 10.
next_x=742 next_y=586 field_x=457 field_y=131

# Waits until the trace has more than $2 lines; prints the count.
wait_lines() {
  local n=0
  for _ in $(seq 400); do
    n=$(wc -l <"$1")
    [ "$n" -gt "$2" ] && break
    sleep 0.005
  done
  echo "$n"
}
field() { sed -n "s/.*\"$2\": \\([^,}]*\\).*/\\1/p" <<<"$1"; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%d", ns }'; }  # on a CPU, all threads

idle=""
session() {
  local volume=$1 round=$2 trace="$work/$1-$2.json" seen=" " lines page
  : >"$trace"
  # shellcheck disable=SC2086
  TOLVENAR_TRACE=$trace "$build/$volume/$volume" $options </dev/null >/dev/null 2>&1 &
  app_pid=$!
  # The first page is turned as every other is: from its frame and after the same pause
  # (FIRST_PAUSE=0 clicks as soon as the first frame is there, while the warm-up still runs).
  for _ in $(seq 400); do
    grep -q first-frame "$trace" && break
    sleep 0.005
  done
  sleep "${FIRST_PAUSE:-0.15}"
  lines=$(wc -l <"$trace")
  for _ in $(seq 40); do
    move 400 520
    move "$next_x" "$next_y"
    lines=$(wait_lines "$trace" "$lines")
    page=$(field "$(tail -n 1 "$trace")" page)
    case "$seen" in *" $page "*) break ;; esac
    seen="$seen$page "
    if [ "$page" = 2 ]; then
      for y in $(seq 130 10 460); do move 160 "$y"; done
      move "$next_x" "$next_y"
    fi
    if [ "$volume" = lorvane ] && [ "$page" = 10 ] && [ "$round" = 1 ]; then
      move "$field_x" "$field_y"
      xdotool click 1
      xdotool type --delay 60 "25"
      move 600 560
      sleep 1
      local t0 t1
      t0=$(cpu_ns "$app_pid")
      sleep 10
      t1=$(cpu_ns "$app_pid")
      idle=$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.3f", d / 1e9 / 10 * 100 }')
      move "$next_x" "$next_y"
    fi
    xdotool click 1
    lines=$(wait_lines "$trace" "$lines")
    sleep 0.15
    lines=$(wc -l <"$trace")
  done
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$trace" "$keep/"; fi
  [ "$round" = 1 ] && echo "$volume: pages turned with Next:$seen"
  # One line per page turn: volume, page, press on "Next" to the next page's frame, release
  # to frame; and one per event with a frame: its latency.
  awk -v volume="$volume" '
    function num(key) { if (match($0, "\"" key "\": [0-9.]+")) return substr($0, RSTART + length(key) + 4, RLENGTH - length(key) - 4) + 0; return -1 }
    function str(key) { if (match($0, "\"" key "\": \"[a-z-]+\"")) return substr($0, RSTART + length(key) + 5, RLENGTH - length(key) - 6); return "" }
    /first-frame|"start-up"/ { next }
    {
      e = str("event"); p = num("page"); f = num("frame_ms"); r = num("received_ms")
      if (e == "press") press = r
      if (f >= 0) print "event", volume, e, p, f - r
      if (e == "release" && f >= 0 && press > 0) { print "turn", volume, p, f - press, f - r; press = 0 }
    }
  ' "$trace" >>"$work/results"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for r in $(seq "$rounds"); do
  session lorvane "$r"
  session vandrel "$r"
done

echo "Page turns under Xvfb at $screen${options:+ ($options)}, $rounds rounds ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)): press on Next to the next page's frame, ms"
for volume in lorvane vandrel; do
  worst=0
  line="$volume:"
  for page in $(awk -v v="$volume" '$1 == "turn" && $2 == v { print $3 }' "$work/results" | sort -n | uniq); do
    m=$(awk -v v="$volume" -v p="$page" '$1 == "turn" && $2 == v && $3 == p { print $4 }' "$work/results" | median)
    hi=$(awk -v v="$volume" -v p="$page" '$1 == "turn" && $2 == v && $3 == p { print $4 }' "$work/results" | sort -g | tail -n 1)
    line="$line $page:$(printf '%.1f' "$m")"
    worst=$(awk -v a="$worst" -v b="$m" 'BEGIN { print (b > a) ? b : a }')
    [ "$(awk -v h="$hi" 'BEGIN { print (h > 16) }')" = 1 ] && line="$line(max $(printf '%.1f' "$hi"))"
  done
  echo "  $line"
  echo "  $volume: slowest median page turn $(printf '%.2f' "$worst") ms"
done
awk '$1 == "event" { n++; if ($5 > worst) worst = $5; if ($5 > 16) late++ } END { printf "events with a frame: %d, slowest %.2f ms, %d later than 16 ms\n", n, worst, late }' "$work/results"
echo "idle with a focused field on lorvane page 10: ${idle}% of a core (10 s)"
