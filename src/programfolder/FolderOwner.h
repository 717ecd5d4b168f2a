#pragma once
// A process run as root works with root's rights only where no one but root
// could have put anything on its way; where one other user could, it works
// with that user's rights; where more than one could, it refuses.
//
// The program folder is the candidate's: they may put links in it that lead
// anywhere. Root writing through such a link (a picture's name made to point
// at a system file, the lock file's at a root-only folder) would give them
// root's rights over the whole system. So the program and the commands that
// keep the folder become the folder's owner (its groups, then its group and
// user ids) before they first touch it: a link then leads only where that
// user could write anyway.
//
// Who could change the way to a folder: the path is followed step by step as
// the system follows it, each link's target in turn, from / (at most 40
// links; more is a loop). At each step, the owner of the entry (a folder or a
// link) and everyone who may write the folder it is in: that folder's owner,
// its group when it may write it (unless that group is root's), and everyone
// when everyone may. A sticky folder lets no one but an entry's owner and the
// folder's own replace that entry, so for an entry that is there already only
// those count. The folder reached, or the nearest existing one where the rest
// is not made yet, counts whole: whoever may write it may put anything in it.
// A group counts as its members (its listed ones and those whose own group it
// is); a group no account is in, or one the system does not know, counts as
// someone other than any user. Root's part counts for nothing.

#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace folderowner {

struct Owner {
    bool ok = false;  // false: the path is refused (`error` says why)
    uid_t uid = 0;    // 0 where no one but root could change the way there
    gid_t gid = 0;    // the group of the folder (or of its nearest existing parent)
    bool linkOfOthers = false;  // the way there passes a link that anyone but root may change
    QString error;
};

// Whose `folder` is, by the rule above (platform/WhoMayWrite.h); `what`
// names it in a refusal. Reads only; works for any process.
Owner ownerOf(const QString& folder, const QString& what = QStringLiteral("the program folder"));

// Makes this process the owner of `folder` when it runs as root and the
// folder is another user's: their supplementary groups (their account's, or
// the folder's group alone for a user with no account), then their group and
// user ids, real, effective and saved alike, so that root's rights cannot be
// taken back. Does nothing for a process not run as root, or for a folder of
// root's. Each of `changes` (a folder this process will change besides) must
// pass the same rule, and be root's or that same user's: the process never
// carries anything between two users' folders. One reached through a link
// that anyone but root may change is judged at its end, which must be that
// user's own: a link of the user's never leads the process into a folder of
// root's or of a third user's. Then each of `reads` (what a
// build delivered, say) must be readable by the process, as it now is.
// Returns empty, or why the process must not go on: a path is refused, the
// switch failed (the process is then as it was), or one of `reads` cannot
// be read (a checkout the folder's owner cannot enter), in words that say
// what to do.
QString actAsOwnerOf(const QString& folder, const QStringList& reads = {}, const QStringList& changes = {});

// What the program and the commands that keep its folder do first thing,
// before any Qt object is made. Run as root, nothing the caller gave the
// process reaches what it does with root's rights, nor the user it becomes:
// every descriptor above 2 is closed, the file mask takes out group's and
// others' write (the caller's joined with 022), and of the environment only
// what programfolder/KeptEnvironment.h lists is kept (a display platform
// other than those, or an authority file that is no plain file, is
// refused). Then actAsOwnerOf(folder, reads, changes), where it becomes a
// user having first left root's terminal (programfolder/OwnSession.h: from
// then on this process runs in a session of its own, with no terminal, and
// a part of it that stays root relays what it says and ends with its
// status); the program folder stays `folder`, as the caller's variables
// found it, and HOME is the home of the account whose rights the process
// now has. Returns the refusal, or empty.
QString startAsOwnerOf(const QString& folder, const QStringList& reads = {}, const QStringList& changes = {});

// Where startAsOwnerOf() took a user's rights, a sentence that says so (for
// the terminal); else empty.
QString workingAsNotice();

// Whether this process was started as root and took a user's rights
// (startAsOwnerOf()): what it then judges again of the way to the folder,
// it holds to that user.
bool workingForAUser();

// The name of the account `uid`, or the number where it has none, as a
// message shows it (platform/ShellWord.h).
QString userName(uid_t uid);

// Where the folder `other`, reached through a link, leads to `end` (its
// canonical path, as found once) that is not `owner`'s, whose program folder
// `folder` is: why a process run as root for that user neither takes
// anything out of it nor changes anything there; else empty.
QString linkedAway(const QString& end, uid_t owner, const QString& folder, const QString& other);

// The command root runs to run `command` (its words) as the user `uid`:
// with a terminal of its own, which root's command relays, so that nothing
// run as the user holds root's terminal (a process that does may type into
// it what root's shell then runs, and read what root types there).
// "runuser -P -u NAME -- COMMAND"; for a user no account names (runuser
// takes a name), setpriv with the bare ids, of the group `gid` (never
// root's), inside script, which gives it the terminal and ends with its
// status. One line, each word quoted by quoted() (platform/ShellWord.h).
QString asUserCommand(uid_t uid, gid_t gid, const QStringList& command);

// The calls that switch this process to another user, in their order;
// tests stand in one that fails. Returns the ones it replaces.
struct SwitchSteps {
    std::function<int(size_t, const gid_t*)> setGroups;
    std::function<int(gid_t, gid_t, gid_t)> setGids;
    std::function<int(uid_t, uid_t, uid_t)> setUids;
};
SwitchSteps realSwitchSteps();
SwitchSteps setSwitchSteps(SwitchSteps steps);

}  // namespace folderowner
