#!/usr/bin/env bash
# The web edition's writes are whole or nothing: a full disk, a kill halfway, a folder of
# someone else's, a symbolic link in an old site and a wrong calculators' file each leave what
# was there as it was (or a whole new site), never a partial one.
#
#   site_writes_test.sh WEB_EDITION
set -euo pipefail
tool=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"

fail() { echo "FAIL: $*" >&2; exit 1; }

# A whole site: every file its service worker lists is there, and the marker.
whole() {
  [ -f "$1/.tolvenar-web-edition" ] || return 1
  local f
  for f in $(grep -o '^const FILES = \[[^]]*\]' "$1/sw.js" | grep -o '"[^"]*"' | tr -d '"'); do
    [ -f "$1/$f" ] || return 1
  done
}
# The names in a folder, hidden ones too, each with its bytes' checksum.
fingerprint() { (cd "$1" && find . -type f -o -type l | sort | xargs -r sha1sum); }

"$tool" vandrel -o old 2>/dev/null
whole old || fail "a first export is not a whole site"

# --- Someone else's folder is refused and kept; --force replaces it. ---
mkdir mine && echo "my notes" > mine/index.html
if "$tool" vandrel -o mine 2>err; then fail "wrote into a folder it did not write"; fi
grep -q "mine: it holds files the web edition did not write (index.html); --force" err || fail "refusal: $(cat err)"
[ "$(cat mine/index.html)" = "my notes" ] || fail "the reader's index.html was changed"
"$tool" vandrel -o mine --force 2>/dev/null
whole mine || fail "--force did not give a whole site"
# A site of the other volume is the exporter's own: replaced whole, never mixed.
"$tool" lorvane -o mine 2>/dev/null
whole mine || fail "lorvane over vandrel is not whole"
! ls mine/images | grep -q vandrel || fail "the books are mixed: $(ls mine/images | grep vandrel | head -3)"

# --- A symbolic link in an old site is replaced, never written through. ---
cp -a old linked
echo "important" > important.txt
ln -sfn ../important.txt linked/page-3.html
"$tool" vandrel -o linked 2>/dev/null
[ "$(cat important.txt)" = "important" ] || fail "wrote through the link out of the site"
[ -f linked/page-3.html ] && [ ! -L linked/page-3.html ] || fail "page-3.html is still the link"
# A target that is itself a link is refused.
ln -s old alias
if "$tool" vandrel -o alias 2>err; then fail "wrote through a linked target"; fi
grep -q "alias: it is a symbolic link" err || fail "link refusal: $(cat err)"

# --- The calculators' file is checked before anything is written, and named. ---
for bad in /nonexistent.js /etc/hostname; do
  if "$tool" lorvane -o fresh --calculators "$bad" 2>err; then fail "took --calculators $bad"; fi
  grep -q -- "--calculators $bad: " err || fail "message does not name $bad: $(cat err)"
  [ ! -e fresh ] || fail "wrote a site with --calculators $bad"
done
"$tool" lorvane -o fresh --calculators /etc/hostname 2>/dev/null || status=$?
[ "${status:-0}" -eq 2 ] || fail "a wrong calculators' file exits $status, not 2"

! compgen -G '.*.partial-*' >/dev/null || fail "a finished export left $(compgen -G '.*.partial-*')"

# --- Killed halfway: the old site, whole, or the new one, whole. ---
before=$(fingerprint old)
for delay in 0 2000 8000 30000; do
  "$tool" vandrel -o old 2>/dev/null &
  pid=$!
  # Wait until the new folder beside the target is being filled, then a little more.
  while kill -0 "$pid" 2>/dev/null && ! compgen -G '.old.partial-*' >/dev/null; do :; done
  for ((i = 0; i < delay; ++i)); do :; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  whole old || fail "a kill (delay $delay) left a partial site that looks whole"
  for left in .old.partial-*; do
    [ -e "$left" ] || continue
    [ ! -f "$left/index.html" ] || [ ! -f "$left/.tolvenar-web-edition" ] || whole "$left" ||
      fail "the unfinished folder $left looks like a site"
    echo "killed while writing (delay $delay): $(find "$left" -type f | wc -l) files in $left"
    rm -rf "$left"
  done
done
[ "$(fingerprint old | wc -l)" -eq "$(echo "$before" | wc -l)" ] || fail "the site's files changed in number"
# A termination signal while the site is written waits for the write to finish or be undone:
# either way no unfinished folder stays.
"$tool" vandrel -o old 2>/dev/null &
pid=$!
while kill -0 "$pid" 2>/dev/null && ! compgen -G '.old.partial-*' >/dev/null; do :; done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
whole old || fail "a termination signal left a partial site"
! compgen -G '.old.partial-*' >/dev/null || fail "a termination signal left $(compgen -G '.old.partial-*')"

# --- A full disk: a small file system (private to this test) holding an old site. ---
full_disk() {
  mkdir -p full
  mount -t tmpfs -o size=200k tmpfs full
  mkdir full/site && echo "old site" > full/site/index.html && : > full/site/.tolvenar-web-edition
  echo "old zip" > full/book.zip
  if "$tool" vandrel -o full/site 2>err; then echo "wrote a site on a full disk"; return 1; fi
  grep -q "No space left on device" err || { echo "site: $(cat err)"; return 1; }
  [ "$(cat full/site/index.html)" = "old site" ] || { echo "the old site was changed"; return 1; }
  if "$tool" vandrel --package scorm12 -o full/book.zip 2>err; then echo "wrote a package on a full disk"; return 1; fi
  grep -q "No space left on device" err || { echo "package: $(cat err)"; return 1; }
  [ "$(cat full/book.zip)" = "old zip" ] || { echo "the old package was changed"; return 1; }
  [ "$(ls -A full | sort | tr '\n' ' ')" = "book.zip site " ] || { echo "left behind: $(ls -A full)"; return 1; }
}
export -f full_disk
export tool
# Mounting needs root or a user namespace of its own; the mount goes with the namespace.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then ns=(unshare -m); else ns=(unshare -rm); fi
if ! "${ns[@]}" true 2>/dev/null; then
  echo "SKIP: cannot mount a small file system here (needs root or user namespaces)"; exit 77
fi
msg=$("${ns[@]}" bash -c full_disk 2>&1) || fail "full disk: $msg"
echo "site writes: all cases held"
