#!/usr/bin/env bash
# Installs what the sanitizer build and the fuzz targets need: clang with its
# runtime libraries (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer;
# Debian's libclang-rt-dev, of the same version as its clang), and
# llvm-symbolizer (llvm), which names the frames of a report by their
# sources (the help reader's reports are judged by them); packages already
# present are left alone, and root is asked for (through sudo) only where
# some are missing. Not needed for the program or its tests.
set -euo pipefail
# Run as root: the file mask joined with 022 (scripts/lib/checkout.sh).
# shellcheck source=SCRIPTDIR/lib/checkout.sh
source "$(dirname -- "$0")/lib/checkout.sh"
source "$(dirname -- "$0")/lib/apt.sh"
install_missing clang libclang-rt-dev llvm
