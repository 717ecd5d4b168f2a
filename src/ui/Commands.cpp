#include "ui/Commands.h"

#include <QDir>
#include <QFileInfo>

#include "platform/AppPaths.h"
#include "platform/Launcher.h"

QString suiteLauncherPath(const QString& programFolder) {
    // The folder path as it stands: a program right in a "Kestrine" folder
    // (no separator after the name) is not below one.
    const QString folder = QDir::fromNativeSeparators(programFolder);
    const QString marker = QStringLiteral("Kestrine/");
    const int at = int(folder.indexOf(marker, 0, Qt::CaseSensitive));
    if (at < 0) return {};
    return folder.left(at) + marker + QStringLiteral("Senlo");
}

void suiteLauncherExit() {
    // The suite is where the program is installed, not where its data is.
    const QString launcher = suiteLauncherPath(programsPath());
    if (!launcher.isEmpty()) launchSeam().start(launcher, QFileInfo(launcher).absolutePath());
    launchSeam().quit(0);
}

QString helpFilePath() { return appFile(QStringLiteral("help/Quorend.chm")); }
