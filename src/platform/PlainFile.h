#pragma once
// The files of the program folder are plain files, or not there: the one
// place that says so, for every file the program and its commands open or
// replace there (the lock file, the database and the files the engine keeps
// beside it, the delivered files, the settings, the saved results).
//
// Anything else under such a name is refused without waiting: a named pipe
// would hold an open until a writer came, a socket or a device is nothing to
// read or write as a file. What stands there is looked at first (never
// opened), then opened without waiting and looked at again by its handle,
// so that what is used is what was looked at. A refusal names the file and
// what stands there, and says what to do.

#include <QString>

#include <functional>

#include <sys/types.h>

namespace plainfile {

// Whether a symbolic link under the name is judged by what it names
// (Followed: a link to a plain file passes) or is refused as a link.
enum class Links { Followed, Refused };

// What stands at `path`, in words: "a FIFO (a named pipe)", "a socket",
// "a character device", "a folder", "a symbolic link to X" (", which does not
// exist", ", which cannot be reached (why)", or what X is, after it), "a file
// of root's", "a hard link to a file of root's (the file has 2 names)", "a
// plain file"; empty when nothing does. The names in it are quoted
// (platform/ShellWord.h).
// Looked at, never opened.
QString whatStands(const QString& path);

// What a file of the kind `mode` is, in words ("a FIFO (a named pipe)",
// "a socket", "a character device", "a block device", "a folder"), as
// whatStands() says it; links and plain files apart.
QString kindOf(mode_t mode);

// Empty when `path` is a plain file or nothing stands there (a link by
// `links`; a link to nowhere counts as nothing where it is followed);
// otherwise what stands there, as whatStands() says it.
QString notPlain(const QString& path, Links links = Links::Refused);

// The refusal of what notPlain() finds, as a sentence that names `path` and
// says what to do; empty when it finds nothing.
QString refusal(const QString& path, Links links = Links::Refused);

// Opens `path` with the open(2) `flags` (and `mode`, for O_CREAT), never
// waiting, and through a link only where `links` says so: only a plain file
// is opened. Returns the handle, which waits again as a handle normally
// does; or -1, with `error` set to what stands there (as notPlain() says it,
// "it is ..." before it) or the system's reason, and errno set (ELOOP for a
// link, EINVAL for anything else that is not a plain file).
//
// Run as root, it opens only what no one but root may change, nor anything
// on the way there (WhoMayWrite.h): looked at on the way before it is
// opened, and what was opened looked at again by its handle; anything else
// is refused with EACCES, saying who may change what.
int open(const QString& path, int flags, mode_t mode = 0, QString* error = nullptr, Links links = Links::Refused);

// Called between the look at what stands at a path and its open; tests put
// something else there in that moment. Returns the hook it replaces; an
// empty one removes it.
using BeforeOpen = std::function<void(const QString& path)>;
BeforeOpen setBeforeOpen(BeforeOpen hook);

// The first folder on the way to `path` (`path` itself included) that exists
// but that this process may not enter, in a sentence that says so, whose it
// is and who may enter it; empty when every folder there is on the way can
// be entered.
QString unenterable(const QString& path);

// What lets this process write the folder `folder`, which it may not, as a
// sentence that names the folder itself (where `folder` is a link, the one it
// leads to): make it writable where it is this user's; where it is another
// account's (root's, or another user's), use a folder of this user's own: no
// advice gives one account's folder to another (a link someone else put on
// the way may have led there).
QString howToLetWrite(const QString& folder);

// The name of the account `uid` or of the group `gid`, or the number where
// there is none, as a message shows it (quoted(), platform/ShellWord.h: the
// name is the system's administrator's choice, not the program's).
QString userName(uid_t uid);
QString groupName(gid_t gid);

}  // namespace plainfile
