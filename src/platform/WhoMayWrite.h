#pragma once
// Who besides root may change what a path leads to: the one rule by which a
// process run as root decides where it keeps root's rights
// (programfolder/FolderOwner.h) and what it takes while it keeps them
// (PlainFile.h).
//
// Every way the system grants writing counts:
// - the owner of an entry (a folder, a link, a file), where not root;
// - a group that may write an entry, root's own among them, as its members
//   other than root (those it lists and the accounts whose own group it is).
//   Root's group with no other member adds no one. Any other group with no
//   member but root, or one the system does not know, counts as someone no
//   account names: a program of that group (set-group-ID) could still write;
// - everyone, where everyone may write;
// - the named users and groups of an entry's access ACL that may write (as
//   its mask lets them), and, on a folder things are made in, those of its
//   default ACL (what is made there is theirs to write too), its group's
//   and everyone's entries too, whether or not it names anyone.
//
// A path is followed from / as the system follows it, each link's target in
// turn (at most 40 links; more is a loop). At each step count who may replace
// the entry in its folder (the folder's writers; in a sticky folder, where the
// entry is there already, only its owner and the folder's) and the entry's
// owner. The end counts whole: a folder (or the nearest existing one, where
// the rest is not made yet) by all who may write it, its default ACL too; a
// file by all who may write it.

#include <QString>
#include <QStringList>

#include <set>

#include <sys/types.h>

namespace whomaywrite {

struct Writers {
    std::set<uid_t> users;  // the accounts, root aside, who may change something there
    QStringList unnamed;    // what lets someone no account names change something, one phrase each
    QStringList said;       // who may change what, one phrase each (the unnamed ones too)
    QString error;          // why the way cannot be followed; nothing else is known then
    bool tooLarge = false;  // the error says what below() would have walked that is too large to judge
    bool linkOfOthers = false;  // along() met a link that anyone but root may change
    uid_t endUid = 0;       // the owner and group of the folder a way ends in
    gid_t endGid = 0;

    // No one but root.
    bool rootsAlone() const { return users.empty() && unnamed.isEmpty() && error.isEmpty(); }
    // The phrases, as one list.
    QString listed() const;
};

// Who may change the way to `path` (absolute, or taken from the current
// folder) and what it ends in. A link whose target is no UTF-8 text is not
// followed: the error says so.
Writers along(const QString& path);

// Who may change the entry open as `fd`, which `path` names; its owner, its
// group, everyone and its ACLs, as for the end of a way.
Writers ofOpened(int fd, const QString& path);

// More entries than this make what below() walks too large to judge: no
// program folder holds nearly as many; a whole system's folders do.
inline constexpr int kMostEntries = 100000;

// Who may change `folder` or anything in it, at any depth: the folder where
// its way leads (through a link, the folder it reaches), each entry in it as
// the end of a way, and each link by the whole way to where it leads and,
// where that is a folder, by everything in it too. It stops at the first
// thing anyone but root may change (the answer is certain then: the Writers
// name that one). It walks neither the whole file system (`/`, or `/` mounted
// again) nor a file system the kernel makes of its own state (/proc, /sys and
// the like), whether it is the folder, mounted in it or where a link leads,
// nor more than kMostEntries entries: the Writers' error then says which, and
// `tooLarge` is set. An entry whose name is no UTF-8 text cannot be judged:
// the error names it.
Writers below(const QString& folder);

// Where the way to `path`, followed as along() follows it, reaches an entry
// in a file system of the kernel's (/proc, /sys and the like, whose files
// are the kernel's own state, some without end or waiting on the kernel to
// read): the first such step, as a clause ("/proc/kmsg is in a file system
// of the kernel's (proc)"); else empty. Opens nothing.
QString inKernelsFileSystem(const QString& path);

// The name of the file system of the kernel's that the entry open as `fd`
// is in ("proc", as inKernelsFileSystem() names it); empty where it is in
// none, or where the system cannot say.
QString kernelsFileSystemOf(int fd);

// Whether the default ACL of `folder` names `uid` among those who may write
// what is made in it.
bool defaultAclNames(const QString& folder, uid_t uid);

// Why a process run as root leaves alone what `writers` may change, as a
// clause: who may change what, and what to do.
QString whyNot(const Writers& writers);

// The same as a sentence about `path`, which `what` names ("The file").
QString notRootsAlone(const QString& what, const QString& path, const Writers& writers);

// Empty where this process does not run as root, or where no one but root
// may change the way to `path` (along()); else whyNot()'s clause.
QString refusedToRoot(const QString& path);

}  // namespace whomaywrite
