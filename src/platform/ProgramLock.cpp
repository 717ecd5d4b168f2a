#include "platform/ProgramLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>


QString ProgramLock::lockFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Torvel-Quorend.lock"));
}

ProgramLock::Result ProgramLock::take(const QString& folder, QString* error) {
    release();
    const QByteArray path = QFile::encodeName(lockFile(folder));
    // flock() locks belong to the open file, so a second open of the same file
    // conflicts even within one process, and the lock goes with the process.
    // Never through a link: in a folder of the candidate's, a link would lead
    // the file (made, or opened for writing) wherever they chose.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A lock file of another user's (a folder an older build made as root)
    // locks as well opened for reading only.
    if (fd < 0 && errno == EACCES) fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (error)
            *error = code == ELOOP ? QStringLiteral("it is a symbolic link, and a lock file is never opened through "
                                                    "one; remove the link")
                                   : QString::fromLocal8Bit(std::strerror(code));
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        if (error) *error = QString::fromLocal8Bit(std::strerror(err));
        return Result::Failed;
    }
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
