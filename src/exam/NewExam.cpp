#include "exam/NewExam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AppPaths.h"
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
    QFile file(appFile(QStringLiteral("SimCmds.txt")));
    // Nothing reads the file back; a folder that cannot be written is no reason to stop the exam.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.close();
}
