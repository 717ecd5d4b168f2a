/*
 * Finds the program folder and the programs folder. Each comes from a test override kept in a
 * function-local static, else from the environment or the executable's folder. The file also words
 * why a folder name taken from the environment or the account list cannot be used. appFile builds
 * its paths on appPath, so an override set by setAppPath moves them all.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ShellWord.h"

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
    // With no account entry, or one without a home folder, the root folder is used.
    return pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QDir::rootPath();
}
}  // namespace

QString programFolderByRule(const QString& programDir, const QString& xdgDataHome, const QString& home) {
    // A relative QUOREND_PROGRAM_DIR is taken from the current folder: "data" run from /tmp gives
    // /tmp/data.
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

QString notText(const QByteArray& raw, const QString& what) {
    // The bytes count as text when decoding and encoding again gives them back unchanged; a byte
    // lost in that round trip would make the decoded name point elsewhere.
    if (QFile::encodeName(QFile::decodeName(raw)) == raw) return {};
    return QStringLiteral("The name %1 of %2 is no UTF-8 text: Quorend names the files and folders it works with as "
                          "text, and decoded it would name another, so it does nothing with it. Rename it, or use "
                          "one whose name is UTF-8 text, then run this again.")
        .arg(quoted(raw), what);
}

QString programFolderNotText() {
    // Checks only the variable the rule would take, the first one set, in the rule's order; the
    // account's home folder is checked only when none is taken.
    for (const char* variable : {"QUOREND_PROGRAM_DIR", "XDG_DATA_HOME", "HOME"}) {
        const QByteArray value = qgetenv(variable);
        // The variables the rule passes over.
        if (value.isEmpty() || (qstrcmp(variable, "XDG_DATA_HOME") == 0 && !value.startsWith('/'))) continue;
        return notText(value, QStringLiteral("the folder %1 names").arg(QLatin1String(variable)));
    }
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? notText(pw->pw_dir, QStringLiteral("the home folder")) : QString();
}

QString fileInPlaceOfFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists() || info.isDir()) return {};
    const QString path = quoted(QDir::cleanPath(info.absoluteFilePath()));
    // The QUOREND_PROGRAM_DIR wording is used only when that variable is set and gives the folder
    // asked about.
    if (!qEnvironmentVariable("QUOREND_PROGRAM_DIR").isEmpty() && defaultAppPath() == QDir::cleanPath(folder))
        return QStringLiteral(
                   "QUOREND_PROGRAM_DIR names %1, which is a file, not a folder. Set QUOREND_PROGRAM_DIR to the "
                   "folder that holds Quorend's data (or to a new folder, which scripts/run.sh sets up).")
            .arg(path);
    return QStringLiteral(
               "Quorend keeps its data in the folder %1, but that is a file, not a folder. Move the file away "
               "(scripts/run.sh then sets the folder up there), or set QUOREND_PROGRAM_DIR to a folder elsewhere.")
        .arg(path);
}

QString appPath() {
    if (!overridden().isEmpty()) return overridden();
    return defaultAppPath();
}

// An empty folder clears the override, so appPath falls back to the rule.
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
