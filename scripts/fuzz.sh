#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang's libFuzzer, with AddressSanitizer
# and UndefinedBehaviorSanitizer) into ./build-sanitize and runs each for the
# given number of seconds (default 60), starting from its seed corpus in
# fuzz/corpus/<target>. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Targets: saved_answers router_console cp1252 help_bundle help_reader.
#
# Inputs that crash, hang or exhaust memory land in
# build-sanitize/fuzz-findings/<target>/; the corpus grown meanwhile in
# build-sanitize/fuzz-corpus/<target>/ (the seeds in the repository are left
# as they are). Each finding belongs in the test suite as a regression case:
# help_reader's (chmlib's own crashes and loops, which the reader process is
# there to contain) in tests/ui/damaged-help/, the others beside the tests of
# what they exercise. The script ends with status 1 when a target other than
# help_reader found something.
set -euo pipefail
cd "$(dirname "$0")/.."
# Run as root: with root's own home and nothing of the caller's that loads
# code, throughout.
source scripts/lib/checkout.sh
rerun_with_roots_own_home scripts/fuzz.sh "$@"
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(saved_answers router_console cp1252 help_bundle help_reader)
scripts/install-deps.sh
scripts/install-fuzz-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOREND_SANITIZE=ON \
      -DQUOREND_BENCHMARKS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-sanitize --parallel "${QUOREND_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for t in "${targets[@]}"; do
  corpus=build-sanitize/fuzz-corpus/$t
  findings=build-sanitize/fuzz-findings/$t
  mkdir -p "$corpus" "$findings"
  seeds=(fuzz/corpus/$t)
  # The help file the build compiles (taken from the delivered folder) is a
  # seed of both help targets.
  case $t in
    help_reader) cp -f build-sanitize/delivered/help/Quorend.chm "$corpus/" ;;
    help_bundle) build-sanitize/bin/quorend-helpreader build-sanitize/delivered/help/Quorend.chm >"$corpus/built-help" ;;
  esac
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/")
  # chmlib's faults are expected there: go on past them and keep them all.
  [[ $t == help_reader ]] && options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  echo "== $t: ${seconds}s"
  if ! build-sanitize/fuzz/fuzz_"$t" "${options[@]}" "$corpus" "${seeds[@]}" 2>"$findings/log"; then
    [[ $t == help_reader ]] || failed=1
  fi
  tail -n 3 "$findings/log"
  count=$(find "$findings" -type f ! -name log | wc -l)
  echo "$t: $count finding(s) in $findings"
  [[ $t != help_reader && $count -gt 0 ]] && failed=1
done
exit $failed
