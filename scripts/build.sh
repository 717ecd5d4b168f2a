#!/usr/bin/env bash
# Configures and builds Quorend into ./build: the programs and modules in
# build/bin, what the program is delivered with in build/delivered. No build
# writes the program folder, which holds the candidate's data (scripts/run.sh
# prepares it). On a built tree with nothing changed it only checks.
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root: the file mask joined with 022; QUOREND_JOBS a whole number.
source scripts/lib/checkout.sh
# Configured once; after that the build itself configures again when a
# CMakeLists.txt or the set of source files changed.
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --parallel "${QUOREND_JOBS:-$(nproc)}"
