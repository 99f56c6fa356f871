#!/usr/bin/env bash
# Every reachable page of a volume in the real program under Xvfb, driven by xdotool: "Next"
# through the book, "Return" from every page and "Next" back, every contents entry and
# "Contents" back from its page. Each page is read from its screenshot: the page number in the
# running header and the page body must be those the page tool renders after the same actions.
# Then hover bold on "Next", the calculators of the footing volume typed into, a detail panel
# of the foundation-types volume opened and closed, and "Exit" with status 0.
#
#   every_page.sh lorvane|vandrel PROGRAM PAGETOOL SOAK
set -uo pipefail
volume=${1:?usage: every_page.sh lorvane|vandrel PROGRAM PAGETOOL SOAK}
program=$2 pagetool=$3 soak=$4
source "$(dirname "$0")/lib.sh"

# ----- what the page tool says -----

# box DUMP-LINE NAME [INDEX]: "left top width height" of an element, in twips.
box() {
  local index=${3:-null}
  grep -o "\"name\":\"$2\",\"index\":$index,\"kind\":\"[A-Za-z]*\",\"left\":[-0-9.e+]*,\"top\":[-0-9.e+]*,\"width\":[-0-9.e+]*,\"height\":[-0-9.e+]*" <<<"$1" |
    head -n 1 | sed -E 's/.*"left":([^,]*),"top":([^,]*),"width":([^,]*),"height":([^,]*)/\1 \2 \3 \4/'
}
# centre DUMP-LINE NAME [INDEX]: the pixel at the centre of an element.
centre() { box "$@" | awk '{ printf "%d %d\n", ($1 + $3 / 2) / 15, ($2 + $4 / 2) / 15 }'; }
page_of() { sed -E 's/^\{"page":([0-9]+|null).*/\1/' <<<"$1"; }
has() { [ -n "$(box "$@")" ]; }
tool() { "$pagetool" "$volume" 2>"$work/tool.err" || fail "the page tool failed: $(cat "$work/tool.err")"; }

