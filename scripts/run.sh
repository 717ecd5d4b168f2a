#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorend on the sample bank.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/program/quorend
