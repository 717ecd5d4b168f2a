#include "programfolder/FolderOwner.h"

#include "platform/AppPaths.h"
#include "platform/PlainFile.h"
#include "platform/ShellWord.h"
#include "platform/TerminalLog.h"
#include "platform/WhoMayWrite.h"
#include "programfolder/KeptEnvironment.h"
#include "programfolder/OwnSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folderowner {

namespace {

// The group a user with no account works with where the folder's group is
// root's: Debian's "nogroup".
constexpr gid_t kNoGroup = 65534;

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The supplementary groups of the account `pw`, with `primary`.
std::vector<gid_t> groupsOf(const passwd& pw, gid_t primary) {
    int n = 32;
    std::vector<gid_t> groups(size_t(n), primary);
    // Too few places: `n` is now how many it needs.
    while (::getgrouplist(pw.pw_name, primary, groups.data(), &n) < 0) groups.resize(size_t(n));
    groups.resize(size_t(n));
    return groups;
}

}  // namespace

QString userName(uid_t uid) { return plainfile::userName(uid); }

QString linkedAway(const QString& end, uid_t owner, const QString& folder, const QString& other) {
    struct stat st {};
    if (end.isEmpty() || ::stat(QFile::encodeName(end).constData(), &st) != 0 || st.st_uid == owner) return {};
    return QStringLiteral(
               "%1 leads, through a link that others than root may change, to %2, which is %3's, not %4's, whose "
               "program folder %5 is: a process run as root for %4 takes nothing out of a folder that a link leads "
               "it to, nor changes anything there, so nothing was changed. Give the older build folder itself, not "
               "a link to it; or run this as %4.")
        .arg(quoted(QDir::cleanPath(QDir(other).absolutePath())), quoted(end), userName(st.st_uid), userName(owner),
             quoted(QDir::cleanPath(QDir(folder).absolutePath())));
}

QString asUserCommand(uid_t uid, gid_t gid, const QStringList& command) {
    if (const passwd* pw = ::getpwuid(uid))
        return QStringLiteral("runuser -P -u %1 -- %2")
            .arg(quoted(QByteArray(pw->pw_name)), shellCommand(command));
    // script runs its command through the shell SHELL names: /bin/sh. The
    // words that are not plain (a path of the user's) reach that shell as
    // variables, so that the shell running as root reads none of them.
    QStringList assignments;
    QStringList inner = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(uid),
                         QStringLiteral("--regid=%1").arg(gid == 0 ? kNoGroup : gid), QStringLiteral("--clear-groups"),
                         QStringLiteral("--")};
    for (const QString& word : command) {
        if (quoted(word) == word) {
            inner << word;
            continue;
        }
        const QString name = QStringLiteral("QUOREND_WORD%1").arg(assignments.size() + 1);
        assignments << name + u'=' + quoted(word);
        inner << QStringLiteral("\"$%1\"").arg(name);
    }
    // Plain words and quoted names alone: no single quote inside.
    return (assignments + QStringList{QStringLiteral("SHELL=/bin/sh script -qec"), u'\'' + inner.join(u' ') + u'\'',
                                      QStringLiteral("/dev/null")})
        .join(u' ');
}

Owner ownerOf(const QString& folder, const QString& what) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    const whomaywrite::Writers way = whomaywrite::along(path);
    Owner out;
    out.linkOfOthers = way.linkOfOthers;
    if (!way.error.isEmpty()) {
        out.error = QStringLiteral("The way to %1 %2 cannot be followed: %3.").arg(what, quoted(path), way.error);
        return out;
    }
    if (way.unnamed.isEmpty() && way.users.size() <= 1) {
        out.ok = true;
        if (way.users.empty()) return out;
        out.uid = *way.users.begin();
        out.gid = way.endUid == out.uid ? way.endGid : kNoGroup;
        return out;
    }
    // Who they are, as far as any account names them.
    QString who;
    if (way.unnamed.isEmpty()) {
        QStringList names;
        for (uid_t uid : way.users) names << userName(uid);
        who = QStringLiteral("more than one user (%1)").arg(names.join(QStringLiteral(", ")));
    } else {
        who = QStringLiteral("others than root");
    }
    // Where a link of someone else's is on the way, where it leads is not
    // the caller's to give to root: it may be a third user's.
    const QString instead = way.linkOfOthers
        ? QStringLiteral("Or use a folder that no one but root may change, nor any folder above it (one under /opt, "
                         "say), with no link on the way there that others may change.")
        : QStringLiteral("Or use a folder that no one but root may change, nor any folder above it (one under /opt, "
                         "say), or make %1 and every folder above it root's alone (owned by root, writable by no "
                         "one else).")
              .arg(quoted(path));
    out.error = QStringLiteral(
                    "The way to %1 %2 can be changed by %3: %4. So a process run as root cannot tell whose rights to "
                    "work there with, and it changes nothing. Run it as the user whose folder it is; as root, with "
                    "the user's name for USER and the command for COMMAND:\n\n    runuser -P -u USER -- COMMAND\n\n"
                    "%5")
                    .arg(what, quoted(path), who, way.listed(), instead);
    return out;
}

