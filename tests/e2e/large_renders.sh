#!/usr/bin/env bash
# The page tool at the sizes of large screens renders each page exactly as the program shows
# it: under Xvfb at the size given, the canvas of the program's screenshot and the page tool's
# render on an offscreen screen of the same size (and, with a scale factor, the same factor)
# are the same pixels. The pages: the title pages (their column of stars, the title in large
# type) and the pages whose headings are large Arabic and English text.
#
#   large_renders.sh LORVANE VANDREL PAGETOOL WIDTHxHEIGHT [SCALE_FACTOR]
#
# PAGES="lorvane 4,vandrel 12" compares those pages instead (ALL every page of both volumes).
set -uo pipefail
lorvane=$1 vandrel=$2 pagetool=$3 size=$4 factor=${5:-}
source "$(dirname "$0")/lib.sh"
width=${size%x*} height=${size#*x}
[ -n "$factor" ] && export QT_SCALE_FACTOR=$factor

printf '{"screens":[{"name":"s","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":96,"logicalBaseDpi":96}]}' \
  "$width" "$height" >"$work/screen.json"
# render VOLUME PAGE FILE: the page tool's render on a screen of that size.
render() {
  printf 'show %s\nrender %s\n' "$2" "$3" |
    QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" "$pagetool" "$1" >/dev/null 2>"$work/tool.err" ||
    fail "the page tool did not render $1 page $2: $(cat "$work/tool.err")"
}

start_xvfb "$size"
bad=0
cases=${PAGES:-lorvane 1,vandrel 1,vandrel 3,lorvane 3}
if [ "$cases" = ALL ]; then
  cases=$( (seq 1 15 | sed 's/^/lorvane /'; seq 1 29 | sed 's/^/vandrel /') | paste -sd,)
fi
IFS=, read -r -a pages <<<"$cases"
for case in "${pages[@]}"; do
  read -r volume page <<<"$case"
  program=${!volume}
  page_titles=()
  render "$volume" "$page" "$work/$volume-$page-tool.png"
  geometry=$(identify -format '%wx%h' "$work/$volume-$page-tool.png")
  # The canvas's box on the screen: as large as the screen holds, centred.
  read -r w h <<<"${geometry/x/ }"
  left=$(((width - w) / 2)) top=$(((height - h) / 2))
  start_program "$program" --page "$page"
  wait_window "Form$page" || fail "$volume showed no page $page"
  xdotool mousemove "$((width - 1))" "$((height - 1))"
  n=""
  # The page may still be painting as the window maps: the last of a few screenshots counts.
  for _ in $(seq 20); do
    import -window root -crop "${geometry}+${left}+${top}" +repage "$work/$volume-$page-shown.png" 2>/dev/null
    n=$(compare -metric AE "$work/$volume-$page-shown.png" "$work/$volume-$page-tool.png" null: 2>&1 || true)
    [ "$n" = 0 ] && break
    sleep 0.2
  done
  stop "$app_pid"
  app_pid=""
  if [ "$n" != 0 ]; then
    echo "FAIL: $volume page $page on $size${factor:+ at a scale factor of $factor}: the page tool's render ($geometry) differs from the screen in $n pixels" >&2
    bad=1
  fi
done
[ "$bad" -eq 0 ] || exit 1
echo "large renders $size${factor:+ x $factor}: 1 passed, 0 failed"
