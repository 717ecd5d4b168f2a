#include "BenchFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

#include "SyntheticBank.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "startup/ModuleState.h"

namespace {

void copyProgramFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir src(from);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(QDir(to).filePath(rel));
        else if (!rel.startsWith(QLatin1String("Torvel-Quorend.mdb")) && rel != QLatin1String("quorend"))
            QFile::copy(path, QDir(to).filePath(rel));
    }
}

}  // namespace

QString useBankFolder(int questions) {
    const QString root = QDir(QDir::tempPath()).filePath(QStringLiteral("quorend-bench"));
    const QString folder = QDir(root).filePath(QString::number(questions));
    const QString db = QDir(folder).filePath(QStringLiteral("Torvel-Quorend.mdb"));
    if (!QFile::exists(db)) {
        copyProgramFolder(QStringLiteral(QUOREND_BUILT_PROGRAM_DIR), folder);
        // The synthetic bank's pictures all name one picture.
        QFile::copy(QDir(folder).filePath(QStringLiteral("banner.png")), QDir(folder).filePath(QStringLiteral("synthetic.png")));
        QFile::copy(QDir(folder).filePath(QStringLiteral("banner.png")), QDir(folder).filePath(QStringLiteral("exhibit.png")));
        SyntheticBankOptions o;
        o.questions = questions;
        const std::string err = makeSyntheticBank(db.toStdString(), QUOREND_SQL_DIR, o);
        if (!err.empty()) throw std::runtime_error(err);
    }
    setAppPath(folder);
    resetModuleState();
    gconDb().open(databasePath());
    return folder;
}

void leaveBankFolder() {
    gconDb().close();
    setAppPath({});
}
