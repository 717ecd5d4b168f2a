#!/usr/bin/env bash
# Installs what the sanitizer build and the fuzz targets need: clang with its
# runtime libraries (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer;
# Debian's libclang-rt-dev, of the same version as its clang). Run as root;
# packages already present are left alone. Not needed for the program or its
# tests.
set -euo pipefail
packages=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
