# shellcheck shell=bash
# Sourced by the scripts' libraries (scripts/lib/settings.sh, and so every
# script): how a message of the scripts shows a name or a text it did not
# write itself (a path, the checkout, a link's target, a file's, account's
# or group's name, a variable's value, an argument given to a script,
# anything read from a file or the environment), whatever it goes to (a
# terminal, a pipe, a file). A name holding a line end would otherwise
# start a line of its own in the message (one that looks like the script's
# advice), and one holding an escape sequence would act on the terminal
# that shows it.
#
# The form is that of GNU coreutils' diagnostics, the one the program's own
# messages use (src/platform/ShellWord.h), byte for byte, and it is also how
# a command the scripts give writes a word: pasted into bash (root's shell
# on Debian; dash reads $'...' otherwise) it names the same file.
# - A plain name (letters, digits and _ . / : = @ % + , -) as it is; an
#   empty one as ''.
# - Any other as its pieces, one after the other: each run of characters
#   shown as they are in single quotes, each ' in it written as \' between
#   them ('it'\''s'); each run of other bytes as $'\xHH...', two lowercase
#   hex digits a byte.
# A character is shown where it is whole, valid UTF-8 (its shortest form,
# no surrogate, nothing past U+10FFFF) and no control (C0, DEL, or the
# second range, U+0080 to U+009F), and, where the locale's character set is
# not UTF-8 (a terminal that may take a byte of 0x80 to 0x9F as a control),
# ASCII. A name so shown holds no line end and no control: a line of a
# message starts only where the script's own text starts one.

# Whether the caller's locale (LC_ALL, else LC_CTYPE, else LANG, as the C
# library takes them; one the system lacks counts as C) has UTF-8 for its
# character set, in checkout_utf8 (1 or 0). Bash, started in that locale,
# writes U+00E9 in the locale's own character set, and only UTF-8 writes it
# as the two bytes C3 A9. Decided as this is sourced: the caller's variables,
# before any function sets a locale of its own (refuse_checkout_of_others
# looks at the checkout under C), and never a variable of the caller's of
# that name.
checkout_utf8=0
printf -v checkout_e_acute '\u00e9'
[[ $checkout_e_acute != $'\xc3\xa9' ]] || checkout_utf8=1
unset checkout_e_acute

# `$1` as a message shows it (above), in checkout_text. Looked at byte by
# byte only where it is neither plain nor printable ASCII: a message names
# few names.
checkout_shown() {
  local LC_ALL=C
  local name=$1
  if [[ -n $name && $name != *[!A-Za-z0-9_./:=@%+,-]* ]]; then
    checkout_text=$name
    return
  fi
  if [[ -z $name ]]; then
    checkout_text="''"
    return
  fi
  if [[ $name != *[![:print:]]* ]]; then
    checkout_single_quoted "$name"
    checkout_text=$checkout_run
    return
  fi
  local at=0 end=${#name} lead byte length k low high run='' bytes='' out=''
  while ((at < end)); do
    # How many bytes the character at `at` takes where it is shown; 0 where
    # its first byte is written as a byte.
    printf -v lead %d "'${name:at:1}"
    if ((lead < 0x80)); then
      length=$((lead >= 0x20 && lead != 0x7f))
    elif ((!checkout_utf8 || lead < 0xc2 || lead > 0xf4)); then
      length=0
    else
      length=$((lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4))
      # The second byte bounds what the first began: C2 80 to C2 9F is the
      # second range of controls; then the shortest forms, no surrogate,
      # nothing past U+10FFFF.
      low=0x80 high=0xbf
      case $lead in
        194 | 224) low=0xa0 ;;
        237) high=0x9f ;;
        240) low=0x90 ;;
        244) high=0x8f ;;
      esac
      for ((k = 1; k < length; k++)); do
        if ((at + k >= end)); then
          length=0
          break
        fi
        printf -v byte %d "'${name:at+k:1}"
        ((k == 1)) || low=0x80 high=0xbf
        if ((byte < low || byte > high)); then
          length=0
          break
        fi
      done
    fi
    if ((length)); then
      if [[ -n $bytes ]]; then
        out+="\$'$bytes'"
        bytes=''
      fi
      run+=${name:at:length}
      ((at += length))
    else
      if [[ -n $run ]]; then
        checkout_single_quoted "$run"
        out+=$checkout_run
        run=''
      fi
      printf -v byte '\\x%02x' "$lead"
      bytes+=$byte
      ((++at))
    fi
  done
  if [[ -n $run ]]; then
    checkout_single_quoted "$run"
    out+=$checkout_run
  fi
  [[ -z $bytes ]] || out+="\$'$bytes'"
  checkout_text=$out
}

# The text `$1` (characters shown as they are) in single quotes, each ' in
# it written as \' between them, in checkout_run: its parts between the
# quotes, each that is not empty in '...', joined by \'.
checkout_single_quoted() {
  local rest=$1 part
  checkout_run=''
  while :; do
    part=${rest%%\'*}
    [[ -z $part ]] || checkout_run+="'$part'"
    [[ $rest == *\'* ]] || return 0
    checkout_run+="\\'"
    rest=${rest#*\'}
  done
}

# The words `$@`, each as checkout_shown shows it, separated by blanks, in
# checkout_text.
checkout_shown_words() {
  local word texts=()
  for word; do
    checkout_shown "$word"
    texts+=("$checkout_text")
  done
  local IFS=' '
  checkout_text="${texts[*]}"
}
