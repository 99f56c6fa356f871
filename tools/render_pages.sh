#!/usr/bin/env bash
# Renders every page of both volumes with the page tool, plus a few hover states, into a
# folder: one PNG per page and state. Comparing two such folders shows whether a change
# altered a single pixel of any page:
#
#   tools/render_pages.sh build/tools/pagetool /tmp/before
#   ... change, rebuild ...
#   tools/render_pages.sh build/tools/pagetool /tmp/after
#   tools/render_pages.sh --compare /tmp/before /tmp/after
set -euo pipefail

if [ "${1:-}" = "--compare" ]; then
  before=$2 after=$3 differ=0 count=0
  for f in "$before"/*.png; do
    name=$(basename "$f")
    count=$((count + 1))
    if [ ! -e "$after/$name" ]; then echo "missing: $name"; differ=1; continue; fi
    # Pixel by pixel: the number of pixels that differ at all.
    n=$(compare -metric AE "$f" "$after/$name" null: 2>&1 || true)
    if [ "$n" != "0" ]; then echo "differs: $name ($n pixels)"; differ=1; fi
  done
  [ $differ -eq 0 ] && echo "all $count renders identical"
  exit $differ
fi

tool=$1 out=$2
mkdir -p "$out"
for volume in lorvane vandrel; do
  n=1
  # Each page from a fresh start, so its random drawing is the same at every run.
  while printf 'show %d\nrender %s/%s-%02d.png\n' "$n" "$out" "$volume" "$n" | "$tool" "$volume" 2>/dev/null; do
    n=$((n + 1))
  done
  # Hover states: a bold navigation label, a highlighted contents entry.
  printf 'move LblNext\nrender %s/%s-hover-next.png\nclick LblNext\nmove Label1(3)\nrender %s/%s-hover-entry.png\n' \
    "$out" "$volume" "$out" "$volume" | "$tool" "$volume"
done
echo "rendered $(ls "$out" | wc -l) pages into $out"
