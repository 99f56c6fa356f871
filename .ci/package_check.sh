#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from the build directory given, its
# menu entries and AppStream data validated, installed with dpkg, both installed programs
# started offscreen and in a virtual X server until they have drawn their title page, and
# removed again without leaving a file behind.
set -euo pipefail
build=$1
source "$(dirname "$0")/../tests/e2e/lib.sh"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tolvenar_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends
[ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland" ] || fail "the package does not recommend qt6-wayland"

# Debian's own checks: no error and no warning (an override, with its reason, would say why
# one is accepted).
status=0
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v 'root privileges' "$work/lintian" || true
[ "$status" -eq 0 ] && ! grep -qE '^[EW]: ' "$work/lintian" || fail "lintian found faults in the package"
echo "lintian: no errors or warnings"

dpkg -i "$deb" >/dev/null
dpkg-query -L tolvenar >"$work/files"
desktop-file-validate /usr/share/applications/org.tolvenar.lorvane.desktop /usr/share/applications/org.tolvenar.vandrel.desktop
appstreamcli validate --no-net --strict /usr/share/metainfo/org.tolvenar.lorvane.metainfo.xml /usr/share/metainfo/org.tolvenar.vandrel.metainfo.xml

# The manual pages, where man finds them and in the index apropos reads.
for page in lorvane vandrel tolvenar-handout; do
  [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page: $(man -w "$page" 2>&1)"
  man -k "^$page\$" | grep -q "^$page (1)" || fail "man -k does not list $page(1)"
done
echo "manual pages: $(man -k '^(lorvane|vandrel|tolvenar-handout)$' | tr '\n' ';')"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' /usr/share/doc/tolvenar/copyright ||
  fail "the copyright file is not in the machine-readable format"
for program in lorvane vandrel tolvenar-handout; do
  file -L "/usr/bin/$program" | grep -q ', stripped' || fail "/usr/bin/$program is not stripped: $(file -L "/usr/bin/$program")"
done
echo "installed programs stripped: $(du -k /usr/bin/lorvane /usr/bin/vandrel /usr/bin/tolvenar-handout | tr '\n\t' '; ')"

# Offscreen, as a machine without a screen runs them: the latency trace's first-frame line
# says page 1 has been drawn.
for program in lorvane vandrel; do
  trace="$work/$program.trace"
  QT_QPA_PLATFORM=offscreen TOLVENAR_TRACE="$trace" "/usr/bin/$program" </dev/null >"$work/$program.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 100); do
    grep -q '"first-frame"' "$trace" 2>/dev/null && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '"first-frame"' "$trace" 2>/dev/null || { cat "$work/$program.log" >&2; fail "the installed $program drew no first frame offscreen"; }
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "installed $program, offscreen: $(cat "$trace")"
done

# The installed handout tool, as a teacher runs it.
(cd "$work" && tolvenar-handout lorvane 2>/dev/null) || fail "the installed handout tool failed"
pdfinfo "$work/lorvane.pdf" | grep -qE '^Pages: +10$' || fail "the installed handout tool wrote no 10-page book"
echo "installed tolvenar-handout: lorvane.pdf of 10 pages"

# On a real X server (a virtual one), where the title page must show on screen.
start_xvfb

# Whether the screenshot holds the title's red (RGB(238, 0, 0) or RGB(255, 0, 0)) in W x H + X + Y.
has_title_red() {
  convert "$1" -crop "$2" -depth 8 txt:- | tail -n +2 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
    awk '$1 > 230 && $2 < 20 && $3 < 20 { found = 1 } END { exit !found }'
}

for program in lorvane vandrel; do
  "/usr/bin/$program" </dev/null >"$work/$program.log" 2>&1 &
  app_pid=$!
  shown=""
  # The title page's window is titled after the book, as its title page names it, with the
  # author line after the title.
  case $program in lorvane) book=Pellamor ;; vandrel) book=Orvessa ;; esac
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "^$book.* — The Tolvenar authors\$" >/dev/null 2>&1; then shown=1; break; fi
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$shown" ] || { cat "$work/$program.log" >&2; fail "the installed $program showed no title page"; }
  # The main title lies in the middle third of the canvas.
  drawn=""
  for _ in $(seq 50); do
    import -window root "$work/$program.png" && has_title_red "$work/$program.png" 500x150+150+200 && { drawn=1; break; }
    sleep 0.1
  done
  [ -n "$drawn" ] || fail "the installed $program did not draw its title page"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "installed $program, on X: title page on screen"
done

dpkg --purge tolvenar >/dev/null
dpkg-query -W tolvenar >/dev/null 2>&1 && fail "the package is still installed"
left=""
while read -r f; do
  [ -f "$f" ] && left="$left $f"
done <"$work/files"
[ -z "$left" ] || fail "files left after removal:$left"
echo "package check: installed, started and removed cleanly"
