#!/usr/bin/env bash
# Keyboard only, in the real program under Xvfb: xdotool key events and nothing else, never
# the pointer. The plan (keyboard_plan.py) pages through the whole book with Page Down, opens
# every contents entry with Tab and Enter and comes back with Home; in lorvane it types the
# guided example and runs its fifteen steps with Tab and Enter, and the results on screen are
# those the page tool shows for the same input; in vandrel it opens a case study's panel from
# its link and closes it with Escape. Each page is read from the screenshot (its page number
# as the page tool renders it) and from its window title. Ctrl+Q ends the program with status 0.
#
#   keyboard.sh lorvane|vandrel PROGRAM PAGETOOL
set -uo pipefail
volume=${1:?usage: keyboard.sh lorvane|vandrel PROGRAM PAGETOOL}
program=$2 pagetool=$3
source "$(dirname "$0")/lib.sh"

tool() { QT_QPA_PLATFORM=offscreen "$pagetool" "$volume" 2>"$work/tool.err" || fail "the page tool failed: $(cat "$work/tool.err")"; }
crop() { convert "$1" -alpha off -crop "$2" +repage "$3" 2>/dev/null; }
differ() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

mapfile -t plan < <(/usr/bin/python3 "$(dirname "$0")/keyboard_plan.py" "$volume" "$pagetool") ||
  fail "no plan"
[ ${#plan[@]} -gt 10 ] || fail "the plan is too short: ${plan[*]}"

# The page number as each page shows it in the header (11,320 twips across: pixel 754).
number_area=40x18+750+3
script=""
for p in $(printf '%s\n' "${plan[@]}" | cut -d'|' -f2 | grep -v -- - | sort -un) 1; do
  script+="show $p"$'\n'"render $work/page$p.png"$'\n'
done
printf '%s' "$script" | tool
for f in "$work"/page*.png; do crop "$f" "$number_area" "${f%.png}-number.png"; done

# expect_page N: the window of page N is up and its header shows N.
expect_page() {
  wait_window "Form$1" || fail "step $2 did not lead to page $1"
  for _ in $(seq 50); do
    shot seen
    crop "$work/seen.png" "$number_area" "$work/seen-number.png"
    [ "$(differ "$work/seen-number.png" "$work/page$1-number.png")" = 0 ] && return 0
    sleep 0.1
  done
  fail "step $2: the screen does not show page $1's number"
}

start_xvfb
start_program "$program" --actual-size
expect_page 1 "the start"
# A window just mapped takes a moment to take keys.
sleep 0.5

# The panel of page 21's "Without basement" (7,665, 2,055, 3,225 x 1,230) and its footing's green.
panel="215x82+511+137" footing="#407040"
holds() { convert "$work/$1.png" -crop "$2" +repage -format %c histogram:info:- 2>/dev/null | grep -qi "$3"; }
until_panel() {
  for _ in $(seq 50); do
    shot panel
    if holds panel "$panel" "$footing"; then [ "$1" = shown ] && return 0
    else [ "$1" = hidden ] && return 0
    fi
    sleep 0.1
  done
  fail "the panel is not $1"
}

n=0
for step in "${plan[@]}"; do
  n=$((n + 1))
  keys=${step%|*} page=${step#*|}
  for key in $keys; do
    case $key in
      type:*) xdotool type --delay 30 "${key#type:}" ;;
      *) xdotool key --clearmodifiers "$key" ;;
    esac
    # Keys that turn a page wait for it below; Tab, typing and a step want no pause.
  done
  if [ "$page" != - ]; then
    expect_page "$page" "$n ($keys)"
    sleep 0.3
  elif [ "$keys" = Escape ]; then
    until_panel hidden
  elif [ "$volume" = vandrel ]; then
    until_panel shown
  fi
done

if [ "$volume" = lorvane ]; then
  # The results on screen are the page tool's for the same choices and steps.
  steps=""
  for s in $(seq 1 15); do
    steps+="click LblStep($s)"$'\n'
    [ $s = 3 ] && steps+="type B 2.1"$'\n'
    [ $s = 7 ] && steps+="type dass 0.3"$'\n'
    [ $s = 10 ] && steps+="type tcm 40"$'\n'
  done
  reference=$(printf 'show 10\n%sdump\nrender %s\n' "$steps" "$work/example.png" | tool)
  grep -q '"messages":\[\]' <<<"$reference" || fail "the page tool was asked for input: $reference"
  # Every result label's box: its digits as the page tool drew them.
  mapfile -t boxes < <(grep -o '"name":"\(Pd\|fn\|M\|dm\|Q\|dsh\|tcm1\|Ast\|n\|mu\|Astd\|nd\|qba\)","index":null,"kind":"Label","left":[0-9.]*,"top":[0-9.]*,"width":[0-9.]*,"height":[0-9.]*' <<<"$reference" |
    sed -E 's/.*"name":"([^"]*)".*"left":([^,]*),"top":([^,]*),"width":([^,]*),"height":([^,]*)/\1 \2 \3 \4 \5/')
  [ ${#boxes[@]} -ge 10 ] || fail "no result boxes in the page tool's dump"
  for _ in $(seq 50); do
    shot results
    bad=""
    for b in "${boxes[@]}"; do
      read -r name l t w h <<<"$b"
      area=$(awk -v l="$l" -v t="$t" -v w="$w" -v h="$h" 'BEGIN { printf "%dx%d+%d+%d", w / 15, h / 15, l / 15, t / 15 }')
      crop "$work/results.png" "$area" "$work/seen-result.png"
      crop "$work/example.png" "$area" "$work/want-result.png"
      [ "$(differ "$work/seen-result.png" "$work/want-result.png")" = 0 ] || bad+=" $name"
    done
    [ -z "$bad" ] && break
    sleep 0.1
  done
  [ -z "$bad" ] || fail "the results on screen differ from the page tool's:$bad"
  xdotool search --onlyvisible --name '^(Do|Ooh) \.\.$' >/dev/null 2>&1 && fail "a step asked for input"
fi

xdotool key --clearmodifiers ctrl+q
wait_exit "Ctrl+Q"
echo "e2e keyboard $volume: passed ($n steps)"
