#include "platform/WhoMayWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include <acl/libacl.h>
#include <grp.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "platform/PlainFile.h"
#include "platform/ShellWord.h"

namespace whomaywrite {

namespace {

// A link followed more often than this on one way is taken to be a loop, as
// the system takes it.
constexpr int kMostLinks = 40;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

using plainfile::groupName;
using plainfile::userName;

// The entries of an ACL that may write, as its mask lets them.
struct AclWriters {
    bool extended = false;     // more than the owner, group and others of the mode
    bool ownersGroup = false;  // the entry's own group
    bool everyone = false;
    std::vector<uid_t> users;
    std::vector<gid_t> groups;
};

bool writes(acl_entry_t entry) {
    acl_permset_t perms = nullptr;
    return acl_get_permset(entry, &perms) == 0 && acl_get_perm(perms, ACL_WRITE) == 1;
}

// Reads `acl` (and frees it); nullopt where there is none to read (a disk
// without ACLs), which leaves the mode's bits to say it all.
std::optional<AclWriters> writersIn(acl_t acl) {
    if (!acl) return std::nullopt;
    AclWriters out;
    bool maskWrites = true;
    bool groupWrites = false;
    std::vector<uid_t> users;
    std::vector<gid_t> groups;
    acl_entry_t entry = nullptr;
    for (int more = acl_get_entry(acl, ACL_FIRST_ENTRY, &entry); more == 1;
         more = acl_get_entry(acl, ACL_NEXT_ENTRY, &entry)) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (acl_get_tag_type(entry, &tag) != 0) continue;
        switch (tag) {
        case ACL_MASK:
            out.extended = true;
            maskWrites = writes(entry);
            break;
        case ACL_GROUP_OBJ:
            groupWrites = writes(entry);
            break;
        case ACL_OTHER:
            out.everyone = writes(entry);
            break;
        case ACL_USER:
        case ACL_GROUP:
            out.extended = true;
            if (writes(entry)) {
                void* id = acl_get_qualifier(entry);
                if (!id) break;
                if (tag == ACL_USER)
                    users.push_back(*static_cast<uid_t*>(id));
                else
                    groups.push_back(*static_cast<gid_t*>(id));
                acl_free(id);
            }
            break;
        default:
            break;
        }
    }
    acl_free(acl);
    // The mask bounds every entry but the owner's and everyone's.
    if (maskWrites) {
        out.ownersGroup = groupWrites;
        out.users = std::move(users);
        out.groups = std::move(groups);
    }
    return out;
}

// Who may change entries on a way, gathered into `out`.
class Judge {
public:
    Writers out;

    // The owner of the entry `st` at `path`.
    void owner(const QString& path, const struct stat& st) {
        if (st.st_uid == 0) return;
        out.users.insert(st.st_uid);
        out.said << QStringLiteral("%1 %2 is %3's").arg(kindOf(st), quoted(path), userName(st.st_uid));
    }

