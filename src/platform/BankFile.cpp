/*
 * Maps a name from the bank to a path below a folder. It gives the path as written when that
 * exists, else walks down its parts without regard to case, and falls back to the written path at
 * the first part not found.
 */
#include "platform/BankFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "platform/AppPaths.h"

QString resolveBankFile(const QString& folder, const QString& name) {
    QString relative = name.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Blank parts from doubled or leading separators are dropped, so "\a\\b" joins as "a/b".
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDir dir(folder);
    const QString direct = dir.filePath(parts.join(QLatin1Char('/')));
    if (parts.isEmpty() || QFileInfo::exists(direct)) return direct;
    // Walk down the folders, matching each name without regard to case.
    QString path = dir.absolutePath();
    for (const QString& part : parts) {
        const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
        if (it == entries.end()) return direct;
        path = QDir(path).filePath(*it);
    }
    return path;
}

QString programBankFile(const QString& name) { return resolveBankFile(appPath(), name); }
