#!/usr/bin/env bash
# Installs what building, running and testing Quorend needs, from Debian's
# packages. Run as root; packages already present are left alone.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6
  libgtest-dev libbenchmark-dev
  sqlite3 libsqlite3-dev libchm-dev fp-utils netpbm time
  fonts-liberation fonts-urw-base35 fontconfig
)
# One question to the package database for all of them: quick when nothing
# is missing.
installed=" $( (dpkg-query -W -f='${Package}=${db:Status-Abbrev} ' "${packages[@]}" 2>/dev/null || true) | tr -s ' ') "
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p=ii "* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
