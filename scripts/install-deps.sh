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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