    // Who but its owner may write the entry `st` at `path` (`fd` open on it,
    // or -1): its group, everyone, and its access ACL's users and groups;
    // and where things are made in it (`makes`), its default ACL's too.
    void others(const QString& path, const struct stat& st, int fd, bool makes) {
        if (S_ISLNK(st.st_mode)) return;  // a link's own mode means nothing
        const QString at = quoted(path);
        std::optional<AclWriters> acl;
        if (fd >= 0)
            acl = writersIn(acl_get_fd(fd));
        else
            acl = writersIn(acl_get_file(encoded(path).constData(), ACL_TYPE_ACCESS));
        // With an ACL of more than the mode, the mode's group bits are its
        // mask, not what the group may do.
        const bool groupWrites = acl && acl->extended ? acl->ownersGroup : (st.st_mode & S_IWGRP) != 0;
        if (groupWrites) group(st.st_gid, QStringLiteral("the group %1 may write %2").arg(groupName(st.st_gid), at));
        if (st.st_mode & S_IWOTH) unnamed(QStringLiteral("everyone may write %1").arg(at));
        if (acl) {
            for (uid_t uid : acl->users) {
                if (uid == 0) continue;
                out.users.insert(uid);
                out.said << QStringLiteral("the ACL of %1 lets %2 write it").arg(at, userName(uid));
            }
            for (gid_t gid : acl->groups)
                group(gid, QStringLiteral("the ACL of %1 lets the group %2 write it").arg(at, groupName(gid)));
        }
        if (!makes || !S_ISDIR(st.st_mode)) return;
        // A default ACL of the base entries alone counts as much as one with
        // named entries: its group's and everyone's say what they may do with
        // what is made there, whatever this process's umask.
        const std::optional<AclWriters> made = writersIn(acl_get_file(encoded(path).constData(), ACL_TYPE_DEFAULT));
        if (!made) return;
        const QString what = QStringLiteral("the default ACL of %1 lets %2 write what is made in it");
        for (uid_t uid : made->users) {
            if (uid == 0) continue;
            out.users.insert(uid);
            out.said << what.arg(at, userName(uid));
        }
        for (gid_t gid : made->groups) group(gid, what.arg(at, QStringLiteral("the group ") + groupName(gid)));
        // What root makes there is of root's group, or of the folder's where
        // the folder passes its group on.
        if (made->ownersGroup) {
            const gid_t gid = (st.st_mode & S_ISGID) ? st.st_gid : 0;
            group(gid, what.arg(at, QStringLiteral("the group ") + groupName(gid)));
        }
        if (made->everyone) unnamed(what.arg(at, QStringLiteral("everyone")));
    }

    // Who may replace the entry `entry` (nullptr: an entry not made yet) in
    // the folder `dir` at `path`.
    void replacing(const QString& path, const struct stat& dir, const struct stat* entry) {
        owner(path, dir);
        // In a sticky folder only an entry's owner (met as a step) and the
        // folder's may remove or rename that entry.
        if (entry && (dir.st_mode & S_ISVTX)) return;
        others(path, dir, -1, false);
    }

    // Where given, told of each entry the way reaches (a link too, before
    // it is followed); false stops the walk there.
    std::function<bool(const QString& path, const struct stat& st)> onStep;

    // Follows `path` from / as the system does, link by link.
    void along(const QString& path) {
        QString at = QStringLiteral("/");
        struct stat dir {};
        if (::lstat("/", &dir) != 0) return;
        QStringList rest = QDir(path).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        int links = 0;
        while (!rest.isEmpty()) {
            const QString part = rest.takeFirst();
            if (part == QLatin1String(".")) continue;
            if (part == QLatin1String("..")) {
                // `at` has no link in it: its parent is the one walked through.
                at = QFileInfo(at).absolutePath();
                if (::lstat(encoded(at).constData(), &dir) != 0) return;
                continue;
            }
            const QString next = at == QLatin1String("/") ? at + part : at + QLatin1Char('/') + part;
            struct stat st {};
            if (::lstat(encoded(next).constData(), &st) != 0) break;  // not made yet: whoever may write `at` makes it
            if (onStep && !onStep(next, st)) return;
            replacing(at, dir, &st);
            owner(next, st);
            if (S_ISLNK(st.st_mode) && !out.linkOfOthers) {
                // Whether anyone but root may change where this link leads.
                Judge link;
                link.m_members = m_members;
                link.replacing(at, dir, &st);
                link.owner(next, st);
                out.linkOfOthers = !link.out.rootsAlone();
            }
            if (S_ISLNK(st.st_mode)) {
                if (++links > kMostLinks) {
                    out.error = QStringLiteral("the way to %1 leads through more than %2 symbolic links (%3)")
                                    .arg(quoted(path))
                                    .arg(kMostLinks)
                                    .arg(QString::fromLocal8Bit(std::strerror(ELOOP)));
                    return;
                }
                QByteArray target(PATH_MAX + 1, '\0');
                const ssize_t n = ::readlink(encoded(next).constData(), target.data(), size_t(target.size()));
                if (n < 0 || n > PATH_MAX) break;
                target.truncate(int(n));
                const QString to = QFile::decodeName(target);
                // A target that is no UTF-8 text has no name here: followed
                // as the decoded text, the way would be another.
                if (QFile::encodeName(to) != target) {
                    out.error = QStringLiteral("the link %1 leads to %2, whose name is no UTF-8 text, and Quorend "
                                               "follows only names it can read")
                                    .arg(quoted(next), quoted(target));
                    return;
                }
                if (to.startsWith(QLatin1Char('/'))) {
                    at = QStringLiteral("/");
                    if (::lstat("/", &dir) != 0) return;
                }
                rest = to.split(QLatin1Char('/'), Qt::SkipEmptyParts) + rest;
                continue;
            }
            if (!S_ISDIR(st.st_mode)) {
                // Nothing can be below a file: the way ends in it.
                others(next, st, -1, false);
                out.endUid = dir.st_uid;
                out.endGid = dir.st_gid;
                return;
            }
            at = next;
            dir = st;
        }
        // The folder reached, or the nearest existing one: whoever may write
        // it may put anything in it.
        owner(at, dir);
        others(at, dir, -1, true);
        out.endUid = dir.st_uid;
        out.endGid = dir.st_gid;
    }

