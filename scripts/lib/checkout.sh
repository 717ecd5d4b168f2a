# shellcheck shell=bash
# Sourced by the scripts that build and run Quorend. Run as root, they build
# and start only what no one but root could have changed: a checkout that is
# root's, every file and folder in it, and every folder above it, writable by
# no one else (a sticky folder, such as /tmp, may be writable by everyone:
# only root may then replace root's entries in it). In a checkout of another
# user's, root would build and run, with root's rights, whatever that user put
# there; the script stops at once, before it installs, builds or writes
# anything, and says the command to run it as that user.

# Says who, besides root, may change the folder `$1` above the checkout, one
# line each: its owner, its group where the group may write it, everyone
# where everyone may (but for a sticky folder, where only root may replace
# root's entries).
checkout_writers_of() {
  local uid gid mode
  read -r uid gid mode < <(stat -c '%u %g %a' -- "$1")
  mode=$((8#$mode))
  ((uid == 0)) || echo "user $uid $1"
  if ((mode & 8#20)) && ((gid != 0)); then echo "group $gid $1"; fi
  if ((mode & 8#2)) && ! ((mode & 8#1000)); then echo "everyone - $1"; fi
  return 0
}

# The name of the account (`passwd`) or group (`group`) numbered `$2`, or
# the number where there is none.
checkout_name() {
  local entry
  entry=$(getent "$1" "$2" 2>/dev/null) || entry=$2
  echo "${entry%%:*}"
}

# Stops the script, run as root, in a checkout that anyone but root could
# have changed. `$1`: the script, as the user would run it.
refuse_checkout_of_others() {
  ((EUID == 0)) || return 0
  local top script=$1 at found=()
  top=$(pwd -P)
  # The folders above the checkout, up to /.
  at=$top
  while [[ $at != / ]]; do
    at=$(dirname -- "$at")
    mapfile -t -O "${#found[@]}" found < <(checkout_writers_of "$at")
  done
  # The checkout and everything in it (links as links: who may replace them
  # is who may write their folder).
  mapfile -t -O "${#found[@]}" found < <(
    find "$top" -xdev \( ! -uid 0 -printf 'user %U %p\n' \) -o \
      \( ! -type l -perm -g=w ! -gid 0 -printf 'group %G %p\n' \) -o \
      \( ! -type l -perm -o=w -printf 'everyone - %p\n' \) 2>/dev/null
  )
  ((${#found[@]})) || return 0
  local users=() line kind who path name
  for line in "${found[@]}"; do
    read -r kind who path <<<"$line"
    if [[ $kind == user && " ${users[*]} " != *" $who "* ]]; then users+=("$who"); fi
  done
  local plain=()
  for line in "${found[@]:0:5}"; do
    read -r kind who path <<<"$line"
    case $kind in
      user) plain+=("$path is $(checkout_name passwd "$who")'s") ;;
      group) plain+=("the group $(checkout_name group "$who") may write $path") ;;
      everyone) plain+=("everyone may write $path") ;;
    esac
  done
  if ((${#users[@]} == 1)) && ! printf '%s\n' "${found[@]}" | grep -qv '^user '; then
    who=${users[0]}
    name=$(checkout_name passwd "$who")
    local as="runuser -u $name -- $script"
    # runuser needs an account's name; setpriv takes the bare ids (the
    # checkout's group, never root's).
    if ! getent passwd "$who" >/dev/null; then
      local gid
      gid=$(stat -c %g -- "$top")
      ((gid != 0)) || gid=65534
      as="setpriv --reuid=$who --regid=$gid --clear-groups $script"
    fi
    local whose="is $name's"
    [[ $(stat -c %u -- "$top") == "$who" ]] || whose="can be changed by $name"
    cat >&2 <<MSG
This checkout, $top, $whose (${plain[0]}). Run as root,
$script would build and start with root's rights what $name may change,
so it stops here: nothing was installed, built or written. Run it as $name,
from the checkout:

    cd $top && $as

MSG
  else
    cat >&2 <<MSG
This checkout, $top, can be changed by others than root:
$(printf '  %s\n' "${plain[@]}")
Run as root, $script would build and start with root's rights what they
may change, so it stops here: nothing was installed, built or written. Run it
as the user whose checkout it is, or make the checkout and every folder above
it root's alone (owned by root, writable by no one else).
MSG
  fi
  exit 1
}
