/*
 * Opens and describes files for code that must touch only plain files. Before opening, it inspects
 * the path with lstat and stat, and refuses pipes, sockets, devices, folders and, unless they are
 * followed, links. It then checks the opened descriptor again, since the path can change in
 * between. kindOf, whatStands and plainOf turn what stands at a path into the words of error
 * messages, naming owners through userName and groupName. Run as root, open also requires that
 * only root may change the path or the opened file. unenterable and howToLetWrite explain folder
 * permission problems and suggest a remedy.
 */
#include "platform/PlainFile.h"

#include "platform/ShellWord.h"
#include "platform/WhoMayWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plainfile {

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// A plain file in words: whose it is, where not this process's, and how many
// names it has, where more than one.
QString plainOf(const struct stat& st) {
    // The effective uid is the one access is checked by.
    const bool ours = st.st_uid == ::geteuid();
    const QString whose =
        ours ? QStringLiteral("a plain file") : QStringLiteral("a file of %1's").arg(userName(st.st_uid));
    // For example, a file of this process with st_nlink 3 reads "a hard link to a plain file (the
    // file has 3 names)".
    if (st.st_nlink <= 1) return whose;
    return QStringLiteral("a hard link to %1 (the file has %2 names)").arg(whose).arg(quint64(st.st_nlink));
}

// The hook runs after the checks and just before ::open, in the gap where what stands at the path
// may change.
BeforeOpen& beforeOpen() {
    static BeforeOpen hook;
    return hook;
}

// What the link `path` holds, as its bytes.
QByteArray linkTarget(const QString& path) {
    // readlink adds no terminating zero and cuts targets longer than the buffer, so left(n) keeps
    // only the bytes written; a failure gives an empty array.
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(encoded(path).constData(), target.data(), size_t(target.size()));
    return n < 0 ? QByteArray() : target.left(n);
}

}  // namespace

QString kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO (a named pipe)");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    // Any other kind is shown with its mode in octal.
    return QStringLiteral("something that is not a file (mode %1)").arg(uint(mode), 0, 8);
}

BeforeOpen setBeforeOpen(BeforeOpen hook) {
    BeforeOpen previous = std::move(beforeOpen());
    beforeOpen() = std::move(hook);
    return previous;
}

QString userName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    // Falls back to the number when the account has no entry, so a message still names the owner
    // somehow.
    return pw && pw->pw_name ? quoted(QByteArray(pw->pw_name)) : QString::number(uid);
}

QString groupName(gid_t gid) {
    const group* gr = ::getgrgid(gid);
    return gr && gr->gr_name ? quoted(QByteArray(gr->gr_name)) : QString::number(gid);
}

