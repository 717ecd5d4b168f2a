#include "programfolder/FolderOwner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

// Owners met on the way to a folder, and the group of the deepest existing
// folder of each.
struct Walk {
    std::set<uid_t> users;  // every owner but root
    uid_t deepestUid = 0;
    gid_t deepestGid = 0;
    QString deepest;  // the deepest path that exists

    void meet(const struct stat& st) {
        if (st.st_uid != 0) users.insert(st.st_uid);
    }

    // Each existing step of `path` from the root down: the step itself (a
    // link as a link) and, for a link, what it leads to.
    void along(const QString& path) {
        QString at;
        struct stat st {};
        if (::lstat("/", &st) == 0) meet(st);
        for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            at += QLatin1Char('/') + part;
            const QByteArray name = QFile::encodeName(at);
            if (::lstat(name.constData(), &st) != 0) return;  // not made yet: its parent decides
            meet(st);
            if (S_ISLNK(st.st_mode)) {
                if (::stat(name.constData(), &st) != 0) return;  // a link to nowhere: nothing more there
                meet(st);
            }
            deepest = at;
            deepestUid = st.st_uid;
            deepestGid = st.st_gid;
        }
    }
};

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

QString userName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

Owner ownerOf(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    Walk walk;
    walk.along(path);
    // Where the way there goes through links, the folders it really takes.
    const QString real = walk.deepest.isEmpty() ? QString() : QFileInfo(walk.deepest).canonicalFilePath();
    if (!real.isEmpty() && real != walk.deepest) {
        Walk target;
        target.along(real);
        walk.users.insert(target.users.begin(), target.users.end());
    }
    Owner out;
    if (walk.users.size() > 1) {
        QStringList names;
        for (uid_t uid : walk.users) names << userName(uid);
        out.error = QStringLiteral(
                        "The way to the program folder %1 goes through folders or links of more than one user (%2), "
                        "so a process run as root cannot tell whose rights to work there with. Run it as the "
                        "user whose folder it is.")
                        .arg(native(path), names.join(QStringLiteral(", ")));
        return out;
    }
    out.ok = true;
    if (walk.users.empty()) return out;
    out.uid = *walk.users.begin();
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

// Takes the rights of the owner of `folder`, as actAsOwnerOf says.
QString switchToOwnerOf(const QString& folder) {
    if (::geteuid() != 0) return {};
    const Owner owner = ownerOf(folder);
    if (!owner.ok) return owner.error;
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
    if (::setgroups(groups.size(), groups.data()) != 0) {
        const int code = errno;
        restore();
        return failed("taking the user's groups", code);
    }
    if (::setresgid(primary, primary, primary) != 0) {
        const int code = errno;
        restore();
        return failed("taking the user's group", code);
    }
    if (::setresuid(owner.uid, owner.uid, owner.uid) != 0) {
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

QString actAsOwnerOf(const QString& folder, const QStringList& reads) {
    if (const QString why = switchToOwnerOf(folder); !why.isEmpty()) return why;
    for (const QString& path : reads)
        if (const QString why = unreadable(path); !why.isEmpty()) return why;
    return {};
}

}  // namespace folderowner
