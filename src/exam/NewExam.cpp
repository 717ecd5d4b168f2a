#include "exam/NewExam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AppPaths.h"
#include "platform/Db.h"

void resetAnswerTables() {
    static const char* const statements[] = {
        "DELETE FROM AnsSelected",
        "UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0",
        "UPDATE Simulator_commands SET CmdTyped = 0",
        "UPDATE dragdroptype SET AnsRnd = 0, AnsSel = 0",
        "UPDATE DragDropType1 SET AnsRnd = 0, AnsSel = 0",
        "UPDATE FillNBlankType1 SET AnsSel = NULL",
        "UPDATE FillNBlankType2 SET AnsSel = NULL",
        "DELETE FROM HsIconCoord",
        "DELETE FROM TvwAnsSelected",
        "UPDATE Testlet_ScAns SET AnsSel = 0",
        "UPDATE Testlet_ScsubQus SET score = 0",
        "UPDATE Simlet_Ans SET AnsSel = 0",
        "UPDATE Simlet_SubQus SET Score = 0",
        "UPDATE DragNDrop SET AnsSel = 0",
    };
    db::Transaction t(gconDb());
    for (const char* sql : statements) gconDb().Execute(QString::fromLatin1(sql));
    t.commit();
}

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
