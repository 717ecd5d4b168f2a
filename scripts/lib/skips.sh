# shellcheck shell=bash
# Sourced by the scripts that run the tests. ctest --output-on-failure shows
# no output of a skipped test, and so not the reason it gave: list_skips
# lists every test the last run in the build folder `$1` skipped, each with
# its reason: the line under GoogleTest's "Skipped" and the indented lines
# under that, up to GoogleTest's next line (the error output of the test,
# Qt's warnings, may come in between, never indented, and is left out).
list_skips() {
  local log=$1/Testing/Temporary/LastTest.log
  [[ -f $log ]] || return 0
  awk '/^[0-9]+\/[0-9]+ Test: / { test = $3; reason = 0 }
       reason == 2 && (/^\[[ =-]/ || /^<end of output>$/) { reason = 0 }
       reason == 1 || (reason == 2 && /^[ \t]/) {
         if (!seen++) print "Skipped, each with its reason:"
         if (reason == 1) print "  " test ":"
         print "    " $0
         reason = 2
         next
       }
       /: Skipped$/ { reason = 1 }' "$log"
}

# Ends a run of the tests, so that its verdict is on the last screen: the
# skipped tests with their reasons (list_skips), then the tests that failed,
# then one line alone that counts them,
#   Tests: N passed, N failed, N skipped
# all of the last run in the build folder `$1`, as ctest's log of it says: a
# test the log marks failed, or skipped (by the expression that tells
# GoogleTest's skips), counts so; one whose command is empty could not be
# run, and fails (the log says "Test Passed." of it); one with no verdict,
# an interrupted run's, fails too.
sum_up_tests() {
  local log=$1/Testing/Temporary/LastTest.log
  list_skips "$1"
  if [[ ! -f $log ]]; then
    echo "Tests: 0 passed, 0 failed, 0 skipped"
    return 0
  fi
  awk 'function verdict() {
         if (test == "") return
         if (failed || unrun) {
           failures[++nfailed] = test (unrun ? " (could not be run)" : "")
         } else if (skipped) {
           nskipped++
         } else if (passed) {
           npassed++
         } else {
           failures[++nfailed] = test " (no verdict)"
         }
         test = ""
       }
       /^[0-9]+\/[0-9]+ Test: / {
         verdict()
         test = $0
         sub(/^[0-9]+\/[0-9]+ Test: /, "", test)
         passed = failed = skipped = unrun = output = 0
         next
       }
       test == "" { next }
       /^Output:$/ { output = 1; next }
       /^<end of output>$/ { output = 0; next }
       output { next }
       /^Command: ""$/ { unrun = 1 }
       /^Test Passed\.$/ || /^Test Pass Reason:$/ { passed = 1 }
       /^Test Failed\.$/ || /^Test Fail Reason:$/ { failed = 1 }
       /^Skip regular expression found in output/ { skipped = 1 }
       END {
         verdict()
         if (nfailed) print "Failed:"
         for (i = 1; i <= nfailed; i++) print "  " failures[i]
         printf "Tests: %d passed, %d failed, %d skipped\n", npassed, nfailed, nskipped
       }' "$log"
}