read -r -a reachable <<<"$("$soak" "$volume" --reachable)"
[ ${#reachable[@]} -gt 2 ] || fail "no reachable pages"

# The pages "Next" leads through from the title page, until one comes again.
mapfile -t chain_dumps < <( { echo dump; for _ in "${reachable[@]}"; do printf 'click LblNext\ndump\n'; done; } | tool)
chain=()
declare -A on_chain=() dump_of=()
for d in "${chain_dumps[@]}"; do
  p=$(page_of "$d")
  [ -n "${on_chain[$p]:-}" ] && break
  on_chain[$p]=1
  chain+=("$p")
  dump_of[$p]=$d
done

# Where "Return" leads from each page of the chain, and each contents entry and "Contents".
declare -A return_to=() entry_to=() contents_from=()
script=""
for p in "${chain[@]}"; do has "${dump_of[$p]}" LblReturn && script+="show $p"$'\n'"click LblReturn"$'\n'"dump"$'\n'; done
mapfile -t answers < <(printf '%s' "$script" | tool)
i=0
for p in "${chain[@]}"; do
  if has "${dump_of[$p]}" LblReturn; then return_to[$p]=$(page_of "${answers[$i]}"); i=$((i + 1)); fi
done
contents=${dump_of[2]:-}
[ -n "$contents" ] || fail "the contents page is not on the way of Next"
mapfile -t entries < <(grep -o '"name":"Label1","index":[0-9]*' <<<"$contents" | sed 's/.*://')
script=""
for e in "${entries[@]}"; do script+="show 2"$'\n'"click Label1($e)"$'\n'"dump"$'\n'; done
mapfile -t answers < <(printf '%s' "$script" | tool)
for k in "${!entries[@]}"; do
  t=$(page_of "${answers[$k]}")
  if [ "$t" != 2 ]; then
    entry_to[${entries[$k]}]=$t
    # Back to the contents from the page an entry opened: "Contents", or "Return" where there is none.
    contents_from[$t]=$(has "${answers[$k]}" LblContents && echo LblContents || echo LblReturn)
  fi
done

# ----- the plan: one action per line, "NAME [INDEX]" clicked, and the page it must show -----

plan=()
for p in "${chain[@]:1}"; do
  plan+=("LblNext - $p")
  if [ -n "${return_to[$p]:-}" ]; then
    r=${return_to[$p]}
    # Return, and Next back when Next from there leads here again.
    prev=""
    for q in "${chain[@]}"; do [ "$q" = "$p" ] && break; prev=$q; done
    if [ "$r" = "$prev" ]; then plan+=("LblReturn - $r" "LblNext - $p"); fi
  fi
done
# To the contents page, then every entry and back.
last=${chain[-1]}
plan+=("LblNext - $(page_of "${chain_dumps[${#chain[@]}]}")")
if [ "$(page_of "${chain_dumps[${#chain[@]}]}")" != 2 ]; then plan+=("LblNext - 2"); fi
for e in "${entries[@]}"; do
  t=${entry_to[$e]:-}
  [ -n "$t" ] || continue
  plan+=("Label1 $e $t")
  back=${contents_from[$t]}
  [ "$back" = LblContents ] && plan+=("LblContents - 2") || plan+=("LblReturn - 2")
done

# The page tool plays the plan for the pictures each step must show: the same pages created in
# the same order, so the title lattice and the speckled figures draw the same random colours.
script="dump"$'\n'"render $work/ref0.png"$'\n'
for k in "${!plan[@]}"; do
  read -r name index _ <<<"${plan[$k]}"
  target=$name
  [ "$index" != - ] && target="$name($index)"
  script+="click $target"$'\n'"dump"$'\n'"render $work/ref$((k + 1)).png"$'\n'
done
mapfile -t step_dumps < <(printf '%s' "$script" | tool)
for k in "${!plan[@]}"; do
  read -r _ _ expected <<<"${plan[$k]}"
  [ "$(page_of "${step_dumps[$((k + 1))]}")" = "$expected" ] || fail "the page tool did not follow the plan at step $((k + 1)): ${plan[$k]}"
done

# Which pages the plan shows: every reachable one.
declare -A shown=([1]=1)
for s in "${plan[@]}"; do shown[${s##* }]=1; done
for p in "${reachable[@]}"; do [ -n "${shown[$p]:-}" ] || fail "page $p is reachable, but neither Next nor the contents lead to it"; done

# ----- the real program -----

# The page number stands at 11,320 twips across in the header: pixel 754, 5 and right of it.
number_area=40x18+750+3
body_area=800x540+0+30

crop() { convert "$1" -alpha off -crop "$2" +repage "$3" 2>/dev/null; }
differ() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
for k in $(seq 0 ${#plan[@]}); do
  crop "$work/ref$k.png" "$number_area" "$work/num$k.png"
  crop "$work/ref$k.png" "$body_area" "$work/body$k.png"
done

# The page a screenshot shows, read from its header by the page tool's own renders.
read_number() {
  crop "$1" "$number_area" "$work/seen_num.png"
  local k
  for k in $(seq 0 ${#plan[@]}); do
    if [ "$(differ "$work/seen_num.png" "$work/num$k.png")" = 0 ]; then
      [ "$k" = 0 ] && echo 1 || echo "${plan[$((k - 1))]##* }"
      return
    fi
  done
  echo "none"
}

# expect_step K: poll until the screen shows step K of the plan: its page number exactly, and
# its body as the page tool drew it (a caret or focus frame may differ).
expect_step() {
  local k=$1 expected=1
  [ "$k" -gt 0 ] && expected=${plan[$((k - 1))]##* }
  for _ in $(seq 40); do
    shot "step$k"
    crop "$work/step$k.png" "$number_area" "$work/seen_num.png"
    if [ "$(differ "$work/seen_num.png" "$work/num$k.png")" = 0 ]; then
      crop "$work/step$k.png" "$body_area" "$work/seen_body.png"
      local d
      d=$(differ "$work/seen_body.png" "$work/body$k.png")
      [ "$d" -le 200 ] 2>/dev/null && return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at step $k"
    sleep 0.1
  done
  fail "step $k (${plan[$((k - 1))]:-start}): expected page $expected, the screen shows page $(read_number "$work/step$k.png") (body differs in ${d:-all} pixels)"
}

start_xvfb
# The pointer rests off the canvas, where it changes nothing, as in the page tool.
xdotool mousemove 1020 760
start_program "$program" --actual-size
expect_step 0
# The title page's first frame, drawn before its window was shown, is the page tool's to the
# pixel, the running header included.
crop "$work/step0.png" 800x600+0+0 "$work/first_frame.png"
d=$(differ "$work/first_frame.png" "$work/ref0.png")
[ "$d" = 0 ] || fail "the first frame differs from the title page in ${d:-all} pixels"
for k in "${!plan[@]}"; do
  read -r name index _ <<<"${plan[$k]}"
  [ "$index" = - ] && index=null
  read -r x y <<<"$(centre "${step_dumps[$k]}" "$name" "$index")"
  [ -n "$x" ] || fail "no $name on the page before step $((k + 1))"
  xdotool mousemove "$x" "$y" click 1
  expect_step $((k + 1))
done
steps=${#plan[@]}

# ----- on one content page: hover bold, and what the page offers -----

# show_page N: the shortest way there from the contents page, by its entry or by Next.
at=${plan[-1]##* }
[ "$at" = 2 ] || fail "the plan did not end on the contents page"
go_to() {
  local target=$1 e
  for e in "${entries[@]}"; do
    if [ "${entry_to[$e]:-}" = "$target" ]; then
      read -r x y <<<"$(centre "$contents" Label1 "$e")"
      xdotool mousemove "$x" "$y" click 1
      return
    fi
  done
  fail "no contents entry opens page $target"
}

# wait_page N: until the header shows page N (as some step of the plan showed it).
wait_page() {
  local k want=""
  for k in $(seq 0 ${#plan[@]}); do
    local p=1
    [ "$k" -gt 0 ] && p=${plan[$((k - 1))]##* }
    [ "$p" = "$1" ] && { want="$work/num$k.png"; break; }
  done
  [ -n "$want" ] || fail "no picture of page $1"
  for _ in $(seq 40); do
    shot waiting
    crop "$work/waiting.png" "$number_area" "$work/seen_num.png"
    [ "$(differ "$work/seen_num.png" "$want")" = 0 ] && return 0
    sleep 0.1
  done
  fail "expected page $1, the screen shows page $(read_number "$work/waiting.png")"
}

# poll_area NAME AREA REFERENCE-PNG: until the screen shows in AREA what the reference shows.
poll_area() {
  crop "$3" "$2" "$work/want.png"
  for _ in $(seq 40); do
    shot "$1"
    crop "$work/$1.png" "$2" "$work/got.png"
    [ "$(differ "$work/got.png" "$work/want.png")" = 0 ] && return 0
    sleep 0.1
  done
  fail "$1: the screen does not show what the page tool renders in $2 ($(differ "$work/got.png" "$work/want.png") pixels differ)"
}
# area_of DUMP NAME [INDEX]: an element's box in pixels, as WxH+X+Y, widened by 3 pixels.
area_of() { box "$@" | awk '{ printf "%dx%d+%d+%d\n", $3 / 15 + 6, $4 / 15 + 6, $1 / 15 - 3, $2 / 15 - 3 }'; }

first=${chain[2]}
go_to "$first"
wait_page "$first"
printf 'show %s\nmove 6000 4500\nrender %s/plain.png\nmove LblNext\nrender %s/bold.png\ndump\n' "$first" "$work" "$work" |
  tool >"$work/hover.txt"
hover_dump=$(cat "$work/hover.txt")
grep -q '"name":"LblNext"[^}]*"bold":true' <<<"$hover_dump" || fail "the page tool shows no bold Next under the pointer"
next_area=$(area_of "$hover_dump" LblNext)
xdotool mousemove 400 300
poll_area plain "$next_area" "$work/plain.png"
read -r x y <<<"$(centre "$hover_dump" LblNext)"
xdotool mousemove "$x" "$y"
poll_area bold "$next_area" "$work/bold.png"
xdotool mousemove 400 300
poll_area plain_again "$next_area" "$work/plain.png"

# type_into X Y TEXT: click a field, select what it holds, type over it.
type_into() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$3"
}

# back_to_contents: "Contents" from the page in front.
back_to_contents() {
  read -r x y <<<"$(centre "$1" LblContents)"
  xdotool mousemove "$x" "$y" click 1
}

if [ "$volume" = lorvane ]; then
  # The coefficient calculator: fcu 200 and fs 2000 typed, Get values pressed.
  printf 'show 4\ndump\ntype fcu 200\ntype fs 2000\nclick Command1\nrender %s/calc4.png\ndump\n' "$work" | tool >"$work/calc4.txt"
  mapfile -t c4 <"$work/calc4.txt"
  grep -q '"name":"k1"[^}]*"caption":"0.307"' <<<"${c4[1]}" || fail "the page tool gives another k1 for fcu 200, fs 2000"
  back_to_contents "$hover_dump"
  wait_page 2
  go_to 4
  wait_page 4
  read -r x y <<<"$(centre "${c4[0]}" fcu)"; type_into "$x" "$y" 200
  read -r x y <<<"$(centre "${c4[0]}" fs)"; type_into "$x" "$y" 2000
  read -r x y <<<"$(centre "${c4[0]}" Command1)"; xdotool mousemove "$x" "$y" click 1
  for r in fc k1 k2 qc qb; do poll_area "calc4_$r" "$(area_of "${c4[1]}" "$r")" "$work/calc4.png"; done

  # The plain-concrete base: ft-pc 5, fn 1.5 and x 0.5 typed, "t =" pressed: t 0.45.
  printf 'show 8\ndump\ntype ftpc 5\ntype fn 1.5\ntype x 0.5\nclick Cmdt\nrender %s/calc8.png\ndump\n' "$work" | tool >"$work/calc8.txt"
  mapfile -t c8 <"$work/calc8.txt"
  grep -q '"name":"t"[^}]*"caption":"0.45"' <<<"${c8[1]}" || fail "the page tool gives another t for 5, 1.5, 0.5"
  back_to_contents "${c4[0]}"
  wait_page 2
  go_to 8
  wait_page 8
  read -r x y <<<"$(centre "${c8[0]}" ftpc)"; type_into "$x" "$y" 5
  read -r x y <<<"$(centre "${c8[0]}" fn)"; type_into "$x" "$y" 1.5
  read -r x y <<<"$(centre "${c8[0]}" x)"; type_into "$x" "$y" 0.5
  read -r x y <<<"$(centre "${c8[0]}" Cmdt)"; xdotool mousemove "$x" "$y" click 1
  poll_area calc8_t "$(area_of "${c8[1]}" t)" "$work/calc8.png"
  exit_dump=${c8[1]}
else
  # A detail panel of a case study: opened by its link, closed by a double click inside it.
  printf 'show 21\ndump\nclick Label18\nrender %s/open.png\ndump\ndblclick Picture2\nrender %s/closed.png\ndump\n' "$work" "$work" |
    tool >"$work/panel.txt"
  mapfile -t pn <"$work/panel.txt"
  grep -q '"name":"Picture2"[^}]*"visible":true' <<<"${pn[1]}" || fail "the page tool does not open the panel"
  grep -q '"name":"Picture2"[^}]*"visible":false' <<<"${pn[2]}" || fail "the page tool does not close the panel"
  back_to_contents "$hover_dump"
  wait_page 2
  go_to 21
  wait_page 21
  panel=$(area_of "${pn[1]}" Picture2)
  read -r x y <<<"$(centre "${pn[0]}" Label18)"
  xdotool mousemove "$x" "$y" click 1
  poll_area panel_open "$panel" "$work/open.png"
  read -r x y <<<"$(centre "${pn[1]}" Picture2)"
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
  poll_area panel_closed "$panel" "$work/closed.png"
  exit_dump=${pn[2]}
fi

# "Exit" ends the program with status 0.
read -r x y <<<"$(centre "$exit_dump" LblExit)"
xdotool mousemove "$x" "$y" click 1
wait_exit "Exit"
echo "e2e pages $volume: ${#reachable[@]} reachable pages in $steps steps, all read from the screen; passed"
