#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/PlainFile.h"
#include "platform/WhoMayWrite.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace wholefile {

namespace {

// Room a disk must keep beyond a write for it not to count as full.
constexpr qint64 kMarginBytes = 1024 * 1024;

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

QString realWrite(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);  // a new file beside the target, renamed over it by commit()
    // The system's reason for a step that failed: Qt's own text of a failed
    // flush says only "Unknown error".
    const auto reason = [&](int code) { return code ? systemError(code) : file.errorString(); };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = errno;
        return writeFailure(path, bytes.size(), code, reason(code));
    }
    const auto fail = [&](int code) {
        const QString why = reason(code);
        file.cancelWriting();  // commit() would rename even a file cut short
        return writeFailure(path, bytes.size(), code, why);
    };
    errno = 0;
    if (file.write(bytes) != bytes.size()) return fail(errno);
    // commit() would flush the rest itself, but would not say whether it got
    // there: flush here, where a failure shows, and ask the disk for it all.
    errno = 0;
    if (!file.flush()) return fail(errno);
    if (const int code = syncFile(file.handle(), path)) return fail(code);
    if (file.size() != bytes.size()) return fail(EIO);
    errno = 0;
    if (!file.commit()) {
        const int code = errno;
        return writeFailure(path, bytes.size(), code, file.errorString());
    }
    return {};
}

Syncer& syncer() {
    static Syncer s;
    return s;
}

Writer& writer() {
    static Writer w;
    return w;
}

// The nearest folder of `path` that exists, for asking about its disk.
QString existingFolder(const QString& path) {
    const QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!QFileInfo::exists(folder)) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder) break;
        folder = up;
    }
    return folder;
}

}  // namespace

bool occupied(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int syncFile(int fd, const QString& path) {
    if (syncer()) return syncer()(fd, path);
    return ::fsync(fd) == 0 ? 0 : errno;
}

Syncer setSyncer(Syncer next) {
    Syncer previous = std::move(syncer());
    syncer() = std::move(next);
    return previous;
}

QString write(const QString& path, const QByteArray& bytes) {
    // What stands under the name is replaced only where it is a file: a
    // named pipe, a socket, a device or a folder there is someone's, and
    // said to be there.
    if (const QString what = plainfile::notPlain(path, plainfile::Links::Followed); !what.isEmpty())
        return QStringLiteral("it is %1, not a plain file; remove it (or move it away), then try again").arg(what);
    // Run as root: only where no one else may change the way, the folder
    // the new file is made in or the file it replaces.
    if (const QString why = whomaywrite::refusedToRoot(path); !why.isEmpty()) return why;
    return writer() ? writer()(path, bytes) : realWrite(path, bytes);
}

Writer setWriter(Writer next) {
    Writer previous = std::move(writer());
    writer() = std::move(next);
    return previous;
}

QString fullDiskReason(const QString& detail) {
    const QString full =
        detail.isEmpty() ? QStringLiteral("the disk is full") : QStringLiteral("the disk is full (%1)").arg(detail);
    return full + QStringLiteral("; free some space on it and try again");
}

bool lacksRoom(const QString& path, qint64 needed) {
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(existingFolder(path)).constData(), &disk) != 0) return false;
    const qint64 bytesLeft = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    // A disk that counts no file entries (f_files 0) has no limit on them.
    const bool noEntryLeft = disk.f_files > 0 && disk.f_favail == 0;
    return bytesLeft < qMax<qint64>(needed, 0) + kMarginBytes || noEntryLeft;
}

bool isFullDisk(int code, const QString& path, qint64 needed) {
    return code == ENOSPC || code == EDQUOT || lacksRoom(path, needed);
}

QString writeFailure(const QString& path, qint64 needed, int code, const QString& error) {
    if (isFullDisk(code, path, needed)) return fullDiskReason(error);
    return error.isEmpty() ? QStringLiteral("the file could not be written") : error;
}

ReadOutcome read(const QString& path, const std::function<qint64(qint64 size)>& maxBytesFor) {
    ReadOutcome out;
    // Looked at, opened without waiting (a pipe would wait for a writer), and
    // looked at again by its handle, so that what is read is the plain file
    // that was looked at.
    QString why;
    const int fd = plainfile::open(path, O_RDONLY, 0, &why, plainfile::Links::Followed);
    if (fd < 0) {
        const int code = errno;
        out.status = code == ENOENT || code == ENOTDIR ? ReadOutcome::Status::Missing
                     : code == EINVAL                  ? ReadOutcome::Status::NotAFile
                                                       : ReadOutcome::Status::Unreadable;
        out.error = why;
        return out;
    }
    QFile file;  // owns the handle from here on, however this ends
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        out.error = file.errorString();
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.error = systemError(errno);
        return out;
    }
    out.maxBytes = maxBytesFor(st.st_size);
    const qint64 maxBytes = out.maxBytes;
    if (st.st_size > maxBytes) {
        out.status = ReadOutcome::Status::TooLarge;
        return out;
    }
    // A file that grows while it is read is still read no further than the
    // bound allows.
    QByteArray content;
    content.reserve(qMin<qint64>(st.st_size, maxBytes) + 1);
    constexpr qint64 kChunk = 1 << 20;
    while (content.size() <= maxBytes) {
        const QByteArray chunk = file.read(qMin<qint64>(kChunk, maxBytes + 1 - content.size()));
        if (chunk.isEmpty()) break;
        content += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        out.error = file.errorString();
        return out;
    }
    if (content.size() > maxBytes) {
        out.status = ReadOutcome::Status::TooLarge;
        return out;
    }
    out.status = ReadOutcome::Status::Read;
    out.content = std::move(content);
    return out;
}

}  // namespace wholefile
