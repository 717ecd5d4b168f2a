#pragma once
// What a process run as root keeps of the environment its caller gave it.
//
// Qt, its platform and theme plugins, the libraries they load (Mesa, D-Bus,
// fontconfig, the accessibility bus) and the C library itself each read
// variables that name code to load, a bus to talk to, or a place to listen
// on; no list of such names would ever be whole. So, as sudo resets the
// environment, the program and the commands that keep its folder, run as
// root, keep only the short list below and drop everything else, for root
// and for the user they may become:
// - the display: DISPLAY, WAYLAND_DISPLAY, XAUTHORITY;
// - the locale: LANG, LANGUAGE, LC_*; and TERM; each only where its value
//   is a name, not a path (no '/' or '%' in it, as sudo checks);
// - Quorend's own QUOREND_* (in a build with sanitizers, their options too);
// - QT_QPA_PLATFORM where it names a platform that draws on the caller's
//   display or nowhere: xcb, wayland, offscreen. Any other is refused (one
//   draws to a framebuffer, one listens on the network, one loads a driver
//   of the caller's choosing); an empty one, which Qt reads as unset, goes;
// - XAUTHORITY only where it names a plain file outside the kernel's file
//   systems (the display's library opens it with no bound: a pipe would
//   hold the program, a device or the kernel's log feed it or hold it); any
//   other is refused, as an empty one goes. Its path can be changed after
//   it was looked at, so the file is then opened once, judged by what was
//   opened and read into a private copy that XAUTHORITY names instead
//   (takePrivateAuthority()): the display's library reads that copy alone.
//   Where XAUTHORITY is not set, that library would read .Xauthority in
//   HOME, with no bound too: that file is judged and copied the same way,
//   and the copy named by XAUTHORITY, empty where there is no such file.
// No argument is taken from the command line either: Qt reads options of
// its own there that load plugins, listen on the network or read files.
// PATH becomes the system's own, HOME the account's own home (root's, or
// the user's after a switch, as `su -` gives it), and XDG_RUNTIME_DIR that
// account's runtime folder where the system made one.

#include <QString>

#include <sys/types.h>

namespace keptenvironment {

// The system's own search path for programs.
inline constexpr const char* kSystemPath = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

// Empty where this process, given the command line `argc`/`argv`, may go
// on: it does not run as root, or it was given no argument; else why not,
// naming the arguments. Called before the first Qt object.
QString refusedArguments(int argc, char* argv[]);

// Leaves this process's environment as the list above says, with PATH the
// system's own. Returns empty, or why it must not go on (a display platform
// not kept, an authority file that is no plain file), the environment then
// left as it was.
QString keepOnlyWhatIsNeeded();

// An authority file is a few entries of a few hundred bytes each: no more
// than this is read of one.
inline constexpr qint64 kMostAuthorityBytes = 1 << 20;

// The file XAUTHORITY names, or where it is not set the one the display's
// library would read in its place (.Xauthority in HOME, the home of the
// account whose rights this process has: call setAccountsOwn() first),
// opened once with this process's rights (the user's after a switch, so
// that a file of root's, root's own key to root's display, never reaches
// the user), without waiting on it, and judged by what was opened: a plain
// file outside the kernel's file systems, of at most kMostAuthorityBytes.
// Its bytes go into a file in memory, left open (and so held by what this
// process starts, at the same number), which XAUTHORITY then names as
// /proc/self/fd/N, set or not before; where there is no such file or it
// cannot be opened or read (another's, or gone since it was looked at),
// that copy is empty, and the display decides as it does for a client with
// no key. Returns empty, or why it must not go on (what was opened is no
// authority file), naming what it found and where.
QString takePrivateAuthority();

// HOME the home of the account `uid` (root's included), "/" where it has
// none; XDG_RUNTIME_DIR that account's runtime folder where the system made
// one (a folder of its own, no one else's to enter), else unset.
void setAccountsOwn(uid_t uid);

}  // namespace keptenvironment
