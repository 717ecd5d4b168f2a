#include "platform/ProgramLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/WholeFile.h"

QString ProgramLock::lockFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Torvel-Quorend.lock"));
}

ProgramLock::Result ProgramLock::take(const QString& folder, QString* error) {
    release();
    const QByteArray path = QFile::encodeName(lockFile(folder));
    // flock() locks belong to the open file, so a second open of the same file
    // conflicts even within one process, and the lock goes with the process.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        if (error) *error = QString::fromLocal8Bit(std::strerror(err));
        return Result::Failed;
    }
    // Made by a process run as root (a script, say), the lock file is the
    // folder owner's all the same, or their program could not open it. The
    // lock itself holds either way: a file that cannot be given is left so.
    wholefile::keepOwner(lockFile(folder), folder);
    m_fd = fd;
    m_folder = QDir(folder).absolutePath();
    return Result::Taken;
}

void ProgramLock::release() {
    if (m_fd < 0) return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_folder.clear();
}

ProgramLock& programLock() {
    static ProgramLock lock;
    return lock;
}
