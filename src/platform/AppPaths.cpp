#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overridden() {
    static QString path;
    return path;
}
}  // namespace

QString appPath() {
    if (!overridden().isEmpty()) return overridden();
    const QString env = qEnvironmentVariable("QUOREND_PROGRAM_DIR");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QCoreApplication::applicationDirPath();
}

void setAppPath(const QString& folder) { overridden() = folder.isEmpty() ? QString() : QDir(folder).absolutePath(); }

QString appFile(const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    return QDir(appPath()).filePath(rel);
}
