#!/usr/bin/env bash
# The page under QT_SCALE_FACTOR values that do not divide the screen evenly, under Xvfb:
# - below 1 (0.9, 0.75, 0.5) on 1024 x 768 the page fills the screen exactly as it does without
#   a factor, navigation bar and all; at its own size (Ctrl+0) it is drawn at that scale;
# - at 3 on 640 x 480 (213 1/3 x 160 of Qt's pixels) every device pixel of the screen is the
#   page's, none of the last column or row left black.
#
#   scale_factors.sh PROGRAM
set -uo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'; }
rule="192 192 255" white="255 255 255"
# page_shot NAME [VAR=VALUE...]: the title page on screen, the pointer off it.
page_shot() {
  local name=$1
  shift
  page_titles=()
  env "$@" "$program" </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_window Form1 || fail "$name: no title page"
  xdotool mousemove 0 767
  sleep 0.5
  shot "$name"
}

start_xvfb 1024x768
page_shot plain
stop "$app_pid"
for factor in 0.9 0.75 0.5; do
  page_shot "at$factor" QT_SCALE_FACTOR="$factor"
  n=$(compare -metric AE "$work/plain.png" "$work/at$factor.png" null: 2>&1 || true)
  [ "$n" = 0 ] || fail "at a scale factor of $factor the page differs from the page without one in $n pixels"
  [ ! -s "$work/app.log" ] || fail "at a scale factor of $factor the program said: $(cat "$work/app.log")"
  if [ "$factor" = 0.5 ]; then
    # At its own size: the canvas's 800 x 600 at half, the top rule (which runs a little past the canvas) ending before x = 410.
    xdotool key ctrl+0
    for _ in $(seq 30); do
      shot own
      [ "$(pixel "$work/own.png" 397 1)" = "$rule" ] && [ "$(pixel "$work/own.png" 410 1)" = "$white" ] && break
      sleep 0.1
    done
    [ "$(pixel "$work/own.png" 397 1)" = "$rule" ] && [ "$(pixel "$work/own.png" 410 1)" = "$white" ] &&
      [ "$(pixel "$work/own.png" 1 297)" = "$rule" ] ||
      fail "at its own size at a scale factor of 0.5 the canvas is not 400 x 300: $(pixel "$work/own.png" 397 1), $(pixel "$work/own.png" 410 1), $(pixel "$work/own.png" 1 297)"
  fi
  stop "$app_pid"
done
stop "$xvfb_pid"

start_xvfb 640x480
page_shot at3 QT_SCALE_FACTOR=3
black=$(convert "$work/at3.png" \( -clone 0 -crop 1x480+639+0 \) \( -clone 0 -crop 640x1+0+479 \) -delete 0 -append \
  -fx 'r + g + b < 0.05 ? 1 : 0' -format '%[fx:mean*w*h]' info:)
[ "$black" = 0 ] || fail "at a scale factor of 3 on 640 x 480, $black pixels of the last column and row are black"
[ "$(pixel "$work/at3.png" 639 479)" = "$rule" ] || [ "$(pixel "$work/at3.png" 639 479)" = "$white" ] ||
  fail "the bottom right corner at a scale factor of 3 is $(pixel "$work/at3.png" 639 479)"
echo "scale factors: 1 passed, 0 failed"
