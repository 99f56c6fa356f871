#!/usr/bin/env bash
# A real session of each volume on an X server of its own (Xvfb, 1024 x 768), driven by
# xdotool with the latency trace on: every page reached by "Next" is hovered and turned, the
# contents entries are swept, and on the footing volume's guided example (page 10) a field is
# clicked and typed into, then left focused for ten seconds to measure the idle load of its
# blinking caret. Prints, per page, the time from the press on "Next" to the next page's frame
# flushed, the slowest frame of any event, and the idle load.
#
#   tools/session_trace.sh [BUILD_DIR] [KEEP_DIR]     (traces are kept in KEEP_DIR if given)
set -euo pipefail
build=${1:-build}
keep=${2:-}
work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 191 240); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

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
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

idle=""
session() {
  local volume=$1 trace="$work/$1.json" seen=" " lines page
  : >"$trace"
  TOLVENAR_TRACE=$trace "$build/$volume/$volume" </dev/null >/dev/null 2>&1 &
  app_pid=$!
  lines=$(wait_lines "$trace" 0)
  for _ in $(seq 40); do
    xdotool mousemove 400 520
    xdotool mousemove "$next_x" "$next_y"
    lines=$(wait_lines "$trace" "$lines")
    page=$(field "$(tail -n 1 "$trace")" page)
    case "$seen" in *" $page "*) break ;; esac
    seen="$seen$page "
    if [ "$page" = 2 ]; then
      for y in $(seq 130 10 460); do xdotool mousemove 160 "$y"; done
      xdotool mousemove "$next_x" "$next_y"
    fi
    if [ "$volume" = lorvane ] && [ "$page" = 10 ]; then
      xdotool mousemove "$field_x" "$field_y" click 1
      xdotool type --delay 60 "25"
      xdotool mousemove 600 560
      sleep 1
      local t0 t1
      t0=$(cpu_ticks "$app_pid")
      sleep 10
      t1=$(cpu_ticks "$app_pid")
      idle=$(awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", d / hz / 10 * 100 }')
      xdotool mousemove "$next_x" "$next_y"
    fi
    xdotool click 1
    lines=$(wait_lines "$trace" "$lines")
    sleep 0.15
    lines=$(wc -l <"$trace")
  done
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$trace" "$keep/"

  echo "$volume: pages turned with Next:$seen"
  # Press on "Next" to the frame of the page it leads to; the slowest frame of any event.
  awk -v volume="$volume" '
    function num(key,   m) { if (match($0, "\"" key "\": [0-9.]+")) return substr($0, RSTART + length(key) + 4, RLENGTH - length(key) - 4) + 0; return -1 }
    function str(key,   m) { if (match($0, "\"" key "\": \"[a-z-]+\"")) return substr($0, RSTART + length(key) + 5, RLENGTH - length(key) - 6); return "" }
    /first-frame/ { printf "  first frame %.1f ms\n", num("frame_ms"); next }
    {
      e = str("event"); p = num("page"); f = num("frame_ms"); r = num("received_ms")
      if (e == "press") press = r
      if (f >= 0) { n++; if (f - r > worst) { worst = f - r; worstEvent = e " on page " p } if (f - r > 16) late++ }
      if (e == "release" && f >= 0 && press > 0) { turn = f - press; printf "  page %2d: Next press to frame %6.2f ms (release to frame %.2f)\n", p, turn, f - r; if (turn > maxTurn) maxTurn = turn; press = 0 }
    }
    END { printf "  %d events with a frame, slowest %.2f ms (%s), %d later than 16 ms; slowest page turn %.2f ms\n", n, worst, worstEvent, late, maxTurn }
  ' "$trace"
}

session lorvane
session vandrel
echo "idle with a focused field on lorvane page 10: ${idle}% of a core"
