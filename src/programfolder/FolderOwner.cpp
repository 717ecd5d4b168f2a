#include "programfolder/FolderOwner.h"

#include "platform/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <set>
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

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// A link followed more often than this on one way is taken to be a loop,
// as the system takes it.
constexpr int kMostLinks = 40;

using plainfile::groupName;

// Who but root could have put, replaced or redirected something on the way
// to a folder, and where.
struct Walk {
    std::set<uid_t> users;   // owners of a step, and owners of a folder on the way
    std::set<gid_t> groups;  // groups (not root's) that may write a folder on the way
    bool everyone = false;   // a folder on the way everyone may write
    QStringList said;        // who may change what, one phrase each
    uid_t deepestUid = 0;
    gid_t deepestGid = 0;
    QString error;  // why the way cannot be followed

    void owned(const QString& path, const struct stat& st) {
        if (st.st_uid == 0) return;
        users.insert(st.st_uid);
        said << QStringLiteral("%1 %2 is %3's")
                    .arg(S_ISLNK(st.st_mode)   ? QStringLiteral("the link")
                         : S_ISDIR(st.st_mode) ? QStringLiteral("the folder")
                                               : QStringLiteral("the file"),
                         native(path), userName(st.st_uid));
    }

    // Who may put an entry into the folder `dir` (at `path`), or replace
    // the one there, `entry`, where there is one.
    void writable(const QString& path, const struct stat& dir, const struct stat* entry) {
        owned(path, dir);
        // In a sticky folder only an entry's owner (met as a step) and the
        // folder's may remove or rename that entry.
        if (entry && (dir.st_mode & S_ISVTX)) return;
        if ((dir.st_mode & S_IWGRP) && dir.st_gid != 0) {
            groups.insert(dir.st_gid);
            said << QStringLiteral("the group %1 may write %2").arg(groupName(dir.st_gid), native(path));
        }
        if (dir.st_mode & S_IWOTH) {
            everyone = true;
            said << QStringLiteral("everyone may write %1").arg(native(path));
        }
    }

    // Follows `path` (absolute) from / as the system does, link by link.
    void along(const QString& path) {
        QString at = QStringLiteral("/");
        struct stat dir {};
        if (::lstat("/", &dir) != 0) return;
        QStringList rest = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        int links = 0;
        while (!rest.isEmpty()) {
            const QString part = rest.takeFirst();
            if (part == QLatin1String(".")) continue;
            if (part == QLatin1String("..")) {
                // `at` has no link in it: its parent is the one walked through.
                at = QFileInfo(at).absolutePath();
                if (::lstat(QFile::encodeName(at).constData(), &dir) != 0) return;
                continue;
            }
            const QString next = at == QLatin1String("/") ? at + part : at + QLatin1Char('/') + part;
            const QByteArray name = QFile::encodeName(next);
            struct stat st {};
            if (::lstat(name.constData(), &st) != 0) break;  // not made yet: whoever may write `at` makes it
            writable(at, dir, &st);
            owned(next, st);
            if (S_ISLNK(st.st_mode)) {
                if (++links > kMostLinks) {
                    error = QStringLiteral("the way to %1 leads through more than %2 symbolic links (%3)")
                                .arg(native(path))
                                .arg(kMostLinks)
                                .arg(systemError(ELOOP));
                    return;
                }
                QByteArray target(PATH_MAX + 1, '\0');
                const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
                if (n < 0 || n > PATH_MAX) break;
                target.truncate(int(n));
                const QString to = QFile::decodeName(target);
                if (to.startsWith(QLatin1Char('/'))) {
                    at = QStringLiteral("/");
                    if (::lstat("/", &dir) != 0) return;
                }
                rest = to.split(QLatin1Char('/'), Qt::SkipEmptyParts) + rest;
                continue;
            }
            if (!S_ISDIR(st.st_mode)) break;  // nothing can be below a file
            at = next;
            dir = st;
        }
        // The folder reached, or the nearest existing one: whoever may write
        // it may put anything in it.
        writable(at, dir, nullptr);
        deepestUid = dir.st_uid;
        deepestGid = dir.st_gid;
    }
};

