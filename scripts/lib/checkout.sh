# shellcheck shell=bash
# Sourced by the scripts that build and run Quorend. Run as root, they build
# and start only what no one but root could have changed. In a checkout
# another user could change, root would build and run, with root's rights,
# whatever that user put there: the script stops at once, before it installs,
# builds or writes anything, says who could change what, and says the command
# to run it as the user whose checkout it is.
#
# Who could change the checkout: the owner of the checkout, of every file,
# folder and link in it and of every folder above it, where that is not root;
# a group that may write one of those folders or files, counted as its
# members (those the system lists and the accounts whose own group it is;
# root's own group too, by its members other than root, and where it has
# none it adds no one); everyone, where everyone may write one. A sticky
# folder above the checkout (/tmp) lets only the owner of an entry and its
# own owner replace that entry. An ACL counts the same way: each user and
# group its entries let write (after the mask), and, on a folder of the
# checkout, each its default ACL would let write what root's build makes
# there. A symbolic link counts where it leads: every step of the way to its
# target, link by link, and, for a folder, everything in it.
#
# The check runs from the checkout it guards: it cannot defend a checkout
# whose own scripts someone else could already have changed (see README).

# As soon as it is sourced, before the script makes anything: run as root,
# the caller's file mask joined with 022, as sudo joins it, so that no group
# and no one else may write what root makes, builds or starts, whatever mask
# the caller passed on (`su` and `env -i` pass it); run as anyone else, the
# mask as it is. The symbolic form takes write from group and others without
# reading the mask at all. Then Quorend's own settings, whole numbers alone,
# for anyone (scripts/lib/settings.sh).
((EUID != 0)) || umask g-w,o-w
# shellcheck source=SCRIPTDIR/shown.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/shown.sh"
# shellcheck source=SCRIPTDIR/settings.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/settings.sh"
settings_are_whole_numbers

# At most this many links on one way; more is a loop.
checkout_most_links=40

# A name in a message (a path, a file's or link's name, a link's target, an
# account's or group's name), and a word of a command the message gives, is
# as checkout_shown (scripts/lib/shown.sh) shows it: a name someone else
# chose then reaches root's terminal as text (it cannot retitle the window,
# erase or hide what is shown, nor break the line it stands on), and,
# pasted into root's shell (bash), names the same file.

# The name of the account (`passwd`) or group (`group`) numbered `$2`, or
# the number where there is none, as a message shows it (checkout_shown),
# in checkout_named (each looked up once).
checkout_name() {
  local entry
  declare -gA checkout_names
  if [[ -z ${checkout_names["$1 $2"]-} ]]; then
    entry=$(getent "$1" "$2" 2>/dev/null) || entry=$2
    checkout_shown "${entry%%:*}"
    checkout_names["$1 $2"]=$checkout_text
  fi
  checkout_named=${checkout_names["$1 $2"]}
}

# Records who could change the path `$5`: `$1` is `user`, `group` or
# `everyone` (or `unread`, `loop`, `unchecked`: the check could not tell),
# `$2` the user's or group's number, `$3` how (`owner`, `mode`, `acl`,
# `default`, `gitlink N`), `$4` the link of the checkout the path is on the
# way of, or empty.
checkout_record() {
  [[ $1$2 != user0 ]] || return 0
  local key="$1"$'\t'"$2"$'\t'"$3"$'\t'"$4"$'\t'"$5"
  [[ -z ${checkout_seen[$key]-} ]] || return 0
  checkout_seen[$key]=1
  checkout_kind+=("$1") checkout_who+=("$2") checkout_how+=("$3") checkout_via+=("$4") checkout_path+=("$5")
}

