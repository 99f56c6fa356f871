#!/usr/bin/env bash
# The manual pages: each formats without a warning from groff or man and names the project's
# version, and the handout's page and those of the programs given name every option their
# --help lists.
#
#   manual_pages_test.sh SOURCE_DIR HANDOUT_TOOL VERSION [PROGRAM...]
set -uo pipefail
src=$1 handout=$2 version=$3
shift 3
status=0
for page in lorvane vandrel tolvenar-handout; do
  file="$src/packaging/man/$page.1"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then echo "$page.1: $warnings"; status=1; fi
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" | grep -q "^NAME" || { echo "$page.1 has no NAME section"; status=1; }
  grep -q "^\.TH .* \"Tolvenar $version\"" "$file" || { echo "$page.1 does not name version $version"; status=1; }
done
# The options as --help lists them ("-o, --output <FILE>"), each in the manual page's own text.
describes_options() {  # PAGE PROGRAM
  local text
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$src/packaging/man/$1.1" 2>/dev/null | col -b)
  for option in $("$2" --help | grep -oE -- '--[a-z][a-z-]*'); do
    grep -qF -- "$option" <<<"$text" || { echo "$1.1 does not describe $option"; status=1; }
  done
}
describes_options tolvenar-handout "$handout"
for program in "$@"; do describes_options "$(basename "$program")" "$program"; done
[ "$status" -eq 0 ] && echo "manual pages: all three format cleanly; the options of the handout and of the programs given are described"
exit "$status"
