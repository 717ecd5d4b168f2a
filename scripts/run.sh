#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorend on the sample bank.
# Quorend is a windowed program: it needs a display (X11 or Wayland).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<'MSG'
Quorend is a windowed program and needs a display, but none is set (DISPLAY
and WAYLAND_DISPLAY are empty). Start it from a desktop session, or on a
machine without one under a virtual X display:

    apt-get install -y xvfb && xvfb-run -a scripts/run.sh

(scripts/test.sh needs no display.)
MSG
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh
exec build/program/quorend
