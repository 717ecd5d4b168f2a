#!/usr/bin/env bash
# Builds Quorend with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-sanitize (clang when installed, else the default compiler) and runs
# every test there; any report fails its test, the help reader's included,
# but for those inside chmlib on the damaged help files, which are contained
# and listed at the end. Not part of scripts/test.sh: the build is separate
# and the run slower. Extra arguments go to ctest (e.g. -R Help).
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root: with the system's PATH, root's own home and, of the caller's
# variables, only those scripts/lib/checkout.sh keeps, throughout.
source scripts/lib/checkout.sh
rerun_with_roots_own_environment scripts/sanitize.sh "$@"
scripts/install-deps.sh
scripts/install-fuzz-deps.sh
compilers=()
if command -v clang++ >/dev/null; then compilers=(-DCMAKE_CXX_COMPILER=clang++); fi
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOREND_SANITIZE=ON \
      -DQUOREND_BENCHMARKS=OFF "${compilers[@]}" >/dev/null
cmake --build build-sanitize --parallel "${QUOREND_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches for the life of the process: leaks are not
# what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir build-sanitize --output-on-failure --parallel "${QUOREND_JOBS:-$(nproc)}" --timeout 900 "$@" ||
  status=$?
# A report inside chmlib on a damaged help file is contained (the file is
# reported damaged; see the README): each is named here with its test.
awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
     /a report inside chmlib, contained/ {
       if (!seen++) print "Reports inside chmlib, contained:"
       print "  " test ": " $0
     }' build-sanitize/Testing/Temporary/LastTest.log
source scripts/lib/skips.sh
# Then the skipped tests, the failed ones, and a line that counts them.
sum_up_tests build-sanitize
exit "$status"