# Whether `$1` is in a tree already looked at whole.
checkout_in_tree() {
  local root
  for root in "${checkout_trees[@]}"; do
    [[ $1 != "$root" && $1 != "$root"/* ]] || return 0
  done
  return 1
}

# Records who may write `$1` (a folder on a way, or a file a link leads to)
# as `$2` says: `entry`, to replace an entry in it (in a sticky folder only
# its owner and the entry's may); `whole`, to put anything in it; `default`,
# that and what a default ACL gives what is made in it. `$3`: the link, as
# for checkout_record.
checkout_writers_of() {
  local path=$1 how=$2 via=$3 level uid gid mode
  case $how in entry) level=1 ;; whole) level=2 ;; *) level=3 ;; esac
  checkout_in_tree "$path" && return 0
  ((${checkout_counted[$path]-0} < level)) || return 0
  checkout_counted[$path]=$level
  if ! read -r uid gid mode < <(stat -c '%u %g %a' -- "$path" 2>/dev/null); then
    checkout_record unchecked - - "$via" "$path"
    return 0
  fi
  mode=$((8#$mode))
  ((uid == 0)) || checkout_record user "$uid" owner "$via" "$path"
  if [[ $how == entry ]] && ((mode & 8#1000)); then return 0; fi
  ((mode & 8#20)) && checkout_record group "$gid" mode "$via" "$path"
  ((mode & 8#2)) && checkout_record everyone - mode "$via" "$path"
  [[ -n ${checkout_acl_how[$path]-} ]] || checkout_acl_order+=("$path")
  checkout_acl_how[$path]=$how checkout_acl_via[$path]=$via
}

# Records the owner of the entry `$1` on a way (`$2`: the link).
checkout_owner_of() {
  local uid
  checkout_in_tree "$1" && return 0
  uid=$(stat -c %u -- "$1" 2>/dev/null) || {
    checkout_record unchecked - - "$2" "$1"
    return 0
  }
  ((uid == 0)) || checkout_record user "$uid" owner "$2" "$1"
}

# The line the command `$@` prints (a name), whole, in checkout_printed: a
# command substitution drops every newline the output ends in, and a name
# that ends in one (another user's `co<newline>` beside `co`) is not the
# name without it. Fails where the command fails.
checkout_line() {
  checkout_printed=$("$@" && echo .) || return
  checkout_printed=${checkout_printed%$'\n.'}
}

# Follows the absolute path `$1` from / as the system does, link by link, and
# records who could change the way (`$2`: the link of the checkout it leads
# from, or empty). Leaves what it reached in checkout_end: a folder (`dir`),
# a file (`file`), or the nearest existing folder where the rest is not made
# yet (`missing`), with its path in checkout_end_path.
checkout_way() {
  local rest=$1 via=$2 at=/ part next links=0
  checkout_end=dir
  while :; do
    rest=${rest#"${rest%%[!/]*}"}
    [[ -n $rest ]] || break
    part=${rest%%/*}
    rest=${rest:${#part}}
    case $part in
      .) continue ;;
      ..)
        # `at` holds no link: its parent is the one walked through.
        at=${at%/*}
        at=${at:-/}
        continue
        ;;
    esac
    next=${at%/}/$part
    if [[ ! -e $next && ! -L $next ]]; then
      checkout_end=missing
      break
    fi
    checkout_writers_of "$at" entry "$via"
    checkout_owner_of "$next" "$via"
    if [[ -L $next ]]; then
      if ((++links > checkout_most_links)); then
        checkout_record loop - - "$via" "$1"
        checkout_end=loop
        return 0
      fi
      if ! checkout_line readlink -- "$next"; then
        checkout_record unchecked - - "$via" "$next"
        checkout_end=unchecked
        return 0
      fi
      [[ $checkout_printed != /* ]] || at=/
      rest=$checkout_printed/$rest
      continue
    fi
    if [[ ! -d $next ]]; then
      # Nothing can be below a file: whoever may write its folder may put a
      # folder in its place.
      if [[ -n ${rest//\//} ]]; then
        checkout_end=missing
      else
        checkout_end='file'
        at=$next
      fi
      break
    fi
    at=$next
  done
  checkout_end_path=$at
  case $checkout_end in
    dir | missing) checkout_writers_of "$at" default "$via" ;;
    file) checkout_writers_of "$at" whole "$via" ;;
  esac
}

# Reads what getfacl (-p -n) says of files on stdin and records whom their
# ACLs let write. `$1`: `tree` (every file of a tree looked at whole, `$2`
# its link) or `way` (the files checkout_writers_of queued, each with its
# own).
checkout_read_acls() {
  local scope=$1 via=${2-} line file='' gid=0 flags='' entry perms tag rest id default how made
  while IFS= read -r line; do
    case $line in
      '# file: '*)
        line=${line#'# file: '}
        # getfacl writes a backslash and what is not printable as \ooo.
        printf -v file '%b' "${line//\\/\\0}"
        checkout_has_acl[$file]=1
        how=default
        if [[ $scope == way ]]; then
          how=${checkout_acl_how[$file]-}
          via=${checkout_acl_via[$file]-}
        fi
        continue
        ;;
      '# group: '*) gid=${line#'# group: '} && continue ;;
      '# flags: '*) flags=${line#'# flags: '} && continue ;;
      '' | '#'*)
        flags=''
        continue
        ;;
    esac
    [[ -n $file && -n $how ]] || continue
    entry=${line%%$'\t'*}
    perms=${entry##*:}
    [[ $line != *'#effective:'* ]] || perms=${line##*#effective:}
    [[ $perms == ?w? ]] || continue
    default=
    if [[ $entry == default:* ]]; then
      [[ $how == default ]] || continue
      default=1
      entry=${entry#default:}
    fi
    tag=${entry%%:*}
    rest=${entry#*:}
    id=${rest%%:*}
    case $tag:$id:$default in
      user::*) ;;
      user:*:) checkout_record user "$id" acl "$via" "$file" ;;
      user:*:1) checkout_record user "$id" default "$via" "$file" ;;
      group::) checkout_record group "$gid" owngroup "$via" "$file" ;;
      # What root makes there is of root's group, or of the folder's where
      # the folder passes its group on.
      group::1)
        made=0
        [[ $flags != ?s? ]] || made=$gid
        checkout_record group "$made" default "$via" "$file"
        ;;
      group:*:) checkout_record group "$id" acl "$via" "$file" ;;
      group:*:1) checkout_record group "$id" default "$via" "$file" ;;
      other::1) checkout_record everyone - default "$via" "$file" ;;
    esac
  done
}

# Where getfacl is missing (it comes with the packages the scripts install,
# after this check), records each of the files `$@` that has an ACL (ls
# marks its mode with a '+'), as one whose ACL could not be read. Files with
# none, the usual case, need nothing else.
checkout_unread_acls() {
  local inode mode found=() inodes=() i
  while read -r inode mode _; do
    [[ $mode != *+ ]] || found+=("$inode")
  done < <(printf '%s\0' "$@" | xargs -0 -r ls -ldUbi -- 2>/dev/null)
  ((${#found[@]})) || return 0
  mapfile -t inodes < <(printf '%s\0' "$@" | xargs -0 -r stat -c %i -- 2>/dev/null)
  for ((i = 1; i <= $#; i++)); do
    [[ " ${found[*]} " == *" ${inodes[i - 1]-} "* ]] || continue
    checkout_has_acl[${!i}]=1
    checkout_record unread - - "${checkout_acl_via[${!i}]-${checkout_tree_via-}}" "${!i}"
  done
}

# Looks at the folder `$1` and everything in it (`$2`: the link that leads
# there, or empty): records its entries' owners, who may write them, their
# ACLs, and queues its links.
checkout_tree() {
  local root=$1 via=$2 kind who how path status=0 paths=()
  checkout_trees+=("$root")
  if command -v getfacl >/dev/null; then
    checkout_read_acls tree "$via" < <(getfacl -R -P -p -n --skip-base -- "$root" 2>/dev/null)
  else
    while IFS= read -r -d '' path; do paths+=("$path"); done < <(find "$root" ! -type l -print0 2>/dev/null)
    checkout_tree_via=$via checkout_unread_acls "${paths[@]}"
  fi
  # Three words and the path, whole: read would drop a tab it ends in.
  while IFS= read -r -d '' path; do
    kind=${path%%$'\t'*} path=${path#*$'\t'}
    who=${path%%$'\t'*} path=${path#*$'\t'}
    how=${path%%$'\t'*} path=${path#*$'\t'}
    case $kind in
      link) checkout_links+=("$path") ;;
      user)
        # A hard link a local `git clone` made of another user's repository
        # has more than one name.
        if [[ $how == 'f '* && ${how#f } -gt 1 && $path == "$checkout_top/.git/objects/"* ]]; then
          how="gitlink ${how#f }"
        else
          how=owner
        fi
        checkout_record user "$who" "$how" "$via" "$path"
        ;;
      *) checkout_record "$kind" "$who" "$how" "$via" "$path" ;;
    esac
  done < <(
    find "$root" \( ! -uid 0 -printf 'user\t%U\t%y %n\t%p\0' \) , \
      \( ! -type l -perm -g=w -printf 'group\t%G\tmode\t%p\0' \) , \
      \( ! -type l -perm -o=w -printf 'everyone\t-\tmode\t%p\0' \) , \
      \( -type l -printf 'link\t-\t-\t%p\0' \)
  )
  wait $! || status=$?
  ((status == 0)) || checkout_record unchecked - - "$via" "$root"
}

# The users, other than root, who may act as the group `$1`: those the
# system lists in it and those whose own group it is, in checkout_members.
# Fails where the system does not know the group.
checkout_members_of() {
  local entry name uid gid listed members=' '
  declare -gA checkout_groups
  if [[ -z ${checkout_groups[$1]-} ]]; then
    if entry=$(getent group "$1" 2>/dev/null); then
      listed=${entry##*:}
      for name in ${listed//,/ }; do
        entry=$(getent passwd "$name" 2>/dev/null) || continue
        IFS=: read -r _ _ uid _ <<<"$entry"
        members+="$uid "
      done
      [[ -n ${checkout_accounts+set} ]] || mapfile -t checkout_accounts < <(getent passwd 2>/dev/null)
      for entry in "${checkout_accounts[@]}"; do
        IFS=: read -r _ _ uid gid _ <<<"$entry"
        [[ $gid != "$1" ]] || members+="$uid "
      done
      checkout_groups[$1]="known$members"
    else
      checkout_groups[$1]=unknown
    fi
  fi
  entry=${checkout_groups[$1]}
  read -ra checkout_members <<<"${entry#*known}"
  mapfile -t checkout_members < <(printf '%s\n' "${checkout_members[@]}" | sort -un | grep -Ev '^0?$')
  [[ $entry == known* ]]
}

# Stops the script, run as root, in a checkout that anyone but root could
# have changed. `$1`: the script, as the user would run it.
refuse_checkout_of_others() {
  ((EUID == 0)) || return 0
  local -x LC_ALL=C
  local script=$1 top
  checkout_line pwd -P
  top=$checkout_printed
  checkout_top=$top
  checkout_kind=() checkout_who=() checkout_how=() checkout_via=() checkout_path=()
  checkout_trees=() checkout_links=() checkout_acl_order=()
  declare -gA checkout_seen=() checkout_counted=() checkout_acl_how=() checkout_acl_via=() checkout_has_acl=()
  declare -gA checkout_link_to=()
  # The way to the checkout, then the checkout, then where its links lead.
  checkout_way "$top" ''
  checkout_tree "$top" ''
  local i=0 link target
  while ((i < ${#checkout_links[@]})); do
    link=${checkout_links[i++]}
    if ! checkout_line readlink -- "$link"; then
      checkout_record unchecked - - '' "$link"
      continue
    fi
    target=$checkout_printed
    [[ $target == /* ]] || target=${link%/*}/$target
    checkout_way "$target" "$link"
    # Named as the folder or file it reaches, where it reaches one.
    [[ $checkout_end != dir && $checkout_end != file ]] || target=$checkout_end_path
    checkout_link_to[$link]=$target
    if [[ $checkout_end == dir ]] && ! checkout_in_tree "$checkout_end_path"; then
      checkout_tree "$checkout_end_path" "$link"
    fi
  done
  if ((${#checkout_acl_order[@]})); then
    if command -v getfacl >/dev/null; then
      checkout_read_acls way < <(getfacl -p -n --skip-base -- "${checkout_acl_order[@]}" 2>/dev/null)
    else
      checkout_unread_acls "${checkout_acl_order[@]}"
    fi
  fi
  checkout_judge "$script" "$top"
}

# Says what the records found and stops, where they found anyone but root.
# Every record is counted; only those the message lists are put in words
# (checkout_says), each name in them shown once the message needs it.
checkout_judge() {
  local script=$1 top=$2 n=${#checkout_kind[@]} i kind who how via path member
  local -A users=()
  local unknown=0 doubt=0 unread=0 links=0 gitlinks=0 plain=0 counted=()
  for ((i = 0; i < n; i++)); do
    kind=${checkout_kind[i]} who=${checkout_who[i]} how=${checkout_how[i]} via=${checkout_via[i]}
    path=${checkout_path[i]}
    # With an ACL, the mode's group bits are its mask: the group's own entry
    # says what the group may.
    [[ $kind$how != groupmode || -z ${checkout_has_acl[$path]-} ]] || continue
    case $kind in
      user) users[$who]=1 ;;
      group)
        if checkout_members_of "$who" && ((${#checkout_members[@]})); then
          for member in "${checkout_members[@]}"; do users[$member]=1; done
        elif ((who == 0)); then
          # Root's own group with no member but root adds no one.
          continue
        else
          unknown=1
        fi
        ;;
      everyone) unknown=1 ;;
      unread)
        doubt=1
        ((++unread))
        ;;
      loop | unchecked) doubt=1 ;;
    esac
    if [[ -n $via ]]; then
      ((++links))
    elif [[ $how == gitlink* ]]; then
      ((++gitlinks))
    elif [[ $kind != unread ]]; then
      ((++plain))
    fi
    counted+=("$i")
  done
  ((${#counted[@]})) || return 0
  local owner
  owner=$(stat -c %u -- "$top")
  if ((${#users[@]} == 1 && !unknown && !doubt)) && [[ -n ${users[$owner]-} ]]; then
    checkout_says "${counted[0]}"
    checkout_as_its_user "$script" "$top" "$owner" "$checkout_said"
  fi
  local listed=()
  for i in "${counted[@]:0:8}"; do
    checkout_says "$i"
    listed+=("$checkout_said")
  done
  ((${#counted[@]} <= 8)) || listed+=("... and $((${#counted[@]} - 8)) more")
  checkout_shown "$top"
  {
    if ((unread == ${#counted[@]})); then
      echo "Whether anyone but root may change this checkout, $checkout_text, cannot be told here:"
    else
      echo "This checkout, $checkout_text, can be changed by others than root:"
    fi
    printf '  %s\n' "${listed[@]}"
    cat <<MSG
Run as root, $script would build and start with root's rights what they
may change, so it stops here: nothing was installed, built or written.
MSG
    if ((unread)); then
      cat <<MSG
To read the ACLs, install getfacl, as root:

    apt-get install -y acl

then run the script again:

    $script

MSG
    fi
    if ((gitlinks)); then
      cat <<MSG
A local git clone shares the files of the repository it clones from, as hard
links, and those stay their owner's to change (and theirs: they are not to
be given to root): clone it again without them,

    git clone --no-hardlinks REPOSITORY FOLDER

MSG
    fi
    if ((links)); then
      cat <<MSG
A symbolic link counts where it leads: remove it, or make the whole way to
where it leads, and what is there, root's alone.
MSG
    fi
    if ((plain)); then
      cat <<MSG
Run it as the user whose checkout it is, or make the checkout and every
folder above it root's alone (owned by root, writable by no one else).
MSG
    fi
  } >&2
  exit 1
}

# What the record `$1` says, in words, in checkout_said.
checkout_says() {
  local kind=${checkout_kind[$1]} who=${checkout_who[$1]} how=${checkout_how[$1]} via=${checkout_via[$1]}
  local path name says member names
  checkout_shown "${checkout_path[$1]}"
  path=$checkout_text
  case $kind in
    user)
      checkout_name passwd "$who"
      name=$checkout_named
      case $how in
        owner) says="$path is $name's" ;;
        acl) says="an ACL lets $name write $path" ;;
        default) says="a default ACL lets $name write what is made in $path" ;;
        gitlink*)
          says="$path is $name's: a hard link that a local git clone made of $name's repository (the file has ${how#gitlink } names)"
          ;;
      esac
      ;;
    group)
      checkout_name group "$who"
      name=$checkout_named
      case $how in
        acl) says="an ACL lets the group $name write $path" ;;
        default) says="a default ACL lets the group $name write what is made in $path" ;;
        *) says="the group $name may write $path" ;;
      esac
      if checkout_members_of "$who" && ((${#checkout_members[@]})); then
        names=''
        for member in "${checkout_members[@]}"; do
          checkout_name passwd "$member"
          names+="${names:+, }$checkout_named"
        done
        says+=" (its members: $names)"
      else
        says+=", and the system lists no member of it (a program of that group could still write there)"
      fi
      ;;
    everyone)
      says="everyone may write $path"
      [[ $how != default ]] || says="a default ACL lets everyone write what is made in $path"
      ;;
    unread)
      says="$path has an ACL, which cannot be read here: getfacl (Debian's package acl), which reads it, is not installed"
      ;;
    loop) says="the way to $path leads through more than $checkout_most_links symbolic links" ;;
    unchecked) says="$path could not be looked at whole" ;;
  esac
  if [[ -n $via ]]; then
    local to
    checkout_shown "${checkout_link_to[$via]}"
    to=$checkout_text
    checkout_shown "$via"
    says="the link $checkout_text leads to $to: $says"
  fi
  checkout_said=$says
}

# Stops the script in a checkout that one user, whose it is, alone could
# change, saying the command that runs it as that user. `$3`: the user's
# number; `$4`: what shows it.
checkout_as_its_user() {
  local script=$1 top=$2 who=$3 first=$4 name
  checkout_name passwd "$who"
  name=$checkout_named
  checkout_as_user "$who" "$(stat -c %g -- "$top")" "$script"
  checkout_shown "$top"
  local command="cd $checkout_text && $checkout_command"
  cat >&2 <<MSG
This checkout, $checkout_text, is $name's ($first). Run as root,
$script would build and start with root's rights what $name may change,
so it stops here: nothing was installed, built or written. Run it as $name,
from the checkout:

    $command

MSG
  # Dash, Debian's sh, reads $'...' as a $ and a quoted text.
  if [[ $command == *"\$'"* ]]; then
    cat >&2 <<'MSG'
(That command is for bash, root's shell: its $'...' is bash's quoting of
what a name holds that is no text to show.)

MSG
  fi
  exit 1
}

# The command that root runs to run the words `$3...` as the user numbered
# `$1`, in checkout_command: with a terminal of its own, which root's
# command relays, so that nothing run as the user holds root's terminal (a
# process that does may type into it what root's shell then runs, and read
# what root types). runuser -P takes an account's name; for a user no
# account names, setpriv takes the bare ids (`$2`, the group, never root's)
# and script gives it the terminal.
checkout_as_user() {
  local uid=$1 gid=$2 entry words='' word
  shift 2
  for word; do
    checkout_shown "$word"
    words+=" $checkout_text"
  done
  if entry=$(getent passwd "$uid" 2>/dev/null); then
    checkout_shown "${entry%%:*}"
    checkout_command="runuser -P -u $checkout_text --$words"
  else
    ((gid != 0)) || gid=65534
    checkout_shown "setpriv --reuid=$uid --regid=$gid --clear-groups --$words"
    checkout_command="SHELL=/bin/sh script -qec $checkout_text /dev/null"
  fi
}

# The system's own PATH, which what root installs and builds runs with.
checkout_system_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# Whether what root installs and builds keeps the caller's variable `$1`
# (of the value `$2`): the display (DISPLAY, WAYLAND_DISPLAY, XAUTHORITY,
# and QT_QPA_PLATFORM where it names platforms that draw there or nowhere),
# the language (LANG, LANGUAGE, LC_*) and the terminal (TERM), as names alone
# (with a '/' or a '%' in it, a value names a file for the C library to
# read), and Quorend's own QUOREND_* (the scripts' QUOREND_JOBS and
# QUOREND_APT_WAIT among them). An empty QT_QPA_PLATFORM, which Qt reads as
# unset, goes as unset does (kept nowhere, it makes a run rerun, and the
# rerun has none). No other: each of the rest could choose what
# runs as root (a compiler, the folders a compiler or the linker searches, a
# toolchain file, make's or apt's settings, a library loaded first, a plugin).
checkout_keeps() {
  case $1 in
    DISPLAY | WAYLAND_DISPLAY | XAUTHORITY | QUOREND_*) ;;
    LANG | LANGUAGE | LC_* | TERM) [[ $2 != */* && $2 != *%* ]] ;;
    QT_QPA_PLATFORM)
      # A list of platforms separated by ';' (Qt tries each in turn), each
      # one of those; an empty one (or an empty name in it) is none.
      local rest=$2
      while :; do
        case ${rest%%;*} in xcb | wayland | offscreen) ;; *) return 1 ;; esac
        [[ $rest == *';'* ]] || return 0
        rest=${rest#*;}
      done
      ;;
    *) return 1 ;;
  esac
}

