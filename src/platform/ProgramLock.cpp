#include "platform/ProgramLock.h"

#include <QDir>
#include <QFile>

#include "platform/PlainFile.h"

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
    const QString path = lockFile(folder);
    // flock() locks belong to the open file, so a second open of the same file
    // conflicts even within one process, and the lock goes with the process.
    // Never through a link: in a folder of the candidate's, a link would lead
    // the file (made, or opened for writing) wherever they chose. Nothing but
    // a plain file is opened, and never waiting (a named pipe would hold the
    // open until a writer came).
    QString why;
    int fd = plainfile::open(path, O_RDWR | O_CREAT, 0644, &why);
    // A lock file of another user's (a folder an older build made as root)
    // locks as well opened for reading only.
    if (fd < 0 && errno == EACCES) fd = plainfile::open(path, O_RDONLY, 0, &why);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP)
            why = QStringLiteral("it is a symbolic link, and a lock file is never opened through one; remove the link");
        else if (code == EINVAL)
            why = QStringLiteral("%1, not a plain file: remove it, then try again").arg(why);
        if (error) *error = why;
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
