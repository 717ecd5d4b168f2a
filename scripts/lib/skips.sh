# shellcheck shell=bash
# Sourced by the scripts that run the tests. ctest --output-on-failure shows
# no output of a skipped test, and so not the reason it gave: list_skips
# lists every test the last run in the build folder `$1` skipped, each with
# its reason: the line under GoogleTest's "Skipped" and the indented lines
# under that (the error output of the test, Qt's warnings, may come in
# between GoogleTest's lines, never indented).
list_skips() {
  local log=$1/Testing/Temporary/LastTest.log
  [[ -f $log ]] || return 0
  awk '/^[0-9]+\/[0-9]+ Test: / { test = $3; reason = 0 }
       reason == 1 || (reason == 2 && /^[ \t]/) {
         if (!seen++) print "Skipped, each with its reason:"
         if (reason == 1) print "  " test ":"
         print "    " $0
         reason = 2
         next
       }
       { reason = 0 }
       /: Skipped$/ { reason = 1 }' "$log"
}
