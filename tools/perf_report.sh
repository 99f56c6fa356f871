#!/usr/bin/env bash
# Every performance figure of docs/performance.md in one run (a few minutes): start-up against a
# bare Qt window, a traced session under Xvfb with its page turns and idle load, and the
# offscreen benchmarks of every page.
#
#   tools/perf_report.sh [BUILD_DIR]      (default: build, a RelWithDebInfo build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
echo "== machine: $(nproc) cores, $(awk '/model name/ { $1 = $2 = $3 = ""; print; exit }' /proc/cpuinfo | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== start-up"
tools/startup_bench.sh "$build"
echo "== session under Xvfb"
tools/session_trace.sh "$build"
echo "== offscreen benchmarks"
"$build/tools/qt_bench" --benchmark_min_time=0.1
