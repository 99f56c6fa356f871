#!/usr/bin/env bash
# The page tool end to end: plays a script on the real lorvane and vandrel, checks its dump
# and its rendering.
set -euo pipefail
tool=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" lorvane > "$out/dump.txt" <<SCRIPT
# the title page, then Next by name, hover on Return by coordinates
dump
click LblNext
move 10100 8780
dump
move 6000 4500
dump
render $out/page2.png
show 12
dump
SCRIPT

mapfile -t dumps < "$out/dump.txt"
[ ${#dumps[@]} -eq 4 ] || fail "expected 4 dumps, got ${#dumps[@]}"
grep -q '^{"page":1,"ended":false,"alive":\[1\]' <<<"${dumps[0]}" || fail "first dump is not page 1: ${dumps[0]:0:80}"
grep -q '^{"page":2,"ended":false,"alive":\[2\]' <<<"${dumps[1]}" || fail "Next did not show page 2"
grep -q '"name":"LblReturn","index":null,"kind":"Label","left":9945,"top":8675,[^}]*"caption":"Return","fore":"#C80000"[^}]*"bold":true' <<<"${dumps[1]}" \
  || fail "Return is not bold under the pointer"
grep -q '"name":"LblReturn"[^}]*"bold":false' <<<"${dumps[2]}" || fail "the background did not clear the bold"
grep -q '"name":"Label114"[^}]*"caption":"2"' <<<"${dumps[1]}" || fail "no page number 2"
grep -q '"name":"Line1","index":null,"kind":"Line","x1":-30,"y1":200,"x2":12100,"y2":200,"fore":"#C0C0FF"' <<<"${dumps[1]}" \
  || fail "top frame rule not laid out"
grep -q '^{"page":12,"ended":false,"alive":\[12\]' <<<"${dumps[3]}" || fail "show 12 did not leave page 12 alone"

# A PNG of the 800 x 600 canvas: width and height stand in the IHDR chunk.
[ "$(head -c 24 "$out/page2.png" | tail -c 8 | od -An -tx1 | tr -d ' \n')" = "0000032000000258" ] \
  || fail "render is not an 800 x 600 PNG"

# Exit ends the program, and a dump says so; an unknown action fails with its line number.
printf 'click LblExit\ndump\n' | "$tool" vandrel > "$out/end.txt"
grep -q '^{"page":null,"ended":true,"alive":\[\]' "$out/end.txt" || fail "Exit did not end vandrel"
if printf 'dump\nfly away\n' | "$tool" vandrel > /dev/null 2> "$out/err.txt"; then fail "an unknown action was accepted"; fi
grep -q "line 2: unknown action fly" "$out/err.txt" || fail "no line number in the error"
# A typed text is kept as written, trailing blanks included; showing the page in front again
# changes nothing.
printf 'show 4\ntype fcu  22  \nshow 4\ndump\n' | "$tool" lorvane > "$out/typed.txt" || fail "typing a padded text failed"
grep -q '^{"page":4,"ended":false,"alive":\[4\]' "$out/typed.txt" || fail "show 4 on page 4 did not leave it in front"
grep -q '"name":"fcu"[^}]*"text":" 22  "' "$out/typed.txt" || fail "the typed text lost its blanks: $(grep -o '"name":"fcu"[^}]*' "$out/typed.txt")"

# Page numbers and indices that are not whole numbers are refused, each with its own line.
refused() {
  if printf '%b' "$1" | "$tool" lorvane > /dev/null 2> "$out/err.txt"; then fail "accepted: $1"; fi
  grep -q "$2" "$out/err.txt" || fail "no clear line for $1: $(cat "$out/err.txt")"
}
refused 'show 3abc\n' 'line 1: show needs a whole page number, not "3abc"'
refused 'show 2.5\n' 'line 1: show needs a whole page number, not "2.5"'
refused 'show\n' 'line 1: show needs a whole page number'
refused 'show 16\n' 'line 1: no page 16'
refused 'show 2\nmove Label1(-1)\n' 'line 2: the index in Label1(-1) is not a whole number'
refused 'show 2\nclick Label1(1.5)\n' 'line 2: the index in Label1(1.5) is not a whole number'
refused 'show 2\nmove Label1\n' 'line 2: no element Label1 on page 2'
echo "pagetool: 1 passed, 0 failed"
