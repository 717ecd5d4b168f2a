#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks (not part of the
# test run). The synthetic banks are made once, in the temporary folder.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Grade).
# Without a filter of their own, the benchmarks on the banks of 1,000 to
# 100,000 questions and those on the bank of one-megabyte texts run in two
# processes, one after the other, so that the peak memory of each is its own.
# Ends with the peak memory of the program started on the largest bank, of the
# bare window beside it, and of each benchmark process.
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root: with the system's PATH, root's own home and, of the caller's
# variables, only those scripts/lib/checkout.sh keeps, throughout.
source scripts/lib/checkout.sh
rerun_with_roots_own_environment scripts/bench.sh "$@"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
bench=build/bench/quorend_bench
folder=$("$bench" --bank-folder 100000 2>/dev/null)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Runs the benchmark program with the given arguments; prints its peak
# memory in MB.
bench_peak_mb() {
    /usr/bin/time -o "$log" -f '%M' "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" >&2
    echo $(( $(cat "$log") / 1024 ))
}

filtered=false
for arg in "$@"; do
    case "$arg" in --benchmark_filter=*) filtered=true ;; esac
done
if $filtered; then
    chosen_mb=$(bench_peak_mb "$@")
else
    banks_mb=$(bench_peak_mb --benchmark_filter=-BM_LongText "$@")
    long_mb=$(bench_peak_mb --benchmark_filter=BM_LongText "$@")
fi

QUOREND_QUIT_WHEN_SHOWN=1 QUOREND_PROGRAM_DIR="$folder" /usr/bin/time -o "$log" -f '%M' build/bin/quorend
program_kb=$(cat "$log")
QUOREND_QUIT_WHEN_SHOWN=1 /usr/bin/time -o "$log" -f '%M' build/bench/bare_window
bare_kb=$(cat "$log")
echo "Peak memory, the program started on the 100,000-question bank: $(( program_kb / 1024 )) MB"
echo "Peak memory, the bare window: $(( bare_kb / 1024 )) MB ($(awk -v p="$program_kb" -v b="$bare_kb" 'BEGIN { printf "%.2f", p / b }')x)"
if $filtered; then
    echo "Peak memory, the benchmark process (the benchmarks chosen): $chosen_mb MB"
else
    echo "Peak memory, the benchmark process on the banks of 1,000 to 100,000 questions: $banks_mb MB"
    echo "Peak memory, the benchmark process on the bank of one-megabyte texts: $long_mb MB"
fi
