#!/usr/bin/env bash
# Compiles the program and its library with clang as well (Debian's clang,
# installed by scripts/install-fuzz-deps.sh) into ./build-clang: the
# programs, modules and commands of the build, and what the program is
# delivered with, but neither the tests nor the benchmarks, which
# scripts/test.sh builds and runs with the default compiler. A line that
# only one of the two compilers takes fails here. Run by .ci/run.
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root: with the system's PATH, root's own home and, of the caller's
# variables, only those scripts/lib/checkout.sh keeps, throughout.
source scripts/lib/checkout.sh
rerun_with_roots_own_environment scripts/build-clang.sh "$@"
scripts/install-deps.sh
scripts/install-fuzz-deps.sh
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DBUILD_TESTING=OFF -DQUOREND_BENCHMARKS=OFF >/dev/null
# The compiler the build runs, as configured, must really be clang: another
# (a clang++ that leads to another compiler, a folder configured with one)
# would build here without a word, and gcc's build pass for clang's. Clang
# alone defines __clang__.
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build-clang/CMakeCache.txt)
defines=$("$compiler" -dM -E -x c++ /dev/null 2>/dev/null) || defines=
if [[ $defines != *'#define __clang__ '* ]]; then
  checkout_text='a compiler it does not name'
  [[ -z $compiler ]] || checkout_shown "$compiler"
  cat >&2 <<MSG
build-clang is configured to compile with $checkout_text,
which is not clang: nothing was built. Remove the folder and build again:

    rm -rf build-clang && scripts/build-clang.sh

If it still says so, clang++ on the system's PATH is not clang; it says what
it is:

    clang++ --version

MSG
  exit 1
fi
cmake --build build-clang --parallel "${QUOREND_JOBS:-$(nproc)}"
