#!/usr/bin/env bash
# The programs' command line. --help and --version answer on standard output with status 0,
# without a display; every bad option, page number or argument gives one line on standard
# error, nothing on standard output and status 2, also without a display. Under Xvfb:
# --page N shows page N as a navigation there would (the same pixels as the page tool's "show
# N", load step included), and its navigation leads where the page table says; --high-contrast
# draws the page as the page tool's --high-contrast renders it.
#
#   command_line.sh LORVANE VANDREL PAGETOOL
set -uo pipefail
lorvane=$1 vandrel=$2 pagetool=$3
source "$(dirname "$0")/lib.sh"

# run PROGRAM ARGS...: the program without any display; sets status, out and err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
}

for program in "$lorvane" "$vandrel"; do
  name=$(basename "$program")
  run "$program" --help
  [ "$status" -eq 0 ] || fail "$name --help: status $status"
  [ -z "$err" ] || fail "$name --help wrote to standard error: $err"
  [ "$(head -n 1 <<<"$out")" = "Usage: $name [options]" ] || fail "$name --help: usage line is: $(head -n 1 <<<"$out")"
  for option in --help --version "--page <N>" --high-contrast --actual-size; do
    grep -qF -- "$option" <<<"$out" || fail "$name --help does not list $option"
  done
  run "$program" -h
  [ "$status" -eq 0 ] && [ "$(head -n 1 <<<"$out")" = "Usage: $name [options]" ] || fail "$name -h: status $status"
  run "$program" --version
  [ "$status" -eq 0 ] && [ -z "$err" ] || fail "$name --version: status $status, $err"
  [[ "$out" =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name --version says: $out"
done

# Refused, each with its one line: program, arguments, what the line says.
bad=0
while IFS='|' read -r program args says; do
  [ -z "$program" ] && continue
  # shellcheck disable=SC2086
  run "${!program}" $args
  lines=$(grep -c '' <<<"$err")
  if [ "$status" -ne 2 ] || [ -n "$out" ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$says" <<<"$err" || ! grep -qx "$(basename "${!program}"): .*\. Try .* for more information\." <<<"$err"; then
    echo "FAIL: $program $args: status $status, stdout '$out', stderr '$err' (wanted status 2 and one line with '$says')" >&2
    bad=1
  fi
done <<'CASES'
lorvane|--page 0|lorvane: there is no page 0: the pages are numbered 1 to 15. Try 'lorvane --help' for more information.
lorvane|--page -1|lorvane: there is no page -1: the pages are numbered 1 to 15. Try 'lorvane --help' for more information.
lorvane|--page 16|there is no page 16: the pages are numbered 1 to 15.
vandrel|--page 30|there is no page 30: the pages are numbered 1 to 29.
vandrel|--page 99999999999999|there is no page 99999999999999
vandrel|--page=-99999999999999|there is no page -99999999999999
lorvane|--page x|lorvane: --page takes a page number, not 'x'. Try 'lorvane --help' for more information.
lorvane|--page=1.5|--page takes a page number, not '1.5'.
lorvane|--page +3|--page takes a page number, not '+3'.
lorvane|--page --3|--page takes a page number, not '--3'.
lorvane|--page -|--page takes a page number, not '-'.
lorvane|--page= |--page takes a page number, not ''.
lorvane|--page|lorvane: --page takes a page number. Try 'lorvane --help' for more information.
vandrel|--bogus|vandrel: unknown option '--bogus'. Try 'vandrel --help' for more information.
vandrel|--bogus=1|unknown option '--bogus'.
vandrel|-x|unknown option '-x'.
lorvane|--help-all|unknown option '--help-all'.
lorvane|--high-contrast 12|lorvane: unexpected argument '12'. Try 'lorvane --help' for more information.
CASES
[ "$bad" -eq 0 ] || exit 1

# A page that exists is accepted, and only then is the display wanted.
run "$vandrel" --page 29 --high-contrast --actual-size
[ "$status" -eq 1 ] && grep -q "no display" <<<"$err" || fail "vandrel --page 29 without a display: status $status, $err"

start_xvfb 1024x768
pixels_differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# page_on_screen NAME TITLE PROGRAM ARGS...: starts the program, waits for its page, moves the
# pointer off the canvas and keeps the canvas's screenshot in $work/NAME.png.
page_on_screen() {
  local name=$1 title=$2
  shift 2
  # The pages' window titles are those of the program started.
  program=$1
  page_titles=()
  start_program "$@"
  wait_window "$title" || fail "$* did not show $title"
  xdotool mousemove 1000 700
  sleep 0.5
  import -window root -crop 800x600+0+0 +repage "$work/$name.png" 2>/dev/null || fail "no screenshot $name"
}
end_program() {
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

# --page 12 is page 12 as "show 12" leaves it, drawing surface included; "Return" leads to 11.
page_on_screen page12 Form12 "$vandrel" --page 12 --actual-size
printf 'show 12\nrender %s\n' "$work/tool12.png" | "$pagetool" vandrel || fail "the page tool did not render page 12"
n=$(pixels_differ "$work/page12.png" "$work/tool12.png")
[ "$n" = 0 ] || fail "vandrel --page 12 differs from the page tool's page 12 in $n pixels"
xdotool mousemove 682 586 click 1
wait_window Form11 || fail "Return on page 12 opened by --page did not lead to page 11"
end_program

# The last content page's "Next" leads to the contents page, as its page table says.
page_on_screen page24 Form24 "$vandrel" --page=24 --actual-size
xdotool mousemove 740 586 click 1
wait_window Form2 || fail "Next on page 24 opened by --page did not lead to the contents page"
end_program

# --high-contrast: the page tool's high-contrast render, to the pixel.
page_on_screen high3 Form3 "$lorvane" --page 3 --high-contrast --actual-size
printf 'show 3\nrender %s\n' "$work/tool3.png" | "$pagetool" --high-contrast lorvane || fail "the page tool did not render page 3"
n=$(pixels_differ "$work/high3.png" "$work/tool3.png")
[ "$n" = 0 ] || fail "lorvane --high-contrast differs from the page tool's high-contrast page 3 in $n pixels"
printf 'show 3\nrender %s\n' "$work/plain3.png" | "$pagetool" lorvane
[ "$(pixels_differ "$work/high3.png" "$work/plain3.png")" != 0 ] || fail "--high-contrast drew the default look"
end_program
echo "command line: 1 passed, 0 failed"
