#pragma once
// A process run as root on a program folder that another user owns works
// there with that user's rights, never with root's.
//
// The program folder is the candidate's: they may put links in it that lead
// anywhere. Root writing through such a link (a picture's name made to point
// at a system file, the lock file's at a root-only folder) would give them
// root's rights over the whole system. So the program and the commands that
// keep the folder become the folder's owner (its groups, then its group and
// user ids) before they first touch it: a link then leads only where that
// user could write anyway.
//
// Whose the folder is: every folder on its path that exists, and every link
// on the way (the link itself and what it leads to), belongs to root or to
// one other user; that user, where there is one. A folder not made yet
// belongs, for this, to the owner of its nearest existing parent. A path on
// which two users other than root own something is refused: either could
// lead it into the other's files.

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace folderowner {

struct Owner {
    bool ok = false;  // false: the path is refused (`error` says why)
    uid_t uid = 0;    // 0 where only root owns the way there
    gid_t gid = 0;    // the group of the folder (or of its nearest existing parent)
    QString error;
};

// Whose `folder` is, by the rule above. Reads only; works for any process.
Owner ownerOf(const QString& folder);

// Makes this process the owner of `folder` when it runs as root and the
// folder is another user's: their supplementary groups (their account's, or
// the folder's group alone for a user with no account), then their group and
// user ids, real, effective and saved alike, so that root's rights cannot be
// taken back. Does nothing for a process not run as root, or for a folder of
// root's. Then each of `reads` (what a build delivered, say) must be readable
// by the process, as it now is. Returns empty, or why the process must not go
// on: the path is refused, the switch failed (the process is then as it
// was), or one of `reads` cannot be read (a checkout the folder's owner
// cannot enter), in words that say what to do.
QString actAsOwnerOf(const QString& folder, const QStringList& reads = {});

// The name of the account `uid`, or the number where it has none.
QString userName(uid_t uid);

}  // namespace folderowner
