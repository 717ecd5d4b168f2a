#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang's libFuzzer, with AddressSanitizer
# and UndefinedBehaviorSanitizer) into ./build-sanitize and runs each for the
# given number of seconds (default 60), starting from its seed corpus in
# fuzz/corpus/<target>. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Targets: saved_answers router_console cp1252 help_bundle help_reader.
#
# Inputs that crash, hang or exhaust memory land in
# build-sanitize/fuzz-findings/<target>/; the corpus grown meanwhile in
# build-sanitize/fuzz-corpus/<target>/ (the seeds in the repository are left
# as they are). Each finding belongs in the test suite as a regression case:
# help_reader's (chmlib's own crashes and loops, which the reader process is
# there to contain) in tests/ui/damaged-help/, the others beside the tests of
# what they exercise.
#
# Each target's run ends by saying what it found: the kind of each finding
# of this run, and, for help_reader, what the help reader of this build
# makes of it, judged as the tests judge it (build-sanitize/fuzz/
# judge_help_finding: a report inside chmlib is contained and named; one in
# the reader's own code is shown). The script ends with status 1 when a
# target other than help_reader found something, when help_reader found a
# report in the reader's own code, or when a target could not run.
set -euo pipefail
CDPATH='' cd -- "$(dirname -- "$0")/.."
# Run as root: with the system's PATH, root's own home and, of the caller's
# variables, only those scripts/lib/checkout.sh keeps, throughout.
source scripts/lib/checkout.sh
rerun_with_roots_own_environment scripts/fuzz.sh "$@"
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(saved_answers router_console cp1252 help_bundle help_reader)
scripts/install-deps.sh
scripts/install-fuzz-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOREND_SANITIZE=ON \
      -DQUOREND_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
build_targets=("${targets[@]/#/fuzz_}")
[[ " ${targets[*]} " != *" help_reader "* ]] || build_targets+=(judge_help_finding)
cmake --build build-sanitize --parallel "${QUOREND_JOBS:-$(nproc)}" --target "${build_targets[@]}"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The run's own folder, removed at its end whatever happens, and its
# temporary folder (TMPDIR) inside: what the targets' processes leave there
# (libFuzzer ends its forked jobs by crashes and by killing them, before they
# remove their temporary files and folders) goes with it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR=$work/tmp
# Each name the run says (a target, the seconds, a folder, a finding) as a
# message shows a name it was given (scripts/lib/shown.sh), in shown.
show() {
  checkout_shown "$1"
  shown=$checkout_text
}
failed=0
for t in "${targets[@]}"; do
  corpus=build-sanitize/fuzz-corpus/$t
  findings=build-sanitize/fuzz-findings/$t
  show "$t"
  target=$shown
  show "$findings"
  folder=$shown
  mkdir -p "$corpus" "$findings"
  # What this run finds is what is newer than this mark.
  touch "$work/started"
  seeds=(fuzz/corpus/$t)
  # The help file the build compiles (taken from the delivered folder) is a
  # seed of both help targets.
  case $t in
    help_reader) cp -f build-sanitize/delivered/help/Quorend.chm "$corpus/" ;;
    help_bundle) build-sanitize/bin/quorend-helpreader build-sanitize/delivered/help/Quorend.chm >"$corpus/built-help" ;;
  esac
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/")
  # chmlib's faults are expected there: go on past them and keep them all.
  [[ $t == help_reader ]] && options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  show "$seconds"
  echo "== $target: ${shown}s"
  status=0
  build-sanitize/fuzz/fuzz_"$t" "${options[@]}" "$corpus" "${seeds[@]}" 2>"$findings/log" || status=$?
  grep -E '^(Done |#[0-9]+: cov: )' "$findings/log" | tail -n 1 || true
  mapfile -t found < <(find "$findings" -maxdepth 1 -type f ! -name log -newer "$work/started" | sort)
  earlier=$(($(find "$findings" -maxdepth 1 -type f ! -name log | wc -l) - ${#found[@]}))
  echo "$target: ${#found[@]} finding(s) in this run, in $folder (and $earlier from earlier runs)"
  if [[ $t != help_reader ]]; then
    # A target of ours stops at its first finding: its report is in the log.
    for f in "${found[@]}"; do
      show "${f##*/}"
      echo "  $shown"
    done
    grep -m 1 -E '==ERROR: |runtime error: ' "$findings/log" | sed 's/^/  /' || true
    if ((status != 0 || ${#found[@]} > 0)); then failed=1; fi
    continue
  fi
  # chmlib's faults are expected here; the reader's own code is judged as
  # the tests judge it, each finding read again by the help reader.
  ((status == 0 || ${#found[@]} > 0)) || {
    show "$findings/log"
    echo "  the fuzzer ended with status $status and found nothing: see $shown"
    failed=1
  }
  own=0
  for f in "${found[@]}"; do
    judged=0
    verdict=$(build-sanitize/fuzz/judge_help_finding "$f" 2>"$work/errors") || judged=$?
    # The judge says "FILE: VERDICT", the file as it was given.
    show "${f##*/}"
    if [[ $verdict == "$f: "* ]]; then
      verdict="$shown: ${verdict#"$f: "}"
    elif [[ -n $verdict ]]; then
      checkout_shown "$verdict"
      verdict=$checkout_text
    fi
    if ((judged == 0)); then
      echo "  $verdict"
    elif ((judged == 1)); then
      cat "$work/errors" >&2
      echo "  $verdict"
      failed=1
    else
      # The first such report whole; of the others, what each is.
      if ((own == 0)); then
        cat "$work/errors" >&2
        echo "  $shown: in the help reader's own code (the report above)"
      else
        echo "  $shown: in the help reader's own code:" \
             "$(grep -m 1 -oE '\w+Sanitizer: [A-Za-z-]+|runtime error: .*' "$work/errors" || echo 'see its report')"
      fi
      own=$((own + 1))
    fi
  done
  if ((own > 0)); then
    echo "$target: $own finding(s) in the help reader's own code"
    failed=1
  fi
done
exit $failed
