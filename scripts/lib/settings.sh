# shellcheck shell=bash
# Sourced by the scripts (through scripts/lib/checkout.sh, and by
# scripts/lib/apt.sh): Quorend's own settings they take from the
# environment, each a whole number, digits alone:
#
#   QUOREND_JOBS      how many jobs builds and tests run at once, at least 1
#                     (unset or empty: one a core)
#   QUOREND_APT_WAIT  how many seconds the install step waits for another
#                     package manager's lock (unset or empty: 600)
#
# A value is looked at as text and never evaluated: bash reads a value used
# as a number as an expression, and runs the command substitution in an
# array index of it (x[$(...)]), as root where the script runs as root.
# Anything else stops the script, before it installs or builds anything,
# saying the value as a message shows a text others chose
# (scripts/lib/shown.sh).

# shellcheck source=SCRIPTDIR/shown.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/shown.sh"

# Stops the script, saying why, where a setting above is set to anything but
# a whole number it takes.
settings_are_whole_numbers() {
  settings_whole_number QUOREND_JOBS 1 'how many jobs builds and tests run at once'
  settings_whole_number QUOREND_APT_WAIT 0 "how many seconds to wait for another package manager's lock"
}

# Stops the script where the variable named `$1` is set, not empty, and not
# a whole number of at least `$2` (0 or 1); `$3`: what it says.
settings_whole_number() {
  local name=$1 least=$2 what=$3 value=${!1-}
  [[ -n $value ]] || return 0
  # The digits named one by one: a range may take in other characters in
  # some locales.
  if [[ $value != *[!0123456789]* ]] && [[ $least == 0 || $value == *[123456789]* ]]; then
    return 0
  fi
  checkout_shown "$value"
  local takes='a whole number (digits alone)'
  [[ $least == 0 ]] || takes='a whole number of at least 1 (digits alone)'
  cat >&2 <<MSG
$name is $checkout_text: it takes $takes, $what.
Set it to one, or unset it for the default: nothing was installed, built or
written.
MSG
  exit 1
}

# The whole number `$1` (digits alone, as checked above) without its leading
# zeros, which bash would read as octal, in settings_number.
settings_decimal() {
  settings_number=${1#"${1%%[!0]*}"}
  settings_number=${settings_number:-0}
}
