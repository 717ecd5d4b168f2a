#!/usr/bin/env bash
# Configures and builds Quorend into ./build: the programs and modules in
# build/bin, what the program is delivered with in build/delivered, the
# tests and the benchmarks. With the one argument `program` (as
# scripts/run.sh and scripts/take-new-bank.sh give it), only what the
# program needs to start: the program, what it is delivered with, the help
# reader, its modules, build/programfolder and build/takebank. No build
# writes the program folder, which holds the candidate's data (scripts/run.sh
# prepares it). On a built tree with nothing changed it only checks.
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root: the file mask joined with 022; QUOREND_JOBS a whole number.
source scripts/lib/checkout.sh
# It takes no other argument: nothing of a caller's reaches cmake.
targets=()
case $#:${1-} in
  0:) ;;
  1:program) targets=(--target program) ;;
  *)
    checkout_shown_words "$@"
    cat >&2 <<MSG
scripts/build.sh takes no argument (it builds everything) or the one word
program (what the program needs to start), not $checkout_text: nothing was built.
MSG
    exit 1
    ;;
esac
# Configured once; after that the build itself configures again when a
# CMakeLists.txt or the set of source files changed.
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --parallel "${QUOREND_JOBS:-$(nproc)}" "${targets[@]}"
