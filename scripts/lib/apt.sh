# Sourced by the install scripts: installs, from Debian's packages, those of
# the given packages that are missing. Only that needs root: run by anyone
# else, it asks for root through sudo where there is sudo, and otherwise says
# the one command to run as root; with nothing missing it asks for nothing.
#
# Another package manager (an unattended upgrade, a second install) holds the
# package database's lock while it runs; apt-get then fails at once. We wait
# for it, saying so, for at most QUOREND_APT_WAIT seconds (default 600; a
# whole number, see scripts/lib/settings.sh).

# shellcheck source=SCRIPTDIR/settings.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/settings.sh"

# Runs apt-get with the given arguments, again while another process holds
# the lock, until the bound.
apt_get_waiting() {
  local bound waited=0 out status
  settings_are_whole_numbers
  settings_decimal "${QUOREND_APT_WAIT:-600}"
  bound=$settings_number
  while :; do
    status=0
    out=$("${as_root[@]}" apt-get "$@" 2>&1) || status=$?
    if ((status == 0)); then
      [[ -z "$out" ]] || printf '%s\n' "$out"
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to acquire the dpkg frontend lock|unable to lock' <<<"$out"; then
      printf '%s\n' "$out" >&2
      return "$status"
    fi
    if ((waited >= bound)); then
      printf '%s\n' "$out" >&2
      echo "Another package manager still holds the package database's lock after ${bound} s; try again when it has finished (or set QUOREND_APT_WAIT to wait longer)." >&2
      return "$status"
    fi
    if ((waited == 0)); then
      echo "Another package manager holds the package database's lock; waiting for it to finish (at most ${bound} s)..." >&2
    fi
    sleep 5
    waited=$((waited + 5))
  done
}

# Installs those of the given packages that are not installed yet; one
# question to the package database for all of them, so it is quick when
# nothing is missing.
install_missing() {
  local installed missing=() p
  installed=" $( (dpkg-query -W -f='${Package}=${db:Status-Abbrev} ' "$@" 2>/dev/null || true) | tr -s ' ') "
  for p in "$@"; do
    [[ "$installed" == *" $p=ii "* ]] || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  # The packages, as a message shows names (scripts/lib/shown.sh).
  local named
  checkout_shown_words "${missing[@]}"
  named=$checkout_text
  as_root=(env DEBIAN_FRONTEND=noninteractive)
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      cat >&2 <<MSG
Quorend needs these Debian packages, which are not installed:
  $named
Installing them needs root. Run, as root:

    apt-get install -y --no-install-recommends $named

then run this script again, as yourself.
MSG
      exit 1
    fi
    echo "Installing the missing packages $named needs root: asking through sudo." >&2
    as_root=(sudo "${as_root[@]}")
  fi
  if ! apt_get_waiting update -qq || ! apt_get_waiting install -y -qq --no-install-recommends "${missing[@]}"; then
    if ((EUID != 0)); then
      # sudo may have refused (no password given, or this user may not use
      # it): its own words alone do not say what to do.
      cat >&2 <<MSG

The missing packages could not be installed through sudo (see above). If
you may not use sudo here, run, as root:

    apt-get install -y --no-install-recommends $named

then run this script again, as yourself.
MSG
    fi
    exit 1
  fi
}
