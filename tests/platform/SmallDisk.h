#pragma once
// A disk of a test's own: a memory file system of a given size and number of
// file entries, mounted on a temporary folder as a mount of the test's own
// (OwnMounts.h). Where mounting is refused, mounted() is false and reason()
// says why, for the test to skip.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "OwnMounts.h"

class SmallDisk {
public:
    SmallDisk(qint64 bytes, int fileEntries) {
        if (!m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary folder");
            return;
        }
        if (const QString failed = ownmounts::enter(); !failed.isEmpty()) {
            m_reason = failed;
            return;
        }
        const QByteArray options = QStringLiteral("size=%1,nr_inodes=%2,mode=0700").arg(bytes).arg(fileEntries).toLatin1();
        if (::mount("quorend-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            m_reason = ownmounts::cannotMount("a memory file system", errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    // Takes every file entry left with empty files; returns how many.
    int useUpFileEntries() const {
        int made = 0;
        for (;; ++made) {
            const QByteArray name = QFile::encodeName(filePath(QStringLiteral("entry-%1").arg(made)));
            const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (fd < 0) return made;
            ::close(fd);
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