namespace {

// Why this process cannot read `path`; empty where it can, or where `path`
// is not there at all (its callers say so in their own words).
QString unreadable(const QString& path) {
    if (::access(QFile::encodeName(path).constData(), R_OK) == 0) return {};
    const int code = errno;
    if (code == ENOENT) return {};
    const QString user = userName(::geteuid());
    return QStringLiteral(
               "%1 cannot be read by %2 (%3), whose rights this works with. Build Quorend where %2 can read it "
               "(a checkout of %2's own), and run it as %2.")
        .arg(quoted(path), user, systemError(code));
}

SwitchSteps& switchSteps() {
    static SwitchSteps steps = realSwitchSteps();
    return steps;
}

// Why the folder `other`, which this process will read or change too (where
// `changed`), must not be used by it for the program folder `folder`, whose
// owner is `owner`; empty where it may.
QString otherFolder(const QString& other, const QString& folder, const Owner& owner, bool changed) {
    const Owner theirs = ownerOf(other, QStringLiteral("the folder"));
    if (!theirs.ok) return theirs.error;
    // A folder to change reached through a link of someone else's: judged
    // where the link leads.
    if (changed && theirs.linkOfOthers && owner.uid != 0)
        if (const QString why = linkedAway(QFileInfo(other).canonicalFilePath(), owner.uid, folder, other);
            !why.isEmpty())
            return why;
    if (theirs.uid == 0 || theirs.uid == owner.uid) return {};
    return QStringLiteral(
               "%1 is %2's, and the program folder %3 is %4's: a process run as root carries nothing from one "
               "user's folder into another's, so nothing was changed. Run it as %2, on a program folder of "
               "%2's own.")
        .arg(quoted(QDir::cleanPath(QDir(other).absolutePath())), userName(theirs.uid),
             quoted(QDir::cleanPath(QDir(folder).absolutePath())), userName(owner.uid));
}

// Why a process that keeps root's rights for the program folder `folder`
// must not use `used` (the folder, or one it reads or changes): something in
// it that anyone else may change; empty where there is nothing such.
QString othersIn(const QString& used, const QString& folder) {
    const whomaywrite::Writers inside = whomaywrite::below(used);
    if (inside.rootsAlone()) return {};
    const QString path = quoted(QDir::cleanPath(QDir(used).absolutePath()));
    if (inside.tooLarge)
        return QStringLiteral(
                   "Run as root, this keeps root's rights for the program folder %1, for no one else may change the "
                   "way there; so it first makes sure that no one else may change anything in %2. But %3: too large "
                   "to judge, so nothing was changed. Keep Quorend's data in a folder of its own (one under /opt, "
                   "say), or run this as the user whose folder it is.")
            .arg(quoted(QDir::cleanPath(QDir(folder).absolutePath())), path, inside.error);
    if (!inside.error.isEmpty())
        return QStringLiteral("Something in %1 cannot be followed: %2. So nothing was changed.").arg(path, inside.error);
    return QStringLiteral(
               "Run as root, this keeps root's rights for the program folder %1, for no one else may change the "
               "way there; but others than root may change what is in %2: %3. A process run as root takes nothing "
               "that anyone else may change, so nothing was changed. Make everything in %2 root's alone (owned "
               "by root, writable by no one else), or keep Quorend's data in a folder that one user alone may "
               "change and run this as that user.")
        .arg(quoted(QDir::cleanPath(QDir(folder).absolutePath())), path, inside.listed());
}

// Takes the rights of the owner of `folder`, as actAsOwnerOf says;
// `beforeSwitch`, where given, is done once the switch is decided, before
// its first step (its refusal stops it).
QString switchToOwnerOf(const QString& folder, const QStringList& reads, const QStringList& changes,
                        const std::function<QString()>& beforeSwitch = {}) {
    if (::geteuid() != 0) return {};
    const Owner owner = ownerOf(folder);
    if (!owner.ok) return owner.error;
    for (const QString& other : changes)
        if (const QString why = otherFolder(other, folder, owner, true); !why.isEmpty()) return why;
    for (const QString& other : reads)
        if (const QString why = otherFolder(other, folder, owner, false); !why.isEmpty()) return why;
    // The database is opened where a link in the folder leads: a link of
    // the user's into a folder of another's is a way that more than one may
    // change, refused as such.
    if (const QString database = QDir(folder).filePath(QStringLiteral("Torvel-Quorend.mdb"));
        owner.uid != 0 && QFileInfo(database).isSymLink()) {
        const Owner file = ownerOf(database, QStringLiteral("the database"));
        if (!file.ok) return file.error;
    }
    if (owner.uid == 0) {
        // Root's rights are kept: then for nothing that anyone else may have
        // put in the folder, nor in what is read or changed besides.
        for (const QString& used : QStringList{folder} + changes + reads)
            if (const QString why = othersIn(used, folder); !why.isEmpty()) return why;
        return {};
    }

    if (beforeSwitch)
        if (const QString why = beforeSwitch(); !why.isEmpty()) return why;

    const QString path = quoted(QDir::cleanPath(QDir(folder).absolutePath()));
    const auto failed = [&](const char* step, int code) {
        return QStringLiteral(
                   "Run as root on the program folder %1, which is %2's, this works there with %2's rights only; "
                   "but %3 failed (%4), so it stops. Run it as %2.")
            .arg(path, userName(owner.uid), QLatin1String(step), systemError(code));
    };

    // The user's own groups; the folder's group among them where the user is
    // a member of it (so that what is made there is of the folder's group, as
    // what was there), else the user's own group. A user with no account
    // takes the folder's group, never root's.
    std::vector<gid_t> groups;
    gid_t primary = owner.gid;
    if (const passwd* pw = ::getpwuid(owner.uid)) {
        groups = groupsOf(*pw, pw->pw_gid);
        if (std::find(groups.begin(), groups.end(), owner.gid) == groups.end()) primary = pw->pw_gid;
    } else {
        if (primary == 0) primary = kNoGroup;
        groups = {primary};
    }

    // Until the user id is given up, a failed step is taken back.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> before(size_t(std::max(count, 0)));
    if (count > 0) ::getgroups(count, before.data());
    gid_t rgid = 0, egid = 0, sgid = 0;
    ::getresgid(&rgid, &egid, &sgid);
    const auto restore = [&] {
        ::setgroups(before.size(), before.data());
        ::setresgid(rgid, egid, sgid);
    };
    const SwitchSteps& steps = switchSteps();
    if (steps.setGroups(groups.size(), groups.data()) != 0) {
        const int code = errno;
        restore();
        return failed("taking the user's groups", code);
    }
    if (steps.setGids(primary, primary, primary) != 0) {
        const int code = errno;
        restore();
        return failed("taking the user's group", code);
    }
    if (steps.setUids(owner.uid, owner.uid, owner.uid) != 0) {
        const int code = errno;
        restore();
        return failed("taking the user's id", code);
    }
    // Root's rights must be gone for good, not only set aside.
    if (::setuid(0) == 0 || ::geteuid() != owner.uid) {
        ::_exit(70);  // cannot happen on Linux; never go on as root here
    }
    return {};
}

}  // namespace

