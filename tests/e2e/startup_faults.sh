#!/usr/bin/env bash
# Faults a user meets when starting a volume: no display, a display that cannot be reached, an
# unusable platform plugin. Each gives one clear line on standard error and status 1, never a
# core dump. Missing font files are not fatal: the page tool names the packages to install and
# still lays the pages out with the system's fonts.
set -uo pipefail
lorvane=$1 vandrel=$2 pagetool=$3
work=$(mktemp -d)
xvfb=""
trap 'rm -rf "$work"; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_failure NAME EXPECTED-LINE COMMAND...
expect_failure() {
  local name=$1 expected=$2
  shift 2
  (cd "$work" && ulimit -c 0 && exec "$@" </dev/null >"$work/out" 2>"$work/err")
  local status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: not one line on standard error: $(cat "$work/err")"
  grep -qxF "$expected" "$work/err" || fail "$name: said \"$(cat "$work/err")\", not \"$expected\""
  [ ! -s "$work/out" ] || fail "$name: wrote to standard output"
}

expect_failure "DISPLAY unset" "lorvane: no display to show the pages on: DISPLAY is not set" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$lorvane"
expect_failure "DISPLAY empty" "vandrel: no display to show the pages on: DISPLAY is not set" \
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY= "$vandrel"
# Display 4095 is never served here: no lock file, no socket.
[ -e /tmp/.X11-unix/X4095 ] && fail "display :4095 is in use"
expect_failure "unreachable display" 'lorvane: cannot open the display ":4095"' \
  env -u QT_QPA_PLATFORM DISPLAY=:4095 "$lorvane"
expect_failure "unusable platform plugin" \
  'vandrel: the Qt platform plugin "nonesuch" cannot be used (available: '"$(env QT_QPA_PLATFORM=nonesuch "$vandrel" 2>&1 | grep -o '(available: .*' | sed 's/^(available: //')" \
  env QT_QPA_PLATFORM=nonesuch "$vandrel"
grep -q 'available: .*offscreen' "$work/err" || fail "the plugin line does not list the available plugins"
# A session asking for Wayland where Qt's Wayland plugin is not installed: the line names the
# package that brings it (which the Debian package recommends).
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland* >/dev/null 2>&1; then
  expect_failure "no Wayland plugin" \
    'lorvane: the Qt platform plugin "wayland" cannot be used (available: '"$(env QT_QPA_PLATFORM=nonesuch "$lorvane" 2>&1 | grep -o '(available: .*' | sed 's/^(available: //; s/)$//')"'): it comes with the Debian package qt6-wayland' \
    env QT_QPA_PLATFORM=wayland "$lorvane"
fi

# A display of 8 bits a pixel, on which Qt cannot paint a window.
Xvfb -displayfd 3 -screen 0 1024x768x8 -nolisten tcp -noreset </dev/null 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start at 8 bits a pixel"
expect_failure "8-bit display" "lorvane: cannot show the pages on a display of 8 bits a pixel: it needs 16 or more" \
  env -u QT_QPA_PLATFORM DISPLAY=":$(head -n 1 "$work/display")" "$lorvane" --page 4
kill "$xvfb"
wait "$xvfb" 2>/dev/null

# Missing fonts: hiding their folders needs a mount namespace of our own (root, unshare).
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "startup faults: passed (missing fonts not tried: needs root and unshare)"
  exit 0
fi
cat >"$work/hide_fonts.sh" <<'HIDE'
#!/bin/sh
for d in /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/noto /usr/share/fonts/opentype/ipafont-mincho; do
  mount -t tmpfs none "$d" || exit 3
done
exec "$@"
HIDE
chmod +x "$work/hide_fonts.sh"
printf 'click LblNext\ndump\nrender %s/contents.png\n' "$work" |
  unshare -m "$work/hide_fonts.sh" "$pagetool" lorvane >"$work/dump.txt" 2>"$work/err" || fail "the page tool failed without its fonts: $(cat "$work/err")"
for p in fonts-liberation2 fonts-noto-core fonts-ipafont-mincho; do
  grep -q "^pagetool: font file .* is missing: install the Debian package $p " "$work/err" || fail "nothing said about $p: $(cat "$work/err")"
done
# Laid out with the stand-in fonts: "Return" ends before "Next" begins.
box() { grep -o "\"name\":\"$1\",\"index\":null,\"kind\":\"Label\",\"left\":[0-9.]*,\"top\":[0-9.]*,\"width\":[0-9.]*" "$work/dump.txt" | sed -E 's/.*"left":([0-9.]*),.*"width":([0-9.]*)/\1 \2/'; }
read -r rl rw <<<"$(box LblReturn)"
read -r nl _ <<<"$(box LblNext)"
[ -n "$rl" ] && [ -n "$nl" ] || fail "no navigation labels in the dump"
awk -v a="$rl" -v w="$rw" -v b="$nl" 'BEGIN { exit !(a + w <= b) }' || fail "Return ($rl + $rw) runs into Next ($nl)"
# The contents entries are drawn in their blue, not as empty boxes: many blue pixels.
blue=$(convert "$work/contents.png" -crop 400x250+120+210 +repage -fx 'b > 0.6 && r < 0.3 && g < 0.3 ? 1 : 0' -format '%[fx:mean*w*h]' info:)
awk -v n="$blue" 'BEGIN { exit !(n > 400) }' || fail "the contents entries show no text without the fonts ($blue blue pixels)"
echo "startup faults: passed"
