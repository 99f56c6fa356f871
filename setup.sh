#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages), builds, and then either starts a volume
# or runs the whole test suite.
#
#   ./setup.sh run [lorvane|vandrel]   build and start a volume (lorvane by default)
#   ./setup.sh test                    build and run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-noto-core fonts-ipafont-mincho
  xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox wmctrl libxcb1-dev dbus-daemon
  desktop-file-utils appstream poppler-utils dpkg-dev file
  libqpdf-dev qpdf lintian man-db
  hunspell hunspell-en-us hunspell-ar
  dbus at-spi2-core python3 python3-pyatspi
  python3-fonttools python3-brotli
)

# The web edition's tests only: emscripten compiles the calculators to WebAssembly, chromium
# runs the sites headless. node and npm come from Debian where the machine has none of its own.
TEST_PACKAGES=(emscripten chromium)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ "${WITH_NODE:-}" = 1 ] && ! command -v node >/dev/null && missing+=(nodejs)
  [ "${WITH_NODE:-}" = 1 ] && ! command -v npm >/dev/null && missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" </dev/null
}

build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
  run)
    volume=${2:-lorvane}
    case "$volume" in lorvane|vandrel) ;; *) echo "no volume $volume (lorvane or vandrel)" >&2; exit 2;; esac
    install_missing
    build build
    exec "./build/$volume/$volume"
    ;;
  test)
    WITH_NODE=1 install_missing "${TEST_PACKAGES[@]}"
    # Playwright (the library only: it drives the system's chromium) and axe-core, as the
    # lock file pins them.
    if [ ! -e web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
      npm ci --prefix web --no-audit --no-fund </dev/null
    fi
    build build
    cd build && ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: ./setup.sh run [lorvane|vandrel] | ./setup.sh test" >&2
    exit 2
    ;;
esac