namespace {

QString switchAndRead(const QString& folder, const QStringList& reads, const QStringList& changes,
                      const std::function<QString()>& beforeSwitch) {
    if (const QString why = switchToOwnerOf(folder, reads, changes, beforeSwitch); !why.isEmpty()) return why;
    for (const QString& path : reads)
        if (const QString why = unreadable(path); !why.isEmpty()) return why;
    return {};
}

}  // namespace

QString actAsOwnerOf(const QString& folder, const QStringList& reads, const QStringList& changes) {
    return switchAndRead(folder, reads, changes, {});
}

namespace {

// What the process said it works as, where it took a user's rights.
QString& switchedNotice() {
    static QString notice;
    return notice;
}

}  // namespace

QString startAsOwnerOf(const QString& folder, const QStringList& reads, const QStringList& changes) {
    if (::geteuid() != 0) return actAsOwnerOf(folder, reads, changes);
    ::close_range(3, ~0U, 0);
    // The caller's file mask with group's and others' write taken out, as
    // sudo does, before anything is made: what root makes, or the user it
    // becomes, is writable by no one the folder's own rule does not name.
    ::umask(::umask(022) | 022);
    // The folder is found from the caller's variables: it stays the one
    // found, whatever is kept of them.
    const QString found = QDir::cleanPath(QDir(folder).absolutePath());
    if (const QString why = keptenvironment::keepOnlyWhatIsNeeded(); !why.isEmpty()) return why;
    // Where it becomes a user, it first leaves root's terminal: nothing
    // that runs as that user holds it (programfolder/OwnSession.h).
    if (const QString why = switchAndRead(found, reads, changes, ownsession::leaveRootsTerminal); !why.isEmpty())
        return why;
    ownsession::endWithTheRelay();
    setAppPath(found);
    keptenvironment::setAccountsOwn(::geteuid());
    // The display's authority is read with the rights the display is then
    // reached with: root's own file stays root's.
    if (const QString why = keptenvironment::takePrivateAuthority(); !why.isEmpty()) return why;
    if (::geteuid() != 0) {
        const QString user = userName(::geteuid());
        noteWorkingAs(user, quoted(found));
        switchedNotice() = QStringLiteral("Run as root on the program folder %1, which is %2's, this works there "
                                          "as %2, with %2's rights only.")
                               .arg(quoted(found), user);
    }
    return {};
}

QString workingAsNotice() { return switchedNotice(); }

bool workingForAUser() { return !switchedNotice().isEmpty(); }

SwitchSteps realSwitchSteps() {
    return {[](size_t n, const gid_t* groups) { return ::setgroups(n, groups); },
            [](gid_t r, gid_t e, gid_t s) { return ::setresgid(r, e, s); },
            [](uid_t r, uid_t e, uid_t s) { return ::setresuid(r, e, s); }};
}

SwitchSteps setSwitchSteps(SwitchSteps steps) {
    SwitchSteps previous = std::move(switchSteps());
    switchSteps() = steps.setGroups ? std::move(steps) : realSwitchSteps();
    return previous;
}

}  // namespace folderowner
