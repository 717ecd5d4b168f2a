#pragma once
// A file or folder this process cannot write while the object lives, as a
// candidate's database or program folder may be: its write permissions taken
// away and, for a process run as root (whom no mode stops), a read-only bind
// mount of it over itself as well, a mount of the test's own (OwnMounts.h):
// what lies below a folder is read-only then too. Where that is refused,
// made() is false and reason() says why, for the test to skip. At its end it
// is writable again, with its mode back.

#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OwnMounts.h"

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : m_path(QFile::encodeName(path)) {
        struct stat st {};
        if (::stat(m_path.constData(), &st) != 0 || ::chmod(m_path.constData(), st.st_mode & 07555) != 0) {
            m_reason = QStringLiteral("this test cannot take the right to write %1 (%2)")
                           .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mode = st.st_mode & 07777;
        if (::geteuid() == 0) {
            if (const QString failed = ownmounts::enter(); !failed.isEmpty()) {
                m_reason = failed;
                return;
            }
            if (::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) != 0) {
                m_reason = ownmounts::cannotMount("a file or folder over itself", errno);
                return;
            }
            m_mounted = true;
            if (::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                m_reason = ownmounts::cannotMount("a file or folder read-only", errno);
                return;
            }
        }
        m_made = true;
    }
    ~ReadOnlyFile() {
        if (m_mounted) ::umount2(m_path.constData(), MNT_DETACH);
        if (m_mode) ::chmod(m_path.constData(), m_mode);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool made() const { return m_made; }
    QString reason() const { return m_reason; }

private:
    QByteArray m_path;
    mode_t m_mode = 0;
    bool m_mounted = false;
    bool m_made = false;
    QString m_reason;
};
