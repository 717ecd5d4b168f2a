#include "BenchFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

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
        else if (!rel.startsWith(QLatin1String("Torvel-Quorend.mdb")))
            QFile::copy(path, QDir(to).filePath(rel));
    }
}

// Eight hex digits naming the schema, the fixed rows and the generator: its
// revision and the types it writes (a type given its share of the mix, or
// added to the long-text bank, makes the banks anew).
QString bankDigest() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* name : {"schema.sql", "fixed.sql"}) {
        QFile f(QDir(QStringLiteral(QUOREND_SQL_DIR)).filePath(QLatin1String(name)));
        if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
    }
    h.addData(QByteArray::number(kSyntheticBankRevision));
    for (int qid = 1; qid <= 1000; ++qid) h.addData(QByteArray(syntheticQuestionType(qid)) + ' ');
    for (const char* type : kLongTextTypes) h.addData(QByteArray(type) + ' ');
    return QString::fromLatin1(h.result().toHex().left(8));
}

// The program folder `name` under the benchmarks' temporary folder, its bank
// written by `make` (to a path; an error or empty) the first time.
template <class Make>
QString folderWithBank(const QString& name, Make make) {
    const QString root = QDir(QDir::tempPath()).filePath(QStringLiteral("quorend-bench"));
    const QString folder = QDir(root).filePath(QStringLiteral("%1-%2").arg(name, bankDigest()));
    const QString db = QDir(folder).filePath(QStringLiteral("Torvel-Quorend.mdb"));
    if (!QFile::exists(db)) {
        copyProgramFolder(QStringLiteral(QUOREND_DELIVERED_DIR), folder);
        // The synthetic bank's pictures all name one picture.
        QFile::copy(QDir(folder).filePath(QStringLiteral("banner.png")), QDir(folder).filePath(QStringLiteral("synthetic.png")));
        QFile::copy(QDir(folder).filePath(QStringLiteral("banner.png")), QDir(folder).filePath(QStringLiteral("exhibit.png")));
        // Written under another name and renamed: an interrupted run leaves no half bank.
        const QString part = db + QStringLiteral(".part");
        const std::string err = make(part.toStdString());
        if (!err.empty() || !QFile::rename(part, db)) throw std::runtime_error(err.empty() ? "cannot rename the bank" : err);
    }
    return folder;
}

void useFolder(const QString& folder) {
    setAppPath(folder);
    resetModuleState();
    gconDb().open(databasePath());
}

}  // namespace

QString bankFolder(int questions) {
    return folderWithBank(QString::number(questions), [&](const std::string& path) {
        SyntheticBankOptions o;
        o.questions = questions;
        return makeSyntheticBank(path, QUOREND_SQL_DIR, o);
    });
}

QString useLongTextBankFolder(int chars) {
    const QString folder = folderWithBank(QStringLiteral("long%1-%2").arg(kLongTextBankRevision).arg(chars), [&](const std::string& path) {
        return makeLongTextBank(path, QUOREND_SQL_DIR, chars);
    });
    useFolder(folder);
    return folder;
}

QString useBankFolder(int questions) {
    const QString folder = bankFolder(questions);
    useFolder(folder);
    return folder;
}

void leaveBankFolder() {
    gconDb().close();
    setAppPath({});
}