    // A group that may write something, said by `phrase`: its members.
    void group(gid_t gid, const QString& phrase) {
        const std::optional<Members>& members = membersOf(gid);
        if (!members) {
            unnamed(phrase + QStringLiteral(", and the system does not know the group"));
        } else if (members->users.empty()) {
            // A program of the group (set-group-ID) may still write there;
            // root's own group alone is root's.
            if (gid != 0)
                unnamed(phrase + QStringLiteral(", and the system lists no member of it%1; a program of that group "
                                                "could still write there")
                                     .arg(members->root ? QStringLiteral(" but root") : QString()));
        } else {
            QStringList names;
            for (uid_t uid : members->users) names << userName(uid);
            out.users.insert(members->users.begin(), members->users.end());
            out.said << phrase + QStringLiteral(" (its members: %1)").arg(names.join(QStringLiteral(", ")));
        }
    }

private:
    void unnamed(const QString& phrase) {
        out.unnamed << phrase;
        out.said << phrase;
    }

    static QString kindOf(const struct stat& st) {
        return S_ISLNK(st.st_mode)   ? QStringLiteral("the link")
               : S_ISDIR(st.st_mode) ? QStringLiteral("the folder")
                                     : QStringLiteral("the file");
    }

    // The users who may act as a group, root aside (those it lists and
    // those whose own group it is), and whether root is among them.
    struct Members {
        std::set<uid_t> users;
        bool root = false;
    };

    // The members of the group `gid`; nullopt where the system does not
    // know the group. Asked once a judgement.
    const std::optional<Members>& membersOf(gid_t gid) {
        if (const auto known = m_members.find(gid); known != m_members.end()) return known->second;
        std::optional<Members>& members = m_members[gid];
        const struct group* gr = ::getgrgid(gid);
        if (!gr) return members;
        QList<QByteArray> names;
        for (char** m = gr->gr_mem; m && *m; ++m) names << QByteArray(*m);
        members.emplace();
        for (const QByteArray& name : names)
            if (const passwd* pw = ::getpwnam(name.constData())) members->users.insert(pw->pw_uid);
        ::setpwent();
        while (const passwd* pw = ::getpwent())
            if (pw->pw_gid == gid) members->users.insert(pw->pw_uid);
        ::endpwent();
        members->root = members->users.erase(0) > 0;
        return members;
    }

