#!/usr/bin/env bash
# Installs what is missing, builds, and takes the question bank of this build
# into the candidate's database (build/program, or QUOREND_PROGRAM_DIR):
# their accounts, saved results (rows and digests; the files in results/ stay
# as they are), text size, bookmarks, category choice and the configuration's
# switches are carried over into a copy of the delivered database, which then
# takes the old one's place; the old database is kept beside it as a backup.
# It says what it carried over and what it could not. Refuses, changing
# nothing, while Quorend runs from that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/takebank take "${QUOREND_PROGRAM_DIR:-build/program}" build/delivered/Torvel-Quorend.mdb
