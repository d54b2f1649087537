#!/usr/bin/env bash
# The download indicator's drawing rate: one slow download of 30 MiB at
# 1 MiB a second through the product's window under a private display
# (tests/window/xvfb-run-test.sh), printing how often the engine reported
# data and how often the indicator was drawn.
#
#   bench/download/indicator.sh
#
# Builds into BENCH_INDICATOR_DIR (default build/bench-window: a debug build
# with the window tests' support and the benchmarks) unless BENCH_BUILD=0.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
dir=${BENCH_INDICATOR_DIR:-build/bench-window}
if [ "${BENCH_BUILD:-1}" != 0 ]; then
  cmake --preset debug -B "$dir" -DZELTIR_BENCH=ON >/dev/null
  cmake --build "$dir" --target zeltir-indicator-rate
fi
exec tests/window/xvfb-run-test.sh -- "$dir/bench/download/zeltir-indicator-rate"
