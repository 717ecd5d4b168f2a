#!/usr/bin/env bash
# Installs what is missing, builds, and takes the question bank of this build
# into the candidate's database, in the program folder (QUOREND_PROGRAM_DIR,
# else $XDG_DATA_HOME/quorend or ~/.local/share/quorend; the data an older
# layout kept in build/program is moved there first): their accounts, saved
# results (rows and digests; the files in results/ stay as they are), text
# size, bookmarks, category choice and the exam configuration's switches are
# carried over into a copy of the delivered database, which then takes the
# old one's place; the old database is kept beside it as a backup. It says
# what it carried over and what it could not. Refuses, changing nothing,
# while Quorend runs from that folder.
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root, only in a checkout that no one but root could have changed.
source scripts/lib/checkout.sh
refuse_checkout_of_others scripts/take-new-bank.sh
# What is installed and built as root is so with the system's compilers and
# root's own home, and of the caller's variables only the display, the
# language and Quorend's own; what runs on the program folder, with the
# caller's variables that find it.
with_roots_own_environment scripts/install-deps.sh
with_roots_own_environment scripts/build.sh program
# The folder it prints, whole (a folder `q<newline>` is not `q`).
checkout_line build/programfolder prepare build/delivered build/program
folder=$checkout_printed
exec build/takebank take "$folder" build/delivered/Torvel-Quorend.mdb
