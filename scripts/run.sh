#!/usr/bin/env bash
# Installs what is missing, builds what the program needs to start (not the
# tests and benchmarks, which scripts/test.sh builds), and starts Quorend on
# the sample bank.
# Quorend is a windowed program: it needs a display (X11 or Wayland).
#
# The program folder is the candidate's: their database (accounts, saved
# results, choices), results/, Simures/ and settings. It lies outside the
# checkout and the build folder: QUOREND_PROGRAM_DIR when set, else
# $XDG_DATA_HOME/quorend or ~/.local/share/quorend (build/programfolder where
# prints it). Before each start, build/programfolder prepare moves the data an
# older layout kept in build/program there (once) and brings the folder up to
# date from the build's delivered folder; it never replaces the database.
# When this build brings a question bank other than the one in it, this says
# so once, with the command that takes the new bank
# (scripts/take-new-bank.sh), and starts the program on the bank the database
# has.
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root, only in a checkout that no one but root could have changed.
source scripts/lib/checkout.sh
refuse_checkout_of_others scripts/run.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  # The virtual display's package needs root to install; the program itself
  # is run as whoever runs this.
  if command -v xvfb-run >/dev/null; then
    virtual='    xvfb-run -a scripts/run.sh'
  elif ((EUID == 0)); then
    virtual='    apt-get install -y xvfb && xvfb-run -a scripts/run.sh'
  elif command -v sudo >/dev/null; then
    virtual='    sudo apt-get install -y xvfb
    xvfb-run -a scripts/run.sh'
  else
    virtual='xvfb is not installed, and installing it needs root. Run, as root:

    apt-get install -y xvfb

then, as yourself:

    xvfb-run -a scripts/run.sh'
  fi
  cat >&2 <<MSG
Quorend is a windowed program and needs a display, but none is set (DISPLAY
and WAYLAND_DISPLAY are empty). Start it from a desktop session, or on a
machine without one under a virtual X display:

$virtual

(scripts/test.sh needs no display.)
MSG
  exit 1
fi
if ((EUID == 0)); then
  cat >&2 <<'MSG'
Quorend runs here as root. It is meant to run as the candidate: run it as
yourself (it asks for root through sudo only to install missing packages),

    scripts/run.sh

On a program folder of another user's it works with that user's rights.
MSG
fi
# What is installed and built as root is so with the system's compilers and
# root's own home, and of the caller's variables only the display, the
# language and Quorend's own; what runs on the program folder, with the
# caller's variables that find it.
with_roots_own_environment scripts/install-deps.sh
with_roots_own_environment scripts/build.sh program
# The folder it prints, whole (a folder `q<newline>` is not `q`).
checkout_line build/programfolder prepare build/delivered build/program
folder=$checkout_printed
# Said once per delivered bank; remembered in the build folder, never in the
# program folder.
shown=build/new-bank-notice
if newer=$(build/takebank check "$folder" build/delivered/Torvel-Quorend.mdb) && [[ -n "$newer" ]] &&
   [[ "$(cat "$shown" 2>/dev/null)" != "$folder $newer" ]]; then
  checkout_shown "$folder/Torvel-Quorend.mdb"
  cat >&2 <<MSG
This build brings a question bank other than the one in your database,
$checkout_text. Quorend starts on the bank you have.
To take the new bank, keeping your accounts, saved results, text size,
bookmarks, category choice and the exam configuration's switches, close
Quorend and run:

    scripts/take-new-bank.sh

MSG
  echo "$folder $newer" >"$shown"
fi
exec build/bin/quorend
