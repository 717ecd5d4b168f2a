# shellcheck shell=bash
# Sourced by the scripts that run the tests. ctest --output-on-failure shows
# no output of a skipped test, and so not the reason it gave: list_skips
# lists every test the last run in the build folder `$1` skipped, each with
# its reason (GoogleTest's lines between "Skipped" and "[  SKIPPED ]").
list_skips() {
  local log=$1/Testing/Temporary/LastTest.log
  [[ -f $log ]] || return 0
  awk '/^[0-9]+\/[0-9]+ Test: / { test = $3; named = 0; reason = 0 }
       /^\[  SKIPPED \] / { reason = 0 }
       reason {
         if (!seen++) print "Skipped, each with its reason:"
         if (!named++) print "  " test ":"
         print "    " $0
       }
       /: Skipped$/ { reason = 1 }' "$log"
}
