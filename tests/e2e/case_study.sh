#!/usr/bin/env bash
# A case study in the real vandrel under Xvfb: xdotool pages to page 21 with "Next", opens the
# recommendation without a basement from its link, and a double click inside the shown panel
# closes it again while the page stays. Pixel positions are the page's twips divided by 15.
set -uo pipefail
program=${1:?usage: e2e_case_study.sh path/to/vandrel}
source "$(dirname "$0")/lib.sh"
start_xvfb

# Whether the screenshot holds the colour (hex, as #RRGGBB) inside the rectangle W x H + X + Y.
holds() {
  local colours
  colours=$(convert "$work/$1.png" -crop "$2" +repage -format %c histogram:info:- 2>/dev/null)
  grep -qi "$3" <<<"$colours"
}
# Polls the screen until the rectangle holds the colour (or, with "not", no longer holds it).
until_shown() {
  local want=$1 geometry=$2 colour=$3
  for i in $(seq 50); do
    shot "poll"
    if holds poll "$geometry" "$colour"; then [ "$want" = yes ] && return 0
    else [ "$want" = not ] && return 0
    fi
    sleep 0.1
  done
  return 1
}

start_program "$program" --actual-size
wait_window Form1 || fail "the title page did not appear"
for page in $(seq 2 21); do
  sleep 0.3
  xdotool mousemove 740 586 click 1
  wait_window "Form$page" || fail "Next did not lead to page $page"
done

# The panel of "Without basement" (7,665, 2,055, 3,225 x 1,230) and its footing's green.
panel="215x82+511+137" footing="#407040"
shot fresh
holds fresh "$panel" "$footing" && fail "a panel of page 21 shows before its link is clicked"
sleep 0.3
xdotool mousemove 612 233 click 1  # "Without basement"
until_shown yes "$panel" "$footing" || fail "the link did not show its panel"

# A single click inside the panel does nothing; a double click there closes it.
sleep 0.6
xdotool mousemove 520 210 click 1
sleep 0.6
shot single
holds single "$panel" "$footing" || fail "a click inside the panel changed it"
xdotool click --repeat 2 --delay 60 1
until_shown not "$panel" "$footing" || fail "the double click did not close the panel"
[ -n "$(window_of Form21)" ] && [ -z "$(window_of Form22)" ] || fail "the double click left page 21"
echo "e2e case study: passed"
