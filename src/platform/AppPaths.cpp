#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace {
QString& overridden() {
    static QString path;
    return path;
}

QString& programsOverridden() {
    static QString path;
    return path;
}

// The home folder the system's account list gives this user.
QString accountHome() {
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QDir::rootPath();
}
}  // namespace

QString programFolderByRule(const QString& programDir, const QString& xdgDataHome, const QString& home) {
    if (!programDir.isEmpty()) return QDir::cleanPath(QDir(programDir).absolutePath());
    if (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome))
        return QDir::cleanPath(QDir(xdgDataHome).filePath(QStringLiteral("quorend")));
    const QString base = home.isEmpty() ? accountHome() : home;
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral(".local/share/quorend")));
}

QString defaultAppPath() {
    return programFolderByRule(qEnvironmentVariable("QUOREND_PROGRAM_DIR"), qEnvironmentVariable("XDG_DATA_HOME"),
                               qEnvironmentVariable("HOME"));
}

QString appPath() {
    if (!overridden().isEmpty()) return overridden();
    return defaultAppPath();
}

void setAppPath(const QString& folder) { overridden() = folder.isEmpty() ? QString() : QDir(folder).absolutePath(); }

QString programsPath() {
    if (!programsOverridden().isEmpty()) return programsOverridden();
    return QCoreApplication::applicationDirPath();
}

void setProgramsPath(const QString& folder) {
    programsOverridden() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString appFile(const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    return QDir(appPath()).filePath(rel);
}