    std::map<gid_t, std::optional<Members>> m_members;
};

// The file systems the kernel makes of its own state (its processes,
// devices, settings and the like), by the type statfs() tells: no files of
// anyone's, and some (/proc) without end to walk.
constexpr struct {
    std::uint32_t type;
    const char* name;
} kKernelsFileSystems[] = {
    {PROC_SUPER_MAGIC, "proc"},       {SYSFS_MAGIC, "sysfs"},         {DEVPTS_SUPER_MAGIC, "devpts"},
    {DEBUGFS_MAGIC, "debugfs"},       {TRACEFS_MAGIC, "tracefs"},     {SECURITYFS_MAGIC, "securityfs"},
    {SELINUX_MAGIC, "selinuxfs"},     {SMACK_MAGIC, "smackfs"},       {CGROUP_SUPER_MAGIC, "cgroup"},
    {CGROUP2_SUPER_MAGIC, "cgroup2"}, {BPF_FS_MAGIC, "bpf"},          {PSTOREFS_MAGIC, "pstore"},
    {EFIVARFS_MAGIC, "efivarfs"},     {BINFMTFS_MAGIC, "binfmt_misc"}, {NSFS_MAGIC, "nsfs"},
};

// The name of the kernel's file system `fs` tells of, or nullptr.
const char* kernelsName(const struct statfs& fs) {
    for (const auto& kernels : kKernelsFileSystems)
        if (std::uint32_t(fs.f_type) == kernels.type) return kernels.name;
    return nullptr;
}

// Why an entry is beyond what below() judges: the whole file system, or in a
// file system of the kernel's; each device asked about once a judgement.
class BeyondJudging {
public:
    BeyondJudging() {
        if (::stat("/", &m_root) != 0) m_root = {};
    }

    // Why the entry `st` at `path` is not walked, as a clause ("is ..."), or
    // empty where it may be.
    QString why(const QString& path, const struct stat& st) {
        if (S_ISDIR(st.st_mode) && st.st_dev == m_root.st_dev && st.st_ino == m_root.st_ino)
            return path == QLatin1String("/") ? QStringLiteral("is the whole file system")
                                              : QStringLiteral("is the whole file system, / mounted there again");
        const char* kernels = kernelsFileSystem(path, st);
        if (!kernels) return {};
        return QStringLiteral("is in a file system of the kernel's (%1), not a folder of files").arg(QLatin1String(kernels));
    }

    // The name of the kernel's file system the entry `st` at `path` is in,
    // or nullptr.
    const char* kernelsFileSystem(const QString& path, const struct stat& st) {
        auto [known, added] = m_kernels.try_emplace(st.st_dev, nullptr);
        if (added) {
            // statfs() opens nothing: a special file cannot make it wait.
            struct statfs fs {};
            if (::statfs(encoded(path).constData(), &fs) == 0) known->second = kernelsName(fs);
        }
        return known->second;
    }

private:
    struct stat m_root {};
    std::map<dev_t, const char*> m_kernels;  // the name of the kernel's file system on each device, or nullptr
};

Writers finished(Judge& judge) {
    judge.out.said.removeDuplicates();
    judge.out.unnamed.removeDuplicates();
    return std::move(judge.out);
}

}  // namespace

QString Writers::listed() const { return said.join(QStringLiteral("; ")); }

Writers along(const QString& path) {
    Judge judge;
    judge.along(path);
    return finished(judge);
}

Writers ofOpened(int fd, const QString& path) {
    Judge judge;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        judge.out.error = QStringLiteral("%1 cannot be looked at (%2)")
                              .arg(quoted(path), QString::fromLocal8Bit(std::strerror(errno)));
        return finished(judge);
    }
    judge.owner(path, st);
    judge.others(path, st, fd, S_ISDIR(st.st_mode));
    return finished(judge);
}

