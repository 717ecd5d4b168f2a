#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (no display needed).
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root: only in a checkout that no one but root could have changed,
# judged first, before anything is installed or built, as scripts/run.sh
# judges it; then with the system's PATH, root's own home and, of the
# caller's variables, only those scripts/lib/checkout.sh keeps, throughout.
source scripts/lib/checkout.sh
refuse_checkout_of_others scripts/test.sh
rerun_with_roots_own_environment scripts/test.sh "$@"
scripts/install-deps.sh
scripts/build.sh
source scripts/lib/skips.sh
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build --output-on-failure --parallel "${QUOREND_JOBS:-$(nproc)}" --timeout 300 || status=$?
# Last, so that it is on the last screen: the skipped tests with their
# reasons, the failed ones, and a line that counts them.
sum_up_tests build
exit "$status"
