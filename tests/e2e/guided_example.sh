#!/usr/bin/env bash
# The guided strip-footing example in the real lorvane under Xvfb: xdotool pages from the
# title page to page 10 with "Next", types the student's choices into the fields, clicks the
# design steps, and a screenshot shows the results in their blanks; "Exit" ends the program.
# Pixel positions are the page's twips divided by 15.
set -uo pipefail
program=${1:?usage: e2e_guided_example.sh path/to/lorvane}
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$program" --actual-size

# How many pixels differ between two screenshots inside the rectangle W x H + X + Y.
differing() {
  convert "$work/$1.png" -crop "$3" +repage "$work/a.png" &&
    convert "$work/$2.png" -crop "$3" +repage "$work/b.png" &&
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.15; }
# Into a field: click it, select what it holds, type the new text.
type_into() {
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$3"
  sleep 0.1
}

wait_window Form1 || fail "the title page did not appear"
# "Next" at 10,905, 8,675 twips: pixel 740, 586 is inside it on every page.
# A new page takes a moment to be ready for input after it is mapped.
for page in $(seq 2 10); do
  xdotool mousemove 700 500
  click 740 586
  wait_window "Form$page" || fail "Next did not lead to page $page"
  sleep 0.3
done
sleep 0.3
shot fresh

# Fields: B at 8,760, 4,185 (450 wide), d assumed at 11,100, 5,175, t at 8,760, 5,955.
type_into 599 285 2.1
type_into 755 351 0.3
type_into 599 403 40

# The fifteen design steps, captions from 990 twips across; row tops below.
for top in 3660 3915 4170 4425 4665 4920 5175 5430 5685 5940 6195 6450 6960 7200 7710; do
  click 90 $(((top + 97) / 15))
done
xdotool search --onlyvisible --name '^(Do|Ooh) \.\.$' >/dev/null 2>&1 && fail "a step asked for input: a field was not typed"

# The clicks are handled in order, so once the yellow bar stands behind step 15's row (left of
# the step numbers) every step has run. Wait for that, never forever.
bar_pixel() { convert "$work/after.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}'; }
for _ in $(seq 50); do
  shot after
  [ "$(bar_pixel 34 520)" = "#FFFF00" ] && break
  sleep 0.1
done
[ "$(bar_pixel 34 520)" = "#FFFF00" ] || fail "the bar is not behind step 15: $(bar_pixel 34 520)"
[ "$(bar_pixel 34 250)" = "#FFFFFF" ] || fail "the bar still shows behind step 1"

# Results over the blanks: P' (Pd at 7,860, 3,660), fn (8,760, 4,425), d actual (the field
# at 8,760, 6,195) and the bond stress (qba at 10,845, 7,725).
for area in 30x13+524+244 30x13+584+295 30x13+584+413 30x13+723+515; do
  [ "$(differing fresh after "$area")" -gt 0 ] 2>/dev/null || fail "no result at $area after the steps"
done

# "Exit" at 660, 8,675 twips: pixel 52, 586.
xdotool mousemove 52 586 click 1
wait_exit "Exit"
echo "e2e guided example: passed"