Writers below(const QString& folder) {
    Judge judge;
    BeyondJudging beyond;
    // Each folder is looked at where its way leads: the folder itself,
    // reached through any link, and then each folder a link in it leads to,
    // once. `through` is the link that leads to a folder, empty for the folder
    // itself.
    struct Start {
        QString path;
        QString through;
    };
    QList<Start> pending{{folder, QString()}};
    std::set<QString> seen;
    int entries = 0;
    const auto refuse = [&](const Start& start, const QString& real, const QString& path, const QString& why) {
        judge.out.error = start.through.isEmpty() ? QStringLiteral("%1 %2").arg(quoted(path), why)
                                                  : QStringLiteral("the link %1 leads to %2, and %3 %4")
                                                        .arg(quoted(start.through), quoted(real), quoted(path), why);
        judge.out.tooLarge = true;
    };
    // Once anyone but root may change something, the answer is certain.
    while (!pending.isEmpty() && judge.out.rootsAlone()) {
        const Start start = pending.takeFirst();
        const QString real = QFileInfo(start.path).canonicalFilePath();  // empty: not there (its way is judged)
        if (real.isEmpty() || !seen.insert(real).second) continue;
        struct stat st {};
        if (::lstat(encoded(real).constData(), &st) != 0) continue;
        if (const QString why = beyond.why(real, st); !why.isEmpty()) {
            refuse(start, real, real, why);
            break;
        }
        judge.owner(real, st);
        judge.others(real, st, -1, S_ISDIR(st.st_mode));
        if (!S_ISDIR(st.st_mode)) continue;
        QDirIterator it(real, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && judge.out.rootsAlone()) {
            const QString path = it.next();
            if (++entries > kMostEntries) {
                refuse(start, real, real,
                       QStringLiteral("holds more than %1 entries%2")
                           .arg(kMostEntries)
                           .arg(start.through.isEmpty() ? QString() : QStringLiteral(", with what else is judged")));
                break;
            }
            if (::lstat(encoded(path).constData(), &st) != 0) {
                // A name that is no UTF-8 text is listed decoded, as another
                // name: what it is cannot be judged, so the folder is not.
                if (it.fileName().contains(QChar::ReplacementCharacter)) {
                    judge.out.error = QStringLiteral("%1 has a name that is no UTF-8 text (shown here with its "
                                                     "undecodable bytes replaced), so what it is cannot be judged")
                                          .arg(quoted(path));
                    break;
                }
                continue;  // gone since it was listed
            }
            // Another file system may be mounted here: where it is not one
            // to walk, the iterator is not let into it.
            if (const QString why = beyond.why(path, st); !why.isEmpty()) {
                refuse(start, real, path, why);
                break;
            }
            judge.owner(path, st);
            if (S_ISLNK(st.st_mode)) {
                judge.along(path);  // the whole way to where it leads
                pending.append({path, path});  // and, for a folder, everything in it
            } else {
                judge.others(path, st, -1, S_ISDIR(st.st_mode));
            }
        }
    }
    return finished(judge);
}

QString inKernelsFileSystem(const QString& path) {
    Judge judge;
    BeyondJudging beyond;
    QString found;
    judge.onStep = [&](const QString& step, const struct stat& st) {
        // A link's own entry says nothing of where it leads, a step of its
        // own (statfs() would follow it).
        if (S_ISLNK(st.st_mode)) return true;
        if (const char* kernels = beyond.kernelsFileSystem(step, st)) {
            found =
                QStringLiteral("%1 is in a file system of the kernel's (%2)").arg(quoted(step), QLatin1String(kernels));
            return false;
        }
        return true;
    };
    judge.along(path);
    return found;
}

QString kernelsFileSystemOf(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return {};
    const char* kernels = kernelsName(fs);
    return kernels ? QString::fromLatin1(kernels) : QString();
}

bool defaultAclNames(const QString& folder, uid_t uid) {
    const std::optional<AclWriters> made = writersIn(acl_get_file(encoded(folder).constData(), ACL_TYPE_DEFAULT));
    return made && std::find(made->users.begin(), made->users.end(), uid) != made->users.end();
}

QString whyNot(const Writers& writers) {
    if (!writers.error.isEmpty()) return writers.error;
    return QStringLiteral(
               "others than root may change it or the way to it (%1), and run as root, Quorend takes nothing that "
               "anyone else may change; make it root's alone (owned by root, writable by no one else, nor any "
               "folder above it), or run Quorend as the user whose folder it is")
        .arg(writers.listed());
}

QString notRootsAlone(const QString& what, const QString& path, const Writers& writers) {
    return QStringLiteral("%1 %2 is left alone: %3.").arg(what, quoted(path), whyNot(writers));
}

QString refusedToRoot(const QString& path) {
    if (::geteuid() != 0) return {};
    const Writers writers = along(path);
    return writers.rootsAlone() ? QString() : whyNot(writers);
}

}  // namespace whomaywrite