QString whatStands(const QString& path) {
    struct stat st {};
    // Empty when nothing is there. lstat describes a link itself, and stat below describes its
    // target.
    if (::lstat(encoded(path).constData(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return plainOf(st);
    if (!S_ISLNK(st.st_mode)) return kindOf(st.st_mode);
    const QString link = QStringLiteral("a symbolic link to %1").arg(quoted(linkTarget(path)));
    struct stat target {};
    if (::stat(encoded(path).constData(), &target) != 0) {
        const int code = errno;
        // ENOTDIR counts as missing as well: some part of the target's path is not a folder, so
        // nothing can be there.
        if (code == ENOENT || code == ENOTDIR) return link + QStringLiteral(", which does not exist");
        return link + QStringLiteral(", which cannot be reached (%1)").arg(QString::fromLocal8Bit(std::strerror(code)));
    }
    return link + QStringLiteral(", which is ") + (S_ISREG(target.st_mode) ? plainOf(target) : kindOf(target.st_mode));
}

// Empty means the path may be opened: nothing is there (open then reports the failure), a plain
// file, or, with links followed, a link to a plain file or to nothing reachable. When links are
// not followed, any link is refused.
QString notPlain(const QString& path, Links links) {
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode) && links == Links::Followed) {
        struct stat target {};
        if (::stat(encoded(path).constData(), &target) != 0 || S_ISREG(target.st_mode)) return {};
    }
    return whatStands(path);
}

QString refusal(const QString& path, Links links) {
    const QString what = notPlain(path, links);
    if (what.isEmpty()) return {};
    return QStringLiteral(
               "%1 is %2, not a plain file, and Quorend opens nothing else there. Remove it (or move it "
               "away), then try again.")
        .arg(quoted(path), what);
}

int open(const QString& path, int flags, mode_t mode, QString* error, Links links) {
    const QByteArray name = encoded(path);
    const auto refuse = [&](int code, const QString& why) {
        if (error) *error = why;
        errno = code;
        return -1;
    };
    // Looked at first, so that a device is never opened at all.
    const bool follow = links == Links::Followed;
    struct stat st {};
    // A refused link that is not followed reports ELOOP, as O_NOFOLLOW would; any other refusal
    // reports EINVAL.
    if (!notPlain(path, links).isEmpty())
        return refuse(!follow && ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode) ? ELOOP : EINVAL,
                      QStringLiteral("it is ") + whatStands(path));
    // Run as root: nothing on the way there that anyone else may change.
    const bool root = ::geteuid() == 0;
    if (root) {
        if (const whomaywrite::Writers way = whomaywrite::along(path); !way.rootsAlone())
            return refuse(EACCES, whomaywrite::whyNot(way));
    }
    if (beforeOpen()) beforeOpen()(path);
    // O_NONBLOCK stops the open from waiting on a pipe with no other end; O_NOFOLLOW lets the
    // kernel refuse a link that appeared after the check; O_CLOEXEC keeps the descriptor out of
    // programs started later.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW), mode);
    if (fd < 0) {
        const int code = errno;
        // Put there since it was looked at.
        if (code == ELOOP || code == ENXIO) {
            if (const QString what = whatStands(path); !what.isEmpty())
                return refuse(code == ENXIO ? EINVAL : code, QStringLiteral("it is ") + what);
        }
        return refuse(code, QString::fromLocal8Bit(std::strerror(code)));
    }
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return refuse(code, QString::fromLocal8Bit(std::strerror(code)));
    }
    // Catches something swapped in that opened without waiting, such as a pipe opened for reading.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(EINVAL, QStringLiteral("it is ") + kindOf(st.st_mode));
    }
    // What was opened, which may not be what was looked at.
    if (root) {
        // Checked again on the descriptor itself, since the path may now lead somewhere other than
        // where along() looked.
        if (const whomaywrite::Writers opened = whomaywrite::ofOpened(fd, path); !opened.rootsAlone()) {
            ::close(fd);
            return refuse(EACCES, whomaywrite::whyNot(opened));
        }
    }
    // A plain file: its reads and writes may wait for the disk as usual.
    const int status = ::fcntl(fd, F_GETFL);
    // If F_GETFL fails, the descriptor is still returned with O_NONBLOCK left set.
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

// Walks the absolute path from the root one folder at a time (for /a/b: /a, then /a/b) and
// explains the first folder that this process may not search by its effective ids. The result is
// empty when every folder may be entered, or when the walk meets something missing, something that
// is not a folder, or an error other than EACCES.
QString unenterable(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QString at;
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        struct stat st {};
        if (::stat(encoded(at).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
        if (::faccessat(AT_FDCWD, encoded(at).constData(), X_OK, AT_EACCESS) == 0) continue;
        if (errno != EACCES) return {};
        const QString owner = userName(st.st_uid);
        QStringList may;
        if (st.st_mode & S_IXUSR) may << owner;
        if (st.st_mode & S_IXGRP) may << QStringLiteral("the members of the group %1").arg(groupName(st.st_gid));
        if (st.st_mode & S_IXOTH) may << QStringLiteral("others than you");
        const QString who = may.isEmpty()
            ? QStringLiteral("no one but root may enter it")
            : QStringLiteral("only %1 may enter it").arg(may.join(QStringLiteral(" and ")));
        return QStringLiteral(
                   "The folder %1 exists, but you (%2) may not enter it: it is %3's (group %4, mode %5), and %6. "
                   "Run this as a user who may enter it, have %3 let you in, or use a program folder elsewhere "
                   "(QUOREND_PROGRAM_DIR).")
            .arg(quoted(at), userName(::geteuid()), owner, groupName(st.st_gid),
                 QStringLiteral("%1").arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0')), who);
    }
    return {};
}

// Links are resolved so that the advice names the real folder; a path that cannot be resolved is
// made absolute and cleaned instead.
QString howToLetWrite(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString real = canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
    const QString user = userName(::geteuid());
    struct stat st {};
    // The chmod advice is given when the folder is this user's, and also when stat cannot reach it
    // at all.
    if (::stat(encoded(real).constData(), &st) != 0 || st.st_uid == ::geteuid()) {
        const QString command = shellCommand({QStringLiteral("chmod"), QStringLiteral("u+w"), real});
        return QStringLiteral("Make %1 writable by %2:\n\n    %3%4\n\nor set QUOREND_PROGRAM_DIR to another folder "
                              "of %2's.")
            .arg(quoted(real), user, command, forBash(command));
    }
    // Another account's folder (root's, or another user's: one a link of
    // someone else's may have led to) is never to be given away.
    return QStringLiteral("%1 is %2's: set QUOREND_PROGRAM_DIR to a folder of %3's own instead (a folder of "
                          "another account's is not to be given to %3).")
        .arg(quoted(real), userName(st.st_uid), user);
}

}  // namespace plainfile
