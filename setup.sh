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
  xvfb xdotool x11-utils imagemagick openbox wmctrl libxcb1-dev
  desktop-file-utils appstream poppler-utils dpkg-dev file
  libqpdf-dev qpdf lintian man-db
  hunspell hunspell-en-us hunspell-ar
  dbus at-spi2-core python3 python3-pyatspi
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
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
    install_missing
    build build
    cd build && ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: ./setup.sh run [lorvane|vandrel] | ./setup.sh test" >&2
    exit 2
    ;;
esac
