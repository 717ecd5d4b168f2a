#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks (not part of the
# test run). The synthetic banks are made once, in the temporary folder.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Grade).
# Ends with the peak memory of the program started on the largest bank, of the
# bare window beside it, and of the benchmark process, which runs every step
# on every bank.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
bench=build/bench/quorend_bench
folder=$("$bench" --bank-folder 100000 2>/dev/null)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
/usr/bin/time -o "$log" -f '%M' "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
bench_kb=$(cat "$log")
QUOREND_QUIT_WHEN_SHOWN=1 QUOREND_PROGRAM_DIR="$folder" /usr/bin/time -o "$log" -f '%M' build/program/quorend
program_kb=$(cat "$log")
QUOREND_QUIT_WHEN_SHOWN=1 /usr/bin/time -o "$log" -f '%M' build/bench/bare_window
bare_kb=$(cat "$log")
echo "Peak memory, the program started on the 100,000-question bank: $(( program_kb / 1024 )) MB"
echo "Peak memory, the bare window: $(( bare_kb / 1024 )) MB ($(awk -v p="$program_kb" -v b="$bare_kb" 'BEGIN { printf "%.2f", p / b }')x)"
echo "Peak memory, the benchmark process (every step, every bank): $(( bench_kb / 1024 )) MB"
