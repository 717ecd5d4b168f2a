#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks (not part of the
# test run). The synthetic banks are made once, in the temporary folder.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Grade).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
exec build/bench/quorend_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