// The users who may act as the group `gid`: those it lists and those whose
// own group it is. None where the system does not know the group.
std::optional<std::set<uid_t>> membersOf(gid_t gid) {
    const group* gr = ::getgrgid(gid);
    if (!gr) return std::nullopt;
    QList<QByteArray> names;
    for (char** m = gr->gr_mem; m && *m; ++m) names << QByteArray(*m);
    std::set<uid_t> out;
    for (const QByteArray& name : names)
        if (const passwd* pw = ::getpwnam(name.constData())) out.insert(pw->pw_uid);
    ::setpwent();
    while (const passwd* pw = ::getpwent())
        if (pw->pw_gid == gid) out.insert(pw->pw_uid);
    ::endpwent();
    out.erase(0);
    return out;
}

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

Owner ownerOf(const QString& folder, const QString& what) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    Walk walk;
    walk.along(path);
    Owner out;
    if (!walk.error.isEmpty()) {
        out.error = QStringLiteral("The way to %1 %2 cannot be followed: %3.").arg(what, native(path), walk.error);
        return out;
    }
    std::set<uid_t> users = walk.users;
    bool unknown = walk.everyone;
    for (gid_t gid : walk.groups) {
        const std::optional<std::set<uid_t>> members = membersOf(gid);
        if (!members || members->empty()) {
            unknown = true;
            walk.said << QStringLiteral("no account is known to be in the group %1").arg(groupName(gid));
        } else {
            users.insert(members->begin(), members->end());
        }
    }
    if (unknown || users.size() > 1) {
        walk.said.removeDuplicates();
        QStringList names;
        for (uid_t uid : users) names << userName(uid);
        if (unknown) names << QStringLiteral("others");
        out.error = QStringLiteral(
                        "The way to %1 %2 can be changed by more than one user (%3): %4. So a process run as root "
                        "cannot tell whose rights to work there with, and it changes nothing. Run it as the user "
                        "whose folder it is (as root: runuser -u USER -- followed by the command), or make %2 and "
                        "every folder above it root's alone (owned by root, writable by no one else).")
                        .arg(what, native(path), names.join(QStringLiteral(", ")), walk.said.join(QStringLiteral("; ")));
        return out;
    }
    out.ok = true;
    if (users.empty()) return out;
    out.uid = *users.begin();
    out.gid = walk.deepestUid == out.uid ? walk.deepestGid : kNoGroup;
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
        .arg(native(path), user, systemError(code));
}

SwitchSteps& switchSteps() {
    static SwitchSteps steps = realSwitchSteps();
    return steps;
}

// Why the folder `other`, which this process will change too, must not be
// changed by it as the owner of the program folder `folder`; empty where it
// may.
QString otherFolder(const QString& other, const QString& folder, const Owner& owner) {
    const Owner theirs = ownerOf(other, QStringLiteral("the folder"));
    if (!theirs.ok) return theirs.error;
    if (theirs.uid == 0 || theirs.uid == owner.uid) return {};
    return QStringLiteral(
               "%1 is %2's, and the program folder %3 is %4's: a process run as root carries nothing from one "
               "user's folder into another's, so nothing was changed. Run it as %2, on a program folder of "
               "%2's own.")
        .arg(native(QDir::cleanPath(QDir(other).absolutePath())), userName(theirs.uid),
             native(QDir::cleanPath(QDir(folder).absolutePath())), userName(owner.uid));
}

// Takes the rights of the owner of `folder`, as actAsOwnerOf says.
QString switchToOwnerOf(const QString& folder, const QStringList& changes) {
    if (::geteuid() != 0) return {};
    const Owner owner = ownerOf(folder);
    if (!owner.ok) return owner.error;
    for (const QString& other : changes)
        if (const QString why = otherFolder(other, folder, owner); !why.isEmpty()) return why;
    if (owner.uid == 0) return {};

    const QString path = native(QDir::cleanPath(QDir(folder).absolutePath()));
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

QString actAsOwnerOf(const QString& folder, const QStringList& reads, const QStringList& changes) {
    if (const QString why = switchToOwnerOf(folder, changes); !why.isEmpty()) return why;
    for (const QString& path : reads)
        if (const QString why = unreadable(path); !why.isEmpty()) return why;
    return {};
}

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