# Runs the command `$@`; run as root, with none of the caller's variables but
# those checkout_keeps keeps, the system's own PATH, so the system's
# compilers and tools, and root's own home (its account's): what root
# installs, builds and runs with them reads nothing of the caller's. (What
# runs on the candidate's program folder keeps the caller's variables: it
# finds the folder by them, and works there as its owner.)
with_roots_own_environment() {
  ((EUID == 0)) || {
    "$@"
    return
  }
  local name kept=()
  while IFS= read -r name; do
    if [[ -v $name ]] && checkout_keeps "$name" "${!name}"; then kept+=("$name=${!name}"); fi
  done < <(compgen -e)
  env -i "${kept[@]}" PATH="$checkout_system_path" HOME="$(checkout_roots_home)" "$@"
}

# Root's own home, its account's.
checkout_roots_home() {
  local home
  home=$(getent passwd 0 | cut -d: -f6) || home=
  echo "${home:-/root}"
}

# Whether this run's variables are already those with_roots_own_environment
# gives, with what bash sets of its own (PWD, OLDPWD, SHLVL).
checkout_roots_own_already() {
  local name home
  home=$(checkout_roots_home)
  while IFS= read -r name; do
    case $name in
      PWD | OLDPWD | SHLVL) ;;
      PATH) [[ $PATH == "$checkout_system_path" ]] || return 1 ;;
      HOME) [[ $HOME == "$home" ]] || return 1 ;;
      *) if [[ -v $name ]] && ! checkout_keeps "$name" "${!name}"; then return 1; fi ;;
    esac
  done < <(compgen -e)
}

# Run as root, runs the script `$1` (from the checkout) again, whole, with
# root's own home and nothing of the caller's but what checkout_keeps keeps
# (with_roots_own_environment), and ends this run with its status; for the
# scripts that touch no candidate's folder. Does nothing otherwise, or where
# the variables are already those (in the run it started): no variable of
# the caller's can say that it is.
rerun_with_roots_own_environment() {
  ((EUID == 0)) || return 0
  ! checkout_roots_own_already || return 0
  local status=0
  with_roots_own_environment "$@" || status=$?
  exit "$status"
}
