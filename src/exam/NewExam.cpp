#include "exam/NewExam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include "platform/AppPaths.h"
#include "platform/PlainFile.h"
#include "platform/Db.h"

void deleteSimulatorResultFiles() {
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT Simuresfilename FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"));
    const QDir folder(appFile(QStringLiteral("Simures")));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Text(QStringLiteral("Simuresfilename")) + QStringLiteral(".txt");
        // The names are plain file names below "Simures"; anything else is not ours to delete.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || QFileInfo(name).fileName() != name)
            continue;
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path)) QFile::remove(path);
    }
    gconDb().Execute(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = NULL"));
}

void emptyConsoleSessionFile() {
    // Nothing reads the file back; a folder that cannot be written, or
    // anything but a file under its name (never opened: a named pipe would
    // hold the open for ever), is no reason to stop the exam.
    const int fd = plainfile::open(appFile(QStringLiteral("SimCmds.txt")), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd >= 0) ::close(fd);
}
