# Shared by the end-to-end scripts, the package check and the timing tools: a private Xvfb,
# the real program in it, and polls on what the X server shows. Source it after
# `set -uo pipefail` (or `set -euo pipefail`), before starting anything; start_xvfb comes before
# anything that needs the display.
work=$(mktemp -d)
xvfb_pid="" app_pid="" wm_pid=""

# Ends a process this script started: politely, then for good after two seconds. Never fails,
# so that under `set -e` the clean-up goes on to the end.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  [ -n "$app_pid" ] && stop "$app_pid"
  [ -n "$wm_pid" ] && stop "$wm_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  # To look at what the program showed: E2E_KEEP=dir keeps the screenshots there.
  if [ -n "${E2E_KEEP:-}" ]; then mkdir -p "$E2E_KEEP" && cp "$work"/*.png "$E2E_KEEP"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && tail -n 20 "$work/app.log" >&2
  exit 1
}

# start_xvfb [WxH]: an X server, 1024 x 768 unless given, on a display it picks itself (no
# race with other tests). It never resets: a server whose last client (the xdpyinfo that
# checks it) has just gone refuses connections while it resets, and the program started next
# could not open the display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset </dev/null 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -n 1 "$work/display")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# start_wm: openbox on the display, for the closes a window manager makes.
start_wm() {
  openbox --sm-disable </dev/null >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 200); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "openbox did not start: $(cat "$work/wm.log")"
}

# start_program PATH [OPTION...]: the program in the background; app_pid is its process.
start_program() {
  "$@" </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
}

# page_title N: the window title of page N of $program ("Orvessa" on the title and contents
# pages, "<heading> — Orvessa" on the others), as the page tool beside the program reads it.
declare -A page_titles=()
page_title() {
  if [ -z "${page_titles[$1]:-}" ]; then
    local tool
    tool="$(dirname "$program")/../tools/pagetool"
    page_titles[$1]=$(printf 'show %s\nread\n' "$1" | QT_QPA_PLATFORM=offscreen "$tool" "$(basename "$program")" 2>/dev/null |
      sed -n 's/^{"page":[0-9]*,"title":"\([^"]*\)".*/\1/p')
    # An empty title would match no window and read as a page that never appeared.
    [ -n "${page_titles[$1]}" ] || fail "the page tool gave no window title for page $1"
  fi
  echo "${page_titles[$1]}"
}
# title_pattern TITLE: the search pattern of a window of that title; "FormN" stands for page N.
title_pattern() {
  local title=$1
  [[ $title =~ ^Form([0-9]+)$ ]] && title=$(page_title "${BASH_REMATCH[1]}")
  printf '^%s$' "$(sed 's/[][().*+?^$|\\{}]/\\&/g' <<<"$title")"
}

# wait_window TITLE: until a window of that title is mapped (the program still running).
wait_window() {
  local pattern
  # Looked up here rather than in title_pattern's subshell, so the title is asked for once.
  [[ $1 =~ ^Form([0-9]+)$ ]] && page_title "${BASH_REMATCH[1]}" >/dev/null
  pattern=$(title_pattern "$1")
  # Twenty seconds: a machine running the whole suite in parallel can be slow to map a window.
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 && return 0
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      echo "the program ended with status $? before $1 appeared" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "no window matched $pattern; the windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
  return 1
}
window_of() { xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | head -n 1; }

# wait_exit WHAT: the program ends within five seconds with status 0.
wait_exit() {
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$1 did not end the program"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
}

# until_exit WHAT COMMAND...: runs the command every half second, as a window manager may not
# have taken the window over yet, until the program ends (five tries); then as wait_exit.
until_exit() {
  local what=$1
  shift
  for _ in $(seq 5); do
    "$@" >/dev/null 2>&1
    for _ in $(seq 5); do kill -0 "$app_pid" 2>/dev/null || break 2; sleep 0.1; done
  done
  wait_exit "$what"
}

shot() { import -window root "$work/$1.png" 2>/dev/null || fail "no screenshot $1"; }
