#!/usr/bin/env bash
# Installs what building, running and testing Quorend needs, from Debian's
# packages; packages already present are left alone. Run it as yourself: it
# asks for root (through sudo) only where some are missing. Waits, with a
# bound, while another package manager holds the package database's lock.
set -euo pipefail
# Run as root: the file mask joined with 022 (scripts/lib/checkout.sh).
# shellcheck source=SCRIPTDIR/lib/checkout.sh
source "$(dirname -- "$0")/lib/checkout.sh"
source "$(dirname -- "$0")/lib/apt.sh"
install_missing \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6 \
  libgtest-dev libbenchmark-dev \
  sqlite3 libsqlite3-dev libchm-dev fp-utils netpbm time \
  fonts-liberation fonts-urw-base35 fontconfig \
  acl libacl1-dev \
  xvfb xdotool xauth
